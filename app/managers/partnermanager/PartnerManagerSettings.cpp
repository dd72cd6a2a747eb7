/*
 * Converts the settings to and from a fixed byte layout. Encode and Decode use the same offsets
 * and the same order of fields, so a change to one needs the matching change in the other. Texts
 * pass through PutText and TextAt, which keep a length byte in front of a field of fixed size.
 */
#include "app/managers/partnermanager/PartnerManagerSettings.h"

#include "base/core/TPrfStd.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace partnermanager {

namespace {

// The blocks follow each other without gaps: 25 columns of 4 bytes fill 8 to 107, and kWidth
// starts at 108. Likewise 15 defaults of 21 bytes run from 248 to 562, just before kListWidth.
constexpr int kItemColumns = 8;
constexpr int kWidth = 108;
constexpr int kHeight = 112;
constexpr int kTabVisible = 116;
constexpr int kPriceWorkbook = 132;
constexpr int kPriceWorkbookLength = 100;
constexpr int kObligationWidths = 233;
constexpr int kObligationDefaults = 248;
constexpr int kObligationDefaultLength = 20;
constexpr int kListWidth = 563;
constexpr int kAddressShown = 591;
constexpr int kForeignIdShown = 592;

void PutText(char* at, int length, const QString& text)
{
    // Cut after the conversion, so the limit counts stored bytes. The length then fits its one
    // byte, and the rest of the field keeps the zeros Encode filled in.
    const QByteArray bytes = PrfStd().ToDbText(text).left(length);
    at[0] = char(bytes.size());
    std::memcpy(at + 1, bytes.constData(), size_t(bytes.size()));
}

QString TextAt(const char* at, int length)
{
    // The stored length is capped at the field size: a length byte of 200 in a 20-byte field reads
    // 20 bytes and not the neighbouring fields.
    return TPrfStd::FromDbText(QByteArrayView(at + 1, std::min<int>(uint8_t(at[0]), length)));
}

} // namespace

QByteArray TPartnerManagerSettings::Encode() const
{
    QByteArray bytes(Size, '\0');
    char* data = bytes.data();
    qToLittleEndian(Top, data);
    qToLittleEndian(Left, data + 4);
    for (int i = 0; i < ItemColumnCount; ++i) {
        // An entry is the kind in byte 0, the width in bytes 1 and 2 and the shown flag in byte 3.
        char* entry = data + kItemColumns + 4 * i;
        entry[0] = char(ItemColumns[i].Kind);
        qToLittleEndian(ItemColumns[i].Width, entry + 1);
        entry[3] = ItemColumns[i].Shown ? 1 : 0;
    }
    qToLittleEndian(Width, data + kWidth);
    qToLittleEndian(Height, data + kHeight);
    for (int i = 0; i < TabSlots; ++i)
        data[kTabVisible + i] = TabVisible[i] ? 1 : 0;
    PutText(data + kPriceWorkbook, kPriceWorkbookLength, PriceWorkbook);
    for (int i = 0; i < ObligationColumns; ++i) {
        data[kObligationWidths + i] = char(ObligationWidths[i]);
        PutText(data + kObligationDefaults + (kObligationDefaultLength + 1) * i, kObligationDefaultLength,
                ObligationDefaults[i]);
    }
    // The order fixes each value's place and must match the pointer list in Decode; index 3,
    // ObligationFilesHeight, lands at 563 + 12 = 575.
    const qint32 sizes[] = {ListWidth, IncomingPanelWidth, PartnerPanelHeight, ObligationFilesHeight,
                            NotesHeight, VoucherListHeight, SalesPanelWidth};
    for (int i = 0; i < 7; ++i)
        qToLittleEndian(sizes[i], data + kListWidth + 4 * i);
    data[kAddressShown] = AddressShown ? 1 : 0;
    data[kForeignIdShown] = ForeignIdShown ? 1 : 0;
    return bytes;
}

std::optional<TPartnerManagerSettings> TPartnerManagerSettings::Decode(const QByteArray& bytes)
{
    // This one check covers every fixed offset read below.
    if (bytes.size() != Size)
        return std::nullopt;
    const char* data = bytes.constData();
    TPartnerManagerSettings settings;
    settings.Top = qFromLittleEndian<qint32>(data);
    settings.Left = qFromLittleEndian<qint32>(data + 4);
    for (int i = 0; i < ItemColumnCount; ++i) {
        const char* entry = data + kItemColumns + 4 * i;
        // Only a stored 1 means true; any other byte reads as false, here and for the other
        // switches.
        settings.ItemColumns[i] = {quint8(entry[0]), qFromLittleEndian<qint16>(entry + 1), entry[3] == 1};
    }
    settings.Width = qFromLittleEndian<qint32>(data + kWidth);
    settings.Height = qFromLittleEndian<qint32>(data + kHeight);
    for (int i = 0; i < TabSlots; ++i)
        settings.TabVisible[i] = data[kTabVisible + i] == 1;
    settings.PriceWorkbook = TextAt(data + kPriceWorkbook, kPriceWorkbookLength);
    for (int i = 0; i < ObligationColumns; ++i) {
        settings.ObligationWidths[i] = quint8(data[kObligationWidths + i]);
        settings.ObligationDefaults[i] =
            TextAt(data + kObligationDefaults + (kObligationDefaultLength + 1) * i, kObligationDefaultLength);
    }
    qint32* sizes[] = {&settings.ListWidth,   &settings.IncomingPanelWidth, &settings.PartnerPanelHeight,
                       &settings.ObligationFilesHeight, &settings.NotesHeight, &settings.VoucherListHeight,
                       &settings.SalesPanelWidth};
    for (int i = 0; i < 7; ++i)
        *sizes[i] = qFromLittleEndian<qint32>(data + kListWidth + 4 * i);
    settings.AddressShown = data[kAddressShown] == 1;
    settings.ForeignIdShown = data[kForeignIdShown] == 1;
    return settings;
}

} // namespace partnermanager
