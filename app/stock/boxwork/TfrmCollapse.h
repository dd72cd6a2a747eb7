// "Csoportosítás": which of several lines of one article are merged into
// one. The dialog only collects the ticked rows; the caller merges them.
#pragma once

#include <QDialog>

#include <vector>

class QTreeWidget;
class TBtnPardon;
class TBtnRendben;

namespace stock {

class TfrmCollapse : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCollapse(QWidget* owner);

    // One list item standing for the grid row.
    void AddCandidate(const QString& code, const QString& name, double quantity, const QString& place, int row);
    // On OK the ticked rows, ascending.
    bool Execute(std::vector<int>& ticked);
    // "Nincs kiválasztott elem" with none ticked: the dialog stays.
    void btnOkClick();

    QTreeWidget* LV;
    TBtnRendben* btnOk;
    TBtnPardon* btnCancel;

private:
    std::vector<int> Ticked() const;
};

} // namespace stock
