/*
 * Packs files into a zip archive and unpacks one into a folder through libzip. Zip expands the
 * list of names to files, adds them to the archive or to a working copy of it, and puts the
 * finished copy in place at the end. Unzip checks each entry's name and folder before it writes,
 * and replaces existing files whole. Files that fail are logged and counted while the run goes on.
 * Both end every path through Completed, which adds a summary to the shared log; the log grows
 * over several runs until ShowLog has shown and cleared it.
 */
#include "base/zip/TXZip.h"

#include "base/containers/PlainControls.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/zip/TZipLogForm.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>

#include <zip.h>

#include <cstdio>
#include <memory>

namespace {

// A file replaced by Unzip: a warning of the 300-319 range.
constexpr int WarningReplaced = 301;

int OpenResult(int libzipError)
{
    switch (libzipError) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
        return TXZip::ResultZipOpen;
    case ZIP_ER_NOZIP:
        return TXZip::ResultNotZip;
    default:
        return TXZip::ResultZipRead;
    }
}

// The files a list entry names: a folder's files with its subfolders, the
// matches of a wildcard name, or the file itself (which may be missing).
QStringList FilesOf(const QString& entry)
{
    const QFileInfo info(entry);
    if (info.isDir()) {
        QStringList files;
        QDirIterator walk(info.absoluteFilePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (walk.hasNext())
            files << walk.next();
        // The directory walk gives no fixed order; sorting makes the order of the archive
        // repeatable.
        files.sort();
        return files;
    }
    const QString name = info.fileName();
    // A plain name is returned even if no such file exists, so that Zip logs it as skipped instead
    // of silently passing over it.
    if (!name.contains(u'*') && !name.contains(u'?'))
        return {info.absoluteFilePath()};
    QStringList files;
    // Only the last part of the path is matched against the wildcard, and subfolders are not
    // searched.
    for (const QFileInfo& match : QDir(info.path(), name, QDir::Name, QDir::Files | QDir::Hidden).entryInfoList())
        files << match.absoluteFilePath();
    return files;
}

// An entry name that stays inside the target folder: relative, no "..",
// no drive; backslashes count as separators.
bool SafeEntryName(const QString& name)
{
    // A colon is refused anywhere in the name, not only after a drive letter.
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':'))
        return false;
    // Whole parts are compared: "a/../b" is refused, while "a..b" passes.
    for (const QString& part : name.split(QRegularExpression(QStringLiteral("[/\\\\]"))))
        if (part == QStringLiteral(".."))
            return false;
    return true;
}

// The slash after root keeps siblings out: "/out2/x" does not count as inside "/out". Both paths
// must be in canonical form, as this is a plain text comparison.
bool Inside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root + u'/');
}

// Makes the folder of the relative path under root one level at a time; each
// level that exists already must be a folder whose real path is inside root,
// so that nothing is made through a link that points elsewhere. False when
// the folder cannot be made so.
bool MakeFolderInside(const QString& root, const QString& relative)
{
    QString at = root;
    for (const QString& part : relative.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        const QString next = at + u'/' + part;
        const QFileInfo info(next);
        // exists() follows links and is false for a link whose target is missing, so isSymLink is
        // asked as well. Such a link is not created over, and the isDir test below then refuses
        // it.
        if (!info.exists() && !info.isSymLink() && !QDir(at).mkdir(part))
            return false;
        // Asked anew, since the first QFileInfo describes the state before mkdir.
        const QFileInfo made(next);
        if (!made.isDir() || !Inside(made.canonicalFilePath(), root))
            return false;
        // The next level starts from the real path, so links inside root are already resolved when
        // the following parts are checked.
        at = made.canonicalFilePath();
    }
    return true;
}

} // namespace

// The log form has no parent, so this object owns it and deletes it in the destructor.
TXZip::TXZip(QObject* parent)
    : QObject(parent), logForm_(new TZipLogForm)
{
}

TXZip::~TXZip()
{
    delete logForm_;
}

// Every result except success ends with its code, for example " [515]", which keeps codes sharing
// a text apart.
QString TXZip::ResultText(int code)
{
    QString text;
    if (code == ResultOk)
        return Tr(QStringLiteral("rsMentOk=A művelet sikeresen befejeződött"));
    if (code == ResultOpenFile)
        text = Tr(QStringLiteral("rsZIP103=Nyitott álllomány"));
    else if ((code >= 300 && code <= 319) || code == ResultWarnings)
        text = Tr(QStringLiteral("rsZIP526=Figyelmeztetés"));
    else if (code == ResultZipOpen)
        text = Tr(QStringLiteral("rsZIP503=Zip állomány nyitás hiba"));
    else if (code == ResultZipRead)
        text = Tr(QStringLiteral("rsZIP505=Zip állomány olvasási hiba"));
    else if (code == ResultZipWrite)
        text = Tr(QStringLiteral("rsZIP507=Zip állomány írás hiba"));
    else if (code == ResultNothingToDo)
        text = Tr(QStringLiteral("rsZIP509=Nincs teendő"));
    else if (code == 515)
        text = Tr(QStringLiteral("rsZIP515=Több részből álló ZIP állomány nem frissíthető"));
    else if (code == 517)
        text = Tr(QStringLiteral("rsZIP517=Lemezcsere művelet megszakítva"));
    else if (code == ResultNotZip)
        text = Tr(QStringLiteral("rsZIP519=Nem ZIP állomány"));
    else if (code == ResultFilesSkipped)
        text = Tr(QStringLiteral("rsZIP527=Legalább egy állomány mentése nem sikerült!"));
    else
        text = Tr(QStringLiteral("rsZIPError=ZIP hiba!"));
    return text + QStringLiteral(" [") + QString::number(code) + u']';
}

void TXZip::Skipped(const QString& file, int reason)
{
    log_ << file + u' ' + ResultText(reason);
}

void TXZip::Warning(const QString& file, int code)
{
    // Code 323 is not logged when the name holds an asterisk; with any other name or code the line
    // is added.
    if (code == 323 && file.contains(u'*'))
        return;
    log_ << file + u' ' + ResultText(code);
}

int TXZip::Completed(int result, int processed, int skipped)
{
    // This changes the returned result as well as the logged one, so callers must return what
    // Completed gives back. The warning lines already in the log stay.
    if (result == ResultWarnings && !ReportWarnings)
        result = ResultOk;
    log_ << QString() << ZipFilename + QStringLiteral(": ")
         << QString::number(processed) + QStringLiteral(" feldolgozott állomány")
         << QString::number(skipped) + QStringLiteral(" fel nem dolgozott állomány")
         << QString::number(processed + skipped) + QStringLiteral(" állomány összesen") << QString()
         << ResultText(result);
    return result;
}

int TXZip::Zip()
{
    QStringList files;
    for (const QString& entry : FilesToProcess)
        files << FilesOf(entry);
    // Ends before the archive is opened, so an empty list neither creates nor changes a zip file.
    if (files.isEmpty())
        return Completed(ResultNothingToDo, 0, 0);

    // Built in the temporary folder when one is given, then put in place in
    // one rename, so that a failed run leaves the old zip file as it was.
    const QString target = QFileInfo(ZipFilename).absoluteFilePath();
    QString work = target;
    std::unique_ptr<QTemporaryFile> temporary;
    if (!TempFolder.isEmpty()) {
        temporary = std::make_unique<QTemporaryFile>(QDir(TempFolder).filePath(QStringLiteral("zipXXXXXX.zip")));
        if (!temporary->open())
            return Completed(ResultZipWrite, 0, int(files.size()));
        // The temporary file serves to reserve a unique name. It is removed again because
        // QFile::copy does not overwrite and zip_open is to create the archive when there is no
        // old one. The object still deletes the work file when it goes out of scope.
        temporary->close();
        work = temporary->fileName();
        QFile::remove(work);
        // The existing archive is copied first, so that the run adds to its entries instead of
        // starting an empty archive.
        if (QFileInfo::exists(target) && !QFile::copy(target, work))
            return Completed(ResultZipOpen, 0, int(files.size()));
    }
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(work).constData(), ZIP_CREATE, &error);
    if (!archive)
        return Completed(OpenResult(error), 0, int(files.size()));
    int processed = 0, skipped = 0;
    for (const QString& file : files) {
        const QFileInfo info(file);
        QString name = PreservePaths ? QDir::cleanPath(info.absoluteFilePath()) : info.fileName();
        // The slash at the end limits the match to whole folder names: with base "/data/",
        // "/data/a/b.txt" becomes "a/b.txt", while "/database/x" is not shortened.
        const QString base = QDir::cleanPath(QFileInfo(BaseFolder).absoluteFilePath()) + u'/';
        if (PreservePaths && !BaseFolder.isEmpty() && name.startsWith(base))
            name = name.mid(base.size());
        // Entry names are relative, so a file outside the base folder, such as "/tmp/x", is stored
        // as "tmp/x".
        while (name.startsWith(u'/'))
            name.remove(0, 1);
        zip_source_t* source = nullptr;
        if (info.isFile() && info.isReadable())
            source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
        // A successful add hands the source over to the archive; after a failed one it still
        // belongs to this code and must be freed. The overwrite flag replaces an entry of the same
        // name, so without PreservePaths the later of two equally named files remains.
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            Skipped(file, ResultFilesSkipped);
            ++skipped;
        } else {
            ++processed;
        }
        emit Progress(processed + skipped, int(files.size()));
    }
    // libzip reads the added files and writes the archive only here, so a file counted as
    // processed can still fail now. All files are then reported as not processed, and the archive,
    // still open after a failed close, is discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return Completed(ResultZipWrite, 0, int(files.size()));
    }
    if (work != target) {
        // Copied beside the target first, so that the rename replaces it whole.
        const QString beside = target + QStringLiteral(".new");
        QFile::remove(beside);
        // A rename works only within one file system, and the temporary folder may be on another,
        // hence the copy. std::rename is used because QFile::rename refuses a target that exists.
        if (!QFile::copy(work, beside) || std::rename(QFile::encodeName(beside).constData(),
                                                      QFile::encodeName(target).constData()) != 0) {
            QFile::remove(beside);
            return Completed(ResultZipWrite, 0, int(files.size()));
        }
    }
    // Skipped files do not undo the run: the archive with the remaining files is already in place.
    return Completed(skipped > 0 ? ResultFilesSkipped : ResultOk, processed, skipped);
}

int TXZip::Unzip()
{
    int error = 0;
    // ZIP_CHECKCONS makes libzip run stricter consistency checks and refuse an archive that fails
    // them before any file is written.
    zip_t* archive = zip_open(QFile::encodeName(ZipFilename).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return Completed(OpenResult(error), 0, 0);
    if (!QDir().mkpath(UnzipToFolder)) {
        zip_discard(archive);
        return Completed(ResultZipWrite, 0, 0);
    }
    // Taken after mkpath, because the canonical path of a missing folder is empty. The link checks
    // compare real paths with this one.
    const QString root = QFileInfo(UnzipToFolder).canonicalFilePath();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    int processed = 0, skipped = 0;
    bool warned = false;
    for (zip_int64_t index = 0; index < count; ++index) {
        // A name libzip cannot give comes back as null and becomes an empty string, which
        // SafeEntryName refuses, so the entry is skipped.
        const QString name = QString::fromUtf8(zip_get_name(archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS));
        const auto skip = [&](int reason) {
            Skipped(name, reason);
            ++skipped;
        };
        if (!SafeEntryName(name)) {
            skip(ResultFilesSkipped);
        } else if (name.endsWith(u'/')) {
            // A folder entry: made, not counted.
            if (!MakeFolderInside(root, name))
                skip(ResultFilesSkipped);
        } else {
            const QString path = QDir(root).filePath(name);
            const QFileInfo file(path);
            // A folder that is a link to elsewhere is not written through,
            // nor a file that links elsewhere.
            if (!MakeFolderInside(root, name.section(u'/', 0, -2)) ||
                (file.isSymLink() && !Inside(file.canonicalFilePath(), root))) {
                skip(ResultFilesSkipped);
            } else if (zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(index), 0)) {
                // A new file is written in place and removed again on a
                // failure; a file that exists is replaced whole through a
                // save file, so that a failure leaves it as it was.
                const bool replaces = QFileInfo::exists(path);
                // Both objects are constructed but only the one chosen by replaces is opened;
                // constructing them does not touch the disk.
                QSaveFile replacement(path);
                QFile fresh(path);
                QFileDevice& out = replaces ? static_cast<QFileDevice&>(replacement) : fresh;
                // NewOnly makes the open fail if a file of that name has appeared since the check,
                // instead of overwriting it.
                bool ok = out.open(replaces ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::NewOnly);
                char buffer[65536];
                zip_int64_t read = 0;
                // zip_fread gives 0 at the end of the entry and a negative value on an error. A
                // short write also ends the loop, with ok false and read still positive, which
                // keeps the two failures apart.
                while (ok && (read = zip_fread(entry, buffer, sizeof buffer)) > 0)
                    ok = out.write(buffer, read) == read;
                const bool readFailed = read < 0;
                zip_fclose(entry);
                const auto finish = [&] {
                    if (replaces)
                        return replacement.commit();
                    const bool opened = fresh.isOpen();
                    // Closing flushes buffered bytes, so a full disk may show only here; the error
                    // is therefore asked afterwards.
                    fresh.close();
                    const bool written = opened && fresh.error() == QFileDevice::NoError;
                    if (!written && opened)
                        QFile::remove(path);
                    return written;
                };
                // finish runs only after all data was read and written. If it fails, the branch
                // below finds the new file closed and already removed.
                if (ok && !readFailed && finish()) {
                    ++processed;
                    if (replaces) {
                        Warning(name, WarningReplaced);
                        warned = true;
                    }
                } else {
                    if (replaces)
                        replacement.cancelWriting();
                    else if (fresh.isOpen()) {
                        fresh.close();
                        QFile::remove(path);
                    }
                    skip(readFailed ? ResultZipRead : ResultZipWrite);
                }
            } else {
                skip(ResultZipRead);
            }
        }
        emit Progress(int(index) + 1, int(count));
    }
    // The archive was opened read-only, so it is released without writing anything.
    zip_discard(archive);
    // Skipped entries outrank the warning about replaced files. Folder entries appear in the
    // counts only when they failed.
    return Completed(skipped > 0 ? ResultFilesSkipped : warned ? ResultWarnings : ResultOk, processed, skipped);
}

void TXZip::ShowLog()
{
    logForm_->setWindowTitle(ZipFilename);
    logForm_->Memo->setPlainText(log_.join(u'\n'));
    // The log is cleared only after the modal call returns, so the next run starts an empty one.
    ShowModalScripted(logForm_);
    log_.clear();
    logForm_->Memo->clear();
}
