// The price offers, the contract list and the contract closing, run from the
// task manager's menus over a small project.
#include "app/tasks/offers/OfferDialogs.h"
#include "app/tasks/window/TaskDialogs.h"
#include "base/containers/TfrmThread.h"
#include "base/controls/TXButton.h"
#include "base/records/RecordTransaction.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/tasks/window/TaskWindowFixture.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace tasks;

namespace {

// One line of the offer as Rows reads it back: the code from column 1, the number in column 3, and
// the text that same cell displays. The defaulted equality compares all three, the days as exact
// doubles, so expected values must be exactly representable, as 2.5 and 3.5 are.
struct TOfferRow {
    QString code;
    double days = 0;
    QString shown;
    bool operator==(const TOfferRow&) const = default;
};

// Lets GoogleTest print a row as readable text when vectors of rows differ. It sits in the same
// unnamed namespace as the struct, so argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const TOfferRow& row)
{
    return out << "{" << row.code.toStdString() << ", " << row.days << ", " << row.shown.toStdString() << "}";
}

// The sheet's summary: total days, fee, discount %, discount amount, price,
// and how the fee, the amount and the price show.
struct TSummary {
    // Rows fills these by position from a brace list, so the order of the members is part of the
    // contract: five numbers, then three texts. They stay zero and empty when the sheet has no
    // totals block.
    double days = 0, fee = 0, discount = 0, amount = 0, price = 0;
    QString feeShown, amountShown, priceShown;
};

} // namespace

// Every test starts from one project of two top-level tasks: a_ (2.5 days) holds a1_ (1), which
// holds a1a_ (0.5), and b_ (3.5) holds b1_ (2). A parent's days are not the sum of its children's,
// so a total that counts the wrong rows gives a different number.
class OfferTest : public TaskWindowTest {
protected:
    void SetUp() override
    {
        TaskWindowTest::SetUp();
        tree_ = Project(QStringLiteral("Irodaház"));
        a_ = Dated(-1, QStringLiteral("Alapozás"), 2.5);
        a1_ = Dated(a_, QStringLiteral("Zsaluzás"), 1);
        a1a_ = Dated(a1_, QStringLiteral("Deszkák"), 0.5);
        b_ = Dated(-1, QStringLiteral("Falazás"), 3.5);
        b1_ = Dated(b_, QStringLiteral("Téglák"), 2);
    }

    // Creates the task first and then rewrites its stored dates, since NewTask is given only the
    // tree, the parent and the caption. A parent of -1 makes a top-level task, and the returned id
    // lets the next call nest below it.
    int32_t Dated(int32_t parent, const QString& caption, double days)
    {
        const int32_t id = NewTask(tree_, parent, caption);
        Store(id, [&](TPPNodeData& data) {
            data.StartDate = Today();
            data.Duration = days;
        });
        return id;
    }

    // Runs the command with the options dialog answered; the sheet it left.
    TF1Form* Offer(QAction* action, const std::function<void(TfrmOverview*)>& fill, bool ok = true)
    {
        // The answer has to be registered before the trigger, because the trigger returns only
        // after the modal dialog has closed. The lambda copies fill and ok, so it does not depend
        // on the parameters.
        WhenModal<TfrmOverview>([fill, ok](TfrmOverview* dialog) {
            fill(dialog);
            (ok ? static_cast<QAbstractButton*>(dialog->btnOk) : dialog->btnCancel)->click();
        });
        // A disabled QAction ignores trigger(), and the test would then fail only with a null
        // sheet. This check names the action that was not ready.
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        action->trigger();
        // The search is by object name and gives null when no sheet was made. A sheet left from an
        // earlier run could be found instead of the new one, so tests that offer repeatedly delete
        // each sheet before the next call.
        return Window().findChild<TF1Form*>(QStringLiteral("frmTender"));
    }

    // Reads the sheet in one pass with two marks: the header in column 1 opens the list, the
    // totals label in column 2 ends it. All rows in between are collected, blank ones too, so a
    // stray spacer row would show up as a row with an empty code.
    std::vector<TOfferRow> Rows(const TF1Form& sheet, TSummary* summary = nullptr)
    {
        const TF1Book6& book = sheet.F1Book();
        std::vector<TOfferRow> rows;
        bool below = false;
        // Sheet rows count from 1, and LastRow is itself included.
        for (int row = 1; row <= book.LastRow(); ++row) {
            if (book.Text(row, 1) == QStringLiteral("Kód")) {
                below = true;
                continue;
            }
            if (book.Text(row, 2) == QStringLiteral("Ráfordítás összesen, napban")) {
                // DisplayText also needs a sheet index, which is one less than what Sheet()
                // returns; Text and Number take just the row and the column.
                const auto shown = [&](int at) { return book.DisplayText(book.Sheet() - 1, at, 3); };
                // The totals block is five consecutive rows with its values in column 3: days at
                // row, fee at row + 1, discount percent at row + 2, discount amount at row + 3 and
                // price at row + 4. A line inserted into the block shifts everything after it.
                if (summary)
                    *summary = {book.Number(row, 3),     book.Number(row + 1, 3), book.Number(row + 2, 3),
                                book.Number(row + 3, 3), book.Number(row + 4, 3), shown(row + 1),
                                shown(row + 3),          shown(row + 4)};
                break;
            }
            if (below)
                rows.push_back({book.Text(row, 1), book.Number(row, 3), book.DisplayText(book.Sheet() - 1, row, 3)});
        }
        return rows;
    }

    // The code the sheet prints for a task: id 12 gives "#12".
    QString Code(int32_t id) const { return QStringLiteral("#%1").arg(id); }

    int32_t tree_ = 0, a_ = 0, a1_ = 0, a1a_ = 0, b_ = 0, b1_ = 0;
};

TEST_F(OfferTest, TheModeAndLevelChooseTheRowsAndTheRowsAddUpToTheTotal)
{
    // The level is put into the dialog in every case, but it matters only in mode 2: with mode 0
    // and level 1 the list still stops at the top-level tasks. Levels count from 0, so level 1
    // takes in a1_ and b1_ and leaves out a1a_.
    struct TCase {
        const char* name;
        int mode;
        int level;
        std::vector<int32_t> rows;
    };
    const std::vector<TCase> cases{
        {"only milestones", 0, 1, {a_, b_}},
        {"down to level 0", 2, 0, {a_, b_}},
        {"down to level 1", 2, 1, {a_, a1_, b_, b1_}},
        {"all levels", 1, 0, {a_, a1_, a1a_, b_, b1_}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The command starts from a nested task of the first branch, yet the expected rows include
        // b_: the offer covers the whole project, not the branch it was started from.
        Node(a1_);
        TF1Form* sheet = Offer(Window().aProjectOverview, [&](TfrmOverview* dialog) {
            (c.mode == 0 ? dialog->rbMilestones : c.mode == 1 ? dialog->rbAllLevels : dialog->rbToLevel)->setChecked(true);
            dialog->edLevel->setValue(c.level);
        });
        ASSERT_NE(sheet, nullptr);
        std::vector<QString> codes;
        TSummary summary;
        for (const TOfferRow& row : Rows(*sheet, &summary))
            codes.push_back(row.code);
        std::vector<QString> expected;
        for (int32_t id : c.rows)
            expected.push_back(Code(id));
        EXPECT_EQ(codes, expected);
        // Only the top-level rows count: 2.5 + 3.5, not rounded to even.
        EXPECT_DOUBLE_EQ(summary.days, 6);
        // Removes the sheet so that the next case cannot find it by name.
        delete sheet;
    }
}

TEST_F(OfferTest, HalfDaysShowWithTwoDecimals)
{
    Node(a_);
    // The options stay as the dialog offers them, which lists the two top-level tasks.
    TF1Form* sheet = Offer(Window().aProjectOverview, [](TfrmOverview*) {});
    ASSERT_NE(sheet, nullptr);
    const std::vector<TOfferRow> rows = Rows(*sheet);
    // Fatal, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].days, 2.5);
    EXPECT_DOUBLE_EQ(rows[1].days, 3.5);
    // Not rounded to a whole day, halves to even (2 and 4).
    const QChar point = QLocale().decimalPoint().at(0);
    // The separator comes from the current locale, so the expected text is "2,50" or "2.50" to
    // suit the machine.
    EXPECT_EQ(rows[0].shown, QStringLiteral("2") + point + QStringLiteral("50"));
    EXPECT_EQ(rows[1].shown, QStringLiteral("3") + point + QStringLiteral("50"));
}

// Worked through: 5 + 7 = 12 days at 80000 make 960000; a 10 percent discount is 96000 and leaves
// 864000. With no discount the price stays 960000.
TEST_F(OfferTest, TheSheetPricesTheDaysWithTheFeeAndDiscount)
{
    Store(a_, [](TPPNodeData& data) { data.Duration = 5; });
    Store(b_, [](TPPNodeData& data) { data.Duration = 7; });
    struct TCase {
        double discount;
        double amount;
        double price;
        // The shown amount and price, '_' for the fee's group separator.
        const char* amountShown;
        const char* priceShown;
    };
    for (const TCase& c : {TCase{10, 96000, 864000, "96_000", "864_000"}, TCase{0, 0, 960000, "0", "960_000"}}) {
        SCOPED_TRACE(c.discount);
        Node(a_);
        TF1Form* sheet = Offer(Window().aProjectOverview, [&](TfrmOverview* dialog) {
            dialog->edDailyFee->setValue(80000);
            dialog->edDiscount->setValue(c.discount);
        });
        ASSERT_NE(sheet, nullptr);
        TSummary summary;
        Rows(*sheet, &summary);
        EXPECT_DOUBLE_EQ(summary.days, 12);
        EXPECT_DOUBLE_EQ(summary.fee, 80000);
        EXPECT_DOUBLE_EQ(summary.discount, c.discount);
        EXPECT_DOUBLE_EQ(summary.amount, c.amount);
        EXPECT_DOUBLE_EQ(summary.price, c.price);
        // The amounts show grouped as the fee does, with its decimals.
        ASSERT_GE(summary.feeShown.size(), 6) << summary.feeShown.toStdString();
        ASSERT_TRUE(summary.feeShown.startsWith(QStringLiteral("80"))) << summary.feeShown.toStdString();
        const QChar group = summary.feeShown.at(2);
        EXPECT_FALSE(group.isDigit());
        // What follows the six characters, possibly nothing. The same tail is expected on the
        // other amounts, so the test does not fix how many decimals the format has.
        const QString decimals = summary.feeShown.mid(6);
        EXPECT_EQ(summary.amountShown, QString::fromLatin1(c.amountShown).replace(u'_', group) + decimals);
        EXPECT_EQ(summary.priceShown, QString::fromLatin1(c.priceShown).replace(u'_', group) + decimals);
        delete sheet;
    }
}

// Started from the child b1_, the offer goes up to its top-level task b_ and lists that task with
// its subtree, without a_. The total is b_'s own 3.5 days, not 3.5 + 2, and at a fee of 1000 the
// price is 3500.
TEST_F(OfferTest, AMilestoneOfferListsItsSubtreeAndTotalsItsOwnDays)
{
    Node(b1_);
    TF1Form* sheet = Offer(Window().aMilestoneOverview, [](TfrmOverview* dialog) {
        // A milestone offer has no choice of depth, so these options must be disabled.
        EXPECT_FALSE(dialog->rbAllLevels->isEnabled());
        EXPECT_FALSE(dialog->edLevel->isEnabled());
        dialog->edDailyFee->setValue(1000);
    });
    ASSERT_NE(sheet, nullptr);
    TSummary summary;
    const std::vector<TOfferRow> rows = Rows(*sheet, &summary);
    // The shown texts are taken from the result itself, so only the codes and the days are really
    // compared. at() throws if a row is absent instead of reading past the end.
    EXPECT_EQ(rows, (std::vector<TOfferRow>{{Code(b_), 3.5, rows.at(0).shown}, {Code(b1_), 2, rows.at(1).shown}}));
    EXPECT_DOUBLE_EQ(summary.days, 3.5);
    EXPECT_DOUBLE_EQ(summary.price, 3500);
}

TEST_F(OfferTest, ACancelledOfferLeavesNoSheet)
{
    Node(a_);
    EXPECT_EQ(Offer(Window().aProjectOverview, [](TfrmOverview*) {}, false), nullptr);
}

TEST_F(OfferTest, PardonInTheProgressFormLeavesNoSheet)
{
    {
        // One transaction holds all 20000 inserts, and the enclosing block ends it before the
        // offer starts reading.
        TRecordTransaction transaction(true);
        for (int i = 1; i <= 20000; ++i)
            NewTask(tree_, -1, QStringLiteral("Feladat %1").arg(i));
        ASSERT_TRUE(transaction.Commit());
    }
    Node(a_);
    bool pressed = false;
    // Registered ahead of Offer, because the progress form comes up inside the trigger that Offer
    // makes.
    WhenModal<TfrmThread>([&pressed](TfrmThread* form) {
        pressed = true;
        form->btnCancel->click();
    });
    EXPECT_EQ(Offer(Window().aProjectOverview, [](TfrmOverview*) {}), nullptr);
    // A null sheet alone would not prove the cancelling; the flag shows that the progress form did
    // appear and its button was pressed.
    EXPECT_TRUE(pressed);
}

TEST_F(OfferTest, TheContractListShowsTheClosingsOfTheProject)
{
    Node(a_);
    Window().aContracts->trigger();
    auto* empty = Window().findChild<TF1Form*>(QStringLiteral("frmContracts"));
    ASSERT_NE(empty, nullptr);
    // Collects columns 2 and 3 of the rows under the date header, joined with a bar. The flag is
    // raised after the row has been tested, so the header is not collected, and rows with an empty
    // column 2 are skipped.
    const auto rowsBelowHeader = [](const TF1Form& sheet) {
        const TF1Book6& book = sheet.F1Book();
        QStringList rows;
        bool below = false;
        for (int row = 1; row <= book.LastRow(); ++row) {
            if (below && !book.Text(row, 2).isEmpty())
                rows << book.Text(row, 2) + u'|' + book.Text(row, 3);
            below = below || book.Text(row, 1) == QStringLiteral("Dátum");
        }
        return rows;
    };
    EXPECT_TRUE(rowsBelowHeader(*empty).isEmpty());
    // A project without closings still gets a sheet. It has to go before the list is opened again,
    // or the lookup by name could return this empty one.
    delete empty;

    // The second subject holds an ampersand and angle brackets, which must reach the sheet
    // unchanged and not be read as markup or entities. Closing the same project twice must give
    // two rows, in the order of closing.
    for (const char* subject : {"Első ütem", "Második & <ütem>"}) {
        WhenModal<TfrmContClose>([subject](TfrmContClose* dialog) {
            dialog->edSubject->setText(QString::fromUtf8(subject));
            dialog->btnOk->click();
        });
        Window().aCloseContract->trigger();
    }
    Window().aContracts->trigger();
    auto* sheet = Window().findChild<TF1Form*>(QStringLiteral("frmContracts"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(rowsBelowHeader(*sheet),
              (QStringList{QStringLiteral("Első ütem|Kovács Anna"), QStringLiteral("Második & <ütem>|Kovács Anna")}));
}

TEST_F(OfferTest, TheWholeProjectBoxOverridesTasksPickedBefore)
{
    int picks = 0;
    // Stands in for the task selection window: it counts its calls and always picks b1_.
    const TTaskPicker picker = [&](int32_t, std::vector<int32_t>& ids, QWidget*) {
        ++picks;
        ids.push_back(b1_);
        return true;
    };
    TfrmContClose dialog(tree_, picker);
    EXPECT_TRUE(dialog.cbWholeProject->isChecked());
    EXPECT_FALSE(dialog.btnSelectTasks->isEnabled());
    // Unticking the box is what enables the button; a click on a disabled button would do nothing
    // and picks would stay 0.
    dialog.cbWholeProject->setChecked(false);
    dialog.btnSelectTasks->click();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(dialog.TaskIds(), std::vector<int32_t>{b1_});
    dialog.cbWholeProject->setChecked(true);
    // Ticking the box again makes TaskIds empty, although b1_ was picked before.
    EXPECT_TRUE(dialog.TaskIds().empty());
}

TEST_F(OfferTest, ClosingTheWholeProjectFreezesEveryTask)
{
    Node(a_);
    // The whole-project box is left as it is, ticked by default, so only the subject is filled in.
    WhenModal<TfrmContClose>([](TfrmContClose* dialog) {
        dialog->edSubject->setText(QStringLiteral("Szerződés"));
        dialog->btnOk->click();
    });
    Window().aCloseContract->trigger();
    // All three depths are checked, so a closing that reached only the top-level tasks would fail.
    // A FrozenMemo of -1 means the task was not frozen.
    for (int32_t id : {a_, a1_, a1a_, b_, b1_})
        EXPECT_NE(PPCom().ReadTask(id).FrozenMemo, -1) << id;
}

TEST_F(OfferTest, TheCommandsSitInTheirMenus)
{
    TfrmPPMain& window = Window();
    // Fatal, because the menu is dereferenced on the next line.
    ASSERT_NE(window.mLists, nullptr);
    EXPECT_EQ(window.mLists->title(), QStringLiteral("L&isták"));
    const QList<QAction*> lists = window.mLists->actions();
    EXPECT_TRUE(lists.contains(window.aProjectOverview) && lists.contains(window.aMilestoneOverview)
                && lists.contains(window.aContracts) && lists.contains(window.aWorkTimes));
    const QList<QAction*> tools = window.mTools->actions();
    EXPECT_TRUE(tools.contains(window.aCalendar) && tools.contains(window.aDoneAck)
                && tools.contains(window.aCloseContract));
    EXPECT_EQ(window.aCalendar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(window.mFile->actions().contains(window.aExportProject));
    // Nothing to offer without a project.
    EXPECT_FALSE(window.aProjectOverview->isEnabled());
    Node(a_);
    EXPECT_TRUE(window.aProjectOverview->isEnabled());
    EXPECT_TRUE(window.aDoneAck->isEnabled());
}
