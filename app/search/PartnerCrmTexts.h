// The texts of a partner's CRM records that its word index takes in. The CRM
// lies above the search: the program registers the reader's opener at
// start; with none registered a partner has no CRM texts.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <memory>

class TPartnerCrmTexts {
public:
    virtual ~TPartnerCrmTexts() = default;
    // Clears texts and fills it with the partner's texts; true when there is one.
    virtual bool Collect(const QByteArray& partnerCode, QStringList& texts) = 0;
};

using TPartnerCrmTextsOpener = std::function<std::unique_ptr<TPartnerCrmTexts>()>;

void RegisterPartnerCrmTextsOpener(TPartnerCrmTextsOpener opener);

// A reader of the current company's and year's CRM texts, on the calling
// thread, that an index keeps while it lives; none when no opener is registered.
std::unique_ptr<TPartnerCrmTexts> OpenPartnerCrmTexts();
