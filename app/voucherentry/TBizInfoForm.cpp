/*
 * Builds the credit window and works out the partner's debt anew at each show. The caller sets
 * partner, invoice value and CheckMode beforehand, because showEvent runs FormUpdate, which reads
 * all three. FormUpdate may answer in the user's place; either way the answer leaves through
 * Accepted. Closing with any result passes through done, which stores the position for the next
 * show.
 */
#include "app/voucherentry/TBizInfoForm.h"

#include "app/vouchers/AccountSums.h"
#include "app/vouchers/PartnerBalances.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// The placement kept in the registry under the form's name.
struct TInfoPlacement {
    int32_t Top, Left;
};
// The struct goes to the registry as raw bytes, so field order and size are the stored format.
static_assert(sizeof(TInfoPlacement) == 8);

// Whole numbers without exponent: 1500000.4 gives "1500000".
QString Amount(double value) { return QString::number(value, 'f', 0); }

} // namespace

TBizInfoForm::TBizInfoForm(TTopMan& man, QWidget* owner) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("BizInfoForm"));
    setWindowTitle(QStringLiteral("Kereskedelmi információs tábla"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Vevő információ"), this);
    auto* fields = new QFormLayout(group);
    auto* lastPurchase = new QHBoxLayout;
    VBszam = new QLabel(group);
    VevHoNap = new QLabel(group);
    Vertek = new QLabel(group);
    lastPurchase->addWidget(VBszam);
    lastPurchase->addWidget(VevHoNap);
    lastPurchase->addWidget(Vertek);
    fields->addRow(QStringLiteral("Utolsó vásárlás:"), lastPurchase);
    HLimit = new QLabel(group);
    Hitel = new QLabel(group);
    SzlaErtek = new QLabel(group);
    fields->addRow(QStringLiteral("Hitel keret:"), HLimit);
    fields->addRow(QStringLiteral("Jelenlegi tartozás:"), Hitel);
    fields->addRow(QStringLiteral("Számla érték:"), SzlaErtek);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] {
        Accepted = true;
        accept();
    });
    connect(BtnPardon, &QAbstractButton::clicked, this, [this] {
        Accepted = false;
        reject();
    });
}

void TBizInfoForm::SetInvoiceValue(double value)
{
    // Kept unrounded for the comparison in FormUpdate; the label alone is rounded.
    invoiceValue_ = value;
    SzlaErtek->setText(Amount(value));
}

void TBizInfoForm::FormUpdate()
{
    vouchers::TAccountList accounts;
    vouchers::LoadAccountList(accounts, 0);
    // Every open invoice counts, overdue or not: one band of all days.
    vouchers::TAgeList open(*man_.Bizfej(), *man_.Bizfej(), *man_.Biztet());
    open.Bands = {{1, INT_MAX}};
    // The code is taken at its full field width, padding included.
    const QByteArray partner(partner_.kod, sizeof partner_.kod);
    open.Collect(partner, partner, TPrfStdDates::Today, false, 0, accounts, 1);
    double debt = 0;
    for (const auto& [key, amount] : open.Result)
        debt += amount;
    // Rounded before the comparison, so the test uses the same debt the label shows.
    debt = std::round(debt);
    // The stored limit counts credit units: hlimit 500 with a creditunit of 1000 is 500000.
    const double limit = double(partner_.hlimit) * Sysr().creditunit;
    HLimit->setText(Amount(limit));
    Hitel->setText(Amount(debt));
    // Strictly below: with a limit of 500000 and a debt of 400000, an invoice of 99999 passes by
    // itself, one of 100000 waits for the user.
    if (CheckMode && debt + invoiceValue_ < limit) {
        Accepted = true;
        // FormUpdate runs inside showEvent, so closing waits until the event loop has finished
        // showing the dialog.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
}

void TBizInfoForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Cleared before FormUpdate, which may set it again at once.
    Accepted = false;
    TInfoPlacement placement{};
    if (ReadBinaryValue(objectName(), &placement, sizeof placement) && (placement.Top || placement.Left))
        move(placement.Left, placement.Top);
    else
        CentreForm(this);
    FormUpdate();
}

void TBizInfoForm::done(int result)
{
    const TInfoPlacement placement{y(), x()};
    WriteBinaryValue(objectName(), &placement, sizeof placement);
    QDialog::done(result);
}
