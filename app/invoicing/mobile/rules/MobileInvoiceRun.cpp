/*
 * Books an operator's sheet in two passes over the same data rows. RunMobileInvoice checks the
 * input and looks up the movement and article, then TRun does the work: SaveInvoice sums the rows
 * into one invoice, and Run spreads them over cost vouchers, filled in items_ and saved in batches
 * by SaveCostVoucher. The invoice has to be saved first because each cost voucher refers to it by
 * type, number and date. The outcome for a row is written into its mark column, and the sheet is
 * saved to a file at the end.
 */
#include "app/invoicing/mobile/rules/MobileInvoiceRun.h"

#include "app/invoicing/mobile/rules/OperatorSheet.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/ArticleServices.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VatRows.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"

#include <cstring>
#include <vector>

namespace mobile {
namespace {

using vouchers::THeader;
using vouchers::TItemImage;
using vouchers::TItems;

constexpr int kArticleForeignCodeKey = 8;

// Reads the record whose key equals the given bytes and answers false when the read fails. The key
// is copied into a zeroed buffer of full key length, so length may not exceed
// engine::kMaxKeyLength.
template <typename Record>
bool ReadEqual(TTopFile* file, int keyNumber, const void* key, int length, Record& record)
{
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, size_t(length));
    file->DataLen = sizeof record;
    return file->btrv(engine::op::kGetEqual, &record, uint8_t(keyNumber), buffer);
}

void SetDate4(uint8_t (&target)[4], const PackedDate& date)
{
    target[0] = date.Century;
    target[1] = date.Year;
    target[2] = date.Month;
    target[3] = date.Day;
}

// Fills exactly width bytes, cutting a longer value and padding a shorter one with blanks; no
// terminating zero is written.
void Copy(char* target, const QByteArray& value, int width)
{
    std::memcpy(target, value.leftJustified(width, ' ', true).constData(), size_t(width));
}

// Header fields the invoice and its cost vouchers share.
THeader NewHeader(const vouchers::TVoucherSettings& settings, int btip, const TMobileRunInput& input)
{
    THeader header = vouchers::ZeroHeader();
    vouchers::InitVoucherHeader(settings, header, true);
    header.btip = uint8_t(btip);
    Copy(header.LBszam, input.foreignId, sizeof header.LBszam);
    Copy(header.ugyf, input.partner, sizeof header.ugyf);
    // The voucher date is stored in three bytes without the century, unlike the four dates after
    // it.
    header.bdatum[0] = input.voucherDate.Year;
    header.bdatum[1] = input.voucherDate.Month;
    header.bdatum[2] = input.voucherDate.Day;
    SetDate4(header.kdatum, input.posting);
    SetDate4(header.tdatum, input.fulfilment);
    SetDate4(header.edatum, input.arrival);
    SetDate4(header.fdatum, input.payment);
    return header;
}

// The article's name, unit and VAT into an item.
void TakeArticle(TTopMan& man, const schema::CTORZS_Record& article, TItemImage& item)
{
    std::memcpy(item.ckod, article.ckod, sizeof item.ckod);
    std::memcpy(item.cikkNev, article.cnev, sizeof item.cikkNev);
    std::memcpy(item.me, article.mee, sizeof item.me);
    item.tettip = article.afakapcs;
    item.afa = uint8_t(GetArticleVatCode(article, *man.Vamtar(), *man.Ctorzs()));
    // With a quantity of one, the callers can set the unit price equal to the value.
    item.menny = 1;
    vouchers::SetText(item.muszam, "");
    vouchers::SetText(item.deviza, "");
    vouchers::SetText(item.szoveg, "");
}

// The input, parameters, settings and progress are held as references, so they must outlive the
// object; RunMobileInvoice keeps it as a local for that reason.
class TRun {
public:
    TRun(TTopMan& man, TF1Book6& sheet, const TMobileRunInput& input, const TMobileParameters& parameters,
         const vouchers::TVoucherSettings& settings, const std::function<void(int, int)>& progress)
        : man_(man), sheet_(sheet), input_(input), parameters_(parameters), settings_(settings),
          progress_(progress), saver_(settings)
    {
        saver_.BindTables(&man_);
        // end_ is the row after the last data row. The rows are walked once for the invoice and
        // once for the cost vouchers, so 100 rows make 200 progress steps.
        end_ = DataRowsEnd(sheet_);
        total_ = 2 * (end_ - kFirstDataRow);
    }

    void Run(const schema::MOZGAS_Record& invoiceMovement, const schema::CTORZS_Record& invoiceArticle)
    {
        if (!SaveInvoice(invoiceMovement, invoiceArticle))
            return;
        // The series of the cost vouchers only: the invoice was numbered as
        // the company numbers its invoices.
        saver_.Settings = CostVoucherNumbering(settings_);
        vouchers::ClearItems(items_);
        for (int row = kFirstDataRow; row < end_; ++row) {
            Step();
            schema::CTORZS_Record sim{};
            const QByteArray code = SimForeignCode(sheet_.Text(row, kPhoneCol));
            if (!ReadEqual(man_.Ctorzs(), kArticleForeignCodeKey, code.constData(), kForeignCodeLength, sim)) {
                // The row is marked and takes no place in items_. Its amount is already part of
                // the invoice total.
                sheet_.SetText(row, kMarkCol, MissingSimMark());
                continue;
            }
            // The next free item has the index rows_.size(), so the row is added to rows_ only
            // after its item is filled, and items_[i] always belongs to rows_[i].
            TItemImage& item = items_[rows_.size()];
            item.kod = parameters_.costMovement;
            vouchers::FillRowFromMovementCode(man_.Mozgas(), item);
            // The accounts are set after the movement code has filled the item, so these values
            // stand. The second account is the first one of the invoice movement, which ties the
            // cost item to the account the invoice used.
            Copy(item.fk1, input_.costAccount, sizeof item.fk1);
            std::memcpy(item.fk2, invoiceMovement.fk1, sizeof item.fk2);
            vouchers::SetText(item.fk3, "");
            vouchers::SetText(item.fk4, "");
            TakeArticle(man_, sim, item);
            item.ertek = sheet_.Number(row, kNetCol);
            item.egysegar = float(item.ertek);
            rows_.push_back(row);
            // A full voucher is saved at once, which also empties the batch: 600 rows with a SIM
            // card give vouchers of 251, 251 and 98 items, the last one saved after the loop.
            if (int(rows_.size()) == kCostVoucherItems)
                SaveCostVoucher();
        }
        if (!rows_.empty())
            SaveCostVoucher();
        sheet_.Write(input_.markedFile, input_.fileType);
    }

private:
    void Step()
    {
        if (progress_)
            progress_(++done_, total_);
    }

    bool SaveInvoice(const schema::MOZGAS_Record& movement, const schema::CTORZS_Record& article)
    {
        // The whole sheet becomes a single invoice item with the net sum; the tax column is summed
        // separately for the VAT row.
        double net = 0, tax = 0;
        for (int row = kFirstDataRow; row < end_; ++row) {
            Step();
            net += sheet_.Number(row, kNetCol);
            tax += sheet_.Number(row, kTaxCol);
        }
        THeader header = NewHeader(settings_, kInvoiceType, input_);
        Copy(header.bszam, input_.number, sizeof header.bszam);
        TItems items;
        vouchers::ClearItems(items);
        TItemImage& item = items[0];
        item.kod = movement.kod;
        vouchers::FillRowFromMovementCode(man_.Mozgas(), item);
        TakeArticle(man_, article, item);
        item.ertek = net;
        item.egysegar = float(net);
        // GenerateVatRows may raise the count by the rows it adds behind the item.
        int count = 1;
        if (!vouchers::GenerateVatRows(items, man_.Mozgas(), man_.Ctorzs(), man_.Vamtar(), man_.Ugyfel(), header,
                                       count, parameters_.vatDecimals, false, settings_))
            return false;
        // The operator's own tax amount stands over the computed one.
        if (tax != 0 && count > 1)
            items[1].ertek = tax;
        int32_t position = 0;
        THeader copy;
        bool stopped = false;
        if (!saver_.SaveNew(position, copy, 1, true, false, 0, stopped, items, count, header))
            return false;
        // The header is kept after the save because the cost vouchers copy their reference from
        // it.
        invoice_ = header;
        return true;
    }

    void SaveCostVoucher()
    {
        // The saver gives it the next number of the series of its settings.
        THeader header = NewHeader(saver_.Settings, kCostVoucherType, input_);
        header.htip = invoice_.btip;
        std::memcpy(header.hszam, invoice_.bszam, sizeof header.hszam);
        // The reference date has four bytes but the voucher date three, so the century is derived
        // from the year and put in front.
        header.hdatum[0] = vouchers::CenturyOf(invoice_.bdatum[0]);
        std::memcpy(header.hdatum + 1, invoice_.bdatum, 3);
        int32_t position = 0;
        THeader copy;
        bool stopped = false;
        const bool saved =
            saver_.SaveNew(position, copy, 1, true, false, 0, stopped, items_, int(rows_.size()), header);
        // A successful save empties the mark, which also removes one left in the sheet by an
        // earlier run.
        for (int row : rows_)
            sheet_.SetText(row, kMarkCol, saved ? QString() : NotBookedMark());
        // Both are emptied together, whether or not the save succeeded, so the next batch starts
        // again at item 0.
        rows_.clear();
        vouchers::ClearItems(items_);
    }

    TTopMan& man_;
    TF1Book6& sheet_;
    const TMobileRunInput& input_;
    const TMobileParameters& parameters_;
    const vouchers::TVoucherSettings& settings_;
    const std::function<void(int, int)>& progress_;
    vouchers::TTetelSave saver_;
    TItems items_;
    std::vector<int> rows_;  // the sheet rows of items_
    int end_ = 0, total_ = 0, done_ = 0;
    THeader invoice_{};  // as saved
};

} // namespace

QString MissingSimMark() { return QStringLiteral("Sim kártya hiányzik"); }
QString NotBookedMark() { return QStringLiteral("Nincs könyvelve"); }

TMobileParameters TMobileParameters::Current()
{
    const TSysr& system = Sysr();
    TMobileParameters parameters;
    parameters.invoiceMovement = system.mobilatv;
    parameters.invoiceArticle = system.mobilcikk.leftJustified(8, ' ', true);
    parameters.costMovement = system.tfkv;
    parameters.vatDecimals = system.HomeVatRounding;
    return parameters;
}

vouchers::TVoucherSettings CostVoucherNumbering(const vouchers::TVoucherSettings& settings)
{
    // The change is made on a copy, so the caller's settings keep their own numbering.
    vouchers::TVoucherSettings numbering = settings;
    numbering.bizazonmod = true;
    numbering.bizazon[kCostVoucherType] = QByteArrayLiteral("@MO     ");
    return numbering;
}

void RunMobileInvoice(TTopMan& man, TF1Book6& sheet, const TMobileRunInput& input, const TMobileParameters& parameters,
                      const vouchers::TVoucherSettings& settings, const std::function<void(int, int)>& progress)
{
    if (input.number.trimmed().isEmpty())
        return;
    schema::MOZGAS_Record movement{};
    if (!ReadEqual(man.Mozgas(), 0, &parameters.invoiceMovement, sizeof parameters.invoiceMovement, movement))
        return;
    schema::CTORZS_Record article{};
    // The article code is padded again because parameters need not come from Current(), and
    // ReadEqual copies eight bytes whatever the length of the value.
    if (!ReadEqual(man.Ctorzs(), 0, parameters.invoiceArticle.leftJustified(8, ' ', true).constData(), 8, article))
        return;
    TRun run(man, sheet, input, parameters, settings, progress);
    run.Run(movement, article);
}

} // namespace mobile
