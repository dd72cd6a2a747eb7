/*
 * Produces the VAT return as a listing and lets the user check and close the period afterwards.
 * PrepareRun turns the window's switches, period and dates into parameters for a TAfaThread, whose
 * Execute does the calculation and writes the pages. RunEnded then passes the listed amounts to
 * the check listing and reveals the menu commands. Those commands work from the parameters and
 * result kept in the last run, so changing the selection later does not affect them. The period is
 * either a month or a quarter item, and without one no run starts.
 */
#include "app/tax/TAfabevallasEU.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/tax/TFKW19View.h"
#include "app/tax/TfrmTermForg.h"
#include "app/tax/rules/VatClosure.h"
#include "app/tax/rules/VatReturnSheet.h"
#include "app/vouchers/procedures/Lookups.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/report/TF1Pri.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tax {

namespace {

// These values index the check boxes, so they have to follow the order of the captions passed to
// TListingForm in the constructor.
enum TSwitch { Analitika, Undeclared, Declared, EarlierDeductible };

// The file name carries two digits of the year, and adding 100 first keeps the remainder from
// going negative: 2025 gives "25", 5 gives "05" and -1 gives "99".
bool YearFileExists(int year)
{
    const QString name = QStringLiteral("BIZFEJ%1.BDT").arg((year + 100) % 100, 2, 10, QLatin1Char('0'));
    return engine::RecordFileExists(FindFileNoCase(PrgIni().DataDir, name).toStdString());
}

} // namespace

// Takes everything it needs by value, so the run does not have to read the window's controls. The
// table managers are still open here and are filled in by Execute.
TAfaThread::TAfaThread(TVatRunParams params, bool withPrevious, bool withNext, QStringList layout,
                       QString periodCaption)
    : params_(std::move(params)), withPrevious_(withPrevious), withNext_(withNext), layout_(std::move(layout)),
      periodCaption_(std::move(periodCaption))
{
}

void TAfaThread::Execute(listings::TListingRun& run)
{
    // The other years' managers are made on the thread that reads through them.
    std::unique_ptr<TTopMan> previous, next;
    if (withPrevious_) {
        previous = std::make_unique<TTopMan>();
        // Adding 99 steps one year back without going below zero: 2024 gives 23 and 2000 gives 99.
        // The next year wraps the same way, 1999 giving 0.
        previous->Year = (params_.year + 99) % 100;
    }
    if (withNext_) {
        next = std::make_unique<TTopMan>();
        next->Year = (params_.year + 1) % 100;
    }
    // The managers go into a local copy because they end with this function. params_ outlives it
    // and is read later through Params(), so it must not hold pointers to them.
    TVatRunParams params = params_;
    params.current = &run.Man();
    params.previous = previous.get();
    params.next = next.get();
    TVatReturnRun vatRun(params, result_);
    vatRun.Stopped = [&run] { return run.Stopped(); };
    // The id is copied into the inner function, which therefore does not depend on the caller's
    // string still existing when it is called.
    vatRun.Action = [&run](const QString& id) { run.Progress([id] { return id; }); };
    vatRun.Execute();
    // A stopped calculation has incomplete totals, so no page is written from them.
    if (result_.stopped)
        return;
    const TReturnPageHead head = ReturnPageHead(layout_, periodCaption_);
    // The header callback needs the printer that is being constructed with it. It reaches it
    // through this pointer, which is set right after construction, so the first page must not
    // begin before then.
    TF1Pri* writer = nullptr;
    TF1Pri pri(run.Book(), [&writer, &head] { WriteReturnPageHeader(*writer, head); },
               QStringLiteral("70,16,16,16"), run.Options().pageFeed);
    writer = &pri;
    pri.NewPage(false);
    // WriteReturn gets a copy, which leaves the totals in result_ as the calculation made them.
    TVatTotals totals = result_.totals;
    // The year selects the generation of the return form, and the layout lines are the ones
    // PrepareRun read for that same year.
    WriteReturn(GenerationOfYear(params_.year), pri, totals, layout_);
}

// Builds the parameter controls and the menu on top of the general listing form. No month or
// quarter is preselected, so the user has to choose one before a run can start.
TAfabevallasEU::TAfabevallasEU(QWidget* owner)
    : TListingForm(owner, QStringLiteral("AfabevallasEU"), QStringLiteral("Adóbevallás"), QString(),
                   {QStringLiteral("Analitika"), QStringLiteral("A be nem vallott tételek"),
                    QStringLiteral("A bevallott tételek"), QStringLiteral("Korábbi be nem vallott levonható")},
                   false)
{
    Karton->setText(QStringLiteral("&Bevallás"));
    Header->setObjectName(QStringLiteral("BorvikaHeader1"));
    BtnPardon->setObjectName(QStringLiteral("BtnPardon1"));
    CheckGroup->setObjectName(QStringLiteral("Kapcsolok"));
    // "B&eállítások" would share E with "&Első negyedév".
    CheckGroup->setTitle(QStringLiteral("Beállítá&sok"));
    CheckGroup->SetColumns(2);
    CheckGroup->SetChecked(Undeclared, true);

    auto* dates = new QWidget(ParamGroup);
    auto* dateLayout = new QHBoxLayout(dates);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    HalmozasTol = MakeListingField(dates, "HalmozasTol", QStringLiteral("Halmozás &dátum:"), 10, true);
    HalmozasIg = MakeListingField(dates, "HalmozasIg", QString(), 10, true);
    HalmozasTol->setMinimumWidth(220);
    HalmozasIg->setMinimumWidth(90);
    dateLayout->addWidget(HalmozasTol);
    dateLayout->addWidget(new QLabel(QStringLiteral("-tól"), dates));
    dateLayout->addWidget(HalmozasIg);
    dateLayout->addWidget(new QLabel(QStringLiteral("-ig"), dates));
    dateLayout->addStretch();
    // The accumulation range starts out as the whole year, from its first day to its last.
    vouchers::SetYearStartDate(*HalmozasTol);
    vouchers::SetYearEndDate(*HalmozasIg);
    ParamLayout->addWidget(dates);

    auto* periods = new QHBoxLayout;
    MonthGroup = new QGroupBox(QStringLiteral("&Havi bevallás"), ParamGroup);
    MonthGroup->setObjectName(QStringLiteral("MonthGroup"));
    auto* monthLayout = new QGridLayout(MonthGroup);
    months_ = new QButtonGroup(this);
    for (int month = 0; month < 12; ++month) {
        auto* button = new QRadioButton(QStringLiteral("%1. hónap").arg(month + 1), MonthGroup);
        button->setObjectName(QStringLiteral("Month%1").arg(month + 1));
        // The button id is the month counted from 0, which Month() returns as it is: January is 0,
        // December 11.
        months_->addButton(button, month);
        // Two columns of six: August, month 7, goes to row 1 of column 1.
        monthLayout->addWidget(button, month % 6, month / 6);
    }
    QuarterGroup = new TRadioGroup(QStringLiteral("&Negyedéves bevallás"),
                                   {QStringLiteral("&Első negyedév"), QStringLiteral("&Második negyedév"),
                                    QStringLiteral("H&armadik negyedév"), QStringLiteral("Ne&gyedik negyedév"),
                                    QStringLiteral("&Teljes év")},
                                   ParamGroup);
    QuarterGroup->setObjectName(QStringLiteral("QuarterGroup"));
    QuarterGroup->SetItemIndex(-1);
    periods->addWidget(MonthGroup);
    periods->addWidget(QuarterGroup);
    ParamLayout->addLayout(periods);
    // idClicked follows a user's click and not setChecked, so clearing the months from
    // QuarterGroupClick does not come back through MonthGroupClick.
    connect(months_, &QButtonGroup::idClicked, this, [this](int) { MonthGroupClick(); });
    connect(QuarterGroup, &TRadioGroup::Clicked, this, [this](int) { QuarterGroupClick(); });

    auto* menuBar = new QMenuBar(this);
    Funkciok = menuBar->addMenu(QStringLiteral("F&unkciók"));
    MnuAdoSave = Funkciok->addAction(QStringLiteral("Adóbevallás lezárás"), this, [this] { MnuAdoSaveClick(); });
    MnuTermForgBe = Funkciok->addAction(QStringLiteral("Termékforgalom beszerzés"), this, [this] { MnuTermForgBeClick(); });
    MnuTermForgKi = Funkciok->addAction(QStringLiteral("Termékforgalom értékesítés"), this, [this] { MnuTermForgKiClick(); });
    Funkciok->addSeparator();
    MnuClose = Funkciok->addAction(QStringLiteral("Kilépés"), this, [this] { close(); });
    MnuAdoSave->setObjectName(QStringLiteral("MnuAdoSave"));
    MnuTermForgBe->setObjectName(QStringLiteral("MnuTermForgBe"));
    MnuTermForgKi->setObjectName(QStringLiteral("MnuTermForgKi"));
    MnuClose->setObjectName(QStringLiteral("MnuClose"));
    // Closing and the two goods traffic lists need a finished run, so RunEnded is what makes them
    // visible.
    for (QAction* action : {MnuAdoSave, MnuTermForgBe, MnuTermForgKi})
        action->setVisible(false);
    layout()->setMenuBar(menuBar);

    const int year = PrgIni().YearText.toInt();
    // Looked up once when the window is made. A neighbouring year without its file gets no manager
    // in the run.
    previousYear_ = YearFileExists(year - 1);
    nextYear_ = YearFileExists(year + 1);
    // The manager comes before the check listing, which is constructed on it.
    man_ = std::make_unique<TTopMan>();
    checkListing_ = std::make_unique<TFKW19View>(this, *man_);
    resize(560, 560);
}

// Defined here, where the types held by the unique_ptr members are complete.
TAfabevallasEU::~TAfabevallasEU() = default;

int TAfabevallasEU::Month() const
{
    return months_->checkedId();
}

// An index without a button, such as -1, clears the selection.
void TAfabevallasEU::SetMonth(int month)
{
    if (QAbstractButton* button = months_->button(month)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the clearing and restored afterwards.
    months_->setExclusive(false);
    for (QAbstractButton* button : months_->buttons())
        button->setChecked(false);
    months_->setExclusive(true);
}

// Month and quarter rule each other out: a click in one group clears the other, here and in
// QuarterGroupClick.
void TAfabevallasEU::MonthGroupClick()
{
    QuarterGroup->SetItemIndex(-1);
}

void TAfabevallasEU::QuarterGroupClick()
{
    SetMonth(-1);
}

// The quarter has precedence, as in PrepareRun. The radio buttons are found in the order they were
// created, which matches ItemIndex. The text still has its access key mark, as in "&Első
// negyedév".
QString TAfabevallasEU::PeriodCaption() const
{
    if (QuarterGroup->ItemIndex() >= 0)
        return QuarterGroup->findChildren<QRadioButton*>().value(QuarterGroup->ItemIndex())->text();
    if (Month() >= 0)
        return months_->button(Month())->text();
    return QString();
}

// Clears the check listing and hides the closing command first, so nothing from an earlier run
// remains on offer while a new one is prepared.
std::unique_ptr<listings::TListingWork> TAfabevallasEU::PrepareRun()
{
    checkListing_->Listing().ClearSheets();
    MnuAdoSave->setVisible(false);
    const int year = PrgIni().YearText.toInt();
    QStringList layout;
    PrfStd().ReadTextLines(LayoutFileName(year), layout, 100);
    // With neither a quarter nor a month chosen there is no period to calculate, and the null
    // result means no run.
    if (QuarterGroup->ItemIndex() < 0 && Month() < 0)
        return nullptr;
    TVatRunParams params;
    params.analytics = CheckGroup->GetChecked(Analitika);
    params.undeclared = CheckGroup->GetChecked(Undeclared);
    params.declared = CheckGroup->GetChecked(Declared);
    params.earlierDeductible = CheckGroup->GetChecked(EarlierDeductible);
    params.quarter = QuarterGroup->ItemIndex();
    // Exactly one of the two is set: the second quarter gives quarter 1 and month -1, May gives
    // quarter -1 and month 4. "Teljes év" is quarter item 4.
    params.month = params.quarter < 0 ? Month() : -1;
    params.accumulateFrom = HalmozasTol->GetAsDateTime();
    params.accumulateUntil = HalmozasIg->GetAsDateTime();
    params.year = year;
    params.byFulfilment = Sysr().afatelj;
    params.outputVatAccount = Sysr().vevoafa;
    params.inputVatAccount = Sysr().szallafa;
    params.ownEuPrefix = OwnCountryCode().toLatin1();
    params.vatArticle = Sysr().tckod;
    return std::make_unique<TAfaThread>(std::move(params), previousYear_, nextYear_, std::move(layout),
                                        PeriodCaption());
}

// Null before the first run, or if the last work is of another type, so each caller tests it.
const TAfaThread* TAfabevallasEU::LastRun() const
{
    return dynamic_cast<const TAfaThread*>(LastWork());
}

void TAfabevallasEU::RunEnded()
{
    // A run that failed or was stopped shows nothing.
    const TAfaThread* run = LastRun();
    if (Result() != listings::Finished || !Viewer() || !run)
        return;
    const TVatRunResult& result = run->Result();
    // An amount whose row the check listing does not know is reported by name, and the remaining
    // amounts are still added.
    for (const TListedAmount& amount : result.rows)
        if (!checkListing_->Listing().AddRow(amount))
            PrfStd().Alert(QStringLiteral("A \"%1\" név nemlétezik!").arg(amount.row));
    // The summaries follow the last row so that they cover all the amounts added above.
    checkListing_->Listing().WriteSummaries();
    MnuTermForgBe->setVisible(true);
    MnuTermForgKi->setVisible(true);
    // The check listing opens just for a run with analytics, and closing the period is offered
    // under the same condition.
    if (run->Params().analytics) {
        checkListing_->Show();
        MnuAdoSave->setVisible(true);
    }
    // Cells missing from the layout are reported last, when the listing and the commands are
    // already in place.
    const QString missing = MissingCellsText(result);
    if (!missing.isEmpty())
        PrfStd().Alert(missing);
}

void TAfabevallasEU::MnuAdoSaveClick()
{
    // The run's vouchers take the run's period, whatever the selection became since.
    const TAfaThread* run = LastRun();
    if (!run)
        return;
    const TVatRunParams& params = run->Params();
    // The stamp is built from the run's year and period, and every listed voucher of the run is
    // stamped with this one value.
    const double stamp = PeriodStamp(params.year, params.quarter, params.month);
    const int count = ListedVoucherCount(run->Result().rows);
    QString period = run->PeriodCaption();
    // Removes the access key mark, so "&Első negyedév" reads "Első negyedév" in the question.
    period.remove(QLatin1Char('&'));
    if (!PrfStd().Confirm(QStringLiteral("A(z) %1 időszak lezárása: %2 bizonylat. Folytatja?").arg(period).arg(count)))
        return;
    try {
        // The stamping goes through a manager of its own, made for this step and released after
        // it. An Exception from either is shown as a message and the window stays open.
        TTopMan man;
        StampListedVouchers(man, run->Result().rows, stamp);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Shows the EU purchases collected by the last run without calculating again. The dialog is filled
// before it opens, and the modal call keeps it alive on the stack until it is closed.
void TAfabevallasEU::MnuTermForgBeClick()
{
    if (const TAfaThread* run = LastRun()) {
        TfrmTermForg dialog(this, QStringLiteral("Közösségi termékforgalmazás, beszerzés"));
        dialog.FillTermForg(run->Result().euPurchases);
        ShowModalScripted(&dialog);
    }
}

// The counterpart for EU sales, from the same run result.
void TAfabevallasEU::MnuTermForgKiClick()
{
    if (const TAfaThread* run = LastRun()) {
        TfrmTermForg dialog(this, QStringLiteral("Közösségi termékforgalmazás, értékesítés"));
        dialog.FillTermForg(run->Result().euSales);
        ShowModalScripted(&dialog);
    }
}

// The parent is the owner's top-level window, not the inner widget that may have been passed.
// Without an owner the form has no parent, and the caller has to see to its deletion.
QWidget* CreateAfabevallasEU(QWidget* owner)
{
    return new TAfabevallasEU(owner ? owner->window() : nullptr);
}

} // namespace tax
