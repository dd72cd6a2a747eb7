/*
 * Turns a text into a string of bar and space elements for the chosen symbology, then measures or
 * paints that string. EncodeModules checks the text, refreshes widths_, calls the encoder for typ_
 * and sets caption_. Width and PaintTo both start from it, and ElementWidth gives meaning to the
 * elements. In the string "0" to "3" are spaces, "5" to "8" full bars and "A" to "D" short bars,
 * each from the narrowest width to the widest. Encoding can change text_ and ratio_, and it throws
 * on a text that the symbology refuses.
 */
#include "base/ll/TllBarcode.h"

#include "base/core/Exceptions.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Code 39: the characters in value order and their nine elements (bar,
// space, bar, ...), "1" for a wide one.
const char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// Indexed by the position of a character in kCode39Chars, so the two must stay in step. The last
// entry belongs to "*", which serves as start and stop and is refused as data.
const char* const kCode39[] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
    "010100010", "010001010", "000101010", "010010100"};

// Code 128: the module widths of values 0 to 105 (bar first); the stop.
const char* const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
// The stop has seven elements where the other symbols have six, because it ends in a closing bar.
const char kCode128Stop[] = "2331112";

// Interleaved 2 of 5: the five elements of each digit, "1" wide.
const char* const kTwoOfFive[] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

// EAN: the module widths of each digit in set A (space first); set B is set
// A read backwards, set C set A with a bar first.
const char* const kEanA[] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
// The sets of digits 2 to 7 of an EAN-13 by its first digit.
const char* const kEan13Parity[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// UPC-E: the sets of the six digits by the check digit, number system 0
// ("B" even parity); number system 1 takes the other set everywhere.
const char* const kUpcEParity[] = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                   "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
// The add-on of 5: the sets of its digits by its check digit.
const char* const kSupp5Parity[] = {"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                    "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};
// Indexed by the two-digit number modulo 4: 53 leaves 1 and takes "AB".
const char* const kSupp2Parity[] = {"AA", "AB", "BA", "BB"};

// Code 93: the 43 characters and the four shifts ($) (%) (/) (+), written
// "[", "]", "{", "}", in value order, with their module widths (bar first).
const char kCode93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%[]{}";
// Must stay in step with kCode93Chars. There are 47 entries, and the check characters are taken
// modulo 47, so a check value is also an index here.
const char* const kCode93[] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211"};
const char kCode93Start[] = "111141";
// The start pattern followed by one more narrow bar, which closes the symbol.
const char kCode93Stop[] = "1111411";

// Codabar: the characters and their seven elements (bar first), "1" wide.
const char kCodabarChars[] = "0123456789-$:/.+ABCD";
const char* const kCodabar[] = {"0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
                                "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
                                "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};

// POSTNET: the five bars of each digit, "1" a full bar.
const char* const kPostNet[] = {"11000", "00011", "00101", "00110", "01001",
                                "01010", "01100", "10001", "10010", "10100"};

const QString kClassName = u"TllBarcode"_qs;

// Being noreturn lets value-returning functions such as ElementWidth end in this call without a
// return after it.
[[noreturn]] void Fail(const QString& message)
{
    throw EBorvikaException(message);
}

// The symbologies whose elements are whole modules, whatever the ratio.
bool InModules(TBarcodeType type)
{
    switch (type) {
    case TBarcodeType::bcCodeEAN8:
    case TBarcodeType::bcCodeEAN13:
    case TBarcodeType::bcCodeUPC_A:
    case TBarcodeType::bcCodeUPC_E0:
    case TBarcodeType::bcCodeUPC_E1:
    case TBarcodeType::bcCodeUPC_Supp2:
    case TBarcodeType::bcCodeUPC_Supp5:
    case TBarcodeType::bcCode128A:
    case TBarcodeType::bcCode128B:
    case TBarcodeType::bcCode128C:
    case TBarcodeType::bcCodeEAN128A:
    case TBarcodeType::bcCodeEAN128B:
    case TBarcodeType::bcCodeEAN128C:
    case TBarcodeType::bcCode93:
    case TBarcodeType::bcCode93Extended:
        return true;
    default:
        return false;
    }
}

// A character the symbology cannot carry fails the whole text: a code that
// scans must scan to its caption.
[[noreturn]] void FailUncarried(const QString& symbology, const QString& text)
{
    Fail(symbology + u" cannot carry the text '"_qs + text + u"'"_qs);
}

// A type that is not listed here counts as digits only, so a new symbology that carries letters
// must be added or EncodeModules refuses its text. The C sets of Code 128 and EAN 128 are left to
// the default because they encode pairs of digits.
bool DigitsOnly(TBarcodeType type)
{
    switch (type) {
    case TBarcodeType::bcCode39:
    case TBarcodeType::bcCode39Extended:
    case TBarcodeType::bcCode128A:
    case TBarcodeType::bcCode128B:
    case TBarcodeType::bcCode93:
    case TBarcodeType::bcCode93Extended:
    case TBarcodeType::bcCodeCodabar:
    case TBarcodeType::bcCodeEAN128A:
    case TBarcodeType::bcCodeEAN128B:
        return false;
    default:
        return true;
    }
}

bool IsEan128(TBarcodeType type)
{
    return type == TBarcodeType::bcCodeEAN128A || type == TBarcodeType::bcCodeEAN128B
        || type == TBarcodeType::bcCodeEAN128C;
}

// Module widths 1 to 4 as elements, the first one a bar or a space.
QString Elements(const char* widths, bool barFirst)
{
    QString out;
    bool bar = barFirst;
    for (const char* w = widths; *w; ++w, bar = !bar)
        out += QChar(char((bar ? '5' : '0') + (*w - '1')));
    return out;
}

// Narrow or wide elements ("0"/"1") alternating from a bar or a space.
QString WideNarrow(const char* pattern, bool barFirst)
{
    QString out;
    bool bar = barFirst;
    for (const char* p = pattern; *p; ++p, bar = !bar)
        out += QChar(char((bar ? '5' : '0') + (*p - '0')));
    return out;
}

// Lengthens but never cuts: "7" to length 3 gives "007", and a text that is already longer comes
// back whole. Callers that need an exact length cut it themselves or test the size.
QString PadLeft(const QString& text, int length)
{
    return text.size() >= length ? text : QString(length - text.size(), u'0') + text;
}

// Gives -1 for a character that is no digit. The encoders use the result as a table index, so they
// rely on EncodeModules having refused such a text first.
int Digit(QChar c)
{
    return c.digitValue();
}

// The full-ASCII sequence of a character below 128 in the shifts of Code 39
// ("$", "%", "/", "+"); Code 93 takes its own shift characters and encodes
// its own "$", "%", "/" and "+" directly.
QString FullAscii(char16_t c, bool code93)
{
    const auto shifted = [code93](char shift, char letter) {
        if (code93)
            shift = shift == '$' ? '[' : shift == '%' ? ']' : shift == '/' ? '{' : '}';
        return QString(QChar(shift)) + QChar(letter);
    };
    if (code93 && (c == '$' || c == '%' || c == '/' || c == '+'))
        return QString(QChar(c));
    if (c == 0)
        return shifted('%', 'U');
    if (c <= 26)
        return shifted('$', char('A' + c - 1));
    if (c <= 31)
        return shifted('%', char('A' + c - 27));
    // These characters exist in the basic set and stand for themselves. Taking them out here also
    // leaves only "!" to "," for the next range.
    if (c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        return QString(QChar(c));
    if (c <= ',')
        return shifted('/', char('A' + c - '!'));
    if (c == '/')
        return shifted('/', 'O');
    if (c == ':')
        return shifted('/', 'Z');
    if (c <= '?')
        return shifted('%', char('F' + c - ';'));
    if (c == '@')
        return shifted('%', 'V');
    if (c <= '_')
        return shifted('%', char('K' + c - '['));
    if (c == '`')
        return shifted('%', 'W');
    if (c <= 'z')
        return shifted('+', char('A' + c - 'a'));
    return shifted('%', char('P' + c - '{'));
}

QString FullAsciiText(const QString& text, bool code93)
{
    QString out;
    for (const QChar c : text) {
        // FullAscii covers only characters below 128, and its last branch would take anything
        // higher as following "{".
        if (c.unicode() >= 128)
            FailUncarried(code93 ? u"Code 93"_qs : u"Code 39"_qs, text);
        out += FullAscii(c.unicode(), code93);
    }
    return out;
}

// Each character is followed by a narrow space as a gap, except the closing "*". The optional
// check character is the sum of the values modulo 43: "A1" gives 10 + 1 = 11, which is "B".
QString Code39(const QString& text, bool checksum)
{
    const QString chars = QString::fromLatin1(kCode39Chars);
    const auto encode = [](int value) { return WideNarrow(kCode39[value], true); };
    const int star = int(chars.indexOf(u'*'));
    QString out = encode(star) + u'0';
    int sum = 0;
    for (const QChar c : text) {
        const int value = int(chars.indexOf(c));
        // A "*" inside the data would read as the end of the symbol, so it is refused along with
        // unknown characters. Lower-case letters fail here too, unless FullAsciiText has rewritten
        // them first.
        if (value < 0 || value == star)
            FailUncarried(u"Code 39"_qs, text);
        out += encode(value) + u'0';
        sum += value;
    }
    // The remainder is 0 to 42, so the check character can never be "*", whose value is 43.
    if (checksum)
        out += encode(sum % 43) + u'0';
    return out + encode(star);
}

// The two check characters are part of the symbol whatever checksum_ says, since no such flag
// reaches this function. The extended form passes its text through FullAsciiText first, so the
// checks are taken over the shifted sequence and not over the original characters.
QString Code93(const QString& text)
{
    const QString chars = QString::fromLatin1(kCode93Chars);
    std::vector<int> values;
    for (const QChar c : text) {
        const int value = int(chars.indexOf(c));
        if (value < 0)
            Fail(kClassName + u":Code93 bad Data <"_qs + text + u'>');
        values.push_back(value);
    }
    // C weighs the data 1 to 20 from the right, K weighs C 1 and the data
    // from 2, 1 to 15; both start again after their last weight.
    const auto weightedSum = [&values](int firstWeight, int maxWeight) {
        int sum = 0;
        int weight = firstWeight;
        for (auto v = values.rbegin(); v != values.rend(); ++v) {
            sum += *v * weight;
            weight = weight == maxWeight ? 1 : weight + 1;
        }
        return sum;
    };
    // For "AB" the values are 10 and 11. C is 11 * 1 + 10 * 2 = 31, and K is (31 + 11 * 2 + 10 *
    // 3) % 47 = 36. C has to be known before K, which includes it.
    const int c = weightedSum(1, 20) % 47;
    const int k = (c + weightedSum(2, 15)) % 47;
    QString out = Elements(kCode93Start, true);
    for (const int value : values)
        out += Elements(kCode93[value], true);
    return out + Elements(kCode93[c], true) + Elements(kCode93[k], true) + Elements(kCode93Stop, true);
}

// Industrial and matrix 2 of 5 use the character patterns of the interleaved form.
QString TwoOfFiveIndustrial(const QString& text)
{
    QString out = u"606050"_qs;
    for (const QChar c : text)
        for (const char* e = kTwoOfFive[Digit(c)]; *e; ++e)
            out += *e == '1' ? u"60"_qs : u"50"_qs;
    return out + u"605060"_qs;
}

// Bars and spaces both carry data here, so a digit takes five elements and a narrow gap: "0" has
// the pattern "00110" and becomes "506150" with the gap. The "7" in the start and stop is the
// wider bar of widths_[2], one and a half times a wide one.
QString TwoOfFiveMatrix(const QString& text)
{
    QString out = u"705050"_qs;
    for (const QChar c : text)
        out += WideNarrow(kTwoOfFive[Digit(c)], true) + u'0';
    return out + u"70505"_qs;
}

// The first digit of a pair sets the five bars and the second the five spaces between them: "12"
// gives "6051505061". The loop passes over a last digit without a partner, so the caller must
// supply an even count.
QString TwoOfFiveInterleaved(const QString& text)
{
    QString out = u"5050"_qs;
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const char* bars = kTwoOfFive[Digit(text[i])];
        const char* spaces = kTwoOfFive[Digit(text[i + 1])];
        for (int e = 0; e < 5; ++e) {
            out += QChar(char('5' + (bars[e] - '0')));
            out += QChar(char('0' + (spaces[e] - '0')));
        }
    }
    return out + u"605"_qs;
}

// MSI's check digit: the digits in odd places from the right, read as one
// number and doubled, give their digit sum; the other digits add theirs.
int MsiCheckDigit(const QString& digits)
{
    QString odd;
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if ((digits.size() - i) % 2 == 1)
            odd += digits[i];
        else
            sum += Digit(digits[i]);
    }
    // Doubling digit by digit from the right keeps long texts exact.
    QString doubled;
    int carry = 0;
    for (qsizetype i = odd.size() - 1; i >= 0; --i) {
        const int d = Digit(odd[i]) * 2 + carry;
        doubled.prepend(QChar(u'0' + d % 10));
        // The carry is at most 1, since 9 * 2 + 1 is 19, so one more digit in front is enough at
        // the end.
        carry = d / 10;
    }
    if (carry)
        doubled.prepend(QChar(u'0' + carry));
    for (const QChar c : std::as_const(doubled))
        sum += Digit(c);
    return (10 - sum % 10) % 10;
}

// Each digit goes out as four bits, the highest first: a 1 is a wide bar and narrow space, a 0 a
// narrow bar and wide space. So 5, which is 0101, becomes "51605160". The check digit is appended
// here on every call and does not enter text_.
QString Msi(const QString& text)
{
    QString out = u"60"_qs;
    const QString digits = text + QString::number(MsiCheckDigit(text));
    for (const QChar c : digits)
        for (int bit = 3; bit >= 0; --bit)
            out += (Digit(c) >> bit) & 1 ? u"60"_qs : u"51"_qs;
    return out + u"515"_qs;
}

// The bars share one width and differ in height: "5" is a full bar and "A" a short one. Digit 1,
// "00011", becomes "A1A1A15151". A full bar frames the symbol at each end.
QString PostNet(const QString& text)
{
    QString out = u"51"_qs;
    for (const QChar c : text)
        for (const char* bar = kPostNet[Digit(c)]; *bar; ++bar)
            out += *bar == '1' ? u"51"_qs : u"A1"_qs;
    return out + u'5';
}

// The symbol is framed by "A" at the start and "B" at the end, which are added here and are not
// part of the text. A narrow space separates neighbouring characters.
QString Codabar(const QString& text)
{
    const QString chars = QString::fromLatin1(kCodabarChars);
    const auto encode = [&chars](QChar c) {
        const int value = int(chars.indexOf(c));
        if (value < 0)
            Fail(u"Range check error: '"_qs + c + u"' is not a Codabar character"_qs);
        return WideNarrow(kCodabar[value], true);
    };
    QString out = encode(u'A') + u'0';
    for (const QChar c : text)
        out += encode(c) + u'0';
    return out + encode(u'B');
}

// Set A starts with a space, B is A reversed and C is A with the colours exchanged. Digit 1 has
// the widths "2221" and gives "1615" in A, "0616" in B and "6160" in C. A set letter other than B
// or C is treated as A.
QString EanDigit(QChar digit, char set)
{
    const char* widths = kEanA[Digit(digit)];
    if (set == 'B') {
        char reversed[5] = {widths[3], widths[2], widths[1], widths[0], 0};
        return Elements(reversed, false);
    }
    return Elements(widths, set == 'C');
}

// Left half in the given sets, the centre guard, right half in set C.
QString EanHalves(const QString& digits, const char* leftSets, int leftCount)
{
    QString out = u"505"_qs;
    for (int i = 0; i < leftCount; ++i)
        out += EanDigit(digits[digits.size() - 2 * leftCount + i], leftSets[i]);
    out += u"05050"_qs;
    for (qsizetype i = digits.size() - leftCount; i < digits.size(); ++i)
        out += EanDigit(digits[i], 'C');
    return out + u"505"_qs;
}

// The sets string must have a letter for each digit. The "05" goes between digits only, and the
// symbol has no closing guard.
QString AddOn(const QString& digits, const char* sets)
{
    QString out = u"506"_qs;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0)
            out += u"05"_qs;
        out += EanDigit(digits[i], sets[i]);
    }
    return out;
}

} // namespace

// OnChange is optional and is tested first, because calling an empty function object would throw.
void TllBarcode::Changed()
{
    if (OnChange)
        OnChange(this);
}

// A value outside 1 to 49 is ignored and the old module stays. SetWidth relies on this when the
// width asked for is too small for one pixel a module.
void TllBarcode::SetModul(int modul)
{
    if (modul >= 1 && modul <= 49)
        Change(modul_, modul);
}

void TllBarcode::SetHeight(int height) { Change(height_, height); }
void TllBarcode::SetText(const QString& text) { Change(text_, text); }
void TllBarcode::SetTop(int top) { Change(top_, top); }
void TllBarcode::SetLeft(int left) { Change(left_, left); }
void TllBarcode::SetRatio(double ratio) { Change(ratio_, ratio); }
void TllBarcode::SetTyp(TBarcodeType typ) { Change(typ_, typ); }
void TllBarcode::SetChecksum(bool checksum) { Change(checksum_, checksum); }
void TllBarcode::SetCheckSumMethod(TCheckSumMethod method) { Change(checkSumMethod_, method); }
void TllBarcode::SetAngle(double angle) { Change(angle_, angle); }
void TllBarcode::SetShowText(TBarcodeOption option) { Change(showText_, option); }
void TllBarcode::SetShowTextPosition(TShowTextPosition position) { Change(showTextPosition_, position); }
void TllBarcode::SetColor(const QColor& color) { Change(color_, color); }
void TllBarcode::SetColorBar(const QColor& color) { Change(colorBar_, color); }

void TllBarcode::SetShowTextFont(const QFont& font)
{
    showTextFont_ = font;
    Changed();
}

// Goes through the setters, so the module keeps its range check. The caption is not copied because
// the next encoding makes it anew.
void TllBarcode::Assign(const TllBarcode& other)
{
    SetHeight(other.height_);
    SetText(other.text_);
    SetTop(other.top_);
    SetLeft(other.left_);
    SetModul(other.modul_);
    SetRatio(other.ratio_);
    SetTyp(other.typ_);
    SetChecksum(other.checksum_);
    SetCheckSumMethod(other.checkSumMethod_);
    SetAngle(other.angle_);
    SetShowText(other.showText_);
    SetShowTextPosition(other.showTextPosition_);
    SetColor(other.color_);
    SetColorBar(other.colorBar_);
}

QString TllBarcode::TypeName(TBarcodeType type)
{
    // In the order of the enum values, since the value is the index; a new type needs its name at
    // the matching place.
    static const char* const names[kBarcodeTypeCount] = {
        "2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39", "Code39 Extended", "Code128A", "Code128B",
        "Code128C", "Code93", "Code93 Extended", "MSI", "PostNet", "Codebar", "EAN8", "EAN13", "UPC_A", "UPC_E0",
        "UPC_E1", "UPC Supp2", "UPC Supp5", "EAN128A", "EAN128B", "EAN128C"};
    const int index = int(type);
    return index < kBarcodeTypeCount ? QString::fromLatin1(names[index]) : QString();
}

// Weights 3 and 1 alternate from the right, so the result does not depend on the count of digits
// being odd or even. "1234567" sums to 60, and the outer modulo turns 10 - 0 into 0.
int TllBarcode::CheckDigit(const QString& digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, weight = 4 - weight)
        sum += digits[i].digitValue() * weight;
    return (10 - sum % 10) % 10;
}

QString TllBarcode::AddCheckDigit(const QString& text) const
{
    // The digits come back one short of the full code in this case, so a caller that needs a fixed
    // length has to test it, as EAN 8 and EAN 13 do.
    if (checkSumMethod_ == TCheckSumMethod::csmNone)
        return text;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            Fail(u"'"_qs + text + u"' is not a valid integer value"_qs);
    return text + QString::number(CheckDigit(text));
}

// Must run before ElementWidth is used, as EncodeModules sees to. The clamped ratio is stored
// through SetRatio, so an out-of-range value does not come back when the type is changed later.
// For the types that just break, the ratio is left as it was set.
void TllBarcode::UpdateElementWidths()
{
    switch (typ_) {
    case TBarcodeType::bcCode_2_5_matrix:
        SetRatio(std::clamp(ratio_, 2.25, 3.0));
        break;
    case TBarcodeType::bcCode128A:
    case TBarcodeType::bcCode128B:
    case TBarcodeType::bcCode128C:
    case TBarcodeType::bcCode93:
    case TBarcodeType::bcCode93Extended:
    case TBarcodeType::bcCodeMSI:
    case TBarcodeType::bcCodePostNet:
    case TBarcodeType::bcCodeEAN128A:
    case TBarcodeType::bcCodeEAN128B:
    case TBarcodeType::bcCodeEAN128C:
        break;
    default:
        SetRatio(std::clamp(ratio_, 2.0, 3.0));
    }
    widths_[0] = modul_;
    if (InModules(typ_)) {
        // These standards give every element as 1 to 4 modules.
        widths_[1] = 2 * modul_;
        widths_[2] = 3 * modul_;
        widths_[3] = 4 * modul_;
        return;
    }
    // With a module of 2 and a ratio of 2.5 the four widths are 2, 5, 7 and 10; the third is cut
    // from 7.5 by the integer division. Every width has to be a whole number because the bars are
    // painted at integer positions.
    widths_[1] = int(std::nearbyint(modul_ * ratio_));
    widths_[2] = widths_[1] * 3 / 2;
    widths_[3] = widths_[1] * 2;
}

// Builds the list of symbol values first and then writes start, values, check symbol and stop. One
// start code serves the whole text, so there is no change of set within a symbol. A type that is
// neither A nor B is encoded as pairs of digits.
QString TllBarcode::EncodeCode128(const QString& data)
{
    const bool setA = typ_ == TBarcodeType::bcCode128A || typ_ == TBarcodeType::bcCodeEAN128A;
    const bool setB = typ_ == TBarcodeType::bcCode128B || typ_ == TBarcodeType::bcCodeEAN128B;
    std::vector<int> values;
    // FNC1 goes in ahead of the data, so it takes weight 1 in the check sum and moves the data on
    // to weights 2 and up.
    if (IsEan128(typ_))
        values.push_back(102);  // FNC1
    if (!setA && !setB) {
        QString digits = data;
        if (digits.size() % 2) {
            digits.prepend(u'0');
            // The padded digits become the text, so that the caption matches the bars. For EAN 128
            // with a checksum the data already holds the check digit; storing it would add another
            // on the next encoding, so EncodeModules sets caption_ instead.
            if (!(IsEan128(typ_) && checksum_))
                text_ = digits;
        }
        for (qsizetype i = 0; i + 1 < digits.size(); i += 2)
            values.push_back(digits.mid(i, 2).toInt());
    } else {
        for (const QChar c : data) {
            const int code = c.unicode();
            int value = 0;
            // Both sets map a space to 0. Set B runs up to 127, giving 95; set A stops at 95 and
            // puts the control characters after it, so code 0 becomes 64.
            if (code >= 32 && code <= (setB ? 127 : 95))
                value = code - 32;
            else if (setA && code < 32)
                value = code + 64;
            else
                FailUncarried(u"Code 128"_qs, data);
            values.push_back(value);
        }
    }
    const int start = setA ? 103 : setB ? 104 : 105;
    QString out = Elements(kCode128[start], true);
    // The start code counts once and each value by its place from 1. "1234" in set C gives 105 +
    // 12 * 1 + 34 * 2 = 185, and 185 % 103 is 82.
    int sum = start;
    for (size_t i = 0; i < values.size(); ++i) {
        out += Elements(kCode128[values[i]], true);
        sum += values[i] * int(i + 1);
    }
    return out + Elements(kCode128[sum % 103], true) + Elements(kCode128Stop, true);
}

QString TllBarcode::EncodeModules()
{
    // Tested before anything else, since the switch below has no default and would leave an
    // unknown type with an empty symbol.
    if (int(typ_) >= kBarcodeTypeCount)
        Fail(kClassName + u": wrong BarcodeType"_qs);
    UpdateElementWidths();
    if (DigitsOnly(typ_)) {
        text_ = text_.trimmed();
        // Compared with the plain characters and not by isDigit, so that Digit gives 0 to 9 for
        // every character and the pattern tables are not indexed outside their bounds.
        for (const QChar c : std::as_const(text_))
            if (c < u'0' || c > u'9')
                Fail(u"Barcode must be numeric"_qs);
    }
    // An empty caption_ after the switch means that the text itself is the caption. Clearing it
    // here keeps the caption of an earlier text or type from surviving.
    caption_.clear();
    QString out;
    switch (typ_) {
    case TBarcodeType::bcCode_2_5_interleaved:
        // Digits go in pairs: an odd count gets a leading zero, in the
        // caption too, as Code 128 C does.
        if (text_.size() % 2)
            text_.prepend(u'0');
        out = TwoOfFiveInterleaved(text_);
        break;
    case TBarcodeType::bcCode_2_5_industrial:
        out = TwoOfFiveIndustrial(text_);
        break;
    case TBarcodeType::bcCode_2_5_matrix:
        out = TwoOfFiveMatrix(text_);
        break;
    case TBarcodeType::bcCode39:
        out = Code39(text_, checksum_);
        break;
    case TBarcodeType::bcCode39Extended:
        out = Code39(FullAsciiText(text_, false), checksum_);
        break;
    case TBarcodeType::bcCode93:
        out = Code93(text_);
        break;
    case TBarcodeType::bcCode93Extended:
        out = Code93(FullAsciiText(text_, true));
        break;
    case TBarcodeType::bcCodeMSI:
        out = Msi(text_);
        break;
    case TBarcodeType::bcCodePostNet:
        out = PostNet(text_);
        break;
    case TBarcodeType::bcCodeCodabar:
        out = Codabar(text_);
        break;
    case TBarcodeType::bcCode128A:
    case TBarcodeType::bcCode128B:
    case TBarcodeType::bcCode128C:
        out = EncodeCode128(text_);
        break;
    case TBarcodeType::bcCodeEAN128A:
    case TBarcodeType::bcCodeEAN128B:
    case TBarcodeType::bcCodeEAN128C: {
        // The check digit is made afresh from the text on every encoding,
        // so the stored text never gathers digits.
        const QString data = checksum_ ? AddCheckDigit(text_) : text_;
        out = EncodeCode128(data);
        if (checksum_)
            caption_ = data.size() % 2 && typ_ == TBarcodeType::bcCodeEAN128C ? u'0' + data : data;
        break;
    }
    case TBarcodeType::bcCodeEAN8: {
        // With a checksum the last seven digits are used and the eighth is worked out: "1234567"
        // becomes "12345670". Without one the text has to supply all eight, or fewer that are
        // filled with zeros; a longer text fails the size test.
        const QString digits = checksum_ ? AddCheckDigit(PadLeft(text_, 7).right(7)) : PadLeft(text_, 8);
        if (digits.size() != 8)
            Fail(u"Invalid Text len (EAN8)"_qs);
        out = EanHalves(digits, "AAAA", 4);
        break;
    }
    case TBarcodeType::bcCodeEAN13: {
        const QString digits = checksum_ ? AddCheckDigit(PadLeft(text_, 12)) : PadLeft(text_, 13);
        if (digits.size() != 13)
            Fail(u"Invalid Text len (EAN13)"_qs);
        // The first digit picks the sets of the left half. The size test must come before this,
        // since it also ensures that digits[0] exists.
        out = EanHalves(digits, kEan13Parity[Digit(digits[0])], 6);
        break;
    }
    case TBarcodeType::bcCodeUPC_A:
        text_ = PadLeft(text_, 12);
        if (checksum_)
            text_ = AddCheckDigit(text_.left(11));
        out = EanHalves(text_.left(12), "AAAAAA", 6);
        break;
    case TBarcodeType::bcCodeUPC_E0:
    case TBarcodeType::bcCodeUPC_E1: {
        text_ = PadLeft(text_, 7);
        const QString six = text_.left(6);
        const int check = CheckDigit(six);
        if (checksum_)
            text_ = six + QString::number(check);
        // The check digit is not drawn as bars; it shows only in which set each of the six digits
        // uses. That is why it is worked out even when checksum_ is off.
        QString sets = QString::fromLatin1(kUpcEParity[check]);
        // The second number system exchanges the sets, so "BBBAAA" becomes "AAABBB".
        if (typ_ == TBarcodeType::bcCodeUPC_E1)
            for (QChar& set : sets)
                set = set == u'A' ? u'B' : u'A';
        out = u"505"_qs;
        for (int i = 0; i < 6; ++i)
            out += EanDigit(six[i], char(sets[i].unicode()));
        out += u"050505"_qs;
        break;
    }
    case TBarcodeType::bcCodeUPC_Supp5: {
        // Cutting to five drops the check digit that an earlier encoding may have put at the end
        // of text_, so repeated encodings give the same result.
        const QString five = PadLeft(text_, 5).left(5);
        // "12345" gives 3 * (1 + 3 + 5) + 9 * (2 + 4) = 81, so the check digit is 1 and the sets
        // are "BABAA". Only the five digits are drawn, and the check digit appears through the
        // sets.
        const int check = (3 * (Digit(five[0]) + Digit(five[2]) + Digit(five[4]))
                           + 9 * (Digit(five[1]) + Digit(five[3]))) % 10;
        text_ = checksum_ ? five + QString::number(check) : PadLeft(text_, 5);
        out = AddOn(five, kSupp5Parity[check]);
        break;
    }
    case TBarcodeType::bcCodeUPC_Supp2: {
        text_ = PadLeft(text_, 2);
        const QString two = text_.left(2);
        // The sets come from the number itself and not from the check digit, which goes into the
        // caption alone: "53" uses "AB" and, with a checksum, is captioned "532".
        out = AddOn(two, kSupp2Parity[two.toInt() % 4]);
        if (checksum_)
            caption_ = two + QString::number((3 * Digit(two[0]) + 9 * Digit(two[1])) % 10);
        break;
    }
    }
    if (caption_.isEmpty())
        caption_ = text_;
    return out;
}

// The three families share the four widths, so a bar and a space of the same rank are equally
// wide. The widths are those of the last UpdateElementWidths call. An element outside the families
// throws.
int TllBarcode::ElementWidth(QChar element) const
{
    const char c = char(element.unicode());
    if (c >= '0' && c <= '3')
        return widths_[c - '0'];
    if (c >= '5' && c <= '8')
        return widths_[c - '5'];
    if (c >= 'A' && c <= 'D')
        return widths_[c - 'A'];
    Fail(kClassName + u": internal Error"_qs);
}

// Encodes the text afresh, so it can throw and can change text_ and ratio_ just as painting does.
// The result is the length along the bars, before any rotation.
int TllBarcode::Width()
{
    int width = 0;
    for (const QChar element : EncodeModules())
        width += ElementWidth(element);
    return width;
}

// Picks the module by proportion and rounds down. A symbol 95 wide at module 1, asked to be 200
// wide, gets module 2 and becomes 190. Asked for 50 it would get 0, which SetModul ignores, so the
// width stays 95.
void TllBarcode::SetWidth(int width)
{
    const int current = Width();
    if (current > 0)
        SetModul(width * modul_ / current);
}

void TllBarcode::PaintTo(QPainter& painter)
{
    painter.save();
    try {
        // Encoded once and handed on, so the bars, the width and the caption belong to the same
        // text. It comes before any drawing, and a refused text therefore leaves the picture
        // untouched.
        const QString elements = EncodeModules();
        int width = 0;
        for (const QChar element : elements)
            width += ElementWidth(element);
        PaintBars(painter, elements, width);
        if (showText_ != TBarcodeOption::bcoNone)
            PaintCaption(painter, width);
    } catch (...) {
        // The painter belongs to the caller, so its state is put back on failure too, before the
        // exception goes on.
        painter.restore();
        throw;
    }
    painter.restore();
}

void TllBarcode::PaintBars(QPainter& painter, const QString& elements, int width) const
{
    // Rotated counter-clockwise about the symbol's top-left corner, then
    // moved so the rotated bounding box starts at (Left, Top).
    const double radians = angle_ * std::numbers::pi / 180;
    const double s = std::sin(radians), c = std::cos(radians);
    const auto r = [](double v) { return int(std::lround(v)); };
    int dx = 0, dy = 0;
    // Each quadrant has another corner of the turned symbol furthest left or highest, and dx and
    // dy bring that corner back to the edge. At 90 degrees a symbol 95 wide reaches 95 above its
    // origin, so dy is 95 and dx is 0.
    if (s >= 0 && c >= 0) {
        dy = r(width * s);
    } else if (s >= 0) {
        dx = r(-width * c);
        dy = r(width * s) - r(height_ * c);
    } else if (c >= 0) {
        dx = r(-height_ * s);
    } else {
        dx = r(-width * c) - r(height_ * s);
        dy = r(-height_ * c);
    }
    painter.translate(left_ + dx, top_ + dy);
    // Qt turns clockwise for positive angles, hence the minus sign. The translation comes first,
    // so the shift is measured in the unturned coordinates.
    painter.rotate(-angle_);
    // Short bars take the lower two fifths: with a height of 50 they are 20 high and start at 30.
    const int half = height_ * 2 / 5;
    int x = 0;
    for (const QChar element : elements) {
        const int w = ElementWidth(element);
        const char e = char(element.unicode());
        // Relies on the character order of the three families: digits up to "3" are spaces, up to
        // "8" full bars, and the letters follow. Spaces are filled as well, with color_, so the
        // symbol covers what lies beneath it.
        if (e <= '3')
            painter.fillRect(x, 0, w, height_, color_);
        else if (e <= '8')
            painter.fillRect(x, 0, w, height_, colorBar_);
        else
            painter.fillRect(x, height_ - half, w, half, colorBar_);
        x += w;
    }
    // PaintCaption places its text by left_ and top_ in unturned coordinates, so the rotation must
    // be gone before it runs.
    painter.resetTransform();
}

void TllBarcode::PaintCaption(QPainter& painter, int width) const
{
    // The caption is drawn upright and opaque on white, in the bar colour (a
    // font carries no colour of its own here).
    painter.setFont(showTextFont_);
    // The painter settings made from here on last until PaintTo restores the state.
    painter.setPen(colorBar_);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QFontMetrics metrics(showTextFont_);
    if (showText_ == TBarcodeOption::bcoCode || showText_ == TBarcodeOption::bcoBoth) {
        // Measured on caption_, which EncodeModules must have set. For centring, a text 60 wide
        // over a symbol 95 wide starts (95 - 60) / 2 = 17 to the right of left_.
        const int textWidth = metrics.horizontalAdvance(caption_);
        int x = left_;
        if (showTextPosition_ == TShowTextPosition::stpTopRight || showTextPosition_ == TShowTextPosition::stpBottomRight)
            x = left_ + width - textWidth;
        else if (showTextPosition_ == TShowTextPosition::stpTopCenter
                 || showTextPosition_ == TShowTextPosition::stpBottomCenter)
            x = left_ + (width - textWidth) / 2;
        const bool top = showTextPosition_ == TShowTextPosition::stpTopLeft
                      || showTextPosition_ == TShowTextPosition::stpTopRight
                      || showTextPosition_ == TShowTextPosition::stpTopCenter;
        // Both positions lie within the height of the symbol, so the caption covers part of the
        // bars; the opaque background keeps it readable.
        const int y = top ? top_ : top_ + height_ - metrics.height();
        // drawText takes the baseline, so the ascent is added to a y that means the top of the
        // line.
        painter.drawText(x, y + metrics.ascent(), caption_);
    }
    if (showText_ == TBarcodeOption::bcoTyp || showText_ == TBarcodeOption::bcoBoth) {
        // Two and a half lines above the symbol.
        const int y = top_ - int(std::lround(metrics.height() * 2.5));
        painter.drawText(left_, y + metrics.ascent(), TypeName(typ_));
    }
}
