/*
 * Holds an INI file in memory as an ordered list of sections, each with an ordered list of key and
 * value pairs. The constructor fills the list, reads search it, writes alter it alone, and nothing
 * reaches the disk until Save writes the whole list back. Comments, blank lines and lines without
 * a meaning are not kept in the list, so a Save drops them. ChangeIniFile wraps load, change and
 * Save in a lock file, for files that several processes change.
 */
#include "tools/kova/common/KovaIniFile.h"

#include "base/core/CodePage.h"
#include "tools/kova/data/EKovaException.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>

namespace kova::common {

namespace {

bool IniNamesEqual(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TKovaIniFile::TKovaIniFile(const QString& fileName) : fileName_(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Points into sections_, which may move when a section is added; that is harmless here because
    // each header line sets the pointer anew.
    Section* current = nullptr;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = FromCp1250(line);
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A header that occurs again, in whatever case, reopens the section already held, so
            // the two parts merge at the place of the first.
            current = &SectionForWrite(trimmed.mid(1, trimmed.size() - 2).trimmed());
            continue;
        }
        const qsizetype equals = text.indexOf(u'=');
        // Lines before the first header belong to no section and are dropped, as are lines without
        // an equals sign.
        if (current == nullptr || equals < 0)
            continue;
        // Only the key is trimmed; the value keeps its blanks and any further equals sign. "Path =
        // a=b" gives the key "Path" and the value " a=b".
        const QString key = text.left(equals).trimmed();
        const QString value = text.mid(equals + 1);
        auto found = std::find_if(current->Entries.begin(), current->Entries.end(),
                                  [&key](const Entry& entry) { return IniNamesEqual(entry.Key, key); });
        // The first of several equal keys wins; later ones are ignored.
        if (found == current->Entries.end())
            current->Entries.push_back({key, value});
    }
}

int TKovaIniFile::IndexOfSection(const QString& name) const
{
    for (size_t index = 0; index < sections_.size(); ++index)
        if (IniNamesEqual(sections_[index].Name, name))
            return int(index);
    return -1;
}

const TKovaIniFile::Section* TKovaIniFile::FindSection(const QString& name) const
{
    const int index = IndexOfSection(name);
    return index < 0 ? nullptr : &sections_[size_t(index)];
}

// Finds the section or appends an empty one. The reference holds only until a section is next
// added or erased.
TKovaIniFile::Section& TKovaIniFile::SectionForWrite(const QString& name)
{
    const int index = IndexOfSection(name);
    if (index >= 0)
        return sections_[size_t(index)];
    sections_.push_back({name, {}});
    return sections_.back();
}

QStringList TKovaIniFile::SectionNames() const
{
    QStringList names;
    for (const Section& section : sections_)
        names.append(section.Name);
    return names;
}

QStringList TKovaIniFile::KeyNames(const QString& section) const
{
    QStringList keys;
    if (const Section* found = FindSection(section))
        for (const Entry& entry : found->Entries)
            keys.append(entry.Key);
    return keys;
}

// Tells a missing key, nullopt, from a key with an empty value, which the typed readers build on.
std::optional<QString> TKovaIniFile::Value(const QString& section, const QString& key) const
{
    const Section* found = FindSection(section);
    if (found == nullptr)
        return std::nullopt;
    for (const Entry& entry : found->Entries)
        if (IniNamesEqual(entry.Key, key))
            return entry.Value;
    return std::nullopt;
}

QString TKovaIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return Value(section, key).value_or(def);
}

int TKovaIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const std::optional<QString> value = Value(section, key);
    if (!value)
        return def;
    bool ok = false;
    // Text, an empty value and a number beyond the range of int all fail here: "3000000000" gives
    // def, " 12 " gives 12.
    const int number = value->trimmed().toInt(&ok);
    return ok ? number : def;
}

bool TKovaIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    // Goes through ReadInteger, so any number but 0 is true, while a word such as "true" is no
    // number and gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TKovaIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Checked before SectionForWrite, so a refused value leaves no new empty section behind.
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw data::EKovaException(
            QStringLiteral("Sortörés nem írható az ini állományba (%1, %2)").arg(section, key));
    Section& target = SectionForWrite(section);
    for (Entry& entry : target.Entries) {
        if (IniNamesEqual(entry.Key, key)) {
            // Only the value changes; the key keeps its place and the spelling it was first held
            // with.
            entry.Value = value;
            return;
        }
    }
    target.Entries.push_back({key, value});
}

void TKovaIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TKovaIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TKovaIniFile::ClearSection(const QString& section)
{
    // A missing section is created empty here, whereas EraseSection leaves the list alone.
    SectionForWrite(section).Entries.clear();
}

void TKovaIniFile::EraseSection(const QString& section)
{
    const int index = IndexOfSection(section);
    if (index >= 0)
        sections_.erase(sections_.begin() + index);
}

void TKovaIniFile::Save() const
{
    QByteArray bytes;
    for (const Section& section : sections_) {
        bytes += ToCp1250(QStringLiteral("[%1]\r\n").arg(section.Name));
        for (const Entry& entry : section.Entries)
            bytes += ToCp1250(entry.Key + u'=' + entry.Value) + "\r\n";
        // A blank line closes each section: section A with x=1 is written as "[A]", "x=1" and an
        // empty line. The constructor skips that line when reading.
        bytes += "\r\n";
    }
    QSaveFile file(fileName_);
    // The steps run in this order and stop at the first failure. The old file is replaced only by
    // commit, so an earlier error leaves it untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::EKovaException(
            QStringLiteral("Az állomány nem írható: %1 (%2)").arg(fileName_, file.errorString()));
}

void ChangeIniFile(const QString& fileName, const QString& busyText,
                   const std::function<void(TKovaIniFile& file)>& change)
{
    // Taken before the file is read, since a copy read earlier could lack another process's change
    // and Save would overwrite it. Declared first, it is also released last, after Save or when an
    // exception leaves the function.
    QLockFile lock(fileName + QStringLiteral(".lock"));
    // A lock older than 30 seconds counts as abandoned and may be taken over, so the change must
    // be short and must not wait for the user.
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000))
        throw data::EKovaException(busyText.arg(fileName));
    TKovaIniFile file(fileName);
    // An exception from the change skips Save, and the file stays as it was.
    change(file);
    file.Save();
}

} // namespace kova::common
