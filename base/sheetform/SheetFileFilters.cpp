#include "base/sheetform/SheetFileFilters.h"

#include "base/core/TPrfStd.h"
#include "base/sheet/TF1Book6.h"

#include <QStringList>

#include <array>

namespace sheetfilters {
namespace {

struct TFilter {
    const char* name;
    const char* pattern;
    int storedCode;
    int sheetType;
};

constexpr std::array<TFilter, kFilterCount> kFilters = {{
    {"FileWorkbook 6", "*.vts", 12, SheetFileNative},
    {"FileExcel 97, 2000", "*.xls", 11, SheetFileXlsx},
    {"FileTabbedText", "*.txt", 3, SheetFileTabbedText},
    {"FileTabbedTextValuesOnly", "*.xls", 6, SheetFileTabbedValues},
    {"FileHTML", "*.html", 9, SheetFileHtml},
    {"FileHTMLDataOnly", "*.html", 10, SheetFileHtml},
    {"FileWorkbook 3/4/5", "*.vts", 5, SheetFileNative},
    {"FileExcel 5/95", "*.xls", 4, SheetFileXlsx},
}};

const TFilter* Filter(int filterIndex)
{
    return filterIndex >= 1 && filterIndex <= kFilterCount ? &kFilters[size_t(filterIndex - 1)] : nullptr;
}

} // namespace

QString SaveFilter()
{
    QStringList parts;
    for (const TFilter& filter : kFilters)
        parts << QString::fromLatin1(filter.name) << QString::fromLatin1(filter.pattern);
    return parts.join(u'|');
}

QStringList DialogFilters()
{
    QStringList filters;
    for (const TFilter& filter : kFilters)
        filters << QString::fromLatin1(filter.name) + QStringLiteral(" (") + QString::fromLatin1(filter.pattern) + u')';
    return filters;
}

int StoredCode(int filterIndex)
{
    const TFilter* filter = Filter(filterIndex);
    return filter ? filter->storedCode : 0;
}

int SheetFileType(int filterIndex)
{
    const TFilter* filter = Filter(filterIndex);
    return filter ? filter->sheetType : 0;
}

QString FileNameFor(const QString& typed, int filterIndex)
{
    return PrfStd().ApplyFilterExt(typed, SaveFilter(), filterIndex);
}

QStringList OpenDialogFilters()
{
    return {QStringLiteral("All Workbook Files (*.vts *.xls *.txt *.html)"), QStringLiteral("Excel (*.xls)"),
            QStringLiteral("Workbook (*.vts)"), QStringLiteral("Tabbed Text (*.txt)"), QStringLiteral("HTML (*.html)")};
}

} // namespace sheetfilters
