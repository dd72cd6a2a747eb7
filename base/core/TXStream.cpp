#include "base/core/TXStream.h"

#include "base/core/TRst.h"

#include <QIODevice>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int64_t kOneMb = 1048576;
constexpr int64_t kTwoMb = 2097152;
constexpr int64_t kBlockStep = 65536;

[[noreturn]] void ThrowOutOfMemory()
{
    throw EStreamError(Tr("rsMemoryStreamError=Elfogyott a memória a memóriafolyam bővítésekor"));
}

} // namespace

TXStream::TXStream(int64_t initialSize)
{
    if (initialSize > 0)
        SetCapacity(initialSize);
    growthPolicy_ = true;
}

TXStream::~TXStream()
{
    Clear();
}

void TXStream::SetCapacity(int64_t capacity)
{
    const int64_t growth = capacity - capacity_;
    if (growth > 0 && growthPolicy_) {
        if (capacity_ > kTwoMb)
            capacity = capacity_ + (growth / kOneMb + 1) * kTwoMb;
        else if (capacity_ > kOneMb)
            capacity = capacity_ + (growth / kOneMb + 1) * kOneMb;
        else
            capacity = capacity_ + std::max(capacity_, 20 * growth);
    }
    if (capacity > 0 && capacity != size_)
        capacity = (capacity + kBlockStep - 1) / kBlockStep * kBlockStep;
    if (capacity == capacity_)
        return;
    if (capacity == 0) {
        std::free(memory_);
        memory_ = nullptr;
    } else {
        void* grown = std::realloc(memory_, size_t(capacity));
        if (!grown)
            ThrowOutOfMemory();
        memory_ = static_cast<char*>(grown);
    }
    capacity_ = capacity;
}

int64_t TXStream::Read(void* buffer, int64_t count)
{
    if (position_ < 0 || count < 0 || position_ >= size_)
        return 0;
    const int64_t n = std::min(count, size_ - position_);
    std::memcpy(buffer, memory_ + position_, size_t(n));
    position_ += n;
    return n;
}

int64_t TXStream::Write(const void* buffer, int64_t count)
{
    if (position_ < 0 || count < 0)
        return 0;
    const int64_t end = position_ + count;
    if (end > capacity_)
        SetCapacity(end);
    size_ = std::max(size_, end);
    if (count > 0)
        std::memcpy(memory_ + position_, buffer, size_t(count));
    position_ = end;
    return count;
}

int64_t TXStream::Seek(int64_t offset, Origin origin)
{
    switch (origin) {
    case FromBeginning:
        position_ = offset;
        break;
    case FromCurrent:
        position_ += offset;
        break;
    case FromEnd:
        position_ = size_ + offset;
        break;
    }
    return position_;
}

void TXStream::SetSize(int64_t size)
{
    if (size < 0)
        ThrowOutOfMemory();
    if (size > capacity_)
        SetCapacity(size);
    size_ = size;
    if (position_ > size_)
        position_ = size_;
}

void TXStream::LoadFromStream(QIODevice& source)
{
    source.seek(0);
    const int64_t total = source.size();
    SetSize(total);
    position_ = 0;
    if (total > 0 && source.read(memory_, total) != total)
        throw EStreamError(Tr("rsStreamReadError=A folyam nem olvasható végig"));
}

void TXStream::Clear()
{
    std::free(memory_);
    memory_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    position_ = 0;
}
