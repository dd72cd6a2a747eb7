// "Készlet érték tényleges beszerzési áron" (RELABE): the stock on the
// stock-taking day "A leltár dátuma:" valued at the actual purchase prices
// of the latest receipts (TActualPurchaseValuation), one sheet row per
// article or serial number with quantity, value and unit price.
#pragma once

#include "app/frames/listings/TListingForm.h"

#include <memory>

class TSuperIO;

namespace stockvaluation {

class TReElabe : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TReElabe(QWidget* owner);

    TSuperIO* Datum;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
};

QWidget* CreateReElabe(QWidget* owner);

} // namespace stockvaluation
