/*
 * Gives each service a harmless default in the constructor, because calling an empty std::function
 * throws std::bad_function_call.
 */
#include "app/mainform/FoFormServices.h"

#include "base/containers/SmallDialogs.h"

// Return types are written out where a bare nullptr would give the lambda the wrong type. In
// AskDate the leading :: picks the free function; the plain name would mean the member being
// initialised here.
TFoFormServices::TFoFormServices()
    : Login([](QWidget*) { return true; }),
      AskPasswordChange([](QWidget*, const QString&) { return std::optional<TPasswordChange>(); }),
      CompanyAccess([](const QString&, qint32) { return TCompanyAccess::Allowed; }),
      OpenMenuFile([] { return 0; }),
      CreateMenuPanel([](QWidget*) { return static_cast<QWidget*>(nullptr); }),
      BuildMenu([](QWidget*, QMenu*) {}),
      ShowMenu([](QWidget*, bool) {}),
      ShowHelpText([](QWidget*, const QString&, const QString&) {}),
      RecentEntries([](QWidget*) { return TRecentEntries{}; }),
      SetRecentEntries([](QWidget*, const TRecentEntries&) {}),
      RunFunction([](const TFunctionCall&) {}),
      LastFunction([] { return TFunctionCall(); }),
      ForgetLastFunction([] {}),
      CounterLabelClick([](int) {}),
      EventCounts([] { return std::optional<std::array<int, 3>>(); }),
      RunCommandFile([](const QString&, const QString&, bool) {}),
      FirstStart([](QWidget*) { return false; }),
      ShowCalendar([](QWidget*) {}),
      AskDate([](const QString& prompt) { return ::AskDate(prompt); })
{
}
