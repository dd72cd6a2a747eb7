/*
 * Lays typed digits over the shown date, stepping over the dots. PlaceTypedDateDigits tries them
 * from the first digit that may be changed, then from the century, and takes the first placing
 * whose typed parts pass CouldBeADate.
 */
#include "base/controls/DateTyping.h"

#include <algorithm>

namespace {

// The positions of the eight digits in "CCYY.MM.DD".
constexpr int DigitPos[8] = {0, 1, 2, 3, 5, 6, 8, 9};

// Counts digits, not characters: position 5 gives 4, the first month digit, and a position past
// the last digit gives 8.
int DigitIndexAt(int position)
{
    for (int i = 0; i < 8; ++i) {
        if (DigitPos[i] >= position)
            return i;
    }
    return 8;
}

// Only the parts the user typed are judged: a century of 19 or 20, a month
// of 01-12, a day of 01-31, each as far as it is typed.
bool CouldBeADate(const QString& text, int fromIndex, int count)
{
    auto typed = [&](int index) { return index >= fromIndex && index < fromIndex + count; };
    auto fits = [&](int first, QChar low, QChar high, int lowest, int highest) {
        if (!typed(first))
            return true;
        const QChar c = text[DigitPos[first]];
        if (c < low || c > high)
            return false;
        if (!typed(first + 1))
            return true;
        const int value = text.mid(DigitPos[first], 2).toInt();
        return value >= lowest && value <= highest;
    };
    return fits(0, u'1', u'2', 19, 20) && fits(4, u'0', u'1', 1, 12) && fits(6, u'0', u'3', 1, 31);
}

TTypedDate Place(const QString& shown, const QString& digits, int fromIndex)
{
    QString text = shown.leftJustified(10, u' ', true);
    const int count = std::min(static_cast<int>(digits.size()), 8 - fromIndex);
    for (int i = 0; i < count; ++i)
        text[DigitPos[fromIndex + i]] = digits[i];
    const int next = fromIndex + count;
    return {text, next >= 8 ? 10 : DigitPos[next]};
}

}  // namespace

TTypedDate PlaceTypedDateDigits(const QString& shown, const QString& digits, int firstTypable)
{
    const int own = DigitIndexAt(firstTypable);
    const int count = static_cast<int>(digits.size());
    if (own > 0 && count <= 8) {
        const TTypedDate there = Place(shown, digits, own);
        // Over "2024.05.17" with firstTypable 5, "12" gives "2024.12.17" and cursor 8; "1999"
        // fails as month 19 and is then taken as the year, giving "1999.05.17" and cursor 5.
        if (count <= 8 - own && CouldBeADate(there.Text, own, count))
            return there;
        const TTypedDate whole = Place(shown, digits, 0);
        if (CouldBeADate(whole.Text, 0, count))
            return whole;
    }
    // Digits that fit neither way still land at the first changeable digit, so the result is not
    // proof of a valid date.
    return Place(shown, digits, own);
}
