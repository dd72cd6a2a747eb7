/*
 * Throws a message for the user when the root folder is not set or its volume is short of space,
 * and turns a year value into a four-digit year.
 */
#include "app/mainform/FoFormChecks.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/settings/StartupFolders.h"

#include <QStorageInfo>


void CheckRootFolder(const QString& rootDir)
{
    // A lone "/" counts as not set, just like an empty value.
    if (!rootDir.isEmpty() && rootDir != QStringLiteral("/"))
        return;
    const QString value = QStringLiteral(" HKEY_LOCAL_MACHINE\\") + MachineRegKey + QStringLiteral("\\RootDir");
    throw EBorvikaException(
        Tr(QStringLiteral("rsRegistryError=Hiányzik a a következő bejegyzés a Windows Rendszerleíró-adatbázisból "
                          "(Registry-ből): %s . A BORVIKA megfelelő verziójának újra telepítése lehetséges hogy "
                          "megoldja a problémát."))
            .replace(QStringLiteral("%s"), value));
}

QString LowSpaceMessage(const QString& volume, qint64 freeMegabytes)
{
    return QStringLiteral("A \"%1\" meghajtón csak %2 Mb szbad hely van! A program futásához legalább %3 Mb szabad "
                          "kapacitás kell!")
        .arg(volume)
        .arg(freeMegabytes)
        .arg(MinimumFreeMegabytes);
}

void CheckFreeSpace(const QString& folder)
{
    const QStorageInfo storage(folder);
    // A folder whose volume cannot be determined passes without a message.
    if (!storage.isValid())
        return;
    // Whole megabytes, rounded down: 1.9 counts as 1.
    const qint64 freeMegabytes = storage.bytesAvailable() / (1024 * 1024);
    if (freeMegabytes < MinimumFreeMegabytes)
        throw EBorvikaException(LowSpaceMessage(storage.rootPath(), freeMegabytes));
}

int FieldYear(int value)
{
    const int shortYear = YearOfSwitch(QString::number(value)).toInt();
    // The century turns at 80: 79 gives 2079, 80 gives 1980. Text that is no number converts to 0
    // and gives 2000.
    return shortYear < 80 ? 2000 + shortYear : 1900 + shortYear;
}
