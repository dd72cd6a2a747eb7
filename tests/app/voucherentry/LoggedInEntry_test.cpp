// A customer invoice entered the way a user enters it: the demo user logs
// in through the main window's login, opens the demo company, starts
// "FKV32" from the menu dispatcher and posts three typed rows.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"

#include <QComboBox>
#include <QTest>

namespace entrytest {
namespace {

class LoggedInEntryTest : public LoggedInTest {};

TEST_F(LoggedInEntryTest, TheDemoUserPostsACustomerInvoiceFromTheMenu)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    EXPECT_EQ(PrgIni().DataDir.section(u'/', -2, -2), QStringLiteral("DEMO"));
    TBizfejForm* form = RunFkv32(1);
    ASSERT_NE(form, nullptr) << Boxes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }));
    tables_ = std::make_unique<TTopMan>();
    const double debtors = AccountBalance("311");
    const double paper = Stock("P0001"), pens = Stock("P0002"), trays = Stock("P0003");

    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000101"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("2490")});
    TypeRow(items, {QStringLiteral("P0002"), QStringLiteral("10"), QStringLiteral("190")});
    TypeRow(items, {QStringLiteral("P0003"), QStringLiteral("4"), QStringLiteral("450")});
    items->BtnRendben->click();

    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000101", stored)) << Boxes();
    EXPECT_EQ(StoredRowCount(stored), 4) << "three rows and their VAT row";
    EXPECT_EQ(stored.muser, PrgIni().UserNumber) << "saved by the logged-in user";
    EXPECT_NEAR(stored.ertek, 8680 + 2344, 0.01);
    EXPECT_NEAR(AccountBalance("311") - debtors, stored.ertek, 0.01);
    EXPECT_FLOAT_EQ(Stock("P0001"), paper - 2);
    EXPECT_FLOAT_EQ(Stock("P0002"), pens - 10);
    EXPECT_FLOAT_EQ(Stock("P0003"), trays - 4);
    EXPECT_FALSE(items->isVisible());
}

} // namespace
} // namespace entrytest
