// Vouchers joined to or taken out of a collector while another workstation
// moves the same vouchers: a voucher the other joined to its own collector
// after this one listed it stays there and is named, and so does one the
// other moved out of the collector this one shows.
#include "tests/app/collectors/CollectorFixture.h"

#include "app/collectors/rules/CollectorLists.h"
#include "base/helpers/VoucherTexts.h"
#include "tests/kit/OtherWorkstation.h"

namespace {

using namespace collectors;

QString IdentifierOf(const char* number)
{
    schema::BIZFEJ_Record header = vouchers::ZeroHeader();
    header.btip = 1;
    vouchers::SetText(header.bszam, number);
    header.bdatum[0] = 26;
    header.bdatum[1] = 3;
    header.bdatum[2] = 15;
    return BizIdText(&header, u'b');
}

// The other workstation moves SZ000001 into its collector 2.
const bool kJoinTask = otherworkstation::Register("collector-joins-a", [] {
    return JoinVouchers(2, {IdentifierOf("SZ000001")}).written == 1 ? 0 : 1;
});

class CollectorWorkstationsTest : public CollectorFixture {};

TEST_F(CollectorWorkstationsTest, AVoucherAnotherWorkstationMovedMeanwhileStaysWhereItWentAndIsNamed)
{
    StoreCollector(1, csActive, ckTour);
    StoreCollector(2, csActive, ckTour);
    const auto a = StoreVoucher(26, 1, "SZ000001", 100);
    const auto b = StoreVoucher(26, 1, "SZ000002", 200);
    const QString idA = IdentifierOf("SZ000001"), idB = IdentifierOf("SZ000002");
    ASSERT_EQ(BizIdText(&a, u'b'), idA);

    // Joined: the pick list was read before the other workstation took A.
    QStringList listed;
    for (const TVoucherHeader& header : SelectableVouchers())
        listed << BizIdText(&header, u'b');
    ASSERT_EQ(listed, (QStringList{idA, idB}));
    ASSERT_EQ(otherworkstation::Run("collector-joins-a"), 0);
    const TVoucherMove joined = JoinVouchers(1, listed);
    EXPECT_EQ(joined.written, 1);
    EXPECT_EQ(joined.passedOver.Items(), QStringList{idA});
    EXPECT_EQ(TuraOf(26, a), 2) << "the other workstation's collector keeps it";
    EXPECT_EQ(TuraOf(26, b), 1);

    // Taken out of collector 1: A is in collector 2, so it stays there.
    const TVoucherMove removed = RemoveVouchers(1, {idA, idB});
    EXPECT_EQ(removed.written, 1);
    EXPECT_EQ(removed.passedOver.Items(), QStringList{idA});
    EXPECT_EQ(TuraOf(26, a), 2);
    EXPECT_EQ(TuraOf(26, b), 0);
}

} // namespace
