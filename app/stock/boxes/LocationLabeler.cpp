/*
 * Keeps one labeler for the whole program in a function-local static, created on first use; an
 * empty function counts as none installed.
 */
#include "app/stock/boxes/LocationLabeler.h"

#include <utility>

namespace stock {

namespace {

TLocationLabeler& Installed()
{
    static TLocationLabeler labeler;
    return labeler;
}

} // namespace

void SetLocationLabeler(TLocationLabeler labeler) { Installed() = std::move(labeler); }

bool HasLocationLabeler() { return bool(Installed()); }

bool ShowLocationLabeler(int32_t box, QWidget* owner) { return Installed() && Installed()(box, owner); }

} // namespace stock
