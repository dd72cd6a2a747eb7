#include "app/invoicing/ProducerDocuments.h"

#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/settings/TParamIni.h"
#include "base/userfields/TCtkiegx.h"

#include <QDate>

#include <cstring>

TProducerDocuments::TProducerDocuments(TCtkiegx* fields)
    : fields_(fields)
{
}

void TProducerDocuments::LoadPartner(const char* partner, const QString& taxNumber)
{
    for (QString* document :
         {&taxId_, &producerCard_, &validUntil_, &entrepreneurCard_, &registration_, &greenBook_})
        document->clear();
    taxNumber_ = taxNumber.trimmed();
    char key[8];
    std::memset(key, ' ', sizeof key);
    std::memcpy(key, partner, 6);
    if (!fields_ || !fields_->ReadRecord(key))
        return;
    const TParamIni& param = ParamIni();
    auto field = [&](const QByteArray& code) { return fields_->GetFieldTextByCode(key, code).trimmed(); };
    taxId_ = field(param.AgriTaxIdField());
    producerCard_ = field(param.AgriProducerCardField());
    validUntil_ = field(param.AgriProducerCardDateField());
    entrepreneurCard_ = field(param.AgriEntrepreneurCardField());
    registration_ = field(param.AgriRegNumberField());
    greenBook_ = field(param.AgriGreenBookField());
}

bool TProducerDocuments::OnlyTaxId() const
{
    return fields_ && !taxId_.isEmpty() && producerCard_.isEmpty() && entrepreneurCard_.isEmpty()
           && registration_.isEmpty() && greenBook_.isEmpty() && taxNumber_.isEmpty();
}

bool TProducerDocuments::CardValid() const
{
    if (producerCard_.isEmpty() || validUntil_.isEmpty())
        return false;
    PackedDate date;
    try {
        TPrfStdDates::StrToDatum(validUntil_, date);
    } catch (const EConvertError&) {
        return false;
    }
    const QDate until(date.Century * 100 + date.Year, date.Month, date.Day);
    return until.isValid() && until >= QDate::currentDate();
}

bool TProducerDocuments::ProducerCardValid() const
{
    if (!fields_ || !CardValid())
        return false;
    return taxNumber_.isEmpty() || !entrepreneurCard_.isEmpty();
}
