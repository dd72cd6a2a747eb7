/*
 * Builds, refreshes and reads back a workbook in which a buyer chooses what to order from which
 * supplier. Sheet 1 is the summary and the sheets from 2 on hold one supplier each, with items
 * listed without gaps from kFirstItemRow. The supplier sheets hold the data: summary cells link to
 * them by formula, while the closing totals are plain numbers that must be rewritten after a
 * change. Candidates therefore go to the supplier sheets first and the summary is written after
 * them. Many helpers work on the current sheet, so switching and restoring it is part of their
 * contract.
 */
#include "app/orders/supplier/rules/OrderBook.h"

#include "app/records/notes/NotePage.h"
#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/helpers/DateHelpers.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QDir>

#include <set>

namespace supplierorders {

namespace {

namespace ops = vouchers::ops;

constexpr int kSumSheet = 1;
constexpr int kProjectRow = 5;
constexpr int kGroupRow = 6;
constexpr int kAddressRow = 8;
constexpr int kPartnerTextRow = 9;
constexpr int kTitleRow = 10;
constexpr int kSupplierColumns = 9;
constexpr int kSumSupplierRow = 7;
constexpr int kSumTitleRow = 8;
// Link formulas name the quantity, price and mark columns by the letters C, D and I, so a moved
// column must be changed there too.
constexpr int kQuantityColumn = 3;
constexpr int kPriceColumn = 4;

// A cell of another sheet; the current sheet stays.
QString CellText(TF1Book6& book, int sheet, int row, int col)
{
    const int current = book.Sheet();
    if (current == sheet)
        return book.Text(row, col);
    book.SetSheet(sheet);
    QString text = book.Text(row, col);
    book.SetSheet(current);
    return text;
}

double CellNumber(TF1Book6& book, int sheet, int row, int col)
{
    const int current = book.Sheet();
    book.SetSheet(sheet);
    const double value = book.Number(row, col);
    book.SetSheet(current);
    return value;
}

// The supplier's code is the text before the first comma, as AddSupplierSheet writes it: "AB12,
// Name" gives "AB12". Sheets are found again through this cell, so its format must hold.
QString SheetSupplier(TF1Book6& book, int sheet)
{
    return CellText(book, sheet, kSupplierRow, 3).section(u',', 0, 0).trimmed();
}

// Gives 0 when no sheet has the supplier; that can't be a supplier sheet, as those start at 2.
int SheetOf(TF1Book6& book, const QString& supplier)
{
    for (int sheet = kSumSheet + 1; sheet <= book.NumSheets(); ++sheet)
        if (SheetSupplier(book, sheet) == supplier)
            return sheet;
    return 0;
}

// The item row of the article on the supplier sheet; 0 when none.
int ItemRow(TF1Book6& book, int sheet, const QString& article)
{
    for (int row = kFirstItemRow; !CellText(book, sheet, row, 1).isEmpty(); ++row)
        if (CellText(book, sheet, row, 1) == article)
            return row;
    return 0;
}

// The first row with an empty article cell. All walks over the items stop there, so a gap would
// hide the rows below it.
int EndOfItems(TF1Book6& book, int sheet)
{
    int row = kFirstItemRow;
    while (!CellText(book, sheet, row, 1).isEmpty())
        ++row;
    return row;
}

// Moves col past the columns it handled, so several width lists can follow one another. From
// column 1, "10,x,12" sets columns 1 and 3, leaves the width of column 2 alone and ends with col
// at 4. An empty part, as in "10,,12", takes up no column.
void SetWidths(TF1Book6& book, int& col, const QString& widths)
{
    for (const QString& width : widths.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = width.trimmed().toInt(&ok);
        if (ok && value > 0)
            book.SetColWidth(col, value * 256);
        ++col;
    }
}

void SetTitles(TF1Book6& book, int row, int col, const QString& titles)
{
    // Splitting an empty text still gives one empty title, which would blank the cell.
    if (titles.isEmpty())
        return;
    for (const QString& title : titles.split(u'|'))
        book.SetText(row, col++, title);
}

// The sheet's page head through the list writer: the list head over the
// sheet's columns (rows 1 to 4), then in the information-row style the
// project and job number (row 5) and the group (row 6). The writer sets its
// own start widths, so the caller sets the sheet's after it.
void WriteHead(TF1Pri& writer, int columns, const TRenv02Texts& texts, const TBookHead& head)
{
    writer.SheetName = QStringLiteral("NOT");  // the sheet keeps the name it was given
    writer.ColCount = uint16_t(columns);
    writer.PageCount = 1;  // every sheet is one page of the list
    writer.WritePageHeader(texts.Slot(11), QStringLiteral("RENV02"));
    // Stands in for a project number of 0 and for a blank job number.
    const QString none = texts.Slot(24);
    writer.Book->SetActiveCell(kProjectRow, 1);
    writer.WriteCell(3,
                     texts.Slot(22) + u' ' + (head.project != 0 ? QString::number(head.project) : none) + u' '
                         + texts.Slot(23) + u' '
                         + (head.jobNumber.trimmed().isEmpty() ? none : FromCp1250(head.jobNumber).trimmed()),
                     6);
    writer.Book->SetActiveCell(kGroupRow, 1);
    writer.WriteCell(2, texts.Slot(25), 7);
    writer.WriteCell(3, head.groupName, 6);
}

// The first of the partner's text lines that begins with each prefix, joined by ", ".
QString PartnerTextLines(TTopMan& man, const schema::UGYFEL_Record& partner, const QStringList& prefixes)
{
    notes::TNotePage page(man, notes::kPartnerNotes);
    page.Owner = QByteArray(reinterpret_cast<const char*>(&partner), sizeof partner);
    int keysFound = 0;
    const notes::TNoteText lines = page.Load(keysFound);
    QStringList found;
    // The result follows the order of the prefixes, not that of the partner's lines. An empty
    // prefix is skipped because startsWith would accept any line for it.
    for (const QString& prefix : prefixes) {
        if (prefix.isEmpty())
            continue;
        for (const notes::TNoteLine& line : lines)
            if (line.text.startsWith(prefix)) {
                found.append(line.text.trimmed());
                break;
            }
    }
    return found.join(QStringLiteral(", "));
}

// Quotes the sheet name and doubles apostrophes inside it, as a formula needs: O'B with column C
// and row 12 gives 'O''B'!C12.
QString Link(const QString& supplier, const char* column, int row)
{
    QString quoted = supplier;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + QStringLiteral("'!") + QLatin1String(column) + QString::number(row);
}

// Appends the sheet at the end and leaves it current, so the caller finds it at NumSheets().
// Existing sheets keep their numbers, on which the summary's column blocks depend.
void AddSupplierSheet(TF1Book6& book, TTopMan& man, const QByteArray& code, const TRenv02Texts& texts,
                      const TBookHead& head)
{
    book.SetNumSheets(book.NumSheets() + 1);
    const int sheet = book.NumSheets();
    book.SetSheet(sheet);
    const QString name = FromCp1250(code).trimmed();
    book.SetSheetName(sheet, name);
    book.SetShowRowHeading(false);
    book.SetShowColHeading(false);
    book.SetShowEditBar(true);
    book.SetPrintLandscape(true);
    TF1Pri writer(book, {}, QString(), false);
    WriteHead(writer, kSupplierColumns, texts, head);
    book.SetColWidthUnits(0);  // widths in 1/256 of a character
    int col = 1;
    SetWidths(book, col, texts.Slot(17));
    schema::UGYFEL_Record partner{};
    const bool known = ops::ReadEqual(man.Ugyfel(), 0, ops::FixedCode(code, 6).constData(), 6, partner);
    auto text = [](const char* bytes, int width) { return FromCp1250(QByteArrayView(bytes, width)).trimmed(); };
    book.SetActiveCell(kSupplierRow, 1);
    writer.WriteCell(2, texts.Slot(12), 6);
    // The code and comma are written even for a partner not on file, so that SheetSupplier can
    // still find the sheet.
    writer.WriteCell(3, name + QStringLiteral(", ") + (known ? text(partner.nev, 40) : QString()), 6);
    book.SetActiveCell(kAddressRow, 1);
    writer.WriteCell(2, texts.Slot(13), 6);
    if (known) {
        writer.WriteCell(3,
                         QString::number(partner.irsz) + QStringLiteral(", ") + text(partner.varos, 30) + u' '
                             + text(partner.utca, 30),
                         6);
        book.SetActiveCell(kPartnerTextRow, 1);
        writer.WriteCell(3, PartnerTextLines(man, partner, {texts.Slot(18), texts.Slot(19)}), 6);
    }
    writer.StyleInfoRows(1, kSupplierColumns, kProjectRow, kTitleRow - kProjectRow);
    book.SetActiveCell(kTitleRow, 1);
    writer.WriteRow(1, texts.Slot(16), QString());
    writer.StyleColumnHeader(1, kSupplierColumns, kTitleRow, 1);
}

// Writes to the current sheet, which the caller must have set. Column 7 is left alone, so a text
// there, which ReadSupplierSheets reads back, survives a refresh.
void WriteItemRow(TF1Book6& book, int row, const TBookRow& item)
{
    book.SetText(row, 1, QString::fromLatin1(item.article));
    book.SetText(row, 2, item.name);
    book.SetNumber(row, kQuantityColumn, item.quantity);
    book.SetNumber(row, kPriceColumn, item.price);
    book.SetNumber(row, 5, item.lastPrice);
    if (item.lastDate != 0)
        book.SetText(row, 6, DateToText(item.lastDate));
    else
        book.SetText(row, 6, QString());
    book.SetText(row, kMarkColumn, item.mark);
}

// Both marks count, so an item going from to-order to ordered leaves the marked quantity
// unchanged.
bool Counts(const QString& mark, const TRenv02Texts& texts) { return mark == texts.Slot(26) || mark == texts.Slot(8); }

// The quantity marked to order or ordered of the article over every
// supplier sheet.
double MarkedQuantity(TF1Book6& book, const QString& article, const TRenv02Texts& texts)
{
    double total = 0;
    for (int sheet = kSumSheet + 1; sheet <= book.NumSheets(); ++sheet)
        if (const int row = ItemRow(book, sheet, article); row != 0 && Counts(CellText(book, sheet, row, kMarkColumn), texts))
            total += CellNumber(book, sheet, row, kQuantityColumn);
    return total;
}

// Fills the three columns after the supplier blocks, on the current sheet. With two suppliers
// these are 9, 10 and 11; demand 10, reserved 3 and marked 4 give 7, 4 and 6. An article without
// demand figures counts as zero demand, so its last figure is minus the marked quantity.
void WriteTotals(TF1Book6& book, int row, const QString& article, const TRenv02Texts& texts,
                 const TDemandByArticle& demand)
{
    const int suppliers = book.NumSheets() - 1;
    const auto found = demand.find(article.toLatin1());
    const TArticleDemand figures = found != demand.end() ? found->second : TArticleDemand{};
    const double marked = MarkedQuantity(book, article, texts);
    book.SetNumber(row, 3 * suppliers + 3, figures.demand - figures.reserved);
    book.SetNumber(row, 3 * suppliers + 4, marked);
    book.SetNumber(row, 3 * suppliers + 5, figures.demand - marked);
}

// Merges fresh candidates into the sheets: a known article is overwritten in its row, a new one
// goes to the first free row, and a new supplier gets a sheet. Rows the candidates don't mention
// stay as they are.
void TakeCandidates(TF1Book6& book, TTopMan& man, const std::vector<TCandidateRecord>& candidates,
                    const TRenv02Texts& texts, const TBookHead& head)
{
    for (const TSupplierSheet& fresh : BuildSupplierSheets(man, candidates, texts.Slot(7))) {
        const QString supplier = FromCp1250(fresh.supplier).trimmed();
        int sheet = SheetOf(book, supplier);
        if (sheet == 0) {
            AddSupplierSheet(book, man, fresh.supplier, texts, head);
            sheet = book.NumSheets();
        }
        // WriteItemRow has no sheet argument, so the right sheet must be current before the rows
        // are written.
        book.SetSheet(sheet);
        for (const TBookRow& item : fresh.rows) {
            int row = ItemRow(book, sheet, QString::fromLatin1(item.article));
            if (row == 0)
                row = EndOfItems(book, sheet);
            const QString mark = CellText(book, sheet, row, kMarkColumn);
            // A new row has an empty mark and is written. A row with any other mark than these,
            // such as the ordered one in Slot(26), keeps its quantity, prices and mark.
            if (mark.isEmpty() || mark == texts.Slot(7) || mark == texts.Slot(8))
                WriteItemRow(book, row, item);
        }
    }
}

} // namespace

void BuildOrderBook(TF1Book6& book, TTopMan& man, const std::vector<TCandidateRecord>& candidates,
                    const TRenv02Texts& texts, const TBookHead& head, const TDemandByArticle& demand)
{
    // Going down to one sheet drops the supplier sheets, so the candidates start from nothing. The
    // summary sheet stays and is cleared separately.
    book.SetNumSheets(1);
    book.SetSheet(kSumSheet);
    book.ClearRange(1, 1, std::max(1, book.LastRow()), std::max(1, book.LastCol()), SheetClearAll);
    book.SetSheetName(kSumSheet, QStringLiteral("SUM"));
    book.SetColWidthUnits(0);  // widths in 1/256 of a character
    TakeCandidates(book, man, candidates, texts, head);
    // Must come last: the summary's width and contents are taken from the supplier sheets.
    WriteSummary(book, texts, head, demand);
}

void RefreshOrderBook(TF1Book6& book, TTopMan& man, const std::vector<TCandidateRecord>& candidates,
                      const TRenv02Texts& texts, const TBookHead& head, const TDemandByArticle& demand)
{
    TakeCandidates(book, man, candidates, texts, head);
    WriteSummary(book, texts, head, demand);
}

// Rebuilds the summary from the supplier sheets alone and leaves it current. Its columns are
// article and name, three per supplier and three totals: 11 with two suppliers.
void WriteSummary(TF1Book6& book, const TRenv02Texts& texts, const TBookHead& head, const TDemandByArticle& demand)
{
    book.SetSheet(kSumSheet);
    // Clearing the whole used range also removes totals left in other columns when the number of
    // suppliers has changed.
    if (book.LastRow() > 0 && book.LastCol() > 0)
        book.ClearRange(1, 1, book.LastRow(), book.LastCol(), SheetClearAll);
    const int suppliers = book.NumSheets() - 1;
    TF1Pri writer(book, {}, QString(), false);
    WriteHead(writer, 3 * suppliers + 5, texts, head);
    book.SetColWidthUnits(0);  // widths in 1/256 of a character
    // One running column serves the three lists: article and name, then the same list once per
    // supplier, then the totals.
    int col = 1;
    SetWidths(book, col, texts.Slot(37));
    for (int j = 0; j < suppliers; ++j)
        SetWidths(book, col, texts.Slot(38));
    SetWidths(book, col, texts.Slot(40));
    writer.StyleInfoRows(1, 3 * suppliers + 5, kProjectRow, kSumTitleRow - kProjectRow);
    writer.StyleColumnHeader(1, 3 * suppliers + 5, kSumTitleRow, 1);
    SetTitles(book, kSumTitleRow, 1, texts.Slot(35));
    // The map gives one summary row per article, sorted by article, however many suppliers offer
    // it.
    std::map<QString, std::vector<std::pair<int, int>>> places;  // article: sheet and row
    std::map<QString, QString> names;
    for (int sheet = kSumSheet + 1; sheet <= book.NumSheets(); ++sheet) {
        const QString supplier = SheetSupplier(book, sheet);
        // A sheet's block starts at 3 * sheet - 3: sheet 2 has columns 3 to 5, sheet 3 has 6 to 8.
        // ToggleMarks and TakeSummaryEntry calculate the sheet back from the column, so all three
        // must change together.
        book.SetText(kSumSupplierRow, 3 * sheet - 3, supplier);
        SetTitles(book, kSumTitleRow, 3 * sheet - 3, texts.Slot(36));
        for (int row = kFirstItemRow; !CellText(book, sheet, row, 1).isEmpty(); ++row) {
            const QString article = CellText(book, sheet, row, 1);
            places[article].push_back({sheet, row});
            // emplace keeps the first name found, so the lowest-numbered sheet decides it.
            names.emplace(article, CellText(book, sheet, row, 2));
        }
    }
    book.SetText(kSumSupplierRow, 3 * suppliers + 3, texts.Slot(41));
    SetTitles(book, kSumTitleRow, 3 * suppliers + 3, texts.Slot(39));
    int row = kFirstSumRow;
    for (const auto& [article, at] : places) {
        book.SetText(row, 1, article);
        book.SetText(row, 2, names[article]);
        for (const auto& [sheet, itemRow] : at) {
            // The formula needs the sheet's name, not the supplier cell used for the heading.
            const QString supplier = book.SheetName(sheet);
            book.SetFormula(row, 3 * sheet - 3, Link(supplier, "C", itemRow));
            book.SetFormula(row, 3 * sheet - 2, Link(supplier, "D", itemRow));
            book.SetFormula(row, 3 * sheet - 1, Link(supplier, "I", itemRow));
        }
        WriteTotals(book, row, article, texts, demand);
        ++row;
    }
    book.Recalc();
}

// Sheet 2 becomes element 0, and row kFirstItemRow becomes rows[0]. WriteMarks finds the cells
// again by these positions, so neither vector may be reordered or thinned out in between.
std::vector<TSupplierSheet> ReadSupplierSheets(TF1Book6& book)
{
    std::vector<TSupplierSheet> sheets;
    for (int sheet = kSumSheet + 1; sheet <= book.NumSheets(); ++sheet) {
        TSupplierSheet read;
        read.supplier = ops::FixedCode(ToCp1250(SheetSupplier(book, sheet)), 6);
        for (int row = kFirstItemRow; !CellText(book, sheet, row, 1).isEmpty(); ++row) {
            TBookRow item;
            item.article = ToCp1250(CellText(book, sheet, row, 1));
            item.name = CellText(book, sheet, row, 2);
            item.quantity = CellNumber(book, sheet, row, kQuantityColumn);
            item.price = CellNumber(book, sheet, row, kPriceColumn);
            item.lastPrice = CellNumber(book, sheet, row, 5);
            item.lastDate = TextToDate(CellText(book, sheet, row, 6));
            item.text = CellText(book, sheet, row, 7);
            item.mark = CellText(book, sheet, row, kMarkColumn);
            read.rows.push_back(item);
        }
        sheets.push_back(read);
    }
    return sheets;
}

// Writes back nothing but the marks, at the positions ReadSupplierSheets took them from. The
// recalculation brings them into the summary's links; the totals there are not rewritten.
void WriteMarks(TF1Book6& book, const std::vector<TSupplierSheet>& sheets)
{
    const int current = book.Sheet();
    for (size_t i = 0; i < sheets.size(); ++i) {
        book.SetSheet(int(i) + kSumSheet + 1);
        for (size_t r = 0; r < sheets[i].rows.size(); ++r)
            book.SetText(kFirstItemRow + int(r), kMarkColumn, sheets[i].rows[r].mark);
    }
    book.SetSheet(current);
    book.Recalc();
}

namespace {

// Needed after a quantity or mark changes, because the totals are numbers and don't follow a
// recalculation. An article missing from the summary changes no row.
void RecomputeSummaryRow(TF1Book6& book, const QString& article, const TRenv02Texts& texts,
                         const TDemandByArticle& demand)
{
    const int current = book.Sheet();
    book.SetSheet(kSumSheet);
    for (int row = kFirstSumRow; !CellText(book, kSumSheet, row, 1).isEmpty(); ++row)
        if (CellText(book, kSumSheet, row, 1) == article) {
            // WriteTotals writes to the current sheet, which is why the summary was selected
            // above.
            WriteTotals(book, row, article, texts, demand);
            break;
        }
    book.Recalc();
    book.SetSheet(current);
}

// Slot(8) goes to Slot(7), and any other mark, an empty one included, goes to Slot(8).
void ToggleMark(TF1Book6& book, int sheet, int row, const TRenv02Texts& texts)
{
    const int current = book.Sheet();
    book.SetSheet(sheet);
    book.SetText(row, kMarkColumn, CellText(book, sheet, row, kMarkColumn) == texts.Slot(8) ? texts.Slot(7) : texts.Slot(8));
    book.SetSheet(current);
}

} // namespace

bool ToggleMarks(TF1Book6& book, const TRenv02Texts& texts, const TDemandByArticle& demand)
{
    const int sheet = book.Sheet();
    const int firstCol = book.SelStartCol();
    const int lastCol = book.SelEndCol();
    const bool summary = sheet == kSumSheet;
    // Accepts a selection one column wide: the mark column of a supplier sheet, or a column such
    // as 5, 8 or 11 on the summary.
    if (firstCol != lastCol || (summary ? firstCol % 3 != 2 || firstCol < 5 : firstCol != kMarkColumn))
        return false;
    // Column 5 gives sheet 2 and column 8 gives sheet 3. With two suppliers column 11 is the last
    // total; it gives sheet 4, which doesn't exist, and is refused below.
    const int targetSheet = summary ? (firstCol + 1) / 3 : sheet;
    if (targetSheet <= kSumSheet || targetSheet > book.NumSheets())
        return false;
    // A selection that starts in the heading is cut to the list, so titles are not taken for
    // articles.
    const int firstRow = std::max(book.SelStartRow(), summary ? kFirstSumRow : kFirstItemRow);
    for (int row = firstRow; row <= book.SelEndRow(); ++row) {
        const QString article = CellText(book, sheet, row, 1);
        if (article.isEmpty())
            continue;
        // On the summary the article may sit in another row of the supplier's sheet, or be absent
        // there, in which case it is skipped.
        const int itemRow = summary ? ItemRow(book, targetSheet, article) : row;
        if (itemRow == 0)
            continue;
        ToggleMark(book, targetSheet, itemRow, texts);
        // Follows each toggle, as the marked quantity has just changed.
        RecomputeSummaryRow(book, article, texts, demand);
    }
    return true;
}

// Passes a value typed over a summary link on to the supplier sheet and puts the link back. It
// works only while the summary is current and inside the supplier blocks: with two suppliers,
// columns 3 to 8.
void TakeSummaryEntry(TF1Book6& book, int row, int col, const TRenv02Texts& texts, const TDemandByArticle& demand)
{
    const int suppliers = book.NumSheets() - 1;
    if (book.Sheet() != kSumSheet || row < kFirstSumRow || col <= 2 || col > 3 * suppliers + 2)
        return;
    // Column 7 gives sheet 3 and part 1, that supplier's price.
    const int sheet = col / 3 + 1;
    const int part = col - (3 * sheet - 3);  // 0 quantity, 1 price, 2 mark
    const QString article = CellText(book, kSumSheet, row, 1);
    const int itemRow = ItemRow(book, sheet, article);
    const QString supplier = book.SheetName(sheet);
    static const char* const columns[] = {"C", "D", "I"};
    // The supplier doesn't offer the article, or the row is below the list, so there is no item to
    // take the entry and the cell is emptied.
    if (itemRow == 0) {
        book.SetText(row, col, QString());
        return;
    }
    if (part < 2) {
        // Read before the sheet is switched, since Number works on the current one.
        const double value = book.Number(row, col);
        book.SetSheet(sheet);
        book.SetNumber(itemRow, part == 0 ? kQuantityColumn : kPriceColumn, value);
        book.SetSheet(kSumSheet);
    }
    // A mark typed here is not carried over: the link replaces it, and marks on the summary change
    // through ToggleMarks.
    book.SetFormula(row, col, Link(supplier, columns[part], itemRow));
    RecomputeSummaryRow(book, article, texts, demand);
}

// The set drops repeats, so an article offered by several suppliers comes back once, in byte
// order.
std::vector<QByteArray> ArticlesOnSheets(TF1Book6& book)
{
    std::set<QByteArray> articles;
    for (int sheet = kSumSheet + 1; sheet <= book.NumSheets(); ++sheet)
        for (int row = kFirstItemRow; !CellText(book, sheet, row, 1).isEmpty(); ++row)
            articles.insert(ToCp1250(CellText(book, sheet, row, 1)));
    return {articles.begin(), articles.end()};
}

// Year 2005 and group 17 give "R0517.vts": two digits of the year, then the group without padding.
// No separator is added after dataFolder, so it must already end in one; a blank subfolder is left
// out.
QString OrderBookFileName(const QString& dataFolder, const QString& subFolder, int year, int32_t group)
{
    QString folder = dataFolder;
    if (!subFolder.trimmed().isEmpty())
        folder += subFolder.trimmed() + u'/';
    return folder + u'R' + QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')) + QString::number(group)
           + QStringLiteral(".vts");
}

} // namespace supplierorders
