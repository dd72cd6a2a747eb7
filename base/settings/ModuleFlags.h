// The modules this session may use: one flag per entry of the manager
// window's module list, in its order. All are on at start; the main window
// clears each whose entry there is disabled or not ticked, and the
// dispatcher, the menu and the modules' own windows read them.
#pragma once

#include <array>

enum class TModule {
    Deviza,               // "Deviza modul"
    Keszlet,              // "Készlet modul"
    Menedzser,            // "Menedzser modul"
    Dokumentum,           // "Dokumentum kezelés"
    Gyariszam,            // "Gyáriszám nyilvántartás"
    TargyiEszkoz,         // "Tárgyi eszköz modul"
    Rendeles,             // "Rendelés modul"
    Nyelvi,               // "Nyelvi modul"
    CsoportosSzamlazas,   // "Csoportos számlázás"
    Termeles,             // "Termelés modul"
    ProjektTervezo,       // "Projekt tervező"
    EsemenyKezelo,        // "Esemény kezelő"
    Crm,                  // "CRM"
};
constexpr int ModuleCount = 13;

std::array<bool, ModuleCount>& ModuleFlags();
bool ModuleInUse(TModule module);
