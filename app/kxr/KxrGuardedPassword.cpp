/*
 * Copies a password into a guarded allocation whose access Keep closes, Read opens just long
 * enough to copy, and Wipe or the destructor frees.
 */
#include "app/kxr/KxrGuardedPassword.h"

#include "base/params/ParamSecret.h"

#include <sodium.h>

#include <cstring>

TKxrGuardedPassword::~TKxrGuardedPassword()
{
    Wipe();
}

void TKxrGuardedPassword::Keep(const QString& password)
{
    Wipe();
    InitSodium();
    length_ = int(password.size());
    // An empty password still gets one byte, because a non-null pointer is what counts as held.
    memory_ = sodium_malloc(std::max<std::size_t>(1, std::size_t(length_) * sizeof(char16_t)));
    if (!memory_)
        return;
    std::memcpy(memory_, password.utf16(), std::size_t(length_) * sizeof(char16_t));
    sodium_mprotect_noaccess(memory_);
}

QString TKxrGuardedPassword::Read() const
{
    if (!memory_)
        return QString();
    sodium_mprotect_readonly(memory_);
    // The string takes its own copy, which must be complete before access closes again.
    const QString password(reinterpret_cast<const QChar*>(memory_), length_);
    sodium_mprotect_noaccess(memory_);
    return password;
}

void TKxrGuardedPassword::Wipe()
{
    if (!memory_)
        return;
    // sodium_free wipes the memory before it gives it back.
    sodium_free(memory_);
    memory_ = nullptr;
    length_ = 0;
}
