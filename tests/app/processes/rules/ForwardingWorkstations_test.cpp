// Two workstations forwarding at once into one numbering box whose list
// names another: every copy takes an id of its own and each box's filing
// numbers run from 1 without a gap or a twin.
#include "app/processes/rules/Forwarding.h"

#include "engine/RecordFiles.h"
#include "tests/app/processes/rules/ForwardingFixture.h"
#include "tests/kit/OtherWorkstation.h"


#include <map>
#include <set>

using namespace forwardtest;

namespace {

constexpr int kForwardsEach = 100;
constexpr int32_t kTargetBox = 3;
constexpr int32_t kListedBox = 4;

// Forwards the items from..from + kForwardsEach - 1 of its box one by one.
int ForwardItems(const char* ready, int32_t from)
{
    // Both write as fast as they can: on a loaded machine one may wait for
    // the other's commits longer than a workstation's usual patience.
    engine::SetBusyTimeout(30000);
    TestApplication();
    TTopMan man;
    const processes::TTreeBoxes tree = LoadedTree(man.Profej(), PrgIni().UserNumber);
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    for (int32_t id = from; id < from + kForwardsEach; ++id)
        if (processes::ForwardItem(man.Profej(), man.Protet(), tree, id, kTargetBox, PrgIni().UserNumber).copies.size()
            != 2)
            return 1;
    return 0;
}

const bool kForwardsFirst = otherworkstation::Register("forwards-a", [] { return ForwardItems("ready-a", 1); });
const bool kForwardsSecond =
    otherworkstation::Register("forwards-b", [] { return ForwardItems("ready-b", 1 + kForwardsEach); });

} // namespace

class ForwardingWorkstationsTest : public ForwardingTest {};

TEST_F(ForwardingWorkstationsTest, TwoForwardingAtOnceTakeEveryIdAndNumberOnce)
{
    Boxes({{.id = 1, .name = "Egyik"}, {.id = 2, .name = "Másik"},
           {.id = kTargetBox, .name = "Iktató", .forwardsTo = {kListedBox}, .numbers = true},
           {.id = kListedBox, .name = "Pénzügy", .numbers = true}});
    for (int32_t id = 1; id <= 2 * kForwardsEach; ++id)
        AddItem(man_.Protet(), {.id = id, .box = id <= kForwardsEach ? 1 : 2});
    const otherworkstation::TTogether run = otherworkstation::RunTogether("forwards-a", "forwards-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);

    std::set<int32_t> ids;
    std::map<int32_t, std::set<int32_t>> numbers;
    std::map<int32_t, int32_t> boxOf;
    int copies = 0;
    for (const processes::TItemImage& item : StoredItems(man_.Protet())) {
        ids.insert(item.Head().azon);
        boxOf[item.Head().azon] = item.Head().folyamat;
        if (item.Head().tovabb == 0)
            continue;
        ++copies;
        EXPECT_TRUE(numbers[item.Head().folyamat].insert(item.Head().iktszam).second)
            << "box " << item.Head().folyamat << " number " << item.Head().iktszam;
    }
    EXPECT_EQ(copies, 4 * kForwardsEach);
    EXPECT_EQ(ids.size(), size_t(6 * kForwardsEach));
    EXPECT_EQ(*ids.rbegin(), 6 * kForwardsEach) << "ids 1 to 600 once each";
    for (const int32_t box : {kTargetBox, kListedBox}) {
        ASSERT_EQ(numbers[box].size(), size_t(2 * kForwardsEach)) << box;
        EXPECT_EQ(*numbers[box].begin(), 1);
        EXPECT_EQ(*numbers[box].rbegin(), 2 * kForwardsEach);
    }
    for (const processes::TItemImage& item : StoredItems(man_.Protet())) {
        if (item.Head().folyamat == kListedBox) {
            EXPECT_EQ(boxOf[item.Head().tovabb], kTargetBox) << "box 4's copies come from box 3's";
        }
    }
}
