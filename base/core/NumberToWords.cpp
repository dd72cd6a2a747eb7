/*
 * Writes a number out in Hungarian words. RoundedValue reads the raw bytes by the type letter into
 * a 64-bit whole number; NumberToWords cuts its magnitude into groups of three digits, and
 * GroupText words each of them. Groups of zero drop out and hyphens join the others. Zero, an
 * unknown type letter and a value out of range all give an empty text.
 */
#include "base/core/NumberToWords.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const char16_t* const kUnits[10] = {u"", u"egy", u"kettő", u"három", u"négy",
                                    u"öt", u"hat", u"hét", u"nyolc", u"kilenc"};
// Ten and twenty change before a unit: 20 is "húsz" but 21 "huszonegy". From thirty on both tables
// agree.
const char16_t* const kTensAlone[10] = {u"", u"tíz", u"húsz", u"harminc", u"negyven",
                                        u"ötven", u"hatvan", u"hetven", u"nyolcvan", u"kilencven"};
const char16_t* const kTensBeforeUnits[10] = {u"", u"tizen", u"huszon", u"harminc", u"negyven",
                                              u"ötven", u"hatvan", u"hetven", u"nyolcvan", u"kilencven"};
// From the highest group of three digits down; the last group has no word.
const char16_t* const kGroupWords[7] = {u"trillió", u"billiárd", u"billió", u"milliárd",
                                        u"millió", u"ezer", u""};

// The value as a whole number; false when it is beyond the 64-bit range.
bool RoundedValue(const void* value, char type, int64_t& whole)
{
    double number = 0;
    switch (type) {
    case 'd': std::memcpy(&number, value, sizeof(double)); break;
    case 'n':
    case 'r': {
        float single;
        // Copying the bytes lets the value stand at any address, aligned or not.
        std::memcpy(&single, value, sizeof single);
        number = single;
        break;
    }
    case 'l': {
        int32_t integer;
        std::memcpy(&integer, value, sizeof integer);
        whole = integer;
        return true;
    }
    case 'm': std::memcpy(&whole, value, sizeof whole); return true;
    case 'w': {
        uint16_t word;
        std::memcpy(&word, value, sizeof word);
        whole = word;
        return true;
    }
    default: whole = 0; return true;
    }
    const double rounded = std::nearbyint(number);  // the default mode rounds a half to even
    // The limit lies just under 2^63, so the cast below fits. Written as a negation, the test also
    // rejects NaN.
    if (!(std::fabs(rounded) < 9.2e18))
        return false;
    whole = static_cast<int64_t>(rounded);
    return true;
}

QString GroupText(int group)
{
    const int hundreds = group / 100, tens = group / 10 % 10, units = group % 10;
    QString text;
    if (hundreds != 0)
        text += QString::fromUtf16(kUnits[hundreds]) + QStringLiteral("száz");
    if (tens != 0)
        text += QString::fromUtf16(units != 0 ? kTensBeforeUnits[tens] : kTensAlone[tens]);
    if (units != 0)
        text += QString::fromUtf16(kUnits[units]);
    return text;
}

} // namespace

QString NumberToWords(const void* value, char type)
{
    int64_t whole = 0;
    if (!RoundedValue(value, type, whole) || whole == 0)
        return {};
    // The magnitude of INT64_MIN does not fit a signed number.
    uint64_t rest = whole < 0 ? 0 - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole);

    // Seven groups hold 21 digits, more than any 64-bit magnitude has; the last is the lowest.
    int groups[7];
    for (int i = 6; i >= 0; --i) {
        groups[i] = static_cast<int>(rest % 1000);
        rest /= 1000;
    }
    QString text;
    for (int i = 0; i < 7; ++i) {
        const QString group = GroupText(groups[i]);
        if (group.isEmpty())
            continue;
        // 1234567 gives the groups 1, 234 and 567, and so
        // "Egymillió-kettőszázharmincnégyezer-ötszázhatvanhét".
        text += group + QString::fromUtf16(kGroupWords[i]);
        if (!text.endsWith(u'-'))
            text += u'-';
    }
    // The text has a first character here, because a nonzero number has at least one nonzero
    // group.
    text[0] = text[0].toUpper();
    if (text.endsWith(u'-'))
        text.chop(1);
    return whole < 0 ? QStringLiteral("Mínusz ") + text : text;
}
