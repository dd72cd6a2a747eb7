// The menu codes of the reminders, balance letters and interest windows.
#pragma once

void RegisterReminderFunctions();
