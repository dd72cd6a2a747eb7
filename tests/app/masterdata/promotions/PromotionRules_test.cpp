// The promotions as the item pricing reads them, made by the promotion
// store on the test kit's installation: which promotion applies on the
// voucher date, the partner before its collector and the article group
// before the collector's article, and the store's one transaction.
#include "app/masterdata/promotions/rules/PromotionStore.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/core/Exceptions.h"
#include "tests/app/vouchers/PriceFixture.h"

#include <gtest/gtest.h>

using namespace pricetest;
using promotions::TPromotionTerms;

namespace {

// The promotion file whose inserts fail from the given one on.
class TFailingInserts : public TTopFile {
public:
    TFailingInserts(int failingInsert)
        : TTopFile(QStringLiteral("adat"), QStringLiteral("AKCIOK.BDT"), 0, nullptr), failing_(failingInsert)
    {
    }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        if (op == engine::op::kInsert && ++inserts_ >= failing_) {
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failing_;
    int inserts_ = 0;
};

class PromotionRulesTest : public PriceTest {
protected:
    void SetUp() override
    {
        PriceTest::SetUp();
        AddArticle("CIKK1", 1000, "GRP1");
    }

    static TPromotionTerms March(int fromDay, int toDay, float amount, int type)
    {
        return {{20, 7, 3, uint8_t(fromDay)}, {20, 7, 3, uint8_t(toDay)}, amount, type};
    }

    void Promote(const char* partner, const char* article, const TPromotionTerms& terms)
    {
        ASSERT_EQ(promotions::AddPromotions(*man_.Akciok(), {partner}, {article}, terms), 1);
    }

    // The sales price of CIKK1 for the partner on a voucher of 2007-03-10.
    float Price(const char* partnerCode)
    {
        vouchers::TWUgystd procedures(settings_);
        schema::CTORZS_Record article;
        uint8_t key[255] = {};
        std::memcpy(key, "CIKK1   ", 8);
        EXPECT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
        std::memset(key, 0, sizeof key);
        Put(reinterpret_cast<char*>(key), 6, partnerCode);
        EXPECT_TRUE(man_.Ugyfel()->btrv(engine::op::kGetEqual, &partner, 0, key));
        auto movement = Zero<schema::MOZGAS_Record>();
        vouchers::THeader header = Header(partnerCode);
        vouchers::TDiscountEntries entries;
        return procedures.CalcItemPrice(article, header, partner, movement, 1, 1000, vouchers::TPriceFiles::Of(man_),
                                        nullptr, entries);
    }

    std::vector<QByteArray> Stored()
    {
        std::vector<QByteArray> records;
        schema::AKCIOK_Record record{};
        uint8_t key[255] = {};
        for (uint16_t op = engine::op::kGetFirst; man_.Akciok()->btrv(op, &record, 0, key) && man_.Akciok()->Status == 0;
             op = engine::op::kGetNext)
            records.emplace_back(reinterpret_cast<const char*>(&record), int(sizeof record));
        return records;
    }
};

TEST_F(PromotionRulesTest, WhichPromotionPricesTheItem)
{
    AddPartner("GYUJT1");
    AddPartner("GYUJT2");
    const struct {
        const char* partner;
        const char* collector;
        // the partner's own promotion and the collector's, none when the article is empty
        const char* ownArticle;
        TPromotionTerms own;
        const char* collectorArticle;
        TPromotionTerms collectors;
        float price;
    } cases[] = {
        {"VEVO01", "", "CIKK1", March(1, 10, 800, 2), "", {}, 800},        // ends on the voucher date
        {"VEVO02", "", "CIKK1", March(11, 31, 800, 2), "", {}, 1000},      // starts the next day
        {"VEVO03", "GYUJT1", "", {}, "CIKK1", March(1, 31, 700, 2), 700},  // the collector's
        {"VEVO04", "GYUJT2", "GRP1", March(1, 31, 600, 2), "CIKK1", March(1, 31, 500, 2), 600},
        {"VEVO05", "", "CIKK1", March(1, 31, 0, 0), "", {}, 1000},         // 0 % leaves the price
        {"VEVO06", "", "CIKK1", March(1, 31, 1200, 2), "", {}, 1200},      // a fixed price above it raises it
        {"VEVO07", "", "CIKK1", March(1, 31, 10, 0), "", {}, 900},
        {"VEVO08", "", "CIKK1", March(1, 31, 25, 1), "", {}, 750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        AddPartner(c.partner, c.collector);
        if (*c.ownArticle)
            Promote(c.partner, c.ownArticle, c.own);
        if (*c.collectorArticle)
            Promote(c.collector, c.collectorArticle, c.collectors);
        EXPECT_FLOAT_EQ(Price(c.partner), c.price);
    }
    EXPECT_TRUE(boxes_.Boxes().empty()) << "akcioshow is off";
}

TEST_F(PromotionRulesTest, AkcioshowNamesTheArticle)
{
    settings_.akcioshow = true;
    AddPartner("VEVO01");
    Promote("VEVO01", "CIKK1", March(1, 31, 10, 0));
    EXPECT_FLOAT_EQ(Price("VEVO01"), 900);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A cikknek akciós ára van (CIKK1)"));
}

TEST_F(PromotionRulesTest, AFailedInsertLeavesNoneOfThePairs)
{
    Promote("VEVO09", "CIKK1", March(1, 31, 10, 0));
    const std::vector<QByteArray> before = Stored();
    {
        TFailingInserts akciok(4);
        EXPECT_THROW(promotions::AddPromotions(akciok, {"VEVO01", "VEVO02", "VEVO03"}, {"CIKK1", "CIKK2"},
                                               March(1, 31, 10, 0)),
                     EBorvikaException);
    }
    EXPECT_EQ(Stored(), before);
}

} // namespace
