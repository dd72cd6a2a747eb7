// Typed reads of the loaded parameter table (ParamTable) into the fields of
// the parameter records. A key the file lacks leaves the field as it was.
// Fixed fields ('c') keep the bytes in the record code page; texts ('s')
// become QString; both come from the DOS code page of the parameter files.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace param {

void Read(const QString& key, bool& field);                   // a
void Read(const QString& key, std::uint8_t& field);           // b
void Read(const QString& key, std::uint16_t& field);          // w
void Read(const QString& key, std::int32_t& field);           // i, l
void Read(const QString& key, float& field);                  // n
void Read(const QString& key, double& field);                 // d
void ReadFixed(const QString& key, QByteArray& field, int width);  // c
void ReadText(const QString& key, QString& field, int width);      // s: at most width - 1

// The text of a key, or empty when the file lacks it (for numbered lists).
QString TextOf(const QString& key, int width = 256);

// Loads a parameter file of the data folder into a fresh ParamTable; the
// table is freed when the guard goes.
class TLoadedTable {
public:
    TLoadedTable(const QString& folder, const QString& name);
    ~TLoadedTable();
    TLoadedTable(const TLoadedTable&) = delete;
    TLoadedTable& operator=(const TLoadedTable&) = delete;
};

// Blanks to the width: the value of a fixed field that the file left out.
QByteArray Blanks(int width);

} // namespace param
