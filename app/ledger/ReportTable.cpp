/*
 * Turns the text of a report table into lines and formula elements, and converts date ranges to
 * and from their text form. ParseReportTable reads the file line by line and passes each numbered
 * line's formula to TFormulaParser, which appends to one element list shared by the whole table.
 * Lines and elements are sorted by group and number only after the last line, and only then moved
 * into the result, so a failed parse leaves a table with nothing but its title. The element order
 * made here is the one in which later searches find their first match.
 */
#include "app/ledger/ReportTable.h"

#include <algorithm>

namespace ledger {
namespace {

constexpr int kMaxLineNumber = 255;
constexpr int kMaxCaption = 100;
// Counted over the whole table, not per formula.
constexpr int kMaxElements = 2000;
constexpr int kMaxLines = 590;

// Cuts as well as pads, since leftJustified alone would leave a longer text at its length: "38" at
// width 8 becomes "38" and six blanks.
QByteArray Fixed(const QString& text, int width)
{
    return text.toLatin1().left(width).leftJustified(width, ' ');
}

// A text of blanks only moves first past the end, and the length then comes out as 0.
QString Trimmed(const QString& text)
{
    // Blanks and control characters at both ends.
    int first = 0;
    int last = int(text.size()) - 1;
    while (first <= last && text[first].unicode() <= 32)
        ++first;
    while (last >= first && text[last].unicode() <= 32)
        --last;
    return text.mid(first, last - first + 1);
}

// Division is ':' because '/' opens a qualifier. None of these characters can occur inside an
// operand or a qualifier value, as they end it.
bool IsOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u':';
}

class TFormulaParser {
public:
    TFormulaParser(const QStringList& texts, const std::function<bool(QByteArrayView)>& accountExists)
        : texts_(texts), accountExists_(accountExists)
    {
    }

    // Appends the elements of the line's formula; false with the message.
    bool Parse(const TReportLine& line, const QString& formula, std::vector<TFormulaElement>& elements,
               QString& error);

private:
    bool ParseElement(const QString& formula, int& pos, TFormulaElement& element, QString& error);
    const QStringList& texts_;
    const std::function<bool(QByteArrayView)>& accountExists_;
};

// Reads one operand with its qualifiers and leaves pos on the next operator or at the end. In
// "381/T/M12-A5" the first call gives account 381 of kind 'T' with job mask "12" and stops at the
// '-'. The operand's first character then decides between constant, account and line reference.
bool TFormulaParser::ParseElement(const QString& formula, int& pos, TFormulaElement& element, QString& error)
{
    const int start = pos;
    while (pos < formula.size() && formula[pos] != u'/' && !IsOperator(formula[pos]))
        ++pos;
    QString operand = formula.mid(start, pos - start);
    while (pos < formula.size() && formula[pos] == u'/') {
        const int qualifier = pos;
        // A slash at the very end gives a null letter, which falls to the default branch and is
        // reported.
        const QChar letter = pos + 1 < formula.size() ? formula[pos + 1] : QChar();
        pos += 2;
        int valueEnd = pos;
        while (valueEnd < formula.size() && formula[valueEnd] != u'/' && !IsOperator(formula[valueEnd]))
            ++valueEnd;
        // Qualifiers that take a value move pos to its end; the flags leave it just behind their
        // letter.
        const QString value = formula.mid(pos, valueEnd - pos);
        switch (letter.unicode()) {
        case 'T':
        case 'K':
            element.kind = char(letter.unicode());
            break;
        case 'D':
            element.fromYearStart = true;
            break;
        case 'S':
            element.noStorno = true;
            break;
        case 'A':
            element.unsettled = true;
            break;
        case 'B':
            element.settled = true;
            break;
        case 'M':
            element.jobMask = Fixed(value, 12);
            pos = valueEnd;
            break;
        case 'C':
            element.article = Fixed(value, 8);
            pos = valueEnd;
            break;
        case 'U':
            element.partner = Fixed(value, 6);
            pos = valueEnd;
            break;
        case 'R':
            element.warehouse = Fixed(value, 6);
            pos = valueEnd;
            break;
        case 'E':
            element.counter = Fixed(value, 8);
            pos = valueEnd;
            break;
        case 'O':
            // An unreadable number becomes 0.
            element.movement = uint16_t(value.trimmed().toUInt());
            pos = valueEnd;
            break;
        case 'N':
            element.site = value.isEmpty() ? ' ' : char(value[0].toLatin1());
            pos = valueEnd;
            break;
        default:
            error = texts_.value(7) + formula.mid(qualifier);
            return false;
        }
    }
    // No operand means no element, and index is not set to -1. This is what lets a formula begin
    // with a sign: "-381" first yields nothing, then 381 with the sign -1.
    if (operand.isEmpty())
        return true;
    element.index = -1; // an element: numbered by the caller
    const QChar first = operand[0];
    if (first == u'#') {
        element.operandKind = TFormulaElement::Constant;
        element.operand = QByteArray(8, '#');
        bool ok = false;
        element.constant = operand.mid(1).trimmed().toDouble(&ok);
        if (!ok)
            element.constant = 0; // an unreadable number counts as 0
        return true;
    }
    if (first == u'&') {
        operand.remove(0, 1);
        const QByteArray code = Fixed(operand, 8);
        if (accountExists_(code)) {
            element.operandKind = TFormulaElement::Account;
            element.operand = code;
            return true;
        }
    } else if (first.unicode() < '@') {
        // Anything below '@', such as a digit, is taken as an account without asking whether it
        // exists.
        element.operandKind = TFormulaElement::Account;
        element.operand = Fixed(operand, 8);
        return true;
    }
    // A line reference: the group letter and a whole number.
    bool ok = false;
    const int number = operand.mid(1).toInt(&ok);
    // The operand is empty here when the formula held a lone '&'.
    if (operand.isEmpty() || !ok || number < 1 || number > kMaxLineNumber) {
        error = texts_.value(7) + formula.mid(start);
        return false;
    }
    element.operandKind = TFormulaElement::Reference;
    element.refGroup = char(operand[0].toLatin1());
    element.refNumber = number;
    QByteArray image(8, ' ');
    image[0] = element.refGroup;
    // The number goes into a single byte, which the limit of 255 allows: "A12" becomes 'A', the
    // byte 12 and six blanks.
    image[1] = char(number);
    element.operand = image;
    return true;
}

// Elements are numbered from 1 within the line. On an error, those already appended stay in the
// list, so the caller must give up the whole parse.
bool TFormulaParser::Parse(const TReportLine& line, const QString& formula, std::vector<TFormulaElement>& elements,
                           QString& error)
{
    int pos = 0;
    QChar before; // the operator before the element; none at the start
    int index = 0;
    // The "<=" gives even an empty formula one round, and lets one that ends in an operator finish
    // with an empty element that is dropped.
    while (pos <= formula.size()) {
        TFormulaElement element;
        element.group = line.group;
        element.number = line.number;
        // Minus is kept in the sign alone and op stays blank; '*' and ':' are kept in op with the
        // sign 1.
        element.sign = before == u'-' ? -1 : 1;
        element.op = before == u'*' ? '*' : before == u':' ? ':' : ' ';
        if (!ParseElement(formula, pos, element, error))
            return false;
        if (element.index == -1) {
            if (int(elements.size()) >= kMaxElements) {
                error = QStringLiteral("A táblázat megtelt: %1 (%2)").arg(line.Code(), QString::fromLatin1(element.operand));
                return false;
            }
            element.index = ++index;
            elements.push_back(element);
        }
        if (pos >= formula.size())
            break;
        before = formula[pos];
        ++pos;
    }
    return true;
}

} // namespace

// Kind and sign are left out, so "381/T" and "381/K" have the same selection.
QByteArray TFormulaElement::Selection() const
{
    QByteArray selection = operand;
    // Padding makes an unset filter equal to a blank one. The movement number has no fixed width,
    // but the flag bytes 0 or 1 behind it are no digits, so two different selections cannot give
    // the same bytes.
    selection += jobMask.leftJustified(12, ' ') + article.leftJustified(8, ' ') + partner.leftJustified(6, ' ')
                 + warehouse.leftJustified(6, ' ') + char(fromYearStart) + counter.leftJustified(8, ' ')
                 + QByteArray::number(movement) + char(noStorno) + char(unsettled) + char(settled) + site;
    return selection;
}

// The pointer is into the vector and holds only until lines is changed.
TReportLine* TReportTable::Line(char group, int number)
{
    for (TReportLine& line : lines)
        if (line.group == group && line.number == number)
            return &line;
    return nullptr;
}

// The first text that begins with the code decides, even if it yields an empty label. In
// "X1=Cash|" the marks stand at 2 and 7, which gives the four characters "Cash".
QString LabelOfLine(const QStringList& labelLines, const QString& code)
{
    for (const QString& text : labelLines) {
        if (!text.startsWith(code))
            continue;
        const qsizetype equals = text.indexOf(u'=');
        const qsizetype bar = text.indexOf(u'|');
        if (equals < 0 || bar < 0 || bar < equals)
            return QString();
        return text.mid(equals + 1, bar - equals - 1);
    }
    return QString();
}

// An empty file succeeds with an empty table. Without labelLines no labels are looked up and the
// journal heads stay at their defaults.
bool ParseReportTable(const QStringList& fileLines, const QStringList& texts,
                      const std::function<bool(QByteArrayView)>& accountExists, TReportTable& table, QString& error,
                      const QStringList* labelLines)
{
    table = TReportTable{};
    if (fileLines.isEmpty())
        return true;
    table.title = fileLines[0];
    int next = 1;
    // Keeps step with the index in fileLines, the title being 0, so that the message for a bad
    // line number can name the line.
    int counter = 0;
    // The header block ends with its first line beginning with '='.
    while (next < fileLines.size()) {
        ++counter;
        if (fileLines[next++].startsWith(u'='))
            break;
    }
    TFormulaParser parser(texts, accountExists);
    // The heads start with the label column, left-aligned and 20 wide; each numbered line then
    // adds a column of its own.
    TJournalHeads journal{texts.value(14), QStringLiteral("|"), QStringLiteral("l"), QStringLiteral("20")};
    int journalColumns = 0;
    char group = ' ';
    std::vector<TReportLine> lines;
    std::vector<TFormulaElement> elements;
    while (next < fileLines.size()) {
        ++counter;
        QString text = Trimmed(fileLines[next++]);
        if (text.mid(2, 3) == QStringLiteral("lap")) {
            // A page feed: the next line stands in its place.
            if (next >= fileLines.size())
                break;
            ++counter;
            text = Trimmed(fileLines[next++]);
        }
        if (text.isEmpty() || text.startsWith(u'-'))
            continue;
        bool heading = text[0].unicode() >= '@';
        // The '&' itself lies below '@', so the text behind it decides: a heading unless it begins
        // with an existing account code.
        if (text[0] == u'&') {
            text.remove(0, 1);
            heading = !accountExists(Fixed(text, 8));
        }
        if (text.isEmpty())
            continue;
        // Headings count towards the limit too.
        if (int(lines.size()) >= kMaxLines) {
            error = QStringLiteral("A táblázat megtelt: %1").arg(text.left(kMaxCaption));
            return false;
        }
        TReportLine line;
        if (heading) {
            group = char(text[0].toLatin1());
            line.group = group;
            // In "A Assets" the group is 'A' and the caption starts at the third character.
            line.caption = text.mid(2, kMaxCaption);
            lines.push_back(line);
            journal.headings += text;
            continue;
        }
        // "10 Cash=381/T" splits into number 10, caption "Cash" and formula "381/T". Without '='
        // everything behind the number is the formula and the caption stays empty.
        const qsizetype blank = text.indexOf(u' ');
        bool ok = false;
        const int number = text.left(blank < 0 ? text.size() : blank).toInt(&ok);
        if (!ok || number < 1 || number > kMaxLineNumber) {
            error = texts.value(6) + QString::number(counter);
            return false;
        }
        const QString rest = blank < 0 ? QString() : text.mid(blank + 1);
        const qsizetype equals = rest.indexOf(u'=');
        line.group = group;
        line.number = number;
        line.caption = equals < 0 ? QString() : rest.left(equals).trimmed().left(kMaxCaption);
        line.formula = equals < 0 ? rest : rest.mid(equals + 1);
        // Numbered in file order before the sorting, so journal columns follow the file even where
        // the sorted lines do not.
        line.journalColumn = ++journalColumns;
        if (labelLines) {
            line.label = LabelOfLine(*labelLines, line.Code());
            journal.headings += u'|';
            journal.labels += u'|' + line.label;
            journal.letters += u'c';
            journal.widths += QStringLiteral(",16");
        }
        const size_t firstElement = elements.size();
        if (!parser.Parse(line, line.formula, elements, error))
            return false;
        // The parser does not know the column, so it is set on the elements just appended, from
        // firstElement on.
        for (size_t i = firstElement; i < elements.size(); ++i)
            elements[i].journalColumn = line.journalColumn;
        // Constants set the starting value.
        for (const TFormulaElement& element : elements)
            if (element.group == line.group && element.number == line.number
                && element.operandKind == TFormulaElement::Constant)
                line.value = element.constant;
        lines.push_back(line);
    }
    auto byCode = [](const auto& a, const auto& b) {
        // Compared unsigned, so that a group letter above 127 sorts behind the plain letters
        // instead of turning negative.
        return std::pair(uint8_t(a.group), a.number) < std::pair(uint8_t(b.group), b.number);
    };
    std::stable_sort(lines.begin(), lines.end(), byCode);
    // The sort must be stable: elements of one line compare equal and have to keep their order in
    // the formula.
    std::stable_sort(elements.begin(), elements.end(), byCode);
    table.lines = std::move(lines);
    table.elements = std::move(elements);
    if (labelLines)
        table.journal = journal;
    return true;
}

// "Balance...." with 2024 becomes "Balance 2024. "; a title without four dots in a row is returned
// unchanged.
QString TitleForYear(const QString& title, int fullYear)
{
    const qsizetype at = title.indexOf(QStringLiteral("...."));
    if (at < 0)
        return title;
    QString text = title;
    text.remove(QStringLiteral(".."));
    return text.insert(at, QStringLiteral(" %1. ").arg(fullYear));
}

QString TReportRange::Text() const
{
    return TPrfStdDates::DatumToStr(from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(to);
}

// Each line is a free text followed by six numbers, as in "First quarter,24,1,1,24,3,31". Blank
// lines are dropped silently; other unusable lines go to skipped if the caller gave one.
std::vector<TReportRange> ParseRangeList(const QStringList& lines, QStringList* skipped)
{
    std::vector<TReportRange> ranges;
    for (const QString& text : lines) {
        if (text.trimmed().isEmpty())
            continue;
        const QStringList parts = text.split(u',');
        bool good = parts.size() >= 7;
        int values[6] = {};
        // Counted from the end, so the text in front may contain commas. The first unreadable
        // number clears good and ends the loop.
        for (int i = 0; good && i < 6; ++i)
            values[i] = parts[parts.size() - 6 + i].trimmed().toInt(&good);
        // Years have two digits; these limits also make the casts to bytes below lossless.
        const auto valid = [](int y, int m, int d) { return y >= 0 && y <= 99 && m >= 1 && m <= 12 && d >= 1 && d <= 31; };
        good = good && valid(values[0], values[1], values[2]) && valid(values[3], values[4], values[5]);
        if (!good) {
            if (skipped)
                skipped->append(text);
            continue;
        }
        TReportRange range;
        range.from = TPrfStdDates::ToPacked(Date3{uint8_t(values[0]), uint8_t(values[1]), uint8_t(values[2])});
        range.to = TPrfStdDates::ToPacked(Date3{uint8_t(values[3]), uint8_t(values[4]), uint8_t(values[5])});
        ranges.push_back(range);
    }
    return ranges;
}

// Writes the form ParseRangeList reads, with the range's own text in front. A different text that
// stood in a parsed line is not kept.
QStringList RangeListLines(const std::vector<TReportRange>& ranges)
{
    QStringList lines;
    for (const TReportRange& range : ranges)
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                     .arg(range.Text())
                     .arg(range.from.Year)
                     .arg(range.from.Month)
                     .arg(range.from.Day)
                     .arg(range.to.Year)
                     .arg(range.to.Month)
                     .arg(range.to.Day);
    return lines;
}

} // namespace ledger
