/*
 * Maintains capacity records and the worker records that belong to them through the same machine
 * and product codes. Functions for a single record report failure by returning false, while
 * ChangeCapacity and DeleteCapacity touch both files and work in a transaction. These two return
 * false before the transaction starts if the request cannot be met; after that each failed step
 * throws, so Commit is not reached. Updates and deletes act on the record the file is positioned
 * on, so each is preceded by a read of that record.
 */
#include "app/production/lines/CapacityStore.h"

#include "base/core/Exceptions.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/HUMAN.h"
#include "schema/records/KAPACITA.h"

#include <cstring>
#include <limits>

namespace lines {

namespace {

namespace op = engine::op;

// The count is cut to one byte, so 256 would become 0; callers that store the record run
// CheckWorkerCount first.
schema::HUMAN_Record HumanRecord(const QByteArray& machine, const QByteArray& product, const TWorkers& workers)
{
    schema::HUMAN_Record record{};
    std::memcpy(record.gep, FixedCode(machine).constData(), 8);
    std::memcpy(record.termek, FixedCode(product).constData(), 8);
    record.szakma = workers.Profession;
    record.dolgozo = uint8_t(workers.Count);
    return record;
}

bool ReadWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product, int32_t profession,
                 schema::HUMAN_Record& record)
{
    schema::HUMAN_Record wanted = HumanRecord(machine, product, {profession, 0});
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is the start of the record itself: 8 bytes of machine, 8 of product and 4 of
    // profession. The count of 0 given above lies outside it. A successful read also makes the
    // record current for a following update or delete.
    std::memcpy(key, &wanted, 20);
    human.DataLen = sizeof record;
    return human.btrv(op::kGetEqual, &record, 0, key);
}

void Require(bool done, TTopFile& file)
{
    if (!done)
        throw EBorvikaException(QStringLiteral("Hiba a(z) %1 írása közben (%2)").arg(file.FileName).arg(file.Status));
}

// Has to come before the first write: without a running transaction a later failure would leave
// the earlier steps in the files.
void StartTransaction(const TRecordTransaction& transaction)
{
    if (!transaction.Started())
        throw ETranException(QStringLiteral("Transaction begin error!"));
}

void CommitTransaction(TRecordTransaction& transaction)
{
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
}


} // namespace

bool ReadCapacityAt(TTopFile& kapacita, int32_t position, schema::KAPACITA_Record& record)
{
    // A record deleted meanwhile is no error to show.
    const bool shows = kapacita.ErrorMsg;
    // The message switch belongs to the shared file object, so its former value is put back after
    // the read. A position of 0 or less counts as not found without asking the engine.
    kapacita.ErrorMsg = false;
    kapacita.DataLen = sizeof record;
    const bool found = position > 0 && kapacita.GetDirectRecord(position, &record);
    kapacita.ErrorMsg = shows;
    return found;
}

QByteArray FixedCode(const QByteArray& code)
{
    // Longer codes are cut to 8 bytes. Both the 8-byte copies and the comparison of products in
    // ChangeCapacity depend on this form.
    return code.leftJustified(8, ' ', true);
}

bool InsertCapacity(TTopFile& kapacita, const QByteArray& machine, const QByteArray& product, double capacity,
                    int32_t& position)
{
    schema::KAPACITA_Record record{};
    std::memcpy(record.gep, FixedCode(machine).constData(), 8);
    std::memcpy(record.termek, FixedCode(product).constData(), 8);
    record.kapacitas = capacity;
    record.aktiv = 1;
    uint8_t key[engine::kMaxKeyLength] = {};
    kapacita.DataLen = sizeof record;
    if (!kapacita.btrv(op::kInsert, &record, 0, key))
        return false;
    // The position is that of the record just inserted. If this call fails, the result is false
    // although the record is already stored.
    return kapacita.GetPosition(position);
}

std::vector<TWorkers> CapacityWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product)
{
    std::vector<TWorkers> workers;
    // The smallest 32-bit number as profession makes the walk start before every real one,
    // negative ones included.
    const schema::HUMAN_Record first = HumanRecord(machine, product, {std::numeric_limits<int32_t>::min(), 0});
    schema::HUMAN_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &first, 20);
    human.DataLen = sizeof record;
    for (bool on = human.btrv(op::kGetGreaterOrEqual, &record, 0, key);
         on && std::memcmp(record.gep, first.gep, 16) == 0; on = human.btrv(op::kGetNext, &record, 0, key))
        workers.push_back({record.szakma, record.dolgozo});
    return workers;
}

void CheckWorkerCount(int count)
{
    // The count is stored in one byte. Callers test it before they touch the file, so a bad count
    // changes nothing.
    if (count < 0 || count > 255)
        throw EBorvikaException(QStringLiteral("A dolgozók száma legfeljebb 255 lehet"));
}

bool InsertWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product, const TWorkers& workers)
{
    CheckWorkerCount(workers.Count);
    schema::HUMAN_Record record = HumanRecord(machine, product, workers);
    uint8_t key[engine::kMaxKeyLength] = {};
    human.DataLen = sizeof record;
    return human.btrv(op::kInsert, &record, 0, key);
}

bool UpdateWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product, int32_t profession,
                   const TWorkers& workers)
{
    CheckWorkerCount(workers.Count);
    schema::HUMAN_Record record{};
    // The profession argument finds the stored record, and workers holds the new values, so the
    // profession itself can change: 3 is read and 7 written back.
    if (!ReadWorkers(human, machine, product, profession, record))
        return false;
    record.szakma = workers.Profession;
    record.dolgozo = uint8_t(workers.Count);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &record, 20);
    return human.btrv(op::kUpdate, &record, 0, key);
}

bool DeleteWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product, int32_t profession)
{
    schema::HUMAN_Record record{};
    if (!ReadWorkers(human, machine, product, profession, record))
        return false;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &record, 20);
    return human.btrv(op::kDelete, &record, 0, key);
}

bool ChangeCapacity(const TCapacityFiles& files, int32_t position, const QByteArray& product, double capacity)
{
    schema::KAPACITA_Record record{};
    if (!ReadCapacityAt(*files.Kapacita, position, record))
        return false;
    const QByteArray machine(record.gep, 8), oldProduct(record.termek, 8), newProduct = FixedCode(product);
    // Both codes are in the padded 8-byte form, so a product that differs just in trailing blanks
    // counts as unchanged.
    if (newProduct != oldProduct) {
        schema::KAPACITA_Record taken{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, machine.constData(), 8);
        std::memcpy(key + 8, newProduct.constData(), 8);
        // A hit is another record, since the product differs from this one's own; the machine
        // already has a capacity for it and nothing is changed.
        if (files.Kapacita->btrv(op::kGetEqual, &taken, 0, key))
            return false;
    }
    // Collected before anything is written: moving a worker record changes its key, and a walk
    // along that same key could then miss records.
    const std::vector<TWorkers> workers = CapacityWorkers(*files.Human, machine, oldProduct);

    TRecordTransaction transaction(true);
    StartTransaction(transaction);
    // The search for the new product may have moved the file off this record, so it is read again
    // to be the one updated, and with its present content.
    Require(ReadCapacityAt(*files.Kapacita, position, record), *files.Kapacita);
    std::memcpy(record.termek, newProduct.constData(), 8);
    record.kapacitas = capacity;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &record, 16);
    Require(files.Kapacita->btrv(op::kUpdate, &record, 0, key), *files.Kapacita);
    if (newProduct != oldProduct)
        for (const TWorkers& one : workers) {
            schema::HUMAN_Record moved{};
            // Each worker record is found under the old product and written back under the new
            // one; its other fields stay as read.
            Require(ReadWorkers(*files.Human, machine, oldProduct, one.Profession, moved), *files.Human);
            std::memcpy(moved.termek, newProduct.constData(), 8);
            std::memcpy(key, &moved, 20);
            Require(files.Human->btrv(op::kUpdate, &moved, 0, key), *files.Human);
        }
    CommitTransaction(transaction);
    return true;
}

bool DeleteCapacity(const TCapacityFiles& files, int32_t position)
{
    schema::KAPACITA_Record record{};
    if (!ReadCapacityAt(*files.Kapacita, position, record))
        return false;
    const QByteArray machine(record.gep, 8), product(record.termek, 8);
    const std::vector<TWorkers> workers = CapacityWorkers(*files.Human, machine, product);

    TRecordTransaction transaction(true);
    StartTransaction(transaction);
    // The workers go first and the capacity last, all before the one commit, so no worker record
    // remains for a deleted capacity.
    for (const TWorkers& one : workers) {
        schema::HUMAN_Record gone{};
        Require(ReadWorkers(*files.Human, machine, product, one.Profession, gone), *files.Human);
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &gone, 20);
        Require(files.Human->btrv(op::kDelete, &gone, 0, key), *files.Human);
    }
    // Makes the capacity the current record again within the transaction; if it has vanished since
    // the first read, this throws and the worker deletions are not committed.
    Require(ReadCapacityAt(*files.Kapacita, position, record), *files.Kapacita);
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &record, 16);
    Require(files.Kapacita->btrv(op::kDelete, &record, 0, key), *files.Kapacita);
    CommitTransaction(transaction);
    return true;
}

} // namespace lines
