// One list definition of the list generator and its ".kvl" file: version
// 1, the kind, the name as a 256-byte short string, grouping and ordering,
// then the captions, visibility flags, widths and filter texts as counted
// arrays (32-bit little-endian integers, Windows-1250 texts after a 32-bit
// length). A file is outside input: one that ends early, claims more than
// it holds, has arrays of unequal length or a grouping or ordering the kind
// lacks is refused whole.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace kova::lists {

enum TListKind : uint8_t {
    ProjectList = 0,
    AreaList = 1,
    ReportList = 2,
    ReportTypeList = 3,
    AreaTypeList = 4,
    UserList = 5
};

struct TListNodeData {
    uint8_t Kind = ProjectList;
    QString Name;
    QString FileName;
    int32_t GroupIndex = 0;
    int32_t SortIndex = 0;
    QStringList Captions;
    std::vector<bool> Visible;
    std::vector<int32_t> Widths;
    // The form field of a column past the event list's fixed ones (-1 for
    // the others and for columns read from a file); not stored.
    std::vector<int32_t> FieldIDs;
    QStringList Filters;
    bool Modified = true;
};

// The kind's columns as the sheet knows them: the column index of each
// grouping choice 1, 2, ... and of each ordering choice 0, 1, ...
const std::vector<int>& GroupChoices(int kind);
const std::vector<int>& SortChoices(int kind);
// The kind's column captions; none for a user list.
QStringList KindColumns(int kind);

// A new definition of the kind: its columns all shown with their default
// widths, the filter page's empty texts, no grouping, the first ordering.
TListNodeData NewListDefinition(int kind, const QString& name);

QByteArray EncodeListFile(const TListNodeData& list);
// "Érvénytelen listaállomány-verzió (%d)" for a version other than 1,
// "Hibás a feldolgozandó állomány szerkezete" for a damaged file. The file
// name is left empty and the list unmodified.
TListNodeData DecodeListFile(const QByteArray& bytes);

// Whole or not at all; "Hiba a(z) "%s" állomány mentése közben" when the
// file cannot be written, "%s file not found" when it cannot be read.
void SaveListFile(const TListNodeData& list, const QString& path);
TListNodeData ReadListFile(const QString& path);

}  // namespace kova::lists
