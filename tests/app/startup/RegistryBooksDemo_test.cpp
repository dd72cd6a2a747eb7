// The registry books' part of the demo installation as the program makes
// it: the mail book the SYSTEM key names, the sub-book choices of the
// customer invoices' filing field, and the incoming folder's target and
// source folders with the files still to be filed.
#include "app/processes/ProcessTree.h"
#include "app/processes/rules/BoxBooks.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/records/DataDictionary.h"
#include "base/settings/SystemParameters.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/FieldDefinitions.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Every test opens the demo company anew and loads its system parameters into the global Sysr(),
// which TearDown puts back.
class RegistryBooksDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
        // Taken before LoadSystemParameters overwrites the global, otherwise there would be
        // nothing to restore.
        saved_ = Sysr();
        LoadSystemParameters(Sysr());
    }
    void TearDown() override
    {
        Sysr() = saved_;
        // Definitions read from this installation must not serve the next test, which has an
        // installation of its own.
        dict::ClearCache();
    }
    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. If
    // the id is not found, the failure names it and the test goes on with the box as it stands.
    schema::PROFEJ_Record Box(int32_t id)
    {
        TTopMan man;
        schema::PROFEJ_Record box{};
        EXPECT_TRUE(processes::FindProcess(man.Profej(), id, box)) << id;
        return box;
    }

    TTestInstallation installation_;
    TSysr saved_;
};

TEST_F(RegistryBooksDemoTest, TheMailBookIsTheBoxTheSystemKeyNamesWithAFolderOfItsOwn)
{
    ASSERT_EQ(Sysr().postaiktat, 9905);
    const schema::PROFEJ_Record book = Box(9905);
    EXPECT_EQ(processes::ProcessName(book), QStringLiteral("Postakönyv"));
    EXPECT_EQ(book.szulo, 9900);
    // The box's folder is resolved against the data directory and comes back with a closing slash,
    // which the comparison below counts on.
    const QString folder = processes::BoxFolderPath(book.celkonyvtar, PrgIni().DataDir);
    EXPECT_EQ(folder, PrgIni().DataDir + QStringLiteral("iratok/postakonyv/"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(RegistryBooksDemoTest, TheCustomerInvoicesFilingFieldNamesItsSubBookChoices)
{
    EXPECT_EQ(Sysr().iktitem[1], QByteArray("IK1"));
    // The list is looked up by the name held in iktitem[1], and the comparison covers the order of
    // the choices as well.
    EXPECT_EQ(ReadUserChoiceList(PrgIni().DataDir, Sysr().iktitem[1]),
              (QStringList{QStringLiteral("Belföldi vevők"), QStringLiteral("Export vevők"),
                           QStringLiteral("Közületi vevők")}));
}

TEST_F(RegistryBooksDemoTest, TheIncomingFolderHasATargetFolderAndASourceFolderWithALetterAPictureAndASpreadsheet)
{
    const schema::PROFEJ_Record incoming = Box(9901);
    const QString target = processes::BoxFolderPath(incoming.celkonyvtar, PrgIni().DataDir);
    const QString source = processes::BoxFolderPath(incoming.forraskonyvtar, PrgIni().DataDir);
    EXPECT_EQ(target, PrgIni().DataDir + QStringLiteral("iratok/bejovo/"));
    EXPECT_TRUE(QFileInfo(target).isDir());
    // Sorting by name makes the result independent of the file system's order, and a file too many
    // fails as surely as a missing one.
    EXPECT_EQ(QDir(source).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("ajanlat.txt"), QStringLiteral("arlista.xlsx"),
                           QStringLiteral("meghivo.txt"), QStringLiteral("nyugta.png"),
                           QStringLiteral("szallitolevel.txt")}));
    // Copied byte for byte: the picture and the spreadsheet are not text.
    for (const QString& name : {QStringLiteral("nyugta.png"), QStringLiteral("arlista.xlsx")}) {
        QFile seed(QStringLiteral(UGYV_DEMO_SEED "/iratok/forras/") + name), copy(source + name);
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly)) << name.toStdString();
        // Both files are opened without the Text flag, so no line ending is converted and the
        // comparison is of the raw bytes.
        EXPECT_EQ(copy.readAll(), seed.readAll()) << name.toStdString();
    }
}

} // namespace
