/*
 * Orders, walks and draws the trees. The comparisons return a sign for ascending order and swap
 * their arguments where the largest value should come first. A header click settles the column and
 * direction and leaves the sorting to the model, while the keys move through SelectVirtualNode, so
 * each move also scrolls to its node. Appearance is split between a style sheet for the whole tree
 * and a band painted cell by cell.
 */
#include "tools/kova/common/KovaTreeRoutines.h"

#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/KovaSettings.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTreeView>

namespace kova::common {

namespace {

constexpr int IndentBandLevelWidth = 10;
// Bits above the low seven do not affect the comparison: 0x85 is compared as column 5.
constexpr int TreeNodeColumnBits = 0x7f;

// Needs only operator< of the type, and unlike a subtraction it cannot overflow for numbers far
// apart.
template <class Value>
int CompareNodeValues(const Value& a, const Value& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Dates by value, an invalid one as the date value 0.
int CompareNodeDates(const QDateTime& a, const QDateTime& b)
{
    // Two missing dates thus compare equal, whether a field was left invalid or set to NoDate by
    // InitTreeNodeData.
    const QDateTime none = data::NoDate();
    return CompareNodeValues(a.isValid() ? a : none, b.isValid() ? b : none);
}

int CompareNodeTexts(const QString& a, const QString& b)
{
    return data::CompareNames(a, b);
}

// The last node a walk down the expanded nodes shows.
QModelIndex LastVisibleNode(const QTreeView* tree)
{
    const QAbstractItemModel* model = tree->model();
    QModelIndex parent = tree->rootIndex();
    QModelIndex last;
    // The root index is let through by comparison because it is not itself an expanded node. With
    // a last top node B expanded and its last child B2 collapsed, the walk takes B, then B2, and
    // stops. An empty model returns an invalid index.
    while (model->rowCount(parent) > 0 && (parent == tree->rootIndex() || tree->isExpanded(parent))) {
        last = model->index(model->rowCount(parent) - 1, 0, parent);
        parent = last;
    }
    return last;
}

} // namespace

void InitTreeNodeData(TReportNodeData& node)
{
    // Clears whatever an earlier use left in the record. The dates need their own lines after it,
    // since a default QDateTime is invalid rather than NoDate.
    node = TReportNodeData();
    node.Created = data::NoDate();
    node.DueDate = data::NoDate();
    node.Modified = data::NoDate();
}

int CompareTreeNodes(const TReportNodeData& a, const TReportNodeData& b, int column)
{
    switch (column & TreeNodeColumnBits) {
    case 0:
        return CompareNodeTexts(a.Caption, b.Caption);
    case 1:
        return CompareNodeTexts(a.AssignName, b.AssignName);
    case 2:
        return CompareNodeTexts(a.OwnerName, b.OwnerName);
    case 3:
        return CompareNodeTexts(a.ModifierName, b.ModifierName);
    case 4:
        return CompareNodeTexts(a.RepTypName, b.RepTypName);
    case 5:
        // Swapped arguments turn the order round: with a on 5 May and b on 3 May the result is -1,
        // so a comes first when ascending. The other date columns and the priority work the same
        // way.
        return CompareNodeDates(b.Created, a.Created);
    case 6:
        return CompareNodeDates(b.DueDate, a.DueDate);
    case 7:
        return CompareNodeDates(b.Modified, a.Modified);
    case 8:
        return CompareNodeValues(a.Status, b.Status);
    case 9:
        return CompareNodeValues(b.Priority, a.Priority);
    case 10:
        return CompareNodeValues(a.Flag, b.Flag);
    case 11:
        return CompareNodeTexts(a.ProjectName, b.ProjectName);
    case 12:
        return CompareNodeTexts(a.AreaName, b.AreaName);
    case 13:
        return CompareNodeValues(a.TodayMinutes, b.TodayMinutes);
    default:
        return 0;
    }
}

int CompareMessageNodes(const data::TMessageNodeData& a, const data::TMessageNodeData& b, int column)
{
    // The column is taken unmasked here, unlike in CompareTreeNodes, so extra high bits would end
    // in the default case.
    switch (column) {
    case 0:
        return CompareNodeTexts(a.Subject, b.Subject);
    case 1:
        return CompareNodeTexts(a.OwnerName, b.OwnerName);
    case 2:
        return CompareNodeDates(b.Created, a.Created);
    case 3:
        return CompareNodeValues(a.Flag, b.Flag);
    case 4:
        return CompareNodeTexts(a.MsgTypeName, b.MsgTypeName);
    case 5:
        return CompareNodeTexts(a.ModifierName, b.ModifierName);
    case 6:
        return CompareNodeTexts(a.AssignName, b.AssignName);
    case 7:
        return CompareNodeDates(b.Modified, a.Modified);
    case 8:
        return CompareNodeTexts(a.ProjectName, b.ProjectName);
    default:
        return 0;
    }
}

int CompareTopicNodes(const TTopicNodeData& a, const TTopicNodeData& b, int column)
{
    switch (column) {
    case 0:
        return CompareNodeTexts(a.Name, b.Name);
    case 1:
        return CompareNodeDates(b.Created, a.Created);
    case 2:
        return CompareNodeDates(b.LastMod, a.LastMod);
    case 3:
        return CompareNodeTexts(a.UserName, b.UserName);
    default:
        return 0;
    }
}

int CompareResultRows(const TResultData& a, const TResultData& b)
{
    // Read anew at each comparison, so the column must not change while a sort is running, or the
    // order would contradict itself.
    switch (ResultSortColumn) {
    case 0:
        return CompareNodeTexts(a.Subject, b.Subject);
    case 1:
        return CompareNodeTexts(a.ProjectName, b.ProjectName);
    case 2:
        return CompareNodeTexts(a.OwnerName, b.OwnerName);
    case 3:
        return CompareNodeTexts(a.AssignName, b.AssignName);
    case 4:
        return CompareNodeDates(b.Created, a.Created);
    case 5:
        return CompareNodeValues(a.Status, b.Status);
    default:
        return 0;
    }
}

void SortTreeOnHeaderClick(QTreeView* tree, int column, Qt::MouseButton button, bool doubleClick)
{
    if (button != Qt::LeftButton || doubleClick || tree->model() == nullptr)
        return;
    helpers::TKovaWorking working(QStringLiteral("Elemek sorbarendezése..."));
    QHeaderView* header = tree->header();
    // A newly chosen column keeps the direction in force: after sorting column 2 descending, a
    // click on column 5 sorts that descending as well.
    Qt::SortOrder order = header->sortIndicatorOrder();
    if (header->sortIndicatorSection() == column)
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    header->setSortIndicator(column, order);
    tree->model()->sort(column, order);
}

void SelectVirtualNode(QTreeView* tree, const QModelIndex& node)
{
    // The key handler relies on this: Home or End in an empty tree and Left on the first node pass
    // an invalid index, and the selection then stays.
    if (!node.isValid())
        return;
    tree->selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->scrollTo(node);
}

bool VirtualTreeKeyDown(QTreeView* tree, const QKeyEvent& key)
{
    // The keypad modifier is left out of this test, as "*" below requires it.
    if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QAbstractItemModel* model = tree->model();
    if (model == nullptr)
        return false;
    // Expansion and child nodes belong to column 0, while the current index may stand in another
    // column.
    const QModelIndex focused = tree->currentIndex().siblingAtColumn(0);
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!focused.isValid())
            return false;
        tree->setExpanded(focused, !tree->isExpanded(focused));
        return true;
    case Qt::Key_Home:
        SelectVirtualNode(tree, model->index(0, 0, tree->rootIndex()));
        return true;
    case Qt::Key_End:
        SelectVirtualNode(tree, LastVisibleNode(tree));
        return true;
    case Qt::Key_Left:
        if (!focused.isValid())
            return false;
        // An expanded node that has no children is not collapsed; the key moves on to its parent
        // or to the node above.
        if (tree->isExpanded(focused) && model->hasChildren(focused))
            tree->collapse(focused);
        else if (focused.parent().isValid() && focused.parent() != tree->rootIndex())
            SelectVirtualNode(tree, focused.parent());
        else
            SelectVirtualNode(tree, tree->indexAbove(focused));
        return true;
    case Qt::Key_Right:
        if (!focused.isValid())
            return false;
        if (!tree->isExpanded(focused) && model->hasChildren(focused))
            tree->expand(focused);
        else
            SelectVirtualNode(tree, tree->indexBelow(focused));
        return true;
    case Qt::Key_Asterisk:
        if (!(key.modifiers() & Qt::KeypadModifier) || !focused.isValid())
            return false;
        {
            // The braces end the working notice before the return; updates are off meanwhile so
            // that the tree is not repainted for each opened node.
            helpers::TKovaWorking working(helpers::WorkingLoadingText);
            tree->setUpdatesEnabled(false);
            tree->expandRecursively(focused);
            tree->setUpdatesEnabled(true);
        }
        return true;
    default:
        return false;
    }
}

void ApplyTreeAppearance(QTreeView* tree, const data::TKovaSettings& settings)
{
    const QString line = QStringLiteral("1px %1 %2")
                             .arg(settings.FolytonosVoanalak ? QStringLiteral("solid") : QStringLiteral("dotted"),
                                  settings.Vonalszin.name());
    // Stays empty when both kinds of line are off, and then no item rule is written.
    QString item;
    if (settings.VizszintesVonalak)
        item += QStringLiteral("border-bottom: %1; ").arg(line);
    if (settings.FuggolegesVonalak)
        item += QStringLiteral("border-right: %1; ").arg(line);
    // setStyleSheet replaces the tree's former sheet, so the parts are gathered in one string,
    // starting with the background.
    QString sheet = QStringLiteral("QTreeView { background-color: %1; }").arg(settings.Hatterszin.name());
    // A styled item no longer gets the style's selection: it is named, or the
    // selected row's highlighted text stands on the plain background unseen.
    if (!item.isEmpty())
        sheet += QStringLiteral(" QTreeView::item { %1}"
                                " QTreeView::item:selected { background-color: palette(highlight);"
                                " color: palette(highlighted-text); }")
                     .arg(item);
    if (settings.Hottrack)
        sheet += QStringLiteral(" QTreeView::item:hover { text-decoration: underline; }");
    tree->setStyleSheet(sheet);
    // Set from the flag both ways, so a later call with Hottrack off also ends the tracking.
    tree->setMouseTracking(settings.Hottrack);
    tree->setAttribute(Qt::WA_Hover, settings.Hottrack);
}

void PaintIndentBand(QPainter& painter, const QRect& cell, int level, bool nextOnSameLevel,
                     const data::TKovaSettings& settings, const QColor& buttonFace)
{
    if (!settings.Bekezdes || level < 1)
        return;
    const int width = IndentBandLevelWidth * level;
    // QRect::bottom is the last row inside the cell, so the added 1 reaches into the first pixel
    // row of the next node.
    const int bottom = cell.bottom() + (nextOnSameLevel ? 1 : 0);
    painter.save();
    painter.fillRect(QRect(QPoint(cell.left(), cell.top()), QPoint(cell.left() + width - 1, bottom)), buttonFace);
    painter.setPen(settings.Vonalszin);
    // Drawn over the band's last pixel column: on level 2 the band is 20 pixels wide and the line
    // stands at cell.left() + 19.
    painter.drawLine(cell.left() + width - 1, cell.top(), cell.left() + width - 1, bottom);
    painter.restore();
}

} // namespace kova::common
