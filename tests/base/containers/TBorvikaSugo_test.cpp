/*
 * Checks the help menu and the three ways a help request can end: a message that the program is
 * absent or refused, a started program, or a topic sent to a running instance. The fixture points
 * TMPDIR at the test's own installation folder and can install a shell script as the program,
 * whose output file shows the arguments it was given. A running instance is played by a local
 * server inside the test process, so the test itself must turn the event loop to receive anything.
 * BuildHelpMenu is called before the help requests in each test.
 */
#include "base/containers/TBorvikaSugo.h"
#include "base/core/TPrfStdBasics.h"
#include "base/core/TPrgIni.h"
#include "tests/base/containers/ModalKit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QThread>

namespace {

class HelpMenuTest : public ModalTest {
protected:
    // Local services live in the temporary folder: each test gets its own, so
    // that tests running side by side never answer each other.
    void SetUp() override
    {
        // The base set-up comes first because Installation() supplies the folder used below.
        // TMPDIR is process-wide, so its former value is kept for TearDown.
        ModalTest::SetUp();
        savedTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", Installation().RootDir().toUtf8());
    }
    void TearDown() override
    {
        // The variable is put back before the base class tears down, so it no longer names this
        // test's folder by then.
        qputenv("TMPDIR", savedTmp_);
        ModalTest::TearDown();
    }
    QByteArray savedTmp_;

    // A stand-in knowledge base that writes its arguments to a file; the
    // file appears whole, so a reader never sees half of it.
    QString InstallProgram()
    {
        const QString out = Installation().RootDir() + "kbas-args.txt";
        const QString script =
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out + ".part' && mv '" + out + ".part' '" + out + "'\n";
        // The script prints each argument on a line of its own, which lets a test split the output
        // back into the list. A freshly written file is not executable, hence the added owner
        // permission.
        const QString path = Installation().WriteFile(Installation().ProgramDir() + "KBAS01", script.toUtf8());
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return out;
    }
};

QStringList ActionNames(QMenu* menu)
{
    QStringList names;
    for (QAction* action : menu->actions())
        names << action->objectName();
    return names;
}

TEST_F(HelpMenuTest, MenuFollowsTheProgramTitleAndTheProgram)
{
    ProgramTitle = "Számlázás";
    QMainWindow form;
    form.menuBar()->addMenu("&Fájl");
    TBorvikaSugo help(&form);
    help.Form = &form;
    // With true the menu is attached to the menu bar of Form, which must be set by then; it is
    // expected after the menus already there.
    help.BuildHelpMenu(true);
    ASSERT_NE(help.HelpMenu(), nullptr);
    EXPECT_EQ(help.HelpMenu()->title(), "&Súgó");
    EXPECT_EQ(form.menuBar()->actions().last()->text(), "&Súgó");
    // The first entry exists because ProgramTitle is set, and its text is built from that title.
    // It is disabled in this set-up, where no program is installed and no topic is given.
    EXPECT_EQ(ActionNames(help.HelpMenu()),
              (QStringList{"MnuIsmerPrg", "MnuIsmer", "MnuHonlap", "MnuVonal1", "MnuNevjegy"}));
    EXPECT_EQ(help.HelpMenu()->actions()[0]->text(), "Számlázás súgója");
    EXPECT_FALSE(help.HelpMenu()->actions()[0]->isEnabled());
    // ProgramTitle is shared by the whole process, so the second menu is built on a fresh window
    // after clearing it. The entry for the program itself is then left out and MnuIsmer comes
    // first.
    ProgramTitle.clear();
    QMainWindow second;
    TBorvikaSugo other(&second);
    other.Form = &second;
    other.BuildHelpMenu(true);
    EXPECT_EQ(ActionNames(other.HelpMenu()).first(), "MnuIsmer");
}

TEST_F(HelpMenuTest, WithoutTheKnowledgeBaseInstalledTheHelpSaysSo)
{
    TBorvikaSugo help;
    help.BuildHelpMenu(false);
    ASSERT_FALSE(help.ProgramExists());
    help.TopicId = "A0001044";
    help.Sugo();
    help.Ismer();
    // Both entry points, Sugo with a topic and Ismer without one, must each raise the message, so
    // two boxes are counted before their texts are compared.
    ASSERT_EQ(Boxes().Boxes().size(), 2u);
    for (const auto& box : Boxes().Boxes()) {
        EXPECT_EQ(box.Text, "A BORVIKA Ismerettár nincs telepítve!");
        EXPECT_EQ(box.Type, mtInformation);
    }
}

TEST_F(HelpMenuTest, WithoutARunningInstanceTheProgramStartsWithTheTopic)
{
    const QString out = InstallProgram();
    TBorvikaSugo help;
    help.BuildHelpMenu(false);
    EXPECT_TRUE(help.ProgramExists());
    help.TopicId = "A0002487";
    help.Sugo();
    // The program is a separate process, so its output file is awaited for up to 2000 times 5 ms,
    // about ten seconds. The mere existence of the file is enough to stop, as it is renamed into
    // place once complete.
    for (int i = 0; i < 2000 && !QFile::exists(out); ++i)
        QThread::msleep(5);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The topic travels last as "/c:" plus its identifier, after the program folder, the help
    // folder and the login switch.
    EXPECT_EQ(arguments, (QStringList{"/p:" + PrgIni().ProgramDir, "/d:" + PrgIni().RootDir + "Help/", "/autologin",
                                      "/c:A0002487"}));
}

TEST_F(HelpMenuTest, AKnowledgeBaseProgramOthersCanWriteIsNotStartedAndTheHelpSaysWhy)
{
    InstallProgram();
    const QString program = Installation().ProgramDir() + "KBAS01";
    // Write permission for others is added on top of the existing ones, so the file is still
    // present and executable. The refusal therefore comes from this one bit, and the message names
    // both the program and the path at fault.
    ASSERT_TRUE(QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::WriteOther));
    TBorvikaSugo help;
    help.BuildHelpMenu(false);
    help.TopicId = "A0002487";
    help.Sugo();
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().LastBox().Text,
              "A program nem indítja el és nem tölti be: " + program + " (" + program + " másnak is írható)");
}

// The service is the socket of the user's runtime folder: a listener under
// the name in the shared temporary folder hears nothing.
TEST_F(HelpMenuTest, ARunningInstanceGetsTheTopicThroughItsServiceInTheUsersRuntimeFolder)
{
    // A bare server name is placed by Qt in the temporary folder, while a full path is used as it
    // stands. The two checks make sure the service name is a path into the runtime folder and not
    // the bare name's location.
    const QString socket = KnowledgeBaseSocket();
    EXPECT_TRUE(socket.startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/'));
    EXPECT_FALSE(socket.startsWith(QDir::tempPath() + u'/' + KnowledgeBaseService));
    const auto listen = [](QLocalServer& server, const QString& name, QByteArray& received) {
        // A socket file left by an earlier run would make listen fail, so it is removed first.
        QLocalServer::removeServer(name);
        EXPECT_TRUE(server.listen(name)) << name.toStdString();
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            QLocalSocket* client = server.nextPendingConnection();
            // The client pointer is copied into the inner handler because it is a local of the
            // outer one, which has returned by the time data arrives. Data may come in pieces and
            // is therefore appended.
            QObject::connect(client, &QLocalSocket::readyRead, [&, client] { received += client->readAll(); });
        });
    };
    QLocalServer shared;
    QByteArray overheard;
    listen(shared, KnowledgeBaseService, overheard);
    QLocalServer own;
    QByteArray received;
    listen(own, socket, received);
    TBorvikaSugo help;
    help.BuildHelpMenu(false);
    help.TopicId = "M0101";
    help.Sugo();
    // Both servers live in this thread and accept and read only while events are processed, so
    // sleeping alone would never fill the buffer. The loop gives up after 100 rounds.
    for (int i = 0; i < 100 && !received.endsWith('\n'); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    // The message is a command line followed by the topic line, each ended by a newline.
    EXPECT_EQ(received, "DDEGo\nM0101\n");
    EXPECT_EQ(overheard, QByteArray());
}

}  // namespace
