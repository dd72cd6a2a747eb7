/*
 * Converts the manager's placement to and from a fixed-length byte block and decides whether the
 * saved tree node may be selected again. EncodePrmPlacement and DecodePrmPlacement share one table
 * of offsets, so a field has the same place in both directions. After decoding, RestoredNodeIndex
 * checks the saved index against the present data folder and tree size.
 */
#include "app/processes/window/TPrmPlacement.h"

#include "base/core/CodePage.h"

#include <algorithm>
#include <cstring>

namespace processes {
namespace {

// Offsets of the block's fields.
enum : int {
    // Each offset is the previous one plus that field's width: 1 byte for a flag, 4 for a number.
    // The folder takes a length byte at 24 and 40 characters at 25 to 64, so the next field starts
    // at 65; the last number ends at byte 88. Moving one makes blocks already stored unreadable.
    kStateAt = 0, kBoxLeftAt = 1, kBoxTopAt = 5, kDocLeftAt = 9, kDocTopAt = 13, kReferencesAt = 17, kMemoAt = 18,
    kDocVisibleAt = 19, kNodeAt = 20, kFolderAt = 24, kDocWidthAt = 65, kDocHeightAt = 69, kProcessedAt = 73,
    kToolsAt = 74, kDetailsAt = 75, kAllDetailsAt = 76, kStatusHeightAt = 77, kReferenceHeightAt = 81,
    kMemoHeightAt = 85
};

// The shifts give the same bytes on any processor: 258 is stored as 02 01 00 00 and -1 as four FF
// bytes.
void PutInt(QByteArray& block, int at, int32_t value)
{
    // Little-endian as the block has always been stored.
    for (int i = 0; i < 4; ++i)
        block[at + i] = char(uint32_t(value) >> (8 * i) & 0xFF);
}

int32_t GetInt(const QByteArray& block, int at)
{
    uint32_t value = 0;
    // The cast to uint8_t comes first because a signed char of 0x80 or more would otherwise spread
    // ones over the higher bytes.
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(uint8_t(block[at + i])) << (8 * i);
    return int32_t(value);
}

} // namespace

QByteArray EncodePrmPlacement(const TPrmPlacement& placement)
{
    // Zero filling leaves the unused tail of a short folder name defined, so equal placements give
    // equal blocks.
    QByteArray block(kPrmPlacementLength, '\0');
    block[kStateAt] = char(placement.windowState);
    PutInt(block, kBoxLeftAt, placement.boxPropsLeft);
    PutInt(block, kBoxTopAt, placement.boxPropsTop);
    PutInt(block, kDocLeftAt, placement.docPropsLeft);
    PutInt(block, kDocTopAt, placement.docPropsTop);
    block[kReferencesAt] = char(placement.references);
    block[kMemoAt] = char(placement.memo);
    block[kDocVisibleAt] = char(placement.docPropsVisible);
    PutInt(block, kNodeAt, placement.nodeIndex);
    // The cut is made after conversion, when one character is one byte, so the length always fits
    // the field and its length byte.
    const QByteArray folder = ToCp1250(placement.dataFolder).left(kPrmPlacementFolderLength);
    block[kFolderAt] = char(folder.size());
    std::memcpy(block.data() + kFolderAt + 1, folder.constData(), size_t(folder.size()));
    PutInt(block, kDocWidthAt, placement.docPropsWidth);
    PutInt(block, kDocHeightAt, placement.docPropsHeight);
    block[kProcessedAt] = char(placement.processed);
    block[kToolsAt] = char(placement.tools);
    block[kDetailsAt] = char(placement.statusDetails);
    block[kAllDetailsAt] = char(placement.allDetails);
    PutInt(block, kStatusHeightAt, placement.statusListHeight);
    PutInt(block, kReferenceHeightAt, placement.referenceListHeight);
    PutInt(block, kMemoHeightAt, placement.memoHeight);
    return block;
}

bool DecodePrmPlacement(const QByteArray& block, TPrmPlacement& placement)
{
    if (block.size() != kPrmPlacementLength)
        return false;
    // Decoding fills a local copy and assigns it at the end, so the caller's placement is replaced
    // whole or not at all.
    TPrmPlacement read;
    read.windowState = uint8_t(block[kStateAt]);
    read.boxPropsLeft = GetInt(block, kBoxLeftAt);
    read.boxPropsTop = GetInt(block, kBoxTopAt);
    read.docPropsLeft = GetInt(block, kDocLeftAt);
    read.docPropsTop = GetInt(block, kDocTopAt);
    read.references = block[kReferencesAt] != 0;
    read.memo = block[kMemoAt] != 0;
    read.docPropsVisible = block[kDocVisibleAt] != 0;
    read.nodeIndex = GetInt(block, kNodeAt);
    // A length byte above 40, say 200, is read as 40, which keeps the folder from running into the
    // fields behind it.
    const int folderLength = std::min<int>(uint8_t(block[kFolderAt]), kPrmPlacementFolderLength);
    read.dataFolder = FromCp1250(QByteArrayView(block.constData() + kFolderAt + 1, folderLength));
    read.docPropsWidth = GetInt(block, kDocWidthAt);
    read.docPropsHeight = GetInt(block, kDocHeightAt);
    read.processed = block[kProcessedAt] != 0;
    read.tools = block[kToolsAt] != 0;
    read.statusDetails = block[kDetailsAt] != 0;
    read.allDetails = block[kAllDetailsAt] != 0;
    read.statusListHeight = GetInt(block, kStatusHeightAt);
    read.referenceListHeight = GetInt(block, kReferenceHeightAt);
    read.memoHeight = GetInt(block, kMemoHeightAt);
    placement = read;
    return true;
}

// The index is just a position in the tree, so it means something only for the same folder. With 5
// nodes, 0 to 4 can be restored; 5, or the default -1, gives -1.
int32_t RestoredNodeIndex(const TPrmPlacement& placement, const QString& dataFolder, int nodeCount)
{
    if (placement.nodeIndex < 0 || placement.nodeIndex >= nodeCount)
        return -1;
    const QString saved = placement.dataFolder;
    // The block keeps 40 characters of the folder: a longer one compares by them.
    const QString current = dataFolder.left(kPrmPlacementFolderLength);
    return saved.compare(current, Qt::CaseInsensitive) == 0 ? placement.nodeIndex : -1;
}

} // namespace processes
