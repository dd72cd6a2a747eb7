// Parameter text files: the per-company, per-year and per-user settings files
// ("SYSTEM", "KESZLET", "ERT", "TERM", "PALWIN"). A caller creates
// ParamTable, loads one file into it, reads its values by key and type
// letter, and frees it:
//
//     ParamTable = CreateParamTable(ParamTableSystemRecords);
//     LoadParamTable(PrgIni().DataDir, "SYSTEM");
//     ParamValue("codepage", &codepage, 'c', 1);
//     ParamTable.reset();
//
// Lines are "key=value | comment". Lines after a "[user.nnn]" header belong to
// user or group nnn; the common part is everything before the first such
// header, and the section of the current user (or of a group the user belongs
// to) is read after it, so its lines override the common ones.
//
// Lines are kept as the file's bytes. Keys are compared byte by byte on at
// most 10 characters; keys with Hungarian letters are written in the DOS code
// page, and ParamValue converts the caller's key to it.
//
// ParamTable is one process-wide table used on the window thread only, by
// one caller at a time; it is no cache.
#pragma once

#include "base/memory/TImemFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#pragma pack(push, 1)
// One record of ParamTable; the key is its length byte and 10 key bytes, zero
// after the key text, so two keys are equal exactly when their texts are.
struct TParamRecord {
    std::uint8_t KeyLength = 0;
    char Key[10] = {};
    std::uint8_t ValueLength = 0;
    char Value[200] = {};
};
#pragma pack(pop)
static_assert(sizeof(TParamRecord) == 212);

constexpr int ParamRecordLength = 212;
constexpr int ParamKeyLength = 11;
constexpr int ParamKeyMax = 10;
constexpr int ParamValueMax = 200;
constexpr int ParamLineMax = 255;
// Capacities: the system parameters', and 0 for the growth limit of an
// in-memory table (309 records).
constexpr std::int32_t ParamTableSystemRecords = 10000;
constexpr std::int32_t ParamTableSmallRecords = 0;

inline std::unique_ptr<TImemFile> ParamTable;

// A table of ParamTable's layout with the given capacity.
std::unique_ptr<TImemFile> CreateParamTable(std::int32_t records);

// The file of a parameter set: the first existing of folder + name + yy +
// "." + uuu, name + yy + ".INI", name + "." + uuu, name + ".INI" (yy the
// business year, uuu the user number in three digits), found without regard
// to letter case; the last candidate when none exists. An extension given
// with the name is dropped first.
QString ParamFileName(const QString& folder, const QString& name);

// The parameter set a file belongs to: its name without folder, without
// everything from the last "." on and without trailing digits, so that
// "SYSTEM25.INI" gives "SYSTEM".
QString ParamFileBase(const QString& fileName);

// Fills ParamTable from the chosen file. A missing file raises
// EBorvikaException "Az állomány nem található (2) <file>"; a record the
// table cannot take raises Exception "Hiba a <file> feltöltésekor", the
// records stored before staying in the table.
void LoadParamTable(const QString& folder, const QString& name);

// Keeps the common part of the lines followed by the section of the user:
// "[user.uuu]", or else the last section of a group the user belongs to.
// Lines outside the kept ones become empty.
void ApplyUserSection(QList<QByteArray>& lines, int userNumber);

// Whether a user belongs directly to a group; given by the users' unit.
// Without one no user belongs to any group.
using TParamGroupMembership = std::function<bool(int groupNumber, int userNumber)>;
void SetParamGroupMembership(TParamGroupMembership membership);

// Replaces, without regard to letter case, "%PRGDIR%", "%SYSDAT%",
// "%USERID%", "%DATDIR%" and then their short forms "%PRG%", "%SYS%",
// "%USR%", "%DAT%" by the program folder, the two-digit business year, the
// user number (not padded) and the data folder (folders in Windows-1250).
QByteArray ExpandMacros(QByteArrayView line);

// Converts the value of the key into the destination by the type letter:
//   a 1 byte: 1 when the value is exactly "igen", else 0
//   b, o 1 byte: the integer's low 8 bits      w 2 bytes: its low 16 bits
//   i, l 4-byte signed integer    n float      d double ("." decimal point)
//   c length bytes: blanks, then the value's first characters, untrimmed
//   s short string of capacity length - 1 (length byte, then the text),
//     trailing blanks removed        z 1 byte: 0
// Values of the letters a b d i l n o w z are trimmed first. A missing key,
// an unknown letter and a number that does not read leave the destination
// as it was and give false.
bool ParamValue(const QString& key, void* destination, char type, int length);
