// Topic records, ids and parent chains on the record engine.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"

#include "base/records/TTopFile.h"
#include "engine/SqliteBackend.h"
#include "engine/btrcall.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

using namespace kbas;

namespace {

// Month, day, hour and minute all have a single digit, so the zero padding of the date text is
// checked as well.
const QDateTime kMoment(QDate(2026, 3, 4), QTime(9, 7));

// Eight bytes without the terminating zero, the form in which ids are compared here. A shorter
// literal would be read past its end.
QByteArray Id(const char* text) { return QByteArray(text, 8); }

// Every test begins with an empty database. Put writes records straight through the record engine,
// with ids and parents of the test's choice, and the topic functions are then checked against what
// it stored.
class KbaTopics : public ::testing::Test {
protected:
    void SetUp() override { kbas_.Open(files_); }

    // A topic with this id and parent inserted as it stands.
    void Put(const char* id, const QByteArray& parent = TopLevelParent(), int32_t order = kNewTopicOrder,
             uint8_t flags = 0)
    {
        // The head is built the ordinary way, then its id and sibling position are overwritten.
        // That permits states which the creation of topics would not produce, such as loops and
        // missing parents.
        TTopicHead head = NewTopicHead(parent, QString::fromLatin1(id), "000001", flags, kMoment);
        std::memcpy(head.TopicId, id, 8);
        head.SiblingPos = order;
        uint8_t key[255] = {};
        // DataLen tells the engine how many bytes to store, so it is set before each call. With
        // the fixed length the record gets a head and no text.
        files_.Topics->DataLen = kTopicFixedLength;
        ASSERT_TRUE(files_.Topics->btrv(engine::op::kInsert, &head, 0, key)) << id;
    }
    int StoredLength(const QByteArray& id)
    {
        std::vector<char> record(kTopicReadLength);
        uint8_t key[255] = {};
        std::memcpy(key, id.constData(), 8);
        // Goes in as the size of the buffer and comes back as the length of the record found,
        // which is the value returned. The buffer must therefore be as large as the length stated
        // here.
        files_.Topics->DataLen = kTopicReadLength;
        EXPECT_TRUE(files_.Topics->btrv(engine::op::kGetEqual, record.data(), 0, key));
        return files_.Topics->DataLen;
    }
    QByteArray Text(const QByteArray& id)
    {
        TTopicText topic;
        EXPECT_TRUE(ReadTopicText(*files_.Topics, id, topic));
        return topic.Text;
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    // Declared after the installation, so the files are closed before the installation under them
    // is taken down.
    TKbaFiles files_;
};

TEST_F(KbaTopics, TheTextBehindTheFixedPart)
{
    Put("A0000000");
    TTopicText bare;
    ASSERT_TRUE(ReadTopicText(*files_.Topics, Id("A0000000"), bare));
    EXPECT_FALSE(bare.HasText) << "a record of 111 bytes carries no text";
    EXPECT_EQ(StoredLength(Id("A0000000")), 111);

    // The longest text that is accepted. The stored length of 57113 is the 111 bytes of the fixed
    // part and 57002 bytes behind them.
    const QByteArray most(kTopicTextLimit, 'x');
    EXPECT_EQ(WriteTopicText(*files_.Topics, Id("A0000000"), most, false), TTextSave::Saved);
    EXPECT_EQ(StoredLength(Id("A0000000")), 57113);
    EXPECT_EQ(Text(Id("A0000000")), most);

    // One byte above the limit refuses the whole text. Nothing is cut to fit, and the record is
    // left alone.
    EXPECT_EQ(WriteTopicText(*files_.Topics, Id("A0000000"), QByteArray(kTopicTextLimit + 1, 'y'), false),
              TTextSave::TooLarge);
    EXPECT_EQ(Text(Id("A0000000")), most) << "a refused text keeps the old one";

    const QByteArray rtf = "{\\rtf1\\ansi \\'e1rv\\'edzt\\'fbr\\'f5\x00\xff}";
    ASSERT_EQ(WriteTopicText(*files_.Topics, Id("A0000000"), rtf, true), TTextSave::Saved);
    TTopicHead head{};
    ASSERT_TRUE(ReadTopicHead(*files_.Topics, Id("A0000000"), head));
    // The last argument of WriteTopicText arrives in the head as this flag, so saving a text also
    // updates the fixed part.
    EXPECT_TRUE(head.Flags & kFlagPlain);
    SetField(head.Caption, sizeof head.Caption, QStringLiteral("Átnevezett téma"));
    // Only the head is handed over, although the record is longer. The update has to carry over
    // the text stored behind it.
    ASSERT_TRUE(UpdateTopicHead(*files_.Topics, head));
    EXPECT_EQ(Text(Id("A0000000")), rtf) << "a rename keeps the text byte for byte";
    ASSERT_TRUE(ReadTopicHead(*files_.Topics, Id("A0000000"), head));
    EXPECT_EQ(FieldText(head.Caption, sizeof head.Caption), QStringLiteral("Átnevezett téma"));

    ASSERT_EQ(WriteTopicText(*files_.Topics, Id("A0000000"), QByteArray(), false), TTextSave::Saved);
    EXPECT_EQ(StoredLength(Id("A0000000")), 111) << "a cleared text shortens the record";
    // Saving a text never creates a topic: an id that is not in the file is reported as Missing.
    EXPECT_EQ(WriteTopicText(*files_.Topics, Id("A0000099"), "x", false), TTextSave::Missing);
}

TEST_F(KbaTopics, SiblingsComeByKeyAndStandByTheirOrder)
{
    Put("A0000000");
    // The orders 30, 10 and 20 run against the ids on purpose. By key the children come as 1, 2,
    // 3; sorted by order they stand as 2, 3, 1.
    Put("A0000001", Id("A0000000"), 30);
    Put("A0000002", Id("A0000000"), 10);
    Put("A0000003", Id("A0000000"), 20, kFlagPrivate);
    Put("A0000004");
    std::vector<TTopicHead> children = ReadChildren(*files_.Topics, Id("A0000000"), true);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(IdBytes(children[0].TopicId), Id("A0000001")) << "key order first";
    SortByOrder(children);
    QList<QByteArray> ordered;
    for (const TTopicHead& child : children)
        ordered << IdBytes(child.TopicId);
    EXPECT_EQ(ordered, (QList<QByteArray>{Id("A0000002"), Id("A0000003"), Id("A0000001")}));
    EXPECT_EQ(ReadChildren(*files_.Topics, Id("A0000000"), false).size(), 2u) << "a private child without the right";
    // Counts the two topics put without a parent, A0000000 and A0000004. The children of the first
    // are not included.
    EXPECT_EQ(ReadChildren(*files_.Topics, TopLevelParent(), true).size(), 2u);
    EXPECT_TRUE(HasChildren(*files_.TopicsRead, Id("A0000000"), false));
    EXPECT_FALSE(HasChildren(*files_.TopicsRead, Id("A0000004"), true));

    // The whole load's child test: a parent whose only child is private
    // has none without the right.
    Put("A0000005", Id("A0000004"), 10, kFlagPrivate);
    Put("A0000006", Id("A0000002"));
    EXPECT_EQ(ParentsWithChildren(*files_.TopicsRead, true),
              (QSet<QByteArray>{Id("A0000000"), Id("A0000002"), Id("A0000004")}));
    EXPECT_EQ(ParentsWithChildren(*files_.TopicsRead, false), (QSet<QByteArray>{Id("A0000000"), Id("A0000002")}));
}

TEST_F(KbaTopics, TheNextIdOfAFamily)
{
    struct Case {
        const char* name;
        std::vector<const char*> stored;
        char letter;
        const char* expected;
    };
    // The next id is one above the highest counter of the family, and a family without topics
    // starts at zero. After A9999999 the letter itself moves on and gives B0000000. An id such as
    // A00000X9 sorts behind A0000007 but holds no number, so it is passed over and the result is
    // A0000008.
    const Case cases[] = {
        {"empty file", {}, 'A', "A0000000"},
        {"after the first", {"A0000000"}, 'A', "A0000001"},
        {"after the last counter", {"A0000000", "A9999999"}, 'A', "B0000000"},
        {"its own family only", {"A0000005", "C0000041", "D0000001"}, 'C', "C0000042"},
        {"a family of its own", {"A0000005", "D0000001"}, 'C', "C0000000"},
        {"a counter that is no number", {"A0000007", "A00000X9"}, 'A', "A0000008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new installation for each case, since the next id depends on everything that is
        // stored.
        TKbasInstallation fresh;
        TKbaFiles files;
        fresh.Open(files);
        for (const char* id : c.stored) {
            TTopicHead head = NewTopicHead(TopLevelParent(), QString(), "000001", 0, kMoment);
            std::memcpy(head.TopicId, id, 8);
            uint8_t key[255] = {};
            files.Topics->DataLen = kTopicFixedLength;
            ASSERT_TRUE(files.Topics->btrv(engine::op::kInsert, &head, 0, key));
        }
        // The ids are looked up through TopicsRead, while the records above went in through
        // Topics, so the second handle has to see the inserts of the first.
        EXPECT_EQ(TKbaTopicIds(*files.TopicsRead).NewTopicId(QChar::fromLatin1(c.letter)), QByteArray(c.expected));
    }
}

TEST_F(KbaTopics, ASubtopicTakesItsParentsFamilyAndAStampOfTheMoment)
{
    Put("C0000003");
    TTopicHead head = NewTopicHead(Id("C0000003"), QStringLiteral("Altéma"), "000001", 0, kMoment);
    // Assigns the id and writes it back into head: C0000003 is taken, so the new topic becomes
    // C0000004. The letter comes from the caller and is not derived from the parent here.
    ASSERT_TRUE(InsertNewTopic(*files_.Topics, head, u'C'));
    EXPECT_EQ(IdBytes(head.TopicId), Id("C0000004"));
    TTopicHead stored{};
    ASSERT_TRUE(ReadTopicHead(*files_.Topics, Id("C0000004"), stored));
    EXPECT_EQ(DateText(stored), QStringLiteral("2026.03.04 09:07"));
    EXPECT_EQ(Unpacked(stored.SiblingPos), kNewTopicOrder);
}

TEST_F(KbaTopics, ALoopedParentChainEnds)
{
    // The first two topics are each other's parent, and the third hangs below that loop. The
    // fourth and fifth form a sound chain, and the sixth names a parent that does not exist.
    Put("A0000000", Id("A0000001"));
    Put("A0000001", Id("A0000000"));
    Put("A0000002", Id("A0000001"));
    Put("A0000003");
    Put("A0000004", Id("A0000003"));
    Put("A0000005", Id("A0000099"));
    bool broken = false;
    const QList<QByteArray> looped = ParentChain(*files_.Topics, Id("A0000002"), &broken);
    EXPECT_TRUE(broken);
    // The walk goes from A0000002 to A0000001 to A0000000 and would then meet A0000001 again. It
    // stops there, so each id is listed once and the flag is set.
    EXPECT_EQ(looped, (QList<QByteArray>{Id("A0000002"), Id("A0000001"), Id("A0000000")}));
    // The path leaves out the topic itself and runs from the top down, the reverse of the chain.
    EXPECT_EQ(AncestorPath(*files_.Topics, Id("A0000002")), QStringLiteral("A0000000\\A0000001"));
    // The flag still holds true from the looped chain, so this also checks that a sound chain sets
    // it back to false.
    EXPECT_EQ(ParentChain(*files_.Topics, Id("A0000004"), &broken),
              (QList<QByteArray>{Id("A0000004"), Id("A0000003")}));
    EXPECT_FALSE(broken);
    EXPECT_EQ(AncestorPath(*files_.Topics, Id("A0000004")), QStringLiteral("A0000003"));
    EXPECT_EQ(AncestorPath(*files_.Topics, Id("A0000003")), QString()) << "a top-level topic has no path";
    EXPECT_EQ(ParentChain(*files_.Topics, Id("A0000005")), QList<QByteArray>{Id("A0000005")})
        << "a missing parent ends the chain";
}

// Two workstations each creating 200 topics of family A at once.
constexpr int kTopicsEach = 200;

// The body of each of the two other processes. It returns 0 when all inserts went through, 1 for a
// refused insert and 4 when the signal to start never came, and the test reads these as exit
// codes.
int CreateTopics(const char* ready)
{
    // As the parent's installation: a test's stores need not outlive a
    // crash of the machine, and 400 synced commits under a loaded disk
    // would outwait the store's busy timeout.
    engine::sqlite::SyncStoresToDisk(false);
    kbas::UseKnowledgeBaseDictionary();
    TKbaFiles files;
    files.OpenUsers(PrgIni().ProgramDir);
    files.OpenDatabase(PrgIni().RootDir + QStringLiteral("Help/"));
    // Readiness is told only after the files are open, and the inserts wait for the common signal.
    // The two processes thus start creating at the same time and really compete for the next id.
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 4;
    for (int i = 0; i < kTopicsEach; ++i) {
        TTopicHead head = NewTopicHead(TopLevelParent(), QStringLiteral("Téma"), "000002", 0, kMoment);
        if (!InsertNewTopic(*files.Topics, head, u'A')) {
            std::fprintf(stderr, "insert %d: status %d %d\n", i, files.Topics->Status, files.TopicsRead->Status);
            return 1;
        }
    }
    return 0;
}
// Registration happens while the program's globals are initialised, so the role is known by name
// before a test runs. The constant exists only to give the call a place.
[[maybe_unused]] const bool kFirst = otherworkstation::Register("kbas-topics-a", [] { return CreateTopics("ready-a"); });
[[maybe_unused]] const bool kSecond = otherworkstation::Register("kbas-topics-b", [] { return CreateTopics("ready-b"); });

TEST_F(KbaTopics, TwoWorkstationsNeverShareAnId)
{
    PrgIni().DataDir = kbas_.HelpDir();
    const otherworkstation::TTogether run = otherworkstation::RunTogether("kbas-topics-a", "kbas-topics-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    const std::vector<TTopicHead> all = ReadChildren(*files_.Topics, TopLevelParent(), true);
    QSet<QByteArray> ids;
    for (const TTopicHead& topic : all)
        ids.insert(IdBytes(topic.TopicId));
    // Two checks for two failures: 400 records show that no insert was lost, and 400 different ids
    // show that none was given out twice.
    EXPECT_EQ(all.size(), size_t(2 * kTopicsEach));
    EXPECT_EQ(ids.size(), 2 * kTopicsEach);
}

} // namespace
