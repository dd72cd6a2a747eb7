#include "base/ll/TllBarcode.h"

#include "base/core/Exceptions.h"

#include <QPainter>

#include <algorithm>
#include <vector>
#include <cmath>

namespace {

// Code 39: the characters in value order and their nine elements (bar,
// space, bar, ...), "1" for a wide one.
const char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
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

// Module widths 1 to 4 as elements, the first one a bar or a space.
QString Elements(const char* widths, bool barFirst)
{
    QString out;
    bool bar = barFirst;
    for (const char* w = widths; *w; ++w, bar = !bar)
        out += QChar(char((bar ? '5' : '0') + (*w - '1')));
    return out;
}

// Narrow or wide elements ("0"/"1") as bars or spaces.
QString WideNarrow(const char* pattern, bool bar)
{
    QString out;
    for (const char* p = pattern; *p; ++p)
        out += QChar(char((bar ? '5' : '0') + (*p - '0')));
    return out;
}

QString PadLeft(const QString& text, int length)
{
    return text.size() >= length ? text : QString(length - text.size(), u'0') + text;
}

QString Code39(const QString& text, bool checksum)
{
    const QString chars = QString::fromLatin1(kCode39Chars);
    const auto encode = [](int value) {
        QString out;
        const char* pattern = kCode39[value];
        for (int i = 0; i < 9; ++i)
            out += QChar(char(((i % 2 == 0) ? '5' : '0') + (pattern[i] - '0')));
        return out;
    };
    const int star = int(chars.indexOf(u'*'));
    QString out = encode(star) + u'0';
    int sum = 0;
    for (const QChar c : text) {
        const int value = int(chars.indexOf(c));
        if (value < 0 || value == star)
            continue;  // outside the table (lower-case letters among them)
        out += encode(value) + u'0';
        sum += value;
    }
    if (checksum)
        out += encode(sum % 43) + u'0';
    return out + encode(star);
}

QString Code128(const QString& text, TBarcodeType type)
{
    std::vector<int> values;
    if (type == TBarcodeType::bcCode128C) {
        const QString digits = text.size() % 2 ? u"0"_qs + text : text;
        for (qsizetype i = 0; i + 1 < digits.size(); i += 2)
            values.push_back(digits.mid(i, 2).toInt());
    } else {
        for (const QChar c : text) {
            const int code = c.unicode();
            int value = 0;  // a character outside the set encodes as the space
            if (type == TBarcodeType::bcCode128B && code >= 32 && code <= 127)
                value = code - 32;
            else if (type == TBarcodeType::bcCode128A && code >= 32 && code <= 95)
                value = code - 32;
            else if (type == TBarcodeType::bcCode128A && code < 32)
                value = code + 64;
            values.push_back(value);
        }
    }
    const int start = type == TBarcodeType::bcCode128A ? 103 : type == TBarcodeType::bcCode128B ? 104 : 105;
    QString out = Elements(kCode128[start], true);
    int sum = start;
    for (size_t i = 0; i < values.size(); ++i) {
        out += Elements(kCode128[values[i]], true);
        sum += values[i] * int(i + 1);
    }
    return out + Elements(kCode128[sum % 103], true) + Elements(kCode128Stop, true);
}

QString EanDigit(QChar digit, char set)
{
    const char* widths = kEanA[digit.digitValue()];
    if (set == 'B') {
        char reversed[5] = {widths[3], widths[2], widths[1], widths[0], 0};
        return Elements(reversed, false);
    }
    return Elements(widths, set == 'C');
}

} // namespace

void TllBarcode::SetModul(int modul)
{
    if (modul >= 1 && modul <= 49)
        modul_ = modul;
}

bool TllBarcode::Supported(TBarcodeType type)
{
    switch (type) {
    case TBarcodeType::bcCode_2_5_interleaved:
    case TBarcodeType::bcCode39:
    case TBarcodeType::bcCode128A:
    case TBarcodeType::bcCode128B:
    case TBarcodeType::bcCode128C:
    case TBarcodeType::bcCodeEAN8:
    case TBarcodeType::bcCodeEAN13:
        return true;
    default:
        return false;
    }
}

int TllBarcode::CheckDigit(const QString& digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, weight = 4 - weight)
        sum += digits[i].digitValue() * weight;
    return (10 - sum % 10) % 10;
}

void TllBarcode::UpdateElementWidths()
{
    const bool ratioFree = Typ == TBarcodeType::bcCode128A || Typ == TBarcodeType::bcCode128B
                        || Typ == TBarcodeType::bcCode128C;
    if (!ratioFree)
        Ratio = std::clamp(Ratio, 2.0, 3.0);
    widths_[0] = modul_;
    widths_[1] = int(std::nearbyint(modul_ * Ratio));
    widths_[2] = widths_[1] * 3 / 2;
    widths_[3] = widths_[1] * 2;
}

QString TllBarcode::EncodeModules()
{
    UpdateElementWidths();
    if (DigitsOnly(Typ)) {
        Text = Text.trimmed();
        for (const QChar c : std::as_const(Text))
            if (c < u'0' || c > u'9')
                throw EBorvikaException(QStringLiteral("Barcode must be numeric"));
    }
    switch (Typ) {
    case TBarcodeType::bcCode_2_5_interleaved: {
        QString out = u"5050"_qs;
        for (qsizetype i = 0; i + 1 < Text.size(); i += 2) {
            const char* bars = kTwoOfFive[Text[i].digitValue()];
            const char* spaces = kTwoOfFive[Text[i + 1].digitValue()];
            for (int e = 0; e < 5; ++e) {
                out += QChar(char('5' + (bars[e] - '0')));
                out += QChar(char('0' + (spaces[e] - '0')));
            }
        }
        return out + u"605"_qs;
    }
    case TBarcodeType::bcCode39:
        return Code39(Text, Checksum);
    case TBarcodeType::bcCode128A:
    case TBarcodeType::bcCode128B:
    case TBarcodeType::bcCode128C:
        return Code128(Text, Typ);
    case TBarcodeType::bcCodeEAN8: {
        const QString digits = Checksum ? PadLeft(Text, 7).right(7) + QString::number(CheckDigit(PadLeft(Text, 7).right(7)))
                                        : PadLeft(Text, 8);
        if (digits.size() != 8)
            throw EBorvikaException(QStringLiteral("Invalid Text len (EAN8)"));
        QString out = u"505"_qs;
        for (int i = 0; i < 4; ++i)
            out += EanDigit(digits[i], 'A');
        out += u"05050"_qs;
        for (int i = 4; i < 8; ++i)
            out += EanDigit(digits[i], 'C');
        return out + u"505"_qs;
    }
    case TBarcodeType::bcCodeEAN13: {
        const QString digits = Checksum ? PadLeft(Text, 12) + QString::number(CheckDigit(PadLeft(Text, 12)))
                                        : PadLeft(Text, 13);
        if (digits.size() != 13)
            throw EBorvikaException(QStringLiteral("Invalid Text len (EAN13)"));
        const char* parity = kEan13Parity[digits[0].digitValue()];
        QString out = u"505"_qs;
        for (int i = 1; i < 7; ++i)
            out += EanDigit(digits[i], parity[i - 1]);
        out += u"05050"_qs;
        for (int i = 7; i < 13; ++i)
            out += EanDigit(digits[i], 'C');
        return out + u"505"_qs;
    }
    default:
        throw EBorvikaException(QStringLiteral("TllBarcode: wrong BarcodeType"));
    }
}

int TllBarcode::ElementWidth(QChar element) const
{
    const char c = char(element.unicode());
    if (c >= '0' && c <= '3')
        return widths_[c - '0'];
    if (c >= '5' && c <= '8')
        return widths_[c - '5'];
    if (c >= 'A' && c <= 'D')
        return widths_[c - 'A'];
    throw EBorvikaException(QStringLiteral("TllBarcode: internal Error"));
}

int TllBarcode::Width()
{
    int width = 0;
    for (const QChar element : EncodeModules())
        width += ElementWidth(element);
    return width;
}

void TllBarcode::PaintTo(QPainter& painter)
{
    const QString elements = EncodeModules();
    int x = Left;
    for (const QChar element : elements) {
        const int w = ElementWidth(element);
        const char c = char(element.unicode());
        if (c <= '3') {
            painter.fillRect(x, Top, w, Height, Color);
        } else if (c <= '8') {
            painter.fillRect(x, Top, w, Height, ColorBar);
        } else {
            const int half = Height * 2 / 5;
            painter.fillRect(x, Top, w, Height - half, Color);
            painter.fillRect(x, Top + Height - half, w, half, ColorBar);
        }
        x += w;
    }
}
