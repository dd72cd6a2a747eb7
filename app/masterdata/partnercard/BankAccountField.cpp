/*
 * Stops a save on a bad check digit, giving the message only if the field's own exit has not.
 */
#include "app/masterdata/partnercard/BankAccountField.h"

#include "app/records/partners/PartnerRecord.h"
#include "base/controls/TSuperIO.h"

bool BankAccountAccepted(TSuperIO* field)
{
    const QString account = field->Text();
    if (BankAccountCheckDigitHolds(account))
        return true;
    QWidget* focus = field->window()->focusWidget();
    if (focus != field && !field->isAncestorOf(focus)) {
        // Called for its message; the result is already known.
        CheckBankAccount(account);
        field->Activate();
    }
    return false;
}
