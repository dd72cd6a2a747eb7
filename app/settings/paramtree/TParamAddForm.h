// "Új user paraméter": a copy of the parameter tree to pick a line from;
// "Hozzáad" adds the picked line to the user section the tree editor has
// selected, as often as wished, "Bezár" ends.
#pragma once

#include <QDialog>

class QTreeWidget;
class TParamForm;
class TXButton;

class TParamAddForm : public QDialog {
    Q_OBJECT
public:
    TParamAddForm(TParamForm* owner, QTreeWidget* source);

    QTreeWidget* AddIniTree;
    TXButton* BtnAdd;
    TXButton* BtnClose;

    // Adds the picked line; a section or the root is no line and beeps.
    void AddClick();

private:
    TParamForm* owner_;
};
