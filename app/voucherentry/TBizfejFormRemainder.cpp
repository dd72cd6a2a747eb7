// The remainder receipt of a partly invoiced incoming delivery note: what
// the invoice did not cover of each stock-kept row leaves the note for a
// new incoming note numbered "RSZ...", written in the invoice's own
// transaction (after its rows) so that the note, the remainder and the
// invoice are stored together or not at all.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/vouchers/RecordOps.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherLoad.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/Exceptions.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace vouchers;

namespace {

constexpr uint8_t kIndividualIdentifiers = 1;  // CTORZS charge
constexpr char kRemainderPrefix[] = "RSZ ";

// The result is compared byte by byte with the charge of a note row, so a row without batches
// yields 15 blanks and not an empty array.
QByteArray InvoiceRowCharge(const TItemImage& item, const TSideLists& sides)
{
    // sideList is one-based with 0 for none: a value of 2 reads sides[1]. An index past the end
    // counts as no charge, and of several batches the first one's charge is taken.
    if (item.sideList == 0 || item.sideList > sides.size() || sides[item.sideList - 1].batches.empty())
        return QByteArray(15, ' ');
    return QByteArray(sides[item.sideList - 1].batches.front().charge, 15);
}

void ScaleCurrencyRow(TTopFile* bizdev, const TRow& row, double factor)
{
    schema::BIZDEV_Record currency{};
    // A row without a currency row has nothing to scale. At factor 0 the currency row is deleted,
    // although the caller keeps the note's own row with quantity 0.
    if (!ops::ReadEqual(bizdev, 0, &row, kRowKeyLength, currency))
        return;
    if (factor == 0) {
        ops::DeleteCurrent(bizdev);
        return;
    }
    currency.devertek *= factor;
    ops::Update(bizdev, currency);
}

// The quantity of the row's own batch row (a batch of quantity mode).
void ScaleBatchRow(TTopFile* bizmin, const TRow& row, double quantity)
{
    // The zero bytes behind the row key make the search start at the row's first batch.
    // Greater-or-equal can also land on a later row's batch, so the key bytes are compared again
    // before anything is changed.
    uint8_t key[255] = {};
    std::memcpy(key, &row, kRowKeyLength);
    schema::BIZMIN_Record batch{};
    if (!bizmin->btrv(engine::op::kGetGreaterOrEqual, &batch, 0, key) || std::memcmp(&batch, &row, kRowKeyLength) != 0
        || batch.komp != 0 || batch.sarzstip != 2)
        return;
    batch.menny = std::fabs(quantity);
    ops::Update(bizmin, batch);
}

} // namespace

// Returns false when the note cannot be split by quantity; entries may then be partly filled and
// must not be used. On success an entry holds what a stock-kept row delivered and how much of it
// the invoice took.
bool TBizfejForm::CollectPartialQuantities(const THeader& note, std::vector<TPartialEntry>& entries)
{
    entries.clear();
    TTopFile* biztet = man_->Biztet();
    for (int line = 1; line <= note.tetdb; ++line) {
        uint8_t key[kRowKeyLength] = {};
        RowKeyOf(note, uint8_t(line), key);
        TRow row{};
        if (!ops::ReadEqual(biztet, 0, key, sizeof key, row))
            continue;
        schema::CTORZS_Record article{};
        if (!ops::ReadEqual(man_->Ctorzs(), 0, row.ckod, 8, article))
            continue;
        // Pieces known one by one cannot be split by quantity.
        if (article.charge == kIndividualIdentifiers)
            return false;
        // A row whose article is not stock-kept gets no entry, so it stays on the note unchanged
        // and does not appear in the remainder.
        if (article.kjel == 1)
            entries.push_back({line, QByteArray(row.ckod, 8), saver_->FirstCharge(row), row.menny, 0});
    }
    for (int i = 0; i < ItemCount; ++i) {
        const TItemImage& item = Items()[size_t(i)];
        const QByteArray charge = InvoiceRowCharge(item, SideLists);
        // The invoiced quantity is spread over matching note rows in line order. With rows of 6
        // and 4 of one article and charge, an invoice row of 8 takes 6 from the first and 2 from
        // the second, which leaves 2 for the remainder.
        double left = item.menny;
        for (TPartialEntry& entry : entries) {
            if (left <= 0)
                break;
            if (std::memcmp(entry.article.constData(), item.ckod, 8) != 0 || entry.charge != charge)
                continue;
            // Capped at what the row still has, so two invoice rows of the same article cannot
            // take one delivery twice. What no note row can cover is dropped without a message.
            const double taken = std::min(left, entry.delivered - entry.invoiced);
            entry.invoiced += taken;
            left -= taken;
        }
    }
    return true;
}

// Returns quietly when the note cannot be split or nothing is left over. Later refusals by the
// stock or save calls throw, because the note may already be partly changed and the transaction
// has to be undone.
void TBizfejForm::SaveRemainderReceipt(const THeader& stored)
{
    std::vector<TPartialEntry> entries;
    if (!CollectPartialQuantities(stored, entries))
        return;
    const bool anyRest = std::any_of(entries.begin(), entries.end(),
                                     [](const TPartialEntry& entry) { return entry.invoiced < entry.delivered; });
    if (!anyRest)
        return;
    THeader note = stored;
    auto noteItems = std::make_unique<TItems>();
    ClearItems(*noteItems);
    bool split = false, currency = false;
    QByteArray job;
    int count = 0;
    if (!LoadVoucherImage(man_->Bizfej(), man_->Biztet(), man_->Bizdev(), split, job, *noteItems, currency, count,
                          note, man_->Ctorzs(), man_->Mozgas()))
        ops::AbortWithStatus(man_->Bizfej());
    // The note's stock is taken back and put again for what it keeps.
    bool stopped = false;
    // This must come before the loop below reduces the rows, and the matching +1 after it: the
    // call gets just the header, so it depends on the rows as stored at that moment.
    if (!saver_->ApplyStockEffect(stored, -1, false, stopped))
        throw ETranException(QString());
    auto rest = std::make_unique<TItems>();
    ClearItems(*rest);
    TSideLists restSides;
    int restCount = 0;
    TTopFile* biztet = man_->Biztet();
    for (const TPartialEntry& entry : entries) {
        // Past this check delivered is above zero, which keeps the divisions below defined.
        if (entry.invoiced >= entry.delivered)
            continue;
        const double restQuantity = entry.delivered - entry.invoiced;
        TItemImage item = (*noteItems)[size_t(entry.line - 1)];
        // With 10 delivered and 4 invoiced the rest factor is 0.6 and the kept factor 0.4, so a
        // row value of 1000 splits into 600 for the remainder and 400 for the note.
        const double restFactor = restQuantity / entry.delivered;
        item.menny = float(restQuantity);
        item.ertek *= restFactor;
        item.devertek *= restFactor;
        // The copied index does not belong to restSides, the list the remainder is saved with, so
        // it is cleared and set again only for a row with a charge.
        item.sideList = 0;
        if (!IsBlank(entry.charge.constData(), 15)) {
            TItemSideList side;
            TBatchEntry batch{};
            std::memcpy(batch.charge, entry.charge.constData(), 15);
            batch.menny = restQuantity;
            side.batches.push_back(batch);
            restSides.push_back(side);
            item.sideList = uint32_t(restSides.size());
        }
        (*rest)[size_t(restCount++)] = item;

        // The note's row keeps the invoiced part.
        uint8_t key[kRowKeyLength] = {};
        RowKeyOf(stored, uint8_t(entry.line), key);
        TRow row{};
        if (!ops::ReadEqual(biztet, 0, key, sizeof key, row))
            ops::AbortWithStatus(biztet);
        const double keptFactor = entry.invoiced / entry.delivered;
        // A row the invoice did not touch stays on the note with quantity and value 0, so the
        // note's line numbers and row count remain valid.
        row.menny = float(entry.invoiced);
        row.ertek *= keptFactor;
        ops::Update(biztet, row);
        ScaleCurrencyRow(man_->Bizdev(), row, keptFactor);
        ScaleBatchRow(man_->Bizmin(), row, entry.invoiced);
    }
    if (!saver_->ApplyStockEffect(stored, +1, false, stopped))
        throw ETranException(QString());

    // The remainder: the note's header from its date on, numbered "RSZ",
    // referring to the note unless the note is a remainder itself.
    THeader header = stored;
    header.btip = 13;
    std::memset(header.bszam, ' ', sizeof header.bszam);
    header.stat = 1;
    header.fejjel = uint8_t(header.fejjel & ~kInvoicedNoteBit);
    header.extazon = 0;
    header.tetdb = uint8_t(restCount);
    // A remainder of a remainder carries no reference. Otherwise the reference is the note's type,
    // number and date, the three-byte date being widened by a century byte in front.
    if (std::memcmp(stored.bszam, "RSZ", 3) == 0) {
        header.htip = 0;
        std::memset(header.hszam, ' ', sizeof header.hszam);
        std::memset(header.hdatum, 0, sizeof header.hdatum);
    } else {
        header.htip = stored.btip;
        std::memcpy(header.hszam, stored.bszam, 8);
        header.hdatum[0] = CenturyOf(stored.bdatum[0]);
        std::memcpy(header.hdatum + 1, stored.bdatum, 3);
    }
    // Its own settings copy: the program's numbering is not touched.
    TVoucherSettings settings = saver_->Settings;
    settings.autoNumbering = true;
    settings.bizazonmod = true;
    settings.bizazon[13] = QByteArray(kRemainderPrefix);
    TTetelSave remainder(settings);
    // Bound to the same table manager as the invoice's saver, so its writes belong to the
    // transaction already open. restSides is passed by pointer and has to outlive SaveNew.
    remainder.BindTables(man_.get());
    remainder.SideLists = &restSides;
    THeader copy = header;
    int32_t position = 0;
    if (!remainder.SaveNew(position, copy, 1, false, false, 0, stopped, *rest, restCount, header))
        throw ETranException(QString());
}
