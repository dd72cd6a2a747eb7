// The claim of a run that posts from a list it read earlier. Between the
// list and the run's writing transaction another workstation may have taken
// an item (invoiced, reserved, written off, posted it), so inside that
// transaction the run claims each item again: TRecordClaim re-reads the
// item's record there and compares the fields the run relies on; an item
// that no longer agrees is passed over and named (TPassedOver), and what the
// run writes back is the record as it is now with only its own fields
// changed (Current, then Write), never the copy the list read.
//
//     TRecordTransaction transaction(true);
//     TRecordClaim<THeader> claim(file, listed.position);
//     if (!claim.Agrees(listed, &THeader::btip, &THeader::bszam) || claim.Current().stat == 2) {
//         passedOver.Add(number);
//         continue;
//     }
//     claim.Current().stat = 2;
//     claim.Write();
//
// The read goes through the handle the run writes with: a writing handle's
// first touch inside a transaction locks its store for writing (file store
// and server alike), so what the claim reads is what the run writes over.
#pragma once

#include "base/core/TRst.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// The items a run passed over because another workstation took them after
// the run's list was read; named to the user at the run's end.
class TPassedOver {
public:
    void Add(const QString& item) { items_ << item; }
    bool IsEmpty() const { return items_.isEmpty(); }
    const QStringList& Items() const { return items_; }
    // "Közben másik munkaállomás feldolgozta, kimaradt: A, B"; empty when none.
    QString Text() const
    {
        if (items_.isEmpty())
            return {};
        return Reason() + QStringLiteral(": ") + items_.join(QStringLiteral(", "));
    }
    // The reason alone, for a run that reports item by item.
    static QString Reason()
    {
        return Tr(QStringLiteral("rsKozbenFeldolgozta=Közben másik munkaállomás feldolgozta, kimaradt"));
    }

private:
    QStringList items_;
};

// Compares two copies of a record in the named members (byte for byte, so
// arrays and packed fields compare as stored).
template <typename Record, typename... Members>
bool SameFields(const Record& a, const Record& b, Members... members)
{
    return ((std::memcmp(&(a.*members), &(b.*members), sizeof(a.*members)) == 0) && ...);
}

template <typename Record>
class TRecordClaim {
    static_assert(std::is_trivially_copyable_v<Record>, "a record image");

public:
    // The record at position as stored now.
    TRecordClaim(TTopFile& file, int32_t position) : file_(file), position_(position)
    {
        RequireTransaction();
        found_ = ReadAt(position_, current_);
        claimed_ = current_;
    }
    // The record of the key as stored now: Get Equal on keyNum, or another
    // read (Get Greater or Equal for a key known only by its start, whose
    // record the caller then checks).
    TRecordClaim(TTopFile& file, uint8_t keyNum, const void* key, int keyLength,
                 uint16_t operation = engine::op::kGetEqual)
        : file_(file)
    {
        RequireTransaction();
        uint8_t buffer[engine::kMaxKeyLength] = {};
        std::memcpy(buffer, key, size_t(keyLength));
        file_.DataLen = sizeof current_;
        found_ = Quiet([&] { return file_.btrv(operation, &current_, keyNum, buffer); });
        if (found_ && !file_.GetPosition(position_))
            throw ETranException(file_.StatusText());
        claimed_ = current_;
    }

    // False when the record is gone (deleted meanwhile).
    bool Found() const { return found_; }
    int32_t Position() const { return position_; }
    // The record as it is now; the run changes its own fields here.
    Record& Current() { return current_; }
    const Record& Current() const { return current_; }
    // Found and still the listed copy in each named member.
    template <typename... Members>
    bool Agrees(const Record& listed, Members... members) const
    {
        return found_ && SameFields(listed, current_, members...);
    }
    // Takes the run's own fields from its copy into the current record.
    template <typename... Members>
    void TakeFields(const Record& ours, Members... members)
    {
        ((std::memcpy(&(current_.*members), &(ours.*members), sizeof(current_.*members))), ...);
    }
    // Writes the current record back at its position; raises ETranException
    // when the stored record is no longer the one claimed (the run itself
    // changed it through another handle meanwhile).
    void Write()
    {
        Record stored;
        if (!found_ || !ReadAt(position_, stored))
            throw ETranException(file_.StatusText());
        if (std::memcmp(&stored, &claimed_, sizeof stored) != 0)
            throw ETranException(Tr(QStringLiteral("rsModified=Másik felhasználó által módosítva lett")));
        uint8_t key[engine::kMaxKeyLength] = {};
        file_.DataLen = sizeof current_;
        if (!file_.btrv(engine::op::kUpdate, &current_, 0, key))
            throw ETranException(file_.StatusText());
        claimed_ = current_;
    }

private:
    static void RequireTransaction()
    {
        // Outside a transaction the re-read proves nothing.
        if (!InTransaction())
            throw ETranException(Tr(QStringLiteral("rsNoTransaction=Nincs futó tranzakció")));
    }
    // A missing record is an answer here, not an error to show.
    template <typename Call>
    bool Quiet(Call call)
    {
        const bool shown = file_.ErrorMsg;
        file_.ErrorMsg = false;
        const bool ok = call();
        file_.ErrorMsg = shown;
        if (ok)
            return true;
        const int status = file_.Status;
        if (status == engine::status::kKeyNotFound || status == engine::status::kInvalidRecordAddress
            || status == engine::status::kInvalidPositioning || status == engine::status::kEndOfFile)
            return false;
        throw ETranException(file_.StatusText());
    }
    bool ReadAt(int32_t position, Record& record)
    {
        uint8_t key[engine::kMaxKeyLength] = {};
        file_.DataLen = sizeof record;
        return Quiet([&] { return file_.GetDirect(position, &record, 0, key); });
    }

    TTopFile& file_;
    int32_t position_ = 0;
    bool found_ = false;
    Record current_{};
    Record claimed_{};
};
