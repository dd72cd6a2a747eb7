// The matching of foreign-currency items (FKV73) through its window over
// vouchers written by the voucher save: settlements by reference or by
// number, the handled vouchers, the invoice tolerance, settlements in
// another currency and the sign rule of nlofkv.
#include "app/ledger/currency/TDevKipontoz.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "schema/records/BIZDEV.h"
#include "tests/app/ledger/SavedVoucherFixture.h"


#include <QToolButton>

#include <cstring>

namespace {

using namespace savedvouchers;
namespace op = engine::op;

class CurrencyMatchingTest : public SavedVoucherTest {
protected:
    void SetUp() override
    {
        SavedVoucherTest::SetUp();
        QFile shipped(QStringLiteral(UGYV_INSTALLATION_DATA "FKV73.HUN"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("FKV73.") + Sysr().nyelv,
                                shipped.readAll());
        AddAccount("311", 2);
        // Today's buying rates of the bank: EUR 310, USD 200; no CHF.
        AddRate("MNB", "EUR", "978", 2007, 1, 1, 0, 310, 320);
        AddRate("MNB", "USD", "840", 2007, 1, 1, 0, 200, 210);
        savedBank_ = Sysr().DefaultBankCode;
        savedNlofkv_ = Sysr().nlofkv;
        Sysr().DefaultBankCode = "MNB     ";
    }
    void TearDown() override
    {
        Sysr().DefaultBankCode = savedBank_;
        Sysr().nlofkv = savedNlofkv_;
        SavedVoucherTest::TearDown();
    }

    // The currency of the saved voucher's item becomes code.
    void SetCurrency(uint8_t type, const char* number, int month, int day, int line, const char* code)
    {
        schema::BIZDEV_Record record{};
        uint8_t key[255] = {type};
        Put(reinterpret_cast<char*>(key) + 1, 8, number);
        key[9] = 7;
        key[10] = uint8_t(month);
        key[11] = uint8_t(day);
        key[12] = uint8_t(line);
        TTopFile* file = man_.Bizdev();
        file->DataLen = sizeof record;
        ASSERT_TRUE(file->btrv(op::kGetEqual, &record, 0, key));
        std::memcpy(record.dev, code, 3);
        file->DataLen = sizeof record;
        ASSERT_TRUE(file->btrv(op::kUpdate, &record, 0, key));
    }

    TF1Book6* List(bool bankRate = false)
    {
        window_ = new ledger::TDevKipontoz(nullptr);
        window_->fszamla->SetText(QStringLiteral("311"));
        window_->ArfTip->SetItemIndex(bankRate ? 0 : 1);
        return Run(*window_);
    }

    // The voucher numbers of column 2 below the column heads, in sheet order.
    static std::vector<QString> Numbers(const TF1Book6& book)
    {
        std::vector<QString> numbers;
        for (int row : VoucherRows(book))
            numbers.push_back(book.Text(row, 2).trimmed());
        return numbers;
    }

    QByteArray savedBank_;
    bool savedNlofkv_ = false;
    ledger::TDevKipontoz* window_ = nullptr;
};

TEST_F(CurrencyMatchingTest, SettlementsAreFoundByReferenceElseByNumberAndListedOnce)
{
    // V1: two settlements referring to it, and a cash voucher carrying only its number.
    Save(1, "V1", 3, 1, {{"311", "911", 300000, 1000.0}});
    Save(7, "P1", 3, 10, {{"381", "311", 152500, 500.0}}, "VEVO01", {1, "V1", 3, 1});
    Save(9, "R1", 3, 11, {{"381", "311", 30000, 100.0}}, "VEVO01", {1, "V1", 3, 1});
    Save(7, "V1", 3, 12, {{"381", "311", 1000, 3.0}});
    // V2: nothing refers to it, a cash voucher carries its number.
    Save(1, "V2", 3, 2, {{"311", "911", 60000, 200.0}});
    Save(7, "V2", 3, 13, {{"381", "311", 30000, 100.0}});
    // V3: settled within the tolerance; neither it nor its settlement is listed.
    Save(1, "V3", 3, 3, {{"311", "911", 30000, 100.0}});
    Save(7, "P3", 3, 14, {{"381", "311", 29999.5, 100.0}}, "VEVO01", {1, "V3", 3, 3});
    // A settlement of no invoice.
    Save(7, "P9", 3, 15, {{"381", "311", 6000, 20.0}});

    TF1Book6* book = List();
    ASSERT_NE(book, nullptr);
    const std::vector<QString> expected = {"V1", "P1", "R1", "V2", "V2", "P9", "V1"};
    EXPECT_EQ(Numbers(*book), expected);
    // The total rows: V1 settled by P1 and the reversal, V2 by the fallback.
    const QString total = QStringLiteral("Számla összesen");
    const int v1Total = FindRow(*book, 1, total);
    ASSERT_GT(v1Total, 0);
    EXPECT_DOUBLE_EQ(book->Number(v1Total, 5), 300000);
    EXPECT_DOUBLE_EQ(book->Number(v1Total, 6), 182500);
    EXPECT_DOUBLE_EQ(book->Number(v1Total, 11), 117500);
    const int v2Total = FindRow(*book, 1, total, v1Total + 1);
    ASSERT_GT(v2Total, 0);
    EXPECT_DOUBLE_EQ(book->Number(v2Total, 6), 30000);
    // The run's totals by currency: invoiced 1200 EUR, settled 500 + 100 + 100 + 3 + 20.
    const int currencyRow = FindRow(*book, 1, QStringLiteral("Deviza összesen:"));
    ASSERT_GT(currencyRow, 0);
    EXPECT_EQ(book->Text(currencyRow, 8).trimmed(), QStringLiteral("EUR"));
}

TEST_F(CurrencyMatchingTest, ASettlementInAnotherCurrencyIsConvertedByTheChosenRate)
{
    Save(1, "V1", 3, 1, {{"311", "911", 300000, 1000.0}});
    Save(7, "U1", 3, 10, {{"381", "311", 150000, 750.0}}, "VEVO01", {1, "V1", 3, 1});
    SetCurrency(7, "U1", 3, 10, 1, "USD");
    Save(7, "E1", 3, 11, {{"381", "311", 30000, 100.0}}, "VEVO01", {1, "V1", 3, 1});
    struct TCase {
        bool bankRate;
        double converted; // column 9 of the USD row, in EUR
    };
    for (const TCase& c : {TCase{false, 150000.0 / 300}, TCase{true, 150000.0 / 310}}) {
        TF1Book6* book = List(c.bankRate);
        ASSERT_NE(book, nullptr);
        const int usd = FindRow(*book, 2, QStringLiteral("U1"));
        ASSERT_GT(usd, 0);
        EXPECT_EQ(book->Text(usd, 8).trimmed(), QStringLiteral("USD"));
        EXPECT_DOUBLE_EQ(book->Number(usd, 6), 750);
        EXPECT_NEAR(book->Number(usd, 9), c.converted, 0.005) << "bank rate " << c.bankRate;
        EXPECT_NEAR(book->Number(usd, 10), c.converted / 750, 0.00005) << "4 decimals";
        const int eur = FindRow(*book, 2, QStringLiteral("E1"));
        ASSERT_GT(eur, 0);
        EXPECT_TRUE(book->Text(eur, 9).trimmed().isEmpty()) << "a settlement in the invoice's own currency";
        EXPECT_TRUE(book->Text(eur, 10).trimmed().isEmpty());
        delete window_;
    }
    EXPECT_EQ(boxes_.Boxes().size(), 0u) << LastText().toStdString();
}

TEST_F(CurrencyMatchingTest, ACurrencyTheBankDoesNotQuoteIsToldAndNotConverted)
{
    Save(1, "V1", 3, 1, {{"311", "911", 300000, 1000.0}});
    SetCurrency(1, "V1", 3, 1, 1, "CHF");
    Save(7, "U1", 3, 10, {{"381", "311", 150000, 750.0}}, "VEVO01", {1, "V1", 3, 1});
    SetCurrency(7, "U1", 3, 10, 1, "USD");
    Save(7, "U2", 3, 11, {{"381", "311", 15000, 75.0}}, "VEVO01", {1, "V1", 3, 1});
    SetCurrency(7, "U2", 3, 11, 1, "USD");
    TF1Book6* book = List(true);
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(boxes_.Boxes().size(), 1u) << "told once for the currency";
    EXPECT_TRUE(LastText().contains(QStringLiteral("A valuta árfolyam hiányzik"))) << LastText().toStdString();
    for (const char* number : {"U1", "U2"}) {
        const int row = FindRow(*book, 2, QString::fromLatin1(number));
        ASSERT_GT(row, 0);
        EXPECT_TRUE(book->Text(row, 9).trimmed().isEmpty()) << number << " never converted at 1";
        EXPECT_TRUE(book->Text(row, 10).trimmed().isEmpty()) << number;
    }
}

TEST_F(CurrencyMatchingTest, WithNlofkvACreditOnTheAccountCountsNegative)
{
    Save(1, "V1", 3, 1, {{"311", "911", 300000, 1000.0}});
    Save(7, "P1", 3, 10, {{"381", "311", 100000, 300.0}}, "VEVO01", {1, "V1", 3, 1});
    for (bool nlofkv : {false, true}) {
        Sysr().nlofkv = nlofkv;
        TF1Book6* book = List();
        ASSERT_NE(book, nullptr);
        const int total = FindRow(*book, 1, QStringLiteral("Számla összesen"));
        ASSERT_GT(total, 0);
        EXPECT_DOUBLE_EQ(book->Number(total, 6), nlofkv ? -100000 : 100000) << "nlofkv " << nlofkv;
        delete window_;
    }
}

TEST_F(CurrencyMatchingTest, ARunWithNothingToListStillHasItsHead)
{
    // Settled to the forint: within the invoice tolerance, nothing is listed.
    Save(1, "V1", 3, 1, {{"311", "911", 30000, 100.0}});
    Save(7, "P1", 3, 10, {{"381", "311", 30000, 100.0}}, "VEVO01", {1, "V1", 3, 1});
    TF1Book6* book = List();
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(Numbers(*book).empty());
    const int head = FindRow(*book, 1, QStringLiteral("Típus"));
    const int grand = FindRow(*book, 1, QStringLiteral("Mindösszesen"));
    EXPECT_GT(head, 0) << "the column heads";
    EXPECT_GT(grand, head);
}

} // namespace
