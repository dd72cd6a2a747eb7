/*
 * Checks how ScanPageImage turns the raw frames of a scan into one picture. The helpers build a
 * frame's header and bytes by hand, the tests pair them into TScanFrame lists, and the image that
 * comes back is read pixel by pixel. One table holds frames with a known picture, the other frames
 * that must give a null image. No device takes part and the tests share no state, so a case can be
 * added to either table by itself.
 */
#include "base/scanner/ScanPage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace scanpagetest {
namespace {

// Fields not set below stay zero. When colours come as separate frames, last is false for those
// that have another frame after them.
SANE_Parameters Frame(SANE_Frame format, int depth, int pixels, int bytesPerLine, int lines, bool last = true)
{
    SANE_Parameters p{};
    p.format = format;
    p.last_frame = last ? SANE_TRUE : SANE_FALSE;
    p.depth = depth;
    p.pixels_per_line = pixels;
    p.bytes_per_line = bytesPerLine;
    p.lines = lines;
    return p;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// Copies the samples as they lie in memory: 0x1234 becomes 34 12 on a little-endian machine, and
// the expected grey 0x12 holds for either byte order.
QByteArray Samples16(std::initializer_list<uint16_t> values)
{
    QByteArray bytes;
    for (uint16_t value : values)
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    return bytes;
}

// Goes row by row from the top left through QImage::pixel, so the padding of the image's own scan
// lines stays out of the comparison.
QList<QRgb> Pixels(const QImage& image)
{
    QList<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.append(image.pixel(x, y));
    return pixels;
}

QRgb Grey(int value)
{
    return qRgb(value, value, value);
}

// Each sample depth and frame kind the devices send, with the padding at
// the end of a line skipped and the lines a device sends beyond its count
// (or without one) handled.
TEST(ScanPage, FramesOfEveryKindGiveTheirPixels)
{
    struct Case {
        const char* what;
        QList<TScanFrame> frames;
        QImage::Format format;
        int width;
        QList<QRgb> pixels;
    };
    // Some values worked out: the padded grey line has 4 bytes for 2 pixels, so both 9s are passed
    // over. The 1-bit colour byte 10001100 reads as 100, 011 and two spare bits: red, then green
    // with blue. With -1 lines, 5 bytes at 2 a line make 2 lines and the fifth byte is dropped.
    const QList<Case> cases = {
        {"grey 8 bits, a padded line", {{Frame(SANE_FRAME_GRAY, 8, 2, 4, 2), Bytes({0, 200, 9, 9, 50, 255, 9, 9})}},
         QImage::Format_Grayscale8, 2, {Grey(0), Grey(200), Grey(50), Grey(255)}},
        {"line art: a set bit is black",
         {{Frame(SANE_FRAME_GRAY, 1, 3, 1, 1), Bytes({0b10100000})}},
         QImage::Format_Grayscale8, 3, {Grey(0), Grey(255), Grey(0)}},
        {"grey 16 bits in the machine's order", {{Frame(SANE_FRAME_GRAY, 16, 2, 4, 1), Samples16({0x1234, 0xff00})}},
         QImage::Format_Grayscale8, 2, {Grey(0x12), Grey(0xff)}},
        {"colour 8 bits", {{Frame(SANE_FRAME_RGB, 8, 2, 6, 1), Bytes({255, 0, 0, 1, 2, 3})}},
         QImage::Format_RGB32, 2, {qRgb(255, 0, 0), qRgb(1, 2, 3)}},
        {"colour 16 bits", {{Frame(SANE_FRAME_RGB, 16, 1, 6, 1), Samples16({0x8000, 0x4000, 0x0100})}},
         QImage::Format_RGB32, 1, {qRgb(0x80, 0x40, 0x01)}},
        {"colour 1 bit: a set bit is full strength", {{Frame(SANE_FRAME_RGB, 1, 2, 1, 1), Bytes({0b10001100})}},
         QImage::Format_RGB32, 2, {qRgb(255, 0, 0), qRgb(0, 255, 255)}},
        {"three frames, blue first",
         {{Frame(SANE_FRAME_BLUE, 8, 2, 2, 1, false), Bytes({30, 31})},
          {Frame(SANE_FRAME_RED, 8, 2, 2, 1, false), Bytes({10, 11})},
          {Frame(SANE_FRAME_GREEN, 8, 2, 2, 1), Bytes({20, 21})}},
         QImage::Format_RGB32, 2, {qRgb(10, 20, 30), qRgb(11, 21, 31)}},
        {"unknown length: the whole lines sent", {{Frame(SANE_FRAME_GRAY, 8, 2, 2, -1), Bytes({1, 2, 3, 4, 5})}},
         QImage::Format_Grayscale8, 2, {Grey(1), Grey(2), Grey(3), Grey(4)}},
        {"more bytes than lines", {{Frame(SANE_FRAME_GRAY, 8, 1, 1, 2), Bytes({7, 8, 9})}},
         QImage::Format_Grayscale8, 1, {Grey(7), Grey(8)}},
    };
    for (const Case& c : cases) {
        const QImage image = ScanPageImage(c.frames);
        ASSERT_FALSE(image.isNull()) << c.what;
        EXPECT_EQ(image.format(), c.format) << c.what;
        EXPECT_EQ(image.width(), c.width) << c.what;
        EXPECT_EQ(Pixels(image), c.pixels) << c.what;
    }
}

TEST(ScanPage, FramesNoPictureIsMadeOfGiveNone)
{
    struct Case {
        const char* what;
        QList<TScanFrame> frames;
    };
    // Two of the sizes: 3 bytes cannot fill a line of 4, and 2 RGB pixels of 8 bits need 6 bytes
    // where the line has 4.
    const QList<Case> cases = {
        {"no frame", {}},
        {"no whole line", {{Frame(SANE_FRAME_GRAY, 8, 4, 4, 1), Bytes({1, 2, 3})}}},
        {"a line shorter than its pixels", {{Frame(SANE_FRAME_RGB, 8, 2, 4, 1), Bytes({1, 2, 3, 4})}}},
        {"a depth of 4 bits", {{Frame(SANE_FRAME_GRAY, 4, 2, 1, 1), Bytes({0x12})}}},
        {"no pixels", {{Frame(SANE_FRAME_GRAY, 8, 0, 1, 1), Bytes({1})}}},
        {"a grey frame among colour ones",
         {{Frame(SANE_FRAME_RED, 8, 1, 1, 1, false), Bytes({1})}, {Frame(SANE_FRAME_GRAY, 8, 1, 1, 1), Bytes({2})}}},
        {"colour frames of different widths",
         {{Frame(SANE_FRAME_RED, 8, 1, 1, 1, false), Bytes({1})}, {Frame(SANE_FRAME_GREEN, 8, 2, 2, 1), Bytes({2, 3})}}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(ScanPageImage(c.frames).isNull()) << c.what;
}

} // namespace
} // namespace scanpagetest
