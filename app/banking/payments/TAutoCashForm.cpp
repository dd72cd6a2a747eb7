/*
 * Lets the user choose a period, a side and current accounts, and hands them to the rule that
 * books the cash vouchers. The constructor takes the dates from the business year and loads the
 * accounts, and a change of side loads them anew. Process gathers the choices into one parameter
 * block, locks the dialog while the rule runs and shows its progress through a callback. One
 * TTopMan serves both the account names and the settling.
 */
#include "app/banking/payments/TAutoCashForm.h"

#include "app/banking/payments/rules/AutoCash.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/helpers/WindowOps.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace payments {
namespace {

constexpr int kShownAccounts = 99;
constexpr int kDateCaptionWidth = 40;

// Century 20 and Year 24 give 2024. A date of zeros becomes an invalid QDate.
QDate ToDate(const PackedDate& d) { return QDate(d.Century * 100 + d.Year, d.Month, d.Day); }

} // namespace

TAutoCashForm::TAutoCashForm(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("AutoCashForm"));
    setWindowTitle(QStringLiteral("Automatikus készpénzes kiegyenlítés"));
    // Closing destroys the dialog and man_ with it, so it must live on the heap, as
    // CreateAutoCashForm makes it.
    setAttribute(Qt::WA_DeleteOnClose);
    DatTol = MakeListingField(this, "DatTol", QStringLiteral("-tól"), 10, true, kDateCaptionWidth);
    DatIg = MakeListingField(this, "DatIg", QStringLiteral("-ig"), 10, true, kDateCaptionWidth);
    PackedDate start, end;
    TPrfStdBusinessYear::YearStartDatum(start);
    TPrfStdBusinessYear::YearEndDatum(end);
    DatTol->SetDate(start);
    DatIg->SetDate(end);
    Tipus = new TRadioGroup(QStringLiteral("&Típus"), {QStringLiteral("Vevő"), QStringLiteral("Szállító")}, this, false);
    Tipus->setObjectName(QStringLiteral("Tipus"));
    Tipus->SetItemIndex(0);
    Szamlak = new QTreeWidget(this);
    Szamlak->setObjectName(QStringLiteral("Szamlak"));
    Szamlak->setHeaderLabels({QStringLiteral("Számlaszám"), QStringLiteral("Megnevezés")});
    Szamlak->setRootIsDecorated(false);
    BtnFeldolg = new QPushButton(QStringLiteral("&Feldolgozás"), this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnFeldolg->setShortcut(Qt::Key_F10);
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    Panel = new QLabel(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFixedWidth(150);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Bizonylat dátum:"), this));
    dates->addWidget(DatTol, 1);
    dates->addWidget(DatIg, 1);
    layout->addLayout(dates);
    layout->addWidget(Tipus);
    layout->addWidget(Szamlak);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    auto* status = new QHBoxLayout;
    status->addWidget(Panel);
    status->addWidget(Progress);
    layout->addLayout(status);

    connect(BtnFeldolg, &QPushButton::clicked, this, &TAutoCashForm::Process);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    connect(Tipus, &TRadioGroup::Clicked, this, [this] { LoadAccounts(); });
    // The handler above answers later changes only; the first list needs its own call.
    LoadAccounts();
    resize(560, 420);
    CenterOnScreen(this);
    DatTol->setFocus();
}

// Defined here, where TTopMan is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TAutoCashForm::~TAutoCashForm() = default;

void TAutoCashForm::LoadAccounts()
{
    // Former ticks are lost on a reload: each account of the new side starts ticked.
    Szamlak->clear();
    vouchers::TAccountList list{};
    vouchers::LoadAccountList(list, Tipus->ItemIndex() == 1 ? 1 : 0);
    // The list ends at its first empty entry. The bound is tested first, so index 98 is the last
    // one read.
    for (int n = 0; n < kShownAccounts && !list[size_t(n)].isEmpty(); ++n) {
        schema::SZAMLA_Record account{};
        const QByteArray code = vouchers::ops::FixedCode(list[size_t(n)], 8);
        // An account whose record is not found is still listed and ticked, with an empty name.
        const QString name = vouchers::ops::ReadEqual(man_->Szamla(), 0, code.constData(), 8, account)
            ? FromCp1250(QByteArrayView(account.nev, 40)).trimmed()
            : QString();
        auto* row = new QTreeWidgetItem(Szamlak, {FromCp1250(list[size_t(n)]), name});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Checked);
    }
    Szamlak->header()->resizeSections(QHeaderView::ResizeToContents);
}

int TAutoCashForm::Process()
{
    TAutoCashParams params;
    // The rule counts sides from 1, while LoadAccountList counts from 0: suppliers are 2 here and
    // 1 there.
    params.side = Tipus->ItemIndex() == 1 ? 2 : 1;
    params.from = ToDate(DatTol->GetDate());
    params.to = ToDate(DatIg->GetDate());
    size_t ticked = 0;
    // Ticked codes are packed without gaps: ticks on the first and third rows fill entries 0 and
    // 1. A gap would end the list early for a reader that stops at the first empty entry, as
    // LoadAccounts does.
    for (int n = 0; n < Szamlak->topLevelItemCount(); ++n)
        if (QTreeWidgetItem* row = Szamlak->topLevelItem(n); row->checkState(0) == Qt::Checked)
            params.accounts[ticked++] = ToCp1250(row->text(0));
    if (ticked == 0)
        return 0;
    // The callback below runs the event loop, so the dialog is disabled to keep a second run from
    // starting inside the first.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TAutoCashResult result = SettleCashInvoices(*man_, params, [this](const QString& voucher, int done, int total) {
        Panel->setText(voucher);
        Progress->setRange(0, total);
        Progress->setValue(done);
        // Lets the panel and the bar repaint during the run, while clicks and keys are held back.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QApplication::restoreOverrideCursor();
    Progress->reset();
    Panel->clear();
    setEnabled(true);
    return result.booked;
}

// The parent is the owner's top-level window, even when owner is a control inside it.
QWidget* CreateAutoCashForm(QWidget* owner) { return new TAutoCashForm(owner ? owner->window() : nullptr); }

} // namespace payments
