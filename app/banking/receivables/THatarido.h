// "Határidőn túli kintlevőségek" (FKV10): the open invoices of customers or
// suppliers overdue on a date, by the day intervals of the settings,
// itemised or summarised, written by TOverdueListing. "Lapdobás" of the
// manager window is off while the window is open.
#pragma once

#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <memory>

class TRadioGroup;
class TSuperIO;

namespace receivables {

class THatarido : public listings::TListingForm {
    Q_OBJECT
public:
    explicit THatarido(QWidget* owner);
    ~THatarido() override;

    TSuperIO* TolUgyf = nullptr;
    TSuperIO* IgUgyf = nullptr;
    TSuperIO* tol = nullptr;
    TRadioGroup* sztip = nullptr;
    TRadioGroup* kapcs = nullptr;
    TRadioGroup* listatip = nullptr;

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;

private:
    // A typed code must name a partner; true when empty or found.
    bool CheckPartner(TSuperIO* field);
    bool TowardsListOrPardon() const;

    std::unique_ptr<TTopMan> man_;
    picklists::TCodePickTable picks_;
    bool pageFeedWas_ = false;
};

QWidget* CreateHatarido(QWidget* owner);

} // namespace receivables
