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

QByteArray LetterMap() { return ToCp1250(Sysr().raktstr); }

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

QByteArray WarehouseOfLetterIn(const QByteArray& map, char letter)
{
    const qsizetype at = map.indexOf(QByteArray(1, letter) + '[');
    if (letter == ' ' || letter == 0 || at < 0)
        return QByteArray(6, ' ');
    QByteArray code = map.mid(at + 2, 6);
    const qsizetype close = code.indexOf(']');
    if (close >= 0)
        code.truncate(close);
    return code.leftJustified(6, ' ', true);
}

char LetterOfWarehouseIn(const QByteArray& map, const QByteArray& warehouse)
{
    const qsizetype at = map.indexOf('[' + warehouse.trimmed() + ']');
    return at > 0 ? map.at(at - 1) : ' ';
}

char GetWarehouseLetter(const QByteArray& warehouse)
{
    return Sysr().defrakt ? LetterOfWarehouseIn(LetterMap(), warehouse) : ' ';
}

void FillWarehouseFromLetter(schema::CTORZS_Record& article, char letter)
{
    if (!Sysr().defrakt || letter == ' ' || letter == 0 || !IsBlank(article.rkod, 6))
        return;
    std::memcpy(article.rkod, WarehouseOfLetterIn(LetterMap(), letter).constData(), 6);
}

void GetWarehouseOfLetter(char letter, char (&warehouse)[6])
{
    std::memcpy(warehouse, WarehouseOfLetterIn(LetterMap(), letter).constData(), 6);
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
