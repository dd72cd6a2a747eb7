#include "base/core/DisplayLocale.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

constexpr QChar kNoBreakSpace = QChar(0x00A0);

TEST(DisplayLocale, ABareSettingShowsHungarianAndARealOneIsKept)
{
    const struct {
        const char* setting;
        QLocale::Language language;
    } cases[] = {
        {"", QLocale::Hungarian},
        {"C", QLocale::Hungarian},
        {"C.UTF-8", QLocale::Hungarian},
        {"POSIX", QLocale::Hungarian},
        {"xx_YY.UTF-8", QLocale::Hungarian},  // no such locale
        {"hu_HU.UTF-8", QLocale::Hungarian},
        {"en_US.UTF-8", QLocale::English},
        {"de_DE@euro", QLocale::German},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayLocaleFor(QString::fromLatin1(c.setting)).language(), c.language) << c.setting;
}

// One date form in the windows: a 3-byte date's converter text is drawn as
// a packed date's and a date field's ("2026.12.29").
TEST(DisplayLocale, AThreeByteDateIsDrawnWithItsCenturyAsAPackedDateIs)
{
    const struct {
        char type;
        const char* converted;
        const char* shown;
    } cases[] = {
        {'b', "26.12.29", "2026.12.29"},
        {'b', "85.01.05", "1985.01.05"},
        {'y', "79.06.15", "2079.06.15"},
        {'b', "00.00.00", "0000.00.00"},    // no date, as a packed date's
        {'b', "2027.01.06", "2027.01.06"},  // a packed date's text already
        {'y', "2027.01.06", "2027.01.06"},  // a date field's
        {'b', "12", "12"},                  // a number
        {'c', "26.12.29", "26.12.29"},      // a text field's own text
        {'b', "26.12.2", "26.12.2"},
        {'b', "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayedFieldText(c.type, QString::fromLatin1(c.converted)), QString::fromLatin1(c.shown))
            << c.type << " " << c.converted;
    PackedDate date;
    TPrfStdDates::StrToDatum(DisplayedFieldText('b', QStringLiteral("26.12.29")), date);
    EXPECT_EQ(TPrfStdDates::DatumToStr(date), QStringLiteral("2026.12.29")) << "what is drawn reads back";
    EXPECT_EQ(DisplayedDateTimeText(QDateTime(QDate(2026, 12, 29), QTime(9, 5, 30))),
              QStringLiteral("2026.12.29 09:05"));
    EXPECT_EQ(DisplayedDateTimeText(QDateTime()), QString());
    EXPECT_EQ(DisplayedDateText(QDate(1999, 1, 6)), QStringLiteral("1999.01.06"));
    EXPECT_EQ(DisplayedDateText(QDate()), QString());
}

TEST(DisplayLocale, AmountsShowWithHungarianSeparators)
{
    const QLocale saved;
    QLocale::setDefault(DisplayLocaleFor(QStringLiteral("C.UTF-8")));
    EXPECT_EQ(TPrfStdNumbers::FloatToNumStr(24900, 2), QStringLiteral("24") + kNoBreakSpace + QStringLiteral("900,00"));
    EXPECT_EQ(TPrfStdNumbers::FloatToFixed(-1234.5, 1), QStringLiteral("-1234,5"));
    // What is shown reads back.
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(TPrfStdNumbers::FloatToNumStr(1234567.25, 2)), 1234567.25);
    QLocale::setDefault(DisplayLocaleFor(QStringLiteral("en_US.UTF-8")));
    EXPECT_EQ(TPrfStdNumbers::FloatToNumStr(24900, 2), QStringLiteral("24,900.00"));
    QLocale::setDefault(saved);
}

TEST(DisplayLocale, AFloatFieldsConverterTextIsDrawnWithTheLocalesPointAndNothingElseChanges)
{
    const QLocale saved;
    const struct {
        const char* setting;
        char type;
        const char* converted;
        const char* shown;
    } cases[] = {
        {"C.UTF-8", 'n', "2490.00", "2490,00"},
        {"C.UTF-8", 'd', "-0.5", "-0,5"},
        {"C.UTF-8", 'd', "  12.25", "  12,25"},    // right-aligned by the converter
        {"C.UTF-8", 'l', "12.5", "12.5"},          // not a float field
        {"C.UTF-8", 'c', "A.B", "A.B"},
        {"C.UTF-8", 'd', "2\u00A0490,00", "2\u00A0490,00"},  // already the locale's
        {"C.UTF-8", 'd', "", ""},
        {"en_US.UTF-8", 'd', "2490.00", "2490.00"},
        {"de_DE.UTF-8", 'd', "2.490,00", "2.490,00"},  // grouped by '.': the window's own text
        {"de_DE.UTF-8", 'd', "1.2.3", "1.2.3"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(DisplayLocaleFor(QString::fromLatin1(c.setting)));
        EXPECT_EQ(DisplayedFieldText(c.type, QString::fromUtf8(c.converted)).toStdString(), c.shown)
            << c.setting << " " << c.converted;
    }
    QLocale::setDefault(saved);
}

TEST(DisplayLocale, ANumberAsShownOrTypedReadsBackAsTheConvertersText)
{
    const QLocale saved;
    const struct {
        const char* setting;
        char type;
        const char* shown;
        const char* value;
    } cases[] = {
        {"C.UTF-8", 'd', "1200,5", "1200.5"},
        {"C.UTF-8", 'd', "1200.5", "1200.5"},
        {"C.UTF-8", 'n', "1\u00A0200,50", "1200.50"},
        {"C.UTF-8", 'n', "1 200,50", "1200.50"},
        {"C.UTF-8", 'd', "-0,5", "-0.5"},
        {"C.UTF-8", 'd', "  12,25", "  12.25"},  // a padded text keeps its blanks
        {"C.UTF-8", 'd', "1.200,50", "1200.50"},  // both: the last one is the point
        {"en_US.UTF-8", 'd', "1,200.50", "1200.50"},
        {"en_US.UTF-8", 'd', "1200,5", "1200.5"},
        {"C.UTF-8", 'd', "1.2.3", "1.2.3"},  // no number: as it is
        {"C.UTF-8", 'd', "-", "-"},
        {"C.UTF-8", 'd', "", ""},
        {"C.UTF-8", 'l', "1 200", "1 200"},  // not a float field
        {"C.UTF-8", 's', "12,50", "12,50"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(DisplayLocaleFor(QString::fromLatin1(c.setting)));
        EXPECT_EQ(FieldValueText(c.type, QString::fromUtf8(c.shown)).toStdString(), c.value)
            << c.setting << " " << c.shown;
    }
    // Whatever the locale, the shown form of a converter's text reads back byte for byte.
    for (const char* setting : {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"}) {
        QLocale::setDefault(DisplayLocaleFor(QString::fromLatin1(setting)));
        for (const char* converted : {"2490.00", "-0.125", "  12.25", "0.000"})
            EXPECT_EQ(FieldValueText('n', DisplayedFieldText('n', QString::fromLatin1(converted))).toStdString(),
                      converted)
                << setting;
    }
    QLocale::setDefault(saved);
}


// The start names the system's zone file when TZ is unset, so local times are
// the same as before, and leaves a zone the user chose alone.
TEST(DisplayLocale, TheStartFixesAnUnsetTimeZoneToTheSameZoneAndKeepsAChosenOne)
{
    const QLocale saved;
    const QByteArray savedZone = qgetenv("TZ");
    const QDateTime summer = QDateTime::fromSecsSinceEpoch(1782000000);
    const QDateTime winter = QDateTime::fromSecsSinceEpoch(1798000000);
    qunsetenv("TZ");
    const int summerOffset = summer.toLocalTime().offsetFromUtc();
    const int winterOffset = winter.toLocalTime().offsetFromUtc();
    const QByteArray zoneId = QTimeZone::systemTimeZoneId();
    UseDisplayLocale();
    EXPECT_EQ(qgetenv("TZ"), QByteArrayLiteral(":/etc/localtime"));
    EXPECT_EQ(summer.toLocalTime().offsetFromUtc(), summerOffset);
    EXPECT_EQ(winter.toLocalTime().offsetFromUtc(), winterOffset);
    EXPECT_EQ(QTimeZone::systemTimeZoneId(), zoneId);
    qputenv("TZ", "Asia/Tokyo");
    UseDisplayLocale();
    EXPECT_EQ(qgetenv("TZ"), QByteArrayLiteral("Asia/Tokyo"));
    EXPECT_EQ(summer.toLocalTime().offsetFromUtc(), 9 * 3600);
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    QLocale::setDefault(saved);
}

} // namespace
