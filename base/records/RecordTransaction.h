// A scoped record-file transaction: begun by the constructor, rolled back by
// the destructor unless Commit() ran. Every voucher change goes through one,
// so that an early return or an exception can never leave a half-written
// voucher behind.
#pragma once

#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"

#include <exception>

class TRecordTransaction {
public:
    // With own false the caller holds the transaction and this object does
    // nothing.
    explicit TRecordTransaction(bool own) : own_(own) { began_ = own_ && BeginTransaction(); }
    ~TRecordTransaction()
    {
        if (!began_ || committed_)
            return;
        // A destructor must not raise (it may run while an error unwinds):
        // a failed rollback goes to the error log instead.
        try {
            AbortTransaction();
        } catch (const Exception& error) {
            PrfStd().LogError(error.Message(), QString());
        } catch (const std::exception& error) {
            PrfStd().LogError(QString::fromUtf8(error.what()), QString());
        }
    }
    TRecordTransaction(const TRecordTransaction&) = delete;
    TRecordTransaction& operator=(const TRecordTransaction&) = delete;

    // False when this object should have begun a transaction and could not.
    bool Started() const { return !own_ || began_; }
    // A commit the engine refuses (a file another workstation holds) raises
    // ETranException with its text: the caller shows it and keeps what was
    // typed, the destructor rolls back, and the user may save again.
    bool Commit()
    {
        if (!began_)
            return true;
        try {
            committed_ = EndTransaction();
        } catch (const TopFileException& error) {
            throw ETranException(error.Message());
        }
        return committed_;
    }

private:
    bool own_;
    bool began_ = false;
    bool committed_ = false;
};
