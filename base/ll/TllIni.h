// The component library's INI file: sections of "key=value | comment" lines
// kept in memory in file order, so a file rewritten through it keeps its
// lines, comments and sections. Lines before the first header belong to the
// unnamed section "?". A section written as [[NAME]] is verbatim: its lines
// stay exactly as read. Every section ends at the next header or at [END].
// Files are Windows-1250; with convertDos the lines are read from the DOS
// Hungarian code page.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/core/Exceptions.h"

#include <vector>

class QIODevice;

class EllIniException : public Exception {
public:
    using Exception::Exception;
};

class TllIni {
public:
    // An empty file name gives an empty object to build in memory; a missing
    // file raises EllIniException.
    explicit TllIni(const QString& fileName = QString(), bool convertDos = false);
    virtual ~TllIni();

    // Loads (or reloads) the file; a missing or unreadable file raises
    // EllIniException and keeps the sections as they were.
    virtual void Open(const QString& fileName);
    void LoadFromFile(const QString& fileName);
    void LoadFromStream(QIODevice& stream);
    void ParseLines(const QStringList& lines);
    void Clear();

    QString FileName() const { return fileName_; }
    int SectionCount() const { return int(sections_.size()); }
    QString SectionName(int index) const { return sections_.at(index).Name; }

    // Section names compare case-insensitively; "" is the unnamed section.
    int IndexOfSection(const QString& name) const;
    // Section "!" searches every section from the last to the first.
    bool FindKey(const QString& section, const QString& key, int& lineIndex,
                 int& sectionIndex) const;
    QString ReadLine(const QString& section, const QString& key, const QString& def) const;
    // The value part; def also when the value is empty.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // "," and "." both read as the decimal separator.
    double ReadFloat(const QString& section, const QString& key, double def) const;
    // The stored lines of the section ("!": of all sections); false when none.
    bool ReadSection(const QString& section, QStringList& lines) const;

    static QString GetKeyPart(const QString& line);
    static QString GetValuePart(const QString& line);
    static QString GetListItem(const QString& text, int index);

    // With an empty key the value becomes the whole block of a verbatim section.
    void WriteValue(const QString& section, const QString& key, const QString& value);
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteFloat(const QString& section, const QString& key, double value);
    // Empties the section, its comments too; it keeps its place among the
    // sections, so keys written to it afterwards land where it stood.
    void EraseSection(const QString& section);

    QStringList WriteLines() const;
    void SaveToStream(QIODevice& stream) const;

private:
    struct Section {
        QString Name;
        QStringList Lines;
    };

    bool IsVerbatim(const QString& name) const;
    void ParseByteLines(const QList<QByteArray>& lines);
    QString Convert(const QByteArray& line) const;

    QString fileName_;
    bool convertDos_ = false;
    std::vector<Section> sections_;
    QStringList verbatimNames_;
};

// The index-th item (from 1) of a separated list, untrimmed; empty when absent.
QString ExtractListItem(const QString& text, int index, QChar separator);
// The trimmed text before the first keySeparator; empty without one.
QString ExtractKeyPart(const QString& line, QChar keySeparator, QChar endSeparator);
// The trimmed text between the first keySeparator and the first endSeparator.
QString ExtractValuePart(const QString& line, QChar keySeparator, QChar endSeparator);

// Bytes from the source's position to its end as hex lines of 32 bytes, for
// a verbatim section; 32 bytes or more put CR LF before every line.
void StreamToHexLines(QIODevice& source, QIODevice& target);
// Reads such lines (CR LF after each) back into bytes.
void HexLinesToStream(QIODevice& source, QIODevice& target);
