/*
 * Walks the customer invoices by partner, keeps those that pass the run's filters and have enough
 * open, and writes them as a mail-merge file. CollectReminderInvoices moves one cursor over the
 * headers while TCollector examines each header, reading rows, currency and settlements through
 * other cursors. WriteReminderMailMerge groups the result by partner, writes the file and only
 * then moves the reminder counters through MarkReminded. TakeEarlierInvoicesTexts is a separate
 * step for the caller, which replaces the texts of carried-over invoices but leaves their keys
 * alone.
 */
#include "app/banking/reminders/rules/ReminderRun.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/Settlements.h"
#include "app/vouchers/VoucherImage.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/UGYFEL.h"

#include <QFile>

#include <cstring>

namespace reminders {
namespace {

namespace op = engine::op;
using vouchers::THeader;

constexpr uint8_t kReminderRunCustomerInvoice = 1, kCollectorBit = 0x02, kCarriedOver = 250;
constexpr int kReminderRunCustomerSide = 1, kFirstLinkKey = 4, kSecondLinkKey = 5, kReminderRunPartnerKey = 2;

// Keys are compared byte by byte, so a code must have its full stored width: "AB" becomes "AB" and
// four blanks, and a longer code is cut to six bytes.
QByteArray ReminderRunCode6(const QString& code) { return ToCp1250(code).left(6).leftJustified(6, ' '); }

// Four bytes hold century, year, month and day: 20, 24, 3, 15 is 15 March 2024.
QDate ReminderRunDate4(const uint8_t* d) { return QDate(d[0] * 100 + d[1], d[2], d[3]); }
// Three bytes carry no century and are read as 20xx; all zeros mean no date and give a null QDate.
QDate ReminderRunShortDate(const uint8_t* d) { return d[0] || d[1] || d[2] ? QDate(2000 + d[0], d[1], d[2]) : QDate(); }

// The partners a typed code names: a collector's members by either link, or the code itself.
std::vector<QByteArray> PartnerCodes(TTopMan& man, const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    const QByteArray code = ReminderRunCode6(typed.trimmed());
    TTopFile& partners = *man.Ugyfel();
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), 6);
    partners.DataLen = sizeof partner;
    // A code that is not found, or whose partner lacks the collector bit, stands for itself.
    if (!partners.btrv(op::kGetEqual, &partner, 0, key) || !(partner.kapcs & kCollectorBit))
        return {code};
    std::vector<QByteArray> members;
    // One pass per link field. A partner linked to the collector through both fields turns up
    // twice and is kept once; otherwise its invoices would be collected twice.
    for (const int linkKey : {kFirstLinkKey, kSecondLinkKey}) {
        std::memset(key, 0, sizeof key);
        std::memcpy(key, code.constData(), 6);
        partners.DataLen = sizeof partner;
        // The first read lands on the first partner whose link is not below the code, and the walk
        // ends when the link differs from it.
        for (bool more = partners.btrv(op::kGetGreaterOrEqual, &partner, uint8_t(linkKey), key);
             more && std::memcmp(linkKey == kFirstLinkKey ? partner.gy1 : partner.gy2, code.constData(), 6) == 0;
             more = partners.btrv(op::kGetNext, &partner, uint8_t(linkKey), key)) {
            const QByteArray member(partner.kod, 6);
            if (std::find(members.begin(), members.end(), member) == members.end())
                members.push_back(member);
            // A Btrieve call takes the buffer size in the length and returns the size read in it,
            // so it is set again before the next read.
            partners.DataLen = sizeof partner;
        }
    }
    return members;
}

bool ReadRow(TTopFile& biztet, const THeader& header, int line, vouchers::TRow& row)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    vouchers::RowKeyOf(header, uint8_t(line), reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
    biztet.DataLen = sizeof row;
    return biztet.btrv(op::kGetEqual, &row, 0, key);
}

bool ReadCurrency(TTopFile& bizdev, const THeader& header, int line, schema::BIZDEV_Record& amount)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    vouchers::RowKeyOf(header, uint8_t(line), reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
    bizdev.DataLen = sizeof amount;
    return bizdev.btrv(op::kGetEqual, &amount, 0, key);
}

// Tests one invoice header at a time against the run's parameters. It holds references to the
// table manager and the parameters, so both must outlive it.
class TCollector {
public:
    TCollector(TTopMan& man, const TReminderParams& params) : man_(man), p_(params)
    {
        vouchers::LoadAccountList(accounts_, 0);
        // The settlement reads go through a cursor of their own, the walk keeps its place.
        man_.ForceNew = true;
        settlements_ = man_.Bizfej();
    }

    // Appends the invoice to `out` only when every test passes. The tests on the header and on row
    // 1 come before the sums and the settlement walk, which then run only for invoices still in
    // question.
    void Examine(const THeader& header, std::vector<TReminderInvoice>& out)
    {
        TTopFile& biztet = *man_.Biztet();
        TTopFile& bizdev = *man_.Bizdev();
        schema::BIZDEV_Record currency{};
        // The currency record of row 1 decides whether the whole invoice counts as a currency
        // invoice.
        const bool hasCurrency = ReadCurrency(bizdev, header, 1, currency);
        if (p_.currencyOnly && !hasCurrency)
            return;
        const QDate date = p_.byPosting ? ReminderRunDate4(header.kdatum) : ReminderRunDate4(header.fdatum);
        // Both limits are inclusive. A null QDate orders before every valid one, so an unset
        // `from` sets no lower limit, while an unset `to` rejects every invoice.
        if (!date.isValid() || date < p_.from || date > p_.to || header.stat == 0)
            return;
        vouchers::TRow first{};
        if (!ReadRow(biztet, header, 1, first))
            return;
        QByteArray account;
        // The first side found in the customer account list wins, fk1 before fk2.
        for (const char* side : {first.fk1, first.fk2})
            if (account.isEmpty() && vouchers::AccountInList(accounts_, QByteArray(side, 8)))
                account = QByteArray(side, 8);
        if (account.isEmpty())
            return;
        if (p_.saved && !TakesInvoice(true, p_.reminderNumber, header.engjel))
            return;
        vouchers::TAccountList own{};
        // A list holding this one account makes the sums below count only what row 1's customer
        // account received, not the other customer accounts.
        own[0] = account.trimmed();
        TReminderInvoice invoice;
        invoice.amount = vouchers::SumVoucherAccountAmount(own, header, &biztet, 0);
        if (hasCurrency) {
            invoice.currency = FromCp1250(QByteArrayView(currency.dev, 3)).trimmed();
            vouchers::SumVoucherAccountCurrency(own, header, &biztet, invoice.currencyAmount,
                                                QByteArray(currency.dev, 3), &bizdev, 0);
        }
        TTopFile& bizfej = *settlements_;
        const THeader& kept = header;
        // The currency walk subtracts the currency settlements from the invoice's currency value.
        THeader inCurrency = header;
        inCurrency.ertek = invoice.currencyAmount;
        if (p_.mode == 'E') {
            // The cut-off date in the records' form, century first: 31 December 2024 becomes 20,
            // 24, 12, 31.
            uint8_t cut[4] = {uint8_t(p_.to.year() / 100), uint8_t(p_.to.year() % 100), uint8_t(p_.to.month()),
                              uint8_t(p_.to.day())};
            uint8_t cutCurrency[4];
            // Each call gets its own bytes, so the currency walk does not depend on what the first
            // call leaves in its array.
            std::memcpy(cutCurrency, cut, 4);
            invoice.open = vouchers::GetVoucherOpenAmountAt(&bizfej, &biztet, &bizdev, false, false, cut, account,
                                                            kept, kReminderRunCustomerSide);
            if (hasCurrency)
                invoice.currencyOpen = vouchers::GetVoucherOpenAmountAt(&bizfej, &biztet, &bizdev, true, false,
                                                                        cutCurrency, account, inCurrency, kReminderRunCustomerSide);
        } else {
            invoice.open = vouchers::GetVoucherOpenAmount(&bizfej, &biztet, &bizdev, false, account, kept, kReminderRunCustomerSide);
            if (hasCurrency)
                invoice.currencyOpen = vouchers::GetVoucherOpenAmount(&bizfej, &biztet, &bizdev, true, account,
                                                                      inCurrency, kReminderRunCustomerSide);
        }
        // The home currency amount alone decides, even for a currency invoice. With a threshold of
        // 100, exactly 100 open is left out, and 150 overpaid is kept.
        if (!IsReminded(invoice.open, p_.threshold))
            return;
        invoice.partner = FromCp1250(QByteArrayView(header.ugyf, 6)).trimmed();
        invoice.number = FromCp1250(QByteArrayView(header.bszam, 8)).trimmed();
        invoice.voucherDate = ReminderRunShortDate(header.bdatum);
        invoice.fulfilment = ReminderRunDate4(header.tdatum);
        invoice.due = ReminderRunDate4(header.fdatum);
        invoice.counter = header.engjel;
        // The header begins with the twelve bytes of key 0, by which MarkReminded finds the
        // invoice again.
        std::memcpy(invoice.key, &header, sizeof invoice.key);
        // The reference is rebuilt as a key 0 value: type in byte 0, number in bytes 1 to 8, then
        // year, month and day in bytes 9 to 11. The key has no room for the century, so it is kept
        // beside it to find the right year later.
        if (header.etip == kCarriedOver) {
            invoice.carriedOver = true;
            invoice.earlierKey[0] = header.htip;
            std::memcpy(invoice.earlierKey + 1, header.hszam, sizeof header.hszam);
            std::memcpy(invoice.earlierKey + 9, header.hdatum + 1, 3);
            invoice.earlierCentury = header.hdatum[0];
        }
        out.push_back(invoice);
    }

private:
    TTopMan& man_;
    const TReminderParams& p_;
    vouchers::TAccountList accounts_{};
    // A second cursor on the invoice headers. Reading settlements through the walk's own cursor
    // would move it, and its next read would continue from the wrong record.
    TTopFile* settlements_ = nullptr;
};

} // namespace

std::vector<TReminderInvoice> CollectReminderInvoices(TTopMan& man, const TReminderParams& params)
{
    std::vector<TReminderInvoice> invoices;
    // Fetched before the collector is built, because the collector sets ForceNew to get a cursor
    // different from this one.
    TTopFile& bizfej = *man.Bizfej();
    TCollector collector(man, params);
    // The key starts with the type byte, then the six bytes of the partner. Without a code the
    // partner part stays zero, so the walk starts at the first customer invoice and passes through
    // all partners.
    const auto walk = [&](const QByteArray* code) {
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = kReminderRunCustomerInvoice;
        if (code)
            std::memcpy(key + 1, code->constData(), 6);
        bizfej.DataLen = sizeof header;
        for (bool more = bizfej.btrv(op::kGetGreaterOrEqual, &header, kReminderRunPartnerKey, key);
             more && header.btip == kReminderRunCustomerInvoice && (!code || std::memcmp(header.ugyf, code->constData(), 6) == 0);
             more = bizfej.btrv(op::kGetNext, &header, kReminderRunPartnerKey, key)) {
            collector.Examine(header, invoices);
            bizfej.DataLen = sizeof header;
        }
    };
    const std::vector<QByteArray> codes = PartnerCodes(man, params.partner);
    // The typed text is tested rather than the code list, because the list is also empty for a
    // collector without members; such a run must find nothing instead of walking every customer.
    if (params.partner.trimmed().isEmpty())
        walk(nullptr);
    else
        for (const QByteArray& code : codes)
            walk(&code);
    return invoices;
}

void TakeEarlierInvoicesTexts(TTopMan& man, std::vector<TReminderInvoice>& invoices)
{
    const int current = PrgIni().Year();
    const int earliest = man.EarliestYear();
    // A table manager of its own, so that changing its year leaves the caller's tables where they
    // are.
    TTopMan years;
    years.DefaultFolder = man.DefaultFolder;
    years.ResetRequest();
    for (TReminderInvoice& invoice : invoices) {
        if (!invoice.carriedOver)
            continue;
        const uint8_t* d = invoice.earlierKey + 9;
        const PackedDate date{invoice.earlierCentury, d[0], d[1], d[2]};
        if (!QDate::isValid(date.Century * 100 + date.Year, date.Month, date.Day))
            continue;
        const int yearByte = TPrfStdBusinessYear::BusinessYearOf(date);
        // Finds the latest year not after the current one that ends in the given two digits. With
        // 2025 current, 24 gives 25 - 24 = 1 year back, 2024, and 99 gives 26 years back, 1999. A
        // 26 gives 99 years back, 1926, which the next test drops if it lies before the earliest
        // year.
        const int year = current - ((current % 100) - yearByte + 100) % 100;
        if (year < earliest || year > current)
            continue;
        years.Year = year % 100;
        THeader earlier{};
        if (!vouchers::ops::ReadEqual(years.Bizfej(), 0, invoice.earlierKey, sizeof invoice.earlierKey, earlier))
            continue;
        invoice.number = FromCp1250(QByteArrayView(earlier.bszam, 8)).trimmed();
        invoice.voucherDate = ReminderRunShortDate(earlier.bdatum);
        invoice.fulfilment = ReminderRunDate4(earlier.tdatum);
        invoice.due = ReminderRunDate4(earlier.fdatum);
    }
}

// Each header is read again by its key, which positions the record for the update and keeps
// whatever else has changed in it since the walk. An invoice no longer found is passed over
// without an error. The function opens no transaction; the caller has to.
void MarkReminded(TTopMan& man, const std::vector<TReminderInvoice>& invoices, uint8_t reminderNumber)
{
    TTopFile& bizfej = *man.Bizfej();
    for (const TReminderInvoice& invoice : invoices) {
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, invoice.key, sizeof invoice.key);
        bizfej.DataLen = sizeof header;
        if (!bizfej.btrv(op::kGetEqual, &header, 0, key))
            continue;
        header.engjel = reminderNumber;
        bizfej.DataLen = sizeof header;
        if (!bizfej.btrv(op::kUpdate, &header, 0, key))
            throw ETranException(bizfej.StatusText());
    }
}

bool WriteReminderMailMerge(TTopMan& man, const TReminderParams& params, const TLetterAddress& from,
                            const QString& folder)
{
    const std::vector<TReminderInvoice> invoices = CollectReminderInvoices(man, params);
    std::vector<TLetterLine> lines;
    TTopFile& partners = *man.Ugyfel();
    for (const TReminderInvoice& invoice : invoices) {
        // A new line starts when the partner changes. Taking front() is valid because each new
        // line receives its first invoice in the same turn of the loop.
        if (lines.empty() || lines.back().invoices.front().partner != invoice.partner) {
            schema::UGYFEL_Record partner{};
            uint8_t key[engine::kMaxKeyLength] = {};
            std::memcpy(key, ReminderRunCode6(invoice.partner).constData(), 6);
            partners.DataLen = sizeof partner;
            // The last line still belongs to the previous partner, so the next invoice of the
            // unknown partner comes here again and is skipped too, instead of landing in someone
            // else's letter.
            if (!partners.btrv(op::kGetEqual, &partner, 0, key))
                continue; // an invoice of an unknown partner gets no letter
            lines.push_back({{FromCp1250(QByteArrayView(partner.nev, 40)), QString::number(partner.irsz),
                              FromCp1250(QByteArrayView(partner.varos, 30)), FromCp1250(QByteArrayView(partner.utca, 30))},
                             {}});
        }
        lines.back().invoices.push_back(invoice);
    }
    // The name is simply appended, so the folder must end with a separator.
    QFile file(folder + QStringLiteral("letter01.ttb"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(MailMergeFile(from, lines)) < 0)
        return false;
    file.close();
    if (params.saved) {
        // Taken from the lines, not from the collected invoices: one left out for want of a
        // partner keeps its counter and can be named in a later run.
        std::vector<TReminderInvoice> written;
        for (const TLetterLine& line : lines)
            written.insert(written.end(), line.invoices.begin(), line.invoices.end());
        // All counters move, or none.
        TRecordTransaction transaction(true);
        // An exception here leaves the block before Commit, so no counter moves, but the letter
        // file already written stays.
        MarkReminded(man, written, params.reminderNumber);
        if (!transaction.Commit())
            throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    }
    return true;
}

} // namespace reminders
