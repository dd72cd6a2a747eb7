// Storage locations: which warehouses keep their stock per box, and the
// booking of an article's quantity change on a box (LOKCIK). The voucher
// save uses both when storage boxes are in use.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>

class TTopFile;
class TTopMan;

namespace stock {

// A location-managed logical warehouse (location flag, kind bits 4 and 5)
// whose physical warehouse holds a box, or is a group whose members all
// qualify; with no box file the flags decide, with no partner file a
// physical warehouse without boxes qualifies. Never raises.
bool IsLocationWarehouseRec(TTopFile* partners, TTopFile* boxes, const schema::UGYFEL_Record& partner);
bool IsLocationWarehouse(TTopFile* partners, TTopFile* boxes, const QByteArray& code);
// A warehouse group (location flag, kind bits 1 and 5) each of whose
// members (by either collector link) is location-enabled and, with a box
// file, owns a box. A group without members is usable.
bool IsLocationGroupRec(TTopFile* partners, TTopFile* boxes, const schema::UGYFEL_Record& partner);
bool IsLocationGroup(TTopFile* partners, TTopFile* boxes, const QByteArray& code);
// IsLocationGroup; when it holds and members is given, appends the trimmed
// codes of the group's members by the first, then the second collector
// link (the list is not cleared, the members not checked again).
bool ListGroupMembers(TTopFile* partners, TTopFile* boxes, const QByteArray& code, QStringList* members);

class TLocation {
public:
    // decimals: the quantity decimals (SYSTEM kpmenytiz).
    TLocation(TTopMan& man, int decimals);

    // Lets a box quantity go below zero (the day-closing re-booking).
    bool AllowNegative = false;

    // Books change on the article's record of the box, opening it (with the
    // placement date) unless mustExist. Raises EBorvikaException when the
    // quantity would go below zero, when a record that must exist is
    // missing, or with the record file's text; nothing is written then.
    void AddArticleToBox(int32_t box, const char (&article)[8], double change, double date, bool mustExist);

private:
    TTopMan& man_;
    int decimals_;
};

} // namespace stock
