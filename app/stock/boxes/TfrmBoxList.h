// "Boxlista": a box (or several) chosen from the location tree; the dialog
// keeps its own location data over the company's tables.
#pragma once

#include "app/stock/TLokDM.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class TBtnPardon;
class TBtnRendben;

namespace stock {

class TframeTree;

class TfrmBoxList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBoxList(bool multiSelect, QWidget* parent = nullptr);
    ~TfrmBoxList() override;

    TframeTree* Frame;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;
    QAction* aOk;

private:
    void aOkUpdate();

    std::unique_ptr<TLokDM> data_;
};

// A chosen row of the list: a warehouse row selected with the boxes comes
// back too, with an empty code and box -1 (callers skip it).
struct TListedBox {
    int32_t box = -1;
    QString code;
};

// One box: on "&Rendben" its id, its 12-character code and its name; false
// when cancelled. code and name are emptied first.
bool SelectBoxFromList(int32_t& box, QString& code, QString& name);
// Several rows: boxes is emptied, then on "&Rendben" receives the selected
// rows (code trimmed).
bool SelectBoxesFromList(std::vector<TListedBox>& boxes);

} // namespace stock
