// Records one pass of the save reads again and again, each read once and
// held: the articles, movement codes and partners its rows name, and the
// balance records it moves (account balances, stock quantities). The effects
// change a balance's image held here, and the checks on the way (the minus
// stock) read it, so they see what the earlier rows of the pass did. Write
// puts the changed images back in the order they were first read (new
// records inserted then, so that they get the positions they got before),
// each only while the stored record is still the one first read. A holder
// lives for one pass inside the save's transaction: one left by an exception
// writes nothing, and the transaction's rollback leaves every record as it
// was. Private to app/vouchers.
#pragma once

#include "app/vouchers/RecordOps.h"

#include "base/core/TRst.h"
#include "base/records/TopFileExceptions.h"

#include <array>
#include <cstring>
#include <deque>

namespace vouchers {

template <typename Record, int KeyLength>
class THeldRecords {
public:
    explicit THeldRecords(TTopFile* file) : file_(file) {}

    // The held image of the record of key 0, read at the first call;
    // nullptr while the store has none.
    Record* Find(const void* key)
    {
        THeld& held = Entry(key);
        return held.present ? &held.image : nullptr;
    }

    // A record the store lacks, inserted by Write.
    Record& Add(const void* key, const Record& record)
    {
        THeld& held = Entry(key);
        held.present = true;
        held.image = record;
        return held.image;
    }

    // The record as just written to the store under its own key: a held
    // image follows it, as if read now.
    void Written(const void* key, const Record& record)
    {
        for (THeld& held : held_)
            if (std::memcmp(held.key.data(), key, KeyLength) == 0) {
                held.stored = held.present = true;
                held.read = held.image = record;
            }
    }

    void Write()
    {
        for (THeld& held : held_) {
            if (!held.present)
                continue;
            if (!held.stored) {
                ops::Insert(file_, held.image);
                continue;
            }
            if (std::memcmp(&held.image, &held.read, sizeof(Record)) == 0)
                continue;
            Record stored;
            if (!ops::ReadEqual(file_, 0, held.key.data(), KeyLength, stored))
                ops::AbortWithStatus(file_);
            if (std::memcmp(&stored, &held.read, sizeof(Record)) != 0)
                throw ETranException(Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")));
            ops::Update(file_, held.image);
        }
        held_.clear();
    }

private:
    struct THeld {
        std::array<uint8_t, KeyLength> key;
        bool stored = false;   // the store had it at the first read
        bool present = false;  // stored, or added since
        Record read;
        Record image;
    };

    THeld& Entry(const void* key)
    {
        for (THeld& held : held_)
            if (std::memcmp(held.key.data(), key, KeyLength) == 0)
                return held;
        THeld& held = held_.emplace_back();
        std::memcpy(held.key.data(), key, KeyLength);
        held.stored = held.present = ops::ReadEqual(file_, 0, key, KeyLength, held.read);
        held.image = held.read;
        return held;
    }

    TTopFile* file_;
    std::deque<THeld> held_;  // a deque: held images stay where they are as more come
};

} // namespace vouchers
