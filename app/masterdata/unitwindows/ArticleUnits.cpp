/*
 * Reads and writes the unit records of MENNYI through a cursor the caller passes in; nothing is
 * kept between calls. One file holds three kinds of record: a definition has a blank second unit
 * and a blank article, a unit of an article has a blank second unit, and a conversion has both
 * units. Index 0 orders them by from unit, to unit and article and serves the exact reads, while
 * index 1 starts with the article and serves the walks over one article. Reads and inserts use the
 * same cursor, which the walks have to allow for.
 */
#include "app/masterdata/unitwindows/ArticleUnits.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>

namespace units {

namespace {

namespace op = engine::op;
using TKey = uint8_t[engine::kMaxKeyLength];

const QByteArray kBlankUnit(2, ' ');
const QByteArray kBlankArticle(8, ' ');

// Pads with spaces or cuts to the exact length. Stored codes are compared byte by byte, so an
// unpadded code would not match.
QByteArray Padded(const QByteArray& bytes, int length)
{
    return bytes.leftJustified(length, ' ', true);
}

// The 12 bytes of index 0: from at 0, to at 2, article at 4. Unit "kg" of article "A1" gives "kg",
// two spaces, then "A1" with six spaces.
void PutKey(TKey key, const QByteArray& from, const QByteArray& to, const QByteArray& article)
{
    std::memcpy(key, Padded(from, 2).constData(), 2);
    std::memcpy(key + 2, Padded(to, 2).constData(), 2);
    std::memcpy(key + 4, Padded(article, 8).constData(), 8);
}

// Besides filling the record this leaves the cursor on it; the update and the deletes below act on
// that position.
bool Read(TTopFile& mennyi, const QByteArray& from, const QByteArray& to, const QByteArray& article,
          schema::MENNYI_Record& record)
{
    TKey key = {};
    PutKey(key, from, to, article);
    return QuietOp(mennyi, op::kGetEqual, &record, sizeof record, 0, key);
}

bool InsertQuietly(TTopFile& mennyi, schema::MENNYI_Record& record)
{
    TKey key = {};
    return QuietOp(mennyi, op::kInsert, &record, sizeof record, 0, key);
}

} // namespace

QString TUnitDefinition::Line() const
{
    return FromCp1250(Code) + QStringLiteral("-") + Name;
}

// Byte 0 holds the length and the text follows it. A length above 100 is taken as 100.
QString FormulaText(const schema::MENNYI_Record& record)
{
    const int length = std::min<int>(record.algoritm[0], 100);
    return FromCp1250(QByteArray(reinterpret_cast<const char*>(record.algoritm) + 1, length));
}

// The cut is made after the conversion to bytes, so the length byte always matches what is stored.
// The unused rest is zeroed, and an empty formula has length 0.
void SetFormulaText(schema::MENNYI_Record& record, const QString& formula)
{
    const QByteArray bytes = ToCp1250(formula).left(100);
    std::memset(record.algoritm, 0, sizeof record.algoritm);
    record.algoritm[0] = uint8_t(bytes.size());
    std::memcpy(record.algoritm + 1, bytes.constData(), size_t(bytes.size()));
}

// Reads the whole file in index 0 order and keeps the records with both a blank second unit and a
// blank article.
QList<TUnitDefinition> UnitDefinitions(TTopFile& mennyi)
{
    QList<TUnitDefinition> definitions;
    schema::MENNYI_Record record{};
    TKey key = {};
    for (uint16_t step = op::kGetFirst; QuietOp(mennyi, step, &record, sizeof record, 0, key);
         step = op::kGetNext)
        if (QByteArray(record.kod2, 2) == kBlankUnit && QByteArray(record.cikk, 8) == kBlankArticle)
            definitions.append({QByteArray(record.kod1, 2), ledger::GetText(record.nev, 20)});
    return definitions;
}

QString Formula(TTopFile& mennyi, const QByteArray& from, const QByteArray& to, const QByteArray& article)
{
    schema::MENNYI_Record record{};
    return Read(mennyi, from, to, article, record) ? FormulaText(record) : QString();
}

bool Exists(TTopFile& mennyi, const QByteArray& from, const QByteArray& to, const QByteArray& article)
{
    schema::MENNYI_Record record{};
    return Read(mennyi, from, to, article, record);
}

QList<TArticleUnitRow> ArticleUnitRows(TTopFile& mennyi, const QByteArray& article, const QByteArray& mainUnit,
                                       const QByteArray& secondUnit)
{
    QList<TArticleUnitRow> rows;
    const QByteArray code = Padded(article, 8);
    // Records with a blank article are the general definitions, not units of an article, so a
    // blank code gives no rows.
    if (code == kBlankArticle)
        return rows;
    schema::MENNYI_Record record{};
    TKey key = {};
    std::memcpy(key, code.constData(), 8);
    // Four spaces for the two units place the start at the beginning of the article's records in
    // index 1.
    std::memset(key + 8, ' ', 4);
    for (uint16_t step = op::kGetGreaterOrEqual;
         QuietOp(mennyi, step, &record, sizeof record, 1, key) && QByteArray(record.cikk, 8) == code;
         step = op::kGetNext)
        if (QByteArray(record.kod2, 2) == kBlankUnit)
            rows.append({QByteArray(record.kod1, 2),
                         FromCp1250(QByteArray(record.kod1, 2)) + QStringLiteral("-") + ledger::GetText(record.nev, 20),
                         {}});
    // The formulas are read after the walk has ended: Read moves the same cursor and fills the
    // same record, which would break the kGetNext steps.
    for (TArticleUnitRow& row : rows)
        for (const QByteArray& unit : {mainUnit, secondUnit}) {
            // With a blank unit the key would name the unit's own record instead of a conversion.
            if (Padded(unit, 2) == kBlankUnit)
                continue;
            // First from the row's unit, then to it. A conversion that is not stored adds nothing,
            // so a formula's place in the list does not tell its direction.
            for (const auto& [from, to] : {std::pair{row.Unit, unit}, std::pair{unit, row.Unit}})
                if (Read(mennyi, from, to, code, record))
                    row.Formulas << FormulaText(record);
        }
    return rows;
}

// Reads the general definition and inserts it again with just the article changed, so the name and
// the other fields come along. The main unit is refused before any read.
TAddResult AddArticleUnit(TTopFile& mennyi, const QByteArray& article, const QByteArray& unit,
                          const QByteArray& mainUnit)
{
    if (Padded(unit, 2) == Padded(mainUnit, 2))
        return TAddResult::MainUnit;
    schema::MENNYI_Record record{};
    if (!Read(mennyi, unit, kBlankUnit, kBlankArticle, record))
        return TAddResult::NoDefinition;
    std::memcpy(record.cikk, Padded(article, 8).constData(), 8);
    if (InsertQuietly(mennyi, record))
        return TAddResult::Added;
    // A duplicate key is an expected answer and is returned without a message; any other failure
    // is reported.
    if (mennyi.Status == engine::status::kDuplicateKey)
        return TAddResult::Exists;
    ledger::ReportFailure(mennyi);
    return TAddResult::Failed;
}

bool DeleteArticleUnit(TTopFile& mennyi, const QByteArray& article, const QByteArray& unit)
{
    schema::MENNYI_Record record{};
    if (!Read(mennyi, unit, kBlankUnit, article, record))
        return false;
    TKey key = {};
    // Deletes the record the Read above stands on, so no other operation may come between them.
    if (!QuietOp(mennyi, op::kDelete, &record, sizeof record, 0, key))
        return ledger::Failed(mennyi);
    // The (blank, unit) record is optional: when the read finds none, nothing more is deleted and
    // the result is still true.
    if (Read(mennyi, kBlankUnit, unit, article, record)
        && !QuietOp(mennyi, op::kDelete, &record, sizeof record, 0, key))
        return ledger::Failed(mennyi);
    return true;
}

// A stored record keeps everything but its formula. A new one is filled with spaces, then gets its
// key fields and a zeroed res133.
bool WriteFormula(TTopFile& mennyi, const QByteArray& from, const QByteArray& to, const QByteArray& article,
                  const QString& formula)
{
    schema::MENNYI_Record record{};
    TKey key = {};
    const bool stored = Read(mennyi, from, to, article, record);
    if (!stored) {
        std::memset(&record, ' ', sizeof record);
        std::memcpy(record.kod1, Padded(from, 2).constData(), 2);
        std::memcpy(record.kod2, Padded(to, 2).constData(), 2);
        std::memcpy(record.cikk, Padded(article, 8).constData(), 8);
        std::memset(record.res133, 0, sizeof record.res133);
    }
    SetFormulaText(record, formula);
    PutKey(key, from, to, article);
    // The update applies to the record Read found, so stored must come from that same call.
    if (!QuietOp(mennyi, stored ? op::kUpdate : op::kInsert, &record, sizeof record, 0, key))
        return ledger::Failed(mennyi);
    return true;
}

// Counts the records actually inserted; a refused insert is passed over and the walk goes on.
int CopyArticleUnits(TTopFile& mennyi, const QByteArray& from, const QByteArray& to)
{
    const QByteArray source = Padded(from, 8);
    int inserted = 0;
    schema::MENNYI_Record record{};
    TKey key = {};
    std::memcpy(key, source.constData(), 8);
    std::memset(key + 8, ' ', 4);
    // The steps use kGetGreater with a rebuilt key, not kGetNext, because the insert in between
    // uses the same cursor. After the record of unit "kg" with a blank second unit, the key is the
    // source article, "kg" and two spaces, and the next read returns the first record beyond it.
    for (uint16_t step = op::kGetGreaterOrEqual;
         QuietOp(mennyi, step, &record, sizeof record, 1, key) && QByteArray(record.cikk, 8) == source;
         step = op::kGetGreater) {
        schema::MENNYI_Record copy = record;
        std::memcpy(copy.cikk, Padded(to, 8).constData(), 8);
        if (InsertQuietly(mennyi, copy))
            ++inserted;
        // The walk goes on after the record copied, whatever the insert did.
        std::memcpy(key, source.constData(), 8);
        std::memcpy(key + 8, record.kod1, 2);
        std::memcpy(key + 10, record.kod2, 2);
    }
    return inserted;
}

} // namespace units
