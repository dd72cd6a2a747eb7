// The supplier-order records over a company of its own: numbering, an order
// group whole and by its fixed part, the note as the notes page keeps it, what a
// line still has to deliver, and the RENV02 texts.
#include "app/orders/supplier/rules/OrderRecords.h"
#include "app/orders/supplier/rules/Renv02File.h"

#include "app/records/notes/NotePage.h"
#include "base/core/CodePage.h"
#include "base/records/TopFileExceptions.h"
#include "engine/btrcall.h"
#include "schema/records/DISZPO.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace {

using namespace supplierorders;
using namespace vouchertest;

// Checks the stored form of supplier orders, their groups and notes, and the texts read from
// RENV02. The tests write through the functions under test, then read back either through their
// counterparts or straight from the engine, so that the bytes themselves can be compared. This
// list serves twice: SetUp creates these tables for company 07, and Orders() copies them, so the
// refusal tests can show that nothing was written. The parsing tests need no company at all.
const QStringList kOrderTables{QStringLiteral("RENFUJ.BDT"), QStringLiteral("RENTUJ.BDT"), QStringLiteral("DISZPO.BDT"),
                               QStringLiteral("RENDEF.BDT"), QStringLiteral("RENDEX.BDT"), QStringLiteral("RENDIN.BDT"),
                               QStringLiteral("BIZKAP.BDT")};

class SupplierOrderRecordsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), kOrderTables);
    }
    // The contents of the tables above at this moment. Two copies compare equal when nothing was
    // written between them.
    TStoreCopy Orders() { return CopyOfCompanyTables(installation_, QStringLiteral("07"), kOrderTables); }
    // The number must have eight characters, as eight bytes are copied. The record is returned as
    // it was built, so a note number given to the order later isn't in it.
    schema::RENFUJ_Record AddOrder(const char* number, int32_t note = 0)
    {
        auto order = Zero<schema::RENFUJ_Record>();
        std::memcpy(order.rszam, number, 8);
        std::memcpy(order.ugyf, kCustomer, 6);
        order.rdatum[0] = 7;
        order.rdatum[1] = 1;
        order.rdatum[2] = 5;
        order.stat = 1;
        order.notesz = note;
        InsertRecord(man_.Renfuj(), order);
        return order;
    }
    // Builds the group in memory only, with the orders 00000001, 00000002 and so on. The count in
    // the head is left alone here; writing the group fills it in.
    static TOrderGroup Group(int32_t number, int orders)
    {
        TOrderGroup group;
        group.head.csoport = number;
        group.head.allapot = kGroupOpen;
        for (int i = 1; i <= orders; ++i)
            group.orders.append(QByteArray::number(i).rightJustified(8, '0'));
        return group;
    }
};

// The next number follows the greatest one, not the count: a single order 00000099 gives 00000100,
// and a single group 7 gives 8. An empty table starts at 1.
TEST_F(SupplierOrderRecordsTest, OrderNumbersFollowTheGreatestStored)
{
    EXPECT_EQ(NewOrderNumber(*man_.Renfuj()), QByteArray("00000001"));
    AddOrder("00000099");
    EXPECT_EQ(NewOrderNumber(*man_.Renfuj()), QByteArray("00000100"));
    EXPECT_EQ(NewGroupNumber(*man_.Rendef()), 1);
    WriteGroup(*man_.Rendef(), Group(7, 3));
    EXPECT_EQ(NewGroupNumber(*man_.Rendef()), 8);
}

// Both owners fill eight bytes, the width of the holder in a reservation. User 12 stands
// right-aligned in seven places filled with "#", with a blank after it, which keeps it apart from
// the digits of a group.
TEST_F(SupplierOrderRecordsTest, OwnersOfReservations)
{
    EXPECT_EQ(GroupOwner(123), QByteArray("00000123"));
    EXPECT_EQ(UserReservationOwner(12), QByteArray("#####12 "));
}

TEST_F(SupplierOrderRecordsTest, AGroupOfFiveHundredOrdersIsReadWhole)
{
    const TOrderGroup group = Group(1, kMaxGroupOrders);
    // 500 orders of eight bytes take 4000 bytes, which leaves 226 for the fixed part.
    EXPECT_EQ(GroupRecord(group).size(), 4226);
    WriteGroup(*man_.Rendef(), group);
    TOrderGroup read;
    ASSERT_TRUE(ReadGroup(*man_.Rendef(), 1, read));
    EXPECT_EQ(man_.Rendef()->DataLen, 4226);
    ASSERT_EQ(read.orders.size(), kMaxGroupOrders);
    EXPECT_EQ(read.orders.last(), QByteArray("00000500"));
    // Written back it keeps every order.
    WriteGroup(*man_.Rendef(), read);
    ASSERT_TRUE(ReadGroup(*man_.Rendef(), 1, read));
    EXPECT_EQ(read.orders.size(), kMaxGroupOrders);
}

TEST_F(SupplierOrderRecordsTest, AFiveHundredAndFirstOrderIsRefusedAndNothingWritten)
{
    // A group of two orders is stored first under the same number, so a refused write that had
    // already touched it would show in the copy.
    WriteGroup(*man_.Rendef(), Group(1, 2));
    const TStoreCopy before = Orders();
    EXPECT_FALSE(GroupSizeRefusal(kMaxGroupOrders + 1).isEmpty());
    EXPECT_TRUE(GroupSizeRefusal(kMaxGroupOrders).isEmpty());
    EXPECT_THROW(WriteGroup(*man_.Rendef(), Group(1, kMaxGroupOrders + 1)), ETranException);
    EXPECT_EQ(Orders(), before);
}

// Status 22 is the engine's sign that the record is longer than the buffer: it fills the buffer
// with the leading bytes. ReadGroupHead counts that as success, because the ten orders behind the
// fixed part aren't wanted. A number that isn't stored still gives false.
TEST_F(SupplierOrderRecordsTest, TheFixedPartReadsWithStatus22)
{
    TOrderGroup group = Group(4, 10);
    std::memcpy(group.head.nev, "Tavaszi rendelés              ", 30);
    WriteGroup(*man_.Rendef(), group);
    schema::RENDEF_Record head{};
    ASSERT_TRUE(ReadGroupHead(*man_.Rendef(), 4, head));
    // Looked at before the next read, which sets the status again.
    EXPECT_EQ(man_.Rendef()->Status, 22);
    EXPECT_EQ(Unpacked(head.darab), 10);
    // Only the seven plain letters are compared, so the encoding of the accented word after them
    // doesn't matter.
    EXPECT_EQ(QByteArray(head.nev, 7), QByteArray("Tavaszi"));
    EXPECT_FALSE(ReadGroupHead(*man_.Rendef(), 5, head));
}

// The stored note record of the order: its bytes as the engine holds them.
QByteArray StoredNote(TTopMan& man, int32_t number)
{
    // Room for the largest note: 12 bytes of fixed part and 2000 of text.
    QByteArray record(2012, '\0');
    uint8_t key[255] = {};
    std::memcpy(key, &number, 4);
    // DataLen works both ways: before the call it tells the engine the size of the buffer, after
    // it the length of the record found, to which the buffer is then cut.
    man.Rendex()->DataLen = uint16_t(record.size());
    if (!man.Rendex()->btrv(engine::op::kGetEqual, record.data(), 0, key))
        return {};
    record.truncate(man.Rendex()->DataLen);
    return record;
}

// The number must be one already added, since a miss isn't reported here.
schema::RENFUJ_Record StoredOrder(TTopMan& man, const char* number)
{
    schema::RENFUJ_Record order{};
    uint8_t key[255] = {};
    std::memcpy(key, number, 8);
    man.Renfuj()->btrv(engine::op::kGetEqual, &order, 0, key);
    return order;
}

TEST_F(SupplierOrderRecordsTest, ANoteIsStoredInTheDatabaseCodePageAndComesBackAlike)
{
    AddOrder("00000001");
    QString message;
    // An empty note is its fixed part: number and order number.
    ASSERT_TRUE(SaveOrderNote(man_, "00000001", {}, message)) << message.toStdString();
    // Read again, because saving the note also wrote its number into the order.
    schema::RENFUJ_Record order = StoredOrder(man_, "00000001");
    ASSERT_NE(Unpacked(order.notesz), 0);
    QByteArray record = StoredNote(man_, order.notesz);
    ASSERT_EQ(record.size(), 12);
    EXPECT_EQ(record.mid(4, 8), QByteArray("00000001"));

    const QStringList lines{QStringLiteral("\"Sürgős\" őű"), QString(), QStringLiteral("ŐŰ áé")};
    ASSERT_TRUE(SaveOrderNote(man_, "00000001", lines, message)) << message.toStdString();
    EXPECT_EQ(Unpacked(StoredOrder(man_, "00000001").notesz), Unpacked(order.notesz));  // the same record
    record = StoredNote(man_, order.notesz);
    const QByteArray first = ToCp1250(lines[0]);
    // Behind the 12 fixed bytes each line is a length byte and its text. The first line has 11
    // characters, one byte each in the code page, so byte 12 holds 11 and the text starts at byte
    // 13.
    EXPECT_EQ(uint8_t(record[12]), first.size());
    EXPECT_EQ(record.mid(13, first.size()), first);
    EXPECT_EQ(ReadOrderNote(man_, StoredOrder(man_, "00000001")), lines);
    ASSERT_TRUE(SaveOrderNote(man_, "00000001", {QStringLiteral("egy")}, message));
    // The order read before the later saves still leads to the note, since its number stayed the
    // same. The shorter text leaves nothing of the former three lines.
    EXPECT_EQ(ReadOrderNote(man_, order), QStringList{QStringLiteral("egy")});
}

TEST_F(SupplierOrderRecordsTest, KeyWordsOfTheNotesPageStayWhileTheTextHoldsThem)
{
    AddOrder("00000001");
    notes::TNotePage page(man_, notes::kOrderNotes);
    const schema::RENFUJ_Record order = StoredOrder(man_, "00000001");
    page.Owner = QByteArray(reinterpret_cast<const char*>(&order), sizeof order);
    // Each key word is a start counted from 0 and a length: {7, 6} is "Kovács" and {15, 6} is
    // "sürgős". In the new text "Kovács" stands at 0 and is still kept, so it is found by its text
    // and not by its old place.
    ASSERT_TRUE(page.Save({{QStringLiteral("Hívni: Kovács, sürgős"), {{7, 6}, {15, 6}}}}));
    QString message;
    ASSERT_TRUE(SaveOrderNote(man_, "00000001", {QStringLiteral("Kovács visszahív")}, message));
    notes::TNotePage again(man_, notes::kOrderNotes);
    // The first copy was taken before the order had a note, so the second page needs the order as
    // it is stored now.
    const schema::RENFUJ_Record stored = StoredOrder(man_, "00000001");
    again.Owner = QByteArray(reinterpret_cast<const char*>(&stored), sizeof stored);
    int keysFound = 0;
    const notes::TNoteText text = again.Load(keysFound);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(notes::KeyWords(text), QStringList{QStringLiteral("Kovács")});
}

TEST_F(SupplierOrderRecordsTest, ANoteOverTwoThousandBytesIsRefusedAndNothingWritten)
{
    // Must exist before the save, which reports the refusal in a message box as well as in the
    // message.
    TMessageBoxAnswerer boxes;
    AddOrder("00000001");
    const TStoreCopy before = Orders();
    QStringList lines;
    for (int i = 0; i < 8; ++i)
        lines.append(QString(250, u'x'));  // 8 x 251 = 2008 bytes
    QString message;
    EXPECT_FALSE(SaveOrderNote(man_, "00000001", lines, message));
    EXPECT_TRUE(message.contains(QStringLiteral("2000"))) << message.toStdString();
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_TRUE(boxes.LastBox().Text.contains(QStringLiteral("2000")));
    EXPECT_EQ(Orders(), before);
    // Seven lines take 7 x 251 = 1757 bytes and fit.
    lines.removeLast();
    EXPECT_TRUE(SaveOrderNote(man_, "00000001", lines, message));
}

TEST_F(SupplierOrderRecordsTest, OutstandingQuantityOfALine)
{
    const schema::RENFUJ_Record order = AddOrder("00000001");
    struct TDisposition {
        double quantity;
        uint8_t state;
    };
    // The two dispositions in state 1 add up to 6 + 4 = 10; the 5 in state 2 isn't counted. With
    // the line at stat 5 or 6 nothing is outstanding, whatever its dispositions say.
    const std::vector<TDisposition> dispositions{{6, 1}, {4, 1}, {5, 2}};
    for (size_t i = 0; i < dispositions.size(); ++i) {
        auto record = Zero<schema::DISZPO_Record>();
        std::memcpy(record.rszam, "00000001", 8);
        record.sorsz = 1;
        record.dszam = uint8_t(i + 1);
        record.dmenny = dispositions[i].quantity;
        record.dallapot = dispositions[i].state;
        InsertRecord(man_.Diszpo(), record);
    }
    struct TCase {
        uint8_t stat;
        double outstanding;
    };
    for (const TCase& c : {TCase{1, 10}, TCase{4, 10}, TCase{5, 0}, TCase{6, 0}}) {
        auto line = Zero<schema::RENTUJ_Record>();
        std::memcpy(line.rszam, "00000001", 8);
        line.sorsz = 1;
        line.stat = c.stat;
        EXPECT_DOUBLE_EQ(OutstandingQuantity(man_, order, line), c.outstanding) << int(c.stat);
    }
}

// Lines outside the sections fill the text slots, counted from 1 and carried on after an [End]. An
// empty line keeps its place, so "Negyedik" is slot 4 and not 3. A "[x]" behind an event marks it
// as closing and is cut from its name, which is why two events may read alike. A date without a
// caption gets a numbered one, and a slot past the end is empty.
TEST(Renv02Texts, EventsDatesAndSlots)
{
    const TRenv02Texts texts = ParseRenv02({QStringLiteral("Első szöveg"), QStringLiteral("[Actions]"),
                                            QStringLiteral("Visszaigazolva"), QStringLiteral("Átvéve[x]"),
                                            QStringLiteral("Átvéve"), QStringLiteral("[End]"),
                                            QStringLiteral("[Date]"), QStringLiteral("Szállítás"),
                                            QStringLiteral("Visszaigazolás"), QStringLiteral("[End]"),
                                            QStringLiteral("Második szöveg"), QString(), QStringLiteral("Negyedik")});
    ASSERT_EQ(texts.events.size(), 3);
    EXPECT_EQ(texts.events[1], QStringLiteral("Átvéve"));
    EXPECT_TRUE(texts.closing[1]);
    EXPECT_EQ(texts.events[2], QStringLiteral("Átvéve"));
    EXPECT_FALSE(texts.closing[2]);
    EXPECT_EQ(texts.ClosingCount(), 1);
    EXPECT_EQ(texts.dateCaptions[0], QStringLiteral("Szállítás"));
    EXPECT_EQ(texts.dateCaptions[2], QStringLiteral("Dátum3"));
    EXPECT_EQ(texts.Slot(1), QStringLiteral("Első szöveg"));
    EXPECT_EQ(texts.Slot(2), QStringLiteral("Második szöveg"));
    EXPECT_EQ(texts.Slot(4), QStringLiteral("Negyedik"));
    EXPECT_EQ(texts.Slot(5), QString());
}

TEST(Renv02Texts, TwentyEventsAreKept)
{
    QStringList lines{QStringLiteral("[Actions]")};
    // 22 events are offered, more than are kept; the surplus is dropped without an error.
    for (int i = 1; i <= 22; ++i)
        lines.append(QStringLiteral("Esemény %1").arg(i));
    lines.append(QStringLiteral("[End]"));
    EXPECT_EQ(ParseRenv02(lines).events.size(), kMaxEvents);
}

TEST_F(SupplierOrderRecordsTest, TheFileOfTheDataFolderGoesFirst)
{
    TRenv02Texts texts;
    const QString data = installation_.CompanyDir();
    const QString program = installation_.ProgramDir();
    EXPECT_FALSE(LoadRenv02(data, program, QStringLiteral("HUN"), texts));
    auto write = [](const QString& path, const QByteArray& first) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(first + "\r\n[Actions]\r\nKész[x]\r\n[End]\r\n");
    };
    // The name is in small letters while the language is asked for as "HUN", so the case of the
    // file name must not matter.
    write(program + QStringLiteral("renv02.hun"), "program");
    ASSERT_TRUE(LoadRenv02(data, program, QStringLiteral("HUN"), texts));
    EXPECT_EQ(texts.Slot(1), QStringLiteral("program"));
    write(data + QStringLiteral("RENV02.HUN"), "adat");
    ASSERT_TRUE(LoadRenv02(data, program, QStringLiteral("HUN"), texts));
    EXPECT_EQ(texts.Slot(1), QStringLiteral("adat"));
    // The same texts object was loaded twice, and still there is one closing event: a load
    // replaces what was there and doesn't add to it.
    EXPECT_EQ(texts.ClosingCount(), 1);
}

} // namespace
