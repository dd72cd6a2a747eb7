/*
 * Holds the definition of each table of KOVA's store and derives from it the SQL that creates the
 * store. The definitions are built once into a static list, and KovaStoreStatements walks it to
 * write the tables and their indexes, then adds the keys, the counter table and the view that the
 * list can't express. Each text is made for one of two dialects, SQLite or the server. Nothing
 * here runs a statement: callers get the texts and must run them in the order given.
 */
#include "tools/kova/data/KovaTables.h"

#include <utility>

namespace kova::data {

namespace {

constexpr ColumnType I = ColumnType::Integer;
constexpr ColumnType T = ColumnType::Text;
constexpr ColumnType TS = ColumnType::TimeStamp;
constexpr ColumnType F = ColumnType::Float;
constexpr ColumnType B = ColumnType::Blob;

// Each entry gives the name, the columns, the unique keys and the references. Column order counts:
// seed inserts bind by position, and HasId looks for ID in first place. A column added here
// reaches only tables yet to be created, since an existing table is left as it is by CREATE TABLE
// IF NOT EXISTS.
std::vector<KovaTableDef> MakeDefs()
{
    return {
        {"AREAS",
         {{"ID", I}, {"PrID", I}, {"Name", T}, {"Notes", B}, {"Created", TS}, {"Status", I},
          {"OwnerID", I}, {"DueDate", TS}, {"ArTypeID", I}, {"Contact", I}},
         {},
         {"PrID", "OwnerID", "ArTypeID", "Contact"}},
        {"ARFILES", {{"AreaID", I}, {"FileID", I}}, {}, {"AreaID", "FileID"}},
        {"ARNOTIFY",
         {{"ID", I}, {"AreaID", I}, {"UserID", I}, {"NotType", I}},
         {{"AreaID", "UserID"}},
         {"AreaID", "UserID"}},
        {"ARTYPE", {{"ID", I}, {"Caption", T}, {"Notes", B}, {"ImgIndex", I}}, {}, {"ImgIndex"}},
        {"FILES", {{"ID", I}, {"Path", T}, {"FileName", T}, {"Notes", B}}, {}, {}},
        {"FLAGS",
         {{"ID", I}, {"UserID", I}, {"RpID", I}, {"FlagType", I}, {"Notes", B}},
         {{"UserID", "RpID"}},
         {"UserID", "RpID"}},
        {"FMFIELDS",
         {{"ID", I}, {"FormID", I}, {"VerID", I}, {"FdType", I}, {"Caption", T}, {"iLeft", I},
          {"iTop", I}, {"iWidth", I}, {"iHeight", I}, {"DefValue", B}, {"Notes", B},
          {"TabOrder", I}, {"Req", I}, {"ReqClose", I}, {"ClVal", B}},
         {},
         {"FormID"}},
        {"FORMS",
         {{"ID", I}, {"VerID", I}, {"Name", T}, {"OwnerID", I}, {"Created", TS}, {"Notes", B},
          {"Status", I}},
         {},
         {"OwnerID"}},
        {"IMAGES", {{"ID", I}, {"Caption", T}, {"Icon", B}}, {}, {}},
        {"MESSAGE",
         {{"ID", I}, {"VerID", I}, {"OwnerID", I}, {"Created", TS}, {"Status", I},
          {"MsgTypID", I}, {"PrID", I}, {"AssignID", I}},
         {},
         {"OwnerID", "MsgTypID", "PrID", "AssignID"}},
        {"MSGBOARD",
         {{"ID", I}, {"Created", TS}, {"UserID", I}, {"Action", T}, {"Caption", T}, {"Notes", T},
          {"RpID", I}, {"VerID", I}, {"AreaID", I}},
         {},
         {"UserID", "RpID", "AreaID"}},
        // A message's versions carry the message's ID, not one of their own.
        {"MSGTRACK",
         {{"ID", I}, {"VerID", I}, {"UserID", I}, {"AssignID", I}, {"Modified", TS},
          {"Subject", T}, {"Notes", B}},
         {{"ID", "VerID"}},
         {"UserID", "AssignID"}},
        {"MSGTYPE", {{"ID", I}, {"Caption", T}, {"ImgIndex", I}}, {}, {"ImgIndex"}},
        {"PRFILES", {{"PrID", I}, {"FileID", I}}, {}, {"PrID", "FileID"}},
        {"PROJECTS",
         {{"ID", I}, {"Name", T}, {"OwnerID", I}, {"Created", TS}, {"Contact", I}, {"Status", I},
          {"Notes", B}, {"LastMod", TS}, {"Partner", T}, {"NameKey", T}},
         {},
         {"OwnerID", "Contact", "Partner"}},
        {"REMINDER",
         {{"ID", I}, {"RpID", I}, {"UserID", I}, {"DueDate", TS}, {"OwnerID", I}, {"Created", TS},
          {"Subject", T}, {"Msg", B}},
         {},
         {"RpID", "UserID", "OwnerID"}},
        {"REPORTS",
         {{"ID", I}, {"PrID", I}, {"AreaID", I}, {"VerID", I}, {"OwnerID", I}, {"Created", TS},
          {"Subject", T}, {"RepTypID", I}, {"FormID", I}, {"FmVer", I}, {"Status", I},
          {"MsgID", I}, {"AssignID", I}, {"TaskID", I}, {"DocID", I}},
         {},
         {"PrID", "AreaID", "OwnerID", "RepTypID", "FormID", "MsgID", "AssignID", "TaskID",
          "DocID"}},
        {"RPFIELDS",
         {{"ID", I}, {"RpID", I}, {"FieldID", I}, {"ValInt", I}, {"ValStr", T}, {"ValFloat", F},
          {"ValDate", TS}, {"ValBlob", B}},
         {},
         {"RpID", "FieldID"}},
        {"RPFILES", {{"RpID", I}, {"FileID", I}}, {}, {"RpID", "FileID"}},
        // Named among the tables but read by no statement: its ID only.
        {"RPFMTREE", {{"ID", I}}, {}, {}},
        {"RPLINKS", {{"ID", I}, {"RpID", I}, {"LinkID", I}, {"Notes", B}}, {}, {"RpID", "LinkID"}},
        {"RPNOTIFY",
         {{"ID", I}, {"RpID", I}, {"UserID", I}, {"NotType", I}},
         {{"RpID", "UserID"}},
         {"RpID", "UserID"}},
        // An event's versions carry the event's ID, no ID of their own.
        {"RPTRACK",
         {{"RpID", I}, {"VerID", I}, {"Modified", TS}, {"UserID", I}, {"Notes", B},
          {"ActType", I}, {"Priority", I}, {"AssignID", I}, {"DueDate", TS}, {"Minute", I},
          {"Level", I}},
         {{"RpID", "VerID"}},
         {"RpID", "UserID", "AssignID"}},
        {"RPTYPES",
         {{"ID", I}, {"Name", T}, {"Notes", B}, {"ImgIndex", I}, {"FormID", I}, {"WType", I}},
         {},
         {"ImgIndex", "FormID"}},
        {"RTAREA",
         {{"UserID", I}, {"AreaID", I}, {"Rights", I}, {"PrvIndex", I}},
         {},
         {"UserID", "AreaID"}},
        {"RTPROJ", {{"UserID", I}, {"PrID", I}, {"Rights", I}}, {}, {"UserID", "PrID"}},
        {"RTREPORT", {{"UserID", I}, {"RpID", I}, {"Rights", I}}, {}, {"UserID", "RpID"}},
        // Named among the tables but read by no statement: a right on a topic.
        {"RTTOPIC", {{"UserID", I}, {"TopicID", I}, {"Rights", I}}, {}, {"UserID", "TopicID"}},
        {"SHREPORT",
         {{"RpID", I}, {"VerID", I}, {"UserID", I}, {"ShowDate", TS}, {"iCount", I}},
         {{"RpID", "VerID", "UserID"}},
         {"RpID", "UserID"}},
        {"TOPICS",
         {{"ID", I}, {"Name", T}, {"UserID", I}, {"Created", TS}, {"LastMod", TS}, {"Notes", B},
          {"PrID", I}, {"AreaID", I}, {"RpID", I}},
         {},
         {"UserID", "PrID", "AreaID", "RpID"}},
        {"TPITEMS",
         {{"ID", I}, {"TopicID", I}, {"UserID", I}, {"Created", TS}, {"Notes", B}, {"Subject", T}},
         {},
         {"TopicID", "UserID"}},
        {"FAVOR",
         {{"ID", I}, {"UserID", I}, {"TopicID", I}},
         {{"UserID", "TopicID"}},
         {"UserID", "TopicID"}},
        {"WORDS", {{"ID", I}, {"Keyword", T}, {"OWord", T}}, {}, {"Keyword"}},
        // Tables the module reads or links without naming them among its own.
        {"ARREPTYP", {{"AreaID", I}, {"RpID", I}}, {}, {"AreaID", "RpID"}},
        {"KEYREL", {{"WordID", I}, {"RepID", I}}, {}, {"WordID", "RepID"}},
        {"RTFUNC", {{"UserID", I}, {"Flag0", I}, {"Flag1", I}, {"Flag2", I}}, {}, {"UserID"}},
        {"RTLEVGR", {{"LevelID", I}, {"UserID", I}}, {}, {"LevelID", "UserID"}},
    };
}

// The declared type of a column. SQLite takes TIMESTAMP as a mere hint and keeps a written stamp
// as text, which KovaDayOf relies on.
std::string SqlType(ColumnType type, engine::SqlDialect dialect)
{
    const bool server = dialect == engine::SqlDialect::Server;
    switch (type) {
    case ColumnType::Integer: return "INTEGER";
    case ColumnType::Text: return "TEXT";
    case ColumnType::TimeStamp: return "TIMESTAMP";
    // The server's REAL has only four bytes and would round a double; SQLite's REAL has eight.
    case ColumnType::Float: return server ? "DOUBLE PRECISION" : "REAL";
    case ColumnType::Blob: return server ? "BYTEA" : "BLOB";
    }
    // Reached only by a value outside the enum.
    return {};
}

// The column list of an index: RpID and VerID give "RpID, VerID".
std::string Joined(const std::vector<std::string_view>& columns)
{
    std::string text;
    for (std::string_view column : columns) {
        if (!text.empty())
            text += ", ";
        text += column;
    }
    return text;
}

// Table and columns joined by underscores, so MSGBOARD with RpID and ID gives MSGBOARD_RpID_ID.
// That must stay equal to KovaBoardOrderKey, by which the index is looked up; changing the pattern
// would also make second indexes under new names on existing stores.
std::string IndexName(std::string_view table, const std::vector<std::string_view>& columns)
{
    std::string name(table);
    for (std::string_view column : columns)
        name += "_" + std::string(column);
    return name;
}

// SQLite names the index's store, the server the table's schema.
std::string CreateIndex(bool unique, std::string_view table, const std::vector<std::string_view>& columns,
                        engine::SqlDialect dialect)
{
    const std::string head = unique ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ";
    const std::string name = IndexName(table, columns);
    // The server refuses a schema before the new index's name and puts the index in its table's
    // schema.
    if (dialect == engine::SqlDialect::Server)
        return head + name + " ON kova." + std::string(table) + " (" + Joined(columns) + ")";
    // SQLite wants it the other way round: "kova.FLAGS_RpID ON FLAGS (RpID)", as the table after
    // ON may not carry a store name.
    return head + "kova." + name + " ON " + std::string(table) + " (" + Joined(columns) + ")";
}

// Tells whether a unique index already serves searches by this column. An index helps only from
// its leftmost column on: FLAGS has the key (UserID, RpID), so UserID needs no index of its own,
// but RpID does.
bool LeadsAUniqueKey(const KovaTableDef& def, std::string_view column)
{
    if (def.HasId() && column == "ID")
        return true;
    // Reads the first column of each key, so a key in the definitions must not be empty.
    for (const auto& key : def.uniqueKeys)
        if (key.front() == column)
            return true;
    return false;
}

}  // namespace

// The order of the two statements matters: the unique index can't be made while a pair is still
// there twice. Links 3 (7 to 9) and 8 (9 to 7) both have 7 as the smaller and 9 as the larger ID,
// so 8 is deleted because 3 is lower.
std::vector<std::string> KovaLinkPairKeyStatements(engine::SqlDialect dialect)
{
    // A link is one per pair of events whichever way it was made; a store
    // of the earlier version may hold both ways: the first made stays.
    if (dialect == engine::SqlDialect::Server)
        return {"DELETE FROM kova.RPLINKS l WHERE EXISTS (SELECT 1 FROM kova.RPLINKS o WHERE o.ID < l.ID AND "
                "LEAST(o.RpID, o.LinkID) = LEAST(l.RpID, l.LinkID) AND "
                "GREATEST(o.RpID, o.LinkID) = GREATEST(l.RpID, l.LinkID))",
                "CREATE UNIQUE INDEX IF NOT EXISTS " + std::string(KovaLinkPairKey) +
                    " ON kova.RPLINKS (LEAST(RpID, LinkID), GREATEST(RpID, LinkID))"};
    // With two arguments, SQLite's min and max compare values within a row, as LEAST and GREATEST
    // do on the server; they are not the aggregates.
    return {"DELETE FROM kova.RPLINKS WHERE EXISTS (SELECT 1 FROM kova.RPLINKS o WHERE o.ID < RPLINKS.ID AND "
            "min(o.RpID, o.LinkID) = min(RPLINKS.RpID, RPLINKS.LinkID) AND "
            "max(o.RpID, o.LinkID) = max(RPLINKS.RpID, RPLINKS.LinkID))",
            "CREATE UNIQUE INDEX IF NOT EXISTS kova." + std::string(KovaLinkPairKey) +
                " ON RPLINKS (min(RpID, LinkID), max(RpID, LinkID))"};
}

// Gives two statements per link table, the deletion before the index, which would fail on repeated
// links.
std::vector<std::string> KovaFileLinkKeyStatements(engine::SqlDialect dialect)
{
    // One link per object and file: the key tells a second link of a file
    // by its status. A store of the earlier version may hold repeats: the
    // first stays.
    const std::pair<std::string_view, std::string_view> links[] = {
        {"PRFILES", "PrID"}, {"ARFILES", "AreaID"}, {"RPFILES", "RpID"}};
    std::vector<std::string> statements;
    // RPFILES has to stay last: KovaFileLinkKey names its index as the sign that all three have
    // been made.
    for (const auto& [table, owner] : links) {
        const std::string name(table);
        const std::string column(owner);
        if (dialect == engine::SqlDialect::Server) {
            // These tables have no ID column, so the row's physical place, ctid, decides which of
            // two equal links goes: the one further on.
            statements.push_back("DELETE FROM kova." + name + " a USING kova." + name + " b WHERE a.ctid > b.ctid AND a." +
                                 column + " = b." + column + " AND a.FileID = b.FileID");
            statements.push_back("CREATE UNIQUE INDEX IF NOT EXISTS " + name + "_Link ON kova." + name + " (" + column +
                                 ", FileID)");
        } else {
            // SQLite's hidden rowid plays the same part: of rows 4 and 9 with the same owner and
            // file, MIN keeps 4 and 9 is deleted.
            statements.push_back("DELETE FROM kova." + name + " WHERE rowid NOT IN (SELECT MIN(rowid) FROM kova." + name +
                                 " GROUP BY " + column + ", FileID)");
            statements.push_back("CREATE UNIQUE INDEX IF NOT EXISTS kova." + name + "_Link ON " + name + " (" + column +
                                 ", FileID)");
        }
    }
    return statements;
}

// An index on an expression is used only by queries that write the same expression, so the index
// and the statements must both take their text from here. The result is a date on the server but a
// text in SQLite.
std::string KovaDayOf(engine::SqlDialect dialect, std::string_view column)
{
    // SQLite's day is the text's first ten characters, cut without parsing.
    if (dialect == engine::SqlDialect::Server)
        return "cast(" + std::string(column) + " as date)";
    // substr counts from 1: "2024-03-05 14:20:00" gives "2024-03-05".
    return "substr(" + std::string(column) + ", 1, 10)";
}

// Takes the index's name as its one parameter and gives 0 when the store doesn't have it.
std::string KovaIndexCountStatement(engine::SqlDialect dialect)
{
    // The server folds unquoted names to lower case when it creates them, so RPFILES_Link is
    // stored as rpfiles_link and the bound name has to be lowered too.
    if (dialect == engine::SqlDialect::Server)
        return "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = 'kova' AND indexname = lower(?)";
    // SQLite keeps the name as it was written and compares it with case, so the bound name must be
    // spelled exactly as in the CREATE statement.
    return "SELECT COUNT(*) FROM kova.sqlite_master WHERE type = 'index' AND name = ?";
}

// The statements build on one another: a table comes before its indexes, and RPTRACK before the
// view that reads it. Keep that order when adding one.
std::vector<std::string> KovaStoreStatements(engine::SqlDialect dialect)
{
    std::vector<std::string> statements;
    for (const KovaTableDef& def : KovaTableDefs()) {
        std::string columns;
        for (const KovaColumn& column : def.columns) {
            if (!columns.empty())
                columns += ", ";
            // No column gets NOT NULL, so a row may leave any of them null, as seed records do for
            // columns they don't name.
            columns += std::string(column.name) + " " + SqlType(column.type, dialect);
        }
        statements.push_back("CREATE TABLE IF NOT EXISTS kova." + std::string(def.name) + " (" + columns + ")");
        // ID is made unique by an index, not by a primary key in the table; only tables that
        // number their own rows get it.
        if (def.HasId())
            statements.push_back(CreateIndex(true, def.name, {"ID"}, dialect));
        for (const auto& key : def.uniqueKeys)
            statements.push_back(CreateIndex(true, def.name, key, dialect));
        // References are not declared as foreign keys, so the store does not check that the other
        // row exists. They only get an index for searches, unless a unique key already begins with
        // the column.
        for (std::string_view column : def.references)
            if (!LeadsAUniqueKey(def, column))
                statements.push_back(CreateIndex(false, def.name, {column}, dialect));
    }
    // Comes after the loop because RPLINKS must exist by then. The returned vector is a temporary
    // of this loop, so its texts can be moved out.
    for (std::string& statement : KovaLinkPairKeyStatements(dialect))
        statements.push_back(std::move(statement));
    for (std::string& statement : KovaFileLinkKeyStatements(dialect))
        statements.push_back(std::move(statement));
    // Added by hand, as a definition's references give only indexes of a single column.
    statements.push_back(CreateIndex(false, "MSGBOARD", {"RpID", "ID"}, dialect));
    // The stamp as the key's last column, so that SQLite reads the key
    // alone; the server takes an expression of a key in parentheses.
    const std::string day = KovaDayOf(dialect, "Modified");
    const std::string workDay(KovaWorkDayKey);
    if (dialect == engine::SqlDialect::Server)
        statements.push_back("CREATE INDEX IF NOT EXISTS " + workDay + " ON kova.RPTRACK ((" + day +
                             "), UserID, Minute, Modified)");
    else
        statements.push_back("CREATE INDEX IF NOT EXISTS kova." + workDay + " ON RPTRACK (" + day +
                             ", UserID, Minute, Modified)");
    // Kept out of KovaTableDefs, whose entries can't express NOT NULL or a primary key. The key on
    // TableName allows one counter row per table.
    statements.push_back("CREATE TABLE IF NOT EXISTS kova." + std::string(KovaIdsTable) +
                         " (TableName TEXT NOT NULL PRIMARY KEY, LastID INTEGER NOT NULL)");
    // A user's work minutes on an event. A stored view of SQLite names the
    // tables of its own store without the store's name.
    const std::string worktimes = "vWorktimes AS SELECT RpID, UserID, SUM(Minute) AS Minutes FROM ";
    // The server replaces an existing view, so a changed text takes effect on the next run. SQLite
    // has no such form: there a view that exists keeps its old text until it is dropped.
    if (dialect == engine::SqlDialect::Server)
        statements.push_back("CREATE OR REPLACE VIEW kova." + worktimes + "kova.RPTRACK GROUP BY RpID, UserID");
    else
        statements.push_back("CREATE VIEW IF NOT EXISTS kova." + worktimes + "RPTRACK GROUP BY RpID, UserID");
    return statements;
}

// Decides who gives the row its ID: if true, the ID gets a unique index and seed rows take theirs
// from the counter. PROJECTS qualifies. RPTRACK doesn't, as its first column is RpID, nor does
// MSGTRACK, whose key (ID, VerID) lets an ID repeat.
bool KovaTableDef::HasId() const
{
    if (columns.empty() || columns.front().name != "ID")
        return false;
    // An ID that is unique only together with another column belongs to some other row, so any key
    // containing it rules the table out.
    for (const auto& key : uniqueKeys)
        for (std::string_view column : key)
            if (column == "ID")
                return false;
    return true;
}

std::string_view TableName(KovaTable table)
{
    // Relies on the enum and the array listing the tables in the same order; a value past the end
    // makes at() throw std::out_of_range.
    return KovaTableNames.at(static_cast<size_t>(table));
}

const std::vector<KovaTableDef>& KovaTableDefs()
{
    // Built on the first call, which the language makes safe between threads, and never changed
    // afterwards, so pointers and references into it hold until the program ends.
    static const std::vector<KovaTableDef> defs = MakeDefs();
    return defs;
}

// Compares with case, so "projects" is not found. The result is null for an unknown name, which
// the caller has to handle, and otherwise points into the static list and must not be deleted.
const KovaTableDef* FindKovaTable(std::string_view name)
{
    for (const KovaTableDef& def : KovaTableDefs())
        if (def.name == name)
            return &def;
    return nullptr;
}

}  // namespace kova::data
