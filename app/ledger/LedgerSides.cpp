#include "app/ledger/LedgerSides.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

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

TAccountSide::TAccountSide(TTopFile& file, int keyNum, QByteArrayView account, const PackedDate& start,
                           const PackedDate& to, int prefixLength)
    : file_(file), keyNum_(keyNum), account_(AccountCode(account)), to_(to), prefixLength_(prefixLength)
{
    std::memcpy(key_, account_.constData(), kAccountLength);
    key_[8] = start.Year;
    key_[9] = start.Month;
    key_[10] = start.Day;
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
        if (!read || std::memcmp(code, account_.constData(), prefixLength_) != 0
            || CompareDates(PostingDate(row), to_) > 0) {
            ended_ = true;
            return false;
        }
        if (row.stat > 0)
            return true;
    }
    return false;
}

} // namespace ledger
