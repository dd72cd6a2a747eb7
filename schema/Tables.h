// The registry of every table of the system, generated from schema/tables:
// what the record-file layer, the lists and the tools need to know of a table
// beyond its record struct (schema/records/<NAME>.h).
#pragma once

#include "engine/FileSpec.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace schema {

struct FieldDef {
    const char* name;     // the record struct's member; the dictionary holds its first 8 characters
    char type;            // dictionary type letter
    uint16_t count;       // units of the type
    uint16_t offset;      // 0-based offset in the record
    uint16_t size;        // bytes
    const char* caption;  // UTF-8; the dictionary holds its first 15 characters
    const char* chooser;  // UTF-8; the field chooser's further text, first 12 characters in the dictionary
};

struct TableDef {
    const char* name;  // file name without year digits, "BIZFEJ.BDT"
    bool perYear;      // real files carry the two-digit year: "BIZFEJ26.BDT"
    std::span<const FieldDef> fields;  // in record order, all of them
    engine::FileSpec fileSpec;         // what Create takes for an empty file of the table
};

// Every table, in the order of their schema files (that of UGYV.BFL).
std::span<const TableDef> AllTables();

// The table of that name without year digits, in any case; nullptr when none.
const TableDef* FindTable(std::string_view name);

} // namespace schema
