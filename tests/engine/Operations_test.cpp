// Every operation of the engine against the fixture table.
#include "Fixture.h"

#include <algorithm>
#include <functional>

using namespace enginetest;
namespace op = engine::op;

namespace {

// Builds forty records whose pair of code and num stays unique, as key 0 demands, while the other
// keys get duplicates. Codes repeat after 30 records, but by then num has grown by 9: records 0
// and 30 are both "AX0", with num 0 and 9. Equal nums occur too: record 8 holds 7, and record 22
// holds 1 + 6.
std::vector<Rec> SampleRecords() {
    const char* names[] = {"alma", "Beta", "zeta", "alma", "omega", "Kappa", "beta", "mu"};
    const double amounts[] = {0.0, -1.5, 2.25, -0.0001, 1e9, -1e9, 2.25, 0.5};
    std::vector<Rec> records;
    // Both ends of the 32-bit range are here, the smallest written as a subtraction because
    // 2147483648 does not fit an int. Record 14 adds 3 to the largest number and becomes
    // -2147483646, so it must sort near the low end.
    int32_t nums[] = {0, -1, 1, -2147483647 - 1, 2147483647, 256, -256, 65536, 7, -7};
    for (int i = 0; i < 40; ++i) {
        const char code[] = {char('A' + (i % 3)), 'X', char('0' + (i % 10)), 0};
        // The largest numbers wrap round to the smallest, as 32-bit fields do.
        const int32_t num = int32_t(uint32_t(nums[i % 10]) + uint32_t((i / 10) * 3));
        // Stepping the names by 3 visits all eight, since 3 and 8 share no factor, and pairs them
        // with the amounts in a mixed order.
        records.push_back(MakeRec(code, num, amounts[i % 8], names[(i * 3) % 8]));
    }
    return records;
}

// The key values of the records in the order the engine must return them:
// value order, duplicates in insertion order.
template <typename Less>
std::vector<int> ExpectedOrder(const std::vector<Rec>& records, Less less) {
    std::vector<int> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Sorting indexes instead of records makes the result comparable with positions. The sort must
    // be stable: records that compare equal then stay in index order, which is their insertion
    // order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(records[size_t(a)], records[size_t(b)]); });
    return order;
}

// Reads a key from one end to the other and returns the zero-based insertion index of each record
// met. Subtracting 1 from the position gives that index as long as the file was filled from empty
// without deletions, so that position 1 is records[0]. A walk that stops on a status other than
// end of file fails the test.
std::vector<int> WalkPositions(File& file, int8_t key, bool backward) {
    std::vector<int> seen;
    Rec r;
    int16_t s = file.Get(backward ? op::kGetLast : op::kGetFirst, r, key);
    while (s == 0) {
        seen.push_back(file.Position() - 1);
        s = file.Get(backward ? op::kGetPrevious : op::kGetNext, r, key);
    }
    EXPECT_EQ(s, engine::status::kEndOfFile);
    return seen;
}

} // namespace

// Compares the engine's walk along each of the four keys with a sort of the same records in
// memory. The comparisons below restate each key's order in plain C++, so a key added to the
// fixture needs one here as well.
TEST_F(FixtureFile, EveryKeyWalksInTheValuesOwnOrder) {
    const std::vector<Rec> records = SampleRecords();
    for (Rec r : records)
        ASSERT_EQ(file.Insert(r), 0);
    struct Case {
        int8_t key;
        std::function<bool(const Rec&, const Rec&)> less;
    } cases[] = {
        {kCodeNum, [](const Rec& a, const Rec& b) {
             // The text decides first, as unsigned bytes, and num is compared as a signed number
             // between equal codes: "AX0" with 0 comes before "AX0" with 9.
             const int c = std::memcmp(a.code, b.code, 4);
             return c != 0 ? c < 0 : a.num < b.num;
         }},
        {kAmount, [](const Rec& a, const Rec& b) { return a.amount < b.amount; }},
        {kNameDesc, [](const Rec& a, const Rec& b) { return std::memcmp(a.name, b.name, 8) > 0; }},
        {kNum, [](const Rec& a, const Rec& b) { return a.num < b.num; }},
    };
    // Descending order turns round the values but not the duplicates: for two equal names the
    // comparison is false both ways, so they keep their insertion order. Capitals have lower byte
    // values than small letters, so the name key runs from "zeta" down to "alma" and then "Kappa"
    // and "Beta".
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        std::vector<int> expected = ExpectedOrder(records, c.less);
        EXPECT_EQ(WalkPositions(file, c.key, false), expected);
        // Backward: the value runs reversed, duplicates last-inserted first.
        std::vector<int> backward = WalkPositions(file, c.key, true);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(backward, expected);
    }
}

// Looks up values inside, between and beyond the stored ones. The records take positions 1 to 5,
// and the three with num 10 stand at 2, 3 and 4, so the position shows which end of the equal run
// an operation chose.
TEST_F(FixtureFile, PositioningOperationsLandOnTheRightEndOfAnEqualRun) {
    int32_t nums[] = {5, 10, 10, 10, 20};
    for (int i = 0; i < 5; ++i) {
        Rec r = MakeRec("K", nums[i], 0, "n");
        // Key 0 is unique over code and num, so the three records with num 10 need different
        // codes.
        r.code[1] = char('a' + i);
        ASSERT_EQ(file.Insert(r), 0);
    }
    // Searches going up enter the run at its first record, position 2, and Less Or Equal enters at
    // its last, position 4. Status 4 means no equal value, and 9 means nothing lies on the wanted
    // side. A position of 0 marks a row whose position is not checked.
    struct Case {
        uint16_t op;
        int32_t value;
        int16_t status;
        int position;
    } cases[] = {
        {op::kGetEqual, 10, 0, 2},          {op::kGetEqual, 11, 4, 0},
        {op::kGetGreaterOrEqual, 10, 0, 2}, {op::kGetGreaterOrEqual, 11, 0, 5},
        {op::kGetGreater, 10, 0, 5},        {op::kGetGreater, 20, 9, 0},
        {op::kGetLessOrEqual, 10, 0, 4},    {op::kGetLessOrEqual, 9, 0, 1},
        {op::kGetLess, 10, 0, 1},           {op::kGetLess, 5, 9, 0},
        {op::kGetEqualKeyOnly, 10, 0, 0},   {op::kGetEqualKeyOnly, 3, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + " " + std::to_string(c.value));
        Rec r{};
        file.SetKey(c.value);
        EXPECT_EQ(file.Get(c.op, r, kNum), c.status);
        if (c.status == 0 && c.position != 0) {
            EXPECT_EQ(file.Position(), c.position);
            int32_t returned;
            // The key buffer must come back with the key of the record found, not the value
            // searched for: Greater than 10 leaves 20 in it.
            std::memcpy(&returned, file.key, 4);
            EXPECT_EQ(returned, r.num);
        }
    }
    // Key-only Get Equal moves no data, positions for Next, but is no record to update.
    Rec untouched = MakeRec("none", 1, 1, "none");
    Rec copy = untouched;
    file.SetKey(int32_t(10));
    ASSERT_EQ(file.Get(op::kGetEqualKeyOnly, untouched, kNum), 0);
    EXPECT_EQ(std::memcmp(&untouched, &copy, sizeof copy), 0);
    // An update needs a record that was read, and the key-only call read none. The refused update
    // must also leave the place alone, because the Next below still goes on from position 2 to 3.
    EXPECT_EQ(file.Update(untouched, kNum), engine::status::kInvalidPositioning);
    ASSERT_EQ(file.Get(op::kGetNext, untouched, kNum), 0);
    EXPECT_EQ(file.Position(), 3);
}

// A position identifies a record for good: it stays the same when a key value changes, and a
// deleted record's position is not given to a later one.
TEST_F(FixtureFile, PositionsSurviveUpdatesAndAreNeverReused) {
    Rec a = MakeRec("A", 1, 1, "a"), b = MakeRec("B", 2, 2, "b"), c = MakeRec("C", 3, 3, "c");
    ASSERT_EQ(file.Insert(a), 0);
    ASSERT_EQ(file.Insert(b), 0);
    const int32_t posB = file.Position();
    ASSERT_EQ(file.Insert(c), 0);
    const int32_t posC = file.Position();
    file.SetKey(int32_t(2));
    ASSERT_EQ(file.Get(op::kGetEqual, b, kNum), 0);
    b.num = 99;  // moves the record to the end of key 3
    ASSERT_EQ(file.Update(b, kNum), 0);
    EXPECT_EQ(file.Position(), posB);
    Rec r;
    // The place moves with the updated record. From the old value 2 the next record would be num
    // 3, but from 99 there is nothing left.
    EXPECT_EQ(file.Get(op::kGetNext, r, kNum), engine::status::kEndOfFile);
    file.SetKey(int32_t(99));
    ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
    EXPECT_EQ(file.Position(), posB);
    // Delete the last record, insert again: a new position.
    file.SetKey(int32_t(3));
    ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
    ASSERT_EQ(file.Delete(), 0);
    Rec d = MakeRec("D", 4, 4, "d");
    ASSERT_EQ(file.Insert(d), 0);
    // The deleted record held the highest position, so a numbering taken from the highest one
    // still stored would hand out posC again.
    EXPECT_GT(file.Position(), posC);
}

// Get Direct reads a record by position and then lets Next go on along the key named in the call.
// The nums fall while the amounts rise, so the two keys lead from the same record to different
// neighbours.
TEST_F(FixtureFile, GetDirectMakesTheGivenKeyTheCurrentPath) {
    for (int i = 0; i < 6; ++i) {
        Rec r = MakeRec("P", 10 - i, double(i), "x");
        r.code[1] = char('a' + i);
        ASSERT_EQ(file.Insert(r), 0);
    }
    // Position 3 holds num 8, amount 2.
    struct { int8_t key; int32_t nextNum; } cases[] = {{kNum, 9}, {kAmount, 7}};
    for (auto c : cases) {
        // The position goes in through the first four bytes of the data buffer, and the record
        // comes back over it. It must therefore be set again before each call.
        union { int32_t pos; Rec rec; } buffer{};
        buffer.pos = 3;
        ASSERT_EQ(file.Op(op::kGetDirect, &buffer, sizeof buffer, c.key), 0);
        EXPECT_EQ(buffer.rec.num, 8);
        Rec next;
        ASSERT_EQ(file.Get(op::kGetNext, next, c.key), 0);
        // From num 8 the number key leads up to 9, at position 2. From amount 2 the amount key
        // leads to amount 3, whose record at position 4 has num 7.
        EXPECT_EQ(next.num, c.nextNum);
        EXPECT_EQ(file.Get(op::kGetNext, next, c.key == kNum ? kAmount : kNum), engine::status::kDifferentKeyNumber);
    }
    union { int32_t pos; Rec rec; } missing{};
    missing.pos = 77;
    EXPECT_EQ(file.Op(op::kGetDirect, &missing, sizeof missing, 0), engine::status::kInvalidRecordAddress);
}

// Reads by position the very record a backward walk has reached. The result must be the stored
// record, even if another handle changed it after the walk read it, and the walk must be able to
// go on in either direction.
TEST_F(FixtureFile, GetDirectOfTheRecordAWalkStandsOnReadsItAsStored) {
    for (int i = 1; i <= 5; ++i) {
        Rec r = MakeRec("W", i, 0, "x");
        ASSERT_EQ(file.Insert(r), 0);
    }
    File other;
    ASSERT_EQ(other.Open(path), 0);
    struct Case {
        const char* what;
        bool changedByOther;
        int16_t walkOp;
        int32_t then;
    } cases[] = {
        {"backward walk, then on backward", false, op::kGetPrevious, 2},
        {"backward walk, then forward", false, op::kGetNext, 4},
        {"record changed by another handle", true, op::kGetPrevious, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rec r;
        ASSERT_EQ(file.Get(op::kGetLast, r, kNum), 0);
        ASSERT_EQ(file.Get(op::kGetPrevious, r, kNum), 0);
        ASSERT_EQ(file.Get(op::kGetPrevious, r, kNum), 0);
        // Last and two Previous calls pass 5 and 4 and stop at 3, so the neighbours for the next
        // move are 2 and 4.
        ASSERT_EQ(int32_t{r.num}, 3);
        const int32_t standing = file.Position();
        if (c.changedByOther) {
            Rec theirs;
            other.SetKey(int32_t(3));
            ASSERT_EQ(other.Get(op::kGetEqual, theirs, kNum), 0);
            // The amount is not part of the walked key, so the record keeps its place between 2
            // and 4 while its contents change.
            theirs.amount = 7;
            ASSERT_EQ(other.Update(theirs), 0);
        }
        union { int32_t pos; Rec rec; } buffer{};
        buffer.pos = standing;
        ASSERT_EQ(file.Op(op::kGetDirect, &buffer, sizeof buffer, kNum), 0);
        EXPECT_EQ(int32_t{buffer.rec.num}, 3);
        EXPECT_EQ(double{buffer.rec.amount}, c.changedByOther ? 7.0 : 0.0);
        ASSERT_EQ(file.Get(c.walkOp, r, kNum), 0);
        EXPECT_EQ(int32_t{r.num}, c.then);
        // The record read back is the current one: an update over it succeeds.
        buffer.pos = standing;
        // The walk has moved on to 2 or 4, and an update applies to the record read last, so
        // record 3 has to be read again first.
        ASSERT_EQ(file.Op(op::kGetDirect, &buffer, sizeof buffer, kNum), 0);
        Rec mine = buffer.rec;
        mine.amount = 0;
        EXPECT_EQ(file.Update(mine), 0);
    }
}

// After a delete there is no current record, but its place in the key remains as a starting point
// for Next and Previous.
TEST_F(FixtureFile, DeleteLeavesThePositionBetweenTheNeighbours) {
    for (int i = 1; i <= 3; ++i) {
        Rec r = MakeRec("D", i, 0, "x");
        ASSERT_EQ(file.Insert(r), 0);
    }
    Rec r;
    file.SetKey(int32_t(2));
    ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
    ASSERT_EQ(file.Delete(), 0);
    // Both refused calls must leave that place untouched, since the Next that follows still has to
    // find 3 from where 2 was.
    EXPECT_EQ(file.Delete(), engine::status::kInvalidPositioning);
    EXPECT_EQ(file.Update(r, kNum), engine::status::kInvalidPositioning);
    ASSERT_EQ(file.Get(op::kGetNext, r, kNum), 0);
    EXPECT_EQ(r.num, 3);
    file.SetKey(int32_t(3));
    ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
    ASSERT_EQ(file.Delete(), 0);
    ASSERT_EQ(file.Get(op::kGetPrevious, r, kNum), 0);
    // Record 2 is already gone, so the neighbour below the deleted 3 is 1.
    EXPECT_EQ(r.num, 1);
}

// Nums are inserted from 10 down to 7, so position order is the reverse of the number key's order.
// A step that followed the key by mistake would show up at once.
TEST_F(FixtureFile, StepWalksPositionOrderAndSetsNoKeyPath) {
    for (int i = 0; i < 4; ++i) {
        Rec r = MakeRec("S", 10 - i, 0, "x");
        ASSERT_EQ(file.Insert(r), 0);
    }
    std::vector<int32_t> forward, backward;
    Rec r;
    for (int16_t s = file.Get(op::kStepFirst, r, 0); s == 0; s = file.Get(op::kStepNext, r, 0))
        forward.push_back(r.num);
    for (int16_t s = file.Get(op::kStepLast, r, 0); s == 0; s = file.Get(op::kStepPrevious, r, 0))
        backward.push_back(r.num);
    EXPECT_EQ(forward, (std::vector<int32_t>{10, 9, 8, 7}));
    EXPECT_EQ(backward, (std::vector<int32_t>{7, 8, 9, 10}));
    ASSERT_EQ(file.Get(op::kStepFirst, r, 0), 0);
    // A step leaves no key path to continue on, so Next is refused even though a record is
    // current.
    EXPECT_EQ(file.Get(op::kGetNext, r, kNum), engine::status::kInvalidPositioning);
    // A Get sets the physical position too.
    file.SetKey(int32_t(9));
    ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
    ASSERT_EQ(file.Get(op::kStepNext, r, 0), 0);
    // From num 9 at position 2 the step goes to position 3, which holds 8. Going on along the
    // number key would have given 10.
    EXPECT_EQ(r.num, 8);
}

TEST_F(FixtureFile, KeyFlagsAreEnforced) {
    Rec a = MakeRec("U", 1, 0, "a");
    ASSERT_EQ(file.Insert(a), 0);
    Rec again = a;
    EXPECT_EQ(file.Insert(again), engine::status::kDuplicateKey);
    Rec b = MakeRec("U", 2, 0, "a");  // duplicates in the other keys are fine
    ASSERT_EQ(file.Insert(b), 0);
    // The number key would allow a second 1, but together with the code "U" it repeats the first
    // record's unique key 0.
    b.num = 1;
    EXPECT_EQ(file.Update(b), engine::status::kDuplicateKey);

    engine::FileSpec fixed = FixtureSpec();
    // Assigning the flags drops the modifiable flag and keeps duplicates allowed. An update may
    // then still change other fields, such as the amount, but not num.
    fixed.keys[kNum].flags = engine::kKeyDuplicates;  // not modifiable
    ASSERT_EQ(Create(folder.path + "/FIXED.BDT", fixed), 0);
    File other;
    ASSERT_EQ(other.Open(folder.path + "/FIXED.BDT"), 0);
    Rec c = MakeRec("F", 5, 0, "c");
    ASSERT_EQ(other.Insert(c), 0);
    c.amount = 3;
    EXPECT_EQ(other.Update(c), 0);
    c.num = 6;
    EXPECT_EQ(other.Update(c), engine::status::kModifiableKeyError);
}

// Two handles read the same record and both try to change it. The first to write wins, and the
// other is refused until it has read the record again.
TEST_F(FixtureFile, UpdateByAnotherHandleSinceTheReadIsAConflict) {
    Rec a = MakeRec("C", 1, 0, "a");
    ASSERT_EQ(file.Insert(a), 0);
    File other;
    ASSERT_EQ(other.Open(path), 0);
    Rec mine, theirs;
    file.SetKey(int32_t(1));
    ASSERT_EQ(file.Get(op::kGetEqual, mine, kNum), 0);
    other.SetKey(int32_t(1));
    ASSERT_EQ(other.Get(op::kGetEqual, theirs, kNum), 0);
    theirs.amount = 5;
    ASSERT_EQ(other.Update(theirs), 0);
    mine.amount = 6;
    EXPECT_EQ(file.Update(mine), engine::status::kConflict);
    // The refused update does not count as a fresh read, so the delete meets the same conflict.
    // After the next Get, which returns the other handle's amount of 5, it succeeds.
    EXPECT_EQ(file.Delete(), engine::status::kConflict);
    ASSERT_EQ(file.Get(op::kGetEqual, mine, kNum), 0);
    EXPECT_EQ(mine.amount, 5);
    EXPECT_EQ(file.Delete(), 0);
}

TEST_F(FixtureFile, BadCallsGetTheirStatus) {
    Rec r = MakeRec("B", 1, 0, "a");
    ASSERT_EQ(file.Insert(r), 0);
    EXPECT_EQ(file.Get(255, r, 0), engine::status::kInvalidOperation);
    // The fixture has keys 0 to 3, so 4 and -1 lie just outside at either end.
    EXPECT_EQ(file.Get(op::kGetFirst, r, 4), engine::status::kInvalidKeyNumber);
    EXPECT_EQ(file.Get(op::kGetFirst, r, -1), engine::status::kInvalidKeyNumber);
    file.dataLen = sizeof r;
    // Key 0 takes eight bytes, four of code and four of num, so a key buffer declared as seven is
    // one too short.
    EXPECT_EQ(BTRCALL(op::kGetFirst, file.block, &r, &file.dataLen, file.key, 7, kCodeNum),
              engine::status::kKeyBufferTooShort);
    char shortBuffer[10];
    EXPECT_EQ(file.Op(op::kGetFirst, shortBuffer, sizeof shortBuffer, 0), engine::status::kDataBufferTooShort);
    // A data buffer that is too short still receives as much of the record as fits, here the first
    // 10 of 32 bytes, together with the error status.
    EXPECT_EQ(std::memcmp(shortBuffer, &r, sizeof shortBuffer), 0);
    EXPECT_EQ(file.Op(op::kInsert, &r, 20, 0), engine::status::kInvalidRecordLength);
    File never;
    EXPECT_EQ(never.Get(op::kGetFirst, r, 0), engine::status::kFileNotOpen);
    EXPECT_EQ(never.Open(folder.path + "/NOPE.BDT"), engine::status::kFileNotFound);
    // Neither this file nor the next exists, so the status shows that a name with a blank or a
    // quotation mark is refused before the file is looked for.
    EXPECT_EQ(never.Open(folder.path + "/BAD NAME.BDT"), engine::status::kInvalidFileName);
    EXPECT_EQ(never.Open(folder.path + "/x\"y.BDT"), engine::status::kInvalidFileName);
    File fresh;
    ASSERT_EQ(fresh.Open(path), 0);
    EXPECT_EQ(fresh.Get(op::kGetNext, r, 0), engine::status::kInvalidPositioning);
}

// Opens the file through a path that differs in three ways: the last folder in capitals, the file
// name in small letters and a backslash between them.
TEST_F(FixtureFile, NamesAreFoundWithoutRegardToCase) {
    Rec r = MakeRec("N", 1, 0, "a");
    ASSERT_EQ(file.Insert(r), 0);
    std::string upperFolder = folder.path;
    const size_t last = upperFolder.rfind('/');
    for (size_t i = last + 1; i < upperFolder.size(); ++i)
        upperFolder[i] = char(std::toupper(upperFolder[i]));
    File other;
    ASSERT_EQ(other.Open(upperFolder + "\\fix.bdt"), 0);
    EXPECT_EQ(other.Get(op::kGetFirst, r, 0), 0);
}

TEST_F(FixtureFile, StatReportsTheDefinitionAndCreateReplaces) {
    for (int i = 0; i < 3; ++i) {
        Rec r = MakeRec("T", i, 0, "a");
        ASSERT_EQ(file.Insert(r), 0);
    }
    std::vector<uint8_t> stat(2765);
    ASSERT_EQ(file.Op(op::kStat, stat, 0), 0);
    // The call sets the length to the bytes it filled in. The Create and the comparison below use
    // it to tell the definition from the unused rest of the buffer.
    const uint32_t statLength = file.dataLen;
    uint16_t recordLength, keyCount;
    uint32_t count;
    // The fields are copied out because the count starts at byte 6, which is not aligned for a
    // 32-bit read.
    std::memcpy(&recordLength, &stat[0], 2);
    std::memcpy(&keyCount, &stat[4], 2);
    std::memcpy(&count, &stat[6], 4);
    EXPECT_EQ(recordLength, sizeof(Rec));
    EXPECT_EQ(keyCount, 4);
    EXPECT_EQ(count, 3u);
    std::vector<uint8_t> tiny(12);
    EXPECT_EQ(file.Op(op::kStat, tiny, 0), engine::status::kDataBufferTooShort);
    // The leading bytes arrive in spite of the error. The record length of 32 fits in one byte and
    // is stored low byte first, so byte 0 is enough to check it.
    EXPECT_EQ(tiny[0], sizeof(Rec));
    // A buffer ending before the record count: the leading bytes, uncounted.
    std::vector<uint8_t> lengthOnly(4);
    EXPECT_EQ(file.Op(op::kStat, lengthOnly, 0), engine::status::kDataBufferTooShort);
    EXPECT_EQ(lengthOnly[0], sizeof(Rec));
    EXPECT_EQ(file.dataLen, 4u);

    // Create from the Stat bytes (CreateLike), replacing an existing file,
    // by whoever makes the files (the owner role on the server).
    ASSERT_EQ(file.Close(), 0);
    const std::string made = OwnersPath(path);
    std::vector<char> name(255, 0);
    std::memcpy(name.data(), made.c_str(), made.size());
    uint8_t block[128] = {};
    uint32_t length = statLength;
    // The last argument decides about an existing file: -1 refuses to touch it, and 0 replaces it.
    // The length is set anew between the calls because it is passed by address.
    EXPECT_EQ(BTRCALL(op::kCreate, block, stat.data(), &length, name.data(), 255, -1), engine::status::kFileExists);
    length = uint32_t(stat.size());
    ASSERT_EQ(BTRCALL(op::kCreate, block, stat.data(), &length, name.data(), 255, 0), 0);
    ASSERT_EQ(file.Open(path), 0);
    Rec r;
    EXPECT_EQ(file.Get(op::kGetFirst, r, 0), engine::status::kEndOfFile);
    std::vector<uint8_t> again(2765);
    ASSERT_EQ(file.Op(op::kStat, again, 0), 0);
    // The comparison starts at byte 10, just behind the record count, which was 3 in the old file
    // and is 0 in the new one.
    EXPECT_TRUE(std::equal(stat.begin() + 10, stat.begin() + statLength, again.begin() + 10));
}

// Begin, End and Abort name no file: one transaction covers the process's handles, and a second
// Begin inside it is refused. An abort removes the insert for the other handle too, and an end
// keeps it.
TEST_F(FixtureFile, TransactionsCommitOrUndoEverything) {
    EXPECT_EQ(Transaction(op::kEndTransaction), engine::status::kNoTransaction);
    EXPECT_EQ(Transaction(op::kAbortTransaction), engine::status::kNoTransaction);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    EXPECT_EQ(Transaction(op::kBeginTransaction), engine::status::kTransactionActive);
    Rec a = MakeRec("T", 1, 0, "a");
    ASSERT_EQ(file.Insert(a), 0);
    File other;  // another object of the process sees the uncommitted record
    ASSERT_EQ(other.Open(path), 0);
    Rec r;
    EXPECT_EQ(other.Get(op::kGetFirst, r, 0), 0);
    ASSERT_EQ(Transaction(op::kAbortTransaction), 0);
    EXPECT_EQ(other.Get(op::kGetFirst, r, 0), engine::status::kEndOfFile);
    ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
    ASSERT_EQ(file.Insert(a), 0);
    ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    EXPECT_EQ(other.Get(op::kGetFirst, r, 0), 0);
}

// The two zeros differ in their sign bit but are equal as numbers. A key compared by its raw bits
// would accept both in a unique key and miss one when searching for the other.
TEST(EngineFloatKeys, MinusZeroAndZeroAreOneValue) {
    // A unique key over the double at 9 and one over a float at 17.
    engine::FileSpec spec;
    spec.recordLength = sizeof(Rec);
    spec.keys.push_back(Key(0, {Seg(9, 8, 'd')}));
    spec.keys.push_back(Key(engine::kKeyDuplicates, {Seg(17, 4, 'd')}));
    TempFolder folder;
    const std::string path = folder.path + "/FLOAT.BDT";
    ASSERT_EQ(Create(path, spec), 0);
    File file;
    ASSERT_EQ(file.Open(path), 0);
    Rec negative = MakeRec("N", 1, -0.0, "");
    const float negativeFloat = -0.0f;
    // The float key lies over the first four bytes of the name, so minus zero is copied there
    // directly.
    std::memcpy(negative.name, &negativeFloat, 4);
    ASSERT_EQ(file.Insert(negative), 0);
    Rec positive = MakeRec("P", 2, 0.0, "");
    EXPECT_EQ(file.Insert(positive), engine::status::kDuplicateKey);

    Rec found;
    file.SetKey(0.0);
    EXPECT_EQ(file.Get(op::kGetEqual, found, 0), 0);
    file.SetKey(0.0f);
    EXPECT_EQ(file.Get(op::kGetEqual, found, 1), 0);
    EXPECT_EQ(found.code[0], 'N');
    // Zero still sorts between the negative and the positive numbers.
    Rec below = MakeRec("B", 3, -1e-300, ""), above = MakeRec("A", 4, 1e-300, "");
    ASSERT_EQ(file.Insert(below), 0);
    ASSERT_EQ(file.Insert(above), 0);
    std::string order;
    // Joins the first letters in key order: B for -1e-300, N for the stored minus zero, A for
    // 1e-300.
    for (int16_t s = file.Get(op::kGetFirst, found, 0); s == 0; s = file.Get(op::kGetNext, found, 0))
        order += found.code[0];
    EXPECT_EQ(order, "BNA");
}

TEST(EngineAutoIncrement, AFailedInsertLeavesTheFieldZeroForTheRetry) {
    engine::FileSpec spec = FixtureSpec();
    // Without the duplicates flag the automatic number is unique as well. Key 0 is cut down to the
    // code, so that a repeated code can make an insert fail while num is still 0.
    spec.keys[3] = Key(engine::kKeyAutoIncrement, {Seg(5, 4, 'l')});
    spec.keys[0] = Key(0, {Seg(1, 4, 'c')});  // unique code
    TempFolder folder;
    const std::string path = folder.path + "/AUTO.BDT";
    ASSERT_EQ(Create(path, spec), 0);
    File file;
    ASSERT_EQ(file.Open(path), 0);
    Rec first = MakeRec("A", 0, 0, "first");
    ASSERT_EQ(file.Insert(first), 0);
    EXPECT_EQ(first.num, 1);
    Rec clash = MakeRec("A", 0, 0, "clash");
    EXPECT_EQ(file.Insert(clash), engine::status::kDuplicateKey);
    EXPECT_EQ(clash.num, 0);
    std::memcpy(clash.code, "B   ", 4);
    ASSERT_EQ(file.Insert(clash), 0);
    // Zero in the field asks for a number, so the failed insert has to leave it at zero. The retry
    // gets 2, the number right after the first record's, so the failure used none up.
    EXPECT_EQ(clash.num, 2);
}
