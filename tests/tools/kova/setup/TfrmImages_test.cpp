// "Ikon karbantartó" as the main window opens it: a folder of icons read
// with its failures told once, and icons renamed and deleted.
#include "base/core/TPrfStdDialogs.h"
#include "tests/tools/kova/windowkit/KovaWindowFixture.h"
#include "tools/kova/data/KovaImages.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/setup/InstallSetupWindows.h"
#include "tools/kova/setup/TfrmImages.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>

using kova::setup::TfrmImages;

namespace {

// The windows are installed after the base set-up, which provides Com(), and before a test opens
// one. The icon folder belongs to the fixture, so each test starts with an empty one.
class TfrmImagesTest : public KovaWindowTest {
protected:
    void SetUp() override
    {
        KovaWindowTest::SetUp();
        kova::setup::InstallSetupWindows(Com());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(dir_.isValid());
    }

    // The format is passed as "ICO", so the content is an icon whatever the name says; the scan
    // test uses this for a file with another extension.
    void WriteIcon(const QString& name, Qt::GlobalColor color)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(dir_.filePath(name), "ICO"));
    }

    void WriteBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Finds the window by type among the owner's children and gives null if none was opened.
    TfrmImages* Open()
    {
        Com().Windows.ShowImages();
        return Owner()->findChild<TfrmImages*>();
    }

    // Gives the captions in the order shown, with "*" after a row that has an icon, so "Kek*"
    // checks text and picture at once.
    static QStringList Rows(TfrmImages* window)
    {
        auto* list = window->findChild<QListWidget*>(QStringLiteral("lvImages"));
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text() + (list->item(i)->icon().isNull() ? "" : "*");
        return rows;
    }

    static void Trigger(TfrmImages* window, const char* action)
    {
        window->findChild<QAction*>(QLatin1String(action))->trigger();
    }

    // Asks the image cache and not the window's list, so a change that stayed in the list alone
    // would show up here.
    QString StoredCaptions()
    {
        TStringObjects rows;
        Com().Caches().Images.FillImages(rows);
        QStringList captions;
        for (const TStringObject& row : rows)
            captions << row.Text;
        return captions.join(QLatin1Char(','));
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(TfrmImagesTest, AFolderScanAddsTheGoodIconsAndNamesTheRestOnce)
{
    WriteIcon(QStringLiteral("zold.ico"), Qt::green);
    // The upper-case extension must match too, and the caption ends at the first dot: "Kek.v2.ICO"
    // becomes "Kek".
    WriteIcon(QStringLiteral("Kek.v2.ICO"), Qt::blue);
    WriteIcon(QStringLiteral("piros.png.txt"), Qt::red);  // not an .ico: left alone
    WriteBytes(QStringLiteral("serult.ico"), QByteArray("nem ikon, csak szöveg"));
    // Eight bytes are too few to hold an image, so this fails as a truncated icon, while
    // serult.ico fails as plain text.
    WriteBytes(QStringLiteral("csonka.ico"), QByteArray::fromHex("0000010001001010"));
    QPointer<TfrmImages> window = Open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(Rows(window).isEmpty());
    // The answer is set before the action is triggered, because the folder question is asked while
    // the action runs.
    Boxes().AnswerFolder(dir_.path());
    Trigger(window, "aReadFolder");
    EXPECT_EQ(Rows(window), (QStringList{QStringLiteral("Kek*"), QStringLiteral("zold*")}));
    EXPECT_EQ(StoredCaptions(), QStringLiteral("Kek,zold"));
    ASSERT_EQ(Boxes().Boxes().size(), 1u) << "one box after the scan";
    EXPECT_EQ(Boxes().Boxes()[0].Text,
              QStringLiteral("A(z) csonka.ico ikon felvétele sikertelen volt.\rEllenőrízze a mérétét és színmélységét\r"
                             "A(z) serult.ico ikon felvétele sikertelen volt.\rEllenőrízze a mérétét és színmélységét"));
    Trigger(window, "aExit");
    // The QPointer turns null when the window is destroyed. Waiting allows for a deletion that
    // happens later, in the event loop.
    EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
}

TEST_F(TfrmImagesTest, RenamingAndDeletingReachTheStoreAndTheTypes)
{
    WriteIcon(QStringLiteral("egy.ico"), Qt::green);
    WriteIcon(QStringLiteral("ketto.ico"), Qt::blue);
    TfrmImages* window = Open();
    Boxes().AnswerFolder(dir_.path());
    Trigger(window, "aReadFolder");
    auto* list = window->findChild<QListWidget*>(QStringLiteral("lvImages"));
    ASSERT_EQ(list->count(), 2);
    // The row's user data is the icon's ID. It is read before the deletion and ties the message
    // type to the icon that will go.
    const int used = list->item(0)->data(Qt::UserRole).toInt();
    kova::data::TKovaTypeCaches& types = Com().Caches().Types;
    const int typeId = types.InsertMessageType(QStringLiteral("Sürgős"), used);
    types.ResetMessageTypes();

    // Setting an item's text emits itemChanged, just as editing it in place does, so this takes
    // the rename path.
    list->item(1)->setText(QStringLiteral("második"));
    EXPECT_EQ(StoredCaptions(), QStringLiteral("egy,második"));

    // The selection is reduced to "egy", so the deletion can't take the renamed icon as well.
    list->clearSelection();
    list->item(0)->setSelected(true);
    Boxes().Answer(mrNo);
    Trigger(window, "aDelete");
    EXPECT_EQ(list->count(), 2) << "No keeps the icons";
    Boxes().Answer(mrYes);
    Trigger(window, "aDelete");
    EXPECT_EQ(Rows(window), QStringList{QStringLiteral("második*")});
    EXPECT_EQ(StoredCaptions(), QStringLiteral("második"));
    // The type that used the deleted icon must fall back to -1 and not keep an ID that no longer
    // exists. The value is read from the table itself, past the caches.
    EXPECT_EQ(Scalar(QStringLiteral("select ImgIndex from kova.MSGTYPE where ID = ?"), {typeId}), -1);
    window->close();
}
