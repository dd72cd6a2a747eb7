// Which commands of the process manager a box allows: the enabling of its
// menus by the box's kind and the user's rights on it, and the box moves of
// the tree.
#pragma once

#include "schema/records/PROFEJ.h"

#include <cstdint>

namespace processes {

// The box rights the commands ask for.
constexpr int kBoxChangeRight = 1;
constexpr int kNewItemRight = 4;
constexpr int kDeleteItemRight = 7;

struct TPrmCommandStates {
    bool newBox = false;         // "Project" / "Új" (the submenu)
    bool deleteBox = false;      // "Project" / "Törlés"
    bool newSubProject = false;  // "Új" / "Project"
    bool copyStructure = false;  // "Struktúra másolás"
    // Which item menu shows: the one of a folder or a collector, or the
    // project's.
    bool folderItems = false;
    bool projectItems = false;
    bool newItem = false;      // "Új" in either item menu
    bool deleteItem = false;   // "Törlés" in either item menu
    bool status = false;       // "Státusz" (the submenu)
    // "Továbbítás", "Tulajdonságok", "Partner menedzser", "Hivatkozó tételek
    // ...", "Státusz részletező ...", every status and user status.
    bool itemCommands = false;
    bool dateFilter = false;   // "Szűrés teljesítés dátumra", "E-mail-ek fogadása"

    bool operator==(const TPrmCommandStates&) const = default;
};

// The states for the box (nullptr: no box selected); topLevel: the box is a
// top-level node; itemSelected: a row of the current list is selected.
TPrmCommandStates PrmCommandStates(const schema::PROFEJ_Record* box, bool topLevel, int userNumber,
                                   bool itemSelected);

// Whether the user may rights-check the box for the right.
bool PrmBoxAllows(const schema::PROFEJ_Record& box, int userNumber, int right);

// A box move by drag in the tree: only user 0, never onto the box itself or
// into its own subtree (targetInSubtree); onto empty space (target nullptr)
// only a project (kind 0).
bool PrmBoxMoveAllowed(int userNumber, const schema::PROFEJ_Record& dragged, const schema::PROFEJ_Record* target,
                       bool targetInSubtree);

} // namespace processes
