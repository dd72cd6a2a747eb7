// The collector window's sheets and cash settlement, over the collectors'
// summaries.
#include "app/collectors/TTuraM.h"

#include "app/collectors/summaries/CollectorSheetViewers.h"
#include "app/collectors/summaries/rules/CollectorCash.h"
#include "app/collectors/summaries/rules/CollectorSheets.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <cstring>

namespace {

// Gathers what both sheets need from the window as it stands. The delivery text comes from the
// field and not from the record, so for a work or service sheet it can be the main voucher's date.
collectors::TCollectorSheetInput SheetInput(const TTuraM& window, const TDMErt09& data)
{
    collectors::TCollectorSheetInput input;
    input.Collector = window.Current();
    input.DeliveryText = window.Kiszallit->text();
    input.Texts = data.Texts();
    // The list of ticked type numbers becomes flags indexed by type: types 2 and 5 set flags 2 and
    // 5.
    for (int type : window.TickedTypes())
        input.TickedTypes[static_cast<size_t>(type)] = true;
    input.QuantityDecimals = Sysr().kpmenytiz;
    return input;
}

} // namespace

void TTuraM::MnuTuraOsszClick()
{
    if (current_.kod == 0)
        return;
    TTopMan man;
    collectors::ShowTourSummary(this, man, SheetInput(*this, *data_));
}

void TTuraM::MnuHianyClick()
{
    if (current_.kod == 0)
        return;
    TTopMan man;
    collectors::ShowShortageList(this, man, SheetInput(*this, *data_));
}

void TTuraM::MnuPenztarClick()
{
    std::vector<collectors::TVoucherKey> selected;
    for (QTreeWidgetItem* row : BizLis->selectedItems()) {
        const collectors::TCollectorVoucher* voucher = RowVoucher(row);
        if (!voucher)
            continue;
        collectors::TVoucherKey key{};
        // The key is the leading bytes of the voucher header, so this relies on the key fields
        // opening the record.
        std::memcpy(key.data(), &voucher->Header, key.size());
        selected.push_back(key);
    }
    if (selected.empty())
        return;
    // Declared before the saver that is bound to it, so it is destroyed after it.
    TTopMan man;
    vouchers::TTetelSave saver(vouchers::TVoucherSettings::Current());
    saver.BindTables(&man);
    // The collector is redrawn only if at least one voucher was settled.
    if (collectors::SettleInCash(man, selected, &saver) > 0)
        ShowCollector(mode_);
}
