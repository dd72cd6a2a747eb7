#include "app/startup/InstallationData.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BANKXX.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

void CopyMissing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) || !QFileInfo::exists(from))
        return;
    if (!QFile::copy(from, to))
        throw EBorvikaException(QStringLiteral("Az állomány nem írható: ") + to);
}

void FillBanks(const QString& source, const QString& programDir)
{
    QFile lines(source);
    if (!lines.open(QIODevice::ReadOnly))
        return;
    TTopFile banks;
    banks.ErrorMsg = false;
    banks.PrepareOpen(programDir, QStringLiteral("BANKXX.BDT"), 0, QStringLiteral("BANKXX.BDT"));
    if (banks.Status != 0 || banks.RecordCount() > 0)
        return;
    while (!lines.atEnd()) {
        const QByteArray line = lines.readLine().trimmed();
        const int bar = line.indexOf('|');
        if (bar <= 0)
            continue;
        schema::BANKXX_Record bank{};
        std::memset(&bank, ' ', sizeof bank);
        const QByteArray code = line.left(bar).trimmed().left(sizeof bank.kod);
        const QByteArray name = line.mid(bar + 1).trimmed().left(sizeof bank.nev);
        std::memcpy(bank.kod, code.constData(), size_t(code.size()));
        std::memcpy(bank.nev, name.constData(), size_t(name.size()));
        uint8_t key[engine::kMaxKeyLength] = {};
        banks.DataLen = sizeof bank;
        if (!banks.btrv(engine::op::kInsert, &bank, 0, key))
            throw EBorvikaException(QStringLiteral("A bankok állománya nem írható (%1)").arg(banks.Status));
    }
}

} // namespace

QString InstallationDataFolder()
{
    return QStringLiteral(UGYV_INSTALLATION_DATA);
}

void InstallLedgerData(const QString& dataFolder, const QString& programDir)
{
    for (const char* name : {"DEVIZA.DAT", "Ado.HUN"})
        CopyMissing(dataFolder + QLatin1String(name), programDir + QLatin1String(name));
    // The record file is opened through the settings' program folder.
    const QString saved = PrgIni().ProgramDir;
    PrgIni().ProgramDir = programDir;
    try {
        FillBanks(dataFolder + QStringLiteral("BANKXX.txt"), QStringLiteral("program"));
    } catch (...) {
        PrgIni().ProgramDir = saved;
        throw;
    }
    PrgIni().ProgramDir = saved;
}
