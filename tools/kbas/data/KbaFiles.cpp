/*
 * Opens, closes, finds and creates the record files of one knowledge base. TKbaFiles holds the
 * handles; OpenDatabase fills the set and remembers the folder, which MergedMail needs later to
 * open or create its own file. The free functions work on folders alone and need no open database.
 * Paths are built by plain joining, so the folders passed in must end in "/".
 */
#include "tools/kbas/data/KbaFiles.h"

#include "base/core/Exceptions.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"
#include "base/tables/EmptyRecordFile.h"
#include "engine/RecordFiles.h"

#include <QDir>
#include <QFile>

namespace kbas {

namespace {

const char* const kDatabaseFiles[] = {"KBADAT.BDT",   "KEYWORDS.BDT", "ATTFILES.BDT",
                                      "KBALINKS.BDT", "BOOKMARK.BDT", "NEWDAT.BDT",
                                      "KBAMAIL.BDT"};
constexpr char kUserFile[] = "KBAUSERS.BDT";

std::unique_ptr<TTopFile> OpenFile(const QString& folder, const char* name, int mode)
{
    return std::make_unique<TTopFile>(folder, QString::fromLatin1(name), mode, nullptr);
}

std::string EnginePath(const QString& folder, const QString& name)
{
    return QFile::encodeName(folder + name).toStdString();
}

} // namespace

void UseKnowledgeBaseDictionary()
{
    if (dict::MainFileName() == QLatin1String(kDictionaryName))
        return;
    // The cache is cleared only on a change of name, so a repeated call keeps what was already
    // loaded.
    dict::MainFileName() = QString::fromLatin1(kDictionaryName);
    dict::ClearCache();
}

// Defined here, where TTopFile is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete a handle.
TKbaFiles::TKbaFiles() = default;
TKbaFiles::~TKbaFiles() = default;

void TKbaFiles::OpenUsers(const QString& programDir)
{
    Users = OpenFile(programDir, kUserFile, 0);
}

void TKbaFiles::OpenDatabase(const QString& dataDir)
{
    DataDir = dataDir;
    Topics = OpenFile(dataDir, "KBADAT.BDT", 0);
    TopicsRead = OpenFile(dataDir, "KBADAT.BDT", -2);
    Keywords = OpenFile(dataDir, "KEYWORDS.BDT", 0);
    KeywordSearch = OpenFile(dataDir, "KEYWORDS.BDT", 0);
    AttFiles = OpenFile(dataDir, "ATTFILES.BDT", 0);
    Links = OpenFile(dataDir, "KBALINKS.BDT", 0);
    Bookmarks = OpenFile(dataDir, "BOOKMARK.BDT", 0);
    Marks = OpenFile(dataDir, "NEWDAT.BDT", 0);
    // A mail handle of the database open before would still belong to its folder; dropping it
    // makes the next MergedMail open the file under the new DataDir.
    Mails.reset();
}

TTopFile& TKbaFiles::MergedMail()
{
    if (Mails)
        return *Mails;
    const QString name = QStringLiteral("KBAMAIL.BDT");
    // An existing file is not created again. When creation fails, the throw leaves Mails null, so
    // a later call tries once more.
    if (!engine::RecordFileExists(EnginePath(DataDir, name)))
        if (const int status = CreateEmptyRecordFile("KBAMAIL.BDT", DataDir + name))
            throw EBorvikaException(DataDir + name + QStringLiteral(" (") + TTopFile::StatusText(status) + u')');
    Mails = OpenFile(DataDir, "KBAMAIL.BDT", 0);
    return *Mails;
}

void TKbaFiles::CloseDatabase()
{
    for (std::unique_ptr<TTopFile>* file :
         {&Topics, &TopicsRead, &Keywords, &KeywordSearch, &AttFiles, &Links, &Bookmarks, &Marks, &Mails})
        file->reset();
}

QStringList DatabaseFileNames()
{
    QStringList names;
    for (const char* name : kDatabaseFiles)
        names << QString::fromLatin1(name);
    return names;
}

QStringList ListDatabases(const QString& rootDir)
{
    QStringList names;
    const QDir root(rootDir);
    QStringList entries = root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotDot,
                                         QDir::Unsorted);
    for (const QString& entry : entries) {
        const QString name = entry.toUpper();
        if (name == QLatin1String("NULL") || name == QLatin1String("NULL6") || name == QLatin1String(".."))
            continue;
        // For a root "/kb/" the entry "Sales" gives "/kb/Sales/", while "." is the root itself and
        // gets no further slash.
        const QString folder = entry == QLatin1String(".") ? rootDir : root.filePath(entry) + u'/';
        // The folder's own spelling: a case-sensitive disk knows no other.
        if (QFileInfo(folder).isDir() && engine::RecordFileExists(EnginePath(folder, QString::fromLatin1(kTopicFileName))))
            names << entry;
    }
    return names;
}

QString DatabaseFolder(const QString& rootDir, const QString& name)
{
    if (name == QLatin1String("."))
        return rootDir;
    const QDir root(rootDir);
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // The name "SALES" finds the entry "Sales"; of two entries that differ only in case the
        // first listed wins. With no match the name is used as given.
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return root.filePath(entry) + u'/';
    }
    return rootDir + name + u'/';
}

int CreateDatabase(const QString& nullDir, const QString& dataDir)
{
    QDir().mkpath(dataDir);
    for (const char* name : kDatabaseFiles) {
        const QString file = QString::fromLatin1(name);
        // The first failing status ends the run; files made before it stay in the folder.
        if (const int status = engine::CreateFromTemplate(EnginePath(nullDir, file), EnginePath(dataDir, file)))
            return status;
    }
    return 0;
}

int CreateUserFile(const QString& nullDir, const QString& programDir)
{
    const QString file = QString::fromLatin1(kUserFile);
    // An existing user file counts as success and is left as it is.
    if (engine::RecordFileExists(EnginePath(programDir, file)))
        return 0;
    return engine::CreateFromTemplate(EnginePath(nullDir, file), EnginePath(programDir, file));
}

} // namespace kbas
