// What the logged-in user may see, for every list and window: the records of
// other users, the warehouses closed to him, and whether anybody else uses
// the program. The windows' side (the user picker, the manager entries
// hidden from him) is in app/users/UserPicking.h.
#pragma once

#include "app/records/users/UserRestrictions.h"

#include <cstdint>

namespace schema {
struct UGYFEL_Record;
}

// Whether the user may see a record of a right view (1 articles, 2
// partners) owned by owner: false only when somebody is logged in (user
// number not 0), the view has links, the owner is another user (a record
// without an owner, 0, is everybody's) and no group of the view directly
// holds both.
bool CanSeeUserRecord(uint8_t view, uint8_t owner);

// True when the list is empty or the partner's code is not in it.
bool IsWarehouseAllowed(const TRaktarJog& closed, const schema::UGYFEL_Record& partner);

// True when USERS.DAT of the program folder holds more than one logged-in
// program (the caller's own among them).
bool OtherUsersLoggedIn();
