/*
 * Finds the parameter file that best fits the current user and year, parses it into a table of
 * texts, and converts a text only when a typed value is asked for. Load fills the table, so it has
 * to run before the readers can find anything. Storing and looking up both pass the key through
 * KeyOf, which makes them agree on its form.
 */
#include "base/report/ParamTable.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString UserSuffix()
{
    // Padded to three digits: user 7 gives "007", used as file extension and in the section name.
    return QStringLiteral("%1").arg(PrgIni().UserNumber, 3, 10, QChar(u'0'));
}

bool Exists(const QString& folder, const QString& name, QString& path)
{
    path = FindFileNoCase(folder, name);
    return QFileInfo::exists(path);
}

} // namespace

// The first existing file wins. For base name PALWIN, year text 2024 and user 7 the order is
// PALWIN2024.007, PALWIN2024.INI, PALWIN.007, PALWIN.INI.
QString TParamTable::ParamFileName(const QString& folder, const QString& name)
{
    const QString base = QFileInfo(name).completeBaseName().isEmpty() ? name : QFileInfo(name).completeBaseName();
    const QString year = PrgIni().YearText;
    QString path;
    if (!year.isEmpty() && Exists(folder, base + year + u'.' + UserSuffix(), path))
        return path;
    if (!year.isEmpty() && Exists(folder, base + year + QStringLiteral(".INI"), path))
        return path;
    if (Exists(folder, base + u'.' + UserSuffix(), path))
        return path;
    Exists(folder, base + QStringLiteral(".INI"), path);
    return path;
}

QString TParamTable::KeyOf(const QString& key)
{
    // Only ten characters count, without regard to case: "StyBShadow0" and "StyBShadow3" both
    // become "stybshadow".
    return key.trimmed().left(10).toLower();
}

bool TParamTable::Load(const QString& folder, const QString& name)
{
    // Emptied before the file is opened, so a failed load leaves no values of an earlier file.
    values_.clear();
    QFile file(ParamFileName(folder, name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString userSection = QStringLiteral("[user.") + UserSuffix() + u']';
    QHash<QString, QString> userValues;
    // Lines before the first section header belong to everybody; after it, only those in the
    // user's own section are read.
    bool inUser = false;
    bool inOther = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = FromCp1250(raw).trimmed();
        if (line.startsWith(u'[')) {
            inUser = line.compare(userSection, Qt::CaseInsensitive) == 0;
            inOther = !inUser;
            continue;
        }
        const int eq = line.indexOf(u'=');
        if (eq <= 0 || inOther)
            continue;
        QString value = line.mid(eq + 1);
        // A bar ends the value: "12 | size" is stored as "12".
        const int bar = value.indexOf(u'|');
        if (bar >= 0)
            value.truncate(bar);
        (inUser ? userValues : values_).insert(KeyOf(line.left(eq)), value.trimmed());
    }
    // Merged last, so the user's value replaces the general one for the same key.
    values_.insert(userValues);
    return true;
}

bool TParamTable::Contains(const QString& key) const { return values_.contains(KeyOf(key)); }

QString TParamTable::Text(const QString& key, const QString& def) const
{
    return values_.value(KeyOf(key), def);
}

void TParamTable::ReadInt32(const QString& key, int32_t& value) const
{
    const auto it = values_.constFind(KeyOf(key));
    if (it == values_.constEnd())
        return;
    bool invalid = false;
    const int32_t number = TPrfStdNumbers::ValIntEx(it.value(), invalid);
    if (!invalid)
        value = number;
}

void TParamTable::ReadInt(const QString& key, int& value) const
{
    int32_t number = value;
    ReadInt32(key, number);
    value = number;
}

void TParamTable::ReadByte(const QString& key, uint8_t& value) const
{
    int32_t number = value;
    ReadInt32(key, number);
    value = uint8_t(number);
}

void TParamTable::ReadShortString(const QString& key, QString& value, int maxLength) const
{
    // A key present with an empty value does overwrite; only a missing key leaves value alone.
    const auto it = values_.constFind(KeyOf(key));
    if (it != values_.constEnd())
        value = it.value().left(maxLength);
}
