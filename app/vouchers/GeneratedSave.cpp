// The save of a voucher generated inside another's save.
#include "app/vouchers/TTetelSave.h"

#include <utility>

namespace vouchers {

bool TTetelSave::SaveGeneratedVoucher(THeader& header, const TItems& items, int count)
{
    // The hooks installed for the voucher being saved are not this one's:
    // a generated voucher runs only the effects of its own type.
    auto onSave = std::exchange(OnSave, nullptr);
    const QString note = std::exchange(NoteText, QString());
    auto afterSave = std::exchange(OnAfterSave, nullptr);
    const bool companionNeeded = CompanionNeeded;
    const bool advanceItems = AdvanceItems;
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    const bool saved = SaveNew(pos, copy, 1, false, false, 0, stopped, items, count, header);
    OnSave = std::move(onSave);
    NoteText = note;
    OnAfterSave = std::move(afterSave);
    CompanionNeeded = companionNeeded;
    AdvanceItems = advanceItems;
    return saved;
}

} // namespace vouchers
