// The process manager's placement block: every field at its place, and the
// node index kept only for the data folder it was saved for.
#include "app/processes/window/TPrmPlacement.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace processes;

namespace {

// Neighbouring numbers differ, so two swapped fields would show. -120 checks the sign, and
// 0x01020304 has four different bytes, which reveals a wrong byte order or a shifted offset.
TPrmPlacement Filled()
{
    TPrmPlacement placement;
    placement.windowState = 2;
    placement.boxPropsLeft = -120;
    placement.boxPropsTop = 40;
    placement.docPropsLeft = 300;
    placement.docPropsTop = 0x01020304;
    placement.references = true;
    placement.memo = false;
    placement.docPropsVisible = true;
    placement.nodeIndex = 7;
    placement.dataFolder = QStringLiteral("/srv/cégek/Demó/");
    placement.docPropsWidth = 640;
    placement.docPropsHeight = 480;
    placement.processed = true;
    placement.tools = false;
    placement.statusDetails = true;
    placement.allDetails = true;
    placement.statusListHeight = 90;
    placement.referenceListHeight = 91;
    placement.memoHeight = 92;
    return placement;
}

// Copies the bytes because offsets such as 1 and 13 are not aligned for an int32_t. The caller
// must keep at + 4 within the block.
int32_t IntAt(const QByteArray& block, int at)
{
    int32_t value = 0;
    std::memcpy(&value, block.constData() + at, 4);
    return value;
}

} // namespace

TEST(PrmPlacement, TheBlockRoundTripsWithEveryFieldAtItsOffset)
{
    const TPrmPlacement placement = Filled();
    const QByteArray block = EncodePrmPlacement(placement);
    // The last number starts at 85 and takes 4 bytes, which gives 89.
    ASSERT_EQ(block.size(), 89);
    EXPECT_EQ(uint8_t(block[0]), 2);
    EXPECT_EQ(IntAt(block, 1), -120);
    EXPECT_EQ(IntAt(block, 13), 0x01020304);
    EXPECT_EQ(block[17], 1);
    EXPECT_EQ(block[18], 0);
    EXPECT_EQ(block[19], 1);
    EXPECT_EQ(IntAt(block, 20), 7);
    // A short string: its length, then the characters in the code page.
    EXPECT_EQ(uint8_t(block[24]), 16);
    // The folder has 16 characters and as many bytes in the code page, while UTF-8 would need 18
    // for its two accented letters.
    EXPECT_EQ(block.mid(25, 5), QByteArray("/srv/"));
    EXPECT_EQ(IntAt(block, 65), 640);
    EXPECT_EQ(IntAt(block, 69), 480);
    // The length is given because the literal contains a zero byte, at which the string would
    // otherwise end.
    EXPECT_EQ(block.mid(73, 4), QByteArray("\x01\x00\x01\x01", 4));
    EXPECT_EQ(IntAt(block, 77), 90);
    EXPECT_EQ(IntAt(block, 81), 91);
    EXPECT_EQ(IntAt(block, 85), 92);

    TPrmPlacement read;
    ASSERT_TRUE(DecodePrmPlacement(block, read));
    EXPECT_EQ(read, placement);
}

TEST(PrmPlacement, ALongFolderIsCutAndABlockOfAnotherLengthIsRefused)
{
    TPrmPlacement placement = Filled();
    // The string's place runs from 24 to 64: one length byte and 40 characters, so 10 of the 50
    // are lost.
    placement.dataFolder = QString(50, u'x');
    TPrmPlacement read;
    ASSERT_TRUE(DecodePrmPlacement(EncodePrmPlacement(placement), read));
    EXPECT_EQ(read.dataFolder, QString(40, u'x'));

    TPrmPlacement untouched = Filled();
    // One byte too few and one too many are both refused, and the caller's placement must stay as
    // it was.
    EXPECT_FALSE(DecodePrmPlacement(QByteArray(88, '\0'), untouched));
    EXPECT_FALSE(DecodePrmPlacement(QByteArray(90, '\0'), untouched));
    EXPECT_EQ(untouched, Filled());
}

TEST(PrmPlacement, TheNodeIndexIsRestoredOnlyForTheSameFolderAndAValidNode)
{
    const TPrmPlacement placement = Filled();  // node 7 of "/srv/cégek/Demó/"
    struct TCase {
        const char* folder;
        int nodes;
        int32_t expected;
    };
    // Letter case does not matter in the folder, accented letters included. With 7 nodes the valid
    // indexes are 0 to 6, so the saved 7 gives -1.
    for (const TCase& c : {TCase{"/srv/cégek/Demó/", 10, 7}, TCase{"/SRV/CÉGEK/DEMÓ/", 10, 7},
                           TCase{"/srv/cégek/Másik/", 10, -1}, TCase{"/srv/cégek/Demó/", 7, -1}}) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(RestoredNodeIndex(placement, QString::fromUtf8(c.folder), c.nodes), c.expected);
    }
    TPrmPlacement none = placement;
    // A saved -1 means no node, and stays -1 even though the folder matches.
    none.nodeIndex = -1;
    EXPECT_EQ(RestoredNodeIndex(none, placement.dataFolder, 10), -1);
}
