// bdtupgrade "1.9->1.10 adatbázis frissítés (BIZALL,BIZADO)": every
// company's two asset files in the 178-byte layout (TLayoutUpgrade); the
// first argument "/autorun" runs it unattended, a second "/12" on the
// invoicing program's installation.
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

namespace maintenance {

class TBdtUpgradeForm : public TMaintenanceForm {
    Q_OBJECT
public:
    TBdtUpgradeForm(const QStringList& arguments, const QString& programFolder, QWidget* parent = nullptr);

protected:
    void Work(const QStringList& companyFolders) override;
    QString LogFileName() const override { return QStringLiteral("Upgrade19.log"); }
    bool KeepsOldLogs() const override { return false; }
};

} // namespace maintenance
