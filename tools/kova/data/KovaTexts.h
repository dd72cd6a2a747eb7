// Small text routines KOVA's lists, mails and statistics share. The accents
// of a text come off with TPrfStdFields::StripAccents, the suite's own.
#pragma once

#include <QString>

namespace kova::data {

// The text in lower case with its first character as it was: "BUDAPEST"
// becomes "Budapest", "ÉRD" "Érd".
QString LowerCaseExceptFirst(const QString& text);

// "%d óra, %d perc": whole hours and the minutes left.
QString FormatMinutes(int minutes);

}  // namespace kova::data
