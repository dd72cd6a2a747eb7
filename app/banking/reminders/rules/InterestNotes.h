// The late-payment interest notes of a run over the customer invoices (one
// note per invoice, or one per partner with a row per invoice), and the
// charging of a printed note: its invoices flagged as charged and, per
// partner, an interest invoice, all in one transaction.
#pragma once

#include "app/banking/reminders/rules/InvoiceInterest.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class TTopMan;

namespace reminders {

// "Teljesített számla", "Részteljesitett számla", "Nem teljesített számla".
enum class TInterestHandling { Paid = 0, PartlyPaid = 1, Unpaid = 2 };

struct TInterestNoteParams {
    TInterestHandling handling = TInterestHandling::Paid;
    bool perPartner = true; // "Partnerenként", else "Bizonylatonként"
    QString partner;        // empty: every customer
    double threshold = 100; // "Összeghatár:": a note (per invoice) or a row (per partner) must exceed it
    QDate today;            // the end of the unpaid part
    int decimals = 0;       // the interest amounts' decimals
};

struct TInterestNoteRow {
    vouchers::THeader invoice;
    TInvoiceInterest interest; // interest.total rounded to the decimals
    double base = 0;           // the settled sum (paid part) or the open amount (unpaid part)
    bool unpaid = false;
};

struct TInterestNote {
    QString partner;
    std::vector<TInterestNoteRow> rows;
    double total = 0;
};

// A partner's note holds this many rows at most; the next starts a new one.
constexpr int kInterestNoteRows = 250;

std::vector<TInterestNote> CollectInterestNotes(TTopMan& man, const std::vector<TInterestRate>& rates,
                                                const TInterestNoteParams& params);

struct TInterestCharge {
    bool invoice = false; // "Kamatszámla készítés" (per partner only)
    QDate invoiceDate;    // "Számla dátum"
    // The filing of the printed note, first inside the transaction; it
    // raises to refuse the whole charge.
    std::function<void()> file;
};

// Files the note (when a filing is given), flags its invoices as charged
// and, when asked, writes the interest
// invoice: one item per row, the interest article and movement of the
// system settings, numbered in the interest series (a copy of the voucher
// settings; the shared ones never change). All of it or nothing: a missing
// interest article raises EBorvikaException "Kamat cikk nem létezik ..." and
// so does an invoice another workstation charged since the note was made
// (named), a failure of the saver returns false, all leaving every record
// as it was.
// invoiceKey receives the written invoice's key.
bool ChargeInterestNote(TTopMan& man, const TInterestNote& note, const TInterestCharge& charge,
                        uint8_t (&invoiceKey)[vouchers::kVoucherKeyLength]);

} // namespace reminders
