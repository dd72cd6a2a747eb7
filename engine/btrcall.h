// The single entry of the record engine. Every record file of the suite
// reaches its data through this call, with Btrieve's published operation
// numbers and status codes, so that the record-file layer above keeps the
// calling conventions it was written for.
#pragma once

#include <cstdint>

extern "C" int16_t BTRCALL(uint16_t op, void* posBlock, void* dataBuf, uint32_t* dataLen,
                           void* keyBuf, uint8_t keyLen, int8_t keyNum);

namespace engine {

constexpr int kPosBlockSize = 128;
constexpr int kMaxKeys = 24;
constexpr int kMaxSegments = 16;
constexpr int kMaxKeyLength = 255;

namespace op {
constexpr uint16_t kOpen = 0;
constexpr uint16_t kClose = 1;
constexpr uint16_t kInsert = 2;
constexpr uint16_t kUpdate = 3;
constexpr uint16_t kDelete = 4;
constexpr uint16_t kGetEqual = 5;
constexpr uint16_t kGetNext = 6;
constexpr uint16_t kGetPrevious = 7;
constexpr uint16_t kGetGreater = 8;
constexpr uint16_t kGetGreaterOrEqual = 9;
constexpr uint16_t kGetLess = 10;
constexpr uint16_t kGetLessOrEqual = 11;
constexpr uint16_t kGetFirst = 12;
constexpr uint16_t kGetLast = 13;
constexpr uint16_t kCreate = 14;
constexpr uint16_t kStat = 15;
constexpr uint16_t kBeginTransaction = 19;
constexpr uint16_t kEndTransaction = 20;
constexpr uint16_t kAbortTransaction = 21;
constexpr uint16_t kGetPosition = 22;
constexpr uint16_t kGetDirect = 23;
constexpr uint16_t kStepNext = 24;
constexpr uint16_t kSetOwner = 29;
constexpr uint16_t kClearOwner = 30;
constexpr uint16_t kStepFirst = 33;
constexpr uint16_t kStepLast = 34;
constexpr uint16_t kStepPrevious = 35;
constexpr uint16_t kGetNextExtended = 36;
constexpr uint16_t kGetPreviousExtended = 37;
constexpr uint16_t kStepNextExtended = 38;
constexpr uint16_t kStepPreviousExtended = 39;
constexpr uint16_t kGetByPercentage = 44;
constexpr uint16_t kFindPercentage = 45;
constexpr uint16_t kKeyOnlyBias = 50;  // 55..63: the Get operations 5..13 returning the key only
constexpr uint16_t kGetEqualKeyOnly = 55;
constexpr uint16_t kBeginConcurrentTransaction = 1019;
} // namespace op

namespace status {
constexpr int16_t kOk = 0;
constexpr int16_t kInvalidOperation = 1;
constexpr int16_t kIoError = 2;
constexpr int16_t kFileNotOpen = 3;
constexpr int16_t kKeyNotFound = 4;
constexpr int16_t kDuplicateKey = 5;
constexpr int16_t kInvalidKeyNumber = 6;
constexpr int16_t kDifferentKeyNumber = 7;
constexpr int16_t kInvalidPositioning = 8;
constexpr int16_t kEndOfFile = 9;
constexpr int16_t kModifiableKeyError = 10;
constexpr int16_t kInvalidFileName = 11;
constexpr int16_t kFileNotFound = 12;
constexpr int16_t kDiskFull = 18;
constexpr int16_t kRecordManagerInactive = 20;
constexpr int16_t kKeyBufferTooShort = 21;
constexpr int16_t kDataBufferTooShort = 22;
constexpr int16_t kCreateIoError = 25;
constexpr int16_t kNumberOfKeys = 26;
constexpr int16_t kInvalidKeyPosition = 27;
constexpr int16_t kInvalidRecordLength = 28;
constexpr int16_t kInvalidKeyLength = 29;
constexpr int16_t kNotARecordFile = 30;
constexpr int16_t kTransactionActive = 37;
constexpr int16_t kNoTransaction = 39;
constexpr int16_t kTransactionMaxFiles = 40;
constexpr int16_t kInvalidRecordAddress = 43;
constexpr int16_t kAccessDenied = 46;
constexpr int16_t kOwnerAlreadySet = 50;
constexpr int16_t kInvalidOwner = 51;
constexpr int16_t kFileExists = 59;
constexpr int16_t kRejectCountReached = 60;
constexpr int16_t kIncorrectDescriptor = 62;
constexpr int16_t kFilterLimitReached = 64;
constexpr int16_t kIncorrectFieldOffset = 65;
constexpr int16_t kConflict = 80;
constexpr int16_t kRecordInUse = 84;
constexpr int16_t kFileLocked = 85;
constexpr int16_t kFileTableFull = 86;
constexpr int16_t kIncompatibleMode = 88;
constexpr int16_t kDataMessageTooSmall = 97;
} // namespace status

namespace openmode {
constexpr int8_t kNormal = 0;
constexpr int8_t kAccelerated = -1;
constexpr int8_t kReadOnly = -2;
constexpr int8_t kVerify = -3;
constexpr int8_t kExclusive = -4;
} // namespace openmode

// Whether the extended operations compare a filter term of this engine type
// and length; a descriptor with another term is refused with status 62.
bool FilterComparesTerm(uint8_t type, uint16_t length);

} // namespace engine
