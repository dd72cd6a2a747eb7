/*
 * Converts between Unicode and CP1250 bytes through one table for the upper 128 codes, reads and
 * writes fixed-width record fields on top of that, and remaps Hungarian letters between CP1250 and
 * two other byte encodings. Each byte conversion keeps the length, one byte per UTF-16 unit.
 */
#include "base/core/CodePage.h"

#include "engine/Cp1250Table.h"

#include <array>
#include <cstring>

using cp1250::kCp1250High;

namespace {

// One character per byte into out, which holds bytes.size() characters.
void DecodeCp1250(QByteArrayView bytes, QChar* out)
{
    for (char c : bytes) {
        // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // spoil the table index. A zero table entry means no character and decodes to U+FFFD.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            *out++ = QChar(b);
        else if (char16_t u = kCp1250High[b - 0x80])
            *out++ = QChar(u);
        else
            *out++ = QChar(QChar::ReplacementCharacter);
    }
}

} // namespace

QString FromCp1250(QByteArrayView bytes)
{
    // Written in place (the texts of every record field and grid cell pass here).
    QString text(bytes.size(), Qt::Uninitialized);
    DecodeCp1250(bytes, text.data());
    return text;
}

void FromCp1250(QByteArrayView bytes, QString& text)
{
    // Reuses the caller's string, which can save an allocation when many fields are read in a row.
    text.resize(bytes.size());
    DecodeCp1250(bytes, text.data());
}

QByteArray ToCp1250(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
            continue;
        }
        // Stays '?' when the table lacks the character. A character outside the BMP is two UTF-16
        // units and so gives two question marks.
        char found = '?';
        for (size_t i = 0; i < kCp1250High.size(); ++i) {
            if (kCp1250High[i] == u) {
                // The table position gives the byte back: Á is found at index 65, and 128 + 65 =
                // 193.
                found = static_cast<char>(0x80 + i);
                break;
            }
        }
        *out++ = found;
    }
    return bytes;
}

QString FixedFieldText(const char* field, int width)
{
    // Exactly width bytes are read, so the field needs no terminating zero. Spaces are stripped at
    // both ends, not only the padding.
    return FromCp1250(QByteArrayView(field, width)).trimmed();
}

void SetFixedField(char* field, int width, QStringView text)
{
    // Cutting to width keeps the copy inside the field; longer text loses its end silently. With
    // width 5, "ab" is stored as ab and three spaces, with no terminating zero.
    const QByteArray bytes = ToCp1250(text).left(width);
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, bytes.constData(), size_t(bytes.size()));
}

namespace {

// One letter's byte in each encoding; a row ties the three together.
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

// A second DOS byte read as Á. Writing uses the table's 143, so a 181 does not survive a round
// trip.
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
        // Bytes outside the table pass unchanged, ASCII among them, since every code in the Dos
        // column is above 127.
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
