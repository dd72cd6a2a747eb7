// The partner manager's settings, kept per user with the partner list's
// placement (593 bytes, little-endian, texts length-prefixed in the record
// code page): bounds, the 25 item columns of the voucher page, the pages'
// tab visibility, the price workbook, the obligations grid's column widths
// and default row, the sizes of the list and the panels, and the address
// and foreign-id switches.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace partnermanager {

struct TPartnerManagerSettings {
    static constexpr int Size = 593;
    static constexpr int ItemColumnCount = 25;
    static constexpr int TabSlots = 16;
    static constexpr int ObligationColumns = 15;
    using TObligationWidths = std::array<quint8, ObligationColumns>;
    using TObligationDefaults = std::array<QString, ObligationColumns>;

    struct TItemColumn {
        quint8 Kind = 0;
        qint16 Width = 0;  // 0 for a hidden column
        bool Shown = false;
        bool operator==(const TItemColumn&) const = default;
    };

    qint32 Top = 0;
    qint32 Left = 0;
    std::array<TItemColumn, ItemColumnCount> ItemColumns{};
    qint32 Width = 0;
    qint32 Height = 0;
    std::array<bool, TabSlots> TabVisible = [] {
        std::array<bool, TabSlots> visible{};
        visible.fill(true);
        return visible;
    }();
    QString PriceWorkbook;  // up to 100 characters
    TObligationWidths ObligationWidths{};     // 0: the column's own width
    TObligationDefaults ObligationDefaults;  // up to 20 characters each
    qint32 ListWidth = 0;
    qint32 IncomingPanelWidth = 0;
    qint32 PartnerPanelHeight = 0;
    qint32 ObligationFilesHeight = 0;
    qint32 NotesHeight = 0;
    qint32 VoucherListHeight = 0;
    qint32 SalesPanelWidth = 0;
    bool AddressShown = true;
    bool ForeignIdShown = false;

    bool operator==(const TPartnerManagerSettings&) const = default;

    QByteArray Encode() const;
    // nullopt unless the value has exactly Size bytes.
    static std::optional<TPartnerManagerSettings> Decode(const QByteArray& bytes);
};

} // namespace partnermanager
