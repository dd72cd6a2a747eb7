/*
 * Turns a partner's vouchers, the system settings and the credit-limit field into plain values for
 * the caller. Open invoices and order lines both come from one walk over the headers of a partner
 * and voucher type, which hands each header to a visitor. For receivables, ReceivableAgeingGroups
 * is called first and its result passed to ListOpenInvoices, which gathers the open invoices
 * before sorting them into groups. Order lines look up their row, article and quantities while the
 * walk stands on the order, so those lookups go through other file objects than the walked one.
 */
#include "app/managers/partnermanager/PartnerFinance.h"

#include "app/vouchers/OpenItems.h"
#include "app/vouchers/OrderQuantities.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/StockQuantities.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace partnermanager {
namespace {

namespace op = engine::op;
using vouchers::THeader;

constexpr int kFinancePartnerKey = 2;  // BIZFEJ: btip, ugyf, bszam
constexpr int kFinanceIoError = 2;
constexpr uint8_t kCustomerOrder = 10;
constexpr size_t kSettingsGroups = 10;

// A walk of the partner's headers of one type on key 2.
template <typename Visit>
void ForEachPartnerHeader(QByteArrayView partner, uint8_t btip, TTopFile& headers, Visit visit)
{
    // The key holds the code as exactly six bytes, so a shorter one is padded with blanks and a
    // longer one cut; the same bytes then decide when the walk has left the partner.
    const QByteArray code = QByteArray(partner.data(), partner.size()).leftJustified(6, ' ', true);
    // The bytes after type and code stay zero, so the first read lands on the partner's lowest
    // voucher number.
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = btip;
    std::memcpy(key + 1, code.constData(), 6);
    THeader header{};
    headers.DataLen = sizeof header;
    for (bool more = headers.btrv(op::kGetGreaterOrEqual, &header, kFinancePartnerKey, key);
         more && header.btip == btip && std::memcmp(header.ugyf, code.constData(), 6) == 0;
         more = headers.btrv(op::kGetNext, &header, kFinancePartnerKey, key)) {
        // The visitor must not move headers, because the following get-next continues from its
        // current position.
        visit(header);
        // The engine writes the length it returned into DataLen, so the full record size is set
        // again before every read.
        headers.DataLen = sizeof header;
    }
    // Leaving the partner or reaching the end of the file is the normal way out; only status 2 is
    // shown to the user.
    if (headers.Status == kFinanceIoError)
        headers.ReportError();
}

PackedDate DueDate(const THeader& invoice)
{
    PackedDate due;
    std::memcpy(&due, invoice.fdatum, sizeof due);
    return due;
}

} // namespace

TAgeingGroups ReceivableAgeingGroups(const TSysr& system)
{
    TAgeingGroups result;
    // Group "0" has no lower bound, so every invoice with a day count of 0 or less falls into it.
    result.groups.push_back({QStringLiteral("0"), std::numeric_limits<int>::min(), 0});
    // With knum 12, ten groups follow "0" and cut becomes true; with knum 3, three follow and cut
    // stays false.
    const size_t count = std::min<size_t>(system.knum, kSettingsGroups);
    result.cut = system.knum > kSettingsGroups;
    for (size_t i = 0; i < count; ++i) {
        const int from = system.kinttol[i], to = system.kintig[i];
        result.groups.push_back({QString::number(from) + u'-' + QString::number(to), from, to});
    }
    return result;
}

TReceivables ListOpenInvoices(QByteArrayView partner, int btip, const TAgeingGroups& groups, TTopFile& headers,
                              TTopFile& lookups, TTopFile& biztet, const PackedDate& today)
{
    vouchers::TAccountList accounts;
    const bool supplier = vouchers::LoadPartnerAccounts(btip, accounts);
    struct TOpen {
        TReceivableRow row;
        int days = 0;
    };
    // Kept apart from the result because rows go out group by group, while the walk delivers them
    // by invoice number.
    std::vector<TOpen> open;
    TReceivables result;
    result.groupsCut = groups.cut;
    ForEachPartnerHeader(partner, uint8_t(btip), headers, [&](const THeader& header) {
        if (header.stat == 0)
            return;
        const vouchers::TInvoiceAmounts amounts = vouchers::InvoiceAmounts(
            header, supplier ? 2 : 1, false, nullptr, accounts, biztet, lookups, QString());
        // Absolute values make this work for negative invoices too: -100 settled by -40 stays open
        // and owes -60. An amount of 0 always counts as settled.
        if (std::fabs(amounts.settled) >= std::fabs(amounts.value))
            return;
        const PackedDate due = DueDate(header);
        const double owed = amounts.value - amounts.settled;
        // The totals are summed here and not from the rows, so an invoice listed in two
        // overlapping groups counts once. One that no group takes, say 75 days with groups ending
        // at 60, still counts but gets no row.
        result.open += owed;
        (std::memcmp(&today, &due, sizeof due) > 0 ? result.overdue : result.notDue) += owed;
        open.push_back({{QString(), header, amounts.value, amounts.settled}, TPrfStdDates::DaysBetween(due, today)});
    });
    for (const TAgeingGroup& group : groups.groups)
        for (const TOpen& invoice : open)
            if (invoice.days >= group.from && invoice.days <= group.to) {
                result.rows.push_back(invoice.row);
                result.rows.back().group = group.caption;
            }
    return result;
}

double CreditLimit(const schema::UGYFEL_Record& partner, const TSysr& system)
{
    // Widening to 64 bits before multiplying keeps large limits whole: 3,000,000 times 1,000 is
    // past the 32-bit range.
    return double(int64_t(partner.hlimit) * system.creditunit);
}

std::vector<TOrderLine> CustomerOrderLines(QByteArrayView partner, TDMFkw32& data)
{
    std::vector<TOrderLine> lines;
    ForEachPartnerHeader(partner, kCustomerOrder, data.Bizfej(), [&](const THeader& order) {
        if (order.stat < 1 || order.stat > 3)
            return;
        for (int item = 1; item <= order.tetdb; ++item) {
            TOrderLine line;
            line.order = QByteArray(order.bszam, sizeof order.bszam).trimmed();
            std::memcpy(line.fulfilmentDate, order.tdatum, sizeof line.fulfilmentDate);
            uint8_t key[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(order, uint8_t(item), key);
            vouchers::TRow row{};
            line.rowFound = vouchers::ops::ReadEqual(&data.Biztet(), 0, key, vouchers::kRowKeyLength, row);
            // An item without a row still yields a line, carrying the order number and the
            // fulfilment date.
            if (line.rowFound) {
                line.article = QByteArray(row.ckod, sizeof row.ckod);
                schema::CTORZS_Record article{};
                if (vouchers::ops::ReadEqual(&data.CtorzsAux(), 0, row.ckod, sizeof row.ckod, article)) {
                    line.foreignCode = TPrfStdFields::FromDbText(QByteArrayView(article.ikod, sizeof article.ikod));
                    line.name = TPrfStdFields::FromDbText(QByteArrayView(article.cnev, sizeof article.cnev));
                }
                line.ordered = row.menny;
                line.reserved = vouchers::SumReservedQuantity(row, data.Foglal());
                line.freeStock = GetFreeStock(line.article, data.Akeszl(), data.UgyfelAux(), false, data.Foglal());
                line.invoiced = vouchers::SumInvoicedQuantity(row, data.BizfejAux(), data.BiztetAux());
                line.pardoned = row.stat == 1;
                // Trimmed last, since the stock lookup above is given the article code at its full
                // field width.
                line.article = line.article.trimmed();
            }
            lines.push_back(line);
        }
    });
    return lines;
}

} // namespace partnermanager
