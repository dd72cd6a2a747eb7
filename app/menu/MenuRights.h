// What the menu takes from the users' store and the main form: the rights
// and favourites of the logged-in user, and the module switches. The main
// form binds the users' functions (they read the user number when called,
// so a new login needs no new binding); tests bind fakes. An unbound
// function denies nothing and keeps no favourites.
#pragma once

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

// The thirteen modules of the manager window's module list, in its order.
enum TModule : int {
    ModuleDeviza = 0,     // DEV "Deviza modul"
    ModuleKeszlet,        // ERT "Készlet modul"
    ModuleMenedzser,      // MAN "Menedzser modul"
    ModuleDokumentum,     // PRO "Dokumentum kezelés"
    ModuleGyariszam,      // GYS "Gyáriszám nyilvántartás"
    ModuleTargyiEszkoz,   // TAR "Tárgyi eszköz modul"
    ModuleRendeles,       // REN "Rendelés modul"
    ModuleNyelvi,         // NYE "Nyelvi modul"
    ModuleCsoportos,      // ISZ "Csoportos számlázás"
    ModuleTermeles,       // TUR "Termelés modul"
    ModuleProjekt,        // FEL "Projekt tervező"
    ModuleEsemeny,        // KOV "Esemény kezelő"
    ModuleCrm,            // CRM "CRM"
    ModuleCount
};
using TModuleFlags = std::array<bool, ModuleCount>;

// Whether entries of this module code are offered: a module's code follows
// its switch, "XXX" never, any other code (and a blank one) always.
bool ModuleAllowed(const QString& moduleCode, const TModuleFlags& flags);
