/*
 * Turns records of the menu file into entries and help lines, and builds such records in memory.
 * Each lookup by key packs its values into the byte layout of an index and goes through Read; a
 * lookup by position uses GetDirect. Entries and help texts share the file, so the kind byte is
 * checked before a record is used. Text is converted between the DOS code page and QString at this
 * border. If the file did not open, lookups return false or an empty list.
 */
#include "app/menu/TMenuFile.h"

#include "base/core/CodePage.h"
#include "base/params/ParamTable.h"
#include "base/records/TTopFile.h"
#include "schema/records/MENUW.h"

#include <QProcess>

#include <algorithm>
#include <cstring>

namespace {

using schema::MENUW_Record;

constexpr std::uint8_t EntryKind = 1;
constexpr std::uint8_t HelpKind = 2;
constexpr std::int8_t ReadOnlyMode = -2;

enum : std::uint16_t {
    OpGetEqual = 5,
    OpGetNext = 6,
    OpGetGreaterOrEqual = 9,
};

QString FromDos(QByteArrayView bytes)
{
    return FromCp1250(DosToCp1250(bytes));
}

QByteArray ToDos(const QString& text)
{
    return Cp1250ToDos(ToCp1250(text));
}

// A short string field: length byte, then the text.
QString ShortString(const char* field, int capacity)
{
    // A length byte beyond the field is cut to its capacity: in a 9-byte field, 200 reads as 8, so
    // the read stays inside the record.
    const int length = std::min<int>(static_cast<std::uint8_t>(field[0]), capacity - 1);
    return FromDos(QByteArrayView(field + 1, length));
}

// Cuts the text after conversion, by bytes, and fills the rest with blanks: "AB" in 9 bytes is the
// length 2, the two letters and six blanks. Keys and records are both padded this way, so they
// agree byte for byte.
void PutShortString(char* field, int capacity, const QString& text)
{
    const QByteArray bytes = ToDos(text).left(capacity - 1);
    std::memset(field, ' ', capacity);
    field[0] = static_cast<char>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), bytes.size());
}

void PutFixed(char* field, int width, const QString& text)
{
    const QByteArray bytes = ToDos(text).left(width);
    std::memset(field, ' ', width);
    std::memcpy(field, bytes.constData(), bytes.size());
}

std::int16_t MenuRecordParent(const QByteArray& buffer)
{
    std::int16_t parent = 0;
    std::memcpy(&parent, buffer.constData(), sizeof parent);
    return parent;
}

#pragma pack(push, 1)
// Packed to 3 bytes; natural alignment would append a fourth that is no part of the key.
struct TIdKey {
    std::int16_t Id;
    std::uint8_t Kind;
};
struct TCodeKey {
    char Code[9];
    char Module[4];
    std::uint8_t Kind;
};
#pragma pack(pop)

QString SwitchValue(const QString& command, QLatin1StringView name)
{
    // With "/c:help /i:icon", "/c:" gives "help", ending at the blank before the next slash, and
    // "/i:" gives "icon", running to the end.
    const qsizetype at = command.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype from = at + name.size();
    // A command may carry both switches; each value ends where the next begins.
    const qsizetype next = command.indexOf(QLatin1String(" /"), from);
    return command.mid(from, next < 0 ? -1 : next - from).trimmed();
}

} // namespace

QString TMenuEntry::HelpTopic() const
{
    return SwitchValue(Command, QLatin1StringView("/c:"));
}

QString TMenuEntry::IconName() const
{
    return SwitchValue(Command, QLatin1StringView("/i:"));
}

// The program name ends at the first blank. Macros are expanded after splitting, so a value that
// contains blanks stays within one argument.
void TMenuEntry::ExecuteCommand(QString& program, QStringList& arguments) const
{
    const auto expand = [](const QString& text) { return FromCp1250(ExpandMacros(ToCp1250(text))); };
    const qsizetype blank = Command.indexOf(u' ');
    program = expand(blank < 0 ? Command : Command.left(blank));
    arguments.clear();
    if (blank >= 0)
        for (const QString& argument : QProcess::splitCommand(Command.mid(blank + 1)))
            arguments << expand(argument);
}

TMenuFile::TMenuFile()
{
    file_ = std::make_unique<TTopFile>();
    // A failed open raises no message here; the caller learns of it from Status().
    file_->ErrorMsg = false;
    file_->PrepareOpen(QStringLiteral("program"), FileName(), ReadOnlyMode, FileName());
    open_ = file_->Status == 0;
    // Once open, an engine failure of a read is shown like any other.
    file_->ErrorMsg = open_;
}

TMenuFile::~TMenuFile() = default;

int TMenuFile::Status() const
{
    return file_->Status;
}

bool TMenuFile::Read(std::uint16_t op, std::uint8_t keyNum, void* key, QByteArray& buffer)
{
    // Buffer and DataLen are set anew for each call: the engine returns the length read in
    // DataLen, and the zeros keep a shorter record from showing remains of an earlier one.
    buffer.fill('\0', MenuHelpRecordLength);
    file_->DataLen = static_cast<std::uint16_t>(buffer.size());
    return open_ && file_->btrv(op, buffer.data(), keyNum, key);
}

bool TMenuFile::ParseEntry(const QByteArray& buffer, TMenuEntry& entry)
{
    MENUW_Record record;
    std::memcpy(&record, buffer.constData(), sizeof record);
    if (record.tipus != EntryKind)
        return false;
    entry.ParentId = record.szulo;
    entry.Id = record.id;
    entry.Code = ShortString(record.kod, sizeof record.kod).trimmed();
    entry.Module = ShortString(record.modul, sizeof record.modul).trimmed();
    entry.Caption = FromDos(QByteArrayView(record.nev, sizeof record.nev)).trimmed();
    entry.Command = ShortString(record.parancs, sizeof record.parancs).trimmed();
    // Asks for the position of the record just read, so no other read may come between. A failure
    // gives 0, which ReadEntryAt refuses.
    std::int32_t position = 0;
    entry.RecordPosition = file_->GetPosition(position) ? position : 0;
    return true;
}

bool TMenuFile::ReadEntry(int id, TMenuEntry& entry)
{
    std::uint8_t key[255] = {};
    const TIdKey value{static_cast<std::int16_t>(id), EntryKind};
    std::memcpy(key, &value, sizeof value);
    QByteArray buffer;
    return Read(OpGetEqual, 1, key, buffer) && ParseEntry(buffer, entry);
}

bool TMenuFile::ReadEntryAt(std::int32_t position, TMenuEntry& entry)
{
    if (!open_ || position <= 0)
        return false;
    QByteArray buffer(MenuHelpRecordLength, '\0');
    std::uint8_t key[255] = {};
    file_->DataLen = static_cast<std::uint16_t>(buffer.size());
    return file_->GetDirect(position, buffer.data(), 1, key) && ParseEntry(buffer, entry);
}

// Key 0 starts with the parent id; the zeros behind it let the search begin at the front of that
// parent's records. The key buffer must stay untouched between calls, since reading on continues
// from it. The loop ends at the first record of another parent, and help records on the way are
// skipped.
std::vector<TMenuEntry> TMenuFile::Children(int parentId)
{
    std::vector<TMenuEntry> children;
    std::uint8_t key[255] = {};
    const TIdKey value{static_cast<std::int16_t>(parentId), 0};
    std::memcpy(key, &value, sizeof value);
    QByteArray buffer;
    TMenuEntry entry;
    for (std::uint16_t op = OpGetGreaterOrEqual; Read(op, 0, key, buffer); op = OpGetNext) {
        if (MenuRecordParent(buffer) != parentId)
            break;
        if (ParseEntry(buffer, entry))
            children.push_back(entry);
    }
    return children;
}

bool TMenuFile::ReadHelpRecord(std::uint8_t keyNum, void* key, QStringList& lines)
{
    QByteArray buffer;
    if (!Read(OpGetEqual, keyNum, key, buffer))
        return false;
    // One missing byte is accepted, as the last byte of a help record holds no text. A failed
    // check leaves the caller's lines unchanged.
    if (static_cast<std::uint8_t>(buffer[5]) != HelpKind || file_->DataLen < MenuHelpRecordLength - 1)
        return false;
    lines.clear();
    for (int i = 0; i < MenuHelpLineCount; ++i) {
        const char* line = buffer.constData() + MenuHelpLinesOffset + i * MenuHelpLineWidth;
        const int length = std::min<int>(static_cast<std::uint8_t>(line[0]), MenuHelpLineWidth - 1);
        lines << FromDos(QByteArrayView(line + 1, length).trimmed()).trimmed();
    }
    return true;
}

bool TMenuFile::ReadHelp(int id, QStringList& lines)
{
    std::uint8_t key[255] = {};
    const TIdKey value{static_cast<std::int16_t>(id), HelpKind};
    std::memcpy(key, &value, sizeof value);
    return ReadHelpRecord(1, key, lines);
}

bool TMenuFile::ReadHelpByCode(const QString& code, const QString& module, QStringList& lines)
{
    TCodeKey value;
    PutShortString(value.Code, sizeof value.Code, code);
    PutShortString(value.Module, sizeof value.Module, module);
    value.Kind = HelpKind;
    std::uint8_t key[255];
    // Padded with blanks here, unlike the zero-filled id keys.
    std::memset(key, ' ', sizeof key);
    std::memcpy(key, &value, sizeof value);
    return ReadHelpRecord(2, key, lines);
}

QByteArray MenuEntryRecord(int parentId, int id, const QString& code, const QString& module,
                           const QString& caption, const QString& command)
{
    MENUW_Record record;
    std::memset(&record, 0, sizeof record);
    record.szulo = static_cast<std::int16_t>(parentId);
    record.id = static_cast<std::int16_t>(id);
    record.tipus = EntryKind;
    PutShortString(record.kod, sizeof record.kod, code);
    PutShortString(record.modul, sizeof record.modul, module);
    PutFixed(record.nev, sizeof record.nev, caption);
    PutShortString(record.parancs, sizeof record.parancs, command);
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Starts from an entry record with an empty caption and command, enlarges it and overwrites the
// kind at offset 5, where ReadHelpRecord looks for it. Missing lines are stored as empty ones,
// since value() returns an empty string past the end; surplus lines are dropped.
QByteArray MenuHelpRecord(int parentId, int id, const QString& code, const QString& module,
                          const QStringList& lines)
{
    QByteArray record = MenuEntryRecord(parentId, id, code, module, QString(), QString());
    record.resize(MenuHelpRecordLength);
    record[5] = static_cast<char>(HelpKind);
    for (int i = 0; i < MenuHelpLineCount; ++i)
        PutShortString(record.data() + MenuHelpLinesOffset + i * MenuHelpLineWidth, MenuHelpLineWidth,
                       lines.value(i));
    record[MenuHelpRecordLength - 1] = 0;
    return record;
}
