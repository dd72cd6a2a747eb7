// The last purchase "Cikk információ" shows: the newest row of an incoming
// invoice, cash voucher or delivery note that is no booking, bought from a
// partner that is neither a warehouse, a plant nor the own company.
#include "app/costs/LastPurchase.h"

#include "base/records/TTopFile.h"
#include "tests/app/costs/CostFixture.h"

#include <QString>

#include <cstring>

using namespace costtest;

namespace {

struct TNewerRow {
    const char* what;
    uint8_t type;
    const char* partner;
    uint8_t qualification;
    bool taken;
};

class LastPurchaseTest : public CostTest {};

TEST_F(LastPurchaseTest, TheNewestPurchaseFromATradingPartnerIsTaken)
{
    AddPartner("RAKT01", 0x20);
    AddPartner("UZEM01", 0x40);
    AddPartner("SAJAT ");
    const TNewerRow cases[] = {
        {"an incoming invoice", 2, "SZALL1", 0, true},
        {"an incoming cash voucher", 8, "SZALL1", 0, true},
        {"an incoming delivery note", 13, "SZALL1", 0, true},
        {"a sales invoice", 1, "SZALL1", 0, false},
        {"a booking", 2, "SZALL1", 2, false},
        {"from a warehouse", 13, "RAKT01", 0, false},
        {"from a plant", 13, "UZEM01", 0, false},
        {"from the own company", 2, "SAJAT ", 0, false},
    };
    const schema::CTORZS_Record article = Article("CIKK1");
    schema::BIZTET_Record latest{};
    EXPECT_FALSE(costs::FindLastPurchase(man_, article.ckod, QByteArray("SAJAT "), latest)) << "no row yet";
    Receipt("B0000001", {2, 1}, 4, 40);
    QByteArray expected("B0000001");
    int day = 2;
    for (const TNewerRow& row : cases) {
        const QByteArray number = QByteArray("N").append(QByteArray::number(day).rightJustified(7, '0'));
        Receipt(number.constData(), {2, day++}, 1, 10, row.partner, row.type, row.qualification);
        if (row.taken)
            expected = number;
        ASSERT_TRUE(costs::FindLastPurchase(man_, article.ckod, QByteArray("SAJAT "), latest)) << row.what;
        EXPECT_EQ(QByteArray(latest.bszam, 8), expected) << row.what;
    }
    EXPECT_EQ(QString(man_.Biztet()->Where()), QString()) << "the file's filter is put back";
}

} // namespace
