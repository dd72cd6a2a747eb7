// The users' lists a collector runs: those marked for tours, each with its
// "Turaszám" nodes bounded to the collector's code.
#pragma once

#include "app/userlists/rules/UserListStore.h"

#include <QList>

namespace collectors {

// The lists marked for tours the user may see, by name.
QList<userlists::TListHeader> TourLists(int32_t userId);
// The list's columns with every node named "Turaszám" bounded from and to
// the code.
QList<userlists::TListColumn> ColumnsForCollector(int listId, int code);

} // namespace collectors
