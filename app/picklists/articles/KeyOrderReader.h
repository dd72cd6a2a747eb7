// Exact-key reads of one record file for requests that mostly come in key
// order, as the article list asks for the stock and the prices of the
// articles it walks in code order. The reader keeps its own instance of
// the file and, beside the record a lookup found, the records that follow
// it in key order, read a block at a time with one extended Get Next (by
// default 32 records; a list reads a page ahead); a request after the last
// one is answered from them. A request behind the
// last one, a repeated one (a refill) or one far ahead looks up anew and
// costs what a plain lookup costs.
//
// The answers come from records read up to a block earlier; a record
// written by another user since shows at the next refill.
#pragma once

#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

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

    // Records read at a time after a lookup; at least one.
    void SetBlockRecords(uint16_t records) { blockRecords_ = std::max<uint16_t>(records, 1); }

    // The record whose key fields equal wanted's; nullptr when none.
    const Record* Find(const Record& wanted)
    {
        if (positioned_ && Order::Compare(request_, wanted) < 0) {
            // The record found for the request before lies behind this one.
            if (foundAtNext_)
                ++next_;
            for (int blocks = 0; blocks <= kMaxBlocksAhead; ++blocks) {
                while (next_ < records_.size()) {
                    const int order = Order::Compare(records_[next_], wanted);
                    if (order >= 0)
                        return Answer(wanted, order == 0);
                    ++next_;
                }
                if (atEnd_)
                    return Answer(wanted, false);
                if (blocks == kMaxBlocksAhead || !ReadBlock())
                    break;
            }
        }
        return Seek(wanted);
    }

private:
    // Past this many blocks a new lookup is cheaper.
    static constexpr int kMaxBlocksAhead = 2;

    const Record* Answer(const Record& wanted, bool found)
    {
        request_ = wanted;
        foundAtNext_ = found;
        return found ? &records_[next_] : nullptr;
    }

    // records_ holds the first record at or after wanted (or nothing at the
    // end of the file); next_ points at it.
    const Record* Seek(const Record& wanted)
    {
        std::memset(key_, 0, sizeof key_);
        std::memcpy(key_, &wanted, Order::KeyLength);
        records_.resize(1);
        next_ = 0;
        file_->DataLen = sizeof(Record);
        const bool found = file_->btrv(engine::op::kGetGreaterOrEqual, records_.data(), keyNumber_, key_);
        atEnd_ = !found;
        positioned_ = found || file_->Status == engine::status::kEndOfFile;
        if (!found)
            records_.clear();
        request_ = wanted;
        foundAtNext_ = found && Order::Compare(records_[0], wanted) == 0;
        return foundAtNext_ ? &records_[0] : nullptr;
    }

    // The block of records after the last one read; false when the
    // position is lost (then the caller looks up anew).
    bool ReadBlock()
    {
        records_.resize(blockRecords_);
        const int read = file_->GetNextRecords(keyNumber_, key_, records_.data(), sizeof(Record), blockRecords_);
        if (read < 0) {
            records_.clear();
            positioned_ = false;
            return false;
        }
        records_.resize(static_cast<size_t>(read));
        next_ = 0;
        atEnd_ = read < blockRecords_;
        return true;
    }

    std::unique_ptr<TTopFile> file_;
    uint8_t keyNumber_;
    uint8_t key_[engine::kMaxKeyLength] = {};
    Record request_{};
    // Consecutive records in key order from the first one at or after
    // request_; after the last of them come more unless atEnd_.
    std::vector<Record> records_;
    size_t next_ = 0;
    // records_[next_] is the record found for request_.
    bool foundAtNext_ = false;
    uint16_t blockRecords_ = 32;
    bool atEnd_ = false;
    bool positioned_ = false;
};
