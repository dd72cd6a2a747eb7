/*
 * Reads a line-based text into a style catalogue held in memory; saving it is up to the caller.
 * Each record line reserves a new style, the field lines change a local copy through SetField, and
 * the copy is stored back when the next record or the end of the file comes.
 */
#include "app/designedlists/designer/rules/StyleSeed.h"

#include "app/designedlists/designer/rules/TBookStyles.h"
#include "base/core/Exceptions.h"

#include <QFile>

#include <functional>

namespace designedlists {

namespace {

bool SetField(TBookStyleRec& style, const QString& field, const QString& value)
{
    // The two text fields are handled before the number conversion, so a name such as 2024 is kept
    // as text.
    if (field == QLatin1String("name")) {
        style.Name = value;
        return true;
    }
    if (field == QLatin1String("font")) {
        style.Font.Name = value;
        return true;
    }
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        return false;
    // Fields without an entry here, such as the borders, keep the values copied from style 0.
    const std::pair<const char*, std::function<void()>> numbers[] = {
        {"format", [&] { style.FormatKind = number; }},
        {"size", [&] { style.Font.Size = int16_t(number); }},
        {"bold", [&] { style.Font.Bold = int16_t(number); }},
        {"italic", [&] { style.Font.Italic = int16_t(number); }},
        {"underline", [&] { style.Font.Underline = int16_t(number); }},
        {"color", [&] { style.Font.Color = number; }},
        {"pattern", [&] { style.Pattern.Pattern = int16_t(number); }},
        {"forecolor", [&] { style.Pattern.ForeColor = number; }},
        {"backcolor", [&] { style.Pattern.BackColor = number; }},
        {"horizontal", [&] { style.Alignment.Horizontal = int16_t(number); }},
        {"vertical", [&] { style.Alignment.Vertical = int16_t(number); }},
        {"wordwrap", [&] { style.Alignment.WordWrap = int16_t(number); }},
    };
    for (const auto& [name, set] : numbers)
        if (field == QLatin1String(name)) {
            set();
            return true;
        }
    return false;
}

} // namespace

void ReadStyleSeed(const QString& path, TBookStyles& styles)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EBorvikaException(QStringLiteral("A kezdőadat nem olvasható: ") + path);
    bool open = false;
    TBookStyleRec style;
    int number = 0;
    auto store = [&] {
        if (open)
            styles.StoreStyle(style);
    };
    while (!file.atEnd()) {
        // Blank and comment lines are counted too, so the number in the error message matches the
        // file.
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line == QLatin1String("record")) {
            store();
            // NewStyle puts an unnamed copy of style 0 into the catalogue at once; the fields go
            // into the copy read back, which store() later writes over it under the same id. Style
            // 0 must exist, or this throws.
            style = styles.ReadStyle(styles.NewStyle(QString()));
            open = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Also refuses a field before the first record and a line with nothing before the equals
        // sign. The split is at the first one, so a value may contain others: "size = 12" gives
        // "size" and "12".
        if (!open || equals <= 0 || !SetField(style, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()))
            throw EBorvikaException(QStringLiteral("%1, %2. sor: hibás stílus-sor: %3").arg(path).arg(number).arg(line));
    }
    // The last record has no following one to store it.
    store();
}

} // namespace designedlists
