/*
 * Works out a partner's invoiced and paid net turnover for each month and keeps it in a workbook
 * whose amounts can be overtyped. Load walks the voucher headers of four types through
 * AddMonthTurnover into table_, SheetLoad writes the table into the book, and Changed tells the
 * listeners. The table holds undivided amounts; the chosen unit's divisor is applied on the way to
 * the sheet or chart and taken back out in TakeEditedCell. Open amounts are not stored: the sheet
 * has them as formulas and the chart subtracts.
 */
#include "app/managers/partnermanager/MonthTurnover.h"

#include "app/vouchers/PartnerBalances.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VatRows.h"
#include "base/core/TRst.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "engine/btrcall.h"

#include <cmath>
#include <cstring>

namespace partnermanager {
namespace {

namespace op = engine::op;
using vouchers::THeader;

constexpr int kMonthTurnoverPartnerKey = 2;  // BIZFEJ: btip, ugyf, bszam
constexpr int kMonthTurnoverColumns = 7;
// A number cell that keeps the format the layout gave it.
constexpr int kLaidOutNumber = 9;
const char* const kMonthNames[12] = {"január", "február", "március", "április", "május", "június",
                                     "július", "augusztus", "szeptember", "október", "november", "december"};

// The field of a month an amount column shows; null for the other columns.
double TMonthSums::*FieldOfColumn(int col)
{
    // The open columns yield null because they are derived, which is also how TakeEditedCell turns
    // them away.
    switch (col) {
    case kSalesInvoicedCol: return &TMonthSums::salesInvoiced;
    case kSalesPaidCol: return &TMonthSums::salesPaid;
    case kPurchasesInvoicedCol: return &TMonthSums::purchasesInvoiced;
    case kPurchasesPaidCol: return &TMonthSums::purchasesPaid;
    default: return nullptr;
    }
}

int MonthRow(int month) { return kFirstMonthRow + month - 1; }

} // namespace

double SumVoucherNet(TTopFile& biztet, const THeader& header)
{
    double net = 0;
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), rowKey);
        // Zeroed again for each line, so that nothing of the previous key is left behind the
        // copied bytes.
        uint8_t key[255] = {};
        std::memcpy(key, rowKey, sizeof rowKey);
        vouchers::TRow row{};
        if (biztet.btrv(op::kGetEqual, &row, 0, key) && row.tettip != vouchers::kVatRowKind)
            net += row.ertek;
    }
    return net;
}

// Walks one voucher type of one partner along the key of type, partner and number, and adds each
// counted voucher to its month. The partner code must have the full length of the record field,
// since that many bytes are copied and compared. Sums are added to what the table holds, so the
// caller clears it before the first type.
void AddMonthTurnover(int btip, const QByteArray& partner, TTopFile& headers, TTopFile& lookups,
                      TTopFile& biztet, TMonthTable& table, std::vector<THeader>& outside)
{
    const bool sales = btip == 1 || btip == 7;
    // The invoice type a cash voucher of this side settles.
    const int settledInvoice = btip == 7 ? 1 : btip == 8 ? 2 : 0;
    uint8_t key[255] = {};
    key[0] = uint8_t(btip);
    std::memcpy(key + 1, partner.constData(), sizeof THeader::ugyf);
    // A blank number sorts ahead of the filled ones, so the search lands on the partner's first
    // voucher of the type.
    std::memset(key + 1 + sizeof THeader::ugyf, ' ', sizeof THeader::bszam);
    THeader header{};
    // Ends at the first header of another type or partner. The other header reads go through
    // lookups, so that they don't move the position GetNext continues from.
    for (bool found = headers.btrv(op::kGetGreaterOrEqual, &header, kMonthTurnoverPartnerKey, key);
         found && header.btip == btip && std::memcmp(header.ugyf, partner.constData(), sizeof header.ugyf) == 0;
         found = headers.btrv(op::kGetNext, &header, kMonthTurnoverPartnerKey, key)) {
        // Skips vouchers with stat 0, those reversed by a storno, and cash vouchers that settle an
        // invoice of their side: a type 7 referring to a type 1 would count the same sale twice.
        if (header.stat == 0 || (settledInvoice != 0 && header.htip == settledInvoice)
            || vouchers::ReversedByStorno(lookups, header))
            continue;
        const int month = header.kdatum[2];
        if (month < 1 || month > 12) {
            // Handed back to the caller by header, since a month outside 1 to 12 has no row in the
            // table.
            outside.push_back(header);
            continue;
        }
        const double net = SumVoucherNet(biztet, header);
        // A cash voucher counts as paid in full; for an invoice the value is replaced below.
        double paid = net;
        if (settledInvoice == 0) {
            bool reversed = false;
            THeader latest{};
            const double settled = vouchers::InvoiceSettledAmount(lookups, biztet, header, reversed, latest);
            // The settled amount is gross, so the net share is taken in proportion: net 100 000 of
            // gross 127 000 with 63 500 settled gives 50 000 paid. A gross of zero gives 0 instead
            // of a division by zero.
            paid = header.ertek == 0 ? 0 : net / header.ertek * settled;
        }
        TMonthSums& sums = table[size_t(month - 1)];
        (sales ? sums.salesInvoiced : sums.purchasesInvoiced) += net;
        (sales ? sums.salesPaid : sums.purchasesPaid) += paid;
    }
}

// Keeps the pointer to the texts, not a copy, so the list must outlive this object; null is
// allowed and makes the texts empty. The sheet is laid out at once, before a partner is loaded.
TMonthTurnover::TMonthTurnover(TDMFkw32& data, const QStringList* texts, QObject* parent)
    : QObject(parent), data_(data), texts_(texts)
{
    book_.SetColWidthUnits(1);  // the writer's widths are twips, as a listing's sheet takes them
    SheetLoad();
}

QString TMonthTurnover::Text(int line) const { return texts_ ? texts_->value(line) : QString(); }

// Lets several viewers share one calculation. The caller passes the load number it last showed: if
// that is still the current one, it is asking again and the data is recomputed; otherwise it gets
// the newer load as it is. With load 3 shown by two viewers, the first to return triggers load 4
// and the second just receives 4.
int TMonthTurnover::LoadFor(const schema::UGYFEL_Record& partner, int shown)
{
    if (QByteArray(partner.kod, sizeof partner.kod) != partner_ || shown == load_)
        Load(partner);
    return load_;
}

// Starts over: typed amounts are dropped and the unit goes back to the first one.
void TMonthTurnover::Load(const schema::UGYFEL_Record& partner)
{
    partner_ = QByteArray(partner.kod, sizeof partner.kod);
    ++load_;
    table_ = {};
    unit_ = 0;
    std::vector<THeader> outside;
    for (int btip : {1, 7, 2, 8})
        AddMonthTurnover(btip, partner_, data_.Bizfej(), data_.BizfejAux(), data_.Biztet(), table_, outside);
    SheetLoad();
    emit Changed();
    QStringList names;
    for (const THeader& header : outside)
        names << BizIdText(&header, u'b');
    // Emitted on each load, with an empty text when no voucher was left out, so that a notice from
    // the previous partner can be cleared.
    emit Notice(names.isEmpty()
                    ? QString()
                    : Tr(QStringLiteral("rsHaviForgalomKivul=A könyvelés hónapja nem 1-12, a havi forgalomban "
                                        "nem szerepel: %1"))
                          .arg(names.join(QStringLiteral(", "))));
}

void TMonthTurnover::SetUnit(int unit)
{
    // Used unchecked as an index into kTurnoverUnits. The table itself is not converted, so
    // switching units back and forth loses nothing.
    unit_ = unit;
    SheetLoad();
    emit Changed();
}

// The workbook the writer fills: month names, the open columns as formulas,
// the amount cells in the unit's format; only the four amount columns of
// the month rows take typing.
void TMonthTurnover::LayOut()
{
    book_.SetSheet(1);
    // Reaches at least to December and the seventh column, and further if the book has grown.
    book_.ClearRange(1, 1, std::max(book_.LastRow(), MonthRow(12)), std::max(book_.LastCol(), kMonthTurnoverColumns),
                     SheetClearAll);
    for (int month = 1; month <= 12; ++month) {
        const int row = MonthRow(month);
        book_.SetText(row, 1, QString::fromUtf8(kMonthNames[month - 1]));
        for (auto [open, invoiced, paid] : {std::array{kSalesOpenCol, kSalesInvoicedCol, kSalesPaidCol},
                                             std::array{kPurchasesOpenCol, kPurchasesInvoicedCol, kPurchasesPaidCol}})
            book_.SetFormula(row, open, SheetCellName(row, invoiced) + u'-' + SheetCellName(row, paid));
    }
    const QString suffix = QStringLiteral("\" %1\"").arg(QString::fromUtf8(kTurnoverUnits[size_t(unit_)].suffix));
    // One block from the first amount column to the last, the open ones included.
    book_.SetSelection(kFirstMonthRow, kSalesInvoicedCol, MonthRow(12), kPurchasesOpenCol);
    book_.SetNumberFormat(QStringLiteral("#,##0.00") + suffix + QStringLiteral(";-#,##0.00") + suffix);
    book_.SetEnableProtection(true);
    // Unlocks each invoiced column together with its right neighbour, which must therefore remain
    // the paid column.
    for (int first : {kSalesInvoicedCol, kPurchasesInvoicedCol}) {
        book_.SetSelection(kFirstMonthRow, first, MonthRow(12), first + 1);
        book_.SetProtection(false, false);
    }
}

void TMonthTurnover::SheetLoad()
{
    // Remembered because the filling moves the active cell; it is put back at the end, so the user
    // stays in place after a change of unit.
    const int activeRow = book_.Row();
    const int activeCol = book_.Col();
    book_.SetRepaint(false);
    LayOut();
    {
        TF1Pri writer(book_, {}, Text(2), false);
        // Set before NewPage is called, so that the header lines are written for the first page
        // too.
        writer.OnNewPage = [this, &writer] {
            writer.StyleColumnHeader(1, kMonthTurnoverColumns, book_.Row(), 2);
            for (int line : {0, 1}) {
                writer.WriteRow(1, Text(line), QStringLiteral("ccccccc"));
                writer.NewLine();
            }
        };
        const QString name = Text(4);
        writer.SheetName = name.isEmpty() ? QStringLiteral("Adatok") : name;
        writer.NewPage(false);
        const double divisor = kTurnoverUnits[size_t(unit_)].divisor;
        // The writer advances line by line from the header and doesn't use MonthRow, so the header
        // must end right above kFirstMonthRow; otherwise the amounts miss the rows LayOut
        // prepared.
        for (const TMonthSums& sums : table_) {
            writer.WriteFloat(kSalesInvoicedCol, 2, sums.salesInvoiced / divisor, kLaidOutNumber);
            writer.WriteFloat(kSalesPaidCol, 2, sums.salesPaid / divisor, kLaidOutNumber);
            writer.WriteFloat(kPurchasesInvoicedCol, 2, sums.purchasesInvoiced / divisor, kLaidOutNumber);
            writer.WriteFloat(kPurchasesPaidCol, 2, sums.purchasesPaid / divisor, kLaidOutNumber);
            writer.NewLine();
        }
    }
    book_.SetActiveCell(activeRow, activeCol);
    book_.SetRepaint(true);
}

// Takes a typed amount over into the table and returns false, changing nothing, for a cell outside
// the amount columns or month rows.
bool TMonthTurnover::TakeEditedCell(int row, int col)
{
    double TMonthSums::*field = FieldOfColumn(col);
    if (!field || row < kFirstMonthRow || row > MonthRow(12))
        return false;
    const TSheetValue value = book_.Value(row, col);
    const bool number = value.Type == TSheetValue::Kind::Number;
    // Text or an emptied cell becomes 0 in the sheet as well, so that sheet and table agree.
    if (!number)
        book_.SetNumber(row, col, 0);
    // Converted back to the undivided amount: 12.5 typed under a divisor of 1000 is stored as 12
    // 500.
    table_[size_t(row - kFirstMonthRow)].*field = (number ? value.Number : 0) * kTurnoverUnits[size_t(unit_)].divisor;
    emit Changed();
    return true;
}

TChartSeries TMonthTurnover::Chart(bool sales) const
{
    const double divisor = kTurnoverUnits[size_t(unit_)].divisor;
    TChartSeries series;
    for (size_t month = 0; month < table_.size(); ++month) {
        const TMonthSums& sums = table_[month];
        const double invoiced = sales ? sums.salesInvoiced : sums.purchasesInvoiced;
        const double paid = sales ? sums.salesPaid : sums.purchasesPaid;
        series.invoiced[month] = std::round(invoiced / divisor);
        series.paid[month] = std::round(paid / divisor);
        // Rounded from the exact difference, so it can deviate from the two rounded bars: 10.4
        // invoiced and 5.6 paid show as 10 and 6, with 5 open.
        series.open[month] = std::round((invoiced - paid) / divisor);
    }
    return series;
}

} // namespace partnermanager
