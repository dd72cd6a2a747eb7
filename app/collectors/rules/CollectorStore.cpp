/*
 * Reads, lists and changes the collector records of BIZGYU.BDT. Each public operation opens the
 * file for itself, and every write runs inside a transaction that is committed as the last step,
 * so a refusal or an exception leaves before the commit. Changes first read the record by its
 * code, which also positions the file for the update, then stamp user and date. New records go
 * through one insert loop that copes with codes taken by other workstations in the meantime.
 */
#include "app/collectors/rules/CollectorStore.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

namespace collectors {

namespace {

namespace op = engine::op;

// Enough for every workstation of an installation saving at the same moment.
constexpr int kInsertAttempts = 64;

// Reads the record of a code through key 0; the code is stored low byte first whatever the
// machine's own order. DataLen has to name the buffer's size before the call. A successful read
// also makes the record the current one, which the updates below depend on.
bool GetByCode(TTopFile& file, int code, TCollector& collector)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    qToLittleEndian<int32_t>(code, key);
    file.DataLen = sizeof collector;
    return file.btrv(op::kGetEqual, &collector, 0, key);
}

void Begin(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
}

void Commit(TRecordTransaction& transaction)
{
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
}

void StampChange(TCollector& collector)
{
    collector.felh = static_cast<uint8_t>(PrgIni().UserNumber);
    std::memcpy(collector.datum, &TPrfStdDates::Today3, sizeof collector.datum);
}

// The insert of the record under the code, and the next free code again
// for a duplicate; the stored record is read back before success.
int InsertFrom(TTopFile& file, TCollector& collector, int code)
{
    // A duplicate code is an expected outcome here, so the file's own error message is switched
    // off for the insert alone and restored before the read back.
    const bool showErrors = file.ErrorMsg;
    for (int attempt = 0; attempt < kInsertAttempts; ++attempt) {
        collector.kod = code;
        uint8_t key[engine::kMaxKeyLength] = {};
        file.DataLen = sizeof collector;
        file.ErrorMsg = false;
        const bool inserted = file.btrv(op::kInsert, &collector, 0, key);
        file.ErrorMsg = showErrors;
        if (inserted) {
            TCollector stored{};
            // A record that cannot be read back byte for byte ends the loop and the function
            // throws, so the callers do not reach their commit.
            if (!GetByCode(file, code, stored) || std::memcmp(&stored, &collector, sizeof stored) != 0)
                break;
            return code;
        }
        if (file.Status != engine::status::kDuplicateKey)
            throw TopFileException(file.OpenedName + file.StatusText());
        // Moves up by at least one at each attempt: if 120 is taken and the last code is 125, the
        // next try is 126; if 120 is itself the last, it is 121.
        code = std::max(code + 1, NextCollectorCode(file));
    }
    throw TopFileException(file.OpenedName + QStringLiteral(": a gyűjtő nem tárolható"));
}

// Moves a collector from one state to another and returns false, with nothing written, when the
// code is unknown or the collector is not in the expected state.
bool ChangeState(int code, int from, int to)
{
    auto file = OpenCollectorFile();
    TRecordTransaction transaction(true);
    Begin(transaction);
    TCollector collector{};
    if (!GetByCode(*file, code, collector))
        return false;
    // A marked collector counts as active, so it can be closed too; any other starting state must
    // match exactly.
    const bool active = collector.stat == csActive || collector.stat == csMarked;
    if (from == csActive ? !active : collector.stat != from)
        return false;
    collector.stat = static_cast<uint8_t>(to);
    StampChange(collector);
    file->DataLen = sizeof collector;
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!file->btrv(op::kUpdate, &collector, 0, key))
        throw TopFileException(file->OpenedName + file->StatusText());
    Commit(transaction);
    return true;
}

QList<TCollector> Listed(const char* filter)
{
    auto file = OpenCollectorFile();
    // The filter must be set before the first read, which starts the filtered pass that the
    // extended reads continue.
    file->SetWhere(QString::fromLatin1(filter));
    QList<TCollector> list;
    TCollector collector{};
    uint8_t key[engine::kMaxKeyLength] = {};
    file->DataLen = sizeof collector;
    for (bool found = file->btrv(filtered_op::kGetFirst, &collector, 0, key); found;
         found = file->btrv(op::kGetNextExtended, &collector, 0, key)) {
        if (IsListedKind(collector.tipus))
            list << collector;
        // Set again before each further read, as the call may have left the length of the last
        // record in it.
        file->DataLen = sizeof collector;
    }
    return list;
}

} // namespace

QString CollectorKindName(int kind)
{
    switch (kind) {
    case ckWorkSheet:
    case ckServiceSheet:
        return Tr(QStringLiteral("rsMunkalap=Munkalap"));
    case ckContract:
        return Tr(QStringLiteral("rsTermSzerz=Termeltetési szerződés"));
    default:
        return Tr(QStringLiteral("rsTura=Túra"));
    }
}

bool IsListedKind(int kind)
{
    return kind == ckTour || kind == ckWorkSheet || kind == ckServiceSheet || kind == ckContract;
}

// Builds a record in memory without a code; the insert functions assign that. Zeroing covers every
// byte, so no leftover memory reaches the file or the comparison after the insert.
TCollector NewCollector(int kind)
{
    TCollector collector;
    std::memset(&collector, 0, sizeof collector);
    collector.stat = csActive;
    collector.tipus = static_cast<uint8_t>(kind);
    StampChange(collector);
    std::memcpy(collector.tdatum, &TPrfStdDates::Today, sizeof collector.tdatum);
    // Text fields are blank-filled as SetCollectorText leaves them, not zero-filled like the
    // numbers.
    for (auto [field, width] : {std::pair{collector.ugyf, 6}, std::pair{collector.nev, 40},
                                std::pair{collector.tarifa, 30}, std::pair{collector.rendszam, 30},
                                std::pair{collector.kltghely, 12}})
        std::memset(field, ' ', static_cast<size_t>(width));
    collector.ev = static_cast<uint8_t>(PrgIni().YearText.toInt());
    return collector;
}

// One more than the highest code: 41 gives 42, and a file with no last record gives 1.
int NextCollectorCode(TTopFile& file)
{
    TCollector last{};
    uint8_t key[engine::kMaxKeyLength] = {};
    file.DataLen = sizeof last;
    return file.btrv(op::kGetLast, &last, 0, key) ? last.kod + 1 : 1;
}

// A proposal that reserves nothing: another workstation may take the code before the insert, so
// the code InsertCollectorUnder returns is the one that counts.
int NextCollectorCode()
{
    auto file = OpenCollectorFile();
    return NextCollectorCode(*file);
}

int InsertNewCollector(TCollector& collector)
{
    auto file = OpenCollectorFile();
    TRecordTransaction transaction(true);
    Begin(transaction);
    const int code = InsertFrom(*file, collector, NextCollectorCode(*file));
    Commit(transaction);
    return code;
}

// Tries the given code first and moves on if it is taken. The final code is returned and also
// stands in the record.
int InsertCollectorUnder(TCollector& collector, int code)
{
    auto file = OpenCollectorFile();
    TRecordTransaction transaction(true);
    Begin(transaction);
    code = InsertFrom(*file, collector, code);
    Commit(transaction);
    return code;
}

bool ReadCollector(int code, TCollector& collector)
{
    auto file = OpenCollectorFile();
    return GetByCode(*file, code, collector);
}

bool UpdateCollector(const TCollector& changed)
{
    auto file = OpenCollectorFile();
    TRecordTransaction transaction(true);
    Begin(transaction);
    // The content read here is not used; the read proves that the record exists and makes it the
    // one the update replaces. The caller's version then overwrites the whole record.
    TCollector stored{};
    if (!GetByCode(*file, changed.kod, stored))
        return false;
    TCollector collector = changed;
    StampChange(collector);
    file->DataLen = sizeof collector;
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!file->btrv(op::kUpdate, &collector, 0, key))
        throw TopFileException(file->OpenedName + file->StatusText());
    Commit(transaction);
    return true;
}

// False means either that the code is unknown or that a name is already there; an existing name is
// not replaced.
bool NameCollectorIfBlank(int code, const QString& name)
{
    auto file = OpenCollectorFile();
    TRecordTransaction transaction(true);
    Begin(transaction);
    TCollector collector{};
    if (!GetByCode(*file, code, collector) || !CollectorText(collector.nev, sizeof collector.nev).isEmpty())
        return false;
    SetCollectorText(collector.nev, sizeof collector.nev, name);
    StampChange(collector);
    file->DataLen = sizeof collector;
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!file->btrv(op::kUpdate, &collector, 0, key))
        throw TopFileException(file->OpenedName + file->StatusText());
    Commit(transaction);
    return true;
}

std::unique_ptr<TTopFile> OpenCollectorFile()
{
    auto file = std::make_unique<TTopFile>(PrgIni().DataDir, QStringLiteral("BIZGYU.BDT"), 0, nullptr);
    file->TableName = QStringLiteral("BIZGYU.BDT");
    file->LoadFieldList();
    return file;
}

bool CloseCollector(int code) { return ChangeState(code, csActive, csClosed); }
bool ReopenCollector(int code) { return ChangeState(code, csClosed, csActive); }

QList<TCollector> ActiveCollectors() { return Listed(kActiveFilter); }
QList<TCollector> ClosedCollectors() { return Listed(kClosedFilter); }

// The fields have a fixed width and no terminating zero, so the width must be the field's own
// size. Blanks at both ends are dropped.
QString CollectorText(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

// Cuts to the width in code page bytes, fills the field with blanks, then lays the text over them:
// "AB" in a field of 6 is stored with four blanks after it. No terminator is written.
void SetCollectorText(char* field, int width, const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(width);
    std::memset(field, ' ', static_cast<size_t>(width));
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace collectors
