// The texts of a partner's CRM records that its word index takes in. The CRM
// lies above the search: the program registers its collector at start; with
// none registered a partner has no CRM texts.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// Clears texts and fills it with the partner's texts; true when there is one.
using TPartnerCrmTextsCollector = std::function<bool(const QByteArray& partnerCode, QStringList& texts)>;

void RegisterPartnerCrmTextsCollector(TPartnerCrmTextsCollector collector);

// Clears texts and fills it with the partner's texts; true when there is one.
bool CollectPartnerCrmTexts(const QByteArray& partnerCode, QStringList& texts);
