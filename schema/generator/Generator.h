// The whole generator run: reads the schema files and writes the record
// headers, the registry source and the dictionary into one folder.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace schemagen {

// Writes <outDir>/schema/records/<stem>.h per table, <outDir>/schema/Tables.cpp
// and <outDir>/UGYV.BFL (entries in the order of the files). A file is
// rewritten only when its text changes, so that an unchanged table recompiles
// nothing. Returns 0, or 1 after writing the reason of a refusal to errors;
// nothing is written then.
int Generate(const std::string& outDir, const std::vector<std::string>& tableFiles, std::ostream& errors);

// A dictionary of its own (a companion program's): its file name and the
// schema files of its tables, in its entry order.
struct TOwnDictionary {
    std::string fileName;
    std::vector<std::string> tableFiles;
};
// As above, and each own dictionary beside UGYV.BFL. A table of an own
// dictionary that is not among tableFiles gets its record header and a place
// in the registry too; one named in both is read once.
int Generate(const std::string& outDir, const std::vector<std::string>& tableFiles,
             const std::vector<TOwnDictionary>& ownDictionaries, std::ostream& errors);

} // namespace schemagen
