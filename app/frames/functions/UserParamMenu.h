// The parameter sets (WINPAR records) the current user may work with, and
// the "&Karbantartó" menu built from them: one radio item per set, Ctrl+1 ...
// Ctrl+9, Ctrl+A ..., the first one checked and current.
#pragma once

#include "schema/records/WINPAR.h"

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class TTopFile;
class TUserRights;

// The sets of the user and of the groups that directly contain the user,
// in file order; a group's set of the same name as the user's own is
// hidden, and nameless sets are dropped.
std::vector<schema::WINPAR_Record> SelectUserParamSets(const std::vector<schema::WINPAR_Record>& all,
                                                       int32_t user, const TUserRights& rights);

// Reads the file, selects the user's sets and, with a menu, adds their items
// (each calls onClick with its action). The first set becomes current and
// caption "[" + its name + "]". Without any set user 0 gets a set of the
// byte 2 and the caption "[Rendszergazda]"; any other user raises
// EBorvikaException "Nincs a felhasználónak paramétere".
void LoadUserParamMenu(TTopFile& winpar, const TUserRights& rights, QMenu* menu,
                       const std::function<void(QAction*)>& onClick, schema::WINPAR_Record& current,
                       QString& caption);

// Enables or disables every item of the menu.
void SetMenuItemsEnabled(QMenu* menu, bool enabled);
