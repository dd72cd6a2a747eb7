// The frame every list of this folder shares: a dialog with the record list
// "lista", the buttons "&Rendben", "&Keres" and "&Pardon" in a bottom row,
// an optional order box, the pick-list protocol over the list's exit code
// and the placement kept with the list.
#pragma once

#include "base/lists/TBlstd.h"

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class TXButton;

class TPickListForm : public QDialog {
    Q_OBJECT
public:
    // orderCaption: the caption of the order box, none without one;
    // listPage: where the list goes (the form itself when null).
    TPickListForm(QWidget* owner, const QString& name, const QString& title, const QString& orderCaption,
                  bool keepEditingFlag, QWidget* listPage = nullptr);
    ~TPickListForm() override;

    TBlstd* lista = nullptr;
    QComboBox* BoxSorrend = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnKeres = nullptr;
    TXButton* BtnPardon = nullptr;

    // Esc on the form leaves it as "&Pardon" does.
    void reject() override;

protected:
    // Binds the buttons and the order box, reads the description and
    // restores the placement; called by the descendant once it is built.
    void FinishList(const QString& description, const QString& fileName, unsigned filterOptions);
    QHBoxLayout* ButtonRow() const { return buttonRow_; }

private:
    QHBoxLayout* buttonRow_ = nullptr;
    bool placementLoaded_ = false;
};
