// The menu file MENUW.DAT of the program folder: the groups and functions of
// the main menu (kind 1) and their help texts (kind 2). The main menu panel
// reads entries by id, by record position and by parent; the help pane reads
// help texts by id or, failing that, by the entry's code and module.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TTopFile;

// One kind-1 record, its texts converted from the DOS code page.
struct TMenuEntry {
    int ParentId = 0;
    int Id = 0;
    QString Code;     // empty for a group
    QString Module;   // up to 3 characters
    QString Caption;  // trimmed
    QString Command;  // "/c:topic", "/i:icon", or the command of an EXECUTE entry
    std::int32_t RecordPosition = 0;

    bool IsGroup() const { return Code.isEmpty(); }
    bool IsExecute() const { return Code == QLatin1String("EXECUTE"); }
    // The text after "/c:" or "/i:" up to the next switch or the end; empty without it.
    QString HelpTopic() const;
    QString IconName() const;
    // The program and the arguments of an EXECUTE entry: the command is split
    // (blanks, double quotes) before its macros are expanded, so that a
    // folder with blanks stays one program path or one argument.
    void ExecuteCommand(QString& program, QStringList& arguments) const;
};

// The raw layout of a kind-2 record beyond the shared 19 bytes.
constexpr int MenuHelpRecordLength = 454;
constexpr int MenuHelpLineCount = 14;
constexpr int MenuHelpLineWidth = 31;  // a short string of at most 30 characters
constexpr int MenuHelpLinesOffset = 19;

class TMenuFile {
public:
    static QString FileName() { return QStringLiteral("MENUW.DAT"); }

    // Opens the program folder's menu file for reading; a failed open leaves
    // IsOpen() false with the engine's status in Status().
    TMenuFile();
    ~TMenuFile();
    TMenuFile(const TMenuFile&) = delete;
    TMenuFile& operator=(const TMenuFile&) = delete;

    bool IsOpen() const { return open_; }
    int Status() const;

    bool ReadEntry(int id, TMenuEntry& entry);
    bool ReadEntryAt(std::int32_t position, TMenuEntry& entry);
    // The kind-1 children of a parent in key order.
    std::vector<TMenuEntry> Children(int parentId);
    // The 14 help lines of an entry id; false when it has no help text.
    bool ReadHelp(int id, QStringList& lines);
    bool ReadHelpByCode(const QString& code, const QString& module, QStringList& lines);

private:
    bool Read(std::uint16_t op, std::uint8_t keyNum, void* key, QByteArray& buffer);
    // False for a record of another kind.
    bool ParseEntry(const QByteArray& buffer, TMenuEntry& entry);
    bool ReadHelpRecord(std::uint8_t keyNum, void* key, QStringList& lines);

    std::unique_ptr<TTopFile> file_;
    bool open_ = false;
};

// Writers of the two record kinds (texts given as they are shown); the
// default menu and the tests build menu files with them.
QByteArray MenuEntryRecord(int parentId, int id, const QString& code, const QString& module,
                           const QString& caption, const QString& command);
QByteArray MenuHelpRecord(int parentId, int id, const QString& code, const QString& module,
                          const QStringList& lines);
