/*
 * Gives a program folder its starting data in two steps: plain files are copied one by one where
 * they are missing, then the shared tables are seeded. The number of records in the bank table
 * decides whether the seeding runs, so the shared tables must have been created before.
 */
#include "app/startup/InstallationData.h"

#include "app/startup/DemoSeed.h"
#include "app/startup/NewCompany.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

void CopyMissing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) || !QFileInfo::exists(from))
        return;
    if (!QFile::copy(from, to))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + to);
}

// The program folder is swapped in the global settings only for the time the file is open. The
// table object lives inside the try block, so it is closed before the old folder is put back, on
// success as on a raise.
bool BanksEmpty(const QString& programDir)
{
    // Record files find the data dictionary through the settings' program folder.
    TPrgIni& settings = PrgIni();
    const QString saved = settings.ProgramDir;
    settings.ProgramDir = programDir;
    bool empty = false;
    try {
        TTopFile banks(programDir, QStringLiteral("BANKXX.BDT"), 0, nullptr);
        empty = banks.RecordCount() == 0;
    } catch (...) {
        settings.ProgramDir = saved;
        throw;
    }
    settings.ProgramDir = saved;
    return empty;
}

} // namespace

QString InstallationDataFolder()
{
    return QStringLiteral(UGYV_INSTALLATION_DATA);
}

void InstallLedgerData(const QString& dataFolder, const TNewCompany& request)
{
    const QString programDir = request.RootDir + QStringLiteral("Program/");
    // Source and target use the same spelling, upper and lower case as written here, which counts
    // on a file system that tells them apart.
    for (const char* name : {"DEVIZA.DAT", "Ado.HUN", "FKV6.HUN", "FKV6g.HUN", "FKV7.HUN", "FKV71.HUN", "FKV8.HUN",
                             "FKV91.HUN", "FKV93.HUN", "FKV18.HUN", "FKV26.HUN", "FKV32.HUN", "ertv11.HUN", "arin.HUN",
                             "VARIA.HUN", "VAMANNEX.HUN", "ERTV09.HUN", "autoform.vts", "FKV67.HUN", "FKV9.HUN",
                             "FKV16.HUN", "FKV63.HUN", "FKV68.HUN", "FKV681.HUN", "FKV682.HUN",
                             "Fkv684.HUN", "FKV69.HUN", "FKV691.HUN", "FKV687.HUN", "ELIS02.HUN", "kesz05uj.HUN", "FKV62.HUN", "ArfDif.HUN", "FKV72.HUN", "FKV73.HUN", "FKV685.HUN", "FKV11.HUN", "FKV10.HUN", "FKV74.HUN", "FKV75.HUN", "AgeList.HUN", "Fkv28.HUN",
                             "FKV751.HUN", "KAMAT.INI", "KESZ2.HUN", "Kesz15.HUN",
                             "FKV22.HUN", "fkv321b.HUN", "devkart.HUN", "ELIS01.HUN", "FKV221.HUN", "keszv08.HUN", "keszv12.HUN", "Posta.HUN", "KESZ01.HUN",
                             "GYSZ01.HUN", "keszv16.HUN", "FKV111.HUN", "ArfErt.HUN", "keszv14.HUN", "fkv13.HUN", "Keszv09.HUN",
                             "ESZK04.HUN", "ESZK06.HUN", "ESZK07.HUN", "ESZK08.HUN", "ESZK09.HUN", "Eszk11.HUN", "MENTPARA.DAT", "ESZK02.HUN", "ESZK03.HUN",
                             "ZUV.INI", "FKV192004.HUN", "FKV192005.HUN", "FKV192006.HUN", "FKV192007.HUN", "FKV192012.HUN", "fkv24.HUN", "intrastat.ini", "fkv201.HUN", "fkw20e.HUN", "fkv20m.HUN", "fkv20f.HUN", "RENV02.HUN", "renv03.HUN", "FKV501.HUN", "FKV504.HUN", "PRM.HUN",
                             "Teljesitesigazolas.docx"})
        CopyMissing(dataFolder + QLatin1String(name), programDir + QLatin1String(name));
    // The bank table stands for all seeded tables: once it holds a record, no seed file is loaded
    // again, so a second run does not store the records twice. Emptying another shared table does
    // not bring its seed records back.
    if (BanksEmpty(programDir))
        LoadSeedFolder(dataFolder, request);
}
