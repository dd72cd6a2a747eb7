// Topics brought from another knowledge base and the help sources written
// from the tree, over two databases of one installation: what arrives
// where, under which ids, and that a failed write leaves the open database
// as it was.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/tools/kbas/kit/FailingInserts.h"
#include "tests/tools/kbas/exchange/ExchangeTopics.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/exchange/KbaExchange.h"
#include "tools/kbas/exchange/KbaHelpExport.h"

#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/KEYWORDS.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace kbas;

namespace {


using exchangetest::Id;
using exchangetest::Put;

// Adds one keyword record for a topic. A topic may have several, one call for each. The id fills
// its 8 bytes without a terminator, and DataLen has to hold the record size before the insert.
void PutKeyword(TTopFile& keywords, const char* id, const QString& word)
{
    schema::KEYWORDS_Record keyword{};
    SetField(keyword.Keyword, sizeof keyword.Keyword, word);
    std::memcpy(keyword.TopicId, id, 8);
    uint8_t key[255] = {};
    keywords.DataLen = sizeof keyword;
    ASSERT_TRUE(keywords.btrv(engine::op::kInsert, &keyword, 0, key));
}

// Every record of a file in the order of its first key, bytes as stored.
std::vector<QByteArray> Records(TTopFile& file, uint16_t length)
{
    // Lets a test compare a file before and after a failed operation byte for byte. DataLen works
    // both ways: it goes in as the buffer size and comes back as the length of the record read. It
    // is therefore set again before each read; otherwise a short record would limit the next one.
    std::vector<QByteArray> records;
    std::vector<char> buffer(length);
    uint8_t key[255] = {};
    file.DataLen = length;
    for (bool found = file.btrv(engine::op::kGetFirst, buffer.data(), 0, key); found;
         file.DataLen = length, found = file.btrv(engine::op::kGetNext, buffer.data(), 0, key))
        records.emplace_back(buffer.data(), file.DataLen);
    return records;
}

// Holds the open database in files_ and the foreign one in source_. Tests write the foreign topics
// through source_, then read them through a second handle from OpenSourceTopics, the way the
// exchange functions get them. Results are checked through files_, also when the operation ran on
// another handle to the same file.
class KbaExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        kbas_.AddDatabase(QStringLiteral("Other"));
        kbas_.Open(files_);
        source_.OpenDatabase(kbas_.RootDir() + QStringLiteral("Other/"));
    }

    // A missing id is reported as a failure, but the test goes on with whatever the topic then
    // holds. Use Exists where absence is an expected outcome.
    TTopicText Read(const char* id)
    {
        TTopicText topic;
        EXPECT_TRUE(ReadTopicText(*files_.Topics, Id(id), topic)) << id;
        return topic;
    }
    bool Exists(const char* id)
    {
        TTopicHead head{};
        return ReadTopicHead(*files_.Topics, Id(id), head);
    }
    // Goes through Read, so a missing topic fails here as well and does not merely give a wrong
    // parent.
    QByteArray Parent(const char* id) { return IdBytes(Read(id).Head.ParentId); }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    // Declared after kbas_, so both file sets are destroyed before the installation they lie in.
    TKbaFiles files_;
    TKbaFiles source_;  // the other knowledge base, written by the fixture only
};

// Source: "Fő" with "Gyerek" (and its "Unoka") and a private "Titok" (with
// its own child) below it.
void PutSourceTree(TTopFile& topics)
{
    Put(topics, "A0000001", TopLevelParent(), QStringLiteral("Fő"), "fo szoveg");
    Put(topics, "A0000002", Id("A0000001"), QStringLiteral("Gyerek"), "gyerek szoveg", 1);
    Put(topics, "A0000003", Id("A0000001"), QStringLiteral("Titok"), "titok", 2, kFlagPrivate);
    // Not private itself: it stays behind only because its parent does. An import that checked the
    // flag topic by topic without dropping the branch would bring it in.
    Put(topics, "A0000004", Id("A0000003"), QStringLiteral("Titok alatt"), "x");
    // Empty text makes Put store the head alone, which gives the import a topic without text to
    // copy.
    Put(topics, "A0000005", Id("A0000002"), QStringLiteral("Unoka"), QByteArray());
}

TEST_F(KbaExchange, ImportCopiesTheSubtreeBelowTheSelectedTopicUnderItsFamily)
{
    PutSourceTree(*source_.Topics);
    Put(*files_.Topics, "B0000012", TopLevelParent(), QStringLiteral("Cél"), "cel");
    // Takes number 13, so new ids have to follow the highest B in the file and not the number of
    // the selected parent.
    Put(*files_.Topics, "B0000013", TopLevelParent(), QStringLiteral("Másik"), QByteArray());
    const std::unique_ptr<TTopFile> source = OpenSourceTopics(kbas_.RootDir() + QStringLiteral("Other"));
    ASSERT_NE(source, nullptr);

    const TExchangeResult result = ImportSubtree(*source, Id("A0000001"), *files_.Topics, Id("B0000012"), u'B');
    ASSERT_TRUE(result.Done);
    // A0000001, A0000002 and A0000005 become B0000014, B0000015 and B0000016. Each copied topic
    // points to the new id of its parent, never to the old one.
    EXPECT_EQ(result.Copied, 3) << "the private topic and its child stay behind";
    EXPECT_EQ(Parent("B0000014"), Id("B0000012"));
    EXPECT_EQ(Parent("B0000015"), Id("B0000014"));
    EXPECT_EQ(Parent("B0000016"), Id("B0000015"));
    EXPECT_EQ(Read("B0000014").Text, "fo szoveg");
    EXPECT_EQ(FieldText(Read("B0000015").Head.Caption, 50), QStringLiteral("Gyerek"));
    EXPECT_EQ(Read("B0000015").Text, "gyerek szoveg");
    // The place among siblings is carried over from the source.
    EXPECT_EQ(Read("B0000015").Head.SiblingPos, 1);
    // No text in the source means no text in the copy, not an empty one.
    EXPECT_FALSE(Read("B0000016").HasText);
    // A fourth id would mean that part of the private branch was copied.
    EXPECT_FALSE(Exists("B0000017"));
    EXPECT_EQ(Read("B0000012").Text, "cel");
}

TEST_F(KbaExchange, ImportWithoutASelectionGoesToTheTopLevelAsFamilyA)
{
    PutSourceTree(*source_.Topics);
    // Source and target share family A here, so the copies have to be numbered after A0000007 even
    // though the source's own A0000002 is free in the target.
    Put(*files_.Topics, "A0000007", TopLevelParent(), QStringLiteral("Régi"), "regi");
    const std::unique_ptr<TTopFile> source = OpenSourceTopics(kbas_.RootDir() + QStringLiteral("Other"));
    const TExchangeResult result = ImportSubtree(*source, Id("A0000002"), *files_.Topics, TopLevelParent(), u'A');
    ASSERT_TRUE(result.Done);
    EXPECT_EQ(result.Copied, 2);
    // The root of the copied branch loses its old parent A0000001, which was not imported, and
    // becomes a top-level topic.
    EXPECT_EQ(Parent("A0000008"), TopLevelParent());
    EXPECT_EQ(Parent("A0000009"), Id("A0000008"));
    EXPECT_EQ(Read("A0000007").Text, "regi");
}

TEST_F(KbaExchange, AFailedImportWritesNothingAndNamesTheTopic)
{
    PutSourceTree(*source_.Topics);
    Put(*files_.Topics, "B0000012", TopLevelParent(), QStringLiteral("Cél"), "cel");
    // Taken before the failing import so that the whole file can be compared afterwards, not only
    // the ids the import would have used.
    const auto before = Records(*files_.Topics, kTopicReadLength);
    // A second handle to the open database's topic file whose third insert fails. Topics are
    // copied parent first, so "Fő" and "Gyerek" are already in when "Unoka" fails, and both have
    // to disappear again.
    TFailingInserts target(kbas_.HelpDir(), QStringLiteral("KBADAT.BDT"), 3);
    const std::unique_ptr<TTopFile> source = OpenSourceTopics(kbas_.RootDir() + QStringLiteral("Other"));

    const TExchangeResult result = ImportSubtree(*source, Id("A0000001"), target, Id("B0000012"), u'B');
    EXPECT_FALSE(result.Done);
    // The failure names the source id, the one that can be looked up in the foreign database, and
    // not the new id it would have had.
    EXPECT_EQ(result.FailedId, Id("A0000005"));
    EXPECT_TRUE(ExchangeFailure(result).contains(QStringLiteral("A0000005")));
    EXPECT_EQ(Records(*files_.Topics, kTopicReadLength), before);
}

TEST_F(KbaExchange, AFolderWithoutATopicFileOffersNoSource)
{
    QDir().mkpath(kbas_.RootDir() + QStringLiteral("Empty"));
    // One folder exists without a topic file, the other does not exist at all. Both give a null
    // source, which callers have to check before importing.
    EXPECT_EQ(OpenSourceTopics(kbas_.RootDir() + QStringLiteral("Empty")), nullptr);
    EXPECT_EQ(OpenSourceTopics(kbas_.RootDir() + QStringLiteral("Missing/")), nullptr);
}

TEST_F(KbaExchange, UpdateReplacesTheFamilyAndLeavesTheOthers)
{
    Put(*files_.Topics, "H0000001", TopLevelParent(), QStringLiteral("Régi H"), "regi");
    Put(*files_.Topics, "H0000002", Id("H0000001"), QStringLiteral("Régi H alatt"), "regi alatt");
    Put(*files_.Topics, "A0000001", TopLevelParent(), QStringLiteral("Marad"), "marad");
    PutKeyword(*files_.Keywords, "H0000002", QStringLiteral("RÉGI"));
    Put(*source_.Topics, "G0000001", TopLevelParent(), QStringLiteral("G"), "g");
    Put(*source_.Topics, "H0000005", TopLevelParent(), QStringLiteral("Új H"), "uj");
    Put(*source_.Topics, "H0000006", Id("H0000005"), QStringLiteral("Új H alatt"), "uj alatt", 3);
    Put(*source_.Topics, "I0000001", TopLevelParent(), QStringLiteral("I"), "i");
    const std::unique_ptr<TTopFile> source = OpenSourceTopics(kbas_.RootDir() + QStringLiteral("Other"));

    const TExchangeResult result = UpdateFamily(files_, *source, u'H');
    ASSERT_TRUE(result.Done);
    // Unlike an import, an update keeps the source's ids: H0000005 and H0000006 arrive under their
    // own numbers with their parent link unchanged.
    EXPECT_EQ(result.Copied, 2);
    EXPECT_FALSE(Exists("H0000001"));
    EXPECT_FALSE(Exists("H0000002"));
    EXPECT_EQ(Read("H0000005").Text, "uj");
    EXPECT_EQ(Parent("H0000006"), Id("H0000005"));
    EXPECT_EQ(Read("H0000006").Head.SiblingPos, 3);
    EXPECT_EQ(Read("A0000001").Text, "marad");
    EXPECT_FALSE(Exists("G0000001"));
    EXPECT_FALSE(Exists("I0000001"));
    // The keyword belonged to H0000002. Left behind, it would point to a topic that no longer
    // exists.
    EXPECT_TRUE(Records(*files_.Keywords, sizeof(schema::KEYWORDS_Record)).empty()) << "the deleted topic's keyword";
}

TEST_F(KbaExchange, AnUpdateFailingAtItsTenthInsertLeavesTheFamilyAsItWas)
{
    Put(*files_.Topics, "H0000001", TopLevelParent(), QStringLiteral("Régi H"), "regi");
    Put(*files_.Topics, "H0000002", Id("H0000001"), QStringLiteral("Régi H alatt"), "regi alatt");
    PutKeyword(*files_.Keywords, "H0000002", QStringLiteral("RÉGI"));
    // Gives H0000101 to H0000112. The number is padded to two digits so that each id has the 8
    // characters Put copies.
    for (int n = 1; n <= 12; ++n)
        Put(*source_.Topics, QByteArray("H00001") + QByteArray::number(n).rightJustified(2, '0'), TopLevelParent(),
            QStringLiteral("Új %1").arg(n), "uj");
    // Both snapshots are taken while the old family is complete and before the topic file is
    // exchanged.
    const auto topics = Records(*files_.Topics, kTopicReadLength);
    const auto keywords = Records(*files_.Keywords, sizeof(schema::KEYWORDS_Record));
    // UpdateFamily takes its target from files_, so the failing file has to replace the one there.
    // Its tenth insert fails, at H0000110, after nine new topics have gone in.
    files_.Topics = std::make_unique<TFailingInserts>(kbas_.HelpDir(), QStringLiteral("KBADAT.BDT"), 10);
    const std::unique_ptr<TTopFile> source = OpenSourceTopics(kbas_.RootDir() + QStringLiteral("Other"));

    const TExchangeResult result = UpdateFamily(files_, *source, u'H');
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.FailedId, Id("H0000110"));
    // The two old topics have to be back and the nine new ones gone.
    EXPECT_EQ(Records(*files_.Topics, kTopicReadLength), topics);
    // The update spans two files, so the keywords have to be restored together with the topics.
    EXPECT_EQ(Records(*files_.Keywords, sizeof(schema::KEYWORDS_Record)), keywords);
}

class KbaHelpExport : public KbaExchange {
protected:
    // "Book" (text, two keywords) with "Item1" (text) and "Item2" (no
    // text); "Más" (no text) with "Ág", "Mély" at tree level 2 and
    // "Legmélyebb" below one another, each with text.
    void SetUp() override
    {
        // Has to run first: it opens the files that the lines below write to.
        KbaExchange::SetUp();
        Put(*files_.Topics, "A0000001", TopLevelParent(), QStringLiteral("Book"), "konyv", 1);
        Put(*files_.Topics, "A0000002", Id("A0000001"), QStringLiteral("Item1"), "elso", 1);
        Put(*files_.Topics, "A0000003", Id("A0000001"), QStringLiteral("Item2"), QByteArray(), 2);
        Put(*files_.Topics, "A0000004", TopLevelParent(), QStringLiteral("Más"), QByteArray(), 2);
        Put(*files_.Topics, "A0000005", Id("A0000004"), QStringLiteral("Ág"), "ag");
        Put(*files_.Topics, "A0000006", Id("A0000005"), QStringLiteral("Mély"), "mely");
        Put(*files_.Topics, "A0000007", Id("A0000006"), QStringLiteral("Legmélyebb"), "legmelyebb");
        // Two keywords on one topic show how they are joined in its footnote; the other topics
        // have none.
        PutKeyword(*files_.Keywords, "A0000001", QStringLiteral("ÁFA"));
        PutKeyword(*files_.Keywords, "A0000001", QStringLiteral("SZÁMLA"));
    }
    QString Folder() const { return HelpFolder(files_.DataDir); }
    // Decodes the whole file from code page 1250, so expectations can be written in plain
    // Hungarian. A file that cannot be opened is reported and gives empty text.
    QString TextOf(const QString& file) const
    {
        QFile in(Folder() + file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        return FromCp1250(in.readAll());
    }
};

TEST_F(KbaHelpExport, TheWholeTreeGivesContentsProjectAndTopicFiles)
{
    const THelpExport result = ExportHelp(files_, true, QStringLiteral("N"));
    ASSERT_TRUE(result.Done) << result.Error.toStdString();
    // Five of the seven topics have text: numbers 0, 1, 4, 5 and 6, counted from zero over the
    // whole tree. Only these get a topic file.
    EXPECT_EQ(result.Topics, 5);
    // A topic with children becomes a heading without a link, so its own text gets an extra
    // "Áttekintés" line one level deeper, as for Book with ID_0. "Más" has children but no text
    // and gets no such line. "Item2" has neither and stays a plain line without a target.
    EXPECT_EQ(TextOf(QStringLiteral("N.cnt")),
              QStringLiteral(":Base N.hlp>main\r\n1 Book\r\n2 Áttekintés=ID_0\r\n2 Item1=ID_1\r\n2 Item2\r\n"
                             "1 Más\r\n2 Ág\r\n3 Áttekintés=ID_4\r\n3 Mély\r\n4 Áttekintés=ID_5\r\n"
                             "4 Legmélyebb=ID_6\r\n"));
    EXPECT_EQ(TextOf(QStringLiteral("N.hpj")),
              QStringLiteral("[OPTIONS]\r\nHCW=0\r\nCOMPRESS=12 Hall Zeck\r\nLCID=0x409 0x0 0x0 ;English (United States)\r\n"
                             "REPORT=Yes\r\nTITLE=N\r\nCNT=.\\N.cnt\r\nCOPYRIGHT=Knowledge Base\r\n"
                             "CITATION={Knowledge Base}\r\nHLP=.\\N.hlp\r\n\r\n[FILES]\r\n.\\0.rtf\r\n.\\1.rtf\r\n"
                             ".\\4.rtf\r\n.\\5.rtf\r\n.\\6.rtf\r\n\r\n[WINDOWS]\r\nmain=\"\",,60676,,(r12632256),f2\r\n\r\n"
                             "[CONFIG]\r\nBrowseButtons()\r\n"));
    const QString book = TextOf(QStringLiteral("0.rtf"));
    EXPECT_TRUE(book.startsWith(QStringLiteral("{\\rtf1")));
    // In help sources the # footnote holds the topic's id, $ its title, + its place in the browse
    // order and K its keywords, each closed by a semicolon.
    EXPECT_TRUE(book.contains(QStringLiteral("}#{\\footnote ID_0}${\\footnote Book}+{\\footnote 00000001}"
                                             "K{\\footnote ÁFA;SZÁMLA;}\n\\viewkind4")))
        << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("Book")) && book.contains(QStringLiteral("konyv")));
    const QString item = TextOf(QStringLiteral("1.rtf"));
    EXPECT_TRUE(item.contains(QStringLiteral("#{\\footnote ID_1}${\\footnote Item1}+{\\footnote 00000002}\n")))
        << "no keywords, no K footnote: " << item.toStdString();
    const QString deepest = TextOf(QStringLiteral("6.rtf"));
    // The browse number counts exported topics from 1, so it differs from the file number: 0, 1,
    // 4, 5 and 6 become 1 to 5.
    EXPECT_TRUE(deepest.contains(QStringLiteral("+{\\footnote 00000005}")));
    // Accented letters are written as code page 1250 escapes: \'e1 is á, \'c1 is Á and \'e9 is é,
    // which makes the path "Más-Ág-Mély".
    EXPECT_TRUE(deepest.contains(QStringLiteral("M\\'e1s-\\'c1g-M\\'e9ly"))) << "the ancestors' path: " << deepest.toStdString();
    for (const char* missing : {"2.rtf", "3.rtf"})
        EXPECT_FALSE(QFile::exists(Folder() + QString::fromLatin1(missing))) << missing << " has no text";
}

TEST_F(KbaHelpExport, ASubtreeStartsItsChildrenAtLevelOne)
{
    const THelpExport result = ExportHelp(files_, true, QStringLiteral("Resz"), Id("A0000006"));
    ASSERT_TRUE(result.Done);
    // "Legmélyebb" is at level 4 in the full export and at level 1 here, yet keeps ID_6. Link
    // numbers come from the whole tree; levels and browse numbers start again with the subtree.
    EXPECT_EQ(TextOf(QStringLiteral("Resz.cnt")), QStringLiteral(":Base Resz.hlp>main\r\n1 Legmélyebb=ID_6\r\n"));
    EXPECT_TRUE(TextOf(QStringLiteral("6.rtf")).contains(QStringLiteral("+{\\footnote 00000001}")));
    EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("5.rtf"))) << "the chosen topic itself is not exported";
}

TEST_F(KbaHelpExport, ANameThatIsAPathWritesNothing)
{
    // Covers both kinds of slash, an absolute path and a name of blanks only.
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("..\\x"),
                                QStringLiteral("/tmp/x"), QStringLiteral("  ")}) {
        const THelpExport result = ExportHelp(files_, true, name);
        EXPECT_FALSE(result.Done) << name.toStdString();
        EXPECT_FALSE(result.Error.isEmpty());
    }
    // The place where "../x" would end up if it were joined to a folder directly below the data
    // folder.
    EXPECT_FALSE(QFile::exists(files_.DataDir + QStringLiteral("x.cnt")));
    // The name has to be refused before the output folder is created, not when the first file is
    // opened.
    EXPECT_FALSE(QDir(Folder()).exists()) << "nothing made for a refused name";
}

} // namespace
