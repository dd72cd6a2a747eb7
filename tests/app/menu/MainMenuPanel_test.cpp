/*
 * Drives a TMainMenuPanel through its menu tree, buttons and RunMenuEntry, and checks which
 * functions and command files get started. A test inserts menu records or changes the fake rights,
 * calls Build so that the panel loads them, then selects a node or runs an entry. The effects are
 * read back from the panel's widgets and from the fixture's lists of opened windows, script calls
 * and error messages. The dispatcher is shared between the fixture and the panel, which lends it
 * its rights table, so the order in which they are destroyed matters. One plain test at the
 * command splitter needs no panel.
 */
#include "app/menu/TMainMenuPanel.h"

#include "app/menu/TFomenuUv01.h"
#include "base/core/TPrfStdBasics.h"
#include "tests/app/menu/MenuFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

// What ScriptRunner was given for one command file. The runner's second argument and its widget
// are not kept, so tests can check just these two values.
struct TMainMenuPanelScriptCall {
    QString File;
    QString Parameters;
};

// Members are destroyed in reverse order of declaration, so owner_ has to stay above dispatcher_,
// which holds its address, and above panel_, which is its child widget.
class MainMenuPanelTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        InsertStandardMenu();
        // FKV1 is not among these codes, and the test of an unbuilt entry relies on that. The
        // codes are noted in registered_ so that TearDown can take the same ones back.
        for (const char* code : {"FKV32", "FKV4", "FKV11DEV", "USER02"}) {
            registered_ << QString::fromLatin1(code);
            RegisterFunctionFactory(QString::fromLatin1(code), [this, code](QWidget* owner) -> QWidget* {
                // A code is added when a window is created, not when a function is run: running a
                // function whose window is reused leaves opened_ unchanged.
                opened_ << QString::fromLatin1(code);
                return new QWidget(owner);
            });
        }
        // Command files are recorded here instead of being run, so a test can name one whose
        // content is meaningless.
        dispatcher_.ScriptRunner = [this](const QString& file, const QString&, const QString& parameters, QWidget*) {
            scripts_.push_back({file, parameters});
        };
        panel_ = std::make_unique<TMainMenuPanel>(dispatcher_, rights_.Bind(), &owner_);
        // A failed button click ends up here as a message, while a direct RunMenuEntry throws
        // EBorvikaException to the test. Tests of the two paths therefore check errors
        // differently.
        panel_->ShowError = [this](const QString& message) { errors_ << message; };
        owner_.resize(800, 600);
    }
    void TearDown() override
    {
        // The panel goes first, while the dispatcher, the rights and the owner window it refers to
        // still exist.
        panel_.reset();
        // The factories capture this fixture, so they are replaced by empty ones before it dies;
        // otherwise a later test could call into a destroyed object.
        for (const QString& code : registered_)
            RegisterFunctionFactory(code, {});
        MenuTest::TearDown();
    }
    void Build(int userId = UserId) { panel_->BuildMenu(userId, AllModules()); }
    void ShowActive()
    {
        owner_.show();
        owner_.activateWindow();
        // Keyboard focus needs an active window, so tests that send keys call this first. A failed
        // ASSERT leaves this helper alone and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner_));
    }
    QStringList VisibleButtons() const
    {
        QStringList texts;
        for (int n = 1; n <= TMainMenuPanel::ButtonCount; ++n)
            if (!panel_->Button(n)->isHidden())
                texts << panel_->Button(n)->text();
        return texts;
    }
    QStringList RecentTexts() const
    {
        QStringList texts;
        // Empty slots are included as empty strings, so the expected lists have three items even
        // when fewer functions have been run.
        for (const QLabel* label : panel_->RecentLabels)
            texts << label->text();
        return texts;
    }
    QStringList FavouriteCaptions(QMenu& menu) const
    {
        QStringList captions;
        for (const QAction* item : menu.actions())
            if (item->property("Tag").toInt() > 0)
                captions << item->text();
        return captions;
    }

    QWidget owner_;
    TFomenuUv01 dispatcher_{&owner_};
    TFakeRights rights_;
    std::unique_ptr<TMainMenuPanel> panel_;
    QStringList registered_;
    QStringList opened_;
    QStringList errors_;
    std::vector<TMainMenuPanelScriptCall> scripts_;
};

TEST_F(MainMenuPanelTest, AGroupShowsAButtonPerOfferedEntryWithAcceleratorsAndTheRootNone)
{
    Build();
    EXPECT_TRUE(VisibleButtons().isEmpty());
    ASSERT_TRUE(panel_->SelectNode(1));
    // An accelerator is the first letter not yet taken by an earlier button: Számla takes S, so
    // Szállító moves on to z, and Cikkek gets C.
    EXPECT_EQ(VisibleButtons(), (QStringList{"&Számla", "S&zállító", "&Cikkek"}));
    EXPECT_EQ(panel_->Button(2)->property("Tag").toInt(), 12);
    EXPECT_TRUE(panel_->Button(4)->isHidden());
    EXPECT_TRUE(panel_->Image1->isHidden());
    // Button n stands at 27 * n - 26, so the first is at 1 and the second at 28.
    EXPECT_EQ(panel_->Button(2)->y(), 27 * 2 - 26);
    // Group 4 offers no buttons, and the image is shown in their place.
    ASSERT_TRUE(panel_->SelectNode(4));
    EXPECT_TRUE(VisibleButtons().isEmpty());
    EXPECT_FALSE(panel_->Image1->isHidden());
    ASSERT_TRUE(panel_->SelectNode(0));
    EXPECT_TRUE(VisibleButtons().isEmpty());
}

TEST_F(MainMenuPanelTest, ACaptionWhoseLettersAreAllTakenGetsNoAccelerator)
{
    Group(0, 5, QStringLiteral("Betűk"));
    // The order of the entries decides the result. Ab takes A and Ba takes B, so áb-a finds
    // nothing free: á is not used as an accelerator, b and a are taken, and the hyphen is no
    // letter. In Új cég the Ú is passed over and j is the first free letter.
    Entry(5, 51, QStringLiteral("FKV1"), QStringLiteral("Ab"));
    Entry(5, 52, QStringLiteral("FKV2"), QStringLiteral("Ba"));
    Entry(5, 53, QStringLiteral("FKV6"), QStringLiteral("áb-a"));
    Entry(5, 54, QStringLiteral("FKV7"), QStringLiteral("Új cég"));
    Build();
    ASSERT_TRUE(panel_->SelectNode(5));
    EXPECT_EQ(VisibleButtons(), (QStringList{"&Ab", "&Ba", "áb-a", "Ú&j cég"}));
}

TEST_F(MainMenuPanelTest, EntriesPastFiftyGetButtonsOfTheirOwn)
{
    Group(0, 6, QStringLiteral("Sok"));
    for (int i = 1; i <= 52; ++i)
        Entry(6, 600 + i, QStringLiteral("FKV4"), QStringLiteral("Tétel %1").arg(i));
    Build();
    ASSERT_TRUE(panel_->SelectNode(6));
    // VisibleButtons stops at ButtonCount and so reports 50 of the 52 entries. The rest are
    // reached through Button(n), and the last one carries the id 600 + 52.
    EXPECT_EQ(VisibleButtons().size(), 50);
    EXPECT_FALSE(panel_->Button(52)->isHidden());
    EXPECT_EQ(panel_->Button(52)->property("Tag").toInt(), 652);
}

TEST_F(MainMenuPanelTest, TheHelpPaneExplainsTheGroupAndFallsBackToTheCodesHelpForAButton)
{
    Insert(MenuHelpRecord(0, 1, QString(), QString(), {QStringLiteral("Pénzügyi funkciók")}));
    // This record carries the numbers 9 and 90, not 12. Entry 12 can find it just through its code
    // FKV4, which is the fallback under test.
    Insert(MenuHelpRecord(9, 90, QStringLiteral("FKV4"), QString(), {QStringLiteral("Cikkek karbantartása")}));
    Build();
    ASSERT_TRUE(panel_->SelectNode(1));
    EXPECT_TRUE(panel_->Memo->toPlainText().startsWith(QStringLiteral(" \nPénzügy\n \n \nPénzügyi funkciók\n")));
    // With false as the last argument the pane shows the caption alone; with true the help text is
    // looked up as well.
    panel_->ShowHelp(12, QStringLiteral("Szállító"), false);
    EXPECT_EQ(panel_->Memo->toPlainText(), QStringLiteral(" \nSzállító"));
    panel_->ShowHelp(12, QStringLiteral("Szállító"), true);
    EXPECT_TRUE(panel_->Memo->toPlainText().contains(QStringLiteral("Cikkek karbantartása")));
}

TEST_F(MainMenuPanelTest, AFixedHelpTextIsWrappedAtBlanksAfterTwentyCharactersAndAtDollars)
{
    // A line breaks at the first blank after twenty characters. The blank after "az" comes at 15
    // characters, too early; the one after "évet," comes at 21 and becomes the break. Each dollar
    // sign is a line break of its own, so two of them leave an empty line.
    panel_->ShowHelpText(QStringLiteral("Év"), QStringLiteral("Adja meg azt az évet, amelyikkel foglalkozni$$Enter"));
    EXPECT_EQ(panel_->Memo->toPlainText(),
              QStringLiteral("\nÉv\n\n\nAdja meg azt az évet,\namelyikkel foglalkozni\n\nEnter"));
    // Without a title the empty lines around it are dropped too, and the text starts the pane.
    panel_->ShowHelpText(QString(), QStringLiteral("rövid"));
    EXPECT_EQ(panel_->Memo->toPlainText(), QStringLiteral("rövid"));
}

TEST_F(MainMenuPanelTest, RunningEntriesKeepsTheThreeRecentFunctions)
{
    Build();
    const auto run = [this](int id) { panel_->RunMenuEntry(id); };
    run(11);
    EXPECT_EQ(RecentTexts(), (QStringList{"Számla", "", ""}));
    // isVisibleTo asks whether the key would show if its panel did, so it works although the
    // window has not been shown.
    EXPECT_TRUE(panel_->RecentKeys[0]->isVisibleTo(panel_->RecentPanel));
    EXPECT_FALSE(panel_->RecentKeys[1]->isVisibleTo(panel_->RecentPanel));
    run(12);
    run(31);
    EXPECT_EQ(RecentTexts(), (QStringList{"Felhasználók", "Szállító", "Számla"}));
    // Running the newest function again changes nothing. Running an older one moves it to the
    // front and shifts down those that stood before it, so no function appears twice.
    run(31);
    EXPECT_EQ(RecentTexts(), (QStringList{"Felhasználók", "Szállító", "Számla"}));
    run(12);
    EXPECT_EQ(RecentTexts(), (QStringList{"Szállító", "Felhasználók", "Számla"}));
    run(11);
    EXPECT_EQ(RecentTexts(), (QStringList{"Számla", "Szállító", "Felhasználók"}));
    EXPECT_EQ(panel_->RecentIds(), (std::array<int, 3>{11, 12, 31}));
    EXPECT_EQ(ProgramTitle, QStringLiteral("Számla"));
    // The invoice window is reused: its second run makes no new window.
    EXPECT_EQ(opened_.size(), 5);
}

TEST_F(MainMenuPanelTest, RecentFunctionsAreKeptPerUserAndRunWithF1ToF3)
{
    Build();
    panel_->RunMenuEntry(12);
    panel_->RunMenuEntry(11);
    // The same panel is rebuilt for another user and back again, so the lists have to be kept by
    // user and survive a rebuild.
    Build(6);
    EXPECT_EQ(RecentTexts(), (QStringList{"", "", ""}));
    Build(UserId);
    EXPECT_EQ(RecentTexts(), (QStringList{"Számla", "Szállító", ""}));
    ShowActive();
    panel_->MenuTree->setFocus();
    opened_.clear();
    // F2 stands for the second slot, which holds entry 12 with the code FKV4. The run then moves
    // it to the front like any other.
    QTest::keyClick(panel_->MenuTree, Qt::Key_F2);
    EXPECT_EQ(opened_, (QStringList{"FKV4"}));
    EXPECT_EQ(RecentTexts(), (QStringList{"Szállító", "Számla", ""}));
}

TEST_F(MainMenuPanelTest, ARecentFunctionNoLongerOfferedIsDroppedAndDoesNotRun)
{
    Build();
    panel_->RunMenuEntry(12);
    // The denial is set after a successful run, so the entry is already in the recent list when
    // the rebuild has to drop it. The single opened window comes from that first run.
    rights_.Denied = {12};
    Build();
    EXPECT_EQ(RecentTexts(), (QStringList{"", "", ""}));
    EXPECT_THROW(panel_->RunMenuEntry(12), EBorvikaException);
    EXPECT_TRUE(opened_.size() == 1);
}

TEST_F(MainMenuPanelTest, AClickOnADeniedOrUnbuiltEntryShowsItsError)
{
    Group(0, 7, QStringLiteral("Hiányzó"));
    // The entry is offered as a button, but no factory is registered for FKV1, so the failure
    // comes when it is run. A failed run does not enter the recent list.
    Entry(7, 71, QStringLiteral("FKV1"), QStringLiteral("Számlatükör"));
    Build();
    ASSERT_TRUE(panel_->SelectNode(7));
    panel_->Button(1)->click();
    EXPECT_EQ(errors_, (QStringList{"Ez a funkció nem érhető el"}));
    EXPECT_EQ(RecentTexts(), (QStringList{"", "", ""}));
}

// The dispatcher outlives the panels whose rights table it borrowed: in
// either order of destruction (the panel alone, with the focus in its tree,
// or through its owner window) it then refuses every code.
TEST_F(MainMenuPanelTest, ADispatcherThatOutlivesItsPanelRefusesEveryCode)
{
    Build();
    ShowActive();
    ASSERT_TRUE(panel_->SelectNode(1));
    panel_->MenuTree->setFocus();
    EXPECT_NE(dispatcher_.RunFunction(QStringLiteral("FKV32"), QString(), QString()), nullptr);
    panel_.reset();
    EXPECT_THROW(dispatcher_.RunFunction(QStringLiteral("FKV32"), QString(), QString()), EBorvikaException);

    // The second panel is a child of this window and is deleted with it, so it is held by a plain
    // pointer: a smart pointer would delete it twice.
    auto* owner = new QWidget;
    auto* panel = new TMainMenuPanel(dispatcher_, rights_.Bind(), owner);
    panel->BuildMenu(UserId, AllModules());
    ASSERT_TRUE(panel->SelectNode(3));
    EXPECT_NE(dispatcher_.RunFunction(QStringLiteral("USER02"), QString(), QString()), nullptr);
    delete owner;
    EXPECT_THROW(dispatcher_.RunFunction(QStringLiteral("USER02"), QString(), QString()), EBorvikaException);
}

TEST_F(MainMenuPanelTest, AnExecuteEntryRunsItsCommandFileOfTheProgramFolderWithItsArgument)
{
    Build();
    panel_->RunMenuEntry(32);
    ASSERT_EQ(scripts_.size(), 1u);
    EXPECT_EQ(scripts_[0].File, installation_.ProgramDir() + QStringLiteral("teszt.kxr"));
    EXPECT_EQ(scripts_[0].Parameters, QStringLiteral("elso"));
    // A command file does not count as a recent function, unlike an entry that opens a window.
    EXPECT_EQ(RecentTexts(), (QStringList{"", "", ""}));
}

TEST_F(MainMenuPanelTest, AnExecuteEntryWhoseProgramCannotStartSaysSo)
{
    Entry(3, 36, QStringLiteral("EXECUTE"), QStringLiteral("Hiányzó program"), QStringLiteral("%PRGDIR%nincsilyen"));
    Build();
    // The exception is caught by hand because its message is checked too: it must name the full
    // path, with %PRGDIR% already expanded.
    try {
        panel_->RunMenuEntry(36);
        ADD_FAILURE() << "no error";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Az állomány nem található (2) ") + installation_.ProgramDir()
                                       + QStringLiteral("nincsilyen"));
    }
}

TEST_F(MainMenuPanelTest, AnExecuteEntryStartsOnlyAProtectedProgramOfTheProgramFolder)
{
    // The program leaves a mark beside itself: that it ran.
    const QString program = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("jelez"),
                                                    "#!/bin/sh\ntouch \"$0.futott\"\n");
    // The script builds the mark's name from $0, the path it was started by, so the mark appears
    // under this name in the program folder.
    const QString ran = program + QStringLiteral(".futott");
    const struct {
        const char* id;
        QString command;
        mode_t mode;
        QString error;  // empty when the program starts
    } cases[] = {
        {"outside the folder", QStringLiteral("/bin/true"), 0755,
         QStringLiteral("A menüből csak a program mappájában lévő program indítható: /bin/true")},
        {"above the folder", QStringLiteral("%PRGDIR%../jelez"), 0755,
         QStringLiteral("A menüből csak a program mappájában lévő program indítható: ") + installation_.ProgramDir()
             + QStringLiteral("../jelez")},
        {"writable by others", QStringLiteral("%PRGDIR%jelez"), 0777,
         QStringLiteral("A program nem indítja el és nem tölti be: ") + program + QStringLiteral(" (") + program
             + QStringLiteral(" másnak is írható)")},
        {"protected, by its name alone", QStringLiteral("jelez"), 0755, QString()},
    };
    int id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The mode is set on jelez in every case, even where the command names another file. The
        // first two cases are refused for their location, not for their mode.
        ASSERT_EQ(chmod(QFile::encodeName(program).constData(), c.mode), 0);
        Entry(3, ++id, QStringLiteral("EXECUTE"), QString::fromLatin1(c.id), c.command);
        Build();
        QString error;
        try {
            panel_->RunMenuEntry(id);
        } catch (const EBorvikaException& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.error);
        // The program runs as a process of its own, so its mark may appear after RunMenuEntry has
        // returned; the test waits for it up to 30 seconds.
        if (c.error.isEmpty())
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ran); }, 30000));
        else
            EXPECT_FALSE(QFile::exists(ran));
    }
}

TEST_F(MainMenuPanelTest, AnExecuteEntryRunsOnlyAProtectedCommandFileOfTheProgramFolder)
{
    const QString inData = installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("masik.kxr"), "x\n");
    const QString inProgram = installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("sajat.kxr"), "x\n");
    const struct {
        const char* id;
        QString command;
        mode_t mode;
        QString error;  // empty when the command file runs
    } cases[] = {
        {"in the data folder", inData, 0644,
         QStringLiteral("A menüből csak a program mappájában lévő program indítható: ") + inData},
        {"writable by others", inProgram, 0666,
         QStringLiteral("A program nem indítja el és nem tölti be: ") + inProgram + QStringLiteral(" (") + inProgram
             + QStringLiteral(" másnak is írható)")},
        {"protected", QStringLiteral("sajat.kxr"), 0644, QString()},
    };
    int id = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(chmod(QFile::encodeName(inProgram).constData(), c.mode), 0);
        // The id is raised first, so the cases get 51, 52 and 53. Entries of earlier cases stay in
        // the menu, and a fresh id keeps them apart.
        Entry(3, ++id, QStringLiteral("EXECUTE"), QString::fromLatin1(c.id), c.command);
        Build();
        scripts_.clear();
        QString error;
        try {
            panel_->RunMenuEntry(id);
        } catch (const EBorvikaException& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(scripts_.size(), c.error.isEmpty() ? 1u : 0u);
        if (!scripts_.empty()) {
            // The bare name sajat.kxr arrives as a full path in the program folder.
            EXPECT_EQ(scripts_[0].File, inProgram);
        }
    }
}

TEST(ExecuteCommand, TheCommandIsSplitBeforeItsMacrosAreExpanded)
{
    TestApplication();
    TTestInstallation installation;
    // The blank in the folder name is the point of the test. If macros were expanded before the
    // split, %PRGDIR%prog would fall apart into "/opt/a" and "b/Program/prog".
    PrgIni().ProgramDir = QStringLiteral("/opt/a b/Program/");
    PrgIni().YearText = QStringLiteral("07");
    struct Case {
        const char* command;
        const char* program;
        QStringList arguments;
    };
    // Blanks split the command and double quotes hold words together. Semicolons, backticks and $(
    // ) have no special meaning and reach the program as plain text, as no shell is involved in
    // the split.
    const Case cases[] = {
        {"%PRGDIR%prog", "/opt/a b/Program/prog", {}},
        {"%PRGDIR%prog %SYSDAT% x;y", "/opt/a b/Program/prog", {"07", "x;y"}},
        {"prog \"egy ketto\" %PRG%", "prog", {"egy ketto", "/opt/a b/Program/"}},
        {"prog `rm x` $(rm y)", "prog", {"`rm", "x`", "$(rm", "y)"}},
    };
    for (const Case& c : cases) {
        TMenuEntry entry;
        entry.Command = QString::fromUtf8(c.command);
        QString program;
        QStringList arguments;
        entry.ExecuteCommand(program, arguments);
        EXPECT_EQ(program, QString::fromUtf8(c.program)) << c.command;
        EXPECT_EQ(arguments, c.arguments) << c.command;
    }
}

TEST_F(MainMenuPanelTest, FavouritesAreAddedFromTheFocusedButtonAndRemoved)
{
    QMenu favourites;
    panel_->AttachFavouritesMenu(&favourites);
    Build();
    EXPECT_FALSE(panel_->MnuFavoritAdd->isEnabled());
    EXPECT_EQ(panel_->MnuFavoritAdd->text(), QStringLiteral("Nincs hozzáadásra kijelölt menüpont"));
    ShowActive();
    ASSERT_TRUE(panel_->SelectNode(1));
    panel_->Button(2)->setFocus();
    ASSERT_EQ(panel_->FocusedButton(), panel_->Button(2));
    // The signal is emitted by hand because the menu is not opened here. It makes the panel
    // refresh the add and delete items from the focused button and the stored favourites.
    emit favourites.aboutToShow();
    EXPECT_TRUE(panel_->MnuFavoritAdd->isEnabled());
    EXPECT_EQ(panel_->MnuFavoritAdd->text(), QStringLiteral("\"Szállító\" hozzáadása a kedvencekhez"));
    EXPECT_FALSE(panel_->MnuDeleteKedvenc->isEnabled());
    panel_->MnuFavoritAdd->trigger();
    // Adding the same entry twice stores its id twice, but the menu shows it once.
    panel_->MnuFavoritAdd->trigger();
    EXPECT_EQ(rights_.Favourites, (QList<int>{12, 12}));
    EXPECT_EQ(FavouriteCaptions(favourites), (QStringList{"Szállító"}));
    emit favourites.aboutToShow();
    EXPECT_TRUE(panel_->MnuDeleteKedvenc->isEnabled());

    for (QAction* item : favourites.actions())
        if (item->property("Tag").toInt() == 12)
            item->trigger();
    EXPECT_EQ(opened_, (QStringList{"FKV4"}));

    // One deletion removes one of the two stored copies, so the caption stays until the second.
    // The action is fetched anew each time, since the delete menu changes along with the list.
    panel_->MnuDeleteKedvenc->actions().first()->trigger();
    EXPECT_EQ(rights_.Favourites, (QList<int>{12}));
    EXPECT_EQ(FavouriteCaptions(favourites), (QStringList{"Szállító"}));
    panel_->MnuDeleteKedvenc->actions().first()->trigger();
    EXPECT_TRUE(rights_.Favourites.isEmpty());
    EXPECT_TRUE(FavouriteCaptions(favourites).isEmpty());
    EXPECT_TRUE(panel_->MnuDeleteKedvenc->actions().isEmpty());
}

TEST_F(MainMenuPanelTest, AFavouriteNoLongerOfferedDisappearsAtTheNextLoad)
{
    QMenu favourites;
    panel_->AttachFavouritesMenu(&favourites);
    // Entries 11 and 31 are offered; 1 is a group and 999 is not in the menu, so neither is shown.
    rights_.Favourites = {11, 31, 1, 999};
    Build();
    EXPECT_EQ(FavouriteCaptions(favourites), (QStringList{"Számla", "Felhasználók"}));
    // Denying group 3 also takes away entry 31 below it, and the delete menu shrinks with the
    // favourites.
    rights_.Denied = {3};
    Build();
    EXPECT_EQ(FavouriteCaptions(favourites), (QStringList{"Számla"}));
    ASSERT_EQ(panel_->MnuDeleteKedvenc->actions().size(), 1);
}

TEST_F(MainMenuPanelTest, KeysOnTheTreeAndTheButtons)
{
    Build();
    ShowActive();
    ASSERT_TRUE(panel_->SelectNode(1));
    panel_->MenuTree->setFocus();
    // Return in the tree moves the focus to the group's first button, and the help pane follows
    // the focus.
    QTest::keyClick(panel_->MenuTree, Qt::Key_Return);
    EXPECT_TRUE(panel_->Button(1)->hasFocus());
    EXPECT_EQ(panel_->FocusedButton(), panel_->Button(1));
    EXPECT_TRUE(panel_->Memo->toPlainText().startsWith(QStringLiteral(" \nSzámla")));
    opened_.clear();
    QTest::keyClick(panel_->Button(1), Qt::Key_Return);
    EXPECT_EQ(opened_.size(), 1) << "Enter on a button starts its function";
    // The focus is set again because starting the function may have moved it.
    panel_->Button(1)->setFocus();
    QTest::keyClick(panel_->Button(1), Qt::Key_Escape);
    EXPECT_TRUE(panel_->MenuTree->hasFocus());
    EXPECT_TRUE(panel_->Memo->toPlainText().startsWith(QStringLiteral(" \nPénzügy")));
    bool escaped = false;
    QObject::connect(panel_.get(), &TMainMenuPanel::EscapeFromTree, [&escaped] { escaped = true; });
    // Escape goes back one level at a time: from a button to the tree, and from the tree out
    // through a signal that the panel's user handles.
    QTest::keyClick(panel_->MenuTree, Qt::Key_Escape);
    EXPECT_TRUE(escaped);
}

TEST_F(MainMenuPanelTest, TheRecentPanelShowsOnTheRootWhileTheTreeHasTheFocus)
{
    Build();
    panel_->RunMenuEntry(11);
    ShowActive();
    panel_->MenuTree->setFocus();
    ASSERT_TRUE(panel_->SelectNode(0));
    // isVisible holds only in a shown window, hence ShowActive above. The panel needs both the
    // root selected and the focus in the tree; selecting group 1 hides it though the focus stays.
    EXPECT_TRUE(panel_->RecentPanel->isVisible());
    EXPECT_TRUE(panel_->Memo->toPlainText().contains(QStringLiteral("Üdvözöljük!")));
    ASSERT_TRUE(panel_->SelectNode(1));
    EXPECT_FALSE(panel_->RecentPanel->isVisible());
}

} // namespace
