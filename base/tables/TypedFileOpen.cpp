/*
 * Opens record files whose names may carry a two-digit year before the extension: the year goes
 * into the file object and the table name is passed on without it. The same digit test also serves
 * callers who want only the year's text.
 */
#include "base/tables/TypedFileOpen.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"

#include <algorithm>
#include <array>

namespace {

// The position of the year digits before the extension; -1 when none.
qsizetype YearDigitsAt(const QString& fileName)
{
    // In "BIZFEJ07.BDT" the dot is at 8, so the answer is 6.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 2 || !fileName[dot - 2].isDigit() || !fileName[dot - 1].isDigit())
        return -1;
    return dot - 2;
}

} // namespace

void OpenTypedFile(TTopFile& file, const QString& path, const QString& fileName, int openMode)
{
    QString tableName = fileName;
    const qsizetype at = YearDigitsAt(fileName);
    if (at >= 0) {
        // The century is that of the business year: 07 with 2024 gives 7 + 2000 = 2007, and the
        // table name becomes "BIZFEJ.BDT".
        file.Year = fileName.mid(at, 2).toInt() + PrgIni().Year() / 100 * 100;
        tableName = fileName.left(at) + fileName.mid(at + 2);
    }
    file.FileName = fileName;
    file.OpenMode = openMode;
    file.PrepareOpen(path, fileName, openMode, tableName);
}

bool IsReadOperation(uint16_t op)
{
    static constexpr std::array<uint16_t, 19> reads = {
        5, 6, 7, 9, 11, 12, 13, 23, 24, 33, 34, 35, 36, 37, 1009, 1011, 1012, 1013, 1033};
    return std::find(reads.begin(), reads.end(), op) != reads.end();
}

QString YearDigitsOf(const QString& fileName)
{
    const qsizetype at = YearDigitsAt(fileName);
    return at >= 0 ? fileName.mid(at, 2) : PrgIni().YearText;
}
