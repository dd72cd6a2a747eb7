/*
 * Reads and writes the quality records and gathers the movements and process nodes they refer to.
 * Lookups by article go through an eight-byte, blank-padded key, and the insert and the update
 * both read by that key first. The process tree is built by recursion over one shared file
 * position, so each level collects its records before it goes deeper.
 */
#include "app/production/quality/QualityRecords.h"

#include "app/processes/ProcessTree.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/PROFEJ.h"

#include <QSet>

#include <cstring>
#include <limits>

namespace quality {

namespace {

namespace op = engine::op;
constexpr int kNamedKind = 4;

// path holds the ids between the root and this level. A child already in it, or one that is its
// own parent, is listed without children, which ends a loop: with 5 under 0 and 0 under 5, the
// walk stops when 5 comes up again. Removing the id afterwards lets it be expanded on another
// branch.
std::vector<TProcessNode> Children(TTopFile& profej, int32_t parent, QSet<int32_t>& path)
{
    std::vector<schema::PROFEJ_Record> records;
    schema::PROFEJ_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The smallest second key part starts the walk at the parent's first child; for parent 7 the
    // key is 7, -2147483648.
    const int32_t first[2] = {parent, std::numeric_limits<int32_t>::min()};
    std::memcpy(key, first, sizeof first);
    profej.DataLen = sizeof record;
    for (bool on = profej.btrv(op::kGetGreaterOrEqual, &record, 0, key); on && record.szulo == parent;
         on = profej.btrv(op::kGetNext, &record, 0, key))
        records.push_back(record);
    // The descent starts only now, because the recursive call moves the position the loop above
    // depends on.
    std::vector<TProcessNode> nodes;
    for (const schema::PROFEJ_Record& child : records) {
        TProcessNode node{child.azon, child.allapot == kNamedKind ? processes::ProcessName(child) : QStringLiteral("----------"),
                          child.allapot, {}};
        if (!path.contains(child.azon) && child.azon != parent) {
            path.insert(child.azon);
            node.Children = Children(profej, child.azon, path);
            path.remove(child.azon);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

} // namespace

std::vector<TMovement> QualityMovements(TTopFile& mozgas)
{
    std::vector<TMovement> movements;
    schema::MOZGAS_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    mozgas.DataLen = sizeof record;
    for (bool on = mozgas.btrv(op::kGetFirst, &record, 0, key); on; on = mozgas.btrv(op::kGetNext, &record, 0, key))
        if (record.ervenyes != 0 && record.keszlet != 0)
            movements.push_back({record.kod, TPrfStdFields::FromDbText(QByteArrayView(record.nev, 40))});
    return movements;
}

std::vector<TProcessNode> ProcessTree(TTopFile& profej)
{
    QSet<int32_t> path;
    std::vector<TProcessNode> roots;
    for (TProcessNode& root : Children(profej, 0, path)) {
        // The roots are captioned with their names whatever their kind.
        schema::PROFEJ_Record record{};
        // Children gives a root of another kind the dashes, so its record is read again; if that
        // fails, the caption stays as it was.
        if (processes::FindProcess(&profej, root.Id, record))
            root.Caption = processes::ProcessName(record);
        roots.push_back(std::move(root));
    }
    return roots;
}

QString ProcessNodeName(TTopFile& profej, int32_t id)
{
    schema::PROFEJ_Record record{};
    return id != 0 && processes::FindProcess(&profej, id, record) ? processes::ProcessName(record) : QString();
}

void PutCodes(schema::METODFEJ_Record& record, const std::vector<uint16_t>& ticked)
{
    constexpr size_t places = sizeof record.mozgas / sizeof record.mozgas[0];
    // Twelve ticks keep the first ten; two ticks leave eight zeros, so no earlier code survives.
    for (size_t place = 0; place < places; ++place)
        record.mozgas[place] = place < ticked.size() ? ticked[place] : 0;
}

bool HasCode(const schema::METODFEJ_Record& record, uint16_t code)
{
    // 0 marks a free place and must not count as a ticked code.
    if (code == 0)
        return false;
    for (size_t place = 0; place < sizeof record.mozgas / sizeof record.mozgas[0]; ++place)
        if (record.mozgas[place] == code)
            return true;
    return false;
}

bool ReadQualityRecord(TTopFile& metodfej, const QByteArray& article, schema::METODFEJ_Record& record)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, article.leftJustified(8, ' ', true).constData(), 8);
    metodfej.DataLen = sizeof record;
    return metodfej.btrv(op::kGetEqual, &record, 0, key);
}

void InsertQualityRecord(TTopFile& metodfej, schema::METODFEJ_Record record)
{
    schema::METODFEJ_Record stored{};
    if (ReadQualityRecord(metodfej, QByteArray(record.cikk, 8), stored))
        throw EBorvikaException(QStringLiteral("Már rögzítve lett"));
    uint8_t key[engine::kMaxKeyLength] = {};
    metodfej.DataLen = sizeof record;
    if (!metodfej.btrv(op::kInsert, &record, 0, key))
        throw EBorvikaException(QStringLiteral("Hiba a(z) %1 írása közben (%2)").arg(metodfej.FileName).arg(metodfej.Status));
}

bool UpdateQualityRecord(TTopFile& metodfej, schema::METODFEJ_Record record)
{
    schema::METODFEJ_Record stored{};
    // This read makes the article's record the current one, which is what a Btrieve update
    // changes. The method returns false both for a missing record and for a failed write.
    if (!ReadQualityRecord(metodfej, QByteArray(record.cikk, 8), stored))
        return false;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, record.cikk, 8);
    return metodfej.btrv(op::kUpdate, &record, 0, key);
}

bool StepQualityRecord(TTopFile& metodfej, const QByteArray& article, bool down, schema::METODFEJ_Record& record)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, article.leftJustified(8, ' ', true).constData(), 8);
    metodfej.DataLen = sizeof record;
    // The article itself need not be on file. With A, B and C, down from C finds nothing greater
    // and goes on to the first, A; with a single record the step returns that same one.
    if (metodfej.btrv(down ? op::kGetGreater : op::kGetLess, &record, 0, key))
        return true;
    std::memset(key, 0, sizeof key);
    return metodfej.btrv(down ? op::kGetFirst : op::kGetLast, &record, 0, key);
}

} // namespace quality
