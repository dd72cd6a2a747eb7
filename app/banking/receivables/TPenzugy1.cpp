/*
 * Runs the form of the turnover listing: it gathers the parameters, starts a TTurnoverListing and
 * afterwards shows the rows that run collected. Choosing a side refills the account boxes through
 * LoadAccounts, PrepareRun turns the form's state into a parameter set or refuses with null, and
 * RunEnded reads the details back from the last work. The account boxes and accounts_ are parallel
 * lists, joined only by index, so they have to be filled together. The details page holds the
 * result of a finished run only.
 */
#include "app/banking/receivables/TPenzugy1.h"

#include "app/banking/receivables/SideAccounts.h"
#include "app/banking/receivables/TurnoverListing.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/helpers/ListHelpers.h"
#include "base/sheetform/ListSheets.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace receivables {
namespace {

constexpr uint8_t kPenzugy1GroupHeadBit = 0x02;

// A zero gives an empty cell, so each detail row shows only the columns it has an amount in;
// 1234.5 becomes "1234.50".
QString Amount(double value)
{
    return value == 0 ? QString() : QString::number(value, 'f', 2);
}

// The order is part of the logic: the radio index goes to SideAccounts for 0 and 1, and PrepareRun
// uses the same index to find the text for the sheet's heading.
const QStringList& Kinds()
{
    static const QStringList kinds{QStringLiteral("Vevő"), QStringLiteral("Szállító"), QStringLiteral("Egyéb")};
    return kinds;
}

} // namespace

// Letters typed in quick succession search on together: the first row from
// the current one whose identifier begins with them.
void TDetailsView::keyboardSearch(const QString& search)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // lastSearch_ starts at 0, so the first key ever typed counts as fresh. Later keys extend
    // typed_ only while they arrive within Qt's keyboard input interval.
    const bool fresh = now - lastSearch_ > QApplication::keyboardInputInterval();
    lastSearch_ = now;
    typed_ = fresh ? search : typed_ + search;
    // One identifier per row in row order, so the index found is also the row to select.
    QStringList identifiers;
    for (int row = 0; row < topLevelItemCount(); ++row)
        identifiers << topLevelItem(row)->text(0);
    const int current = std::max(0, indexOfTopLevelItem(currentItem()));
    int found = -1;
    // A fresh search starts below the current row, so the same letter typed again after a pause
    // moves on. A continued one starts at the current row, which may still fit: "a" lands on row
    // 3, a quick "b" then looks for "ab" from row 3 on.
    FindByPrefix(fresh ? current + 1 : current, fkPartial, typed_, true, identifiers, found);
    if (found >= 0)
        setCurrentItem(topLevelItem(found));
}

TPenzugy1::TPenzugy1(QWidget* owner)
    : TListingForm(owner, QStringLiteral("Penzugy1"), QStringLiteral("Folyószámla forgalom"), QStringLiteral("FKV74"),
                   {QStringLiteral("&Nulla forgalom"), QStringLiteral("N&ulla egyenleg")}, true),
      man_(std::make_unique<TTopMan>())
{
    ParamGroup->setTitle(QStringLiteral("List&a paraméterek"));
    Partner = MakeListingField(ParamGroup, "Partner", QStringLiteral("Ügyfélkód:"), 6, false, 130);
    ParamLayout->addWidget(Partner);
    SioTol = MakeListingField(ParamGroup, "SioTol", QStringLiteral("Könyvelési dátum:"), 10, true, 130);
    SioIg = MakeListingField(ParamGroup, "SioIg", QStringLiteral("-ig:"), 10, true, 130);
    // The period starts out as the whole business year; both calls fill date in place, so each
    // value is handed to its field before the next call.
    PackedDate date;
    TPrfStdBusinessYear::YearStartDatum(date);
    SioTol->SetDate(date);
    TPrfStdBusinessYear::YearEndDatum(date);
    SioIg->SetDate(date);
    ParamLayout->addWidget(SioTol);
    ParamLayout->addWidget(SioIg);
    // Leaving a date field writes back the date moved into the business year, so PrepareRun can
    // take the fields as they are. Returning true lets the focus go.
    for (TSuperIO* field : {SioTol, SioIg})
        field->OnExit = [field](TCustomSuperIO*) {
            PackedDate day = field->GetDate();
            TPrfStdBusinessYear::MoveIntoBusinessYear(day);
            field->SetDate(day);
            return true;
        };
    VevoSzallito = new TRadioGroup(QStringLiteral("Lista &típusa"), Kinds(), ParamGroup, false);
    VevoSzallito->setObjectName(QStringLiteral("VevoSzallito"));
    VevoSzallito->SetItemIndex(0);
    ParamLayout->addWidget(VevoSzallito);
    XLVFSzla = new TXCheckGroup(ParamGroup);
    XLVFSzla->setObjectName(QStringLiteral("XLVFSzla"));
    XLVFSzla->setTitle(QStringLiteral("Vi&zsgált számlák"));
    ParamLayout->addWidget(XLVFSzla);
    // Connected after the initial SetItemIndex and after XLVFSzla exists, since LoadAccounts fills
    // that box group. The first filling is the explicit call near the end of the constructor.
    connect(VevoSzallito, &TRadioGroup::Clicked, this, [this] { LoadAccounts(); });

    // The parameters and the rows counted by the last run, each a page.
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // Pages takes the place of ParamGroup in the form's layout before ParamGroup becomes its first
    // page. The group's title is emptied because the tab carries that text.
    layout()->replaceWidget(ParamGroup, Pages);
    ParamGroup->setTitle(QString());
    Pages->addTab(ParamGroup, QStringLiteral("List&a paraméterek"));
    XLV = new TDetailsView(Pages);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setHeaderLabels({QStringLiteral("Azonosító"), QStringLiteral("Nyitó tarozik"), QStringLiteral("Nyitó követel"),
                          QStringLiteral("Forg. tarozik"), QStringLiteral("Forg. követel")});
    for (int column = 1; column < XLV->columnCount(); ++column)
        XLV->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // With this policy Qt builds the context menu from the widget's own actions, so adding
    // MnuNyomtatas to XLV is enough to offer it.
    XLV->setContextMenuPolicy(Qt::ActionsContextMenu);
    MnuNyomtatas = new QAction(QStringLiteral("Nyomtatás"), XLV);
    MnuNyomtatas->setObjectName(QStringLiteral("MnuNyomtatas"));
    connect(MnuNyomtatas, &QAction::triggered, this, [this] {
        ListViewToSheet(*XLV, this, windowTitle(), QStringLiteral("Fkw74"), QStringLiteral("srrrr"), false, {}, false);
    });
    XLV->addAction(MnuNyomtatas);
    Pages->addTab(XLV, QStringLiteral("&Részletek"));

    partnerPick_ = picklists::TCodePick::Partners(this, *man_);
    // BtnLista opens the partner picker, which makes sense only for Partner: entering that field
    // enables it, entering a date field disables it. It starts disabled, and Partner gets the
    // focus last, once this is set up.
    EnableOnEnter(BtnLista, true, {Partner});
    EnableOnEnter(BtnLista, false, {SioTol, SioIg});
    BtnLista->setEnabled(false);
    connect(BtnLista, &QPushButton::clicked, this, [this] { partnerPick_->Open(Partner); });

    CheckGroup->setTitle(QString());
    LoadAccounts();
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));
    resize(600, 640);
    Partner->setFocus();
}

// Defined here, where TTopMan.h is included, because deleting man_ needs the complete type.
TPenzugy1::~TPenzugy1() = default;

// Each account is added to accounts_ and to items in the same step, so box i stands for
// accounts_[i]. The stored code stays in its original bytes for key comparison, while the box
// shows it converted, with " - " and the name if there is one. For index 2 both lists stay empty,
// which also clears the boxes of the side chosen before.
void TPenzugy1::LoadAccounts()
{
    accounts_.clear();
    QStringList items;
    const int kind = VevoSzallito->ItemIndex();
    if (kind < 2)
        for (const auto& [account, name] : SideAccounts(*man_, kind)) {
            accounts_.push_back(account);
            items << (name.isEmpty() ? FromCp1250(account) : FromCp1250(account) + QStringLiteral(" - ") + name);
        }
    ShowAccountBoxes(*XLVFSzla, items);
}

// An empty partner skips the lookup and means all partners. A typed one has to exist, otherwise
// the user is told and null is returned in place of a work.
std::unique_ptr<listings::TListingWork> TPenzugy1::PrepareRun()
{
    TTurnoverParams params;
    params.partner = Partner->Text().trimmed();
    if (!params.partner.isEmpty()) {
        schema::UGYFEL_Record partner{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // Partner codes are stored in 6 bytes padded with spaces, and an exact key read needs the
        // same form: "123" is looked up as "123" and three spaces.
        const QByteArray code = ToCp1250(params.partner).left(6).leftJustified(6, ' ');
        std::memcpy(key, code.constData(), 6);
        TTopFile& partners = *man_->Ugyfel();
        partners.DataLen = sizeof partner;
        // A quote is refused before the lookup because the code may later become a quoted value in
        // the filter that TTurnoverListing builds for a group head.
        if (params.partner.contains(u'\'')) {
            PrfStd().Alert(Tr(QStringLiteral("rsKodIdezojel=A kód nem tartalmazhat idézőjelet")));
            return nullptr;
        }
        if (!partners.btrv(engine::op::kGetEqual, &partner, 0, key)) {
            PrfStd().Alert(Tr(QStringLiteral("rsNincsUgyfel=Nem található ügyfél (%s)")).replace(QStringLiteral("%s"), params.partner));
            return nullptr;
        }
        // Only this bit of kapcs decides: a value of 3 marks a group head, 1 doesn't. A group head
        // makes the listing cover its members and collect no details.
        params.groupHead = partner.kapcs & kPenzugy1GroupHeadBit;
    }
    // With no box ticked the list stays empty, and every partner's sums then come out as zero.
    for (size_t i = 0; i < accounts_.size(); ++i)
        if (XLVFSzla->GetChecked(int(i)))
            params.accounts.push_back(accounts_[i]);
    params.from = SioTol->GetDate();
    params.to = SioIg->GetDate();
    params.zeroTurnover = CheckGroup->GetChecked(NullForgalom);
    params.zeroBalance = CheckGroup->GetChecked(NullEgyenleg);
    params.kindText = Kinds().value(VevoSzallito->ItemIndex());
    // Emptied before the run too, so that rows of the previous run don't stand beside new
    // parameters while it works.
    XLV->clear();
    return std::make_unique<TTurnoverListing>(std::move(params), ListTexts);
}

// Details are shown only after a complete run: a stopped one returns from Execute early, with its
// details partial and unsorted. A run for a group head finishes with an empty page.
void TPenzugy1::RunEnded()
{
    XLV->clear();
    const auto* work = dynamic_cast<const TTurnoverListing*>(LastWork());
    if (!work || Result() != listings::Finished)
        return;
    for (const TTurnoverDetail& detail : work->Details()) {
        auto* row = new QTreeWidgetItem(XLV, {detail.VoucherText(), Amount(detail.openingDebit), Amount(detail.openingCredit),
                                              Amount(detail.debit), Amount(detail.credit)});
        for (int column = 1; column < XLV->columnCount(); ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Done after the rows are in, as the width is taken from their contents.
    XLV->resizeColumnToContents(0);
}

// The form is parented to the owner's top-level window rather than to the widget passed in;
// without an owner it has no parent.
QWidget* CreatePenzugy1(QWidget* owner)
{
    return new TPenzugy1(owner ? owner->window() : nullptr);
}

} // namespace receivables
