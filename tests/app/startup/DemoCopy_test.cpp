// The demo a test gets is the demo made at its root, and its own: every
// folder and file of a demo made there, and what one test changes in its
// copy another test's copy does not hold, whichever of them runs first.
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestInstallation.h"

#include <QDir>
#include <QDirIterator>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Name(const schema::UGYFEL_Record& partner)
{
    return FromCp1250(QByteArrayView(partner.nev, sizeof partner.nev)).trimmed().toStdString();
}

class DemoCopyTest : public ::testing::Test {
protected:
    DemoCopyTest() { OpenDemoCompany(installation_); }
    ~DemoCopyTest() override { dict::ClearCache(); }

    // Checks that partner V00001 has the name the seed gives it, then gives
    // it `name` in this test's copy.
    void RenamePartnerV00001(const QString& name)
    {
        ASSERT_TRUE(PrgIni().DataDir.startsWith(installation_.RootDir()));
        TTopFile partners(PrgIni().DataDir, QStringLiteral("UGYFEL%1.BDT").arg(PrgIni().YearText), 0, nullptr);
        schema::UGYFEL_Record partner{};
        uint8_t key[engine::kMaxKeyLength] = {};
        std::memcpy(key, "V00001", 6);
        ASSERT_TRUE(partners.btrv(engine::op::kGetEqual, &partner, 0, key)) << partners.Status;
        EXPECT_EQ(Name(partner), "Alföldi Kereskedelmi Kft.");
        const QByteArray text = ToCp1250(name).leftJustified(sizeof partner.nev, ' ');
        std::memcpy(partner.nev, text.constData(), sizeof partner.nev);
        partners.DataLen = sizeof partner;
        ASSERT_TRUE(partners.btrv(engine::op::kUpdate, &partner, 0, key)) << partners.Status;
        ASSERT_TRUE(partners.btrv(engine::op::kGetEqual, &partner, 0, key)) << partners.Status;
        EXPECT_EQ(Name(partner), name.toStdString());
    }

    TTestInstallation installation_;
};

// The folders and files below `root`, by their paths under it.
QStringList Entries(const QString& root)
{
    QStringList entries;
    for (QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

TEST_F(DemoCopyTest, HoldsEveryFolderAndFileOfADemoMadeAtItsRoot)
{
    const QString made = installation_.RootDir() + QStringLiteral("Made/");
    ASSERT_TRUE(MakeDemoAt(made));
    const QStringList copied = Entries(installation_.RootDir() + QStringLiteral("Demo/"));
    EXPECT_TRUE(copied.contains(QStringLiteral("DEMO/worddok/1"))) << "an empty folder of the demo";
    EXPECT_EQ(copied, Entries(made));
}

TEST_F(DemoCopyTest, OneTestsChangeIsNotInTheOthersCopy)
{
    RenamePartnerV00001(QStringLiteral("Az egyik teszt partnere"));
}

TEST_F(DemoCopyTest, TheOtherTestsChangeIsNotInTheOnesCopy)
{
    RenamePartnerV00001(QStringLiteral("A másik teszt partnere"));
}

} // namespace
