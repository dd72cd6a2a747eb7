// The box a count sheet names: a count on a location-managed warehouse is
// a count of one of its boxes (with SYSTEM "rakthely" on it must name one),
// a count elsewhere names none. The entry window and the reader input ask
// here; no widgets.
#pragma once

#include "app/stocktaking/rules/CountSheets.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace stock {
class TLocation;
}

namespace stocktaking {

struct TCountBox {
    std::int32_t Box = 0;
    QString Code, Name;
};

// The boxes a count of the warehouse may name: those of its physical
// warehouse (or of its group's members) when it is location-managed, none
// for the blank base warehouse or one without boxes. Raises for a missing
// partner.
std::vector<TCountBox> CountBoxes(stock::TLocation& location, const QByteArray& warehouse);

// The box of the typed code among the warehouse's boxes into box: the one
// box held (chosen in the picker) when it has that code, else the last of
// that code; 0 for a blank code. Refused: a code that names no box
// of the warehouse, and a blank code on a location-managed warehouse with
// boxes when boxRequired (SYSTEM "rakthely").
TSaveFailure CountBoxOf(stock::TLocation& location, const QByteArray& warehouse, const QString& code,
                        bool boxRequired, std::int32_t& box);

// The box's code and name for the sheet shown; blank for none or a box
// that is gone.
TCountBox CountBoxById(stock::TLocation& location, std::int32_t box);

} // namespace stocktaking
