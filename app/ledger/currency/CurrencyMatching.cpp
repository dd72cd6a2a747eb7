/*
 * Prints the currency matching listing while the matching itself runs elsewhere and reports back
 * through hooks. Each finished partner block arrives in WriteBlock, which starts a page and writes
 * its rows, and Execute adds the totals of the whole run after the last one. The page head is
 * drawn by a callback that reads the current partner from the writer's fields, so these have to be
 * set before a page is started. Home totals stand in columns 5, 6 and 11: invoiced, settled and
 * the difference.
 */
#include "app/ledger/currency/CurrencyMatching.h"

#include "app/vouchers/VoucherImage.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"

#include <memory>

namespace ledger {
namespace {

namespace tickoff = vouchers::tickoff;

constexpr int kCurrencyMatchingAmountKind = 5;
constexpr int kRateKind = 4;
constexpr int kTextKind = 6;

// Codes, numbers and names kept as database bytes are decoded here before they go to the sheet.
QString CurrencyMatchingText(const QByteArray& bytes)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes));
}

// Serves a single run. Execute creates the printer, and the other methods use it unchecked, so
// they may run only after that.
class TMatchingWriter {
public:
    TMatchingWriter(const TCurrencyMatchingParams& params, listings::TListingRun& run) : p_(params), run_(run) {}
    void Execute();

private:
    void WriteBlock(const tickoff::TMatchBlock& block);
    void WriteTotals(const tickoff::TCurrencyTotals& totals);
    void WritePageHead();

    // Held by reference, as is the run: both must outlive the writer.
    const TCurrencyMatchingParams& p_;
    listings::TListingRun& run_;
    std::unique_ptr<TF1Pri> pri_;
    // The partner the page head names: the block's, at the end the one the
    // walk read last, none without a block.
    QByteArray partner_;
    QString partnerName_;
};

// Used for one block and for the whole run alike. Without currencies it writes nothing, not even
// the blank line.
void TMatchingWriter::WriteTotals(const tickoff::TCurrencyTotals& totals)
{
    if (totals.empty())
        return;
    TF1Pri& pri = *pri_;
    pri.NewLine();
    // The styled row count must equal the number of lines the loop writes, one per currency. The
    // label stands on the first of them only.
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), int(totals.size()));
    pri.WriteCell(1, p_.texts.value(11), kTextKind);
    for (const auto& [code, sums] : totals) {
        pri.WriteCell(8, CurrencyMatchingText(code), kTextKind);
        pri.WriteFloat(5, 2, sums.invoiced, kCurrencyMatchingAmountKind);
        pri.WriteFloat(6, 2, sums.settled, kCurrencyMatchingAmountKind);
        // Column 7 holds the rate in the detail rows, but here the difference in the line's own
        // currency: 500 invoiced and 300 settled shows 200.
        pri.WriteFloat(7, 2, sums.invoiced - sums.settled, kCurrencyMatchingAmountKind);
        pri.NewLine();
    }
}

void TMatchingWriter::WriteBlock(const tickoff::TMatchBlock& block)
{
    // Set before the new page, whose head would otherwise name the previous partner.
    partner_ = block.partner;
    partnerName_ = block.partnerName;
    TF1Pri& pri = *pri_;
    pri.NewPage(false);
    for (const tickoff::TMatchRow& row : block.rows) {
        if (row.kind == tickoff::TMatchRowKind::Total) {
            pri.StyleTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
            pri.WriteCell(1, p_.texts.value(10), kTextKind);
            pri.WriteFloat(5, 2, row.invoicedHome, kCurrencyMatchingAmountKind);
            pri.WriteFloat(6, 2, row.settledHome, kCurrencyMatchingAmountKind);
            pri.WriteFloat(11, 2, row.invoicedHome - row.settledHome, kCurrencyMatchingAmountKind);
            pri.NewLine();
            // The second line feed leaves an empty row after the total.
            pri.NewLine();
            continue;
        }
        pri.WriteInt(1, row.type, 0);
        pri.WriteCell(2, CurrencyMatchingText(row.number), kTextKind);
        pri.WriteShortDate(3, 0, row.month, row.day, 2);
        // A voucher that refers to none shows no reference.
        if (row.referencedType != 0 || !vouchers::IsBlank(row.referencedNumber.constData(), 8))
            pri.WriteCell(4, QString::number(row.referencedType) + u' ' + CurrencyMatchingText(row.referencedNumber),
                          kTextKind);
        // An invoice takes two lines: the foreign amount with rate and currency, then the home
        // amount with the home code and the due date.
        if (row.kind == tickoff::TMatchRowKind::Invoice) {
            pri.WriteFloat(5, 2, row.invoicedForeign, kCurrencyMatchingAmountKind);
            pri.WriteFloat(7, 4, row.rate, kRateKind);
            pri.WriteCell(8, CurrencyMatchingText(row.currency), kTextKind);
            pri.NewLine();
            pri.WriteFloat(5, 2, row.invoicedHome, kCurrencyMatchingAmountKind);
            pri.WriteCell(8, p_.homeCode, kTextKind);
            // Month 0 marks an invoice without a due date, and the cell stays empty.
            if (row.due.Month != 0)
                pri.WriteCell(12, TPrfStdDates::DatumToStr(row.due), kTextKind);
            pri.NewLine();
            continue;
        }
        // A settlement takes one line per currency slot and a closing line with the home amount.
        // Without slots, its number and date share the line with the home amount.
        for (const tickoff::TCurrencySlot& slot : row.amounts) {
            pri.WriteFloat(6, 2, slot.foreign, kCurrencyMatchingAmountKind);
            // The rate is worked out from the two amounts, 40000 home for 100 foreign giving 400,
            // so a slot must arrive with a foreign amount other than 0.
            pri.WriteFloat(7, 4, slot.home / slot.foreign, kRateKind);
            pri.WriteCell(8, CurrencyMatchingText(slot.currency), kTextKind);
            // Columns 9 and 10 are filled only for a slot that has a converted amount; the rate
            // beside it is that amount over the same foreign one.
            if (slot.converted) {
                pri.WriteFloat(9, 2, *slot.converted, kCurrencyMatchingAmountKind);
                pri.WriteFloat(10, 4, *slot.converted / slot.foreign, kRateKind);
            }
            pri.NewLine();
        }
        pri.WriteFloat(6, 2, row.settledHome, kCurrencyMatchingAmountKind);
        pri.WriteCell(8, p_.homeCode, kTextKind);
        pri.NewLine();
    }
    WriteTotals(block.totals);
    // The partner's own closing line appears only with page feed on; otherwise the block ends with
    // its currency totals.
    if (run_.Options().pageFeed) {
        pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, block.partnerName, kTextKind);
        pri.WriteFloat(5, 2, block.invoiced, kCurrencyMatchingAmountKind);
        pri.WriteFloat(6, 2, block.settled, kCurrencyMatchingAmountKind);
        pri.WriteFloat(11, 2, block.invoiced - block.settled, kCurrencyMatchingAmountKind);
        pri.NewLine();
        pri.NewLine();
    }
}

// Called back by the printer. The four values must keep the order of the label texts 1 to 4, and
// the styled row count must match them.
void TMatchingWriter::WritePageHead()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(p_.texts.value(0), QStringLiteral("FKV73"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    const QString values[] = {
        vouchers::IsBlank(partner_.constData(), int(partner_.size()))
            ? QString()
            : partnerName_ + QStringLiteral(" [") + CurrencyMatchingText(partner_) + u']',
        p_.accountText, p_.jobText, p_.periodText};
    for (int i = 0; i < 4; ++i) {
        pri.WriteCell(2, p_.texts.value(1 + i), 7);
        pri.WriteCell(3, values[i], kTextKind);
        pri.NewLine();
    }
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(5), QStringLiteral("cccccccccccc"));
    pri.NewLine();
    pri.NewLine();
}

void TMatchingWriter::Execute()
{
    // Created before the matching starts, since the block hook writes through it.
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); }, p_.texts.value(6),
                                    run_.Options().pageFeed);
    bool anyBlock = false;
    tickoff::TCurrencyMatchHooks hooks;
    hooks.stopped = [this] { return run_.Stopped(); };
    hooks.progress = [this](const QByteArray& partner) {
        // The callable refers to the hook's own argument, so it must be used before the hook
        // returns.
        run_.Progress([&partner] { return CurrencyMatchingText(partner); });
    };
    hooks.block = [this, &anyBlock](const tickoff::TMatchBlock& block) {
        anyBlock = true;
        WriteBlock(block);
    };
    hooks.missingRate = [this](const QByteArray& currency) {
        run_.Alert(Tr(QStringLiteral("rsNoarfolyam=A valuta árfolyam hiányzik")), CurrencyMatchingText(currency));
    };
    const tickoff::TCurrencyMatchRun matched = tickoff::MatchCurrencies(run_.Man(), p_.match, hooks);
    // Blocks already written stay on the sheet, but a stopped run gets no totals, which would
    // cover only part of the partners.
    if (matched.stopped)
        return;
    if (anyBlock) {
        // The totals below may run onto a new page, whose head then names this partner, even if it
        // had no block.
        partner_ = matched.lastPartner;
        partnerName_ = matched.lastPartnerName;
    } else {
        // A run without a block still shows its head, naming no partner.
        pri_->NewPage(false);
    }
    WriteTotals(matched.totals);
    TF1Pri& pri = *pri_;
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, p_.texts.value(9), kTextKind);
    pri.WriteFloat(5, 2, matched.invoiced, kCurrencyMatchingAmountKind);
    pri.WriteFloat(6, 2, matched.settled, kCurrencyMatchingAmountKind);
    pri.WriteFloat(11, 2, matched.invoiced - matched.settled, kCurrencyMatchingAmountKind);
    pri.NewLine();
}

} // namespace

void TCurrencyMatching::Execute(listings::TListingRun& run)
{
    // A fresh writer for each run, so no partner or printer carries over from an earlier one.
    TMatchingWriter(params_, run).Execute();
}

} // namespace ledger
