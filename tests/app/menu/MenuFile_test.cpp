#include "app/menu/TMenuFile.h"

#include "tests/app/menu/MenuFixture.h"

namespace {

class MenuFileTest : public MenuTest {};

TEST_F(MenuFileTest, ChildrenComeInKeyOrderWithTheirTextsConverted)
{
    InsertStandardMenu();
    TMenuFile file;
    ASSERT_TRUE(file.IsOpen());
    const std::vector<TMenuEntry> groups = file.Children(0);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].Caption, QStringLiteral("Pénzügy"));
    EXPECT_EQ(groups[3].Caption, QStringLiteral("Üres"));
    EXPECT_TRUE(groups[1].IsGroup());
    EXPECT_EQ(groups[1].Module, QStringLiteral("DEV"));
    const std::vector<TMenuEntry> entries = file.Children(1);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].Code, QStringLiteral("FKV4"));
    EXPECT_EQ(entries[1].Caption, QStringLiteral("Szállító"));
    EXPECT_TRUE(file.Children(4).empty());
}

TEST_F(MenuFileTest, AnEntryIsFoundByIdAndByItsRecordPosition)
{
    InsertStandardMenu();
    TMenuFile file;
    TMenuEntry byId;
    ASSERT_TRUE(file.ReadEntry(32, byId));
    EXPECT_TRUE(byId.IsExecute());
    EXPECT_EQ(byId.Command, QStringLiteral("%PRGDIR%teszt.kxr elso"));
    TMenuEntry byPosition;
    ASSERT_TRUE(file.ReadEntryAt(byId.RecordPosition, byPosition));
    EXPECT_EQ(byPosition.Id, 32);
    EXPECT_FALSE(file.ReadEntry(99, byId));
}

TEST_F(MenuFileTest, HelpTextsByIdAndByCodeAndModule)
{
    InsertStandardMenu();
    Insert(MenuHelpRecord(1, 11, QStringLiteral("FKV32"), QString(), {QStringLiteral("Számlák rögzítése"), QStringLiteral("  második sor  ")}));
    Insert(MenuHelpRecord(7, 70, QStringLiteral("FKV4"), QString(), {QStringLiteral("Cikktörzs")}));
    TMenuFile file;
    QStringList lines;
    ASSERT_TRUE(file.ReadHelp(11, lines));
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("Számlák rögzítése"));
    EXPECT_EQ(lines[1], QStringLiteral("második sor"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_FALSE(file.ReadHelp(12, lines));
    ASSERT_TRUE(file.ReadHelpByCode(QStringLiteral("FKV4"), QString(), lines));
    EXPECT_EQ(lines[0], QStringLiteral("Cikktörzs"));
    EXPECT_FALSE(file.ReadHelpByCode(QStringLiteral("FKV4"), QStringLiteral("DEV"), lines));
    // A help record is no menu entry.
    TMenuEntry entry;
    EXPECT_FALSE(file.ReadEntry(70, entry));
}

TEST(MenuEntrySwitches, TopicAndIconOfTheCommand)
{
    struct Case {
        const char* command;
        const char* topic;
        const char* icon;
    };
    const Case cases[] = {
        {"", "", ""},
        {"/c:SZAMLA", "SZAMLA", ""},
        {"/i:SZLA", "", "SZLA"},
        {"/c:SZAMLA /i:SZLA", "SZAMLA", "SZLA"},
        {"/i:SZLA /c:SZAMLA", "SZAMLA", "SZLA"},
    };
    for (const Case& c : cases) {
        TMenuEntry entry;
        entry.Command = QString::fromLatin1(c.command);
        EXPECT_EQ(entry.HelpTopic(), QString::fromLatin1(c.topic)) << c.command;
        EXPECT_EQ(entry.IconName(), QString::fromLatin1(c.icon)) << c.command;
    }
}

TEST(MenuFileMissing, AMissingMenuFileLeavesTheFileClosedWithItsStatus)
{
    TestApplication();
    TTestInstallation installation;
    InstallDictionary(installation);
    TMenuFile file;
    EXPECT_FALSE(file.IsOpen());
    EXPECT_NE(file.Status(), 0);
    TMenuEntry entry;
    EXPECT_FALSE(file.ReadEntry(1, entry));
    EXPECT_TRUE(file.Children(0).empty());
}

} // namespace
