/*
 * Takes an account's latest currency row before a given day from the debit and the credit key
 * separately, and returns value divided by currency value from the later one, or 0 when neither
 * side has one.
 */
#include "app/vouchers/RateBeforeDate.h"

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZTET.h"

#include <cstring>

namespace vouchers {

namespace {

struct TBookedRate {
    uint8_t date[3] = {};
    double rate = 0;
};

// The latest row of the account before the date on the side's key (1 debit,
// 2 credit) with a currency value.
TBookedRate LatestOnSide(const QByteArray& account, TTopFile* biztet, TTopFile* bizdev, const uint8_t (&date4)[4],
                         int keyNumber)
{
    uint8_t key[255] = {};
    std::memcpy(key, account.constData(), 8);
    // Get-less starts strictly below account plus date, so rows of the day itself stay out;
    // account must hold at least 8 bytes.
    std::memcpy(key + 8, date4 + 1, 3);
    schema::BIZTET_Record row{};
    for (bool more = biztet->btrv(engine::op::kGetLess, &row, keyNumber, key); more;
         more = biztet->btrv(engine::op::kGetPrevious, &row, keyNumber, key)) {
        if (std::memcmp(keyNumber == 1 ? row.fk1 : row.fk2, account.constData(), 8) != 0)
            break;
        uint8_t rowKey[255] = {};
        std::memcpy(rowKey, &row, 12);
        rowKey[12] = row.sor;
        schema::BIZDEV_Record currency{};
        // Rows without a currency value are passed over, which also guards the division: 4000
        // against 10 gives 400.
        if (bizdev->btrv(engine::op::kGetEqual, &currency, 0, rowKey) && currency.devertek != 0) {
            TBookedRate found;
            std::memcpy(found.date, row.kdatum + 1, 3);
            found.rate = row.ertek / currency.devertek;
            return found;
        }
    }
    return {};
}

} // namespace

double FindRateBeforeDate(const QByteArray& account, TTopFile* biztet, TTopFile* bizdev, const uint8_t (&date4)[4])
{
    const TBookedRate debit = LatestOnSide(account, biztet, bizdev, date4, 1);
    const TBookedRate credit = LatestOnSide(account, biztet, bizdev, date4, 2);
    // A side with no hit keeps a zero date and sorts earliest; on equal dates debit wins unless
    // its rate is 0.
    return std::memcmp(debit.date, credit.date, 3) >= 0 ? (debit.rate != 0 ? debit.rate : credit.rate)
                                                        : credit.rate;
}

} // namespace vouchers
