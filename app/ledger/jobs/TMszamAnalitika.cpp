/*
 * Builds the parameter window of two job-number listings and turns its fields into the parameters
 * of a run. The constructor lays out the fields, then ties the job and account fields to pick
 * lists that read through man_. On leaving a field a job number is looked up and a missing one
 * merely reported, while accounts are checked in PrepareRun, where an unknown one prevents the
 * run. The oneAccount_ flag decides both the layout and which listing object PrepareRun hands
 * back.
 */
#include "app/ledger/jobs/TMszamAnalitika.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/jobs/JobAnalytics.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <cstring>

namespace ledger::jobs {

using picklists::TCodePick;

namespace op = engine::op;

namespace {

// Adding the fields to the layout makes the row their parent, whatever parent they were created
// with. With a null upper field the row ends after the "-tól" label.
QWidget* RangeRow(QWidget* parent, TSuperIO* from, TSuperIO* to)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A code field asks for no width of its own: without these the row
    // squeezes it to nothing before the stretch.
    from->setMinimumWidth(260);
    if (to)
        to->setMinimumWidth(110);
    layout->addWidget(from);
    layout->addWidget(new QLabel(QStringLiteral("-tól"), row));
    if (to) {
        layout->addWidget(to);
        layout->addWidget(new QLabel(QStringLiteral("-ig"), row));
    }
    layout->addStretch();
    return row;
}

} // namespace

TJobAnalyticsForm::TJobAnalyticsForm(QWidget* owner, const QString& objectName, const QString& caption,
                                     const QString& listCode, bool oneAccount)
    : TListingForm(owner, objectName, caption, listCode, {}, true), oneAccount_(oneAccount)
{
    TolMszam = MakeListingField(ParamGroup, "TolMszam", QStringLiteral("&Munkaszám:"), 12, false);
    IgMszam = MakeListingField(ParamGroup, "IgMszam", QString(), 12, false);
    ParamLayout->addWidget(RangeRow(ParamGroup, TolMszam, IgMszam));
    TolSzamla = MakeListingField(ParamGroup, "TolSzamla", QStringLiteral("Fokönyvi &számla:"), 8, false);
    // In the one-account window this pointer stays null, so code that touches it has to test it
    // first, as AccountKnown, PrepareRun and the pick table below do.
    if (!oneAccount)
        IgSzamla = MakeListingField(ParamGroup, "IgSzamla", QString(), 8, false);
    ParamLayout->addWidget(oneAccount ? static_cast<QWidget*>(TolSzamla) : RangeRow(ParamGroup, TolSzamla, IgSzamla));
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "SioTol", "SioIg", SioTol, SioIg));
    ProcessBar->SetInfoCaption(oneAccount ? QStringLiteral("Munkaszám:") : QStringLiteral("Számla:"));
    // The dates have no entry in picks_, so there is no list to open from them; they are
    // registered apart from the code fields for that reason.
    EnableOnEnter(BtnLista, false, {SioTol, SioIg});
    if (oneAccount)
        EnableOnEnter(BtnLista, true, {TolMszam, IgMszam, TolSzamla});
    else
        EnableOnEnter(BtnLista, true, {TolMszam, IgMszam, TolSzamla, IgSzamla});
    // The lambdas fetch the member when they run, not when they are made. Account fields get no
    // such handler because PrepareRun checks them.
    TolMszam->OnExit = [this](TCustomSuperIO*) { return JobFieldExit(TolMszam); };
    IgMszam->OnExit = [this](TCustomSuperIO*) { return JobFieldExit(IgMszam); };
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    // The pick lists take the table manager by reference, so it has to be created before them. As
    // a child of the window it is deleted with it.
    man_ = new TTopMan(this);
    TCodePick* jobPick = TCodePick::Jobs(this, *man_);
    TCodePick* accountPick = TCodePick::Accounts(this, *man_);
    // One picker serves both ends of a range; the table tells which field it is opened for.
    picks_ = {{TolMszam, jobPick}, {IgMszam, jobPick}, {TolSzamla, accountPick}};
    if (IgSzamla)
        picks_.Add(IgSzamla, accountPick);
    resize(560, 330);
    TolMszam->setFocus();
}

TJobAnalyticsForm::~TJobAnalyticsForm() = default;

void TJobAnalyticsForm::BtnListaClick()
{
    picks_.OpenForLastField();
}

// A job number the master lacks is told, and kept: the run starts or stops there.
bool TJobAnalyticsForm::JobFieldExit(TSuperIO* field)
{
    // Someone heading for "Pardon" or the list button is giving up or about to choose a code, so a
    // half-typed number must not raise a message then. A blank field is an open bound and needs no
    // lookup.
    QWidget* towards = QApplication::focusWidget();
    if (towards == BtnPardon || towards == BtnLista || field->Text().trimmed().isEmpty())
        return true;
    schema::MUSZAM_Record job{};
    uint8_t key[255] = {};
    // The key is the fixed 12-byte job code, so FieldBytes has to deliver at least 12 bytes here.
    // The rest of the buffer stays zero.
    std::memcpy(key, FieldBytes(field, 12).constData(), 12);
    if (!QuietOp(*man_->Muszam(), op::kGetEqual, &job, sizeof job, 0, key))
        PrfStd().Alert(QStringLiteral("A munkaszám hiányzik a törzsből"), field->Text(), true);
    return true;
}

// A null field (no upper account in this window) and a blank one both count as known, since
// neither limits the range. PrepareRun can therefore pass both account fields without testing
// them.
bool TJobAnalyticsForm::AccountKnown(TSuperIO* field)
{
    if (field == nullptr || field->Text().trimmed().isEmpty())
        return true;
    schema::SZAMLA_Record account{};
    uint8_t key[255] = {};
    std::memcpy(key, FieldBytes(field, 8).constData(), 8);
    if (QuietOp(*man_->Szamla(), op::kGetEqual, &account, sizeof account, 0, key))
        return true;
    PrfStd().Alert(QStringLiteral("Nem található számla (%1)").arg(field->Text()));
    return false;
}

std::unique_ptr<listings::TListingWork> TJobAnalyticsForm::PrepareRun()
{
    // The first unknown account ends the test, so the user gets one message and not two. A null
    // result means there is no work to run.
    if (!AccountKnown(TolSzamla) || !AccountKnown(IgSzamla))
        return nullptr;
    TJobAnalyticsParams params;
    params.fromJob = FieldBytes(TolMszam, 12);
    // Only the one-account listing needs a real starting number. If the master is empty the read
    // fails and the blank bound stays as it was.
    if (oneAccount_ && params.fromJob.trimmed().isEmpty()) {
        // No lower job bound: the master's first job number.
        schema::MUSZAM_Record job{};
        uint8_t key[255] = {};
        if (QuietOp(*man_->Muszam(), op::kGetFirst, &job, sizeof job, 0, key))
            params.fromJob = QByteArray(job.kod, 12);
    }
    params.toJob = UpperJobBound(FieldBytes(IgMszam, 12));
    params.fromAccount = FieldBytes(TolSzamla, 8);
    // A missing or blank upper account becomes eight nines, which sorts at or above any
    // eight-digit account code. With 311 as lower account and nothing above, the range runs from
    // 311 to 99999999.
    params.toAccount = IgSzamla && !IgSzamla->Text().trimmed().isEmpty() ? FieldBytes(IgSzamla, 8)
                                                                        : QByteArray("99999999");
    params.from = SioTol->GetDate();
    params.to = SioIg->GetDate();
    params.movementNames = Sysr().listamegj;
    params.includeType = VoucherTypeFilter();
    params.period = TPrfStdDates::DatumToStr(params.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(params.to);
    params.texts = ListTexts;
    if (oneAccount_)
        return std::make_unique<TJobAnalyticsOneAccount>(std::move(params));
    return std::make_unique<TJobAnalytics>(std::move(params));
}

TMszamAnalitika::TMszamAnalitika(QWidget* owner)
    : TJobAnalyticsForm(owner, QStringLiteral("MszamAnalitika"), QStringLiteral("Munkaszámok analitikája"),
                        QStringLiteral("FKV68"), false)
{
}

TMszamAnal1::TMszamAnal1(QWidget* owner)
    : TJobAnalyticsForm(owner, QStringLiteral("MszamAnal1"), QStringLiteral("Analitika egy főkönyviszámra"),
                        QStringLiteral("FKV681"), true)
{
}

QWidget* CreateMszamAnalitika(QWidget* owner)
{
    // The top-level window becomes the owner, not the control that was passed in, so the form does
    // not depend on the life of an inner widget.
    return new TMszamAnalitika(owner ? owner->window() : nullptr);
}

QWidget* CreateMszamAnal1(QWidget* owner)
{
    return new TMszamAnal1(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
