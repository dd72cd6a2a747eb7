/*
 * Builds a whole new installation under the test root and reads it back the way the lists do. The
 * constructor makes it with MakeInstallation() and then points PrgIni().ProgramDir at it, so each
 * test starts from a fresh Program folder. The tests read the key captions, the column
 * descriptions and the copied template from there; the last one puts a caption file of its own in
 * place and writes the defaults again over it. PrgIni() and the dictionary cache are shared by the
 * process, so the destructor resets both.
 */
#include "app/startup/KeyCaptionFiles.h"
#include "app/startup/NewCompany.h"

#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/lists/KeySearch.h"
#include "base/lists/RecLeir.h"
#include "base/lists/TBlstd.h"
#include "base/records/DataDictionary.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>

#include <memory>

#include <gtest/gtest.h>

namespace {

class InstallationListsTest : public ::testing::Test {
protected:
    InstallationListsTest()
    {
        request_.RootDir = installation_.RootDir() + QStringLiteral("Uj/");
        request_.DictionaryFile = QStringLiteral(UGYV_DICTIONARY_FILE);
        request_.TemplatesFolder = QStringLiteral(UGYV_NULL_FOLDER);
        request_.CompanyFolder = QStringLiteral("CEG");
        request_.CompanyName = QStringLiteral("Próba Kft.");
        request_.YearText = QStringLiteral("26");
        // Qt allows one application object in a process, so one is made just when none exists yet.
        // The order list below is filled into a QComboBox, and a widget cannot be made without it.
        if (!QApplication::instance())
            application_ = std::make_unique<QApplication>(argc_, argv_);
        // Starts from default settings, so that nothing left in the shared object by an earlier
        // test reaches MakeInstallation(). ProgramDir is set after the installation is made, for
        // the reads of the tests.
        PrgIni() = TPrgIni();
        MakeInstallation(request_);
        PrgIni().ProgramDir = Program();
    }
    ~InstallationListsTest() override
    {
        PrgIni() = TPrgIni();
        dict::ClearCache();
    }
    QString Program() const { return request_.RootDir + QStringLiteral("Program/"); }

    // QApplication keeps references to argc and argv, so these three are declared before
    // application_ and outlive it. The nine characters are the eight letters and the closing zero.
    int argc_ = 1;
    char name_[9] = "ugyvitel";
    char* argv_[1] = {name_};
    std::unique_ptr<QApplication> application_;
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TNewCompany request_;
};

TEST_F(InstallationListsTest, ANewInstallationNamesTheKeysAndTheirSegmentsForTheLists)
{
    const struct {
        const char* file;
        int key;
        QStringList captions;
    } cases[] = {
        {"UGYFEL26.BDT", 1, {QStringLiteral("Név")}},
        {"BIZFEJ26.BDT", 0, {QStringLiteral("Típus"), QStringLiteral("Bizonylatszám"), QStringLiteral("Dátum")}},
        {"MOZGAS.BDT", 1,
         {QStringLiteral("Tartozik 1"), QStringLiteral("Követel  1"), QStringLiteral("Tartozik 2"),
          QStringLiteral("Követel  2")}},
        {"BANKXX.BDT", 1, {QStringLiteral("Bank neve")}},
    };
    for (const auto& c : cases) {
        QStringList captions;
        ASSERT_TRUE(ReadKeyCaptions(QString::fromLatin1(c.file), c.key, int(c.captions.size()), captions)) << c.file;
        EXPECT_EQ(captions, c.captions) << c.file;
    }

    TBlstd list;
    list.FileName = QStringLiteral("UGYFEL26.BDT");
    QComboBox box;
    list.sorrendfill(&box);
    ASSERT_GE(box.count(), 2);
    EXPECT_EQ(box.itemText(0), QStringLiteral("Kód"));
    EXPECT_EQ(box.itemText(1), QStringLiteral("Név"));
    EXPECT_TRUE(boxes_.Boxes().empty()) << "no \"Hiányoznak a mezőnevek\"";
}

TEST_F(InstallationListsTest, TheListsOfANewInstallationHaveTheirColumns)
{
    // column counts from 1, while Columns counts from 0: column 2 of RealBank is Columns[1], "Bank
    // neve".
    const struct {
        const char* list;
        int columns;
        int column;
        const char* caption;
    } cases[] = {{"RealBank", 2, 2, "Bank neve"}, {"Ügyfél", 4, 2, "Név"}, {"Tétel törzs lista", 4, 4, "Ár"},
                 {"Bizonylatfej", 5, 3, "Dátum"}, {"Munkaszámok", 3, 2, "Megnevezés"}, {"irszamlista", 2, 2, "Város"},
                 {"struktura", 3, 3, "Név"}, {"Dolgozó törzs", 2, 2, "Név"},
                 {"Metodfej lista", 4, 4, "Folyamat"}};
    for (const auto& c : cases) {
        TRecLeirObj description;
        description.Name = QString::fromUtf8(c.list);
        description.Folder = Program();
        LoadRecLeir(description);
        EXPECT_EQ(description.ColumnCount, c.columns) << c.list;
        EXPECT_EQ(description.Columns[size_t(c.column - 1)].Caption, QString::fromUtf8(c.caption)) << c.list;
    }
}

TEST_F(InstallationListsTest, TheProgramFolderGetsTheAcceptanceCertificatesTemplate)
{
    QFile copied(Program() + QStringLiteral("Teljesitesigazolas.docx"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << "the task manager's certificate template";
    EXPECT_TRUE(copied.read(2) == "PK") << "a .docx package";
}

TEST_F(InstallationListsTest, FilesThatTheProgramFolderHasAreKept)
{
    // WriteOnly empties the file the installation made, which leaves a single caption in it. The
    // table stands there without year digits and #01 is key 1, so the lookup of key 1 of
    // UGYFEL26.BDT finds this entry.
    QFile own(Program() + QStringLiteral("mezo.fil"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(ToCp1250(u"UGYFEL.BDT\r\n#01\r\nSaját felirat\r\n"));
    // Closing writes the buffered text out, so the calls below meet the finished file.
    own.close();
    WriteKeyCaptionFiles(Program());
    QStringList captions;
    ASSERT_TRUE(ReadKeyCaptions(QStringLiteral("UGYFEL26.BDT"), 1, 1, captions));
    EXPECT_EQ(captions, QStringList{QStringLiteral("Saját felirat")});
}

} // namespace
