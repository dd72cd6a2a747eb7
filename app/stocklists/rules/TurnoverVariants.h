// The movement-code variants of the goods-turnover analysis: text files
// "ELIS01??.PAR" of the data folder, a title line and then one movement code
// a line.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class TTopFile;

namespace stocklists {

struct TTurnoverVariant {
    QString Title;     // the first line, at most 80 characters
    QString FileName;  // in the data folder
};

// The variants of the folder, sorted by title.
std::vector<TTurnoverVariant> ListTurnoverVariants(const QString& dataDir);

// An entry of "Kijelölt mozgások": "[0010] " and the code's name.
struct TMovementEntry {
    uint16_t Code = 0;
    QString Text;
};

// The variant's valid codes that move stock: every line an entry (a code
// listed twice shows twice), each code once in signs with its stock sign.
// False when the file cannot be opened; then both stay as they were.
bool ReadTurnoverVariant(const QString& path, TTopFile& movements, std::vector<TMovementEntry>& entries,
                         std::map<uint16_t, int>& signs);

} // namespace stocklists
