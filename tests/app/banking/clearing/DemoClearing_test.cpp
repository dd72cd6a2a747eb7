// The clearing windows over the demo installation the program makes from
// the seed of the source tree, opened by their menu codes' factories: the
// foreign customer's invoice paid short by 1.00 written off by FKV111, its
// unpaid euro invoice revalued by ARFERT, and the open-items list (FKV11)
// seeing both.
#include "app/banking/clearing/TArfErt.h"
#include "app/banking/clearing/TFkerekit.h"
#include "app/banking/receivables/TNyitott.h"
#include "app/frames/functions/Openers.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/SystemParameters.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopUsersNam.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <sodium.h>

#include <gtest/gtest.h>

namespace {

// The open-items list serves as the probe: OpenAmount runs FKV11 before and after each posting,
// and the change in the invoice's open amount shows what was booked. Windows come from Open, which
// records them for TearDown, and RunToEnd drives a listing until its sheet is complete. A test
// then marks rows in the sheet and posts them through the window's Posting().
class DemoClearingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // The cheap password hash has to be set before the demo company is opened. The memory cost
        // is in KiB, hence the division by 1024 where TearDown restores the usual values.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
        RegisterProgramFunctions();
    }
    void TearDown() override
    {
        // A window that has already been destroyed reads as null here, and deleting null does
        // nothing.
        for (const QPointer<listings::TListingForm>& window : windows_)
            delete window.data();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }
    // The window the menu code's factory makes.
    template <typename Window>
    Window* Open(const char* code)
    {
        // The cast gives null when the factory's window is of another type, so callers check the
        // result before using it.
        auto* window = qobject_cast<Window*>(FunctionFactory(QString::fromLatin1(code))(nullptr));
        windows_.emplace_back(window);
        return window;
    }
    static TF1Book6* RunToEnd(listings::TListingForm& window)
    {
        bool ended = false;
        // The hook is set before the click, so that a run ending within the click is noticed too.
        // Otherwise the loop below would wait without end.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    }
    static int RowOf(const TF1Book6& book, int col, const QString& start)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, col).remove(u' ').startsWith(start))
                return row;
        // Sheet rows count from 1, which leaves 0 free for "not found".
        return 0;
    }
    // The open amount FKV11 shows for the invoice at the year's end; -1 when it is not listed.
    double OpenAmount(const char* number)
    {
        // A new window for each call makes the list reflect the postings made so far. A window or
        // sheet that fails to come gives -2, distinct from the -1 of an invoice that is not
        // listed.
        auto* list = Open<receivables::TNyitott>("FKV11");
        if (!list)
            return -2;
        PackedDate end;
        TPrfStdBusinessYear::YearEndDatum(end);
        list->SioIg->SetDate(end);
        TF1Book6* book = RunToEnd(*list);
        if (!book)
            return -2;
        for (int row = 1; row <= book->LastRow(); ++row)
            if (book->Text(row, 1).trimmed() == u"1" && book->Text(row, 2).trimmed() == QLatin1String(number))
                return book->Number(row, 8);
        return -1;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::vector<QPointer<listings::TListingForm>> windows_;
};

TEST_F(DemoClearingTest, TheShortPaidInvoiceIsWrittenOffAndTheEuroInvoiceRevalued)
{
    ASSERT_NEAR(OpenAmount("KERSZ001"), 1.00, 1e-9) << "paid short by 1.00";
    ASSERT_NEAR(OpenAmount("KERSZ002"), 150000, 1e-9);

    auto* writeOff = Open<clearing::TFkerekit>("FKV111");
    ASSERT_NE(writeOff, nullptr);
    writeOff->KonyvDat->SetDate(TPrfStdDates::Today);
    TF1Book6* book = RunToEnd(*writeOff);
    ASSERT_NE(book, nullptr);
    const int short1 = RowOf(*book, clearing::kKerekId, QStringLiteral("1-KERSZ001-"));
    ASSERT_GT(short1, 0);
    EXPECT_EQ(RowOf(*book, clearing::kKerekId, QStringLiteral("1-KERSZ002-")), 0) << "open by far more";
    EXPECT_EQ(book->Text(short1, 3).trimmed(), u"Kerek Export Kft.");

    // The job-number button: the job number chosen in the list into the current row's column 13.
    TF1Form* viewer = writeOff->Viewer();
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    // The job-number button writes into the sheet's current row, so the row is set before the
    // click.
    book->SetRow(short1);
    writeOff->Posting()->Muszam->click();
    auto* jobs = viewer->findChild<TMuszamLis*>();
    ASSERT_NE(jobs, nullptr);
    ASSERT_TRUE(jobs->isVisible());
    jobs->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(jobs));
    const QString chosen = jobs->lista->CellText(jobs->lista->HighlightedRow(), 1).trimmed();
    ASSERT_FALSE(chosen.isEmpty());
    jobs->BtnRendben->click();
    viewer->activateWindow();
    // The chosen number need not be in the cell as soon as the list is confirmed, so the test
    // waits for it with events running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return book->Text(short1, clearing::kKerekJob).trimmed() == chosen; }))
        << book->Text(short1, clearing::kKerekJob).toStdString() << " / " << chosen.toStdString();

    book->SetText(short1, clearing::kKerekMark, QStringLiteral("x"));
    // KonyvelClick returns the number of rows posted; only the row marked with "x" counts.
    EXPECT_EQ(writeOff->Posting()->KonyvelClick(), 1);
    EXPECT_EQ(OpenAmount("KERSZ001"), -1) << "written off: not open any more";

    auto* revaluation = Open<clearing::TArfErt>("ARFERT");
    ASSERT_NE(revaluation, nullptr);
    revaluation->Kdatum->SetDate(TPrfStdDates::Today);
    book = RunToEnd(*revaluation);
    ASSERT_NE(book, nullptr);
    const int euro = RowOf(*book, clearing::kErtNumber, QStringLiteral("KERSZ002"));
    ASSERT_GT(euro, 0);
    // The rate is read from the sheet, so the test holds for whatever rate the demo company has.
    const double rate = book->Number(euro, 10);
    ASSERT_GT(rate, 0) << "the demo's euro rate";
    // 500 euros are open and booked at 150000, or 300 each. At a rate of 290 they are worth 145000
    // and the difference is 5000.
    const double difference = 150000 - 500 * rate;
    EXPECT_NEAR(book->Number(euro, clearing::kErtDifference), difference, 0.005);
    book->SetText(euro, clearing::kErtMark, QStringLiteral("x"));
    // At a rate of exactly 300 there is nothing to book, and 0 rows are expected.
    EXPECT_EQ(revaluation->Posting()->KonyvelClick(), difference == 0 ? 0 : 1);
    EXPECT_NEAR(OpenAmount("KERSZ002"), 500 * rate, 0.005) << "the receivable at the day's rate";
}

} // namespace
