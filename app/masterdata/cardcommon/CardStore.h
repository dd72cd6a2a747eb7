// The writes the master-data cards share. There are no record locks: a card
// keeps the image of the record it began to change, and every write re-reads
// the stored record inside its own transaction first, so that another
// workstation's change is never overwritten. A failed write is shown and
// leaves every file as it was.
#pragma once

#include "app/frames/functions/Openers.h"

#include <QString>

#include <cstdint>
#include <functional>

class TTopFile;

namespace cards {

// The protocol of a window that opens a card on a code; its start actions
// are the openers' (Openers.h), through which the callers open the cards.
enum TCallerResult : uint8_t { crNothing = 0, crSaved = 2, crCancelled = 3 };
struct TCallerProtocol {
    bool OpenedByCaller = false;
    uint8_t StartAction = saShow;
    // crSaved only when the record was stored: a caller never takes a code
    // that does not exist.
    uint8_t CallerResult = crNothing;
};

enum class TWriteResult { Written, Changed, Failed };

// The further writes of a save (extension record, word index) inside its
// transaction; false aborts it (the step has shown why).
using TAlsoWrite = std::function<bool()>;

// In one transaction: prepare (the code numbered again), the insert of
// record by key 0, alsoWrite. A duplicate key gives "Már rögzítve lett
// (code)", the code being the record's first codeLength bytes. position
// becomes the new record's.
bool InsertRecord(TTopFile& file, void* record, uint16_t length, int codeLength, int32_t& position,
                  const TAlsoWrite& alsoWrite = {}, const TAlsoWrite& prepare = {});

// In one transaction: re-reads the record at position and compares all its
// bytes with startImage. A difference gives "Másik felhasználó által
// módosítva lett", the stored record goes into record and nothing is written
// (Changed). Otherwise record is updated and alsoWrite runs.
TWriteResult RewriteUnchanged(TTopFile& file, int32_t position, const void* startImage, void* record,
                              uint16_t length, const TAlsoWrite& alsoWrite = {});

// In one transaction: re-reads the record at position into record, lets
// change set its own bytes on it (and write what goes with them; false
// aborts) and updates it; the rest of the record stays as another
// workstation stored it. False (shown) when it failed.
bool PatchStored(TTopFile& file, int32_t position, void* record, uint16_t length,
                 const std::function<bool(void* stored)>& change);

// Reads the record at position into record, quietly; false when it is gone.
bool ReadAt(TTopFile& file, int32_t position, void* record, uint16_t length);

// The card's spin button: from the record at position, the next (or the
// previous) one in code order (key 0, the record's first codeLength bytes)
// that visible lets through goes into record, and position becomes its own.
// False, record untouched, at either end or when the record at position is
// gone.
bool StepByCode(TTopFile& file, int32_t& position, void* record, uint16_t length, int codeLength, bool forward,
                const std::function<bool(const void* found)>& visible);

} // namespace cards
