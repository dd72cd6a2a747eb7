// KOVA's statements: which one a pool hands out, the values they carry and
// the rows Open reads.
#include "tests/tools/kova/kit/KovaFixture.h"

#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace kova::data;
using namespace kovatest;

namespace {

// Shared by the pool tests, since a pool finds its statements by their text.
const QString kCount = QStringLiteral("SELECT COUNT(*) FROM kova.REPORTS");

}  // namespace

TEST_F(KovaTest, AnOpenStatementIsNotHandedOutAgainAClosedOneIs)
{
    KovaQueryPtr first = dm_.GetQuery(kCount);
    first->Open();
    KovaQueryPtr second = dm_.GetQuery(kCount);
    EXPECT_NE(first.get(), second.get()) << "the first is still open";
    first->Close();
    // A plain pointer, kept only for comparing: a second KovaQueryPtr would hold the statement in
    // use and the pool could not hand it out again.
    TKovaQuery* const firstStatement = first.get();
    first.reset();
    second.reset();
    // With both free, the pool hands out the first again and makes no third, so the count stays at
    // 2.
    EXPECT_EQ(dm_.GetQuery(kCount).get(), firstStatement);
    EXPECT_EQ(dm_.Queries().Count(), 2);
}

TEST_F(KovaTest, AStatementHeldClosedByItsCallerIsNotHandedToAnother)
{
    KovaQueryPtr held = dm_.GetQuery(kCount);  // bound, not opened yet
    // In use means held by someone, not merely open. Otherwise a second caller could overwrite the
    // values the first has bound but not yet run.
    EXPECT_NE(dm_.GetQuery(kCount).get(), held.get());
}

TEST_F(KovaTest, TextsDifferingInCaseOrInBlanksAroundThemFindTheSameStatement)
{
    // The handle ends with this line, so the statement lies idle in the pool and each lookup below
    // can return it.
    TKovaQuery* const statement = dm_.GetQuery(kCount).get();
    for (const QString& text : {kCount.toLower(), kCount + u'\n', QStringLiteral("  \r\n") + kCount + QStringLiteral("\r\n"),
                                kCount.toUpper() + QStringLiteral("\t")})
        EXPECT_EQ(dm_.GetQuery(text).get(), statement) << text.toStdString();
    EXPECT_NE(dm_.GetQuery(QStringLiteral("SELECT COUNT(*) FROM kova.AREAS")).get(), statement);
    EXPECT_NE(dm_.GetQuery(kCount, true).get(), statement) << "one that takes the write lock is another";
}

TEST_F(KovaTest, APoolKeepsAtMostItsLimitOfIdleStatementsDroppingTheLeastRecentlyUsed)
{
    // Each number gives a text of its own and so a statement of its own.
    const auto text = [](int i) { return QStringLiteral("SELECT %1 FROM kova.REPORTS").arg(i); };
    // Weak pointers watch the statements without keeping them in use; an ordinary handle would
    // stop the pool from ever dropping them.
    std::weak_ptr<TKovaQuery> oldest = dm_.GetQuery(text(0));
    std::weak_ptr<TKovaQuery> touched = dm_.GetQuery(text(1));
    // With the two above this fills the pool exactly to its limit, and nothing is dropped yet.
    for (int i = 2; i < TQueryManager::MaxIdle; ++i)
        dm_.GetQuery(text(i));
    EXPECT_EQ(dm_.Queries().Count(), TQueryManager::MaxIdle);
    // Using statement 1 again leaves statement 0 as the one idle longest.
    TKovaQuery* const again = dm_.GetQuery(text(1)).get();
    EXPECT_EQ(again, touched.lock().get()) << "used again: now the most recent";

    // One text past the limit: the pool must drop a statement, and it is 0 that goes while 1
    // stays.
    dm_.GetQuery(text(TQueryManager::MaxIdle));
    EXPECT_EQ(dm_.Queries().Count(), TQueryManager::MaxIdle);
    EXPECT_TRUE(oldest.expired());
    EXPECT_FALSE(touched.expired());

    // Statements in use are never dropped: idle ones make room for them.
    std::vector<KovaQueryPtr> inUse;
    for (int i = 0; i < 10; ++i)
        inUse.push_back(dm_.GetQuery(text(1000 + i)));
    TKovaQuery* const used = inUse.front().get();
    // All ten become idle at once. The first of them is still found below, so it was the older
    // idle ones that made room.
    inUse.clear();
    EXPECT_EQ(dm_.GetQuery(text(1000)).get(), used);
    EXPECT_EQ(dm_.Queries().Count(), TQueryManager::MaxIdle) << "those beyond the limit dropped once handed back";
}

TEST_F(KovaTest, EachThreadHasAPoolOfItsOwnThatEndsWithTheThread)
{
    KovaQueryPtr mine = dm_.GetQuery(kCount);
    // An idle statement with the same text now lies in this thread's pool; the worker must still
    // get one of its own.
    mine.reset();
    std::weak_ptr<TKovaQuery> theirs;
    // Starts at -1, so a 0 afterwards shows that the worker ran and read its row.
    int count = -1;
    std::thread worker([&] {
        KovaQueryPtr query = dm_.GetQuery(kCount);
        theirs = query;
        query->Open();
        count = query->Int(0);
        query->Close();
    });
    // Must come before the checks: the worker writes count and theirs, and its pool ends only with
    // the thread.
    worker.join();
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(theirs.expired()) << "the worker's pool went with it";
    EXPECT_EQ(dm_.Queries().Count(), 1);
}

TEST_F(KovaTest, ValuesComeBackAsBoundWhateverTheyHold)
{
    // Quotes, brackets and semicolons in a bound value are plain characters and must come back
    // unchanged.
    const QString hostile = QStringLiteral("ÁRVÍZTŰRŐ O'Brien'); DELETE FROM kova.AREAS; --");
    // The length is given because the bytes hold zeros; without it the array would end at the
    // first one and be empty.
    const QByteArray bytes("\x00\x01\xff\x00z", 5);
    const QDateTime stamp(QDate(2026, 12, 30), QTime(14, 5, 6, 789));
    KovaQueryPtr insert = dm_.GetQuery(QStringLiteral(
        "INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt, ValStr, ValFloat, ValDate, ValBlob) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    insert->BindInt(2, -1);
    insert->BindInt(3, 3);
    insert->BindInt(4, 2147483647);
    insert->BindText(5, hostile);
    insert->BindDouble(6, -1234.5);
    insert->BindDateTime(7, stamp);
    insert->BindBlob(8, bytes);
    const int first = dm_.ExecInsertNewID(*insert, KovaTable::RPFIELDS, 1);
    // The same statement runs again: only the parameters that change are bound anew, 2 and 3 are
    // left as they were.
    insert->BindNull(4);
    insert->BindNull(5);
    insert->BindDouble(6, 0.1 + 0.2);  // more digits than a short text of it keeps
    insert->BindDateTime(7, NoDate());
    insert->BindBlob(8, QByteArray());
    const int second = dm_.ExecInsertNewID(*insert, KovaTable::RPFIELDS, 1);
    insert->BindInt(4, 0);
    insert->BindText(5, QString());  // an empty text is no null
    const int third = dm_.ExecInsertNewID(*insert, KovaTable::RPFIELDS, 1);

    KovaQueryPtr read = dm_.GetQuery(QStringLiteral(
        "SELECT ID, RpID, ValInt, ValStr, ValFloat, ValDate, ValBlob FROM kova.RPFIELDS ORDER BY ID"));
    read->Open();
    ASSERT_EQ(read->RecordCount(), 3);
    // Column names are matched whatever their case: "id" and "RPID" find ID and RpID.
    EXPECT_EQ(read->Int(QStringLiteral("id")), first);
    EXPECT_EQ(read->Int(QStringLiteral("RPID")), -1);
    EXPECT_EQ(read->Int(QStringLiteral("ValInt")), 2147483647);
    EXPECT_EQ(read->Text(QStringLiteral("ValStr")), hostile);
    EXPECT_EQ(read->Double(QStringLiteral("ValFloat")), -1234.5);
    EXPECT_EQ(read->DateTime(QStringLiteral("ValDate")), stamp);
    EXPECT_EQ(read->Blob(QStringLiteral("ValBlob")), bytes);
    read->Next();
    EXPECT_EQ(read->Int(0), second);
    EXPECT_TRUE(read->IsNull(QStringLiteral("ValInt")));
    EXPECT_TRUE(read->IsNull(QStringLiteral("ValStr")));
    // An exact comparison: the sum is 0.30000000000000004, and a value passed through a shorter
    // text would come back as 0.3.
    EXPECT_EQ(read->Double(QStringLiteral("ValFloat")), 0.1 + 0.2);
    EXPECT_EQ(read->DateTime(QStringLiteral("ValDate")), NoDate());
    EXPECT_TRUE(read->Blob(QStringLiteral("ValBlob")).isEmpty());
    read->Next();
    EXPECT_EQ(read->Int(0), third);
    EXPECT_FALSE(read->IsNull(QStringLiteral("ValInt")));
    EXPECT_EQ(read->Int(QStringLiteral("ValInt")), 0);
    EXPECT_FALSE(read->IsNull(QStringLiteral("ValStr")));
    EXPECT_EQ(read->Text(QStringLiteral("ValStr")), QString());
    read->Next();
    EXPECT_TRUE(read->Eof());
    // An unknown column raises and gives no index, so a misspelt name cannot be read as some other
    // column.
    EXPECT_THROW(read->FieldIndex(QStringLiteral("Nincs")), EKovaException);
    read->Close();
    EXPECT_EQ(Scalar(dm_, QStringLiteral("SELECT COUNT(*) FROM kova.AREAS")), 0);
}

TEST_F(KovaTest, ColumnsReadInTheirOwnFormsKeepValuesAndNulls)
{
    const QDateTime stamp(QDate(2026, 12, 31), QTime(6, 7, 8, 9));
    KovaQueryPtr insert = dm_.GetQuery(
        QStringLiteral("INSERT INTO kova.RPFIELDS (ID, RpID, FieldID, ValInt, ValStr, ValDate) VALUES (?, 1, 1, ?, ?, ?)"));
    // Binds all three values on each call, so nothing is left over from the case before. With Qt 6
    // a QVariant holding an empty QString is not null itself, so the third case binds an empty
    // text and not a null.
    const auto add = [&](const QVariant& number, const QVariant& text, const QDateTime& date) {
        number.isNull() ? insert->BindNull(2) : insert->BindInt(2, number.toInt());
        text.isNull() ? insert->BindNull(3) : insert->BindText(3, text.toString());
        // An invalid date is stored as null, while NoDate() is stored as a value; the IsNull check
        // on column 3 tells them apart.
        insert->BindDateTime(4, date);
        return dm_.ExecInsertNewID(*insert, KovaTable::RPFIELDS, 1);
    };
    const struct {
        const char* id;
        QVariant number;
        QVariant text;
        QDateTime date;
    } cases[] = {
        {"values", -42, QStringLiteral("Árvíztűrő 2026-01-01"), stamp},
        {"nulls", QVariant(), QVariant(), QDateTime()},
        {"zero, empty text, no date: no nulls", 0, QString(), NoDate()},
        {"a number's text in a text column", 7, QStringLiteral("12"), stamp.addYears(-1)},
    };
    std::vector<int> ids;
    // IDs are taken in case order and the SELECT sorts by ID, so row i belongs to case i.
    for (const auto& c : cases)
        ids.push_back(add(c.number, c.text, c.date));

    KovaQueryPtr read =
        dm_.GetQuery(QStringLiteral("SELECT ID, ValInt, ValStr, ValDate, ValFloat FROM kova.RPFIELDS ORDER BY ID"));
    // One letter for each column from the left, set before Open: i for ID and ValInt, s for
    // ValStr, t for ValDate. ValFloat, the fifth, has none.
    read->SetColumnForms("iist");
    read->Open();
    ASSERT_EQ(read->RecordCount(), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i, read->Next()) {
        const auto& c = cases[i];
        EXPECT_EQ(read->Int(0), ids[i]) << c.id;
        EXPECT_EQ(read->IsNull(1), c.number.isNull()) << c.id;
        // A null number reads as 0 and a null text as empty, so only IsNull tells the second case
        // from the third.
        EXPECT_EQ(read->Int(1), c.number.toInt()) << c.id;
        EXPECT_EQ(read->IsNull(2), c.text.isNull()) << c.id;
        EXPECT_EQ(read->Text(2), c.text.toString()) << c.id;
        EXPECT_EQ(read->IsNull(3), !c.date.isValid()) << c.id;
        EXPECT_EQ(read->DateTime(3), c.date) << c.id;
        // Stamp is compared only where a date was stored, as a null has none to convert back.
        if (c.date.isValid()) {
            EXPECT_EQ(FromSql(read->Stamp(3)), c.date) << c.id;
        }
        // A column past the forms is read in every form, as before.
        EXPECT_TRUE(read->IsNull(4)) << c.id;
    }
    read->Close();
}

TEST_F(KovaTest, OpenHoldsTheRowsItReadWhateverIsWrittenAfter)
{
    // The first report in an empty store gets ID 1, the one the DELETE below removes.
    InsertReport(dm_, QStringLiteral("első"));
    KovaQueryPtr list = dm_.GetQuery(QStringLiteral("SELECT ID, Subject FROM kova.REPORTS ORDER BY ID"));
    list->Open();
    InsertReport(dm_, QStringLiteral("második"));
    KovaQueryPtr remove = dm_.GetQuery(QStringLiteral("DELETE FROM kova.REPORTS WHERE ID = ?"));
    remove->BindInt(1, 1);
    remove->Exec();

    ASSERT_EQ(list->RecordCount(), 1);
    EXPECT_EQ(list->Text(1), QStringLiteral("első"));
    list->Close();
    // Opening again runs the statement anew: the first report is gone and the second has come in,
    // so the count is 1 both times and only the subject shows the difference.
    list->Open();
    ASSERT_EQ(list->RecordCount(), 1);
    EXPECT_EQ(list->Text(1), QStringLiteral("második"));
}

TEST_F(KovaTest, AStatementTheStoreRefusesRaisesWithTheStoresWords)
{
    // The server may judge the text only when it runs.
    try {
        dm_.GetQuery(QStringLiteral("SELECT Nincs FROM kova.NINCSILYEN"))->Open();
        FAIL() << "a statement over a missing table ran";
    } catch (const EKovaDatabaseError& error) {
        // Code and words are the store's own and may differ between stores, so the test asks only
        // that both are there.
        EXPECT_NE(error.Status(), 0);
        EXPECT_FALSE(error.Message().isEmpty());
    }
}
