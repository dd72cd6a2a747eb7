/*
 * Keeps a trimmed text of each document of one partner and answers the VAT-row checks from these
 * texts, the tax number and today's date, without reading the record again. LoadPartner sets the
 * record key that Store later writes under, so it has to run first. Load and store both ask the
 * settings for the document's user field.
 */
#include "app/invoicing/agridocs/rules/ProducerDocuments.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/settings/TParamIni.h"
#include "base/userfields/TCtkiegx.h"

#include <QDate>

#include <cstring>

namespace {

// The date of a "yyyy.mm.dd" text; invalid for an empty text or one that is no date.
QDate DateOf(const QString& text)
{
    // An empty text is settled here, so that the parser sees only texts with content.
    if (text.trimmed().isEmpty())
        return {};
    PackedDate date;
    try {
        TPrfStdDates::StrToDatum(text, date);
    } catch (const EConvertError&) {
        return {};
    }
    // Century and year are separate parts: 20 and 24 give 2024. QDate turns a day such as 31
    // February into an invalid date.
    return QDate(date.Century * 100 + date.Year, date.Month, date.Day);
}

} // namespace

TProducerDocuments::TProducerDocuments(TCtkiegx* fields)
    : fields_(fields)
{
    std::memset(key_, ' ', sizeof key_);
}

QByteArray TProducerDocuments::FieldCode(TDocument document)
{
    const TParamIni& param = ParamIni();
    switch (document) {
    case TaxId: return param.AgriTaxIdField();
    case ProducerCard: return param.AgriProducerCardField();
    case ValidUntil: return param.AgriProducerCardDateField();
    case EntrepreneurCard: return param.AgriEntrepreneurCardField();
    case Registration: return param.AgriRegNumberField();
    case GreenBook: return param.AgriGreenBookField();
    }
    return {};
}

void TProducerDocuments::LoadPartner(const char* partner, const QString& taxNumber)
{
    for (QString& text : texts_)
        text.clear();
    taxNumber_ = taxNumber.trimmed();
    std::memset(key_, ' ', sizeof key_);
    // Exactly six bytes are read from partner, whatever its length; the last two key bytes stay
    // blank.
    std::memcpy(key_, partner, 6);
    if (!fields_ || !fields_->ReadRecord(key_))
        return;
    for (int document = 0; document < kDocuments; ++document)
        texts_[size_t(document)] = fields_->GetFieldTextByCode(key_, FieldCode(TDocument(document))).trimmed();
}

bool TProducerDocuments::Store(TDocument document, const QString& text)
{
    if (!fields_)
        return false;
    const int field = fields_->FieldIndexOfCode(FieldCode(document));
    if (field == TCtkiegx::NoField)
        return false;
    QByteArray value;
    if (document == ValidUntil) {
        // An empty text stores the zeroed date, which clears the validity.
        PackedDate date{};
        if (!text.trimmed().isEmpty()) {
            TPrfStdDates::StrToDatum(text.trimmed(), date);
            // The parts are numbers; the day must exist too.
            if (!DateOf(text).isValid())
                throw EConvertError(Tr(QStringLiteral("rsHibasDatum=Hibás dátum: \"%1\"")).arg(text.trimmed()));
        }
        value = QByteArray(reinterpret_cast<const char*>(&date), sizeof date);
    } else {
        // The value is a length byte and then the characters, so "abc" becomes 3, a, b, c. The cut
        // at 255 keeps the length within that byte.
        const QByteArray stored = ToCp1250(text.trimmed()).left(255);
        value = char(stored.size()) + stored;
    }
    // The other documents stay as they are stored.
    if (!fields_->ReadRecord(key_))
        std::memcpy(fields_->Buffer(), key_, sizeof key_);
    fields_->SetFieldValue(value, field);
    if (!fields_->Post())
        return false;
    // Read back from the field, so that the kept text shows what was stored, including a cut.
    texts_[size_t(document)] = fields_->GetFieldTextByCode(key_, FieldCode(document)).trimmed();
    return true;
}

bool TProducerDocuments::OnlyTaxId() const
{
    // ValidUntil is not asked: a date left without a card does not count as a document.
    return fields_ && Given(TaxId) && !Given(ProducerCard) && !Given(EntrepreneurCard) && !Given(Registration)
           && !Given(GreenBook) && taxNumber_.isEmpty();
}

bool TProducerDocuments::CardValid() const
{
    const QDate until = DateOf(Text(ValidUntil));
    return Given(ProducerCard) && until.isValid() && until >= QDate::currentDate();
}

bool TProducerDocuments::ProducerCardValid() const
{
    if (!fields_ || !CardValid())
        return false;
    return taxNumber_.isEmpty() || Given(EntrepreneurCard);
}

bool TProducerDocuments::ExpiredBeforeToday(const QString& validUntil)
{
    const QDate until = DateOf(validUntil);
    return until.isValid() && until < QDate::currentDate();
}
