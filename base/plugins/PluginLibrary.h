// The optional plug-in libraries: shared libraries with a C interface
// (PluginInterface.h), loaded by name only from the program's own plug-in
// folder. A library that is not there is the normal case, not an error; one
// lying in a company's data folder is never loaded, since whoever may write
// there could otherwise run code in every workstation's program. For the
// same reason one in the plug-in folder loads only under the rule of
// base/helpers/CodeFiles.h; a refused one is named to the user and stays
// unloaded.
#pragma once

#include <QString>

// The program's plug-in folder: "plugins/" in the program folder.
QString PluginFolder();

class TPluginLibrary {
public:
    // Loads the library of the name ("Korventa.dll" is looked for as
    // "Korventa.so", without regard to letter case) from the plug-in folder.
    explicit TPluginLibrary(const QString& name);
    ~TPluginLibrary();
    TPluginLibrary(const TPluginLibrary&) = delete;
    TPluginLibrary& operator=(const TPluginLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // Why the library did not load: empty when it is simply absent.
    const QString& Error() const { return error_; }
    // The export of the name, or null when the library or the export is missing.
    template <typename Function>
    Function Resolve(const char* exportName) const
    {
        return reinterpret_cast<Function>(Symbol(exportName));
    }

private:
    void* Symbol(const char* exportName) const;

    void* handle_ = nullptr;
    QString error_;
};

// What the "Korventa" library's conversion export of the name
// ("EANKorventa", "GyszamFromKorventa") makes of a scanned text (at most
// 255 characters); the text as it is without the library or the export.
// The library is released after the call.
QString KorventaConverted(const char* exportName, const QString& scanned);
