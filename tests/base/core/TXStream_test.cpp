/*
 * Tests a growable memory stream: how its capacity steps up, how reads, writes and seeks move the
 * position, and how it takes over another device's content. Capacity, size and position are
 * separate values, and a short or impossible transfer shows in the returned byte count.
 */
#include "base/core/TXStream.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TXStream, GrowsInLargeSteps)
{
    TXStream stream(10);
    EXPECT_EQ(stream.Capacity(), 65536);
    const std::vector<char> data(70000, 'x');
    EXPECT_EQ(stream.Write(data.data(), 70000), 70000);
    // Three steps of 65536, although two would hold 70000 bytes.
    EXPECT_EQ(stream.Capacity(), 196608);
    EXPECT_EQ(stream.Size(), 70000);

    TXStream big(1572864);
    // Starts at the very end of the capacity, so the next write has to grow it.
    big.Seek(1572864, TXStream::FromBeginning);
    const std::vector<char> more(102400, 'y');
    big.Write(more.data(), 102400);
    EXPECT_EQ(big.Capacity(), 1572864 + 1048576);
}

TEST(TXStream, ReadsBackWhatWasWritten)
{
    TXStream stream;
    stream.Write("abcdef", 6);
    EXPECT_EQ(stream.Seek(-4, TXStream::FromEnd), 2);
    char out[8] = {};
    EXPECT_EQ(stream.Read(out, 8), 4);
    EXPECT_STREQ(out, "cdef");
    EXPECT_EQ(stream.Read(out, 1), 0);
    stream.SetSize(3);
    // Shrinking pulls the position back from 6 to the new end.
    EXPECT_EQ(stream.Position(), 3);
    stream.Seek(0, TXStream::FromBeginning);
    EXPECT_EQ(stream.Read(out, 8), 3);
}

TEST(TXStream, NegativePositionsReadAndWriteNothing)
{
    TXStream stream;
    stream.Write("abc", 3);
    EXPECT_EQ(stream.Seek(-5, TXStream::FromBeginning), -5);
    char out[3];
    EXPECT_EQ(stream.Read(out, 3), 0);
    EXPECT_EQ(stream.Write("z", 1), 0);
    EXPECT_EQ(stream.Size(), 3);
    EXPECT_THROW(stream.SetSize(-1), EStreamError);
}

TEST(TXStream, LoadsAWholeStreamAndClears)
{
    QByteArray bytes("whole content");
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    // LoadFromStream must start from the beginning, whatever the source's position.
    source.seek(5);
    TXStream stream;
    stream.LoadFromStream(source);
    EXPECT_EQ(QByteArray(stream.Memory(), int(stream.Size())), bytes);
    stream.Clear();
    EXPECT_EQ(stream.Size() + stream.Capacity() + stream.Position(), 0);
    EXPECT_EQ(stream.Memory(), nullptr);
}

} // namespace
