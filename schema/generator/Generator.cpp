/*
 * Turns schema files into record headers, the registry source and dictionary files in three steps:
 * read, encode, write. Generate reads tables through one shared cache, so the main dictionary and
 * the own dictionaries can name the same table without a second parse, and the resulting list
 * drives the headers and the registry. The dictionary bytes are complete in memory before the
 * first write, so a refused schema file leaves the output folder untouched.
 */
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
        // Binary mode on both sides keeps line endings and dictionary bytes exact for the
        // comparison. The inner block closes this stream before the same path is opened for
        // truncation.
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
    return Generate(outDir, tableFiles, {}, errors);
}

int Generate(const std::string& outDir, const std::vector<std::string>& tableFiles,
             const std::vector<TOwnDictionary>& ownDictionaries, std::ostream& errors)
{
    try {
        std::vector<Table> tables;
        std::map<std::string, std::string> fileOfTable;
        std::map<std::string, size_t> tableOfFile;
        const auto read = [&](const std::string& path) -> const Table& {
            // The canonical path is the cache key, so two spellings of one file, such as
            // "a/../X.tbl" and "X.tbl", give one table.
            const std::string key = std::filesystem::weakly_canonical(path).string();
            if (auto known = tableOfFile.find(key); known != tableOfFile.end())
                return tables[known->second];
            Table table = ReadTableFile(path);
            // Two different files with the same stem would write to the same record header, so the
            // second is refused.
            auto [it, fresh] = fileOfTable.emplace(table.stem, path);
            if (!fresh)
                throw SchemaError(path + ": table " + table.stem + " is defined in " + it->second + " already");
            // The size before push_back is the new table's index. Indexes outlive a reallocation
            // of the vector; the returned reference does not, so dictionaryOf encodes the entry
            // before it reads the next file.
            tableOfFile.emplace(key, tables.size());
            tables.push_back(std::move(table));
            return tables.back();
        };
        const auto dictionaryOf = [&](const std::vector<std::string>& files) {
            std::string dictionary;
            for (const std::string& path : files) {
                const std::vector<uint8_t> entry = dictionary::Entry(read(path));
                dictionary.append(entry.begin(), entry.end());
            }
            return dictionary;
        };
        const std::string main = dictionaryOf(tableFiles);
        std::vector<std::string> own;
        for (const TOwnDictionary& dictionary : ownDictionaries)
            own.push_back(dictionaryOf(dictionary.tableFiles));

        const std::filesystem::path out(outDir);
        for (const Table& table : tables)
            WriteIfChanged(out / "schema" / "records" / (table.stem + ".h"), RecordHeader(table));
        WriteIfChanged(out / "schema" / "Tables.cpp", RegistrySource(tables));
        WriteIfChanged(out / "UGYV.BFL", main);
        for (size_t i = 0; i < ownDictionaries.size(); ++i)
            WriteIfChanged(out / ownDictionaries[i].fileName, own[i]);
        return 0;
    } catch (const std::exception& e) {
        errors << "schemagen: " << e.what() << "\n";
        return 1;
    }
}

} // namespace schemagen
