// The process manager's data module: its files, the read-only second
// cursor on the items, and the employee file opened once.
#include "app/processes/TPrMD.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMirrored.h"
#include "schema/records/PROTET.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class PrmDataModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT"), QStringLiteral("PROHIV.BDT"),
                             QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("ALTFEJ.BDT"),
                             QStringLiteral("ALTTET.BDT"), QStringLiteral("UGYFEL.BDT")});
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;  // the test company has no work calendar
};

TEST_F(PrmDataModuleTest, TheItemsHaveASecondCursorThatOnlyReads)
{
    processes::TPrMD md;
    auto item = Zero<schema::PROTET_Record>();
    item.azon = 1;
    InsertRecord(&md.bProTet(), item);
    schema::PROTET_Record read{};
    uint8_t key[255] = {};
    EXPECT_TRUE(QuietOp(md.bProTet2(), engine::op::kGetFirst, &read, sizeof read, 2, key));
    EXPECT_EQ(Unpacked(read.azon), 1);
    item.azon = 2;
    EXPECT_FALSE(QuietOp(md.bProTet2(), engine::op::kInsert, &item, sizeof item, 2, key));
    EXPECT_FALSE(QuietOp(md.Ugyfel(), engine::op::kInsert, &item, sizeof item, 0, key)) << "the partners only read";
    EXPECT_TRUE(md.Bizfej().OpenedName.contains(QStringLiteral("07"))) << "the business year's vouchers";
}

TEST_F(PrmDataModuleTest, TheEmployeeFileIsTheScopesAndOpenedOnce)
{
    const QString data = PrgIni().DataDir;
    {
        processes::TPrMD md;
        EXPECT_THROW(md.EmployeeFile(), EBorvikaException) << "no employee master anywhere";
    }
    CreateRecordFile(data, QStringLiteral("MTORZS.BDT"));
    {
        processes::TPrMD md;
        TTopFile& first = md.EmployeeFile();
        EXPECT_EQ(&md.EmployeeFile(), &first);
        EXPECT_EQ(QDir::cleanPath(first.OpenedPath), QDir::cleanPath(data));
    }
    const QString scope = data + QStringLiteral("/20000101");
    ASSERT_TRUE(QDir().mkpath(scope));
    CreateRecordFile(scope + u'/', QStringLiteral("MTORZS.BDT"));
    processes::TPrMD md;
    EXPECT_EQ(QDir::cleanPath(md.EmployeeFile().OpenedPath), QDir::cleanPath(scope));
}

} // namespace
