// A memory stream for data that grows in many small writes (documents,
// cached files): one heap block enlarged in large steps, so that repeated
// writes do not reallocate each time.
#pragma once

#include "base/core/Exceptions.h"

#include <cstdint>

class QIODevice;

// The memory block of a stream could not be allocated.
class EStreamError : public EBorvikaException {
public:
    using EBorvikaException::EBorvikaException;
};

class TXStream {
public:
    enum Origin { FromBeginning = 0, FromCurrent = 1, FromEnd = 2 };

    // A positive initial size allocates a block of that size at once.
    explicit TXStream(int64_t initialSize = 0);
    ~TXStream();
    TXStream(const TXStream&) = delete;
    TXStream& operator=(const TXStream&) = delete;

    // Up to count bytes from the position; 0 at or past the end or for a
    // negative position or count.
    int64_t Read(void* buffer, int64_t count);
    // count, or 0 for a negative position or count.
    int64_t Write(const void* buffer, int64_t count);
    // No range check: a negative position makes Read and Write return 0.
    int64_t Seek(int64_t offset, Origin origin);
    void SetSize(int64_t size);
    // Replaces the contents with the whole of source.
    void LoadFromStream(QIODevice& source);
    void Clear();

    int64_t Size() const { return size_; }
    int64_t Position() const { return position_; }
    int64_t Capacity() const { return capacity_; }
    const char* Memory() const { return memory_; }

private:
    void SetCapacity(int64_t capacity);

    char* memory_ = nullptr;
    int64_t size_ = 0;
    int64_t capacity_ = 0;
    int64_t position_ = 0;
    bool growthPolicy_ = false;
};
