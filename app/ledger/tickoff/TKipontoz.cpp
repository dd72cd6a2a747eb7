/*
 * Builds the parameter window of the tick-off list, checks its codes as fields are left, and fills
 * the parameters of a TTickOffListing work. Two checkable buttons each control a tolerance field,
 * which is hidden while its button is down; the menu toggles the same buttons. The exit checks
 * read the master files through man_ and are skipped when the focus goes to one of the buttons
 * named in FocusLeftForButton. Window position and both tolerances are read at the end of the
 * constructor and saved when a close is accepted.
 */
#include "app/ledger/tickoff/TKipontoz.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/tickoff/TickOffListing.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/helpers/ControlHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace ledger {
namespace {

// What the window keeps of itself between sessions.
#pragma pack(push, 1)
struct TPlacement {
    int32_t top;
    int32_t left;
    float partnerTolerance;
    float invoiceTolerance;
};
#pragma pack(pop)
// Four fields of 4 bytes make 16. The struct is stored as raw bytes, so a new order or size would
// misread what users have already saved.
static_assert(sizeof(TPlacement) == 16);

// The values are positions in the caption list given to the base constructor, so both must change
// together: SwitchOverdue is 2, the third caption.
enum TSwitch { SwitchSuspense, SwitchWithoutInvoice, SwitchOverdue, SwitchItemList };

// Three decimals are shown, so 0.9f becomes "0.900" although the float is not exactly 0.9.
QString ToleranceText(float value)
{
    return QString::number(double(value), 'f', 3);
}

float ToleranceOf(TSuperIO* field)
{
    return float(TPrfStdNumbers::StrToNum(field->Text().trimmed()));
}

} // namespace

TKipontoz::TKipontoz(QWidget* owner)
    : TListingForm(owner, QStringLiteral("Kipontoz"), QStringLiteral("ftol"), QStringLiteral("FKV72"),
                   {QStringLiteral("Csak a függő tételek"), QStringLiteral("Függő tételek számla nélkül"),
                    QStringLiteral("Csak lejárt számlákra"), QStringLiteral("\"Gandroz\" lista")},
                   true)
{
    fszamla = MakeListingField(ParamGroup, "fszamla", QStringLiteral("Főkönyvi szám:"), 8, false);
    fszamla->SetPostScriptEnabled(true);
    fszamla->SetPostScriptWidth(260);
    RBtnVevo = new QRadioButton(QStringLiteral("&Vevő szla"), ParamGroup);
    // One button of the pair is checked from the start. PrepareRun asks only about RBtnSzallito,
    // so this choice gives mainType 1.
    RBtnVevo->setChecked(true);
    RBtnSzallito = new QRadioButton(QStringLiteral("S&zállító szla"), ParamGroup);
    tolugyf = MakeListingField(ParamGroup, "tolugyf", QStringLiteral("Ügyfélkód:"), 6, false);
    igugyf = MakeListingField(ParamGroup, "igugyf", QString(), 6, false);
    munkaszamedit = MakeListingField(ParamGroup, "munkaszamedit", QStringLiteral("Munkaszám:"), 12, false);
    partnernull = new TXSpeedButton(ParamGroup);
    partnernull->setText(QStringLiteral("Nulla egyenleg (partner)"));
    partnernull->setCheckable(true);
    partnerdif = MakeListingField(ParamGroup, "partnerdif", QString(), 5, false, 0);
    // A starting value only: ReadPlacement replaces it when a saved record exists.
    partnerdif->SetText(ToleranceText(0.9f));
    szamlanull = new TXSpeedButton(ParamGroup);
    szamlanull->setText(QStringLiteral("Nulla egyenleg (számla)"));
    szamlanull->setCheckable(true);
    szamladif = MakeListingField(ParamGroup, "szamladif", QString(), 5, false, 0);
    szamladif->SetText(ToleranceText(0.9f));
    // The check boxes are made by the base class from the captions; these members only point to
    // them.
    FuggoChk = CheckGroup->Button(SwitchSuspense);
    SzamlaChk = CheckGroup->Button(SwitchWithoutInvoice);
    LejartChk = CheckGroup->Button(SwitchOverdue);
    GandrozChk = CheckGroup->Button(SwitchItemList);
    NameObjects({{RBtnVevo, "RBtnVevo"},
                 {RBtnSzallito, "RBtnSzallito"},
                 {partnernull, "partnernull"},
                 {szamlanull, "szamlanull"},
                 {FuggoChk, "FuggoChk"},
                 {SzamlaChk, "SzamlaChk"},
                 {LejartChk, "LejartChk"},
                 {GandrozChk, "GandrozChk"},
                 {ProcessBar, "ProcBar"}});

    ParamLayout->addWidget(ListingRow(ParamGroup, {fszamla}));
    ParamLayout->addWidget(
        ListingRow(ParamGroup, {new QLabel(QStringLiteral("Folyószámla tip.:"), ParamGroup), RBtnVevo, RBtnSzallito}));
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    ParamLayout->addWidget(ListingRow(ParamGroup, {tolugyf, new QLabel(QStringLiteral("-tól"), ParamGroup), igugyf,
                                                   new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    ParamLayout->addWidget(munkaszamedit);
    ParamLayout->addWidget(ToleranceRow(partnernull, partnerdif));
    ParamLayout->addWidget(ToleranceRow(szamlanull, szamladif));
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));

    // The menu toggles the two zero-balance buttons.
    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(QStringLiteral("P&rogramkezelés"));
    for (auto [button, text, key] : {std::tuple{partnernull, "&Nulla egynleg (Partner)", Qt::Key_F1},
                                     std::tuple{szamlanull, "N&ulla egynleg (Számla)", Qt::Key_F2}}) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setShortcut(QKeySequence(Qt::CTRL | key));
        // The pointer is copied into the lambda, because the loop's own binding is gone when the
        // action is triggered.
        connect(action, &QAction::triggered, this, [this, button = button] {
            // The shortcuts do nothing during a run. Otherwise toggle() works like a press of the
            // button, so the tolerance field is hidden or shown as well.
            if (!Running())
                button->toggle();
        });
    }
    layout()->setMenuBar(menuBar);

    EnableOnEnter(BtnLista, true, {fszamla, tolugyf, igugyf, munkaszamedit});
    EnableOnEnter(BtnLista, false, {TolDat, IgDat, partnerdif, szamladif});
    fszamla->OnExit = [this](TCustomSuperIO*) { return fszamlaXExit(); };
    tolugyf->OnExit = [this](TCustomSuperIO*) { return partnerXExit(tolugyf); };
    igugyf->OnExit = [this](TCustomSuperIO*) { return partnerXExit(igugyf); };
    munkaszamedit->OnExit = [this](TCustomSuperIO*) { return munkaszameditXExit(); };
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });

    man_ = new TTopMan(this);
    picklists::TCodePick* partnerPick = picklists::TCodePick::Partners(this, *man_);
    picklists::TCodePick* accountPick = picklists::TCodePick::Accounts(this, *man_);
    // The account pick needs its own handler to show the name beside the code. The text must be
    // set first, as the name is looked up from the field.
    accountPick->SetOnChosen([this, accountPick](const QByteArray& account) {
        fszamla->SetText(accountPick->Code(account));
        fszamla->SetPostScript(man_->SzamlaName(fszamla->Text().trimmed()));
    });
    picks_ = {{tolugyf, partnerPick},
              {igugyf, partnerPick},
              {munkaszamedit, picklists::TCodePick::Jobs(this, *man_)},
              {fszamla, accountPick}};
    resize(560, 560);
    // Read after both tolerance fields have been created and given their defaults, since it
    // overwrites them.
    ReadPlacement();
    fszamla->setFocus();
}

TKipontoz::~TKipontoz() = default;

// A zero-balance button hides its tolerance while it is down.
QWidget* TKipontoz::ToleranceRow(QToolButton* button, TSuperIO* field)
{
    auto* caption = new QLabel(QStringLiteral("eltérés felett"), ParamGroup);
    // The button is up when the row is made, so field and caption start visible and need no first
    // call.
    connect(button, &QToolButton::toggled, this, [field, caption](bool down) {
        field->setVisible(!down);
        caption->setVisible(!down);
    });
    return ListingRow(ParamGroup, {button, field, caption});
}

void TKipontoz::ReadPlacement()
{
    TPlacement placement{};
    // With no saved record the window keeps its default position and tolerances.
    if (!PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement))
        return;
    move(placement.left, placement.top);
    partnerdif->SetText(ToleranceText(placement.partnerTolerance));
    szamladif->SetText(ToleranceText(placement.invoiceTolerance));
}

void TKipontoz::SavePlacement()
{
    // The values are in the order of the struct's members, top before left, whereas move() takes
    // left first.
    const TPlacement placement{geometry().top(), geometry().left(), ToleranceOf(partnerdif), ToleranceOf(szamladif)};
    PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
}

void TKipontoz::closeEvent(QCloseEvent* event)
{
    // The base class decides first whether the window may close; after a refused close nothing is
    // saved.
    TListingForm::closeEvent(event);
    if (event->isAccepted())
        SavePlacement();
}

// Leaving a field for "&Pardon", "&Lista" or a direction checks nothing.
bool TKipontoz::FocusLeftForButton() const
{
    // The two direction buttons are included here, so the direction can be changed while a code is
    // still incomplete.
    QWidget* focus = QApplication::focusWidget();
    return focus == BtnPardon || focus == BtnLista || focus == RBtnVevo || focus == RBtnSzallito;
}

bool TKipontoz::fszamlaXExit()
{
    if (FocusLeftForButton())
        return true;
    // A refused account also loses its name, so that the name of an earlier code does not stay
    // beside the new one.
    if (!AccountFieldAccepted(*man_, fszamla, {})) {
        fszamla->SetPostScript(QString());
        return false;
    }
    fszamla->SetPostScript(man_->SzamlaName(fszamla->Text().trimmed()));
    return true;
}

// A partner missing from the master file is told, the field may be left.
bool TKipontoz::partnerXExit(TSuperIO* field)
{
    const QByteArray code = FieldBytes(field, 6);
    if (FocusLeftForButton() || code.trimmed().isEmpty())
        return true;
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    // Unlike a missing job number, which is refused, this only gives a message. The range ends may
    // therefore be codes that no partner has.
    if (!QuietOp(*man_->Ugyfel(), engine::op::kGetEqual, &partner, sizeof partner, 0, key))
        PrfStd().Alert(QStringLiteral("A partner hiányzik a törzsből"), QString::fromLatin1(code).trimmed());
    return true;
}

bool TKipontoz::munkaszameditXExit()
{
    const QByteArray job = FieldBytes(munkaszamedit, 12);
    // A blank job number is accepted without a lookup.
    if (FocusLeftForButton() || job.trimmed().isEmpty())
        return true;
    schema::MUSZAM_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, job.constData(), 12);
    if (!QuietOp(*man_->Muszam(), engine::op::kGetEqual, &record, sizeof record, 0, key))
        return Refuse(QStringLiteral("A munkaszám hiányzik a törzsből"), QString::fromLatin1(job).trimmed());
    return true;
}

void TKipontoz::BtnListaClick()
{
    picks_.OpenForLastField();
}

// Reads every control once and passes plain values on, so the work needs nothing from the window's
// fields later.
std::unique_ptr<listings::TListingWork> TKipontoz::PrepareRun()
{
    TTickOffListingParams p;
    p.mainType = RBtnSzallito->isChecked() ? 2 : 1;
    p.account = FieldBytes(fszamla, 8);
    p.job = FieldBytes(munkaszamedit, 12);
    p.fromPartner = FieldBytes(tolugyf, 6);
    p.toPartner = FieldBytes(igugyf, 6);
    p.from = TolDat->GetDate();
    p.to = IgDat->GetDate();
    // The button of the partner row sets allPartners, that of the invoice row zeroBalance. Each
    // tolerance is passed on even while its field is hidden by the pressed button.
    p.allPartners = partnernull->isChecked();
    p.partnerTolerance = ToleranceOf(partnerdif);
    p.zeroBalance = szamlanull->isChecked();
    p.invoiceTolerance = ToleranceOf(szamladif);
    p.suspenseOnly = FuggoChk->isChecked();
    p.withoutInvoice = SzamlaChk->isChecked();
    p.overdueOnly = LejartChk->isChecked();
    p.itemList = GandrozChk->isChecked();
    p.nlofkv = Sysr().nlofkv;
    p.today = TPrfStdDates::Today;
    const QString account = fszamla->Text().trimmed();
    // Trimming removes the separating space when there is no name: code 311 without a name gives
    // "311", and a blank account without a name gives an empty text.
    p.accountText = (account + u' ' + man_->SzamlaName(account)).trimmed();
    const QString job = munkaszamedit->Text().trimmed();
    // For a blank job the name lookup is skipped and the text stays empty.
    p.jobText = job.isEmpty() ? QString() : (job + u' ' + man_->MuszamName(job)).trimmed();
    p.periodText = TolDat->Text() + u'-' + IgDat->Text();
    p.itemListAccount = QString::number(Sysr().tfkv);
    p.amountDecimals = Sysr().kpkerekit;
    p.texts = ListTexts;
    // The work takes over the parameters by move, so p must not be used after this.
    return std::make_unique<TTickOffListing>(std::move(p));
}

QWidget* CreateKipontoz(QWidget* owner)
{
    // The top-level window around owner is passed to the form; without an owner it gets null.
    return new TKipontoz(owner ? owner->window() : nullptr);
}

} // namespace ledger
