/*
 * Builds the lists and fields that the pages share and formats their numbers. PageList stores the
 * range of numeric columns on the list itself as a property, and AddPageRow reads it back for each
 * row, so callers state the range once. Rows should therefore be added only to lists that PageList
 * made.
 */
#include "app/managers/itemmanager/ItemPageLists.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/sheetform/ListSheets.h"

#include <QTreeWidget>

namespace itemmanager {
namespace {

constexpr char kNumberRange[] = "numbers";

} // namespace

QTreeWidget* PageList(QWidget* parent, const char* name, const QStringList& captions, int firstNumber,
                      int lastNumber)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(captions);
    // The menu consists of the actions added to the list itself.
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    const int last = lastNumber < 0 ? int(captions.size()) - 1 : lastNumber;
    // The point holds the first and last numeric column, with x = -1 for none. Five captions with
    // firstNumber 2 and no lastNumber give (2, 4).
    list->setProperty(kNumberRange, QPoint(firstNumber, firstNumber < 0 ? -1 : last));
    for (int column = firstNumber; firstNumber >= 0 && column <= last; ++column)
        list->headerItem()->setTextAlignment(column, Qt::AlignRight);
    return list;
}

QTreeWidgetItem* AddPageRow(QTreeWidget* list, const QStringList& cells)
{
    auto* row = new QTreeWidgetItem(list, cells);
    // A list without the property would give the point (0, 0), and its column 0 would be aligned
    // as a number.
    const QPoint numbers = list->property(kNumberRange).toPoint();
    for (int column = numbers.x(); numbers.x() >= 0 && column <= numbers.y(); ++column)
        row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

QString QuantityText(double value, int width)
{
    // Padding only lengthens the text: a longer number is not cut, and width 0 adds nothing.
    return TPrfStd::FloatToFixed(value, Sysr().kpmenytiz).rightJustified(width);
}

QString ValueText(double value, int width)
{
    return TPrfStd::FloatToFixed(value, Sysr().kpkerekit).rightJustified(width);
}

TSuperIO* PageDateField(QWidget* parent, const char* name, const QString& caption)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetCaptionEnabled(!caption.isEmpty());
    if (!caption.isEmpty())
        field->SetCaption(caption);
    // The caption gets its text width in the field's font plus 8 pixels; without a caption it
    // takes no room.
    field->SetCaptionWidth(caption.isEmpty() ? 0 : field->fontMetrics().horizontalAdvance(caption) + 8);
    field->SetEditEnabled(true);
    field->SetValueType(u'y');
    field->SetEditWidth(90);
    // The field has no size hint: a row layout squeezes it out of sight.
    field->setFixedSize(field->width(), 22);
    return field;
}

void PrintPageList(QTreeWidget& list, QWidget* page, const QString& columnTypes, const QStringList& infoLines)
{
    ListViewToSheet(list, page->window(), page->window()->windowTitle(), QStringLiteral("Fkv504"), columnTypes, false,
                    infoLines, false);
}

} // namespace itemmanager
