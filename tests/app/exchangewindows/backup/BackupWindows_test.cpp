// "Adat mentés" and "Adat visszamentés" as the menu opens them on the demo
// company: the company saved by BACK comes back by REST after a change, a
// command file drives the backup, and the choices the windows offer.
#include "app/exchangewindows/backup/BackupWindows.h"

#include "app/exchangewindows/ftp/TFrmFtp01.h"
#include "app/frames/functions/Openers.h"
#include "app/vouchers/procedures/DataBackup.h"
#include "base/records/TTopFile.h"
#include "base/params/ParamSecret.h"
#include "base/tables/AltNames.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/FtpPeer.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The tests work on the logged-in demo company and use the number of partners as their witness:
// count, back up, add a partner, restore, and the count has to be the first one again.
class BackupWindowsTest : public ScriptedWindowTest {
protected:
    static QString Partners() { return PrgIni().DataDir + QStringLiteral("UGYFEL") + PrgIni().YearText + QStringLiteral(".BDT"); }
    static int PartnerCount()
    {
        // The file is opened for this one count and closed on return, so each count is read afresh
        // and the test holds no handle on the table while a restore replaces it.
        TTopFile partners(PrgIni().DataDir, QStringLiteral("UGYFEL") + PrgIni().YearText + QStringLiteral(".BDT"), -2,
                          nullptr);
        return partners.RecordCount();
    }
    template <class T>
    static QPointer<T> Open(const char* code, QWidget* owner)
    {
        // The window is made by the factory registered for the menu code, so the code's
        // registration is tested along with it. An unknown code or a window of another type gives
        // a null pointer, which callers assert on.
        const TFunctionFactory factory = FunctionFactory(QString::fromLatin1(code));
        EXPECT_TRUE(factory) << code;
        QPointer<T> window = factory ? qobject_cast<T*>(factory(owner)) : nullptr;
        EXPECT_NE(window, nullptr) << code;
        if (window) {
            // A closed window deletes itself, and the QPointer then turns null. Callers must
            // therefore check the pointer after any click that may close the window.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        return window;
    }
    static void AddPartner(const char* code)
    {
        TTopFile file(PrgIni().DataDir, QStringLiteral("UGYFEL") + PrgIni().YearText + QStringLiteral(".BDT"), 0,
                      nullptr);
        schema::UGYFEL_Record partner{};
        // Text fields in the record are padded with blanks, so the whole record is filled with
        // them before the six characters of the code go in.
        std::memset(&partner, ' ', sizeof partner);
        std::memcpy(partner.kod, code, 6);
        uint8_t key[255] = {};
        ASSERT_TRUE(file.btrv(engine::op::kInsert, &partner, 0, key));
    }
    // The zip's log after the run, closed as read.
    static void CloseTheLog()
    {
        // This has to be called before the click that starts the run: the log is modal and the
        // click does not return until it is closed.
        WhenModal<QDialog>([](QDialog* log) { log->reject(); });
    }
};

TEST_F(BackupWindowsTest, TheCompanySavedByBackComesBackByRest)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    ASSERT_TRUE(QFile::exists(PrgIni().ProgramDir + QStringLiteral("MENTPARA.DAT")));
    const QString folder = installation_.RootDir() + QStringLiteral("mentes");
    QDir().mkpath(folder);
    // The count is taken before the backup and must not be zero, or a restore that emptied the
    // table could pass unnoticed.
    const int partners = PartnerCount();
    ASSERT_GT(partners, 0);

    QPointer<TBackForm> back = Open<TBackForm>("BACK", &main);
    ASSERT_TRUE(back);
    // Without a support server the package goes nowhere else; the two
    // ticks exclude each other, the last one wins.
    EXPECT_FALSE(back->CbFtp->isEnabled());
    // Each tick has to clear the other box, tried in both directions. setChecked() works on a
    // disabled box as well, so this needs no support server.
    back->CbTobbLemez->setChecked(true);
    back->CbFtp->setChecked(true);
    EXPECT_FALSE(back->CbTobbLemez->isChecked());
    back->CbTobbLemez->setChecked(true);
    EXPECT_FALSE(back->CbFtp->isChecked());
    // With both boxes clear the run writes one package file, which is what is looked for below.
    back->CbTobbLemez->setChecked(false);
    back->BackDir->setText(folder);  // the separator comes with the run
    CloseTheLog();
    back->BtnRendben->click();
    const QString package = vouchers::BackupPackageName(folder, PrgIni().DataDir);
    ASSERT_TRUE(QFile::exists(package)) << Boxes();
    // The window may be hidden already but not yet deleted, so either state counts as closed.
    EXPECT_TRUE(!back || !back->isVisible()) << "the window closes after the run";

    // A partner more after the backup.
    {
        TTopFile file(PrgIni().DataDir, QStringLiteral("UGYFEL") + PrgIni().YearText + QStringLiteral(".BDT"), 0,
                      nullptr);
        schema::UGYFEL_Record partner{};
        std::memset(&partner, ' ', sizeof partner);
        std::memcpy(partner.kod, "ZZ9999", 6);
        uint8_t key[255] = {};
        ASSERT_TRUE(file.btrv(engine::op::kInsert, &partner, 0, key));
    }
    // Without this check a partner that was never added would make the restore look successful.
    ASSERT_EQ(PartnerCount(), partners + 1);

    QPointer<TRestForm> rest = Open<TRestForm>("REST", &main);
    ASSERT_TRUE(rest);
    EXPECT_FALSE(rest->RbFtp->isEnabled());
    EXPECT_TRUE(rest->RbLocal->isChecked());
    // No option ticked: nothing to start.
    ASSERT_EQ(rest->Options->count(), 3);
    EXPECT_EQ(rest->Options->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(rest->BtnRendben->isEnabled());
    // The first option is the only one ticked, so clearing it leaves nothing selected and the
    // button must go off, then come back with the tick.
    rest->Options->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(rest->BtnRendben->isEnabled());
    rest->Options->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(rest->BtnRendben->isEnabled());
    rest->RestDir->setText(folder + u'/');
    CloseTheLog();
    rest->BtnRendben->click();
    // The restored table is the one from before ZZ9999 was added, so the count drops back by one.
    EXPECT_EQ(PartnerCount(), partners) << Boxes();
    EXPECT_TRUE(!rest || !rest->isVisible());
    main.close();
}

TEST_F(BackupWindowsTest, ACommandFileDrivesTheBackup)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString folder = installation_.RootDir() + QStringLiteral("script/");
    QDir().mkpath(folder);
    // The last command of the script presses the button, and the log opens inside RunScript(), so
    // its closing is arranged beforehand.
    CloseTheLog();
    // The three commands open the window, fill in the folder and press the button, by the same
    // code and control names the other tests use. A command that fails is expected to show in the
    // returned list.
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate BACK"),
                                                    QStringLiteral("BackForm.BackDir.text ") + folder,
                                                    QStringLiteral("BackForm.BtnRendben.click")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
    EXPECT_TRUE(QFile::exists(vouchers::BackupPackageName(folder, PrgIni().DataDir))) << Boxes();
    main.close();
}

TEST_F(BackupWindowsTest, AMultiDiskBackupComesBackFromItsPieces)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString medium = installation_.RootDir() + QStringLiteral("lemez/");
    QDir().mkpath(medium);
    const int partners = PartnerCount();

    QPointer<TBackForm> back = Open<TBackForm>("BACK", &main);
    ASSERT_TRUE(back);
    // With this box ticked the backup is written as numbered pieces, counted from 1, and no file
    // of the plain package name appears on the medium.
    back->CbTobbLemez->setChecked(true);
    back->BackDir->setText(medium);
    CloseTheLog();
    back->BtnRendben->click();
    const QString package = vouchers::BackupPackageName(medium, PrgIni().DataDir);
    EXPECT_FALSE(QFile::exists(package)) << "the medium holds the pieces only";
    ASSERT_TRUE(QFile::exists(vouchers::PackagePieceName(medium, package, 1))) << Boxes();

    {
        TTopFile file(PrgIni().DataDir, QStringLiteral("UGYFEL") + PrgIni().YearText + QStringLiteral(".BDT"), 0,
                      nullptr);
        schema::UGYFEL_Record partner{};
        std::memset(&partner, ' ', sizeof partner);
        std::memcpy(partner.kod, "ZZ9998", 6);
        uint8_t key[255] = {};
        ASSERT_TRUE(file.btrv(engine::op::kInsert, &partner, 0, key));
    }
    QPointer<TRestForm> rest = Open<TRestForm>("REST", &main);
    ASSERT_TRUE(rest);
    // The restore gets only the folder; nothing tells it that the backup is in pieces.
    rest->RestDir->setText(medium);
    CloseTheLog();
    rest->BtnRendben->click();
    EXPECT_EQ(PartnerCount(), partners) << Boxes();
    main.close();
}

// The program holds the other-language names file open, as the manager
// window opens it: the restore replaces it all the same and opens it again.
TEST_F(BackupWindowsTest, TheOpenNamesFileIsRestoredAndOpenAgain)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString names = QStringLiteral("ALTNEV") + PrgIni().YearText + QStringLiteral(".BDT");
    auto file = std::make_unique<TTopFile>(nullptr);
    file->Open(PrgIni().DataDir, names, QString(), 0);
    // The status is checked before the file is handed over, since `file` is empty after the move
    // and the program owns it from there on.
    ASSERT_EQ(file->Status, 0);
    SetAltNamesFile(std::move(file));
    // The guard lets go of the names file on every way out, a failed ASSERT included, so the next
    // test does not find this company's file still open.
    const auto close = qScopeGuard([] { SetAltNamesFile(nullptr); });
    const QString folder = installation_.RootDir() + QStringLiteral("mentes/");
    QDir().mkpath(folder);
    const int partners = PartnerCount();
    QPointer<TBackForm> back = Open<TBackForm>("BACK", &main);
    ASSERT_TRUE(back);
    back->BackDir->setText(folder);
    CloseTheLog();
    back->BtnRendben->click();
    AddPartner("ZZ9996");

    QPointer<TRestForm> rest = Open<TRestForm>("REST", &main);
    ASSERT_TRUE(rest);
    rest->RestDir->setText(folder);
    CloseTheLog();
    rest->BtnRendben->click();
    EXPECT_EQ(PartnerCount(), partners) << Boxes();
    // The partner count shows that the restore went through; this shows that the program has its
    // names file open again afterwards.
    EXPECT_TRUE(AltNamesFileOpen());
    main.close();
}

// The support account on an FTP server of the test: BACK sends the package
// after a successful backup through "FTP állomány átvitel", REST fetches it
// and goes on only when the fetch ended with the whole file.
TEST_F(BackupWindowsTest, TheSupportAccountTakesTheBackupAndGivesItBack)
{
    if (!FtpPeer::Available())
        GTEST_SKIP() << "python3-pyftpdlib is not installed";
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QString home = installation_.RootDir() + QStringLiteral("ftphome/");
    // The upload goes into this folder under the server's home, so it has to exist before the
    // window connects.
    QDir().mkpath(home + QStringLiteral("users/autoftp"));
    FtpPeer peer(home, QStringLiteral("AutoFtp"), QStringLiteral("k7rqw405"));
    // Sysr() is global. The guard copies it before the next lines change it and puts it back on
    // every exit, so later tests see no support server.
    const auto restore = qScopeGuard([saved = Sysr()] { Sysr() = saved; });
    Sysr().SupportFtpHost = peer.Server();
    // The server gets the plain password and the settings the encoded one, the form in which the
    // program expects to find it.
    Sysr().SupportFtpPassword = EncodeSecret(QStringLiteral("k7rqw405"));
    Sysr().InstallationNumber = 4711;
    const QString folder = installation_.RootDir() + QStringLiteral("mentes/");
    QDir().mkpath(folder);
    const int partners = PartnerCount();

    QPointer<TBackForm> back = Open<TBackForm>("BACK", &main);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->CbFtp->isEnabled());
    back->CbFtp->setChecked(true);
    back->BackDir->setText(folder);
    // The handler runs inside the click below and collects the window's values here; they are
    // compared once the click has returned.
    QStringList offered;
    WhenModal<TFrmFtp01>([&](TFrmFtp01* ftp) {
        offered = {ftp->SioServer->text(), ftp->SioUser->text(), ftp->SioDir->text(), ftp->RemotePrefix};
        // After a backup only sending makes sense, so receiving and the two options are switched
        // off by the opener. They must still be off when the transfer has ended.
        EXPECT_FALSE(ftp->BtnFogad->isEnabled() || ftp->XbMent->isEnabled() || ftp->XbTolt->isEnabled());
        EXPECT_TRUE(QFile::exists(ftp->SioLocalDir->text() + ftp->SioFile->text())) << "after the backup";
        ftp->BtnKuld->click();
        EXPECT_TRUE(ftp->Done()) << qPrintable(ftp->LogLines().join(u'\n'));
        EXPECT_FALSE(ftp->BtnFogad->isEnabled()) << "what the opener disabled stays so";
        ftp->reject();
    });
    CloseTheLog();  // the backup's log comes before the window
    back->BtnRendben->click();
    EXPECT_EQ(offered, (QStringList{peer.Server(), QStringLiteral("AutoFtp"), QStringLiteral("users/autoftp/"),
                                    QStringLiteral("4711_")}));
    const QString package = vouchers::BackupPackageName(folder, PrgIni().DataDir);
    // The name on the server is the installation number, an underscore and the package's file
    // name. The prefix keeps packages of different installations apart in the shared folder.
    const QString sent = home + QStringLiteral("users/autoftp/4711_") + QFileInfo(package).fileName();
    ASSERT_TRUE(QFile::exists(sent)) << Boxes() << qPrintable(QDir(home + QStringLiteral("users/autoftp")).entryList().join(u' '));
    {
        // The sent copy has to match the local package byte for byte; its existence alone would
        // not show a cut-off transfer.
        QFile a(sent), b(package);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), b.readAll());
    }
    AddPartner("ZZ9997");

    // The restore asks for the name the backup sent; while the server holds
    // none, nothing is restored.
    const QString held = sent + QStringLiteral(".tartalek");
    // Renaming the file on the server makes the first fetch fail without touching the connection
    // or the account.
    ASSERT_TRUE(QFile::rename(sent, held));
    const auto fetch = [&](bool expectDone) {
        QPointer<TRestForm> rest = Open<TRestForm>("REST", &main);
        ASSERT_TRUE(rest);
        ASSERT_TRUE(rest->RbFtp->isEnabled());
        rest->RbFtp->setChecked(true);
        // The package comes from the server, so the local folder is not asked for.
        EXPECT_FALSE(rest->RestDir->isEnabled());
        WhenModal<TFrmFtp01>([expectDone](TFrmFtp01* ftp) {
            EXPECT_FALSE(ftp->BtnKuld->isEnabled());
            ftp->BtnFogad->click();
            EXPECT_EQ(ftp->Done(), expectDone) << qPrintable(ftp->LogLines().join(u'\n'));
            ftp->reject();
            // The restore's log comes after the window.
            if (expectDone)
                CloseTheLog();
        });
        rest->BtnRendben->click();
        // After a failed fetch the window may still be open and is closed here; after a restore it
        // may have deleted itself, and the pointer is null.
        if (rest)
            rest->close();
    };
    fetch(false);
    // The added partner is still there, so the failed fetch left the company's data alone.
    EXPECT_EQ(PartnerCount(), partners + 1) << "a failed fetch restores nothing";
    ASSERT_TRUE(QFile::rename(held, sent));
    fetch(true);
    EXPECT_EQ(PartnerCount(), partners) << Boxes();
    // The fetched package was put into the temporary folder under the same name the backup uses,
    // so that name is the one looked for.
    EXPECT_FALSE(QFile::exists(vouchers::BackupPackageName(QDir::tempPath() + u'/', PrgIni().DataDir)))
        << "the fetched package does not stay in the temporary folder";
    main.close();
}

} // namespace
