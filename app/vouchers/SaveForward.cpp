// The forward rows of a voucher's items, by the rules of the settings.
#include "app/vouchers/ForwardPostings.h"
#include "app/vouchers/TTetelSave.h"

namespace vouchers {

int TTetelSave::SplitForwardPostings(const THeader&, const TItems& items, int count, TItems& split)
{
    return ForwardRows(Settings.forwardRules, Settings.tfkv, items, count, split);
}

} // namespace vouchers
