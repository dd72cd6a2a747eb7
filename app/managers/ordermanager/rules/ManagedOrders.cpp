#include "app/managers/ordermanager/rules/ManagedOrders.h"

#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZKAP.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>

namespace managers {

namespace {

namespace op = engine::op;

constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kOrderRowLink = 2;  // BIZKAP kind: an order row and the note line serving it

QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

bool Valid(uint8_t status) { return status == 1 || status == 11; }

// The note lines linked to the order row.
double Delivered(TTopMan& man, const vouchers::TRow& row)
{
    uint8_t key[255] = {kOrderRowLink};
    std::memcpy(key + 1, &row, vouchers::kRowKeyLength);
    double delivered = 0;
    schema::BIZKAP_Record link{};
    for (bool found = man.Bizkap()->btrv(op::kGetGreaterOrEqual, &link, 0, key);
         found && link.tipus == kOrderRowLink && std::memcmp(link.tetel, &row, vouchers::kRowKeyLength) == 0;
         found = man.Bizkap()->btrv(op::kGetNext, &link, 0, key)) {
        uint8_t noteKey[255] = {};
        std::memcpy(noteKey, link.cel, vouchers::kVoucherKeyLength);
        noteKey[vouchers::kVoucherKeyLength] = link.celsor;
        vouchers::TRow noteRow{};
        if (man.Biztet()->btrv(op::kGetEqual, &noteRow, 0, noteKey))
            delivered += std::fabs(noteRow.menny);
    }
    return delivered;
}

TItemState StateOf(const vouchers::TRow& row, double ordered, double delivered)
{
    if (row.stat == 0 || ordered <= 0)
        return kItemNone;
    if (delivered >= ordered)
        return kItemDelivered;
    return delivered > 0 ? kItemPartly : kItemOpen;
}

} // namespace

std::vector<TManagedVoucher> ManagedVouchers(TTopMan& man, uint8_t kind, bool closedToo)
{
    std::vector<TManagedVoucher> found;
    uint8_t key[255] = {kCustomerOrder};
    vouchers::THeader header{};
    for (bool more = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key);
         more && header.btip == kCustomerOrder; more = man.Bizfej()->btrv(op::kGetNext, &header, 0, key)) {
        if (header.etip != kind || header.stat == 0 || (!closedToo && !Valid(header.stat)))
            continue;
        TManagedVoucher voucher;
        voucher.header = header;
        schema::UGYFEL_Record partner{};
        uint8_t partnerKey[255] = {};
        std::memcpy(partnerKey, header.ugyf, 6);
        if (man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, partnerKey))
            voucher.partnerName = Text(partner.nev, 40);
        found.push_back(voucher);
    }
    // The rows are read after the walk: their reads move the header file.
    for (TManagedVoucher& voucher : found)
        voucher.deliveryState = DeliveryState(voucher.header, ManagedItems(man, voucher.header));
    return found;
}

std::vector<TManagedItem> ManagedItems(TTopMan& man, const vouchers::THeader& voucher)
{
    std::vector<TManagedItem> items;
    for (int line = 1; line <= voucher.tetdb; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(voucher, uint8_t(line), rowKey);
        vouchers::TRow row{};
        uint8_t key[255] = {};
        std::memcpy(key, rowKey, sizeof rowKey);
        if (!man.Biztet()->btrv(op::kGetEqual, &row, 0, key))
            continue;
        TManagedItem item;
        item.article = QByteArray(row.ckod, 8).trimmed();
        item.unit = Text(row.me, 2);
        schema::CTORZS_Record article{};
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, row.ckod, 8);
        if (man.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey))
            item.name = Text(article.cnev, 40);
        item.delivered = Delivered(man, row);
        item.ordered = row.menny + item.delivered;
        if (voucher.etip == kManagedOffer)
            item.unitPrice = row.ertek;
        else
            item.unitPrice = row.menny > 0 ? row.ertek / row.menny : 0;
        item.state = StateOf(row, item.ordered, item.delivered);
        items.push_back(item);
    }
    return items;
}

int DeliveryState(const vouchers::THeader& order, const std::vector<TManagedItem>& items)
{
    if (order.stat == 0)
        return 0;
    int empty = 0, open = 0, delivered = 0, partly = 0;
    for (const TManagedItem& item : items) {
        empty += item.ordered <= 0;
        open += item.state == kItemOpen;
        delivered += item.state == kItemDelivered;
        partly += item.state == kItemPartly;
    }
    if (empty >= 1 && open + delivered + partly == 0)
        return 0;
    // All delivered only when no row waits: an open row beside a delivered
    // one is a part delivered.
    if (delivered >= 1 && open + partly == 0)
        return 3;
    return delivered + partly > 0 ? 2 : 1;
}

} // namespace managers
