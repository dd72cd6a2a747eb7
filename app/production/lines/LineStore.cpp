/*
 * Finds, writes and renumbers production lines and their steps through Btrieve calls, and works
 * out what a new step may run. A read fills a key buffer, sets DataLen to the record size and,
 * where several records match, walks on with get-next until the key fields change. Updates and
 * deletes follow a read, because they act on the record the file stands on. ExchangeSteps and
 * DeleteStep look for the steps first and then renumber inside a transaction, where a refused
 * write raises before the commit is reached. The choice functions join the items of a bill of
 * materials with lines or capacities.
 */
#include "app/production/lines/LineStore.h"

#include "app/records/term/ProductionLines.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/KAPACITA.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"

#include <QSet>

#include <cstring>

namespace lines {

namespace {

namespace op = engine::op;

// Turns a refused call into an exception with the file name and the engine status. Thrown inside a
// transaction it skips the commit, so a half-finished renumbering is not kept.
void LineStoreRequire(bool done, TTopFile& file)
{
    if (!done)
        throw EBorvikaException(QStringLiteral("Hiba a(z) %1 írása közben (%2)").arg(file.FileName).arg(file.Status));
}

void LineStoreStartTransaction(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
}

void LineStoreCommitTransaction(TRecordTransaction& transaction)
{
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
}

bool ReadStep(TTopFile& gystet, int32_t line, int32_t position, schema::GYSTET_Record& step)
{
    // Key 0 is the line followed by the position, two 4-byte integers, so a step is found by both
    // together.
    uint8_t key[engine::kMaxKeyLength] = {};
    const int32_t wanted[2] = {line, position};
    std::memcpy(key, wanted, sizeof wanted);
    gystet.DataLen = sizeof step;
    return gystet.btrv(op::kGetEqual, &step, 0, key);
}

// Writes back a step that ReadStep has just fetched: the file must still stand on that record, and
// DataLen still holds the size set there. The first 8 bytes of the record are its key, line and
// position.
bool UpdateStep(TTopFile& gystet, schema::GYSTET_Record& step)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &step, 8);
    return gystet.btrv(op::kUpdate, &step, 0, key);
}

// Moves the step at `from` to `to`.
void Renumber(TTopFile& gystet, int32_t line, int32_t from, int32_t to)
{
    schema::GYSTET_Record step{};
    LineStoreRequire(ReadStep(gystet, line, from, step), gystet);
    step.sor = to;
    LineStoreRequire(UpdateStep(gystet, step), gystet);
}

QString Trimmed(const char* bytes, int width)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, width));
}

// Copies the items out before the caller goes on, so the caller may use the files freely while it
// loops. The article must hold 8 bytes, padded, as that many are copied and compared.
std::vector<schema::STRTET_Record> BomItems(TTopFile& strtet, const QByteArray& article, int variant)
{
    std::vector<schema::STRTET_Record> items;
    schema::STRTET_Record item{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, article.constData(), 8);
    // The rest of the key stays zero, so the search starts at the first item of this article and
    // variant.
    key[8] = uint8_t(variant);
    strtet.DataLen = sizeof item;
    for (bool on = strtet.btrv(op::kGetGreaterOrEqual, &item, 0, key);
         on && std::memcmp(item.fkod, article.constData(), 8) == 0 && item.fvaria == uint8_t(variant);
         on = strtet.btrv(op::kGetNext, &item, 0, key))
        items.push_back(item);
    return items;
}

// Whether the component has a bill of materials in use: of its variant, or
// of any variant for a plain item.
bool HasHeaderInUse(TTopFile& strfej, const char* code, int variant)
{
    schema::STRFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, 8);
    key[8] = uint8_t(variant);
    strfej.DataLen = sizeof header;
    for (bool on = strfej.btrv(op::kGetGreaterOrEqual, &header, 0, key); on && std::memcmp(header.kod, code, 8) == 0;
         on = strfej.btrv(op::kGetNext, &header, 0, key)) {
        // With a variant given, the search starts at its own headers, so meeting another variant
        // means none of them was in use. For variant 0 the loop goes on through the variants of
        // the code until one has a stat other than 0.
        if (variant != 0 && header.varia != variant)
            return false;
        if (header.stat != 0)
            return true;
    }
    return false;
}

// Searches depth-first from the line through its sub-lines. The seen set ends the search on stored
// cycles: with 1 running 2 and 2 running 1, a search for 9 visits both, meets 1 again and returns
// false. StepsOf returns a finished list, so the deeper calls may reposition the file during the
// loop.
bool Runs(TTopFile& gystet, int32_t line, int32_t target, QSet<int32_t>& seen)
{
    if (line == target)
        return true;
    if (seen.contains(line))
        return false;
    seen.insert(line);
    // An algys of 0 marks a step that runs no sub-line.
    for (const schema::GYSTET_Record& step : StepsOf(gystet, line))
        if (step.algys != 0 && Runs(gystet, step.algys, target, seen))
            return true;
    return false;
}

} // namespace

std::vector<schema::GYSFEJ_Record> LinesOf(TTopFile& gysfej, const QByteArray& article, int variant)
{
    std::vector<schema::GYSFEJ_Record> found;
    schema::GYSFEJ_Record line{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, article.constData(), 8);
    key[8] = uint8_t(variant);
    gysfej.DataLen = sizeof line;
    // Key 1 orders the lines by article and variant and may hold several for one pair, so get-next
    // collects the others after the first match.
    for (bool on = gysfej.btrv(op::kGetEqual, &line, 1, key);
         on && std::memcmp(line.cikk, article.constData(), 8) == 0 && line.varia == uint8_t(variant);
         on = gysfej.btrv(op::kGetNext, &line, 1, key))
        found.push_back(line);
    return found;
}

bool ReadLine(TTopFile& gysfej, int32_t id, schema::GYSFEJ_Record& line)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, 4);
    gysfej.DataLen = sizeof line;
    return gysfej.btrv(op::kGetEqual, &line, 0, key);
}

std::vector<schema::GYSTET_Record> StepsOf(TTopFile& gystet, int32_t line)
{
    std::vector<schema::GYSTET_Record> steps;
    schema::GYSTET_Record step{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Starting at position 0 also finds a step parked there, ahead of position 1.
    const int32_t first[2] = {line, 0};
    std::memcpy(key, first, sizeof first);
    gystet.DataLen = sizeof step;
    for (bool on = gystet.btrv(op::kGetGreaterOrEqual, &step, 0, key); on && step.azon == line;
         on = gystet.btrv(op::kGetNext, &step, 0, key))
        steps.push_back(step);
    return steps;
}

int32_t InsertLine(TTopFile& gysfej, const QByteArray& article, int variant, double capacity, const QString& name)
{
    schema::GYSFEJ_Record line{};
    // The identifier is taken before the insert and is also the return value, so the caller can go
    // on with the new line at once.
    line.azon = NewLineId(gysfej);
    std::memcpy(line.cikk, article.leftJustified(8, ' ', true).constData(), 8);
    line.varia = uint8_t(variant);
    line.kapacitas = capacity;
    std::memset(line.nev, ' ', sizeof line.nev);
    // The name is cut after its conversion, so the limit counts stored bytes; shorter names keep
    // the blanks set before.
    const QByteArray text = TPrfStdFields::ToDbText(name).left(int(sizeof line.nev));
    std::memcpy(line.nev, text.constData(), size_t(text.size()));
    uint8_t key[engine::kMaxKeyLength] = {};
    gysfej.DataLen = sizeof line;
    LineStoreRequire(gysfej.btrv(op::kInsert, &line, 0, key), gysfej);
    return line.azon;
}

bool UpdateLine(TTopFile& gysfej, int32_t id, const QString& name, double capacity)
{
    schema::GYSFEJ_Record line{};
    // Reading first keeps the fields not changed here and puts the file on the record to be
    // updated. A refused update also returns false and does not raise.
    if (!ReadLine(gysfej, id, line))
        return false;
    line.kapacitas = capacity;
    std::memset(line.nev, ' ', sizeof line.nev);
    const QByteArray text = TPrfStdFields::ToDbText(name).left(int(sizeof line.nev));
    std::memcpy(line.nev, text.constData(), size_t(text.size()));
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &id, 4);
    return gysfej.btrv(op::kUpdate, &line, 0, key);
}

void InsertStep(TTopFile& gystet, schema::GYSTET_Record step)
{
    // The caller's position is overwritten by the number of steps plus one: after three steps the
    // new one gets 4. This relies on the positions running from 1 without gaps.
    step.sor = int32_t(StepsOf(gystet, step.azon).size()) + 1;
    uint8_t key[engine::kMaxKeyLength] = {};
    gystet.DataLen = sizeof step;
    LineStoreRequire(gystet.btrv(op::kInsert, &step, 0, key), gystet);
}

bool SetStepDelay(TTopFile& gystet, int32_t line, int32_t position, int32_t delay)
{
    schema::GYSTET_Record step{};
    if (!ReadStep(gystet, line, position, step))
        return false;
    step.keslelt = delay;
    return UpdateStep(gystet, step);
}

bool SetStepDuration(TTopFile& gystet, int32_t line, int32_t position, int32_t duration)
{
    schema::GYSTET_Record step{};
    if (!ReadStep(gystet, line, position, step))
        return false;
    step.idotart = duration;
    return UpdateStep(gystet, step);
}

bool ExchangeSteps(TTopFile& gystet, int32_t line, int32_t a, int32_t b)
{
    schema::GYSTET_Record step{};
    // Both steps must exist before the transaction starts; the record read here is thrown away, as
    // Renumber reads its own.
    if (a == b || !ReadStep(gystet, line, a, step) || !ReadStep(gystet, line, b, step))
        return false;
    TRecordTransaction transaction(true);
    LineStoreStartTransaction(transaction);
    // Position 0 is the free place that keeps two steps from sharing a key. For a = 2 and b = 5
    // the moves are 2 to 0, 5 to 2 and 0 to 5.
    Renumber(gystet, line, a, 0);
    Renumber(gystet, line, b, a);
    Renumber(gystet, line, 0, b);
    LineStoreCommitTransaction(transaction);
    return true;
}

bool DeleteStep(TTopFile& gystet, int32_t line, int32_t position)
{
    schema::GYSTET_Record step{};
    if (!ReadStep(gystet, line, position, step))
        return false;
    TRecordTransaction transaction(true);
    LineStoreStartTransaction(transaction);
    // Read again inside the transaction, so that the delete acts on this step as the current
    // record.
    LineStoreRequire(ReadStep(gystet, line, position, step), gystet);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &step, 8);
    LineStoreRequire(gystet.btrv(op::kDelete, &step, 0, key), gystet);
    // Going upwards, each step moves into the place just freed. Deleting 3 of 5 moves 4 to 3 and 5
    // to 4; the read of 6 fails and ends the loop.
    for (int32_t next = position + 1; ReadStep(gystet, line, next, step); ++next)
        Renumber(gystet, line, next, next - 1);
    LineStoreCommitTransaction(transaction);
    return true;
}

bool LineRuns(TTopFile& gystet, int32_t line, int32_t target)
{
    QSet<int32_t> seen;
    return Runs(gystet, line, target, seen);
}

int LineMinutes(const TLineFiles& files, int32_t line, QString& message)
{
    // Cleared first, so a message from an earlier call does not survive a good result.
    message.clear();
    try {
        return LongestStepTime(*files.Gystet, *files.Kapacita, line);
    } catch (const EBorvikaException& error) {
        message = error.Message();
        return 0;
    }
}

std::vector<TStepChoice> SubLineChoices(const TLineFiles& files, const QByteArray& article, int variant,
                                        int32_t composedLine)
{
    std::vector<TStepChoice> choices;
    QSet<int32_t> offered;
    for (const schema::STRTET_Record& item : BomItems(*files.Strtet, article.leftJustified(8, ' ', true), variant)) {
        // A component without a bill of materials in use offers no lines.
        if (!HasHeaderInUse(*files.Strfej, item.kod, item.varia))
            continue;
        schema::GYSFEJ_Record line{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, item.kod, 8);
        files.Gysfej->DataLen = sizeof line;
        // The variant part of the key is 0, so the walk covers the lines of the component in any
        // variant, and the test below picks the fitting ones.
        for (bool on = files.Gysfej->btrv(op::kGetGreaterOrEqual, &line, 1, key);
             on && std::memcmp(line.cikk, item.kod, 8) == 0; on = files.Gysfej->btrv(op::kGetNext, &line, 1, key)) {
            if ((item.varia != 0 && line.varia != item.varia) || offered.contains(line.azon))
                continue;
            // Running such a line would close a cycle. LineRuns is also true for the composed line
            // itself; a composedLine of 0 turns the test off. It reads the step file, so the walk
            // through the lines keeps its place.
            if (composedLine != 0 && LineRuns(*files.Gystet, line.azon, composedLine))
                continue;
            offered.insert(line.azon);
            choices.push_back({Trimmed(line.nev, 40), line.azon, {}, {}});
        }
    }
    return choices;
}

std::vector<TStepChoice> MachineChoices(const TLineFiles& files, const QByteArray& article, int variant)
{
    std::vector<TStepChoice> choices;
    QSet<QByteArray> offered;
    for (const schema::STRTET_Record& item : BomItems(*files.Strtet, article.leftJustified(8, ' ', true), variant)) {
        schema::KAPACITA_Record capacity{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, item.kod, 8);
        files.Kapacita->DataLen = sizeof capacity;
        // Key 1 is searched by product alone, so the capacities of several machines for one
        // component follow each other.
        for (bool on = files.Kapacita->btrv(op::kGetEqual, &capacity, 1, key);
             on && std::memcmp(capacity.termek, item.kod, 8) == 0;
             on = files.Kapacita->btrv(op::kGetNext, &capacity, 1, key))
            if (capacity.aktiv != 0 && !offered.contains(QByteArray(capacity.gep, 16))) {
                offered.insert(QByteArray(capacity.gep, 16));
                // A SubLine of 0 marks a machine choice; a line choice leaves machine and product
                // empty instead.
                choices.push_back({QStringLiteral("%1 [%2]").arg(Trimmed(capacity.gep, 8), Trimmed(capacity.termek, 8)), 0,
                                   QByteArray(capacity.gep, 8), QByteArray(capacity.termek, 8)});
            }
    }
    return choices;
}

} // namespace lines
