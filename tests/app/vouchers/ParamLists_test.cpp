// The movement-code and job-number assignments and the named lists of the
// PARAM file, read the way the item window reads them.
#include "app/vouchers/ParamLists.h"

#include "base/core/CodePage.h"
#include "base/settings/Tert.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

using namespace vouchers;

namespace {

// Each test writes a small PARAM.INI into the company directory of the test installation, lets a
// loader fill a list from one named section, and checks the list directly or through its finder.
// The loaders are given no path or text, so the file has to be written before they are called. The
// last test reads no file: it fills account lists in the Ert() settings and asks the predicates
// that look at them.
class ParamListsTest : public ::testing::Test {
protected:
    // Ert() hands out shared settings, so lists assigned in one test would still be there in the
    // next without this reset.
    void TearDown() override { Ert() = Tert(); }

    // PARAM.INI of the company in the files' code page: Windows-1250 or DOS.
    void WriteParam(const QString& text, bool dos = false)
    {
        // The DOS form is converted from the Windows-1250 bytes, so both variants hold the same
        // text.
        const QByteArray bytes = ToCp1250(text);
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                                dos ? Cp1250ToDos(bytes) : bytes);
    }

    TTestInstallation installation_;
};

TEST_F(ParamListsTest, AssignmentLinesGiveCodeKindAndValue)
{
    // The section names hold accented letters, whose bytes differ between the two code pages. The
    // headers are found in both passes only if the reader copes with either encoding.
    for (const bool dos : {false, true}) {
        // A line splits at '=', '/' and '|': "CIKK0001=1/101|megjegyzés" gives kod CIKK0001, btip
        // 1 and mkod 101, and the text after the bar is dropped.
        WriteParam(QStringLiteral("[CIKKHEZ RENDELT MOZGÁS]\r\n"
                                  "CIKK0001=1/101|megjegyzés\r\n"
                                  "CIKK0002=2/0\r\n"
                                  "CIKK0003=x/205\r\n"
                                  "\r\n"
                                  "CIKK0004=1/999\r\n"
                                  "[CIKKHEZ RENDELT MUNKASZÁM]\r\n"
                                  "CIKK0001=1/MSZ01 | első\r\n"
                                  "[PARTNERHEZ RENDELT MOZGÁS]\r\n"
                                  "VEVO01=2/301\r\n"),
                   dos);
        std::vector<TCikkMkod> articles;
        LoadArticleMovementCodes(articles);
        ASSERT_EQ(articles.size(), 3u) << dos;  // the blank line ends the section
        EXPECT_EQ(articles[0].kod, QByteArray("CIKK0001"));
        EXPECT_EQ(articles[0].btip, 1);
        EXPECT_EQ(articles[0].mkod, 101);
        // The 'x' is read as 0 and the line stays in the list; it is not skipped.
        EXPECT_EQ(articles[2].btip, 0);  // no number
        EXPECT_EQ(FindArticleMovementCode(articles, 1, "CIKK0001"), 101);
        EXPECT_EQ(FindArticleMovementCode(articles, 2, "CIKK0002"), 0);  // as good as none
        EXPECT_EQ(FindArticleMovementCode(articles, 1, "CIKK0004"), 0);
        // Codes are compared case-sensitively.
        EXPECT_EQ(FindArticleMovementCode(articles, 1, "cikk0001"), 0);

        std::vector<TCikkMszam> jobs;
        LoadArticleJobNumbers(jobs);
        ASSERT_EQ(jobs.size(), 1u);
        // The value ends before the bar and comes back padded with blanks. A miss gives twelve
        // blanks, not an empty array.
        EXPECT_EQ(FindArticleJobNumber(jobs, 1, "CIKK0001"), QByteArray("MSZ01       "));
        EXPECT_EQ(FindArticleJobNumber(jobs, 2, "CIKK0001"), QByteArray(12, ' '));

        std::vector<TUgyfMkod> partners;
        LoadPartnerMovementCodes(partners);
        ASSERT_EQ(partners.size(), 1u);
        // The voucher type is part of the match: the same partner has 301 under type 2 and nothing
        // under type 1.
        EXPECT_EQ(FindPartnerMovementCode(partners, 2, "VEVO01"), 301);
        EXPECT_EQ(FindPartnerMovementCode(partners, 1, "VEVO01"), 0);
    }
}

TEST_F(ParamListsTest, NamedSectionsGiveNumbersAndAccounts)
{
    WriteParam(QStringLiteral("[Egyéb készlet növekedés]\r\n"
                              "  105  \r\n"
                              "106\r\n"
                              "[Egyéb készlet csökkenés]\r\n"
                              "205\r\n"
                              "[MEGJ]\r\n"
                              "; megjegyzés [NYITOTT SZAMLAK]\r\n"
                              "[MASIK]\r\n"
                              "3110\r\n"
                              "466123456789\r\n"));
    // The 1 put in beforehand must vanish, which shows that loading replaces the list and does not
    // append to it.
    TKeszEgyebMozgas increases{1};
    TKeszEgyebMozgas decreases;
    LoadOtherStockMoves(increases, decreases);
    EXPECT_EQ(increases, (TKeszEgyebMozgas{105, 106}));
    EXPECT_EQ(decreases, (TKeszEgyebMozgas{205}));

    // A header inside a comment line starts its section there.
    TOpenFszla accounts;
    // The header text in the comment under [MEGJ] opens the section. The next line is already the
    // [MASIK] header, so the section ends with nothing in it.
    LoadAccountSection(accounts, QStringLiteral("[NYITOTT SZAMLAK]"));
    EXPECT_TRUE(accounts.empty());
    LoadAccountSection(accounts, QStringLiteral("[MASIK]"));
    // Accounts are cut to eight characters: 466123456789 becomes 46612345.
    EXPECT_EQ(accounts, (TOpenFszla{"3110", "46612345"}));
    TOpenMkodForPartnerTopList numbers;
    LoadNumberSection(numbers, QStringLiteral("[HIANYZO]"));
    EXPECT_TRUE(numbers.empty());
}

TEST_F(ParamListsTest, TheCommentHeaderOpensTheSection)
{
    WriteParam(QStringLiteral("[ELSO]\r\n"
                              "1=2 | lásd [MASODIK]\r\n"
                              "77\r\n"
                              "[MASODIK]\r\n"
                              "88\r\n"));
    TOpenMkodForPartnerTopList numbers;
    LoadNumberSection(numbers, QStringLiteral("[MASODIK]"));
    // The first place where the header text stands wins, even in the middle of a line. Reading
    // starts below "1=2 | lásd [MASODIK]", takes 77 and stops at the real header, so 88 is not
    // reached.
    EXPECT_EQ(numbers, (TOpenMkodForPartnerTopList{77}));
}

TEST_F(ParamListsTest, WithoutAParameterFileTheListsAreEmpty)
{
    // The list starts with an entry to show that it is cleared even when there is no file to read.
    std::vector<TCikkMkod> articles{{"X       ", 1, 1}};
    LoadArticleMovementCodes(articles);
    EXPECT_TRUE(articles.empty());
}

TEST_F(ParamListsTest, AccountingMovesComeFromTheSalesParameters)
{
    Ert().ReturnGoodsAccounts = {11};
    Ert().SalesAccounts = {12, 13};
    Ert().PurchaseAccounts = {};
    // Each predicate looks at its own list: 11 is in ReturnGoodsAccounts only, and the empty
    // PurchaseAccounts matches nothing.
    EXPECT_TRUE(IsResaleAccountingMove(11));
    EXPECT_FALSE(IsResaleAccountingMove(12));
    EXPECT_TRUE(IsSalesAccountingMove(13));
    EXPECT_FALSE(IsPurchaseAccountingMove(11));
}

} // namespace
