/*
 * Checks how rows of connector, field, operator and value become one filter text, first by
 * comparing the text and then by running it against a real file. BuildFilterText returns the text
 * through one argument and a refused value through the other, and the text is then handed to
 * SetWhere before the records are read.
 */
#include "base/lists/FilterRows.h"

#include "base/records/TTopFile.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <cstring>

namespace {

// Rows point at these fields instead of holding them, so the fields must outlive the rows. The
// type letter affects quoting: numbers for a 'b' field stay bare, values for a 'c' field are
// quoted.
const TFilterField kStat{QStringLiteral("stat"), 'b', QStringLiteral("Státusz")};
const TFilterField kBtip{QStringLiteral("btip"), 'b', QStringLiteral("Típus")};
const TFilterField kNev{QStringLiteral("nev"), 'c', QStringLiteral("Név")};

TEST(FilterRowsTest, RowsJoinIntoTheFilterText)
{
    struct Case {
        const char* name;
        std::vector<TFilterRow> rows;
        QString text;
    };
    // A connector only counts between two rows that are kept, so the first row kept loses its own.
    // Quoting also depends on the value: "5) OR (stat>0" is no number and is quoted even for a 'b'
    // field.
    const std::vector<Case> cases = {
        {"two rows joined by és",
         {{QString(), &kStat, QStringLiteral(">"), QStringLiteral("0")},
          {QStringLiteral("és"), &kBtip, QStringLiteral("="), QStringLiteral("12")}},
         QStringLiteral("(stat>0) AND (btip=12)")},
        {"vagy and a text value in quotes",
         {{QString(), &kNev, QStringLiteral("="), QStringLiteral("Kovács")},
          {QStringLiteral("vagy"), &kStat, QStringLiteral("<>"), QStringLiteral("0")}},
         QStringLiteral("(nev='Kovács') OR (stat<>0)")},
        {"a row without a connector is left out",
         {{QString(), &kStat, QStringLiteral(">"), QStringLiteral("0")},
          {QString(), &kBtip, QStringLiteral("="), QStringLiteral("12")}},
         QStringLiteral("(stat>0)")},
        {"a row without a field is left out, its connector too",
         {{QString(), nullptr, QStringLiteral(">"), QStringLiteral("0")},
          {QStringLiteral("és"), &kBtip, QStringLiteral("="), QStringLiteral("12")}},
         QStringLiteral("(btip=12)")},
        {"a number value with a parenthesis stays one value",
         {{QString(), &kStat, QStringLiteral("="), QStringLiteral("5) OR (stat>0")}},
         QStringLiteral("(stat='5) OR (stat>0')")},
        {"no rows",
         {},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        QString bad;
        EXPECT_TRUE(BuildFilterText(c.rows, text, bad));
        EXPECT_EQ(text, c.text);
    }
}

TEST(FilterRowsTest, AValueWithAQuoteIsRefused)
{
    QString text;
    QString bad;
    // Inside quotes this value would end the literal early and read as two conditions: nev='x') OR
    // (kod>'0'.
    EXPECT_FALSE(BuildFilterText({{QString(), &kNev, QStringLiteral("="), QStringLiteral("x') OR (kod>'0")}},
                                 text, bad));
    EXPECT_EQ(bad, QStringLiteral("x') OR (kod>'0"));
}

class FilterOnFileTest : public ListTest {};

TEST_F(FilterOnFileTest, AParenthesisInATypedValueMatchesOnlyThatValue)
{
    FillPartners(Installation(), 5);
    TTopFile file(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    Partner p{};
    uint8_t key[255] = {};
    file.DataLen = sizeof p;
    // The record is read first so that its other members keep their stored values when it is
    // written back.
    ASSERT_TRUE(file.btrv(12, &p, 0, key));
    // The name is padded with blanks and has no terminating zero; the 12 characters are the whole
    // typed value.
    std::memset(p.nev, ' ', sizeof p.nev);
    std::memcpy(p.nev, "A) OR (kod>0", 12);
    ASSERT_TRUE(file.btrv(3, &p, 0, key));

    // The row below points into this vector, so it has to stay alive and unchanged until the text
    // is built.
    const std::vector<TFilterField> fields = FilterFieldsOf(file);
    const auto nev = std::find_if(fields.begin(), fields.end(),
                                  [](const TFilterField& f) { return f.Name == QStringLiteral("nev"); });
    ASSERT_NE(nev, fields.end());
    EXPECT_EQ(nev->Caption, QStringLiteral("Név"));
    QString text;
    QString bad;
    ASSERT_TRUE(BuildFilterText({{QString(), &*nev, QStringLiteral("="), QStringLiteral("A) OR (kod>0")}},
                                text, bad));
    file.SetWhere(text);
    int found = 0;
    for (bool ok = file.btrv(1012, &p, 0, key); ok; ok = file.btrv(36, &p, 0, key))
        ++found;
    // Had the parenthesis been read as syntax, kod>0 could have let other partners through as
    // well.
    EXPECT_EQ(found, 1);
}

} // namespace
