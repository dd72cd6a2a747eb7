// The members of command files on report sheets: a sheet view of a window
// (a listing's viewer names its own "F1Book") is read, written, styled with
// the list palette and saved; "f1form" is the viewer that "process" found.
// Cells are written through the script's report-sheet writer, which is
// made over a workbook of its own (so that making it changes no listing's
// sheet) and pointed at the addressed sheet for one statement at a time.
#include "app/kxr/TKxr.h"

#include "app/kxr/KxrText.h"
#include "base/containers/TXThread.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/grids/TStringGrid.h"
#include "base/lists/TBlstd.h"
#include "base/report/TF1Pri.h"
#include "base/report/WriteSheetHtml.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/sheetview/TSheetView.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

// Compares the name in the object's own meta-object, so a subclass with its own Q_OBJECT does not
// match, where inherits or qobject_cast would accept it. SheetMember's static_cast to TSheetView
// rests on this test.
bool ExactClass(const QObject* object, const char* name)
{
    return qstrcmp(object->metaObject()->className(), name) == 0;
}

// The words SheetMember takes on. Each needs a branch there: loadpicture is handled by the final
// else without a test, so a word added only here would run as loadpicture.
const QStringList& SheetMembers()
{
    static const QStringList members = {
        "setcell",   "setformula", "getcell",  "getlastrow", "getlastcol", "getrow",      "getcol",
        "find",      "setstyle",   "header",   "setcolwidth", "sort",      "deleterow",   "deletecol",
        "insertrow", "insertcol",  "addsheet", "deletesheet", "setsheet",  "loadpicture", "import",
        "export"};
    return members;
}

// The file-type code of an export format word; 0 for another word.
int ExportType(const QString& word)
{
    const QString upper = word.toUpper();
    if (upper == QLatin1String("VTS"))
        return SheetFileNative;
    // The word XLS selects the xlsx type; the extension of the file name is not looked at here.
    if (upper == QLatin1String("XLS"))
        return SheetFileXlsx;
    if (upper == QLatin1String("HTML"))
        return SheetFileHtml;
    if (upper == QLatin1String("TXT"))
        return SheetFileTabbedText;
    return 0;
}

} // namespace

// Returns false only for a word outside the list, which leaves the statement to the caller. A
// listed word is either carried out or ends in an error, and the object's kind is tried in turn:
// record list, super grid, string grid, sheet view. The code relies on NoSuchMember and
// ScriptError not returning.
bool TKxr::SheetMember(QObject* object)
{
    const QString& m = st_.Member;
    if (!SheetMembers().contains(m))
        return false;
    const auto is = [&m](const char* word) { return m == QLatin1String(word); };
    // A record list answers the reading members from its grid.
    if (auto* list = qobject_cast<TBlstd*>(object); list && ExactClass(object, "TBlstd")) {
        if (is("getcell"))
            SetVariable(Arg(3), list->CellText(IntArg(1), IntArg(2)));
        else if (is("getrow") || is("getcol"))
            SetVariable(Arg(1), QString::number(list->HighlightedRow()));
        else
            NoSuchMember();
        return true;
    }
    // Has to stand before the string grid branch, which would refuse this word. Scripts count
    // columns from 1 and Qt from 0, so column 3 sets index 2.
    if (is("setcolwidth") && object->inherits("TCustomSuperGrid")) {
        static_cast<QTableView*>(object)->setColumnWidth(IntArg(1) - 1, IntArg(2));
        return true;
    }
    // A grid's cells read as a sheet's, numbered as the grid numbers them.
    if (auto* grid = qobject_cast<TStringGrid*>(object)) {
        // With five rows getlastrow answers 4, the index of the last row.
        if (is("getcell"))
            SetVariable(Arg(3), GridCellText(*grid));
        else if (is("getlastrow"))
            SetVariable(Arg(1), QString::number(grid->RowCount() - 1));
        else
            NoSuchMember();
        return true;
    }
    auto* view = ExactClass(object, "TSheetView") ? static_cast<TSheetView*>(object) : nullptr;
    // The next line dereferences the view, so nothing may get past this test without a workbook.
    if (!view || !view->Book())
        NoSuchMember();
    TF1Book6& book = *view->Book();
    if (!writer_) {
        writerBook_ = std::make_unique<TF1Book6>();
        writer_ = std::make_unique<TF1Pri>(*writerBook_, nullptr, QString(), false);
        writer_->SheetName = QStringLiteral("NOT");  // the writer never names a sheet
    }
    // Points the writer back at its own workbook on every way out, script errors included. Without
    // it the writer would keep the address of a sheet that may disappear with its window.
    struct TWriterBack {
        TF1Pri& Writer;
        TF1Book6* Own;
        ~TWriterBack() { Writer.Book = Own; }
    } back{*writer_, writerBook_.get()};
    writer_->Book = &book;
    TF1Pri& pri = *writer_;

    if (is("setcell")) {
        static const std::pair<const char*, int> Formats[] = {
            {"", 6},  {"fmtszovegbal", 6}, {"fmtszovegjobb", 7}, {"fmtszovegkozep", 8}, {"fmtegeszszamjobb", 0},
            {"fmtegeszszambal", 1}, {"fmttortszam", 4}, {"fmtpenz", 5}};
        // The start value is -1 because 0 is a valid code, that of fmtegeszszamjobb. An omitted
        // format matches the empty word and gives 6, the same as fmtszovegbal.
        int kind = -1;
        for (const auto& [word, code] : Formats)
            if (Arg(4).toLower() == QLatin1String(word))
                kind = code;
        if (kind < 0)
            ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrUnknownParameter=Ismeretlen paraméter: %s")), {Arg(4)}));
        // WriteCell is given only a column, so the row has to be set on the book first.
        book.SetRow(IntArg(1));
        pri.WriteCell(IntArg(2), Arg(3), kind);
    } else if (is("setformula")) {
        // SetFormula takes no position and works on the active cell.
        book.SetActiveCell(IntArg(1), IntArg(2));
        book.SetFormula(Arg(3));
    } else if (is("getcell")) {
        SetVariable(Arg(3), book.Text(IntArg(1), IntArg(2)));
    } else if (is("getlastrow")) {
        SetVariable(Arg(1), QString::number(book.LastRow()));
    } else if (is("getlastcol")) {
        SetVariable(Arg(1), QString::number(book.LastCol()));
    } else if (is("getrow")) {
        SetVariable(Arg(1), QString::number(book.Row()));
    } else if (is("getcol")) {
        SetVariable(Arg(1), QString::number(book.Col()));
    } else if (is("find")) {
        SheetFind(book);
    } else if (is("setstyle")) {
        const QString style = Arg(1).toUpper();
        // The script names the rows before the columns, while the style methods take the columns
        // first; the calls below turn the order round.
        const int row = IntArg(2), rows = IntArg(3), col = IntArg(4), cols = IntArg(5);
        book.SetRow(row);
        if (style == QLatin1String("INFO"))
            pri.StyleInfoRows(col, cols, row, rows);
        else if (style == QLatin1String("CAPTION"))
            pri.StyleColumnHeader(col, cols, row, rows);
        else if (style == QLatin1String("SUM"))
            pri.StyleTotalRow(col, cols, row, rows);
        else if (style == QLatin1String("ALLSUM"))
            pri.StyleGrandTotalRow(col, cols, row, rows);
        else if (style == QLatin1String("HIGHLIGHT"))
            pri.StyleHighlight(col, cols, row, rows, false);
        else
            ScriptError(KxrFormat(Tr(QStringLiteral("rsKxrUnknownParameter=Ismeretlen paraméter: %s")), {Arg(1)}));
    } else if (is("header")) {
        // Clamped before the cast: -1 becomes 0, where the bare cast to uint16_t would make it
        // 65535.
        pri.ColCount = uint16_t(std::clamp(IntArg(3), 0, TF1Pri::kMaxColumns));
        book.SetRow(IntArg(2));
        pri.WritePageHeader(Arg(1), QFileInfo(fileName_).fileName());
    } else if (is("setcolwidth")) {
        // The width is scaled for the sheet, so 10 sets 1070; the grid branch above passes its
        // number on unchanged, as pixels.
        book.SetColWidth(IntArg(1), IntArg(2) * 107);
    } else if (is("sort")) {
        // Up to three sort keys from arguments 6 to 8. Empty and zero ones are skipped without
        // leaving a gap, so 3, nothing and 2 give the keys 3 and 2. Emptiness is tested first so
        // that IntArg never sees an empty argument.
        std::vector<int> keys;
        for (int n = 6; n <= 8; ++n)
            if (!Arg(n).isEmpty() && IntArg(n) != 0)
                keys.push_back(IntArg(n));
        book.Sort(IntArg(1), IntArg(2), IntArg(3), IntArg(4), Arg(5).toUpper() == QLatin1String("ROW"), keys);
    } else if (is("deleterow") || is("insertrow")) {
        // The range runs from column 1 to the last possible one, so that whole rows move and cells
        // beside the data keep their alignment.
        const int row = IntArg(1);
        if (is("deleterow"))
            book.DeleteRange(row, 1, row, TF1Book6::kMaxCol, SheetShiftRows);
        else
            book.InsertRange(row, 1, row, TF1Book6::kMaxCol, SheetShiftRows);
    } else if (is("deletecol") || is("insertcol")) {
        const int col = IntArg(1);
        if (is("deletecol"))
            book.DeleteRange(1, col, TF1Book6::kMaxRow, col, SheetShiftCols);
        else
            book.InsertRange(1, col, TF1Book6::kMaxRow, col, SheetShiftCols);
    } else if (is("addsheet")) {
        // Naming the same index relies on the new sheet taking the current sheet's number and
        // pushing that sheet back by one.
        const int at = book.Sheet();
        book.InsertSheets(at, 1);
        book.SetSheetName(at, Arg(1));
    } else if (is("deletesheet")) {
        // Taken from the raw argument text by dropping its first and last character, so the name
        // has to be quoted: "Totals" gives Totals.
        const QString name = st_.Args.mid(1, st_.Args.size() - 2);
        // Runs backwards because a deletion renumbers the sheets behind it. Every sheet of that
        // name goes, except that the workbook's last remaining sheet is kept. A name that matches
        // nothing is no error, unlike in setsheet.
        for (int sheet = book.NumSheets(); sheet >= 1 && book.NumSheets() > 1; --sheet)
            if (book.SheetName(sheet) == name)
                book.DeleteSheets(sheet, 1);
    } else if (is("setsheet")) {
        // Sheets count from 1, so 0 can mean not found. If several sheets share the name, the last
        // one wins.
        int found = 0;
        for (int sheet = 1; sheet <= book.NumSheets(); ++sheet)
            if (book.SheetName(sheet) == Arg(1))
                found = sheet;
        if (found == 0)
            throw EBorvikaException(
                KxrFormat(Tr(QStringLiteral("rsKxrNoSheet=%s munkalap nem található!")), {Arg(1)}));
        book.SetSheet(found);
    } else if (is("import")) {
        book.Read(Arg(1));
    } else if (is("export")) {
        // HTML has a writer of its own; the other types go through the workbook.
        if (ExportType(Arg(1)) == SheetFileHtml)
            WriteSheetHtml(book, Arg(2));
        else
            book.Write(Arg(2), ExportType(Arg(1)));
    } else {
        // loadpicture
        book.SetActiveCell(IntArg(1), IntArg(2));
        book.InsertPictureFile(Arg(3));
    }
    return true;
}

// The first two arguments name variables that serve both ways: they give the starting cell and
// receive the cell found. Empty, non-numeric or smaller values start at 1. The whole cell text
// must match, case included. The starting cell is searched too, so repeating the statement with
// unchanged variables finds the same cell again.
void TKxr::SheetFind(const TF1Book6& book)
{
    const QString rowName = Arg(1);
    const QString colName = Arg(2);
    const int startRow = std::max(1, GetVariable(rowName).toInt());
    const int startCol = std::max(1, GetVariable(colName).toInt());
    const QString text = Arg(3);
    // The starting column bounds every row, not just the first: from row 3, column 2, row 4 is
    // searched from column 2 as well.
    for (int row = startRow; row <= book.LastRow(); ++row)
        for (int col = startCol; col <= book.LastCol(); ++col)
            if (book.Text(row, col) == text) {
                SetVariable(rowName, QString::number(row));
                SetVariable(colName, QString::number(col));
                return;
            }
    // Both variables become -1 on a miss; a further search with them is raised to 1 and begins at
    // the top left.
    SetVariable(rowName, QStringLiteral("-1"));
    SetVariable(colName, QStringLiteral("-1"));
}

// Works on the viewer remembered by ProcessStatement and fails if there is none or it has been
// destroyed since. Import reads straight into the viewer's workbook; any other member is handled
// as an export, by filling in the viewer's save fields and triggering its save button.
void TKxr::ViewerMember()
{
    const QString& m = st_.Member;
    if (!viewer_)
        ScriptError(KxrFormat(Tr(QStringLiteral("rsUnknownObject=Ismeretlen objektum: %s")), {st_.Object}));
    if (m == QLatin1String("import")) {
        viewer_->F1Book().Read(Arg(1));
        return;
    }
    // Looked for anywhere in the raw argument text, in any case. Assigned on each export, so an
    // earlier /OVERWRITE does not carry over to the next one.
    viewer_->OverwriteWithoutPrompt = st_.Args.contains(QLatin1String("/OVERWRITE"), Qt::CaseInsensitive);
    // Only the first 100 characters of the file name are kept.
    viewer_->FileName = Arg(2).left(100);
    viewer_->FileType = ExportType(Arg(1));
    viewer_->SBtnSaveClick();
}

void TKxr::ProcessStatement()
{
    RequireLogin();
    // The listing's viewer, on the context window or on a window it owns (the last one).
    TF1Form* found = nullptr;
    // Without a context window nothing is searched, and the statement fails with the unknown
    // object error below.
    if (context_)
        for (TF1Form* form : context_->findChildren<TF1Form*>())
            if (form->objectName() == QLatin1String("F1Form"))
                found = form;
    if (!found)
        ScriptError(KxrFormat(Tr(QStringLiteral("rsUnknownObject=Ismeretlen objektum: %s")), {"F1Form"}));
    viewer_ = found;
    // The listing shows its viewer when its run ends; a viewer discarded
    // meanwhile ends the wait, and so does a click that started no run.
    QTimer wake;
    // WaitForMoreEvents sleeps until an event arrives. The timer supplies one every 100 ms, so an
    // interruption or the end of the worker threads is noticed even when nothing else happens.
    wake.start(100);
    // viewer_ is tested first in each round because the events just processed may have destroyed
    // the form.
    while (viewer_ && !viewer_->isVisible() && !Interrupted() && TXThread::AnyAtWork())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Only a destroyed viewer is an error. A wait ended by an interruption or by idle threads goes
    // on with the viewer, even if it is still hidden.
    if (!viewer_)
        ScriptError(KxrFormat(Tr(QStringLiteral("rsUnknownObject=Ismeretlen objektum: %s")), {"F1Form"}));
    afterProcess_ = true;
}

void TKxr::F1FormCreate()
{
    RequireLogin();
    // Made without a parent, so no window frees it; F1FormClose finds it by its object name and
    // deletes it.
    auto* form = new TF1Form(nullptr);
    form->setObjectName(Arg(1));
    form->show();
}

void TKxr::F1FormClose()
{
    // Only viewers without a parent qualify, so one that belongs to a listing's window is left
    // alone even under the same name. The name is compared with the raw argument text, ignoring
    // case, and the first match ends the search.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName().compare(st_.Args, Qt::CaseInsensitive) == 0 && !window->parentWidget()
            && qobject_cast<TF1Form*>(window)) {
            // Closing may already delete the window, depending on its attributes. The guard is
            // then null and the delete does nothing; otherwise the window is freed here.
            const QPointer<QWidget> guard(window);
            window->close();
            delete guard.data();
            return;
        }
    ScriptError(KxrFormat(Tr(QStringLiteral("rsUnknownObject=Ismeretlen objektum: %s")), {st_.Args}));
}
