// The VAT-rate change of 2006 over the new year's articles: which articles
// go from 25 to 20 per cent, and the VAT article "20" beside "25".
#include "app/masterdata/articles/Vat2006.h"

#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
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
        CreateCompanyTables(installation_, QStringLiteral("06"), {QStringLiteral("CTORZS.BDT")});
        man_ = std::make_unique<TTopMan>();
    }
    void Article(const char* code, uint8_t kind, uint8_t rate, uint8_t stat = 1)
    {
        auto article = Zero<schema::CTORZS_Record>();
        Text(article.ckod, 8, code);
        Text(article.cnev, 40, code);
        article.isz = kind;
        article.afa = rate;
        article.stat = stat;
        InsertRecord(man_->Ctorzs(), article);
    }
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
    masterdata::UpdateArticlesForVat2006(*man_->Ctorzs());
    const std::map<QByteArray, int> expected{{"TERMEK", 20}, {"SZOLG", 20}, {"KONYV", 25}, {"REGI", 25},
                                             {"12", 25},     {"ALAP", 15},  {"25", 25},    {"20", 20}};
    EXPECT_EQ(Rates(), expected);
    // A second run finds "20" there and changes nothing.
    masterdata::UpdateArticlesForVat2006(*man_->Ctorzs());
    EXPECT_EQ(Rates(), expected);
}

} // namespace
