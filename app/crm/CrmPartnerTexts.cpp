#include "app/crm/CrmPartnerTexts.h"

#include "app/crm/TCRMMenedzser.h"
#include "app/search/PartnerCrmTexts.h"

void RegisterCrmPartnerTexts()
{
    // A manager of its own for each partner: the index may run on a worker
    // thread, and it needs no pictures.
    RegisterPartnerCrmTextsCollector([](const QByteArray& partnerCode, QStringList& texts) {
        TCRMMenedzser manager(false);
        return manager.CollectValues(partnerCode, texts);
    });
}
