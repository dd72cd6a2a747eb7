// The keyboard of the main window and of every window the menu opens, as the
// program binds them: access keys that reach one control each, the menu bar
// opened by keys, captions, and the help pane of the focused field.
#include "app/frames/functions/FunctionTable.h"
#include "app/frames/functions/Openers.h"
#include "app/menu/TMainMenuPanel.h"
#include "app/startup/ProgramBody.h"
#include "base/controls/AccessKeys.h"
#include "base/core/Exceptions.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <map>

namespace {

// Helpers shared by the tests below. SharedAccessKeys() does the check itself,
// ExpectEveryPageClean() repeats it for each tab page of a window, and TModalCatcher applies that
// to dialogs whose event loop would otherwise hold the test up.
class MainWindowKeysTest : public DemoMainWindowTest {
protected:
    // "letter: caption, caption" for every letter two controls share, one per line.
    static QString SharedAccessKeys(QWidget* window)
    {
        // Captions are collected under their letter, and a letter with two or more is a clash:
        // "Cégnév" and "Cégadatok" both on C give the line "C: Cégnév, Cégadatok". With no clash
        // the result is empty, which is what the callers compare with. The map keeps the lines in
        // letter order, so a failure reads the same each time.
        std::map<QChar, QStringList> captions;
        for (const TAccessKey& key : AccessKeysOf(window))
            captions[key.Letter] << key.Caption;
        QStringList shared;
        for (const auto& [letter, list] : captions)
            if (list.size() > 1)
                shared << QString(letter) + QStringLiteral(": ") + list.join(QStringLiteral(", "));
        return shared.join(u'\n');
    }
    // Shown and active. Logged in before it was shown, the main window finds
    // the hidden login window (its tool window) still Qt's focus window, and
    // asks for the activation; the program shows it before the login.
    static void Activate(TFoForm& main)
    {
        main.show();
        main.windowHandle()->requestActivate();
        // The window system activates a window in its own time, so the focus is waited for; keys
        // and focus changes sent earlier could miss the window. A failed ASSERT leaves this helper
        // alone, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == main.windowHandle(); }));
    }
    // The window and the windows it owns (not its menus and drop-down lists).
    static QList<QWidget*> OwnWindows(QWidget* window)
    {
        // The window itself comes first, then its descendants at any depth that are top-level
        // windows of the plain or dialog type. Menus and drop-down lists are windows too, but of
        // the popup type, so the type test drops them.
        QList<QWidget*> windows{window};
        for (QWidget* child : window->findChildren<QWidget*>())
            if (child->isWindow() && (child->windowType() == Qt::Window || child->windowType() == Qt::Dialog))
                windows << child;
        return windows;
    }
    // No shared access key and a clean caption, on each page of its tabs.
    static void ExpectEveryPageClean(QWidget* window, const QString& code)
    {
        // simplified() trims both ends and turns each run of white space into one blank, so a
        // caption with a trailing or doubled blank differs from its simplified form and fails.
        const QString caption = window->windowTitle();
        EXPECT_EQ(caption.toStdString(), caption.simplified().toStdString()) << qPrintable(code);
        EXPECT_EQ(SharedAccessKeys(window).toStdString(), "") << qPrintable(code) << " " << qPrintable(window->objectName());
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            // findChildren() also reaches into windows this one owns, and those are checked by
            // calls of their own. isVisibleTo() answers for a window that is not shown yet, which
            // matters because the registered windows are walked before their show().
            if (tabs->window() != window || !tabs->isVisibleTo(window))
                continue;
            // The page in front was covered by the check above the loop, so it is skipped here
            // together with tabs the user cannot reach. It is put back at the end, so the walk
            // leaves the window on the page it had.
            const int kept = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                if (!tabs->isTabVisible(page) || page == kept)
                    continue;
                tabs->setCurrentIndex(page);
                EXPECT_EQ(SharedAccessKeys(window).toStdString(), "")
                    << qPrintable(code) << " " << qPrintable(window->objectName()) << " "
                    << qPrintable(tabs->tabText(page));
            }
            tabs->setCurrentIndex(kept);
        }
    }
    // While it lives, each modal window that opens is checked as above and given up.
    class TModalCatcher {
    public:
        TModalCatcher(const QString& code, QStringList& walked)
        {
            // A modal dialog runs an event loop of its own and returns to its opener when it
            // closes, so the opener cannot check it. A timer of 0 ms fires inside that loop too,
            // and it keeps firing, so a second dialog after the first is caught as well. The code
            // is copied into the handler, but walked is a reference and must outlive the catcher.
            timer_.setInterval(0);
            QObject::connect(&timer_, &QTimer::timeout, [code, &walked] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal)
                    return;
                ExpectEveryPageClean(modal, code);
                walked << modal->objectName();
                // reject() ends the dialog's loop as a cancel, so the code that opened it takes
                // its give-up path. A modal window that is no QDialog has no such result and is
                // closed.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            });
            timer_.start();
        }

    private:
        QTimer timer_;
    };
    static TMainMenuPanel* Panel(TFoForm& main) { return qobject_cast<TMainMenuPanel*>(main.MenuPanel()); }
};

TEST_F(MainWindowKeysTest, EveryPageOfTheMainWindowGivesEachAccessKeyToOneControl)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    // A failure recorded inside LoggedIn() does not end this test by itself, so it is stopped
    // here, before the window is used.
    ASSERT_FALSE(HasFailure());
    TMainMenuPanel* panel = Panel(main);
    ASSERT_NE(panel, nullptr);
    int pages = 0;
    // Selecting a node brings up the page of its group, so the keys are gathered again for each
    // node. The count guards against a menu so small that the walk proves nothing.
    for (QTreeWidgetItemIterator it(panel->MenuTree); *it; ++it, ++pages) {
        panel->MenuTree->setCurrentItem(*it);
        EXPECT_EQ(SharedAccessKeys(&main).toStdString(), "") << qPrintable((*it)->text(0));
    }
    EXPECT_GT(pages, 3) << "the demo menu's groups";
    // The company's own group: "Cégadatok karbantartása" leaves "Cégnév" its C.
    bool found = false;
    for (QTreeWidgetItemIterator it(panel->MenuTree); *it && !found; ++it) {
        panel->MenuTree->setCurrentItem(*it);
        for (int i = 1; i <= TMainMenuPanel::ButtonCount && !found; ++i) {
            QPushButton* button = panel->Button(i);
            // The & that marks the access key may stand before any letter of the caption, so it is
            // taken out before comparing. text() returns a copy: the button keeps its mark for the
            // check below.
            if (!button->isHidden() && button->text().remove(u'&') == QStringLiteral("Cégadatok karbantartása")) {
                found = true;
                EXPECT_NE(AccessKeyOf(button->text()), u'C') << qPrintable(button->text());
            }
        }
    }
    EXPECT_TRUE(found) << "the demo menu offers \"Cégadatok karbantartása\"";
    main.close();
}

TEST_F(MainWindowKeysTest, EveryRegisteredWindowGivesEachAccessKeyToOneControlUnderACleanCaption)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure());
    int windows = 0;
    QStringList walked;
    for (const auto* table : {&BaseFunctions(), &ProgramFunctions()}) {
        for (const TFunctionDef& function : *table) {
            const QString code = QString::fromLatin1(function.Code);
            const TFunctionFactory factory = FunctionFactory(code);
            if (!factory)
                continue;
            // A window may be deleted while its modals are given up or its events run. The
            // QPointer turns null then, and the tests of it below keep a deleted window from being
            // used.
            QPointer<QWidget> window;
            {
                // The modals its making opens (the designed-list runner's
                // open dialog): walked, then left.
                const TModalCatcher modals(code, walked);
                try {
                    window = factory(&main);
                } catch (const Exception&) {
                    // A job whose progress form the catcher closed reports its failure.
                    continue;
                }
            }
            // A factory may hand back nothing or the main window itself. The main window must not
            // reach the delete at the end of the loop, since the remaining codes still need it.
            if (!window || window == &main)
                continue;
            ++windows;
            // The window, the windows it keeps (an item window) and the
            // modals its start opens (a type choice).
            for (QWidget* kept : OwnWindows(window)) {
                ExpectEveryPageClean(kept, code);
                walked << kept->objectName();
            }
            {
                // The first catcher ended with its block, so showing the window needs one of its
                // own. processEvents() lets both the work queued by show() and the catcher's timer
                // run before the block ends.
                const TModalCatcher modals(code, walked);
                window->show();
                QCoreApplication::processEvents();
            }
            // Deleting the window takes the windows it owns along, so the next code starts without
            // leftovers.
            if (window)
                delete window.data();
        }
    }
    // Codes without a factory are passed over silently, so an empty registration would pass the
    // loop. This floor and the three names below prove that windows, item windows and dialogs were
    // really reached.
    EXPECT_GT(windows, 20) << "the windows built so far";
    for (const char* name : {"BizfejForm", "Fkv32Tet", "BtipForm"})
        EXPECT_TRUE(walked.contains(QString::fromLatin1(name))) << name << " walked";
    main.close();
}

TEST_F(MainWindowKeysTest, TheMenuBarOpensByAltByAltAndALetterAndByF10)
{
    PrepareApplication();
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure());
    Activate(main);
    QTreeWidget* tree = Panel(main)->MenuTree;
    ASSERT_TRUE(tree->hasFocus());
    QMenuBar* bar = main.menuBar();
    QStringList titles;
    for (QAction* menu : bar->actions())
        titles << menu->text();
    EXPECT_EQ(titles.join(u'|').toStdString(), "&Funkciók|&Kedvencek|&Súgó") << "each title with an access key";
    // Brings back the starting state between the ways of opening: popups may lie on one another,
    // so they are closed until none is left, then the bar drops its active title and the tree gets
    // the focus the next key needs.
    const auto closeMenus = [&] {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        bar->setActiveAction(nullptr);
        tree->setFocus();
    };

    // Alt alone counts on its release, with no other key in between, so press and release are sent
    // as two events. The bar then has the focus but no menu is dropped, unlike the two cases
    // below.
    QTest::keyPress(tree, Qt::Key_Alt);
    QTest::keyRelease(tree, Qt::Key_Alt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->hasFocus(); })) << "Alt alone";
    closeMenus();

    QTest::keyClick(tree, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; })) << "Alt+F";
    EXPECT_EQ(bar->activeAction() ? bar->activeAction()->text() : QString(), QStringLiteral("&Funkciók"));
    closeMenus();

    QTest::keyClick(tree, Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; })) << "F10";
    EXPECT_EQ(bar->activeAction() ? bar->activeAction()->text() : QString(), QStringLiteral("&Funkciók"));
    closeMenus();

    main.close();
}

TEST_F(MainWindowKeysTest, TheHelpPaneExplainsTheFocusedFieldAndThenTheOpenMenu)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, false);
    ASSERT_FALSE(HasFailure());
    Activate(main);
    QTextEdit* pane = Panel(main)->Memo;
    // The focus first goes elsewhere so that CegNev really receives it: setFocus() on a field that
    // already has it sends no focus event, and the pane would have nothing to react to.
    main.ev->Edit()->setFocus();
    main.CegNev->Edit()->setFocus();
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("A legördülő"))) << qPrintable(pane->toPlainText());
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("Cégnév")));
    main.ev->Edit()->setFocus();
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("Adja meg azt"))) << qPrintable(pane->toPlainText());
    ASSERT_TRUE(Open(main, QStringLiteral("DEMO"), QString::number(QDate::currentDate().year()))) << Boxes();
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("Üdvözöljük!"))) << qPrintable(pane->toPlainText());
    main.close();
}

TEST_F(MainWindowKeysTest, EnterInTheLoginsPasswordLogsInAsRendbenDoes)
{
    TProgramServices services;
    TFoForm& main = MakeForm(services.Services());
    ASSERT_FALSE(main.StartFailed());
    bool stayedOpen = false;
    // FormShow() does not return while the login dialog is open, so the keys are queued before it
    // is called and run inside the dialog's own loop. stayedOpen is captured by reference, which
    // holds because FormShow() returns before the test ends. An Enter that failed to log in is
    // noted and the dialog rejected, so the test fails instead of hanging.
    QTimer::singleShot(0, [&stayedOpen] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(QStringLiteral("demo"));
        QTest::keyClicks(login->SioPasw->Edit(), QStringLiteral("titok123"));
        QTest::keyClick(login->SioPasw->Edit(), Qt::Key_Return);
        // Without the login the dialog would wait for ever.
        if (login->isVisible()) {
            stayedOpen = true;
            login->reject();
        }
    });
    main.FormShow();
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(PrgIni().UserNumber, 1);
    main.close();
}

// Tree → buttons by Enter, back by Esc, and the Tab chain runs through both.
TEST_F(MainWindowKeysTest, TheFocusGoesFromTheTreeToTheButtonsAndBackByKeys)
{
    PrepareApplication();
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure());
    Activate(main);
    TMainMenuPanel* panel = Panel(main);
    QTreeWidget* tree = panel->MenuTree;
    ASSERT_TRUE(tree->hasFocus());
    // A group with buttons: the first node below the root.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QPushButton* first = panel->Button(1);
    ASSERT_FALSE(first->isHidden());
    // Counts the visible buttons from the first up to the first hidden one: with 1 to 5 shown and
    // 6 hidden, shown is 5 and last is Button(5). The bound is tested before the button is asked
    // for, so no number above ButtonCount is used.
    int shown = 0;
    while (shown < TMainMenuPanel::ButtonCount && !panel->Button(shown + 1)->isHidden())
        ++shown;
    QPushButton* last = panel->Button(shown);

    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_TRUE(first->hasFocus()) << "Enter on the tree";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(tree->hasFocus()) << "Esc on a button";

    first->setFocus();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(tree->hasFocus()) << "Shift+Tab from the first button: "
                                  << qPrintable(QApplication::focusWidget()->objectName());
    // The chain is a ring: the last button leads on to the tree and the tree to the first button,
    // and backwards the tree leads to the last.
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_TRUE(tree->hasFocus()) << "Tab from the last button: "
                                  << qPrintable(QApplication::focusWidget()->objectName());
    QTest::keyClick(tree, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus()) << "Tab from the tree: "
                                   << qPrintable(QApplication::focusWidget()->objectName());
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(last->hasFocus()) << "Shift+Tab from the tree: "
                                  << qPrintable(QApplication::focusWidget()->objectName());
    main.close();
}

} // namespace
