/*
 * Keeps one process-wide copy of the display choice and the further currency codes, created at
 * first use and guarded by a single mutex. The getters return copies made under the lock, so a
 * reader never holds a reference to a value that another thread is replacing.
 */
#include "base/tables/DisplayChoice.h"

#include <mutex>

namespace {

struct Settings {
    std::mutex lock;
    std::optional<TDisplayChoice> choice;
    std::array<QString, 10> further;
};

Settings& TheSettings()
{
    static Settings settings;
    return settings;
}

} // namespace

std::optional<TDisplayChoice> DisplayChoice()
{
    Settings& s = TheSettings();
    std::lock_guard guard(s.lock);
    return s.choice;
}

void SetDisplayChoice(const TDisplayChoice& choice)
{
    Settings& s = TheSettings();
    std::lock_guard guard(s.lock);
    s.choice = choice;
}

void ClearDisplayChoice()
{
    Settings& s = TheSettings();
    std::lock_guard guard(s.lock);
    s.choice.reset();
}

std::array<QString, 10> FurtherCurrencies()
{
    Settings& s = TheSettings();
    std::lock_guard guard(s.lock);
    return s.further;
}

void SetFurtherCurrencies(const std::array<QString, 10>& codes)
{
    Settings& s = TheSettings();
    std::lock_guard guard(s.lock);
    s.further = codes;
}
