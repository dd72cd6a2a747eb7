// The partner a partner links to and a partner's net revenue on an article,
// widened over collectors and article groups.
#include "app/vouchers/PartnerLinks.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/Exceptions.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vouchers;

namespace {

// Stores a few partners and articles, then checks how a partner's link is followed and how its
// revenue rows are summed. P1 and P2 share the collector GY, and A1 and A2 share the group CSOP,
// while P3 and A3 have neither; the widened sums rest on this. The revenue accounts and the
// widening are read from the Ert() settings at each call, so a test changes a setting and asks
// again over the same rows.
class PartnerLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZTET.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT")});
        // Both settings are blank-padded. The second works as a prefix: 92 also takes in account
        // 921.
        Ert().netbevsum = "911     ";
        Ert().netbevszla = "92      ";
        Partner("P1", "GY", "");
        // G2 is not stored as a partner, so the second link of P2 leads nowhere.
        Partner("P2", "GY", "G2");
        Partner("P3", "", "");
        Partner("GY", "", "");
        Article("A1", "CSOP");
        Article("A2", "CSOP");
        Article("A3", "");
    }
    void TearDown() override { Ert() = Tert(); }

    void Partner(const char* code, const char* first, const char* second)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        SetText(partner.gy1, first);
        SetText(partner.gy2, second);
        InsertRecord(man_.Ugyfel(), partner);
    }

    void Article(const char* code, const char* group)
    {
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, code);
        SetText(article.csop1, group);
        SetText(article.csop2, "");
        SetText(article.csop3, "");
        InsertRecord(man_.Ctorzs(), article);
    }

    // Every call takes a new voucher number, so rows with equal contents do not clash although sor
    // is always 1. A stat of 0 makes the row void.
    void Row(const char* partner, const char* article, const char* debit, const char* credit, double amount,
             uint8_t stat = 1)
    {
        auto row = Zero<TRow>();
        row.btip = 1;
        SetText(row.bszam, QByteArray::number(++number_).constData());
        row.sor = 1;
        SetText(row.ugyf, partner);
        SetText(row.ckod, article);
        SetText(row.fk1, debit);
        SetText(row.fk2, credit);
        row.ertek = amount;
        row.stat = stat;
        InsertRecord(man_.Biztet(), row);
    }

    double Revenue(const char* partner, const char* article)
    {
        return GetPartnerArticleNetRevenue(*man_.Biztet(), *man_.Ctorzs(), *man_.Ugyfel(), partner, article);
    }

    TTestInstallation installation_;
    TTopMan man_;
    int number_ = 0;
};

TEST_F(PartnerLinksTest, TheLinkedPartnerReplacesTheRecord)
{
    auto p2 = Zero<schema::UGYFEL_Record>();
    SetText(p2.kod, "P2");
    SetText(p2.gy1, "GY");
    SetText(p2.gy2, "G2");
    // The record is input and output at once: a link that is found overwrites it, so each case
    // starts from a new copy of p2.
    schema::UGYFEL_Record record = p2;
    EXPECT_TRUE(ReadLinkedPartner(*man_.Ugyfel(), record, 1));
    EXPECT_EQ(QByteArray(record.kod, 2), "GY");
    record = p2;
    EXPECT_FALSE(ReadLinkedPartner(*man_.Ugyfel(), record, 2));  // G2 does not exist
    // A failed read leaves the caller's record as it was.
    EXPECT_EQ(QByteArray(record.kod, 2), "P2");
    record = p2;
    SetText(record.gy1, "");
    // A blank link counts as no link.
    EXPECT_FALSE(ReadLinkedPartner(*man_.Ugyfel(), record, 1));
}

TEST_F(PartnerLinksTest, RevenueRowsOfThePartnerAndArticle)
{
    Row("P1", "A1", "311", "911", 100);
    Row("P1", "A1", "311", "921", 10);   // the prefix
    Row("P1", "A1", "911", "911", 5);    // on both sides: twice
    Row("P1", "A1", "311", "381", 1000); // not revenue
    Row("P1", "A1", "311", "911", 50, 0); // void
    Row("P1", "A2", "311", "911", 7);
    Row("P2", "A1", "311", "911", 20);
    // 100 + 10 + 2 * 5 = 120.
    EXPECT_DOUBLE_EQ(Revenue("P1", "A1"), 120);

    // Widened over the collector's members and the article's group.
    Ert().netbevugyf = 1;
    // At 1 the partners with the same first collector join in, which adds the 20 of P2.
    EXPECT_DOUBLE_EQ(Revenue("P1", "A1"), 140);
    Ert().netbevcikk = 1;
    // The articles of the same group join in as well, which adds the 7 of A2.
    EXPECT_DOUBLE_EQ(Revenue("P1", "A1"), 147);
    // A partner without the second collector counts its own rows only.
    Ert().netbevugyf = 2;
    // At 2 the second collector is used. P1 has none, so the 20 of P2 goes again: 120 + 7 = 127.
    EXPECT_DOUBLE_EQ(Revenue("P1", "A1"), 127);
    Ert().netbevcikk = 0;
    EXPECT_DOUBLE_EQ(Revenue("P3", "A3"), 0);
}

TEST_F(PartnerLinksTest, BlankRevenueAccountsMatchNothing)
{
    // Every account begins with an empty prefix, and the blank accounts of this row would equal a
    // blank setting; neither may count as revenue.
    Ert().netbevsum = "        ";
    Ert().netbevszla = "        ";
    Row("P1", "A1", "        ", "        ", 100);
    EXPECT_DOUBLE_EQ(Revenue("P1", "A1"), 0);
}

TEST_F(PartnerLinksTest, AQuoteInACodeIsRefused)
{
    EXPECT_THROW(Revenue("P'1", "A1"), EBorvikaException);
    // A condition left on the table would outlast the failed call and narrow later reads.
    EXPECT_TRUE(man_.Biztet()->Where().isEmpty());
}

} // namespace
