/*
 * Asks for a period and lists the reserved stock in it. The constructor presets the two date
 * fields to the business year. The OK button checks both dates, gathers the options from the
 * window title, the listing settings and the system parameters, and lets WriteReservedStockList
 * fill a new sheet viewer. Every run reads through the same man_, while viewer_ points at the
 * latest viewer.
 */
#include "app/orders/reservations/TReserveLis.h"

#include "app/frames/listings/TListingForm.h"
#include "app/orders/reservations/TypedPeriod.h"
#include "app/orders/reservations/rules/ReservedStockList.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orders {

TReserveLis::TReserveLis(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("ReserveLis"));
    setWindowTitle(QStringLiteral("Foglalt készletek listája"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    auto* dates = new QHBoxLayout;
    DatTol = PeriodDateField(this, "DatTol", QStringLiteral("Dátum:"));
    DatIg = PeriodDateField(this, "DatIg", QString());
    SetBusinessYear(*DatTol, *DatIg);
    dates->addWidget(DatTol);
    dates->addWidget(DatIg);
    dates->addStretch();
    layout->addLayout(dates);
    BtnRendben1 = new TBtnRendben(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addLayout(CentredButtonRow({BtnRendben1, BtnPardon1}));
    connect(BtnRendben1, &QPushButton::clicked, this, &TReserveLis::BtnRendben1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    DatTol->setFocus();
    resize(620, sizeHint().height());
}

// Defined here, where TTopMan is complete: the header merely declares it, and the unique_ptr needs
// the full type to delete it.
TReserveLis::~TReserveLis() = default;

void TReserveLis::BtnRendben1Click()
{
    TReservedListOptions options;
    // The test stops at the first bad date, so one message appears at most and no viewer is
    // created.
    if (!TypedDate(*DatTol, options.from) || !TypedDate(*DatIg, options.to))
        return;
    options.title = windowTitle();
    options.paginate = listings::CurrentListingOptions().pageFeed;
    options.quantityDecimals = Sysr().kpmenytiz;
    options.valueDecimals = Sysr().kpkerekit;
    // Earlier viewers are not closed here; as children of this dialog they go when it is deleted.
    viewer_ = new TF1Form(this);
    viewer_->setWindowTitle(windowTitle());
    try {
        WriteReservedStockList(viewer_->F1Book(), *man_, options);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // Reached after an error too; the viewer then shows what was written before it.
    viewer_->show();
}

QWidget* CreateReserveLis(QWidget* owner) { return new TReserveLis(owner ? owner->window() : nullptr); }

} // namespace orders
