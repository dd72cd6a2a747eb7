#include "app/crm/CrmPartnerTexts.h"

#include "app/crm/TCRMMenedzser.h"
#include "app/search/PartnerCrmTexts.h"
#include "base/core/Exceptions.h"

namespace {

// One manager for an index's life: opening the records once, not per
// partner, when a whole index is built. It needs no pictures.
class TCrmPartnerTexts : public TPartnerCrmTexts {
public:
    TCrmPartnerTexts() : manager_(false) {}
    bool Collect(const QByteArray& partnerCode, QStringList& texts) override
    {
        texts.clear();
        if (!opened_) {
            opened_ = true;
            // A year without CRM records gives its partners no CRM words; the
            // partner's other words are indexed all the same.
            try {
                hasRecords_ = manager_.Ugykap() != nullptr;
            } catch (const Exception&) {
                hasRecords_ = false;
            }
        }
        return hasRecords_ && manager_.CollectValues(partnerCode, texts);
    }

private:
    TCRMMenedzser manager_;
    bool opened_ = false;
    bool hasRecords_ = false;
};

} // namespace

void RegisterCrmPartnerTexts()
{
    RegisterPartnerCrmTextsOpener([] { return std::make_unique<TCrmPartnerTexts>(); });
}
