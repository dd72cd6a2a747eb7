/*
 * Turns the raw frames of one page into a QImage. ScanPageImage chooses the path by the first
 * frame's format: a lone grey frame, a lone colour frame, or single-colour frames merged into one
 * picture. ScanFrameFits has to pass before a converter runs, because ScanFrameLines divides by
 * the line length and ScanSample reads without bounds checks. A refusal at any step comes back as
 * a null image.
 */
#include "base/scanner/ScanPage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The sample of the line at the index, scaled to 8 bits.
int ScanSample(const uchar* line, int index, int depth)
{
    switch (depth) {
    case 1:
        // Pixels are packed from the highest bit down: index 10 is in byte 1, shifted right by 7 -
        // 2 = 5.
        return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 8:
        return line[index];
    default: {
        uint16_t sample;
        // Copied rather than read through a pointer, since a line may begin at an odd address. The
        // high byte is kept, so 0xABCD becomes 0xAB.
        std::memcpy(&sample, line + 2 * index, sizeof sample);
        return sample >> 8;
    }
    }
}

bool ScanFrameFits(const SANE_Parameters& p, int samplesPerPixel)
{
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
        return false;
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0)
        return false;
    // Counted in 64 bits so a wide line cannot overflow, then rounded up to whole bytes: 10
    // one-bit pixels need (10 + 7) / 8 = 2. A longer line passes, its extra bytes being padding.
    const qint64 bits = qint64(p.pixels_per_line) * samplesPerPixel * p.depth;
    return (bits + 7) / 8 <= p.bytes_per_line;
}

int ScanFrameLines(const TScanFrame& frame)
{
    // The division drops an unfinished last line: 1050 bytes at 100 a line give 10. A positive
    // line count from the device caps the result; zero or a negative one means the bytes alone
    // decide.
    const qint64 whole = frame.Bytes.size() / frame.Parameters.bytes_per_line;
    return int(frame.Parameters.lines > 0 ? std::min<qint64>(whole, frame.Parameters.lines) : whole);
}

QImage ScanGreyImage(const TScanFrame& frame)
{
    const SANE_Parameters& p = frame.Parameters;
    const int lines = ScanFrameLines(frame);
    if (lines == 0)
        return {};
    QImage image(p.pixels_per_line, lines, QImage::Format_Grayscale8);
    for (int y = 0; y < lines; ++y) {
        // Steps by the device's line length and not by the pixel width, which skips any padding.
        // The offset is 64-bit for large pages.
        const auto* line = reinterpret_cast<const uchar*>(frame.Bytes.constData()) + qint64(y) * p.bytes_per_line;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < p.pixels_per_line; ++x) {
            const int sample = ScanSample(line, x, p.depth);
            // Line art marks black with a set bit.
            out[x] = uchar(p.depth == 1 ? 255 - sample : sample);
        }
    }
    return image;
}

QImage ScanColourImage(const TScanFrame& frame)
{
    const SANE_Parameters& p = frame.Parameters;
    const int lines = ScanFrameLines(frame);
    if (lines == 0)
        return {};
    QImage image(p.pixels_per_line, lines, QImage::Format_RGB32);
    for (int y = 0; y < lines; ++y) {
        const auto* line = reinterpret_cast<const uchar*>(frame.Bytes.constData()) + qint64(y) * p.bytes_per_line;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < p.pixels_per_line; ++x)
            out[x] = qRgb(ScanSample(line, 3 * x, p.depth), ScanSample(line, 3 * x + 1, p.depth),
                          ScanSample(line, 3 * x + 2, p.depth));
    }
    return image;
}

// The red, green and blue frames into one picture; a colour the device
// did not send stays dark.
QImage ScanChannelImage(const QList<TScanFrame>& frames)
{
    const SANE_Parameters& first = frames.constFirst().Parameters;
    int lines = -1;
    for (const TScanFrame& frame : frames) {
        if (!ScanFrameFits(frame.Parameters, 1) || frame.Parameters.pixels_per_line != first.pixels_per_line)
            return {};
        // The picture is as tall as the shortest frame, so no frame is read past its end: 100, 98
        // and 100 lines give 98. The starting -1 means no frame has been counted yet.
        const int frameLines = ScanFrameLines(frame);
        lines = lines < 0 ? frameLines : std::min(lines, frameLines);
    }
    if (lines <= 0)
        return {};
    QImage image(first.pixels_per_line, lines, QImage::Format_RGB32);
    // The channels are OR-ed in one after another, so each pixel must begin with its colour bits
    // at zero.
    image.fill(Qt::black);
    for (const TScanFrame& frame : frames) {
        const SANE_Parameters& p = frame.Parameters;
        // QRgb is laid out as 0xAARRGGBB, which puts red at bit 16, green at 8 and blue at 0.
        const int shift = p.format == SANE_FRAME_RED ? 16 : p.format == SANE_FRAME_GREEN ? 8 : 0;
        for (int y = 0; y < lines; ++y) {
            const auto* line =
                reinterpret_cast<const uchar*>(frame.Bytes.constData()) + qint64(y) * p.bytes_per_line;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < p.pixels_per_line; ++x)
                out[x] |= QRgb(ScanSample(line, x, p.depth)) << shift;
        }
    }
    return image;
}

} // namespace

QImage ScanPageImage(const QList<TScanFrame>& frames)
{
    if (frames.isEmpty())
        return {};
    const TScanFrame& first = frames.constFirst();
    switch (first.Parameters.format) {
    case SANE_FRAME_GRAY:
        return frames.size() == 1 && ScanFrameFits(first.Parameters, 1) ? ScanGreyImage(first) : QImage();
    case SANE_FRAME_RGB:
        return frames.size() == 1 && ScanFrameFits(first.Parameters, 3) ? ScanColourImage(first) : QImage();
    case SANE_FRAME_RED:
    case SANE_FRAME_GREEN:
    case SANE_FRAME_BLUE:
        // The first frame's format says nothing of the others, and a grey or colour frame among
        // them would otherwise be merged as blue.
        for (const TScanFrame& frame : frames)
            if (frame.Parameters.format != SANE_FRAME_RED && frame.Parameters.format != SANE_FRAME_GREEN
                && frame.Parameters.format != SANE_FRAME_BLUE)
                return {};
        return ScanChannelImage(frames);
    default:
        return {};
    }
}
