/*
 * Checks the dialog that edits the name and the images of one icon, both on its own and through
 * EditIcon, which runs it modally and hands the result back by reference. SetIcon fills the
 * dialog, and the state of the buttons and the size line follows from the name, the file size and
 * the selected image. Icon files are built in memory, so a test knows the size and the bytes it
 * should get back.
 */
#include "tests/app/crm/icons/IconFixture.h"

#include "app/crm/icons/TNewIcon.h"
#include "base/ll/TllIcon.h"
#include "base/ll/TllIconView.h"
#include "tests/kit/WhenModal.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace crm;

class NewIconTest : public IconFixture {
protected:
    static QPushButton* Button(const TNewIcon& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QLabel* SizeLine(const TNewIcon& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("lbMeret")); }
};

TEST_F(NewIconTest, TheDialogCarriesItsTitleSizeAndNamedControls)
{
    TNewIcon dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Új ikon"));
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 400));
    EXPECT_NE(dialog.findChild<TllIconView*>(QStringLiteral("ivIkon")), nullptr);
    EXPECT_NE(dialog.findChild<QLineEdit*>(QStringLiteral("edNev")), nullptr);
    ASSERT_NE(Button(dialog, "btnMegnyitas"), nullptr);
    EXPECT_EQ(Button(dialog, "btnMegnyitas")->text(), QStringLiteral("&Megnyitás..."));
    EXPECT_EQ(Button(dialog, "btnTorles")->text(), QStringLiteral("&Törlés"));
    EXPECT_EQ(Button(dialog, "BtnRendben")->text(), QStringLiteral("&Rendben"));
    EXPECT_EQ(Button(dialog, "BtnPardon")->text(), QStringLiteral("&Pardon"));
}

// "&Rendben" wants a name and an icon file above 0 and below 55 000 bytes;
// the size line turns red from 55 000 bytes on.
TEST_F(NewIconTest, OkNeedsANameAndAnIconBelow55000Bytes)
{
    // The smallest file is 62 bytes: 6 of header, 16 for one directory entry and 40 of image data.
    // The limit is tested from both sides, 54 999 being accepted and 55 000 refused. An empty icon
    // is refused too, but its size line stays black, since red marks only a file that is too
    // large.
    const struct {
        const char* what;
        QString name;
        QByteArray icon;
        const char* size;  // a blank stands for the locale's thousand separator
        bool red;
        bool ok;
    } cases[] = {
        {"54 999 bytes", QStringLiteral("Telefon"), IconFileOf({16, 32}, 54999), "54 999", false, true},
        {"55 000 bytes", QStringLiteral("Telefon"), IconFileOf({16, 32}, 55000), "55 000", true, false},
        {"55 001 bytes", QStringLiteral("Telefon"), IconFileOf({16}, 55001), "55 001", true, false},
        {"a small icon", QStringLiteral("Telefon"), IconFileOf({16}), "62", false, true},
        {"no icon", QStringLiteral("Telefon"), QByteArray(), "0", false, false},
        {"no name", QString(), IconFileOf({16}), "62", false, false},
        {"a blank name", QStringLiteral("   "), IconFileOf({16}), "62", false, false},
    };
    for (const auto& c : cases) {
        // A dialog of its own for each row keeps the colour and the button state of one case from
        // leaking into the next.
        TNewIcon dialog(nullptr);
        dialog.SetIcon(c.name, c.icon);
        const QLabel* line = SizeLine(dialog);
        // The dialog groups digits by the locale, so the expected text takes the same separator.
        // Otherwise "54 999" would match only on machines that group with a blank.
        const QString size = QString::fromLatin1(c.size).replace(u' ', QLocale().groupSeparator());
        EXPECT_EQ(line->text(), QStringLiteral("Méret: %1 byte").arg(size)) << c.what;
        EXPECT_EQ(line->palette().color(QPalette::WindowText), c.red ? QColor(Qt::red) : QColor(Qt::black))
            << c.what;
        EXPECT_EQ(Button(dialog, "BtnRendben")->isEnabled(), c.ok) << c.what;
    }
}

// "&Törlés" needs a selected image and more than one: the last image stays.
TEST_F(NewIconTest, TheLastImageCannotBeDeleted)
{
    TNewIcon dialog(nullptr);
    dialog.SetIcon(QStringLiteral("Két kép"), IconFileOf({16, 32}));
    QPushButton* remove = Button(dialog, "btnTorles");
    EXPECT_FALSE(remove->isEnabled()) << "nothing selected";
    // Index 1 is the image 32 wide, so deleting it must leave the one 16 wide, which the width
    // check below confirms.
    dialog.View().SetItemIndex(1);
    EXPECT_TRUE(remove->isEnabled());
    remove->click();
    ASSERT_EQ(dialog.View().IconList().GetCount(), 1);
    EXPECT_EQ(dialog.View().IconList().GetImage(0).Width(), 16);
    // Selecting the remaining image rules out a missing selection as the reason for the disabled
    // button. F3 then has to respect the same limit as the button.
    dialog.View().SetItemIndex(0);
    EXPECT_FALSE(remove->isEnabled()) << "one image left";
    PressKey(&dialog, Qt::Key_F3);
    EXPECT_EQ(dialog.View().IconList().GetCount(), 1);
}

// The dialog shows the trimmed name and the icon; on OK the caller gets
// the trimmed input and the file the images left make, on "&Pardon" its
// own values back.
TEST_F(NewIconTest, EditIconGivesBackTheTrimmedNameAndTheImagesLeft)
{
    // EditIcon takes both values by reference, as input and as result, so they are variables here
    // and are compared again after each run.
    QString name = QStringLiteral("  Régi név ");
    QByteArray icon = IconFileOf({16, 32});
    WhenModal<TNewIcon>([](TNewIcon* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edNev"));
        EXPECT_EQ(edit->text(), QStringLiteral("Régi név"));
        EXPECT_EQ(dialog->View().IconList().GetCount(), 2);
        edit->setText(QStringLiteral(" Új név  "));
        // The smaller image is removed, so the file that comes back must hold the second one, 32
        // wide.
        dialog->View().SetItemIndex(0);
        Button(*dialog, "btnTorles")->click();
        PressKey(dialog, Qt::Key_F10);
    });
    ASSERT_TRUE(EditIcon(name, icon));
    EXPECT_EQ(name, QStringLiteral("Új név"));
    TllIcon left;
    QBuffer stream(&icon);
    stream.open(QIODevice::ReadOnly);
    left.LoadFromStream(stream);
    ASSERT_EQ(left.GetCount(), 1);
    EXPECT_EQ(left.GetImage(0).Width(), 32);
    // The expected file is a fresh one-image file with its 40 data bytes, which start after the
    // 6-byte header and the 16-byte entry, replaced by 'b', the filling of a second image. It
    // shows that the surviving image kept its own data.
    EXPECT_EQ(icon, IconFileOf({32}).replace(6 + 16, 40, QByteArray(40, 'b')));

    const QByteArray before = icon;
    WhenModal<TNewIcon>([](TNewIcon* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("edNev"))->setText(QStringLiteral("más"));
        PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditIcon(name, icon));
    EXPECT_EQ(name, QStringLiteral("Új név"));
    EXPECT_EQ(icon, before);
}

// An opened .ico file replaces the images; a file that is no icon says so
// and leaves them.
TEST_F(NewIconTest, AnOpenedFileReplacesTheImagesAndABadOneIsRefused)
{
    QTemporaryDir folder;
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        // The name is taken before the local QFile is destroyed. Its destructor closes the file,
        // so the bytes are on disk before the dialog opens it.
        return file.fileName();
    };
    TNewIcon dialog(nullptr);
    dialog.SetIcon(QStringLiteral("Ikon"), IconFileOf({16}));
    dialog.OpenFile(write("harom.ico", IconFileOf({16, 32, 48})));
    // Three images, not four: the one set before is replaced and not added to.
    EXPECT_EQ(dialog.View().IconList().GetCount(), 3);
    QByteArray broken = IconFileOf({64});
    // One byte short, the file has 61 of its 62 bytes, so the directory entry promises more image
    // data than there is.
    broken.chop(1);
    dialog.OpenFile(write("rossz.ico", broken));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Ismeretlen formátum!"));
    EXPECT_EQ(dialog.View().IconList().GetCount(), 3);
}

} // namespace
