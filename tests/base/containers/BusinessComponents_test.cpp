/*
 * Checks a tree view that keeps two blocks of values for each node, and a lookup that tells
 * whether a partner belongs to a group. A partner names up to two collectors, and membership is
 * found by following those names from partner to partner. The lookup tests write partner records
 * into a fresh company table, call Load() after the last one, and then ask BelongsTo().
 */
#include "base/containers/TGyujto.h"
#include "base/containers/TMuszamView.h"
#include "base/records/TTopFile.h"
#include "schema/records/UGYFEL.h"
#include "tests/base/containers/ModalKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <memory>

namespace {

TEST(TMuszamView, NodesComeExpandedWithTheirOwnZeroedBlocks)
{
    TestApplication();
    TMuszamView view;
    QTreeWidgetItem* root = view.AddNode(nullptr, "100 Beruházás");
    QTreeWidgetItem* child = view.AddNode(root, "110 Gépek");
    EXPECT_EQ(view.topLevelItemCount(), 1);
    EXPECT_EQ(child->parent(), root);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_TRUE(child->isExpanded());
    for (QTreeWidgetItem* node : {root, child})
        for (std::uint8_t value : view.Data(node).Values)
            EXPECT_EQ(value, 0);
    // The two blocks of a node and the blocks of different nodes must be separate: each write may
    // show up only where it was made.
    view.Data(root).Values[3] = 7;
    view.SecondData(root).Values[0] = 9;
    EXPECT_EQ(view.Data(root).Values[3], 7);
    EXPECT_EQ(view.Data(child).Values[3], 0);
    EXPECT_EQ(view.SecondData(root).Values[0], 9);
    EXPECT_EQ(view.Data(root).Values[0], 0);
    // A node is known only to the view that created it; another view throws instead of making up a
    // block.
    TMuszamView other;
    EXPECT_THROW(other.Data(root), std::out_of_range);
}

// The order matters: the dictionary and the company table are set up before the file is opened.
// The collector gets a plain pointer, so the fixture keeps the file open for as long as it is
// used.
class TGyujtoTest : public ModalTest {
protected:
    void SetUp() override
    {
        ModalTest::SetUp();
        InstallDictionary(Installation());
        CreateCompanyTables(Installation(), QStringLiteral("07"), {QStringLiteral("UGYFEL.BDT")});
        partners_ = std::make_unique<TTopFile>(Installation().CompanyDir(), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        collector_.Ugyfel = partners_.get();
    }
    void TearDown() override
    {
        // The file is closed before the base class removes the installation it is in.
        partners_.reset();
        ModalTest::TearDown();
    }

    // The whole record is blanked first, so fields not set here hold spaces. Bit 0x02 of kapcs
    // marks a partner as a collector, and operation 2 is the Btrieve insert.
    void AddPartner(const char* code, const char* first, const char* second, bool isCollector)
    {
        schema::UGYFEL_Record partner;
        std::memset(&partner, ' ', sizeof partner);
        Fill(partner.kod, code);
        Fill(partner.gy1, first);
        Fill(partner.gy2, second);
        partner.kapcs = isCollector ? 0x02 : 0x00;
        uint8_t key[255] = {};
        ASSERT_TRUE(partners_->btrv(2, &partner, 0, key)) << code;
    }
    // Fields are padded with blanks and have no closing zero, so "CSOP" is stored with two spaces
    // after it. The text may have at most 6 characters, as its length isn't checked.
    static void Fill(char (&field)[6], const char* text)
    {
        std::memset(field, ' ', 6);
        std::memcpy(field, text, std::strlen(text));
    }

    std::unique_ptr<TTopFile> partners_;
    TGyujto collector_;
};

TEST_F(TGyujtoTest, MembershipFollowsTheCollectorChain)
{
    AddPartner("CSOP", "", "", true);     // the group
    AddPartner("NEMGY", "", "", false);   // named as collector, but no collector
    AddPartner("KOZEP", "", "CSOP", true);
    AddPartner("A1", "CSOP", "", false);  // first collector is the group
    AddPartner("A2", "", "KOZEP", false); // through a collector of the group
    AddPartner("A3", "NEMGY", "", false);
    AddPartner("A4", "NINCS", "", false); // a collector that is no partner
    AddPartner("A5", "", "", false);
    collector_.Load();
    struct Case { const char* Partner; const char* Group; bool Member; };
    // A2 reaches CSOP in two steps, through its second collector KOZEP and then KOZEP's own second
    // collector. A3 isn't even in NEMGY, which it names, because NEMGY isn't marked as a
    // collector. A group belongs to itself, and an unknown partner to nothing.
    const Case cases[] = {
        {"A1", "CSOP", true},  {"A2", "CSOP", true},  {"A3", "CSOP", false}, {"A4", "CSOP", false},
        {"A5", "CSOP", false}, {"CSOP", "CSOP", true}, {"XX", "CSOP", false}, {"A3", "NEMGY", false},
        {"A2", "KOZEP", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collector_.BelongsTo(c.Partner, c.Group), c.Member) << c.Partner << " in " << c.Group;
    // Dead ends, such as a collector that doesn't exist, are answered quietly; only a loop brings
    // up a box.
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(TGyujtoTest, ALoopIsReportedWithItsChainAndAnswersFalse)
{
    AddPartner("CSOP", "", "", true);
    // The three name each other in a ring and none leads to CSOP, so the search comes back to A.
    // The message repeats A to show where the ring closes.
    AddPartner("A", "B", "", true);
    AddPartner("B", "C", "", true);
    AddPartner("C", "A", "", true);
    collector_.Load();
    EXPECT_FALSE(collector_.BelongsTo("A", "CSOP"));
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().LastBox().Text, "Rekurzió (A -> B -> C -> A)");
}

TEST_F(TGyujtoTest, WithoutAPartnerFileNothingBelongs)
{
    AddPartner("CSOP", "", "", true);
    AddPartner("A1", "CSOP", "", false);
    // The records exist and would give true, so the false comes from the Ugyfel pointer that was
    // left unset.
    TGyujto unset;
    unset.Load();
    EXPECT_FALSE(unset.BelongsTo("A1", "CSOP"));
}

}  // namespace
