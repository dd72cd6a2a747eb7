/*
 * Works out the stock held in location boxes up to a given day from the voucher items, and writes
 * it to a workbook with one sheet per physical warehouse. CollectPhysicalStock adds up signed
 * quantities under a key of physical warehouse, article, logical warehouse, batch and box.
 * WritePhysicalStock walks that result in key order, prices each entry through PhysicalStockPrice
 * and closes each sheet with a total. The record lookups mostly share one helper, and a missing
 * record usually gives a zero or the bare code instead of stopping the work.
 */
#include "app/stocktaking/rules/PhysicalStock.h"

#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MENNYI.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>

namespace stocktaking {

namespace op = engine::op;

namespace {

constexpr std::uint8_t kItemDayKey = 7;  // article, item date
// With this value in an article's charge field, each batch row stands for one piece.
constexpr std::uint8_t kSerialTracked = 1;
constexpr int kFirstRow = 8;
constexpr int kStornoType = 9;

// Copies the key into a zero-filled buffer of 255 bytes, so the caller's key is not handed to the
// engine. The size must not exceed 255. Callers pass a zeroed record, and some go on using it when
// nothing was found.
template <typename Record>
bool ReadByKey(TTopFile* file, Record& record, int keyNumber, const void* key, std::size_t size)
{
    std::uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size);
    return file->btrv(op::kGetEqual, &record, keyNumber, buffer);
}

// The factor a movement code applies to stock. An unknown code gives 0, so its items change
// nothing.
int Direction(TTopMan& man, std::uint16_t code)
{
    schema::MOZGAS_Record movement{};
    return ReadByKey(man.Mozgas(), movement, 0, &code, sizeof code) ? movement.keszlet : 0;
}

// The direction of the item: a storno's is its reversed item's, negated.
int ItemDirection(TTopMan& man, TTopFile* lookup, const schema::BIZTET_Record& item,
                  const schema::BIZFEJ_Record& header)
{
    if (header.btip != kStornoType)
        return Direction(man, item.kod);
    // The key of the reversed item: type, 8-byte number, the last three bytes of the date, and the
    // line. If the reversed item was an issue with direction -1, the storno counts as +1. Without
    // that item the result is 0.
    std::uint8_t key[13];
    key[0] = header.htip;
    std::memcpy(key + 1, header.hszam, 8);
    std::memcpy(key + 9, header.hdatum + 1, 3);
    key[12] = item.sor;
    schema::BIZTET_Record reversed{};
    if (!ReadByKey(lookup, reversed, 0, key, sizeof key))
        return 0;
    return -Direction(man, reversed.kod);
}

// The batch rows of the item (BIZMIN key 0: its voucher key and line, the
// item's own component 0).
std::vector<QByteArray> Batches(TTopMan& man, const schema::BIZTET_Record& item)
{
    std::vector<QByteArray> batches;
    // The bytes after the line number stay zero, so the search starts at the first row of this
    // line. The loop ends once the voucher key or the line differs.
    std::uint8_t key[255] = {};
    std::memcpy(key, &item, 12);
    key[12] = item.sor;
    schema::BIZMIN_Record row{};
    for (bool more = man.Bizmin()->btrv(op::kGetGreaterOrEqual, &row, 0, key);
         more && std::memcmp(&row, &item, 12) == 0 && row.sor == item.sor;
         more = man.Bizmin()->btrv(op::kGetNext, &row, 0, key))
        if (row.komp == 0)
            batches.emplace_back(row.charge, sizeof row.charge);
    return batches;
}

QString PartnerName(TTopMan& man, const QByteArray& code)
{
    // A blank code is shown as "DEF" and an unknown one as the code itself, so a sheet name or a
    // logical warehouse cell has text in both cases. The lookup reads 6 bytes, so the code must be
    // that long.
    if (code.trimmed().isEmpty())
        return QStringLiteral("DEF");
    schema::UGYFEL_Record partner{};
    if (!ReadByKey(man.Ugyfel(), partner, 0, code.constData(), 6))
        return QString::fromLatin1(code).trimmed();
    return TPrfStdFields::FromDbText(QByteArrayView(partner.nev, sizeof partner.nev));
}

QString UnitName(TTopMan& man, const char (&unit)[2])
{
    // The key field is 12 bytes wide, with the two-character unit in front and blanks behind it.
    char key[12];
    std::memset(key, ' ', sizeof key);
    std::memcpy(key, unit, 2);
    schema::MENNYI_Record record{};
    if (!ReadByKey(man.Mennyi(), record, 0, key, sizeof key))
        return QString::fromLatin1(unit, 2).trimmed();
    return TPrfStdFields::FromDbText(QByteArrayView(record.nev, sizeof record.nev));
}

QString Grouped(int decimals)
{
    // Three decimals give "#,##0.000", none gives "#,##0".
    return decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("#,##0");
}

} // namespace

TPhysicalStock CollectPhysicalStock(TTopMan& man, const QSet<QByteArray>& ticked, const std::uint8_t (&day)[4])
{
    TPhysicalStock stock;
    TTopFile* items = man.Biztet();
    // Removes the filter on every way out, exceptions included, because the file comes from man
    // and may be used again after this call.
    struct TFilterGuard {
        TTopFile* file;
        ~TFilterGuard() { file->SetWhere(QString()); }
    } guard{items};
    items->SetWhere(QStringLiteral("(stat>0) and (lokazon<>0)"));
    // The storno lookup needs a BIZTET instance of its own. A key 0 read through items would lose
    // the position from which the loop below reads on, and would be subject to its filter.
    man.ForceNew = true;
    TTopFile* lookup = man.Biztet();
    std::uint8_t articleKey[255] = {};
    schema::CTORZS_Record article{};
    for (bool more = man.Ctorzs()->btrv(op::kGetFirst, &article, 0, articleKey); more;
         more = man.Ctorzs()->btrv(op::kGetNext, &article, 0, articleKey)) {
        if (article.isz != 5 || article.kjel != 1)
            continue;
        std::uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        schema::BIZTET_Record item{};
        // The date part of the key is zero, so reading starts at the article's earliest item and
        // stops after the given day, which is itself included. Comparing the four date bytes works
        // because they run from century to day: 20,24,3,31 sorts before 20,24,4,1.
        for (bool in = items->btrv(filtered_op::kGetGreaterOrEqual, &item, kItemDayKey, key);
             in && std::memcmp(item.ckod, article.ckod, 8) == 0 && std::memcmp(item.tdatum, day, 4) <= 0;
             in = items->btrv(op::kGetNextExtended, &item, kItemDayKey, key)) {
            schema::BIZFEJ_Record header{};
            if (!ReadByKey(man.Bizfej(), header, 0, &item, 12))
                continue;
            schema::LOKBOX_Record box{};
            if (!ReadByKey(man.Lokbox(), box, 0, &item.lokazon, sizeof item.lokazon))
                continue;
            // The physical warehouse comes from the box and the logical one from the voucher
            // header, so the two can differ. The ticked codes must be trimmed to match.
            const QByteArray physical(box.raktar, 6);
            if (!ticked.contains(physical.trimmed()))
                continue;
            const int direction = ItemDirection(man, lookup, item, header);
            const QByteArray code(article.ckod, 8), logical(header.kulso_rakt, 6);
            const std::vector<QByteArray> batches = Batches(man, item);
            if (article.charge == kSerialTracked) {
                // The item's own quantity is not used here: three serial rows on an issue give
                // three entries of -1 each, and an item without batch rows adds nothing.
                for (const QByteArray& serial : batches)
                    stock[{physical, code, logical, serial, item.lokazon}] += direction;
            } else {
                // The whole quantity goes to the first batch, or to a blank one. The sign comes
                // from the direction alone: a storno of an issue stored as -5 has direction +1 and
                // must add 5, which the absolute value ensures.
                const QByteArray batch = batches.empty() ? QByteArray(15, ' ') : batches.front();
                stock[{physical, code, logical, batch, item.lokazon}] += direction * std::fabs(item.menny);
            }
        }
    }
    // Entries that add up to zero stay in the result and get a row in the workbook.
    return stock;
}

double PhysicalStockPrice(TTopMan& man, const QByteArray& article, int kind)
{
    if (kind == 0) {
        schema::CTORZS_Record record{};
        return ReadByKey(man.Ctorzs(), record, 0, article.constData(), 8) ? record.ar : 0;
    }
    if (kind == 1) {
        // The ninth byte stays zero, so the supplier line read is the one with zero in that place
        // after the article.
        std::uint8_t key[9] = {};
        std::memcpy(key, article.constData(), 8);
        schema::SZALIT_Record line{};
        schema::UGYFEL_Record supplier{};
        if (!ReadByKey(man.Szalit(), line, 0, key, sizeof key)
            || !ReadByKey(man.Ugyfel(), supplier, 0, line.szallito, 6))
            return 0;
        // A blank or home currency needs no conversion. Otherwise the rate of today applies, not
        // that of the stock's day: a katalog of 2.5 at a rate of 400 gives 1000.
        const QByteArray currency(supplier.deviza, 3);
        if (currency.trimmed().isEmpty() || currency == Sysr().homedev.toLatin1())
            return line.katalog;
        std::uint8_t today[4] = {TPrfStdDates::Today.Century, TPrfStdDates::Today.Year, TPrfStdDates::Today.Month,
                                 TPrfStdDates::Today.Day};
        return line.katalog * vouchers::GetCurrencyRate(man.Deviza(), 'v', today, currency, false);
    }
    // SPECAR's prices 1-8 in the order of the kinds 2-9.
    static constexpr int kSlot[10] = {0, 0, 3, 0, 1, 2, 6, 4, 5, 7};
    // The range test stands first so that the table is read only with kinds 2 to 9. The table
    // gives zero-based places: kind 2 reads ar[3], kind 3 reads ar[0].
    schema::SPECAR_Record prices{};
    if (kind < 2 || kind > 9 || !ReadByKey(man.Specar(), prices, 0, article.constData(), 8))
        return 0;
    return prices.ar[kSlot[kind]];
}

void WritePhysicalStock(TF1Book6& book, TTopMan& man, const TPhysicalStock& stock, int priceKind,
                        const QString& title, const QString& dateText)
{
    const int quantityDecimals = Sysr().kpmenytiz, valueDecimals = Sysr().kpkerekit;
    const QStringList heads{QStringLiteral("Cikk kód"),     QStringLiteral("Megnevezés"),
                            QStringLiteral("Logikai raktár"), QStringLiteral("Charge"),
                            QStringLiteral("Mennyiség"),     QStringLiteral("Mértékegység"),
                            QStringLiteral("Nyilvántartási ár"), QStringLiteral("Érték")};
    book.SetNumSheets(1);
    int sheet = 0, row = 0;
    QByteArray current;
    // Finishes the current sheet, so it must run before the book moves to the next one. row is
    // then the first free row: three entries fill rows 8 to 10 and the total in row 11 is
    // SUM(H8:H10). The value format includes the total row, the quantity format does not. Before
    // the first sheet it does nothing, so empty stock leaves a single sheet without headings.
    const auto closeSheet = [&] {
        if (sheet == 0)
            return;
        book.SetFormula(row, 8, QStringLiteral("SUM(H%1:H%2)").arg(kFirstRow).arg(row - 1));
        book.SetSelection(kFirstRow, 5, std::max(kFirstRow, row - 1), 5);
        book.SetNumberFormat(Grouped(quantityDecimals));
        book.SetSelection(kFirstRow, 7, row, 8);
        book.SetNumberFormat(Grouped(2));
        book.SetActiveCell(1, 1);
    };
    for (const auto& [key, quantity] : stock) {
        const auto& [physical, article, logical, batch, box] = key;
        // Depends on all entries of a physical warehouse following one another. The first entry
        // always opens a sheet, because current starts empty.
        if (physical != current) {
            closeSheet();
            current = physical;
            if (++sheet > 1)
                book.SetNumSheets(sheet);
            book.SetSheet(sheet);
            const QString name = PartnerName(man, physical);
            // A name another sheet has, or one a sheet cannot take, gives way to the code.
            try {
                book.SetSheetName(sheet, name);
            } catch (const EBorvikaException&) {
                book.SetSheetName(sheet, QString::fromLatin1(physical).trimmed());
            }
            book.SetText(1, 1, title);
            book.SetText(4, 1, name + QStringLiteral(" (") + dateText + QLatin1Char(')'));
            for (int col = 0; col < heads.size(); ++col)
                book.SetText(kFirstRow - 1, col + 1, heads[col]);
            row = kFirstRow;
        }
        schema::CTORZS_Record record{};
        ReadByKey(man.Ctorzs(), record, 0, article.constData(), 8);
        const double price = PhysicalStockPrice(man, article, priceKind);
        const double scale = std::pow(10.0, valueDecimals);
        book.SetText(row, 1, QString::fromLatin1(article).trimmed());
        book.SetText(row, 2, TPrfStdFields::FromDbText(QByteArrayView(record.cnev, sizeof record.cnev)));
        book.SetText(row, 3, PartnerName(man, logical));
        // A blank batch leaves its cell empty instead of filling it with spaces.
        if (!batch.trimmed().isEmpty())
            book.SetText(row, 4, QString::fromLatin1(batch));
        book.SetNumber(row, 5, quantity);
        book.SetText(row, 6, UnitName(man, record.mee));
        book.SetNumber(row, 7, price);
        // Each value is rounded before it is written, so the total adds the rounded values. Halves
        // go away from zero: with no decimals, 2.5 times 3 gives 8 and 2.5 times -3 gives -8.
        book.SetNumber(row, 8, std::round(price * quantity * scale) / scale);
        ++row;
    }
    // The loop closes a sheet only when the next warehouse begins, so the last one is closed here.
    closeSheet();
    book.SetSheet(1);
}

} // namespace stocktaking
