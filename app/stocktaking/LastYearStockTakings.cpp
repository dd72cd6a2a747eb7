/*
 * Opens last year's stock-taking file beside the running year and offers its entries for choice.
 * The constructor loads the list once; OfferOrRefuse, NewList and Chosen then work from that copy
 * in memory. A window asks OfferOrRefuse first, shows NewList, and passes the same widget back to
 * Chosen.
 */
#include "app/stocktaking/LastYearStockTakings.h"

#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"

#include <QFile>
#include <QFileDialog>
#include <QTreeWidget>

namespace stocktaking {

// Adding 99 before the second remainder steps back one year without going negative: 2024 gives 123
// and so 23, 2000 gives 99.
TLastYearStockTakings::TLastYearStockTakings()
    : year_((PrgIni().Year() % 100 + 99) % 100), man_(std::make_unique<TTopMan>())
{
    // Set before the file name is formed and the table is fetched, since both must concern last
    // year.
    man_->Year = year_;
    const QString path = PrgIni().DataDir + man_->FileNameOf(QStringLiteral("LKESZL"), true);
    // The table is fetched only when its file exists; otherwise the list stays empty.
    if (engine::RecordFileExists(QFile::encodeName(path).toStdString()))
        stockTakings_ = stocktaking::StockTakings(*man_->Lkeszl());
}

TLastYearStockTakings::~TLastYearStockTakings() = default;

bool TLastYearStockTakings::OfferOrRefuse() const
{
    if (!stockTakings_.empty())
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsInventoryUnable=Nincs mód leltározásra")), QStringLiteral("LKESZL.BDT"), true);
    return false;
}

QTreeWidget* TLastYearStockTakings::NewList(QWidget* parent) const
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("XLVLeltar"));
    list->setHeaderLabels({QStringLiteral("Dátum"), QStringLiteral("Sorszám")});
    list->setColumnWidth(0, 90);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setMaximumHeight(120);
    // Rows follow the order of stockTakings_, and Chosen uses the row number as its index, so the
    // widget must not be sorted.
    for (const TStockTaking& entry : stockTakings_)
        new QTreeWidgetItem(list, {TPrfStdDates::DatumToStr(TPrfStdDates::ToPacked(entry.Date)),
                                   QString::number(entry.Number)});
    return list;
}

bool TLastYearStockTakings::Chosen(const QTreeWidget* list, TStockTaking& chosen) const
{
    // Without a current item the row is -1, and chosen is left untouched.
    const int row = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    if (row < 0 || std::size_t(row) >= stockTakings_.size())
        return false;
    chosen = stockTakings_[std::size_t(row)];
    return true;
}

Date3 OpeningDay()
{
    PackedDate start;
    BusinessYear().YearStartDatum(start);
    return Date3{start.Year, start.Month, start.Day};
}

QString ChooseWorkbook(QWidget* parent)
{
    // Only the kinds the workbook reads.
    const QStringList filters{QStringLiteral("All Workbook Files (*.vts *.xlsx *.txt)"),
                              QStringLiteral("Workbook (*.vts)"), QStringLiteral("Excel (*.xlsx)"),
                              QStringLiteral("Tabbed Text (*.txt)")};
    // Preselects the *.vts entry; the text has to equal one of the filters.
    QString chosenFilter = filters.value(1);
    return QFileDialog::getOpenFileName(parent, QString(), PrgIni().DataDir, filters.join(QStringLiteral(";;")),
                                        &chosenFilter);
}

} // namespace stocktaking
