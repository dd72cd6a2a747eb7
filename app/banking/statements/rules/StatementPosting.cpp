/*
 * Turns the rows of a bank statement into stored vouchers. Post asks its questions first, then
 * opens a transaction, checks that the statement's prefix is unused, moves the agreed invoice
 * dates, saves a voucher per group of rows and finally writes the transfer vouchers gathered on
 * the way. SaveVoucher lends the current items to the saver's OnSave callback through itemsInSave_
 * and countInSave_, and that callback settles advance invoices once the voucher is stored.
 * Failures inside the transaction travel as ETranException to Post, which turns them into its
 * error text. Record updates rely on Btrieve's current position, so a read of the same record
 * comes before them.
 */
#include "app/banking/statements/rules/StatementPosting.h"

#include "app/banking/statements/rules/StatementDocuments.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/PROTET.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace banking {

namespace op = engine::op;
using vouchers::THeader;
using vouchers::TItemImage;
using vouchers::TItems;
using vouchers::TRow;

namespace {

// A row with this tettip does not count as an advance, whatever isAdvanceItem says of its article;
// a part payment scales it instead.
constexpr uint8_t kVatRow = 3;
constexpr int kProcessItemIdKey = 2;

// Puts the century byte in front of year, month, day: {24, 5, 31} becomes {CenturyOf(24), 24, 5,
// 31}. Voucher keys hold the three-byte form, several header dates the four-byte one.
void Date4Of(const uint8_t (&date3)[3], uint8_t (&date4)[4])
{
    date4[0] = vouchers::CenturyOf(date3[0]);
    std::memcpy(date4 + 1, date3, 3);
}

// Compares century first and day last, so the order of the tuples is the order of the calendar
// dates.
auto DateOrder(const uint8_t* date4)
{
    return std::make_tuple(date4[0], date4[1], date4[2], date4[3]);
}

// The key is the first 12 bytes of a voucher header: type, 8-byte number, 3-byte date. A THeader
// can therefore be passed as its own key, even when it is also the target, because the key is
// copied out before the read overwrites it.
bool ReadVoucher(TTopFile* bizfej, const void* key12, THeader& header)
{
    uint8_t key[255] = {};
    std::memcpy(key, key12, vouchers::kVoucherKeyLength);
    bizfej->DataLen = sizeof header;
    return bizfej->btrv(op::kGetEqual, &header, 0, key);
}

// Lines count from 1. The row number goes into the key as one byte, which is enough for the 255
// items a voucher can hold.
bool ReadItem(TTopFile* biztet, const THeader& header, int line, TRow& row)
{
    uint8_t key[255] = {};
    vouchers::RowKeyOf(header, uint8_t(line), reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
    biztet->DataLen = sizeof row;
    return biztet->btrv(op::kGetEqual, &row, 0, key);
}

// Rewrites the record the file is positioned on, so the caller must have just read that same
// record through the same TTopFile. A failed update throws, which keeps Post from reaching its
// commit.
void Update(TTopFile* file, void* record, uint16_t length)
{
    uint8_t key[255] = {};
    file->DataLen = length;
    if (!file->btrv(op::kUpdate, record, 0, key))
        throw ETranException(file->StatusText());
}

// The indexes of the rows that start a voucher.
std::vector<size_t> GroupStarts(const std::vector<TStatementRow>& rows)
{
    // Rows are compared with the first row of the open group, and a group ends at the first
    // mismatch. References A A B A give starts 0, 2, 3: the last A does not rejoin the first
    // group. 260 equal rows give starts 0 and 255.
    std::vector<size_t> starts;
    int count = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (starts.empty() || !SameVoucherGroup(rows[starts.back()], rows[r], count)) {
            starts.push_back(r);
            count = 0;
        }
        ++count;
    }
    return starts;
}

} // namespace

bool SameVoucherGroup(const TStatementRow& first, const TStatementRow& row, int itemCount)
{
    // The item limit also keeps Post's index into the item array in range. Amounts, articles,
    // accounts and texts are not compared, so they may differ within one voucher.
    return itemCount < vouchers::kMaxItems && row.btip == first.btip && row.htip == first.htip
        && std::memcmp(row.hszam, first.hszam, 8) == 0 && std::memcmp(row.hdatum, first.hdatum, 3) == 0
        && std::memcmp(row.ugyf, first.ugyf, 6) == 0 && std::memcmp(row.deviza, first.deviza, 3) == 0;
}

THeader StartVoucherHeader(const TStatementHeader& statement, const TStatementRow& row, int sequence,
                           int userNumber)
{
    THeader header = vouchers::ZeroHeader();
    header.btip = row.btip;
    const QByteArray number =
        MakeItemNumber(statement.mode.modeChar, statement.letter, statement.number, statement.idLength, sequence);
    std::memcpy(header.bszam, number.constData(), 8);
    std::memcpy(header.bdatum, statement.date, 3);
    header.htip = row.htip;
    std::memcpy(header.hszam, row.hszam, 8);
    // A reference without a date keeps a zero century, so the four-byte field stays entirely zero
    // instead of holding a century with no year.
    header.hdatum[0] = row.hdatum[0] != 0 ? vouchers::CenturyOf(row.hdatum[0]) : 0;
    std::memcpy(header.hdatum + 1, row.hdatum, 3);
    std::memcpy(header.ugyf, row.ugyf, 6);
    uint8_t date4[4];
    Date4Of(statement.date, date4);
    // These four dates take the century form; mdatum and cdatum below are three bytes long and
    // take the statement date as it is.
    for (uint8_t* field : {header.kdatum, header.fdatum, header.tdatum, header.edatum})
        std::memcpy(field, date4, 4);
    std::memcpy(header.mdatum, statement.date, 3);
    std::memcpy(header.cdatum, statement.date, 3);
    header.stat = 1;
    header.muser = vouchers::UserByte(userNumber);
    vouchers::SetText(header.LBszam, "");
    vouchers::SetText(header.kulso_rakt, "");
    header.TelepKod = ' ';
    return header;
}

void AddItemImage(const TStatementRow& row, TItemImage& item)
{
    // Clearing first means that fields not set below are zero, whatever the image held before. The
    // fixed-width fields are then copied at full width, with no terminator.
    std::memset(&item, 0, sizeof item);
    item.kod = row.kod;
    std::memcpy(item.fk1, row.fk1, 8);
    std::memcpy(item.fk2, row.fk2, 8);
    vouchers::SetText(item.fk3, "");
    vouchers::SetText(item.fk4, "");
    std::memcpy(item.ckod, row.ckod, 8);
    std::memcpy(item.muszam, row.muszam, 12);
    std::memcpy(item.szoveg, row.szoveg, 40);
    item.tettip = row.tettip;
    item.afa = row.afa;
    item.ertek = row.ertek;
    std::memcpy(item.deviza, row.deviza, 3);
    item.arfolyam = row.arfolyam;
    item.devertek = row.devertek;
    vouchers::SetText(item.mozgasNev, "");
    vouchers::SetText(item.cikkNev, "");
    vouchers::SetText(item.me, "");
}

bool MarkProcessItemPosted(TTopFile* protet, int32_t position, const TStatementHeader& statement)
{
    std::vector<uint8_t> item;
    if (!ReadProcessItem(protet, position, item))
        return false;
    // The last item of the chain is updated where it stands, read by its id.
    auto& fixed = *reinterpret_cast<schema::PROTET_Record*>(item.data());
    // The record is read again by its id so that the file is positioned on it through the same
    // index the update uses. The read fills the same buffer, so the reference fixed stays valid.
    uint8_t key[255] = {};
    std::memcpy(key, &fixed.azon, sizeof fixed.azon);
    protet->DataLen = kProcessItemLength;
    if (!protet->btrv(op::kGetEqual, item.data(), kProcessItemIdKey, key))
        return false;
    // After the read DataLen holds the record's real length. Updating with that length, not with
    // the buffer's capacity, keeps the record the size it was.
    const uint16_t length = protet->DataLen;
    const QByteArray prefix =
        StatementPrefix(statement.mode.modeChar, statement.letter, statement.number, statement.idLength);
    // Zeroed first, so a prefix shorter than the field leaves no remains of an earlier reference
    // behind it.
    std::memset(fixed.bizkulcs, 0, sizeof fixed.bizkulcs);
    std::memcpy(fixed.bizkulcs, prefix.constData(), size_t(prefix.size()));
    protet->DataLen = length;
    return protet->btrv(op::kUpdate, item.data(), kProcessItemIdKey, key);
}

TStatementPoster::TStatementPoster(TTopMan& man, vouchers::TTetelSave& saver) : man_(man), saver_(saver)
{
    // The saver calls back before and after storing a voucher. The call before just agrees;
    // settling has to wait for the call after, because it reads the new voucher back from the
    // table.
    saver_.OnSave = [this](THeader& header, bool before) { return before || SettleAdvances(header); };
}

TStatementPoster::~TStatementPoster()
{
    // The callback holds this object's address, and the saver is only borrowed and may live
    // longer, so it must be detached here.
    saver_.OnSave = nullptr;
}

bool TStatementPoster::AskFulfilmentDates(const TStatementHeader& statement, const std::vector<TStatementRow>& rows,
                                          QString& error)
{
    // Answers from an earlier posting must not move dates in this one, so the list is emptied even
    // when the setting switches the questions off.
    invoicesToMove_.clear();
    if (!Sysr().vevszlabnk)
        return true;
    uint8_t statementDate[4];
    Date4Of(statement.date, statementDate);
    // Asking at group starts gives at most one question per voucher, since the rows of a group
    // share the referenced invoice.
    for (size_t start : GroupStarts(rows)) {
        const TStatementRow& row = rows[start];
        if (row.btip != 3)
            continue;
        uint8_t key[vouchers::kVoucherKeyLength];
        // The row's reference fields are laid out as the key of the invoice they name: type,
        // number, date. A reference that finds no stored voucher is passed over without a
        // question.
        key[0] = row.htip;
        std::memcpy(key + 1, row.hszam, 8);
        std::memcpy(key + 9, row.hdatum, 3);
        THeader invoice{};
        if (!ReadVoucher(man_.Bizfej(), key, invoice))
            continue;
        // The setting chooses which date counts; MoveInvoiceDates must choose by the same setting,
        // or it would change a date the user was not asked about.
        const uint8_t* compared = Sysr().afatelj ? invoice.tdatum : invoice.kdatum;
        // A question arises when the statement is strictly earlier: a statement of 10 May against
        // an invoice of 15 May asks, one of 15 May does not.
        if (DateOrder(statementDate) >= DateOrder(compared))
            continue;
        if (!PrfStd().Confirm(QStringLiteral("rsTeljDatumAtiras=A pénzügyi teljesítés a számla teljesítésénél korábbi. "
                                             "A program a teljesítés dátumot a számlán a pénzügyi teljesítéssel "
                                             "egyezteti"),
                              BizIdText(&invoice, u'b'))) {
            error = Tr(QStringLiteral("rsBankOut=A megadott dátummal a bankkivonat nem rögzíthető"));
            return false;
        }
        invoicesToMove_.push_back(invoice);
    }
    return true;
}

void TStatementPoster::MoveInvoiceDates(const uint8_t (&date4)[4])
{
    for (const THeader& asked : invoicesToMove_) {
        // The invoice is read afresh inside the transaction, because the update writes the whole
        // record and the copy from the question may be out of date. An invoice that can no longer
        // be found is skipped.
        THeader invoice{};
        if (!ReadVoucher(man_.Bizfej(), &asked, invoice))
            continue;
        std::memcpy(Sysr().afatelj ? invoice.tdatum : invoice.kdatum, date4, 4);
        Update(man_.Bizfej(), &invoice, sizeof invoice);
    }
}

// Recognises a transfer by the row's text and queues it for SaveTransferVouchers. Text with fewer
// than two bars, an id that does not parse or a voucher that is not stored means an ordinary row,
// not an error.
void TStatementPoster::CollectTransfer(const TStatementRow& row, const THeader& header, int rowNumber)
{
    if ((header.btip != 5 && header.btip != 6) || !Sysr().devatvezet)
        return;
    const QString text = FromCp1250(QByteArrayView(row.szoveg, 40));
    const QStringList parts = text.split(u'|');
    if (parts.size() < 3)
        return;
    THeader key = vouchers::ZeroHeader();
    try {
        ParseBizId(parts[0].trimmed(), &key, u'b');
    } catch (const Exception&) {
        return;
    }
    TTransferEntry entry;
    if (!ReadVoucher(man_.Bizfej(), &key, entry.referenced))
        return;
    TRow first{};
    // Stays blank when the referenced voucher has no first item or is neither type 1 nor type 2.
    QByteArray referencedAccount(8, ' ');
    if (ReadItem(man_.Biztet(), entry.referenced, 1, first)) {
        if (entry.referenced.btip == 1)
            referencedAccount = QByteArray(first.fk1, 8);
        else if (entry.referenced.btip == 2)
            referencedAccount = QByteArray(first.fk2, 8);
    }
    entry.amount = row.ertek;
    // From "<id> |1250.50| EUR" this takes 1250.5 and the next line "EUR". An amount that is not a
    // number becomes 0, which later gives a rate of 0.
    entry.currencyAmount = parts[1].trimmed().toDouble();
    entry.currency = ToCp1250(parts[2].trimmed()).left(3).leftJustified(3, ' ');
    // The transfer uses the row's account on the opposite side: a type-6 row's fk1 becomes the
    // credit, a type-5 row's fk2 the debit. The referenced voucher's account takes the other side.
    if (header.btip == 6) {
        entry.credit = QByteArray(row.fk1, 8);
        entry.debit = referencedAccount;
    } else {
        entry.debit = QByteArray(row.fk2, 8);
        entry.credit = referencedAccount;
    }
    entry.statementHeader = header;
    entry.rowNumber = rowNumber;
    transfers_.push_back(entry);
}

bool TStatementPoster::SaveVoucher(THeader& header, const TItems& items, int count)
{
    // The OnSave callback receives just the header, so the items reach SettleAdvances through
    // these members. The pointer is cleared after the save, and a null pointer makes the callback
    // do nothing.
    itemsInSave_ = &items;
    countInSave_ = count;
    int32_t position = 0;
    THeader copy;
    bool stopped = false;
    const bool saved = saver_.SaveNew(position, copy, 1, false, false, 0, stopped, items, count, header);
    itemsInSave_ = nullptr;
    if (saved)
        saved_.push_back(header);
    return saved;
}

void TStatementPoster::SaveTransferVouchers(const TStatementHeader& statement)
{
    for (const TTransferEntry& entry : transfers_) {
        THeader header = entry.statementHeader;
        // Type 5 becomes 3 and type 6 becomes 4.
        header.btip = uint8_t(header.btip - 2);
        // Numbered by the statement row, not by the voucher: a transfer from row 7 takes sequence
        // 7 even if that row went into the second voucher. Several transfers from one voucher thus
        // get different numbers.
        QByteArray number = MakeItemNumber(statement.mode.modeChar, statement.letter, statement.number,
                                           statement.idLength, entry.rowNumber);
        number[0] = '~';
        std::memcpy(header.bszam, number.constData(), 8);
        header.htip = entry.referenced.btip;
        std::memcpy(header.hszam, entry.referenced.bszam, 8);
        header.hdatum[0] = vouchers::CenturyOf(entry.referenced.bdatum[0]);
        std::memcpy(header.hdatum + 1, entry.referenced.bdatum, 3);
        TItems items;
        vouchers::ClearItems(items);
        TItemImage& item = items[0];
        TStatementRow row{};
        row.kod = Sysr().tfkv;
        std::memcpy(row.fk1, entry.debit.constData(), 8);
        std::memcpy(row.fk2, entry.credit.constData(), 8);
        std::memcpy(row.ckod, saver_.Settings.tckod.leftJustified(8, ' ', true).constData(), 8);
        std::memset(row.muszam, ' ', sizeof row.muszam);
        std::memset(row.szoveg, ' ', sizeof row.szoveg);
        std::memcpy(row.deviza, entry.currency.constData(), 3);
        row.ertek = entry.amount;
        row.devertek = entry.currencyAmount;
        // 390000 for 1000 currency units gives a rate of 390; a zero currency amount gives 0
        // instead of a division by zero.
        row.arfolyam = entry.currencyAmount != 0 ? entry.amount / entry.currencyAmount : 0;
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        std::memcpy(key, row.ckod, 8);
        man_.Ctorzs()->DataLen = sizeof article;
        // When the article is not found, afa and tettip keep the zeros the row started with.
        if (man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key)) {
            row.afa = article.afa;
            row.tettip = article.tip;
        }
        AddItemImage(row, item);
        if (!SaveVoucher(header, items, 1))
            throw ETranException(QString());
    }
}

bool TStatementPoster::Post(const TStatementHeader& statement, const std::vector<TStatementRow>& rows,
                            QString& error)
{
    saved_.clear();
    transfers_.clear();
    if (rows.empty())
        return true;
    if (!AskFulfilmentDates(statement, rows, error))
        return false;
    // The setting belongs to the saver, which others may share, so the old value is put back after
    // a commit and after an ETranException alike.
    const bool prefixMode = saver_.Settings.bizazonmod;
    saver_.Settings.bizazonmod = false;
    bool committed = false;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            throw ETranException(Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")));
        // Read inside the transaction: a statement another workstation
        // posted meanwhile is refused, never merged into.
        const QByteArray prefix =
            StatementPrefix(statement.mode.modeChar, statement.letter, statement.number, statement.idLength);
        THeader probe{};
        uint8_t key[255] = {};
        std::memcpy(key, prefix.constData(), size_t(prefix.size()));
        man_.Bizfej()->DataLen = sizeof probe;
        // Finds the first voucher number at or after the prefix in index 1. If it begins with the
        // prefix, the statement already has vouchers; any other result means the number is free.
        if (man_.Bizfej()->btrv(op::kGetGreaterOrEqual, &probe, 1, key)
            && QByteArrayView(probe.bszam, prefix.size()) == prefix)
            throw ETranException(Tr(QStringLiteral(
                "rsBankNoKivonat=Ez a bankkivonat rögzítve lett vagy nincs kitöltve a kivonatszám")));
        uint8_t statementDate[4];
        Date4Of(statement.date, statementDate);
        MoveInvoiceDates(statementDate);
        const std::vector<size_t> starts = GroupStarts(rows);
        for (size_t g = 0; g < starts.size(); ++g) {
            const size_t end = g + 1 < starts.size() ? starts[g + 1] : rows.size();
            THeader header = StartVoucherHeader(statement, rows[starts[g]], int(g + 1), saver_.Settings.userNumber);
            auto items = std::make_unique<TItems>();
            vouchers::ClearItems(*items);
            for (size_t r = starts[g]; r < end; ++r) {
                AddItemImage(rows[r], (*items)[r - starts[g]]);
                // Collected before the save, so the entry holds the header as built here. The row
                // number counts from 1 over the whole statement, not within the group.
                CollectTransfer(rows[r], header, int(r + 1));
            }
            // The empty message tells the caller that there is nothing more to show.
            if (!SaveVoucher(header, *items, int(end - starts[g])))
                throw ETranException(QString());
        }
        SaveTransferVouchers(statement);
        committed = transaction.Commit();
        if (!committed)
            error = Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba"));
    } catch (const ETranException& e) {
        error = e.Message();
    }
    saver_.Settings.bizazonmod = prefixMode;
    // Saved must not list vouchers of a posting that was not committed.
    if (!committed)
        saved_.clear();
    return committed;
}

bool TStatementPoster::SettleAdvances(const THeader& header)
{
    if (itemsInSave_ == nullptr || !saver_.Settings.isAdvanceItem)
        return true;
    // A working copy: settling replaces it with the stored record, so a further advance item of
    // the same voucher continues from there.
    THeader voucher = header;
    for (int i = 0; i < countInSave_; ++i) {
        const TItemImage& item = (*itemsInSave_)[size_t(i)];
        if (saver_.Settings.isAdvanceItem(header.btip, QByteArray(item.ckod, 8), item.kod))
            SettleAdvanceInvoice(item, voucher);
    }
    return true;
}

void TStatementPoster::SettleAdvanceInvoice(const TItemImage& item, THeader& voucher)
{
    const QByteArray text(item.szoveg, 40);
    // The text must begin with the invoice's type digit, a separator and an 8-character number:
    // "3-00000012" gives type 3 and number "00000012". Text that starts otherwise settles nothing.
    if (text.size() < 10 || text[0] < '0' || text[0] > '9')
        return;
    const QByteArray number = text.mid(2, 8);
    const uint8_t type = uint8_t(text[0] - '0');
    uint8_t key[255] = {};
    key[0] = type;
    std::memcpy(key + 1, number.constData(), 8);
    THeader invoice{};
    TTopFile* bizfej = man_.Bizfej();
    bizfej->DataLen = sizeof invoice;
    // The date is unknown, so its key bytes stay zero and the search takes the first voucher at or
    // after that point. Type and number are checked because the search may land on a different
    // voucher.
    if (!bizfej->btrv(op::kGetGreaterOrEqual, &invoice, 0, key) || invoice.btip != type
        || QByteArrayView(invoice.bszam, 8) != number)
        return;
    std::vector<TRow> lines;
    double advanceTotal = 0;
    for (int line = 1; line <= invoice.tetdb; ++line) {
        TRow row{};
        if (!ReadItem(man_.Biztet(), invoice, line, row))
            continue;
        const bool advance = row.tettip != kVatRow
            && saver_.Settings.isAdvanceItem(invoice.btip, QByteArray(row.ckod, 8), row.kod);
        if (advance)
            advanceTotal += row.ertek;
        lines.push_back(row);
    }
    // Leaves before anything is written, and keeps the division by advanceTotal below from meeting
    // a zero.
    if (advanceTotal == 0)
        return;
    const double paid = item.ertek;
    // A payment that covers the advance sets stat to 0 on the rows and the header and leaves their
    // amounts alone. A smaller one reduces the amounts.
    const bool whole = paid >= advanceTotal;
    for (TRow& row : lines) {
        // The first loop left the file on another row, so this one is read again to position the
        // update.
        if (!ReadItem(man_.Biztet(), invoice, row.sor, row))
            continue;
        const bool advance = row.tettip != kVatRow
            && saver_.Settings.isAdvanceItem(invoice.btip, QByteArray(row.ckod, 8), row.kod);
        if (whole)
            row.stat = 0;
        else if (advance)
            row.ertek -= paid;
        else
            row.ertek *= 1 - paid / advanceTotal;
        Update(man_.Biztet(), &row, sizeof row);
    }
    if (!ReadVoucher(bizfej, &invoice, invoice))
        throw ETranException(bizfej->StatusText());
    if (whole)
        invoice.stat = 0;
    else
        invoice.ertek -= paid;
    Update(bizfej, &invoice, sizeof invoice);
    THeader stored{};
    if (!ReadVoucher(bizfej, &voucher, stored))
        throw ETranException(bizfej->StatusText());
    // The new voucher takes over the settled invoice's LBszam; it is read back first so that the
    // update keeps what the saver stored.
    std::memcpy(stored.LBszam, invoice.LBszam, sizeof stored.LBszam);
    Update(bizfej, &stored, sizeof stored);
    voucher = stored;
}

} // namespace banking
