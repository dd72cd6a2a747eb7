// Standard procedures on plain data: fixed fields and short strings, bits,
// byte comparison and small file operations. Fixed fields are runs of bytes in
// a record buffer, filled after their text; texts reach them as Windows-1250.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Title and window caption of the function the user started last; set by the
// main menu, shown by the report header panel and the help menu.
inline QString ProgramTitle;
inline QString WindowTitle;

class TPrfStdBasics {
public:
    // Fixed fields: the field is filled over its whole length, then the text's
    // first len characters are copied; a longer text is cut, never an error.
    void StrToField(const QString& text, char* field, int len) const;
    void StrToZeroField(const QString& text, char* field, int len) const;
    void StrToFieldFill(const QString& text, char* field, int len, char fill) const;
    // Copies the text's own characters (at most fieldLen), nothing else touched.
    void MoveStrToField(const QString& text, char* field, int fieldLen) const;

    // Mode 1 removes leading blanks, 2 trailing, 3 both; other modes nothing.
    void TrimShortStr(QString& text, int mode) const;
    // Without leading and trailing blanks and control characters.
    QString TrimText(const QString& text) const;
    QString RemoveChar(const QString& text, QChar c) const;
    // 1-based position of the last occurrence of sub in text; 0 when none.
    int LastPos(const QString& sub, const QString& text) const;
    QString StripAmpersand(const QString& caption) const;
    QString CutAtUnderscore(const QString& text) const;
    // "0" characters in front up to width; longer texts unchanged.
    QString ZeroPad(qint64 value, int width) const;
    // True when every character is a digit or an ASCII letter; beeps once for
    // every other character.
    bool IsAlnum(const QString& text) const;
    // The nine characters a file name may not hold become "_".
    QString SafeFileName(const QString& text) const;
    // The name without its extension, followed by the point and three letters
    // after the "*" of the index-th "*." of a file-dialog filter (nothing for 0).
    QString ApplyFilterExt(const QString& fileName, const QString& filter, int index) const;

    // Bits are numbered from 0; a two-byte flag word keeps bits 0-7 in its
    // first byte and 8-15 in its second. Bit numbers outside the range read
    // as clear and change nothing.
    bool IsBitSet(std::uint8_t value, int bit) const;
    bool IsWordBitSet(const std::uint8_t* word, int bit) const;
    void SetBit(std::uint8_t& value, int bit) const;
    void ClearBit(std::uint8_t& value, int bit) const;
    void SetWordBit(std::uint8_t* word, int bit) const;
    void ClearWordBit(std::uint8_t* word, int bit) const;

    // Compares n unsigned bytes from the first: 0 all equal, 1 a is greater at
    // the first difference, 2 a is smaller.
    int CompareBytes(const void* a, const void* b, int n) const;

    // Copies a file; with failIfExists an existing destination is left alone
    // and the copy fails. True on success.
    bool CopyFile(const QString& source, const QString& destination, bool failIfExists) const;
    // The names (without folder) of every file and folder matching the mask
    // ("folder/pattern"), hidden ones too; the pattern ignores letter case.
    void ListFiles(const QString& mask, QStringList& list) const;
    // Reads program folder + name + "." + language code into lines (each cut
    // to 255 characters), at most max + 1 lines. A file that cannot be opened
    // is reported by Alert with "rsOpenerror" and gives false.
    bool ReadTextLines(const QString& name, QStringList& lines, int max) const;
    bool ReadTextLinesDyn(const QString& name, QStringList& lines) const;
    // Saves the lines to a new file of the temporary folder, prefix + six
    // characters + ".txt", that only this user may open, and returns its
    // name; raises EBorvikaIOException when the file cannot be written.
    QString SaveToUniqueTxt(const QString& prefix, const QStringList& lines) const;
};

// Free bytes on the drive of the file name; -1 when the query fails.
qint64 GetDiskFree(const QString& fileName);
// The temporary folder, ending with "/".
QString GetTempDir();
// The extension without its leading "." (empty when none).
QString FileExtNoDot(const QString& fileName);
// The path of a file in a folder found without regard to letter case of its
// name, as the system's own files are; folder + name when none matches.
QString FindFileNoCase(const QString& folder, const QString& name);
