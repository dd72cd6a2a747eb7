#include "app/kxr/KxrText.h"

QStringList KxrWords(const QString& text)
{
    QStringList words;
    const qsizetype length = text.size();
    qsizetype at = 0;
    while (at < length) {
        if (text[at] == u' ') {
            ++at;
            continue;
        }
        qsizetype end;
        if (text[at] == u'\'') {
            end = text.indexOf(u'\'', at + 1);
            end = end < 0 ? length : end + 1;
        } else {
            end = text.indexOf(u' ', at);
            if (end < 0)
                end = length;
        }
        words << text.mid(at, end - at);
        at = end;
    }
    return words;
}

QString KxrUnquoted(const QString& word)
{
    if (!word.startsWith(u'\''))
        return word;
    return word.mid(1, word.endsWith(u'\'') && word.size() > 1 ? word.size() - 2 : -1);
}

QString KxrArgument(const QString& text, int n)
{
    const QStringList words = KxrWords(text);
    return n >= 1 && n <= words.size() ? KxrUnquoted(words[n - 1]) : QString();
}

QString KxrFormat(QString pattern, const QStringList& values)
{
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype s = pattern.indexOf(QLatin1String("%s"), from);
        const qsizetype d = pattern.indexOf(QLatin1String("%d"), from);
        const qsizetype at = s < 0 ? d : d < 0 ? s : std::min(s, d);
        if (at < 0)
            break;
        pattern.replace(at, 2, value);
        from = at + value.size();
    }
    return pattern;
}

QString KxrFormulaText(const QString& expression)
{
    if (expression.isEmpty())
        return QString();
    QString text = expression;
    text.replace(u',', u'.');
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A number begins with a digit that no letter or number stands before.
        if (c.isDigit() && (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == u'.')))
            out += u'c';
        out += c;
    }
    out += QLatin1String("*c1");
    out.replace(QLatin1String("--c"), QLatin1String("-c-"));
    for (const char* op : {"*", "+", "/", "("}) {
        const QString from = QLatin1String(op) + QLatin1String("-c");
        out.replace(from, QLatin1String(op) + QLatin1String("c-"));
    }
    if (out.startsWith(QLatin1String("-c")))
        out.replace(0, 2, QLatin1String("c-"));
    return out;
}

QString KxrTrimZeros(const QString& number)
{
    if (!number.contains(u',') && !number.contains(u'.'))
        return number;
    QString text = number;
    while (!text.isEmpty()) {
        const QChar last = text.back();
        if (last == u'0') {
            text.chop(1);
            continue;
        }
        if (last == u',' || last == u'.')
            text.chop(1);
        break;
    }
    return text;
}

QString KxrBin16(int value)
{
    QString bits;
    for (int bit = 15; bit >= 0; --bit)
        bits += (value >> bit) & 1 ? u'1' : u'0';
    return bits;
}
