#include "app/menu/MenuTree.h"

#include "app/menu/TOfferedEntries.h"
#include "tests/app/menu/MenuFixture.h"

#include <QTreeWidget>

namespace {

class MenuTreeTest : public MenuTest {
protected:
    TMenuTreeFilter Filter(int userId = UserId)
    {
        TMenuTreeFilter filter;
        filter.UserId = userId;
        filter.MenuItemDenied = [this](int id) { return denied_.contains(id); };
        filter.Modules = modules_;
        return filter;
    }
    QStringList NodeTexts(QTreeWidget& tree) const
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }
    QStringList Codes(const TOfferedEntries& offered) const
    {
        QStringList codes;
        for (const TOfferedEntry& row : offered.Rows())
            codes << QStringLiteral("%1:%2:%3").arg(row.GroupId).arg(row.PositionNumber).arg(row.Code);
        return codes;
    }

    QSet<int> denied_;
    TModuleFlags modules_ = AllModules();
};

TEST_F(MenuTreeTest, GroupsBecomeNodesAndCodedEntriesRowsNumberedPerGroup)
{
    InsertStandardMenu();
    TMenuFile file;
    QTreeWidget tree;
    TOfferedEntries offered;
    BuildMenuTree(&tree, file, &offered, Filter());
    EXPECT_EQ(NodeTexts(tree), (QStringList{"BORVIKA", "Pénzügy", "Deviza", "Második", "Üres"}));
    EXPECT_EQ(Codes(offered), (QStringList{"1:1:FKV32", "1:2:FKV4", "1:3:CF", "2:1:FKV42", "3:1:USER02",
                                           "3:2:EXECUTE", "3:3:FKV11DEV"}));
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
    EXPECT_EQ(MenuNodeId(tree.topLevelItem(0)->child(2)), 3);
}

TEST_F(MenuTreeTest, DeniedEntriesAndSwitchedOffModulesAreNeitherNodesNorRows)
{
    InsertStandardMenu();
    Group(3, 34, QStringLiteral("Alcsoport"));
    Entry(34, 341, QStringLiteral("FKV1"), QStringLiteral("Számlatükör"));
    denied_ = {12, 34};
    modules_[int(TModule::Deviza)] = false;
    TMenuFile file;
    QTreeWidget tree;
    TOfferedEntries offered;
    BuildMenuTree(&tree, file, &offered, Filter());
    EXPECT_EQ(NodeTexts(tree), (QStringList{"BORVIKA", "Pénzügy", "Második", "Üres"}));
    EXPECT_EQ(Codes(offered),
              (QStringList{"1:1:FKV32", "1:2:CF", "3:1:USER02", "3:2:EXECUTE", "3:3:FKV11DEV"}));
    EXPECT_FALSE(offered.HasCode(QStringLiteral("FKV42")));
    EXPECT_FALSE(offered.HasCode(QStringLiteral("FKV1")));
}

TEST_F(MenuTreeTest, TheSupervisorIsDeniedNothing)
{
    InsertStandardMenu();
    denied_ = {1, 2, 3};
    TMenuFile file;
    QTreeWidget tree;
    TOfferedEntries offered;
    BuildMenuTree(&tree, file, &offered, Filter(0));
    EXPECT_EQ(offered.Rows().size(), 7u);
}

TEST_F(MenuTreeTest, WithoutATableCodedEntriesAreNodesWhateverTheirModule)
{
    Group(0, 1, QStringLiteral("Pénzügy"));
    Insert(MenuEntryRecord(1, 11, QStringLiteral("FKV42"), QStringLiteral("DEV"), QStringLiteral("Devizák"), QString()));
    modules_[int(TModule::Deviza)] = false;
    TMenuFile file;
    QTreeWidget tree;
    BuildMenuTree(&tree, file, nullptr, Filter());
    EXPECT_EQ(NodeTexts(tree), (QStringList{"BORVIKA", "Pénzügy", "Devizák"}));
}

TEST_F(MenuTreeTest, RebuildingClearsTheTreeAndTheTable)
{
    InsertStandardMenu();
    TMenuFile file;
    QTreeWidget tree;
    TOfferedEntries offered;
    BuildMenuTree(&tree, file, &offered, Filter());
    denied_ = {1};
    BuildMenuTree(&tree, file, &offered, Filter());
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_FALSE(offered.HasCode(QStringLiteral("FKV32")));
    EXPECT_EQ(offered.Rows().size(), 4u);
}

// A damaged menu file whose groups name themselves again: each case adds
// records to the standard menu; the box comes once and the rest is built.
TEST_F(MenuTreeTest, GroupsRepeatedInTheirOwnBranchAreReportedOnceAndLeftOut)
{
    struct Case {
        const char* name;
        std::function<void()> damage;
        QStringList nodes;
    };
    const QStringList standard{"BORVIKA", "Pénzügy", "Deviza", "Második", "Üres"};
    const Case cases[] = {
        {"a group of id 0 under the root",
         [this] { Group(0, 0, QStringLiteral("Gyökér")); }, standard},
        {"a group under itself",
         [this] { Group(4, 4, QStringLiteral("Üres újra")); }, standard},
        {"a cycle over two groups",
         [this] {
             Group(4, 5, QStringLiteral("Alatta"));
             Group(5, 4, QStringLiteral("Vissza"));
             Group(5, 4, QStringLiteral("Még egyszer"));
         },
         {"BORVIKA", "Pénzügy", "Deviza", "Második", "Üres", "Alatta"}},
        {"a group in two branches",
         [this] { Group(3, 1, QStringLiteral("Pénzügy másodszor")); }, standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateRecordFile(installation_.ProgramDir(), QStringLiteral("MENUW.DAT"));
        InsertStandardMenu();
        c.damage();
        const size_t boxesBefore = boxes_.Boxes().size();
        TMenuFile file;
        QTreeWidget tree;
        TOfferedEntries offered;
        BuildMenuTree(&tree, file, &offered, Filter());
        EXPECT_EQ(NodeTexts(tree), c.nodes);
        EXPECT_EQ(offered.Rows().size(), 7u);
        ASSERT_EQ(boxes_.Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(boxes_.LastBox().Text,
                  QStringLiteral("A menüállomány (MENUW.DAT) hibás: egy menücsoport önmagában vagy "
                                 "többször szerepel. A menü többi része használható."));
    }
}

TEST_F(MenuTreeTest, AnIntactMenuShowsNoBox)
{
    InsertStandardMenu();
    TMenuFile file;
    QTreeWidget tree;
    BuildMenuTree(&tree, file, nullptr, Filter());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST(ModuleAllowed, ModuleCodesFollowTheirSwitches)
{
    TModuleFlags flags = AllModules();
    flags[int(TModule::Crm)] = false;
    flags[int(TModule::Deviza)] = false;
    struct Case {
        const char* code;
        bool allowed;
    };
    const Case cases[] = {{"", true},     {"   ", true}, {"ERT", true}, {"DEV", false},
                          {"CRM", false}, {"XXX", false}, {"ABC", true}, {"dev", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ModuleAllowed(QString::fromLatin1(c.code), flags), c.allowed) << c.code;
}

} // namespace
