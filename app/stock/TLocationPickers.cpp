// TLocation: the rows of the box pickers.
#include "app/stock/BoxPickerRows.h"
#include "app/stock/LocationSupport.h"
#include "app/stock/Locations.h"
#include "base/core/CodePage.h"
#include "base/core/NumberText.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/LOKCIK.h"

#include <cstring>

namespace stock {

namespace op = engine::op;

namespace {

// The logical warehouse (raising when missing) and its physical one.
TPickerHeading Heading(TLocation& location, const QByteArray& warehouse, schema::UGYFEL_Record& physical)
{
    // Fills the heading texts and hands the physical warehouse's record back through the reference
    // parameter, because both pickers go on to select boxes by its code.
    TPickerHeading heading;
    schema::UGYFEL_Record logical{};
    location.FindPartner(warehouse, logical);
    heading.logical = Trimmed(logical.kod, 6);
    heading.logicalName = Trimmed(logical.nev, 40);
    physical = schema::UGYFEL_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, logical.raktar, 6);
    if (location.Man().Ugyfel()->btrv(op::kGetEqual, &physical, 0, key)) {
        heading.physical = Trimmed(physical.kod, 6);
        heading.physicalName = Trimmed(physical.nev, 40);
    } else {
        // Without a partner record the code is still kept, so the boxes can be found by it; the
        // heading's physical code and name stay empty.
        std::memcpy(physical.kod, logical.raktar, 6);
    }
    return heading;
}

// The warehouses whose boxes are listed: a group's members, else the physical one.
QStringList BoxOwners(TLocation& location, const schema::UGYFEL_Record& physical)
{
    TTopMan& man = location.Man();
    const QByteArray code(physical.kod, 6);
    QStringList owners;
    // The physical warehouse stands for itself only when it is not a group. A blank code adds no
    // owner, and the picker then gets a heading but no rows.
    if (!ListGroupMembers(man.Ugyfel(), man.Lokbox(), code, &owners) && !Trimmed(physical.kod, 6).isEmpty())
        owners.append(Trimmed(physical.kod, 6));
    return owners;
}

// An empty code and one made of eight blanks both count as no article.
bool IsBlankCode(const QByteArray& code) { return code.trimmed().isEmpty(); }

} // namespace

// Builds the heading first, then the quantity texts and the needed room, and last the rows, one
// owner warehouse after another. FindPartner and FindArticle raise before any box is read.
TBoxPickerFill TLocation::FillBoxPicker(const QByteArray& warehouse, const QByteArray& article, int32_t leaveOut,
                                        double quantity, bool markLackingRoom)
{
    TBoxPickerFill fill;
    const bool withArticle = !IsBlankCode(article);
    // Room matters only for a given article and a non-zero quantity; otherwise the boxes are
    // listed without room figures and none is stopped.
    const bool quantityMode = quantity != 0 && withArticle;
    schema::UGYFEL_Record physical{};
    fill.heading = Heading(*this, warehouse, physical);
    schema::CTORZS_Record record{};
    std::array<double, 4> needed{};
    if (withArticle) {
        FindArticle(article, record);
        fill.heading.article = Trimmed(record.ckod, 8);
        fill.heading.articleName = Trimmed(record.cnev, 40);
    }
    if (quantityMode) {
        fill.quantityText = QString::number(quantity, 'f', decimals_);
        fill.quantityUnit = UnitText(QByteArray(record.mee, 2));
        // Converted once for all boxes, since the need depends on the article and quantity only.
        // Entries past the configured unit count stay zero.
        needed = ToRoomUnits(article, quantity);
        for (int n = 0; n < units_.count; ++n)
            fill.roomColumns.append(Tr(QStringLiteral("rsMennyiseg=Mennyiség")) + QStringLiteral(" (")
                                    + UnitText(units_.unit[n]) + u')');
    }
    // With no capacity units set, the quantity text is still filled, but rows carry no room and no
    // box is left out for lack of it.
    fill.quantityShown = quantityMode && units_.count > 0;
    for (const QString& owner : BoxOwners(*this, physical)) {
        const QByteArray store = Padded(ToCp1250(owner), 6);
        // A cursor of its own: the room read below moves the module's box file.
        man_.ForceNew = true;
        // The guard closes this file at the end of each owner's pass, also when GetFreeRoom
        // throws.
        TTopFile* boxes = man_.Lokbox();
        struct TCursorGuard {
            TTopMan& man;
            TTopFile* file;
            ~TCursorGuard() { man.CloseFile(file); }
        } guard{man_, boxes};
        uint8_t key[255] = {};
        std::memcpy(key, store.constData(), 6);
        schema::LOKBOX_Record box{};
        // The search key holds the warehouse code followed by zeros, and the walk ends at the
        // first box of another warehouse. A continue in the body still runs the step to the next
        // box.
        for (bool more = boxes->btrv(op::kGetGreaterOrEqual, &box, 2, key);
             more && std::memcmp(box.raktar, store.constData(), 6) == 0;
             more = boxes->btrv(op::kGetNext, &box, 2, key)) {
            if (box.kod == leaveOut)
                continue;
            TBoxPickRow row;
            row.box = box.kod;
            row.code = Trimmed(box.azon, 12);
            row.name = Trimmed(box.nev, 40);
            if (fill.quantityShown) {
                // Includes reservations already kept in the room table, so a box filled by earlier
                // moves shows its reduced room.
                row.room = GetFreeRoom(box.kod);
                for (int n = 0; n < units_.count; ++n) {
                    row.roomTexts.append(row.room.unlimited[n] ? Tr(QStringLiteral("rsKorlatlan=Korlátlan"))
                                                               : FormatThousands(decimals_, row.room.free[n]));
                    // One unit that lacks room stops the row. With 5 needed and 3 free the box is
                    // stopped; an unlimited unit, or one where nothing is needed, never stops it.
                    row.stopped = row.stopped
                                  || (needed[n] != 0 && !row.room.unlimited[n] && needed[n] > row.room.free[n]);
                }
                // The row is dropped here unless the caller wants such boxes shown as stopped.
                if (row.stopped && !markLackingRoom)
                    continue;
            }
            fill.rows.push_back(row);
        }
    }
    return fill;
}

// Walks the article's content rows rather than the warehouse's boxes, then keeps those whose box
// belongs to the warehouse.
TArticleBoxesFill TLocation::FillArticleBoxes(const QByteArray& article, const QByteArray& warehouse, double minimum,
                                              double tolerance)
{
    TArticleBoxesFill fill;
    schema::UGYFEL_Record physical{};
    fill.heading = Heading(*this, warehouse, physical);
    schema::CTORZS_Record record{};
    FindArticle(article, record);
    fill.heading.article = Trimmed(record.ckod, 8);
    fill.heading.articleName = Trimmed(record.cnev, 40);
    QStringList members;
    // The list stays empty when the physical warehouse is no group with members; the test in the
    // loop then compares the box's warehouse with the physical code directly.
    ListGroupMembers(Partners(), Boxes(), QByteArray(physical.kod, 6), &members);
    const QByteArray code = Padded(article, 8);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::LOKCIK_Record content{};
    // Key 1 starts with the article code, so the article's rows are adjacent and the first
    // different code ends the walk. The box look-ups inside use another file and leave this
    // position alone.
    for (bool more = man_.Lokcik()->btrv(op::kGetGreaterOrEqual, &content, 1, key);
         more && std::memcmp(content.ckod, code.constData(), 8) == 0;
         more = man_.Lokcik()->btrv(op::kGetNext, &content, 1, key)) {
        schema::LOKBOX_Record box{};
        uint8_t boxKey[255] = {};
        std::memcpy(boxKey, &content.box, 4);
        // A content row whose box is missing aborts the whole fill, even if that box would not
        // have been listed.
        if (!Boxes()->btrv(op::kGetEqual, &box, 0, boxKey))
            throw EBorvikaException(
                FillText(QStringLiteral("rsBoxNotFound=Nem található box (Kód: %d)"), {QString::number(content.box)}));
        const bool counts = members.isEmpty() ? std::memcmp(box.raktar, physical.kod, 6) == 0
                                              : members.contains(Trimmed(box.raktar, 6));
        // The tolerance absorbs rounding in stored quantities: with a minimum of 10 and a
        // tolerance of 0.001, a box holding 9.9995 is still listed.
        if (counts && content.menny + tolerance >= minimum)
            fill.rows.push_back({box.kod, Trimmed(box.azon, 12), Trimmed(box.nev, 40), content.menny,
                                 QString::number(content.menny, 'f', decimals_)});
    }
    return fill;
}

} // namespace stock
