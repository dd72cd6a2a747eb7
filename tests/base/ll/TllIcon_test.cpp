/*
 * Builds small icon files in memory and checks how TllIcon reads, refuses, saves, sorts and copies
 * them. IconFile() lays out the bytes and Load() passes them to LoadFromStream(). A load that
 * fails raises EllIconException and must leave the list as it was.
 */
#include "base/ll/TllIcon.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Width and Height are single bytes, as in the file's directory. DataSize is both the size written
// there and the number of filler bytes.
struct ImageSpec {
    quint8 Width;
    quint8 Height;
    quint16 BitCount;
    int DataSize;
};

// An icon file of images whose data are only their 40-byte headers and filler.
QByteArray IconFile(const std::vector<ImageSpec>& images, quint16 type = 1)
{
    // The file is a 6-byte header with the type at 2 and the count at 4, then a 16-byte entry for
    // each image, then the data in the same order. All numbers are little-endian.
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(type, header.data() + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(images.size()), header.data() + 4);
    QByteArray entries;
    QByteArray data;
    // The first data follow the whole directory: with two images at 6 + 32 = 38.
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (const ImageSpec& image : images) {
        QByteArray entry(16, '\0');
        entry[0] = static_cast<char>(image.Width);
        entry[1] = static_cast<char>(image.Height);
        qToLittleEndian<quint16>(1, entry.data() + 4);
        qToLittleEndian<quint16>(image.BitCount, entry.data() + 6);
        qToLittleEndian<quint32>(static_cast<quint32>(image.DataSize), entry.data() + 8);
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        offset += static_cast<quint32>(image.DataSize);
        entries += entry;
        // The filler is the image's width, so data saved under the wrong entry would show in a
        // comparison.
        data += QByteArray(image.DataSize, static_cast<char>(image.Width));
    }
    return header + entries + data;
}

void Load(TllIcon& icon, const QByteArray& bytes, bool append = false, int user = 0)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    icon.LoadFromStream(buffer, append, user);
}

TEST(TllIcon, ImageOfWidthByteZeroIsLeftOut)
{
    TllIcon icon;
    Load(icon, IconFile({{16, 16, 4, 60}, {0, 0, 32, 50}, {32, 32, 8, 70}}));
    ASSERT_EQ(icon.GetCount(), 2);
    EXPECT_EQ(icon.GetImage(1).Width(), 32);
}

TEST(TllIcon, SavedFileRecomputesOffsetsAndLoadsBack)
{
    TllIcon icon;
    Load(icon, IconFile({{16, 16, 4, 60}, {32, 32, 8, 70}}));
    const QByteArray saved = icon.SaveToBytes();
    EXPECT_EQ(icon.GetDataSize(), saved.size());
    // Entry 0 starts at 6 and has its offset field 12 bytes in. The data begin at 38, and after 60
    // bytes the second image's at 98.
    EXPECT_EQ(qFromLittleEndian<quint32>(saved.constData() + 6 + 12), 6u + 16u * 2u);
    EXPECT_EQ(qFromLittleEndian<quint32>(saved.constData() + 6 + 16 + 12), 6u + 32u + 60u);
    EXPECT_EQ(saved, IconFile({{16, 16, 4, 60}, {32, 32, 8, 70}}));
    TllIcon copy;
    Load(copy, saved, false, 7);
    EXPECT_EQ(copy.GetImage(0).UserValue(), 7);
    // The entry held in memory has the offset 22, 6 + 16, as in a file of this image alone, not
    // the 38 it was saved with.
    EXPECT_EQ(qFromLittleEndian<quint32>(copy.GetImage(0).Entry().constData() + 12), 22u);
}

TEST(TllIcon, TypeAboveOneIsRefused)
{
    TllIcon icon;
    try {
        Load(icon, IconFile({{16, 16, 4, 60}}, 2));
        FAIL() << "no exception";
    } catch (const EllIconException& e) {
        EXPECT_EQ(e.Message(), "Ismeretlen formátum!");
    }
}

// A count, an offset or a size that passes the file's end is refused, and
// the list keeps what it held.
TEST(TllIcon, CountsAndOffsetsPastTheEndAreRefusedAndTheListKept)
{
    const QByteArray good = IconFile({{16, 16, 4, 60}, {32, 32, 8, 70}});
    // Returns a copy of the good file with one field of 2 or 4 bytes overwritten.
    const auto changed = [&good](int at, quint32 value, int width) {
        QByteArray bytes = good;
        if (width == 2)
            qToLittleEndian<quint16>(quint16(value), bytes.data() + at);
        else
            qToLittleEndian<quint32>(value, bytes.data() + at);
        return bytes;
    };
    const int second = 6 + 16;
    // The good file has 168 bytes, its second image starting at 98. A size of 71 ends at 169, one
    // too far. The offset 0xFFFFFFF0 plus 70 would wrap to 54 in 32 bits and look valid. A count
    // of 3 takes its third entry from the first image's filler.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"shorter than its header", good.left(5)},
        {"a count past the directory", changed(4, 3, 2)},
        {"a count of 65535", changed(4, 65535, 2)},
        {"a directory cut short", good.left(6 + 16 + 8)},
        {"an offset past the end", changed(second + 12, quint32(good.size()), 4)},
        {"a size past the end", changed(second + 8, 71, 4)},
        {"an offset and size that wrap around", changed(second + 12, 0xFFFFFFF0u, 4)},
        {"a size of 4 GB", changed(6 + 8, 0xFFFFFFFFu, 4)},
        {"an image cut off", good.left(good.size() - 1)},
    };
    for (const auto& c : cases) {
        TllIcon icon;
        // An image of width 48, found in none of the cases, shows afterwards that the list was not
        // touched.
        Load(icon, IconFile({{48, 48, 32, 10}}));
        try {
            Load(icon, c.bytes);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const EllIconException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Ismeretlen formátum!")) << c.what;
        }
        ASSERT_EQ(icon.GetCount(), 1) << c.what;
        EXPECT_EQ(icon.GetImage(0).Width(), 48) << c.what;
    }
    TllIcon icon;
    Load(icon, good);
    EXPECT_EQ(icon.GetCount(), 2) << "the last image reaching exactly to the end";
}

TEST(TllIcon, EmptyListHasNoDataAndSortOrdersBySize)
{
    TllIcon icon;
    EXPECT_EQ(icon.GetDataSize(), 0);
    Load(icon, IconFile({{32, 32, 8, 50}, {16, 16, 8, 50}, {16, 16, 4, 50}}));
    // False sorts upwards by size and then by colour depth, true downwards.
    icon.Sort(false);
    EXPECT_EQ(icon.GetImage(0).BitCount(), 4);
    EXPECT_EQ(icon.GetImage(2).Width(), 32);
    icon.Sort(true);
    EXPECT_EQ(icon.GetImage(0).Width(), 32);
    std::vector<int> deleted;
    icon.OnDelete = [&](TllIcon*, int index) { deleted.push_back(index); };
    icon.Delete(1);
    EXPECT_EQ(deleted, std::vector<int>{1});
    TllIcon other;
    // Copies just the image at index 0 and gives it the user value 3.
    other.CopyFromList(icon, 0, 3);
    EXPECT_EQ(other.GetCount(), 1);
    EXPECT_EQ(other.GetImage(0).UserValue(), 3);
}

}  // namespace
