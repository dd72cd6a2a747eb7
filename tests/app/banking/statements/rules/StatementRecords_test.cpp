// The statement's numbering and mode, the statement list read back from the
// stored vouchers, the rows of one statement and the save file.
#include "tests/app/banking/statements/rules/StatementFixture.h"

#include "app/banking/statements/rules/StatementList.h"
#include "app/banking/statements/rules/StatementSaveFile.h"
#include "base/memory/TImemFile.h"
#include "engine/btrcall.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>

namespace bankingtest {
namespace {

using banking::TStatementEntry;
using vouchers::SetText;

// The padded statement number and the sequence share six digits, so the sequence gets what the id
// length leaves. With length 3, statement 12 and sequence 3 give "012" and "003"; with length 4,
// 1001 and 2 give "1001" and "02"; with length 2, 5 and 1 give "05" and "0001".
TEST(StatementNumberTest, NumbersAreModeLetterPaddedStatementAndSequence)
{
    struct Case {
        char mode;
        int number, idLength, sequence;
        const char* expected;
    };
    const Case cases[] = {
        {'!', 12, 3, 3, "!A012003"},
        {'@', 7, 3, 1, "@A007001"},
        {'!', 1001, 4, 2, "!A100102"},
        {'!', 5, 2, 1, "!A050001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(banking::MakeItemNumber(c.mode, 'A', c.number, c.idLength, c.sequence), QByteArray(c.expected))
            << c.expected;
    // The key is the item number without its leading mode letter and its sequence, so the items of
    // one statement share it.
    EXPECT_EQ(banking::StatementKey('A', 12, 3), QByteArray("A012"));
    EXPECT_EQ(banking::StatementKey('A', 1001, 4), QByteArray("A1001"));
}

TEST(StatementModeTest, BankTakesTypesThreeToSixAndCashSevenAndEight)
{
    // Running from 0 to 10 tries the values just outside both ranges as well, so a bound shifted
    // by one fails here.
    for (int btip = 0; btip <= 10; ++btip) {
        EXPECT_EQ(banking::TStatementMode::Bank().AcceptsType(btip), btip >= 3 && btip <= 6) << btip;
        EXPECT_EQ(banking::TStatementMode::Cash().AcceptsType(btip), btip == 7 || btip == 8) << btip;
    }
}

TEST(StatementAccountsTest, ABankAccountIsOneTheTableAccountsBeginWith)
{
    // Table accounts are blank-filled to eight characters, while the accounts looked up below come
    // both filled and short. The lookup therefore has to compare without the trailing blanks.
    banking::TStatementAccounts accounts;
    vouchers::TBankCashEntry first{QByteArray("3841    "), 'A', QStringLiteral("Első")};
    vouchers::TBankCashEntry second{QByteArray("3842    "), 'B', QStringLiteral("Második")};
    accounts.entries = {first, second};
    struct Case {
        const char* account;
        char letter;
    };
    // "384" and "38" begin both table accounts and take the letter of the first. "3843" begins
    // neither. The blank account must give no letter, although an empty leading part would
    // formally match the first entry.
    const Case cases[] = {{"3842    ", 'B'}, {"384", 'A'}, {"38", 'A'}, {"3843", ' '}, {"        ", ' '}, {"311", ' '}};
    for (const Case& c : cases) {
        EXPECT_EQ(accounts.BankChar(c.account), c.letter) << c.account;
        EXPECT_EQ(accounts.IsBankAccount(c.account), c.letter != ' ') << c.account;
    }
    // Being listed needs the whole account: "384     " begins two entries but equals neither, so
    // it is refused here while BankChar accepts "384".
    EXPECT_TRUE(accounts.IsListedAccount("3841    "));
    EXPECT_FALSE(accounts.IsListedAccount("384     "));
    // A table account of its own after a longer one it begins: its own letter.
    accounts.entries.append(vouchers::TBankCashEntry{QByteArray("384     "), 'C', QStringLiteral("Harmadik")});
    // An exact match wins over an earlier entry that merely begins with the account. Taking the
    // first leading-part match would give 'A' here.
    EXPECT_EQ(accounts.BankChar("384"), 'C');
    EXPECT_EQ(accounts.BankChar("38"), 'A') << "a leading part still takes the first";
}

class StatementListTest : public StatementTest {
protected:
    // The id length tells how many digits of a stored voucher number belong to the statement, so
    // it has to be the one the statements were posted with.
    void LoadList(TImemFile& list, uint8_t idLength)
    {
        accounts_.idLength = idLength;
        banking::PrepareStatementList(list);
        banking::LoadStatementList(*man_.Bizfej(), *man_.Biztet(), banking::TStatementMode::Bank(), accounts_, list);
    }
    // The assertion leaves this helper only, not the calling test, so after a failed posting the
    // caller still runs its own checks.
    void PostStatement(int number, uint8_t idLength, const std::vector<TStatementRow>& rows)
    {
        accounts_.idLength = idLength;
        banking::TStatementPoster poster(man_, *saver_);
        QString error;
        ASSERT_TRUE(poster.Post(Header(number), rows, error)) << error.toStdString();
    }
};

TEST_F(StatementListTest, EveryStatementIsListedWithItsTotalsUnderItsWholeKey)
{
    StoredInvoice("SZ1", 100000);
    TStatementRow debit = Row(6, "", 300);
    // Exchanging the two ledger accounts turns the row to the debit side, which is why its 300 is
    // expected in the debit total and not in the credit.
    std::swap(debit.fk1, debit.fk2);
    PostStatement(1001, 4, {Row(3, "SZ1", 30000), Row(5, "", 200), debit});
    PostStatement(1002, 4, {Row(5, "", 500)});
    TImemFile list;
    LoadList(list, 4);
    // Cut to three digits, 1001 and 1002 would both read "100" and fall together into one entry.
    ASSERT_EQ(list.RecNum(), 2) << "statements that differ in their fourth digit are two";
    TStatementEntry entry{};
    ASSERT_EQ(list.imem(imemGetFirst, &entry), imemOk);
    EXPECT_EQ(banking::EntryKey(entry), QByteArray("A1001"));
    // The credit is 30000 + 200 from the two unswapped rows of statement 1001; the 500 of
    // statement 1002 must not leak in.
    EXPECT_DOUBLE_EQ(entry.credit, 30200);
    EXPECT_DOUBLE_EQ(entry.debit, 300);
    // Each reference is followed by a comma and a blank, the last one too, and the rows without a
    // reference add nothing. The text is taken by its stored length.
    EXPECT_EQ(QByteArray(entry.references, entry.referencesLength), QByteArray("SZ1, "));
    EXPECT_EQ(entry.date[2], 20);
    EXPECT_NE(entry.position, 0);
    ASSERT_EQ(list.imem(imemGetNext, &entry), imemOk);
    EXPECT_EQ(banking::EntryKey(entry), QByteArray("A1002"));
    EXPECT_TRUE(banking::StatementListed(list, "A1002"));
    EXPECT_FALSE(banking::StatementListed(list, "A1003"));
}

TEST_F(StatementListTest, RowsOfAStatementComeBackAndAnOverlongOneSaysItWasCut)
{
    StoredInvoice("SZ1", 100000);
    PostStatement(12, 3, {Row(3, "SZ1", 30000), Row(5, "", 200)});
    // Here the key carries the mode letter in front, "!A012", unlike the list's own keys such as
    // "A1001".
    banking::TLoadedRows loaded = banking::LoadStatementRows(*man_.Bizfej(), *man_.Biztet(), man_.Bizdev(),
                                                             banking::TStatementMode::Bank(), "!A012");
    ASSERT_EQ(loaded.rows.size(), 2u);
    EXPECT_FALSE(loaded.cut);
    EXPECT_EQ(QByteArray(loaded.rows[0].hszam, 8), QByteArray("SZ1     "));
    EXPECT_DOUBLE_EQ(loaded.rows[0].ertek, 30000);
    EXPECT_EQ(loaded.rows[1].btip, 5);
    EXPECT_NE(loaded.rows[1].position, 0);

    // 20 vouchers of 251 items: 5020 rows, the last twenty beyond the limit.
    BeginTransaction();
    // The line number of an item is a single byte, so one voucher cannot hold enough rows to pass
    // the limit; 251 lines fit below 255 and twenty vouchers make up the rest. The records are
    // inserted directly, without the poster.
    for (int v = 1; v <= 20; ++v) {
        THeader header = banking::StartVoucherHeader(Header(99), Row(5, "", 1), v, 3);
        header.tetdb = 251;
        InsertRecord(man_.Bizfej(), header);
        for (int line = 1; line <= 251; ++line) {
            auto item = Zero<vouchers::TRow>();
            // The item takes its voucher key as raw bytes from the front of the header. This works
            // as long as both records begin with the same key layout, and it has to come before
            // the line number is set.
            std::memcpy(&item, &header, vouchers::kVoucherKeyLength);
            item.sor = uint8_t(line);
            item.ertek = 1;
            InsertRecord(man_.Biztet(), item);
        }
    }
    EndTransaction();
    // The third argument is null this time, so the rows must also load without the file the first
    // call passed.
    loaded = banking::LoadStatementRows(*man_.Bizfej(), *man_.Biztet(), nullptr, banking::TStatementMode::Bank(),
                                        "!A099");
    EXPECT_EQ(loaded.rows.size(), size_t(banking::kMaxStatementRows));
    EXPECT_TRUE(loaded.cut);
}

TEST(StatementSaveFileTest, ASavedStatementComesBackWholeAndABadFileIsRefused)
{
    QTemporaryDir folder;
    banking::TSavedStatement saved;
    saved.number = 12;
    const uint8_t date[4] = {20, 7, 3, 20};
    std::memcpy(saved.date, date, 4);
    saved.account = "384     ";
    saved.currency = QStringLiteral("EUR");
    saved.rateText = QStringLiteral("400.000000");
    saved.credit = 1234.5;
    saved.debit = 10;
    saved.creditDecimals = 2;
    saved.debitDecimals = 0;
    for (int r = 0; r < 3; ++r) {
        // The rows are compared byte for byte after reading, so the fields not set below must
        // start from a known zero.
        TStatementRow row{};
        row.btip = 3;
        // The amounts 100, 200 and 300 differ, so rows coming back in another order would be
        // noticed.
        row.ertek = 100 * (r + 1);
        SetText(row.szoveg, "sor");
        saved.rows.push_back(row);
    }
    const QString name = banking::SaveFileName(folder.path(), 7);
    EXPECT_TRUE(name.endsWith(QStringLiteral("/Bank.007")));
    QString error;
    ASSERT_TRUE(banking::WriteSaveFile(name, saved, error));
    // The size is fixed: three rows give a file as long as any other number would, which lets the
    // reader judge a file by its length.
    EXPECT_EQ(QFileInfo(name).size(), banking::kSaveFileSize);
    banking::TSavedStatement back;
    ASSERT_TRUE(banking::ReadSaveFile(name, back, error)) << error.toStdString();
    EXPECT_EQ(back.number, 12);
    EXPECT_EQ(std::memcmp(back.date, date, 4), 0);
    EXPECT_EQ(back.account, QByteArray("384     "));
    EXPECT_EQ(back.currency, QStringLiteral("EUR"));
    EXPECT_EQ(back.rateText, QStringLiteral("400.000000"));
    EXPECT_DOUBLE_EQ(back.credit, 1234.5);
    EXPECT_EQ(back.creditDecimals, 2);
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(std::memcmp(back.rows.data(), saved.rows.data(), 3 * sizeof(TStatementRow)), 0);

    QFile file(name);
    // The saved bytes are kept in memory as the pattern for the damaged variants, since each case
    // below overwrites the same file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    struct Case {
        const char* name;
        QByteArray bytes;
        QString detail;
    };
    QByteArray countOver = bytes;
    // The last two bytes hold the row count. Both set to 0xFF give 65535 in either byte order,
    // while the file keeps its proper length, so the size check alone cannot catch it.
    countOver[banking::kSaveFileSize - 2] = char(0xFF);
    countOver[banking::kSaveFileSize - 1] = char(0xFF);
    const Case cases[] = {
        {"a cut file", bytes.left(1000), QStringLiteral("1000")},
        {"a longer file", bytes + "x", QString::number(banking::kSaveFileSize + 1)},
        {"a count of 65 535", countOver, QStringLiteral("65535")},
    };
    file.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile bad(name);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(c.bytes);
        // Closing writes out the buffered bytes; without it the reader could meet a file that is
        // still empty.
        bad.close();
        banking::TSavedStatement refused;
        // A message left from the previous case must not satisfy the checks below.
        error.clear();
        EXPECT_FALSE(banking::ReadSaveFile(name, refused, error));
        EXPECT_TRUE(error.contains(c.detail)) << error.toStdString();
        EXPECT_TRUE(error.contains(name)) << "names the file";
    }
}

// A statement saved before its first row: no row is copied either way.
TEST(StatementSaveFileTest, AStatementOfNoRowsComesBackWithNone)
{
    QTemporaryDir folder;
    banking::TSavedStatement saved;
    saved.number = 3;
    saved.account = "384     ";
    const QString name = banking::SaveFileName(folder.path(), 1);
    QString error;
    ASSERT_TRUE(banking::WriteSaveFile(name, saved, error)) << error.toStdString();
    banking::TSavedStatement back;
    // The target starts with two rows, so the reader has to empty it; merely copying nothing would
    // leave them there.
    back.rows.resize(2);
    ASSERT_TRUE(banking::ReadSaveFile(name, back, error)) << error.toStdString();
    EXPECT_EQ(back.number, 3);
    EXPECT_TRUE(back.rows.empty());
}

} // namespace
} // namespace bankingtest
