// The cost of goods sold listing opened from its menu code after a demo
// login: the demo's paper issues valued at their receipts, the method in
// the title, the cost-posting code, and how a run ends when stopped.
#include "app/costofgoods/TELABEuj.h"
#include "app/costofgoods/TElabeKonyvel.h"
#include "app/costofgoods/rules/ElabeBook.h"

#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/controls/TSuperIO.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

using namespace costofgoods;

// Runs the listing to its end and gives back the workbook of its viewer, or null when the run left
// no viewer. The run goes on through the event loop, so the helper pumps events until OnRunEnded
// has fired; a run that never reported its end would hang the test here.
TF1Book6* Listing(TELABEuj& window)
{
    bool ended = false;
    // The callback holds a reference to the local flag, so it serves this one run only; every
    // later run puts its own callback in before it starts. It is set before the click so that an
    // end reported during the click is not missed.
    window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window.KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
}

// Searches the sheet that is current in the book, so the caller picks it with SetSheet first. A
// match inside a longer cell text is enough, and only the first nine columns are read.
bool SheetHolds(const TF1Book6& book, const QString& text)
{
    for (int row = 1; row <= book.LastRow(); ++row)
        for (int col = 1; col <= 9; ++col)
            if (book.Text(row, col).contains(text))
                return true;
    return false;
}

class CostOfGoodsMenuTest : public DemoLoginTest {
protected:
    ~CostOfGoodsMenuTest() override
    {
        // The stock settings are shared by the whole program; a method changed by one test would
        // otherwise value the next one's issues.
        Kesz() = saved_;
        std::vector<QPointer<QWidget>> windows;
        // inherits compares class names as text, so a renamed window class or namespace has to be
        // changed here too, or its windows stay open after the test.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("costofgoods::TELABEuj") || window->inherits("costofgoods::TElabeKonyvel")
                || window->inherits("TF1Form"))
                windows.emplace_back(window);
        // The windows are gathered first because deleting one changes the list of top-level
        // widgets. If one deletion takes another window with it, its QPointer turns null and the
        // delete does nothing.
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    TELABEuj* Window()
    {
        LoggedIn();
        // Copied after the login, so the destructor puts back the settings as the login left them.
        saved_ = Kesz();
        return Run<TELABEuj>("KESZ05");
    }
    // Runs the listing to its end; the sheet shown, or null.
    Tkesz saved_;
};

TEST_F(CostOfGoodsMenuTest, OpensFromItsMenuCodeAndPardonOrClosingEndsARunWithoutASheet)
{
    TELABEuj* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Eladott/felhasznált készletek értéke"));
    EXPECT_EQ(window->ListTexts.value(5), QStringLiteral("FIFO rétegek szerint")) << "the installed list texts";
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    bool ended = false;
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    QTest::keyClick(window->Karton, Qt::Key_Space);
    ASSERT_TRUE(window->Running());
    // Escape only asks the run to stop. The end arrives later through the callback, with the
    // result Stopped and no viewer, and the window must still be able to run again.
    QTest::keyClick(window, Qt::Key_Escape);
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(window->Result(), listings::Stopped);
    EXPECT_EQ(window->Viewer(), nullptr);
    ASSERT_NE(Listing(*window), nullptr) << "the next run finishes";

    QPointer<TELABEuj> closing = window;
    ended = false;
    int result = -1;
    // The result is taken inside the callback because the window may already be deleted when the
    // waiting loop is left.
    window->OnRunEnded = [&](listings::TListingForm& done) {
        ended = true;
        result = done.Result();
    };
    QTest::keyClick(window->Karton, Qt::Key_Space);
    ASSERT_TRUE(window->Running());
    window->close();
    EXPECT_FALSE(closing.isNull()) << "the window waits for the run";
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(result, listings::WindowClosed);
    // processEvents does not reliably deliver deferred deletions, so they are sent by hand; the
    // check after it accepts a deleted window as well as a hidden one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull() || !closing->isVisible());
}

TEST_F(CostOfGoodsMenuTest, ThePostingWindowOpensFromItsMenuCodeAndWantsAWholeDate)
{
    LoggedIn();
    saved_ = Kesz();
    auto* window = Run<TElabeKonyvel>("ELKONYV");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Kdatum->GetDate().Month != 0) << "today in the business year";
    window->Kdatum->SetText(QString());
    // In place before the click, so that the one box the click raises is recorded.
    TMessageBoxAnswerer boxes;
    window->BtnFeldolg->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].Text.startsWith(QStringLiteral("A dátum kitöltése hiányos")));
    EXPECT_TRUE(window->BtnFeldolg->isEnabled()) << "nothing was posted";
}

// The demo company itself, with its vouchers of this year.
class DemoCostOfGoodsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
        Kesz().Load();
        // Copied after Load, so TearDown puts back the loaded settings and not those from before
        // the test.
        saved_ = Kesz();
        RegisterProgramFunctions();
    }
    void TearDown() override
    {
        Kesz() = saved_;
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (!window->parentWidget())
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        dict::ClearCache();
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    Tkesz saved_;
};

TEST_F(DemoCostOfGoodsTest, TheDemoIssuesAreValuedAtTheirReceiptAndTheTitleNamesTheMethod)
{
    // The window is made without a parent, which is how TearDown finds and deletes it. A menu code
    // that opened another class would give null from the cast.
    auto* window = qobject_cast<TELABEuj*>(FunctionFactory(QStringLiteral("KESZ05"))(nullptr));
    ASSERT_NE(window, nullptr);
    window->show();
    EXPECT_EQ(window->CikkTol->Text(), QStringLiteral("AFA")) << "the first article";
    EXPECT_EQ(Kesz().elabemod, 0) << "the demo's stock settings";
    EXPECT_FALSE(window->EvesAtlag->isEnabled()) << "only the weighted average has a period to choose";
    // The line is the index in ListTexts of the text that names the method, and the value is the
    // total expected over all rows of P0001.
    const struct {
        uint8_t method;
        int line;
        double value;
    } cases[] = {
        {0, 5, 60000},  // the one receipt of 60 at 1000 is all the value there is
        {2, 6, 0},      // the unit cost stored on each issue, which the demo's have not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.method));
        Kesz().elabemod = c.method;
        // The same window runs again for each method, so the second run must take up the changed
        // setting and drop the first method's title.
        TF1Book6* book = Listing(*window);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->Sheet(), 1) << "the sheet opens on the cost rows";
        EXPECT_TRUE(SheetHolds(*book, window->ListTexts.value(c.line)));
        EXPECT_FALSE(SheetHolds(*book, window->ListTexts.value(c.line == 5 ? 6 : 5)));
        // Every issue of P0001 counts, also beyond the receipt.
        double quantity = 0, value = 0;
        int rows = 0;
        // An article may stand on several rows, so quantity and value are summed before they are
        // compared.
        for (int row = 1; row <= book->LastRow(); ++row) {
            if (book->Text(row, 1).trimmed() != QStringLiteral("P0001"))
                continue;
            ++rows;
            quantity += book->Number(row, 6);
            value += book->Number(row, 5);
            EXPECT_EQ(book->Number(row, 9), 81) << "the post-calculation unit's cost code";
        }
        // An empty listing would also add up to the value 0 of the second case; the row count and
        // the quantity above 60 rule that out.
        EXPECT_GT(rows, 0);
        EXPECT_GT(quantity, 60);
        EXPECT_DOUBLE_EQ(value, c.value);
        book->SetSheet(2);
        EXPECT_TRUE(SheetHolds(*book, QStringLiteral("Bizonylatok listája")));
        EXPECT_TRUE(SheetHolds(*book, QStringLiteral("1-SZ000900-"))) << "the demo invoice's issue voucher";
    }
}

TEST_F(DemoCostOfGoodsTest, TheListingSavedAsXlsxIsPostedOnceThroughThePostingWindow)
{
    auto* listing = qobject_cast<TELABEuj*>(FunctionFactory(QStringLiteral("KESZ05"))(nullptr));
    ASSERT_NE(listing, nullptr);
    TF1Book6* sheet = Listing(*listing);
    ASSERT_NE(sheet, nullptr);
    const QString path = installation_.RootDir() + QStringLiteral("elabe.xlsx");
    sheet->Write(path, SheetFileXlsx);

    auto* posting = qobject_cast<TElabeKonyvel*>(FunctionFactory(QStringLiteral("ELKONYV"))(nullptr));
    ASSERT_NE(posting, nullptr);
    posting->show();
    ASSERT_TRUE(posting->LoadBook(path));
    TF1Book6& book = posting->Book();
    int row = 0;
    // Stops at the first row of P0001 that still has something left to post; row stays 0 when
    // there is none.
    for (int r = kFirstBookRow; r <= book.LastRow() && row == 0; ++r)
        if (book.Text(r, kColArticle).trimmed() == QStringLiteral("P0001") && book.Number(r, kColLeft) > 0)
            row = r;
    ASSERT_GT(row, 0);
    const double left = book.Number(row, kColLeft);
    EXPECT_EQ(book.Formula(row, kColLeft), QStringLiteral("E%1-J%1").arg(row));
    EXPECT_EQ(book.Number(row, kColListed), book.Number(row, kColQuantity)) << "nothing posted yet";

    // Outside column 11 the button stays for another try.
    const size_t shown = boxes_.Boxes().size();
    // The value column is the wrong one on purpose. The number of boxes is compared with the one
    // before, since earlier steps may have raised boxes too.
    book.SetSelection(row, kColValue, row, kColValue);
    posting->BtnFeldolgClick();
    ASSERT_GT(boxes_.Boxes().size(), shown);
    EXPECT_EQ(boxes_.Boxes().back().Text, QStringLiteral("A könyveléshez jelölje ki a 11. oszlopot"));
    EXPECT_TRUE(posting->BtnFeldolg->isEnabled());

    book.SetSelection(kFirstBookRow, kColLeft, book.LastRow(), kColLeft);
    posting->BtnFeldolg->click();
    EXPECT_FALSE(posting->BtnFeldolg->isEnabled()) << "once per opening";
    TTopMan man;
    // The article code is padded to its full eight characters, as it stands in the key.
    const TPostedElabe posted = SumPostedElabe(man.Biztet(), QByteArray("P0001   "), 81, QString(), TPrfStdDates::Today);
    EXPECT_NEAR(posted.value, std::nearbyint(left), 0.5) << "the first EL voucher holds the row";

    // The book saved after the posting and loaded again: nothing left of that row.
    auto* again = qobject_cast<TElabeKonyvel*>(FunctionFactory(QStringLiteral("ELKONYV"))(nullptr));
    ASSERT_TRUE(again->LoadBook(path));
    // Whole amounts are posted, so a row with 100.3 left is posted as 100 and keeps 0.3.
    EXPECT_NEAR(again->Book().Number(row, kColLeft), left - std::nearbyint(left), 0.5);
}

} // namespace
