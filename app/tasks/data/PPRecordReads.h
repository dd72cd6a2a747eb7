// The reads of the form and contract units: a record that is not there is
// an answer, any other refusal of the engine (a store another workstation
// holds, a lost server) an error, so that a numbering or a replacement never
// goes on from a read that did not happen.
#pragma once

#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"

#include <cstdint>

namespace tasks {

inline bool ReadRecord(TTopFile& file, uint16_t operation, void* record, uint16_t length, uint8_t keyNum, void* key)
{
    if (QuietOp(file, operation, record, length, keyNum, key))
        return true;
    namespace status = engine::status;
    if (file.Status == status::kKeyNotFound || file.Status == status::kEndOfFile
        || file.Status == status::kInvalidPositioning)
        return false;
    throw ETranException(file.StatusText());
}

} // namespace tasks
