/*
 * Takes a partner range, a date and three choices, and turns them into a TOverdueListing. Partner
 * codes are checked against the partner table when a field is left and again in PrepareRun, since
 * leaving towards certain buttons skips the first check. The list button opens the partner picker
 * for the field used last. The window also holds a setting of the manager window: the constructor
 * switches page feed off and the destructor puts the saved value back.
 */
#include "app/banking/receivables/THatarido.h"

#include "app/banking/receivables/OverdueListing.h"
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
#include "base/core/TSysr.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"

#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace receivables {
namespace {

TRadioGroup* Choice(QWidget* parent, const char* name, const QString& title, const QStringList& items, int index)
{
    auto* group = new TRadioGroup(title, items, parent, false);
    group->setObjectName(QString::fromLatin1(name));
    group->SetItemIndex(index);
    return group;
}

// Serves both the radio group and the text passed to the listing, so an index means the same side
// in both places; PrepareRun takes index 1 as supplier.
const QStringList& Sides()
{
    static const QStringList sides{QStringLiteral("Vevő"), QStringLiteral("Szállító")};
    return sides;
}

} // namespace

THatarido::THatarido(QWidget* owner)
    : TListingForm(owner, QStringLiteral("Hatarido"), QStringLiteral("Határidőn túli kintlevőségek"),
                   QStringLiteral("FKV10"), {}, true),
      man_(std::make_unique<TTopMan>())
{
    ParamGroup->setTitle(QStringLiteral("Lista paraméterek"));
    TolUgyf = MakeListingField(ParamGroup, "TolUgyf", QStringLiteral("Par&tner:"), 6, false, 130);
    IgUgyf = MakeListingField(ParamGroup, "IgUgyf", QStringLiteral("-ig:"), 6, false, 130);
    ParamLayout->addWidget(TolUgyf);
    ParamLayout->addWidget(IgUgyf);
    tol = MakeListingField(ParamGroup, "tol", QStringLiteral("&Kintlevőség dátum:"), 10, true, 130);
    // Today's month and day in the business year.
    PackedDate today = TPrfStdDates::Today, start;
    TPrfStdBusinessYear::YearStartDatum(start);
    today.Century = start.Century;
    today.Year = start.Year;
    TPrfStdBusinessYear::MoveIntoBusinessYear(today);
    tol->SetDate(today);
    // Moves a typed date into the business year and lets the user leave the field in any case.
    tol->OnExit = [this](TCustomSuperIO*) {
        PackedDate day = tol->GetDate();
        TPrfStdBusinessYear::MoveIntoBusinessYear(day);
        tol->SetDate(day);
        return true;
    };
    ParamLayout->addWidget(tol);
    sztip = Choice(ParamGroup, "sztip", QStringLiteral("S&zámlatípus"), Sides(), 0);
    // The order of these entries is tied to the payments array in PrepareRun, which translates the
    // index.
    kapcs = Choice(ParamGroup, "kapcs", QStringLiteral("K&apcsolók"),
                   {QStringLiteral("Csak készpénz"), QStringLiteral("Csak utalásos"), QStringLiteral("Mindkettő")}, 2);
    listatip = Choice(ParamGroup, "listatip", QStringLiteral("&Eredmény"),
                      {QStringLiteral("Tételes lista"), QStringLiteral("Összesítő lista")}, 0);
    ParamLayout->addWidget(sztip);
    ParamLayout->addWidget(kapcs);
    ParamLayout->addWidget(listatip);
    CheckGroup->hide();

    // The field is captured by value, as the loop variable is gone when the handler runs.
    for (TSuperIO* field : {TolUgyf, IgUgyf})
        field->OnExit = [this, field](TCustomSuperIO*) { return TowardsListOrPardon() || CheckPartner(field); };
    picklists::TCodePick* partnerPick = picklists::TCodePick::Partners(this, *man_);
    picks_ = {{TolUgyf, partnerPick}, {IgUgyf, partnerPick}};
    // The picker button is enabled on entering a partner field and disabled on entering the date,
    // which has nothing to pick.
    EnableOnEnter(BtnLista, true, {TolUgyf, IgUgyf});
    EnableOnEnter(BtnLista, false, {tol});
    BtnLista->setEnabled(false);
    // A click can take the focus from the field, so the pick table is asked for the last one used.
    connect(BtnLista, &QPushButton::clicked, this, [this] { picks_.OpenForLastField(); });

    // The pages of the intervals stay on one sheet while the window is open.
    if (TManagerForm* manager = ManagerForm()) {
        // Saved before the box is cleared, for the destructor to restore.
        pageFeedWas_ = manager->ChkLapDob->isChecked();
        manager->ChkLapDob->setChecked(false);
    }
    ProcessBar->SetInfoCaption(QStringLiteral("Biz.tip. / Ügyfél:"));
    resize(520, 420);
    TolUgyf->setFocus();
}

THatarido::~THatarido()
{
    // The manager window may be absent, here as in the constructor, and then there is nothing to
    // restore.
    if (TManagerForm* manager = ManagerForm())
        manager->ChkLapDob->setChecked(pageFeedWas_);
}

// Tells whether the focus is on the cancel or list button, so that a wrong code blocks neither
// leaving the form nor opening the picker.
bool THatarido::TowardsListOrPardon() const
{
    return QApplication::focusWidget() == BtnPardon || QApplication::focusWidget() == BtnLista;
}

// Looks up the code under key 0 and alerts when no partner has it.
bool THatarido::CheckPartner(TSuperIO* field)
{
    const QString code = field->Text().trimmed();
    if (code.isEmpty())
        return true;
    schema::UGYFEL_Record partner{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The key is six bytes in code page 1250, padded with blanks: AB is looked up as AB and four
    // blanks. Longer input is cut.
    const QByteArray stored = ToCp1250(code).left(6).leftJustified(6, ' ');
    std::memcpy(key, stored.constData(), 6);
    TTopFile& partners = *man_->Ugyfel();
    partners.DataLen = sizeof partner;
    if (partners.btrv(engine::op::kGetEqual, &partner, 0, key))
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsNopartner=A partner hiányzik a törzsből")), code);
    return false;
}

std::unique_ptr<listings::TListingWork> THatarido::PrepareRun()
{
    // Checked again because the exit handler lets a wrong code through on the way to the two
    // buttons. An empty end of the range is accepted.
    if (!CheckPartner(TolUgyf) || !CheckPartner(IgUgyf))
        return nullptr;
    TOverdueParams params;
    params.fromPartner = TolUgyf->Text().trimmed();
    params.toPartner = IgUgyf->Text().trimmed();
    params.date = tol->GetDate();
    params.supplier = sztip->ItemIndex() == 1;
    const TPaymentChoice payments[] = {TPaymentChoice::CashOnly, TPaymentChoice::TransferOnly, TPaymentChoice::Both};
    // The clamp keeps the index inside the array; an index of -1 would count as 0.
    params.payment = payments[std::clamp(kapcs->ItemIndex(), 0, 2)];
    // The side decides which account list is loaded, so params.supplier has to be set first.
    vouchers::LoadAccountList(params.accounts, params.supplier ? 1 : 0);
    return std::make_unique<TOverdueListing>(std::move(params), OverdueIntervals(Sysr()), listatip->ItemIndex() == 1,
                                             Sides().value(sztip->ItemIndex()), ListTexts);
}

QWidget* CreateHatarido(QWidget* owner)
{
    return new THatarido(owner ? owner->window() : nullptr);
}

} // namespace receivables
