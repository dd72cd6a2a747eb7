// "Postafiók beállítása...": the mailbox the receive command reads, edited
// through the main window; the password stored sealed and never shown back.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/exchange/TfrmMailAccount.h"
#include "tools/kbas/exchange/TfrmRcv.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmMain.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/params/ParamSecret.h"
#include "platform/RegistryStore.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace kbas;

namespace {

// Drives the mailbox dialog through the main window's menu actions and checks what is left in the
// stored account. SetUp fills an installation with users, LogIn answers the login dialog and hands
// back the main window, and each test then triggers an action and compares ReadMailAccount with
// what was typed. Stored and InConfiguration look beneath that call, at the raw registry value and
// the configuration files. A modal dialog holds up the call that opens it, so its WhenModal
// handler has to be registered before the trigger or constructor that shows it.
class KbaMailAccount : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // Local to SetUp, so these file objects are gone before LogIn builds the window on the
        // same installation.
        TKbaFiles files;
        kbas_.Open(files);
        EnsureAdministrator(*files.Users, QStringLiteral("KAVOT"));
        // 0xFFFFFFFF sets all 32 bits of the rights mask, so no menu item is closed to this user
        // for want of a right.
        TUserRecord editor = MakeUser(QString(), QStringLiteral("DEMO"), QStringLiteral("demo"),
                                      QStringLiteral("kovacs@ceg.hu"), 0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files.Users, editor));
    }
    // The login dialog appears while the TfrmMain constructor runs, hence the handler comes first.
    // Started() is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value; the window is returned even when the login failed.
    std::unique_ptr<TfrmMain> LogIn()
    {
        WhenModal<TfrmKbasLogin>([](TfrmKbasLogin* login) {
            login->edtUser->setText(QStringLiteral("DEMO"));
            login->edtPassword->setText(QStringLiteral("demo"));
            // findText gives -1 for a missing entry, which would clear the selection instead of
            // picking a database.
            login->cbDatabase->setCurrentIndex(login->cbDatabase->findText(QStringLiteral("Help")));
            login->BtnRendben->click();
        });
        auto window = std::make_unique<TfrmMain>(TKbasArguments{});
        EXPECT_TRUE(window->Started());
        return window;
    }
    static QAction* Item(TfrmMain& window, const char* name)
    {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }
    // Reads the value as it lies in the registry store, without the unsealing that ReadMailAccount
    // does for the password. A value that does not exist reads as an empty string.
    static QString Stored(const char* name)
    {
        return PrfStd()
            .RegistryStoreOf(TRegRoot::CurrentUser)
            .ReadString(QString::fromUtf8(kProgramKey), QString::fromLatin1(name))
            .value_or(QString());
    }
    // Whether any file of the user's configuration holds the text.
    bool InConfiguration(const QByteArray& text) const
    {
        // QDirIterator passes over hidden files unless asked for them, and stays in the top folder
        // without the Subdirectories flag.
        QDirIterator files(kbas_.Installation.ConfigDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                return true;
        }
        return false;
    }

    // Members are built in this order and destroyed in reverse, so the answerer exists before the
    // installation and outlives it.
    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
};

// The rows share one window and one stored account and run in order: what a row expects depends on
// what the rows above it stored. Moving or inserting a row can change the expectations of those
// after it.
TEST_F(KbaMailAccount, TheDialogRefusesABadMailboxAndSealsThePassword)
{
    struct Case {
        const char* Name;
        const char* Host;
        const char* Port;
        const char* User;
        const char* Password;
        // An empty string means that a box must appear but its wording is not compared.
        const char* Refusal;  // nullptr: stored and closed
        // For a refused row this is the password left by earlier rows, empty as long as none has
        // been stored.
        const char* Unsealed; // the password the receive then uses
    };
    // The password column traces the state: the first four rows store nothing, the fifth stores
    // titok-1, the sixth leaves the field empty and keeps titok-1, the seventh changes it to
    // titok-2, and the 49 characters of the last are refused, so titok-2 remains. Ports 1 and
    // 65535 are the accepted ends of the range; 0 and 70000 lie outside it.
    const Case cases[] = {
        {"an empty host", "  ", "995", "tudastar", "titok-1", "Adja meg a kiszolgáló nevét!", ""},
        {"port 0", "posta.ceg.hu", "0", "tudastar", "titok-1", "A port 1 és 65535 közötti szám legyen!", ""},
        {"port 70000", "posta.ceg.hu", "70000", "tudastar", "titok-1", "A port 1 és 65535 közötti szám legyen!", ""},
        {"a port that is no number", "posta.ceg.hu", "pop3", "tudastar", "titok-1",
         "A port 1 és 65535 közötti szám legyen!", ""},
        {"a sound mailbox", " posta.ceg.hu ", "995", "tudastar", "titok-1", nullptr, "titok-1"},
        {"the password left empty keeps the stored one", "posta2.ceg.hu", "65535", "masik", "", nullptr, "titok-1"},
        {"a new password replaces it", "posta2.ceg.hu", "1", "masik", "titok-2", nullptr, "titok-2"},
        {"a password too long to seal", "posta3.ceg.hu", "995", "masik", "0123456789012345678901234567890123456789012345678",
         "", "titok-2"},
    };
    const std::unique_ptr<TfrmMain> window = LogIn();
    ASSERT_TRUE(Item(*window, "mnuMailAccount")->isEnabled());
    TMailAccount before = ReadMailAccount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The answerer collects boxes over the whole test, so each row is measured against the
        // count at its start.
        const size_t boxesBefore = boxes_.Boxes().size();
        bool open = false;
        // Starts as something other than empty, so that the check below fails if the handler never
        // ran.
        QString shownPassword = QStringLiteral("?");
        QString keptHost;
        // Runs inside trigger() further down. The locals captured by reference are still alive
        // then, and their values are ready once trigger() returns.
        WhenModal<TfrmMailAccount>([&](TfrmMailAccount* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Postafiók beállítása"));
            EXPECT_EQ(dialog->edtPassword->echoMode(), QLineEdit::Password);
            shownPassword = dialog->edtPassword->text();
            dialog->edtHost->setText(QString::fromUtf8(c.Host));
            dialog->edtPort->setText(QString::fromUtf8(c.Port));
            dialog->edtUser->setText(QString::fromUtf8(c.User));
            dialog->edtPassword->setText(QString::fromUtf8(c.Password));
            dialog->btnOk->click();
            // An accepted dialog is hidden by the time click() returns; a refused one is still
            // visible.
            open = dialog->isVisible();
            keptHost = dialog->edtHost->text();
            // A dialog left open would keep trigger() from returning.
            if (open)
                dialog->btnCancel->click();
        });
        Item(*window, "mnuMailAccount")->trigger();
        EXPECT_EQ(shownPassword, QString()) << "never shown back";
        const TMailAccount after = ReadMailAccount();
        if (c.Refusal) {
            EXPECT_TRUE(open) << "stays open";
            EXPECT_EQ(keptHost, QString::fromUtf8(c.Host)) << "with what was typed";
            // Fatal, because LastBox() below needs a box to look at.
            ASSERT_EQ(boxes_.Boxes().size(), boxesBefore + 1);
            if (*c.Refusal) {
                EXPECT_EQ(boxes_.LastBox().Text, QString::fromUtf8(c.Refusal));
            }
            EXPECT_EQ(after.Host, before.Host) << "nothing stored";
            EXPECT_EQ(after.Port, before.Port);
            EXPECT_EQ(after.User, before.User);
        } else {
            EXPECT_FALSE(open);
            EXPECT_EQ(boxes_.Boxes().size(), boxesBefore);
            EXPECT_EQ(after.Host, QString::fromUtf8(c.Host).trimmed());
            EXPECT_EQ(after.Port, QString::fromUtf8(c.Port));
            EXPECT_EQ(after.User, QString::fromUtf8(c.User));
        }
        // Checked for refused and stored rows alike, since a refusal must leave the old password
        // usable.
        EXPECT_EQ(after.Password, QString::fromUtf8(c.Unsealed));
        if (*c.Unsealed) {
            EXPECT_TRUE(IsSealedSecret(Stored("PopPassword"))) << Stored("PopPassword").toStdString();
            EXPECT_FALSE(InConfiguration(c.Unsealed)) << "the password is nowhere in the clear";
        }
        // The next refused row is compared with this state, not with the one at the start of the
        // test.
        before = after;
    }
}

// No account has been written in this installation, so the receive command opens the mailbox
// dialog itself. Cancelling it ends the command with a message.
TEST_F(KbaMailAccount, WithoutAMailboxTheReceiveAsksForOneAndSaysWhenNoneIsGiven)
{
    const std::unique_ptr<TfrmMain> window = LogIn();
    QAction* receive = Item(*window, "mnuReceiveMail");
    EXPECT_EQ(receive->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    bool asked = false;
    WhenModal<TfrmMailAccount>([&asked](TfrmMailAccount* dialog) {
        asked = true;
        // Typed before the cancel, so that the empty host read back at the end proves the input
        // was dropped.
        dialog->edtHost->setText(QStringLiteral("posta.ceg.hu"));
        dialog->btnCancel->click();
    });
    receive->trigger();
    EXPECT_TRUE(asked);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs beállított postafiók"));
    EXPECT_EQ(ReadMailAccount().Host, QString()) << "a cancelled dialog stores nothing";
}

} // namespace
