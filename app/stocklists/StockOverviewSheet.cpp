/*
 * Walks the articles of a code range in key order and writes a row for those that pass the
 * filters, either as an ordering sheet or as a stock valuation. TStockOverviewSheet hands its
 * parameters to a short-lived TOverviewRun, whose Execute sets up the tables and the page writer,
 * filters the articles, passes the quantities to WriteRow and closes with Totals. Prices are
 * looked up per row, while the amounts are left to the spreadsheet as formulas over the row's
 * cells. The first heading must be out before firstRow_ is read, because the totals sum from
 * there.
 */
#include "app/stocklists/StockOverviewSheet.h"

#include "app/vouchers/CurrencyRates.h"
#include "app/vouchers/StockQuantities.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/LKESZL.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"

#include <cstring>
#include <memory>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr int kStockOverviewSheetTextKind = 6;
constexpr int kStockOverviewSheetRightKind = 7;
constexpr int kCentreKind = 8;
constexpr int kStockOverviewSheetDecimalsKind = 12;
constexpr int kFormulaKind = 105;  // a formula in the format of kind 5
constexpr uint8_t kYearEndCount = 13;  // LKESZL ho of the closing count

// Record fields have a fixed width, so the length is passed along and no terminator is needed; the
// padding is trimmed after decoding.
QString StockOverviewSheetText(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

// Holds references to the parameters and the run, so both must outlive it. man_ and pri_ are null
// until Execute sets them, and the other methods use them without a test.
class TOverviewRun {
public:
    TOverviewRun(const TStockOverviewParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    void WritePageHead();
    void WriteRow(const schema::CTORZS_Record& article, double quantity);
    double SupplierPrice(const schema::CTORZS_Record& article);
    double TypePrice(const schema::CTORZS_Record& article, double supplierPrice);
    void Product(int row, int col, char left, char right);
    void Totals();

    const TStockOverviewParams& p_;
    listings::TListingRun& run_;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    int firstRow_ = 0;
};

void TOverviewRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    // value() gives an empty string for a line that is not there, so a short text list leaves
    // blank headings instead of failing.
    const QStringList& t = p_.texts;
    pri.WritePageHeader(t.value(0), QStringLiteral("FKV221"));
    // The 3 matches the three info() lines below; a further line needs a higher number here.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    const auto info = [&pri](const QString& label, const QString& value) {
        pri.WriteCell(2, label, kStockOverviewSheetRightKind);
        pri.WriteCell(3, value, kStockOverviewSheetTextKind);
        pri.NewLine();
    };
    info(t.value(1), p_.setTitle);
    info(t.value(7), p_.priceText);
    info(t.value(8), p_.variantTitle);
    // Ordering has one heading row and the valuation two, and the last argument of
    // StyleColumnHeader follows that.
    if (p_.ordering) {
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteRow(1, t.value(2), QStringLiteral("ccccccccccc"));
    } else {
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 2);
        pri.WriteRow(1, t.value(4), QStringLiteral("ccccccccccc"));
        pri.NewLine();
        pri.WriteRow(1, t.value(5), QStringLiteral("ccccccccccc"));
    }
    pri.NewLine();
}

// Returns the catalogue price on the article's supplier link, or 0 when the link or the supplier's
// partner record is not found. With inForints a foreign price is multiplied by today's rate: 10 at
// a rate of 400 gives 4000.
double TOverviewRun::SupplierPrice(const schema::CTORZS_Record& article)
{
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);  // then 0: the main supplier
    schema::SZALIT_Record link{};
    if (!man_->Szalit()->btrv(op::kGetEqual, &link, 0, key))
        return 0;
    uint8_t partnerKey[255] = {};
    std::memcpy(partnerKey, link.szallito, 6);
    schema::UGYFEL_Record supplier{};
    if (!man_->Ugyfel()->btrv(op::kGetEqual, &supplier, 0, partnerKey))
        return 0;
    double price = link.katalog;
    const QByteArray currency(supplier.deviza, 3);
    // A blank currency is left unconverted, like the home one. homedev is padded to three
    // characters because deviza is a fixed field: a two-letter code without padding could not
    // equal it.
    if (p_.inForints && !currency.trimmed().isEmpty()
        && currency != ToCp1250(Sysr().homedev).leftJustified(3, ' ')) {
        const PackedDate today = TPrfStdDates::Today;
        const uint8_t date[4] = {today.Century, today.Year, today.Month, today.Day};
        price *= vouchers::GetCurrencyRate(man_->Deviza(), 'v', date, currency, false);
    }
    return price;
}

// The price for the chosen type, 0 when its record is not found. priceType must be an index of
// OverviewPriceNames, 0 to 10, since the default branch uses it as an array index. The supplier's
// price comes in as an argument because WriteRow has already looked it up.
double TOverviewRun::TypePrice(const schema::CTORZS_Record& article, double supplierPrice)
{
    uint8_t key[255] = {};
    switch (p_.priceType) {
    case 0:
        return article.ar;
    case 1:
        return supplierPrice;
    case 6:
        // The closing count of status 1 wins; status 2 is tried when there is none.
        for (uint8_t status : {1, 2}) {
            key[0] = status;
            key[1] = kYearEndCount;
            std::memcpy(key + 2, article.ckod, 8);
            schema::LKESZL_Record count{};
            // The read returns the next record when no count exists for this article, so status,
            // period and code are compared again before the price is taken.
            if (man_->Lkeszl()->btrv(op::kGetGreaterOrEqual, &count, 0, key) && count.stat == status
                && count.ho == kYearEndCount && std::memcmp(count.cikk, article.ckod, 8) == 0)
                return count.ar;
        }
        return 0;
    default: {
        // SPECAR: special prices 1 to 3, net purchase, cost of goods, stock,
        // last purchase, book-keeping.
        static constexpr int slot[] = {0, 0, 3, 0, 1, 2, 0, 6, 4, 5, 7};
        // slot turns the list index into the place in ar: type 2, net purchase, reads ar[3], and
        // type 7, last purchase, reads ar[6]. The zeros at 0, 1 and 6 are fillers, as those types
        // have returned above.
        std::memcpy(key, article.ckod, 8);
        schema::SPECAR_Record prices{};
        if (!man_->Specar()->btrv(op::kGetEqual, &prices, 0, key))
            return 0;
        return prices.ar[slot[p_.priceType]];
    }
    }
}

// The formula multiplying two columns of the row, in the format of kind 5.
void TOverviewRun::Product(int row, int col, char left, char right)
{
    // For row 12 with 'E' and 'K' this gives "=E12*K12"; the row number fills both places marked
    // %3.
    pri_->WriteCell(col, QStringLiteral("=%1%3*%2%3").arg(QLatin1Char(left)).arg(QLatin1Char(right)).arg(row),
                    kFormulaKind);
}

void TOverviewRun::WriteRow(const schema::CTORZS_Record& article, double quantity)
{
    TF1Pri& pri = *pri_;
    // Taken before the cells are written, because the formulas need the number of this row.
    const int row = pri.Book->Row();
    pri.WriteCell(1, StockOverviewSheetText(article.ckod, 8), kStockOverviewSheetTextKind);
    pri.WriteCell(2, StockOverviewSheetText(article.cnev, 40), kStockOverviewSheetTextKind);
    const double supplierPrice = SupplierPrice(article);
    const auto quantityCell = [&](int col, double value) { pri.WriteFloat(col, p_.quantityDecimals, value, kStockOverviewSheetDecimalsKind); };
    const auto priceCell = [&](int col, double value) { pri.WriteFloat(col, p_.priceDecimals, value, kStockOverviewSheetDecimalsKind); };
    if (p_.ordering) {
        quantityCell(3, quantity);
        uint8_t key[255] = {};
        std::memcpy(key, article.ckod, 8);
        schema::CTKIEG_Record limits{};
        if (man_->Ctkieg()->btrv(op::kGetEqual, &limits, 0, key)) {
            // Column 4 is the distance from the minimum and may be negative; column 7 is the
            // excess over the maximum, never below 0. With limits 10 and 40, a quantity of 5 gives
            // -5 and 0, and 50 gives 40 and 10.
            quantityCell(4, quantity - limits.minimum);
            quantityCell(7, quantity > limits.maximum ? quantity - limits.maximum : 0);
            quantityCell(8, limits.minimum);
            quantityCell(9, limits.maximum);
        } else {
            // Without a limits record the four columns get a dash, which keeps "no limits set"
            // apart from a limit of 0.
            for (int col : {4, 7, 8, 9})
                pri.WriteCell(col, QStringLiteral("-"), kCentreKind);
        }
        // The order quantity starts at 0 for the user to type over; column 6 then follows it
        // through E times K, where K is the supplier's price in column 11.
        quantityCell(5, 0);
        Product(row, 6, 'E', 'K');
        pri.WriteCell(10, StockOverviewSheetText(article.vonalkod, 20), kStockOverviewSheetTextKind);
        priceCell(11, supplierPrice);
    } else {
        const double onNotes = SumOpenDeliveryNoteQuantity(QByteArrayView(article.ckod, 8), *man_->Biztet(),
                                                           *man_->Bizfej(), 0, QByteArrayView());
        // Column 5 holds this sum, and the three value columns multiply it: by F, the supplier's
        // price, by G, the unit price, and by J, the price of the chosen type.
        const double total = quantity + onNotes;
        quantityCell(3, quantity);
        quantityCell(4, onNotes);
        quantityCell(5, total);
        priceCell(6, supplierPrice);
        priceCell(7, article.ar);
        Product(row, 8, 'E', 'F');
        Product(row, 9, 'E', 'G');
        priceCell(10, TypePrice(article, supplierPrice));
        Product(row, 11, 'E', 'J');
    }
    pri.NewLine();
}

void TOverviewRun::Totals()
{
    TF1Book6& book = *pri_->Book;
    const int total = book.Row();
    const int first = firstRow_;
    // Builds the column letter from its number, 6 being F. With the first article in row 9 and the
    // totals in row 20 the formula is "=SUM(F9:F19)".
    const auto sum = [&](int col) {
        const QString letter(QChar(u'A' + col - 1));
        pri_->WriteCell(col, QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(first).arg(total - 1), kFormulaKind);
    };
    if (p_.ordering) {
        sum(6);
        // Only the order quantities can be typed.
        book.SetSelection(6, 6, total, 6);
        book.SetProtection(true, true);
        book.SetSelection(6, 5, total, 5);
        book.SetProtection(false, false);
        // Locked and unlocked cells make a difference once the sheet is protected, so this follows
        // the marking of columns 6 and 5.
        book.SetEnableProtection(true);
    } else {
        for (int col : {8, 9, 11})
            sum(col);
    }
}

void TOverviewRun::Execute()
{
    man_ = &run_.Man();
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); },
                                    p_.texts.value(p_.ordering ? 3 : 6), run_.Options().pageFeed);
    // Brings out the first heading through the callback given to the writer, so the row read next
    // is that of the first article.
    pri_->NewPage(false);
    firstRow_ = pri_->Book->Row();
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, p_.from.leftJustified(8, ' ', true).constData(), 8);
    // An empty upper bound becomes eight 0xFF bytes. memcmp compares unsigned bytes, so no code
    // sorts above it and the list runs to the end of the table.
    const QByteArray to = p_.to.trimmed().isEmpty() ? QByteArray(8, char(0xFF)) : p_.to.leftJustified(8, ' ', true);
    // The get-next call goes on from the position of the last read on Ctorzs. WriteRow and the
    // price methods look up other tables, which leaves that position alone.
    for (bool on = man_->Ctorzs()->btrv(op::kGetGreaterOrEqual, &article, 0, key);
         on && std::memcmp(article.ckod, to.constData(), 8) <= 0;
         on = man_->Ctorzs()->btrv(op::kGetNext, &article, 0, key)) {
        run_.Progress([&article] { return StockOverviewSheetText(article.ckod, 8); });
        // A stopped run keeps the rows written so far but gets no totals and no cell protection.
        if (run_.Stopped())
            return;
        if (article.stat != 1 || article.kjel != 1 || !CollectorAdmits(article, p_.collector))
            continue;
        const double quantity = OverviewQuantity(*man_->Akeszl(), article, p_.set);
        if (OverviewListsQuantity(quantity, p_.stockOnly, p_.limit))
            WriteRow(article, quantity);
    }
    Totals();
}

} // namespace

// The position in this list is the priceType that TypePrice switches on: 6 is the closing count
// and 2 is kOverviewNetPurchase. A new name needs its case or slot entry at the same index.
QStringList OverviewPriceNames()
{
    return {QStringLiteral("Bázis ár"),        QStringLiteral("Szállítói katalógus ár"),
            QStringLiteral("Nettó beszerzési ár"), QStringLiteral("Egyedi ár 1"),
            QStringLiteral("Egyedi ár 2"),     QStringLiteral("Egyedi ár 3"),
            QStringLiteral("Záró leltár szerinti ár"), QStringLiteral("Utolsó beszerzési ár"),
            QStringLiteral("Elábé szerinti ár"), QStringLiteral("Készlet ár"),
            QStringLiteral("Nyilvántartási ár")};
}

void TStockOverviewSheet::Execute(listings::TListingRun& run)
{
    TOverviewRun(params_, run).Execute();
}

} // namespace stocklists
