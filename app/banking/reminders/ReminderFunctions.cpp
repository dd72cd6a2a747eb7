/*
 * Ties the four menu codes of this folder to the functions that create their windows; the codes
 * can be opened through the registry after RegisterReminderFunctions has run.
 */
#include "app/banking/reminders/ReminderFunctions.h"

#include "app/banking/reminders/TFizFelsz.h"
#include "app/banking/reminders/TKamat.h"
#include "app/banking/reminders/TfrmKamatList.h"
#include "app/frames/functions/Openers.h"

void RegisterReminderFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV13"), reminders::CreateFizFelsz);
    RegisterFunctionFactory(QStringLiteral("FKV13E"), reminders::CreateFizFelszE);
    RegisterFunctionFactory(QStringLiteral("FKV14"), reminders::CreateKamat);
    RegisterFunctionFactory(QStringLiteral("FKV751"), reminders::CreateKamatList);
}
