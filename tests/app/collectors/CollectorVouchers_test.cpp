/*
 * Checks how vouchers are tied to a collector and what a collector shows of them. A voucher
 * belongs to a collector through the tura field of its header, so joining and removing change the
 * voucher files, while the collector's own name can point to one main voucher. The tests store
 * headers and items through the fixture and pass vouchers on as the identifier text made by
 * BizIdText. They then compare the rows of CollectorVouchers or the stored records. The last test
 * covers the user lists offered for a collector and the bounds filled into their columns.
 */
#include "tests/app/collectors/CollectorFixture.h"

#include "app/collectors/rules/CollectorLists.h"
#include "base/helpers/VoucherTexts.h"
#include "tests/kit/TestRecords.h"

namespace {

using namespace collectors;

class CollectorVouchersTest : public CollectorFixture {};

// Identifiers are compared instead of records, so a failure names the voucher. The overload below
// takes the text that the rows already hold.
QStringList Identifiers(const QList<TVoucherHeader>& headers)
{
    QStringList texts;
    for (const TVoucherHeader& header : headers)
        texts << BizIdText(&header, u'b');
    return texts;
}

QStringList Identifiers(const QList<TCollectorVoucher>& rows)
{
    QStringList texts;
    for (const TCollectorVoucher& row : rows)
        texts << row.Identifier;
    return texts;
}

TEST_F(CollectorVouchersTest, AJoinedVoucherLeavesTheSelectionAndComesBackWhenRemoved)
{
    StoreCollector(1, csActive, ckTour);
    const auto a = StoreVoucher(26, 1, "SZ000001", 100);
    const auto b = StoreVoucher(26, 1, "SZ000002", 200);
    StoreVoucher(26, 1, "SZ000003", 300, 0, nullptr, 0);  // void
    StoreVoucher(26, 1, "SZ000004", 400, 9);              // in another collector
    const QString idA = BizIdText(&a, u'b'), idB = BizIdText(&b, u'b');
    // Neither the void voucher nor the one in collector 9 is offered, which leaves the first two
    // in the order of their numbers.
    EXPECT_EQ(Identifiers(SelectableVouchers()), (QStringList{idA, idB}));

    // The third identifier names no stored voucher. It is passed over and not counted, and it does
    // not keep the other two from being written.
    EXPECT_EQ(JoinVouchers(1, {idA, idB, QStringLiteral("1-NINCS-260101")}).written, 2);
    EXPECT_EQ(TuraOf(26, a), 1);
    EXPECT_TRUE(SelectableVouchers().isEmpty());
    TCollector collector{};
    ASSERT_TRUE(ReadCollector(1, collector));
    EXPECT_EQ(Identifiers(CollectorVouchers(collector, 26)), (QStringList{idA, idB}));

    EXPECT_EQ(RemoveVouchers(1, {idA}).written, 1);
    // Removal puts tura back to 0, which makes the voucher selectable again. The other voucher
    // stays in the collector.
    EXPECT_EQ(TuraOf(26, a), 0);
    EXPECT_EQ(Identifiers(SelectableVouchers()), (QStringList{idA}));
    EXPECT_EQ(Identifiers(CollectorVouchers(collector, 26)), (QStringList{idB}));
}

TEST_F(CollectorVouchersTest, ACollectorOfAnEarlierYearListsItsVouchersOfEveryYearUnchangeable)
{
    // SetUp creates the files of year 26 only, so those of 25 must exist before a voucher is
    // stored there.
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("BIZFEJ25.BDT"));
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("BIZTET25.BDT"));
    StoreCollector(3, csActive, ckTour);
    TTopFile file(PrgIni().DataDir, QStringLiteral("BIZGYU.BDT"), 0, nullptr);
    TCollector collector{};
    ASSERT_TRUE(ReadCollector(3, collector));
    // The collector is stamped with year 26 when it is made, so the earlier year is set by hand.
    // The walk starts at 24, passes over the missing files and goes on to 25 and 26.
    collector.ev = 24;  // a year without files
    ASSERT_TRUE(UpdateCollector(collector));

    const auto old = StoreVoucher(25, 2, "SZ000010", 50, 3);
    StoreVoucher(25, 2, "SZ000011", 60, 4);
    const auto current = StoreVoucher(26, 1, "SZ000020", 70, 3);
    ASSERT_TRUE(ReadCollector(3, collector));
    const QList<TCollectorVoucher> rows = CollectorVouchers(collector, 26);
    // The rows run from the oldest year to the latest. SZ000011 belongs to collector 4 and is left
    // out.
    ASSERT_EQ(Identifiers(rows), (QStringList{BizIdText(&old, u'b'), BizIdText(&current, u'b')}));
    EXPECT_EQ(rows[0].Year, 25);
    EXPECT_EQ(rows[1].Year, 26);

    TVoucherHeader read{};
    EXPECT_FALSE(ReadCurrentYearVoucher(rows[0].Identifier, read)) << "an earlier year's voucher is not changed here";
    EXPECT_TRUE(ReadCurrentYearVoucher(rows[1].Identifier, read));
    // With 25 as the last year the voucher of 26 drops out, and one row remains.
    EXPECT_TRUE(CollectorVouchers(collector, 25).size() == 1) << "the last year asked bounds the walk";
}

TEST_F(CollectorVouchersTest, SettlementIconsAndTheCashVoucher)
{
    StoreCollector(1, csActive, ckTour);
    // Three vouchers of type 1, worth 1000 each, differ in what was paid: nothing, 400 and 1000.
    // The type 5 voucher gets no settlement icon at all. The cash vouchers are in no collector
    // themselves, so four rows are expected and not seven.
    const auto open = StoreVoucher(26, 1, "SZ000001", 1000, 1);
    const auto partly = StoreVoucher(26, 1, "SZ000002", 1000, 1);
    const auto settled = StoreVoucher(26, 1, "SZ000003", 1000, 1);
    const auto delivery = StoreVoucher(26, 5, "SL000004", 1000, 1);
    const auto cashPart = StoreVoucher(26, 7, "PB000001", 400, 0, &partly);
    StoreVoucher(26, 7, "PB000002", 1000, 0, &settled, 0);  // a void one names nothing
    // The void cash voucher before this one refers to the same voucher with the same value. The
    // row must name PB000003, the one that counts.
    const auto cashWhole = StoreVoucher(26, 7, "PB000003", 1000, 0, &settled);
    TCollector collector{};
    ASSERT_TRUE(ReadCollector(1, collector));
    QList<TCollectorVoucher> rows = CollectorVouchers(collector, 26);
    ASSERT_EQ(rows.size(), 4);

    struct TCase {
        TVoucherHeader Header;
        int Icon;
        QString Cash;
    } const cases[] = {
        {open, siOpen, QString()},
        {partly, siPartlySettled, BizIdText(&cashPart, u'b')},
        {settled, siSettled, BizIdText(&cashWhole, u'b')},
        {delivery, siNone, QString()},
    };
    for (const TCase& c : cases) {
        const QString id = BizIdText(&c.Header, u'b');
        // Rows are found by identifier, so this check does not depend on their order.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const TCollectorVoucher& r) { return r.Identifier == id; });
        // The iterator is used below, so a missing row has to stop the test here.
        ASSERT_NE(row, rows.end()) << id.toStdString();
        EXPECT_EQ(row->Icon, c.Icon) << id.toStdString();
        EXPECT_EQ(row->CashVoucher, c.Cash) << id.toStdString();
        EXPECT_FALSE(row->Main);
    }

    // The collector's main voucher shows the book and no settlement.
    SetCollectorText(collector.nev, sizeof collector.nev, BizIdText(&settled, u'b'));
    ASSERT_TRUE(UpdateCollector(collector));
    rows = CollectorVouchers(collector, 26);
    // Index 2 is SZ000003, the third by number. Being the main voucher takes away its settlement
    // icon, although it is still fully paid.
    EXPECT_TRUE(rows[2].Main);
    EXPECT_EQ(rows[2].Icon, siNone);
}

TEST_F(CollectorVouchersTest, AContractsFirstVoucherIsAPlanningVoucherWithTheNextNumberAndNamesTheContract)
{
    PrgIni().AutoNumbering = true;
    Sysr().bizazonmod = false;
    // The last planning voucher has the number DD000004, so the next one must get DD000005.
    StoreVoucher(26, 14, "DD000004", 0);
    TCollector contract = NewCollector(ckContract);
    SetCollectorText(contract.ugyf, sizeof contract.ugyf, QStringLiteral("T00001"));
    const int code = InsertNewCollector(contract);

    // Type 1 is asked for, but the contract has no name yet, so its first voucher becomes type 14.
    // The partner is taken over from the contract.
    TVoucherHeader header = CollectorVoucherHeader(contract, 1);
    EXPECT_EQ(header.btip, 14);
    EXPECT_EQ(QByteArray(header.bszam, 8), QByteArray("DD000005"));
    EXPECT_EQ(QByteArray(header.ugyf, 6), QByteArray("T00001"));

    // Saved by the voucher window: it joins and names the contract.
    StoreHeader(26, header);
    const QString identifier = BizIdText(&header, u'b');
    // The header must be in the file before this call, which writes the collector's code into its
    // tura and the identifier into the empty name of the contract.
    TakeEnteredVoucher(code, identifier);
    TCollector stored{};
    ASSERT_TRUE(ReadCollector(code, stored));
    EXPECT_EQ(CollectorText(stored.nev, 40), identifier);
    TVoucherHeader read{};
    ASSERT_TRUE(ReadCurrentYearVoucher(identifier, read));
    EXPECT_EQ(read.tura, code);

    // A named contract keeps its name and its vouchers their type.
    EXPECT_EQ(CollectorVoucherHeader(stored, 1).btip, 1);
    // A later voucher does not replace the name: the first one stays the main voucher.
    TakeEnteredVoucher(code, QStringLiteral("1-SZ000009-260315"));
    ASSERT_TRUE(ReadCollector(code, stored));
    EXPECT_EQ(CollectorText(stored.nev, 40), identifier);
}

TEST_F(CollectorVouchersTest, ATourGivesItsDeliveryDateAndAWorkSheetItsJobNumber)
{
    TCollector tour = NewCollector(ckTour);
    // The date has four bytes with the century first: 20, 26, 4, 9 is 2026.04.09.
    const uint8_t delivery[4] = {20, 26, 4, 9};
    std::memcpy(tour.tdatum, delivery, 4);
    const TVoucherHeader header = CollectorVoucherHeader(tour, 0);
    EXPECT_EQ(header.btip, 0);
    // The voucher date takes the last three bytes, 26, 4 and 9, without the century; the other
    // three dates take all four. The lengths are given because these are raw bytes and not text.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(header.bdatum), 3), QByteArray("\x1a\x04\x09", 3));
    for (const uint8_t* date : {header.edatum, header.tdatum, header.kdatum})
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(date), 4), QByteArray("\x14\x1a\x04\x09", 4));

    TCollector sheet = NewCollector(ckWorkSheet);
    SetCollectorText(sheet.kltghely, sizeof sheet.kltghely, QStringLiteral("GEP01"));
    // The job number is the machine's code followed by the text in brackets: GEP01 and JAV give
    // GEP01JAV. Without a bracket the code stands alone, and when the closing bracket is missing
    // the text runs to the end, as in GEP01AB.
    const std::pair<const char*, const char*> cases[] = {
        {"Javítás (JAV) műhelyben", "GEP01JAV"}, {"Karbantartás", "GEP01"}, {"Rövid (AB", "GEP01AB"}};
    for (const auto& [type, job] : cases) {
        SetCollectorText(sheet.tarifa, sizeof sheet.tarifa, QString::fromUtf8(type));
        EXPECT_EQ(CollectorJobNumber(sheet), QString::fromLatin1(job)) << type;
    }
    // A tour has no job number, so the result is empty.
    EXPECT_EQ(CollectorJobNumber(tour), QString());
}

TEST_F(CollectorVouchersTest, AContractListsItsFirstArticleAndTheMainVouchersSecondQuantity)
{
    StoreCollector(2, csActive, ckContract);
    const auto plan = StoreVoucher(26, 14, "DD000001", 0, 2);
    const auto other = StoreVoucher(26, 5, "SL000001", 0, 2);
    const auto empty = StoreVoucher(26, 5, "SL000002", 0, 2);
    // First and second quantity differ in both items (10 and 12.5, 3 and 7), so the result shows
    // which one was taken. The main voucher must give 12.5, the other one 3.
    StoreItem(26, plan, "BUZA", 10, 12.5f);
    StoreItem(26, other, "BUZA", 3, 7);
    TCollector contract{};
    ASSERT_TRUE(ReadCollector(2, contract));
    // Naming the plan in the contract makes it the main voucher. The name is set before the rows
    // are built, because they depend on it.
    SetCollectorText(contract.nev, sizeof contract.nev, BizIdText(&plan, u'b'));
    ASSERT_TRUE(UpdateCollector(contract));
    const QList<TCollectorVoucher> rows = CollectorVouchers(contract, 26);
    ASSERT_EQ(rows.size(), 3);
    // Finds the row by identifier and returns a copy. The result of the search is used directly,
    // so the lambda is for vouchers known to be listed.
    const auto row = [&rows](const TVoucherHeader& h) {
        return *std::find_if(rows.begin(), rows.end(),
                             [&](const TCollectorVoucher& r) { return r.Identifier == BizIdText(&h, u'b'); });
    };
    EXPECT_EQ(row(plan).ArticleCode, QStringLiteral("BUZA"));
    EXPECT_FLOAT_EQ(row(plan).Quantity, 12.5f) << "the main voucher's second quantity";
    EXPECT_FLOAT_EQ(row(other).Quantity, 3) << "another voucher's own quantity";
    // A voucher without items keeps its row. HasItem tells it apart from one whose first item has
    // quantity 0.
    EXPECT_FALSE(row(empty).HasItem);
}

TEST_F(CollectorVouchersTest, TheTourListsOfferedAndTheirCollectorNode)
{
    // The two lists differ in their file and in their flag. Only the one over the voucher headers
    // may be offered.
    const int tours = userlists::InsertList(QStringLiteral("Túra vevői"), QStringLiteral("BIZFEJ.BDT"), true);
    userlists::InsertList(QStringLiteral("Cikkek"), QStringLiteral("CTORZS.BDT"), false);
    userlists::TListColumn node;
    node.Caption = QStringLiteral("Turaszám");
    userlists::TListColumn other;
    other.Caption = QStringLiteral("Partner");
    other.Lower = QStringLiteral("A");
    // The collector column is saved second, so it has to be found by its caption and not by its
    // position.
    userlists::SaveList(tours, QStringLiteral("Túra vevői"), {other, node});

    const QList<userlists::TListHeader> offered = TourLists(0);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].Id, tours);
    // The collector's number becomes both bounds of the Turaszám column, which narrows the list to
    // collector 42. The bounds of the other column stay as saved: A below and nothing above.
    const QList<userlists::TListColumn> columns = ColumnsForCollector(tours, 42);
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[1].Caption, QStringLiteral("Turaszám"));
    EXPECT_EQ(columns[0].Lower, QStringLiteral("A"));
    EXPECT_EQ(columns[0].Upper, QString());
    EXPECT_EQ(columns[1].Lower, QStringLiteral("42"));
    EXPECT_EQ(columns[1].Upper, QStringLiteral("42"));
}

} // namespace
