/*
 * Tests how TCom finds the dated folders it calls scopes, chooses one for a date, and looks up
 * files and records in them. The fixture sets up an installation, and the tests build folders and
 * empty record files in its data and program folders before making a TCom, whose constructor reads
 * the scopes. The record test then sets Scope, opens the tables and inserts raw records through
 * btrv, so the layouts built here have to match the tables. Error texts are compared word for
 * word.
 */
#include "base/scopes/TCom.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// An empty record file of the scope tables' template under any name.
void MakeFile(const QString& folder, const QString& fileName, const char* templateName = "NTREES.BDT")
{
    // The folder must end in a slash, for the file name is put straight after it. A failed ASSERT
    // leaves only this function; the calling test runs on.
    QDir().mkpath(folder);
    ASSERT_EQ(engine::CreateFromTemplate(QFile::encodeName(NullTemplateFolder() + QString::fromLatin1(templateName)).toStdString(),
                                         QFile::encodeName(folder + fileName).toStdString(), false),
              engine::status::kOk)
        << fileName.toStdString();
}

class ScopeTest : public ::testing::Test {
protected:
    ScopeTest()
    {
        // The paths are read last, once installation_ has been built and its dictionary is in
        // place.
        InstallDictionary(installation_);
        data_ = PrgIni().DataDir;
        program_ = PrgIni().ProgramDir;
    }
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QString data_, program_;
};

TEST_F(ScopeTest, TheScopeOfADateIsTheLastOneNotAfterIt)
{
    // Only the first two names are dates of eight digits: 2006010a has a letter and 200601011 has
    // nine digits.
    for (const char* name : {"20060101", "20070701", "2006010a", "200601011", "notes"})
        QDir().mkpath(data_ + QString::fromLatin1(name));
    QDir().mkpath(program_ + QStringLiteral("20000101"));
    TCom com;
    EXPECT_EQ(com.ScopeFolders, (QStringList{QStringLiteral("20060101"), QStringLiteral("20070701")}));
    EXPECT_FALSE(com.ScopesInProgram) << "only the data folder's scopes count";
    EXPECT_EQ(com.ScopeRoot, data_);
    // The scope is an index into ScopeFolders, which runs from the earliest date up: 2007-06-30 is
    // before 20070701 and gives 0, the next day equals it and gives 1.
    const struct {
        QDate date;
        int scope;
    } cases[] = {
        {QDate(2007, 3, 15), 0},
        {QDate(2007, 12, 31), 1},
        {QDate(2007, 7, 1), 1},
        {QDate(2007, 6, 30), 0},
        {QDate(2006, 1, 1), 0},
        {QDate(2005, 6, 1), 0},  // before the first scope: the earliest, never later rules
        {QDate(2030, 1, 1), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(com.ScopeForDate(c.date), c.scope) << c.date.toString().toStdString();
}

TEST_F(ScopeTest, ScopesOfTheProgramFolderWhenTheDataFolderHasNone)
{
    QDir().mkpath(program_ + QStringLiteral("20240101"));
    TCom com;
    EXPECT_TRUE(com.ScopesInProgram);
    EXPECT_EQ(com.ScopeRoot, program_);
    EXPECT_EQ(com.ScopeFolders, QStringList{QStringLiteral("20240101")});

    // FindScopeFolders looks at the disk again and throws, while the constructor on the same
    // folders leaves the list empty.
    QDir(program_ + QStringLiteral("20240101")).removeRecursively();
    EXPECT_THROW(com.FindScopeFolders(), ENoErvKorException);
    TCom without;  // a company without scopes still gets its object
    EXPECT_TRUE(without.ScopeFolders.isEmpty());
    try {
        throw ENoErvKorException();
    } catch (const ENoErvKorException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nem található érvényességi kör könyvtár\rsem az adat-, sem a program-könyvtárban"));
    }
}

TEST_F(ScopeTest, FilesAreFoundInTheCandidatesOfTheirMode)
{
    // This folder makes the data folder the scope root, yet the folder of the same name under the
    // program folder is still searched: NCONST.BDT is found there.
    QDir().mkpath(data_ + QStringLiteral("20240101"));
    MakeFile(program_, QStringLiteral("LISTAK.BDT"));
    MakeFile(program_ + QStringLiteral("20240101/"), QStringLiteral("NCONST.BDT"));
    MakeFile(data_ + QStringLiteral("20240101/"), QStringLiteral("MTORZS.BDT"), "MTORZS.BDT");
    MakeFile(data_, QStringLiteral("MTDATA.BDT"));
    TCom com;
    com.Scope = 0;
    const QString scopeData = data_ + QStringLiteral("20240101/");
    const QString scopeProgram = program_ + QStringLiteral("20240101/");
    // Mode 3 looks in the scope's data folder and the plain data folder, as the error text below
    // lists them; mode 4 also reaches the program folder. Mode 5 gives an empty path and does not
    // raise, though no such file was made.
    const struct {
        const char* file;
        int mode;
        QString folder;
    } found[] = {
        {"listak.bdt", 4, program_},        // in the plain program folder only
        {"nconst.bdt", 1, scopeProgram},
        {"mtorzs.bdt", 3, scopeData},
        {"MtOrZs.BdT", 3, scopeData},       // without regard to case
        {"mtdata.bdt", 3, data_},
        {"mtdata.bdt", 2, data_},
        {"mtdata.bdt", 4, data_},
        {"anything", 5, QString()},
    };
    for (const auto& f : found)
        EXPECT_EQ(com.ResolveFilePath(QString::fromLatin1(f.file), f.mode), f.folder) << f.file << " " << f.mode;
    try {
        com.ResolveFilePath(QStringLiteral("listak.bdt"), 3);
        ADD_FAILURE() << "a file no candidate holds must raise";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nem található állomány (listak.bdt)\r\r") + scopeData + u'\r' + data_);
    }
    // Opening the scope stops at the first table it lacks.
    EXPECT_THROW(com.OpenScope(0), EBorvikaException);
}

TEST_F(ScopeTest, TreeNodesAndEmployeesAreLookedUp)
{
    QDir().mkpath(data_ + QStringLiteral("20240101"));
    MakeFile(data_ + QStringLiteral("20240101/"), QStringLiteral("NTREES.BDT"));
    MakeFile(data_ + QStringLiteral("20240101/"), QStringLiteral("MTORZS.BDT"), "MTORZS.BDT");
    TCom com;
    com.Scope = 0;
    com.Ntrees = com.OpenDictFile(QStringLiteral("ntrees.bdt"), 1);
    com.Mtorzs = com.OpenDictFile(QStringLiteral("mtorzs.bdt"), 3);
    // Layout in 43 bytes: a zero byte, id at 1, kind at 5, 30 bytes of name from 9, value at 39.
    // Cp1250 keeps an accented letter to one byte, so a padded name fills its field exactly.
    const auto node = [&com](qint32 id, qint32 kind, qint32 value, const char* name) {
        QByteArray record(43, '\0');
        qToLittleEndian<qint32>(id, record.data() + 1);
        qToLittleEndian<qint32>(kind, record.data() + 5);
        const QByteArray text = ToCp1250(QString::fromUtf8(name)).leftJustified(30, ' ');
        std::memcpy(record.data() + 9, text.constData(), 30);
        qToLittleEndian<qint32>(value, record.data() + 39);
        uint8_t key[255] = {};
        com.Ntrees->DataLen = 43;
        ASSERT_TRUE(com.Ntrees->btrv(engine::op::kInsert, record.data(), 1, key)) << com.Ntrees->Status;
    };
    node(10, 2, 5, "Alapbér");
    node(11, 2, 1, "Pótlék");
    node(12, 3, 0, "Más fa");
    // Kind 3 is left out, and the order follows the value, not id or name: Pótlék has 1 and comes
    // before Alapbér with 5.
    const auto names = com.ListTreeNames(2);
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0], (QPair<QString, qint32>{QStringLiteral("Pótlék"), 11}));
    EXPECT_EQ(names[1], (QPair<QString, qint32>{QStringLiteral("Alapbér"), 10}));
    EXPECT_EQ(com.TreeNodeName(12), QStringLiteral("Más fa"));
    EXPECT_TRUE(com.TreeNodeName(99).isEmpty());

    // Layout in 404 bytes: code at 0, 40 bytes of name from 6, and the last byte as a flag where 0
    // means active.
    const auto employee = [&com](qint32 code, const char* name, bool active) {
        QByteArray record(404, '\0');
        qToLittleEndian<qint32>(code, record.data());
        const QByteArray text = ToCp1250(QString::fromUtf8(name)).leftJustified(40, ' ');
        std::memcpy(record.data() + 6, text.constData(), 40);
        record[403] = active ? 0 : 1;
        uint8_t key[255] = {};
        com.Mtorzs->DataLen = 404;
        ASSERT_TRUE(com.Mtorzs->btrv(engine::op::kInsert, record.data(), 0, key)) << com.Mtorzs->Status;
    };
    employee(2, "Zöld Éva", true);
    employee(1, "Ács Béla", true);
    employee(3, "Kiss Ottó", false);
    const auto active = com.ListEmployees(false);
    ASSERT_EQ(active.size(), 2);
    EXPECT_EQ(active[0].first, QStringLiteral("Ács Béla"));
    EXPECT_EQ(active[1].first, QStringLiteral("Zöld Éva"));
    EXPECT_EQ(com.ListEmployees(true).size(), 3);
    // The second of each pair is the key EmployeeName takes. A key that matches nobody gives an
    // empty name, not an error.
    EXPECT_EQ(com.EmployeeName(active[1].second), QStringLiteral("Zöld Éva"));
    EXPECT_TRUE(com.EmployeeName(QByteArray(6, '\x7f')).isEmpty());
}

} // namespace
