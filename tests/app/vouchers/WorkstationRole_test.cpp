// On a server of two roles the saves of the voucher tests are a
// workstation's: the fixture made the company as the owner role, and the
// tables the saver is given are the workstation role's, which saves records
// but creates no file.
#include "app/vouchers/TTetelSave.h"
#include "engine/RecordFiles.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

using namespace vouchertest;

namespace {

using WorkstationRoleTest = VoucherTest;

TEST_F(WorkstationRoleTest, TheSaverRunsAsTheWorkstationRoleWhichSavesButCreatesNoFile)
{
    if (installation_.WorkstationRole().empty())
        GTEST_SKIP() << "the roles are the server's (UGYV_TEST_BACKEND=server)";
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{100, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1)) << boxes_.LastBox().Text.toStdString();
    EXPECT_TRUE(man_.Bizfej()->FilePath.startsWith(installation_.WorkstationPath(installation_.CompanyDir())))
        << man_.Bizfej()->FilePath.toStdString();
    const double stored = Stored(header).ertek;  // a packed field: copied, never bound
    EXPECT_EQ(stored, 100);

    const std::string blank = (NullTemplateFolder() + QStringLiteral("DEVIZA.BDT")).toStdString();
    struct TCase {
        const char* who;
        QString folder;
        int16_t status;
    };
    for (const TCase& c : {TCase{"the program's folder", PrgIni().DataDir, 94},
                           TCase{"the owner's set-up", installation_.CompanyDir(), 0}}) {
        SCOPED_TRACE(c.who);
        EXPECT_EQ(engine::CreateFromTemplate(blank, QFile::encodeName(c.folder + QStringLiteral("DEVIZA07.BDT")).toStdString()),
                  c.status);
    }
}

} // namespace
