#include "base/params/ParamTable.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace {

const QByteArray SectionPrefix = QByteArrayLiteral("[user.");

TParamGroupMembership& GroupMembership()
{
    static TParamGroupMembership membership;
    return membership;
}

QString ThreeDigitUser()
{
    return QStringLiteral("%1").arg(PrgIni().UserNumber, 3, 10, QLatin1Char('0'));
}

// Blanks and control characters off both ends, as the platform's trim.
QByteArray TrimBytes(QByteArrayView bytes)
{
    qsizetype first = 0, last = bytes.size();
    while (first < last && std::uint8_t(bytes[first]) <= ' ')
        ++first;
    while (last > first && std::uint8_t(bytes[last - 1]) <= ' ')
        --last;
    return bytes.sliced(first, last - first).toByteArray();
}

QByteArray TrimTrailingBlanks(QByteArray bytes)
{
    while (!bytes.isEmpty() && std::uint8_t(bytes.back()) <= ' ')
        bytes.chop(1);
    return bytes;
}

// Replaces every occurrence of the ASCII macro, whatever its letter case.
void ReplaceNoCase(QByteArray& text, const QByteArray& macro, const QByteArray& value)
{
    const QByteArray upper = text.toUpper();
    QByteArray result;
    qsizetype from = 0;
    for (qsizetype at = upper.indexOf(macro); at >= 0; at = upper.indexOf(macro, from)) {
        result += text.mid(from, at - from) + value;
        from = at + macro.size();
    }
    if (from == 0)
        return;
    text = result + text.mid(from);
}

std::optional<qint64> IntegerOf(const QByteArray& value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok, 10);
    if (!ok || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return number;
}

std::optional<double> NumberOf(const QByteArray& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

TParamRecord RecordOfLine(const QByteArray& line)
{
    TParamRecord record;
    std::memset(static_cast<void*>(&record), ' ', sizeof record);
    const qsizetype equals = line.indexOf('=');
    const QByteArray key = equals < 0 ? QByteArray() : TrimBytes(line.left(std::min<qsizetype>(equals, ParamKeyMax)));
    QByteArray value = (equals < 0 ? line : line.mid(equals + 1)).left(ParamValueMax);
    const qsizetype bar = value.indexOf('|');
    if (bar >= 0)
        value.truncate(bar);
    record.KeyLength = std::uint8_t(key.size());
    std::memset(record.Key, 0, sizeof record.Key);
    std::memcpy(record.Key, key.constData(), std::size_t(key.size()));
    record.ValueLength = std::uint8_t(value.size());
    std::memcpy(record.Value, value.constData(), std::size_t(value.size()));
    return record;
}

void StoreLine(const QByteArray& line, const QString& fileName)
{
    TParamRecord record = RecordOfLine(line);
    TParamRecord found = record;
    const bool exists = ParamTable->imem(imemGetEqual, &found) == imemOk;
    if (ParamTable->imem(exists ? imemUpdate : imemInsert, &record) != imemOk)
        throw Exception(QStringLiteral("Hiba a ") + fileName + QStringLiteral(" feltöltésekor"));
}

} // namespace

std::unique_ptr<TImemFile> CreateParamTable(std::int32_t records)
{
    return std::make_unique<TImemFile>(ParamRecordLength, 1, ParamKeyLength, records);
}

void SetParamGroupMembership(TParamGroupMembership membership)
{
    GroupMembership() = std::move(membership);
}

QString ParamFileName(const QString& folder, const QString& name)
{
    QString base = name;
    const qsizetype dot = base.indexOf(u'.');
    if (dot >= 0)
        base.remove(dot, 4);
    const QString year = PrgIni().YearText;
    const QString user = ThreeDigitUser();
    const QString candidates[] = {
        base + year + u'.' + user,
        base + year + QStringLiteral(".INI"),
        base + u'.' + user,
        base + QStringLiteral(".INI"),
    };
    for (const QString& candidate : candidates) {
        const QString path = FindFileNoCase(folder, candidate);
        if (QFile::exists(path))
            return path;
    }
    return folder + candidates[3];
}

QString ParamFileBase(const QString& fileName)
{
    QString base = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = base.lastIndexOf(u'.');
    if (dot >= 0)
        base.truncate(dot);
    while (!base.isEmpty() && base.back().isDigit())
        base.chop(1);
    return base;
}

QByteArray ExpandMacros(QByteArrayView line)
{
    const TPrgIni& settings = PrgIni();
    const QByteArray programDir = ToCp1250(settings.ProgramDir);
    const QByteArray year = ToCp1250(settings.YearText);
    const QByteArray user = QByteArray::number(settings.UserNumber);
    const QByteArray dataDir = ToCp1250(settings.DataDir);
    QByteArray text = line.toByteArray();
    ReplaceNoCase(text, "%PRGDIR%", programDir);
    ReplaceNoCase(text, "%SYSDAT%", year);
    ReplaceNoCase(text, "%USERID%", user);
    ReplaceNoCase(text, "%DATDIR%", dataDir);
    ReplaceNoCase(text, "%PRG%", programDir);
    ReplaceNoCase(text, "%SYS%", year);
    ReplaceNoCase(text, "%USR%", user);
    ReplaceNoCase(text, "%DAT%", dataDir);
    return text;
}

void ApplyUserSection(QList<QByteArray>& lines, int userNumber)
{
    const qsizetype count = lines.size();
    const QByteArray own = SectionPrefix + QByteArray::number(userNumber).rightJustified(3, '0') + ']';
    // A header on the file's last line opens nothing.
    qsizetype chosen = -1;
    for (qsizetype i = 0; i + 1 < count; ++i)
        if (lines[i].startsWith(own))
            chosen = i;
    if (chosen < 0 && GroupMembership()) {
        for (qsizetype i = 0; i + 1 < count; ++i) {
            if (!lines[i].contains(SectionPrefix))
                continue;
            bool ok = false;
            const int group = lines[i].mid(lines[i].indexOf('.') + 1, 3).toInt(&ok);
            if (ok && GroupMembership()(group, userNumber))
                chosen = i;
        }
    }
    qsizetype first = -1;
    for (qsizetype i = 0; i < count && first < 0; ++i)
        if (lines[i].startsWith(SectionPrefix))
            first = i;
    if (first < 0)
        return;
    if (chosen < 0) {
        for (qsizetype i = first; i < count; ++i)
            lines[i].clear();
        return;
    }
    for (qsizetype i = first; i <= chosen; ++i)
        lines[i].clear();
    bool afterSection = false;
    for (qsizetype i = chosen + 1; i < count; ++i) {
        afterSection = afterSection || lines[i].startsWith(SectionPrefix);
        if (afterSection)
            lines[i].clear();
    }
}

void LoadParamTable(const QString& folder, const QString& name)
{
    if (!ParamTable)
        throw EBorvikaException(Tr("rsParamTableMissing=A paramétertábla nincs létrehozva"));
    const QString fileName = ParamFileName(folder, name);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EBorvikaException(Tr("rsFileNotExist=Az állomány nem található (2)") + u' ' + fileName);
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        line = ExpandMacros(line.left(ParamLineMax)).left(ParamLineMax);
    }
    ApplyUserSection(lines, PrgIni().UserNumber);
    for (const QByteArray& line : lines)
        StoreLine(line, fileName);
}

bool ParamValue(const QString& key, void* destination, char type, int length)
{
    if (!ParamTable)
        return false;
    const QByteArray keyBytes = Cp1250ToDos(ToCp1250(key.left(ParamKeyMax)));
    TParamRecord record;
    record.KeyLength = std::uint8_t(keyBytes.size());
    std::memcpy(record.Key, keyBytes.constData(), std::size_t(keyBytes.size()));
    if (ParamTable->imem(imemGetEqual, &record) != imemOk)
        return false;
    QByteArray value(record.Value, record.ValueLength);
    if (QByteArrayView("abdilnowz").contains(type))
        value = TrimBytes(value);

    auto* bytes = static_cast<std::uint8_t*>(destination);
    switch (type) {
    case 'a':
        *bytes = value == "igen" ? 1 : 0;
        return true;
    case 'b':
    case 'o':
    case 'w':
    case 'i':
    case 'l': {
        const auto number = IntegerOf(value);
        if (!number)
            return false;
        if (type == 'w') {
            const auto word = std::uint16_t(*number);
            std::memcpy(destination, &word, sizeof word);
        } else if (type == 'i' || type == 'l') {
            const auto whole = std::int32_t(*number);
            std::memcpy(destination, &whole, sizeof whole);
        } else {
            *bytes = std::uint8_t(*number);
        }
        return true;
    }
    case 'd':
    case 'n': {
        const auto number = NumberOf(value);
        if (!number || (type == 'n' && std::fabs(*number) > std::numeric_limits<float>::max()))
            return false;
        if (type == 'd') {
            std::memcpy(destination, &*number, sizeof(double));
        } else {
            const auto single = float(*number);
            std::memcpy(destination, &single, sizeof single);
        }
        return true;
    }
    case 'c':
        std::memset(destination, ' ', std::size_t(std::max(length, 0)));
        std::memcpy(destination, value.constData(), std::size_t(std::clamp<qsizetype>(value.size(), 0, std::max(length, 0))));
        return true;
    case 's': {
        if (length < 1)
            return false;
        const QByteArray text = TrimTrailingBlanks(value.left(std::min(length - 1, 255)));
        *bytes = std::uint8_t(text.size());
        std::memcpy(bytes + 1, text.constData(), std::size_t(text.size()));
        return true;
    }
    case 'z':
        *bytes = 0;
        return true;
    default:
        return false;
    }
}
