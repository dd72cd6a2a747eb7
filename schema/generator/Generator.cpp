#include "schema/generator/Generator.h"

#include "schema/generator/CodeWriter.h"
#include "schema/generator/Dictionary.h"
#include "schema/generator/TableModel.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

namespace schemagen {

namespace {

void WriteIfChanged(const std::filesystem::path& path, const std::string& content)
{
    {
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            std::ostringstream old;
            old << existing.rdbuf();
            if (old.str() == content)
                return;
        }
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!file)
        throw SchemaError(path.string() + ": cannot be written");
}

} // namespace

int Generate(const std::string& outDir, const std::vector<std::string>& tableFiles, std::ostream& errors)
{
    try {
        std::vector<Table> tables;
        std::map<std::string, std::string> fileOfTable;
        for (const std::string& path : tableFiles) {
            Table table = ReadTableFile(path);
            auto [it, fresh] = fileOfTable.emplace(table.stem, path);
            if (!fresh)
                throw SchemaError(path + ": table " + table.stem + " is defined in " + it->second + " already");
            tables.push_back(std::move(table));
        }

        std::string dictionary;
        for (const Table& table : tables) {
            const std::vector<uint8_t> entry = dictionary::Entry(table);
            dictionary.append(entry.begin(), entry.end());
        }

        const std::filesystem::path out(outDir);
        for (const Table& table : tables)
            WriteIfChanged(out / "schema" / "records" / (table.stem + ".h"), RecordHeader(table));
        WriteIfChanged(out / "schema" / "Tables.cpp", RegistrySource(tables));
        WriteIfChanged(out / "UGYV.BFL", dictionary);
        return 0;
    } catch (const std::exception& e) {
        errors << "schemagen: " << e.what() << "\n";
        return 1;
    }
}

} // namespace schemagen
