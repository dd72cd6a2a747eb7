#include "base/sheet/SheetMemory.h"

#include <algorithm>
#include <new>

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
        auto chunk = std::make_unique_for_overwrite<std::byte[]>(nextChunk_);
        next_ = chunk.get();
        end_ = next_ + nextChunk_;
        chunks_.push_back(std::move(chunk));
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
