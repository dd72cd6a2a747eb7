// A voucher entered from start to end by keys in the demo, posted, opened
// for change and posted again; the end of an entry in every mode.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TBizInfoForm.h"
#include "base/params/ParamTable.h"
#include "base/core/CodePage.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/OtherWorkstation.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <utility>

namespace entrytest {
namespace {

// Another workstation: saves the stored invoice SZ000003 with another
// modifying user and ends with 0 when it did.
const bool kOtherWorkstation = otherworkstation::Register("entry-save-invoice", [] {
    TTopMan man;
    vouchers::THeader stored{};
    uint8_t key[255] = {};
    key[0] = 1;
    std::memcpy(key + 1, "SZ000003", 8);
    if (man.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &stored, 0, key)
        && std::memcmp(stored.bszam, "SZ000003", 8) == 0) {
        stored.muser = 77;
        return man.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key) ? 0 : 2;
    }
    return 1;
});

const TTypedRow kRows[] = {{QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("2490")},
                           {QStringLiteral("P0002"), QStringLiteral("10"), QStringLiteral("190")},
                           {QStringLiteral("P0003"), QStringLiteral("4"), QStringLiteral("450")}};
// 2 x 2490 + 10 x 190 + 4 x 450 and its 27 % VAT in whole forints.
constexpr double kNet = 8680;
constexpr double kVat = 2344;

class VoucherEntryTest : public EntryTest {
protected:
    // Types the three rows and posts them.
    void EnterAndPost(TBizfejForm* form, const char* number)
    {
        ASSERT_TRUE(StartVoucher(form, QString::fromLatin1(number), QString::fromLatin1(kCustomer)))
            << "header refused: " << Boxes();
        TFkv32Tet* items = form->ItemWindow();
        for (const TTypedRow& row : kRows)
            TypeRow(items, row);
        items->BtnRendben->click();
    }
};

TEST_F(VoucherEntryTest, AVoucherTypedByKeysPostsItsRowsBalancesTurnoverAndStock)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    const double debtors = AccountBalance("311"), sales = AccountBalance("911"), vat = AccountBalance("467");
    const double turnover = Turnover(kCustomer, Month());
    const double paper = Stock("P0001"), pens = Stock("P0002"), trays = Stock("P0003");
    EnterAndPost(form, "SZ000001");

    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000001", stored)) << "the voucher is saved with its number";
    EXPECT_EQ(StoredRowCount(stored), 4) << "three rows and their VAT row";
    EXPECT_EQ(stored.tetdb, 4);
    EXPECT_FALSE(form->ItemWindow()->isVisible());
    EXPECT_EQ(form->EditMode, 1) << "the next new voucher is started";
    EXPECT_NEAR(AccountBalance("311") - debtors, kNet + kVat, 0.01);
    EXPECT_NEAR(AccountBalance("911") - sales, -kNet, 0.01);
    EXPECT_NEAR(AccountBalance("467") - vat, -kVat, 0.01);
    EXPECT_NEAR(Turnover(kCustomer, Month()) - turnover, stored.ertek, 0.01);
    EXPECT_NEAR(stored.ertek, kNet + kVat, 0.01);
    EXPECT_FLOAT_EQ(Stock("P0001"), paper - 2);
    EXPECT_FLOAT_EQ(Stock("P0002"), pens - 10);
    EXPECT_FLOAT_EQ(Stock("P0003"), trays - 4);

    // Opened for change, one quantity changed and posted again: every
    // balance nets the difference of 3 more pens.
    form->BtnPardon->click();
    ASSERT_EQ(form->EditMode, 0);
    form->Header = stored;
    form->CurrentPosition = 0;
    ASSERT_TRUE(Stored(1, "SZ000001", stored));
    man().Bizfej()->GetPosition(form->CurrentPosition);
    form->BtnModos->click();
    ASSERT_EQ(form->EditMode, 2);
    form->BtnModos->click();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible());
    TXGrid* grid = items->tetelek;
    grid->SetCellPos(TFkv32Tet::cMenny, 2);
    QTest::qWait(0);
    items->BtnModos->click();
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("13"));
    Tab(items);
    items->BtnRendben->click();
    EXPECT_FALSE(items->isVisible());
    EXPECT_EQ(form->EditMode, 0);
    constexpr double kMore = 3 * 190;
    EXPECT_NEAR(AccountBalance("311") - debtors, kNet + kMore + std::round((kNet + kMore) * 0.27), 0.01);
    EXPECT_NEAR(AccountBalance("911") - sales, -(kNet + kMore), 0.01);
    EXPECT_FLOAT_EQ(Stock("P0002"), pens - 13);
    EXPECT_FLOAT_EQ(Stock("P0001"), paper - 2);
    ASSERT_TRUE(Stored(1, "SZ000001", stored));
    EXPECT_NEAR(Turnover(kCustomer, Month()) - turnover, stored.ertek, 0.01);
    EXPECT_EQ(StoredRowCount(stored), 4);
}

TEST_F(VoucherEntryTest, PostingAnUnchangedVoucherOpenedForViewSavesNothing)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    EnterAndPost(form, "SZ000002");
    form->BtnPardon->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000002", stored));
    form->Header = stored;
    man().Bizfej()->GetPosition(form->CurrentPosition);
    const TStoreCopy before = Store();
    form->BtnRendben->click();  // browse: opens the items for view
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible());
    items->BtnRendbenClick();
    EXPECT_EQ(items->GridResult, 2);
    EXPECT_FALSE(items->isVisible());
    EXPECT_EQ(form->EditMode, 0);
    EXPECT_TRUE(Store() == before) << "the store is as before";
}

TEST_F(VoucherEntryTest, AVoucherChangedMeanwhileByAnotherProcessIsRefusedAndStaysInModify)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    EnterAndPost(form, "SZ000003");
    form->BtnPardon->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000003", stored));
    form->Header = stored;
    man().Bizfej()->GetPosition(form->CurrentPosition);
    form->BtnModos->click();
    ASSERT_EQ(form->EditMode, 2);
    ASSERT_EQ(otherworkstation::Run("entry-save-invoice"), 0) << "another workstation saves the voucher meanwhile";
    ASSERT_TRUE(Stored(1, "SZ000003", stored));
    ASSERT_EQ(stored.muser, 77);
    const TStoreCopy before = Store();
    form->BtnModos->click();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible());
    items->BtnModos->click();
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("5"));
    Tab(items);
    items->BtnRendben->click();
    EXPECT_TRUE(Shown(QStringLiteral("Másik felhasználó által módosítva lett")));
    EXPECT_EQ(form->EditMode, 2) << "the window stays in modify";
    EXPECT_TRUE(Store() == before) << "the store is as before";
}

TEST_F(VoucherEntryTest, ASingleVoucherWindowClosesAfterTheSaveWithResultTwo)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    form->OpenedByCaller = true;
    EnterAndPost(form, "SZ000004");
    EXPECT_EQ(form->CallerResult, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_.isNull() || !form->isVisible(); }));
    vouchers::THeader stored{};
    EXPECT_TRUE(Stored(1, "SZ000004", stored));
}

// A failed save keeps the entry: the item window shows the rows again.
TEST_F(VoucherEntryTest, ARefusedSaveKeepsTheRowsInTheItemWindowAndChangesNothing)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(form);
    EnterAndPost(form, "SZ000005");
    form->BtnPardon->click();
    const TStoreCopy before = Store();
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000006"), QString::fromLatin1(kCustomer)));
    TFkv32Tet* items = form->ItemWindow();
    TypeRow(items, kRows[0]);
    // The number is taken meanwhile: the saver refuses the duplicate key.
    form->Header.btip = 1;
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000005", stored));
    std::memcpy(form->Header.bszam, stored.bszam, 8);
    std::memcpy(form->Header.bdatum, stored.bdatum, 3);
    items->BtnRendben->click();
    EXPECT_TRUE(items->isVisible()) << "the rows stay for correcting";
    EXPECT_EQ(form->EditMode, 1);
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cCkod, 1).trimmed(), QStringLiteral("P0001"));
    EXPECT_TRUE(Store() == before) << "the store is as before";
}

// Answers the commercial-information window whenever it is shown.
class TCreditInfoAnswer {
public:
    explicit TCreditInfoAnswer(bool accept)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, accept] {
            auto* info = qobject_cast<TBizInfoForm*>(QApplication::activeModalWidget());
            if (!info)
                return;
            ++shown;
            limit = info->HLimit->text();
            invoice = info->SzlaErtek->text();
            (accept ? info->BtnRendben : info->BtnPardon)->click();
        });
        timer_.start(10);
    }
    int shown = 0;
    QString limit, invoice;

private:
    QTimer timer_;
};

class CreditInfoTest : public VoucherEntryTest {
protected:
    // The demo customer gets a credit limit of the units (1 unit: every
    // voucher of the tests goes above it).
    void GiveCreditLimit(int units = 1)
    {
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        std::memcpy(key, kCustomer, 6);
        ASSERT_TRUE(man().Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
        partner.hlimit = units;
        ASSERT_TRUE(man().Ugyfel()->btrv(engine::op::kUpdate, &partner, 0, key));
    }
    // A partner of its own with the credit limit and one open invoice of
    // the amount on the customer account.
    schema::UGYFEL_Record PartnerWithOpenInvoice(int units, double amount)
    {
        schema::UGYFEL_Record partner{};
        uint8_t key[255] = {};
        std::memcpy(key, kCustomer, 6);
        EXPECT_TRUE(man().Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
        std::memcpy(partner.kod, "V00077", 6);
        partner.hlimit = units;
        EXPECT_TRUE(man().Ugyfel()->btrv(engine::op::kInsert, &partner, 0, key));
        vouchers::THeader invoice{};
        invoice.btip = 1;
        std::memcpy(invoice.bszam, "NY000077", 8);
        std::memcpy(invoice.bdatum, &TPrfStdDates::Today3, 3);
        std::memcpy(invoice.ugyf, partner.kod, 6);
        std::memcpy(invoice.kdatum, &TPrfStdDates::Today, 4);
        std::memcpy(invoice.fdatum, &TPrfStdDates::Today, 4);
        invoice.stat = 1;
        invoice.tetdb = 1;
        invoice.ertek = amount;
        EXPECT_TRUE(man().Bizfej()->btrv(engine::op::kInsert, &invoice, 0, key));
        vouchers::TRow row{};
        std::memcpy(&row, &invoice, 12);
        row.sor = 1;
        std::memcpy(row.ugyf, partner.kod, 6);
        std::memset(row.fk1, ' ', 8);
        std::memset(row.fk2, ' ', 8);
        std::memcpy(row.fk1, "311", 3);
        std::memcpy(row.fk2, "911", 3);
        row.ertek = amount;
        row.menny = 1;
        row.stat = 1;
        EXPECT_TRUE(man().Biztet()->btrv(engine::op::kInsert, &row, 0, key));
        return partner;
    }
    // A single-voucher window of a new cash receipt.
    TBizfejForm* OpenCashReceipt()
    {
        auto* form = new TBizfejForm;
        form_ = form;
        GiveTypedParamSet(form);
        form->ChosenType = 7;
        form->OpenedByCaller = true;
        form->show();
        return form;
    }
};

TEST_F(CreditInfoTest, PardonInTheCreditInformationKeepsTheNewVoucherRowsUnsaved)
{
    GiveCreditLimit();
    TBizfejForm* form = OpenCashReceipt();
    const TStoreCopy before = Store();
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PT000001"), QString::fromLatin1(kCustomer)));
    TFkv32Tet* items = form->ItemWindow();
    TypeRow(items, kRows[0]);
    TCreditInfoAnswer pardon(false);
    items->BtnRendben->click();
    EXPECT_EQ(pardon.shown, 1);
    EXPECT_EQ(pardon.limit, QString::number(1.0 * Sysr().creditunit, 'f', 0));
    EXPECT_EQ(pardon.invoice, QStringLiteral("6325")) << "the gross total: 4980 and its VAT";
    EXPECT_TRUE(items->isVisible()) << "the rows stay for correcting";
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cCkod, 1).trimmed(), QStringLiteral("P0001"));
    EXPECT_EQ(form->CallerResult, 0) << "the entry is not reported done";
    EXPECT_TRUE(Store() == before) << "the store is as before";
}

TEST_F(CreditInfoTest, RendbenInTheCreditInformationSavesTheVoucher)
{
    GiveCreditLimit();
    TBizfejForm* form = OpenCashReceipt();
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PT000003"), QString::fromLatin1(kCustomer)));
    TypeRow(form->ItemWindow(), kRows[0]);
    TCreditInfoAnswer rendben(true);
    form->ItemWindow()->BtnRendben->click();
    EXPECT_EQ(rendben.shown, 1);
    vouchers::THeader stored{};
    EXPECT_TRUE(Stored(7, "PT000003", stored)) << Boxes();
    EXPECT_EQ(form->CallerResult, 2);
}

// Limit 100 units of 1000 with 90 000 open: 5 000 more passes without the
// window, 10 000 more stops at it.
TEST_F(CreditInfoTest, TheCheckPassesWithinTheLimitSilentlyAndStopsAboveIt)
{
    Sysr().creditunit = 1000;
    // The customer account the open invoices are read on.
    QFile param(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    ASSERT_TRUE(param.open(QIODevice::Append));
    param.write(ToCp1250(QStringLiteral("\r\n[Vevő folyószámla]\r\n1=311\r\n")));
    param.close();
    const schema::UGYFEL_Record partner = PartnerWithOpenInvoice(100, 90000);
    auto* form = new TBizfejForm;
    form_ = form;
    for (const auto& [value, stops] : {std::pair{5000.0, false}, std::pair{10000.0, true}}) {
        TCreditInfoAnswer pardon(false);
        form->BizInfo->SetPartner(partner);
        form->BizInfo->SetInvoiceValue(value);
        form->BizInfo->CheckMode = true;
        form->BizInfo->exec();
        EXPECT_EQ(form->BizInfo->Hitel->text(), QStringLiteral("90000"));
        EXPECT_EQ(pardon.shown, stops ? 1 : 0) << value;
        EXPECT_EQ(form->BizInfo->Accepted, !stops) << value;
    }
}

// A partner far within its limit: the save asks nothing.
TEST_F(CreditInfoTest, ACashReceiptWithinTheLimitSavesWithoutTheWindow)
{
    GiveCreditLimit(100000);
    TBizfejForm* form = OpenCashReceipt();
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PT000004"), QString::fromLatin1(kCustomer)));
    TypeRow(form->ItemWindow(), kRows[0]);
    TCreditInfoAnswer pardon(false);
    form->ItemWindow()->BtnRendben->click();
    EXPECT_EQ(pardon.shown, 0);
    vouchers::THeader stored{};
    EXPECT_TRUE(Stored(7, "PT000004", stored)) << Boxes();
}

TEST_F(CreditInfoTest, ANewCashReceiptOfAPartnerWithoutCreditLimitSavesWithoutTheInformation)
{
    TBizfejForm* form = OpenCashReceipt();
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PT000002"), QString::fromLatin1(kCustomer)));
    TypeRow(form->ItemWindow(), kRows[0]);
    TCreditInfoAnswer pardon(false);
    form->ItemWindow()->BtnRendben->click();
    EXPECT_EQ(pardon.shown, 0);
    vouchers::THeader stored{};
    EXPECT_TRUE(Stored(7, "PT000002", stored)) << Boxes();
    EXPECT_EQ(form->CallerResult, 2);
}

} // namespace
} // namespace entrytest
