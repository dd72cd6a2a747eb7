#include "app/search/PartnerCrmTexts.h"

bool CollectPartnerCrmTexts(const QByteArray& /*partnerCode*/, QStringList& texts)
{
    texts.clear();
    return false;
}
