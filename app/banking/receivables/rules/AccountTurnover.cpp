/*
 * Computes a partner's opening balance and turnover from the voucher rows, and puts the collected
 * details in order. PartnerTurnover goes through the accounts one by one and walks the rows twice
 * for each, once by the debit account's key and once by the credit account's. Walk limits the rows
 * to the partner, the account prefix and the end date, and its callback splits them at the start
 * date. SortByVoucherText orders by the text a voucher is shown with, without building that text
 * for each comparison.
 */
#include "app/banking/receivables/rules/AccountTurnover.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/helpers/TextHelpers.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace receivables {
namespace {

namespace op = engine::op;
using vouchers::TRow;

constexpr int kByDebitKey = 10, kByCreditKey = 11;
constexpr int kAccountLength = 8;

// The row stores its date without a century, so it is added in front to make a PackedDate. The
// bytes then run from century to day, and comparing them as memory gives the order in time.
int CompareDate(const TRow& row, const PackedDate& date)
{
    const PackedDate rowDate{uint8_t(TPrfStdDates::CenturyOf(row.bdatum[0])), row.bdatum[0], row.bdatum[1],
                             row.bdatum[2]};
    return std::memcmp(&rowDate, &date, sizeof date);
}

TTurnoverDetail DetailOf(const TRow& row)
{
    TTurnoverDetail detail;
    detail.type = row.btip;
    std::memcpy(detail.number.data(), row.bszam, sizeof row.bszam);
    detail.date = Date3{row.bdatum[0], row.bdatum[1], row.bdatum[2]};
    return detail;
}

// The place of each type's "N-" among all of them as texts: "10-" before "2-".
const std::array<uint8_t, 256>& TypeTextRanks()
{
    // Built once, on the first call. The dash matters as it sorts before the digits: "0-", "1-",
    // "10-", "100-" come first, so type 10 has rank 2, while type 2 comes after all types starting
    // with 1 and has rank 112. The 256 ranks just fit a byte.
    static const std::array<uint8_t, 256> ranks = [] {
        std::array<int, 256> types;
        std::iota(types.begin(), types.end(), 0);
        std::sort(types.begin(), types.end(), [](int a, int b) {
            return QString::number(a) + u'-' < QString::number(b) + u'-';
        });
        std::array<uint8_t, 256> made{};
        for (size_t i = 0; i < types.size(); ++i)
            made[size_t(types[i])] = uint8_t(i);
        return made;
    }();
    return ranks;
}

// The number's characters compare as the text's: bytes above 127 by the
// character they stand for.
int CompareNumberText(const std::array<char, 8>& a, const std::array<char, 8>& b)
{
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const auto x = uint8_t(a[i]), y = uint8_t(b[i]);
        // Below 0x80 the code page agrees with Unicode, so the bytes decide without a conversion.
        // Above it they may not: byte 0xB9 is ą (U+0105) and 0xE1 is á (U+00E1), so the higher
        // byte comes first.
        if (x < 0x80 && y < 0x80)
            return x < y ? -1 : 1;
        const QChar cx = FromCp1250(QByteArrayView(&a[i], 1)).front();
        const QChar cy = FromCp1250(QByteArrayView(&b[i], 1)).front();
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return 0;
}

// The date text's order: a date that is none ("0000.00.00") first.
int DateTextOrder(const Date3& date)
{
    const int year = TPrfStdDates::CenturyOf(date.Year) * 100 + date.Year;
    return QDate::isValid(year, date.Month, date.Day) ? year * 10000 + date.Month * 100 + date.Day : 0;
}

// The rows of the partner on the accounts the prefix begins, up to to.
template <typename Add>
void Walk(TTopFile& rows, int keyNumber, bool debitSide, const QByteArray& partner, const QByteArray& prefix,
          const PackedDate& to, Add add)
{
    // The key is the partner's 6 bytes followed by up to 8 of the account, the rest zero, so the
    // first read lands on the lowest account beginning with the prefix.
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, partner.constData(), 6);
    std::memcpy(key + 6, prefix.constData(), size_t(std::min<qsizetype>(prefix.size(), kAccountLength)));
    TRow row{};
    rows.DataLen = sizeof row;
    for (bool more = rows.btrv(op::kGetGreaterOrEqual, &row, uint8_t(keyNumber), key); more;
         more = rows.btrv(op::kGetNext, &row, uint8_t(keyNumber), key)) {
        rows.DataLen = sizeof row;
        const char* account = debitSide ? row.fk1 : row.fk2;
        // In key order the wanted rows lie together, so the first row of another partner or
        // account ends the walk. Only the prefix is compared: "311" takes in "3111" as well.
        if (std::memcmp(row.ugyf, partner.constData(), 6) != 0
            || std::memcmp(account, prefix.constData(), size_t(prefix.size())) != 0)
            return;
        if (CompareDate(row, to) > 0)
            continue; // a later row of this account; a longer account may follow
        add(row);
    }
}

} // namespace

QString TTurnoverDetail::VoucherText() const
{
    return FormatVoucherId(type, number.data(), date);
}

void SortByVoucherText(std::vector<TTurnoverDetail>& details)
{
    const std::array<uint8_t, 256>& ranks = TypeTextRanks();
    // Stable, so rows that agree in type, number and date stay in the order they were collected.
    std::stable_sort(details.begin(), details.end(), [&ranks](const TTurnoverDetail& a, const TTurnoverDetail& b) {
        if (a.type != b.type)
            return ranks[a.type] < ranks[b.type];
        if (const int number = CompareNumberText(a.number, b.number))
            return number < 0;
        return DateTextOrder(a.date) < DateTextOrder(b.date);
    });
}

TTurnover PartnerTurnover(TTopFile& byDebit, TTopFile& byCredit, const QByteArray& partner,
                          const std::vector<QByteArray>& accounts, const PackedDate& from, const PackedDate& to,
                          std::vector<TTurnoverDetail>* details)
{
    TTurnover sums;
    // Adds one detail line with the amount in the column given by the member pointer; with null
    // details it does nothing and only the sums are made.
    const auto detail = [details](const TRow& row, double TTurnoverDetail::*column, double amount) {
        if (details)
            details->push_back(DetailOf(row)), details->back().*column = amount;
    };
    for (const QByteArray& account : accounts) {
        // Padding is removed so that a short code works as a prefix. A blank one is skipped, since
        // an empty prefix would match every account of the partner.
        const QByteArray prefix = account.trimmed();
        if (prefix.isEmpty())
            continue;
        // Debit side: rows before from raise the opening balance, and from itself already counts
        // as turnover. A negative amount changes sides, so a debit of -20 adds 20 to the credit
        // turnover. Rows with stat 0 stay out of the sums.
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
        // The mirror of the debit walk: earlier rows lower the opening balance, so 100 debit and
        // 30 credit before from leave 70. In the period a negative credit adds to the debit
        // turnover.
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

// Both conditions must hold, and each switch lifts one of them. An opening balance alone satisfies
// the second: with opening 50 and no movement a partner passes it even without zeroTurnover.
bool TurnoverListed(const TTurnover& turnover, bool zeroTurnover, bool zeroBalance)
{
    return (zeroBalance || turnover.Closing() != 0)
        && (zeroTurnover || turnover.opening != 0 || turnover.debit != 0 || turnover.credit != 0);
}

} // namespace receivables
