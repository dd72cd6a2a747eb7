// The cash and bank report and the VAT card over the demo installation the
// program makes from the seed of the source tree: its cash vouchers on 381,
// its euro bank voucher on 384 and its supplier invoice with input VAT.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/TAfaKart.h"
#include "app/ledger/TPenztarForm.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/SystemParameters.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QCoreApplication>
#include <QPointer>

#include <sodium.h>

#include <gtest/gtest.h>

namespace {

class DemoCashReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        LoadSystemParameters(Sysr());
        TPrfStdDates::SetToday();
    }
    void TearDown() override
    {
        delete window_.data();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    // The report of the account in the form, run to its end.
    const TF1Book6* Run(int type, const char* account, bool currency)
    {
        delete window_.data();
        window_ = new ledger::TPenztarForm(nullptr);
        window_->RGTipus->SetItemIndex(type);
        window_->RGTipusClick();
        window_->fszamla->SetText(QString::fromLatin1(account));
        window_->RGDeviza->SetItemIndex(currency ? 1 : 0);
        bool ended = false;
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window_->Viewer() ? &window_->Viewer()->F1Book() : nullptr;
    }
    static int RowOf(const TF1Book6& book, const char* number)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 2).trimmed() == QLatin1String(number))
                return row;
        return 0;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QPointer<ledger::TPenztarForm> window_;
};

TEST_F(DemoCashReportTest, TheDemoHasCashVouchersAndAEuroBankVoucher)
{
    {
        // The demo's cash and bank accounts are the window's defaults.
        ledger::TPenztarForm window(nullptr);
        EXPECT_EQ(window.fszamla->Text().trimmed(), QStringLiteral("381"));
        window.RGTipus->SetItemIndex(1);
        window.RGTipusClick();
        EXPECT_EQ(window.fszamla->Text().trimmed(), QStringLiteral("384"));
    }
    const TF1Book6* cash = Run(0, "381", false);
    ASSERT_NE(cash, nullptr);
    EXPECT_GT(RowOf(*cash, "DEMO0002"), 0);
    EXPECT_GT(RowOf(*cash, "DEMO0003"), 0);

    const TF1Book6* bank = Run(1, "384", true);
    ASSERT_NE(bank, nullptr);
    const int row = RowOf(*bank, "DEMO0471");
    ASSERT_GT(row, 0);
    EXPECT_DOUBLE_EQ(bank->Number(row, 7), 10);
    EXPECT_DOUBLE_EQ(bank->Number(row, 8), 4000);
    EXPECT_DOUBLE_EQ(bank->Number(row, 9), 400);
    EXPECT_EQ(bank->Text(row, 11).trimmed(), QStringLiteral("EUR"));
}

// Each VAT row of the demo's input VAT card stands under its own rate (the
// cash-paid rent once stood under 0 % with 27 % VAT on it).
TEST_F(DemoCashReportTest, TheSupplierVatCardListsTheDemosSupplierInvoice)
{
    QPointer<ledger::TAfaKart> card = new ledger::TAfaKart(nullptr);
    EXPECT_EQ(card->fszamla->Text().trimmed(), QStringLiteral("466"));
    bool ended = false;
    card->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    card->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(card->Viewer(), nullptr);
    const TF1Book6& book = card->Viewer()->F1Book();
    const struct { const char* number; double base, vat; } vouchers[] = {
        {"DEMO0472", 20000, 5400}, {"DEMO0003", 50000, 13500}};
    for (const auto& voucher : vouchers) {
        SCOPED_TRACE(voucher.number);
        const int row = RowOf(book, voucher.number);
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(book.Number(row, 8), 27);
        EXPECT_NEAR(book.Number(row, 10), voucher.base, 1e-9);
        EXPECT_DOUBLE_EQ(book.Number(row, 11), voucher.vat);
    }
    delete card.data();
}

} // namespace
