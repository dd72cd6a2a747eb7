// What the open-items list examines: the header filter of its key-2 walk,
// the typed partner code with "*" for any character, and the date rules.
#pragma once

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdDates.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace receivables {

enum class TOpenListKind { Customer = 0, Supplier = 1, CustomerAdvance = 2, SupplierAdvance = 3 };
enum class TPaymentChoice { TransferOnly = 0, CashOnly = 1, Both = 2 };

struct TOpenItemsParams {
    bool currencyMode = false;
    TOpenListKind kind = TOpenListKind::Customer;
    QString partner;      // as typed, trimmed
    QString groupHead;    // the typed partner when it heads a group; empty otherwise
    bool partnerExists = false;
    QString site;         // one character or empty
    PackedDate from{}, to{};
    bool dueLimitOn = false;
    PackedDate dueLimit{};
    bool sumRows = true;
    TPaymentChoice payment = TPaymentChoice::Both;
    bool managerDates = false; // "Vezetői információ": settlements after the to-date count too
    bool foreignId = false;    // "Idegen azonosító"
    vouchers::TAccountList accounts{};
    QStringList accountTexts;  // the checked entries, for the page head
    QString paymentText, dateUseText, kindText;
    QString listCurrency; // the manager window's list currency
};

bool IsSupplierSide(TOpenListKind kind);
bool IsAdvanceList(TOpenListKind kind);

// The filter of the walked headers: live, of a value, the partner (LIKE
// with "_" for "*", or equal when it exists; none under a group head), the
// site and the payment mode. False when a typed code holds a quote.
bool OpenItemsFilter(const TOpenItemsParams& params, QString& filter);

// The typed code against a partner's code, position by position, "*"
// matching any character; an empty code matches every partner.
bool PartnerCodeMatches(const QString& typed, const QByteArray& code);

// The posting date lies within the list's dates, compared as dates.
bool PostedWithin(const vouchers::THeader& header, const PackedDate& from, const PackedDate& to);
// The due date is not after the limit.
bool DueBy(const vouchers::THeader& header, const PackedDate& limit);

} // namespace receivables
