#include "tools/kova/helpers/KovaTextRoutines.h"

#include "base/helpers/TextHelpers.h"
#include "tools/kova/data/EKovaException.h"

#include <QDir>
#include <QFile>

namespace kova::helpers {

namespace {

constexpr int LastFileNumber = 9999;

// Flat truth text: blanks join as "and", " és " too; the rest is "or".
bool EvalTruthText(const QString& text)
{
    static const QStringList patterns = {
        QStringLiteral("T T"),    QStringLiteral("T F"),    QStringLiteral("F T"),    QStringLiteral("F F"),
        QStringLiteral("T és T"), QStringLiteral("T és F"), QStringLiteral("F és T"), QStringLiteral("F és F")};
    static const QStringList values = {QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("F"),
                                       QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("F"),
                                       QStringLiteral("F"), QStringLiteral("F")};
    return ReplacePatterns(text, patterns, values).contains(u'T', Qt::CaseSensitive);
}

}  // namespace

double TextToFloat(const QString& text)
{
    QString number = text;
    number.replace(u',', u'.');
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

int CountSubstrings(const QString& part, const QString& text)
{
    if (part.isEmpty())
        return 0;
    QString rest = text;
    int count = 0;
    for (qsizetype at = rest.indexOf(part); at >= 0; at = rest.indexOf(part)) {
        rest.remove(at, part.size());
        ++count;
    }
    return count;
}

int LastPosBefore(int start, const QString& part, const QString& text)
{
    if (start < 1)
        return 0;
    const qsizetype found = text.lastIndexOf(part, qMin<qsizetype>(start, text.size()) - 1);
    return found < 0 ? 0 : int(found) + 1;
}

QString ScrambleText(const QString& text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        // Only the low five bits change: a printable character stays one,
        // a surrogate stays a surrogate of its kind.
        const char16_t mask = char16_t(1 + (i * 7 + 3) % 31);
        result[i] = QChar(char16_t(result[i].unicode() ^ mask));
    }
    return result;
}

QString ReplacePatterns(const QString& text, const QStringList& patterns, const QStringList& values)
{
    if (patterns.size() != values.size())
        return {};
    QString result = text;
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        if (patterns[i].isEmpty())
            continue;
        // A replacement can make the pattern anew ("T T T"), so it runs until none is left.
        while (result.contains(patterns[i], Qt::CaseInsensitive))
            result.replace(patterns[i], values[i], Qt::CaseInsensitive);
    }
    return result;
}

bool EvalTruthExpression(const QString& text)
{
    if (text.count(u'(') != text.count(u')'))
        return false;
    QString rest = text;
    for (qsizetype close = rest.indexOf(u')'); close >= 0; close = rest.indexOf(u')')) {
        const int open = LastPosBefore(int(close), QStringLiteral("("), rest);
        if (open == 0)
            return false;
        const qsizetype from = open - 1;
        const QString group = rest.mid(from, close - from + 1);
        rest.replace(from, group.size(), EvalTruthText(group) ? QStringLiteral("T") : QStringLiteral("F"));
    }
    return EvalTruthText(rest);
}

QString MakeUniqueFileName(const QString& folder, const QString& name, const QString& extension)
{
    QString base = folder;
    if (!base.endsWith(u'/') && !base.endsWith(QDir::separator()))
        base += u'/';
    for (int number = 1; number <= LastFileNumber; ++number) {
        const QString path = base + name + IntToZeroPadded(number, 4) + extension;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists())
            throw data::EKovaException(QStringLiteral("Az állomány nem hozható létre: %1 (%2)").arg(path, file.errorString()));
    }
    throw data::EKovaException(QStringLiteral("Nincs több szabad sorszám: %1").arg(base + name + extension));
}

int PixelsToTwips(int dotsPerInch, int pixels)
{
    return dotsPerInch > 0 ? int(qint64(pixels) * 1440 / dotsPerInch) : 0;
}

int TwipsToPixels(int dotsPerInch, int twips)
{
    return int(qint64(twips) * dotsPerInch / 1440);
}

}  // namespace kova::helpers
