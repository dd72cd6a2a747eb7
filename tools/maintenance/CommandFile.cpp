/*
 * Loads a list of file commands and runs them one after another within permitted folders. Each
 * line has its macros expanded and is split at its first two spaces, and its paths are resolved
 * and checked before the command acts. Sources turns a path into record files and ordinary files,
 * and the flag it sets picks the engine or the Qt route for copying, renaming and deleting. A
 * failed command is logged and makes the result false, but the lines after it still run.
 */
#include "tools/maintenance/CommandFile.h"

#include "base/core/CodePage.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tools/maintenance/RecordFileCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace maintenance {
namespace {

// A true record sends the path to the engine's record-file calls, false to Qt's file calls.
struct TSource {
    QString path;
    bool record = false;
};

bool HasWildcard(const QString& name) { return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')); }

// The sources an argument names: record files first, then files and folders
// of the file system; a file name may hold "*" and "?".
QList<TSource> Sources(const QString& argument) {
    // Only the last part of the path is searched for wildcards. A plain name that exists as a
    // record file is taken as that alone. Nothing found gives an empty list, which the callers
    // count as a failure.
    const QFileInfo info(argument);
    const QString folder = info.path();
    if (!HasWildcard(info.fileName())) {
        if (engine::RecordFileExists(NativePath(argument)))
            return {{argument, true}};
        return QFileInfo::exists(argument) ? QList<TSource>{{argument, false}} : QList<TSource>{};
    }
    QList<TSource> found;
    std::vector<std::string> records;
    if (engine::ListRecordFiles(NativePath(folder), info.fileName().toStdString(), records) == engine::status::kOk)
        for (const std::string& name : records)
            found.push_back({folder + QLatin1Char('/') + QString::fromStdString(name), true});
    // Folders match the pattern as well as files.
    const QStringList names = QDir(folder).entryList({info.fileName()}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        found.push_back({folder + QLatin1Char('/') + name, false});
    return found;
}

// Into a folder that exists (or one the command names with a trailing
// separator) the source goes under its own name.
QString TargetFor(const QString& source, const QString& target, bool many) {
    // With several sources the target has to be a folder, or they would all land on one name.
    // Source D/a.ini with the existing folder E gives E/a.ini; with a target E/b.ini that is no
    // folder, the name stays.
    if (many || QFileInfo(target).isDir())
        return target + QLatin1Char('/') + QFileInfo(source).fileName();
    return target;
}

bool CopyOne(const TSource& source, const QString& target) {
    // Creates the missing folders above the target; it also succeeds when they exist already.
    if (!QDir().mkpath(QFileInfo(target).path()))
        return false;
    if (source.record)
        return engine::CopyRecordFile(NativePath(source.path), NativePath(target)) == engine::status::kOk;
    QFile in(source.path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    // QSaveFile replaces the target only at commit, so a failed or short write leaves an earlier
    // file as it was. The whole source is read into memory.
    return out.open(QIODevice::WriteOnly) && out.write(in.readAll()) == in.size() && out.commit();
}

bool RenameOne(const TSource& source, const QString& target) {
    if (!QDir().mkpath(QFileInfo(target).path()))
        return false;
    if (source.record)
        return engine::RenameRecordFile(NativePath(source.path), NativePath(target)) == engine::status::kOk;
    // QFile::rename does not overwrite: an existing target makes it fail, while CopyOne replaces
    // one.
    return QFile::rename(source.path, target);
}

bool DeleteOne(const TSource& source) {
    // The engine deletes a record file outright; only ordinary files and folders go to the trash.
    if (source.record)
        return engine::DeleteRecordFile(NativePath(source.path)) == engine::status::kOk;
    // Without the user's data folder Qt's trash falls back to the current folder.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return !data.isEmpty() && QDir().mkpath(data) && QFile::moveToTrash(source.path);
}

} // namespace

bool LoadCommandFile(const QString& file, QStringList& lines, const TLogLine& log) {
    lines.clear();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Állomány olvasási hiba: ") + file, TMark::Red);
        log(QString(), TMark::None);
        return false;
    }
    for (QByteArray line : in.readAll().split('\n')) {
        // Splitting at the line feed leaves the carriage return of a Windows line end, which would
        // otherwise stick to the last argument.
        if (line.endsWith('\r'))
            line.chop(1);
        lines << FromCp1250(line);
    }
    if (lines.isEmpty())
        lines << QString();
    lines[0] = file;
    return true;
}

QString ExpandToolMacros(QString text, const TCommandFolders& folders, const QString& company) {
    // The macros are replaced in turn and in any letter case, so text put in by one step is seen
    // by the later ones.
    text.replace(QStringLiteral("%PROGRAM%"), folders.program, Qt::CaseInsensitive);
    text.replace(QStringLiteral("%ADAT%"), folders.data, Qt::CaseInsensitive);
    text.replace(QStringLiteral("%UGYV%"), folders.root, Qt::CaseInsensitive);
    text.replace(QStringLiteral("%CEG%"), company, Qt::CaseInsensitive);
    return text;
}

bool RunCommandFile(const QStringList& lines, const QString& company, const TCommandFolders& folders,
                    const TLogLine& log) {
    if (lines.isEmpty())
        return true;
    log(QStringLiteral("***") + lines[0] + (company.isEmpty() ? QString() : QLatin1Char(' ') + company) +
            QStringLiteral(" ***"),
        TMark::Blue);
    // Commands work inside the installation only.
    QStringList allowed{QDir::cleanPath(folders.root)};
    if (!folders.data.isEmpty())
        allowed << QDir::cleanPath(folders.data);
    // Turns an argument into a clean absolute path and tells whether it lies in an allowed folder;
    // a refusal is logged here, so the callers only clear ok. A relative path is joined straight
    // to the program folder, which therefore needs its trailing separator.
    auto resolve = [&](const QString& argument, QString& path) {
        path = QDir::fromNativeSeparators(argument);
        if (QDir::isRelativePath(path))
            path = folders.program + path;
        // Folds ".." before the comparison: with the root /inst, /inst/a/../../x becomes /x and is
        // refused.
        path = QDir::cleanPath(path);
        // The added slash keeps /inst2/x from passing as a path within /inst. An empty folder is
        // skipped, as otherwise every path starting with a slash would match it.
        for (const QString& inside : allowed)
            if (!inside.isEmpty() && (path == inside || path.startsWith(inside + QLatin1Char('/'))))
                return true;
        log(QStringLiteral("A(z) %1 a telepítés könyvtárán kívül esik, a parancs nem fut.").arg(path), TMark::Red);
        return false;
    };
    bool ok = true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const QString line = ExpandToolMacros(lines[i], folders, company);
        log(line, TMark::Blue);
        // Only the last argument can hold spaces: "copy a.ini b c.ini" gives the command copy, the
        // source a.ini and the target "b c.ini".
        const qsizetype first = line.indexOf(QLatin1Char(' '));
        const QString command = first < 0 ? line : line.left(first);
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(' '), first + 1);
        const QString from = first < 0 ? QString() : second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
        const QString to = second < 0 ? QString() : line.mid(second + 1);
        QString source, target;
        auto fail = [&](const QString& text) {
            log(text, TMark::Red);
            ok = false;
        };
        if (command == QStringLiteral("copy") || command == QStringLiteral("ren")) {
            const bool copy = command == QStringLiteral("copy");
            // "ren a.ini b.ini" renames within the first argument's folder.
            const QString named = !copy && !to.contains(QLatin1Char('/')) && !to.contains(QLatin1Char('\\'))
                                      ? QFileInfo(QDir::fromNativeSeparators(from)).path() + QLatin1Char('/') + to
                                      : to;
            // Both ends are checked before any file is touched.
            if (!resolve(from, source) || !resolve(named, target)) {
                ok = false;
                continue;
            }
            const QList<TSource> sources = Sources(source);
            bool done = !sources.isEmpty();
            for (const TSource& one : sources) {
                const QString into = TargetFor(one.path, target, sources.size() > 1 || HasWildcard(source));
                // The call stands before "&& done", so the remaining sources are still tried after
                // one fails.
                done = (copy ? CopyOne(one, into) : RenameOne(one, into)) && done;
            }
            if (!done)
                fail(QStringLiteral("Hiba a másolás közben! "));
        } else if (command == QStringLiteral("del")) {
            if (!resolve(from, source)) {
                ok = false;
                continue;
            }
            const QList<TSource> sources = Sources(source);
            bool done = !sources.isEmpty();
            for (const TSource& one : sources)
                done = DeleteOne(one) && done;
            if (!done)
                fail(QStringLiteral("Hiba a törlés közben! "));
        } else if (command == QStringLiteral("md")) {
            if (!resolve(from, target)) {
                ok = false;
                continue;
            }
            // Creates missing parent folders too and succeeds when the folder is already there, so
            // the command can be repeated.
            if (!QDir().mkpath(target))
                fail(QStringLiteral("Hiba a könyvtár létrehozása közben közben! "));
        } else {
            // Command words match in lower case only, so "COPY" ends here as well.
            fail(QStringLiteral("Ismeretlen parancs: ") + command);
        }
    }
    log(QString(), TMark::None);
    return ok;
}

} // namespace maintenance
