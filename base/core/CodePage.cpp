#include "base/core/CodePage.h"

#include <array>

namespace {

// Windows-1250, bytes 0x80-0xFF. 0 marks a byte without a character.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

} // namespace

QString FromCp1250(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text.append(QChar(b));
        else if (char16_t u = kCp1250High[b - 0x80])
            text.append(QChar(u));
        else
            text.append(QChar(QChar::ReplacementCharacter));
    }
    return text;
}

QByteArray ToCp1250(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            bytes.append(static_cast<char>(u));
            continue;
        }
        char out = '?';
        for (size_t i = 0; i < kCp1250High.size(); ++i) {
            if (kCp1250High[i] == u) {
                out = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(out);
    }
    return bytes;
}

namespace {

struct LetterCodes {
    unsigned char Windows;
    unsigned char Dos;
    unsigned char Transfer;
};

// Á É Í Ó Ő Ö Ú Ű Ü á é í ó ő ö ú ű ü
constexpr std::array<LetterCodes, 18> kHungarianLetters = {{
    {193, 143, 181}, {201, 144, 144}, {205, 141, 146}, {211, 149, 224},
    {213, 167, 138}, {214, 153, 153}, {218, 151, 233}, {219, 135, 235},
    {220, 154, 154}, {225, 160, 160}, {233, 130, 130}, {237, 161, 161},
    {243, 162, 162}, {245, 147, 139}, {246, 148, 148}, {250, 163, 163},
    {251, 150, 251}, {252, 129, 129},
}};

constexpr unsigned char kDosAlsoCapitalA = 181;

template <typename MapByte>
QByteArray MapBytes(QByteArrayView bytes, MapByte map)
{
    QByteArray out(bytes.data(), bytes.size());
    for (char& c : out)
        c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

QByteArray DosToCp1250(QByteArrayView bytes)
{
    return MapBytes(bytes, [](unsigned char b) {
        if (b == kDosAlsoCapitalA)
            return static_cast<unsigned char>(193);
        for (const LetterCodes& letter : kHungarianLetters)
            if (letter.Dos == b)
                return letter.Windows;
        return b;
    });
}

QByteArray Cp1250ToDos(QByteArrayView bytes)
{
    return MapBytes(bytes, [](unsigned char b) {
        for (const LetterCodes& letter : kHungarianLetters)
            if (letter.Windows == b)
                return letter.Dos;
        return b;
    });
}

QByteArray Cp1250ToTransfer(QByteArrayView bytes)
{
    return MapBytes(bytes, [](unsigned char b) {
        for (const LetterCodes& letter : kHungarianLetters)
            if (letter.Windows == b)
                return letter.Transfer;
        return b;
    });
}
