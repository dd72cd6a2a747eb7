#include "app/processes/rules/FiledFiles.h"

#include "base/core/TPrfStdBasics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>

#include <sys/xattr.h>

namespace processes {
namespace {

constexpr char kProcessedAttribute[] = "user.ugyvitel.processed";

QString ProcessedListPath(const QString& path)
{
    return QFileInfo(path).absolutePath() + QStringLiteral("/.ugyvitel-processed");
}

QStringList ProcessedList(const QString& listPath)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool SetListedMark(const QString& path, bool processed)
{
    const QString listPath = ProcessedListPath(path);
    const QString name = QFileInfo(path).fileName();
    QStringList names = ProcessedList(listPath);
    names.removeAll(name);
    if (processed)
        names.append(name);
    QSaveFile file(listPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(names.join(u'\n').toUtf8() + (names.isEmpty() ? "" : "\n"));
    return file.commit();
}

bool NoAttributes(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The file name part of an attachment name, whose folders may be written
// with either separator.
QString FilePart(const QString& name)
{
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(slash + 1);
}

void MarkInFolder(const QString& folder, const QString& name, bool processed)
{
    const QString part = FilePart(name);
    if (part.isEmpty())
        return;
    const QString path = FindFileNoCase(folder, part);
    if (QFileInfo(path).isFile())
        SetProcessedMark(path, processed);
}

} // namespace

bool SetProcessedMark(const QString& path, bool processed)
{
    const QByteArray file = QFile::encodeName(path);
    const int result = processed ? setxattr(file.constData(), kProcessedAttribute, "1", 1, 0)
                                 : removexattr(file.constData(), kProcessedAttribute);
    if (result == 0 || (!processed && errno == ENODATA)) {
        // A mark listed while the attribute could not be written goes too.
        if (!processed && ProcessedList(ProcessedListPath(path)).contains(QFileInfo(path).fileName()))
            return SetListedMark(path, false);
        return true;
    }
    return NoAttributes(errno) && SetListedMark(path, processed);
}

bool HasProcessedMark(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    char value = 0;
    if (getxattr(file.constData(), kProcessedAttribute, &value, sizeof value) >= 0)
        return true;
    return ProcessedList(ProcessedListPath(path)).contains(QFileInfo(path).fileName());
}

void MarkFiledFile(const QString& sourceFolder, const QString& oldName, const QString& newName)
{
    const QString folder = sourceFolder.trimmed();
    const QString oldFile = oldName.trimmed();
    const QString newFile = newName.trimmed();
    if (folder.isEmpty() || oldFile.toUpper() == newFile.toUpper())
        return;
    if (!oldFile.isEmpty())
        MarkInFolder(folder, oldFile, false);
    MarkInFolder(folder, newFile, true);
}

} // namespace processes
