// The event tree's node record, the sort comparisons of the trees and the
// result lists, the sorting header click, the tree keys and the trees' looks.
#include "tools/kova/common/KovaTreeRoutines.h"

#include "tests/kit/TestApplication.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/data/KovaSettings.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace kova::common;
using kova::data::TMessageNodeData;

namespace {

// The comparisons promise only a sign, not a size, so their results are brought to -1, 0 or 1
// before they are compared with the expected value.
int ComparisonSign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The later day has the earlier time of day, so a comparison that looked at the clock time alone
// would give the opposite sign.
const QDateTime NodeEarlier(QDate(2026, 1, 5), QTime(9, 0));
const QDateTime NodeLater(QDate(2026, 3, 1), QTime(8, 0));

} // namespace

TEST(KovaTreeRoutinesTest, AResetNodeIsAnEmptyNormalPriorityNode)
{
    // The fields are first given values other than those of an empty node, so the test fails if
    // the reset leaves one of these as it was.
    TReportNodeData node;
    node.Kind = TReportNodeData::ReportKind;
    node.RpID = 12;
    node.Caption = QStringLiteral("x");
    node.Priority = 2;
    node.Status = 3;
    node.Flag = 1;
    node.TodayMinutes = 30;
    node.Created = NodeLater;
    InitTreeNodeData(node);
    EXPECT_EQ(node.Kind, 0);
    // The IDs and the image index go to -1, not 0, while the kind, status, flags and minutes go to
    // 0.
    for (int id : {node.PrID, node.AreaID, node.RpID, node.ImgIndex, node.AssignID, node.OwnerID, node.ModifierID,
                   node.RepTypID})
        EXPECT_EQ(id, -1);
    EXPECT_TRUE(node.Caption.isEmpty());
    EXPECT_TRUE(node.AssignName.isEmpty());
    for (const QDateTime& date : {node.Created, node.DueDate, node.Modified})
        EXPECT_EQ(date, kova::data::NoDate());
    EXPECT_EQ(node.Status, 0);
    // Normal priority is 1, so a reset that simply zeroed the record would be wrong here.
    EXPECT_EQ(node.Priority, 1);
    EXPECT_EQ(node.Flag, 0);
    EXPECT_EQ(node.Flag2, 0);
    EXPECT_EQ(node.TodayMinutes, 0);
}

// A negative result puts a before b. Names go by Hungarian order, not by character code: "Ábel"
// comes before "Márta", though the code of "Á" is higher than that of "M". Dates and the priority
// run the other way round, so the later date or the higher priority comes first, and a node
// without a date comes last. A column without a comparison, such as 14, finds the nodes equal.
TEST(KovaTreeRoutinesTest, EventNodesCompareByTheColumnsValue)
{
    // Each case: a change of b, and the sign of comparing a node a with b.
    struct Case {
        int column;
        std::function<void(TReportNodeData&)> changeB;
        int sign;
    } cases[] = {
        {0, [](TReportNodeData& n) { n.Caption = QStringLiteral("csiga"); }, -1},  // "c" before "cs"
        {0, [](TReportNodeData& n) { n.Caption = QStringLiteral("CUKOR"); }, 0},   // case not regarded
        {1, [](TReportNodeData& n) { n.AssignName = QStringLiteral("Zoltán"); }, -1},
        {2, [](TReportNodeData& n) { n.OwnerName = QStringLiteral("Ábel"); }, 1},
        {3, [](TReportNodeData& n) { n.ModifierName = QStringLiteral("Ödön"); }, -1},
        {4, [](TReportNodeData& n) { n.RepTypName = QStringLiteral("Hiba"); }, 1},
        {5, [](TReportNodeData& n) { n.Created = NodeLater; }, 1},  // newest first
        {6, [](TReportNodeData& n) { n.DueDate = NodeLater; }, 1},
        {6, [](TReportNodeData& n) { n.DueDate = QDateTime(); }, -1},  // no date is the oldest
        {7, [](TReportNodeData& n) { n.Modified = NodeLater; }, 1},
        {8, [](TReportNodeData& n) { n.Status = 3; }, -1},
        {9, [](TReportNodeData& n) { n.Priority = 2; }, 1},  // highest first
        {10, [](TReportNodeData& n) { n.Flag = 4; }, -1},
        {11, [](TReportNodeData& n) { n.ProjectName = QStringLiteral("Béta"); }, -1},
        {12, [](TReportNodeData& n) { n.AreaName = QStringLiteral("Alap"); }, 1},
        {13, [](TReportNodeData& n) { n.TodayMinutes = 90; }, -1},
        {128 + 13, [](TReportNodeData& n) { n.TodayMinutes = 90; }, -1},  // the low 7 bits
        {14, [](TReportNodeData& n) { n.Caption = QStringLiteral("zzz"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        TReportNodeData a;
        // The cases for priority and flag rely on this reset: a keeps priority 1 and flag 0, which
        // b then raises to 2 and 4.
        InitTreeNodeData(a);
        a.Caption = QStringLiteral("cukor");
        a.AssignName = a.OwnerName = a.ModifierName = a.RepTypName = QStringLiteral("Márta");
        a.ProjectName = QStringLiteral("Alfa");
        a.AreaName = QStringLiteral("Fejlesztés");
        a.Created = a.DueDate = a.Modified = NodeEarlier;
        a.Status = 2;
        a.TodayMinutes = 30;
        // b starts as a copy and differs in one field, so a sign other than 0 can only come from
        // that field.
        TReportNodeData b = a;
        c.changeB(b);
        EXPECT_EQ(ComparisonSign(CompareTreeNodes(a, b, c.column)), c.sign);
        // Swapping the nodes must turn the sign, or a sort using the comparison could give an
        // order that depends on where the rows started. For equal nodes both signs are 0.
        EXPECT_EQ(ComparisonSign(CompareTreeNodes(b, a, c.column)), -c.sign);
    }
}

// The same rules as for the event nodes, with other column numbers: names rise, dates run newest
// first, and the first number past the last column, 9 for messages and 4 for topics, finds the
// nodes equal.
TEST(KovaTreeRoutinesTest, MessageAndTopicNodesCompareByTheColumnsValue)
{
    struct MessageCase {
        int column;
        std::function<void(TMessageNodeData&)> changeB;
        int sign;
    } messages[] = {
        {0, [](TMessageNodeData& n) { n.Subject = QStringLiteral("Zárás"); }, -1},
        {1, [](TMessageNodeData& n) { n.OwnerName = QStringLiteral("Ábel"); }, 1},
        {2, [](TMessageNodeData& n) { n.Created = NodeLater; }, 1},
        {3, [](TMessageNodeData& n) { n.Flag = 1; }, -1},
        {4, [](TMessageNodeData& n) { n.MsgTypeName = QStringLiteral("Zöld"); }, -1},
        {5, [](TMessageNodeData& n) { n.ModifierName = QStringLiteral("Ábel"); }, 1},
        {6, [](TMessageNodeData& n) { n.AssignName = QStringLiteral("Zoé"); }, -1},
        {7, [](TMessageNodeData& n) { n.Modified = NodeLater; }, 1},
        {8, [](TMessageNodeData& n) { n.ProjectName = QStringLiteral("Béta"); }, -1},
        {9, [](TMessageNodeData& n) { n.Subject = QStringLiteral("Zárás"); }, 0},
    };
    for (const MessageCase& c : messages) {
        SCOPED_TRACE(c.column);
        // No reset is called here, so the flag case counts on a new record having a flag below 1.
        TMessageNodeData a;
        a.Subject = QStringLiteral("Kérdés");
        a.OwnerName = a.ModifierName = a.AssignName = a.MsgTypeName = QStringLiteral("Márta");
        a.ProjectName = QStringLiteral("Alfa");
        a.Created = a.Modified = NodeEarlier;
        TMessageNodeData b = a;
        c.changeB(b);
        EXPECT_EQ(ComparisonSign(CompareMessageNodes(a, b, c.column)), c.sign);
    }

    struct TopicCase {
        int column;
        std::function<void(TTopicNodeData&)> changeB;
        int sign;
    } topics[] = {
        {0, [](TTopicNodeData& n) { n.Name = QStringLiteral("ágyú"); }, -1},  // "á" a second order "a"
        {1, [](TTopicNodeData& n) { n.Created = NodeLater; }, 1},
        {2, [](TTopicNodeData& n) { n.LastMod = NodeLater; }, 1},
        {3, [](TTopicNodeData& n) { n.UserName = QStringLiteral("Zoé"); }, -1},
        {4, [](TTopicNodeData& n) { n.Name = QStringLiteral("ágyú"); }, 0},
    };
    for (const TopicCase& c : topics) {
        SCOPED_TRACE(c.column);
        TTopicNodeData a;
        a.Name = QStringLiteral("Ablak");
        a.UserName = QStringLiteral("Márta");
        a.Created = a.LastMod = NodeEarlier;
        TTopicNodeData b = a;
        c.changeB(b);
        EXPECT_EQ(ComparisonSign(CompareTopicNodes(a, b, c.column)), c.sign);
    }
}

// CompareResultRows() is not given a column. It reads the global ResultSortColumn, which has to be
// set before the sort starts and must not change while it runs.
TEST(KovaTreeRoutinesTest, ResultRowsSortByTheResultColumn)
{
    auto row = [](const char* subject, const char* project, const QDateTime& created, int status) {
        TResultData data;
        data.Subject = QString::fromUtf8(subject);
        data.ProjectName = QString::fromUtf8(project);
        // The owner repeats the subject and the assignee repeats the project, so columns 0 and 2
        // expect one order, and columns 1 and 3 another.
        data.OwnerName = data.Subject;
        data.AssignName = data.ProjectName;
        data.Created = created;
        data.Status = status;
        return data;
    };
    const std::vector<TResultData> rows{row("Béla", "Cékla", NodeEarlier, 2), row("Anna", "Dinnye", NodeLater, 0),
                                        row("Csaba", "Alma", NodeEarlier.addDays(10), 1)};
    // Column 4 puts the newest first and column 5 the lowest status. Column 6 has no comparison,
    // so the rows keep the order in which they were given.
    struct Case {
        int column;
        QStringList subjects;
    } cases[] = {
        {0, {"Anna", "Béla", "Csaba"}}, {1, {"Csaba", "Béla", "Anna"}}, {2, {"Anna", "Béla", "Csaba"}},
        {3, {"Csaba", "Béla", "Anna"}}, {4, {"Anna", "Csaba", "Béla"}}, {5, {"Anna", "Csaba", "Béla"}},
        {6, {"Béla", "Anna", "Csaba"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ResultSortColumn = c.column;
        std::vector<TResultData> sorted = rows;
        // The sort has to be stable: with column 6 the rows are equal, and a plain std::sort would
        // be free to shuffle them.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const TResultData& a, const TResultData& b) { return CompareResultRows(a, b) < 0; });
        QStringList subjects;
        for (const TResultData& data : sorted)
            subjects << data.Subject;
        EXPECT_EQ(subjects, c.subjects);
    }
    // The column is global and would otherwise stay at 6 for whatever runs next in this process.
    ResultSortColumn = 0;
}

namespace {

// A: A1, A2 (A2x); B
struct TTreeOfFour {
    // The items pass to their parent item or to the model with appendRow(), so nothing here has to
    // delete them.
    TTreeOfFour()
    {
        auto* a = new QStandardItem(QStringLiteral("A"));
        auto* a2 = new QStandardItem(QStringLiteral("A2"));
        a2->appendRow(new QStandardItem(QStringLiteral("A2x")));
        a->appendRow(new QStandardItem(QStringLiteral("A1")));
        a->appendRow(a2);
        model.appendRow(a);
        model.appendRow(new QStandardItem(QStringLiteral("B")));
        tree.setModel(&model);
    }
    // Searches the whole tree, closed branches included, and takes the first exact match. An
    // unknown text gives an invalid index, not an error.
    QModelIndex Node(const QString& text) const
    {
        return model.match(model.index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchRecursive | Qt::MatchExactly).value(0);
    }
    QString Focused() const { return tree.currentIndex().data().toString(); }
    // Hands the key straight to the routine instead of sending it to the view. The result
    // therefore tells whether the routine took the key, and the view's own key handling cannot
    // change the outcome.
    bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return VirtualTreeKeyDown(&tree, event);
    }

    // Must stay the first member: members are built in the order of their declaration, and the
    // QTreeView below needs the application to exist. The comma drops the call's result and stores
    // true.
    bool application = (TestApplication(), true);
    QStandardItemModel model;
    // Declared after the model, so the view is destroyed before the model it shows.
    QTreeView tree;
};

} // namespace

// The steps go over the nodes that can be seen. With A open and A2 closed these are A, A1, A2, B,
// so Left on B lands on A2 and not on A2x. A key with Shift or Ctrl, or * without the keypad
// modifier, is not taken and leaves the focus and the open nodes as they were.
TEST(KovaTreeRoutinesTest, TheTreeKeysWalkTheVisibleNodes)
{
    struct Case {
        const char* what;
        const char* focused;
        QStringList expanded;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
        const char* focusedAfter;
        QStringList expandedAfter;
    } cases[] = {
        {"Home", "B", {}, Qt::Key_Home, Qt::NoModifier, true, "A", {}},
        {"End, A closed", "A", {}, Qt::Key_End, Qt::NoModifier, true, "B", {}},
        {"End over the open nodes", "A", {"A", "A2"}, Qt::Key_End, Qt::NoModifier, true, "B", {"A", "A2"}},
        {"Enter opens", "A", {}, Qt::Key_Return, Qt::NoModifier, true, "A", {"A"}},
        {"Enter closes", "A", {"A"}, Qt::Key_Enter, Qt::KeypadModifier, true, "A", {}},
        {"Left closes an open node", "A", {"A"}, Qt::Key_Left, Qt::NoModifier, true, "A", {}},
        {"Left goes to the parent", "A2x", {"A", "A2"}, Qt::Key_Left, Qt::NoModifier, true, "A2", {"A", "A2"}},
        {"Left on a top node goes up", "B", {"A"}, Qt::Key_Left, Qt::NoModifier, true, "A2", {"A"}},
        {"Right opens", "A", {}, Qt::Key_Right, Qt::NoModifier, true, "A", {"A"}},
        {"Right on an open node goes down", "A", {"A"}, Qt::Key_Right, Qt::NoModifier, true, "A1", {"A"}},
        {"Right on a leaf goes down", "A1", {"A"}, Qt::Key_Right, Qt::NoModifier, true, "A2", {"A"}},
        {"keypad * opens all", "A", {}, Qt::Key_Asterisk, Qt::KeypadModifier, true, "A", {"A", "A2"}},
        {"* not of the keypad", "A", {}, Qt::Key_Asterisk, Qt::NoModifier, false, "A", {}},
        {"Shift+Home", "B", {}, Qt::Key_Home, Qt::ShiftModifier, false, "B", {}},
        {"Ctrl+Right", "A", {}, Qt::Key_Right, Qt::ControlModifier, false, "A", {}},
        {"another key", "A", {}, Qt::Key_F2, Qt::NoModifier, false, "A", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each case, so that no open node or focus is carried over from the one
        // before.
        TTreeOfFour tree;
        for (const QString& node : c.expanded)
            tree.tree.expand(tree.Node(node));
        tree.tree.setCurrentIndex(tree.Node(QString::fromUtf8(c.focused)));
        EXPECT_EQ(tree.Key(c.key, c.modifiers), c.taken);
        EXPECT_EQ(tree.Focused(), c.focusedAfter);
        // A and A2 are the only nodes with children, so checking these two covers the open state
        // of the whole tree.
        for (const QString& node : {QStringLiteral("A"), QStringLiteral("A2")})
            EXPECT_EQ(tree.tree.isExpanded(tree.Node(node)), c.expandedAfter.contains(node)) << node.toStdString();
        // The selection has to move with the focus. setCurrentIndex() selects the node at the
        // start, so this also holds for the keys that are not taken.
        EXPECT_TRUE(tree.tree.selectionModel()->isSelected(tree.tree.currentIndex()));
    }
}

TEST(KovaTreeRoutinesTest, AHeaderClickSortsAndASecondOneTurnsTheOrder)
{
    TestApplication();
    QStandardItemModel model;
    for (const char* row : {"Béla", "Anna", "Csaba"})
        model.appendRow({new QStandardItem(QString::fromUtf8(row)), new QStandardItem(QString::number(qstrlen(row)))});
    QTreeView tree;
    tree.setModel(&model);
    // The indicator starts on the other column, so the first accepted click on column 0 counts as
    // a new column and sorts upwards.
    tree.header()->setSortIndicator(1, Qt::AscendingOrder);
    // Reads the rows from the model and not from the view, because the sort moves the rows of the
    // model itself.
    auto column0 = [&] {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, 0).data().toString();
        return texts;
    };
    const QStringList unsorted = column0();
    // Neither a right click nor a left click with the last argument true may sort. Had one of them
    // moved the indicator to column 0, the first real click below would have turned the order as
    // well.
    SortTreeOnHeaderClick(&tree, 0, Qt::RightButton, false);
    SortTreeOnHeaderClick(&tree, 0, Qt::LeftButton, true);
    EXPECT_EQ(column0(), unsorted);

    SortTreeOnHeaderClick(&tree, 0, Qt::LeftButton, false);
    EXPECT_EQ(column0(), (QStringList{"Anna", "Béla", "Csaba"}));
    EXPECT_EQ(tree.header()->sortIndicatorSection(), 0);
    // The second click on the same column turns the order, and both the rows and the indicator
    // must show it.
    SortTreeOnHeaderClick(&tree, 0, Qt::LeftButton, false);
    EXPECT_EQ(column0(), (QStringList{"Csaba", "Béla", "Anna"}));
    EXPECT_EQ(tree.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // No working text may be left behind once the sort is over.
    EXPECT_TRUE(kova::helpers::WorkingText().isEmpty());
}

TEST(KovaTreeRoutinesTest, TheTreeShowsTheSettingsColours)
{
    TestApplication();
    QStandardItemModel model;
    for (const char* row : {"egy", "kettő", "három"})
        model.appendRow(new QStandardItem(QString::fromUtf8(row)));
    QTreeView tree;
    tree.setModel(&model);
    tree.resize(200, 150);
    kova::data::TKovaSettings settings;
    settings.Hatterszin = QColor(255, 255, 0);
    settings.Vonalszin = QColor(255, 0, 0);
    settings.VizszintesVonalak = true;
    settings.FuggolegesVonalak = false;
    ApplyTreeAppearance(&tree, settings);
    tree.show();
    // The viewport is grabbed without the header and frame, so the pixels have the same
    // coordinates as visualRect().
    const QImage shown = tree.viewport()->grab().toImage();
    const QRect first = tree.visualRect(model.index(0, 0));
    // The picture must be well over three rows high, or the point 5 pixels from the bottom could
    // fall on a row instead of the empty area.
    ASSERT_GT(shown.height(), first.bottom() * 4);
    EXPECT_EQ(shown.pixel(100, shown.height() - 5), settings.Hatterszin.rgb());  // below the rows
    // The horizontal line lies on the lowest pixel row of the item. The point is taken 60 pixels
    // right of the middle, clear of the short text.
    EXPECT_EQ(shown.pixel(first.center().x() + 60, first.bottom()), settings.Vonalszin.rgb());

    settings.VizszintesVonalak = false;
    // Applying the settings again to the same tree must also take away what the first call added,
    // here the line.
    ApplyTreeAppearance(&tree, settings);
    const QImage plain = tree.viewport()->grab().toImage();
    EXPECT_NE(plain.pixel(first.center().x() + 60, first.bottom()), settings.Vonalszin.rgb());
    // Mouse tracking follows Hottrack, which is still at its default here, and comes on only after
    // it is set and applied.
    EXPECT_FALSE(tree.hasMouseTracking());
    settings.Hottrack = true;
    ApplyTreeAppearance(&tree, settings);
    EXPECT_TRUE(tree.hasMouseTracking());
}

TEST(KovaTreeRoutinesTest, ASelectedRowWithGridLinesKeepsTheHighlight)
{
    TestApplication();
    QStandardItemModel model;
    for (const char* row : {"egy", "kettő"})
        model.appendRow(new QStandardItem(QString::fromUtf8(row)));
    QTreeView tree;
    tree.setModel(&model);
    tree.resize(200, 150);
    kova::data::TKovaSettings settings;
    settings.Hatterszin = QColor(255, 255, 255);
    settings.VizszintesVonalak = true;
    ApplyTreeAppearance(&tree, settings);
    tree.show();
    // Selects the row without making it the current one, so the colour checked below comes from
    // the selection and not from the focus.
    tree.selectionModel()->select(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    const QImage shown = tree.viewport()->grab().toImage();
    const QRect selected = tree.visualRect(model.index(1, 0));
    // The point is near the right edge at half height, away from the text and from the line at the
    // bottom of the row. The highlight must win over the white background of the settings.
    EXPECT_EQ(shown.pixelColor(selected.right() - 5, selected.center().y()),
              tree.palette().color(QPalette::Highlight));
}

// The band is 10 pixels wide per level and ends in the line, so the line is at 10 * level - 1: 9
// for level 1 and 19 for level 2. Level 0 and a switched off Bekezdes paint nothing.
TEST(KovaTreeRoutinesTest, TheIndentBandGrowsWithTheLevelAndJoinsSiblings)
{
    kova::data::TKovaSettings settings;
    settings.Vonalszin = QColor(255, 0, 0);
    const QColor face(0, 0, 255);
    const QColor white(255, 255, 255);
    struct Case {
        const char* what;
        bool indent;
        int level;
        bool sibling;
        int lineX;  // -1: nothing painted
        bool lower;
    } cases[] = {
        {"level 2", true, 2, false, 19, false}, {"level 1 before a sibling", true, 1, true, 9, true},
        {"top level", true, 0, false, -1, false}, {"indent off", false, 2, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.Bekezdes = c.indent;
        // The image is two pixels higher than the rectangle painted below, which covers the rows 0
        // to 17. That leaves row 18 to show whether the band goes on past it. The white fill marks
        // what was not painted.
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(white);
        QPainter painter(&image);
        PaintIndentBand(painter, QRect(0, 0, 60, 18), c.level, c.sibling, settings, face);
        // The painter has to be finished before the pixels of its image are read.
        painter.end();
        if (c.lineX < 0) {
            EXPECT_EQ(image.pixelColor(2, 5), white);
            continue;
        }
        EXPECT_EQ(image.pixelColor(2, 5), face);
        EXPECT_EQ(image.pixelColor(c.lineX, 5), settings.Vonalszin);
        // The band stops at its line: the next pixel to the right is untouched.
        EXPECT_EQ(image.pixelColor(c.lineX + 1, 5), white);
        // Row 18 is just below the rectangle. With a sibling following, the band reaches into it
        // and joins the next row's band; without one it stays white.
        EXPECT_EQ(image.pixelColor(2, 18), c.lower ? face : white);
    }
}
