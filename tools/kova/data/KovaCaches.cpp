/*
 * Joins the in-memory lookups to the data module and takes that link away again when they go.
 */
#include "tools/kova/data/KovaCaches.h"

#include "tools/kova/data/TKovaDM.h"

namespace kova::data {

TKovaCaches::TKovaCaches(TKovaDM& dm)
    : dm_(dm), Users(dm, lock_), Images(dm, lock_), Types(dm, Images, lock_), Temp(Types), PartnerCities(lock_),
      ActiveForms(dm, lock_)
{
    dm_.UserDisplayNameOf = [this](int userId) { return Users.GetUserName(userId); };
}

TKovaCaches::~TKovaCaches()
{
    // The stored function captures this object, so it must not outlive it.
    dm_.UserDisplayNameOf = nullptr;
}

void TKovaCaches::Connected()
{
    Images.LoadImages();
}

} // namespace kova::data
