// The demo's set-up data: the forms of every field type, the three icons
// Qt reads as icons, and the wizard's default-area file beside the program.
#include "tests/kit/TestInstallation.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/setup/KovaAreaFile.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SetupDemo, TheDemoHoldsAFormOfEveryFieldTypeThreeIconsAndADefaultAreaFileOfThree)
{
    // Locals are destroyed in reverse order, so the data module and its queries go before the
    // temporary folder is removed.
    TTestInstallation installation;
    QTemporaryDir demo;
    const QString root = demo.path() + u'/';
    kova::data::SeedDemoStore(root, QStringLiteral(UGYV_DEMO_SEED));
    kova::data::TKovaDM dm;
    dm.SetInstallationRoot(root);
    dm.Connect(true);

    kova::data::KovaQueryPtr types = dm.GetQuery(QStringLiteral(
        "select distinct d.FdType from kova.FMFIELDS d join kova.FORMS f on f.ID = d.FormID "
        "where f.Name in ('Hibalap', 'Régi mérőlap') order by d.FdType"));
    // The two forms are taken together: between them they must use the types 0 to 7, and neither
    // has to hold them all.
    types->Open();
    std::vector<int> seen;
    for (; !types->Eof(); types->Next())
        seen.push_back(types->Int(0));
    types->Close();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    kova::data::KovaQueryPtr icons = dm.GetQuery(QStringLiteral(
        "select Caption, Icon from kova.IMAGES where Caption in ('Sürgős', 'Ügyfél', 'Kész') order by Caption"));
    icons->Open();
    int read = 0;
    for (; !icons->Eof(); icons->Next(), ++read) {
        // Bytes that can't be decoded give a null image of size 0 x 0, so the size check also
        // catches an unreadable icon. Column 0, the caption, names the icon in the failure.
        const QImage image = QImage::fromData(icons->Blob(1), "ICO");
        EXPECT_EQ(image.size(), QSize(16, 16)) << icons->Text(0).toStdString();
    }
    icons->Close();
    // The loop body checks nothing for a missing row, so the count is what proves that all three
    // captions were found.
    EXPECT_EQ(read, 3);

    // A damaged file makes ReadAreaFile throw, which fails the test before the areas are looked
    // at.
    const kova::setup::TAreaFile areas = kova::setup::ReadAreaFile(
        kova::setup::LoadAreaFileBytes(QDir(root).filePath(QStringLiteral("Program/teruletek.area"))));
    ASSERT_EQ(areas.Areas.size(), 3u);
    EXPECT_EQ(areas.Areas[0].Name, QStringLiteral("Bevezetés"));
    EXPECT_TRUE(QFile::exists(QDir(root).filePath(QStringLiteral("Program/kova.ini"))));
}
