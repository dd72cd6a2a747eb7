// The password a script's "userid" asked for, kept for the rest of the run
// when "savepasw 1" says so: in memory that libsodium guards (never swapped
// out, unreadable between uses, wiped when it goes).
#pragma once

#include <QString>

class TKxrGuardedPassword {
public:
    TKxrGuardedPassword() = default;
    ~TKxrGuardedPassword();
    TKxrGuardedPassword(const TKxrGuardedPassword&) = delete;
    TKxrGuardedPassword& operator=(const TKxrGuardedPassword&) = delete;

    void Keep(const QString& password);
    bool Held() const { return memory_ != nullptr; }
    // The kept password; empty when none is held.
    QString Read() const;
    void Wipe();

private:
    void* memory_ = nullptr;
    int length_ = 0;  // UTF-16 code units
};
