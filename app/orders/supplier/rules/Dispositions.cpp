/*
 * Reads one order line's dispositions into rows for editing and writes an edited set back in place
 * of the stored one. Both ways walk the DISZPO records through ForEachDisposition, whose key is
 * the 8-byte order number, the line and a start sequence. State texts and stored state numbers are
 * tied by position in DispositionStates: loading subtracts 1, saving adds 1. A failure inside the
 * save travels as an exception and comes out as a message and false.
 */
#include "app/orders/supplier/rules/Dispositions.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"
#include "schema/records/DISZPO.h"

#include <cstring>

namespace supplierorders {

namespace {

namespace op = engine::op;
namespace ops = vouchers::ops;

// The field's own array size sets the width, so exactly N bytes are copied and nothing here adds a
// terminating zero.
template <size_t N>
void PutText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = ops::FixedCode(ToCp1250(text), int(N));
    std::memcpy(field, bytes.constData(), N);
}

// Walks the line's records by key 0 from sequence from.
template <typename Each>
void ForEachDisposition(TTopFile& diszpo, const QByteArray& order, uint8_t line, uint8_t from, Each each)
{
    const QByteArray number = ops::FixedCode(order, 8);
    uint8_t key[255] = {};
    std::memcpy(key, number.constData(), 8);
    key[8] = line;
    key[9] = from;
    schema::DISZPO_Record record{};
    const bool errors = diszpo.ErrorMsg;
    diszpo.ErrorMsg = false;
    // The first read lands on the key or on the next higher one, which may belong to another line
    // or order, so both are compared before the callback sees a record.
    for (bool found = diszpo.btrv(op::kGetGreaterOrEqual, &record, 0, key);
         found && std::memcmp(record.rszam, number.constData(), 8) == 0 && record.sorsz == line;
         found = diszpo.btrv(op::kGetNext, &record, 0, key))
        if (!each(record))
            break;
    diszpo.ErrorMsg = errors;
}

} // namespace

const QStringList& DispositionStates()
{
    // The positions are stored data: reordering the texts would change the meaning of existing
    // records.
    static const QStringList states{QStringLiteral("Várható"), QStringLiteral("Lemondott")};
    return states;
}

std::vector<TDispositionRow> LoadDispositions(TTopFile& diszpo, const QByteArray& order, uint8_t line)
{
    std::vector<TDispositionRow> rows;
    ForEachDisposition(diszpo, order, line, 0, [&rows](const schema::DISZPO_Record& record) {
        if (record.dallapot != 0) {
            TDispositionRow row;
            row.id = FromCp1250(QByteArrayView(record.dazon, sizeof record.dazon)).trimmed();
            row.date = record.ddatum;
            row.quantity = record.dmenny;
            row.remark = FromCp1250(QByteArrayView(record.megjegy, sizeof record.megjegy)).trimmed();
            // State 2 reads index 1, "Lemondott"; a state beyond the list gives an empty text, as
            // value() checks the index.
            row.state = DispositionStates().value(record.dallapot - 1);
            rows.push_back(row);
        }
        return true;
    });
    return rows;
}

double DisposedQuantity(const std::vector<TDispositionRow>& rows)
{
    double sum = 0;
    // Rows of 10 "Várható", 5 "Lemondott" and one with an empty quantity give 10.
    for (const TDispositionRow& row : rows)
        if (row.state == DispositionStates().first() && row.quantity)
            sum += *row.quantity;
    return sum;
}

bool SaveDispositions(TTopFile& diszpo, const QByteArray& order, uint8_t line, const QByteArray& article,
                      const std::vector<TDispositionRow>& rows, QString& message)
{
    message.clear();
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(Tr(QStringLiteral("rsDiszpoHiba=A diszpozíciók mentése nem sikerült")));
        // One record goes per pass: three records take four passes, the last finding none. The
        // walk starts at sequence 1, so a record with sequence 0 is not deleted.
        for (bool more = true; more;) {
            more = false;
            ForEachDisposition(diszpo, order, line, 1, [&](schema::DISZPO_Record&) {
                uint8_t none[255] = {};
                if (!diszpo.btrv(op::kDelete, nullptr, 0, none))
                    ops::AbortWithStatus(&diszpo);
                more = true;
                return false;  // the position is gone: start again
            });
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const TDispositionRow& row = rows[i];
            if (!row.quantity)
                continue;
            schema::DISZPO_Record record{};
            std::memcpy(record.rszam, ops::FixedCode(order, 8).constData(), 8);
            record.sorsz = line;
            // Skipped rows leave gaps: of three rows with the second one's quantity empty,
            // sequences 1 and 3 are stored.
            record.dszam = uint8_t(i + 1);
            PutText(record.dazon, row.id);
            record.ddatum = row.date;
            record.dmenny = *row.quantity;
            std::memcpy(record.cikk, ops::FixedCode(article, 8).constData(), 8);
            PutText(record.megjegy, row.remark);
            // A text outside the list has index -1 and is stored as state 0, which
            // LoadDispositions leaves out.
            record.dallapot = uint8_t(DispositionStates().indexOf(row.state) + 1);
            ops::Insert(&diszpo, record);
        }
        if (!transaction.Commit())
            throw ETranException(Tr(QStringLiteral("rsDiszpoHiba=A diszpozíciók mentése nem sikerült")));
    } catch (const Exception& error) {
        message = error.Message();
        return false;
    }
    return true;
}

} // namespace supplierorders
