// The plain INI files KOVA keeps beside the program (kova.ini, kovaTemp.ini,
// subject.ini): "[section]" headers and "key=value" lines in Windows-1250,
// sections and keys compared without regard to case as the files were
// always read. Unlike the component library's INI files a value runs to the
// end of its line: the templates keep their line breaks as "|".
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kova::common {

class TKovaIniFile {
public:
    // A missing or unreadable file reads as an empty one.
    explicit TKovaIniFile(const QString& fileName);

    QStringList SectionNames() const;  // in file order
    // The keys of a section in file order; none for a missing section.
    QStringList KeyNames(const QString& section) const;
    std::optional<QString> Value(const QString& section, const QString& key) const;

    // A missing key, or a value that is no number, gives def.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // A new section goes to the end of the file, a new key to the end of its
    // section; a line break in a value would split it, so it is refused by
    // EKovaException.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // The section's keys all go; the section keeps its place in the file.
    void ClearSection(const QString& section);

    // The section and its keys go; nothing for a missing one.
    void EraseSection(const QString& section);

    // Writes the file whole or not at all; a failure raises EKovaException
    // naming the file.
    void Save() const;

private:
    struct Entry {
        QString Key;
        QString Value;
    };
    struct Section {
        QString Name;
        std::vector<Entry> Entries;
    };

    int IndexOfSection(const QString& name) const;  // -1 for none
    const Section* FindSection(const QString& name) const;
    Section& SectionForWrite(const QString& name);

    QString fileName_;
    std::vector<Section> sections_;
};

// A shared file's change: under "<file>.lock" the file is read afresh, the
// change made and the file written whole in one rename, so workstations
// changing their own sections at once keep each other's. A lock not had
// within ten seconds raises EKovaException with busyText (%1: the file); a
// failed write raises and leaves the file as it was.
void ChangeIniFile(const QString& fileName, const QString& busyText,
                   const std::function<void(TKovaIniFile& file)>& change);

} // namespace kova::common
