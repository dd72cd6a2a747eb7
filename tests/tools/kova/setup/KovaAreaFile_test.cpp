// The ".area" bytes: the layout other workstations read, and the files a
// load must refuse whole.
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/TKovaQuery.h"
#include "tools/kova/setup/KovaAreaFile.h"

#include <gtest/gtest.h>

using namespace kova::setup;

namespace {

// The layout is written field by field: adjacent literals join into one string, so "01000000"
// "02000000" gives eight bytes, two numbers with the low byte first.
QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray Zeros(int count)
{
    return QByteArray(count, '\0');
}

// Name and Notes are nine characters long and hold é and ő, so the layout test also pins how
// accented letters are stored.
TAreaFileArea SampleArea()
{
    TAreaFileArea area;
    area.Name = QStringLiteral("Beszerzés");
    area.Notes = QStringLiteral("Jegyzet ő");
    area.DueDate = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    area.AreaTypeID = 5;
    area.Contact = 2;
    area.Rights = {{3, 7, 1}};
    area.Notifies = {{4, 2}};
    return area;
}

QByteArray Header()
{
    return Hex("01000000" "02000000" "0000000008f9e540");  // version 1, user 2, day 45000.25
}

// Gives the message of the refusal, or "(read)" when the load succeeds, so good and damaged files
// compare through one string. Only EKovaException is caught; another exception type escapes and
// fails the test.
QString ReadError(const QByteArray& bytes)
{
    try {
        ReadAreaFile(bytes);
    } catch (const kova::data::EKovaException& error) {
        return error.Message();
    }
    return QStringLiteral("(read)");
}

}  // namespace

TEST(KovaAreaFile, WritesTheLayoutByteForByte)
{
    TAreaFile file;
    file.UserID = 2;
    file.Saved = QDateTime(QDate(2023, 3, 15), QTime(6, 0));  // day 45000.25
    EXPECT_EQ(WriteAreaFile(file), Header()) << "no areas: the 16-byte header alone";

    file.Areas = {SampleArea()};
    // Text fields have a length byte, one byte per character (é is E9, ő is F5) and zero padding
    // to a fixed width: 1 + 9 + 31 = 41 for the name, 1 + 9 + 246 = 256 for the notes. The due
    // date follows as a day number, 46082.5 for noon on 1 March 2026. Tags 1, 2 and 3 introduce an
    // area, a right and a notification.
    const QByteArray expected = Header()
        + Hex("01000000") + Hex("09" "4265737a65727ae973") + Zeros(31)
        + Hex("09" "4a6567797a657420f5") + Zeros(246)
        + Hex("000000005080e640") + Hex("05000000") + Hex("02000000")
        + Hex("02000000" "03000000" "07000000" "01000000")
        + Hex("03000000" "04000000" "02000000");
    // The area record without its tag is 41 + 256 + 8 + 4 + 4 = 313 bytes, with no alignment gaps.
    // This stops a wrongly typed expectation before the byte comparison.
    ASSERT_EQ(expected.size(), 16 + 4 + AreaRecordSize + 16 + 12);
    EXPECT_EQ(WriteAreaFile(file).toHex(), expected.toHex());
}

TEST(KovaAreaFile, ReadsBackWhatItWrote)
{
    TAreaFile file;
    file.UserID = 3;
    file.Saved = QDateTime(QDate(2026, 7, 1), QTime(8, 30));  // in summer time: no hour lost
    TAreaFileArea second;
    // Forty characters fill the name field exactly, so nothing may be cut here. The second area
    // also has rights but no notifications, which shows that entries stay with the area they
    // follow.
    second.Name = QString(40, QChar(0x0151));
    second.DueDate = kova::data::NoDate();
    second.Rights = {{1, -1, 0}, {2, 3, 4}};
    file.Areas = {SampleArea(), second};

    const TAreaFile read = ReadAreaFile(WriteAreaFile(file));
    EXPECT_EQ(read.UserID, 3);
    EXPECT_EQ(read.Saved, file.Saved);
    ASSERT_EQ(read.Areas.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.Areas[i].Name, file.Areas[i].Name);
        EXPECT_EQ(read.Areas[i].Notes, file.Areas[i].Notes);
        EXPECT_EQ(read.Areas[i].DueDate, file.Areas[i].DueDate);
        EXPECT_EQ(read.Areas[i].AreaTypeID, file.Areas[i].AreaTypeID);
        EXPECT_EQ(read.Areas[i].Contact, file.Areas[i].Contact);
        EXPECT_EQ(read.Areas[i].Rights, file.Areas[i].Rights);
        EXPECT_EQ(read.Areas[i].Notifies, file.Areas[i].Notifies);
    }
}

TEST(KovaAreaFile, LongNotesAreCutAndNamed)
{
    TAreaFile file;
    TAreaFileArea area = SampleArea();
    area.Notes = QString(300, QLatin1Char('x'));
    TAreaFileArea shortOne = SampleArea();
    shortOne.Name = QStringLiteral("Rövid");
    file.Areas = {area, shortOne};
    QStringList cut;
    const QByteArray bytes = WriteAreaFile(file, &cut);
    // Only the area whose notes lost text is listed, by its name; "Rövid" has short notes and
    // stays out.
    EXPECT_EQ(cut, QStringList{QStringLiteral("Beszerzés")});
    EXPECT_EQ(ReadAreaFile(bytes).Areas[0].Notes, QString(255, QLatin1Char('x')));
}

TEST(KovaAreaFile, RefusesDamagedFilesWhole)
{
    const QString structure = QStringLiteral("Hibás a feldolgozandó állomány szerkezete");
    TAreaFile one;
    one.Areas = {SampleArea()};
    const QByteArray good = WriteAreaFile(one);
    QByteArray version2 = good;
    // The version is stored low byte first, so changing byte 0 alone turns 1 into 2.
    version2[0] = 2;
    const struct {
        const char* what;
        QByteArray bytes;
        QString error;
    } cases[] = {
        {"empty file", QByteArray(), structure},
        {"header cut", Header().left(10), structure},
        {"version 2", version2, QStringLiteral("Érvénytelen a mentett állomány verziószáma (2)")},
        {"first tag a right", Header() + Hex("02000000" "01000000" "01000000" "00000000"), structure},
        {"first tag a notification", Header() + Hex("03000000" "01000000" "01000000"), structure},
        {"record cut by the end", good.left(16 + 4 + 200), structure},
        {"right cut by the end", good.left(16 + 4 + AreaRecordSize + 10), structure},
        {"tag cut by the end", good + Hex("0100"), structure},
        {"unknown tag", good + Hex("04000000"), structure},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.bytes), c.error) << c.what;
    // The undamaged bytes must load, otherwise the refusals above could come from the sample and
    // not from the damage.
    EXPECT_EQ(ReadError(good), QStringLiteral("(read)"));
}
