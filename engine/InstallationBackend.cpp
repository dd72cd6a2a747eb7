/*
 * Routes each store, verb and transaction to the embedded SQLite backend or to a PostgreSQL
 * backend kept per installation root. A path is mapped to a member through the named roots, and
 * the answer is cached by folder; an acquired store is afterwards found through its recorded owner
 * instead. Calls without a path go to the members marked as used, which Join normally does at
 * first use. Transactions and verbs fan out over those members, and their statuses are folded into
 * one.
 */
#include "engine/InstallationBackend.h"

#include "engine/Engine.h"
#include "engine/PgBackend.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {

// Takes the first line that is neither blank nor a comment and ignores the rest. A missing file
// reads like an empty one: false, with conninfo untouched.
bool ReadServerSetting(const std::string& root, std::string& conninfo) {
    std::ifstream setting(std::filesystem::path(root) / kServerSettingFile);
    std::string line;
    while (std::getline(setting, line)) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#')
            continue;
        // Trims both ends, including the \r of a CRLF file: in "  service=a\r" start is 2 and the
        // last kept index 10, so 10 + 1 - 2 = 9 characters remain.
        conninfo = line.substr(start, line.find_last_not_of(" \t\r") + 1 - start);
        return true;
    }
    return false;
}

// InstallationBackend does no locking of its own; the engine's mutex is held for the whole change.
void NameInstallationRoot(const std::string& root) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    engine.NameInstallationRoot(root);
}

InstallationBackend::InstallationBackend() { sqlite_.backend = MakeSqliteBackend(); }

// owners_ still holds raw pointers to these backends, so no store may be released or closed
// through the router from here on.
InstallationBackend::~InstallationBackend() {
    servers_.clear();
    sqlite_.backend.reset();
}

void InstallationBackend::NameRoot(const std::string& root) {
    // Folders reach the router resolved (engine/Paths.h), so the root is
    // compared in the same spelling, without a closing separator.
    if (root.empty())
        return;
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(root), error);
    if (error)
        return;
    // A closing separator leaves an empty filename, so "/srv/data/" becomes "/srv/data". The bare
    // root "/" has no relative path and stays as it is.
    if (canonical.has_relative_path() && canonical.filename().empty())
        canonical = canonical.parent_path();
    const std::string named = canonical.string();
    if (std::find(roots_.begin(), roots_.end(), named) != roots_.end())
        return;
    roots_.push_back(named);
    // Roots that contain the same folder are nested, so the longest is the nearest. ServingRoot
    // depends on this order to stop at its first match.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // A folder routed before may belong to the new root.
    rootOf_.clear();
}

// The separator in the comparison keeps "/data/shop2" out of the root "/data/shop". A matching
// root without a setting is passed over, so a root further up can still serve the folder.
std::string InstallationBackend::ServingRoot(const std::string& folder, std::string& conninfo) const {
    for (const std::string& root : roots_) {
        const bool within = root == "/" || folder == root || folder.compare(0, root.size() + 1, root + "/") == 0;
        if (within && ReadServerSetting(root, conninfo))
            return root;
    }
    return {};
}

// The cast holds because servers_ is only ever given PgBackend objects; the SQLite member is ruled
// out before it.
InstallationBackend::Member& InstallationBackend::Route(const std::string& file) {
    Member& member = RouteFolder(std::filesystem::path(file).parent_path().string());
    // A standalone file within the installation is no folder store.
    return &member == &sqlite_ || static_cast<pg::PgBackend&>(*member.backend).Serves(file) ? member : sqlite_;
}

// An empty root is cached too, so the setting file is not read again for a known folder until
// NameRoot clears the cache. Folders under one root share one backend, and a connection string
// read later does not replace it. Map entries do not move, so references to members survive new
// servers.
InstallationBackend::Member& InstallationBackend::RouteFolder(const std::string& folder) {
    auto known = rootOf_.find(folder);
    if (known == rootOf_.end()) {
        std::string conninfo;
        const std::string root = ServingRoot(folder, conninfo);
        known = rootOf_.emplace(folder, root).first;
        if (!root.empty() && servers_.count(root) == 0)
            servers_[root].backend = std::make_unique<pg::PgBackend>(root, conninfo);
    }
    return known->second.empty() ? sqlite_ : servers_[known->second];
}

// Looks the setting up afresh on each call, without creating a backend or marking one as used.
bool InstallationBackend::ServesOnServer(const std::string& root) const {
    std::string conninfo;
    return !ServingRoot(root, conninfo).empty();
}

int16_t InstallationBackend::Join(Member& member) {
    if (member.used)
        return status::kOk;
    // A backend met inside a transaction joins it.
    if (busyMilliseconds_ >= 0)
        member.backend->SetBusyTimeout(busyMilliseconds_);
    if (inTransaction_)
        if (const int16_t begun = member.backend->Begin(); begun != status::kOk)
            return begun;
    // Set only after Begin succeeded: a member that failed to join stays unused, and its next use
    // tries again.
    member.used = true;
    return status::kOk;
}

int16_t InstallationBackend::PrepareSql(const std::string& root, const std::string& sql, bool forWrite,
                                        std::unique_ptr<SqlStatement>& statement, std::string& error) {
    // Joining comes first so that the statement is prepared on a backend already inside the
    // running transaction.
    Member& member = RouteFolder(root);
    if (const int16_t joined = Join(member); joined != status::kOk)
        return joined;
    return member.backend->PrepareSql(root, sql, forWrite, statement, error);
}

int16_t InstallationBackend::BeginVerbAt(const std::string& root) {
    Member& member = RouteFolder(root);
    if (const int16_t joined = Join(member); joined != status::kOk)
        return joined;
    return member.backend->BeginVerb();
}

// Must follow a successful BeginVerbAt with the same root, which has already joined the member.
// The root must still route to that member, so no root should be named in between.
int16_t InstallationBackend::EndVerbAt(const std::string& root, bool keep) {
    return RouteFolder(root).backend->EndVerb(keep);
}

std::vector<InstallationBackend::Member*> InstallationBackend::Used() {
    std::vector<Member*> used;
    if (sqlite_.used)
        used.push_back(&sqlite_);
    for (auto& [root, member] : servers_)
        if (member.used)
            used.push_back(&member);
    return used;
}

int16_t InstallationBackend::Acquire(const std::string& file, bool create, Store*& store) {
    Member& member = Route(file);
    if (const int16_t joined = Join(member); joined != status::kOk)
        return joined;
    const int16_t result = member.backend->Acquire(file, create, store);
    // Release and Close have only the Store pointer, so the owner is recorded here. It stays right
    // even if a root named later routes the folder elsewhere.
    if (result == status::kOk)
        owners_[store] = member.backend.get();
    return result;
}

void InstallationBackend::Release(Store* store) {
    if (auto owner = owners_.find(store); owner != owners_.end())
        owner->second->Release(store);
}

void InstallationBackend::Close(Store* store) {
    if (auto owner = owners_.find(store); owner != owners_.end())
        owner->second->Close(store);
}

// A transaction spans every backend the process uses. Its commit is
// atomic within each; an installation keeps all its folders in one.
int16_t InstallationBackend::Begin() {
    // The flag alone does not refuse: if no backend is in a transaction any more, a new one may
    // begin.
    if (inTransaction_ && InTransaction())
        return status::kTransactionActive;
    // With nothing used yet, SQLite stands in, so that the transaction has a backend to run on.
    if (Used().empty())
        sqlite_.used = true;
    for (Member* member : Used()) {
        if (const int16_t begun = member->backend->Begin(); begun != status::kOk) {
            // Members after the failed one have not begun yet, hence the InTransaction test before
            // each rollback.
            for (Member* other : Used())
                if (other != member && other->backend->InTransaction())
                    other->backend->Rollback();
            return begun;
        }
    }
    inTransaction_ = true;
    return status::kOk;
}

// Every used member is asked to commit, even after another has failed. kNoTransaction gives way to
// any other status, and the first real failure sticks: kNoTransaction, kOk, then an error X
// returns X, and a later kOk does not hide it.
int16_t InstallationBackend::Commit() {
    int16_t result = status::kNoTransaction;
    for (Member* member : Used()) {
        const int16_t committed = member->backend->Commit();
        if (result == status::kNoTransaction || (result == status::kOk && committed != status::kNoTransaction))
            result = committed;
    }
    // Asked of the backends instead of simply cleared, since a failed commit may leave one of them
    // in its transaction.
    inTransaction_ = InTransaction();
    return result;
}

// Folds the statuses as Commit does, so one member's failure does not stop the others from rolling
// back.
int16_t InstallationBackend::Rollback() {
    int16_t result = status::kNoTransaction;
    for (Member* member : Used()) {
        const int16_t rolled = member->backend->Rollback();
        if (result == status::kNoTransaction || (result == status::kOk && rolled != status::kNoTransaction))
            result = rolled;
    }
    inTransaction_ = InTransaction();
    return result;
}

bool InstallationBackend::InTransaction() const {
    if (sqlite_.used && sqlite_.backend->InTransaction())
        return true;
    for (const auto& [root, member] : servers_)
        if (member.used && member.backend->InTransaction())
            return true;
    return false;
}

// All or nothing: if the third of three members fails, the first two are ended without keeping,
// and the third's status is returned.
int16_t InstallationBackend::BeginVerb(bool oneSnapshot) {
    if (Used().empty())
        sqlite_.used = true;
    const std::vector<Member*> used = Used();
    for (size_t i = 0; i < used.size(); ++i) {
        if (const int16_t begun = used[i]->backend->BeginVerb(oneSnapshot); begun != status::kOk) {
            for (size_t j = 0; j < i; ++j)
                used[j]->backend->EndVerb(false);
            return begun;
        }
    }
    return status::kOk;
}

int16_t InstallationBackend::EndVerb(bool keep) {
    int16_t result = status::kOk;
    for (Member* member : Used()) {
        // Once a member fails to end, those after it are told not to keep their work, yet each is
        // still ended. Members ended earlier have already kept theirs.
        const int16_t ended = member->backend->EndVerb(keep && result == status::kOk);
        if (result == status::kOk)
            result = ended;
    }
    return result;
}

void InstallationBackend::HoldReads() {
    ForUsed([](Member& member) { member.backend->HoldReads(); });
}

bool InstallationBackend::ReadGaveWay() {
    bool gaveWay = false;
    // The call stands left of the || so that every backend is asked, even when an earlier one
    // already gave way.
    ForUsed([&gaveWay](Member& member) { gaveWay = member.backend->ReadGaveWay() || gaveWay; });
    return gaveWay;
}

void InstallationBackend::ParkCursors() {
    ForUsed([](Member& member) { member.backend->ParkCursors(); });
}

void InstallationBackend::SetBusyTimeout(int milliseconds) {
    // Remembered for members not yet used; Join hands it to them. The initial -1 means that no
    // timeout was set.
    busyMilliseconds_ = milliseconds;
    ForUsed([milliseconds](Member& member) { member.backend->SetBusyTimeout(milliseconds); });
}

} // namespace engine
