#include "app/invoicing/deliverynotes/rules/NoteNumbers.h"

#include "app/records/notes/NotePage.h"

#include <QRegularExpression>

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
    static const QRegularExpression closing(QStringLiteral(";\\s+\""));
    const qsizetype close = text.indexOf(closing, open + 1);
    if (close < 0)
        return {};
    static const QRegularExpression separator(QStringLiteral(";\\s+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = text.mid(open + 1, close - open - 1).split(separator);
    // From the end back: every part is one number until the one that also
    // holds the note text before its number.
    QStringList numbers;
    for (qsizetype i = parts.size() - 1; i >= 0; --i) {
        const QStringList words = parts[i].trimmed().split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty())
            break;
        numbers.prepend(words.last());
        if (words.size() > 1)
            break;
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
