// bdtcheck "Adatbázis/paraméter ellenőrzés": every company year's record
// files brought in line with the dictionary (TRecordFileCheck), the
// parameter files merged, the menu items carried over and the installer's
// command files run, for the suite or one of the two other program kinds of
// the same folder structure. Switches: "/06", "/12", "/autorun", "/menu:",
// "/p:", "/c:".
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace maintenance {

class TRecordFileCheck;

// One program kind the checker serves.
struct TProgramKind {
    QString caption;
    QString key;  // the machine key whose RootDir names its installation
    QString dictionary;
    QString marker;          // the year marker file's name without year and extension
    QString templateFolder;  // under the root
    QString menuFile;
    int companyMode = 1;  // of ListCompanyFolders
};

// The name of the account the program runs under.
QString SystemUserName();

// The suite's machine key.
QString SuiteMachineKey();
// The suite, the payroll and the invoicing program. The captions and keys
// of the two others are the installation's: the suite key's value
// "ProgramKinds", one line "caption|key" for each (absent: their captions
// alone, without a key).
std::vector<TProgramKind> ProgramKinds();

class TBdtCheckForm : public TMaintenanceForm {
    Q_OBJECT
public:
    explicit TBdtCheckForm(const QStringList& arguments, QWidget* parent = nullptr);
    // Whether the last run left a red row (an unrepaired error).
    bool Unrepaired() const { return unrepaired_; }
    int Kind() const;

protected:
    void Work(const QStringList& companyFolders) override;
    QString LogFileName() const override { return QStringLiteral("BdtChk.log"); }
    void LogRunHeader() override;
    int CompanyMode() const override;

private:
    void KindChanged(int kind);
    void Log(const QString& text, TMark mark);
    // The payroll kind's scope-folder pass of a folder.
    void CheckScopeFolders(TRecordFileCheck& check, const QString& folder, const QString& year);

    std::vector<TProgramKind> kinds_;
    QTabWidget* pages_ = nullptr;
    QComboBox* kind_ = nullptr;
    QCheckBox* checkEnabled_ = nullptr;
    QCheckBox* copyRepair_ = nullptr;
    QCheckBox* alwaysCopy_ = nullptr;
    std::vector<QCheckBox*> iniFiles_;
    QLineEdit* oldMenu_ = nullptr;
    QLineEdit* generalCommands_ = nullptr;
    QLineEdit* companyCommands_ = nullptr;
    bool unrepaired_ = false;
};

// The program folder of a machine key: its RootDir + "Program/", or empty
// when the machine store names no root there.
QString ProgramFolderOf(const QString& key);
QString SuiteProgramFolder();

} // namespace maintenance
