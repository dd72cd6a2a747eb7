// The account list's default filter and the break-down of the summary
// accounts of an account-assignment code.
#include "app/picklists/partners/AccountLists.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace {

template <size_t N>
void Put(char (&field)[N], const QByteArray& text)
{
    std::memcpy(field, text.leftJustified(N, ' ', true).constData(), N);
}

struct TAccountRow {
    QByteArray number;
    uint8_t tipus;
    uint8_t stat;
};

class AccountListsTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        WriteRecLeir(Installation(), QStringLiteral("Számla"),
                     {{1, QStringLiteral("Főkönyvi szám"), 1, 8, 'c'}, {2, QStringLiteral("Megnevezés"), 9, 40, 'c'}});
        WriteRecLeir(Installation(), QStringLiteral("Kontírkód"),
                     {{1, QStringLiteral("Megnevezés"), 3, 40, 'c'}});
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("SZAMLA07.BDT"));
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("MOZGAS07.BDT"));
        accounts_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("SZAMLA07.BDT"), 0, nullptr);
        codes_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("MOZGAS07.BDT"), 0, nullptr);
        for (const TAccountRow& row : std::vector<TAccountRow>{{"38", 1, 1},
                                                                  {"381", 1, 1},
                                                                  {"46", 0, 1},
                                                                  {"461", 1, 0},
                                                                  {"4611", 1, 1},
                                                                  {"462", 0, 1},
                                                                  {"4621", 1, 1},
                                                                  {"47", 1, 1}})
            AddAccount(row);
        AddCode(1, "46", "38");
        AddCode(2, "47", "381");
    }
    void TearDown() override
    {
        accounts_.reset();
        codes_.reset();
        ListTest::TearDown();
    }

    void AddAccount(const TAccountRow& row)
    {
        TAccountRecord account{};
        Put(account.kod, row.number);
        Put(account.nev, "Szamla " + row.number);
        account.tipus = row.tipus;
        account.stat = row.stat;
        uint8_t key[255] = {};
        accounts_->DataLen = sizeof account;
        ASSERT_TRUE(accounts_->btrv(2, &account, 0, key));
    }
    void AddCode(uint16_t number, const QByteArray& debit, const QByteArray& credit)
    {
        TAssignmentRecord code{};
        code.kod = number;
        Put(code.nev, "Kod " + QByteArray::number(number));
        Put(code.fk1, debit);
        Put(code.fk2, credit);
        Put(code.fk3, "");
        Put(code.fk4, "");
        uint8_t key[255] = {};
        codes_->DataLen = sizeof code;
        ASSERT_TRUE(codes_->btrv(2, &code, 0, key));
    }
    TAssignmentRecord Code(uint16_t number)
    {
        TAssignmentRecord code{};
        uint8_t key[255] = {};
        std::memcpy(key, &number, sizeof number);
        codes_->DataLen = sizeof code;
        EXPECT_TRUE(codes_->btrv(5, &code, 0, key));
        return code;
    }

    std::unique_ptr<TTopFile> accounts_;
    std::unique_ptr<TTopFile> codes_;
};

TEST_F(AccountListsTest, TheAccountListOffersMarkedAccountsUnlessAllAreAsked)
{
    struct Case {
        bool all;
        QStringList listed;
    };
    const std::vector<Case> cases = {
        {false, {"38", "381", "46", "4611", "462", "4621", "47"}},
        {true, {"38", "381", "46", "461", "4611", "462", "4621", "47"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.all);
        TFokszamok window(nullptr);
        window.AllAccounts = c.all;
        window.lista->AssignTopFile(accounts_.get());
        TAccountRecord buffer{};
        window.lista->Execute(&buffer);
        QStringList listed;
        for (int row = 1; row <= window.lista->RowCount(); ++row) {
            if (window.lista->RowValid(row))
                listed << window.lista->CellText(row, 1);
        }
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_F(AccountListsTest, ASummaryAccountBreaksDownIntoTheBookingAccountsUnderIt)
{
    std::vector<TBreakDownRow> rows;
    ASSERT_TRUE(BreakDownRows(*accounts_, Code(1), rows));
    // 46 lists 461 and 4611, skips the summary 462 but takes 4621, and stops at 47.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].DebitNumber, QStringLiteral("461"));
    EXPECT_EQ(rows[0].DebitName, QStringLiteral("Szamla 461"));
    EXPECT_EQ(rows[1].DebitNumber, QStringLiteral("4611"));
    EXPECT_EQ(rows[2].DebitNumber, QStringLiteral("4621"));
    for (const TBreakDownRow& row : rows)
        EXPECT_TRUE(row.CreditNumber.isEmpty() && row.CreditName.isEmpty());

    EXPECT_FALSE(BreakDownRows(*accounts_, Code(2), rows));
    EXPECT_TRUE(rows.empty());
}

TEST_F(AccountListsTest, TheBreakDownWindowShowsOnlyForACodeWithASummaryAccount)
{
    TKontirLis window(nullptr);
    window.lista->AssignTopFile(codes_.get());
    int shown = 0;
    QStringList firstColumn;
    window.ShowKukk = [&](TKukk* kukk) {
        ++shown;
        for (int i = 0; i < kukk->XLV->topLevelItemCount(); ++i)
            firstColumn << kukk->XLV->topLevelItem(i)->text(0);
    };
    TAssignmentRecord buffer{};
    window.lista->Execute(&buffer);
    window.BtnKukk->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(firstColumn, (QStringList{"461", "4611", "4621"}));

    QTest::keyClick(window.lista->Grid(), Qt::Key_Down);
    ASSERT_EQ(buffer.kod, 2);
    window.BtnKukk->click();
    EXPECT_EQ(shown, 1);
}

} // namespace
