#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaTexts.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/KovaArrays.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaLists.h"
#include "tools/kova/helpers/KovaShared.h"
#include "tools/kova/helpers/KovaTextRoutines.h"
#include "tests/kit/TestApplication.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace kova::helpers;
namespace data = kova::data;

namespace {

QDateTime At(int y, int m, int d, int h = 0, int n = 0) { return QDateTime(QDate(y, m, d), QTime(h, n)); }

TEST(KovaDateTexts, ListAndEditTexts)
{
    struct Case {
        const char* id;
        QString got;
        QString expected;
    } cases[] = {
        {"edit text of no date, short", data::DateToEditText(QDateTime(), true), "0000.00.00"},
        {"edit text of a date, short", data::DateToEditText(At(2024, 3, 5), true), "03.05"},
        {"list text of a bare time", DateTimeToListText(false, At(1899, 12, 30, 10, 30)), ""},
        {"list text of the largest date", DateTimeToListText(true, At(9999, 12, 31, 23, 59)), ""},
        {"list text of no date", DateTimeToListText(false, QDateTime()), ""},
        {"list text long", DateTimeToListText(false, At(2024, 3, 5, 14, 7)), "2024.03.05 14:07"},
        {"list text short", DateTimeToListText(true, At(2024, 3, 5, 14, 7)), "03.05 14:07"},
        {"date list text", data::DateToListText(At(2024, 3, 5, 14, 7)), "2024.03.05"},
        {"date list text of the largest date", data::DateToListText(At(9999, 12, 31)), ""},
        {"hundred hours", data::MinutesToTimeText(6000), "100:00"},
        {"two hours five", data::MinutesToTimeText(125), "02:05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.id;
    EXPECT_FALSE(data::EditTextToDate(data::DateToEditText(QDateTime(), true)).isValid());
    EXPECT_TRUE(data::IsValidDateText(QStringLiteral("0000.00.00")));
    EXPECT_FALSE(data::IsValidDateText(QStringLiteral("2024.02-30"))) << "two different separators";
    EXPECT_FALSE(data::IsValidDateText(QStringLiteral("2024.02.30"))) << "no such day";
    EXPECT_EQ(data::TimeTextToMinutes(QStringLiteral("ab:30")), 30);
}

TEST(KovaDateTexts, EndTimesAndMinutes)
{
    EXPECT_EQ(TimeTextToEndTime(QStringLiteral("08:30")), QTime(8, 30, 59, 999));
    EXPECT_FALSE(TimeTextToEndTime(QStringLiteral("25:00")).isValid()) << "hour 25 is no time";
    EXPECT_FALSE(TimeTextToEndTime(QStringLiteral("12:60")).isValid());
    EXPECT_EQ(TimeTextToEndTime(QStringLiteral("ab:10")), QTime(0, 0, 59, 999)) << "no number: both parts 0";
    EXPECT_EQ(MinutesToDateTime(1500), At(1899, 12, 31, 1, 0));
    EXPECT_EQ(MinutesToDateTime(59), At(1899, 12, 30, 0, 59));
}

TEST(KovaDateTexts, WeekAndMonthRanges)
{
    struct Case {
        const char* id;
        TDateRange got;
        QDate first, last;
    } cases[] = {
        {"month of 14 December", MonthRangeOf(QDate(2026, 12, 14)), QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {"February of a leap year", MonthRangeOf(QDate(2024, 2, 29)), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"week of a Sunday", WeekRangeOf(QDate(2026, 12, 20)), QDate(2026, 12, 14), QDate(2026, 12, 20)},
        {"week of a Monday", WeekRangeOf(QDate(2026, 12, 14)), QDate(2026, 12, 14), QDate(2026, 12, 20)},
        {"week across the year", WeekRangeOf(QDate(2027, 1, 1)), QDate(2026, 12, 28), QDate(2027, 1, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.First, c.first) << c.id;
        EXPECT_EQ(c.got.Last, c.last) << c.id;
    }
    const TDateRange week = ThisWeekRange();
    EXPECT_EQ(week.First.dayOfWeek(), 1);
    EXPECT_TRUE(week.First <= QDate::currentDate() && QDate::currentDate() <= week.Last);
}

TEST(KovaTruthTexts, Expressions)
{
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"(T és F) T", false},   {"(T vagy F)", true},  {"(T", false},         {")T(", false},
        {"T) (T", false},        {"T", true},           {"F", false},          {"", false},
        {"T T", true},           {"T F", false},        {"T és T", true},      {"T ÉS F", false},
        {"F vagy T", true},      {"((T))", true},       {"T és (F vagy T)", true},
        {"(T és T) vagy F", true}, {"(F vagy F) és T", false}, {"T és F vagy T", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvalTruthExpression(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(ReplacePatterns(QStringLiteral("T T"), {QStringLiteral("T T")}, {}), QString());
}

TEST(KovaTextRoutines, CountingFindingAndNumbers)
{
    EXPECT_EQ(CountSubstrings(QStringLiteral("("), QStringLiteral("((a)(")), 3);
    EXPECT_EQ(CountSubstrings(QStringLiteral("ab"), QStringLiteral("aabb")), 2) << "taking one out makes the next";
    EXPECT_EQ(CountSubstrings(QString(), QStringLiteral("abc")), 0);
    EXPECT_EQ(LastPosBefore(5, QStringLiteral("a"), QStringLiteral("banana")), 4);
    EXPECT_EQ(LastPosBefore(1, QStringLiteral("a"), QStringLiteral("banana")), 0);
    EXPECT_EQ(LastPosBefore(10, QStringLiteral("na"), QStringLiteral("banana")), 5);
    EXPECT_EQ(LastPosBefore(6, QStringLiteral("A"), QStringLiteral("banana")), 0) << "case counts";
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("2.25")), 2.25);
    EXPECT_DOUBLE_EQ(TextToFloat(QStringLiteral("kettő")), 0);
    EXPECT_EQ(PixelsToTwips(96, 100), 1500);
    EXPECT_EQ(TwipsToPixels(96, 1500), 100);
}

TEST(KovaTextRoutines, ScrambleTwiceGivesTheText)
{
    for (const QString& text : {QStringLiteral("titok123"), QStringLiteral("Árvíztűrő tükörfúrógép!"), QString(),
                                QStringLiteral("\U0001F600 jel")}) {
        const QString scrambled = ScrambleText(text);
        EXPECT_EQ(ScrambleText(scrambled), text);
        if (!text.isEmpty()) {
            EXPECT_NE(scrambled, text);
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isPrint() && text[i].unicode() < 0x80) {
                EXPECT_TRUE(scrambled[i].unicode() >= 0x20) << "a printable character stays one";
            }
        }
    }
}

TEST(KovaTextRoutines, UniqueFileNamesAreMadeOnceEach)
{
    QTemporaryDir folder;
    QFile taken(folder.filePath(QStringLiteral("ml0001.doc")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QString next = MakeUniqueFileName(folder.path(), QStringLiteral("ml"), QStringLiteral(".doc"));
    EXPECT_EQ(next, folder.filePath(QStringLiteral("ml0002.doc")));
    EXPECT_TRUE(QFile::exists(next)) << "made at once";
    EXPECT_EQ(MakeUniqueFileName(folder.path() + u'/', QStringLiteral("ml"), QStringLiteral(".doc")),
              folder.filePath(QStringLiteral("ml0003.doc")));

    // Many takers at once never share a number.
    std::mutex lock;
    QSet<QString> names;
    std::vector<std::thread> takers;
    for (int t = 0; t < 4; ++t)
        takers.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                const QString name = MakeUniqueFileName(folder.path(), QStringLiteral("x"), QStringLiteral(".tmp"));
                const std::lock_guard<std::mutex> held(lock);
                names.insert(name);
            }
        });
    for (std::thread& taker : takers)
        taker.join();
    EXPECT_EQ(names.size(), 100);

    EXPECT_THROW(MakeUniqueFileName(folder.filePath(QStringLiteral("nincs")), QStringLiteral("ml"), QStringLiteral(".doc")),
                 data::EKovaException);
}

TEST(KovaLists, RecentListsKeepTheNewestFirst)
{
    const QStringList abc{"a", "b", "c"};
    struct Case {
        const char* id;
        QString text;
        int maximum;
        QStringList expected;
    } cases[] = {
        {"an entry again moves to the top", "b", 3, {"b", "a", "c"}},
        {"blanks change nothing", "   ", 3, abc},
        {"the empty text changes nothing", "", 3, abc},
        {"a new one pushes the last off", "d", 3, {"d", "a", "b"}},
        {"the list's own comparison", "B", 4, {"B", "a", "b", "c"}},
        {"a lower maximum cuts", "a", 2, {"a", "b"}},
    };
    for (const Case& c : cases) {
        QStringList list = abc;
        AddToRecentList(list, c.text, c.maximum);
        EXPECT_EQ(list, c.expected) << c.id;
    }
}

TEST(KovaLists, BinarySearch)
{
    const std::function<int(const int&, const int&)> compare = [](const int& key, const int& element) {
        return key < element ? -1 : key > element ? 1 : 0;
    };
    EXPECT_EQ(BinarySearchList(QList<int>{}, 3, compare), -1);
    EXPECT_EQ(BinarySearchList(QList<int>{5}, 3, compare), -1) << "one element that differs";
    EXPECT_EQ(BinarySearchList(QList<int>{5}, 5, compare), 0);
    const QList<int> odd{1, 3, 5, 7, 9, 11, 13};
    for (int i = 0; i < odd.size(); ++i)
        EXPECT_EQ(BinarySearchList(odd, odd[i], compare), i) << odd[i];
    for (int missing : {0, 2, 4, 6, 8, 10, 12, 14})
        EXPECT_EQ(BinarySearchList(odd, missing, compare), -1) << missing;
    const QList<int> two{2, 4};
    EXPECT_EQ(BinarySearchList(two, 3, compare), -1);
}

QByteArray Int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

TEST(KovaArrays, RoundTripsAndDamagedCounts)
{
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    WriteStringArray(stream, {"első", "", "Űrlap"});
    WriteIntArray(stream, {0, -1, 2147483647});
    WriteBoolArray(stream, {true, false, true});
    WriteStringArray(stream, {"utolsó"});
    stream.seek(0);
    EXPECT_EQ(ReadStringArray(stream), (QStringList{"első", "", "Űrlap"}));
    EXPECT_EQ(ReadIntArray(stream), (QList<qint32>{0, -1, 2147483647}));
    EXPECT_EQ(ReadBoolArray(stream), (QList<bool>{true, false, true}));
    EXPECT_EQ(ReadStringArray(stream), QStringList{"utolsó"}) << "the last string ends at the stream's end";
    EXPECT_TRUE(stream.atEnd());

    struct Case {
        const char* id;
        QByteArray bytes;
        QStringList strings;
    } cases[] = {
        {"a negative count", Int32(-5) + Int32(1) + "x", {}},
        {"a count past the bytes left", Int32(1000000000) + Int32(1) + "x", {}},
        {"a length past the end", Int32(2) + Int32(1) + "x" + Int32(99) + "yz", {"x", ""}},
        {"nothing at all", QByteArray(), {}},
    };
    for (const Case& c : cases) {
        QBuffer damaged;
        damaged.setData(c.bytes);
        damaged.open(QIODevice::ReadOnly);
        EXPECT_EQ(ReadStringArray(damaged), c.strings) << c.id;
    }
    for (const QByteArray& bytes : {Int32(-1), Int32(3) + Int32(7), Int32(0x7fffffff)}) {
        QBuffer damaged;
        damaged.setData(bytes);
        damaged.open(QIODevice::ReadOnly);
        EXPECT_TRUE(ReadIntArray(damaged).isEmpty());
        damaged.seek(0);
        EXPECT_TRUE(ReadBoolArray(damaged).size() <= 4);
    }
}

TEST(KovaFiles, TimesAndSizes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("a.txt"));
    EXPECT_FALSE(FileDateTime(path).isValid());
    EXPECT_EQ(FileSizeOf(path), -1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    EXPECT_EQ(FileSizeOf(path), 5);
    EXPECT_LE(qAbs(FileDateTime(path).secsTo(QDateTime::currentDateTime())), 60);
}

TEST(KovaShared, ScratchObjectsServeTheWindowThreadOnly)
{
    TestApplication();
    EXPECT_EQ(&SharedXStream(), &SharedXStream());
    EXPECT_EQ(&SharedStringList(), &SharedStringList());
    bool streamRefused = false, listRefused = false;
    std::thread worker([&] {
        try {
            SharedXStream();
        } catch (const data::EKovaAssertion&) {
            streamRefused = true;
        }
        try {
            SharedStringList();
        } catch (const data::EKovaAssertion&) {
            listRefused = true;
        }
    });
    worker.join();
    EXPECT_TRUE(streamRefused);
    EXPECT_TRUE(listRefused);
}

}  // namespace
