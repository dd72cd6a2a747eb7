// The editor as the program reaches it: from the command line
// ("file.kxr /edit", after the login) and its "Futtat", which runs the file
// in a new instance of the program binary.
#include "app/kxr/editor/TKxrEditForm.h"

#include "app/frames/functions/Openers.h"
#include "base/core/CodePage.h"
#include "base/settings/StartupFolders.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/WhenModal.h"
#include "tests/programs/ProgramRuns.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using EditCommandLineTest = DemoLoginTest;

// The start-up environment and the demo's variables as they were before the test.
struct TEnvironmentKept {
    TStartupEnvironment Saved = StartupEnvironment();
    ~TEnvironmentKept()
    {
        StartupEnvironment() = Saved;
        qunsetenv("UGYVITEL_DEMO_PASSWORD");
        qunsetenv("UGYVITEL_SECRET_KEY_FILE");
    }
};

TEST_F(EditCommandLineTest, AFileWithEditOpensModallyInTheEditorAfterTheLoginAndTheProgramEndsWithIt)
{
    const QString path = ProgramDir() + QStringLiteral("NAPI.KXR");
    installation_.WriteFile(path, ToCp1250(QStringLiteral("showmessage 'kész'\r\n")));
    StartupEnvironment().Arguments = {path, QStringLiteral("/edit")};
    TFoForm& form = MakeForm(services_.Services());
    ASSERT_FALSE(form.StartFailed());
    QTimer::singleShot(0, [this] {
        auto* login = qobject_cast<TfrmLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->SioLogonName->SetText(users_[1].LogonName);
        login->SioPasw->SetText(QStringLiteral("titok123"));
        login->BtnRendben->click();
    });
    QString shown, text;
    bool loggedIn = false;
    WhenModal<TKxrEditForm>([&](TKxrEditForm* editor) {
        shown = editor->FileName();
        text = editor->Memo->toPlainText();
        loggedIn = form.LoggedIn();
        editor->close();
    });
    form.show();
    form.FormShow();
    EXPECT_EQ(shown, path);
    EXPECT_EQ(text, QStringLiteral("showmessage 'kész'"));
    EXPECT_TRUE(loggedIn);
    EXPECT_FALSE(form.isVisible()) << "the program ends with the editor";
}

TEST(EditorRun, F9SavesTheFileAndRunsItInANewInstanceOfTheProgram)
{
    using namespace programtest;
    TestApplication();
    RegisterProgramFunctions();
    const TEnvironmentKept kept;
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/demo/");
    MakeDemo(root, "jelszo123", dir.path() + QStringLiteral("/secret.key"));
    QByteArray sealed;
    ASSERT_EQ(RunProgram({QStringLiteral("--seal-password")}, &sealed, "jelszo123\n"), 0) << sealed.constData();

    // The program as installed: its start file beside it names the installation.
    const QString program = dir.path() + QStringLiteral("/bin/ugyvitel");
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYVITEL_PROGRAM), program));
    QFile::setPermissions(program, QFile::permissions(QStringLiteral(UGYVITEL_PROGRAM)));
    QFile start(dir.path() + QStringLiteral("/bin/ugyvitel.ini"));
    ASSERT_TRUE(start.open(QIODevice::WriteOnly));
    start.write("[START]\r\nprgdir=" + QFile::encodeName(root) + "Program/\r\ndatdir=" + QFile::encodeName(root) +
                "DEMO/\r\nsysdat=" + TwoDigitYear().toLatin1() + "\r\n");
    start.close();
    StartupEnvironment().ExecutablePath = program;

    const QString marker = dir.path() + QStringLiteral("/lefutott");
    const QString path = root + QStringLiteral("Program/JEL.KXR");
    QFile(path).open(QIODevice::WriteOnly);
    auto* editor = qobject_cast<TKxrEditForm*>(ScriptEditorOpener()(nullptr, path));
    ASSERT_NE(editor, nullptr);
    editor->show();
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    const QString script = QStringLiteral("login demo ") + QString::fromLatin1(sealed.trimmed()) +
                           QStringLiteral("\ncommand '/usr/bin/touch ") + marker + QStringLiteral("'\nclose");
    editor->Memo->setPlainText(script);
    editor->Memo->setFocus();
    QTest::keyClick(editor->Memo, Qt::Key_F9);
    EXPECT_FALSE(editor->Memo->document()->isModified());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(written.readAll()), QString(script).replace(u'\n', QStringLiteral("\r\n")) +
                                                        QStringLiteral("\r\n"));
    // The new instance logs in, touches the marker and ends on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 120000));
    delete editor;
}

} // namespace
