#include "schema/Tables.h"

#include <algorithm>
#include <cctype>

namespace schema {

const TableDef* FindTable(std::string_view name)
{
    const auto sameLetters = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    for (const TableDef& table : AllTables()) {
        if (std::ranges::equal(std::string_view(table.name), name, sameLetters))
            return &table;
    }
    return nullptr;
}

} // namespace schema
