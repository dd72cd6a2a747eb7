/*
 * Stores custom views as fixed-size binary records and converts them to the event tree's filter.
 * WriteCustomViewDef appends the fields through the Put helpers, and ReadCustomViewDef takes them
 * back through TRecordReader, which moves one position forward with each call. Neither side stores
 * field names or offsets, so both must handle the same fields in the same order and widths. Dates
 * travel as day numbers and become QDate only for the tree filter or through DayNumberToDate.
 */
#include "tools/kova/common/KovaCustomView.h"

#include "base/core/CodePage.h"
#include "tools/kova/common/KovaFrames.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace kova::common {

namespace {

// Day 0 of the stored numbers, so 2 is 1900-01-01.
const QDate DayZero(1899, 12, 30);

void PutText(QByteArray& bytes, const QString& text, int width)
{
    // Cutting to width characters before encoding keeps the result within width bytes, since
    // Windows-1250 has one byte per character. "AB" at width 6 becomes the length 2, the two
    // letters and four zero bytes, 7 bytes like any other text of that width.
    const QByteArray encoded = ToCp1250(QStringView(text).left(width));
    bytes.append(char(encoded.size()));
    bytes.append(encoded);
    bytes.append(width - encoded.size(), '\0');
}

void PutByte(QByteArray& bytes, int value)
{
    // Only the low 8 bits are kept: 256 would be stored as 0.
    bytes.append(char(quint8(value)));
}

void PutInt(QByteArray& bytes, int value)
{
    char buffer[4];
    qToLittleEndian<qint32>(value, buffer);
    bytes.append(buffer, 4);
}

void PutDouble(QByteArray& bytes, double value)
{
    // The double's bits are copied into an integer so that the byte order can be fixed as for the
    // other numbers.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char buffer[8];
    qToLittleEndian<quint64>(bits, buffer);
    bytes.append(buffer, 8);
}

void PutDateFilter(QByteArray& bytes, const TCustomDateFilter& filter)
{
    PutByte(bytes, filter.Kind);
    PutInt(bytes, filter.Days);
    PutDouble(bytes, filter.From);
    PutDouble(bytes, filter.To);
}

// Reads on through the record; the caller has checked its length.
class TRecordReader {
public:
    // Holds a view, not a copy, so the bytes must outlive the reader.
    explicit TRecordReader(QByteArrayView bytes) : bytes_(bytes) {}

    bool Text(int width, QString& text)
    {
        // Read as unsigned, so a length byte above 127 is refused as too long instead of turning
        // negative.
        const int length = quint8(bytes_[at_]);
        if (length > width)
            return false;
        text = FromCp1250(bytes_.sliced(at_ + 1, length));
        // Steps over the full width, padding included, so the next field starts at the same offset
        // however short the text is.
        at_ += 1 + width;
        return true;
    }
    int Byte() { return quint8(bytes_[at_++]); }
    int Int()
    {
        const int value = qFromLittleEndian<qint32>(bytes_.data() + at_);
        at_ += 4;
        return value;
    }
    double Double()
    {
        const quint64 bits = qFromLittleEndian<quint64>(bytes_.data() + at_);
        at_ += 8;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    TCustomDateFilter DateFilter()
    {
        TCustomDateFilter filter;
        filter.Kind = Byte();
        filter.Days = Int();
        filter.From = Double();
        filter.To = Double();
        return filter;
    }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

// The tree's dates stay valid for any stored day number: a date kind that
// needs none may hold anything.
QDate TreeDate(double days)
{
    // Converting a non-finite or enormous double to qint64 is undefined, so such values give an
    // invalid date first. Zero is not special here: it yields 1899-12-30, unlike in
    // DayNumberToDate.
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return {};
    return DayZero.addDays(qint64(std::floor(days)));
}

TKovaDateFilter TreeDateFilter(const TCustomDateFilter& filter)
{
    return {filter.Kind, filter.Days, TreeDate(filter.From), TreeDate(filter.To)};
}

}  // namespace

// The sizes add up to RecordSize: 41 for the name, 1 for the view code, 7 for the partner, 16 for
// four integers, 1 for the marker, 4 for the type, 1 for the status set and 3 × 21 for the dates,
// 134 in all. Changing a field means changing the constant and the reader, and existing records
// would no longer fit.
void WriteCustomViewDef(QByteArray& bytes, const TCustomViewDef& def)
{
    PutText(bytes, def.Name, TCustomViewDef::NameLength);
    PutByte(bytes, def.ViewCode);
    PutText(bytes, def.PartnerCode, TCustomViewDef::PartnerLength);
    PutInt(bytes, def.AssignID);
    PutInt(bytes, def.OwnerID);
    PutInt(bytes, def.ModifierID);
    PutInt(bytes, def.Priority);
    PutByte(bytes, def.Marker);
    PutInt(bytes, def.ReportTypeID);
    PutByte(bytes, def.StatusSet);
    PutDateFilter(bytes, def.Created);
    PutDateFilter(bytes, def.Modified);
    PutDateFilter(bytes, def.DueDate);
}

bool ReadCustomViewDef(QByteArrayView bytes, TCustomViewDef& def)
{
    if (bytes.size() < TCustomViewDef::RecordSize)
        return false;
    TRecordReader reader(bytes);
    // Filled separately because the partner code can still be refused after the name has been
    // read.
    TCustomViewDef read;
    if (!reader.Text(TCustomViewDef::NameLength, read.Name))
        return false;
    read.ViewCode = reader.Byte();
    if (!reader.Text(TCustomViewDef::PartnerLength, read.PartnerCode))
        return false;
    read.AssignID = reader.Int();
    read.OwnerID = reader.Int();
    read.ModifierID = reader.Int();
    read.Priority = reader.Int();
    read.Marker = reader.Byte();
    read.ReportTypeID = reader.Int();
    read.StatusSet = reader.Byte();
    read.Created = reader.DateFilter();
    read.Modified = reader.DateFilter();
    read.DueDate = reader.DateFilter();
    def = read;
    return true;
}

TKovaTreeFilter CustomViewTreeFilter(const TCustomViewDef& def)
{
    TKovaTreeFilter filter;
    filter.AssignID = def.AssignID;
    filter.OwnerID = def.OwnerID;
    filter.ModifierID = def.ModifierID;
    filter.Priority = def.Priority;
    filter.Flag = def.Marker;
    filter.TypeID = def.ReportTypeID;
    filter.StatusSet = unsigned(def.StatusSet);
    // No status bit means no status filter, not a filter that matches nothing. A set of 17 (1 +
    // 16) asks for active and reactivated events.
    filter.StatusFilterOn = def.StatusSet != 0;
    filter.Created = TreeDateFilter(def.Created);
    filter.Modified = TreeDateFilter(def.Modified);
    filter.DueDate = TreeDateFilter(def.DueDate);
    return filter;
}

bool IsCp1250Text(QStringView text)
{
    return FromCp1250(ToCp1250(text)) == text;
}

double DateToDayNumber(const QDate& date)
{
    return date.isValid() ? double(DayZero.daysTo(date)) : 0;
}

QDate DayNumberToDate(double days)
{
    // Zero is taken as "no date", the counterpart of DateToDayNumber, so 1899-12-30 itself cannot
    // be represented.
    if (days == 0 || !std::isfinite(days))
        return QDate();
    return DayZero.addDays(qint64(std::floor(days)));
}

}  // namespace kova::common
