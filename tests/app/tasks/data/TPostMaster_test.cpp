// The task manager's mail post: accounts, numbered messages, sending over
// SMTP and the handling of received mails.
#include "tests/app/tasks/data/TasksFixture.h"

#include "app/startup/DemoSeed.h"
#include "app/startup/NewCompany.h"
#include "app/tasks/mail/TPostMaster.h"
#include "app/vouchers/VoucherMail.h"
#include "base/containers/TfrmMsg.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/mail/MimeMessage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/FIOKOK.h"
#include "schema/records/POSTAK.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/Pop3Peer.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

using namespace tasks;

namespace {

// Messages each of the two workstations queues in the last test; together they must take 2 * 200 =
// 400 different numbers.
constexpr int kQueuedEach = 200;

// Fixture for the mail post: settings that point at loopback, short ways to the post and its
// records, and a catcher for the error window. Each test that sends or receives sets the port
// itself, because its server gets one only when it starts.
class PostTest : public TasksTest {
protected:
    void SetUp() override
    {
        // The base setup comes first; the mail settings below are then laid over whatever it
        // leaves in Sysr().
        TasksTest::SetUp();
        Sysr().pmhost = QStringLiteral("127.0.0.1");
        // No user name by default: the tests that talk to a server with a login set pmuser
        // themselves.
        Sysr().pmuser.clear();
        Sysr().pmsender = QStringLiteral("feladat@pelda.hu");
        Sysr().pmsubject = QStringLiteral("Feladatkezelő");
        // Both prefixes are the same FK, so the header lines in sent and in received mails read
        // alike throughout the tests.
        Sysr().pmkuld = QStringLiteral("FK");
        Sysr().pmfogad = QStringLiteral("FK");
        // The number an account's first message gets. Every 100, 101 and 102 expected below
        // follows from this value.
        Sysr().pmindex = 100;
        Sysr().pmremove = false;
    }
    // Goes through Com() at every call, so a test may drop com_ and go on using Post(). Don't keep
    // the returned reference over such a reset.
    TPostMaster& Post() { return Com().PostMaster(); }
    // Reads one message record by account, direction (1 for queued and sent, 0 for received) and
    // number. A failed read marks the test as failed but doesn't stop it: the caller gets the
    // zeroed record.
    schema::POSTAK_Record Record(int32_t account, int direction, int32_t number)
    {
        schema::POSTAK_Record record{};
        EXPECT_TRUE(Post().ReadRecord(account, direction, number, &record)) << account << '/' << number;
        return record;
    }
    // The texts of the error window the next pass shows, closed at once.
    void CatchErrors()
    {
        // Has to be armed before the call that fails: a modal window holds that call until it is
        // closed, so nothing after it could reject the window. If no window comes, shown_ stays
        // empty.
        WhenModal<TfrmMsg>([this](TfrmMsg* window) {
            shown_ = window->Text();
            window->reject();
        });
    }
    QString shown_;
};

// The attached text of a received mail, or its body when it has none.
QStringList MailLines(const QByteArray& raw)
{
    // Attachments are decoded by the parser and hold code page 1250 text; a mail without one has
    // its base64 body cut out by hand below and read as UTF-8.
    const TMimeMessage message = ParseMimeMessage(raw);
    QString decoded;
    if (!message.Attachments.isEmpty()) {
        decoded = FromCp1250(message.Attachments.front().Data);
    } else {
        const qsizetype encoding = raw.indexOf("Content-Transfer-Encoding: base64");
        // The body starts after the first blank line that follows the encoding header. The mail
        // may have LF or CRLF line ends, so both forms are looked for and the earlier one found is
        // taken.
        qsizetype start = raw.indexOf("\n\n", encoding);
        const qsizetype crlf = raw.indexOf("\r\n\r\n", encoding);
        if (start < 0 || (crlf >= 0 && crlf < start))
            start = crlf;
        // The base64 alphabet has no '-', so the next "--" can't be part of the text: it is where
        // a boundary line begins.
        const qsizetype end = raw.indexOf("--", start);
        decoded = QString::fromUtf8(QByteArray::fromBase64(raw.mid(start, end - start).trimmed()));
    }
    decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = decoded.split(u'\n');
    // Drops the empty items that closing line ends leave after the split, so "a\nb\n\n" gives two
    // lines and the tests can compare exact counts.
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

TEST_F(PostTest, NumbersPerAccountTheEndMarkerAndWhatIsRefused)
{
    // The address is given with blanks and capitals on purpose: it must come back trimmed and in
    // lower case. The last two arguments are whether an end marker is added and which user owns
    // the account.
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral(" Anna@Pelda.HU "), true, 1);
    const int32_t cili = Post().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    EXPECT_EQ(Post().AccountAddress(anna), QStringLiteral("anna@pelda.hu"));
    struct Case {
        const char* Name;
        int32_t User;
        QStringList Lines;
        int32_t Number;
        QStringList Stored;
    };
    // The order matters, since numbers are counted per account: anna takes 100 and 101, and cili
    // takes her own 100 and 101. Only anna's stored texts end in the extra "@" line.
    const Case cases[] = {
        {"first of anna: pmindex, with @", 1, {QStringLiteral("egy")}, 100, {QStringLiteral("egy"), QStringLiteral("@")}},
        {"first of cili: pmindex, no @", 3, {QStringLiteral("kettő")}, 100, {QStringLiteral("kettő")}},
        {"second of anna", 1, {QStringLiteral("a"), QStringLiteral("b")}, 101,
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("@")}},
        {"just at the limit", 3, {QString(TPostMaster::kTextLimit, u'x')}, 101, {QString(TPostMaster::kTextLimit, u'x')}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Post().SendToUser(c.User, c.Lines, false), c.Number) << c.Name;
        QStringList stored;
        // Stops the test if the text can't be read, as comparing an unfilled list would only add a
        // misleading second failure.
        ASSERT_TRUE(Post().ReadMessageText(Post().AccountOfUser(c.User), c.Number, stored)) << c.Name;
        EXPECT_EQ(stored, c.Stored) << c.Name;
        const schema::POSTAK_Record record = Record(Post().AccountOfUser(c.User), 1, c.Number);
        // Status 2 is a message still waiting. SendToUser only queues here; no server is running
        // in this test.
        EXPECT_EQ(record.Status, 2) << c.Name;
        EXPECT_GT(record.Deliver, 0) << c.Name;
    }
    // User 2 was given no account, so the send is refused with an error that carries the user's
    // name.
    EXPECT_EQ(Raised([&] { Post().SendToUser(2, {QStringLiteral("x")}, false); }),
              QStringLiteral("bela felhasználónak nincs beállított postafiókja"));
    // One character over the limit is refused, while exactly kTextLimit passed in the cases above.
    // Cili's account adds no end marker, so nothing else counts towards the length.
    EXPECT_TRUE(Raised([&] { Post().QueueMessage(cili, {QString(TPostMaster::kTextLimit + 1, u'x')}, false); })
                    .contains(QString::number(TPostMaster::kTextLimit)));
    EXPECT_EQ(Post().NextMessageNumber(cili), 102) << "nothing stored by the refusals";
    Post().DeleteAccount(cili);
    // -1 stands for "no account". The deleted account must vanish both from the lookup by user and
    // from the active list.
    EXPECT_EQ(Post().AccountOfUser(3), -1);
    ASSERT_EQ(Post().ActiveAccounts().size(), 1U);
    EXPECT_EQ(Post().ActiveAccounts().front().first, QStringLiteral("Anna"));
    // A user of -1 leaves the owner as it was, while the marker, address and name are all
    // replaced. The new address is put in lower case just as at insertion.
    Post().UpdateAccount(anna, -1, false, QStringLiteral("ANNA@uj.hu"), QStringLiteral("Anna B"));
    EXPECT_EQ(Post().AccountAddress(anna), QStringLiteral("anna@uj.hu"));
    EXPECT_EQ(Post().AccountOfUser(1), anna) << "the user kept";
    EXPECT_FALSE(Post().AccountAddsEndMarker(anna));
    EXPECT_EQ(Raised([&] { Post().AccountName(77); }), QStringLiteral("Nem található fiók (77)"));
}

TEST_F(PostTest, NoWaitingMessageOpensNoConnection)
{
    QTcpServer server;
    // A real listener on a free port, so that a connection attempt would reach it and be noticed
    // rather than fail unseen.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    Sysr().pmsmtpport = QString::number(server.serverPort());
    EXPECT_TRUE(Post().SendPending());
    // Waits up to 200 ms for a connection; false means that none came.
    EXPECT_FALSE(server.waitForNewConnection(200));
    EXPECT_TRUE(Post().Errors().isEmpty());
}

TEST_F(PostTest, WaitingMessagesGoAndAreMarkedSent)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    Sysr().pmsmtpport = QString::number(peer.Port());
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), true, 1);
    const int32_t cili = Post().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    // The last argument chooses the form of the mail: true puts the text in the body, false
    // attaches it under a header line. Cili gets one of each, numbered 100 and 101.
    Post().QueueMessage(anna, {QStringLiteral("első sor"), QStringLiteral("második")}, false);
    Post().QueueMessage(cili, {QStringLiteral("törzsben")}, true);
    Post().QueueMessage(cili, {QStringLiteral("csatolva")}, false);
    ASSERT_TRUE(Post().SendPending()) << Post().Errors().join(u'\n').toStdString();
    for (const auto& [account, number] : {std::pair{anna, 100}, {cili, 100}, {cili, 101}}) {
        const schema::POSTAK_Record record = Record(account, 1, number);
        EXPECT_EQ(record.Status, 1) << account << '/' << number;
        // For a sent message Time2 is the time of sending, so it can't be earlier than Deliver,
        // set when the message was queued.
        EXPECT_GE(record.Time2, record.Deliver) << account << '/' << number;
    }
    const QList<QByteArray> mails = peer.Messages();
    ASSERT_EQ(mails.size(), 3);
    QStringList annas, bodies, attached;
    // The mails are told apart by recipient and by having an attachment, so the checks don't
    // depend on the order in which the peer lists them.
    for (const QByteArray& mail : mails) {
        const TMimeMessage parsed = ParseMimeMessage(mail);
        QStringList lines = MailLines(mail);
        if (mail.contains("To: anna@pelda.hu")) {
            annas = lines;
        } else if (parsed.Attachments.isEmpty()) {
            bodies = lines;
        } else {
            attached = lines;
        }
    }
    // Five lines: the header, the two queued lines, the "@" stored with the message and the "@"
    // added when the mail is made.
    ASSERT_EQ(annas.size(), 5) << annas.join(u'|').toStdString();
    EXPECT_TRUE(annas[0].startsWith(QStringLiteral("FK: 100;"))) << annas[0].toStdString();
    TPostHeader header;
    EXPECT_TRUE(TPostMaster::ParseHeader(annas[0], QStringLiteral("FK"), header));
    EXPECT_EQ(annas.mid(1), (QStringList{QStringLiteral("első sor"), QStringLiteral("második"), QStringLiteral("@"),
                                         QStringLiteral("@")}))
        << "the stored @ and the one the mail adds";
    EXPECT_EQ(bodies, QStringList{QStringLiteral("törzsben")}) << "as body: no header line, no attachment";
    ASSERT_EQ(attached.size(), 2);
    EXPECT_TRUE(attached[0].startsWith(QStringLiteral("FK: 101;")));
    EXPECT_EQ(attached[1], QStringLiteral("csatolva"));
    // A second pass must succeed without sending again; the peer still holds three mails
    // afterwards.
    EXPECT_TRUE(Post().SendPending()) << "nothing left waiting";
    EXPECT_EQ(peer.Messages().size(), 3);
}

TEST_F(PostTest, TheServerPasswordIsTheSealedOneOrAskedOnceAPass)
{
    if (!SmtpPeer::Available() || !SmtpPeer::OpensslAvailable())
        GTEST_SKIP() << "python3-aiosmtpd or openssl is not installed";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"), {u"posta"_qs, u"jelszo"_qs});
    // OpenSSL takes its certificate file from this variable, so it is set before the first
    // connection; without it the peer's own certificate would not be accepted.
    qputenv("SSL_CERT_FILE", QFile::encodeName(peer.CertificateFile()));
    Sysr().pmsmtpport = QString::number(peer.Port());
    Sysr().pmuser = QStringLiteral("posta");
    Sysr().pmpassw = 1;  // a program user's number: never the server's password
    // Empties the stored password first, so that the pass has to ask for it.
    vouchers::StoreMailPassword(QString());
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), false, 1);
    Post().QueueMessage(anna, {QStringLiteral("egy")}, true);
    Post().QueueMessage(anna, {QStringLiteral("kettő")}, true);
    int asked = 0;
    // SendPending doesn't return while the login window is open, so a timer fills it in from the
    // event loop that the window itself runs.
    QTimer login;
    login.setInterval(5);
    QObject::connect(&login, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer fires every 5 ms, also with no window or with another one on top; only a
        // visible frmLogin is answered and counted.
        if (!modal || modal->objectName() != u"frmLogin"_qs || !modal->isVisible())
            return;
        ++asked;
        modal->findChild<QLineEdit*>(u"edPassword"_qs)->setText(u"jelszo"_qs);
        static_cast<QDialog*>(modal)->accept();
    });
    login.start();
    EXPECT_TRUE(Post().SendPending()) << Post().Errors().join(u'\n').toStdString();
    // Two messages went in this pass but the window came once: the password typed for the first
    // served the second as well.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Record(anna, 1, 100).Status, 1);
    EXPECT_EQ(Record(anna, 1, 101).Status, 1);
    // With the password stored, the next pass must leave the count at 1.
    vouchers::StoreMailPassword(u"jelszo"_qs);
    Post().QueueMessage(anna, {QStringLiteral("három")}, true);
    EXPECT_TRUE(Post().SendPending()) << Post().Errors().join(u'\n').toStdString();
    EXPECT_EQ(asked, 1) << "the sealed password asks nothing";
    EXPECT_EQ(Record(anna, 1, 102).Status, 1);
    EXPECT_EQ(peer.Messages().size(), 3);
    // The stored password and the environment variable outlast this test's objects, so both are
    // put back for the tests that follow.
    vouchers::StoreMailPassword(QString());
    qunsetenv("SSL_CERT_FILE");
}

// An SMTP server of the test's own that refuses one recipient.
class RefusingServer : public QTcpServer {
public:
    // Speaks just enough SMTP for one sender: it greets, answers each command line and swallows
    // the message text. It lives in the test's own thread, so it answers only while the call under
    // test lets the event loop run.
    explicit RefusingServer(const QByteArray& refused) : refused_(refused)
    {
        // No port is given, so the system picks a free one; the tests read it back with
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so all of them are
            // taken.
            while (QTcpSocket* socket = nextPendingConnection()) {
                // Whether this connection is inside a message text. It is shared with the handler
                // below, which outlives this pass of the loop, and each connection has its own.
                auto data = std::make_shared<bool>(false);
                socket->write("220 teszt\r\n");
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, data] {
                    // A readyRead may bring several lines or only part of one. Whole lines are
                    // handled; an unfinished one stays buffered until the rest arrives.
                    while (socket->canReadLine()) {
                        const QByteArray line = socket->readLine();
                        if (*data) {
                            // A lone dot ends the text. SMTP senders double a dot that starts a
                            // text line, so the message itself can't produce this line.
                            if (line == ".\r\n") {
                                *data = false;
                                ++accepted;
                                socket->write("250 ok\r\n");
                            }
                            // Text lines get no reply and must not be read as commands, even if
                            // one starts with "RCPT" or "QUIT".
                            continue;
                        }
                        const QByteArray verb = line.left(4).toUpper();
                        if (verb == "EHLO" || verb == "HELO")
                            socket->write("250 teszt\r\n");
                        else if (verb == "RCPT" && line.contains(refused_))
                            socket->write("550 nincs ilyen postafiok\r\n");
                        else if (verb == "DATA") {
                            *data = true;
                            // From here on lines are message text, until the lone dot switches
                            // back to commands.
                            socket->write("354 johet\r\n");
                        } else if (verb == "QUIT") {
                            socket->write("221 viszlat\r\n");
                            // Closes only after the bytes still waiting, the 221 reply among them,
                            // have been written.
                            socket->disconnectFromHost();
                        } else
                            socket->write("250 ok\r\n");
                    }
                });
            }
        });
    }
    // Messages taken to their closing dot, over all connections. A refused recipient alone adds
    // nothing.
    int accepted = 0;

private:
    // Looked for as a piece of the RCPT line: "cili@" refuses that name at any domain, and
    // "nobody@" refuses none of the addresses these tests use.
    QByteArray refused_;
};

TEST_F(PostTest, ARefusalEndsThePassAndLeavesTheRestWaiting)
{
    RefusingServer server("cili@");
    Sysr().pmsmtpport = QString::number(server.serverPort());
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), false, 1);
    const int32_t cili = Post().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    // Queued in the order they should go: anna's 100 is accepted, cili's 100 is refused with 550,
    // and cili's 101 is still behind it.
    Post().QueueMessage(anna, {QStringLiteral("egy")}, true);
    Post().QueueMessage(cili, {QStringLiteral("kettő")}, true);
    Post().QueueMessage(cili, {QStringLiteral("három")}, true);
    // Armed before the pass, because the error window opens inside SendPending.
    CatchErrors();
    EXPECT_FALSE(Post().SendPending());
    EXPECT_EQ(server.accepted, 1);
    EXPECT_TRUE(shown_.startsWith(QStringLiteral("Hiba az üzenetek küldése közben ("))) << shown_.toStdString();
    EXPECT_TRUE(shown_.contains(QStringLiteral("550"))) << shown_.toStdString();
    // The message sent before the refusal keeps its sent mark; both of cili's stay at 2 and can go
    // in a later pass.
    EXPECT_EQ(Record(anna, 1, 100).Status, 1);
    EXPECT_EQ(Record(cili, 1, 100).Status, 2);
    EXPECT_EQ(Record(cili, 1, 101).Status, 2);
}

TEST_F(PostTest, AMailThatCannotBeMadeGoesNowhereAndStaysWaiting)
{
    RefusingServer server("nobody@");
    Sysr().pmsmtpport = QString::number(server.serverPort());
    const int32_t gone = Post().InsertAccount(QStringLiteral("Régi"), QStringLiteral("regi@pelda.hu"), false, 2);
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), false, 1);
    // The message that can't be made is queued first, so the test also shows that the one behind
    // it still goes.
    Post().QueueMessage(gone, {QStringLiteral("elveszne")}, false);
    Post().QueueMessage(anna, {QStringLiteral("megy")}, false);
    {
        // The account's record goes while its message waits.
        TTopFile& accounts = *Com().Tables().Fiokok();
        // Deletes the record straight from the file, going round DeleteAccount, so that the
        // waiting message is left with no account.
        schema::FIOKOK_Record record{};
        int32_t key = gone;
        // The engine needs the buffer's length before a read. The delete works on the record the
        // read has just found, so the two calls must stay in this order.
        accounts.DataLen = sizeof record;
        ASSERT_TRUE(accounts.btrv(engine::op::kGetEqual, &record, 0, &key));
        ASSERT_TRUE(accounts.btrv(engine::op::kDelete, &record, 0, &key));
    }
    CatchErrors();
    EXPECT_FALSE(Post().SendPending());
    EXPECT_EQ(server.accepted, 1) << "only the mail that could be made";
    // The text must match whole: the missing account is the pass's only error.
    EXPECT_EQ(shown_, QStringLiteral("Nem található fiók (%1)").arg(gone));
    EXPECT_EQ(Record(gone, 1, 100).Status, 2);
    EXPECT_EQ(Record(anna, 1, 100).Status, 1);
}

TEST_F(PostTest, TheHeaderLineIsReadWholeOrNotAtAll)
{
    struct Case {
        const char* Line;
        bool Readable;
        int32_t Number;
    };
    // The colon and the blank after the prefix may be missing. The prefix, the number, the
    // semicolon, a real date (month 13 fails) and the seconds may not, and nothing may follow the
    // time.
    const Case cases[] = {
        {"FK: 12;2026.03.04 05:06:07", true, 12},
        {"FK 12;2026.03.04 05:06:07", true, 12},
        {"FK:12;2026.03.04 05:06:07", true, 12},
        {"XX: 12;2026.03.04 05:06:07", false, 0},
        {"FK: 12;2026.13.04 05:06:07", false, 0},
        {"FK: 12;2026.03.04 05:06", false, 0},
        {"FK: ;2026.03.04 05:06:07", false, 0},
        {"FK: 12;2026.03.04 05:06:07 több", false, 0},
        {"FK: 12 2026.03.04 05:06:07", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        TPostHeader header;
        EXPECT_EQ(TPostMaster::ParseHeader(QString::fromUtf8(c.Line), QStringLiteral("FK"), header), c.Readable)
            << c.Line;
        // What an unreadable line leaves in the header isn't checked, so callers should use it
        // only after a true result.
        if (c.Readable) {
            EXPECT_EQ(header.Number, c.Number) << c.Line;
            // All three accepted spellings are written back in the one full form, which also shows
            // that number and time were read exactly.
            EXPECT_EQ(TPostMaster::HeaderLine(QStringLiteral("FK"), header.Number, header.Time),
                      QStringLiteral("FK: 12;2026.03.04 05:06:07"));
        }
    }
}

// A received attachment as TXPop3 leaves it in the save folder.
QString SavedFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    // Returns the full path, which is good only while the temporary folder lives; the folder must
    // outlast the calls that read the file.
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

TEST_F(PostTest, ReceivedMailsAreStoredOnceAndRequestsTakenOnce)
{
    QTemporaryDir dir;
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), true, 1);
    // Written in code page 1250, the encoding attachments are read in; the accented letters would
    // come out wrong as UTF-8.
    const QString mail = SavedFile(dir, u"a.txt"_qs, ToCp1250(u"FK: 5;2026.03.04 05:06:07\r\nüzenet\r\n@\r\n"_qs));
    const QString request = SavedFile(dir, u"b.txt"_qs, ToCp1250(u"FK: 7;2026.03.04 05:06:07\r\nHiány: 7;5\r\n"_qs));
    const QString plain = SavedFile(dir, u"c.txt"_qs, "csak egy level\r\n");
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 27 bytes of header line and 3 control bytes make 30.
    const QString binary = SavedFile(dir, u"d.txt"_qs, QByteArray("FK: 8;2026.03.04 05:06:07\r\n\0\1\2", 30));
    // The x's alone fill kFileLimit, so the header line takes the file over it.
    const QString huge = SavedFile(dir, u"e.txt"_qs, "FK: 9;2026.03.04 05:06:07\r\n" +
                                                          QByteArray(int(TPostMaster::kFileLimit), 'x'));
    const QString longText = SavedFile(dir, u"f.txt"_qs, "FK: 10;2026.03.04 05:06:07\r\n" +
                                                              QByteArray(TPostMaster::kTextLimit + 10, 'y'));
    struct Case {
        const char* Name;
        QString Sender;
        QStringList Files;
        bool Remove, Result;
    };
    // Result tells whether the mail may go from the server. The order counts: the second case is a
    // repeat only because the first stored number 5, and the repeated request must follow the
    // first one. With Remove on, a mail that is no message is let go too.
    const Case cases[] = {
        {"stored", u"Anna <ANNA@pelda.hu>"_qs, {mail}, false, true},
        {"the same again stays on the server", u"anna@pelda.hu"_qs, {mail}, false, false},
        {"a request", u"anna@pelda.hu"_qs, {request}, false, true},
        {"the request again", u"anna@pelda.hu"_qs, {request}, false, true},
        {"no prefix, kept", u"anna@pelda.hu"_qs, {plain}, false, false},
        {"no prefix, removed", u"anna@pelda.hu"_qs, {plain}, true, true},
        {"not text", u"anna@pelda.hu"_qs, {binary}, true, true},
        {"over the size", u"anna@pelda.hu"_qs, {huge}, false, false},
        {"two files", u"anna@pelda.hu"_qs, {mail, plain}, false, false},
        {"unknown sender", u"x@mashol.hu"_qs, {mail}, true, true},
        {"longer than a message", u"anna@pelda.hu"_qs, {longText}, false, true},
    };
    for (const Case& c : cases) {
        Sysr().pmremove = c.Remove;
        EXPECT_EQ(Post().ProcessDownloadedMessage(c.Sender, c.Files), c.Result) << c.Name;
    }
    QStringList lines;
    // The true argument marks the message as processed, which is why Status is 0 just below.
    ASSERT_TRUE(Post().ReadMessage(anna, 5, true, 0, lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("üzenet")}) << "the end marker dropped";
    const schema::POSTAK_Record stored = Record(anna, 0, 5);
    EXPECT_EQ(stored.Status, 0) << "processed once read";
    // For a received message Time2 holds the time from its header line, not the time of arrival.
    EXPECT_EQ(TPostMaster::HeaderLine(u"FK"_qs, 5, stored.Time2), QStringLiteral("FK: 5;2026.03.04 05:06:07"));
    // The request came twice but is listed once. "Hiány: 7;5" gives Number 7 and Third 5.
    ASSERT_EQ(Post().ResendsAskedFor().size(), 1U);
    EXPECT_EQ(Post().ResendsAskedFor()[0].Number, 7);
    EXPECT_EQ(Post().ResendsAskedFor()[0].Third, 5);
    ASSERT_TRUE(Post().ReadMessage(anna, 10, false, 0, lines));
    // A received text over the limit is cut to kTextLimit and reported once, whereas queueing such
    // a text is refused outright.
    EXPECT_EQ(lines.join(QString()).size(), TPostMaster::kTextLimit) << "stored cut";
    EXPECT_TRUE(Post().Errors().contains(QStringLiteral("Ismeretlen feladó (x@mashol.hu)")));
    EXPECT_TRUE(Post().Errors().filter(QString::number(TPostMaster::kTextLimit)).size() == 1)
        << Post().Errors().join(u'\n').toStdString();
    // None of these became a message: 7 was a request, 8 was not text and 9 was over the size.
    schema::POSTAK_Record none{};
    for (const int32_t number : {7, 8, 9})
        EXPECT_FALSE(Post().ReadRecord(anna, 0, number, &none)) << number;
}

TEST_F(PostTest, ResendsAskedForAndRequestsGoInTheResendPass)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    Sysr().pmsmtpport = QString::number(peer.Port());
    QTemporaryDir dir;
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), false, 1);
    // Sent as a body, so this first mail has one line and no header; that sets it apart from the
    // resend later.
    Post().QueueMessage(anna, {QStringLiteral("régi")}, true);
    ASSERT_TRUE(Post().SendPending());
    const TDateTime firstSent = Record(anna, 1, 100).Time2;
    const QString received = SavedFile(dir, u"a.txt"_qs, "FK: 3;2026.03.04 05:06:07\r\nvalami\r\n");
    ASSERT_TRUE(Post().ProcessDownloadedMessage(u"anna@pelda.hu"_qs, {received}));
    // A request from the other side: the number after the semicolon, 100, is the message to send
    // again.
    const QString asked = SavedFile(dir, u"b.txt"_qs, ToCp1250(u"FK: 4;2026.03.04 05:06:07\r\nHiány: 4;100\r\n"_qs));
    ASSERT_TRUE(Post().ProcessDownloadedMessage(u"anna@pelda.hu"_qs, {asked}));
    // The opposite direction: asks the sender for received message 3 again. The 2 appears in the
    // mail as "Hiány: 3;2" and in the record's Receipt.
    Post().RequestResend(anna, 3, 2);
    ASSERT_TRUE(Post().SendResends()) << Post().Errors().join(u'\n').toStdString();
    QStringList request, resent;
    for (const QByteArray& mail : peer.Messages()) {
        // The peer also holds the first sending of "régi", but that has a single line, so the size
        // check passes over it.
        const QStringList lines = MailLines(mail);
        if (lines.size() == 2 && lines[1].startsWith(QStringLiteral("Hiány")))
            request = lines;
        else if (lines.size() == 2 && lines[1] == QStringLiteral("régi"))
            resent = lines;
    }
    ASSERT_EQ(request.size(), 2);
    EXPECT_TRUE(request[0].startsWith(QStringLiteral("FK: 3;")));
    EXPECT_EQ(request[1], QStringLiteral("Hiány: 3;2"));
    ASSERT_EQ(resent.size(), 2) << "a resend always carries its header line";
    EXPECT_TRUE(resent[0].startsWith(QStringLiteral("FK: 100;")));
    EXPECT_EQ(Record(anna, 0, 3).Receipt, 2);
    EXPECT_GE(Record(anna, 1, 100).Time2, firstSent);
    // The resent message ends as sent again, not as waiting, so an ordinary pass won't pick it up.
    EXPECT_EQ(Record(anna, 1, 100).Status, 1);
}

TEST_F(PostTest, ReceivingFromThePop3Server)
{
    if (!Pop3Peer::Available())
        GTEST_SKIP() << "dovecot-pop3d is not installed or not root";
    // The server's own user must reach its folder.
    QTemporaryDir folder(u"/tmp/pop3XXXXXX"_qs);
    Pop3Peer peer(folder.path(), QStringLiteral("posta"), QStringLiteral("jelszo"));
    qputenv("SSL_CERT_FILE", QFile::encodeName(peer.CertificateFile()));
    Sysr().pmpop3port = QString::number(peer.Port());
    Sysr().pmuser = QStringLiteral("posta");
    vouchers::StoreMailPassword(QStringLiteral("jelszo"));
    // With removal on, mails that are no messages leave the server too, so what remains at the end
    // is the repeated one.
    Sysr().pmremove = true;
    Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), false, 1);
    // Builds a mail of two parts: an empty text and the given bytes as a base64 attachment, the
    // form in which a message travels when it isn't sent as body.
    const auto mail = [](const char* from, const QByteArray& text) {
        return QByteArray("From: ") + from +
               "\r\nTo: posta@pelda.hu\r\nSubject: x\r\nMIME-Version: 1.0\r\n"
               "Content-Type: multipart/mixed; boundary=\"hatar\"\r\n\r\n--hatar\r\n"
               "Content-Type: text/plain\r\n\r\n\r\n--hatar\r\n"
               "Content-Type: text/plain\r\nContent-Disposition: attachment; filename=\"pm1.txt\"\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\n" +
               text.toBase64() + "\r\n--hatar--\r\n";
    };
    // Of the six mails, 1 is stored, 2 repeats its number and stays, 3 has no header line, 4 is a
    // request, 5 comes from an unknown sender and 6 isn't a mail at all. Five go and one is left.
    peer.Deliver(u"1.mail"_qs, mail("anna@pelda.hu", "FK: 5;2026.03.04 05:06:07\r\negy\r\n"));
    peer.Deliver(u"2.mail"_qs, mail("anna@pelda.hu", "FK: 5;2026.03.04 05:06:07\r\negy\r\n"));
    peer.Deliver(u"3.mail"_qs, mail("anna@pelda.hu", "nincs fejlec\r\n"));
    peer.Deliver(u"4.mail"_qs, mail("Anna <anna@pelda.hu>", ToCp1250(u"FK: 7;2026.03.04 05:06:07\r\nHiány: 7;5\r\n"_qs)));
    peer.Deliver(u"5.mail"_qs, mail("idegen@mashol.hu", "FK: 6;2026.03.04 05:06:07\r\nketto\r\n"));
    peer.Deliver(u"6.mail"_qs, QByteArray("\x01\x02 nem level \0\0", 16));
    CatchErrors();
    // False although the usable mails were taken: the unknown sender alone makes the pass report
    // an error.
    EXPECT_FALSE(Post().Receive());
    EXPECT_TRUE(shown_.contains(QStringLiteral("Ismeretlen feladó (idegen@mashol.hu)"))) << shown_.toStdString()
                                                                                       << peer.Log().toStdString();
    EXPECT_EQ(peer.MessagesLeft(), 1) << "the second copy of number 5 stays" << peer.Log().toStdString();
    QStringList lines;
    ASSERT_TRUE(Post().ReadMessage(Post().AccountOfUser(1), 5, false, 0, lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("egy")});
    ASSERT_EQ(Post().ResendsAskedFor().size(), 1U);
    EXPECT_EQ(Post().ResendsAskedFor()[0].Third, 5);
    vouchers::StoreMailPassword(QString());
    qunsetenv("SSL_CERT_FILE");
}

TEST_F(PostTest, TheDemoHasTwoAccountsAndMessagesSentAndWaiting)
{
    const QString folder = installation_.RootDir() + QStringLiteral("seed");
    QDir().mkpath(folder);
    // Only this one seed file goes into the folder, so what the test finds comes from it and not
    // from other demo data.
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_DEMO_SEED "/99i-task-mail.seed"), folder + u"/99i-task-mail.seed"_qs));
    QFile system(QDir(installation_.CompanyDir()).filePath(u"SYSTEM.INI"_qs));
    ASSERT_TRUE(system.open(QIODevice::WriteOnly));
    // The file starts with a bare section line, so a pmhost found in it later must have been
    // written by the seed.
    system.write("[Rendszer]\r\n");
    system.close();
    TNewCompany request;
    request.RootDir = installation_.RootDir();
    request.CompanyFolder = QString::fromLatin1(TTestInstallation::CompanyName);
    request.YearText = QStringLiteral("07");
    LoadSeedFolder(folder, request);
    const auto& accounts = Post().ActiveAccounts();
    ASSERT_EQ(accounts.size(), 2U);
    EXPECT_EQ(accounts[0].first, QStringLiteral("Demo felhasználó"));
    EXPECT_EQ(Post().AccountOfUser(1), accounts[0].second.AccountID);
    EXPECT_TRUE(accounts[1].second.EndMarker);
    QStringList lines;
    ASSERT_TRUE(Post().ReadMessageText(1, 1, lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("Változás a(z) Átadás feladatban")});
    // One message of account 1 is already sent, and each account has one still waiting.
    EXPECT_EQ(Record(1, 1, 1).Status, 1);
    EXPECT_EQ(Record(1, 1, 2).Status, 2);
    EXPECT_EQ(Record(2, 1, 1).Status, 2);
    // Read again from disk after the load. The lines are split at '\n', so trimmed() is needed to
    // drop the '\r' before the ending is compared.
    ASSERT_TRUE(system.open(QIODevice::ReadOnly)) << system.fileName().toStdString();
    const QList<QByteArray> settings = system.readAll().split('\n');
    EXPECT_TRUE(std::any_of(settings.begin(), settings.end(), [](const QByteArray& line) {
        return line.startsWith("pmhost") && line.trimmed().endsWith("127.0.0.1");
    }));
}

int QueueMessages(const char* ready)
{
    // Both workstations write without a pause, so one may have to wait long for the other; 30000
    // ms keeps such a wait from ending as a failure.
    engine::SetBusyTimeout(30000);
    TPPCom com;
    com.PostMaster().NextMessageNumber(1);  // the file open before the start
    otherworkstation::Signal(ready);
    // Leaves with 2 when the start signal doesn't come, so the test can tell a failed start from a
    // finished run.
    if (!otherworkstation::WaitForSignal("go"))
        return 2;
    // The texts carry the signal's name and a count, so each stored message shows which
    // workstation queued it.
    for (int i = 0; i < kQueuedEach; ++i)
        com.PostMaster().QueueMessage(1, {QStringLiteral("%1 %2").arg(QLatin1String(ready)).arg(i)}, true);
    return 0;
}

// Registered while the program's statics are set up, so the names are known before any test runs.
// Each has its own ready signal, as both must have reported before the common "go".
const bool kQueuesFirst = otherworkstation::Register("post-queue-a", [] { return QueueMessages("ready-a"); });
const bool kQueuesSecond = otherworkstation::Register("post-queue-b", [] { return QueueMessages("ready-b"); });

using PostWorkstations = PostTest;

TEST_F(PostWorkstations, TwoQueueingAtOnceTakeEveryNumberOnce)
{
    // The account must be number 1, since the workstations queue to that number directly.
    ASSERT_EQ(Post().InsertAccount(QStringLiteral("Közös"), QStringLiteral("kozos@pelda.hu"), false, 1), 1);
    Sysr().pmindex = 0;
    com_.reset();
    const otherworkstation::TTogether run = otherworkstation::RunTogether("post-queue-a", "post-queue-b");
    ASSERT_TRUE(run.Ready);
    EXPECT_EQ(run.First, 0);
    EXPECT_EQ(run.Second, 0);
    // A set of the numbers that can be read back. Starting from 0, it must hold 0 to 399 without a
    // gap, and the next free number must then be 400; a number taken twice would leave the count
    // short.
    std::set<int32_t> numbers;
    const int32_t first = Sysr().pmindex;
    for (int32_t n = first; n < first + 2 * kQueuedEach; ++n)
        if (schema::POSTAK_Record record{}; Post().ReadRecord(1, 1, n, &record))
            numbers.insert(n);
    EXPECT_EQ(numbers.size(), size_t(2 * kQueuedEach));
    EXPECT_EQ(Post().NextMessageNumber(1), first + 2 * kQueuedEach);
}

} // namespace
