/*
 * Builds the parameter window of the foreign-currency matching and turns its contents into the
 * work to run. The constructor creates the fields and ties them to their exit checks, picklists
 * and shortcuts. fszamlaXExit and munkaszameditXExit check codes against the master files as the
 * user moves on, and Label4 carries the account name found there over to PrepareRun. PrepareRun
 * copies the widgets' values into a TCurrencyMatchingParams and moves it into a new
 * TCurrencyMatching. The exit checks, the picklists and the name lookups all read through man_.
 */
#include "app/ledger/currency/TDevKipontoz.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/currency/CurrencyMatching.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/DisplayChoice.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

#include <cstring>

namespace ledger {

using picklists::TCodePick;
namespace {

// The name of the code in its master file, empty when missing.
template <typename Record, size_t N>
QString NameOf(TTopFile& file, const QByteArray& code, char (Record::*name)[N])
{
    Record record{};
    // The code is copied without a length check, so it must fit into these 255 bytes; the callers
    // ask for 8 bytes of account and 12 of job number. The rest of the key stays zero.
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), code.size());
    if (!QuietOp(file, engine::op::kGetEqual, &record, sizeof record, 0, key))
        return QString();
    // N is deduced from the member pointer, so the one template reads the name field of SZAMLA and
    // of MUSZAM, whatever their widths.
    return TPrfStdFields::FromDbText(QByteArrayView(record.*name, qsizetype(N))).trimmed();
}

} // namespace

TDevKipontoz::TDevKipontoz(QWidget* owner)
    : TListingForm(owner, QStringLiteral("DevKipontoz"), QStringLiteral("Deviza folyószámla kipontozás"),
                   QStringLiteral("FKV73"), {}, true)
{
    RBtnVevo = new QRadioButton(QStringLiteral("&Vevő szla"), ParamGroup);
    RBtnVevo->setObjectName(QStringLiteral("RBtnVevo"));
    RBtnVevo->setChecked(true);
    RBtnSzallito = new QRadioButton(QStringLiteral("&Szállító szla"), ParamGroup);
    RBtnSzallito->setObjectName(QStringLiteral("RBtnSzallito"));
    fszamla = MakeListingField(ParamGroup, "fszamla", QStringLiteral("Főkönyvi szám:"), 8, false);
    Label4 = new QLabel(ParamGroup);
    Label4->setObjectName(QStringLiteral("Label4"));
    tolugyf = MakeListingField(ParamGroup, "tolugyf", QStringLiteral("Ügyfél kód:"), 6, false);
    igugyf = MakeListingField(ParamGroup, "igugyf", QString(), 6, false);
    munkaszamedit = MakeListingField(ParamGroup, "munkaszamedit", QStringLiteral("Munkaszám:"), 12, false);
    partnernull = new TXSpeedButton(ParamGroup);
    partnernull->setObjectName(QStringLiteral("partnernull"));
    partnernull->setText(QStringLiteral("Nulla egyenleg (partner)"));
    partnernull->setCheckable(true);
    partnerdif = MakeListingField(ParamGroup, "partnerdif", QString(), 3, false, 0);
    partnerdif->SetText(QStringLiteral(".90"));
    szamlanull = new TXSpeedButton(ParamGroup);
    szamlanull->setObjectName(QStringLiteral("szamlanull"));
    szamlanull->setText(QStringLiteral("Nulla egyenleg (számla)"));
    szamlanull->setCheckable(true);
    szamladif = MakeListingField(ParamGroup, "szamladif", QString(), 3, false, 0);
    szamladif->SetText(QStringLiteral(".90"));
    // The order of the captions matters: PrepareRun takes index 0 as the bank rate, and the window
    // opens with index 1 chosen.
    ArfTip = new TRadioGroup(QStringLiteral("Árfolyam típus"),
                             {QStringLiteral("Banki árfolyam"), QStringLiteral("Kibocsátott számla árfolyama")},
                             ParamGroup);
    ArfTip->setObjectName(QStringLiteral("ArfTip"));
    ArfTip->setToolTip(QStringLiteral("A kiegyenlítéskor az eredeti devizára visszaszámítás alapja"));
    ArfTip->SetItemIndex(1);

    ParamLayout->addWidget(
        ListingRow(ParamGroup, {new QLabel(QStringLiteral("Folyószámla tip.:"), ParamGroup), RBtnVevo, RBtnSzallito}));
    ParamLayout->addWidget(ListingRow(ParamGroup, {fszamla, Label4}));
    ParamLayout->addWidget(MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));
    ParamLayout->addWidget(ListingRow(ParamGroup, {tolugyf, new QLabel(QStringLiteral("-tól"), ParamGroup), igugyf,
                                            new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    ParamLayout->addWidget(munkaszamedit);
    ParamLayout->addWidget(toleranceRow(partnernull, partnerdif));
    ParamLayout->addWidget(toleranceRow(szamlanull, szamladif));
    ParamLayout->addWidget(ArfTip);
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));

    // The fields listed with true are those that have a picklist in picks_ below; a field that
    // gains a list belongs in both places.
    EnableOnEnter(BtnLista, true, {fszamla, tolugyf, igugyf, munkaszamedit});
    EnableOnEnter(BtnLista, false, {TolDat, IgDat, partnerdif, szamladif});
    fszamla->OnExit = [this](TCustomSuperIO*) { return fszamlaXExit(); };
    munkaszamedit->OnExit = [this](TCustomSuperIO*) { return munkaszameditXExit(); };
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });

    // Has to exist before the picklists, which are given *man_. The exit handlers set above read
    // man_ only when they run.
    man_ = new TTopMan(this);
    TCodePick* partnerPick = TCodePick::Partners(this, *man_);
    // Both ends of the partner range share one picklist object.
    picks_ = {{tolugyf, partnerPick},
              {igugyf, partnerPick},
              {munkaszamedit, TCodePick::Jobs(this, *man_)},
              {fszamla, TCodePick::Accounts(this, *man_)}};
    resize(560, 520);
    fszamla->setFocus();
}

TDevKipontoz::~TDevKipontoz() = default;

// A speed button that hides its tolerance while down, toggled by Ctrl+F1 / Ctrl+F2 as well.
QWidget* TDevKipontoz::toleranceRow(QToolButton* button, TSuperIO* field)
{
    auto* caption = new QLabel(QStringLiteral("eltérés felett"), ParamGroup);
    // Captures the pointers by value because the handler outlives this call. It runs on a toggle
    // only, so a button that starts up leaves its field and caption shown.
    auto apply = [button, field, caption] {
        field->setVisible(!button->isChecked());
        caption->setVisible(!button->isChecked());
    };
    connect(button, &QToolButton::toggled, this, apply);
    // The key is chosen by comparing with partnernull, which must therefore be assigned before
    // this is called: partnernull gets Ctrl+F1, the other button Ctrl+F2.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | (button == partnernull ? Qt::Key_F1 : Qt::Key_F2)), this);
    connect(shortcut, &QShortcut::activated, this, [this, button] {
        // The shortcut does nothing during a run. Otherwise toggle() emits toggled, so the
        // keyboard takes the same path as a click.
        if (!Running())
            button->toggle();
    });
    return ListingRow(ParamGroup, {button, field, caption});
}

bool TDevKipontoz::fszamlaXExit()
{
    // Moving to one of these four controls is let through unchecked, so a half-typed account does
    // not stop the user from cancelling, opening the list or changing the invoice side. Label4 is
    // not touched then.
    QWidget* focus = QApplication::focusWidget();
    if (focus == BtnPardon || focus == BtnLista || focus == RBtnVevo || focus == RBtnSzallito)
        return true;
    if (!AccountFieldAccepted(*man_, fszamla, {}))
        return false;
    Label4->setText(NameOf(*man_->Szamla(), FieldBytes(fszamla, 8), &schema::SZAMLA_Record::nev));
    return true;
}

bool TDevKipontoz::munkaszameditXExit()
{
    QWidget* focus = QApplication::focusWidget();
    const QByteArray job = FieldBytes(munkaszamedit, 12);
    // The job number is optional: a blank one passes, and no master record is looked for.
    if (focus == BtnPardon || focus == BtnLista || job.trimmed().isEmpty())
        return true;
    schema::MUSZAM_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, job.constData(), 12);
    // The key is the full 12 bytes of the field, padding included. When no record is found, the
    // result of Refuse becomes the result of the exit check.
    if (!QuietOp(*man_->Muszam(), engine::op::kGetEqual, &record, sizeof record, 0, key))
        return Refuse(Tr(QStringLiteral("rsNomunkaszam=A munkaszám hiányzik a törzsből")), QString::fromLatin1(job));
    return true;
}

void TDevKipontoz::BtnListaClick()
{
    picks_.OpenForLastField();
}

std::unique_ptr<listings::TListingWork> TDevKipontoz::PrepareRun()
{
    TCurrencyMatchingParams p;
    // Kind 1 stands for customer invoices, 2 for supplier invoices.
    p.match.kind = RBtnSzallito->isChecked() ? 2 : 1;
    p.match.account = FieldBytes(fszamla, 8);
    p.match.fromPartner = FieldBytes(tolugyf, 6);
    p.match.toPartner = FieldBytes(igugyf, 6);
    p.match.job = FieldBytes(munkaszamedit, 12);
    p.match.from = TolDat->GetDate();
    p.match.to = IgDat->GetDate();
    // With the button down the tolerance field is hidden, but its text is still converted and
    // passed on beside the flag. The invoice pair below works the same way.
    p.match.allPartners = partnernull->isChecked();
    p.match.partnerTolerance = TPrfStdNumbers::StrToNum(partnerdif->Text().trimmed());
    p.match.allInvoices = szamlanull->isChecked();
    p.match.invoiceTolerance = TPrfStdNumbers::StrToNum(szamladif->Text().trimmed());
    p.match.bankRate = ArfTip->ItemIndex() == 0;
    p.match.nlofkv = Sysr().nlofkv;
    // Padded and then cut to exactly 8 bytes: a code of 3 characters gets 5 blanks.
    p.match.defaultBank = Sysr().DefaultBankCode.leftJustified(8, ' ').left(8);
    p.match.today = TPrfStdDates::Today;
    const auto choice = DisplayChoice();
    // The currency of the display choice wins if there is one and it is not blank; otherwise the
    // system's homedev is used.
    p.homeCode = choice && !choice->Currency.trimmed().isEmpty() ? choice->Currency.trimmed() : Sysr().homedev;
    p.accountText = fszamla->Text().trimmed() + u' ' + Label4->text();
    const QString jobName = NameOf(*man_->Muszam(), p.match.job, &schema::MUSZAM_Record::nev);
    // A blank job number gives an empty text, whatever the lookup above returned.
    p.jobText = p.match.job.trimmed().isEmpty() ? QString() : munkaszamedit->Text().trimmed() + u' ' + jobName;
    p.periodText = TolDat->Text() + u'-' + IgDat->Text();
    p.texts = ListTexts;
    return std::make_unique<TCurrencyMatching>(std::move(p));
}

QWidget* CreateDevKipontoz(QWidget* owner)
{
    // The form is parented to the owner's top-level window, not to the owner itself; without an
    // owner it has no parent.
    return new TDevKipontoz(owner ? owner->window() : nullptr);
}

} // namespace ledger
