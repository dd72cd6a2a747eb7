// Forwarding registry items from box to box: a copy of the item as shown
// goes into the target box under a new id and the target's filing number,
// then along the forwarding list of every box it enters; the notices of the
// boxes that notify a user go by mail once the copies are stored.
#pragma once

#include "schema/records/PROFEJ.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class TTopFile;

namespace processes {

// A box of the user's process tree: its record and the names from the top
// box down to it (its own last).
struct TTreeBox {
    schema::PROFEJ_Record record{};
    QStringList path;
};
// The boxes a forward can reach: those of the user's tree, by id. A box of a
// forwarding list that is not here receives nothing.
using TTreeBoxes = std::map<int32_t, TTreeBox>;

struct TForwardResult {
    // The copies made, in the order they were inserted.
    std::vector<int32_t> copies;
    // The notices that could not be sent (the copies are stored all the same).
    QStringList mailErrors;
};

// Forwards the item into the target box and, for each box entered, into the
// boxes of its forwarding list that are in the tree, each box entered once
// (the item's own box counts as entered). Everything is read again and
// written in one transaction; a failure raises ETranException and leaves the
// files as they were. A stock-alert item is not copied: only its notices go.
TForwardResult ForwardItem(TTopFile* profej, TTopFile* protet, const TTreeBoxes& boxes, int32_t itemId,
                           int32_t targetBox, int userNumber);

// The boxes offered by "Továbbítás": those of the current box's kind on which
// the user holds the forwarding right.
std::vector<int32_t> ForwardingChoices(const TTreeBoxes& boxes, int32_t currentBox, int userNumber);

// The boxes of the forwarding list into which the item has not been forwarded
// yet (no copy made from it lies there) and that are in the tree.
std::vector<int32_t> PendingListTargets(TTopFile* protet, const TTreeBoxes& boxes, int32_t box, int32_t itemId);

// "Postázás": every listed item forwarded into the boxes of the box's
// forwarding list it has not reached yet, one transaction per forward;
// forwarded counts the forwards made, also when one raises.
void BulkForward(TTopFile* profej, TTopFile* protet, const TTreeBoxes& boxes, int32_t box,
                 const std::vector<int32_t>& items, int userNumber, int& forwarded, QStringList& mailErrors);
// What "Postázás" shows at its end.
QString BulkForwardText(int forwarded);

} // namespace processes
