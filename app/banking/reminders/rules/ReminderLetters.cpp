/*
 * Decides which open invoices a letter names, groups them and turns them into bytes. The functions
 * keep no state and touch no files or records, so the caller must supply the invoices already
 * sorted by partner and write the result itself.
 */
#include "app/banking/reminders/rules/ReminderLetters.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"

#include <QStringList>

#include <cmath>

namespace reminders {

bool IsReminded(double open, double threshold) { return std::abs(open) > threshold; }

bool TakesInvoice(bool saved, uint8_t reminderNumber, uint8_t counter)
{
    // Reminder 2 takes an invoice with counter 1 and refuses 0 and 2. The sum is made in int, so
    // counter 255 gives 256 and matches no reminder.
    return !saved || int(reminderNumber) == int(counter) + 1;
}

std::vector<TReminderDocument> GroupReminderDocuments(const std::vector<TReminderInvoice>& invoices)
{
    std::vector<TReminderDocument> documents;
    for (const TReminderInvoice& invoice : invoices) {
        // Only the last document is compared, so a partner returning later in the input starts
        // another one. 252 invoices of one partner give 251 and 1, each document with its own
        // totals.
        if (documents.empty() || documents.back().partner != invoice.partner
            || int(documents.back().invoices.size()) >= kReminderRowsPerDocument)
            documents.push_back({invoice.partner, {}, {}});
        TReminderDocument& document = documents.back();
        document.invoices.push_back(invoice);
        TCurrencyTotal& total = document.totals[invoice.currency];
        total.amount += invoice.amount;
        total.open += invoice.open;
        total.currencyAmount += invoice.currencyAmount;
        total.currencyOpen += invoice.currencyOpen;
    }
    return documents;
}

namespace {

constexpr int kNamedGroups = 40;

QString ShortDate(QDate date) { return date.isValid() ? date.toString(QStringLiteral("yy.MM.dd")) : QString(); }

QString Field(QString text) { return text.replace(QChar(0), u' ').trimmed(); }

} // namespace

QByteArray MailMergeFile(const TLetterAddress& from, const std::vector<TLetterLine>& lines)
{
    const QString tab(u'\t');
    QString text;
    for (const char* name : {"FromName", "FromZip", "FromCity", "FromAddr", "ToName", "ToZip", "ToCity", "ToAddr"})
        text += QString::fromLatin1(name) + tab;
    for (int k = 1; k <= kNamedGroups; ++k)
        for (const char* name : {"NoOfInvoice", "Date", "TermOfPay", "ValueOfInvoice", "fulfilment", "Debit"})
            text += QString::fromLatin1(name) + QString::number(k) + tab;
    text += QStringLiteral("\r\n");
    const auto money = [&](double value) { return TPrfStd::MoneyToStr(value, 2); };
    for (const TLetterLine& line : lines) {
        for (const QString& field : {from.name, from.zip, from.city, from.address, line.to.name, line.to.zip,
                                     line.to.city, line.to.address})
            text += Field(field) + tab;
        int groups = 0;
        for (const TReminderInvoice& invoice : line.invoices) {
            if (groups++ > 0)
                text += tab;
            // The fifth value is the settled part: amount 1000 with 300 open writes 1000, 700 and
            // 300.
            text += QStringList{Field(invoice.number), ShortDate(invoice.voucherDate), ShortDate(invoice.due),
                                money(invoice.amount), money(invoice.amount - invoice.open), money(invoice.open)}
                        .join(tab);
        }
        // One invoice has written 5 tabs; 39 empty groups add 234, which makes the 239 separators
        // of 240 fields.
        for (; groups < kNamedGroups; ++groups)
            text += QString(6, u'\t');
        text += QStringLiteral("\r\n");
    }
    return ToCp1250(text);
}

} // namespace reminders
