// The demo company's operator sheet booked through MOBIL as a user of the
// demo would: its two SIM cards take their rows, the third phone is marked.
#include "app/invoicing/mobile/TMobilSzlaForm.h"

#include "app/frames/functions/Openers.h"
#include "app/invoicing/mobile/rules/MobileInvoiceRun.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/startup/ProgramServices.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/lists/TBlstd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/SystemParameters.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/btrcall.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <sodium.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Books the demo company's operator sheet through the MOBIL form and then reads the voucher rows
// straight from the table, and in a second test picks the partner from its list. SetUp repeats
// what the program does at its start: it opens the company, loads the parameters, sets the date
// and registers the functions, without which FunctionFactory could not supply the form. Some of
// this state is global, so TearDown puts the hash cost back and empties the dictionary cache.
class DemoSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // The cheapest password hashing keeps the preparation of each test short. It is set before
        // the company is opened.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        // As the program opens the company and starts.
        LoadSystemParameters(Sysr());
        PrgIni().AutoNumbering = true;
        PrgIni().StampSiteCode = true;
        TPrfStdDates::SetToday();
        RegisterProgramFunctions();
    }
    void TearDown() override
    {
        // libsodium gives its memory limit in bytes while this function takes KiB, hence the
        // division: 64 MiB becomes 65536.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(DemoSheetTest, TheDemoOperatorSheetIsBooked)
{
    // The form is made without a parent, so the test has to delete it at the end. The cast gives
    // null if the code opens another kind of form.
    QPointer<TMobilSzlaForm> form = qobject_cast<TMobilSzlaForm*>(FunctionFactory(QStringLiteral("MOBIL"))(nullptr));
    ASSERT_NE(form, nullptr);
    form->show();
    ASSERT_EQ(form->MobilKltg->count(), 2) << "the postable accounts under 523";
    form->ReadSheet(PrgIni().DataDir + QStringLiteral("mobil/november.xlsx"), TMobilSzlaForm::TLayout::First);
    EXPECT_EQ(form->IdegenAzon->Text(), QStringLiteral("MT-2026/11-0001"));
    form->Ugyfel->SetText(QStringLiteral("M00001"));
    form->Bszam->SetText(QStringLiteral("MT2611"));
    form->BtnFeldolg->click();

    TTopMan man;
    std::vector<QByteArray> costArticles;
    int invoices = 0;
    vouchers::TRow row{};
    uint8_t key[engine::kMaxKeyLength] = {};
    TTopFile* rows = man.Biztet();
    rows->DataLen = sizeof row;
    // Walks all voucher rows in the order of key 0. Each step continues from the position and key
    // left by the one before, so row and key are shared by the calls.
    for (bool ok = rows->btrv(engine::op::kGetFirst, &row, 0, key); ok; ok = rows->btrv(engine::op::kGetNext, &row, 0, key)) {
        // The cost vouchers are recognised by type and by a number that begins with @MO; the
        // invoice below carries the number typed into the form.
        if (row.btip == mobile::kCostVoucherType && std::memcmp(row.bszam, "@MO", 3) == 0)
            costArticles.push_back(QByteArray(row.ckod, 8).trimmed());
        if (row.btip == mobile::kInvoiceType && std::memcmp(row.bszam, "MT2611", 6) == 0)
            ++invoices;
        // The engine replaces DataLen with the length of the record it returned, so the full
        // buffer size is set again before the next read.
        rows->DataLen = sizeof row;
    }
    EXPECT_EQ(invoices, 2) << "the service and its VAT";
    // Compares order as well as content: one row for each known SIM card and none for the third
    // phone, which is marked in the sheet instead.
    EXPECT_EQ(costArticles, std::vector<QByteArray>({"SIM001", "SIM002"}));
    TF1Book6 marked;
    marked.Read(form->MarkedFile());
    EXPECT_EQ(marked.Text(8, 1), mobile::MissingSimMark());
    EXPECT_TRUE(boxes_.Boxes().empty());
    delete form;
}

TEST_F(DemoSheetTest, F6OnThePartnerChoosesFromThePartnerListAndNotFromTheCostAccount)
{
    QPointer<TMobilSzlaForm> form = qobject_cast<TMobilSzlaForm*>(FunctionFactory(QStringLiteral("MOBIL"))(nullptr));
    ASSERT_NE(form, nullptr);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Begins on the cost account, which offers no list, so that the button is seen to be disabled
    // before the partner field enables it.
    form->MobilKltg->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->MobilKltg->hasFocus(); }));
    EXPECT_FALSE(form->BtnLista->isEnabled());

    form->Ugyfel->Activate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->BtnLista->isEnabled(); }));
    // The typed code is incomplete; the list uses it as a starting point, and M00001 is the first
    // partner from M0 on.
    form->Ugyfel->SetText(QStringLiteral("M0"));
    form->BtnLista->click();
    auto* list = form->findChild<TUgyfLis*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    // The list stands on the first partner after the typed code.
    EXPECT_EQ(list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed(), QStringLiteral("M00001"));
    list->BtnRendben->click();
    form->activateWindow();
    // The chosen code arrives through the event loop, so the field is polled until it holds the
    // whole code.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Ugyfel->Text() == QStringLiteral("M00001"); }))
        << form->Ugyfel->Text().toStdString();
    delete form;
}

} // namespace
