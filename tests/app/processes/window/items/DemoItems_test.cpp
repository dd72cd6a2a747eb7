// The demo company's registry items as the process manager lists and
// changes them, after the demo user's login through the program's services.
#include "app/processes/TPrMD.h"
#include "app/processes/rules/BoxItems.h"
#include "app/processes/rules/ItemCommands.h"
#include "app/processes/rules/ItemReferences.h"
#include "app/processes/rules/ItemRowTexts.h"
#include "app/processes/rules/ItemSave.h"
#include "app/processes/rules/ItemStatuses.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/records/TTopFile.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <cstring>
#include <memory>

namespace {

using namespace processes;

constexpr int32_t kIncoming = 9901;
constexpr int32_t kCaseWork = 9902;

class DemoItemsTest : public DemoMainWindowTest {
protected:
    schema::PROFEJ_Record Box(TPrMD& md, int32_t id)
    {
        schema::PROFEJ_Record box{};
        uint8_t key[255] = {};
        std::memcpy(key, &id, sizeof id);
        EXPECT_TRUE(QuietOp(md.bProFej(), engine::op::kGetEqual, &box, sizeof box, 1, key));
        return box;
    }
    std::vector<TItemBlock> Load(TPrMD& md, int32_t box, const TBoxLoadOptions& options = {})
    {
        if (!prolog_) {
            prolog_ = std::make_unique<TTopFile>();
            prolog_->Date = false;
            prolog_->PrepareOpen(QStringLiteral("adat"), QStringLiteral("PROLOG.BDT"), 0, QStringLiteral("PROLOG.BDT"));
        }
        const TRowTextSources sources{&md.bProTet2(), &md.bProFej(), prolog_.get(), UserStatusNames(),
                                      ExcludedBoxLines(), PrgIni().UserNumber};
        return LoadBoxItems(&md.bProTet(), &md.bProTet2(), Box(md, box), options,
                            [&](TItemBlock& block) { FillItemRow(block, ListOfBox(1), sources); });
    }
    std::unique_ptr<TTopFile> prolog_;
    static QStringList Captions(const std::vector<TItemBlock>& blocks)
    {
        QStringList captions;
        for (const TItemBlock& block : blocks)
            captions << block.caption;
        return captions;
    }
};

TEST_F(DemoItemsTest, TheDemoFoldersListTheirDocumentsAndTheUserStatuses)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    EXPECT_EQ(UserStatusNames(), (QStringList{"Iktatva", "Ügyintézés alatt", "Lezárva"}));
    TPrMD md;
    EXPECT_EQ(Captions(Load(md, kIncoming)), (QStringList{"BE/00001", "BE/00003"})) << "the accepted one is hidden";
    const std::vector<TItemBlock> incoming = Load(md, kIncoming, {.processedItems = true});
    EXPECT_EQ(Captions(incoming), (QStringList{"BE/00001", "BE/00002", "BE/00003"}));
    EXPECT_EQ(ItemMemoText(&md.bProTet(), incoming[1].Id()),
              QStringLiteral("A módosított szerződést aláírva visszaküldtük."));
    const std::vector<TItemBlock> copies = Load(md, kCaseWork);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ItemCaption(copies[0].item), QStringLiteral("Árajánlat kérés")) << "the copy shows its root";

    // The forwarded document stays; a new one takes the folder's next number.
    EXPECT_EQ(DeleteItem(&md.bProTet(), incoming[0].Id()), TDeleteOutcome::HasCopy);
    std::optional<TItemBlock> added =
        NewItemBlock(Box(md, kIncoming), vouchers::kDocumentItem, PrgIni().UserNumber, QStringLiteral("level.pdf"));
    ASSERT_TRUE(added);
    SaveItemRecord(&md.bProFej(), &md.bProTet(), nullptr, *added, PrgIni().UserNumber);
    EXPECT_EQ(vouchers::FilingNumberText(added->item.Head(), &md.bProTet2(), &md.bProFej()), QStringLiteral("BE/00004"));
    EXPECT_EQ(DeleteItem(&md.bProTet(), added->Id()), TDeleteOutcome::Deleted);
    EXPECT_EQ(Captions(Load(md, kIncoming)), (QStringList{"BE/00001", "BE/00003"}));
    prolog_.reset();
    main.close();
}

} // namespace
