/*
 * Builds an article's name from a template line kept in a DOS text file. The text is converted and
 * searched for the group's line, the template found goes to the placeholder filler, and the result
 * is cut to length. Field values come through the caller's function, so nothing here reads an
 * article record itself.
 */
#include "app/records/articlenames/ArticleNames.h"

#include "base/core/CodePage.h"

#include <QFile>
#include <QList>

namespace articlenames {

namespace {

// More substitutions than any template of a name holds placeholders.
constexpr int kMaxRounds = 256;

// "[", three characters and "]" from at on are gone.
void RemovePlaceholder(QString& text, qsizetype at)
{
    text.remove(at, 5);
}

} // namespace

QString NameTemplate(QByteArrayView paramText, const QString& group)
{
    const QString text = FromCp1250(DosToCp1250(paramText));
    const QString wanted = group.trimmed();
    QString found, fallback;
    bool inSection = false;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!inSection) {
            // The heading must match the whole line, blanks and accents included; lines before it
            // are passed over.
            inSection = line == QStringLiteral("[Tételnév paraméterek]");
            continue;
        }
        if (line.startsWith(QLatin1String("[END]")))
            break;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // DEFAULT is tested first, so a wanted group of that name leaves found empty and gets this
        // line through the fallback.
        if (key == QLatin1String("DEFAULT"))
            fallback = line.mid(equals + 1);
        else if (key == wanted)
            found = line.mid(equals + 1);
    }
    // A group line with nothing after its equals sign counts as missing, and DEFAULT is used.
    return found.isEmpty() ? fallback : found;
}

QString FillNameTemplate(QString text, const TFieldValue& fieldValue)
{
    for (int round = 0; round < kMaxRounds; ++round) {
        bool restart = false;
        for (qsizetype at = 0; at + 1 < text.size(); ++at) {
            if (text.at(at) != u'[')
                continue;
            const QString code = text.mid(at + 1, 3);
            // Cut out before the field is known. With ABC = "M8 ", "Screw [ABC]x20" becomes "Screw
            // x20", then "Screw M8x20", and the scan starts over.
            RemovePlaceholder(text, at);
            if (const std::optional<QString> value = fieldValue ? fieldValue(code) : std::nullopt) {
                text.insert(at, value->trimmed());
                restart = true;
                break;
            }
            // The character moved into the placeholder's place is not looked at.
        }
        if (!restart)
            return text;
    }
    // A value that keeps bringing placeholders back: the rest go.
    for (qsizetype at = text.indexOf(u'['); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'[', at))
        RemovePlaceholder(text, at);
    return text;
}

QString GenerateArticleName(const QString& paramFile, const QString& group, const TFieldValue& fieldValue)
{
    QFile file(paramFile);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    const QString templateText = NameTemplate(file.readAll(), group.trimmed().isEmpty() ? QStringLiteral("DEFAULT") : group);
    return FillNameTemplate(templateText, fieldValue).left(40);
}

} // namespace articlenames
