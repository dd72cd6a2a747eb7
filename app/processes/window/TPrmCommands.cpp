/*
 * Derives the enabled menu commands and the permitted tree moves from a box's kind (allapot), its
 * stored rights and the selection alone, keeping no state, so the caller asks again when one of
 * them changes.
 */
#include "app/processes/window/TPrmCommands.h"

#include "app/vouchers/ProcessFiling.h"
#include "app/processes/rules/ItemStatuses.h"

#include <cstring>

namespace processes {

bool PrmBoxAllows(const schema::PROFEJ_Record& box, int userNumber, int right)
{
    // The copy length is that of rights, so jogok has to hold at least kRightsEntries 32-bit
    // values.
    int32_t rights[vouchers::kRightsEntries];
    std::memcpy(rights, box.jogok, sizeof rights);
    return vouchers::PrmRightAllows(rights, userNumber, right);
}

TPrmCommandStates PrmCommandStates(const schema::PROFEJ_Record* box, bool topLevel, int userNumber,
                                   bool itemSelected)
{
    TPrmCommandStates states;
    if (!box)
        return states;
    const bool project = box->allapot == 0;
    states.newBox = PrmBoxAllows(*box, userNumber, kBoxChangeRight);
    states.deleteBox = states.newBox;
    states.newSubProject = states.newBox && project;
    states.copyStructure = userNumber == 0 && topLevel;
    states.folderItems = !project;
    states.projectItems = project;
    states.newItem = PrmBoxAllows(*box, userNumber, kNewItemRight);
    states.deleteItem = itemSelected && PrmBoxAllows(*box, userNumber, kDeleteItemRight);
    states.status = PrmBoxAllows(*box, userNumber, kStatusRight);
    states.itemCommands = itemSelected;
    // With allapot 1 this and folderItems are set while projectItems is not; allapot 2 gives
    // folderItems without the date filter.
    states.dateFilter = box->allapot == 1;
    return states;
}

bool PrmBoxMoveAllowed(int userNumber, const schema::PROFEJ_Record& dragged, const schema::PROFEJ_Record* target,
                       bool targetInSubtree)
{
    if (userNumber != 0)
        return false;
    if (!target)
        return dragged.allapot == 0;
    // The subtree test is the caller's; without it a box could end up below its own descendant.
    return target->azon != dragged.azon && !targetInSubtree;
}

} // namespace processes
