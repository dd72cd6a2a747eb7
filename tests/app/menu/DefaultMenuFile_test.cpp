#include "app/menu/DefaultMenuFile.h"

#include "app/menu/MenuTree.h"
#include "app/menu/TOfferedEntries.h"
#include "tests/app/menu/MenuFixture.h"

#include <QTreeWidget>

namespace {

class DefaultMenuFileTest : public MenuTest {};

TEST_F(DefaultMenuFileTest, AnEmptyMenuFileGetsTheDefaultMenuOnce)
{
    const QString programDir = installation_.ProgramDir();
    PrgIni().ProgramDir = QStringLiteral("/elsewhere/");
    EXPECT_TRUE(WriteDefaultMenuFile(programDir));
    EXPECT_EQ(PrgIni().ProgramDir, QStringLiteral("/elsewhere/"));
    EXPECT_FALSE(WriteDefaultMenuFile(programDir));
    PrgIni().ProgramDir = programDir;

    TMenuFile file;
    QTreeWidget tree;
    TOfferedEntries offered;
    BuildMenuTree(&tree, file, &offered, TMenuTreeFilter{UserId, {}, AllModules()});
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 6);
    for (const char* code :
         {"USER02", "NAPTAR", "SYSCONF", "PRMINS", "TRANPAR", "SYSEDIT", "SZINBEAL", "TITOK", "KARB", "FKV32", "FKV1", "FKV4", "FKV5", "FKV01", "FKV2", "FKV101", "FKV42", "FKV6", "FKV18",
          "FKV26", "FKV61", "FKV8", "FKV6G", "FKV67", "FKV16", "FKV9", "FKV7", "FKV71", "FKV91", "FKV93", "FKV63",
          "FKV68", "FKV681", "FKV682", "FKV684", "DES01", "CF", "HELP", "FKV12", "FKV27", "ERT01", "FORDIT", "LISLIS", "TASAK",
          "TERMTERV", "ISZ01", "CSSZ2", "CSSZ2A", "CSSZ3", "ELIS03", "SZLMLIS", "MOBIL", "DES02", "ERT02", "ARLIS",
          "ARIN", "ERTV09", "FKV32B", "FKV32P"})
        EXPECT_TRUE(offered.HasCode(QString::fromLatin1(code))) << code;
    EXPECT_EQ(offered.Rows().size(), 59u);
    QStringList help;
    EXPECT_TRUE(file.ReadHelp(11, help));
}

TEST_F(DefaultMenuFileTest, AMissingMenuFileIsAnError)
{
    EXPECT_THROW(WriteDefaultMenuFile(installation_.RootDir() + QStringLiteral("nincs/")), EBorvikaException);
}

} // namespace
