// The definition of one table as read from its schema file: the source of
// the record struct, the registry entry and the dictionary entry alike.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace schemagen {

// A schema file the generator refuses; what() is "file:line: reason".
class SchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Field {
    std::string name;  // member name; reserved runs get "res" + offset
    char type = 'c';
    int count = 1;
    int offset = 0;    // 0-based, from the sizes of the fields before it
    int size = 1;
    std::string caption;  // UTF-8
    std::string chooser;  // UTF-8
    std::string note;
    bool reserved = false;
    int line = 0;
};

struct Segment {
    int offset = 0;  // 0-based
    int length = 1;
    char type = 'c';
    bool descending = false;
};

struct Key {
    int number = 0;
    bool duplicates = false;
    bool modifiable = false;
    bool nullKey = false;
    uint8_t nullValue = 0;
    bool autoIncrement = false;
    std::vector<Segment> segments;
    int line = 0;
};

struct Table {
    std::string name;  // "BIZFEJ.BDT"
    std::string stem;  // "BIZFEJ": names the struct and its header
    std::string sourceFile;
    bool perYear = false;
    bool variableLength = false;
    // Which pass of the record-file check looks at its files: 0 every
    // company year, 2 the payroll scope folders, 1 and 3 none.
    int checkClass = 0;
    // The page size the table's files are made with; 0 the engine's default.
    int pageSize = 0;
    int recordLength = 0;
    std::vector<Field> fields;
    std::vector<Key> keys;  // in key-number order
};

// Bytes of one unit of a dictionary type letter; 0 for a letter the schema
// does not know.
int UnitSize(char type);

// Reads and checks one schema file; throws SchemaError.
Table ReadTableFile(const std::string& path);
// The same on text already in memory; path names the file in messages.
Table ParseTable(const std::string& text, const std::string& path);

} // namespace schemagen
