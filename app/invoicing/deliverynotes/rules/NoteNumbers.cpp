#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"

#include "app/records/notes/NotePage.h"


namespace deliverynotes {
namespace {

// A stored line longer than this was cut into parts that continue each other.
constexpr int kStoredPartLength = 255;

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
    const qsizetype open = text.indexOf(u'"');
    if (open < 0)
        return {};
    // A separator is a semicolon with blanks after it; the closing group one
    // with the quote after its blanks.
    const auto blanksAfter = [&text](qsizetype at) {
        qsizetype next = at + 1;
        while (next < text.size() && text[next].isSpace())
            ++next;
        return next - at - 1;
    };
    qsizetype close = -1;
    for (qsizetype at = text.indexOf(u';', open + 1); at >= 0 && close < 0; at = text.indexOf(u';', at + 1)) {
        const qsizetype blanks = blanksAfter(at);
        if (blanks > 0 && at + 1 + blanks < text.size() && text[at + 1 + blanks] == u'"')
            close = at;
    }
    if (close < 0)
        return {};
    // From the end back: every part is one number until the one that also
    // holds the note text before its number.
    QStringList numbers;
    qsizetype end = close;
    while (end > open) {
        qsizetype separator = end - 1;
        while (separator > open && !(text[separator] == u';' && blanksAfter(separator) > 0))
            --separator;
        const QStringView part = QStringView(text).sliced(separator + 1, end - separator - 1).trimmed();
        if (part.isEmpty())
            break;
        qsizetype blank = part.size() - 1;
        while (blank >= 0 && !part[blank].isSpace())
            --blank;
        numbers.prepend(part.sliced(blank + 1).toString());
        if (blank >= 0)
            break;
        end = separator;
    }
    return numbers;
}

QStringList NoteNumbersOfRecordText(QByteArrayView text)
{
    QStringList lines;
    for (const notes::TNoteLine& line : notes::NoteTextOf(text, {}))
        lines << line.text;
    return NoteNumbersOf(lines);
}

} // namespace deliverynotes
