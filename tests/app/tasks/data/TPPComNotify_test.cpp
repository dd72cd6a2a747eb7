// Subscriptions to a task's changes and the notification mails they get.
#include "tests/app/tasks/data/TasksFixture.h"

#include "app/tasks/mail/TPostMaster.h"
#include "base/core/Exceptions.h"
#include "base/containers/TfrmMsg.h"
#include "base/core/TSysr.h"
#include "schema/records/POSTAK.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/WhenModal.h"

#include <QHostAddress>
#include <QTcpServer>

using namespace tasks;

namespace {

using TaskNotify = TasksTest;

// The text part of a received mail, its base64 decoded.
QString MailText(const QByteArray& mail)
{
    const qsizetype encoding = mail.indexOf("Content-Transfer-Encoding: base64");
    if (encoding < 0)
        return QString::fromUtf8(mail);
    qsizetype start = mail.indexOf("\n\n", encoding);
    const qsizetype crlf = mail.indexOf("\r\n\r\n", encoding);
    if (start < 0 || (crlf >= 0 && crlf < start))
        start = crlf;
    const qsizetype end = mail.indexOf("--", start);
    return QString::fromUtf8(QByteArray::fromBase64(mail.mid(start, end - start).trimmed()));
}

const QString kHeader = QStringLiteral("Változás a(z) Tető feladatban");
const QString kAction =
    QStringLiteral("A feladat alábbi állapotaiban következett be olyan változás, amiről értesítést kért:");

TEST_F(TaskNotify, AMailSaysOnlyTheChangesTheSubscriberAskedFor)
{
    struct Case {
        const char* Name;
        int32_t Mask, Changes;
        bool Shares;
        QStringList Lines;
    };
    const Case cases[] = {
        {"suspension asked and made", evSuspend, evSuspend, true, {kHeader, QString(), kAction}},
        {"any change", evAny, evClose | evDueDate | evField, true,
         {kHeader, QString(), kAction, QStringLiteral(" - A feladat lezárásra került"),
          QStringLiteral(" - Megváltozott a feladat várható befejezése"),
          QStringLiteral(" - Változás a feladathoz rendelt űrlapon")}},
        {"only what is shared", evPriority | evNewNote, evNewNote | evDelete, true,
         {kHeader, QString(), kAction, QStringLiteral(" - Új feljegyzést fűztek a feladathoz")}},
        {"nothing shared", evClose, evStartDate, false, {kHeader, QString()}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        EXPECT_EQ(ComposeChangeLines(QStringLiteral("Tető"), c.Mask, c.Changes, lines), c.Shares) << c.Name;
        EXPECT_EQ(lines, c.Lines) << c.Name;
    }
}

TEST_F(TaskNotify, EventTextsAndTheNodesOfASubscription)
{
    EXPECT_EQ(EventTypeText(evAny), QStringLiteral("Bármilyen változás"));
    EXPECT_EQ(EventTypeText(evField), QStringLiteral("Űrlapon végzett változás"));
    for (const int32_t bad : {0, 3, 1024, -1}) {
        try {
            EventTypeText(bad);
            ADD_FAILURE() << bad;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Érvénytelen eseménytípus (%1)").arg(bad));
        }
    }
    const int32_t task = Task(Com().NewProject(QStringLiteral("P"), 1, -1), -1, QStringLiteral("Tető"));
    Com().AddSubscription(task, 1, evAny);
    Com().SetSubscription(task, 3, evClose | evSuspend);
    try {
        Com().AddSubscription(task, 1, evClose);
        ADD_FAILURE() << "a second subscription of one user";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("anna felhasználónak Tető feladathoz már létezik értesítési eseménye"));
    }
    QStandardItemModel model;
    Com().ShowSubscriptions(task, model);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.item(0)->text(), QStringLiteral("anna"));
    ASSERT_EQ(model.item(0)->rowCount(), 1);
    EXPECT_EQ(model.item(0)->child(0)->text(), QStringLiteral("Bármilyen változás"));
    ASSERT_EQ(model.item(1)->rowCount(), 2);
    EXPECT_EQ(model.item(1)->child(0)->text(), QStringLiteral("Lezárás"));
    EXPECT_EQ(model.item(1)->child(1)->text(), QStringLiteral("Felfüggesztés"));
    TPPCom::UpdateSubscriptionNode(*model.item(1), evDelete, 3);
    ASSERT_EQ(model.item(1)->rowCount(), 1);
    EXPECT_EQ(model.item(1)->child(0)->text(), QStringLiteral("Törlés"));
    EXPECT_EQ(model.item(1)->data(Qt::UserRole).toInt(), evDelete);
    Com().DeleteSubscription(task, 1);
    Com().DeleteSubscription(task, 2);  // none: nothing to delete
    EXPECT_EQ(Com().Subscriptions(task), (std::vector<std::pair<int32_t, int32_t>>{{3, evClose | evSuspend}}));
}

TEST_F(TaskNotify, ASubscriberWithoutAMailboxSilencesNoOtherAndIsNamedAfterwards)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    Sysr().pmhost = QStringLiteral("127.0.0.1");
    Sysr().pmsmtpport = QString::number(peer.Port());
    Sysr().pmsender = QStringLiteral("feladat@pelda.hu");
    Sysr().pmsubject = QStringLiteral("Feladatkezelő");
    Com().PostMaster().InsertAccount(QStringLiteral("Anna"), QStringLiteral("anna@pelda.hu"), false, 1);
    Com().PostMaster().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    const int32_t task = Task(Com().NewProject(QStringLiteral("P"), 1, -1), -1, QStringLiteral("Tető"));
    Com().AddSubscription(task, 1, evClose);
    Com().AddSubscription(task, 2, evClose);  // bela has no account
    Com().AddSubscription(task, 3, evAny);
    Com().NotifyChanges(task, evClose);
    const QList<QByteArray> mails = peer.Messages();
    ASSERT_EQ(mails.size(), 2) << peer.Errors().toStdString();
    QStringList to;
    for (const QByteArray& mail : mails) {
        EXPECT_EQ(MailText(mail).split(QStringLiteral("\r\n")),
                  (QStringList{kHeader, QString(), kAction, QStringLiteral(" - A feladat lezárásra került")}))
            << mail.toStdString();
        for (const char* address : {"anna@pelda.hu", "cili@pelda.hu"})
            if (mail.contains(QByteArray("To: ") + address))
                to << QString::fromLatin1(address);
    }
    to.sort();
    EXPECT_EQ(to, (QStringList{QStringLiteral("anna@pelda.hu"), QStringLiteral("cili@pelda.hu")}));
    ASSERT_EQ(boxes_.Boxes().size(), 1U);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("bela felhasználónak nincs beállított postafiókja"));
    schema::POSTAK_Record sent{};
    for (const int32_t account : {1, 2}) {
        ASSERT_TRUE(Com().PostMaster().ReadRecord(account, 1, 0, &sent)) << account;
        EXPECT_EQ(sent.Status, 1) << account;
    }
}

TEST_F(TaskNotify, AMailServerThatCannotBeReachedKeepsTheMessagesAndSaysWhy)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    Sysr().pmhost = QStringLiteral("127.0.0.1");
    Sysr().pmsmtpport = QString::number(port);
    const int32_t account =
        Com().PostMaster().InsertAccount(QStringLiteral("Cili"), QStringLiteral("cili@pelda.hu"), false, 3);
    const int32_t task = Task(Com().NewProject(QStringLiteral("P"), 1, -1), -1, QStringLiteral("Tető"));
    Com().AddSubscription(task, 3, evPriority);
    QString shown;
    WhenModal<TfrmMsg>([&](TfrmMsg* window) {
        shown = window->Text();
        window->reject();
    });
    Com().NotifyChanges(task, evPriority);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Hiba az üzenetek küldése közben ("))) << shown.toStdString();
    schema::POSTAK_Record waiting{};
    ASSERT_TRUE(Com().PostMaster().ReadRecord(account, 1, 0, &waiting));
    EXPECT_EQ(waiting.Status, 2) << "kept for the next sending";
}

TEST_F(TaskNotify, NoChangeOrNoSharedEventSendsNothing)
{
    const int32_t task = Task(Com().NewProject(QStringLiteral("P"), 1, -1), -1, QStringLiteral("Tető"));
    Com().AddSubscription(task, 2, evClose);  // would be named if asked
    Com().AddSubscription(task, 1, evPriority);
    for (const int32_t changes : {0, -5, int32_t(evStartDate)})
        Com().NotifyChanges(task, changes);
    EXPECT_TRUE(boxes_.Boxes().empty());
    try {
        Com().PostMaster().SendToUser(2, {QStringLiteral("x")}, true);
        ADD_FAILURE() << "queued for a user without an account";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("bela felhasználónak nincs beállított postafiókja"));
    }
}

} // namespace
