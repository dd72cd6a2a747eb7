#include "base/plugins/PluginLibrary.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdBasics.h"
#include "base/plugins/PluginInterface.h"
#include "base/core/TPrgIni.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/CodeFiles.h"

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
    if (const QString refusal = CodeFileRefusal(path); !refusal.isEmpty()) {
        PrfStd().Alert(refusal);
        return;
    }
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

QString KorventaConverted(const char* exportName, const QString& scanned)
{
    const TPluginLibrary korventa(QStringLiteral("Korventa.dll"));
    const auto convert = korventa.Resolve<UgyvKorventaConvert>(exportName);
    if (!convert)
        return scanned;
    char result[256] = {};
    convert(result, sizeof result, ToCp1250(scanned).left(255).constData());
    return FromCp1250(QByteArray(result));
}
