// "Adat mentés" and "Adat visszamentés" as the menu opens them on the demo
// company: the company saved by BACK comes back by REST after a change, a
// command file drives the backup, and the choices the windows offer.
#include "app/exchangewindows/backup/BackupWindows.h"

#include "app/frames/functions/Openers.h"
#include "app/vouchers/procedures/DataBackup.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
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

#include <gtest/gtest.h>

#include <cstring>

namespace {

class BackupWindowsTest : public ScriptedWindowTest {
protected:
    static QString Partners() { return PrgIni().DataDir + QStringLiteral("UGYFEL") + PrgIni().YearText + QStringLiteral(".BDT"); }
    static int PartnerCount()
    {
        TTopFile partners(PrgIni().DataDir, QStringLiteral("UGYFEL") + PrgIni().YearText + QStringLiteral(".BDT"), -2,
                          nullptr);
        return partners.RecordCount();
    }
    template <class T>
    static QPointer<T> Open(const char* code, QWidget* owner)
    {
        const TFunctionFactory factory = FunctionFactory(QString::fromLatin1(code));
        EXPECT_TRUE(factory) << code;
        QPointer<T> window = factory ? qobject_cast<T*>(factory(owner)) : nullptr;
        EXPECT_NE(window, nullptr) << code;
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        }
        return window;
    }
    // The zip's log after the run, closed as read.
    static void CloseTheLog()
    {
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
    const int partners = PartnerCount();
    ASSERT_GT(partners, 0);

    QPointer<TBackForm> back = Open<TBackForm>("BACK", &main);
    ASSERT_TRUE(back);
    // Without a support server the package goes nowhere else; the two
    // ticks exclude each other, the last one wins.
    EXPECT_FALSE(back->CbFtp->isEnabled());
    back->CbTobbLemez->setChecked(true);
    back->CbFtp->setChecked(true);
    EXPECT_FALSE(back->CbTobbLemez->isChecked());
    back->CbTobbLemez->setChecked(true);
    EXPECT_FALSE(back->CbFtp->isChecked());
    back->CbTobbLemez->setChecked(false);
    back->BackDir->setText(folder);  // the separator comes with the run
    CloseTheLog();
    back->BtnRendben->click();
    const QString package = vouchers::BackupPackageName(folder, PrgIni().DataDir);
    ASSERT_TRUE(QFile::exists(package)) << Boxes();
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
    ASSERT_EQ(PartnerCount(), partners + 1);

    QPointer<TRestForm> rest = Open<TRestForm>("REST", &main);
    ASSERT_TRUE(rest);
    EXPECT_FALSE(rest->RbFtp->isEnabled());
    EXPECT_TRUE(rest->RbLocal->isChecked());
    // No option ticked: nothing to start.
    ASSERT_EQ(rest->Options->count(), 3);
    EXPECT_EQ(rest->Options->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(rest->BtnRendben->isEnabled());
    rest->Options->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(rest->BtnRendben->isEnabled());
    rest->Options->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(rest->BtnRendben->isEnabled());
    rest->RestDir->setText(folder + u'/');
    CloseTheLog();
    rest->BtnRendben->click();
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
    CloseTheLog();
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
    rest->RestDir->setText(medium);
    CloseTheLog();
    rest->BtnRendben->click();
    EXPECT_EQ(PartnerCount(), partners) << Boxes();
    main.close();
}

} // namespace
