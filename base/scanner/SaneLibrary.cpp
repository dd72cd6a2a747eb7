/*
 * Finds the scanner library's functions at run time and hands them out as one table for each
 * pairing of library name and major version. LoadSaneApi keeps every outcome in a static hash,
 * failures included, so a repeated request gets the same pointer or the same null without a new
 * search. A table is published only when every entry was found, so a caller tests the table
 * pointer alone and not its members.
 */
#include "base/scanner/SaneLibrary.h"

#include <QHash>
#include <QLibrary>

#include <memory>

namespace {

template <class T>
bool Resolve(QLibrary& library, const char* name, T& entry)
{
    entry = reinterpret_cast<T>(library.resolve(name));
    return entry != nullptr;
}

} // namespace

const TSaneApi* LoadSaneApi(const QString& libraryName, int majorVersion)
{
    // A library once loaded stays: the device drivers it loaded in turn may
    // still hold code of theirs in use.
    static QHash<QString, std::shared_ptr<TSaneApi>> loaded;
    // "sane" with version 1 is kept under "sane.1".
    const QString key = libraryName + u'.' + QString::number(majorVersion);
    if (const auto found = loaded.constFind(key); found != loaded.constEnd())
        return found->get();
    std::shared_ptr<TSaneApi> api;
    auto* library = new QLibrary(libraryName, majorVersion);
    TSaneApi entries{};
    if (library->load() && Resolve(*library, "sane_init", entries.init) && Resolve(*library, "sane_exit", entries.exit)
        && Resolve(*library, "sane_get_devices", entries.get_devices) && Resolve(*library, "sane_open", entries.open)
        && Resolve(*library, "sane_close", entries.close)
        && Resolve(*library, "sane_get_option_descriptor", entries.get_option_descriptor)
        && Resolve(*library, "sane_control_option", entries.control_option)
        && Resolve(*library, "sane_get_parameters", entries.get_parameters)
        && Resolve(*library, "sane_start", entries.start) && Resolve(*library, "sane_read", entries.read)
        && Resolve(*library, "sane_cancel", entries.cancel)) {
        api = std::make_shared<TSaneApi>(entries);
    } else {
        // Deleting a QLibrary does not unload what it loaded, so a library lacking an entry point
        // is unloaded first.
        library->unload();
        delete library;
    }
    loaded.insert(key, api);
    return api.get();
}

const TSaneApi* SystemSaneApi()
{
    return LoadSaneApi(QStringLiteral("sane"), 1);
}
