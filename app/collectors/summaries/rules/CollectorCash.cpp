/*
 * Decides from the system settings and the open amount whether an invoice may be settled in cash,
 * then settles the selected ones one by one. SettleInCash reads each voucher afresh by its key and
 * puts it through SettlementStateOf and CanSettleInCash before asking the user.
 */
#include "app/collectors/summaries/rules/CollectorCash.h"

#include "app/collectors/summaries/rules/CollectorRecords.h"
#include "app/vouchers/Settlements.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <cmath>

namespace collectors {

bool CanSettleInCash(const TSysr& system, int invoiceType)
{
    if (!system.bizazonmod)
        return system.bizfill;
    const int cashType = invoiceType == 1 ? 7 : 8;
    return !system.bizazon[cashType].trimmed().isEmpty();
}

TSettlementState SettlementStateOf(TTopMan& man, const vouchers::THeader& voucher)
{
    if (voucher.btip != 1 && voucher.btip != 2)
        return TSettlementState::NoInvoice;
    // Every referring voucher counts by its value (a blank account).
    const double open = vouchers::GetVoucherOpenAmount(man.Bizfej(), man.Biztet(), man.Bizdev(), false,
                                                       QByteArray(8, ' '), voucher, voucher.btip);
    // Differences below 1 count as nothing settled. For a value of 10000, an open amount of 9999.5
    // gives Nothing, 4000 gives Partly and 0 gives Settled.
    if (std::fabs(voucher.ertek - open) < 1)
        return TSettlementState::Nothing;
    return open > 0 ? TSettlementState::Partly : TSettlementState::Settled;
}

int SettleInCash(TTopMan& man, const std::vector<TVoucherKey>& selected, vouchers::TTetelSave* saver,
                 const vouchers::TCashVoucherPrint& print)
{
    int saved = 0;
    for (const TVoucherKey& key : selected) {
        vouchers::THeader invoice{};
        if (!ReadByKey(man.Bizfej(), 0, key.data(), int(key.size()), invoice))
            continue;
        // The state test comes first and lets only types 1 and 2 through, so CanSettleInCash does
        // not apply its prefix 8 to other vouchers.
        if (SettlementStateOf(man, invoice) != TSettlementState::Nothing || invoice.stat == 0
            || !CanSettleInCash(Sysr(), invoice.btip))
            continue;
        if (!PrfStd().Confirm(QStringLiteral("rsPenztarjovairasterheles=Számla kiegyenlítése pénztárba?"),
                              FieldText(invoice.bszam, sizeof invoice.bszam)))
            continue;
        try {
            // Counts only when the call reports success.
            if (vouchers::CreateCashSettlementVoucher(man, invoice, saver, print))
                ++saved;
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    }
    return saved;
}

} // namespace collectors
