// Freight summaries: the next code, the notes a filter lists, the delivery
// address, and the saves that move the notes' links in one transaction.
#include "app/collectors/summaries/rules/FreightSummary.h"

#include "base/helpers/VoucherTexts.h"
#include "schema/records/TELEPH.h"
#include "tests/app/collectors/summaries/CollectorFixture.h"

#include "base/core/Exceptions.h"

namespace collectortest {
namespace {

using collectors::TFreightNote;
using collectors::TNoteFilter;
using collectors::TNotePartners;
using collectors::TVoucherKey;

// The key is the first bytes of the header, so it can be copied without naming its fields.
TVoucherKey KeyOf(const vouchers::THeader& header)
{
    TVoucherKey key{};
    std::memcpy(key.data(), &header, key.size());
    return key;
}

class FreightSummaryTest : public CollectorTest {
protected:
    // One partner for each case of the filter: P1 is a plain trading partner, W1 also has the bit
    // 32 of a warehouse, F1 is marked as foreign by kapcs2, and N1 has only kind 4 and is not
    // listed.
    void SetUp() override
    {
        CollectorTest::SetUp();
        AddPartner("P1", "Kereskedő Kft", 16);
        AddPartner("W1", "Raktár Kft", 16 | 32, 0, "Pécs", "Raktár út 2.");
        AddPartner("F1", "Idegen Kft", 16, 1);
        AddPartner("N1", "Bank Zrt", 4);
        AddArticle("ALMA", "Alma");
    }

    // Stores a delivery note with its own day and link. Only tdatum gets the day while bdatum
    // stays on the 10th, so the tests with different days show that the filter goes by tdatum.
    vouchers::THeader Note(const char* number, const char* partner, uint8_t day, int32_t summary = 0)
    {
        vouchers::THeader header = AddVoucher(12, number, partner, 0, {{"T1", "ALMA", 2, 100}});
        // The read makes the note the current record, which the update below changes.
        header = Stored(header);
        header.tdatum[3] = day;
        header.fuvarossz = summary;
        uint8_t key[engine::kMaxKeyLength] = {};
        EXPECT_TRUE(man_.Bizfej()->btrv(engine::op::kUpdate, &header, 0, key));
        return header;
    }

    static QStringList Captions(const std::vector<TFreightNote>& notes)
    {
        QStringList captions;
        for (const TFreightNote& note : notes)
            captions << QStringLiteral("%1:%2").arg(note.PartnerCode).arg(note.ColourClass);
        return captions;
    }

    // Reads the whole table in key order, so the numbers come back sorted, and looks at the stored
    // links rather than at headers held in memory.
    QStringList LinkedTo(int32_t code)
    {
        QStringList numbers;
        vouchers::THeader header{};
        uint8_t key[engine::kMaxKeyLength] = {};
        for (bool found = man_.Bizfej()->btrv(engine::op::kGetFirst, &header, 0, key); found;
             found = man_.Bizfej()->btrv(engine::op::kGetNext, &header, 0, key))
            if (header.fuvarossz == code)
                numbers << QString::fromLatin1(header.bszam, 8).trimmed();
        return numbers;
    }
};

TEST_F(FreightSummaryTest, TheNextCodeFollowsTheLastOneAndAnEmptyFileGivesOne)
{
    EXPECT_EQ(collectors::NextBizgyuCode(man_), 1);
    AddCollector(3, 0, "Túra");
    AddCollector(5, 7, "Fuvar");
    // The next code is one above the highest. The gap at 4 is not filled, and tours and freight
    // summaries share the series.
    EXPECT_EQ(collectors::NextBizgyuCode(man_), 6);
}

TEST_F(FreightSummaryTest, TheFilterListsTheNotesOfItsPartnersAndDates)
{
    Note("SL1", "P1", 10);
    Note("SL2", "W1", 11);
    Note("SL3", "F1", 12);
    Note("SL4", "N1", 12);      // no supplier/customer: never listed
    Note("SL5", "P1", 12, 9);   // on another summary
    Note("SL6", "P1", 25);      // after the dates
    AddVoucher(1, "SZ1", "P1", 0, {});  // no delivery note

    struct TCase {
        const char* id;
        TNotePartners partners;
        bool onSummaries;
        const char* partner;
        QStringList listed;
    };
    // SL5 is linked to summary 9, so its second "P1:1" appears only when notes on summaries are
    // asked for. Trading takes in the warehouses and the foreign partner as well, and the number
    // after the colon is the colour class: 1, 2 or 3.
    const std::vector<TCase> cases = {
        {"trading", TNotePartners::Trading, false, "", {"P1:1", "W1:2", "F1:3"}},
        {"trading and on summaries", TNotePartners::Trading, true, "", {"P1:1", "W1:2", "F1:3", "P1:1"}},
        {"warehouses", TNotePartners::Warehouses, false, "", {"W1:2"}},
        {"foreign warehouses", TNotePartners::ForeignWarehouses, true, "", {"F1:3"}},
        {"one partner", TNotePartners::Trading, true, "P1", {"P1:1", "P1:1"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        TNoteFilter filter;
        filter.Partners = c.partners;
        filter.OnSummaries = c.onSummaries;
        // Both ends belong to the range: SL1 lies exactly on the first day and is listed.
        filter.From = PackedDate{20, 7, 3, 10};
        filter.To = PackedDate{20, 7, 3, 20};
        filter.Partner = QString::fromLatin1(c.partner);
        EXPECT_EQ(Captions(collectors::FreightNotes(man_, filter)), c.listed);
    }
    TNoteFilter filter;
    filter.From = filter.To = PackedDate{20, 7, 3, 10};
    const std::vector<TFreightNote> first = collectors::FreightNotes(man_, filter);
    ASSERT_EQ(first.size(), 1u);
    // The number keeps its full eight characters in the caption, so SL1 is followed by five
    // blanks.
    EXPECT_EQ(first[0].Caption, QStringLiteral("12-SL1     -07.03.10"));
    EXPECT_EQ(first[0].PartnerName, QStringLiteral("Kereskedő Kft"));
    EXPECT_EQ(first[0].DeliveryAddress, first[0].PartnerAddress);
}

TEST_F(FreightSummaryTest, TheDeliveryAddressIsTheSitesWhenTheNoteNamesOne)
{
    auto site = Zero<schema::TELEPH_Record>();
    Put(site.kod, "W1");
    site.telepsor = 2;
    Put(site.varos, "Győr");
    Put(site.utca, "Kikötő 3.");
    InsertRecord(man_.Teleph(), site);
    schema::UGYFEL_Record partner{};
    man_.FindUgyfel(QStringLiteral("W1"), &partner);
    const QString own = AddressText(&partner);
    // If the partner's own address were empty, the cases that expect it would prove nothing.
    ASSERT_FALSE(own.isEmpty());
    struct TCase {
        int site;
        QString text;
    };
    // Site 0 means that the note names none. Site 2 gives its address with the number in front,
    // and site 3, which is not stored, falls back to the partner's own address without an error.
    for (const TCase& c : {TCase{0, own}, TCase{2, QStringLiteral("2. Győr, Kikötő 3.")}, TCase{3, own}}) {
        SCOPED_TRACE(c.site);
        EXPECT_EQ(collectors::DeliveryAddressText(man_, c.site, partner), c.text);
    }
}

TEST_F(FreightSummaryTest, ANewSummaryTakesTheNextCodeAndLinksItsTickedNotes)
{
    AddCollector(4, 0, "Túra");
    const vouchers::THeader first = Note("SL1", "P1", 10);
    Note("SL2", "P1", 10);
    // The user number is a global setting that the save stores in felh. It is set back to 0 at the
    // end so that later tests do not see it.
    PrgIni().UserNumber = 3;
    const int32_t code = collectors::SaveNewFreightSummary(
        man_, {QStringLiteral("Hétfő"), QStringLiteral("P1"), QStringLiteral("ABC-123")}, {KeyOf(first)});
    EXPECT_EQ(code, 5);
    // SL2 has the same partner and day but was not ticked, so it must stay unlinked.
    EXPECT_EQ(LinkedTo(5), QStringList{QStringLiteral("SL1")});
    schema::BIZGYU_Record stored{};
    man_.FindBizgyu(5, &stored);
    EXPECT_EQ(Unpacked(stored.tipus), 7);
    EXPECT_EQ(Unpacked(stored.stat), 1);
    EXPECT_EQ(Unpacked(stored.felh), 3);
    EXPECT_EQ(Unpacked(stored.ev), 7);
    EXPECT_EQ(QByteArray(stored.rendszam, 7), QByteArray("ABC-123"));
    PrgIni().UserNumber = 0;
}

TEST_F(FreightSummaryTest, AChangedSummaryKeepsItsExtensionRecordAndMovesTheLinks)
{
    auto summary = AddCollector(8, 7, "Régi");
    summary.extazon = 42;
    uint8_t key[engine::kMaxKeyLength] = {};
    ASSERT_TRUE(man_.Bizgyu()->btrv(engine::op::kGetEqual, &summary, 0, &summary.kod));
    // Set after the read, which filled the whole record from the table, and before the update that
    // stores it.
    summary.extazon = 42;
    ASSERT_TRUE(man_.Bizgyu()->btrv(engine::op::kUpdate, &summary, 0, key));
    Note("SL1", "P1", 10, 8);
    Note("SL2", "P1", 10, 8);
    const vouchers::THeader other = Note("SL3", "P1", 10, 9);
    // The ticked notes replace the old links entirely. SL1 and SL2 are not ticked and lose summary
    // 8, while SL3 leaves summary 9 for it.
    collectors::SaveChangedFreightSummary(
        man_, 8, {QStringLiteral("Új"), QStringLiteral(""), QStringLiteral("XYZ-999")}, {KeyOf(other)});
    EXPECT_EQ(LinkedTo(8), QStringList{QStringLiteral("SL3")});
    EXPECT_EQ(LinkedTo(9), QStringList());
    schema::BIZGYU_Record stored{};
    man_.FindBizgyu(8, &stored);
    // The save is given only name, partner and plate, so the other fields must survive from the
    // stored record.
    EXPECT_EQ(Unpacked(stored.extazon), 42);
    // "Új" is two bytes in code page 1250, and the blank after it shows that the rest of "Régi"
    // was overwritten.
    EXPECT_EQ(QByteArray(stored.nev, 3), QByteArray("\xdaj "));
}

TEST_F(FreightSummaryTest, AFailedChangeLeavesSummariesAndNotesByteForByte)
{
    AddCollector(8, 7, "Fuvar");
    Note("SL1", "P1", 10, 7);  // a summary 7 that was deleted meanwhile
    const vouchers::THeader second = Note("SL2", "P1", 10, 8);
    const QStringList tables = {QStringLiteral("BIZGYU.BDT"), QStringLiteral("BIZFEJ.BDT")};
    // The tables are copied after the preparation and before the save, so any difference comes
    // from the save alone.
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    try {
        collectors::SaveChangedFreightSummary(man_, 7, {QStringLiteral("X"), QString(), QStringLiteral("P")},
                                              {KeyOf(second)});
        FAIL() << "a missing summary was saved";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található fuvar (7)"));
    }
    // The error must not leave the transaction open, or the next write would become part of it.
    EXPECT_FALSE(InTransaction());
    const TStoreCopy after = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    EXPECT_EQ(before, after) << ChangedFiles(before, after).toStdString();
}

// The notes' file opened read-only refuses the link after the summary was
// inserted: the insert goes back with it.
TEST_F(FreightSummaryTest, ARefusedLinkLeavesSummariesAndNotesByteForByte)
{
    AddCollector(3, 0, "Túra");
    const vouchers::THeader note = Note("SL1", "P1", 10);
    const QStringList tables = {QStringLiteral("BIZGYU.BDT"), QStringLiteral("BIZFEJ.BDT")};
    const TStoreCopy before = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    // A second manager is used, so the notes above could still be written through man_. The mode
    // has to be set before Bizfej() is called, which opens the file with it.
    TTopMan readOnly;
    readOnly.OpenMode = engine::openmode::kReadOnly;
    readOnly.Bizfej();
    try {
        collectors::SaveNewFreightSummary(readOnly, {QStringLiteral("X"), QString(), QStringLiteral("P")},
                                          {KeyOf(note)});
        FAIL() << "a refused link was saved";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Hiba az adatok frissítése közben"));
    }
    EXPECT_FALSE(InTransaction());
    const TStoreCopy after = CopyOfCompanyTables(installation_, QStringLiteral("07"), tables);
    EXPECT_EQ(before, after) << ChangedFiles(before, after).toStdString();
    // The code 4 was not used up by the failed save: the next one still follows collector 3.
    EXPECT_EQ(collectors::NextBizgyuCode(man_), 4);
}

TEST_F(FreightSummaryTest, TheItemLinesOfAVoucherRaiseForAMissingArticle)
{
    const vouchers::THeader note = Note("SL1", "P1", 10);
    const std::vector<collectors::TItemLine> lines = collectors::VoucherItemLines(man_, KeyOf(note));
    ASSERT_EQ(lines.size(), 1u);
    // The name comes from the article table, the quantity and unit from the item row.
    EXPECT_EQ(lines[0].Article + u'|' + lines[0].Name + u'|' + lines[0].Quantity + u'|' + lines[0].Unit,
              QStringLiteral("ALMA|Alma|2|db"));
    // AddVoucher does not check its articles, so a row can name one that does not exist. The
    // listing must then raise with that code and not leave the row out.
    const vouchers::THeader orphan = AddVoucher(12, "SL9", "P1", 0, {{"T1", "NINCS", 1, 1}});
    try {
        collectors::VoucherItemLines(man_, KeyOf(orphan));
        FAIL() << "a missing article was listed";
    } catch (const EBorvikaException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nem található cikk (NINCS)"));
    }
}

} // namespace
} // namespace collectortest
