// Statements filed as process items: which of a book's items are unposted,
// the mark a posting leaves on the item (the last of its chain), and how an
// item's attached file is told apart.
#include "tests/app/banking/statements/rules/StatementFixture.h"

#include "app/banking/statements/rules/StatementDocuments.h"
#include "base/core/TSysr.h"
#include "engine/btrcall.h"
#include "schema/records/PROTET.h"
#include "tests/kit/CompanyTables.h"

#include <cstring>

namespace bankingtest {
namespace {

class StatementDocumentsTest : public StatementTest {
protected:
    // PROTET.BDT is added to the company once the base set-up is done, because File inserts its
    // items there.
    void SetUp() override
    {
        StatementTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("PROTET.BDT")});
    }
    // Files an item into the book; returns its position.
    int32_t File(int32_t id, int32_t book, uint16_t kind, const char* title, const char* reference = "",
                 int32_t forwardTo = 0, int32_t filingNumber = 0)
    {
        // The item is a raw buffer of the full length, zeroed so that unset fields and text tails
        // read as empty; the record struct is laid over its beginning to reach the fixed fields.
        std::vector<uint8_t> item(banking::kProcessItemLength, 0);
        auto& fixed = *reinterpret_cast<schema::PROTET_Record*>(item.data());
        fixed.folyamat = book;
        fixed.tipus = kind;
        fixed.azon = id;
        fixed.tovabb = forwardTo;
        // Without a filing number of its own the item gets its id, so a test can tell the two
        // apart by passing one, as 44 for item 7.
        fixed.iktszam = filingNumber != 0 ? filingNumber : id;
        const uint8_t date[3] = {7, 3, 20};
        std::memcpy(fixed.datum, date, 3);
        std::memcpy(fixed.bizkulcs, reference, std::strlen(reference));
        // The title is stored as a length byte followed by its characters: "12" puts 2 at byte 307
        // and the two digits at 308 and 309.
        item[307] = uint8_t(std::strlen(title));
        std::memcpy(item.data() + 308, title, std::strlen(title));
        uint8_t key[255] = {};
        // The insert takes the record length from DataLen, so it is set before the call.
        man_.Protet()->DataLen = uint16_t(item.size());
        EXPECT_TRUE(man_.Protet()->btrv(engine::op::kInsert, item.data(), 0, key));
        int32_t position = 0;
        // The position is that of the current record, so it is asked for right after the insert,
        // before another call can move the file on.
        man_.Protet()->GetPosition(position);
        return position;
    }
    std::vector<QString> Titles(int32_t book)
    {
        std::vector<QString> titles;
        for (const banking::TUnpostedStatement& row : banking::UnpostedStatements(man_.Protet(), book))
            titles.push_back(row.title);
        return titles;
    }
};

TEST_F(StatementDocumentsTest, OnlyTheBooksUnpostedDocumentsAreListed)
{
    // Against the listed items, item 2 already carries a posting reference, item 3 is of kind
    // 10002, and items 4 and 5 lie in other books. Item 7 has no title, and its filing number 44
    // differs from its id to show which one replaces it.
    File(1, 5, 1, "12");
    File(2, 5, 1, "11", "!A011");
    File(3, 5, 10002, "note");
    File(4, 6, 1, "in another book");
    File(5, 0, 1, "of book 0");
    File(6, 5, 1, "13");
    File(7, 5, 1, "", "", 0, 44);
    EXPECT_EQ(Titles(5), (std::vector<QString>{"12", "13", "44"})) << "untitled: its filing number";
    // An account without a "b_iktat" key lists book 0.
    EXPECT_EQ(Sysr().BiktatNumber("384"), 0);
    EXPECT_EQ(Titles(Sysr().BiktatNumber("384")), (std::vector<QString>{"of book 0"}));
    const std::vector<banking::TUnpostedStatement> rows = banking::UnpostedStatements(man_.Protet(), 5);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(banking::UnpostedDateText(rows[0].date), QStringLiteral("2007.03.20"));
}

TEST_F(StatementDocumentsTest, APostedStatementsItemLeavesTheListAndIsFoundByItsPrefix)
{
    const int32_t twelve = File(1, 5, 1, "12");
    File(2, 5, 1, "13");
    // The item is addressed by the position File returned. Letter A and number 12 of the header
    // become the reference "!A012", and having a reference is what takes the item off the unposted
    // list.
    ASSERT_TRUE(banking::MarkProcessItemPosted(man_.Protet(), twelve, Header(12)));
    EXPECT_EQ(Titles(5), (std::vector<QString>{"13"}));
    std::vector<uint8_t> item;
    ASSERT_TRUE(banking::FindStatementItem(man_.Protet(), "!A012", item));
    EXPECT_EQ(reinterpret_cast<const schema::PROTET_Record*>(item.data())->azon, 1);
    // Item 2 is titled "13" but has no reference, so a matching title is not enough to be found.
    EXPECT_FALSE(banking::FindStatementItem(man_.Protet(), "!A013", item)) << "never filed under that prefix";
}

TEST_F(StatementDocumentsTest, TheMarkGoesOnTheLastItemOfTheChain)
{
    // The first item's tovabb holds 2, the id of the item filed next in book 7. The mark follows
    // that link across books, so book 7 loses its entry while book 5 keeps its own.
    const int32_t first = File(1, 5, 1, "12", "", 2);
    File(2, 7, 1, "12 forwarded");
    ASSERT_TRUE(banking::MarkProcessItemPosted(man_.Protet(), first, Header(12)));
    EXPECT_EQ(Titles(5), (std::vector<QString>{"12"})) << "the first item stays as it was";
    EXPECT_TRUE(Titles(7).empty());
    std::vector<uint8_t> item;
    ASSERT_TRUE(banking::FindStatementItem(man_.Protet(), "!A012", item));
    EXPECT_EQ(reinterpret_cast<const schema::PROTET_Record*>(item.data())->azon, 2);
    // Position 0 stands for no choice and is refused with false, even though items exist in the
    // file.
    EXPECT_FALSE(banking::MarkProcessItemPosted(man_.Protet(), 0, Header(12))) << "no item chosen";
}

TEST_F(StatementDocumentsTest, DocumentStoreFilesAreToldByTheirEndingInAnyCase)
{
    // A trailing blank after the ending is tolerated, but the dot is required: a file named just
    // "ddm" does not count.
    const std::vector<std::pair<QString, bool>> cases = {
        {"kivonat.ddm", true}, {"KIVONAT.DDM", true}, {"k.Ddm ", true},
        {"kivonat.pdf", false}, {"ddm", false}, {"", false}};
    for (const auto& [file, store] : cases)
        EXPECT_EQ(banking::IsDocumentStoreFile(file), store) << file.toStdString();
}

} // namespace
} // namespace bankingtest
