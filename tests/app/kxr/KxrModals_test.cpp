// Windows a script closes, and runs that end, while the modals the windows
// opened are stepped: the modals end first, their openers go on over a
// window that is still there, and the window goes only afterwards; an
// "abort" inside a modal ends it and the run.
#include "tests/app/kxr/KxrFixture.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TStringGrid.h"
#include "base/helpers/ShowModalScripted.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Closes a modal that the script left waiting for a person: a test that
// would hang fails instead.
class TWaitingModalCloser {
public:
    // The timer's ticks are delivered by whatever event loop is running, so they also arrive
    // inside the loop of a waiting modal. The first tick comes 200 ms after construction, and a
    // modal that the script ends sooner is not touched.
    TWaitingModalCloser()
    {
        timer_.setInterval(200);
        // The connection is made without a context object, and the lambda uses this. That holds
        // because the timer is a member: when the closer is destroyed, the timer and its
        // connection go too.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Each tick closes one modal, the active one. With an inner dialog over an outer one,
            // the inner goes first and the outer waits for a later tick.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                Closed = true;
                modal->close();
            }
        });
        timer_.start();
    }
    // Once set, it stays set, so the tests build a new closer for each run.
    bool Closed = false;

private:
    QTimer timer_;
};

// How a window's code shows its modal, as the program's windows do.
using TModalShow = std::function<int(QWidget* window)>;

// Rows with two values get the default Opening. A row names its own lines when one click does not
// reach its innermost modal.
struct TModalCase {
    const char* Name;
    TModalShow Show;
    // The lines that open the modal.
    QStringList Opening = {"Proba.Gomb.click"};
};

// The dialog is a child of the window and yet lives on the stack. If the window were deleted
// during the modal, Qt would delete this child as well, which is undefined for a stack object. So
// the window has to outlast this function.
int OnTheStack(QWidget* window)
{
    QDialog dialog(window);
    dialog.setObjectName(QStringLiteral("Valaszto"));
    return ShowModalScripted(&dialog);
}

// With WA_DeleteOnClose the dialog is freed by its own closing, so its pointer is not used after
// the call. The result has to come from the return value.
int FreedOnClose(QWidget* window)
{
    auto* dialog = new QDialog(window);
    dialog->setObjectName(QStringLiteral("Valaszto"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return ShowModalScripted(dialog);
}

// A plain widget has no dialog result, so a fixed 0 is returned. It equals QDialog::Rejected,
// which lets one expectation on Result serve every row of the table.
int AWindowThatIsNoDialog(QWidget* window)
{
    QWidget modal(window, Qt::Window);
    modal.setObjectName(QStringLiteral("Valaszto"));
    ShowModalScripted(&modal);
    return 0;
}

// Two modal calls are nested here: the button's handler waits in the inner one while this function
// waits in the outer one. They have to end from the inside out, since inner is a stack child of
// outer.
int ADialogInADialog(QWidget* window)
{
    QDialog outer(window);
    outer.setObjectName(QStringLiteral("Kulso"));
    auto* open = new TXButton(&outer);
    open->setObjectName(QStringLiteral("Belso"));
    QObject::connect(open, &QPushButton::clicked, &outer, [&outer] {
        QDialog inner(&outer);
        inner.setObjectName(QStringLiteral("Valaszto"));
        ShowModalScripted(&inner);
    });
    return ShowModalScripted(&outer);
}

const TModalCase ModalCases[] = {
    {"a dialog on the stack", OnTheStack},
    {"a dialog freed on closing", FreedOnClose},
    {"a modal window that is no dialog", AWindowThatIsNoDialog},
    {"a dialog opened in a dialog", ADialogInADialog, {"Proba.Gomb.click", "Kulso.Belso.click"}},
};

// A window whose button opens a modal and, once it returned, uses the
// window again (as the voucher window closes itself after its type choice).
struct TModalWindow {
    // A listing window is a dialog itself.
    explicit TModalWindow(const TModalShow& show, bool dialogWindow = false)
        : Window(dialogWindow ? new QDialog : new QWidget(nullptr, Qt::Window))
    {
        // The scripts reach the button by these object names: "Proba.Gomb.click" is the window's
        // name, the button's name and the member.
        Window->setObjectName(QStringLiteral("Proba"));
        // Closing also frees the window, so a null Window pointer shows the test that the close
        // was carried through.
        Window->setAttribute(Qt::WA_DeleteOnClose);
        auto* button = new TXButton(Window);
        button->setObjectName(QStringLiteral("Gomb"));
        // The window is the context object, so the connection ends with it. The show function is
        // captured by value, which gives the handler its own copy.
        QObject::connect(button, &QPushButton::clicked, Window, [this, show, window = Window.data()] {
            // The guard is taken before the modal is shown. If the window is deleted meanwhile it
            // turns null, and both AliveAfterModal and the title change go by it instead of by the
            // raw pointer.
            const QPointer<QWidget> self(window);
            Result = show(window);
            Returned = true;
            AliveAfterModal = !self.isNull();
            if (self)
                self->setWindowTitle(QStringLiteral("kész"));
        });
        Window->show();
    }
    // The pointer is null if the script has already freed the window, and deleting null does
    // nothing. Otherwise the window is freed here.
    ~TModalWindow() { delete Window.data(); }
    QPointer<QWidget> Window;
    // A value that differs from both 0 (rejected) and 1 (accepted), so a handler that did not come
    // back cannot pass for a modal that ended.
    int Result = -1;
    bool Returned = false;
    bool AliveAfterModal = false;
};

// The four kinds of modal are run on a plain window and on a dialog window, eight runs in all. In
// each, "formclose" is reached while the button's handler still waits in its modal.
TEST_F(KxrTest, AWindowClosedWhileItsModalIsSteppedGoesOnlyOnceTheModalHasReturned)
{
    // A script line that names a window's control is refused without a login, so the tests with
    // windows answer yes here.
    kxr_.Services.LoggedIn = [] { return true; };
    SetScriptStepper(&kxr_);
    for (const bool dialogWindow : {false, true})
        for (const TModalCase& c : ModalCases) {
            TModalWindow window(c.Show, dialogWindow);
            // For the nested case the script becomes "Proba.Gomb.click", "Kulso.Belso.click",
            // "formclose", "eventlog 'utana'".
            QStringList lines = c.Opening;
            lines << "formclose" << "eventlog 'utana'";
            TWaitingModalCloser waiting;
            const QString error = RunLines(lines, QString(), window.Window);
            EXPECT_EQ(error, QString()) << c.Name;
            EXPECT_FALSE(waiting.Closed) << c.Name << ": the modal waited for a person";
            EXPECT_TRUE(window.Returned) << c.Name;
            EXPECT_EQ(window.Result, 0) << c.Name << ": ended without a result";
            EXPECT_TRUE(window.AliveAfterModal) << c.Name << ": the window went under its own code";
            // A dialog window is freed by its closing, once the program's loop is back.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window.Window.isNull()) << c.Name << ", " << dialogWindow << ": the window is freed";
            // An assertion rather than an expectation, because back() on an empty list is
            // undefined.
            ASSERT_FALSE(boxes_.LogEntries().empty()) << c.Name;
            EXPECT_TRUE(boxes_.LogEntries().back().Text.startsWith(QStringLiteral("utana")))
                << c.Name << ": the run went on";
        }
    // kxr_ dies with the fixture, so the registered pointer is taken back before the test ends.
    SetScriptStepper(nullptr);
}

TEST_F(KxrTest, AbortInsideAModalEndsTheModalAndTheRun)
{
    kxr_.Services.LoggedIn = [] { return true; };
    SetScriptStepper(&kxr_);
    for (const TModalCase& c : ModalCases) {
        TModalWindow window(c.Show);
        QStringList lines = c.Opening;
        lines << "abort" << "eventlog 'nem fut'";
        TWaitingModalCloser waiting;
        // The log keeps growing from case to case, so the check compares sizes before and after
        // the run instead of expecting an empty log.
        const size_t logged = boxes_.LogEntries().size();
        EXPECT_EQ(RunLines(lines, QString(), window.Window), QString()) << c.Name;
        EXPECT_FALSE(waiting.Closed) << c.Name << ": the modal waited for a person";
        EXPECT_TRUE(kxr_.Stopped()) << c.Name;
        EXPECT_TRUE(window.Returned) << c.Name;
        EXPECT_EQ(window.Result, 0) << c.Name;
        EXPECT_EQ(boxes_.LogEntries().size(), logged) << c.Name << ": no line after abort";
        EXPECT_FALSE(kxr_.IsRunning()) << c.Name;
    }
    SetScriptStepper(nullptr);
}

// A modal the window's code opens outside the window (no parent) is not
// ended by closing the window, but the window waits for that code all the
// same: the script closes the modal by its own lines.
TEST_F(KxrTest, AWindowClosedWhileAModalOutsideItIsSteppedWaitsForTheModalsLines)
{
    kxr_.Services.LoggedIn = [] { return true; };
    SetScriptStepper(&kxr_);
    // The window parameter is ignored and the dialog gets no parent, which is what keeps it
    // outside the window being closed.
    TModalWindow window([](QWidget*) {
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("Kinn"));
        auto* ok = new TXButton(&dialog);
        ok->setObjectName(QStringLiteral("Rendben"));
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        return ShowModalScripted(&dialog);
    });
    TWaitingModalCloser waiting;
    // The click on "Rendben" stands after "formclose" on purpose: the run has to go on stepping
    // lines while the close is pending, or the dialog would wait for the closer.
    EXPECT_EQ(RunLines({"Proba.Gomb.click", "formclose", "Kinn.Rendben.click"}, QString(), window.Window), QString());
    EXPECT_FALSE(waiting.Closed);
    // Accepted shows that the dialog ended by its own button. A modal ended from outside gives 0.
    EXPECT_EQ(window.Result, QDialog::Accepted);
    EXPECT_TRUE(window.AliveAfterModal);
    EXPECT_TRUE(window.Window.isNull());
    SetScriptStepper(nullptr);
}

// "formclose" while the window "formcreate" opens is still in its start: a
// dialog its making shows, or the window itself shown modally.
TEST_F(KxrTest, FormcloseDuringTheStartOfTheWindowBeingOpenedEndsTheStart)
{
    kxr_.Services.LoggedIn = [] { return true; };
    SetScriptStepper(&kxr_);
    QWidget main;
    kxr_.Services.MainWindow = [&main] { return &main; };
    // No company is open: no company right to check.
    const QString company = std::exchange(PrgIni().DataDir, QString());
    struct TStartCase {
        const char* Name;
        std::function<QWidget*()> Open;
    };
    // A guarded pointer, because in both cases the window is expected to be gone when the run
    // ends.
    QPointer<QWidget> made;
    int startResult = -1;
    const TStartCase cases[] = {
        {"a start dialog of the making",
         [&]() -> QWidget* {
             auto* window = new QWidget(nullptr, Qt::Window);
             made = window;
             auto* start = new QDialog(window);
             start->setObjectName(QStringLiteral("Indulas"));
             startResult = ShowModalScripted(start);
             // A start that was not accepted gives up the window. Deleting it frees the start
             // dialog too, as its child, and the main window is returned in its place.
             if (startResult != QDialog::Accepted) {
                 delete window;
                 return &main;
             }
             return window;
         }},
        {"the window shown modally",
         [&]() -> QWidget* {
             auto* window = new QWidget(nullptr, Qt::Window);
             window->setAttribute(Qt::WA_DeleteOnClose);
             // Noted before the modal call, since the window frees itself on closing and the local
             // pointer cannot be used afterwards.
             made = window;
             ShowModalScripted(window);
             startResult = 0;
             return made ? made.data() : &main;
         }},
    };
    for (const TStartCase& c : cases) {
        kxr_.Services.OpenFunction = [&c](const QString&) { return c.Open(); };
        // The window the script worked on before stays.
        QPointer<QWidget> before = new QWidget(nullptr, Qt::Window);
        before->show();
        TWaitingModalCloser waiting;
        // "formclose" has to find the window being opened and not the one the run began with. The
        // log line after it proves nothing by itself here; the checks on made and before tell the
        // two windows apart.
        EXPECT_EQ(RunLines({"formcreate PROBA", "formclose", "eventlog 'utana'"}, QString(), before), QString())
            << c.Name;
        EXPECT_FALSE(waiting.Closed) << c.Name;
        EXPECT_EQ(startResult, 0) << c.Name;
        EXPECT_TRUE(made.isNull()) << c.Name;
        ASSERT_FALSE(before.isNull()) << c.Name;
        EXPECT_TRUE(before->isVisible()) << c.Name;
        delete before.data();
        // Nothing is left to close.
        EXPECT_NE(RunLines({"formclose"}).indexOf(QStringLiteral("nem zárható be")), -1) << c.Name;
    }
    PrgIni().DataDir = company;
    SetScriptStepper(nullptr);
}

TEST_F(KxrTest, AClickOnADisabledButtonOrMenuItemIsAScriptErrorNamingIt)
{
    kxr_.Services.LoggedIn = [] { return true; };
    QWidget window;
    window.setObjectName(QStringLiteral("Proba"));
    auto* button = new TXButton(&window);
    button->setObjectName(QStringLiteral("BtnFeldolg"));
    auto* item = new QAction(&window);
    item->setObjectName(QStringLiteral("MnuLista"));
    bool clicked = false;
    // Both connections set the same flag, so one check after the two refused lines covers the
    // button and the menu item.
    QObject::connect(button, &QPushButton::clicked, [&clicked] { clicked = true; });
    QObject::connect(item, &QAction::triggered, [&clicked] { clicked = true; });
    button->setEnabled(false);
    item->setEnabled(false);
    // Only the end of the text is compared, because the error begins with the file and the line.
    EXPECT_TRUE(RunLines({"Proba.BtnFeldolg.click"}, QString(), &window)
                    .endsWith(QStringLiteral("A(z) BtnFeldolg gomb le van tiltva, nem nyomható meg!")));
    EXPECT_TRUE(RunLines({"Proba.MnuLista.click"}, QString(), &window)
                    .endsWith(QStringLiteral("A(z) MnuLista menüpont le van tiltva, nem választható!")));
    EXPECT_FALSE(clicked);
    // The same line succeeds once the button is enabled, so the refusal came from its state and
    // not from its name.
    button->setEnabled(true);
    EXPECT_EQ(RunLines({"Proba.BtnFeldolg.click"}, QString(), &window), QString());
    EXPECT_TRUE(clicked);
}

TEST_F(KxrTest, AGridAnswersItsCellsAsTheyAreNumbered)
{
    kxr_.Services.LoggedIn = [] { return true; };
    QWidget window;
    window.setObjectName(QStringLiteral("Proba"));
    auto* grid = new TStringGrid(&window);
    grid->setObjectName(QStringLiteral("tetelek"));
    grid->setColumnCount(3);
    grid->SetFixedRows(1);
    grid->SetRowCount(3);
    // SetCellText takes the column first, while the script's gettext and getcell take the row
    // first. So (1, 2) here is read by "gettext 2 1", and (2, 1) by "getcell 1 2".
    grid->SetCellText(1, 0, QStringLiteral("Összeg"));
    grid->SetCellText(1, 2, QStringLiteral("1 250"));
    grid->SetCellText(2, 1, QStringLiteral("P0001"));
    kxr_.SetVariable(QStringLiteral("%S%"), QStringLiteral("2"));
    EXPECT_EQ(RunLines({"Proba.tetelek.gettext %S% 1 %A%", "Proba.tetelek.getcell 1 2 %B%",
                        "Proba.tetelek.gettext 0 1 %H%", "Proba.tetelek.getlastrow %L%"},
                       QString(), &window),
              QString());
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%A%")), QStringLiteral("1 250"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%B%")), QStringLiteral("P0001"));
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%H%")), QStringLiteral("Összeg"));
    // Rows are counted from 0 with the fixed heading row included: three rows make 2 the last one,
    // and row 7 below is refused.
    EXPECT_EQ(kxr_.GetVariable(QStringLiteral("%L%")), QStringLiteral("2"));
    EXPECT_TRUE(RunLines({"Proba.tetelek.gettext 7 1 %A%"}, QString(), &window)
                    .endsWith(QStringLiteral("Ismeretlen paraméter: 7 1")));
}

} // namespace
