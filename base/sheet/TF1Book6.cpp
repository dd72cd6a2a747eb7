// Cells, the active cell, sheets and settings of the workbook. Formats are in
// TF1Book6Format.cpp, editing in TF1Book6Edit.cpp, files in TF1Book6Files.cpp.
#include "base/sheet/TF1Book6.h"

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/sheet/SheetCalc.h"
#include "base/sheet/SheetNumberFormat.h"

#include <algorithm>
#include <cstring>
#include <span>

// Holds the sheets, the style table and the view settings, and carries out the changes to them.
// Cell contents go in through StoreCell, PutCell or PutCells, which keep formulaCount_ right and
// tell calc_ which cell changed. Changed then raises the stamp and informs the listener. Reading
// goes the other way: a formula cell stores only its text, and CellValue asks calc_ for the
// result. Rows, columns and sheets count from one in the public calls, while sheet_ and parameters
// named sheetIndex count from zero. The functions at the end convert cell names, ranges and sheet
// names in formulas.
TF1Book6::TF1Book6() : calc_(std::make_unique<TSheetCalc>(*this))
{
    // Reset uses calc_, so the calculator must exist by now.
    Reset();
}

// A view may outlive its book (a window's child views go after the window's
// members): it is told, and touches the book no more.
TF1Book6::~TF1Book6()
{
    if (listener_)
        listener_(SheetChangeGone);
}

// Goes back to one empty sheet. The listener is not told, and the view settings, the default font
// and the change stamp stay as they are.
void TF1Book6::Reset()
{
    sheets_.clear();
    sheets_.push_back(std::make_unique<TSheetData>());
    // The old sheets are gone by now, so their names no longer hold up the numbering.
    sheets_[0]->Name = UniqueSheetName();
    sheet_ = 0;
    // Cells refer to styles by identifier, so the table is emptied only after the cells that used
    // it.
    styles_.Clear();
    plainRow_ = {};
    formulaCount_ = 0;
    calc_->Invalidate();
}

void TF1Book6::ThrowBadCell(int row, int col)
{
    throw EBorvikaException(Tr(QStringLiteral("rsSheetBadCell=Érvénytelen cella: %1. sor, %2. oszlop"))
                                .arg(row)
                                .arg(col));
}

// sheet counts from one here, unlike sheet_.
void TF1Book6::CheckSheet(int sheet) const
{
    if (sheet < 1 || sheet > NumSheets())
        throw EBorvikaException(
            Tr(QStringLiteral("rsSheetBadIndex=Nincs ilyen munkalap: %1")).arg(sheet));
}

// Every change ends here. The stamp rises even for a mere selection; modifies tells whether the
// book also counts as modified.
void TF1Book6::Changed(int changes, bool modifies)
{
    ++changeStamp_;
    if (modifies)
        modified_ = true;
    // What happens while the listener is held back is not queued. SetRepaint and
    // SetWrittenElsewhere make up for it by reporting everything once they let it through again.
    if (listener_ && view_.Repaint && !writtenElsewhere_)
        listener_(changes);
}

// For changes that remove or move cells in bulk, where following single cells is not possible:
// formulas are counted afresh and the calculator is invalidated as a whole.
void TF1Book6::StructureChanged(int changes)
{
    CountFormulas();
    calc_->Invalidate();
    Changed(changes);
}

// Visits every cell of every sheet, so it is too slow to run for single cells; those paths adjust
// the count by the difference instead.
void TF1Book6::CountFormulas()
{
    formulaCount_ = 0;
    for (const auto& sheet : sheets_)
        for (const auto& row : sheet->Rows)
            for (const auto& cell : row.Cells)
                formulaCount_ += cell.Kind == TSheetCellKind::Formula;
}

// --- Active cell ----------------------------------------------------------

void TF1Book6::SetRow(int row) { SetActiveCell(row, Col()); }
void TF1Book6::SetCol(int col) { SetActiveCell(Row(), col); }

void TF1Book6::SetActiveCell(int row, int col)
{
    // Checked first, so a bad position leaves the selection as it was.
    CheckCell(row, col);
    SelectCell(Cur(), row, col);
    Changed(SheetChangeSelection, false);
}

int TF1Book6::LastRow() const
{
    // The bounds are worked out only when asked for after a change. The cast is there because this
    // fills in a stored value from inside a const method; the cells do not change.
    if (Cur().BoundsStale)
        const_cast<TSheetData&>(Cur()).RecountBounds();
    return Cur().LastRow;
}

int TF1Book6::LastCol() const
{
    if (Cur().BoundsStale)
        const_cast<TSheetData&>(Cur()).RecountBounds();
    return Cur().LastCol;
}

// --- Cell contents ----------------------------------------------------------

void TF1Book6::StoreCell(int sheetIndex, int row, int col, TSheetCellKind kind, double number,
                         const QString& text)
{
    // The common way in for SetEntry, SetText, SetFormula and SetNumber. It replaces the content
    // and keeps the cell's format.
    CheckCell(row, col);
    auto& sheet = *sheets_[sheetIndex];
    TSheetCell* existing = sheet.Find(row, col);
    // Emptying a cell that does not exist leaves no trace: no cell, no new stamp, no modified
    // mark.
    if (!existing && kind == TSheetCellKind::Empty)
        return;
    TSheetCell& cell = existing ? *existing : sheet.Obtain(row, col);
    // Adds 1 when a formula arrives, takes 1 off when one goes, and 0 otherwise. It needs the old
    // kind, so it must come before the next line.
    formulaCount_ += (kind == TSheetCellKind::Formula) - (cell.Kind == TSheetCellKind::Formula);
    cell.Kind = kind;
    cell.Number = number;
    cell.SetText(text);
    // A cell with neither content nor format is dropped, while a formatted one stays as Empty.
    // After Erase the reference cell is no longer valid.
    if (kind == TSheetCellKind::Empty && cell.Style == 0)
        sheet.Erase(row, col);
    CellTouched(sheetIndex, row, col);
}

void TF1Book6::PutCell(int row, int col, double number, uint32_t styleId)
{
    PutCell(row, col, TSheetCellKind::Number, number, {}, styleId);
}

void TF1Book6::PutCell(int row, int col, const QString& text, uint32_t styleId)
{
    // Refused, unlike in SetText, where an empty text empties the cell.
    if (text.isEmpty())
        throw EBorvikaException(QStringLiteral("TF1Book6::PutCell: empty text"));
    PutCell(row, col, TSheetCellKind::Text, 0, text, styleId);
}

// Sets content and format in one step and makes the cell the active one. The position and the
// style are checked before anything is touched, so a refusal changes nothing.
void TF1Book6::PutCell(int row, int col, TSheetCellKind kind, double number, const QString& text, uint32_t styleId)
{
    CheckCell(row, col);
    if (styleId >= styles_.Count())
        throw EBorvikaException(QStringLiteral("TF1Book6::PutCell: no format %1").arg(styleId));
    auto& sheet = Cur();
    SelectCell(sheet, row, col);
    TSheetCell& cell = sheet.Obtain(row, col);
    // Both callers pass a number or a text, so the count can only fall here.
    formulaCount_ -= cell.Kind == TSheetCellKind::Formula;
    cell.Kind = kind;
    cell.Number = number;
    if (!text.isNull() || cell.HasText()) // a number into a fresh cell has no text to copy
        cell.SetText(text);
    cell.Style = styleId;
    calc_->CellChanged(sheet_, row, col);
    // One report covers the cell and the selection.
    Changed(SheetChangeCells | SheetChangeSelection);
}

namespace {

// A listing's row holds a few short texts, each looked at as it is put:
// a long one four characters at a time, a short one (mostly just written
// character by character, which a wider read would wait for) by character.
bool HasLineBreak(const QString& text)
{
    // A word holds four characters of 16 bits. These constants have the lowest bit, the highest
    // bit and a line break in each of the four lanes.
    constexpr uint64_t kOnes = 0x0001000100010001;
    constexpr uint64_t kHighs = 0x8000800080008000;
    constexpr uint64_t kBreaks = kOnes * u'\n';
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; size > 16 && i + 4 <= size; i += 4) {
        uint64_t word = 0;
        // memcpy reads the four characters without asking for an aligned address.
        std::memcpy(&word, chars + i, sizeof word);
        const uint64_t matches = word ^ kBreaks; // a zero lane where a line break is
        // A lane of 0 minus 1 turns into 0xFFFF and its high bit survives the mask. The letter A
        // gives 0x004B, then 0x004A, and no high bit. A borrow can disturb a higher lane only when
        // a lower one was 0, so the yes or no is still right.
        if ((matches - kOnes) & ~matches & kHighs)
            return true;
    }
    // Takes short texts whole and the rest of long ones: of 18 characters, 16 go by words and 2
    // here.
    for (; i < size; ++i)
        if (chars[i] == u'\n')
            return true;
    return false;
}

} // namespace

// Fills cells of one row and reports once at the end, where a PutCell for each would move the
// selection and call the listener every time. It also works out whether the row is plain, meaning
// of the default height.
void TF1Book6::PutCells(int row, const TPut* cells, size_t count, int activeCol)
{
    CheckCell(row, activeCol);
    auto& sheet = Cur();
    // A row can be plain only if what it already holds is: it was known to be so, or it has no
    // cells yet. This must be asked before the next line clears the mark.
    bool plain = RowKnownPlain(row) || row > int(sheet.Rows.size()) || sheet.Rows[row - 1].Cells.empty();
    // Cleared up front, so an exception in the loop leaves no mark on a row that has changed.
    plainRow_ = {};
    const uint32_t styleCount = styles_.Count();
    for (const TPut& put : std::span(cells, count)) {
        CheckCell(row, put.Col);
        if (put.Style >= styleCount)
            throw EBorvikaException(QStringLiteral("TF1Book6::PutCell: no format %1").arg(put.Style));
        if (put.Text && put.Text->isEmpty())
            throw EBorvikaException(QStringLiteral("TF1Book6::PutCell: empty text"));
        TSheetCell& cell = sheet.Obtain(row, put.Col);
        formulaCount_ -= cell.Kind == TSheetCellKind::Formula;
        // The Text pointer decides the kind: null means the number counts.
        cell.Kind = put.Text ? TSheetCellKind::Text : TSheetCellKind::Number;
        cell.Number = put.Text ? 0 : put.Number;
        // An old text is cleared only if there is one, which spares the call for numbers put into
        // fresh cells.
        if (put.Text)
            cell.SetText(*put.Text);
        else if (cell.HasText())
            cell.SetText(QString());
        cell.Style = put.Style;
        // One cell with another font size, wrapping or a line break settles it for the whole row,
        // and the test is then skipped for the rest. A size of zero or less means the default.
        if (plain) {
            const TSheetStyle& style = styles_.At(put.Style);
            plain = (style.FontSize <= 0 || style.FontSize == defaultFontSize_) && !style.WordWrap
                    && !(put.Text && HasLineBreak(*put.Text));
        }
        calc_->CellChanged(sheet_, row, put.Col);
    }
    SelectCell(sheet, row, activeCol);
    // With no cells only the selection moves, which is no modification. The call must come before
    // plainRow_ is set, because it raises the stamp that the mark records.
    Changed(count > 0 ? SheetChangeCells | SheetChangeSelection : SheetChangeSelection, count > 0);
    // A listing's row mostly is such: its height needs no working out.
    if (plain)
        plainRow_ = {sheet_, row, changeStamp_};
}


void TF1Book6::CellTouched(int sheetIndex, int row, int col)
{
    calc_->CellChanged(sheetIndex, row, col);
    Changed(SheetChangeCells);
}

QString TF1Book6::Entry() const { return Entry(Row(), Col()); }

// Gives what a user would type to get the cell: a number without its cell format, a formula with
// its equals sign. A missing or empty cell gives an empty text.
QString TF1Book6::Entry(int row, int col) const
{
    const TSheetCell* cell = Cur().Find(row, col);
    if (!cell)
        return {};
    switch (cell->Kind) {
    case TSheetCellKind::Number:
        return SheetGeneralNumber(cell->Number);
    case TSheetCellKind::Text:
        return cell->Text();
    case TSheetCellKind::Formula:
        return QStringLiteral("=") + cell->Text();
    case TSheetCellKind::Empty:
        break;
    }
    return {};
}

void TF1Book6::SetEntry(const QString& entry) { SetEntry(Row(), Col(), entry); }

// Decides the kind from the text, in this order: nothing empties the cell, =A1+1 is a formula,
// what SheetParseNumber accepts is a number, and the rest is text. A lone equals sign is not a
// formula and goes on to the later tests.
void TF1Book6::SetEntry(int row, int col, const QString& entry)
{
    double number = 0;
    if (entry.isEmpty())
        StoreCell(sheet_, row, col, TSheetCellKind::Empty, 0, {});
    else if (entry.startsWith(u'=') && entry.size() > 1)
        SetFormula(row, col, entry);
    else if (SheetParseNumber(entry, number))
        StoreCell(sheet_, row, col, TSheetCellKind::Number, number, {});
    else
        StoreCell(sheet_, row, col, TSheetCellKind::Text, 0, entry);
}

QString TF1Book6::Text() const { return Text(Row(), Col()); }
QString TF1Book6::Text(int row, int col) const { return DisplayText(sheet_, row, col); }
void TF1Book6::SetText(const QString& text) { SetText(Row(), Col(), text); }

// The content is text whatever it looks like: 12 stays a text here, while SetEntry would try it as
// a number.
void TF1Book6::SetText(int row, int col, const QString& text)
{
    StoreCell(sheet_, row, col, text.isEmpty() ? TSheetCellKind::Empty : TSheetCellKind::Text, 0, text);
}

QString TF1Book6::Formula() const { return Formula(Row(), Col()); }

// A formula comes back without its equals sign, unlike from Entry; other cells give the same as
// there.
QString TF1Book6::Formula(int row, int col) const
{
    const TSheetCell* cell = Cur().Find(row, col);
    if (cell && cell->Kind == TSheetCellKind::Formula)
        return cell->Text();
    return Entry(row, col);
}

void TF1Book6::SetFormula(const QString& formula) { SetFormula(Row(), Col(), formula); }

void TF1Book6::SetFormula(int row, int col, const QString& formula)
{
    CheckCell(row, col);
    // The stored form has no equals sign, so the caller may pass the formula with or without one.
    const QString text = formula.startsWith(u'=') ? formula.mid(1) : formula;
    // Checked before it is stored, so an exception here leaves the old content in place.
    calc_->CheckFormula(text);
    StoreCell(sheet_, row, col, TSheetCellKind::Formula, 0, text);
}

double TF1Book6::Number() const { return Number(Row(), Col()); }

// Anything that is not a number gives 0, including a text that looks like one.
double TF1Book6::Number(int row, int col) const
{
    const TSheetValue value = Value(row, col);
    return value.Type == TSheetValue::Kind::Number ? value.Number : 0.0;
}

void TF1Book6::SetNumber(double value) { SetNumber(Row(), Col(), value); }

void TF1Book6::SetNumber(int row, int col, double value)
{
    StoreCell(sheet_, row, col, TSheetCellKind::Number, value, {});
}

TSheetValue TF1Book6::Value(int row, int col) const { return CellValue(sheet_, row, col); }

void TF1Book6::Recalc()
{
    calc_->Update();
}

// A missing or empty cell gives the value as constructed. A formula is passed to the calculator,
// as the cell holds no result.
TSheetValue TF1Book6::CellValue(int sheetIndex, int row, int col) const
{
    TSheetValue value;
    const TSheetCell* cell = sheets_[sheetIndex]->Find(row, col);
    if (!cell)
        return value;
    switch (cell->Kind) {
    case TSheetCellKind::Number:
        value.Type = TSheetValue::Kind::Number;
        value.Number = cell->Number;
        break;
    case TSheetCellKind::Text:
        value.Type = TSheetValue::Kind::Text;
        value.Text = cell->Text();
        break;
    case TSheetCellKind::Formula:
        return calc_->Result(sheetIndex, row, col);
    case TSheetCellKind::Empty:
        break;
    }
    return value;
}

// Only numbers go through the cell's number format, whether typed or worked out by a formula. A
// text, or a formula's text result, is shown as it is.
QString TF1Book6::DisplayText(int sheetIndex, int row, int col) const
{
    const TSheetCell* cell = sheets_[sheetIndex]->Find(row, col);
    if (!cell || cell->Kind == TSheetCellKind::Empty)
        return {};
    if (cell->Kind == TSheetCellKind::Text)
        return cell->Text();
    const TSheetValue value = CellValue(sheetIndex, row, col);
    if (value.Type == TSheetValue::Kind::Number)
        return SheetFormatNumber(value.Number, styles_.At(cell->Style).NumberFormat);
    return value.Text;
}

// --- Sheets -------------------------------------------------------------------

QString TF1Book6::UniqueSheetName() const
{
    // Takes the first free number, ignoring case: with a sheet called lap1 the answer is Lap2. The
    // loop ends because the sheets are finite in number.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Lap%1").arg(n);
        const bool taken = std::any_of(sheets_.begin(), sheets_.end(), [&](const auto& s) {
            return s->Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            return name;
    }
}

void TF1Book6::SetSheet(int sheet)
{
    CheckSheet(sheet);
    sheet_ = sheet - 1;
    // Turning to another sheet does not count as modifying the book.
    Changed(SheetChangeSheets, false);
}

// Works at the end of the list: from 3 sheets to 5 it inserts two at position 4, and from 5 to 3
// it deletes two from position 4. An equal count does nothing.
void TF1Book6::SetNumSheets(int count)
{
    if (count < 1)
        throw EBorvikaException(Tr(QStringLiteral("rsSheetBadIndex=Nincs ilyen munkalap: %1")).arg(count));
    if (count > NumSheets())
        InsertSheets(NumSheets() + 1, count - NumSheets());
    else if (count < NumSheets())
        DeleteSheets(count + 1, NumSheets() - count);
}

QString TF1Book6::SheetName(int sheet) const
{
    CheckSheet(sheet);
    return sheets_[sheet - 1]->Name;
}

// Allows up to 31 characters, not all blank, without the characters xlsx forbids, without control
// characters and without a leading apostrophe. Whether the name is already taken is left to
// SetSheetName.
bool TF1Book6::IsValidSheetName(const QString& name)
{
    static const QString kForbidden = QStringLiteral("[]:*?/\\");
    bool valid = !name.trimmed().isEmpty() && name.size() <= 31 && !name.startsWith(u'\'');
    for (QChar ch : name)
        valid = valid && !kForbidden.contains(ch) && ch.unicode() >= 0x20;
    return valid;
}

void TF1Book6::SetSheetName(int sheet, const QString& name)
{
    CheckSheet(sheet);
    bool bad = !IsValidSheetName(name);
    // The sheet itself is left out of the comparison, so a name can be changed in case alone.
    for (int i = 0; i < NumSheets(); ++i)
        bad = bad || (i != sheet - 1 && sheets_[i]->Name.compare(name, Qt::CaseInsensitive) == 0);
    if (bad)
        throw EBorvikaException(Tr(QStringLiteral("rsSheetBadName=Érvénytelen munkalapnév: %1")).arg(name));
    if (sheets_[sheet - 1]->Name == name)
        return;
    // Copied before it is overwritten, as the formulas are searched for the old name.
    const QString oldName = sheets_[sheet - 1]->Name;
    sheets_[sheet - 1]->Name = name;
    // References to the sheet follow its new name; a workbook without
    // formulas (a listing's) has none to look for, and keeps its count.
    if (formulaCount_ > 0)
        for (auto& data : sheets_)
            for (auto& row : data->Rows)
                for (auto& cell : row.Cells)
                    if (cell.Kind == TSheetCellKind::Formula)
                        cell.SetText(SheetRenameSheetInFormula(cell.Text(), oldName, name));
    calc_->Invalidate();
    Changed(SheetChangeSheets);
}

// sheet may be one past the last, which appends. The limit is checked before the first sheet is
// made, so either all are added or none.
void TF1Book6::InsertSheets(int sheet, int count)
{
    if (sheet < 1 || sheet > NumSheets() + 1 || count < 1)
        throw EBorvikaException(Tr(QStringLiteral("rsSheetBadIndex=Nincs ilyen munkalap: %1")).arg(sheet));
    if (NumSheets() + count > kMaxSheets)
        throw EBorvikaException(
            Tr(QStringLiteral("rsSheetTooMany=Egy munkafüzetben legfeljebb %1 munkalap lehet."))
                .arg(kMaxSheets));
    for (int i = 0; i < count; ++i) {
        auto data = std::make_unique<TSheetData>();
        // Named before it joins the list, but after the ones inserted before it, so each gets a
        // different number.
        data->Name = UniqueSheetName();
        sheets_.insert(sheets_.begin() + sheet - 1 + i, std::move(data));
    }
    // The same sheet stays current: with sheet_ at 1, one sheet inserted at the front moves it to
    // 2.
    if (sheet - 1 <= sheet_)
        sheet_ += count;
    // New sheets hold no formulas: the count stays (a listing adds a sheet
    // to a workbook of a sheet's limit of rows).
    calc_->Invalidate();
    Changed(SheetChangeSheets);
}

void TF1Book6::DeleteSheets(int sheet, int count)
{
    CheckSheet(sheet);
    // The range must lie within the book and leave at least one sheet.
    if (count < 1 || sheet + count - 1 > NumSheets() || count >= NumSheets())
        throw EBorvikaException(Tr(QStringLiteral("rsSheetBadIndex=Nincs ilyen munkalap: %1")).arg(sheet + count - 1));
    sheets_.erase(sheets_.begin() + sheet - 1, sheets_.begin() + sheet - 1 + count);
    // With 5 sheets and sheets 2 and 3 deleted, a sheet_ of 3 becomes 1 and means the same sheet.
    // A sheet_ of 2 was deleted itself, so the one that moved into the gap, at 1, becomes current.
    // At the end of the list the last one left is taken.
    if (sheet_ >= sheet - 1 + count)
        sheet_ -= count;
    else if (sheet_ >= sheet - 1)
        sheet_ = std::min(sheet - 1, NumSheets() - 1);
    // Formulas may have gone with the sheets, so here the count is taken afresh, unlike after an
    // insertion.
    StructureChanged(SheetChangeSheets);
}

// An empty name or a size not above zero leaves that part as it was, which is how
// SetDefaultFontSize changes the size alone.
void TF1Book6::SetDefaultFont(const QString& name, double size)
{
    if (!name.isEmpty())
        defaultFontName_ = name;
    if (size > 0)
        defaultFontSize_ = size;
    Changed(SheetChangeCells | SheetChangeLayout);
}

void TF1Book6::SetDefaultFontSize(double size)
{
    SetDefaultFont({}, size);
}

// --- Settings ---------------------------------------------------------------------

void TF1Book6::ChangeSetup(const std::function<void(TSheetPageSetup&)>& change)
{
    // The setters for margins, headers and the like all pass through here. They touch the current
    // sheet only.
    change(Cur().PageSetup);
    Changed(SheetChangeLayout);
}

void TF1Book6::ChangeSheetView(const std::function<void(TSheetData&)>& change)
{
    // Also works on the current sheet, while ChangeView changes flags shared by the whole book.
    change(Cur());
    Changed(SheetChangeLayout);
}

void TF1Book6::ChangeView(const std::function<void(ViewFlags&)>& change)
{
    change(view_);
    Changed(SheetChangeLayout);
}

void TF1Book6::SetPageSetup(const TSheetPageSetup& setup)
{
    // The area is checked before anything is stored, so a bad one leaves the whole setup as it
    // was. An empty area is allowed and sets no limits.
    if (!setup.PrintArea.isEmpty()) {
        TSheetRange range;
        if (!SheetParseRange(setup.PrintArea, range))
            throw EBorvikaException(Tr(QStringLiteral("rsSheetBadRange=Érvénytelen tartomány: %1")).arg(setup.PrintArea));
    }
    ChangeSetup([&](TSheetPageSetup& s) { s = setup; });
}

void TF1Book6::SetPrintLeftMargin(double v) { ChangeSetup([v](TSheetPageSetup& s) { s.PrintLeftMargin = v; }); }
void TF1Book6::SetPrintRightMargin(double v) { ChangeSetup([v](TSheetPageSetup& s) { s.PrintRightMargin = v; }); }
void TF1Book6::SetPrintTopMargin(double v) { ChangeSetup([v](TSheetPageSetup& s) { s.PrintTopMargin = v; }); }
void TF1Book6::SetPrintBottomMargin(double v) { ChangeSetup([v](TSheetPageSetup& s) { s.PrintBottomMargin = v; }); }
void TF1Book6::SetPrintHeaderMargin(double v) { ChangeSetup([v](TSheetPageSetup& s) { s.PrintHeaderMargin = v; }); }
void TF1Book6::SetPrintFooterMargin(double v) { ChangeSetup([v](TSheetPageSetup& s) { s.PrintFooterMargin = v; }); }
void TF1Book6::SetPrintHeader(const QString& t) { ChangeSetup([&t](TSheetPageSetup& s) { s.PrintHeader = t; }); }
void TF1Book6::SetPrintFooter(const QString& t) { ChangeSetup([&t](TSheetPageSetup& s) { s.PrintFooter = t; }); }
void TF1Book6::SetPrintGridLines(bool on) { ChangeSetup([on](TSheetPageSetup& s) { s.PrintGridLines = on; }); }
void TF1Book6::SetPrintHCenter(bool on) { ChangeSetup([on](TSheetPageSetup& s) { s.PrintHCenter = on; }); }
void TF1Book6::SetPrintVCenter(bool on) { ChangeSetup([on](TSheetPageSetup& s) { s.PrintVCenter = on; }); }
void TF1Book6::SetPrintLandscape(bool on) { ChangeSetup([on](TSheetPageSetup& s) { s.PrintLandscape = on; }); }

void TF1Book6::SetPrintArea(const QString& area)
{
    TSheetPageSetup setup = PageSetup();
    setup.PrintArea = area;
    // Goes through the full setup to get the same check, which ChangeSetup alone would skip.
    SetPageSetup(setup);
}

TSheetRange TF1Book6::PrintRange() const
{
    TSheetRange range;
    if (SheetParseRange(PageSetup().PrintArea, range))
        return range;
    // Without a usable area the range runs from A1 to the last used cell. An empty sheet still
    // gives one cell.
    return TSheetRange{1, 1, std::max(LastRow(), 1), std::max(LastCol(), 1)};
}

void TF1Book6::SetShowGridLines(bool on) { ChangeSheetView([on](TSheetData& s) { s.ShowGridLines = on; }); }
void TF1Book6::SetShowColHeading(bool on) { ChangeSheetView([on](TSheetData& s) { s.ShowColHeading = on; }); }
void TF1Book6::SetShowRowHeading(bool on) { ChangeSheetView([on](TSheetData& s) { s.ShowRowHeading = on; }); }
void TF1Book6::SetBackColor(int c) { ChangeSheetView([c](TSheetData& s) { s.BackColor = c; }); }
void TF1Book6::SetHdrWidth(int w) { ChangeSheetView([w](TSheetData& s) { s.HdrWidth = w; }); }
// Held to one less than the limit, so at least one row can always scroll.
void TF1Book6::SetFixedRows(int n) { ChangeSheetView([n](TSheetData& s) { s.FixedRows = std::clamp(n, 0, kMaxRow - 1); }); }
void TF1Book6::SetFixedCols(int n) { ChangeSheetView([n](TSheetData& s) { s.FixedCols = std::clamp(n, 0, kMaxCol - 1); }); }

// Scrolling is reported as a selection change and does not modify the book.
void TF1Book6::SetTopLeft(int topRow, int leftCol)
{
    CheckCell(topRow, leftCol);
    Cur().TopRow = topRow;
    Cur().LeftCol = leftCol;
    Changed(SheetChangeSelection, false);
}

void TF1Book6::SetEnableProtection(bool on) { ChangeView([on](ViewFlags& v) { v.EnableProtection = on; }); }
void TF1Book6::SetAllowDelete(bool on) { ChangeView([on](ViewFlags& v) { v.AllowDelete = on; }); }
void TF1Book6::SetAllowMoveRange(bool on) { ChangeView([on](ViewFlags& v) { v.AllowMoveRange = on; }); }
void TF1Book6::SetAllowFillRange(bool on) { ChangeView([on](ViewFlags& v) { v.AllowFillRange = on; }); }
void TF1Book6::SetShowLockedCellsError(bool on) { ChangeView([on](ViewFlags& v) { v.ShowLockedCellsError = on; }); }
void TF1Book6::SetShowSelections(bool on) { ChangeView([on](ViewFlags& v) { v.ShowSelections = on; }); }
void TF1Book6::SetShowEditBar(bool on) { ChangeView([on](ViewFlags& v) { v.ShowEditBar = on; }); }
void TF1Book6::SetShowEditBarCellRef(bool on) { ChangeView([on](ViewFlags& v) { v.ShowEditBarCellRef = on; }); }
void TF1Book6::SetShowTabs(int tabs) { ChangeView([tabs](ViewFlags& v) { v.ShowTabs = tabs; }); }
void TF1Book6::SetShowHScrollBar(bool on) { ChangeView([on](ViewFlags& v) { v.ShowHScrollBar = on; }); }
void TF1Book6::SetShowVScrollBar(bool on) { ChangeView([on](ViewFlags& v) { v.ShowVScrollBar = on; }); }
void TF1Book6::SetScrollToLastRC(bool on) { ChangeView([on](ViewFlags& v) { v.ScrollToLastRC = on; }); }
void TF1Book6::SetBorderStyle(int style) { ChangeView([style](ViewFlags& v) { v.BorderStyle = style; }); }
void TF1Book6::SetExtraColor(int c) { ChangeView([c](ViewFlags& v) { v.ExtraColor = c; }); }
// The scale is a percentage, held to 10 to 400, the range that xlsx can store.
void TF1Book6::SetViewScale(int p) { ChangeView([p](ViewFlags& v) { v.ViewScale = std::clamp(p, 10, 400); }); }

void TF1Book6::SetRepaint(bool on)
{
    view_.Repaint = on;
    // Changes made while repainting was off were not passed on, so everything is reported as
    // possibly changed. This is a plain switch: nested pairs of off and on are not counted.
    if (on)
        Changed(SheetChangeCells | SheetChangeLayout | SheetChangeSheets | SheetChangeSelection, false);
}

void TF1Book6::SetWrittenElsewhere(bool on)
{
    if (on == writtenElsewhere_)
        return;
    writtenElsewhere_ = on;
    // The listener is called directly, as Changed would drop the message while the flag is set.
    // When the flag goes off, everything else is reported too, since changes in between were not.
    if (listener_)
        listener_(on ? SheetChangeWriter
                     : SheetChangeWriter | SheetChangeCells | SheetChangeLayout | SheetChangeSheets |
                           SheetChangeSelection);
}

bool TF1Book6::CellLocked(int row, int col) const
{
    // The mark on the cell counts only while protection is on.
    return view_.EnableProtection && CellStyle(row, col).Locked;
}

// --- Cell names -------------------------------------------------------------------

QString SheetColumnName(int col)
{
    QString name;
    // Letters stand for 1 to 26 with no zero, hence the minus one in both steps. Column 28 gives B
    // and leaves 1, which gives A, so AB; column 26 gives Z and leaves 0. A column below 1 gives
    // an empty name.
    while (col > 0) {
        const int rest = (col - 1) % 26;
        name.prepend(QChar(u'A' + rest));
        col = (col - 1) / 26;
    }
    return name;
}

QString SheetCellName(int row, int col)
{
    return SheetColumnName(col) + QString::number(row);
}

// Reads names such as $b$12 as row 12, column 2. row and col may be written even when the result
// is false, so they count only after a true.
bool SheetParseCellName(const QString& text, int& row, int& col)
{
    QString t = text.trimmed().toUpper();
    t.remove(u'$');
    int i = 0;
    col = 0;
    // Stops after three letters. A fourth would be left in the row part, which then fails to read
    // as a number.
    while (i < t.size() && t[i] >= u'A' && t[i] <= u'Z' && i < 3)
        col = col * 26 + (t[i++].unicode() - u'A' + 1);
    if (i == 0 || i == t.size())
        return false;
    bool ok = false;
    row = t.mid(i).toInt(&ok);
    // toInt accepts a sign, so the digit test is what keeps out A+5.
    return ok && row >= 1 && row <= TF1Book6::kMaxRow && col >= 1 && col <= TF1Book6::kMaxCol
           && t[i].isDigit();
}

// Accepts one cell or two with a colon, with or without a sheet name in front, and puts the
// corners in order: Lap1!C5:A2 gives rows 2 to 5 and columns 1 to 3. The sheet name is dropped,
// not checked. After a false the range may be partly filled.
bool SheetParseRange(const QString& text, TSheetRange& range)
{
    QString t = text.trimmed();
    // The last exclamation mark is taken, because a quoted sheet name may contain one itself.
    const int bang = t.lastIndexOf(u'!');
    if (bang >= 0)
        t = t.mid(bang + 1);
    const QStringList parts = t.split(u':');
    if (parts.size() > 2)
        return false;
    if (!SheetParseCellName(parts[0], range.Row1, range.Col1))
        return false;
    if (parts.size() == 1) {
        range.Row2 = range.Row1;
        range.Col2 = range.Col1;
        return true;
    }
    if (!SheetParseCellName(parts[1], range.Row2, range.Col2))
        return false;
    if (range.Row1 > range.Row2)
        std::swap(range.Row1, range.Row2);
    if (range.Col1 > range.Col2)
        std::swap(range.Col1, range.Col2);
    return true;
}

namespace {

// Letters, digits and underscores can stand bare unless a digit comes first. Other names are put
// in apostrophes with inner ones doubled, so It's becomes 'It''s'.
QString QuotedSheetName(const QString& name)
{
    bool plain = !name.isEmpty() && !name[0].isDigit();
    for (QChar ch : name)
        plain = plain && (ch.isLetterOrNumber() || ch == u'_');
    if (plain)
        return name;
    QString quoted = name;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

// Copies the formula in one pass and swaps only references to the old sheet. Renaming Lap1 to My
// data turns SUM(Lap1!A1)+'lap1'!B2 into SUM('My data'!A1)+'My data'!B2.
QString SheetRenameSheetInFormula(const QString& formula, const QString& oldName, const QString& newName)
{
    QString out;
    const QString replacement = QuotedSheetName(newName) + u'!';
    int i = 0;
    while (i < formula.size()) {
        const QChar ch = formula[i];
        if (ch == u'"') { // a text constant is copied as it stands
            // A doubled quote inside a text simply ends one piece and starts the next, and both
            // are copied. An unclosed text runs to the end.
            const int end = formula.indexOf(u'"', i + 1);
            const int stop = end < 0 ? formula.size() : end + 1;
            out += formula.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (ch == u'\'') {
            int j = i + 1;
            QString name;
            while (j < formula.size()) {
                // Doubled apostrophes are undone, so name can be compared with the sheet's plain
                // name.
                if (formula[j] == u'\'' && j + 1 < formula.size() && formula[j + 1] == u'\'') {
                    name += u'\'';
                    j += 2;
                } else if (formula[j] == u'\'') {
                    break;
                } else {
                    name += formula[j++];
                }
            }
            // j stands on the closing apostrophe. Only with an exclamation mark after it is this a
            // sheet reference, and copying resumes behind that mark.
            if (j + 1 < formula.size() && formula[j + 1] == u'!' && name.compare(oldName, Qt::CaseInsensitive) == 0) {
                out += replacement;
                i = j + 2;
            } else {
                // Without a closing apostrophe j is at the end, and the limit keeps the copy
                // within the formula.
                out += formula.mid(i, std::min(j + 1, int(formula.size())) - i);
                i = j + 1;
            }
            continue;
        }
        // The name must begin a word, so renaming Lap1 leaves XLap1!A1 alone. The exclamation mark
        // required right after it does the same for Lap10!A1.
        const bool startsWord = i == 0 || !(formula[i - 1].isLetterOrNumber() || formula[i - 1] == u'_');
        if (startsWord && formula.mid(i, oldName.size()).compare(oldName, Qt::CaseInsensitive) == 0
            && i + oldName.size() < formula.size() && formula[i + oldName.size()] == u'!') {
            out += replacement;
            i += int(oldName.size()) + 1;
            continue;
        }
        out += ch;
        ++i;
    }
    return out;
}
