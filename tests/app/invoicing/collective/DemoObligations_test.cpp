// The collective invoicing over the demo company, opened as the menu opens
// ISZ01: the demo customer's obligations of two types give a preview of two
// rows and then two invoices.
#include "app/frames/functions/Openers.h"
#include "app/invoicing/collective/TCsSzlaForm.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/settings/InitProgram.h"
#include "base/tables/TTopUsersNam.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <sodium.h>

#include <algorithm>
#include <map>

namespace {

namespace op = engine::op;

// Opens the demo company for each test and reads the voucher headers straight from the year's
// file, so that what the window wrote is checked apart from the window.
class DemoObligationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    DemoObligationsTest()
    {
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        // The demo's parameter records, as opening the company reads them.
        LoadParameterRecords();
        TPrfStdDates::SetToday();
        RegisterProgramFunctions();
    }
    ~DemoObligationsTest() override
    {
        // Sweeps up the preview sheet, which the test leaves open; the invoicing window is closed
        // by the test itself.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TF1Form*>(window))
                window->deleteLater();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    // Type by partner of every voucher header of the year.
    std::multimap<int, QByteArray> Vouchers() const
    {
        // A multimap keeps several vouchers of the same type and partner as separate entries.
        // Entries of equal type stay in the order they were read, so two readings of an unchanged
        // file compare equal.
        std::multimap<int, QByteArray> vouchers;
        // The year is part of the file's name, so only the headers of the year set in PrgIni are
        // read.
        TTopFile file(PrgIni().DataDir, QStringLiteral("BIZFEJ") + PrgIni().YearText + QStringLiteral(".BDT"), -2,
                      nullptr);
        schema::BIZFEJ_Record header{};
        uint8_t key[255] = {};
        for (bool more = file.btrv(op::kGetFirst, &header, 0, key); more;
             more = file.btrv(op::kGetNext, &header, 0, key))
            vouchers.emplace(header.btip, QByteArray(header.ugyf, 6));
        return vouchers;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

TEST_F(DemoObligationsTest, TheDemoCustomersObligationsOfTwoTypesGiveTwoInvoices)
{
    const TFunctionFactory factory = FunctionFactory(QStringLiteral("ISZ01"));
    ASSERT_TRUE(bool(factory));
    QPointer<TCsSzlaForm> form = qobject_cast<TCsSzlaForm*>(factory(nullptr));
    ASSERT_NE(form, nullptr);
    form->show();
    form->SioIg->SetDate(TPrfStdDates::Today);
    const std::multimap<int, QByteArray> before = Vouchers();

    form->BtnElorejelzes->click();
    // The preview may only show what would be invoiced: the headers must be the same as before the
    // click.
    EXPECT_EQ(Vouchers(), before);
    TF1Form* sheet = nullptr;
    // The preview is a top-level window of its own, so it is found among the application's windows
    // and not through the form.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TF1Form*>(window))
            sheet = found;
    ASSERT_NE(sheet, nullptr);
    const TF1Book6& book = sheet->F1Book();
    // The last row carries the total in column 6: 5000 + 2 * 8900 = 22800.
    EXPECT_DOUBLE_EQ(book.Number(book.LastRow(), 6), 5000 + 2 * 8900);

    form->BtnFeldolgozas->click();
    const std::multimap<int, QByteArray> after = Vouchers();
    // Two more vouchers in total, together with one more of each type in the loop below, leaves no
    // room for a voucher of a third type or another partner.
    EXPECT_EQ(after.size(), before.size() + 2);
    const auto invoicesOf = [](const std::multimap<int, QByteArray>& vouchers, int type) {
        // A type without vouchers gives an empty range and so a count of 0, which lets the same
        // lambda serve both snapshots.
        const auto [first, last] = vouchers.equal_range(type);
        return std::count_if(first, last, [](const auto& voucher) { return voucher.second == "V00001"; });
    };
    for (int type : {1, 7})
        EXPECT_EQ(invoicesOf(after, type), invoicesOf(before, type) + 1) << type;
    form->close();
}

} // namespace
