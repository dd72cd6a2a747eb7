// FKV74 opened by its menu code after a login: the opening balance from
// the rows before the period, the debit and credit turnover with a
// negative credit row, the two zero switches, the SUM row, the details
// page, and a group head's members without details.
#include "app/banking/receivables/TPenzugy1.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using namespace receivables;
using namespace receivables_test;

// Checks a listing where the opening balance plus debit less credit turnover gives the closing
// balance, and the details page beside it. Open inserts partners whose vouchers fall before,
// inside and after the period, while RunOverFiveVouchers inserts one partner whose vouchers test
// the order and the search of the details. Rows runs the window and fills both the sheet and the
// tree XLV, so XLV is read only after a run. The tests change switches and filters on the same
// window between runs.
class TurnoverWindowTest : public ReceivablesTest {
protected:
    TPenzugy1* Open()
    {
        LoggedIn();
        // T1 has a voucher before the period only, T2 has none, T3 has them before, inside and
        // after it, and T4 is a member of G1, which has none itself.
        Partner("T1", "Régi Vevő");
        Partner("T2", "Csendes Vevő");
        Partner("T3", "Forgalmas Vevő");
        Partner("G1", "Gyűjtő", 0x02);
        Partner("T4", "Tag Vevő", 0, "G1");
        Voucher(1, "R1", "T1", 1, 15, "311", "911", 500);        // before the period
        Voucher(1, "F1", "T3", 2, 10, "311", "911", 200);        // before the period
        Voucher(1, "F2", "T3", 3, 10, "311", "911", 1000);
        Voucher(7, "F3", "T3", 4, 10, "381", "311", 300);
        Voucher(7, "F4", "T3", 5, 10, "381", "311", -40);        // a negative credit row
        // Were this row counted, the 999 would show in the debit turnover and closing balance of
        // T3.
        Voucher(1, "F5", "T3", 8, 10, "311", "911", 999);        // after the period
        Voucher(1, "M1", "T4", 3, 5, "311", "911", 80);
        auto* window = Run<TPenzugy1>("FKV74");
        EXPECT_NE(window, nullptr) << "FKV74 opens the current-account turnover";
        if (window) {
            // The period is 1 March to 30 June 2007, so the vouchers of January and February go
            // into the opening balance.
            window->SioTol->SetDate(PackedDate{20, 7, 3, 1});
            window->SioIg->SetDate(PackedDate{20, 7, 6, 30});
        }
        return window;
    }

    // One partner's five vouchers of April, the window run over them.
    TPenzugy1* RunOverFiveVouchers()
    {
        LoggedIn();
        Partner("T1", "Vevő");
        // Inserted in an order other than the expected one, so a list left in order of entry would
        // fail.
        Voucher(2, "B2", "T1", 4, 1, "311", "911", 1);
        Voucher(10, "B1", "T1", 4, 1, "311", "911", 2);
        Voucher(1, "B10", "T1", 4, 1, "311", "911", 3);
        Voucher(1, "B 9", "T1", 4, 1, "311", "911", 4);
        Voucher(1, "A9", "T1", 4, 2, "311", "911", 5);
        auto* window = Run<TPenzugy1>("FKV74");
        if (window) {
            window->SioTol->SetDate(PackedDate{20, 7, 3, 1});
            window->SioIg->SetDate(PackedDate{20, 7, 6, 30});
            // The rows are dropped; the run is needed for the details it puts into XLV.
            Rows(*window);
        }
        return window;
    }

    // Rows above 7 are headings; the SUM formula starts at row 7 as well. The SUM row has no code
    // in column 1 and drops out by the empty check.
    static QStringList Partners(const std::vector<TListedRow>& rows)
    {
        QStringList codes;
        for (const TListedRow& row : rows)
            if (row.row >= 7 && !row.Cell(1).isEmpty())
                codes << row.Cell(1);
        return codes;
    }
};

TEST_F(TurnoverWindowTest, EachPartnersOpeningTurnoverAndClosingBalanceWithTheSumRowAndDetails)
{
    TPenzugy1* window = Open();
    ASSERT_NE(window, nullptr);
    const std::vector<TListedRow> rows = Rows(*window);
    EXPECT_EQ(Partners(rows), (QStringList{QStringLiteral("T1"), QStringLiteral("T3"), QStringLiteral("T4")}))
        << "T2 has nothing, G1 itself books nothing";
    const TListedRow* t1 = Find(rows, QStringLiteral("T1"));
    ASSERT_NE(t1, nullptr);
    EXPECT_DOUBLE_EQ(t1->Number(3), 500) << "rows only before the period make its opening";
    // With no turnover in the period the opening 500 is also the closing balance.
    EXPECT_DOUBLE_EQ(t1->Number(6), 500);
    const TListedRow* t3 = Find(rows, QStringLiteral("T3"));
    ASSERT_NE(t3, nullptr);
    EXPECT_DOUBLE_EQ(t3->Number(3), 200);
    // The credit row of -40 counts as 40 on the debit side: 1000 + 40 = 1040, while the credit
    // turnover stays 300.
    EXPECT_DOUBLE_EQ(t3->Number(4), 1040) << "the negative credit row raises the debit turnover";
    EXPECT_DOUBLE_EQ(t3->Number(5), 300);
    // Comes to 940.
    EXPECT_DOUBLE_EQ(t3->Number(6), 200 + 1040 - 300);
    const TF1Book6& book = window->Viewer()->F1Book();
    const int sumRow = book.LastRow();
    // The sum covers row 7 to the row just above it: with the SUM row at 10 it would be
    // SUM(F7:F9). The $ signs are removed so that absolute and relative references compare equal.
    EXPECT_EQ(book.Formula(sumRow, 6).remove(u'$'), QStringLiteral("SUM(F7:F%1)").arg(sumRow - 1));

    QStringList details;
    for (int i = 0; i < window->XLV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = window->XLV->topLevelItem(i);
        // Blanks are removed from the identifier because the number is padded inside it; the other
        // four columns follow, with a bar before each.
        details << item->text(0).remove(u' ') + u'|' + item->text(1) + u'|' + item->text(2) + u'|' + item->text(3)
                + u'|' + item->text(4);
    }
    // R1 and F1, from before the period, have their amount in the first amount column; debits of
    // the period are in the third and credits in the fourth. F4 stands in the debit column with
    // its minus sign kept, and F5 is missing because it is after the period.
    EXPECT_EQ(details, (QStringList{QStringLiteral("1-F1-2007.02.10|200.00|||"), QStringLiteral("1-F2-2007.03.10|||1000.00|"),
                                    QStringLiteral("1-M1-2007.03.05|||80.00|"), QStringLiteral("1-R1-2007.01.15|500.00|||"),
                                    QStringLiteral("7-F3-2007.04.10||||300.00"), QStringLiteral("7-F4-2007.05.10|||-40.00|")}));
}

TEST_F(TurnoverWindowTest, TheDetailsComeByTypeAndNumberAsTheirTexts)
{
    TPenzugy1* window = RunOverFiveVouchers();
    ASSERT_NE(window, nullptr);
    QStringList details;
    for (int i = 0; i < window->XLV->topLevelItemCount(); ++i)
        details << window->XLV->topLevelItem(i)->text(0).trimmed();
    // The order is that of plain text: "1-" comes before "10" because the hyphen sorts before the
    // digit 0, and "10" comes before "2". Likewise "B 9" precedes "B10" because a blank sorts
    // before 1. A9 is first in spite of its later date.
    EXPECT_EQ(details, (QStringList{QStringLiteral("1-A9      -2007.04.02"), QStringLiteral("1-B 9     -2007.04.01"),
                                    QStringLiteral("1-B10     -2007.04.01"), QStringLiteral("10-B1      -2007.04.01"),
                                    QStringLiteral("2-B2      -2007.04.01")}));
}

TEST_F(TurnoverWindowTest, TheZeroSwitchesAndAGroupHeadChooseThePartners)
{
    TPenzugy1* window = Open();
    ASSERT_NE(window, nullptr);
    // T2 has neither turnover nor balance, so both switches are turned on before it is looked for.
    window->CheckGroup->SetChecked(TPenzugy1::NullForgalom, true);
    window->CheckGroup->SetChecked(TPenzugy1::NullEgyenleg, true);
    EXPECT_TRUE(Partners(Rows(*window)).contains(u"T2")) << "with both switches on the all-zero partner is listed";

    // The window keeps its settings between runs, so the switches are turned back before the group
    // is tried.
    window->CheckGroup->SetChecked(TPenzugy1::NullForgalom, false);
    window->CheckGroup->SetChecked(TPenzugy1::NullEgyenleg, false);
    window->Partner->SetText(QStringLiteral("G1"));
    EXPECT_EQ(Partners(Rows(*window)), QStringList{QStringLiteral("T4")}) << "the group head's members";
    // Read after a second run of the same window, so details left over from the first would fail
    // here too.
    EXPECT_EQ(window->XLV->topLevelItemCount(), 0) << "no details under a group head";

    window->Partner->SetText(QStringLiteral("NINCS"));
    // Counted beforehand, so the check below sees just the box this click brings up.
    const size_t shown = boxes_.Boxes().size();
    // Clicked directly, since Rows would wait for the end of a run and none is expected to start.
    window->KartonClick();
    EXPECT_FALSE(window->Running());
    ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
    EXPECT_EQ(boxes_.Boxes().back().Text, QStringLiteral("Nem található ügyfél (NINCS)"));
}

TEST_F(TurnoverWindowTest, TheDetailsPageIsSearchedByTheIdentifiersStartAndPrintedIntoASheet)
{
    TPenzugy1* window = RunOverFiveVouchers();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Pages->count(), 2);
    EXPECT_EQ(window->Pages->tabText(1), QStringLiteral("&Részletek"));
    window->Pages->setCurrentIndex(1);
    ASSERT_EQ(window->Pages->currentWidget(), window->XLV);
    // The identifiers: 1-A9, 1-B 9, 1-B10, 10-B1, 2-B2.
    const struct {
        // The text typed, the row current before it and the row expected after it, counted from 0.
        // For "1-b1" from row 0, "1-" still fits 1-A9, "1-b" moves to 1-B 9 and the last 1 to
        // 1-B10.
        const char* typed;
        int from;
        int to;
    } cases[] = {
        {"1-B", 0, 1},   // the first from the current row
        {"1-b1", 0, 2},  // without regard to case, letter by letter
        {"10", 0, 3},
        {"2", 3, 4},
        {"1-A", 3, 0},   // from the end round to the top
        {"X", 2, 2},     // nothing begins so: the row stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window->XLV->setCurrentItem(window->XLV->topLevelItem(c.from));
        // Qt joins keys typed within this interval into one search text; waiting a little longer
        // makes each case start a new one.
        QTest::qWait(QApplication::keyboardInputInterval() + 10);
        QTest::keyClicks(window->XLV, QString::fromLatin1(c.typed));
        EXPECT_EQ(window->XLV->indexOfTopLevelItem(window->XLV->currentItem()), c.to);
    }

    EXPECT_TRUE(window->XLV->actions().contains(window->MnuNyomtatas));
    EXPECT_EQ(window->MnuNyomtatas->text(), QStringLiteral("Nyomtatás"));
    // The window may already own such forms, so they are noted before the action is triggered; the
    // new visible one is the printed sheet.
    const QList<TF1Form*> before = window->findChildren<TF1Form*>();
    window->MnuNyomtatas->trigger();
    TF1Form* sheet = nullptr;
    for (TF1Form* form : window->findChildren<TF1Form*>())
        if (!before.contains(form) && form->isVisible())
            sheet = form;
    ASSERT_NE(sheet, nullptr);
    const TF1Book6& book = sheet->F1Book();
    bool coded = false, found = false;
    for (int row = 1; row <= book.LastRow(); ++row)
        for (int column = 1; column <= 5; ++column) {
            coded = coded || book.Text(row, column).contains(QStringLiteral("BORVIKA-Fkw74"));
            // The whole cell has to match, inner blanks included, whereas the list code may stand
            // among other text.
            found = found || book.Text(row, column).trimmed() == QStringLiteral("1-B10     -2007.04.01");
        }
    EXPECT_TRUE(coded) << "the list code in the page head";
    EXPECT_TRUE(found) << "the details' rows";
    // The sheet is a child of the window; deleting it here also takes it off the window's
    // children, so it is not deleted twice.
    delete sheet;
}

} // namespace
