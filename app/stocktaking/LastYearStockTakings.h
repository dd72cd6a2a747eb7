// Last year's stock-takings, for the windows that open the new year from
// them: last year's files through a manager of that year (the program's
// year stays), the list "Dátum", "Sorszám" of its stock-takings, and the
// shared pieces of those windows (the workbook's open dialog, the opening
// day).
#pragma once

#include "app/stocktaking/rules/CountSheets.h"

#include <QString>

#include <memory>
#include <vector>

class QTreeWidget;
class QWidget;
class TTopMan;

namespace stocktaking {

class TLastYearStockTakings {
public:
    TLastYearStockTakings();
    ~TLastYearStockTakings();

    // The two digits of last year: "99" before "00".
    int Year() const { return year_; }
    TTopMan& Man() { return *man_; }
    // Empty when last year's LKESZL is missing or holds nothing.
    const std::vector<TStockTaking>& StockTakings() const { return stockTakings_; }
    // "Nincs mód leltározásra" with "LKESZL.BDT" when there is none.
    bool OfferOrRefuse() const;

    QTreeWidget* NewList(QWidget* parent) const;
    // The list's chosen stock-taking; false without one.
    bool Chosen(const QTreeWidget* list, TStockTaking& chosen) const;

private:
    int year_;
    std::unique_ptr<TTopMan> man_;
    std::vector<TStockTaking> stockTakings_;
};

// The first day of the business year.
Date3 OpeningDay();

// The workbook chosen in the data folder's open dialog; empty on cancel.
QString ChooseWorkbook(QWidget* parent);

} // namespace stocktaking
