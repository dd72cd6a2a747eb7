/*
 * Takes a period and an asset number and runs the depreciation over them while the dialog shows
 * the progress. The constructor proposes a period within the business year, and DateExit moves
 * typed dates into that year. BtnLista1Click opens the asset list, whose choice is picked up in
 * event when the dialog becomes active again. BtnRendbenClick locks the controls for the run and
 * closes the dialog afterwards, or unlocks them and shows the message when the run throws an
 * Exception.
 */
#include "app/assets/TTAELeiras.h"

#include "app/assets/AssetListStatus.h"
#include "app/assets/rules/DepreciationRun.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/picklists/assets/TEszkozLis.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/DateHelpers.h"
#include "base/helpers/WindowOps.h"
#include "base/records/TTopFile.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace assets {
namespace {

// An empty caption switches the caption off, which lets the second date stand directly beside the
// first.
TSuperIO* TAELeirasField(QWidget* parent, const char* name, const QString& caption, QChar type, int length)
{
    auto* field = new TSuperIO(parent);
    field->setObjectName(QLatin1String(name));
    field->SetEditEnabled(true);
    field->SetCaptionEnabled(!caption.isEmpty());
    field->SetCaption(caption);
    field->SetCaptionWidth(110);
    field->SetMaxLength(length);
    field->SetValueType(type);
    // The date type sizes the edit by its mask: the width is set after it.
    field->SetEditWidth(type == u'y' ? 100 : 130);
    field->setFixedHeight(22);
    return field;
}

} // namespace

TTAELeiras::TTAELeiras(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("TAELeiras"));
    setWindowTitle(QStringLiteral("Amortizáció"));
    // Closing deletes the dialog, so it has to be created with new, and Taken() can be asked only
    // while it still exists.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    BorvikaHeader = new TBorvikaHeader(this);
    layout->addWidget(BorvikaHeader);
    ProcessBar = new QProgressBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);

    TolDat = TAELeirasField(this, "TolDat", QStringLiteral("Leírási időszak:"), u'y', 10);
    TolDat->SetPostScriptEnabled(true);
    TolDat->SetPostScript(QStringLiteral("-tól"));
    IgDat = TAELeirasField(this, "IgDat", QString(), u'y', 10);
    IgDat->SetPostScriptEnabled(true);
    IgDat->SetPostScript(QStringLiteral("-ig"));
    TolDat->SetPostScriptWidth(30);
    IgDat->SetPostScriptWidth(30);
    TolDat->setMinimumWidth(250);
    IgDat->setMinimumWidth(120);
    auto* period = new QHBoxLayout;
    period->addWidget(TolDat);
    period->addWidget(IgDat);
    period->addStretch();
    layout->addLayout(period);
    EszkozKod = TAELeirasField(this, "EszkozKod", QStringLiteral("Tárgyi eszköz:"), u's', 16);
    layout->addWidget(EszkozKod);

    // The business year's first day to the end of this month, or to the
    // year's end when this month lies in another year.
    PackedDate from;
    BusinessYear().YearStartDatum(from);
    TolDat->SetDate(from);
    PackedDate to;
    TPrfStdDates::DateToDatum(to, LastOfMonth(TPrfStdDates::DatumToDate(TPrfStdDates::Today)));
    PackedDate yearEnd;
    BusinessYear().YearEndDatum(yearEnd);
    // In March of the business year the period ends on 31 March. If today already lies in the
    // following year, the years differ and the business year's last day is proposed.
    if (to.Year != PrgIni().YearShort())
        to = yearEnd;
    IgDat->SetDate(to);
    for (TSuperIO* field : {TolDat, IgDat})
        field->OnExit = [this, field](TCustomSuperIO*) {
            DateExit(field);
            return true;
        };

    BtnRendben = new TBtnRendben(this);
    BtnLista1 = new TBtnLista(this);
    BtnLista1->setObjectName(QStringLiteral("BtnLista1"));
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnLista1, BtnPardon}));
    connect(BtnRendben, &QPushButton::clicked, this, &TTAELeiras::BtnRendbenClick);
    connect(BtnLista1, &QPushButton::clicked, this, &TTAELeiras::BtnLista1Click);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    AssetList = new TEszkozLis(this);
    AssetList->lista->AssignTopFile(man_->Eszkoz());
    AssetList->lista->OnLsFilter = [this](TLstd*, uint8_t phase) { return AssetListFilter(phase); };
    resize(520, 220);
}

TTAELeiras::~TTAELeiras() = default;

// Only the answer in lsData decides about a row; the other phases answer true. Without a record in
// the buffer there is nothing to judge.
bool TTAELeiras::AssetListFilter(uint8_t phase)
{
    const auto* asset = static_cast<const schema::ESZKOZ_Record*>(AssetList->lista->Buffer);
    if (asset == nullptr)
        return true;
    if (phase == TLstd::lsData)
        return asset->stat != 0;
    if (phase == TLstd::lsHipos)
        ShowAssetParties(*AssetList, *asset, man_->Ctorzs(), man_->Ugyfel());
    return true;
}

void TTAELeiras::BtnLista1Click()
{
    // Emptied first, so the buffer holds nothing of an earlier choice. The new one arrives in
    // event, not here.
    chosen_ = {};
    AssetList->lista->Execute(&chosen_);
}

// The end of the list shows itself as this window becoming active again. The exit code is looked
// at only for that event, and the base still handles every event.
bool TTAELeiras::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && TakePickListChoice(AssetList->lista->ExitCode))
        EszkozKod->SetText(ledger::GetText(chosen_.lszam, sizeof chosen_.lszam));
    return QDialog::event(event);
}

void TTAELeiras::DateExit(TSuperIO* field)
{
    PackedDate date = field->GetDate();
    BusinessYear().MoveIntoBusinessYear(date);
    // Written back into the field so that the user sees the date the run will use.
    field->SetDate(date);
}

// Nothing starts unless DepreciationPeriodStarts accepts the period. The controls are released on
// both ways out of the run, before the message is shown or the dialog closes.
void TTAELeiras::BtnRendbenClick()
{
    const PackedDate from = TolDat->GetDate();
    const PackedDate to = IgDat->GetDate();
    if (!DepreciationPeriodStarts(from, to))
        return;
    BorvikaHeader->StartAnimation();
    // The range ends at the record count less one; an empty file would give -1, which is raised to
    // 0.
    ProcessBar->setRange(0, std::max(0, man_->Eszkoz()->RecordCount() - 1));
    ProcessBar->setValue(0);
    DisableControls(this);
    try {
        taken_ = RunDepreciation(*man_, from, to, EszkozKod->Text(), [this](int taken) {
            ProcessBar->setValue(taken);
            // Lets the bar and the animation repaint during the long run. User input is held back,
            // so a click cannot start a second run or close the dialog while the loop still uses
            // it.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const Exception& error) {
        // The dialog stays open after a failure, so the period or the asset can be changed and the
        // run repeated.
        BorvikaHeader->StopAnimation();
        EnableControls(this);
        PrfStd().Alert(error.Message());
        return;
    }
    BorvikaHeader->StopAnimation();
    EnableControls(this);
    close();
}

QWidget* CreateTAELeiras(QWidget* owner)
{
    return new TTAELeiras(owner ? owner->window() : nullptr);
}

} // namespace assets
