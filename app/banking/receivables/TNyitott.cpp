/*
 * Collects the filters of the open items listing and turns them into a TOpenItemsListing. One
 * window class serves two menu codes, which differ in the currencyMode_ flag handed on with the
 * parameters. The accounts offered follow the chosen list type: LoadAccounts refills the boxes on
 * each click there. PrepareRun looks up a plain partner code, lets OpenItemsFilter accept or
 * refuse the input, and then copies the remaining controls. Several radio groups pass their index
 * on as an enum value or text position, so the order of their entries matters.
 */
#include "app/banking/receivables/TNyitott.h"

#include "app/banking/receivables/OpenItemsListing.h"
#include "app/banking/receivables/SideAccounts.h"
#include "app/frames/listings/ListingField.h"
#include "app/frames/managerwindow/TManagerForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/picklists/codepick/TCodePick.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <QPushButton>

#include <cstring>

namespace receivables {
namespace {

// The bit of kapcs that marks a partner as head of a group; PrepareRun then passes its code as
// groupHead too.
constexpr uint8_t kGroupHeadBit = 0x02;

TRadioGroup* NyitottChoice(QWidget* parent, const char* name, const QString& title, const QStringList& items, int index)
{
    auto* group = new TRadioGroup(title, items, parent, false);
    group->setObjectName(QString::fromLatin1(name));
    group->SetItemIndex(index);
    return group;
}

} // namespace

TNyitott::TNyitott(QWidget* owner, bool currencyMode)
    : TListingForm(owner, QStringLiteral("Nyitott"), QStringLiteral("Nyitott tételek listája"), QStringLiteral("FKV11"),
                   {QStringLiteral("Ö&sszesítő sorok:")}, true),
      currencyMode_(currencyMode), man_(std::make_unique<TTopMan>())
{
    ParamGroup->setTitle(QStringLiteral("L&ista paraméterek"));
    tolugyfel = MakeListingField(ParamGroup, "tolugyfel", QStringLiteral("Ügyfélkód:"), 6, false, 110);
    TelepChar = MakeListingField(ParamGroup, "TelepChar", QStringLiteral("Telepkód:"), 1, false, 110);
    ParamLayout->addWidget(tolugyfel);
    ParamLayout->addWidget(TelepChar);

    SioTol = MakeListingField(ParamGroup, "SioTol", QStringLiteral("Könyvelési dátum:"), 10, true, 110);
    SioIg = MakeListingField(ParamGroup, "SioIg", QStringLiteral("-ig:"), 10, true, 110);
    // Used three times: as the year start for SioTol, then as the year end for SioIg, and still as
    // the year end for SioFiz further down. Moving these lines changes the default due date.
    PackedDate date;
    TPrfStdBusinessYear::YearStartDatum(date);
    SioTol->SetDate(date);
    TPrfStdBusinessYear::YearEndDatum(date);
    SioIg->SetDate(date);
    ParamLayout->addWidget(SioTol);
    ParamLayout->addWidget(SioIg);
    for (TSuperIO* field : {SioTol, SioIg})
        field->OnExit = [field](TCustomSuperIO*) {
            PackedDate day = field->GetDate();
            TPrfStdBusinessYear::MoveIntoBusinessYear(day);
            field->SetDate(day);
            return true;
        };

    fizhatido = new QPushButton(QStringLiteral("Fizetési határidő"), ParamGroup);
    fizhatido->setObjectName(QStringLiteral("fizhatido"));
    fizhatido->setCheckable(true);
    SioFiz = MakeListingField(ParamGroup, "SioFiz", QString(), 10, true, 0);
    SioFiz->SetDate(date);
    SioFiz->setVisible(false);
    // The button only shows or hides the date. The field keeps its value when hidden, and
    // PrepareRun passes the button state along to say whether the limit applies.
    connect(fizhatido, &QPushButton::toggled, SioFiz, &QWidget::setVisible);
    ParamLayout->addWidget(fizhatido, 0, Qt::AlignLeft);
    ParamLayout->addWidget(SioFiz);

    // The index is cast straight to TPaymentChoice, so these entries must stand in the order of
    // that enum; paymentText uses the same positions.
    kp = NyitottChoice(ParamGroup, "kp", QStringLiteral("Fizetési &mód"),
                {QStringLiteral("Csak utaltak"), QStringLiteral("Csak készpénzes"), QStringLiteral("Mindkettő")}, 2);
    // The index is cast to TOpenListKind, and LoadAccounts takes 1 and 3 as the supplier side. A
    // new entry has to fit both.
    VevoSzallito = NyitottChoice(ParamGroup, "VevoSzallito", QStringLiteral("Lista &típusa"),
                          {QStringLiteral("Vevő"), QStringLiteral("Szállító"), QStringLiteral("Vevő előleg"),
                           QStringLiteral("Szállító előleg")},
                          0);
    Vezinfo = NyitottChoice(ParamGroup, "Vezinfo", QStringLiteral("&Dátum használat módja"),
                     {QStringLiteral("Vezetői információ"), QStringLiteral("Könyvelési információ")}, 1);
    BizAzonMod = NyitottChoice(ParamGroup, "BizAzonMod", QStringLiteral("Számla azonosítás"),
                        {QStringLiteral("Rendszer azonosító"), QStringLiteral("Idegen azonosító")}, 0);
    for (QWidget* group : {static_cast<QWidget*>(kp), static_cast<QWidget*>(VevoSzallito),
                           static_cast<QWidget*>(Vezinfo), static_cast<QWidget*>(BizAzonMod)})
        ParamLayout->addWidget(group);
    XLVFSzla = new TXCheckGroup(ParamGroup);
    XLVFSzla->setObjectName(QStringLiteral("XLVFSzla"));
    XLVFSzla->setTitle(QStringLiteral("Vizsgált számlák"));
    ParamLayout->addWidget(XLVFSzla);
    connect(VevoSzallito, &TRadioGroup::Clicked, this, [this] { LoadAccounts(); });
    // The first fill is made by hand and needs both VevoSzallito and XLVFSzla to exist.
    LoadAccounts();

    partnerPick_ = picklists::TCodePick::Partners(this, *man_);
    // The picker button serves the partner field alone, so entering any of the other listed fields
    // disables it.
    EnableOnEnter(BtnLista, true, {tolugyfel});
    EnableOnEnter(BtnLista, false, {TelepChar, SioTol, SioIg, SioFiz});
    BtnLista->setEnabled(false);
    connect(BtnLista, &QPushButton::clicked, this, [this] { partnerPick_->Open(tolugyfel); });

    CheckGroup->setTitle(QString());
    CheckGroup->SetChecked(SumRows, true);
    ProcessBar->SetInfoCaption(QStringLiteral("Ügyfél:"));
    resize(620, 640);
    tolugyfel->setFocus();
}

TNyitott::~TNyitott() = default;

// Refills the boxes from the account list of the chosen side. ShowAccountBoxes ticks every box, so
// a click on the list type discards earlier unticking. Advance payment types use the accounts of
// their side: kind 3 loads the same list as kind 1.
void TNyitott::LoadAccounts()
{
    vouchers::TAccountList list;
    const int kind = VevoSzallito->ItemIndex();
    vouchers::LoadAccountList(list, kind == 1 || kind == 3 ? 1 : 0);
    QStringList accounts;
    for (const QByteArray& account : list) {
        // An empty slot ends the list, and at most 99 accounts are shown.
        if (account.isEmpty() || accounts.size() == 99)
            break;
        accounts << FromCp1250(account);
    }
    ShowAccountBoxes(*XLVFSzla, accounts);
}

// Builds the parameters in two stages: first those that describe the partner and list type, which
// OpenItemsFilter checks, then the rest. Returns null after an alert when the filter is refused.
std::unique_ptr<listings::TListingWork> TNyitott::PrepareRun()
{
    TOpenItemsParams params;
    params.currencyMode = currencyMode_;
    params.kind = TOpenListKind(VevoSzallito->ItemIndex());
    params.partner = tolugyfel->Text().trimmed();
    params.site = TelepChar->Text().trimmed();
    // A code with an asterisk is a pattern and cannot be found by an exact key, so it is not
    // looked up; an empty code is skipped as well. In both cases partnerExists and groupHead keep
    // their initial values.
    if (!params.partner.isEmpty() && !params.partner.contains(u'*')) {
        schema::UGYFEL_Record partner{};
        uint8_t key[engine::kMaxKeyLength] = {};
        // Padded with blanks to the six bytes of the key: A1 becomes A1 and four blanks.
        const QByteArray code = ToCp1250(params.partner).left(6).leftJustified(6, ' ');
        std::memcpy(key, code.constData(), 6);
        TTopFile& partners = *man_->Ugyfel();
        partners.DataLen = sizeof partner;
        // A code that is not found is no error here; the result is passed on in the parameters.
        params.partnerExists = partners.btrv(engine::op::kGetEqual, &partner, 0, key);
        if (params.partnerExists && (partner.kapcs & kGroupHeadBit))
            params.groupHead = params.partner;
    }
    QString filter;
    // Sees only the parameters set so far, so anything the filter depends on has to be assigned
    // above this call. The text it builds is not used further here; the return value decides.
    if (!OpenItemsFilter(params, filter)) {
        PrfStd().Alert(Tr(QStringLiteral("rsKodIdezojel=A kód nem tartalmazhat idézőjelet")));
        return nullptr;
    }
    params.from = SioTol->GetDate();
    params.to = SioIg->GetDate();
    params.dueLimitOn = fizhatido->isChecked();
    params.dueLimit = SioFiz->GetDate();
    params.sumRows = CheckGroup->GetChecked(SumRows);
    params.payment = TPaymentChoice(kp->ItemIndex());
    params.managerDates = Vezinfo->ItemIndex() == 0;
    params.foreignId = BizAzonMod->ItemIndex() == 1;
    // Counts the filled slots, so ticked accounts stand without gaps: ticks on boxes 0 and 2 fill
    // slots 0 and 1. The texts are appended in the same order and match them by position.
    int n = 0;
    const QStringList accounts = XLVFSzla->Items();
    for (int i = 0; i < accounts.size(); ++i)
        if (XLVFSzla->GetChecked(i)) {
            // Turns the caption back into code page 1250, the reverse of the conversion in
            // LoadAccounts.
            params.accounts[size_t(n++)] = ToCp1250(accounts[i]);
            params.accountTexts << accounts[i];
        }
    // Repeats the captions of the kp group in the same order; a change there has to be made here
    // too. An index outside the list gives an empty text.
    const QStringList payments{QStringLiteral("Csak utaltak"), QStringLiteral("Csak készpénzes"),
                               QStringLiteral("Mindkettő")};
    params.paymentText = payments.value(kp->ItemIndex());
    params.dateUseText = Vezinfo->ItemIndex() == 0 ? QStringLiteral("Vezetői információ")
                                                   : QStringLiteral("Könyvelési információ");
    // Follows the entries of VevoSzallito position by position.
    const QStringList kinds{QStringLiteral("Vevő"), QStringLiteral("Szállító"), QStringLiteral("Vevő előleg"),
                            QStringLiteral("Szállító előleg")};
    params.kindText = kinds.value(VevoSzallito->ItemIndex());
    // Without a manager window listCurrency keeps its initial value.
    if (TManagerForm* manager = ManagerForm())
        params.listCurrency = manager->Dev->currentText();
    return std::make_unique<TOpenItemsListing>(std::move(params), ListTexts);
}

QWidget* CreateNyitott(QWidget* owner)
{
    return new TNyitott(owner ? owner->window() : nullptr, false);
}

QWidget* CreateNyitottDev(QWidget* owner)
{
    // The flag is the sole difference from CreateNyitott.
    return new TNyitott(owner ? owner->window() : nullptr, true);
}

} // namespace receivables
