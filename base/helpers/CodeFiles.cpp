/*
 * Decides from owners and permission bits whether a file may run, and looks up the external
 * programs started by name. CodeFileRefusal steps from the file up to the installation root and
 * hands each lstat result to Fault; the first fault ends the walk and Refused wraps it into the
 * message. The root's status is read once beforehand, because its owner is the measure for
 * everything below it. SystemProgram is a separate lookup that does not pass through this check.
 */
#include "base/helpers/CodeFiles.h"

#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

QString Refused(const QString& path, const QString& why)
{
    return Tr(u"rsCodeFileRefused=A program nem indítja el és nem tölti be: %1 (%2)"_qs).arg(path, why);
}

// Why the one file or folder fails, empty when it passes.
QString Fault(const QString& at, const struct stat& status, uid_t owner)
{
    if (S_ISLNK(status.st_mode))
        return Tr(u"rsCodeFileLink=%1 hivatkozás"_qs).arg(at);
    if (status.st_uid != owner && status.st_uid != 0)
        return Tr(u"rsCodeFileOwner=%1 nem a telepítés tulajdonosáé"_qs).arg(at);
    // One of the two bits is enough: mode 0775 fails through the group bit, 0755 passes.
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return Tr(u"rsCodeFileWritable=%1 másnak is írható"_qs).arg(at);
    return {};
}

} // namespace

QString CodeFileRefusal(const QString& path)
{
    const QString root = QDir::cleanPath(QFileInfo(PrgIni().RootDir).absoluteFilePath());
    const QString file = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat rootStatus{};
    // The added slash keeps a neighbour such as /opt/app2 from passing as part of /opt/app. The
    // matching prefix also guarantees that the loop below arrives at root by dropping one name at
    // a time.
    if (PrgIni().RootDir.isEmpty() || !file.startsWith(root + u'/') ||
        stat(QFile::encodeName(root).constData(), &rootStatus) != 0)
        return Refused(path, Tr(u"rsCodeFileOutside=nincs a telepítés mappájában"_qs));
    // Below the root no link is followed; the root itself may be reached through one.
    for (QString at = file; at != root; at = QFileInfo(at).path()) {
        struct stat status{};
        if (lstat(QFile::encodeName(at).constData(), &status) != 0)
            return Refused(path, Tr(u"rsCodeFileMissing=%1 nem található"_qs).arg(at));
        if (const QString fault = Fault(at, status, rootStatus.st_uid); !fault.isEmpty())
            return Refused(path, fault);
    }
    // stat has already followed a link at the root and the owner is compared with itself, so only
    // the write bits can still fail here.
    const QString fault = Fault(root, rootStatus, rootStatus.st_uid);
    return fault.isEmpty() ? QString() : Refused(path, fault);
}

QString SystemProgram(const QString& name)
{
    const QByteArray setting = qgetenv("UGYVITEL_" + name.toUpper().toLatin1());
    // A setting that is present decides alone: if it names no executable file by an absolute path
    // the result is empty, and the system folders are not tried.
    if (!setting.isEmpty()) {
        const QFileInfo named(QFile::decodeName(setting));
        return named.isAbsolute() && named.isFile() && named.isExecutable() ? named.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}
