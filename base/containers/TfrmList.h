// "Lista": a pick list of texts; OK needs a chosen line while a selection is
// required ("Nincs kiválasztott elem").
#pragma once

#include <QDialog>

class QLabel;
class QMenu;
class QTreeWidget;
class TBtnPardon;
class TBtnRendben;

class TfrmList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmList(QWidget* parent = nullptr);
    ~TfrmList() override;

    void SetPrompt(const QString& text);
    QString GetSelectedText() const;
    bool SelectionRequired = true;
    // Gives every line a check box (unchecked), for callers that take the
    // checked lines instead of the selected one.
    void ShowCheckBoxes();

    QLabel* lbCaption;
    QTreeWidget* List;
    TBtnRendben* BtnRendben1;
    TBtnPardon* BtnPardon1;
    // "Mindenkit kiválaszt" checks, "Kiválasztás törlése" unchecks every line.
    QMenu* Popup;

private:
    void Confirm();
};
