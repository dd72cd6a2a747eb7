/*
 * Gathers voucher types, a date range, a site and a kind of processing, then has RunLockPass close
 * or reopen the matching vouchers. Both buttons end in Pass and differ only in its close flag.
 * Pass copies the widgets into a TLockPass, so the rules never touch the window, and progress
 * comes back through a callback. The window stays open afterwards, so several passes can be run
 * one after another.
 */
#include "app/tax/TZarNyit.h"

#include "app/frames/listings/ListingField.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "app/tax/rules/PeriodLock.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/MenuOps.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>

namespace tax {

TZarNyit::TZarNyit(QWidget* owner) : QDialog(owner, Qt::Window)
{
    setObjectName(QStringLiteral("ZarNyit"));
    setWindowTitle(QStringLiteral("Időszak zárás, nyitás"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* menuBar = new QMenuBar(this);
    Funkciok = menuBar->addMenu(QStringLiteral("Funkciók"));
    QAction* all = Funkciok->addAction(QStringLiteral("Minden bizonylat"), this, [this] { Mindenbizonylat1Click(); });
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    all->setObjectName(QStringLiteral("Mindenbizonylat1"));
    QAction* none = Funkciok->addAction(QStringLiteral("Semelyik bizonylat"), this, [this] { Semelyikbizonylat1Click(); });
    none->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    none->setObjectName(QStringLiteral("Semelyikbizonylat1"));
    layout->setMenuBar(menuBar);

    BizTip = new TBizTipBox(this);
    BizTip->setObjectName(QStringLiteral("BizTip"));
    // Qt emits customContextMenuRequested only under this policy.
    BizTip->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(BizTip);
    // The popup is built from the Funkciok menu, so this comes after both actions have been added
    // to it.
    BuildPopup(Funkciok->menuAction(), popup);
    connect(BizTip, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(BizTip->mapToGlobal(at)); });
    layout->addWidget(BizTip);

    // Radio buttons exclude each other within one parent, so the pair gets a group box of its own.
    // One is checked at the start, and from then on exactly one of them is chosen.
    auto* kind = new QGroupBox(this);
    auto* kindLayout = new QHBoxLayout(kind);
    AdatRogzit = new QRadioButton(QStringLiteral("Adat&rögzítés"), kind);
    AdatRogzit->setObjectName(QStringLiteral("AdatRogzit"));
    AdatAtvit = new QRadioButton(QStringLiteral("Adatát&vitel"), kind);
    AdatAtvit->setObjectName(QStringLiteral("AdatAtvit"));
    AdatRogzit->setChecked(true);
    kindLayout->addWidget(AdatRogzit);
    kindLayout->addWidget(AdatAtvit);
    layout->addWidget(kind);

    auto* range = new QHBoxLayout;
    tol = MakeListingField(this, "tol", QStringLiteral("Könyvelési időszak:"), 10, true);
    ig = MakeListingField(this, "ig", QString(), 10, true);
    tol->setMinimumWidth(220);
    ig->setMinimumWidth(90);
    range->addWidget(tol);
    range->addWidget(new QLabel(QStringLiteral("-tól"), this));
    range->addWidget(ig);
    range->addWidget(new QLabel(QStringLiteral("-ig"), this));
    range->addStretch();
    layout->addLayout(range);
    // Both ends of the range are moved into the business year when their field is left, before
    // Pass reads them.
    tol->OnExit = [this](TCustomSuperIO*) { return MoveIntoYear(tol); };
    ig->OnExit = [this](TCustomSuperIO*) { return MoveIntoYear(ig); };
    TelepKod = MakeListingField(this, "TelepKod", QStringLiteral("Telephely azonosító:"), 1, false);
    TelepKod->setMinimumWidth(160);
    layout->addWidget(TelepKod);

    auto* buttons = new QHBoxLayout;
    BtnZar = new TXButton(this);
    BtnZar->setObjectName(QStringLiteral("BtnZar"));
    BtnZar->setText(QStringLiteral("&Zárás"));
    BtnZar->SetHotKey(Qt::Key_F10);
    // Both buttons have F10 in the original; opening takes Ctrl+F10.
    BtnNyit = new TXButton(this);
    BtnNyit->setObjectName(QStringLiteral("BtnNyit"));
    BtnNyit->setText(QStringLiteral("&Nyitás"));
    BtnNyit->SetHotKey(Qt::Key_F10, Qt::ControlModifier);
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    buttons->addWidget(BtnZar);
    buttons->addWidget(BtnNyit);
    buttons->addWidget(BtnPardon1);
    layout->addLayout(buttons);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    ProcessBar->SetInfoCaption(QStringLiteral("Bizonylattípus:"));
    // Pass sets the position itself from the reported progress, so the bar must not step on its
    // own.
    ProcessBar->SetAutoStep(false);
    layout->addWidget(ProcessBar);

    connect(BtnZar, &QPushButton::clicked, this, [this] { BtnZarClick(); });
    connect(BtnNyit, &QPushButton::clicked, this, [this] { BtnNyitClick(); });
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(420, 560);
}

// Presets only the century and year of both fields, from the first and last day of the business
// year. Month and day are not set here, so the user enters the period.
void TZarNyit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PackedDate first, last;
    TPrfStdBusinessYear::YearStartDatum(first);
    TPrfStdBusinessYear::YearEndDatum(last);
    tol->SetDateCentury(first.Century);
    tol->SetDateYear(first.Year);
    ig->SetDateCentury(last.Century);
    ig->SetDateYear(last.Year);
    tol->setFocus();
}

// Writes the corrected date back into the field and returns true in every case, so a date outside
// the year is changed rather than refused.
bool TZarNyit::MoveIntoYear(TSuperIO* field)
{
    PackedDate date = field->GetDate();
    TPrfStdBusinessYear::MoveIntoBusinessYear(date);
    field->SetDate(date);
    return true;
}

void TZarNyit::TickAll(bool ticked)
{
    for (int i = 0; i < BizTip->count(); ++i)
        BizTip->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Runs one pass over the ticked types and reports the number of changed vouchers, or the message
// of the exception that ended it.
void TZarNyit::Pass(bool close)
{
    TLockPass pass;
    // The position in the list is the index of the type: the tick of item 3 goes to types[3]. The
    // order of the items must therefore match the order RunLockPass expects. The second bound
    // guards against a list longer than the array.
    for (int i = 0; i < BizTip->count() && i < int(pass.types.size()); ++i)
        pass.types[size_t(i)] = BizTip->item(i)->checkState() == Qt::Checked;
    const PackedDate from = tol->GetDate(), until = ig->GetDate();
    // The pass takes year, month and day only, so 31 January 2024 is handed over as 24, 1, 31.
    const uint8_t fromBytes[3] = {from.Year, from.Month, from.Day}, untilBytes[3] = {until.Year, until.Month, until.Day};
    std::memcpy(pass.from, fromBytes, 3);
    std::memcpy(pass.until, untilBytes, 3);
    const QByteArray site = TelepKod->Text().toLatin1();
    // Only the first character counts, as its Latin-1 byte: "A" gives 65. An empty field gives 0.
    pass.site = site.isEmpty() ? 0 : site[0];
    pass.kind = AdatAtvit->isChecked() ? TLockKind::DataTransfer : TLockKind::DataEntry;
    pass.close = close;
    ProcessBar->Reset();
    // The positions reported by the callback are shown against this maximum.
    ProcessBar->SetMax(10000);
    try {
        // The table manager is created inside the try block, so a failure to set it up is reported
        // like a failure of the pass. It lives for this one pass.
        TTopMan man;
        const int changed = RunLockPass(man, pass, [this](int type, int position) {
            ProcessBar->SetPosition(position);
            ProcessBar->SetInfo(QString::number(type));
        });
        ProcessBar->Reset();
        PrfStd().Alert(QStringLiteral("Módosított bizonylatok száma: %1").arg(changed));
    } catch (const Exception& error) {
        // The bar is reset on both paths, before the message box appears, so no half-finished
        // progress stays on view.
        ProcessBar->Reset();
        PrfStd().Alert(error.Message());
    }
}

QWidget* CreateZarNyit(QWidget* owner)
{
    return new TZarNyit(owner ? owner->window() : nullptr);
}

} // namespace tax
