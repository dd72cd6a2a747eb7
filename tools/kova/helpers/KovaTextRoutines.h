// Text and number chores of KOVA's windows: the truth texts its event
// filters reduce to, numbers typed with either decimal mark, counting and
// finding parts, the scrambling of a value kept in the registry, unique file
// names and twips. The integer texts, the accents and the old DOS letters
// are the data module's and the suite's (KovaTexts.h, TPrfStdFields::
// StripAccents, DosToCp1250).
#pragma once

#include <QString>
#include <QStringList>

namespace kova::helpers {

// "." and "," both as the decimal mark; 0 for a text that is no number.
double TextToFloat(const QString& text);
// How often the part can be found and taken out of the shrinking text.
int CountSubstrings(const QString& part, const QString& text);
// The largest 1-based position not above start where the part begins
// (case sensitive); 0 for none.
int LastPosBefore(int start, const QString& part, const QString& text);

// Each character combined with a value of its position only, so the
// routine undoes itself. It hides a value from a glance, no more: it reads
// the values stored so; a secret is kept sealed (EncodeSecret,
// base/params/ParamSecret.h).
QString ScrambleText(const QString& text);

// A text of "T", "F", blanks, parentheses and the words " és " (and) and
// anything else (or): its truth. Unpaired parentheses give false, so does a
// ")" before every "(".
bool EvalTruthExpression(const QString& text);
// Each pattern replaced by its value (case not regarded) until it is gone,
// in list order; the empty text for lists of different lengths.
QString ReplacePatterns(const QString& text, const QStringList& patterns, const QStringList& values);

// folder/name0001ext, or the next number the folder does not hold yet; the
// file is made empty at once, so two programs never get the same one.
// A folder where no file can be made raises EKovaException.
QString MakeUniqueFileName(const QString& folder, const QString& name, const QString& extension);

// Pixels at the device's dots per inch and twips (1440 an inch).
int PixelsToTwips(int dotsPerInch, int pixels);
int TwipsToPixels(int dotsPerInch, int twips);

}  // namespace kova::helpers
