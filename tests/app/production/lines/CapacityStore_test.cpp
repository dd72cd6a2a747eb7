// The capacity writes: the workers of a capacity go with it, and a failed
// write leaves both files as they were.
#include "app/production/lines/CapacityStore.h"

#include "base/core/Exceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/HUMAN.h"
#include "schema/records/KAPACITA.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

namespace {

using lines::TWorkers;

// Runs the capacity and worker writes on the two tables of a test company and compares copies of
// them taken before and after. SetUp stores machine GEP1 with product ALK1, which has three worker
// records, and with ALK3, which has none. The tests address the ALK1 capacity by the record
// position kept in position_. A refused write is expected to return false and a failing one to
// throw, and in both cases the copies must be equal. TFailingWrites takes the place of one of the
// two files to make a write fail halfway.
const QStringList kTables{QStringLiteral("KAPACITA.BDT"), QStringLiteral("HUMAN.BDT")};

// A file whose given operation fails from its n-th call on.
class TFailingWrites : public TTopFile {
public:
    TFailingWrites(const QString& folder, const QString& name, uint16_t failingOp, int failing)
        : TTopFile(folder, name, 0, nullptr), op_(failingOp), failing_(failing)
    {
    }
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        // The operation is compared first, so other calls are not counted. With failing_ at 2 the
        // first matching call reaches the file, and the second and every later one is turned away
        // before the base class sees it. Undoing the first write therefore cannot rely on another
        // call of the same operation.
        if (op == op_ && ++count_ >= failing_) {
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    uint16_t op_;
    int failing_;
    int count_ = 0;
};

class CapacityStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        // InsertCapacity fills position_, which the change and delete tests need.
        ASSERT_TRUE(lines::InsertCapacity(*man_.Kapacita(), "GEP1", "ALK1", 480, position_));
        for (const TWorkers& one : kWorkers)
            ASSERT_TRUE(lines::InsertWorkers(*man_.Human(), "GEP1", "ALK1", one));
        int32_t other = 0;
        // Makes ALK3 a taken product for the refusal test; its position is not needed.
        ASSERT_TRUE(lines::InsertCapacity(*man_.Kapacita(), "GEP1", "ALK3", 10, other));
    }
    TStoreCopy Store() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kTables); }
    std::vector<TWorkers> Workers(const char* product) { return lines::CapacityWorkers(*man_.Human(), "GEP1", product); }
    lines::TCapacityFiles Files() { return {man_.Kapacita(), man_.Human()}; }

    // Pairs of profession and count, ascending by profession because the tests compare them in the
    // order CapacityWorkers returns. 255 is the largest count one byte holds.
    const std::vector<TWorkers> kWorkers{{3, 2}, {7, 1}, {12, 255}};
    TTestInstallation installation_;
    TTopMan man_;
    int32_t position_ = 0;
};

TEST_F(CapacityStoreTest, AChangedProductTakesItsWorkersAlongAndATakenProductIsRefused)
{
    ASSERT_TRUE(lines::ChangeCapacity(Files(), position_, "ALK2", 240));
    EXPECT_TRUE(Workers("ALK1").empty());
    EXPECT_EQ(Workers("ALK2"), kWorkers);
    schema::KAPACITA_Record stored{};
    ASSERT_TRUE(man_.Kapacita()->GetDirectRecord(position_, &stored));
    // The field has no terminating zero, so the length 8 is given and the padding blanks are
    // compared too.
    EXPECT_EQ(QByteArray(stored.termek, 8), QByteArray("ALK2    "));
    EXPECT_EQ(stored.kapacitas, 240);

    const TStoreCopy before = Store();
    EXPECT_FALSE(lines::ChangeCapacity(Files(), position_, "ALK3", 1)) << "the machine makes ALK3 already";
    EXPECT_EQ(ChangedFiles(before, Store()), QString());
    // The capacity's own product must not count as taken, or its number could not be changed
    // alone.
    ASSERT_TRUE(lines::ChangeCapacity(Files(), position_, "ALK2", 100)) << "the same product, a new capacity";
    EXPECT_EQ(Workers("ALK2"), kWorkers);
}

TEST_F(CapacityStoreTest, DeletingACapacityDeletesItsWorkersOnly)
{
    // Profession 3 also occurs under ALK1, so a delete that matched the profession without the
    // product would show here.
    ASSERT_TRUE(lines::InsertWorkers(*man_.Human(), "GEP1", "ALK3", {3, 4}));
    ASSERT_TRUE(lines::DeleteCapacity(Files(), position_));
    EXPECT_TRUE(Workers("ALK1").empty());
    EXPECT_EQ(Workers("ALK3"), (std::vector<TWorkers>{{3, 4}}));
    // Two capacities were stored, so one record left is the one of ALK3.
    EXPECT_EQ(Store().at(QStringLiteral("KAPACITA.BDT")).size(), 1u);
    EXPECT_FALSE(lines::DeleteCapacity(Files(), position_)) << "already gone";

    ASSERT_TRUE(lines::DeleteWorkers(*man_.Human(), "GEP1", "ALK3", 3));
    EXPECT_FALSE(lines::DeleteWorkers(*man_.Human(), "GEP1", "ALK3", 3));
    EXPECT_EQ(Store().at(QStringLiteral("KAPACITA.BDT")).size(), 1u) << "the capacity stays";
}

TEST_F(CapacityStoreTest, AFailedWriteLeavesBothFilesAsTheyWere)
{
    const TStoreCopy before = Store();
    // In the cases that fail at the second worker, the first has already been moved or deleted, so
    // that write must be undone. In the capacity cases one failing call on the other file is
    // enough, and the workers must still be in place.
    const struct {
        const char* what;
        const char* file;
        uint16_t op;
        int failing;
        bool change;
    } cases[] = {
        {"the second worker's move fails", "HUMAN.BDT", engine::op::kUpdate, 2, true},
        {"the capacity's update fails", "KAPACITA.BDT", engine::op::kUpdate, 1, true},
        {"the second worker's delete fails", "HUMAN.BDT", engine::op::kDelete, 2, false},
        {"the capacity's delete fails", "KAPACITA.BDT", engine::op::kDelete, 1, false},
    };
    for (const auto& c : cases) {
        // Opens the same table a second time; the other of the two files stays the one from man_.
        // Since each case must leave the store unchanged, the copy taken before the loop serves
        // them all.
        TFailingWrites failing(installation_.CompanyDir(), QString::fromLatin1(c.file), c.op, c.failing);
        const bool human = QByteArray(c.file) == "HUMAN.BDT";
        const lines::TCapacityFiles files{human ? man_.Kapacita() : &failing, human ? &failing : man_.Human()};
        if (c.change)
            EXPECT_THROW(lines::ChangeCapacity(files, position_, "ALK2", 1), EBorvikaException) << c.what;
        else
            EXPECT_THROW(lines::DeleteCapacity(files, position_), EBorvikaException) << c.what;
        EXPECT_EQ(ChangedFiles(before, Store()), QString()) << c.what;
    }
}

TEST_F(CapacityStoreTest, WorkerCountsAboveOneByteAndSecondRecordsOfAProfessionAreRefused)
{
    const TStoreCopy before = Store();
    // Cut to one byte, 256 would be stored as 0, -1 as 255 and 1000 as 232, so the check has to
    // come before the conversion. The try block is there to compare the message too.
    for (const int count : {256, -1, 1000})
        try {
            lines::InsertWorkers(*man_.Human(), "GEP1", "ALK3", {1, count});
            ADD_FAILURE() << count << " workers were written";
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("A dolgozók száma legfeljebb 255 lehet"));
        }
    EXPECT_THROW(lines::UpdateWorkers(*man_.Human(), "GEP1", "ALK1", 3, {3, 256}), EBorvikaException);
    EXPECT_FALSE(lines::InsertWorkers(*man_.Human(), "GEP1", "ALK1", {7, 9})) << "a pasted profession already there";
    // Moving profession 3 onto 7 would give the capacity two records for 7, so it is refused
    // without an exception.
    EXPECT_FALSE(lines::UpdateWorkers(*man_.Human(), "GEP1", "ALK1", 3, {7, 9})) << "onto a taken profession";
    EXPECT_EQ(ChangedFiles(before, Store()), QString());

    // Profession and count change together, and a count of 0 is allowed.
    ASSERT_TRUE(lines::UpdateWorkers(*man_.Human(), "GEP1", "ALK1", 3, {4, 0}));
    EXPECT_EQ(Workers("ALK1"), (std::vector<TWorkers>{{4, 0}, {7, 1}, {12, 255}}));
}

} // namespace
