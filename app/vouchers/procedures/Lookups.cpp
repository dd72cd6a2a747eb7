#include "app/vouchers/procedures/Lookups.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/WarehouseLetters.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace vouchers {

namespace op = engine::op;

int32_t NextRecordId(TTopFile& table)
{
    std::vector<uint8_t> record(size_t(std::max(table.RecordLength(), 4)) + 16384);
    uint8_t key[engine::kMaxKeyLength] = {};
    const uint16_t saved = table.DataLen;
    table.DataLen = uint16_t(std::min<size_t>(record.size(), 65535));
    const bool found = table.btrv(op::kGetLast, record.data(), 0, key);
    table.DataLen = saved;
    return found ? qFromLittleEndian<int32_t>(record.data()) + 1 : 1;
}

QStringList WarehousePartnerPairs()
{
    QStringList lines;
    for (const TWarehouseLetter& pair : WarehouseLetters(ToCp1250(Sysr().raktstr)))
        lines << QString(QChar::fromLatin1(pair.Letter)) + u'=' + FromCp1250(pair.Code);
    return lines;
}

QByteArray WarehousePartnerCode(char letter)
{
    return WarehouseOfLetterIn(ToCp1250(Sysr().raktstr), letter);
}

bool ReadWarehousePartner(TTopFile& ugyfel, char letter, schema::UGYFEL_Record& partner)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, WarehousePartnerCode(letter).constData(), 6);
    const uint16_t saved = ugyfel.DataLen;
    ugyfel.DataLen = sizeof partner;
    const bool found = ugyfel.btrv(op::kGetEqual, &partner, 0, key);
    ugyfel.DataLen = saved;
    return found;
}

QString WarehousePartnerName(TTopFile& ugyfel, char letter)
{
    schema::UGYFEL_Record partner{};
    return ReadWarehousePartner(ugyfel, letter, partner) ? FromCp1250(QByteArrayView(partner.nev, 40)).trimmed()
                                                         : QString();
}

QString WarehousePartnerAddress(TTopFile& ugyfel, char letter)
{
    schema::UGYFEL_Record partner{};
    if (!ReadWarehousePartner(ugyfel, letter, partner))
        return QString();
    return QStringLiteral("%1, %2").arg(FromCp1250(QByteArrayView(partner.varos, 30)).trimmed(),
                                        FromCp1250(QByteArrayView(partner.utca, 30)).trimmed());
}

} // namespace vouchers
