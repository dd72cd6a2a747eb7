// Settling a supplier invoice (type 2 or 8) against the incoming delivery
// notes (type 13) it covers: the amount the invoice posted on the clearing
// account, the notes gathered per article, and the settlement voucher
// (type 0, stat 2, the invoice's number as its own and as its reference)
// posted through the voucher saver, changed through it and reversed by
// voiding it and deleting its records. Every write runs in one transaction
// with the status changes of the invoice and its notes.
#pragma once

#include "app/vouchers/VoucherImage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TTopFile;
class TTopMan;
class Tert;

namespace vouchers {
class TTetelSave;
}

namespace settlement {

using vouchers::THeader;

constexpr uint8_t kSettlementType = 0;
constexpr uint8_t kDeliveryNoteIn = 13;
constexpr uint8_t kCreditNote = 2;  // etip of credit notes and returns
constexpr uint8_t kSettledStat = 2;  // stat of the settlement voucher
constexpr uint8_t kVatRow = 3;       // tettip
using TDate3 = std::array<uint8_t, 3>;
constexpr TDate3 kNoDate = {255, 255, 255};

// 1→2, 3→6, 11→12, 13→16; any other value stays.
int SettledStatus(int stat);
// 2→1, 6→3, 12→11, 16→13; any other value stays.
int UnsettledStatus(int stat);
bool IsUnsettled(int stat);
// The rows may be posted: they differ from the amount by less than 0.01.
bool TotalsAgree(double rowsTotal, double amount);

// The settlement movement code with its first account and the clearing
// account (its second).
struct TSettlementCode {
    uint16_t code = 0;
    QByteArray first, clearing;  // 8 characters each
};
// Empty when the code is usable, else the message to show before closing.
QString ReadSettlementCode(TTopFile* mozgas, uint16_t code, TSettlementCode& out);

// What the invoice asks to settle: its clearing lines less (types 4, 6, 7)
// or plus (2, 8) those of the credit notes that refer to it.
struct TAmountToSettle {
    double amount = 0;
    double currencyTotal = 0;
    QByteArray currency;
};
TAmountToSettle AmountToSettle(TTopMan& man, Tert& ert, const THeader& invoice, const QByteArray& clearing);

// A type-0 voucher with the invoice's number refers to it.
bool IsSettled(TTopFile* bizfej, const THeader& invoice);
// The invoice of the type and number (the first by date); false when none.
bool FindInvoice(TTopFile* bizfej, uint8_t type, const QByteArray& number, THeader& invoice);
// The partner may be settled: blank, missing, or without the flag bit 0
// of its byte 310.
bool PartnerAllowed(TTopFile* ugyfel, const char (&partner)[6]);
// The pick list's row filter: valid, an allowed second partner, and a
// line on the clearing account.
bool OfferedInvoice(TTopMan& man, const THeader& invoice, const QByteArray& clearing);
// The unsettled, uncredited incoming notes of the invoice's partner.
std::vector<THeader> CandidateNotes(TTopMan& man, const THeader& invoice);

// One article gathered from the chosen notes.
struct TGatheredRow {
    QByteArray article;  // 8
    QByteArray name;     // 40
    float quantity = 0;
    double value = 0;
    QByteArray unit;     // 2
    int lines = 0;       // note lines gathered into it
    double currencyValue = 0;
};
struct TGathering {
    std::vector<TGatheredRow> rows;
    TDate3 earliest = kNoDate;  // the earliest posting date of the notes
    QStringList missing;        // numbers of notes not found
};
// The notes (by their keys) gathered per article, returns subtracted; the
// rows in article-code order, or by name.
TGathering Gather(TTopMan& man, const std::vector<THeader>& notes, bool byName);
double RowsTotal(const std::vector<TGatheredRow>& rows);
// Every row's value as its share of the amount by its currency value.
void ValuesFromCurrency(std::vector<TGatheredRow>& rows, const TAmountToSettle& amount, int decimals);

// Why the gathered rows cannot be settled: one settlement voucher, which
// takes the invoice's number, holds at most 255 rows. Empty when they fit.
QString RowLimitFailure(size_t rows);

// The settlement voucher of the invoice dated the earliest note date.
THeader SettlementHeader(const THeader& invoice, const TDate3& date, uint8_t user, int count);
void SettlementItems(const TSettlementCode& code, const std::vector<TGatheredRow>& rows,
                     vouchers::TItems& items);

enum class TPostResult { Posted, Refused, Failed };
struct TPosting {
    TPostResult result = TPostResult::Failed;
    QString message;
    THeader settlement{};
};
// Posts the settlement and marks the invoice and the notes settled, all or
// nothing. The type-0 number mask is blank for the save only.
TPosting PostSettlement(vouchers::TTetelSave& saver, TTopMan& man, const THeader& invoice,
                        const std::vector<THeader>& notes, const TSettlementCode& code,
                        const std::vector<TGatheredRow>& rows, uint8_t user);
// The settlement's rows as its item lines, for a change.
std::vector<TGatheredRow> SettlementRows(TTopMan& man, const THeader& settlement);
// New row values through the saver, with the balances they post.
bool ChangeSettlement(vouchers::TTetelSave& saver, TTopMan& man, const THeader& settlement,
                      const std::vector<TGatheredRow>& rows, QString& message);
// Voids and deletes this settlement and sets its invoice and notes back.
bool ReverseSettlement(vouchers::TTetelSave& saver, TTopMan& man, const THeader& settlement,
                       QString& message);
// The invoice a settlement refers to.
bool InvoiceOf(TTopFile* bizfej, const THeader& settlement, THeader& invoice);
// The type-13 notes that refer to the invoice.
std::vector<THeader> NotesOf(TTopFile* bizfej, const THeader& invoice);

// One row of the settled list.
struct TSettledEntry {
    QByteArray number;
    TDate3 date{};
    QByteArray partner;
    double total = 0;
};
// The settlements on a cursor of the caller's own, under the settled-status
// filter; a type-0 voucher whose number is not its reference is left out.
void ListSettled(TTopFile& bizfej, const std::function<void(const TSettledEntry&)>& add);
// The settled list's order: by "Számla érték" numerically, else as text.
bool SettledLess(const QStringList& a, const QStringList& b, int column);

} // namespace settlement
