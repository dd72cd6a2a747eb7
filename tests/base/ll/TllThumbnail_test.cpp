#include "base/ll/TllThumbnail.h"
#include "tests/kit/TestApplication.h"

#include <QBuffer>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QImage Picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class ThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner_.resize(400, 400);
        view_ = new TllThumbnail(&owner_);
        // Room for two thumbnails of 120 x 180 in a row and one row shown.
        view_->viewport()->setFixedSize(2 * 125 + 10, 190);
        view_->resize(view_->viewport()->width() + 30, 200);
        owner_.show();
    }
    void AddThumbnails(int count)
    {
        const QByteArray jpeg = Encoded(Picture(40, 60, Qt::red), "JPEG");
        for (int i = 0; i < count; ++i) {
            QBuffer stream;
            stream.setData(jpeg);
            stream.open(QIODevice::ReadOnly);
            stream.seek(stream.size());
            view_->Add(QStringLiteral("%1. oldal").arg(i + 1), stream);
        }
    }
    void Press(QPoint point)
    {
        QMouseEvent press(QEvent::MouseButtonPress, point, view_->viewport()->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &press);
    }

    // Made before the widgets.
    QApplication& application_ = TestApplication();
    QWidget owner_;
    TllThumbnail* view_ = nullptr;
};

TEST_F(ThumbnailTest, TheSelectionIsClampedToTheThumbnailsThereAre)
{
    view_->SetThumbnailIndex(1);
    EXPECT_EQ(view_->ThumbnailIndex(), -1) << "an empty view";
    AddThumbnails(3);
    struct Case {
        int asked;
        int selected;
    };
    for (const Case& c : {Case{5, 2}, Case{-4, 0}, Case{1, 1}}) {
        view_->SetThumbnailIndex(c.asked);
        EXPECT_EQ(view_->ThumbnailIndex(), c.selected) << c.asked;
    }
    QString caption;
    view_->GetCaption(2, caption);
    EXPECT_EQ(caption, QStringLiteral("3. oldal")) << "read from the start of a stream at its end";
    view_->Clear();
    EXPECT_EQ(view_->Count(), 0);
    EXPECT_EQ(view_->ThumbnailIndex(), -1);
}

TEST_F(ThumbnailTest, ArrowKeysMoveByThumbnailAndRowAndScrollItIntoView)
{
    AddThumbnails(6);
    ASSERT_EQ(view_->Columns(), 2);
    view_->SetThumbnailIndex(0);
    QTest::keyClick(view_, Qt::Key_Right);
    EXPECT_EQ(view_->ThumbnailIndex(), 1);
    QTest::keyClick(view_, Qt::Key_Down);
    EXPECT_EQ(view_->ThumbnailIndex(), 3);
    EXPECT_EQ(view_->FirstVisibleRow(), 1) << "the second row is scrolled up into the one row shown";
    QTest::keyClick(view_, Qt::Key_Left);
    EXPECT_EQ(view_->ThumbnailIndex(), 2);
    QTest::keyClick(view_, Qt::Key_Up);
    EXPECT_EQ(view_->ThumbnailIndex(), 0);
    EXPECT_EQ(view_->FirstVisibleRow(), 0) << "up from the first visible row scrolls one row back";
}

TEST_F(ThumbnailTest, APressSelectsOnlyOnAThumbnailAndPassesOnlyThatOn)
{
    AddThumbnails(3);
    int passed = 0;
    view_->OnMouseDown = [&](TCustomllThumbnail*, Qt::MouseButton, QPoint) { ++passed; };
    Press(QPoint(125 + 5 + 60, 90));
    EXPECT_EQ(view_->ThumbnailIndex(), 1);
    EXPECT_EQ(passed, 1);
    Press(QPoint(127, 90));
    EXPECT_EQ(view_->ThumbnailIndex(), 1) << "the space between two cells selects nothing";
    EXPECT_EQ(passed, 1) << "and the press goes no further";
    EXPECT_EQ(view_->ThumbnailAt(QPoint(60, 3)), -1) << "above the cell";
    view_->SetViewStyle(TCustomllThumbnail::vsHorizontal);
    EXPECT_EQ(view_->ThumbnailAt(QPoint(60, 90)), -1) << "the horizontal style has no hit test";
}

TEST_F(ThumbnailTest, ANarrowViewKeepsOneColumn)
{
    view_->viewport()->setFixedSize(60, 190);
    AddThumbnails(3);
    EXPECT_EQ(view_->Columns(), 1);
    EXPECT_EQ(view_->ThumbnailAt(QPoint(30, 90)), 0);
}

TEST_F(ThumbnailTest, APictureIsFittedIntoTheBoxKeepingItsProportions)
{
    struct Case {
        QSize picture;
        QRect fitted;
    };
    const QRect box(0, 0, 120, 180);
    for (const Case& c : {Case{{400, 100}, {0, 75, 120, 30}}, Case{{100, 400}, {37, 0, 45, 180}},
                          Case{{200, 300}, {0, 0, 120, 180}}, Case{{300, 299}, {0, 30, 120, 120}}})
        EXPECT_EQ(FittedRect(c.picture, box), c.fitted) << c.picture.width() << "x" << c.picture.height();
    EXPECT_EQ(FittedRect({400, 300}, QRect(0, 0, 100, 30)), QRect(30, 0, 40, 30))
        << "a wide picture in a flatter box is narrowed to its height";

    QBuffer source;
    source.setData(Encoded(Picture(400, 100, Qt::blue), "BMP"));
    source.open(QIODevice::ReadOnly);
    QByteArray bytes;
    QBuffer thumbnail(&bytes);
    thumbnail.open(QIODevice::WriteOnly);
    ASSERT_TRUE(MakeThumbnail(QStringLiteral(" .BMP "), source, 120, thumbnail, Qt::white, 180));
    QImage made;
    ASSERT_TRUE(made.loadFromData(bytes, "JPEG"));
    EXPECT_EQ(made.size(), QSize(120, 180));
    const auto blue = [&](int y) { return qBlue(made.pixel(60, y)) > 200 && qRed(made.pixel(60, y)) < 60; };
    EXPECT_FALSE(blue(70)) << "background above";
    EXPECT_TRUE(blue(90)) << "the picture in the middle";
    EXPECT_FALSE(blue(110)) << "background below";
}

TEST_F(ThumbnailTest, PicturesAreLoadedByTheirExtension)
{
    QImage picture;
    QBuffer jpeg;
    jpeg.setData(Encoded(Picture(8, 8, Qt::green), "JPEG"));
    jpeg.open(QIODevice::ReadOnly);
    EXPECT_TRUE(LoadPicture(QStringLiteral(".jpeg"), jpeg, picture));
    EXPECT_FALSE(LoadPicture(QStringLiteral(".png"), jpeg, picture)) << "not a known extension";
    EXPECT_FALSE(LoadPicture(QStringLiteral(".bmp"), jpeg, picture)) << "the bytes are no bitmap";
    EXPECT_TRUE(LoadPicture(QStringLiteral(".wmf"), jpeg, picture)) << "a placeholder";
    EXPECT_FALSE(picture.isNull());
}

} // namespace
