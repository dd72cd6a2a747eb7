// The memory of a sheet's rows and cells. A listing writes a row list of many
// small cell vectors on its thread and the window's thread frees them with
// the book: from the heap each costs an allocation and a free under the
// heap's lock (the freeing thread is not the allocating one, so neither
// finds the block in its thread's cache), from the sheet's own pool a few
// steps, and the pool goes back in a few large chunks.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <vector>

// Blocks by size in steps of 16 bytes up to 1 KiB, cut from chunks that grow
// from 64 KiB to 4 MiB; a freed block waits for the next block of its size.
// Larger blocks (the row list itself) come from the heap. A sheet is used by
// one thread at a time, so the pool takes no lock. The chunks of a pool that
// goes are kept, up to 32 MiB, for the pools after it (the next run of a
// listing): their pages are the program's already, where a fresh chunk's are
// faulted in one by one as the rows are written.
class TSheetBlockPool final : public std::pmr::memory_resource {
public:
    TSheetBlockPool() = default;
    ~TSheetBlockPool() override;
    TSheetBlockPool(const TSheetBlockPool&) = delete;
    TSheetBlockPool& operator=(const TSheetBlockPool&) = delete;

private:
    static constexpr size_t kStep = 16;
    static constexpr size_t kLargestBlock = 1024;
    static constexpr size_t kFirstChunk = size_t(64) << 10;
    static constexpr size_t kLargestChunk = size_t(4) << 20;

    static bool Pooled(size_t bytes, size_t alignment)
    {
        return bytes <= kLargestBlock && alignment <= kStep;
    }
    static size_t SizeClass(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kStep; }

    void* do_allocate(size_t bytes, size_t alignment) override;
    void do_deallocate(void* block, size_t bytes, size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    struct TFreeBlock {
        TFreeBlock* next;
    };
    struct TChunk {
        std::unique_ptr<std::byte[]> bytes;
        size_t size;
    };
    struct TChunkCache;
    static TChunkCache& ChunkCache();
    static TChunk TakeChunk(size_t size);
    static void KeepChunks(std::vector<TChunk>& chunks);

    std::array<TFreeBlock*, kLargestBlock / kStep> free_{};
    std::vector<TChunk> chunks_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    size_t nextChunk_ = kFirstChunk;
};

// A sheet's pool, held by the sheet. A copied sheet gets a pool of its own;
// a moved one shares its pool with what it was moved from, whose rows moved
// along still live in it. Assigned sheets keep their own pool: their row
// lists take the rows assigned into it.
class TSheetMemory {
public:
    TSheetMemory() : pool_(std::make_shared<TSheetBlockPool>()) {}
    TSheetMemory(const TSheetMemory&) : TSheetMemory() {}
    TSheetMemory(TSheetMemory&& other) noexcept : pool_(other.pool_) {}
    TSheetMemory& operator=(const TSheetMemory&) { return *this; }
    TSheetMemory& operator=(TSheetMemory&&) noexcept { return *this; }
    std::pmr::memory_resource* Resource() const { return pool_.get(); }

private:
    std::shared_ptr<TSheetBlockPool> pool_;
};
