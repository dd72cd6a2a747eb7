// The operator sheet's rules: the SIM card code of a phone number, where the
// marked sheet goes, and the second operator's export in the row layout.
#include "app/invoicing/mobile/rules/OperatorSheet.h"

#include "base/core/Exceptions.h"
#include "base/sheet/TF1Book6.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

namespace {

TEST(OperatorSheetTest, APhoneNumberGivesItsSimCardsForeignCode)
{
    struct Case {
        const char* id;
        const char* phone;
        const char* code;
    } cases[] = {
        {"area code in brackets, blanks between the groups", "(30) 123 4567", "36301234567"},
        {"blanks around", "  (20)9876543 ", "36209876543"},
        {"digits only", "701112222", "36701112222"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mobile::SimForeignCode(QString::fromUtf8(c.phone)), QByteArray(c.code).leftJustified(15, ' '))
            << c.id;
}

TEST(OperatorSheetTest, TheMarkedSheetGoesBesideItsSourceNeverOverIt)
{
    struct Case {
        const char* id;
        const char* source;
        const char* marked;
    } cases[] = {
        {"output becomes result", "/adat/mobil/szamla_output.xlsx", "/adat/mobil/szamla_result.xlsx"},
        {"in any case, every one", "/adat/Output-OUTPUT.xls", "/adat/result-result.xls"},
        {"a name without output", "/adat/mobil/november.xlsx", "/adat/mobil/november-result.xlsx"},
        {"a name without extension", "/adat/november", "/adat/november-result"},
        {"the folder is not renamed", "/output/november.xlsx", "/output/november-result.xlsx"},
    };
    for (const Case& c : cases) {
        const QString marked = mobile::MarkedSheetName(QString::fromUtf8(c.source));
        EXPECT_EQ(marked, QString::fromUtf8(c.marked)) << c.id;
        EXPECT_NE(marked, QString::fromUtf8(c.source)) << c.id;
    }
}

TEST(OperatorSheetTest, TheSecondLayoutIsWrittenInTheRowsOfTheFirst)
{
    TF1Book6 source;
    source.SetNumSheets(3);
    source.SetSheet(1);
    source.SetText(2, 3, QStringLiteral("PN-2026/11"));
    source.SetSheet(3);
    source.SetText(4, 2, QStringLiteral("Telefonszám"));
    source.SetText(5, 2, QStringLiteral("301234567"));
    source.SetNumber(5, 3, 1000);
    source.SetNumber(5, 4, 270.5);
    source.SetText(6, 2, QStringLiteral("2098765432"));  // one digit too many: cut to seven
    source.SetNumber(6, 3, 50);
    TF1Book6 target;
    EXPECT_EQ(mobile::ConvertSecondLayout(source, target), QStringLiteral("PN-2026/11"));
    EXPECT_EQ(target.Text(6, 4), QStringLiteral("(30)1234567"));
    EXPECT_DOUBLE_EQ(target.Number(6, 8), 1270.5);
    EXPECT_EQ(target.Text(7, 4), QStringLiteral("(20)9876543"));
    EXPECT_DOUBLE_EQ(target.Number(7, 8), 50);
    EXPECT_TRUE(target.Text(6, 9).isEmpty()) << "no tax column";
    EXPECT_EQ(mobile::DataRowsEnd(target), 8);
}

// The export's rows end at the first without a phone number: a note far
// below them (the sheet's last row) brings no rows of empty phones.
TEST(OperatorSheetTest, TheSecondLayoutEndsAtTheFirstRowWithoutAPhone)
{
    TF1Book6 source;
    source.SetNumSheets(3);
    source.SetSheet(3);
    source.SetText(5, 2, QStringLiteral("301234567"));
    source.SetNumber(5, 3, 1000);
    source.SetNumber(6, 3, 99);  // an amount without its phone ends the rows
    source.SetText(7, 2, QStringLiteral("209876543"));
    source.SetText(100000, 1, QStringLiteral("Összesen"));
    TF1Book6 target;
    mobile::ConvertSecondLayout(source, target);
    EXPECT_EQ(target.Text(6, 4), QStringLiteral("(30)1234567"));
    EXPECT_EQ(mobile::DataRowsEnd(target), 7);
    EXPECT_LT(target.LastRow(), 7);
}

TEST(OperatorSheetTest, AnExportWithoutItsPhoneSheetIsRefused)
{
    TTestInstallation installation;  // the message table
    TF1Book6 source;
    TF1Book6 target;
    EXPECT_THROW(mobile::ConvertSecondLayout(source, target), EBorvikaException);
    EXPECT_EQ(mobile::DataRowsEnd(target), 6);
}

} // namespace
