#include "app/startup/ConvertPasswords.h"

#include "app/records/users/ClearPasswords.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/settings/StartupFolders.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/InstallationBackend.h"
#include "engine/RecordFiles.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void PrintLines(const QString& text, const QStringList& names)
{
    for (const QString& name : names)
        std::printf("%s\n", (text + name).toLocal8Bit().constData());
}

} // namespace

int ConvertClearPasswordsOfInstallation(const char* rootFolder)
{
    const QString root = WithTrailingSlash(QDir(QFile::decodeName(rootFolder)).absolutePath());
    engine::NameInstallationRoot(QFile::encodeName(root).toStdString());
    const QString programDir = root + QStringLiteral("Program/");
    const QString path = programDir + QStringLiteral("USERSNAM.DAT");
    if (!engine::RecordFileExists(QFile::encodeName(path).toStdString())) {
        std::fprintf(stderr, "%s\n",
                     (Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")) + u' ' + path)
                         .toLocal8Bit()
                         .constData());
        return 1;
    }
    // Record files find the data dictionary through the settings' program folder.
    PrgIni().ProgramDir = programDir;
    try {
        TTopUsersNam users(programDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
        const TClearPasswords found = HashClearPasswords(users);
        // Nothing written tells nothing: a user who may not write the file hears so all the same.
        if (found.Converted.isEmpty())
            CheckUsersFileWritable(users);
        PrintLines(ClearPasswordsHashedText(), found.Converted);
        PrintLines(UsersWithoutPasswordText(), found.WithoutPassword);
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
