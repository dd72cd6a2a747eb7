/*
 * Keeps two places in one workbook: the row a filler writes next, currentRow_, and the active cell
 * and selection, which formatting moves and then puts back. BeginList starts a list and settles
 * the name its widths are stored under; the write calls then work on the current row until NextRow
 * moves it. Menu commands work on the book as the user left it, several of them through Guarded,
 * which shows an error and refreshes the menu states. The widths are written back once, on closing
 * or at the latest in the destructor.
 */
#include "tools/kova/sheet/TfrmBook.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/PrintF1Book.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetview/TSheetPrinter.h"
#include "base/sheetview/TSheetView.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace kova::sheet {

namespace {

// Serves both as the object name and as the front of the registry value's name; with another text
// here the widths already stored would no longer be found.
const QString kFormName = QStringLiteral("frmBook");
constexpr int kMaxStoredWidths = 255;

// The selection and active cell, put back when the guard ends.
class TKeepSelection {
public:
    explicit TKeepSelection(TF1Book6& book) : book_(book), row_(book.Row()), col_(book.Col())
    {
        for (int n = 0; n < book.SelectionCount(); ++n) {
            std::array<int, 4> range{};
            if (book.GetSelection(n, range[0], range[1], range[2], range[3]))
                ranges_.push_back(range);
        }
    }
    // Runs when a format call raises too, so the selection does not stay on the cell being
    // formatted. The first range replaces whatever is selected and the rest are added to it, so
    // the order of the ranges matters.
    ~TKeepSelection()
    {
        book_.SetActiveCell(row_, col_);
        for (size_t n = 0; n < ranges_.size(); ++n) {
            const auto& r = ranges_[n];
            if (n == 0)
                book_.SetSelection(r[0], r[1], r[2], r[3]);
            else
                book_.AddSelection(r[0], r[1], r[2], r[3]);
        }
    }

private:
    TF1Book6& book_;
    int row_;
    int col_;
    std::vector<std::array<int, 4>> ranges_;
};

}  // namespace

// Made on the first call and shared by all list windows. FormatRows uses its style number as the
// index, so the order of the entries must stay. Colours read blue, green, red from the left:
// 0x808000 is blue 80, green 80, red 00, a teal.
const std::array<TBookStyle, 8>& BookStyles()
{
    const QString times = QStringLiteral("Times New Roman");
    // The heading's face is no standard font; where it is missing the
    // painter's font matching takes a near one, and the saved file keeps it.
    static const std::array<TBookStyle, 8> styles{{
        {QStringLiteral("USABlack"), 12, 0xFFFFFF, true, false, false, false, 0x808000, 0, 0},
        {times, 8, 0x000000, false, false, false, false, 0xFFFF00, SheetBorderThin, 0xFF0000},
        {times, 8, 0x000000, false, false, false, false, 0xC0C0C0, 0, 0},
        {times, 8, 0x000000, true, false, false, false, 0xFFFF00, SheetBorderThin, 0xFF0000},
        {times, 8, 0x000000, false, false, false, false, 0xFFFFFF, 0, 0},
        {times, 8, 0xC0DCC0, false, false, false, false, 0xFFFFFF, 0, 0},
        {times, 8, 0x000000, false, false, false, false, 0xE0E090, 0, 0},
        {times, 8, 0x000000, false, false, false, false, 0xF0F0F0, 0, 0},
    }};
    return styles;
}

// The stored count is not relied on: it is held to what the data can supply. For example, 12 bytes
// with a count of 5 hold (12 - 4) / 4 = 2 widths, so two are read; a count of -1 gives none, and
// so does a value too short to hold the count.
std::vector<int> ReadStoredWidths(const QByteArray& value)
{
    std::vector<int> widths;
    if (value.size() < 4)
        return widths;
    const auto* bytes = reinterpret_cast<const uchar*>(value.constData());
    const qint32 stored = qFromLittleEndian<qint32>(bytes);
    const int present = int((value.size() - 4) / 4);
    const int count = std::clamp(int(stored), 0, std::min(present, kMaxStoredWidths));
    for (int n = 0; n < count; ++n)
        widths.push_back(qFromLittleEndian<qint32>(bytes + 4 + 4 * n));
    return widths;
}

// Count and widths are written little-endian, as ReadStoredWidths expects. Widths 64 and 100 make
// 12 bytes: 2, 64, 100. Each byte is written below, so the array can start uninitialized.
QByteArray StoredWidths(const std::vector<int>& widths)
{
    QByteArray value(int(4 + 4 * widths.size()), Qt::Uninitialized);
    auto* bytes = reinterpret_cast<uchar*>(value.data());
    qToLittleEndian<qint32>(qint32(widths.size()), bytes);
    for (size_t n = 0; n < widths.size(); ++n)
        qToLittleEndian<qint32>(widths[n], bytes + 4 + 4 * n);
    return value;
}

// The window is made but not shown. The default font is set before a filler can write anything,
// and the event filter goes on the viewport because that is the widget that gets the mouse events
// of the cells.
TfrmBook::TfrmBook(common::TKovaCom& com, QWidget* owner, const QString& listName)
    : TF1Form(owner, false), com_(com), listName_(listName)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Lista"));
    F1Book().SetDefaultFont(QStringLiteral("Times New Roman"), 8);
    BuildActions();
    SheetView().viewport()->installEventFilter(this);
}

TfrmBook::~TfrmBook()
{
    // A window its owner ends without a close keeps its widths too; there
    // is no one to tell of a failed write here.
    try {
        // The base class, and F1Book() with it, still exists while this body runs, so the widths
        // can be read. After an ordinary close this does nothing, as widthsSaved_ is set. An
        // exception leaving a destructor would end the program, hence the catch.
        SaveWidths();
    } catch (const Exception&) {
    }
}

void TfrmBook::BuildActions()
{
    // TF1Form's own menus make way for the list's action table.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete menu;
    menuBar()->clear();
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pmBook"));
    // Each action belongs to the window and is added to it as well as to its menu, so its shortcut
    // works with the menu closed. Menu and popup share the same action, so enabling or disabling
    // it shows in both.
    const auto action = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                               auto slot, bool inPopup = false) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        menu->addAction(a);
        addAction(a);
        if (inPopup)
            popup_->addAction(a);
        return a;
    };
    // The row and column commands below capture this reference and run long after the function has
    // returned, so it must name the form's own book and not a local copy.
    TF1Book6& book = F1Book();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fájl"));
    file->setObjectName(QStringLiteral("mFile"));
    action(file, "aOpen", QStringLiteral("Megnyitás..."), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenFile(); });
    action(file, "aSaveAs", QStringLiteral("Mentés másként..."), QKeySequence(Qt::CTRL | Qt::Key_S),
           [this] { SaveFileAs(); });
    action(file, "aPreview", QStringLiteral("Nyomtatási kép..."), QKeySequence(),
           [this] { Guarded([this] { TSheetPrinter(F1Book()).PrintPreview(this); }); });
    action(file, "aPrint", QStringLiteral("Nyomtatás..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintBook(); });
    file->addSeparator();
    action(file, "aExit", QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Szerkesztés"));
    edit->setObjectName(QStringLiteral("mEdit"));
    action(edit, "aCut", QStringLiteral("Kivágás"), QKeySequence(Qt::CTRL | Qt::Key_X), [this] { Cut(); }, true);
    action(edit, "aCopy", QStringLiteral("Másolás"), QKeySequence(Qt::CTRL | Qt::Key_C),
           [this] { common::TKovaCom::SetClipboardText(F1Book().ClipValues()); }, true);
    action(edit, "aPaste", QStringLiteral("Beillesztés"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { Paste(); },
           true);
    edit->addSeparator();
    popup_->addSeparator();
    action(edit, "aClearFormats", QStringLiteral("Formázás törlése"), QKeySequence(),
           [this] { ClearSelection(2); }, true);
    action(edit, "aClearContents", QStringLiteral("Tartalom törlése"), QKeySequence(),
           [this] { ClearSelection(3); }, true);
    action(edit, "aClear", QStringLiteral("Törlés"), QKeySequence(Qt::Key_Delete), [this] { ClearSelection(1); },
           true);
    action(edit, "aDeleteRows", QStringLiteral("Sorok törlése"), QKeySequence(),
           [&book] { book.EditDelete(SheetShiftRows); });
    action(edit, "aDeleteCols", QStringLiteral("Oszlopok törlése"), QKeySequence(),
           [&book] { book.EditDelete(SheetShiftCols); });
    deleteSheet_ = action(edit, "aDeleteSheet", QStringLiteral("Lap törlése"), QKeySequence(), [this] { DeleteSheet(); });
    edit->addSeparator();
    action(edit, "aSelectAll", QStringLiteral("Mindent kijelöl"), QKeySequence(Qt::CTRL | Qt::Key_A),
           [this] { SelectAll(); });
    action(edit, "aFind", QStringLiteral("Keresés..."), QKeySequence(Qt::CTRL | Qt::Key_F),
           [this] { Guarded([this] { SheetView().FindDlg(); }); });
    action(edit, "aReplace", QStringLiteral("Cserél..."), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { Replace(); });

    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormátum"));
    format->setObjectName(QStringLiteral("mFormat"));
    action(format, "aCellFormat", QStringLiteral("Cellák..."), QKeySequence(),
           [this] { Guarded([this] { SheetView().FormatCellsDlg(0); }); }, true);

    QMenu* insert = menuBar()->addMenu(QStringLiteral("&Beszúrás"));
    insert->setObjectName(QStringLiteral("mInsert"));
    action(insert, "aInsertRows", QStringLiteral("Sorok"), QKeySequence(),
           [&book] { book.EditInsert(SheetShiftRows); });
    action(insert, "aInsertCols", QStringLiteral("Oszlopok"), QKeySequence(),
           [&book] { book.EditInsert(SheetShiftCols); });
    action(insert, "aInsertSheet", QStringLiteral("Munkalap"), QKeySequence(), [this] { InsertSheet(); });

    QMenu* data = menuBar()->addMenu(QStringLiteral("&Adatok"));
    data->setObjectName(QStringLiteral("mData"));
    action(data, "aSort", QStringLiteral("Sorbarendezés..."), QKeySequence(), [this] { SortSelection(); });

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Ablak"));
    window->setObjectName(QStringLiteral("mWindow"));
    freeze_ = action(window, "aFreeze", QStringLiteral("Ablaktábla rögzítése"), QKeySequence(),
                     [this] { FreezePanes(); });
    unfreeze_ = action(window, "aUnfreeze", QStringLiteral("Ablaktábla feloldása"), QKeySequence(),
                       [this] { UnfreezePanes(); });

    // The sheet count and the fixed panes can change without passing through these commands, so
    // the states are worked out again whenever a menu that shows them opens.
    for (QMenu* menu : {edit, window, popup_})
        connect(menu, &QMenu::aboutToShow, this, &TfrmBook::UpdateActions);
    // Has to come after the whole table is built: it uses deleteSheet_, freeze_ and unfreeze_,
    // which are null until then.
    UpdateActions();
    SheetView().setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&SheetView(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(SheetView().mapToGlobal(at)); });
}

// A workbook keeps at least one sheet, so deleting is offered from two sheets up. Fixed rows or
// fixed columns alone count as frozen, and just one of the two pane commands is enabled at a time.
void TfrmBook::UpdateActions()
{
    const TF1Book6& book = F1Book();
    deleteSheet_->setEnabled(book.NumSheets() > 1);
    const bool frozen = book.FixedRows() > 0 || book.FixedCols() > 0;
    freeze_->setEnabled(!frozen);
    unfreeze_->setEnabled(frozen);
}

// Runs the command at once, so callers may capture their locals by reference. Errors of type
// Exception stop here; others pass through. The file name is added when the message lacks it:
// "Read error" for a.xls becomes "Read error (a.xls)". The actions are refreshed after a failure
// too, since the command may have got part of the way.
void TfrmBook::Guarded(const std::function<void()>& command, const QString& fileName)
{
    try {
        command();
    } catch (const Exception& error) {
        const QString text = fileName.isEmpty() || error.Message().contains(fileName)
                                 ? error.Message()
                                 : error.Message() + QStringLiteral(" (") + fileName + u')';
        PrfStd().MessageBox(text, mtError, mbOK, 0);
    }
    UpdateActions();
}

// ---- Filling ----

void TfrmBook::Reformat(int row, int col, int change, const std::function<void()>& slowChange)
{
    // The slow path below moves the selection to the cell, so a caller must hold a TKeepSelection
    // around this call.
    TF1Book6& book = F1Book();
    // Ids of another pool (a workbook opened since) mean other formats.
    if (std::exchange(formatsGeneration_, book.Styles().Generation()) != book.Styles().Generation())
        formats_.clear();
    // The format the cell has now is part of the key, because the same change gives different
    // results on different formats: centring a bold cell and centring a plain one end in two ids.
    const std::pair<uint32_t, int> key{book.CellStyleId(row, col), change};
    const auto made = formats_.find(key);
    const TSheetCellKind kind = book.CellKind(row, col);
    if (made != formats_.end()) {
        // The value is put back in its own kind, a number as a number, together with the known
        // format id. Cells of other kinds, and empty texts, take the slow path even when the id is
        // known, as they have no value to hand to PutCell here.
        const TSheetValue value = book.Value(row, col);
        if (kind == TSheetCellKind::Number) {
            book.PutCell(row, col, value.Number, made->second);
            return;
        }
        if (kind == TSheetCellKind::Text && !value.Text.isEmpty()) {
            book.PutCell(row, col, value.Text, made->second);
            return;
        }
    }
    book.SetSelection(row, col, row, col);
    slowChange();
    // Read after slowChange has run, so this is the id of the finished format; the next number or
    // text cell with the same key skips the selection and the format calls.
    formats_[key] = book.CellStyleId(row, col);
}

// Any alignment other than 1 or 2 leaves the cell's present alignment alone. The 100 added to the
// change number keeps alignments apart from the styles 0 to 7 in formats_.
void TfrmBook::WriteCell(int column, const QString& text, int alignment)
{
    TF1Book6& book = F1Book();
    book.SetText(currentRow_, column, text);
    if (alignment == 1 || alignment == 2) {
        TKeepSelection keep(book);
        const int align = alignment == 1 ? SheetHAlignRight : SheetHAlignCenter;
        Reformat(currentRow_, column, 100 + align, [&book, align] { book.SetAlignment(align, -1, -1, -1); });
    }
}

// The text stands in the first cell alone and is centred over the selected cells without merging
// them. A last column before the first counts as the first, giving a span of one cell.
void TfrmBook::WriteSpanned(int firstColumn, int lastColumn, const QString& text)
{
    TF1Book6& book = F1Book();
    TKeepSelection keep(book);
    book.SetText(currentRow_, firstColumn, text);
    book.SetSelection(currentRow_, firstColumn, currentRow_, std::max(firstColumn, lastColumn));
    book.SetAlignment(SheetHAlignCenterAcrossCells, -1, -1, -1);
}

// The book's active row moves along with currentRow_, but not the other way round: SetActiveCell
// and the user's clicks leave the row to be written unchanged.
int TfrmBook::NextRow(int count)
{
    currentRow_ += count;
    F1Book().SetRow(currentRow_);
    return currentRow_;
}

// The book measures in twips, 1440 to the inch. At 96 dpi 100 pixels become 100 * 1440 / 96 = 1500
// twips, and GetColumnWidth turns 1500 back into 100. The lower bound of 1 keeps the division
// valid.
void TfrmBook::SetColumnWidth(int column, int pixels)
{
    const int dpi = std::max(1, logicalDpiX());
    F1Book().SetColWidth(column, int(std::lround(double(pixels) * 1440.0 / dpi)));
}

int TfrmBook::GetColumnWidth(int column) const
{
    const int dpi = std::max(1, logicalDpiX());
    return int(std::lround(double(F1Book().ColWidthTwips(column)) * dpi / 1440.0));
}

// An unknown style or an empty block changes nothing. Row 5, two rows, three columns from column 1
// covers rows 5 and 6, columns 1 to 3. Each cell goes through Reformat on its own, so a large
// block with few different formats makes few of the slow calls.
void TfrmBook::FormatRows(int row, int rowCount, int style, int columnCount, int firstColumn)
{
    if (style < 0 || style >= int(BookStyles().size()) || rowCount <= 0 || columnCount <= 0)
        return;
    const TBookStyle& s = BookStyles()[size_t(style)];
    TF1Book6& book = F1Book();
    TKeepSelection keep(book);
    // Sets font, fill and border but no alignment, so captions and titles centred beforehand stay
    // centred.
    const auto apply = [&book, &s] {
        book.SetFont(s.FontName, s.FontSize, s.Bold, s.Italic, s.Underline, s.Strikeout, s.FontColor);
        book.SetPattern(SheetPatternSolid, s.PatternColor, SheetColorWhite);
        const int line = s.BorderStyle;
        const int colour = s.BorderColor;
        book.SetBorder(-1, line, line, line, line, 0, -1, colour, colour, colour, colour);
    };
    for (int r = row; r < row + rowCount; ++r)
        for (int c = firstColumn; c < firstColumn + columnCount; ++c)
            Reformat(r, c, style, apply);
}

void TfrmBook::SetActiveCell(int row, int column) { F1Book().SetActiveCell(row, column); }

// Three captions with five widths give a styled row of five columns. After BeginList the widths
// given here replace the stored ones for their columns; an empty list leaves the stored ones in
// place.
void TfrmBook::WriteHeaderRow(const QStringList& captions, const std::vector<int>& widths, bool advance)
{
    for (int n = 0; n < captions.size(); ++n)
        WriteCell(n + 1, captions[n], 2);
    for (size_t n = 0; n < widths.size(); ++n)
        SetColumnWidth(int(n) + 1, widths[n]);
    // Must run before NextRow, which would move currentRow_ off the captions.
    FormatRows(currentRow_, 1, 1, std::max(int(captions.size()), int(widths.size())), 1);
    if (advance)
        NextRow(1);
}

void TfrmBook::ClearSelection(int kind)
{
    switch (kind) {
    case 1:
        F1Book().EditClear(SheetClearAll);
        break;
    case 2:
        F1Book().EditClear(SheetClearFormats);
        break;
    case 3:
        F1Book().EditClear(SheetClearValues);
        break;
    default:
        break;
    }
}

// Starting at row 1, the date and module word go to row 1 and the title to row 2; rows 1 to 3 get
// style 0, and the list continues at row 5. A column count below 1 is taken as 1.
void TfrmBook::BeginList(const QString& title, const QString& moduleWord, int columnCount)
{
    const int columns = std::max(1, columnCount);
    const int first = currentRow_;
    WriteCell(1, helpers::DateTimeToListText(false, QDateTime::currentDateTime()), 0);
    WriteCell(columns, QStringLiteral("BORVIKA - %1").arg(moduleWord), 1);
    NextRow(1);
    WriteSpanned(1, columns, title);
    NextRow(1);
    FormatRows(first, 3, 0, columns, 1);
    TF1Book6& book = F1Book();
    {
        // Style 0 has just made all three rows large and bold; the first is now set back to the
        // default size without bold. Done before FormatRows, this would be overwritten.
        TKeepSelection keep(book);
        book.SetSelection(first, 1, first, columns);
        book.SetFont(QString(), book.DefaultFontSize(), 0, -1, -1, -1, -1);
    }
    // The title's larger font needs a taller row.
    book.SetRowHeightAuto(first + 1, 1, first + 1, columns);
    NextRow(2);
    // LoadColumnWidths keeps the name it is given, so when a title has served as the name, a
    // second BeginList in the same window goes on using that first title.
    LoadColumnWidths(listName_.isEmpty() ? title : listName_, columns);
}

void TfrmBook::LoadColumnWidths(const QString& listName, int count)
{
    // Name and count are kept even when nothing is stored yet, because SaveWidths needs both to
    // write the first value on closing.
    listName_ = listName;
    columnCount_ = count;
    const std::optional<RegistryStore::Value> value =
        helpers::KovaRegistry().ReadValue(kFormName + u'.' + listName);
    if (!value)
        return;
    const std::vector<int> widths = ReadStoredWidths(value->Data);
    // The shorter side decides: ten stored widths for a list of six columns set six, and three
    // stored widths set the first three and leave the others as they are.
    for (int n = 0; n < std::min(int(widths.size()), count); ++n)
        SetColumnWidth(n + 1, widths[size_t(n)]);
}

void TfrmBook::SetFixedRows(int count) { F1Book().SetFixedRows(count); }

void TfrmBook::SaveWidths()
{
    // The flag is set before the write, so the destructor does not write again after closeEvent,
    // nor try again when that write failed.
    if (std::exchange(widthsSaved_, true))
        return;
    std::vector<int> widths;
    for (int c = 1; c <= columnCount_; ++c)
        widths.push_back(GetColumnWidth(c));
    helpers::KovaRegistry().WriteBinary(kFormName + u'.' + listName_, StoredWidths(widths));
}

void TfrmBook::closeEvent(QCloseEvent* event)
{
    // A failed write is shown to the user and the close still goes on.
    Guarded([this] { SaveWidths(); });
    TF1Form::closeEvent(event);
}

// Returning true keeps a double click on a whole number from the sheet view. Other double clicks
// go on to the base class as usual, such as those on text or outside the cells.
bool TfrmBook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SheetView().viewport() && event->type() == QEvent::MouseButtonDblClick) {
        int row = 0, col = 0;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (SheetView().CellAt(mouse->position().toPoint(), row, col)) {
            bool number = false;
            F1Book().Text(row, col).trimmed().toInt(&number);
            if (number) {
                CellDoubleClicked(row, col);
                return true;
            }
        }
    }
    return TF1Form::eventFilter(watched, event);
}

void TfrmBook::CellDoubleClicked(int row, int column)
{
    // Checked again because this can be called without the event filter. Blanks around the number
    // are allowed, so " 1204 " opens 1204, while "12.5" or a number too large for an int does
    // nothing.
    bool number = false;
    const int id = F1Book().Text(row, column).trimmed().toInt(&number);
    if (number)
        Guarded([this, id] { com_.OpenReport(id); });
}

// ---- Commands ----

void TfrmBook::OpenFile()
{
    QFileDialog dialog(this, windowTitle(), FileName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(sheetfilters::OpenDialogFilters());
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString name = dialog.selectedFiles().first();
    if (!QFileInfo::exists(name))
        return;
    Guarded(
        [this, &name] {
            // When Read raises, neither member is assigned, so the form keeps the name and type it
            // had.
            FileType = F1Book().Read(name);
            FileName = name;
        },
        name);
}

void TfrmBook::SaveFileAs()
{
    // The dialog works on copies, so cancelling changes nothing; the members take the new path and
    // type only after Write has succeeded.
    QString path = FileName;
    int type = FileType;
    if (!AskSaveFile(QStringLiteral("Mentés másként"), path, type))
        return;
    Guarded(
        [this, &path, type] {
            F1Book().Write(path, type);
            FileName = path;
            FileType = type;
        },
        path);
}

void TfrmBook::PrintBook()
{
    Guarded([this] {
        // Has to come before printing, as the print area is taken from what is selected at this
        // moment.
        SetPrintAreaFromSelection(F1Book());
        TSheetPrinter(F1Book()).PrintWithDialog(this);
    });
}

// The values are copied before they are cleared. Only values go, so the cells keep their formats,
// unlike the delete command, which clears everything.
void TfrmBook::Cut()
{
    common::TKovaCom::SetClipboardText(F1Book().ClipValues());
    F1Book().EditClear(SheetClearValues);
}

// Takes the clipboard's plain text; with no text there the cells stay untouched.
void TfrmBook::Paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        F1Book().SetClipValues(text);
}

void TfrmBook::DeleteSheet()
{
    TF1Book6& book = F1Book();
    // The menu state alone would not protect the last sheet, since this method can also be called
    // directly.
    if (book.NumSheets() > 1)
        book.DeleteSheets(book.Sheet(), 1);
    UpdateActions();
}

void TfrmBook::InsertSheet()
{
    TF1Book6& book = F1Book();
    book.InsertSheets(book.Sheet(), 1);
    UpdateActions();
}

void TfrmBook::SelectAll()
{
    TF1Book6& book = F1Book();
    // Reaches to the last used row and column; on an empty sheet the bounds of 1 still select the
    // first cell.
    book.SetSelection(1, 1, std::max(1, book.LastRow()), std::max(1, book.LastCol()));
}

void TfrmBook::Replace()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmReplace"));
    dialog.setWindowTitle(QStringLiteral("Cserél"));
    auto* layout = new QFormLayout(&dialog);
    auto* what = new QLineEdit(&dialog);
    what->setObjectName(QStringLiteral("edFind"));
    auto* with = new QLineEdit(&dialog);
    with->setObjectName(QStringLiteral("edReplace"));
    layout->addRow(QStringLiteral("Keresett szöveg:"), what);
    layout->addRow(QStringLiteral("Csere erre:"), with);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // An empty search text ends the command, but an empty replacement is allowed and removes the
    // text found.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || what->text().isEmpty())
        return;
    // Texts only: a formula or number cell keeps its entry.
    TF1Book6& book = F1Book();
    // Goes through the current sheet only. Sheet() counts from 1 while CellValue takes the sheet
    // from 0, hence the - 1. Case is ignored and each occurrence in a cell is replaced: "Alma,
    // alma" with alma to dió becomes "dió, dió". Cells without a match are not written.
    for (int r = 1; r <= book.LastRow(); ++r)
        for (int c = 1; c <= book.LastCol(); ++c)
            if (book.CellValue(book.Sheet() - 1, r, c).Type == TSheetValue::Kind::Text &&
                book.Formula(r, c).isEmpty()) {
                QString text = book.Text(r, c);
                if (text.contains(what->text(), Qt::CaseInsensitive))
                    book.SetText(r, c, text.replace(what->text(), with->text(), Qt::CaseInsensitive));
            }
}

// The active cell gives the first row and the key column, the selection gives the end. With the
// active cell in row 5, column 3 and a selection ending at row 20, column 5, rows 5 to 20 are
// sorted by column 3 over columns 1 to 5. An active cell beyond the selection's end sorts nothing.
void TfrmBook::SortSelection()
{
    TF1Book6& book = F1Book();
    const int lastRow = book.SelEndRow();
    const int lastCol = book.SelEndCol();
    if (lastRow < book.Row() || lastCol < book.Col())
        return;
    book.Sort(book.Row(), 1, lastRow, lastCol, true, {book.Col()});
}

// Fixes what lies above and left of the active cell: row 4, column 2 gives three fixed rows and
// one fixed column. In the first cell both counts are 0, so nothing is frozen and the command
// stays enabled.
void TfrmBook::FreezePanes()
{
    TF1Book6& book = F1Book();
    book.SetFixedRows(book.Row() - 1);
    book.SetFixedCols(book.Col() - 1);
    UpdateActions();
}

void TfrmBook::UnfreezePanes()
{
    F1Book().SetFixedRows(0);
    F1Book().SetFixedCols(0);
    UpdateActions();
}

}  // namespace kova::sheet
