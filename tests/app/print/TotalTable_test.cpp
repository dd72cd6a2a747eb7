#include "app/print/TotalTable.h"

#include "base/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

QList<QByteArray> Lines(const QStringList& lines)
{
    QList<QByteArray> bytes;
    for (const QString& line : lines)
        bytes << ToCp1250(line);
    return bytes;
}

TEST(TotalTable, TheSectionOfTheLanguageUpToItsEnd)
{
    const TTotalTable table = ReadTotalTable(
        Lines({u"[TOTAL/ENG]"_qs, u"OTHER=total|Total"_qs, u"[END]"_qs, u"[TOTAL/HUN]"_qs,
               u"HOSSZUKODOK=subtotal|"_qs + QString(50, u'x'), u"OSSZ = total |Összesen"_qs, u"  [END]  "_qs,
               u"UTANA=total|nem"_qs, u"vége"_qs}),
        u"HUN"_qs);
    ASSERT_EQ(table.size(), 2);
    const TTotalLine& cut = table.at("HOSSZUKO");  // the code cut to 8
    EXPECT_TRUE(cut.subtotal);
    EXPECT_EQ(cut.caption, QString(40, u'x'));
    const TTotalLine& total = table.at("OSSZ    ");
    EXPECT_FALSE(total.subtotal);
    EXPECT_EQ(total.caption, u"Összesen"_qs);
    EXPECT_EQ(total.net, 0);
}

// The file's last line never counts: a section without "[END]" loses it.
TEST(TotalTable, TheLastLineOfTheFileIsNoEntry)
{
    const TTotalTable table =
        ReadTotalTable(Lines({u"[TOTAL/HUN]"_qs, u"EGY=total|Egy"_qs, u"KETTO=subtotal|Kettő"_qs}), u"HUN"_qs);
    ASSERT_EQ(table.size(), 1);
    EXPECT_TRUE(table.count("EGY     "));
    EXPECT_TRUE(ReadTotalTable(Lines({u"[TOTAL/ENG]"_qs, u"EGY=total|Egy"_qs, u"[END]"_qs}), u"HUN"_qs).empty());
}

} // namespace
