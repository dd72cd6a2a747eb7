/*
 * Prints events from the tree frame and compares what arrives with the fixture's events. The
 * fixture puts its own text pad and recording sheet behind the two hooks through which a print
 * target is obtained. A test builds a frame for a view code, reloads it, focuses an event or drags
 * columns where the case needs it, calls Print and then reads the pad or the sheet. The last print
 * option picks the target: false fills the pad, true the sheet. Both targets live as long as the
 * test, so a second Print meets what the first one left.
 */
#include "tests/tools/kova/tree/KovaTreeFixture.h"

#include "tools/kova/common/KovaListSheet.h"
#include "tools/kova/tree/TKovaTreeModel.h"

#include <QHeaderView>
#include <QTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using kova::common::TKovaPrintOptions;

// The list sheet as the tree writes into it: the cells of each row.
class TRecordingSheet : public kova::common::TKovaListSheet {
public:
    void BeginList(const QString&, const QString&, int) override {}
    // Columns count from 1 and short rows are padded with empty texts: WriteCell(3, "x") on an
    // untouched row leaves {"", "", "x"}. Rows grows here and not in NextRow, so moving on after
    // the last cell adds no empty row to its size.
    void WriteCell(int column, const QString& text, int) override
    {
        if (Rows.size() < size_t(row_))
            Rows.resize(size_t(row_));
        QStringList& cells = Rows[size_t(row_ - 1)];
        while (cells.size() < column)
            cells << QString();
        cells[column - 1] = text;
    }
    void WriteSpanned(int, int, const QString&) override {}
    // Returns the row after the move, so NextRow(0) tells the current row without leaving it.
    int NextRow(int count) override { return row_ += count; }
    void SetColumnWidth(int column, int pixels) override { Widths[column] = pixels; }
    // Keeps the style under the row given first; the other numbers are dropped.
    void FormatRows(int row, int, int style, int, int) override { Styles[row] = style; }
    void SetActiveCell(int row, int column) override { Active = {row, column}; }
    QWidget* Window() override { return &window_; }

    std::vector<QStringList> Rows;
    std::map<int, int> Widths;
    std::map<int, int> Styles;
    // Starts as (0, 0), which no cell counted from 1 has, so a recorded (1, 1) proves the call was
    // made.
    std::pair<int, int> Active;

private:
    // Row 1 is current before any NextRow; row n is kept in Rows[n - 1].
    int row_ = 1;
    QWidget window_;
};

class KovaTreePrint : public KovaTreeTest {
protected:
    // The base runs first because the hooks are set on its com_. They hand out raw pointers while
    // the fixture keeps ownership, so whoever receives the pad or the sheet must not delete it.
    void SetUp() override
    {
        KovaTreeTest::SetUp();
        pad_ = std::make_unique<QTextEdit>();
        sheet_ = std::make_unique<TRecordingSheet>();
        com_->CreatePrintPad = [this](const QString& caption) {
            pad_->setWindowTitle(caption);
            return pad_.get();
        };
        com_->Windows.NewListSheet = [this](QWidget*, const QString&) { return sheet_.get(); };
    }
    void TearDown() override
    {
        sheet_.reset();
        pad_.reset();
        KovaTreeTest::TearDown();
    }

    // The events whose summary the pad shows: a line of the subject alone.
    QStringList PrintedSubjects() const
    {
        QStringList printed;
        const QStringList lines = pad_->toPlainText().split('\n');
        // A whole line must equal the subject, so "Megoldott B" does not count as "Megoldott". The
        // result follows the order of reports_, not that of the pad, hence the sets in the tests
        // that expect several events.
        for (const auto& [subject, id] : reports_)
            if (lines.contains(subject))
                printed << subject;
        return printed;
    }

    // Widgets, made once the application is.
    std::unique_ptr<QTextEdit> pad_;
    std::unique_ptr<TRecordingSheet> sheet_;
};

}  // namespace

// The scopes in view 0 with an event of "Fejlesztés" focused: the group is
// the event's area; a deleted event never prints, nor a status left out.
TEST_F(KovaTreePrint, ScopesAndStatusesChooseTheEvents)
{
    struct TCase {
        const char* Name;
        TKovaPrintOptions Options;
        std::set<QString> Printed;
    };
    const std::set<QString> development{"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Újraaktivált",
                                        "Magas B", "Lila"};
    // Options go by position: scope, comments, active, resolved, closed, sheet. Scope 1 is the
    // focused event, 2 its project, 3 its group and 0 the whole view. The third case comes out
    // empty because the six events of the area are all active.
    const std::vector<TCase> cases{
        {"the focused event", {1, false, true, true, true, false}, {"Lila"}},
        {"its area", {3, false, true, true, true, false}, development},
        {"its area without the active ones", {3, false, false, true, true, false}, {}},
        {"its project",
         {2, false, true, true, true, false},
         {"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Újraaktivált", "Magas B", "Lila", "Újranyitott",
          "Megoldott", "Alacsony", "Megoldott B"}},
        {"its project's resolved ones", {2, false, false, true, false, false}, {"Megoldott", "Megoldott B"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new frame for each case keeps nodes opened by one case from satisfying the expansion
        // checks of the next.
        auto frame = NewFrame(0);
        frame->Reload(false);
        ASSERT_TRUE(frame->LocateReport(alfa_, development_, reports_["Lila"]));
        frame->Print(c.Options, "Nyomtatott események");
        const QStringList printed = PrintedSubjects();
        EXPECT_EQ(std::set<QString>(printed.begin(), printed.end()), c.Printed);
        EXPECT_EQ(pad_->windowTitle(), "Nyomtatott események");
        EXPECT_FALSE(pad_->isReadOnly());
        // A tree left with updates off would stop repainting, so Print must return with them on.
        EXPECT_TRUE(frame->Tree->updatesEnabled());
        if (c.Options.Scope == 2) {
            // The project printed is left open in the view, every area of it.
            QModelIndex project = frame->Tree->currentIndex().siblingAtColumn(0);
            // Climbs from "Lila" over its area to the project, whose own parent is the invalid
            // root index.
            while (project.parent().isValid())
                project = project.parent();
            EXPECT_TRUE(frame->Tree->isExpanded(project));
            const int areas = frame->Tree->model()->rowCount(project);
            // Without this the loop below would pass on a project that shows no areas at all.
            EXPECT_GT(areas, 1);
            for (int row = 0; row < areas; ++row)
                EXPECT_TRUE(frame->Tree->isExpanded(frame->Tree->model()->index(row, 0, project))) << row;
        }
    }
}

TEST_F(KovaTreePrint, HiddenAndDeletedEventsNeverPrint)
{
    auto all = NewFrame(14);
    all->Reload(false);
    all->Print({0, false, true, true, true, false}, "Nyomtatott események");
    const QStringList printed = PrintedSubjects();
    EXPECT_EQ(std::set<QString>(printed.begin(), printed.end()),
              (std::set<QString>{"Nyitott tegnapi", "Mai határidő", "Határidő nélkül", "Újraaktivált", "Újranyitott",
                                 "Megoldott", "Magas B", "Alacsony", "Lila", "Megoldott B"}));

    auto frame = NewFrame(15);
    frame->Reload(false);
    ASSERT_EQ(Captions(*frame), QStringList{"Törölt"});
    frame->Print({0, true, true, true, true, false}, "Nyomtatott események");
    // The pad is the one that took the ten subjects above, so an empty result also shows that
    // their text is gone.
    EXPECT_TRUE(PrintedSubjects().isEmpty());
    frame->Print({0, true, true, true, true, true}, "Nyomtatott események");
    EXPECT_EQ(sheet_->Rows.size(), 1u) << "the header row alone";
}

// With comments: dashes, the summary, dashes, the history, an empty line.
TEST_F(KovaTreePrint, CommentsPrintTheHistoryBetweenSeparators)
{
    auto frame = NewFrame(13);
    frame->Reload(false);
    frame->Tree->setCurrentIndex(Child(*frame, {}, "Lila"));
    frame->Print({1, true, true, true, true, false}, "Lila");
    QStringList lines = pad_->toPlainText().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("-----"));
    EXPECT_TRUE(lines[1].contains("Lila"));
    // The search starts at 1 to pass over the first separator. A missing second one gives -1, and
    // 1 would mean no summary between the two; the check below refuses both.
    const qsizetype second = lines.indexOf(lines[0], 1);
    ASSERT_GT(second, 1) << qPrintable(pad_->toPlainText());
    EXPECT_TRUE(lines.mid(second).join('\n').contains("Bejelentve"));

    frame->Print({1, false, true, true, true, false}, "Lila");
    EXPECT_FALSE(pad_->toPlainText().contains("-----"));
    EXPECT_EQ(PrintedSubjects(), QStringList{"Lila"});
}

// The sheet takes the columns as the user dragged them: the header row and
// every event row in the shown order, the flag by its name.
TEST_F(KovaTreePrint, SheetFollowsTheDraggedColumnOrder)
{
    auto frame = NewFrame(13);
    frame->Reload(false);
    QHeaderView* header = frame->Tree->header();
    // moveSection takes shown positions, so visualIndex translates the column number first. The
    // second translation must follow the first move, which has already shifted the other columns.
    header->moveSection(header->visualIndex(7), 0);
    header->moveSection(header->visualIndex(kova::tree::FlagColumn), 1);
    frame->SetSort(0, Qt::AscendingOrder);
    frame->Print({0, false, true, true, true, true}, "Nyomtatott események");
    ASSERT_FALSE(sheet_->Rows.empty());
    EXPECT_EQ(sheet_->Rows[0], (QStringList{"Módosítás dátuma", "Nyomkövetés", "Név", "Felelős ", "Típus", "Prioritás"}));
    EXPECT_EQ(sheet_->Styles[1], 1);
    // The name is column 0 of the model but stands third after the two moves, so its width belongs
    // to sheet column 3.
    EXPECT_EQ(sheet_->Widths[3], header->sectionSize(0));
    ASSERT_EQ(sheet_->Rows.size(), 6u);
    std::map<QString, QStringList> rows;
    // Row 0 is the header; the five events of view 13 follow, keyed by the name in the third cell.
    for (size_t row = 1; row < sheet_->Rows.size(); ++row)
        rows[sheet_->Rows[row].value(2)] = sheet_->Rows[row];
    ASSERT_TRUE(rows.contains("Lila"));
    EXPECT_EQ(rows["Lila"][1], "Lila jelölő");
    EXPECT_EQ(rows["Határidő nélkül"][1], "(Nincs)");
    EXPECT_FALSE(rows["Lila"][0].isEmpty());
    EXPECT_EQ(rows["Lila"][5], "Normál");
    EXPECT_EQ(sheet_->Active, std::make_pair(1, 1));
}
