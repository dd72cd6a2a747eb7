/*
 * Sets up a temporary knowledge-base folder tree with its dictionary file, user file and first
 * database, and reads the folder names back from PrgIni. The dictionary choice is process-wide, so
 * the constructor switches it and the destructor sets another name.
 */
#include "tests/tools/kbas/kit/KbasInstallation.h"

#include "base/records/DataDictionary.h"
#include "tests/kit/TestRecords.h"

#include <QFile>

#include <gtest/gtest.h>

TKbasInstallation::TKbasInstallation()
{
    EXPECT_TRUE(QFile::copy(QStringLiteral(KBAS_DICTIONARY_FILE), Installation.ProgramDir() + QStringLiteral("KBAS.BFL")));
    kbas::UseKnowledgeBaseDictionary();
    // Definitions cached from another dictionary must go before the files are created.
    dict::ClearCache();
    EXPECT_EQ(kbas::CreateUserFile(NullTemplateFolder(), Installation.ProgramDir()), 0);
    AddDatabase(QStringLiteral("Help"));
}

TKbasInstallation::~TKbasInstallation()
{
    // The name changes first, then the cache is emptied.
    dict::MainFileName() = QStringLiteral("UGYV.BFL");
    dict::ClearCache();
}

void TKbasInstallation::AddDatabase(const QString& folderName)
{
    EXPECT_EQ(kbas::CreateDatabase(NullTemplateFolder(), Installation.RootDir() + folderName + u'/'), 0);
}

QString TKbasInstallation::RootDir() const { return PrgIni().RootDir; }
QString TKbasInstallation::ProgramDir() const { return PrgIni().ProgramDir; }
QString TKbasInstallation::HelpDir() const { return PrgIni().RootDir + QStringLiteral("Help/"); }

void TKbasInstallation::Open(kbas::TKbaFiles& files) const
{
    files.OpenUsers(ProgramDir());
    files.OpenDatabase(HelpDir());
}
