#include "base/ll/TllIconView.h"

#include "base/ll/TllIcon.h"
#include "tests/kit/TestApplication.h"

#include <QBuffer>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QtEndian>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// An icon file of square images of these sizes, 8 bits each; their data
// are filler, which the view draws as nothing.
QByteArray SquareIcons(const std::vector<int>& sizes)
{
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(quint16(sizes.size()), header.data() + 4);
    QByteArray entries, data;
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (const int size : sizes) {
        QByteArray entry(16, '\0');
        entry[0] = entry[1] = char(size);
        qToLittleEndian<quint16>(8, entry.data() + 6);
        qToLittleEndian<quint32>(44, entry.data() + 8);
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        offset += 44;
        entries += entry;
        data += QByteArray(44, 'x');
    }
    return header + entries + data;
}

class IconViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override
    {
        view_.OnChange = [this](TllCustomIconView*) { ++changes_; };
    }

    void Load(const std::vector<int>& sizes)
    {
        QByteArray bytes = SquareIcons(sizes);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        view_.IconList().LoadFromStream(stream);
    }

    // In a window, as the control always is: its scroll range follows its parent.
    void Show(int width, int height)
    {
        host_.resize(width + 20, height + 20);
        view_.resize(width, height);
        host_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
        view_.UpdateScrollBars();
    }

    void Wheel(int delta)
    {
        const QPointF at(10, 10);
        QWheelEvent event(at, view_.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view_.viewport(), &event);
    }

    QWidget host_;
    TllIconView view_{&host_};
    int changes_ = 0;
};

TEST_F(IconViewTest, StartsEmptyWithSizesShownAndTheCreatedSize)
{
    TllIconView fresh(&host_);
    EXPECT_EQ(fresh.ItemIndex(), -1);
    EXPECT_TRUE(fresh.ShowSize());
    EXPECT_EQ(fresh.size(), QSize(160, 320));
    EXPECT_EQ(fresh.verticalScrollBar()->maximum(), 0);
}

// Each key from a selection, on three images: the arrows wrap around.
TEST_F(IconViewTest, KeysSelectFirstLastNextAndPreviousAroundTheEnds)
{
    Load({16, 16, 16});
    Show(160, 320);
    const struct {
        int from;
        Qt::Key key;
        int selected;
    } cases[] = {
        {-1, Qt::Key_Home, 0}, {1, Qt::Key_Home, 0}, {0, Qt::Key_End, 2},  {0, Qt::Key_Up, 2},
        {1, Qt::Key_Up, 0},    {0, Qt::Key_Right, 2}, {2, Qt::Key_Down, 0}, {0, Qt::Key_Down, 1},
        {2, Qt::Key_Left, 0},  {1, Qt::Key_Left, 2},  {-1, Qt::Key_Down, 0}, {-1, Qt::Key_Up, 2},
    };
    for (const auto& c : cases) {
        view_.SetItemIndex(c.from);
        QTest::keyClick(&view_, c.key);
        EXPECT_EQ(view_.ItemIndex(), c.selected) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(IconViewTest, TheWheelDownSelectsTheNextAndUpThePrevious)
{
    Load({16, 16, 16});
    Show(160, 320);
    view_.SetItemIndex(2);
    Wheel(-120);
    EXPECT_EQ(view_.ItemIndex(), 0);
    Wheel(120);
    EXPECT_EQ(view_.ItemIndex(), 2);
    Wheel(120);
    EXPECT_EQ(view_.ItemIndex(), 1);
}

// The images stack from one gap below the top, each one gap below the one
// before, centred; one wider than the view starts at its left edge.
TEST_F(IconViewTest, ImagesStackOneGapApartCentredInTheirRows)
{
    Load({16, 32, 200});
    Show(160, 400);
    view_.SetShowSize(false);
    const int width = view_.viewport()->width();
    EXPECT_EQ(view_.Gap(), 2);
    EXPECT_EQ(view_.ImageRect(0), QRect(width / 2 - 8, 2, 16, 16));
    EXPECT_EQ(view_.ImageRect(1), QRect(width / 2 - 16, 2 + 16 + 2, 32, 32));
    EXPECT_EQ(view_.ImageRect(2), QRect(0, 2 + 16 + 2 + 32 + 2, 200, 200));

    view_.SetShowSize(true);
    const int gap = view_.fontMetrics().boundingRect(QStringLiteral("W")).height();
    EXPECT_EQ(view_.Gap(), gap);
    EXPECT_EQ(view_.ImageRect(1).top(), gap + 16 + gap);
}

// A press selects by height alone; one in a gap selects nothing new.
TEST_F(IconViewTest, APressSelectsTheImageAtItsHeightWhateverItsSide)
{
    Load({16, 32});
    Show(160, 320);
    view_.SetShowSize(false);
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 2 + 16 + 2 + 5));
    EXPECT_EQ(view_.ItemIndex(), 1);
    EXPECT_TRUE(view_.hasFocus());
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(80, 2 + 16 + 1));
    EXPECT_EQ(view_.ItemIndex(), 1) << "the gap between two images";
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 2));
    EXPECT_EQ(view_.ItemIndex(), 0);
}

// Forward the view scrolls until the selected image's bottom is inside it,
// backward until the selected image is the first visible one.
TEST_F(IconViewTest, TheViewScrollsOneImageAtATimeToTheSelection)
{
    Load({40, 40, 40, 40, 40});
    Show(160, 100);
    view_.SetShowSize(false);
    const int client = view_.viewport()->height();
    ASSERT_LT(client, 2 + 40 + 2 + 40 + 2 + 40);
    EXPECT_EQ(view_.verticalScrollBar()->maximum(), 4);

    QTest::keyClick(&view_, Qt::Key_End);
    EXPECT_EQ(view_.ItemIndex(), 4);
    EXPECT_LT(view_.ImageRect(4).bottom(), client);
    const int first = view_.ScrollPosition().y();
    EXPECT_GT(first, 0);
    // One image less scrolled, the last one's bottom would be outside.
    EXPECT_GE(2 + (4 - (first - 1)) * 42 + 39, client) << "no further than needed";

    QTest::keyClick(&view_, Qt::Key_Up);
    EXPECT_EQ(view_.ScrollPosition().y(), first) << "the image above is still shown";
    while (view_.ItemIndex() > 0)
        QTest::keyClick(&view_, Qt::Key_Up);
    EXPECT_EQ(view_.ScrollPosition().y(), 0);
    QTest::keyClick(&view_, Qt::Key_Up);
    EXPECT_EQ(view_.ItemIndex(), 4);
    EXPECT_LT(view_.ImageRect(4).bottom(), client) << "round to the last";
}

TEST_F(IconViewTest, ASizeLineNamesWidthHeightAndColourDepth)
{
    Load({32, 16});
    EXPECT_EQ(view_.SizeText(0), QStringLiteral("32 x 32 x 8 bit"));
    EXPECT_EQ(view_.SizeText(1), QStringLiteral("16 x 16 x 8 bit"));
}

// A new index fires OnChange once; a list emptied clears the selection and
// the scroll range and fires it too.
TEST_F(IconViewTest, ChangesOfSelectionAndListAreReported)
{
    Load({16, 16, 16});
    Show(160, 320);
    EXPECT_EQ(view_.verticalScrollBar()->maximum(), 2);
    changes_ = 0;
    view_.SetItemIndex(1);
    view_.SetItemIndex(1);
    EXPECT_EQ(changes_, 1);
    view_.IconList().Delete(2);
    EXPECT_EQ(view_.ItemIndex(), 1);
    EXPECT_EQ(view_.verticalScrollBar()->maximum(), 1);
    EXPECT_EQ(changes_, 2);
    view_.IconList().Clear();
    EXPECT_EQ(view_.ItemIndex(), -1);
    EXPECT_EQ(view_.verticalScrollBar()->maximum(), 0);
    EXPECT_GE(changes_, 3);
    QTest::keyClick(&view_, Qt::Key_Down);
    EXPECT_EQ(view_.ItemIndex(), -1) << "nothing to select";
}

}  // namespace
