// The letters about open customer invoices: which invoices a reminder names,
// how they fall into documents (one partner each, at most 251 invoices, a
// total row per currency) and the mail-merge file of the word processor.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <map>
#include <vector>

namespace reminders {

struct TReminderInvoice {
    QString partner;
    QString number;
    QDate voucherDate, fulfilment, due;
    QString currency; // empty: home currency only
    double amount = 0, currencyAmount = 0;
    double open = 0, currencyOpen = 0;
    uint8_t counter = 0; // the number of the last reminder sent
    uint8_t key[12] = {}; // the voucher key (type, number, date)
    // Carried over from an earlier year (qualification 250): the earlier
    // invoice its reference names, by its key and the century of its date.
    bool carriedOver = false;
    uint8_t earlierKey[12] = {};
    uint8_t earlierCentury = 0;
};

// Named in a letter when more than the threshold is open either way.
bool IsReminded(double open, double threshold);
// With saved handling a reminder of number N takes only invoices last
// reminded N - 1 times.
bool TakesInvoice(bool saved, uint8_t reminderNumber, uint8_t counter);

struct TCurrencyTotal {
    double amount = 0, open = 0, currencyAmount = 0, currencyOpen = 0;
};

struct TReminderDocument {
    QString partner;
    std::vector<TReminderInvoice> invoices;
    std::map<QString, TCurrencyTotal> totals; // by currency code; shown with more than one invoice
};

constexpr int kReminderRowsPerDocument = 251;

// The invoices in reading order into documents: a new one on each partner
// and after 251 rows.
std::vector<TReminderDocument> GroupReminderDocuments(const std::vector<TReminderInvoice>& invoices);

struct TLetterAddress {
    QString name, zip, city, address;
};

struct TLetterLine {
    TLetterAddress to;
    std::vector<TReminderInvoice> invoices;
};

// The mail-merge file: a header of 8 + 40 x 6 names, one line per partner,
// each line padded with empty groups to 40; Windows-1250, CR LF. Dates as
// yy.mm.dd, amounts as money with two decimals.
QByteArray MailMergeFile(const TLetterAddress& from, const std::vector<TLetterLine>& lines);

} // namespace reminders
