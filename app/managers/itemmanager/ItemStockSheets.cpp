/*
 * Totals an article's stock by warehouse and writes a stock card sheet for each warehouse into a
 * book. BuildStockSheets resets the book, gets the table from StockWarehouses and walks it from
 * the own warehouse on; StockCardChoice picks the card's warehouse and site letter, StockSheetName
 * its label. The first two slots of the table are fixed, and the index tests rely on that order.
 */
#include "app/managers/itemmanager/ItemStockSheets.h"

#include "app/stock/cardsheet/StockCardWriter.h"
#include "base/tables/TTopMan.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/sheet/TF1Book6.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"

#include <algorithm>
#include <cstring>

namespace itemmanager {

namespace {

constexpr uint8_t kStockSheetsArticleKey = 2;  // AKESZL (article, warehouse, code)
constexpr int kStockSheetsCodeLength = 6;
// The slot of every warehouse and of the article's own.
constexpr size_t kAllWarehouses = 0, kOwnWarehouse = 1;

// Record fields have a fixed width, so the length is given and padding blanks stay part of the
// code when codes are compared.
QByteArray StockSheetsCode(const char* field)
{
    return QByteArray(field, kStockSheetsCodeLength);
}

} // namespace

// Rows of 5 in the own warehouse and 3 in another give the quantities 8, 5 and 3. Without site
// letters the second slot is only labelled "alap  "; rows are still matched to it by the article's
// rkod.
std::vector<TStockWarehouse> StockWarehouses(TTopFile& stock, const schema::CTORZS_Record& article, bool siteLetters)
{
    const QByteArray own = StockSheetsCode(article.rkod);
    std::vector<TStockWarehouse> table{{QByteArrayLiteral("osszes"), 0},
                                       {siteLetters ? own : QByteArrayLiteral("alap  "), 0}};
    // The zeros behind the article code make the search start at the article's first row, whatever
    // its warehouse.
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, sizeof article.ckod);
    schema::AKESZL_Record row{};
    stock.DataLen = sizeof row;
    for (bool on = stock.btrv(engine::op::kGetGreaterOrEqual, &row, kStockSheetsArticleKey, key);
         on && std::memcmp(row.cikk, article.ckod, sizeof article.ckod) == 0;
         on = stock.btrv(engine::op::kGetNext, &row, kStockSheetsArticleKey, key)) {
        // A Btrieve call may leave the length of the record it returned here, so the full size is
        // set again before the next read.
        stock.DataLen = sizeof row;
        // The warehouse's total; the rows of its movement codes are parts of it.
        if (row.kod != 0)
            continue;
        table[kAllWarehouses].Quantity += row.menny;
        const QByteArray code = StockSheetsCode(row.raktar);
        if (code == own) {
            table[kOwnWarehouse].Quantity += row.menny;
            continue;
        }
        // The search starts behind the two fixed slots, so a warehouse's code is not compared with
        // their labels.
        const auto found = std::find_if(table.begin() + kOwnWarehouse + 1, table.end(),
                                        [&code](const TStockWarehouse& entry) { return entry.Code == code; });
        if (found == table.end())
            table.push_back({code, row.menny});
        else
            found->Quantity += row.menny;
    }
    return table;
}

// Without site letters index 1 gives blanks and any other index its code, both with the run's
// site. With them the letter decides: a code listed under 'B' gives blanks and 'B', a code without
// a letter gives the code and the run's site.
TStockCardChoice StockCardChoice(const std::vector<TStockWarehouse>& table, size_t index, bool siteLetters,
                                 const QByteArray& letters, char site)
{
    const QByteArray blank(kStockSheetsCodeLength, ' ');
    const QByteArray& code = table.at(index).Code;
    if (!siteLetters)
        return {index == kOwnWarehouse ? blank : code, site};
    const char letter = LetterOfWarehouseIn(letters, code);
    return letter == ' ' ? TStockCardChoice{code, site} : TStockCardChoice{blank, letter};
}

// Only the outer blanks are trimmed: code "R12" is padded to six characters, so three blanks
// remain before the ratio sign.
QString StockSheetName(const TStockWarehouse& warehouse, int quantityDecimals)
{
    return (FromCp1250(warehouse.Code.leftJustified(kStockSheetsCodeLength, ' ', true)) + QChar(0x2236)
            + TPrfStdNumbers::FloatToFixed(warehouse.Quantity, quantityDecimals))
        .trimmed();
}

TStockSheetsParams StockSheetsSettings(const PackedDate& from, const PackedDate& to, const QStringList& texts,
                                       char site)
{
    TStockSheetsParams params;
    params.From = from;
    params.To = to;
    params.Texts = texts;
    params.Site = site;
    params.SiteLetters = Sysr().defrakt;
    params.Letters = ToCp1250(Sysr().raktstr);
    params.ComponentsCount = Kesz().kartonjel;
    params.QuantityDecimals = Sysr().kpmenytiz;
    params.ValueColumn = !Kesz().befkvszla.trimmed().isEmpty();
    params.MovementNames = Sysr().listamegj;
    params.Converter = Sysr().mennyi && Sysr().cikkfield;
    return params;
}

TStockSheets BuildStockSheets(TTopMan& man, TF1Book6& book, const schema::CTORZS_Record& given,
                              const TStockSheetsParams& params)
{
    TStockSheets result;
    // A fresh first sheet: nothing of the last article's cards stays on it.
    if (book.NumSheets() > 1)
        book.DeleteSheets(2, book.NumSheets() - 1);
    // The new sheet goes in before the old one, now second, is deleted, so the book is not left
    // without a sheet in between.
    book.InsertSheets(1, 1);
    book.DeleteSheets(2, 1);
    book.SetSheet(1);
    // A copy, because the warehouse may be filled in from the site letter. This must precede
    // StockWarehouses, which takes the own warehouse from the record.
    schema::CTORZS_Record article = given;
    if (params.SiteLetters)
        FillWarehouseFromLetter(article, params.Site);
    result.Warehouses = StockWarehouses(*man.Akeszl(), article, params.SiteLetters);

    stock::TStockCardSheetParams card;
    card.fromArticle = card.toArticle = QByteArray(article.ckod, sizeof article.ckod);
    card.card.from = params.From;
    card.card.to = params.To;
    card.card.siteLetters = params.SiteLetters;
    card.card.componentsCount = params.ComponentsCount;
    card.texts = params.Texts;
    card.quantityDecimals = params.QuantityDecimals;
    card.valueColumn = params.ValueColumn;
    card.movementNames = params.MovementNames;
    card.converter = params.Converter;
    // Starting at the own warehouse skips the total; the own slot exists even without stock, so
    // the first sheet gets a card.
    for (size_t index = kOwnWarehouse; index < result.Warehouses.size(); ++index) {
        try {
            if (index > kOwnWarehouse) {
                book.InsertSheets(book.NumSheets() + 1, 1);
                book.SetSheet(book.NumSheets());
            }
            const TStockCardChoice choice =
                StockCardChoice(result.Warehouses, index, params.SiteLetters, params.Letters, params.Site);
            card.card.warehouse = choice.Warehouse;
            card.card.siteLetter = choice.Site;
            const stock::TStockCardSheetEnd end = stock::WriteStockCardSheet(man, book, card, {}, &result.Error);
            // Naming comes before the check for failure, so a sheet whose card failed is named
            // too. The inner catch keeps a refused name from ending the run.
            try {
                book.SetSheetName(book.Sheet(), StockSheetName(result.Warehouses[index], params.QuantityDecimals));
            } catch (const Exception&) {
                // A code the book takes in no sheet name: the sheet keeps its own.
            }
            if (end == stock::TStockCardSheetEnd::Failed)
                break;
        } catch (const Exception& error) {
            result.Error = error.Message();
            break;
        }
    }
    book.SetSheet(1);
    return result;
}

} // namespace itemmanager
