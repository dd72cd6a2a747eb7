/*
 * Walks the voucher headers in posting-date order and writes the cash or bank report row by row.
 * For each voucher that belongs to the report, SumVoucher nets its items on the account; Execute
 * then adds the result to the opening sums if it is dated before the period, or has
 * WriteVoucherRow print it and add it to the period sums. The carried rows, the running balance
 * and the summary all read these same sums, so a sum must be raised before the row that shows it
 * is written. The first page is held back until the opening sums are complete.
 */
#include "app/ledger/CashReport.h"

#include "app/ledger/LedgerSides.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace ledger {

// A header with stat 0 never counts. Type 7, for example, is accepted for cash and refused for
// bank.
bool IsCashReportVoucher(uint8_t btip, uint8_t stat, bool bank)
{
    if (stat == 0)
        return false;
    // Types 0 and 9 belong to both reports.
    if (btip == 0 || btip == 9)
        return true;
    return bank ? btip >= 3 && btip <= 6 : btip == 7 || btip == 8;
}

namespace {

namespace op = engine::op;

constexpr int kCashReportAmountKind = 5;
const QString kDots = QStringLiteral("....................");

// The list text lines.
enum TCashText {
    // The values index TCashParams::texts, so their order must match the order of the text lines.
    // A missing line gives an empty text, since QStringList::value is used.
    CashTitle = 0,
    BankTitle,
    TitleText,
    UnreadableHeader,
    HomeHeads,
    HomeWidths,
    FirstCarried,
    FooterCarried,
    NextCarried,
    TotalCaption,
    OpeningCaption,
    DottedCaption,
    LastCaption,
    CurrencyHeads,
    CurrencyWidths
};

QString CashReportText(const char* bytes, int length)
{
    return TPrfStdFields::FromDbText(QByteArrayView(bytes, length));
}

PackedDate HeaderPostingDate(const schema::BIZFEJ_Record& header)
{
    // kdatum holds the date in the byte layout of PackedDate, with year, month and day at indexes
    // 1 to 3 as WriteVoucherRow prints them.
    PackedDate date;
    std::memcpy(&date, header.kdatum, sizeof date);
    return date;
}

struct TSideSums {
    double debit = 0;
    double credit = 0;
    double Balance() const { return debit - credit; }
};

// One item of a voucher that counts: its amounts with the account's sign
// (debit positive) and what its rows show.
struct TCountedItem {
    schema::BIZTET_Record row{};
    // Empty in a home-currency run. In a currency run SumVoucher fills it for every item it keeps,
    // and WriteItemRows relies on that when it dereferences it.
    std::optional<double> foreign; // the BIZDEV amount
    QString currency;
};

// What the walk summed of one voucher.
struct TVoucher {
    schema::BIZFEJ_Record header{};
    // Net amount on the account in home currency: positive for a receipt, negative for a payment.
    // Its sign picks the column even in a currency run.
    double home = 0;
    double foreign = 0;
    QString comment;
    QString currency;
    // Text of the last item taken into account; printed in a detailed run when the header counts a
    // single item.
    QString lastItemText;
    std::vector<TCountedItem> items;
};

class TCashRun {
public:
    TCashRun(const TCashParams& params, listings::TListingRun& run) : p_(params), run_(run), man_(run.Man()) {}
    void Execute();

private:
    bool SumVoucher(TVoucher& voucher);
    void WriteVoucherRow(const TVoucher& voucher);
    void WriteItemRows(const TVoucher& voucher);
    void WriteSummary();
    void WritePageHead();
    void WriteCarriedRow(const QString& caption);
    // Static because TF1Pri is given a function pointer and a separate self pointer; it casts self
    // back to the run.
    static void WriteCarriedFooter(void* self);
    void StartFirstPage();
    const TSideSums& Opening() const { return p_.currency ? foreignOpening_ : homeOpening_; }
    const TSideSums& Period() const { return p_.currency ? foreignPeriod_ : homePeriod_; }
    double Rate(double home, double foreign) const;

    // A reference to the parameters held by TCashReport, which must outlive the run.
    const TCashParams& p_;
    listings::TListingRun& run_;
    TTopMan& man_;
    std::unique_ptr<TF1Pri> pri_;
    bool pageStarted_ = false;
    // Opening sums collect vouchers dated before the period, period sums the printed ones. Home
    // and foreign sums are kept apart, and Opening and Period pick the pair in the report's
    // currency.
    TSideSums homeOpening_;
    TSideSums foreignOpening_;
    TSideSums homePeriod_;
    TSideSums foreignPeriod_;
};

double TCashRun::Rate(double home, double foreign) const
{
    // Home units for one foreign unit, without sign: 40000 against -100 gives 400. Callers test
    // that the foreign amount is not zero.
    return std::fabs(home) / std::fabs(foreign);
}

// Reads the voucher's items and sums those on the account. An item that
// cannot be read is reported and left out; false when the run was stopped.
bool TCashRun::SumVoucher(TVoucher& voucher)
{
    TTopFile& items = *man_.Biztet();
    TTopFile& currencies = *man_.Bizdev();
    const char* account = p_.account.constData();
    for (int line = 1; line <= voucher.header.tetdb; ++line) {
        std::array<char, 255> key{};
        // An item's key is the first 12 bytes of its header followed by the line number as one
        // byte, counted from 1.
        std::memcpy(key.data(), &voucher.header, 12);
        key[12] = char(line);
        TCountedItem item;
        items.DataLen = sizeof item.row;
        items.ErrorMsg = true;
        if (!items.btrv(op::kGetEqual, &item.row, 0, key.data()) || items.Status != 0) {
            if (!items.StatusReported)
                items.ReportError();
            continue;
        }
        if (p_.currency) {
            schema::BIZDEV_Record dev{};
            currencies.DataLen = sizeof dev;
            currencies.ErrorMsg = false;
            std::array<char, 255> devKey{};
            // The currency amount is found under the first 13 bytes of the item, the same voucher
            // key and line number. An item skipped here gives no text or comment to the voucher
            // either.
            std::memcpy(devKey.data(), &item.row, 13);
            if (!currencies.btrv(op::kGetEqual, &dev, 0, devKey.data()) || currencies.Status != 0)
                continue; // an item without its currency amount counts nowhere
            item.foreign = dev.devertek;
            item.currency = CashReportText(dev.dev, 3);
            voucher.currency = item.currency;
        }
        voucher.lastItemText = CashReportText(item.row.szoveg, 40).trimmed();
        // The chosen item's text replaces a comment set earlier. With commentLine 2, item 1 first
        // sets its code's name, then item 2 puts its own text in place; if that text is blank,
        // item 2's code name is used. A voucher with just one item keeps item 1's name.
        if (p_.commentLine == line)
            voucher.comment = voucher.lastItemText;
        if (voucher.comment.isEmpty())
            voucher.comment = man_.MozgasName(item.row.kod);
        // The account may stand on either side. An item with it on both sides adds and subtracts
        // the same amount, leaving the voucher's net unchanged, yet it is still kept for the item
        // rows.
        const bool debit = std::memcmp(item.row.fk1, account, kAccountLength) == 0;
        const bool credit = std::memcmp(item.row.fk2, account, kAccountLength) == 0;
        if (debit) {
            voucher.home += item.row.ertek;
            voucher.foreign += item.foreign.value_or(0);
        }
        if (credit) {
            voucher.home -= item.row.ertek;
            voucher.foreign -= item.foreign.value_or(0);
        }
        if (debit || credit)
            voucher.items.push_back(std::move(item));
    }
    return !run_.Stopped();
}

void TCashRun::StartFirstPage()
{
    // Called before the first voucher row and again by the summary, so a report without vouchers
    // still gets a page. Opening the page earlier would print a carried row before the opening
    // sums were complete.
    if (pageStarted_)
        return;
    pageStarted_ = true;
    pri_->NewPage(false);
}

void TCashRun::WriteCarriedRow(const QString& caption)
{
    TF1Pri& pri = *pri_;
    const TSideSums& opening = Opening();
    const TSideSums& period = Period();
    const int row = pri.Book->Row();
    pri.StyleTotalRow(1, pri.ColCount, row, 1);
    pri.WriteCell(1, caption, 6);
    // With an opening of 1000 debit and 200 credit and a period of 500 and 100, the row shows
    // 1500, 300 and the balance 1200.
    pri.WriteFloat(6, 2, opening.debit + period.debit, kCashReportAmountKind);
    pri.WriteFloat(7, 2, opening.credit + period.credit, kCashReportAmountKind);
    pri.WriteFloat(8, 2, opening.debit + period.debit - opening.credit - period.credit, kCashReportAmountKind);
    pri.NewLine();
}

void TCashRun::WriteCarriedFooter(void* self)
{
    auto* run = static_cast<TCashRun*>(self);
    run->WriteCarriedRow(run->p_.texts.value(FooterCarried));
}

void TCashRun::WritePageHead()
{
    TF1Pri& pri = *pri_;
    const QString title = p_.accountText + u' ' + p_.texts.value(p_.bank ? BankTitle : CashTitle)
                          + p_.texts.value(TitleText) + u' ' + p_.fromText + u'-' + p_.toText;
    pri.WritePageHeader(title, QStringLiteral("FKV67"));
    // One format letter for each column: 13 with the currency columns, 10 without.
    const int count = p_.currency ? 13 : 10;
    pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
    pri.WriteRow(1, p_.texts.value(p_.currency ? CurrencyHeads : HomeHeads), QString(count, u'c'));
    pri.NewLine();
    // Without page feeds no carried row is written. With them, the first page shows the opening
    // under its own caption and later pages what the previous ones brought.
    if (run_.Options().pageFeed)
        WriteCarriedRow(p_.texts.value(pri.PageCount <= 1 ? FirstCarried : NextCarried));
}

void TCashRun::WriteVoucherRow(const TVoucher& voucher)
{
    const schema::BIZFEJ_Record& header = voucher.header;
    // A partner missing from the master leaves its name empty.
    const QString partner = CashReportText(header.ugyf, 6).trimmed();
    const QString partnerName = partner.isEmpty() ? QString() : man_.UgyfelName(partner);
    StartFirstPage();
    TF1Pri& pri = *pri_;
    pri.WriteInt(1, header.btip, 0);
    pri.WriteCell(2, CashReportText(header.bszam, 8).trimmed(), 6);
    pri.WriteCell(3, CashReportText(header.hszam, 8).trimmed(), 6);
    pri.WriteShortDate(4, header.kdatum[1], header.kdatum[2], header.kdatum[3], 2);
    // A detailed voucher with several items leaves this cell empty, because WriteItemRows prints
    // each item's text below.
    if (!p_.detailed)
        pri.WriteCell(5, voucher.comment, 6);
    else if (header.tetdb == 1)
        pri.WriteCell(5, voucher.lastItemText, 6);
    const double amount = p_.currency ? voucher.foreign : voucher.home;
    TSideSums& period = p_.currency ? foreignPeriod_ : homePeriod_;
    // The sign of the home amount chooses the side for both currencies. A voucher with home -800
    // and foreign -2 is a payment of 2 in a currency run, and only the foreign period sum grows. A
    // home amount of zero does not get here, as Execute skips it.
    if (voucher.home >= 0) {
        pri.WriteFloat(6, 2, std::fabs(amount), kCashReportAmountKind);
        period.debit += std::fabs(amount);
    } else {
        pri.WriteFloat(7, 2, std::fabs(amount), kCashReportAmountKind);
        period.credit += std::fabs(amount);
    }
    // Taken after the period sum was raised, so it includes this voucher: an opening balance of
    // 800 and a first receipt of 500 give 1300.
    const double balance = Opening().Balance() + Period().Balance();
    if (p_.currency) {
        pri.WriteFloat(8, 2, std::fabs(voucher.home), kCashReportAmountKind);
        // The foreign net can be zero while the home net is not; the rate cell then stays empty
        // instead of dividing by zero.
        if (voucher.foreign != 0)
            pri.WriteFloat(9, 4, Rate(voucher.home, voucher.foreign), 12);
        pri.WriteFloat(10, 2, balance, kCashReportAmountKind);
        pri.WriteCell(11, voucher.currency, 6);
        pri.WriteCell(12, partner, 6);
        pri.WriteCell(13, partnerName, 6);
    } else {
        pri.WriteFloat(8, 2, balance, kCashReportAmountKind);
        pri.WriteCell(9, partner, 6);
        pri.WriteCell(10, partnerName, 6);
    }
    pri.NewLine();
    // Item rows explain the voucher row above and add nothing to the sums, as the voucher's net is
    // already counted.
    if (p_.detailed && header.tetdb > 1)
        WriteItemRows(voucher);
}

void TCashRun::WriteItemRows(const TVoucher& voucher)
{
    TF1Pri& pri = *pri_;
    for (const TCountedItem& item : voucher.items) {
        const double amount = p_.currency ? *item.foreign : item.row.ertek;
        const bool debit = std::memcmp(item.row.fk1, p_.account.constData(), kAccountLength) == 0;
        pri.WriteCell(5, CashReportText(item.row.szoveg, 40).trimmed(), 6);
        // A negative amount changes sides: a credit item of -300 is printed as a receipt of 300.
        // An item with the account on both sides is treated as a debit.
        const bool receipt = debit ? amount > 0 : amount <= 0;
        pri.WriteFloat(receipt ? 6 : 7, 2, std::fabs(amount), kCashReportAmountKind);
        if (p_.currency) {
            pri.WriteFloat(8, 2, std::fabs(item.row.ertek), kCashReportAmountKind);
            if (*item.foreign != 0)
                pri.WriteFloat(9, 4, Rate(item.row.ertek, *item.foreign), 12);
            pri.WriteCell(11, item.currency, 6);
        }
        pri.NewLine();
    }
    // Leaves an empty row between the items and the next voucher.
    pri.NewLine();
}

void TCashRun::WriteSummary()
{
    StartFirstPage();
    TF1Pri& pri = *pri_;
    const TSideSums& opening = Opening();
    const TSideSums& period = Period();
    // A summary begun in a page's last six rows goes after the carried footer.
    pri.FooterRows = 6;
    pri.NewLine();
    pri.WriteCell(5, p_.texts.value(TotalCaption), 6);
    pri.WriteFloat(6, 2, period.debit, kCashReportAmountKind);
    pri.WriteFloat(7, 2, period.credit, kCashReportAmountKind);
    // With an opening balance of 800 and period sums of 500 and 100, this row ends in 1200. The
    // opening row below shows 800, and the last row 1300, the opening plus the receipts with no
    // payment taken off.
    pri.WriteFloat(8, 2, opening.Balance() + period.Balance(), kCashReportAmountKind);
    pri.NewLine();
    pri.WriteCell(5, p_.texts.value(OpeningCaption), 6);
    pri.WriteFloat(6, 2, opening.Balance(), kCashReportAmountKind);
    pri.NewLine();
    pri.WriteCell(5, p_.texts.value(DottedCaption), 6);
    pri.WriteCell(7, kDots, 7);
    pri.NewLine();
    pri.StyleGrandTotalRow(5, 4, pri.Book->Row(), 1);
    pri.WriteCell(5, p_.texts.value(LastCaption), 6);
    pri.WriteFloat(6, 2, opening.Balance() + period.debit, kCashReportAmountKind);
    pri.WriteCenteredAcross(7, 8, kDots);
    pri.NewLine();
}

void TCashRun::Execute()
{
    pri_ = std::make_unique<TF1Pri>(run_.Book(), [this] { WritePageHead(); },
                                    p_.texts.value(p_.currency ? CurrencyWidths : HomeWidths),
                                    run_.Options().pageFeed, this, &TCashRun::WriteCarriedFooter, 1);
    TTopFile& headers = *man_.Bizfej();
    headers.ErrorMsg = false;
    std::array<char, 255> key{};
    // When carrying forward, the walk starts at the first header so that earlier vouchers build
    // the opening sums. Otherwise it starts at the first day of the period and the opening stays
    // zero.
    if (!p_.broughtForward) {
        key[0] = char(p_.from.Year);
        key[1] = char(p_.from.Month);
        key[2] = char(p_.from.Day);
    }
    TVoucher voucher;
    // Btrieve takes the buffer size in DataLen and returns the length read in it, so it is set
    // again before each read.
    headers.DataLen = sizeof voucher.header;
    bool read = headers.btrv(p_.broughtForward ? op::kGetFirst : op::kGetGreaterOrEqual, &voucher.header, 6,
                             key.data());
    // Captures the voucher by reference, so it gives the date of whichever header is current when
    // it is called.
    const std::function<QString()> progressText = [&voucher] {
        return TPrfStdDates::DatumToStr(HeaderPostingDate(voucher.header));
    };
    for (;;) {
        if (!read) {
            // Status 9 is the end of the file and 4 a key not found. Both are a normal end, also
            // for an empty file, and lead to the summary.
            if (headers.Status == 9 || headers.Status == 4) {
                WriteSummary();
                return;
            }
            // The walk has lost its place: a sheet without the rest of the
            // period is not shown as the report.
            run_.Alert(p_.texts.value(UnreadableHeader),
                       QString::number(voucher.header.btip) + u' ' + CashReportText(voucher.header.bszam, 8).trimmed());
            run_.Discard();
            return;
        }
        // Headers arrive by posting date, so the first one past the period ends the walk.
        if (CompareDates(HeaderPostingDate(voucher.header), p_.to) > 0) {
            WriteSummary();
            return;
        }
        // A stopped run returns without a summary, here and after SumVoucher.
        if (run_.Stopped())
            return;
        if (IsCashReportVoucher(voucher.header.btip, voucher.header.stat, p_.bank)) {
            run_.Progress(progressText);
            // The header is saved across the reset, which clears the sums, texts and items left by
            // the previous voucher.
            const schema::BIZFEJ_Record header = voucher.header;
            voucher = TVoucher();
            voucher.header = header;
            if (!SumVoucher(voucher))
                return;
            // Skips vouchers with no item on the account and those whose items cancel out there.
            if (voucher.home != 0) {
                // Possible only when carrying forward, since the walk otherwise starts at the
                // period's first day.
                if (CompareDates(HeaderPostingDate(voucher.header), p_.from) < 0) {
                    const bool receipt = voucher.home >= 0;
                    (receipt ? homeOpening_.debit : homeOpening_.credit) += std::fabs(voucher.home);
                    (receipt ? foreignOpening_.debit : foreignOpening_.credit) += std::fabs(voucher.foreign);
                } else {
                    WriteVoucherRow(voucher);
                }
            }
        }
        headers.DataLen = sizeof voucher.header;
        // Get Next continues from the position and key buffer of the previous read on key 6, so
        // neither may be disturbed inside the loop.
        read = headers.btrv(op::kGetNext, &voucher.header, 6, key.data());
    }
}

} // namespace

void TCashReport::Execute(listings::TListingRun& run)
{
    // The run's state lives in a temporary, so each execution starts from zero sums.
    TCashRun(params_, run).Execute();
}

} // namespace ledger
