/*
 * Builds a pane with three total labels, a note and a tree, then fills it from one computed
 * result. The constructor makes the widgets and keeps the invoice type; Load hands that type with
 * the partner to ListOpenInvoices and shows the rows and totals that come back. Nothing is kept
 * between loads except what the widgets show, so Load can be called repeatedly.
 */
#include "app/managers/partnermanager/ReceivablesView.h"

#include "app/managers/partnermanager/PartnerFinance.h"
#include "app/managers/partnermanager/RecordDates.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VatKinds.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"

#include <QFormLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The number of decimals is read from the settings at each call, so a changed setting shows from
// the next Load on.
QString ReceivablesAmount(double value)
{
    return TPrfStdNumbers::FloatToFixed(value, Sysr().kpkerekit);
}

// The form must already be installed on a widget, since the label takes its parent from there. The
// name is read as Latin-1, so keep it plain ASCII.
QLabel* ReceivablesTotal(QFormLayout* form, const QString& caption, const char* name)
{
    auto* label = new QLabel(form->parentWidget());
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(caption, label);
    return label;
}

} // namespace

// btip picks the captions here and the invoices in Load. The labels get the same object names for
// either type; only the list's name comes from the caller, so a search by label name should start
// from this view.
TReceivablesView::TReceivablesView(int btip, const QString& listName, QWidget* parent)
    : QWidget(parent), btip_(btip)
{
    auto* layout = new QVBoxLayout(this);
    auto* totals = new QWidget(this);
    auto* form = new QFormLayout(totals);
    // The supplier page's captions have always read so.
    const bool supplier = btip == 2;
    Open = ReceivablesTotal(form, supplier ? QStringLiteral("Kintlevoség:") : QStringLiteral("Kintlevőség:"),
                            "Kintlevoseg");
    NotDue = ReceivablesTotal(form, supplier ? QStringLiteral("Lejárat elott:") : QStringLiteral("Lejárat előtt:"),
                              "LejaratElott");
    Overdue = ReceivablesTotal(form, QStringLiteral("Lejárt:"), "Lejart");
    layout->addWidget(totals);
    GroupsNote = new QLabel(this);
    GroupsNote->setObjectName(QStringLiteral("GroupsNote"));
    GroupsNote->hide();
    layout->addWidget(GroupsNote);
    List = new QTreeWidget(this);
    List->setObjectName(listName);
    List->setRootIsDecorated(false);
    List->setHeaderLabels({QStringLiteral("Kintlevőség"), QStringLiteral("Típus"), QStringLiteral("Számlaszám"),
                           QStringLiteral("Fizetési határidő"), QStringLiteral("Fizetés módja"),
                           QStringLiteral("Érték"), QStringLiteral("Kiegyenlítés"), QStringLiteral("Tartozás"),
                           QStringLiteral("Bizonylat dátuma")});
    layout->addWidget(List, 1);
}

// Computes everything anew: the ageing groups come from the current settings, and the old rows go
// first, so a partner without open invoices leaves an empty list.
void TReceivablesView::Load(QByteArrayView partner, TDMFkw32& data)
{
    List->clear();
    const partnermanager::TAgeingGroups groups = partnermanager::ReceivableAgeingGroups(Sysr());
    const partnermanager::TReceivables found = partnermanager::ListOpenInvoices(
        partner, btip_, groups, data.Bizfej(), data.BizfejAux(), data.Biztet(), TPrfStdDates::Today);
    for (const partnermanager::TReceivableRow& row : found.rows) {
        const vouchers::THeader& invoice = row.invoice;
        // The values must stay in the order of the header labels. The invoice number is passed
        // with its field size, so it needs no closing zero. ShortDate reads three bytes from where
        // it is pointed: bytes 1 to 3 of fdatum, but 0 to 2 of bdatum.
        new QTreeWidgetItem(List, {row.group, QString::number(invoice.btip),
                                   TPrfStdFields::FromDbText(QByteArrayView(invoice.bszam, sizeof invoice.bszam)),
                                   partnermanager::ShortDate(invoice.fdatum + 1), vouchers::GetFizmoText(invoice.fizmo),
                                   ReceivablesAmount(row.amount), ReceivablesAmount(row.settled),
                                   ReceivablesAmount(row.Owed()), partnermanager::ShortDate(invoice.bdatum)});
    }
    Open->setText(ReceivablesAmount(found.open));
    NotDue->setText(ReceivablesAmount(found.notDue));
    Overdue->setText(ReceivablesAmount(found.overdue));
    // The note is hidden again when a later load has no cut groups; its old text may then stay,
    // unseen.
    GroupsNote->setVisible(found.groupsCut);
    if (found.groupsCut)
        GroupsNote->setText(QStringLiteral("A knum paraméter %1 csoportot ad meg; az első tíz listázható.")
                                .arg(Sysr().knum));
}
