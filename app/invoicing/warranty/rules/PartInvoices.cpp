/*
 * Collects a partner's part invoices that still have open retention invoices into an in-memory
 * table, and carries them through drawing, settling and reporting. Load fills the table from the
 * yearly voucher files; Lines, ItemsOf and RetentionsOf read the entries with open at 1. Draw sets
 * open to 0 without touching the files, AppendItems turns the invoice drawn last into negative
 * item rows, and SettleDrawn writes the result to the files in one transaction. RetentionReport
 * reads the retentions back from the files. File access goes through years_, which Load creates,
 * so methods that need it return early before that.
 */
#include "app/invoicing/warranty/rules/PartInvoices.h"

#include "app/invoicing/warranty/rules/Retentions.h"
#include "app/records/notes/NotePage.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/OpenItems.h"
#include "app/vouchers/VatRows.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/records/TopFileExceptions.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace warranty {
namespace {

using vouchers::THeader;
using vouchers::TRow;
namespace op = engine::op;

constexpr uint8_t kVatRowKind = 3;
constexpr int kPartnerKey = 2;    // type, partner, number
constexpr int kReferenceKey = 5;  // the referred voucher's type, number, date3
constexpr int kKey = vouchers::kVoucherKeyLength;
constexpr int kTypeAndNumber = 9;

// LoadYear passes over a part invoice in any other status.
bool PartInvoicesDeductible(uint8_t status) { return status == 1 || status == 3 || status == 11 || status == 13; }

QByteArray Trimmed(const char* text, int length) { return QByteArray(text, length).trimmed(); }

// The voucher's rows in line order.
std::vector<TRow> RowsOf(TTopFile* biztet, const uint8_t* voucherKey)
{
    std::vector<TRow> rows;
    uint8_t key[255] = {};
    std::memcpy(key, voucherKey, kKey);
    TRow row{};
    // The key is filled with zeros after the voucher part, which places the search before the
    // voucher's first row. The walk ends at the first row whose leading kKey bytes differ, so a
    // voucher without rows gives an empty list.
    for (bool found = biztet->btrv(op::kGetGreaterOrEqual, &row, 0, key);
         found && std::memcmp(&row, voucherKey, kKey) == 0; found = biztet->btrv(op::kGetNext, &row, 0, key))
        rows.push_back(row);
    return rows;
}

} // namespace

// A table manager per business year; the caller's stays in its own.
class TPartInvoices::TYears {
public:
    // Has its own manager on the caller's folder, so switching years here leaves the caller's
    // manager alone.
    explicit TYears(TTopMan& man) : current_(PrgIni().Year()), earliest_(man.EarliestYear())
    {
        man_.DefaultFolder = man.DefaultFolder;
        man_.ResetRequest();
    }
    int Current() const { return current_; }
    int Earliest() const { return earliest_; }
    // The full year of a voucher's year byte, at most a century back.
    int YearOf(uint8_t yearByte) const { return current_ - ((current_ % 100) - yearByte + 100) % 100; }
    // There is a single manager behind this: every call returns the same object switched to the
    // given year. A reference obtained earlier therefore follows the switch too, so call In again
    // before going back to another year's files.
    TTopMan& In(int year)
    {
        man_.Year = year % 100;
        return man_;
    }

private:
    int current_;
    int earliest_;
    TTopMan man_;
};

// The partner is padded to its 6 stored bytes because it is compared by memcmp. The currency is
// trimmed because it is compared with trimmed text.
TPartInvoices::TPartInvoices(TTopMan& man, const QByteArray& partner, const QByteArray& currency)
    : man_(man), partner_(partner.leftJustified(6, ' ', true)), currency_(currency.trimmed()),
      table_(sizeof(TPartItem), 1, vouchers::kRowKeyLength)
{
    // Key positions count from 1, so the member's offset is raised by one, just as the row key
    // above starts at 1 and not at 0.
    table_.AddKey(offsetof(TPartItem, partKey) + 1, sizeof TPartItem::partKey);
    table_.Sorted = true;
}

TPartInvoices::~TPartInvoices() = default;

// Visits the table in key order. The callback returns true to leave an entry as it is and false to
// have its changes written back. It must not change key fields or start another ForEach, since
// both would disturb the position from which mtNext goes on.
template <typename Each>
void TPartInvoices::ForEach(Each each)
{
    table_.SortBy(0);
    TPartItem item{};
    for (bool found = table_.Execute(mtFirst, &item); found; found = table_.Execute(mtNext, &item))
        if (!each(item))
            table_.Execute(mtUpdate, &item);
}

// Refuses an entry whose key is already present. A part invoice with two open retentions is
// offered twice by LoadYear, and without this its amounts would count double in Lines.
bool TPartInvoices::Insert(const TPartItem& item)
{
    table_.SortBy(0);
    // The search works in a copy because Execute fills its buffer with the entry found.
    TPartItem existing = item;
    if (table_.Execute(mtEqual, &existing))
        return false;
    TPartItem copy = item;
    table_.Execute(mtInsert, &copy);
    return true;
}

void TPartInvoices::Load()
{
    if (loaded_)
        return;
    years_ = std::make_unique<TYears>(man_);
    for (int year = years_->Current(); year >= years_->Earliest(); --year)
        LoadYear(year);
    // Set last, so a load broken off by an exception is repeated on the next call; entries already
    // there are refused by Insert.
    loaded_ = true;
}

// Takes one year's retention invoices of the partner through three checks: the part invoice is
// deductible, it has items in the wanted currency, and the retention is still open. Rows reach the
// table only after all three.
void TPartInvoices::LoadYear(int year)
{
    TTopMan& man = years_->In(year);
    TTopFile* bizfej = man.Bizfej();
    TTopFile* biztet = man.Biztet();
    TTopFile* bizdev = man.Bizdev();
    // A row without a currency record gets a blank currency and a foreign value of 0, so it
    // matches only when currency_ is blank too.
    const auto foreignOf = [bizdev](const TRow& row, TPartItem& item) {
        schema::BIZDEV_Record currency{};
        uint8_t key[255] = {};
        std::memcpy(key, &row, vouchers::kRowKeyLength);
        std::memset(item.currency, ' ', sizeof item.currency);
        item.foreign = 0;
        if (bizdev->btrv(op::kGetEqual, &currency, 0, key)) {
            std::memcpy(item.currency, currency.dev, sizeof item.currency);
            item.foreign = currency.devertek;
        }
    };
    std::vector<THeader> retentions;
    // The search starts at voucher type 1 with this partner and an empty number, ahead of the
    // partner's first such voucher.
    uint8_t key[255] = {1};
    std::memcpy(key + 1, partner_.constData(), 6);
    THeader header{};
    for (bool found = bizfej->btrv(op::kGetGreaterOrEqual, &header, kPartnerKey, key);
         found && header.btip == 1 && std::memcmp(header.ugyf, partner_.constData(), 6) == 0;
         found = bizfej->btrv(op::kGetNext, &header, kPartnerKey, key))
        if (header.etip == kRetentionQualification)
            retentions.push_back(header);
    // The retentions were gathered first because the lookups in this loop use the same file and
    // would move the position Get Next continues from.
    for (const THeader& retention : retentions) {
        // 1: its part invoice, still to deduct, with items in the closing invoice's currency.
        uint8_t partKey[12] = {retention.htip};
        std::memcpy(partKey + 1, retention.hszam, 8);
        partKey[9] = retention.hdatum[1];
        uint8_t search[255] = {};
        std::memcpy(search, partKey, sizeof partKey);
        THeader part{};
        if (!bizfej->btrv(op::kGetGreaterOrEqual, &part, 0, search) || part.btip != retention.htip
            || std::memcmp(part.bszam, retention.hszam, 8) != 0 || !PartInvoicesDeductible(part.stat))
            continue;
        std::vector<TPartItem> partItems;
        for (const TRow& row : RowsOf(biztet, reinterpret_cast<const uint8_t*>(&part))) {
            if (row.tettip == kVatRowKind)
                continue;
            TPartItem item{};
            item.row = row;
            foreignOf(row, item);
            if (Trimmed(item.currency, 3) != currency_)
                continue;
            item.open = 1;
            partItems.push_back(item);
        }
        if (partItems.empty())
            continue;
        // 2: still open, followed into the later years it was carried to.
        double value = 0, open = 0, settled = 0;
        vouchers::GetInvoiceOpenAmount(retention, man, value, open, settled);
        // A retention with 500 open in its own year and nothing open in the next ends the loop
        // with open at 0 and is not listed. If a later year lacks the voucher, the last amount
        // found stands.
        for (int later = year + 1; open != 0 && later <= years_->Current(); ++later) {
            TTopMan& next = years_->In(later);
            THeader carried{};
            uint8_t own[255] = {};
            std::memcpy(own, &retention, kKey);
            if (!next.Bizfej()->btrv(op::kGetEqual, &carried, 0, own))
                break;
            vouchers::GetInvoiceOpenAmount(carried, next, value, open, settled);
        }
        // The loop above may have left the shared manager in a later year; the reads below need
        // this year's files again.
        years_->In(year);
        // A part invoice is listed only while a retention of it is open.
        if (open == 0)
            continue;
        for (const TPartItem& item : partItems)
            Insert(item);
        // 3: its own items, under the part invoice.
        for (const TRow& row : RowsOf(biztet, reinterpret_cast<const uint8_t*>(&retention))) {
            if (row.tettip == kVatRowKind)
                continue;
            TPartItem item{};
            item.row = row;
            // The link by which RetentionsOf and Draw find the retentions of a part invoice; the
            // part invoice's own entries keep zeros here.
            std::memcpy(item.partKey, partKey, sizeof partKey);
            foreignOf(row, item);
            item.open = 1;
            Insert(item);
        }
    }
}

// Adds up the undrawn items per part invoice. This relies on key order: the rows of one voucher
// follow each other, so comparing with the last line is enough to detect a new one.
std::vector<TPartInvoiceLine> TPartInvoices::Lines()
{
    std::vector<TPartInvoiceLine> lines;
    ForEach([&](const TPartItem& item) {
        if (item.open != 1 || item.row.etip != 0)
            return true;
        if (lines.empty() || std::memcmp(lines.back().key, &item.row, kKey) != 0) {
            TPartInvoiceLine line;
            std::memcpy(line.key, &item.row, kKey);
            line.id = BizIdShortText(&item.row, u'b');
            line.date = PackedDate{vouchers::CenturyOf(item.row.bdatum[0]), item.row.bdatum[0], item.row.bdatum[1],
                                   item.row.bdatum[2]};
            line.currency = QByteArray(item.currency, 3).trimmed();
            lines.push_back(line);
        }
        // Net plus tax: items of 1000 at 27 percent and 500 at 5 percent give 1270 + 525 = 1795.
        lines.back().gross += item.row.ertek * (100 + item.row.afa) / 100;
        lines.back().foreignGross += item.foreign * (100 + item.row.afa) / 100;
        return true;
    });
    return lines;
}

std::vector<TPartItem> TPartInvoices::ItemsOf(const uint8_t* key)
{
    std::vector<TPartItem> items;
    ForEach([&](const TPartItem& item) {
        if (item.open == 1 && item.row.etip == 0 && std::memcmp(&item.row, key, kKey) == 0)
            items.push_back(item);
        return true;
    });
    return items;
}

std::vector<TPartItem> TPartInvoices::RetentionsOf(const uint8_t* key)
{
    std::vector<TPartItem> items;
    ForEach([&](const TPartItem& item) {
        if (item.open == 1 && item.row.etip == kRetentionQualification
            && std::memcmp(item.partKey, key, kTypeAndNumber) == 0)
            items.push_back(item);
        return true;
    });
    return items;
}

// Byte 9 of the key is the voucher's year byte and decides which year's file is read. A voucher
// that is not found, or whose extazon is 0, gives an empty list.
QStringList TPartInvoices::NotesOf(const uint8_t* key)
{
    QStringList lines;
    if (!years_)
        return lines;
    TTopMan& man = years_->In(years_->YearOf(key[9]));
    THeader header{};
    uint8_t search[255] = {};
    std::memcpy(search, key, kKey);
    if (!man.Bizfej()->btrv(op::kGetEqual, &header, 0, search) || header.extazon == 0)
        return lines;
    notes::TNotePage page(man, notes::kVoucherNotes);
    page.Owner = QByteArray(reinterpret_cast<const char*>(&header), sizeof header);
    int keysFound = 0;
    for (const notes::TNoteLine& line : page.Load(keysFound))
        lines << line.text;
    return lines;
}

// Marks the part invoice's items and its retentions as drawn, in the table alone. When the voucher
// can't be read it returns false before anything is marked.
bool TPartInvoices::Draw(const uint8_t* key)
{
    if (!years_)
        return false;
    THeader header{};
    uint8_t search[255] = {};
    std::memcpy(search, key, kKey);
    if (!years_->In(years_->YearOf(key[9])).Bizfej()->btrv(op::kGetEqual, &header, 0, search))
        return false;
    // The status as filed at this moment; SettleDrawn compares it with the file to notice a change
    // made in between.
    drawnStatus_[std::vector<uint8_t>(key, key + kKey)] = header.stat;
    ForEach([&](TPartItem& item) {
        const bool part = item.row.etip == 0 && std::memcmp(&item.row, key, kKey) == 0;
        const bool retention = item.row.etip == kRetentionQualification
                               && std::memcmp(item.partKey, key, kTypeAndNumber) == 0;
        if (item.open != 1 || !(part || retention))
            return true;
        item.open = 0;
        return false;
    });
    lastDrawn_.assign(key, key + kKey);
    drawnAny_ = true;
    return true;
}

// Works on the invoice of the latest Draw and then forgets it, so a second call without a new Draw
// appends nothing.
void TPartInvoices::AppendItems(vouchers::TItems& items, int& count)
{
    if (lastDrawn_.empty())
        return;
    std::vector<TPartItem> drawn;
    ForEach([&](const TPartItem& item) {
        if (item.open == 0 && item.row.etip == 0 && std::memcmp(&item.row, lastDrawn_.data(), kKey) == 0)
            drawn.push_back(item);
        return true;
    });
    const QByteArray remark = ToCp1250(BizIdShortText(lastDrawn_.data(), u'b')).leftJustified(40, ' ', true);
    for (const TPartItem& part : drawn) {
        if (count >= vouchers::kMaxItems)
            break;
        schema::CTORZS_Record article{};
        uint8_t articleKey[255] = {};
        std::memcpy(articleKey, part.row.ckod, sizeof part.row.ckod);
        if (!man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, articleKey))
            throw EBorvikaException(QStringLiteral("A cikk hiányzik a törzsből"));
        vouchers::TItemImage& item = items[size_t(count++)];
        item = {};
        // The movement code must be set first, because FillRowFromMovementCode gets nothing but
        // the item to work from. The assignments after it have the last word on their fields.
        item.kod = part.row.kod;
        vouchers::FillRowFromMovementCode(man_.Mozgas(), item);
        std::memcpy(item.muszam, part.row.muszam, sizeof item.muszam);
        std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
        std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
        std::memcpy(item.me, article.mee, sizeof item.me);
        // The tax fields come from the article as it is filed now, not from the part invoice's
        // row.
        item.tettip = article.afakapcs;
        item.afa = uint8_t(GetArticleVatCode(article, *man_.Vamtar(), *man_.Ctorzs()));
        item.menny = part.row.menny;
        // Taken off the closing invoice in both currencies alike.
        item.ertek = -part.row.ertek;
        item.devertek = -part.foreign;
        // A part row of 2 pieces worth 1000 gives a value of -1000 and a unit price of -500. With
        // no quantity the whole value serves as the price, which avoids dividing by zero.
        item.egysegar = part.row.menny != 0 ? float(item.ertek / part.row.menny) : float(item.ertek);
        std::memcpy(item.deviza, currency_.leftJustified(3, ' ', true).constData(), sizeof item.deviza);
        // The rate follows from the part invoice's own amounts: 400000 at home for 1000 foreign
        // gives 400. Without a foreign amount it is 0.
        item.arfolyam = part.foreign != 0 ? part.row.ertek / part.foreign : 0;
        std::memcpy(item.szoveg, remark.constData(), sizeof item.szoveg);
    }
    lastDrawn_.clear();
}

// Writes what was drawn to the files: part invoices get their new status, retentions the given due
// date. Failures are raised as ETranException.
void TPartInvoices::SettleDrawn(const uint8_t (&due)[4])
{
    if (!drawnAny_ || !years_)
        return;
    // Sets, because the table has an entry per row while a voucher is to be rewritten once.
    // Retentions that already have the due date are left out.
    std::set<std::vector<uint8_t>> parts, retentions;
    ForEach([&](const TPartItem& item) {
        if (item.open != 0)
            return true;
        const auto* key = reinterpret_cast<const uint8_t*>(&item.row);
        if (item.row.etip == 0)
            parts.insert(std::vector<uint8_t>(key, key + kKey));
        else if (std::memcmp(item.row.fdatum, due, 4) != 0)
            retentions.insert(std::vector<uint8_t>(key, key + kKey));
        return true;
    });
    // The flag is false when the caller is already inside a transaction.
    TRecordTransaction transaction(!InTransaction());
    if (!transaction.Started())
        throw ETranException(QStringLiteral("A bizonylat nem írható"));
    // Each part invoice claimed again: one another closing invoice deducted
    // since it was drawn refuses the whole save, so it is taken off once.
    QStringList deductedElsewhere;
    // All part invoices are checked before the first write, so the message can name every one that
    // was changed.
    for (const std::vector<uint8_t>& key : parts) {
        TRecordClaim<THeader> claim(*years_->In(years_->YearOf(key[9])).Bizfej(), 0, key.data(), kKey);
        if (!claim.Found() || claim.Current().stat != drawnStatus_[key])
            deductedElsewhere << BizIdShortText(key.data(), u'b');
    }
    if (!deductedElsewhere.isEmpty())
        throw ETranException(
            Tr(QStringLiteral("rsReszszamlaLevonva=A részszámlát közben másik számla vonta le, a számla nem menthető"))
            + QStringLiteral(": ") + deductedElsewhere.join(QStringLiteral(", ")));
    // Applies one change to the header and to each row of a voucher, so status and due date stay
    // alike in both files. A record that can't be found is passed over.
    const auto rewrite = [this](const std::vector<uint8_t>& key, const auto& change) {
        TTopMan& man = years_->In(years_->YearOf(key[9]));
        TRecordClaim<THeader> claim(*man.Bizfej(), 0, key.data(), kKey);
        if (!claim.Found())
            return;
        change(claim.Current().stat, claim.Current().fdatum);
        claim.Write();
        for (TRow row : RowsOf(man.Biztet(), key.data())) {
            TRecordClaim<TRow> stored(*man.Biztet(), 0, &row, vouchers::kRowKeyLength);
            if (!stored.Found())
                continue;
            change(stored.Current().stat, stored.Current().fdatum);
            stored.Write();
        }
    };
    for (const std::vector<uint8_t>& key : parts)
        rewrite(key, [](uint8_t& status, uint8_t(&)[4]) { status = DeductedStatus(status); });
    for (const std::vector<uint8_t>& key : retentions)
        rewrite(key, [&due](uint8_t&, uint8_t (&date)[4]) { std::memcpy(date, due, 4); });
    // The table is updated only after the commit; a failed one leaves the old due dates there, so
    // the retentions are still recognised as needing the change.
    if (!transaction.Commit())
        throw ETranException(QStringLiteral("A bizonylat nem írható"));
    // The table follows the files.
    ForEach([&](TPartItem& item) {
        if (item.open != 0 || item.row.etip == 0 || std::memcmp(item.row.fdatum, due, 4) == 0)
            return true;
        std::memcpy(item.row.fdatum, due, 4);
        return false;
    });
}

// Reports the retentions of every drawn part invoice from the files, so after SettleDrawn the
// lines show the new due date.
std::vector<TRetentionReportLine> TPartInvoices::RetentionReport()
{
    std::vector<TRetentionReportLine> lines;
    if (!drawnAny_ || !years_)
        return lines;
    std::set<std::vector<uint8_t>> parts;
    ForEach([&](const TPartItem& item) {
        const auto* key = reinterpret_cast<const uint8_t*>(&item.row);
        if (item.open == 0 && item.row.etip == 0)
            parts.insert(std::vector<uint8_t>(key, key + kKey));
        return true;
    });
    for (const std::vector<uint8_t>& part : parts) {
        TTopMan& man = years_->In(years_->YearOf(part[9]));
        uint8_t reference[255] = {};
        // Type, number and year byte are enough to start at the first voucher that refers to the
        // part invoice; the loop stops when one of the three differs.
        std::memcpy(reference, part.data(), kTypeAndNumber + 1);
        THeader retention{};
        std::vector<THeader> found;
        for (bool more = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &retention, kReferenceKey, reference);
             more && retention.htip == part[0] && std::memcmp(retention.hszam, part.data() + 1, 8) == 0
             && retention.hdatum[1] == part[9];
             more = man.Bizfej()->btrv(op::kGetNext, &retention, kReferenceKey, reference))
            if (retention.etip == kRetentionQualification && std::memcmp(retention.ugyf, partner_.constData(), 6) == 0)
                found.push_back(retention);
        // Runs after the walk is finished, because working out the open amount may read the same
        // files and move the position.
        for (const THeader& invoice : found) {
            TRetentionReportLine line;
            line.invoice = BizIdShortText(&invoice, u'b');
            line.value = invoice.ertek;
            line.due = PackedDate{invoice.fdatum[0], invoice.fdatum[1], invoice.fdatum[2], invoice.fdatum[3]};
            double value = 0, settled = 0;
            vouchers::GetInvoiceOpenAmount(invoice, man, value, line.owed, settled);
            lines.push_back(line);
        }
    }
    return lines;
}

uint8_t DeductedStatus(uint8_t status)
{
    return PartInvoicesDeductible(status) ? uint8_t(status % 10 * 2 + status / 10) : status;
}

// The first two entries are the viewer's column string and headings. The lines after them have
// five fields joined by semicolons in the order of the headings, so the two must change together.
QStringList RetentionReportLines(const std::vector<TRetentionReportLine>& lines, int decimals)
{
    QStringList text{QStringLiteral("srsrs"), QStringLiteral("Számla;Érték;Fiz.határidő;Tartozás;Teljesítve")};
    for (const TRetentionReportLine& line : lines)
        text << QStringList{line.invoice, TPrfStdNumbers::FloatToNumStr(line.value, decimals),
                            TPrfStdDates::DatumToStr(line.due), TPrfStdNumbers::FloatToNumStr(line.owed, decimals),
                            line.Settled() ? QStringLiteral("Igen") : QStringLiteral("Nem")}
                    .join(u';');
    return text;
}

} // namespace warranty
