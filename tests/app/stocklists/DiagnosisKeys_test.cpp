// Voucher headers and delivery schedules made before their date keys (the
// diagnosis reads both by date) gain them when the company opens, with their
// records found in date order.
#include "base/tables/LaterKeys.h"
#include "base/tables/TTopMan.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"
#include "schema/Tables.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/DISZPO.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

namespace op = engine::op;

// Creates a voucher header file and a delivery schedule file whose date keys have no segments,
// fills them, closes them and has AddLaterKeys() work on the company directory. It then reads both
// files through the date keys and expects the records in date order. The two constants are the key
// numbers that are emptied at creation and read by at the end, so they have to match the table
// definitions.
constexpr uint8_t kHeaderDueKey = 3;
constexpr uint8_t kScheduleDateKey = 2;

// Pads with blanks to the field width and cuts longer text. The field gets no terminating zero.
void DiagnosisKeysPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

class DiagnosisKeysTest : public ::testing::Test {
protected:
    void SetUp() override { InstallDictionary(installation_); }
    // Closes the record files while the installation directory still exists.
    void TearDown() override { man_.CloseAll(); }

    // The file as a program before the key made it: the key has no segments.
    void CreateWithoutKey(const char* table, const QString& fileName, size_t key)
    {
        const schema::TableDef* def = schema::FindTable(table);
        ASSERT_NE(def, nullptr) << table;
        // A copy, so that the shared table definition keeps its key. Emptying the segments instead
        // of removing the key leaves the numbers of the other keys as they are.
        engine::FileSpec earlier = def->fileSpec;
        ASSERT_GT(earlier.keys.size(), key) << table;
        ASSERT_FALSE(earlier.keys[key].segments.empty()) << table;
        earlier.keys[key].segments.clear();
        std::vector<uint8_t> definition = engine::EncodeFileSpec(earlier);
        QByteArray name = QFile::encodeName(installation_.CompanyDir() + fileName);
        name.resize(255);
        std::array<uint8_t, engine::kPosBlockSize> block{};
        uint32_t length = uint32_t(definition.size());
        // Status 0 means that the file was created.
        ASSERT_EQ(BTRCALL(op::kCreate, block.data(), definition.data(), &length, name.data(), 255, 0), 0) << table;
    }

    void AddHeader(uint8_t type, const char* number, const QDate& due)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        DiagnosisKeysPut(header.bszam, 8, number);
        // The year is split into century and year: 2007 is stored as 20 and 7.
        header.tdatum[0] = uint8_t(due.year() / 100);
        header.tdatum[1] = uint8_t(due.year() % 100);
        header.tdatum[2] = uint8_t(due.month());
        header.tdatum[3] = uint8_t(due.day());
        header.stat = 1;
        InsertRecord(man_.Bizfej(), header);
    }

    void AddSchedule(const char* order, const QDate& date)
    {
        auto schedule = Zero<schema::DISZPO_Record>();
        DiagnosisKeysPut(schedule.rszam, 8, order);
        schedule.sorsz = 1;
        schedule.dszam = 1;
        // Dates are stored as a count of days from 1899.12.30, so 2007.04.20 becomes 39192.
        schedule.ddatum = double(QDate(1899, 12, 30).daysTo(date));
        schedule.dallapot = 1;
        InsertRecord(man_.Diszpo(), schedule);
    }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(DiagnosisKeysTest, OlderHeaderAndScheduleFilesGainTheirDateKeysWithTheirRecords)
{
    // Both files have to be there without the key before the first insert opens them.
    CreateWithoutKey("BIZFEJ.BDT", QStringLiteral("BIZFEJ07.BDT"), kHeaderDueKey);
    CreateWithoutKey("DISZPO.BDT", QStringLiteral("DISZPO.BDT"), kScheduleDateKey);
    // Stored in number order, due in another.
    AddHeader(10, "VR1", QDate(2007, 3, 9));
    AddHeader(10, "VR2", QDate(2007, 3, 1));
    AddHeader(9, "AJ1", QDate(2007, 3, 5));
    AddHeader(10, "VR3", QDate(2006, 12, 31));
    AddSchedule("R1", QDate(2007, 5, 2));
    AddSchedule("R2", QDate(2007, 4, 20));
    AddSchedule("R3", QDate(2007, 4, 1));
    // The files are closed before their structure is changed.
    man_.CloseAll();

    QStringList changed = AddLaterKeys(installation_.CompanyDir());
    // Sorted so that the order in which the files were changed doesn't matter.
    changed.sort();
    EXPECT_EQ(changed, QStringList({QStringLiteral("BIZFEJ07.BDT"), QStringLiteral("DISZPO.BDT")}));

    // Type 10 from 2007.03.01 by fulfilment date.
    QStringList due;
    // The key holds the type and the date without its century. Starting at 2007.03.01 leaves out
    // VR3 of 2006.12.31, and the type check in the loop ends the walk at another type.
    uint8_t headerKey[255] = {10, 7, 3, 1};
    schema::BIZFEJ_Record header{};
    for (bool on = man_.Bizfej()->btrv(op::kGetGreaterOrEqual, &header, kHeaderDueKey, headerKey);
         on && header.btip == 10; on = man_.Bizfej()->btrv(op::kGetNext, &header, kHeaderDueKey, headerKey))
        due << QString::fromLatin1(QByteArray(header.bszam, 8).trimmed());
    EXPECT_EQ(due, QStringList({QStringLiteral("VR2"), QStringLiteral("VR1")}));

    QStringList scheduled;
    uint8_t scheduleKey[255] = {};
    // One day after R3's date, so R3 is passed over. The key is the raw double, and the walk runs
    // to the end of the file.
    const double from = double(QDate(1899, 12, 30).daysTo(QDate(2007, 4, 2)));
    std::memcpy(scheduleKey, &from, sizeof from);
    schema::DISZPO_Record schedule{};
    for (bool on = man_.Diszpo()->btrv(op::kGetGreaterOrEqual, &schedule, kScheduleDateKey, scheduleKey); on;
         on = man_.Diszpo()->btrv(op::kGetNext, &schedule, kScheduleDateKey, scheduleKey))
        scheduled << QString::fromLatin1(QByteArray(schedule.rszam, 8).trimmed());
    // R2 of 4.20 comes before R1 of 5.2, the reverse of the order of their numbers.
    EXPECT_EQ(scheduled, QStringList({QStringLiteral("R2"), QStringLiteral("R1")}));
}

} // namespace
