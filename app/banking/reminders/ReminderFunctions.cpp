#include "app/banking/reminders/ReminderFunctions.h"

#include "app/banking/reminders/TfrmKamatList.h"
#include "app/frames/functions/FunctionTable.h"

void RegisterReminderFunctions()
{
    RegisterFunctionFactory(QStringLiteral("FKV751"), reminders::CreateKamatList);
}
