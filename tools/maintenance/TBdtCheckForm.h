// bdtcheck "Adatbázis/paraméter ellenőrzés": every company year's record
// files brought in line with the dictionary (TRecordFileCheck), with the
// window settings of its "&Ellenőrzések" page and the switches "/autorun".
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

class QCheckBox;

namespace maintenance {

class TBdtCheckForm : public TMaintenanceForm {
    Q_OBJECT
public:
    // arguments: the program's switches; programFolder: the suite's program
    // folder the machine store names (empty when none).
    TBdtCheckForm(const QStringList& arguments, const QString& programFolder, QWidget* parent = nullptr);
    // Whether the last run left a red row of its own (an unrepaired error).
    bool Unrepaired() const { return unrepaired_; }

protected:
    void Work(const QStringList& companyFolders) override;
    QString LogFileName() const override { return QStringLiteral("BdtChk.log"); }
    void LogRunHeader() override;

private:
    QCheckBox* checkEnabled_ = nullptr;
    QCheckBox* copyRepair_ = nullptr;
    QCheckBox* alwaysCopy_ = nullptr;
    bool unrepaired_ = false;
};

// The suite's program folder: RootDir of its machine key + "Program/", or
// empty when the machine store names no root.
QString SuiteProgramFolder();

} // namespace maintenance
