/*
 * Collects the parameters of the cash and bank report in a window and turns them into a report
 * object. The account field can be filled from the report type, from the pick list or by typing,
 * and its name is shown after it. Leaving the field checks a typed code against the account file
 * and refuses an unknown or invalid one. PrepareRun then copies the fields into a parameter block,
 * so the report works from that block and not from the widgets.
 */
#include "app/ledger/TPenztarForm.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/CashReport.h"
#include "app/ledger/LedgerSides.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

namespace ledger {
namespace {

namespace op = engine::op;

} // namespace

TPenztarForm::TPenztarForm(QWidget* owner)
    : TListingForm(owner, QStringLiteral("PenztarForm"), QStringLiteral("Pénztár és bank jelentés"),
                   QStringLiteral("FKV67"), {QStringLiteral("Át&hozat"), QStringLiteral("Rés&zletes")}, true)
{
    RGTipus = new TRadioGroup(QStringLiteral("&Jelentés típusa"),
                              {QStringLiteral("Penztár"), QStringLiteral("Bank")}, ParamGroup, false);
    // "&Lista" has the L.
    RGDeviza = new TRadioGroup(QStringLiteral("Jelentés pé&nzneme"),
                               {QStringLiteral("Könyvelt"), QStringLiteral("Deviza")}, ParamGroup, false);
    fszamla = MakeListingField(ParamGroup, "fszamla", QStringLiteral("Fo&könyvi számla:"), 8, false);
    // The account's name after the field.
    fszamla->SetPostScriptEnabled(true);
    fszamla->SetPostScriptWidth(260);
    RGTipus->SetItemIndex(0);
    RGDeviza->SetItemIndex(0);
    ParamLayout->addWidget(RGTipus);
    ParamLayout->addWidget(RGDeviza);
    ParamLayout->addWidget(fszamla);
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "SioTol", "SioIg", SioTol, SioIg));

    // The item whose text is the voucher's comment.
    auto* commentRow = new QWidget(ParamGroup);
    auto* commentLayout = new QHBoxLayout(commentRow);
    commentLayout->setContentsMargins(0, 0, 0, 0);
    SpinEdit = new QSpinBox(commentRow);
    SpinEdit->setRange(0, 255);
    SpinEdit->setValue(1);
    commentLayout->addWidget(new QLabel(QStringLiteral("Megjegyzés:"), commentRow));
    commentLayout->addWidget(SpinEdit);
    commentLayout->addWidget(new QLabel(QStringLiteral("sor"), commentRow));
    commentLayout->addStretch(1);
    ParamLayout->addWidget(commentRow);
    NameObjects({{RGTipus, "RGTipus"},
                 {RGDeviza, "RGDeviza"},
                 {SpinEdit, "SpinEdit"},
                 {CheckGroup, "GroupBox1"},
                 {ParamGroup, "GroupBox2"},
                 {ProcessBar, "ProcBar"},
                 {Header, "BorvikaHeader1"}});
    CheckGroup->setTitle(QStringLiteral("Listázási kapcsolók"));
    ParamGroup->setTitle(QStringLiteral("Lista paraméterek"));
    ProcessBar->SetInfoCaption(QStringLiteral("Dátum:"));
    CheckGroup->SetChecked(CashBroughtForward, true);

    EnableOnEnter(BtnLista, true, {fszamla});
    EnableOnEnter(BtnLista, false, {SioTol, SioIg});
    // The handler's result decides whether the field accepts the exit, so a refused code is
    // settled here, before PrepareRun uses the field.
    fszamla->OnExit = [this](TCustomSuperIO*) { return fszamlaXExit(); };
    // Connected only after item 0 has been set above, so that setting cannot reach RGTipusClick
    // while man_ is still null.
    connect(RGTipus, &TRadioGroup::Clicked, this, [this](int) { RGTipusClick(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });

    // Must exist before the pick list, which gets a reference to it, and before ShowAccountName,
    // which looks the name up through it.
    man_ = new TTopMan(this);
    accountPick_ = picklists::TCodePick::Accounts(this, *man_);
    accountPick_->SetOnChosen([this](const QByteArray& account) {
        fszamla->SetText(accountPick_->Code(account));
        ShowAccountName();
    });
    // The cash account matches item 0 of the report type. RGTipusClick is not called here, so a
    // change of the starting item needs a change here too.
    fszamla->SetText(QString::fromLatin1(Sysr().penztar).trimmed());
    ShowAccountName();
    resize(560, 460);
    fszamla->setFocus();
}

void TPenztarForm::ShowAccountName()
{
    const QString code = fszamla->Text().trimmed();
    // An empty code clears the name without a lookup.
    fszamla->SetPostScript(code.isEmpty() ? QString() : man_->SzamlaName(code));
}

void TPenztarForm::RGTipusClick()
{
    const QString account = QString::fromLatin1(RGTipus->ItemIndex() == 1 ? Sysr().bank : Sysr().penztar).trimmed();
    // With a system account of 381, the text 3811 stays and 384 is replaced by 381. An empty
    // system account is the beginning of any text, so the typed account then stays.
    if (fszamla->Text().startsWith(account))
        return;
    fszamla->SetText(account);
    ShowAccountName();
}

// Looks the typed code up by its exact key and shows its name, or refuses it with the code as
// detail.
bool TPenztarForm::fszamlaXExit()
{
    // Leaving for the cancel or the list button is not checked. Otherwise a wrong code would hold
    // the user in the field with no way to give up or to choose a good one.
    if (QApplication::focusWidget() == BtnPardon || QApplication::focusWidget() == BtnLista)
        return true;
    const QByteArray code = FieldBytes(fszamla, kAccountLength);
    schema::SZAMLA_Record account{};
    uint8_t key[255] = {};
    // The copy takes kAccountLength bytes, so FieldBytes has to return the code at that full
    // width, which is also the form the key needs.
    std::memcpy(key, code.constData(), kAccountLength);
    const QString detail = QString::fromLatin1(code).trimmed();
    // Cleared before the lookup, so a refused code does not stand beside the name of the previous
    // account.
    fszamla->SetPostScript(QString());
    if (!QuietOp(*man_->Szamla(), op::kGetEqual, &account, sizeof account, 0, key))
        return Refuse(QStringLiteral("A főkönyvi számla hiányzik a törzsből"), detail);
    // An account of kind 0 is in the file but cannot be reported on, so it is refused with a
    // message of its own.
    if (account.tipus == 0)
        return Refuse(QStringLiteral("Érvénytelen"), detail);
    fszamla->SetPostScript(GetText(account.nev, sizeof account.nev));
    return true;
}

// The account list is made at its first use.
void TPenztarForm::BtnListaClick()
{
    accountPick_->Open(fszamla);
}

std::unique_ptr<listings::TListingWork> TPenztarForm::PrepareRun()
{
    TCashParams params;
    // The account goes over twice: as fixed-width bytes and as the text seen in the field.
    params.account = FieldBytes(fszamla, kAccountLength);
    params.accountText = fszamla->Text();
    params.bank = RGTipus->ItemIndex() == 1;
    params.currency = RGDeviza->ItemIndex() == 1;
    params.broughtForward = CheckGroup->GetChecked(CashBroughtForward);
    params.detailed = CheckGroup->GetChecked(CashDetailed);
    params.commentLine = SpinEdit->value();
    params.from = SioTol->GetDate();
    params.to = SioIg->GetDate();
    params.fromText = SioTol->Text();
    params.toText = SioIg->Text();
    params.texts = ListTexts;
    return std::make_unique<TCashReport>(std::move(params));
}

QWidget* CreatePenztarForm(QWidget* owner)
{
    return new TPenztarForm(owner ? owner->window() : nullptr);
}

} // namespace ledger
