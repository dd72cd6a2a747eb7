/*
 * Turns the settings into a fixed block of bytes and back. Encode and Decode are mirror images
 * over one set of offsets, so a field has to be moved, added or resized in both at once. The block
 * carries no version mark; its length is the one thing Decode checks.
 */
#include "app/managers/itemmanager/ItemManagerSettings.h"

#include <QtEndian>

namespace itemmanager {

namespace {

// The fields lie without gaps, each offset being the previous one plus the size of its field: the
// bounds fill bytes 0 to 15, twelve tab flags 16 to 27, six widths of two bytes 30 to 41, seven
// panel sizes of four bytes 45 to 72, and 25 columns of four bytes 73 to 172.
constexpr int kTabVisible = 16;
constexpr int kOpenedBatchAsFull = 28;
constexpr int kOnTheWayInStock = 29;
constexpr int kOrderColumnWidths = 30;
constexpr int kOwnership = 42;
constexpr int kReservation = 43;
constexpr int kOnline = 44;
constexpr int kPanelSizes = 45;
constexpr int kPanelSizeCount = 7;
constexpr int kItemColumns = 73;
constexpr int kAllItems = 173;

} // namespace

QByteArray TItemManagerSettings::Encode() const
{
    QByteArray bytes(Size, '\0');
    char* data = bytes.data();
    const qint32 bounds[] = {Top, Left, Width, Height};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(bounds[i], data + 4 * i);
    for (int i = 0; i < TabSlots; ++i)
        data[kTabVisible + i] = TabVisible[i] ? 1 : 0;
    data[kOpenedBatchAsFull] = OpenedBatchAsFull ? 1 : 0;
    data[kOnTheWayInStock] = OnTheWayInStock ? 1 : 0;
    for (int i = 0; i < OrderColumns; ++i)
        qToLittleEndian(OrderColumnWidths[i], data + kOrderColumnWidths + 2 * i);
    data[kOwnership] = char(Ownership);
    data[kReservation] = char(Reservation);
    data[kOnline] = Online ? 1 : 0;
    // The position in this array fixes the place in the block, so the order must equal that of the
    // pointer array in Decode.
    const qint32 sizes[] = {ListWidth,          VoucherListHeight,    SecondVoucherListHeight, BatchSummaryWidth,
                            ReceiptsGroupWidth, PartnerReceiptsWidth, PartnerDetailHeight};
    for (int i = 0; i < kPanelSizeCount; ++i)
        qToLittleEndian(sizes[i], data + kPanelSizes + 4 * i);
    for (int i = 0; i < ItemColumnCount; ++i) {
        // Each column takes four bytes: the kind, the width in two and the shown flag. Column 2
        // starts at 73 + 8 = 81, with its width at 82 and 83 and its flag at 84.
        char* entry = data + kItemColumns + 4 * i;
        entry[0] = char(ItemColumns[i].Kind);
        qToLittleEndian(ItemColumns[i].Width, entry + 1);
        entry[3] = ItemColumns[i].Shown ? 1 : 0;
    }
    data[kAllItems] = AllItems ? 1 : 0;
    return bytes;
}

std::optional<TItemManagerSettings> TItemManagerSettings::Decode(const QByteArray& bytes)
{
    if (bytes.size() != Size)
        return std::nullopt;
    const char* data = bytes.constData();
    TItemManagerSettings settings;
    qint32* bounds[] = {&settings.Top, &settings.Left, &settings.Width, &settings.Height};
    for (int i = 0; i < 4; ++i)
        *bounds[i] = qFromLittleEndian<qint32>(data + 4 * i);
    // Only the byte 1 counts as true here and in the other flags; any other value reads as false
    // and is written back as 0.
    for (int i = 0; i < TabSlots; ++i)
        settings.TabVisible[i] = data[kTabVisible + i] == 1;
    settings.OpenedBatchAsFull = data[kOpenedBatchAsFull] == 1;
    settings.OnTheWayInStock = data[kOnTheWayInStock] == 1;
    for (int i = 0; i < OrderColumns; ++i)
        settings.OrderColumnWidths[i] = qFromLittleEndian<qint16>(data + kOrderColumnWidths + 2 * i);
    settings.Ownership = quint8(data[kOwnership]);
    settings.Reservation = quint8(data[kReservation]);
    settings.Online = data[kOnline] == 1;
    qint32* sizes[] = {&settings.ListWidth,          &settings.VoucherListHeight,
                       &settings.SecondVoucherListHeight, &settings.BatchSummaryWidth,
                       &settings.ReceiptsGroupWidth, &settings.PartnerReceiptsWidth,
                       &settings.PartnerDetailHeight};
    for (int i = 0; i < kPanelSizeCount; ++i)
        *sizes[i] = qFromLittleEndian<qint32>(data + kPanelSizes + 4 * i);
    for (int i = 0; i < ItemColumnCount; ++i) {
        const char* entry = data + kItemColumns + 4 * i;
        settings.ItemColumns[i] = {quint8(entry[0]), qFromLittleEndian<qint16>(entry + 1), entry[3] == 1};
    }
    settings.AllItems = data[kAllItems] == 1;
    return settings;
}

} // namespace itemmanager
