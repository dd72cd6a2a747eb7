// "Könyvjelzők karbantartása": the saved partner sets of the letter window.
// Browse: the list and "&Uj", "&Módosít", "&Törlés"; rename and new: the
// name edit. "&Rendben" in new state saves the current selection under the
// name, in rename state renames the highlighted set. Opened in new mode the
// dialog ends with OK once the set is saved, and "&Pardon" cancels it.
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class TBtnPardon;
class TBtnRendben;
class TXButton;
class TlmCom;

class TfrmBookmarkEditor : public QDialog {
    Q_OBJECT
public:
    enum class TState { Browse, Rename, New };

    TfrmBookmarkEditor(TlmCom& letters, TState start, QWidget* parent = nullptr);

    QListWidget* lbKonyvjelzok;
    QLineEdit* edMegnevezes;
    TXButton* BtnUj;
    TXButton* BtnModosit;
    TXButton* BtnTorles;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

    TState State() const { return state_; }

private:
    void SetState(TState state);
    void Delete();
    void Confirm();
    void Cancel();
    void ListSets(const QString& current);

    TlmCom& letters_;
    TState state_ = TState::Browse;
    const bool openedForNew_;
};
