#include "app/kxr/KxrText.h"

#include <QHash>

#include <charconv>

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

qsizetype KxrArgumentStart(const QString& line)
{
    for (qsizetype i = 1; i < line.size() - 1; ++i)
        if (line[i] == u' ' || line[i] == u'=')
            return i + 1;
    return -1;
}

bool KxrLineIsCut(const QString& line)
{
    const qsizetype start = KxrArgumentStart(line);
    return start >= 0 && line.size() - start > KxrMaxArgumentLength;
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

namespace {

template <class Number>
QString ShortestFixed(Number value)
{
    char text[400];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, end.ptr - text);
}

} // namespace

QString KxrNumberText(double value)
{
    return ShortestFixed(value);
}

QString KxrNumberText(float value)
{
    return ShortestFixed(value);
}

QString KxrBin16(int value)
{
    QString bits;
    for (int bit = 15; bit >= 0; --bit)
        bits += (value >> bit) & 1 ? u'1' : u'0';
    return bits;
}

namespace {

int NamedKey(const QString& name)
{
    static const QHash<QString, int> keys = {
        {"ENTER", Qt::Key_Return}, {"TAB", Qt::Key_Tab},         {"ESC", Qt::Key_Escape},
        {"BACKSPACE", Qt::Key_Backspace}, {"BS", Qt::Key_Backspace}, {"DELETE", Qt::Key_Delete},
        {"DEL", Qt::Key_Delete},  {"INSERT", Qt::Key_Insert},    {"HOME", Qt::Key_Home},
        {"END", Qt::Key_End},     {"PGUP", Qt::Key_PageUp},      {"PGDN", Qt::Key_PageDown},
        {"UP", Qt::Key_Up},       {"DOWN", Qt::Key_Down},        {"LEFT", Qt::Key_Left},
        {"RIGHT", Qt::Key_Right}, {"SPACE", Qt::Key_Space}};
    if (const auto found = keys.find(name.toUpper()); found != keys.end())
        return found.value();
    bool number = false;
    const int f = name.mid(1).toInt(&number);
    if (name.size() > 1 && name[0].toUpper() == u'F' && number && f >= 1 && f <= 24)
        return Qt::Key_F1 + f - 1;
    return 0;
}

TKxrKeystroke CharacterKey(QChar ch, int modifiers)
{
    TKxrKeystroke key;
    key.Modifiers = modifiers;
    const QChar upper = ch.toUpper();
    key.Key = upper.unicode() < 0x80 && upper.isLetterOrNumber() ? upper.unicode() : ch.unicode();
    if (ch == u' ')
        key.Key = Qt::Key_Space;
    // Keys held with Ctrl or Alt type nothing.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        key.Text = modifiers & Qt::ShiftModifier ? QString(upper) : QString(ch);
    return key;
}

} // namespace

bool KxrKeystrokes(const QString& text, QList<TKxrKeystroke>& keys)
{
    int modifiers = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'+' || ch == u'^' || ch == u'%') {
            modifiers |= ch == u'+' ? Qt::ShiftModifier : ch == u'^' ? Qt::ControlModifier : Qt::AltModifier;
            continue;
        }
        if (ch == u'~') {
            keys.append({Qt::Key_Return, modifiers, QStringLiteral("\r")});
        } else if (ch == u'{') {
            // "{}}" names the closing brace itself.
            const qsizetype close = text.indexOf(u'}', i + 2);
            if (close < 0)
                return false;
            const QString inner = text.mid(i + 1, close - i - 1);
            const QString name = inner.section(u' ', 0, 0);
            const int count = inner.contains(u' ') ? inner.section(u' ', 1).toInt() : 1;
            TKxrKeystroke key;
            if (name.size() == 1) {
                key = CharacterKey(name[0], modifiers);
            } else {
                key.Key = NamedKey(name);
                key.Modifiers = modifiers;
                if (key.Key == 0)
                    return false;
                if (key.Key == Qt::Key_Return)
                    key.Text = QStringLiteral("\r");
                else if (key.Key == Qt::Key_Tab && !modifiers)
                    key.Text = QStringLiteral("\t");
            }
            for (int n = 0; n < count; ++n)
                keys.append(key);
            i = close;
        } else {
            keys.append(CharacterKey(ch, modifiers));
        }
        modifiers = 0;
    }
    return true;
}
