// "Lista megnyitása": a designed list and one of its templates picked for
// the runner. The template list shows only for a list that has templates.
#pragma once

#include <QDialog>

#include <cstdint>

class QSplitter;
class QTreeWidget;
class TXButton;

namespace designedlists {

class TDM;

class TfrmOpenList : public QDialog {
    Q_OBJECT
public:
    TfrmOpenList(QWidget* owner, TDM& dm);

    // Fills the lists from the store, the first list selected, and shows
    // the dialog (a running command file drives it); true on "&Rendben".
    bool Execute();
    // The ids of the selected items, -1 when none.
    int32_t SelectedList() const;
    int32_t SelectedTemplate() const;

    QTreeWidget* lvList = nullptr;
    QTreeWidget* lvTemp = nullptr;
    QSplitter* Splitter = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

private:
    void ListChanged();

    TDM& dm_;
};

} // namespace designedlists
