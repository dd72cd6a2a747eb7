#include "tools/maintenance/TBdtUpgradeForm.h"

#include "tools/maintenance/LayoutUpgrade.h"
#include "tools/maintenance/TBdtCheckForm.h"

namespace maintenance {

TBdtUpgradeForm::TBdtUpgradeForm(const QStringList& arguments, const QString& programFolder, QWidget* parent)
    : TMaintenanceForm(tr("1.9->1.10 adatbázis frissítés (BIZALL,BIZADO)"), tr("Minden cég"), parent) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    SetAutorun(!arguments.isEmpty() && arguments.first().compare(QStringLiteral("/autorun"), Qt::CaseInsensitive) == 0);
    SetProgramFolder(programFolder);
    // "/autorun /12": the invoicing program's installation, when its key names one.
    if (Autorun() && arguments.value(1) == QStringLiteral("/12")) {
        const QString invoicing = ProgramFolderOf(ProgramKinds()[2].key);
        if (!invoicing.isEmpty())
            SetProgramFolder(invoicing);
    }
}

void TBdtUpgradeForm::Work(const QStringList& companyFolders) {
    TLayoutUpgrade upgrade(RootFolder(), [this](const QString& text, TMark mark) { AddLogLine(text, mark); },
                           [this](const QString& path) { LogHeldFile(path); });
    for (const QString& folder : companyFolders)
        upgrade.UpgradeCompany(folder);
}

} // namespace maintenance
