/*
 * Collects a cash desk, a period and a kind of voucher, and prints the vouchers found again in one
 * job. KartonClick passes the fields to CashVouchersToPrint, turns each header found into an image
 * and adds the images to one TGSzamlaForm. The window also keeps its position: it is read at the
 * first showing and written when the window is hidden.
 */
#include "app/ledger/checks/TPBizonylat.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/LedgerSides.h"
#include "app/ledger/ListingFields.h"
#include "app/ledger/checks/CashVouchers.h"
#include "app/picklists/codepick/TCodePick.h"
#include "app/print/TGSzamlaForm.h"
#include "app/print/cashprint/CashVoucherPrint.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/WindowOps.h"

#include <QHideEvent>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ledger::checks {

namespace {

// Top and left of the window, under its name.
#pragma pack(push, 1)
struct TPBizonylatPlacement {
    // The order of the two fields is the stored order, and hideEvent fills them by position: y
    // first, then x.
    int32_t top, left;
};
#pragma pack(pop)
static_assert(sizeof(TPBizonylatPlacement) == 8);

} // namespace

TPBizonylat::TPBizonylat(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("PBizonylat"));
    setWindowTitle(QStringLiteral("Pénztárbizonylatok"));
    auto* layout = new QVBoxLayout(this);
    Header = new TBorvikaHeader(this);
    Header->setObjectName(QStringLiteral("BorvikaHeader1"));
    Header->SetTitle(windowTitle());
    layout->addWidget(Header);
    PBizTip = new TRadioGroup(QStringLiteral("Pénztárbizonylat &tipusa"),
                              {QStringLiteral("Bevételi pénztárbizonylat"), QStringLiteral("Kiadási pénztárbizonylat")},
                              this, false);
    PBizTip->setObjectName(QStringLiteral("PBizTip"));
    PBizTip->SetItemIndex(0);
    layout->addWidget(PBizTip);
    pszamla = MakeListingField(this, "pszamla", QStringLiteral("Pénztár kódja:"), 8, false);
    // The cash desk from the system record is offered as the start value; the field can be
    // overwritten.
    pszamla->SetText(TPrfStdFields::FromDbText(Sysr().penztar).trimmed());
    layout->addWidget(pszamla);
    layout->addWidget(MakePeriodFields(this, "SioTol", "SioIg", SioTol, SioIg));
    ProcBar = new TProcessBar(this);
    ProcBar->setObjectName(QStringLiteral("ProcBar"));
    ProcBar->SetInfoCaption(QStringLiteral("Dátum:"));
    layout->addWidget(ProcBar);
    auto* buttons = new QHBoxLayout;
    Karton = new TBtnFeldolg(this);
    Karton->setObjectName(QStringLiteral("Karton"));
    BtnLista = new TBtnLista(this);
    BtnPardon = new TBtnPardon(this);
    buttons->addStretch();
    buttons->addWidget(Karton);
    buttons->addWidget(BtnLista);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    // The pick list offers accounts, so its button is enabled on entering the cash desk field and
    // disabled on entering either date.
    EnableOnEnter(BtnLista, true, {pszamla});
    EnableOnEnter(BtnLista, false, {SioTol, SioIg});
    accountPick_ = picklists::TCodePick::Accounts(this, man_);
    connect(Karton, &QPushButton::clicked, this, [this] { KartonClick(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { accountPick_->Open(pszamla); });
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::close);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 260);
    pszamla->setFocus();
}

TPBizonylat::~TPBizonylat() = default;

// Searches, builds the images and prints, all within the click. The result counts the images
// added, which can be less than the number of headers found.
int TPBizonylat::KartonClick()
{
    TCashVoucherParams params;
    params.account = FieldBytes(pszamla, kAccountLength);
    // Item 0 is receipts and item 1 payments, so the order of the radio texts carries the meaning.
    params.payments = PBizTip->ItemIndex() == 1;
    params.from = SioTol->GetDate();
    params.to = SioIg->GetDate();
    Header->StartAnimation();
    // The search reports each date through the callback, which shows it and moves the bar.
    const std::vector<vouchers::THeader> found = CashVouchersToPrint(man_, params, [this](const Date3& date) {
        ProcBar->SetInfo(DisplayedFieldText('b', TPrfStdDates::Datum3ToStr(date)));
        ProcBar->StepIt();
    });
    auto* print = new TGSzamlaForm(this);
    int added = 0;
    for (const vouchers::THeader& header : found) {
        // A header for which no image could be made is left out without a message, and the others
        // are still printed.
        std::unique_ptr<TBiz> image = vouchers::PrintCashVoucher(man_, header);
        if (!image)
            continue;
        print->BizAdd(std::move(image), TPrfStdFields::FromDbText(QByteArrayView(header.bszam, 8)).trimmed());
        ++added;
    }
    Header->StopAnimation();
    ProcBar->Reset();
    // With nothing added the print window does not open. It is deleted in either case, since as a
    // child of this window it would otherwise stay until the window itself goes.
    if (added > 0)
        print->Execute();
    delete print;
    return added;
}

void TPBizonylat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, for instance after being minimised; the flag keeps a
    // later showing from moving it back to the stored place.
    if (placementRead_)
        return;
    placementRead_ = true;
    TPBizonylatPlacement placement{};
    if (PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement))
        move(placement.left, placement.top);
    else
        CenterOnScreen(this);
}

// Closing by "&Pardon", by Esc or by the frame all hide the window first.
void TPBizonylat::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, such as minimising, and is not a closing,
    // so the position is not written then.
    if (!event->spontaneous()) {
        const TPBizonylatPlacement placement{int32_t(y()), int32_t(x())};
        PrfStd().RegWriteBinary(TRegRoot::CurrentUser, UserRegKey, objectName(), &placement, sizeof placement);
    }
    QDialog::hideEvent(event);
}

QWidget* CreatePBizonylat(QWidget* owner)
{
    return new TPBizonylat(owner ? owner->window() : nullptr);
}

} // namespace ledger::checks
