/*
 * Reads and stores versions of the own-company record, and keeps the newest record and the country
 * code for the process. A read makes the file if it is missing, looks up the version and, when the
 * file turns out empty, fills in defaults and stores them through the insert routine. A successful
 * read ends by taking over the country code, which has its own lock because other threads may ask
 * for it.
 */
#include "base/tables/OwnCompany.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/tables/EmptyRecordFile.h"
#include "engine/FileSpec.h"
#include "engine/RecordFiles.h"
#include "schema/Tables.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

const QString kFileName = QStringLiteral("SYSCFG.BDT");
constexpr int kStatusKeyNotFound = 4;
constexpr int kStatusEndOfFile = 9;
constexpr int kReadOnly = -2;

// Answers "HU" until a first record has been read.
struct CountryCode {
    std::mutex lock;
    QString code = QStringLiteral("HU");
};

CountryCode& TheCountryCode()
{
    static CountryCode code;
    return code;
}

std::string OwnCompanyEnginePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A company folder made without the file gets it here, empty.
void CreateEmptyFile(const QString& path)
{
    const int status = CreateEmptyRecordFile("SYSCFG.BDT", path);
    if (status != 0)
        throw Exception(path + QStringLiteral(" Create Error: ") + TTopFile::StatusText(status));
}

void SetText(char* field, int length, const char* text)
{
    PrfStd().StrToField(QString::fromLatin1(text), field, length);
}

// The first record of a company: a calendar business year and blanks, but
// the city and the social-security register number stay as rec held them.
void FillDefaults(TOwnCompanyRecord& rec)
{
    SetText(rec.cegnev, sizeof rec.cegnev, "BORVIKA");
    SetText(rec.irszam, sizeof rec.irszam, "");
    SetText(rec.utca, sizeof rec.utca, "");
    SetText(rec.banknev, sizeof rec.banknev, "");
    SetText(rec.bankszl1, sizeof rec.bankszl1, "");
    SetText(rec.bankszl2, sizeof rec.bankszl2, "");
    SetText(rec.adoszam, sizeof rec.adoszam, "");
    SetText(rec.euadosz, sizeof rec.euadosz, "HU");
    SetText(rec.adoazon, sizeof rec.adoazon, "");
    rec.kezdho = 1;
    rec.kezdnap = 1;
    rec.vegho = 12;
    rec.vegnap = 31;
}

// Days since 30 December 1899 with the time as a fraction of a day: 1 January 1900 at 06:00 gives
// 2.25.
TDateTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

void SetCountryCode(const TOwnCompanyRecord& rec)
{
    CountryCode& country = TheCountryCode();
    std::lock_guard guard(country.lock);
    // The length is given because the field is a fixed-width one; just its first two characters
    // are taken.
    country.code = QString::fromLatin1(rec.euadosz, 2);
}

QString VersionMissing(int version)
{
    return Tr(QStringLiteral("rsOwnCompanyVersionMissing=Nem található a cégadatok %1. változata")).arg(version);
}

} // namespace

TOwnCompanyRecord& OwnCompanyRecord()
{
    static TOwnCompanyRecord record{};
    return record;
}

QString OwnCountryCode()
{
    CountryCode& country = TheCountryCode();
    std::lock_guard guard(country.lock);
    return country.code;
}

void ReadOwnCompanyRecord(TOwnCompanyRecord& rec, int version)
{
    const QString folder = PrgIni().DataDir;
    if (folder.isEmpty())
        return;
    const QString path = folder + kFileName;
    if (!engine::RecordFileExists(OwnCompanyEnginePath(path)))
        CreateEmptyFile(path);

    bool empty = false;
    {
        // The file lives only in this block, so the read-only open has ended before
        // InsertOwnCompanyRecord opens the same file for writing.
        TTopFile file(folder, kFileName, kReadOnly, nullptr);
        uint8_t key[255] = {};
        if (version == -1) {
            file.btrv(13, &rec, 0, key);
        } else {
            std::memcpy(key, &version, 4);
            file.btrv(5, &rec, 0, key);
            if (file.Status == kStatusKeyNotFound) {
                // The nearest older version was in force at the voucher's time.
                std::memcpy(key, &version, 4);
                // Operation 11 takes the highest key not above the one asked: with versions 0, 1
                // and 3 stored, asking for 2 reads 1. The key is filled again first, so the search
                // does not depend on what the failed call left there.
                file.btrv(11, &rec, 0, key);
            }
        }
        // Nothing was found, which means either an empty file or one that holds only newer
        // versions. Reading the first record tells them apart: end of file means empty, a record
        // means the version is missing. It goes into a separate buffer so that rec keeps what the
        // caller had in it.
        if (file.Status == kStatusKeyNotFound || file.Status == kStatusEndOfFile) {
            TOwnCompanyRecord first{};
            std::memset(key, 0, sizeof key);
            file.btrv(12, &first, 0, key);
            empty = file.Status == kStatusEndOfFile;
            if (!empty && file.Status == 0)
                throw EBorvikaException(VersionMissing(version));
        }
        // Other failures end here, so defaults are never stored over a file that merely could not
        // be read.
        if (file.Status != 0 && !empty)
            throw EBorvikaIOException(file.StatusText() + QStringLiteral(": ") + path);
    }
    if (empty) {
        FillDefaults(rec);
        InsertOwnCompanyRecord(rec);
    }
    SetCountryCode(rec);
}

void InsertOwnCompanyRecord(TOwnCompanyRecord& rec)
{
    auto file = std::make_unique<TTopFile>(PrgIni().DataDir, kFileName, 0, nullptr);
    // A transaction is started only when none is running. Inside a caller's transaction, ending or
    // aborting it stays with the caller.
    const bool ownTransaction = !InTransaction() && BeginTransaction();
    try {
        TOwnCompanyRecord last{};
        uint8_t key[255] = {};
        file->btrv(13, &last, 0, key);
        if (file->Status != 0 && file->Status != kStatusEndOfFile)
            throw EBorvikaIOException(file->StatusText() + QStringLiteral(": ") + file->FilePath + kFileName);
        // One above the highest stored version, so 7 is followed by 8; an empty file starts at 0.
        rec.verzio = file->Status == 0 ? last.verzio + 1 : 0;
        rec.felhasz = PrgIni().UserNumber;
        rec.mentido = Now();
        // Zero stands for no identifier. An existing one is kept, so later versions carry the same
        // number; the bound keeps a new one within int32_t.
        if (rec.cegazon == 0)
            rec.cegazon = static_cast<int32_t>(QRandomGenerator::system()->bounded(2147483647u));
        std::memset(key, 0, sizeof key);
        if (!file->btrv(2, &rec, 0, key))
            throw EBorvikaIOException(file->StatusText() + QStringLiteral(": ") + file->FilePath + kFileName);
    } catch (...) {
        if (ownTransaction)
            AbortTransaction();
        throw;
    }
    if (ownTransaction)
        EndTransaction();
    file.reset();
}
