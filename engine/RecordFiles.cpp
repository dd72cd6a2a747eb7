/*
 * Creates, renames, swaps, re-keys, exports, imports, compares and checks whole record files,
 * where a record file is a named table inside a store. A path is turned into a store and a name by
 * `Held`, which gives both back when it goes out of scope, so the many early returns need no
 * cleanup of their own. Work runs under the engine's mutex, a plain `std::mutex`: a public
 * function here must not call another while holding it. Changes that take several steps run
 * between `BeginVerb` and `EndVerb`, which is told whether all of them worked. Statuses are
 * returned, and the first failure wins.
 */
#include "engine/RecordFiles.h"

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/KeyImage.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {
namespace {

// A store acquired for one verb and released at its end.
class Held {
public:
    // Acquiring can fail, and a constructor has no return value, so the outcome stays in `status`.
    // Callers test it before they touch `store` or call `Claim`, which pass the store on
    // unchecked.
    Held(Engine& engine, const std::string& path, bool create) : engine_(engine) {
        status = engine.AcquireStore(path, create, store, name);
    }
    ~Held() {
        // The claim is given up first, because `Unclaim` is called through the store that
        // `Release` hands back. A `Held` that never got its store does neither.
        if (claimed_)
            store->Unclaim(name, true);
        if (status == status::kOk)
            engine_.Storage().Release(store);
    }
    // Holds the record file for a whole-file verb: 85 while any process has it open.
    int16_t Claim() {
        const int16_t result = engine_.ClaimWhole(store, name);
        // Remembered only on success, so a refused claim is not given up later on behalf of
        // whoever does hold the file.
        claimed_ = result == status::kOk;
        return result;
    }
    // Claim, or take over this process's exclusive open of the file.
    int16_t ClaimOrTakeOver() {
        // Either way `claimed_` ends up true, so a claim taken over from an open is given up by
        // the destructor just like an ordinary one.
        if (engine_.TakeOverExclusive(store, name)) {
            claimed_ = true;
            return status::kOk;
        }
        return Claim();
    }
    // A copy would release the same store and give up the same claim a second time. Code that
    // needs several in a container holds them by `unique_ptr`.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    int16_t status = 0;
    // Set by `AcquireStore`; usable only while `status` is `kOk`.
    Store* store = nullptr;
    std::string name;

private:
    Engine& engine_;
    bool claimed_ = false;
};

// One store verb on a file held, and claimed for writing when the verb
// changes it; the verb gets the file's store and its name there.
template <typename Verb>
int16_t OnHeldFile(const std::string& path, bool claim, Verb verb) {
    Engine& engine = Engine::Instance();
    // Declared before `held`, so it is destroyed after it: the store is released while the mutex
    // is still locked. The other functions here keep the same order.
    std::lock_guard<std::mutex> lock(engine.Mutex());
    Held held(engine, path, false);
    if (held.status != status::kOk)
        return held.status;
    // A verb that only reads skips the claim and so is not turned away when another process has
    // the file open.
    if (claim)
        if (const int16_t claimed = held.Claim(); claimed != status::kOk)
            return claimed;
    return verb(*held.store, held.name);
}

// The full path of a standalone file, its folder resolved like a record folder.
std::string StandalonePath(const std::string& file) {
    std::filesystem::path path(file);
    // `ResolveFolder` gives an empty string for a folder it cannot resolve. That is passed on as
    // an empty path, which callers take as failure, instead of a bare file name that would land in
    // the current directory.
    const std::string folder = ResolveFolder(path.parent_path().string());
    return folder.empty() ? std::string() : (std::filesystem::path(folder) / path.filename()).string();
}

bool SameKey(const KeySpec& a, const KeySpec& b) {
    // The segment counts must match before the loop, which indexes both lists by the same `s`.
    if (a.flags != b.flags || a.nullValue != b.nullValue || a.segments.size() != b.segments.size())
        return false;
    for (size_t s = 0; s < a.segments.size(); ++s) {
        const SegmentSpec& x = a.segments[s];
        const SegmentSpec& y = b.segments[s];
        if (x.position != y.position || x.length != y.length || x.type != y.type || x.descending != y.descending)
            return false;
    }
    return true;
}

// Whether `stored` is `spec` less some of its keys (none of their segments
// kept, or past the stored count); `missing` tells whether any is.
bool LacksOnlyKeys(const FileSpec& stored, const FileSpec& spec, bool& missing) {
    // Covers keys past the end of the stored list: 2 stored keys against 3 wanted give true at
    // once. The loop below adds the gaps inside the list. The value means something only when the
    // function returns true.
    missing = stored.keys.size() < spec.keys.size();
    if (stored.recordLength != spec.recordLength || stored.variableLength != spec.variableLength ||
        stored.keys.size() > spec.keys.size())
        return false;
    for (size_t k = 0; k < stored.keys.size(); ++k) {
        // Tested before the check for an empty key, so a key without segments in both definitions
        // counts as equal and not as missing.
        if (SameKey(stored.keys[k], spec.keys[k]))
            continue;
        // A stored key that has segments but differs is a changed key, not a missing one. Filling
        // in keys cannot mend that, so the whole definition is refused.
        if (!stored.keys[k].segments.empty())
            return false;
        missing = true;
    }
    return true;
}

// Every record of `from` (read by its stored definition) into the empty
// table `to` with its position and stamp, its key images made by `spec`.
// The records are read first: a walk of the store does not go on past a
// write into the same store.
int16_t CopyWithKeys(Store& store, const std::string& from, const FileSpec& fromSpec, const std::string& to,
                     const FileSpec& spec) {
    struct TStoredRow {
        int64_t position;
        int64_t stamp;
        std::vector<uint8_t> record;
    };
    std::vector<TStoredRow> rows;
    {
        // The source table lives only in this block and is closed before the target is opened and
        // written.
        std::unique_ptr<Table> source;
        int16_t result = store.Open(from, fromSpec, source);
        if (result != status::kOk)
            return result;
        Cursor& walk = source->Walk();
        walk.Start(-1, Direction::Forward, nullptr, 0, 0, false);
        RowView row;
        // The bytes are copied out because `row` only points at the record and is filled anew by
        // the next step.
        while ((result = walk.Next(row)) == status::kOk)
            rows.push_back({row.position, row.stamp, std::vector<uint8_t>(row.record, row.record + row.recordLength)});
        // A complete walk ends with `kEndOfFile`. Another status means it broke off early, and the
        // rows read so far must not pass for the whole file.
        if (result != status::kEndOfFile)
            return result;
        uint32_t count = 0;
        result = source->Count(-1, count);
        if (result != status::kOk)
            return result;
        // The caller drops the old table after this copy, so a walk that came up short of the
        // table's own count has to stop it here.
        if (count != rows.size())
            return status::kIoError;
    }
    std::unique_ptr<Table> target;
    int16_t result = store.Open(to, spec, target);
    if (result != status::kOk)
        return result;
    // One buffer per key, kept off the stack and reused for each row. The pointers in `keys`
    // therefore hold good only until the next row is encoded.
    static thread_local uint8_t images[kMaxKeys][kMaxKeyLength + 1];
    for (const TStoredRow& row : rows) {
        KeyImages keys;
        for (size_t k = 0; k < spec.keys.size(); ++k) {
            uint16_t length = 0;
            const bool indexed = EncodeRecordKey(spec.keys[k], row.record.data(), images[k], length);
            // A null pointer tells `Place` that this record has no entry in key `k`, as
            // `EncodeRecordKey` decided.
            keys.data[k] = indexed ? images[k] : nullptr;
            keys.length[k] = length;
        }
        result = target->Place(row.position, row.stamp, row.record.data(), uint32_t(row.record.size()), keys);
        if (result != status::kOk)
            return result;
    }
    // Counted again on the written side: a copy with a different number of rows is an error even
    // though each `Place` reported success.
    uint32_t copied = 0;
    result = target->Count(-1, copied);
    return result != status::kOk ? result : copied == rows.size() ? status::kOk : status::kIoError;
}

} // namespace

bool RecordFileExists(const std::string& path) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    Held held(engine, path, false);
    TableDefinition definition;
    // A store that cannot be acquired or a definition that cannot be loaded also reads as false,
    // so false does not tell absence from failure.
    return held.status == status::kOk && held.store->Load(held.name, definition) == status::kOk;
}

namespace {

enum class Made { Empty, WithRows, ForFill };

int16_t MakeFromTemplate(const std::string& templatePath, const std::string& path, Made made) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    // The template comes first: if it cannot be acquired, the target's store is not asked for with
    // `create` set.
    Held from(engine, templatePath, false);
    if (from.status != status::kOk)
        return from.status;
    Held to(engine, path, true);
    if (to.status != status::kOk)
        return to.status;
    // Only the target is claimed. The template is just read, so it may stay open elsewhere.
    if (const int16_t claimed = to.Claim(); claimed != status::kOk)
        return claimed;
    // `Empty` and `WithRows` differ only in the last argument of `CopyFrom`; `ForFill` takes a
    // separate store call.
    return made == Made::ForFill ? to.store->CopyForFill(*from.store, from.name, to.name)
                                 : to.store->CopyFrom(*from.store, from.name, to.name, made == Made::WithRows);
}

} // namespace

int16_t CreateFromTemplate(const std::string& templatePath, const std::string& path, bool withRows) {
    return MakeFromTemplate(templatePath, path, withRows ? Made::WithRows : Made::Empty);
}

int16_t CreateForFill(const std::string& templatePath, const std::string& path) {
    return MakeFromTemplate(templatePath, path, Made::ForFill);
}

int16_t BuildKeys(const std::string& path) {
    return OnHeldFile(path, true, [](Store& store, const std::string& name) { return store.BuildKeys(name); });
}

int16_t CopyRecordFile(const std::string& from, const std::string& to) { return CreateFromTemplate(from, to, true); }

int16_t RenameRecordFile(const std::string& fromPath, const std::string& toPath) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    Held from(engine, fromPath, false);
    if (from.status != status::kOk)
        return from.status;
    Held to(engine, toPath, true);
    if (to.status != status::kOk)
        return to.status;
    // Both names are claimed before anything changes, since the old one disappears and the new one
    // comes into being. If the second claim fails, the first is given up on return.
    if (const int16_t claimed = from.Claim(); claimed != status::kOk)
        return claimed;
    if (const int16_t claimed = to.Claim(); claimed != status::kOk)
        return claimed;
    // Within one store the table only changes its name. Between two stores it has to be copied and
    // then dropped, which is the rest of this function.
    if (from.store == to.store)
        return from.store->Rename(from.name, to.name);
    TableDefinition definition;
    // Checked before the verb begins, so a move to another store does not copy over a record file
    // already there.
    if (to.store->Load(to.name, definition) == status::kOk)
        return status::kFileExists;
    Backend& storage = engine.Storage();
    int16_t result = storage.BeginVerb();
    if (result != status::kOk)
        return result;
    // The source is dropped only after the copy succeeded, and both happen inside one verb, so
    // `EndVerb` is given a single outcome for the pair.
    result = to.store->CopyFrom(*from.store, from.name, to.name, true);
    if (result == status::kOk)
        result = from.store->Drop(from.name);
    const int16_t ended = storage.EndVerb(result == status::kOk);
    // The error of the step that failed is more telling than that of ending the verb, so `ended`
    // counts only when the steps went well.
    return result != status::kOk ? result : ended;
}

int16_t DeleteRecordFile(const std::string& path) {
    return OnHeldFile(path, true, [](Store& store, const std::string& name) { return store.Drop(name); });
}

int16_t ReplaceRecordFiles(const std::string& path, const std::string& replacement, const std::string& backup) {
    // A single swap is a list of one and goes through the same checks as many.
    return ReplaceRecordFiles(std::vector<RecordFileSwap>{{path, replacement, backup}});
}

int16_t ReplaceRecordFiles(const std::vector<RecordFileSwap>& swaps) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    Backend& storage = engine.Storage();
    if (storage.InTransaction())
        return status::kTransactionActive;
    struct THeldSwap {
        // `kept` stays null when the swap names no backup. The pointers are needed because a
        // `Held` can be neither copied nor moved when the vector grows.
        std::unique_ptr<Held> original, copy, kept;
    };
    std::vector<THeldSwap> held;
    std::vector<std::string> names;
    for (const RecordFileSwap& swap : swaps) {
        // This reference is good only for the current round, as the next `emplace_back` may move
        // the elements.
        THeldSwap& one = held.emplace_back();
        one.original = std::make_unique<Held>(engine, swap.path, false);
        if (one.original->status != status::kOk)
            return one.original->status;
        one.copy = std::make_unique<Held>(engine, swap.replacement, false);
        if (one.copy->status != status::kOk)
            return one.copy->status;
        if (!swap.backup.empty()) {
            one.kept = std::make_unique<Held>(engine, swap.backup, false);
            if (one.kept->status != status::kOk)
                return one.kept->status;
        }
        for (const Held* file : {one.original.get(), one.copy.get(), one.kept.get()}) {
            if (!file)
                continue;
            // The swap is done by renaming inside one store, so each file must live in the store
            // of the first original. No name may occur twice, either within a swap or across
            // swaps: a file that is the backup of one and the replacement of another is refused.
            if (file->store != held.front().original->store ||
                std::find(names.begin(), names.end(), file->name) != names.end())
                return status::kInvalidFileName;
            names.push_back(file->name);
        }
    }
    // Claims start only when the whole list has passed the checks above. Just the originals may be
    // taken over from this process's own exclusive open; replacements and backups need a fresh
    // claim.
    for (THeldSwap& one : held) {
        if (const int16_t claimed = one.original->ClaimOrTakeOver(); claimed != status::kOk)
            return claimed;
        if (const int16_t claimed = one.copy->Claim(); claimed != status::kOk)
            return claimed;
        if (one.kept) {
            if (const int16_t claimed = one.kept->Claim(); claimed != status::kOk)
                return claimed;
        }
    }
    // An empty list is a success, and must be caught before `front()` below.
    if (held.empty())
        return status::kOk;
    Store& store = *held.front().original->store;
    std::vector<bool> present;
    for (const THeldSwap& one : held) {
        TableDefinition definition;
        // All swaps are examined before the first change: a missing replacement or an existing
        // backup ends the call with nothing renamed.
        if (store.Load(one.copy->name, definition) != status::kOk)
            return status::kFileNotFound;
        if (one.kept && store.Load(one.kept->name, definition) == status::kOk)
            return status::kFileExists;
        // The original need not exist. The answers are kept in the order of `held`, so
        // `present[i]` belongs to `held[i]`.
        present.push_back(store.Load(one.original->name, definition) == status::kOk);
    }
    int16_t result = storage.BeginVerb();
    if (result != status::kOk)
        return result;
    for (size_t i = 0; i < held.size() && result == status::kOk; ++i) {
        const THeldSwap& one = held[i];
        // The original's name must be free before the replacement can take it. With path A,
        // replacement B and backup C, A becomes C and then B becomes A; without a backup A is
        // dropped. If A was not there, only B is renamed and no backup arises.
        if (present[i])
            result = one.kept ? store.Rename(one.original->name, one.kept->name) : store.Drop(one.original->name);
        if (result == status::kOk)
            result = store.Rename(one.copy->name, one.original->name);
    }
    const int16_t ended = storage.EndVerb(result == status::kOk);
    return result != status::kOk ? result : ended;
}

int16_t AddMissingKeys(const std::string& path, const FileSpec& spec, bool& added) {
    added = false;
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    Held held(engine, path, false);
    if (held.status != status::kOk)
        return held.status;
    TableDefinition stored;
    int16_t result = held.store->Load(held.name, stored);
    if (result != status::kOk)
        return result;
    bool missing = false;
    if (!LacksOnlyKeys(stored.spec, spec, missing))
        return status::kInvalidOperation;
    // Returns before the claim, so a file that already has its keys passes even while others have
    // it open.
    if (!missing)
        return status::kOk;
    if (const int16_t claimed = held.Claim(); claimed != status::kOk)
        return claimed;
    // The records go into a new table of the full definition, which then
    // takes the file's place.
    const std::string building = held.name + "$KEYS";
    Backend& storage = engine.Storage();
    result = storage.BeginVerb();
    if (result != status::kOk)
        return result;
    result = held.store->Create(building, spec);
    // `Create` gets only the specification, so the owner and its mode are carried over separately;
    // otherwise the rebuilt file would lose them.
    if (result == status::kOk && !stored.owner.empty())
        result = held.store->SetOwner(building, stored.owner, stored.ownerMode);
    if (result == status::kOk)
        result = CopyWithKeys(*held.store, held.name, stored.spec, building, spec);
    // The old table goes only after the copy has been counted and found complete, and its name is
    // then free for the rename.
    if (result == status::kOk)
        result = held.store->Drop(held.name);
    if (result == status::kOk)
        result = held.store->Rename(building, held.name);
    const int16_t ended = storage.EndVerb(result == status::kOk);
    // Set only when the verb itself has ended well, so a caller never sees true together with an
    // error.
    added = result == status::kOk && ended == status::kOk;
    return result != status::kOk ? result : ended;
}

int16_t ListRecordFiles(const std::string& folder, const std::string& pattern, std::vector<std::string>& names) {
    names.clear();
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    const std::string resolved = ResolveFolder(folder);
    if (resolved.empty())
        return status::kFileNotFound;
    Store* store = nullptr;
    int16_t result = engine.AcquireFile(StoreFileOf(resolved), false, store);
    if (result == status::kFileNotFound)  // a folder without a store holds no record file
        return status::kOk;
    if (result != status::kOk)
        return result;
    std::vector<std::string> all;
    result = store->List(all);
    // `all` holds its own strings, so the store can go back before the names are filtered. This
    // also runs when `List` failed.
    engine.Storage().Release(store);
    for (const std::string& name : all)
        if (MatchesPattern(pattern, name))
            names.push_back(name);
    return result;
}

namespace {

// The table `fromName` of `from` into the standalone file as `name`; the
// engine's mutex is held.
int16_t ExportTable(Engine& engine, Store& from, const std::string& fromName, const std::string& name,
                    const std::string& file) {
    const std::string target = StandalonePath(file);
    if (target.empty())
        return status::kCreateIoError;
    std::error_code error;
    // An earlier file goes first, to keep its tables out of the new one: `ImportRecordFile`
    // accepts only a file with exactly one table.
    std::filesystem::remove(target, error);
    Store* store = nullptr;
    int16_t result = engine.AcquireFile(target, true, store);
    if (result != status::kOk)
        return result;
    result = store->CopyFrom(from, fromName, name, true);
    // Closed and not just released, as the store was opened for this one file, which is handed to
    // the caller as a finished export.
    engine.Storage().Close(store);
    return result;
}

} // namespace

int16_t ExportRecordFile(const std::string& path, const std::string& file) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    if (engine.Storage().InTransaction())
        return status::kTransactionActive;
    Held from(engine, path, false);
    if (from.status != status::kOk)
        return from.status;
    return ExportTable(engine, *from.store, from.name, from.name, file);
}

int16_t ExportRecordFiles(const std::vector<std::string>& paths, const std::vector<std::string>& files) {
    if (paths.size() != files.size())
        return status::kInvalidOperation;
    if (paths.empty())
        return status::kOk;
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    Backend& storage = engine.Storage();
    if (storage.InTransaction())
        return status::kTransactionActive;
    const std::filesystem::path folder = std::filesystem::path(StandalonePath(files.front())).parent_path() / "#snapshot";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    // `create_directories` also returns false when the folder already exists, so a leftover that
    // `remove_all` could not clear ends the export here.
    if (!std::filesystem::create_directories(folder, error))
        return status::kCreateIoError;
    Store* snapshot = nullptr;
    int16_t result = engine.AcquireFile(StoreFileOf(folder.string()), true, snapshot);
    if (result != status::kOk) {
        std::filesystem::remove_all(folder, error);
        return result;
    }
    // Every source store is taken before the verb: inside it no store left
    // unused by earlier work can be let go to make room for one.
    std::vector<std::unique_ptr<Held>> sources;
    std::vector<std::string> names;
    for (size_t i = 0; i < paths.size() && result == status::kOk; ++i) {
        sources.push_back(std::make_unique<Held>(engine, paths[i], false));
        result = sources.back()->status;
        names.push_back(sources.back()->name);
    }
    // The copies read their files inside one verb, so under one read
    // transaction: what another process commits meanwhile is in none of
    // them or in all.
    if (result == status::kOk)
        result = storage.BeginVerb(true);
    if (result == status::kOk) {
        // Tables are numbered in the snapshot because files from different folders may share a
        // name: two files both called X become F0.BDT and F1.BDT. `names` keeps the real name for
        // the export below.
        for (size_t i = 0; i < paths.size() && result == status::kOk; ++i)
            result = snapshot->CopyFrom(*sources[i]->store, names[i], "F" + std::to_string(i) + ".BDT", true);
        const int16_t ended = storage.EndVerb(result == status::kOk);
        if (result == status::kOk)
            result = ended;
    }
    // The standalone files are written from the snapshot after the verb has ended, so its read
    // transaction does not last through this second copy.
    for (size_t i = 0; i < paths.size() && result == status::kOk; ++i)
        result = ExportTable(engine, *snapshot, "F" + std::to_string(i) + ".BDT", names[i], files[i]);
    // The store is closed before its folder is deleted, as an open file may not be removable. Both
    // lines are reached after a failed copy too.
    storage.Close(snapshot);
    std::filesystem::remove_all(folder, error);
    return result;
}

int16_t ImportRecordFile(const std::string& file, const std::string& path) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    if (engine.Storage().InTransaction())
        return status::kTransactionActive;
    const std::string source = StandalonePath(file);
    // Checked before the target is acquired with `create` set, so a wrong file name leaves the
    // target's folder alone.
    if (source.empty() || !std::filesystem::exists(source))
        return status::kFileNotFound;
    Held to(engine, path, true);
    if (to.status != status::kOk)
        return to.status;
    if (const int16_t claimed = to.Claim(); claimed != status::kOk)
        return claimed;
    Store* store = nullptr;
    int16_t result = engine.AcquireFile(source, false, store);
    if (result != status::kOk)
        return result;
    std::vector<std::string> names;
    result = store->List(names);
    // With no table there is nothing to import, and with several there is no telling which one is
    // meant.
    if (result == status::kOk && names.size() != 1)
        result = status::kNotARecordFile;
    // The table takes the name from `path`; the name it bears inside the file does not matter.
    if (result == status::kOk)
        result = to.store->CopyFrom(*store, names.front(), to.name, true);
    engine.Storage().Close(store);
    return result;
}

int16_t CompareRecordFiles(const std::string& a, const std::string& b, long& records, std::string& difference) {
    records = 0;
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    Held left(engine, a, false), right(engine, b, false);
    if (left.status != status::kOk || right.status != status::kOk)
        return left.status != status::kOk ? left.status : right.status;
    TableDefinition one, two;
    int16_t result = left.store->Load(left.name, one);
    if (result == status::kOk)
        result = right.store->Load(right.name, two);
    if (result != status::kOk)
        return result;
    // Definitions are compared in encoded form, so one comparison covers all that the encoding
    // holds. Record comparison starts only when these and the owners agree.
    if (EncodeFileSpec(one.spec) != EncodeFileSpec(two.spec) || one.owner != two.owner ||
        one.ownerMode != two.ownerMode) {
        difference = "eltérő definíció vagy tulajdonos";
        return status::kIoError;
    }
    std::unique_ptr<Table> first, second;
    result = left.store->Open(left.name, one.spec, first);
    if (result == status::kOk)
        result = right.store->Open(right.name, two.spec, second);
    if (result != status::kOk)
        return result;
    // Both files are walked in step with the same arguments, so equal files must yield the same
    // record in each round.
    Cursor& x = first->Walk();
    Cursor& y = second->Walk();
    x.Start(-1, Direction::Forward, nullptr, 0, 0, false);
    y.Start(-1, Direction::Forward, nullptr, 0, 0, false);
    for (;;) {
        RowView p, q;
        const int16_t s = x.Next(p), t = y.Next(q);
        if (s == status::kEndOfFile && t == status::kEndOfFile)
            return status::kOk;
        // One side ended or failed. With 5 records on the left and 4 on the right, the fifth round
        // gives `kOk` and `kEndOfFile`: the result is `kIoError`, the text speaks of a differing
        // record count, and `records` stays at 4.
        if (s != status::kOk || t != status::kOk) {
            difference = s == t ? "olvasási hiba " + std::to_string(s) : "eltérő rekordszám";
            return s != status::kOk && s != status::kEndOfFile ? s : status::kIoError;
        }
        // Lengths are compared before the bytes, so `memcmp` never reads past the shorter record.
        // Stamps are left out: files that differ only in them count as equal.
        if (p.position != q.position || p.recordLength != q.recordLength ||
            std::memcmp(p.record, q.record, p.recordLength) != 0) {
            difference = "eltérő rekord a(z) " + std::to_string(p.position) + ". pozíción";
            return status::kIoError;
        }
        ++records;
    }
}

int16_t CheckRecordFile(const std::string& path, std::vector<std::string>& problems) {
    // No claim is made, so a file can be checked while it is in use.
    return OnHeldFile(path, false,
                      [&problems](Store& store, const std::string& name) { return store.Check(name, problems); });
}

int16_t CheckFolder(const std::string& folder, std::vector<std::string>& problems) {
    Engine& engine = Engine::Instance();
    std::lock_guard<std::mutex> lock(engine.Mutex());
    const std::string resolved = ResolveFolder(folder);
    if (resolved.empty())
        return status::kFileNotFound;
    Store* store = nullptr;
    const int16_t result = engine.AcquireFile(StoreFileOf(resolved), false, store);
    // A folder whose store cannot be acquired is an error here, whereas `ListRecordFiles` turns
    // `kFileNotFound` at this point into an empty list.
    if (result != status::kOk)
        return result;
    const int16_t checked = store->Check(std::string(), problems);
    engine.Storage().Release(store);
    return checked;
}

void SetBusyTimeout(int milliseconds) {
    Engine& engine = Engine::Instance();
    // Waits for a verb in progress, so the timeout does not change in the middle of one.
    std::lock_guard<std::mutex> lock(engine.Mutex());
    engine.SetBusyTimeout(milliseconds);
}

} // namespace engine
