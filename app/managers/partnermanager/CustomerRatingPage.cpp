/*
 * Shows how a customer pays on two tabs, the payment history and the ageing of open invoices, and
 * prints the list of the tab in front. LoadPartner keeps a copy of the partner record and, like a
 * change of tab, goes through LoadSubPage, which computes just the visible tab. The history comes
 * from vouchers::FillPartnerPaymentHistory, the receivables from their own view. Until a partner
 * has been loaded, both loading and printing do nothing.
 */
#include "app/managers/partnermanager/CustomerRatingPage.h"

#include "app/managers/partnermanager/ReceivablesView.h"
#include "app/vouchers/OpenItems.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLabel* RatingFigure(QFormLayout* form, const QString& caption, const char* name)
{
    // The label belongs to the widget that carries the form, so the form must already be installed
    // on one.
    auto* label = new QLabel(form->parentWidget());
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(caption, label);
    return label;
}

} // namespace

TCustomerRatingPage::TCustomerRatingPage(const TPartnerManagerContext& context, QWidget* parent)
    : TPartnerPage(context, parent)
{
    setObjectName(QStringLiteral("VevoMinosites"));
    auto* layout = new QVBoxLayout(this);
    XPCVevoMin = new QTabWidget(this);
    XPCVevoMin->setObjectName(QStringLiteral("XPCVevoMin"));
    layout->addWidget(XPCVevoMin);

    auto* payment = new QWidget(XPCVevoMin);
    auto* paymentLayout = new QVBoxLayout(payment);
    auto* figures = new QWidget(payment);
    auto* form = new QFormLayout(figures);
    AverageDelay = RatingFigure(form, QStringLiteral("Átlagos fizetés:"), "AtlagosFizetes");
    LateCount = RatingFigure(form, QStringLiteral("Határidőn túl:"), "HataridonTul");
    OpenCount = RatingFigure(form, QStringLiteral("Nem teljesített:"), "NemTeljesitett");
    paymentLayout->addWidget(figures);
    XLVFiz = new QTreeWidget(payment);
    XLVFiz->setObjectName(QStringLiteral("XLVFiz"));
    XLVFiz->setRootIsDecorated(false);
    XLVFiz->setHeaderLabels({QStringLiteral("Számla"), QStringLiteral("Fiz.Határidő"), QStringLiteral("Napok"),
                             QStringLiteral("Teljesítés"), QStringLiteral("Fiz.Dátum"), QStringLiteral("Fiz.Napok"),
                             QStringLiteral("Norm."), QStringLiteral("Számla"), QStringLiteral("Teljesítés")});
    paymentLayout->addWidget(XLVFiz, 1);
    XPCVevoMin->addTab(payment, QStringLiteral("Fizetési készség"));

    Receivables = new TReceivablesView(1, QStringLiteral("vevok"), XPCVevoMin);
    XPCVevoMin->addTab(Receivables, QStringLiteral("Kintlevőségek"));
    // Connected after both tabs are added, because adding the first tab already changes the
    // current index and would start a load during construction.
    QObject::connect(XPCVevoMin, &QTabWidget::currentChanged, this, [this] { LoadSubPage(); });
}

void TCustomerRatingPage::LoadPartner(const schema::UGYFEL_Record& partner)
{
    // A copy, since tab changes and printing need the record after this call has returned.
    partner_ = partner;
    LoadSubPage();
}

void TCustomerRatingPage::LoadSubPage()
{
    if (!partner_)
        return;
    // An index other than spPayment counts as receivables, so a third tab would need a branch here
    // and in PrintList.
    if (XPCVevoMin->currentIndex() == spPayment)
        LoadPaymentHistory();
    else
        Receivables->Load(QByteArrayView(partner_->kod, sizeof partner_->kod), *Context().Data);
}

void TCustomerRatingPage::LoadPaymentHistory()
{
    XLVFiz->clear();
    const PackedDate today = TPrfStdDates::Today;
    // The first of January of the current year: on 15 March 2024 the history is asked for with 1
    // January 2024 and 15 March 2024 as its dates.
    const PackedDate newYear{today.Century, today.Year, 1, 1};
    double averageDelay = 0;
    // The average comes back through the reference argument, the lines and the two counts in the
    // result.
    const vouchers::TPaymentHistory history = vouchers::FillPartnerPaymentHistory(
        *partner_, averageDelay, false, TPrfStdDates::DatumToStr(newYear), TPrfStdDates::DatumToStr(today),
        Context().Data->BizfejAux());
    const int decimals = Sysr().kpkerekit;
    for (const vouchers::TPaymentHistoryLine& line : history.lines)
        new QTreeWidgetItem(XLVFiz, {line.invoice, line.dueDate, QString::number(line.termDays), line.settledBy,
                                     line.paidDate, line.days, line.weightedDelay,
                                     TPrfStdNumbers::FloatToFixed(line.value, decimals),
                                     TPrfStdNumbers::FloatToFixed(line.settled, decimals)});
    AverageDelay->setText(TPrfStdNumbers::FloatToFixed(averageDelay, 2));
    LateCount->setText(QString::number(history.lateCount));
    OpenCount->setText(QString::number(history.openCount));
}

TF1Form* TCustomerRatingPage::PrintList()
{
    if (!partner_)
        return nullptr;
    const QString code = TPrfStdFields::FromDbText(QByteArrayView(partner_->kod, sizeof partner_->kod));
    // Prints the list as it stands on the tab, without computing it again.
    if (XPCVevoMin->currentIndex() == spPayment)
        return PrintPartnerList(*XLVFiz, this, Text(PaymentTitleLine), code, QStringLiteral("ssissir"));
    return PrintPartnerList(*Receivables->List, this, Text(ReceivablesTitleLine), code,
                            QStringLiteral("ssssrrrsss"));
}
