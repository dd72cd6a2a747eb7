// The texts of a partner's CRM records that its word index takes in. The
// CRM records come with the CRM; until it exists a partner has none.
#pragma once

#include <QByteArray>
#include <QStringList>

// Clears texts and fills it with the partner's texts; true when there is one.
bool CollectPartnerCrmTexts(const QByteArray& partnerCode, QStringList& texts);
