/*
 * Lays the count records of a stock-taking out on a sheet per counted warehouse, beside the book
 * stock, and sums them by article on a last sheet. BuildPreparationWorkbook hands the work to
 * TWorkbookWriter, which takes its sheets from CountedWarehouses, walks Ctorzs, turns an article's
 * counts into rows with ArticleRows and adds to the summary while writing them. The summary has to
 * follow that walk, and the number formats follow the summary. When a saved workbook is given, box
 * rows take their book quantity from it through ReadSavedBookQuantity instead of from the box
 * stock.
 */
#include "app/stocktaking/rules/PreparationWorkbook.h"

#include "app/stock/LocationSupport.h"
#include "app/stock/StockCorrection.h"
#include "app/stock/TLocation.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/sheet/SheetData.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace stocktaking {

namespace op = engine::op;
using stock::Padded;

namespace {

constexpr std::uint8_t kPreparationWorkbookWarehouseKey = 4;  // ho, raktar
constexpr std::uint8_t kArticleBoxKey = 6; // stat, ho, cikk, lokazon, raktar, lbszam
constexpr std::uint8_t kPreparationWorkbookForeignStock = 0x01;

// Copies exactly size bytes, trailing blanks included, so codes of one width can be compared byte
// by byte.
QByteArray Field(const char* bytes, int size) { return QByteArray(bytes, size); }

bool FindPartner(TTopMan& man, const QByteArray& code, schema::UGYFEL_Record& partner)
{
    QByteArray key = Padded(code, 6);
    // The engine writes the key it finds back into the buffer, so the buffer is a writable 255
    // bytes rather than the bare 6.
    key.resize(255, '\0');
    return man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key.data());
}

// The blank base warehouse and a code without a partner both count as not foreign.
bool IsForeignWarehouse(TTopMan& man, const QByteArray& warehouse)
{
    if (warehouse.trimmed().isEmpty())
        return false;
    schema::UGYFEL_Record partner{};
    return FindPartner(man, warehouse, partner) && (partner.kapcs2 & kPreparationWorkbookForeignStock) != 0;
}

// One record is enough for a yes; its contents are dropped.
bool HasCounts(TTopMan& man, int stockTaking, const QByteArray& warehouse)
{
    // A warehouse with a letter is looked up under six blanks, so all lettered warehouses get the
    // same answer: yes once any count of the stock-taking has a blank raktar.
    const QByteArray looked = GetWarehouseLetter(warehouse) != ' ' ? QByteArray(6, ' ') : Padded(warehouse, 6);
    std::uint8_t key[255] = {};
    // The number goes into one key byte, so it must lie within 0 to 255.
    key[0] = std::uint8_t(stockTaking);
    std::memcpy(key + 1, looked.constData(), 6);
    TCount count{};
    return man.Lkeszl()->btrv(op::kGetEqual, &count, kPreparationWorkbookWarehouseKey, key);
}

// One row of a warehouse sheet, before its book quantity.
struct TCountRow {
    // The record that opened the row. It supplies the number, price and box id, and its own menny
    // is already in Counted.
    TCount First;
    double Counted = 0;
    QByteArray Sheet;      // the count's warehouse, 6: its sheet (blank: "Alap")
    QByteArray Warehouse;  // whose stock is the book quantity, 6
    bool OnBox = false;
};

// The count records of the article in the stock-taking (key 6 order), made
// into sheet rows: a location-managed warehouse's row takes the following
// records of its warehouse, site, box and number; any other warehouse's
// row takes every record of the group with that warehouse.
std::vector<TCountRow> ArticleRows(TTopMan& man, const std::function<bool(const QByteArray&)>& keepsBoxes,
                                   const schema::CTORZS_Record& article, int stockTaking)
{
    // The whole group is read before any row is made, because a row of a warehouse without boxes
    // may take records that lie behind those of other boxes.
    std::vector<TCount> group;
    std::uint8_t key[255] = {};
    key[0] = kCountRecorded;
    key[1] = std::uint8_t(stockTaking);
    std::memcpy(key + 2, article.ckod, 8);
    // Bytes 10 to 13 stay zero and the warehouse and number become 14 blanks, so the search starts
    // at box 0. The get may land on a higher key, hence the checks of status, number and article
    // on the first record too.
    std::memset(key + 14, ' ', 14);
    TCount count{};
    for (bool more = man.Lkeszl()->btrv(op::kGetGreaterOrEqual, &count, kArticleBoxKey, key);
         more && count.stat == kCountRecorded && count.ho == stockTaking
         && std::memcmp(count.cikk, article.ckod, 8) == 0;
         more = man.Lkeszl()->btrv(op::kGetNext, &count, kArticleBoxKey, key))
        group.push_back(count);

    const bool letters = Sysr().defrakt;
    std::vector<TCountRow> rows;
    // Marks the records already summed into a row, so that no quantity is counted twice.
    std::vector<bool> taken(group.size(), false);
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (taken[i])
            continue;
        const TCount& first = group[i];
        TCountRow row{first, first.menny, Field(first.raktar, 6), Field(first.raktar, 6), false};
        taken[i] = true;
        if (keepsBoxes(row.Warehouse)) {
            row.OnBox = true;
            // Equal box, warehouse and number lie side by side in key order, so the first
            // difference ends the row: quantities 4, 3 and 2 on one number give a row of 9. The
            // site is not in the key, so records with alternating sites make separate rows.
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                const TCount& next = group[j];
                if (taken[j] || std::memcmp(next.raktar, first.raktar, 6) != 0 || next.telep != first.telep
                    || next.lokazon != first.lokazon || std::memcmp(next.lbszam, first.lbszam, 8) != 0)
                    break;
                row.Counted += next.menny;
                taken[j] = true;
            }
        } else {
            // The row adds up several boxes, so it carries no box id: its box text stays empty and
            // column 11 shows 0.
            row.First.lokazon = 0;
            if (row.Warehouse.trimmed().isEmpty()) {
                // Only Warehouse is filled in; Sheet stays blank, so the row goes to the base
                // sheet while its book quantity is read for the article's rkod. The copy keeps the
                // letter's change away from the article's other rows.
                schema::CTORZS_Record own = article;
                if (letters)
                    FillWarehouseFromLetter(own, first.telep);
                row.Warehouse = Field(own.rkod, 6);
            }
            // No break here, as records of one warehouse may be scattered: 5 in box 0 and 2 in box
            // 7 give a row of 7.
            for (std::size_t j = i + 1; j < group.size(); ++j)
                if (!taken[j] && std::memcmp(group[j].raktar, first.raktar, 6) == 0) {
                    row.Counted += group[j].menny;
                    taken[j] = true;
                }
        }
        rows.push_back(row);
    }
    return rows;
}

struct TSummaryRow {
    QString Name;
    double Book = 0, Counted = 0, Price = 0;
};

// Keeps references to the caller's objects and the counters of one run. A second Run on the same
// object would append to nextRow_ and add to the summary again.
class TWorkbookWriter {
public:
    TWorkbookWriter(TF1Book6& book, TTopMan& man, stock::TLocation& location, stock::TKltgSzamol& costs,
                    const TPreparationInput& input)
        : book_(book), man_(man), location_(location), costs_(costs), input_(input),
          quantityDecimals_(Sysr().kpmenytiz), priceDecimals_(Sysr().kpartiz)
    {
    }

    TPreparationResult Run()
    {
        TPreparationResult result;
        warehouses_ = CountedWarehouses(man_, input_.StockTaking);
        book_.SetNumSheets(int(warehouses_.size()));
        // Entry i of warehouses_, nextRow_[i] and sheet i + 1 belong together; ProcessArticle and
        // WriteRow rely on it. Entry 0 is the blank code, which would give an empty sheet name.
        for (std::size_t i = 0; i < warehouses_.size(); ++i) {
            const QString name = i == 0 ? kBaseSheet : QString::fromLatin1(warehouses_[i]).trimmed();
            book_.SetSheetName(int(i) + 1, name);
            nextRow_.push_back(kFirstDataRow);
            WriteHead(int(i) + 1, name, warehouses_[i]);
        }
        std::uint8_t key[255] = {};
        schema::CTORZS_Record article{};
        // GetNext goes on from the current position in Ctorzs, so code called inside the loop must
        // not move it.
        for (bool more = man_.Ctorzs()->btrv(op::kGetFirst, &article, 0, key); more;
             more = man_.Ctorzs()->btrv(op::kGetNext, &article, 0, key)) {
            // Articles skipped here are not told to OnArticle either.
            if (article.isz != 5 || article.kjel == 0)
                continue;
            if (input_.OnArticle && !input_.OnArticle(Field(article.ckod, 8))) {
                // A stopped run leaves the book half filled: no summary, no number formats, and
                // MissingWarehouses stays empty even if some were met.
                result.Stopped = true;
                return result;
            }
            ProcessArticle(article);
        }
        // Comes before the formatting loop so that NumSheets already counts the summary sheet.
        WriteSummary();
        for (int sheet = 1; sheet <= book_.NumSheets(); ++sheet)
            FormatNumbers(sheet);
        book_.SetSheet(1);
        result.MissingWarehouses = missing_;
        return result;
    }

private:
    // Without a partner the name part stays empty, as in "Title (Alap - )" for the base sheet.
    void WriteHead(int sheet, const QString& name, const QByteArray& warehouse)
    {
        book_.SetSheet(sheet);
        QString partnerName;
        schema::UGYFEL_Record partner{};
        if (!warehouse.trimmed().isEmpty() && FindPartner(man_, warehouse, partner))
            partnerName = TPrfStdFields::FromDbText(QByteArrayView(partner.nev, sizeof partner.nev));
        book_.SetText(1, 1, input_.Texts.value(0) + QStringLiteral(" (") + name + QStringLiteral(" - ")
                                + partnerName + QLatin1Char(')'));
        book_.SetText(2, 1, QStringLiteral("%1 %2").arg(input_.StockTaking).arg(
                                TPrfStdDates::DatumToStr(TPrfStdDates::ToPacked(input_.Date))));
        // An empty part leaves its column without a heading but still counts: "A||C" fills columns
        // 1 and 3 of row 5.
        const QStringList headings = input_.Texts.value(4).split(QLatin1Char('|'));
        for (int col = 0; col < headings.size(); ++col)
            if (!headings[col].isEmpty())
                book_.SetText(kFirstDataRow - 1, col + 1, headings[col]);
    }

    // Box rows are answered by the saved workbook or, without one, by the box stock; other rows
    // are worked out from Akeszl on every run. On box rows the calls must follow the row order,
    // since the rest of a box goes to its last row.
    double BookQuantity(const TCountRow& row, const schema::CTORZS_Record& article, bool lastOfBox)
    {
        const QByteArray code = Field(article.ckod, 8);
        if (row.OnBox) {
            if (input_.Saved)
                return ReadSavedBookQuantity(*input_.Saved, row.Sheet, Field(row.First.lbszam, 8));
            double book = location_.TakeFromBoxStock(row.First.lokazon, code, row.Counted);
            if (lastOfBox)
                book += location_.TakeRestFromBoxStock(row.First.lokazon, code);
            return book;
        }
        std::uint8_t key[255] = {};
        std::memcpy(key, Padded(row.Warehouse, 6).constData(), 6);
        std::memcpy(key + 6, article.ckod, 8);
        schema::AKESZL_Record current{};
        // Without a current record the answer is 0, and neither correction nor pending quantity is
        // asked for.
        if (!man_.Akeszl()->btrv(op::kGetEqual, &current, 0, key))
            return 0;
        // Carries the current quantity to the stock-taking date: 20 now, a correction of -5 and 2
        // pending give 17.
        return current.menny + costs_.StockCorrection(article, input_.Date, row.Warehouse)
               + location_.PendingQuantity(code, row.Warehouse);
    }

    void ProcessArticle(const schema::CTORZS_Record& article)
    {
        const std::vector<TCountRow> rows = ArticleRows(
            man_, [this](const QByteArray& warehouse) { return KeepsBoxes(warehouse); }, article, input_.StockTaking);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const TCountRow& row = rows[i];
            // Rows come ordered by box, then warehouse, so looking one row ahead is enough. For
            // boxes 12, 12 and 15 on one sheet the second and third rows are last of their box.
            const bool lastOfBox = row.OnBox
                                   && (i + 1 == rows.size() || rows[i + 1].First.lokazon != row.First.lokazon
                                       || rows[i + 1].Sheet != row.Sheet);
            // Asked before the sheet is looked up, so a row without a sheet still makes its calls
            // to the box stock.
            const double book = BookQuantity(row, article, lastOfBox);
            // Both sides are untrimmed 6-byte codes; trimming one of them would make the search
            // fail.
            const auto place = std::find(warehouses_.begin(), warehouses_.end(), row.Sheet);
            // The row is left out of the summary as well, since the totals are gathered in
            // WriteRow.
            if (place == warehouses_.end()) {
                const QString code = QString::fromLatin1(row.Sheet).trimmed();
                if (!missing_.contains(code))
                    missing_.append(code);
                continue;
            }
            WriteRow(int(place - warehouses_.begin()) + 1, row, article, book);
        }
    }

    void WriteRow(int sheet, const TCountRow& row, const schema::CTORZS_Record& article, double book)
    {
        book_.SetSheet(sheet);
        const int r = nextRow_[std::size_t(sheet - 1)]++;
        const double counted = Rounded(row.Counted, quantityDecimals_);
        book = Rounded(book, quantityDecimals_);
        // Taken from the rounded figures so that the three columns agree, then rounded again
        // because subtraction leaves a binary residue: 0.3 - 0.1 gives 0.19999999999999998, which
        // becomes 0.2 at two decimals.
        const double difference = Rounded(counted - book, quantityDecimals_);
        const QString name = TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev));
        book_.SetText(r, kColNumber, QString::fromLatin1(row.First.lbszam, 8).trimmed());
        if (row.OnBox && row.First.lokazon != 0)
            book_.SetText(r, kColBox, BoxText(row.First.lokazon));
        book_.SetText(r, kColArticle, QString::fromLatin1(article.ckod, 8).trimmed());
        book_.SetText(r, kColName, name);
        book_.SetNumber(r, kColCounted, counted);
        book_.SetNumber(r, kColBook, book);
        book_.SetNumber(r, kColDifference, difference);
        book_.SetNumber(r, kColPrice, Rounded(row.First.ar, priceDecimals_));
        book_.SetNumber(r, kColMovement, MovementCode(row.Sheet, difference));
        book_.SetText(r, kColPost, QStringLiteral("*"));
        book_.SetNumber(r, kColBoxId, row.First.lokazon);

        TSummaryRow& total = summary_[Field(article.ckod, 8)];
        // An empty name marks a new entry, so the summary shows the price of the article's first
        // written row, not an average.
        if (total.Name.isEmpty()) {
            total.Name = name;
            total.Price = row.First.ar;
        }
        // Adds the rounded figures, so the summary matches the sum of the rows shown on the
        // sheets.
        total.Book += book;
        total.Counted += counted;
    }

    // Both asked once a warehouse: every count row asks them.
    bool KeepsBoxes(const QByteArray& warehouse)
    {
        const auto known = keepsBoxes_.find(warehouse);
        if (known != keepsBoxes_.end())
            return known->second;
        return keepsBoxes_[warehouse] = location_.IsLocationWarehouseCode(warehouse);
    }
    bool Foreign(const QByteArray& warehouse)
    {
        const auto known = foreign_.find(warehouse);
        if (known != foreign_.end())
            return known->second;
        return foreign_[warehouse] = IsForeignWarehouse(man_, warehouse);
    }

    // Goes by the row's sheet, so rows on the base sheet use the pair for home stock. A difference
    // of 0 takes the same code as a surplus.
    int MovementCode(const QByteArray& warehouse, double difference)
    {
        const Tkesz& codes = Kesz();
        if (Foreign(warehouse))
            return difference >= 0 ? codes.karttobbid : codes.karthianid;
        return difference >= 0 ? codes.karttobl : codes.karthiany;
    }

    QString BoxText(std::int32_t box)
    {
        const auto known = boxTexts_.find(box);
        if (known != boxTexts_.end())
            return known->second;
        // An empty text for a box without a record is kept too, so it is not looked up again.
        return boxTexts_[box] = ReadBoxText(box);
    }
    QString ReadBoxText(std::int32_t box)
    {
        std::uint8_t key[255] = {};
        std::memcpy(key, &box, sizeof box);
        schema::LOKBOX_Record record{};
        if (!man_.Lokbox()->btrv(op::kGetEqual, &record, 0, key))
            return {};
        return TPrfStdFields::FromDbText(QByteArrayView(record.nev, sizeof record.nev));
    }

    // Rows come in byte order of the article code, as the map keeps them. The box, number,
    // movement and post columns stay empty below the head.
    void WriteSummary()
    {
        const int sheet = book_.NumSheets() + 1;
        book_.SetNumSheets(sheet);
        book_.SetSheetName(sheet, kSummarySheet);
        WriteHead(sheet, kSummarySheet, {});
        int r = kFirstDataRow;
        for (const auto& [code, total] : summary_) {
            book_.SetText(r, kColArticle, QString::fromLatin1(code).trimmed());
            book_.SetText(r, kColName, total.Name);
            book_.SetNumber(r, kColCounted, Rounded(total.Counted, quantityDecimals_));
            book_.SetNumber(r, kColBook, Rounded(total.Book, quantityDecimals_));
            book_.SetNumber(r, kColDifference, Rounded(total.Counted - total.Book, quantityDecimals_));
            book_.SetNumber(r, kColPrice, Rounded(total.Price, priceDecimals_));
            ++r;
        }
    }

    void FormatNumbers(int sheet)
    {
        book_.SetSheet(sheet);
        const int last = book_.LastRow();
        // A sheet with nothing but its head has no range to format.
        if (last < kFirstDataRow)
            return;
        // 2 decimals give "#,##0.00", 0 gives "#,##0" without a point.
        const auto decimals = [](int n) {
            return n > 0 ? QStringLiteral("#,##0.") + QString(n, QLatin1Char('0')) : QStringLiteral("#,##0");
        };
        // One selection covers counted, book and difference, which works because their column
        // numbers are adjacent.
        book_.SetSelection(kFirstDataRow, kColCounted, last, kColDifference);
        book_.SetNumberFormat(decimals(quantityDecimals_));
        book_.SetSelection(kFirstDataRow, kColPrice, last, kColPrice);
        book_.SetNumberFormat(decimals(priceDecimals_));
        book_.SetActiveCell(1, 1);
    }

    // Halves go away from zero: at one decimal 2.25 becomes 2.3 and -2.25 becomes -2.3.
    static double Rounded(double value, int decimals)
    {
        const double scale = std::pow(10.0, decimals);
        return std::round(value * scale) / scale;
    }

    TF1Book6& book_;
    TTopMan& man_;
    stock::TLocation& location_;
    stock::TKltgSzamol& costs_;
    const TPreparationInput& input_;
    const int quantityDecimals_, priceDecimals_;
    std::vector<QByteArray> warehouses_;
    // The next free row of each warehouse sheet, indexed by sheet number less 1; the summary sheet
    // has no entry.
    std::vector<int> nextRow_;
    std::map<QByteArray, TSummaryRow> summary_;
    std::map<QByteArray, bool> keepsBoxes_, foreign_;
    std::map<std::int32_t, QString> boxTexts_;
    QStringList missing_;
};

} // namespace

QString SavedWorkbookPath(const QString& dataDir, int stockTaking)
{
    return QDir(dataDir).filePath(QStringLiteral("lelt%1.vts").arg(stockTaking));
}

std::vector<QByteArray> CountedWarehouses(TTopMan& man, int stockTaking)
{
    // The blank base warehouse is in the list even without counts, so the workbook has at least
    // one sheet.
    std::vector<QByteArray> warehouses{QByteArray(6, ' ')};
    const bool letters = Sysr().defrakt;
    const bool foreignToo = Kesz().keszidegen;
    std::uint8_t key[255] = {};
    schema::UGYFEL_Record partner{};
    // The walk depends on the position in Ugyfel. HasCounts reads Lkeszl and leaves it alone; a
    // call to FindPartner in here would move it.
    for (bool more = man.Ugyfel()->btrv(op::kGetFirst, &partner, 0, key); more;
         more = man.Ugyfel()->btrv(op::kGetNext, &partner, 0, key)) {
        // With letters bit 0x20 is enough, otherwise 0x10 must be set too: a kapcs of 0x20 passes
        // the first test and fails the second.
        const bool warehouse = letters ? (partner.kapcs & 0x20) != 0 : (partner.kapcs & 0x30) == 0x30;
        if (!warehouse || (!foreignToo && (partner.kapcs2 & kPreparationWorkbookForeignStock) != 0))
            continue;
        const QByteArray code = Field(partner.kod, 6);
        if (!code.trimmed().isEmpty() && HasCounts(man, stockTaking, code))
            warehouses.push_back(code);
    }
    return warehouses;
}

// Only the first sheet of that name is searched, and the first row with the number wins.
double ReadSavedBookQuantity(const TF1Book6& saved, const QByteArray& warehouse, const QByteArray& number)
{
    const QString name = QString::fromLatin1(warehouse).trimmed();
    const QString wanted = QString::fromLatin1(number).trimmed();
    for (int sheet = 1; sheet <= saved.NumSheets(); ++sheet) {
        if (saved.SheetName(sheet) != name)
            continue;
        const TSheetData& data = saved.SheetData(sheet);
        for (int row = kFirstDataRow; row <= data.LastRow; ++row) {
            const TSheetCell* cell = data.Find(row, kColNumber);
            // The number must be a text cell, as WriteRow stores it; a numeric cell would not
            // match.
            if (cell && cell->Kind == TSheetCellKind::Text && cell->Text().trimmed() == wanted) {
                const TSheetCell* book = data.Find(row, kColBook);
                return book && book->Kind == TSheetCellKind::Number ? book->Number : 0;
            }
        }
        // The sheet exists but lacks the number, as with a count sheet added after the workbook
        // was saved: its book quantity is 0.
        return 0;
    }
    throw EBorvikaException(
        stock::FillText(QStringLiteral("rsSheetNotFound=%s munkalap nem található!"), {name}));
}

void LockWorkbook(TF1Book6& book)
{
    const int current = book.Sheet();
    for (int sheet = 1; sheet <= book.NumSheets(); ++sheet) {
        book.SetSheet(sheet);
        // The lower bound of 1 keeps the selection at one cell or more when a sheet reports no
        // rows or columns.
        book.SetSelection(1, 1, std::max(1, book.LastRow()), std::max(1, book.LastCol()));
        book.SetProtection(true, false);
        book.SetActiveCell(1, 1);
    }
    // Goes back to the sheet that was selected on entry, then turns protection on once the cells
    // of all sheets are marked.
    book.SetSheet(current);
    book.SetEnableProtection(true);
}

TPreparationResult BuildPreparationWorkbook(TF1Book6& book, TTopMan& man, stock::TLocation& location,
                                            stock::TKltgSzamol& costs, const TPreparationInput& input)
{
    return TWorkbookWriter(book, man, location, costs, input).Run();
}

} // namespace stocktaking
