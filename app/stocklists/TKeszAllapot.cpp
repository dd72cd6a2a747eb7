/*
 * Lets the user choose a day, a warehouse set and a price type, and turns them into the parameters
 * of a TStockStateSheet. The constructor lists the available sets once; PrepareRun reads the
 * chosen set's file anew at each run. The position in the set combo box is the index into sets_,
 * so the two must keep the same order.
 */
#include "app/stocklists/TKeszAllapot.h"

#include "app/ledger/ListingFields.h"
#include "app/stock/WarehouseSet.h"
#include "app/stocklists/StockStateSheet.h"
#include "base/containers/TProcessBar.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace stocklists {

TKeszAllapot::TKeszAllapot(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KeszAllapot"), QStringLiteral("Készlet állapot"), QStringLiteral("Kesz15"),
                   {}, false)
{
    Datum = MakeListingField(ParamGroup, "Datum", QStringLiteral("Dátum:"), 10, true);
    Datum->SetDate(TPrfStdDates::Today);
    ParamLayout->addWidget(Datum);
    man_ = new TTopMan(this);
    RaktarPar = new QComboBox(ParamGroup);
    RaktarPar->setObjectName(QStringLiteral("RaktarPar"));
    vouchers::ListStockListVariants(sets_, *man_->Ugyfel());
    // Sorting has to come before the combo box is filled, because PrepareRun uses the combo index
    // on sets_. The comparison follows the user's locale, and sets with equal titles keep the
    // order in which they were listed.
    std::stable_sort(sets_.begin(), sets_.end(),
                     [](const auto& a, const auto& b) { return a.Title.localeAwareCompare(b.Title) < 0; });
    for (const auto& entry : sets_)
        RaktarPar->addItem(entry.Title);
    if (sets_.empty())
        PrfStd().Alert(QStringLiteral("rsMissing=Paraméter hiányzik"), QStringLiteral("ELIS02??.PAR"));
    auto* setLabel = new QLabel(QStringLiteral("&Raktár paraméter:"), ParamGroup);
    setLabel->setBuddy(RaktarPar);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {setLabel, RaktarPar}));
    Keszletar = new QComboBox(ParamGroup);
    Keszletar->setObjectName(QStringLiteral("Keszletar"));
    Keszletar->addItems(StockPriceNames());
    // The combo index is the TStockPrice value itself, here and in PrepareRun, so StockPriceNames
    // must list the names in the order of the enum.
    Keszletar->setCurrentIndex(int(TStockPrice::NetPurchase));
    auto* priceLabel = new QLabel(QStringLiteral("Ártípus készletértékhez:"), ParamGroup);
    priceLabel->setBuddy(Keszletar);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {priceLabel, Keszletar}));
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    resize(560, 330);
    Datum->setFocus();
}

TKeszAllapot::~TKeszAllapot() = default;

std::unique_ptr<listings::TListingWork> TKeszAllapot::PrepareRun()
{
    const int chosen = RaktarPar->currentIndex();
    // With no sets the combo index is -1; the form still opens then, and the run ends here with an
    // alert.
    if (chosen < 0 || chosen >= int(sets_.size())) {
        PrfStd().Alert(QStringLiteral("rsMissing=Paraméter hiányzik"), QStringLiteral("ELIS02??.PAR"));
        return nullptr;
    }
    stock::TWarehouseSet set;
    if (!stock::ReadWarehouseSet(sets_[size_t(chosen)].File.FileName, PrgIni().DataDir,
                                 LoadUserWarehouseRestrictions(), set)) {
        PrfStd().Alert(QStringLiteral("rsFileNotExist=Az állomány nem található (2)"), sets_[size_t(chosen)].File.FileName);
        return nullptr;
    }
    // Closed warehouses do not stop the run: the user is told which ones are missing, and the
    // listing goes on with set.Codes.
    if (!set.LeftOut.isEmpty())
        PrfStd().Alert(QStringLiteral("rsRaktarZarva=A felhasználó elől zárt raktár kimarad a listából"),
                       set.LeftOut.join(QStringLiteral(", ")));
    TStockStateParams params;
    params.warehouses = set.Codes;
    params.setTitle = RaktarPar->currentText();
    const PackedDate day = Datum->GetDate();
    // Date3 is filled with the two-digit year and without the century, so 31 March 2024 goes in as
    // 24, 3, 31.
    params.day = Date3{day.Year, day.Month, day.Day};
    params.dayText = TPrfStdDates::DatumToStr(day);
    params.price = TStockPrice(Keszletar->currentIndex());
    params.priceText = Keszletar->currentText();
    params.texts = ListTexts;
    params.quantityDecimals = Sysr().kpmenytiz;
    params.priceDecimals = Sysr().kpartiz;
    return std::make_unique<TStockStateSheet>(std::move(params));
}

QWidget* CreateKeszAllapot(QWidget* owner)
{
    return new TKeszAllapot(owner ? owner->window() : nullptr);
}

} // namespace stocklists
