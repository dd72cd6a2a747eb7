// The optional plug-in libraries: shared libraries with a C interface
// (PluginInterface.h), loaded by name only from the program's own plug-in
// folder. A library that is not there is the normal case, not an error; one
// lying in a company's data folder is never loaded, since whoever may write
// there could otherwise run code in every workstation's program.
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
