/*
 * Empties the caller's list and reports false for any partner code.
 */
#include "app/masterdata/searchindex/PartnerCrmTexts.h"

bool CollectPartnerCrmTexts(const QByteArray& /*partnerCode*/, QStringList& texts)
{
    texts.clear();
    return false;
}
