/*
 * Checks promotion terms, converts them to and from AKCIOK records, and writes those records.
 * Additions and deletions run inside a transaction that is committed after the last record; a
 * change is a single update. The helpers turn engine failures into exceptions, so an error leaves
 * the loop before Commit is reached. Updates and deletes act on the file's current record, so each
 * is preceded by a direct read of its position.
 */
#include "app/masterdata/promotions/rules/PromotionStore.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace op = engine::op;

namespace promotions {

namespace {

// Makes dates comparable as plain integers: century 20, year 24, month 3, day 5 become 20240305.
// The order holds because each part after the first stays below 100.
int DayNumber(const PackedDate& date) { return ((date.Century * 100 + date.Year) * 100 + date.Month) * 100 + date.Day; }

// Fills the field with blanks first, so "ABC" in a field of 6 becomes "ABC" and three blanks. A
// longer code is cut to the width, and no terminating zero is written.
void PutCode(char* field, int width, const QByteArray& code)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, code.constData(), size_t(std::min<qsizetype>(code.size(), width)));
}

void Put(uint8_t (&field)[4], const PackedDate& date)
{
    field[0] = date.Century;
    field[1] = date.Year;
    field[2] = date.Month;
    field[3] = date.Day;
}

PackedDate DateOf(const uint8_t (&field)[4]) { return PackedDate{field[0], field[1], field[2], field[3]}; }

// Runs op on the file, raising the engine's text when it fails.
void Run(TTopFile& akciok, uint16_t step, schema::AKCIOK_Record& record, uint8_t* key)
{
    // The engine's own message is held back because the failure is reported through the exception;
    // the caller's setting returns before anything is thrown.
    const bool shown = akciok.ErrorMsg;
    akciok.ErrorMsg = false;
    akciok.DataLen = sizeof record;
    const bool done = akciok.btrv(step, &record, 0, key) && akciok.Status == 0;
    akciok.ErrorMsg = shown;
    // Without a status text the general database error is raised, otherwise the text with the file
    // name in brackets.
    if (!done)
        throw EBorvikaException(akciok.StatusText().isEmpty() ? Tr(QStringLiteral("rsIOError=Adatbázis hiba"))
                                                              : akciok.StatusText() + QStringLiteral(" (")
                                                                    + akciok.FileName + QStringLiteral(")"));
}

// Makes the record at position the current one, which the update or delete that follows in Run
// depends on.
void ReadAt(TTopFile& akciok, int32_t position, schema::AKCIOK_Record& record)
{
    const bool shown = akciok.ErrorMsg;
    akciok.ErrorMsg = false;
    akciok.DataLen = sizeof record;
    const bool found = akciok.GetDirectRecord(position, &record);
    akciok.ErrorMsg = shown;
    if (!found)
        throw EBorvikaException(akciok.StatusText());
}

void Begun(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
}

void Commit(TRecordTransaction& transaction)
{
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
}

} // namespace

// Tests run in a fixed order and the first one that fails supplies the message, so the later ones
// can rely on a valid type.
QString Refusal(const TPromotionTerms& terms)
{
    if (terms.Type < kOffRowPrice || terms.Type > kFixedPrice)
        return Tr(QStringLiteral("rsAkcioTipus=Az akció típusa nincs kiválasztva"));
    // Equal days pass: a promotion may last a single day.
    if (DayNumber(terms.To) < DayNumber(terms.From))
        return Tr(QStringLiteral("rsAkcioIdoszak=Az akció utolsó napja nem lehet korábbi az elsőnél"));
    // The condition is written as a negated range so that a NaN amount is refused as well; every
    // comparison with NaN is false. Both 0 and 100 are accepted.
    if (terms.Type != kFixedPrice && !(terms.Amount >= 0 && terms.Amount <= 100))
        return Tr(QStringLiteral("rsAkcioSzazalek=Az engedmény 0 és 100 % között lehet"));
    if (terms.Type == kFixedPrice && !(terms.Amount >= 0))
        return Tr(QStringLiteral("rsNegativEnabled=Nem lehet negatív értéket rögzíteni"));
    return QString();
}

// Checks nothing itself. An unchosen type of -1 would turn into 255 in the narrowing to a byte, so
// the terms should have passed Refusal, as they have in both callers here.
schema::AKCIOK_Record MakeRecord(const QByteArray& partner, const QByteArray& article, const TPromotionTerms& terms)
{
    schema::AKCIOK_Record record{};
    PutCode(record.ugyf, sizeof record.ugyf, partner);
    PutCode(record.cikk, sizeof record.cikk, article);
    Put(record.dtol, terms.From);
    Put(record.dig, terms.To);
    record.ertek = terms.Amount;
    record.tipus = uint8_t(terms.Type);
    return record;
}

// Reverses MakeRecord for the dates, amount and type; partner and article are not part of the
// terms.
TPromotionTerms TermsOf(const schema::AKCIOK_Record& record)
{
    return {DateOf(record.dtol), DateOf(record.dig), record.ertek, int(record.tipus)};
}

int AddPromotions(TTopFile& akciok, const QList<QByteArray>& partners, const QList<QByteArray>& articles,
                  const TPromotionTerms& terms)
{
    // Refused before the transaction begins, so there is nothing to undo.
    if (const QString refusal = Refusal(terms); !refusal.isEmpty())
        throw EBorvikaException(refusal);
    TRecordTransaction transaction(true);
    Begun(transaction);
    int made = 0;
    // Every pair gets its own record: 3 partners and 4 articles make 12. If either list is empty,
    // an empty transaction is committed and 0 returned.
    for (const QByteArray& partner : partners)
        for (const QByteArray& article : articles) {
            schema::AKCIOK_Record record = MakeRecord(partner, article, terms);
            uint8_t key[engine::kMaxKeyLength] = {};
            Run(akciok, op::kInsert, record, key);
            ++made;
        }
    Commit(transaction);
    return made;
}

void ChangePromotion(TTopFile& akciok, int32_t position, const QByteArray& partner, const QByteArray& article,
                     const TPromotionTerms& terms)
{
    if (const QString refusal = Refusal(terms); !refusal.isEmpty())
        throw EBorvikaException(refusal);
    schema::AKCIOK_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // Besides setting the position, this read fetches the reserved bytes that the update has to
    // write back.
    ReadAt(akciok, position, record);
    const schema::AKCIOK_Record changed = MakeRecord(partner, article, terms);
    // Copies just the part in front of res27. MakeRecord leaves the bytes from there on zero, so
    // copying the whole record would wipe the stored ones.
    std::memcpy(&record, &changed, offsetof(schema::AKCIOK_Record, res27));
    Run(akciok, op::kUpdate, record, key);
}

void DeletePromotions(TTopFile& akciok, const QList<int32_t>& positions)
{
    TRecordTransaction transaction(true);
    Begun(transaction);
    for (int32_t position : positions) {
        schema::AKCIOK_Record record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // Each position is read right before its delete, since the delete removes whichever record
        // is current.
        ReadAt(akciok, position, record);
        Run(akciok, op::kDelete, record, key);
    }
    Commit(transaction);
}

} // namespace promotions
