/*
 * Settles a supplier invoice by posting one more voucher, of type kSettlementType, that bears the
 * invoice's number and refers to it, while the invoice and its delivery notes move to a settled
 * status. AmountToSettle works out the sum to clear, Gather merges the notes' lines per article,
 * and PostSettlement, ChangeSettlement and ReverseSettlement write the outcome or take it back.
 * The vouchers hang together by their reference (htip, hszam, hdatum): Referring walks it to find
 * credit notes, settlements and settled notes. Posting and reversing each run in a single
 * transaction that is committed only after the last update.
 */
#include "app/orders/settlement/rules/Settlement.h"

#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TTetelSave.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/records/RecordClaim.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace settlement {
namespace {

namespace op = engine::op;
using vouchers::TRow;

constexpr uint8_t kReferenceKey = 5;
constexpr uint8_t kPartnerKey = 2;
constexpr int kReferenceLength = 12;  // htip, hszam, the date3 of hdatum

// The key is copied into a full-size buffer because the engine writes the key it found back into
// it; the caller's key stays intact. A missing record and any other error both come back as false.
template <typename Record>
bool ReadEqual(TTopFile* file, uint8_t keyNum, const void* key, int keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, size_t(keyLength));
    return file->btrv(op::kGetEqual, &record, keyNum, buffer);
}

[[noreturn]] void Abort(TTopFile* file) { throw ETranException(file->StatusText()); }

// Rewrites the record the file is positioned on, so the same record must have been read from this
// file just before. It throws on failure and therefore belongs inside a try block.
template <typename Record>
void Update(TTopFile* file, Record& record)
{
    uint8_t key[255] = {};
    if (!file->btrv(op::kUpdate, &record, 0, key))
        Abort(file);
}

// The item lines 1..tetdb that are stored.
std::vector<TRow> RowsOf(TTopFile* biztet, const THeader& header)
{
    // Lines that cannot be read are skipped, so the result may be shorter than tetdb and an index
    // in it need not match the line number.
    std::vector<TRow> rows;
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), key);
        TRow row;
        if (ReadEqual(biztet, 0, key, vouchers::kRowKeyLength, row))
            rows.push_back(row);
    }
    return rows;
}

// The currency amount and code of the row, when it has them.
bool CurrencyOf(TTopFile* bizdev, const TRow& row, schema::BIZDEV_Record& currency)
{
    // The row itself serves as the key: its leading kRowKeyLength bytes are what the currency file
    // is looked up by.
    return ReadEqual(bizdev, 0, &row, vouchers::kRowKeyLength, currency);
}

// The vouchers whose reference key is the header's key.
std::vector<THeader> Referring(TTopFile* bizfej, const THeader& header)
{
    // The walk starts at the first reference not below the key and goes on while type, number and
    // date match. hdatum has a century byte in front, hence the + 1 against the three-byte bdatum.
    // The headers are collected before returning, so callers can read or update the same file
    // while going through them.
    uint8_t key[255] = {};
    key[0] = header.btip;
    std::memcpy(key + 1, header.bszam, 8);
    std::memcpy(key + 9, header.bdatum, 3);
    std::vector<THeader> found;
    THeader referring;
    for (bool more = bizfej->btrv(op::kGetGreaterOrEqual, &referring, kReferenceKey, key);
         more && referring.htip == header.btip && std::memcmp(referring.hszam, header.bszam, 8) == 0
         && std::memcmp(referring.hdatum + 1, header.bdatum, 3) == 0;
         more = bizfej->btrv(op::kGetNext, &referring, kReferenceKey, key))
        found.push_back(referring);
    return found;
}

// A blank prefix matches nothing, so an account left empty does not take in every row. Otherwise
// only the trimmed length counts: "454" matches an account "4541".
bool StartsWith(const char (&account)[8], const QByteArray& prefix)
{
    const QByteArray trimmed = prefix.trimmed();
    return !trimmed.isEmpty() && std::memcmp(account, trimmed.constData(), size_t(trimmed.size())) == 0;
}

QByteArray Text(const char* field, int width) { return QByteArray(field, width); }

// Halves go away from zero: 12.5 at 0 decimals gives 13, and -12.5 gives -13.
double Rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

// Each unsettled status has a settled one of its own, so UnsettledStatus can restore it exactly:
// 11 becomes 12 and returns to 11. Other statuses pass through unchanged. A pair added here must
// be added there and to IsUnsettled as well.
int SettledStatus(int stat)
{
    switch (stat) {
    case 1: return 2;
    case 3: return 6;
    case 11: return 12;
    case 13: return 16;
    default: return stat;
    }
}

int UnsettledStatus(int stat)
{
    switch (stat) {
    case 2: return 1;
    case 6: return 3;
    case 12: return 11;
    case 16: return 13;
    default: return stat;
    }
}

bool IsUnsettled(int stat) { return stat == 1 || stat == 3 || stat == 11 || stat == 13; }

// 100.00 against 100.009 agrees, 100.00 against 100.01 does not. The 1e-9 keeps a difference of a
// whole cent refused even when the subtraction yields slightly less than 0.01.
bool TotalsAgree(double rowsTotal, double amount)
{
    // The values are kept to the cent: a difference of half a cent agrees,
    // whatever the binary representation leaves behind.
    return std::fabs(rowsTotal - amount) < 0.01 - 1e-9;
}

// Returns an empty string on success and the message to show otherwise; out is filled only on
// success.
QString ReadSettlementCode(TTopFile* mozgas, uint16_t code, TSettlementCode& out)
{
    schema::MOZGAS_Record record;
    if (code == 0 || !ReadEqual(mozgas, 0, &code, 2, record)) {
        QString text = Tr(QStringLiteral(
            "rsParamError=A(z) \"%s\" állomány\r\n\"%s\" paramétere nincs helyesen beállítva!"));
        // Each pass replaces the first placeholder still left, so the file name goes into the
        // first one and the parameter name into the second.
        for (const QString& value : {QStringLiteral("ERT.INI"), QStringLiteral("szlevlikv")})
            if (const qsizetype at = text.indexOf(QStringLiteral("%s")); at >= 0)
                text.replace(at, 2, value);
        return text;
    }
    if (record.ervenyes == 0)
        return Tr(QStringLiteral("rsErvenytelen=Érvénytelen")) + QStringLiteral(" ") + QString::number(code);
    out.code = code;
    out.first = Text(record.fk1, 8);
    out.clearing = Text(record.fk2, 8);
    return {};
}

// Sums the invoice's non-VAT rows on the clearing account, without the advance items, then applies
// the credit notes that refer to it. With 1500 on the invoice, a credit row of 200 leaves 1300
// when its voucher type is 4, 6 or 7 and gives 1700 when it is 2 or 8; other types do not count.
TAmountToSettle AmountToSettle(TTopMan& man, Tert& ert, const THeader& invoice, const QByteArray& clearing)
{
    TAmountToSettle result;
    for (const TRow& row : RowsOf(man.Biztet(), invoice)) {
        if (row.tettip == kVatRow || !StartsWith(row.fk1, clearing)
            || ert.IsAdvanceItem(invoice.btip, Text(row.ckod, 8), row.kod))
            continue;
        result.amount += row.ertek;
        schema::BIZDEV_Record currency;
        if (CurrencyOf(man.Bizdev(), row, currency)) {
            result.currencyTotal += currency.devertek;
            result.currency = Text(currency.dev, 3);
        }
    }
    for (const THeader& credit : Referring(man.Bizfej(), invoice)) {
        if (credit.stat == 0 || credit.etip != kCreditNote)
            continue;
        int sign = 0;
        if (credit.btip == 4 || credit.btip == 6 || credit.btip == 7)
            sign = -1;
        else if (credit.btip == 2 || credit.btip == 8)
            sign = 1;
        if (sign == 0)
            continue;
        for (const TRow& row : RowsOf(man.Biztet(), credit)) {
            // On a credit note the clearing account may stand on either side, while the invoice's
            // own rows are matched by fk1 alone.
            if (row.tettip == kVatRow || !(StartsWith(row.fk1, clearing) || StartsWith(row.fk2, clearing)))
                continue;
            result.amount += sign * row.ertek;
            schema::BIZDEV_Record currency;
            if (CurrencyOf(man.Bizdev(), row, currency))
                result.currencyTotal += sign * currency.devertek;
        }
    }
    return result;
}

// A settled note refers to the invoice too, so the reference alone proves nothing. The type and
// the invoice's own number, which SettlementHeader puts on the settlement, tell it apart.
bool IsSettled(TTopFile* bizfej, const THeader& invoice)
{
    const std::vector<THeader> referring = Referring(bizfej, invoice);
    return std::any_of(referring.begin(), referring.end(), [&](const THeader& voucher) {
        return voucher.btip == kSettlementType && std::memcmp(voucher.bszam, invoice.bszam, 8) == 0;
    });
}

// The date part of the key stays zero, so the search lands on the earliest voucher of that type
// and number. The number is cut or padded to 8 characters: "123" is looked for with five blanks
// behind it. When the result is false, invoice may hold some other voucher and must not be used.
bool FindInvoice(TTopFile* bizfej, uint8_t type, const QByteArray& number, THeader& invoice)
{
    uint8_t key[255] = {};
    key[0] = type;
    const QByteArray fixed = number.left(8).leftJustified(8, ' ');
    std::memcpy(key + 1, fixed.constData(), 8);
    return bizfej->btrv(op::kGetGreaterOrEqual, &invoice, 0, key) && invoice.btip == type
        && std::memcmp(invoice.bszam, fixed.constData(), 8) == 0;
}

// A blank code and a partner not on file both count as allowed; only bit 0 of byte 310 in a stored
// record bars one.
bool PartnerAllowed(TTopFile* ugyfel, const char (&partner)[6])
{
    if (vouchers::IsBlank(partner, 6))
        return true;
    uint8_t record[1024] = {};
    if (!ReadEqual(ugyfel, 0, partner, 6, record))
        return true;
    return (record[310] & 1) == 0;
}

namespace {

const char (&SecondPartner(const THeader& header))[6]
{
    return header.kulso_rakt;
}

} // namespace

// Here fk1 must equal the account in all 8 padded characters, whereas AmountToSettle accepts any
// account that begins with it.
bool OfferedInvoice(TTopMan& man, const THeader& invoice, const QByteArray& clearing)
{
    if (invoice.stat == 0 || !PartnerAllowed(man.Ugyfel(), SecondPartner(invoice)))
        return false;
    const std::vector<TRow> rows = RowsOf(man.Biztet(), invoice);
    return std::any_of(rows.begin(), rows.end(), [&](const TRow& row) {
        return std::memcmp(row.fk1, clearing.leftJustified(8, ' ').constData(), 8) == 0;
    });
}

// Walks the partner index from the first incoming note of the invoice's partner until type or
// partner changes. The partner check inside the loop reads a different file, so it does not
// disturb the position kGetNext continues from.
std::vector<THeader> CandidateNotes(TTopMan& man, const THeader& invoice)
{
    uint8_t key[255] = {};
    key[0] = kDeliveryNoteIn;
    std::memcpy(key + 1, invoice.ugyf, 6);
    std::vector<THeader> notes;
    THeader note;
    for (bool more = man.Bizfej()->btrv(op::kGetGreaterOrEqual, &note, kPartnerKey, key);
         more && note.btip == kDeliveryNoteIn && std::memcmp(note.ugyf, invoice.ugyf, 6) == 0;
         more = man.Bizfej()->btrv(op::kGetNext, &note, kPartnerKey, key))
        if (IsUnsettled(note.stat) && note.etip != kCreditNote && PartnerAllowed(man.Ugyfel(), SecondPartner(note)))
            notes.push_back(note);
    return notes;
}

namespace {

// The line's value in the currency: its own currency amount, else the
// quantity at the supplier's price of the article.
double CurrencyValueOf(TTopMan& man, const TRow& row)
{
    schema::BIZDEV_Record currency;
    if (CurrencyOf(man.Bizdev(), row, currency))
        return currency.devertek;
    uint8_t key[16];
    std::memcpy(key, row.ckod, 8);
    std::memcpy(key + 8, reinterpret_cast<const uint8_t*>(&row) + 25, 8);
    uint8_t supplier[1024] = {};
    // With neither a currency record nor a supplier price the line is worth 0 in the currency and
    // adds nothing to its row's share in ValuesFromCurrency. With a price, 12 units at 2.5 give
    // 30.
    if (!ReadEqual(man.Szalit(), 4, key, 16, supplier))
        return 0;
    float price;
    std::memcpy(&price, supplier + 88, sizeof price);
    return row.menny * price;
}

} // namespace

TGathering Gather(TTopMan& man, const std::vector<THeader>& notes, bool byName)
{
    TGathering gathering;
    std::map<QByteArray, TGatheredRow> byArticle;
    for (const THeader& entry : notes) {
        THeader note;
        if (!ReadEqual(man.Bizfej(), 0, &entry, vouchers::kVoucherKeyLength, note)) {
            gathering.missing << QString::fromLatin1(entry.bszam, 8).trimmed();
            continue;
        }
        const TDate3 posted = {note.kdatum[1], note.kdatum[2], note.kdatum[3]};
        if (std::memcmp(posted.data(), gathering.earliest.data(), 3) < 0)
            gathering.earliest = posted;
        for (const TRow& row : RowsOf(man.Biztet(), note)) {
            schema::CTORZS_Record article;
            if (row.tettip == kVatRow || !ReadEqual(man.Ctorzs(), 0, row.ckod, 8, article))
                continue;
            // The first line of an article creates its row, recognised by lines being 0, and sets
            // code and name. The unit is overwritten each time, so the last line's unit stands.
            TGatheredRow& gathered = byArticle[Text(row.ckod, 8)];
            if (gathered.lines == 0) {
                gathered.article = Text(row.ckod, 8);
                gathered.name = Text(article.cnev, 40);
            }
            ++gathered.lines;
            gathered.quantity += row.menny;
            gathered.value += row.ertek;
            gathered.unit = Text(row.me, 2);
            gathered.currencyValue += CurrencyValueOf(man, row);
        }
        for (const THeader& ret : Referring(man.Bizfej(), note)) {
            if (ret.stat == 0 || ret.etip != kCreditNote)
                continue;
            for (const TRow& row : RowsOf(man.Biztet(), ret)) {
                // find is used instead of [] so that a returned article not gathered so far
                // creates no row with negative amounts.
                auto gathered = byArticle.find(Text(row.ckod, 8));
                if (row.tettip == kVatRow || gathered == byArticle.end())
                    continue;
                gathered->second.quantity -= row.menny;
                gathered->second.value -= row.ertek;
                gathered->second.currencyValue -= CurrencyValueOf(man, row);
            }
        }
    }
    // The map yields the rows in article-code order; the stable sort by name keeps that order
    // among equal names.
    for (auto& [article, row] : byArticle)
        gathering.rows.push_back(row);
    if (byName)
        std::stable_sort(gathering.rows.begin(), gathering.rows.end(),
                         [](const TGatheredRow& a, const TGatheredRow& b) { return a.name < b.name; });
    return gathering;
}

double RowsTotal(const std::vector<TGatheredRow>& rows)
{
    double total = 0;
    for (const TGatheredRow& row : rows)
        total += row.value;
    return total;
}

// An empty string means the rows fit. The limit matters because SettlementHeader stores the count
// in one byte, where 256 would turn into 0.
QString RowLimitFailure(size_t rows)
{
    if (rows <= size_t(vouchers::kMaxItems))
        return QString();
    return Tr(QStringLiteral("rsTooManyItems=Egy bizonylaton legfeljebb 255 tétel lehet")) + QStringLiteral(" (%1)").arg(rows);
}

// Spreads the amount over the rows by their currency value: of 1000 to settle against 50 in
// currency, a row worth 20 gets 400. Each row is rounded by itself, so the sum can be off by
// cents: three equal rows of 100 get 33.33 each, 99.99 together. A zero currency total leaves the
// values alone, as there is nothing to divide by.
void ValuesFromCurrency(std::vector<TGatheredRow>& rows, const TAmountToSettle& amount, int decimals)
{
    if (amount.currencyTotal == 0)
        return;
    for (TGatheredRow& row : rows)
        row.value = Rounded(amount.amount * row.currencyValue / amount.currencyTotal, decimals);
}

// The voucher key is made of the settlement type, the invoice's number and the given date. The
// reference fields repeat the invoice's own key, which is what IsSettled and InvoiceOf rely on.
// count must have passed RowLimitFailure, since it is narrowed to a byte.
THeader SettlementHeader(const THeader& invoice, const TDate3& date, uint8_t user, int count)
{
    THeader header = vouchers::ZeroHeader();
    const uint8_t century = vouchers::CenturyOf(TPrfStdDates::Today3.Year);
    const uint8_t today[3] = {TPrfStdDates::Today3.Year, TPrfStdDates::Today3.Month, TPrfStdDates::Today3.Day};
    header.btip = kSettlementType;
    std::memcpy(header.bszam, invoice.bszam, 8);
    std::memcpy(header.bdatum, date.data(), 3);
    header.htip = invoice.btip;
    std::memcpy(header.hszam, invoice.bszam, 8);
    header.hdatum[0] = century;
    std::memcpy(header.hdatum + 1, invoice.bdatum, 3);
    header.stat = kSettledStat;
    header.muser = user;
    std::memcpy(header.mdatum, today, 3);
    header.tetdb = uint8_t(count);
    // These dates are four bytes long, a century byte followed by the three bytes of date.
    for (uint8_t* field : {header.edatum, header.tdatum, header.kdatum}) {
        field[0] = century;
        std::memcpy(field + 1, date.data(), 3);
    }
    std::memcpy(header.ugyf, invoice.ugyf, 6);
    std::memcpy(header.cdatum, today, 3);
    reinterpret_cast<uint8_t*>(&header)[71] = 99;
    vouchers::SetText(header.LBszam, "");
    return header;
}

// Every item gets the same code and pair of accounts; only article, quantity, unit and value come
// from the row. Rows beyond the capacity of items are dropped silently, so the caller checks the
// count first.
void SettlementItems(const TSettlementCode& code, const std::vector<TGatheredRow>& rows, vouchers::TItems& items)
{
    vouchers::ClearItems(items);
    for (size_t n = 0; n < rows.size() && n < items.size(); ++n) {
        vouchers::TItemImage& item = items[n];
        item.kod = code.code;
        std::memcpy(item.fk1, code.first.leftJustified(8, ' ').constData(), 8);
        std::memcpy(item.fk2, code.clearing.leftJustified(8, ' ').constData(), 8);
        // The 31 bytes run on past fk3 over the three fields behind it, so this depends on the
        // four lying next to each other in the packed item.
        std::memset(item.fk3, ' ', 31);  // fk3, fk4, muszam, deviza
        std::memcpy(item.ckod, rows[n].article.leftJustified(8, ' ').constData(), 8);
        item.menny = rows[n].quantity;
        std::memcpy(item.me, rows[n].unit.leftJustified(2, ' ').constData(), 2);
        item.ertek = rows[n].value;
        vouchers::SetText(item.szoveg, "");
    }
}

namespace {

// The saver's own type-0 number mask is blank while it lives: the
// settlement takes the invoice's number.
class TBlankSettlementMask {
public:
    explicit TBlankSettlementMask(vouchers::TTetelSave& saver)
        : saver_(saver), saved_(saver.Settings.bizazon[kSettlementType])
    {
        saver_.Settings.bizazon[kSettlementType] = QByteArray(8, ' ');
    }
    // Restoring in the destructor covers the early returns and exceptions of the posting too. The
    // saver must outlive this object.
    ~TBlankSettlementMask() { saver_.Settings.bizazon[kSettlementType] = saved_; }
    TBlankSettlementMask(const TBlankSettlementMask&) = delete;
    TBlankSettlementMask& operator=(const TBlankSettlementMask&) = delete;

private:
    vouchers::TTetelSave& saver_;
    const QByteArray saved_;
};

// Re-reads the header by its key and stores it with the status mapped.
void MapStatus(TTopFile* bizfej, const THeader& key, int (*map)(int), const THeader* reference)
{
    // The stored record is changed rather than the caller's header, which may be out of date, and
    // the read also sets the position Update needs. With a reference given, the voucher is made to
    // point at it; with null its reference stays as it is.
    THeader stored;
    if (!ReadEqual(bizfej, 0, &key, vouchers::kVoucherKeyLength, stored))
        Abort(bizfej);
    stored.stat = uint8_t(map(stored.stat));
    if (reference) {
        stored.htip = reference->btip;
        std::memcpy(stored.hszam, reference->bszam, 8);
        std::memcpy(stored.hdatum + 1, reference->bdatum, 3);
    }
    Update(bizfej, stored);
}

QString Failure(const vouchers::TTetelSave& saver)
{
    return saver.LastMessage.isEmpty() ? Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba")) : saver.LastMessage;
}

} // namespace

// The cheap checks run before the transaction is opened. Inside it the notes are checked again,
// the settlement is saved, and only then are the invoice and notes marked settled. Any return
// before Commit leaves the transaction uncommitted.
TPosting PostSettlement(vouchers::TTetelSave& saver, TTopMan& man, const THeader& invoice,
                        const std::vector<THeader>& notes, const TSettlementCode& code,
                        const std::vector<TGatheredRow>& rows, uint8_t user)
{
    TPosting posting;
    if (notes.empty()) {
        posting.message = Tr(QStringLiteral("rsNincsSzlev=Nincs kijelölt szállítólevél"));
        return posting;
    }
    TDate3 earliest = kNoDate;
    for (const THeader& entry : notes) {
        THeader note;
        if (ReadEqual(man.Bizfej(), 0, &entry, vouchers::kVoucherKeyLength, note)
            && std::memcmp(note.kdatum + 1, earliest.data(), 3) < 0)
            std::memcpy(earliest.data(), note.kdatum + 1, 3);
    }
    // Notes that cannot be read are skipped above, so the date is still kNoDate only when none
    // gave an earlier one; the first note is then named in the message.
    if (earliest == kNoDate) {
        posting.message = Tr(QStringLiteral("rsNoexist=Nem létezik")) + u' '
            + QString::fromLatin1(notes.front().bszam, 8).trimmed();
        return posting;
    }
    posting.message = RowLimitFailure(rows.size());
    if (!posting.message.isEmpty())
        return posting;
    TBlankSettlementMask mask(saver);
    const int count = int(rows.size());
    THeader header = SettlementHeader(invoice, earliest, user, count);
    vouchers::TItems items;
    SettlementItems(code, rows, items);
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        posting.message = Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba"));
        return posting;
    }
    try {
        // Cleared so that Failure cannot report a message left over from an earlier save.
        saver.LastMessage.clear();
        // The notes another workstation settled since they were listed
        // refuse the posting, named: its rows are theirs.
        TPassedOver passedOver;
        for (const THeader& entry : notes) {
            const TRecordClaim<THeader> note(*man.Bizfej(), 0, &entry, vouchers::kVoucherKeyLength);
            if (!note.Found() || !IsUnsettled(note.Current().stat))
                passedOver.Add(QString::fromLatin1(entry.bszam, 8).trimmed());
        }
        // The refusal waits until the whole list has been checked, so the message names all the
        // notes concerned and not just the first.
        if (!passedOver.IsEmpty()) {
            posting.result = TPostResult::Refused;
            posting.message = passedOver.Text();
            return posting;
        }
        int32_t position = 0;
        THeader copy{};
        bool stopped = false;
        THeader stored;
        if (!saver.SaveNew(position, copy, 1, false, false, 0, stopped, items, count, header)
            || !ReadEqual(man.Bizfej(), 0, &invoice, vouchers::kVoucherKeyLength, stored)) {
            posting.result = TPostResult::Refused;
            posting.message = Failure(saver);
            return posting;
        }
        MapStatus(man.Bizfej(), invoice, SettledStatus, nullptr);
        // Each note receives the invoice as its reference; NotesOf finds the notes by it when the
        // settlement is reversed. The invoice itself was mapped with null and keeps its own
        // reference.
        for (const THeader& note : notes)
            MapStatus(man.Bizfej(), note, SettledStatus, &invoice);
        if (!transaction.Commit())
            Abort(man.Bizfej());
    } catch (const Exception& error) {
        posting.message = error.Message();
        return posting;
    }
    posting.result = TPostResult::Posted;
    // Read back by key so that the caller receives the record as stored, not the header built
    // here.
    ReadEqual(man.Bizfej(), 0, &header, vouchers::kVoucherKeyLength, posting.settlement);
    return posting;
}

// An article no longer on file gives an empty name but keeps its row: ChangeSettlement demands
// exactly as many rows as there are stored lines.
std::vector<TGatheredRow> SettlementRows(TTopMan& man, const THeader& settlement)
{
    std::vector<TGatheredRow> rows;
    for (const TRow& line : RowsOf(man.Biztet(), settlement)) {
        TGatheredRow row;
        row.article = Text(line.ckod, 8);
        schema::CTORZS_Record article;
        row.name = ReadEqual(man.Ctorzs(), 0, line.ckod, 8, article) ? Text(article.cnev, 40) : QByteArray();
        row.quantity = line.menny;
        row.value = line.ertek;
        row.unit = Text(line.me, 2);
        rows.push_back(row);
    }
    return rows;
}

bool ChangeSettlement(vouchers::TTetelSave& saver, TTopMan& man, const THeader& settlement,
                      const std::vector<TGatheredRow>& rows, QString& message)
{
    THeader stored;
    const std::vector<TRow> lines = [&] {
        return ReadEqual(man.Bizfej(), 0, &settlement, vouchers::kVoucherKeyLength, stored)
            ? RowsOf(man.Biztet(), stored) : std::vector<TRow>{};
    }();
    if (lines.empty() || lines.size() != rows.size()) {
        message = Tr(QStringLiteral("rsNoexist=Nem létezik")) + u' ' + QString::fromLatin1(settlement.bszam, 8).trimmed();
        return false;
    }
    // Code and accounts come from the first stored line instead of the current setting, so a
    // change keeps the accounts the settlement was posted with.
    TSettlementCode code;
    code.code = lines.front().kod;
    code.first = Text(lines.front().fk1, 8);
    code.clearing = Text(lines.front().fk2, 8);
    vouchers::TItems items;
    SettlementItems(code, rows, items);
    int32_t position = 0;
    // The position is still that of the settlement header: RowsOf read only the item file in
    // between. Another read of the voucher file before this call would make SaveModified work on
    // the wrong record.
    if (!man.Bizfej()->GetPosition(position)) {
        message = man.Bizfej()->StatusText();
        return false;
    }
    TBlankSettlementMask mask(saver);
    THeader changed = stored;
    changed.ertek = 0;
    bool stopped = false;
    saver.LastMessage.clear();
    if (!saver.SaveModified(position, stored, 0, true, false, 0, stopped, items, int(rows.size()), changed)) {
        message = Failure(saver);
        return false;
    }
    return true;
}

// Turns the settlement's reference back into a voucher key of type, number and date, leaving out
// the century byte of hdatum.
bool InvoiceOf(TTopFile* bizfej, const THeader& settlement, THeader& invoice)
{
    uint8_t key[vouchers::kVoucherKeyLength];
    key[0] = settlement.htip;
    std::memcpy(key + 1, settlement.hszam, 8);
    std::memcpy(key + 9, settlement.hdatum + 1, 3);
    return ReadEqual(bizfej, 0, key, vouchers::kVoucherKeyLength, invoice);
}

// The settlement and the invoice's credit notes carry the same reference, so the type filter is
// needed.
std::vector<THeader> NotesOf(TTopFile* bizfej, const THeader& invoice)
{
    std::vector<THeader> notes;
    for (const THeader& voucher : Referring(bizfej, invoice))
        if (voucher.btip == kDeliveryNoteIn)
            notes.push_back(voucher);
    return notes;
}

// Voids the settlement so that its postings are taken back, deletes its rows and header, then
// returns the invoice and notes to their unsettled status. The order matters: voiding needs the
// rows still stored. Errors thrown on the way end up in message, with the transaction uncommitted.
bool ReverseSettlement(vouchers::TTetelSave& saver, TTopMan& man, const THeader& settlement, QString& message)
{
    TTopFile* bizfej = man.Bizfej();
    TRecordTransaction transaction(true);
    if (!transaction.Started()) {
        message = Tr(QStringLiteral("rsSaveError=Adat rögzítési hiba"));
        return false;
    }
    try {
        THeader stored;
        THeader invoice;
        if (!ReadEqual(bizfej, 0, &settlement, vouchers::kVoucherKeyLength, stored) || !InvoiceOf(bizfej, stored, invoice))
            throw ETranException(Tr(QStringLiteral("rsNoexist=Nem létezik")) + u' '
                                 + QString::fromLatin1(settlement.bszam, 8).trimmed());
        // Voiding takes back what a valid voucher posted; the settlement is
        // valid under its own status 2, so it is voided as status 1.
        THeader valid = stored;
        valid.stat = 1;
        // InvoiceOf moved the file to the invoice, so the settlement is read again to make it
        // current; without this, Update would write over the invoice.
        if (!ReadEqual(bizfej, 0, &stored, vouchers::kVoucherKeyLength, stored))
            Abort(bizfej);
        Update(bizfej, valid);
        int32_t position = 0;
        THeader compare = valid;
        THeader voided = valid;
        bool stopped = false;
        saver.LastMessage.clear();
        if (!vouchers::InvalidateWithSaver(saver, man, false, 0, stopped, position, compare, voided))
            throw ETranException(Failure(saver));
        uint8_t key[vouchers::kVoucherKeyLength];
        vouchers::VoucherKeyOf(stored, key);
        for (int line = 1; line <= stored.tetdb; ++line) {
            uint8_t rowKey[vouchers::kRowKeyLength];
            vouchers::RowKeyOf(stored, uint8_t(line), rowKey);
            TRow row;
            // The read makes the row current for the delete that follows. Lines not stored are
            // passed over, while a failed delete stops the reversal.
            if (ReadEqual(man.Biztet(), 0, rowKey, vouchers::kRowKeyLength, row)) {
                uint8_t data[4096] = {};
                uint8_t none[255] = {};
                if (!man.Biztet()->btrv(op::kDelete, data, 0, none))
                    Abort(man.Biztet());
            }
        }
        THeader gone;
        uint8_t data[4096] = {};
        uint8_t none[255] = {};
        // The header is read again because voiding may have left the file elsewhere, and kDelete
        // removes whatever record is current.
        if (!ReadEqual(bizfej, 0, key, vouchers::kVoucherKeyLength, gone) || !bizfej->btrv(op::kDelete, data, 0, none))
            Abort(bizfej);
        MapStatus(bizfej, invoice, UnsettledStatus, nullptr);
        // NotesOf returns a finished list, so clearing the references inside the loop, which moves
        // notes within the reference index, cannot upset the walk.
        for (const THeader& note : NotesOf(bizfej, invoice)) {
            THeader back;
            if (!ReadEqual(bizfej, 0, &note, vouchers::kVoucherKeyLength, back))
                Abort(bizfej);
            back.stat = uint8_t(UnsettledStatus(back.stat));
            // With the reference emptied and the old status back, the note no longer belongs to
            // this invoice and CandidateNotes can offer it again.
            back.htip = 0;
            vouchers::SetText(back.hszam, "");
            std::memset(back.hdatum + 1, 0, 3);
            Update(bizfej, back);
        }
        if (!transaction.Commit())
            Abort(bizfej);
        return true;
    } catch (const Exception& error) {
        message = error.Message();
        return false;
    }
}

// The walk begins at the lowest voucher key and stops at the first other type, so it relies on
// kSettlementType sorting first. The filter is not taken off bizfej here, so the file should not
// be shared with reads that need all vouchers.
void ListSettled(TTopFile& bizfej, const std::function<void(const TSettledEntry&)>& add)
{
    bizfej.SetWhere(QStringLiteral("(stat=2) or (stat=6) or (stat=12) or (stat=16)"));
    THeader header;
    uint8_t key[255] = {};
    for (bool more = bizfej.btrv(filtered_op::kGetFirst, &header, 0, key); more && header.btip == kSettlementType;
         more = bizfej.btrv(op::kGetNextExtended, &header, 0, key)) {
        // A posted settlement bears the number of the invoice it refers to; vouchers of this type
        // where the two differ are left out.
        if (std::memcmp(header.bszam, header.hszam, 8) != 0)
            continue;
        TSettledEntry entry;
        entry.number = Text(header.bszam, 8);
        std::memcpy(entry.date.data(), header.bdatum, 3);
        entry.partner = Text(header.ugyf, 6);
        entry.total = header.ertek;
        add(entry);
    }
}

// Column 4 is compared as a number: "1 234,50" becomes 1234.5 and sorts after "999,00", which as
// text it would precede. Text that is no number counts as 0, and a missing column as an empty
// string.
bool SettledLess(const QStringList& a, const QStringList& b, int column)
{
    const QString left = a.value(column), right = b.value(column);
    if (column == 4)
        return QString(left).remove(u' ').replace(u',', u'.').toDouble()
            < QString(right).remove(u' ').replace(u',', u'.').toDouble();
    return left < right;
}

} // namespace settlement
