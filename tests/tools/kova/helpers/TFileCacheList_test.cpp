/*
 * Checks the file-type cache, and the lookup of one file, against Qt's own MIME database, so the
 * expected names follow the desktop the tests run on. Where that desktop may or may not know an
 * extension, a test asks QMimeDatabase first. The fixture creates the application object before a
 * test body starts, as icons need it.
 */
#include "tests/kit/TestApplication.h"
#include "tools/kova/helpers/TFileCacheList.h"

#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kova::helpers;

namespace {

class FileCacheTest : public ::testing::Test {
protected:
    QApplication& application_ = TestApplication();
};

TEST_F(FileCacheTest, TypesTheDesktopDoesNotName)
{
    TFileCacheList cache;
    struct Case {
        // The name is the extension without its dot, its case kept, plus " File": ".XYZQ" gives
        // "XYZQ File", while "" and "." leave nothing to put in front.
        const char* extension;
        const char* typeName;
    } cases[] = {{".XYZQ", "XYZQ File"}, {"", "File"}, {".", "File"}, {".qqq", "qqq File"}};
    for (const Case& c : cases) {
        const TFileCacheItem& item = cache.AddType(QString::fromLatin1(c.extension));
        EXPECT_EQ(item.TypeName, QString::fromLatin1(c.typeName)) << c.extension;
        EXPECT_FALSE(item.Icon.isNull()) << c.extension;
    }
    if (QMimeDatabase().mimeTypeForFile(QStringLiteral("x.XYZ"), QMimeDatabase::MatchExtension).isDefault()) {
        EXPECT_EQ(cache.AddType(QStringLiteral(".XYZ")).TypeName, QStringLiteral("XYZ File"));
    }
}

TEST_F(FileCacheTest, AnExtensionIsAskedOnceWhateverItsCase)
{
    TFileCacheList cache;
    const TFileCacheItem& first = cache.GetType(QStringLiteral(".pdf"));
    // Comparing addresses shows that the other spellings find the entry the first call made
    // instead of adding their own.
    EXPECT_EQ(&cache.GetType(QStringLiteral(".PDF")), &first);
    EXPECT_EQ(&cache.GetType(QStringLiteral(".Pdf")), &first);
    const QString known = QMimeDatabase().mimeTypeForName(QStringLiteral("application/pdf")).comment();
    if (!QMimeDatabase().mimeTypeForFile(QStringLiteral("a.pdf"), QMimeDatabase::MatchExtension).isDefault()) {
        EXPECT_EQ(first.TypeName, known) << "the desktop's own name";
    }
    EXPECT_EQ(&FileCache(), &FileCache());
    EXPECT_FALSE(FileCache().FolderIcon.isNull());
    EXPECT_FALSE(FileCache().DefaultIcon.isNull());
}

TEST_F(FileCacheTest, AnExistingFileIsJudgedByItsContent)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("jegyzet"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name has no extension, so the type has to come from these RTF bytes; closing the file
    // puts them on disk before the lookup.
    file.write("{\\rtf1\\ansi szöveg}");
    file.close();
    const TFileCacheItem item = GetShellFileInfo(path);
    EXPECT_EQ(item.TypeName, QMimeDatabase().mimeTypeForFile(path).comment());
    EXPECT_TRUE(GetShellFileInfo(folder.filePath(QStringLiteral("nincs.xyzq"))).TypeName.isEmpty());
}

}  // namespace
