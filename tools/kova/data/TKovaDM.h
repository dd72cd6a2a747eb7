// KOVA's one data module. Every statement KOVA sends to its store runs
// through it, on the record engine's own connection: a KOVA write and a
// record-file write (a task node) inside one StartTransaction … Commit commit
// together or not at all, on either backend.
//
// The window thread and KOVA's worker threads use it at once: each thread
// gets statement pools of its own (Queries), so no statement is ever used by
// two threads.
#pragma once

#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaSettings.h"
#include "tools/kova/data/KovaTables.h"
#include "tools/kova/data/TKovaQuery.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kova::data {

struct TKovaNotifyMail;

class TKovaDM {
public:
    TKovaDM();
    ~TKovaDM();
    TKovaDM(const TKovaDM&) = delete;
    TKovaDM& operator=(const TKovaDM&) = delete;

    // The installation whose store KOVA's tables live in (the folder of its
    // record-server.conf when it has one): the program's root unless set
    // otherwise before Connect.
    void SetInstallationRoot(const QString& root);
    const QString& InstallationRoot() const { return root_; }

    // On: reaches the store and makes its missing tables, keys, indexes and
    // ID counters. A failure raises EKovaConnectionError with the text the
    // caller shows; the module stays disconnected. Off: drops every pool,
    // so the worker threads have ended (as at the module's end).
    void Connect(bool on);
    bool IsConnected() const { return connected_; }

    // Stores the user; while connected also the display name (through
    // UserDisplayNameOf when set) and every right on events without a row.
    void SetUserID(int userId);
    void SetPartnerTableSuffix(const QString& suffix) { PartnerTableSuffix = suffix; }
    QString GetPartnerTableSuffix() const { return PartnerTableSuffix; }

    // The record engine's Begin, End and Abort Transaction: the record files
    // written in between join KOVA's writes. Starting twice, or a commit or
    // rollback without a start, raises EKovaAssertion and changes nothing.
    // A refused commit raises and leaves the transaction to Rollback.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }

    // Runs the writes of one operation as a whole, nested in the caller's
    // transaction: when they raise, what they wrote is undone and the
    // exception goes on to the caller, whose transaction stays going; outside
    // a transaction they are one transaction of their own. Either way the
    // store's write lock is taken first, waiting while another workstation
    // holds it.
    void RunVerb(const std::function<void()>& writes);
    // An action for the outside world (a mail) that a write brings: it runs
    // once what was written is committed (at Commit, or at once outside a
    // transaction) and is dropped when it is rolled back. An action
    // that raises does not undo the commit; its error goes to the caller of
    // Commit after the other actions ran.
    void AfterCommit(std::function<void()> action);

    // The next ID of a table from its counter in KOVAIDS. Inside a
    // transaction the counter is taken in it (and given back if it aborts);
    // outside one it is a step of its own. A counter never gives an ID twice,
    // not even after the highest row was deleted.
    int NextID(KovaTable table) { return NextIDs(table, 1); }
    // The first of `count` (at least 1) consecutive new IDs of a table,
    // taken from its counter in one step, as NextID takes one.
    int NextIDs(KovaTable table, int count);
    // Binds a new ID at idParam (1-based) and runs the insert; returns the
    // ID. A unique key already taken raises EKovaDatabaseError, never retried.
    int ExecInsertNewID(TKovaQuery& insert, KovaTable table, int idParam);
    // MAX(VerID) + 1 of the versions of an event, a message or a form (1 for
    // none), read under the store's write lock: no other workstation can add
    // a version before this transaction ends.
    int NextReportVersion(int reportId);
    int NextMessageVersion(int messageId);
    int NextFormVersion(int formId);
    // Binds two integers to the statement's first and second parameters and
    // runs it (the deletes and inserts of file links).
    void ExecWithTwoIDs(const QString& sql, int first, int second);
    void ExecLinkInsert(const QString& sql, int first, int second) { ExecWithTwoIDs(sql, first, second); }

    // The calling thread's pool of statements on KOVA's store; a thread's
    // pool ends with the thread. Tables are named `kova.NAME`.
    TQueryManager& Queries();
    KovaQueryPtr GetQuery(const QString& sql, bool forWrite = false) { return Queries().GetQuery(sql, forWrite); }

    // The kova.ini values the statements read.
    TKovaSettings Settings;

    // Per-user state the statements read.
    int CurrentUserID = -1;
    QString UserDisplayName;
    // Rights on an event the user has no RTREPORT row for: none until a user
    // is set while connected, then all.
    int DefaultReportRights = 0;
    int VisibilityLevel = 0;
    bool ShowClosed = false;
    int TaskFilterID = -1;
    int ViewUserID = -1;
    int DocFilterID = -1;
    // The partner file's year digits: UGYFEL + suffix.
    QString PartnerTableSuffix = QStringLiteral("06");
    // The display name of a user (the user cache's), set by the cache's owner.
    std::function<QString(int userId)> UserDisplayNameOf;
    // Sends the notification mail of a committed version, set by the common
    // services; unset, the mail is dropped.
    std::function<void(const TKovaNotifyMail&)> SendNotifyMails;

    // Every right bit but the sign bit.
    static constexpr int AllReportRights = 0x7fffffff;

private:
    void CreateMissingTables();
    void TakeUserState();
    // Drops the pools of every thread; the worker threads have ended.
    void ClearPools();
    friend struct ThreadPools;
    void DropPoolOf(std::thread::id thread);
    int NextVersion(const char* sql, int parentId);
    void RunAfterCommit();

    QString root_;
    bool connected_ = false;
    bool inTransaction_ = false;
    bool writeLocked_ = false;  // the store's write lock taken in this transaction
    std::vector<std::function<void()>> afterCommit_;
    uint64_t serial_;
    std::mutex poolsMutex_;
    std::map<std::thread::id, std::unique_ptr<TQueryManager>> pools_;
};

// The reads of one load in one read transaction when no transaction is
// going (inside one they are the caller's already): the store's read lock is
// taken once for them, not once a statement, and on SQLite they see one
// state of the store (on the server each sees what is committed when it
// runs, as outside). Another workstation's commit waits while it lasts, so
// nothing in it may wait for a person (no box), and it only reads.
class TKovaReadScope {
public:
    explicit TKovaReadScope(TKovaDM& dm);
    ~TKovaReadScope();
    TKovaReadScope(const TKovaReadScope&) = delete;
    TKovaReadScope& operator=(const TKovaReadScope&) = delete;

private:
    std::string root_;
    bool begun_ = false;  // a read transaction of its own
};

}  // namespace kova::data
