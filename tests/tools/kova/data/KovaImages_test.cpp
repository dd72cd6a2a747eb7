// The icons stored in IMAGES: where loading puts them, how a stored image
// ID finds its icon, and what deleting an image does to the types showing it.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

using namespace kova::data;
using kovatest::Column;
using kovatest::IconFile;
using kovatest::MiddleColour;

using KovaImagesTest = KovaCachesTest;

// The tests here share one image cache over a test database. Rows reach IMAGES by plain SQL or
// through InsertImage, LoadImages turns them into icons placed behind the built-in ones, and
// ImageIndexOf leads from a row's ID to a position that GetCustomIcon accepts. An ID and a
// position are different numbers, and the tests check that the two are not mixed up. This first
// test loads three rows whose IDs arrive out of order.
TEST_F(KovaImagesTest, LoadedIconsFollowTheBuiltInOnesAndAreFoundByTheirId)
{
    TKovaImages& images = caches_->Images;
    // Inserted so that the load order and the ID order differ.
    kovatest::Exec(dm_, "DELETE FROM kova.IMAGES");
    const std::pair<int, QColor> stored[] = {{30, Qt::red}, {10, Qt::green}, {20, Qt::blue}};
    for (const auto& [id, colour] : stored) {
        KovaQueryPtr insert = dm_.GetQuery("INSERT INTO kova.IMAGES (ID, Caption, Icon) VALUES (?, ?, ?)");
        insert->BindInt(1, id);
        insert->BindText(2, colour.name());
        // The colour ties an icon to its ID: if the pairs were sorted without their positions,
        // MiddleColour would find the wrong colour further down.
        insert->BindBlob(3, IconFile(colour));
        insert->Exec();
    }
    images.LoadImages();
    images.LoadImages();  // again, as every connect does: nothing twice

    ASSERT_EQ(images.CustomIcons().size(), TKovaImages::BuiltInCount + 3);
    const std::vector<TImagePair> pairs = images.ImagePairs();
    ASSERT_EQ(pairs.size(), 3u);
    // The pairs come in ID order 10, 20, 30, although the rows were inserted as 30, 10, 20.
    EXPECT_EQ(pairs[0].ImageID, 10);
    EXPECT_EQ(pairs[1].ImageID, 20);
    EXPECT_EQ(pairs[2].ImageID, 30);
    for (const auto& [id, colour] : stored) {
        const int position = images.ImageIndexOf(id);
        // Asserted before the icon is fetched, because -1 or a built-in position here would mean
        // that the stored image was not found.
        ASSERT_GE(position, TKovaImages::BuiltInCount) << id;
        EXPECT_EQ(MiddleColour(images.GetCustomIcon(position)), colour) << id;
    }
    // The absent IDs cover the ends and the middle of the sorted pairs: -1 and 0 lie below 10, 15
    // falls between 10 and 20, and 31 is above 30.
    for (int absent : {-1, 0, 15, 31})
        EXPECT_EQ(images.ImageIndexOf(absent), -1) << absent;
    EXPECT_TRUE(images.GetCustomIcon(-1).isNull());
    // With three stored icons the last valid position is BuiltInCount + 2, so this is the first
    // one past the end. It gives a null icon, as -1 does.
    EXPECT_TRUE(images.GetCustomIcon(TKovaImages::BuiltInCount + 3).isNull());
    for (int builtIn = 0; builtIn < TKovaImages::BuiltInCount; ++builtIn)
        EXPECT_FALSE(images.GetCustomIcon(builtIn).isNull()) << builtIn;
    EXPECT_EQ(images.FlagIcons().size(), TKovaImages::FlagCount);
    EXPECT_EQ(images.GeneralIcons().size(), TKovaImages::GeneralCount);
}

TEST_F(KovaImagesTest, ABlobThatHoldsNoIconIsLeftOut)
{
    TKovaImages& images = caches_->Images;
    // The row itself is stored and gets an ID; it is loading that passes over it, so the ID has no
    // position afterwards.
    const int broken = images.InsertImage("törött", QByteArray("nem ikon"));
    const int good = images.InsertImage("jó", IconFile(Qt::yellow));
    images.LoadImages();
    EXPECT_EQ(images.ImageIndexOf(broken), -1);
    // The good icon comes after the broken one, so this also shows that skipping a row does not
    // stop the load or shift the next icon's position.
    EXPECT_EQ(MiddleColour(images.GetCustomIcon(images.ImageIndexOf(good))), QColor(Qt::yellow));
}

TEST_F(KovaImagesTest, AnIconAddedLaterIsFoundAmongTheSortedPairs)
{
    TKovaImages& images = caches_->Images;
    // The icons are null because only positions matter here: 5 takes BuiltInCount and 9 takes
    // BuiltInCount + 1.
    for (int id : {5, 9})
        images.AddCustomImage(id, QIcon(), false);
    // By ID, 7 belongs between 5 and 9, but its icon goes to the end, at BuiltInCount + 2.
    // Positions already handed out therefore stay valid, which the check of 9 confirms.
    const int position = images.AddCustomImage(7, QIcon(), true);
    EXPECT_EQ(position, TKovaImages::BuiltInCount + 2);
    EXPECT_EQ(images.ImageIndexOf(7), position);
    EXPECT_EQ(images.ImageIndexOf(9), TKovaImages::BuiltInCount + 1);
}

TEST_F(KovaImagesTest, CaptionsOfStoredImages)
{
    TKovaImages& images = caches_->Images;
    const int zold = images.InsertImage("Zöld", IconFile(Qt::green));
    const int arany = images.InsertImage("arany", IconFile(Qt::yellow));
    const int ezust = images.InsertImage("Ezüst", IconFile(Qt::gray));
    images.SetImageCaption(arany, "Arany");
    EXPECT_EQ(images.GetImageCaption(arany), "Arany");
    // Caught by hand rather than with EXPECT_THROW, since the text naming the missing ID is
    // checked too.
    try {
        images.GetImageCaption(999);
        ADD_FAILURE() << "an absent image gave a caption";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), "Nem található a(z) 999 kódú ikon rekord.");
    }
    // The list starts with an old entry to show that FillImages replaces the content instead of
    // adding to it: three entries come out, not four.
    TStringObjects list{{"régi", 0}};
    images.FillImages(list);
    ASSERT_EQ(list.size(), 3);
    // The entries are in caption order, not in the order of insertion (Zöld, arany, Ezüst), and
    // carry the image's ID as their object.
    EXPECT_EQ(list[0].Text, "Arany");
    EXPECT_EQ(list[0].Object.toInt(), arany);
    EXPECT_EQ(list[1].Text, "Ezüst");
    EXPECT_EQ(list[1].Object.toInt(), ezust);
    EXPECT_EQ(list[2].Text, "Zöld");
    EXPECT_EQ(list[2].Object.toInt(), zold);
}

// Every kind of type showing the deleted image loses it, so that it shows
// its kind's default icon, not none; other types keep theirs.
TEST_F(KovaImagesTest, DeletingAnImageDetachesEveryTypeShowingIt)
{
    TKovaImages& images = caches_->Images;
    TKovaTypeCaches& types = caches_->Types;
    const int goes = images.InsertImage("megy", IconFile(Qt::red));
    const int stays = images.InsertImage("marad", IconFile(Qt::blue));
    images.LoadImages();
    const int areaType = types.InsertAreaType("Terület", "", goes);
    const int keptAreaType = types.InsertAreaType("Másik", "", stays);
    const int reportType = types.InsertReportType("Esemény", "", goes, -1, 0);
    const int messageType = types.InsertMessageType("Üzenet", goes);

    images.DeleteImage(goes);

    EXPECT_EQ(Column(dm_, "SELECT ID FROM kova.IMAGES"), std::vector<int>{stays});
    for (const char* table : {"ARTYPE", "RPTYPES", "MSGTYPE"}) {
        KovaQueryPtr count =
            dm_.GetQuery(QStringLiteral("SELECT COUNT(*) FROM kova.%1 WHERE ImgIndex=?").arg(QLatin1String(table)));
        // ImgIndex holds an image ID in spite of its name, so it is compared with the ID that
        // InsertImage gave.
        count->BindInt(1, goes);
        count->Open();
        EXPECT_EQ(count->Int(0), 0) << table;
        count->Close();
    }
    types.ResetAreaTypes();
    types.ResetReportTypes();
    types.ResetMessageTypes();
    images.LoadImages();
    EXPECT_EQ(types.GetAreaTypeImageIndex(areaType), TKovaImages::DefaultAreaIcon);
    EXPECT_EQ(types.GetReportTypeImageIndex(reportType), TKovaImages::DefaultEventIcon);
    EXPECT_EQ(types.GetMsgTypeImageIndex(messageType), TKovaImages::DefaultMessageIcon);
    // Compared with the position asked for now, not with one kept from before the deletion,
    // because a reload can move the remaining icons.
    EXPECT_EQ(types.GetAreaTypeImageIndex(keptAreaType), images.ImageIndexOf(stays));
}
