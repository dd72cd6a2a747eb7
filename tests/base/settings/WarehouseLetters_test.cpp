/*
 * Checks the mapping between one-letter codes and six-character warehouse codes, from parsing its
 * text to filling a record. Some of the functions take the mapping text as an argument. The others
 * read raktstr and defrakt from the shared Sysr() object, which the fixture sets before each of
 * its tests and resets afterwards, so a new test of those functions belongs in the fixture.
 */
#include "base/settings/WarehouseLetters.h"

#include "base/core/TSysr.h"
#include "schema/records/CTORZS.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(WarehouseLetters, BothFormsOfTheTextAreRead)
{
    struct Case {
        const char* map;
        std::vector<std::pair<char, const char*>> pairs;
    };
    const Case cases[] = {
        {"A[KOZP]B[SZEGED]", {{'A', "KOZP"}, {'B', "SZEGED"}}},
        {"A:123456, B:654321", {{'A', "123456"}, {'B', "654321"}}},
        {"A:123456,B=654321", {{'A', "123456"}, {'B', "654321"}}},
        {" A : 1 2 3 , B:9, C:77", {{'A', "123"}, {'C', "77"}}},  // "B:9" is under 4 characters
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const std::vector<TWarehouseLetter> pairs = WarehouseLetters(c.map);
        // The sizes must match before the loop, which indexes the expected pairs with the same i.
        ASSERT_EQ(pairs.size(), c.pairs.size());
        for (size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_EQ(pairs[i].Letter, c.pairs[i].first);
            EXPECT_EQ(pairs[i].Code, QByteArray(c.pairs[i].second));
        }
    }
    EXPECT_EQ(WarehouseOfLetterIn("A:123456, B:654321", 'B'), QByteArray("654321"));
    EXPECT_EQ(LetterOfWarehouseIn("A:123456, B:654321", "123456"), 'A');
    // The parser gives KOZP as four characters, while this lookup pads it with blanks to the six
    // that a record holds.
    EXPECT_EQ(WarehouseOfLetterIn("A[KOZP]", 'A'), QByteArray("KOZP  "));
}

class WarehouseLetterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Sysr().raktstr = QStringLiteral("A[KOZP]B[SZEGED]");
        Sysr().defrakt = true;
    }
    void TearDown() override { Sysr() = TSysr(); }
};

TEST_F(WarehouseLetterTest, ALetterIsFoundOnlyForAMappedWarehouseWithTheLettersOn)
{
    struct Case {
        bool defrakt;
        const char* warehouse;
        char letter;
    };
    // KOZ is just the beginning of the mapped KOZP and must not match. With defrakt off even the
    // mapped codes give a blank letter.
    for (const Case& c : {Case{true, "KOZP  ", 'A'}, Case{true, "SZEGED", 'B'},
                          Case{true, "PEST  ", ' '}, Case{true, "KOZ   ", ' '},
                          Case{false, "KOZP  ", ' '}, Case{false, "SZEGED", ' '}}) {
        Sysr().defrakt = c.defrakt;
        EXPECT_EQ(GetWarehouseLetter(c.warehouse), c.letter) << c.warehouse << " " << c.defrakt;
    }
}

TEST_F(WarehouseLetterTest, TheWarehouseOfALetterIsGivenWhateverTheSwitchSays)
{
    Sysr().defrakt = false;
    char warehouse[6];
    // The result fills the six bytes with no closing zero, so the checks pass the length 6
    // themselves.
    GetWarehouseOfLetter('B', warehouse);
    EXPECT_EQ(QByteArray(warehouse, 6), QByteArray("SZEGED"));
    GetWarehouseOfLetter('A', warehouse);
    EXPECT_EQ(QByteArray(warehouse, 6), QByteArray("KOZP  "));
    // On the first round the buffer still holds KOZP from the call before, so six blanks prove
    // that an unmapped letter overwrites it.
    for (char unmapped : {'C', ' ', '\0'}) {
        GetWarehouseOfLetter(unmapped, warehouse);
        EXPECT_EQ(QByteArray(warehouse, 6), QByteArray(6, ' ')) << int(unmapped);
    }
}

TEST_F(WarehouseLetterTest, OnlyABlankWarehouseIsFilledFromALetter)
{
    struct Case {
        bool defrakt;
        const char* before;
        char letter;
        const char* after;
    };
    for (const Case& c : {Case{true, "      ", 'B', "SZEGED"}, Case{true, "KOZP  ", 'B', "KOZP  "},
                          Case{true, "      ", ' ', "      "}, Case{true, "      ", '\0', "      "},
                          Case{true, "      ", 'C', "      "}, Case{false, "      ", 'B', "      "}}) {
        Sysr().defrakt = c.defrakt;
        schema::CTORZS_Record article{};
        // A filler of x in the other fields makes a stray write into them show up in the
        // comparison below.
        std::memset(&article, 'x', sizeof article);
        std::memcpy(article.rkod, c.before, 6);
        const schema::CTORZS_Record before = article;
        FillWarehouseFromLetter(article, c.letter);
        EXPECT_EQ(QByteArray(article.rkod, 6), QByteArray(c.after)) << c.before << int(c.letter);
        // Nothing but the warehouse changes.
        std::memcpy(article.rkod, before.rkod, 6);
        EXPECT_EQ(std::memcmp(&article, &before, sizeof article), 0);
    }
}

} // namespace
