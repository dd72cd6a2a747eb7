// The file verbs: record files are tables of their folder's store and are
// only ever copied, renamed, listed, exported or checked through the engine.
#include "Fixture.h"

#include "engine/RecordFiles.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

namespace {

// Each test gets two folders of its own, and since a folder has one store, a test can run a verb
// within one store or across two. Fill and Contents open a handle of their own that lasts only for
// the call. The verbs tested below refuse a file that is still open, so a handle kept in the
// fixture would turn expected successes into kFileLocked.
struct RecordFileVerbs : ::testing::Test {
    TempFolder a, b;
    std::string In(const TempFolder& f, const std::string& name) { return f.path + "/" + name; }

    // Inserts records numbered 1 to count, so in a newly created file the number and the position
    // of a record agree. A failed ASSERT leaves only this helper, not the test that called it,
    // which goes on with the file as it stands.
    void Fill(const std::string& path, int count) {
        File file;
        ASSERT_EQ(file.Open(path), 0);
        for (int i = 1; i <= count; ++i) {
            Rec r = MakeRec("F", i, i, "fill");
            ASSERT_EQ(file.Insert(r), 0);
        }
    }
    // Reads a file in position order, not by a key, and returns a (position, number) pair for each
    // record. Two files compare equal only when their records also sit at the same positions.
    // EXPECT is used for the open because a function that returns a value cannot hold an ASSERT.
    std::vector<std::pair<int32_t, int32_t>> Contents(const std::string& path) {
        File file;
        EXPECT_EQ(file.Open(path), 0);
        std::vector<std::pair<int32_t, int32_t>> seen;
        Rec r;
        for (int16_t s = file.Get(op::kStepFirst, r, 0); s == 0; s = file.Get(op::kStepNext, r, 0)) {
            // The position comes back as four bytes at the start of the buffer. The union gives
            // the call a buffer as large as a record, and the zeroed start makes a position that
            // was not written show as 0.
            union { int32_t pos; Rec rec; } probe{};
            // The number is stored with 0 in the position's place, which is filled in once the
            // engine has reported it. The position asked for is that of the current record, so it
            // must be read before the next step moves on.
            seen.emplace_back(0, r.num);
            file.Op(op::kGetPosition, &probe, 4, 0);
            seen.back().first = probe.pos;
        }
        return seen;
    }
};

} // namespace

TEST_F(RecordFileVerbs, ExistsCreateFromTemplateAndCopy) {
    const std::string source = In(a, "BIZFEJ.BDT");
    EXPECT_FALSE(engine::RecordFileExists(source));
    ASSERT_EQ(Create(source, FixtureSpec()), 0);
    EXPECT_TRUE(engine::RecordFileExists(source));
    // Neither the case of the name nor the kind of slash before it matters: this is the file
    // created above as BIZFEJ.BDT.
    EXPECT_TRUE(engine::RecordFileExists(a.path + "\\bizfej.bdt"));
    // A space inside a name counts, so this names a different file.
    EXPECT_FALSE(engine::RecordFileExists(In(a, "BIZ FEJ.BDT")));
    Fill(source, 3);
    {
        File file;  // the third record goes; its position must stay used in copies
        ASSERT_EQ(file.Open(source), 0);
        Rec r;
        // Delete acts on the current record, so the read of the last number, 3, chooses what goes.
        ASSERT_EQ(file.Get(op::kGetLast, r, kNum), 0);
        ASSERT_EQ(file.Delete(), 0);
    }
    // A template hands over its structure only: source holds two records at this point, yet the
    // new file reads as empty.
    ASSERT_EQ(engine::CreateFromTemplate(source, In(b, "BIZFEJ26.BDT")), 0);
    EXPECT_TRUE(Contents(In(b, "BIZFEJ26.BDT")).empty());
    ASSERT_EQ(engine::CopyRecordFile(source, In(b, "COPY.BDT")), 0);
    using Rows = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(Contents(In(b, "COPY.BDT")), (Rows{{1, 1}, {2, 2}}));
    File copy;
    ASSERT_EQ(copy.Open(In(b, "COPY.BDT")), 0);
    Rec r = MakeRec("N", 9, 9, "new");
    ASSERT_EQ(copy.Insert(r), 0);
    // The copy holds positions 1 and 2, but the next insert gets 4, not 3, because the copy also
    // takes over how far positions were used.
    EXPECT_EQ(copy.Position(), 4);
    // The handle named copy is still open here, so its file cannot be overwritten.
    EXPECT_EQ(engine::CopyRecordFile(source, In(b, "COPY.BDT")), st::kFileLocked);
    EXPECT_EQ(engine::CreateFromTemplate(In(a, "NONE.BDT"), In(b, "X.BDT")), st::kFileNotFound);
}

// A file made to be filled record by record refuses a unique key's
// duplicate from the start and, its keys built, keeps every key a file made
// from the same template keeps, its records read by each.
TEST_F(RecordFileVerbs, AFileMadeForFillingRefusesDuplicatesAndGainsEveryKeyWhenBuilt) {
    ASSERT_EQ(Create(In(a, "TEMPLATE.BDT"), FixtureSpec()), 0);
    ASSERT_EQ(engine::CreateFromTemplate(In(a, "TEMPLATE.BDT"), In(a, "MADE.BDT")), 0);
    // Made in the other folder, so the template's store and the new file's store differ.
    ASSERT_EQ(engine::CreateForFill(In(a, "TEMPLATE.BDT"), In(b, "FILL.BDT")), 0);
    {
        File file;
        ASSERT_EQ(file.Open(In(b, "FILL.BDT")), 0);
        for (int i = 5; i >= 1; --i) {
            // The third argument runs against the number: record 5 carries 1 and record 1 carries
            // 5. A read through the wrong key then shows up as a reversed list below.
            Rec r = MakeRec("F", i, 6 - i, "fill");
            ASSERT_EQ(file.Insert(r), 0);
        }
        // Only the code F and the number 3 repeat an earlier record. The other two values are new,
        // so the refusal comes from the unique key over code and number, before BuildKeys has run.
        Rec again = MakeRec("F", 3, 9, "again");
        EXPECT_EQ(file.Insert(again), st::kDuplicateKey);
    }
    ASSERT_EQ(engine::BuildKeys(In(b, "FILL.BDT")), 0);
    // The spec gives only a lower bound for the indexes in the store. The exact count is taken
    // from the file made the ordinary way, and the filled file must match it.
    const int made = StoredIndexCount(a.path, "MADE.BDT");
    EXPECT_GE(made, int(FixtureSpec().keys.size()));
    EXPECT_EQ(StoredIndexCount(b.path, "FILL.BDT"), made);
    // Built again, a file's keys stay as they are.
    EXPECT_EQ(engine::BuildKeys(In(a, "MADE.BDT")), 0);
    EXPECT_EQ(StoredIndexCount(a.path, "MADE.BDT"), made);
    EXPECT_EQ(engine::BuildKeys(In(b, "NONE.BDT")), st::kFileNotFound);
    File file;
    ASSERT_EQ(file.Open(In(b, "FILL.BDT")), 0);
    const std::vector<std::pair<int, std::vector<int32_t>>> orders = {
        {0, {1, 2, 3, 4, 5}}, {1, {5, 4, 3, 2, 1}}, {3, {1, 2, 3, 4, 5}}};
    // Each order is read to the first nonzero status, so a missing or an extra record fails the
    // comparison as well as a wrong order.
    for (const auto& [key, expected] : orders) {
        std::vector<int32_t> seen;
        Rec r;
        for (int16_t s = file.Get(op::kGetFirst, r, int8_t(key)); s == 0; s = file.Get(op::kGetNext, r, int8_t(key)))
            seen.push_back(r.num);
        EXPECT_EQ(seen, expected) << "key " << key;
    }
}

TEST_F(RecordFileVerbs, RenameDeleteAndList) {
    for (const char* name : {"BIZFEJ25.BDT", "BIZFEJ26.BDT", "SZAMLA26.BDT", "USERSNAM.DAT"})
        ASSERT_EQ(Create(In(a, name), FixtureSpec()), 0);
    Fill(In(a, "SZAMLA26.BDT"), 2);
    // The patterns ignore case, ? stands for one character and * for any run of them. A lone ?
    // finds nothing because each name here is longer than one character. The lists are compared as
    // sequences, so the order of the names counts too.
    struct { const char* pattern; std::vector<std::string> names; } lists[] = {
        {"bizfej??.bdt", {"BIZFEJ25.BDT", "BIZFEJ26.BDT"}},
        {"*.DAT", {"USERSNAM.DAT"}},
        {"*26*", {"BIZFEJ26.BDT", "SZAMLA26.BDT"}},
        {"?", {}},
    };
    for (const auto& c : lists) {
        std::vector<std::string> names;
        ASSERT_EQ(engine::ListRecordFiles(a.path, c.pattern, names), 0);
        EXPECT_EQ(names, c.names) << c.pattern;
    }
    // A rename never replaces an existing file. The refused call must leave BIZFEJ25.BDT in place,
    // as the next rename starts from it.
    EXPECT_EQ(engine::RenameRecordFile(In(a, "BIZFEJ25.BDT"), In(a, "BIZFEJ26.BDT")), st::kFileExists);
    ASSERT_EQ(engine::RenameRecordFile(In(a, "BIZFEJ25.BDT"), In(a, "BIZFEJ24.BDT")), 0);
    EXPECT_FALSE(engine::RecordFileExists(In(a, "BIZFEJ25.BDT")));
    EXPECT_TRUE(engine::RecordFileExists(In(a, "BIZFEJ24.BDT")));
    ASSERT_EQ(Create(In(a, "BIZFEJ25.BDT"), FixtureSpec()), 0);  // the old name is free again
    // The target is in another folder, so the records have to move from one store to the other.
    // The old name must vanish from the first, and both records must be readable in the second.
    ASSERT_EQ(engine::RenameRecordFile(In(a, "SZAMLA26.BDT"), In(b, "SZAMLA26.BDT")), 0);
    EXPECT_FALSE(engine::RecordFileExists(In(a, "SZAMLA26.BDT")));
    EXPECT_EQ(Contents(In(b, "SZAMLA26.BDT")).size(), 2u);
    {
        // The open handle alone blocks the delete: once this block ends, the same call succeeds.
        File open;
        ASSERT_EQ(open.Open(In(a, "USERSNAM.DAT")), 0);
        EXPECT_EQ(engine::DeleteRecordFile(In(a, "USERSNAM.DAT")), st::kFileLocked);
    }
    ASSERT_EQ(engine::DeleteRecordFile(In(a, "USERSNAM.DAT")), 0);
    EXPECT_FALSE(engine::RecordFileExists(In(a, "USERSNAM.DAT")));
    EXPECT_EQ(engine::DeleteRecordFile(In(a, "USERSNAM.DAT")), st::kFileNotFound);
}

// A rewritten copy takes a file's place in one step: the original under
// its backup name, or gone; whatever refuses leaves all three as they were.
TEST_F(RecordFileVerbs, ACopyTakesTheFilesPlaceWithTheOriginalAsItsBackup) {
    const std::string file = In(a, "BIZFEJ.BDT"), copy = In(a, "BIZFEJ.BDT.~NEW"), backup = In(a, "BIZFEJ.BDT.~00");
    ASSERT_EQ(Create(file, FixtureSpec()), 0);
    Fill(file, 2);
    ASSERT_EQ(Create(copy, FixtureSpec()), 0);
    Fill(copy, 5);
    ASSERT_EQ(Create(In(b, "ELSE.BDT"), FixtureSpec()), 0);
    // The replacement and the backup must both lie in the file's own folder and must be two
    // different names. Each row breaks one condition and keeps the others valid, so the status can
    // come only from that one.
    struct {
        const char* what;
        std::string replacement, backup;
        int16_t status;
    } refused[] = {
        {"another folder", In(b, "ELSE.BDT"), backup, st::kInvalidFileName},
        {"backup elsewhere", copy, In(b, "BIZFEJ.BDT.~00"), st::kInvalidFileName},
        {"backup is the copy", copy, copy, st::kInvalidFileName},
        {"no replacement", In(a, "NONE.BDT"), backup, st::kFileNotFound},
    };
    for (const auto& c : refused)
        EXPECT_EQ(engine::ReplaceRecordFiles(file, c.replacement, c.backup), c.status) << c.what;
    {
        File reader;  // a handle of this process that is not exclusive
        ASSERT_EQ(reader.Open(file), 0);
        EXPECT_EQ(engine::ReplaceRecordFiles(file, copy, backup), st::kFileLocked);
        // A read-only handle on the replacement blocks the swap as well. The reader on the
        // original is closed first, so the second refusal can come only from this handle.
        File onCopy;
        ASSERT_EQ(onCopy.Open(copy, engine::openmode::kReadOnly), 0);
        reader.Close();
        EXPECT_EQ(engine::ReplaceRecordFiles(file, copy, backup), st::kFileLocked);
    }
    // The verb does not join a transaction that is already open, it refuses. The transaction is
    // ended before the contents are read and before the swap that must succeed.
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    EXPECT_EQ(engine::ReplaceRecordFiles(file, copy, backup), st::kTransactionActive);
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
    // After seven refusals the file still has its 2 records, the copy its 5, and no backup has
    // appeared.
    EXPECT_EQ(Contents(file).size(), 2u);
    EXPECT_EQ(Contents(copy).size(), 5u);
    EXPECT_FALSE(engine::RecordFileExists(backup));

    {
        File exclusive;  // the caller's exclusive open passes to the verb and ends with it
        ASSERT_EQ(exclusive.Open(file, engine::openmode::kExclusive), 0);
        ASSERT_EQ(engine::ReplaceRecordFiles(file, copy, backup), 0);
        Rec r;
        // The exclusive handle does not carry over to the new file under the same name: using it
        // after the swap reports that it is not open.
        EXPECT_EQ(exclusive.Get(op::kGetFirst, r, kNum), st::kFileNotOpen);
    }
    using Rows = std::vector<std::pair<int32_t, int32_t>>;
    // The five records of the copy now stand under the file's name and the two old ones under the
    // backup's, each at its former position.
    EXPECT_EQ(Contents(file), (Rows{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    EXPECT_EQ(Contents(backup), (Rows{{1, 1}, {2, 2}}));
    EXPECT_FALSE(engine::RecordFileExists(copy));
    {
        File again;  // no claim was left behind
        EXPECT_EQ(again.Open(file, engine::openmode::kExclusive), 0);
    }

    // The swap used up the copy's name, so a new, empty copy is made. The backup from the first
    // swap still exists, and a backup name in use is refused rather than overwritten.
    ASSERT_EQ(Create(copy, FixtureSpec()), 0);
    EXPECT_EQ(engine::ReplaceRecordFiles(file, copy, backup), st::kFileExists);
    EXPECT_EQ(Contents(file).size(), 5u);
    ASSERT_EQ(engine::ReplaceRecordFiles(file, copy, ""), 0);  // no backup: the original goes
    // Empty contents prove that the new copy took the place of the five records.
    EXPECT_TRUE(Contents(file).empty());
    EXPECT_FALSE(engine::RecordFileExists(copy));
    ASSERT_EQ(engine::DeleteRecordFile(file), 0);
    // A missing original is no error: the old backup simply takes the name and brings its 2
    // records back. With nothing to set aside, no .~01 file is made, which the listing below
    // confirms.
    ASSERT_EQ(engine::ReplaceRecordFiles(file, backup, In(a, "BIZFEJ.BDT.~01")), 0);  // no original
    EXPECT_EQ(Contents(file).size(), 2u);
    std::vector<std::string> names;
    ASSERT_EQ(engine::ListRecordFiles(a.path, "*", names), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"BIZFEJ.BDT"}));
}

// Several copies take their files' places in one step: a refusal of any
// one of them leaves every file as it was.
TEST_F(RecordFileVerbs, SeveralCopiesTakeTheirPlacesTogetherOrNone) {
    const std::string one = In(a, "KBADAT.BDT"), two = In(a, "KEYWORDS.BDT");
    const std::string oneNew = In(a, "KBADAT.~DL"), twoNew = In(a, "KEYWORDS.~DL");
    // The four files hold 1, 2, 3 and 4 records, so a count alone tells which table stands under a
    // name.
    for (const auto& [path, count] : {std::pair{one, 1}, {two, 2}, {oneNew, 3}, {twoNew, 4}}) {
        ASSERT_EQ(Create(path, FixtureSpec()), 0);
        Fill(path, count);
    }
    // This file exists so that the row using it is refused for its folder and not for a missing
    // file.
    ASSERT_EQ(Create(In(b, "KEYWORDS.BDT"), FixtureSpec()), 0);
    const std::vector<engine::RecordFileSwap> both = {{one, oneNew, ""}, {two, twoNew, ""}};
    // In each row the first swap would be valid by itself and the trouble comes with the second.
    // An engine that swapped one by one would already have replaced the first file by then.
    struct {
        const char* what;
        std::vector<engine::RecordFileSwap> swaps;
        int16_t status;
    } refused[] = {
        {"a name twice", {{one, oneNew, ""}, {two, oneNew, ""}}, st::kInvalidFileName},
        {"one in another folder", {{one, oneNew, ""}, {In(b, "KEYWORDS.BDT"), twoNew, ""}}, st::kInvalidFileName},
        {"the second's copy missing", {{one, oneNew, ""}, {two, In(a, "NONE.~DL"), ""}}, st::kFileNotFound},
    };
    for (const auto& c : refused)
        EXPECT_EQ(engine::ReplaceRecordFiles(c.swaps), c.status) << c.what;
    {
        File reader;  // the second file open: the first is not replaced either
        ASSERT_EQ(reader.Open(two), 0);
        EXPECT_EQ(engine::ReplaceRecordFiles(both), st::kFileLocked);
    }
    // Counts of 1, 2 and 3 show that neither the three refused lists nor the locked file moved
    // anything.
    EXPECT_EQ(Contents(one).size(), 1u);
    EXPECT_EQ(Contents(two).size(), 2u);
    EXPECT_EQ(Contents(oneNew).size(), 3u);

    ASSERT_EQ(engine::ReplaceRecordFiles(both), 0);
    // The files went from 1 and 2 records to 3 and 4, so each took its own copy and not the
    // other's.
    EXPECT_EQ(Contents(one).size(), 3u);
    EXPECT_EQ(Contents(two).size(), 4u);
    std::vector<std::string> names;
    ASSERT_EQ(engine::ListRecordFiles(a.path, "*", names), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"KBADAT.BDT", "KEYWORDS.BDT"}));
}

TEST_F(RecordFileVerbs, ExportAndImportThroughAStandaloneFile) {
    ASSERT_EQ(Create(In(a, "PARTNER.BDT"), FixtureSpec()), 0);
    Fill(In(a, "PARTNER.BDT"), 5);
    const std::string standalone = b.path + "/partner.bak";
    ASSERT_EQ(engine::ExportRecordFile(In(a, "PARTNER.BDT"), standalone), 0);
    // The export is an ordinary file on disk, so it is looked for through the file system and not
    // with RecordFileExists.
    EXPECT_TRUE(std::filesystem::exists(standalone));
    ASSERT_EQ(engine::ExportRecordFile(In(a, "PARTNER.BDT"), standalone), 0);  // replaces
    ASSERT_EQ(engine::ImportRecordFile(standalone, In(b, "PARTNER2.BDT")), 0);
    // The pairs include positions, so the round trip must keep these as well as the records.
    EXPECT_EQ(Contents(In(b, "PARTNER2.BDT")), Contents(In(a, "PARTNER.BDT")));
    EXPECT_EQ(engine::ImportRecordFile(b.path + "/missing.bak", In(b, "X.BDT")), st::kFileNotFound);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    // Export refuses to run while a transaction is open, even though the same call succeeded twice
    // above.
    EXPECT_EQ(engine::ExportRecordFile(In(a, "PARTNER.BDT"), standalone), st::kTransactionActive);
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
}

// A program that has worked in many folders keeps their stores open for
// later use; an export of several files still finds room for its own.
TEST_F(RecordFileVerbs, AnExportOfSeveralFilesRunsAfterWorkInManyFolders) {
    // The folders are held by pointer until the test ends, so all twelve still exist on disk while
    // the export runs.
    std::vector<std::unique_ptr<TempFolder>> earlier;
    for (int n = 0; n < 12; ++n) {
        earlier.push_back(std::make_unique<TempFolder>());
        ASSERT_EQ(Create(In(*earlier.back(), "WORK.BDT"), FixtureSpec()), 0);
        Fill(In(*earlier.back(), "WORK.BDT"), 1);
    }
    ASSERT_EQ(Create(In(a, "PARTNER.BDT"), FixtureSpec()), 0);
    ASSERT_EQ(Create(In(a, "VOUCHER.BDT"), FixtureSpec()), 0);
    Fill(In(a, "PARTNER.BDT"), 3);
    Fill(In(a, "VOUCHER.BDT"), 4);
    const std::vector<std::string> exports = {b.path + "/partner.bak", b.path + "/voucher.bak"};
    // Sources and targets are paired by their place in the two lists. VOUCHER.BDT has 4 records
    // and PARTNER.BDT 3, so importing the second export would reveal a mix-up.
    ASSERT_EQ(engine::ExportRecordFiles({In(a, "PARTNER.BDT"), In(a, "VOUCHER.BDT")}, exports), 0);
    ASSERT_EQ(engine::ImportRecordFile(exports[1], In(b, "VOUCHER.BDT")), 0);
    EXPECT_EQ(Contents(In(b, "VOUCHER.BDT")), Contents(In(a, "VOUCHER.BDT")));
}

TEST_F(RecordFileVerbs, CheckFindsRecordsThatDisagreeWithTheirKeys) {
    ASSERT_EQ(Create(In(a, "CHECK.BDT"), FixtureSpec()), 0);
    Fill(In(a, "CHECK.BDT"), 4);
    std::vector<std::string> problems;
    EXPECT_EQ(engine::CheckRecordFile(In(a, "CHECK.BDT"), problems), 0);
    EXPECT_TRUE(problems.empty());

    // These statements change the store directly, past the engine. The first alters the stored
    // value of key 1 but not the record, so the two disagree; the second cuts a record down to two
    // bytes.
    DamageStore(a.path, "UPDATE \"CHECK.BDT\" SET k1 = x'00' WHERE pos = 2");
    DamageStore(a.path, "UPDATE \"CHECK.BDT\" SET rec = x'0102' WHERE pos = 3");
    EXPECT_EQ(engine::CheckFolder(a.path, problems), st::kIoError);
    // One message for each damaged record, in order of position. The shortened record is reported
    // for its length alone, with no further messages about its keys.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("position 2: key 1"), std::string::npos);
    EXPECT_NE(problems[1].find("position 3: record length 2"), std::string::npos);
}

// A folder of many files, most of them empty as a new company year's: the
// folder's check still finds what is wrong in every file that holds records,
// wherever it stands among the others, and a file whose table went behind
// the engine's back.
TEST_F(RecordFileVerbs, TheFolderCheckFindsEachDamagedFileAmongManyEmptyOnes) {
    engine::FileSpec small;
    small.recordLength = sizeof(Rec);
    small.keys.push_back(Key(engine::kKeyModifiable, {Seg(1, 4, 'c')}));
    auto name = [](int i) {
        char text[16];
        // Three digits give every name the same length, such as F003.BDT, which fits the buffer
        // with room to spare.
        std::snprintf(text, sizeof text, "F%03d.BDT", i);
        return std::string(text);
    };
    // Files 3 and 220 get the full spec because they are filled with records and key 1 of one of
    // them is damaged later; the small spec has only key 0. One stands near the start and one near
    // the end of the 230.
    for (int i = 0; i < 230; ++i)
        ASSERT_EQ(Create(In(a, name(i)), i == 3 || i == 220 ? FixtureSpec() : small), 0);
    Fill(In(a, name(3)), 3);
    Fill(In(a, name(220)), 3);
    std::vector<std::string> problems;
    EXPECT_EQ(engine::CheckFolder(a.path, problems), 0);
    EXPECT_TRUE(problems.empty());

    DamageStore(a.path, "UPDATE \"F003.BDT\" SET k1 = x'00' WHERE pos = 2");
    DamageStore(a.path, "UPDATE \"F220.BDT\" SET rec = x'0102' WHERE pos = 3");
    // F100.BDT held no records, so its loss can be noticed only by its missing table, not by
    // reading data.
    DamageStore(a.path, "DROP TABLE \"F100.BDT\"");
    EXPECT_EQ(engine::CheckFolder(a.path, problems), st::kIoError);
    // True when some message begins with start and contains part anywhere. The order of the
    // messages is left open.
    auto found = [&](const std::string& start, const std::string& part) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.rfind(start, 0) == 0 && p.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(found("F003.BDT position 2", "key 1"));
    EXPECT_TRUE(found("F220.BDT position 3", "record length 2"));
    EXPECT_TRUE(found("F100.BDT: ", ""));
    // Exactly three messages: the other 227 files, all empty, must not be reported.
    EXPECT_EQ(problems.size(), 3u) << problems.front();
}

// A file made before its table gained keys 2 and 3 (key 2 was defined
// without segments then): it gains them with its records, their positions
// and its owner; a file that differs otherwise, and one held open, stay.
TEST_F(RecordFileVerbs, AFileGainsTheKeysItsTableAddedAndKeepsItsRecords) {
    // Cutting the list to three keeps keys 0 to 2 and drops key 3; key 2 then stays as an entry
    // without segments. The missing keys are thus of two kinds: one defined but empty, one not
    // there at all.
    engine::FileSpec earlier = FixtureSpec();
    earlier.keys.resize(3);
    earlier.keys[2].segments.clear();
    const std::string path = In(a, "LAYERS.BDT");
    ASSERT_EQ(Create(path, earlier), 0);
    {
        File file;
        ASSERT_EQ(file.Open(path), 0);
        // The names fall as the numbers rise, so a descending read by name visits the records in
        // the order of their numbers.
        for (const auto& [num, name] : {std::pair{1, "CCC"}, std::pair{2, "BBB"}, std::pair{3, "AAA"}}) {
            Rec r = MakeRec("L", num, num, name);
            ASSERT_EQ(file.Insert(r), 0);
        }
        Rec r;
        // The first record by code and number is number 1, the one at position 1, and the delete
        // then removes it.
        ASSERT_EQ(file.Get(op::kGetFirst, r, kCodeNum), 0);
        ASSERT_EQ(file.Delete(), 0);  // position 1 stays unused
        // Eight characters without a closing zero: the length is passed with the call.
        char owner[8] = {'O', 'W', 'N', 'E', 'R', '1', '2', '3'};
        ASSERT_EQ(file.Op(op::kSetOwner, owner, 8, 2), 0);
        // Starts as true so that the check below proves the verb sets it to false even when it
        // refuses.
        bool added = true;
        EXPECT_EQ(engine::AddMissingKeys(path, FixtureSpec(), added), st::kFileLocked);
        EXPECT_FALSE(added);
    }
    engine::FileSpec otherLength = FixtureSpec();
    otherLength.recordLength += 1;
    engine::FileSpec otherKey = FixtureSpec();
    // Only the flag that permits duplicates is cleared on key 1. A difference in a key the file
    // already has is refused, not adjusted.
    otherKey.keys[1].flags &= ~engine::kKeyDuplicates;
    bool added = true;
    for (const engine::FileSpec& differing : {otherLength, otherKey}) {
        EXPECT_EQ(engine::AddMissingKeys(path, differing, added), st::kInvalidOperation);
        EXPECT_FALSE(added);
    }

    ASSERT_EQ(engine::AddMissingKeys(path, FixtureSpec(), added), 0);
    EXPECT_TRUE(added);
    EXPECT_EQ(engine::AddMissingKeys(path, FixtureSpec(), added), 0);
    EXPECT_FALSE(added);  // nothing missing any more
    {
        File owned;
        // The owner set before the keys were added still guards the file: without the name the
        // open fails, with it the open succeeds.
        EXPECT_EQ(owned.Open(path), st::kInvalidOwner);
        ASSERT_EQ(owned.Open(path, 0, "OWNER123"), 0);
        std::vector<std::string> names;
        Rec r;
        // The new key 2 (name, descending) and key 3 (number) read the records.
        for (int16_t s = owned.Get(op::kGetFirst, r, kNameDesc); s == 0; s = owned.Get(op::kGetNext, r, kNameDesc))
            names.emplace_back(r.name, 3);
        // CCC went with the deleted record, so the new descending key yields BBB and then AAA.
        EXPECT_EQ(names, (std::vector<std::string>{"BBB", "AAA"}));
        ASSERT_EQ(owned.Get(op::kGetLast, r, kNum), 0);
        EXPECT_EQ(r.num, 3);
        union { int32_t pos; Rec rec; } probe{};
        ASSERT_EQ(owned.Op(op::kGetPosition, &probe, 4, 0), 0);
        // Number 3 is still at position 3, although position 1 is unused. Had the records been
        // packed together while the keys were added, it would stand at 2.
        EXPECT_EQ(probe.pos, 3);
        Rec next = MakeRec("L", 4, 4, "DDD");
        ASSERT_EQ(owned.Insert(next), 0);
        // A new record must land beyond the positions already used and not fill the gap at 1.
        EXPECT_GT(owned.Position(), 3);
    }
    std::vector<std::string> problems;
    EXPECT_EQ(engine::CheckRecordFile(path, problems), 0);
    std::vector<std::string> names;
    ASSERT_EQ(engine::ListRecordFiles(a.path, "*", names), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"LAYERS.BDT"}));  // no table left over
}
