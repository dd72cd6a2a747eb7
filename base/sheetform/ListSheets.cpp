/*
 * Copies list views, record lists, grids and data sets into a new sheet window. Each public
 * function creates a TF1Form, fills its workbook through a TF1Pri writer and shows the form. The
 * order is the same throughout: page header, column headers, the workbook's tag, then the data
 * rows from top to bottom. The writer lives in an inner block, so it is gone before the form is
 * shown. Only ListViewToSheet can also wait for the window to close, and only it may return null.
 */
#include "base/sheetform/ListSheets.h"

#include "base/sheetform/TF1Form.h"
#include "base/helpers/WindowOps.h"

#include "base/report/SheetHelpers.h"
#include "base/report/TF1Pri.h"

#include "base/core/TPrfStd.h"
#include "base/sheet/TF1Book6.h"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QPointer>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>

#include <memory>

namespace {

// Ends a local event loop when the watched window is hidden (closed).
class WaitForHide : public QObject {
public:
    explicit WaitForHide(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            loop_.quit();
        // The event is only watched; false lets the window handle it as usual.
        return false;
    }

private:
    // The loop must outlive this object, so the caller declares it first.
    QEventLoop& loop_;
};

// Takes the name of the column's cell in row 1 and cuts off the one digit: AB1 gives AB.
QString ColumnLetters(int col)
{
    QString name = CellName(1, col);
    name.chop(1);
    return name;
}

// One top-level item with a check state is enough. An item that never had one returns an invalid
// value for the role; an unchecked box returns a valid one.
bool HasCheckBoxes(const QTreeWidget& view)
{
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        if (view.topLevelItem(i)->data(0, Qt::CheckStateRole).isValid())
            return true;
    return false;
}

// An alignment with no flags counts as left. One with only vertical flags, or a justified one,
// falls through to Other.
TColumnAlign AlignOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return TColumnAlign::Right;
    if (alignment & Qt::AlignHCenter)
        return TColumnAlign::Center;
    if (alignment & Qt::AlignLeft || alignment == Qt::Alignment())
        return TColumnAlign::Left;
    return TColumnAlign::Other;
}

// Writes one value of a list view by its type letter.
void WriteTyped(TF1Pri& writer, int col, const QString& text, QChar type)
{
    // Both letters write the same number; the capital one also asks for a total, which
    // ListViewToSheet adds. Letters not tested here are written as text.
    if (type == u'R' || type == u'r')
        writer.WriteFloat(col, 2, TPrfStdNumbers::StrToNum(text), 4);
    else if (type == u'i')
        writer.WriteInt(col, TPrfStdNumbers::ValInt(text), 0);
    else
        writer.WriteCell(col, text, 6);
}

// "yyyy.mm.dd" of a date value; "0000.00.00" for 0 or a value that is no date.
QString DateToText(double value)
{
    // Day 0 is 30 December 1899 and the time of day is cut off: 1.75 gives 1899.12.31.
    const QDate date = QDate(1899, 12, 30).addDays(qint64(value));
    if (value == 0 || !date.isValid())
        return QStringLiteral("0000.00.00");
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

// Builds the writer's comma-separated width list: 3 columns of 15 give "15,15,15".
QString RepeatWidths(int count, int width)
{
    QStringList widths;
    for (int i = 0; i < count; ++i)
        widths << QString::number(width);
    return widths.join(u',');
}

} // namespace

// Returns null for a list without columns, and after a modal showing when the form is gone or
// about to be freed. Otherwise the caller gets the form, which in the modal case has already been
// closed.
TF1Form* ListViewToSheet(QTreeWidget& listView, QWidget* ownerForm, const QString& title, const QString& listCode,
                         const QString& columnTypes, bool selectedOnly, const QStringList& infoLines, bool showModal)
{
    const int columns = listView.columnCount();
    if (columns == 0)
        return nullptr;
    const bool checks = HasCheckBoxes(listView);
    const int k = checks ? 1 : 0;
    // With check boxes the sheet gets an extra first column, and the list's columns move right by
    // k. The added letter keeps the types in step: "sR" becomes "*sR", so the second list column,
    // now sheet column 3, still finds its R.
    const QString types = checks ? u'*' + columnTypes : columnTypes;
    QStringList widths;
    if (checks)
        widths << QStringLiteral("1");
    for (int c = 0; c < columns; ++c)
        widths << QString::number(listView.columnWidth(c) / 10);

    // Frees the form if filling it throws; it is released only when it is shown.
    std::unique_ptr<TF1Form> form(new TF1Form(ownerForm));
    form->setWindowTitle(title);
    TF1Book6& book = form->F1Book();
    book.SetColWidthUnits(1);
    {
        TF1Pri writer(book, nullptr, widths.join(u','), false);
        writer.PageCount = 1;
        writer.WritePageHeader(title, listCode);
        const int allColumns = columns + k;
        if (!infoLines.isEmpty()) {
            // The rows are formatted in one go before their texts are written. A blank row then
            // parts them from the column headers.
            writer.StyleInfoRows(1, allColumns, book.Row(), int(infoLines.size()));
            for (const QString& line : infoLines) {
                writer.WriteCell(1, line, 6);
                writer.NewLine();
            }
            writer.NewLine();
        }
        writer.StyleColumnHeader(1, allColumns, book.Row(), 1);
        for (int c = 0; c < columns; ++c)
            writer.WriteCell(c + 1 + k, listView.headerItem()->text(c), 8);
        writer.NewLine();
        book.SetTag(writer.RowsOnPage);
        // Has to be taken before the first data row. Comparing it with the row after the loop
        // tells whether any row was written, which the item count can't, as selectedOnly may skip
        // them all.
        const int firstDataRow = book.Row();

        // Columns are counted from 1. Those past the end of the type letters are text, so the
        // letters may be fewer than the columns.
        const auto typeAt = [&](int col) { return col <= types.size() ? types[col - 1] : QChar(u's'); };
        for (int i = 0; i < listView.topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = listView.topLevelItem(i);
            if (selectedOnly && !item->isSelected())
                continue;
            if (checks && item->checkState(0) == Qt::Checked)
                writer.WriteCell(1, QStringLiteral("*"), 6);
            for (int c = 0; c < columns; ++c)
                WriteTyped(writer, c + 1 + k, item->text(c), typeAt(c + 1 + k));
            writer.NewLine();
        }
        if (types.contains(u'R')) {
            // Without a data row the total row stands where the rows would, and
            // a sum down to it would sum itself.
            const bool hasRows = book.Row() > firstDataRow;
            writer.StyleTotalRow(1, allColumns, book.Row(), 1);
            for (int n = 1; n <= allColumns; ++n) {
                if (typeAt(n) != u'R')
                    continue;
                // The total stands in the current row, so the sum ends one row above it: with the
                // total in row 20, column 3 is summed down to C19.
                const QString letters = ColumnLetters(n);
                if (hasRows)
                    writer.WriteCell(n, QStringLiteral("sum(") + letters + QStringLiteral("6:") + letters
                                            + QString::number(book.Row() - 1) + u')', 104);
                else
                    writer.WriteFloat(n, 2, 0, 4);  // the total's format (104) as a number
            }
        }
    }
    if (!showModal) {
        form->show();
        return form.release();
    }
    // Modal: the caller goes on once the sheet window is closed.
    form->setWindowModality(Qt::ApplicationModal);
    // Becomes null by itself if the form is deleted while the loop runs, which the test after the
    // loop depends on.
    QPointer<TF1Form> shown(form.release());
    QEventLoop loop;
    WaitForHide waiter(loop);
    shown->installEventFilter(&waiter);
    // A form destroyed without a hide event reaching the filter would otherwise leave the loop
    // running.
    QObject::connect(shown.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    shown->show();
    loop.exec();
    if (!shown || shown->FreeOnClose)
        return nullptr;  // closed, and freed once the event loop comes round
    // The form lives on in the caller's hands, while the waiter ends with this function.
    shown->removeEventFilter(&waiter);
    return shown.data();
}

TF1Form* ListToSheet(TSheetRecordList& list, QWidget* ownerForm, const QString& listCode)
{
    TWaitCursor wait;
    const int columns = list.ColumnCount();
    QStringList widths;
    for (int c = 0; c < columns; ++c)
        widths << QString::number(list.ColumnWidth(c) / 5);
    std::unique_ptr<TF1Form> form(new TF1Form(ownerForm));
    TF1Book6& book = form->F1Book();
    book.SetColWidthUnits(1);
    {
        TF1Pri writer(book, nullptr, widths.join(u','), false);
        writer.PageCount = 1;
        writer.WritePageHeader(list.ParentCaption(), listCode);
        // The header format reaches one column further when the list shows images, though no text
        // is written there.
        writer.StyleColumnHeader(1, columns + (list.ShowsImages() ? 1 : 0), book.Row(), 1);
        for (int c = 0; c < columns; ++c)
            writer.WriteCell(c + 1, list.HeaderCell(c), 8);
        writer.NewLine();
        book.SetTag(writer.RowsOnPage);
        for (bool more = list.First(); more; more = list.Next()) {
            const QStringList row = list.FillRow();
            // A record may have more or fewer cells than the list has columns: the surplus is
            // dropped, missing ones are left unwritten.
            for (int c = 0; c < row.size() && c < columns; ++c)
                writer.WriteCell(c + 1, row[c], 6);
            writer.NewLine();
        }
    }
    form->show();
    // The walk has moved the list through all its records, so it is sent back to its start.
    list.FirstPage();
    return form.release();
}

// Unlike ListViewToSheet it takes no type letters: values are written as text, in a kind chosen by
// the alignment of the column's header. Check marks are not copied.
TF1Form* ShowListViewSheet(const QString& title, QTreeWidget& listView)
{
    const int columns = listView.columnCount();
    auto* form = new TF1Form(listView.window());
    TF1Book6& book = form->F1Book();
    {
        TF1Pri writer(book, nullptr, RepeatWidths(columns, 15), false);
        writer.WritePageHeader(title, listView.objectName());
        writer.StyleColumnHeader(1, columns, book.Row(), 1);
        for (int c = 0; c < columns; ++c)
            writer.WriteCell(c + 1, listView.headerItem()->text(c), 8);
        writer.NewLine();
        book.SetTag(book.Row());
        // Column 0 is written without a test below, so a view without columns gets kind 6 here
        // instead of asking a header that isn't there.
        const auto kindOf = [&](int c) {
            return c < columns ? AlignToSheetKind(AlignOf(Qt::Alignment(listView.headerItem()->textAlignment(c)))) : 6;
        };
        for (int i = 0; i < listView.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = listView.topLevelItem(i);
            writer.WriteCell(1, item->text(0), kindOf(0));
            for (int c = 1; c < columns; ++c)
                writer.WriteCell(c + 1, item->text(c), kindOf(c));
            writer.NewLine();
        }
    }
    form->show();
    return form;
}

TF1Form* ShowGridSheet(const QString& title, QTableWidget& grid)
{
    TWaitCursor wait;
    const int columns = grid.columnCount();
    auto* form = new TF1Form(grid.window());
    TF1Book6& book = form->F1Book();
    {
        TF1Pri writer(book, nullptr, RepeatWidths(columns, 15), false);
        writer.WritePageHeader(title, grid.objectName());
        writer.StyleColumnHeader(1, columns, book.Row(), 1);
        // A table widget returns null for a header that was never set, so each use tests it: the
        // text is then empty and the alignment left.
        const auto header = [&](int c) { return grid.horizontalHeaderItem(c); };
        for (int c = 0; c < columns; ++c)
            writer.WriteCell(c + 1, header(c) ? header(c)->text() : QString(), 8);
        writer.NewLine();
        book.SetTag(book.Row());
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int c = 0; c < columns; ++c) {
                // Cells that were never filled have no item and are written as empty text.
                const QTableWidgetItem* cell = grid.item(r, c);
                const Qt::Alignment align = header(c) ? Qt::Alignment(header(c)->textAlignment()) : Qt::AlignLeft;
                writer.WriteCell(c + 1, cell ? cell->text() : QString(), AlignToSheetKind(AlignOf(align)));
            }
            writer.NewLine();
        }
    }
    form->show();
    return form;
}

TF1Form* ShowDataSetSheet(const QString& name, TSheetDataSet& dataSet, QWidget* owner)
{
    TWaitCursor wait;
    // A closed data set is opened and stays open afterwards.
    if (!dataSet.Active())
        dataSet.Open();
    const int fields = dataSet.FieldCount();
    std::unique_ptr<TF1Form> form(new TF1Form(owner));
    TF1Book6& book = form->F1Book();
    {
        TF1Pri writer(book, nullptr, RepeatWidths(fields, 15), false);
        writer.WritePageHeader(QStringLiteral("Adathalmaz (%1)").arg(name), dataSet.Name());
        writer.StyleColumnHeader(1, fields, book.Row(), 1);
        for (int f = 0; f < fields; ++f)
            writer.WriteCell(f + 1, dataSet.FieldDisplayName(f), 8);
        writer.NewLine();
        book.SetTag(book.Row());
        // The walk below moves the data set's own cursor, so the position is kept for the end. The
        // controls are disabled meanwhile so that they don't follow it record by record.
        const int position = dataSet.Position();
        dataSet.DisableControls();
        // The position is set back before the controls are enabled, so they come back on the
        // record they showed before. Both the normal and the failing path must run this, or the
        // controls would stay disabled.
        const auto restore = [&] {
            dataSet.SetPosition(position);
            dataSet.EnableControls();
        };
        try {
            for (bool more = dataSet.First(); more; more = dataSet.Next()) {
                for (int f = 0; f < fields; ++f) {
                    switch (dataSet.FieldKind(f)) {
                    case TSheetDataSet::TFieldKind::Float:
                        writer.WriteFloat(f + 1, 2, dataSet.FieldNumber(f), 4);
                        break;
                    case TSheetDataSet::TFieldKind::Integer:
                        // Integer fields are read as numbers too and narrowed to 32 bits.
                        writer.WriteInt(f + 1, int32_t(dataSet.FieldNumber(f)), 0);
                        break;
                    case TSheetDataSet::TFieldKind::DateTime:
                        writer.WriteCell(f + 1, DateToText(dataSet.FieldDateTime(f)), 6);
                        break;
                    case TSheetDataSet::TFieldKind::Other:
                        writer.WriteCell(f + 1, dataSet.FieldText(f), 6);
                        break;
                    }
                }
                writer.NewLine();
            }
        } catch (...) {
            // Put back first, then the same exception goes on to the caller; the form is freed by
            // its unique_ptr.
            restore();
            throw;
        }
        restore();
    }
    form->show();
    return form.release();
}
