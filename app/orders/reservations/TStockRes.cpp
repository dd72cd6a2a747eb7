/*
 * Runs the distribution of free stock to customer orders for one warehouse. The constructor loads
 * the warehouse list and sorts it, then fills the combo box from it, so a combo index is also an
 * index into warehouses_. The OK button turns the choice into a six-character code, prepares a
 * TTetelSave, installs a TOrderFulfilment into it and starts the run, whose callback drives the
 * progress bar. The dialog closes itself afterwards.
 */
#include "app/orders/reservations/TStockRes.h"

#include "app/vouchers/OrderFulfilment.h"
#include "app/vouchers/TTetelSave.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace orders {

TStockRes::TStockRes(QWidget* owner) : QDialog(owner), man_(std::make_unique<TTopMan>())
{
    setObjectName(QStringLiteral("StockRes"));
    setWindowTitle(QStringLiteral("Készlet foglalás, rendelések alapján"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    AlapRaktar = new QCheckBox(QStringLiteral("Alapértelmezés szerinti raktár"), this);
    AlapRaktar->setObjectName(QStringLiteral("AlapRaktar"));
    AlapRaktar->setChecked(true);
    layout->addWidget(AlapRaktar);
    RaktarPar = new QComboBox(this);
    RaktarPar->setObjectName(QStringLiteral("RaktarPar"));
    // "&Rendben" holds R.
    auto* label = new QLabel(QStringLiteral("Ra&ktár:"), this);
    label->setBuddy(RaktarPar);
    auto* warehouse = new QHBoxLayout;
    warehouse->addWidget(label);
    warehouse->addWidget(RaktarPar, 1);
    layout->addLayout(warehouse);
    ProcessBar = new TProcessBar(this);
    ProcessBar->setObjectName(QStringLiteral("ProcessBar"));
    layout->addWidget(ProcessBar);
    BtnRendben1 = new TBtnRendben(this);
    BtnRendben1->setObjectName(QStringLiteral("BtnRendben1"));
    BtnPardon1 = new TBtnPardon(this);
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    layout->addStretch();
    layout->addLayout(CentredButtonRow({BtnRendben1, BtnPardon1}));
    connect(AlapRaktar, &QCheckBox::clicked, this, &TStockRes::AlapRaktarClick);
    connect(BtnRendben1, &QPushButton::clicked, this, &TStockRes::BtnRendben1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);

    vouchers::FillWarehouseList(warehouses_, *man_->Ugyfel());
    // Sorting must come before the combo box is filled: BtnRendben1Click uses the chosen index
    // directly on warehouses_, and a later sort would select another warehouse.
    std::stable_sort(warehouses_.begin(), warehouses_.end(),
                     [](const auto& a, const auto& b) { return a.Title.localeAwareCompare(b.Title) < 0; });
    for (const auto& entry : warehouses_)
        RaktarPar->addItem(entry.Title);
    if (!warehouses_.empty())
        RaktarPar->setCurrentIndex(0);
    // setChecked does not emit clicked, so the enabled state of the combo box is set by a direct
    // call.
    AlapRaktarClick();
    BtnRendben1->setDefault(true);
    resize(620, sizeHint().height());
}

TStockRes::~TStockRes() = default;

void TStockRes::AlapRaktarClick()
{
    // With no warehouse to choose from the box cannot be unticked: the click is undone and the
    // default warehouse stays selected.
    if (warehouses_.empty())
        AlapRaktar->setChecked(true);
    RaktarPar->setEnabled(!AlapRaktar->isChecked());
}

void TStockRes::BtnRendben1Click()
{
    // The default warehouse's stock records carry a blank code; a list entry
    // is "STOCK" and the six-character code.
    QByteArray warehouse(6, ' ');
    // currentIndex is -1 for an empty combo box; the range test then keeps the blank code.
    const int chosen = RaktarPar->currentIndex();
    // Skips the five letters and takes the next six characters, so "STOCKAB0001" gives "AB0001".
    if (!AlapRaktar->isChecked() && chosen >= 0 && chosen < int(warehouses_.size()))
        warehouse = ToCp1250(warehouses_[size_t(chosen)].File.FileName.mid(5, 6));
    // The saver gets its tables and process rules before the fulfilment is installed into it.
    // Being declared first, it is also destroyed after the fulfilment.
    vouchers::TTetelSave saver(vouchers::TVoucherSettings::Current());
    saver.BindTables(man_.get());
    saver.LoadProcessRules();
    // The first character of the setting is the mode; an empty setting gives a blank, as at(0)
    // needs at least one character.
    const char mode = Ert().rendeluj.isEmpty() ? ' ' : Ert().rendeluj.at(0);
    vouchers::TOrderFulfilment fulfilment(*man_, mode);
    fulfilment.Install(saver);
    // Keeps the dialog's buttons from starting a second run or closing it while the callback
    // updates the bar.
    setEnabled(false);
    try {
        fulfilment.DistributeFreeStock(warehouse, [this](int done, int total) {
            ProcessBar->SetMax(total);
            ProcessBar->SetPosition(done);
        });
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    setEnabled(true);
    // Closes after a failed run as well; with WA_DeleteOnClose another run needs a new dialog.
    close();
}

QWidget* CreateStockRes(QWidget* owner) { return new TStockRes(owner ? owner->window() : nullptr); }

} // namespace orders
