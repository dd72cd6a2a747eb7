// The items a box lists: kinds by box, the processed ones, the shown
// record of a copy, its stored position, the fulfilment-date filter.
#include "app/processes/rules/BoxItems.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "tests/app/processes/rules/ItemsFixture.h"

#include <memory>

using namespace forwardtest;
using namespace processes;

namespace {

std::vector<int32_t> Ids(const std::vector<TItemBlock>& blocks)
{
    std::vector<int32_t> ids;
    for (const TItemBlock& block : blocks)
        ids.push_back(block.Id());
    return ids;
}

class BoxItemsTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        chains_->Date = false;
        chains_->PrepareOpen(QStringLiteral("adat"), QStringLiteral("PROTET.BDT"), -2, QStringLiteral("PROTET.BDT"));
        Boxes({{.id = 1, .name = "Projekt", .kind = 0}, {.id = 2, .name = "Levelek", .parent = 1, .kind = 1},
               {.id = 3, .name = "Számlák", .parent = 1, .kind = 2}});
    }
    std::vector<TItemBlock> Load(int32_t box, const TBoxLoadOptions& options = {}, const TRowTextFiller& fill = {})
    {
        return LoadBoxItems(man_.Protet(), chains_.get(), Box(box), options, fill);
    }
    std::unique_ptr<TTopFile> chains_ = std::make_unique<TTopFile>();
};

// A project lists documents, vouchers and stock alerts, however long the
// memo records among them; a folder only its own kind.
TEST_F(BoxItemsTest, ABoxListsTheKindsItsKindTakesPastLongMemos)
{
    Items({{.id = 1, .box = 1}, {.id = 2, .box = 1, .kind = vouchers::kVoucherItem},
           {.id = 3, .box = 1, .kind = vouchers::kStockAlertItem}, {.id = 5, .box = 2},
           {.id = 6, .box = 2, .kind = vouchers::kVoucherItem}, {.id = 7, .box = 3, .kind = vouchers::kVoucherItem},
           {.id = 8, .box = 3}, {.id = 9, .box = 1, .kind = vouchers::kStockAlertItem}});
    Memo(1, 20, QByteArray(vouchers::kMemoTextLength, 'x'));
    Memo(5, 21, QByteArray(vouchers::kMemoTextLength, 'y'));
    Memo(7, 22, QByteArray(vouchers::kMemoTextLength, 'z'));
    const std::vector<TItemBlock> project = Load(1);
    EXPECT_EQ(Ids(project), (std::vector<int32_t>{1, 2, 3, 9}));
    EXPECT_EQ(Ids(Load(2)), (std::vector<int32_t>{5}));
    EXPECT_EQ(Ids(Load(3)), (std::vector<int32_t>{7}));
    for (const TItemBlock& block : project)
        EXPECT_NE(block.position, 0) << block.Id();
}

// Accepted, rejected and erroneous items are hidden unless the processed
// ones are asked for or an item is being selected.
TEST_F(BoxItemsTest, ProcessedItemsShowOnlyWhenAskedFor)
{
    Items({{.id = 1, .box = 2, .status = 0}, {.id = 2, .box = 2, .status = 1}, {.id = 3, .box = 2, .status = 2},
           {.id = 4, .box = 2, .status = 3}, {.id = 5, .box = 2, .status = 4}});
    struct TCase {
        const char* name;
        TBoxLoadOptions options;
        std::vector<int32_t> ids;
    };
    const TCase cases[] = {
        {"by default", {}, {1, 2}},
        {"\"Feldolgozott tételek\"", {.processedItems = true}, {1, 2, 3, 4, 5}},
        {"item selection", {.itemSelection = true}, {1, 2, 3, 4, 5}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(Load(2, c.options)), c.ids);
    }
}

// A forwarded copy shows its root's description with its own head; its
// position reads its own record back.
TEST_F(BoxItemsTest, ACopyShowsItsRootWithItsOwnHeadAndPosition)
{
    Items({{.id = 1, .box = 3, .title = "Eredeti"}, {.id = 2, .box = 2, .status = 1, .from = 1, .number = 7,
                                                     .title = "Másolat", .userStatus = 2}});
    const std::vector<TItemBlock> blocks = Load(2);
    ASSERT_EQ(blocks.size(), 1u);
    const auto& shown = *reinterpret_cast<const vouchers::TDocumentItem*>(blocks[0].item.bytes.data());
    EXPECT_EQ(FromCp1250(QByteArray(reinterpret_cast<const char*>(shown.tema) + 1, shown.tema[0])),
              QStringLiteral("Eredeti"));
    EXPECT_EQ(shown.head.azon, 2);
    EXPECT_EQ(shown.head.folyamat, 2);
    EXPECT_EQ(shown.head.iktszam, 7);
    EXPECT_EQ(shown.head.jelzo, 1);
    EXPECT_EQ(shown.head.fhstat, 2);
    std::vector<uint8_t> direct(vouchers::kMemoRecordLength);
    uint8_t key[255] = {};
    man_.Protet()->DataLen = uint16_t(direct.size());
    ASSERT_TRUE(man_.Protet()->GetDirect(blocks[0].position, direct.data(), 2, key));
    EXPECT_EQ(reinterpret_cast<const schema::PROTET_Record*>(direct.data())->azon, 2);
}

// The rows are filled by the caller's row texts and sorted by caption, the
// numbers as numbers.
TEST_F(BoxItemsTest, RowsAreFilledByTheCallerAndSortedByCaption)
{
    Items({{.id = 1, .box = 2, .number = 10}, {.id = 2, .box = 2, .number = 9}, {.id = 3, .box = 2, .number = 100}});
    const auto fill = [](TItemBlock& block) { block.caption = QStringLiteral("KI/%1").arg(block.item.Head().iktszam); };
    const std::vector<TItemBlock> blocks = Load(2, {}, fill);
    EXPECT_EQ(Ids(blocks), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_EQ(blocks[0].caption, QStringLiteral("KI/9"));
}

// The fulfilment-date filter takes both ends; items without a date fall out.
TEST_F(BoxItemsTest, TheFulfilmentDateFilterTakesThePeriodsEnds)
{
    Items({{.id = 1, .box = 2}, {.id = 2, .box = 2}, {.id = 3, .box = 2}, {.id = 4, .box = 2}, {.id = 5, .box = 2}});
    const double dates[] = {0, 45000.0, 45010.5, 45031.999, 45032.0};
    for (int32_t id = 1; id <= 5; ++id)
        Change(id, [&](TItemImage& item) { item.Head().teljdat = dates[id - 1]; });
    EXPECT_EQ(Ids(Load(2, {.period = TFulfilmentPeriod{45000.0, 45031.999}})), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(Ids(Load(2)), (std::vector<int32_t>{1, 2, 3, 4, 5})) << "the filter holds for one load";
}

} // namespace

namespace {

// A walk the engine refuses is an error, not a short list.
TEST_F(BoxItemsTest, ARefusedWalkIsAnErrorNotAShortList)
{
    Items({{.id = 1, .box = 2}});
    TTopFile unopened;
    try {
        LoadBoxItems(&unopened, chains_.get(), Box(2), {}, {});
        ADD_FAILURE() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Status "))) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral(" hiba! (PROTET.EAZON="))) << error.Message().toStdString();
    }
}

} // namespace
