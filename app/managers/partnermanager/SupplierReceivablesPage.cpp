/*
 * Sets the shared receivables view to supplier invoices and passes it the partner's code. The code
 * is also kept as text, because printing happens later, when the record is no longer at hand.
 */
#include "app/managers/partnermanager/SupplierReceivablesPage.h"

#include "app/managers/partnermanager/ReceivablesView.h"
#include "base/core/TPrfStdFields.h"

#include <QVBoxLayout>

TSupplierReceivablesPage::TSupplierReceivablesPage(const TPartnerManagerContext& context, QWidget* parent)
    : TPartnerPage(context, parent)
{
    setObjectName(QStringLiteral("SzallitoKintlevoseg"));
    auto* layout = new QVBoxLayout(this);
    // The 2 selects supplier invoices and the supplier captions in the view.
    Receivables = new TReceivablesView(2, QStringLiteral("szalitok"), this);
    layout->addWidget(Receivables);
}

void TSupplierReceivablesPage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    partnerCode_ = TPrfStdFields::FromDbText(QByteArrayView(partner.kod, sizeof partner.kod));
    // The view gets the code's stored bytes at full field width, not the converted text.
    Receivables->Load(QByteArrayView(partner.kod, sizeof partner.kod), *Context().Data);
}

TF1Form* TSupplierReceivablesPage::PrintList()
{
    return PrintPartnerList(*Receivables->List, this, Text(PrintTitleLine), partnerCode_, QString());
}
