/*
 * Checks what the program shows to or asks from the user and what it hands to the system: message
 * boxes, the registry-like stores, starting programs, opening documents, and the serial line of
 * the reader. An answerer takes the place of the user: it records each box and returns queued
 * answers, or the default button when the queue is empty. In service mode no box appears; the text
 * goes to the event log and the program is asked to end. A temporary installation supplies the
 * folders, settings and language lines that the calls read.
 */
#include "base/core/TPrfStd.h"
#include "base/core/ComPortSetup.h"

#include "platform/CommPortDriver.h"
#include "platform/EventLog.h"
#include "tests/kit/PseudoTerminal.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Each test gets its own installation and answerer, so language lines, queued answers and beep
// counts start afresh.
class MessageBoxTest : public ::testing::Test {
protected:
    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

TEST_F(MessageBoxTest, CaptionsOfTheTypes)
{
    const struct {
        TMsgDlgType Type;
        const char16_t* Caption;
    } cases[] = {
        {mtWarning, u"Figyelem"}, {mtError, u"Hiba"}, {mtInformation, u"Információ"},
        {mtConfirmation, u"Megerősítés"}, {mtCustom, u""},
    };
    for (const auto& c : cases) {
        PrfStd().MessageBox(QStringLiteral("szöveg"), c.Type, mbOK, 0);
        EXPECT_EQ(answerer_.LastBox().Caption, QString::fromUtf16(c.Caption));
        EXPECT_EQ(answerer_.LastBox().Type, c.Type);
    }
}

TEST_F(MessageBoxTest, LanguageFileTranslatesCaptionsAndButtons)
{
    // Each line is a key and its translation. There is none for the "no" button, so its caption
    // stays "Nem" between two translated ones.
    installation_.SetLanguageLines({QStringLiteral("rsWarning=Warning"), QStringLiteral("rsYes=Yes"),
                                    QStringLiteral("rsCancel=Cancel")});
    PrfStd().MessageBox(QStringLiteral("x"), mtWarning, mbYes | mbNo | mbCancel, 0);
    EXPECT_EQ(answerer_.LastBox().Caption, QStringLiteral("Warning"));
    EXPECT_EQ(answerer_.LastBox().ButtonCaptions,
              (QStringList{QStringLiteral("Yes"), QStringLiteral("Nem"), QStringLiteral("Cancel")}));
}

TEST_F(MessageBoxTest, EveryButtonHasItsCaptionInTheFixedOrder)
{
    // With n buttons, (1 << n) - 1 sets the lowest n bits, one for each button: the 11 captions
    // below go with 2047.
    PrfStd().MessageBox(QStringLiteral("x"), mtCustom, (1U << MsgDlgButtonCount) - 1, 0);
    EXPECT_EQ(answerer_.LastBox().ButtonCaptions,
              (QStringList{QStringLiteral("Igen"), QStringLiteral("Nem"), QStringLiteral("Rendben"),
                           QStringLiteral("Pardon"), QStringLiteral("Megszakít"), QStringLiteral("Ismét"),
                           QStringLiteral("Elvet"), QStringLiteral("Mindet"), QStringLiteral("Nem, semelyiket"),
                           QStringLiteral("Igen, mindet"), QStringLiteral("Segítség")}));
}

TEST_F(MessageBoxTest, ShowMsgIsACustomBoxWithOneRendbenButton)
{
    // Nothing is queued, so the single button answers as the default and gives mrOk.
    EXPECT_EQ(PrfStd().ShowMsg(QStringLiteral("Kész")), mrOk);
    EXPECT_EQ(answerer_.LastBox().ButtonCaptions, QStringList{QStringLiteral("Rendben")});
    EXPECT_EQ(answerer_.LastBox().Type, mtCustom);
}

TEST_F(MessageBoxTest, AlertTranslatesItsTextAndAddsTheDetail)
{
    // In a message text the part before '=' is the key to look up, and the part after it is used
    // when the language file has no such key.
    installation_.SetLanguageLines({QStringLiteral("rsNincsMenu=No such function")});
    PrfStd().Alert(QStringLiteral("rsNincsMenu=Nem létező funkció"), QStringLiteral("M123"));
    // The detail follows in parentheses; with an empty detail, as in the next call, no parentheses
    // appear.
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("No such function (M123)"));
    PrfStd().Alert(QStringLiteral("rsOther=Másik hiba"), QString(), true);
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("Másik hiba"));
    // Only the second alert asked for a sound, so two alerts make one beep.
    EXPECT_EQ(answerer_.Beeps(), 1);
}

TEST_F(MessageBoxTest, ConfirmFocusesTheIndexedButtonAndAnswersYesOnlyOnYes)
{
    // The last argument is the index of the focused button, counted from 0, so 1 is "Nem". With no
    // answer queued that button answers and the result is false.
    EXPECT_FALSE(PrfStd().Confirm(QStringLiteral("rsQ=Töröljük?"), QString(), false, 1))
        << "the default answer is the focused Nem";
    EXPECT_EQ(answerer_.LastBox().DefaultButtonCaption, QStringLiteral("Nem"));
    EXPECT_EQ(answerer_.LastBox().Caption, QStringLiteral("Megerősítés"));
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("Töröljük?"));

    // A queued answer goes before the focused button, which is still "Nem" in the next call.
    answerer_.Answer(mrYes);
    EXPECT_TRUE(PrfStd().Confirm(QStringLiteral("rsQ=Töröljük?"), QStringLiteral("12"), false, 1));
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("Töröljük? (12)"));
    // Anything but "yes" counts as a refusal, so cancel gives false as well.
    answerer_.Answer(mrCancel);
    // This variant shows its text as it stands: the key and the '=' remain visible.
    EXPECT_FALSE(PrfStd().ConfirmText(QStringLiteral("rsQ=not translated")));
    EXPECT_EQ(answerer_.LastBox().Text, QStringLiteral("rsQ=not translated"));
    EXPECT_TRUE(PrfStd().ConfirmCancelEdit()) << "its default is Igen";
    EXPECT_EQ(answerer_.LastBox().Text,
              QStringLiteral("Ha folytatja, a módosításai elvesznek. Biztosan ki akar lépni a módosításból?"));
}

TEST_F(MessageBoxTest, TranslateOrGivesTheDefaultForAnEmptyTranslation)
{
    // The key is there but its translation is empty, and only then does the second argument step
    // in. A key not in the file falls back to the text after '=', here "alap".
    installation_.SetLanguageLines({QStringLiteral("rsEmpty=")});
    EXPECT_EQ(PrfStd().TranslateOr(QStringLiteral("rsEmpty=alap"), QStringLiteral("más")), QStringLiteral("más"));
    EXPECT_EQ(PrfStd().TranslateOr(QStringLiteral("rsNone=alap"), QStringLiteral("más")), QStringLiteral("alap"));
}

TEST_F(MessageBoxTest, ServiceModeLogsEveryBoxAndEndsTheProgram)
{
    PrgIni().ServiceMode = true;
    // From here a box that was not expected fails the test, so silence in service mode is checked
    // at each call.
    answerer_.FailOnUnexpectedBoxes();
    PrfStd().Alert(QStringLiteral("rsX=Nincs papír"), QStringLiteral("LPT1"));
    // With nobody to ask, the question counts as answered with no.
    EXPECT_EQ(PrfStd().Confirm(QStringLiteral("rsY=Folytatja?")), false);
    EXPECT_TRUE(answerer_.Boxes().empty());
    // One request for each of the two calls. The answerer only counts them, so the test process
    // lives on.
    EXPECT_EQ(answerer_.TerminateRequests(), 2);
    ASSERT_EQ(answerer_.LogEntries().size(), 2U);
    EXPECT_EQ(answerer_.LogEntries()[0].Source, QStringLiteral("BORVIKA"));
    // The log entry starts with the message and its detail, followed by an empty line. It ends
    // with the label of the last function started, and nothing follows the label as none was
    // started here.
    EXPECT_TRUE(answerer_.LogEntries()[0].Text.startsWith(QStringLiteral("Nincs papír (LPT1)\r\n\r\n")));
    EXPECT_TRUE(answerer_.LogEntries()[1].Text.endsWith(QStringLiteral("Utoljára elindított funkció: ")));
}

TEST_F(MessageBoxTest, SelectFolderIsAnsweredThroughThePresenter)
{
    // The folder variable is both input and result: when the choice is cancelled it must keep its
    // old value.
    QString folder = installation_.RootDir();
    EXPECT_FALSE(PrfStd().SelectFolder(QStringLiteral("Mappa"), QString(), folder));
    EXPECT_EQ(folder, installation_.RootDir());
    answerer_.AnswerFolder(installation_.CompanyDir());
    EXPECT_TRUE(PrfStd().SelectFolder(QStringLiteral("Mappa"), QString(), folder));
    EXPECT_EQ(folder, installation_.CompanyDir());
}

// The two roots are kept in separate files of the temporary installation, so these tests leave the
// settings of the real user alone.
class RegistryTest : public ::testing::Test {
protected:
    TTestInstallation installation_;
    const QString key_ = UserRegKey;
};

TEST_F(RegistryTest, StoresLiveInTheRootAndTheUsersConfigurationFolder)
{
    EXPECT_TRUE(PrfStd().RegistryFileName(TRegRoot::LocalMachine).startsWith(installation_.RootDir()));
    EXPECT_TRUE(PrfStd().RegistryFileName(TRegRoot::CurrentUser).startsWith(installation_.ConfigDir()));
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::LocalMachine, MachineRegKey, QStringLiteral("RootDir"),
                                        installation_.RootDir()));
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::LocalMachine, MachineRegKey, QStringLiteral("RootDir")),
              installation_.RootDir());
    // The same value name was just written under the machine root; an empty answer here shows that
    // the user root does not fall back to it.
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::CurrentUser, key_, QStringLiteral("RootDir")), QString())
        << "the roots are apart";
}

TEST_F(RegistryTest, StringsReadBackEmptyWhenMissingOrTooLong)
{
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::CurrentUser, key_, QStringLiteral("SignBoard")), QString());
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::CurrentUser, key_, QStringLiteral("SignBoard"),
                                        QStringLiteral("CEG01")));
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::CurrentUser, key_, QStringLiteral("SignBoard")), QStringLiteral("CEG01"));
    // The write is made, but a value of 256 characters reads back empty, not shortened, so a
    // caller cannot take a cut text for the whole.
    PrfStd().RegWriteString(TRegRoot::CurrentUser, key_, QStringLiteral("Long"), QString(256, u'x'));
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::CurrentUser, key_, QStringLiteral("Long")), QString());
    // A zero character in the middle ends the text on reading: of "ab", zero, "c" only "ab" comes
    // back.
    PrfStd().RegWriteString(TRegRoot::CurrentUser, key_, QStringLiteral("Zero"), QStringLiteral("ab") + QChar(0) + u'c');
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::CurrentUser, key_, QStringLiteral("Zero")), QStringLiteral("ab"));
}

TEST_F(RegistryTest, BinaryValuesKeepTheirBytesAndRefuseASmallBuffer)
{
    std::array<std::uint8_t, 16> placement{};
    // The sum passes 255 and wraps, so the bytes run 250 to 255 and then 0 to 9. This puts high
    // bytes and a zero byte into the value.
    for (size_t i = 0; i < placement.size(); ++i)
        placement[i] = static_cast<std::uint8_t>(250 + i);
    ASSERT_TRUE(PrfStd().RegWriteBinary(TRegRoot::CurrentUser, key_, QStringLiteral("TFoForm"), placement.data(), 16));

    // The array has 16 bytes although the call is told 10, so the check below can see a write past
    // the stated size as well as a partial copy.
    std::array<std::uint8_t, 16> small{};
    EXPECT_FALSE(PrfStd().RegReadBinary(TRegRoot::CurrentUser, key_, QStringLiteral("TFoForm"), small.data(), 10));
    EXPECT_EQ(small, (std::array<std::uint8_t, 16>{})) << "the caller keeps its defaults";
    std::array<std::uint8_t, 16> read{};
    ASSERT_TRUE(PrfStd().RegReadBinary(TRegRoot::CurrentUser, key_, QStringLiteral("TFoForm"), read.data(), 16));
    EXPECT_EQ(read, placement);
    EXPECT_FALSE(PrfStd().RegReadBinary(TRegRoot::CurrentUser, key_, QStringLiteral("Missing"), read.data(), 16));
}

TEST_F(RegistryTest, DeletingValuesAndOpeningKeys)
{
    // Deleting all values needs an existing key. After the key is created the same call succeeds,
    // even though the key holds no values yet.
    EXPECT_FALSE(PrfStd().RegDeleteAllValues(TRegRoot::CurrentUser, key_)) << "no such key yet";
    // As with Windows registry calls, 0 means success.
    EXPECT_EQ(PrfStd().RegOpenOrCreateKey(TRegRoot::CurrentUser, key_), 0);
    EXPECT_TRUE(PrfStd().RegDeleteAllValues(TRegRoot::CurrentUser, key_));
    PrfStd().RegWriteString(TRegRoot::CurrentUser, key_, QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_TRUE(PrfStd().RegDeleteValue(TRegRoot::CurrentUser, key_, QStringLiteral("A")));
    // The value is already gone, and a second deletion reports that.
    EXPECT_FALSE(PrfStd().RegDeleteValue(TRegRoot::CurrentUser, key_, QStringLiteral("A")));
}

TEST_F(RegistryTest, WithoutARootFolderMachineValuesAreNotWritten)
{
    // The machine store lives under this folder. With an empty path there is no place for it, so
    // writing fails and reading gives an empty text.
    PrgIni().RootDir.clear();
    EXPECT_FALSE(PrfStd().RegWriteString(TRegRoot::LocalMachine, MachineRegKey, QStringLiteral("RootDir"), QStringLiteral("x")));
    EXPECT_EQ(PrfStd().RegReadString(TRegRoot::LocalMachine, MachineRegKey, QStringLiteral("RootDir")), QString());
}

TEST(ProgramsTest, RunAndWaitReportsWhetherTheProgramStarted)
{
    TTestInstallation installation;
    // The semicolon and the spaces would split this name if it went through a shell; a file with
    // exactly this name proves that it did not.
    const QString made = installation.CompanyDir() + QStringLiteral("done; rm -rf x");
    EXPECT_TRUE(PrfStd().RunAndWait(QStringLiteral("touch"), {made}));
    EXPECT_TRUE(QFileInfo::exists(made)) << "it waited, and the argument stayed one argument";
    // A program that does not exist gives false, so the caller can tell a failed start from a
    // finished run.
    EXPECT_FALSE(PrfStd().RunAndWait(installation.RootDir() + QStringLiteral("nincs")));
    EXPECT_EQ(PrfStd().ShellOpen(installation.RootDir() + QStringLiteral("nincs.doc"), QString(), QString()),
              ShellOpenFailed);
}

// Catches what the program hands to the desktop's opener.
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // The handlers are global to the process. While this object lives, Qt passes addresses of
    // these schemes to its slot instead of the real desktop.
    TOpenedUrls()
    {
        for (const QString& scheme : Schemes())
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    // The handlers must go before the object does, or Qt would keep pointing at a destroyed
    // receiver.
    ~TOpenedUrls() override
    {
        for (const QString& scheme : Schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    // One list serves both setting and removing, so the two cannot drift apart. Schemes that
    // should be asked about are in it too, so that nothing reaches the desktop after a "yes".
    static QStringList Schemes()
    {
        return {QStringLiteral("file"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("smb"),
                QStringLiteral("ftp")};
    }
    QList<QUrl> urls;
public slots:
    // Qt calls this slot by the name given as text in the constructor, so the two must be renamed
    // together, and the class needs its Q_OBJECT macro.
    void Open(const QUrl& url) { urls << url; }
};

// Documents of the types the program makes and web and mail addresses go
// to the desktop's opener at once; any other file or scheme is asked first,
// and a "Nem" hands nothing over.
TEST_F(MessageBoxTest, TheDesktopOpenerGetsOtherTypesAndSchemesOnlyWhenTheUserSaysSo)
{
    // Creates an empty file, so that only the name and its extension can decide whether a question
    // is asked.
    const auto file = [this](const char* name) {
        const QString path = installation_.CompanyDir() + QString::fromLatin1(name);
        QFile made(path);
        EXPECT_TRUE(made.open(QIODevice::WriteOnly));
        return path;
    };
    struct Case {
        const char* Name;
        QString Target;
        bool Document;  // through OpenDocument, else ShellOpen
        bool Asked;
    };
    const Case cases[] = {
        {"a pdf", file("szamla.pdf"), true, false},
        {"a sheet, any case", file("lista.XLSX"), false, false},
        {"a desktop entry", file("indito.desktop"), true, true},
        {"a file of no type", file("valami"), false, true},
        {"a web address", QStringLiteral("https://example.org/"), false, false},
        {"a mail address", QStringLiteral("mailto:ugyfel@example.org"), false, false},
        {"a share", QStringLiteral("smb://gep/megosztas/x.exe"), false, true},
        {"a file address", QStringLiteral("ftp://example.org/x"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An asked target runs twice, first refused and then accepted. A target that is not asked
        // runs once, as there is no answer to vary.
        for (const bool yes : {false, true}) {
            if (!yes && !c.Asked)
                continue;
            // A new catcher for each round starts with an empty list, so the count below belongs
            // to this round alone.
            TOpenedUrls opened;
            // The answerer keeps the boxes of earlier rounds, so the check compares with the count
            // before the call.
            const size_t shown = answerer_.Boxes().size();
            // An answer is queued only when a question is due; an unused one would stay in the
            // queue and answer a later box.
            if (c.Asked)
                answerer_.Answer(yes ? mrYes : mrNo);
            // One call returns a bool and the other a status code; both become "was it handed
            // over".
            const bool handed = c.Document
                                    ? PrfStd().OpenDocument(c.Target)
                                    : PrfStd().ShellOpen(c.Target, QString(), QString()) == ShellOpenSucceeded;
            EXPECT_EQ(answerer_.Boxes().size(), shown + (c.Asked ? 1 : 0));
            if (c.Asked) {
                // The user must be able to see what is about to be opened: for the share the
                // question contains "x.exe".
                EXPECT_TRUE(answerer_.LastBox().Text.contains(QFileInfo(c.Target).fileName()))
                    << answerer_.LastBox().Text.toStdString();
            }
            EXPECT_EQ(handed, yes || !c.Asked);
            EXPECT_EQ(opened.urls.size(), handed ? 1 : 0);
        }
    }
}

TEST(SerialLineTest, TheReadersSettingsSetTheLineAndOthersLeaveIt)
{
    // Ports 1 to 4 become /dev/ttyS0 to /dev/ttyS3, one lower than the port number. Parity letters
    // work in either case, and one and a half stop bits may be written with a comma or a dot.
    const struct {
        int port, dataBits;
        const char *parity, *stop;
        int wantPort, wantBits;
        const char* wantDevice;
        TCommPortDriver::TParity wantParity;
        TCommPortDriver::TStopBits wantStop;
    } cases[] = {
        {2, 8, "e", "1,5", 2, 8, "/dev/ttyS1", TCommPortDriver::TParity::Even, TCommPortDriver::TStopBits::OneAndHalf},
        {4, 7, "O", "1.5", 4, 7, "/dev/ttyS3", TCommPortDriver::TParity::Odd, TCommPortDriver::TStopBits::OneAndHalf},
        {1, 8, "M", "2", 1, 8, "/dev/ttyS0", TCommPortDriver::TParity::Mark, TCommPortDriver::TStopBits::Two},
        {3, 8, "s", "1", 3, 8, "/dev/ttyS2", TCommPortDriver::TParity::Space, TCommPortDriver::TStopBits::One},
        // Values out of their range leave the driver as it was.
        {5, 6, "X", "3", 9, 7, "/dev/previous", TCommPortDriver::TParity::Odd, TCommPortDriver::TStopBits::Two},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        TTestInstallation installation;
        Sysr().vonalread = std::uint8_t(c.port);
        Sysr().vonaldata = std::uint8_t(c.dataBits);
        Sysr().vonalpar = QByteArray(c.parity);
        Sysr().vonalstop = QString::fromLatin1(c.stop);
        TCommPortDriver driver;
        // These starting values show in the last row, where port 5, 6 data bits, parity "X" and 3
        // stop bits are all refused and each field must keep what it had.
        driver.Port = 9;
        driver.PortName = QStringLiteral("/dev/previous");
        driver.DataBits = 7;
        driver.Parity = TCommPortDriver::TParity::Odd;
        driver.StopBits = TCommPortDriver::TStopBits::Two;
        // The result is not looked at, because whether such a device can be opened depends on the
        // machine; only the settings matter here.
        SetupComPort(driver);
        EXPECT_EQ(driver.Port, c.wantPort);
        EXPECT_EQ(driver.PortName, QString::fromLatin1(c.wantDevice));
        EXPECT_EQ(driver.DataBits, c.wantBits);
        EXPECT_EQ(driver.Parity, c.wantParity);
        EXPECT_EQ(driver.StopBits, c.wantStop);
        // The delay is set in every row, also in the one whose other values are refused.
        EXPECT_EQ(driver.PollingDelay, 500);
    }
}

TEST(SerialLineTest, TheUsersPortValueNamesTheDeviceAndTheLineIsOpened)
{
    TTestInstallation installation;
    TPseudoTerminal line;
    ASSERT_TRUE(line.Opened());
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey + QStringLiteral("\\Ports"),
                                        QStringLiteral("COM1"), line.SlaveName()));
    // Port 1 looks up the value "COM1" written above, and the device named there replaces the
    // default /dev/ttyS0.
    Sysr().vonalread = 1;
    Sysr().vonaldata = 8;
    Sysr().vonalpar = "N";
    Sysr().vonalstop = QStringLiteral("1");
    TCommPortDriver driver;
    EXPECT_TRUE(SetupComPort(driver)) << driver.Error().toStdString();
    EXPECT_EQ(driver.PortName, line.SlaveName());
    EXPECT_TRUE(driver.Connected());

    // A device that is not there: false, and the error names it.
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey + QStringLiteral("\\Ports"),
                                        QStringLiteral("COM2"), QStringLiteral("/dev/no-such-reader")));
    Sysr().vonalread = 2;
    // The same driver was connected to the first device. After the failed switch it is not
    // connected at all, so the old line does not stay in use under new settings.
    EXPECT_FALSE(SetupComPort(driver));
    EXPECT_FALSE(driver.Connected());
    // The device path and a colon come before the reason, so the message tells which setting is
    // wrong.
    EXPECT_TRUE(driver.Error().startsWith(QStringLiteral("/dev/no-such-reader: "))) << driver.Error().toStdString();
}

} // namespace

namespace {

// No answerer exists in this test, so the end of the program is real and has to happen in a child
// process.
TEST(ServiceModeDeathTest, WithoutAHookTheBoxEndsTheProgram)
{
    // In this style the child starts the test program anew instead of only forking, which matters
    // when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TfisNTEventLog::SetSink([](const QString&, const QString& text) {
                // The text goes to stderr because that is the output the death test compares. Only
                // the part before the first CR is printed, which leaves out the further lines of
                // the log entry.
                std::fprintf(stderr, "logged: %s\n", qUtf8Printable(text.section(u'\r', 0, 0)));
            });
            PrgIni().ServiceMode = true;
            PrfStd().Alert(QStringLiteral("rsX=Nincs kapcsolat"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "logged: Nincs kapcsolat");
}

} // namespace

namespace {

// Checks the answerer itself, since the other tests rely on its queue, its default answers and its
// failure report.
TEST(MessageBoxAnswererTest, AnswersInOrderAndFailsOnAnUnexpectedBoxWhenAsked)
{
    TTestInstallation installation;
    TMessageBoxAnswerer answerer;
    // Answers are used in the order they were queued: the first box gets "no" and the second
    // "cancel".
    answerer.Answer(mrNo);
    answerer.Answer(mrCancel);
    EXPECT_EQ(PrfStd().MessageBox(QStringLiteral("1"), mtWarning, mbYes | mbNo, 0), mrNo);
    EXPECT_EQ(PrfStd().MessageBox(QStringLiteral("2"), mtWarning, mbOK | mbCancel, 2), mrCancel);
    // Only two buttons are shown, so 3 is no place among them; counted from 0 in the fixed order
    // of all buttons (Igen, Nem, Rendben, Pardon) it is cancel.
    EXPECT_EQ(PrfStd().MessageBox(QStringLiteral("3"), mtWarning, mbOK | mbCancel, 3), mrCancel)
        << "the default button answers when the queue is empty";
    answerer.FailOnUnexpectedBoxes();
    // The macro expects the failure that the answerer reports and keeps it from failing this test.
    EXPECT_NONFATAL_FAILURE(PrfStd().ShowMsg(QStringLiteral("váratlan")), "unexpected message box: váratlan");
    // The unexpected box is recorded like the three before it, so the count is 4.
    EXPECT_EQ(answerer.Boxes().size(), 4U);
}

} // namespace

#include "TPrfStdDialogs_test.moc"
