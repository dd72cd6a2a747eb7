// Circular letters: the selection, the partner sets in the data folder, the
// letter names by mode, names that never leave their folder, and a run that
// saves and prints one letter per partner, read back by docx2txt.
#include "app/letters/rules/TlmCom.h"
#include "app/wordreports/rules/TWRUgyfel.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/report/TWordReport.h"
#include "base/tables/TTopMan.h"
#include "schema/records/FILEXX.h"
#include "schema/records/UGYFEL.h"
#include "tests/base/report/DocxKit.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace wordtest {
namespace {

// Stands in for the front that would show or print a document: it reads the file's text at once
// with DocxText and appends it to a list. The lists are references to the fixture's members, so
// the texts are still there after the report that made them is gone.
class TCountingFront : public TWordReportFront {
public:
    TCountingFront(QStringList& printed, QStringList& shown) : printed_(printed), shown_(shown) {}
    void ShowDocument(const QString& file) override { shown_ << DocxText(file); }
    // Reports a close at once, so no test waits for a user.
    int WaitForEvent(const QString&) override { return TWordReport::evClose; }
    bool PrintDocument(const QString& file, bool askFirst) override
    {
        EXPECT_FALSE(askFirst) << "letters print without asking";
        printed_ << DocxText(file);
        return true;
    }
    // No run in these tests expects a message, so one that comes fails the test and puts its text
    // in the output.
    void Message(const QString& text) override { ADD_FAILURE() << text.toStdString(); }

private:
    QStringList& printed_;
    QStringList& shown_;
};

class LettersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("UTKIEG.BDT"), QStringLiteral("FIELDEF.BDT"),
                             QStringLiteral("FILEXX.BDT")});
        // Sysr() is shared by the whole program, so all of it is copied before the two folders are
        // changed, and TearDown puts the copy back.
        saved_ = Sysr();
        Sysr().wrsutvonal = folders_.filePath(QStringLiteral("sablon"));
        Sysr().wrdutvonal = folders_.filePath(QStringLiteral("dok"));
        // Only the template folder is made here. The document folder is left to the code under
        // test or to the test that needs it.
        QDir().mkpath(Sysr().wrsutvonal);
        WriteTemplate(folders_.filePath(QStringLiteral("sablon/level.docx")),
                      {QStringLiteral("ugyfelnev"), QStringLiteral("ugyfelkod")});
        // The first partner is plain. The second has an accented letter and an ampersand, which
        // must survive both the CP1250 record and the XML of the document. The code of the third
        // would climb out of the document folder if it were used as a folder name unchanged.
        for (const auto& [code, name] : {std::pair{"P1", "Alfa Kft"}, {"P2", "Béta & Fia"}, {"../X", "Kilépő"}})
            AddPartner(code, name);
        SetWordReportFrontMaker([this] { return std::make_unique<TCountingFront>(printed_, shown_); });
    }
    void TearDown() override
    {
        // The maker set in SetUp captures this fixture, so it must be replaced before the fixture
        // is destroyed.
        SetWordReportFrontMaker({});
        Sysr() = saved_;
    }

    void AddPartner(const char* code, const char* name)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        // Both fields are fixed in width and carry no terminator: "P1" is stored as P1 and four
        // spaces. The padding also guarantees that the copies below have 6 and 40 bytes to read; a
        // longer text would lose its end.
        const QByteArray c = ToCp1250(QString::fromUtf8(code)).leftJustified(6, ' ');
        const QByteArray n = ToCp1250(QString::fromUtf8(name)).leftJustified(40, ' ');
        std::memcpy(partner.kod, c.constData(), 6);
        std::memcpy(partner.nev, n.constData(), 40);
        InsertRecord(man_.Ugyfel(), partner);
    }

    TLetterPartner Entry(TlmCom& letters, const char* code)
    {
        TLetterPartner entry;
        // A failed read is noted but does not stop the test; the entry is returned as it stands.
        EXPECT_TRUE(letters.ReadPartner(QString::fromUtf8(code), entry)) << code;
        return entry;
    }

    // The document links of FILEXX, as "code path" texts.
    QStringList Links()
    {
        QStringList links;
        // The links are read from a copy of the stored table, not through TlmCom, so the tests see
        // what was really written.
        const TStoreCopy store = CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("FILEXX.BDT")});
        for (const QByteArray& record : store.at(QStringLiteral("FILEXX.BDT"))) {
            schema::FILEXX_Record link{};
            std::memcpy(&link, record.constData(), sizeof link);
            // The code is cut from its six padded characters. The path has its length in the first
            // byte and its text from the second: a length of 3 takes bytes 1 to 3, read as UTF-8.
            links << QString::fromLatin1(reinterpret_cast<const char*>(link.kulcs), 6).trimmed() + u' '
                         + QString::fromUtf8(reinterpret_cast<const char*>(link.utvonal + 1), link.utvonal[0]);
        }
        return links;
    }

    TTestInstallation installation_;
    TTopMan man_;
    TSysr saved_;
    QTemporaryDir folders_;
    QStringList printed_;
    QStringList shown_;
};

TEST_F(LettersTest, APartnerIsSelectedOnceAndFoundOnlyWhenSelected)
{
    TlmCom letters(man_);
    letters.Add(Entry(letters, "P1"));
    letters.Add(Entry(letters, "P1"));
    EXPECT_EQ(letters.Count(), 1);
    TLetterPartner found;
    EXPECT_TRUE(letters.FindPartner(QStringLiteral("P1"), found));
    EXPECT_EQ(found.Code, QStringLiteral("P1"));
    EXPECT_FALSE(letters.FindPartner(QStringLiteral("P2"), found)) << "exists, not selected";
    EXPECT_FALSE(letters.FindPartner(QStringLiteral("NINCS"), found));
    // With one partner selected, 0 is the only valid index. The refused call must leave the entry
    // in place for the Remove that follows.
    EXPECT_THROW(letters.Remove(1), EBorvikaException);
    letters.Remove(0);
    EXPECT_EQ(letters.Count(), 0);
}

TEST_F(LettersTest, SetsAreSafeFilesOfTheDataFolder)
{
    TlmCom letters(man_);
    // P2 is added before P1, yet the file below lists P1 first, so the order of adding does not
    // decide the order in the set.
    letters.Add(Entry(letters, "P2"));
    letters.Add(Entry(letters, "P1"));
    letters.SaveSet(QStringLiteral("a/b:c"));
    // The slash and the colon of the given name each become an underscore, so "a/b:c" is stored as
    // a_b_c.bmf.
    QFile file(PrgIni().DataDir + QStringLiteral("a_b_c.bmf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A line is the code padded to the six characters of the kod field, then a newline.
    EXPECT_EQ(file.readAll(), QByteArray("P1    \nP2    \n"));
    EXPECT_EQ(letters.ListSets(), QStringList{QStringLiteral("a_b_c")});

    // A code no longer there: the others are selected.
    QFile edited(PrgIni().DataDir + QStringLiteral("regi.bmf"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("NINCS \nP2    \n");
    // Closed before the load, so that the lines have left the buffer when LoadSet opens the file.
    edited.close();
    letters.LoadSet(QStringLiteral("regi"));
    // Two partners were selected before the load, so a count of one also shows that LoadSet
    // replaces the selection instead of adding to it.
    ASSERT_EQ(letters.Count(), 1);
    EXPECT_EQ(letters.At(0).Code, QStringLiteral("P2"));

    // The old name of a rename passes the same way: a file beside the data
    // folder is never reached.
    const QString outside = QDir(PrgIni().DataDir).absoluteFilePath(QStringLiteral("../kint.bmf"));
    QFile beside(outside);
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    // The file beside the folder does exist, so the exception shows that the name was not followed
    // to it.
    EXPECT_THROW(letters.RenameSet(QStringLiteral("../kint"), QStringLiteral("bent")), EBorvikaException);
    // Deleting a set that is not in the folder raises nothing.
    letters.DeleteSet(QStringLiteral("../kint"));
    EXPECT_TRUE(QFile::exists(outside));
    // The same raw name that was given to SaveSet finds the set again, because it is converted the
    // same way.
    letters.RenameSet(QStringLiteral("a/b:c"), QStringLiteral("uj"));
    EXPECT_TRUE(QFile::exists(PrgIni().DataDir + QStringLiteral("uj.bmf")));
    QFile::remove(outside);
}

TEST_F(LettersTest, LetterNamesByModeStayInTheDocumentFolder)
{
    TlmCom letters(man_);
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 30));
    const QString documents = Sysr().WordDocumentPath() + u'/';  // the setting has no delimiter
    // Mode 0 uses the template's name alone, 1 puts the code before it, 2 the partner's name, 3
    // the code and then the name. The folder is the code in all four. The time is passed in, so 5
    // March 2024, 14:30 gives the fixed text 20240305-1430.
    const struct {
        const char* code;
        int mode;
        const char* file;
    } cases[] = {
        {"P1", 0, "P1/level(20240305-1430).docx"},
        {"P1", 1, "P1/P1-level(20240305-1430).docx"},
        {"P1", 2, "P1/Alfa Kft-level(20240305-1430).docx"},
        {"P1", 3, "P1/P1-Alfa Kft-level(20240305-1430).docx"},
        {"../X", 1, ".._X/.._X-level(20240305-1430).docx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TLetterPartner entry;
        schema::UGYFEL_Record partner{};
        // The third argument receives the full record, which LetterFileName needs for the code and
        // the name.
        ASSERT_TRUE(letters.ReadPartner(QString::fromUtf8(c.code), entry, &partner));
        letters.NameMode = uint8_t(c.mode);
        const QString file = letters.LetterFileName(QStringLiteral("level.docx"), partner, at);
        EXPECT_EQ(file, documents + QString::fromUtf8(c.file));
        // The slash is part of the compared prefix, so a neighbour folder whose name merely begins
        // the same would not pass.
        EXPECT_TRUE(QFileInfo(file).absolutePath().startsWith(QDir(documents).absolutePath() + u'/'));
        // Asking for the name also leaves the partner's folder in place, ready for the save.
        EXPECT_TRUE(QFileInfo(QFileInfo(file).path()).isDir());
    }
}

TEST_F(LettersTest, ARunSavesAndPrintsOneLetterPerPartner)
{
    TlmCom letters(man_);
    EXPECT_THROW(letters.Generate(), EBorvikaException);  // no partner
    letters.Add(Entry(letters, "P1"));
    letters.Add(Entry(letters, "P2"));
    // Caught by hand because the text matters: an empty selection raises the same class, and only
    // the message shows that the template is what is lacking now.
    try {
        letters.Generate();
        ADD_FAILURE() << "no template";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nincs sablon kijelölve"));
    }
    letters.Templates = {QStringLiteral("level.docx")};
    // The options are bits joined with "or"; this run both saves and prints.
    letters.Options = TlmCom::opSave | TlmCom::opPrint;
    letters.NameMode = 1;
    QStringList saving, printing;
    letters.OnLetterSaving = [&](const QString& name, const QString& code) { saving << name + u' ' + code; };
    letters.OnLetterPrinting = [&](const QString& name, const QString& code) { printing << name + u' ' + code; };
    ASSERT_TRUE(letters.Generate());
    const QStringList each = {QStringLiteral("level.docx P1"), QStringLiteral("level.docx P2")};
    EXPECT_EQ(saving, each);
    EXPECT_EQ(printing, each);
    // Stops here if a letter is missing, since the next check reads the second text. It belongs to
    // P2, the later of the two partners.
    ASSERT_EQ(printed_.size(), 2);
    EXPECT_EQ(Shown(ShownValue(printed_[1], QStringLiteral("ugyfelnev"))), Shown(QStringLiteral("Béta & Fia")));
    const QString folder = Sysr().WordDocumentPath() + QStringLiteral("/P2/");
    // The file name holds the time of the run, which the test cannot know, so the folder is listed
    // instead of building the name.
    const QStringList saved = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    const QString text = DocxText(folder + saved[0]);
    EXPECT_EQ(Shown(ShownValue(text, QStringLiteral("ugyfelnev"))), Shown(QStringLiteral("Béta & Fia")));
    // The code appears in the letter with the padding of its record field, four spaces after P2.
    EXPECT_EQ(Shown(ShownValue(text, QStringLiteral("ugyfelkod"))), Shown(QStringLiteral("P2    ")));
    const QStringList links = Links();
    ASSERT_EQ(links.size(), 2);
    // The stored link is the full path of the saved letter, so the table and the folder must
    // agree.
    EXPECT_EQ(links[1], QStringLiteral("P2 ") + folder + saved[0]);
}

TEST_F(LettersTest, ALetterKeepsOneLinkAndARefusedLinkChangesNothing)
{
    TlmCom letters(man_);
    // No file is made under this name, so linking does not depend on the file being there.
    const QString file = folders_.filePath(QStringLiteral("level.docx"));
    letters.LinkLetter(QStringLiteral("P1"), file);
    // The same partner with the same path adds no second link, while the same path for P2 below is
    // a link of its own.
    letters.LinkLetter(QStringLiteral("P1"), file);
    letters.LinkLetter(QStringLiteral("P2"), file);
    EXPECT_EQ(Links(), (QStringList{QStringLiteral("P1 ") + file, QStringLiteral("P2 ") + file}));
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("FILEXX.BDT")});
    try {
        // 200 slashes and the six characters of the name make 206, well past the 160 that a link
        // can hold.
        letters.LinkLetter(QStringLiteral("P1"), QStringLiteral("/").repeated(200) + QStringLiteral("x.docx"));
        ADD_FAILURE() << "a path past 160 characters was stored";
    } catch (const EBorvikaException& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Hiba az adatok rögzítése közben"))) << error.Message().toStdString();
    }
    // The whole table is compared with the copy taken before, so a half-written record would show
    // as well as an added one.
    EXPECT_EQ(CopyOfCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("FILEXX.BDT")}), before);
}

TEST_F(LettersTest, ThePreviewShowsTheFirstTemplateFilledForTheLastPartnerAndKeepsNothing)
{
    // This template has no ugyfelnev field. Finding that field in the shown text therefore proves
    // that the first template was the one filled.
    WriteTemplate(folders_.filePath(QStringLiteral("sablon/masik.docx")), {QStringLiteral("ugyfelkod")});
    TlmCom letters(man_);
    EXPECT_THROW(letters.Preview(), EBorvikaException);  // no partner
    letters.Add(Entry(letters, "P1"));
    letters.Add(Entry(letters, "P2"));
    EXPECT_THROW(letters.Preview(), EBorvikaException);  // no template
    letters.Templates = {QStringLiteral("level.docx"), QStringLiteral("masik.docx")};
    // Both options are set on purpose: the preview must still print nothing, save no letter and
    // add no link, as the last checks show.
    letters.Options = TlmCom::opSave | TlmCom::opPrint;
    int finished = 0;
    letters.OnFinished = [&] { ++finished; };
    // The caller owns the report and must keep it while the document is in use; its working file
    // is checked while it is still held.
    const std::unique_ptr<TWRUgyfel> report = letters.Preview();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->AllowUserActions);
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_EQ(Shown(ShownValue(shown_[0], QStringLiteral("ugyfelnev"))), Shown(QStringLiteral("Béta & Fia")));
    EXPECT_TRUE(QFile::exists(report->WorkingFile()));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(printed_.isEmpty());
    // The list is also empty when the document folder was never made, so either outcome passes.
    EXPECT_TRUE(QDir(Sysr().WordDocumentPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(Links().isEmpty());
}

TEST_F(LettersTest, APartnersLettersAreItsLinkedFilesAndTheLettersOfItsLinkedFolders)
{
    TlmCom letters(man_);
    const QString folder = folders_.filePath(QStringLiteral("dok/P1/"));
    QDir().mkpath(folder + QStringLiteral("regi"));
    // Opening for writing is enough to create an empty file, which closes when the lambda ends.
    const auto write = [](const QString& file) {
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
    };
    write(folder + QStringLiteral("b.docx"));
    write(folder + QStringLiteral("regi/a.docx"));
    write(folder + QStringLiteral("regi/jegyzet.txt"));
    letters.LinkLetter(QStringLiteral("P1"), folder + QStringLiteral("b.docx"));
    // This link names a folder. Its docx file counts as a letter of the partner, the txt file
    // beside it does not.
    letters.LinkLetter(QStringLiteral("P1"), folder + QStringLiteral("regi"));
    // No such file was written, so this link must be left out of the list.
    letters.LinkLetter(QStringLiteral("P1"), folder + QStringLiteral("torolt.docx"));
    // P2 is linked to a file in P1's folder and gets that one only: the links decide whose letter
    // it is, not the folder it lies in.
    letters.LinkLetter(QStringLiteral("P2"), folder + QStringLiteral("b.docx"));
    EXPECT_EQ(letters.LinkedLetters(QStringLiteral("P1")),
              (QStringList{folder + QStringLiteral("b.docx"), folder + QStringLiteral("regi/a.docx")}));
    EXPECT_EQ(letters.LinkedLetters(QStringLiteral("P2")), QStringList{folder + QStringLiteral("b.docx")});
    EXPECT_TRUE(letters.LinkedLetters(QStringLiteral("P9")).isEmpty());
}

} // namespace
} // namespace wordtest
