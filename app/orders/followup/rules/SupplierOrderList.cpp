/*
 * Sums a supplier's open orders per article and writes them to a sheet. CollectOrderedArticles
 * walks the orders, their numbered lines and the rows linked to those lines. The two period checks
 * decide what counts: the order's own date takes or drops a whole order, a disposition date a
 * single line. The resulting map is all that passes to WriteSupplierOrderList, which looks up the
 * article names itself and leaves the difference to a sheet formula.
 */
#include "app/orders/followup/rules/SupplierOrderList.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SupplierOrderLinks.h"
#include "base/core/CodePage.h"
#include "base/helpers/DateHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DISZPO.h"
#include "schema/records/RENTUJ.h"

#include <cstring>

namespace followup {

namespace {

namespace ops = vouchers::ops;
namespace op = engine::op;

constexpr int kTextKind = 6;
constexpr int kNumberKind = 12;

QString SupplierOrderListTrimmed(const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); }

// A zero month or day means no date and gives an invalid QDate. The first byte holds the year
// without its century: bytes 24, 3, 5 with century 20 become 5 March 2024.
QDate DayOf(const uint8_t* date)
{
    if (date[1] == 0 || date[2] == 0)
        return {};
    return QDate(TPrfStdDates::CenturyOf(date[0]) * 100 + date[0], date[1], date[2]);
}

QDate DayOf(TDateTime value)
{
    const PackedDate date = DateToCymd(value);
    return value == 0 ? QDate() : QDate(date.Century * 100 + date.Year, date.Month, date.Day);
}

// The validity test keeps undated records out even when from is itself an invalid date, since two
// invalid dates compare as equal.
bool InPeriod(const QDate& day, const QDate& from, const QDate& to)
{
    return day.isValid() && day >= from && day <= to;
}

} // namespace

bool OrderDateInPeriod(const schema::RENFUJ_Record& order, uint8_t dateField, const QDate& from, const QDate& to)
{
    switch (dateField) {
    case 1: return InPeriod(DayOf(order.datum1), from, to);
    case 2: return InPeriod(DayOf(order.datum2), from, to);
    case 3: return InPeriod(DayOf(order.datum3), from, to);
    default: return false;
    }
}

bool HasDispositionInPeriod(TTopFile& diszpo, const QByteArray& order, uint8_t line, const QDate& from,
                            const QDate& to)
{
    const QByteArray number = ops::FixedCode(order, 8);
    uint8_t key[255] = {};
    std::memcpy(key, number.constData(), 8);
    key[8] = line;
    // Starting at sequence 1 with greater-or-equal finds the line's first disposition even if
    // number 1 is missing. The walk ends as soon as the order or the line changes.
    key[9] = 1;
    schema::DISZPO_Record disposition{};
    for (bool found = diszpo.btrv(op::kGetGreaterOrEqual, &disposition, 0, key);
         found && std::memcmp(disposition.rszam, number.constData(), 8) == 0 && disposition.sorsz == line;
         found = diszpo.btrv(op::kGetNext, &disposition, 0, key))
        if (InPeriod(DayOf(disposition.ddatum), from, to))
            return true;
    return false;
}

TOrderedArticles CollectOrderedArticles(TTopMan& man, const QByteArray& supplier, uint8_t dateField,
                                        const QDate& from, const QDate& to)
{
    TOrderedArticles articles;
    TTopFile& renfuj = *man.Renfuj();
    const ops::TScopedWhere where(renfuj, QStringLiteral("(stat>=0) and (stat<4)"));
    const QByteArray code = ops::FixedCode(supplier.trimmed(), 6);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    schema::RENFUJ_Record order{};
    for (bool found = renfuj.btrv(filtered_op::kGetGreaterOrEqual, &order, 1, key);
         found && std::memcmp(order.ugyf, code.constData(), 6) == 0;
         found = renfuj.btrv(op::kGetNextExtended, &order, 1, key)) {
        if (dateField != 0 && !OrderDateInPeriod(order, dateField, from, to))
            continue;
        const QByteArray number(order.rszam, 8);
        // Line numbers may have gaps, so a line that can't be read is passed over and the count
        // goes on. The int counter can pass 255, where a byte would wrap to 0.
        for (int lineNumber = 1; lineNumber <= order.tetdb; ++lineNumber) {
            uint8_t lineKey[9];
            std::memcpy(lineKey, order.rszam, 8);
            lineKey[8] = uint8_t(lineNumber);
            schema::RENTUJ_Record line{};
            if (!ops::ReadEqual(man.Rentuj(), 0, lineKey, sizeof lineKey, line))
                continue;
            // One disposition in the period is enough to take the line, and then its full quantity
            // counts, not just the part dated in the period.
            if (dateField == 0 && !HasDispositionInPeriod(*man.Diszpo(), number, line.sorsz, from, to))
                continue;
            // A new article starts at 0 and later lines add to it: lines of 10 and 5 with 4 and 5
            // linked give 15 ordered, 9 received.
            TOrderedArticle& entry = articles[QByteArray(line.cikk, 8)];
            entry.ordered += line.menny;
            entry.received += vouchers::LinkedQuantity(man, order, line.sorsz);
        }
    }
    return articles;
}

void WriteSupplierOrderList(TF1Book6& book, TTopMan& man, const TSupplierListOptions& options,
                            const TOrderedArticles& articles)
{
    // The callback uses pri inside pri's own initialiser, so it must not run before the
    // constructor has finished.
    TF1Pri pri(
        book,
        [&] {
            pri.WritePageHeader(QStringLiteral("szállítói rendelések lista"), QStringLiteral("SzallKeszLis"));
            pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(1, QStringLiteral("Partner:") + options.supplier + u'-' + options.supplierName, kTextKind);
            pri.NewLine();
            pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteRow(1, QStringLiteral("Cikk|Megnevezés|Rendelt|Teljesített|Várt"), QStringLiteral("ccrrr"));
            pri.NewLine();
        },
        QStringLiteral("9, 40, 12, 12, 12"), options.paginate);
    pri.NewPage(false);
    for (const auto& [code, entry] : articles) {
        schema::CTORZS_Record article{};
        // An article without a master record still gets its row, with the name left empty.
        const bool known = ops::ReadEqual(man.Ctorzs(), 0, code.constData(), 8, article);
        pri.WriteCell(1, SupplierOrderListTrimmed(code.constData(), 8), kTextKind);
        if (known)
            pri.WriteCell(2, SupplierOrderListTrimmed(article.cnev, sizeof article.cnev), kTextKind);
        pri.WriteFloat(3, options.quantityDecimals, entry.ordered, kNumberKind);
        pri.WriteFloat(4, options.quantityDecimals, entry.received, kNumberKind);
        // "Várt" follows the two cells when the user changes them in the viewer.
        const int row = book.Row();
        // The format is read from column 4 after its value is written, then given to column 5, so
        // both show the same decimals. The active cell must be moved before each of these calls.
        book.SetActiveCell(row, 4);
        const QString format = book.NumberFormat();
        book.SetActiveCell(row, 5);
        // Nothing limits the result at 0: 15 ordered and 17 received show -2.
        book.SetFormula(QStringLiteral("=%1-%2").arg(SheetCellName(row, 3), SheetCellName(row, 4)));
        book.SetNumberFormat(format);
        pri.NewLine();
    }
    book.Recalc();
}

} // namespace followup
