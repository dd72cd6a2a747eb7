#include "app/settings/titok/TTitokForm.h"

#include "app/menu/FunctionTable.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// TITOK over the four files of the year 07.
class TitokTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        RegisterProgramFunctions();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("BIZFEJ.BDT"), QStringLiteral("UGYFEL.BDT"), QStringLiteral("CTORZS.BDT")});
    }

    void CreateItems() { CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZTET.BDT")}); }

    // The status of an open under the owner name, as another program would open the file.
    int OpenStatus(const QString& name, const QString& owner)
    {
        TTopFile file;
        file.ErrorMsg = false;
        file.Open(installation_.CompanyDir(), name, owner, 0);
        return file.Status;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

TEST_F(TitokTest, TheFilesAreGuardedByTheInstallationsOwnerNameAndFreedAgain)
{
    CreateItems();
    const TFunctionFactory factory = FunctionFactory(QStringLiteral("TITOK"));
    ASSERT_TRUE(bool(factory));
    QPointer<TTitokForm> form = qobject_cast<TTitokForm*>(factory(nullptr));
    ASSERT_NE(form, nullptr);
    form->show();
    EXPECT_TRUE(form->BtnTitkositas->isEnabled());
    EXPECT_FALSE(form->BtnFeloldas->isEnabled());
    const QStringList files = TTitokForm::GuardedFiles();
    EXPECT_EQ(files, QStringList({"BIZFEJ07.BDT", "BIZTET07.BDT", "UGYFEL07.BDT", "CTORZS07.BDT"}));

    form->BtnTitkositas->click();
    ASSERT_FALSE(form.isNull()) << "the window stays";
    EXPECT_FALSE(form->BtnTitkositas->isEnabled());
    EXPECT_TRUE(form->BtnFeloldas->isEnabled());
    for (const QString& name : files) {
        EXPECT_EQ(OpenStatus(name, RecordOwnerName()), 0) << name.toStdString();
        EXPECT_EQ(OpenStatus(name, QStringLiteral("MASIK")), engine::status::kInvalidOwner) << name.toStdString();
    }
    EXPECT_TRUE(boxes_.Boxes().empty());

    form->BtnFeloldas->click();
    EXPECT_TRUE(form->BtnTitkositas->isEnabled());
    for (const QString& name : files)
        EXPECT_EQ(OpenStatus(name, QStringLiteral("MASIK")), 0) << name.toStdString();
    delete form;
}

TEST_F(TitokTest, AMissingFileIsReportedAndTheOthersAreStillGuarded)
{
    // The voucher items were never made.
    TTitokForm form(nullptr);
    form.show();
    form.BtnTitkositas->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("BIZTET07.BDT"))) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(OpenStatus(QStringLiteral("CTORZS07.BDT"), QStringLiteral("MASIK")), engine::status::kInvalidOwner);
    form.BtnFeloldas->click();
}

} // namespace
