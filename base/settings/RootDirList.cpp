/*
 * Keeps the offered roots in memory as a copy of the machine store, with the custom entry at index
 * 0 so that an index equals the number in the value's name. Confirm and Remove write the store and
 * keep the copy in step, Confirm by reading it again.
 */
#include "base/settings/RootDirList.h"

#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/settings/StartupFolders.h"
#include "platform/RegistryStore.h"

namespace {

QString NumberedName(int number)
{
    return QStringLiteral("RootDir%1").arg(number);
}

} // namespace

TRootDirList::TRootDirList(QString storeFile)
    : storeFile_(std::move(storeFile))
{
    Reload();
}

QString TRootDirList::CustomEntry()
{
    return Tr("rsEgyeniUtvonal=Egyéni útvonal...");
}

QString TRootDirList::Caption()
{
    return Tr("rsRootDirCaption=A borvika elérési útvonala");
}

void TRootDirList::Reload()
{
    const RegistryStore store(storeFile_);
    entries_ = {CustomEntry()};
    for (int n = 1;; ++n) {
        const QString path = store.ReadString(MachineRegKey, NumberedName(n)).value_or(QString());
        if (path.trimmed().isEmpty())
            break;
        entries_ << WithTrailingSlash(path);
    }
}

QString TRootDirList::StoredRoot() const
{
    return RegistryStore(storeFile_).ReadString(MachineRegKey, QStringLiteral("RootDir")).value_or(QString());
}

void TRootDirList::Confirm(const QString& root, bool addToList)
{
    RegistryStore store(storeFile_);
    // The custom entry counts too, so the size is the next free number: with two stored roots it
    // is 3, giving RootDir3.
    if (addToList)
        store.WriteString(MachineRegKey, NumberedName(int(entries_.size())), root);
    store.WriteString(MachineRegKey, QStringLiteral("RootDir"), root);
    Reload();
}

void TRootDirList::Remove(int index)
{
    if (index <= 0 || index >= entries_.size())
        return;
    entries_.removeAt(index);
    RegistryStore store(storeFile_);
    // The numbered run is deleted first, or its old last value would outlive the shorter list.
    for (int n = 1; store.DeleteValue(MachineRegKey, NumberedName(n)); ++n) {
    }
    for (int n = 1; n < entries_.size(); ++n)
        store.WriteString(MachineRegKey, NumberedName(n), entries_[n]);
}
