// What the logged-in user may see and pick, for every list and window: the
// records of other users, the warehouses closed to him, the entries of the
// managers hidden from him, the user picker, and whether anybody else uses
// the program.
#pragma once

#include "app/users/UserRestrictions.h"

#include <cstdint>
#include <functional>

class QMenu;
class QTabWidget;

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

// The user picker "Felhasználók" with users only: the chosen user's number,
// 0 when none was chosen.
int PickUser();

// True when USERS.DAT of the program folder holds more than one logged-in
// program (the caller's own among them).
bool OtherUsersLoggedIn();

// Adds a checkable item under parentMenu for each of the first pageCount
// pages (checked while its tab shows, onClick with the page index), then
// hides every item and page whose caption (without "&") is the entry name
// of a record of the kind (3 the partner manager, 4 the item manager) that
// applies to the user: his own and those of his groups.
void HideManagerEntries(int kind, int pageCount, QTabWidget& pages, const std::function<void(int page)>& onClick,
                        QMenu& parentMenu);
