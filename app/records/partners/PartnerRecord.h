// The partner record's own rules, shared by every window that creates or
// shows partners: the kind text, the bank account split and its check digit,
// the defaults of a new partner and the next free partner code.
#pragma once

#include "schema/records/UGYFEL.h"

#include <QString>

#include <functional>

#include <cstdint>

class TTopFile;
class QStatusBar;

// Kind bits of UGYFEL.kapcs.
namespace partner_kind {
inline constexpr uint8_t kInsurance = 1;
inline constexpr uint8_t kCollector = 2;
inline constexpr uint8_t kBank = 4;
inline constexpr uint8_t kPayingCentre = 8;
inline constexpr uint8_t kTrading = 16;
inline constexpr uint8_t kWarehouse = 32;
inline constexpr uint8_t kPlant = 64;
inline constexpr uint8_t kOnline = 128;
} // namespace partner_kind

// The status-bar text of a partner's kinds (at most 80 characters), each
// part through the message table and cut to 30 characters.
QString PartnerKindText(uint8_t kapcs, uint8_t kapcs2);

// The partner row of the pick lists: the record, then its kind text.
struct TPartnerRow {
    schema::UGYFEL_Record Partner{};
    char KindText[80];
    QString BankName;  // the name of the partner's bank, filled by the list
};
// Writes the kind text into the row and, with a status bar, the address and
// bank account of the partner into its first two panels.
void ShowPartnerStatusBar(TPartnerRow& row, QStatusBar* statusBar);

// A typed account (up to its first blank, at most 16 characters): all but
// the last character into bankszla, the last into bszlau.
void SplitBankAccount(const QString& text, schema::UGYFEL_Record& partner);
// The account as shown: bankszla trimmed and bszlau, or empty.
QString BankAccountText(const schema::UGYFEL_Record& partner);
// The partner's account behind its bank's: the bank is itself a partner
// (bank, key 0 of partners), whose own account is the prefix; "prefix-account"
// with each check character, at most 24 characters; empty when the bank is
// missing.
QString FormatPartnerBankAccount(TTopFile& partners, const schema::UGYFEL_Record& partner);
// True when the last digit of the account (up to its first blank) is the
// check digit of the others, weighted 9, 7, 3, 1; an account beginning with
// a blank is not tested.
bool BankAccountCheckDigitHolds(const QString& account);
// The partner card's "Bank/IBAN" panel: "Bank/IBAN: ", the bank's giro
// code, "-" and the partner's account (nothing after the label when the
// bank is missing); when both parts are there and their check digits hold,
// "/" and the IBAN of the EU tax number's country.
QString BankIbanPanelText(TTopFile& partners, const schema::UGYFEL_Record& partner);
// Refuses an account whose check digit is wrong with "Hibás
// bankszámlaszám": false. Changes nothing.
bool CheckBankAccount(const QString& account);

// Reads the numbering switch of "[Partner törzs]" in PARAM: automatic
// partner codes when its "a" key is "IGEN".
void LoadPartnerNumbering();
bool PartnerNumberingOn();

// The record the partner card creates on the fly for a paying centre, bank,
// collector or mailing address: blanks, the numbers zero, valid, the current
// user and today. The caller sets the code and the kind.
void PartnerNull(schema::UGYFEL_Record& partner);
// A new trading partner with its defaults ("[Partner törzs]", SYSTEM
// "fizhat"/"fizhattip", the home country in euadoszam); with automatic
// numbering on, the next free code. Raises EBorvikaException when the code
// series is used up.
void InitPartnerRecord(schema::UGYFEL_Record& partner, TTopFile& partners);

// The next free code after the highest one of the prefix (SYSTEM "partner";
// with "preenged" the letters typed may replace it), into code, when
// automatic numbering is on (or forced). Raises EBorvikaException
// "rsTulsokKod" when the digits after the prefix are used up: a code is never
// cut nor given twice.
void NextPartnerCode(char (&code)[6], TTopFile& partners, bool forced = false, const QByteArray& prefix = {});
// The next mailing-address code: the byte 0xFE and five digits.
void NextMailingAddressCode(char (&code)[6], TTopFile& partners);

// Every valid partner with the kind bit, in the file's physical order: what
// the partner card's paying-centre, bank and collector lists are built from.
void ForEachValidPartnerOfKind(TTopFile& partners, uint8_t kind,
                               const std::function<void(const schema::UGYFEL_Record&)>& take);
