// Exact-key reads of one record file for requests that mostly come in key
// order, as the article list asks for the stock and the prices of the
// articles it walks in code order: the reader keeps its own instance of
// the file on the record it read last and steps on with Get Next, which
// costs a fraction of a new key lookup. A request behind the last one, a
// repeated one (a refill) or one far ahead seeks again.
//
// The reader answers "no record" from what it read for an earlier request
// when that record lies beyond the new one; a record written there by
// another user since shows at the next refill.
#pragma once

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <cstring>
#include <memory>

// Order: static int Compare(const Record&, const Record&) ordering two
// records as the key does, and static constexpr int KeyLength, the key's
// bytes at the start of the record.
template <class Record, class Order>
class TKeyOrderReader {
public:
    // Opens its own instance of the source's file.
    TKeyOrderReader(const TTopFile& source, uint8_t keyNumber)
        : file_(std::make_unique<TTopFile>(source.FilePath, source.FileName, source.OpenedMode, nullptr))
        , keyNumber_(keyNumber)
    {
        file_->ErrorMsg = false;
    }

    // The record whose key fields equal wanted's; nullptr when none.
    const Record* Find(const Record& wanted)
    {
        if (positioned_ && Order::Compare(request_, wanted) < 0) {
            for (int step = 0; step <= kMaxSteps; ++step) {
                if (!hasRecord_)
                    return Answer(wanted, false);
                const int order = Order::Compare(current_, wanted);
                if (order >= 0)
                    return Answer(wanted, order == 0);
                if (step == kMaxSteps || !StepNext())
                    break;
            }
        }
        return Seek(wanted);
    }

private:
    // Steps past a few records of other keys (a stock file's movement-code
    // rows) before a new lookup is cheaper.
    static constexpr int kMaxSteps = 4;

    const Record* Answer(const Record& wanted, bool found)
    {
        request_ = wanted;
        return found ? &current_ : nullptr;
    }

    bool StepNext()
    {
        file_->DataLen = sizeof current_;
        if (file_->btrv(engine::op::kGetNext, &current_, keyNumber_, key_)) {
            hasRecord_ = true;
            return true;
        }
        hasRecord_ = false;
        // At the end of the file nothing follows; after any other failure
        // the position is not known.
        positioned_ = file_->Status == 9;
        return positioned_;
    }

    const Record* Seek(const Record& wanted)
    {
        std::memset(key_, 0, sizeof key_);
        std::memcpy(key_, &wanted, Order::KeyLength);
        file_->DataLen = sizeof current_;
        hasRecord_ = file_->btrv(engine::op::kGetGreaterOrEqual, &current_, keyNumber_, key_);
        positioned_ = hasRecord_ || file_->Status == 9;
        request_ = wanted;
        return hasRecord_ && Order::Compare(current_, wanted) == 0 ? &current_ : nullptr;
    }

    std::unique_ptr<TTopFile> file_;
    uint8_t keyNumber_;
    uint8_t key_[engine::kMaxKeyLength] = {};
    Record request_{};
    Record current_{};
    // current_ is the first record at or after request_ (none: !hasRecord_).
    bool positioned_ = false;
    bool hasRecord_ = false;
};
