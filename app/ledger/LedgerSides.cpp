#include "app/ledger/LedgerSides.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace ledger {

namespace op = engine::op;

QByteArray AccountCode(QByteArrayView text)
{
    return QByteArray(text.data(), std::min<qsizetype>(text.size(), kAccountLength)).leftJustified(kAccountLength, ' ');
}

bool ReadsCostKeys(QByteArrayView account, bool costPostingApart)
{
    return costPostingApart && !account.isEmpty() && (account[0] == '6' || account[0] == '7');
}

PackedDate PostingDate(const schema::BIZTET_Record& row)
{
    PackedDate date;
    std::memcpy(&date, row.kdatum, sizeof date);
    return date;
}

int CompareDates(const PackedDate& a, const PackedDate& b)
{
    return std::memcmp(&a, &b, sizeof a);
}

TAccountSide::TAccountSide(TTopFile& file, int keyNum, QByteArrayView account, const PackedDate& yearStart,
                           const PackedDate& to)
    : file_(file), keyNum_(keyNum), account_(AccountCode(account)), to_(to)
{
    std::memcpy(key_, account_.constData(), kAccountLength);
    key_[8] = yearStart.Year;
    key_[9] = yearStart.Month;
    key_[10] = yearStart.Day;
}

bool TAccountSide::Next(schema::BIZTET_Record& row)
{
    while (!ended_) {
        const bool saved = file_.ErrorMsg;
        file_.ErrorMsg = false;
        file_.DataLen = sizeof row;
        const bool read = file_.btrv(started_ ? op::kGetNext : op::kGetGreaterOrEqual, &row, uint8_t(keyNum_), key_)
                          && file_.Status == 0;
        file_.ErrorMsg = saved;
        started_ = true;
        const char* code = keyNum_ == 1 ? row.fk1 : keyNum_ == 2 ? row.fk2 : keyNum_ == 3 ? row.fk3 : row.fk4;
        // The key holds the whole 8-byte account: a longer account that
        // begins with the same characters is another account.
        if (!read || std::memcmp(code, account_.constData(), kAccountLength) != 0
            || CompareDates(PostingDate(row), to_) > 0) {
            ended_ = true;
            return false;
        }
        if (row.stat > 0)
            return true;
    }
    return false;
}

TTurnover LedgerTurnover(TTopFile& debitFile, TTopFile& creditFile, QByteArrayView account, bool costKeys,
                         const PackedDate& yearStart, const PackedDate& from, const PackedDate& to,
                         const std::function<bool(int)>& includeType, bool withoutResultClosing,
                         bool withoutBalanceClosing)
{
    TTurnover turnover;
    auto counts = [&](const schema::BIZTET_Record& row) {
        if (CompareDates(PostingDate(row), from) < 0 || !includeType(row.btip))
            return false;
        const QByteArrayView number(row.bszam, sizeof row.bszam);
        if (withoutResultClosing && number.startsWith("ezaro"))
            return false;
        return !(withoutBalanceClosing && number.startsWith("zaras"));
    };
    schema::BIZTET_Record row{};
    TAccountSide debit(debitFile, costKeys ? 3 : 1, account, yearStart, to);
    while (debit.Next(row))
        if (counts(row))
            (row.ertek > 0 ? turnover.debit : turnover.credit) += std::fabs(row.ertek);
    TAccountSide credit(creditFile, costKeys ? 4 : 2, account, yearStart, to);
    while (credit.Next(row))
        if (counts(row))
            (row.ertek > 0 ? turnover.credit : turnover.debit) += std::fabs(row.ertek);
    return turnover;
}

} // namespace ledger
