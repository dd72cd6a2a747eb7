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
#include "base/tables/LaterKeys.h"
#include "base/tables/TariffLayout.h"
#include "base/tables/OwnCompany.h"
#include "engine/InstallationBackend.h"
#include "engine/PgPasswords.h"

#include <QFile>

#include <utility>

void LoadParameterRecords()
{
    // A file that fails to load leaves the records as they were, not half made.
    TSysr sysr;
    LoadSystemParameters(sysr);
    const TSysr previous = Sysr();
    // The other loaders read the code page from the new system parameters.
    Sysr() = sysr;
    try {
        Tkesz kesz;
        kesz.Load();
        Tert ert;
        ert.Load();
        TTermRec term;
        term.Load();
        Kesz() = kesz;
        Ert() = std::move(ert);
        TermRec() = term;
    } catch (...) {
        Sysr() = previous;
        throw;
    }
}

namespace {

// On a server whose users log in with roles of their own, a company given
// before the login (a command line's /D:) is no company yet: its records
// are the user's role's to read, and the login reads them (InitProgram
// again). Until then the parameters are those of no company.
class TCompanyAfterLogin {
public:
    explicit TCompanyAfterLogin(TPrgIni& settings) : settings_(settings), company_(settings.DataDir)
    {
        if (!company_.isEmpty()
            && engine::AwaitsUserLogin(QFile::encodeName(company_ + QStringLiteral("SYSCFG.BDT")).toStdString()))
            settings_.DataDir.clear();
    }
    ~TCompanyAfterLogin() { settings_.DataDir = company_; }
    TCompanyAfterLogin(const TCompanyAfterLogin&) = delete;
    TCompanyAfterLogin& operator=(const TCompanyAfterLogin&) = delete;

private:
    TPrgIni& settings_;
    QString company_;
};

} // namespace

void InitProgram()
{
    LocateFolders();
    TPrgIni& settings = PrgIni();
    if (!settings.RootDir.isEmpty())
        engine::NameInstallationRoot(QFile::encodeName(settings.RootDir).toStdString());
    const TCompanyAfterLogin company(settings);
    // A company, or the templates of new ones, made by an earlier version
    // gets the keys its tables gained since.
    if (!settings.DataDir.isEmpty())
        AddLaterKeys(settings.DataDir);
    if (!settings.RootDir.isEmpty())
        AddLaterKeys(settings.RootDir + QStringLiteral("Null/"));
    // Customs tariffs stored in the former layout, once.
    if (!settings.ProgramDir.isEmpty())
        MoveTariffDescriptions(settings.ProgramDir);
    settings.AutoNumbering = true;
    settings.StampSiteCode = true;
    settings.ReportDuplicates = true;

    LoadParameterRecords();
    if (!settings.DataDir.isEmpty())
        ParamIni().Reload();
    ReadOwnCompanyRecord(OwnCompanyRecord(), -1);
    // Every list's page head names the company whose data it lists.
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    SetReportCompany(QByteArray(own.cegnev, sizeof own.cegnev), QByteArray(own.adoszam, sizeof own.adoszam));
}
