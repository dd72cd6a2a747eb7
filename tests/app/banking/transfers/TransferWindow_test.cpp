// FKV28 opened by its menu code after a login, and over the demo company:
// its open supplier invoices listed, two rows transferred in the CIB format
// into the program folder, the one paid in full marked, the partial one not.
#include "app/banking/transfers/TUtal.h"

#include "app/frames/functions/FunctionTable.h"
#include "app/startup/ProgramServices.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/settings/InitProgram.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <sodium.h>

#include <cstring>

namespace {

using transfers::TUtal;
using TransferWindowTest = DemoLoginTest;

TEST_F(TransferWindowTest, TheMenuCodeOpensTheWindow)
{
    LoggedIn();
    QPointer<TUtal> form = Run<TUtal>("FKV28");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UtalMod->count(), 17);
    form->close();
}

class DemoTransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    DemoTransferTest()
    {
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        ReadOwnCompanyRecord(OwnCompanyRecord(), -1);
        LoadParameterRecords();
        TPrfStdDates::SetToday();
        RegisterProgramFunctions();
    }
    ~DemoTransferTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QDialog"))
                window->deleteLater();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }
    // The window as the menu's function table makes it.
    TUtal* Open()
    {
        const TFunctionFactory factory = FunctionFactory(QStringLiteral("FKV28"));
        EXPECT_TRUE(bool(factory));
        auto* form = qobject_cast<TUtal*>(factory(nullptr));
        EXPECT_NE(form, nullptr);
        form->show();
        return form;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

QTreeWidgetItem* RowOf(QTreeWidget& list, const QString& voucher)
{
    for (int n = 0; n < list.topLevelItemCount(); ++n)
        if (list.topLevelItem(n)->text(1) == voucher)
            return list.topLevelItem(n);
    return nullptr;
}

vouchers::THeader Stored(const char* number)
{
    TTopMan man;
    TTopFile& bizfej = *man.Bizfej();
    vouchers::THeader header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    key[0] = 2;
    std::memcpy(key + 1, number, 8);
    bizfej.DataLen = sizeof header;
    EXPECT_TRUE(bizfej.btrv(engine::op::kGetGreaterOrEqual, &header, 0, key));
    EXPECT_EQ(QByteArray(header.bszam, 8), QByteArray(number));
    return header;
}

TEST_F(DemoTransferTest, TwoRowsWrittenInTheCibFormatAndTheFullOneMarked)
{
    TMessageBoxAnswerer& answerer = answerer_;
    QPointer<TUtal> form = Open();
    ASSERT_NE(form, nullptr);
    const QString fileName = PrgIni().ProgramDir + QStringLiteral("atutal.txt");
    QFile::remove(fileName);

    EXPECT_EQ(form->Biz->headerItem()->text(1), QStringLiteral("Bizonylat"));
    form->UtalMod->setCurrentIndex(3);
    form->BtnFeldolg1->click();
    QTreeWidgetItem* full = RowOf(*form->Biz, QStringLiteral("2-UT000531"));
    QTreeWidgetItem* partial = RowOf(*form->Biz, QStringLiteral("2-UT000532"));
    ASSERT_NE(full, nullptr);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(full->text(0), QStringLiteral("127000"));
    EXPECT_EQ(full->text(12), QStringLiteral("11743005-1234567812345678"));
    // Nothing chosen: no file, so a rewritten one would keep the last run's.
    form->BtnUtal->click();
    EXPECT_FALSE(QFile::exists(fileName));
    partial->setText(0, QStringLiteral("60000"));
    // The note through the list's popup: "adószám" becomes the own tax number.
    WhenModal<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue(QStringLiteral("adószám 2026"));
        dialog->accept();
    });
    form->Biz->setCurrentItem(full);
    form->MnuMessage->trigger();
    EXPECT_EQ(full->text(11), QStringLiteral("adószám 2026"));
    full->setSelected(true);
    partial->setSelected(true);
    form->BtnUtal->click();

    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 4 * 362 + 2);
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines[1].mid(190, 13), QByteArray("0000000127000"));
    EXPECT_EQ(lines[2].mid(190, 13), QByteArray("0000000060000"));
    EXPECT_EQ(lines[1].mid(299, 6), QByteArray("   531"));
    EXPECT_EQ(lines[1].mid(204, 52).trimmed(), QByteArray("12345676-2-41 2026"));
    EXPECT_EQ(lines[2].mid(204, 52).trimmed(), QByteArray("UT000532"));
    EXPECT_EQ(lines[1].mid(330, 24), QByteArray("117430051234567812345678"));
    EXPECT_EQ(lines[1].mid(46, 24), QByteArray("117730161111101800000000"));
    EXPECT_TRUE(answerer.LastBox().Text.startsWith(QStringLiteral("Az utalási állomány elkészült")));
    EXPECT_TRUE(answerer.LastBox().Text.contains(QDir::toNativeSeparators(fileName)))
        << answerer.LastBox().Text.toStdString();

    EXPECT_EQ(Stored("UT000531").fejjel & 0x02, 0x02);
    EXPECT_EQ(Stored("UT000532").fejjel & 0x02, 0);
    // The marked voucher is no longer offered; the partial one still is.
    EXPECT_EQ(RowOf(*form->Biz, QStringLiteral("2-UT000531")), nullptr);
    EXPECT_NE(RowOf(*form->Biz, QStringLiteral("2-UT000532")), nullptr);
    form->close();
}

} // namespace
