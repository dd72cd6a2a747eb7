// The walk of a reminder or balance-letter run over the customer invoices
// (type 1) by partner: the invoices a letter names, and the mail-merge run
// that writes letter01.ttb and, with saved handling, moves the invoices'
// reminder counters.
#pragma once

#include "app/banking/reminders/rules/ReminderLetters.h"

#include <QDate>
#include <QString>

class TTopMan;

namespace reminders {

struct TReminderParams {
    char mode = 'F';           // 'F' reminder, 'E' balance letter
    QString partner;           // empty: every customer; a collector: its members
    double threshold = 100;    // "Összeghatár:"
    QDate from, to;            // "Dátum:"; 'E' counts settlements posted up to `to`
    uint8_t reminderNumber = 1; // "A fels&zólítás száma:"
    bool saved = false;        // "Elmentve"
    bool currencyOnly = false; // "&Csak deviza"
    bool byPosting = false;    // "&Dátum": the posting date, else the due date
};

// The invoices named, in key-2 order (partner, number). The customer
// account is the one of item row 1 listed among the customer accounts.
std::vector<TReminderInvoice> CollectReminderInvoices(TTopMan& man, const TReminderParams& params);

// A letter's row names an invoice carried over from an earlier year by the
// earlier invoice: its number and dates, read in the business year of the
// reference's date. One whose earlier invoice is not found keeps its own;
// the key stays the carried-over invoice's, whose counter a reminder moves.
void TakeEarlierInvoicesTexts(TTopMan& man, std::vector<TReminderInvoice>& invoices);

// Sets the reminder counter of each invoice to the reminder number; a
// failed update raises ETranException with the file's status.
void MarkReminded(TTopMan& man, const std::vector<TReminderInvoice>& invoices, uint8_t reminderNumber);

// The mail-merge run: letter01.ttb in the folder, a line per partner; with
// saved handling the counters move in one transaction (a failed update
// raises ETranException and moves none). False when the file cannot be written.
bool WriteReminderMailMerge(TTopMan& man, const TReminderParams& params, const TLetterAddress& from,
                            const QString& folder);

} // namespace reminders
