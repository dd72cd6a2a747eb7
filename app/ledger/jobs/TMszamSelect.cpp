/*
 * Collects a job mask, an account range, dates and ticked voucher types, and makes the job check
 * run from them. The start button follows the mask field, and PrepareRun tests the mask once more
 * before it builds anything. Window position and ticks are read from the user's registry settings
 * at the first show and written back on closing, unless a run is going on. Ticks are tied to
 * voucher types by row number, in the stored block as well as in the run's parameters.
 */
#include "app/ledger/jobs/TMszamSelect.h"

#include "app/ledger/ListingFields.h"
#include "app/ledger/jobs/JobCheck.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ledger::jobs {

using picklists::TCodePick;

namespace {

// The window's place and the ticks of the voucher types, under its name.
#pragma pack(push, 1)
struct TMszamSelectPlacement {
    // The block is stored byte for byte, so field order and sizes are a file format: two 4-byte
    // numbers and 15 ticks make 23 bytes. Changing them makes settings already stored unreadable
    // or misread.
    int32_t top, left;
    uint8_t ticked[kVoucherTypes];
};
#pragma pack(pop)
static_assert(sizeof(TMszamSelectPlacement) == 23);

} // namespace

TMszamSelect::TMszamSelect(QWidget* owner)
    : TListingForm(owner, QStringLiteral("MszamSelect"), QStringLiteral("Munkaszámok vizsgálata"),
                   QStringLiteral("FKV682"), {}, true)
{
    Mszam = MakeListingField(ParamGroup, "Mszam", QStringLiteral("&Munkaszám:"), 12, false);
    ParamLayout->addWidget(Mszam);
    auto* accounts = new QWidget(ParamGroup);
    auto* accountLayout = new QHBoxLayout(accounts);
    accountLayout->setContentsMargins(0, 0, 0, 0);
    TolSzamla = MakeListingField(accounts, "TolSzamla", QStringLiteral("Fokönyvi számla:"), 8, false);
    IgSzamla = MakeListingField(accounts, "IgSzamla", QString(), 8, false);
    accountLayout->addWidget(TolSzamla);
    accountLayout->addWidget(new QLabel(QStringLiteral("-tól"), accounts));
    accountLayout->addWidget(IgSzamla);
    accountLayout->addWidget(new QLabel(QStringLiteral("-ig"), accounts));
    accountLayout->addStretch();
    ParamLayout->addWidget(accounts);
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    CBbtip = new TBizTipBox(ParamGroup);
    CBbtip->setObjectName(QStringLiteral("CBbtip"));
    CBbtip->setFlow(QListView::TopToBottom);
    CBbtip->setWrapping(true);
    // With this policy Qt builds the pop-up menu from the widget's own actions, so adding the two
    // actions below is enough.
    CBbtip->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* all = new QAction(QStringLiteral("Mindent kijelöl"), CBbtip);
    all->setObjectName(QStringLiteral("MnuAll"));
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The shortcut works while the list itself has the focus; elsewhere Ctrl+A keeps its usual
    // meaning, such as selecting the text of an edit field.
    all->setShortcutContext(Qt::WidgetShortcut);
    connect(all, &QAction::triggered, this, [this] { MnuAllClick(); });
    auto* none = new QAction(QStringLiteral("Kijelölést megszüntet"), CBbtip);
    none->setObjectName(QStringLiteral("MnuSelectDel"));
    connect(none, &QAction::triggered, this, [this] { MnuSelectDelClick(); });
    CBbtip->addActions({all, none});
    ParamLayout->addWidget(CBbtip);
    ProcessBar->SetInfoCaption(QStringLiteral("Biz.tip.:"));
    EnableOnEnter(BtnLista, true, {Mszam, TolSzamla, IgSzamla});
    EnableOnEnter(BtnLista, false, {TolDat, IgDat});
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    connect(Mszam, &TCustomSuperIO::OnChange, this, [this] { MszamChange(); });
    man_ = new TTopMan(this);
    TCodePick* accountPick = TCodePick::Accounts(this, *man_);
    picks_ = {{Mszam, TCodePick::Jobs(this, *man_)}, {TolSzamla, accountPick}, {IgSzamla, accountPick}};
    // No change signal has come yet, so the start button is set by hand to match the empty mask.
    MszamChange();
    resize(600, 420);
    Mszam->setFocus();
}

TMszamSelect::~TMszamSelect() = default;

// "&Feldolgozás" only with a mask.
void TMszamSelect::MszamChange()
{
    Karton->setEnabled(!Mszam->Text().trimmed().isEmpty());
}

void TMszamSelect::MnuAllClick()
{
    for (int i = 0; i < CBbtip->count(); ++i)
        CBbtip->item(i)->setCheckState(Qt::Checked);
}

void TMszamSelect::MnuSelectDelClick()
{
    for (int i = 0; i < CBbtip->count(); ++i)
        CBbtip->item(i)->setCheckState(Qt::Unchecked);
}

void TMszamSelect::LoadPlacement()
{
    TMszamSelectPlacement placement{};
    // With nothing stored the window is centred on its screen and the ticks stay as the list box
    // set them.
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement)) {
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    move(placement.left, placement.top);
    // Both limits matter: the block holds kVoucherTypes ticks, while the list may show fewer rows.
    for (int type = 0; type < kVoucherTypes && type < CBbtip->count(); ++type)
        CBbtip->item(type)->setCheckState(placement.ticked[type] ? Qt::Checked : Qt::Unchecked);
}

void TMszamSelect::SavePlacement()
{
    // The vertical position comes first in the block, so y() stands before x(). Ticks without a
    // row in the list stay zero.
    TMszamSelectPlacement placement{int32_t(y()), int32_t(x()), {}};
    for (int type = 0; type < kVoucherTypes && type < CBbtip->count(); ++type)
        placement.ticked[type] = CBbtip->item(type)->checkState() == Qt::Checked;
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TMszamSelect::showEvent(QShowEvent* event)
{
    TListingForm::showEvent(event);
    // A window can be shown again after being hidden. Reading the settings a second time would
    // throw away the user's current ticks and position.
    if (placementRead_)
        return;
    placementRead_ = true;
    LoadPlacement();
}

void TMszamSelect::closeEvent(QCloseEvent* event)
{
    // During a run nothing is stored; the event goes to the base class in either case.
    if (!Running())
        SavePlacement();
    TListingForm::closeEvent(event);
}

void TMszamSelect::BtnListaClick()
{
    picks_.OpenForLastField();
}

std::unique_ptr<listings::TListingWork> TMszamSelect::PrepareRun()
{
    // An empty mask gives no work object, whatever the state of the start button.
    if (Mszam->Text().trimmed().isEmpty())
        return nullptr;
    TJobCheckParams params;
    params.mask = Mszam->Text();
    for (int type = 0; type < kVoucherTypes && type < CBbtip->count(); ++type) {
        params.types[size_t(type)] = CBbtip->item(type)->checkState() == Qt::Checked;
        // Names are added for unticked types too, so that a name's index equals its type number.
        // Skipping one would shift the names after it.
        params.typeNames << CBbtip->item(type)->text();
    }
    params.fromAccount = FieldBytes(TolSzamla, 8);
    // A blank upper account opens the range to the top: eight nines sort at or above any
    // eight-digit code.
    params.toAccount = IgSzamla->Text().trimmed().isEmpty() ? QByteArray("99999999") : FieldBytes(IgSzamla, 8);
    params.from = TolDat->GetDate();
    params.to = IgDat->GetDate();
    params.period = TPrfStdDates::DatumToStr(params.from) + QStringLiteral(" - ") + TPrfStdDates::DatumToStr(params.to);
    params.texts = ListTexts;
    return std::make_unique<TJobCheck>(std::move(params));
}

QWidget* CreateMszamSelect(QWidget* owner)
{
    return new TMszamSelect(owner ? owner->window() : nullptr);
}

} // namespace ledger::jobs
