/*
 * Writes the default menu into the empty menu file of a test installation and reads it back
 * through TMenuFile. One test builds the whole menu tree from it and compares the offered codes
 * with a fixed list and count. The others walk the file in two levels, first the groups under id 0
 * and then the entries under the id of each group, to check the ids and the group certain codes
 * belong to. The tests that read the file call WriteDefaultMenuFile first, as the menu is empty
 * until then. The last one gives a folder without a menu file and expects an exception.
 */
#include "app/menu/DefaultMenuFile.h"

#include "app/menu/MenuTree.h"
#include "app/menu/TOfferedEntries.h"
#include "tests/app/menu/MenuFixture.h"

#include <QMap>
#include <QTreeWidget>

#include <set>

namespace {

class DefaultMenuFileTest : public MenuTest {};

TEST_F(DefaultMenuFileTest, AnEmptyMenuFileGetsTheDefaultMenuOnce)
{
    const QString programDir = installation_.ProgramDir();
    // The shared program folder points elsewhere during the calls, so the write can succeed only
    // by way of the folder passed in. The check after it shows that the shared value is unchanged
    // when the call returns.
    PrgIni().ProgramDir = QStringLiteral("/elsewhere/");
    EXPECT_TRUE(WriteDefaultMenuFile(programDir));
    EXPECT_EQ(PrgIni().ProgramDir, QStringLiteral("/elsewhere/"));
    // A file that already has entries is left alone and the answer is false, so a second start
    // does not double the menu.
    EXPECT_FALSE(WriteDefaultMenuFile(programDir));
    // Put back before TMenuFile is made, which is given no folder here.
    PrgIni().ProgramDir = programDir;

    TMenuFile file;
    QTreeWidget tree;
    TOfferedEntries offered;
    // Building the tree also fills the table of offered entries, which the checks below read. The
    // filter passes the modules returned by AllModules(), so that no entry is missing for want of
    // a module.
    BuildMenuTree(&tree, file, &offered, TMenuTreeFilter{UserId, {}, AllModules()});
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 16);
    for (const char* code :
         {"USER02", "NAPTAR", "SYSCONF", "PRMINS", "TRANPAR", "SYSEDIT", "SZINBEAL", "TITOK", "KARB", "FKV32", "FKV1", "FKV4", "FKV5", "FKV01", "FKV2", "FKV101", "FKV42", "FKV6", "FKV18",
          "FKV26", "FKV61", "FKV8", "FKV6G", "FKV67", "FKV16", "FKV9", "FKV7", "FKV71", "FKV91", "FKV93", "FKV72", "FKV73", "ALTTET", "ARFDIF", "FKV63",
          "FKV68", "FKV681", "FKV682", "FKV684", "FKV69", "FKV691", "FKV687", "UTKALK", "ELIS02", "FKV685", "FKV62", "FKV17", "NAPLO", "BIZREC03", "FKV202", "DES01", "CF", "HELP", "U_LIST", "FKV12", "FKV27", "ERT01", "FORDIT", "LISLIS", "TASAK",
          "TERMTERV", "ISZ01", "CSSZ2", "CSSZ2A", "CSSZ3", "ELIS03", "SZLMLIS", "MOBIL", "DES02", "ERT02", "ARLIS",
          "ARIN", "ERTV09", "FKV11", "FKV11DEV", "FKV10", "FKV74", "FKV75", "FKV32B", "FKV32P", "AGE", "KESZ05", "ELKONYV", "FKV28", "FKV751", "FKV13", "FKV13E", "KESZ2", "KESZ15", "FKV22", "LOCATION", "CHARGE01", "KLTG01", "RELABE", "ATMIN", "DEVKESZ", "ONKLTLST", "ELIS01", "FKV221", "TOROL", "AGEMAIN", "FKV14", "KOMP", "LBIZ", "LTOTAL", "VLELTAR", "KESZV09", "LNYITO", "LERTEK", "LCHARGE", "KESZV10", "LOK02", "LOK03", "KESZ08", "KESZ12", "AUTOCASH", "POSTA", "LIV", "LKON", "STOCKLIS", "KESZ16", "GYSZ01", "CIKKPATH", "GONGYLIS", "FKV111", "ARFERT", "KESZ14", "CRM03", "ICON", "ERTV04", "FKV21", "MINKESZL", "FUVAR01", "STOCKRES", "RESLIS", "ERTTABLE", "RENDM", "ESZK01", "ESZK05", "CLOSE", "ESZK04", "ESZK06", "ESZK07", "ESZK08", "ESZK09", "ESZK11", "ESZKELL", "ESZK02", "ESZK03", "AUTOTERM", "KESZ18", "NORMGRID", "TERMKAP", "GYARTSOR", "MINPAR01", "FKV19", "FKV24", "INTRASTA", "ZARNYIT", "FKV20", "INSTALL", "RENV02", "RENV03", "KESZ17", "SZALKLIS", "BIZKAP", "FKV501", "FKV504", "FKV502", "CRM01", "KOVA02", "CRM02", "ISZ02", "PRMA1", "IKTAT", "KOVA01", "PP01", "TRANSZ02", "EXCSERV", "BACK", "REST", "TRANSZ"})
        EXPECT_TRUE(offered.HasCode(QString::fromLatin1(code))) << code;
    // The list above finds a code that is missing; the exact count also finds an entry that was
    // added or offered twice. Whoever changes the default menu has to adjust both.
    EXPECT_EQ(offered.Rows().size(), 182u);
    QStringList help;
    EXPECT_TRUE(file.ReadHelp(11, help));
}

// The main menu runs an entry by reading it back by its id: two entries of
// one id would both run the first one's function.
TEST_F(DefaultMenuFileTest, EveryEntryHasAnIdOfItsOwnAndIsReadBackByIt)
{
    ASSERT_TRUE(WriteDefaultMenuFile(installation_.ProgramDir()));
    TMenuFile file;
    std::set<int> ids;
    for (const TMenuEntry& group : file.Children(0)) {
        // Groups and entries share one set, as they share one range of ids. insert().second is
        // false when the id was there already.
        EXPECT_TRUE(ids.insert(group.Id).second) << group.Id << ' ' << group.Caption.toStdString();
        for (const TMenuEntry& entry : file.Children(group.Id)) {
            EXPECT_TRUE(ids.insert(entry.Id).second) << entry.Id << ' ' << entry.Code.toStdString();
            TMenuEntry byId;
            ASSERT_TRUE(file.ReadEntry(entry.Id, byId)) << entry.Id;
            // If two entries had the id 40, ReadEntry(40) would give the first for both, and the
            // code of the second would not match.
            EXPECT_EQ(byId.Code, entry.Code) << entry.Id;
        }
    }
    // With an empty menu the loops would check nothing and the test would pass, so a fair number
    // of ids is required as well.
    EXPECT_GT(ids.size(), 50u);
}

// The managers sit in their own group, the order manager among them.
TEST_F(DefaultMenuFileTest, TheOrderManagerIsAmongTheManagers)
{
    ASSERT_TRUE(WriteDefaultMenuFile(installation_.ProgramDir()));
    TMenuFile file;
    // Maps each code to the caption of its group. A code found in two groups would keep only the
    // later one.
    QMap<QString, QString> groupOf;
    for (const TMenuEntry& group : file.Children(0))
        for (const TMenuEntry& entry : file.Children(group.Id))
            groupOf.insert(entry.Code, group.Caption);
    for (const char* code : {"FKV501", "FKV504", "RENDM"})
        EXPECT_EQ(groupOf.value(QString::fromLatin1(code)), QStringLiteral("Menedzserek")) << code;
}

// The data exchange windows, the backup and the restore share one group.
TEST_F(DefaultMenuFileTest, TheDataExchangeWindowsAreUnderAdatcsere)
{
    ASSERT_TRUE(WriteDefaultMenuFile(installation_.ProgramDir()));
    TMenuFile file;
    QMap<QString, QString> groupOf;
    for (const TMenuEntry& group : file.Children(0))
        for (const TMenuEntry& entry : file.Children(group.Id))
            groupOf.insert(entry.Code, group.Caption);
    // A code that is not in the menu gives an empty caption here and fails like one in the wrong
    // group.
    for (const char* code : {"EXCSERV", "TRANSZ02", "BACK", "REST", "TRANSZ"})
        EXPECT_EQ(groupOf.value(QString::fromLatin1(code)), QStringLiteral("Adatcsere")) << code;
}

// The process manager and the registry books have a group of their own.
TEST_F(DefaultMenuFileTest, TheProcessManagerAndTheRegistryBooksAreUnderFolyamatok)
{
    ASSERT_TRUE(WriteDefaultMenuFile(installation_.ProgramDir()));
    TMenuFile file;
    QMap<QString, QString> groupOf;
    for (const TMenuEntry& group : file.Children(0))
        for (const TMenuEntry& entry : file.Children(group.Id))
            groupOf.insert(entry.Code, group.Caption);
    for (const char* code : {"PRMA1", "IKTAT", "PP01"})
        EXPECT_EQ(groupOf.value(QString::fromLatin1(code)), QStringLiteral("Folyamatok")) << code;
}

TEST_F(DefaultMenuFileTest, AMissingMenuFileIsAnError)
{
    // The folder has no menu file. The call must throw and not create one, unlike the empty file
    // above, which it fills.
    EXPECT_THROW(WriteDefaultMenuFile(installation_.RootDir() + QStringLiteral("nincs/")), EBorvikaException);
}

} // namespace
