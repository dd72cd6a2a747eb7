// The writes of the machine capacities (KAPACITA) and the workers each one
// needs (HUMAN), shared by the capacities window and its tests. A capacity's
// workers go with it: a changed product moves them, a deleted capacity takes
// them along, each in one transaction.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

class TTopFile;
namespace schema {
struct KAPACITA_Record;
}

namespace lines {

struct TCapacityFiles {
    TTopFile* Kapacita = nullptr;
    TTopFile* Human = nullptr;
};

// Workers of one profession (HUMAN szakma, dolgozo).
struct TWorkers {
    int32_t Profession = 0;
    int Count = 0;
    bool operator==(const TWorkers&) const = default;
};

// Codes are 8 bytes, blank-padded.
QByteArray FixedCode(const QByteArray& code);

// False when no record stands at the position any more.
bool ReadCapacityAt(TTopFile& kapacita, int32_t position, schema::KAPACITA_Record& record);

// Inserts an active capacity; false when the machine has one for the
// product already. Its position on success.
bool InsertCapacity(TTopFile& kapacita, const QByteArray& machine, const QByteArray& product, double capacity,
                    int32_t& position);

// The workers of a capacity in profession order.
std::vector<TWorkers> CapacityWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product);

// A number of workers above 255 (or below 0) raises "A dolgozók száma
// legfeljebb 255 lehet".
void CheckWorkerCount(int count);
// Inserts the workers of a profession; false when the capacity has that
// profession already (the stored record stays).
bool InsertWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product, const TWorkers& workers);
// Rewrites the stored record of the profession with the new profession and
// count; false when it is not stored or the new profession is taken.
bool UpdateWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product, int32_t profession,
                   const TWorkers& workers);
// False when the record is not stored.
bool DeleteWorkers(TTopFile& human, const QByteArray& machine, const QByteArray& product, int32_t profession);

// Gives the capacity at the position a new product and capacity; its
// workers move to the new product. False (nothing written) when the record
// is gone or the machine has the product already; a failed write raises
// and leaves both files as they were.
bool ChangeCapacity(const TCapacityFiles& files, int32_t position, const QByteArray& product, double capacity);
// Deletes the capacity at the position and its workers; false when the
// record is gone. A failed write raises and leaves both files as they were.
bool DeleteCapacity(const TCapacityFiles& files, int32_t position);

} // namespace lines
