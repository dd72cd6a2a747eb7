// The references around an item, the memo of a row, the status images and
// how an attachment opens.
#include "app/processes/rules/ItemReferences.h"

#include "base/core/CodePage.h"
#include "tests/app/processes/rules/ReferencesFixture.h"

using namespace forwardtest;
using namespace processes;

namespace {

// Keeps row order and repeats, so comparing with a plain id list checks the walk's order and that
// no item comes twice.
std::vector<int32_t> Ids(const std::vector<TStatusDetailRow>& rows)
{
    std::vector<int32_t> ids;
    for (const TStatusDetailRow& row : rows)
        ids.push_back(row.id);
    return ids;
}

} // namespace

// The closure from the chain's root, from both ends of a reference, each
// item once, a missing item left out, the mail book's items not followed
// unless the walk starts there.
TEST_F(ReferencesTest, TheReferencesAroundAnItemAreClosedFromTheChainsRoot)
{
    // item is where the walk starts, ids the expected rows in order. A mailBook of 0 means no box
    // is treated as the mail book.
    struct TCase {
        const char* name;
        int32_t item;
        int32_t mailBook;
        std::vector<int32_t> ids;
    };
    // Item 4 lies in the mail book and is the way to item 6. From item 2 the walk goes to root 1
    // and lists 4, but stops there, so 6 is absent. Starting at 4 brings in 6 as well. Starting at
    // 6 gives only 6 and 4, while with mail book 0 the same start goes on through 4 to 3, 5, 1 and
    // 7.
    const TCase cases[] = {
        {"a copy starts at its root", 2, kMailBook, {1, 3, 5, 4, 7}},
        {"the root itself", 1, kMailBook, {1, 3, 5, 4, 7}},
        {"a mail-book item first is followed", 4, kMailBook, {4, 6, 3, 5, 1, 7}},
        {"a mail-book item met later is not", 6, kMailBook, {6, 4}},
        {"without a mail book everything is followed", 6, 0, {6, 4, 3, 5, 1, 7}},
        {"a missing item lists nothing", 99, kMailBook, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(ReferenceRows(man_.Protet(), prohiv_.get(), man_.Profej(), c.item, c.mailBook, false)), c.ids);
    }
}

TEST_F(ReferencesTest, AReferenceRowShowsTheItemAsItsChainShowsIt)
{
    for (const bool fullPath : {false, true}) {
        const std::vector<TStatusDetailRow> rows =
            ReferenceRows(man_.Protet(), prohiv_.get(), man_.Profej(), 6, 0, fullPath);
        // Must be an ASSERT, since the indexes below would run past a shorter list. The walk from
        // 6 without a mail book gives 6, 4, 3, 5, 1, 7, so rows[0] is item 6, rows[2] item 3 and
        // rows[5] item 7.
        ASSERT_EQ(rows.size(), 6u);
        EXPECT_EQ(rows[0].caption, QStringLiteral("Távoli"));
        EXPECT_EQ(rows[0].file, QStringLiteral("level.txt"));
        EXPECT_EQ(rows[2].caption, QStringLiteral("Számla 7")) << "a voucher by its key text";
        EXPECT_EQ(rows[2].box, fullPath ? QStringLiteral("Bejövő\\Titkárság") : QStringLiteral("Titkárság"));
        EXPECT_EQ(rows[2].file, QStringLiteral("szamla.pdf"));
        EXPECT_EQ(rows[5].caption, QStringLiteral("...")) << "a stock alert";
        // A reference row has no status history, unlike the rows StatusDetailRows makes from a
        // chain.
        for (const TStatusDetailRow& row : rows)
            EXPECT_TRUE(row.status.isEmpty() && row.changed.isEmpty()) << row.id;
    }
    // The copy shows its root's subject with its own filing number.
    const std::vector<TStatusDetailRow> chain =
        StatusDetailRows(ChainEntries(man_.Protet(), man_.Prolog(), 2, {}, kUser, false), man_.Protet(),
                         man_.Profej(), false);
    // The root comes first, so index 1 is copy 2 itself.
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[1].caption, QStringLiteral("Ajánlat"));
    EXPECT_EQ(chain[1].filingNumber, QStringLiteral("4"));
}

TEST_F(ReferencesTest, AnItemsMemoIsItsMemoRecordsTextWhole)
{
    // Each of these letters is one byte in code page 1250, so the text fills exactly
    // kMemoTextLength bytes. The different last four letters show up a text cut short or shifted.
    const QByteArray full = ToCp1250(QStringLiteral("ő").repeated(vouchers::kMemoTextLength - 4) + QStringLiteral("vége"));
    Memo(1, 20, full);
    Memo(3, 21, ToCp1250(QStringLiteral("első sor\r\nmásodik sor")));
    processes::TItemImage item;
    ASSERT_TRUE(ReadItem(man_.Protet(), 5, item));
    item.Head().memo = 98;  // a memo record that is gone
    UpdateItem(man_.Protet(), item);
    struct TCase {
        const char* name;
        int32_t item;
        QString text;
    };
    // The stored CR LF comes back as a single line feed. QString() compares equal to any empty
    // string, so the last three cases ask only for no text, without an exception.
    const TCase cases[] = {
        {"a memo of 16 384 characters", 1, FromCp1250(full)},
        {"lines", 3, QStringLiteral("első sor\nmásodik sor")},
        {"no memo", 6, QString()},
        {"a missing memo record", 5, QString()},
        {"a missing item", 99, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ItemMemoText(man_.Protet(), c.item), c.text);
    }
    EXPECT_EQ(ItemMemoText(man_.Protet(), 1).size(), vouchers::kMemoTextLength);
}

TEST(ItemReferencesRules, OnlyTheFiveStatusTextsHaveImages)
{
    // -1 means no image. The match is exact: a lower-case first letter or a trailing space already
    // misses.
    const std::pair<const char*, int> cases[] = {{"Olvasatlan", 0}, {"Olvasott", 1}, {"Elfogadva", 2},
                                                 {"Elutasítva", 3}, {"Téves", 4},    {"", -1},
                                                 {"olvasott", -1},  {"Jóváhagyva", -1}, {"Téves ", -1}};
    for (const auto& [text, image] : cases)
        EXPECT_EQ(StatusImageIndex(QString::fromUtf8(text)), image) << text;
}

TEST(ItemReferencesRules, AnEmptyNameOpensNothingAndAStoreOpensInTheStoreWindow)
{
    // Only a final ".ddm", in either case, selects the store window: "x.ddm.txt" ends otherwise
    // and "ddm" has no dot. A name of spaces counts as empty.
    const std::pair<const char*, TAttachmentOpening> cases[] = {
        {"", TAttachmentOpening::Nothing},          {"   ", TAttachmentOpening::Nothing},
        {"level.txt", TAttachmentOpening::Shell},   {" szamla.pdf ", TAttachmentOpening::Shell},
        {"SFS000012.ddm", TAttachmentOpening::Store}, {"SFS000012.DDM", TAttachmentOpening::Store},
        {"x.ddm.txt", TAttachmentOpening::Shell},   {"ddm", TAttachmentOpening::Shell},
    };
    // The quotes make empty and blank names visible in a failure message.
    for (const auto& [name, opening] : cases)
        EXPECT_EQ(AttachmentOpening(QString::fromUtf8(name)), opening) << '"' << name << '"';
}
