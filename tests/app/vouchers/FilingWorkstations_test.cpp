// Two workstations filing documents into one book at once: each item takes
// an id and a filing number of its own, none twice and none skipped.
#include "app/vouchers/ProcessFiling.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "engine/RecordFiles.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"


#include <gtest/gtest.h>

#include <map>

namespace vouchertest {
namespace {

namespace op = engine::op;

constexpr int kFilingsEach = 200;
constexpr int32_t kSharedBook = 10;
constexpr int kBookKey = 1;

// Says it is ready, waits for the go, then files its documents one by one,
// each in a write transaction of its own as a letter run files its pages.
int FileDocuments(const char* ready, const char* prefix)
{
    // Both write as fast as they can: on a loaded machine one may wait for
    // the other's commits longer than a workstation's usual patience.
    engine::SetBusyTimeout(30000);
    TTopMan man;
    man.Profej();
    man.Protet();
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    for (int i = 1; i <= kFilingsEach; ++i) {
        TRecordTransaction transaction(true);
        schema::PROFEJ_Record book{};
        int32_t number = kSharedBook;
        uint8_t key[255] = {};
        std::memcpy(key, &number, sizeof number);
        if (!man.Profej()->btrv(op::kGetEqual, &book, kBookKey, key))
            return 1;
        number = vouchers::NextFilingNumber(man.Profej(), man.Protet(), kSharedBook, book);
        int32_t id = 0;
        const QByteArray file = QByteArray(prefix) + QByteArray::number(i);
        if (!vouchers::CreateFilingRecord(kSharedBook, number, "Partner", file, man.Protet(), PrgIni().UserNumber, id)
            || !transaction.Commit())
            return 1;
    }
    return 0;
}

const bool kFilesFirst = otherworkstation::Register("filing-documents-a", [] { return FileDocuments("ready-a", "a"); });
const bool kFilesSecond = otherworkstation::Register("filing-documents-b", [] { return FileDocuments("ready-b", "b"); });

class FilingWorkstationsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT")});
        auto book = Zero<schema::PROFEJ_Record>();
        book.azon = kSharedBook;
        book.autoszam = 1;
        InsertRecord(man_.Profej(), book);
        man_.CloseAll();
    }
};

TEST_F(FilingWorkstationsTest, TwoFilingIntoOneBookAtOnceTakeEveryIdAndNumberOnce)
{
    const otherworkstation::TTogether run = otherworkstation::RunTogether("filing-documents-a", "filing-documents-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);

    std::map<int32_t, int> ids, numbers;
    std::map<char, int> files;
    vouchers::TDocumentItem item{};
    uint8_t key[255] = {};
    TTopFile* protet = man_.Protet();
    protet->DataLen = sizeof item;
    for (bool more = protet->btrv(op::kGetFirst, &item, 2, key); more;
         protet->DataLen = sizeof item, more = protet->btrv(op::kGetNext, &item, 2, key)) {
        ++ids[item.head.azon];
        ++numbers[item.head.iktszam];
        ++files[vouchers::ItemFileName(reinterpret_cast<const uint8_t*>(&item), sizeof item).at(0)];
    }
    ASSERT_EQ(ids.size(), size_t(2 * kFilingsEach));
    ASSERT_EQ(numbers.size(), size_t(2 * kFilingsEach));
    EXPECT_EQ(ids.begin()->first, 1);
    EXPECT_EQ(ids.rbegin()->first, 2 * kFilingsEach);
    EXPECT_EQ(numbers.begin()->first, 1);
    EXPECT_EQ(numbers.rbegin()->first, 2 * kFilingsEach);
    EXPECT_EQ(files, (std::map<char, int>{{'a', kFilingsEach}, {'b', kFilingsEach}}));
    schema::PROFEJ_Record book{};
    int32_t number = kSharedBook;
    std::memcpy(key, &number, sizeof number);
    ASSERT_TRUE(man_.Profej()->btrv(op::kGetEqual, &book, kBookKey, key));
    EXPECT_EQ(Unpacked(book.utolso), 2 * kFilingsEach);
}

} // namespace
} // namespace vouchertest
