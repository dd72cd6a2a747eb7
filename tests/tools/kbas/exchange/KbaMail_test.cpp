// Topics by mail as messages bring them: the decoding of the lines, the
// blocks read from them, and the topics, keywords, links and unread marks
// each stored block leaves in the database.
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/tools/kbas/exchange/ExchangeTopics.h"
#include "tests/tools/kbas/kit/FailingInserts.h"
#include "tests/tools/kbas/kit/KbasInstallation.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/exchange/KbaMail.h"

#include "base/richtext/RichText.h"
#include "base/records/TTopFile.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/KBALINKS.h"
#include "schema/records/KEYWORDS.h"

#include <QFile>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kbas;
using exchangetest::Id;
using exchangetest::Put;

namespace {

// What counts as a code is narrow here: an equals sign and two capital hex digits, for a Hungarian
// letter, the equals sign or the blank. "=E1" becomes á and "=F5" becomes ő, as in code page 1250,
// while "=41", the lower-case "=e1" and the cut-off "=4" pass through unchanged.
TEST(KbaMailLines, DecodingOfTheReceivedLines)
{
    struct TCase {
        const char* id;
        QString line;
        QString decoded;
    };
    // The last two rows fix the order of the replacements. In "=3D3D" the first code gives "=",
    // which with the following "3D" is a code again and gives "=" once more; "=3D20" goes by way
    // of "=20" to a blank. "=3DE1" stops at "=E1", so letters must not be looked for again after
    // an equals has been put back.
    const TCase cases[] = {
        {"the Hungarian letters", u"=E1rv=EDzt=FBr=F5 t=FCk=F6rf=FAr=F3g=E9p"_qs, u"árvíztűrő tükörfúrógép"_qs},
        {"capitals", u"=C1=C9=CD=D3=D6=DA=DC=D5=DB"_qs, u"ÁÉÍÓÖÚÜŐŰ"_qs},
        {"equals and blank", u"a=3Db=20c"_qs, u"a=b c"_qs},
        {"other codes stay", u"=41 =e1 =4"_qs, u"=41 =e1 =4"_qs},
        {"a code at the end", u"k=F6r=F6"_qs, u"körö"_qs},
        {"an equals made again, until none is left", u"=3D3D=3D20"_qs, u"= "_qs},
        {"a letter's code made by an equals stays", u"=3DE1"_qs, u"=E1"_qs},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DecodeMailLine(c.line), c.decoded) << c.id;
}

TEST(KbaMailLines, QuoteMarksAndSoftBreaks)
{
    // Six lines become four. "  első =  " loses its outer blanks and its equals gives way to a
    // blank; the blank that stood before the equals remains, hence two blanks before "második".
    // "második=" has none of its own, hence one before "harmadik". The line of blanks is kept as
    // it is, and "vége=" keeps its equals because no line follows it.
    QStringList lines = {u"> > <CAPTION: Próba>"_qs, u"  első =  "_qs, u"második="_qs, u"harmadik"_qs,
                         u"   "_qs,                   u"vége="_qs};
    NormaliseMailLines(lines);
    EXPECT_EQ(lines, (QStringList{u"<CAPTION: Próba>"_qs, u"első  második harmadik"_qs, u"   "_qs, u"vége="_qs}))
        << "the last line is never joined";
}

TEST(KbaMailLines, AQuotedBlockIsReadAsWritten)
{
    QStringList lines = {u"> <START>"_qs, u"> > <REPLY: 00000000>"_qs, u"> > <CAPTION: Próba>"_qs,
                         u"> > egy="_qs,  u"> > kettő"_qs,              u"> <STOP>"_qs};
    // The list is changed in place and then handed on, so ReadMailBlocks sees the markers without
    // their one or two quote marks. The soft break inside the block is joined as well, which is
    // why "egy=" and "kettő" come out as one line of Text.
    NormaliseMailLines(lines);
    const QList<TMailBlock> blocks = ReadMailBlocks(lines);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].Caption, u" Próba"_qs) << "the blank after the colon stays";
    EXPECT_EQ(blocks[0].Text, QStringList{u"egy kettő"_qs});
    EXPECT_TRUE(blocks[0].Complete);
}

TEST(KbaMailLines, BlocksOfAMessage)
{
    // Five blocks, counted by their <START>. The first has two <LINKS> sections around <KEYWORDS>;
    // both add to one list, and the blank line after the first link is not taken for a link.
    // "between" stands after a <STOP> and before the next <START>, so it belongs to no block. The
    // third block has no <STOP>, the fifth no <REPLY>.
    const QStringList lines = {
        u"From: a@b.hu"_qs, u"<START>"_qs, u""_qs, u"<REPLY: A0000001>"_qs, u"<CAPTION: Első>"_qs, u"sor 1"_qs,
        u"sor 2"_qs, u"<LINKS>"_qs, u"B0000001"_qs, u""_qs, u"<KEYWORDS>"_qs, u"áfa"_qs, u"<LINKS>"_qs,
        u"B0000002"_qs, u"<STOP>"_qs, u"between"_qs, u"<start>"_qs, u"<reply:00000000>"_qs,
        u"<caption:Második>"_qs, u"<stop>"_qs, u"<START>"_qs, u"<REPLY: 00000000>"_qs, u"<CAPTION: Harmadik>"_qs,
        u"nincs vége"_qs, u"<START>"_qs, u"<REPLY: 00000000>"_qs, u"<CAPTION: Negyedik>"_qs, u"<STOP>"_qs,
        u"<START>"_qs, u"<CAPTION: Válasz nélkül>"_qs, u"<STOP>"_qs,
    };
    const QList<TMailBlock> blocks = ReadMailBlocks(lines);
    // An ASSERT, because the checks below index up to blocks[4].
    ASSERT_EQ(blocks.size(), 5);
    EXPECT_EQ(blocks[0].Reply, u"A0000001"_qs);
    EXPECT_EQ(blocks[0].Caption, u" Első"_qs);
    EXPECT_EQ(blocks[0].Text, (QStringList{u"sor 1"_qs, u"sor 2"_qs}));
    EXPECT_EQ(blocks[0].Links, (QStringList{u"B0000001"_qs, u"B0000002"_qs}));
    EXPECT_EQ(blocks[0].Keywords, QStringList{u"áfa"_qs});
    EXPECT_TRUE(blocks[0].Complete);
    EXPECT_EQ(blocks[1].Caption, u"Második"_qs) << "markers in any case";
    EXPECT_TRUE(blocks[1].Complete);
    EXPECT_EQ(blocks[2].Caption, u" Harmadik"_qs);
    EXPECT_FALSE(blocks[2].Complete) << "the next <START> ends a block without <STOP>";
    EXPECT_EQ(blocks[2].Text, QStringList{u"nincs vége"_qs});
    EXPECT_TRUE(blocks[3].Complete);
    // This block does have its <STOP>: Complete asks for the reply line as well.
    EXPECT_FALSE(blocks[4].Complete) << "no reply line";
}

// The tests start from an administrator, two users with addresses and two top-level topics,
// A0000001 and B0000001. New topics are numbered on from A0000001, so the ids expected below, from
// A0000002 up, hold as long as no further A topic is put in by SetUp.
class KbaMail : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        kbas_.Open(files_);
        EnsureAdministrator(*files_.Users, QStringLiteral("KAVOT"));
        TUserRecord sender = MakeUser(QString(), QStringLiteral("Kovács"), QStringLiteral("titok"),
                                      QStringLiteral("kovacs@ceg.hu"), 0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files_.Users, sender));
        TUserRecord other = MakeUser(QString(), QStringLiteral("Nagy"), QStringLiteral("titok"), QStringLiteral("n@x.hu"),
                                     0xFFFFFFFFu);
        ASSERT_TRUE(InsertNewUser(*files_.Users, other));
        // The ids are taken from the records after the inserts, as six raw bytes. The length is
        // given so that the copy does not depend on a terminating zero.
        kovacs_ = QByteArray(sender.UserId, 6);
        nagy_ = QByteArray(other.UserId, 6);
        Put(*files_.Topics, "A0000001", TopLevelParent(), QStringLiteral("Szülő"), "szulo");
        Put(*files_.Topics, "B0000001", TopLevelParent(), QStringLiteral("Cél"), QByteArray());
    }
    // The first three lines are the message header and the blank line after it; the block begins
    // at index 3. Callers append a further block to the same message with mid(3). What `more`
    // holds goes between the caption and <STOP>, so it can be text as well as <KEYWORDS> and
    // <LINKS> sections.
    static QStringList Message(const QString& caption, const QString& reply, const QStringList& more = {})
    {
        return QStringList{u"From: <kovacs@ceg.hu>"_qs, u"Subject: x"_qs, QString(), u"<START>"_qs,
                           u"<REPLY: "_qs + reply + u'>', u"<CAPTION: "_qs + caption + u'>'}
               + more + QStringList{u"<STOP>"_qs};
    }
    TTopicText Read(const QByteArray& id)
    {
        TTopicText topic;
        // EXPECT and not ASSERT: the fatal macros of googletest return without a value and do not
        // compile in a function that returns one. After a failed read the caller goes on with
        // whatever the topic holds.
        EXPECT_TRUE(ReadTopicText(*files_.Topics, id, topic));
        return topic;
    }

    TMessageBoxAnswerer boxes_;
    TKbasInstallation kbas_;
    // Declared after kbas_ and so destroyed before it: the record files go before the installation
    // they were opened from.
    TKbaFiles files_;
    QByteArray kovacs_;
    QByteArray nagy_;
};

TEST_F(KbaMail, AStoredBlockIsACommentUnreadForEverybodyWithItsKeywordsAndLinks)
{
    TMailMerge merge;
    // The lines arrive as a mail program sends them, with codes, a soft break and a quoted
    // keyword, and the sender's address in another case than the stored one. The keyword shows the
    // whole path: "> =E1fa" loses its quote mark, is decoded to "áfa" and is stored in capitals as
    // "ÁFA".
    MergeMailMessage(files_, u"<1@ceg.hu>"_qs, u"KOVACS@ceg.hu"_qs,
                     Message(u"Próba"_qs, u"A0000001"_qs,
                             {u"Els=F5 sor"_qs, u"m=E1sodik="_qs, u"folytat=E1s"_qs, u"<KEYWORDS>"_qs, u"> =E1fa"_qs,
                              u"<LINKS>"_qs, u"B0000001"_qs, u"Z9999999"_qs, u"00000000"_qs}),
                     merge);
    EXPECT_EQ(merge.Stored, 1);
    EXPECT_EQ(MailMergeMessage(merge), u"1 új üzenet"_qs);
    const TTopicText topic = Read(Id("A0000002"));
    EXPECT_EQ(IdBytes(topic.Head.ParentId), Id("A0000001"));
    // Message() writes a blank after "<CAPTION:", which the block reader keeps; the stored caption
    // no longer has it.
    EXPECT_EQ(FieldText(topic.Head.Caption, 50), u"Próba"_qs);
    EXPECT_EQ(QByteArray(topic.Head.Owner, 6), kovacs_) << "the sender's address names the owner";
    EXPECT_EQ(topic.Head.Flags, kFlagComment);
    EXPECT_EQ(topic.Head.SiblingPos, 0);
    QTextDocument document;
    RtfToDocument(topic.Text, document);
    EXPECT_EQ(document.toPlainText(), u"Első sor\nmásodik folytatás"_qs);

    schema::KEYWORDS_Record keyword{};
    TKey key(Id("A0000002"));
    // DataLen tells the size of the buffer and is set anew before the next read, because a Btrieve
    // call leaves the length of the returned record there. Key 1 of the keywords and key 0 of the
    // links are both looked up by the topic's id, so one key buffer serves both files.
    files_.Keywords->DataLen = sizeof keyword;
    ASSERT_TRUE(files_.Keywords->btrv(engine::op::kGetEqual, &keyword, 1, key.bytes));
    EXPECT_EQ(FieldText(keyword.Keyword, sizeof keyword.Keyword), u"ÁFA"_qs);
    schema::KBALINKS_Record link{};
    files_.Links->DataLen = sizeof link;
    ASSERT_TRUE(files_.Links->btrv(engine::op::kGetEqual, &link, 0, key.bytes));
    EXPECT_EQ(QByteArray(link.ToId, 8), Id("B0000001"));
    files_.Links->DataLen = sizeof link;
    // Get Next continues from the record that Get Equal has just found, so no other read of this
    // file may come between them. It finds either no record or one of another topic, and the &&
    // accepts both. Of the three links in the message, B0000001 alone has a record.
    EXPECT_FALSE(files_.Links->btrv(engine::op::kGetNext, &link, 0, key.bytes) && QByteArray(link.FromId, 8) == Id("A0000002"))
        << "links to missing topics and to 00000000 are not stored";
    EXPECT_TRUE(IsUnread(*files_.Marks, Id("A0000002"), kovacs_));
    EXPECT_TRUE(IsUnread(*files_.Marks, Id("A0000002"), nagy_));
}

TEST_F(KbaMail, TheReplyAndTheSenderDecideParentAndOwner)
{
    struct TCase {
        const char* id;
        QString reply;
        QString sender;
        QByteArray parent;
        QByteArray owner;
    };
    // Two of the rows show fallbacks instead of refusals: "ABCDEFGH" names no topic, so the block
    // goes to the top level, and an address no user has leaves an owner of six blanks. The table
    // is built inside the test because kovacs_ is known after SetUp.
    const TCase cases[] = {
        {"top level by zeros", u"00000000"_qs, u"kovacs@ceg.hu"_qs, TopLevelParent(), kovacs_},
        {"a missing parent", u"ABCDEFGH"_qs, u"KOVACS@CEG.HU"_qs, TopLevelParent(), kovacs_},
        {"another family's parent, an unknown sender", u"B0000001"_qs, u"senki@x.hu"_qs, Id("B0000001"),
         QByteArray(6, ' ')},
    };
    for (const TCase& c : cases) {
        TMailBlock block;
        block.Reply = c.reply;
        block.Caption = QString::fromLatin1(c.id).left(50);
        block.Complete = true;
        QByteArray made;
        ASSERT_EQ(StoreMailTopic(files_, c.sender, block, &made), TMailStore::Stored) << c.id;
        // The new id begins with A even below B0000001: its letter does not follow the parent's.
        EXPECT_TRUE(made.startsWith('A')) << c.id;
        const TTopicText topic = Read(made);
        EXPECT_EQ(IdBytes(topic.Head.ParentId), c.parent) << c.id;
        EXPECT_EQ(QByteArray(topic.Head.Owner, 6), c.owner) << c.id;
        // A topic without a text and one with an empty text both pass.
        EXPECT_FALSE(topic.HasText && !topic.Text.isEmpty()) << c.id;
    }
}

TEST_F(KbaMail, ThreeBlocksOfOneMessageAndTheSkippedOnesNamed)
{
    QStringList lines = Message(u"Egy"_qs, u"00000000"_qs);
    lines += Message(u"Kettő"_qs, u"00000000"_qs).mid(3);
    lines += Message(u"Három"_qs, u"00000000"_qs).mid(3);
    lines += {u"<START>"_qs, u"<REPLY: 00000000>"_qs, u"<CAPTION: Félbemaradt>"_qs, u"szöveg"_qs};
    // One TMailMerge goes through both calls, so the counts and the skipped captions add up:
    // "Félbemaradt" comes from the first message and "Nagy" from the second.
    TMailMerge merge;
    MergeMailMessage(files_, u"<1@ceg.hu>"_qs, u"kovacs@ceg.hu"_qs, lines, merge);
    // A block without "<STOP>" at a message's end is skipped too.
    MergeMailMessage(files_, u"<2@ceg.hu>"_qs, u"kovacs@ceg.hu"_qs,
                     {u"<START>"_qs, u"<REPLY: 00000000>"_qs, u"<CAPTION: Nagy>"_qs, QString(60000, u'x')}, merge);
    EXPECT_EQ(merge.Stored, 3);
    EXPECT_EQ(MailMergeMessage(merge), u"3 új üzenet, 2 kihagyva: Félbemaradt, Nagy"_qs);
    for (const char* id : {"A0000002", "A0000003", "A0000004"})
        EXPECT_EQ(IdBytes(Read(Id(id)).Head.ParentId), TopLevelParent()) << id;
    TTopicHead none{};
    // A0000005 would be the next id, so neither skipped block has left a topic there.
    EXPECT_FALSE(ReadTopicHead(*files_.Topics, Id("A0000005"), none));
}

TEST_F(KbaMail, AMessageWhoseSecondTopicFailsLeavesNoneOfIt)
{
    QStringList lines = Message(u"Egy"_qs, u"00000000"_qs);
    lines += Message(u"Kettő"_qs, u"00000000"_qs).mid(3);
    // The topic file is swapped for one whose second insert fails, so the first block is already
    // written when the merge breaks off. The merge then has to report false, count nothing as
    // stored, and take back the topic together with its unread marks.
    files_.Topics = std::make_unique<TFailingInserts>(kbas_.HelpDir(), QStringLiteral("KBADAT.BDT"), 2);
    TMailMerge merge;
    EXPECT_FALSE(MergeMailMessage(files_, u"<1@ceg.hu>"_qs, u"kovacs@ceg.hu"_qs, lines, merge));
    EXPECT_EQ(merge.Stored, 0);
    TTopicHead none{};
    EXPECT_FALSE(ReadTopicHead(*files_.Topics, Id("A0000002"), none)) << "the first block's topic went with the abort";
    EXPECT_EQ(CountOfUser(*files_.Marks, nagy_), 0);

    // Its id went with the abort too: received again, it is merged.
    files_.Topics = std::make_unique<TTopFile>(kbas_.HelpDir(), QStringLiteral("KBADAT.BDT"), 0, nullptr);
    // A new TMailMerge, so that the 2 below counts this run alone.
    TMailMerge again;
    EXPECT_TRUE(MergeMailMessage(files_, u"<1@ceg.hu>"_qs, u"kovacs@ceg.hu"_qs, lines, again));
    EXPECT_EQ(again.Stored, 2);
}

TEST_F(KbaMail, AMessageIsMergedOnceWhateverTheRunsThatReceiveIt)
{
    // A database made before the file of the merged messages was there
    // gets it at its first receive.
    files_.Mails.reset();
    ASSERT_EQ(engine::DeleteRecordFile(QFile::encodeName(kbas_.HelpDir() + QStringLiteral("KBAMAIL.BDT")).toStdString()), 0);
    const QStringList first = Message(u"Egy"_qs, u"00000000"_qs);
    TMailMerge merge;
    ASSERT_TRUE(MergeMailMessage(files_, u"<1@ceg.hu>"_qs, u"kovacs@ceg.hu"_qs, first, merge));
    // A message that is already merged still returns true; false stands for a merge that failed,
    // as in the test above.
    EXPECT_TRUE(MergeMailMessage(files_, u"<1@ceg.hu>"_qs, u"kovacs@ceg.hu"_qs, first, merge));
    // Another workstation's run, with its own handles, on the same message
    // and a new one.
    TKbaFiles other;
    kbas_.Open(other);
    EXPECT_TRUE(MergeMailMessage(other, u"<1@ceg.hu>"_qs, u"kovacs@ceg.hu"_qs, first, merge));
    EXPECT_TRUE(MergeMailMessage(other, u"<2@ceg.hu>"_qs, u"kovacs@ceg.hu"_qs, Message(u"Kettő"_qs, u"00000000"_qs),
                                 merge));
    // Four calls with two message ids: the first id came three times and was counted once.
    EXPECT_EQ(merge.Messages, 2);
    EXPECT_EQ(merge.Stored, 2);
    EXPECT_EQ(MailMergeMessage(merge), u"2 új üzenet"_qs);
    EXPECT_EQ(FieldText(Read(Id("A0000002")).Head.Caption, 50), u"Egy"_qs);
    EXPECT_EQ(FieldText(Read(Id("A0000003")).Head.Caption, 50), u"Kettő"_qs);
    TTopicHead none{};
    // A repeat that had stored its block again would have taken this id.
    EXPECT_FALSE(ReadTopicHead(*files_.Topics, Id("A0000004"), none));
}

TEST_F(KbaMail, ATextPastTheLimitStoresNothing)
{
    TMailBlock block;
    block.Reply = u"00000000"_qs;
    block.Caption = u"Nagy"_qs;
    block.Text = {QString(60000, u'x')};
    // The block is marked complete, which leaves its 60000 characters as the ground for refusing
    // it.
    block.Complete = true;
    EXPECT_EQ(StoreMailTopic(files_, u"kovacs@ceg.hu"_qs, block), TMailStore::TooLarge);
    TTopicHead none{};
    EXPECT_FALSE(ReadTopicHead(*files_.Topics, Id("A0000002"), none));
    EXPECT_EQ(CountOfUser(*files_.Marks, nagy_), 0);
}

TEST_F(KbaMail, TheMailLinkGoesToTheOwnersAddressOrToNobody)
{
    TUserRecord mute = MakeUser(QString(), QStringLiteral("Néma"), QStringLiteral("titok"), QString(), 0xFFFFFFFFu);
    ASSERT_TRUE(InsertNewUser(*files_.Users, mute));
    struct TCase {
        const char* id;
        QByteArray owner;
        QString link;
    };
    // Caption and id make the subject, so "Kérdés?" and C0000001 give "Kérdés? - C0000001",
    // percent-encoded as UTF-8: é is %C3%A9, ő is %C5%91. In the body & and # have to be encoded
    // too, since a bare & would begin another field of the link and a bare # a fragment.
    const TCase cases[] = {
        {"C0000001", kovacs_,
         u"mailto:kovacs@ceg.hu?subject=K%C3%A9rd%C3%A9s%3F%20-%20C0000001&body=egy%20%26%20kett%C5%91%20%233"_qs},
        {"C0000002", QByteArray(mute.UserId, 6),
         u"mailto:?subject=K%C3%A9rd%C3%A9s%3F%20-%20C0000002&body=egy%20%26%20kett%C5%91%20%233"_qs},
    };
    for (const TCase& c : cases) {
        Put(*files_.Topics, c.id, TopLevelParent(), u"Kérdés?"_qs, QByteArray());
        TTopicHead head{};
        ASSERT_TRUE(ReadTopicHead(*files_.Topics, Id(c.id), head));
        // The owner is written into the head that was read back, and the topic is updated with it.
        // With the user who has no address the link keeps its subject and body and leaves the
        // place of the recipient empty.
        std::memcpy(head.Owner, c.owner.constData(), 6);
        ASSERT_TRUE(UpdateTopicHead(*files_.Topics, head));
        EXPECT_EQ(TopicMailLink(files_, Id(c.id), u"egy & kettő #3"_qs), c.link) << c.id;
    }
}

TEST(KbaMailMessage, TheClosingMessage)
{
    EXPECT_EQ(MailMergeMessage({}), u"Nincs új üzenet"_qs);
    EXPECT_EQ(MailMergeMessage({2, 2, {}}), u"2 új üzenet"_qs);
    // With something skipped the count is written even when it is 0; "Nincs új üzenet" is for a
    // run with nothing stored and nothing skipped.
    EXPECT_EQ(MailMergeMessage({1, 0, {u"A"_qs}}), u"0 új üzenet, 1 kihagyva: A"_qs);
}

} // namespace
