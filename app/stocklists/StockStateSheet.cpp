/*
 * Lists the stock of a warehouse set at the end of a given day with its value, first summed per
 * article and then warehouse by warehouse. TStateRun::Execute makes one pass over the stock
 * records, corrects each quantity to the day, prices it with UnitPrice and collects rows in memory
 * for both views. Writing starts when the pass is complete, because the sum sheet comes first and
 * needs all warehouses. WriteSheet prints one collection at a time, and WritePageHead takes the
 * warehouse for its heading from sheetWarehouse_, which must be set before the page is opened.
 */
#include "app/stocklists/StockStateSheet.h"

#include "app/stock/StockCorrection.h"
#include "app/vouchers/CurrencyRates.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace stocklists {

namespace {

namespace op = engine::op;

constexpr int kStockStateSheetTextKind = 6;
constexpr int kStockStateSheetRightKind = 7;
constexpr int kStockStateSheetDecimalsKind = 12;
// WriteSheet starts its sum formula at this fixed row. WritePageHead moves down four rows after
// the page header, so a line added or removed there shifts the articles and this number has to
// follow.
constexpr int kFirstDataRow = 9;
constexpr uint16_t kStockRow = 0;  // AKESZL: the total record; other codes are no stock

QString StockStateSheetText(const char* field, int width)
{
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

struct TArticleRow {
    QByteArray code;
    QString name, foreignCode;
    double quantity = 0, price = 0;
};

class TStateRun {
public:
    TStateRun(const TStockStateParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    double UnitPrice(const schema::CTORZS_Record& article);
    void WritePageHead();
    void WriteSheet(const std::vector<TArticleRow>& rows);

    const TStockStateParams& p_;
    listings::TListingRun& run_;
    TTopMan* man_ = nullptr;
    std::unique_ptr<TF1Pri> pri_;
    QString sheetWarehouse_;  // the code the current sheet is named after, empty on "SUM"
};

// The unit price for the chosen type, 0 when a record it depends on is not found. It depends on
// the article alone and not on the warehouse, which lets the sum sheet reuse the price of the
// first row collected.
double TStateRun::UnitPrice(const schema::CTORZS_Record& article)
{
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    switch (p_.price) {
    case TStockPrice::Base:
        return article.ar;
    case TStockPrice::SupplierCatalogue: {
        schema::SZALIT_Record link;
        // Takes the article's first supplier link in key order: the key holds the code followed by
        // zeros, and the compare rejects a link that already belongs to the next article.
        if (!man_->Szalit()->btrv(op::kGetGreaterOrEqual, &link, 0, key) || std::memcmp(link.cikk, article.ckod, 8) != 0)
            return 0;
        uint8_t partnerKey[255] = {};
        std::memcpy(partnerKey, link.szallito, 6);
        schema::UGYFEL_Record partner;
        if (!man_->Ugyfel()->btrv(op::kGetEqual, &partner, 0, partnerKey))
            return 0;
        const QByteArray currency(partner.deviza, 3);
        double price = link.katalog;
        // A price in a currency other than the home one is converted at today's rate, not at that
        // of the listed day. A blank currency is left as it is.
        if (!currency.trimmed().isEmpty() && currency != ToCp1250(Sysr().homedev).leftJustified(3, ' ')) {
            const PackedDate today = TPrfStdDates::Today;
            uint8_t date[4];
            // Copies the date as it lies in memory, so this relies on the four-byte layout of
            // PackedDate.
            std::memcpy(date, &today, 4);
            price *= vouchers::GetCurrencyRate(man_->Deviza(), 'v', date, currency, false);
        }
        return price;
    }
    default: {
        // The numbers count from 1 and are lowered by one for the array: LastPurchase, 7, reads
        // ar[6]. at() throws for a price type that is not in the map, so a new enumerator needs an
        // entry here or a case above.
        static const std::map<TStockPrice, int> slot = {
            {TStockPrice::NetPurchase, 4}, {TStockPrice::Special1, 1}, {TStockPrice::Special2, 2},
            {TStockPrice::Special3, 3},    {TStockPrice::LastPurchase, 7}, {TStockPrice::CostOfGoods, 5},
            {TStockPrice::Stock, 6},       {TStockPrice::Book, 8}};
        schema::SPECAR_Record prices{};
        if (!man_->Specar()->btrv(op::kGetEqual, &prices, 0, key))
            return 0;
        return prices.ar[slot.at(p_.price) - 1];
    }
    }
}

void TStateRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    const QStringList& t = p_.texts;
    pri.WritePageHeader(t.value(0), QStringLiteral("KESZ15"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 3);
    // The sum sheet has no warehouse line, nor has a code without a partner record. The NewLine
    // after this block runs in any case, so the articles start in the same row on all sheets.
    if (!sheetWarehouse_.isEmpty()) {
        uint8_t key[255] = {};
        std::memcpy(key, ToCp1250(sheetWarehouse_).leftJustified(6, ' ').constData(), 6);
        schema::UGYFEL_Record partner;
        if (man_->Ugyfel()->btrv(op::kGetEqual, &partner, 0, key))
            pri.WriteCell(1, t.value(1) + p_.setTitle + QStringLiteral(" - [") + sheetWarehouse_ + QStringLiteral("] ")
                                 + StockStateSheetText(partner.nev, 40),
                          kStockStateSheetTextKind);
    }
    pri.NewLine();
    pri.WriteCell(2, t.value(2), kStockStateSheetRightKind);
    pri.WriteCell(3, p_.priceText, kStockStateSheetTextKind);
    pri.NewLine();
    pri.WriteCell(2, t.value(3), kStockStateSheetRightKind);
    pri.WriteCell(3, p_.dayText, kStockStateSheetTextKind);
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, t.value(4), QStringLiteral("cccccc"));
    pri.NewLine();
}

void TStateRun::WriteSheet(const std::vector<TArticleRow>& rows)
{
    TF1Pri& pri = *pri_;
    for (const TArticleRow& row : rows) {
        const int r = pri.Book->Row();
        pri.WriteCell(1, QString::fromLatin1(row.code.trimmed()), kStockStateSheetTextKind);
        pri.WriteCell(2, row.name, kStockStateSheetTextKind);
        pri.WriteFloat(3, p_.quantityDecimals, row.quantity, kStockStateSheetDecimalsKind);
        pri.WriteFloat(4, p_.priceDecimals, row.price, kStockStateSheetDecimalsKind);
        // In row 9 this gives "=C9*D9", quantity times price.
        pri.Book->SetFormula(r, 5, QStringLiteral("=C%1*D%1").arg(r));
        pri.Book->SetActiveCell(r, 4);
        // The value takes over the number format of the price cell beside it. Formats are read and
        // set on the active cell, hence the moves to column 4, to 5 and back to 1.
        const QString format = pri.Book->NumberFormat();
        pri.Book->SetActiveCell(r, 5);
        pri.Book->SetNumberFormat(format);
        pri.Book->SetActiveCell(r, 1);
        pri.WriteCell(6, row.foreignCode, kStockStateSheetTextKind);
        pri.NewLine();
    }
    const int total = pri.Book->Row();
    // With articles in rows 9 to 11 the total stands in row 12 as "=SUM(E9:E11)".
    pri.Book->SetFormula(total, 5, QStringLiteral("=SUM(E%1:E%2)").arg(kFirstDataRow).arg(total - 1));
    // With no articles the row above is the column heading, which has no value format to take
    // over.
    if (total > kFirstDataRow) {
        pri.Book->SetActiveCell(total - 1, 5);
        const QString format = pri.Book->NumberFormat();
        pri.Book->SetActiveCell(total, 5);
        pri.Book->SetNumberFormat(format);
    }
}

void TStateRun::Execute()
{
    man_ = &run_.Man();
    stock::TKltgSzamol correction(*man_);
    // Collected first: the sum sheet comes before the warehouses' sheets.
    std::vector<TArticleRow> sums;
    // Maps an article code to its index in sums. An index stays valid when the vector grows, which
    // a pointer to the row would not.
    std::map<QByteArray, size_t> sumOf;
    // Keeps the warehouses in the order they first turn up, as the map below sorts them by code.
    std::vector<QByteArray> order;
    std::map<QByteArray, std::vector<TArticleRow>> byWarehouse;
    uint8_t key[255] = {};
    schema::AKESZL_Record stock;
    TTopFile* articles = man_->Ctorzs();
    for (bool on = man_->Akeszl()->btrv(op::kGetFirst, &stock, 0, key); on;
         on = man_->Akeszl()->btrv(op::kGetNext, &stock, 0, key)) {
        run_.Progress([&stock] { return StockStateSheetText(stock.cikk, 8); });
        // Nothing has been written at this point, so a stopped run leaves the book untouched by
        // this method.
        if (run_.Stopped())
            return;
        // Compared as six raw bytes with the blanks included, so the codes in p_.warehouses must
        // be padded to six as well.
        const QByteArray warehouse(stock.raktar, 6);
        if (stock.kod != kStockRow
            || std::find(p_.warehouses.begin(), p_.warehouses.end(), warehouse) == p_.warehouses.end())
            continue;
        schema::CTORZS_Record article{};
        // The lookup has a key buffer of its own, because key belongs to the walk through the
        // stock records.
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, stock.cikk, 8);
        if (!articles->btrv(op::kGetEqual, &article, 0, articleKey)) {
            // Stock whose article record is gone is still listed, with its code and an empty name;
            // the record is cleared so that nothing of a failed read gets in.
            article = schema::CTORZS_Record{};
            std::memcpy(article.ckod, stock.cikk, 8);
        }
        // A recorded stock of 12 with a correction of -4 gives 8 at the day. The zero test comes
        // before the row is built, which saves the price lookups for articles that are left out.
        const double quantity = stock.menny + correction.StockCorrection(article, p_.day, warehouse);
        if (quantity == 0)
            continue;
        // A blank code cannot name a sheet, so its rows are collected under "ALAP", padded to six
        // like the other keys.
        const QByteArray sheet = warehouse.trimmed().isEmpty() ? QByteArray("ALAP  ") : warehouse;
        TArticleRow row{QByteArray(stock.cikk, 8), StockStateSheetText(article.cnev, 40), StockStateSheetText(article.ikod, 15), quantity,
                        UnitPrice(article)};
        // Must be asked before byWarehouse[sheet] below, which creates the entry and would make
        // the warehouse look known.
        if (!byWarehouse.count(sheet))
            order.push_back(sheet);
        byWarehouse[sheet].push_back(row);
        const auto found = sumOf.find(row.code);
        if (found == sumOf.end()) {
            sumOf.emplace(row.code, sums.size());
            sums.push_back(row);
        } else {
            // An article with 5 in one warehouse and 3 in another becomes one sum row of 8; the
            // name and price of the first row stay.
            sums[found->second].quantity += quantity;
        }
    }
    // The run's writer breaks no pages: the manager's "Lapdobás" stays as it is.
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(5), false);
    pri_->SheetName = QStringLiteral("NOT");
    // sheetWarehouse_ is still empty here, so the heading of this sheet carries no warehouse line.
    pri_->Book->SetSheetName(1, QStringLiteral("SUM"));
    pri_->NewPage(false);
    WriteSheet(sums);
    for (const QByteArray& sheet : order) {
        // Set before NewPage, whose heading callback reads it.
        sheetWarehouse_ = QString::fromLatin1(sheet.trimmed());
        pri_->AddSheet(sheetWarehouse_);
        pri_->NewPage(false);
        WriteSheet(byWarehouse[sheet]);
    }
    // Leaves the book on the sum sheet rather than on the last warehouse.
    pri_->Book->SetSheet(1);
}

} // namespace

// The order must match the enumerators of TStockPrice. It is not that of OverviewPriceNames, which
// has the closing count price at index 6, so the later indexes differ by one between the two
// lists.
QStringList StockPriceNames()
{
    return {QStringLiteral("Bázis ár"),      QStringLiteral("Szállítói katalógus ár"),
            QStringLiteral("Nettó beszerzési ár"), QStringLiteral("Egyedi ár 1"),
            QStringLiteral("Egyedi ár 2"),   QStringLiteral("Egyedi ár 3"),
            QStringLiteral("Utolsó beszerzési ár"), QStringLiteral("Elábé szerinti ár"),
            QStringLiteral("Készlet ár"),    QStringLiteral("Nyilvántartási ár")};
}

void TStockStateSheet::Execute(listings::TListingRun& run)
{
    TStateRun(params_, run).Execute();
}

} // namespace stocklists
