/*
 * Checks how the dispatcher turns a menu code into a window. Factories registered by the tests
 * stand in for most of the real windows, and RunFunction is called as the menu would call it. The
 * tests follow a code from the lookup and the check of the rights through the reuse or making of
 * its window, the titles, the help menu and the settings, to the start script. Scripts are only
 * recorded, since the fixture puts its own runner into the dispatcher. The last test needs no
 * fixture and looks at the function tables themselves.
 */
#include "app/menu/TFomenuUv01.h"

#include "app/menu/TFrmCF.h"
#include "base/sheetform/TF1Form.h"
#include "app/menu/TOfferedEntries.h"
#include "base/core/TPrfStdBasics.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "tests/app/menu/MenuFixture.h"

#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

// One recorded call of the start script. The visibility is noted at the time of the call, because
// a modal window may be closed or gone when the test looks. The QPointer becomes null if the
// window is deleted in the meantime.
struct TScriptCall {
    QString File;
    QString Section;
    QPointer<QWidget> Context;
    bool ContextVisible = false;
};

// Joins a dispatcher, an owner window and a table of offered codes. The factories that tests
// register are kept outside the fixture and outlive it, so each code registered must also be noted
// in registered_ for TearDown.
class DispatchTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // NOSUCH is offered although no function table knows it, which keeps a missing right apart
        // from a missing function. FKV42 and FKV5 are left out, and the tests that use them depend
        // on that.
        for (const char* code : {"FKV32", "FKV4", "FKV11DEV", "TITOK", "ISZ02", "FKV32B", "FKV32P", "FKV501", "CF",
                                 "HELP", "U_LIST", "NOSUCH", "FKV1", "TOROL"})
            offered_.Add(1, 0, QString::fromLatin1(code));
        dispatcher_.OfferedEntries = &offered_;
        // Records the call instead of running a script. The third argument is not kept, and the
        // context is tested for null before its visibility is asked.
        dispatcher_.ScriptRunner = [this](const QString& file, const QString& section, const QString&,
                                          QWidget* context) {
            scripts_.push_back({file, section, context, context && context->isVisible()});
        };
    }
    void TearDown() override
    {
        // An empty factory takes the registration back. The lambdas made by Register hold a
        // pointer to this fixture, so one left behind would reach into a destroyed object in a
        // later test.
        for (const QString& code : registered_)
            RegisterFunctionFactory(code, {});
        MenuTest::TearDown();
    }
    // A plain window for the code, counted as it is made.
    void Register(const QString& code)
    {
        registered_ << code;
        RegisterFunctionFactory(code, [this](QWidget* owner) -> QWidget* {
            // Counts the windows made, by which the tests tell a reused window from a new one and
            // see whether a refusal came before the making.
            ++made_;
            return new QWidget(owner);
        });
    }
    // The message of the refusal, or an empty string when the code ran. Only EBorvikaException is
    // caught, so an exception of another type still fails the test.
    QString RunError(const QString& code)
    {
        try {
            dispatcher_.RunFunction(code, QString(), QString());
        } catch (const EBorvikaException& error) {
            return error.Message();
        }
        return QString();
    }
    static bool HasHelpMenu(const QWidget* window)
    {
        // The help menu is found by its object name anywhere below the window.
        return window->findChild<QMenu*>(QStringLiteral("MnuSugo")) != nullptr;
    }

    // Declared before the dispatcher, which takes its address. Members are destroyed in reverse
    // order, so the windows that belong to this owner outlive the dispatcher.
    QWidget owner_;
    TFomenuUv01 dispatcher_{&owner_};
    TOfferedEntries offered_;
    QStringList registered_;
    std::vector<TScriptCall> scripts_;
    int made_ = 0;
};

TEST_F(DispatchTest, AReusedCodeShowsItsFirstWindowAgainAnOtherCodeOpensAnother)
{
    Register(QStringLiteral("FKV32"));
    Register(QStringLiteral("FKV4"));
    QWidget* first = dispatcher_.RunFunction(QStringLiteral("FKV32"), QString(), QString());
    QWidget* second = dispatcher_.RunFunction(QStringLiteral("FKV32"), QString(), QString());
    EXPECT_EQ(first, second);
    EXPECT_EQ(made_, 1);
    // FKV4 is not a reused code, so each of the two calls makes a window. Together with the single
    // FKV32 that gives 1 + 2 = 3.
    EXPECT_NE(dispatcher_.RunFunction(QStringLiteral("FKV4"), QString(), QString()),
              dispatcher_.RunFunction(QStringLiteral("FKV4"), QString(), QString()));
    EXPECT_EQ(made_, 3);
    // A reused window closed in between is made anew.
    first->close();
    // A window deleted with deleteLater goes only when its posted event is handled. No event loop
    // runs here, so the event is delivered by hand before the code is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(dispatcher_.RunFunction(QStringLiteral("FKV32"), QString(), QString()), nullptr);
    EXPECT_EQ(made_, 4);
}

TEST_F(DispatchTest, TheBankAndTheCashStatementAreReusedEachOnItsOwn)
{
    Register(QStringLiteral("FKV32B"));
    Register(QStringLiteral("FKV32P"));
    // The two statements are kept apart by their codes: opening the cash one neither shows nor
    // replaces the bank one. The properties below tell the shared kind of window which statement
    // it is.
    QWidget* bank = dispatcher_.RunFunction(QStringLiteral("FKV32B"), QString(), QString());
    QWidget* cash = dispatcher_.RunFunction(QStringLiteral("FKV32P"), QString(), QString());
    EXPECT_NE(bank, cash);
    EXPECT_EQ(bank->property("StatementKind").toString(), QStringLiteral("Bank"));
    EXPECT_EQ(bank->property("MarkerChar").toString(), QStringLiteral("!"));
    EXPECT_EQ(cash->property("StatementKind").toString(), QStringLiteral("Pénztár"));
    EXPECT_EQ(dispatcher_.RunFunction(QStringLiteral("FKV32B"), QString(), QString()), bank);
}

TEST_F(DispatchTest, RightsAndUnknownCodes)
{
    Register(QStringLiteral("FKV11DEV"));
    // Has a factory but is not in the offered table, so the only thing that can stop it is the
    // missing right.
    Register(QStringLiteral("FKV42"));
    const QString noRight = QStringLiteral("Önnek nincs joga ezt a funkció elindítani");
    const QString noFunction = QStringLiteral("Nem létező funkció");
    const QString notAvailable = QStringLiteral("Ez a funkció nem érhető el");
    struct Case {
        const char* code;
        QString error;
    };
    // The order of the checks can be read from these. FKV72 is neither offered nor built and is
    // told as not available, so that comes before the rights; FKV42 is built and fails on the
    // rights. FKV11DEVX is cut to FKV11DEV, which is offered, while the shorter FKV11DE finds no
    // match.
    const Case cases[] = {
        {"FKV11DEV", QString()},      // offered, built
        {"FKV11DEVX", QString()},     // nine characters: its first eight are offered
        {"FKV11DE", noRight},         // only the exact code passes
        {"FKV42", noRight},           // built but not offered
        {"NOSUCH", noFunction},       // offered, in no table
        {"FKV1", notAvailable},       // offered, its window not built yet
        {"TOROL", notAvailable},      // offered, its job not built yet
        {"FKV72", notAvailable},      // not offered, its window not built yet: the rights are not the reason
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunError(QString::fromLatin1(c.code)), c.error) << c.code;
    // Only the first two cases reach the factory. The six refused ones make no window.
    EXPECT_EQ(made_, 2);
}

// Whatever opens a code (a button, a favourite, a command file), the
// window's header takes the code's own menu caption, never the one of the
// window opened before it; a code without a caption leaves the header to
// its window's caption.
TEST_F(DispatchTest, TheSharedTitlesAreTheCaptionsOfTheCodeBeingOpened)
{
    Register(QStringLiteral("FKV5"));
    Register(QStringLiteral("FKV4"));
    // SetUp does not offer FKV5, so this row is the only one for it and its captions are the ones
    // to be found. FKV4 was added there without captions.
    offered_.Add(2, 0, QStringLiteral("FKV5"), QStringLiteral("Partnerek"), QStringLiteral("Törzsadatok"));
    // Titles left from another window. They must be replaced by those of FKV5 and then emptied by
    // FKV4, so that neither old text is carried on.
    ProgramTitle = QStringLiteral("Készlet karton");
    WindowTitle = QStringLiteral("Készlet");
    dispatcher_.RunFunction(QStringLiteral("FKV5"), QString(), QString());
    EXPECT_EQ(ProgramTitle, QStringLiteral("Partnerek"));
    EXPECT_EQ(WindowTitle, QStringLiteral("Törzsadatok"));
    dispatcher_.RunFunction(QStringLiteral("FKV4"), QString(), QString());
    EXPECT_EQ(ProgramTitle, QString());
    EXPECT_EQ(WindowTitle, QString());
}

TEST_F(DispatchTest, WithoutAnOfferedTableEveryCodeIsRefused)
{
    Register(QStringLiteral("FKV4"));
    // No table means no rights, not free access. The factory is not called either, as the count
    // below shows.
    dispatcher_.OfferedEntries = nullptr;
    EXPECT_EQ(RunError(QStringLiteral("FKV4")), QStringLiteral("Önnek nincs joga ezt a funkció elindítani"));
    EXPECT_EQ(made_, 0);
}

TEST_F(DispatchTest, ANewWindowGetsTheHelpMenuAndTheLastFunctionIsNoted)
{
    Register(QStringLiteral("FKV4"));
    QWidget* window = dispatcher_.RunFunction(QStringLiteral("FKV4"), QStringLiteral("CIKK"), QStringLiteral("T123"));
    // The factory returns a plain child of the owner, which would otherwise appear inside it. The
    // dispatcher makes it a window of its own and leaves the owner as its parent.
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &owner_);
    EXPECT_TRUE(HasHelpMenu(window));
    auto* help = window->findChild<TBorvikaSugo*>(QStringLiteral("MnuSugo"));
    ASSERT_NE(help, nullptr);
    // The third argument of RunFunction ends up as the topic of the help menu, and the second is
    // noted as the icon of the last function.
    EXPECT_EQ(help->TopicId, QStringLiteral("T123"));
    EXPECT_EQ(LastFunctionCode(), QStringLiteral("FKV4"));
    EXPECT_EQ(LastFunctionIcon(), QStringLiteral("CIKK"));
    EXPECT_EQ(LastFunctionHelp(), QStringLiteral("T123"));
}

TEST_F(DispatchTest, AModalCodeOpensWithoutTheHelpMenuAndItsScriptRunsAfterItCloses)
{
    // The name is in small letters here and in capitals in the next tests. The script is found
    // both ways, also where file names are case-sensitive.
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("autoexec.ini"), "[TITOK]\n");
    // Starts as true, so that false at the end proves the callback ran and found no menu.
    bool helpMenu = true;
    registered_ << QStringLiteral("TITOK");
    RegisterFunctionFactory(QStringLiteral("TITOK"), [&helpMenu](QWidget* owner) -> QWidget* {
        auto* window = new QWidget(owner);
        // RunFunction does not return while the modal window is open. The timer fires inside that
        // wait, looks at the window and closes it.
        QTimer::singleShot(0, window, [window, &helpMenu] {
            helpMenu = HasHelpMenu(window);
            EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
            window->close();
        });
        return window;
    });
    QWidget* result = dispatcher_.RunFunction(QStringLiteral("TITOK"), QString(), QString());
    EXPECT_FALSE(helpMenu);
    ASSERT_EQ(scripts_.size(), 1u);
    EXPECT_EQ(scripts_[0].Section, QStringLiteral("TITOK"));
    EXPECT_TRUE(scripts_[0].File.endsWith(QStringLiteral("autoexec.ini")));
    // The window was no longer visible when the script was called, so for a modal code the script
    // comes after the closing. A window that is not modal is still shown at that point, as the
    // next test checks.
    EXPECT_FALSE(scripts_[0].ContextVisible);
    EXPECT_NE(result, nullptr);
}

TEST_F(DispatchTest, TheStartScriptRunsOnlyForALoggedInUserAndAnExistingFile)
{
    Register(QStringLiteral("FKV4"));
    dispatcher_.RunFunction(QStringLiteral("FKV4"), QString(), QString());
    EXPECT_TRUE(scripts_.empty());
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("AUTOEXEC.INI"), "[FKV4]\n");
    // User number 0 stands for nobody logged in. The file exists now, so the missing user is the
    // only reason that no script runs.
    PrgIni().UserNumber = 0;
    dispatcher_.RunFunction(QStringLiteral("FKV4"), QString(), QString());
    EXPECT_TRUE(scripts_.empty());
    PrgIni().UserNumber = UserId;
    QWidget* window = dispatcher_.RunFunction(QStringLiteral("FKV4"), QString(), QString());
    // One call after three openings: the first had no file and the second no user.
    ASSERT_EQ(scripts_.size(), 1u);
    EXPECT_EQ(scripts_[0].Context, window);
    EXPECT_TRUE(scripts_[0].ContextVisible);
}

TEST_F(DispatchTest, AWindowWhoseCreationFailsRunsNoScript)
{
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("AUTOEXEC.INI"), "[FKV4]\n");
    registered_ << QStringLiteral("FKV4");
    // The exception has to reach the caller with its message unchanged. The script file is there
    // and a user is logged in, so only the failed making keeps the script from running.
    RegisterFunctionFactory(QStringLiteral("FKV4"), [](QWidget*) -> QWidget* {
        throw EBorvikaException(QStringLiteral("nem sikerült"));
    });
    EXPECT_EQ(RunError(QStringLiteral("FKV4")), QStringLiteral("nem sikerült"));
    EXPECT_TRUE(scripts_.empty());
}

TEST_F(DispatchTest, FurtherPartnerManagerViewsGetUniqueNamesAndTheirViewFlags)
{
    Register(QStringLiteral("ISZ02"));
    Register(QStringLiteral("FKV501"));
    QWidget* first = dispatcher_.RunFunction(QStringLiteral("ISZ02"), QString(), QString());
    QWidget* second = dispatcher_.RunFunction(QStringLiteral("ISZ02"), QString(), QString());
    EXPECT_NE(first, second);
    EXPECT_EQ(first->objectName(), QStringLiteral("ISZ02"));
    // A further view gets its code with a number added, ISZ02 and 1, so that the two open windows
    // can be told apart by name.
    EXPECT_EQ(second->objectName(), QStringLiteral("ISZ021"));
    EXPECT_EQ(second->property("ViewFlags").toInt(), 2);
    // Starts from cleared flags, so that the two modules set below are the only ones on and the
    // sum does not depend on the installation.
    dispatcher_.ModuleFlags = TModuleFlags{};
    dispatcher_.ModuleFlags[int(TModule::CsoportosSzamlazas)] = true;
    dispatcher_.ModuleFlags[int(TModule::Crm)] = true;
    // The flags are added up. With these two modules on, the FKV501 view gets 1 + 2 + 8 = 11,
    // whereas ISZ02 above gets just 2.
    EXPECT_EQ(dispatcher_.RunFunction(QStringLiteral("FKV501"), QString(), QString())->property("ViewFlags").toInt(),
              1 + 2 + 8);
}

TEST_F(DispatchTest, TheWindowsOfThisUnitAndTheCodesWithoutAWindow)
{
    QWidget* cf = dispatcher_.RunFunction(QStringLiteral("CF"), QString(), QString());
    // No factory is registered for CF here: the program brings this window itself.
    ASSERT_NE(qobject_cast<TFrmCF*>(cf), nullptr);
    EXPECT_EQ(cf->windowTitle(), QStringLiteral("FrmCF"));
    EXPECT_TRUE(HasHelpMenu(cf));
    // Neither the knowledge base nor the workbook designer is installed here:
    // the codes still count as handled, and the help says why none opens.
    EXPECT_EQ(dispatcher_.RunFunction(QStringLiteral("HELP"), QString(), QString()), &owner_);
    // Just one message box, for HELP. U_LIST below opens a window instead of giving a message.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A BORVIKA Ismerettár nincs telepítve!"));
    // Without the workbook designer the suite's own sheet window stands in,
    // on a new workbook.
    auto* sheet = qobject_cast<TF1Form*>(dispatcher_.RunFunction(QStringLiteral("U_LIST"), QString(), QString()));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isWindow());
    EXPECT_TRUE(sheet->FileName.isEmpty());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Táblázatkezelő"));
    sheet->close();
}

TEST_F(DispatchTest, AWorkbookDesignerOthersCanWriteIsNotStartedAndTheOwnSheetWindowStandsIn)
{
    // A designer that would leave a mark that it ran.
    const QString designer = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("TTF1"),
                                                     "#!/bin/sh\ntouch \"$0.futott\"\n");
    // Gives others the right to write the file, which is the reason the expected message names.
    ASSERT_EQ(chmod(QFile::encodeName(designer).constData(), 0777), 0);
    auto* sheet = qobject_cast<TF1Form*>(dispatcher_.RunFunction(QStringLiteral("U_LIST"), QString(), QString()));
    // The refusal does not end the request: the user gets the message and still a sheet to work
    // on.
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    sheet->close();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    // The path appears twice, first as the program that was to be started and then as the path
    // found writable. Here both are the designer itself.
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A program nem indítja el és nem tölti be: ") + designer
                                         + QStringLiteral(" (") + designer + QStringLiteral(" másnak is írható)"));
    // The little script would create its own path with ".futott" added. That no such file exists
    // shows it was not run.
    EXPECT_FALSE(QFile::exists(designer + QStringLiteral(".futott")));
}

TEST_F(DispatchTest, AWindowWithoutAPlacementOpensAtASizeOfItsOwnOverItsOwnerAndEscClosesIt)
{
    // A known place and size of the owner, from 100,100 to about 1100,800, for the check that the
    // centre of the new window falls inside it.
    owner_.setGeometry(100, 100, 1000, 700);
    QWidget* cf = dispatcher_.RunFunction(QStringLiteral("CF"), QString(), QString());
    ASSERT_NE(cf, nullptr);
    EXPECT_GE(cf->width(), 400);
    EXPECT_GE(cf->height(), 200);
    EXPECT_GE(cf->width(), cf->sizeHint().width());
    EXPECT_TRUE(owner_.geometry().contains(cf->geometry().center())) << "over its owner, not in a corner";

    // A window that sized itself keeps its size.
    Register(QStringLiteral("FKV1"));
    // Takes the place of the plain factory registered just above. That call is still needed,
    // because it notes the code for TearDown.
    RegisterFunctionFactory(QStringLiteral("FKV1"), [](QWidget* owner) -> QWidget* {
        auto* window = new QWidget(owner);
        window->resize(640, 480);
        return window;
    });
    QWidget* sized = dispatcher_.RunFunction(QStringLiteral("FKV1"), QString(), QString());
    EXPECT_EQ(sized->width(), 640);
    // The height may grow by the help menu, so only the lower limit is fixed, while the width must
    // stay exactly 640.
    EXPECT_GE(sized->height(), 480) << "and room for its help menu";

    // The window may be deleted when it closes, so it is watched through a QPointer. Gone or
    // merely hidden, both count as closed.
    QPointer<QWidget> guard(cf);
    cf->activateWindow();
    QTest::keyClick(cf, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible()) << "Esc closes the window";
}

TEST_F(DispatchTest, AJobCodeAnswersTheOwnerAndGetsNoWindowTreatment)
{
    int runs = 0;
    registered_ << QStringLiteral("TOROL");
    // A factory that answers with the owner itself has done a job and made no window. Treating
    // that answer as a new window would put a help menu on the owner.
    RegisterFunctionFactory(QStringLiteral("TOROL"), [&runs](QWidget* owner) {
        ++runs;
        return owner;
    });
    EXPECT_EQ(dispatcher_.RunFunction(QStringLiteral("TOROL"), QString(), QString()), &owner_);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(HasHelpMenu(&owner_));
}

TEST_F(DispatchTest, ADialogOpensModallyWithoutTheHelpMenu)
{
    // TRANSZ02 is not among the codes offered in SetUp, so without this row the call would be
    // refused before the factory is reached.
    offered_.Add(1, 0, QStringLiteral("TRANSZ02"));
    bool shownModal = false;
    registered_ << QStringLiteral("TRANSZ02");
    // The factory neither shows the dialog nor makes it modal, so both are the work of the
    // dispatcher. The state is read from inside the modal wait, before reject() ends it.
    RegisterFunctionFactory(QStringLiteral("TRANSZ02"), [&shownModal](QWidget* owner) -> QWidget* {
        auto* dialog = new QDialog(owner);
        QTimer::singleShot(0, dialog, [dialog, &shownModal] {
            shownModal = dialog->isModal() && dialog->isVisible();
            dialog->reject();
        });
        return dialog;
    });
    dispatcher_.RunFunction(QStringLiteral("TRANSZ02"), QString(), QString());
    EXPECT_TRUE(shownModal);
}

TEST_F(DispatchTest, NewWindowsGetTheSettingsOfTheirCode)
{
    struct Case {
        const char* code;
        const char* property;
        QVariant value;
    };
    // Decides the start page of IKTAT: with it on MainMenuIndex is 0, with it off 1, as the end of
    // the test shows.
    Sysr().autoiktat = true;
    const Case cases[] = {
        {"FKV11", "ListMode", 0},          {"FKV11DEV", "ListMode", 1},
        {"FKV13", "LetterMode", "F"},      {"FKV13E", "LetterMode", "E"},
        {"KOVA02", "ViewFlags", 4},        {"CRM01", "ViewFlags", 8},
        {"PRMA1", "Mode", 0},              {"IKTAT", "Mode", 1},
        {"IKTAT", "MainMenuIndex", 0},     {"CSSZ2A", "Mode", 0},
    };
    // Codes that share a kind of window, such as FKV13 and FKV13E, are told apart only by the
    // property set after the making. IKTAT has two rows and is therefore offered and registered
    // twice, which does no harm.
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        offered_.Add(1, 0, code);
        Register(code);
        QWidget* window = dispatcher_.RunFunction(code, QString(), QString());
        EXPECT_EQ(window->property(c.property), c.value) << c.code << " " << c.property;
    }
    Sysr().autoiktat = false;
    EXPECT_EQ(dispatcher_.RunFunction(QStringLiteral("IKTAT"), QString(), QString())->property("MainMenuIndex"),
              QVariant(1));
}

TEST_F(DispatchTest, TheEventTrackerOpensOnceAndShowsTheViewOfACounterLabel)
{
    offered_.Add(1, 0, QStringLiteral("KOVA01"));
    Register(QStringLiteral("KOVA01"));
    QWidget* main = dispatcher_.RunFunction(QStringLiteral("KOVA01"), QString(), QString());
    EXPECT_TRUE(main->property("CloseOnEscape").toBool());
    EXPECT_TRUE(main->property("OpenedByMenu").toBool());
    // The label opens nothing new while the tracker is open. It puts the number 18 on that window
    // as the view to show, and the count of windows stays 1.
    dispatcher_.KovaLabelClick(18);
    EXPECT_EQ(main->property("PersonalView").toInt(), 18);
    EXPECT_EQ(made_, 1);
}

TEST(FunctionTable, EveryCodeIsListedOnceAndFitsEightCharacters)
{
    QSet<QString> codes;
    // One set serves both tables, so a code that stands once in each of them is found as well.
    for (const auto* table : {&BaseFunctions(), &ProgramFunctions()})
        for (const TFunctionDef& def : *table) {
            const QString code = QString::fromLatin1(def.Code);
            // The dispatcher looks at the first eight characters of a code only, as FKV11DEVX
            // showed, so a longer one in a table could not be told from another with the same
            // beginning.
            EXPECT_LE(code.size(), 8) << def.Code;
            EXPECT_FALSE(codes.contains(code)) << def.Code;
            codes.insert(code);
        }
    // Two codes may lead to the same slot and differ only in their settings, as ISZ02 and CRM01
    // do. FKV501 has a slot of its own. The results are used without a check for null, so these
    // codes must stay in the table.
    EXPECT_EQ(FindFunction(ProgramFunctions(), QStringLiteral("ISZ02"))->SlotName(),
              FindFunction(ProgramFunctions(), QStringLiteral("CRM01"))->SlotName());
    EXPECT_NE(FindFunction(ProgramFunctions(), QStringLiteral("ISZ02"))->SlotName(),
              FindFunction(ProgramFunctions(), QStringLiteral("FKV501"))->SlotName());
}

} // namespace
