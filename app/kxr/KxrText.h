// The text rules of command files that need no interpreter: the argument
// words of a line, message patterns, and the shapes numbers take on their
// way to and from the formula calculator.
#pragma once

#include <QString>
#include <QStringList>

// The blank-separated words of a text; a word that begins with a single
// quote runs to the next one and may hold blanks. Words keep their quotes.
QStringList KxrWords(const QString& text);
// A word without the quotes around it.
QString KxrUnquoted(const QString& word);
// Argument n (from 1) of a text: its n-th word without quotes; empty when missing.
QString KxrArgument(const QString& text, int n);

// The pattern with "%s" and "%d" replaced by the values in order.
QString KxrFormat(QString pattern, const QStringList& values);

// A numeric expression as the formula calculator takes it: "*c1" appended,
// "," made ".", every number a constant ("c2.5") and a minus before a
// number its sign. Empty for an empty expression.
QString KxrFormulaText(const QString& expression);
// From the end, "0" characters go, and at the first decimal separator the
// separator goes and trimming stops; a text without one stays as it is.
QString KxrTrimZeros(const QString& number);
// Sixteen "1"/"0" characters, bit 15 first.
QString KxrBin16(int value);
