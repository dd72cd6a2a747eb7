#include "app/invoicing/collective/ReservationInvoicing.h"

#include "app/invoicing/TDMFkw32.h"
#include "app/vouchers/DueDate.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/settings/Tert.h"
#include "schema/records/CTORZS.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/MOZGAS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace invoicing {

using vouchers::THeader;
using vouchers::TReservationLine;
namespace ops = vouchers::ops;

namespace {

constexpr uint8_t kCustomerOrder = 10;
constexpr uint8_t kClosedOrder = 4;
constexpr uint8_t kReservationsByHolder = 1;
constexpr uint8_t kSerialArticle = 2;

bool ReadOrder(TTopFile& headers, const QByteArray& number, THeader& order)
{
    uint8_t key[255] = {};
    key[0] = kCustomerOrder;
    std::memcpy(key + 1, number.constData(), 8);
    return headers.btrv(ops::op::kGetGreaterOrEqual, &order, 0, key) && order.btip == kCustomerOrder
           && std::memcmp(order.bszam, number.constData(), 8) == 0;
}

// The first reservation at or after the holder and article (blanks: any).
bool FirstReservation(TTopFile& reservations, const QByteArray& order, const QByteArray& article,
                      schema::FOGLAL_Record& reservation)
{
    uint8_t key[255] = {};
    std::memcpy(key, order.constData(), 8);
    std::memcpy(key + 8, article.constData(), 8);
    return reservations.btrv(ops::op::kGetGreaterOrEqual, &reservation, kReservationsByHolder, key)
           && std::memcmp(reservation.bszam, order.constData(), 8) == 0;
}

} // namespace

TReservationInvoicing::TReservationInvoicing(TDMFkw32& data, const TReservationRunSettings& settings)
    : data_(data), settings_(settings), assembly_(data, TAssemblyOptions{})
{
}

bool TReservationInvoicing::ReservedInFull(const TReservationLine& line)
{
    THeader order{};
    if (!ReadOrder(data_.Bizfej(), line.order, order))
        return false;
    double ordered = 0;
    bool found = false;
    for (int n = 1; n <= order.tetdb; ++n) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(order, uint8_t(n), key);
        vouchers::TRow row{};
        if (ops::ReadEqual(&data_.Biztet(), 0, key, vouchers::kRowKeyLength, row)
            && std::memcmp(row.ckod, line.article.constData(), 8) == 0) {
            ordered += row.menny;
            found = true;
        }
    }
    return found && ordered == line.reserved;
}

THeader TReservationInvoicing::VoucherHeader(int btip, const schema::UGYFEL_Record& partner, uint8_t site)
{
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(assembly_.Saver().Settings, header, true);
    header.btip = uint8_t(btip);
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
    pricing_ = partner;
    if (settings_.payingCentrePrices && !vouchers::IsBlank(partner.fizkozp, 6)
        && !ops::ReadEqual(&data_.Ugyfel(), 0, partner.fizkozp, 6, pricing_))
        pricing_ = partner;
    return pricing_;
}

uint16_t TReservationInvoicing::Movement(int btip)
{
    const uint16_t code = btip == 12 ? Ert().kiszallito : btip == 7 ? Ert().kpvevo : Ert().vevo;
    schema::MOZGAS_Record movement{};
    return ops::ReadEqual(&data_.Mozgas(), 0, &code, sizeof code, movement) ? code : 0;
}

int TReservationInvoicing::Run(int btip, const std::vector<TReservationLine>& ticked)
{
    // Order number first, then partner, site and article.
    std::map<std::tuple<QByteArray, QByteArray, int, QByteArray>, TEntry> entries;
    for (const TReservationLine& line : ticked) {
        auto [at, inserted] = entries.try_emplace({line.order, line.partner, line.site, line.article}, TEntry{line});
        if (!inserted) {
            at->second.line.reserved += line.reserved;
            at->second.line.value += line.value;
        }
    }
    for (auto& [key, entry] : entries)
        entry.full = ReservedInFull(entry.line);

    int saved = 0;
    std::vector<const TEntry*> group, consumed;
    const auto save = [&] {
        if (assembly_.RowCount() > 0) {
            const int made = assembly_.Finish();
            // Only what a saved voucher took is consumed.
            if (made > 0 && !assembly_.Failed())
                consumed.insert(consumed.end(), group.begin(), group.end());
            saved += made;
        }
        group.clear();
    };
    QByteArray groupPartner;
    int groupSite = -1;
    bool begun = false;
    for (const auto& [key, entry] : entries) {
        const TReservationLine& line = entry.line;
        if (line.partner != groupPartner || line.site != groupSite) {
            save();
            groupPartner = line.partner;
            groupSite = line.site;
            begun = false;
        }
        schema::UGYFEL_Record partner{};
        if (!entry.full || !ops::ReadEqual(&data_.Ugyfel(), 0, line.partner.constData(), 6, partner))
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
        source.unitPrice = line.reserved > 0 ? line.value / line.reserved : 0;
        source.text = FromCp1250(line.order);
        if (line.value != 0 && !Sysr().ertekszam)
            source.value = line.value;
        source.pricingPartner = &PricingPartner(partner);
        if (assembly_.AddRow(source))
            group.push_back(&entry);
    }
    save();
    for (const TEntry* entry : consumed)
        ConsumeReservations(entry->line.order, entry->line.article, true);
    return saved;
}

void TReservationInvoicing::ConsumeReservations(const QByteArray& order, const QByteArray& article, bool close)
{
    TTopFile& reservations = data_.Foglal();
    TRecordTransaction transaction(true);
    for (schema::FOGLAL_Record reservation{}; FirstReservation(reservations, order, article, reservation)
                                              && std::memcmp(reservation.cikk, article.constData(), 8) == 0;)
        ops::DeleteCurrent(&reservations);
    schema::FOGLAL_Record left{};
    THeader header{};
    if (!close || FirstReservation(reservations, order, QByteArray(8, ' '), left)
        || !ReadOrder(data_.Bizfej(), order, header)) {
        transaction.Commit();
        return;
    }
    header.stat = kClosedOrder;
    ops::Update(&data_.Bizfej(), header);
    for (int n = 1; n <= header.tetdb; ++n) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(n), key);
        vouchers::TRow row{};
        if (!ops::ReadEqual(&data_.Biztet(), 0, key, vouchers::kRowKeyLength, row))
            continue;
        row.stat = kClosedOrder;
        ops::Update(&data_.Biztet(), row);
    }
    transaction.Commit();
}

bool TReservationInvoicing::Partial(int btip, const TReservationLine& line)
{
    THeader order{};
    if (!ReadOrder(data_.Bizfej(), line.order, order))
        return false;
    schema::UGYFEL_Record partner{};
    if (!ops::ReadEqual(&data_.Ugyfel(), 0, order.ugyf, 6, partner))
        std::memcpy(partner.kod, order.ugyf, 6);
    THeader header = VoucherHeader(btip, partner, order.telep);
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
        if (!ops::ReadEqual(&data_.Biztet(), 0, key, vouchers::kRowKeyLength, row)) {
            PrfStd().Alert(Tr(QStringLiteral("rsUndefbiz=Ismeretlen bizonylat a munkatáblán")));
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
        const double value = row.menny != 0 ? row.ertek * quantity / row.menny : 0;
        const bool pieces = Ert().renteljtip && article.charge == kSerialArticle;
        const int count = pieces ? int(std::lround(quantity)) : 1;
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
    if (int(sources.size()) > kMaxPartialRows) {
        PrfStd().Alert(Tr(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba")),
                       QString::number(kMaxPartialRows));
        return false;
    }
    if (movement == 0 || sources.empty())
        return false;
    assembly_.Begin(header);
    for (const TRowSource& source : sources)
        assembly_.AddRow(source);
    if (assembly_.Finish() == 0 || assembly_.Failed())
        return false;
    // The order's reservations of the article it took are released.
    ConsumeReservations(line.order, line.article, false);
    return true;
}

} // namespace invoicing
