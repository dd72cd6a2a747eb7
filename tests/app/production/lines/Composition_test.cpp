// The composition window over the test kit's installation: the lines of an
// article variant, their steps on the chart, and the writes of the tree's
// and the chart's commands; the step and line dialogs it opens.
#include "app/production/lines/LineStore.h"
#include "app/production/lines/TMakingRow.h"
#include "app/production/lines/TfrmGyartosor02.h"
#include "app/production/lines/TfrmGyartosor03.h"
#include "app/production/lines/TfrmGyartosor04.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/settings/TTermRec.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/KAPACITA.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives the composition window, its line and step dialogs and the store functions beneath them,
// then reads the records back from the tables. SetUp defines one shift and the article TERMEK,
// made of ALK1 and ALK2, both of which machine GEP1 produces. Tests insert lines and steps through
// the helpers first and open the window afterwards, so that it finds them when it loads. Steps
// reads from the file, so a test can tell what was stored from what the chart shows.
const QStringList kCompositionTables{QStringLiteral("GYSFEJ.BDT"), QStringLiteral("GYSTET.BDT"), QStringLiteral("KAPACITA.BDT"),
                          QStringLiteral("STRFEJ.BDT"), QStringLiteral("STRTET.BDT"), QStringLiteral("CTORZS.BDT")};

// Copies the bytes as they are, without a code page conversion, so it suits plain ASCII codes. The
// text must not be longer than the field.
void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

// The step file whose updates or deletes fail from the n-th on.
class TFailingSteps : public TTopFile {
public:
    TFailingSteps(const QString& folder, uint16_t failingOp, int failing)
        : TTopFile(folder, QStringLiteral("GYSTET.BDT"), 0, nullptr), op_(failingOp), failing_(failing)
    {
    }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        // Reads and inserts do not advance the counter, since the operation is compared first.
        // From the n-th match on, nothing reaches the file.
        if (op == op_ && ++count_ >= failing_) {
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    uint16_t op_;
    int failing_;
    int count_ = 0;
};

// Holds the tables, the message box answers and the window under test. The shift settings are
// global, so SetUp fills them and TearDown resets them for the next test.
class CompositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kCompositionTables);
        TermRec().shiftnum = 1;
        // One shift from 8 to 16 o'clock gives 480 minutes, the basis of the step durations in
        // these tests.
        TermRec().Shifts = {{QTime(8, 0), QTime(16, 0), 1}};
        Article("TERMEK", 5);
        Article("ALK1", 5);
        Article("ALK2", 5);
        Article("GEP1", 7);
        Header("TERMEK", 1);
        Header("ALK1", 1);
        // ALK1 is used in variant 1, which has a header and can have lines of its own. ALK2 has
        // variant 0 and no header, so it can come only from a machine.
        Item("TERMEK", 1, 1, "ALK1", 1);
        Item("TERMEK", 1, 2, "ALK2", 0);
        // A step lasts the shift divided by the capacity: 480 / 16 = 30 for ALK2 and 480 / 96 = 5
        // for ALK1.
        Capacity("GEP1", "ALK2", 16, 1);  // 30 minutes
        Capacity("GEP1", "ALK1", 96, 1);  // 5 minutes
    }
    void TearDown() override
    {
        // The window has no parent, so the test must delete it. In tests that do not open one the
        // pointer is null and the delete does nothing.
        delete window_.data();
        TermRec() = TTermRec();
    }

    void Article(const char* code, uint8_t type)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, 8, code);
        Put(article.cnev, 40, (std::string("Nev ") + code).c_str());
        article.isz = type;
        article.stat = 1;
        InsertRecord(man_.Ctorzs(), article);
    }
    // A stat of 1 marks the header as in use; with 0 the lines of that variant are not offered as
    // sub-lines.
    void Header(const char* code, uint8_t variant, uint8_t stat = 1)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        Put(header.kod, 8, code);
        header.varia = variant;
        header.stat = stat;
        InsertRecord(man_.Strfej(), header);
    }
    // The owner, its variant and the line number place the item in a parts list; code and
    // itemVariant name the component and which of its variants is used.
    void Item(const char* owner, uint8_t variant, uint8_t line, const char* code, uint8_t itemVariant)
    {
        auto item = Zero<schema::STRTET_Record>();
        Put(item.fkod, 8, owner);
        item.fvaria = variant;
        item.sor = line;
        Put(item.kod, 8, code);
        item.varia = itemVariant;
        InsertRecord(man_.Strtet(), item);
    }
    void Capacity(const char* machine, const char* product, double perShift, uint8_t active)
    {
        auto capacity = Zero<schema::KAPACITA_Record>();
        Put(capacity.gep, 8, machine);
        Put(capacity.termek, 8, product);
        capacity.kapacitas = perShift;
        capacity.aktiv = active;
        InsertRecord(man_.Kapacita(), capacity);
    }
    // Returns the number given to the new line, which its steps carry in azon. Numbers run on
    // across articles: after two lines of another article the next one is 3.
    int32_t Line(const char* article, int variant, const char* name)
    {
        return lines::InsertLine(*man_.Gysfej(), QByteArray(article).leftJustified(8, ' '), variant, 1, QString::fromLatin1(name));
    }
    // Leaves the position and the duration at 0. InsertStep gives the next position within the
    // line, and a duration of 0 makes the chart work out the length from the capacity, 30 for the
    // default product.
    void MachineStep(int32_t line, int32_t delay, const char* machine = "GEP1", const char* product = "ALK2")
    {
        schema::GYSTET_Record step{};
        step.azon = line;
        step.keslelt = delay;
        Put(step.gep, 8, machine);
        Put(step.termek, 8, product);
        lines::InsertStep(*man_.Gystet(), step);
    }
    // A step that runs another line carries that line's number in algys and no machine or product,
    // so the other line must be inserted first.
    void SubLineStep(int32_t line, int32_t delay, int32_t subLine)
    {
        schema::GYSTET_Record step{};
        step.azon = line;
        step.keslelt = delay;
        step.algys = subLine;
        lines::InsertStep(*man_.Gystet(), step);
    }
    // (position, delay) of the line's steps.
    std::vector<std::pair<int, int>> Steps(int32_t line)
    {
        std::vector<std::pair<int, int>> steps;
        for (const auto& step : lines::StepsOf(*man_.Gystet(), line))
            steps.emplace_back(step.sor, step.keslelt);
        return steps;
    }
    // The article has to be set before the window is shown, because showing loads its lines. The
    // pointer is kept in window_ so that TearDown can delete it.
    TfrmGyartosor02* Open(const char* article = "TERMEK", int variant = 1)
    {
        window_ = new TfrmGyartosor02(nullptr);
        window_->SetArticle(QByteArray(article), variant);
        window_->ShowForArticle();
        return window_;
    }
    TStoreCopy Store() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kCompositionTables); }
    lines::TLineFiles Files() { return {man_.Gysfej(), man_.Gystet(), man_.Kapacita(), man_.Strfej(), man_.Strtet()}; }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    QPointer<TfrmGyartosor02> window_;
};

TEST_F(CompositionTest, WithoutAShiftTheWindowRefusesToOpen)
{
    // The shift times stay set; a count of 0 alone has to make the constructor throw, before
    // anything is shown.
    TermRec().shiftnum = 0;
    try {
        TfrmGyartosor02 window(nullptr);
        ADD_FAILURE() << "opened without a shift";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A \"Term.ini\"-ben nincsennek megadva a műszakkal kapcsolatos "
                                                  "paraméterek (Shiftnum, Müszak paraméterek)!"));
    }
}

TEST_F(CompositionTest, AVariantWithoutLinesOpensEmptyAndNewCreatesTheNextLine)
{
    // These lines belong to another article, so they must not appear in the window, yet they use
    // up numbers 1 and 2. That is why the new line is expected to be 3.
    Line("MAS", 1, "Más sor");
    Line("MAS", 1, "Más sor 2");
    TfrmGyartosor02* window = Open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Gyártósor összeállítása - Nev TERMEK (1)"));
    EXPECT_EQ(window->vtGyartosor->topLevelItemCount(), 0);
    EXPECT_EQ(window->MakingRow->Count(), 0);
    // The button needs both a capacity above 0 and a name with something other than blanks, and it
    // follows each change of the fields at once. The name is set again at the end because the
    // blank one disabled the button.
    WhenModal<TfrmGyartosor03>([](TfrmGyartosor03* dialog) {
        dialog->ioMegnevezes->SetText(QStringLiteral("Új sor"));
        EXPECT_FALSE(dialog->btnRendben->isEnabled()) << "a capacity of 0";
        dialog->ioKapacitas->SetAsDouble(12);
        EXPECT_TRUE(dialog->btnRendben->isEnabled());
        dialog->ioMegnevezes->SetText(QStringLiteral("  "));
        EXPECT_FALSE(dialog->btnRendben->isEnabled()) << "an empty name";
        dialog->ioMegnevezes->SetText(QStringLiteral("Új sor"));
        dialog->btnRendben->click();
    });
    window->NewLine();
    ASSERT_EQ(window->vtGyartosor->topLevelItemCount(), 1);
    EXPECT_EQ(window->CurrentLine(), 3);
    schema::GYSFEJ_Record line{};
    ASSERT_TRUE(lines::ReadLine(*man_.Gysfej(), 3, line));
    EXPECT_EQ(QByteArray(line.cikk, 8), QByteArray("TERMEK  "));
    EXPECT_EQ(line.kapacitas, 12);
    EXPECT_EQ(TPrfStdFields::FromDbText(QByteArrayView(line.nev, 40)), QStringLiteral("Új sor"));
}

TEST_F(CompositionTest, DeletingTheSecondOfFourStepsRenumbersAndATreeDeleteTakesTheNodesOwnLine)
{
    const int32_t first = Line("TERMEK", 1, "Első");
    const int32_t second = Line("TERMEK", 1, "Második");
    for (int delay : {0, 10})
        MachineStep(first, delay);
    // Delays 1 to 4 match the positions 1 to 4, so the pairs read back later show which step went
    // and which moved up.
    for (int delay : {1, 2, 3, 4})
        MachineStep(second, delay);
    TfrmGyartosor02* window = Open();
    ASSERT_EQ(window->vtGyartosor->topLevelItemCount(), 2);
    QTreeWidgetItem* secondLine = window->vtGyartosor->topLevelItem(1);
    ASSERT_EQ(secondLine->childCount(), 4) << "machine steps have nodes after a load";
    window->vtGyartosor->setFocus();
    // Selecting a step's node brings its line onto the chart and selects the matching bar, here
    // the second.
    window->vtGyartosor->setCurrentItem(secondLine->child(1));
    EXPECT_EQ(window->ChartedLine(), second);
    EXPECT_EQ(window->MakingRow->ItemIndex(), 1);
    window->DeleteStep(true);
    // The step with delay 2 is gone and the two behind it move up, so the positions run from 1 to
    // 3 without a gap. The first line also has a step at position 2, which must survive.
    EXPECT_EQ(Steps(second), (std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {3, 4}}));
    EXPECT_EQ(Steps(first), (std::vector<std::pair<int, int>>{{1, 0}, {2, 10}})) << "the first line is untouched";

    // A chart delete without a selected bar deletes nothing.
    window->vtGyartosor->setCurrentItem(window->vtGyartosor->topLevelItem(0));
    // Clearing the chart leaves no bar selected while the tree still has a current line. The
    // chart's delete must not fall back on the tree's selection.
    window->MakingRow->Clear();
    window->DeleteStep(false);
    EXPECT_EQ(Steps(first).size(), 2u);
    EXPECT_EQ(Steps(second).size(), 3u);
}

TEST_F(CompositionTest, ShiftDownExchangesTwoPositionsAndTheComposedLineStaysCurrent)
{
    const int32_t first = Line("TERMEK", 1, "Első");
    const int32_t second = Line("TERMEK", 1, "Második");
    MachineStep(first, 0);
    for (int delay : {1, 2, 3})
        MachineStep(second, delay);
    TfrmGyartosor02* window = Open();
    window->vtGyartosor->setCurrentItem(window->vtGyartosor->topLevelItem(1));
    ASSERT_EQ(window->ChartedLine(), second);
    window->MakingRow->setFocus();
    // The key moves the selected bar, so one has to be chosen first.
    window->MakingRow->SetItemIndex(0);
    QTest::keyClick(window->MakingRow, Qt::Key_Down, Qt::ShiftModifier);
    // Positions 1 and 2 swap their steps: the delays 1, 2, 3 become 2, 1, 3.
    EXPECT_EQ(Steps(second), (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 3}}));
    // The second line is composed on purpose: a reload that returned to the first line of the tree
    // would show here.
    EXPECT_EQ(window->CurrentLine(), second);
    EXPECT_EQ(window->ChartedLine(), second);
    // The selection follows the moved step to index 1, and its start of 1 is the delay it had
    // before, so pressing the key again would move the same step on.
    EXPECT_EQ(window->MakingRow->ItemIndex(), 1);
    EXPECT_EQ(window->MakingRow->ItemStart(1), 1) << "the moved bar";
    EXPECT_FALSE(window->TreeIsLast());
}

TEST_F(CompositionTest, DragsStoreTheDelayAndTheDurationTheBarShows)
{
    const int32_t line = Line("TERMEK", 1, "Sor");
    MachineStep(line, 0);
    MachineStep(line, 40);
    TfrmGyartosor02* window = Open();
    ASSERT_EQ(window->MakingRow->Count(), 2);
    EXPECT_EQ(window->MakingRow->ItemLength(0), 30);
    window->MakingRow->SetItemIndex(0);
    // A scroll area receives mouse events on its viewport, so they are sent there and not to the
    // chart itself.
    QWidget* area = window->MakingRow->viewport();
    const int y = window->MakingRow->HeaderHeight() + 5;
    // Pressing at 15 hits the middle of the bar from 0 to 30, which moves it. The distance of 22 -
    // 15 = 7 pixels becomes a delay of 7 minutes, so one pixel is one minute here.
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(15, y));
    QTest::mouseMove(area, QPoint(22, y));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(22, y));
    EXPECT_EQ(window->MakingRow->ItemStart(0), 7);
    EXPECT_EQ(Steps(line).front(), (std::pair<int, int>{1, 7}));
    EXPECT_EQ(window->ioKeslelt->GetAsInteger(), 7);
    // The bar now starts at 7 and is 30 long, so its right edge is at 37. Dragging the edge
    // changes the length instead of the start: 30 + 6 = 36 is stored as the duration.
    const int end = 7 + 30;
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(end, y));
    QTest::mouseMove(area, QPoint(end + 6, y));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(end + 6, y));
    EXPECT_EQ(lines::StepsOf(*man_.Gystet(), line).front().idotart, 36);

    // Setting the field must act like the drag did: the record and the bar both take the new
    // delay. The step of the first bar is still the selected one.
    window->ioKeslelt->SetAsInteger(12);  // typed into the field
    EXPECT_EQ(Steps(line).front(), (std::pair<int, int>{1, 12}));
    EXPECT_EQ(window->MakingRow->ItemStart(0), 12);
}

TEST_F(CompositionTest, SelectingASubLineBarKeepsTheLineFocusedAndAMachineBarFocusesItsNode)
{
    // The sub-line must exist first, because the step of the main line refers to it by number.
    const int32_t sub = Line("ALK1", 1, "Al sor");
    MachineStep(sub, 0, "GEP1", "ALK1");
    const int32_t line = Line("TERMEK", 1, "Fő sor");
    SubLineStep(line, 5, sub);
    MachineStep(line, 0);
    TfrmGyartosor02* window = Open();
    QTreeWidgetItem* top = window->vtGyartosor->topLevelItem(0);
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->text(3), QStringLiteral("5")) << "the sub-line lasts its machine's 5 minutes";
    // A line lasts until its latest step ends, not the sum of its steps: the sub-line ends at 5 +
    // 5 = 10 and the machine at 0 + 30 = 30.
    EXPECT_EQ(top->text(3), QStringLiteral("30"));
    window->vtGyartosor->setCurrentItem(top);
    // Bar 0 is the sub-line step, and selecting it must leave the tree on the line; moving to the
    // sub-line could put a different line on the chart. Bar 1 is a machine step, whose node
    // belongs to the composed line.
    window->MakingRow->SetItemIndex(0);
    EXPECT_EQ(window->vtGyartosor->currentItem(), top) << "a sub-line bar";
    window->MakingRow->SetItemIndex(1);
    EXPECT_EQ(window->vtGyartosor->currentItem(), top->child(1)) << "a machine bar";
    EXPECT_EQ(window->ChartedLine(), line);
}

TEST_F(CompositionTest, AFailedExchangeOrDeleteLeavesTheStepsAsTheyWere)
{
    const int32_t line = Line("TERMEK", 1, "Sor");
    for (int delay : {1, 2, 3})
        MachineStep(line, delay);
    const TStoreCopy before = Store();
    {
        // The first update has gone through when the second fails, so the exchange must take it
        // back before it throws.
        TFailingSteps steps(installation_.CompanyDir(), engine::op::kUpdate, 2);
        EXPECT_THROW(lines::ExchangeSteps(steps, line, 1, 2), EBorvikaException) << "the second of three updates";
    }
    EXPECT_EQ(ChangedFiles(before, Store()), QString());
    {
        // Deleting step 1 of three moves 2 to 1 and then 3 to 2. The second of these updates
        // fails, so the deleted step and the first move must both be restored.
        TFailingSteps steps(installation_.CompanyDir(), engine::op::kUpdate, 2);
        EXPECT_THROW(lines::DeleteStep(steps, line, 1), EBorvikaException) << "the second renumbering";
    }
    EXPECT_EQ(ChangedFiles(before, Store()), QString());
    // The line has three steps, so position 4 does not exist. That is an ordinary refusal: false,
    // no exception and no change.
    EXPECT_FALSE(lines::ExchangeSteps(*man_.Gystet(), line, 3, 4));
    EXPECT_FALSE(lines::DeleteStep(*man_.Gystet(), line, 4));
    EXPECT_EQ(ChangedFiles(before, Store()), QString());
}

TEST_F(CompositionTest, ACycleInTheStoredLinesIsShownOnceWithTheOtherSteps)
{
    const int32_t a = Line("TERMEK", 1, "A");
    const int32_t b = Line("ALK1", 1, "B");
    SubLineStep(a, 0, b);
    MachineStep(a, 3);
    // Closes the loop: A runs B and B runs A. Following the sub-lines to work out a duration would
    // not end unless the loop is noticed.
    SubLineStep(b, 0, a);
    TfrmGyartosor02* window = Open();
    ASSERT_EQ(window->MakingRow->Count(), 2) << "the line's other steps are shown";
    // The machine step keeps its 30 minutes, so the loop in the other step does not spoil the rest
    // of the line.
    EXPECT_EQ(window->MakingRow->ItemLength(1), 30);
    int shown = 0;
    // Counts just the boxes with the text about the loop, so other messages do not disturb the
    // check for exactly one.
    for (const auto& box : boxes_.Boxes())
        shown += box.Text.startsWith(QStringLiteral("Körkörös hivatkozás")) ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(CompositionTest, TheStepDialogOffersComponentsOnlyOnceAndNeverALineThatRunsTheComposedOne)
{
    const int32_t sub = Line("ALK1", 1, "Al sor");
    MachineStep(sub, 0, "GEP1", "ALK1");
    // Belongs to variant 2 of ALK1, while the parts list asks for variant 1. Its header is added
    // as in use below, so the variant is the one reason left to omit it.
    const int32_t other = Line("ALK1", 2, "Másik változat");
    const int32_t composed = Line("TERMEK", 1, "Fő sor");
    // This line has the right article and variant but runs the composed line itself. Taking it as
    // a step would close a loop, so it must be left out.
    const int32_t runsComposed = Line("ALK1", 1, "Visszafutó");
    SubLineStep(runsComposed, 0, composed);
    Header("ALK1", 2);
    // Two items now name ALK1 in variant 1, yet its line and its capacity must be offered once
    // each.
    Item("TERMEK", 1, 3, "ALK1", 1);  // the same component again
    Capacity("GEP2", "ALK2", 10, 0);  // inactive
    MachineStep(composed, 0);        // lasts 30
    // Steps may overlap: this one starts at 15 while the first runs to 30, and its end at 15 + 30
    // = 45 is the end of the line.
    MachineStep(composed, 15);       // ends at 45
    (void)other;

    TfrmGyartosor04 dialog(nullptr);
    // The dialog reads through the given table manager, so it is set before the line and the kind
    // that need the tables.
    dialog.UseTableManager(&man_);
    dialog.SetLine("TERMEK", 1, composed);
    // Kind 0 offers the sub-lines and kind 1 the machines.
    dialog.SetKind(0);
    ASSERT_EQ(dialog.Choices().size(), 1u) << "once, its own variant, not the line running the composed one";
    EXPECT_EQ(dialog.Choices()[0].SubLine, sub);
    EXPECT_FALSE(dialog.btnRendben->isEnabled()) << "no choice yet";
    EXPECT_FALSE(dialog.ioIdotart->isEnabled());
    dialog.cbGepGyartosor->setCurrentIndex(0);
    // The proposed delay is one minute after the line's end: 45 + 1 = 46.
    EXPECT_EQ(dialog.Delay(), 46);
    EXPECT_EQ(dialog.Duration(), 5) << "the sub-line's machine step";
    EXPECT_TRUE(dialog.btnRendben->isEnabled());

    dialog.SetKind(1);
    // The capacity of GEP2 for ALK2 is inactive and is not among them.
    ASSERT_EQ(dialog.Choices().size(), 2u) << "the active capacities of ALK1 and ALK2, each once";
    EXPECT_TRUE(dialog.ioIdotart->isEnabled()) << "a machine's duration can be changed from the start";
    dialog.cbGepGyartosor->setCurrentIndex(1);
    EXPECT_EQ(dialog.ChoiceText(), QStringLiteral("GEP1 [ALK2]"));
    EXPECT_EQ(dialog.Duration(), 30);
    EXPECT_TRUE(dialog.btnRendben->isEnabled());
    EXPECT_EQ(dialog.Machine(), QByteArray("GEP1"));
    EXPECT_EQ(dialog.SubLine(), 0);
    // A duration of 0 typed by the user counts as missing and disables the button, although a
    // stored 0 makes the chart work out the length.
    dialog.ioIdotart->SetAsInteger(0);
    EXPECT_FALSE(dialog.btnRendben->isEnabled()) << "a duration of 0";

    TfrmGyartosor04 forEmptyLine(nullptr);
    forEmptyLine.UseTableManager(&man_);
    forEmptyLine.SetLine("TERMEK", 1, sub);
    forEmptyLine.SetKind(1);
    forEmptyLine.cbGepGyartosor->setCurrentIndex(0);
    // The one step of this line runs from 0 to 5, so the proposal is 5 + 1 = 6.
    EXPECT_EQ(forEmptyLine.Delay(), 6) << "the line of 5 minutes";
}

TEST_F(CompositionTest, WithoutComponentsOrHeadersInUseNothingIsOffered)
{
    Line("ALK1", 1, "Al sor");
    // This article has a header but no items, so neither kind has a component to start from.
    Header("URES", 1);
    TfrmGyartosor04 empty(nullptr);
    empty.UseTableManager(&man_);
    empty.SetLine("URES", 1, 0);
    for (int kind : {0, 1}) {
        empty.SetKind(kind);
        EXPECT_TRUE(empty.Choices().empty()) << kind;
        EXPECT_FALSE(empty.btnRendben->isEnabled());
    }
    // ALK1's header not in use: its line is not offered.
    auto header = Zero<schema::STRFEJ_Record>();
    // The key is the code padded to eight bytes, followed by the variant as one byte.
    uint8_t key[255] = {};
    std::memcpy(key, "ALK1    ", 8);
    key[8] = 1;
    // An update acts on the record read last, so this read has to come before it. It also fills
    // the other fields, which the update writes back unchanged.
    ASSERT_TRUE(man_.Strfej()->btrv(engine::op::kGetEqual, &header, 0, key));
    header.stat = 0;
    ASSERT_TRUE(man_.Strfej()->btrv(engine::op::kUpdate, &header, 0, key));
    // The component and its line are still stored; the header's stat of 0 alone takes the line out
    // of the choices.
    EXPECT_TRUE(lines::SubLineChoices(Files(), "TERMEK", 1, 0).empty());
}

TEST_F(CompositionTest, ANewStepFromTheDialogIsStoredChartedAndNoded)
{
    const int32_t line = Line("TERMEK", 1, "Sor");
    MachineStep(line, 0);
    TfrmGyartosor02* window = Open();
    // The steps are registered before NewStep, which waits in the dialog until it is closed.
    WhenModal<TfrmGyartosor04>([](TfrmGyartosor04* dialog) {
        EXPECT_TRUE(dialog->rbGep->isChecked());
        dialog->cbGepGyartosor->setCurrentIndex(0);  // GEP1 [ALK1], 5 minutes
        dialog->btnRendben->click();
    });
    window->NewStep();
    // The first step ends at 30, so the dialog's proposed delay of 31 is stored at the next
    // position, 2.
    EXPECT_EQ(Steps(line), (std::vector<std::pair<int, int>>{{1, 0}, {2, 31}}));
    // Unlike the steps inserted by the helpers, one from the dialog has its duration stored.
    EXPECT_EQ(lines::StepsOf(*man_.Gystet(), line).back().idotart, 5);
    ASSERT_EQ(window->MakingRow->Count(), 2);
    EXPECT_EQ(window->MakingRow->ItemIndex(), 1);
    EXPECT_EQ(window->vtGyartosor->topLevelItem(0)->childCount(), 2);
    // The line now ends with the new step: 31 + 5 = 36.
    EXPECT_EQ(window->vtGyartosor->topLevelItem(0)->text(3), QStringLiteral("36"));
}

} // namespace
