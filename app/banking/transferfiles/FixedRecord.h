// A fixed-width record of a bank file, filled field by field at 1-based
// positions. A field that must not be cut (amounts, serials, accounts) marks
// the record refused when its value is longer than the field.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>

class FixedRecord {
public:
    enum class Pad { BlankRight, BlankLeft };

    explicit FixedRecord(int length);

    // Cut to the field when longer.
    void Text(int pos, int len, QByteArrayView value, Pad pad = Pad::BlankRight);
    // Refused when longer than the field; fieldName names it in the message.
    void Whole(int pos, int len, QByteArrayView value, const QString& fieldName,
               Pad pad = Pad::BlankRight);

    // The first field that did not fit, empty when all did.
    const QString& TooLong() const { return tooLong_; }
    // The record and CR LF.
    QByteArray Line() const;

private:
    QByteArray bytes_;
    QString tooLong_;
};

// A mask of nines with an optional "." to an unsigned digit string of as many
// digits as the mask has nines: the decimals are implied; without a "." the
// value is rounded to an integer, halves to the even one. A value with more
// digits stays longer.
QByteArray Picture(QStringView mask, double value);
// Century, year, month, day.
QByteArray DateDigits(const QDate& date);
// A stored text as the windows show it: trimmed, from the database code page.
QByteArray ConvertedText(QByteArrayView stored);
QByteArray WithoutAccents(QByteArrayView text);
// The refusal of a transfer whose value does not fit a field of the format;
// without a voucher, of the file's own opening record.
QString RefusalText(const QString& voucher, const QString& fieldName);
// The names of the fields that refuse.
QString AmountField();
QString SerialField();
QString AccountField();
QString OwnAccountField();
