// The stored custom view: its 134 bytes field by field, what a record that
// cannot be one is, and the texts it can keep.
#include "tools/kova/common/KovaCustomView.h"

#include <gtest/gtest.h>

using namespace kova::common;

namespace {

// "Sürgős hibák" in view 9 for partner P00042: responsible 2, owner 3, any
// modifier, priority Normál, marker 5, type 7, Aktív and Megoldott; created
// in the last 14 days, modified in March 2026, due this week.
const QByteArray Fixture = QByteArray::fromHex(
    "0c53fc7267f57320686962e16b00000000000000000000000000000000000000"
    "00000000000000000009065030303034320200000003000000ffffffff010000"
    "00050700000009040e0000000000000000000000000000000000000006000000"
    "00000000004080e640000000000084e640020000000000000000000000000000"
    "000000000000");

// The same view as the fixture bytes, built by hand, so that writing and reading are each compared
// with something the other did not produce.
TCustomViewDef FixtureDefinition()
{
    TCustomViewDef def;
    def.Name = QStringLiteral("Sürgős hibák");
    def.ViewCode = 9;
    def.PartnerCode = QStringLiteral("P00042");
    def.AssignID = 2;
    def.OwnerID = 3;
    def.ModifierID = -1;
    def.Priority = 1;
    def.Marker = 5;
    def.ReportTypeID = 7;
    def.StatusSet = CustomStatusActive | CustomStatusResolved;
    // A date condition is its kind, a day count and a first and last day number. The last-days
    // kind uses the count; the period below leaves it 0 and uses the day numbers, 46082 for 1
    // March 2026 and 46112 for 31 March, 30 days on.
    def.Created = {CustomDateLastDays, 14, 0, 0};
    def.Modified = {CustomDatePeriod, 0, 46082, 46112};
    def.DueDate = {CustomDateThisWeek, 0, 0, 0};
    return def;
}

} // namespace

TEST(KovaCustomView, TheRecordIsWrittenAndReadByteForByte)
{
    ASSERT_EQ(Fixture.size(), TCustomViewDef::RecordSize);
    // The writer must append: the four bytes already there are skipped by mid(4), and the
    // comparison would fail if they had been overwritten.
    QByteArray written = "head";
    WriteCustomViewDef(written, FixtureDefinition());
    EXPECT_EQ(written.mid(4).toHex(), Fixture.toHex());

    TCustomViewDef read;
    // Bytes after the record are allowed, so a reader can be handed the rest of a longer buffer.
    ASSERT_TRUE(ReadCustomViewDef(Fixture + "next record", read));
    EXPECT_EQ(read, FixtureDefinition());
    EXPECT_EQ(DayNumberToDate(read.Modified.From), QDate(2026, 3, 1));
    EXPECT_EQ(DateToDayNumber(QDate(2026, 3, 31)), 46112);
    // Zero stands for no date in both directions: an invalid date gives 0, and 0 gives an invalid
    // date.
    EXPECT_EQ(DateToDayNumber(QDate()), 0);
    EXPECT_FALSE(DayNumberToDate(0).isValid());
}

TEST(KovaCustomView, BytesThatAreNoRecordAreRefusedAndChangeNothing)
{
    QByteArray nameTooLong = Fixture;
    // One more than the 40 characters a name can have. The partner length below is likewise one
    // more than its 6.
    nameTooLong[0] = char(41);
    QByteArray partnerTooLong = Fixture;
    partnerTooLong[42] = char(7);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"short", Fixture.left(TCustomViewDef::RecordSize - 1)},
        {"empty", QByteArray()},
        {"name length 41", nameTooLong},
        {"partner length 7", partnerTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCustomViewDef def;
        // A name set beforehand shows that a refused read leaves the caller's definition as it
        // was, not half filled.
        def.Name = QStringLiteral("marad");
        EXPECT_FALSE(ReadCustomViewDef(c.bytes, def));
        EXPECT_EQ(def.Name, "marad");
    }
}

TEST(KovaCustomView, TextsAreCutToTheirWidths)
{
    TCustomViewDef def;
    // The name loses 5 of its 45 characters and the partner code 2 of its 8. The accented letter
    // is one byte in Windows-1250, so 40 letters fill 40 bytes, and the record size stays the
    // same.
    def.Name = QString(45, u'é');
    def.PartnerCode = QStringLiteral("ABCDEFGH");
    QByteArray bytes;
    WriteCustomViewDef(bytes, def);
    ASSERT_EQ(bytes.size(), TCustomViewDef::RecordSize);
    TCustomViewDef read;
    ASSERT_TRUE(ReadCustomViewDef(bytes, read));
    EXPECT_EQ(read.Name, QString(40, u'é'));
    EXPECT_EQ(read.PartnerCode, "ABCDEF");
}

TEST(KovaCustomView, OnlyTextsOfWindows1250CanBeStored)
{
    // The lone question mark must pass: a check that converts the text and looks for a replacement
    // mark would wrongly refuse it.
    struct Case {
        QString text;
        bool stored;
    } cases[] = {
        {QStringLiteral("Árvíztűrő tükörfúrógép"), true},
        {QStringLiteral("Prodej – 5 €"), true},
        {QStringLiteral("?"), true},
        {QStringLiteral("日本"), false},
        {QStringLiteral("Ŝ"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(IsCp1250Text(c.text), c.stored);
    }
}
