/*
 * Opens the posting check's window and hands the listing texts to a new TPostingCheck when a run
 * is prepared.
 */
#include "app/ledger/checks/TKonyvElemzesForm.h"

#include "app/ledger/checks/PostingCheck.h"
#include "base/controls/TXButton.h"

namespace ledger::checks {

TKonyvElemzesForm::TKonyvElemzesForm(QWidget* owner)
    : TListingForm(owner, QStringLiteral("KonyvElemzesForm"), QStringLiteral("Könyvelés ellenőrzés"),
                   QStringLiteral("FKV62"), {}, false)
{
    resize(420, 200);
    // No parameters: the keys reach the buttons from the start.
    Karton->setFocus();
}

// With no fields to read, the texts loaded under FKV62 are the one thing the run gets from the
// window.
std::unique_ptr<listings::TListingWork> TKonyvElemzesForm::PrepareRun()
{
    return std::make_unique<TPostingCheck>(TPostingCheckParams{ListTexts});
}

QWidget* CreateKonyvElemzesForm(QWidget* owner)
{
    return new TKonyvElemzesForm(owner ? owner->window() : nullptr);
}

} // namespace ledger::checks
