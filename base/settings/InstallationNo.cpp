#include "base/settings/InstallationNo.h"

#include "base/core/TPrfStdDialogs.h"
#include "base/settings/StartupFolders.h"
#include "platform/RegistryStore.h"

#include <QRandomGenerator>

namespace {

const QString InstallationNoValue = QStringLiteral("InstallationNo");

} // namespace

int32_t InstallationNo()
{
    RegistryStore store(StartupMachineStoreFile());
    if (const std::optional<quint32> kept = store.ReadInteger(MachineRegKey, InstallationNoValue))
        return int32_t(*kept);
    // Positive and never 0, which a store's header holds when nobody set it.
    const quint32 made = QRandomGenerator::system()->bounded(1U, 0x7FFFFFFFU);
    store.WriteInteger(MachineRegKey, InstallationNoValue, made);
    // Another workstation starting at the same moment may have written its
    // own; the one kept is the one everybody reads from now on.
    return int32_t(store.ReadInteger(MachineRegKey, InstallationNoValue).value_or(made));
}
