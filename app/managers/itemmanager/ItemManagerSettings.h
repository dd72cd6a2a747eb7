// The item manager's settings ("TM", 174 bytes, little-endian), kept per
// user with the window placement: bounds, the tabs shown, the two batch-page
// options, the order list's column widths, the ownership and reservation
// choices, the live mode, the panel sizes and the 25 item columns of the
// vouchers page.
#pragma once

#include <QByteArray>

#include <array>
#include <optional>

namespace itemmanager {

struct TItemManagerSettings {
    static constexpr int Size = 174;
    static constexpr int TabSlots = 12;
    static constexpr int OrderColumns = 6;
    static constexpr int ItemColumnCount = 25;

    struct TItemColumn {
        quint8 Kind = 0;
        qint16 Width = 0;  // 0 for a hidden column
        bool Shown = false;
        bool operator==(const TItemColumn&) const = default;
    };

    qint32 Top = 0;
    qint32 Left = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    std::array<bool, TabSlots> TabVisible = [] {
        std::array<bool, TabSlots> visible{};
        visible.fill(true);
        return visible;
    }();
    bool OpenedBatchAsFull = false;  // "Bontott charge teljesként figyelembevéve"
    bool OnTheWayInStock = false;    // "Az úton lévo, a készletben figyelembe véve"
    std::array<qint16, OrderColumns> OrderColumnWidths{};
    quint8 Ownership = 0;    // "Jog:"
    quint8 Reservation = 0;  // "Foglalt:"
    bool Online = true;      // "&OnLine"
    qint32 ListWidth = 0;
    qint32 VoucherListHeight = 0;
    qint32 SecondVoucherListHeight = 0;
    qint32 BatchSummaryWidth = 0;
    qint32 ReceiptsGroupWidth = 0;
    qint32 PartnerReceiptsWidth = 0;
    qint32 PartnerDetailHeight = 0;
    std::array<TItemColumn, ItemColumnCount> ItemColumns{};
    bool AllItems = false;  // "Minden tétel"

    bool operator==(const TItemManagerSettings&) const = default;

    QByteArray Encode() const;
    // nullopt unless the value has exactly Size bytes.
    static std::optional<TItemManagerSettings> Decode(const QByteArray& bytes);
};

} // namespace itemmanager
