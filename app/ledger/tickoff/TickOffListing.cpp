/*
 * Builds the tick-off sheet partner by partner from the engine's rows. Execute copies the options
 * into the engine, creates the printer with a page-head callback and walks the partner range; for
 * each partner the engine is reset and run, and its rows are then written. The record partner_ is
 * shared: the walk receives it, and the passes, the progress text and the row writer read it.
 * Listed partners add to the running totals, which close the sheet unless the walk was cut short
 * or the item list was asked for.
 */
#include "app/ledger/tickoff/TickOffListing.h"

#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/tickoff/TKipontozStd.h"
#include "app/vouchers/tickoff/TickOffSheet.h"
#include "app/vouchers/tickoff/TickOffWalk.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/VoucherTexts.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/UGYFEL.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace ledger {
namespace {

namespace tickoff = vouchers::tickoff;
namespace op = engine::op;

constexpr int kAmountKind = 5;
constexpr int kDecimalsKind = 12;
constexpr int kTextKind = 6;
constexpr int kRightKind = 7;

// Views exactly the given number of bytes and looks for no terminator; callers trim the result
// themselves where padding matters.
QString DbText(const char* field, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, length));
}

// A date the voucher does not carry stays empty.
QString DateText(const uint8_t (&date)[4])
{
    // The third byte alone decides: when it is zero the text is empty, whatever the other three
    // hold.
    if (date[2] == 0)
        return QString();
    return TPrfStdDates::DatumToStr(PackedDate{date[0], date[1], date[2], date[3]});
}

class TTickOffWriter {
public:
    // Both arguments are kept as references, so they must outlive the writer.
    TTickOffWriter(const TTickOffListingParams& params, listings::TListingRun& run)
        : p_(params), run_(run), engine_(params.texts)
    {
    }
    void Execute();

private:
    void Bind();
    void TickOffPartner();
    void WritePartnerRows();
    void WriteItems(const tickoff::TTickOffRow& row);
    void WriteGrandTotal();
    void PageHeader();
    void ItemListHeader();
    QString Text(int line) const { return p_.texts.value(line); }

    const TTickOffListingParams& p_;
    listings::TListingRun& run_;
    tickoff::TKipontozStd engine_;
    // Empty until Execute creates it; both head writers dereference it, so neither may run
    // earlier.
    std::unique_ptr<TF1Pri> pri_;
    schema::UGYFEL_Record partner_{};
    // The partner the page head names; none before the first listed one.
    QString headPartner_;
    double invoiced_ = 0;
    double settled_ = 0;
};

// Sets what stays the same for the whole run. The partner, the period and the invoice tolerance
// are passed with each TickOffType call instead.
void TTickOffWriter::Bind()
{
    engine_.BindFiles(run_.Man());
    engine_.Job = p_.job;
    engine_.Account = p_.account;
    engine_.Supplier = p_.mainType == tickoff::kSupplierInvoice;
    engine_.Customer = p_.mainType == tickoff::kCustomerInvoice;
    engine_.ZeroBalance = p_.zeroBalance;
    engine_.SuspenseOnly = p_.suspenseOnly;
    engine_.WithoutInvoice = p_.withoutInvoice;
    engine_.OverdueOnly = p_.overdueOnly;
    engine_.Nlofkv = p_.nlofkv;
    engine_.Today = p_.today;
}

void TTickOffWriter::PageHeader()
{
    TF1Pri& pri = *pri_;
    pri.WritePageHeader(Text(0), QStringLiteral("FKV72"));
    pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 4);
    // Values pair with the texts one line further on: i = 2 writes Text(3) beside jobText.
    // Reordering this array means reordering the texts too.
    const QString values[] = {headPartner_, p_.accountText, p_.jobText, p_.periodText};
    for (int i = 0; i < 4; ++i) {
        pri.WriteCell(2, Text(1 + i), kRightKind);
        pri.WriteCell(3, values[i], kTextKind);
        pri.NewLine();
    }
    pri.NewLine();
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, Text(5), QStringLiteral("ccccccccc"));
    pri.NewLine();
    pri.NewLine();
}

void TTickOffWriter::ItemListHeader()
{
    TF1Pri& pri = *pri_;
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, Text(12), QStringLiteral("cccccccccccccc"));
    pri.NewLine();
}

void TTickOffWriter::TickOffPartner()
{
    // Reset comes once per partner, before the passes and not between them, because
    // WritePartnerRows reads Rows and the totals after the last pass.
    engine_.Reset();
    const uint8_t main = p_.mainType;
    for (uint8_t type : {main, tickoff::FirstCounterType(main), tickoff::SecondCounterType(main)})
        engine_.TickOffType(type, main, partner_.kod, p_.from, p_.to, p_.invoiceTolerance);
}

// Every item of the row's voucher, as the voucher stands in the file.
void TTickOffWriter::WriteItems(const tickoff::TTickOffRow& row)
{
    TTopMan& man = run_.Man();
    schema::BIZFEJ_Record header{};
    uint8_t key[255] = {};
    // The key is copied as one block starting at btip, so the row's key fields must stay adjacent
    // and in key order.
    std::memcpy(key, &row.btip, vouchers::kVoucherKeyLength);
    // A voucher that cannot be read adds no lines at all.
    if (!tickoff::ReadOrEnd(*man.Bizfej(), op::kGetEqual, &header, sizeof header, 0, key))
        return;
    TF1Pri& pri = *pri_;
    const QString id = BizIdText(&header, u'b');
    for (int line = 1; line <= header.tetdb; ++line) {
        schema::BIZTET_Record item{};
        if (!tickoff::ReadVoucherItem(*engine_.Items, header, line, item))
            continue;
        pri.WriteCell(1, id, kTextKind);
        pri.WriteCell(2, DateText(header.edatum), kTextKind);
        pri.WriteCell(3, DateText(header.tdatum), kTextKind);
        pri.WriteCell(4, DateText(header.kdatum), kTextKind);
        pri.WriteCell(5, DbText(header.ugyf, 6).trimmed(), kTextKind);
        pri.WriteCell(6, p_.itemListAccount, kTextKind);
        pri.WriteCell(7, DbText(item.fk1, 8).trimmed(), kTextKind);
        pri.WriteCell(8, DbText(item.fk2, 8).trimmed(), kTextKind);
        pri.WriteFloat(9, p_.amountDecimals, item.ertek, kDecimalsKind);
        schema::BIZDEV_Record currency{};
        uint8_t currencyKey[255] = {};
        // The item record begins with its row key, and the same bytes find the currency record.
        // Without a match, columns 10 and 11 are left unwritten.
        std::memcpy(currencyKey, &item, vouchers::kRowKeyLength);
        if (tickoff::ReadOrEnd(*man.Bizdev(), op::kGetEqual, &currency, sizeof currency, 0, currencyKey)) {
            pri.WriteFloat(10, p_.amountDecimals, currency.devertek, kDecimalsKind);
            pri.WriteCell(11, DbText(currency.dev, 3), kTextKind);
        }
        pri.WriteCell(12, DbText(item.ckod, 8).trimmed(), kTextKind);
        pri.WriteInt(13, 0, 0);
        pri.WriteInt(14, 0, 0);
        pri.NewLine();
    }
}

void TTickOffWriter::WritePartnerRows()
{
    if (!engine_.Found)
        return;
    const double invoiced = engine_.InvoiceTotal();
    const double settled = engine_.SettlementTotal();
    // The difference must exceed the tolerance. With 1000 invoiced, 995 settled and a tolerance of
    // 5, the partner is left out; with 994 settled it is listed. A partner left out here does not
    // reach the grand total either.
    if (!p_.allPartners && !(std::fabs(invoiced - settled) > p_.partnerTolerance))
        return;
    const QString name = DbText(partner_.nev, sizeof partner_.nev).trimmed();
    const bool pageFeed = run_.Options().pageFeed;
    if (!p_.itemList) {
        // Must be set before the page is started, since PageHeader prints it.
        headPartner_ = name + QStringLiteral(" [") + DbText(partner_.kod, 6).trimmed() + u']';
        // Without "Lapdobás" the partner's head follows the rows before it on the same page.
        if (pageFeed || pri_->PageCount == 0)
            pri_->NewPage(false);
        else
            PageHeader();
    }
    for (const tickoff::TTickOffRow& row : engine_.Rows) {
        // The item list takes only voucher rows, as WriteItems needs a voucher key; the normal
        // list prints rows of every kind.
        if (p_.itemList) {
            if (row.kind == tickoff::VoucherRow)
                WriteItems(row);
        } else {
            tickoff::WriteTickOffRow(*pri_, row, Text(10));
        }
    }
    if (!p_.itemList && pageFeed) {
        TF1Pri& pri = *pri_;
        pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, name, kTextKind);
        pri.WriteFloat(5, 2, invoiced, kAmountKind);
        pri.WriteFloat(6, 2, settled, kAmountKind);
        pri.WriteFloat(7, 2, invoiced - settled, kAmountKind);
        pri.NewLine();
        pri.NewLine();
    }
    // Added in item-list mode too, although no grand total is written there.
    invoiced_ += invoiced;
    settled_ += settled;
}

void TTickOffWriter::WriteGrandTotal()
{
    TF1Pri& pri = *pri_;
    // A run that listed no partner still shows its head, naming none.
    if (pri.PageCount == 0)
        PageHeader();
    pri.StyleGrandTotalRow(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteCell(1, Text(9), kTextKind);
    pri.WriteFloat(5, 2, invoiced_, kAmountKind);
    pri.WriteFloat(6, 2, settled_, kAmountKind);
    pri.WriteFloat(7, 2, invoiced_ - settled_, kAmountKind);
    pri.NewLine();
    pri.NewLine();
}

void TTickOffWriter::Execute()
{
    Bind();
    if (p_.itemList) {
        pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { ItemListHeader(); }, Text(13), false);
        // A separate step after the assignment, because the head callback works through pri_.
        pri_->NewPage(false);
    } else {
        // No page is opened here: the first listed partner does that once its name is known, or
        // WriteGrandTotal writes the head if none was listed.
        pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { PageHeader(); }, Text(6), run_.Options().pageFeed);
    }
    const bool whole = tickoff::ForEachPartner(*run_.Man().Ugyfel(), p_.fromPartner, p_.toPartner, partner_, [this] {
        run_.Progress([this] { return DbText(partner_.kod, 6); });
        // Checked before the partner is worked on, so a stop never leaves a partner half written.
        if (run_.Stopped())
            return false;
        TickOffPartner();
        WritePartnerRows();
        return true;
    });
    // After an interrupted walk the sums would cover only part of the range, so they are not
    // printed.
    if (whole && !p_.itemList)
        WriteGrandTotal();
}

} // namespace

void TTickOffListing::Execute(listings::TListingRun& run)
{
    // A new writer for each run starts with zero totals and a fresh engine; params_ outlives it,
    // as the reference it holds requires.
    TTickOffWriter(params_, run).Execute();
}

} // namespace ledger
