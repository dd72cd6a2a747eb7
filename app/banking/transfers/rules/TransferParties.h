// Who a transfer goes to and what it carries: the payee of a partner, the
// two parts of the beneficiary account, the note and the transfer date, as
// the transfer run works them out for each voucher or other transfer.
#pragma once

#include "app/vouchers/VoucherImage.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

class TTopFile;

namespace transfers {

// The partner of the code; false, with a blank record, when it is missing.
bool ReadPartner(TTopFile& partners, const char (&code)[6], schema::UGYFEL_Record& record);

// The 15-character account text trimmed of blanks and its 16th character.
QByteArray AccountPart(const schema::UGYFEL_Record& partner);

struct TransferParties {
    schema::UGYFEL_Record payee{};
    QByteArray bankPart;   // the payee's bank's account part
    QByteArray payeePart;  // the payee's own account part
};

// The partner's payee (its paying centre when it names one; a missing one
// reads as blank) and the payee's bank. None when the payee's account or
// bank code is blank, the bank is missing or its account is blank: such a
// transfer is left out.
std::optional<TransferParties> FindTransferParties(TTopFile& partners,
                                                   const schema::UGYFEL_Record& partner);

// The account a run pays from when "Bank:" names a partner: its bank's
// account part and its own. None when the bank is missing or blank.
struct OrderingBank {
    QByteArray bankField;  // the bank's 16 account characters as stored
    QByteArray bankPart;
    QByteArray partnerPart;
    QByteArray Account() const { return bankPart + partnerPart; }
};
std::optional<OrderingBank> FindOrderingBank(TTopFile& partners, const schema::UGYFEL_Record& partner);

// A voucher's note: the word "adószám" becomes the own tax number as stored;
// an empty note becomes the voucher number, or the reference number of a
// supplier invoice when referenceAsNote (`bankbiztip` "B").
QByteArray VoucherTransferNote(const QString& note, QByteArrayView ownTaxNumber,
                               const vouchers::THeader& header, bool referenceAsNote);

// A due date before today transfers today.
QDate TransferDate(const QDate& due, const QDate& today);

} // namespace transfers
