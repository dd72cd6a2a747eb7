// The foreign-currency stock card (DEVKESZ): for a bank account of PARAM's
// "Bank" entries kept on a currency card ("Bankszámla:"), its items in date
// order with the average rate of the currency held (CurrencyCard), on the
// listing frame; the texts come from the devkart text file.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/stockvaluation/rules/CurrencyStockCard.h"

#include <memory>
#include <vector>

class QComboBox;

namespace stockvaluation {

class TDevKeszlKarton : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TDevKeszlKarton(QWidget* owner);

    QComboBox* Bankszamla;
    bool HasAccounts() const { return !accounts_.empty(); }

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    std::vector<TCardAccount> accounts_;
};

QWidget* CreateDevKeszlKarton(QWidget* owner);

} // namespace stockvaluation
