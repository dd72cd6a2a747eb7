/*
 * Shows the open items of one partner in two lists and settles the ticked ones against each other.
 * Collect reads the items into items_ and fills both lists in the same order, so a row's index is
 * also its index in items_. A change of tick or selection leads to Recount, which refreshes the
 * ticked totals and decides whether BtnKomp is enabled. Compensate takes that button state as its
 * permission, posts the ticked items and runs Collect again, so the lists show what the tables
 * hold afterwards. While collecting_ is set, Recount does nothing.
 */
#include "app/banking/clearing/TKomp.h"

#include "app/banking/clearing/TKompPrint.h"
#include "app/frames/listings/ListingField.h"
#include "app/vouchers/RecordOps.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace clearing {
namespace {

// The year is split in the packed form: Century 20 and Year 24 give 2024. Comparisons of dates are
// made on the QDate, not on the packed fields.
QDate KompToDate(const PackedDate& d) { return QDate(d.Century * 100 + d.Year, d.Month, d.Day); }

QTreeWidget* ItemList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels({QStringLiteral("Bizonylatszám"), QStringLiteral("Érték"), QStringLiteral("Fizetés")});
    list->setRootIsDecorated(false);
    return list;
}

QLabel* Total(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Rounds to the decimals set in kpkerekit. The text is more than display: Ticked and Recount read
// amounts back from cells written with it.
QString Money(double value) { return TPrfStdNumbers::MoneyToStr(value, Sysr().kpkerekit); }

} // namespace

TKomp::TKomp(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("Komp"));
    setWindowTitle(QStringLiteral("Kompenzálás"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The second argument picks the side, 0 for customer and 1 for supplier accounts; Recount uses
    // the same numbers for TPartRow.
    vouchers::LoadAccountList(customer_, 0);
    vouchers::LoadAccountList(supplier_, 1);
    PartnerIO = MakeListingField(this, "PartnerIO", QStringLiteral("Partner:"), 6, false);
    PartnerName = new QLabel(this);
    PartnerName->setObjectName(QStringLiteral("PartnerName"));
    Datum = MakeListingField(this, "Datum", QStringLiteral("Dátum:"), 10, true);
    PackedDate start, end;
    TPrfStdBusinessYear::YearStartDatum(start);
    TPrfStdBusinessYear::YearEndDatum(end);
    // Today is offered when it lies within the business year, both ends included, otherwise the
    // year's last day. With a year from 2024-01-01 to 2024-12-31, opening the window on 2025-02-10
    // offers 2024-12-31.
    const QDate today = KompToDate(TPrfStdDates::Today);
    Datum->SetDate(today >= KompToDate(start) && today <= KompToDate(end) ? TPrfStdDates::Today : end);
    XLVevo = ItemList(this, "XLVevo");
    XLVszallito = ItemList(this, "XLVszallito");
    VevoSum = Total(this, "VevoSum");
    VevoKomp = Total(this, "VevoKomp");
    SzallSum = Total(this, "SzallSum");
    SzallKomp = Total(this, "SzallKomp");

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* functions = menuBar->addMenu(QStringLiteral("F&unkciók"));
    MnuKompPrint = functions->addAction(QStringLiteral("Kompenzálások nyomtatása"));
    MnuKompPrint->setObjectName(QStringLiteral("MnuKompPrint"));
    connect(MnuKompPrint, &QAction::triggered, this, &TKomp::OpenKompPrint);
    layout->setMenuBar(menuBar);
    auto* head = new QFormLayout;
    head->addRow(PartnerIO);
    head->addRow(PartnerName);
    head->addRow(Datum);
    layout->addLayout(head);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Vevő folyószámla"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Szállító folyószámla"), this), 0, 2);
    lists->addWidget(XLVevo, 1, 0, 1, 2);
    lists->addWidget(XLVszallito, 1, 2, 1, 2);
    lists->addWidget(new QLabel(QStringLiteral("Összesen"), this), 2, 0);
    lists->addWidget(VevoSum, 2, 1);
    lists->addWidget(new QLabel(QStringLiteral("Összesen"), this), 2, 2);
    lists->addWidget(SzallSum, 2, 3);
    lists->addWidget(new QLabel(QStringLiteral("Kompenzált"), this), 3, 0);
    lists->addWidget(VevoKomp, 3, 1);
    lists->addWidget(new QLabel(QStringLiteral("Kompenzált"), this), 3, 2);
    lists->addWidget(SzallKomp, 3, 3);
    layout->addLayout(lists);
    auto* buttons = new QHBoxLayout;
    BtnFeldolg = new QPushButton(QStringLiteral("&Feldolgozás"), this);
    BtnFeldolg->setObjectName(QStringLiteral("BtnFeldolg"));
    BtnFeldolg->setShortcut(Qt::Key_F10);
    BtnKomp = new QPushButton(QStringLiteral("&Kompenzálás"), this);
    BtnKomp->setObjectName(QStringLiteral("BtnKomp"));
    BtnKomp->setEnabled(false);
    BtnPardon = new QPushButton(QStringLiteral("&Pardon"), this);
    BtnPardon->setObjectName(QStringLiteral("BtnPardon"));
    buttons->addWidget(BtnFeldolg);
    buttons->addWidget(BtnKomp);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);

    connect(BtnFeldolg, &QPushButton::clicked, this, &TKomp::Collect);
    connect(BtnKomp, &QPushButton::clicked, this, &TKomp::Compensate);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    // Both lists get the same handlers, each knowing the other list, so that selecting on one side
    // can clear the other.
    for (QTreeWidget* list : {XLVevo, XLVszallito}) {
        QTreeWidget* other = list == XLVevo ? XLVszallito : XLVevo;
        connect(list, &QTreeWidget::itemChanged, this, [this] { Recount(); });
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list, other] {
            if (collecting_)
                return;
            if (!list->selectedItems().isEmpty()) {
                // At most one side keeps a selection, because the selected row marks the item to
                // be taken in part. Without the blocker, clearing the other list would run its own
                // handler and a second Recount.
                const QSignalBlocker block(other);
                other->clearSelection();
            }
            Recount();
        });
    }
    // The name is cleared first, so a code that isn't found leaves the label empty instead of
    // showing the previous partner. A postal code of 0 is left out of the text.
    PartnerIO->OnExit = [this](TCustomSuperIO*) {
        PartnerName->clear();
        schema::UGYFEL_Record partner{};
        const QByteArray code = vouchers::ops::FixedCode(ToCp1250(PartnerIO->Text().trimmed()), 6);
        if (vouchers::ops::ReadEqual(man_->Ugyfel(), 0, code.constData(), 6, partner))
            PartnerName->setText(FromCp1250(QByteArrayView(partner.nev, 40)).trimmed() + u' '
                                 + (partner.irsz ? QString::number(partner.irsz) : QString()) + u' '
                                 + FromCp1250(QByteArrayView(partner.varos, 30)).trimmed() + u' '
                                 + FromCp1250(QByteArrayView(partner.utca, 30)).trimmed());
        return true;
    };

    // The compensation account is checked once here, but the result is only stored: the window
    // isn't visible yet, so showEvent does the telling and closing. A record with stat 0 counts as
    // invalid, just like a missing one gives an error text.
    schema::SZAMLA_Record account{};
    const QByteArray code = vouchers::ops::FixedCode(Sysr().kompenzal, 8);
    if (!vouchers::ops::ReadEqual(man_->Szamla(), 0, code.constData(), 8, account))
        accountError_ = QStringLiteral("A főkönyvi számla hiányzik a törzsből (%1)").arg(FromCp1250(code.trimmed()));
    else if (account.stat == 0)
        accountError_ = QStringLiteral("Érvénytelen (%1)").arg(FromCp1250(code.trimmed()));
    PartnerIO->setFocus();
}

TKomp::~TKomp() = default;

void TKomp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (accountError_.isEmpty())
        return;
    PrfStd().Alert(accountError_);
    // The reject is queued for the event loop, so the dialog closes after this show event has been
    // handled and not from inside it.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TKomp::OpenKompPrint()
{
    TKompPrint print(this, *man_);
    ShowModalScripted(&print);
}

// Adds one row per item in the order of the vector, which Ticked relies on when it turns a row
// number into an item. Sorting or filtering rows here would break that link. An invalid due date
// gives an empty cell.
void TKomp::Fill(QTreeWidget* list, const std::vector<TOpenItem>& items, QLabel* total)
{
    list->clear();
    double sum = 0;
    for (const TOpenItem& item : items) {
        auto* row = new QTreeWidgetItem(list, {item.caption, Money(item.value),
                                               item.due.isValid() ? item.due.toString(QStringLiteral("yyyy.MM.dd"))
                                                                  : QString()});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        sum += item.remainder;
    }
    total->setText(Money(sum));
}

void TKomp::Collect()
{
    schema::UGYFEL_Record partner{};
    const QByteArray code = vouchers::ops::FixedCode(ToCp1250(PartnerIO->Text().trimmed()), 6);
    if (!vouchers::ops::ReadEqual(man_->Ugyfel(), 0, code.constData(), 6, partner))
        return;
    // Setting the check states in Fill would emit itemChanged for row after row; the blockers
    // silence the lists and the flag stops Recount if it is reached some other way.
    collecting_ = true;
    BtnKomp->setEnabled(false);
    const QSignalBlocker blockLeft(XLVevo), blockRight(XLVszallito);
    items_ = CollectOpenItems(*man_, PartnerIO->Text(), customer_, supplier_);
    Fill(XLVevo, items_.left, VevoSum);
    Fill(XLVszallito, items_.right, SzallSum);
    // Must be reset before the call to Recount, which returns at once while the flag is set. That
    // call then zeroes the ticked totals and sets the button for the fresh lists.
    collecting_ = false;
    Recount();
}

// Sums the ticked rows of a list. If items is given, it must hold one entry per row on entry and
// is reduced to the ticked ones. The selected index refers to that reduced vector, so pass both
// pointers or neither.
double TKomp::Ticked(QTreeWidget* list, std::vector<TOpenItem>* items, int* selected)
{
    double sum = 0;
    std::vector<TOpenItem> ticked;
    for (int n = 0; n < list->topLevelItemCount(); ++n) {
        QTreeWidgetItem* row = list->topLevelItem(n);
        if (row->checkState(0) != Qt::Checked)
            continue;
        // Taken before the push_back, when the size is the index this row is about to get. With
        // rows 0, 2 and 3 ticked and row 3 selected, the result is 2, not 3. A selected row
        // without a tick never gets here and leaves the caller's value alone.
        if (selected && row->isSelected())
            *selected = int(ticked.size());
        sum += TPrfStdNumbers::DigitsToNum(row->text(1));
        if (items)
            ticked.push_back((*items)[size_t(n)]);
    }
    if (items)
        *items = std::move(ticked);
    return sum;
}

void TKomp::Recount()
{
    if (collecting_)
        return;
    const double left = Ticked(XLVevo, nullptr, nullptr), right = Ticked(XLVszallito, nullptr, nullptr);
    VevoKomp->setText(Money(left));
    SzallKomp->setText(Money(right));
    std::optional<TPartRow> part;
    // Equal totals count the right side as the larger one. Only a selection on the larger side is
    // passed on: with 1000 ticked left and 700 right, a row selected on the right gives no part
    // row.
    QTreeWidget* larger = left > right ? XLVevo : XLVszallito;
    const QList<QTreeWidgetItem*> chosen = larger->selectedItems();
    // The part row is passed even when it isn't ticked; its tick state goes along, so
    // CompensationAllowed can judge it.
    if (!chosen.isEmpty())
        part = TPartRow{larger == XLVevo ? 0 : 1, TPrfStdNumbers::DigitsToNum(chosen.front()->text(1)),
                        chosen.front()->checkState(0) == Qt::Checked};
    BtnKomp->setEnabled(CompensationAllowed(left, right, part));
}

bool TKomp::Compensate()
{
    // The method is public and can be called without a click, so the state set by Recount is
    // tested here again.
    if (!BtnKomp->isEnabled())
        return false;
    // Copies, because Ticked cuts them down to the ticked rows while items_ has to stay in step
    // with the lists.
    std::vector<TOpenItem> left = items_.left, right = items_.right;
    // -1 stays in place when the side has no row both ticked and selected.
    int selectedLeft = -1, selectedRight = -1;
    Ticked(XLVevo, &left, &selectedLeft);
    Ticked(XLVszallito, &right, &selectedRight);
    TCompensationRun run;
    run.partner = PartnerIO->Text();
    run.date = KompToDate(Datum->GetDate());
    // New compensations get the last character of kompjel, so "AB" posts under B. The fallback
    // keeps the string from being empty, which back() requires.
    const QString marks = Sysr().kompjel.isEmpty() ? QStringLiteral("!") : Sysr().kompjel;
    run.mark = marks.back().toLatin1();
    run.account = Sysr().kompenzal;
    run.customerAccounts = customer_;
    run.supplierAccounts = supplier_;
    run.rows = CompensationRows(left, right, selectedLeft, selectedRight);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool written = false;
    try {
        written = PostCompensation(*man_, run);
    } catch (const Exception& error) {
        // The wait cursor is taken off before the message, which would otherwise be shown under
        // it. Collect then reads the items again, so the lists don't rest on what was read before
        // the failed attempt.
        QApplication::restoreOverrideCursor();
        PrfStd().Alert(error.Message());
        Collect();
        return false;
    }
    QApplication::restoreOverrideCursor();
    Collect();
    // An empty row set counts as nothing written, whatever PostCompensation returned.
    return written && !run.rows.empty();
}

QWidget* CreateKomp(QWidget* owner) { return new TKomp(owner ? owner->window() : nullptr); }

} // namespace clearing
