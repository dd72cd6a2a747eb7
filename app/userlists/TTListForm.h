// "Törzslisták kezelése": the user lists the user may see, sorted by name;
// new, copy and delete (unless the user's rights take them away) and
// "&Rendben", which opens the list in its editor.
#pragma once

#include "app/userlists/rules/UserListStore.h"

#include <QDialog>

class QListWidget;
class TLisEditor;
class TXButton;

class TTListForm : public QDialog {
    Q_OBJECT
public:
    explicit TTListForm(QWidget* owner);

    QListWidget* ListaNeve;
    TXButton* BtnUj;
    TXButton* BtnTorles;
    TXButton* BtnMasolas;
    TXButton* BtnPardon;
    TXButton* BtnRendben;

    void Reload(int selectedId = 0);
    void UjClick();
    void MasolasClick();
    void TorlesClick();
    // The editor of the selected list; null without a selection.
    TLisEditor* RendbenClick();

private:
    int SelectedId() const;
    QList<userlists::TListHeader> headers_;
};
