// Storage locations: which warehouses keep their stock per box, and the
// groups of warehouses whose members' boxes serve them. The booking on a
// box is TLocation's (TLocation.h).
#pragma once

#include "schema/records/BIZFEJ.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class TTopFile;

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

// Appends the trimmed codes of the partners of a whole key-0 walk: with
// physical false the location-managed logical warehouses (kind bit 4), with
// physical true the location-enabled warehouses and groups of kind bit 5
// alone that own a box. True when the list grew.
bool ListLocationWarehouses(TTopFile* partners, TTopFile* boxes, QStringList& list, bool physical);

// The way a voucher's rows move their boxes against their stock direction:
// -1 on a delivery note (type 12 or 13) whose partner is a location
// warehouse, whose boxes take what the note moves out and give what it
// moves in; a storno (type 9) goes by the voucher it reverses, the other
// way. partnerIsLocationWarehouse is asked only for such a note. The save,
// the void and the day closing's rebuild of the box contents all go by it.
int BoxDirection(const schema::BIZFEJ_Record& header, const std::function<bool()>& partnerIsLocationWarehouse);

} // namespace stock
