/*
 * One table of names, patterns and file types feeds the save filter, the entry count and the type
 * lookup, so an entry's place in the table, counted from 1, is its number in all three.
 */
#include "app/masterdata/pricesheets/rules/PlanFiles.h"

#include "base/core/TPrfStd.h"
#include "base/sheet/TF1Book6.h"

#include <array>

namespace planfiles {

namespace {

struct TEntry {
    const char* Name;
    const char* Pattern;
    int FileType;
};

// The HTML writer writes the values of the used area, so both HTML
// entries write the same.
constexpr std::array<TEntry, 6> kEntries = {{
    {"FileWorkbook 6", "*.vts", SheetFileNative},
    {"FileExcel 97, 2000", "*.xls", SheetFileXlsx},
    {"FileTabbedText", "*.txt", SheetFileTabbedText},
    {"FileTabbedTextValuesOnly", "*.xls", SheetFileTabbedValues},
    {"FileHTML", "*.html", SheetFileHtml},
    {"FileHTMLDataOnly", "*.html", SheetFileHtml},
}};

} // namespace

QString SaveFilter()
{
    QStringList parts;
    for (const TEntry& entry : kEntries)
        parts << QString::fromLatin1(entry.Name) << QString::fromLatin1(entry.Pattern);
    return parts.join(u'|');
}

int EntryCount() { return int(kEntries.size()); }

// The range check comes before the index: entry 1 reads element 0, while 0 and 7 give 0 instead of
// reading past the table.
int FileTypeOf(int entry) { return entry >= 1 && entry <= EntryCount() ? kEntries[size_t(entry - 1)].FileType : 0; }

QString PlanFileName(const QString& typed, int entry)
{
    return PrfStd().ApplyFilterExt(typed, SaveFilter(), entry);
}

// Written out by hand, so a change to kEntries does not reach this list.
QString OpenFilter()
{
    return QStringLiteral("All Workbook Files|*.vts;*.xls;*.txt;*.html|Excel 4, 5/95 97, 2000|*.xls|Workbook "
                          "3/4/5/6|*.vts|Tabbed Text|*.txt|HTML|*.html");
}

} // namespace planfiles
