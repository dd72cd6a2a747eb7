// "Stílusok": creates, renames and deletes the styles of the catalogue and
// switches their five aspects on and off, each edited on a hidden sheet.
// Every change is stored in the catalogue at once; the caller saves the
// catalogue on "&Rendben" and reloads it otherwise.
#pragma once

#include "app/designedlists/designer/rules/TBookStyles.h"
#include "base/sheet/TF1Book6.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TBtnPardon;
class TBtnRendben;

namespace designedlists {

class TfrmBookStyle : public QDialog {
    Q_OBJECT
public:
    TfrmBookStyle(TBookStyles& styles, QWidget* parent = nullptr);

    const TBookStyleRec& Style() const { return style_; }
    // The buttons' work, the names asked by the caller.
    void NewStyle(const QString& name);
    void RenameStyle(const QString& name);
    void DeleteStyle();
    // Raises "Nincs kiválasztott stílus-név", and the refusals of Normal.
    void CheckSelected(bool renaming) const;

    QComboBox* ioNames;
    QPushButton* btnNew;
    QPushButton* btnRename;
    QPushButton* btnDel;
    QCheckBox* aspectBoxes[5];     // cbFormat, cbFont, cbBorder, cbPattern, cbAlignment
    QLabel* aspectLabels[5];
    QPushButton* aspectButtons[5]; // btnFormat ... btnAlignment
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon;

private:
    void NameChanged();
    void AspectClicked(int aspect);
    void EditAspect(int aspect);
    void RefreshLabels();
    bool& AspectFlag(int aspect);
    void CheckDuplicate(const QString& name) const;

    TBookStyles& styles_;
    TBookStyleRec style_;
    TF1Book6 sheet_;
    bool loading_ = false;
};

// The dialog over the catalogue; true when closed with "&Rendben".
bool EditBookStyles(TBookStyles& styles, QWidget* parent = nullptr);

} // namespace designedlists
