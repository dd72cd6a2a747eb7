// What the menu takes from the users' store and the main form: the rights
// and favourites of the logged-in user, and the module switches. The main
// form binds the users' functions (they read the user number when called,
// so a new login needs no new binding); tests bind fakes. An unbound
// function denies nothing and keeps no favourites.
#pragma once

#include "base/settings/ModuleFlags.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

struct TMenuRights {
    std::function<bool(int menuItemId)> MenuItemDenied;
    std::function<QList<int>()> Favourites;
    std::function<void(int menuItemId)> AddFavourite;
    std::function<void(int menuItemId)> RemoveFavourite;
};

// The module switches (base/settings/ModuleFlags.h) as the menu takes them.
using TModuleFlags = std::array<bool, ModuleCount>;

// Whether entries of this module code are offered: a module's code follows
// its switch, "XXX" never, any other code (and a blank one) always.
bool ModuleAllowed(const QString& moduleCode, const TModuleFlags& flags);
