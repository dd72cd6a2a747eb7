#include "app/crm/CrmPartnerTexts.h"

#include "app/crm/TCRMMenedzser.h"
#include "app/search/PartnerCrmTexts.h"

namespace {

// One manager for an index's life: opening the records once, not per
// partner, when a whole index is built. It needs no pictures.
class TCrmPartnerTexts : public TPartnerCrmTexts {
public:
    TCrmPartnerTexts() : manager_(false) {}
    bool Collect(const QByteArray& partnerCode, QStringList& texts) override
    {
        return manager_.CollectValues(partnerCode, texts);
    }

private:
    TCRMMenedzser manager_;
};

} // namespace

void RegisterCrmPartnerTexts()
{
    RegisterPartnerCrmTextsOpener([] { return std::make_unique<TCrmPartnerTexts>(); });
}
