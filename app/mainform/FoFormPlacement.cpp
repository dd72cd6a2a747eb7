/*
 * Converts the main window's placement between a struct and one fixed-size binary value. Encode
 * and Decode share the same offsets, so a change to one must be made in the other.
 */
#include "app/mainform/FoFormPlacement.h"

#include "base/core/CodePage.h"
#include "base/helpers/UserRegIni.h"

#include <QtEndian>

namespace {

const QString kValueName = QStringLiteral("FoForm");
constexpr int kYear = 91;
constexpr int kYearLength = 4;
constexpr int kRecent = 96;

} // namespace

QByteArray TFoFormPlacement::Encode() const
{
    // Zero filled, so the reserved bytes 16 to 90 and the unused tail of a short year text go out
    // as zeros.
    QByteArray bytes(Size, '\0');
    char* data = bytes.data();
    qToLittleEndian(Top, data);
    qToLittleEndian(Left, data + 4);
    qToLittleEndian(Height, data + 8);
    qToLittleEndian(Width, data + 12);
    // The cut comes after the conversion, so it counts code page bytes: "2024" gives length byte 4
    // at offset 91 and characters at 92 to 95, just before the recent ids.
    const QByteArray year = ToCp1250(YearText).left(kYearLength);
    data[kYear] = static_cast<char>(year.size());
    std::copy(year.begin(), year.end(), data + kYear + 1);
    for (int i = 0; i < 3; ++i)
        qToLittleEndian(Recent[i], data + kRecent + 2 * i);
    return bytes;
}

std::optional<TFoFormPlacement> TFoFormPlacement::Decode(const QByteArray& bytes)
{
    if (bytes.size() != Size)
        return std::nullopt;
    const char* data = bytes.constData();
    TFoFormPlacement placement;
    placement.Top = qFromLittleEndian<qint32>(data);
    placement.Left = qFromLittleEndian<qint32>(data + 4);
    placement.Height = qFromLittleEndian<qint32>(data + 8);
    placement.Width = qFromLittleEndian<qint32>(data + 12);
    // A damaged length byte such as 200 is capped at 4, which keeps the read out of the ids.
    const int yearLength = std::min<int>(static_cast<quint8>(data[kYear]), kYearLength);
    placement.YearText = FromCp1250(QByteArrayView(data + kYear + 1, yearLength));
    for (int i = 0; i < 3; ++i)
        placement.Recent[i] = qFromLittleEndian<quint16>(data + kRecent + 2 * i);
    return placement;
}

std::optional<TFoFormPlacement> ReadFoFormPlacement()
{
    const std::optional<QByteArray> stored = UserRegIni().ReadBinary(kValueName);
    return stored ? TFoFormPlacement::Decode(*stored) : std::nullopt;
}

bool WriteFoFormPlacement(const TFoFormPlacement& placement)
{
    return UserRegIni().WriteBinary(kValueName, placement.Encode());
}
