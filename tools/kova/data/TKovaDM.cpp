#include "tools/kova/data/TKovaDM.h"

#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/InstallationBackend.h"
#include "engine/SqlAccess.h"
#include "tools/kova/data/KovaProjects.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <exception>
#include <vector>

namespace kova::data {

// The pools a thread made, dropped from their modules when the thread ends,
// so that a finished worker leaves no statement behind.
struct ThreadPools {
    std::vector<uint64_t> modules;
    ~ThreadPools();
};

namespace {

// The modules alive, by serial. Made at first use: a workstation process
// of the tests runs its task while the program's statics are being made.
std::mutex g_liveMutex;
std::map<uint64_t, TKovaDM*>& LiveModules()
{
    static std::map<uint64_t, TKovaDM*> live;
    return live;
}
std::atomic<uint64_t> g_nextSerial{1};
thread_local ThreadPools t_pools;

// A call out of order names this file and the line, as a failed assertion would.
[[noreturn]] void RaiseAssertion(const char* what, int line)
{
    throw EKovaAssertion(QStringLiteral("%1 (%2, %3. sor)")
                             .arg(QString::fromUtf8(what), QFile::decodeName(__FILE__).section('/', -4))
                             .arg(line));
}

// A statement run once, while the store is made: no pool keeps it.
std::unique_ptr<TKovaQuery> Unpooled(const std::string& root, const std::string& sql, bool forWrite = true)
{
    std::unique_ptr<engine::SqlStatement> statement;
    std::string error;
    if (const int16_t status = engine::PrepareSql(root, sql, forWrite, statement, error); status != 0)
        throw EKovaDatabaseError(status, QString::fromStdString(error));
    return std::make_unique<TKovaQuery>(QString::fromStdString(sql), forWrite, std::move(statement));
}

bool StoreMade(const std::string& root)
{
    const auto tables = std::count_if(KovaTableDefs().begin(), KovaTableDefs().end(),
                                      [](const KovaTableDef& def) { return def.HasId(); });
    try {
        std::unique_ptr<TKovaQuery> counters = Unpooled(root, "SELECT COUNT(*) FROM kova.KOVAIDS", false);
        counters->Open();
        if (counters->Int(0) < tables)
            return false;
        // A store of an earlier version lacks the key of the event links,
        // those of the file links, the board's order or the work days.
        for (std::string_view key : {KovaLinkPairKey, KovaFileLinkKey, KovaBoardOrderKey, KovaWorkDayKey}) {
            std::unique_ptr<TKovaQuery> index =
                Unpooled(root, KovaIndexCountStatement(engine::SqlDialectOf(root)), false);
            index->BindText(1, QString::fromUtf8(key.data(), qsizetype(key.size())));
            index->Open();
            if (index->Int(0) == 0)
                return false;
        }
        return true;
    } catch (const EKovaDatabaseError&) {
        return false;
    }
}

// Whether the statement runs, tried as a verb of its own: a refusal leaves
// the transaction around it going, on a server too.
bool RunsOn(const std::string& root, const std::string& sql)
{
    if (const int16_t begun = engine::BeginSqlVerb(root); begun != 0)
        throw EKovaDatabaseError(begun, QStringLiteral("A művelet nem indítható el (%1)").arg(begun));
    try {
        Unpooled(root, sql)->Open();
    } catch (const EKovaDatabaseError&) {
        engine::EndSqlVerb(root, false);
        return false;
    }
    engine::EndSqlVerb(root, true);
    return true;
}

// A store made before the projects had their folded names (the alphabet
// tabs compare them) gets the column, filled from the names.
bool HasProjectNameKeys(const std::string& root)
{
    return RunsOn(root, "SELECT NameKey FROM kova.PROJECTS LIMIT 1");
}

void AddProjectNameKeys(const std::string& root)
{
    if (HasProjectNameKeys(root))
        return;
    Unpooled(root, "ALTER TABLE kova.PROJECTS ADD COLUMN NameKey TEXT")->Exec();
    Unpooled(root, FillMissingNameKeys.toStdString())->Exec();
}

// The server a connection string names, for a person to read: its host,
// port, database or service, never the rest (a user name, a password put
// there against the setting's rule).
QString ServerNamed(const std::string& conninfo)
{
    QStringList named;
    for (const QString& word : QString::fromStdString(conninfo).split(u' ', Qt::SkipEmptyParts))
        for (const char* key : {"host=", "hostaddr=", "port=", "dbname=", "service="})
            if (word.startsWith(QLatin1String(key)))
                named << word;
    return named.join(u' ');
}

}  // namespace

ThreadPools::~ThreadPools()
{
    std::lock_guard lock(g_liveMutex);
    for (uint64_t serial : modules)
        if (auto live = LiveModules().find(serial); live != LiveModules().end())
            live->second->DropPoolOf(std::this_thread::get_id());
}

TKovaDM::TKovaDM() : root_(PrgIni().RootDir), serial_(g_nextSerial++)
{
    std::lock_guard lock(g_liveMutex);
    LiveModules()[serial_] = this;
}

TKovaDM::~TKovaDM()
{
    {
        std::lock_guard lock(g_liveMutex);
        LiveModules().erase(serial_);
    }
    if (connected_)
        Connect(false);
    ClearPools();
}

void TKovaDM::SetInstallationRoot(const QString& root)
{
    root_ = root;
}

void TKovaDM::Connect(bool on)
{
    if (!on) {
        ClearPools();
        connected_ = false;
        return;
    }
    if (connected_)
        return;
    try {
        CreateMissingTables();
    } catch (const Exception& error) {
        ClearPools();
        const std::string root = QFile::encodeName(root_).toStdString();
        std::string conninfo;
        const bool server = engine::ReadServerSetting(root, conninfo);
        throw EKovaConnectionError(
            QStringLiteral("Hiba az adatkapcsolat felépítésében\nSzerver: %1\nForrás: %2\n\n%3")
                .arg(server ? ServerNamed(conninfo) : QDir::toNativeSeparators(root_),
                     server ? QStringLiteral("kova") : QDir(root_).filePath(QStringLiteral("kova.db")),
                     error.Message()));
    }
    connected_ = true;
    if (CurrentUserID != -1)
        TakeUserState();
}

void TKovaDM::CreateMissingTables()
{
    if (root_.isEmpty())
        throw EKovaException(QStringLiteral("Nincs megadva a telepítés mappája."));
    const std::string root = QFile::encodeName(root_).toStdString();
    const bool own = !::InTransaction();
    // A store made whole has a counter for each table with IDs (made in the
    // one transaction that made the tables): it is not made again, so a
    // workstation that may not define tables uses it as it is. Outside a
    // transaction only: a refused statement would end the caller's on a
    // server.
    if (own && StoreMade(root) && HasProjectNameKeys(root))
        return;
    // Two workstations connecting to a new store at once: the first to take
    // the write lock makes it, the other finds it made.
    if (own && !::BeginTransaction())
        throw EKovaException(QStringLiteral("Transaction begin error!"));
    try {
        for (const std::string& sql : KovaStoreStatements(engine::SqlDialectOf(root)))
            Unpooled(root, sql)->Exec();
        // A counter starts at the table's highest ID, so that a store whose
        // rows came before its counters gives no ID twice.
        for (const KovaTableDef& def : KovaTableDefs()) {
            if (!def.HasId())
                continue;
            const std::string table(def.name);
            std::unique_ptr<TKovaQuery> seed = Unpooled(
                root, "INSERT INTO kova.KOVAIDS (TableName, LastID) SELECT CAST(? AS TEXT), (SELECT COALESCE(MAX(ID), 0) "
                      "FROM kova." + table + ") WHERE NOT EXISTS (SELECT 1 FROM kova.KOVAIDS WHERE TableName = ?)");
            seed->BindText(1, QString::fromStdString(table));
            seed->BindText(2, QString::fromStdString(table));
            seed->Exec();
        }
        AddProjectNameKeys(root);
    } catch (...) {
        if (own)
            ::AbortTransaction();
        throw;
    }
    if (own)
        ::EndTransaction();
}

void TKovaDM::TakeUserState()
{
    if (UserDisplayNameOf)
        UserDisplayName = UserDisplayNameOf(CurrentUserID);
    DefaultReportRights = AllReportRights;
}

void TKovaDM::SetUserID(int userId)
{
    CurrentUserID = userId;
    if (connected_)
        TakeUserState();
}

void TKovaDM::StartTransaction()
{
    if (inTransaction_)
        RaiseAssertion("StartTransaction: a tranzakció már elindult", __LINE__);
    if (!::BeginTransaction())
        throw EKovaException(QStringLiteral("Transaction begin error!"));
    inTransaction_ = true;
    writeLocked_ = false;
}

void TKovaDM::Commit()
{
    if (!inTransaction_)
        RaiseAssertion("Commit: nincs elindított tranzakció", __LINE__);
    // A refused end raises with the transaction still ours: the caller's
    // Rollback then ends it.
    ::EndTransaction();
    inTransaction_ = false;
    RunAfterCommit();
}

void TKovaDM::Rollback()
{
    if (!inTransaction_)
        RaiseAssertion("Rollback: nincs elindított tranzakció", __LINE__);
    inTransaction_ = false;
    afterCommit_.clear();
    ::AbortTransaction();
}

void TKovaDM::RunVerb(const std::function<void()>& writes)
{
    // Outside a transaction the verb is a transaction of its own, which
    // takes the store's write lock the way every save does.
    if (!inTransaction_) {
        StartTransaction();
        try {
            writes();
        } catch (...) {
            Rollback();
            throw;
        }
        Commit();
        return;
    }
    // Inside one it is a savepoint. Its first write must not be the
    // transaction's first lock of the store: taken in the savepoint, a lock
    // another workstation holds would be refused at once instead of waited
    // for, so the lock is taken here, before the savepoint, once per
    // transaction.
    if (!writeLocked_) {
        KovaQueryPtr lock = GetQuery(QStringLiteral("SELECT 1"), true);
        lock->Open();
        lock->Close();
        writeLocked_ = true;
    }
    const std::string root = root_.toStdString();
    if (const int16_t begun = engine::BeginSqlVerb(root); begun != 0)
        throw EKovaDatabaseError(begun, QStringLiteral("A művelet nem indítható el (%1)").arg(begun));
    const size_t actionsBefore = afterCommit_.size();
    try {
        writes();
    } catch (...) {
        engine::EndSqlVerb(root, false);
        afterCommit_.resize(actionsBefore);
        throw;
    }
    if (const int16_t ended = engine::EndSqlVerb(root, true); ended != 0) {
        afterCommit_.resize(actionsBefore);
        throw EKovaDatabaseError(ended, QStringLiteral("A művelet nem menthető (%1)").arg(ended));
    }
}

TKovaReadScope::TKovaReadScope(TKovaDM& dm)
{
    if (dm.InTransaction() || !dm.IsConnected())
        return;
    // A verb outside a transaction is one transaction of the store; one
    // that cannot begin leaves each read a transaction of its own, as before.
    root_ = dm.InstallationRoot().toStdString();
    begun_ = engine::BeginSqlVerb(root_) == 0;
}

TKovaReadScope::~TKovaReadScope()
{
    // Kept, not rolled back: what it read is all it did.
    if (begun_)
        engine::EndSqlVerb(root_, true);
}

void TKovaDM::AfterCommit(std::function<void()> action)
{
    afterCommit_.push_back(std::move(action));
    if (!inTransaction_)
        RunAfterCommit();
}

void TKovaDM::RunAfterCommit()
{
    std::vector<std::function<void()>> actions;
    actions.swap(afterCommit_);
    std::exception_ptr first;
    for (const std::function<void()>& action : actions) {
        try {
            action();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

int TKovaDM::NextIDs(KovaTable table, int count)
{
    const std::string_view name = TableName(table);
    if (!FindKovaTable(name)->HasId())
        RaiseAssertion("NextID: a táblának nincs saját azonosítója", __LINE__);
    if (count < 1)
        RaiseAssertion("NextID: legalább egy azonosító kérhető", __LINE__);
    KovaQueryPtr counter = GetQuery(
        QStringLiteral("UPDATE kova.KOVAIDS SET LastID = LastID + ? WHERE TableName = ? RETURNING LastID"), true);
    counter->BindInt(1, count);
    counter->BindText(2, QString::fromUtf8(name.data(), qsizetype(name.size())));
    counter->Open();
    const bool found = !counter->Eof();
    const int last = counter->Int(0);
    counter->Close();
    if (!found)
        RaiseAssertion("NextID: a tábla számlálója hiányzik (nincs kapcsolat?)", __LINE__);
    return last - count + 1;
}

int TKovaDM::ExecInsertNewID(TKovaQuery& insert, KovaTable table, int idParam)
{
    const int id = NextID(table);
    insert.BindInt(idParam, id);
    insert.Exec();
    return id;
}

int TKovaDM::NextVersion(const char* sql, int parentId)
{
    KovaQueryPtr highest = GetQuery(QString::fromLatin1(sql), true);
    highest->BindInt(1, parentId);
    highest->Open();
    const int version = highest->Int(0) + 1;
    highest->Close();
    return version;
}

int TKovaDM::NextReportVersion(int reportId)
{
    return NextVersion("SELECT MAX(VerID) FROM kova.RPTRACK WHERE RpID = ?", reportId);
}

int TKovaDM::NextMessageVersion(int messageId)
{
    return NextVersion("SELECT MAX(VerID) FROM kova.MSGTRACK WHERE ID = ?", messageId);
}

int TKovaDM::NextFormVersion(int formId)
{
    return NextVersion("SELECT MAX(VerID) FROM kova.FORMS WHERE ID = ?", formId);
}

void TKovaDM::ExecWithTwoIDs(const QString& sql, int first, int second)
{
    KovaQueryPtr statement = GetQuery(sql);
    statement->BindInt(1, first);
    statement->BindInt(2, second);
    statement->Exec();
}

TQueryManager& TKovaDM::Queries()
{
    const std::thread::id thread = std::this_thread::get_id();
    std::lock_guard lock(poolsMutex_);
    std::unique_ptr<TQueryManager>& pool = pools_[thread];
    if (!pool) {
        pool = std::make_unique<TQueryManager>(QFile::encodeName(root_).toStdString());
        if (std::find(t_pools.modules.begin(), t_pools.modules.end(), serial_) == t_pools.modules.end())
            t_pools.modules.push_back(serial_);
    }
    return *pool;
}

void TKovaDM::ClearPools()
{
    std::lock_guard lock(poolsMutex_);
    pools_.clear();
}

void TKovaDM::DropPoolOf(std::thread::id thread)
{
    std::lock_guard lock(poolsMutex_);
    pools_.erase(thread);
}

}  // namespace kova::data
