/*
 * Loads and saves the placement as one block of fixed length, in little-endian order whatever the
 * machine. Read and Write share the offsets and must change together.
 */
#include "base/sheetform/F1FormPlacement.h"

#include "base/report/RegistryBinary.h"

#include "base/core/TPrfStdDialogs.h"

#include <QtEndian>

namespace {

constexpr int kZoomOffset = 16;
constexpr int kStateOffset = 18;
// The widths end at 23 + 255 * 4 = 1043, within the 1146 bytes of the block.
constexpr int kWidthsOffset = 23;

} // namespace

std::optional<TF1FormPlacement> TF1FormPlacement::Read(const QString& valueName)
{
    const auto bytes = ReadUserBinary(UserRegKey, valueName, kSize);
    // The exact length is required, since the reads below go to fixed offsets without further
    // checks.
    if (!bytes || bytes->size() != kSize)
        return std::nullopt;
    const char* data = bytes->constData();
    TF1FormPlacement p;
    p.Bounds = QRect(qFromLittleEndian<qint32>(data), qFromLittleEndian<qint32>(data + 4),
                     qFromLittleEndian<qint32>(data + 8), qFromLittleEndian<qint32>(data + 12));
    p.Zoom = qFromLittleEndian<quint16>(data + kZoomOffset);
    // Read as unsigned, so a byte above 127 does not turn negative.
    p.WindowState = quint8(data[kStateOffset]);
    for (int n = 0; n < 255; ++n)
        p.ColumnWidths[size_t(n)] = qFromLittleEndian<qint32>(data + kWidthsOffset + 4 * n);
    return p;
}

bool TF1FormPlacement::Write(const QString& valueName) const
{
    // Starts zeroed, so bytes without a field are written as 0.
    QByteArray bytes(kSize, '\0');
    char* data = bytes.data();
    qToLittleEndian<qint32>(Bounds.left(), data);
    qToLittleEndian<qint32>(Bounds.top(), data + 4);
    qToLittleEndian<qint32>(Bounds.width(), data + 8);
    qToLittleEndian<qint32>(Bounds.height(), data + 12);
    qToLittleEndian<quint16>(quint16(Zoom), data + kZoomOffset);
    data[kStateOffset] = char(WindowState);
    for (int n = 0; n < 255; ++n)
        qToLittleEndian<qint32>(ColumnWidths[size_t(n)], data + kWidthsOffset + 4 * n);
    return WriteUserBinary(UserRegKey, valueName, bytes);
}
