#include "app/vouchers/VoucherTexts.h"

#include "app/vouchers/RecordOps.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdFields.h"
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
constexpr int kFilingKeyLength = 40;

// Get Equal into a buffer of capacity bytes, whatever length the file's
// other readers use; the length read, or -1 when the record is missing.
int ReadEqualSized(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, void* data,
                   uint16_t capacity)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    const uint16_t saved = file->DataLen;
    file->DataLen = capacity;
    const bool found = file->btrv(engine::op::kGetEqual, data, keyNum, buffer);
    const int length = file->DataLen;
    file->DataLen = saved;
    return found ? length : -1;
}

} // namespace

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
    if (!filings || !processes || header.btip >= TSysr::KindCount)
        return;
    const int32_t number = GetVoucherProcessNumber(filings, header);
    if (number <= 0)
        return;
    schema::PROFEJ_Record process{};
    const int32_t processNumber = Sysr().fbtip[header.btip];
    QString name;
    if (ops::ReadEqual(processes, 1, &processNumber, sizeof processNumber, process)) {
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
    for (int at = kExtensionTextsOffset; at < end;) {
        const int length = std::min(int(record[at]), end - at - 1);
        lines.append(TPrfStdFields::FromDbText(
            QByteArrayView(reinterpret_cast<const char*>(record + at + 1), length)));
        at += 1 + length;
    }
}

} // namespace vouchers
