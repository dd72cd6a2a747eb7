#include "base/tables/LaterKeys.h"

#include "engine/RecordFiles.h"
#include "schema/Tables.h"

#include <QFile>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The table of a file name, "BIZFEJ07.BDT" a per-year table's.
const schema::TableDef* TableOfFile(const std::string& name)
{
    if (const schema::TableDef* table = schema::FindTable(name); table && !table->perYear)
        return table;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < 2 || !std::isdigit(uint8_t(name[dot - 1]))
        || !std::isdigit(uint8_t(name[dot - 2])))
        return nullptr;
    const schema::TableDef* table = schema::FindTable(name.substr(0, dot - 2) + name.substr(dot));
    return table && table->perYear ? table : nullptr;
}

} // namespace

QStringList AddLaterKeys(const QString& folder)
{
    QStringList changed;
    const std::string path = QFile::encodeName(folder).toStdString();
    std::vector<std::string> names;
    if (engine::ListRecordFiles(path, "*", names) != 0)
        return changed;
    for (const std::string& name : names) {
        const schema::TableDef* table = TableOfFile(name);
        if (!table)
            continue;
        const std::string file = path + (path.empty() || path.back() == '/' ? "" : "/") + name;
        // Only a file that lacks keys is rebuilt; for the others this is one
        // read of the definition.
        bool added = false;
        if (engine::AddMissingKeys(file, table->fileSpec, added) == 0 && added)
            changed << QString::fromStdString(name);
    }
    return changed;
}
