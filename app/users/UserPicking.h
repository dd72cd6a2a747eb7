// The windows' side of what the logged-in user may see: the user picker and
// the manager entries hidden from him.
#pragma once

#include <functional>

class QMenu;
class QTabWidget;

// The user picker "Felhasználók" with users only: the chosen user's number,
// 0 when none was chosen.
int PickUser();

// Adds a checkable item under parentMenu for each of the first pageCount
// pages (checked while its tab shows, onClick with the page index), then
// hides every item and page whose caption (without "&") is the entry name
// of a record of the kind (3 the partner manager, 4 the item manager) that
// applies to the user: his own and those of his groups.
void HideManagerEntries(int kind, int pageCount, QTabWidget& pages, const std::function<void(int page)>& onClick,
                        QMenu& parentMenu);
