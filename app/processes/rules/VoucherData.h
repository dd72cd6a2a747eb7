// The voucher data of a voucher item: job numbers, articles and amounts
// that split its value, kept as a hidden voucher of type 97 whose key the
// item holds in `bizadat`.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TTopFile;

namespace vouchers {
struct TVoucherItem;
}

namespace processes {

struct TVoucherDataRow {
    QString jobNumber;  // "Munkaszám", 12 characters
    QString article;    // "Cikk", 8 characters
    double amount = 0;  // "Érték"
    QString note;       // "Megjegyzés", 40 characters
    bool Empty() const { return jobNumber.trimmed().isEmpty() && article.trimmed().isEmpty(); }
};

struct TVoucherData {
    QByteArray partner = QByteArray(6, ' ');  // the header's partner code
    QString currency;                          // "Deviza:"; empty for none
    std::vector<TVoucherDataRow> rows;
};

struct TVoucherDataFiles {
    TTopFile* bizfej = nullptr;
    TTopFile* biztet = nullptr;
    TTopFile* bizdev = nullptr;
};

// The voucher data under the 12-byte key; false (data left empty, partner
// blank) when the key names no header.
bool LoadVoucherData(const TVoucherDataFiles& files, const uint8_t* key, TVoucherData& data);

// Drops a trailing row without job number and article when there are more
// rows; false when the last row is still such a row: nothing to save.
bool TrimVoucherDataRows(std::vector<TVoucherDataRow>& rows);
// The sum of the amounts.
double VoucherDataSum(const std::vector<TVoucherDataRow>& rows);
// "A tételek értékének összege nem egyezik a bizonylat értékkel" and its
// detail ("Érték:" text, " - ", the sum) when the amounts, rounded to the
// decimals, do not add up to the value; empty texts when they do.
struct TVoucherDataMismatch {
    QString message;
    QString detail;
};
TVoucherDataMismatch CheckVoucherDataSum(const std::vector<TVoucherDataRow>& rows, double value,
                                         const QString& valueText, int decimals);

// Sets the item's voucher-data key to type 97, the number and today's date
// unless it names a stored header already.
void SetDataVoucherKey(TTopFile* bizfej, vouchers::TVoucherItem& item, const QByteArray& number);

// Replaces the voucher data under the key (a header that is not stored
// gets the next type-97 number and today's date), then saves the item with
// the header's number through saveItem, all in one transaction: whatever
// raises leaves every file as it was, and the exception goes on.
void SaveVoucherData(const TVoucherDataFiles& files, const uint8_t* key, const TVoucherData& data,
                     const std::function<void(const QByteArray& number)>& saveItem);

} // namespace processes
