/*
 * Turns flagged sheet rows into codes and prices and writes them into the price table of the
 * target. ColumnOfHeading and FlaggedRows only read the sheet; ImportPrices then narrows the
 * customer or supplier file to the partner, opens the transaction and hands the rows one by one to
 * the helper of the target. A helper finds its record through Look, sets the price and calls
 * Write, which raises on failure so that Commit is not reached. Rows whose code is not found are
 * passed over and not counted.
 */
#include "app/masterdata/pricesheets/rules/PriceImport.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/FilterCompiler.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"

#include <cstring>
#include <type_traits>

namespace op = engine::op;

namespace priceimport {

namespace {

constexpr int kCodeWidth = 15;

using TKey = uint8_t[engine::kMaxKeyLength];

// Runs op quietly: true when done, false when the record is not there.
template <typename Record>
bool Look(TTopFile& file, uint16_t step, Record& record, uint8_t keyNum, uint8_t* key)
{
    // A record that is not there is an ordinary answer here, so the file's own message is switched
    // off for the call and the caller's setting put back.
    const bool shown = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = sizeof record;
    const bool done = file.btrv(step, &record, keyNum, key) && file.Status == 0;
    file.ErrorMsg = shown;
    return done;
}

// A write that must succeed: its failure raises the engine's text.
template <typename Record>
void Write(TTopFile& file, uint16_t step, Record& record, uint8_t keyNum)
{
    // An update goes to the record the file stands on, so nothing may move the file between the
    // Look that found the record and this write.
    TKey key = {};
    if (!Look(file, step, record, keyNum, key))
        throw EBorvikaException((file.StatusText().isEmpty() ? Tr(QStringLiteral("rsIOError=Adatbázis hiba"))
                                                             : file.StatusText())
                                + QStringLiteral(" (") + file.FileName + u')');
}

// The value is padded or cut to the field's width, so "AB" equals a six-byte field holding AB and
// four blanks. Bytes are compared, so case counts.
bool Same(const char* field, const QByteArray& value, int width)
{
    return std::memcmp(field, value.leftJustified(width, ' ', true).constData(), size_t(width)) == 0;
}

// Goes from the supplier's code to the article in two steps: SZALIT by key 5 (15 bytes of code,
// then 6 of partner), then CTORZS by the article code in that line. The first read may land on the
// next greater key, so both fields are checked before the line is believed. Row codes must hold 15
// bytes, as FlaggedRows makes them.
void PriceImportBasePrice(const TImportFiles& files, const QByteArray& partner, const TImportRow& row, int& written)
{
    TKey key = {};
    std::memcpy(key, row.Code.constData(), kCodeWidth);
    std::memcpy(key + kCodeWidth, partner.constData(), 6);
    schema::SZALIT_Record line{};
    if (!Look(*files.Szalit, op::kGetGreaterOrEqual, line, 5, key) || !Same(line.szkod, row.Code, kCodeWidth)
        || !Same(line.szallito, partner, 6))
        return;
    TKey articleKey = {};
    std::memcpy(articleKey, line.cikk, 8);
    schema::CTORZS_Record article{};
    if (!Look(*files.Ctorzs, op::kGetEqual, article, 0, articleKey))
        return;
    article.ar = float(row.Price);
    Write(*files.Ctorzs, op::kUpdate, article, 0);
    ++written;
}

// Here the row's code is looked up in the article file itself, by key 8, with no partner involved.
// The target number is also the price number: kPrice2 is 2 and sets ar[1].
void SpecialPrice(const TImportFiles& files, int which, const TImportRow& row, int& written)
{
    TKey key = {};
    std::memcpy(key, row.Code.constData(), kCodeWidth);
    schema::CTORZS_Record article{};
    if (!Look(*files.Ctorzs, op::kGetEqual, article, 8, key))
        return;
    TKey priceKey = {};
    std::memcpy(priceKey, article.ckod, 8);
    schema::SPECAR_Record prices{};
    const bool existed = Look(*files.Specar, op::kGetEqual, prices, 0, priceKey);
    // A new record starts from zeros, so an import into price 2 leaves prices 1 and 3 at 0; an
    // existing one keeps its other two prices.
    if (!existed) {
        prices = schema::SPECAR_Record{};
        std::memcpy(prices.cikk, article.ckod, 8);
    }
    prices.ar[which - 1] = float(row.Price);
    Write(*files.Specar, existed ? op::kUpdate : op::kInsert, prices, 0);
    ++written;
}

// The partner's line of the code in a customer or supplier table read
// under the partner filter by its key 2; its price set and written.
template <typename Record>
void PartnerPrice(TTopFile& file, const QByteArray& partner, const TImportRow& row, int& written)
{
    TKey key = {};
    std::memcpy(key, row.Code.constData(), kCodeWidth);
    Record line{};
    // The key holds the code alone, as the filter set by ImportPrices picks the partner.
    // Greater-or-equal can stop at a later code, hence the comparison below.
    if (!Look(file, filtered_op::kGetGreaterOrEqual, line, 2, key))
        return;
    const char* owner = nullptr;
    if constexpr (std::is_same_v<Record, schema::VEVOKX_Record>)
        owner = line.vevo;
    else
        owner = line.szallito;
    if (!Same(owner, partner, 6)
        || QByteArray(line.szkod, kCodeWidth).trimmed() != row.Code.trimmed())
        return;
    if constexpr (std::is_same_v<Record, schema::VEVOKX_Record>)
        line.direct = float(row.Price);
    else
        line.katalog = float(row.Price);
    Write(file, op::kUpdate, line, 2);
    ++written;
}

// The filter on the partner field, the typed code quoted.
QString PartnerFilter(const char* field, const QByteArray& partner)
{
    // A code that cannot be quoted raises here, before the filter is changed or the transaction
    // opened.
    QString quoted;
    if (!QuoteFilterValue(FromCp1250(partner.trimmed()), quoted))
        throw EBorvikaException(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")) + QStringLiteral(" (")
                                + FromCp1250(partner.trimmed()) + u')');
    return u'(' + QString::fromLatin1(field) + u'=' + quoted + u')';
}

} // namespace

int ColumnOfHeading(const TF1Book6& book, const QString& heading)
{
    for (int col = 1; col <= book.LastCol(); ++col)
        if (book.Text(1, col) == heading)
            return col;
    return 0;
}

QList<TImportRow> FlaggedRows(const TF1Book6& book, int codeCol, int priceCol, const QString& flag)
{
    QList<TImportRow> rows;
    // The flag is looked for in the last used column, so anything written to the right of it moves
    // the place where it is expected.
    const int flagCol = book.LastCol();
    for (int row = 2; row <= book.LastRow(); ++row) {
        if (book.Text(row, flagCol) != flag)
            continue;
        // Converted to the code page first, so that 15 counts bytes as in the record. "ABC"
        // becomes ABC and 12 blanks.
        rows << TImportRow{ToCp1250(book.Text(row, codeCol)).left(kCodeWidth).leftJustified(kCodeWidth, ' '),
                           book.Number(row, priceCol)};
    }
    return rows;
}

int ImportPrices(const TImportFiles& files, TTarget target, const QByteArray& partner,
                 const QList<TImportRow>& rows)
{
    // The helpers copy and compare six bytes, so the code is brought to exactly that length.
    const QByteArray partnerCode = partner.left(6).leftJustified(6, ' ');
    TTopFile* filtered = target == kCustomers ? files.Vevokx : target == kSuppliers ? files.Szalit : nullptr;
    QString savedWhere;
    if (filtered) {
        savedWhere = filtered->Where();
        filtered->SetWhere(PartnerFilter(target == kCustomers ? "vevo" : "szallito", partnerCode));
    }
    // Puts the file's former filter back on every way out, exceptions included. Being declared
    // before the transaction it is destroyed after it, so the filter stays until the transaction
    // has ended. With a null file it does nothing.
    struct TRestore {
        TTopFile* file;
        QString where;
        ~TRestore()
        {
            if (file)
                file->SetWhere(where);
        }
    } restore{filtered, savedWhere};
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
    int written = 0;
    for (const TImportRow& row : rows) {
        switch (target) {
        case kBasePrice: PriceImportBasePrice(files, partnerCode, row, written); break;
        case kPrice1:
        case kPrice2:
        case kPrice3: SpecialPrice(files, int(target), row, written); break;
        case kCustomers: PartnerPrice<schema::VEVOKX_Record>(*files.Vevokx, partnerCode, row, written); break;
        case kSuppliers: PartnerPrice<schema::SZALIT_Record>(*files.Szalit, partnerCode, row, written); break;
        }
    }
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    return written;
}

} // namespace priceimport
