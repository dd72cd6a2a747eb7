// Where a voucher's document comes from and goes: the template folder of
// its type, the document named after the voucher in the document folder of
// its type, names made safe, and "Dokumentum sablonok" without templates or
// without a template folder.
#include "app/wordreports/TfrmWordReport.h"
#include "app/wordreports/WordReportForVoucher.h"
#include "app/wordreports/rules/SafeName.h"
#include "app/wordreports/rules/TFKW32WR.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace wordtest {
namespace {

// A character that could separate folders or is special in file names becomes one underscore each,
// so the length stays the same: in the fifth case the seven characters between y and z give seven
// underscores. Dots are replaced only where the whole name is "." or "..", so "../X" keeps its
// dots and "level.v2" is unchanged.
TEST(SafeNameTest, NamesNeverLeaveTheirFolder)
{
    const struct {
        const char* text;
        const char* safe;
    } cases[] = {
        {"a/b:c", "a_b_c"},          {"..", "__"},       {".", "_"},
        {"../X", ".._X"},             {"x\\y*?\"<>|,z", "x_y_______z"},
        {"Kiss & Társa", "Kiss & Társa"}, {"level.v2", "level.v2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeName(QString::fromUtf8(c.text)), QString::fromUtf8(c.safe)) << c.text;
}

class VoucherDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("BIZFEJ.BDT")});
        header_ = Zero<schema::BIZFEJ_Record>();
        header_.btip = 1;
        // The field is eight bytes wide, padded with spaces and without a terminating zero, so
        // exactly eight bytes are copied.
        std::memcpy(header_.bszam, "SZ/123  ", 8);
        header_.bdatum[0] = 24, header_.bdatum[1] = 3, header_.bdatum[2] = 5;
        std::memset(header_.ugyf, ' ', sizeof header_.ugyf);
        InsertRecord(man_.Bizfej(), header_);
        // Sysr() is shared by the tests of the process. The copy is taken before the folders are
        // changed, and TearDown puts it back.
        saved_ = Sysr();
        // The folder settings end in a slash because the expected paths are built by plain
        // concatenation with the file name.
        templates_ = folders_.filePath(QStringLiteral("sablon/"));
        documents_ = folders_.filePath(QStringLiteral("dok/"));
        QDir().mkpath(templates_);
        QDir().mkpath(documents_);
        Sysr().wrsutvonal = templates_;
        Sysr().wrdutvonal = documents_;
    }
    void TearDown() override { Sysr() = saved_; }

    TTestInstallation installation_;
    TTopMan man_;
    TSysr saved_;
    schema::BIZFEJ_Record header_{};
    QTemporaryDir folders_;
    QString templates_, documents_;
};

TEST_F(VoucherDocumentsTest, TheDocumentGoesIntoTheFolderOfTheVoucherType)
{
    TFKW32WR document(&man_);
    document.LoadVoucher(&header_);
    // The name is the type in three digits, 001, then the number with its slash replaced and its
    // padding dropped, SZ_123, then year, month and day, 240305.
    EXPECT_EQ(document.DocumentFile(), documents_ + QStringLiteral("001SZ_123240305.docx"));
    EXPECT_EQ(document.TemplateFolder(), templates_);
    // The same loaded document must switch to the subfolder "1" as soon as it exists, so the
    // folders are looked up on each call and not kept from LoadVoucher.
    QDir().mkpath(documents_ + QStringLiteral("1"));
    QDir().mkpath(templates_ + QStringLiteral("1"));
    EXPECT_EQ(document.DocumentFile(), documents_ + QStringLiteral("1/001SZ_123240305.docx"));
    EXPECT_EQ(document.TemplateFolder(), templates_ + QStringLiteral("1/"));
    Sysr().wrdutvonal.clear();
    EXPECT_EQ(document.DocumentFile(), QString()) << "no document folder, no document file";
}

TEST_F(VoucherDocumentsTest, AMissingVoucherGivesTheRecordFilesStatus)
{
    // Only the type differs from the stored header, which is enough to make it a different
    // voucher.
    schema::BIZFEJ_Record other = header_;
    other.btip = 2;
    TFKW32WR document(&man_);
    EXPECT_THROW(document.LoadVoucher(&other), EBorvikaException);
}

TEST_F(VoucherDocumentsTest, TheTemplateListLeavesOutLockFilesAndOtherKinds)
{
    for (const char* name : {"b.docx", "A.docx", "~$b.docx", "regi.doc", "jegyzet.txt"}) {
        QFile file(templates_ + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(WordTemplateNames(templates_), (QStringList{QStringLiteral("A.docx"), QStringLiteral("b.docx")}));
    TfrmWordReport choice(templates_, QStringLiteral("b.docx"));
    EXPECT_EQ(choice.SelectedFile(), templates_ + QStringLiteral("b.docx"));
    TfrmWordReport first(templates_);
    EXPECT_EQ(first.SelectedFile(), templates_ + QStringLiteral("A.docx"));
}

TEST_F(VoucherDocumentsTest, WithoutTemplatesOnlyPardonLeads)
{
    // okEnabled starts as true so that the check for a disabled button can't pass unless the
    // handler really ran.
    bool asked = false, okEnabled = true;
    WhenModal<TfrmWordReport>([&](TfrmWordReport* choice) {
        asked = true;
        okEnabled = choice->BtnRendben->isEnabled();
        // The dialog is modal: without this click WordReportForVoucher would not return.
        choice->BtnPardon->click();
    });
    EXPECT_FALSE(WordReportForVoucher(&header_));
    EXPECT_TRUE(asked);
    EXPECT_FALSE(okEnabled);

    // No template folder: false without the dialog.
    Sysr().wrsutvonal = folders_.filePath(QStringLiteral("nincs"));
    asked = false;
    WhenModal<TfrmWordReport>([&](TfrmWordReport* choice) {
        asked = true;
        choice->BtnPardon->click();
    });
    EXPECT_FALSE(WordReportForVoucher(&header_));
    EXPECT_FALSE(asked);
    // The second handler never met a dialog, so its timer is still waiting under the application.
    // It captures the local variable asked by reference and must not outlive this test.
    for (QObject* timer : qApp->findChildren<QObject*>(QStringLiteral("WhenModal")))
        delete timer;
}

} // namespace
} // namespace wordtest
