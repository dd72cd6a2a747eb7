/*
 * Checks how icon containers get their one-byte ids and how their records are laid out, changed
 * and deleted. The id rule is tested first on plain sets of used ids, then through a store on a
 * real container file. The tests write through the store and mostly check the raw bytes, which
 * StoredRecords reads through a file handle of its own. The last test lets a second workstation
 * insert into the same file at the same time, to show that choosing an id and writing the record
 * hold up together.
 */
#include "tests/app/crm/icons/IconFixture.h"

#include "base/core/CodePage.h"
#include "tests/kit/OtherWorkstation.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <memory>
#include <set>
#include <thread>

namespace {

using namespace crm;

// Both ends are included. The counter is an int because a one-byte counter would wrap from 255 to
// 0 and never end the loop.
std::set<std::uint8_t> Ids(int from, int to, std::set<int> except = {})
{
    std::set<std::uint8_t> ids;
    for (int id = from; id <= to; ++id)
        if (!except.count(id))
            ids.insert(std::uint8_t(id));
    return ids;
}

TEST(NextContainerId, HighestPlusOneThenAfter255TheLowestFree)
{
    // While 255 is free, gaps are ignored: {2, 5} gives 6, not 3. Once 255 is taken the search
    // starts from 1, so {1, 255} gives 2.
    const struct {
        const char* what;
        std::set<std::uint8_t> used;
        int next;  // 0: none
    } cases[] = {
        {"an empty file", {}, 1},
        {"one container", {1}, 2},
        {"a gap below the highest stays", {2, 5}, 6},
        {"254 is the highest", Ids(1, 254), 255},
        {"255 taken, the lowest free", Ids(1, 255, {7, 9}), 7},
        {"only 255 taken", {255}, 1},
        {"255 and 1 taken", {1, 255}, 2},
        {"all taken", Ids(1, 255), 0},
    };
    for (const auto& c : cases) {
        const std::optional<std::uint8_t> next = NextContainerId(c.used);
        EXPECT_EQ(next.value_or(0), c.next) << c.what;
    }
}

class ContainerStoreTest : public IconFixture {
protected:
    void SetUp() override
    {
        // The base class creates the container file and sets the data directory, both of which
        // OpenContainers needs.
        IconFixture::SetUp();
        file_.reset(OpenContainers());
        store_ = std::make_unique<TContainerStore>(*file_);
    }

    // Adds a container that is expected to fit and returns its id. EXPECT is used because ASSERT
    // cannot return from a function with a result.
    int Add(const QString& name = QStringLiteral("ikon"), int kind = 3)
    {
        const TInsertResult result = store_->Insert(name, std::uint8_t(kind), IconFileOf({16}));
        EXPECT_FALSE(result.Full);
        return result.Id;
    }

    // Declared before the store that works on it, so that it is destroyed after it.
    std::unique_ptr<TTopFile> file_;
    std::unique_ptr<TContainerStore> store_;
};

// The first container of an empty file gets 1; a deleted highest id is
// given again, a deleted lower one not before 255 is taken.
TEST_F(ContainerStoreTest, IdsFollowTheHighestAndADeletedHighestIsReused)
{
    EXPECT_EQ(Add(), 1);
    EXPECT_EQ(Add(), 2);
    EXPECT_EQ(Add(), 3);
    ASSERT_TRUE(store_->Delete(3));
    EXPECT_EQ(Add(), 3);
    // Removing 1 leaves 3 as the highest id, so the next one is 4 and the gap stays.
    ASSERT_TRUE(store_->Delete(1));
    EXPECT_EQ(Add(), 4);
    const std::map<int, QByteArray> stored = StoredRecords();
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_FALSE(stored.count(1));
}

TEST_F(ContainerStoreTest, WithEveryIdTakenANewOneIsRefusedAndNothingWritten)
{
    // The records are written directly with chosen ids, bypassing the store's own numbering, to
    // leave exactly one gap at 100.
    for (int id = 1; id <= 255; ++id)
        if (id != 100)
            StoreContainer(id, QStringLiteral("k"), 0, IconFileOf({16}));
    EXPECT_EQ(Add(), 100) << "255 taken: the lowest free";
    const TInsertResult full = store_->Insert(QStringLiteral("több"), 3, IconFileOf({16}));
    EXPECT_TRUE(full.Full);
    EXPECT_EQ(full.Id, 0);
    EXPECT_EQ(ContainerStoreFullText(), QStringLiteral("Legfeljebb 255 konténer lehet"));
    EXPECT_EQ(StoredRecords().size(), 255u);
}

// The fixed part as other readers find it: the id, the name blank-filled or
// cut to 50, the kind, zeros, and the icon file after offset 151.
TEST_F(ContainerStoreTest, ARecordHoldsIdNameKindZerosAndTheIcon)
{
    const QByteArray icon = IconFileOf({16, 32});
    // 69 characters, well over the field's 50. Code page 1250 uses one byte per letter, so 50
    // bytes hold 50 characters, accents included.
    const QString longName = QStringLiteral("Árvíztűrő tükörfúrógép ").repeated(3);
    ASSERT_EQ(store_->Insert(QStringLiteral("Telefon"), 3, icon).Id, 1);
    ASSERT_EQ(store_->Insert(longName, 4, icon).Id, 2);
    const std::map<int, QByteArray> stored = StoredRecords();
    const QByteArray& first = stored.at(1);
    ASSERT_EQ(first.size(), 151 + icon.size());
    EXPECT_EQ(first.mid(1, 50), QByteArray("Telefon").leftJustified(50, ' '));
    EXPECT_EQ(int(first.at(51)), 3);
    // 1 byte of id, 50 of name, 1 of kind and these 99 zeros add up to the icon's offset, 151.
    EXPECT_EQ(first.mid(52, 99), QByteArray(99, '\0'));
    EXPECT_EQ(first.mid(151), icon);
    EXPECT_EQ(FromCp1250(QByteArrayView(stored.at(2).constData() + 1, 50)), longName.left(50));
    EXPECT_EQ(int(stored.at(2).at(51)), 4);

    const std::optional<TContainer> read = store_->Read(2);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name, longName.left(50).trimmed());
    EXPECT_EQ(read->Kind, 4);
    EXPECT_EQ(read->Icon, icon);
}

// A rename rewrites the name alone; a change takes name, kind and icon, and
// the record's length follows the new icon.
TEST_F(ContainerStoreTest, RenameKeepsTheRestAndUpdateTakesTheNewIconsLength)
{
    // The large icon makes a record of 151 + 54999 = 55150 bytes. The small one has 6 + 16 + 40 =
    // 62 bytes, so the record must shrink to 213 on update, with no tail of the old icon left.
    const QByteArray large = IconFileOf({16, 32}, 54999);
    const QByteArray small = IconFileOf({16});
    ASSERT_EQ(store_->Insert(QStringLiteral("régi"), 3, large).Id, 1);
    ASSERT_TRUE(store_->Rename(1, QStringLiteral("új név")));
    QByteArray stored = StoredRecords().at(1);
    EXPECT_EQ(FromCp1250(QByteArrayView(stored.constData() + 1, 50)).trimmed(), QStringLiteral("új név"));
    EXPECT_EQ(int(stored.at(51)), 3);
    EXPECT_EQ(stored.mid(151), large);

    ASSERT_TRUE(store_->Update(1, QStringLiteral("kicsi"), 2, small));
    stored = StoredRecords().at(1);
    EXPECT_EQ(stored.size(), 151 + small.size());
    EXPECT_EQ(FromCp1250(QByteArrayView(stored.constData() + 1, 50)).trimmed(), QStringLiteral("kicsi"));
    EXPECT_EQ(int(stored.at(51)), 2);
    EXPECT_EQ(stored.mid(151), small);
}

// A record of any size is deleted by its id; one that is gone answers false
// and changes nothing.
TEST_F(ContainerStoreTest, DeleteTakesARecordOfAnySizeAndAMissingOneChangesNothing)
{
    ASSERT_EQ(store_->Insert(QStringLiteral("nagy"), 3, IconFileOf({16}, 54999)).Id, 1);
    ASSERT_EQ(Add(), 2);
    EXPECT_TRUE(store_->Delete(1));
    EXPECT_FALSE(store_->Delete(1));
    // Status 4 is Btrieve's "key not found": the second delete failed because the record is gone,
    // not through another error.
    EXPECT_EQ(file_->Status, 4);
    EXPECT_FALSE(store_->Read(1));
    EXPECT_FALSE(store_->Rename(1, QStringLiteral("x")));
    EXPECT_FALSE(store_->Update(1, QStringLiteral("x"), 3, IconFileOf({16})));
    const std::map<int, QByteArray> stored = StoredRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored.count(2));
}

// Twice 120 is 240, which stays below the 255 ids, so no add may fail for lack of room.
constexpr int kEachAdds = 120;

QString ReadyFile() { return PrgIni().DataDir + QStringLiteral("/adding"); }

// Another workstation adds its containers while this one adds its own.
const bool kOtherAdds = otherworkstation::Register("containers-added-elsewhere", [] {
    TTopFile file(PrgIni().DataDir, QStringLiteral("KONTENER.BDT"), 0, nullptr);
    TContainerStore store(file);
    // Created only once the file and store are open, so the test starts its own adds when this
    // side is ready to insert.
    QFile(ReadyFile()).open(QIODevice::WriteOnly);
    for (int i = 0; i < kEachAdds; ++i)
        if (store.Insert(QStringLiteral("másik gép"), 3, IconFileOf({16})).Id == 0)
            return 1;
    return 0;
});

// Two workstations adding at once get an id each: none is lost to the
// other's and every add succeeds.
TEST_F(ContainerStoreTest, TwoWorkstationsAddingAtOnceGetAnIdEach)
{
    int otherStatus = -1;
    // Run gives its status only when the other side has finished, so it needs its own thread for
    // the two to overlap.
    std::thread other([&otherStatus] { otherStatus = otherworkstation::Run("containers-added-elsewhere"); });
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(ReadyFile()) && !deadline.hasExpired())
        QThread::msleep(1);
    int failed = 0;
    for (int i = 0; i < kEachAdds; ++i)
        if (store_->Insert(QStringLiteral("ez a gép"), 3, IconFileOf({16})).Id == 0)
            ++failed;
    // Joined before otherStatus is read, and before an ASSERT could leave the test with the thread
    // still running, which would end the program.
    other.join();
    EXPECT_EQ(otherStatus, 0);
    EXPECT_EQ(failed, 0);
    const std::map<int, QByteArray> stored = StoredRecords();
    ASSERT_EQ(stored.size(), size_t(2 * kEachAdds));
    // 240 different ids with 1 as the lowest and 240 as the highest leave no gap.
    EXPECT_EQ(stored.begin()->first, 1);
    EXPECT_EQ(stored.rbegin()->first, 2 * kEachAdds);
}

} // namespace
