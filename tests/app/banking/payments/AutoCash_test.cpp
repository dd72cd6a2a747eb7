// AUTOCASH over the demo company: the cash-paid customer invoices of the
// cash and postal seed settled by cash vouchers, opened from the menu's
// function table and after a login by its menu code.
#include "app/banking/payments/TAutoCashForm.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/banking/payments/PaymentsFixture.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using payments::TAutoCashForm;

// Seeds cash-paid invoices directly in the tables, runs the settlement window over them and reads
// the resulting vouchers back with Referring. Voucher and CashAccount write through man_, while
// Referring opens a table manager of its own. Run chooses the customer or supplier side before
// processing; tests that call Process or click the button directly work on the side the window
// opens with. Settings changed through Sysr() and Ert() outlive the window, so the tests put the
// saved values back. The last test goes through a login and the menu code instead.
class AutoCashTest : public DemoPaymentsTest {
protected:
    // A cash-paid voucher of today with one row per (debit, credit, amount).
    void Voucher(uint8_t btip, const char* number, const char* partner, uint8_t fizmo,
                 std::initializer_list<std::tuple<const char*, const char*, double>> rows)
    {
        vouchers::THeader header = vouchers::ZeroHeader();
        header.btip = btip;
        // A fixed eight bytes are copied, and six for the partner, so callers must pass texts of
        // at least that length, blanks included.
        std::memcpy(header.bszam, number, 8);
        const PackedDate today = TPrfStdDates::Today;
        // This date has three bytes and no century, unlike the four-byte dates below, which take
        // the whole PackedDate.
        header.bdatum[0] = today.Year, header.bdatum[1] = today.Month, header.bdatum[2] = today.Day;
        std::memcpy(header.kdatum, &today, 4);
        std::memcpy(header.tdatum, &today, 4);
        std::memcpy(header.ugyf, partner, 6);
        // Referring skips headers whose stat is 0, so a seeded voucher needs another value to
        // count as live.
        header.stat = 1;
        header.fizmo = fizmo;
        for (const auto& [debit, credit, value] : rows) {
            vouchers::TRow row{};
            row.btip = btip;
            std::memcpy(row.bszam, number, 8);
            std::memcpy(row.bdatum, header.bdatum, 3);
            // Raises the header's row count and numbers the row in one step, so rows run from 1
            // without gaps.
            row.sor = ++header.tetdb;
            std::memcpy(row.ugyf, partner, 6);
            // Padding to eight blanks keeps the copy inside the text: "384" alone has only four
            // bytes with its terminator.
            std::memcpy(row.fk1, QByteArray(debit).leftJustified(8, ' ').constData(), 8);
            std::memcpy(row.fk2, QByteArray(credit).leftJustified(8, ' ').constData(), 8);
            row.ertek = value;
            row.stat = 1;
            // The header's amount is the sum of its rows: 1000 and 200 make 1200.
            header.ertek += value;
            InsertRecord(man_.Biztet(), row);
        }
        // Written after the loop, because the row count and the total are complete only then.
        InsertRecord(man_.Bizfej(), header);
    }
    // The cash account's kind and balance.
    void CashAccount(uint8_t kind, double balance)
    {
        schema::SZAMLA_Record account{};
        // This read also sets the current record, which the update below overwrites; without it
        // the update would have no record to act on.
        ASSERT_TRUE(vouchers::ops::ReadEqual(man_.Szamla(), 0, "381     ", 8, account));
        account.tipus = kind;
        account.egyenleg = balance;
        TTopFile& szamla = *man_.Szamla();
        szamla.DataLen = sizeof account;
        uint8_t key[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(szamla.btrv(engine::op::kUpdate, &account, 0, key));
    }
    int Run(TAutoCashForm& form, int side)
    {
        form.Tipus->SetItemIndex(side);
        // Setting the index is followed by the signal a user's click would give, so whatever the
        // form hangs on the click runs before Process.
        emit form.Tipus->Clicked(side);
        return form.Process();
    }
    TTopMan man_;
};

TEST_F(AutoCashTest, EachOpenCashPaidInvoiceGetsOneCashVoucherOfItsOpenAmount)
{
    // The run numbers in the movement's cash desk and leaves the program's own as it was.
    const QByteArray cashDesk = Sysr().penztar;
    Sysr().penztar = "384     ";
    QPointer<TAutoCashForm> form = Open<TAutoCashForm>("AUTOCASH");
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->Szamlak->topLevelItemCount(), 0);
    // The list shows 311 while the invoice settled below is booked on 3111, so a tick takes in the
    // longer account number too.
    EXPECT_EQ(form->Szamlak->topLevelItem(0)->text(0), QStringLiteral("311"));
    EXPECT_EQ(form->Szamlak->topLevelItem(0)->checkState(0), Qt::Checked);
    form->BtnFeldolg->click();

    const std::vector<vouchers::THeader> first = Referring(1, "KP000681");
    ASSERT_EQ(first.size(), 1u);
    const vouchers::THeader& cash = first.front();
    // A customer invoice of type 1 is settled by a voucher of type 7; on the supplier side type 2
    // is settled by type 8.
    EXPECT_EQ(cash.btip, 7);
    EXPECT_DOUBLE_EQ(Unpacked(cash.ertek), 12700.0);
    EXPECT_EQ(cash.fizmo, 3);
    EXPECT_EQ(cash.res71, 99);
    EXPECT_EQ(cash.tetdb, 1);
    EXPECT_EQ(QByteArray(cash.ugyf, 6), QByteArray("V00068"));
    const PackedDate today = TPrfStdDates::Today;
    // The year is at index 1 here because the century comes first; bdatum has no century, so its
    // day is at index 2.
    EXPECT_EQ(cash.kdatum[1], today.Year);
    EXPECT_EQ(cash.bdatum[2], today.Day);
    vouchers::TRow row{};
    uint8_t key[vouchers::kRowKeyLength];
    // Row 1 is the only one to look up, as the header's row count was just checked to be 1.
    vouchers::RowKeyOf(cash, 1, key);
    ASSERT_TRUE(vouchers::ops::ReadEqual(man_.Biztet(), 0, key, vouchers::kRowKeyLength, row));
    EXPECT_EQ(Unpacked(row.kod), 352);
    EXPECT_EQ(QByteArray(row.fk1, 8), QByteArray("381     "));
    EXPECT_EQ(QByteArray(row.fk2, 8), QByteArray("3111    "));
    EXPECT_DOUBLE_EQ(Unpacked(row.ertek), 12700.0);
    EXPECT_EQ(FromCp1250(QByteArrayView(row.szoveg, 40)).trimmed(),
              QStringLiteral("Automatikus készpénzes kiegyenlítés"));
    ASSERT_EQ(Referring(1, "KP000682").size(), 1u);
    // Each invoice has its own voucher with its own amount; 12700 and 25400 are not added into
    // one.
    EXPECT_DOUBLE_EQ(Unpacked(Referring(1, "KP000682").front().ertek), 25400.0);
    // Paid by transfer: not touched.
    EXPECT_TRUE(Referring(1, "KP000683").empty());
    EXPECT_EQ(Sysr().penztar, QByteArray("384     "));
    Sysr().penztar = cashDesk;

    // Covered by its cash voucher now: no second one.
    EXPECT_EQ(form->Process(), 0);
    EXPECT_EQ(Referring(1, "KP000681").size(), 1u);
    form->close();
}

TEST_F(AutoCashTest, RowsOffTheTickedAccountsAndDatesOutsideThePeriodAreLeft)
{
    // One row on a bank account besides the customer account.
    Voucher(1, "KP000691", "V00068", 3, {{"3111", "911", 1000}, {"384", "911", 200}});
    QPointer<TAutoCashForm> form = Open<TAutoCashForm>("AUTOCASH");
    ASSERT_NE(form, nullptr);
    // The bytes are century, year, month and day, so this is 1 January 2000 and the period ends
    // before any of the seeded invoices.
    form->DatIg->SetDate(PackedDate{20, 0, 1, 1});
    EXPECT_EQ(form->Process(), 0);
    form->DatIg->SetDate(TPrfStdDates::Today);
    // Unticked, the customer account takes nothing either.
    form->Szamlak->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(form->Process(), 0);
    EXPECT_TRUE(Referring(1, "KP000681").empty());
    form->Szamlak->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // The two are KP000681 and KP000682. KP000691 is left whole because of its row on 384; its
    // 1000 on the customer account is not settled separately.
    EXPECT_EQ(form->Process(), 2);
    EXPECT_TRUE(Referring(1, "KP000691").empty());
    form->close();
}

TEST_F(AutoCashTest, ASupplierInvoiceWaitsForACashAccountThatCoversItACustomerOneDoesNot)
{
    Voucher(2, "KS000691", "S00001", 3, {{"521", "454", 5000}});
    Voucher(1, "KP000692", "V00068", 3, {{"3111", "911", 5000}});
    // 4999 is one short of the invoice and 5000 just covers it, so an equal balance is enough. The
    // short case must run first, while the invoice is still unpaid.
    const struct {
        uint8_t kind;
        double balance;
        size_t supplierVouchers;
    } cases[] = {{2, 4999, 0}, {2, 5000, 1}};
    QPointer<TAutoCashForm> form = Open<TAutoCashForm>("AUTOCASH");
    ASSERT_NE(form, nullptr);
    for (const auto& c : cases) {
        CashAccount(c.kind, c.balance);
        Run(*form, 1);
        EXPECT_EQ(Referring(2, "KS000691").size(), c.supplierVouchers) << c.balance;
    }
    const std::vector<vouchers::THeader> paid = Referring(2, "KS000691");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid.front().btip, 8);
    // The customer's invoice was booked from the short cash account too.
    CashAccount(2, 0);
    // Side 0 is the customers': money comes in here, so a balance of 0 holds nothing back.
    Run(*form, 0);
    EXPECT_EQ(Referring(1, "KP000692").size(), 1u);
    form->close();
}

TEST_F(AutoCashTest, AnUnknownMovementCodeStopsTheRunWithItsMessageAndBooksNothing)
{
    const uint16_t saved = Ert().kpkiegy;
    // A code the movement master does not hold, set before the window opens so that its whole life
    // runs with it.
    Ert().kpkiegy = 9999;
    QPointer<TAutoCashForm> form = Open<TAutoCashForm>("AUTOCASH");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Process(), 0);
    // Put back before the expectations, so a failing one cannot leave the wrong code to later
    // tests.
    Ert().kpkiegy = saved;
    EXPECT_TRUE(answerer_.LastBox().Text.contains(QStringLiteral("A mozgáskód hiányzik a törzsből")))
        << answerer_.LastBox().Text.toStdString();
    EXPECT_TRUE(Referring(1, "KP000681").empty());
    form->close();
}

using AutoCashMenuTest = DemoLoginTest;

TEST_F(AutoCashMenuTest, TheMenuCodeOpensTheWindowAfterALogin)
{
    LoggedIn();
    QPointer<TAutoCashForm> form = Run<TAutoCashForm>("AUTOCASH");
    ASSERT_NE(form, nullptr);
    // Index 0, the customer side, is preselected.
    EXPECT_EQ(form->Tipus->ItemIndex(), 0);
    form->close();
}

} // namespace
