// Standard procedures of code pages, dictionary field conversion and type letters.
//
// Record texts are Windows-1250 bytes, or DOS bytes when the system parameter
// `codepage` is 'c'. Every text read from a record passes FromDbText and
// every text written passes ToDbText.
//
// ConvertField type letters: b y unsigned 8 bit (as a source towards "s" a
// length of 3 is a 3-byte date, 4 a packed date), o signed 8 bit, w unsigned
// 16 bit, i l signed 32 bit, n float, d double, c fixed characters, s short
// string (length byte + characters; the length argument is the capacity),
// t date value (double), f formatted number text (destination only, a short
// string), h hex text of bytes ("2A 00 " as a short string).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

class TPrfStdFields {
public:
    enum CodeMode { NoCodeMode = 0, FromDbMode = 1, ToDbMode = 2 };

    static QByteArray CwiToAnsi(QByteArrayView dosBytes);
    static QByteArray AnsiToCwi(QByteArrayView windowsBytes);
    // CwiToAnsi / AnsiToCwi when `codepage` is 'c', else unchanged.
    static QByteArray DbToAnsi(QByteArrayView bytes);
    static QByteArray AnsiToDb(QByteArrayView bytes);
    static QByteArray AnsiToTransferCode(QByteArrayView windowsBytes);

    // Record bytes to text: trimmed, then from the database code page.
    static QString FromDbText(QByteArrayView recordBytes);
    // The same into a text kept by the caller: a loop that converts a field a
    // record reuses the text's memory while no one shares it.
    static void FromDbText(QByteArrayView recordBytes, QString& text);
    // Text to record bytes: trimmed, then to the database code page.
    static QByteArray ToDbText(QStringView text);
    // The same on bytes (Windows-1250 in, Windows-1250 out).
    static QByteArray FromDbBytes(QByteArrayView recordBytes);
    static QByteArray ToDbBytes(QByteArrayView windowsBytes);

    // ASCII letters and á é í ó ö ő ú ü ű to capitals; all else unchanged.
    static QString UpperHu(const QString& text);
    static QString StripAccents(const QString& text);

    // Blanks and control bytes (zero padding) off both ends.
    static QByteArrayView TrimmedBytes(QByteArrayView bytes);
    // Converts one value between two typed fields (see the letters above).
    // codeMode applies FromDbBytes (1) or ToDbBytes (2) to texts.
    static void ConvertField(const void* source, int srcLen, char srcType, void* dst,
                             int dstLen, char dstType, int decimals, int codeMode);

    static QByteArray BytesToHex(const void* bytes, int count);
    // Reads count blank-separated hex pairs; stops at the first bad pair.
    static void HexToBytes(QByteArrayView hexText, int count, void* bytes);
    static uint32_t ParseHexDigits(const QString& text);

    static uint16_t FieldSize(char typeLetter, int count);
    // A record field of the data dictionary of type 'i' is 16-bit integers
    // (FieldSize), while ConvertField takes 'i' as 32-bit: these move such a
    // field to and from 32-bit values, to convert as 'l' within its bytes.
    static std::vector<int32_t> WidenShortIntegers(const void* field, int count);
    static void NarrowShortIntegers(const std::vector<int32_t>& values, void* field);
    static int TextWidthOfType(char typeLetter, int length);
    // Trimmed, "." and "," removed, "_" appended to a reserved filter word.
    static QString SafeFieldName(const QString& fieldName);
};
