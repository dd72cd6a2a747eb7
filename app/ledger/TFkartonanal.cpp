/*
 * Parameter window of the full trial balance: an account range, a period and the opening option
 * become TFullTrialParams for a TFullTrialBalance. One TTopMan serves the first and last account
 * read by the constructor, the exit checks, the pick list and the names looked up for the run, so
 * it is made before any of them is used. The exit checks pass at once when the focus has gone to
 * BtnPardon or BtnLista. PrepareRun not only reads the window but may also clear the elozo box.
 */
#include "app/ledger/TFkartonanal.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/FullTrialBalance.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include <cstring>

namespace ledger {

using picklists::TCodePick;

namespace op = engine::op;

TFkartonanal::TFkartonanal(QWidget* owner)
    : TListingForm(owner, QStringLiteral("Fkartonanal"), QStringLiteral("Főkönyvi kivonat teljes"),
                   QStringLiteral("FKV8"), {}, true)
{
    ParamLayout->addWidget(MakeAccountRangeFields(ParamGroup, "tolszamla", "igszamla", tolszamla, igszamla));
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDatx", "IgDatx", TolDatx, IgDatx));
    // The base gets an empty caption list, so this window's single switch is a checkbox of its own
    // in a separate group.
    auto* switches = new QGroupBox(QStringLiteral("Lista kapcsolók"), ParamGroup);
    switches->setObjectName(QStringLiteral("GroupBox1"));
    auto* switchLayout = new QVBoxLayout(switches);
    elozo = new QCheckBox(QStringLiteral("&Előző időszak"), switches);
    elozo->setObjectName(QStringLiteral("elozo"));
    switchLayout->addWidget(elozo);
    ParamLayout->addWidget(switches);
    ProcessBar->SetInfoCaption(QStringLiteral("Szla.szám:"));
    tolszamla->OnExit = [this](TCustomSuperIO*) { return tolszamlaXExit(); };
    igszamla->OnExit = [this](TCustomSuperIO*) { return igszamlaXExit(); };
    EnableOnEnter(BtnLista, true, {tolszamla, igszamla});
    EnableOnEnter(BtnLista, false, {TolDatx, IgDatx});
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    man_ = new TTopMan(this);
    TCodePick* accounts = TCodePick::Accounts(this, *man_);
    picks_ = {{tolszamla, accounts}, {igszamla, accounts}};
    // The range starts as the whole chart.
    schema::SZAMLA_Record account{};
    // Get-first and get-last go by the order of index 0 and need no key value going in, so one
    // buffer serves both reads. If a read fails, as on an empty account file, its field is simply
    // not filled.
    uint8_t key[255] = {};
    if (QuietOp(*man_->Szamla(), op::kGetFirst, &account, sizeof account, 0, key))
        tolszamla->SetText(QString::fromLatin1(account.kod, 8).trimmed());
    if (QuietOp(*man_->Szamla(), op::kGetLast, &account, sizeof account, 0, key))
        igszamla->SetText(QString::fromLatin1(account.kod, 8).trimmed());
    resize(520, 330);
    tolszamla->setFocus();
}

TFkartonanal::~TFkartonanal() = default;

bool TFkartonanal::TowardsPardonOrList() const
{
    return QApplication::focusWidget() == BtnPardon || QApplication::focusWidget() == BtnLista;
}

void TFkartonanal::BtnListaClick()
{
    picks_.OpenForLastField();
}

bool TFkartonanal::tolszamlaXExit()
{
    return TowardsPardonOrList() || AccountFieldAccepted(*man_, tolszamla, {});
}

bool TFkartonanal::igszamlaXExit()
{
    // A blank upper account is let through and PrepareRun hands it on as it is, with no name found
    // for it unless a blank code exists in the file.
    return TowardsPardonOrList() || AccountFieldAccepted(*man_, igszamla, {.blankAccepted = true});
}

// Reads the account by equal key on index 0 and gives a null string when there is none. The code
// must hold at least 8 bytes, because memcpy takes that many whatever its length.
QString TFkartonanal::AccountName(const QByteArray& code)
{
    schema::SZAMLA_Record account{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    if (!QuietOp(*man_->Szamla(), op::kGetEqual, &account, sizeof account, 0, key))
        return QString();
    // The name is a fixed-width field, so its whole size is converted from the database text and
    // the padding is trimmed afterwards.
    return TPrfStdFields::FromDbText(QByteArrayView(account.nev, sizeof account.nev)).trimmed();
}

std::unique_ptr<listings::TListingWork> TFkartonanal::PrepareRun()
{
    TFullTrialParams params;
    params.fromAccount = FieldBytes(tolszamla, 8);
    params.toAccount = FieldBytes(igszamla, 8);
    params.fromName = AccountName(params.fromAccount);
    params.toName = AccountName(params.toAccount);
    // The year start and the first day of the period have to be in params before OpeningApplies
    // compares them below.
    TPrfStdBusinessYear::YearStartDatum(params.yearStart);
    params.from = TolDatx->GetDate();
    params.to = IgDatx->GetDate();
    // A period from the year's first day has no opening: the option goes off.
    if (!OpeningApplies(params.yearStart, params.from))
        elozo->setChecked(false);
    // Read only after the box may have been cleared, so the listing and the window show the same
    // choice.
    params.opening = elozo->isChecked();
    params.includeType = VoucherTypeFilter();
    params.texts = ListTexts;
    return std::make_unique<TFullTrialBalance>(std::move(params));
}

QWidget* CreateFkartonanal(QWidget* owner)
{
    return new TFkartonanal(owner ? owner->window() : nullptr);
}

} // namespace ledger
