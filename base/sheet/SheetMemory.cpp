#include "base/sheet/SheetMemory.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace {

constexpr size_t kKeptChunkBytes = size_t(32) << 20;

// The chunks of pools gone, for any thread's next pool. Never destroyed: a
// sheet may go after the program's statics have.
struct TChunkCache {
    std::mutex lock;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::vector<size_t> sizes;
    size_t bytes = 0;
};

TChunkCache& ChunkCache()
{
    static auto* cache = new TChunkCache;
    return *cache;
}

} // namespace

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
        const auto kept = std::find(cache.sizes.rbegin(), cache.sizes.rend(), size);
        if (kept != cache.sizes.rend()) {
            const auto at = cache.sizes.rend() - kept - 1;
            TChunk chunk{std::move(cache.chunks[size_t(at)]), size};
            cache.chunks.erase(cache.chunks.begin() + at);
            cache.sizes.erase(cache.sizes.begin() + at);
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
        cache.sizes.push_back(chunk.size);
        cache.chunks.push_back(std::move(chunk.bytes));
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
