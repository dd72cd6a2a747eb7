/*
 * Turns a valued stock-taking workbook into opening vouchers, with data from two years: the list
 * and the count file come from lastYear_, the prices and the other tables from man_. The workbook
 * is the shared state: the base window reads it in, XButton1Click fills its prices and
 * BtnKonyvelClick posts from it. The posting is given no price field, so a field chosen here
 * counts only once its prices have been filled into the workbook.
 */
#include "app/stocktaking/TLeltarNyitoForm.h"

#include "app/stocktaking/rules/OpeningStock.h"
#include "app/vouchers/CostOfGoods.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stocktaking {

TLeltarNyitoForm::TLeltarNyitoForm(QWidget* owner)
    : TWorkbookWindow(owner, "LeltarNyitoForm", QStringLiteral("Nyitó leltár bizonylatok"))
{
    auto* top = new QHBoxLayout;
    XLVLeltar = lastYear_.NewList(this);
    if (XLVLeltar->topLevelItemCount() > 0)
        XLVLeltar->setCurrentItem(XLVLeltar->topLevelItem(0));
    top->addWidget(XLVLeltar);
    top->addWidget(NewPriceFieldBox(this, Keszletar, true));
    Layout()->addLayout(top);

    AddWorkbook();
    BtnRendben1 = NewButton(this, "BtnRendben1", QStringLiteral("Kiírás"));
    XButton1 = NewButton(this, "XButton1", QStringLiteral("Értékek"));
    BtnKonyvel = NewButton(this, "BtnKonyvel", QStringLiteral("&Feldolgozás"));
    BtnKonyvel->SetHotKey(Qt::Key_F10);
    AddPardon();
    Layout()->addLayout(CentredButtonRow({BtnFeldolg, BtnRendben1, XButton1, BtnKonyvel, BtnPardon1}));
    connect(BtnRendben1, &QPushButton::clicked, this, &TLeltarNyitoForm::BtnRendben1Click);
    connect(XButton1, &QPushButton::clicked, this, &TLeltarNyitoForm::XButton1Click);
    connect(BtnKonyvel, &QPushButton::clicked, this, &TLeltarNyitoForm::BtnKonyvelClick);
    resize(900, 600);
}

void TLeltarNyitoForm::BtnRendben1Click()
{
    SaveWorkbookAs();
}

void TLeltarNyitoForm::XButton1Click()
{
    // The index itself is passed on as the price field, and -1 means that none is chosen.
    if (Keszletar->currentIndex() < 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoneAr=Nincs árkategória kiválasztva")));
        return;
    }
    try {
        vouchers::FillBookArticlePrices(*book_, man_->Specar(), Keszletar->currentIndex(), man_->Onkltg(),
                                        BusinessYear().YearEndDate());
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
    }
    // The repaint also follows a failure, as the filling may have stopped with some cells already
    // changed.
    LBook->viewport()->update();
}

void TLeltarNyitoForm::BtnKonyvelClick()
{
    TStockTaking chosen;
    if (!lastYear_.Chosen(XLVLeltar, chosen)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoLeltarActive=Nincs leltár kijelölve")));
        return;
    }
    // The count file is last year's while the other tables are those of man_; taking it from man_
    // would look for the chosen number in the wrong year.
    const TOpeningRun run = PostOpeningStock(*book_, *man_, *lastYear_.Man().Lkeszl(),
                                             vouchers::TVoucherSettings::Current(), chosen.Number, OpeningDay());
    if (!run.Failure.isEmpty()) {
        // Reported marks a failure the user has been told of already, so it is not shown twice.
        if (!run.Reported)
            PrfStd().Alert(run.Failure);
        return;
    }
    PrfStd().Alert(Tr(QStringLiteral("rsNyitoKesz=Nyitó bizonylat kész")));
}

QWidget* CreateLeltarNyitoForm(QWidget* owner)
{
    // Refused: the owner, as for a code that opens no window.
    if (!TLastYearStockTakings().OfferOrRefuse())
        return owner;
    // The object asked above is a temporary; the form builds its own lastYear_.
    return new TLeltarNyitoForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
