#include "app/search/PartnerCrmTexts.h"

#include <utility>

namespace {

TPartnerCrmTextsCollector& PartnerCrmTextsCollector()
{
    static TPartnerCrmTextsCollector collector;
    return collector;
}

} // namespace

void RegisterPartnerCrmTextsCollector(TPartnerCrmTextsCollector collector)
{
    PartnerCrmTextsCollector() = std::move(collector);
}

bool CollectPartnerCrmTexts(const QByteArray& partnerCode, QStringList& texts)
{
    texts.clear();
    const TPartnerCrmTextsCollector& collector = PartnerCrmTextsCollector();
    return collector && collector(partnerCode, texts);
}
