/*
 * Lays out a dialog with an invoice list above four figures and fills it for one partner at a
 * time. The constructor leaves the widgets empty; Fill gives them content and can be called again,
 * because it clears the list and sets each label anew. The list and three of the figures come from
 * one balance calculation over the tables of man_, a reference that must stay valid for as long as
 * Fill is called; the credit limit is handed in by the caller.
 */
#include "app/orders/entry/TfrmRendUgyfel.h"

#include "app/vouchers/PartnerBalances.h"
#include "base/core/CodePage.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QFormLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace orders {

namespace {

QString Amount(double value)
{
    return TPrfStdNumbers::FloatToStrDec(value, Sysr().kpkerekit);
}

QLabel* Figure(QWidget* parent, const char* name)
{
    // The parent owns the label, so nothing here deletes it.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

TfrmRendUgyfel::TfrmRendUgyfel(QWidget* owner, TTopMan& man) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("frmRendUgyfel"));
    auto* layout = new QVBoxLayout(this);
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Bizonylat"), QStringLiteral("Érték"), QStringLiteral("Kiegyenlítés"),
                            QStringLiteral("Tartozás")});
    layout->addWidget(Lista, 1);
    auto* figures = new QFormLayout;
    UtolsoVasarlas = Figure(this, "UtolsoVasarlas");
    HitelLimit = Figure(this, "HitelLimit");
    OsszesTartozas = Figure(this, "OsszesTartozas");
    OsszesVasarlas = Figure(this, "OsszesVasarlas");
    figures->addRow(QStringLiteral("Utolsó vásárlás:"), UtolsoVasarlas);
    figures->addRow(QStringLiteral("Hitel limit:"), HitelLimit);
    figures->addRow(QStringLiteral("Összes tartozás:"), OsszesTartozas);
    figures->addRow(QStringLiteral("Összes vásárlás:"), OsszesVasarlas);
    layout->addLayout(figures);
    resize(560, 420);
}

void TfrmRendUgyfel::Fill(const QByteArray& partner, const QString& name, double creditLimit)
{
    setWindowTitle(FromCp1250(partner).trimmed() + QStringLiteral(" - ") + name);
    Lista->clear();
    vouchers::TPartnerBalances balances;
    std::vector<vouchers::TPartnerBalanceRow> rows;
    {
        // The reference walks go over a handle of their own.
        TTopMan lookups;
        // balances and rows are declared outside this block because they are read after lookups is
        // gone.
        vouchers::CalcPartnerBalances(partner, balances, *man_.Bizfej(), &rows, *man_.Biztet(), *lookups.Bizfej());
    }
    // The list owns each item from its construction. bszam is a fixed field, hence the explicit
    // length of 8.
    for (const vouchers::TPartnerBalanceRow& row : rows)
        new QTreeWidgetItem(Lista, {FromCp1250(QByteArrayView(row.invoice.bszam, 8)).trimmed(), Amount(row.amount),
                                    Amount(row.settled), Amount(row.open)});
    const vouchers::TPartnerSide& side = balances.customer;
    // A date whose three parts add up to 0 means no purchase, and the label stays blank instead of
    // showing an empty date with an amount.
    UtolsoVasarlas->setText(
        side.latestInvoiceDate[0] + side.latestInvoiceDate[1] + side.latestInvoiceDate[2] == 0
            ? QString()
            : DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(Date3{side.latestInvoiceDate[0],
                                                                      side.latestInvoiceDate[1],
                                                                      side.latestInvoiceDate[2]}))
                  + QStringLiteral("  ") + Amount(side.latestInvoiceAmount));
    // The limit is held in units of creditunit: 50 with a unit of 1000 shows as 50000.
    HitelLimit->setText(Amount(creditLimit * Sysr().creditunit));
    OsszesTartozas->setText(Amount(side.open));
    OsszesVasarlas->setText(Amount(side.invoiced));
}

} // namespace orders
