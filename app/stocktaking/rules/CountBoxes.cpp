/*
 * Lists the boxes of a warehouse and turns a typed box code into a box number, or a number back
 * into its code and name. CountBoxOf checks the code against the list CountBoxes gives, so both
 * follow the same rule on which warehouses have boxes.
 */
#include "app/stocktaking/rules/CountBoxes.h"

#include "app/stock/BoxPickerRows.h"
#include "app/stock/LocationSupport.h"
#include "app/stock/TLocation.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "schema/records/LOKBOX.h"

namespace stocktaking {

std::vector<TCountBox> CountBoxes(stock::TLocation& location, const QByteArray& warehouse)
{
    std::vector<TCountBox> boxes;
    if (warehouse.trimmed().isEmpty() || !location.IsLocationWarehouseCode(warehouse))
        return boxes;
    for (const stock::TBoxPickRow& row : location.FillBoxPicker(warehouse, {}, 0, 0, false).rows)
        boxes.push_back({row.box, row.code, row.name});
    return boxes;
}

// On entry box is the number picked before, on return the one found, or 0 for an empty code or a
// failure. Where boxes 4 and 9 share a code, an incoming 4 stays 4, while an incoming 0 gives 9,
// the last match.
TSaveFailure CountBoxOf(stock::TLocation& location, const QByteArray& warehouse, const QString& code,
                        bool boxRequired, std::int32_t& box)
{
    const std::int32_t picked = box;
    box = 0;
    const QString typed = code.trimmed();
    const std::vector<TCountBox> boxes = CountBoxes(location, warehouse);
    if (typed.isEmpty()) {
        // A warehouse without boxes accepts an empty code even when a box is required.
        if (boxRequired && !boxes.empty())
            return Tr(QStringLiteral("rsStfizmo0=Nincs kitöltve")) + QStringLiteral(" (Tárolóhely)");
        return {};
    }
    bool pickedListed = false;
    for (const TCountBox& entry : boxes)
        if (entry.Code == typed) {
            box = entry.Box;
            pickedListed = pickedListed || entry.Box == picked;
        }
    if (pickedListed)
        box = picked;
    if (box == 0)
        return stock::FillText(QStringLiteral("rsBoxNotFound=Nem található box (Kód: %d)"), {typed});
    return {};
}

TCountBox CountBoxById(stock::TLocation& location, std::int32_t box)
{
    if (box == 0)
        return {};
    schema::LOKBOX_Record record{};
    try {
        // A box that cannot be read gives the same empty entry as box 0, so callers need not catch
        // anything for it.
        location.FindBox(box, record);
    } catch (const EBorvikaException&) {
        return {};
    }
    return {box, stock::Trimmed(record.azon, 12), stock::Trimmed(record.nev, 40)};
}

} // namespace stocktaking
