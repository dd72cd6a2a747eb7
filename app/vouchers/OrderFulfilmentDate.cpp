/*
 * Moves a customer order and the delivery notes linked to its rows to a new date within one
 * transaction. The stored header is compared with the one the user sees before anything is
 * written; then the order is updated, the links of its rows are gathered from BIZKAP, and the
 * notes found are updated. The caller's header changes after the commit, so a failed call leaves
 * it as it was.
 */
#include "app/vouchers/OrderFulfilmentDate.h"

#include "app/vouchers/RecordOps.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZKAP.h"

#include <cstring>
#include <set>

namespace vouchers {
namespace {

constexpr uint8_t kOrderFulfilmentDateOrderRowLink = 2;  // BIZKAP kind of an order row
constexpr uint8_t kOutgoingNote = 12;

// The keys of the delivery notes the row's links name.
void CollectLinkedNotes(TTopMan& man, const THeader& order, uint8_t line, std::set<QByteArray>& notes)
{
    uint8_t rowKey[kRowKeyLength];
    RowKeyOf(order, line, rowKey);
    // The key is the link kind followed by the row key; the walk tests both, since the next record
    // may belong to another row.
    uint8_t key[255] = {kOrderFulfilmentDateOrderRowLink};
    std::memcpy(key + 1, rowKey, kRowKeyLength);
    schema::BIZKAP_Record link{};
    for (bool found = man.Bizkap()->btrv(engine::op::kGetGreaterOrEqual, &link, 0, key);
         found && link.tipus == kOrderFulfilmentDateOrderRowLink && std::memcmp(link.tetel, rowKey, kRowKeyLength) == 0;
         found = man.Bizkap()->btrv(engine::op::kGetNext, &link, 0, key))
        if (link.cel[0] == kOutgoingNote)
            notes.insert(QByteArray(reinterpret_cast<const char*>(link.cel), kVoucherKeyLength));
}

} // namespace

bool ChangeOrderFulfilmentDate(TTopMan& man, THeader& shown, const uint8_t (&date4)[4], QString& error)
{
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started()) {
            error = man.Bizfej()->StatusText();
            return false;
        }
        THeader stored{};
        if (!ops::ReadEqual(man.Bizfej(), 0, &shown, kVoucherKeyLength, stored)
            || std::memcmp(&stored, &shown, sizeof stored) != 0) {
            error = Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett"));
            return false;
        }
        std::memcpy(stored.tdatum, date4, sizeof stored.tdatum);
        ops::Update(man.Bizfej(), stored);
        // A set, because several rows may be linked to the same note: rows 1 and 2 on one note
        // give one write.
        std::set<QByteArray> notes;
        // The counter is an int: a uint8_t one could not pass 255, so a tetdb of 255 would never
        // end the loop.
        for (int line = 1; line <= stored.tetdb; ++line)
            CollectLinkedNotes(man, stored, uint8_t(line), notes);
        for (const QByteArray& noteKey : notes) {
            THeader note{};
            if (!ops::ReadEqual(man.Bizfej(), 0, noteKey.constData(), kVoucherKeyLength, note))
                continue;
            std::memcpy(note.tdatum, date4, sizeof note.tdatum);
            ops::Update(man.Bizfej(), note);
        }
        if (!transaction.Commit())
            ops::AbortWithStatus(man.Bizfej());
        shown = stored;
        return true;
    } catch (const Exception& failure) {
        error = failure.Message();
        return false;
    }
}

} // namespace vouchers
