// Owner names, percentages, variable-length records, damaged stores and the
// limit of folders in one transaction.
#include "Fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

TEST_F(FixtureFile, OwnerNameGuardsTheFileAndIsNotStoredInTheClear) {
    // The name is given by whoever makes the files (the owner role on the
    // server); every other opening meets it.
    ASSERT_EQ(file.Close(), 0);
    File named;
    ASSERT_EQ(named.Open(OwnersPath(path)), 0);
    char owner[8] = {'S', 'E', 'C', 'R', 'E', 'T', '9', 'Q'};
    ASSERT_EQ(named.Op(op::kSetOwner, owner, 8, 2), 0);
    EXPECT_EQ(named.Op(op::kSetOwner, owner, 8, 2), st::kOwnerAlreadySet);
    ASSERT_EQ(named.Close(), 0);
    File other;
    EXPECT_EQ(other.Open(path), st::kInvalidOwner);
    EXPECT_EQ(other.Open(path, 0, "WRONG"), st::kInvalidOwner);
    ASSERT_EQ(other.Open(path, 0, "SECRET9Q"), 0);
    ASSERT_EQ(other.Close(), 0);

    std::ifstream in(folder.path + "/records.db", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("SECRET9Q"), std::string::npos);

    // The owner change of the users file (the owner role's): open with the
    // old name, clear, set anew.
    ASSERT_EQ(other.Open(OwnersPath(path), 0, "SECRET9Q"), 0);
    ASSERT_EQ(other.Op(op::kClearOwner, nullptr, 0, 0), 0);
    char next[8] = {'N', 'E', 'X', 'T', 0, 0, 0, 0};
    ASSERT_EQ(other.Op(op::kSetOwner, next, 8, 2), 0);
    ASSERT_EQ(other.Close(), 0);
    EXPECT_EQ(other.Open(path, 0, "SECRET9Q"), st::kInvalidOwner);
    EXPECT_EQ(other.Open(path, 0, "NEXT"), 0);
}

TEST_F(FixtureFile, ReadOnlyAndExclusiveOpens) {
    File reader;
    ASSERT_EQ(reader.Open(path, engine::openmode::kReadOnly), 0);
    Rec r = MakeRec("R", 1, 0, "a");
    EXPECT_EQ(reader.Insert(r), st::kAccessDenied);
    ASSERT_EQ(file.Insert(r), 0);
    EXPECT_EQ(reader.Get(op::kGetFirst, r, 0), 0);
    File exclusive;
    EXPECT_EQ(exclusive.Open(path, engine::openmode::kExclusive), st::kIncompatibleMode);
    ASSERT_EQ(reader.Close(), 0);
    ASSERT_EQ(file.Close(), 0);
    ASSERT_EQ(exclusive.Open(path, engine::openmode::kExclusive), 0);
    EXPECT_EQ(reader.Open(path), st::kIncompatibleMode);
}

TEST_F(FixtureFile, PercentagesFollowKeyOrder) {
    Rec r;
    int32_t share = 5000;
    EXPECT_EQ(file.Op(op::kGetByPercentage, &share, 4, kNum), st::kEndOfFile);
    for (int32_t i = 0; i < 100; ++i) {
        r = MakeRec("P", 99 - i, 0, "p");
        ASSERT_EQ(file.Insert(r), 0);
    }
    struct { int32_t share; int32_t num; } gets[] = {{0, 0}, {5000, 50}, {9999, 99}, {10000, 99}};
    for (auto c : gets) {
        union { int32_t share; Rec rec; } buffer{};
        buffer.share = c.share;
        ASSERT_EQ(file.Op(op::kGetByPercentage, &buffer, sizeof buffer, kNum), 0);
        EXPECT_EQ(buffer.rec.num, c.num);
    }
    Rec next;
    ASSERT_EQ(file.Get(op::kGetNext, next, kNum), st::kEndOfFile);
    struct { int32_t num; int32_t share; } finds[] = {{0, 0}, {25, 2500}, {-5, 0}, {1000, 10000}};
    for (auto c : finds) {
        std::vector<uint8_t> data(2048);
        file.SetKey(c.num);
        ASSERT_EQ(file.Op(op::kFindPercentage, data, kNum), 0);
        EXPECT_EQ(file.dataLen, 4u);
        int32_t found;
        std::memcpy(&found, data.data(), 4);
        EXPECT_EQ(found, c.share);
    }
}

namespace {

// Find Percentage of a key value, in hundredths of a per cent.
int32_t FindPercentage(File& file, int32_t num) {
    std::vector<uint8_t> data(64);
    file.SetKey(num);
    EXPECT_EQ(file.Op(op::kFindPercentage, data, kNum), 0);
    int32_t found = 0;
    std::memcpy(&found, data.data(), 4);
    return found;
}

} // namespace

// In a large file the percentage is an estimate: within half a per cent of
// the exact rank, also after this process's own inserts.
TEST_F(FixtureFile, PercentagesOfALargeFileAreWithinHalfAPerCent) {
    constexpr int32_t kRecords = 20000;
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    for (int32_t i = 0; i < kRecords; ++i) {
        Rec r = MakeRec("L", int32_t((int64_t(i) * 7919) % kRecords), 0, "large");
        ASSERT_EQ(file.Insert(r), 0);
    }
    ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    auto expectNear = [&](int32_t num, int64_t below, int64_t count) {
        SCOPED_TRACE(num);
        EXPECT_NEAR(FindPercentage(file, num), double(below * 10000 / count), 50);
    };
    for (const int32_t num : {0, 1, 137, 5000, 10001, 19998, 19999, 25000})
        expectNear(num, std::min(num, kRecords), kRecords);
    // A thousand more records below every other: five per cent of the file.
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    for (int32_t i = 0; i < 1000; ++i) {
        Rec r = MakeRec("M", -1 - i, 0, "more");
        ASSERT_EQ(file.Insert(r), 0);
    }
    ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    for (const int32_t num : {0, 5000, 19999})
        expectNear(num, num + 1000, kRecords + 1000);
}

TEST(EngineFiles, VariableLengthRecordsKeepTheirTailAndShortBuffersGetTheLeadingBytes) {
    TempFolder folder;
    engine::FileSpec spec;
    spec.recordLength = 10;
    spec.variableLength = true;
    spec.keys.push_back(Key(engine::kKeyModifiable, {Seg(1, 4, 'c')}));
    const std::string path = folder.path + "/NOTES.DAT";
    ASSERT_EQ(Create(path, spec), 0);
    File file;
    ASSERT_EQ(file.Open(path), 0);
    char record[25];
    for (int i = 0; i < 25; ++i)
        record[i] = char('a' + i);
    ASSERT_EQ(file.Op(op::kInsert, record, 25, 0), 0);
    char back[30] = {};
    ASSERT_EQ(file.Op(op::kGetFirst, back, 30, 0), 0);
    EXPECT_EQ(file.dataLen, 25u);
    EXPECT_EQ(std::memcmp(back, record, 25), 0);
    char part[12] = {};
    EXPECT_EQ(file.Op(op::kGetFirst, part, 12, 0), st::kDataBufferTooShort);
    EXPECT_EQ(std::memcmp(part, record, 12), 0);
}

TEST(EngineFiles, DamagedStoresAnswerWithAStatus) {
    SKIP_ON_SERVER("overwrites the store file");
    TempFolder folder;
    const std::string store = folder.path + "/records.db";
    {
        std::ofstream out(store, std::ios::binary);
        for (int i = 0; i < 5000; ++i)
            out.put(char(i * 7919 % 251));
    }
    File file;
    EXPECT_NE(file.Open(folder.path + "/FIX.BDT"), 0);
    ASSERT_EQ(file.block[0], 0);

    // A real store cut in half.
    std::filesystem::remove(store);
    ASSERT_EQ(Create(folder.path + "/FIX.BDT", FixtureSpec()), 0);
    {
        File writer;
        ASSERT_EQ(writer.Open(folder.path + "/FIX.BDT"), 0);
        ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
        for (int32_t i = 0; i < 2000; ++i) {
            Rec r = MakeRec("T", i, i, "trunc");
            ASSERT_EQ(writer.Insert(r), 0);
        }
        ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    }
    // The cut copy goes to a folder this process has not attached yet.
    const auto size = std::filesystem::file_size(store);
    std::filesystem::resize_file(store, size / 2);
    const std::string copy = folder.path + "/half";
    std::filesystem::create_directory(copy);
    std::filesystem::copy_file(store, copy + "/records.db");
    File damaged;
    const int16_t opened = damaged.Open(copy + "/FIX.BDT");
    int16_t last = opened;
    if (opened == 0) {
        Rec r;
        int guard = 0;
        for (last = damaged.Get(op::kGetFirst, r, kAmount); last == 0 && guard < 5000; ++guard)
            last = damaged.Get(op::kGetNext, r, kAmount);
    }
    EXPECT_NE(last, st::kEndOfFile);
    EXPECT_NE(last, 0);
}

TEST(EngineFiles, AnEleventhFolderInOneTransactionIsRefused) {
    SKIP_ON_SERVER("SQLite attaches at most ten stores; the server has no such limit");
    std::vector<std::unique_ptr<TempFolder>> folders;
    for (int i = 0; i < 11; ++i) {
        folders.push_back(std::make_unique<TempFolder>());
        ASSERT_EQ(Create(folders.back()->path + "/F.BDT", FixtureSpec()), 0);
    }
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    std::vector<std::unique_ptr<File>> files;
    for (int i = 0; i < 10; ++i) {
        files.push_back(std::make_unique<File>());
        ASSERT_EQ(files.back()->Open(folders[size_t(i)]->path + "/F.BDT"), 0);
        Rec r = MakeRec("M", i, 0, "m");
        ASSERT_EQ(files.back()->Insert(r), 0);
    }
    File eleventh;
    EXPECT_EQ(eleventh.Open(folders[10]->path + "/F.BDT"), st::kTransactionMaxFiles);
    ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    files.pop_back();  // outside a transaction an unused store makes room
    EXPECT_EQ(eleventh.Open(folders[10]->path + "/F.BDT"), 0);
}

// Every store keeps its journal between transactions (attached inside a
// transaction too). One removed meanwhile by another program is made afresh
// where every process looks for it, not written on unseen; and the journal
// of another program that deletes its journal at its commit is not taken
// for a hot one (which would roll that commit back).
TEST(EngineFiles, EveryStoreKeepsItsJournalWhereOthersSeeIt) {
    SKIP_ON_SERVER("the server keeps no journal files");
    TempFolder folder, later;
    ASSERT_EQ(Create(folder.path + "/FIX.BDT", FixtureSpec()), 0);
    ASSERT_EQ(Create(later.path + "/FIX.BDT", FixtureSpec()), 0);
    File file, inside;
    ASSERT_EQ(file.Open(folder.path + "/FIX.BDT"), 0);
    auto commitFive = [](File& into, int32_t first) {
        ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
        for (int32_t i = first; i < first + 5; ++i) {
            Rec r = MakeRec("J", i, i, "journal");
            ASSERT_EQ(into.Insert(r), 0);
        }
        ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    };
    const std::string journal = folder.path + "/records.db-journal";
    commitFive(file, 0);
    ASSERT_TRUE(std::filesystem::exists(journal));
    std::filesystem::remove(journal);
    commitFive(file, 10);
    // The header sector and, after it, the pages the commit saved first.
    ASSERT_TRUE(std::filesystem::exists(journal));
    EXPECT_GT(std::filesystem::file_size(journal), 4096u);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path + "/records.db").c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 2000);
    EXPECT_EQ(sqlite3_exec(other, "PRAGMA journal_mode = DELETE; DELETE FROM \"FIX.BDT\" WHERE pos = 1",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_FALSE(std::filesystem::exists(journal));
    Rec first{};
    ASSERT_EQ(file.Get(op::kGetFirst, first, kCodeNum), 0);
    EXPECT_EQ(first.num, 1);  // record 0, at position 1, is gone
    commitFive(file, 20);
    EXPECT_TRUE(std::filesystem::exists(journal));

    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    ASSERT_EQ(inside.Open(later.path + "/FIX.BDT"), 0);
    Rec r = MakeRec("J", 1, 1, "inside");
    ASSERT_EQ(inside.Insert(r), 0);
    ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    EXPECT_TRUE(std::filesystem::exists(later.path + "/records.db-journal"));
}
