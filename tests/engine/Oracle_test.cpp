// Random operation sequences run against the engine and against a plain
// std::map model of positions, key paths and key order; every status,
// record and position must agree.
#include "EngineTestKit.h"

#include <map>
#include <optional>
#include <random>
#include <tuple>

using namespace enginetest;
namespace op = engine::op;
namespace st = engine::status;

namespace {

#pragma pack(push, 1)
// The packed fields take 16 bytes, and the key segments count from 1: id at 1, group at 5, tag at
// 7. The payload is in no key, so an error there shows only when whole records are compared.
struct Row {
    int32_t id;       // key 0, unique
    int16_t group;    // key 1, duplicates
    char tag[4];      // key 2, duplicates, descending
    char payload[6];
};
#pragma pack(pop)

engine::FileSpec OracleSpec() {
    engine::FileSpec spec;
    spec.recordLength = sizeof(Row);
    spec.keys.push_back(Key(engine::kKeyModifiable, {Seg(1, 4, 'l')}));
    spec.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(5, 2, 'i')}));
    spec.keys.push_back(Key(engine::kKeyModifiable | engine::kKeyDuplicates, {Seg(7, 4, 'c', true)}));
    return spec;
}

using Order = std::tuple<int64_t, std::string, int64_t>;  // key value, then position

// The model: records by position and the position state of one open file.
struct Model {
    // Ordered by position, so the map itself is the order in which the physical steps walk.
    std::map<int64_t, Row> rows;
    // Goes up with each successful insert and does not go back after a delete, so the model
    // expects positions not to be reused.
    int64_t nextPosition = 1;
    // The first flag says there is a place to move on from, the second that a record stands there
    // to update or delete. A delete clears just the second.
    bool hasPosition = false, current = false;
    // The key that Next and Previous may follow, or -1 at the start and after a physical step.
    int path = -1;
    int64_t position = 0;
    Order at;  // key order of the current place (kept after a delete)

    // Turns a record into a value that sorts as the engine must sort it. The position comes last,
    // so duplicates follow in the order of their positions.
    static Order OrderOf(int key, const Row& r, int64_t pos) {
        if (key == 0)
            return {r.id, "", pos};
        if (key == 1)
            return {r.group, "", pos};
        std::string inverted(r.tag, 4);
        // Inverting each byte makes an ascending comparison run downwards: 'a' (0x61) becomes 0x9E
        // and 'b' (0x62) becomes 0x9D, so "b" sorts first. The position is not inverted, so
        // duplicates still run upwards.
        for (char& c : inverted)
            c = char(~static_cast<unsigned char>(c));
        return {0, inverted, pos};
    }
    std::vector<std::pair<Order, int64_t>> Sorted(int key) const {
        std::vector<std::pair<Order, int64_t>> all;
        for (const auto& [pos, r] : rows)
            all.emplace_back(OrderOf(key, r, pos), pos);
        std::sort(all.begin(), all.end());
        return all;
    }
    // Makes a record the current one and sets the key path to follow from it. The record must
    // already be in rows with its new contents, because the key order is computed from there.
    void Land(int key, int64_t pos) {
        hasPosition = current = true;
        path = key;
        position = pos;
        if (key >= 0)
            at = OrderOf(key, rows.at(pos), pos);
    }
    void Lose() { hasPosition = current = false; }
};

// Leaves out the position, so two duplicates count as the same value.
bool SameKeyValue(const Order& a, const Order& b) {
    return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b);
}

class Oracle {
public:
    explicit Oracle(unsigned seed) : random_(seed) {}

    void Run(const std::string& path, int steps) {
        ASSERT_EQ(file_.Open(path), 0);
        ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
        // An ASSERT leaves just the function it stands in, so the loop has to ask for failures
        // itself. It stops at the first one, as later steps would start from a model and a file
        // that no longer agree.
        for (int i = 0; i < steps && !::testing::Test::HasFailure(); ++i) {
            // Commits after every 150 steps, to show that places and key paths outlast the end of
            // a transaction.
            if (i % 150 == 149) {
                ASSERT_EQ(Transaction(op::kEndTransaction), 0);
                ASSERT_EQ(Transaction(op::kBeginTransaction), 0);
            }
            Step(i);
        }
        ASSERT_EQ(Transaction(op::kEndTransaction), 0);
    }

private:
    // The ranges are narrow on purpose: 60 ids, 7 groups and 6 tags. Repeated ids, long runs of
    // duplicates and searches that hit a stored value then come up often.
    Row RandomRow() {
        Row r{};
        r.id = int32_t(Pick(60)) - 30;
        r.group = int16_t(int(Pick(7)) - 3);
        r.tag[0] = char('a' + Pick(3));
        r.tag[1] = char(Pick(2) ? 0xE1 : 'z');  // a byte above 127 must sort unsigned
        r.tag[2] = r.tag[3] = ' ';
        for (char& c : r.payload)
            c = char('0' + Pick(10));
        return r;
    }
    unsigned Pick(unsigned n) { return unsigned(random_() % n); }

    // Tells whether another record holds the id. An update passes its own position, as keeping the
    // id is no clash; an insert passes -1, which no record has.
    bool IdTaken(int32_t id, int64_t except) const {
        for (const auto& [pos, r] : model_.rows)
            if (r.id == id && pos != except)
                return true;
        return false;
    }

    // Compares the status first and the position only after a success, so callers may pass a
    // position that means nothing when the call was to fail.
    void Expect(int16_t actual, int16_t expected, std::optional<int64_t> landed, const std::string& what) {
        ASSERT_EQ(actual, expected) << what;
        if (expected != 0 || !landed)
            return;
        int32_t position = 0;
        uint32_t four = 4;
        ASSERT_EQ(BTRCALL(op::kGetPosition, file_.block, &position, &four, file_.key, 255, 0), 0) << what;
        ASSERT_EQ(position, *landed) << what;
    }

    void CheckRecord(const Row& got, int64_t pos, const std::string& what) {
        ASSERT_EQ(std::memcmp(&got, &model_.rows.at(pos), sizeof got), 0) << what;
    }

    // The first entry after (Forward) or before the model's place on a key.
    std::optional<int64_t> Neighbour(int key, bool forward, const Order& from) const {
        // The comparison is strict, so the current record is passed over. After a delete no entry
        // equals the kept order, and the nearest ones on either side are still found.
        const auto sorted = model_.Sorted(key);
        if (forward) {
            for (const auto& [order, pos] : sorted)
                if (order > from)
                    return pos;
        } else {
            for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
                if (it->first < from)
                    return it->second;
        }
        return std::nullopt;
    }

    // Runs one random operation on both sides. The expected status is worked out from the model as
    // it was before the operation, and the model changes only where the engine should change too.
    // Of twelve draws, two insert, one updates, one deletes, two walk a key, two search and four
    // step.
    void Step(int i) {
        const std::string what = "step " + std::to_string(i);
        const auto key = int8_t(Pick(3));
        Row r{};
        switch (Pick(12)) {
        case 0:
        case 1: {  // insert
            r = RandomRow();
            const bool taken = IdTaken(r.id, -1);
            const int16_t s = file_.Insert(r, key);
            if (!taken) {
                model_.rows[model_.nextPosition] = r;
                // The key passed to the insert becomes the path to walk on. A refused insert
                // leaves the model, its place included, as it was.
                model_.Land(key, model_.nextPosition++);
            }
            Expect(s, taken ? st::kDuplicateKey : 0, model_.position, what + " insert");
            break;
        }
        case 2: {  // update the current record
            r = RandomRow();
            int16_t expected = 0;
            // A missing current record is reported before a duplicate id, so it is tested first.
            if (!model_.current)
                expected = st::kInvalidPositioning;
            else if (IdTaken(r.id, model_.position))
                expected = st::kDuplicateKey;
            const int16_t s = file_.Update(r, key);
            if (expected == 0) {
                model_.rows[model_.position] = r;
                model_.Land(key, model_.position);
            }
            Expect(s, expected, model_.position, what + " update");
            break;
        }
        case 3: {  // delete the current record
            const int16_t expected = model_.current ? 0 : st::kInvalidPositioning;
            const int16_t s = file_.Delete();
            if (expected == 0) {
                model_.rows.erase(model_.position);
                // The place, the path and the key order stay, so a following Next, Previous or
                // step still starts from here.
                model_.current = false;
            }
            Expect(s, expected, std::nullopt, what + " delete");
            break;
        }
        case 4:
        case 5: {  // next or previous, mostly on the current path
            const bool forward = Pick(2) == 0;
            // Four times in five an existing path is kept, which gives longer walks. Otherwise the
            // key is drawn freely and may provoke the status for a different key number.
            const auto key = int8_t(model_.path >= 0 && Pick(5) != 0 ? model_.path : Pick(3));
            int16_t expected = 0;
            std::optional<int64_t> landed;
            if (!model_.hasPosition || model_.path < 0)
                expected = st::kInvalidPositioning;
            else if (model_.path != key)
                expected = st::kDifferentKeyNumber;
            else if (!(landed = Neighbour(key, forward, model_.at)))
                expected = st::kEndOfFile;
            const int16_t s = file_.Get(forward ? op::kGetNext : op::kGetPrevious, r, key);
            // At the end of the key nothing is landed on and the model keeps its place, so a turn
            // in the other direction starts from the same record.
            if (landed) {
                model_.Land(key, *landed);
                CheckRecord(r, *landed, what);
            }
            Expect(s, expected, landed, what + (forward ? " next" : " previous"));
            break;
        }
        case 6:
        case 7: {  // a positioning Get with a random value
            const Row probe = RandomRow();
            const uint16_t ops[] = {op::kGetEqual, op::kGetGreater, op::kGetGreaterOrEqual, op::kGetLess,
                                    op::kGetLessOrEqual, op::kGetFirst, op::kGetLast};
            const uint16_t operation = ops[Pick(7)];
            // Real positions begin at 1, so these two bounds enclose all duplicates of the probe's
            // value. If they stand at positions 3 and 8, the first entry above low is 3 and the
            // last below high is 8. Searching outwards from the bounds skips the whole run.
            Order low = Model::OrderOf(key, probe, 0), high = Model::OrderOf(key, probe, INT64_MAX);
            std::optional<int64_t> landed;
            const auto sorted = model_.Sorted(key);
            if (operation == op::kGetEqual || operation == op::kGetGreaterOrEqual)
                landed = Neighbour(key, true, low);
            else if (operation == op::kGetGreater)
                landed = Neighbour(key, true, high);
            else if (operation == op::kGetLess)
                landed = Neighbour(key, false, low);
            else if (operation == op::kGetLessOrEqual)
                landed = Neighbour(key, false, high);
            else if (!sorted.empty())
                landed = operation == op::kGetFirst ? sorted.front().second : sorted.back().second;
            // The first entry at or above the probe may have a greater value, which is no answer
            // to Get Equal.
            if (operation == op::kGetEqual && landed &&
                !SameKeyValue(Model::OrderOf(key, model_.rows.at(*landed), 0), low))
                landed.reset();
            // The key buffer holds the probe's segments side by side.
            std::memset(file_.key, 0, sizeof file_.key);
            if (key == 0)
                std::memcpy(file_.key, &probe.id, 4);
            else if (key == 1)
                std::memcpy(file_.key, &probe.group, 2);
            else
                std::memcpy(file_.key, probe.tag, 4);
            const int16_t s = file_.Get(operation, r, key);
            const int16_t expected = landed ? 0 : (operation == op::kGetEqual ? st::kKeyNotFound : st::kEndOfFile);
            if (landed) {
                model_.Land(key, *landed);
                CheckRecord(r, *landed, what);
            } else {
                // A search that finds nothing gives up the old place, unlike a Next or Previous
                // that reaches the end.
                model_.Lose();
            }
            Expect(s, expected, landed, what + " get " + std::to_string(operation));
            break;
        }
        default: {  // physical steps
            const uint16_t ops[] = {op::kStepFirst, op::kStepLast, op::kStepNext, op::kStepPrevious};
            const uint16_t operation = ops[Pick(4)];
            std::optional<int64_t> landed;
            int16_t expected = 0;
            if (operation == op::kStepFirst && !model_.rows.empty())
                landed = model_.rows.begin()->first;
            else if (operation == op::kStepLast && !model_.rows.empty())
                landed = model_.rows.rbegin()->first;
            else if (operation == op::kStepNext || operation == op::kStepPrevious) {
                if (!model_.hasPosition) {
                    expected = st::kInvalidPositioning;
                } else if (operation == op::kStepNext) {
                    // With positions 2, 5 and 9 and the place at 5, this finds 9, whether or not 5
                    // has been deleted.
                    auto it = model_.rows.upper_bound(model_.position);
                    if (it != model_.rows.end())
                        landed = it->first;
                } else {
                    // Finds the first position not below the place, so the entry before it is the
                    // previous record even after a delete: from 5 it is 2.
                    auto it = model_.rows.lower_bound(model_.position);
                    if (it != model_.rows.begin())
                        landed = std::prev(it)->first;
                }
            }
            if (!landed && expected == 0)
                expected = st::kEndOfFile;
            const int16_t s = file_.Get(operation, r, 0);
            if (landed) {
                // A step makes the record current but ends the key path, so a Next straight after
                // it must be refused.
                model_.Land(-1, *landed);
                CheckRecord(r, *landed, what);
            } else if (operation == op::kStepFirst || operation == op::kStepLast) {
                // First and Last fail only on an empty file, and then the place is lost. Next and
                // Previous keep it when they run off an end.
                model_.Lose();
            }
            Expect(s, expected, landed, what + " step " + std::to_string(operation));
            break;
        }
        }
    }

    std::mt19937 random_;
    Model model_;
    File file_;
};

} // namespace

// Each seed gives a fixed sequence, so a failure can be repeated from the seed and step in its
// message.
TEST(EngineOracle, RandomOperationsAgreeWithAMapModel) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TempFolder folder{TempFolder::Workstation};
        const std::string path = folder.path + "/ORACLE.BDT";
        ASSERT_EQ(Create(path, OracleSpec()), 0);
        // The temporary object, and the open file in it, is gone at the end of this statement,
        // before the folder is destroyed.
        Oracle(seed).Run(path, 1500);
    }
}
