#include "base/settings/InitProgram.h"

#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/report/ReportContext.h"
#include "base/settings/StartupFolders.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/TParamIni.h"
#include "base/settings/TTermRec.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/tables/OwnCompany.h"

void InitProgram()
{
    LocateFolders();
    TPrgIni& settings = PrgIni();
    settings.AutoNumbering = true;
    settings.StampSiteCode = true;
    settings.ReportDuplicates = true;

    Sysr() = TSysr();
    LoadSystemParameters(Sysr());
    Kesz() = Tkesz();
    Kesz().Load();
    Ert() = Tert();
    Ert().Load();
    TermRec() = TTermRec();
    TermRec().Load();
    if (!settings.DataDir.isEmpty())
        ParamIni().Reload();
    ReadOwnCompanyRecord(OwnCompanyRecord(), -1);
    // Every list's page head names the company whose data it lists.
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    SetReportCompany(QByteArray(own.cegnev, sizeof own.cegnev), QByteArray(own.adoszam, sizeof own.adoszam));
}
