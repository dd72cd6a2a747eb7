#include "base/records/FilterCompiler.h"

#include "base/records/TopFileExceptions.h"
#include "tests/base/records/DictionaryBuilder.h"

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
        {"(stat<=1) or (btip=1)", 6, 2},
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

// The field list the dictionary gives a table of the fields named.
TVarSet DictionaryFields(std::vector<DictionaryBuilder::Field> list)
{
    const QByteArray bytes = DictionaryBuilder().Table("PROBA", std::move(list)).Bytes();
    std::array<uint8_t, dict::kEntrySize> entry{};
    std::memcpy(entry.data(), bytes.constData(), entry.size());
    TVarSet fields;
    FillFieldList(entry, fields);
    return fields;
}

// Every field type: idx i(2) @0, szoveg s(10) @2, stat w(2) @12, ertek d(8) @14,
// ures c(0) @22, then one field of each type the engine cannot compare.
TVarSet EveryType()
{
    return DictionaryFields({{"idx", 'i', 1}, {"szoveg", 's', 10}, {"stat", 'w', 1},
                             {"ertek", 'd', 1}, {"ures", 'c', 0}, {"hex", 'h', 4},
                             {"y", 'y', 1}, {"t", 't', 1}, {"f", 'f', 4}, {"r", 'r', 1},
                             {"m", 'm', 1}, {"e", 'e', 1}, {"rovid", 's', 1}});
}

// Each value fills exactly its term's length, whatever ConvertField writes
// for the field's type.
TEST(FilterCompiler, ValuesFillExactlyTheirTermsLength)
{
    struct Case {
        const char* text;
        uint16_t length;
        QByteArray value;
    };
    const Case cases[] = {
        {"(idx=5)", 2, QByteArray("\x05\x00", 2)},
        {"(idx=-2)", 2, QByteArray("\xfe\xff", 2)},
        {"(szoveg='abcdefghij')", 10, QByteArray("\x09" "abcdefghi")},
        {"(szoveg='ab')", 10, QByteArray("\x02" "ab\0\0\0\0\0\0\0", 10)},
        {"(stat LIKE '5')", 1, QByteArray("\x05")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<uint8_t> bytes = CompileFilter(QString::fromUtf8(c.text), EveryType(), 60);
        ASSERT_EQ(Word(bytes, 6), 1);
        EXPECT_EQ(Word(bytes, 9), c.length);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()) + 15, c.length), c.value);
        EXPECT_EQ(bytes.size(), 8u + 7u + c.length + 8u);
    }
}

// What the engine refuses with status 62 is refused when compiling.
TEST(FilterCompiler, TermsTheEngineRefusesAreCompileErrors)
{
    for (const char* text :
         {"(hex='01')", "(ertek LIKE '5')", "(ures='')", "(ures=1)", "(y=1)", "(t='2020.01.01')",
          "(f=1)", "(r=1)", "(m=1)", "(e=1)", "(rovid='a')", "(idx=1) XOR (stat=1)",
          "(idx=1) xor (stat=1)", "(idx=1) , (stat=1)", "(stat LIKE '123')",
          "(szoveg LIKE '__________x')"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(CompileFilter(QString::fromUtf8(text), EveryType(), 60), TopFileException);
    }
}

TEST(FilterCompiler, AnEmptyLikeAfterTheLastTermEndsTheChain)
{
    const auto terms = Compile("(stat=1) and (nev LIKE '')");
    ASSERT_EQ(terms.size(), 1u);
    EXPECT_EQ(terms[0].connector, 0);
}

TEST(FilterCompiler, AFilterTooLongForTheEnginesBufferIsRefused)
{
    QString text = QStringLiteral("(stat=1)");
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral(" and (stat=1)");
    EXPECT_THROW(CompileFilter(text, Fixture(), 29), TopFileException);
}

} // namespace
