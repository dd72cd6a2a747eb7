// "TRANPAR": the rows of the site data exchange's parameter file TRANSZ in
// a list with their partner, article and warehouse names; "&Uj" and
// "&Módosít" edit a row in TTranszIOForm, "&Törlés" deletes the selected
// row at once.
#pragma once

#include "schema/records/TRANSZ.h"

#include <QDialog>

#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class TBtnModos;
class TBtnPardon;
class TBtnTorol;
class TBtnUj;
class TTopFile;
class TTopMan;
class TTranszIOForm;

class TTranszParamForm : public QDialog {
    Q_OBJECT
public:
    explicit TTranszParamForm(QWidget* owner);
    ~TTranszParamForm() override;

    QTreeWidget* XLV;
    TBtnUj* BtnUj;
    TBtnModos* BtnModos;
    TBtnTorol* BtnTorles;
    TBtnPardon* BtnPardon;
    TTranszIOForm* Row;

    void BtnUjClick();
    void BtnModosClick();
    void BtnTorlesClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadRows();
    void ShowRow(QTreeWidgetItem* item, const schema::TRANSZ_Record& row, int32_t position);

    std::unique_ptr<TTopMan> man_;
    TTopFile* transz_ = nullptr;
};

void RegisterTranszParamFunction();
