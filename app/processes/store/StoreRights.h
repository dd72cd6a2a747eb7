// What a user may do in a registry item's store: the installation's document
// access level ("ddmjogok") and the user's rights on the box the store
// belongs to decide the file manager's switches.
#pragma once

#include "base/sfsview/TfrmSFSManager.h"
#include "schema/records/PROFEJ.h"

#include <array>
#include <optional>

namespace processes {

// The document access levels: none, view only, may fill a new store, full
// (subject to the box rights).
enum TStoreAccess { kStoreNoAccess = 0, kStoreViewOnly = 1, kStoreFillNew = 2, kStoreFull = 3 };

// The box rights the store's operations depend on.
struct TStoreBoxRights {
    bool modify = false;        // right 6 "Elem módosítás"
    bool approve = false;       // right 8 "Elem jóváhagyás"
    bool earlierVersions = false;  // right 9 "Elem korábbi verziói"
};

// The user's rights on the box; without a box (none named, or its record
// unreadable) the user has none of them, whoever it is.
TStoreBoxRights StoreBoxRights(const schema::PROFEJ_Record* box, int userNumber);

using TStoreSwitches = std::array<bool, kSFSManagerSwitchCount>;
// The switches at the level, for a store that existed before it was opened
// or was made now, with or without a registry item; none for a level above
// full, which leaves the switches as they are.
std::optional<TStoreSwitches> StoreSwitches(int level, bool existed, bool itemGiven, const TStoreBoxRights& rights);

} // namespace processes
