/*
 * Works in two separate steps: CollectInterestNotes walks the customer invoices and gathers notes
 * in memory, and ChargeInterestNote later writes the consequences of one note. In the walk Examine
 * filters an invoice, has its interest computed and adds a row to the open note, which Finish
 * closes. The rows carry copies of the invoice headers, so charging reads each invoice again and
 * decides by its current flag. Filing, flags and interest invoice share one transaction, committed
 * last.
 */
#include "app/banking/reminders/rules/InterestNotes.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <cmath>
#include <cstring>

namespace reminders {
namespace {

namespace op = engine::op;
using vouchers::THeader;

constexpr uint8_t kCustomerInvoice = 1, kChargedBit = 0x01;
constexpr int kPartnerKey = 2;
constexpr double kSettled = 0.01;

// Halves round away from zero: with 0 decimals 1234.5 becomes 1235.
double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QByteArray Code6(const QString& code) { return ToCp1250(code.trimmed()).left(6).leftJustified(6, ' '); }

class TNoteCollector {
public:
    TNoteCollector(TTopMan& man, const std::vector<TInterestRate>& rates, const TInterestNoteParams& params)
        : man_(man), rates_(rates), p_(params)
    {
        vouchers::LoadAccountList(accounts_, 0);
        man_.Bizfej(); // the settlement reads keep the first cursor, the walk gets its own
        man_.ForceNew = true;
        walk_ = man_.Bizfej();
    }

    // With no partner the key is the type byte and zeros, so the walk starts at the first customer
    // invoice; with one it starts at that partner. It ends at the first header of another type or
    // partner. The notes are moved out, so a collector serves one run.
    std::vector<TInterestNote> Run()
    {
        const QByteArray partner = p_.partner.trimmed().isEmpty() ? QByteArray() : Code6(p_.partner);
        THeader header = vouchers::ZeroHeader();
        uint8_t key[engine::kMaxKeyLength] = {};
        key[0] = kCustomerInvoice;
        std::memcpy(key + 1, partner.constData(), size_t(partner.size()));
        walk_->DataLen = sizeof header;
        for (bool more = walk_->btrv(op::kGetGreaterOrEqual, &header, kPartnerKey, key);
             more && header.btip == kCustomerInvoice && (partner.isEmpty() || QByteArray(header.ugyf, 6) == partner);
             more = walk_->btrv(op::kGetNext, &header, kPartnerKey, key)) {
            Examine(header);
            walk_->DataLen = sizeof header;
        }
        Finish();
        return std::move(notes_);
    }

private:
    void Examine(const THeader& invoice)
    {
        if (!IsChargeable(invoice)
            || vouchers::SumVoucherAccountAmount(accounts_, invoice, man_.Biztet(), 0) <= 0)
            return;
        TInterestNoteRow row{invoice, {}, 0, false};
        double open = 0;
        // Computed for each kind of handling, because the call also yields the open amount that
        // the Paid test below needs.
        TInvoiceInterest unpaid = UnpaidInvoiceInterest(man_, rates_, invoice, p_.today, open);
        if (p_.handling == TInterestHandling::Unpaid) {
            row.interest = std::move(unpaid);
            row.base = open;
            row.unpaid = true;
        } else {
            // Paid turns away an invoice with more than 0.01 still open. PartlyPaid has no such
            // test and takes the interest on whatever has been settled so far.
            if (p_.handling == TInterestHandling::Paid && open > kSettled)
                return;
            row.interest = PaidInvoiceInterest(man_, rates_, invoice);
            row.base = row.interest.settledSum;
        }
        // Rounding comes before both the threshold and the sum, so a note's total is the sum of
        // its rounded rows. The threshold itself is not enough: with 100 set, a row of 100 is
        // dropped and one of 101 stays.
        row.interest.total = Rounded(row.interest.total, p_.decimals);
        if (row.interest.total <= p_.threshold)
            return;
        const QString partner = FromCp1250(QByteArrayView(invoice.ugyf, 6)).trimmed();
        // A note is continued only per partner, while open, for the same partner and below the row
        // limit; a partner with 251 rows gets a note of 250 and one of 1. This relies on the walk
        // delivering a partner's invoices together.
        if (!p_.perPartner || notes_.empty() || !open_ || notes_.back().partner != partner
            || int(notes_.back().rows.size()) >= kInterestNoteRows) {
            Finish();
            notes_.push_back({partner, {}, 0});
            open_ = true;
        }
        notes_.back().rows.push_back(std::move(row));
        notes_.back().total += notes_.back().rows.back().interest.total;
        if (!p_.perPartner)
            Finish();
    }

    // Closes the open note and drops it when its total is not above zero, which can happen only
    // with a negative threshold. Calling it with no note open is harmless: open_ is tested before
    // back(), so an empty list is not touched.
    void Finish()
    {
        if (open_ && notes_.back().total <= 0)
            notes_.pop_back();
        open_ = false;
    }

    TTopMan& man_;
    // The rates and parameters are held by reference and must outlive the collector.
    const std::vector<TInterestRate>& rates_;
    const TInterestNoteParams& p_;
    vouchers::TAccountList accounts_{};
    TTopFile* walk_ = nullptr;
    std::vector<TInterestNote> notes_;
    bool open_ = false;
};

// Flags the invoice charged, claimed in the charge's transaction; false
// when another workstation charged it since the note was made.
bool FlagCharged(TTopFile& bizfej, const THeader& invoice)
{
    TRecordClaim<THeader> claim(bizfej, 0, &invoice, vouchers::kVoucherKeyLength);
    if (!claim.Found())
        throw ETranException(bizfej.StatusText());
    // The flag is read from the claimed record, not from the note's copy, which dates from the
    // collecting run and would miss a charge made since.
    if (claim.Current().fejjel & kChargedBit)
        return false;
    claim.Current().fejjel |= kChargedBit;
    claim.Write();
    return true;
}

// Century, year, month, day: 2024-03-05 is stored as 20, 24, 3, 5.
void SetDate4(uint8_t* field, QDate date)
{
    field[0] = uint8_t(date.year() / 100), field[1] = uint8_t(date.year() % 100);
    field[2] = uint8_t(date.month()), field[3] = uint8_t(date.day());
}

// Opens no transaction itself: the caller's must be running, so that a false return or an
// exception also takes back the flags already set. The key is filled only after a successful save.
bool WriteInterestInvoice(TTopMan& man, const TInterestNote& note, QDate date,
                          uint8_t (&invoiceKey)[vouchers::kVoucherKeyLength])
{
    using namespace vouchers;
    const TSysr& sysr = Sysr();
    schema::CTORZS_Record article{};
    const QByteArray articleCode = ops::FixedCode(sysr.kamatcikk, 8);
    if (!ops::ReadEqual(man.Ctorzs(), 0, articleCode.constData(), 8, article))
        throw EBorvikaException(Tr(QStringLiteral("rsNoKamatCikk=Kamat cikk nem létezik system.ini [Kesedelmi kamat].kamatmkod")));
    // The interest series numbers this invoice only: a copy of the settings carries it.
    TVoucherSettings settings = TVoucherSettings::Current();
    if (!sysr.kamatbiz.trimmed().isEmpty()) {
        settings.bizazonmod = true;
        settings.bizazon[kCustomerInvoice] = ops::FixedCode(sysr.kamatbiz, 8);
    }
    TTetelSave saver(settings);
    saver.BindTables(&man);
    THeader invoice = ZeroHeader();
    InitVoucherHeader(settings, invoice, false);
    invoice.btip = kCustomerInvoice;
    // The bdatum field has no century byte, unlike the four-byte dates filled by SetDate4 below.
    invoice.bdatum[0] = uint8_t(date.year() % 100), invoice.bdatum[1] = uint8_t(date.month());
    invoice.bdatum[2] = uint8_t(date.day());
    for (uint8_t* field : {invoice.edatum, invoice.tdatum, invoice.kdatum})
        SetDate4(field, date);
    std::memcpy(invoice.mdatum, invoice.bdatum, 3);
    // IsChargeable refuses an invoice whose fdatum is empty, so with this field zero the interest
    // invoice does not earn interest in a later run.
    std::memset(invoice.fdatum, 0, sizeof invoice.fdatum);
    std::memcpy(invoice.ugyf, Code6(note.partner).constData(), 6);
    invoice.stat = 1;
    AssignNextVoucherNumber(settings, man.Bizfej(), invoice);
    TItems items;
    ClearItems(items);
    int count = 0;
    for (const TInterestNoteRow& row : note.rows) {
        // The index is not checked here: a note has at most kInterestNoteRows rows, and raising
        // that limit requires TItems to have room for as many.
        TItemImage& item = items[size_t(count++)];
        // The movement code goes in before the row is filled from it; the assignments after the
        // call replace whatever the fill put into those fields.
        item.kod = sysr.kamatmkod;
        if (!FillRowFromMovementCode(man.Mozgas(), item))
            ops::AbortWithStatus(man.Mozgas());
        std::memcpy(item.ckod, articleCode.constData(), 8);
        std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
        // Late-payment interest is no supply: the invoice carries no VAT rows.
        item.afa = 0;
        item.tettip = article.afakapcs;
        SetText(item.muszam, "");
        SetText(item.deviza, "");
        item.menny = 1;
        item.ertek = row.interest.total;
        item.egysegar = float(item.ertek);
        SetText(item.szoveg, ToCp1250(BizIdShortText(&row.invoice, QLatin1Char('b'))).left(sizeof item.szoveg).constData());
    }
    int32_t pos = 0;
    THeader copy;
    bool stopped = false;
    if (!saver.SaveNew(pos, copy, 1, false, false, 0, stopped, items, count, invoice))
        return false;
    VoucherKeyOf(invoice, invoiceKey);
    return true;
}

} // namespace

std::vector<TInterestNote> CollectInterestNotes(TTopMan& man, const std::vector<TInterestRate>& rates,
                                                const TInterestNoteParams& params)
{
    return TNoteCollector(man, rates, params).Run();
}

bool ChargeInterestNote(TTopMan& man, const TInterestNote& note, const TInterestCharge& charge,
                        uint8_t (&invoiceKey)[vouchers::kVoucherKeyLength])
{
    // Zeroed first, so the key stays all zero when no invoice is asked for. It may already be
    // filled when the commit fails, so it counts only after a true return.
    std::memset(invoiceKey, 0, sizeof invoiceKey);
    TRecordTransaction transaction(true);
    if (charge.file)
        charge.file();
    // The note's interest is one sum: an invoice charged meanwhile refuses it whole.
    TPassedOver passedOver;
    // The loop goes on after a refusal so that the message names all invoices charged meanwhile.
    // Flags set along the way are given up with the transaction when the exception leaves.
    for (const TInterestNoteRow& row : note.rows)
        if (!FlagCharged(*man.Bizfej(), row.invoice))
            passedOver.Add(FromCp1250(QByteArrayView(row.invoice.bszam, 8)).trimmed());
    if (!passedOver.IsEmpty())
        throw EBorvikaException(passedOver.Text());
    if (charge.invoice && !WriteInterestInvoice(man, note, charge.invoiceDate, invoiceKey))
        return false;
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("Hiba a tranzakció lezárása közben"));
    return true;
}

} // namespace reminders
