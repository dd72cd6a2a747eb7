/*
 * Compares addresses, record positions and deletion results to show which table accessors of a
 * TDMFkw32 are one object and which are two. SetUp stores partners P1, P2 and P3 through a manager
 * of its own, and the tests then build modules over the same files. CodeAt turns a cursor's
 * position into a partner code, so a cursor moved by another one's read shows up as a wrong code.
 */
#include "app/vouchers/TDMFkw32.h"

#include "engine/RecordFiles.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, u"07"_qs,
                            {u"BIZFEJ.BDT"_qs, u"BIZTET.BDT"_qs, u"UGYFEL.BDT"_qs, u"UGYKOT.BDT"_qs,
                             u"VAMTAR.BDT"_qs});
        // Local to SetUp, so this manager is gone before a test starts. The last test expects its
        // deletions to succeed once the module is freed, which leaves no room for another open
        // handle.
        TTopMan man;
        for (const char* code : {"P1", "P2", "P3"}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            std::memcpy(partner.kod, code, 2);
            InsertRecord(man.Ugyfel(), partner);
        }
    }

    // Runs one positioning operation and returns the first two characters of the record read.
    // Record and key buffers start as zeros on each call, so a GetNext can go on only from the
    // position kept with the file object.
    static QByteArray CodeAt(TTopFile& file, uint16_t op)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        uint8_t key[engine::kMaxKeyLength] = {};
        file.DataLen = sizeof partner;
        EXPECT_TRUE(file.btrv(op, &partner, 0, key)) << file.Status;
        return QByteArray(partner.kod, 2);
    }

    QString CompanyFile(const char* name) const { return QDir(installation_.CompanyDir()).filePath(QString::fromLatin1(name)); }

    TTestInstallation installation_;
};

TEST_F(DataModuleTest, SharedAndKeptAccessorsAndTheirPositions)
{
    TDMFkw32 data;
    EXPECT_EQ(&data.Ugyfel(), &data.Ugyfel());
    EXPECT_EQ(&data.UgyfelAux(), &data.UgyfelAux());
    EXPECT_NE(&data.Ugyfel(), &data.UgyfelAux());
    EXPECT_NE(&data.Bizfej(), &data.BizfejAux());
    EXPECT_EQ(data.Bizfej().FileName, data.BizfejAux().FileName);
    EXPECT_EQ(data.Bizfej().FileName.toUpper(), u"BIZFEJ07.BDT"_qs);

    // Each cursor keeps its own record position.
    EXPECT_EQ(CodeAt(data.UgyfelAux(), engine::op::kGetFirst), "P1");
    EXPECT_EQ(CodeAt(data.Ugyfel(), engine::op::kGetLast), "P3");
    // The other cursor stands on P3 by now. With one common position this read would run past the
    // last partner instead of giving P2.
    EXPECT_EQ(CodeAt(data.UgyfelAux(), engine::op::kGetNext), "P2");
}

TEST_F(DataModuleTest, ASharedRequestNeverReturnsAKeptCursor)
{
    // Whichever comes first, the shared instance and the kept cursor stay two.
    TDMFkw32 keptFirst;
    TTopFile* kept = &keptFirst.BiztetAux();
    EXPECT_NE(&keptFirst.Biztet(), kept);
    // For BIZTET the shared accessor is the manager's own object, which the BIZFEJ and UGYKOT
    // checks below rule out for theirs.
    EXPECT_EQ(keptFirst.TopMan.Biztet(), &keptFirst.Biztet());

    TDMFkw32 sharedFirst;
    TTopFile* shared = &sharedFirst.Biztet();
    EXPECT_NE(&sharedFirst.BiztetAux(), shared);
    EXPECT_EQ(&sharedFirst.Biztet(), shared);

    // BIZFEJ has no shared accessor: the manager's own is not the kept one.
    TDMFkw32 header;
    EXPECT_NE(header.TopMan.Bizfej(), &header.Bizfej());
    EXPECT_NE(header.TopMan.Bizfej(), &header.BizfejAux());
    EXPECT_NE(header.TopMan.Ugykot(), &header.UgykotAux());
}

TEST_F(DataModuleTest, TwoModulesShareNothing)
{
    TDMFkw32 first, second;
    EXPECT_NE(&first.Ugyfel(), &second.Ugyfel());
    EXPECT_NE(&first.TopMan, &second.TopMan);
    EXPECT_EQ(CodeAt(first.Ugyfel(), engine::op::kGetFirst), "P1");
    EXPECT_EQ(CodeAt(second.Ugyfel(), engine::op::kGetLast), "P3");
    EXPECT_EQ(CodeAt(first.Ugyfel(), engine::op::kGetNext), "P2");
}

TEST_F(DataModuleTest, AProgramFolderTableOpensThereWhateverTheCurrentFolder)
{
    TDMFkw32 data;
    data.TopMan.DefaultFolder = installation_.RootDir();
    data.TopMan.ResetRequest();
    EXPECT_EQ(QDir::cleanPath(data.Vamtar().FilePath), QDir::cleanPath(installation_.ProgramDir()));
}

TEST_F(DataModuleTest, FreeingTheModuleClosesEveryFile)
{
    auto data = std::make_unique<TDMFkw32>();
    data->Bizfej();
    data->BizfejAux();
    data->Ugyfel();
    data->UgyfelAux();
    const std::string header = QFile::encodeName(CompanyFile("BIZFEJ07.BDT")).toStdString();
    const std::string partners = QFile::encodeName(CompanyFile("UGYFEL07.BDT")).toStdString();
    EXPECT_EQ(engine::DeleteRecordFile(header), 85);  // open
    data.reset();
    // Zero needs both cursors on the header table closed, since one left open would still give 85.
    EXPECT_EQ(engine::DeleteRecordFile(header), 0);
    EXPECT_EQ(engine::DeleteRecordFile(partners), 0);
}

} // namespace
