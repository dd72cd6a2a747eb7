#include "app/startup/DemoSeed.h"

#include "app/startup/NewCompany.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/USERSNAM.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct TSeedLine {
    int Number = 0;
    QString Field;
    QString Value;
};

// A "key = value" line of a "settings NAME" block: the key of the company's
// parameter file NAME.INI; of its section with "settings NAME [SECTION]".
struct TSeedSetting {
    QString FileName;
    int Line = 0;
    QString ParamFile;
    QString Section;
    QString Key;
    QString Value;
};

struct TSeedRecord {
    QString FileName;  // where the record was written down, for the messages
    int Line = 0;
    const schema::TableDef* Table = nullptr;
    bool LastYear = false;  // a per-year table's file of the year before
    QString Scope;          // a validity scope's folder of the company ("20000101"), or empty
    std::vector<TSeedLine> Values;
    QByteArray Tail;  // stored after the fixed part (a container's icon file)
};

[[noreturn]] void Refuse(const QString& fileName, int line, const QString& what)
{
    throw EBorvikaException(QStringLiteral("Hibás kezdőadat (%1, %2. sor): %3").arg(fileName).arg(line).arg(what));
}

std::vector<TSeedRecord> ReadSeedFile(const QString& path, std::vector<TSeedSetting>& settings)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EBorvikaException(QStringLiteral("A kezdőadat nem olvasható: ") + path);
    const QString name = QFileInfo(path).fileName();
    std::vector<TSeedRecord> records;
    const schema::TableDef* table = nullptr;
    bool lastYear = false;
    QString scope;
    QString paramFile;
    QString section;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("table "))) {
            QString tableName = line.mid(6).trimmed();
            lastYear = tableName.endsWith(QLatin1String(" lastyear"));
            if (lastYear)
                tableName.chop(9);
            scope.clear();
            if (const qsizetype at = tableName.indexOf(QLatin1String(" scope ")); at >= 0) {
                scope = tableName.mid(at + 7).trimmed();
                tableName = tableName.left(at);
                if (scope.size() != 8 || !std::all_of(scope.begin(), scope.end(), [](QChar c) { return c.isDigit(); }))
                    Refuse(name, number, QStringLiteral("hibás érvényességi kör: ") + scope);
            }
            table = schema::FindTable(tableName.trimmed().toStdString());
            if (!table)
                Refuse(name, number, QStringLiteral("nincs ilyen tábla: ") + tableName);
            if (lastYear && !table->perYear)
                Refuse(name, number, QStringLiteral("nem évenkénti tábla: ") + tableName);
            if (!scope.isEmpty() && (table->perYear || IsSharedTable(QString::fromLatin1(table->name))))
                Refuse(name, number, QStringLiteral("nem érvényességi körbe való tábla: ") + tableName);
            paramFile.clear();
            continue;
        }
        if (line.startsWith(QLatin1String("settings "))) {
            paramFile = line.mid(9).trimmed();
            section.clear();
            if (const qsizetype bracket = paramFile.indexOf(u'['); bracket >= 0) {
                section = paramFile.mid(bracket);
                paramFile = paramFile.left(bracket).trimmed();
                if (!section.endsWith(u']'))
                    Refuse(name, number, QStringLiteral("hibás szakasznév: ") + section);
            }
            paramFile = paramFile.toUpper();
            if (paramFile.isEmpty() || paramFile.contains(u'/') || paramFile.contains(u'.'))
                Refuse(name, number, QStringLiteral("hibás paraméterállomány-név: ") + paramFile);
            table = nullptr;
            continue;
        }
        if (!paramFile.isEmpty()) {
            const qsizetype equals = line.indexOf(u'=');
            if (equals <= 0)
                Refuse(name, number, QStringLiteral("\"kulcs = érték\" sor kell a beállításokban"));
            settings.push_back(
                {name, number, paramFile, section, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
            continue;
        }
        if (line == QLatin1String("record")) {
            if (!table)
                Refuse(name, number, QStringLiteral("a rekord előtt nincs tábla"));
            records.push_back({name, number, table, lastYear, scope, {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || records.empty())
            Refuse(name, number, QStringLiteral("\"mező = érték\" sor kell egy rekordban"));
        if (line.left(equals).trimmed() == QLatin1String("@tail")) {
            // A file of the seed's folder, below it: the record's variable part.
            const QString tailName = line.mid(equals + 1).trimmed();
            QFile tail(QFileInfo(path).dir().filePath(tailName));
            if (tailName.isEmpty() || QDir::isAbsolutePath(tailName) || tailName.contains(QLatin1String(".."))
                || !tail.open(QIODevice::ReadOnly))
                Refuse(name, number, QStringLiteral("a rekord folytatása nem olvasható: ") + tailName);
            records.back().Tail = tail.readAll();
            continue;
        }
        records.back().Values.push_back({number, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return records;
}

const schema::FieldDef* FindField(const schema::TableDef& table, const QString& name)
{
    for (const schema::FieldDef& field : table.fields)
        if (name == QLatin1String(field.name))
            return &field;
    return nullptr;
}

int UnitSize(const schema::FieldDef& field)
{
    return field.count ? field.size / field.count : field.size;
}

// One number of a numeric field into its unit's bytes; false when the text
// is no number of that type.
bool PutNumber(char type, const QString& text, uint8_t* at)
{
    bool ok = false;
    switch (type) {
    case 'b': case 'y': {
        const uint value = text.toUInt(&ok);
        ok = ok && value <= 255;
        *at = static_cast<uint8_t>(value);
        return ok;
    }
    case 'o': {
        const int value = text.toInt(&ok);
        ok = ok && value >= -128 && value <= 127;
        *at = static_cast<uint8_t>(static_cast<int8_t>(value));
        return ok;
    }
    case 'i': {
        const short value = text.toShort(&ok);
        std::memcpy(at, &value, sizeof value);
        return ok;
    }
    case 'w': {
        const ushort value = text.toUShort(&ok);
        std::memcpy(at, &value, sizeof value);
        return ok;
    }
    case 'l': {
        const int32_t value = text.toInt(&ok);
        std::memcpy(at, &value, sizeof value);
        return ok;
    }
    case 'n': {
        const float value = text.toFloat(&ok);
        std::memcpy(at, &value, sizeof value);
        return ok;
    }
    case 'd': {
        const double value = text.toDouble(&ok);
        std::memcpy(at, &value, sizeof value);
        return ok;
    }
    default:
        return false;
    }
}

// The day of a date word: "today" with an optional "+N" or "-N" days,
// "yearstart", "lastyearend"; none for any other value.
std::optional<QDate> DateWord(const QString& value)
{
    const QDate today = QDate::currentDate();
    if (value == QLatin1String("yearstart"))
        return QDate(today.year(), 1, 1);
    if (value == QLatin1String("lastyearend"))
        return QDate(today.year() - 1, 12, 31);
    if (!value.startsWith(QLatin1String("today")))
        return std::nullopt;
    const QString offset = value.mid(5);
    if (offset.isEmpty())
        return today;
    bool ok = false;
    const int days = offset.toInt(&ok);
    if (!ok || (offset[0] != u'+' && offset[0] != u'-'))
        return std::nullopt;
    return today.addDays(days);
}

bool IsText(const schema::FieldDef& field)
{
    return field.type == 'c' || field.type == 's';
}

// "@N = text", "@N s = text" (a short string: its length byte first),
// "@N l = number" (or b, d) and "@N date4 = today": a value at byte N, where
// the schema names no field (the record kinds of one file that lay out their
// reserved bytes and tails each its own way); a variable-length record grows
// to end after it. False for a line naming a field.
bool PutPlacedValue(const TSeedRecord& record, const TSeedLine& line, QByteArray& bytes)
{
    if (!line.Field.startsWith(u'@'))
        return false;
    const QStringList parts = line.Field.mid(1).split(u' ', Qt::SkipEmptyParts);
    bool ok = false;
    const int offset = parts.value(0).toInt(&ok);
    const QString type = parts.value(1, QStringLiteral("c"));
    const QStringList types{QStringLiteral("c"), QStringLiteral("s"), QStringLiteral("l"), QStringLiteral("b"),
                            QStringLiteral("d"), QStringLiteral("date4")};
    if (!ok || offset < 0 || parts.size() > 2 || !types.contains(type))
        Refuse(record.FileName, line.Number, QStringLiteral("hibás helymegadás: ") + line.Field);
    const QByteArray text = ToCp1250(line.Value);
    if (type == u"s" && text.size() > 255)
        Refuse(record.FileName, line.Number, QStringLiteral("túl hosszú szöveg: ") + line.Field);
    const int size = type == u"c" ? int(text.size()) : type == u"s" ? int(text.size()) + 1
        : type == u"l" || type == u"date4" ? 4 : type == u"d" ? 8 : 1;
    const engine::FileSpec& spec = record.Table->fileSpec;
    if (offset + size > (spec.variableLength ? 0xFFFF : int(spec.recordLength)))
        Refuse(record.FileName, line.Number, QStringLiteral("a rekordon túl: ") + line.Field);
    if (offset + size > bytes.size())
        bytes.resize(offset + size, '\0');
    uint8_t* at = reinterpret_cast<uint8_t*>(bytes.data()) + offset;
    if (type == u"c" || type == u"s") {
        if (type == u"s")
            *at++ = uint8_t(text.size());
        std::memcpy(at, text.constData(), size_t(text.size()));
    } else if (type == u"date4") {
        const std::optional<QDate> day = DateWord(line.Value);
        if (!day)
            Refuse(record.FileName, line.Number, QStringLiteral("nem dátum: ") + line.Field);
        const uint8_t date[4] = {uint8_t(day->year() / 100), uint8_t(day->year() % 100), uint8_t(day->month()),
                                 uint8_t(day->day())};
        std::memcpy(at, date, sizeof date);
    } else if (!PutNumber(type[0].toLatin1(), line.Value, at)) {
        Refuse(record.FileName, line.Number, QStringLiteral("nem szám, vagy túl nagy: ") + line.Field);
    }
    return true;
}

// The record's bytes: blank texts, zero numbers, then the values written
// down; userId fills the "@user" fields.
QByteArray BuildRecord(const TSeedRecord& record, int32_t userId)
{
    const schema::TableDef& table = *record.Table;
    QByteArray bytes(static_cast<qsizetype>(table.fileSpec.recordLength), '\0');
    for (const schema::FieldDef& field : table.fields)
        if (IsText(field))
            std::memset(bytes.data() + field.offset, ' ', field.size);
    for (const TSeedLine& line : record.Values) {
        if (PutPlacedValue(record, line, bytes))
            continue;
        const schema::FieldDef* field = FindField(table, line.Field);
        if (!field)
            Refuse(record.FileName, line.Number, QStringLiteral("nincs ilyen mező: ") + line.Field);
        uint8_t* at = reinterpret_cast<uint8_t*>(bytes.data()) + field->offset;
        // "double N" in an 8-byte text field: the number's bytes (an
        // article's customs tariff number).
        if (IsText(*field) && field->size == 8 && line.Value.startsWith(QLatin1String("double "))) {
            bool ok = false;
            const double number = line.Value.mid(7).trimmed().toDouble(&ok);
            if (!ok)
                Refuse(record.FileName, line.Number, QStringLiteral("nem szám, vagy túl nagy: ") + line.Field);
            std::memcpy(at, &number, sizeof number);
            continue;
        }
        if (IsText(*field)) {
            const QByteArray text = ToCp1250(line.Value);
            // A short string keeps its length in its first byte.
            const bool shortString = field->type == 's';
            if (text.size() > field->size - (shortString ? 1 : 0))
                Refuse(record.FileName, line.Number, QStringLiteral("hosszabb a mezőnél: ") + line.Field);
            if (shortString)
                *at++ = static_cast<uint8_t>(text.size());
            std::memcpy(at, text.constData(), static_cast<size_t>(text.size()));
            continue;
        }
        // A one-byte field takes today's year in century: a business-year byte.
        if (line.Value == QLatin1String("today") && field->size == 1) {
            *at = static_cast<uint8_t>(QDate::currentDate().year() % 100);
            continue;
        }
        // "yearstart" dates what happened before the demo's own vouchers:
        // the first day of the business year; "lastyearend" the last day of
        // the year before (a closing stock-taking); "today+3" or "today-2"
        // a day around today (what is due or late).
        const std::optional<QDate> day = DateWord(line.Value);
        if (day && (field->size == 3 || field->size == 4) && UnitSize(*field) == 1) {
            const uint8_t date[4] = {static_cast<uint8_t>(day->year() / 100), static_cast<uint8_t>(day->year() % 100),
                                     static_cast<uint8_t>(day->month()), static_cast<uint8_t>(day->day())};
            std::memcpy(at, date + 4 - field->size, field->size);
            continue;
        }
        // A double holds a date as its day count.
        if (day && field->type == 'd' && field->count == 1) {
            const double value = double(QDate(1899, 12, 30).daysTo(*day));
            std::memcpy(at, &value, sizeof value);
            continue;
        }
        const QStringList numbers = line.Value == QLatin1String("@user")
                                        ? QStringList{QString::number(userId)}
                                        : line.Value.split(u',', Qt::SkipEmptyParts);
        if (numbers.isEmpty() || numbers.size() > field->count)
            Refuse(record.FileName, line.Number, QStringLiteral("a mező %1 számot vesz fel: %2").arg(field->count).arg(line.Field));
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            // "year" in a list of bytes: today's year in century (the date
            // inside a voucher key a link holds).
            const QString number = numbers[i].trimmed() == QLatin1String("year")
                                       ? QString::number(QDate::currentDate().year() % 100)
                                       : numbers[i].trimmed();
            if (!PutNumber(field->type, number, at + i * UnitSize(*field)))
                Refuse(record.FileName, line.Number, QStringLiteral("nem szám, vagy túl nagy: ") + line.Field);
        }
    }
    return bytes + record.Tail;
}

bool NamesUser(const TSeedRecord& record)
{
    for (const TSeedLine& line : record.Values)
        if (line.Value == QLatin1String("@user"))
            return true;
    return false;
}

std::vector<int32_t> UserIds(const QString& programDir)
{
    std::vector<int32_t> ids;
    TTopUsersNam users(programDir, QStringLiteral("USERSNAM.DAT"), 0, nullptr);
    schema::USERSNAM_Record user{};
    uint8_t key[255] = {};
    for (bool found = users.btrv(engine::op::kGetFirst, &user, 0, key); found;
         found = users.btrv(engine::op::kGetNext, &user, 0, key))
        ids.push_back(user.id);
    return ids;
}

QString InsertYearDigits(const QString& fileName, const QString& yearText)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return fileName.left(dot) + yearText + fileName.mid(dot);
}

// The key an insert gives back: the first the table defines (the payroll
// dictionary's node file has no key 0).
uint8_t FirstKey(const schema::TableDef& table)
{
    const auto& keys = table.fileSpec.keys;
    for (size_t number = 0; number < keys.size(); ++number)
        if (!keys[number].segments.empty())
            return uint8_t(number);
    return 0;
}

class TSeedWriter {
public:
    explicit TSeedWriter(const TNewCompany& request) : request_(request) {}

    void Insert(const TSeedRecord& record, const QByteArray& bytes)
    {
        TTopFile& file = FileOf(*record.Table, record.LastYear, record.Scope);
        QByteArray data = bytes;
        uint8_t key[255] = {};
        file.DataLen = uint16_t(data.size());
        if (!file.btrv(engine::op::kInsert, data.data(), FirstKey(*record.Table), key))
            Refuse(record.FileName, record.Line, QStringLiteral("a rekord nem tárolható: ") + file.StatusText());
    }

private:
    TTopFile& FileOf(const schema::TableDef& table, bool lastYear, const QString& scope)
    {
        const QString name = QString::fromLatin1(table.name);
        const QString cacheName = lastYear ? name + QStringLiteral(" lastyear") : scope.isEmpty() ? name : name + u' ' + scope;
        auto found = files_.find(cacheName);
        if (found != files_.end())
            return *found->second;
        const bool shared = IsSharedTable(name);
        const QString folder = shared            ? request_.RootDir + QStringLiteral("Program/")
                               : scope.isEmpty() ? request_.RootDir + request_.CompanyFolder + u'/'
                                                 : request_.RootDir + request_.CompanyFolder + u'/' + scope + u'/';
        const QString yearText =
            lastYear ? QStringLiteral("%1").arg((request_.YearText.toInt() + 99) % 100, 2, 10, QLatin1Char('0'))
                     : request_.YearText;
        const QString fileName = table.perYear && !shared ? InsertYearDigits(name, yearText) : name;
        if (lastYear)
            LayDownLastYear(folder, yearText);
        // The company was made for its own year only, and without scopes.
        if (!scope.isEmpty())
            QDir().mkpath(folder);
        if ((lastYear || !scope.isEmpty()) && !engine::RecordFileExists(QFile::encodeName(folder + fileName).toStdString()))
            if (const int status = engine::CreateFromTemplate(QFile::encodeName(QDir(request_.TemplatesFolder).filePath(name)).toStdString(),
                                                              QFile::encodeName(folder + fileName).toStdString()))
                throw EBorvikaException(
                    QStringLiteral("A rekordállomány nem hozható létre (%1): %2").arg(status).arg(folder + fileName));
        auto file = std::make_unique<TTopFile>(folder, fileName, 0, nullptr);
        return *files_.emplace(cacheName, std::move(file)).first->second;
    }

    // A seeded year before the company's is a whole year: every per-year file
    // of it, empty where the seed gives no rows, as the year change leaves
    // one. The runs that walk back through the years open all of them.
    void LayDownLastYear(const QString& folder, const QString& yearText)
    {
        if (lastYearLaidDown_)
            return;
        lastYearLaidDown_ = true;
        for (const schema::TableDef& table : schema::AllTables()) {
            const QString name = QString::fromLatin1(table.name);
            const QString templatePath = QDir(request_.TemplatesFolder).filePath(name);
            const QString path = folder + InsertYearDigits(name, yearText);
            if (!table.perYear || IsSharedTable(name)
                || !engine::RecordFileExists(QFile::encodeName(templatePath).toStdString())
                || engine::RecordFileExists(QFile::encodeName(path).toStdString()))
                continue;
            if (const int status = engine::CreateFromTemplate(QFile::encodeName(templatePath).toStdString(),
                                                              QFile::encodeName(path).toStdString()))
                throw EBorvikaException(QStringLiteral("A rekordállomány nem hozható létre (%1): %2").arg(status).arg(path));
        }
    }

    const TNewCompany& request_;
    std::map<QString, std::unique_ptr<TTopFile>> files_;
    bool lastYearLaidDown_ = false;
};

// The line of the key in its section: replaced, or put after the section's
// last line, so that a seed's lines keep their order (lists such as the bank
// events are read in file order); a missing section goes before "[END]" (or
// last).
void SetSectionLine(QList<QByteArray>& lines, const QByteArray& section, const QByteArray& prefix,
                    const QByteArray& text)
{
    qsizetype header = 0;
    while (header < lines.size() && lines[header].trimmed() != section)
        ++header;
    if (header == lines.size()) {
        qsizetype end = lines.indexOf(QByteArrayLiteral("[END]"));
        if (end < 0)
            end = lines.size();
        lines.insert(end, section);
        lines.insert(end + 1, text);
        return;
    }
    qsizetype after = header + 1;
    for (qsizetype i = header + 1; i < lines.size() && !lines[i].startsWith('['); ++i) {
        if (lines[i].startsWith(prefix)) {
            lines[i] = text;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            after = i + 1;
    }
    lines.insert(after, text);
}

// Sets the key in the parameter file (DOS code page, CR LF lines): its line
// is replaced, or the line goes before the file's first section; a key of a
// section goes into that section.
void SetParameter(const QString& path, const TSeedSetting& setting)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(setting.FileName, setting.Line, QStringLiteral("nincs ilyen paraméterállomány: ") + path);
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QByteArray prefix = Cp1250ToDos(ToCp1250(setting.Key + u'='));
    const QByteArray text = Cp1250ToDos(ToCp1250(setting.Key + u'=' + setting.Value));
    qsizetype at = -1;
    for (qsizetype i = 0; i < lines.size() && at < 0; ++i)
        if (lines[i].startsWith(prefix))
            at = i;
    if (!setting.Section.isEmpty()) {
        SetSectionLine(lines, Cp1250ToDos(ToCp1250(setting.Section)), prefix, text);
    } else if (at >= 0) {
        lines[at] = text;
    } else {
        // At the end of the common lines: of the first section unless that
        // is a user's, before any user's or list section.
        qsizetype section = 0;
        while (section < lines.size() && !lines[section].startsWith('['))
            ++section;
        if (section < lines.size() && !lines[section].startsWith("[user.")) {
            ++section;
            while (section < lines.size() && !lines[section].startsWith('['))
                ++section;
        }
        lines.insert(section, text);
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Refuse(setting.FileName, setting.Line, QStringLiteral("az állomány nem írható: ") + path);
    file.write(lines.join("\r\n") + "\r\n");
}

} // namespace

void LoadSeedFolder(const QString& seedFolder, const TNewCompany& request)
{
    const QDir folder(seedFolder);
    std::vector<TSeedRecord> records;
    std::vector<TSeedSetting> parameters;
    for (const QString& name : folder.entryList({QStringLiteral("*.seed")}, QDir::Files, QDir::Name))
        for (TSeedRecord& record : ReadSeedFile(folder.filePath(name), parameters))
            records.push_back(std::move(record));
    const QString companyFolder = request.RootDir + request.CompanyFolder + u'/';
    for (const TSeedSetting& setting : parameters)
        SetParameter(companyFolder + setting.ParamFile + QStringLiteral(".INI"), setting);
    if (records.empty())
        return;

    const TDemoCompanySettings settings(request);
    const std::vector<int32_t> users = UserIds(PrgIni().ProgramDir);
    // The validity scopes' records last, by a writer of their own: a scope
    // folder is a store of its own, opened once the company's files are
    // closed, so the load never holds more stores than before.
    for (const bool scopes : {false, true}) {
        TSeedWriter writer(request);
        for (const TSeedRecord& record : records) {
            if (record.Scope.isEmpty() == scopes)
                continue;
            if (!NamesUser(record)) {
                writer.Insert(record, BuildRecord(record, 0));
                continue;
            }
            for (int32_t user : users)
                writer.Insert(record, BuildRecord(record, user));
        }
    }
}

TDemoCompanySettings::TDemoCompanySettings(const TNewCompany& request) : saved_(PrgIni())
{
    TPrgIni& settings = PrgIni();
    settings.RootDir = request.RootDir;
    settings.ProgramDir = request.RootDir + QStringLiteral("Program/");
    settings.DataDir = request.RootDir + request.CompanyFolder + u'/';
    settings.YearText = request.YearText;
}

TDemoCompanySettings::~TDemoCompanySettings()
{
    PrgIni() = saved_;
}
