/*
 * Gathers an article's purchase, catalogue and customer data, works out unit prices from them and
 * writes chosen prices back. Data goes from the record files into small row structures and from
 * these into the sheet, whose formulas derive the domestic and the export price; a price picked
 * there returns to the files through the two writers. Searches by article put the fixed-width code
 * into a zeroed key, position at or after it and stop at the first record of another article. The
 * writers work on the stored record inside a transaction and commit last, so an exception on the
 * way leaves before the commit.
 */
#include "app/managers/itemmanager/ItemCosting.h"

#include "app/costs/TKltg.h"
#include "app/vouchers/CostOfGoods.h"
#include "app/vouchers/CurrencyRates.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"

#include <cstring>

namespace itemmanager {

namespace {

constexpr int kCostingCodeLength = 8;
constexpr int kCostingPartnerLength = 6;
constexpr int kCostingRowKeyLength = 13;
constexpr int kCostingLastColumn = kcExport;
constexpr char kCostingForintFormat[] = "#,##0.00\\ \"Ft\"";
constexpr char kCostingNumberFormat[] = "#,##0.00";

// The fields are fixed-width and may lack a terminating zero, hence the explicit width; the
// padding is trimmed off.
QString CostingText(const char* field, int width)
{
    return TPrfStd::FromDbText(QByteArrayView(field, width)).trimmed();
}

// Today as the rate file's 4-byte date.
void CostingToday(uint8_t (&date)[4])
{
    date[0] = TPrfStdDates::Today.Century;
    date[1] = TPrfStdDates::Today.Year;
    date[2] = TPrfStdDates::Today.Month;
    date[3] = TPrfStdDates::Today.Day;
}

// A blank currency, or the home currency's code, is no foreign currency.
bool IsForeignCurrency(const QByteArray& currency)
{
    const QByteArray code = currency.trimmed();
    return !code.isEmpty() && code != Sysr().homedev.toLatin1().trimmed();
}

// The kind letter selects which rate is read: 'e' for the catalogue price, 'v' for the export
// price. A stored rate of 0 counts as missing, which lets ExportRowOf divide by any rate it gets.
std::optional<double> RateOfToday(TTopFile* rates, char kind, const QByteArray& currency)
{
    uint8_t today[4];
    CostingToday(today);
    bool found = false;
    const float rate = vouchers::GetCurrencyRate(rates, kind, today, currency, false, Sysr().DefaultBankCode, found);
    if (!found || rate == 0)
        return std::nullopt;
    return double(rate);
}

// The code is copied as 6 raw bytes, padding included, so it must come from a record field of that
// width. On false the caller must not use the partner's fields.
bool ReadPartner(TTopMan& man, const char* code, schema::UGYFEL_Record& partner)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code, kCostingPartnerLength);
    return QuietOp(*man.Ugyfel(), engine::op::kGetEqual, &partner, sizeof partner, 0, key);
}

// The cell texts of the column headings in A1:I3.
void PutHeadings(TF1Book6& book)
{
    book.SetText(1, kcForeign, QStringLiteral("Beszerzés"));
    book.SetText(1, kcPercent, QStringLiteral("Cikk állandók"));
    book.SetText(2, kcForeign, QStringLiteral("Bizonylat szerint"));
    book.SetText(2, kcPercent, QStringLiteral("Szállítás"));
    book.SetText(2, kcDomestic, QStringLiteral("Ár"));
    const QStringList titles = {QStringLiteral("Beszerzés, bizonylatszám"), QStringLiteral("Deviza"),
                                QStringLiteral("Forint"), QStringLiteral("Százalék"), QStringLiteral("Költség"),
                                QStringLiteral("Vámteher"), QStringLiteral("Nyereség"), QStringLiteral("Belföldi"),
                                QStringLiteral("Export")};
    // Columns count from 1 and the list from 0. The titles therefore have to stay in the order of
    // the column enum, one for each column up to the last.
    for (int col = kcVoucher; col <= kCostingLastColumn; ++col)
        book.SetText(3, col, titles[col - 1]);
}

[[noreturn]] void RaiseCostingFileError(const TTopFile& file)
{
    throw EBorvikaIOException(file.StatusText() + QStringLiteral(": ") + file.FilePath + file.FileName);
}

} // namespace

TLastPurchase LastPurchaseOf(costs::TKltg& costs, const schema::CTORZS_Record& article)
{
    TLastPurchase last;
    costs.LastPurchasePrice(costs.Kinds(), article, last.Voucher, last.ForeignPrice, last.HomePrice, last.Currency);
    return last;
}

// With only the article code in the key, the search lands on the article's first supplier line in
// key 0 order. An article without lines gives the default result, Found false and no values.
TCataloguePrice CataloguePriceOf(TTopMan& man, const schema::CTORZS_Record& article)
{
    TCataloguePrice catalogue;
    schema::SZALIT_Record line{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, article.ckod, kCostingCodeLength);
    // A greater-or-equal search also succeeds on the next article's line, so the code is compared
    // before the line is used.
    if (!QuietOp(*man.Szalit(), engine::op::kGetGreaterOrEqual, &line, sizeof line, 0, key)
        || std::memcmp(line.cikk, article.ckod, kCostingCodeLength) != 0)
        return catalogue;
    catalogue.Found = true;
    catalogue.Price = line.katalog;
    schema::UGYFEL_Record supplier{};
    // A supplier that can't be read yields a blank currency, and the price then counts as one in
    // home currency.
    const QByteArray currency =
        ReadPartner(man, line.szallito, supplier) ? QByteArray(supplier.deviza, 3) : QByteArray(3, ' ');
    if (!IsForeignCurrency(currency)) {
        catalogue.HomeValue = catalogue.Price;
        return catalogue;
    }
    catalogue.Currency = currency;
    // A price of 10 at a rate of 400 gives a home value of 4000. Without a rate the home value
    // stays empty, while currency and price are still returned.
    catalogue.Rate = RateOfToday(man.Deviza(), 'e', currency);
    if (catalogue.Rate)
        catalogue.HomeValue = catalogue.Price * *catalogue.Rate;
    return catalogue;
}

std::vector<TCostingRow> CollectCostingRows(TTopMan& man, costs::TKltg& costs, const schema::CTORZS_Record& article,
                                            double defaultPercent, const vouchers::TPriceSettings& settings)
{
    // The rows are gathered before any is valued: the valuation reads the
    // voucher-item file too.
    std::vector<schema::BIZTET_Record> rows;
    {
        TTopFile& items = *man.Biztet();
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, article.ckod, kCostingCodeLength);
        schema::BIZTET_Record row{};
        // Key 7 keeps the rows of one article together, so the first different code ends the loop.
        // Demanding a quantity above 0 also keeps the divisions by quantity further down from
        // dividing by zero.
        for (bool more = QuietOp(items, engine::op::kGetGreaterOrEqual, &row, sizeof row, 7, key);
             more && std::memcmp(row.ckod, article.ckod, kCostingCodeLength) == 0;
             more = QuietOp(items, engine::op::kGetNext, &row, sizeof row, 7, key))
            if (row.stat != 0 && row.menny > 0)
                rows.push_back(row);
    }
    // Every row of the article has the same customs burden and profit percent.
    const double customs = vouchers::GetArticleDutyRate(article, man.Ctorzs(), settings);
    const double profit = vouchers::GetArticleProfitRate(article, man.Ctorzs(), settings);
    std::vector<TCostingRow> costing;
    costing.reserve(rows.size());
    for (schema::BIZTET_Record& row : rows) {
        TCostingRow line;
        line.Voucher = BizIdShortText(&row, u'b');
        const double quantity = row.menny;
        schema::BIZDEV_Record foreign{};
        uint8_t rowKey[engine::kMaxKeyLength] = {};
        // The first 13 bytes of the voucher row are the key of its currency record. This ties the
        // code to the field order at the start of the row's layout.
        std::memcpy(rowKey, &row, kCostingRowKeyLength);
        if (QuietOp(*man.Bizdev(), engine::op::kGetEqual, &foreign, sizeof foreign, 0, rowKey))
            line.ForeignPrice = foreign.devertek / quantity;
        schema::SZALIT_Record supplier{};
        uint8_t supplierKey[engine::kMaxKeyLength] = {};
        std::memcpy(supplierKey, article.ckod, kCostingCodeLength);
        std::memcpy(supplierKey + kCostingCodeLength, row.ugyf, kCostingPartnerLength);
        // Key 4 is the article code followed by the partner code, 14 bytes in all. The match is
        // exact, so another partner's percent is not taken; without a match the default applies.
        line.CostPercent =
            QuietOp(*man.Szalit(), engine::op::kGetEqual, &supplier, sizeof supplier, 4, supplierKey)
                ? double(supplier.szalkltg)
                : defaultPercent;
        // The cost is that of the whole row, so it is divided down to one unit: 5000 for a
        // quantity of 20 gives 250.
        line.HomePrice = costs.GetItemCost(row, nullptr, false, false, article, false) / quantity;
        line.Customs = customs;
        line.Profit = profit;
        costing.push_back(std::move(line));
    }
    return costing;
}

void PrepareCostingSheet(TF1Book6& book)
{
    PutHeadings(book);
    book.SetColWidth(kcVoucher, 24 * 256);  // characters, in 1/256 of one
    book.SetActiveCell(kFirstCostingRow, kcVoucher);
}

void WriteCostingSheet(TF1Book6& book, const std::vector<TCostingRow>& rows)
{
    // The previous article may have had more rows than this one, and the surplus would remain
    // below the new ones. With nothing but headings the last row is 3 and there is nothing to
    // clear.
    if (book.LastRow() >= kFirstCostingRow)
        book.ClearRange(kFirstCostingRow, kcVoucher, book.LastRow(), kCostingLastColumn, SheetClearAll);
    int row = kFirstCostingRow;
    for (const TCostingRow& line : rows) {
        const QString n = QString::number(row);
        book.SetText(row, kcVoucher, line.Voucher);
        // Without currency data the cell stays empty, which sets it apart from a price of 0.
        if (line.ForeignPrice)
            book.SetNumber(row, kcForeign, *line.ForeignPrice);
        book.SetNumber(row, kcHome, line.HomePrice);
        book.SetNumber(row, kcPercent, line.CostPercent);
        book.SetNumber(row, kcCustoms, line.Customs);
        book.SetNumber(row, kcProfit, line.Profit);
        // Take C = 1000, D = 5, F = 100 and G = 20. The cost E is 50, the domestic price
        // (1000+50+100)*120/100 = 1380 and the export price (1000+50)*120/100 = 1260. The customs
        // burden enters the domestic price alone.
        book.SetFormula(row, kcCost, QStringLiteral("C%1*D%1/100").arg(n));
        book.SetFormula(row, kcDomestic, QStringLiteral("(C%1+E%1+F%1)*(100+G%1)/100").arg(n));
        book.SetFormula(row, kcExport, QStringLiteral("(C%1+E%1)*(100+G%1)/100").arg(n));
        ++row;
    }
    // After the loop, row is one past the last line written. Without rows the range would run from
    // 4 back to 3 and reach into the headings.
    if (!rows.empty()) {
        const int last = row - 1;
        for (const auto& [col1, col2, format] :
             {std::tuple{kcForeign, kcForeign, kCostingNumberFormat}, std::tuple{kcHome, kcHome, kCostingForintFormat},
              std::tuple{kcPercent, kcPercent, kCostingNumberFormat},
              std::tuple{kcCost, kcCustoms, kCostingForintFormat}, std::tuple{kcProfit, kcProfit, kCostingNumberFormat},
              std::tuple{kcDomestic, kcExport, kCostingForintFormat}}) {
            book.SetSelection(kFirstCostingRow, col1, last, col2);
            book.SetNumberFormat(QLatin1String(format));
        }
    }
    // Formatting moved the selection over whole columns. It goes back to a single cell in the
    // voucher column, so no price counts as selected until the user picks one.
    book.SetActiveCell(kFirstCostingRow, kcVoucher);
}

std::optional<int> SelectedPriceRow(const TF1Book6& book, int col)
{
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    if (book.SelectionCount() != 1 || !book.GetSelection(0, row1, col1, row2, col2))
        return std::nullopt;
    // A heading or an empty row below the costing rows is no price.
    if (row1 != row2 || col1 != col2 || col1 != col || row1 < kFirstCostingRow
        || book.Value(row1, col1).Type != TSheetValue::Kind::Number)
        return std::nullopt;
    return row1;
}

void WriteListPrice(TTopFile& articles, const char (&article)[8], double price)
{
    // The order matters: the transaction is open before the record is claimed, and the commit
    // follows the write. Both exceptions before the commit leave the function with the price
    // uncommitted.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        RaiseCostingFileError(articles);
    TRecordClaim<schema::CTORZS_Record> claim(articles, 0, article, kCostingCodeLength);
    if (!claim.Found())
        throw EBorvikaException(QStringLiteral("A cikk hiányzik a törzsből: ") + CostingText(article, 8));
    // Only this field changes, on the record just read from the file and not on a copy the window
    // holds. The cast keeps about seven digits: 1234567.89 becomes 1234567.875.
    claim.Current().ar = float(price);
    claim.Write();
    if (!transaction.Commit())
        RaiseCostingFileError(articles);
}

// The home price is divided by the rate, so 1260 at a rate of 400 becomes 3.15. Name and currency
// are filled in even without a rate, so the row can still be shown and its currency named as
// missing.
TExportRow ExportRowOf(TTopFile* rates, const schema::UGYFEL_Record& partner, double exportPrice)
{
    TExportRow row;
    row.Partner = QByteArray(partner.kod, kCostingPartnerLength);
    row.Name = CostingText(partner.nev, sizeof partner.nev);
    row.Currency = QByteArray(partner.deviza, 3);
    row.Rate = RateOfToday(rates, 'v', row.Currency);
    if (row.Rate)
        row.UnitPrice = exportPrice / *row.Rate;
    return row;
}

std::vector<TExportRow> CustomerExportRows(TTopMan& man, const char (&article)[8], double exportPrice)
{
    std::vector<schema::VEVOKX_Record> lines;
    {
        TTopFile& file = *man.Vevokx();
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, article, kCostingCodeLength);
        // Blanks in the partner part place the start of the search ahead of codes made of letters
        // and digits. The lines are collected first and the partners looked up afterwards.
        std::memset(key + kCostingCodeLength, ' ', kCostingPartnerLength);
        schema::VEVOKX_Record line{};
        for (bool more = QuietOp(file, engine::op::kGetGreaterOrEqual, &line, sizeof line, 4, key);
             more && std::memcmp(line.cikk, article, kCostingCodeLength) == 0;
             more = QuietOp(file, engine::op::kGetNext, &line, sizeof line, 4, key))
            lines.push_back(line);
    }
    std::vector<TExportRow> rows;
    for (const schema::VEVOKX_Record& line : lines) {
        // A customer line whose partner record is not found is left out without a message.
        schema::UGYFEL_Record partner{};
        if (ReadPartner(man, line.vevo, partner))
            rows.push_back(ExportRowOf(man.Deviza(), partner, exportPrice));
    }
    return rows;
}

QString MissingRateText(const QStringList& currencies)
{
    if (currencies.isEmpty())
        return {};
    return QStringLiteral("A valuta árfolyam hiányzik, a vevő ára nem számolható: ") + currencies.join(u", ");
}

bool ExportPartnerListable(const schema::UGYFEL_Record& partner)
{
    return partner.kapcs != 0 && !QByteArrayView(partner.deviza, 3).trimmed().isEmpty();
}

void WriteExportPrices(TTopFile& customerLines, const char (&article)[8], const std::vector<TExportPrice>& prices)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        RaiseCostingFileError(customerLines);
    for (const TExportPrice& price : prices) {
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, article, kCostingCodeLength);
        // The code is padded or cut to exactly 6 characters, so the copy never reads past its end
        // and the key matches the blank-padded field: "AB12" gets two blanks.
        std::memcpy(key + kCostingCodeLength, price.Partner.leftJustified(kCostingPartnerLength, ' ', true).constData(),
                    kCostingPartnerLength);
        TRecordClaim<schema::VEVOKX_Record> claim(customerLines, 4, key, kCostingCodeLength + kCostingPartnerLength);
        if (claim.Found()) {
            claim.Current().direct = float(price.Price);
            claim.Write();
            continue;
        }
        // A further customer of an article that has one already is no main one.
        schema::VEVOKX_Record first{};
        uint8_t firstKey[engine::kMaxKeyLength] = {};
        std::memcpy(firstKey, article, kCostingCodeLength);
        // This looks for any line of the article, whoever the customer is. It runs anew for each
        // price, so lines inserted earlier in this loop count too: of two new customers of an
        // article without lines, the first gets fo 0 and the second 1.
        const bool hasLine =
            QuietOp(customerLines, engine::op::kGetGreaterOrEqual, &first, sizeof first, 0, firstKey)
            && std::memcmp(first.cikk, article, kCostingCodeLength) == 0;
        schema::VEVOKX_Record line;
        // The blank fill must come first, as it would wipe the fields set below. The 40 bytes of
        // res84 are then set to zero, not left blank.
        std::memset(&line, ' ', sizeof line);
        std::memcpy(line.cikk, article, kCostingCodeLength);
        line.fo = hasLine ? 1 : 0;
        std::memset(line.res84, 0, 40);
        std::memcpy(line.vevo, key + kCostingCodeLength, kCostingPartnerLength);
        line.direct = float(price.Price);
        uint8_t insertKey[engine::kMaxKeyLength] = {};
        // One failed insert raises before the commit, so the prices handled earlier in the loop
        // are not committed either.
        if (!QuietOp(customerLines, engine::op::kInsert, &line, sizeof line, 0, insertKey))
            RaiseCostingFileError(customerLines);
    }
    if (!transaction.Commit())
        RaiseCostingFileError(customerLines);
}

} // namespace itemmanager
