/*
 * Turns an account or an account prefix into a filtered walk over the voucher items. TAccountSide
 * positions a key made of account and date, then Next reads forward in that key's order and passes
 * over dates outside the range by seeking anew instead of reading through them. The helpers beside
 * it cut and pad codes to the fixed widths such keys need.
 */
#include "app/ledger/LedgerSides.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>

namespace ledger {

namespace op = engine::op;

QByteArray AccountCode(QByteArrayView text)
{
    // The cut comes first because leftJustified pads but does not shorten here: 381 becomes 381
    // and five blanks.
    return QByteArray(text.data(), std::min<qsizetype>(text.size(), kAccountLength)).leftJustified(kAccountLength, ' ');
}

void PutCode(char* field, int width, QByteArrayView code)
{
    const size_t length = size_t(std::min<qsizetype>(code.size(), width));
    std::memcpy(field, code.data(), length);
    std::memset(field + length, ' ', size_t(width) - length);
}

bool ReadsCostKeys(QByteArrayView account, bool costPostingApart)
{
    return costPostingApart && !account.isEmpty() && (account[0] == '6' || account[0] == '7');
}

TAccountSide::TAccountSide(TTopFile& file, int keyNum, QByteArrayView account, const PackedDate& start,
                           const PackedDate& to, int prefixLength)
    : file_(file), keyNum_(keyNum), account_(AccountCode(account)), start_(start), to_(to), prefixLength_(prefixLength)
{
    SeekAccount(account_.constData(), start);
}

void TAccountSide::SeekAccount(const char* account, const PackedDate& date)
{
    std::memcpy(key_, account, kAccountLength);
    key_[8] = date.Year;
    key_[9] = date.Month;
    key_[10] = date.Day;
}

bool TAccountSide::Next(schema::BIZTET_Record& row)
{
    uint16_t operation = started_ ? op::kGetNext : op::kGetGreaterOrEqual;
    while (!ended_) {
        const bool saved = file_.ErrorMsg;
        file_.ErrorMsg = false;
        file_.DataLen = sizeof row;
        const bool read = file_.btrv(operation, &row, uint8_t(keyNum_), key_) && file_.Status == 0;
        file_.ErrorMsg = saved;
        started_ = true;
        operation = op::kGetNext;
        // The field compared must be the one the key is built on; then a mismatch means that the
        // walk has left the pattern.
        const char* code = keyNum_ == 1 ? row.fk1 : keyNum_ == 2 ? row.fk2 : keyNum_ == 3 ? row.fk3 : row.fk4;
        if (!read || std::memcmp(code, account_.constData(), prefixLength_) != 0) {
            ended_ = true;
            return false;
        }
        // Key order is the account, then the date: under a pattern each
        // account of it is walked over its own range, so an item outside the
        // range moves the walk on within its account or to the next one.
        const uint8_t* keyDate = row.kdatum + 1;
        const uint8_t startKey[3] = {start_.Year, start_.Month, start_.Day};
        if (std::memcmp(keyDate, startKey, 3) < 0) {
            SeekAccount(code, start_);
            operation = op::kGetGreaterOrEqual;
            continue;
        }
        if (CompareDates(PostingDate(row), to_) > 0) {
            if (prefixLength_ == kAccountLength) {
                ended_ = true;
                return false;
            }
            // The highest date puts the key behind the account's last item: once 381 is past the
            // to-date, Get Greater lands on the next account, say 382.
            SeekAccount(code, PackedDate{0xff, 0xff, 0xff, 0xff});
            operation = op::kGetGreater;
            continue;
        }
        // row is also the read buffer, so after a false result it may hold an item that was
        // rejected.
        if (row.stat > 0)
            return true;
    }
    return false;
}

} // namespace ledger
