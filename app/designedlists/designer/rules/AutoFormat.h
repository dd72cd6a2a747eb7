// Auto-format: the formats of a ready-made sample table copied onto the
// first selected range of a workbook. The samples stand on the first sheet
// of autoform.vts: sample k (from 0) in rows 7k+1 to 7k+6 and columns 1 to 5,
// its name in its first cell, then a header row, three body rows and a
// total row.
#pragma once

#include <QString>
#include <QStringList>

class TF1Book6;

namespace designedlists {

inline constexpr const char* AutoFormatFileName = "autoform.vts";

struct TAutoFormatAspects {
    bool Number = true;
    bool Font = true;
    bool Border = true;
    bool Pattern = true;
    bool Alignment = true;
};

// The first selected range has at least 2 rows and 2 columns.
bool AutoFormatAvailable(const TF1Book6& book);
// "Túl nagy a kiválasztott tartomány a művelet elvégzéséhez" over more than
// 1000 rows or columns.
void CheckAutoFormatRange(const TF1Book6& book);
// The names of the samples, up to the first without one.
QStringList AutoFormatSamples(const TF1Book6& samples);
// The sample body row (0 to 2) that body row t of n takes.
int AutoFormatBodyRow(int sample, int t, int n);
// Formats the first selected range of book after the sample, and selects it again.
void ApplyAutoFormat(TF1Book6& samples, int sample, TF1Book6& book, const TAutoFormatAspects& aspects);

} // namespace designedlists
