/*
 * Keeps one shared array of module flags, all true at first use, and answers lookups from it.
 */
#include "base/settings/ModuleFlags.h"

std::array<bool, ModuleCount>& ModuleFlags()
{
    static std::array<bool, ModuleCount> flags = [] {
        std::array<bool, ModuleCount> all{};
        all.fill(true);
        return all;
    }();
    return flags;
}

bool ModuleInUse(TModule module)
{
    return ModuleFlags()[static_cast<int>(module)];
}
