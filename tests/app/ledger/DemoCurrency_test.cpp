// The currency work over the demo installation the program makes from the
// seed of the source tree: its euro invoice, booked at 300 and received at
// 305 and 310, through the copy, the matching and the rate differences.
#include "app/ledger/currency/RateDifferencePosting.h"
#include "app/ledger/currency/TAltDeviza.h"
#include "app/ledger/currency/TArfDiff.h"
#include "app/ledger/currency/TDevKipontoz.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"
#include "base/settings/SystemParameters.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "schema/records/ALTTET.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QCoreApplication>
#include <QPointer>

#include <sodium.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Takes one euro invoice through the currency copy, the matching and the rate difference windows,
// one after the other on the same demo company. The fixture opens the windows, pumps the event
// loop until a run reports its end, and looks up rows in the sheet that the run leaves in its
// viewer. The process-wide settings it changes are put back in TearDown. The last two runs depend
// on their order, because the final one must see what the posting before it stored.
class DemoCurrencyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
        // PrgIni() outlives the test, so the old flag is kept here and TearDown writes it back for
        // the tests that follow.
        savedStamp_ = PrgIni().StampSiteCode;
        PrgIni().StampSiteCode = true; // as the program runs its saves
    }
    void TearDown() override
    {
        PrgIni().StampSiteCode = savedStamp_;
        // The pointers are guarded: a window that is already gone reads as null, and deleting null
        // does nothing.
        for (const QPointer<listings::TListingForm>& window : windows_)
            delete window.data();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    template <typename Window>
    Window* Open()
    {
        auto* window = new Window(nullptr);
        windows_.emplace_back(window);
        return window;
    }
    static void RunToEnd(listings::TListingForm& window)
    {
        bool ended = false;
        // The callback is set before the click, so a run that ends within the click itself is
        // noticed too.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    static int RowOf(const TF1Book6& book, int col, const char* text)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, col).trimmed() == QLatin1String(text))
                return row;
        // Sheet rows count from 1, so 0 can stand for "not found", and callers check for a row
        // above 0.
        return 0;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::vector<QPointer<listings::TListingForm>> windows_;
    bool savedStamp_ = false;
};

TEST_F(DemoCurrencyTest, TheEuroInvoiceIsCopiedMatchedAndItsRateDifferencePostedOnce)
{
    auto* copy = Open<ledger::TAltDeviza>();
    RunToEnd(*copy);
    TTopMan man;
    TTopFile& copies = *man.Alttet();
    schema::ALTTET_Record item{};
    // The key is a byte 1, the eight characters of the voucher number, then zeros. The search
    // takes the first key at or after it, so a hit alone proves nothing and the number is compared
    // afterwards.
    uint8_t key[255] = {1};
    std::memcpy(key + 1, "DEVSZ001", 8);
    copies.DataLen = sizeof item;
    ASSERT_TRUE(copies.btrv(engine::op::kGetGreaterOrEqual, &item, 0, key)) << boxes_.LastBox().Text.toStdString();
    ASSERT_EQ(std::string(item.bszam, 8), "DEVSZ001");
    EXPECT_DOUBLE_EQ(item.ertek[0], 1000) << "the euro amount of the item itself";
    // 1000 euros at 300 are 300000, and at 275 to the dollar that makes about 1090.91.
    EXPECT_NEAR(item.ertek[1], 300000.0 / 275, 1e-6) << "dollars at the middle rate";

    auto* matching = Open<ledger::TDevKipontoz>();
    matching->fszamla->SetText(QStringLiteral("311"));
    RunToEnd(*matching);
    ASSERT_NE(matching->Viewer(), nullptr);
    const TF1Book6& matched = matching->Viewer()->F1Book();
    const int invoice = RowOf(matched, 2, "DEVSZ001");
    ASSERT_GT(invoice, 0);
    EXPECT_GT(RowOf(matched, 2, "DEVPT001"), invoice);
    EXPECT_GT(RowOf(matched, 2, "DEVPT002"), invoice);

    auto* differences = Open<ledger::TArfDiff>();
    RunToEnd(*differences);
    ASSERT_NE(differences->Viewer(), nullptr);
    TF1Book6& sheet = differences->Viewer()->F1Book();
    const int row = RowOf(sheet, 2, "DEVSZ001");
    ASSERT_GT(row, 0);
    // 500 euros at 5 above the booked rate of 300 and 500 at 10 above it give 2500 + 5000 = 7500.
    EXPECT_DOUBLE_EQ(sheet.Number(row, 10), 7500);
    EXPECT_DOUBLE_EQ(sheet.Number(row, ledger::kColDifference), 7500);
    // The mark picks the row for posting; after the click the same cell holds the number of the
    // voucher made.
    sheet.SetText(row, ledger::kColFlag, QStringLiteral("x"));
    ASSERT_NE(differences->KonyvelButton(), nullptr);
    differences->KonyvelButton()->click();
    EXPECT_EQ(sheet.Text(row, ledger::kColFlag), QStringLiteral("ARF00001"))
        << (boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString());
    RunToEnd(*differences);
    ASSERT_NE(differences->Viewer(), nullptr);
    const TF1Book6& after = differences->Viewer()->F1Book();
    const int again = RowOf(after, 2, "DEVSZ001");
    ASSERT_GT(again, 0);
    // The posted voucher has used up the difference, so a second run finds nothing left to post
    // for this invoice.
    EXPECT_NEAR(after.Number(again, ledger::kColDifference), 0, 1e-6);
}

} // namespace
