/*
 * Reads an opening-stock workbook through the base window and posts it on request. The constructor
 * places the buttons; BtnRendben1Click hands the open workbook, the tables and the current voucher
 * settings to PostSerialOpening, dated the first day of the business year.
 */
#include "app/stocktaking/TGyszLeltar.h"

#include "app/stocktaking/rules/SerialOpening.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/tables/TTopMan.h"

namespace stocktaking {

TGyszLeltar::TGyszLeltar(QWidget* owner)
    : TWorkbookWindow(owner, "GyszLeltar", QStringLiteral("Nyitó készlet gyári szám, charge szerint"))
{
    AddWorkbook();
    BtnRendben1 = NewButton(this, "BtnRendben1", QStringLiteral("&Könyvelés"));
    BtnRendben1->SetHotKey(Qt::Key_F10);
    AddPardon();
    Layout()->addLayout(CentredButtonRow({BtnFeldolg, BtnRendben1, BtnPardon1}));
    connect(BtnRendben1, &QPushButton::clicked, this, &TGyszLeltar::BtnRendben1Click);
    resize(800, 560);
}

void TGyszLeltar::BtnRendben1Click()
{
    // 1 January of the business year.
    const Date3 day{std::uint8_t(PrgIni().Year() % 100), 1, 1};
    // The date keeps the year in two digits: business year 2024 gives 24, 1, 1. A failure marked
    // Reported gets no second message here.
    const TOpeningRun run = PostSerialOpening(*book_, *man_, vouchers::TVoucherSettings::Current(), day);
    if (!run.Failure.isEmpty() && !run.Reported)
        PrfStd().Alert(run.Failure);
}

QWidget* CreateGyszLeltar(QWidget* owner)
{
    return new TGyszLeltar(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
