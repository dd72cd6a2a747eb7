/*
 * Lays out a partner's financial figures in a grid of labels and fills them from one balance
 * calculation. The constructor places the labels row by row with TFinanceGrid, a helper that lives
 * no longer than the constructor, while the labels stay with the page. LoadPartner lets
 * vouchers::CalcPartnerBalances work out the customer and the supplier side together, then sets
 * the text of each label, so nothing of the previous partner remains. The debt and the free credit
 * are taken from the customer side alone.
 */
#include "app/managers/partnermanager/FinancePage.h"

#include "app/managers/partnermanager/PartnerFinance.h"
#include "app/vouchers/PartnerBalances.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace {

QString FinanceAmount(double value)
{
    return TPrfStdNumbers::FloatToNumStr(value, Sysr().kpkerekit);
}

// The century digits before "yy.mm.dd"; empty for no date.
QString FinanceDate(const uint8_t (&date)[3])
{
    // Three zero bytes stand for no date and give an empty text, so the label of an event that
    // never happened stays blank.
    if (std::all_of(date, date + 3, [](uint8_t b) { return b == 0; }))
        return QString();
    return TPrfStdDates::CenturyText(date[0]) + TPrfStdDates::Datum3ToStr(Date3{date[0], date[1], date[2]});
}

// Places captions and value labels from the top down and remembers the current row. The row
// advances with NextRow or at the end of Latest, not with Figure, so two figures can share a row.
// Grid and labels are owned by the page, so the helper can go out of scope.
class TFinanceGrid {
public:
    explicit TFinanceGrid(QWidget* page) : page_(page), grid_(new QGridLayout(page)) {}

    // Takes two grid columns, the caption in the given one and the value to its right. A second
    // figure of the row therefore starts at column 2, as the supplier figures do beside the
    // customer ones.
    QLabel* Figure(const QString& caption, const QString& name, int column = 0)
    {
        auto* label = new QLabel(page_);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->addWidget(new QLabel(caption, page_), row_, column);
        grid_->addWidget(label, row_, column + 1);
        return label;
    }
    // Fills columns 0 to 4 of one row: caption, amount, voucher number, date caption, date. It
    // moves to the next row itself, so the caller must not add a NextRow. The object names of
    // number and date are the given name with "Szam" and "Datum" appended.
    TFinancePage::TLatest Latest(const QString& caption, const QString& name)
    {
        TFinancePage::TLatest latest;
        latest.Amount = Figure(caption, name);
        latest.Number = new QLabel(page_);
        latest.Number->setObjectName(name + QStringLiteral("Szam"));
        grid_->addWidget(latest.Number, row_, 2);
        latest.Date = Figure(QStringLiteral("Dátum:"), name + QStringLiteral("Datum"), 3);
        NextRow();
        return latest;
    }
    void NextRow() { ++row_; }
    // Gives the spare height to a row below the last one used, which keeps the figures together at
    // the top. Here the rows 0 to 9 are filled, row_ is 10 and row 11 stretches.
    void End() { grid_->setRowStretch(row_ + 1, 1); }

private:
    QWidget* page_;
    QGridLayout* grid_;
    int row_ = 0;
};

void ShowLatest(const TFinancePage::TLatest& latest, double amount, const char (&number)[8], const uint8_t (&date)[3])
{
    latest.Amount->setText(FinanceAmount(amount));
    latest.Number->setText(TPrfStdFields::FromDbText(QByteArrayView(number, sizeof number)));
    latest.Date->setText(FinanceDate(date));
}

} // namespace

TFinancePage::TFinancePage(const TPartnerManagerContext& context, QWidget* parent) : TPartnerPage(context, parent)
{
    setObjectName(QStringLiteral("Penzugy"));
    TFinanceGrid grid(this);
    CreditLimit = grid.Figure(QStringLiteral("Hitel limit:"), QStringLiteral("HitelLimit"));
    grid.NextRow();
    Owed = grid.Figure(QStringLiteral("Tartozás:"), QStringLiteral("Tartozas"));
    grid.NextRow();
    Free = grid.Figure(QStringLiteral("Szabad:"), QStringLiteral("Szabad"));
    grid.NextRow();
    CustomerInvoiced = grid.Figure(QStringLiteral("Vevő állomány:"), QStringLiteral("VevoAllomany"));
    SupplierInvoiced = grid.Figure(QStringLiteral("Szállító állomány:"), QStringLiteral("SzallitoAllomany"), 2);
    grid.NextRow();
    CustomerSettled = grid.Figure(QStringLiteral("Teljesített:"), QStringLiteral("VevoTeljesitett"));
    SupplierSettled = grid.Figure(QStringLiteral("Teljesített:"), QStringLiteral("SzallitoTeljesitett"), 2);
    grid.NextRow();
    CustomerOpen = grid.Figure(QStringLiteral("Nyitott:"), QStringLiteral("VevoNyitott"));
    SupplierOpen = grid.Figure(QStringLiteral("Nyitott:"), QStringLiteral("SzallitoNyitott"), 2);
    grid.NextRow();
    Purchase = grid.Latest(QStringLiteral("Utolsó beszerzés:"), QStringLiteral("UtolsoBeszerzes"));
    PurchaseSettlement = grid.Latest(QStringLiteral("Utolsó teljesítés:"), QStringLiteral("BeszerzesTeljesites"));
    Sale = grid.Latest(QStringLiteral("Utolsó értékesítés:"), QStringLiteral("UtolsoErtekesites"));
    SaleSettlement = grid.Latest(QStringLiteral("Utolsó teljesítés:"), QStringLiteral("ErtekesitesTeljesites"));
    grid.End();
}

void TFinancePage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    TDMFkw32& data = *Context().Data;
    vouchers::TPartnerBalances balances;
    vouchers::CalcPartnerBalances(QByteArrayView(partner.kod, sizeof partner.kod), balances, data.Bizfej(), nullptr,
                                  data.Biztet(), data.BizfejAux());
    const double limit = partnermanager::CreditLimit(partner, Sysr());
    CreditLimit->setText(FinanceAmount(limit));
    Owed->setText(FinanceAmount(balances.customer.open));
    // Goes negative when the customer owes more than its limit: a limit of 500 000 with 620 000
    // open shows -120 000.
    Free->setText(FinanceAmount(limit - balances.customer.open));
    CustomerInvoiced->setText(FinanceAmount(balances.customer.invoiced));
    CustomerSettled->setText(FinanceAmount(balances.customer.settled));
    CustomerOpen->setText(FinanceAmount(balances.customer.open));
    SupplierInvoiced->setText(FinanceAmount(balances.supplier.invoiced));
    SupplierSettled->setText(FinanceAmount(balances.supplier.settled));
    SupplierOpen->setText(FinanceAmount(balances.supplier.open));
    // Purchases are read from the supplier side and sales from the customer side; swapping the two
    // would exchange the upper and the lower pair of rows.
    const vouchers::TPartnerSide& bought = balances.supplier;
    const vouchers::TPartnerSide& sold = balances.customer;
    ShowLatest(Purchase, bought.latestInvoiceAmount, bought.latestInvoiceNumber, bought.latestInvoiceDate);
    ShowLatest(PurchaseSettlement, bought.latestSettlementAmount, bought.latestSettlementNumber,
               bought.latestSettlementDate);
    ShowLatest(Sale, sold.latestInvoiceAmount, sold.latestInvoiceNumber, sold.latestInvoiceDate);
    ShowLatest(SaleSettlement, sold.latestSettlementAmount, sold.latestSettlementNumber, sold.latestSettlementDate);
}
