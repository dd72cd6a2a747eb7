/*
 * Colours a command file one line at a time, with no state carried from line to line. Quote and
 * percent pairs come first, then the arguments of the text functions are reset and coloured anew,
 * then bold is merged in, and a comment line finally replaces it all. The order of these steps
 * decides the result, because setFormat overwrites what an earlier step set.
 */
#include "app/kxr/editor/KxrHighlighter.h"

#include <QColor>
#include <QTextCharFormat>

namespace {

// Bold when the trimmed line begins with the word and a blank or its end follows.
const QStringList BlockHeads = {
    QStringLiteral("f1formcreate"), QStringLiteral("f1formclose"), QStringLiteral("formcreate"),
    QStringLiteral("formclose"),    QStringLiteral("procedure"),   QStringLiteral("endproc"),
    QStringLiteral("for"),          QStringLiteral("next"),        QStringLiteral("if"),
    QStringLiteral("ifn"),          QStringLiteral("ifs"),         QStringLiteral("while"),
    QStringLiteral("whiles"),       QStringLiteral("whilen")};
// Bold when they are the whole trimmed line.
const QStringList BlockWords = {QStringLiteral("else"),   QStringLiteral("endif"), QStringLiteral("try"),
                                QStringLiteral("except"), QStringLiteral("end"),   QStringLiteral("endwhile")};
// The functions whose arguments are shown as texts of their own.
const QStringList TextFunctions = {QStringLiteral("hossz"), QStringLiteral("mainap"), QStringLiteral("veletlen"),
                                   QStringLiteral("masol")};

const QColor Navy(0, 0, 128);

QTextCharFormat Coloured(const QColor& colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

} // namespace

TKxrHighlighter::TKxrHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void TKxrHighlighter::highlightBlock(const QString& text)
{
    const QString lower = text.toLower();
    const QString trimmed = lower.trimmed();
    int indent = 0;
    while (indent < lower.size() && lower[indent].isSpace())
        ++indent;

    // Later rules override earlier ones; bold keeps the colours under it.
    const auto colourPairs = [&](int from, int to, QChar mark, const QColor& colour) {
        // Marks are taken in twos from the left, both ends coloured; the search goes on behind the
        // closing mark. A mark without a partner before the end of the range stays as it was.
        for (int open = int(lower.indexOf(mark, from)); open >= 0 && open < to;) {
            const int close = int(lower.indexOf(mark, open + 1));
            if (close < 0 || close >= to)
                break;
            setFormat(open, close - open + 1, Coloured(colour));
            open = int(lower.indexOf(mark, close + 1));
        }
    };
    colourPairs(0, int(lower.size()), u'\'', Qt::red);
    colourPairs(0, int(lower.size()), u'%', Qt::blue);

    for (const QString& name : TextFunctions) {
        // In "%hossz('ab')%" the percent pair has turned the whole text blue. The head is 7
        // characters long, so the arguments run from 7 up to the ")%" at 11; they go black and
        // then the quoted part red again.
        const QString head = u'%' + name + u'(';
        for (int at = int(lower.indexOf(head)); at >= 0; at = int(lower.indexOf(head, at + 1))) {
            const int from = at + int(head.size());
            const int end = int(lower.indexOf(QStringLiteral(")%"), from));
            if (end < 0)
                break;
            setFormat(from, end - from, Coloured(Qt::black));
            colourPairs(from, end, u'\'', Qt::red);
            colourPairs(from, end, u'%', Qt::blue);
        }
    }

    // Reads the format of one character at a time, since the colour under the word may change from
    // one to the next.
    const auto embolden = [&](int length) {
        for (int i = indent; i < indent + length; ++i) {
            QTextCharFormat merged = format(i);
            merged.setFontWeight(QFont::Bold);
            setFormat(i, 1, merged);
        }
    };
    // The blank test keeps "format" from counting as "for", and lets "ifn x" pass over "if" and
    // match "ifn".
    for (const QString& word : BlockHeads)
        if (trimmed.startsWith(word) && (trimmed.size() == word.size() || trimmed[word.size()] == u' ')) {
            embolden(int(word.size()));
            break;
        }
    if (BlockWords.contains(trimmed))
        embolden(int(trimmed.size()));

    // Sets a fresh format instead of merging, so bold and colours inside the comment disappear.
    if (trimmed.startsWith(QStringLiteral("//"))) {
        QTextCharFormat comment = Coloured(Navy);
        comment.setFontItalic(true);
        setFormat(0, int(text.size()), comment);
    }
}
