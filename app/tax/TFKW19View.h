// The check listing's window: the sheet viewer with "Bizonylat", which
// opens the voucher of the current row in the voucher header window, shown
// only. TFKW19View owns it with the listing written into its workbook.
#pragma once

#include "app/tax/rules/VatCheckListing.h"
#include "base/sheetform/TF1Form.h"

#include <memory>

class QPushButton;
class TTopMan;

namespace tax {

class TMyF1Form : public TF1Form {
    Q_OBJECT
public:
    explicit TMyF1Form(QWidget* owner);
    QPushButton* BtnBizonylat = nullptr;
};

class TFKW19View {
public:
    TFKW19View(QWidget* owner, TTopMan& man);
    ~TFKW19View();

    TMyF1Form& Form() const { return *form_; }
    TVatCheckListing& Listing() const { return *listing_; }
    void Show();
    // "Bizonylat": the voucher of the workbook's current row.
    void OpenCurrentVoucher();

private:
    TTopMan& man_;
    TMyF1Form* form_;
    std::unique_ptr<TVatCheckListing> listing_;
};

} // namespace tax
