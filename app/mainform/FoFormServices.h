// What the main window takes from the units it does not own: the login and
// password dialogs and the company rights of the users store, the menu file,
// the menu panel and the menu-code dispatcher, the command-file interpreter,
// the new-company and work-calendar windows and the date prompt. The program
// body binds the real ones; a default-made object holds the least that lets
// the window run on its own (no login, no rights, no menu, no scripts) and
// tests replace single members with fakes. Every member is always callable.
#pragma once

#include "base/core/TPrfStdDates.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

class QMenu;
class QWidget;

// What the password-change dialog took.
struct TPasswordChange {
    QString Current;  // typed in its first field
    QString New;
    QString Repeated;
};

enum class TCompanyAccess { Allowed, Denied, StoreUnreadable };

// One start of a menu function as the dispatcher takes it.
struct TFunctionCall {
    QString Code;  // the menu code; empty while no function was started
    QString Icon;  // the icon resource name of the entry (its "/i:")
    QString Help;
};

// Ids of the menu entries behind the three recent-function labels (F1-F3).
using TRecentEntries = std::array<quint16, 3>;

struct TFoFormServices {
    TFoFormServices();

    // Users store. Login: the modal login dialog; true when a user logged
    // in (PrgIni().UserNumber holds the user). Default: true, user unchanged.
    std::function<bool(QWidget* owner)> Login;
    // The password-change dialog captioned with the logon name; nullopt
    // when cancelled. Default: nullopt.
    std::function<std::optional<TPasswordChange>(QWidget* owner, const QString& logonName)> AskPasswordChange;
    // Whether the user may open the company folder. Default: allowed.
    std::function<TCompanyAccess(const QString& companyFolder, qint32 userNumber)> CompanyAccess;

    // Menu. OpenMenuFile: opens the menu file of the program folder for
    // reading and answers the engine's status. Default: 0.
    std::function<int()> OpenMenuFile;
    // The menu panel (tree, help pane, function buttons, recent-function
    // labels) made once as a child of parent. Default: none (nullptr); every
    // other panel member is then called with nullptr and does nothing.
    std::function<QWidget*(QWidget* parent)> CreateMenuPanel;
    // Builds the panel's menu for the logged-in user and fills the favourites menu.
    std::function<void(QWidget* panel, QMenu* favourites)> BuildMenu;
    // Open: the tree shows with its root selected and focused, the buttons
    // show. Closed: the first node is selected, tree and buttons hide.
    std::function<void(QWidget* panel, bool open)> ShowMenu;
    // A fixed help text (title, text) in the help pane.
    std::function<void(QWidget* panel, const QString& title, const QString& text)> ShowHelpText;
    std::function<TRecentEntries(QWidget* panel)> RecentEntries;
    std::function<void(QWidget* panel, const TRecentEntries& entries)> SetRecentEntries;
    // Starts a menu function with its rights check.
    std::function<void(const TFunctionCall& call)> RunFunction;
    // The function started last; a default-made call (empty code) when none.
    std::function<TFunctionCall()> LastFunction;
    std::function<void()> ForgetLastFunction;
    // A label of the task or event counter panels (tags 0-2, 16, 18, 19).
    std::function<void(int tag)> CounterLabelClick;
    // The numbers of the event counters (tags 16, 18, 19) for the logged-in
    // user while the menu is open; nullopt keeps their panel hidden (no
    // KOVA, no right to it, its store out of reach). Default: nullopt.
    std::function<std::optional<std::array<int, 3>>()> EventCounts;

    // Command files given on the command line: runs the file with the
    // parameters, or with edit opens it in the editor until it is closed;
    // the main window calls it only after a login, as the logged-in user.
    std::function<void(const QString& file, const QString& parameters, bool edit)> RunCommandFile;

    // No company yet: the new-company window in its first-start mode, then
    // the new year's calendar file; false when it was cancelled. Default: false.
    std::function<bool(QWidget* owner)> FirstStart;
    // The work-calendar window of the business year (PrgIni().YearText),
    // modal; it writes the year's calendar file. Default: nothing.
    std::function<void(QWidget* owner)> ShowCalendar;
    // A date prompt; 0 when cancelled. Default: the standard date dialog.
    std::function<TDateTime(const QString& prompt)> AskDate;
};
