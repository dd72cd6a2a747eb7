// The engine's runs: FIFO layers, the weighted average, the unit cost on a
// day, the last purchase price, the quantity moved since a day and the
// on-line cost lookups.
#include "app/costs/TKltg.h"

#include "app/costs/CostRecords.h"
#include "app/costs/OnlineUnitCost.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/VoucherTexts.h"
#include "base/memory/TImemFile.h"
#include "base/memory/TMemTable.h"
#include "base/settings/Tkesz.h"
#include "base/settings/WarehouseLetters.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/MOZGAS.h"

#include <algorithm>
#include <cstring>

namespace costs {

using namespace records;

namespace {

constexpr uint8_t kArticleKey = 7;  // BIZTET: ckod, tdatum
// An issue whose open quantity is at or below this counts as covered. Repeated subtraction of
// layer quantities leaves floating-point residue, which would otherwise pull in a new layer or be
// booked as uncovered.
constexpr double kIssueRest = 0.001;

// A job pattern as the 12 bytes of IssueDetail's key; empty without one.
QByteArray DetailJob(const QString& jobMask)
{
    if (jobMask.trimmed().isEmpty())
        return {};
    // Padded or cut to exactly 12 bytes, because AddIssueDetail copies 12 bytes from it into the
    // key.
    return ToCp1250(jobMask).left(12).leftJustified(12, ' ');
}
constexpr int kImageLayer = 1;
constexpr int kImageNoQuantity = 3;
constexpr int kImageQualification3 = 6;

// Zero and negative quantities fail here, so such rows neither form a layer nor consume one. The
// weighted run does not use this test and lets negative rows reduce its sums.
bool Taken(const schema::BIZTET_Record& row) { return row.stat != 0 && row.menny > 0; }

} // namespace

// Searches with the article code followed by zero bytes, which puts the start before the article's
// dated rows. Landing on a row of another article means this one has no row that passes the
// cursor's filter.
bool TKltg::FirstRow(TTopFile* cursor, const schema::CTORZS_Record& article, schema::BIZTET_Record& row)
{
    uint8_t key[255] = {};
    std::memcpy(key, article.ckod, 8);
    return cursor->btrv(filtered_op::kGetGreaterOrEqual, &row, kArticleKey, key) && Same(row.ckod, article.ckod, 8);
}

// The key buffer is empty because the read goes on from the cursor's own position, so a successful
// FirstRow or NextRow on the same cursor must come before it. On false, row may hold another
// article's record.
bool TKltg::NextRow(TTopFile* cursor, const schema::CTORZS_Record& article, schema::BIZTET_Record& row)
{
    uint8_t key[255] = {};
    return cursor->btrv(op::kGetNextExtended, &row, kArticleKey, key) && Same(row.ckod, article.ckod, 8);
}

// The first 12 bytes of an item row are its voucher key. The lookup works on a copy because
// Execute can write the found record into the buffer it is given.
bool TKltg::IsCoveredNote(const schema::BIZTET_Record& row)
{
    uint8_t key[kVoucherKeyLength];
    std::memcpy(key, &row, kVoucherKeyLength);
    return coveredNotes_->GetRecordCount() > 0 && coveredNotes_->Execute(mtEqual, key);
}

// Only notes registered by the time the walk reaches them are passed over. The first row of a walk
// needs no such test, since ResetRun has just emptied the table.
bool TKltg::NextReceipt(const schema::CTORZS_Record& article, schema::BIZTET_Record& row)
{
    bool on = NextRow(InCursor, article, row);
    while (on && IsCoveredNote(row))
        on = NextRow(InCursor, article, row);
    return on;
}

void TKltg::AddIssueVoucher(const schema::BIZTET_Record& row)
{
    uint8_t key[kVoucherKeyLength];
    std::memcpy(key, &row, kVoucherKeyLength);
    // The lookup gets its own copy so that the key stays intact for the insert. A voucher with
    // several lines is stored once.
    uint8_t probe[kVoucherKeyLength];
    std::memcpy(probe, key, kVoucherKeyLength);
    if (!IssueVouchers->Execute(mtEqual, probe))
        IssueVouchers->Execute(mtInsert, key);
}

// The value is a parameter rather than the row's ertek, so that a list can show the computed cost.
// The decimals come from the system settings, and ownership of the log passes to the entry.
TLayerEntry TKltg::EntryOf(const schema::BIZTET_Record& row, double value, int image, std::unique_ptr<TImemFile> log)
{
    Date3 date{row.bdatum[0], row.bdatum[1], row.bdatum[2]};
    TLayerEntry entry;
    entry.caption = QString::number(row.btip) + u'-' + FromCp1250(QByteArrayView(row.bszam, 8)) + u'-'
                    + DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(date)) + QStringLiteral(" (")
                    + QString::number(row.sor) + u')';
    entry.quantity = QString::number(double(row.menny), 'f', Sysr().kpmenytiz);
    entry.value = QString::number(value, 'f', Sysr().kpkerekit);
    entry.image = image;
    entry.log = std::move(log);
    return entry;
}

// Must run before the first receipt of a FIFO walk is read, or notes covered in an earlier
// article's run would be skipped here. The layer fields are not touched; each caller clears those
// itself.
void TKltg::ResetRun()
{
    coveredNotes_->Clear();
    costShareCache_->ClearFile();
    SurchargePerUnit = FeePerUnit = AdditionsTotal = 0;
    surchargeTotal_ = feeTotal_ = 0;
}

// Prepares the same state as the head of CalcFifoCost. When it fails, inOnRow_ stays false, so
// NextFifoLayer and NextUnlayeredReceipt both report that nothing is left.
bool TKltg::BeginLayerWalk(const schema::CTORZS_Record& article, TImemFile& kinds)
{
    detailJob_.clear();
    ResetRun();
    ReceiptAdditions = {};
    LayerRemaining = LayerUnitCost = IssueRemaining = Uncovered = OpeningQuantity = OpeningValue = 0;
    inOnRow_ = false;
    if (!LoadKinds(article, kinds))
        return false;
    inOnRow_ = FirstRow(InCursor, article, inRow_);
    if (inOnRow_)
        NormalizeItemUnit(inRow_, article);
    return true;
}

bool TKltg::FirstIssue(const schema::CTORZS_Record& article, schema::BIZTET_Record& row)
{
    return FirstRow(OutCursor, article, row);
}

bool TKltg::NextIssue(const schema::CTORZS_Record& article, schema::BIZTET_Record& row)
{
    return NextRow(OutCursor, article, row);
}

// Hands out the row already waiting in inRow_ and reads one ahead. The row comes with its stored
// amount, neither valued nor tested, and the current layer is left as it is.
bool TKltg::NextUnlayeredReceipt(const schema::CTORZS_Record& article, schema::BIZTET_Record& row)
{
    if (!inOnRow_)
        return false;
    row = inRow_;
    inOnRow_ = NextReceipt(article, inRow_);
    if (inOnRow_)
        NormalizeItemUnit(inRow_, article);
    return true;
}

// Reads receipts until one leaves a positive LayerRemaining. True means that at least one row was
// valued, yet the quantity can still be zero if the rows ran out, so the caller must test
// LayerRemaining again.
bool TKltg::NextFifoLayer(const schema::CTORZS_Record& article, const TLayerView& view, const QString& siteFilter,
                          const QString& jobMask)
{
    bool result = false;
    while (inOnRow_ && LayerRemaining <= 0) {
        schema::BIZTET_Record& row = inRow_;
        if (Taken(row) && ItemCountsForCost(siteFilter, jobMask, row)) {
            schema::BIZFEJ_Record header;
            // A receipt with this qualification forms no layer: it is at most listed with its
            // stored amount, and the search goes on.
            const bool qualification3 = ReadHeader(&row, header) && header.etip == 3;
            if (qualification3) {
                if (view)
                    view(EntryOf(row, row.ertek, kImageQualification3, CreateLayerLog()));
            } else {
                std::unique_ptr<TImemFile> log = view ? CreateLayerLog() : nullptr;
                // Has to come before the quantity is read: with wholeLine set, the valuation may
                // replace the row's quantity with that of the final voucher's line.
                row.ertek = GetItemCost(row, log.get(), false, true, article, true);
                if (row.kod == Kesz().nyito) {
                    OpeningQuantity += row.menny;
                    OpeningValue += row.ertek;
                }
                std::memcpy(&LayerDate, row.tdatum, sizeof LayerDate);
                // Kept apart because the read-ahead below overwrites inRow_ as soon as the layer
                // is formed.
                layerRow_ = row;
                LayerRemaining += row.menny;
                const bool hasQuantity = LayerRemaining != 0;
                // A receipt of 10 worth 250 gives a unit cost of 25. Without quantity the cost is
                // 0 and the loop tries the next receipt.
                LayerUnitCost = hasQuantity ? row.ertek / LayerRemaining : 0;
                if (view)
                    view(EntryOf(row, row.ertek, hasQuantity ? kImageLayer : kImageNoQuantity, std::move(log)));
                result = true;
            }
        }
        // Also done after a layer has been formed, so inRow_ is the first receipt no layer has
        // reached; the stock part of CalcFifoCost starts from it. It follows the valuation because
        // NextReceipt looks at the notes registered so far.
        inOnRow_ = NextReceipt(article, inRow_);
        if (inOnRow_)
            NormalizeItemUnit(inRow_, article);
    }
    return result;
}

// A negative method_ means none was set; the setting is then read at each call, so a change to it
// shows at once.
std::uint8_t TKltg::Method() const
{
    return method_ < 0 ? Kesz().elabemod : std::uint8_t(method_);
}

// Takes the smaller of the open issue and the open layer, so the caller repeats it until the issue
// is covered. An issue of 7 against layers of 5 at 10 and 8 at 12 takes 5 for 50, then 2 for 24:
// issue.ertek ends at 74 and the second layer keeps 6.
void TKltg::ConsumeFifoLayer(schema::BIZTET_Record& issue, const QString& detailStart)
{
    // With this method the issue's own price values the quantity, while the layers still decide
    // how much is covered.
    if (Method() == 2)
        LayerUnitCost = issue.ertar;
    double taken;
    if (LayerRemaining <= IssueRemaining) {
        taken = LayerRemaining;
        IssueRemaining -= taken;
        // Set to zero rather than subtracted, so that no residue keeps the used-up layer alive in
        // NextFifoLayer's test.
        LayerRemaining = 0;
    } else {
        taken = IssueRemaining;
        LayerRemaining -= taken;
        IssueRemaining = 0;
    }
    issue.ertek += taken * LayerUnitCost;
    AddIssueDetail(issue, taken, taken * LayerUnitCost, CurrentIssueAmount, detailStart);
    // The sales amount goes in with the first portion only; an issue spread over several layers
    // would otherwise count it once for each.
    CurrentIssueAmount = 0;
}

void TKltg::AddIssueDetail(const schema::BIZTET_Record& issue, double quantity, double value, double sales,
                           const QString& detailStart)
{
    if (!IssueDetail)
        return;
    // Starts from zeros so that a new group begins with empty sums. The lookup runs on a second
    // copy, which replaces this one only when the group already exists.
    TIssueDetailRecord entry{};
    std::memcpy(entry.ckod, issue.ckod, 8);
    entry.kod = issue.kod;
    std::memcpy(entry.muszam, detailJob_.isEmpty() ? issue.muszam : detailJob_.constData(), 12);
    TIssueDetailRecord stored = entry;
    const bool found = IssueDetail->Execute(mtEqual, &stored);
    if (found)
        entry = stored;
    entry.quantity += quantity;
    entry.purchaseValue += value;
    entry.salesAmount += sales;
    // Both dates are year-first texts, so comparing them as texts follows the calendar. An empty
    // start lets every issue count.
    if (DateText(issue.tdatum) >= detailStart)
        entry.periodQuantity += quantity;
    IssueDetail->Execute(found ? mtUpdate : mtInsert, &entry);
}

// The issues up to endDate drive the run and pull in layers as they need them. The layer search
// has no date bound of its own, so an issue can consume a receipt dated after it. If the kinds
// cannot be loaded, all four results stay zero.
void TKltg::CalcFifoCost(double& issuedCost, double& issuedQuantity, double& stockValue, double& stockQuantity,
                         const schema::CTORZS_Record& article, TImemFile& kinds, const QString& endDate,
                         const QString& siteFilter, const QString& jobMask, const QString& detailStart)
{
    const TRunScope run(*this);
    detailJob_ = DetailJob(jobMask);
    ResetRun();
    ReceiptAdditions = {};
    issuedCost = issuedQuantity = stockValue = stockQuantity = 0;
    LayerRemaining = LayerUnitCost = Uncovered = OpeningQuantity = OpeningValue = 0;
    inOnRow_ = false;
    if (!LoadKinds(article, kinds))
        return;
    inOnRow_ = FirstRow(InCursor, article, inRow_);
    if (inOnRow_)
        NormalizeItemUnit(inRow_, article);
    schema::BIZTET_Record issue;
    for (bool on = FirstRow(OutCursor, article, issue); on && DateText(issue.tdatum) <= endDate;
         on = NextRow(OutCursor, article, issue)) {
        // Saved now because issue.ertek is reused below to add up the cost; AddIssueDetail needs
        // the original as the sales amount.
        CurrentIssueAmount = issue.ertek;
        // Comes before the row tests, so the vouchers of issues skipped below are recorded as
        // well.
        if (IssueVouchers)
            AddIssueVoucher(issue);
        if (!Taken(issue) || !ItemCountsForCost(siteFilter, jobMask, issue))
            continue;
        // Layers are kept in the article's unit, so the issue must be brought to the same unit
        // before the two quantities are set against each other.
        NormalizeItemUnit(issue, article);
        if (IsReversedVoucher(issue) || IsQualification2Voucher(issue) || issue.etip == 1)
            continue;
        IssueRemaining = issue.menny;
        issue.ertek = 0;
        while (IssueRemaining > kIssueRest) {
            if (LayerRemaining > 0 || NextFifoLayer(article, {}, siteFilter, jobMask)) {
                ConsumeFifoLayer(issue, detailStart);
            } else {
                // Counted in the quantity with no value: no receipt is left.
                Uncovered += IssueRemaining;
                AddIssueDetail(issue, IssueRemaining, 0, CurrentIssueAmount, detailStart);
                CurrentIssueAmount = 0;
                IssueRemaining = 0;
            }
        }
        issuedCost += issue.ertek;
        issuedQuantity += issue.menny;
    }
    // What is left of the layer opened last. In the example at ConsumeFifoLayer these are 6 at 12,
    // a value of 72.
    stockValue = LayerRemaining * LayerUnitCost;
    stockQuantity = LayerRemaining;
    // Goes on from the first receipt no layer has reached and adds those dated up to endDate
    // whole, since no issue has touched them.
    for (; inOnRow_ && DateText(inRow_.tdatum) <= endDate; inOnRow_ = NextReceipt(article, inRow_)) {
        schema::BIZTET_Record& row = inRow_;
        NormalizeItemUnit(row, article);
        if (row.stat == 0 || IsOwnWarehousePartner(row.ugyf))
            continue;
        // An opening row counts with its stored amount here; other receipts are valued first.
        if (row.kod == Kesz().nyito) {
            OpeningQuantity += row.menny;
            OpeningValue += row.ertek;
        } else {
            row.ertek = GetItemCost(row, nullptr, false, true, article, true);
        }
        stockValue += row.ertek;
        stockQuantity += row.menny;
    }
    // Read last, so that it includes the untouched receipts valued in the loop above.
    ReceiptAdditions = TakeReceiptAdditions();
}

// All receipts up to endDate are summed before the first issue is read, so every issue gets the
// same average. Receipts of 10 for 100 and 30 for 180 average 280 / 40 = 7, and an issue of 5 is
// costed at 35. The sums are added to, not cleared; receivedCost and receivedQuantity start from
// zero.
void TKltg::CalcWeightedCost(TWeightedSums& sums, double& receivedCost, double& receivedQuantity,
                             const schema::CTORZS_Record& article, TImemFile& kinds, const QString& endDate,
                             const QString& siteFilter, const QString& jobMask, const QString& detailStart,
                             const QString& startDate, const TLayerView& receiptView, const TLayerView& issueView)
{
    const TRunScope run(*this);
    detailJob_ = DetailJob(jobMask);
    SurchargePerUnit = FeePerUnit = AdditionsTotal = 0;
    surchargeTotal_ = feeTotal_ = 0;
    ReceiptAdditions = {};
    CountAllRows = true;
    receivedCost = receivedQuantity = OpeningQuantity = OpeningValue = 0;
    if (!LoadKinds(article, kinds))
        return;
    // Besides testing, this converts the row to the article's unit, so quantities may be read only
    // after it has returned true.
    const auto taken = [&](schema::BIZTET_Record& row) {
        if (row.stat == 0 || DateText(row.tdatum) < startDate || !ItemCountsForCost(siteFilter, jobMask, row))
            return false;
        NormalizeItemUnit(row, article);
        return !IsReversedVoucher(row) && !IsQualification2Voucher(row) && row.etip != 1;
    };
    schema::BIZTET_Record row;
    bool on = FirstRow(InCursor, article, row);
    for (; on && DateText(row.tdatum) <= endDate; on = NextRow(InCursor, article, row)) {
        if (!taken(row))
            continue;
        // The valuation may change the row's amount, and the opening value is meant to hold the
        // stored one.
        const double stored = row.ertek;
        std::unique_ptr<TImemFile> log = receiptView ? CreateLayerLog() : nullptr;
        const double cost = GetItemCost(row, log.get(), false, true, article, false);
        if (row.kod == Kesz().nyito) {
            OpeningQuantity += row.menny;
            OpeningValue += stored;
        }
        sums.receivedQuantity += row.menny;
        sums.receivedValue += cost;
        receivedCost += cost;
        receivedQuantity += row.menny;
        if (receiptView)
            receiptView(EntryOf(row, cost, -1, std::move(log)));
    }
    // Taken before the next loop, which values receipts after endDate and would add their
    // surcharges too.
    ReceiptAdditions = TakeReceiptAdditions();
    // Starts with the row that ended the loop above, without reading it again. These later
    // receipts raise receivedCost and receivedQuantity but not the sums behind the average.
    for (; on; on = NextRow(InCursor, article, row)) {
        if (!taken(row))
            continue;
        receivedCost += GetItemCost(row, nullptr, false, true, article, false);
        receivedQuantity += row.menny;
    }
    for (on = FirstRow(OutCursor, article, row); on && DateText(row.tdatum) <= endDate;
         on = NextRow(OutCursor, article, row)) {
        if (!taken(row))
            continue;
        row.ertek = GetInvoicedValue(row, false);
        sums.issuedQuantity += row.menny;
        sums.invoicedValue += row.ertek;
        // Without any received quantity there is no average, so the issue is booked at zero cost
        // instead of dividing by zero.
        AddIssueDetail(row, row.menny,
                       sums.receivedQuantity != 0 ? row.menny * sums.receivedValue / sums.receivedQuantity : 0,
                       row.ertek, detailStart);
        if (issueView) {
            TLayerEntry entry = EntryOf(row, 0, -1, nullptr);
            // An issue has no cost figure in this list, and EntryOf would have printed a zero.
            entry.value.clear();
            issueView(std::move(entry));
        }
    }
}

// For a single day the FIFO methods run twice, up to the day before and up to the day, and the
// difference is the day's share. With 300 for 30 and then 420 for 40, the day has 120 for 10, a
// unit cost of 12.
double TKltg::GetUnitCostAt(const QByteArray& code, double& totalCost, TDateTime date, double& secondValue,
                            double& quantity, double& secondQuantity, TWeightedSums& sums,
                            std::vector<TCostSplit>* split, int mode)
{
    schema::CTORZS_Record article;
    // For an unknown article the output parameters stay untouched, so callers should set them
    // beforehand, as GetCostAt does.
    if (!ReadArticle(code, article))
        return 0;
    ArticleName = FromCp1250(QByteArrayView(article.cnev, 40)).trimmed();
    const QString yearStart = YearStartText();
    const uint8_t method = Method();
    if (method == 0 || method == 2) {
        double previousCost = 0, previousQuantity = 0, previousSurcharge = 0, previousFee = 0;
        if (mode != 1) {
            SurchargePerUnit = FeePerUnit = 0;
            CalcFifoCost(totalCost, quantity, secondValue, secondQuantity, article, *kinds_, DateToText(date - 1),
                         QString(), QString(), yearStart);
            // Saved because the second run writes into the same variables.
            previousCost = totalCost;
            previousQuantity = quantity;
            previousSurcharge = SurchargePerUnit;
            previousFee = FeePerUnit;
        }
        SurchargePerUnit = FeePerUnit = 0;
        CalcFifoCost(totalCost, quantity, secondValue, secondQuantity, article, *kinds_, DateToText(date), QString(),
                     QString(), yearStart);
        if (mode != 1 && totalCost > previousCost) {
            totalCost -= previousCost;
            quantity -= previousQuantity;
            if (split) {
                SurchargePerUnit -= previousSurcharge;
                FeePerUnit -= previousFee;
                const double surcharge = SurchargePerUnit * quantity;
                const double fee = FeePerUnit * quantity;
                // The purchase value is what remains after the other two, so the three parts add
                // up to totalCost.
                split->push_back({totalCost - surcharge - fee, surcharge, fee});
            }
        }
    } else if (method == 1) {
        // CalcWeightedCost adds to the sums, so leftovers of an earlier call would distort the
        // average.
        sums = {};
        CalcWeightedCost(sums, secondValue, secondQuantity, article, *kinds_, DateToText(date), QString(), QString(),
                         yearStart, QString(), {}, {});
    }
    if (method == 0)
        return quantity > 0 ? totalCost / quantity : 0;
    if (method == 1)
        return sums.receivedQuantity != 0 ? sums.receivedValue / sums.receivedQuantity : 0;
    // Method 2 ends here as well: its total and quantity are filled, but no unit cost is returned.
    return 0;
}

// The total is written by the FIFO runs only, so under method 1 this returns 0.
double TKltg::GetCostAt(const QByteArray& article, int mode, TDateTime date)
{
    double total = 0, secondValue = 0, quantity = 0, secondQuantity = 0;
    TWeightedSums sums;
    GetUnitCostAt(article, total, date, secondValue, quantity, secondQuantity, sums, nullptr, mode);
    return total;
}

// Parts are appended to the list without clearing it, and only for a single day under the FIFO
// methods; mode 1 adds none.
double TKltg::GetUnitCostWithSplit(const QByteArray& article, std::vector<TCostSplit>* split, int mode,
                                   TDateTime date)
{
    double total = 0, secondValue = 0, quantity = 0, secondQuantity = 0;
    TWeightedSums sums;
    return GetUnitCostAt(article, total, date, secondValue, quantity, secondQuantity, sums, split, mode);
}

void TKltg::LastPurchasePrice(TImemFile& kinds, const schema::CTORZS_Record& article, QString& voucherText,
                              double& foreignUnitPrice, double& unitCost, QByteArray& currency)
{
    const TRunScope run(*this);
    voucherText.clear();
    foreignUnitPrice = unitCost = 0;
    currency.clear();
    QString latest;
    if (!LoadKinds(article, kinds))
        return;
    schema::BIZTET_Record row;
    schema::BIZTET_Record newest{};
    bool any = false;
    for (bool on = FirstRow(InCursor, article, row); on; on = NextRow(InCursor, article, row)) {
        NormalizeItemUnit(row, article);
        // Rows come in date order and only a later date replaces the candidate, so among several
        // receipts of the last day the first one read wins.
        if (!Taken(row) || DateText(row.tdatum) <= latest)
            continue;
        latest = DateText(row.tdatum);
        newest = row;
        any = true;
    }
    // Only the receipt found last is valued, once.
    if (!any)
        return;
    voucherText = BizIdShortText(&newest, u'b');
    // Read before the valuation, which may change the row. Taken has made sure it is above zero,
    // so both divisions below hold.
    const float quantity = newest.menny;
    // Valued without corrections and cost links.
    unitCost = GetItemCost(newest, nullptr, false, false, article, false) / quantity;
    schema::BIZDEV_Record foreign;
    // Looked up by the receipt row's own 13-byte key. Without a foreign-currency record the price
    // stays 0 and the currency empty.
    if (ReadEqual(GetTopMan()->Bizdev(), 0, &newest, kRowKeyLength, foreign)) {
        foreignUnitPrice = foreign.devertek / quantity;
        currency = QByteArray(foreign.dev, 3);
    }
}

double TKltg::GetOnlineUnitCost(const QByteArray& article, TDateTime date)
{
    char code[8];
    // The code is brought to the fixed 8 bytes first, so a shorter one cannot make the copy read
    // past its end.
    std::memcpy(code, FixedCode(article, 8).constData(), 8);
    return OnlineUnitCost(GetTopMan()->Onkltg(), code, date, LastOnlineId);
}

double TKltg::GetOnlineUnitCostById(std::int32_t id)
{
    return OnlineUnitCostById(GetTopMan()->Onkltg(), id, LastOnlineId);
}

} // namespace costs
