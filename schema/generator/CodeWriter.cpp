#include "schema/generator/CodeWriter.h"

#include <set>
#include <sstream>

namespace schemagen {

namespace {

// Names a C++ member cannot take; such a field's member gets a trailing '_'.
const std::set<std::string> kCppKeywords = {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "class", "const",
    "constexpr", "continue", "default", "delete", "do", "double", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new",
    "noexcept", "not", "nullptr", "operator", "or", "private", "protected", "public", "register", "return",
    "short", "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "true", "try",
    "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor",
};

// The C++ type of one unit and, for the letters held as raw bytes, the
// unit's byte count (0 when the unit is a scalar).
struct MemberType {
    const char* type;
    int bytesPerUnit;
};

MemberType TypeOf(char letter)
{
    switch (letter) {
    case 'c': case 's': return {"char", 0};
    case 'b': case 'y': return {"uint8_t", 0};
    case 'o': return {"int8_t", 0};
    case 'i': return {"int16_t", 0};
    case 'w': return {"uint16_t", 0};
    case 'l': return {"int32_t", 0};
    case 'n': return {"float", 0};
    case 'd': return {"double", 0};
    // 8-byte, 10-byte and 6-byte numbers of the stored files have no C++
    // counterpart: their bytes are kept as they are.
    case 'm': return {"uint8_t", 8};
    case 'e': return {"uint8_t", 10};
    case 'r': return {"uint8_t", 6};
    default: return {"uint8_t", 0};
    }
}

std::string CppString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string MemberDeclaration(const Field& field)
{
    const MemberType t = TypeOf(field.type);
    std::string declaration = std::string(t.type) + " " + MemberName(field);
    if (field.count > 1)
        declaration += "[" + std::to_string(field.count) + "]";
    if (t.bytesPerUnit)
        declaration += "[" + std::to_string(t.bytesPerUnit) + "]";
    return declaration + ";";
}

} // namespace

std::string MemberName(const Field& field)
{
    return kCppKeywords.count(field.name) ? field.name + "_" : field.name;
}

std::string StructName(const Table& table) { return table.stem + "_Record"; }

std::string RecordHeader(const Table& table)
{
    const std::string name = StructName(table);
    std::ostringstream out;
    out << "// Record of " << table.name << ", generated from schema/tables/" << table.sourceFile
        << "; do not edit.\n"
        << "#pragma once\n\n#include <cstddef>\n#include <cstdint>\n\nnamespace schema {\n\n"
        << "#pragma pack(push, 1)\n"
        << "struct " << name << " {\n"
        << "    static constexpr char kTableName[] = " << CppString(table.name) << ";\n";
    for (const Field& field : table.fields) {
        out << "    " << MemberDeclaration(field);
        out << " // " << field.offset;
        if (!field.note.empty())
            out << ": " << field.note;
        out << "\n";
    }
    out << "};\n#pragma pack(pop)\n\n";
    out << "static_assert(sizeof(" << name << ") == " << table.recordLength << ");\n";
    for (const Field& field : table.fields)
        out << "static_assert(offsetof(" << name << ", " << MemberName(field) << ") == " << field.offset << ");\n";
    out << "\n} // namespace schema\n";
    return out.str();
}

std::string RegistrySource(const std::vector<Table>& tables)
{
    std::ostringstream out;
    out << "// The registry of every table, generated from schema/tables/*.tbl; do not edit.\n"
        << "#include \"schema/Tables.h\"\n\n";
    // The record headers are included so that every table's layout checks
    // are compiled with the library.
    for (const Table& table : tables)
        out << "#include \"schema/records/" << table.stem << ".h\"\n";
    out << "\nnamespace schema {\n\nnamespace {\n\nusing engine::KeySpec;\nusing engine::SegmentSpec;\n";

    for (const Table& table : tables) {
        out << "\nconst FieldDef k" << table.stem << "Fields[] = {\n";
        for (const Field& f : table.fields) {
            out << "    {" << CppString(f.name) << ", '" << f.type << "', " << f.count << ", " << f.offset << ", "
                << f.size << ", " << CppString(f.caption) << ", " << CppString(f.chooser) << "},\n";
        }
        out << "};\n\n";
        out << "engine::FileSpec " << table.stem << "Spec()\n{\n    engine::FileSpec spec;\n"
            << "    spec.recordLength = " << table.recordLength << ";\n"
            << "    spec.variableLength = " << (table.variableLength ? "true" : "false") << ";\n";
        if (table.pageSize != 0)
            out << "    spec.pageSize = " << table.pageSize << ";\n";
        const int keySlots = table.keys.empty() ? 0 : table.keys.back().number + 1;
        out << "    spec.keys.resize(" << keySlots << ");";
        if (keySlots != static_cast<int>(table.keys.size()))
            out << " // a number without a definition holds a key without segments";
        out << "\n";
        for (const Key& key : table.keys) {
            std::string flags;
            auto add = [&](bool on, const char* flag) {
                if (on)
                    flags += (flags.empty() ? "" : " | ") + std::string(flag);
            };
            add(key.duplicates, "engine::kKeyDuplicates");
            add(key.modifiable, "engine::kKeyModifiable");
            add(key.nullKey, "engine::kKeyNull");
            add(key.autoIncrement, "engine::kKeyAutoIncrement");
            if (flags.empty())
                flags = "0";
            out << "    spec.keys[" << key.number << "] = KeySpec{static_cast<uint16_t>(" << flags << "), "
                << static_cast<int>(key.nullValue) << ", {";
            for (size_t s = 0; s < key.segments.size(); ++s) {
                const Segment& seg = key.segments[s];
                out << (s ? ", " : "") << "SegmentSpec{" << seg.offset + 1 << ", " << seg.length << ", '" << seg.type
                    << "', " << (seg.descending ? "true" : "false") << "}";
            }
            out << "}};\n";
        }
        out << "    return spec;\n}\n";
    }

    out << "\n} // namespace\n\nstd::span<const TableDef> AllTables()\n{\n"
        << "    static const std::vector<TableDef> tables = {\n";
    for (const Table& table : tables) {
        out << "        {" << CppString(table.name) << ", " << (table.perYear ? "true" : "false") << ", k" << table.stem
            << "Fields, " << table.stem << "Spec()},\n";
    }
    out << "    };\n    return tables;\n}\n\n} // namespace schema\n";
    return out.str();
}

} // namespace schemagen
