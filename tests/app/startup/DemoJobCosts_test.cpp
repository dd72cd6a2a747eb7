// The job-number costing over the demo installation as the program makes
// it: the plans and the items posted on the demo's two job numbers, seen by
// the analysis (FKV63) and the cost split (FKV684) opened by their menu
// codes after the demo user's login.
#include "app/frames/listings/TListingForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/jobs/TMszamElemzes.h"
#include "app/ledger/jobs/TMuszamFeloszt.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DemoJobCostsTest : public DemoMainWindowTest {
protected:
    // Runs a menu code, then takes the first visible top-level window of the asked type. The
    // result is null when there is none, so a test asserts it before use.
    template <typename Window>
    static Window* Opened(TProgramServices& services, const char* code)
    {
        TFunctionCall call;
        call.Code = QString::fromLatin1(code);
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Window*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }
    // Rows count from 1, so 0 can mean that no row holds the text. The cell must equal the text
    // once trimmed; `from` lets a search go on below an earlier hit.
    static int FindRow(const TF1Book6& book, int col, const QString& text, int from = 1)
    {
        for (int row = from; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == text)
                return row;
        return 0;
    }
};

TEST_F(DemoJobCostsTest, TheAnalysisShowsThePlansAndPostingsOfTheDemoJobNumbers)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QPointer<ledger::jobs::TMszamElemzes> analysis = Opened<ledger::jobs::TMszamElemzes>(services, "FKV63");
    ASSERT_NE(analysis, nullptr);
    // The beginning that the demo's job numbers M2026001 and M2026002 share.
    analysis->munkaszam->SetText(QStringLiteral("M2026"));
    analysis->ListaTip->SetItemIndex(1); // "Eredmény számlák [5,8,9]"
    bool ended = false;
    // Set before the click, so that a run which ends within it is noted too. The callback writes
    // to a local by reference, so the window holding it is deleted before the test returns.
    analysis->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    analysis->KartonClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 60000));
    ASSERT_NE(analysis->Viewer(), nullptr) << Boxes();
    const TF1Book6& sheet = analysis->Viewer()->F1Book();
    const int first = FindRow(sheet, 1, QStringLiteral("521"));
    ASSERT_GT(first, 0);
    // Column 7 is column 3 less column 4: 400000 - 120000 = 280000.
    EXPECT_DOUBLE_EQ(sheet.Number(first, 3), 400000); // the plan
    EXPECT_DOUBLE_EQ(sheet.Number(first, 4), 120000); // debit
    EXPECT_DOUBLE_EQ(sheet.Number(first, 7), 280000); // what is left of it
    // The search starts at the row of 521, so the revenue must stand below it; a missing 913 gives
    // 0 and fails the assertion.
    const int revenue = FindRow(sheet, 1, QStringLiteral("913"), first);
    ASSERT_GT(revenue, first);
    EXPECT_DOUBLE_EQ(sheet.Number(revenue, 5), 250000);
    delete analysis.data();
    main.close();
}

TEST_F(DemoJobCostsTest, TheCostSplitLaysTheDemoCostsOverItsJobNumbersAndKeepsThePlan)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    QPointer<ledger::jobs::TMuszamFeloszt> split = Opened<ledger::jobs::TMuszamFeloszt>(services, "FKV684");
    ASSERT_NE(split, nullptr);
    for (int i = 0; i < split->FkvList->count(); ++i) {
        const QString code = split->FkvList->item(i)->data(Qt::UserRole).toString();
        // The split reads the first pair of accounts: the costs by kind.
        if (code == u"521" || code == u"529" || code == u"522" || code == u"811")
            split->FkvList->item(i)->setCheckState(Qt::Checked);
    }
    // The order of adding is the order of the rows checked below, 7 and 8.
    split->MuszamList->addItem(QStringLiteral("M2026001"));
    split->MuszamList->addItem(QStringLiteral("M2026002"));
    ASSERT_TRUE(split->BtnTableEditClick()) << Boxes();
    split->KartonClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !split->Running(); }, 60000));
    const TF1Book6& book = split->Book();
    // Row 6 heads the columns and the job numbers start in row 7. The four ticked accounts take
    // columns 3 to 6, so column 7 holds the sum of a job, and row 9, under the two jobs, the sum
    // of an account.
    EXPECT_EQ(book.Text(7, 1).trimmed(), QStringLiteral("M2026001"));
    EXPECT_EQ(book.Text(7, 2).trimmed(), QStringLiteral("Raktárbővítés"));
    EXPECT_EQ(book.Text(6, 6).trimmed(), QStringLiteral("811"));
    EXPECT_DOUBLE_EQ(book.Number(7, 7), 215000) << "521, 529 and 811 of the first";
    EXPECT_DOUBLE_EQ(book.Number(8, 7), 240000) << "522 and 811 of the second";
    EXPECT_DOUBLE_EQ(book.Number(9, 6), 110000) << "811 over both";

    // Saved native and as xlsx, each read back to the same plan.
    QTemporaryDir folder;
    for (const int filter : {1, 2}) {
        SCOPED_TRACE(filter);
        const QString name = folder.filePath(QStringLiteral("plan%1").arg(filter));
        ASSERT_TRUE(split->SavePlan(name, filter));
        // Emptied first, so that the job numbers counted after the load can come only from the
        // file.
        split->MuszamList->clear();
        split->FkvList->findChild<QAction*>(QStringLiteral("MnuNone"))->trigger();
        // SavePlan got the bare name; FileNameFor gives the name under which that filter's file is
        // found.
        split->LoadPlan(sheetfilters::FileNameFor(name, filter));
        ASSERT_EQ(split->MuszamList->count(), 2);
        EXPECT_EQ(split->MuszamList->item(1)->text(), QStringLiteral("M2026002"));
        int ticked = 0;
        for (int i = 0; i < split->FkvList->count(); ++i)
            ticked += split->FkvList->item(i)->checkState() == Qt::Checked;
        EXPECT_EQ(ticked, 4);
        EXPECT_TRUE(split->FkvOszlop->isChecked());
    }
    split->close();
    // The QPointer turns null once the closed window has been destroyed, which needs the event
    // loop to run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !split; }));
    main.close();
}

} // namespace
