#include "app/banking/receivables/rules/AccountTurnover.h"

#include "app/vouchers/VoucherImage.h"
#include "base/helpers/TextHelpers.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace receivables {
namespace {

namespace op = engine::op;
using vouchers::TRow;

constexpr int kByDebitKey = 10, kByCreditKey = 11;
constexpr int kAccountLength = 8;

int CompareDate(const TRow& row, const PackedDate& date)
{
    const PackedDate rowDate{uint8_t(TPrfStdDates::CenturyOf(row.bdatum[0])), row.bdatum[0], row.bdatum[1],
                             row.bdatum[2]};
    return std::memcmp(&rowDate, &date, sizeof date);
}

QString VoucherText(const TRow& row)
{
    return FormatVoucherId(row.btip, row.bszam, Date3{row.bdatum[0], row.bdatum[1], row.bdatum[2]});
}

// The rows of the partner on the accounts the prefix begins, up to to.
template <typename Add>
void Walk(TTopFile& rows, int keyNumber, bool debitSide, const QByteArray& partner, const QByteArray& prefix,
          const PackedDate& to, Add add)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, partner.constData(), 6);
    std::memcpy(key + 6, prefix.constData(), size_t(std::min<qsizetype>(prefix.size(), kAccountLength)));
    TRow row{};
    rows.DataLen = sizeof row;
    for (bool more = rows.btrv(op::kGetGreaterOrEqual, &row, uint8_t(keyNumber), key); more;
         more = rows.btrv(op::kGetNext, &row, uint8_t(keyNumber), key)) {
        rows.DataLen = sizeof row;
        const char* account = debitSide ? row.fk1 : row.fk2;
        if (std::memcmp(row.ugyf, partner.constData(), 6) != 0
            || std::memcmp(account, prefix.constData(), size_t(prefix.size())) != 0)
            return;
        if (CompareDate(row, to) > 0)
            continue; // a later row of this account; a longer account may follow
        add(row);
    }
}

} // namespace

TTurnover PartnerTurnover(TTopFile& byDebit, TTopFile& byCredit, const QByteArray& partner,
                          const std::vector<QByteArray>& accounts, const PackedDate& from, const PackedDate& to,
                          std::vector<TTurnoverDetail>* details)
{
    TTurnover sums;
    const auto detail = [details](const TRow& row, double TTurnoverDetail::*column, double amount) {
        if (details)
            details->push_back({VoucherText(row)}), (*details).back().*column = amount;
    };
    for (const QByteArray& account : accounts) {
        const QByteArray prefix = account.trimmed();
        if (prefix.isEmpty())
            continue;
        Walk(byDebit, kByDebitKey, true, partner, prefix, to, [&](const TRow& row) {
            const bool live = row.stat != 0;
            if (CompareDate(row, from) < 0) {
                if (live)
                    sums.opening += row.ertek;
                detail(row, &TTurnoverDetail::openingDebit, row.ertek);
            } else if (live && row.ertek >= 0) {
                sums.debit += row.ertek;
                detail(row, &TTurnoverDetail::debit, row.ertek);
            } else if (live) {
                sums.credit += std::fabs(row.ertek);
                detail(row, &TTurnoverDetail::credit, std::fabs(row.ertek));
            }
        });
        Walk(byCredit, kByCreditKey, false, partner, prefix, to, [&](const TRow& row) {
            const bool live = row.stat != 0;
            if (CompareDate(row, from) < 0) {
                if (live)
                    sums.opening -= row.ertek;
                detail(row, &TTurnoverDetail::openingCredit, std::fabs(row.ertek));
            } else if (live && row.ertek >= 0) {
                sums.credit += row.ertek;
                detail(row, &TTurnoverDetail::credit, row.ertek);
            } else if (live) {
                sums.debit += std::fabs(row.ertek);
                detail(row, &TTurnoverDetail::debit, row.ertek);
            }
        });
    }
    return sums;
}

bool TurnoverListed(const TTurnover& turnover, bool zeroTurnover, bool zeroBalance)
{
    return (zeroBalance || turnover.Closing() != 0)
        && (zeroTurnover || turnover.opening != 0 || turnover.debit != 0 || turnover.credit != 0);
}

} // namespace receivables
