/*
 * Keeps the retention rows of an invoice consistent while they are edited, then turns them into
 * vouchers. TRetentionRows holds the arithmetic: a typed amount or day changes its counterpart,
 * and the home amounts are weighed against the invoice total. PostRetentions starts from the
 * stored header, filters the rows and opens one transaction around TRetentionPost, which saves two
 * vouchers per row through a single saver. That saver's Settings decide the numbering and are
 * switched between the two vouchers, so they must be set before a header is built or a number
 * assigned.
 */
#include "app/invoicing/warranty/rules/Retentions.h"

#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <QDate>

#include <cstring>

namespace warranty {
namespace {

using vouchers::THeader;
using vouchers::TItemImage;
using vouchers::TItems;

constexpr uint8_t kRetentionInvoiceType = 1;
constexpr uint8_t kCreditNoteType = 3;
constexpr uint8_t kTransferOrder = 4;  // "Átutalási megbízás"
// Goes into fizmo of both vouchers, since Header fills it for the two alike.
constexpr uint8_t kRetentionsVatRowKind = 3;

// Century holds the leading two digits of the year: 20 and 24 give 2024. An all-zero date gives an
// invalid QDate, which SetDue and SetDays test for.
QDate DateOf(const PackedDate& date) { return QDate(date.Century * 100 + date.Year, date.Month, date.Day); }

PackedDate PackedOf(const QDate& date)
{
    return PackedDate{uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                      uint8_t(date.day())};
}

// Fills a fixed-width field without a terminator: a short value is padded with blanks, a long one
// cut, and an empty one blanks the whole field.
void Copy(char* target, const QByteArray& value, int width)
{
    std::memcpy(target, value.leftJustified(width, ' ', true).constData(), size_t(width));
}

// Positions on the first row at or after the voucher key and walks on while the row's leading
// bytes still match the header's, so a voucher without rows ends at once. The comparison relies on
// both records starting with the voucher key.
bool HasVatRow(TTopMan& man, const THeader& header)
{
    uint8_t key[255] = {};
    vouchers::VoucherKeyOf(header, reinterpret_cast<uint8_t(&)[vouchers::kVoucherKeyLength]>(key));
    vouchers::TRow row{};
    TTopFile* biztet = man.Biztet();
    for (bool found = biztet->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key);
         found && std::memcmp(&row, &header, vouchers::kVoucherKeyLength) == 0;
         found = biztet->btrv(engine::op::kGetNext, &row, 0, key))
        if (row.tettip == kRetentionsVatRowKind)
            return true;
    return false;
}

// Lives for one PostRetentions call and keeps references to its arguments, so these must outlive
// it.
class TRetentionPost {
public:
    TRetentionPost(TTopMan& man, const vouchers::TVoucherSettings& settings, const TRetentionParameters& parameters,
                   const THeader& saved, const TRetentionInvoice& invoice, bool fromClosing,
                   const QByteArray& creditAccount)
        : man_(man), parameters_(parameters), saved_(saved), invoice_(invoice), fromClosing_(fromClosing),
          creditAccount_(creditAccount), settings_(settings),
          numbering_(RetentionNumbering(settings, parameters.mask)), saver_(settings)
    {
        saver_.BindTables(&man_);
        schema::MOZGAS_Record movement{};
        man_.FindMozgas(parameters_.movement, &movement);  // raises when the code is missing
    }

    // For a row of 500 the retention invoice debits 500 to debitAccount and credits
    // parameters_.creditAccount; the credit note debits that same account and credits the one the
    // caller passed. The account in between thus nets to zero, which holds only if both vouchers
    // are saved. A false from either save ends the row.
    bool Post(const TRetentionRow& row)
    {
        saver_.Settings = numbering_;
        THeader header = Header(row);
        header.etip = fromClosing_ ? kClosingRetentionQualification : kRetentionQualification;
        // The invoice by its type, number and year: the part-invoice window
        // finds it so.
        header.hdatum[0] = vouchers::CenturyOf(saved_.bdatum[0]);
        header.hdatum[1] = saved_.bdatum[0];
        if (!Save(header, Item(row, parameters_.debitAccount, parameters_.creditAccount)))
            return false;
        // The credit note is numbered as the company numbers its credit notes.
        saver_.Settings = settings_;
        // Built anew after the switch of Settings, because Header initialises from the settings
        // then in force. Here hdatum takes the full date, century first, where the retention
        // invoice carries only century and year.
        THeader credit = Header(row);
        credit.btip = kCreditNoteType;
        credit.etip = 0;
        credit.hdatum[0] = vouchers::CenturyOf(saved_.bdatum[0]);
        std::memcpy(credit.hdatum + 1, saved_.bdatum, 3);
        return Save(credit, Item(row, parameters_.creditAccount, creditAccount_));
    }

private:
    // InitVoucherHeader runs first so that the values copied from the saved invoice override
    // whatever it set. The type is that of the retention invoice; Post changes it for the credit
    // note.
    THeader Header(const TRetentionRow& row) const
    {
        THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(saver_.Settings, header, true);
        header.btip = kRetentionInvoiceType;
        std::memcpy(header.ugyf, saved_.ugyf, sizeof header.ugyf);
        std::memcpy(header.bdatum, saved_.bdatum, sizeof header.bdatum);
        std::memcpy(header.kdatum, saved_.kdatum, sizeof header.kdatum);
        std::memcpy(header.tdatum, saved_.tdatum, sizeof header.tdatum);
        std::memcpy(header.edatum, saved_.edatum, sizeof header.edatum);
        header.fizmo = kTransferOrder;
        header.htip = saved_.btip;
        std::memcpy(header.hszam, saved_.bszam, sizeof header.hszam);
        header.fdatum[0] = row.due.Century;
        header.fdatum[1] = row.due.Year;
        header.fdatum[2] = row.due.Month;
        header.fdatum[3] = row.due.Day;
        return header;
    }

    TItemImage Item(const TRetentionRow& row, const QByteArray& debit, const QByteArray& credit) const
    {
        TItemImage item{};
        item.kod = parameters_.movement;
        // Needs item.kod set, and comes before the copies below so that the accounts given and the
        // blanked fields win over what the movement code supplies.
        vouchers::FillRowFromMovementCode(man_.Mozgas(), item);
        Copy(item.fk1, debit, sizeof item.fk1);
        Copy(item.fk2, credit, sizeof item.fk2);
        Copy(item.fk3, {}, sizeof item.fk3);
        Copy(item.fk4, {}, sizeof item.fk4);
        Copy(item.szoveg, {}, sizeof item.szoveg);
        Copy(item.muszam, {}, sizeof item.muszam);
        schema::CTORZS_Record article{};
        man_.FindCtorzs(FromCp1250(row.article).trimmed(), &article);
        std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
        std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
        std::memcpy(item.me, article.mee, sizeof item.me);
        item.tettip = article.afakapcs;
        item.afa = uint8_t(GetArticleVatCode(article, *man_.Vamtar(), *man_.Ctorzs()));
        // With a quantity of 1 the unit price equals the value. ertek is the amount in full
        // precision, egysegar its float form.
        item.menny = 1;
        item.ertek = row.home;
        item.egysegar = float(row.home);
        if (invoice_.HasCurrency()) {
            Copy(item.deviza, invoice_.currency, sizeof item.deviza);
            item.devertek = row.foreign;
            item.arfolyam = invoice_.rate;
        } else {
            // devertek and arfolyam stay 0 from the initialisation of item.
            Copy(item.deviza, {}, sizeof item.deviza);
        }
        return item;
    }

    // Numbers the header from the saver's current Settings, then saves it with the one item;
    // header is changed in place.
    bool Save(THeader& header, const TItemImage& item)
    {
        vouchers::AssignNextVoucherNumber(saver_.Settings, man_.Bizfej(), header);
        TItems items;
        vouchers::ClearItems(items);
        items[0] = item;
        int32_t position = 0;
        THeader copy;
        bool stopped = false;
        return saver_.SaveNew(position, copy, 1, false, false, 0, stopped, items, 1, header);
    }

    TTopMan& man_;
    const TRetentionParameters& parameters_;
    const THeader& saved_;
    const TRetentionInvoice& invoice_;
    bool fromClosing_;
    QByteArray creditAccount_;
    // Both numberings are kept as copies, so Post can switch the saver back and forth without
    // touching the caller's settings.
    const vouchers::TVoucherSettings settings_;
    const vouchers::TVoucherSettings numbering_;
    vouchers::TTetelSave saver_;
};

} // namespace

TRetentionParameters TRetentionParameters::Current()
{
    const TSysr& system = Sysr();
    TRetentionParameters parameters;
    // The first blank code ends the list: with "A", "", "B" only "A" is taken.
    for (const QString& code : system.garcikk) {
        if (code.trimmed().isEmpty())
            break;
        parameters.articles << ToCp1250(code.trimmed()).leftJustified(8, ' ', true);
    }
    parameters.mask = system.garbiz;
    parameters.movement = system.tfkv;
    parameters.debitAccount = system.garmkod.leftJustified(8, ' ', true);
    parameters.creditAccount = system.kompenzal.leftJustified(8, ' ', true);
    parameters.homeDecimals = system.kpartiz;
    parameters.foreignDecimals = system.kpdevartiz;
    return parameters;
}

double TRetentionRows::RoundHome(double value) const
{
    return TPrfStdNumbers::RoundTo(value, parameters_.homeDecimals);
}

double TRetentionRows::RoundForeign(double value) const
{
    return TPrfStdNumbers::RoundTo(value, parameters_.foreignDecimals);
}

// Turns negative when the rows exceed the total; SetForeign and SetHome read that as the excess to
// cut.
double TRetentionRows::Deductible() const
{
    double left = invoice_.total;
    for (const TRetentionRow& row : rows)
        left -= row.home;
    return left;
}

TRetentionRow TRetentionRows::NewRow(const QByteArray& article, const QString& name) const
{
    TRetentionRow row;
    SetDays(row, invoice_.term);
    row.article = article.leftJustified(8, ' ', true);
    row.name = name;
    return row;
}

// A due date before the invoice date gives negative days; if either date is invalid the days
// become 0, while the due date stays as typed.
void TRetentionRows::SetDue(TRetentionRow& row, const PackedDate& due) const
{
    row.due = due;
    const QDate from = DateOf(invoice_.date);
    const QDate to = DateOf(due);
    row.days = from.isValid() && to.isValid() ? int(from.daysTo(to)) : 0;
}

void TRetentionRows::SetDays(TRetentionRow& row, int days) const
{
    row.days = days;
    const QDate from = DateOf(invoice_.date);
    row.due = from.isValid() ? PackedOf(from.addDays(days)) : PackedDate{};
}

// At rate 400 and a total of 100000, 300 typed into the only row gives 120000 home and leaves
// -20000. The home amount is cut to 100000 and the foreign one recomputed as 250. The rate must
// not be 0, as the cut divides by it.
void TRetentionRows::SetForeign(int index, double foreign)
{
    TRetentionRow& row = rows[size_t(index)];
    row.foreign = RoundForeign(foreign);
    row.home = RoundHome(row.foreign * invoice_.rate);
    const double left = Deductible();
    if (left < 0) {
        row.home = RoundHome(row.home + left);
        row.foreign = RoundForeign(row.home / invoice_.rate);
    }
}

void TRetentionRows::SetHome(int index, double home)
{
    TRetentionRow& row = rows[size_t(index)];
    row.home = RoundHome(home);
    // Measured after the row has its new amount, so left already includes it: total 1000, another
    // row of 300 and 800 typed here leave -100, and the row becomes 700. The foreign amount is
    // derived only after this cut.
    const double left = Deductible();
    if (left < 0)
        row.home = RoundHome(row.home + left);
    if (invoice_.HasCurrency())
        row.foreign = RoundForeign(row.home / invoice_.rate);
}

// False for an empty list, so the first row has to be put into rows by the caller.
bool TRetentionRows::CanAddRow() const
{
    return !rows.empty() && rows.back().Qualifies() && Deductible() > 0;
}

vouchers::TVoucherSettings RetentionNumbering(const vouchers::TVoucherSettings& settings, const QByteArray& mask)
{
    vouchers::TVoucherSettings numbering = settings;
    // A blank mask returns the settings unchanged, and retention invoices are then numbered like
    // other type-1 vouchers.
    if (!mask.trimmed().isEmpty()) {
        numbering.bizazonmod = true;
        numbering.bizazon[kRetentionInvoiceType] = mask.leftJustified(8, ' ', true);
    }
    return numbering;
}

bool PostRetentions(TTopMan& man, const vouchers::TVoucherSettings& settings, const TRetentionParameters& parameters,
                    const THeader& saved, const std::vector<TRetentionRow>& rows, const TRetentionInvoice& invoice,
                    bool fromClosing, const QByteArray& creditAccount)
{
    THeader stored{};
    uint8_t key[255] = {};
    vouchers::VoucherKeyOf(saved, reinterpret_cast<uint8_t(&)[vouchers::kVoucherKeyLength]>(key));
    // From here on the stored header is used, not the caller's copy, so the vouchers refer to what
    // was really written.
    if (!man.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key))
        throw EBorvikaException(QStringLiteral("Bizonylat fej olvasás hiba"));
    if (!HasVatRow(man, stored))
        return true;
    // Points into the caller's rows, which must not change until posting ends.
    std::vector<const TRetentionRow*> qualifying;
    for (const TRetentionRow& row : rows)
        if (row.Qualifies())
            qualifying.push_back(&row);
    if (qualifying.empty())
        return true;
    // Opened only after the checks above, so an invoice with nothing to post starts no
    // transaction.
    TRecordTransaction transaction(true);
    if (!transaction.Started())
        return false;
    // Constructed inside the transaction but before the first save, so a missing movement code
    // raises before a voucher is written.
    TRetentionPost post(man, settings, parameters, stored, invoice, fromClosing, creditAccount);
    for (const TRetentionRow* row : qualifying)
        if (!post.Post(*row))
            return false;
    return transaction.Commit();
}

} // namespace warranty
