/*
 * Holds one opener for the whole process; a later registration replaces the earlier one.
 */
#include "app/search/PartnerCrmTexts.h"

#include <utility>

namespace {

TPartnerCrmTextsOpener& PartnerCrmTextsOpener()
{
    // Built on first use, so a registration made during static initialisation finds it ready.
    static TPartnerCrmTextsOpener opener;
    return opener;
}

} // namespace

void RegisterPartnerCrmTextsOpener(TPartnerCrmTextsOpener opener)
{
    PartnerCrmTextsOpener() = std::move(opener);
}

std::unique_ptr<TPartnerCrmTexts> OpenPartnerCrmTexts()
{
    const TPartnerCrmTextsOpener& opener = PartnerCrmTextsOpener();
    return opener ? opener() : nullptr;
}
