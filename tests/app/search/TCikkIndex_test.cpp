/*
 * Tests the article index: how names and codes are split into words, how several terms are
 * combined, what a result row carries, and how the index follows changed, missing and deleted
 * articles. The fixture stores six articles whose names differ in separators, case and word
 * endings, one of them void. Each test adds what it needs and then calls Articles, which builds
 * the index from the files as they are at that moment. From then on the index changes only through
 * ReindexCode and DeleteCode, so a test that edits a record must call one of them to see the
 * effect.
 */
#include "tests/app/search/IndexFixture.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "engine/btrcall.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"

#include <cstring>

namespace {

// Row fields have a fixed width and need not end in a zero byte, so the size has to be passed
// along.
QString Field(const char* bytes, int size)
{
    return FromCp1250(QByteArrayView(bytes, size)).trimmed();
}

class ArticleIndexTest : public IndexTest {
protected:
    void SetUp() override
    {
        IndexTest::SetUp();
        Insert(QStringLiteral("CTORZS07.BDT"), MakeArticle(QStringLiteral("A1"), QStringLiteral("Ház, kert")));
        Insert(QStringLiteral("CTORZS07.BDT"), MakeArticle(QStringLiteral("A2"), QStringLiteral("házak")));
        Insert(QStringLiteral("CTORZS07.BDT"), MakeArticle(QStringLiteral("ABC-123"), QStringLiteral("csavar")));
        Insert(QStringLiteral("CTORZS07.BDT"), MakeArticle(QStringLiteral("C6"), QStringLiteral("csavar M6;M6x")));
        Insert(QStringLiteral("CTORZS07.BDT"), MakeArticle(QStringLiteral("C8"), QStringLiteral("Csavar.M8")));
        schema::CTORZS_Record voided = MakeArticle(QStringLiteral("V1"), QStringLiteral("csavar m6 régi"));
        // A stat of 0 makes the article void. It shares "csavar" and "m6" with others, so it would
        // show up in their results if it were indexed.
        voided.stat = 0;
        Insert(QStringLiteral("CTORZS07.BDT"), voided);
    }
};

TEST_F(ArticleIndexTest, WordsAreFoundWholeOrByPrefixWhateverTheirCase)
{
    TCikkIndex& index = Articles();
    const struct {
        const char* Text;
        QStringList Codes;
    } cases[] = {
        {"ház", {"A1"}},
        {"HÁZ", {"A1"}},
        {"ház*", {"A1", "A2"}},
        {"kert", {"A1"}},
        {"abc", {"ABC-123"}},  // the code is split into words as well
        {"123", {"ABC-123"}},
        {"m8", {"C8"}},        // "." separates
        {"m6x", {"C6"}},       // ";" separates
        {"ha", {}},
        {"csavar", {"ABC-123", "C6", "C8"}},  // never the void one
    };
    // Without a star the whole word must match: "ház" does not find "házak", and "ha" finds
    // nothing although two names begin with it.
    for (const auto& c : cases) {
        index.FindText(QString::fromUtf8(c.Text));
        EXPECT_EQ(Codes(index), c.Codes) << c.Text;
    }
}

TEST_F(ArticleIndexTest, AStarAloneIsRefused)
{
    TCikkIndex& index = Articles();
    try {
        index.FindText(QStringLiteral("*"));
        // FAIL records the failure and returns, so it is reached only if the search accepts the
        // star.
        FAIL() << "no exception";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Érvénytelen keresési feltétel: *"));
    }
}

TEST_F(ArticleIndexTest, EveryTermMustFindTheArticleAndEachArticleComesOnce)
{
    TCikkIndex& index = Articles();
    // C6 matches the second term through two words but is listed once. V1 also has both words in
    // its name and stays out because it is void.
    index.FindAllTerms({QStringLiteral("csavar"), QStringLiteral("m6*")});  // C6 by "m6" and "m6x"
    EXPECT_EQ(Codes(index), QStringList{QStringLiteral("C6")});
    index.FindAllTerms({QStringLiteral("csavar"), QStringLiteral("")});  // an empty term finds nothing
    // The empty term does not count as fulfilled by every article; it empties the whole result.
    EXPECT_TRUE(index.Results().isEmpty());
}

TEST_F(ArticleIndexTest, TermsAreMatchedByArticleNotByName)
{
    Insert(QStringLiteral("CTORZS07.BDT"), MakeArticle(QStringLiteral("D1"), QStringLiteral("Dugó")));
    schema::CTORZS_Record twin = MakeArticle(QStringLiteral("D2"), QStringLiteral("Dugó"));
    Put(twin.ikod, QStringLiteral("piros"));  // D2 alone has the word "piros"
    Insert(QStringLiteral("CTORZS07.BDT"), twin);
    TCikkIndex& index = Articles();
    index.FindText(QStringLiteral("piros"));
    ASSERT_TRUE(index.Results().isEmpty());  // the foreign code is no word source
    // Both articles have the word "dugó", but "d2" comes only from the code of the second.
    // Combining the terms by name would let D1 through as well.
    index.FindAllTerms({QStringLiteral("dugó"), QStringLiteral("d2")});
    EXPECT_EQ(Codes(index), QStringList{QStringLiteral("D2")});
}

TEST_F(ArticleIndexTest, TheRowCarriesForeignCodeTechnicalTextAndMainSupplier)
{
    schema::CTKIEG_Record extension{};
    Put(extension.ckod, QStringLiteral("C6"));
    Put(extension.szoveg, QStringLiteral("horganyzott acél"));
    Insert(QStringLiteral("CTKIEG07.BDT"), extension);
    schema::SZALIT_Record other;
    std::memset(&other, ' ', sizeof other);
    Put(other.cikk, QStringLiteral("C6"));
    // The supplier line with fo 0 is the main one. This line has 1 and is inserted first, so being
    // stored first does not make a supplier the main one.
    other.fo = 1;
    Put(other.szallito, QStringLiteral("S2"));
    Put(other.sznev, QStringLiteral("Mellékszállító neve"));
    Insert(QStringLiteral("SZALIT07.BDT"), other);
    // The copy keeps the article code; the flag and the supplier's own fields are replaced.
    schema::SZALIT_Record main = other;
    main.fo = 0;
    Put(main.szallito, QStringLiteral("S1"));
    Put(main.szkod, QStringLiteral("SZK-6"));
    Put(main.sznev, QStringLiteral("Facsavar hatos"));
    Insert(QStringLiteral("SZALIT07.BDT"), main);
    schema::VEVOKX_Record customer;
    std::memset(&customer, ' ', sizeof customer);
    Put(customer.cikk, QStringLiteral("C6"));
    customer.fo = 0;
    Put(customer.vevo, QStringLiteral("V1"));
    Put(customer.sznev, QStringLiteral("Vevői megnevezés"));
    Insert(QStringLiteral("VEVOKX07.BDT"), customer);
    TCikkIndex& index = Articles();

    // One word each from the extension text, the main supplier, the other supplier and the
    // customer. All of them find the article, although the row shows only the main supplier.
    for (const char* word : {"horganyzott", "facsavar", "mellékszállító", "vevői"}) {
        index.FindText(QString::fromUtf8(word));
        EXPECT_EQ(Codes(index), QStringList{QStringLiteral("C6")}) << word;
    }
    index.FindText(QStringLiteral("c6"));
    ASSERT_EQ(index.Results().size(), 1);
    const TCikkIndexRow& row = TCikkIndex::Row(index.Results().first());
    EXPECT_EQ(index.Results().first().Caption, QStringLiteral("csavar M6;M6x"));
    EXPECT_EQ(Field(row.ForeignCode, 15), QStringLiteral("I-C6"));
    EXPECT_EQ(Field(row.Description, 50), QStringLiteral("horganyzott acél"));
    EXPECT_EQ(Field(row.SupplierCode, 15), QStringLiteral("SZK-6"));
    EXPECT_EQ(Field(row.SupplierName, 50), QStringLiteral("Facsavar hatos"));

    index.FindText(QStringLiteral("m8"));  // no extension record, no supplier
    ASSERT_EQ(index.Results().size(), 1);
    const TCikkIndexRow& bare = TCikkIndex::Row(index.Results().first());
    // The raw bytes are compared because the two fillers differ: a missing extension leaves zero
    // bytes, a missing supplier leaves blanks.
    EXPECT_EQ(QByteArray(bare.Description, 50), QByteArray(50, '\0'));
    EXPECT_EQ(QByteArray(bare.SupplierName, 50), QByteArray(50, ' '));
}

TEST_F(ArticleIndexTest, ADateFieldStaysOneWordWhereTheNameSplitsIt)
{
    DefineField("CTORZS", 0, "DAT", 'y', 10);
    DefineField("CTORZS", 1, "MEG", 's', 20);
    Insert(QStringLiteral("CTORZS07.BDT"), MakeArticle(QStringLiteral("N1"), QStringLiteral("2008.01.15")));
    // A date value is four bytes without a length: 20, 8, 1, 15 for 2008.01.15.
    SetExtensionValue(QStringLiteral("CTKIEG07.BDT"), QByteArray("C8      "), 0, QByteArray("\x14\x08\x01\x0f", 4));
    // A text value starts with its length, here 10 for "piros-kék." in CP1250. This second call
    // must keep the date stored by the first, since both are searched for below.
    SetExtensionValue(QStringLiteral("CTKIEG07.BDT"), QByteArray("C8      "), 1, '\x0a' + ToCp1250(QStringLiteral("piros-kék.")));
    TCikkIndex& index = Articles();
    const struct {
        const char* Text;
        QStringList Codes;
    } cases[] = {
        {"2008.01.15", {"C8"}},
        {"2008", {"N1"}},
        {"01", {"N1"}},
        {"15", {"N1"}},
        {"piros", {"C8"}},
        {"kék", {"C8"}},
    };
    // The full date finds only C8, whose field is one word. Its parts find only N1, where the same
    // characters in a name are split at the dots.
    for (const auto& c : cases) {
        index.FindText(QString::fromUtf8(c.Text));
        EXPECT_EQ(Codes(index), c.Codes) << c.Text;
    }
}

TEST_F(ArticleIndexTest, ReindexingTakesTheNewNameInAndTheOldOneOut)
{
    TCikkIndex& index = Articles();
    schema::CTORZS_Record renamed = MakeArticle(QStringLiteral("A1"), QStringLiteral("Kerti szék"));
    // The first eight bytes are the article code, which is the same in the renamed record, so the
    // stored one is found and replaced.
    Update(QStringLiteral("CTORZS07.BDT"), QByteArray(reinterpret_cast<const char*>(&renamed), sizeof renamed), 8);
    index.ReindexCode(QStringLiteral("A1"));
    index.FindText(QStringLiteral("ház"));
    EXPECT_TRUE(index.Results().isEmpty());
    index.FindText(QStringLiteral("szék"));
    EXPECT_EQ(Codes(index), QStringList{QStringLiteral("A1")});
    index.FindText(QStringLiteral("házak"));  // a neighbour keeps its words
    EXPECT_EQ(Codes(index), QStringList{QStringLiteral("A2")});
}

TEST_F(ArticleIndexTest, ReindexingReadsTheUserFieldsAfresh)
{
    DefineField("CTORZS", 0, "MEG", 's', 20);
    SetExtensionValue(QStringLiteral("CTKIEG07.BDT"), QByteArray("C6      "), 0, QByteArray("\x05piros"));
    TCikkIndex& index = Articles();
    // This first pass matters: field values kept from it would bring back "piros" in the second.
    index.ReindexCode(QStringLiteral("C6"));  // saved once unchanged
    // The new text has the same length, so only its characters change. In such literals the text
    // must not begin with a digit or a letter from a to f, because the hex escape would take it
    // in.
    SetExtensionValue(QStringLiteral("CTKIEG07.BDT"), QByteArray("C6      "), 0, QByteArray("\x05zold!"));
    index.ReindexCode(QStringLiteral("C6"));  // and again after the change
    index.FindText(QStringLiteral("piros"));
    EXPECT_TRUE(index.Results().isEmpty());
    index.FindText(QStringLiteral("zold!"));
    EXPECT_EQ(Codes(index), QStringList{QStringLiteral("C6")});
}

TEST_F(ArticleIndexTest, AWordOfAnArticleGoneStopsTheSearchWithTheArticleNamed)
{
    TCikkIndex& index = Articles();
    // An unknown code is accepted silently, without an exception.
    index.ReindexCode(QStringLiteral("NONE"));  // no such article: nothing changes
    TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    schema::CTORZS_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, "C8      ", 8);
    articles.DataLen = sizeof record;
    // The read makes C8 the current record, and the delete that follows removes that one.
    ASSERT_TRUE(articles.btrv(engine::op::kGetEqual, &record, 0, key));
    ASSERT_TRUE(articles.btrv(engine::op::kDelete, &record, 0, key));
    // ReindexCode finds no record and leaves the old words alone, so the index now points to an
    // article that does not exist.
    index.ReindexCode(QStringLiteral("C8"));  // gone: its words stay
    try {
        index.FindText(QStringLiteral("csavar"));
        FAIL() << "no exception";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található cikk (C8)"));
    }
    // The results gathered before the missing article remain available after the exception:
    // ABC-123 and C6 come before C8.
    EXPECT_EQ(Codes(index), (QStringList{QStringLiteral("ABC-123"), QStringLiteral("C6")}));
}

TEST_F(ArticleIndexTest, DeletingACodeRemovesAllItsWordsAndNoOthers)
{
    TCikkIndex& index = Articles();
    // C6 has words from its code and its name. "csavar" is shared, so only its entry for C6 may
    // go, while the other two articles must still be found by it.
    index.DeleteCode(QStringLiteral("C6"));
    for (const char* word : {"c6", "m6", "m6x"}) {
        index.FindText(QString::fromLatin1(word));
        EXPECT_TRUE(index.Results().isEmpty()) << word;
    }
    index.FindText(QStringLiteral("csavar"));
    EXPECT_EQ(Codes(index), (QStringList{QStringLiteral("ABC-123"), QStringLiteral("C8")}));
}

}  // namespace
