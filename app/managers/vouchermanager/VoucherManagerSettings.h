// The voucher manager's settings ("BM", 118 bytes, little-endian), kept per
// user with the window placement: bounds, the width of the left-hand list
// pages and the 25 rows of the item column dialog (kind, the column's width,
// 0 when not shown, and the tick).
#pragma once

#include <QByteArray>

#include <array>
#include <optional>

namespace vouchermanager {

struct TVoucherManagerSettings {
    static constexpr int Size = 118;
    static constexpr int ColumnRows = 25;

    struct TColumnRow {
        quint8 Kind = 0;
        qint16 Width = 0;
        bool Shown = false;
        bool operator==(const TColumnRow&) const = default;
    };

    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint16 ListWidth = 0;
    std::array<TColumnRow, ColumnRows> Columns{};

    bool operator==(const TVoucherManagerSettings&) const = default;

    QByteArray Encode() const;
    // nullopt unless the value has exactly Size bytes.
    static std::optional<TVoucherManagerSettings> Decode(const QByteArray& bytes);
};

} // namespace vouchermanager
