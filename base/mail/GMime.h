// gmime for the mail units, with glib's headers kept clear of Qt's
// keyword macros.
#pragma once

#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

#include <memory>

// gmime started once for the program.
void InitMime();

// A gmime object released with its last owner.
template <typename T>
using TMimePtr = std::unique_ptr<T, decltype(&g_object_unref)>;

template <typename T>
TMimePtr<T> MimeOwned(T* object)
{
    return TMimePtr<T>(object, &g_object_unref);
}
