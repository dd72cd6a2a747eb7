/*
 * Parameter window of the ledger journals: account, counter-account, job and period become
 * TJournalParams for a TLedgerJournal. The codes are checked when the focus leaves their fields,
 * and their names are looked up again when the run is prepared. AccountName serves only the run,
 * while JobName serves the job's exit check as well. The checks, names and pick lists share the
 * TTopMan made in the constructor.
 */
#include "app/ledger/TFkvNaplo.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/LedgerJournal.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QGroupBox>
#include <QVBoxLayout>

#include <cstring>

namespace ledger {

using picklists::TCodePick;

namespace op = engine::op;

TFkvNaplo::TFkvNaplo(QWidget* owner)
    : TListingForm(owner, QStringLiteral("FkvNaplo"), QStringLiteral("Főkönyvi naplók"), QStringLiteral("FKV6g"), {},
                   true)
{
    fszamla = MakeListingField(ParamGroup, "fszamla", QStringLiteral("Főkönyvi szla.szám:"), 8, false);
    eszamla = MakeListingField(ParamGroup, "eszamla", QStringLiteral("Ellenszámla:"), 8, false);
    munkaszamedit = MakeListingField(ParamGroup, "munkaszamedit", QStringLiteral("Munkaszám:"), 12, false);
    ParamLayout->addWidget(fszamla);
    ParamLayout->addWidget(eszamla);
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    ParamLayout->addWidget(munkaszamedit);
    ProcessBar->SetInfoCaption(QStringLiteral("Dátum:"));
    fszamla->OnExit = [this](TCustomSuperIO*) { return fszamlaXExit(); };
    eszamla->OnExit = [this](TCustomSuperIO*) { return eszamlaXExit(); };
    munkaszamedit->OnExit = [this](TCustomSuperIO*) { return munkaszameditXExit(); };
    // The three code fields are the ones listed in picks_; the dates have no list to open, so they
    // are registered with false.
    EnableOnEnter(BtnLista, true, {fszamla, eszamla, munkaszamedit});
    EnableOnEnter(BtnLista, false, {TolDat, IgDat});
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    man_ = new TTopMan(this);
    TCodePick* accounts = TCodePick::Accounts(this, *man_);
    picks_ = {{fszamla, accounts}, {eszamla, accounts}, {munkaszamedit, TCodePick::Jobs(this, *man_)}};
    resize(540, 330);
    fszamla->setFocus();
}

TFkvNaplo::~TFkvNaplo() = default;

bool TFkvNaplo::TowardsPardonOrList() const
{
    return QApplication::focusWidget() == BtnPardon || QApplication::focusWidget() == BtnLista;
}

void TFkvNaplo::BtnListaClick()
{
    picks_.OpenForLastField();
}

bool TFkvNaplo::fszamlaXExit()
{
    return TowardsPardonOrList() || AccountFieldAccepted(*man_, fszamla, {.collectorRefused = true});
}

// A collector counter-account matches the items booked on its own code.
bool TFkvNaplo::eszamlaXExit()
{
    return TowardsPardonOrList() || AccountFieldAccepted(*man_, eszamla, {.blankAccepted = true});
}

// The job is one whole code here and must exist in the job file, unless the field is blank.
// JobName is called just for its found flag; the name is dropped.
bool TFkvNaplo::munkaszameditXExit()
{
    if (TowardsPardonOrList())
        return true;
    const QByteArray code = FieldBytes(munkaszamedit, 12);
    if (code.trimmed().isEmpty())
        return true;
    bool found = false;
    JobName(code, found);
    return found || Refuse(QStringLiteral("A munkaszám hiányzik a törzsből"), QString::fromLatin1(code));
}

// A blank code gives no name and no read, so a filter left empty costs nothing. The copy into the
// key comes before that test, so even a blank code must be 8 bytes long.
QString TFkvNaplo::AccountName(const QByteArray& code)
{
    schema::SZAMLA_Record account{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    if (code.trimmed().isEmpty() || !QuietOp(*man_->Szamla(), op::kGetEqual, &account, sizeof account, 0, key))
        return QString();
    return TPrfStdFields::FromDbText(QByteArrayView(account.nev, sizeof account.nev)).trimmed();
}

// found is set on every call and tells a missing job from one whose name is blank, which the
// returned text alone could not. The code needs at least 12 bytes, the width copied into the key.
QString TFkvNaplo::JobName(const QByteArray& code, bool& found)
{
    schema::MUSZAM_Record job{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 12);
    found = QuietOp(*man_->Muszam(), op::kGetEqual, &job, sizeof job, 0, key);
    return found ? TPrfStdFields::FromDbText(QByteArrayView(job.nev, sizeof job.nev)).trimmed() : QString();
}

std::unique_ptr<listings::TListingWork> TFkvNaplo::PrepareRun()
{
    TJournalParams params;
    params.account = FieldBytes(fszamla, 8);
    params.counterAccount = FieldBytes(eszamla, 8);
    params.job = FieldBytes(munkaszamedit, 12);
    // The names are read from the same bytes that go into the parameters, so code and name belong
    // together even if a field was left through a button and never checked.
    params.accountName = AccountName(params.account);
    params.counterName = AccountName(params.counterAccount);
    bool found = false;
    // JobName does not test for a blank code itself, so the caller does. The flag is not needed
    // here: an unknown job leaves the name empty and the run goes on.
    if (!params.job.trimmed().isEmpty())
        params.jobName = JobName(params.job, found);
    params.from = TolDat->GetDate();
    params.to = IgDat->GetDate();
    params.includeType = VoucherTypeFilter();
    params.texts = ListTexts;
    return std::make_unique<TLedgerJournal>(std::move(params));
}

QWidget* CreateFkvNaplo(QWidget* owner)
{
    // The parent is the top-level window around owner, even when owner is a control deep inside
    // it; a null owner gives a window without a parent.
    return new TFkvNaplo(owner ? owner->window() : nullptr);
}

} // namespace ledger
