/*
 * Turns text seed files into rows of KOVA's store and lays the demo's files beside the program. A
 * seed is parsed completely into records before its transaction starts; each record then becomes
 * one INSERT whose values are checked and bound by column type. IDs given under "@name" are
 * collected in a label map that passes from one seed to the next, so the order of files and of
 * records matters. For the demo, the files are copied first, then the store is connected and
 * seeded.
 */
#include "tools/kova/data/KovaSeed.h"

#include "base/core/CodePage.h"

#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaTables.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/TKovaDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace kova::data {

namespace {

// One "record" block. The table pointer leads into the static list of KovaTableDefs, so it stays
// valid after the reader is done; line is that of the word "record", which errors found while
// inserting report.
struct SeedRecord {
    const KovaTableDef* table = nullptr;
    int line = 0;
    std::vector<std::pair<QString, QString>> values;  // column, value
};

class SeedReader {
public:
    explicit SeedReader(const QString& file) : file_(file) {}

    // Never returns, so callers may use a pointer right after testing it for null and calling
    // this.
    [[noreturn]] void Fail(int line, const QString& why) const
    {
        throw EKovaException(QStringLiteral("%1, %2. sor: %3").arg(file_).arg(line).arg(why));
    }

    // Checks only the structure: known table, a record after a table, an equals sign. Column names
    // and values are left to LoadKovaSeed, which knows each column's type.
    std::vector<SeedRecord> Read() const
    {
        QFile file(file_);
        if (!file.open(QIODevice::ReadOnly))
            throw EKovaException(QStringLiteral("Az állomány nem olvasható: ") + file_);
        std::vector<SeedRecord> records;
        const KovaTableDef* table = nullptr;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int number = 1; number <= lines.size(); ++number) {
            const QString line = lines[number - 1].trimmed();
            // A # starts a comment only at the head of a line; further on it belongs to the value.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (line.startsWith(QLatin1String("table "))) {
                const QString name = line.mid(6).trimmed();
                // The table's name must match in case, unlike the column names, which ColumnOf
                // compares without it.
                table = FindKovaTable(name.toStdString());
                if (table == nullptr)
                    Fail(number, QStringLiteral("ismeretlen tábla: ") + name);
            } else if (line == QLatin1String("record")) {
                if (table == nullptr)
                    Fail(number, QStringLiteral("a rekord előtt nincs tábla"));
                records.push_back({table, number, {}});
            } else {
                const qsizetype equals = line.indexOf(u'=');
                // After a "table" line that changes the table, the last record still belongs to
                // the old one; comparing the two stops a column line from slipping into it before
                // a new "record".
                if (records.empty() || records.back().table != table || equals < 0)
                    Fail(number, QStringLiteral("érthetetlen sor: ") + line);
                // Splits at the first equals sign, so "Notes = a=b" gives the value "a=b". An
                // empty right side gives an empty value, not a null: a text takes it, a number
                // fails on it.
                records.back().values.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
            }
        }
        return records;
    }

private:
    QString file_;
};

// The pointer leads into table.columns itself, which lets the caller work out the column's
// position by subtraction; null for an unknown name.
const KovaColumn* ColumnOf(const KovaTableDef& table, const QString& name)
{
    for (const KovaColumn& column : table.columns)
        if (name.compare(QLatin1String(column.name.data(), qsizetype(column.name.size())), Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

// "today", "today+N", "today-N", "nodate" or a written date and time.
bool TimeStampOf(const QString& value, QDateTime& stamp)
{
    static const QRegularExpression relative(QStringLiteral("^today(?:([+-])(\\d+))?$"));
    static const QRegularExpression minutes(QStringLiteral("^now(?:([+-])(\\d+)m)?$"));
    if (value == QLatin1String("nodate")) {
        stamp = NoDate();
        return true;
    }
    if (const QRegularExpressionMatch match = relative.match(value); match.hasMatch()) {
        // A bare "today" captures no digits, and the empty text converts to 0 days; "today-30"
        // gives 30 * -1 = -30.
        const int days = match.captured(2).toInt() * (match.captured(1) == QLatin1String("-") ? -1 : 1);
        stamp = QDateTime(QDate::currentDate().addDays(days), QTime(8, 0));
        return true;
    }
    if (const QRegularExpressionMatch match = minutes.match(value); match.hasMatch()) {
        const int span = match.captured(2).toInt() * (match.captured(1) == QLatin1String("-") ? -1 : 1);
        const QDateTime now = QDateTime::currentDateTime();
        // The seconds are dropped before the shift: "now-90m" read at 14:05:37 becomes 12:35:00.
        stamp = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())).addSecs(qint64(span) * 60);
        return true;
    }
    // A date outside the calendar, such as a 30th of February, gives an invalid stamp and so
    // false, which the caller reports as a wrong value.
    stamp = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd hh:mm"));
    return stamp.isValid();
}

}  // namespace

// Starts with no labels and drops those it gathers, so the file can refer only to its own "@name"
// IDs.
void LoadKovaSeed(TKovaDM& dm, const QString& seedFile)
{
    TKovaSeedLabels labels;
    LoadKovaSeed(dm, seedFile, labels);
}

void LoadKovaSeed(TKovaDM& dm, const QString& seedFile, TKovaSeedLabels& labels)
{
    const SeedReader reader(seedFile);
    // Reading comes before the transaction, so a file with a malformed line fails without touching
    // the store.
    const std::vector<SeedRecord> records = reader.Read();
    dm.StartTransaction();
    try {
        for (const SeedRecord& record : records) {
            const KovaTableDef& table = *record.table;
            QString columns;
            QString marks;
            // Lists all of the table's columns in their defined order, so a column's parameter
            // number is its place in the definition plus one.
            for (const KovaColumn& column : table.columns) {
                columns += (columns.isEmpty() ? "" : ", ") + QString::fromLatin1(column.name.data(), qsizetype(column.name.size()));
                marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
            }
            KovaQueryPtr insert = dm.GetQuery(QStringLiteral("INSERT INTO kova.%1 (%2) VALUES (%3)")
                                                  .arg(QString::fromLatin1(table.name.data(), qsizetype(table.name.size())),
                                                       columns, marks));
            // Columns the record doesn't name keep this null; the named ones are bound over it
            // below.
            for (int index = 1; index <= int(table.columns.size()); ++index)
                insert->BindNull(index);
            int wantedId = 0;
            QString idLabel;
            for (const auto& [name, givenValue] : record.values) {
                const KovaColumn* column = ColumnOf(table, name);
                if (column == nullptr)
                    reader.Fail(record.line, QStringLiteral("ismeretlen oszlop: ") + name);
                // Parameters count from 1: Created is the fourth column of PROJECTS, three places
                // from the start, so its index is 4.
                const int index = int(column - table.columns.data()) + 1;
                QString value = givenValue;
                // Only integer columns read "@" as a label; a text that begins with it is stored
                // as it stands.
                if (value.startsWith(u'@') && column->type == ColumnType::Integer) {
                    // HasId requires ID to be the first column, so index 1 is the row's own ID
                    // here. MSGTRACK has no IDs of its own, so "@name" in its ID falls through and
                    // refers to a message already inserted.
                    if (index == 1 && table.HasId()) {
                        if (labels.count(value) != 0)
                            reader.Fail(record.line, QStringLiteral("a címke már foglalt: ") + value);
                        idLabel = value;
                        // Nothing is bound and wantedId stays 0: the counter's ID is taken
                        // whatever it is.
                        continue;
                    }
                    const auto label = labels.find(value);
                    // A label is known only once its row is inserted, so a record can refer
                    // neither to itself nor to a later one.
                    if (label == labels.end())
                        reader.Fail(record.line, QStringLiteral("ismeretlen címke: ") + value);
                    // The label's ID goes on as decimal text, through the same conversion as a
                    // written number.
                    value = QString::number(label->second);
                }
                bool ok = true;
                QDateTime stamp;
                switch (column->type) {
                case ColumnType::Integer:
                    insert->BindInt(index, value.toInt(&ok));
                    break;
                case ColumnType::Float:
                    insert->BindDouble(index, value.toDouble(&ok));
                    break;
                case ColumnType::Text:
                    insert->BindText(index, value);
                    break;
                case ColumnType::TimeStamp:
                    ok = TimeStampOf(value, stamp);
                    insert->BindDateTime(index, stamp);
                    break;
                case ColumnType::Blob:
                    // "hex:" holds bytes no text can (an icon's).
                    if (value.startsWith(QLatin1String("hex:"))) {
                        const QByteArray bytes = QByteArray::fromHex(value.mid(4).toLatin1());
                        // fromHex skips characters that are not hexadecimal, so the lengths are
                        // compared: "hex:0aff" has 4 digits and gives 2 bytes, while "hex:zz"
                        // gives none and "hex:0a1" gives 2 bytes for 3 digits, and both fail.
                        ok = bytes.size() * 2 == value.size() - 4;
                        insert->BindBlob(index, bytes);
                    } else {
                        insert->BindBlob(index, TextBlob(value));
                    }
                    break;
                }
                // Tested after binding but before the statement runs, so a value that failed to
                // convert is never written.
                if (!ok)
                    reader.Fail(record.line, QStringLiteral("hibás érték: %1 = %2").arg(name, value));
                if (index == 1 && table.HasId())
                    wantedId = value.toInt();
            }
            if (!table.HasId()) {
                insert->Exec();
                continue;
            }
            // The table's place in KovaTableNames is cast to KovaTable, which holds only while the
            // array and the enum keep the same order.
            const auto position = std::find(KovaTableNames.begin(), KovaTableNames.end(), table.name);
            if (position == KovaTableNames.end())
                reader.Fail(record.line, QStringLiteral("a tábla azonosítói nem adhatók ki"));
            const int id = dm.ExecInsertNewID(*insert, KovaTable(position - KovaTableNames.begin()), 1);
            // The row is already in when the IDs are compared; a mismatch throws, and the rollback
            // below takes it out again.
            if (wantedId != 0 && id != wantedId)
                reader.Fail(record.line, QStringLiteral("a rekord azonosítója %1 lett, nem %2").arg(id).arg(wantedId));
            if (!idLabel.isEmpty())
                labels[idLabel] = id;
        }
        // A project's folded name follows from its name; the file names neither.
        dm.GetQuery(FillMissingNameKeys)->Exec();
    } catch (...) {
        // Undoes the whole file for any exception, then passes the same one on to the caller.
        dm.Rollback();
        throw;
    }
    dm.Commit();
}

namespace {

// The event templates beside kova.ini, in the installation's Program folder.
void CopyDemoTemplates(const QString& rootDir, const QString& seedFolder)
{
    // The event templates, the settings and the default-area files beside
    // the program.
    const QDir kova(QDir(seedFolder).filePath(QStringLiteral("kova")));
    const QString program = QDir(rootDir).filePath(QStringLiteral("Program"));
    for (const QString& name :
         kova.entryList({QStringLiteral("kovaTemp.ini"), QStringLiteral("kova.ini"), QStringLiteral("*.area")}, QDir::Files)) {
        const QString target = QDir(program).filePath(name);
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        QFile::remove(target);
        if (!QDir().mkpath(program) || !QFile::copy(kova.filePath(name), target))
            throw EKovaException(QStringLiteral("Az állomány nem írható: %1").arg(target));
    }
}

// The demo's list files under Program/listak and its worksheet template in
// Program, named by kova.ini's MunkalapSablon.
void CopyDemoListsAndWorksheet(const QString& rootDir, const QString& seedFolder)
{
    const QDir source(QDir(seedFolder).filePath(QStringLiteral("kova")));
    const QDir program(QDir(rootDir).filePath(QStringLiteral("Program")));
    const auto copy = [](const QString& from, const QString& to) {
        QFile::remove(to);
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
            throw EKovaException(QStringLiteral("Az állomány nem írható: %1").arg(to));
    };
    // A missing lists folder yields no names, and the loop does nothing.
    for (const QString& name : QDir(source.filePath(QStringLiteral("lists"))).entryList({QStringLiteral("*.kvl")}))
        copy(source.filePath(QStringLiteral("lists/") + name), program.filePath(QStringLiteral("listak/") + name));
    const QString worksheet = source.filePath(QStringLiteral("munkalap.docx"));
    if (!QFile::exists(worksheet))
        return;
    const QString target = program.filePath(QStringLiteral("munkalap.docx"));
    copy(worksheet, target);
    // The template's place is known only now: the shipped kova.ini gets it
    // in its general section.
    const QString ini = program.filePath(QStringLiteral("kova.ini"));
    QFile file(ini);
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = FromCp1250(file.readAll());
    file.close();
    // An ini that already names a template keeps its own setting.
    if (text.contains(QStringLiteral("MunkalapSablon=")))
        return;
    const QString line = QStringLiteral("MunkalapSablon=") + target + QStringLiteral("\r\n");
    const QString section = QStringLiteral("[Altalanos]\r\n");
    // With the section present, the line goes right under its header; otherwise the section is
    // appended at the end, after a line break if the last line lacks one. A missing ini starts as
    // empty text and ends up holding just these two lines.
    const qsizetype at = text.indexOf(section);
    if (at < 0)
        text += (text.isEmpty() || text.endsWith(u'\n') ? QString() : QStringLiteral("\r\n")) + section + line;
    else
        text.insert(at + section.size(), line);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(ToCp1250(text)) < 0)
        throw EKovaException(QStringLiteral("Az állomány nem írható: %1").arg(ini));
}

}  // namespace

void SeedDemoStore(const QString& rootDir, const QString& seedFolder)
{
    // kova.seed first (it holds the projects, areas and users the others
    // refer to), then the other seeds of the folder in name order.
    const QDir folder(QDir(seedFolder).filePath(QStringLiteral("kova")));
    const QString seed = folder.filePath(QStringLiteral("kova.seed"));
    // Without the main seed nothing happens at all: no file is copied and no store is opened.
    if (!QFile::exists(seed))
        return;
    CopyDemoTemplates(rootDir, seedFolder);
    // Must follow CopyDemoTemplates, which replaces kova.ini and would wipe out the MunkalapSablon
    // line added here.
    CopyDemoListsAndWorksheet(rootDir, seedFolder);
    TKovaDM dm;
    dm.SetInstallationRoot(rootDir);
    dm.Connect(true);
    // One map for all the seeds, so later files can name rows of the earlier ones.
    TKovaSeedLabels labels;
    LoadKovaSeed(dm, seed, labels);
    // The folder's listing includes kova.seed again; loading it twice would repeat its rows and
    // clash with its labels.
    for (const QString& name : folder.entryList({QStringLiteral("*.seed")}, QDir::Files, QDir::Name))
        if (name != QLatin1String("kova.seed"))
            LoadKovaSeed(dm, folder.filePath(name), labels);
}

}  // namespace kova::data
