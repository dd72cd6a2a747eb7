// The icon library "icons.dat": entries of a 256-byte name (Windows-1250,
// zero-filled), a 4-byte little-endian length and that many bytes of icon
// data in the icon file format, read and written by Qt's image reader and
// writer. An entry whose name is blank is a removed icon: its slot stays, so
// the icons after it keep their indices (a topic stores 49 + the index).
#pragma once

#include <QFile>
#include <QImage>
#include <QString>

#include <vector>

namespace kbas {

inline constexpr int kIconNameLength = 256;

class TIconBook {
public:
    // Closes a file opened before and reads the entries of this one, made
    // when missing; a read-only file is opened for reading only. A length
    // that is negative or reaches past the end ends the reading there.
    // Raises "Open error: <file>".
    void Open(const QString& fileName);
    QString FileName() const { return fileName_; }

    // Every slot, the removed ones too.
    int Count() const { return int(entries_.size()); }
    // The icon; a null image out of range, for a removed slot or for data
    // the reader cannot load.
    QImage Icon(int index);
    // Empty out of range and for a removed slot.
    QString Name(int index) const;

    // Appends the icon under the name (cut at 256 bytes); its index.
    // Raises "File not specified" without a file, "Invalid name" for a
    // blank name, the file's error when the write fails.
    int Add(const QString& name, const QImage& icon);
    // Rewrites the name field alone; an index out of range does nothing.
    void Rename(int index, const QString& name);
    // Blanks the name: the slot stays.
    void Remove(int index);

private:
    struct TEntry {
        QString Name;
        qint64 LengthAt = 0;  // the file position of the length field
    };
    void WriteName(qint64 at, const QString& name);

    QFile file_;
    QString fileName_;
    std::vector<TEntry> entries_;
    qint64 end_ = 0;  // after the last entry read whole
};

} // namespace kbas
