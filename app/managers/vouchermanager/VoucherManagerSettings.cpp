/*
 * Packs the voucher manager's settings into a fixed 118-byte block and unpacks it again. Encode
 * and Decode walk the same offsets, so a change to one needs the same change in the other.
 */
#include "app/managers/vouchermanager/VoucherManagerSettings.h"

#include <QtEndian>

namespace vouchermanager {

namespace {

// The four 4-byte bounds fill bytes 0 to 15, so the 2-byte list width starts at 16 and the column
// rows at 18; 18 + 25 * 4 gives Size.
constexpr int kListWidth = 16;
constexpr int kColumns = 18;

} // namespace

QByteArray TVoucherManagerSettings::Encode() const
{
    QByteArray bytes(Size, '\0');
    char* data = bytes.data();
    const qint32 bounds[] = {Top, Left, Width, Height};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(bounds[i], data + 4 * i);
    qToLittleEndian(ListWidth, data + kListWidth);
    for (int i = 0; i < ColumnRows; ++i) {
        char* entry = data + kColumns + 4 * i;
        entry[0] = char(Columns[size_t(i)].Kind);
        // The width lies at an odd offset; the Qt endian helpers need no alignment.
        qToLittleEndian(Columns[size_t(i)].Width, entry + 1);
        entry[3] = Columns[size_t(i)].Shown ? 1 : 0;
    }
    return bytes;
}

std::optional<TVoucherManagerSettings> TVoucherManagerSettings::Decode(const QByteArray& bytes)
{
    if (bytes.size() != Size)
        return std::nullopt;
    const char* data = bytes.constData();
    TVoucherManagerSettings settings;
    qint32* bounds[] = {&settings.Top, &settings.Left, &settings.Width, &settings.Height};
    for (int i = 0; i < 4; ++i)
        *bounds[i] = qFromLittleEndian<qint32>(data + 4 * i);
    settings.ListWidth = qFromLittleEndian<qint16>(data + kListWidth);
    for (int i = 0; i < ColumnRows; ++i) {
        const char* entry = data + kColumns + 4 * i;
        // Only the byte 1 reads as shown.
        settings.Columns[size_t(i)] = {quint8(entry[0]), qFromLittleEndian<qint16>(entry + 1), entry[3] == 1};
    }
    return settings;
}

} // namespace vouchermanager
