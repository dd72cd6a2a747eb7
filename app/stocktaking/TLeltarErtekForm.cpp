/*
 * Posts the values of a workbook against a stock-taking of last year. WorkbookRead accepts the
 * file if it has a summary sheet, and the two buttons then lead to the same Post with different
 * tables, letter and date. The list, the year and the tables of last year come from lastYear_,
 * while man_ of the base window serves the current year.
 */
#include "app/stocktaking/TLeltarErtekForm.h"

#include "app/stocktaking/rules/StocktakingValues.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"

#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stocktaking {

namespace {

// Pads to two digits: 2005 gives "05".
QString TwoDigits(int year)
{
    return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

TLeltarErtekForm::TLeltarErtekForm(QWidget* owner)
    : TWorkbookWindow(owner, "LeltarErtekForm", QStringLiteral("Leltár érték könyvelés"))
{
    XLVLeltar = lastYear_.NewList(this);
    if (XLVLeltar->topLevelItemCount() > 0)
        XLVLeltar->setCurrentItem(XLVLeltar->topLevelItem(0));
    Layout()->addWidget(XLVLeltar);

    AddWorkbook();
    BtnNyito = NewButton(this, "BtnNyito", QStringLiteral("Nyitó (%1)").arg(TwoDigits(PrgIni().Year())));
    BtnZaro = NewButton(this, "BtnZaro", QStringLiteral("Záró (%1)").arg(TwoDigits(lastYear_.Year())));
    AddPardon();
    Layout()->addLayout(CentredButtonRow({BtnFeldolg, BtnNyito, BtnZaro, BtnPardon1}));
    connect(BtnNyito, &QPushButton::clicked, this, &TLeltarErtekForm::BtnNyitoClick);
    connect(BtnZaro, &QPushButton::clicked, this, &TLeltarErtekForm::BtnZaroClick);
    resize(900, 600);
}

bool TLeltarErtekForm::WorkbookRead()
{
    if (!HasSummarySheet(*book_)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNotSumSheet=Nincs összesítő munkatábla")), QString(), true);
        // The close is put off until control is back in the event loop, so the window is not
        // closed in the middle of reading the workbook.
        QTimer::singleShot(0, this, &QDialog::close);
        return false;
    }
    return true;
}

// Checks the summary sheet again, because the buttons can be pressed before a workbook was read.
// Both buttons are off during the run, so that a second posting cannot be started from them.
void TLeltarErtekForm::Post(TTopMan& man, char letter, const Date3& date)
{
    if (!HasSummarySheet(*book_))
        return;
    BtnNyito->setEnabled(false);
    BtnZaro->setEnabled(false);
    const TValueRun run = PostValues(*book_, *man.Bizfej(), *man.Biztet(), letter, date);
    BtnNyito->setEnabled(true);
    BtnZaro->setEnabled(true);
    if (!run.Failure.isEmpty())
        PrfStd().Alert(run.Failure);
}

void TLeltarErtekForm::BtnZaroClick()
{
    TStockTaking chosen;
    // Closing vouchers go through last year's tables with the date of the chosen stock-taking.
    if (lastYear_.Chosen(XLVLeltar, chosen))
        Post(lastYear_.Man(), 'Z', chosen.Date);
}

void TLeltarErtekForm::BtnNyitoClick()
{
    TStockTaking chosen;
    // Opening vouchers go through this year's tables and OpeningDay; the chosen row must exist,
    // but its date is not used.
    if (lastYear_.Chosen(XLVLeltar, chosen))
        Post(*man_, 'N', OpeningDay());
}

QWidget* CreateLeltarErtekForm(QWidget* owner)
{
    // Refused: the owner, as for a code that opens no window.
    if (!TLastYearStockTakings().OfferOrRefuse())
        return owner;
    return new TLeltarErtekForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
