// The KOVA module's exceptions. Their texts are the module's own fixed texts;
// they do not pass through the program's message table.
#pragma once

#include "base/core/Exceptions.h"
#include "engine/btrcall.h"

#include <QString>

#include <cstdint>

namespace kova::data {

class EKovaException : public Exception {
public:
    using Exception::Exception;
};

// A save refused because the stored rows are no longer those the window
// loaded: another workstation saved meanwhile.
class EKovaStoredMeanwhile : public EKovaException {
public:
    using EKovaException::EKovaException;
};

// A statement the store refused: the engine's status (5 a unique key already
// taken, 85 a lock another workstation holds) and the store's own words.
class EKovaDatabaseError : public EKovaException {
public:
    EKovaDatabaseError(int16_t status, const QString& message) : EKovaException(message), status_(status) {}
    int16_t Status() const { return status_; }
    // A unique key refused the row: it is there already.
    bool IsKeyTaken() const { return status_ == engine::status::kDuplicateKey; }

private:
    int16_t status_;
};

// KOVA's store could not be reached: "Hiba az adatkapcsolat felépítésében…"
// with the server, the source and the reason. The caller closes the KOVA
// windows only; the program and its other windows go on.
class EKovaConnectionError : public EKovaException {
public:
    using EKovaException::EKovaException;
};

// A call out of order (a commit without a start): a fault of the caller.
class EKovaAssertion : public EKovaException {
public:
    using EKovaException::EKovaException;
};

// The records a Get operation may not find.
enum class KovaRecord {
    Report,
    Area,
    Project,
    AreaType,
    ReportType,
    Form,
    Image,
    Message,
    User,
    Topic,
    Partner,         // by partner code
    PartnerProject,  // by partner code
    TaskNode,
    Reminder
};

// "Nem található a(z) %d kódú esemény rekord." and the others, key filled in.
QString NotFoundText(KovaRecord record, int id);
QString NotFoundText(KovaRecord record, const QString& code);
[[noreturn]] void RaiseNotFound(KovaRecord record, int id);
[[noreturn]] void RaiseNotFound(KovaRecord record, const QString& code);

}  // namespace kova::data
