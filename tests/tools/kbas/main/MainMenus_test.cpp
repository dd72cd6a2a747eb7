// The main window's menu states, its text templates, the links clicked in a
// topic's text and the about window, over the demo's topics.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/about/TAboutForm.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/richtext/RichText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace kbas;

namespace {

// The length is passed explicitly, so text must hold at least eight characters. "B0000002" gives
// the eight bytes that SelectedId is compared with.
QByteArray Topic(const char* text) { return QByteArray(text, 8); }

// Catches what the window hands to the desktop's opener.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // QDesktopServices keeps its handlers per scheme for the whole process and finds the slot by
    // its name, so Open must stay a slot taking a QUrl. While the object lives, an address with
    // one of these three schemes lands in Urls instead of starting a desktop program.
    TOpenedUrls()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Gives the three schemes back to the desktop, so that a later test does not inherit the
    // redirection.
    ~TOpenedUrls() override
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls << url; }
};

// Logs in as one of four users with different rights over a freshly seeded installation. gtest
// makes a new fixture object for each test, so topics changed in one test are not seen by the
// next.
class KbasMainMenus : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the empty user file and the "Help" database are
    // already there. A fatal failure here makes gtest skip the test body.
    void SetUp() override
    {
        TestApplication();
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        // Two of the users lack a single right: 0xFFFFFFFFu & ~uint32_t(rtEditText) clears that
        // bit and leaves the rest as MINDEN has them. A menu item that differs between the two
        // logins therefore depends on that right.
        const struct {
            const char* name;
            uint32_t rights;
        } users[] = {
            {"MINDEN", 0xFFFFFFFFu},
            {"NEMSZERKEZET", 0xFFFFFFFFu & ~uint32_t(rtEditStructure)},
            {"NEMSZOVEG", 0xFFFFFFFFu & ~uint32_t(rtEditText)},
            {"SEMMI", 0},
        };
        for (const auto& user : users) {
            // The password must match the one LogIn types for whichever user a test names.
            TUserRecord record = MakeUser(QString(), QString::fromLatin1(user.name), QStringLiteral("jelszo"),
                                          QStringLiteral("u@x.hu"), user.rights);
            ASSERT_TRUE(InsertNewUser(*files.Users, record));
        }
        // SeedTopics is given folders, not these objects, so both files are let go before it works
        // on the same database.
        files.Users.reset();
        files.Topics.reset();
        QString error;
        // Zero means success; otherwise the text left in error goes into the failure message.
        ASSERT_EQ(SeedTopics(QStringLiteral(KBAS_DEMO_SEED "/kbas/topics.seed"), kbas_.HelpDir(), kbas_.ProgramDir(), error),
                  0)
            << error.toStdString();
    }

    std::unique_ptr<TfrmMain> LogIn(const char* name)
    {
        // The dialog's answer is prepared before the window is constructed, because the login runs
        // modally inside the constructor and nothing after that line would be reached until it
        // closes.
        WhenModal<TfrmKbasLogin>([name](TfrmKbasLogin* login) {
            login->edtUser->setText(QString::fromLatin1(name));
            login->edtPassword->setText(QStringLiteral("jelszo"));
            // findText gives -1 when no such database is listed, which would leave the box without
            // a selection.
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        EXPECT_TRUE(window->Started());
        window->WaitForPaths();
        window->show();
        return window;
    }
    static QAction* Action(TfrmMain& window, const char* name)
    {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
        // gtest's ASSERT macros return without a value, so a function that returns a pointer has
        // to use EXPECT. The streamed name tells which item was not found.
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Opens the file menu, the tools menu and the tree's context menu as a
    // user does, and reads every item's state.
    static std::map<std::string, bool> OpenedStates(TfrmMain& window)
    {
        // Keyed by object name, so captions can change without touching the tests. If a name
        // occurs in more than one of the menus, the one read last wins.
        std::map<std::string, bool> states;
        const auto read = [&](QMenu* menu) {
            // findChildren searches the whole subtree, so items owned by submenus are read too. A
            // hidden item and a disabled one both come out as false; the map does not tell them
            // apart.
            for (QAction* action : menu->findChildren<QAction*>()) {
                if (!action->objectName().isEmpty())
                    states[action->objectName().toStdString()] = action->isEnabled() && action->isVisible();
            }
            // The enabled state of a submenu sits on its menuAction, while the name the cases look
            // up is on the QMenu. Visibility is not taken into account here, unlike for the
            // actions above.
            for (QMenu* sub : menu->findChildren<QMenu*>()) {
                if (!sub->objectName().isEmpty())
                    states[sub->objectName().toStdString()] = sub->menuAction()->isEnabled();
            }
        };
        for (const char* name : {"mnuFile", "mnuTools"}) {
            auto* menu = window.findChild<QMenu*>(QString::fromLatin1(name));
            // popup returns at once, where exec would wait for the user. It also emits
            // aboutToShow, the moment at which a window can refresh its items, so the states are
            // read only after it.
            menu->popup(window.mapToGlobal(QPoint(10, 10)));
            read(menu);
            menu->hide();
        }
        // Emitting the signal stands in for a right click on the tree. The handler must return
        // with pmTree still open, which the visibility check confirms before the items are read.
        emit window.tvTopics->customContextMenuRequested(QPoint(5, 5));
        auto* tree = window.findChild<QMenu*>(QStringLiteral("pmTree"));
        EXPECT_TRUE(tree->isVisible());
        read(tree);
        tree->hide();
        return states;
    }
    // A view item clicked in the opened view menu: it shows the state first.
    static void ToggleView(TfrmMain& window, const char* name)
    {
        // One call flips the view and the next flips it back: the layout test shows the font bar
        // with mnuViewFont in its first window and hides it with the same item in the second.
        auto* view = window.findChild<QMenu*>(QStringLiteral("mnuView"));
        view->popup(window.mapToGlobal(QPoint(10, 10)));
        view->hide();
        Action(window, name)->trigger();
    }
    // Prepares the answer to the next file dialog, so it must be called before the action that
    // opens it. An empty file cancels the dialog. The title and folder pointers are written when
    // the dialog appears and must still be valid then.
    static void ChooseFile(const QString& file, QString* title = nullptr, QString* folder = nullptr)
    {
        WhenModal<QFileDialog>([file, title, folder](QFileDialog* dialog) {
            if (title)
                *title = dialog->windowTitle();
            if (folder)
                *folder = dialog->directory().absolutePath();
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    // Declared before kbas_, so it is constructed first and destroyed last, and covers the setting
    // up and removal of the installation as well.
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

TEST_F(KbasMainMenus, TheMenusFollowTheRightsTheSelectionAndTheTopic)
{
    // states names just the items a case is about; other items found in the menus are not
    // compared. An empty then means that the menus are read right after the selection.
    struct Case {
        const char* name;
        const char* user;
        const char* select;  // nullptr: no topic selected
        std::function<void(TfrmMain&)> then;
        std::map<std::string, bool> states;
    };
    // Flips the read-only item. The text starts read-only, so one trigger makes it editable,
    // provided the user has the right to edit text.
    const auto editable = [](TfrmMain& window) { window.findChild<QAction*>(QStringLiteral("mnuReadOnly"))->trigger(); };
    // The pmUp and pmDown values rest on the order of the seeded topics: B0000001 is first among
    // its siblings, B0000002 has neighbours on both sides, and B0000007 is an alias in last place.
    // Moving them in the seed changes these rows. With nothing selected, mnuNew and mnuDelete stay
    // enabled while the items that need a topic go off.
    const Case cases[] = {
        {"without right 2: five file items and the tree's rename",
         "NEMSZERKEZET",
         "B0000002",
         {},
         {{"mnuNew", false},
          {"mnuDelete", false},
          {"mnuUpdate", false},
          {"mnuImport", false},
          {"mnuRename", false},
          {"pmRename", false},
          {"mnuChangeType", false},
          {"mnuIcon", false},
          {"mnuAliasSet", false},
          {"mnuUsers", true},
          {"mnuReceiveMail", true},
          {"mnuMailAccount", true},
          {"mnuChangeDate", true},
          {"mnuPrivate", true},
          {"mnuSendMail", true},
          {"mnuReferring", true},
          {"mnuCreateHelp", true},
          {"mnuSearch", true}}},
        {"every right on a topic with siblings on both sides",
         "MINDEN",
         "B0000002",
         {},
         {{"mnuNew", true},
          {"mnuDelete", true},
          {"mnuUpdate", true},
          {"mnuImport", true},
          {"mnuRename", true},
          {"pmRename", true},
          {"mnuChangeType", true},
          {"mnuIcon", true},
          {"mnuAliasSet", true},
          {"mnuAliasClear", false},
          {"pmUp", true},
          {"pmDown", true}}},
        {"an alias, the last of its siblings", "MINDEN", "B0000007", {},
         {{"mnuAliasClear", true}, {"pmUp", true}, {"pmDown", false}}},
        {"an alias without right 2", "NEMSZERKEZET", "B0000007", {}, {{"mnuAliasClear", false}}},
        {"the first of its siblings", "MINDEN", "B0000001", {}, {{"pmUp", false}, {"pmDown", true}}},
        {"no topic selected",
         "MINDEN",
         nullptr,
         {},
         {{"mnuNew", true},
          {"mnuDelete", true},
          {"mnuRename", false},
          {"pmRename", false},
          {"pmUp", false},
          {"pmDown", false},
          {"mnuIcon", false},
          {"mnuAliasSet", false},
          {"mnuSendMail", false},
          {"mnuReferring", false},
          {"mnuTemplate", false}}},
        {"no rights at all",
         "SEMMI",
         "B0000002",
         {},
         {{"mnuUsers", false},
          {"mnuReceiveMail", false},
          {"mnuMailAccount", false},
          {"mnuChangeDate", false},
          {"mnuChangeType", false},
          {"mnuPrivate", false},
          {"mnuTemplate", false},
          {"mnuSendMail", true},
          {"pmUp", true}}},
        {"a read-only text takes no template", "MINDEN", "B0000002", {}, {{"mnuTemplate", false}}},
        {"an editable text takes one", "MINDEN", "B0000002", editable, {{"mnuTemplate", true}}},
        {"nor a hidden one",
         "MINDEN",
         "B0000002",
         [editable](TfrmMain& window) {
             // Made editable first, so that hiding the text is the one reason left for mnuTemplate
             // to be off. Hidden while still read-only, the item would be off anyway and the case
             // would prove nothing.
             editable(window);
             ToggleView(window, "mnuViewText");
         },
         {{"mnuTemplate", false}}},
        {"without right 1 the text stays read-only", "NEMSZOVEG", "B0000002", editable, {{"mnuTemplate", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TfrmMain> window = LogIn(c.user);
        if (c.select) {
            window->JumpTo(Topic(c.select));
            // Stops here if the jump failed, since the menu states would then belong to another
            // topic.
            ASSERT_EQ(window->SelectedId(), Topic(c.select));
        } else {
            // Drops the tree's current item, after which SelectedId is expected to be empty.
            window->tvTopics->selectionModel()->clearCurrentIndex();
            ASSERT_EQ(window->SelectedId(), QByteArray());
        }
        if (c.then)
            c.then(*window);
        const std::map<std::string, bool> states = OpenedStates(*window);
        for (const auto& [item, enabled] : c.states) {
            // at() throws for an unknown key, so a renamed or removed item is reported by name
            // first.
            ASSERT_TRUE(states.count(item)) << item;
            EXPECT_EQ(states.at(item), enabled) << item;
        }
    }
}

TEST_F(KbasMainMenus, ATemplateReplacesTheTextWhichIsSavedWhenTheTopicIsLeft)
{
    // SetUp makes no such folder, and the next test relies on its absence.
    const QString templates = kbas_.ProgramDir() + QStringLiteral("Templates");
    ASSERT_TRUE(QDir().mkpath(templates));
    // A bold paragraph followed by a normal one, so that both the text and its formatting can be
    // checked after loading.
    QTextDocument rich;
    QTextCursor cursor(&rich);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Feljegyzés"), bold);
    cursor.insertBlock();
    // The explicit empty format ends the bold, which the new block would otherwise carry on.
    cursor.insertText(QStringLiteral("Résztvevők:"), QTextCharFormat());
    // The file is closed when the lambda returns, so its bytes are on disk before a dialog can
    // choose it.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(templates + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("feljegyzes.rtf"), DocumentToRtf(rich));
    // Rich text known by its content, plain text in the code page of the files.
    write(QStringLiteral("lista.txt"), ToCp1250(QStringLiteral("Tűréshatár: ő\r\nMásodik sor")));

    const std::unique_ptr<TfrmMain> window = LogIn("MINDEN");
    window->JumpTo(Topic("B0000002"));
    // mnuTemplate is disabled while the text is read-only, and triggering a disabled action does
    // nothing.
    Action(*window, "mnuReadOnly")->trigger();
    QString title, folder;
    ChooseFile(templates + QStringLiteral("/feljegyzes.rtf"), &title, &folder);
    Action(*window, "mnuTemplate")->trigger();
    EXPECT_EQ(title, QStringLiteral("Sablon betöltése"));
    EXPECT_EQ(folder, QDir(templates).absolutePath());
    EXPECT_EQ(window->reText->toPlainText(), QStringLiteral("Feljegyzés\nRésztvevők:")) << "the whole text replaced";
    // charFormat describes the character just before the cursor, so one step to the right reads
    // the format of the first letter.
    QTextCursor first(window->reText->document()->firstBlock());
    first.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
    {
        TTopicText stored;
        // Read while the topic is still selected: the template is in the editor, but the stored
        // text must not hold it yet.
        ASSERT_TRUE(ReadTopicText(*window->Files().Topics, Topic("B0000002"), stored));
        EXPECT_FALSE(PlainText(stored.Text).contains(QStringLiteral("Feljegyzés"))) << "the record waits for the leave";
    }

    // Cancelled: nothing changes.
    ChooseFile(QString());
    // The empty name given above rejects the dialog, so the text of the first template has to
    // remain.
    Action(*window, "mnuTemplate")->trigger();
    EXPECT_EQ(window->reText->toPlainText(), QStringLiteral("Feljegyzés\nRésztvevők:"));

    ChooseFile(templates + QStringLiteral("/lista.txt"));
    Action(*window, "mnuTemplate")->trigger();
    EXPECT_EQ(window->reText->toPlainText(), QStringLiteral("Tűréshatár: ő\nMásodik sor"));

    // Selecting another topic is what writes the edited text into the record of B0000002.
    window->JumpTo(Topic("B0000001"));
    TTopicText stored;
    ASSERT_TRUE(ReadTopicText(*window->Files().Topics, Topic("B0000002"), stored));
    QTextDocument saved;
    // The record holds rich text even though the last template was plain, so it is converted back
    // before comparing.
    RtfToDocument(stored.Text, saved);
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("Tűréshatár: ő\nMásodik sor"));
    // Neither loading a template nor the save on leaving may ask or warn.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(KbasMainMenus, WithoutTheTemplatesFolderTheDialogStartsInTheProgramFolder)
{
    const std::unique_ptr<TfrmMain> window = LogIn("MINDEN");
    window->JumpTo(Topic("B0000002"));
    Action(*window, "mnuReadOnly")->trigger();
    QString folder;
    // The empty name cancels the dialog, but its folder is noted before that, which is what this
    // test needs.
    ChooseFile(QString(), nullptr, &folder);
    Action(*window, "mnuTemplate")->trigger();
    // ProgramDir ends in a slash and absolutePath drops it, so both sides are compared in the same
    // form.
    EXPECT_EQ(folder, QDir(kbas_.ProgramDir()).absolutePath());
}

TEST_F(KbasMainMenus, AClickedLinkOpensADocumentNeverAProgramNorAFileOutsideTheAttachments)
{
    const QString attachments = kbas_.HelpDir() + QStringLiteral("Kbafiles/");
    ASSERT_TRUE(QDir().mkpath(attachments + QStringLiteral("Alap")));
    // The files share one content, a shell script, so indit.sh differs from the documents just in
    // its name and its executable bit.
    const auto make = [](const QString& path, bool executable = false) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho x\n");
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    make(attachments + QStringLiteral("leiras.doc"));
    make(attachments + QStringLiteral("Alap/Minta.txt"));
    make(attachments + QStringLiteral("indit.sh"), true);
    // Lies one level above the attachments, exactly where "../kivul.txt" leads. The file exists,
    // so the refusal is due to its place and not to a missing file.
    make(kbas_.HelpDir() + QStringLiteral("kivul.txt"));
    QTemporaryDir elsewhere;
    make(elsewhere.filePath(QStringLiteral("a.txt")));
    // A name of the working folder is no attachment.
    make(QDir::current().filePath(QStringLiteral("munka_kbmenu.txt")));
    const std::unique_ptr<TfrmMain> window = LogIn("MINDEN");
    // Shared by the refused rows other than the program one: a name that leads outside is answered
    // like one that does not exist.
    const QString missing = QStringLiteral("A csatolt állomány nem található");

    struct Case {
        const char* name;
        QString link;
        bool plain;      // written in the text, found as an address
        QString opened;  // empty: nothing opened
        QString box;     // empty: no box
    };
    const Case cases[] = {
        {"a name of the attachment folder", QStringLiteral("file://leiras.doc"), false,
         QUrl::fromLocalFile(attachments + QStringLiteral("leiras.doc")).toString(), QString()},
        {"found regardless of case, backslashes as slashes", QStringLiteral("FILE://alap\\minta.TXT"), false,
         QUrl::fromLocalFile(attachments + QStringLiteral("Alap/Minta.txt")).toString(), QString()},
        {"an absolute name that exists", QStringLiteral("file://") + elsewhere.filePath(QStringLiteral("a.txt")), false,
         QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("a.txt"))).toString(), QString()},
        {"an address in the text", QStringLiteral("Lásd: file://leiras.doc."), true,
         QUrl::fromLocalFile(attachments + QStringLiteral("leiras.doc")).toString(), QString()},
        {"a program of the attachment folder", QStringLiteral("file://indit.sh"), false, QString(),
         QStringLiteral("Program nem indítható a csatolt dokumentumok közül")},
        {"a relative name leading outside", QStringLiteral("file://../kivul.txt"), false, QString(), missing},
        {"a name of the working folder", QStringLiteral("file://munka_kbmenu.txt"), false, QString(), missing},
        {"a missing name", QStringLiteral("file://nincs.doc"), false, QString(), missing},
        {"a web address keeps its case", QStringLiteral("https://pelda.hu/Sugo"), false,
         QStringLiteral("https://pelda.hu/Sugo"), QString()},
        {"a www address", QStringLiteral("www.pelda.hu"), true, QStringLiteral("http://www.pelda.hu"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new catcher for each case starts with an empty list, so a size of 1 means that this
        // click opened exactly one address.
        TOpenedUrls opened;
        // The answerer collects boxes over the whole test, so a new one is recognised by the count
        // growing from here.
        const size_t boxes = boxes_.Boxes().size();
        // No format of the case before carried over.
        window->reText->clear();
        window->reText->setCurrentCharFormat(QTextCharFormat());
        if (c.plain)
            window->reText->setPlainText(c.link);
        else
            window->reText->setHtml(QStringLiteral("<p><a href=\"%1\">hivatkozás</a></p>").arg(c.link.toHtmlEscaped()));
        // Inside the link: the last word of the plain text, the anchor's text.
        QTextCursor inside(window->reText->document());
        inside.setPosition(c.plain ? int(c.link.size()) - 3 : 3);
        // cursorRect is in viewport coordinates and the viewport receives the mouse events, so the
        // click is sent there rather than to the editor itself.
        QTest::mouseClick(window->reText->viewport(), Qt::LeftButton, {}, window->reText->cursorRect(inside).center());
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(opened.Urls.isEmpty()) << opened.Urls.value(0).toString().toStdString();
        } else {
            ASSERT_EQ(opened.Urls.size(), 1);
            EXPECT_EQ(opened.Urls[0].toString().toStdString(), c.opened.toStdString());
        }
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes_.Boxes().size(), boxes);
        } else {
            ASSERT_EQ(boxes_.Boxes().size(), boxes + 1);
            // The box names what was clicked after its text.
            EXPECT_TRUE(boxes_.LastBox().Text.startsWith(c.box + QStringLiteral(" ("))) << boxes_.LastBox().Text.toStdString();
        }
    }
    // The working folder is not part of the throw-away installation, so this file has to be
    // removed by hand.
    QFile::remove(QDir::current().filePath(QStringLiteral("munka_kbmenu.txt")));

    // A click beside the text, or one that selects, opens nothing.
    TOpenedUrls opened;
    // The same link opened its document in the first case, so if nothing opens now, it is because
    // of where or how the mouse is used.
    window->reText->setHtml(QStringLiteral("<p><a href=\"file://leiras.doc\">hivatkozás</a></p>"));
    // The one short paragraph sits at the top left; a point five pixels from the bottom right
    // corner is far from it.
    QTest::mouseClick(window->reText->viewport(), Qt::LeftButton, {}, QPoint(window->reText->viewport()->width() - 5,
                                                                             window->reText->viewport()->height() - 5));
    // The press lands inside the link, but the text is already selected and the release comes 40
    // pixels further right, so the gesture stands for selecting and not for a click.
    window->reText->selectAll();
    QTextCursor inside(window->reText->document());
    inside.setPosition(3);
    const QPoint at = window->reText->cursorRect(inside).center();
    QTest::mousePress(window->reText->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window->reText->viewport(), Qt::LeftButton, {}, at + QPoint(40, 0));
    EXPECT_TRUE(opened.Urls.isEmpty());
}

TEST_F(KbasMainMenus, TheLayoutSurvivesARestart)
{
    const auto bar = [](TfrmMain& window, const char* name) {
        return window.findChild<QToolBar*>(QString::fromLatin1(name));
    };
    // Qt posts layout requests as events, so until they are delivered and the layout is activated,
    // x() and y() may still give the old places of the bars.
    const auto laidOut = [](TfrmMain& window) {
        QCoreApplication::sendPostedEvents();
        window.layout()->activate();
    };
    {
        // The block ends the window's life, and with it comes the saving that the next login is
        // checked against.
        const std::unique_ptr<TfrmMain> window = LogIn("MINDEN");
        EXPECT_TRUE(bar(*window, "tbFont")->isHidden()) << "hidden at first";
        // The font bar shown in a row of its own, the lists and the text hidden.
        ToggleView(*window, "mnuViewFont");
        // A break affects the bars added after it, so the font bar is taken out and added again
        // behind the break. removeToolBar also hides the bar, hence the show() below.
        window->removeToolBar(bar(*window, "tbFont"));
        window->addToolBarBreak();
        window->addToolBar(bar(*window, "tbFont"));
        bar(*window, "tbFont")->show();
        ToggleView(*window, "mnuViewLists");
        ToggleView(*window, "mnuViewText");
        laidOut(*window);
        // A larger y means a lower row. Without this starting state the checks after the restart
        // would say nothing about restoring.
        ASSERT_GT(bar(*window, "tbFont")->y(), bar(*window, "tbStandard")->y());
    }
    {
        const std::unique_ptr<TfrmMain> window = LogIn("MINDEN");
        laidOut(*window);
        // Nothing has been toggled in this window yet, so what is checked here was restored at
        // login. tbFormat shares the row of tbStandard: same y, larger x.
        EXPECT_FALSE(bar(*window, "tbFont")->isHidden());
        EXPECT_GT(bar(*window, "tbFont")->y(), bar(*window, "tbStandard")->y()) << "its own row";
        EXPECT_EQ(bar(*window, "tbFormat")->y(), bar(*window, "tbStandard")->y());
        EXPECT_GT(bar(*window, "tbFormat")->x(), bar(*window, "tbStandard")->x());
        EXPECT_TRUE(window->pcLists->isHidden());
        EXPECT_TRUE(window->reText->isHidden());
        EXPECT_FALSE(window->tvTopics->isHidden());
        // Hides the bar again, so that the third window shows whether the hidden state is saved as
        // well as the shown one.
        ToggleView(*window, "mnuViewFont");
    }
    const std::unique_ptr<TfrmMain> window = LogIn("MINDEN");
    EXPECT_TRUE(bar(*window, "tbFont")->isHidden()) << "hidden at the close";
    EXPECT_FALSE(bar(*window, "tbStandard")->isHidden());
}

TEST_F(KbasMainMenus, TheAboutWindowShowsTheVersionTheFoldersAndTheMemory)
{
    // The version and the year are process-wide, so they are kept here and put back right after
    // the dialog, before the first ASSERT could leave the test early.
    const QString version = QCoreApplication::applicationVersion();
    const QString year = PrgIni().YearText;
    QCoreApplication::setApplicationVersion(QStringLiteral("1.9.4.12"));
    PrgIni().YearText = QStringLiteral("26");
    // The user without any rights is chosen, so the about window must open for everyone.
    const std::unique_ptr<TfrmMain> window = LogIn("SEMMI");
    QStringList shown;
    bool closed = false;
    // Capturing by reference works because the dialog is answered while trigger() below is still
    // waiting, with the locals alive.
    WhenModal<TAboutForm>([&](TAboutForm* about) {
        shown << about->windowTitle() << about->lblProgramName->text() << about->lblVersion->text()
              << about->lblDataDir->text() << about->lblProgram->text() << about->lblMemory->text();
        QTest::keyClick(about, Qt::Key_Escape);
        // Noted inside the callback, since the dialog is expected to be gone once trigger()
        // returns.
        closed = !about->isVisible();
    });
    Action(*window, "mnuAbout")->trigger();
    QCoreApplication::setApplicationVersion(version);
    PrgIni().YearText = year;
    // Guards the indexes below: if the dialog never appeared, the list is empty.
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[0], QStringLiteral("Névjegy"));
    EXPECT_EQ(shown[1], QStringLiteral("BORVIKA Ismerettár"));
    EXPECT_EQ(shown[2], QStringLiteral("1.9.4.12"));
    // The two-digit year "26" set above is shown in full as "(2026)".
    EXPECT_EQ(shown[3], kbas_.HelpDir() + QStringLiteral(" (2026)"));
    EXPECT_EQ(shown[4], QCoreApplication::applicationFilePath());
    // Matches text such as "512 KB / 7 %". The first digit may not be zero, so an amount of 0 KB
    // fails, and no-break spaces may separate the groups of digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9\u00A0]* KB / [0-9]{1,3} %$")).match(shown[5]).hasMatch())
        << shown[5].toStdString();
    EXPECT_TRUE(closed) << "Escape closes it";
    // A dialog still kept as a child of the window would be found here, and another would be added
    // with each opening.
    EXPECT_EQ(window->findChild<TAboutForm*>(), nullptr) << "released afterwards";
}

} // namespace

#include "MainMenus_test.moc"
