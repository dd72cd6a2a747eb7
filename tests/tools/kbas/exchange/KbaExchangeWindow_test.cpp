// The exchange commands as the main window's file menu runs them: the
// questions answered as a user answers them, the right that guards them.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/exchange/ExchangeTopics.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/exchange/KbaHelpExport.h"
#include "tools/kbas/exchange/TfrmImport.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"

#include "base/containers/TfrmInput2.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrlQuery>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace kbas;

namespace {

using exchangetest::Id;
using exchangetest::Put;

// Drives the exchange commands through a real main window over two databases of one installation:
// "Help", which LogIn selects, and "Other", the source for import and update. SetUp writes users
// and topics through local file sets that go out of scope before a test logs in, so the window
// opens finished data. A test prepares its answers first, then runs the command and reads the
// result back through the window's own files.
class KbaExchangeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        kbas_.AddDatabase(QStringLiteral("Other"));
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        // DEMO has every right bit set. Kovács below lacks only the bit of value 2 (0xFFFFFFFD),
        // so a refusal he meets can come from that one right alone.
        TUserRecord editor = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"), QStringLiteral("d@x.hu"),
                                      0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, editor));
        TUserRecord reader = MakeUser(QString(), QStringLiteral("Kovács"), QStringLiteral("titok"),
                                      QStringLiteral("k@x.hu"), 0xFFFFFFFFu & ~2u);
        ASSERT_TRUE(InsertNewUser(*files.Users, reader));
        // The highest B number here is 13, so an import below a B topic has to continue at
        // B0000014.
        Put(*files.Topics, "B0000012", TopLevelParent(), QStringLiteral("Cél"), "cel");
        Put(*files.Topics, "B0000013", Id("B0000012"), QStringLiteral("Gyerek"), "gyerek");
        Put(*files.Topics, "H0000001", TopLevelParent(), QStringLiteral("Régi H"), "regi");
        // The caption's ? and the text's & and # all have a meaning in a URL, and \xF5 is ő in
        // code page 1250. A mail link that leaves any of them unencoded loses part of the message.
        Put(*files.Topics, "C0000001", TopLevelParent(), QStringLiteral("Kérdés?"), "egy & kett\xF5 #3");
        // Read only after the insert, from the record that InsertNewUser was given.
        editorId_ = QByteArray(editor.UserId, 6);
        TKbaFiles other;
        other.OpenDatabase(kbas_.RootDir() + QStringLiteral("Other/"));
        Put(*other.Topics, "A0000001", TopLevelParent(), QStringLiteral("Fő"), "fo");
        Put(*other.Topics, "A0000002", Id("A0000001"), QStringLiteral("Nyílt"), "nyilt");
        // The default order is spelled out only to reach the flags argument behind it.
        Put(*other.Topics, "A0000003", Id("A0000001"), QStringLiteral("Titok"), "titok", kNewTopicOrder, kFlagPrivate);
        // A different number from the H0000001 of the open database, so a replaced family shows as
        // one id gone and another arrived.
        Put(*other.Topics, "H0000007", TopLevelParent(), QStringLiteral("Új H"), "uj");
    }

    std::unique_ptr<TfrmMain> LogIn(const QString& name, const QString& password)
    {
        // Registered before the window is constructed, because the login has to be answered by the
        // time Started() is asked.
        WhenModal<TfrmKbasLogin>([name, password](TfrmKbasLogin* login) {
            login->edtUser->setText(name);
            login->edtPassword->setText(password);
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with
        // a result cannot do.
        EXPECT_TRUE(window->Started());
        return window;
    }
    // Triggers a menu action by its object name. The enabled check comes first because a disabled
    // action would ignore the trigger, and the test would then fail later for a less obvious
    // reason. A failed ASSERT leaves only this helper; the calling test goes on.
    static void Run(TfrmMain& window, const char* action)
    {
        QAction* item = window.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(item, nullptr) << action;
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
    }
    // Prepares the answer to the next text question, so it has to be called before the Run that
    // raises it.
    static void Type(const QString& text)
    {
        WhenModal<TfrmInput2>([text](TfrmInput2* dialog) {
            dialog->io->SetText(text);
            dialog->btnOk->click();
        });
    }
    static bool Exists(TfrmMain& window, const char* id)
    {
        TTopicHead head{};
        return ReadTopicHead(*window.Files().Topics, Id(id), head);
    }
    // Has no trailing slash, unlike the path SetUp gives OpenDatabase. The import window's title
    // is expected to repeat it in exactly this form.
    QString Other() const { return kbas_.RootDir() + QStringLiteral("Other"); }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    QByteArray editorId_;
};

// Receives mailto links in place of a mail program. QDesktopServices calls the handler by slot
// name, so Open has to stay a slot taking a QUrl, and the class needs Q_OBJECT and the moc include
// at the end.
class MailLinks : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

TEST_F(KbaExchangeWindow, ImportShowsTheOpenSourceTopicsAndCopiesTheChosenOneBelowTheSelection)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    // The selection decides both the new parent and the letter of the new ids.
    window->JumpTo(Id("B0000012"));
    boxes_.AnswerFolder(Other());
    QStringList offered;
    QString caption;
    WhenModal<TfrmImport>([&offered, &caption](TfrmImport* browser) {
        caption = browser->windowTitle();
        QTreeWidgetItem* top = browser->Tree->topLevelItem(0);
        // Expanded before its children are counted, as a user would have to do to see them.
        browser->Tree->expandItem(top);
        for (int n = 0; n < browser->Tree->topLevelItemCount(); ++n)
            offered << browser->Tree->topLevelItem(n)->text(0);
        for (int n = 0; n < top->childCount(); ++n)
            offered << top->child(n)->text(0);
        browser->btnImport->click();  // nothing chosen yet: stays open
        browser->Tree->setCurrentItem(top);
        browser->btnImport->click();
    });
    Run(*window, "mnuImport");

    EXPECT_EQ(caption, QStringLiteral("Import (") + Other() + u')');
    // Top-level captions come first, then the children of "Fő". "Titok" is missing because it is
    // private.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Fő"), QStringLiteral("Új H"), QStringLiteral("Nyílt")}));
    TTopicHead head{};
    // "Fő" becomes B0000014, the first number after B0000013, and its child "Nyílt" becomes
    // B0000015 with its parent id rewritten to match.
    ASSERT_TRUE(ReadTopicHead(*window->Files().Topics, Id("B0000014"), head));
    EXPECT_EQ(FieldText(head.Caption, sizeof head.Caption), QStringLiteral("Fő"));
    EXPECT_EQ(IdBytes(head.ParentId), Id("B0000012"));
    ASSERT_TRUE(ReadTopicHead(*window->Files().Topics, Id("B0000015"), head));
    EXPECT_EQ(IdBytes(head.ParentId), Id("B0000014"));
    EXPECT_FALSE(Exists(*window, "B0000016")) << "the private topic stays behind";
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(KbaExchangeWindow, UpdateReplacesTheTypedFamily)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    boxes_.AnswerFolder(Other());
    // Two characters are typed but only the H family changes: the first letter counts and the x is
    // ignored.
    Type(QStringLiteral("Hx"));
    Run(*window, "mnuUpdate");
    EXPECT_FALSE(Exists(*window, "H0000001"));
    EXPECT_TRUE(Exists(*window, "H0000007"));
    EXPECT_TRUE(Exists(*window, "B0000012"));
    EXPECT_FALSE(Exists(*window, "A0000001"));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(KbaExchangeWindow, WithoutTheStructureRightNeitherAsksForAFolder)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("Kovács"), QStringLiteral("titok"));
    // The menu offers neither; invoked all the same, each refuses.
    const std::pair<const char*, void (TfrmMain::*)()> commands[] = {{"mnuImport", &TfrmMain::ImportTopics},
                                                                      {"mnuUpdate", &TfrmMain::UpdateTopics}};
    for (const auto& [action, command] : commands) {
        // The disabled action cannot be triggered, so the command is called through its member
        // pointer to reach the check inside it.
        EXPECT_FALSE(window->findChild<QAction*>(QString::fromLatin1(action))->isEnabled()) << action;
        ((*window).*command)();
        EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A téma-szerkezet nem módosítható.")) << action;
    }
    // One refusal for each command and no further question.
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_TRUE(Exists(*window, "H0000001"));
}

TEST_F(KbaExchangeWindow, CreateHelpOfTheSelectedTopicsSubtree)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    window->JumpTo(Id("B0000012"));
    Type(QStringLiteral("N"));
    // No to the whole structure limits the export to what lies below the selected topic.
    boxes_.Answer(mrNo);
    Run(*window, "mnuCreateHelp");
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A teljes struktúrát kívánja konvertálni?"));
    QFile contents(HelpFolder(kbas_.HelpDir()) + QStringLiteral("N.cnt"));
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    // The selected "Cél" gets no line of its own. "Gyerek" moves up to level 1 but keeps ID_1, its
    // place counted from zero over the whole database.
    EXPECT_EQ(FromCp1250(contents.readAll()), QStringLiteral(":Base N.hlp>main\r\n1 Gyerek=ID_1\r\n"));
}

TEST_F(KbaExchangeWindow, SendMailOpensTheMailProgramWithTheWholeTopic)
{
    const std::unique_ptr<TfrmMain> window = LogIn(QStringLiteral("DEMO"), QStringLiteral("demo"));
    // Put writes "000001" as the owner of its topics. If DEMO had another id, the address expected
    // below would no longer belong to the topic's owner.
    ASSERT_EQ(editorId_, QByteArray("000001")) << "the owner the fixture's topics name";
    window->JumpTo(Id("C0000001"));
    MailLinks links;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &links, "Open");
    Run(*window, "mnuSendMail");
    // Removed before links goes out of scope. Run's assertions return only from Run, so this line
    // is reached even when the action fails.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(links.Opened.size(), 1);
    const QUrl url = links.Opened.first();
    EXPECT_EQ(url.path(), QStringLiteral("d@x.hu"));
    const QUrlQuery query(url);
    // Fully decoded, so the comparison is with the plain text and not with its percent signs.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Kérdés? - C0000001"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("egy & kettő #3"))
        << "the body arrives whole";
}

} // namespace

#include "KbaExchangeWindow_test.moc"
