/*
 * Picks the event tree's filter out of a custom view record by fixed byte offsets. TRecordReader
 * pads the record once, so its field readers need no bounds checks as long as the offsets stay
 * inside the record.
 */
#include "tools/kova/mainwindow/KovaCustomViewFilter.h"

#include "base/core/CodePage.h"
#include "tools/kova/mainwindow/KovaViewsValue.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace kova::mainwindow {

namespace {

constexpr int PartnerCodeLength = 6;

class TRecordReader {
public:
    explicit TRecordReader(const QByteArray& record) : bytes_(record)
    {
        if (bytes_.size() < CustomViewRecordSize)
            bytes_.append(CustomViewRecordSize - bytes_.size(), '\0');
    }
    uint8_t Byte(int at) const { return uint8_t(bytes_[at]); }
    int32_t Int32(int at) const { return qFromLittleEndian<qint32>(bytes_.constData() + at); }
    QDate Date(int at) const
    {
        double days = 0;
        const quint64 bits = qFromLittleEndian<quint64>(bytes_.constData() + at);
        std::memcpy(&days, &bits, sizeof days);
        // Tested before the cast below, since converting a NaN or a huge double to an integer is
        // undefined.
        if (!std::isfinite(days) || std::fabs(days) > 3e6)
            return {};
        // Rounding down drops the time of day: 45000.75 gives 15 March 2023. A stored 0 gives 30
        // December 1899, not an invalid date.
        return QDate(1899, 12, 30).addDays(qint64(std::floor(days)));
    }
    QString ShortString(int at, int maxLength) const
    {
        // The length byte is capped at the field's width, so 9 in a field of 6 reads 6 characters.
        return FromCp1250(bytes_.mid(at + 1, qMin<int>(Byte(at), maxLength)));
    }
    // Takes 1 + 4 + 8 + 8 = 21 bytes, hence the offsets 71, 92 and 113; the last one ends at 134.
    common::TKovaDateFilter DateFilter(int at) const
    {
        common::TKovaDateFilter filter;
        filter.Kind = Byte(at);
        filter.Days = Int32(at + 1);
        filter.From = Date(at + 5);
        filter.To = Date(at + 13);
        return filter;
    }

private:
    QByteArray bytes_;
};

} // namespace

TKovaCustomViewFilter ReadCustomViewFilter(const QByteArray& record)
{
    const TRecordReader reader(record);
    TKovaCustomViewFilter view;
    view.ViewCode = reader.Byte(41);
    view.PartnerCode = reader.ShortString(42, PartnerCodeLength).trimmed();
    common::TKovaTreeFilter& filter = view.Filter;
    filter.AssignID = reader.Int32(49);
    filter.OwnerID = reader.Int32(53);
    filter.ModifierID = reader.Int32(57);
    filter.Priority = reader.Int32(61);
    filter.Flag = reader.Byte(65);
    filter.TypeID = reader.Int32(66);
    filter.StatusSet = reader.Byte(70);
    filter.StatusFilterOn = filter.StatusSet != 0;
    filter.Created = reader.DateFilter(71);
    filter.Modified = reader.DateFilter(92);
    filter.DueDate = reader.DateFilter(113);
    return view;
}

}  // namespace kova::mainwindow
