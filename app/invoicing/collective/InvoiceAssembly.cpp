/*
 * Prices rows into rows_ and turns them into one or more invoices. AddRow fills rows_ and
 * references_ in step; Finish cuts the rows into slices sized by RowsThatFit and gives each to
 * MakeInvoice, which works on copies. Saved headers gather in saved_ until PrintCollected sorts
 * and prints them, while a preview fills preview_ instead. Begin has to precede AddRow, since
 * pricing uses its header and partner, and note lines have to be set before Finish, which clears
 * them.
 */
#include "app/invoicing/collective/InvoiceAssembly.h"

#include "app/print/TSzamla.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/RecordOps.h"
#include "app/vouchers/SpecialPrices.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/records/notes/NotePage.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/procedures/ItemRowProcedures.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/core/Exceptions.h"
#include "base/core/TRst.h"
#include "schema/records/EXTEND.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace invoicing {

using vouchers::THeader;
using vouchers::TItemImage;
namespace ops = vouchers::ops;

namespace {

// An ordinary item with a VAT row.
constexpr uint8_t kVatItem = 2;

// The width comes from the array itself, so the copy matches the record field; no terminator is
// added.
template <size_t N>
void PutCode(char (&field)[N], const QByteArray& code)
{
    const QByteArray fixed = ops::FixedCode(code, int(N));
    std::memcpy(field, fixed.constData(), N);
}

QString Text(const char* field, int length) { return FromCp1250(QByteArrayView(field, length)).trimmed(); }

} // namespace

TInvoiceAssembly::TInvoiceAssembly(TDMFkw32& data, const TAssemblyOptions& options)
    : data_(data), options_(options), priceSettings_(vouchers::TPriceSettings::Current()), saver_(std::make_unique<vouchers::TTetelSave>())
{
    saver_->BindTables(&data_.TopMan);
    saver_->NoteText = options_.note;
}

TInvoiceAssembly::~TInvoiceAssembly() = default;

void TInvoiceAssembly::Begin(const THeader& header)
{
    header_ = header;
    // The zeroed record has ervenyes 0, which Finish takes as a partner without an invoice.
    if (!ops::ReadEqual(&data_.Ugyfel(), 0, header_.ugyf, 6, partner_))
        std::memset(&partner_, 0, sizeof partner_);
    rows_.clear();
    references_.clear();
    discounts_.clear();
}

bool TInvoiceAssembly::AddRow(const TRowSource& source)
{
    schema::CTORZS_Record article{};
    const QByteArray articleCode = ops::FixedCode(source.article, 8);
    // The refusal comes before anything is pushed, so rows_ and references_ keep the same length.
    if (!ops::ReadEqual(&data_.Ctorzs(), 0, articleCode.constData(), 8, article) || article.stat == 0)
        return false;
    schema::MOZGAS_Record movement{};
    uint8_t movementKey[2];
    std::memcpy(movementKey, &source.movementCode, 2);
    // A missing movement does not refuse the row; its name and codes are then zero bytes.
    if (!ops::ReadEqual(&data_.Mozgas(), 0, movementKey, 2, movement))
        std::memset(&movement, 0, sizeof movement);
    TItemImage row{};
    row.kod = source.movementCode;
    std::memcpy(row.mozgasNev, movement.nev, sizeof row.mozgasNev);
    std::memcpy(row.fk1, movement.fk1, 4 * 8);
    PutCode(row.muszam, source.jobNumber);
    PutCode(row.deviza, source.currency);
    std::memcpy(row.ckod, article.ckod, 8);
    std::memcpy(row.cikkNev, article.cnev, sizeof row.cikkNev);
    std::memcpy(row.me, article.mee, 2);
    row.menny = float(source.quantity);
    // The price chosen by the sales setting is the working price the item
    // pricing starts from.
    const double basePrice = vouchers::SelectArticlePrice(source.unitPrice, article, &data_.Specar(), priceSettings_);
    // Only this local copy of the article changes: CalcItemPrice finds the chosen price in it, and
    // the stored article keeps its own.
    article.ar = float(basePrice);
    vouchers::TDiscountEntries bonus;
    // A value taken over sets the unit price backwards: 1000 for quantity 4 gives 250. Quantity 0
    // gives price 0 instead of a division by zero, and no discounts are collected.
    if (source.value) {
        row.ertek = *source.value;
        row.egysegar = row.menny != 0 ? float(row.ertek / row.menny) : 0;
    } else {
        const schema::UGYFEL_Record& pricing = source.pricingPartner ? *source.pricingPartner : partner_;
        row.egysegar = vouchers::WUgystd().CalcItemPrice(article, header_, pricing, movement, row.menny,
                                                        basePrice * row.menny, vouchers::TPriceFiles::Of(data_.TopMan),
                                                        nullptr, bonus);
        // Discounts add up over all rows since Begin, not per row; MakeInvoice passes the whole
        // collection to the recalculation of each slice.
        for (const vouchers::TDiscountEntry& entry : bonus)
            vouchers::AddDiscountEntry(discounts_, entry);
        row.ertek = TPrfStdNumbers::RoundTo(double(row.egysegar) * row.menny, Sysr().kpkerekit);
    }
    // Cut and padded after the conversion, so that exactly 40 code page bytes are there for the
    // copy.
    const QByteArray text = ToCp1250(source.text).left(40).leftJustified(40, ' ');
    std::memcpy(row.szoveg, text.constData(), 40);
    // RowsThatFit counts the different values of this code to reserve the VAT rows.
    row.afa = uint8_t(GetArticleVatCode(article, data_.Vamtar(), data_.Ctorzs()));
    row.tettip = kVatItem;
    rows_.push_back(row);
    references_.push_back(source.reference);
    return true;
}

void TInvoiceAssembly::DropLastRow()
{
    // Both lists shrink together, or later rows would be saved with another row's reference. At
    // least one row must be there.
    rows_.pop_back();
    references_.pop_back();
}

int TInvoiceAssembly::RowsThatFit(size_t first) const
{
    // Each VAT code of the rows takes a VAT row; a value discount may add
    // one row more.
    std::set<uint8_t> codes;
    int count = 0;
    for (size_t n = first; n < rows_.size(); ++n) {
        codes.insert(rows_[n].afa);
        // With one VAT code 253 rows fit, as 253 + 1 VAT row + 1 discount row = 255; with two
        // codes it is 252. A first row fits in any case, so Finish moves on.
        if (count + 1 + int(codes.size()) + 1 > vouchers::kMaxItems)
            break;
        ++count;
    }
    return count;
}

int TInvoiceAssembly::Finish()
{
    failed_ = false;
    int made = 0;
    if (!rows_.empty() && partner_.ervenyes != 0) {
        for (size_t first = 0; first < rows_.size();) {
            const int count = RowsThatFit(first);
            if (MakeInvoice(first, count))
                ++made;
            else
                failed_ = true;
            // The step is taken after a failed save too, so the same rows are not tried again and
            // the loop ends.
            first += size_t(count);
        }
    }
    // Also reached when no invoice was made. An exception from MakeInvoice skips it, and then the
    // next Begin empties the rows.
    rows_.clear();
    references_.clear();
    discounts_.clear();
    noteLines_.clear();
    return made;
}

bool TInvoiceAssembly::MakeInvoice(size_t first, int count)
{
    auto items = std::make_unique<vouchers::TItems>();
    vouchers::ClearItems(*items);
    std::copy(rows_.begin() + qsizetype(first), rows_.begin() + qsizetype(first) + count, items->begin());
    // A copy, because numbering and saving change the header and the next slice has to start from
    // the one given to Begin.
    THeader header = header_;
    TTopMan& man = data_.TopMan;
    vouchers::RecalcVoucherRows(man.Engtip(), man.Ctorzs(), man.Vamtar(), man.Mozgas(), header, discounts_, count,
                                *items, priceSettings_);
    // Kept before the VAT rows are generated: the preview, the references and OnInvoiceSaved need
    // the number without them, while SaveNew takes count as it is afterwards.
    const int itemRows = count;
    // Orders and delivery notes carry no VAT rows.
    const bool takesVatRows = header.btip < 10 || header.btip > 13;
    if (takesVatRows
        && !vouchers::GenerateVatRows(*items, man.Mozgas(), man.Ctorzs(), man.Vamtar(), man.Ugyfel(), header, count,
                                      Sysr().HomeVatRounding, false, saver_->Settings))
        return Failure(false);

    // Left before a number is assigned, so a preview uses up no voucher number and leaves saved_
    // empty.
    if (options_.preview) {
        const QString partnerName = Text(partner_.nev, 40);
        for (int n = 0; n < itemRows; ++n) {
            const TItemImage& item = (*items)[size_t(n)];
            preview_.push_back({Text(header.ugyf, 6), partnerName, Text(item.ckod, 8), Text(item.cikkNev, 40),
                                double(item.menny), item.ertek});
        }
        return true;
    }

    vouchers::AssignNextVoucherNumber(saver_->Settings, man.Bizfej(), header);
    int32_t pos = 0;
    THeader copy{};
    bool stopped = false;
    // With note lines the saver gets an empty note, because StoreNoteLines writes them itself
    // after the save.
    saver_->NoteText = noteLines_.isEmpty() ? options_.note : QString();
    // The VAT rows follow the item rows: their lines have no reference.
    saver_->OnItemWrite = [this, first, itemRows](vouchers::TRow& row) {
        if (row.sor < 1 || row.sor > itemRows)
            return;
        // Row numbers start at 1 in each invoice: on a second invoice with first = 253, row 1
        // takes references_[253].
        const QByteArray& reference = references_[first + size_t(row.sor) - 1];
        if (!reference.isEmpty())
            std::memcpy(row.res135, ops::FixedCode(reference, 8).constData(), 8);
    };
    if (!saver_->SaveNew(pos, copy, 1, !options_.callerTransaction, false, 0, stopped, *items, count, header))
        return Failure(stopped);
    // Only after the save, since the note is tied to the voucher's number and its stored header is
    // read again.
    if (!noteLines_.isEmpty())
        StoreNoteLines(header);
    // Called before the header joins saved_, so an exception from it keeps the invoice out of the
    // print collection.
    if (OnInvoiceSaved)
        OnInvoiceSaved(header, first, itemRows);
    saved_.push_back(header);
    return true;
}

bool TInvoiceAssembly::Failure(bool minusStock) const
{
    if (!options_.callerTransaction)
        return false;
    throw EBorvikaException(minusStock ? Tr(QStringLiteral("rsMinuszkeszlet=Mínusz készlet")) : QString());
}

void TInvoiceAssembly::StoreNoteLines(THeader& header)
{
    TTopMan& man = data_.TopMan;
    // A zeroed buffer of the record's full size, in which only the voucher's type, number and date
    // are filled in to tie the note to it.
    QByteArray fixed(sizeof(schema::EXTEND_Record), '\0');
    auto* owner = reinterpret_cast<schema::EXTEND_Record*>(fixed.data());
    owner->btip = header.btip;
    std::memcpy(owner->bszam, header.bszam, sizeof owner->bszam);
    std::memcpy(owner->bdatum, header.bdatum, sizeof owner->bdatum);
    notes::TNoteText text;
    for (const QString& line : noteLines_)
        text.push_back({line, {}});
    header.extazon = notes::WriteNote(man.Extend(), nullptr, fixed, sizeof owner->azon, text,
                                      notes::TextArea(notes::kVoucherNotes));
    THeader stored{};
    // The header is read back so that the update changes just extazon and keeps whatever else the
    // save stored. Errors from here on raise in either transaction mode.
    if (!ops::ReadEqual(man.Bizfej(), 0, &header, vouchers::kVoucherKeyLength, stored))
        throw EBorvikaException(QString());
    stored.extazon = header.extazon;
    ops::Update(man.Bizfej(), stored);
    for (const QString& line : noteLines_)
        if (!vouchers::SaveVoucherExtKeys(man, header, line))
            throw EBorvikaException(QString());
}

QString TInvoiceAssembly::OrderKey(const THeader& header) const
{
    switch (options_.order) {
    case TPrintOrder::PartnerCode:
        return FromCp1250(QByteArrayView(header.ugyf, 6));
    case TPrintOrder::PartnerForeignCode: {
        schema::UGYFEL_Record partner{};
        if (!ops::ReadEqual(data_.TopMan.Ugyfel(), 0, header.ugyf, 6, partner))
            return QString(15, u' ');
        return FromCp1250(QByteArrayView(partner.lkod, 15));
    }
    case TPrintOrder::VoucherNumber:
        break;
    }
    return FromCp1250(QByteArrayView(header.bszam, 8));
}

bool TInvoiceAssembly::PrintCollected(TSzamla& szamla)
{
    if (saved_.empty())
        return false;
    std::vector<std::pair<QString, THeader>> ordered;
    // The keys are made once before sorting, because OrderKey may read the partner file.
    for (const THeader& header : saved_)
        ordered.emplace_back(OrderKey(header), header);
    // Stable, so that several invoices of one partner stay in the order they were saved.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    bool added = false;
    for (const auto& [key, header] : ordered) {
        szamla.SetHeader(header);
        // The call stands left of the "or": the other way round, the first success would stop
        // further invoices from being added.
        added = szamla.AddToPrintForm(FromCp1250(QByteArrayView(header.bszam, 8)).trimmed(), false) || added;
    }
    return added && szamla.ExecutePrintForm();
}

} // namespace invoicing
