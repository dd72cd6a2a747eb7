// "FTP állomány átvitel" against an FTP server on the loopback: a file there
// and back byte for byte, a refused login, the password kept out of the log,
// a failed fetch that keeps the local file, the folders' separators, the
// profiles and the stored login, and a dial-up entry on a machine without
// a dial-up device.
#include "app/exchangewindows/ftp/TFrmFtp01.h"

#include "base/core/TPrfStd.h"
#include "base/params/ParamSecret.h"
#include "platform/RegistryStore.h"
#include "tests/kit/FtpPeer.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Fills the fields of the FTP window, clicks its buttons and judges the outcome by Done(), the log
// lines and the files on both sides. Checks follow a click at once, so the tests count on the
// transfer having ended when click() returns. The login tests need no server: they pass a
// seven-field TFtpLogin through a window, a profile file and the registry store, and compare the
// fields at the other end. Each fixture holds its own installation, whose root folder takes the
// files a test writes.
const QString User = QStringLiteral("atvevo");
const QString Password = QStringLiteral("Tit0k-jelszo");

// A file that cannot be opened reads as empty bytes, the same as an empty file. Tests that must
// know a file is absent ask QFile::exists or list the folder instead.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FtpTransfer : public ::testing::Test {
protected:
    // TestApplication() comes first because the tests build widgets, which need a QApplication. A
    // skip here leaves SetUp at once and the test body does not run, so the unset paths below do
    // no harm.
    void SetUp() override
    {
        TestApplication();
        if (!FtpPeer::Available())
            GTEST_SKIP() << "python3-pyftpdlib is not installed";
        // Both folders end in a slash because file names are appended to them directly, as in
        // local_ + "adat.zip".
        home_ = installation_.RootDir() + QStringLiteral("ftphome/");
        local_ = installation_.RootDir() + QStringLiteral("helyi/");
        QDir().mkpath(local_);
    }

    // The window logged in to the peer for the file "adat.zip".
    void Fill(TFrmFtp01& window, const FtpPeer& peer, const QString& password = Password)
    {
        window.SioServer->setText(peer.Server());
        window.SioUser->setText(User);
        window.SioPassword->setText(password);
        // With no server folder the file belongs straight under home_, which is where the refused
        // tests look for it. A test that wants a subfolder sets SioDir after Fill.
        window.SioDir->setText(QString());
        window.SioLocalDir->setText(local_);
        window.SioFile->setText(QStringLiteral("adat.zip"));
    }
    // The assertion leaves only this helper when it fails, not the calling test. The file is
    // flushed and closed as the local QFile goes out of scope.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // One string lets a test look for part of a line; LogLines().contains() matches whole lines
    // only.
    static QString Joined(const TFrmFtp01& window) { return window.LogLines().join(u'\n'); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString home_, local_;
};

TEST_F(FtpTransfer, FiveMegabytesGoThereAndComeBackByteForByte)
{
    FtpPeer peer(home_, User, Password);
    QDir().mkpath(home_ + QStringLiteral("be"));
    // 5 * 1024 * 1024 is 5242880, the count the log line must show below.
    QByteArray bytes(5 * 1024 * 1024, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generator(146);
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    bytes[100] = '\r';  // no line ending is touched: image transfer
    bytes[101] = '\n';
    Write(local_ + QStringLiteral("adat.zip"), bytes);

    TFrmFtp01 window;
    Fill(window, peer);
    window.SioDir->setText(QStringLiteral("be/"));
    // The prefix goes on the server's name only: "be/" + "1234_" + "adat.zip" there, plain
    // "adat.zip" in the local folder.
    window.RemotePrefix = QStringLiteral("1234_");
    window.BtnKuld->click();
    EXPECT_TRUE(window.Done()) << qPrintable(Joined(window));
    EXPECT_EQ(Read(home_ + QStringLiteral("be/1234_adat.zip")), bytes) << "server folder + prefix + name";
    EXPECT_TRUE(window.LogLines().contains(QStringLiteral("5242880 bytes transferred...")));
    EXPECT_TRUE(window.LogLines().contains(QStringLiteral("Session Connected, error = 0")));
    EXPECT_TRUE(window.LogLines().contains(QStringLiteral("Session Closed, error = 0")));
    EXPECT_TRUE(window.LogLines().contains(QStringLiteral("No error")));
    EXPECT_GE(window.LogLines().count(QStringLiteral("Executing Requested Command")), 2);
    EXPECT_TRUE(Joined(window).contains(QStringLiteral("Transferring "))) << "the progress";
    EXPECT_TRUE(window.BtnKuld->isEnabled() && window.SioServer->isEnabled()) << "idle again";

    // Without the local copy, equal bytes after the fetch can only have come from the server.
    QFile::remove(local_ + QStringLiteral("adat.zip"));
    // The prefix is still set, so this asks for be/1234_adat.zip, the file just sent, and saves it
    // without the prefix.
    window.BtnFogad->click();
    EXPECT_TRUE(window.Done()) << qPrintable(Joined(window));
    EXPECT_EQ(Read(local_ + QStringLiteral("adat.zip")), bytes);
    EXPECT_EQ(QDir(local_).entryList(QDir::Files), QStringList{QStringLiteral("adat.zip")}) << "no temporary left";
}

TEST_F(FtpTransfer, ARefusedLoginIsLoggedAndTransfersNothing)
{
    FtpPeer peer(home_, User, Password);
    Write(local_ + QStringLiteral("adat.zip"), "adat");
    TFrmFtp01 window;
    Fill(window, peer, QStringLiteral("rossz-jelszo"));
    window.BtnKuld->click();
    EXPECT_FALSE(window.Done());
    const QString log = Joined(window);
    // 530 is the FTP reply for a login not accepted, and 67 is libcurl's own code for a denied
    // login. The log has to carry both.
    EXPECT_TRUE(log.contains(QStringLiteral("StatusCode = 530"))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("Error = 67 ("))) << qPrintable(log);
    // The single command is the login itself. A successful send logs at least two, so a second one
    // here would mean the put was tried after the refusal.
    EXPECT_EQ(window.LogLines().count(QStringLiteral("Executing Requested Command")), 1) << "no put after it";
    EXPECT_FALSE(log.contains(QStringLiteral("rossz-jelszo")));
    EXPECT_FALSE(QFile::exists(home_ + QStringLiteral("adat.zip")));
    EXPECT_TRUE(window.BtnKuld->isEnabled());
}

// The server says the password back in its answer to the login: the log,
// libcurl's own lines among it, shows "*****".
TEST_F(FtpTransfer, ThePasswordNeverReachesTheLog)
{
    // The last argument makes the peer repeat the password in its reply, so hiding it only in the
    // window's own lines would not be enough.
    FtpPeer peer(home_, User, Password, QStringLiteral("Udv, a jelszavad: ") + Password);
    Write(local_ + QStringLiteral("adat.zip"), "adat");
    TFrmFtp01 window;
    Fill(window, peer);
    window.BtnKuld->click();
    // This must stop the test on failure: a session that broke off early might not have logged the
    // password at all, and the checks for its absence would prove nothing.
    ASSERT_TRUE(window.Done()) << qPrintable(Joined(window));
    const QString log = Joined(window);
    EXPECT_FALSE(log.contains(Password)) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("Udv, a jelszavad: *****"))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral("PASS *****"))) << qPrintable(log);
    // The memo on the screen is checked apart from LogLines(), since the user sees that text.
    EXPECT_FALSE(window.Memo->toPlainText().contains(Password));
}

TEST_F(FtpTransfer, AFailedFetchKeepsTheLocalFile)
{
    FtpPeer peer(home_, User, Password);
    Write(local_ + QStringLiteral("adat.zip"), "a korábbi állomány");
    TFrmFtp01 window;
    Fill(window, peer);
    window.BtnFogad->click();  // the server has no such file
    EXPECT_FALSE(window.Done());
    // 550 is the FTP reply for a file that is not available.
    EXPECT_TRUE(Joined(window).contains(QStringLiteral("StatusCode = 550"))) << qPrintable(Joined(window));
    // The old content survives only if the fetch does not open the target for writing before the
    // server has delivered. The listing after it shows that no partial file stays behind either.
    EXPECT_EQ(Read(local_ + QStringLiteral("adat.zip")), QByteArray("a korábbi állomány"));
    EXPECT_EQ(QDir(local_).entryList(QDir::Files), QStringList{QStringLiteral("adat.zip")});
}

TEST_F(FtpTransfer, ADialUpEntryOnAMachineWithoutADeviceEndsBeforeTheServer)
{
    FtpPeer peer(home_, User, Password);
    Write(local_ + QStringLiteral("adat.zip"), "adat");
    TFrmFtp01 window;
    Fill(window, peer);
    window.SioRas->setCurrentText(QStringLiteral("Szolgaltato"));
    window.BtnKuld->click();
    EXPECT_FALSE(window.Done());
    // The whole log is compared, not searched: one line and no session line, so the run ended at
    // the dial-up step.
    EXPECT_EQ(window.LogLines(), QStringList{QStringLiteral("RAS Error 608")});
    // LastBox() needs a box to exist, so the count is asserted first.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("608 "))) << qPrintable(boxes_.LastBox().Text);
    EXPECT_FALSE(QFile::exists(home_ + QStringLiteral("adat.zip")));
    EXPECT_TRUE(window.BtnKuld->isEnabled());
}

TEST(FtpWindowFolders, LeavingAFolderAddsItsSeparatorOnce)
{
    TestApplication();
    TTestInstallation installation;
    struct TCase {
        QString typed, left;
    };
    // A missing separator is added as a slash, an existing slash or backslash is kept as it is,
    // and an empty folder stays empty, since a lone slash would name the root instead.
    const TCase cases[] = {{QStringLiteral("users/autoftp"), QStringLiteral("users/autoftp/")},
                           {QStringLiteral("users/autoftp/"), QStringLiteral("users/autoftp/")},
                           {QStringLiteral("C:\\mentes\\"), QStringLiteral("C:\\mentes\\")},
                           {QString(), QString()}};
    TFrmFtp01 window;
    for (const TCase& item : cases) {
        for (QLineEdit* folder : {window.SioDir, window.SioLocalDir}) {
            folder->setText(item.typed);
            // setText() does not emit editingFinished; Qt does that on Enter or on loss of focus.
            // The test emits it to stand for leaving the field.
            emit folder->editingFinished();
            EXPECT_EQ(folder->text(), item.left) << qPrintable(folder->objectName() + u' ' + item.typed);
        }
    }
}

class FtpLogins : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
    static TFtpLogin Sample()
    {
        TFtpLogin login;
        // The order is that of the record's fields, with the password third. Its "ő" does not
        // exist in Latin-1, so a password passed through that encoding would not come back equal.
        login.Fields = {QStringLiteral("felhasznalo"), QStringLiteral("ftp.pelda.hu"), QStringLiteral("Jelszó-ő1"),
                        QStringLiteral("kozos/"),      QStringLiteral("/home/mentes/"), QStringLiteral("Tárcsázó"),
                        QStringLiteral("DEMO.ZIP")};
        return login;
    }
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

// A profile saved by the window comes back whole in another; the file and
// the stored login hold the password sealed only.
TEST_F(FtpLogins, AProfileAndTheStoredLoginRoundTripWithThePasswordSealed)
{
    const QString profile = installation_.RootDir() + QStringLiteral("tavoli.ftp");
    {
        TFrmFtp01 window;
        window.SetLogin(Sample());
        WriteFtpProfile(profile, window.Login());
        window.show();
        window.BtnPardon->click();  // leaving stores the login of the machine
    }
    const QByteArray file = Read(profile);
    // The sealed form of one letter is as long as that of the nine-character password, so the
    // file's size does not tell the password's length.
    EXPECT_EQ(file.size(), TFtpLogin::RecordSize + EncodeSecret(QStringLiteral("x")).size());
    EXPECT_FALSE(file.contains("felhasznalo")) << "the record is scrambled";
    EXPECT_TRUE(IsSealedSecret(QString::fromLatin1(file.mid(TFtpLogin::RecordSize))));

    TFrmFtp01 loaded;
    EXPECT_EQ(loaded.Login().Fields, Sample().Fields) << "the machine's login at the start";
    // The new window already shows the same login from the store. Emptying it first makes the next
    // comparison depend on the profile alone.
    loaded.SetLogin({});
    ASSERT_TRUE(loaded.LoadProfile(profile));
    EXPECT_EQ(loaded.Login().Fields, Sample().Fields);

    const RegistryStore store = PrfStd().RegistryStoreOf(TRegRoot::LocalMachine);
    const auto record = store.ReadValue(FtpLoginKey(), QStringLiteral("LoginParam"));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->Data.size(), 287);
    // The sizes fit seven fields of 41 bytes, a length byte and up to 40 characters: 7 * 41 = 287.
    // The third field starts at 2 * 41 = 82, so a zero there is a password of length 0.
    EXPECT_EQ(record->Data[82], '\0') << "the password field is empty";
    // Unlike the profile, the record in the registry is not scrambled, and the server's name can
    // be read in it.
    EXPECT_TRUE(record->Data.contains("ftp.pelda.hu"));
    EXPECT_TRUE(IsSealedSecret(store.ReadString(FtpLoginKey(), QStringLiteral("LoginSecret")).value_or(QString())));
    // Only the ASCII start of the password is searched for, so the encoding of its accented
    // letters does not matter.
    EXPECT_FALSE(Read(store.FileName()).contains("Jelsz")) << "no password in the clear";
}

// "&Pardon", Esc and the window's close each leave the window and store
// the login.
TEST_F(FtpLogins, EveryWayOutStoresTheLogin)
{
    const std::pair<const char*, std::function<void(TFrmFtp01&)>> ways[] = {
        {"Pardon", [](TFrmFtp01& window) { window.BtnPardon->click(); }},
        {"Esc",
         [](TFrmFtp01& window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&window, &escape);
         }},
        {"close", [](TFrmFtp01& window) { window.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        TFrmFtp01 window;
        TFtpLogin login = Sample();
        // Each way out stores a different user, so a login left by the round before cannot pass
        // for this one.
        login.Fields[TFtpLogin::User] = QString::fromLatin1(name);
        window.SetLogin(login);
        window.show();
        leave(window);
        EXPECT_FALSE(window.isVisible()) << name;
        EXPECT_EQ(LoadFtpLogin().Fields, login.Fields) << name;
    }
}

// A login or a profile whose password was written plain is read and written
// again sealed.
TEST_F(FtpLogins, APlainPasswordIsReadAndWrittenAgainSealed)
{
    RegistryStore store = PrfStd().RegistryStoreOf(TRegRoot::LocalMachine);
    // Record(true) keeps the password inside the record and Record(false) leaves its field empty.
    // Writing the first sets up the plain form.
    ASSERT_TRUE(store.WriteBinary(FtpLoginKey(), QStringLiteral("LoginParam"), Sample().Record(true)));
    // This load also rewrites the store: the record read next has lost its password, and the
    // second load must get it from the sealed value.
    EXPECT_EQ(LoadFtpLogin().Fields, Sample().Fields);
    const auto record = store.ReadValue(FtpLoginKey(), QStringLiteral("LoginParam"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Data, Sample().Record(false));
    EXPECT_EQ(LoadFtpLogin().Fields, Sample().Fields) << "the sealed password opens";

    // A plain profile: the scrambled record alone, password in it.
    const QString profile = installation_.RootDir() + QStringLiteral("regi.ftp");
    WriteFtpProfile(profile, Sample());
    QByteArray bytes = Read(profile).left(TFtpLogin::RecordSize);
    // Put the password into the record's field under the same scramble.
    const QByteArray unsealed = Sample().Record(true), empty = Sample().Record(false);
    // The scramble is an XOR, so its key byte k cancels out of the way: (e ^ k) ^ e ^ u = u ^ k.
    // Where the two records agree the byte stays as it was.
    for (int i = 0; i < TFtpLogin::RecordSize; ++i)
        bytes[i] = char(quint8(bytes[i]) ^ quint8(empty[i]) ^ quint8(unsealed[i]));
    {
        // WriteOnly truncates the file, so the sealed tail goes. The block closes it before the
        // profile is read.
        QFile out(profile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    EXPECT_EQ(ReadFtpProfile(profile).Fields, Sample().Fields);
    EXPECT_GT(Read(profile).size(), TFtpLogin::RecordSize) << "written again with the password sealed";
    EXPECT_EQ(ReadFtpProfile(profile).Fields, Sample().Fields);
}

TEST_F(FtpLogins, AProfileOfAnotherFormIsRefusedAndTheFieldsStay)
{
    const QString good = installation_.RootDir() + QStringLiteral("jo.ftp");
    WriteFtpProfile(good, Sample());
    const QByteArray bytes = Read(good);
    QByteArray longField = bytes;
    // 41 is one more than a field holds. The byte becomes 0x29 ^ 0xA5 = 0x8C, where the sample's
    // 11-letter user had 0x0B ^ 0xA5 = 0xAE.
    longField[0] = char(quint8(41) ^ quint8(0xA5));  // a length byte of 41 under the scramble
    QByteArray badTail = bytes;
    // The record itself stays good here; only the sealed text behind it is damaged, and that alone
    // must refuse the profile.
    badTail[TFtpLogin::RecordSize + 5] = '!';
    struct TCase {
        const char* name;
        QByteArray bytes;
    };
    // A bare record of full length is the accepted plain form, so the short case has to be one
    // byte less than that.
    const TCase cases[] = {{"short", bytes.left(TFtpLogin::RecordSize - 1)},
                           {"long field", longField},
                           {"not sealed after", badTail},
                           {"empty", QByteArray()}};
    TFrmFtp01 window;
    TFtpLogin shown = Sample();
    // This user differs from the one in the files, so fields taken over from a refused profile
    // would show.
    shown.Fields[TFtpLogin::User] = QStringLiteral("marad");
    for (const TCase& item : cases) {
        const QString profile = installation_.RootDir() + QString::fromLatin1(item.name) + QStringLiteral(".ftp");
        {
            QFile out(profile);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(item.bytes);
        }
        window.SetLogin(shown);
        EXPECT_FALSE(window.LoadProfile(profile)) << item.name;
        EXPECT_EQ(window.LogLines().constLast(), QStringLiteral("Hibás profil: ") + profile) << item.name;
        EXPECT_EQ(window.Login().Fields, shown.Fields) << item.name;
    }
    window.SetLogin(shown);
    EXPECT_FALSE(window.LoadProfile(installation_.RootDir() + QStringLiteral("nincs.ftp")));
    EXPECT_TRUE(window.LogLines().constLast().contains(QStringLiteral("nincs.ftp")));
    EXPECT_EQ(window.Login().Fields, shown.Fields);
}

} // namespace
