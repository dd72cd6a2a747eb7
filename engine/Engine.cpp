/*
 * Takes each BTRCALL from the process mutex to its status: the position block is resolved to an
 * open file, the locks the operation needs are taken, and the operation runs on that file. The
 * open files and the backend are shared by all threads and are touched only with the mutex held,
 * by callers as well as by the background thread that lets idle reads go. Open and Close keep
 * three things in step: the store's use count with the backend, the claim that other processes
 * see, and the slot the block points to. Begin notes where each handle stands, and a transaction
 * that does not commit puts the handles back from those notes.
 */
#include "engine/Engine.h"

#include "engine/OwnerName.h"
#include "engine/Paths.h"
#include "engine/btrcall.h"

#include <chrono>
#include <cstring>

namespace engine {
namespace {

constexpr uint8_t kMagic[4] = {'U', 'G', 'Y', 'E'};
// Walks left open between calls and reads held between calls keep a read
// lock on their stores; outside a transaction they are let go this often,
// however busy the reader, so that writers elsewhere wait at most this long.
constexpr auto kReadHold = std::chrono::milliseconds(20);

// Open writes this to the front of the caller's position block. The slot finds the file quickly,
// and the serial tells a reused slot from the old one: if slot 2 held serial 5 and now holds
// serial 9, a leftover copy of the first block no longer matches.
struct BlockHeader {
    uint8_t magic[4];
    uint32_t slot;
    uint32_t serial;
};

// Tests a range, so it relies on the key reads having consecutive codes from kGetEqual to
// kGetLast.
bool IsKeyGet(uint16_t op) { return op >= op::kGetEqual && op <= op::kGetLast; }

} // namespace

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

// The thread starts in the body, when the mutex, the condition variable and the backend it uses
// are already built.
Engine::Engine() : backend_(std::make_unique<InstallationBackend>()) {
    reaper_ = std::thread([this] { Reap(); });
}

// The mutex is let go before the join, because Reap must take it again to see stopping_ and
// return; joining with it held would deadlock.
Engine::~Engine() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    reaper_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    // The open files own tables that came from the backend's stores, so they go before the backend
    // does.
    files_.clear();
    backend_.reset();
}

// wait_for gives up the mutex while it sleeps and holds it again on return, so parking falls
// between two calls and not in the middle of one. During a transaction nothing is parked.
void Engine::Reap() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kReadHold);
        if (!backend_->InTransaction())
            backend_->ParkCursors();
    }
}

// Checks the block step by step: the slot is used as an index only after the mark and the range
// fit, and the file counts only if its serial is the block's. The header is copied out, so the
// caller's block needs no alignment.
OpenFile* Engine::FileOf(void* posBlock) {
    if (posBlock == nullptr)
        return nullptr;
    BlockHeader header;
    std::memcpy(&header, posBlock, sizeof header);
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.slot >= files_.size())
        return nullptr;
    OpenFile* file = files_[header.slot].get();
    return file != nullptr && file->serial == header.serial ? file : nullptr;
}

int16_t Engine::AcquireFile(const std::string& file, bool create, Store*& store) {
    return backend_->Acquire(file, create, store);
}

// On success the caller holds one use of the store and must give it back with Release; on failure
// there is nothing to release.
int16_t Engine::AcquireStore(const std::string& path, bool create, Store*& store, std::string& name) {
    std::string folder;
    const int16_t split = SplitRecordPath(path, folder, name);
    if (split != status::kOk)
        return split;
    const std::string resolved = ResolveFolder(folder);
    if (resolved.empty())
        return create ? status::kCreateIoError : status::kFileNotFound;
    return backend_->Acquire(StoreFileOf(resolved), create, store);
}

bool Engine::IsOpen(const Store* store, const std::string& name) const {
    for (const auto& file : files_)
        if (file && file->store == store && file->name == name)
            return true;
    return false;
}

// A claim speaks to other processes, so the handles of this one are looked through first.
int16_t Engine::ClaimWhole(Store* store, const std::string& name) {
    return IsOpen(store, name) ? status::kFileLocked : store->Claim(name, true);
}

// Unlike Close, this does not call Unclaim: the exclusive claim stays in force without a gap and
// becomes the caller's. The old position block then points to an empty slot and is answered as not
// open. One match settles the question, since Open lets no second handle exist beside an exclusive
// one.
bool Engine::TakeOverExclusive(Store* store, const std::string& name) {
    for (auto& file : files_) {
        if (!file || file->store != store || file->name != name)
            continue;
        if (!file->exclusive)
            return false;
        file.reset();
        backend_->Release(store);
        return true;
    }
    return false;
}

int16_t Engine::Dispatch(uint16_t op, void* posBlock, const Call& call) {
    // These operations need no open file, so they are handled before the position block is looked
    // at.
    switch (op) {
    case op::kOpen:
        return Open(posBlock, call);
    case op::kCreate:
        return Create(call);
    case op::kBeginTransaction:
    case op::kBeginConcurrentTransaction:
        return BeginTransaction();
    case op::kEndTransaction:
        return EndTransaction();
    case op::kAbortTransaction:
        return AbortTransaction();
    default:
        break;
    }
    // A key-only read is the plain read's code plus a bias: kGetEqual + kKeyOnlyBias becomes base
    // kGetEqual with keyOnly set, and from here on only base is tested.
    const bool keyOnly = op >= op::kGetEqual + op::kKeyOnlyBias && op <= op::kGetLast + op::kKeyOnlyBias;
    const uint16_t base = keyOnly ? uint16_t(op - op::kKeyOnlyBias) : op;
    const bool known = base == op::kClose || base == op::kInsert || base == op::kUpdate || base == op::kDelete ||
                       IsKeyGet(base) || base == op::kStat || base == op::kGetPosition || base == op::kGetDirect ||
                       base == op::kStepNext || base == op::kSetOwner || base == op::kClearOwner ||
                       (base >= op::kStepFirst && base <= op::kStepPreviousExtended) ||
                       base == op::kGetByPercentage || base == op::kFindPercentage;
    // Tested before the block, so an unknown code gets this status even when the block is not open
    // either.
    if (!known)
        return status::kInvalidOperation;
    OpenFile* file = FileOf(posBlock);
    if (file == nullptr)
        return status::kFileNotOpen;
    // Invariant 10: a handle that may write locks its store at the
    // transaction's first touch of it, so that what it reads there is what
    // it writes over.
    const bool touches = base != op::kClose && base != op::kStat && base != op::kGetPosition;
    if (touches && !file->readOnly && backend_->InTransaction())
        if (const int16_t locked = file->table->PrepareWrite(); locked != status::kOk)
            return locked;
    const bool writes = base == op::kInsert || base == op::kUpdate || base == op::kDelete ||
                        base == op::kSetOwner || base == op::kClearOwner;
    // Writes skip the held reads, which belong to runs of reads outside a transaction.
    if (!touches || writes)
        return Perform(base, posBlock, *file, call, keyOnly);
    backend_->HoldReads();
    int16_t result = Perform(base, posBlock, *file, call, keyOnly);
    // The first attempt gave way to another process, so its result is dropped. With the held reads
    // let go, the second attempt can wait for the lock without blocking that process.
    if (backend_->ReadGaveWay()) {
        backend_->ParkCursors();
        backend_->HoldReads();
        result = Perform(base, posBlock, *file, call, keyOnly);
        // Ends the second read call as the backend requires; its answer is not needed, because
        // there is no third attempt.
        backend_->ReadGaveWay();
    }
    return result;
}

// The default branch takes the remaining key reads. It relies on Dispatch having turned unknown
// codes away.
int16_t Engine::Perform(uint16_t base, void* posBlock, OpenFile& file, const Call& call, bool keyOnly) {
    switch (base) {
    case op::kClose: return Close(posBlock, file);
    case op::kInsert: return Insert(file, call);
    case op::kUpdate: return Update(file, call);
    case op::kDelete: return Delete(file);
    case op::kGetNext: return GetNeighbour(file, Direction::Forward, call, keyOnly);
    case op::kGetPrevious: return GetNeighbour(file, Direction::Backward, call, keyOnly);
    case op::kStat: return Stat(file, call);
    case op::kGetPosition: return GetPosition(file, call);
    case op::kGetDirect: return GetDirect(file, call);
    case op::kSetOwner: return SetOwner(file, call);
    case op::kClearOwner: return ClearOwner(file);
    case op::kGetByPercentage: return GetByPercentage(file, call);
    case op::kFindPercentage: return FindPercentage(file, call);
    case op::kStepFirst:
    case op::kStepLast:
    case op::kStepNext:
    case op::kStepPrevious:
        return Step(file, base, call);
    case op::kGetNextExtended:
    case op::kGetPreviousExtended:
    case op::kStepNextExtended:
    case op::kStepPreviousExtended:
        return Extended(file, base, call);
    default:
        return GetByKey(file, base, call, keyOnly);
    }
}

// A file opened after this point keeps an empty atBegin, so an abort leaves it without a position
// if it has read anything.
int16_t Engine::BeginTransaction() {
    const int16_t result = backend_->Begin();
    if (result != status::kOk)
        return result;
    for (const auto& file : files_) {
        if (!file)
            continue;
        OpenFile::Standing& at = file->atBegin;
        at.hasPosition = file->hasPosition;
        at.current = file->current;
        at.path = file->path;
        at.position = file->position;
        at.stamp = file->stamp;
        at.imageLength = file->imageLength;
        std::memcpy(at.image, file->image, file->imageLength);
    }
    return status::kOk;
}

int16_t Engine::EndTransaction() {
    const int16_t result = backend_->Commit();
    // When the commit fails but the transaction is still running, the handles stay as they are and
    // the caller may still abort.
    if (result != status::kOk && !backend_->InTransaction())
        StandAfterAbort();  // the store rolled the transaction back itself
    return result;
}

int16_t Engine::AbortTransaction() {
    // Read before the rollback, which ends the transaction. An abort with none running must not
    // move handles back to the notes of an earlier one.
    const bool running = backend_->InTransaction();
    const int16_t result = backend_->Rollback();
    if (running)
        StandAfterAbort();
    return result;
}

void Engine::StandAfterAbort() {
    for (const auto& entry : files_) {
        if (!entry)
            continue;
        OpenFile& file = *entry;
        const OpenFile::Standing& at = file.atBegin;
        // Cleared for unmoved handles too, since the rollback leaves no walk they could continue
        // on.
        file.onCursor = false;
        const bool moved = file.hasPosition != at.hasPosition || file.current != at.current ||
                           file.position != at.position || file.stamp != at.stamp || file.path != at.path;
        if (!moved)
            continue;
        // Example: a handle at position 7 with stamp 3 updates the record and gets stamp 4. After
        // the abort the stored record has stamp 3 again, so the handle takes 3 back and a retried
        // update matches.
        if (at.current && file.current && file.position == at.position) {
            file.stamp = at.stamp;
            file.path = at.path;
            file.imageLength = at.imageLength;
            std::memcpy(file.image, at.image, at.imageLength);
        } else {
            // The handle stood elsewhere at Begin, or on no record, or has deleted its record
            // since, so it must read again before it can update or delete.
            file.hasPosition = file.current = false;
            file.path = -1;
        }
    }
}

// The steps share one result, and each runs only while it is still 0. The caller's block is
// written at the very end, so a failed open leaves it unchanged.
int16_t Engine::Open(void* posBlock, const Call& call) {
    if (posBlock == nullptr)
        return status::kInvalidOperation;
    const std::string path = PathFromKeyBuffer(call.key, call.keyLen);
    Store* store = nullptr;
    std::string name;
    int16_t result = AcquireStore(path, false, store, name);
    if (result != status::kOk)
        return result;
    TableDefinition definition;
    result = store->Load(name, definition);
    auto file = std::make_unique<OpenFile>();
    file->readOnly = call.keyNum == openmode::kReadOnly;
    file->exclusive = call.keyNum == openmode::kExclusive;
    if (result == status::kOk && !definition.owner.empty()) {
        const std::string owner = OwnerFromBuffer(call.data, call.dataLen != nullptr ? *call.dataLen : 0);
        file->ownerVerified = OwnerMatches(definition.owner, owner);
        // Modes 1 and 3 let a file be read without its owner name.
        const bool readable = definition.ownerMode == 1 || definition.ownerMode == 3;
        // Where the mode allows reading without the name, only an empty name gets in, and then
        // read-only; a wrong name is refused in every mode.
        if (!file->ownerVerified && !(readable && owner.empty()))
            result = status::kInvalidOwner;
        else if (!file->ownerVerified)
            file->readOnly = true;
    }
    // Exclusive use conflicts in both directions: with a handle that is already exclusive, and
    // with any open handle when this one asks for it.
    for (const auto& other : files_) {
        if (result == status::kOk && other && other->store == store && other->name == name &&
            (other->exclusive || file->exclusive))
            result = status::kIncompatibleMode;
    }
    // Remembers whether the claim was taken, so that a later failure gives back only what this
    // call holds.
    bool claimed = false;
    if (result == status::kOk) {
        result = store->Claim(name, file->exclusive);
        claimed = result == status::kOk;
    }
    if (result == status::kOk)
        result = store->Open(name, definition.spec, file->table);
    if (result != status::kOk) {
        if (claimed)
            store->Unclaim(name, file->exclusive);
        backend_->Release(store);
        return result;
    }
    file->store = store;
    file->name = name;
    file->spec = std::move(definition.spec);
    // A key's length is the sum of its segments: segments of 4 and 10 bytes give 14.
    for (const KeySpec& key : file->spec.keys) {
        uint16_t length = 0;
        for (const SegmentSpec& seg : key.segments)
            length = uint16_t(length + seg.length);
        file->keyLength.push_back(length);
    }
    file->descriptor.reserve(512);
    file->filter.terms.reserve(32);
    file->filter.fields.reserve(4);
    // Takes the lowest free slot, so the list grows only when every slot is in use; the new serial
    // keeps blocks of the slot's former file from matching.
    size_t slot = 0;
    while (slot < files_.size() && files_[slot])
        ++slot;
    if (slot == files_.size())
        files_.emplace_back();
    file->serial = nextSerial_++;
    BlockHeader header;
    std::memcpy(header.magic, kMagic, 4);
    header.slot = uint32_t(slot);
    header.serial = file->serial;
    std::memset(posBlock, 0, kPosBlockSize);
    std::memcpy(posBlock, &header, sizeof header);
    files_[slot] = std::move(file);
    return status::kOk;
}

// Reads the header unchecked, because Dispatch has already matched this block to the file.
int16_t Engine::Close(void* posBlock, OpenFile& file) {
    BlockHeader header;
    std::memcpy(&header, posBlock, sizeof header);
    // Copied out because resetting the slot destroys the object `file` refers to. The claim is
    // ended before that, while the name still exists, and the store is released once its table is
    // gone.
    Store* store = file.store;
    store->Unclaim(file.name, file.exclusive);
    files_[header.slot].reset();
    backend_->Release(store);
    // Wipes the mark, so a second Close with this block is answered as not open.
    std::memset(posBlock, 0, kPosBlockSize);
    return status::kOk;
}

int16_t Engine::Create(const Call& call) {
    FileSpec spec;
    // Decoded first, so that a bad definition fails before a store is acquired or made.
    int16_t result = DecodeFileSpec(static_cast<const uint8_t*>(call.data),
                                    call.dataLen != nullptr ? *call.dataLen : 0, spec);
    if (result != status::kOk)
        return result;
    Store* store = nullptr;
    std::string name;
    result = AcquireStore(PathFromKeyBuffer(call.key, call.keyLen), true, store, name);
    if (result != status::kOk)
        return result;
    TableDefinition existing;
    // Creating may replace a table, so the name is claimed exclusively for the length of the call.
    result = ClaimWhole(store, name);
    if (result == status::kOk) {
        // Key number -1 asks to keep an existing file, so a successful Load means the name is
        // taken; with other values the file is replaced.
        if (call.keyNum == -1 && store->Load(name, existing) == status::kOk)
            result = status::kFileExists;
        else
            result = store->Create(name, spec);
        store->Unclaim(name, true);
    }
    backend_->Release(store);
    return result;
}

int16_t Engine::Stat(OpenFile& file, const Call& call) {
    const uint32_t room = call.dataLen != nullptr ? *call.dataLen : 0;
    // Counting walks a whole key; a caller whose buffer ends before the
    // count (bytes 6 to 9), as one asking for the record length, gets the
    // same bytes without it.
    uint32_t count = 0;
    if (room >= 10) {
        const int16_t counted = file.table->Count(-1, count);
        if (counted != status::kOk)
            return counted;
    }
    const std::vector<uint8_t> bytes = EncodeFileSpec(file.spec, count);
    const uint32_t copied = room < bytes.size() ? room : uint32_t(bytes.size());
    if (call.data != nullptr)
        std::memcpy(call.data, bytes.data(), copied);
    // A short buffer still gets the bytes that fit: with room for 4, the first 4 are copied, the
    // status says too short and the caller's length stays as it was.
    if (copied < bytes.size())
        return status::kDataBufferTooShort;
    *call.dataLen = copied;
    return status::kOk;
}

int16_t Engine::SetOwner(OpenFile& file, const Call& call) {
    TableDefinition definition;
    // Loaded afresh from the store, so an owner set since this handle was opened is noticed.
    int16_t result = file.store->Load(file.name, definition);
    if (result != status::kOk)
        return result;
    if (!definition.owner.empty())
        return status::kOwnerAlreadySet;
    if (call.keyNum < 0 || call.keyNum > 3)
        return status::kInvalidOperation;
    const std::string owner = OwnerFromBuffer(call.data, call.dataLen != nullptr ? *call.dataLen : 0);
    if (owner.empty())
        return status::kInvalidOwner;
    return file.store->SetOwner(file.name, HashOwner(owner), uint8_t(call.keyNum));
}

// ownerVerified is false for a handle that was let in read-only without the name; such a handle
// may not remove the owner. An empty hash stored with mode 0 means no owner.
int16_t Engine::ClearOwner(OpenFile& file) {
    if (!file.ownerVerified)
        return status::kInvalidOwner;
    return file.store->SetOwner(file.name, {}, 0);
}

} // namespace engine

extern "C" int16_t BTRCALL(uint16_t op, void* posBlock, void* dataBuf, uint32_t* dataLen, void* keyBuf,
                           uint8_t keyLen, int8_t keyNum) {
    engine::Engine& engine = engine::Engine::Instance();
    // Stands in for a missing length, so the operations can read and write through dataLen without
    // a null test; the data buffer then counts as 0 bytes long.
    uint32_t ignored = 0;
    const engine::Call call{dataBuf, dataLen != nullptr ? dataLen : &ignored, keyBuf, keyLen, keyNum};
    // Held for the whole operation, including its waits for other processes, so calls from several
    // threads run one after another.
    std::lock_guard<std::mutex> lock(engine.Mutex());
    return engine.Dispatch(op, posBlock, call);
}
