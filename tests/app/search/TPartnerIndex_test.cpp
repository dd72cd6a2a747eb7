/*
 * Runs word searches over a small set of company 07 partners and checks which codes come back. The
 * fixture stores four partners, one site and one note page in the record files, so a hit can come
 * from a table other than the partner's own. FindText leaves its hits in the index, Codes and
 * GetListItem read them from there, and SearchToListView puts the same hits into a list view. The
 * last tests read note pages directly and take a record away behind the index.
 */
#include "tests/app/search/IndexFixture.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/grids/TXListView.h"
#include "base/lists/TLstd.h"
#include "engine/btrcall.h"
#include "schema/records/TELEPH.h"

#include <cstring>

namespace {

// A note page: the fixed part, then each line as a length byte and its text.
QByteArray NotePage(uint16_t number, const QStringList& lines)
{
    // The number takes the first two of eight bytes and the other six stay zero, so the first
    // line's length byte is at offset 8. The cut page below is made by changing that byte.
    QByteArray page(8, '\0');
    std::memcpy(page.data(), &number, sizeof number);
    for (const QString& line : lines) {
        const QByteArray bytes = ToCp1250(line);
        // One byte holds the length, so a line must not exceed 255 bytes in code page 1250. An
        // empty line adds a single zero byte and no text.
        page += static_cast<char>(bytes.size());
        page += bytes;
    }
    return page;
}

class PartnerIndexTest : public IndexTest {
protected:
    void SetUp() override
    {
        IndexTest::SetUp();
        schema::UGYFEL_Record first = MakePartner(QStringLiteral("P00001"), QStringLiteral("Kovács és Társa Bt."));
        Put(first.varos, QStringLiteral("Győr"));
        Put(first.utca, QStringLiteral("Fő utca 1."));
        // Ties P00001 to the note page numbered 7 that is inserted at the end of SetUp. Without
        // the same number in both, the note's words would not lead to this partner.
        first.notesz = 7;
        Insert(QStringLiteral("UGYFEL07.BDT"), first);
        schema::UGYFEL_Record invalid = MakePartner(QStringLiteral("P00002"), QStringLiteral("Kovács Régi"));
        invalid.ervenyes = 0;
        Insert(QStringLiteral("UGYFEL07.BDT"), invalid);
        schema::UGYFEL_Record mailing = MakePartner(QStringLiteral("P00003"), QStringLiteral("Kovács levélcím"));
        // Only the first byte of the code changes: P00003 becomes 0xFE followed by 00003. That
        // byte is what marks the record as a mailing address here.
        mailing.kod[0] = static_cast<char>(0xFE);
        Insert(QStringLiteral("UGYFEL07.BDT"), mailing);
        Insert(QStringLiteral("UGYFEL07.BDT"), MakePartner(QStringLiteral("P00004"), QStringLiteral("Kovácsné")));

        schema::TELEPH_Record site;
        // Text fields are padded with blanks, so the record is blanked first. The number telepsor
        // must therefore be set after this line.
        std::memset(&site, ' ', sizeof site);
        Put(site.kod, QStringLiteral("P00001"));
        site.telepsor = 1;
        Put(site.nev, QStringLiteral("Raktárbázis"));
        Put(site.varos, QStringLiteral("Mosonmagyaróvár"));
        Put(site.utca, QStringLiteral("Ipari park"));
        Insert(QStringLiteral("TELEPH07.BDT"), site);
        InsertBytes(QStringLiteral("UGYFEX07.BDT"),
                    NotePage(7, {QStringLiteral("Hívni délelőtt"), QString(), QStringLiteral("Kedvezmény")}));
    }
};

TEST_F(PartnerIndexTest, APartnerIsFoundByNameAddressSitesAndNote)
{
    TPartnerIndex& index = Partners();
    for (const char* word : {"p00001", "kovács", "társa", "bt", "győr", "fő", "raktárbázis", "mosonmagyaróvár",
                             "ipari", "délelőtt", "kedvezmény"}) {
        index.FindText(QString::fromUtf8(word));
        EXPECT_EQ(Codes(index, 6), QStringList{QStringLiteral("P00001")}) << word;
    }
}

TEST_F(PartnerIndexTest, InvalidAndMailingAddressRecordsAreNeverShown)
{
    TPartnerIndex& index = Partners();
    // The star matches the beginning of a word, so Kovácsné of P00004 is a hit too. Without it,
    // kovács finds P00001 alone, as the test above shows.
    index.FindText(QStringLiteral("kovács*"));
    EXPECT_EQ(Codes(index, 6), (QStringList{QStringLiteral("P00001"), QStringLiteral("P00004")}));
    index.FindText(QStringLiteral("levélcím"));  // never taken in
    EXPECT_TRUE(index.Results().isEmpty());
    index.FindText(QStringLiteral("régi"));
    EXPECT_TRUE(index.Results().isEmpty());
}

TEST_F(PartnerIndexTest, TheListsRowFilterDecidesWhatIsShown)
{
    TPartnerIndex& index = Partners();
    TLstd list;
    schema::UGYFEL_Record buffer{};
    list.Buffer = &buffer;
    // The index puts the candidate partner into the list's Buffer before it asks the filter, and a
    // true answer lets it through. P00004 matches the text but is refused here, which leaves one
    // hit.
    list.OnLsFilter = [](TLstd* filtered, uint8_t phase) {
        const auto* partner = static_cast<const schema::UGYFEL_Record*>(filtered->Buffer);
        return phase == TLstd::lsData && QByteArray(partner->kod, 6) != "P00004";
    };
    index.FilterList = &list;
    index.FindText(QStringLiteral("kovács*"));
    EXPECT_EQ(Codes(index, 6), QStringList{QStringLiteral("P00001")});
}

TEST_F(PartnerIndexTest, AListItemShowsCodeNameAndAddress)
{
    TPartnerIndex& index = Partners();
    index.FindText(QStringLiteral("győr"));
    TXListDataItem item;
    index.GetListItem(0, item);
    EXPECT_EQ(item.Caption, QStringLiteral("P00001"));
    EXPECT_EQ(item.SubItems, TXListView::JoinSubItems({QStringLiteral("Kovács és Társa Bt."),
                                                       QStringLiteral("Győr Fő utca 1.")}));
    // There is one hit, so row 1 is past the end. The item still holds row 0's texts, and the call
    // has to empty it.
    index.GetListItem(1, item);
    EXPECT_TRUE(item.Caption.isEmpty());
}

TEST_F(PartnerIndexTest, AUserFieldOfThePartnerIsTakenIn)
{
    DefineField("UGYFEL", 0, "KAP", 's', 30);
    SetExtensionValue(QStringLiteral("UTKIEG07.BDT"), QByteArray("P00004"), 0,
                      '\x0c' + ToCp1250(QStringLiteral("Nagy Ödönné")));
    TPartnerIndex& index = Partners();
    index.FindText(QStringLiteral("ödönné"));
    EXPECT_EQ(Codes(index, 6), QStringList{QStringLiteral("P00004")});
}

TEST_F(PartnerIndexTest, ANotePageGivesItsLinesAnEmptyLengthAnEmptyLine)
{
    TNote note;
    note.TableManager = files_.get();
    QStringList copy;
    ASSERT_TRUE(note.LoadNote(7, &copy));
    const QStringList expected{QStringLiteral("Hívni délelőtt"), QString(), QStringLiteral("Kedvezmény")};
    EXPECT_EQ(note.Lines, expected);
    EXPECT_EQ(copy, expected);
    // Number 0 means no note. The call fails, and it also empties the copy that the load of page 7
    // had filled.
    EXPECT_FALSE(note.LoadNote(0, &copy));
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_FALSE(note.LoadNote(8));  // no such page
    // A length byte past the page's end takes what is there.
    QByteArray cut = NotePage(9, {QStringLiteral("abc")});
    // The first line now claims 20 bytes where only the 3 of abc follow.
    cut[8] = 20;
    InsertBytes(QStringLiteral("UGYFEX07.BDT"), cut);
    ASSERT_TRUE(note.LoadNote(9));
    EXPECT_EQ(note.Lines, QStringList{QStringLiteral("abc")});
}

TEST_F(PartnerIndexTest, AMissingPartnerStopsTheSearchWithItsCode)
{
    TPartnerIndex& index = Partners();
    // The index is obtained before the record is deleted, so its words still lead to P00004 when
    // the record can no longer be read.
    TTopFile partners(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    schema::UGYFEL_Record record{};
    uint8_t key[255] = {};
    std::memcpy(key, "P00004", 6);
    partners.DataLen = sizeof record;
    // The delete works on the record the file is positioned on, so this read has to succeed first.
    ASSERT_TRUE(partners.btrv(engine::op::kGetEqual, &record, 0, key));
    ASSERT_TRUE(partners.btrv(engine::op::kDelete, &record, 0, key));
    try {
        index.FindText(QStringLiteral("kovácsné"));
        FAIL() << "no exception";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található ügyfél (P00004)"));
    }
}

TEST_F(PartnerIndexTest, SearchToListViewSplitsAtBlanksAndKeepsThePreviousResultsOnAnEmptyText)
{
    TPartnerIndex& index = Partners();
    TXListView view;
    view.SetOwnerData(true);
    view.AddColumn(QStringLiteral("Kód"), 50);
    view.OnData = [&index](int row, TXListDataItem& item) { index.GetListItem(row, item); };
    // Both words have to match: kovács and győr meet in P00001 only. The first row becomes the
    // current one.
    index.SearchToListView(&view, QStringLiteral("kovács győr"));
    EXPECT_EQ(view.ItemCount(), 1);
    EXPECT_EQ(view.ItemText(0, 0), QStringLiteral("P00001"));
    EXPECT_EQ(view.ItemIndex(), 0);

    // An empty text is refused with an exception before the earlier result is touched, so the view
    // keeps its one row.
    EXPECT_THROW(index.SearchToListView(&view, QString()), EBorvikaException);
    EXPECT_EQ(view.ItemCount(), 1);

    index.SearchToListView(&view, QStringLiteral("kovács* "));  // the blank at the end closes the term
    EXPECT_EQ(view.ItemCount(), 2);
    index.SearchToListView(&view, QStringLiteral(" "));  // one empty term: nothing, no message
    EXPECT_EQ(view.ItemCount(), 0);
    index.SearchToListView(&view, QStringLiteral("kovács  győr"));  // a doubled blank is an empty term
    EXPECT_EQ(view.ItemCount(), 0);
}

}  // namespace
