/*
 * Checks how lists and their columns are stored, copied, renumbered, deleted and hidden from
 * users, and how columns are built from the dictionary. Most tests write through the store's
 * functions and read the result back through its readers. Where the stored numbering matters they
 * go past these: InsertColumnRecord writes records with gaps and StoredNumbers reads the raw
 * numbers, which ReadColumns does not return. List ids start at 1 in each test because the fixture
 * gives it a new installation, and later steps rely on the ids that the earlier inserts returned.
 */
#include "tests/app/userlists/UserListFixture.h"

#include "app/records/users/UserRestrictions.h"
#include "app/userlists/rules/ListFields.h"
#include "base/core/TPrfStdFields.h"
#include "schema/records/BIZFEJ.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

using namespace userlists;

class UserListStoreTest : public UserListFixture {};

TEST_F(UserListStoreTest, NewListsNumberFromOneAndACopyTakesTheNextIdWithEveryColumn)
{
    EXPECT_EQ(InsertList(QStringLiteral("Első"), QStringLiteral("CTORZS.BDT"), false), 1);
    // Fills the ids up to 5 so that a copy of list 3 has to take 6, the id after the highest and
    // not after its source. List 3 alone gets the Tour flag, which the copy must take over.
    for (int id = 2; id <= 5; ++id)
        ASSERT_EQ(InsertList(QStringLiteral("Lista %1").arg(id), QStringLiteral("UGYFEL.BDT"), id == 3), id);
    // List 3 with a gap in its column numbers.
    InsertColumnRecord(3, 1, Column(QStringLiteral("egy")));
    InsertColumnRecord(3, 2, Column(QStringLiteral("kettő"), 2));
    InsertColumnRecord(3, 4, Column(QStringLiteral("négy")));

    EXPECT_EQ(CopyList(3, QStringLiteral("Másolat")), 6);
    TListHeader copy;
    ASSERT_TRUE(ReadHeader(6, copy));
    EXPECT_EQ(copy.Name, QStringLiteral("Másolat"));
    EXPECT_EQ(copy.MainFile, QStringLiteral("UGYFEL.BDT"));
    EXPECT_TRUE(copy.Tour);
    const QList<TListColumn> columns = ReadColumns(6);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[2].Caption, QStringLiteral("négy"));
    EXPECT_EQ(columns[1].Level, 2);
    // The source holds the numbers 1, 2 and 4. The copy closes the gap but keeps the order, so the
    // column stored as 4 becomes number 3.
    EXPECT_EQ(StoredNumbers(6), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ReadColumns(3), columns) << "the copied list keeps its own columns";
}

TEST_F(UserListStoreTest, AGapInTheColumnNumbersLosesNothingOnOpenSaveAndDelete)
{
    ASSERT_EQ(InsertList(QStringLiteral("A"), QStringLiteral("CTORZS.BDT"), false), 1);
    ASSERT_EQ(InsertList(QStringLiteral("B"), QStringLiteral("CTORZS.BDT"), false), 2);
    // The gaps lie after 2 and after 5. A reader that stopped at the first missing number would
    // return two columns instead of four.
    for (int number : {1, 2, 5, 9})
        InsertColumnRecord(1, number, Column(QStringLiteral("c%1").arg(number)));
    InsertColumnRecord(2, 1, Column(QStringLiteral("other")));

    QList<TListColumn> columns = ReadColumns(1);
    ASSERT_EQ(columns.size(), 4) << "columns after the gap are read";
    EXPECT_EQ(columns[3].Caption, QStringLiteral("c9"));

    // A moved column: the last first; saved numbers follow the tree, and
    // no record of the old numbering stays.
    columns.move(3, 0);
    // The move turns c1, c2, c5, c9 into c9, c1, c2, c5, and index 2 is then c2. What is saved is
    // c9, c1, c5 as numbers 1 to 3, so the old records 5 and 9 must be gone.
    columns.removeAt(2);
    SaveList(1, QStringLiteral("A új"), columns);
    EXPECT_EQ(StoredNumbers(1), (QList<int>{1, 2, 3}));
    QStringList captions;
    for (const TListColumn& column : ReadColumns(1))
        captions << column.Caption;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("c9"), QStringLiteral("c1"), QStringLiteral("c5")}));
    TListHeader header;
    ASSERT_TRUE(ReadHeader(1, header));
    EXPECT_EQ(header.Name, QStringLiteral("A új"));

    // Number 7 stands beyond a gap after the saved 1 to 3, so a delete that counted up from 1
    // until a miss would leave it behind.
    InsertColumnRecord(1, 7, Column(QStringLiteral("late")));
    DeleteList(1);
    EXPECT_TRUE(StoredNumbers(1).isEmpty()) << "every column of the list goes with it";
    EXPECT_FALSE(ReadHeader(1, header));
    EXPECT_EQ(StoredNumbers(2), (QList<int>{1})) << "another list is left alone";
}

TEST_F(UserListStoreTest, AColumnRecordKeepsEveryPropertyAndCutsItsValueList)
{
    // The properties are given values of their own so that one lost in the record shows up in the
    // comparison of the whole column below.
    TListColumn column = Column(QStringLiteral("Összeg"), 3);
    column.Lower = QStringLiteral("100");
    column.Upper = QStringLiteral("900");
    column.Type = 'n';
    column.Length = 1;
    column.Offset = 129;
    column.LinkedFile = QStringLiteral("UGYFEL.BDT");
    column.Style = 5;
    column.Decimals = 2;
    column.Kind = ckJoin;
    column.Exclude = true;
    column.HideZero = true;
    column.Sum = true;
    column.JoinKey = 3;
    column.Segments = {19, 29, 0, 0, 0};
    column.Values = {QStringLiteral("X"), QStringLiteral("Ő")};
    const QByteArray record = ColumnRecord(4, 2, column);
    ASSERT_EQ(record.size(), kColumnRecordLength);
    // The column number is in bytes 2 and 3, low byte first, the place where StoredNumbers reads
    // it.
    EXPECT_EQ(qFromLittleEndian<uint16_t>(record.constData() + 2), 2);
    // The value list starts at byte 210, with CR LF between values and a zero byte after the last.
    // "Ő" is the single byte D5 in code page 1250.
    EXPECT_EQ(record.mid(210, 5), QByteArray("X\r\n\xD5", 4).append('\0'));
    EXPECT_EQ(ColumnFromRecord(record), column);

    column.Values.clear();
    // Each value has three digits and needs five characters with its line break, so 204 * 5 = 1020
    // fills the space exactly. Counting starts at 000, which makes 203 the last one kept.
    for (int i = 0; i < 300; ++i)
        column.Values << QStringLiteral("%1").arg(i, 3, 10, QChar(u'0'));
    const QList<QString> kept = ColumnFromRecord(ColumnRecord(4, 2, column)).Values;
    ASSERT_EQ(kept.size(), 204) << "1020 characters hold 204 values of three and their line breaks";
    EXPECT_EQ(kept.last(), QStringLiteral("203"));
    // The editor's text has a bare line feed between values, yet it must be cut as if each break
    // took two characters, or it would show values that the record drops.
    EXPECT_EQ(StoredValueList(column.Values.join(u'\n')), kept) << "the editor keeps what the record keeps";
    // Blanks around a value are trimmed and empty lines are dropped.
    EXPECT_EQ(StoredValueList(QStringLiteral(" X \n\n Y")), (QStringList{"X", "Y"}));
}

TEST_F(UserListStoreTest, ColumnLevelsMakeTheTree)
{
    struct Case {
        QList<int> levels;
        QList<int> parents;
    };
    // The parent is the index of the nearest earlier column with a lower level, or -1 if there is
    // none. In 1, 2, 3, 2, 1, 2 the column at index 3 passes over levels 3 and 2 and reaches index
    // 0, while the last one belongs to index 4.
    const Case cases[] = {
        {{1, 1, 1}, {-1, -1, -1}},
        {{1, 2, 2, 1}, {-1, 0, 0, -1}},
        {{1, 2, 3, 2, 1, 2}, {-1, 0, 1, 0, -1, 4}},
        {{1, 2, 3, 1}, {-1, 0, 1, -1}},
        {{2, 3}, {-1, 0}},  // a first record deeper than the list is still its child
    };
    for (const Case& c : cases) {
        QList<TListColumn> columns;
        for (int level : c.levels)
            columns << Column(QStringLiteral("x"), level);
        EXPECT_EQ(ColumnParents(columns), c.parents) << c.levels.size();
    }
}

TEST_F(UserListStoreTest, AColumnFileHoldsTheRecordsOneAfterAnother)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("cikkek.wbc"));
    const QList<TListColumn> columns = {ArticleColumn("ckod"), Column(QStringLiteral("alatta"), 2), ArticleColumn("cnev")};
    WriteColumnFile(name, columns);
    // The size is exactly three records, so the file has no header or trailer, and the levels
    // travel inside the records.
    EXPECT_EQ(QFileInfo(name).size(), 3 * kColumnRecordLength);
    EXPECT_EQ(ReadColumnFile(name), columns);

    QFile broken(dir.filePath(QStringLiteral("rossz.wbc")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // 100 bytes are less than one record, whose value list alone begins at byte 210. Such a file
    // must be refused with an exception, not read as an empty list.
    broken.write(QByteArray(100, 'x'));
    broken.close();
    EXPECT_THROW(ReadColumnFile(broken.fileName()), EBorvikaIOException);
}

TEST_F(UserListStoreTest, ListRightsHideListsDenyChangesAndMakeRunOnlyUsers)
{
    ASSERT_EQ(InsertList(QStringLiteral("Látható"), QStringLiteral("CTORZS.BDT"), false), 1);
    ASSERT_EQ(InsertList(QStringLiteral("Rejtett"), QStringLiteral("CTORZS.BDT"), false), 2);
    TListHeader hidden;
    // A hidden list is named by the Position of its header record, not by its id, so the header
    // has to be read before the restriction can be built.
    ASSERT_TRUE(ReadHeader(2, hidden));
    // The data part is the record length without the header. The position fills its first four
    // bytes, low byte first, and the rest stays zero.
    QByteArray position(RestrictionRecordLength(rkDesignedList) - RestrictionHeaderLength, '\0');
    qToLittleEndian<int32_t>(hidden.Position, position.data());
    const QByteArray none(RestrictionRecordLength(rkNoNewDesignedList) - RestrictionHeaderLength, '\0');
    // All three kinds are stored for user 5 at once, so that user's answers below come from the
    // three together.
    ReplaceRestrictions(5, {rkDesignedList, rkNoNewDesignedList, rkNoListChange}, [](int, const QByteArray&) { return true; },
                        {{rkDesignedList, position}, {rkNoNewDesignedList, none}, {rkNoListChange, none}});

    struct Case {
        int user;
        QStringList visible;
        bool mayChange;
        bool runOnly;
    };
    // Users 0, -1 and 6 have no restrictions here. User 6 shows that those of user 5 do not spread
    // to another ordinary user.
    const Case cases[] = {
        {0, {QStringLiteral("Látható"), QStringLiteral("Rejtett")}, true, false},
        {-1, {QStringLiteral("Látható"), QStringLiteral("Rejtett")}, true, false},
        {5, {QStringLiteral("Látható")}, false, true},
        {6, {QStringLiteral("Látható"), QStringLiteral("Rejtett")}, true, false},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const TListHeader& header : VisibleHeaders(c.user))
            names << header.Name;
        EXPECT_EQ(names, c.visible) << c.user;
        EXPECT_EQ(MayChangeLists(c.user), c.mayChange) << c.user;
        EXPECT_EQ(RunOnlyUser(c.user), c.runOnly) << c.user;
    }
}

TEST_F(UserListStoreTest, ThePickerGivesTheRecordLayoutsOffsets)
{
    struct Case {
        const char* file;
        const char* field;
        size_t offset;
        char type;
    };
    // The expected offsets come from the compiler's layout of the record structures, so a field
    // added to or resized in just one of dictionary and structure shows up here.
    const Case cases[] = {
        {"CTORZS.BDT", "ckod", offsetof(schema::CTORZS_Record, ckod), 'c'},
        {"CTORZS.BDT", "cnev", offsetof(schema::CTORZS_Record, cnev), 'c'},
        {"CTORZS.BDT", "ar", offsetof(schema::CTORZS_Record, ar), 'n'},
        {"CTORZS.BDT", "vonalkod", offsetof(schema::CTORZS_Record, vonalkod), 'c'},
        {"BIZFEJ.BDT", "ugyf", offsetof(schema::BIZFEJ_Record, ugyf), 'c'},
        {"BIZFEJ.BDT", "ertek", offsetof(schema::BIZFEJ_Record, ertek), 'd'},
        {"BIZFEJ.BDT", "extazon", offsetof(schema::BIZFEJ_Record, extazon), 'l'},
        {"BIZFEJ.BDT", "tura", offsetof(schema::BIZFEJ_Record, tura), 'l'},
    };
    for (const Case& c : cases) {
        const QList<TPickField> fields = DictionaryFields(QString::fromLatin1(c.file));
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const TPickField& f) { return f.Name == QLatin1String(c.field); });
        // Fatal, because the next lines dereference the iterator.
        ASSERT_NE(it, fields.end()) << c.field;
        EXPECT_EQ(it->Offset, static_cast<int>(c.offset)) << c.file << " " << c.field;
        EXPECT_EQ(it->Type, c.type) << c.field;
    }
    // Every offset is the sum of the sizes before it, ending at the record length.
    for (const auto& [file, length] : {std::pair{"CTORZS.BDT", sizeof(schema::CTORZS_Record)},
                                       std::pair{"BIZFEJ.BDT", sizeof(schema::BIZFEJ_Record)}}) {
        const QList<TPickField> fields = DictionaryFields(QString::fromLatin1(file));
        ASSERT_FALSE(fields.isEmpty());
        EXPECT_EQ(fields.first().Offset, 0);
        const TPickField& last = fields.last();
        // The end of the last field may lie before the record length but not beyond it.
        EXPECT_LE(last.Offset + TPrfStdFields::FieldSize(last.Type, last.Count), static_cast<int>(length)) << file;
    }
    // An unknown file gives an empty list, not an error.
    EXPECT_TRUE(DictionaryFields(QStringLiteral("NINCSILYEN.BDT")).isEmpty());
}

TEST_F(UserListStoreTest, ANewColumnTakesItsWidthFromTheLength)
{
    struct Case {
        int length;
        int width;
    };
    // 1.4 * 1 - 3 + 12 = 10.4; 8: 11.2 - 8.485 + 12 = 14.71; 40: 56 - 18.97 + 12 = 49.03
    for (const Case& c : {Case{1, 10}, Case{4, 12}, Case{8, 15}, Case{40, 49}, Case{25, 32}})
        EXPECT_EQ(DefaultWidth(c.length), c.width) << c.length;
    // The level comes from the second argument and the linked file from the picked field. A text
    // field starts without a total and without hidden zeros.
    const TListColumn column = ColumnOfField({QStringLiteral("ugyf"), QStringLiteral("UGYFEL.BDT"), 'c', 6, 63}, 2);
    EXPECT_EQ(column.Level, 2);
    EXPECT_EQ(column.Style, 6);
    EXPECT_EQ(column.Kind, ckField);
    EXPECT_FALSE(column.HideZero);
    EXPECT_FALSE(column.Sum);
    EXPECT_EQ(column.LinkedFile, QStringLiteral("UGYFEL.BDT"));
}

} // namespace
