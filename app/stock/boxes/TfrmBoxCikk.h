// "Cikkhez tartozó boxok": picks one of the boxes that hold an article.
#pragma once

#include "app/stock/BoxPickerRows.h"

#include <QDialog>

class QTreeWidget;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

namespace stock {

class TfrmBoxCikk : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBoxCikk(QWidget* parent = nullptr);
    ~TfrmBoxCikk() override;

    void Fill(const TArticleBoxesFill& fill);

    int32_t ChosenBox = 0;
    QString ChosenCode, ChosenName;
    double ChosenQuantity = 0;

    TSuperIO *ioCikk, *ioPhisycal, *ioLogical;
    QTreeWidget* lvCikk;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Select();

    std::vector<TArticleBoxRow> rows_;
};

} // namespace stock
