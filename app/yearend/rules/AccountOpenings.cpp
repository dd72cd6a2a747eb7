/*
 * Posts the opening vouchers of a new year from the items of the current one, one process for each
 * Run call. Invoices, advances, orders and bank or cash accounts are written straight into the
 * next year's files, while partner balances go through the voucher saver. A directly written
 * voucher has a transaction of its own, committed once its records are in. A refused insert
 * becomes a text in messages_ and does not end the process. Advances finish with a correction of
 * the balance opening, which must come after them because it uses the sums they gathered.
 */
#include "app/yearend/rules/AccountOpenings.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/BankCashParams.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/yearend/rules/YearClosings.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/FOGLAL.h"

#include <QDate>

#include <cmath>
#include <cstring>
#include <vector>

namespace yearend {

namespace op = engine::op;
using vouchers::TAccountList;
using vouchers::THeader;
using vouchers::TRow;

namespace {

// A voucher's key is its type (1 byte), number (8) and date (3). Header, item and currency records
// all begin with these 12 bytes; items and their currency rows add the line number as byte 13.
constexpr int kKeyLength = 12;
constexpr int kNumberLength = 8;
constexpr int kPartnerLength = 6;
constexpr uint8_t kOpeningEtip = 250;
constexpr double kSettledWithin = 0.1;
// "partn" takes five of the eight bytes of a voucher number, which leaves three digits for the
// counter.
constexpr int kMaxPartnerVouchers = 999;
constexpr int kExtendBuffer = 2016;

const QString kExists = QStringLiteral("nyitó bizonylat már létezik");
const QString kMirrorExists = QStringLiteral("deviza nyitó már létezik, inkonzisztens állapot (ALTFEJ/ALTTET)");
const QString kCurrencyExists = QStringLiteral("deviza nyitó már létezik, inkonzisztens állapot (BIZDEV)");
const QString kItemMissing = QStringLiteral("Bizonylat tétel olvasás hiba");

void Put(char* field, const QByteArray& text, int width)
{
    // Copies exactly width bytes and sets no terminator: the record fields are fixed width, so
    // they must be read with their length, as Code does.
    std::memcpy(field, Fixed(text, width).constData(), size_t(width));
}

void Date3(const PackedDate& date, uint8_t* to)
{
    to[0] = date.Year;
    to[1] = date.Month;
    to[2] = date.Day;
}

// The century goes first, so 7 March 2025 is stored as 20, 25, 3, 7. Date3 leaves the 20 out,
// which is the form used inside voucher keys.
void Date4(const PackedDate& date, uint8_t* to)
{
    to[0] = date.Century;
    Date3(date, to + 1);
}

// Works on any two records that begin with the voucher key, whatever their types.
bool SameKey(const void* a, const void* b) { return std::memcmp(a, b, kKeyLength) == 0; }

// The record is not const because the engine can write a value it assigned, such as an
// autoincrement number, back into the buffer. OpenCustomerOrders relies on this for the notes.
bool TryInsert(TTopFile& file, void* record, int length)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    file.DataLen = uint16_t(length);
    return file.btrv(op::kInsert, record, 0, key);
}

// voucherKey may point to any record starting with the voucher key, so headers and currency rows
// both serve. False means that the line could not be read, and row must not be used then.
bool ReadRow(TTopFile& biztet, const void* voucherKey, int line, TRow& row)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, voucherKey, kKeyLength);
    key[kKeyLength] = uint8_t(line);
    biztet.DataLen = sizeof row;
    return biztet.btrv(op::kGetEqual, &row, 0, key);
}

bool HeaderExists(TTopFile& bizfej, const THeader& header)
{
    // The record found goes into a buffer of its own, so the header the caller is still building
    // is not overwritten.
    THeader stored;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, &header, kKeyLength);
    bizfej.DataLen = sizeof stored;
    return bizfej.btrv(op::kGetEqual, &stored, 0, key);
}

// The headers of key 2 from the type on while the type holds (read first,
// so that the other reads of the file cannot move the walk).
std::vector<THeader> HeadersOfType(TTopFile& bizfej, uint8_t type)
{
    std::vector<THeader> headers;
    // The bytes after the type are zero, so the search lands on the type's first header; for type
    // 3 the walk ends at the first header of type 4.
    uint8_t key[engine::kMaxKeyLength] = {type};
    THeader header;
    bizfej.DataLen = sizeof header;
    for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &header, 2, key); found && header.btip == type;
         found = bizfej.btrv(op::kGetNext, &header, 2, key)) {
        headers.push_back(header);
        // DataLen is both input and output: a read leaves the record's length in it, so the buffer
        // size is set again before the next one.
        bizfej.DataLen = sizeof header;
    }
    return headers;
}

// The vouchers referring to the invoice (key 5: type, number, date3).
std::vector<THeader> ReferringVouchers(TTopFile& bizfej, const THeader& invoice)
{
    uint8_t reference[kKeyLength];
    std::memcpy(reference, &invoice, kKeyLength);
    std::vector<THeader> found;
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, reference, kKeyLength);
    THeader header;
    bizfej.DataLen = sizeof header;
    for (bool on = bizfej.btrv(op::kGetGreaterOrEqual, &header, 5, key); on;
         on = bizfej.btrv(op::kGetNext, &header, 5, key)) {
        // hdatum begins with a century byte that the three-byte date in the voucher key lacks,
        // hence the + 1.
        if (header.htip != reference[0] || std::memcmp(header.hszam, reference + 1, kNumberLength) != 0
            || std::memcmp(header.hdatum + 1, reference + 1 + kNumberLength, 3) != 0)
            break;
        found.push_back(header);
        bizfej.DataLen = sizeof header;
    }
    return found;
}

// Walks the items of the key (1 debit, 2 credit, 10 and 11 partner first)
// from the prefix on while the prefix holds.
template <typename Visit>
void WalkItems(TTopFile& biztet, uint8_t keyNum, const QByteArray& prefix, Visit visit)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, prefix.constData(), size_t(prefix.size()));
    TRow row;
    biztet.DataLen = sizeof row;
    for (bool found = biztet.btrv(op::kGetGreaterOrEqual, &row, keyNum, key); found;
         found = biztet.btrv(op::kGetNext, &row, keyNum, key)) {
        // The test looks at the key the engine returned and not at row fields, so one loop serves
        // all the key layouts. The visitor must not use biztet itself, or kGetNext would go on
        // from another position.
        if (std::memcmp(key, prefix.constData(), size_t(prefix.size())) != 0)
            break;
        visit(row);
        biztet.DataLen = sizeof row;
    }
}

QByteArray Code(const char* field, int width) { return QByteArray(field, width); }

PackedDate YearStart()
{
    PackedDate date;
    BusinessYear().YearStartDatum(date);
    return date;
}

PackedDate YearEnd()
{
    PackedDate date;
    BusinessYear().YearEndDatum(date);
    return date;
}

// The opening dates of a header: the key date, kdatum and mdatum on the
// new year's first day.
void DateOnFirstDay(THeader& header, const PackedDate& day)
{
    // Other dates of a copied header stay as they were; an opened invoice thus keeps its original
    // fdatum.
    Date3(day, header.bdatum);
    Date3(day, header.mdatum);
    Date4(day, header.kdatum);
}

void RowDatesOnFirstDay(TRow& row, const PackedDate& day)
{
    Date4(day, row.fdatum);
    Date4(day, row.edatum);
    Date4(day, row.tdatum);
    Date4(day, row.kdatum);
}

// The reference of an opening: the voucher itself.
void ReferTo(THeader& opening, const THeader& original, uint8_t century)
{
    // Must be given the original and not the renumbered copy, so that the link still names the old
    // voucher. bdatum has no century: 24, 5, 17 with century 20 becomes 20, 24, 5, 17.
    opening.htip = original.btip;
    std::memcpy(opening.hszam, original.bszam, kNumberLength);
    opening.hdatum[0] = century;
    std::memcpy(opening.hdatum + 1, original.bdatum, 3);
}

std::array<uint8_t, 161> Image(const THeader& header)
{
    std::array<uint8_t, 161> image{};
    std::memcpy(image.data(), &header, sizeof header);
    return image;
}

TRow RowOf(const std::array<uint8_t, 196>& image)
{
    TRow row;
    std::memcpy(&row, image.data(), sizeof row);
    return row;
}

// The mirror of the rows in the further currencies, when they are in use;
// false when one of its records exists already.
class TMirror {
public:
    // The rates are taken once, from the header as it stands here; later changes to it do not
    // alter them. With the mirror switched off both Add methods succeed without writing.
    TMirror(TTopMan& next, const THeader& header) : next_(next), on_(CurrencyMirrorOn())
    {
        if (on_)
            rates_ = MirrorRates(*next.Deviza(), header);
    }
    bool AddRow(const TRow& row)
    {
        if (!on_)
            return true;
        schema::ALTTET_Record mirror{};
        std::memcpy(&mirror, &row, kKeyLength + 1);
        for (size_t i = 0; i < rates_.size(); ++i) {
            // A rate of zero or below means no conversion and gives 0 instead of a division by
            // zero. An item of 1000 at a rate of 400 is mirrored as 2.5 and added to that
            // currency's total.
            mirror.ertek[i] = rates_[i] > 0 ? row.ertek / rates_[i] : 0;
            totals_[i] += mirror.ertek[i];
        }
        return TryInsert(*next_.Alttet(), &mirror, sizeof mirror);
    }
    // Call it after the last AddRow: the header's amounts are the totals the rows have built up.
    bool AddHeader(const THeader& header)
    {
        if (!on_)
            return true;
        schema::ALTFEJ_Record mirror{};
        std::memcpy(&mirror, &header, kKeyLength);
        std::memcpy(mirror.ertek, totals_.data(), sizeof mirror.ertek);
        return TryInsert(*next_.Altfej(), &mirror, sizeof mirror);
    }

private:
    TTopMan& next_;
    bool on_;
    std::array<double, 10> rates_{};
    std::array<double, 10> totals_{};
};

// A list shorter than expected yields an empty text instead of an access past its end.
QString Line(const QStringList& texts, int n) { return n < texts.size() ? texts[n] : QString(); }

QString Identified(const THeader& header, const QString& text)
{
    return BizIdText(&header, u'b') + u' ' + text;
}

} // namespace

// The code is read as six bytes without a terminator. One that the table does not hold is returned
// unchanged, so an empty table converts nothing.
QByteArray ConvertPartner(const TPartnerConversion& table, const char* partner)
{
    const QByteArray code(partner, kPartnerLength);
    const auto found = table.find(code);
    return found == table.end() ? code : found->second;
}

TPartnerConversion LoadPartnerConversion(const QString& fileName)
{
    return LoadCodeConversion(fileName, kPartnerLength);
}

// A blank prefix selects every voucher; "AB" selects AB000123 but not XA000123.
bool SelectedVoucher(const TOpeningSettings& settings, const char* number)
{
    const QByteArray prefix = settings.prefix.trimmed();
    return prefix.isEmpty() || QByteArray(number, kNumberLength).startsWith(prefix);
}

// The new prefix overwrites as many leading bytes as it has itself, whatever the old one's length:
// "XYZ" turns AB000123 into XYZ00123. The length stays eight. With no old or new prefix, or with
// bizfill off, the number is kept.
QByteArray RenumberedVoucher(const TOpeningSettings& settings, const char* number)
{
    QByteArray renumbered(number, kNumberLength);
    const QByteArray replacement = settings.newPrefix.trimmed();
    if (!settings.prefix.trimmed().isEmpty() && Sysr().bizfill && !replacement.isEmpty())
        renumbered.replace(0, qMin<qsizetype>(replacement.size(), kNumberLength), replacement.left(kNumberLength));
    return renumbered;
}

TAccountOpening::TAccountOpening(TTopMan& current, TTopMan& next, const TOpeningSettings& settings,
                                 const QStringList& texts)
    : current_(current), next_(next), settings_(settings), texts_(texts)
{
    // A refused insert is a message of the run, not a box of its own.
    const std::initializer_list<TTopFile*> written{next.Bizfej(), next.Biztet(), next.Bizdev(), next.Altfej(),
                                                    next.Alttet(),  next.Extend(), current.Foglal()};
    for (TTopFile* file : written)
        file->ErrorMsg = false;
}

void TAccountOpening::Run(TOpeningProcess process)
{
    switch (process) {
    // The argument is the voucher type to read as well as the side of the accounts.
    case TOpeningProcess::CustomerInvoices: OpenInvoices(1); break;
    case TOpeningProcess::SupplierInvoices: OpenInvoices(2); break;
    case TOpeningProcess::Advances: OpenAdvances(); break;
    case TOpeningProcess::PartnerBalances: OpenPartnerBalances(); break;
    case TOpeningProcess::CustomerOrders: OpenCustomerOrders(); break;
    case TOpeningProcess::Bank: OpenBankCash(true); break;
    case TOpeningProcess::Cash: OpenBankCash(false); break;
    }
}

namespace {

// The partner's balance on the listed accounts (each taken whole, no
// sub-accounts): its debits less its credits, items of status 0 aside.
double PartnerBalance(TTopFile& biztet, const TAccountList& list, const char* partner)
{
    double balance = 0;
    for (const QByteArray& entry : list) {
        // The account lists end at their first blank entry.
        if (entry.trimmed().isEmpty())
            break;
        // The account is padded to its full width, so 311 does not match the items of 3111.
        const QByteArray prefix = QByteArray(partner, kPartnerLength) + Fixed(entry.trimmed());
        WalkItems(biztet, 10, prefix, [&](const TRow& row) {
            if (row.stat != 0)
                balance += row.ertek;
        });
        WalkItems(biztet, 11, prefix, [&](const TRow& row) {
            if (row.stat != 0)
                balance -= row.ertek;
        });
    }
    return balance;
}

// Holds what stays the same for all invoices of one side. Most members refer to objects owned by
// OpenInvoices or the opening, so a run must not outlive that call.
struct TInvoiceRun {
    TTopMan& current;
    TTopMan& next;
    const TOpeningSettings& settings;
    const TAccountList& list;
    int side;       // 1 customers, 2 suppliers
    PackedDate firstDay;
    uint8_t century;
    QStringList& messages;
    const QString& mixedText;

    // The sums and account lists count the sides from 0, while side follows the voucher types 1
    // and 2.
    int SumSide() const { return side == 1 ? 0 : 1; }

    // The opening's currency row, when the invoice's rows are of one
    // currency; an empty text when none is written or it was written.
    QString CurrencyDetails(const THeader& invoice, const std::vector<THeader>& referring, const TRow& opening,
                            double open)
    {
        TTopFile& bizdev = *current.Bizdev();
        QByteArray currency;
        double total = 0;
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, &invoice, kKeyLength);
        schema::BIZDEV_Record row;
        bizdev.DataLen = sizeof row;
        for (bool found = bizdev.btrv(op::kGetGreaterOrEqual, &row, 0, key); found && SameKey(&row, &invoice);
             found = bizdev.btrv(op::kGetNext, &row, 0, key)) {
            if (currency.isEmpty())
                currency = Code(row.dev, 3);
            else if (currency != Code(row.dev, 3)) {
                QString text = mixedText;
                // The # opens a slot of eight characters in the text, which is replaced as a whole
                // by the voucher number.
                const qsizetype at = text.indexOf(u'#');
                if (at >= 0)
                    text.replace(at, kNumberLength, FromCp1250(Code(invoice.bszam, kNumberLength)));
                // Mixed currencies are reported but are no failure: the empty text lets Open go on
                // and write the opening without a currency row.
                messages << text;
                return QString();
            }
            TRow item;
            if (!ReadRow(*current.Biztet(), &row, row.sor, item))
                return QString();
            // An invoice's other items can carry currency amounts too; those on the listed
            // accounts make up the debt.
            if (vouchers::AccountInList(list, Code(item.fk1, 8)) || vouchers::AccountInList(list, Code(item.fk2, 8)))
                total += row.devertek;
            bizdev.DataLen = sizeof row;
        }
        if (currency.isEmpty())
            return QString();
        double settled = 0;
        if (!referring.empty() && referring.front().btip == 9) {
            settled = total;
        } else {
            for (const THeader& voucher : referring) {
                if (voucher.stat == 0)
                    continue;
                double foreign = 0;
                vouchers::SumVoucherAccountCurrencyByKind(list, voucher, current.Biztet(), foreign, currency, &bizdev,
                                                          SumSide(), side);
                settled += foreign;
            }
        }
        schema::BIZDEV_Record details{};
        // The first 13 bytes come from the opening item, so the currency row belongs to the new
        // voucher and not to the invoice.
        std::memcpy(&details, &opening, kKeyLength + 1);
        std::memcpy(details.dev, currency.constData(), 3);
        // The size comes from the currency amounts, the sign from the open amount in home
        // currency. With a total of 100, 130 settled and an open amount of -12000, the row gets
        // -30.
        details.devertek = std::copysign(std::fabs(total - settled), open);
        return TryInsert(*next.Bizdev(), &details, sizeof details) ? QString() : kCurrencyExists;
    }

    QString Open(const THeader& invoice, const std::vector<THeader>& referring, double open)
    {
        // The first item decides which account the opening uses; the others are not looked at.
        TRow first;
        if (!ReadRow(*current.Biztet(), &invoice, 1, first))
            return kItemMissing;
        const QByteArray opening = Fixed(Sysr().nyito);
        QByteArray debit = opening, credit = opening;
        // A customer's account goes to the debit side and a supplier's to the credit side, with
        // the opening account on the other. If the expected field is not in the list, the item's
        // opposite account is taken.
        if (side == 1)
            debit = ConvertAccount(settings.accounts, Code(vouchers::AccountInList(list, Code(first.fk1, 8)) ? first.fk1
                                                                                                            : first.fk2,
                                                            8));
        else
            credit = ConvertAccount(settings.accounts, Code(vouchers::AccountInList(list, Code(first.fk2, 8)) ? first.fk2
                                                                                                             : first.fk1,
                                                             8));
        // Starting from a copy keeps the fields that are not set below, such as the invoice's own
        // fdatum.
        THeader header = invoice;
        ReferTo(header, invoice, century);
        Put(header.bszam, RenumberedVoucher(settings, invoice.bszam), kNumberLength);
        DateOnFirstDay(header, firstDay);
        header.stat = 2;
        header.etip = kOpeningEtip;
        header.ertek = open;
        header.tetdb = 1;
        header.iktszam = 0;
        Put(header.ugyf, ConvertPartner(settings.partners, invoice.ugyf), kPartnerLength);
        TRow item = RowOf(ClosingItem(Image(header), 1, debit, credit, open));
        RowDatesOnFirstDay(item, firstDay);

        // The returns below that report a failure leave before Commit, so an item without its
        // header or currency row does not remain.
        TRecordTransaction transaction(true);
        if (!TryInsert(*next.Biztet(), &item, sizeof item))
            return kExists;
        const QString currency = CurrencyDetails(invoice, referring, item, open);
        if (!currency.isEmpty())
            return currency;
        TMirror mirror(next, header);
        // The row must go first, because the mirror header stores the totals that AddRow gathers.
        if (!mirror.AddRow(item) || !mirror.AddHeader(header))
            return kMirrorExists;
        if (!TryInsert(*next.Bizfej(), &header, sizeof header))
            return kExists;
        transaction.Commit();
        return QString();
    }
};

} // namespace

void TAccountOpening::OpenInvoices(int side)
{
    TAccountList list;
    vouchers::LoadAccountList(list, side == 1 ? 0 : 1);
    // The text returned by Line is a temporary bound to a reference member. Brace initialisation
    // of an aggregate keeps it alive as long as run; with a constructor in TInvoiceRun the
    // reference would dangle.
    TInvoiceRun run{current_, next_, settings_, list, side, NewYearStart(), YearStart().Century,
                          messages_, Line(texts_, 4)};
    TTopFile& bizfej = *current_.Bizfej();
    QByteArray lastPartner;
    bool partnerOpen = false;
    for (const THeader& invoice : HeadersOfType(bizfej, uint8_t(side))) {
        if (OnStep)
            OnStep(FromCp1250(Code(invoice.ugyf, kPartnerLength)).trimmed());
        const double amount = vouchers::SumVoucherAccountAmount(list, invoice, current_.Biztet(), run.SumSide());
        const QByteArray partner = Code(invoice.ugyf, kPartnerLength);
        // The balance walks two keys for each account, so it is taken again only when the partner
        // changes. Invoices out of partner order would cost time but not change the result.
        if (partner != lastPartner) {
            lastPartner = partner;
            // A partner whose account is even as a whole opens nothing. With an invoice of 1000
            // and a payment of 1000 that names no invoice the balance is 0, so the invoice is not
            // opened although nothing refers to it.
            partnerOpen = std::fabs(PartnerBalance(*current_.Biztet(), list, invoice.ugyf)) >= kSettledWithin;
        }
        if (!partnerOpen || invoice.stat == 0 || amount == 0 || !SelectedVoucher(settings_, invoice.bszam))
            continue;
        const std::vector<THeader> referring = ReferringVouchers(bizfej, invoice);
        double settled = 0;
        // A type 9 voucher standing first among the referring ones counts the invoice as settled
        // in full, whatever its own amount.
        if (!referring.empty() && referring.front().btip == 9) {
            settled = amount;
        } else {
            // A referring voucher counts only if it is not of status 0 and names the same partner.
            for (const THeader& voucher : referring)
                if (voucher.stat != 0 && std::memcmp(voucher.ugyf, invoice.ugyf, kPartnerLength) == 0)
                    settled += vouchers::SumVoucherAccountAmountByKind(list, voucher, current_.Biztet(), run.SumSide(),
                                                                       side);
        }
        // 1000 with 999.95 settled leaves 0.05 and is skipped; with 400 settled, 600 is opened. An
        // overpaid invoice passes as well and opens with a negative amount.
        if (std::fabs(amount - settled) <= kSettledWithin)
            continue;
        const QString failure = run.Open(invoice, referring, amount - settled);
        // The message names the invoice of the current year, and the loop goes on to the next one.
        if (!failure.isEmpty())
            messages_ << Identified(invoice, failure);
    }
}

namespace {

vouchers::TVoucherSettings SettingsWithoutNumbering()
{
    // A copy is changed, so automatic numbering is off only for the openings, which bring their
    // own numbers.
    vouchers::TVoucherSettings settings = vouchers::TVoucherSettings::Current();
    settings.autoNumbering = false;
    return settings;
}

// A fresh type-0 header of the new year's first day.
THeader OpeningHeader(const vouchers::TVoucherSettings& settings, const QByteArray& number, const PackedDate& day)
{
    THeader header = vouchers::ZeroHeader();
    // Runs before the assignments below, so its defaults cannot replace the number and dates set
    // there.
    vouchers::InitVoucherHeader(settings, header, true);
    header.btip = 0;
    Put(header.bszam, number, kNumberLength);
    Date3(day, header.bdatum);
    Date4(day, header.fdatum);
    Date4(day, header.tdatum);
    Date4(day, header.kdatum);
    // With this setting edatum shows the day the opening is made, the other dates still the year's
    // first day.
    if (Sysr().beerkdat) {
        const QDate today = QDate::currentDate();
        header.edatum[0] = uint8_t(today.year() / 100);
        header.edatum[1] = uint8_t(today.year() % 100);
        header.edatum[2] = uint8_t(today.month());
        header.edatum[3] = uint8_t(today.day());
    } else {
        Date4(day, header.edatum);
    }
    return header;
}

// Takes the amount as given; the caller has already turned its sign into the choice of debit and
// credit.
void OpeningItem(vouchers::TItemImage& item, const QByteArray& debit, const QByteArray& credit, double amount)
{
    item.kod = Sysr().tfkv;
    Put(item.fk1, debit, 8);
    Put(item.fk2, credit, 8);
    vouchers::SetText(item.fk3, "");
    vouchers::SetText(item.fk4, "");
    Put(item.ckod, Sysr().tckod, 8);
    vouchers::SetText(item.deviza, "");
    vouchers::SetText(item.me, "");
    vouchers::SetText(item.szoveg, "");
    vouchers::SetText(item.muszam, "");
    item.ertek = amount;
}

} // namespace

void TAccountOpening::OpenPartnerBalances()
{
    TAccountList list;
    vouchers::LoadAccountList(list, 7);
    const vouchers::TVoucherSettings settings = SettingsWithoutNumbering();
    vouchers::TTetelSave saver(settings);
    // Collects the saver's messages in the list, like the texts of the other processes.
    saver.OnMessage = [this](const QString& text, const QString& detail) {
        messages_ << (detail.isEmpty() ? text : text + u' ' + detail);
    };
    // The saver has to be bound to the next year's tables before the first SaveNew, since that is
    // where the vouchers belong.
    saver.BindTables(&next_);
    const PackedDate firstDay = NewYearStart();
    const QByteArray opening = Fixed(Sysr().nyito);
    int counter = 0;
    for (const QByteArray& entry : list) {
        if (entry.trimmed().isEmpty())
            break;
        const QByteArray account = Fixed(entry.trimmed());
        // The map sorts by partner code, so the numbers follow the order of the accounts and,
        // within one, of the partners.
        std::map<QByteArray, double> balances;
        WalkItems(*current_.Biztet(), 1, account, [&](const TRow& row) {
            if (row.stat != 0)
                balances[Code(row.ugyf, kPartnerLength)] += row.ertek;
        });
        // Credits are taken off the same entries, so a partner with credits alone ends up
        // negative: 0 - 250 gives -250.
        WalkItems(*current_.Biztet(), 2, account, [&](const TRow& row) {
            if (row.stat != 0)
                balances[Code(row.ugyf, kPartnerLength)] -= row.ertek;
        });
        for (const auto& [partner, sum] : balances) {
            // Sums of binary amounts keep a trace where whole cents cancel.
            const double balance = std::round(sum * 100) / 100;
            // 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which rounds to 0 and gets no voucher.
            if (balance == 0)
                continue;
            if (OnStep)
                OnStep(FromCp1250(partner).trimmed());
            // The counter runs on across the accounts. Voucher 999 is still made; the next balance
            // gives the message and ends the process, with the earlier vouchers kept.
            if (counter == kMaxPartnerVouchers) {
                messages_ << QStringLiteral("Legfeljebb %1 partner szerinti nyitó bizonylat készíthető")
                                 .arg(kMaxPartnerVouchers);
                return;
            }
            THeader header = OpeningHeader(settings, VoucherNumber(QByteArrayLiteral("partn"), ++counter), firstDay);
            Put(header.ugyf, ConvertPartner(settings_.partners, partner.constData()), kPartnerLength);
            vouchers::TItems items;
            vouchers::ClearItems(items);
            const QByteArray converted = ConvertAccount(settings_.accounts, account);
            // A balance of 250 debits the account against the opening account; -250 swaps the two
            // sides and posts 250.
            OpeningItem(items[0], balance > 0 ? converted : opening, balance > 0 ? opening : converted,
                        std::fabs(balance));
            int32_t position = 0;
            THeader copy = header;
            bool stopped = false;
            saver.SaveNew(position, copy, 1, true, false, 0, stopped, items, 1, header);
        }
    }
}

namespace {

// The counter-side sums of the advances' second items, by account.
struct TAdvanceSums {
    double customer = 0;
    double supplier = 0;
};

// Tells whether a number's first character marks a cash series: "!" or one of the two characters
// after the marker. With a marker of 'A' these are 'B' and 'C'; without a marker only "!" counts.
bool CashSeries(char first)
{
    const QByteArray& marker = Sysr().rendszjel;
    const char series = marker.isEmpty() ? '\0' : marker[0];
    return first == '!' || (series != '\0' && (first == char(series + 1) || first == char(series + 2)));
}

// The balance opening ("nyito" vouchers of the new year's first day)
// already carries the counter accounts of the advances just opened: the
// first of those vouchers holding the account gives their difference back.
void CorrectOpeningBalances(TTopMan& next, const std::map<QByteArray, TAdvanceSums>& sums)
{
    TTopFile& bizfej = *next.Bizfej();
    TTopFile& biztet = *next.Biztet();
    // One transaction covers all accounts, so a failed update leaves none of them corrected.
    TRecordTransaction transaction(true);
    for (const auto& [account, sum] : sums) {
        const double difference = sum.customer - sum.supplier;
        if (difference == 0)
            continue;
        std::vector<THeader> openings;
        // The leading 0 is the voucher type and the number follows from byte 1, so the walk starts
        // at the first type 0 voucher named "nyito...".
        uint8_t key[engine::kMaxKeyLength] = {0};
        std::memcpy(key + 1, "nyito", 5);
        THeader header;
        bizfej.DataLen = sizeof header;
        for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &header, 0, key);
             found && header.btip == 0 && std::memcmp(header.bszam, "nyito", 5) == 0;
             found = bizfej.btrv(op::kGetNext, &header, 0, key)) {
            if (header.bdatum[1] == 1 && header.bdatum[2] == 1)
                openings.push_back(header);
            bizfej.DataLen = sizeof header;
        }
        for (const THeader& voucher : openings) {
            bool carries = false;
            for (int line = 1; line <= voucher.tetdb; ++line) {
                TRow row;
                if (!ReadRow(biztet, &voucher, line, row))
                    continue;
                const bool debit = Code(row.fk1, 8) == account;
                const bool credit = Code(row.fk2, 8) == account;
                if (!debit && !credit)
                    continue;
                carries = true;
                // With 200 from customers and 50 from suppliers the difference is 150: a debit of
                // 1000 becomes 850, a credit of 1000 becomes 1150. Both move the account's balance
                // down by 150.
                if (debit)
                    row.ertek -= difference;
                if (credit)
                    row.ertek += difference;
                uint8_t rowKey[engine::kMaxKeyLength] = {};
                std::memcpy(rowKey, &row, kKeyLength + 1);
                biztet.DataLen = sizeof row;
                // An update changes the record the file is positioned on, here the one ReadRow has
                // just fetched, so no other call on biztet may come between them.
                if (!biztet.btrv(op::kUpdate, &row, 0, rowKey))
                    throw ETranException(QStringLiteral("%1: %2").arg(biztet.FileName, biztet.StatusText()));
            }
            // Stops at the first voucher holding the account; correcting a further one would take
            // the difference off twice.
            if (carries)
                break;
        }
    }
    transaction.Commit();
}

} // namespace

void TAccountOpening::OpenAdvances()
{
    const PackedDate firstDay = NewYearStart();
    const QByteArray opening = Fixed(Sysr().nyito);
    std::map<QByteArray, TAdvanceSums> sums;
    // The customer side's list and types, then the supplier side's.
    const std::pair<int, std::array<uint8_t, 2>> sides[] = {{4, {3, 7}}, {5, {4, 8}}};
    for (const auto& [kind, types] : sides) {
        TAccountList list;
        vouchers::LoadAccountList(list, kind);
        const auto listed = [&](const char* account) { return vouchers::AccountInList(list, Code(account, 8)); };
        for (const uint8_t type : types) {
            const bool customer = type == 3 || type == 7;
            for (const THeader& advance : HeadersOfType(*current_.Bizfej(), type)) {
                if (OnStep)
                    OnStep(FromCp1250(Code(advance.ugyf, kPartnerLength)).trimmed());
                // Only advances that refer to no voucher are opened. The century byte is left out
                // of the test, so a reference with just a century counts as empty.
                const bool referenceEmpty = advance.hdatum[1] == 0 && advance.hdatum[2] == 0 && advance.hdatum[3] == 0;
                TRow first;
                if (advance.stat == 0 || !referenceEmpty || !ReadRow(*current_.Biztet(), &advance, 1, first))
                    continue;
                // The voucher type alone is not enough: the first item has to be an advance item
                // with an amount and stand on a listed account.
                if (!Ert().IsAdvanceItem(type, Code(first.ckod, 8), first.kod) || first.ertek == 0
                    || !(listed(first.fk1) || listed(first.fk2)))
                    continue;
                THeader header = advance;
                // A cash number changes its first character, so !0000012 becomes E0000012.
                if (CashSeries(header.bszam[0]))
                    header.bszam[0] = 'E';
                // Number and date are both part of the key, so they must be final before the
                // search for an earlier opening.
                DateOnFirstDay(header, firstDay);
                // One opened before is kept as it stands and counts nothing.
                if (HeaderExists(*next_.Bizfej(), header))
                    continue;
                header.iktszam = 0;
                // The reference is cleared, unlike that of an opened invoice, so the opened
                // advance again counts as one without a reference.
                header.htip = 0;
                Put(header.hszam, QByteArray(), kNumberLength);
                std::memset(header.hdatum, 0, sizeof header.hdatum);
                header.stat = 2;
                header.etip = kOpeningEtip;
                const QByteArray partner = ConvertPartner(settings_.partners, advance.ugyf);
                Put(header.ugyf, partner, kPartnerLength);
                // The row comes in by value, so first and second keep their original accounts and
                // amounts for the sums below.
                const auto openItem = [&](TRow row, int line, bool ownSide) {
                    std::memcpy(&row, &header, kKeyLength);
                    row.sor = uint8_t(line);
                    RowDatesOnFirstDay(row, firstDay);
                    // The advance's own side opens against "nyito" on the
                    // other; the counter item the other way round.
                    const bool nyitoDebit = customer == ownSide;
                    // For a customer the first item gets the opening account on debit and keeps
                    // its credit account, while the second keeps its debit account. For a supplier
                    // it is the reverse.
                    if (nyitoDebit) {
                        Put(row.fk1, opening, 8);
                        Put(row.fk2, ConvertAccount(settings_.accounts, Code(row.fk2, 8)), 8);
                    } else {
                        Put(row.fk1, ConvertAccount(settings_.accounts, Code(row.fk1, 8)), 8);
                        Put(row.fk2, opening, 8);
                    }
                    Put(row.fk3, QByteArray(), 8);
                    Put(row.fk4, QByteArray(), 8);
                    row.kod = Ert().elolegnyit;
                    row.stat = 1;
                    std::memcpy(row.ugyf, partner.constData(), kPartnerLength);
                    return row;
                };
                TRecordTransaction transaction(true);
                TMirror mirror(next_, header);
                TRow item = openItem(first, 1, true);
                bool written = TryInsert(*next_.Biztet(), &item, sizeof item) && mirror.AddRow(item);
                int lines = 1;
                std::pair<QByteArray, double> counterSum;
                TRow second;
                if (written && advance.tetdb >= 2 && ReadRow(*current_.Biztet(), &advance, 2, second)) {
                    if (!listed(second.fk1) && !listed(second.fk2))
                        counterSum = {ConvertAccount(settings_.accounts, Code(customer ? second.fk1 : second.fk2, 8)),
                                      second.ertek};
                    item = openItem(second, 2, false);
                    written = TryInsert(*next_.Biztet(), &item, sizeof item) && mirror.AddRow(item);
                    lines = 2;
                }
                // Set after the items are written, because an advance without a readable second
                // item is opened with one line.
                header.tetdb = uint8_t(lines);
                written = written && mirror.AddHeader(header) && TryInsert(*next_.Bizfej(), &header, sizeof header);
                if (!written) {
                    messages_ << Identified(advance, kExists);
                    // Leaves the walk of this voucher type without Commit; the remaining types are
                    // still processed.
                    break;
                }
                transaction.Commit();
                // Added only after Commit, so an advance that was not opened cannot change the
                // balance opening.
                if (!counterSum.first.isEmpty())
                    (customer ? sums[counterSum.first].customer : sums[counterSum.first].supplier) += counterSum.second;
            }
        }
    }
    CorrectOpeningBalances(next_, sums);
}

void TAccountOpening::OpenCustomerOrders()
{
    TTopFile& bizfej = *current_.Bizfej();
    TTopFile& foglal = *current_.Foglal();
    std::vector<THeader> orders;
    {
        // The walk starts at type 10 and has no upper bound, so higher types are taken too when
        // their status is 1 and etip is 7.
        uint8_t key[engine::kMaxKeyLength] = {10};
        THeader header;
        bizfej.DataLen = sizeof header;
        for (bool found = bizfej.btrv(op::kGetGreaterOrEqual, &header, 0, key); found;
             found = bizfej.btrv(op::kGetNext, &header, 0, key)) {
            if (header.stat == 1 && header.etip == 7)
                orders.push_back(header);
            bizfej.DataLen = sizeof header;
        }
    }
    // The reservations of the order number, or of the number and article
    // (key 1), one at a time: an update moves the record out of the walk.
    const auto reservation = [&](const char* number, const char* article, schema::FOGLAL_Record& record) {
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, number, kNumberLength);
        if (article != nullptr)
            std::memcpy(key + kNumberLength, article, 8);
        foglal.DataLen = sizeof record;
        // Each call searches from the start of the number or of the number and article, so it does
        // not depend on where an update left the file.
        return foglal.btrv(op::kGetGreaterOrEqual, &record, 1, key)
               && std::memcmp(record.bszam, number, kNumberLength) == 0
               && (article == nullptr || std::memcmp(record.cikk, article, 8) == 0);
    };
    const uint8_t century = YearStart().Century;
    for (const THeader& order : orders) {
        schema::FOGLAL_Record held;
        // An order without a reservation is not carried over.
        if (!SelectedVoucher(settings_, order.bszam) || !reservation(order.bszam, nullptr, held))
            continue;
        if (OnStep)
            OnStep(FromCp1250(Code(order.ugyf, kPartnerLength)).trimmed());
        THeader header = order;
        // Apart from this reference, the number and the link to the notes, the order goes over as
        // it is, with its own date and status.
        ReferTo(header, order, century);
        Put(header.bszam, RenumberedVoucher(settings_, order.bszam), kNumberLength);
        const bool renumbered = std::memcmp(header.bszam, order.bszam, kNumberLength) != 0;
        TRecordTransaction transaction(true);
        QString failure;
        if (header.extazon != 0) {
            std::vector<uint8_t> notes(kExtendBuffer);
            uint8_t key[engine::kMaxKeyLength] = {};
            std::memcpy(key, &order.extazon, sizeof order.extazon);
            TTopFile& source = *current_.Extend();
            source.ErrorMsg = false;
            source.DataLen = uint16_t(notes.size());
            // Cleared before the read, so an order whose notes cannot be found goes over without a
            // link instead of pointing to a foreign record.
            header.extazon = 0;
            if (source.btrv(op::kGetEqual, notes.data(), 0, key)) {
                // After the read DataLen holds the record's real length, and the copy is written
                // with that and not with the buffer size.
                const int length = source.DataLen;
                const int32_t fresh = 0;
                // A zero number asks the engine for a new one. The insert puts it into the buffer,
                // from where the header takes it; this is why the notes are written before the
                // header.
                std::memcpy(notes.data(), &fresh, sizeof fresh);
                std::memcpy(notes.data() + sizeof fresh, &header, kKeyLength);
                if (TryInsert(*next_.Extend(), notes.data(), length))
                    std::memcpy(&header.extazon, notes.data(), sizeof header.extazon);
                else
                    failure = QStringLiteral("%1: %2").arg(next_.Extend()->FileName, next_.Extend()->StatusText());
            }
        }
        if (failure.isEmpty() && !TryInsert(*next_.Bizfej(), &header, sizeof header))
            failure = kExists;
        for (int line = 1; failure.isEmpty() && line <= order.tetdb; ++line) {
            TRow row;
            // A line that cannot be read is passed over and the following ones are still carried.
            if (!ReadRow(*current_.Biztet(), &order, line, row))
                continue;
            const QByteArray article = Code(row.ckod, 8);
            std::memcpy(row.bszam, header.bszam, kNumberLength);
            if (!TryInsert(*next_.Biztet(), &row, sizeof row)) {
                failure = kExists;
                break;
            }
            // Each update gives the record the new number and so takes it out of the search, which
            // ends when none is left. With an unchanged number the same record would be found
            // forever, hence the test of renumbered. If two lines share an article, the first
            // moves all its reservations.
            for (schema::FOGLAL_Record record; renumbered && reservation(order.bszam, article.constData(), record);) {
                std::memcpy(record.bszam, header.bszam, kNumberLength);
                uint8_t key[engine::kMaxKeyLength] = {};
                foglal.DataLen = sizeof record;
                if (!foglal.btrv(op::kUpdate, &record, 1, key)) {
                    failure = QStringLiteral("%1: %2").arg(foglal.FileName, foglal.StatusText());
                    break;
                }
            }
        }
        if (!failure.isEmpty()) {
            messages_ << Identified(order, failure);
            // Passes over Commit, so the order's header, items and moved reservations are dropped
            // together.
            continue;
        }
        transaction.Commit();
    }
}

namespace {

struct TBalance {
    double debit = 0;
    double credit = 0;
    double currencyDebit = 0;
    double currencyCredit = 0;
    QByteArray currency;
};

// The account's turnover of the year by the debit and credit keys, with
// the currency amounts of the items that carry one.
TBalance AccountBalance(TTopMan& man, const QByteArray& account)
{
    TBalance sum;
    const PackedDate from = YearStart(), to = YearEnd();
    // Year, month and day as bytes compare in date order: 24, 3, 15 lies between 24, 1, 1 and 24,
    // 12, 31. Both end days count.
    uint8_t first[3], last[3];
    Date3(from, first);
    Date3(to, last);
    for (const uint8_t keyNum : {uint8_t(1), uint8_t(2)}) {
        const bool debitKey = keyNum == 1;
        WalkItems(*man.Biztet(), keyNum, account, [&](const TRow& row) {
            const uint8_t* date = row.kdatum + 1;
            if (row.stat == 0 || std::memcmp(date, first, 3) < 0 || std::memcmp(date, last, 3) > 0)
                return;
            // A negative amount counts on the opposite side: -100 found by the debit key adds 100
            // to credit, and -100 found by the credit key adds 100 to debit.
            const bool onDebit = (row.ertek >= 0) == debitKey;
            (onDebit ? sum.debit : sum.credit) += std::fabs(row.ertek);
            schema::BIZDEV_Record details{};
            uint8_t key[engine::kMaxKeyLength] = {};
            std::memcpy(key, &row, kKeyLength + 1);
            man.Bizdev()->DataLen = sizeof details;
            // An item without a currency row has already been counted in home currency; the return
            // skips just the currency sums. The read is on another file, so the walk keeps its
            // place.
            if (!man.Bizdev()->btrv(op::kGetEqual, &details, 0, key))
                return;
            sum.currency = Code(details.dev, 3);
            (onDebit ? sum.currencyDebit : sum.currencyCredit) += std::fabs(details.devertek);
        });
    }
    return sum;
}

} // namespace

void TAccountOpening::OpenBankCash(bool bank)
{
    vouchers::TBankCashEntries entries;
    uint8_t idLength = 0, count = 0;
    vouchers::LoadBankCashParams(bank ? QStringLiteral("Bank") : QStringLiteral("Pénztár"), entries, idLength, count);
    const vouchers::TVoucherSettings settings = SettingsWithoutNumbering();
    const PackedDate firstDay = NewYearStart();
    for (int n = 1; n <= count; ++n) {
        const QByteArray account = Fixed(entries[size_t(n - 1)].account);
        // The number comes from the entry's position, so a blank account leaves a gap: with the
        // second one blank, the third bank still gets BNK00003.
        if (account.trimmed().isEmpty())
            continue;
        const TBalance balance = AccountBalance(current_, account);
        // Only an account without turnover is left out. One with equal debits and credits still
        // gets a voucher, with the value 0.
        if (balance.debit == 0 && balance.credit == 0)
            continue;
        const QByteArray number = (bank ? QByteArrayLiteral("BNK") : QByteArrayLiteral("PNZ"))
                                  + QByteArray::number(n).rightJustified(5, '0');
        THeader header = OpeningHeader(settings, number, firstDay);
        // OpeningHeader may have put today's date here; these openings carry the first day in any
        // case.
        Date4(firstDay, header.edatum);
        Put(header.ugyf, Sysr().ugyf, kPartnerLength);
        header.tetdb = 1;
        // Debits of 300 against credits of 500 give -200; the sign stays in the amount and the
        // account is still passed as the debit side.
        header.ertek = balance.debit - balance.credit;
        header.etip = kOpeningEtip;
        TRow item = RowOf(ClosingItem(Image(header), 1, account, Fixed(Sysr().nyito), header.ertek));
        item.etip = kOpeningEtip;
        TRecordTransaction transaction(true);
        bool written = TryInsert(*next_.Bizfej(), &header, sizeof header) && TryInsert(*next_.Biztet(), &item, sizeof item);
        // A currency row is added only when some item of the account had one; it shares the
        // transaction with the header and item.
        if (written && !balance.currency.isEmpty()) {
            schema::BIZDEV_Record details{};
            std::memcpy(&details, &item, kKeyLength + 1);
            details.devertek = balance.currencyDebit - balance.currencyCredit;
            std::memcpy(details.dev, balance.currency.constData(), 3);
            std::memcpy(details.kdatum, item.kdatum + 1, 3);
            written = TryInsert(*next_.Bizdev(), &details, sizeof details);
        }
        if (!written) {
            messages_ << Identified(header, kExists);
            // Leaves this account's transaction uncommitted and goes on to the next account.
            continue;
        }
        transaction.Commit();
    }
}

} // namespace yearend
