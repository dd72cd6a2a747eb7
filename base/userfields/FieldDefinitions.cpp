/*
 * Converts field definitions between fixed-size records and "key=value" text, and reads choice
 * lists. Both parsers cut the text into lines, gather those up to a blank line and fill a record
 * through TakeLine; the plain parser accepts what it gets, while the checked one also tests the
 * raw lines and leaves out a faulty block with a message. The writer emits the same keys, ending
 * each record with the blank line the parsers split on. Texts stay Windows-1250 bytes in the
 * records and become QString only in the Def functions and messages.
 */
#include "base/userfields/FieldDefinitions.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

// The lines of a text without their CR LF or LF; a last line without a line
// break is a line like any other.
std::vector<QByteArrayView> TextLines(QByteArrayView text)
{
    // The views point into the caller's text, which must outlive them. "a\r\n\r\nb" gives "a", ""
    // and "b"; the empty line is kept because it separates records, but a final line break adds
    // none.
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Fills a fixed-width field that has no terminator: a short value is padded with blanks, a long
// one cut at the width.
void SetFixed(char* field, int width, QByteArrayView bytes)
{
    std::memset(field, ' ', static_cast<size_t>(width));
    std::memcpy(field, bytes.data(), static_cast<size_t>(std::min<qsizetype>(width, bytes.size())));
}

// Answers 0 for text that is no number, so a caller cannot tell that from a real 0; BlockFault
// therefore parses the text itself.
int NumberOf(QByteArrayView value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok ? number : 0;
}

// Takes one "key=value" line into the record; unknown keys are ignored.
void TakeLine(QByteArrayView line, TFieldDef& def)
{
    // Only the first '=' separates, so "Caption=A=B" stores "A=B".
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return;
    const QByteArrayView key = line.first(equals);
    const QByteArrayView value = line.sliced(equals + 1);
    // Computed for text keys too, where it goes unused. The casts below keep just the low bits:
    // "Index=300" is stored as 300 - 256 = 44.
    const int number = NumberOf(value);
    if (key == "Filename")
        SetFixed(def.Filename, sizeof def.Filename, value);
    else if (key == "Index")
        def.Index = static_cast<uint8_t>(number);
    else if (key == "Caption")
        SetShortBytes(def.Caption, sizeof def.Caption, value);
    else if (key == "Ps")
        SetShortBytes(def.Ps, sizeof def.Ps, value);
    else if (key == "Cw")
        def.Cw = static_cast<uint16_t>(number);
    else if (key == "Psw")
        def.Psw = static_cast<uint16_t>(number);
    else if (key == "Ew")
        def.Ew = static_cast<uint16_t>(number);
    else if (key == "X")
        def.X = static_cast<uint16_t>(number);
    else if (key == "Y")
        def.Y = static_cast<uint16_t>(number);
    else if (key == "Max")
        def.Max = static_cast<uint16_t>(number);
    else if (key == "Azon")
        SetFixed(def.Azon, sizeof def.Azon, value);
    else if (key == "Tip")
        SetFixed(&def.Tip, 1, value);
    else if (key == "Dec")
        def.Dec = static_cast<uint8_t>(number);
    else if (key == "TabOrder")
        def.TabOrder = static_cast<int16_t>(number);
    else if (key == "Sheet")
        SetFixed(def.Sheet, sizeof def.Sheet, value);
    else if (key == "CaptionS")
        def.CaptionS = static_cast<uint8_t>(number);
    else if (key == "Mask")
        SetFixed(def.Mask, sizeof def.Mask, value);
}

}  // namespace

bool IsUserTextType(char typeLetter)
{
    // The test for 0 is needed because strchr also finds the terminating NUL, which would make an
    // unset type letter count as a text type.
    return typeLetter != 0 && std::strchr("bcefkmprsuz", typeLetter) != nullptr;
}

bool IsUserListType(char typeLetter)
{
    return typeLetter != 0 && std::strchr("bckmpuz", typeLetter) != nullptr;
}

int UserValueSize(char typeLetter, int maxLength)
{
    // The extra byte is the length byte: a maximum of 20 takes 21 bytes.
    if (IsUserTextType(typeLetter))
        return maxLength + 1;
    if (typeLetter == 'd')
        return 8;
    if (typeLetter == 'y')
        return 4;
    return 0;
}

QByteArray UserTableField(const QString& tableName)
{
    // The cut comes first because leftJustified pads a short name but does not shorten a long one.
    return ToCp1250(tableName).left(8).leftJustified(8, ' ');
}

QByteArray ShortBytes(const uint8_t* field, int capacity)
{
    // The stored length is capped by the field, so a damaged length byte cannot make the copy run
    // past its end.
    const int length = std::min<int>(field[0], capacity - 1);
    return QByteArray(reinterpret_cast<const char*>(field + 1), length);
}

void SetShortBytes(uint8_t* field, int capacity, QByteArrayView bytes)
{
    const auto length = static_cast<int>(std::min<qsizetype>(bytes.size(), capacity - 1));
    // Clearing the whole field leaves no remains of a longer earlier text behind the new one.
    std::memset(field, 0, static_cast<size_t>(capacity));
    field[0] = static_cast<uint8_t>(length);
    // An empty view may have no storage at all.
    if (length > 0)
        std::memcpy(field + 1, bytes.data(), static_cast<size_t>(length));
}

QString DefCaption(const TFieldDef& def) { return FromCp1250(ShortBytes(def.Caption, sizeof def.Caption)); }
QString DefPostScript(const TFieldDef& def) { return FromCp1250(ShortBytes(def.Ps, sizeof def.Ps)); }
QString DefSheet(const TFieldDef& def) { return FromCp1250(QByteArrayView(def.Sheet, sizeof def.Sheet)); }
QByteArray DefCode(const TFieldDef& def) { return QByteArray(def.Azon, sizeof def.Azon); }
QString DefMask(const TFieldDef& def) { return FromCp1250(QByteArrayView(def.Mask, sizeof def.Mask)).trimmed(); }

std::vector<TFieldDef> ParseFieldDefText(QByteArrayView text)
{
    std::vector<TFieldDef> defs;
    TFieldDef def{};
    bool taken = false;
    for (QByteArrayView line : TextLines(text)) {
        // A line of blanks also ends a record. Several in a row add nothing, as taken is false
        // after the first.
        if (line.trimmed().isEmpty()) {
            if (taken)
                defs.push_back(def);
            def = TFieldDef{};
            taken = false;
            continue;
        }
        TakeLine(line, def);
        // Set even for a line with an unknown key, so a block of such lines still yields a zeroed
        // record.
        taken = true;
    }
    // The last record may have no blank line after it.
    if (taken)
        defs.push_back(def);
    return defs;
}

namespace {

// What is wrong with one block of the text form; empty when nothing is.
QString BlockFault(const std::vector<QByteArrayView>& lines)
{
    static const char* const keys[] = {"Filename", "Index", "Caption", "Ps", "Cw", "Psw", "Ew", "X", "Y",
                                       "Max", "Azon", "Tip", "Dec", "TabOrder", "Sheet", "CaptionS", "Mask"};
    struct TRange {
        const char* Key;
        int Low;
        int High;
    };
    // Max: a text value is stored behind a length byte.
    static const TRange ranges[] = {{"Index", 0, 255}, {"Cw", 0, 65535}, {"Psw", 0, 65535}, {"Ew", 0, 65535},
                                    {"X", 0, 65535},   {"Y", 0, 65535},  {"Max", 0, 255},   {"Dec", 0, 255},
                                    {"TabOrder", -32768, 32767}, {"CaptionS", 0, 255}};
    // Without the cast, accented Windows-1250 letters would be negative where char is signed and
    // would be refused as control characters. Tabs are let through.
    for (QByteArrayView line : lines)
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return QStringLiteral("vezérlő karakter");
    for (const char* key : keys) {
        // The '=' belongs to the prefix so that "CaptionS=" does not pass for a missing
        // "Caption=". The match is exact: letter case counts, and so do blanks before the key.
        const QByteArray prefix = QByteArray(key) + '=';
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&prefix](QByteArrayView line) { return line.startsWith(prefix); });
        if (found == lines.end())
            return QStringLiteral("hiányzik: %1=").arg(QString::fromLatin1(key));
        for (const TRange& range : ranges) {
            if (std::strcmp(range.Key, key) != 0)
                continue;
            bool ok = false;
            // Taken from the text because the record no longer shows the fault: "Index=300" is
            // refused here though the record holds 44. An empty value fails as well.
            const qlonglong value = found->sliced(prefix.size()).trimmed().toLongLong(&ok);
            // The message quotes at most 60 bytes of the line.
            if (!ok || value < range.Low || value > range.High)
                return FromCp1250(found->first(std::min<qsizetype>(found->size(), 60)));
        }
    }
    return QString();
}

}  // namespace

std::vector<TFieldDef> ParseCheckedFieldDefText(QByteArrayView text, QStringList& refused)
{
    std::vector<TFieldDef> defs;
    std::vector<QByteArrayView> block;
    int number = 0;
    auto take = [&] {
        if (block.empty())
            return;
        // Refused blocks are counted too, so the number in a message is the block's place in the
        // text.
        ++number;
        TFieldDef def{};
        // The record is filled before the check because the message names the field by its code.
        for (QByteArrayView line : block)
            TakeLine(line, def);
        if (const QString fault = BlockFault(block); fault.isEmpty())
            defs.push_back(def);
        else
            refused << QStringLiteral("%1. mező (%2): %3")
                           .arg(number)
                           .arg(FromCp1250(QByteArrayView(def.Azon, sizeof def.Azon)).trimmed(), fault);
        block.clear();
    };
    for (QByteArrayView line : TextLines(text)) {
        if (line.trimmed().isEmpty())
            take();
        else
            block.push_back(line);
    }
    // Takes the last block when no blank line closes it; after a blank line the block is empty and
    // nothing happens.
    take();
    return defs;
}

QByteArray FieldDefText(const std::vector<TFieldDef>& defs)
{
    QByteArray text;
    auto line = [&text](const char* key, QByteArrayView value) {
        text += key;
        text += '=';
        text += value;
        text += "\r\n";
    };
    auto number = [&line](const char* key, int value) { line(key, QByteArray::number(value)); };
    for (const TFieldDef& def : defs) {
        // Fixed fields are written at full width, trailing blanks included; the parsers do not
        // trim them away.
        line("Filename", QByteArrayView(def.Filename, sizeof def.Filename));
        number("Index", def.Index);
        line("Caption", ShortBytes(def.Caption, sizeof def.Caption));
        line("Ps", ShortBytes(def.Ps, sizeof def.Ps));
        number("Cw", def.Cw);
        number("Psw", def.Psw);
        number("Ew", def.Ew);
        number("X", def.X);
        number("Y", def.Y);
        number("Max", def.Max);
        line("Azon", QByteArrayView(def.Azon, sizeof def.Azon));
        line("Tip", QByteArrayView(&def.Tip, 1));
        number("Dec", def.Dec);
        number("TabOrder", def.TabOrder);
        line("Sheet", QByteArrayView(def.Sheet, sizeof def.Sheet));
        number("CaptionS", def.CaptionS);
        line("Mask", QByteArrayView(def.Mask, sizeof def.Mask));
        // Without this blank line the next record's keys would overwrite this one's on reading.
        text += "\r\n";
    }
    return text;
}

std::vector<TFieldDef> ReadFieldDefFile(const QString& fileName)
{
    QFile file(fileName);
    // ReportIOError raises, so the read below needs an open file. A file that exists but does not
    // open gets a different code from a missing one.
    if (!file.open(QIODevice::ReadOnly))
        PrfStd().ReportIOError(file.exists() ? 5 : 2, fileName);
    const QByteArray text = file.readAll();
    // After a failed read readAll returns what it got so far; the check keeps such a partial text
    // from passing as the full set of definitions.
    if (file.error() != QFileDevice::NoError)
        PrfStd().ReportIOError(100, fileName);
    return ParseFieldDefText(text);
}

QStringList ReadUserChoiceList(const QString& folder, const QByteArray& code)
{
    QFile file(FindFileNoCase(folder, QStringLiteral("ARTSORT.PAR")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    // Codes are stored padded to three bytes, so "A1 " looks for "[A1]".
    const QByteArray header = '[' + code.trimmed() + ']';
    QStringList items;
    bool inSection = false;
    for (QByteArrayView line : TextLines(text)) {
        // Converted before the comparison, since the code is in Windows-1250 and the file in DOS
        // letters.
        const QByteArray windows = TPrfStdFields::CwiToAnsi(line);
        if (!inSection) {
            inSection = windows == header;
            continue;
        }
        if (windows == "[END]")
            break;
        // Empty lines are kept as items, because dropping one would shift the positions of those
        // after it. Without an "[END]" the list runs to the end of the file.
        items << FromCp1250(windows);
    }
    return items;
}
