// The way down a bill of materials to its components, with the quantity
// each needs: the parent quantity times the line's norma over its oszto at
// every level, so a part of a sub-assembly needs the product quantity times
// both norms. A divisor of 0 (old data) counts as 1, as the bill-of-
// materials maintenance stores it. Walks through TBomWalk.
#pragma once

#include "app/records/term/BomWalk.h"

#include <functional>

// The line's quantity for a parent quantity.
double BomLineQuantity(const schema::STRTET_Record& line, double parentQuantity);

struct TBomExplosion {
    // A sub-assembly line is walked into (its components, never itself);
    // when false it is handed on as a plain line.
    bool Descend = true;
    // When set, a line it refuses adds nothing, sub-assembly or not.
    std::function<bool(const schema::STRTET_Record& line)> Take;
};

// Hands each component line with its quantity to component, in line order,
// depth first; component answers false to stop the walk. A sub-assembly
// whose own header is missing adds nothing. A bill of materials met again
// on the way down raises EBorvikaException (SelfContainmentMessage).
// False when component stopped the walk.
bool ExplodeBom(const TBomWalk& walk, const schema::STRFEJ_Record& header, double quantity,
                const TBomExplosion& how,
                const std::function<bool(const schema::STRTET_Record& line, double quantity)>& component);
