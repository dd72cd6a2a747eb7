/*
 * Carries out the cards' reads, steps and writes on a record file. Each write opens a transaction,
 * does its work and commits last; a return before the commit leaves the transaction uncommitted.
 * The caller's position and record are generally filled only once the operation has succeeded, the
 * exception being a changed record, which is handed back for display. Reads by position go through
 * ReadAt, which also makes the record current for the update that follows.
 */
#include "app/masterdata/cardcommon/CardStore.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "base/core/Exceptions.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QByteArray>

#include <cstring>

namespace op = engine::op;

namespace cards {

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];

// Runs a further step; an error it raises is shown and aborts the save.
bool RunAlso(const TAlsoWrite& alsoWrite)
{
    // An empty function counts as a step that succeeded, so callers may leave out prepare and
    // alsoWrite.
    if (!alsoWrite)
        return true;
    try {
        return alsoWrite();
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
}

bool Commit(TRecordTransaction& transaction)
{
    try {
        return transaction.Commit();
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
}

} // namespace

bool ReadAt(TTopFile& file, int32_t position, void* record, uint16_t length)
{
    TKey key = {};
    // The file's own error display is switched off for this one read and then put back, so the
    // caller decides whether a missing record is worth a message.
    const bool saved = file.ErrorMsg;
    file.ErrorMsg = false;
    file.DataLen = length;
    const bool found = file.GetDirect(position, record, 0, key);
    file.ErrorMsg = saved;
    return found;
}

bool StepByCode(TTopFile& file, int32_t& position, void* record, uint16_t length, int codeLength, bool forward,
                const std::function<bool(const void* found)>& visible)
{
    // Reading goes into a buffer of its own, which keeps the caller's record intact until a
    // visible neighbour is found.
    QByteArray found(length, '\0');
    if (!ReadAt(file, position, found.data(), length))
        return false;
    TKey key = {};
    std::memcpy(key, found.constData(), size_t(codeLength));
    // Re-reading by key positions the cursor for the step.
    if (!QuietOp(file, op::kGetEqual, found.data(), length, 0, key))
        return false;
    // Records refused by visible are stepped over: with codes 10, 20 and 30 and 20 refused, a step
    // forward from 10 lands on 30.
    while (QuietOp(file, forward ? op::kGetNext : op::kGetPrevious, found.data(), length, 0, key)) {
        if (!visible(found.constData()))
            continue;
        std::memcpy(record, found.constData(), length);
        file.GetPosition(position);
        return true;
    }
    return false;
}

bool InsertRecord(TTopFile& file, void* record, uint16_t length, int codeLength, int32_t& position,
                  const TAlsoWrite& alsoWrite, const TAlsoWrite& prepare)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(file);
    if (!RunAlso(prepare))
        return false;
    // The code is taken after prepare, which may have numbered the record again, so the duplicate
    // message names the code really tried.
    const QString code = ledger::GetText(static_cast<const char*>(record), codeLength);
    TKey key = {};
    file.DataLen = length;
    if (!QuietOp(file, op::kInsert, record, length, 0, key)) {
        if (file.Status == ledger::kDuplicateKey)
            return ledger::Refuse(QStringLiteral("rsSaved=Már rögzítve lett"), code);
        return ledger::Failed(file);
    }
    int32_t inserted = 0;
    // The position is asked for before alsoWrite runs, since a further step working on the same
    // file could move its current record.
    if (!file.GetPosition(inserted))
        return ledger::Failed(file);
    if (!RunAlso(alsoWrite) || !Commit(transaction))
        return false;
    // Handed out only after the commit, so a failed save leaves the caller's position as it was.
    position = inserted;
    return true;
}

TWriteResult RewriteUnchanged(TTopFile& file, int32_t position, const void* startImage, void* record,
                              uint16_t length, const TAlsoWrite& alsoWrite)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(file), TWriteResult::Failed;
    QByteArray stored(length, '\0');
    if (!ReadAt(file, position, stored.data(), length))
        return ledger::Failed(file), TWriteResult::Failed;
    // The comparison is bytewise over the full length, so startImage has to be the record exactly
    // as it was read, not a rebuilt one.
    if (std::memcmp(stored.constData(), startImage, length) != 0) {
        std::memcpy(record, stored.constData(), length);
        ledger::Refuse(QStringLiteral("rsModified=Másik felhasználó által módosítva lett"));
        return TWriteResult::Changed;
    }
    TKey key = {};
    file.DataLen = length;
    if (!QuietOp(file, op::kUpdate, record, length, 0, key))
        return ledger::Failed(file), TWriteResult::Failed;
    if (!RunAlso(alsoWrite) || !Commit(transaction))
        return TWriteResult::Failed;
    return TWriteResult::Written;
}

bool PatchStored(TTopFile& file, int32_t position, void* record, uint16_t length,
                 const std::function<bool(void* stored)>& change)
{
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return ledger::Failed(file);
    QByteArray stored(length, '\0');
    if (!ReadAt(file, position, stored.data(), length))
        return ledger::Failed(file);
    try {
        // The callback works on the fresh copy, not on the caller's record, so a refusal or an
        // exception leaves the caller's record unchanged.
        if (!change(stored.data()))
            return false;
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
    // The change may have read or written through the same file: the record
    // is positioned again for its update.
    QByteArray positioned(length, '\0');
    if (!ReadAt(file, position, positioned.data(), length))
        return ledger::Failed(file);
    TKey key = {};
    file.DataLen = length;
    // The buffer written is the one change worked on; the second read served only to make the
    // record current again.
    if (!QuietOp(file, op::kUpdate, stored.data(), length, 0, key))
        return ledger::Failed(file);
    if (!Commit(transaction))
        return false;
    std::memcpy(record, stored.constData(), length);
    return true;
}

} // namespace cards
