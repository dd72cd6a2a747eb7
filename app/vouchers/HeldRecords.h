// Records of one file a save reads again and again, each read once and held
// by key 0 (HeldForSave.h names them). The effects change a balance's image
// held here, and the checks on the way (the minus stock) read it, so they
// see what the earlier rows did. Write puts the changed images back in the
// order they were first read (new records inserted then, so that they get
// the positions they got before), each only while the stored record is
// still the one last read or written; the images stay held. A holder lives
// inside the save's transaction: one left by an exception writes nothing,
// and the transaction's rollback leaves every record as it was. Private to
// app/vouchers.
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

    void Write()
    {
        for (THeld& held : held_) {
            if (!held.present)
                continue;
            if (!held.stored) {
                ops::Insert(file_, held.image);
            } else if (std::memcmp(&held.image, &held.read, sizeof(Record)) != 0) {
                Record stored;
                if (!ops::ReadEqual(file_, 0, held.key.data(), KeyLength, stored))
                    ops::AbortWithStatus(file_);
                if (std::memcmp(&stored, &held.read, sizeof(Record)) != 0)
                    throw ETranException(Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")));
                ops::Update(file_, held.image);
            } else {
                continue;
            }
            // Written: the image is now the stored record, held on.
            held.stored = true;
            held.read = held.image;
        }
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
