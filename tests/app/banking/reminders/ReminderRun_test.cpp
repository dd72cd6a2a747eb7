// The reminder walk over the demo company after a login: the threshold
// either way, saved handling by the previous reminder's number, the
// balance letter's cut-off date, and the mail-merge file with its counters.
#include "app/banking/reminders/TFizFelsz.h"
#include "app/banking/reminders/rules/ReminderRun.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/core/CodePage.h"
#include "engine/btrcall.h"
#include "tests/app/banking/receivables/ReceivablesFixture.h"

#include <QTemporaryDir>

namespace {

using namespace reminders;
using namespace receivables_test;

constexpr uint8_t kCustomer = 0x10;

class ReminderRunTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        LoggedIn();
        Partner("C1", "Emlékeztetett Vevő", kCustomer);
        Partner("C2", "Másik Vevő", kCustomer);
    }

    TReminderParams Params() const
    {
        TReminderParams params;
        params.from = QDate(2007, 1, 1);
        params.to = QDate(2007, 12, 31);
        return params;
    }

    QStringList Numbers(const TReminderParams& params)
    {
        QStringList numbers;
        for (const TReminderInvoice& invoice : CollectReminderInvoices(man_, params))
            numbers << invoice.number;
        return numbers;
    }

    uint8_t Counter(const THeader& invoice)
    {
        THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
        man_.Bizfej()->DataLen = sizeof header;
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        return header.engjel;
    }
    void SetCounter(const THeader& invoice, uint8_t counter)
    {
        THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &invoice, vouchers::kVoucherKeyLength);
        TTopFile& bizfej = *man_.Bizfej();
        bizfej.DataLen = sizeof header;
        ASSERT_TRUE(bizfej.btrv(engine::op::kGetEqual, &header, 0, key));
        header.engjel = counter;
        bizfej.DataLen = sizeof header;
        ASSERT_TRUE(bizfej.btrv(engine::op::kUpdate, &header, 0, key));
    }
};

TEST_F(ReminderRunTest, TheThresholdIsExceededEitherWay)
{
    Voucher(1, "EXACT", "C1", 3, 1, "311", "911", 100);
    Voucher(1, "ABOVE", "C1", 3, 2, "311", "911", 100.01);
    const THeader over = Voucher(1, "OVER", "C1", 3, 3, "311", "911", 100);
    Voucher(7, "B1", "C1", 3, 20, "384", "311", 250, &over);
    Voucher(1, "OTHER", "C2", 3, 4, "311", "911", 500);
    Voucher(1, "NOACC", "C1", 3, 5, "312", "911", 500);
    TReminderParams params = Params();
    params.threshold = 100;
    EXPECT_EQ(Numbers(params), (QStringList{QStringLiteral("ABOVE"), QStringLiteral("OVER"), QStringLiteral("OTHER")}))
        << "open by exactly 100 and one off the customer accounts are left out";
    params.partner = QStringLiteral("C1");
    EXPECT_EQ(Numbers(params), (QStringList{QStringLiteral("ABOVE"), QStringLiteral("OVER")}));
    params.to = QDate(2007, 3, 1);
    params.partner.clear();
    EXPECT_EQ(Numbers(params), QStringList()) << "due dates compared as dates: 03.01 is before the others";
}

TEST_F(ReminderRunTest, SavedHandlingTakesTheInvoicesOfThePreviousReminderAndMovesTheirCounters)
{
    const THeader first = Voucher(1, "ONCE", "C1", 3, 1, "311", "911", 1000);
    const THeader never = Voucher(1, "NEVER", "C1", 3, 2, "311", "911", 1000);
    SetCounter(first, 1);
    QTemporaryDir folder;
    const TLetterAddress from{QStringLiteral("Saját Kft."), QStringLiteral("1011"), QStringLiteral("Budapest"),
                              QStringLiteral("Fő u. 1.")};
    TReminderParams params = Params();
    params.reminderNumber = 2;
    params.saved = false;
    ASSERT_TRUE(WriteReminderMailMerge(man_, params, from, folder.path() + u'/'));
    EXPECT_EQ(Counter(first), 1) << "without saving no counter moves";
    EXPECT_EQ(Counter(never), 0);

    params.saved = true;
    EXPECT_EQ(Numbers(params), QStringList{QStringLiteral("ONCE")});
    ASSERT_TRUE(WriteReminderMailMerge(man_, params, from, folder.path() + u'/'));
    EXPECT_EQ(Counter(first), 2);
    EXPECT_EQ(Counter(never), 0);
    QFile file(folder.path() + QStringLiteral("/letter01.ttb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = FromCp1250(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = lines[1].split(u'\t');
    EXPECT_EQ(fields.value(4), QStringLiteral("Emlékeztetett Vevő"));
    EXPECT_EQ(fields.value(8), QStringLiteral("ONCE"));
    EXPECT_EQ(fields.size(), 8 + 40 * 6);
}

TEST_F(ReminderRunTest, TheBalanceLetterIgnoresACreditAfterItsDate)
{
    const THeader invoice = Voucher(1, "BAL", "C1", 3, 1, "311", "911", 1000);
    Voucher(7, "LATE", "C1", 7, 15, "384", "311", 1000, &invoice);
    TReminderParams params = Params();
    params.to = QDate(2007, 6, 30);
    params.mode = 'F';
    EXPECT_EQ(Numbers(params), QStringList()) << "the reminder counts every settlement";
    params.mode = 'E';
    const std::vector<TReminderInvoice> invoices = CollectReminderInvoices(man_, params);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_DOUBLE_EQ(invoices[0].open, 1000);
    EXPECT_DOUBLE_EQ(invoices[0].amount, 1000);
}

// A currency invoice part paid in currency: the open currency amount is
// what of its currency value the settlements left, in both letters.
TEST_F(ReminderRunTest, TheOpenCurrencyAmountIsTheCurrencyValueLessTheCurrencySettlements)
{
    const THeader invoice = Voucher(1, "EUR1", "C1", 3, 1, "311", "911", 3000, nullptr, "", "EUR", 10);
    Voucher(7, "EP1", "C1", 3, 5, "384", "311", 1200, &invoice, "", "EUR", 4);
    for (const char mode : {'F', 'E'}) {
        TReminderParams params = Params();
        params.mode = mode;
        const std::vector<TReminderInvoice> invoices = CollectReminderInvoices(man_, params);
        ASSERT_EQ(invoices.size(), 1u) << mode;
        EXPECT_EQ(invoices[0].currency, QStringLiteral("EUR"));
        EXPECT_DOUBLE_EQ(invoices[0].currencyAmount, 10) << mode;
        EXPECT_DOUBLE_EQ(invoices[0].currencyOpen, 6) << mode;
        EXPECT_DOUBLE_EQ(invoices[0].open, 1800) << mode;
    }
}

} // namespace

namespace {

using reminders::TFizFelsz;

class ReminderWindowTest : public ReminderRunTest {};

// FKV13 as the menu opens it: the saved reminder writes the letter file of
// the data folder and moves the counter; FKV13E opens the balance letter.
TEST_F(ReminderWindowTest, TheMenuCodesOpenTheLettersAndTheRunWritesTheFile)
{
    const THeader invoice = Voucher(1, "MENU", "C1", 3, 1, "311", "911", 1000);
    auto* window = Run<TFizFelsz>("FKV13");
    ASSERT_NE(window, nullptr) << "FKV13 opens the payment reminder";
    EXPECT_EQ(window->Mode(), 'F');
    window->tol->SetDate(PackedDate{20, 7, 1, 1});
    window->ig->SetDate(PackedDate{20, 7, 12, 31});
    window->RadioGroup1->SetItemIndex(0);
    window->RadioGroup2->SetItemIndex(1); // "Word körlevél"
    window->partner->SetText(QStringLiteral("C1"));
    const QString path = PrgIni().DataDir + QStringLiteral("letter01.ttb");
    QFile::remove(path);
    ASSERT_TRUE(window->Process());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(FromCp1250(file.readAll()).contains(QStringLiteral("\tMENU\t")));
    EXPECT_EQ(Counter(invoice), 1);
    window->close();

    auto* balance = Run<TFizFelsz>("FKV13E");
    ASSERT_NE(balance, nullptr) << "FKV13E opens the balance letter";
    EXPECT_EQ(balance->Mode(), 'E');
    balance->close();
}

} // namespace
