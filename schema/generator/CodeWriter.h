// The C++ text the generator writes: one record header per table and the
// registry source of all tables.
#pragma once

#include "schema/generator/TableModel.h"

#include <string>
#include <vector>

namespace schemagen {

std::string StructName(const Table& table);  // "BIZFEJ_Record"
std::string MemberName(const Field& field);  // the field name, '_' added to a C++ keyword

// schema/records/<stem>.h: the packed struct with its size and offset checks.
std::string RecordHeader(const Table& table);
// schema/Tables.cpp: AllTables() of schema/Tables.h.
std::string RegistrySource(const std::vector<Table>& tables);

} // namespace schemagen
