/*
 * Moves values between typed record fields and turns record texts into program texts and back.
 * ConvertField picks a helper by the source letter; the helper reads the value and stores it
 * through WriteNumber, WriteFixed or WriteShortString as the destination letter asks. Windows-1250
 * is the pivot for texts: DOS bytes become Windows bytes before they become a QString, and the way
 * back runs in reverse. The system parameters are asked for the code page at each conversion, so
 * no state is kept here. Buffers belong to the caller, who must size them for the letter and
 * length passed.
 */
#include "base/core/TPrfStdFields.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"

#include <QDateTime>
#include <QLocale>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Whether any of the eight bytes is above the blank.
bool AnyAboveBlank(uint64_t bytes)
{
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighBits = 0x8080808080808080;
    // Adding 95 to a byte sets its high bit from 33 up: 32 + 95 = 127 does not, 33 + 95 = 128
    // does. Bytes from 128 up have the bit through the OR. A carry into the next byte starts only
    // at 161 or more, where the answer is true anyway, so it cannot cause a false hit.
    return ((bytes + kOnes * (127 - ' ')) | bytes) & kHighBits;
}

} // namespace

// Returns a view into the caller's bytes, which must outlive it; an all-blank input gives an empty
// view. The word loops skip whole blank groups and the byte loops finish the seven or fewer that
// remain at each end.
QByteArrayView TPrfStdFields::TrimmedBytes(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    // Blank fields are common and long (item texts): eight bytes at a time.
    for (uint64_t word = 0; end - begin >= 8; begin += 8) {
        // Copying instead of casting the pointer allows a field that starts at any address.
        std::memcpy(&word, bytes.data() + begin, sizeof word);
        if (AnyAboveBlank(word))
            break;
    }
    // The cast matters: accented letters lie above 127 and, as negative chars, would be trimmed
    // like blanks.
    while (begin < end && static_cast<unsigned char>(bytes[begin]) <= ' ')
        ++begin;
    // So are the blanks after a short text in a long field (a name).
    for (uint64_t word = 0; end - begin >= 8; end -= 8) {
        std::memcpy(&word, bytes.data() + end - 8, sizeof word);
        if (AnyAboveBlank(word))
            break;
    }
    while (end > begin && static_cast<unsigned char>(bytes[end - 1]) <= ' ')
        --end;
    return bytes.sliced(begin, end - begin);
}

namespace {

QByteArray TrimBytes(QByteArrayView bytes)
{
    return TPrfStdFields::TrimmedBytes(bytes).toByteArray();
}

// Asked anew at each call, so a changed parameter takes effect with the next conversion.
bool DosCodePage()
{
    return Sysr().codepage == u'c';
}

// The length byte is read as unsigned, so 200 stays 200. The result owns its bytes, which lets a
// caller write over the source afterwards.
QByteArray ReadShortString(const void* source)
{
    const auto* bytes = static_cast<const char*>(source);
    return QByteArray(bytes + 1, static_cast<unsigned char>(bytes[0]));
}

// The capacity leaves out the length byte, so dst needs capacity + 1 bytes. A longer text is cut,
// at 255 at the latest because one byte holds the length; bytes behind the text keep their old
// content.
void WriteShortString(void* dst, int capacity, QByteArrayView text)
{
    const int length = int(qMin<qsizetype>(qMin(capacity, 255), text.size()));
    auto* bytes = static_cast<char*>(dst);
    bytes[0] = static_cast<char>(length);
    std::memcpy(bytes + 1, text.data(), length);
}

// Fills the whole field, cutting a longer text. The blanks go in before the text is copied, so the
// text must not lie inside dst.
void WriteFixed(void* dst, int length, QByteArrayView text)
{
    auto* bytes = static_cast<char*>(dst);
    std::memset(bytes, ' ', length);
    std::memcpy(bytes, text.data(), qMin<qsizetype>(length, text.size()));
}

// With either mode the text is also trimmed; without one it passes unchanged, outer blanks
// included.
QByteArray ApplyCodeMode(QByteArrayView text, int codeMode)
{
    if (codeMode == TPrfStdFields::FromDbMode)
        return TPrfStdFields::FromDbBytes(text);
    if (codeMode == TPrfStdFields::ToDbMode)
        return TPrfStdFields::ToDbBytes(text);
    return text.toByteArray();
}

// Right-aligned in width characters; a longer text keeps its first width.
QByteArray RightAligned(const QString& text, int width)
{
    // One byte per character: the blanks are put before the converted text.
    const QByteArray bytes = ToCp1250(text);
    if (bytes.size() >= width)
        return bytes.left(width);
    // "42" in width 6 becomes four blanks and "42"; "1234567" in width 4 becomes "1234".
    return QByteArray(width - bytes.size(), ' ') + bytes;
}

bool IsInteger(char type)
{
    return QByteArrayView("byowil").contains(type);
}

// Bytes per element, used to turn an element count into a byte count for hex output: three 'w'
// values are 6 bytes. Here 'i' is 4 bytes, unlike in FieldSize.
int ElementSize(char type)
{
    switch (type) {
    case 'w':
        return 2;
    case 'i':
    case 'l':
    case 'n':
        return 4;
    case 'd':
    case 't':
        return 8;
    default:
        return 1;
    }
}

// Widens to 64 bits so that unsigned and signed sources share one path. The bytes FF FF read as
// 65535 for 'w', while FF reads as -1 for 'o' and 255 for 'b' or 'y'.
int64_t ReadInteger(const void* source, char type)
{
    switch (type) {
    case 'o':
        return *static_cast<const int8_t*>(source);
    case 'w': {
        uint16_t v;
        std::memcpy(&v, source, 2);
        return v;
    }
    case 'i':
    case 'l': {
        int32_t v;
        std::memcpy(&v, source, 4);
        return v;
    }
    default:
        return *static_cast<const uint8_t*>(source);
    }
}

// Expects 'n' or 'd'; any letter but 'n' is read as an 8-byte double.
double ReadFloat(const void* source, char type)
{
    if (type == 'n') {
        float v;
        std::memcpy(&v, source, 4);
        return v;
    }
    double v;
    std::memcpy(&v, source, 8);
    return v;
}

// Writes a number into a numeric destination; false when dstType is not one.
bool WriteNumber(void* dst, char dstType, int64_t integer, double real)
{
    // Integer letters use the integer argument and 'n' and 'd' the real one, so a caller may pass
    // 0 for the other. Integers keep their low bits: 300 into 'b' stores 44, and -1 into 'w'
    // stores 65535.
    switch (dstType) {
    case 'b':
    case 'y':
    case 'o':
        *static_cast<uint8_t*>(dst) = uint8_t(integer);
        return true;
    case 'w': {
        const auto v = uint16_t(integer);
        std::memcpy(dst, &v, 2);
        return true;
    }
    case 'i':
    case 'l': {
        const auto v = int32_t(uint32_t(integer));
        std::memcpy(dst, &v, 4);
        return true;
    }
    case 'n': {
        const auto v = float(real);
        std::memcpy(dst, &v, 4);
        return true;
    }
    case 'd': {
        std::memcpy(dst, &real, 8);
        return true;
    }
    default:
        return false;
    }
}

// The nearest integer, a half to the even neighbour; a value no integer
// holds is a conversion error rather than an undefined cast.
int64_t RoundToInteger(double value)
{
    // 2.5 gives 2 and 3.5 gives 4 in the default rounding mode. The limit lies just below 2^63,
    // about 9.22e18, and the finite test also catches NaN, which no comparison would.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18)
        throw EConvertError(Tr("rsHibasSzam=Érvénytelen szám: \"%1\"").arg(value));
    return int64_t(rounded);
}

void WriteHex(void* dst, int dstLen, const void* source, int byteCount)
{
    WriteShortString(dst, dstLen, TPrfStdFields::BytesToHex(source, byteCount));
}

// The date value's text: "yyyy.mm.dd", with " hh:mm:ss" when it has a time.
QString DateTimeText(TDateTime value)
{
    PackedDate date;
    TPrfStdDates::DateToDatum(date, value);
    QString text = TPrfStdDates::DatumToStr(date);
    // Taking the floor keeps the fraction positive for negative values too: -0.25 lies 0.75 into
    // day -1.
    const double fraction = value - std::floor(value);
    // Rounded to whole seconds, so 0.5 gives 43200 and the text " 12:00:00". The remainder keeps
    // the count within one day, as QTime needs: a fraction that rounds up to 86400 counts as 0 and
    // prints no time.
    const int seconds = int(std::llround(fraction * 86400.0)) % 86400;
    if (seconds != 0)
        text += QTime::fromMSecsSinceStartOfDay(seconds * 1000).toString(u" hh:mm:ss");
    return text;
}

TDateTime ParseDateTime(const QString& text)
{
    // The first blank divides date and time; without a time the value is midnight of that day.
    const QString datePart = text.section(u' ', 0, 0);
    const QString timePart = text.section(u' ', 1).trimmed();
    PackedDate date;
    TPrfStdDates::StrToDatum(datePart, date);
    TDateTime value = TPrfStdDates::DatumToDate(date);
    if (!timePart.isEmpty()) {
        // Seconds may be left out: "14:30" fails the first pattern, passes the second and adds
        // 52200000 / 86400000, about 0.604 of a day. A time that fits neither raises
        // EConvertError.
        QTime time = QTime::fromString(timePart, u"h:m:s");
        if (!time.isValid())
            time = QTime::fromString(timePart, u"h:m");
        if (!time.isValid())
            throw EConvertError(Tr("rsHibasDatum=Hibás dátum: \"%1\"").arg(text));
        value += time.msecsSinceStartOfDay() / 86400000.0;
    }
    return value;
}

void FromInteger(const void* source, int srcLen, char srcType, void* dst, int dstLen,
                 char dstType)
{
    // Number destinations are served first, from the first element only. The letters left over are
    // text forms; one that is not listed leaves dst unchanged.
    const int64_t value = ReadInteger(source, srcType);
    if (WriteNumber(dst, dstType, value, double(value)))
        return;
    switch (dstType) {
    case 'c':
        WriteFixed(dst, dstLen, RightAligned(QString::number(value), dstLen));
        break;
    case 's':
        // The length tells dates from numbers, as both use 'b' or 'y': 3 and 4 mean a date of that
        // many bytes, any other length a number made from the first byte.
        if ((srcType == 'b' || srcType == 'y') && srcLen == 3) {
            Date3 date;
            std::memcpy(&date, source, 3);
            WriteShortString(dst, dstLen, ToCp1250(TPrfStdDates::Datum3ToStr(date)));
        } else if ((srcType == 'b' || srcType == 'y') && srcLen == 4) {
            PackedDate date;
            std::memcpy(&date, source, 4);
            WriteShortString(dst, dstLen, ToCp1250(TPrfStdDates::DatumToStr(date)));
        } else {
            WriteShortString(dst, dstLen, RightAligned(QString::number(value), dstLen));
        }
        break;
    case 'f':
        WriteShortString(dst, dstLen, ToCp1250(TPrfStdNumbers::FloatToNumStr(double(value), 0)));
        break;
    case 'h':
        // Hex shows the stored bytes of the whole field, not the number read above.
        WriteHex(dst, dstLen, source, srcLen * ElementSize(srcType));
        break;
    default:
        break;
    }
}

void FromFloat(const void* source, int srcLen, char srcType, void* dst, int dstLen,
               char dstType, int decimals)
{
    // Reads one element. The decimals argument shapes only the 'c' and 's' texts, which use "." in
    // any locale; 'f' has two decimals and the locale's separators.
    const double value = ReadFloat(source, srcType);
    switch (dstType) {
    case 'n':
    case 'd':
        WriteNumber(dst, dstType, 0, value);
        break;
    case 'b':
    case 'y':
    case 'o':
    case 'w':
    case 'i':
    case 'l':
        // Rounds before storing, so 2.7 becomes 3 instead of being cut to 2.
        WriteNumber(dst, dstType, RoundToInteger(value), 0);
        break;
    case 'c':
        WriteFixed(dst, dstLen, RightAligned(QString::number(value, 'f', decimals), dstLen));
        break;
    case 's':
        WriteShortString(dst, dstLen,
                         RightAligned(QString::number(value, 'f', decimals), dstLen));
        break;
    case 'f':
        WriteShortString(dst, dstLen, ToCp1250(TPrfStdNumbers::FloatToNumStr(value, 2)));
        break;
    case 'h':
        WriteHex(dst, dstLen, source, srcLen * ElementSize(srcType));
        break;
    default:
        break;
    }
}

// A plain decimal text ("-2490.50", "10,5"), the usual content of a number
// cell, read without the general parser: at most 15 digits make an exact
// integer, and one division by an exact power of ten rounds as the parser
// does. Anything else (exponents, signs other than a leading minus, blanks
// inside, more digits) is left to the parser.
bool PlainDecimal(QByteArrayView text, double& value)
{
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // "10,5" gives mantissa 105 with one decimal, and 105 / 10 = 10.5. The text is only looked at,
    // and value stays untouched when the answer is false.
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;
    const bool negative = i < end && text[i] == '-';
    if (negative)
        ++i;
    int64_t mantissa = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // 15 digits stay below 2^53, so the mantissa is exact as a double. Leading zeros count
            // too, and the limit also keeps decimals within the Powers table.
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + (c - '0');
            if (point)
                ++decimals;
        } else if ((c == '.' || c == ',') && !point && digits > 0) {
            point = true;
        } else {
            return false;
        }
    }
    // Empty text, a lone minus and "5." go to the parser; ".5" left in the loop already, since a
    // point needs a digit before it.
    if (digits == 0 || (point && decimals == 0))
        return false;
    value = static_cast<double>(mantissa) / Powers[decimals];
    // The sign is applied to the double, so "-0" keeps its minus as it would in the parser.
    if (negative)
        value = -value;
    return true;
}

// A text (fixed field or short string, already trimmed) into a number field.
bool TextToNumber(const QByteArray& text, void* dst, char dstType)
{
    // Only float destinations take the short way; integers go through ValInt, which accepts whole
    // numbers only, so "12,5" stores 0 in an 'l' field.
    if (double plain = 0; (dstType == 'd' || dstType == 'n') && PlainDecimal(text, plain))
        return WriteNumber(dst, dstType, 0, plain);
    const QString value = FromCp1250(text);
    switch (dstType) {
    case 'd':
    case 'n': {
        const double number = TPrfStdNumbers::StrToNum(value);
        return WriteNumber(dst, dstType, 0, number);
    }
    case 'b':
    case 'y':
    case 'w':
    case 'i':
    case 'l':
    case 'o':
        return WriteNumber(dst, dstType, TPrfStdNumbers::ValInt(value), 0);
    default:
        return false;
    }
}

void FromFixed(const void* source, int srcLen, void* dst, int dstLen, char dstType,
               int codeMode)
{
    const QByteArrayView raw(static_cast<const char*>(source), srcLen);
    if (dstType == 's') {
        // The cut to the destination's length comes before the trim, so leading blanks use up
        // room: "  ABC" into capacity 4 is cut to "  AB" and stored as "AB".
        WriteShortString(dst, dstLen,
                         ApplyCodeMode(TrimBytes(raw.first(qMin(srcLen, dstLen))), codeMode));
        return;
    }
    if (dstType == 'h') {
        WriteHex(dst, dstLen, source, srcLen);
        return;
    }
    TextToNumber(TrimBytes(raw), dst, dstType);
}

void FromShortString(const void* source, int srcLen, void* dst, int dstLen, char dstType,
                     int codeMode)
{
    const QByteArray text = TrimBytes(ReadShortString(source));
    // Dates are told by the destination's length and must be handled before the switch, where 'b'
    // and 'y' would be written as one-byte numbers.
    if ((dstType == 'b' || dstType == 'y') && dstLen == 3) {
        Date3 date;
        TPrfStdDates::StrToDatum3(FromCp1250(text), 8, date);
        std::memcpy(dst, &date, 3);
        return;
    }
    if ((dstType == 'b' || dstType == 'y') && dstLen == 4) {
        PackedDate date;
        TPrfStdDates::StrToDatum(FromCp1250(text), date);
        std::memcpy(dst, &date, 4);
        return;
    }
    switch (dstType) {
    case 'c':
        WriteFixed(dst, dstLen, ApplyCodeMode(text, codeMode));
        break;
    case 't': {
        // A text that is no valid time raises EConvertError before dst is touched.
        const TDateTime value = ParseDateTime(FromCp1250(text));
        std::memcpy(dst, &value, 8);
        break;
    }
    case 'h':
        WriteHex(dst, dstLen, source, srcLen);
        break;
    default:
        TextToNumber(text, dst, dstType);
        break;
    }
}

} // namespace

QByteArray TPrfStdFields::CwiToAnsi(QByteArrayView dosBytes)
{
    return DosToCp1250(dosBytes);
}

QByteArray TPrfStdFields::AnsiToCwi(QByteArrayView windowsBytes)
{
    return Cp1250ToDos(windowsBytes);
}

QByteArray TPrfStdFields::DbToAnsi(QByteArrayView bytes)
{
    return DosCodePage() ? CwiToAnsi(bytes) : bytes.toByteArray();
}

QByteArray TPrfStdFields::AnsiToDb(QByteArrayView bytes)
{
    return DosCodePage() ? AnsiToCwi(bytes) : bytes.toByteArray();
}

QByteArray TPrfStdFields::AnsiToTransferCode(QByteArrayView windowsBytes)
{
    return Cp1250ToTransfer(windowsBytes);
}

// Trimming before the code page conversion works because blanks and control bytes are looked for
// in the stored bytes.
QByteArray TPrfStdFields::FromDbBytes(QByteArrayView recordBytes)
{
    return DbToAnsi(TrimBytes(recordBytes));
}

QByteArray TPrfStdFields::ToDbBytes(QByteArrayView windowsBytes)
{
    return AnsiToDb(TrimBytes(windowsBytes));
}

QString TPrfStdFields::FromDbText(QByteArrayView recordBytes)
{
    // Every listed field passes here: without the DOS code page the trimmed
    // bytes are read in place, making the text the only copy.
    const QByteArrayView trimmed = TPrfStdFields::TrimmedBytes(recordBytes);
    if (trimmed.isEmpty()) // a blank field, as most optional fields are; empty, not null, as converted
        return QStringLiteral("");
    if (!DosCodePage())
        return FromCp1250(trimmed);
    return FromCp1250(FromDbBytes(recordBytes));
}

// Gives the same text as the form that returns it; choose this one in loops over records.
void TPrfStdFields::FromDbText(QByteArrayView recordBytes, QString& text)
{
    const QByteArrayView trimmed = TPrfStdFields::TrimmedBytes(recordBytes);
    if (trimmed.isEmpty())
        text = QStringLiteral("");
    else if (!DosCodePage())
        FromCp1250(trimmed, text);
    else
        FromCp1250(FromDbBytes(recordBytes), text);
}

// The text passes through Windows-1250 even when the record is in the DOS code page.
QByteArray TPrfStdFields::ToDbText(QStringView text)
{
    return ToDbBytes(ToCp1250(text));
}

namespace {
// Small letter first, capital second. No capital appears in the first column, so UpperHu may run
// through the whole table after a match without changing the letter twice.
constexpr std::array<std::pair<char16_t, char16_t>, 9> kAccentedVowels = {{
    {u'á', u'Á'}, {u'é', u'É'}, {u'í', u'Í'}, {u'ó', u'Ó'}, {u'ö', u'Ö'},
    {u'ő', u'Ő'}, {u'ú', u'Ú'}, {u'ü', u'Ü'}, {u'ű', u'Ű'},
}};
constexpr std::array<std::pair<char16_t, char16_t>, 18> kPlainVowels = {{
    {u'Á', u'A'}, {u'É', u'E'}, {u'Í', u'I'}, {u'Ó', u'O'}, {u'Ő', u'O'}, {u'Ö', u'O'},
    {u'Ú', u'U'}, {u'Ű', u'U'}, {u'Ü', u'U'}, {u'á', u'a'}, {u'é', u'e'}, {u'í', u'i'},
    {u'ó', u'o'}, {u'ő', u'o'}, {u'ö', u'o'}, {u'ú', u'u'}, {u'ű', u'u'}, {u'ü', u'u'},
}};
} // namespace

// Works character by character, so the length never changes: "Őrség" gives "ŐRSÉG".
QString TPrfStdFields::UpperHu(const QString& text)
{
    QString result = text;
    for (QChar& ch : result) {
        if (ch >= u'a' && ch <= u'z') {
            ch = QChar(ch.unicode() - 32);
            continue;
        }
        for (const auto& [small, capital] : kAccentedVowels)
            if (ch == small)
                ch = capital;
    }
    return result;
}

// Case is kept and other characters stay: "Őrség" gives "Orseg". The plain letters are not in the
// table's first column, so one match is final.
QString TPrfStdFields::StripAccents(const QString& text)
{
    QString result = text;
    for (QChar& ch : result)
        for (const auto& [accented, plain] : kPlainVowels)
            if (ch == accented)
                ch = plain;
    return result;
}

void TPrfStdFields::ConvertField(const void* source, int srcLen, char srcType, void* dst,
                                 int dstLen, char dstType, int decimals, int codeMode)
{
    if (srcType == dstType) {
        // Texts copy what the source holds, never past its end.
        if (srcType == 's')
            WriteShortString(dst, dstLen, ApplyCodeMode(ReadShortString(source), codeMode));
        else if (srcType == 'h')
            WriteShortString(dst, dstLen, ReadShortString(source));
        else if (srcType == 'c')
            WriteFixed(dst, dstLen, QByteArrayView(static_cast<const char*>(source), srcLen));
        else
            std::memmove(dst, source, dstLen);
        // Equal letters end here. Numbers and dates were copied as dstLen bytes, so the length
        // counts bytes in this case, and memmove permits source and destination to overlap.
        return;
    }
    // What is left changes type. A pair of letters without a conversion leaves dst as it was,
    // except from 't', where it raises an exception.
    if (IsInteger(srcType)) {
        FromInteger(source, srcLen, srcType, dst, dstLen, dstType);
    } else if (srcType == 'n' || srcType == 'd') {
        FromFloat(source, srcLen, srcType, dst, dstLen, dstType, decimals);
    } else if (srcType == 'c') {
        FromFixed(source, srcLen, dst, dstLen, dstType, codeMode);
    } else if (srcType == 's') {
        FromShortString(source, srcLen, dst, dstLen, dstType, codeMode);
    } else if (srcType == 't') {
        if (dstType == 's') {
            double value;
            std::memcpy(&value, source, 8);
            WriteShortString(dst, dstLen, ToCp1250(DateTimeText(value)));
        } else if (dstType == 'h') {
            WriteHex(dst, dstLen, source, srcLen * 8);
        } else {
            throw EBorvikaException(QStringLiteral("Prf.From_To error"));
        }
    } else if (srcType == 'h') {
        // Here srcLen is the number of bytes to write, not the length of the hex text, and the
        // destination letter plays no part; dst must hold srcLen bytes.
        HexToBytes(ReadShortString(source), srcLen, dst);
    }
}

// Three characters per byte, the last blank included: 2A 00 gives "2A 00 ". A short string of 255
// therefore holds 85 bytes in this form.
QByteArray TPrfStdFields::BytesToHex(const void* bytes, int count)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto* in = static_cast<const unsigned char*>(bytes);
    QByteArray text;
    text.reserve(count * 3);
    for (int i = 0; i < count; ++i) {
        text.append(kDigits[in[i] >> 4]);
        text.append(kDigits[in[i] & 15]);
        text.append(' ');
    }
    return text;
}

void TPrfStdFields::HexToBytes(QByteArrayView hexText, int count, void* bytes)
{
    auto* out = static_cast<unsigned char*>(bytes);
    for (int i = 0; i < count; ++i) {
        // Pair i starts at 3 * i, and the character between pairs is not looked at. The last pair
        // needs no blank after it, hence the test for two characters only. Bytes from the stop
        // onward keep their old values.
        const qsizetype at = qsizetype(i) * 3;
        if (at + 2 > hexText.size())
            return;
        bool ok = false;
        const int value = QByteArray(hexText.sliced(at, 2).data(), 2).toInt(&ok, 16);
        if (!ok)
            return;
        out[i] = static_cast<unsigned char>(value);
    }
}

uint32_t TPrfStdFields::ParseHexDigits(const QString& text)
{
    uint32_t value = 0;
    int shift = 0;
    // Reads from the last digit backwards, four bits each, so only the last eight characters count
    // and the shift stays below 32.
    for (qsizetype i = text.size() - 1; i >= 0 && shift < 32; --i, shift += 4) {
        const char16_t c = text.at(i).unicode();
        uint32_t digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        // A character that is no hex digit counts as 0 but keeps its place: "1G3" gives 0x103.
        value |= digit << shift;
    }
    return value;
}

// Keeps the sign: the bytes FF FF become -1. A count of 0 or below gives an empty list, and the
// field must hold 2 * count bytes.
std::vector<int32_t> TPrfStdFields::WidenShortIntegers(const void* field, int count)
{
    std::vector<int32_t> values(size_t(std::max(count, 0)));
    for (size_t i = 0; i < values.size(); ++i) {
        int16_t value = 0;
        std::memcpy(&value, static_cast<const char*>(field) + 2 * i, sizeof value);
        values[i] = value;
    }
    return values;
}

// Writes two bytes per value, so the field must have room for the whole list. Only the low 16 bits
// are kept: 40000 is stored as -25536.
void TPrfStdFields::NarrowShortIntegers(const std::vector<int32_t>& values, void* field)
{
    for (size_t i = 0; i < values.size(); ++i) {
        const auto value = int16_t(values[i]);
        std::memcpy(static_cast<char*>(field) + 2 * i, &value, sizeof value);
    }
}

// Size in bytes of count elements; letters not listed take one byte each. Twenty 'd' values give
// 160. The result has 16 bits, so a 'd' count must stay at or below 8191.
uint16_t TPrfStdFields::FieldSize(char typeLetter, int count)
{
    int size = 1;
    switch (typeLetter) {
    case 'd':
    case 'm':
        size = 8;
        break;
    case 'e':
        size = 10;
        break;
    case 'i':
    case 'w':
        size = 2;
        break;
    case 'l':
    case 'n':
        size = 4;
        break;
    case 'r':
        size = 6;
        break;
    default:
        break;
    }
    return uint16_t(count * size);
}

// Character width for showing a value: 3 holds "255" for 'b', and 12 holds "-2147483648" for 'l'.
// Only 'c' and 's' use the length argument; an unlisted letter gives 0.
int TPrfStdFields::TextWidthOfType(char typeLetter, int length)
{
    switch (typeLetter) {
    case 'b':
        return 3;
    case 'c':
    case 's':
        return length;
    case 'd':
        return 16;
    case 'l':
        return 12;
    case 'w':
        return 6;
    default:
        return 0;
    }
}

QString TPrfStdFields::SafeFieldName(const QString& fieldName)
{
    static const QStringList kReserved = {
        QStringLiteral("min"),  QStringLiteral("max"),  QStringLiteral("index"),
        QStringLiteral("last"), QStringLiteral("note"), QStringLiteral("user"),
        QStringLiteral("filename"), QStringLiteral("file"), QStringLiteral("var"),
        QStringLiteral("sign"),
    };
    // Cleaning comes before the lookup, so "max." is found as "max" and becomes "max_". The lookup
    // minds case: "Max" stays as it is.
    QString name = fieldName.trimmed();
    name.remove(u'.');
    name.remove(u',');
    if (kReserved.contains(name, Qt::CaseSensitive))
        name += u'_';
    return name;
}
