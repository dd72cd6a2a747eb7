// The VAT-rate change of 2006 over the new year's articles: which articles
// take their tariff's rate again and go from 25 to 20 per cent, and the VAT
// article "20" beside "25".
#include "app/masterdata/articles/Vat2006.h"

#include "app/vouchers/ArticleServices.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/VAMTAR.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

void Text(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

class Vat2006Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        PrgIni().YearText = QStringLiteral("06");
        CreateCompanyTables(installation_, QStringLiteral("06"),
                            {QStringLiteral("CTORZS.BDT"), QStringLiteral("VAMTAR.BDT")});
        man_ = std::make_unique<TTopMan>();
    }
    // The tariff field blank, or a ten-digit tariff number.
    void Article(const char* code, uint8_t kind, uint8_t rate, uint8_t stat = 1, uint8_t vatRelation = 0,
                 double tariff = 0)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Text(article.ckod, 8, code);
        Text(article.cnev, 40, code);
        article.isz = kind;
        article.afa = rate;
        article.stat = stat;
        article.afakapcs = vatRelation;
        if (tariff == 0)
            std::memset(article.itj, ' ', sizeof article.itj);
        else
            std::memcpy(article.itj, &tariff, sizeof tariff);
        InsertRecord(man_->Ctorzs(), article);
    }
    void Tariff(const char* tenDigits, uint8_t rate)
    {
        auto tariff = Zero<schema::VAMTAR_Record>();
        const QByteArray key = TariffKey(QString::fromLatin1(tenDigits));
        std::memcpy(&tariff, key.constData(), 9);
        tariff.vamafa = rate;
        tariff.vamazon = ++tariffs_;
        InsertRecord(man_->Vamtar(), tariff);
    }
    void Update() { masterdata::UpdateArticlesForVat2006(*man_->Ctorzs(), *man_->Vamtar()); }
    std::map<QByteArray, int> Rates()
    {
        std::map<QByteArray, int> rates;
        schema::CTORZS_Record article{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool on = man_->Ctorzs()->btrv(engine::op::kGetFirst, &article, 0, key); on;
             on = man_->Ctorzs()->btrv(engine::op::kGetNext, &article, 0, key))
            rates[QByteArray(article.ckod, 8).trimmed()] = article.afa;
        return rates;
    }

    TTestInstallation installation_;
    std::unique_ptr<TTopMan> man_;
    int32_t tariffs_ = 0;
};

TEST_F(Vat2006Test, TheGoodsAndServicesAtTwentyFiveGoToTwentyAndTheVatArticleGetsItsTwenty)
{
    Article("TERMEK", 5, 25);
    Article("SZOLG", 6, 25);
    Article("KONYV", 2, 25);     // a posting item keeps its rate
    Article("REGI", 5, 25, 0);   // so does a void article
    Article("12", 5, 25);        // and the two reserved codes
    Article("ALAP", 0, 15);
    Article("25", 2, 25);
    Update();
    const std::map<QByteArray, int> expected{{"TERMEK", 20}, {"SZOLG", 20}, {"KONYV", 25}, {"REGI", 25},
                                             {"12", 25},     {"ALAP", 15},  {"25", 25},    {"20", 20}};
    EXPECT_EQ(Rates(), expected);
    // A second run finds "20" there and changes nothing.
    Update();
    EXPECT_EQ(Rates(), expected);
}

// The articles taken in get the rate of their customs tariff number again
// before 25 goes to 20; so does one of the VAT relation 2 with a blank
// tariff field, whatever its kind.
TEST_F(Vat2006Test, TheArticlesTakenInGetTheirTariffsRateAgain)
{
    Tariff("4802560000", 5);
    Tariff("7318150000", 25);
    Article("PAPIR", 5, 25, 1, 0, 4802560000.0);    // the tariff says 5
    Article("CSAVAR", 0, 15, 1, 0, 7318150000.0);   // the tariff's 25 becomes 20
    Article("KAPCS", 2, 25, 1, 2);                  // relation 2, blank tariff: taken in
    Article("KAPCST", 2, 25, 1, 2, 4802560000.0);   // relation 2 with a tariff number: not
    Article("TETEL", 7, 25);                        // neither the kind nor the relation
    Article("VOID", 2, 25, 0, 2);                   // void
    Update();
    const std::map<QByteArray, int> expected{{"PAPIR", 5}, {"CSAVAR", 20}, {"KAPCS", 20},
                                             {"KAPCST", 25}, {"TETEL", 25}, {"VOID", 25}};
    EXPECT_EQ(Rates(), expected);
}

} // namespace
