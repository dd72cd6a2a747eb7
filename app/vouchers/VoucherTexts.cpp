/*
 * Looks up names and texts around a voucher for display. The filing and extension lookups read
 * through ReadEqualSized, which sets the record length for one read; the process text builds on
 * the filing number. A record that is not found gives 0, an empty text or an empty list, not an
 * error.
 */
#include "app/vouchers/VoucherTexts.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "schema/records/EXTEND.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"

#include <algorithm>
#include <cstring>

namespace vouchers {
namespace {

constexpr int kExtensionRecordLength = 2016;
constexpr int kExtensionTextsOffset = 16;
// The voucher key fills only the front of this key; the rest stays zero and takes part in the
// exact match.
constexpr int kFilingKeyLength = 40;

// Get Equal into a buffer of capacity bytes, whatever length the file's
// other readers use; the length read, or -1 when the record is missing.
int ReadEqualSized(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, void* data,
                   uint16_t capacity)
{
    // The engine may write the found key back, so it works on a copy and the caller's key stays
    // unchanged. The key may have at most 255 bytes.
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    // DataLen carries the capacity in and the length read out. It is therefore fetched before the
    // old value is put back, which happens on a miss as well, for the file's other readers.
    const uint16_t saved = file->DataLen;
    file->DataLen = capacity;
    const bool found = file->btrv(engine::op::kGetEqual, data, keyNum, buffer);
    const int length = file->DataLen;
    file->DataLen = saved;
    return found ? length : -1;
}

} // namespace

QString VoucherTypeName(int btip)
{
    switch (btip) {
    case 0: return Tr(QStringLiteral("rsStbtip0=Egyéb bizonylat"));
    case 1: return Tr(QStringLiteral("rsStbtip1=Vevő számla"));
    case 2: return Tr(QStringLiteral("rsStbtip2=Szállító számla"));
    case 3: return Tr(QStringLiteral("rsStbtip3=Vevő jóváírás"));
    case 4: return Tr(QStringLiteral("rsStbtip4=Szállító terhelés"));
    case 5: return Tr(QStringLiteral("rsStbtip5=Egyéb jóváírás"));
    case 6: return Tr(QStringLiteral("rsStbtip6=Egyéb terhelés"));
    case 7: return Tr(QStringLiteral("rsStbtip7=Pénztár jóváírás"));
    case 8: return Tr(QStringLiteral("rsStbtip8=Pénztár terhelés"));
    case 9: return Tr(QStringLiteral("rsStbtip9=Stornó"));
    case 10: return Tr(QStringLiteral("rsStbtip10=Megrendelő (Vevő)"));
    case 11: return Tr(QStringLiteral("rsstbtip11=Megrendelő (Szállító)"));
    case 12: return Tr(QStringLiteral("rsStbtip12=Szállítólevél (Ki)"));
    case 13: return Tr(QStringLiteral("rsStbtip13=Szállítólevél (Be)"));
    case 14: return Tr(QStringLiteral("rsStbtip14=Tervezési bizonylat"));
    default: return {};
    }
}

bool ArticleTypeInList(const QByteArray& list, char type)
{
    return list.contains(type);
}

int32_t GetVoucherProcessNumber(TTopFile* filings, const THeader& header)
{
    if (!filings)
        return 0;
    uint8_t key[kFilingKeyLength] = {};
    uint8_t voucherKey[kVoucherKeyLength];
    VoucherKeyOf(header, voucherKey);
    std::memcpy(key, voucherKey, kVoucherKeyLength);
    schema::PROTET_Record filing{};
    if (ReadEqualSized(filings, 1, key, kFilingKeyLength, &filing, sizeof filing) < 0)
        return 0;
    return filing.iktszam;
}

void GetVoucherProcessText(TTopFile* filings, const THeader& header, TTopFile* processes,
                           QString& text)
{
    text.clear();
    // The type check also keeps btip inside the fbtip table used below.
    if (!filings || !processes || header.btip >= TSysr::KindCount)
        return;
    const int32_t number = GetVoucherProcessNumber(filings, header);
    if (number <= 0)
        return;
    schema::PROFEJ_Record process{};
    // The process is found through the voucher type, not through the filing record. When it is
    // missing, the name stays empty and filing 123 shows as "123 - ".
    const int32_t processNumber = Sysr().fbtip[header.btip];
    QString name;
    if (ops::ReadEqual(processes, 1, &processNumber, sizeof processNumber, process)) {
        // The first byte of nev is the length; it is limited to the field so that a wrong value
        // cannot read past it.
        const int length = std::min<int>(process.nev[0], sizeof process.nev - 1);
        name = TPrfStdFields::FromDbText(
            QByteArrayView(reinterpret_cast<const char*>(process.nev + 1), length));
    }
    text = QString::number(number) + QStringLiteral(" - ") + name;
}

void LoadExtensionTexts(TTopFile* extensions, int32_t id, QStringList& lines)
{
    lines.clear();
    uint8_t record[kExtensionRecordLength] = {};
    const int end = ReadEqualSized(extensions, 0, &id, sizeof id, record, sizeof record);
    // Each line is a length byte and its characters. With end 23, a 3 at byte 16 gives a line of
    // three and moves on to 20; a 2 there ends exactly at 23. A length reaching past the end is
    // cut to what was read, and a missing record (-1) skips the loop.
    for (int at = kExtensionTextsOffset; at < end;) {
        const int length = std::min(int(record[at]), end - at - 1);
        lines.append(TPrfStdFields::FromDbText(
            QByteArrayView(reinterpret_cast<const char*>(record + at + 1), length)));
        at += 1 + length;
    }
}

} // namespace vouchers
