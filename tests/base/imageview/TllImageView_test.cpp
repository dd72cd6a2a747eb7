/*
 * Exercises the image view widget by feeding it encoded pictures, turning and mirroring them,
 * laying text and stamps over them and reading the result back pixel by pixel. The fixture gives
 * the tests a view holding a white 300 by 200 image with one red corner, so that a turn shows both
 * in the size and in where the red pixel lands. Layers live above the image until MergeLayers
 * paints them into it and empties the list. The properties dialog is tested on a layer of its own,
 * without the view.
 */
#include "base/core/Exceptions.h"
#include "base/imageview/TfrmImageViewText.h"
#include "base/imageview/TllImageView.h"
#include "base/ll/TllFloatEdit.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImageWriter>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Encodes in memory. The writer needs a device that is already open, and the buffer writes into
// the local byte array through its pointer, so the array is declared first.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

// Members are built in the order they are declared and destroyed in reverse: the application must
// come before the view, because Qt widgets cannot exist without it.
class ImageViewTest : public ::testing::Test {
protected:
    ImageViewTest()
    {
        view_.resize(400, 300);
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The only pixel that is not white; the rotation and mirror test follows it from corner to
        // corner.
        image.setPixel(0, 0, qRgb(255, 0, 0));
        view_.SetImage(image);
    }
    void Load(const QByteArray& bytes)
    {
        QBuffer stream;
        stream.setData(bytes);
        stream.open(QIODevice::ReadOnly);
        view_.LoadFromStream(stream);
    }

    QApplication& application_ = TestApplication();
    TTestInstallation installation_;
    TllImageView view_;
};

TEST_F(ImageViewTest, PicturesAreKnownByTheirLeadingBytes)
{
    QImage small(8, 6, QImage::Format_RGB32);
    small.fill(Qt::blue);
    // A camera picture starts with an Exif segment, not JFIF: it is a JPEG all the same.
    QByteArray exif = Encoded(small, "JPEG");
    // The insertion below relies on this start: two bytes of start marker, then the first segment.
    ASSERT_TRUE(exif.startsWith("\xFF\xD8\xFF\xE0"));
    // A minimal APP1 segment: the marker, then length 8, which counts its own two bytes and the
    // six of the Exif header. The size 10 is given because the data holds zero bytes, at which a
    // plain C string would end. The literal is split so that the E of Exif is not read as part of
    // the hex escape before it.
    const QByteArray app1("\xFF\xE1\x00\x08" "Exif\x00\x00", 10);
    exif.insert(2, app1);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    for (const Case& c : {Case{"JFIF", Encoded(small, "JPEG")}, Case{"Exif", exif}, Case{"bitmap", Encoded(small, "BMP")},
                          Case{"icon", Encoded(small, "ICO")}}) {
        // Clearing the view first makes sure the 8 by 6 size found afterwards comes from this case
        // and not from the previous one.
        view_.SetImage(QImage());
        Load(c.bytes);
        EXPECT_EQ(view_.Image().size(), QSize(8, 6)) << c.name;
        EXPECT_FALSE(view_.Modified());
    }
    // PNG is a valid picture but not one of the accepted kinds, so it must raise before the
    // current image is replaced.
    const QImage before = view_.Image();
    try {
        Load(Encoded(small, "PNG"));
        ADD_FAILURE();
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Ismeretlen formátum!"));
    }
    EXPECT_EQ(view_.Image(), before) << "the image is unchanged";
}

TEST_F(ImageViewTest, ZoomRotationAndMirrors)
{
    // A zoom outside 1 to 1000 is pulled to the nearer limit, not refused.
    for (const auto& [asked, zoom] : {std::pair{0, 1}, std::pair{5000, 1000}, std::pair{250, 250}}) {
        view_.SetZoom(asked);
        EXPECT_EQ(view_.Zoom(), zoom) << asked;
    }
    view_.RotateRight();
    EXPECT_EQ(view_.Image().size(), QSize(200, 300));
    EXPECT_EQ(view_.Image().pixel(199, 0), qRgb(255, 0, 0)) << "the top left pixel is at the top right";
    EXPECT_TRUE(view_.Modified());
    view_.RotateLeft();
    EXPECT_EQ(view_.Image().pixel(0, 0), qRgb(255, 0, 0));
    view_.MirrorHorizontal();
    EXPECT_EQ(view_.Image().pixel(299, 0), qRgb(255, 0, 0));
    // Mirroring both ways sends x to 299 - x and y to 199 - y, so the red pixel goes from (299, 0)
    // to (0, 199).
    view_.MirrorBoth();
    EXPECT_EQ(view_.Image().pixel(0, 199), qRgb(255, 0, 0));

    QByteArray saved;
    QBuffer stream(&saved);
    stream.open(QIODevice::WriteOnly);
    // Saving clears the modified flag that the turns above had set. The bytes begin with the JPEG
    // marker.
    view_.SaveToStream(stream, true);
    EXPECT_FALSE(view_.Modified());
    EXPECT_TRUE(saved.startsWith("\xFF\xD8\xFF"));
}

TEST_F(ImageViewTest, ThePrintFillsThePageInTheImagesProportions)
{
    // The tighter side sets the scale and the other is centred: 4800 / 400 = 12, so the height is
    // 300 * 12 = 3600, and (6800 - 3600) / 2 = 1600 is left above and below. The second case is
    // the same sum turned on its side.
    EXPECT_EQ(TllCustomImageView::PrintRect({400, 300}, QRect(0, 0, 4800, 6800)), QRect(0, 1600, 4800, 3600));
    EXPECT_EQ(TllCustomImageView::PrintRect({300, 400}, QRect(0, 0, 6800, 4800)), QRect(1600, 0, 3600, 4800));
}

TEST_F(ImageViewTest, LayersAreSelectedResizedAndMergedIntoTheImage)
{
    TllImageViewText* text = view_.AddText();
    EXPECT_EQ(view_.Selected(), text) << "a text is selected at once";
    EXPECT_NE(view_.RubberBand(), nullptr);
    EXPECT_EQ(text->Location().size(), QSizeF(100, 100));

    // With Ctrl a side handle widens the layer on both sides alike.
    const QRectF before = text->Location();
    QRectF dragged = before;
    dragged.setRight(before.right() + 20);
    // The right edge moved by 20, so the left edge moves by 20 the other way: the width grows from
    // 100 to 140 and the centre stays.
    view_.DragSelected(dragged, Qt::RightEdge, true);
    EXPECT_EQ(text->Location(), before.adjusted(-20, 0, 20, 0));

    int painted = 0;
    TllImageViewBitmap* stamp = view_.AddStamp(
        [&](QObject*, TllImageViewBitmap*, QImage& bitmap) {
            ++painted;
            bitmap.fill(qRgb(0, 0, 255));
        },
        nullptr);
    EXPECT_EQ(view_.Selected(), text) << "a stamp is not selected at once";
    view_.SelectLayer(stamp);
    const QRectF stampAt = stamp->Location();
    view_.DragSelected(stampAt.adjusted(0, 0, 30, 30), Qt::BottomEdge | Qt::RightEdge, false);
    EXPECT_EQ(stamp->Location(), stampAt) << "a stamp that is not resizable keeps its size";
    // An empty set of edges means the whole layer is moved. Putting the stamp at the origin also
    // places pixel (5, 5), checked after the merge, under it.
    view_.DragSelected(stampAt.translated(-stampAt.topLeft()), {}, false);
    EXPECT_EQ(stamp->Location().topLeft(), QPointF(0, 0)) << "but it moves";

    text->Lines = {QStringLiteral("Iktatva")};
    view_.MergeLayers();
    EXPECT_TRUE(view_.Layers().isEmpty());
    EXPECT_EQ(view_.Selected(), nullptr);
    // Only some painting is required, not a number of calls, since a stamp may be painted more
    // than once.
    EXPECT_GT(painted, 0);
    EXPECT_EQ(view_.Image().pixel(5, 5), qRgb(0, 0, 255)) << "the stamp is in the image";
    EXPECT_EQ(view_.Image().size(), QSize(300, 200));
}

TEST_F(ImageViewTest, ThePropertiesDialogWritesBackWhatItShows)
{
    // Alignment 2 is the Kozepre button and 1 is Jobbra. The opacity is not touched in the dialog
    // and must pass through LoadFrom and SaveTo unchanged.
    TllImageViewText layer;
    layer.Lines = {QStringLiteral("Első"), QStringLiteral("Második")};
    layer.Alignment = 2;
    layer.Opacity = 128;
    TfrmImageViewText dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tulajdonságok"));
    dialog.LoadFrom(layer);
    EXPECT_TRUE(dialog.Kozepre->isChecked());
    EXPECT_EQ(dialog.Szoveg->toPlainText(), QStringLiteral("Első\nMásodik"));
    dialog.Jobbra->setChecked(true);
    dialog.Felkover->setChecked(true);
    dialog.Betumeret->SetValue(14);
    dialog.Szoveg->setPlainText(QStringLiteral("Új"));
    dialog.SaveTo(layer);
    EXPECT_EQ(layer.Alignment, 1);
    EXPECT_TRUE(layer.Font.bold());
    EXPECT_EQ(layer.Font.pointSize(), 14);
    EXPECT_EQ(layer.Lines, QStringList({QStringLiteral("Új")}));
    EXPECT_EQ(layer.Opacity, 128);
}

} // namespace
