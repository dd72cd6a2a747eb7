// The extended (filtered) operations: descriptor checks, the strict
// left-to-right connector rule, the reject count and the answer layout.
#include "Fixture.h"

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

namespace {

// One filter condition, its fields in the order Descriptor writes them. Descriptor copies value as
// it is without comparing its size with length, so the two must agree unless a test wants a
// malformed term.
struct Term {
    uint8_t type;
    uint16_t length;
    uint16_t offset;
    uint8_t comparison;
    uint8_t connector;
    std::vector<uint8_t> value;
};

// Low byte first: 32767 (0x7FFF) goes out as FF 7F.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Builds the request an extended operation reads: an 8-byte head, 7 bytes plus the value for each
// term, and an 8-byte tail. A single 4-byte integer term thus makes 8 + 11 + 8 = 27 bytes. By
// default the whole record is extracted, one record a call.
std::vector<uint8_t> Descriptor(const char* signature, const std::vector<Term>& terms, uint16_t maxReject = 32767,
                                uint16_t extractLength = sizeof(Rec), uint16_t extractOffset = 0,
                                uint16_t maxRecords = 1) {
    std::vector<uint8_t> d;
    // Holds the place of the total length, which is known once the tail is written and is filled
    // in below.
    Put16(d, 0);
    d.push_back(uint8_t(signature[0]));
    d.push_back(uint8_t(signature[1]));
    Put16(d, maxReject);
    Put16(d, uint16_t(terms.size()));
    for (const Term& t : terms) {
        d.push_back(t.type);
        Put16(d, t.length);
        Put16(d, t.offset);
        d.push_back(t.comparison);
        d.push_back(t.connector);
        d.insert(d.end(), t.value.begin(), t.value.end());
    }
    // The tail: how many records to return, then one extractor with its length and offset in the
    // record.
    Put16(d, maxRecords);
    Put16(d, 1);
    Put16(d, extractLength);
    Put16(d, extractOffset);
    d[0] = uint8_t(d.size());
    d[1] = uint8_t(d.size() >> 8);
    return d;
}

// The bytes keep the machine's own order, the same in which a Rec holds its num.
std::vector<uint8_t> Int32(int32_t v) {
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &v, 4);
    return bytes;
}

// A term on the record's num, a 4-byte integer (type 1) at offset 4. Comparison 1 is equal, 2
// greater and 3 less. Connector 1 is AND, 2 is OR, and 0 marks the last term.
Term NumIs(int32_t value, uint8_t connector, uint8_t comparison = 1) {
    return Term{1, 4, 4, comparison, connector, Int32(value)};
}

// The nums are filled on success and at end of file; with another status they stay empty, as the
// buffer is then not read as an answer.
struct Answer {
    int16_t status;
    std::vector<int32_t> nums;
};

// Runs one extended operation with a 16 KB buffer, as the record file does.
Answer RunExtended(File& file, uint16_t operation, const std::vector<uint8_t>& descriptor, int8_t key = kNum) {
    // One buffer serves both ways: the descriptor goes in at its start and the answer is read back
    // from the same place.
    std::vector<uint8_t> buffer(16384);
    std::copy(descriptor.begin(), descriptor.end(), buffer.begin());
    Answer answer{file.Op(operation, buffer, key), {}};
    // End of file is read too, since a walk that runs out may already have gathered records.
    if (answer.status == 0 || answer.status == st::kEndOfFile) {
        uint16_t count;
        std::memcpy(&count, buffer.data(), 2);
        size_t at = 2;
        for (uint16_t i = 0; i < count; ++i) {
            uint16_t length;
            std::memcpy(&length, &buffer[at], 2);
            Rec r;
            // Each entry is a 2-byte length, a 4-byte position and the extracted bytes, so the
            // data starts 6 bytes in. A full Rec is copied whatever the length says, so callers
            // here must extract the whole record.
            std::memcpy(&r, &buffer[at + 6], sizeof r);
            answer.nums.push_back(r.num);
            at += 6 + length;
        }
    }
    return answer;
}

// Thirty records with num 29 down to 0 in the order of insertion and amount rising from 0 to 14.5.
// Walks by key and by position therefore run in opposite directions, and a mix-up of the two
// shows.
struct ExtendedFile : FixtureFile {
    void SetUp() override {
        FixtureFile::SetUp();
        for (int32_t i = 0; i < 30; ++i) {
            Rec r = MakeRec("E", 29 - i, i * 0.5, "x");  // positions run against the key
            ASSERT_EQ(file.Insert(r), 0);
        }
    }
};

} // namespace

// Each term decides with its own connector: a false term before AND refuses the record at once, a
// true one before OR accepts it at once, and otherwise the next term is asked. In f AND t OR t the
// first term already refuses; in t OR f AND f it already accepts.
TEST_F(ExtendedFile, ConnectorsAreEvaluatedStrictlyLeftToRight) {
    // Three terms on num (the record's num is 5); t = "num = 5", f = "num = 6".
    const int32_t t = 5, f = 6;
    constexpr uint8_t AND = 1, OR = 2;
    struct Case {
        int32_t a;
        uint8_t c1;
        int32_t b;
        uint8_t c2;
        int32_t c;
        bool accepted;
    } cases[] = {
        {t, AND, f, AND, t, false}, {f, OR, t, AND, t, true},  {t, OR, f, AND, f, true},
        {f, AND, t, OR, t, false},  // precedence would accept: (f AND t) OR t
        {t, AND, f, OR, t, true},   {f, OR, f, AND, t, false}, {t, AND, t, OR, f, true},
        {f, OR, t, AND, f, false},  {f, OR, f, OR, t, true},   {f, OR, f, OR, f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.c1) + " " + std::to_string(c.b) + " " +
                     std::to_string(c.c2) + " " + std::to_string(c.c));
        Rec r;
        // The cast matters: SetKey copies as many bytes as its argument's type has, and the num
        // key is 4 bytes.
        file.SetKey(int32_t(5));
        ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
        // A reject count of 1 ends the call on record 5 itself. With a higher one a refused case
        // would walk on to record 6, where "num = 6" is true, and could come back with a match.
        const auto d = Descriptor("UC", {NumIs(c.a, c.c1), NumIs(c.b, c.c2), NumIs(c.c, 0)}, 1);
        const Answer answer = RunExtended(file, op::kGetNextExtended, d);
        if (c.accepted) {
            EXPECT_EQ(answer.status, 0);
            EXPECT_EQ(answer.nums, std::vector<int32_t>{5});
        } else {
            EXPECT_EQ(answer.status, st::kRejectCountReached);
        }
    }
}

TEST_F(ExtendedFile, FilteredWalksReturnOnlyMatchingRecordsInEveryDirection) {
    const auto range = [](const char* signature) {
        return Descriptor(signature, {NumIs(10, 1, 2), NumIs(20, 0, 3)});  // num > 10 AND num < 20
    };
    // Each case pairs the read that sets the starting record with the extended operation that goes
    // on from it. The step rows follow positions, so a forward step meets num 19 before 11.
    struct Case {
        uint16_t position;
        uint16_t extended;
        int8_t key;
        std::vector<int32_t> expected;
    } cases[] = {
        {op::kGetFirst, op::kGetNextExtended, kNum, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {op::kGetLast, op::kGetPreviousExtended, kNum, {19, 18, 17, 16, 15, 14, 13, 12, 11}},
        {op::kStepFirst, op::kStepNextExtended, 0, {19, 18, 17, 16, 15, 14, 13, 12, 11}},
        {op::kStepLast, op::kStepPreviousExtended, 0, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extended);
        Rec r;
        ASSERT_EQ(file.Get(c.position, r, c.key), 0);
        std::vector<int32_t> seen;
        // "UC" examines the current record as well, while "EG" begins with the one after it. Going
        // on with "UC" would return the same match, such as 11, again and again.
        Answer answer = RunExtended(file, c.extended, range("UC"), c.key);
        while (answer.status == 0) {
            seen.insert(seen.end(), answer.nums.begin(), answer.nums.end());
            answer = RunExtended(file, c.extended, range("EG"), c.key);
        }
        EXPECT_EQ(answer.status, st::kEndOfFile);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(ExtendedFile, AnswerCarriesCountLengthPositionAndTheRecord) {
    Rec r;
    file.SetKey(int32_t(3));
    ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
    // Read before the extended call, to compare with the position the answer carries. "UC" lets
    // that call return this same record.
    const int32_t position = file.Position();
    std::vector<uint8_t> buffer(16384);
    const auto d = Descriptor("UC", {NumIs(3, 0)});
    std::copy(d.begin(), d.end(), buffer.begin());
    ASSERT_EQ(file.Op(op::kGetNextExtended, buffer, kNum), 0);
    // 2 bytes of count, 2 of length and 4 of position come before the record. This is checked
    // before Position() is called again, because every Op overwrites dataLen.
    EXPECT_EQ(file.dataLen, 8u + sizeof(Rec));
    uint16_t count, length;
    int32_t returnedPosition;
    std::memcpy(&count, &buffer[0], 2);
    std::memcpy(&length, &buffer[2], 2);
    std::memcpy(&returnedPosition, &buffer[4], 4);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(length, sizeof(Rec));
    EXPECT_EQ(returnedPosition, position);
    EXPECT_EQ(std::memcmp(&buffer[8], &r, sizeof r), 0);
    // The key buffer and the position follow the returned record.
    int32_t key;
    std::memcpy(&key, file.key, 4);
    EXPECT_EQ(key, 3);
    EXPECT_EQ(file.Position(), position);
}

TEST_F(ExtendedFile, RejectCountStopsOnTheLastExaminedRecordAndGoesOnFromThere) {
    Rec r;
    ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
    // "EG" leaves out record 0, so the ten rejects are nums 1 to 10.
    const auto d = Descriptor("EG", {NumIs(25, 0)}, 10);
    Answer answer = RunExtended(file, op::kGetNextExtended, d);
    EXPECT_EQ(answer.status, st::kRejectCountReached);
    Rec current;
    ASSERT_EQ(file.Get(op::kGetNext, current, kNum), 0);
    EXPECT_EQ(current.num, 11);  // 1..10 were examined
    // The read above moved the handle to 11, so this call rejects 12 to 21. The next one rejects
    // 22, 23 and 24 and finds 25 within its count.
    answer = RunExtended(file, op::kGetNextExtended, d);
    EXPECT_EQ(answer.status, st::kRejectCountReached);
    answer = RunExtended(file, op::kGetNextExtended, d);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.nums, std::vector<int32_t>{25});
}

// Where an extended walk stops, the handle stands, also once the walk is
// closed (another handle wrote) and the next read seeks from its key.
TEST_F(ExtendedFile, AfterTheWalkIsClosedTheNextReadsGoOnFromWhereTheExtendedOneStopped) {
    // Starting after 5, three returned records end on 8 and four rejects end on 9. Starting after
    // 20, the nine records left are fewer than the 100 asked for, so the walk ends on 29.
    struct Case {
        const char* why;
        int32_t from;
        int32_t wanted;  // -1: every record
        uint16_t maxReject, maxRecords;
        int16_t status;
        int32_t stoppedOn;
    } cases[] = {
        {"records returned", 5, -1, 100, 3, 0, 8},
        {"reject count", 5, 25, 4, 1, st::kRejectCountReached, 9},
        {"end of file", 20, -1, 100, 100, st::kEndOfFile, 29},
    };
    // A second handle on the same file, so that the insert below comes from outside the walking
    // handle.
    File other;
    ASSERT_EQ(other.Open(path), 0);
    int32_t added = -100;  // below every walk here
    for (const Case& c : cases) {
        for (const uint16_t next : {op::kGetNext, op::kGetPrevious}) {
            SCOPED_TRACE(std::string(c.why) + (next == op::kGetNext ? ", next" : ", previous"));
            Rec r;
            file.SetKey(c.from);
            ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
            // "num > -1" takes in every fixture record, 0 to 29, and none of those added here.
            const Term term = c.wanted < 0 ? NumIs(-1, 0, 2) : NumIs(c.wanted, 0);
            const auto d = Descriptor("EG", {term}, c.maxReject, sizeof(Rec), 0, c.maxRecords);
            EXPECT_EQ(RunExtended(file, op::kGetNextExtended, d).status, c.status);
            // The num counts down with each round, so every added record has a key of its own.
            Rec written = MakeRec("W", added--, 0, "closes every walk");
            ASSERT_EQ(other.Insert(written), 0);
            const int16_t status = file.Get(next, r, kNum);
            // 29 is the highest num, so there is nothing after it, while a previous read from
            // there still gives 28.
            if (next == op::kGetNext && c.stoppedOn == 29) {
                EXPECT_EQ(status, st::kEndOfFile);
            } else {
                ASSERT_EQ(status, 0);
                EXPECT_EQ(r.num, next == op::kGetNext ? c.stoppedOn + 1 : c.stoppedOn - 1);
            }
        }
    }
}

// Faults in the descriptor's form and fields that reach past the record have different statuses.
// The term at offset 30 would end at byte 34 and the extractor at offset 28 at byte 36.
TEST_F(ExtendedFile, BadDescriptorsAreRefused) {
    const Term good = NumIs(1, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> descriptor;
        int16_t status;
    } cases[] = {
        {"signature", Descriptor("XX", {good}), st::kIncorrectDescriptor},
        {"unknown type", Descriptor("EG", {Term{99, 4, 4, 1, 0, Int32(1)}}), st::kIncorrectDescriptor},
        {"extended float", Descriptor("EG", {Term{2, 10, 8, 1, 0, std::vector<uint8_t>(10)}}), st::kIncorrectDescriptor},
        {"integer length", Descriptor("EG", {Term{1, 3, 4, 1, 0, std::vector<uint8_t>(3)}}), st::kIncorrectDescriptor},
        {"comparison", Descriptor("EG", {Term{1, 4, 4, 7, 0, Int32(1)}}), st::kIncorrectDescriptor},
        {"connector on last", Descriptor("EG", {NumIs(1, 1)}), st::kIncorrectDescriptor},
        {"no connector inside", Descriptor("EG", {NumIs(1, 0), good}), st::kIncorrectDescriptor},
        {"bad connector", Descriptor("EG", {NumIs(1, 3), good}), st::kIncorrectDescriptor},
        {"term beyond record", Descriptor("EG", {Term{0, 4, 30, 1, 0, std::vector<uint8_t>(4)}}), st::kIncorrectFieldOffset},
        {"extractor beyond record", Descriptor("EG", {good}, 100, 8, 28), st::kIncorrectFieldOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rec r;
        ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
        EXPECT_EQ(RunExtended(file, op::kGetNextExtended, c.descriptor).status, c.status);
    }
    std::vector<uint8_t> truncated = Descriptor("EG", {good});
    // The stated length drops from 27 to 12 while the buffer keeps all its bytes. Twelve ends
    // inside the first term, whose fixed part runs from byte 8 to byte 15.
    truncated[0] = 12;
    Rec r;
    ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
    EXPECT_EQ(RunExtended(file, op::kGetNextExtended, truncated).status, st::kIncorrectDescriptor);
    // An answer that cannot fit the caller's buffer.
    std::vector<uint8_t> small = Descriptor("EG", {good});
    // The vector's own 27 bytes are the whole buffer here, where an answer needs 8 plus a full
    // record.
    EXPECT_EQ(file.Op(op::kGetNextExtended, small, kNum), st::kDataMessageTooSmall);
}

TEST_F(ExtendedFile, TermsCompareByTheirEngineType) {
    Rec r;
    ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
    std::vector<uint8_t> amount(8);
    // Num 1 has amount 14 and passes; num 2 has 13.5 and does not.
    const double threshold = 13.75;  // amount = (29 - num) / 2 > 13.75 means num < 2
    std::memcpy(amount.data(), &threshold, 8);
    std::vector<uint8_t> code = {'E', ' ', ' ', ' '};
    std::vector<uint8_t> unsignedFlags = {0, 0};
    struct Case {
        Term term;
        std::vector<int32_t> expected;
    } cases[] = {
        {Term{2, 8, 8, 2, 0, amount}, {0, 1}},
        {Term{1, 4, 4, 6, 0, Int32(-1)}, {}},
        {Term{14, 2, 24, 4, 0, unsignedFlags}, {}},
    };
    for (const Case& c : cases) {
        // The walk of the case before has left the handle further on. Back on num 0, the "UC" call
        // examines that record too, which the first case expects in its result.
        ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
        std::vector<int32_t> seen;
        Answer answer = RunExtended(file, op::kGetNextExtended, Descriptor("UC", {c.term}));
        while (answer.status == 0) {
            seen.insert(seen.end(), answer.nums.begin(), answer.nums.end());
            answer = RunExtended(file, op::kGetNextExtended, Descriptor("EG", {c.term}));
        }
        EXPECT_EQ(seen, c.expected);
    }
    ASSERT_EQ(file.Get(op::kGetFirst, r, kNum), 0);
    EXPECT_EQ(RunExtended(file, op::kGetNextExtended, Descriptor("UC", {Term{0, 4, 0, 1, 0, code}})).status, 0);
}

// A handle left on a record by an extended walk updates it like one that read
// it directly: the changed key's index follows, the others stay found.
TEST_F(ExtendedFile, AnUpdateAfterAnExtendedWalkRewritesTheChangedKey) {
    // The walk starts on 5, rejects 5 and 6 and stops on 7. The update must then apply to 7, not
    // to the record read directly.
    Rec r;
    file.SetKey(int32_t(5));
    ASSERT_EQ(file.Get(op::kGetEqual, r, kNum), 0);
    std::vector<uint8_t> buffer(16384);
    const auto d = Descriptor("UC", {NumIs(7, 0)});
    std::copy(d.begin(), d.end(), buffer.begin());
    ASSERT_EQ(file.Op(op::kGetNextExtended, buffer, kNum), 0);
    // Skips the count (2) and the entry's length and position (6).
    std::memcpy(&r, &buffer[2 + 6], sizeof r);
    ASSERT_EQ(r.num, 7);
    // For num 7 this is (29 - 7) * 0.5 = 11, a value no other record has, so looking it up after
    // the update must fail.
    const double before = r.amount;
    r.amount = 100;
    ASSERT_EQ(file.Update(r, kNum), 0);
    Rec found;
    // A double literal, as the amount key is 8 bytes; an integer 100 would put other bytes in the
    // key buffer.
    file.SetKey(100.0);
    ASSERT_EQ(file.Get(op::kGetEqual, found, kAmount), 0);
    EXPECT_EQ(found.num, 7);
    file.SetKey(before);
    EXPECT_EQ(file.Get(op::kGetEqual, found, kAmount), st::kKeyNotFound);
    // The num key did not change, and reading through it must bring the new amount.
    file.SetKey(int32_t(7));
    ASSERT_EQ(file.Get(op::kGetEqual, found, kNum), 0);
    EXPECT_EQ(found.amount, 100);
}
