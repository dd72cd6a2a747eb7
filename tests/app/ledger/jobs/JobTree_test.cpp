// The job-report tree: its file read and written as the designer and the
// report build read it, and the designer window (FKV69) over it.
#include "app/ledger/jobs/JobTree.h"
#include "app/ledger/jobs/TMAnal.h"
#include "base/containers/TMuszamView.h"
#include "base/core/CodePage.h"
#include "tests/app/ledger/jobs/JobFixture.h"

#include <QFile>
#include <QPushButton>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace ledger::jobs;

// A file that cannot be opened gives the same empty array as an empty file, so comparing it with
// non-empty expected bytes fails as an ordinary check.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The designer tests walk this tree by position: child(0) taken three times below the first report
// ends at "12*", and child(1) of that report is "Bevétel". The texts cover what a round trip could
// lose: accented letters for the code page, trailing blanks after "51" beside a bare "52", and a
// second report with no children. A change in the order here moves the nodes those tests pick.
const TJobTree kSample = {
    {QStringLiteral("Építés 2007"),
     {{QStringLiteral("Anyagköltség  "),
       {{QStringLiteral("51      "), {{QStringLiteral("12*"), {}}, {QStringLiteral("************"), {}}}},
        {QStringLiteral("52"), {}}}},
      {QStringLiteral("Bevétel"), {}}}},
    {QStringLiteral("Második"), {}},
};

class JobTreeTest : public JobTest {};

TEST_F(JobTreeTest, ATreeWrittenAndReadBackIsTheSameTreeTrailingBlanksKept)
{
    const QString path = JobTreePath();
    ASSERT_TRUE(WriteJobTree(path, kSample, nullptr));
    // The bytes are spelled out, not taken from the writer, because a mistake shared by
    // WriteJobTree and ReadJobTree would cancel itself out in the round trip below. A node comes
    // before its children and its siblings follow the whole subtree: "12*" lies three levels below
    // its report and so has three TABs, and "52" returns to two.
    const QByteArray expected = ToCp1250(QStringLiteral("Építés 2007\r\n\tAnyagköltség  \r\n\t\t51      \r\n"
                                                        "\t\t\t12*\r\n\t\t\t************\r\n\t\t52\r\n\tBevétel\r\n"
                                                        "Második\r\n"));
    EXPECT_EQ(FileBytes(path), expected) << "a TAB a level, CR LF, Windows-1250";
    const TJobTreeRead read = ReadJobTree(path);
    EXPECT_EQ(read.badLine, 0);
    EXPECT_EQ(read.tree, kSample);
}

TEST_F(JobTreeTest, LinesAreReadByTheirLeadingTabsAndBlanks)
{
    const struct {
        const char* name;
        QByteArray bytes;
        TJobTree tree;
        int badLine;
    } cases[] = {
        {"empty file", "", {}, 0},
        {"blanks count as levels, LF alone ends a line", "A\n B\n\t C\nD\n",
         {{"A", {{"B", {{"C", {}}}}}}, {"D", {}}}, 0},
        {"a shallower line is a sibling of the ancestor at its level", "A\r\n\tB\r\n\t\tC\r\n\tE\r\n",
         {{"A", {{"B", {{"C", {}}}}, {"E", {}}}}}, 0},
        {"a line two levels deeper stops the load there", "A\r\n\tB\r\n\t\t\tX\r\n\tC\r\n", {{"A", {{"B", {}}}}}, 3},
        {"a first line deeper than a report", "\tA\r\nB\r\n", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes go to the file directly, since WriteJobTree could not produce the malformed
        // cases. Each round overwrites the same file, so no case depends on the one before.
        const QString path = installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("MSZTREE.DAT"), c.bytes);
        const TJobTreeRead read = ReadJobTree(path);
        EXPECT_EQ(read.tree, c.tree);
        EXPECT_EQ(read.badLine, c.badLine);
    }
    // A missing file reads as an empty tree, just as an empty file does.
    EXPECT_TRUE(ReadJobTree(installation_.CompanyDir() + QStringLiteral("nincs.DAT")).tree.empty());
}

// A file size limit makes the write fail halfway, as a full disk would.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The default action of SIGXFSZ ends the process. With the signal ignored, a write beyond
        // the limit returns an error that the code under test can handle. This has to be done
        // before the limit is lowered.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered; the hard limit keeps its saved value, because an
        // ordinary process could not raise it again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in the reverse order: the limit is lifted while the signal is still ignored, so there
    // is no moment when a write could kill the process.
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }

private:
    // Both the limit and the signal handler belong to the whole process, so the values found at
    // construction must be kept and put back for the tests that follow.
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

TEST_F(JobTreeTest, AFailedSaveLeavesTheFileAsItWas)
{
    const QString path = JobTreePath();
    // Written before the window is made, so that the window starts with this one report; the size
    // of 2 checked at the end counts it together with the new one.
    ASSERT_TRUE(WriteJobTree(path, {{QStringLiteral("Régi"), {}}}, nullptr));
    const QByteArray before = FileBytes(path);
    auto* window = new TMAnal(nullptr);
    window->BtnUj1Click();
    // BtnUj1Click leaves the new report as the current item. Its 200 characters make the file to
    // be written far longer than the 16 bytes allowed below.
    window->MV->currentItem()->setText(0, QString(200, u'x'));
    {
        // The inner block keeps the limit to this one save. If it lasted longer, it would also hit
        // other files the process writes, such as a test log.
        TFileSizeLimit limit(16);
        EXPECT_FALSE(window->BtnSaveClick());
    }
    // The old content, "Régi" with CR LF, is 6 bytes in Windows-1250 and would itself fit under
    // the limit. A save that wrote straight over the file would therefore leave up to 16 bytes of
    // the new tree here.
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Az állomány nem írható")));
    EXPECT_TRUE(window->Modified()) << "the tree in the window stays unsaved";
    EXPECT_EQ(window->Tree().size(), 2u);
}

class DesignerTest : public JobTest {
protected:
    // A test that wants content in the window must write the job tree file before calling this,
    // since the tests read the loaded nodes as soon as it returns.
    TMAnal* Designer()
    {
        auto* window = new TMAnal(nullptr);
        window->show();
        return window;
    }
};

TEST_F(DesignerTest, TheButtonsAddNodesWithTheTextsOfTheirLevel)
{
    TMAnal* window = Designer();
    // No file was written first, so the window starts empty and the report made here is the only
    // top-level node, as the size of 1 below expects.
    window->BtnUj1Click();
    QTreeWidgetItem* report = window->MV->currentItem();
    window->BtnUj2Click();
    QTreeWidgetItem* group = report->child(0);
    // BtnUj2Click adds its node under the current item, so the test selects the newest node before
    // each click to go one level deeper.
    window->MV->setCurrentItem(group);
    window->BtnUj2Click();
    QTreeWidgetItem* account = group->child(0);
    window->MV->setCurrentItem(account);
    EXPECT_TRUE(window->BtnLista->isEnabled());
    window->BtnUj2Click();
    QTreeWidgetItem* mask = account->child(0);
    window->MV->setCurrentItem(mask);
    EXPECT_FALSE(window->BtnUj2->isEnabled()) << "no node below a mask";
    // Calling the handler directly passes by the disabled button, which shows that the handler
    // itself also refuses to add a node below a mask.
    window->BtnUj2Click();
    EXPECT_EQ(mask->childCount(), 0);
    const TJobTree tree = window->Tree();
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].text, QStringLiteral("Új jelentés"));
    EXPECT_EQ(tree[0].children[0].text, QStringLiteral("Új csoport"));
    EXPECT_EQ(tree[0].children[0].children[0].text, QStringLiteral("Számla"));
    EXPECT_EQ(tree[0].children[0].children[0].children[0].text, QStringLiteral("************"));
    window->MV->setCurrentItem(report);
    // BtnLista follows the level of the current node: enabled on the account above, disabled on a
    // report.
    EXPECT_FALSE(window->BtnLista->isEnabled());
}

TEST_F(DesignerTest, AnEditedTextKeepsItsLevelAndAStarGroupOrAccountBecomesLineFive)
{
    ASSERT_TRUE(WriteJobTree(JobTreePath(), kSample, nullptr));
    TMAnal* window = Designer();
    QTreeWidgetItem* report = window->MV->topLevelItem(0);
    QTreeWidgetItem* group = report->child(0);
    QTreeWidgetItem* account = group->child(0);
    QTreeWidgetItem* mask = account->child(0);
    // A lone star becomes "Minden" on a group or an account but stays as typed on a mask. The
    // report loses its leading TAB and blanks, because the file reader counts them as levels: "\t
    // Jelentés " saved as typed would read back three levels too deep. The trailing blank has no
    // such meaning and is kept.
    const struct {
        QTreeWidgetItem* node;
        QString typed;
        QString kept;
    } cases[] = {
        {group, QStringLiteral("*"), QStringLiteral("Minden")},
        {account, QStringLiteral("*"), QStringLiteral("Minden")},
        {mask, QStringLiteral("*"), QStringLiteral("*")},
        {report, QStringLiteral("\t  Jelentés "), QStringLiteral("Jelentés ")},
    };
    for (const auto& c : cases) {
        c.node->setText(0, c.typed); // as the in-place editor ends
        EXPECT_EQ(c.node->text(0), c.kept) << c.typed.toStdString();
    }
    EXPECT_TRUE(window->BtnSaveClick());
    // Read back from the file, not from the window, so the corrected texts are shown to be the
    // ones saved.
    const TJobTreeRead read = ReadJobTree(JobTreePath());
    ASSERT_EQ(read.tree.size(), 2u);
    EXPECT_EQ(read.tree[0].text, QStringLiteral("Jelentés "));
    EXPECT_EQ(read.tree[0].children[0].children[0].children[0].text, QStringLiteral("*"));
}

TEST_F(DesignerTest, DeletingAReportDeletesItsSubtreeAndDraggingMovesASubtree)
{
    ASSERT_TRUE(WriteJobTree(JobTreePath(), kSample, nullptr));
    TMAnal* window = Designer();
    QTreeWidgetItem* first = window->MV->topLevelItem(0);
    QTreeWidgetItem* second = window->MV->topLevelItem(1);
    QTreeWidgetItem* income = first->child(1);
    // The target is the account "51", two levels below the node to be moved. Such a move would cut
    // the subtree off from the top level, so it must be refused before anything changes.
    EXPECT_FALSE(window->MV->MoveNodeBefore(first, first->child(0)->child(0))) << "not into its own subtree";
    // The signal stands in for a mouse drag. "Bevétel" goes from under the first report to just
    // before "Második" and so becomes a report itself, which makes the top-level order: first
    // report, "Bevétel", "Második".
    emit window->MV->NodeDropped(income, second);
    ASSERT_EQ(window->MV->topLevelItemCount(), 3);
    EXPECT_EQ(window->MV->topLevelItem(1)->text(0), QStringLiteral("Bevétel")) << "before the node dropped on";
    window->MV->setCurrentItem(first);
    // The answer has to be set before the click, because the question is asked and answered inside
    // BtnTorol1Click.
    boxes_.Answer(mrYes);
    window->BtnTorol1Click();
    EXPECT_EQ(boxes_.LastBox().Text.contains(QStringLiteral("Építés 2007")), true);
    ASSERT_EQ(window->MV->topLevelItemCount(), 2);
    EXPECT_TRUE(window->BtnSaveClick());
    const TJobTreeRead read = ReadJobTree(JobTreePath());
    // "Bevétel" survives only because it was moved out before its old parent was deleted; the
    // groups, accounts and masks left below that parent are gone with it.
    EXPECT_EQ(read.tree, (TJobTree{{QStringLiteral("Bevétel"), {}}, {QStringLiteral("Második"), {}}}));
}

TEST_F(DesignerTest, ClosingWithUnsavedChangesAsksWhetherToSave)
{
    // reports is the number of reports in the file afterwards: one new report is made in each
    // round, and only a yes writes it.
    const struct {
        int answer;
        bool closed;
        size_t reports;
    } cases[] = {{mrCancel, false, 0}, {mrNo, true, 0}, {mrYes, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Removed in each round so that a report found in the file afterwards can only come from
        // this round's answer.
        QFile::remove(JobTreePath());
        QPointer<TMAnal> window = Designer();
        window->BtnUj1Click();
        // The recorded boxes add up over the rounds, so the check compares with the count taken
        // just before closing.
        const size_t shown = boxes_.Boxes().size();
        boxes_.Answer(c.answer);
        window->close();
        ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Elmentsem a módosításokat?"));
        // No event loop runs here to carry out a deletion left for later, so it is forced; only
        // then can the QPointer tell a closed window from one that stayed open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.isNull(), c.closed);
        EXPECT_EQ(ReadJobTree(JobTreePath()).tree.size(), c.reports);
        // Needed after mrCancel, where the window is still there. In the other rounds the pointer
        // is null and the delete does nothing.
        delete window.data();
    }
    // The yes round left a report in the file, so this window opens with content. Loading it must
    // not count as a change.
    TMAnal* unchanged = Designer();
    const size_t shown = boxes_.Boxes().size();
    unchanged->close();
    EXPECT_EQ(boxes_.Boxes().size(), shown) << "nothing to save, no question";
}

TEST_F(DesignerTest, AMalformedFileLoadsUpToTheBadLineAndNamesIt)
{
    installation_.WriteFile(JobTreePath(), "A\r\n\tB\r\n\t\t\tX\r\n");
    TMAnal* window = Designer();
    EXPECT_EQ(window->Tree(), (TJobTree{{QStringLiteral("A"), {{QStringLiteral("B"), {}}}}}));
    EXPECT_TRUE(LastText().contains(QStringLiteral("3. sor"))) << LastText().toStdString();
    // The lines dropped from the bad one on do not count as an edit, so the shortened tree is not
    // taken for unsaved work.
    EXPECT_FALSE(window->Modified());
}

} // namespace
