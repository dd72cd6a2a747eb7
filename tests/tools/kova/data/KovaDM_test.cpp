// KOVA's data module on one workstation: the store it makes, IDs from the
// counters, version numbers, transactions and the per-user state.
#include "tests/tools/kova/kit/KovaFixture.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "engine/InstallationBackend.h"
#include "tests/kit/OtherWorkstation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kova::data;
using namespace kovatest;

namespace {

// Drives the data module through the fixture's connected dm_ and reads the results back with plain
// SQL, so what is checked is what the store holds. IDs come from a counter per table, which moves
// inside the caller's transaction and rolls back with it; many expected numbers here follow from
// that. Verbs, read scopes and after-commit actions are each tried with and without a transaction
// of the caller. Bodies registered with otherworkstation run when a test names them, and their
// return value is the result the test sees.
QString Name(std::string_view table)
{
    return QString::fromLatin1(table.data(), qsizetype(table.size()));
}

}  // namespace

TEST_F(KovaTest, ConnectMakesEveryTableEmptyAndAConnectAgainKeepsTheRows)
{
    // Counting through SQL fails for a table that has a definition but was not made by the
    // connect.
    for (const KovaTableDef& def : KovaTableDefs())
        EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.%1").arg(Name(def.name))), 0)
            << def.name;
    // The other direction: a name without a definition would give a null pointer, which the ID
    // test below dereferences unchecked.
    for (std::string_view name : KovaTableNames)
        EXPECT_NE(FindKovaTable(name), nullptr) << name;

    InsertReport(dm_, QStringLiteral("megmarad"));
    // A second module on the same store, while the first is still connected. The row took ID 1, so
    // a counter that started over would hand out 1 again instead of 2.
    TKovaDM again;
    again.Connect(true);
    EXPECT_EQ(Scalar(again, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS")), 1);
    EXPECT_EQ(again.NextID(KovaTable::REPORTS), 2) << "the counter goes on from the store's";
}

TEST_F(KovaTest, EveryUniqueKeyRefusesASecondRowWithItsValues)
{
    // Each insert stores the bound value where it does not touch the key:
    // the second row differs from the first only there.
    struct Case {
        const char* table;
        const char* insert;
    };
    // In the REPORTS case both rows have ID 7 and only Status goes from 1 to 2. In FLAGS,
    // RPNOTIFY, ARNOTIFY and FAVOR the bound value is the ID itself, so the IDs differ and the
    // refusal can come only from the key over the other columns, such as user 2, event 3, type 0
    // for FLAGS.
    const Case cases[] = {
        {"REPORTS", "INSERT INTO kova.REPORTS (ID, Status) VALUES (7, ?)"},
        {"RPTRACK", "INSERT INTO kova.RPTRACK (RpID, VerID, Minute) VALUES (3, 1, ?)"},
        {"MSGTRACK", "INSERT INTO kova.MSGTRACK (ID, VerID, UserID) VALUES (3, 1, ?)"},
        {"SHREPORT", "INSERT INTO kova.SHREPORT (RpID, VerID, UserID, iCount) VALUES (3, 1, 2, ?)"},
        {"FLAGS", "INSERT INTO kova.FLAGS (ID, UserID, RpID, FlagType) VALUES (?, 2, 3, 0)"},
        {"RPNOTIFY", "INSERT INTO kova.RPNOTIFY (ID, RpID, UserID, NotType) VALUES (?, 3, 2, 0)"},
        {"ARNOTIFY", "INSERT INTO kova.ARNOTIFY (ID, AreaID, UserID, NotType) VALUES (?, 3, 2, 0)"},
        {"FAVOR", "INSERT INTO kova.FAVOR (ID, UserID, TopicID) VALUES (?, 2, 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        KovaQueryPtr insert = dm_.GetQuery(QString::fromLatin1(c.insert));
        insert->BindInt(1, 1);
        insert->Exec();
        // The same statement runs twice; only the parameter is bound anew.
        insert->BindInt(1, 2);
        try {
            insert->Exec();
            ADD_FAILURE() << "the second row was stored";
        } catch (const EKovaDatabaseError& error) {
            // The duplicate ID test further down expects the same status, so callers can recognise
            // a taken key by it.
            EXPECT_EQ(error.Status(), 5) << error.Message().toStdString();
        }
        EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.%1").arg(QLatin1String(c.table))), 1);
    }
}

TEST_F(KovaTest, AnEmptyTableGivesOneAndADeletedHighestRowsIdIsNeverGivenAgain)
{
    // Every table but the one the second half counts on.
    for (size_t i = 0; i < KovaTableNames.size(); ++i) {
        // The index serves both as a position in KovaTableNames and as a KovaTable value, so the
        // names and the enum must keep the same order. Tables without an ID have no counter to ask
        // and are passed over.
        if (FindKovaTable(KovaTableNames[i])->HasId() && KovaTable(i) != KovaTable::REPORTS) {
            EXPECT_EQ(dm_.NextID(KovaTable(i)), 1) << KovaTableNames[i];
        }
    }

    std::vector<int> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(InsertReport(dm_, QStringLiteral("esemény %1").arg(i)));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
    // With row 5 gone the highest ID left is 4, so taking the highest plus one would give 5 a
    // second time. Getting 6 shows that the counter is kept apart from the rows.
    KovaQueryPtr remove = dm_.GetQuery(QStringLiteral("DELETE FROM kova.REPORTS WHERE ID = ?"));
    remove->BindInt(1, 5);
    remove->Exec();
    EXPECT_EQ(InsertReport(dm_, QStringLiteral("hatodik")), 6);
}

// Many IDs at once (an area file's areas, a form's fields) are a run the
// counter never gives again, one by one or many; a rolled-back run comes
// back.
TEST_F(KovaTest, ARunOfIdsTakenInOneStepIsNeverGivenAgainAndARollbackGivesItBack)
{
    // NextIDs returns the first ID of its run. The counter goes 1, then 2 to 4, then 5. The run 6
    // to 15 is rolled back, so the next run of two is 6 and 7. The count of zero raises without
    // moving the counter, which leaves 8 for the last call.
    EXPECT_EQ(dm_.NextID(KovaTable::AREAS), 1);
    EXPECT_EQ(dm_.NextIDs(KovaTable::AREAS, 3), 2) << "2, 3 and 4";
    EXPECT_EQ(dm_.NextID(KovaTable::AREAS), 5);
    dm_.StartTransaction();
    EXPECT_EQ(dm_.NextIDs(KovaTable::AREAS, 10), 6);
    dm_.Rollback();
    EXPECT_EQ(dm_.NextIDs(KovaTable::AREAS, 2), 6);
    EXPECT_THROW(dm_.NextIDs(KovaTable::AREAS, 0), EKovaAssertion);
    EXPECT_EQ(dm_.NextID(KovaTable::AREAS), 8) << "a refused count took nothing";
}

TEST_F(KovaTest, ACounterStartsAtTheHighestIdOfRowsThatCameBeforeIt)
{
    // The row is written with its own ID and the table's counter row is then deleted, which leaves
    // a store that has rows but no counter for them.
    KovaQueryPtr row = dm_.GetQuery(QStringLiteral("INSERT INTO kova.AREAS (ID, PrID, Name) VALUES (41, 1, ?)"));
    row->BindText(1, QStringLiteral("régi terület"));
    row->Exec();
    KovaQueryPtr forget = dm_.GetQuery(QStringLiteral("DELETE FROM kova.KOVAIDS WHERE TableName = ?"));
    forget->BindText(1, QStringLiteral("AREAS"));
    forget->Exec();

    // The new module must start the counter from the rows it finds: 41 + 1. Starting from 1 would
    // sooner or later run into the existing row.
    TKovaDM again;
    again.Connect(true);
    EXPECT_EQ(again.NextID(KovaTable::AREAS), 42);
}

TEST_F(KovaTest, ADuplicateIdReachesTheCallerOnceAndTheNextInsertTakesTheNextId)
{
    // This insert names ID 1 itself, so the counter knows nothing of it and gives 1 to the next
    // report as well.
    KovaQueryPtr planted = dm_.GetQuery(QStringLiteral("INSERT INTO kova.REPORTS (ID, Subject) VALUES (1, ?)"));
    planted->BindText(1, QStringLiteral("a counter's ID taken past it"));
    planted->Exec();

    // The error is passed on, not hidden by a silent second try with another ID.
    try {
        InsertReport(dm_, QStringLiteral("ütközik"));
        FAIL() << "the insert over a taken ID succeeded";
    } catch (const EKovaDatabaseError& error) {
        EXPECT_EQ(error.Status(), 5);
    }
    // The failed insert has still used up ID 1. If the counter stayed where it was, each later
    // insert would hit the same row again.
    EXPECT_EQ(InsertReport(dm_, QStringLiteral("következő")), 2);
    EXPECT_EQ(Column(dm_, QStringLiteral("SELECT ID FROM kova.REPORTS ORDER BY ID")), (std::vector<int>{1, 2}));
}

TEST_F(KovaTest, VersionsStartAtOneAfterTheOwnersVersionZero)
{
    const int report = InsertReport(dm_, QStringLiteral("új esemény"));
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT VerID FROM kova.REPORTS WHERE ID = ?"), {report}), 0);
    EXPECT_EQ(AddReportVersion(dm_, report), 1);
    EXPECT_EQ(AddReportVersion(dm_, report), 2);
    // No event has this ID, so a key without any versions starts at 1.
    EXPECT_EQ(dm_.NextReportVersion(report + 1), 1) << "another event's versions count on their own";

    // The first parameter is the ID. It is left unbound here because ExecInsertNewID fills it in,
    // which is why the date is bound at position 2.
    KovaQueryPtr message = dm_.GetQuery(QStringLiteral(
        "INSERT INTO kova.MESSAGE (ID, VerID, OwnerID, Created, Status, MsgTypID, PrID, AssignID) "
        "VALUES (?, 0, 1, ?, 0, 1, 1, 2)"));
    message->BindDateTime(2, QDateTime::currentDateTime());
    const int messageId = dm_.ExecInsertNewID(*message, KovaTable::MESSAGE, 1);
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT VerID FROM kova.MESSAGE WHERE ID = ?"), {messageId}), 0);
    EXPECT_EQ(dm_.NextMessageVersion(messageId), 1);
    // There is no form at all in this store, and the answer is still 1.
    EXPECT_EQ(dm_.NextFormVersion(1), 1);
}

TEST_F(KovaTest, WorkTimesSumEachUsersMinutesOnEachEvent)
{
    const int first = InsertReport(dm_, QStringLiteral("első"));
    const int second = InsertReport(dm_, QStringLiteral("második"));
    // The last two arguments are the minutes and the user. User 1 has 30 + 15 = 45 minutes on the
    // first event and user 2 has 5. The version of 0 minutes must still give a row, with a sum of
    // 0.
    AddReportVersion(dm_, first, 30, 1);
    AddReportVersion(dm_, first, 15, 1);
    AddReportVersion(dm_, first, 5, 2);
    AddReportVersion(dm_, second, 0, 1);

    // The view is read in a set order because the rows are compared as a whole list.
    KovaQueryPtr times =
        dm_.GetQuery(QStringLiteral("SELECT RpID, UserID, Minutes FROM kova.vWorktimes ORDER BY RpID, UserID"));
    times->Open();
    std::vector<std::vector<int>> rows;
    for (; !times->Eof(); times->Next())
        rows.push_back({times->Int(0), times->Int(1), times->Int(QStringLiteral("Minutes"))});
    times->Close();
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{first, 1, 45}, {first, 2, 5}, {second, 1, 0}}));
}

TEST_F(KovaTest, CallsOutOfOrderRaiseAndChangeNothing)
{
    // Without a running transaction both calls must raise, and neither may leave one open behind
    // it.
    EXPECT_THROW(dm_.Commit(), EKovaAssertion);
    EXPECT_THROW(dm_.Rollback(), EKovaAssertion);
    EXPECT_FALSE(dm_.InTransaction());

    dm_.StartTransaction();
    InsertReport(dm_, QStringLiteral("a tranzakcióban"));
    // A refused second start must not end or replace the first: the insert made before it is still
    // there after the commit.
    EXPECT_THROW(dm_.StartTransaction(), EKovaAssertion);
    EXPECT_TRUE(dm_.InTransaction()) << "the running transaction is kept";
    dm_.Commit();
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS")), 1);

    try {
        dm_.Commit();
        FAIL() << "a second commit passed";
    } catch (const EKovaAssertion& error) {
        // The text of an assertion names the source file that raised it, which leads a reader of
        // the message to the spot.
        EXPECT_TRUE(error.Message().contains(QLatin1String("TKovaDM.cpp"))) << error.Message().toStdString();
    }
}

TEST_F(KovaTest, ARolledBackInsertLeavesNoRowAndItsIdComesAgain)
{
    // The counter's step is part of the transaction, so the rollback takes back the ID together
    // with the row. This differs from a deleted row, whose ID stays used.
    dm_.StartTransaction();
    EXPECT_EQ(InsertReport(dm_, QStringLiteral("visszavonva")), 1);
    dm_.Rollback();
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS")), 0);
    EXPECT_EQ(InsertReport(dm_, QStringLiteral("megmarad")), 1) << "no row ever held ID 1";
}

namespace {

// Another workstation saves one event, with a save's usual patience.
const bool kSavesOneEvent = otherworkstation::Register("kova-saves-one-event", [] {
    TKovaDM dm;
    dm.Connect(true);
    dm.StartTransaction();
    InsertReport(dm, QStringLiteral("a másik gépről"));
    dm.Commit();
    // Run hands this value to the test below, which takes 0 as the sign that the save went
    // through.
    return 0;
});

}  // namespace

TEST_F(KovaTest, AReadScopeLetsItsReadsGoAtItsEndAndLeavesTheCallersTransactionToTheCaller)
{
    // Counts afresh on each call, so the same lambda shows the store before, inside and after a
    // scope.
    auto reports = [this] { return Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS")); };
    {
        // The inner braces matter: the scope ends with them, before the other workstation tries to
        // write. Were its reads still held, that save could be kept waiting.
        TKovaReadScope reads(dm_);
        EXPECT_EQ(reports(), 0);
        EXPECT_EQ(reports(), 0);
    }
    // Nothing of it stays: another workstation's save and a transaction of
    // this one go through.
    EXPECT_EQ(otherworkstation::Run("kova-saves-one-event"), 0);
    EXPECT_EQ(reports(), 1);
    dm_.StartTransaction();
    InsertReport(dm_, QStringLiteral("a sajátom"));
    {
        // Here the scope opens inside a running transaction. It has to see that transaction's own
        // uncommitted row next to the other workstation's, hence 2, and it must leave the
        // transaction open when it ends.
        TKovaReadScope reads(dm_);
        EXPECT_EQ(reports(), 2);
    }
    EXPECT_TRUE(dm_.InTransaction());
    dm_.Rollback();
    EXPECT_EQ(reports(), 1) << "the scope ended the caller's transaction";
    // The other workstation's event holds ID 1. The insert that was rolled back had 2, so 2 is
    // free again.
    EXPECT_EQ(InsertReport(dm_, QStringLiteral("utána")), 2) << "the rolled-back ID comes again";
}

TEST_F(KovaTest, AFailedVerbUndoesOnlyItsOwnWritesAndTheCallersTransactionGoesOn)
{
    auto reports = [this] { return Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS")); };
    dm_.StartTransaction();
    InsertReport(dm_, QStringLiteral("a hívóé"));
    // The verb writes two rows before it throws, so undoing only the last statement would not be
    // enough. The caller's row from before the verb has to survive, and the exception must still
    // reach the caller.
    EXPECT_THROW(dm_.RunVerb([this] {
        InsertReport(dm_, QStringLiteral("félbemaradt 1"));
        InsertReport(dm_, QStringLiteral("félbemaradt 2"));
        throw EKovaException(QStringLiteral("megszakítva"));
    }),
                 EKovaException);
    EXPECT_TRUE(dm_.InTransaction());
    dm_.RunVerb([this] { InsertReport(dm_, QStringLiteral("egész")); });
    dm_.Commit();
    // The caller's own row and the one from the verb that finished; the two rows of the failed
    // verb are gone.
    EXPECT_EQ(reports(), 2);

    // Without a caller's transaction a verb is all or nothing by itself: the failed one leaves no
    // row, and the finished one below is stored without a commit by the caller, which makes 3.
    EXPECT_THROW(dm_.RunVerb([this] {
        InsertReport(dm_, QStringLiteral("tranzakció nélkül"));
        throw EKovaException(QStringLiteral("megszakítva"));
    }),
                 EKovaException);
    dm_.RunVerb([this] { InsertReport(dm_, QStringLiteral("tranzakció nélkül, egész")); });
    EXPECT_EQ(reports(), 3);
}

TEST_F(KovaTest, VerbsInTransactionAfterTransactionReuseTheirStatements)
{
    auto verbInATransaction = [this] {
        dm_.StartTransaction();
        dm_.RunVerb([this] { InsertReport(dm_, QStringLiteral("egy tranzakció")); });
        dm_.Commit();
    };
    // The first round prepares every statement this path needs, and the count after it is the
    // baseline. A hundred more rounds must find all of them free for use; one that stayed open
    // would add to the count.
    verbInATransaction();
    const int statements = dm_.Queries().Count();
    for (int i = 0; i < 100; ++i)
        verbInATransaction();
    EXPECT_EQ(dm_.Queries().Count(), statements) << "a statement left open is prepared anew each time";
}

TEST_F(KovaTest, ActionsAfterACommitRunOnlyOnceTheWritesAreCommitted)
{
    std::vector<QString> ran;
    // Gives back an action that appends its text to ran. The list is captured by reference, so it
    // must outlive every action, including those that run at a commit.
    auto note = [&ran](const char* what) { return [&ran, what] { ran.push_back(QString::fromUtf8(what)); }; };

    dm_.StartTransaction();
    // The verb itself succeeds, but the transaction around it is rolled back, so its action must
    // be dropped.
    dm_.RunVerb([&] { dm_.AfterCommit(note("visszavont")); });
    dm_.Rollback();
    dm_.StartTransaction();
    dm_.AfterCommit(note("véglegesített"));
    EXPECT_TRUE(ran.empty()) << "nothing runs before the commit";
    // The reverse case: the transaction commits but this verb fails. Its action goes with its
    // writes, while the one registered before it stays.
    EXPECT_THROW(dm_.RunVerb([&] {
        dm_.AfterCommit(note("elbukott műveleté"));
        throw EKovaException(QStringLiteral("megszakítva"));
    }),
                 EKovaException);
    dm_.Commit();
    // With no transaction around it, the verb commits when it ends. Inside its body the list
    // therefore still holds only the one entry from the earlier commit.
    dm_.RunVerb([&] {
        dm_.AfterCommit(note("önálló művelet"));
        EXPECT_EQ(ran.size(), 1u) << "a verb of its own runs its actions at its end";
    });
    // Nothing is pending here, so there is no commit to wait for and the action runs at once.
    dm_.AfterCommit(note("azonnal"));
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("véglegesített"), QStringLiteral("önálló művelet"),
                                         QStringLiteral("azonnal")}));

    // An action that fails leaves the commit and the other actions standing.
    dm_.StartTransaction();
    InsertReport(dm_, QStringLiteral("megmarad"));
    dm_.AfterCommit([] { throw EKovaException(QStringLiteral("a levél nem ment el")); });
    dm_.AfterCommit(note("utána is"));
    // The writes are already stored when the actions run. The error of the first action is raised
    // only after the second has run too, so an exception from Commit does not mean that the rows
    // were lost.
    EXPECT_THROW(dm_.Commit(), EKovaException);
    EXPECT_FALSE(dm_.InTransaction());
    EXPECT_EQ(ran.back(), QStringLiteral("utána is"));
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS")), 1);
}

TEST(KovaUserState, AUserSetBeforeConnectingGetsNameAndRightsAtTheConnect)
{
    TTestInstallation installation;
    TKovaDM dm;
    // The module takes display names from this callback, so it is set before the connect that
    // first asks for one.
    dm.UserDisplayNameOf = [](int user) { return QStringLiteral("Felhasználó %1").arg(user); };
    dm.SetUserID(7);
    EXPECT_EQ(dm.CurrentUserID, 7);
    // Before the connect only the number is kept; rights stay at 0 and the name stays empty.
    EXPECT_EQ(dm.DefaultReportRights, 0);
    EXPECT_TRUE(dm.UserDisplayName.isEmpty());

    dm.Connect(true);
    EXPECT_EQ(dm.DefaultReportRights, TKovaDM::AllReportRights);
    EXPECT_EQ(dm.UserDisplayName, QStringLiteral("Felhasználó 7"));
    // Once connected, a change of user brings the new name straight away, without another connect.
    dm.SetUserID(8);
    EXPECT_EQ(dm.UserDisplayName, QStringLiteral("Felhasználó 8"));
    EXPECT_EQ(dm.GetPartnerTableSuffix(), QStringLiteral("06"));
}

TEST(KovaConnection, AStoreThatCannotBeReachedRaisesTheConnectionTextAndStaysDisconnected)
{
    TTestInstallation installation;
    TKovaDM dm;
    // Outside the installation, whose setting would serve a folder below it.
    QTemporaryDir elsewhere;
    const QString missing = elsewhere.path() + QStringLiteral("/nincs/ilyen/");
    dm.SetInstallationRoot(missing);
    try {
        dm.Connect(true);
        FAIL() << "connected to a folder that is not there";
    } catch (const EKovaConnectionError& error) {
        const QStringList lines = error.Message().split(u'\n');
        // The fixed layout is a heading, the server, the source, an empty line and the reason. At
        // least five lines must exist before they are read by index.
        ASSERT_GE(lines.size(), 5) << error.Message().toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Hiba az adatkapcsolat felépítésében"));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Szerver: ")));
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Forrás: ") + missing)) << lines[2].toStdString();
        EXPECT_TRUE(lines[3].isEmpty());
        EXPECT_FALSE(lines[4].isEmpty()) << "the reason";
    }
    // A failed connect must leave no half-open state that later calls would take for a connection.
    EXPECT_FALSE(dm.IsConnected());
}

// In a process of its own: a server that does not answer slows every later
// transaction of the process that named it. 0 when the message names the
// server without the login its setting holds.
const bool kNamesADeadServer = otherworkstation::Register("kova-names-a-dead-server", [] {
    QTemporaryDir elsewhere;
    const QString root = elsewhere.path() + u'/';
    QFile setting(root + QString::fromLatin1(engine::kServerSettingFile));
    // Each way to fail has its own exit value: 2 when the setting cannot be written, 4 when the
    // connect succeeds, 5 when the message is wrong and 6 when the module still counts as
    // connected.
    if (!setting.open(QIODevice::WriteOnly))
        return 2;
    // Nothing is expected to listen on this local port, and the short timeout keeps the test from
    // hanging.
    setting.write("host=127.0.0.1 port=1 dbname=kovateszt user=valaki password=titok connect_timeout=2\n");
    setting.close();
    // Both the engine and the module are told the root before the connect, so that the setting
    // written above is the one used.
    engine::NameInstallationRoot(QFile::encodeName(root).toStdString());
    TKovaDM dm;
    dm.SetInstallationRoot(root);
    try {
        dm.Connect(true);
        return 4;
    } catch (const EKovaConnectionError& error) {
        const QStringList lines = error.Message().split(u'\n');
        // The server line keeps host, port and database name and drops the rest of the setting.
        // The password is searched for in the whole message, because the reason at its end could
        // repeat the setting too.
        if (lines.size() < 3 || lines[1] != QStringLiteral("Szerver: host=127.0.0.1 port=1 dbname=kovateszt")
            || lines[2] != QStringLiteral("Forrás: kova") || error.Message().contains(QLatin1String("titok")))
            return 5;
    }
    return dm.IsConnected() ? 6 : 0;
});

TEST(KovaConnection, AServerThatDoesNotAnswerIsNamedWithoutTheLoginItsSettingHolds)
{
    TTestInstallation installation;
    EXPECT_EQ(otherworkstation::Run("kova-names-a-dead-server"), 0);
}

TEST(KovaTexts, NotFoundTextsCarryTheirKey)
{
    // The key may be a number or a text; a text keeps its leading zeros. The wording belongs to
    // the kind of record: the project text puts the key in quotes and the task text puts it at the
    // end.
    EXPECT_EQ(NotFoundText(KovaRecord::Report, 12), QStringLiteral("Nem található a(z) 12 kódú esemény rekord."));
    EXPECT_EQ(NotFoundText(KovaRecord::Partner, QStringLiteral("000001")),
              QStringLiteral("Nem található a(z) 000001 kódú ügyfél rekord."));
    EXPECT_EQ(NotFoundText(KovaRecord::PartnerProject, QStringLiteral("000001")),
              QStringLiteral("Nem található a(z) \"000001\" partnerhez projekt"));
    EXPECT_EQ(NotFoundText(KovaRecord::TaskNode, 3), QStringLiteral("Nem található feladat (Kód: 3)"));
    EXPECT_THROW(RaiseNotFound(KovaRecord::Reminder, 4), EKovaException);
}

TEST(KovaTextBlobs, ATextBlobIsItsCountThenItsBytes)
{
    // An empty text gives no bytes at all, not a count of zero.
    EXPECT_TRUE(TextBlob(QString()).isEmpty());
    // The count takes four bytes, lowest first, and the text follows with one byte per character:
    // 1, then F5 for the single letter.
    EXPECT_EQ(TextBlob(QStringLiteral("ő")), QByteArray("\x01\x00\x00\x00\xf5", 5)) << "Windows-1250";
    struct Case {
        QByteArray blob;
        QString text;
    };
    // Trailing spaces do not survive the round trip. A blob too short to hold the count reads as
    // empty, and one that promises 9 bytes but has 3 gives those 3. That literal is split in two
    // because a hex escape takes in every hex digit after it, and a, b and c are such digits.
    const Case cases[] = {
        {TextBlob(QStringLiteral("Árvíztűrő tükörfúrógép")), QStringLiteral("Árvíztűrő tükörfúrógép")},
        {TextBlob(QStringLiteral("vége   ")), QStringLiteral("vége")},
        {QByteArray(), QString()},
        {QByteArray("\x02\x00", 2), QString()},
        {QByteArray("\x09\x00\x00\x00" "abc", 7), QStringLiteral("abc")},  // cut short: what it has
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOfBlob(c.blob), c.text) << c.blob.toHex().toStdString();
}
