// Subscriptions to events and areas, who hears of a new version, the mail's
// text, and the mail itself: sent once the version is committed, never for
// one rolled back.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "base/core/TPrfStd.h"
#include "base/mail/MimeMessage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/SmtpPeer.h"
#include "tests/kit/TestApplication.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/KovaViews.h"
#include "tests/tools/kova/kit/KovaUserFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kova::data;
using namespace kovatest;

namespace {

// Compared as the whole message in two cases. In the two-workstation run this text is what tells
// an expected refusal from a real failure, so a change of wording there would end the run with
// 200.
const QString kNotifyTaken = QStringLiteral("Ehhez a felhasználóhoz már létezik értesítés");

// The users of the cases: 1 acts; 3 shares 2's address; 4 has none.
struct TNotifyUser {
    int32_t Id;
    const char* LogonName;
    const char* LongName;
    const char* Email;
};
// The long names and addresses come back literally in the expected summaries, templates and
// recipient lists below, so a change here must be made there too.
const TNotifyUser kNotifyUsers[] = {
    {1, "anna", "Kovács Anna", "anna@ceg.hu"},
    {2, "bela", "Szabó Béla", "bela@ceg.hu"},
    {3, "cili", "Tóth Cili", "bela@ceg.hu"},
    {4, "dani", "Nagy Dani", ""},
};

class KovaNotifyTest : public KovaViewsTest {
protected:
    // The literal IDs asserted here (project 1, areas 1 and 2) are used as plain numbers by the
    // cases. A failed ASSERT in SetUp keeps the test body from running on other IDs.
    void SetUp() override
    {
        KovaViewsTest::SetUp();
        for (const TNotifyUser& user : kNotifyUsers)
            AddUser(user);
        // Anna becomes the acting user. The mails are therefore expected from her address, and her
        // own event subscriptions are passed over unless the notice sets NotifySelf.
        dm_.SetUserID(1);
        KovaQueryPtr project = dm_.GetQuery(
            QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Status) VALUES (?, ?, 1, 0)"));
        // Only the second parameter is bound here; the first, the ID, is left to ExecInsertNewID.
        // The angle brackets in the name show whether a mail escapes it: not in the plain summary,
        // but in the template.
        project->BindText(2, QStringLiteral("Belső <fejlesztés>"));
        ASSERT_EQ(dm_.ExecInsertNewID(*project, KovaTable::PROJECTS, 1), 1);
        ASSERT_EQ(InsertArea(dm_, QStringLiteral("Fejlesztés"), -1), 1);
        ASSERT_EQ(InsertArea(dm_, QStringLiteral("Hibajavítás"), -1), 2);
        report_ = InsertReport(dm_, QStringLiteral("Új lista"));
        // The hook stands in for the real sending, so the cases look at the mail as it was
        // composed. One case replaces it with SendNotifyMail to go through a server.
        dm_.SendNotifyMails = [this](const TKovaNotifyMail& mail) { mails_.push_back(mail); };
    }

    void TearDown() override
    {
        // The hook captures this fixture, so it is dropped before the base class takes its part
        // down.
        dm_.SendNotifyMails = nullptr;
        KovaViewsTest::TearDown();
    }

    // A notice of the event's version in area 1, priority Normál, no due date,
    // responsible user 2.
    TVersionNotice Notice(int actType, int version) const
    {
        TVersionNotice notice;
        notice.ReportID = report_;
        notice.VersionID = version;
        notice.ActType = actType;
        notice.AreaID = 1;
        notice.Subject = QStringLiteral("Új lista");
        notice.DueDate = NoDate();
        notice.AssignID = 2;
        notice.Priority = 1;
        return notice;
    }

    // The notice queued in a transaction that is committed: the mails sent.
    std::vector<TKovaNotifyMail> Committed(const TVersionNotice& notice)
    {
        // Emptied first, so the result holds this notice's mails alone. They are read only after
        // Commit, since queuing by itself sends nothing, and they are returned as a copy that a
        // later call doesn't clear.
        mails_.clear();
        dm_.StartTransaction();
        QueueVersionNotices(dm_, *caches_, notice);
        dm_.Commit();
        return mails_;
    }

    TKovaNotifyMail OneMail(const TVersionNotice& notice)
    {
        const std::vector<TKovaNotifyMail> mails = Committed(notice);
        // An EXPECT, because gtest's ASSERT can't be used in a function that returns a value. The
        // empty mail below keeps front() from being called on an empty vector, and the caller's
        // own checks then fail too.
        EXPECT_EQ(mails.size(), 1u);
        return mails.empty() ? TKovaNotifyMail{} : mails.front();
    }

    // Run before each case of a loop: a subscription left from the case before would make the same
    // user's next one a refused second.
    void ClearSubscriptions()
    {
        Exec(dm_, QStringLiteral("DELETE FROM kova.RPNOTIFY"));
        Exec(dm_, QStringLiteral("DELETE FROM kova.ARNOTIFY"));
    }

    QString WriteTemplate(const QByteArray& text)
    {
        // Each call writes the same path and truncates it, so a second template replaces the
        // first. The file is closed when the QFile goes out of scope, which puts the text on disk
        // before a Commit reads it.
        const QString path = installation_.RootDir() + QStringLiteral("ertesites.html");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    int report_ = -1;
    std::vector<TKovaNotifyMail> mails_;

private:
    void AddUser(const TNotifyUser& user)
    {
        // The namespace has to be written out: inside the class the plain name finds this
        // one-parameter member, which hides the kit's function.
        kovatest::AddUser(installation_, user.Id, QString::fromUtf8(user.LogonName), QString::fromUtf8(user.LongName),
                          QString::fromUtf8(user.Email));
    }
};

std::vector<std::pair<QString, int>> KovaNotifyRecipients(const TKovaNotifyMail& mail)
{
    // The order of the mail's recipients is kept, so comparing the result checks the order as well
    // as the members.
    std::vector<std::pair<QString, int>> recipients;
    for (const TNotifyRecipient& recipient : mail.Recipients)
        recipients.emplace_back(recipient.Address, recipient.UserID);
    return recipients;
}

// The text of a received message's one base64 part (the mail folder keeps
// its lines as they came, or with bare line feeds).
QString KovaNotifyBody(QByteArray message)
{
    // With one kind of line end, the blank line that closes the part's headers is always two line
    // feeds. The text's own line ends are inside the base64 and stay as they were.
    message.replace("\r\n", "\n");
    const qsizetype part = message.indexOf("Content-Transfer-Encoding: base64");
    const qsizetype start = message.indexOf("\n\n", part);
    // The part ends at the next boundary, which starts with two hyphens. The standard base64
    // alphabet has no hyphen, so the search can't stop inside the data.
    const qsizetype end = message.indexOf("--", start);
    // A search that finds nothing gives -1, and the later ones then start from that -1. Their
    // results mean nothing in that case, so all three are checked before any is used.
    if (part < 0 || start < 0 || end < 0)
        return {};
    // The data may still hold line breaks; fromBase64 skips characters outside the alphabet by
    // default.
    return QString::fromUtf8(QByteArray::fromBase64(message.mid(start, end - start).trimmed()));
}

} // namespace

TEST(KovaNotifyTypes, AMaskHearsTheKindsItsBitsCover)
{
    struct Case {
        int mask;
        std::vector<int> heard;  // of the kinds 1-9
        int version;
    };
    // Seven bits cover nine kinds: 2 stands for kinds 2 and 8, 16 for kinds 5 and 9, and the
    // others for one kind each. Bit 1 also hears 2 and 8 when the version is exactly 2, so the
    // full mask is tried with version 7, where that exception plays no part.
    const Case cases[] = {
        {2, {2, 8}, 5},
        {1, {1, 2, 8}, 2},  // an edit making the second version still belongs to the creation
        {1, {1}, 3},
        {1, {1}, -1},       // an area subscription gives no version
        {4, {3}, 2},
        {8, {4}, 2},
        {16, {5, 9}, 2},
        {32, {6}, 2},
        {64, {7}, 2},
        {0, {}, 2},
        {127, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 7},
    };
    for (const Case& c : cases) {
        std::vector<int> heard;
        // Kinds 0 and 10 lie just outside the valid range and are in no expected list, so even
        // mask 127 must not match them.
        for (int kind = 0; kind <= 10; ++kind)
            if (TKovaNotify::NotifyTypeMatches(c.mask, kind, c.version))
                heard.push_back(kind);
        EXPECT_EQ(heard, c.heard) << "mask " << c.mask << ", version " << c.version;
    }
}

TEST_F(KovaNotifyTest, ANewVersionMailsEachAddressItsSubscriptionsCoverOnce)
{
    struct Subscription {
        bool area;
        int user;
        int type;
    };
    struct Case {
        const char* name;
        std::vector<Subscription> subscriptions;
        int actType;
        int version;
        bool notifySelf;
        std::vector<std::pair<QString, int>> recipients;  // none: no mail at all
    };
    const QString anna = QStringLiteral("anna@ceg.hu");
    const QString bela = QStringLiteral("bela@ceg.hu");
    // The event's subscriptions are taken before the area's, and an address is kept with the first
    // user who brings it: users 2 and 3 share one, and the mail names user 2. The actor is left
    // out only as a subscriber of the event; an area subscription of her own is heard even with
    // NotifySelf off.
    const Case cases[] = {
        {"edits heard", {{false, 2, 2}}, 8, 5, false, {{bela, 2}}},
        {"the creation's type hears the second version's edit", {{false, 2, 1}}, 2, 2, false, {{bela, 2}}},
        {"but no later one", {{false, 2, 1}}, 2, 3, false, {}},
        {"in an area not even the second", {{true, 2, 1}}, 2, 2, false, {}},
        {"a type of no bits", {{false, 2, 0}, {true, 2, 0}}, 1, 1, false, {}},
        {"the actor's own event subscription", {{false, 1, 127}, {false, 2, 127}}, 3, 4, false, {{bela, 2}}},
        {"asked to hear of their own", {{false, 1, 127}, {false, 2, 127}}, 3, 4, true, {{anna, 1}, {bela, 2}}},
        {"the actor's area subscription", {{true, 1, 4}}, 3, 4, false, {{anna, 1}}},
        {"two users with one address", {{false, 2, 2}, {false, 3, 2}, {true, 3, 2}}, 2, 4, false, {{bela, 2}}},
        {"a user without an address", {{false, 4, 2}, {false, 2, 2}}, 2, 4, false, {{bela, 2}}},
        {"the event's and the area's of one user", {{false, 2, 16}, {true, 2, 16}}, 9, 4, false, {{bela, 2}}},
    };
    TKovaNotify notify(dm_, *caches_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSubscriptions();
        // Area 1 is the one Notice names. The new subscription's ID, returned by both calls, isn't
        // needed here.
        for (const Subscription& s : c.subscriptions)
            s.area ? notify.AddAreaNotify(1, s.user, s.type) : notify.AddReportNotify(report_, s.user, s.type);
        TVersionNotice notice = Notice(c.actType, c.version);
        notice.NotifySelf = c.notifySelf;
        const std::vector<TKovaNotifyMail> mails = Committed(notice);
        // With nobody to write to, the hook isn't called at all; a mail with an empty recipient
        // list would fail here.
        if (c.recipients.empty()) {
            EXPECT_TRUE(mails.empty());
            continue;
        }
        // This ends the whole test, not just the case, because the lines below index the first
        // mail.
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(KovaNotifyRecipients(mails[0]), c.recipients);
        EXPECT_EQ(mails[0].From, anna);
        EXPECT_EQ(mails[0].Subject, QStringLiteral("Értesítés: Új lista"));
    }
}

TEST_F(KovaNotifyTest, ASecondSubscriptionOfOneUserIsRefusedAndTheTransactionGoesOn)
{
    struct Kind {
        const char* table;
        std::function<int(TKovaNotify&, int user, int type)> add;
        std::function<bool(TKovaNotify&, int user)> has;
        std::function<void(TKovaNotify&, int id, int user, int type)> update;
        std::function<void(TKovaNotify&, int id)> remove;
    };
    const int report = report_;
    // The same steps run for both kinds of subscription, each bound to one object: the fixture's
    // event, or area 2. The two rows differ only in the table read and the methods called.
    const Kind kinds[] = {
        {"RPNOTIFY", [&](TKovaNotify& n, int u, int t) { return n.AddReportNotify(report, u, t); },
         [&](TKovaNotify& n, int u) { return n.HasReportNotify(report, u); },
         [&](TKovaNotify& n, int id, int u, int t) { n.UpdateReportNotify(id, report, u, t); },
         [](TKovaNotify& n, int id) { n.DeleteReportNotify(id); }},
        {"ARNOTIFY", [](TKovaNotify& n, int u, int t) { return n.AddAreaNotify(2, u, t); },
         [](TKovaNotify& n, int u) { return n.HasAreaNotify(2, u); },
         [](TKovaNotify& n, int id, int u, int t) { n.UpdateAreaNotify(id, 2, u, t); },
         [](TKovaNotify& n, int id) { n.DeleteAreaNotify(id); }},
    };
    TKovaNotify notify(dm_, *caches_);
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.table);
        const QString users = QStringLiteral("SELECT UserID FROM kova.%1 ORDER BY ID").arg(QLatin1String(k.table));
        const QString types = QStringLiteral("SELECT SUM(NotType) FROM kova.%1").arg(QLatin1String(k.table));
        // One transaction spans the first subscription, the refused one and the next user's. The
        // refusal must neither undo the first nor stop the third from being stored by the Commit.
        dm_.StartTransaction();
        const int first = k.add(notify, 2, 2);
        try {
            k.add(notify, 2, 4);
            ADD_FAILURE() << "a second subscription was taken";
        } catch (const EKovaException& refused) {
            EXPECT_EQ(refused.Message(), kNotifyTaken);
        }
        const int second = k.add(notify, 3, 4);
        dm_.Commit();
        EXPECT_TRUE(k.has(notify, 2));
        EXPECT_FALSE(k.has(notify, 4));
        EXPECT_EQ(Column(dm_, users), (std::vector<int>{2, 3}));

        // The row is updated with the user it already has, which must not count as a second
        // subscription. The types then add up to 20: 16 in the changed row and 4 in user 3's,
        // which stays as it was.
        k.update(notify, first, 2, 16);
        EXPECT_EQ(Scalar(dm_, types), 16 + 4);
        k.remove(notify, second);
        EXPECT_FALSE(k.has(notify, 3));
        EXPECT_EQ(Column(dm_, users), (std::vector<int>{2}));
    }
}

TEST_F(KovaNotifyTest, EverySubscriptionListedButThoseOfDeletedOnesAndClosedOnesOnlyWhenAsked)
{
    const int deleted = InsertReport(dm_, QStringLiteral("Törölt"));
    const int closed = InsertReport(dm_, QStringLiteral("Lezárt"));
    const auto setStatus = [this](const char* table, int id, int status) {
        // A table's name can't be a bound parameter, so it is put into the text, while the values
        // are bound. Status 1 marks a deleted row and 2 a closed event in the calls below.
        KovaQueryPtr update =
            dm_.GetQuery(QStringLiteral("UPDATE kova.%1 SET Status = ? WHERE ID = ?").arg(QLatin1String(table)));
        update->BindInt(1, status);
        update->BindInt(2, id);
        update->Exec();
    };
    setStatus("REPORTS", deleted, 1);
    setStatus("REPORTS", closed, 2);
    setStatus("AREAS", 2, 1);
    TKovaNotify notify(dm_, *caches_);
    // Only the IDs of rows that are expected back are kept. The subscriptions to the deleted event
    // and the deleted area are stored as well, so it is the listing that has to leave them out.
    const int live = notify.AddReportNotify(report_, 2, 6);
    notify.AddReportNotify(deleted, 2, 6);
    const int ofClosed = notify.AddReportNotify(closed, 3, 1);
    const int area = notify.AddAreaNotify(1, 1, 127);
    notify.AddAreaNotify(2, 1, 127);

    // Each row becomes one line of text, so a failure shows the whole list. IsReport prints as 1
    // for an event and 0 for an area.
    const auto rows = [&](bool withClosed) {
        QStringList texts;
        for (const TNotificationRow& row : notify.LoadNotifications(withClosed))
            texts << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(row.ID)
                         .arg(row.UserID)
                         .arg(row.UserName)
                         .arg(row.IsReport)
                         .arg(row.ObjectID)
                         .arg(row.Caption)
                         .arg(row.NotType);
        return texts;
    };
    const QString liveRow = QStringLiteral("%1 2 Szabó Béla 1 %2 Új lista 6").arg(live).arg(report_);
    const QString areaRow = QStringLiteral("%1 1 Kovács Anna 0 1 Fejlesztés 127").arg(area);
    // Events come before areas, so the closed event's row, when asked for, stands between the two
    // others and not at the end.
    EXPECT_EQ(rows(false), (QStringList{liveRow, areaRow}));
    EXPECT_EQ(rows(true),
              (QStringList{liveRow, QStringLiteral("%1 3 Tóth Cili 1 %2 Lezárt 1").arg(ofClosed).arg(closed), areaRow}));
}

TEST_F(KovaNotifyTest, WithoutATemplateThePlainSummaryOfNineLinesOrTenWithADueDate)
{
    TKovaNotify(dm_, *caches_).AddReportNotify(report_, 2, 127);
    // Eight lines common to all the cases. An empty last line makes nine, and the due date, when
    // there is one, comes before that empty line and makes ten.
    const QStringList summary{
        QStringLiteral("Értesítés a(z) Új lista esemény megváltozásáról"),
        QString(),
        QStringLiteral("Módosított esemény:     Új lista (#%1)").arg(report_),
        QStringLiteral("Projekt:                Belső <fejlesztés>"),
        QStringLiteral("Terület:                Fejlesztés"),
        QStringLiteral("Módosító személy:       Kovács Anna"),
        QStringLiteral("Felelős:                Szabó Béla"),
        QStringLiteral("Prioritás:              Normál"),
    };
    struct Case {
        const char* name;
        QString templateSetting;
        QDateTime due;
        QStringList lines;
    };
    // A template that can't be found and a path that is a folder both give the plain summary
    // without an error. An invalid QDateTime counts as no due date, just as NoDate() does, and a
    // real one is shown without its hour.
    const Case cases[] = {
        {"no template set", QString(), NoDate(), summary + QStringList{QString()}},
        {"a template that is not there", installation_.RootDir() + QStringLiteral("nincs.html"), QDateTime(),
         summary + QStringList{QString()}},
        {"a folder", installation_.RootDir(), NoDate(), summary + QStringList{QString()}},
        {"a due date", QString(), QDateTime(QDate(2027, 3, 5), QTime(8, 0)),
         summary + QStringList{QStringLiteral("Határidő:               2027.03.05"), QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dm_.Settings.LevelSablon = c.templateSetting;
        TVersionNotice notice = Notice(2, 3);
        notice.DueDate = c.due;
        const TKovaNotifyMail mail = OneMail(notice);
        EXPECT_FALSE(mail.Html);
        EXPECT_EQ(mail.Lines, c.lines);
    }
}

TEST_F(KovaNotifyTest, TheTemplateIsFilledInOnePassWithEveryValueEscaped)
{
    TKovaNotify(dm_, *caches_).AddReportNotify(report_, 2, 127);
    // The names are matched whatever their case, and an unknown one such as {nincs} stays in the
    // text as written. The template mixes both kinds of line end, and each must split the lines
    // without leaving a carriage return behind.
    dm_.Settings.LevelSablon = WriteTemplate(
        "<p>{REPORTID} {Subject} ({project}, {area})</p>\r\n"
        "<p>{modifier} {mailmodifier} / {assigned} {MAILASSIGNED}</p>\n"
        "<p>{priority} {duedate} {action} {mailsubject} {nincs}</p>\n"
        "<p>{notes}</p>");
    TVersionNotice notice = Notice(3, 3);
    // The subject itself contains the names of two fields. If the filled text were searched again,
    // they would turn into the project and the area; in one pass they remain as typed.
    notice.Subject = QStringLiteral("{project} & {area} <b>");
    notice.DueDate = QDateTime(QDate(2027, 3, 5), QTime(8, 0));
    notice.Notes = QStringLiteral("első sor\r\na <második> sor");
    TKovaNotifyMail mail = OneMail(notice);
    EXPECT_TRUE(mail.Html);
    // The mail's subject header is plain text and isn't escaped. The same subject put into the
    // HTML by {mailsubject} is.
    EXPECT_EQ(mail.Subject, QStringLiteral("Értesítés: {project} & {area} <b>"));
    const QString subject = QStringLiteral("{project} &amp; {area} &lt;b&gt;");
    EXPECT_EQ(mail.Lines,
              (QStringList{
                  QStringLiteral("<p>#%1 %2 (Belső &lt;fejlesztés&gt;, Fejlesztés)</p>").arg(report_).arg(subject),
                  QStringLiteral("<p>Kovács Anna anna@ceg.hu / Szabó Béla bela@ceg.hu</p>"),
                  QStringLiteral("<p>Normál 2027.03.05 Megoldás Értesítés: %1 {nincs}</p>").arg(subject),
                  QStringLiteral("<p>első sor<br>a &lt;második&gt; sor</p>"),
              }));

    // Notes kept as rich text give their plain words.
    dm_.Settings.LevelSablon = WriteTemplate("{notes}");
    // The entity is first read as a plain ampersand and then escaped again, so it appears once as
    // &amp; and not doubly escaped. The paragraph break becomes a <br>, like a line end in plain
    // notes.
    notice.Notes = QStringLiteral("<html><body><p>egy &amp; kettő</p><p>három</p></body></html>");
    mail = OneMail(notice);
    EXPECT_EQ(mail.Lines, QStringList{QStringLiteral("egy &amp; kettő<br>három")});
}

TEST_F(KovaNotifyTest, AnUnreadableTemplateSendsTheSummaryAndNamesTheFileAfterTheVersionIsStored)
{
    TKovaNotify(dm_, *caches_).AddReportNotify(report_, 2, 127);
    // Open, yet every read fails, whoever reads it.
    const QString unreadable = QStringLiteral("/proc/self/mem");
    dm_.Settings.LevelSablon = unreadable;
    dm_.StartTransaction();
    // The version is stored first because the notice carries its number; both belong to the
    // transaction that the Commit below ends.
    const int version = AddReportVersion(dm_, report_);
    QueueVersionNotices(dm_, *caches_, Notice(2, version));
    try {
        dm_.Commit();
        ADD_FAILURE() << "the template's fault was not told";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Az értesítés sablonja nem olvasható: ") + unreadable);
    }
    // Commit threw, yet the transaction must be over: the error concerns only the mail, and the
    // version counted below is already stored.
    EXPECT_FALSE(dm_.InTransaction());
    ASSERT_EQ(mails_.size(), 1u) << "the summary went before the message";
    EXPECT_FALSE(mails_[0].Html);
    EXPECT_EQ(mails_[0].Lines.size(), 9);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.RPTRACK WHERE RpID = ?"), {report_}), 1);
}

TEST_F(KovaNotifyTest, AMailIsSentOnlyForACommittedVersionAndItsFailureLeavesTheVersion)
{
    if (!SmtpPeer::Available())
        GTEST_SKIP() << "no aiosmtpd";
    SmtpPeer peer(installation_.RootDir() + QStringLiteral("mail"));
    dm_.Settings.LevelezoSzerver = QStringLiteral("127.0.0.1");
    dm_.Settings.SMTPPort = QString::number(peer.Port());
    // Replaces the fixture's hook, so mails_ stays empty in this case and the mail is judged by
    // what the server received.
    dm_.SendNotifyMails = [this](const TKovaNotifyMail& mail) { SendNotifyMail(mail, dm_.Settings); };
    TKovaNotify notify(dm_, *caches_);
    // Three subscribers but two recipients: user 4 has no address and drops out. Bela, from the
    // event, comes before Anna, from the area, which is the order checked in the envelope below.
    notify.AddReportNotify(report_, 2, 127);
    notify.AddAreaNotify(1, 4, 127);
    notify.AddAreaNotify(1, 1, 127);
    // Leaves its transaction open on purpose; the caller decides between Commit and Rollback.
    const auto addVersion = [&] {
        dm_.StartTransaction();
        const int version = AddReportVersion(dm_, report_);
        TVersionNotice notice = Notice(2, version);
        notice.Subject = QStringLiteral("Nyomtatas");
        QueueVersionNotices(dm_, *caches_, notice);
        return version;
    };
    const auto versions = [&] {
        return Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.RPTRACK WHERE RpID = ?"), {report_});
    };

    addVersion();
    // A later step of the action fails: it is all rolled back.
    dm_.Rollback();
    EXPECT_EQ(versions(), 0);

    const int version = addVersion();
    dm_.Commit();
    QElapsedTimer waited;
    waited.start();
    // The message may reach the peer's folder some time after Commit returns, so the folder is
    // polled every 50 ms for at most ten seconds.
    while (peer.Messages().isEmpty() && waited.elapsed() < 10000)
        QThread::msleep(50);
    const QList<QByteArray> messages = peer.Messages();
    ASSERT_EQ(messages.size(), 1) << "the rolled back version sent nothing";
    const QByteArray& message = messages[0];
    // The X-RcptTo and X-MailFrom headers carry the SMTP envelope, so they show whom the server
    // was really told to deliver to, whatever the message's own headers say.
    EXPECT_TRUE(message.contains("X-RcptTo: bela@ceg.hu, anna@ceg.hu")) << message.toStdString();
    EXPECT_TRUE(message.contains("X-MailFrom: anna@ceg.hu"));
    EXPECT_TRUE(message.contains("text/plain"));
    EXPECT_TRUE(KovaNotifyBody(message).contains(QStringLiteral("Módosított esemény:     Nyomtatas (#%1)\r\n"
                                                               "Projekt:                Belső <fejlesztés>\r\n")
                                                    .arg(report_)))
        << message.toStdString();
    EXPECT_EQ(ParseMimeMessage(message).Subject, QStringLiteral("Értesítés: Nyomtatas"));
    // The count equals the new version's number: the rolled back attempt left neither a row nor a
    // gap in the numbering.
    EXPECT_EQ(versions(), version);

    // The server is gone: the version stays, the caller of Commit hears why.
    peer.Stop();
    addVersion();
    EXPECT_THROW(dm_.Commit(), EKovaException);
    EXPECT_FALSE(dm_.InTransaction());
    EXPECT_EQ(versions(), version + 1);
}

namespace {

// Each round of 40 tries covers 20 users in two tables, so 200 tries make five rounds. One process
// working alone would add 40 and be refused 160 times.
constexpr int kNotifyTries = 200;
constexpr int kNotifyUsersTried = 20;

// Subscribes users 1-20 to event 1 and area 1 in turn, each in a transaction
// of its own; the number it added, or 200 for any other failure than a
// refused second subscription.
int KovaNotifySubscribeMany(const char* ready)
{
    // Set before connecting, so that a lock held by the other process's transaction is waited for
    // and not taken for a failure.
    engine::SetBusyTimeout(30000);
    TestApplication();
    TKovaDM dm;
    dm.Connect(true);
    TKovaCaches caches(dm);
    TKovaNotify notify(dm, caches);
    // Signalled only once connected, and the loop waits for the go, so both processes compete from
    // the first user on instead of one finishing while the other starts. 201 means the go never
    // came.
    otherworkstation::Signal(ready);
    if (!otherworkstation::WaitForSignal("go"))
        return 201;
    int added = 0;
    for (int i = 0; i < kNotifyTries; ++i) {
        // Two tries in a row share a user, the even one for the event and the odd one for the
        // area: i = 0 and 1 give user 1, 38 and 39 give user 20, and 40 starts again at user 1.
        const int user = i / 2 % kNotifyUsersTried + 1;
        dm.StartTransaction();
        try {
            if (i % 2 == 0)
                notify.AddReportNotify(1, user, 2);
            else
                notify.AddAreaNotify(1, user, 2);
            ++added;
        } catch (const EKovaException& refused) {
            // The expected refusal isn't counted and falls through to the Commit, which closes the
            // transaction before the next try opens another. Any other error rolls back and ends
            // the run.
            if (refused.Message() != kNotifyTaken) {
                dm.Rollback();
                return 200;
            }
        }
        dm.Commit();
    }
    return added;
}

// The constant exists for its initialiser, which registers the job before main runs. The name must
// match the one given to RunTogether.
const bool kNotifyFirst =
    otherworkstation::Register("kova-notify-a", [] { return KovaNotifySubscribeMany("ready-a"); });
const bool kNotifySecond =
    otherworkstation::Register("kova-notify-b", [] { return KovaNotifySubscribeMany("ready-b"); });

} // namespace

TEST_F(KovaTest, TwoWorkstationsSubscribingTheSameUsersStoreEachOnceAndHearTheRefusal)
{
    // The subscribing processes use event 1 as a literal, so the ID is asserted before they start.
    ASSERT_EQ(InsertReport(dm_, QStringLiteral("közös esemény")), 1);
    const otherworkstation::TTogether run = otherworkstation::RunTogether("kova-notify-a", "kova-notify-b");
    ASSERT_TRUE(run.Ready);
    // Besides the upper bound of 40, this catches the codes 200 and 201, which are far above any
    // possible count.
    EXPECT_LE(run.First, 2 * kNotifyUsersTried);
    EXPECT_LE(run.Second, 2 * kNotifyUsersTried);
    // How the 40 are shared out depends on timing, say 23 and 17, but the sum doesn't: a lower one
    // means a lost subscription, a higher one a pair accepted twice.
    EXPECT_EQ(run.First + run.Second, 2 * kNotifyUsersTried) << "every other try was refused";
    std::vector<int> users(kNotifyUsersTried);
    for (int i = 0; i < kNotifyUsersTried; ++i)
        users[i] = i + 1;
    // The query doesn't remove duplicates, so a user stored twice would make the list longer than
    // 1 to 20 and fail here.
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT UserID FROM kova.RPNOTIFY WHERE RpID = 1 ORDER BY UserID")), users);
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT UserID FROM kova.ARNOTIFY WHERE AreaID = 1 ORDER BY UserID")), users);
}

TEST_F(KovaTest, TheDemoSeedSubscribesOneUserToAnEventAndOneToAnArea)
{
    LoadKovaSeed(dm_, QStringLiteral(UGYV_DEMO_SEED) + QStringLiteral("/kova/kova.seed"));
    // Type 6 is 2 + 4, so it hears kinds 2, 8 and 3. The filter on user and type makes any other
    // subscription in the seed irrelevant to this check.
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT RpID FROM kova.RPNOTIFY WHERE UserID = 0 AND NotType = 6")),
              std::vector<int>{1});
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT AreaID FROM kova.ARNOTIFY WHERE UserID = 1 AND NotType = 127")),
              std::vector<int>{3});
}
