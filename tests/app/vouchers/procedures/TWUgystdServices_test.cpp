// The services of the business-procedure object: state texts, the memo of
// a filing entry, a signed note (asked through the note window), and one mail to a real SMTP server on the
// loopback.
#include "app/records/users/TUsersNames.h"
#include "app/tasks/TfrmNote.h"
#include "app/vouchers/procedures/TWUgystd.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/mail/MimeMessage.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PROTET.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace vouchers;

namespace {

namespace op = engine::op;

// The decoded text part of a message as the server stored it.
QString BodyOf(QByteArray message)
{
    // The server may store either line ending. With plain \n the header mark and the boundary
    // search below work for both.
    message.replace("\r\n", "\n");
    // The first part whose encoding header directly precedes the blank line is taken, so in a mail
    // with attachments the text part has to come first.
    const QByteArray mark = "Content-Transfer-Encoding: base64\n\n";
    const qsizetype start = message.indexOf(mark);
    if (start < 0)
        return QString();
    const qsizetype from = start + mark.size();
    // The base64 alphabet has no '-', so the first "\n--" after the data can only be the part's
    // closing boundary.
    QByteArray encoded = message.mid(from, message.indexOf("\n--", from) - from);
    encoded.replace("\n", "");
    return QString::fromUtf8(QByteArray::fromBase64(encoded));
}

// Fixture with company 07, its voucher and user files and one logged-in user, number 3. The
// signature and the sender address expected below come from this user's row. GoogleTest builds a
// new fixture for each test, so record ids start again from 1.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROTET.BDT"), QStringLiteral("USERSNAM.DAT")});
        auto user = Zero<schema::USERSNAM_Record>();
        user.id = 3;
        // Text fields have a fixed width and no terminator: the spaces go in first and the text is
        // copied over them by its exact byte count.
        std::memset(user.nev, ' ', sizeof user.nev);
        std::memcpy(user.nev, "kata", 4);
        std::memset(user.hosszunev, ' ', sizeof user.hosszunev);
        std::memcpy(user.hosszunev, "Kiss Kata", 9);
        std::memset(user.email, ' ', sizeof user.email);
        std::memcpy(user.email, "kata@ceg.hu", 11);
        InsertRecord(man_.Usersnam(), user);
        // The names are freed after the insert, so that a list read before this row existed is not
        // used for user 3.
        FreeUsersNames();
        PrgIni().UserNumber = 3;
    }
    void TearDown() override
    {
        // These objects belong to the process and outlive the fixture. Without the reset, the mail
        // settings and the user number would reach the next test.
        PrgIni().UserNumber = 0;
        Sysr() = TSysr();
        FreeUsersNames();
    }

    // The order of the members matters: C++ destroys them in reverse, so the tables and the
    // procedures go before the installation they were set up on.
    TTestInstallation installation_;
    TTopMan man_;
    TWUgystd procedures_{TPriceSettings{}};
};

TEST_F(ServicesTest, EveryStateNumberHasItsTextAndTheOthersTheUnknownOne)
{
    // 5, 7 and 10 lie between or after the known states and must give the fallback text with their
    // own number in it.
    const std::pair<int, const char*> cases[] = {
        {0, "Érvénytelen"}, {1, "Nyomtatva"}, {2, "Foglalás"}, {3, "Jóváírás"}, {4, "Érvényes"},
        {5, "Ismeretlen paraméter: 5"},
        {6, "Stornó, vagy hivatkozik rá egy másik bizonylat, vagy lezárt"},
        {7, "Ismeretlen paraméter: 7"}, {8, "Részteljesítés"}, {9, "Kiegyenlítve"},
        {10, "Ismeretlen paraméter: 10"},
    };
    for (const auto& [state, text] : cases)
        EXPECT_EQ(TWUgystd::VoucherStateText(state), QString::fromUtf8(text)) << state;
}

// Follows the return value of SaveMemoRecord: the new id after an insert, 0 after an update and
// also 0 when nothing was done. As 0 has two meanings, the update is proved by reading the record
// back.
TEST_F(ServicesTest, AMemoIsInsertedUnderANewIdAndThenUpdated)
{
    // An entry already in the file takes the first id.
    auto document = Zero<schema::PROTET_Record>();
    document.azon = 1;
    document.tipus = 1;
    InsertRecord(man_.Protet(), document);

    // The fixed head of an entry is 307 bytes, with the 32-bit record id at offset 6. The memo
    // text is stored directly after the head.
    uint8_t entry[307] = {};
    // No record has id 40, so the call inserts. It does not keep 40 but takes the next free id,
    // which is 2 after the document's 1.
    const int32_t asked = 40;
    std::memcpy(entry + 6, &asked, 4);
    const int32_t id = procedures_.SaveMemoRecord(entry, QStringLiteral("első sor"), *man_.Protet());
    EXPECT_EQ(id, 2);
    // The new id has to be put back into the entry. With 40 still there the second call would find
    // no record and insert another memo.
    std::memcpy(entry + 6, &id, 4);
    EXPECT_EQ(procedures_.SaveMemoRecord(entry, QStringLiteral("második"), *man_.Protet()), 0);

    std::vector<uint8_t> stored(307 + 16384, 0);
    uint8_t key[255] = {};
    std::memcpy(key, &id, 4);
    // DataLen works both ways: before the call it gives the room in the buffer, afterwards the
    // length of the record read. 307 + 16384 = 16691 still fits its 16 bits.
    man_.Protet()->DataLen = uint16_t(stored.size());
    ASSERT_TRUE(man_.Protet()->btrv(op::kGetEqual, stored.data(), 2, key));
    // "második" is 7 bytes in code page 1250, where á takes one byte. The first text had 8
    // characters, so the length also shows that the update shortened the record.
    EXPECT_EQ(man_.Protet()->DataLen, 307 + 7);
    // The entry passed in was zero apart from its id, so this type was set by SaveMemoRecord.
    EXPECT_EQ(reinterpret_cast<const schema::PROTET_Record*>(stored.data())->tipus, 10002);
    EXPECT_EQ(FromCp1250(QByteArray(reinterpret_cast<const char*>(stored.data()) + 307, 7)), QStringLiteral("második"));

    std::memset(entry + 6, 0, 4);
    EXPECT_EQ(procedures_.SaveMemoRecord(entry, QStringLiteral("semmi"), *man_.Protet()), 0) << "no id: nothing";
}

TEST_F(ServicesTest, AMemoKeepsAtMost16384Characters)
{
    struct TCase {
        int typed;
        int kept;
    } const cases[] = {{16384, 16384}, {16385, 16384}};
    int32_t id = 10;
    for (const TCase& c : cases) {
        // Ids 10 and 11 are not in the file, so both passes insert, and a result other than 0
        // confirms it.
        uint8_t entry[307] = {};
        std::memcpy(entry + 6, &id, 4);
        ASSERT_NE(procedures_.SaveMemoRecord(entry, QString(c.typed, u'x'), *man_.Protet()), 0);
        // The 100 spare bytes leave room for a text that was not cut, so it would show up as a
        // wrong length in the comparison below.
        std::vector<uint8_t> stored(307 + 16384 + 100, 0);
        uint8_t key[255] = {};
        // Traced: asked id 10 is stored as 1, asked id 11 as 2.
        const int32_t created = 1 + (id - 10);  // the memos take ids 1 and 2
        std::memcpy(key, &created, 4);
        man_.Protet()->DataLen = uint16_t(stored.size());
        ASSERT_TRUE(man_.Protet()->btrv(op::kGetEqual, stored.data(), 2, key));
        EXPECT_EQ(man_.Protet()->DataLen, 307 + c.kept) << c.typed;
        ++id;
    }
}

TEST_F(ServicesTest, ANoteIsSignedAndAnEmptyMemoGetsNoEmptyLine)
{
    QPlainTextEdit memo;
    // Sets up the reply to the note window in advance, because AppendNote does not return until
    // the window is closed. Text and choice are captured by value, as the handler runs after this
    // lambda has returned.
    const auto answer = [](const QString& text, bool confirm) {
        WhenModal<TfrmNote>([text, confirm](TfrmNote* note) {
            note->Memo->setPlainText(text);
            (confirm ? note->BtnRendben : note->BtnPardon)->click();
        });
    };
    // The signature is the user's long name with date and time, such as "Kiss Kata 2007.03.01
    // 09:05". The anchors rule out any other text on the line.
    const QRegularExpression signature(QStringLiteral("^Kiss Kata \\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"));

    answer(QStringLiteral("Felhívtam."), true);
    ASSERT_TRUE(AppendNote(memo, QString()));
    QStringList lines = memo.toPlainText().split(u'\n');
    // The text and its signature make two lines. A separator put in front of the first note would
    // make it three.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Felhívtam."));
    EXPECT_TRUE(signature.match(lines[1]).hasMatch()) << lines[1].toStdString();

    answer(QStringLiteral("Visszahívott."), true);
    ASSERT_TRUE(AppendNote(memo, QStringLiteral("Megjegyzés")));
    lines = memo.toPlainText().split(u'\n');
    // Two lines from the first note, an empty one, then the new text and its signature: 2 + 1 + 2
    // = 5.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], QString()) << "the earlier note stays apart";
    EXPECT_EQ(lines[3], QStringLiteral("Visszahívott."));

    const QString before = memo.toPlainText();
    // A note of spaces counts as empty even when confirmed, and a cancelled one is dropped
    // although it has text. Both return false and must leave the memo untouched.
    answer(QStringLiteral("   "), true);
    EXPECT_FALSE(AppendNote(memo, QString()));
    answer(QStringLiteral("mégsem"), false);
    EXPECT_FALSE(AppendNote(memo, QString()));
    EXPECT_EQ(memo.toPlainText(), before);
}

TEST_F(ServicesTest, AMailArrivesWithItsAttachmentsAndABodyFilesText)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    // The peer has to exist before the settings are filled, since its port goes into MailSend as
    // text.
    SmtpPeer peer(installation_.RootDir() + u"mail"_qs);
    Sysr().SmtpHost = QStringLiteral("127.0.0.1");
    Sysr().MailSend = QString::number(peer.Port());
    Sysr().MailPlain = true;  // the test server offers no encryption
    const QString folder = installation_.RootDir();
    QStringList attachments;
    for (const char* name : {"egy.txt", "ketto.txt"}) {
        // The file object ends with each pass, which closes the file and writes out its buffer
        // before SendMail reads it. The content repeats the file name, so that swapped attachments
        // would be noticed.
        QFile file(folder + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("melleklet ") + name);
        attachments << file.fileName();
    }
    QFile body(folder + u"level.txt"_qs);
    ASSERT_TRUE(body.open(QIODevice::WriteOnly));
    // The body file is in code page 1250 while BodyOf decodes UTF-8, so the comparison below also
    // covers the conversion in between.
    body.write(ToCp1250(QStringLiteral("A levél szövege a fájlból.")));
    // Closed by hand because the object lives on for its name; bytes still in the buffer would be
    // missing from the mail.
    body.close();

    procedures_.SendMail(u"vevo@pelda.hu"_qs, u"Szamla"_qs, attachments, QString(), body.fileName());
    EXPECT_TRUE(procedures_.MailSent());
    // A text that names a file goes as it is.
    procedures_.SendMail(u"vevo@pelda.hu"_qs, u"Masik"_qs, {}, body.fileName());

    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 2);
    // The order in which the peer returns the messages is not relied on; the subject tells the two
    // apart.
    const bool firstIsFirst = messages[0].contains("Subject: Szamla");
    const QByteArray& first = messages[firstIsFirst ? 0 : 1];
    const QByteArray& second = messages[firstIsFirst ? 1 : 0];
    EXPECT_TRUE(first.contains("vevo@pelda.hu"));
    EXPECT_TRUE(first.contains("kata@ceg.hu")) << "the user's address without MailFrom";
    const QList<TMimeAttachment> sent = ParseMimeMessage(first).Attachments;
    // Two attachments and not three: the body file becomes the text part and is not attached as
    // well.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].Name, u"egy.txt"_qs);
    EXPECT_EQ(sent[1].Data, "melleklet ketto.txt");
    EXPECT_EQ(BodyOf(first), QStringLiteral("A levél szövege a fájlból."));
    // The same object sent both mails, so this shows that the attachments of the first are not
    // carried over.
    EXPECT_FALSE(second.contains("egy.txt"));
    EXPECT_EQ(BodyOf(second), body.fileName()) << "the file's name as the body";

    // With the server gone the third mail must fail by exception, and the object must keep the
    // same text in MailError.
    peer.Stop();
    try {
        procedures_.SendMail(u"vevo@pelda.hu"_qs, u"Harmadik"_qs, {}, u"szöveg"_qs);
        FAIL() << "a stopped server must raise";
    } catch (const EBorvikaException& error) {
        EXPECT_FALSE(error.Message().isEmpty());
        EXPECT_EQ(error.Message(), procedures_.MailError());
    }
    // The flag was true after the first mail, so the failed call has to clear it.
    EXPECT_FALSE(procedures_.MailSent());
}

} // namespace
