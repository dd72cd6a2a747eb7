/*
 * Exercises the text and picture viewers on documents held in a real store file. SFSViewTest
 * creates the store in a temporary folder, Add puts a document into it and Show hands the store to
 * a view and asks for the document by name. ImageViewFormTest adds a picture view with a white
 * image and a stamp painter that records its calls, and then works through the view's actions as a
 * user would. Results are read from the widgets, from the enabled state of the actions or from the
 * JPEG the view writes.
 */
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/imageview/TfrmImageViewText.h"
#include "base/sfs/TllSFS.h"
#include "base/sfsview/TfrmSFSViewImage.h"
#include "base/sfsview/TfrmSFSViewText.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QBuffer>
#include <QImageWriter>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The buffer writes straight into bytes, so nothing has to be copied out before returning. A
// failed write is reported with the format's name and the test goes on with what there is.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QImage White(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A store of its own in a throw-away installation, the documents added as
// the file manager adds them.
class SFSViewTest : public ::testing::Test {
protected:
    // The store is created inside folder_, so that member is declared before store_. Destruction
    // runs the other way round and the store is gone before its folder is removed.
    SFSViewTest()
    {
        store_ = std::make_unique<TllSFS>(folder_.filePath(QStringLiteral("IK-2024-7.sfs")), SFSNormal, 1, 1, 1,
                                          QStringLiteral("teszt"));
        store_->ShowProgress = false;
    }
    // Takes the bytes by value because QBuffer needs an array it may point to and change. The
    // stream is read within the call, as both end with it.
    void Add(const QString& name, QByteArray bytes)
    {
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        store_->AddStream(stream, QStringLiteral("\\"), name, 0, QString());
    }
    // A template because Store and ShowItem are used on both view types. The store must be set
    // before ShowItem, which otherwise finds nothing to show; the view gets a plain pointer and
    // the fixture stays the owner.
    template <typename View>
    void Show(View& view, const QString& name)
    {
        view.Store = store_.get();
        view.ShowItem(store_->FileName(), QStringLiteral("\\"), name, 0);
    }

    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    QTemporaryDir folder_;
    std::unique_ptr<TllSFS> store_;
};

TEST_F(SFSViewTest, TextsShowPlainByTheirExtensionElseRich)
{
    // The same bytes are added under two names, so only the extension can explain the different
    // results. The escape 'e1 is "á" in code page 1250.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250 \\b Sz\\'e1mla\\b0  rendben}";
    Add(QStringLiteral("SCAN.TXT"), rtf);
    Add(QStringLiteral("level.rtf"), rtf);
    Add(QStringLiteral("jegyzet.txt"), ToCp1250(u"árvíztűrő\r\ntükörfúrógép"));
    Add(QStringLiteral("feljegyzes.doc"), ToCp1250(u"nem RTF: ő"));
    struct Case {
        const char* name;
        QString text;
        bool bold;
    };
    // SCAN.TXT shows its RTF source as plain text, and the capitals show that the case of the
    // extension does not count. The .doc entry holds no RTF, so it has to fall back to plain text.
    // The line end in jegyzet.txt is stored as two characters and comes back as one.
    const Case cases[] = {
        {"SCAN.TXT", QString::fromLatin1(rtf), false},
        {"level.rtf", QStringLiteral("Számla rendben"), true},
        {"jegyzet.txt", QStringLiteral("árvíztűrő\ntükörfúrógép"), false},
        {"feljegyzes.doc", QStringLiteral("nem RTF: ő"), false},
    };
    // One view serves all the cases, so text left from the document before would show up in the
    // comparison.
    TfrmSFSViewText view(nullptr);
    EXPECT_TRUE(view.View->isReadOnly());
    for (const Case& c : cases) {
        Show(view, QString::fromLatin1(c.name));
        EXPECT_EQ(view.View->toPlainText(), c.text) << c.name << ": the view shows only this document";
        QTextCursor cursor(view.View->document());
        // charFormat() describes the character before the cursor, so position 1 gives the format
        // of the first letter.
        cursor.setPosition(1);
        EXPECT_EQ(cursor.charFormat().font().bold(), c.bold) << c.name;
        EXPECT_TRUE(view.isVisible()) << c.name;
    }
}

TEST_F(SFSViewTest, APictureIsReadFromTheStore)
{
    QImage picture = White(40, 30);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    Add(QStringLiteral("kep01.jpg"), Encoded(picture, "JPEG"));
    // A different size from the first picture, so it is clear which one the view holds, also after
    // the failed read below.
    Add(QStringLiteral("kep02.bmp"), Encoded(picture.scaled(20, 10), "BMP"));
    Add(QStringLiteral("kep03.png"), Encoded(picture, "PNG"));
    TfrmSFSViewImage view(nullptr);
    Show(view, QStringLiteral("kep01.jpg"));
    EXPECT_EQ(view.ImageView->Image().size(), QSize(40, 30));
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.aSave->isEnabled()) << "a picture just read has nothing to save";
    Show(view, QStringLiteral("kep02.bmp"));
    EXPECT_EQ(view.ImageView->Image().size(), QSize(20, 10));
    try {
        // Must throw; if it returns, the next line fails the test.
        Show(view, QStringLiteral("kep03.png"));
        ADD_FAILURE() << "a picture the view does not read";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Ismeretlen formátum!"));
    }
    EXPECT_EQ(view.ImageView->Image().size(), QSize(20, 10)) << "the picture shown stays";
}

TEST_F(SFSViewTest, AVersionControlStoreShowsTheVersionOfTheDate)
{
    TllSFS store(folder_.filePath(QStringLiteral("IK-2024-8.sfs")), SFSVersionControl, 1, 1, 1, QStringLiteral("teszt"));
    store.ShowProgress = false;
    // The two dates are less than a day apart, 0.75, so each version has to be found by its own
    // full value.
    const TDateTime first = 45366.5;
    const TDateTime second = 45367.25;
    // Both versions go in under the same folder and name and differ just in date and picture size;
    // the size is what tells them apart later.
    const auto write = [&](const QImage& picture, TDateTime date) {
        QByteArray bytes = Encoded(picture, "JPEG");
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        store.AddStream(stream, QStringLiteral("\\"), QStringLiteral("kep.jpg"), date, QString());
    };
    write(White(40, 30), first);
    // The first version is approved and checked out under its own date before the second is
    // written, the order in which a document gets a new version.
    store.Approve(QStringLiteral("\\"), QStringLiteral("kep.jpg"), first, QString());
    store.CheckOut(QStringLiteral("\\"), QStringLiteral("kep.jpg"), first, QString());
    write(White(20, 10), second);
    TfrmSFSViewImage view(nullptr);
    view.Store = &store;
    // The older version is asked for while a newer one exists, so a view that ignored the date
    // would fail on one of the two sizes.
    for (const auto& [date, size] : {std::pair{first, QSize(40, 30)}, std::pair{second, QSize(20, 10)}}) {
        view.ShowItem(store.FileName(), QStringLiteral("\\"), QStringLiteral("kep.jpg"), date);
        EXPECT_EQ(view.ImageView->Image().size(), size) << date;
    }
}

// view_ belongs to the derived class and is destroyed before the store of the base, so the store
// pointer it got from Show stays valid for as long as the view lives.
class ImageViewFormTest : public SFSViewTest {
protected:
    ImageViewFormTest()
    {
        view_.resize(500, 400);
        view_.ImageView->SetImage(White(200, 160));
        // The painter notes which data pointer and which layer tag it was given and fills the
        // layer with blue. A plain colour makes the effect of opacity readable from a single
        // pixel.
        view_.SetStampPainter(
            [this](QObject* data, TllImageViewBitmap* layer, QImage& bitmap) {
                painted_.append({data, layer->Tag});
                bitmap.fill(QColor(Qt::blue));
            },
            &painterData_);
    }
    // The texts of the menu's items, "-" for a separator.
    static QStringList Items(const QList<QAction*>& actions)
    {
        QStringList items;
        // An item is identified by its object name. One without a name gives an empty string, as
        // the entry between aZoomIn and aZoomOut in the tool bar does.
        for (const QAction* action : actions)
            items.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return items;
    }
    // Sends the signal without opening the menu, which would wait for input. The view sets the
    // enabled state of the layer actions on this signal, so call it after each change of the
    // selection.
    void PopUpLayersMenu() { emit view_.LayersMenu->aboutToShow(); }
    // The merged picture at the middle of the selected layer.
    QRgb MergedAtSelected()
    {
        // A layer must be selected. Its centre is used directly as a pixel position in the saved
        // picture, which the containment check further down backs up.
        const QPoint at = view_.ImageView->Selected()->Location().center().toPoint();
        QByteArray bytes;
        QBuffer stream(&bytes);
        stream.open(QIODevice::WriteOnly);
        EXPECT_EQ(view_.SaveToStream(stream), view_.ImageView);
        EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << "written as JPEG";
        // The picture has been through JPEG, which loses detail, so callers compare colours with a
        // tolerance.
        const QImage saved = QImage::fromData(bytes);
        EXPECT_TRUE(saved.rect().contains(at)) << "the layer lies on the picture";
        return saved.pixel(at);
    }

    TfrmSFSViewImage view_{nullptr};
    QObject painterData_;
    QList<QPair<QObject*, int>> painted_;
};

TEST_F(ImageViewFormTest, TheToolBarHoldsTheButtonsInGroups)
{
    EXPECT_EQ(Items(view_.Buttons->actions()),
              (QStringList{"aZoomIn", "", "aZoomOut", "-", "aRotateLeft", "aRotateRight", "-", "aMirrorHorizontal",
                           "aMirrorVertical", "aMirrorBoth", "-", "aStampDelete", "-", "aStampIktatoszam",
                           "aStampKonyveles", "-", "aStampDigitalizalva", "aStampKonyvelve", "aStampEllenorizve",
                           "aStampFizetve", "-", "aText", "-", "aSave"}));
    // One name serves three lookups: "tb" + name finds the button and "a" + name its action, while
    // the tag is the number the action carries as data. Stamps have 1 to 7, the other actions 0.
    struct Button {
        const char* name;
        const char* hint;
        int tag;
    };
    const Button buttons[] = {
        {"ZoomIn", "Nagyítás", 0},
        {"ZoomOut", "Kicsinyítés", 0},
        {"RotateLeft", "Forgatás balra", 0},
        {"RotateRight", "Forgatás jobbra", 0},
        {"MirrorHorizontal", "Tükrözés horizontálisan", 0},
        {"MirrorVertical", "Tükrözés vertikálisan", 0},
        {"MirrorBoth", "Tükrözés", 0},
        {"StampDelete", "Bélyegző érvénytelenítése", 1},
        {"StampIktatoszam", "Iktatószám bélyegző", 2},
        {"StampKonyveles", "Könyvelés bélyegző", 3},
        {"StampDigitalizalva", "Digitalizálva bélyegző", 4},
        {"StampKonyvelve", "Könyvelve bélyegző", 5},
        {"StampEllenorizve", "Ellenőrizve bélyegző", 6},
        {"StampFizetve", "Fizetve bélyegző", 7},
        {"Text", "Szöveg", 0},
        {"Save", "Mentés", 0},
    };
    for (const Button& b : buttons) {
        const auto* button = view_.findChild<QToolButton*>(QStringLiteral("tb") + QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        // ASSERT and not EXPECT, because the lines below dereference the action.
        ASSERT_NE(button->defaultAction(), nullptr) << b.name;
        EXPECT_EQ(button->defaultAction()->objectName(), QStringLiteral("a") + QLatin1String(b.name));
        EXPECT_EQ(button->defaultAction()->toolTip(), QString::fromUtf8(b.hint)) << b.name;
        EXPECT_EQ(button->defaultAction()->data().toInt(), b.tag) << b.name;
    }
    EXPECT_EQ(view_.tbZoom->objectName(), QStringLiteral("tbZoom"));
    EXPECT_EQ(view_.tbZoom->toolTip(), QStringLiteral("Nagyítás"));
    EXPECT_EQ(view_.tbZoom->value(), 100);
    EXPECT_EQ(Items(view_.LayersMenu->actions()),
              (QStringList{"aEdit", "-", "aBringToFront", "aSendToBack", "-", "aDelete"}));
    QStringList texts;
    for (const QAction* action : view_.LayersMenu->actions())
        texts.append(action->text());
    EXPECT_EQ(texts, (QStringList{"Szerkeszt...", "", "Előtérbe hoz", "Háttérbe visz", "", "Töröl"}));
}

TEST_F(ImageViewFormTest, ZoomStepsByTenWithinTheSpinEdit)
{
    struct Case {
        int from;
        QAction* action;
        int to;
    };
    // Steps are cut off at the ends of the spin edit: 995 + 10 would be 1005 and stops at 999, 5 -
    // 10 would be -5 and stops at 1. At 999 a further step changes nothing.
    for (const Case& c : {Case{100, view_.aZoomIn, 110}, Case{995, view_.aZoomIn, 999}, Case{999, view_.aZoomIn, 999},
                          Case{100, view_.aZoomOut, 90}, Case{5, view_.aZoomOut, 1}}) {
        view_.tbZoom->setValue(c.from);
        c.action->trigger();
        EXPECT_EQ(view_.tbZoom->value(), c.to) << c.from;
        // Checks the second half of the path: the action changes the spin edit and the image view
        // takes over its value.
        EXPECT_EQ(view_.ImageView->Zoom(), c.to) << c.from << ": the image view follows the spin edit";
    }
}

TEST_F(ImageViewFormTest, SavingIsOfferedForAChangedPictureWhenAllowed)
{
    int saves = 0;
    view_.OnSave = [&](TfrmSFSView* sender) {
        EXPECT_EQ(sender, &view_);
        ++saves;
    };
    Add(QStringLiteral("kep.jpg"), Encoded(White(40, 30), "JPEG"));
    // Saving needs both a changed picture and the permission. With false the rotation leaves the
    // action disabled, and granting the permission afterwards enables it, so the change must have
    // been remembered meanwhile.
    for (const bool canSave : {true, false}) {
        Show(view_, QStringLiteral("kep.jpg"));
        view_.SetCanSave(canSave);
        EXPECT_FALSE(view_.aSave->isEnabled()) << canSave;
        view_.aRotateRight->trigger();
        // A quarter turn swaps the sides, 40 x 30 to 30 x 40, which proves that the picture itself
        // was changed.
        EXPECT_EQ(view_.ImageView->Image().size(), QSize(30, 40));
        EXPECT_EQ(view_.aSave->isEnabled(), canSave) << "after a rotation";
        view_.SetCanSave(true);
        EXPECT_TRUE(view_.aSave->isEnabled()) << "allowed again";
    }
    // Works because the loop ends with a rotated picture and the permission granted; a disabled
    // action would ignore the trigger and saves would stay 0.
    view_.aSave->trigger();
    EXPECT_EQ(saves, 1);
    // Mirroring, a text layer and a stamp must count as changes too, not only rotation. The
    // picture is shown anew before each of them.
    for (QAction* change : {view_.aMirrorHorizontal, view_.aText, view_.aStampKonyveles}) {
        Show(view_, QStringLiteral("kep.jpg"));
        change->trigger();
        EXPECT_TRUE(view_.aSave->isEnabled()) << change->objectName().toStdString();
    }
}

TEST_F(ImageViewFormTest, StampsAreLayersOfTheirKindDrawnByTheOwnersPainter)
{
    view_.aStampKonyveles->trigger();
    ASSERT_EQ(view_.ImageView->Layers().size(), 1);
    // The cast checks the kind of the layer as well: it gives null for a text layer and also when
    // nothing is selected.
    auto* stamp = dynamic_cast<TllImageViewBitmap*>(view_.ImageView->Selected());
    ASSERT_NE(stamp, nullptr) << "the new stamp is selected";
    EXPECT_EQ(stamp->Tag, 3);
    EXPECT_FALSE(stamp->DeleteStamp);
    EXPECT_EQ(stamp->Opacity, 200);
    EXPECT_EQ(view_.PopupMenu, view_.LayersMenu);
    const QRgb halfCovered = MergedAtSelected();
    ASSERT_FALSE(painted_.isEmpty());
    // Compared after the merge, and only the last call, so the number of times the view repaints a
    // stamp is left open. The pointer must be the one given to SetStampPainter, the 3 the tag of
    // the stamp.
    EXPECT_EQ(painted_.last(), qMakePair(static_cast<QObject*>(&painterData_), 3));
    // Blue over white at 200 of 255: red and green about 55.
    EXPECT_NEAR(qRed(halfCovered), 55, 16);
    EXPECT_NEAR(qBlue(halfCovered), 255, 16);

    view_.aStampDelete->trigger();
    stamp = dynamic_cast<TllImageViewBitmap*>(view_.ImageView->Selected());
    ASSERT_NE(stamp, nullptr);
    // The invalidating stamp differs from the others by its flag and by full opacity. Nothing
    // below it shines through: red is 255 * (255 - 255) / 255 = 0, against 55 for the stamp
    // before.
    EXPECT_EQ(stamp->Tag, 1);
    EXPECT_TRUE(stamp->DeleteStamp);
    EXPECT_EQ(stamp->Opacity, 255);
    const QRgb covered = MergedAtSelected();
    EXPECT_NEAR(qRed(covered), 0, 16) << "the invalidating stamp covers the picture";
    EXPECT_NEAR(qBlue(covered), 255, 16);
}

TEST_F(ImageViewFormTest, StampActionsAreEnabledTogether)
{
    view_.EnableStamps(false);
    for (QAction* action : view_.Buttons->actions()) {
        // Actions without data are passed over, such as the entry that holds the spin edit, since
        // their missing tag would read as 0.
        if (action->isSeparator() || !action->data().isValid())
            continue;
        // Tags above 0 are stamps and must be off, while tag 0 stays on. aSave has tag 0 too but
        // is expected off, because no action has changed the picture yet.
        EXPECT_EQ(action->isEnabled(), action->data().toInt() == 0 && action != view_.aSave)
            << action->objectName().toStdString();
    }
    view_.EnableStamps(true);
    // The highest and the lowest stamp tag, 7 and 1, stand for the whole range.
    EXPECT_TRUE(view_.aStampFizetve->isEnabled());
    EXPECT_TRUE(view_.aStampDelete->isEnabled());
}

TEST_F(ImageViewFormTest, TheLayerMenuFitsTheSelectedLayer)
{
    EXPECT_EQ(view_.PopupMenu, nullptr) << "no menu before a layer is added";
    view_.aText->trigger();
    auto* text = dynamic_cast<TllImageViewText*>(view_.ImageView->Selected());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Lines, QStringList{QStringLiteral("szöveg...")});
    EXPECT_EQ(view_.PopupMenu, view_.LayersMenu);
    view_.aStampIktatoszam->trigger();
    auto* stamp = view_.ImageView->Selected();
    // edit is the expected state of aEdit alone, others that of the three actions which work on
    // any kind of layer.
    struct Case {
        const char* name;
        TllImageViewLayer* selected;
        bool edit;
        bool others;
    };
    // Only a text layer has something to edit; a stamp can be moved in the order and deleted. A
    // null layer clears the selection and must disable all four actions.
    for (const Case& c : {Case{"text layer", text, true, true}, Case{"stamp layer", stamp, false, true},
                          Case{"nothing selected", nullptr, false, false}}) {
        view_.ImageView->SelectLayer(c.selected);
        PopUpLayersMenu();
        EXPECT_EQ(view_.aEdit->isEnabled(), c.edit) << c.name;
        EXPECT_EQ(view_.aBringToFront->isEnabled(), c.others) << c.name;
        EXPECT_EQ(view_.aSendToBack->isEnabled(), c.others) << c.name;
        EXPECT_EQ(view_.aDelete->isEnabled(), c.others) << c.name;
    }

    // The last case left nothing selected and the actions disabled, and a disabled action ignores
    // trigger(). So the stamp is selected again and the menu refreshed first.
    view_.ImageView->SelectLayer(stamp);
    PopUpLayersMenu();
    view_.aSendToBack->trigger();
    // The list of layers runs from back to front: index 0 lies at the bottom and the last entry on
    // top.
    EXPECT_EQ(view_.ImageView->Layers().first(), stamp) << "sent to the back";
    view_.aBringToFront->trigger();
    EXPECT_EQ(view_.ImageView->Layers().last(), stamp) << "brought to the front";
    view_.aDelete->trigger();
    // Deleting takes just the selected layer. The stamp pointer must not be used from here on.
    EXPECT_EQ(view_.ImageView->Layers(), QList<TllImageViewLayer*>{text});

    view_.Clear();
    EXPECT_TRUE(view_.ImageView->Layers().isEmpty());
    EXPECT_EQ(view_.ImageView->Selected(), nullptr);
}

TEST_F(ImageViewFormTest, EditingATextLayerGoesThroughItsPropertiesDialog)
{
    view_.aText->trigger();
    auto* text = dynamic_cast<TllImageViewText*>(view_.ImageView->Selected());
    ASSERT_NE(text, nullptr);
    // Refreshes the enabled state for the new text layer, so that aEdit can be triggered below.
    PopUpLayersMenu();
    QString shown;
    WhenModal<TfrmImageViewText>([&](TfrmImageViewText* dialog) {
        // Read before it is overwritten, to show that the dialog opened with the text of the
        // layer.
        shown = dialog->Szoveg->toPlainText();
        dialog->Szoveg->setPlainText(QStringLiteral("Iktatva\n2024.03.15"));
        dialog->accept();
    });
    view_.aEdit->trigger();
    EXPECT_EQ(shown, QStringLiteral("szöveg..."));
    // The line break typed in the dialog separates entries: one text with one break becomes two
    // lines in the layer.
    EXPECT_EQ(text->Lines, (QStringList{QStringLiteral("Iktatva"), QStringLiteral("2024.03.15")}));
}

TEST_F(SFSViewTest, AViewKeepsItsPlacement)
{
    {
        // The inner block ends this view before the next is made, so the second can have its size
        // only from what was stored.
        TfrmSFSViewText view(nullptr);
        view.resize(420, 310);
        view.move(30, 40);
    }
    TfrmSFSViewText again(nullptr);
    EXPECT_EQ(again.size(), QSize(420, 310));
    // Another view type with nothing stored for it; taking over 420 x 310 would mean that both
    // share one entry.
    TfrmSFSViewImage other(nullptr);
    EXPECT_NE(other.size(), QSize(420, 310)) << "each view keeps its own";
}

TEST_F(SFSViewTest, WithoutAStoreNothingIsShown)
{
    TfrmSFSViewText text(nullptr);
    // Old content is put in first, since an empty view would pass without ShowItem doing anything.
    text.View->setPlainText(QStringLiteral("korábbi"));
    text.ShowItem(QString(), QStringLiteral("\\"), QStringLiteral("a.txt"), 0);
    EXPECT_TRUE(text.View->toPlainText().isEmpty());
    TfrmSFSViewImage image(nullptr);
    // Adds a layer for the same reason: ShowItem must drop it although there is no store to read a
    // new picture from.
    image.aText->trigger();
    image.ShowItem(QString(), QStringLiteral("\\"), QStringLiteral("a.jpg"), 0);
    EXPECT_TRUE(image.ImageView->Layers().isEmpty());
}

} // namespace
