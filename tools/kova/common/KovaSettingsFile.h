// kova.ini: every key of KOVA's settings record under its section, in the
// record's order. Booleans are "1" and "0", numbers and colours decimal (a
// colour as the red, green and blue bytes from the lowest up, as the file
// has always held them).
#pragma once

#include <QString>

namespace kova::data {
struct TKovaSettings;
}

namespace kova::common {

// A missing file, key or value leaves the field as it is; strings but the
// two unlimited ones are cut to 255 characters.
void LoadSettingsFile(const QString& fileName, data::TKovaSettings& settings);
// Rewrites every key; keys of the file that the record does not hold stay.
// A failure raises EKovaException.
void SaveSettingsFile(const QString& fileName, const data::TKovaSettings& settings);

} // namespace kova::common
