/*
 * Numbers, fills and saves the ledger vouchers of the asset journal. AeHeader takes its number
 * from NextAeNumber, and TAeVoucherSaver then hands header and items on to the general voucher
 * saver. Nothing reserves a number before the save, so one voucher has to be stored before the
 * header of the next is made, or both get the same number.
 */
#include "app/assets/posting/AeVouchers.h"

#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <cstring>

namespace assets {
namespace {

namespace op = engine::op;

constexpr int kDigits = 6;
const QByteArray kPrefix("AE");

void SetDate4(uint8_t (&date4)[4], const PackedDate& date)
{
    date4[0] = date.Century;
    date4[1] = date.Year;
    date4[2] = date.Month;
    date4[3] = date.Day;
}

} // namespace

// Searches key 0 downward from type 0 and "AE999999", so a single read finds the highest number in
// use. A hit of another type or prefix means the series is still empty. With "AE000041" on top the
// result is "AE000042".
QByteArray NextAeNumber(TTopFile* headers)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = 0;
    std::memcpy(key + 1, "AE999999", 8);
    key[9] = key[10] = key[11] = 0xFF;
    vouchers::THeader last{};
    long long next = 1;
    if (headers->btrv(op::kGetLessOrEqual, &last, 0, key) && last.btip == 0
        && std::memcmp(last.bszam, kPrefix.constData(), 2) == 0)
        next = QByteArray(last.bszam + 2, kDigits).trimmed().toLongLong() + 1;
    const QByteArray digits = QByteArray::number(next).rightJustified(kDigits, '0');
    // 999999 + 1 is 1000000, seven digits, which would not fit the eight characters of the voucher
    // number.
    if (digits.size() > kDigits)
        throw ETranException(Tr(QStringLiteral("rsSeriesFull=A bizonylatszám-sorozat betelt")) + QStringLiteral(" (")
                             + QString::fromLatin1(kPrefix) + u')');
    return kPrefix + digits;
}

vouchers::THeader AeHeader(TTopFile* headers, const PackedDate& date, const QByteArray& partner,
                           const vouchers::TVoucherSettings& settings)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    header.btip = 0;
    std::memcpy(header.bszam, NextAeNumber(headers).constData(), 8);
    // bdatum and mdatum hold three bytes without the century; the four-byte dates below begin with
    // it.
    header.bdatum[0] = date.Year;
    header.bdatum[1] = date.Month;
    header.bdatum[2] = date.Day;
    std::memcpy(header.mdatum, header.bdatum, 3);
    SetDate4(header.edatum, date);
    SetDate4(header.tdatum, date);
    SetDate4(header.kdatum, date);
    std::memcpy(header.cdatum, &TPrfStdDates::Today3, 3);
    std::memset(header.hszam, ' ', sizeof header.hszam);
    header.stat = 2;
    header.muser = vouchers::UserByte(settings.userNumber);
    vouchers::SetText(header.ugyf, partner.constData());
    header.TelepKod = settings.telephely == 0 ? ' ' : settings.telephely;
    header.etip = kAssetVoucherEtip;
    return header;
}

TAeVoucherSaver::TAeVoucherSaver(TTopMan& man, const vouchers::TVoucherSettings& settings) : saver_(settings)
{
    // The voucher carries its number; the firm's prefix of type 0 must not
    // renumber it. The shared parameters stay as they are.
    saver_.Settings.bizazon[0] = QByteArray(8, ' ');
    saver_.Settings.autoNumbering = false;
    saver_.BindTables(&man);
    saver_.LoadProcessRules();
}

bool TAeVoucherSaver::SaveNew(vouchers::THeader& header, const vouchers::TItems& items, int count)
{
    // tetdb is one byte, so count must stay below 256; the posting sends at most 50.
    header.tetdb = uint8_t(count);
    int32_t position = 0;
    // Copied after tetdb is set, so both headers passed to the saver carry the item count.
    vouchers::THeader copy = header;
    bool stopped = false;
    return saver_.SaveNew(position, copy, 1, false, false, 0, stopped, items, count, header);
}

bool TAeVoucherSaver::SaveModified(const vouchers::THeader& stored, int32_t position, vouchers::THeader& header,
                                   const vouchers::TItems& items, int count)
{
    header.tetdb = uint8_t(count);
    bool stopped = false;
    return saver_.SaveModified(position, stored, 0, false, false, 0, stopped, items, count, header);
}

} // namespace assets
