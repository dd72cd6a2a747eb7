/*
 * Collects a job-number mask, a date range and an account group, and packs them into the
 * parameters of a job analysis run. The constructor builds the fields and wires the list button to
 * the job pick list; PrepareRun later reads the fields as they stand and makes the work object.
 */
#include "app/ledger/jobs/TMszamElemzes.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/jobs/JobAnalysis.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace ledger::jobs {

TMszamElemzes::TMszamElemzes(QWidget* owner)
    : TListingForm(owner, QStringLiteral("MszamElemzes"), QStringLiteral("Munkaszám elemzés"),
                   QStringLiteral("FKV63"), {}, true)
{
    munkaszam = MakeListingField(ParamGroup, "munkaszam", QStringLiteral("Munkaszám:"), 12, false);
    ParamLayout->addWidget(munkaszam);
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "SioTol", "SioIg", SioTol, SioIg));
    ListaTip = new TRadioGroup(QStringLiteral("Listázási kapcsolók"),
                               {QStringLiteral("Mérleg számlák [1,2,3,4]"), QStringLiteral("Eredmény számlák [5,8,9]"),
                                QStringLiteral("Csak 6,7 számlák"), QStringLiteral("Minden számla")},
                               this, false);
    ListaTip->setObjectName(QStringLiteral("ListaTip"));
    // A group is chosen from the start, so PrepareRun finds a valid index even if the user never
    // touches the switches.
    ListaTip->SetItemIndex(0);
    ParamLayout->addWidget(ListaTip);
    ProcessBar->SetInfoCaption(QStringLiteral("Munkaszám:"));
    EnableOnEnter(BtnLista, true, {munkaszam});
    EnableOnEnter(BtnLista, false, {SioTol, SioIg});
    man_ = new TTopMan(this);
    picklists::TCodePick* jobPick = picklists::TCodePick::Jobs(this, *man_);
    // With a single code field there is nothing to choose between, so the button opens the list
    // for that field directly and no pick table is kept.
    connect(BtnLista, &QPushButton::clicked, this, [this, jobPick] { jobPick->Open(munkaszam); });
    resize(520, 330);
    munkaszam->setFocus();
}

TMszamElemzes::~TMszamElemzes() = default;

std::unique_ptr<listings::TListingWork> TMszamElemzes::PrepareRun()
{
    TJobAnalysisParams params;
    params.mask = munkaszam->Text().toLatin1();
    // Trailing blanks would count as part of the mask, so "AB12  " becomes "AB12". Leading and
    // inner blanks stay, and a field of blanks gives an empty mask.
    while (params.mask.endsWith(' '))
        params.mask.chop(1);
    params.from = SioTol->GetDate();
    params.to = SioIg->GetDate();
    // The button's position is cast straight to the enumeration: 0 is the first caption, 3 the
    // last. Reordering the captions without the enumeration would select the wrong accounts.
    params.accounts = TJobAccounts(ListaTip->ItemIndex());
    params.jobsFromItems = Sysr().mszamtip;
    params.includeType = VoucherTypeFilter();
    params.period = TPrfStdDates::DatumToStr(params.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(params.to);
    params.texts = ListTexts;
    return std::make_unique<TJobAnalysis>(std::move(params));
}

QWidget* CreateMszamElemzes(QWidget* owner)
{
    return new TMszamElemzes(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
