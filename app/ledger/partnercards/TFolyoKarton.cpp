/*
 * Builds the parameter form of the partner account card and turns its fields into the parameters
 * of a listing run. The constructor creates the fields, then the exit checks, shortcuts and pick
 * lists that work on them. PrepareRun gathers the current values through Params and returns the
 * work object. The currency form reuses all of this and replaces only the captions, the overdue
 * option and the work object it creates.
 */
#include "app/ledger/partnercards/TFolyoKarton.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/partnercards/CurrencyPartnerCard.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

#include <cstring>

namespace ledger {

using picklists::TCodePick;
namespace {

QToolButton* BalanceButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new TXSpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    return button;
}

} // namespace

TFolyoKarton::TFolyoKarton(QWidget* owner)
    : TFolyoKarton(owner, QStringLiteral("FolyoKarton"), QStringLiteral("Folyószámla karton"), QStringLiteral("FKV7"))
{
}

// Shared by both forms; the derived one passes its own object name, caption and list code.
TFolyoKarton::TFolyoKarton(QWidget* owner, const QString& objectName, const QString& caption,
                           const QString& listCode)
    : TListingForm(owner, objectName, caption, listCode, {}, true)
{
    fszamla = MakeListingField(ParamGroup, "fszamla", QStringLiteral("Főkönyvi szám:"), 8, false);
    Label4 = new QLabel(ParamGroup);
    Label4->setObjectName(QStringLiteral("Label4"));
    tolugyf = MakeListingField(ParamGroup, "tolugyf", QStringLiteral("Ügyfél kód:"), 6, false);
    igugyf = MakeListingField(ParamGroup, "igugyf", QString(), 6, false);
    munkaszamedit = MakeListingField(ParamGroup, "munkaszamedit", QStringLiteral("Munkaszám:"), 12, false);
    nullaegyenleg = BalanceButton(ParamGroup, "nullaegyenleg", QStringLiteral("Nulla egyenleg"));
    pozitiv = BalanceButton(ParamGroup, "pozitiv", QStringLiteral("Pozitív egyenleg"));
    negativ = BalanceButton(ParamGroup, "negativ", QStringLiteral("Negatív egyenleg"));
    partnerdif = MakeListingField(ParamGroup, "partnerdif", QString(), 3, false, 0);
    LejartChk = new QCheckBox(QStringLiteral("Csak lejárt számlákra"), ParamGroup);
    LejartChk->setObjectName(QStringLiteral("LejartChk"));
    ParamLayout->addWidget(ListingRow(ParamGroup, {fszamla, Label4}));
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    ParamLayout->addWidget(ListingRow(ParamGroup, {tolugyf, new QLabel(QStringLiteral("-tól"), ParamGroup), igugyf,
                                            new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    ParamLayout->addWidget(munkaszamedit);
    ParamLayout->addWidget(ListingRow(ParamGroup, {nullaegyenleg, pozitiv, negativ}));
    ParamLayout->addWidget(ListingRow(ParamGroup, {partnerdif, new QLabel(QStringLiteral("eltérés felett"), ParamGroup)}));
    ParamLayout->addWidget(LejartChk);
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));

    // The fields marked true are the same four that get an entry in picks_ below, so BtnLista is
    // enabled just where a pick list exists. A new field with a pick list belongs in both places.
    EnableOnEnter(BtnLista, true, {fszamla, tolugyf, igugyf, munkaszamedit});
    EnableOnEnter(BtnLista, false, {TolDat, IgDat, partnerdif});
    fszamla->OnExit = [this](TCustomSuperIO*) { return fszamlaXExit(); };
    tolugyf->OnExit = [this](TCustomSuperIO*) { return PartnerExit(tolugyf); };
    igugyf->OnExit = [this](TCustomSuperIO*) { return PartnerExit(igugyf); };
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    const std::pair<QToolButton*, Qt::Key> buttons[] = {
        {nullaegyenleg, Qt::Key_F1}, {pozitiv, Qt::Key_F2}, {negativ, Qt::Key_F3}};
    for (const auto& pair : buttons) {
        // The pointer is copied out of the loop's array because the lambdas are called long after
        // that array is gone.
        QToolButton* button = pair.first;
        connect(button, &QToolButton::clicked, this, [this, button] { BalanceClick(button); });
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | pair.second), this);
        connect(shortcut, &QShortcut::activated, this, [this, button] {
            // The shortcut belongs to the form and not to the button, so it has to check for a
            // running list itself. toggle() does not emit clicked, which is why BalanceClick is
            // called by hand.
            if (!Running()) {
                button->toggle();
                BalanceClick(button);
            }
        });
    }

    // The table manager must exist before the pick lists, which take it by reference, and before a
    // field is left, since the exit checks read through it. Focus is therefore set last.
    man_ = new TTopMan(this);
    // One partner pick list serves both ends of the range.
    TCodePick* partnerPick = TCodePick::Partners(this, *man_);
    picks_ = {{tolugyf, partnerPick},
              {igugyf, partnerPick},
              {munkaszamedit, TCodePick::Jobs(this, *man_)},
              {fszamla, TCodePick::Accounts(this, *man_)}};
    resize(560, 480);
    fszamla->setFocus();
}

TFolyoKarton::~TFolyoKarton() = default;

bool TFolyoKarton::LeavesTowardsButton() const
{
    QWidget* focus = QApplication::focusWidget();
    return focus == BtnPardon || focus == BtnLista || focus == Karton;
}

// Checks the account when the field is left and shows its name in Label4. Returning false refuses
// the exit.
bool TFolyoKarton::fszamlaXExit()
{
    QWidget* focus = QApplication::focusWidget();
    // When focus has gone to one of these buttons the check is skipped, so an unfinished account
    // does not hold the user in the field.
    if (focus == BtnPardon || focus == BtnLista)
        return true;
    if (!AccountFieldAccepted(*man_, fszamla, {}))
        return false;
    schema::SZAMLA_Record account{};
    uint8_t key[255] = {};
    std::memcpy(key, FieldBytes(fszamla, 8).constData(), 8);
    // Label4 keeps its earlier text if this read finds no account.
    if (QuietOp(*man_->Szamla(), engine::op::kGetEqual, &account, sizeof account, 0, key))
        Label4->setText(GetText(account.nev, sizeof account.nev));
    return true;
}

// A partner missing from the master file is told; the field may be left all the same.
bool TFolyoKarton::PartnerExit(TSuperIO* field)
{
    const QByteArray code = FieldBytes(field, 6);
    // A blank code is a valid entry, meaning an open end of the range, so it is not looked up.
    if (LeavesTowardsButton() || code.trimmed().isEmpty())
        return true;
    schema::UGYFEL_Record partner{};
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 6);
    if (!QuietOp(*man_->Ugyfel(), engine::op::kGetEqual, &partner, sizeof partner, 0, key))
        Refuse(QStringLiteral("A partner hiányzik a törzsből"), QString::fromLatin1(code));
    return true;
}

// Makes the three balance buttons exclude each other while still allowing none to be checked,
// which stands for any balance. Clicking a checked button simply releases it. setChecked does not
// emit clicked, so clearing the others does not call back into this method.
void TFolyoKarton::BalanceClick(QToolButton* button)
{
    for (QToolButton* other : {nullaegyenleg, pozitiv, negativ})
        if (other != button && button->isChecked())
            other->setChecked(false);
    // The threshold field is hidden while zero balance is chosen. Hiding does not clear its text,
    // and Params still passes the value on.
    partnerdif->setVisible(!nullaegyenleg->isChecked());
}

void TFolyoKarton::BtnListaClick()
{
    picks_.OpenForLastField();
}

// Takes a snapshot of the fields for one run; both forms use it, so a change here affects both
// cards.
TPartnerCardParams TFolyoKarton::Params() const
{
    TPartnerCardParams params;
    params.account = FieldBytes(fszamla, 8);
    params.fromPartner = FieldBytes(tolugyf, 6);
    params.toPartner = FieldBytes(igugyf, 6);
    // TPartnerSide applies the job mask only when it is not empty, so a field of blanks is turned
    // into an empty string. Any other text is passed untrimmed.
    params.jobMask = munkaszamedit->Text().trimmed().isEmpty() ? QString() : munkaszamedit->Text();
    params.from = TolDat->GetDate();
    params.to = IgDat->GetDate();
    // BalanceClick leaves at most one button checked, so the order of these tests does not decide
    // anything.
    params.balance = nullaegyenleg->isChecked() ? TBalanceChoice::Zero
                     : pozitiv->isChecked()     ? TBalanceChoice::Positive
                     : negativ->isChecked()     ? TBalanceChoice::Negative
                                                : TBalanceChoice::Any;
    // An empty field converts to 0, the same as the default threshold.
    params.threshold = partnerdif->Text().trimmed().toDouble();
    params.overdueOnly = LejartChk->isChecked();
    params.today = TPrfStdDates::Today;
    params.includeType = VoucherTypeFilter();
    params.texts = ListTexts;
    return params;
}

std::unique_ptr<listings::TListingWork> TFolyoKarton::PrepareRun()
{
    return std::make_unique<TPartnerCard>(Params());
}

TFolyoDevKarton::TFolyoDevKarton(QWidget* owner)
    : TFolyoKarton(owner, QStringLiteral("FolyoDevKarton"), QStringLiteral("Deviza folyószámla karton"),
                   QStringLiteral("FKV71"))
{
    // The option is unchecked as well as hidden because Params reads its state regardless of
    // visibility; overdueOnly is thus false for this form.
    LejartChk->setChecked(false);
    LejartChk->hide();
    ProcessBar->SetInfoCaption(QStringLiteral("Partner:"));
}

// Passes the same parameters to the currency card's work object; the fields need no conversion.
std::unique_ptr<listings::TListingWork> TFolyoDevKarton::PrepareRun()
{
    return std::make_unique<TCurrencyPartnerCard>(Params());
}

// The form is attached to the owner's top-level window rather than to the widget passed in;
// without an owner it is created with no parent.
QWidget* CreateFolyoKarton(QWidget* owner)
{
    return new TFolyoKarton(owner ? owner->window() : nullptr);
}

QWidget* CreateFolyoDevKarton(QWidget* owner)
{
    return new TFolyoDevKarton(owner ? owner->window() : nullptr);
}

} // namespace ledger
