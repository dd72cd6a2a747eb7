/*
 * Collects the order and offer vouchers of the customer order type for the order manager's lists
 * and works out how far each has been delivered. The three list functions walk a Btrieve key while
 * its leading fields match, filter by kind and status, and add the partner's name. Only after the
 * walk does WithDeliveryStates run ManagedItems on each voucher and condense the items through
 * DeliveryState. A row's delivered quantity is summed from the note lines linked to it. The
 * remaining functions test statuses, pick images, format numbers and pack the window's view into
 * bytes.
 */
#include "app/managers/ordermanager/rules/ManagedOrders.h"

#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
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
constexpr uint8_t kOrderRowLink = 2;
constexpr uint8_t kArticleRowKey = 5;  // BIZTET: type, article, posting date  // BIZKAP kind: an order row and the note line serving it

QString Text(const char* field, int width) { return TPrfStdFields::FromDbText(QByteArrayView(field, width)).trimmed(); }

bool Valid(uint8_t status) { return status == 1 || status == 11; }

// The note lines linked to the order row.
double Delivered(TTopMan& man, const vouchers::TRow& row)
{
    // The key is the link kind followed by the row's own leading key bytes, so the walk starts at
    // the row's first link and ends at the first link of another row.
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
        // A link whose note line cannot be read adds nothing. The absolute value makes a stored
        // quantity of -3 count as 3 delivered.
        if (man.Biztet()->btrv(op::kGetEqual, &noteRow, 0, noteKey))
            delivered += std::fabs(noteRow.menny);
    }
    return delivered;
}

// The voucher with its partner's name.
TManagedVoucher Managed(TTopMan& man, const vouchers::THeader& header)
{
    TManagedVoucher voucher;
    voucher.header = header;
    schema::UGYFEL_Record partner{};
    uint8_t partnerKey[255] = {};
    std::memcpy(partnerKey, header.ugyf, 6);
    if (man.Ugyfel()->btrv(op::kGetEqual, &partner, 0, partnerKey))
        voucher.partnerName = Text(partner.nev, 40);
    return voucher;
}

TItemState StateOf(const vouchers::TRow& row, double ordered, double delivered)
{
    // This has to come first: with ordered and delivered both 0, the next comparison would call
    // the row delivered.
    if (row.stat == 0 || ordered <= 0)
        return kItemNone;
    if (delivered >= ordered)
        return kItemDelivered;
    return delivered > 0 ? kItemPartly : kItemOpen;
}

// The rows are read after a walk: their reads move the walked file.
std::vector<TManagedVoucher> WithDeliveryStates(TTopMan& man, std::vector<TManagedVoucher>& vouchers)
{
    for (TManagedVoucher& voucher : vouchers)
        voucher.deliveryState = DeliveryState(voucher.header, ManagedItems(man, voucher.header));
    // The parameter refers to the caller's vector, so the move empties it; callers return the
    // result at once and must not use their own vector afterwards.
    return std::move(vouchers);
}

} // namespace

std::vector<TManagedVoucher> ManagedVouchers(TTopMan& man, uint8_t kind, bool closedToo)
{
    std::vector<TManagedVoucher> found;
    uint8_t key[255] = {kCustomerOrder};
    vouchers::THeader header{};
    for (bool more = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key);
         more && header.btip == kCustomerOrder; more = man.Bizfej()->btrv(op::kGetNext, &header, 0, key)) {
        // Status 0 is tested separately because ListedVoucher accepts every status once closedToo
        // is set.
        if (header.etip != kind || header.stat == 0 || !ListedVoucher(header.stat, closedToo))
            continue;
        found.push_back(Managed(man, header));
    }
    return WithDeliveryStates(man, found);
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
        // A line number without a row is skipped, so there can be fewer items than tetdb.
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
        // The row's menny counts as the quantity still open, so the ordered one is rebuilt: 6 open
        // and 4 on notes give 10 and kItemPartly, 0 open and 10 on notes give 10 and
        // kItemDelivered.
        item.ordered = row.menny + item.delivered;
        // An offer row's ertek is already the unit price. An order row's is divided by the open
        // quantity, 600 over 6 giving 100; with nothing open the price is 0, which avoids dividing
        // by zero.
        if (voucher.etip == kManagedOffer)
            item.unitPrice = row.ertek;
        else
            item.unitPrice = row.menny > 0 ? row.ertek / row.menny : 0;
        item.state = StateOf(row, item.ordered, item.delivered);
        items.push_back(item);
    }
    return items;
}

// The result, 0 to 3, fits the index range of StateImage. Open rows have no counter of their own:
// a delivered row beside an open one gives 3, while a single partly delivered row makes it 2. An
// order without items gives 1.
int DeliveryState(const vouchers::THeader& order, const std::vector<TManagedItem>& items)
{
    if (order.stat == 0)
        return 0;
    int empty = 0, delivered = 0, partly = 0;
    for (const TManagedItem& item : items) {
        empty += item.ordered <= 0;
        delivered += item.state == kItemDelivered;
        partly += item.state == kItemPartly;
    }
    if (empty >= 1 && delivered == 0 && partly == 0)
        return 0;
    if (partly == 0 && delivered >= 1)
        return 3;
    return delivered + partly > 0 ? 2 : 1;
}

std::vector<TManagedVoucher> PartnerVouchers(TTopMan& man, const QByteArray& partner, uint8_t kind, bool closedToo)
{
    std::vector<TManagedVoucher> found;
    // Padded with spaces and cut to exactly six bytes, so the copy into the key and the comparison
    // in the loop stay within the code.
    const QByteArray code = partner.leftJustified(6, ' ', true);
    uint8_t key[255] = {kCustomerOrder};
    std::memcpy(key + 1, code.constData(), 6);
    vouchers::THeader header{};
    for (bool more = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 2, key);
         more && header.btip == kCustomerOrder && std::memcmp(header.ugyf, code.constData(), 6) == 0;
         more = man.Bizfej()->btrv(op::kGetNext, &header, 2, key)) {
        if (header.etip != kind)
            continue;
        // Offers are listed at every status but 0, whatever closedToo says. Orders need status 1
        // unless closedToo is set, which lets all statuses in, 0 included; status 11 alone is not
        // enough here, unlike in ManagedVouchers.
        if (kind == kManagedOffer ? header.stat == 0 : !(header.stat == 1 || closedToo))
            continue;
        found.push_back(Managed(man, header));
    }
    return WithDeliveryStates(man, found);
}

std::vector<TManagedVoucher> ArticleVouchers(TTopMan& man, const QByteArray& article, uint8_t kind, bool closedToo)
{
    std::vector<vouchers::THeader> headers;
    const QByteArray code = article.leftJustified(8, ' ', true);
    uint8_t key[255] = {kCustomerOrder};
    std::memcpy(key + 1, code.constData(), 8);
    vouchers::TRow row{};
    for (bool more = man.Biztet()->btrv(op::kGetGreaterOrEqual, &row, kArticleRowKey, key);
         more && row.btip == kCustomerOrder && std::memcmp(row.ckod, code.constData(), 8) == 0;
         more = man.Biztet()->btrv(op::kGetNext, &row, kArticleRowKey, key)) {
        if (row.etip != kind || row.stat == 0)
            continue;
        vouchers::THeader header{};
        // Row and header begin with the same voucher key bytes, so this partial header is enough
        // for FindBizfej to look up the full one. A voucher with the article on two rows is
        // collected twice.
        std::memcpy(&header, &row, vouchers::kVoucherKeyLength);
        headers.push_back(header);
    }
    // The headers are read after the walk: their reads move nothing here, but
    // the rows' file is read again for the delivery states.
    std::vector<TManagedVoucher> found;
    for (const vouchers::THeader& listed : headers) {
        vouchers::THeader header{};
        man.FindBizfej(&listed, &header);
        if (kind == kManagedOrder && !(header.stat == 1 || closedToo))
            continue;
        found.push_back(Managed(man, header));
    }
    return WithDeliveryStates(man, found);
}

bool ListedVoucher(uint8_t status, bool closedToo) { return Valid(status) || closedToo; }

// Status 0 is neither valid nor drawn closed, so this is not the plain opposite of Valid.
bool DrawnClosed(uint8_t status) { return status >= 2 && status != 11; }

int StateImage(int state)
{
    static constexpr int kImages[] = {17, 0, 16, 44};
    // The range check keeps the index inside the table; other values get the image of state 0.
    return state >= 0 && state <= 3 ? kImages[state] : kImages[0];
}

// Only status 1 gets image 0; 11 gets 16 although Valid accepts it.
int OfferImage(uint8_t status) { return status == 1 ? 0 : 16; }

QString QuantityText(double quantity, const QString& unit)
{
    return TPrfStdNumbers::FloatToFixed(quantity, 2) + u' ' + unit;
}

QString PriceText(double price) { return TPrfStdNumbers::FloatToFixed(price, 2); }

QByteArray TOrderManagerView::Encode() const
{
    QByteArray bytes(Size, '\0');
    // The order of the five values is the stored layout and must stay the same as in Decode.
    const int32_t values[] = {page, orders, partners, articles, offers};
    std::memcpy(bytes.data(), values, Size);
    return bytes;
}

std::optional<TOrderManagerView> TOrderManagerView::Decode(const QByteArray& bytes)
{
    // The exact length is required before copying, so shorter or longer bytes are rejected whole.
    if (bytes.size() != Size)
        return std::nullopt;
    int32_t values[5];
    std::memcpy(values, bytes.constData(), Size);
    // The page must be one of the four TListPage values, 0 to 3; the other four numbers are passed
    // on unchecked.
    if (values[0] < 0 || values[0] > 3)
        return std::nullopt;
    return TOrderManagerView{values[0], values[1], values[2], values[3], values[4]};
}

} // namespace managers
