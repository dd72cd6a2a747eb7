#include "base/plugins/PluginLibrary.h"

#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"

#include <QFileInfo>

#include <dlfcn.h>

QString PluginFolder()
{
    return PrgIni().ProgramDir + QStringLiteral("plugins/");
}

TPluginLibrary::TPluginLibrary(const QString& name)
{
    if (PrgIni().ProgramDir.isEmpty())
        return;
    const QString path = FindFileNoCase(PluginFolder(), QFileInfo(name).completeBaseName() + QStringLiteral(".so"));
    if (!QFileInfo(path).isFile())
        return;
    // An absolute path: dlopen searches no other folder for it.
    handle_ = dlopen(QFileInfo(path).absoluteFilePath().toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        error_ = QString::fromLocal8Bit(dlerror());
}

TPluginLibrary::~TPluginLibrary()
{
    if (handle_)
        dlclose(handle_);
}

void* TPluginLibrary::Symbol(const char* exportName) const
{
    return handle_ ? dlsym(handle_, exportName) : nullptr;
}
