// The knowledge base's record files of one run: the user file of the
// program folder, opened before the login, and the database's files, opened
// once a database is chosen. The topic and keyword files have a second,
// read-only handle for the look-ups made while a loop walks the first one.
// All are read through the dictionary KBAS.BFL of the program folder.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class TTopFile;

namespace kbas {

// Record lengths and the topic text's place behind the fixed part.
inline constexpr int kTopicFixedLength = 111;
inline constexpr int kTopicTextAt = 113;
inline constexpr int kTopicTextLimit = 57000;
inline constexpr int kTopicReadLength = kTopicTextAt + kTopicTextLimit;
inline constexpr char kDictionaryName[] = "KBAS.BFL";
inline constexpr char kTopicFileName[] = "KBADAT.BDT";

// The dictionary the program's record files are read through.
void UseKnowledgeBaseDictionary();

struct TKbaFiles {
    TKbaFiles();
    ~TKbaFiles();
    TKbaFiles(const TKbaFiles&) = delete;
    TKbaFiles& operator=(const TKbaFiles&) = delete;

    // Raise the record-file error of the file that fails to open.
    void OpenUsers(const QString& programDir);
    void OpenDatabase(const QString& dataDir);
    // The database's handles closed, the user file's kept.
    void CloseDatabase();
    bool DatabaseOpen() const { return Topics != nullptr; }
    // The merged mail messages' file, opened at its first use; a database
    // made before the file was there gets it empty then.
    TTopFile& MergedMail();

    std::unique_ptr<TTopFile> Users;         // KBAUSERS.BDT
    std::unique_ptr<TTopFile> Topics;        // KBADAT.BDT
    std::unique_ptr<TTopFile> TopicsRead;    // KBADAT.BDT, read-only
    std::unique_ptr<TTopFile> Keywords;      // KEYWORDS.BDT
    std::unique_ptr<TTopFile> KeywordSearch; // KEYWORDS.BDT, the search's
    std::unique_ptr<TTopFile> AttFiles;      // ATTFILES.BDT
    std::unique_ptr<TTopFile> Links;         // KBALINKS.BDT
    std::unique_ptr<TTopFile> Bookmarks;     // BOOKMARK.BDT
    std::unique_ptr<TTopFile> Marks;         // NEWDAT.BDT
    std::unique_ptr<TTopFile> Mails;         // KBAMAIL.BDT, by MergedMail
    QString DataDir;
};

// The databases under a root folder: the entries (and ".") whose store holds
// the topic file, in their own spelling, in the order of the folder listing; "NULL",
// "NULL6" and ".." are never listed.
QStringList ListDatabases(const QString& rootDir);
// The database folder of a listed name on a case-sensitive disk: the entry
// of the root whose name matches without regard to case, with "/".
QString DatabaseFolder(const QString& rootDir, const QString& name);

// The names of a database's record files, the topic file first.
QStringList DatabaseFileNames();

// The record files of a new, empty database (and the user file when the
// program folder has none) made from the templates of a Null folder; the
// engine's status, 0 when done.
int CreateDatabase(const QString& nullDir, const QString& dataDir);
int CreateUserFile(const QString& nullDir, const QString& programDir);

} // namespace kbas
