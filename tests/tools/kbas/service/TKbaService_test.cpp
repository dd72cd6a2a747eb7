// The request service of a running knowledge base as other programs reach
// it: a client writing its two lines, and the main program's help.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/exchange/ExchangeTopics.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/demo/KbasDemo.h"
#include "tools/kbas/main/TKbaTopicModel.h"
#include "tools/kbas/main/TfrmMain.h"
#include "tools/kbas/search/TfrmFind.h"
#include "tools/kbas/service/TKbaService.h"

#include "app/kxr/editor/TKxrEditForm.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/containers/TfrmInput2.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

using namespace kbas;
using exchangetest::Id;

namespace {

// Runs the event loop until done says so or the time is up.
template <class Done>
bool WaitFor(Done done, int milliseconds = 3000)
{
    // The condition is tested before the first round and once more after the last, so one that
    // holds already costs no event processing, and one that comes true in the last round still
    // counts. A condition that is never true turns the call into a plain delay with the event loop
    // running, which several tests below use to give an unwanted jump time to show.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The short sleep keeps the loop from spinning at full load while nothing is pending.
        QThread::msleep(1);
    }
    return done();
}

// A client of the service: it writes its request at once and notes the
// answer's line and how long it took, whatever loop runs meanwhile.
class TClient {
public:
    // Everything here happens before control returns to an event loop. Window and client share one
    // thread, so the service can't read the request until a test runs the loop, for example
    // through WaitFor.
    explicit TClient(const QByteArray& request)
    {
        // Connected before the socket is, so no early data is missed. The line may arrive in
        // pieces, so they are collected, and the time is taken once, when the text first ends in a
        // line feed.
        QObject::connect(&socket_, &QLocalSocket::readyRead, [this] {
            received_ += socket_.readAll();
            if (received_.endsWith('\n') && milliseconds_ < 0)
                milliseconds_ = clock_.elapsed();
        });
        socket_.connectToServer(KnowledgeBaseSocket());
        connected_ = socket_.waitForConnected(1000);
        // Started after the connection stands, so the measured time covers the answer and not the
        // connecting.
        clock_.start();
        socket_.write(request);
        // Hands the bytes to the system now; otherwise they could wait in the socket's buffer
        // until the next turn of an event loop.
        socket_.flush();
    }
    bool Connected() const { return connected_; }
    bool Answered() const { return milliseconds_ >= 0; }
    bool Ended() const { return socket_.state() == QLocalSocket::UnconnectedState; }
    bool WaitForAnswer() { return WaitFor([this] { return Answered(); }); }
    // Trimming drops the line end, so tests compare with the bare "OK" or the refusal text.
    QByteArray Line() const { return received_.trimmed(); }
    qint64 Milliseconds() const { return milliseconds_; }

private:
    QLocalSocket socket_;
    QElapsedTimer clock_;
    QByteArray received_;
    // Negative means no complete line yet. Zero is a real result, an answer within the first
    // millisecond, which is why Answered tests for >= 0.
    qint64 milliseconds_ = -1;
    bool connected_ = false;
};

// Each test gets a freshly seeded installation. Windows are locals of the tests, so they are
// destroyed before the installation and the message box answerer held here.
class KbasService : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        TKbaFiles files;
        kbas_.Open(files);
        // SeedTopics is given the directories rather than these handles, so the user and topic
        // files opened above are let go first. A failed seed is fatal, and GoogleTest then skips
        // the test body.
        files.Users.reset();
        files.Topics.reset();
        QString error;
        ASSERT_EQ(SeedTopics(QStringLiteral(KBAS_DEMO_SEED "/kbas/topics.seed"), kbas_.HelpDir(), kbas_.ProgramDir(), error),
                  0)
            << error.toStdString();
    }

    std::unique_ptr<TfrmMain> Guest()
    {
        // The argument brings the window up without a login dialog. A failed start is reported
        // without aborting, since a function returning a value can't use a fatal assertion.
        auto window = std::make_unique<TfrmMain>(ParseKbasArguments({QStringLiteral("/autologin")}));
        EXPECT_TRUE(window->Started());
        return window;
    }
    // The topics of the guest's first tree; a test that changes them does
    // so before the window opens.
    void PutTopic(const char* id, const char* parent, const QString& caption, const QByteArray& text)
    {
        // These handles are separate from any window's and close when the function returns, so the
        // record is in place before a window reads the tree.
        TKbaFiles files;
        kbas_.Open(files);
        exchangetest::Put(*files.Topics, id, Id(parent), caption, text);
    }
    static bool Loaded(TfrmMain& window, const char* id)
    {
        // Walks from the top-level ancestor down to the topic, hence the reverse iteration over
        // the chain. It reports false at the first ancestor whose children are not loaded, so it
        // tells whether the tree already holds the node.
        const QList<QByteArray> chain = ParentChain(*window.Files().Topics, Id(id));
        QModelIndex node;
        for (auto step = chain.crbegin(); step != chain.crend(); ++step) {
            // The first step starts from an invalid index, the root of the model, for which the
            // question of loaded children is skipped.
            if (node.isValid() && !window.topics->ChildrenLoaded(node))
                return false;
            node = window.topics->ChildWithId(node, *step);
            if (!node.isValid())
                return false;
        }
        return node.isValid();
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

TEST_F(KbasService, DDEGoShowsTheTopicItNamesFilledWithZeroBytes)
{
    // A topic whose id ends in a blank: "Ugrás kódra..." reaches it from
    // seven characters, a request never.
    PutTopic("B000000 ", "B0000000", QStringLiteral("Hét jegyű kód"), "het");
    struct Case {
        const char* name;
        QByteArray request;
        QByteArray selected;
    };
    // An empty expected id stands for no selection at all: "B000000" is filled to eight bytes with
    // a zero, which differs from the stored "B000000 " with its blank. The over-long line keeps
    // "B0000003", its first eight bytes.
    const Case cases[] = {
        {"an id three levels down in a branch not loaded", "DDEGo\nS0000001\n", Id("S0000001")},
        {"an empty macro changes nothing", "DDEGo\n\n", Id("A0000000")},
        {"a longer first line is cut to eight", "DDEGo\nB0000003 és a többi\n", Id("B0000003")},
        {"seven characters reach no topic", "DDEGo\nB000000\n", QByteArray()},
        {"lines ending in a carriage return, the kind in other case", "ddego\r\nB0000002\r\n", Id("B0000002")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so that a jump or a branch loaded by one case can't carry
        // over. The two assertions that follow fix this starting point: A0000000 selected and the
        // deep topic not loaded.
        const std::unique_ptr<TfrmMain> window = Guest();
        ASSERT_EQ(window->SelectedId(), Id("A0000000"));
        ASSERT_FALSE(Loaded(*window, "S0000001"));
        TClient client(c.request);
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.WaitForAnswer());
        EXPECT_EQ(client.Line(), "OK");
        // The answer doesn't mean that the jump is done, so the selection is awaited separately.
        // The result is ignored because the comparison below reports the id actually selected.
        WaitFor([&] { return window->SelectedId() == c.selected; }, 1000);
        EXPECT_EQ(window->SelectedId(), c.selected);
        EXPECT_EQ(window->sbCode->text(),
                  c.selected.isEmpty() ? QString() : QStringLiteral("Kód: ") + QString::fromLatin1(c.selected).trimmed());
    }
    const std::unique_ptr<TfrmMain> window = Guest();
    TClient deep("DDEGo\nS0000001\n");
    WaitFor([&] { return window->SelectedId() == Id("S0000001"); });
    EXPECT_TRUE(Loaded(*window, "S0000001"));
    EXPECT_EQ(window->reText->toPlainText(), QStringLiteral("Az alma és a körte egy kosárban áll."));
    // A selected node could still sit in a collapsed branch, so the parent of the current row has
    // to be expanded as well.
    EXPECT_TRUE(window->tvTopics->isExpanded(window->tvTopics->currentIndex().parent())) << "made visible";

    // The menu's jump fills with blanks.
    WhenModal<TfrmInput2>([](TfrmInput2* dialog) {
        dialog->io->SetText(QStringLiteral("B000000"));
        dialog->btnOk->click();
    });
    // The trigger blocks while the dialog is open, so the handler that fills it in had to be set
    // beforehand. The same seven characters that found nothing as a request now reach "B000000 ".
    window->findChild<QAction*>(QStringLiteral("mnuJump"))->trigger();
    EXPECT_EQ(window->SelectedId(), Id("B000000 "));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(KbasService, DDEFindIsAnsweredAtOnceAndOpensTheSearchWithTheWord)
{
    struct Case {
        const char* name;
        QByteArray request;
        QString word;
        bool search;
        QString found;
    };
    // The bytes C3 81 are the UTF-8 form of "Á". The literal is split after them because a hex
    // escape takes every hex digit that follows, and "FA" would be read as part of it.
    const Case cases[] = {
        {"a word is searched", "DDEFind\n\xC3\x81" "FA\n", QStringLiteral("ÁFA"), true, QStringLiteral("Áfa bevallás")},
        {"an empty macro opens the dialog with an empty box", "DDEFind\n\n", QString(), false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TfrmMain> window = Guest();
        // An old word is put in the box first, so the empty request shows that the box is really
        // cleared and not just left as it was.
        window->FindDialog()->cmbWord->setCurrentText(QStringLiteral("régi szó"));
        TClient find(c.request);
        bool opened = false;
        bool answeredBefore = false;
        QString word;
        // Held outside the handler so that the second client's socket outlives the dialog; its
        // request is still waiting to run when the dialog closes.
        std::unique_ptr<TClient> during;
        QByteArray selectedMeanwhile;
        // The request is already written, but no event loop has run since, so the dialog can't
        // open before this handler is set. The handler fills the locals above by reference, and
        // the wait after it keeps them alive until it has run.
        WhenModal<TfrmFind>([&](TfrmFind* dialog) {
            opened = true;
            answeredBefore = find.Answered();
            word = dialog->cmbWord->currentText();
            // Another request while the dialog is open: answered at once,
            // run once the dialog has closed.
            during = std::make_unique<TClient>("DDEGo\nB0000001\n");
            during->WaitForAnswer();
            // Leaves time for a jump made too early to show before the selection is noted.
            WaitFor([] { return false; }, 100);
            selectedMeanwhile = window->SelectedId();
            (c.search ? dialog->Button1 : dialog->Button2)->click();
        });
        // One wait covers the whole sequence: search dialog opened, handled and closed, then the
        // second request carried out. The click in the handler must therefore end the dialog, or
        // B0000001 is never reached.
        ASSERT_TRUE(WaitFor([&] { return window->SelectedId() == Id("B0000001"); }));
        EXPECT_TRUE(opened);
        EXPECT_TRUE(answeredBefore) << "the answer came before the dialog opened";
        EXPECT_EQ(find.Line(), "OK");
        // The handler keeps the dialog open for at least 100 ms, so an answer held back until it
        // closes would exceed this bound.
        EXPECT_LT(find.Milliseconds(), 100);
        EXPECT_EQ(word, c.word);
        // The pointer stays null if the handler never ran, so it is checked before it is used.
        ASSERT_TRUE(during);
        EXPECT_EQ(during->Line(), "OK");
        EXPECT_LT(during->Milliseconds(), 100) << "answered with the dialog open";
        EXPECT_EQ(selectedMeanwhile, Id("A0000000")) << "nothing jumped under the dialog";
        QStringList found;
        for (int i = 0; i < window->lvResult->topLevelItemCount(); ++i)
            found << window->lvResult->topLevelItem(i)->text(0);
        EXPECT_EQ(found, c.search ? QStringList{c.found} : QStringList());
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// A context menu works on the selected topic: a jump waits until it closes.
TEST_F(KbasService, ARequestWaitsWhileAMenuIsOpen)
{
    const std::unique_ptr<TfrmMain> window = Guest();
    QMenu* menu = nullptr;
    // Takes the first menu that has entries; an empty one would not serve as an open popup.
    for (QMenu* candidate : window->findChildren<QMenu*>())
        if (!candidate->actions().isEmpty() && !menu)
            menu = candidate;
    ASSERT_NE(menu, nullptr);
    // popup returns at once, unlike exec, so the test can go on and send a request while the menu
    // is open.
    menu->popup(window->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    TClient client("DDEGo\nB0000001\n");
    ASSERT_TRUE(client.WaitForAnswer());
    EXPECT_EQ(client.Line(), "OK");
    WaitFor([] { return false; }, 150);
    EXPECT_EQ(window->SelectedId(), Id("A0000000"));
    // Closing the menu is what lets the waiting request run; it isn't sent again.
    menu->close();
    EXPECT_TRUE(WaitFor([&] { return window->SelectedId() == Id("B0000001"); }));
}

TEST_F(KbasService, OtherKindsAndOverlongRequestsAreRefused)
{
    const std::unique_ptr<TfrmMain> window = Guest();
    struct Case {
        const char* name;
        QByteArray request;
        QByteArray answer;
    };
    // With N for the bound, the third request has 6 + N + 1 = N + 7 bytes. The fourth has no line
    // feed at all, so its refusal can't depend on a complete line having arrived.
    const Case cases[] = {
        {"a kind not served", "DDEPoke\nB0000001\n", "HIBA: ismeretlen kérés"},
        {"no kind", "\nB0000001\n", "HIBA: ismeretlen kérés"},
        {"longer than the bound", "DDEGo\n" + QByteArray(TKbaService::MaxRequestBytes, 'B') + "\n",
         "HIBA: túl hosszú kérés"},
        {"the bound without its line ends", "DDEGo" + QByteArray(TKbaService::MaxRequestBytes * 4, ' '),
         "HIBA: túl hosszú kérés"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TClient client(c.request);
        ASSERT_TRUE(client.WaitForAnswer());
        EXPECT_EQ(client.Line(), c.answer);
        // A refused request must not act later either, so the loop runs on for a while before the
        // selection is compared.
        WaitFor([] { return false; }, 100);
        EXPECT_EQ(window->SelectedId(), Id("A0000000"));
    }
    // A client that never ends its request holds nothing for long.
    TClient unfinished("DDEGo\nB0000001");
    // The second line lacks its line feed, so the request stays incomplete. The service ends the
    // connection itself, with no answer line, and the id received so far causes no jump.
    EXPECT_TRUE(WaitFor([&] { return unfinished.Ended(); }, 5000));
    EXPECT_FALSE(unfinished.Answered());
    EXPECT_EQ(window->SelectedId(), Id("A0000000"));
    TClient good("DDEGo\nB0000001\n");
    EXPECT_TRUE(WaitFor([&] { return window->SelectedId() == Id("B0000001"); })) << "the service goes on";
}

// A socket file left as a killed instance leaves it: bound, never removed.
void LeaveStaleSocket(const QString& path)
{
    // Plain system calls are used because QLocalServer removes its socket file when it closes.
    // Closing the descriptor here leaves the file with nobody listening behind it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Strictly less, so at least one zero byte of the cleared structure remains as the end of the
    // path.
    ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ::close(fd);
}

TEST_F(KbasService, AStaleSocketIsTakenOverButALiveInstanceKeepsItsOwn)
{
    LeaveStaleSocket(KnowledgeBaseSocket());
    ASSERT_TRUE(QFile::exists(KnowledgeBaseSocket()));
    {
        // The inner scope destroys the window before the check that follows it, which expects the
        // socket file to be gone.
        const std::unique_ptr<TfrmMain> window = Guest();
        EXPECT_TRUE(window->findChild<TKbaService*>()->Listening());
        TClient client("DDEGo\nB0000001\n");
        EXPECT_TRUE(WaitFor([&] { return window->SelectedId() == Id("B0000001"); }));
    }
    EXPECT_FALSE(QFile::exists(KnowledgeBaseSocket())) << "the service's socket goes with the window";

    // A bare server on the same path plays the running instance and collects what it receives,
    // without answering.
    QLocalServer running;
    ASSERT_TRUE(running.listen(KnowledgeBaseSocket()));
    QByteArray heard;
    QObject::connect(&running, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* socket = running.nextPendingConnection())
            QObject::connect(socket, &QLocalSocket::readyRead, [&heard, socket] { heard += socket->readAll(); });
    });
    const std::unique_ptr<TfrmMain> window = Guest();
    EXPECT_FALSE(window->findChild<TKbaService*>()->Listening());
    TClient client("DDEGo\nB0000001\n");
    // "DDEGo\n" is 6 bytes and "B0000001\n" is 9, so 15 bytes make the whole request. Anything the
    // new window had sent while starting would show up as extra text in the comparison.
    EXPECT_TRUE(WaitFor([&] { return heard.size() >= 15; }));
    EXPECT_EQ(heard, "DDEGo\nB0000001\n") << "the running one gets the request, and nothing from the probe";
    EXPECT_TRUE(running.isListening());
    EXPECT_EQ(window->SelectedId(), Id("A0000000"));
}

// The main program's help: F1 in its command-file editor on the word
// "login" asks for that command's topic, which the running knowledge base
// shows though it lies four levels down.
TEST_F(KbasService, F1InTheMainProgramShowsItsTopicInTheRunningKnowledgeBase)
{
    // Stored before the window opens, as a child of S0000000, so the jump also has to load the
    // branches above it.
    PutTopic("A0002392", "S0000000", QStringLiteral("Login parancs"), "A login parancs bejelentkezik.");
    const std::unique_ptr<TfrmMain> window = Guest();
    TKxrEditForm editor(nullptr);
    editor.Memo->setPlainText(QStringLiteral("login admin titok"));
    QTextCursor cursor = editor.Memo->textCursor();
    // Position 2 lies inside "login", between "lo" and "gin", so the word has to be found around
    // the cursor and not just after it.
    cursor.setPosition(2);
    editor.Memo->setTextCursor(cursor);
    editor.show();
    editor.activateWindow();
    // Key events need an active window and a focused widget, so both are settled before F1 is
    // sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.Memo->setFocus();
    QTest::keyClick(editor.Memo, Qt::Key_F1);
    // Editor and knowledge base live in this one process, so the loop must keep running for the
    // request to reach the window.
    EXPECT_TRUE(WaitFor([&] { return window->SelectedId() == Id("A0002392"); }));
    EXPECT_EQ(window->sbCode->text(), QStringLiteral("Kód: A0002392"));
    EXPECT_TRUE(boxes_.Boxes().empty()) << "no second knowledge base started";
}

} // namespace
