/*
 * Parses INI text into sections of plain line strings, looks keys up by scanning those lines, and
 * writes them out again. Loading cuts the bytes into lines and hands them to ParseByteLines, which
 * replaces all sections; saving runs through WriteLines. The typed readers go through ReadString
 * to FindKey, and the typed writers format a text for WriteValue. Code page conversion happens
 * while parsing and saving, so the stored lines are Unicode. verbatimNames_ remembers which
 * sections get their double brackets back when written.
 */
#include "base/ll/TllIni.h"

#include "base/core/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cctype>

namespace {

constexpr QChar kKeySeparator = u'=';
constexpr QChar kValueEnd = u'|';
constexpr QChar kListSeparator = u';';
const QString kUnnamed = QStringLiteral("?");

bool IsHeaderLike(const QString& text)
{
    return text.size() >= 2 && text.startsWith(u'[') && text.endsWith(u']');
}

// The leading "[...]" of a line up to the bracket that closes the first one.
QString HeaderText(const QString& line)
{
    // Brackets are counted so that "[[A]] note" gives "[[A]]" and not "[[A]". Unbalanced brackets
    // give back the whole line.
    int depth = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == u'[')
            ++depth;
        else if (line.at(i) == u']' && --depth == 0)
            return line.left(i + 1);
    }
    return line;
}

QString BracketContent(const QString& text)
{
    return text.mid(1, text.size() - 2).trimmed();
}

// "key = value" stored as "key=value"; other lines as they are.
QString NormalLine(const QString& line)
{
    const qsizetype at = line.indexOf(kKeySeparator);
    if (at < 0)
        return line;
    return line.left(at).trimmed() + kKeySeparator + line.mid(at + 1).trimmed();
}

QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    // CR, LF and CR LF each end one line, and blank lines are kept. A final line without a line
    // end counts, but a line end at the very end adds no empty line.
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

EllIniException FileError(const QString& text, const QString& fileName)
{
    return EllIniException(text.arg(fileName));
}

} // namespace

TllIni::TllIni(const QString& fileName, bool convertDos) : convertDos_(convertDos)
{
    if (!fileName.trimmed().isEmpty())
        TllIni::Open(fileName);
}

TllIni::~TllIni() = default;

void TllIni::Open(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw FileError(QStringLiteral("A \"%1\" fájl nem található!"), fileName);
    // The name is stored after the load, so a failed load leaves the old name with the old
    // sections.
    LoadFromFile(fileName);
    fileName_ = fileName;
}

void TllIni::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("A \"%1\" fájl nem olvasható!"), fileName);
    LoadFromStream(file);
}

void TllIni::LoadFromStream(QIODevice& stream)
{
    const QByteArray bytes = stream.readAll();
    ParseByteLines(SplitLines(bytes));
}

QString TllIni::Convert(const QByteArray& line) const
{
    return FromCp1250(convertDos_ ? DosToCp1250(line) : line);
}

bool TllIni::IsVerbatim(const QString& name) const
{
    return verbatimNames_.contains(name, Qt::CaseInsensitive);
}

void TllIni::ParseLines(const QStringList& lines)
{
    QList<QByteArray> bytes;
    for (const QString& line : lines)
        bytes.append(ToCp1250(line));
    ParseByteLines(bytes);
}

void TllIni::ParseByteLines(const QList<QByteArray>& lines)
{
    Clear();
    // Lines outside the sections are added to sections_.front(), so the unnamed section must come
    // first, even when the file has no such lines.
    sections_.push_back({kUnnamed, {}});
    Section* current = nullptr;
    bool verbatim = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString raw = FromCp1250(lines.at(i));
        const QString line = Convert(lines.at(i)).trimmed();
        if (current) {
            // A line that begins with "[" and ends with "]" closes the section, a verbatim one
            // too.
            if (IsHeaderLike(line)) {
                current = nullptr;
                // [END] is used up here. For another header the index steps back, and with current
                // now null the same line is read again as the start of a section.
                if (BracketContent(line).compare(u"END", Qt::CaseInsensitive) != 0)
                    --i;  // the header opens the next section
                continue;
            }
            if (verbatim)
                current->Lines.append(raw);
            else if (!line.isEmpty())
                current->Lines.append(NormalLine(line));
            continue;
        }
        const QString header = HeaderText(line).trimmed();
        if (!IsHeaderLike(header)) {
            if (!line.isEmpty())
                sections_.front().Lines.append(NormalLine(line));
            continue;
        }
        QString name = BracketContent(header);
        if (name.isEmpty() || name.compare(u"END", Qt::CaseInsensitive) == 0)
            continue;
        verbatim = IsHeaderLike(name);
        if (verbatim) {
            name = BracketContent(name);
            verbatimNames_.append(name.toUpper());
        }
        // A repeated name adds another section, and IndexOfSection finds the first of them.
        // current points into the vector, so it is taken after push_back, which may move the
        // elements.
        sections_.push_back({name.toUpper(), {}});
        current = &sections_.back();
    }
}

void TllIni::Clear()
{
    sections_.clear();
    verbatimNames_.clear();
}

int TllIni::IndexOfSection(const QString& name) const
{
    QString wanted = name.trimmed().toUpper();
    if (wanted.isEmpty())
        wanted = kUnnamed;
    for (size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TllIni::FindKey(const QString& section, const QString& key, int& lineIndex,
                     int& sectionIndex) const
{
    // Both keys are lowered by the system locale's rules. The stored key is trimmed but the wanted
    // one is taken as given, so it must come without outer spaces.
    const QLocale locale = QLocale::system();
    const QString wanted = locale.toLower(key);
    auto findIn = [&](int index) {
        const QStringList& lines = sections_[index].Lines;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).contains(kKeySeparator)
                && locale.toLower(GetKeyPart(lines.at(i))) == wanted)
                return int(i);
        return -1;
    };
    lineIndex = -1;
    sectionIndex = -1;
    if (section == u"!") {
        for (int s = int(sections_.size()) - 1; s >= 0; --s) {
            lineIndex = findIn(s);
            if (lineIndex >= 0) {
                sectionIndex = s;
                return true;
            }
        }
        return false;
    }
    // When the section exists but the key does not, the result is false with sectionIndex set and
    // lineIndex at -1.
    sectionIndex = IndexOfSection(section);
    if (sectionIndex < 0)
        return false;
    lineIndex = findIn(sectionIndex);
    return lineIndex >= 0;
}

QString TllIni::ReadLine(const QString& section, const QString& key, const QString& def) const
{
    int line = -1;
    int sectionIndex = -1;
    if (!FindKey(section, key, line, sectionIndex))
        return def;
    return sections_[sectionIndex].Lines.at(line);
}

QString TllIni::ReadString(const QString& section, const QString& key, const QString& def) const
{
    // A missing key, an empty value and a comment straight after "=" all end in def.
    const QString value = GetValuePart(ReadLine(section, key, QString()));
    return value.isEmpty() ? def : value;
}

int TllIni::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int value = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : def;
}

double TllIni::ReadFloat(const QString& section, const QString& key, double def) const
{
    QString text = ReadString(section, key, QString());
    // "1,5" and "1.5" both give 1.5 on any system locale; "1.234,5" turns into "1.234.5", which is
    // no number, and gives def.
    text.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : def;
}

bool TllIni::ReadSection(const QString& section, QStringList& lines) const
{
    lines.clear();
    if (section == u"!") {
        for (const Section& s : sections_)
            lines.append(s.Lines);
    } else if (const int index = IndexOfSection(section); index >= 0) {
        lines = sections_[index].Lines;
    }
    return !lines.isEmpty();
}

QString TllIni::GetKeyPart(const QString& line)
{
    return ExtractKeyPart(line, kKeySeparator, kValueEnd);
}

QString TllIni::GetValuePart(const QString& line)
{
    return ExtractValuePart(line, kKeySeparator, kValueEnd);
}

QString TllIni::GetListItem(const QString& text, int index)
{
    return ExtractListItem(text, index, kListSeparator);
}

void TllIni::WriteValue(const QString& section, const QString& key, const QString& value)
{
    const int index = IndexOfSection(section);
    // The block is stored as one entry with its inner line breaks and replaces all former lines of
    // the section. A section created here is marked verbatim; an existing one keeps the bracket
    // form it had.
    if (key.isEmpty()) {
        const QString block = value.trimmed();
        if (index < 0) {
            sections_.push_back({section.trimmed().toUpper(), {}});
            verbatimNames_.append(section);
        }
        QStringList& lines = index < 0 ? sections_.back().Lines : sections_[index].Lines;
        lines.clear();
        if (!block.isEmpty())
            lines.append(block);
        return;
    }
    // The entry is built from key and value alone, so a comment to be kept must come inside value:
    // "5 | note" gives "key=5 | note".
    const QString line = key.trimmed() + kKeySeparator + value.trimmed();
    int lineIndex = -1;
    int sectionIndex = -1;
    if (FindKey(section, key, lineIndex, sectionIndex))
        sections_[sectionIndex].Lines[lineIndex] = line;
    else if (index >= 0)
        sections_[index].Lines.append(line);
    else
        sections_.push_back({section.trimmed().toUpper(), {line}});
}

void TllIni::WriteString(const QString& section, const QString& key, const QString& value)
{
    WriteValue(section, key, value);
}

void TllIni::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteValue(section, key, QString::number(value));
}

void TllIni::WriteFloat(const QString& section, const QString& key, double value)
{
    // This gives the shortest digits that read back as the same double, then the system's decimal
    // sign; ReadFloat takes a comma or a point.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(u'.', QLocale::system().decimalPoint());
    WriteValue(section, key, text);
}

void TllIni::EraseSection(const QString& section)
{
    if (const int index = IndexOfSection(section); index >= 0)
        sections_[index].Lines.clear();
}

QStringList TllIni::WriteLines() const
{
    QStringList out;
    bool first = true;
    for (const Section& section : sections_) {
        if (section.Name == kUnnamed && section.Lines.isEmpty())
            continue;
        // The blank line falls between [END] and the next header, where the parser drops it, so
        // loading and saving again adds no further ones.
        if (!first)
            out.append(QString());
        first = false;
        out.append(IsVerbatim(section.Name) ? QStringLiteral("[[%1]]").arg(section.Name)
                                            : QStringLiteral("[%1]").arg(section.Name));
        out.append(section.Lines);
        out.append(QStringLiteral("[END]"));
    }
    return out;
}

void TllIni::SaveToStream(QIODevice& stream) const
{
    QByteArray bytes;
    for (const QString& line : WriteLines())
        bytes += ToCp1250(line) + "\r\n";
    if (stream.write(bytes) != bytes.size())
        throw EllIniException(QStringLiteral("A \"%1\" fájl nem írható!").arg(fileName_));
}

QString ExtractListItem(const QString& text, int index, QChar separator)
{
    if (index < 1)
        return QString();
    const QStringList items = text.split(separator);
    return index <= items.size() ? items.at(index - 1) : QString();
}

QString ExtractKeyPart(const QString& line, QChar keySeparator, QChar /*endSeparator*/)
{
    const qsizetype at = line.indexOf(keySeparator);
    return at < 0 ? QString() : line.left(at).trimmed();
}

QString ExtractValuePart(const QString& line, QChar keySeparator, QChar endSeparator)
{
    const qsizetype key = line.indexOf(keySeparator);
    if (key < 0)
        return QString();
    // "a=b|c" has "=" at 1 and "|" at 3, so one character is taken from 2. Without "|" the length
    // -1 means up to the end. A "|" before the "=" puts the "=" inside the comment, and the value
    // is empty.
    const qsizetype end = line.indexOf(endSeparator);
    if (end >= 0 && end < key)
        return QString();
    return line.mid(key + 1, end < 0 ? -1 : end - key - 1).trimmed();
}

void StreamToHexLines(QIODevice& source, QIODevice& target)
{
    const QByteArray bytes = source.readAll();
    // 40 bytes give CR LF, 64 digits, CR LF and 16 digits; 10 bytes give 20 digits and no line
    // break.
    const bool manyLines = bytes.size() >= 32;
    QByteArray text;
    for (qsizetype at = 0; at < bytes.size(); at += 32) {
        if (manyLines)
            text += "\r\n";
        text += bytes.mid(at, 32).toHex().toUpper();
    }
    target.write(text);
}

void HexLinesToStream(QIODevice& source, QIODevice& target)
{
    for (;;) {
        // The source must stand on the first digit, past any leading CR LF, because 64 characters
        // are taken as one full line and the two after them are skipped as its CR LF. On a short
        // last line the digit count stops at the CR, and an odd last digit is dropped.
        const QByteArray piece = source.read(64);
        if (piece.isEmpty())
            return;
        qsizetype digits = 0;
        while (digits < piece.size() && std::isxdigit(static_cast<unsigned char>(piece[digits])))
            ++digits;
        target.write(QByteArray::fromHex(piece.left(digits - digits % 2)));
        source.read(2);
    }
}
