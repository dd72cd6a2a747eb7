// "Árfolyam átértékelés" (ARFERT): the open foreign-currency invoices of
// both sides valued at a chosen day's rate (Revaluation), the difference
// left to the sheet's formula, on a sheet whose viewer posts the marked
// rows (TErtekelF1Form).
#pragma once

#include "app/banking/clearing/TErtekelF1Form.h"
#include "app/frames/listings/TListingForm.h"

#include <QPointer>

#include <memory>

class TSuperIO;
class TTopMan;

namespace clearing {

class TArfErt : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TArfErt(QWidget* owner);
    ~TArfErt() override;

    TSuperIO* Kdatum = nullptr;
    TSuperIO* Diff = nullptr;

    // The posting button of the last sheet's viewer (null without one).
    TErtekelF1Form* Posting() const { return posting_; }

protected:
    // Null, with the message, when "&Dátum:" is no date.
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;

private:
    std::unique_ptr<TTopMan> man_;
    QPointer<TErtekelF1Form> posting_;
};

QWidget* CreateArfErt(QWidget* owner);

} // namespace clearing
