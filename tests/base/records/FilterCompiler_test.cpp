#include "base/records/FilterCompiler.h"

#include "base/records/TopFileExceptions.h"

#include <gtest/gtest.h>

namespace {

// stat w(2) @0, btip b(1) @2, nev c(10) @3, kod c(5) @13, bdatum b(3) @18, ertek d(8) @21
TVarSet Fixture()
{
    TVarSet fields;
    const struct {
        const char* name;
        char type;
        uint16_t size;
        uint8_t engineType;
    } list[] = {{"stat", 'w', 2, 14}, {"btip", 'b', 1, 0}, {"nev", 'c', 10, 0},
                {"kod", 'c', 5, 0},   {"bdatum", 'b', 3, 0}, {"ertek", 'd', 8, 2}};
    uint16_t position = 1;
    for (const auto& f : list) {
        TColumnRecord& field = fields.Items[fields.Count++];
        field.Name = QLatin1String(f.name);
        field.Type = f.type;
        field.Size = f.size;
        field.EngineType = f.engineType;
        field.Position = position;
        position = static_cast<uint16_t>(position + f.size);
    }
    return fields;
}

struct Term {
    uint8_t type;
    uint16_t length;
    uint16_t offset;
    uint8_t comparison;
    uint8_t connector;
    QByteArray value;
};

uint16_t Word(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::vector<Term> Terms(const std::vector<uint8_t>& bytes)
{
    EXPECT_EQ(Word(bytes, 0), bytes.size());
    EXPECT_EQ(bytes[2], 'E');
    EXPECT_EQ(bytes[3], 'G');
    EXPECT_EQ(Word(bytes, 4), 32767);
    std::vector<Term> terms(Word(bytes, 6));
    size_t at = 8;
    for (Term& term : terms) {
        term.type = bytes[at];
        term.length = Word(bytes, at + 1);
        term.offset = Word(bytes, at + 3);
        term.comparison = bytes[at + 5];
        term.connector = bytes[at + 6];
        term.value = QByteArray(reinterpret_cast<const char*>(bytes.data() + at + 7), term.length);
        at += 7u + term.length;
    }
    // The extractor: one record of the whole record length from offset 0.
    EXPECT_EQ(Word(bytes, at), 1);
    EXPECT_EQ(Word(bytes, at + 2), 1);
    EXPECT_EQ(Word(bytes, at + 4), 29);
    EXPECT_EQ(Word(bytes, at + 6), 0);
    EXPECT_EQ(at + 8, bytes.size());
    return terms;
}

std::vector<Term> Compile(const char* text)
{
    return Terms(CompileFilter(QString::fromUtf8(text), Fixture(), 29));
}

TEST(FilterCompiler, TwoConditionsJoinedByAnd)
{
    const auto terms = Compile("(stat>0) and (btip=12)");
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].type, 14);
    EXPECT_EQ(terms[0].length, 2);
    EXPECT_EQ(terms[0].offset, 0);
    EXPECT_EQ(terms[0].comparison, 2);
    EXPECT_EQ(terms[0].connector, 1);
    EXPECT_EQ(terms[0].value, QByteArray("\0\0", 2));
    EXPECT_EQ(terms[1].offset, 2);
    EXPECT_EQ(terms[1].comparison, 1);
    EXPECT_EQ(terms[1].connector, 0);
    EXPECT_EQ(terms[1].value, QByteArray("\x0c"));
}

TEST(FilterCompiler, OperatorsAndConnectors)
{
    struct Case {
        const char* text;
        uint8_t comparison;
        uint8_t connector;
    };
    const Case cases[] = {
        {"(stat=1) OR (btip=1)", 1, 2},  {"(stat<>1) and (btip=1)", 4, 1},
        {"(stat<=1) or (btip=1)", 6, 2}, {"(stat>=1) XOR (btip=1)", 5, 0},
        {"(stat<1) and (btip=1)", 3, 1}, {"(stat IS 1) and (btip=1)", 1, 1},
        {"(stat is 1) and (btip=1)", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto terms = Compile(c.text);
        ASSERT_EQ(terms.size(), 2u);
        EXPECT_EQ(terms[0].comparison, c.comparison);
        EXPECT_EQ(terms[0].connector, c.connector);
    }
}

TEST(FilterCompiler, QuotedTextComparesTheWholeBlankPaddedField)
{
    const auto terms = Compile("(nev='A B')");
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].length, 10);
    EXPECT_EQ(terms[0].offset, 3);
    EXPECT_EQ(terms[0].value, QByteArray("A B       "));
    EXPECT_EQ(Compile("(kod IS '123')")[0].value, Compile("(kod='123')")[0].value);
}

TEST(FilterCompiler, LikeBecomesPositionalEqualityTerms)
{
    auto terms = Compile("(nev LIKE 'AB_D')");
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].value, QByteArray("AB"));
    EXPECT_EQ(terms[0].offset, 3);
    EXPECT_EQ(terms[0].connector, 1);
    EXPECT_EQ(terms[1].value, QByteArray("D"));
    EXPECT_EQ(terms[1].offset, 6);
    EXPECT_EQ(terms[1].length, 1);
    EXPECT_EQ(terms[1].connector, 0);

    terms = Compile("(nev like '_B') or (stat=1)");
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_EQ(terms[0].value, QByteArray("B"));
    EXPECT_EQ(terms[0].offset, 4);
    EXPECT_EQ(terms[0].connector, 2);

    terms = Compile("(nev LIKE 'ABC')");
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].length, 3);
    EXPECT_EQ(terms[0].comparison, 1);

    EXPECT_TRUE(Compile("(nev LIKE '')").empty());
}

TEST(FilterCompiler, ThreeByteDateDropsTheCentury)
{
    const auto terms = Compile("(bdatum>='2007.05.31')");
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].value, QByteArray("\x07\x05\x1f"));
}

TEST(FilterCompiler, NumbersAreStoredInTheFieldsForm)
{
    const auto terms = Compile("(ertek>12,5)");
    ASSERT_EQ(terms.size(), 1u);
    double value = 0;
    std::memcpy(&value, terms[0].value.constData(), 8);
    EXPECT_DOUBLE_EQ(value, 12.5);
}

TEST(FilterCompiler, BadTextsRaise)
{
    for (const char* text : {"(nincs=1)", "(NEV='x')", "(nev LIKE '__')", "(stat 1)"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(CompileFilter(QString::fromUtf8(text), Fixture(), 29), TopFileException);
    }
}

} // namespace
