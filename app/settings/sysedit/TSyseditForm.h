// "Rendszer paraméterezés" (SYSEDIT): the settings files SYSFILE.DAT of the
// program folder names, each opened in the editor that suits it; the values
// a parameter file gives a chosen user ("K&iértékel"); and "&Alkalmaz", which
// reloads the running program's parameter records from their files.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class TBorvikaHeader;
class TBtnPardon;
class TBtnRendben;
class TFileContainer;
class TIniEditForm;
class TXButton;

// The editor a settings file opens in, by its upper-cased full path.
enum class TSettingsEditor { ParamTree, ReportTable, Script, Text };
TSettingsEditor SettingsEditorOf(const QString& path);

// The files SYSFILE.DAT lists that exist: a parameter file by the name the
// program folder gives it for the year and the user, looked for in the
// program folder and then, by its file name, in the data folder.
QStringList ListedSettingsFiles();

// Whether the parameter file is the one the data folder gives for the
// business year (and the user).
bool IsParamFileOfYear(const QString& path);

class TSyseditForm : public QDialog {
    Q_OBJECT
public:
    explicit TSyseditForm(QWidget* owner);
    ~TSyseditForm() override;

    TBorvikaHeader* Header;
    TFileContainer* Files;
    TXButton* BtnApply;
    TXButton* BtnKiertekel;
    TBtnRendben* BtnRendben;
    TBtnPardon* BtnPardon1;

    // Opens the selected file in its editor; beeps without a selection.
    void BtnRendbenClick();
    void BtnKiertekelClick();
    void BtnApplyClick();

    // The editor window opened last; null before the first.
    QWidget* LastEditor() const { return lastEditor_.data(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    void SelectionChanged();
    void OpenFile(const QString& path);
    // The view of what the user (or group) gets from the parameter file.
    void ShowValuesOfUser(const QString& path, int32_t chosen);

    QPointer<QWidget> lastEditor_;
    bool filled_ = false;
};

void RegisterSyseditFunction();
