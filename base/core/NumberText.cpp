/*
 * Evaluates arithmetic held in text and converts between numbers and texts. EvalArithmetic
 * replaces brackets by their values from the inside out; EvalFlatExpression splits a bracket-free
 * piece into numbers and operators, then combines neighbours until one number is left.
 * Intermediate results go back into the expression as text, so NumberText must write a form the
 * next round can read.
 */
#include "base/core/NumberText.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"

#include <QIODevice>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// All of these end a number, but Combine calculates with the four arithmetic signs only and gives
// 0 for the rest.
const QString kOperators = QStringLiteral("()*+-/;<=>");

[[noreturn]] void ThrowInvalidNumber()
{
    throw EBorvikaException(QStringLiteral("Érvénytelen szám"));
}

bool IsOperator(QChar ch)
{
    return kOperators.contains(ch);
}

// General format of at most 15 digits, never with an exponent, so that the
// text reads back as one number inside a longer expression.
QString NumberText(long double value)
{
    QString text = QString::number(double(value), 'g', 15);
    // The sign in an exponent would be taken for an operator in the next round. Such a value is
    // written with enough decimals for 15 digits instead: 0.00001234 has magnitude -5 and gets 19
    // decimals.
    if (text.contains(u'e')) {
        const int magnitude = int(std::floor(std::log10(std::fabs(double(value)))));
        text = QString::number(double(value), 'f', std::max(0, 14 - magnitude));
    }
    return text.replace(u'.', QLocale::system().decimalPoint());
}

long double Combine(QChar op, long double a, long double b)
{
    switch (op.unicode()) {
    case u'*':
        return a * b;
    case u'+':
        return a + b;
    case u'-':
        return a - b;
    case u'/':
        return a != 0 && b != 0 ? a / b : 0;
    default:
        return 0;
    }
}

qsizetype NextOperator(const QString& ops)
{
    // The leftmost * or / goes first, so 8/2*3 is 4*3 = 12; additions wait until none is left.
    for (qsizetype i = 0; i < ops.size(); ++i)
        if (ops.at(i) == u'*' || ops.at(i) == u'/')
            return i;
    if (const qsizetype plus = ops.indexOf(u'+'); plus >= 0)
        return plus;
    if (const qsizetype minus = ops.indexOf(u'-'); minus >= 0)
        return minus;
    return 0;
}

} // namespace

QString EvalFlatExpression(const QString& input)
{
    if (input.isEmpty())
        return QStringLiteral("0");
    const QString text = input.startsWith(u'-') ? u'0' + input : input;
    std::vector<long double> numbers;
    QString ops;
    QString current;
    bool pendingMinus = false;
    auto finishNumber = [&] {
        bool invalid = false;
        long double value = TPrfStdNumbers::StrToNumEx(current, invalid);
        if (pendingMinus) {
            value = -value;
            pendingMinus = false;
        }
        // The number is stored and the buffer cleared before an unreadable one raises the error.
        numbers.push_back(invalid ? 0 : value);
        current.clear();
        if (invalid)
            ThrowInvalidNumber();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!IsOperator(ch)) {
            current.append(ch);
            continue;
        }
        if (!current.isEmpty())
            finishNumber();
        // A minus becomes the sign of the next number, joined by a plus when it follows a number.
        // 7-2*3 is kept as 7, -2, 3 with "+*", which gives 7 + -6 = 1; in 2*-3 no plus is added.
        if (ch == u'-') {
            pendingMinus = true;
            if (i > 0 && !IsOperator(text.at(i - 1)))
                ops.append(u'+');
        } else {
            ops.append(ch);
        }
    }
    finishNumber();
    while (!ops.isEmpty()) {
        const qsizetype at = NextOperator(ops);
        if (size_t(at) + 1 >= numbers.size())
            ThrowInvalidNumber();  // more operators than numbers
        numbers[at] = Combine(ops.at(at), numbers[at], numbers[at + 1]);
        numbers.erase(numbers.begin() + at + 1);
        ops.remove(at, 1);
    }
    return NumberText(numbers.front());
}

long double EvalArithmetic(const QString& input)
{
    QString text = input;
    text.remove(u' ');
    // The first ")" closes an innermost bracket, whose "(" is the last one before it. 2*(3+(4-1))
    // becomes 2*(3+3), then 2*6. Every turn removes one ")", so the loop ends.
    for (qsizetype close = text.indexOf(u')'); close >= 0; close = text.indexOf(u')')) {
        const qsizetype open = text.lastIndexOf(u'(', close);
        if (open < 0)
            ThrowInvalidNumber();
        text.replace(open, close - open + 1, EvalFlatExpression(text.mid(open + 1, close - open - 1)));
    }
    return TPrfStdNumbers::StrToNum(EvalFlatExpression(text));
}

double TextToNumber(const QString& text, double def)
{
    QString kept;
    for (QChar ch : text) {
        // The minus counts only before the first kept character: "Ft -1 200,5" leaves "-1200.5".
        if (ch >= u'0' && ch <= u'9')
            kept.append(ch);
        else if (ch == u',' || ch == u'.')
            kept.append(u'.');
        else if (ch == u'-' && kept.isEmpty())
            kept.append(ch);
    }
    bool invalid = false;
    const double value = TPrfStdNumbers::StrToNumEx(kept, invalid);
    return invalid ? def : value;
}

int32_t TextToRoundedInt(const QString& text)
{
    const double rounded = std::nearbyint(TextToNumber(text, 0));
    // The range is checked on the double, because converting one that does not fit to an integer
    // is undefined.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        throw EConvertError(Tr("rsTartomanyHiba=Az érték kívül esik a megengedett tartományon: %1").arg(text));
    return int32_t(rounded);
}

QString FormatThousands(int decimals, double value)
{
    // QLocale() is the process's default locale, the one UseDisplayLocale sets; NumberText uses
    // QLocale::system() instead.
    return QLocale().toString(value, 'f', decimals);
}

bool FixedDigits(double value, int decimals, TFixedDigits& fixed)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (decimals < 0 || decimals >= int(std::size(kPowersOfTen)) || !std::isfinite(value) || value == 0)
        return false;
    const double scale = kPowersOfTen[decimals];
    const double product = value * scale;
    // From 2^52 on a double has no fraction left to round. The negated comparison also turns away
    // a product that overflowed to infinity.
    if (!(std::fabs(product) < 0x1p52))
        return false;
    // The exact product is product + error; below 2^52 a half is representable,
    // so only a product on a half can have the exact one on its other side.
    const double error = std::fma(value, scale, -product);
    const double whole = std::trunc(product);
    double digits = std::round(product);
    // 2.675 with 2 decimals gives the product 267.5, but the double lies slightly below 2.675, so
    // error is negative and the digits are 267. 0.125 gives exactly 12.5 with error 0 and is left
    // to the text.
    if (std::fabs(product - whole) == 0.5) {
        if (error == 0)
            return false;
        const bool awayFromZero = (error > 0) == (product > 0);
        digits = awayFromZero ? whole + std::copysign(1.0, product) : whole;
    }
    fixed.Digits = digits;
    fixed.Scale = scale;
    return true;
}

QString IntToPadded(int64_t value, int width)
{
    // Subtracting as unsigned also gives the magnitude of the smallest int64_t, whose negation
    // would overflow.
    const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
    QString digits = QString::number(magnitude);
    // The sign is not counted in the width: -12345 at width 3 gives "-345". A width of 0 or less
    // leaves the digits whole.
    if (width > 0)
        digits = digits.rightJustified(width, u'0').right(width);
    return value < 0 ? u'-' + digits : digits;
}

QString MakeCharString(QChar character, int count)
{
    return count < 1 ? QString() : QString(count, character);
}

QString SubText(const QString& text, int start, int length)
{
    const qsizetype from = qMax(start, 1) - 1;
    return length <= 0 ? text.mid(from) : text.mid(from, length);
}

QString RightText(const QString& text, int count)
{
    // QString::right returns the whole text for a negative count, hence the test.
    return count <= 0 ? QString() : text.right(count);
}

void WriteStreamString(const QString& text, QIODevice& stream)
{
    // The length counts the encoded bytes, so the text is converted first; it is stored
    // little-endian on every machine.
    const QByteArray bytes = ToCp1250(text);
    const auto length = qToLittleEndian<int32_t>(int32_t(bytes.size()));
    stream.write(reinterpret_cast<const char*>(&length), 4);
    stream.write(bytes);
}

QString ReadStreamString(QIODevice& stream)
{
    int32_t length = 0;
    if (stream.read(reinterpret_cast<char*>(&length), 4) != 4)
        return QString();
    length = qFromLittleEndian(length);
    // A damaged stream may state any length: never ask for more than it holds.
    if (length <= 0 || length > stream.bytesAvailable())
        return QString();
    const QByteArray bytes = stream.read(length);
    return bytes.size() == length ? FromCp1250(bytes) : QString();
}
