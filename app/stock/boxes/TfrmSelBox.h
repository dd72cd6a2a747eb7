// "Boxok": picks a box of a logical warehouse for a quantity of an article;
// a box lacking room carries the stop image and cannot be chosen.
#pragma once

#include "app/stock/BoxPickerRows.h"

#include <QDialog>

class QTreeWidget;
class TBtnPardon;
class TBtnRendben;
class TSuperIO;

namespace stock {

class TfrmSelBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelBox(QWidget* parent = nullptr);
    ~TfrmSelBox() override;

    // Shows the rows; the row of preselect (when listed) is the current one.
    void Fill(const TBoxPickerFill& fill, int32_t preselect);

    int32_t ChosenBox = 0;
    QString ChosenCode, ChosenName;

    TSuperIO *ioLogical, *ioPhisycal, *ioItem, *ioQuantity;
    QTreeWidget* LV;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Selectable() const;
    void Select();

    std::vector<TBoxPickRow> rows_;
};

} // namespace stock
