// Small text routines KOVA's lists, mails, statistics and filters share. The
// accents of a text come off with TPrfStdFields::StripAccents, the suite's
// own; a date text becomes a date with TextToDate (base/helpers/DateHelpers.h).
#pragma once

#include <QString>
#include <QStringList>

namespace kova::data {

// The text in lower case with its first character as it was: "BUDAPEST"
// becomes "Budapest", "ÉRD" "Érd".
QString LowerCaseExceptFirst(const QString& text);

// "%d óra, %d perc": whole hours and the minutes left.
QString FormatMinutes(int minutes);

// The filters' integers as the old run-time conversion read them: blanks in
// front, a sign, decimal digits or "$" and hexadecimal ones, nothing after,
// within 32 bits. ValOrZero gives 0 for a text that is none.
bool IsIntegerText(const QString& text);
int ValOrZero(const QString& text);

// Ten characters: year, separator, month, the same separator, day, the
// separator "-", ".", "/" or a backslash; a real date (TextToDate) or the
// empty mask "0000", "00", "00" (no date).
bool IsValidDateText(const QString& text);

// The first entry, in list order, that begins the text, case not regarded;
// -1 for none. An empty entry begins every text.
int IndexOfPrefix(const QString& text, const QStringList& list);

}  // namespace kova::data
