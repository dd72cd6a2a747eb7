#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"

#include "schema/records/BIZFEJ.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using Header = schema::BIZFEJ_Record;

Header MakeHeader(const char* number, uint8_t stat)
{
    Header h;
    std::memset(&h, 0, sizeof h);
    h.btip = 12;
    std::memset(h.bszam, ' ', sizeof h.bszam);
    std::memcpy(h.bszam, number, std::strlen(number));
    h.bdatum[0] = 7;
    h.bdatum[1] = 5;
    h.bdatum[2] = 1;
    h.stat = stat;
    return h;
}

std::unique_ptr<TTopFile> RecordClaimOpenHeaders()
{
    return std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
}

// The other workstation invoices the note: status 2 and its own remark.
const bool kInvoiceTask = otherworkstation::Register("claim-invoice", [] {
    auto headers = RecordClaimOpenHeaders();
    TRecordTransaction transaction(true);
    Header note = MakeHeader("SZL00001", 1);
    uint8_t key[255] = {};
    std::memcpy(key, &note, 12);
    if (!headers->btrv(engine::op::kGetEqual, &note, 0, key))
        return 1;
    note.stat = 2;
    note.fejjel = 0x08;
    if (!headers->btrv(engine::op::kUpdate, &note, 0, key))
        return 2;
    return transaction.Commit() ? 0 : 4;
});

class RecordClaimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateRecordFile(installation_.CompanyDir(), QStringLiteral("BIZFEJ07.BDT"));
        TTopFileMap().clear();
        auto headers = RecordClaimOpenHeaders();
        listed_ = MakeHeader("SZL00001", 1);
        Header copy = listed_;
        uint8_t key[255] = {};
        ASSERT_TRUE(headers->btrv(engine::op::kInsert, &copy, 0, key));
        ASSERT_TRUE(headers->GetPosition(position_));
    }
    void TearDown() override
    {
        TTopFileMap().clear();
        if (InTransaction())
            AbortTransaction();
    }
    Header Stored()
    {
        auto headers = RecordClaimOpenHeaders();
        Header stored{};
        headers->GetDirectRecord(position_, &stored);
        return stored;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    Header listed_{};
    int32_t position_ = 0;
};

TEST_F(RecordClaimTest, RefusedOutsideATransaction)
{
    auto headers = RecordClaimOpenHeaders();
    EXPECT_THROW({ TRecordClaim<Header> claim(*headers, position_); }, ETranException);
}

TEST_F(RecordClaimTest, AnotherWorkstationsChangeAfterTheListIsSeenAndKept)
{
    ASSERT_EQ(otherworkstation::Run("claim-invoice"), 0);
    auto headers = RecordClaimOpenHeaders();
    TRecordTransaction transaction(true);
    TRecordClaim<Header> claim(*headers, position_);
    ASSERT_TRUE(claim.Found());
    EXPECT_TRUE(claim.Agrees(listed_, &Header::btip, &Header::bszam));
    EXPECT_FALSE(claim.Agrees(listed_, &Header::btip, &Header::stat));
    // The run writes its own field over the record as it is now.
    Header ours = listed_;
    std::memcpy(ours.kereskedo, "RUN", 3);
    claim.TakeFields(ours, &Header::kereskedo);
    claim.Write();
    ASSERT_TRUE(transaction.Commit());
    const Header stored = Stored();
    EXPECT_EQ(stored.stat, 2);
    EXPECT_EQ(stored.fejjel, 0x08);
    EXPECT_EQ(QByteArray(stored.kereskedo, 3), "RUN");
}

TEST_F(RecordClaimTest, ByKeyAndMissingRecordsAnswerQuietly)
{
    auto headers = RecordClaimOpenHeaders();
    TRecordTransaction transaction(true);
    const TRecordClaim<Header> byKey(*headers, 0, &listed_, 12);
    ASSERT_TRUE(byKey.Found());
    EXPECT_EQ(byKey.Position(), position_);
    const Header other = MakeHeader("SZL00002", 1);
    EXPECT_FALSE(TRecordClaim<Header>(*headers, 0, &other, 12).Found());
    EXPECT_FALSE(TRecordClaim<Header>(*headers, position_ + 1000).Found());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(RecordClaimTest, AWriteOverARecordChangedSinceTheClaimIsRefused)
{
    auto headers = RecordClaimOpenHeaders();
    auto second = RecordClaimOpenHeaders();
    TRecordTransaction transaction(true);
    TRecordClaim<Header> claim(*headers, position_);
    Header changed{};
    uint8_t key[255] = {};
    ASSERT_TRUE(second->GetDirect(position_, &changed, 0, key));
    changed.stat = 5;
    ASSERT_TRUE(second->btrv(engine::op::kUpdate, &changed, 0, key));
    claim.Current().stat = 2;
    EXPECT_THROW(claim.Write(), ETranException);
}

TEST(PassedOverTest, NamesEveryItemSkipped)
{
    TPassedOver passed;
    EXPECT_TRUE(passed.Text().isEmpty());
    passed.Add(QStringLiteral("SZL00001"));
    passed.Add(QStringLiteral("SZL00002"));
    EXPECT_EQ(passed.Text(), QStringLiteral("Közben másik munkaállomás feldolgozta, kimaradt: SZL00001, SZL00002"));
}

} // namespace
