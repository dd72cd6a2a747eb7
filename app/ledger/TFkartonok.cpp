/*
 * Parameter window for the cards of an account range: it fills a TRangeParams, whose nested
 * TCardParams holds the settings common to the cards, and gives it to a TAccountRange. When each
 * card is to have its own sheet, PrepareRun first counts the accounts and may refuse the run. Once
 * a run has ended, RunEnded reads the account reached from that same work object and writes it
 * back into the range.
 */
#include "app/ledger/TFkartonok.h"

#include "app/ledger/AccountRange.h"
#include "app/ledger/ListingFields.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QGroupBox>
#include <QCheckBox>
#include <QVBoxLayout>

namespace ledger {

using picklists::TCodePick;

TFkartonok::TFkartonok(QWidget* owner)
    : TListingForm(owner, QStringLiteral("Fkartonok"), QStringLiteral("Főkönyvi karton tól-ig"), QStringLiteral("FKV6"),
                   {QStringLiteral("Naponkénti összesítés"), QStringLiteral("Tétetek megjelenítése"),
                    QStringLiteral("Cikkek megjelenítése"), QStringLiteral("Partner megjelenítése"),
                    QStringLiteral("Munkaszám megjelenítése"), QStringLiteral("Deviza")},
                   true)
{
    ParamLayout->addWidget(MakeAccountRangeFields(ParamGroup, "tolszamla", "igszamla", tolszamla, igszamla));
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "dattol", "datig", dattol, datig));
    NewSheet = new QCheckBox(QStringLiteral("Kartonok új munkalapon"), ParamGroup);
    NewSheet->setObjectName(QStringLiteral("NewSheet"));
    ParamLayout->addWidget(NewSheet);
    ProcessBar->SetInfoCaption(QStringLiteral("Szla.szám / Dátum:"));
    CheckGroup->SetChecked(ItemRows, true);
    tolszamla->OnExit = [this](TCustomSuperIO*) { return tolszamlaXExit(); };
    igszamla->OnExit = [this](TCustomSuperIO*) { return igszamlaXExit(); };
    EnableOnEnter(BtnLista, true, {tolszamla, igszamla});
    EnableOnEnter(BtnLista, false, {dattol, datig});
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    man_ = new TTopMan(this);
    TCodePick* accounts = TCodePick::Accounts(this, *man_);
    // Both ends of the range share one account list.
    picks_ = {{tolszamla, accounts}, {igszamla, accounts}};
    resize(560, 440);
    tolszamla->setFocus();
}

TFkartonok::~TFkartonok() = default;

bool TFkartonok::TowardsPardonOrList() const
{
    return QApplication::focusWidget() == BtnPardon || QApplication::focusWidget() == BtnLista;
}

void TFkartonok::BtnListaClick()
{
    picks_.OpenForLastField();
}

// A collector is a valid from-account: the range starts at its first
// analytic account.
bool TFkartonok::tolszamlaXExit()
{
    return TowardsPardonOrList() || AccountFieldAccepted(*man_, tolszamla, {});
}

// A blank to-account lists to the last account.
bool TFkartonok::igszamlaXExit()
{
    return TowardsPardonOrList() || AccountFieldAccepted(*man_, igszamla, {.blankAccepted = true});
}

std::unique_ptr<listings::TListingWork> TFkartonok::PrepareRun()
{
    TRangeParams params;
    params.fromAccount = FieldBytes(tolszamla, 8);
    // A blank end is replaced by an explicit upper bound here, so the count below and the listing
    // work with the same two ends.
    params.toAccount = igszamla->Text().trimmed().isEmpty() ? UnboundedToAccount() : FieldBytes(igszamla, 8);
    params.newSheets = NewSheet->isChecked();
    // The accounts are counted only when separate sheets are asked for; a run on one sheet skips
    // the reading. Exactly kMaxCardSheets accounts still pass, one more is refused.
    if (params.newSheets
        && CountAnalyticAccounts(*man_->Szamla(), params.fromAccount, params.toAccount, kMaxCardSheets)
               > kMaxCardSheets) {
        Refuse(QStringLiteral("Túl sok számla lett kijelölve"));
        // No work object is made after a refusal; the message has already been shown.
        return nullptr;
    }
    // A reference into params, so everything below must be set before params is moved into the
    // work object.
    TCardParams& card = params.card;
    // This window has no fields for these filters, so they are filled with blanks at the widths
    // the single card uses: 8 bytes for accounts and article, 6 for the partner. The account is
    // blank too, since the range supplies it, and jobMask keeps its default.
    card.account = QByteArray(8, ' ');
    card.counterAccount = QByteArray(8, ' ');
    card.article = QByteArray(8, ' ');
    card.partner = QByteArray(6, ' ');
    TPrfStdBusinessYear::YearStartDatum(card.yearStart);
    card.from = dattol->GetDate();
    card.to = datig->GetDate();
    // The index is the row in CheckGroup, so the captions must stay in the same order as in the
    // single card's window.
    for (int i = 0; i < int(card.switches.size()); ++i)
        card.switches[i] = CheckGroup->GetChecked(i);
    // The range reads the cost accounts on their own sides always.
    card.costPostingApart = true;
    card.movementNames = Sysr().listamegj;
    card.includeType = VoucherTypeFilter();
    card.texts = ListTexts;
    return std::make_unique<TAccountRange>(std::move(params));
}

void TFkartonok::RunEnded()
{
    // The cast is unchecked and relies on PrepareRun making nothing but TAccountRange. With no
    // work, or no card account recorded, tolszamla keeps what the user typed.
    const auto* range = static_cast<const TAccountRange*>(LastWork());
    if (range && !range->LastCardAccount().isEmpty())
        tolszamla->SetText(range->LastCardAccount());
}

QWidget* CreateFkartonok(QWidget* owner)
{
    return new TFkartonok(owner ? owner->window() : nullptr);
}

} // namespace ledger
