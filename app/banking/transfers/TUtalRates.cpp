// "Adatállomány" / "Árfolyam beolvasás" / "MKB Edifact": the bank's newest
// rate file ("*.RAT") of a chosen folder added to the shared rate table
// under the bank code of the account the transfers are ordered from.
#include "app/banking/transfers/TUtal.h"

#include "app/banking/transfers/rules/RateImport.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace transfers {

QMenuBar* TUtal::BuildMenu()
{
    auto* bar = new QMenuBar(this);
    QMenu* data = bar->addMenu(QStringLiteral("&Adatállomány"));
    QMenu* rates = data->addMenu(QStringLiteral("Árfolyam &beolvasás"));
    MnuMkbEdifact = rates->addAction(QStringLiteral("&MKB Edifact"));
    MnuMkbEdifact->setObjectName(QStringLiteral("MnuMkbEdifact"));
    connect(MnuMkbEdifact, &QAction::triggered, this, &TUtal::ImportRates);
    MnuCitiBank = data->addAction(QStringLiteral("CitiBank paraméterek"));
    MnuCitiBank->setObjectName(QStringLiteral("MnuCitiBank"));
    MnuCitiBank->setEnabled(false);
    connect(MnuCitiBank, &QAction::triggered, this, &TUtal::MnuCitiBankClick);
    return bar;
}

int TUtal::ImportRates()
{
    QString folder = PrgIni().DataDir;
    if (!PrfStd().SelectFolder(QStringLiteral("MKB-Deviza"), QString(), folder) || folder.isEmpty())
        return 0;
    const QString file = NewestRateFile(folder);
    if (file.isEmpty())
        return 0;
    return ImportRateFile(file, *man_->Deviza(), OwnRun().orderingAccount);
}

} // namespace transfers
