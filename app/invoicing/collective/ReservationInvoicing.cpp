/*
 * Turns reserved customer-order lines into vouchers and takes the reservations used out of FOGLAL,
 * with one record transaction around each group. Run merges the ticked lines, cuts them into
 * groups and hands them to InvoiceGroup; Partial serves one article of one order through
 * PartialInTransaction. Both check the stored order and reservations first, build rows through
 * assembly_, and delete reservations after Finish has saved something. Keeping these steps in that
 * order before Commit makes the voucher and the deletions stand or fall together. Lines that
 * changed since the list was read gather in passedOver_ and are told after the transactions.
 */
#include "app/invoicing/collective/ReservationInvoicing.h"

#include "app/vouchers/DueDate.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/Tert.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/MOZGAS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

namespace invoicing {

using vouchers::THeader;
using vouchers::TReservationLine;
namespace ops = vouchers::ops;

namespace {

constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kClosedOrder = 4;
// The FOGLAL key that starts with the order's 8 characters and then the article's 8. One article's
// reservations of an order therefore stand side by side, and a scan can stop at the first record
// that differs.
constexpr uint8_t kReservationsByHolder = 1;
constexpr uint8_t kSerialArticle = 2;

// The order of the number as stored now, claimed under the run's
// transaction; none when no order has the number.
std::optional<TRecordClaim<THeader>> ClaimOrder(TTopFile& headers, const QByteArray& number)
{
    // Exactly 8 bytes of the number are copied, so the caller must pass at least that many,
    // padding included. The key bytes behind them stay zero, which starts the search ahead of the
    // orders with this number.
    uint8_t key[vouchers::kVoucherKeyLength] = {};
    key[0] = kCustomerOrder;
    std::memcpy(key + 1, number.constData(), 8);
    std::optional<TRecordClaim<THeader>> order;
    order.emplace(headers, 0, key, int(sizeof key), ops::op::kGetGreaterOrEqual);
    // Greater-or-equal lands on the next voucher when the number is absent, so type and number are
    // compared again; otherwise a neighbouring voucher would pass for the order.
    if (!order->Found() || order->Current().btip != kCustomerOrder
        || std::memcmp(order->Current().bszam, number.constData(), 8) != 0)
        order.reset();
    return order;
}

// The first reservation at or after the holder and article (blanks: any).
bool FirstReservation(TTopFile& reservations, const QByteArray& order, const QByteArray& article,
                      schema::FOGLAL_Record& reservation)
{
    uint8_t key[255] = {};
    std::memcpy(key, order.constData(), 8);
    std::memcpy(key + 8, article.constData(), 8);
    // Only the order is compared: asked for article B, this may return the order's reservation of
    // C. A caller that needs B itself has to compare cikk.
    return reservations.btrv(ops::op::kGetGreaterOrEqual, &reservation, kReservationsByHolder, key)
           && std::memcmp(reservation.bszam, order.constData(), 8) == 0;
}

} // namespace

// With callerTransaction the assembly saves within the transaction opened here, which lets a
// voucher and the deletion of its reservations be committed as one.
TReservationInvoicing::TReservationInvoicing(TDMFkw32& data, const TReservationRunSettings& settings)
    : data_(data), settings_(settings), assembly_(data, TAssemblyOptions{.callerTransaction = true})
{
}

// Reservations of 2 and 3 for the same order and article give 5, and none gives 0. The result is
// therefore comparable with a ticked line only after Run has merged the lines of that pair.
double TReservationInvoicing::ReservedNow(const QByteArray& order, const QByteArray& article)
{
    TTopFile& reservations = data_.Foglal();
    double reserved = 0;
    uint8_t key[255] = {};
    std::memcpy(key, order.constData(), 8);
    std::memcpy(key + 8, article.constData(), 8);
    schema::FOGLAL_Record reservation{};
    for (bool more = reservations.btrv(ops::op::kGetGreaterOrEqual, &reservation, kReservationsByHolder, key);
         more && std::memcmp(reservation.bszam, order.constData(), 8) == 0
         && std::memcmp(reservation.cikk, article.constData(), 8) == 0;
         more = reservations.btrv(ops::op::kGetNext, &reservation, kReservationsByHolder, key))
        reserved += reservation.menny;
    return reserved;
}

// A line listed with 5 is InFull when FOGLAL still holds 5 and the order's rows of the article add
// up to 5. Rows adding up to 8 make it Partly, and 4 left in FOGLAL makes it Taken. Only Taken is
// named to the user; InvoiceGroup leaves out a Partly line without a word.
TReservationInvoicing::TClaimed TReservationInvoicing::Claim(const TReservationLine& line)
{
    const std::optional<TRecordClaim<THeader>> order = ClaimOrder(data_.Bizfej(), line.order);
    // Another workstation invoiced the line or closed the order meanwhile.
    if (!order || order->Current().stat == kClosedOrder
        || std::fabs(ReservedNow(line.order, line.article) - line.reserved) > 1e-6) {
        passedOver_.Add(FromCp1250(line.order).trimmed() + u' ' + FromCp1250(line.article).trimmed());
        return TClaimed::Taken;
    }
    double ordered = 0;
    // Keeps an order without a readable row of the article from counting as full when both
    // quantities are 0.
    bool found = false;
    for (int n = 1; n <= order->Current().tetdb; ++n) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(order->Current(), uint8_t(n), key);
        vouchers::TRow row{};
        if (ops::ReadEqual(&data_.Biztet(), 0, key, vouchers::kRowKeyLength, row)
            && std::memcmp(row.ckod, line.article.constData(), 8) == 0) {
            ordered += row.menny;
            found = true;
        }
    }
    return found && ordered == line.reserved ? TClaimed::InFull : TClaimed::Partly;
}

THeader TReservationInvoicing::VoucherHeader(int btip, const schema::UGYFEL_Record& partner, uint8_t site)
{
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(assembly_.Saver().Settings, header, true);
    header.btip = uint8_t(btip);
    // With fiztoltmod on, the partner's own payment mode is used. Otherwise type 1 gets 4, type 7
    // gets 3 and the rest, such as type 12, get 0.
    header.fizmo = Sysr().fiztoltmod ? partner.fizmod : btip == 1 ? 4 : btip == 7 ? 3 : 0;
    vouchers::ComputeDueDate(header, partner, settings_.calendar);
    header.stat = 1;
    header.tetdb = 0;
    std::memcpy(header.ugyf, partner.kod, 6);
    header.telep = site;
    return header;
}

const schema::UGYFEL_Record& TReservationInvoicing::PricingPartner(const schema::UGYFEL_Record& partner)
{
    // The result lives in a member because row sources keep a pointer to it. The next call
    // overwrites it, so rows gathered together must belong to the same partner.
    pricing_ = partner;
    // The partner is copied again after a failed read, so that a paying centre without a record
    // falls back to the partner's own data whatever the read left in the buffer.
    if (settings_.payingCentrePrices && !vouchers::IsBlank(partner.fizkozp, 6)
        && !ops::ReadEqual(&data_.Ugyfel(), 0, partner.fizkozp, 6, pricing_))
        pricing_ = partner;
    return pricing_;
}

uint16_t TReservationInvoicing::Movement(int btip)
{
    // The code is returned only if MOZGAS has a record for it; callers take 0 as a reason to make
    // no row.
    const uint16_t code = btip == 12 ? Ert().kiszallito : btip == 7 ? Ert().kpvevo : Ert().vevo;
    schema::MOZGAS_Record movement{};
    return ops::ReadEqual(&data_.Mozgas(), 0, &code, sizeof code, movement) ? code : 0;
}

int TReservationInvoicing::Run(int btip, const std::vector<TReservationLine>& ticked)
{
    // Order number first, then partner, site and article.
    std::map<std::tuple<QByteArray, QByteArray, int, QByteArray>, TReservationLine> entries;
    for (const TReservationLine& line : ticked) {
        // Lines with the same order, partner, site and article become one with quantity and value
        // added, as Claim compares against the total of all reservations of the pair. Left apart,
        // two lines of 2 and 3 would each differ from the stored 5 and be passed over.
        auto [at, inserted] = entries.try_emplace({line.order, line.partner, line.site, line.article}, line);
        if (!inserted) {
            at->second.reserved += line.reserved;
            at->second.value += line.value;
        }
    }
    std::vector<TReservationLine> lines;
    for (const auto& [key, line] : entries)
        lines.push_back(line);
    // One voucher for each run of lines of one partner and site.
    int saved = 0;
    // Only neighbouring lines are joined. With orders 1 and 3 of partner A and order 2 of partner
    // B, the sort by order number gives three vouchers: A, B, A.
    for (auto first = lines.begin(); first != lines.end();) {
        const auto end = std::find_if(first, lines.end(), [&](const TReservationLine& line) {
            return line.partner != first->partner || line.site != first->site;
        });
        saved += InvoiceGroup(btip, {first, end});
        first = end;
    }
    TellPassedOver();
    return saved;
}

int TReservationInvoicing::InvoiceGroup(int btip, const std::vector<TReservationLine>& lines)
{
    // Marks where this group's vouchers start in the assembly's list, so that a failure forgets
    // them and keeps those of earlier groups.
    const size_t savedBefore = assembly_.Saved().size();
    try {
        // The lines are claimed, invoiced and consumed in one transaction.
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(data_.Bizfej().StatusText());
        // The voucher is begun at the first line that passes the checks, so a group without one
        // begins no voucher.
        bool begun = false;
        std::vector<const TReservationLine*> taken;
        for (const TReservationLine& line : lines) {
            schema::UGYFEL_Record partner{};
            if (!ops::ReadEqual(&data_.Ugyfel(), 0, line.partner.constData(), 6, partner)
                || Claim(line) != TClaimed::InFull)
                continue;
            const uint16_t movement = Movement(btip);
            if (movement == 0)
                continue;
            if (!begun) {
                assembly_.Begin(VoucherHeader(btip, partner, uint8_t(line.site)));
                begun = true;
            }
            TRowSource source;
            source.movementCode = movement;
            source.article = line.article;
            source.quantity = line.reserved;
            // Reserved 4 at a value of 1000 gives a unit price of 250; a quantity of 0 gives 0
            // instead of a division by zero.
            source.unitPrice = line.reserved > 0 ? line.value / line.reserved : 0;
            source.text = FromCp1250(line.order);
            if (line.value != 0 && !Sysr().ertekszam)
                source.value = line.value;
            source.pricingPartner = &PricingPartner(partner);
            // A line whose row the assembly refuses is not noted as taken and so keeps its
            // reservations.
            if (assembly_.AddRow(source))
                taken.push_back(&line);
        }
        if (taken.empty())
            return 0;
        // Only what a saved voucher took is consumed.
        const int made = assembly_.Finish();
        if (made == 0)
            return 0;
        // If the voucher took articles A and B of one order, consuming A leaves B's reservation
        // and the order open; consuming B then finds none left and closes it.
        for (const TReservationLine* line : taken)
            ConsumeReservations(line->order, line->article, true);
        // The empty text takes the failure to the handler below, which forgets the vouchers
        // without showing a message.
        if (!transaction.Commit())
            throw ETranException(QString());
        return made;
    } catch (const Exception& error) {
        // Rolled back: the group's vouchers are not there to print.
        assembly_.ForgetSavedFrom(savedBefore);
        if (!error.Message().isEmpty())
            PrfStd().Alert(error.Message());
        return 0;
    }
}

void TReservationInvoicing::TellPassedOver()
{
    if (!passedOver_.IsEmpty())
        PrfStd().Alert(passedOver_.Text());
    // Emptied so that the next Run or Partial on this object does not name the same lines again.
    passedOver_ = TPassedOver();
}

void TReservationInvoicing::ConsumeReservations(const QByteArray& order, const QByteArray& article, bool close)
{
    TTopFile& reservations = data_.Foglal();
    // Each round searches afresh from the key instead of stepping on from a deleted record. It
    // ends when the first record found belongs to another article or order.
    for (schema::FOGLAL_Record reservation{}; FirstReservation(reservations, order, article, reservation)
                                              && std::memcmp(reservation.cikk, article.constData(), 8) == 0;)
        ops::DeleteCurrent(&reservations);
    schema::FOGLAL_Record left{};
    // Blanks as the article ask for any reservation of the order; one that remains keeps the order
    // open.
    if (!close || FirstReservation(reservations, order, QByteArray(8, ' '), left))
        return;
    std::optional<TRecordClaim<THeader>> header = ClaimOrder(data_.Bizfej(), order);
    if (!header)
        return;
    // The closed status goes into the header and then into each row that can be read; a missing
    // row is skipped and does not stop the rest.
    header->Current().stat = kClosedOrder;
    header->Write();
    for (int n = 1; n <= header->Current().tetdb; ++n) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header->Current(), uint8_t(n), key);
        vouchers::TRow row{};
        if (!ops::ReadEqual(&data_.Biztet(), 0, key, vouchers::kRowKeyLength, row))
            continue;
        row.stat = kClosedOrder;
        ops::Update(&data_.Biztet(), row);
    }
}

bool TReservationInvoicing::Partial(int btip, const TReservationLine& line)
{
    const size_t savedBefore = assembly_.Saved().size();
    // Told once the transaction is over: a box inside it holds up the other workstations.
    QStringList refusal;
    bool made = false;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(data_.Bizfej().StatusText());
        made = PartialInTransaction(btip, line, refusal);
        if (made && !transaction.Commit())
            throw ETranException(QString());
    } catch (const Exception& error) {
        assembly_.ForgetSavedFrom(savedBefore);
        made = false;
        if (!error.Message().isEmpty())
            refusal = QStringList{error.Message()};
    }
    // value() yields an empty string for an absent entry, so a refusal of one text needs no
    // detail.
    if (!refusal.isEmpty())
        PrfStd().Alert(refusal.value(0), refusal.value(1));
    TellPassedOver();
    return made;
}

bool TReservationInvoicing::PartialInTransaction(int btip, const TReservationLine& line, QStringList& refusal)
{
    const std::optional<TRecordClaim<THeader>> claimed = ClaimOrder(data_.Bizfej(), line.order);
    if (!claimed)
        return false;
    // Another workstation invoiced the reservation or closed the order meanwhile.
    if (claimed->Current().stat == kClosedOrder
        || std::fabs(ReservedNow(line.order, line.article) - line.reserved) > 1e-6) {
        passedOver_.Add(FromCp1250(line.order).trimmed() + u' ' + FromCp1250(line.article).trimmed());
        return false;
    }
    // Refers into the claim, so claimed has to live until the last use of order.
    const THeader& order = claimed->Current();
    schema::UGYFEL_Record partner{};
    // Without a partner record the voucher still carries the order's partner code, and the other
    // partner fields stay zero.
    if (!ops::ReadEqual(&data_.Ugyfel(), 0, order.ugyf, 6, partner))
        std::memcpy(partner.kod, order.ugyf, 6);
    THeader header = VoucherHeader(btip, partner, order.telep);
    // The voucher points back to its order by type, number and date.
    header.htip = order.btip;
    std::memcpy(header.hszam, order.bszam, 8);
    header.hdatum[0] = vouchers::CenturyOf(header.bdatum[0]);
    std::memcpy(header.hdatum + 1, order.bdatum, 3);
    header.extazon = order.extazon;

    const uint16_t movement = Movement(btip);
    std::vector<TRowSource> sources;
    double left = line.reserved;
    for (int n = 1; n <= order.tetdb && left > 0; ++n) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(order, uint8_t(n), key);
        vouchers::TRow row{};
        // Unlike Claim, which skips a missing row, this gives up the whole voucher and tells why.
        if (!ops::ReadEqual(&data_.Biztet(), 0, key, vouchers::kRowKeyLength, row)) {
            refusal = QStringList{Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán"))};
            return false;
        }
        schema::CTORZS_Record article{};
        if (std::memcmp(row.ckod, line.article.constData(), 8) != 0
            || !ops::ReadEqual(&data_.Ctorzs(), 0, row.ckod, 8, article))
            continue;
        // The article's rows take the reserved quantity, each up to its own.
        const double quantity = std::min<double>(row.menny, left);
        if (quantity <= 0)
            continue;
        left -= quantity;
        // The value follows the share taken. With 5 reserved and rows of 3 and 4, the rows give 3
        // and 2; if the second is worth 400, its part is 400 * 2 / 4 = 200.
        const double value = row.menny != 0 ? row.ertek * quantity / row.menny : 0;
        const bool pieces = Ert().renteljtip && article.charge == kSerialArticle;
        const int count = pieces ? int(std::lround(quantity)) : 1;
        // A serial article is split into rows of one piece when renteljtip is on: quantity 3 worth
        // 300 becomes three rows of 1 at 100 each. Otherwise one row carries the whole quantity.
        for (int piece = 0; piece < count; ++piece) {
            TRowSource source;
            source.movementCode = movement;
            source.article = line.article;
            source.quantity = pieces ? 1 : quantity;
            source.unitPrice = value / count / source.quantity;
            source.text = FromCp1250(line.order);
            if (value != 0 && !Sysr().ertekszam)
                source.value = value / count;
            source.pricingPartner = &PricingPartner(partner);
            sources.push_back(source);
        }
    }
    // Counted after the split into pieces and before Begin, so too large a voucher is refused
    // before the assembly has started one.
    if (int(sources.size()) > kMaxPartialRows) {
        refusal = QStringList{Tr(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba")),
                              QString::number(kMaxPartialRows)};
        return false;
    }
    if (movement == 0 || sources.empty())
        return false;
    assembly_.Begin(header);
    for (const TRowSource& source : sources)
        assembly_.AddRow(source);
    if (assembly_.Finish() == 0)
        return false;
    // The order's reservations of the article it took are released.
    ConsumeReservations(line.order, line.article, false);
    return true;
}

} // namespace invoicing
