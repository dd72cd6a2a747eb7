/*
 * Writes an edited item back to PROTET in one transaction. SaveItemRecord keeps a copy of the
 * block and calls WriteItemRecord, which inserts a block without a position, splits a forwarded
 * copy between its root and its own record, or writes over the stored record. It then logs a
 * changed status and reloads the block as shown. UpdateItem acts on the record last read through
 * the handle, so the reads placed before the updates also decide which record is written.
 */
#include "app/processes/rules/ItemSave.h"

#include "app/processes/rules/ItemRecords.h"
#include "app/processes/rules/ItemStatuses.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QFileInfo>

#include <cstddef>
#include <cstring>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kSaveIdKey = 2;
constexpr uint8_t kSaveBoxKey = 1;
// Bytes before this length are the head common to the kinds; those from here on are the kind's own
// fields.
constexpr int kSaveHeadLength = vouchers::kFixedFilingLength;

// The stored record at the position, read through the writing handle so
// that the update that follows writes over what was read.
TItemImage SavedRecordAt(TTopFile* protet, int32_t position)
{
    TItemImage stored;
    stored.bytes.assign(vouchers::kMemoRecordLength, 0);
    uint8_t key[engine::kMaxKeyLength] = {};
    // DataLen is the buffer's room going in and the record's stored length coming out.
    protet->DataLen = uint16_t(stored.bytes.size());
    const bool saved = protet->ErrorMsg;
    // Error messages are switched off for this read and the old setting is restored before the
    // throw, so a failure is reported through the exception.
    protet->ErrorMsg = false;
    const bool found = protet->GetDirect(position, stored.bytes.data(), kSaveIdKey, key);
    protet->ErrorMsg = saved;
    if (!found)
        throw ETranException(protet->StatusText());
    stored.length = protet->DataLen;
    return stored;
}

// The fields a copy keeps in its chain's root: the head's key and
// fulfilment date, and everything after the head.
void CopyDescription(const TItemImage& from, TItemImage& into)
{
    auto& head = into.Head();
    std::memcpy(head.bizkulcs, from.Head().bizkulcs, sizeof head.bizkulcs);
    head.teljdat = from.Head().teljdat;
    // Copies no further than the shorter of the two records: with lengths 500 and 400, bytes up to
    // 400 are replaced and the root keeps its length.
    const int end = std::min(from.length, into.length);
    if (end > kSaveHeadLength)
        std::memcpy(into.bytes.data() + kSaveHeadLength, from.bytes.data() + kSaveHeadLength, size_t(end - kSaveHeadLength));
}

void InsertNew(TTopFile* profej, TTopFile* protet, TItemBlock& block)
{
    auto& head = block.item.Head();
    head.azon = vouchers::NextEntryId(protet);
    schema::PROFEJ_Record box{};
    uint8_t boxKey[engine::kMaxKeyLength] = {};
    std::memcpy(boxKey, &head.folyamat, sizeof head.folyamat);
    // A number the item already has is kept. When the box cannot be read, the item is inserted
    // with iktszam still 0.
    if (head.iktszam == 0 && QuietOp(*profej, op::kGetEqual, &box, sizeof box, kSaveBoxKey, boxKey))
        head.iktszam = vouchers::NextFilingNumber(profej, protet, head.folyamat, box);
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(*protet, op::kInsert, block.item.bytes.data(), uint16_t(block.item.length), 0, key))
        throw ETranException(protet->StatusText());
    if (!protet->GetPosition(block.position))
        throw ETranException(protet->StatusText());
}

// Returns the stored status before the write.
int WriteCopy(TTopFile* protet, TItemBlock& block)
{
    TItemImage stored = SavedRecordAt(protet, block.position);
    const int oldStatus = stored.Head().jelzo;
    TItemImage root;
    // The chain is followed from the stored record, not from the block the window has edited.
    const int32_t rootId = ChainRootId(protet, stored);
    if (!ReadItem(protet, rootId, root))
        throw ETranException(protet->StatusText());
    CopyDescription(block.item, root);
    // Must come directly after the root's read; reading the copy first would send this update to
    // the copy's record.
    UpdateItem(protet, root);

    // A copy of the head, so clearing the key and fulfilment date, which now live in the root,
    // does not clear them in the block.
    auto head = block.item.Head();
    std::memset(head.bizkulcs, 0, sizeof head.bizkulcs);
    head.teljdat = 0;
    // Read again to bring the handle back from the root to the copy before its update.
    stored = SavedRecordAt(protet, block.position);
    std::memcpy(stored.bytes.data(), &head, sizeof head);
    UpdateItem(protet, stored);
    return oldStatus;
}

int WriteOver(TTopFile* protet, TItemBlock& block)
{
    TItemImage stored = SavedRecordAt(protet, block.position);
    const int oldStatus = stored.Head().jelzo;
    // The stored length stays: a shorter block leaves the record's tail as it was, and a longer
    // one is cut.
    std::memcpy(stored.bytes.data(), block.item.bytes.data(), size_t(std::min(stored.length, block.item.length)));
    UpdateItem(protet, stored);
    return oldStatus;
}

void WriteItemRecord(TTopFile* profej, TTopFile* protet, TTopFile* prolog, TItemBlock& block, int userNumber)
{
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
    // Taken before the write, because InsertNew fills in the position.
    const bool isNew = block.position == 0;
    int oldStatus = -1;
    if (isNew)
        InsertNew(profej, protet, block);
    else if (block.item.Head().tovabb != 0)
        oldStatus = WriteCopy(protet, block);
    else
        oldStatus = WriteOver(protet, block);
    if (!isNew && oldStatus != block.item.Head().jelzo)
        LogStatusChange(prolog, block.item.Head(), oldStatus, userNumber);
    // Copied out first, since the reload overwrites block.item.
    const int32_t id = block.item.Head().azon;
    if (!ReadShownItem(protet, id, block.item))
        throw ETranException(protet->StatusText());
    transaction.Commit();
}

} // namespace

void CheckVersionedFile(const schema::PROFEJ_Record& box, const QString& fileName)
{
    if (box.verzio != 1)
        return;
    // The suffix is what follows the last dot, so "terv.v2.DDM" passes, while a folder named
    // "x.ddm" does not.
    const QFileInfo file(fileName);
    if (!file.isFile() || file.suffix().compare(QStringLiteral("ddm"), Qt::CaseInsensitive) != 0)
        throw EBorvikaException(Tr(QStringLiteral("rsNemDDM=A megadott fájl nem DDM!")));
}

void CheckDocumentKind(const TItemBlock& block)
{
    if (block.Kind() != vouchers::kDocumentItem)
        throw EBorvikaException(Tr(QStringLiteral(
            "rsCsakDokumentum=Ebbe a dobozba csak dokumentum típusú elem kerülhet! Hívja a programozókat.")));
}

void SaveItemRecord(TTopFile* profej, TTopFile* protet, TTopFile* prolog, TItemBlock& block, int userNumber)
{
    // Taken in full because InsertNew puts the id, filing number and position into the block
    // before later steps can still fail.
    const TItemBlock before = block;
    try {
        WriteItemRecord(profej, protet, prolog, block, userNumber);
    } catch (...) {
        // A refused write leaves the row as it came: no id, number or position.
        block = before;
        throw;
    }
}

} // namespace processes
