/*
 * Sums an article's movements into twelve months and prepares the result for display.
 * ReadTurnoverVariant yields the receipt and issue codes, checked against the movement file;
 * CollectItemTurnover applies them and the other filters to the article's rows. PricesOf, the bar
 * functions and WriteTurnoverSheet start from a finished table. Nothing is kept between calls, but
 * the callers' record files are shared, so a read nested in a walk can move the walk's position.
 */
#include "app/managers/itemmanager/ItemTurnover.h"

#include "app/costs/CostRecords.h"
#include "app/costs/TKltg.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/ll/TllIni.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace itemmanager {
namespace {

namespace op = engine::op;
using costs::records::ReadEqual;

constexpr int kArticleItemKey = 7;  // BIZTET: ckod, tdatum
constexpr int kArticleLength = 8;
constexpr int kPartnerLength = 6;
constexpr int kVoucherKeyLength = 12;
constexpr int kMovementNameLength = 40;
constexpr uint8_t kStockOfOthers = 0x01;  // kapcs2 bit 0, "Idegen készlet"
constexpr int kTurnoverColumns = 5;
// Cell kind of a number with the decimals given.
constexpr int kNumberCell = 12;

bool ReadMovement(uint16_t code, TTopFile& movements, schema::MOZGAS_Record& movement)
{
    return ReadEqual(&movements, 0, &code, sizeof code, movement);
}

// A blank or zero-filled code means no outside warehouse and is answered without a read. A code
// with no partner record also counts as not foreign.
bool ForeignOwned(TTopFile& partners, const char (&warehouse)[kPartnerLength])
{
    if (std::all_of(warehouse, warehouse + kPartnerLength, [](char c) { return c == ' ' || c == 0; }))
        return false;
    schema::UGYFEL_Record record{};
    return ReadEqual(&partners, 0, warehouse, kPartnerLength, record) && (record.kapcs2 & kStockOfOthers);
}

// Whether the row's partner passes "Raktárközi mozgás".
bool WarehouseKindCounts(const schema::UGYFEL_Record& partner, TWarehouseKinds kinds)
{
    using namespace partner_kind;
    // A partner without the trading flag is turned down whichever kinds are chosen.
    if (!(partner.kapcs & kTrading))
        return false;
    return kinds == TWarehouseKinds::InternalOnly || !(partner.kapcs & kWarehouse);
}

} // namespace

vouchers::TParFileList ListTurnoverVariants()
{
    vouchers::TParFileList list = vouchers::ListVariantFiles(QStringLiteral("ELIS06??.PAR"));
    // Titles are compared by the rules of the user's locale, so accented letters sort where a
    // reader expects them; equal titles keep the order in which the files were listed.
    std::stable_sort(list.begin(), list.end(), [](const vouchers::TParFileEntry& a, const vouchers::TParFileEntry& b) {
        return QString::localeAwareCompare(a.Title, b.Title) < 0;
    });
    return list;
}

bool IsStockCode(uint16_t code, TTopFile& movements)
{
    schema::MOZGAS_Record movement{};
    return ReadMovement(code, movements, movement) && movement.keszlet != 0;
}

TTurnoverVariant ReadTurnoverVariant(const QString& fileName, TTopFile& movements)
{
    const TllIni file(QDir(PrgIni().DataDir).filePath(fileName));
    TTurnoverVariant variant;
    // Each section is paired with the set it fills, so both go through the same checks. Repeated
    // codes collapse in the set.
    for (auto [section, codes] : {std::pair{QStringLiteral("BE"), &variant.codes.receipts},
                                  std::pair{QStringLiteral("KI"), &variant.codes.issues}}) {
        QStringList lines;
        file.ReadSection(section, lines);
        for (const QString& line : lines) {
            const QString text = line.trimmed();
            if (text.isEmpty())
                continue;
            bool number = false;
            const uint code = text.toUInt(&number);
            // The range is tested before the cast: 65537 would otherwise wrap to 1 and be accepted
            // as movement code 1.
            if (number && code <= 0xFFFF && IsStockCode(uint16_t(code), movements))
                codes->insert(uint16_t(code));
            else
                variant.skipped << text;
        }
    }
    return variant;
}

QString SkippedLinesText(const QString& fileName, const QStringList& skipped)
{
    if (skipped.isEmpty())
        return {};
    // Both values go into one arg call, so a "%1" or "%2" inside a skipped line is not taken for a
    // placeholder.
    return Tr(QStringLiteral("rsForgalomKodKihagyva=A(z) %1 sorai közül nem mozgáskód, kimaradt: %2"))
        .arg(fileName, skipped.join(QStringLiteral(", ")));
}

std::vector<uint16_t> OtherStockCodes(const TTurnoverCodes& codes, TTopFile& movements)
{
    std::vector<uint16_t> others;
    schema::MOZGAS_Record movement{};
    uint8_t key[engine::kMaxKeyLength] = {};
    for (bool on = movements.btrv(op::kGetFirst, &movement, 0, key); on;
         on = movements.btrv(op::kGetNext, &movement, 0, key))
        if (movement.keszlet != 0 && !codes.receipts.count(movement.kod) && !codes.issues.count(movement.kod))
            others.push_back(movement.kod);
    return others;
}

// Code 12 gives "[0012] " followed by the name. A code without a record gets 40 blanks in place of
// the name.
QString CodeListText(uint16_t code, TTopFile& movements)
{
    schema::MOZGAS_Record movement{};
    const QString name = ReadMovement(code, movements, movement)
                             ? FromCp1250(QByteArrayView(movement.nev, kMovementNameLength))
                             : QString(kMovementNameLength, u' ');
    return QStringLiteral("[%1] ").arg(code, 4, 10, QChar(u'0')) + name;
}

uint16_t CodeOfListText(const QString& text)
{
    return uint16_t(text.mid(1, 4).toUInt());
}

// Works in two passes: the first walks the article's rows and keeps those with a counted code, the
// second filters them by partner and ownership and values them. A row dated in March adds to
// table[2], and months without rows stay at zero.
TTurnoverTable CollectItemTurnover(TTopMan& man, costs::TKltg& costs, const schema::CTORZS_Record& article,
                                   const TTurnoverFilter& filter)
{
    TTurnoverTable table{};
    TTopFile& items = *man.Biztet();
    TTopFile& partners = *man.Ugyfel();
    TTopFile& headers = *man.Bizfej();
    schema::UGYFEL_Record partner{};
    bool partnerRead = false;
    uint8_t key[engine::kMaxKeyLength] = {};
    // The zeros behind the article code place the start before the article's earliest date, so the
    // walk meets its rows in date order.
    std::memcpy(key, article.ckod, kArticleLength);
    // The rows are gathered before any is valued: the cost engine reads the
    // item file through the same cursor and would lose the walk's place.
    std::vector<schema::BIZTET_Record> rows;
    schema::BIZTET_Record read{};
    for (bool on = items.btrv(op::kGetGreaterOrEqual, &read, kArticleItemKey, key);
         on && std::memcmp(read.ckod, article.ckod, kArticleLength) == 0;
         on = items.btrv(op::kGetNext, &read, kArticleItemKey, key)) {
        const bool counted = filter.codes.receipts.count(read.kod) != 0 || filter.codes.issues.count(read.kod) != 0;
        const int month = read.tdatum[2];
        // Rows with a zero stat are left out. The month is checked here because the second pass
        // uses month - 1 as an index into the twelve months without testing it again.
        if (counted && read.stat != 0 && month >= 1 && month <= 12)
            rows.push_back(read);
    }
    for (const schema::BIZTET_Record& row : rows) {
        const bool receipt = filter.codes.receipts.count(row.kod) != 0;
        const bool issue = filter.codes.issues.count(row.kod) != 0;
        const int month = row.tdatum[2];
        // Consecutive rows of one partner share a single read. The flag is needed for the first
        // row, as a zero-filled partner code would match the still empty record.
        if (!partnerRead || std::memcmp(partner.kod, row.ugyf, kPartnerLength) != 0) {
            partner = {};
            if (!ReadEqual(&partners, 0, row.ugyf, kPartnerLength, partner))
                std::memcpy(partner.kod, row.ugyf, kPartnerLength);
            partnerRead = true;
        }
        if (!WarehouseKindCounts(partner, filter.warehouses))
            continue;
        // For Whole the ownership makes no difference, so the voucher header is not read at all.
        if (filter.ownership != TOwnership::Whole) {
            schema::BIZFEJ_Record header{};
            // The first 12 bytes of an item row serve as the key of its voucher header, so this
            // depends on the record's field order. A row without a header counts as own stock.
            const bool foreign = ReadEqual(&headers, 0, &row, kVoucherKeyLength, header)
                                 && ForeignOwned(partners, header.kulso_rakt);
            if (foreign != (filter.ownership == TOwnership::Foreign))
                continue;
        }
        TTurnoverMonth& sums = table[size_t(month - 1)];
        // Two separate tests, not an either-or: a row whose code is in both lists is added to both
        // sides of its month.
        if (receipt) {
            // Each valuation works on its own copy, so whatever the cost engine writes into the
            // row cannot reach the other valuation.
            schema::BIZTET_Record valued = row;
            sums.quantityIn += row.menny;
            sums.valueIn += costs.GetItemCost(valued, nullptr, true, true, article, false);
        }
        if (issue) {
            schema::BIZTET_Record valued = row;
            sums.quantityOut += row.menny;
            sums.valueOut += costs.GetInvoicedValue(valued, true);
        }
    }
    return table;
}

// A value of 120 over a quantity of 8 gives 15. The test for zero avoids the division, and the
// quantities are passed on unchanged. The argument keeps its values, so the caller can return to
// them.
TTurnoverTable PricesOf(const TTurnoverTable& table)
{
    TTurnoverTable prices = table;
    for (TTurnoverMonth& month : prices) {
        month.valueIn = month.quantityIn == 0 ? 0 : month.valueIn / month.quantityIn;
        month.valueOut = month.quantityOut == 0 ? 0 : month.valueOut / month.quantityOut;
    }
    return prices;
}

void WriteTurnoverSheet(TF1Book6& book, const TTurnoverTable& shown, const QStringList* texts)
{
    // A null list and a line beyond the end of the list both give an empty string, so the sheet
    // can be written without window texts.
    const auto text = [texts](int line) { return texts ? texts->value(line) : QString(); };
    const int activeSheet = book.Sheet();
    book.SetRepaint(false);
    book.SetSheet(1);
    // Clears at least rows 1 to 14 and five columns, and more if the sheet reaches further, so
    // nothing from an earlier content remains beside the table.
    book.ClearRange(1, 1, std::max(book.LastRow(), kTurnoverFirstMonthRow + 11),
                    std::max(book.LastCol(), kTurnoverColumns), SheetClearAll);
    {
        TF1Pri writer(book, {}, text(2), false);
        // Set before NewPage is called below. The two head lines take rows 1 and 2, which is why
        // the months start at kTurnoverFirstMonthRow.
        writer.OnNewPage = [&writer, &text] {
            for (int line : {0, 1}) {
                writer.WriteRow(1, text(line), QStringLiteral("ccccc"));
                writer.NewLine();
            }
        };
        const QString name = text(3);
        writer.SheetName = name.isEmpty() ? QStringLiteral("Forgalom") : name;
        writer.NewPage(false);
        for (size_t month = 0; month < shown.size(); ++month) {
            const TTurnoverMonth& sums = shown[month];
            writer.WriteInt(1, int(month + 1), 0);
            // Issues come before receipts here, the reverse of the field order in TTurnoverMonth.
            writer.WriteFloat(2, 2, sums.quantityOut, kNumberCell);
            writer.WriteFloat(3, 2, sums.quantityIn, kNumberCell);
            writer.WriteFloat(4, 2, sums.valueOut, kNumberCell);
            writer.WriteFloat(5, 2, sums.valueIn, kNumberCell);
            writer.NewLine();
        }
    }
    // The sheet that was active on entry is selected again before repainting resumes, so the
    // switch to sheet 1 is not seen.
    book.SetSheet(activeSheet);
    book.SetRepaint(true);
}

TTurnoverBars QuantityBars(const TTurnoverTable& shown)
{
    TTurnoverBars bars;
    for (size_t month = 0; month < shown.size(); ++month) {
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        bars.out[month] = std::round(shown[month].quantityOut);
        bars.in[month] = std::round(shown[month].quantityIn);
    }
    return bars;
}

TTurnoverBars ValueBars(const TTurnoverTable& shown)
{
    TTurnoverBars bars;
    for (size_t month = 0; month < shown.size(); ++month) {
        // If the table passed in holds prices, these bars are prices rounded to whole numbers.
        bars.out[month] = std::round(shown[month].valueOut);
        bars.in[month] = std::round(shown[month].valueIn);
    }
    return bars;
}

} // namespace itemmanager
