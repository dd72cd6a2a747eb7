/*
 * Keeps the split of an item's value as a header, numbered rows and optional currency records, all
 * found through the header's 12-byte key. Loading reads the header first, because its row count
 * and key lead to everything else. Saving deletes what is stored and inserts it anew under the
 * same key, or under a new number when there was no header, and has the item saved before the
 * commit. The trimming and sum checks work on rows in memory and are not called by the save, so
 * the caller runs them beforehand.
 */
#include "app/processes/rules/VoucherData.h"

#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"

#include <cstring>

namespace processes {
namespace {

namespace op = engine::op;

constexpr uint8_t kVoucherDataType = 97;

// Converts before cutting, so that N counts bytes of the code page as the record stores them. The
// rest of the field is filled with blanks, with no terminating zero; DataTakeText trims them off
// again.
template <size_t N>
void DataPutText(char (&field)[N], const QString& text)
{
    const QByteArray bytes = ToCp1250(text).left(int(N));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

template <size_t N>
QString DataTakeText(const char (&field)[N])
{
    return FromCp1250(QByteArrayView(field, int(N))).trimmed();
}

// The key goes into a buffer of the engine's maximum length because the engine may write the key
// back. The header is zeroed first; any failed read, not just a missing record, returns false.
bool ReadDataHeader(TTopFile* bizfej, const uint8_t* key12, vouchers::THeader& header)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, key12, vouchers::kVoucherKeyLength);
    header = vouchers::ZeroHeader();
    return QuietOp(*bizfej, op::kGetEqual, &header, sizeof header, 0, key);
}

bool ReadDataRow(TTopFile* biztet, const vouchers::THeader& header, uint8_t line, vouchers::TRow& row)
{
    uint8_t rowKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(header, line, rowKey);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, rowKey, sizeof rowKey);
    row = vouchers::TRow{};
    return QuietOp(*biztet, op::kGetEqual, &row, sizeof row, 0, key);
}

bool ReadDataCurrency(TTopFile* bizdev, const vouchers::THeader& header, uint8_t line, schema::BIZDEV_Record& record)
{
    uint8_t rowKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(header, line, rowKey);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, rowKey, sizeof rowKey);
    record = schema::BIZDEV_Record{};
    return QuietOp(*bizdev, op::kGetEqual, &record, sizeof record, 0, key);
}

// Deletes the file's current record, the one read last; the key buffer stays zero and does not
// select it. Call it directly after a successful read on the same file.
void DeleteDataRecord(TTopFile* file, void* record, uint16_t length)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(*file, op::kDelete, record, length, 0, key))
        throw ETranException(file->StatusText());
}

void InsertDataRecord(TTopFile* file, void* record, uint16_t length)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    if (!QuietOp(*file, op::kInsert, record, length, 0, key))
        throw ETranException(file->StatusText());
}

// The stored header and its rows and currency records removed; the header
// as it was, to be written again under its key.
void DeleteStoredData(const TVoucherDataFiles& files, vouchers::THeader& header)
{
    // The header goes first, while it is still the current record from ReadDataHeader. The copy in
    // memory stays and supplies the keys of the rows below.
    DeleteDataRecord(files.bizfej, &header, sizeof header);
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never pass a count of
    // 255. A missing row or currency record is skipped, as there is nothing to delete.
    for (int line = 1; line <= header.tetdb; ++line) {
        vouchers::TRow row;
        if (ReadDataRow(files.biztet, header, uint8_t(line), row))
            DeleteDataRecord(files.biztet, &row, sizeof row);
        schema::BIZDEV_Record currency;
        if (ReadDataCurrency(files.bizdev, header, uint8_t(line), currency))
            DeleteDataRecord(files.bizdev, &currency, sizeof currency);
    }
}

// Type, number and date set here form the key under which the header, rows and currency records
// are stored. The number must be at least as long as bszam, since that many bytes are copied.
vouchers::THeader NewDataHeader(TTopFile* bizfej)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), header, false);
    header.btip = kVoucherDataType;
    const QByteArray number = vouchers::NextDataVoucherNumber(bizfej);
    std::memcpy(header.bszam, number.constData(), sizeof header.bszam);
    const Date3 today = TPrfStdDates::Today3;
    std::memcpy(header.bdatum, &today, sizeof header.bdatum);
    return header;
}

} // namespace

bool LoadVoucherData(const TVoucherDataFiles& files, const uint8_t* key, TVoucherData& data)
{
    data = TVoucherData{};
    vouchers::THeader header;
    if (!ReadDataHeader(files.bizfej, key, header))
        return false;
    data.partner = QByteArray(header.ugyf, sizeof header.ugyf);
    schema::BIZDEV_Record currency;
    if (ReadDataCurrency(files.bizdev, header, 1, currency))
        data.currency = QString::fromLatin1(currency.dev, sizeof currency.dev).trimmed();
    for (int line = 1; line <= header.tetdb; ++line) {
        vouchers::TRow row;
        if (!ReadDataRow(files.biztet, header, uint8_t(line), row))
            continue;
        data.rows.push_back({DataTakeText(row.muszam), DataTakeText(row.ckod), row.ertek, DataTakeText(row.szoveg)});
    }
    return true;
}

// At most one row is dropped, and its amount and note do not count. A filled row followed by one
// empty row becomes one row and gives true; followed by two empty rows it keeps one of them and
// gives false. A single empty row stays and gives false.
bool TrimVoucherDataRows(std::vector<TVoucherDataRow>& rows)
{
    if (rows.size() > 1 && rows.back().Empty())
        rows.pop_back();
    return !rows.empty() && !rows.back().Empty();
}

double VoucherDataSum(const std::vector<TVoucherDataRow>& rows)
{
    double sum = 0;
    for (const TVoucherDataRow& row : rows)
        sum += row.amount;
    return sum;
}

TVoucherDataMismatch CheckVoucherDataSum(const std::vector<TVoucherDataRow>& rows, double value,
                                         const QString& valueText, int decimals)
{
    const double sum = VoucherDataSum(rows);
    // Both sides are rounded because sums of doubles carry tiny errors: 0.1 + 0.2 is not exactly
    // 0.3, but at 2 decimals the two agree.
    if (TPrfStdNumbers::RoundTo(sum, decimals) == TPrfStdNumbers::RoundTo(value, decimals))
        return {};
    return {Tr(QStringLiteral("rsBizadatOsszeg=A tételek értékének összege nem egyezik a bizonylat értékkel")),
            valueText + QStringLiteral(" - ") + TPrfStdNumbers::FloatToFixed(sum, decimals)};
}

// A key that finds its header is kept, so the item goes on pointing at the same data. Otherwise
// byte 0 gets the type, bytes 1 to 8 the number and bytes 9 to 11 the date. A number "A12" fills
// bytes 1 to 3 and leaves blanks in 4 to 8; a longer one is cut at 8.
void SetDataVoucherKey(TTopFile* bizfej, vouchers::TVoucherItem& item, const QByteArray& number)
{
    vouchers::THeader header;
    if (ReadDataHeader(bizfej, item.bizadat, header))
        return;
    item.bizadat[0] = kVoucherDataType;
    std::memset(item.bizadat + 1, ' ', 8);
    std::memcpy(item.bizadat + 1, number.constData(), size_t(std::min<qsizetype>(number.size(), 8)));
    const Date3 today = TPrfStdDates::Today3;
    std::memcpy(item.bizadat + 9, &today, 3);
}

void SaveVoucherData(const TVoucherDataFiles& files, const uint8_t* key, const TVoucherData& data,
                     const std::function<void(const QByteArray& number)>& saveItem)
{
    // Asks for a transaction of its own only when none is open yet, so the save can also run
    // inside a caller's transaction.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw ETranException(Tr(QStringLiteral("rsTranError=A tranzakció nem indítható")));
    vouchers::THeader header;
    // A stored header keeps its number and date, so a key already held by the item stays valid
    // after the rewrite.
    if (ReadDataHeader(files.bizfej, key, header))
        DeleteStoredData(files, header);
    else
        header = NewDataHeader(files.bizfej);
    std::memcpy(header.ugyf, data.partner.leftJustified(6, ' ', true).constData(), sizeof header.ugyf);
    // The count and the line numbers are stored as single bytes, so the data may have at most 255
    // rows.
    header.tetdb = uint8_t(data.rows.size());
    InsertDataRecord(files.bizfej, &header, sizeof header);
    const QByteArray currency = data.currency.trimmed().toLatin1().leftJustified(3, ' ', true);
    for (size_t i = 0; i < data.rows.size(); ++i) {
        const TVoucherDataRow& line = data.rows[i];
        vouchers::TRow row{};
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(i + 1), rowKey);
        // The row key is the leading part of the row record, and of the currency record below.
        // That is why one line number finds both when loading.
        std::memcpy(&row, rowKey, sizeof rowKey);
        DataPutText(row.muszam, line.jobNumber);
        DataPutText(row.ckod, line.article);
        row.ertek = line.amount;
        DataPutText(row.szoveg, line.note);
        InsertDataRecord(files.biztet, &row, sizeof row);
        if (data.currency.trimmed().isEmpty())
            continue;
        schema::BIZDEV_Record record{};
        std::memcpy(&record, rowKey, sizeof rowKey);
        record.devertek = line.amount;
        std::memcpy(record.dev, currency.constData(), sizeof record.dev);
        InsertDataRecord(files.bizdev, &record, sizeof record);
    }
    // The number of a new header is known only from here on, so the item cannot be given its key
    // earlier. An exception from saveItem skips the commit.
    saveItem(QByteArray(header.bszam, sizeof header.bszam));
    transaction.Commit();
}

} // namespace processes
