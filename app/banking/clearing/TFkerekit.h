// "Folyószámla kerekítés" (FKV111): the customer and supplier invoices of a
// posting period whose open remainder is not above "Határérték:" (WriteOff)
// on a sheet whose viewer carries the posting buttons (TkerekF1Form).
#pragma once

#include "app/banking/clearing/TkerekF1Form.h"
#include "app/frames/listings/TListingForm.h"
#include "app/picklists/codepick/TCodePick.h"

#include <QPointer>

#include <memory>

class QComboBox;
class QTreeWidget;
class TSuperIO;
class TTopMan;

namespace clearing {

class TFkerekit : public listings::TListingForm {
    Q_OBJECT
public:
    explicit TFkerekit(QWidget* owner);
    ~TFkerekit() override;

    TSuperIO* SioTol = nullptr;
    TSuperIO* SioIg = nullptr;
    TSuperIO* tolugyf = nullptr;
    TSuperIO* igugyf = nullptr;
    TSuperIO* KerekHatar = nullptr;
    TSuperIO* KonyvDat = nullptr;
    QComboBox* Nyereseg = nullptr;
    QComboBox* Veszteseg = nullptr;
    QTreeWidget* XLVFSzla = nullptr; // "Számlaszám", "Megnevezés", "T": 1 customer, 2 supplier

    // The buttons of the last sheet's viewer (null without one).
    TkerekF1Form* Posting() const { return posting_; }

protected:
    std::unique_ptr<listings::TListingWork> PrepareRun() override;
    void RunEnded() override;
    // Keeps the threshold for the next use of the window.
    void closeEvent(QCloseEvent* event) override;

private:
    vouchers::TAccountList Ticked(int side) const;
    TWriteOffPosting PostingSettings() const;

    std::unique_ptr<TTopMan> man_;
    picklists::TCodePick* partnerPick_ = nullptr;
    TSuperIO* pickedField_ = nullptr;
    QPointer<TkerekF1Form> posting_;
};

QWidget* CreateFkerekit(QWidget* owner);

} // namespace clearing
