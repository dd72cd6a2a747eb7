/*
 * Lets the user pick partners, accounts, dates and day intervals, and turns them into a
 * TAgeingListing. The constructor builds the controls, fills the partner and account lists from
 * the tables behind man_, and restores the intervals. The tick marks in the lists are the real
 * state: PrepareRun reads them when a run is wanted. The account rows are tied by position to
 * accounts_, which LoadAccounts rebuilds whenever the side is clicked. Closing an idle window
 * stores its place and intervals for the next opening.
 */
#include "app/banking/receivables/TAge.h"

#include "app/banking/receivables/AgeingListing.h"
#include "app/banking/receivables/SideAccounts.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace receivables {
namespace {

// Position in ListTexts of the message shown when too many partners are ticked for analytic
// sheets.
constexpr int kTooManyPartnersLine = 12;
// The analytic form is refused from this number on: 253 ticked partners pass, 254 do not.
constexpr int kMaxAnalyticPartners = 254;
// Item data of an interval row: the last accepted day count, which TermEdited puts back after a
// bad edit.
constexpr int kPreviousCaption = Qt::UserRole;
// Item data of a checkable row: the code as bytes, kept apart from the displayed text, which may
// be trimmed or decoded.
constexpr int kCode = Qt::UserRole + 1;

// With the actions policy Qt builds the context menu from the widget's own actions, so adding one
// through Action is enough to make it a menu entry.
QTreeWidget* List(QWidget* parent, const char* name, const QStringList& headings)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(headings);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    return list;
}

QAction* Action(QWidget* list, const QString& text, const QKeySequence& key = {})
{
    auto* action = new QAction(text, list);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // Limits the key to the list and its children; with the default window context, Delete
        // would also be caught while the user types in another field.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    list->addAction(action);
    return action;
}

QTreeWidgetItem* CheckedRow(QTreeWidget* list, const QStringList& texts, const QByteArray& code)
{
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QTreeWidgetItem(list, texts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Checked);
    item->setData(0, kCode, code);
    return item;
}

void MoveIntoBusinessYear(TSuperIO* field)
{
    PackedDate day = field->GetDate();
    TPrfStdBusinessYear::MoveIntoBusinessYear(day);
    field->SetDate(day);
}

} // namespace

// Builds the controls from top to bottom, then loads data. LoadAccounts reads VevoSzallito, so it
// can run only after that group exists and has its index.
TAge::TAge(QWidget* owner)
    : TListingForm(owner, QStringLiteral("Age"), QStringLiteral("Ageing List"), QStringLiteral("AgeList"), {}, false),
      man_(std::make_unique<TTopMan>())
{
    CheckGroup->hide();
    auto* lists = new QHBoxLayout;
    ParamLayout->addLayout(lists);

    auto* terms = new QGroupBox(QStringLiteral("&Időszakok"), ParamGroup);
    auto* termsLayout = new QVBoxLayout(terms);
    XLVTerm = List(terms, "XLVTerm", {QStringLiteral("Napok")});
    termsLayout->addWidget(XLVTerm);
    lists->addWidget(terms);
    connect(Action(XLVTerm, QStringLiteral("Uj sor"), Qt::Key_F1), &QAction::triggered, this, &TAge::NewTermRow);
    connect(Action(XLVTerm, QStringLiteral("Töröl"), Qt::Key_Delete), &QAction::triggered, this,
            &TAge::DeleteTermRow);
    connect(XLVTerm, &QTreeWidget::itemChanged, this, &TAge::TermEdited);

    auto* partners = new QGroupBox(QStringLiteral("Pa&rtnerek"), ParamGroup);
    auto* partnersLayout = new QVBoxLayout(partners);
    XLVPartner = List(partners, "XLVPartner", {QStringLiteral("Kód"), QStringLiteral("Neve")});
    XLVPartner->setSelectionMode(QAbstractItemView::ExtendedSelection);
    partnersLayout->addWidget(XLVPartner);
    lists->addWidget(partners, 2);
    connect(Action(XLVPartner, QStringLiteral("Mind")), &QAction::triggered, this, [this] { CheckAllPartners(true); });
    connect(Action(XLVPartner, QStringLiteral("Egyik sem")), &QAction::triggered, this,
            [this] { CheckAllPartners(false); });
    connect(Action(XLVPartner, QStringLiteral("Inverz")), &QAction::triggered, this, &TAge::InvertPartners);
    connect(Action(XLVPartner, QStringLiteral("Kijelöltek kiválasztása")), &QAction::triggered, this,
            &TAge::CheckSelectedPartners);

    ParamGroup->setTitle(QStringLiteral("P&araméterek"));
    kp = new QCheckBox(QStringLiteral("Készpénz figyelése:"), ParamGroup);
    kp->setObjectName(QStringLiteral("kp"));
    Anal = new QCheckBox(QStringLiteral("Analitikus lista:"), ParamGroup);
    Anal->setObjectName(QStringLiteral("Anal"));
    ParamLayout->addWidget(kp);
    ParamLayout->addWidget(Anal);
    tol = MakeListingField(ParamGroup, "tol", QStringLiteral("Dátum:"), 10, true, 130);
    PackedDate today = TPrfStdDates::Today, start;
    TPrfStdBusinessYear::YearStartDatum(start);
    // Keeps today's day and month but takes the year in which the business year starts: with a
    // start in 2023, 14 May 2024 becomes 14 May 2023. The call after it then moves the date into
    // the business year if needed.
    today.Century = start.Century;
    today.Year = start.Year;
    TPrfStdBusinessYear::MoveIntoBusinessYear(today);
    tol->SetDate(today);
    KiegyenlitDatum = MakeListingField(ParamGroup, "KiegyenlitDatum", QStringLiteral("Kiegyenlít:"), 10, true, 130);
    // Left empty by default, which PrepareRun passes on as an empty date.
    KiegyenlitDatum->SetText(QString());
    for (TSuperIO* field : {tol, KiegyenlitDatum})
        field->OnExit = [this](TCustomSuperIO*) {
            MoveIntoBusinessYear(tol);
            return true;
        };
    ParamLayout->addWidget(tol);
    ParamLayout->addWidget(KiegyenlitDatum);
    VevoSzallito = new TRadioGroup(QStringLiteral("Lista &típusa"), {QStringLiteral("Vevő"), QStringLiteral("Szállító")},
                                   ParamGroup, false);
    VevoSzallito->setObjectName(QStringLiteral("VevoSzallito"));
    VevoSzallito->SetItemIndex(0);
    ParamLayout->addWidget(VevoSzallito);
    // The accounts depend on the side, so they are reloaded; the partner list serves both sides
    // and is loaded once.
    connect(VevoSzallito, &TRadioGroup::Clicked, this, [this] { LoadAccounts(); });
    TasakChk = new TXCheckGroup(ParamGroup);
    TasakChk->setObjectName(QStringLiteral("TasakChk"));
    TasakChk->setTitle(QStringLiteral("Megjelenési &kör"));
    TasakChk->SetItems({QStringLiteral("Normál"), QStringLiteral("Tasak")});
    TasakChk->SetChecked(0, true);
    TasakChk->SetChecked(1, true);
    TasakChk->setMinimumHeight(TasakChk->fontMetrics().height() * 4);
    ParamLayout->addWidget(TasakChk);
    XLVFSzla = List(ParamGroup, "XLVFSzla", {QStringLiteral("Számlaszám"), QStringLiteral("Neve")});
    ParamLayout->addWidget(XLVFSzla);

    LoadPartners();
    LoadAccounts();
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));
    // Sized first: centring uses the size.
    resize(760, 640);
    TAgeingBlock block;
    // The block is read and written as raw bytes with its own size, so a change to the layout of
    // TAgeingBlock changes the stored format too.
    if (ReadBinaryValue(objectName(), &block, sizeof block)) {
        move(block.left, block.top);
        SetTermRows(AgeingBoundsOf(block));
    } else {
        CentreForm(this);
        SetTermRows(AgeingBoundsFromSystem(Sysr()));
    }
}

TAge::~TAge() = default;

// Replaces the interval rows and remembers each caption as its last accepted value. Bounds beyond
// kMaxAgeingBounds are dropped.
void TAge::SetTermRows(const std::vector<int>& bounds)
{
    // Setting flags and data on a row in the list emits itemChanged, which would run TermEdited on
    // rows still being built.
    const QSignalBlocker quiet(XLVTerm);
    XLVTerm->clear();
    for (size_t i = 0; i < bounds.size() && i < size_t(kMaxAgeingBounds); ++i) {
        auto* item = new QTreeWidgetItem(XLVTerm, {QString::number(bounds[i])});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setData(0, kPreviousCaption, item->text(0));
    }
}

// Returns the values in the order of the rows, without sorting them or removing duplicates.
std::vector<int> TAge::Bounds() const
{
    std::vector<int> bounds;
    for (int i = 0; i < XLVTerm->topLevelItemCount(); ++i)
        bounds.push_back(PrfStd().ValInt(XLVTerm->topLevelItem(i)->text(0)));
    return bounds;
}

// The new row carries no previous caption, which is how TermEdited later tells it from a row that
// once held a valid number.
void TAge::NewTermRow()
{
    auto* item = new QTreeWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    {
        const QSignalBlocker quiet(XLVTerm);
        QTreeWidgetItem* selected = XLVTerm->currentItem();
        // A current item need not be selected; without a selection the row goes to the end.
        if (selected && selected->isSelected())
            XLVTerm->insertTopLevelItem(XLVTerm->indexOfTopLevelItem(selected), item);
        else
            XLVTerm->addTopLevelItem(item);
    }
    XLVTerm->setCurrentItem(item);
    XLVTerm->editItem(item, 0);
}

void TAge::DeleteTermRow()
{
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    if (QTreeWidgetItem* selected = XLVTerm->currentItem())
        delete selected;
}

// Settles an edit by the value ValInt gives. A nonzero value is written back as a plain number and
// becomes the new previous caption. On zero, a row that held 60 shows 60 again, while a row that
// never held a value is removed.
void TAge::TermEdited(QTreeWidgetItem* item)
{
    // Without this, the setText and setData calls below would emit itemChanged and enter this slot
    // again.
    const QSignalBlocker quiet(XLVTerm);
    const int days = PrfStd().ValInt(item->text(0).trimmed());
    const QString previous = item->data(0, kPreviousCaption).toString();
    if (days != 0) {
        item->setText(0, QString::number(days));
        item->setData(0, kPreviousCaption, item->text(0));
    } else if (previous.isEmpty()) {
        delete item;
    } else {
        item->setText(0, previous);
    }
}

// Walks the partner table in the order of key 0 and lists the valid trading partners, unticked.
// The same key buffer has to serve the whole walk.
void TAge::LoadPartners()
{
    XLVPartner->clear();
    TTopFile& partners = *man_->Ugyfel();
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    partners.DataLen = sizeof partner;
    for (bool found = partners.btrv(engine::op::kGetFirst, &partner, 0, key); found;
         found = partners.btrv(engine::op::kGetNext, &partner, 0, key)) {
        // Set again after each read, so the next call starts with the full record size.
        partners.DataLen = sizeof partner;
        if (partner.kapcs == 0 || partner.ervenyes == 0 || !(partner.kapcs & partner_kind::kTrading))
            continue;
        // All six bytes are kept, padding included, because PrepareRun hands this code on, not the
        // trimmed text.
        const QByteArray code(partner.kod, 6);
        CheckedRow(XLVPartner, {FromCp1250(code).trimmed(), FromCp1250(QByteArrayView(partner.nev, 40)).trimmed()},
                   code)
            ->setCheckState(0, Qt::Unchecked);
    }
}

// Fills the rows and accounts_ in step: row i belongs to accounts_[i]. Sorting or removing rows on
// one side alone would make PrepareRun pick wrong accounts. The rows start ticked, so a click on
// the side group discards earlier choices.
void TAge::LoadAccounts()
{
    XLVFSzla->clear();
    accounts_.clear();
    for (const auto& [account, name] : SideAccounts(*man_, VevoSzallito->ItemIndex() == 1 ? 1 : 0)) {
        accounts_.push_back(account);
        CheckedRow(XLVFSzla, {FromCp1250(account), name}, account);
    }
}

void TAge::CheckAllPartners(bool checked)
{
    for (int i = 0; i < XLVPartner->topLevelItemCount(); ++i)
        XLVPartner->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TAge::InvertPartners()
{
    for (int i = 0; i < XLVPartner->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = XLVPartner->topLevelItem(i);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Replaces the ticks instead of adding to them: a ticked row outside the selection loses its tick.
void TAge::CheckSelectedPartners()
{
    for (int i = 0; i < XLVPartner->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = XLVPartner->topLevelItem(i);
        item->setCheckState(0, item->isSelected() ? Qt::Checked : Qt::Unchecked);
    }
}

// Gathers the ticked partners and the settings into a listing. It returns null when no partner is
// ticked, or after a message when there are too many for analytic sheets.
std::unique_ptr<listings::TListingWork> TAge::PrepareRun()
{
    std::vector<QByteArray> chosen;
    for (int i = 0; i < XLVPartner->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = XLVPartner->topLevelItem(i);
        const bool checked = item->checkState(0) == Qt::Checked;
        // Makes the visible selection match the ticks that the run will use.
        item->setSelected(checked);
        if (checked)
            chosen.push_back(item->data(0, kCode).toByteArray());
    }
    if (Anal->isChecked() && chosen.size() >= size_t(kMaxAnalyticPartners)) {
        PrfStd().ShowMsg(ListTexts.value(kTooManyPartnersLine));
        return nullptr;
    }
    if (chosen.empty())
        return nullptr;
    TAgeingParams params;
    params.date = tol->GetDate();
    params.settlementCutoff = KiegyenlitDatum->Text().trimmed().isEmpty() ? PackedDate{} : KiegyenlitDatum->GetDate();
    params.leaveOutCash = kp->isChecked();
    params.supplier = VevoSzallito->ItemIndex() == 1;
    params.normal = TasakChk->GetChecked(0);
    params.tasak = TasakChk->GetChecked(1);
    size_t slot = 0;
    // Ticked accounts are packed to the front: ticks on rows 0 and 2 fill slots 0 and 1. The loop
    // ends when the slots are full.
    for (int i = 0; i < XLVFSzla->topLevelItemCount() && slot < params.accounts.size(); ++i)
        if (XLVFSzla->topLevelItem(i)->checkState(0) == Qt::Checked)
            params.accounts[slot++] = accounts_[size_t(i)];
    return std::make_unique<TAgeingListing>(std::move(params), Bounds(), std::move(chosen), Anal->isChecked(),
                                            ListTexts);
}

void TAge::closeEvent(QCloseEvent* event)
{
    // Taken before the base class handles the event, so the test below uses the state at the
    // moment of closing. Nothing is stored if a listing was running or the close was refused.
    const bool idle = !Running();
    TListingForm::closeEvent(event);
    if (!idle || !event->isAccepted())
        return;
    TAgeingBlock block;
    block.top = y();
    block.left = x();
    // Puts the intervals into the block, so it must run before the block is written.
    StoreAgeingBounds(Bounds(), block);
    WriteBinaryValue(objectName(), &block, sizeof block);
}

QWidget* CreateAge(QWidget* owner)
{
    // The window is owned by the top-level window of the caller, not by the widget that asked for
    // it.
    return new TAge(owner ? owner->window() : nullptr);
}

} // namespace receivables
