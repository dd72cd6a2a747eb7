// The text rules of command files that need no interpreter: the argument
// words of a line, message patterns, and the shapes numbers take on their
// way to and from the formula calculator.
#pragma once

#include <QString>
#include <QStringList>

// The blank-separated words of a text; a word that begins with a single
// quote runs to the next one and may hold blanks. Words keep their quotes.
QStringList KxrWords(const QString& text);
// The interpreter reads at most this many characters of a line's argument
// text (what follows the command word and its separator).
constexpr int KxrMaxArgumentLength = 255;
// Where the argument text of a line begins: after the first blank or "="
// between its first and last characters; -1 when there is none.
qsizetype KxrArgumentStart(const QString& line);
// True when the interpreter reads less than the whole of the line.
bool KxrLineIsCut(const QString& line);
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
// A number read from a record as the shortest text (no exponent, "." for
// the decimals) that reads back as the same value: 81649.8, not
// 81649.8000000000029104. A 4-byte field's value reads back as a 4-byte one.
QString KxrNumberText(double value);
QString KxrNumberText(float value);
// Sixteen "1"/"0" characters, bit 15 first.
QString KxrBin16(int value);

// One keystroke of a "postkey" text: the key, its modifiers and the text it types.
struct TKxrKeystroke {
    int Key = 0;
    int Modifiers = 0;  // Qt::KeyboardModifiers
    QString Text;
};
// The keystrokes of a "postkey" text: a character types itself; "+", "^" and
// "%" hold Shift, Ctrl and Alt down for the next key; "~" is Enter; braces
// name a key ("{ENTER}", "{TAB}", "{ESC}", "{F10}", "{DOWN}", ...), a count
// may follow the name ("{TAB 3}"), and "{+}" types the character itself.
// An unknown name in braces is an error: false, and the keystrokes so far.
bool KxrKeystrokes(const QString& text, QList<TKxrKeystroke>& keys);
