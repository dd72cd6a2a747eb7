/*
 * Passes each window's factory function under its function name; no dialog is built here.
 */
#include "app/banking/payments/PaymentFunctions.h"

#include "app/banking/payments/TAutoCashForm.h"
#include "app/banking/payments/TMNSZ.h"
#include "app/frames/functions/Openers.h"

void RegisterPaymentFunctions()
{
    RegisterFunctionFactory(QStringLiteral("AUTOCASH"), payments::CreateAutoCashForm);
    RegisterFunctionFactory(QStringLiteral("POSTA"), payments::CreateMNSZ);
}
