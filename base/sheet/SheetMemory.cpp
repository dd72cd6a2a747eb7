#include "base/sheet/SheetMemory.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <new>

namespace {

constexpr size_t kKeptChunkBytes = size_t(32) << 20;

} // namespace

// The chunks of pools gone, for any thread's next pool.
struct TSheetBlockPool::TChunkCache {
    std::mutex lock;
    std::vector<TChunk> chunks;
    size_t bytes = 0;
};

// Never destroyed: a sheet may go after the program's statics have.
TSheetBlockPool::TChunkCache& TSheetBlockPool::ChunkCache()
{
    static auto* cache = new TChunkCache;
    return *cache;
}

TSheetBlockPool::~TSheetBlockPool()
{
    KeepChunks(chunks_);
}

TSheetBlockPool::TChunk TSheetBlockPool::TakeChunk(size_t size)
{
    TChunkCache& cache = ChunkCache();
    {
        std::lock_guard guard(cache.lock);
        // The chunk kept last: its pages are the likeliest still in the caches.
        const auto kept = std::find_if(cache.chunks.rbegin(), cache.chunks.rend(),
                                       [size](const TChunk& chunk) { return chunk.size == size; });
        if (kept != cache.chunks.rend()) {
            TChunk chunk = std::move(*kept);
            cache.chunks.erase(std::next(kept).base());
            cache.bytes -= size;
            return chunk;
        }
    }
    return {std::make_unique_for_overwrite<std::byte[]>(size), size};
}

void TSheetBlockPool::KeepChunks(std::vector<TChunk>& chunks)
{
    TChunkCache& cache = ChunkCache();
    std::lock_guard guard(cache.lock);
    for (TChunk& chunk : chunks) {
        if (cache.bytes + chunk.size > kKeptChunkBytes)
            break; // the rest goes back to the heap with the pool
        cache.bytes += chunk.size;
        cache.chunks.push_back(std::move(chunk));
    }
}

void* TSheetBlockPool::do_allocate(size_t bytes, size_t alignment)
{
    if (!Pooled(bytes, alignment))
        return ::operator new(bytes, std::align_val_t(alignment));
    TFreeBlock*& freed = free_[SizeClass(bytes)];
    if (freed) {
        TFreeBlock* block = freed;
        freed = block->next;
        return block;
    }
    const size_t size = (SizeClass(bytes) + 1) * kStep;
    if (size_t(end_ - next_) < size) {
        // The rest of the chunk before stays unused: less than a block.
        chunks_.push_back(TakeChunk(nextChunk_));
        next_ = chunks_.back().bytes.get();
        end_ = next_ + nextChunk_;
        nextChunk_ = std::min(nextChunk_ * 2, kLargestChunk);
    }
    void* block = next_;
    next_ += size;
    return block;
}

void TSheetBlockPool::do_deallocate(void* block, size_t bytes, size_t alignment)
{
    if (!Pooled(bytes, alignment)) {
        ::operator delete(block, std::align_val_t(alignment));
        return;
    }
    auto* freed = static_cast<TFreeBlock*>(block);
    freed->next = free_[SizeClass(bytes)];
    free_[SizeClass(bytes)] = freed;
}
