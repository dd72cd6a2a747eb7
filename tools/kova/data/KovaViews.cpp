/*
 * Makes SQL views that show fixed fields of binary record files as named columns, so that KOVA's
 * queries can read them like ordinary tables. The constructor resolves each definition against the
 * dictionary, pins the file's record table and builds a SELECT; only when all have succeeded does
 * it create the views. On a server they are lasting views in the kova schema, made in one
 * transaction. Otherwise they are temporary views of the connection, which the destructor drops.
 */
#include "tools/kova/data/KovaViews.h"

#include "base/records/TTopFile.h"
#include "engine/SqlAccess.h"
#include "schema/Tables.h"
#include "tools/kova/data/EKovaException.h"

#include <QDir>
#include <QFile>

#include <string_view>

namespace kova::data {
namespace {

enum class Kind { Text, Integer, FileTime };

struct ViewColumn {
    const char* field;  // the record's field in the dictionary
    const char* name;   // the view's column
    Kind kind;
};

// The view takes its name from the file name up to the dot: USERSNAM.DAT gives USERSNAM, and a
// per-year table has its digits in the name.
struct ViewDef {
    const char* table;  // the dictionary's table
    bool inCompany;     // the company's folder, else the program's
    std::vector<ViewColumn> columns;
};

// The order of the columns here is their order in the view. PostgreSQL's CREATE OR REPLACE VIEW
// refuses to rename, reorder or remove columns of an existing view, so on a server new ones can
// only go at the end.
const std::vector<ViewDef>& ViewDefs()
{
    static const std::vector<ViewDef> defs = {
        {"UGYFEL.BDT",
         true,
         {{"kod", "kod", Kind::Text},
          {"nev", "nev", Kind::Text},
          {"irsz", "irsz", Kind::Integer},
          {"varos", "cim", Kind::Text},
          {"utca", "cim1", Kind::Text}}},
        {"PPNODE.BDT",
         true,
         {{"NodeID", "NodeID", Kind::Integer}, {"Caption", "Caption", Kind::Text}, {"UserID", "UserID", Kind::Integer}}},
        {"USERSNAM.DAT",
         false,
         {{"id", "ID", Kind::Integer},
          {"nev", "LogonNam", Kind::Text},
          {"hosszunev", "LongName", Kind::Text},
          {"email", "Email", Kind::Text},
          {"aktiv", "Enabled", Kind::Integer},
          {"tavol", "Outoffic", Kind::FileTime},
          {"tipus", "ObjType", Kind::Integer}}},
        {"USERSSTR.DAT",
         false,
         {{"tag", "UserID", Kind::Integer}, {"szulo", "ParentID", Kind::Integer}, {"nezet", "SType", Kind::Integer}}},
    };
    return defs;
}

// The match is exact, case included; the constructor turns a null result into an exception.
const schema::FieldDef* FieldOf(const schema::TableDef& table, std::string_view name)
{
    for (const schema::FieldDef& field : table.fields)
        if (name == field.name)
            return &field;
    return nullptr;
}

// The column's value out of `rec`. A FILETIME (100-ns units since 1601, UTC)
// becomes the local time stamp; 0 none.
std::string ColumnExpression(const schema::FieldDef& field, Kind kind, bool server)
{
    // The field's place in the record becomes the arguments: offset 4 and size 2 give "rec, 4, 2".
    const std::string place = "rec, " + std::to_string(field.offset) + ", " + std::to_string(field.size);
    const std::string prefix = server ? "kova." : "";
    switch (kind) {
    case Kind::Text:
        return prefix + "rec_text(" + place + ")";
    case Kind::Integer:
        return prefix + "rec_int(" + place + ")";
    case Kind::FileTime: {
        const std::string ticks = prefix + "rec_int(" + place + ")";
        // The constant is 1970-01-01 in FILETIME units, and 10000000 units make a second. Ticks of
        // 116444736010000000 leave 10000000, which is 1 second after the Unix epoch.
        const std::string seconds = "(" + ticks + " - 116444736000000000) / 10000000";
        // The zero test comes first, as an empty field would otherwise show as a date in 1601. The
        // server yields a timestamp in the session's time zone, SQLite a text in local time.
        return "CASE WHEN " + ticks + " = 0 THEN NULL ELSE " +
               (server ? "to_timestamp(" + seconds + ")::timestamp"
                       : "strftime('%Y-%m-%d %H:%M:%S', " + seconds + ", 'unixepoch', 'localtime')") +
               " END";
    }
    }
    return {};
}

std::string Path(const QString& folder, const std::string& file)
{
    return QFile::encodeName(QDir(folder).filePath(QString::fromStdString(file))).toStdString();
}

// The file of a per-year table carries the year's digits: UGYFEL26.BDT.
std::string FileName(const schema::TableDef& table, const std::string& suffix)
{
    std::string name = table.name;
    // The table's name must contain a dot: without one, find returns npos and insert throws
    // std::out_of_range.
    if (table.perYear)
        name.insert(name.find('.'), suffix);
    return name;
}

// Steps the statement until it reports no further row or a non-zero status. The error text comes
// from the statement when there is one, else from the preparation.
void Run(const std::string& root, const std::string& sql, const std::string& view)
{
    std::unique_ptr<engine::SqlStatement> statement;
    std::string error;
    int16_t status = engine::PrepareSql(root, sql, true, statement, error);
    for (bool row = true; status == 0 && row;)
        status = statement->Step(row);
    if (status != 0) {
        throw EKovaDatabaseError(status, QStringLiteral("A(z) %1 nézet nem készíthető el: %2")
                                             .arg(QString::fromStdString(view),
                                                  QString::fromStdString(statement ? statement->ErrorText() : error)));
    }
}

}  // namespace

TKovaViews::TKovaViews(const KovaViewSources& sources)
    : root_(QFile::encodeName(sources.installationRoot).toStdString())
{
    const QString& suffix = sources.yearSuffix;
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // The suffix goes unquoted into a file name and into SQL, so just two ASCII digits pass: "26"
    // does, "2026" and an empty text raise.
    if (suffix.size() != 2 || !digit(suffix[0]) || !digit(suffix[1]))
        throw EKovaException(QStringLiteral("Hibás évszám a partnerállomány nevében: \"%1\"").arg(suffix));
    server_ = engine::SqlDialectOf(root_) == engine::SqlDialect::Server;
    partnerView_ = QStringLiteral("UGYFEL") + suffix;

    struct Made {
        std::string name;
        std::string sql;
    };
    // Collected before anything is created, so a missing table, field or file raises while no view
    // has been touched.
    std::vector<Made> views;
    for (const ViewDef& def : ViewDefs()) {
        const schema::TableDef* table = schema::FindTable(def.table);
        if (table == nullptr)
            throw EKovaException(QStringLiteral("Nincs a szótárban: %1").arg(QString::fromLatin1(def.table)));
        const std::string file = FileName(*table, suffix.toStdString());
        const std::string path = Path(def.inCompany ? sources.companyFolder : sources.programFolder, file);
        std::string source;
        std::unique_ptr<engine::SqlRecordTablePin> pin;
        if (const int16_t status = engine::SqlRecordTable(path, source, pin); status != 0)
            throw EKovaDatabaseError(status, QStringLiteral("Az állomány nem érhető el: %1 (%2)")
                                                 .arg(QFile::decodeName(path.c_str()))
                                                 .arg(status));
        // The pin is kept as a member because the view made later still names this source.
        pins_.push_back(std::move(pin));
        std::string columns;
        for (const ViewColumn& column : def.columns) {
            const schema::FieldDef* field = FieldOf(*table, column.field);
            if (field == nullptr)
                throw EKovaException(QStringLiteral("Nincs a szótárban: %1.%2")
                                         .arg(QString::fromLatin1(def.table), QString::fromLatin1(column.field)));
            columns += std::string(columns.empty() ? "" : ", ") + ColumnExpression(*field, column.kind, server_) +
                       " AS " + column.name;
        }
        const std::string name = file.substr(0, file.find('.'));
        views.push_back({name, "SELECT " + columns + " FROM " + source});
    }

    if (!server_) {
        // A view left behind would outlive the pin of the store it names.
        try {
            for (const Made& view : views) {
                Run(root_, "DROP VIEW IF EXISTS temp." + view.name, view.name);
                // Noted between the drop and the create, so that a failed create is cleaned up
                // too; IF EXISTS makes dropping an unmade view harmless.
                madeTemporary_.push_back(view.name);
                Run(root_, "CREATE TEMP VIEW " + view.name + " AS " + view.sql, view.name);
            }
        } catch (...) {
            // A constructor that throws gets no destructor call, so the views made so far must be
            // dropped here.
            DropTemporary();
            throw;
        }
        return;
    }
    // Under the store's write lock, so that two workstations making them
    // at once take turns.
    const bool own = !::InTransaction();
    if (own && !::BeginTransaction())
        throw EKovaException(QStringLiteral("Transaction begin error!"));
    try {
        for (const Made& view : views)
            Run(root_, "CREATE OR REPLACE VIEW kova." + view.name + " AS " + view.sql, view.name);
    } catch (...) {
        if (own)
            ::AbortTransaction();
        throw;
    }
    if (own && !::EndTransaction())
        throw EKovaException(QStringLiteral("Transaction end error!"));
}

TKovaViews::~TKovaViews()
{
    // Runs before the members are destroyed, so the views go while their pins are still held.
    // Server views stay, since none of them is in madeTemporary_.
    DropTemporary();
}

void TKovaViews::DropTemporary()
{
    for (const std::string& name : madeTemporary_) {
        try {
            Run(root_, "DROP VIEW IF EXISTS temp." + name, name);
        } catch (const EKovaException&) {
            // The connection went; its TEMP views with it.
        }
    }
    madeTemporary_.clear();
}

}  // namespace kova::data
