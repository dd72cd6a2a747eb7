// KOVA's events through their units: versions with their board entries, as
// one whole and only for a responsible user the area allows; the reads of an
// event and its history by the user's level; markers, read marks, links one
// per pair, reminders that fall due, and the links to tasks.
#include "tests/tools/kova/kit/KovaCachesFixture.h"

#include "base/core/CodePage.h"
#include "engine/SqlAccess.h"
#include "base/tables/TTopUsersNam.h"
#include "schema/records/PPNODE.h"
#include "schema/records/USERSNAM.h"
#include "tests/kit/TestRecords.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaSeed.h"
#include "tools/kova/data/KovaTables.h"
#include "tools/kova/data/KovaViews.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace kova::data;
using namespace kovatest;

namespace {

// Writes text into a fixed-width record field as Windows-1250 bytes padded with spaces and without
// a terminating null. N is deduced from the array, so a bare pointer does not compile. Text longer
// than the field is cut: "anna" in a field of three bytes becomes "ann", in one of six it gets two
// spaces.
template <size_t N>
void ReportsFieldText(char (&field)[N], const QString& text)
{
    // The padding comes before the copy, which overwrites only the leading bytes. Without it the
    // rest of a zeroed record's field would stay null bytes.
    std::memset(field, ' ', N);
    // The length is taken after the conversion, because it must count bytes of the code page: "é"
    // is one byte here but two in UTF-8.
    const QByteArray bytes = ToCp1250(text);
    std::memcpy(field, bytes.constData(), std::min(N, size_t(bytes.size())));
}

// Opens the query, drains it and closes it, then sorts by id and text. Expected lists must
// therefore stand in ascending id order, and a test using this proves nothing about the query's
// own order. Columns are counted from 0.
std::vector<std::pair<int, QString>> ReportsIdsAndTexts(const KovaQueryPtr& query, int idColumn, int textColumn)
{
    query->Open();
    std::vector<std::pair<int, QString>> rows;
    for (; !query->Eof(); query->Next())
        rows.emplace_back(query->Int(idColumn), query->Text(textColumn));
    query->Close();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Unlike ReportsIdsAndTexts, this keeps the rows in the order the query gives them, which the test
// of the board's order relies on.
std::vector<int> ReportsInts(const KovaQueryPtr& query, int column = 0)
{
    query->Open();
    std::vector<int> values;
    for (; !query->Eof(); query->Next())
        values.push_back(query->Int(column));
    query->Close();
    return values;
}

}  // namespace

// Gives each test a store with two users, one project and one area, with Anna as the current user.
// The tests make their events through NewEvent and change the current user themselves where they
// need Béla.
class KovaReportsTest : public KovaCachesTest {
protected:
    // The ids of the user records that SetUp writes. Some tests repeat them as plain numbers in
    // their SQL, so changing one here means changing those statements too.
    static constexpr int kAnna = 1;
    static constexpr int kBela = 2;
    // The id the first area inserted must receive. SetUp checks it, since each version made here
    // names this area.
    static constexpr int kArea = 1;

    // SetUp writes the users into USERSNAM.DAT; PPNODE.BDT gets its records only in the test of
    // tasks.
    KovaReportsTest()
        : KovaCachesTest({QStringLiteral("USERSNAM.DAT"), QStringLiteral("USERSSTR.DAT"),
                          QStringLiteral("UGYFEL.BDT"), QStringLiteral("PPNODE.BDT")})
    {
    }

    void SetUp() override
    {
        KovaCachesTest::SetUp();
        {
            // The inner block ends the table object's life before the views are built over the
            // same directories.
            TTopUsersNam users(installation_.ProgramDir(), QStringLiteral("USERSNAM.DAT"), 0, nullptr);
            for (const auto& [id, logon, name] : {std::tuple{kAnna, "anna", "Kovács Anna"},
                                                  std::tuple{kBela, "bela", "Nagy Béla"}}) {
                auto user = Zero<schema::USERSNAM_Record>();
                user.id = id;
                user.aktiv = 1;
                ReportsFieldText(user.nev, QString::fromUtf8(logon));
                ReportsFieldText(user.hosszunev, QString::fromUtf8(name));
                // The address is built from the logon, and the test of subscribers' mail compares
                // Béla's with exactly this form.
                ReportsFieldText(user.email, QStringLiteral("%1@example.com").arg(QString::fromUtf8(logon)));
                InsertRecord(&users, user);
            }
        }
        views_ = std::make_unique<TKovaViews>(KovaViewSources{installation_.RootDir(), installation_.CompanyDir(),
                                                              installation_.ProgramDir(), QStringLiteral("07")});
        // Board entries, markers, read marks and "my" work minutes belong to the user set here, so
        // a test that does not switch acts as Anna.
        dm_.SetUserID(kAnna);
        Exec(dm_, QStringLiteral("INSERT INTO kova.PROJECTS (ID, Name, OwnerID, Created, Status) "
                                 "VALUES (1, 'Belső', 1, '2026-01-05 08:00:00', 0)"));
        // A fatal failure here keeps the test body from running, so no test works with an area id
        // that does not exist.
        ASSERT_EQ(InsertArea(dm_, QStringLiteral("Fejlesztés"), -1), kArea);
    }

    // A test that closes the store itself has already released the views; resetting the empty
    // pointer again does nothing.
    void TearDown() override
    {
        views_.reset();
        KovaCachesTest::TearDown();
    }

    // Returns a new object over the shared connection and caches. It dereferences caches_, so it
    // must not be called once a test has reset them; the tests that reconnect build their own.
    TKovaReports Reports() { return TKovaReports(dm_, *caches_); }

    // The smallest input the tests need: kind, subject, responsible, area and no due date. Other
    // members keep the defaults of the type, and a test overwrites the ones it is about.
    static TReportVersionInput Version(int kind, const QString& subject, int assignId = kAnna)
    {
        TReportVersionInput version;
        version.ActType = kind;
        version.Subject = subject;
        version.AssignID = assignId;
        version.AreaID = kArea;
        version.DueDate = NoDate();
        return version;
    }

    // As the event editor makes one: the row, its first version, made current.
    int NewEvent(const QString& subject, int minutes = 0)
    {
        TKovaReports reports = Reports();
        // The event, its first version and the current version number become visible together at
        // the commit. A caller must not have its own transaction open by intent of this helper: it
        // starts and commits one itself.
        dm_.StartTransaction();
        const int report = reports.InsertReport(1, kArea, 0, subject, -1, -1, 0, -1, kAnna, -1, -1);
        TReportVersionInput version = Version(1, subject);
        version.Minute = minutes;
        const int versionId = reports.AddReportVersion(report, version);
        // Adding a version does not make it current, so this step is needed before the event reads
        // as being at version 1.
        reports.SetReportCurrentVersion(report, versionId, kAnna);
        dm_.Commit();
        return report;
    }

    // Counts the rows of the whole table, not those of one event. The table name goes into the SQL
    // text as it is, since a name cannot be bound as a parameter.
    int Count(const char* table)
    {
        return Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.%1").arg(QLatin1String(table)));
    }

    // Where a test closes the store itself, it releases this first, then the caches, then the
    // connection.
    std::unique_ptr<TKovaViews> views_;
};

// Version 1 comes from NewEvent and version 2 from the edit below. The number returned by
// AddReportVersion, the event read through its current version and the board are then checked
// against each other.
TEST_F(KovaReportsTest, ANewEventGetsVersionOneThenTwoEachOnTheBoard)
{
    const int report = NewEvent(QStringLiteral("Nyomtató"));
    TKovaReports reports = Reports();
    EXPECT_EQ(reports.GetReportVersionID(report), 1);

    // The edit gives the responsible, notes, priority, due date and minutes values that version 1
    // does not have, so a read that still took version 1 would fail.
    TReportVersionInput edit = Version(2, QStringLiteral("Nyomtató"), kBela);
    edit.Notes = QStringLiteral("{\\rtf1 Kész a terv.}");
    edit.Priority = 2;
    edit.DueDate = QDateTime(QDate(2027, 2, 1), QTime(0, 0));
    edit.Minute = 45;
    const int second = reports.AddReportVersion(report, edit);
    EXPECT_EQ(second, 2);
    // The event's current version moves only when the caller moves it.
    EXPECT_EQ(reports.GetReportVersionID(report), 1);
    reports.SetReportCurrentVersion(report, second, kBela);

    const TReportRecord read = reports.GetReport(report);
    EXPECT_EQ(read.Subject, QStringLiteral("Nyomtató"));
    EXPECT_EQ(read.OwnerID, kAnna);
    EXPECT_EQ(read.AssignID, kBela);
    EXPECT_EQ(read.Notes, edit.Notes);
    EXPECT_EQ(read.Priority, 2);
    EXPECT_EQ(read.DueDate, edit.DueDate);
    EXPECT_EQ(read.Status, ReportActive);
    // The sum over the versions: 0 minutes in version 1 and 45 in version 2. The next line gives
    // the same 45 to Anna, the current user, although Béla is the responsible of version 2.
    EXPECT_EQ(reports.GetReportWorkMinutes(report), 45);
    EXPECT_EQ(reports.GetMyWorkMinutes(report), std::optional<int>(45));

    // Latest first: kind 2's caption, then kind 1's, each with the subject.
    KovaQueryPtr board = reports.OpenReportBoard(report, -1);
    board->Open();
    ASSERT_EQ(board->RecordCount(), 2);
    EXPECT_EQ(board->Text(3), QStringLiteral("Szerkesztés"));
    board->Next();
    EXPECT_EQ(board->Text(3), QStringLiteral("Létrehozás"));
    board->Close();
    // A limit of -1 returned both entries above; a limit of 1 cuts the list to a single one.
    EXPECT_EQ(ReportsInts(reports.OpenReportBoard(report, 1), 0).size(), 1u);
    // Reads the table directly, because here Caption holds the event's subject, whereas column 3
    // of the board query is the name of the action.
    KovaQueryPtr entries = dm_.GetQuery(
        QStringLiteral("SELECT VerID, UserID, AreaID, Caption, Notes FROM kova.MSGBOARD WHERE RpID = ? ORDER BY ID"));
    // Parameters are counted from 1, while the columns read below are counted from 0.
    entries->BindInt(1, report);
    entries->Open();
    for (int versionId : {1, 2}) {
        ASSERT_FALSE(entries->Eof());
        // Both entries carry Anna as user: the board records who made the version, not the
        // responsible, who is Béla in version 2.
        EXPECT_EQ(std::tuple(entries->Int(0), entries->Int(1), entries->Int(2)), std::tuple(versionId, kAnna, kArea));
        EXPECT_EQ(entries->Text(3), QStringLiteral("Nyomtató"));
        // The entry's notes stay empty even for version 2, whose own notes are set.
        EXPECT_EQ(entries->Text(4), QString());
        entries->Next();
    }
    entries->Close();
}

TEST_F(KovaReportsTest, AResponsibleTheAreaRefusesFailsBeforeAnyWrite)
{
    const int report = NewEvent(QStringLiteral("Hálózat"));
    // Without such a row Béla may be responsible in this area, as the previous test shows. The row
    // with Rights 0 for user 2 and area 1 is what turns him away.
    Exec(dm_, QStringLiteral("INSERT INTO kova.RTAREA (UserID, AreaID, Rights, PrvIndex) VALUES (2, 1, 0, 1)"));
    // Both counts are 1 here, from NewEvent, and must still be 1 after the refusal: neither a
    // version nor a board entry may remain.
    const int versions = Count("RPTRACK");
    const int entries = Count("MSGBOARD");
    try {
        Reports().AddReportVersion(report, Version(5, QStringLiteral("Hálózat"), kBela));
        FAIL() << "a refused responsible was accepted";
    } catch (const EKovaException& error) {
        // The message is compared in full because it names the user by the long name from the user
        // record, not by the logon or the id.
        EXPECT_EQ(error.Message(),
                  QStringLiteral("A megadott felhasználó (Nagy Béla) nem lehet az adott terület eseményeinek felelőse"));
    }
    EXPECT_EQ(Count("RPTRACK"), versions);
    EXPECT_EQ(Count("MSGBOARD"), entries);
}

TEST_F(KovaReportsTest, AVersionThatFailsHalfwayLeavesNeitherRowAndTheCallersTransactionGoesOn)
{
    const int report = NewEvent(QStringLiteral("Szerver"));
    TKovaReports reports = Reports();
    // This is the caller's transaction. The failure below may undo only what AddReportVersion
    // wrote itself, so the subject set before it must survive and the commit must still work.
    dm_.StartTransaction();
    reports.SetReportSubject(report, QStringLiteral("Szerver csere"));
    // Kind 10 has no name for the board entry, written after the version.
    EXPECT_THROW(reports.AddReportVersion(report, Version(10, QStringLiteral("Szerver csere"))), EKovaException);
    dm_.Commit();
    // Only version 1 and its board entry from NewEvent are left, while the new subject is stored.
    // An undo of the whole transaction would have lost the subject; no undo at all would have left
    // a version 2.
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT VerID FROM kova.RPTRACK WHERE RpID = ?"), {report}),
              std::vector<int>{1});
    EXPECT_EQ(Count("MSGBOARD"), 1);
    EXPECT_EQ(reports.GetReportSubject(report), QStringLiteral("Szerver csere"));
}

TEST_F(KovaReportsTest, ASubscribersMailGoesOnlyOnceTheVersionIsCommittedAndItsFailureKeepsTheVersion)
{
    const int report = NewEvent(QStringLiteral("Költözés"));
    TKovaNotify(dm_, *caches_).AddReportNotify(report, kBela, 2);
    std::vector<TKovaNotifyMail> sent;
    bool refuse = false;
    // The handler records a mail or, when refuse is set, throws as an unreachable mail server
    // would. It holds both locals by reference, so changing refuse later affects the next commit.
    dm_.SendNotifyMails = [&](const TKovaNotifyMail& mail) {
        if (refuse)
            throw EKovaException(QStringLiteral("A levelezőszerver nem érhető el"));
        sent.push_back(mail);
    };
    TKovaReports reports = Reports();
    // Makes a version by a responsible Béla and makes it current, but leaves the transaction open:
    // each use below must end it with a commit or a rollback. The inner call runs first and
    // supplies the version number for the outer one.
    const auto edit = [&] {
        const size_t before = sent.size();
        dm_.StartTransaction();
        reports.SetReportCurrentVersion(
            report, reports.AddReportVersion(report, Version(2, QStringLiteral("Költözés"), kBela)), kBela);
        // Compared with the earlier size, not with zero, because mails of former rounds stay in
        // the list.
        EXPECT_EQ(sent.size(), before) << "a mail before the commit";
    };

    edit();
    // The rollback drops the waiting mail together with the version. Only version 1 remains, which
    // is why the next round gets number 2 again.
    dm_.Rollback();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Count("RPTRACK"), 1);

    edit();
    dm_.Commit();
    ASSERT_EQ(sent.size(), 1u);
    // One subscriber means one recipient. Anna, who makes the change and has not subscribed, gets
    // nothing.
    ASSERT_EQ(sent[0].Recipients.size(), 1u);
    EXPECT_EQ(sent[0].Recipients[0].Address, QStringLiteral("bela@example.com"));
    EXPECT_EQ(sent[0].Subject, QStringLiteral("Értesítés: Költözés"));
    EXPECT_EQ(reports.GetReportVersionID(report), 2);

    // In the third round the commit throws, yet the transaction is closed and version 3 is
    // current. The mail is thus sent after the data is stored, and a caller seeing this exception
    // must not take the version for lost.
    refuse = true;
    edit();
    EXPECT_THROW(dm_.Commit(), EKovaException);
    EXPECT_FALSE(dm_.InTransaction());
    EXPECT_EQ(reports.GetReportVersionID(report), 3) << "a failed mail undid the version";
}

TEST_F(KovaReportsTest, AnAbsentEventRaisesItsNotFoundText)
{
    TKovaReports reports = Reports();
    const QString text = QStringLiteral("Nem található a(z) 77 kódú esemény rekord.");
    // The calls share one list because each must raise the same text. Marking the event as shown
    // belongs here too: with -1 it needs the event's current version, and there is no event to
    // ask.
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { reports.GetReport(77); }, [&] { reports.GetReportSummary(77); },
             [&] { reports.GetReportTypeID(77); }, [&] { reports.GetReportLastModified(77); },
             [&] { TKovaReportMarks(dm_).MarkReportShown(77, -1); }}) {
        try {
            read();
            // A non-fatal failure, so that the remaining calls are still tried.
            ADD_FAILURE() << "an absent event was read";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), text);
        }
    }
}

TEST_F(KovaReportsTest, HistoryHidesLevelsAboveTheUsersInTheOrderTheSettingAsks)
{
    const int report = NewEvent(QStringLiteral("Szerződés"));
    TKovaReports reports = Reports();
    // Adds versions 2 and 3 with levels 1 and 2, on top of version 1, which keeps the default
    // level. With the visibility at 1 the third must be hidden, leaving two rows; at 2 all three
    // show.
    for (int level : {1, 2}) {
        TReportVersionInput version = Version(2, QStringLiteral("Szerződés"));
        version.Level = level;
        reports.AddReportVersion(report, version);
    }
    EXPECT_EQ(reports.GetReportMaxLevel(report), 2);
    // An event without versions gives 0 here instead of the exception that the reads of an absent
    // event raise.
    EXPECT_EQ(reports.GetReportMaxLevel(report + 1), 0);

    dm_.VisibilityLevel = 1;
    // The history gives no version number: the action kinds tell them apart.
    const auto levels = [&] {
        KovaQueryPtr history = reports.OpenReportHistory(report);
        history->Open();
        std::vector<int> actions;
        for (; !history->Eof(); history->Next())
            actions.push_back(history->Int(3));
        const int rows = history->RecordCount();
        history->Close();
        return std::pair(rows, actions);
    };
    EXPECT_EQ(levels(), std::pair(2, std::vector<int>{2, 1})) << "newest first";
    dm_.Settings.IdorendiMegjelenites = true;
    EXPECT_EQ(levels(), std::pair(2, std::vector<int>{1, 2})) << "oldest first";
    dm_.VisibilityLevel = 2;
    // Only the number of rows is compared, as versions 2 and 3 are both of kind 2 and the kinds
    // could not tell them apart.
    EXPECT_EQ(levels().first, 3);
}

TEST_F(KovaReportsTest, APriorityChangeIsACurrentVersionOfNoWorkTime)
{
    const int report = NewEvent(QStringLiteral("Leltár"), 30);
    TKovaReports reports = Reports();
    dm_.StartTransaction();
    // Unlike AddReportVersion, this makes the new version current by itself. The caller only
    // supplies the transaction.
    reports.SetReportPriority(report, 2);
    dm_.Commit();

    EXPECT_EQ(reports.GetReportVersionID(report), 2);
    const TReportSummary summary = reports.GetReportSummary(report);
    EXPECT_EQ(summary.Priority, 2);
    // The new version takes over the responsible and the subject but not the minutes. The event's
    // total stays 30 + 0 = 30; copying the minutes would have made it 60.
    EXPECT_EQ(summary.Minute, 0);
    EXPECT_EQ(summary.AssignID, kAnna);
    EXPECT_EQ(summary.Subject, QStringLiteral("Leltár"));
    EXPECT_EQ(reports.GetReportWorkMinutes(report), 30);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT ActType FROM kova.RPTRACK WHERE RpID = ? AND VerID = 2"), {report}),
              2);
}

TEST_F(KovaReportsTest, AnEventTypeBringsItsFormsCurrentVersion)
{
    const int report = NewEvent(QStringLiteral("Ügyfélpanasz"));
    // Type 1 points to form 5 and type 2 to form 6, but only form 5 gets a row, with version 2.
    Exec(dm_, QStringLiteral("INSERT INTO kova.RPTYPES (ID, Name, ImgIndex, FormID, WType) VALUES (1, 'Panasz', -1, 5, 0)"));
    Exec(dm_, QStringLiteral("INSERT INTO kova.RPTYPES (ID, Name, ImgIndex, FormID, WType) VALUES (2, 'Hiba', -1, 6, 0)"));
    Exec(dm_, QStringLiteral("INSERT INTO kova.FORMS (ID, VerID, Name, OwnerID, Status) VALUES (5, 2, 'Panasz', 1, 0)"));
    TKovaReports reports = Reports();
    reports.SetReportType(report, 1);
    TReportRecord read = reports.GetReport(report);
    EXPECT_EQ(std::tuple(read.RepTypID, read.FormID, read.FmVer), std::tuple(1, 5, 2));
    // Changing the type must replace the form's version as well: the 2 that belonged to form 5 may
    // not stay beside form 6, which has no row and so gives 0.
    reports.SetReportType(report, 2);
    read = reports.GetReport(report);
    EXPECT_EQ(std::tuple(read.RepTypID, read.FormID, read.FmVer), std::tuple(2, 6, 0)) << "a form without a row";
}

TEST_F(KovaReportsTest, MarkersArePositionsInTheirCaptionsOneRowPerUser)
{
    const int report = NewEvent(QStringLiteral("Jelölt"));
    TKovaReportMarks marks(dm_);
    EXPECT_EQ(marks.GetReportFlag(report), 0) << "no row";
    struct Case {
        int stored;
        int position;
    };
    // The position is the stored value plus one: 0 gives 1, 6 gives 7 and -1 gives 0. A position
    // of 0 therefore means either a stored -1 or no row. Setting the marker again replaces the
    // row, so the count stays 1.
    for (const Case& marker : {Case{0, 1}, Case{6, 7}, Case{-1, 0}}) {
        marks.SetReportFlag(report, marker.stored);
        EXPECT_EQ(marks.GetReportFlag(report), marker.position) << marker.stored;
        EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.FLAGS WHERE RpID = ?"), {report}), 1);
    }
    EXPECT_EQ(Reports().GetReport(report).Flag, 0);
    // A second row of one user and event is the key's to refuse.
    EXPECT_THROW(marks.InsertFlag(report, 3), EKovaDatabaseError);
    // Clearing deletes the row instead of storing -1. InsertFlag needs that, as it only inserts;
    // the stored 3 then reads as position 4.
    marks.ClearReportFlag(report);
    EXPECT_EQ(Count("FLAGS"), 0);
    marks.InsertFlag(report, 3, QStringLiteral("sürgős"));
    EXPECT_EQ(marks.GetReportFlag(report), 4);
}

TEST_F(KovaReportsTest, ViewingCountsInOneRowPerVersionAndUser)
{
    const int report = NewEvent(QStringLiteral("Olvasott"));
    TKovaReportMarks marks(dm_);
    EXPECT_FALSE(marks.GetShownMark(report, 1, kAnna));
    // A version of -1 means the event's current one, here version 1. Three views give one row with
    // a count of 3.
    for (int view = 0; view < 3; ++view)
        marks.MarkReportShown(report, -1);
    std::optional<TShownMark> shown = marks.GetShownMark(report, 1, kAnna);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Count, 3);
    // Allows a minute between the marking and this check, so a slow run does not fail.
    EXPECT_LE(shown->ShowDate.secsTo(QDateTime::currentDateTime()), 60);
    EXPECT_EQ(Count("SHREPORT"), 1);

    TKovaReports reports = Reports();
    reports.SetReportCurrentVersion(report, reports.AddReportVersion(report, Version(2, QStringLiteral("Olvasott"))),
                                    kAnna);
    EXPECT_FALSE(marks.GetShownMark(report, 2, kAnna)) << "a new version is unread";
    // Now -1 means version 2, which gets its first view, while the explicit 1 adds to the older
    // version's row: 3 + 1 = 4.
    marks.MarkReportShown(report, -1);
    marks.MarkReportShown(report, 1);
    EXPECT_EQ(marks.GetShownMark(report, 2, kAnna)->Count, 1);
    EXPECT_EQ(marks.GetShownMark(report, 1, kAnna)->Count, 4);
    EXPECT_EQ(Count("SHREPORT"), 2);

    // The same event and version seen by another user goes into a row of its own, so Anna's count
    // stays at 1.
    dm_.SetUserID(kBela);
    marks.InsertShownMark(report, -1);
    EXPECT_EQ(marks.GetShownMark(report, 2, kBela)->Count, 1);
    EXPECT_EQ(marks.GetShownMark(report, 2, kAnna)->Count, 1);
}

TEST_F(KovaReportsTest, ALinkIsOnePerPairWhicheverWayItIsMade)
{
    const int a = NewEvent(QStringLiteral("Első"));
    const int b = NewEvent(QStringLiteral("Második"));
    const int c = NewEvent(QStringLiteral("Harmadik"));
    TKovaReportLinks links(dm_);
    const int ab = links.AddReportLink(a, b, QStringLiteral("függ tőle"));
    // Tries the pair reversed and then as it was first made. Both must be refused, so the
    // direction does not make a link different.
    for (const auto& [from, to] : {std::pair(b, a), std::pair(a, b)}) {
        try {
            links.AddReportLink(from, to, QString());
            ADD_FAILURE() << from << " - " << to << " linked twice";
        } catch (const EKovaException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Ez a kapcsolat már létezik, nem hozható létre újra"));
        }
    }
    const int ca = links.AddReportLink(c, a, QString());
    EXPECT_EQ(Count("RPLINKS"), 2);

    using Rows = std::vector<std::pair<int, QString>>;
    // The list holds links in both directions, and column 2 is the subject of the event at the
    // other end: a was linked to b, and c was linked to a. From b, column 1 gives the id of a.
    EXPECT_EQ(ReportsIdsAndTexts(links.OpenReportLinks(a), 0, 2),
              (Rows{{ab, QStringLiteral("Második")}, {ca, QStringLiteral("Harmadik")}}));
    EXPECT_EQ(ReportsIdsAndTexts(links.OpenReportLinks(b), 1, 2), (Rows{{a, QStringLiteral("Első")}}));
    EXPECT_TRUE(links.HasReportLinks(a));
    // This looks only at links made from the event. Nothing was linked from b, although its list
    // above shows the link that a made to it.
    EXPECT_FALSE(links.HasReportLinks(b)) << "incoming links only";

    links.DeleteReportLink(ab);
    EXPECT_NO_THROW(links.AddReportLink(b, a, QString())) << "a deleted link may be made again";
}

TEST_F(KovaReportsTest, AStoreOfTheEarlierVersionGetsThePairKeyKeepingTheFirstLink)
{
    const int a = NewEvent(QStringLiteral("Első"));
    const int b = NewEvent(QStringLiteral("Második"));
    // The earlier version made no pair key and could store a pair twice.
    Exec(dm_, QStringLiteral("DROP INDEX kova.%1").arg(QLatin1String(KovaLinkPairKey.data())));
    for (const auto& [id, from, to] : {std::tuple(1, a, b), std::tuple(2, b, a), std::tuple(3, a, b)}) {
        KovaQueryPtr insert = dm_.GetQuery(
            QStringLiteral("INSERT INTO kova.RPLINKS (ID, RpID, LinkID, Notes) VALUES (?, ?, ?, ?)"));
        insert->BindInt(1, id);
        insert->BindInt(2, from);
        insert->BindInt(3, to);
        insert->BindBlob(4, QByteArray());
        insert->Exec();
    }
    // The caches work through the connection, so they are released before it closes. Reports()
    // cannot be used from here on.
    views_.reset();
    caches_.reset();
    dm_.Connect(false);

    TKovaDM again;
    // Connecting removes the duplicates and makes the key again. Row 1 stays, and the next attempt
    // to link the pair, even reversed, is refused.
    again.Connect(true);
    EXPECT_EQ(Column(again, QStringLiteral("SELECT ID FROM kova.RPLINKS")), std::vector<int>{1});
    EXPECT_THROW(TKovaReportLinks(again).AddReportLink(b, a, QString()), EKovaException);
}

TEST_F(KovaReportsTest, AStoreOfTheEarlierVersionGetsTheFileLinkKeysKeepingOneLink)
{
    const int a = NewEvent(QStringLiteral("Első"));
    // The earlier version made no file link keys and could link a file twice.
    for (const char* key : {"PRFILES_Link", "ARFILES_Link", "RPFILES_Link"})
        Exec(dm_, QStringLiteral("DROP INDEX kova.%1").arg(QLatin1String(key)));
    // Stores the same file link twice for an event and for a project. File 6 below is linked once
    // to the same event and must survive, as the key covers owner and file together, not the owner
    // alone.
    for (int i = 0; i < 2; ++i) {
        dm_.ExecLinkInsert(QStringLiteral("INSERT INTO kova.RPFILES (RpID, FileID) VALUES (?, ?)"), a, 5);
        dm_.ExecLinkInsert(QStringLiteral("INSERT INTO kova.PRFILES (PrID, FileID) VALUES (?, ?)"), 1, 5);
    }
    dm_.ExecLinkInsert(QStringLiteral("INSERT INTO kova.RPFILES (RpID, FileID) VALUES (?, ?)"), a, 6);
    views_.reset();
    caches_.reset();
    dm_.Connect(false);

    TKovaDM again;
    again.Connect(true);
    EXPECT_EQ(Column(again, QStringLiteral("SELECT FileID FROM kova.RPFILES ORDER BY FileID")), (std::vector<int>{5, 6}));
    EXPECT_EQ(Column(again, QStringLiteral("SELECT FileID FROM kova.PRFILES")), std::vector<int>{5});
    for (const char* insert : {"INSERT INTO kova.RPFILES (RpID, FileID) VALUES (?, ?)",
                               "INSERT INTO kova.PRFILES (PrID, FileID) VALUES (?, ?)",
                               "INSERT INTO kova.ARFILES (AreaID, FileID) VALUES (?, ?)"}) {
        SCOPED_TRACE(insert);
        // Event links belong to the event made above; the other two tables use owner 1. "PRFILES"
        // does not contain "RPFILES", so the test of the text tells them apart.
        const int owner = QByteArray(insert).contains("RPFILES") ? a : 1;
        // ARFILES has no link yet, so a first one is stored here; otherwise the insert below would
        // be the first and would succeed.
        if (QByteArray(insert).contains("ARFILES"))
            again.ExecLinkInsert(QString::fromLatin1(insert), owner, 5);
        try {
            again.ExecLinkInsert(QString::fromLatin1(insert), owner, 5);
            ADD_FAILURE() << "a second link was stored";
        } catch (const EKovaDatabaseError& error) {
            EXPECT_EQ(error.Status(), 5);
        }
    }
}

TEST_F(KovaReportsTest, AStoreOfTheEarlierVersionGetsTheBoardsOrderAndTheNewestEntriesComeFirst)
{
    const int report = NewEvent(QStringLiteral("Sokat szerkesztett"));
    TKovaReports reports(dm_, *caches_);
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<int> entries;
    // All 40 entries get the same time, so the time alone cannot order them: the one inserted
    // later must still come first.
    for (int i = 0; i < 40; ++i)
        entries.push_back(reports.InsertBoardEntry(now, kAnna, QStringLiteral("Szerkesztés"), QStringLiteral("%1").arg(i),
                                                   QString(), report, 1, kArea));
    // The statement that looks up an index differs by engine, so it is made for the dialect of
    // this installation's directory.
    const std::string countIndexes =
        KovaIndexCountStatement(engine::SqlDialectOf(installation_.RootDir().toStdString()));
    const auto indexes = [&countIndexes](TKovaDM& dm) {
        KovaQueryPtr count = dm.GetQuery(QString::fromStdString(countIndexes));
        count->BindText(1, QString::fromLatin1(KovaBoardOrderKey.data(), qsizetype(KovaBoardOrderKey.size())));
        count->Open();
        const int found = count->Int(0);
        count->Close();
        return found;
    };
    // Finding 1 before the drop and 0 after it shows that the lookup really sees the index, so the
    // 1 after reconnecting means that connecting made it again.
    ASSERT_EQ(indexes(dm_), 1);
    Exec(dm_, QStringLiteral("DROP INDEX kova.%1").arg(QLatin1String(KovaBoardOrderKey.data())));
    ASSERT_EQ(indexes(dm_), 0);
    views_.reset();
    caches_.reset();
    dm_.Connect(false);

    TKovaDM again;
    again.Connect(true);
    EXPECT_EQ(indexes(again), 1);
    // The newest 30 of the event's entries, the newest first (the event's
    // own creation entry the oldest of all).
    const std::vector<int> newest(entries.rbegin(), entries.rbegin() + 30);
    TKovaCaches cachesAgain(again);
    EXPECT_EQ(ReportsInts(TKovaReports(again, cachesAgain).OpenReportBoard(report, 30), 0), newest);
}

TEST_F(KovaReportsTest, RemindersFallDueAndStayDueUntilDeleted)
{
    const int report = NewEvent(QStringLiteral("Határidős"));
    TKovaReportLinks links(dm_);
    const QDateTime now = QDateTime::currentDateTime();
    // Four reminders around the limits: one day and three years overdue, one due tomorrow and one
    // of Béla's. The first two alone are due for Anna, so age does not end a reminder.
    const int yesterday = links.InsertReminder(report, kAnna, QStringLiteral("Hívd fel"), QStringLiteral("Tegnap"),
                                               now.addDays(-1));
    const int longAgo =
        links.InsertReminder(report, kAnna, QString(), QStringLiteral("Régen"), now.addYears(-3));
    links.InsertReminder(report, kAnna, QString(), QStringLiteral("Holnap"), now.addDays(1));
    links.InsertReminder(report, kBela, QString(), QStringLiteral("Béláé"), now.addDays(-1));

    using Rows = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(ReportsIdsAndTexts(links.OpenDueReminders(kAnna), 0, 5),
              (Rows{{yesterday, QStringLiteral("Tegnap")}, {longAgo, QStringLiteral("Régen")}}));
    // The event's own list is limited neither by user nor by date, so it holds all four.
    EXPECT_EQ(ReportsInts(links.OpenReportReminders(report)).size(), 4u);

    const TReminderRecord read = links.GetReminder(yesterday);
    EXPECT_EQ(read.Msg, QStringLiteral("Hívd fel"));
    EXPECT_EQ(read.ReportSubject, QStringLiteral("Határidős"));
    EXPECT_EQ(read.UserID, kAnna);

    // The update also hands the reminder to Béla. With the other one deleted Anna has none due,
    // while Béla has his own and this one.
    links.UpdateReminder(longAgo, kBela, QStringLiteral("Átadva"), QStringLiteral("Régen"), now.addYears(-3));
    links.DeleteReminder(yesterday);
    EXPECT_TRUE(ReportsInts(links.OpenDueReminders(kAnna)).empty());
    EXPECT_EQ(ReportsInts(links.OpenDueReminders(kBela)).size(), 2u);
    try {
        links.GetReminder(yesterday);
        ADD_FAILURE() << "a deleted reminder was read";
    } catch (const EKovaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található emlékeztető (Kód: %1)").arg(yesterday));
    }
}

TEST_F(KovaReportsTest, FilesOfAnEvent)
{
    const int report = NewEvent(QStringLiteral("Mellékletes"));
    // The file's row is written directly, as the test concerns only the link and the name the list
    // reads from that row.
    Exec(dm_, QStringLiteral("INSERT INTO kova.FILES (ID, Path, FileName) VALUES (4, '/srv/docs', 'terv.pdf')"));
    TKovaReportLinks links(dm_);
    links.AddReportFile(report, 4);
    EXPECT_EQ(links.CountReportFiles(report), 1);
    EXPECT_EQ(ReportsIdsAndTexts(links.OpenReportFiles(report), 0, 2),
              (std::vector<std::pair<int, QString>>{{4, QStringLiteral("terv.pdf")}}));
    links.RemoveReportFile(report, 4);
    EXPECT_EQ(links.CountReportFiles(report), 0);
}

TEST_F(KovaReportsTest, TasksCarryTheirEventsAndWorkMinutes)
{
    {
        TTopFile nodes(installation_.CompanyDir(), QStringLiteral("PPNODE.BDT"), 0, nullptr);
        // Task 7 is Anna's and task 8 Béla's, which decides whose list of task ids each may appear
        // in.
        for (const auto& [id, user] : {std::pair(7, kAnna), std::pair(8, kBela)}) {
            auto node = Zero<schema::PPNODE_Record>();
            node.NodeID = id;
            node.UserID = user;
            ReportsFieldText(node.Caption, QStringLiteral("Feladat %1").arg(id));
            InsertRecord(&nodes, node);
        }
    }
    const int first = NewEvent(QStringLiteral("Egy"), 20);
    const int second = NewEvent(QStringLiteral("Kettő"), 15);
    const int closed = NewEvent(QStringLiteral("Lezárt"), 5);
    TKovaReports reports = Reports();
    reports.SetReportTaskID(first, 7);
    reports.SetReportTaskID(second, 7);
    reports.SetReportTaskID(closed, 8);
    reports.SetReportStatus(closed, ReportClosed);
    reports.SetReportDocID(first, 12);
    EXPECT_EQ(reports.GetReportTaskID(first), 7);
    EXPECT_EQ(reports.GetReportDocID(first), 12);
    EXPECT_EQ(reports.GetTaskCaption(8), QStringLiteral("Feladat 8"));
    EXPECT_THROW(reports.GetTaskCaption(9), EKovaException);

    // Two events hang on task 7, yet its id comes once.
    EXPECT_EQ(ReportsInts(reports.OpenUserTaskIDs()), std::vector<int>{7});
    dm_.SetUserID(kBela);
    EXPECT_TRUE(ReportsInts(reports.OpenUserTaskIDs()).empty()) << "task 8's only event is closed";

    // The work times are bound neither to the current user, now Béla, nor to open events: task 7
    // has 20 + 15 = 35 minutes, and task 8 has 5 from its closed event.
    KovaQueryPtr times = reports.OpenTaskWorkTimes();
    times->Open();
    std::vector<std::pair<int, int>> sums;
    for (; !times->Eof(); times->Next())
        sums.emplace_back(times->Int(0), times->Int(1));
    times->Close();
    std::sort(sums.begin(), sums.end());
    EXPECT_EQ(sums, (std::vector<std::pair<int, int>>{{7, 35}, {8, 5}}));

    // Clearing unlinks each event of task 7, leaving -1 as "no task", and does not touch the event
    // of task 8.
    reports.ClearTaskReports(7);
    EXPECT_EQ(reports.GetReportTaskID(first), -1);
    EXPECT_EQ(reports.GetReportTaskID(second), -1);
    EXPECT_EQ(reports.GetReportTaskID(closed), 8);
}

TEST_F(KovaReportsTest, OpenEventsOfAUserAndStatuses)
{
    TKovaReports reports = Reports();
    EXPECT_FALSE(reports.AnyReportInStatus(ReportActive));
    const int report = NewEvent(QStringLiteral("Nyitott"));
    EXPECT_TRUE(reports.HasOpenOwnedReports(kAnna));
    EXPECT_TRUE(reports.HasOpenAssignedReports(kAnna));
    EXPECT_FALSE(reports.HasOpenOwnedReports(kBela));
    reports.SetReportStatus(report, ReportReopened);
    EXPECT_TRUE(reports.AnyReportInStatus(ReportActive)) << "reopened counts as active";
    EXPECT_FALSE(reports.AnyReportInStatus(ReportClosed));
    reports.SetReportStatus(report, ReportClosed);
    EXPECT_FALSE(reports.AnyReportInStatus(ReportActive));
    EXPECT_FALSE(reports.HasOpenOwnedReports(kAnna));
    reports.RestoreReport(report);
    EXPECT_EQ(reports.GetReportStatus(report), ReportActive);
    // Deleting changes the status and keeps the row: the calls below still move the event, hand it
    // over and list it.
    reports.DeleteReport(report);
    EXPECT_EQ(reports.GetReportStatus(report), ReportDeleted);

    reports.MoveReport(report, 3, 4);
    EXPECT_EQ(reports.GetReportLocation(report).PrID, 3);
    EXPECT_EQ(reports.GetReportAreaID(report), 4);
    // Only the owner passes to Béla. Anna stays the responsible, so the event is still in her list
    // of assigned events at the end.
    reports.TransferReportOwner(kAnna, kBela);
    EXPECT_EQ(reports.GetReportOwner(report), kBela);
    EXPECT_EQ(ReportsIdsAndTexts(reports.OpenOwnedReportsBrief(kBela), 0, 2),
              (std::vector<std::pair<int, QString>>{{report, QStringLiteral("Nyitott")}}));
    EXPECT_EQ(ReportsIdsAndTexts(reports.OpenAssignedReportsBrief(kAnna), 0, 2).size(), 1u);
}

TEST_F(KovaTest, TheDemoShowsAMarkerALinkAndAReminderDueSinceYesterday)
{
    // This test runs on the plain KovaTest fixture, so its events come from the seed file. The
    // path is joined at compile time, which needs UGYV_DEMO_SEED to be a string literal.
    LoadKovaSeed(dm_, QStringLiteral(UGYV_DEMO_SEED "/kova/kova.seed"));
    dm_.SetUserID(1);
    // Position 1 stands for a stored 0, as positions are one above the stored value.
    EXPECT_EQ(TKovaReportMarks(dm_).GetReportFlag(2), 1);
    TKovaReportLinks links(dm_);
    EXPECT_EQ(ReportsIdsAndTexts(links.OpenReportLinks(1), 1, 2),
              (std::vector<std::pair<int, QString>>{{3, QStringLiteral("Lassú a partnerkeresés")}}));
    EXPECT_EQ(ReportsInts(links.OpenDueReminders(1)), std::vector<int>{1});
    EXPECT_TRUE(ReportsInts(links.OpenDueReminders(0)).empty());
}
