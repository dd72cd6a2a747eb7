#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"

#include "base/core/TPrfStdFields.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace deliverynotes {
namespace {

// A stored line longer than this was cut into parts that continue each other.
constexpr int kStoredPartLength = 255;

using TSpans = std::vector<std::pair<qsizetype, qsizetype>>; // start, length

constexpr auto kBlankChar = [](QChar c) { return c.isSpace(); };
// The Windows-1250 bytes that are blanks as text: the controls 9 to 13, the
// blank and the no-break blank.
constexpr auto kBlankByte = [](char c) {
    const uint8_t b = uint8_t(c);
    return b == ' ' || (b >= 9 && b <= 13) || b == 0xA0;
};

// Where the numbers stand in the joined text; one rule for the text and
// for the record's bytes, which are read without making text of them.
template <class View, class Blank>
TSpans NumberSpans(View text, Blank isBlank)
{
    const qsizetype open = text.indexOf('"');
    if (open < 0)
        return {};
    // A separator is a semicolon with blanks after it; the closing group one
    // with the quote after its blanks.
    const auto blanksAfter = [&](qsizetype at) {
        qsizetype next = at + 1;
        while (next < text.size() && isBlank(text[next]))
            ++next;
        return next - at - 1;
    };
    qsizetype close = -1;
    for (qsizetype at = text.indexOf(';', open + 1); at >= 0 && close < 0; at = text.indexOf(';', at + 1)) {
        const qsizetype blanks = blanksAfter(at);
        if (blanks > 0 && at + 1 + blanks < text.size() && text[at + 1 + blanks] == '"')
            close = at;
    }
    if (close < 0)
        return {};
    // From the end back: every part is one number until the one that also
    // holds the note text before its number.
    TSpans numbers;
    qsizetype end = close;
    while (end > open) {
        qsizetype separator = end - 1;
        while (separator > open && !(text[separator] == ';' && blanksAfter(separator) > 0))
            --separator;
        qsizetype first = separator + 1, last = end;
        while (first < last && isBlank(text[first]))
            ++first;
        while (last > first && isBlank(text[last - 1]))
            --last;
        if (first == last)
            break;
        qsizetype blank = last - 1;
        while (blank >= first && !isBlank(text[blank]))
            --blank;
        numbers.emplace_back(blank + 1, last - blank - 1);
        if (blank >= first)
            break;
        end = separator;
    }
    return {numbers.rbegin(), numbers.rend()};
}

QString JoinedLines(const QStringList& lines)
{
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines[i - 1].size() != kStoredPartLength)
            text += u' ';
        text += lines[i];
    }
    return text;
}

} // namespace

QStringList NoteNumbersLines(const QString& note, const QStringList& numbers, int width)
{
    QString text = u'"' + note + u' ';
    for (const QString& number : numbers)
        text += number.trimmed() + QStringLiteral("; ");
    text += u'"';
    QStringList lines;
    for (qsizetype blank = width > 0 ? text.indexOf(u' ', width) : -1; blank >= 0;
         blank = text.indexOf(u' ', width)) {
        lines << text.left(blank);
        text = text.mid(blank + 1);
    }
    lines << text;
    return lines;
}

QStringList NoteNumbersOf(const QStringList& lines)
{
    const QString text = JoinedLines(lines);
    QStringList numbers;
    for (const auto& [start, length] : NumberSpans(QStringView(text), kBlankChar))
        numbers << text.sliced(start, length);
    return numbers;
}

QList<QByteArray> NoteNumbersOfRecordText(QByteArrayView text)
{
    // The length-prefixed lines, each trimmed and in the Windows code page,
    // joined as NoteNumbersOf joins the lines of the text.
    QByteArray joined;
    joined.reserve(text.size());
    qsizetype previous = -1;
    for (qsizetype at = 0; at < text.size();) {
        const int length = uint8_t(text[at]);
        const qsizetype available = std::min<qsizetype>(length, text.size() - at - 1);
        const QByteArray line = TPrfStdFields::DbToAnsi(TPrfStdFields::TrimmedBytes(text.sliced(at + 1, available)));
        if (previous >= 0 && previous != kStoredPartLength)
            joined += ' ';
        joined += line;
        previous = line.size();
        at += 1 + length;
    }
    const TSpans spans = NumberSpans(QByteArrayView(joined), kBlankByte);
    QList<QByteArray> numbers;
    numbers.reserve(qsizetype(spans.size()));
    for (const auto& [start, length] : spans)
        numbers << joined.sliced(start, length);
    return numbers;
}

} // namespace deliverynotes
