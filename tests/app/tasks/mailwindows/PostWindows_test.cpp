// The mail post's windows: accounts, the stored messages by box and period,
// one message, and a message sent again.
#include "tests/app/tasks/data/TasksFixture.h"

#include "app/tasks/mail/TPostMaster.h"
#include "app/tasks/mailwindows/PostWindows.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/mail/MimeMessage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/controls/TXButton.h"
#include "engine/btrcall.h"
#include "schema/records/POSTAK.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstring>

using namespace tasks;

namespace {

// Fills the mail post with accounts and messages, opens a window on that same post object, and
// compares what the widgets show with what was stored. Post() is the shared state: the tests write
// through it, and the windows work on it. SetDeliver goes past it and rewrites a stored record,
// which lets a test place a message in the past. The mail settings live in Sysr(), and the resend
// tests set the port there before they send.
class PostWindowsTest : public TasksTest {
protected:
    void SetUp() override
    {
        TasksTest::SetUp();
        Sysr().pmhost = QStringLiteral("127.0.0.1");
        Sysr().pmuser.clear();
        Sysr().pmsender = QStringLiteral("feladat@pelda.hu");
        Sysr().pmsubject = QStringLiteral("Feladatkezelő");
        // Tests depend on this prefix: the received file starts with "FK: ", and the resend test
        // parses the outgoing header with "FK".
        Sysr().pmkuld = QStringLiteral("FK");
        Sysr().pmfogad = QStringLiteral("FK");
        Sysr().pmindex = 1;
    }
    TPostMaster& Post() { return Com().PostMaster(); }

    // Moves the stored message to the time (days and fraction).
    void SetDeliver(int32_t account, int direction, int32_t number, double deliver)
    {
        TTopMan tables;
        TTopFile& postak = *tables.Postak();
        // A stored message is the fixed record followed by its text, so the buffer is sized for
        // the longest text; the whole record has to fit for the update below to write the text
        // back.
        QByteArray record(int(sizeof(schema::POSTAK_Record)) + TPostMaster::kTextLimit + 1, '\0');
#pragma pack(push, 1)
        // The key must match the stored layout byte for byte. Packed, it is 4 + 1 + 4 = 9 bytes
        // with Number at offset 5; default alignment would move Number to offset 8 and the lookup
        // would compare padding.
        struct {
            int32_t Account;
            uint8_t Direction;
            int32_t Number;
        } key{account, uint8_t(direction), number};
#pragma pack(pop)
        // The read also makes this record the current one, which a Btrieve update needs. A failed
        // assertion leaves just this helper, not the calling test.
        ASSERT_TRUE(QuietOp(postak, engine::op::kGetEqual, record.data(), uint16_t(record.size()), 0, &key))
            << postak.Status;
        reinterpret_cast<schema::POSTAK_Record*>(record.data())->Deliver = deliver;
        // DataLen is passed, not the buffer size, so the record keeps the length it was read with
        // and does not grow to the limit.
        ASSERT_TRUE(QuietOp(postak, engine::op::kUpdate, record.data(), postak.DataLen, 0, &key)) << postak.Status;
    }

    static QStringList Texts(const QTreeWidget& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            texts << list.topLevelItem(row)->text(column);
        return texts;
    }
    // Goes down one level for each text of the path and takes the first child whose column 0
    // matches. The whole path is needed because names repeat: "Kimenő üzenetek" is both a root and
    // a box under Anna. A missing step, or an empty path, gives null.
    static QTreeWidgetItem* Node(QTreeWidget& tree, const QStringList& path)
    {
        QTreeWidgetItem* node = nullptr;
        for (const QString& text : path) {
            QTreeWidgetItem* found = nullptr;
            const int count = node ? node->childCount() : tree.topLevelItemCount();
            for (int index = 0; index < count && !found; ++index) {
                QTreeWidgetItem* child = node ? node->child(index) : tree.topLevelItem(index);
                if (child->text(0) == text)
                    found = child;
            }
            if (!found)
                return nullptr;
            node = found;
        }
        return node;
    }
};

// Turns a date and time into the stored form, days since 30 December 1899 with the time as a
// fraction. For 1 January 1900 at 06:00 this is 2 + 360 / 1440 = 2.25.
double Days(const QDate& date, int hour = 0, int minute = 0)
{
    return double(QDate(1899, 12, 30).daysTo(date)) + (hour * 60 + minute) / 1440.0;
}

} // namespace

TEST_F(PostWindowsTest, TheBoxesListTheirMessagesOfThePeriodWithStatusAndText)
{
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), true, 1);
    const int32_t cili = Post().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    Post().QueueMessage(anna, {QStringLiteral("első")}, false);   // 1, waiting
    Post().QueueMessage(anna, {QStringLiteral("második")}, false); // 2, sent below
    Post().MarkMessageSent(anna, 2, true);
    Post().QueueMessage(cili, {QStringLiteral("harmadik")}, false); // cili's 1, waiting
    const QDate yesterday = QDate::currentDate().addDays(-1);
    // Both times are one minute before midnight, to try the two edges of a period. Anna's must
    // still count for a period ending yesterday, which fails if the end is taken as 00:00; Cili's
    // must drop out of one starting yesterday. Message 2 is not moved and is expected under today.
    SetDeliver(anna, 1, 1, Days(yesterday, 23, 59));
    SetDeliver(cili, 1, 1, Days(yesterday.addDays(-1), 23, 59));

    TfrmPMList window(Post(), nullptr);
    EXPECT_EQ(Texts(*window.TvBoxes, 0),
              (QStringList{QStringLiteral("Postafiókok"), QStringLiteral("Bejövő üzenetek"), QStringLiteral("Kimenő üzenetek")}));
    EXPECT_EQ(window.Pages->currentWidget(), window.LvFolders) << "a box with sub-boxes lists them";
    EXPECT_EQ(Texts(*window.LvFolders, 0), (QStringList{QStringLiteral("Anna"), QStringLiteral("Cili")}));

    // One box and period with the columns expected there. The three lists run in parallel, one
    // entry for each row, so an empty Numbers also stands for a disabled resend and a cleared
    // text.
    struct Case {
        const char* Name;
        QStringList Box;
        QDate From, To;
        QStringList Numbers, Statuses, Accounts;
    };
    const QDate today = QDate::currentDate();
    // Order matters: the last case is empty and follows one that shows rows, so the text pane has
    // something to clear, and its period, yesterday to today, stays set for the checks after the
    // loop. In the first case both rows are number 1, since numbers count per account, and the
    // account column tells them apart.
    const Case cases[] = {
        {"waiting of every account, 23:59 of the last day listed",
         {QStringLiteral("Kimenő üzenetek"), QStringLiteral("Küldésre váró üzenetek")}, yesterday.addDays(-1), yesterday,
         {QStringLiteral("1"), QStringLiteral("1")}, {QStringLiteral("Küldésre vár"), QStringLiteral("Küldésre vár")},
         {QStringLiteral("Anna"), QStringLiteral("Cili")}},
        {"the day before the period is not",
         {QStringLiteral("Kimenő üzenetek"), QStringLiteral("Küldésre váró üzenetek")}, yesterday, today,
         {QStringLiteral("1")}, {QStringLiteral("Küldésre vár")}, {QStringLiteral("Anna")}},
        {"sent", {QStringLiteral("Kimenő üzenetek"), QStringLiteral("Elküldött üzenetek")}, today, today,
         {QStringLiteral("2")}, {QStringLiteral("Elküldve")}, {QStringLiteral("Anna")}},
        {"an account's outgoing box, by number",
         {QStringLiteral("Postafiókok"), QStringLiteral("Anna"), QStringLiteral("Kimenő üzenetek")}, yesterday, today,
         {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("Küldésre vár"), QStringLiteral("Elküldve")},
         {QStringLiteral("Anna"), QStringLiteral("Anna")}},
        {"nothing received", {QStringLiteral("Bejövő üzenetek"), QStringLiteral("Letöltött üzenetek")}, yesterday,
         today, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        window.EdFrom->setDate(c.From);
        window.EdTo->setDate(c.To);
        QTreeWidgetItem* box = Node(*window.TvBoxes, c.Box);
        ASSERT_NE(box, nullptr);
        window.TvBoxes->setCurrentItem(box);
        // The first two cases use the same box, so selecting it again changes nothing in the tree;
        // the explicit reload brings in the new dates.
        window.Reload();
        EXPECT_EQ(window.Pages->currentIndex(), 1);
        EXPECT_EQ(window.LbCaption->text(), u' ' + c.Box.back());
        EXPECT_EQ(Texts(*window.LvMessages, 0), c.Numbers);
        EXPECT_EQ(Texts(*window.LvMessages, 2), c.Statuses);
        EXPECT_EQ(Texts(*window.LvMessages, 3), c.Accounts);
        EXPECT_EQ(window.AResend->isEnabled(), !c.Numbers.isEmpty());
        if (c.Numbers.isEmpty()) {
            EXPECT_TRUE(window.MmText->toPlainText().isEmpty()) << "an empty list clears the text";
        }
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Üzenetek (%1 - %2)")
                                        .arg(yesterday.toString(QStringLiteral("yyyy.MM.dd")),
                                             today.toString(QStringLiteral("yyyy.MM.dd"))));

    window.TvBoxes->setCurrentItem(Node(*window.TvBoxes, {QStringLiteral("Kimenő üzenetek"), QStringLiteral("Elküldött üzenetek")}));
    EXPECT_EQ(window.MmText->toPlainText(), QStringLiteral("második\n@")) << "the stored text, the end marker too";
    window.OpenMessage();
    // OpenMessage returns while the view is still open, so the test looks it up as a child of the
    // list window and closes it itself.
    auto* view = window.findChild<TfrmPMMail*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->LbParty->text(), QStringLiteral("Címzett: Anna"));
    EXPECT_EQ(view->LbNumber->text(), QStringLiteral("Kód: 2"));
    EXPECT_TRUE(view->LbTime->text().startsWith(QStringLiteral("Küldés ideje: ") + today.toString(QStringLiteral("yyyy.MM.dd"))));
    EXPECT_EQ(view->LbStatus->text(), QStringLiteral("Státusz: Elküldve"));
    view->close();
}

TEST_F(PostWindowsTest, AReceivedMessageReadIsProcessedAndTheStatusTextsByDirection)
{
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), true, 1);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line carries the prefix, number 5 and a time; ReadMessage asks for that number
    // below. The header and the "@" line are not shown, so the pane holds "üzenet" alone, unlike
    // Anna's queued message, which keeps its marker.
    file.write(ToCp1250(u"FK: 5;2026.03.04 05:06:07\r\nüzenet\r\n@\r\n"_qs));
    file.close();
    ASSERT_TRUE(Post().ProcessDownloadedMessage(QStringLiteral("anna@pelda.hu"), {file.fileName()}));
    QStringList lines;
    ASSERT_TRUE(Post().ReadMessage(anna, 5, true, 0, lines));

    TfrmPMList window(Post(), nullptr);
    window.TvBoxes->setCurrentItem(Node(*window.TvBoxes, {QStringLiteral("Bejövő üzenetek"), QStringLiteral("Letöltött üzenetek")}));
    ASSERT_EQ(window.LvMessages->topLevelItemCount(), 1);
    EXPECT_EQ(window.LvMessages->topLevelItem(0)->text(2), QStringLiteral("Feldolgozva"));
    EXPECT_EQ(window.MmText->toPlainText(), QStringLiteral("üzenet"));

    struct Case {
        int Direction, Status;
        const char* Text;
        int Image;
    };
    // The same status number differs by direction: 1 is sent for outgoing (direction 1) but
    // waiting for download for incoming (direction 0). A number outside a direction's set, such as
    // 0 for outgoing or 3 for incoming, gives an empty text and image -1.
    const Case cases[] = {{1, 1, "Elküldve", 61}, {1, 2, "Küldésre vár", 60}, {1, 0, "", -1}, {0, 0, "Feldolgozva", 62},
                          {0, 1, "Letöltésre vár", 61}, {0, 2, "Felfüggesztett", 60}, {0, 3, "", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(PostStatusText(c.Direction, c.Status), QString::fromUtf8(c.Text)) << c.Direction << '/' << c.Status;
        EXPECT_EQ(PostStatusImage(c.Direction, c.Status), c.Image) << c.Direction << '/' << c.Status;
    }
}

TEST_F(PostWindowsTest, AResendMailsTheShownTextWithItsHeaderTheEndMarkerOnlyForItsAccountAndStoresNothing)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "aiosmtpd is not installed";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    // The port is known once the peer exists, and the setting has to be in place before the first
    // resend.
    Sysr().pmsmtpport = QString::number(peer.Port());
    const int32_t cili = Post().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    const int32_t anna = Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), true, 1);
    Post().QueueMessage(cili, {QStringLiteral("szöveg")}, false);
    Post().QueueMessage(anna, {QStringLiteral("másik")}, false);
    // A copy of the record to compare with after the sends. Both copies start zeroed, so fields
    // the read leaves alone cannot differ.
    schema::POSTAK_Record before{};
    ASSERT_TRUE(Post().ReadRecord(cili, 1, 1, &before));

    struct Case {
        int32_t Account;
        QStringList Expected;
    };
    const Case cases[] = {{cili, {QStringLiteral("szöveg")}},
                          {anna, {QStringLiteral("másik"), QStringLiteral("@")}}};
    for (const Case& c : cases) {
        QStringList text;
        ASSERT_TRUE(Post().ReadMessage(c.Account, 1, false, 1, text));
        const TPostResend result = Post().ResendMessage(c.Account, 1, text);
        ASSERT_TRUE(result.Ok) << result.Error.toStdString();
    }
    const QList<QByteArray> mails = peer.Messages();
    ASSERT_EQ(mails.size(), 2);
    QList<QStringList> received;
    for (const QByteArray& raw : mails) {
        // The text travels as the single attachment, in code page 1250 and behind a header line,
        // so it is decoded and split before it can be compared.
        const TMimeMessage message = ParseMimeMessage(raw);
        ASSERT_EQ(message.Attachments.size(), 1);
        QString text = FromCp1250(message.Attachments.front().Data);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList lines = text.split(u'\n');
        // A final line break makes split give an empty last element: "a\nb\n" becomes a, b and an
        // empty string. Such trailing lines are dropped first.
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        ASSERT_FALSE(lines.isEmpty());
        TPostHeader header;
        // takeFirst removes the header, leaving the body in lines. Number 1 shows that the resend
        // keeps the stored number and does not take a new one.
        EXPECT_TRUE(TPostMaster::ParseHeader(lines.takeFirst(), QStringLiteral("FK"), header));
        EXPECT_EQ(header.Number, 1);
        received << lines;
    }
    for (const Case& c : cases)
        EXPECT_TRUE(received.contains(c.Expected)) << c.Expected.join(u'|').toStdString();
    schema::POSTAK_Record after{};
    ASSERT_TRUE(Post().ReadRecord(cili, 1, 1, &after));
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "a resend changes nothing stored";
}

TEST_F(PostWindowsTest, AResendToAClosedPortOrAnUnknownHostTellsTheFailureByItsNumber)
{
    QTcpServer probe;
    // Listening lets the system choose a free port; after the close nothing accepts there, so the
    // connection is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    Sysr().pmsmtpport = QString::number(port);
    const int32_t cili = Post().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    Post().QueueMessage(cili, {QStringLiteral("szöveg")}, false);
    const TPostResend result = Post().ResendMessage(cili, 1, {QStringLiteral("szöveg")});
    EXPECT_FALSE(result.Ok);
    // 10061, and 11001 below, are the Winsock numbers for a refused connection and a host that is
    // not found.
    EXPECT_EQ(result.Code, 10061);
    Sysr().pmhost = QStringLiteral("nincs-ilyen-kiszolgalo.invalid");
    const TPostResend unknown = Post().ResendMessage(cili, 1, {QStringLiteral("szöveg")});
    EXPECT_EQ(unknown.Code, 11001);
    EXPECT_EQ(unknown.Reason, QStringLiteral("Hibás a megadott levelezőszerver neve."));

    EXPECT_EQ(TfrmPMList::ResendFailureText(result),
              QStringLiteral("Hiba a kapcsolatban. Hibakód: 10061\nNem jött létre a kapcsolat a levelezőszerverrel. "
                             "Legvalószínűbb hibaok: Hibás a levelezőszerver beállítása (név, port), vagy nem "
                             "támogatja az SMTP protokollt"));
    // With an empty reason the text stops after the code; the "421 foglalt" in the last field is
    // not shown.
    EXPECT_EQ(TfrmPMList::ResendFailureText({false, 421, QString(), QStringLiteral("421 foglalt")}),
              QStringLiteral("Hiba a kapcsolatban. Hibakód: 421")) << "a failure without a likely cause";
}

TEST_F(PostWindowsTest, AccountsAreAddedChangedAndDeletedThroughTheirDialog)
{
    Post().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), true, 1);
    TfrmAccounts window(Post(), nullptr);
    EXPECT_EQ(Texts(*window.LvAccounts, 0), QStringList{QStringLiteral("Anna")});
    EXPECT_EQ(Texts(*window.LvAccounts, 2), QStringList{QStringLiteral("Igen")});
    EXPECT_TRUE(window.BtnModify->isEnabled());

    // The handler is set before the call that opens the dialog, because that call returns only
    // when the dialog is closed.
    WhenModal<TfrmAccEdit>([](TfrmAccEdit* dialog) {
        EXPECT_TRUE(dialog->EdName->text().isEmpty());
        dialog->EdName->setText(QStringLiteral("Béla"));
        dialog->EdAddress->setText(QStringLiteral(" Bela@Pelda.HU "));
        dialog->accept();
    });
    window.NewAccount();
    EXPECT_EQ(Texts(*window.LvAccounts, 1), (QStringList{QStringLiteral("anna@pelda.hu"), QStringLiteral("bela@pelda.hu")}));
    // The new account has to become the current row, since the two ModifyAccount calls and the
    // delete below act on that row.
    EXPECT_EQ(window.LvAccounts->currentItem()->text(0), QStringLiteral("Béla"));

    WhenModal<TfrmAccEdit>([](TfrmAccEdit* dialog) {
        EXPECT_EQ(dialog->EdName->text(), QStringLiteral("Béla"));
        // The box is ticked before the dialog is rejected, so "Nem" in the list afterwards shows
        // that the change was dropped.
        dialog->CbEndMarker->setChecked(true);
        dialog->reject();
    });
    window.ModifyAccount();
    EXPECT_EQ(window.LvAccounts->currentItem()->text(2), QStringLiteral("Nem")) << "Pardon changes nothing";

    WhenModal<TfrmAccEdit>([](TfrmAccEdit* dialog) {
        dialog->CbEndMarker->setChecked(true);
        dialog->EdName->setText(QStringLiteral("Nagy Béla"));
        dialog->accept();
    });
    window.ModifyAccount();
    EXPECT_EQ(window.LvAccounts->currentItem()->text(0), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(window.LvAccounts->currentItem()->text(2), QStringLiteral("Igen"));

    window.DeleteAccount();
    EXPECT_EQ(Texts(*window.LvAccounts, 0), QStringList{QStringLiteral("Anna")});
    EXPECT_EQ(window.LvAccounts->currentItem()->text(0), QStringLiteral("Anna"));

    // What the windows showed is what the post keeps.
    QStringList stored;
    for (const auto& [name, account] : Post().ActiveAccounts())
        stored << name + u' ' + account.Address + (account.EndMarker ? u" @"_qs : QString());
    EXPECT_EQ(stored, QStringList{QStringLiteral("Anna anna@pelda.hu @")});
}
