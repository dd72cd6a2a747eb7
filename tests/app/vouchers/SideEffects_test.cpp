// The side effects of a save beyond rows and balances: component, batch and
// currency-mirror rows, storage boxes, advance links, gross totals,
// reservations, laboratory samples and split-off vouchers. Each is checked
// for its effect, for a re-save netting the difference and for an abort
// leaving the store as it was.
#include "app/vouchers/Invalidation.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/TetelRow.h"
#include "app/vouchers/VoucherNumbering.h"

#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"
#include "schema/records/ALTFEJ.h"
#include "schema/records/ALTTET.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZVAR.h"
#include "schema/records/CTORZS.h"
#include "schema/records/DEVIZA.h"
#include "schema/records/FOGLAL.h"
#include "schema/records/LABFEJ.h"
#include "schema/records/METODFEJ.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/TestRecords.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/CompanyTables.h"

#include <cstring>

using namespace vouchertest;
using vouchers::SetText;
using vouchers::TTetelSave;

namespace {

namespace op = engine::op;

constexpr const char* kSideEffectsSet = "SET1";
constexpr const char* kSideEffectsPart = "ALKAT1";
constexpr const char* kOtherWarehouse = "RAKT02";
// Movement code of the receipts below; SetUp() stores its record, so that items can carry it.
constexpr uint16_t kSideEffectsReceipt = 20;

// Adds a set article, a component article and a receipt movement to the voucher fixture. The tests
// hang components, batches or a box on an item through side lists, save through TTetelSave and
// then read the tables back. The helpers cover saving again, reading a table as records and
// proving that an aborted save leaves no trace.
class SideEffectsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        for (const char* code : {kSideEffectsSet, kSideEffectsPart}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.rkod, kWarehouse);
            SetText(article.mee, "db");
            article.kjel = 1;
            // The two articles differ in this field alone: with 2 the components move in place of
            // the set, with 0 the article is an ordinary one. One test changes the set to 3.
            article.res73 = std::strcmp(code, kSideEffectsSet) == 0 ? 2 : 0;
            InsertRecord(man_.Ctorzs(), article);
        }
        auto receipt = Zero<schema::MOZGAS_Record>();
        receipt.kod = kSideEffectsReceipt;
        receipt.keszlet = 1;
        InsertRecord(man_.Mozgas(), receipt);
    }

    // Changes the article record of the code in place.
    template <typename Change>
    void ChangeArticle(const char* code, Change change)
    {
        // The read makes the record the current one and the update then overwrites that record, so
        // the order matters. A failed ASSERT leaves only this helper, not the test that called it.
        auto article = Zero<schema::CTORZS_Record>();
        uint8_t key[255] = {};
        // The cast presents the start of the key buffer as an eight-character field, the width of
        // an article code.
        SetText(*reinterpret_cast<char(*)[8]>(key), code);
        ASSERT_TRUE(man_.Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        change(article);
        ASSERT_TRUE(man_.Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    }

    // Saves a stored voucher once more with other items. The old state and the position come from
    // the store, and the new header starts as a copy of the old, so what differs is the items. A
    // count below the stored one drops the rows beyond it, and 0 drops them all.
    bool Resave(TTetelSave& saver, const THeader& header, TItems& items, int count)
    {
        const THeader old = Stored(header);
        int32_t pos = PositionOf(header);
        THeader changed = old;
        bool stopped = false;
        return saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, count, changed);
    }

    // The stored bytes are copied straight into the record, so the type must be the one that
    // belongs to the table. Records come in the order of the store copy.
    template <typename Record>
    std::vector<Record> Records(const QString& table)
    {
        std::vector<Record> records;
        // Held here: a loop over a part of the temporary copy would outlive it.
        const TStoreCopy store = CopyOfStore();
        for (const QByteArray& bytes : store.at(table)) {
            Record record;
            std::memcpy(&record, bytes.constData(), sizeof record);
            records.push_back(record);
        }
        return records;
    }

    // Takes a fresh copy of the store at each call, so it shows the state after the latest save.
    size_t Count(const QString& table) { return CopyOfStore().at(table).size(); }

    // Aborts a save of the voucher after every effect ran.
    void ExpectAbortLeavesStore(TTetelSave& saver, THeader header, TItems& items, int count)
    {
        // The hook is called before and after the work and returns its own flag: true lets the
        // save start, false refuses it at the end, when the effects already have to be undone.
        saver.OnSave = [](THeader&, bool before) { return before; };
        const TStoreCopy before = CopyOfStore();
        EXPECT_FALSE(SaveNew(saver, header, items, count));
        EXPECT_EQ(CopyOfStore(), before);
        // The hook is cleared because the callers go on to save the same voucher with the same
        // saver.
        saver.OnSave = nullptr;
    }
};

TEST_F(SideEffectsTest, ASetMovesItsComponentsAndNotItself)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    vouchers::TSideLists sides(1);
    vouchers::TComponentEntry part{};
    // Component quantities are per piece of the set: three sets take 3 x 2 = 6 of the article and
    // 3 x 1 = 3 of the part.
    SetText(part.kckod, kArticle);
    part.menny = 2;
    sides[0].components.push_back(part);
    SetText(part.kckod, kSideEffectsPart);
    part.menny = 1;
    sides[0].components.push_back(part);
    saver.SideLists = &sides;
    TItems items;
    THeader header = Invoice("#0000001", {{300, 3}}, items);
    SetText(items[0].ckod, kSideEffectsSet);
    items[0].vjel = 1;
    // Side lists are counted from 1, so this points at sides[0].
    items[0].sideList = 1;

    ExpectAbortLeavesStore(saver, header, items, 1);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    EXPECT_EQ(Count(QStringLiteral("BIZVAR.BDT")), 2u);
    // The article starts with 100 in stock, so 94 is left; the part had none and falls to -3.
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 94);
    EXPECT_FLOAT_EQ(Stock(kSideEffectsPart, kWarehouse), -3);
    // -99999 is what Stock() gives when there is no stock record, which is not the same as a stock
    // of 0.
    EXPECT_FLOAT_EQ(Stock(kSideEffectsSet, kWarehouse), -99999);  // never posted

    // Going from three sets to one gives back the difference only: 94 + 4 = 98 and -3 + 2 = -1.
    // Had the first save not been netted, the article would stand at 92.
    items[0].menny = 1;
    ASSERT_TRUE(Resave(saver, header, items, 1));
    EXPECT_EQ(Count(QStringLiteral("BIZVAR.BDT")), 2u);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 98);
    EXPECT_FLOAT_EQ(Stock(kSideEffectsPart, kWarehouse), -1);

    // Both headers start as the stored one. Voiding takes back what is left of the voucher, so the
    // stocks return to 100 and 0.
    THeader compare = Stored(header);
    THeader voided = compare;
    int32_t pos = 0;
    bool stopped = false;
    ASSERT_TRUE(vouchers::InvalidateWithSaver(saver, man_, true, 0, stopped, pos, compare, voided));
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100);
    EXPECT_FLOAT_EQ(Stock(kSideEffectsPart, kWarehouse), 0);
}

TEST_F(SideEffectsTest, AnArticleOfKind3GainsOnReceiptAndItsComponentsLoseOnIssue)
{
    // With kind 3 the set has a stock of its own. Receiving two sets adds 2 to it and leaves the
    // part alone; issuing one takes 4 of the part and leaves the set at 2.
    ChangeArticle(kSideEffectsSet, [](schema::CTORZS_Record& a) { a.res73 = 3; });
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    vouchers::TSideLists sides(1);
    vouchers::TComponentEntry part{};
    SetText(part.kckod, kSideEffectsPart);
    part.menny = 4;
    sides[0].components.push_back(part);
    saver.SideLists = &sides;
    TItems items;
    THeader receipt = Invoice("#0000001", {{10, 2}}, items);
    receipt.btip = 2;
    SetText(items[0].ckod, kSideEffectsSet);
    items[0].kod = kSideEffectsReceipt;
    items[0].vjel = 1;
    items[0].sideList = 1;
    ASSERT_TRUE(SaveNew(saver, receipt, items, 1));
    EXPECT_FLOAT_EQ(Stock(kSideEffectsSet, kWarehouse), 2);
    // Still no stock record for the part: the receipt did not book a zero movement, it booked
    // none.
    EXPECT_FLOAT_EQ(Stock(kSideEffectsPart, kWarehouse), -99999);

    THeader issue = Invoice("#0000002", {{10, 1}}, items);
    // Invoice() fills the items anew, so the set's code, its mark and its side list have to be put
    // in again.
    SetText(items[0].ckod, kSideEffectsSet);
    items[0].vjel = 1;
    items[0].sideList = 1;
    ASSERT_TRUE(SaveNew(saver, issue, items, 1));
    EXPECT_FLOAT_EQ(Stock(kSideEffectsSet, kWarehouse), 2);
    EXPECT_FLOAT_EQ(Stock(kSideEffectsPart, kWarehouse), -4);
}

// Makes the ordinary article one kept in batches and hangs a single batch B1 on the first side
// list. Voucher() keeps the item and that batch at the same quantity, so the tests can vary
// direction and amount alone.
class BatchRowsTest : public SideEffectsTest {
protected:
    void SetUp() override
    {
        SideEffectsTest::SetUp();
        ChangeArticle(kArticle, [](schema::CTORZS_Record& a) { a.charge = 2; });
        settings_ = Settings();
        settings_.bizmin = 1;
        sides_.resize(1);
        vouchers::TBatchEntry batch{};
        // Batch numbers are fifteen characters wide, padded with blanks and without a terminator.
        std::memcpy(batch.charge, "B1             ", 15);
        sides_[0].batches.push_back(batch);
    }

    // A voucher of the type moving quantity of batch B1.
    THeader Voucher(const char* number, int btip, uint16_t kod, double quantity, TItems& items)
    {
        THeader header = Invoice(number, {{10, float(quantity)}}, items);
        header.btip = uint8_t(btip);
        items[0].kod = kod;
        items[0].sideList = 1;
        // The batch entry is shared by all vouchers of a test. Each call overwrites the quantity,
        // so a voucher has to be saved before the next one is built.
        sides_[0].batches[0].menny = quantity;
        return header;
    }

    vouchers::TVoucherSettings settings_;
    // The savers hold a pointer to this list, so changes made between two saves reach the next
    // save.
    vouchers::TSideLists sides_;
};

TEST_F(BatchRowsTest, BatchRowsCarryDirectionAndRefuseMinusBatchStock)
{
    TTetelSave saver(settings_);
    saver.BindTables(&man_);
    saver.SideLists = &sides_;
    TItems items;
    THeader receipt = Voucher("#0000001", 2, kSideEffectsReceipt, 5, items);
    ASSERT_TRUE(SaveNew(saver, receipt, items, 1));
    auto rows = Records<schema::BIZMIN_Record>(QStringLiteral("BIZMIN.BDT"));
    ASSERT_EQ(rows.size(), 1u);
    // Direction 2 is into the warehouse and 1 is out of it, as the issue further down shows.
    EXPECT_EQ(rows[0].irany, 2);
    EXPECT_EQ(rows[0].sarzstip, 2);
    EXPECT_DOUBLE_EQ(rows[0].menny, 5);
    EXPECT_EQ(QByteArray(rows[0].raktar, 6), QByteArray("RAKT01"));
    TTopFile* biztet = man_.Biztet();
    vouchers::TRow row;
    uint8_t key[255] = {};
    // A row's key is the voucher's twelve bytes (type, eight characters of number, three of date)
    // followed by the row number.
    std::memcpy(key, &receipt, 12);
    key[12] = 1;
    ASSERT_TRUE(biztet->btrv(op::kGetEqual, &row, 0, key));
    EXPECT_EQ(saver.FirstCharge(row), QByteArray("B1             "));

    // Only 5 pieces of B1 were received, so an issue of 7 is refused with a message and the store
    // stays as it was, stock and rows included.
    THeader tooMuch = Voucher("#0000002", 1, kIssue, 7, items);
    const TStoreCopy before = CopyOfStore();
    EXPECT_FALSE(SaveNew(saver, tooMuch, items, 1));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Mínusz készlet charge szerint")));
    EXPECT_EQ(CopyOfStore(), before);

    // The refused save left nothing behind, so the same number can be used again.
    THeader issue = Voucher("#0000002", 1, kIssue, 3, items);
    ASSERT_TRUE(SaveNew(saver, issue, items, 1));
    EXPECT_EQ(Count(QStringLiteral("BIZMIN.BDT")), 2u);
    // Raising the issue to the whole batch replaces its row.
    sides_[0].batches[0].menny = 5;
    // Item and batch are raised together. With 3 of 5 issued only 2 are left, so 5 passes only
    // because the voucher's own 3 are given back before the check.
    items[0].menny = 5;
    ASSERT_TRUE(Resave(saver, issue, items, 1));
    rows = Records<schema::BIZMIN_Record>(QStringLiteral("BIZMIN.BDT"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].btip, 1);  // key order: the issue first
    EXPECT_DOUBLE_EQ(rows[0].menny, 5);
    EXPECT_EQ(rows[0].irany, 1);
}

TEST_F(BatchRowsTest, AConsignmentPartnerGetsTheOppositeRowFirst)
{
    auto partner = Zero<schema::UGYFEL_Record>();
    uint8_t key[255] = {};
    SetText(*reinterpret_cast<char(*)[6]>(key), kPlainPartner);
    ASSERT_TRUE(man_.Ugyfel()->btrv(op::kGetEqual, &partner, 0, key));
    // This bit marks the partner as one holding goods on consignment. Its code then serves as a
    // warehouse code as well.
    partner.kapcs |= 0x20;
    ASSERT_TRUE(man_.Ugyfel()->btrv(op::kUpdate, &partner, 0, key));
    TTetelSave saver(settings_);
    saver.BindTables(&man_);
    saver.SideLists = &sides_;
    TItems items;
    // The batch has to be in stock first, or the issue would be refused for a minus in B1.
    THeader receipt = Voucher("#0000001", 2, kSideEffectsReceipt, 5, items);
    ASSERT_TRUE(SaveNew(saver, receipt, items, 1));
    THeader issue = Voucher("#0000002", 1, kIssue, 2, items);
    SetText(issue.ugyf, kPlainPartner);
    ASSERT_TRUE(SaveNew(saver, issue, items, 1));
    std::vector<schema::BIZMIN_Record> rows;
    // Leaves out the receipt's row, so that just the two rows of the issue are compared.
    for (const auto& row : Records<schema::BIZMIN_Record>(QStringLiteral("BIZMIN.BDT")))
        if (row.btip == 1)
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    // The issue of 2 enters the partner's warehouse in the first row and leaves the own one in the
    // second, so the goods are moved rather than used up.
    EXPECT_EQ(QByteArray(rows[0].raktar, 6), QByteArray(kPlainPartner));
    EXPECT_EQ(rows[0].irany, 2);
    EXPECT_EQ(QByteArray(rows[1].raktar, 6), QByteArray(kWarehouse));
    EXPECT_EQ(rows[1].irany, 1);
    EXPECT_FLOAT_EQ(Stock(kArticle, kPlainPartner), 2);
}

TEST_F(BatchRowsTest, ComponentsGetBatchRowsOfTheirShare)
{
    // The component must be kept in batches as well to get a batch row of its own.
    ChangeArticle(kSideEffectsPart, [](schema::CTORZS_Record& a) { a.charge = 2; });
    vouchers::TComponentEntry part{};
    SetText(part.kckod, kSideEffectsPart);
    part.menny = 3;
    sides_[0].components.push_back(part);
    TTetelSave saver(settings_);
    saver.BindTables(&man_);
    saver.SideLists = &sides_;
    TItems items;
    THeader receipt = Voucher("#0000001", 2, kSideEffectsReceipt, 2, items);
    SetText(items[0].ckod, kSideEffectsSet);
    items[0].vjel = 1;
    ASSERT_TRUE(SaveNew(saver, receipt, items, 1));
    const auto rows = Records<schema::BIZMIN_Record>(QStringLiteral("BIZMIN.BDT"));
    ASSERT_EQ(rows.size(), 2u);
    // komp tells the rows of one item apart: 0 is the item's own row, 1 that of its first
    // component.
    EXPECT_EQ(rows[0].komp, 0);
    EXPECT_EQ(rows[1].komp, 1);
    EXPECT_EQ(QByteArray(rows[1].ckod, 8), QByteArray("ALKAT1  "));
    // Two sets with three parts each make 6, although the batch entry itself says 2.
    EXPECT_DOUBLE_EQ(rows[1].menny, 6);
}

// A set whose component lines were stored as 1 and 3: saved again from
// the companion read back, line 3 keeps its number and its batch row
// instead of losing it to a renumbered line 2.
TEST_F(BatchRowsTest, StoredComponentNumbersAndTheirBatchRowsSurviveAResave)
{
    ChangeArticle(kSideEffectsPart, [](schema::CTORZS_Record& a) { a.charge = 2; });
    // Drops B1 of the fixture, so the only batch row expected is that of component 3.
    sides_[0].batches.clear();
    vouchers::TComponentEntry part{};
    SetText(part.kckod, kSideEffectsPart);
    part.menny = 1;
    // Both entries are the same article and differ only in their number. The gap at 2 is the
    // point: counting the list positions would give 1 and 2.
    for (uint8_t number : {1, 3}) {
        part.sor = number;
        sides_[0].components.push_back(part);
    }
    vouchers::TTetelRow companion(sides_, 1);
    // The batch list belongs to the second component in the list, the one numbered 3, and not to
    // the item.
    std::vector<vouchers::TBatchEntry>& third = companion.SerialsOf(sides_[0].components[1]);
    vouchers::TBatchEntry own{};
    std::memcpy(own.charge, "K3             ", 15);
    // Matches what the component moves: two sets with one part each.
    own.menny = 2;
    third.push_back(own);
    TTetelSave saver(settings_);
    saver.BindTables(&man_);
    saver.SideLists = &sides_;
    TItems items;
    THeader receipt = Invoice("#0000001", {{10, 2}}, items);
    receipt.btip = 2;
    items[0].kod = kSideEffectsReceipt;
    SetText(items[0].ckod, kSideEffectsSet);
    items[0].vjel = 1;
    items[0].sideList = 1;
    ASSERT_TRUE(SaveNew(saver, receipt, items, 1));
    // Puts both tables into one list: component rows by their number, batch rows by their number
    // plus 100. So 103 is the batch row of component 3, and a renumbering would show as 2 or 102.
    const auto stored = [&] {
        std::vector<int> numbers;
        for (const auto& row : Records<schema::BIZVAR_Record>(QStringLiteral("BIZVAR.BDT")))
            numbers.push_back(row.komp);
        for (const auto& row : Records<schema::BIZMIN_Record>(QStringLiteral("BIZMIN.BDT")))
            numbers.push_back(100 + row.komp);
        return numbers;
    };
    EXPECT_EQ(stored(), (std::vector<int>{1, 3, 103}));

    // Loading into an empty list makes the second save depend only on what the tables hold, not on
    // the lists the test filled by hand.
    vouchers::TSideLists loaded;
    const vouchers::TTetelRow back = vouchers::TTetelRow::Create(loaded);
    back.Load(*man_.Biztet(), *man_.Bizvar(), man_.Bizmin(), Stored(receipt), 1, false);
    ASSERT_EQ(back.Lists().components.size(), 2U);
    EXPECT_EQ(back.Lists().components[1].sor, 3);
    // The list and the handle change together, since a handle has meaning only within the list
    // that created it.
    saver.SideLists = &loaded;
    items[0].sideList = back.Handle();
    ASSERT_TRUE(Resave(saver, receipt, items, 1));
    EXPECT_EQ(stored(), (std::vector<int>{1, 3, 103}));
}

TEST_F(BatchRowsTest, ACompanionWithoutComponentsOrBatchesWritesNoSideRows)
{
    // The fixture adds no components, so with the batch gone the side list is empty, yet the item
    // still points at it and carries the mark of a set.
    sides_[0].batches.clear();
    TTetelSave saver(settings_);
    saver.BindTables(&man_);
    saver.SideLists = &sides_;
    TItems items;
    THeader receipt = Invoice("#0000001", {{10, 2}}, items);
    receipt.btip = 2;
    items[0].kod = kSideEffectsReceipt;
    items[0].vjel = 1;
    items[0].sideList = 1;
    ASSERT_TRUE(SaveNew(saver, receipt, items, 1));
    // The item's own row is still written; it is only the side tables that stay empty.
    EXPECT_EQ(Count(QStringLiteral("BIZTET.BDT")), 1u);
    EXPECT_EQ(Count(QStringLiteral("BIZVAR.BDT")), 0u);
    EXPECT_EQ(Count(QStringLiteral("BIZMIN.BDT")), 0u);
}

TEST_F(BatchRowsTest, ANegativeQuantityOrAStornoTurnsTheDirection)
{
    struct Case {
        const char* id;
        int btip;
        int htip;
        double quantity;
        uint8_t direction;
    };
    // The cases share one store. The receipt of 4 comes first, so that the two outgoing cases find
    // enough of B1. A negative quantity turns 2 into 1, and a storno of type 9 takes the opposite
    // of the type it refers to.
    const Case cases[] = {{"receipt", 2, 0, 4, 2},
                          {"negative receipt", 2, 0, -1, 1},
                          {"storno of an invoice", 9, 1, 1, 2},
                          {"storno of a receipt", 9, 2, 1, 1}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TTetelSave saver(settings_);
        saver.BindTables(&man_);
        saver.SideLists = &sides_;
        TItems items;
        // One digit is added to seven characters, which fills the number's eight and leaves room
        // for nine cases.
        THeader header = Voucher(QByteArray("#000000" + QByteArray::number(number++)).constData(),
                                 c.btip, kSideEffectsReceipt, c.quantity, items);
        // Set for the storno cases only; the receipts refer to nothing and keep 0.
        header.htip = uint8_t(c.htip);
        ASSERT_TRUE(SaveNew(saver, header, items, 1));
        const auto rows = Records<schema::BIZMIN_Record>(QStringLiteral("BIZMIN.BDT"));
        ASSERT_FALSE(rows.empty());
        bool found = false;
        // The table also holds the rows of the earlier cases, so the voucher's twelve key bytes
        // pick out this one's. Without the found flag a voucher that wrote no row would pass
        // unnoticed.
        for (const auto& row : rows)
            if (std::memcmp(&row, &header, 12) == 0) {
                EXPECT_EQ(row.irany, c.direction);
                found = true;
            }
        EXPECT_TRUE(found);
    }
}

// Adds rates of one bank valid from 1 January 2007. The dollar is bought at 390 and sold at 410,
// so the middle rate of 400 differs from both and shows which one was used; for the euro both are
// 200.
class CurrencyMirrorTest : public SideEffectsTest {
protected:
    void SetUp() override
    {
        SideEffectsTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"), {QStringLiteral("DEVIZA.BDT")});
        auto rate = Zero<schema::DEVIZA_Record>();
        SetText(rate.bank, "BANK1");
        SetText(rate.iso, "USD");
        SetText(rate.szam, "001");
        const uint8_t date[4] = {20, 7, 1, 1};
        std::memcpy(rate.datum, date, 4);
        rate.vetel = 390;
        rate.eladas = 410;
        InsertRecord(man_.Deviza(), rate);
        SetText(rate.iso, "EUR");
        SetText(rate.szam, "002");
        rate.vetel = 200;
        rate.eladas = 200;
        InsertRecord(man_.Deviza(), rate);
    }
};

TEST_F(CurrencyMirrorTest, EveryRowGetsItsFurtherCurrencyAmountsAndTheHeaderTheirTotals)
{
    auto settings = Settings();
    settings.altdev[0] = "USD";
    settings.altdev[1] = "EUR";
    // The bank code is compared at its full eight characters, hence the blanks.
    settings.defaultBank = "BANK1   ";
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{800, 1}, {400, 1}}, items);
    std::memcpy(items[1].deviza, "USD", 3);
    // At the rate 400 home units would be 1 dollar. The different 1.5 proves that an item already
    // in that currency keeps its own amount.
    items[1].devertek = 1.5;

    ExpectAbortLeavesStore(saver, header, items, 2);
    ASSERT_TRUE(SaveNew(saver, header, items, 2));
    auto rows = Records<schema::ALTTET_Record>(QStringLiteral("ALTTET.BDT"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].ertek[0], 2);    // 800 at the middle rate 400
    EXPECT_DOUBLE_EQ(rows[1].ertek[0], 1.5);  // the item's own amount
    // The second slot belongs to the euro: 800 / 200 = 4. Only two further currencies are set, so
    // the third slot stays 0.
    EXPECT_DOUBLE_EQ(rows[0].ertek[1], 4);
    EXPECT_DOUBLE_EQ(rows[0].ertek[2], 0);
    auto totals = Records<schema::ALTFEJ_Record>(QStringLiteral("ALTFEJ.BDT"));
    ASSERT_EQ(totals.size(), 1u);
    // Dollars add up to 2 + 1.5 and euros to 4 + 2, the second row being 400 / 200.
    EXPECT_DOUBLE_EQ(totals[0].ertek[0], 3.5);
    EXPECT_DOUBLE_EQ(totals[0].ertek[1], 6);

    // Dropping the second item removes its mirror row too, and the total falls to the first row's
    // 2.
    ASSERT_TRUE(Resave(saver, header, items, 1));
    EXPECT_EQ(Count(QStringLiteral("ALTTET.BDT")), 1u);
    totals = Records<schema::ALTFEJ_Record>(QStringLiteral("ALTFEJ.BDT"));
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_DOUBLE_EQ(totals[0].ertek[0], 2);
}

// A further currency the default bank has no rate of refuses the save
// rather than storing home amounts as foreign ones; through the settings the
// program takes from the system parameters.
TEST_F(CurrencyMirrorTest, AFurtherCurrencyWithoutARateRefusesTheSave)
{
    const TOwnCompanyRecord savedCompany = OwnCompanyRecord();
    // Puts the company record back in its destructor, so this also happens when a failed ASSERT
    // leaves the test early. It refers to savedCompany, which is declared before it and so
    // outlives it.
    struct TRestore {
        const TOwnCompanyRecord& saved;
        ~TRestore() { OwnCompanyRecord() = saved; }
    } restore{savedCompany};
    OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
    OwnCompanyRecord().vegho = 12;
    OwnCompanyRecord().vegnap = 31;
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\nUSD\r\n");
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("ERT.INI"), "");
    Sysr().altdev[0] = "USD";
    // The fixture has no rate for this currency, so this slot alone causes the refusal.
    Sysr().altdev[1] = "CHF";
    Sysr().DefaultBankCode = "BANK1   ";
    TTetelSave saver(vouchers::TVoucherSettings::Current());
    // The settings are read from the system parameters at this moment, so the parameters have to
    // be filled in before.
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{800, 1}}, items);
    const TStoreCopy before = CopyOfStore();
    EXPECT_FALSE(SaveNew(saver, header, items, 1));
    EXPECT_EQ(CopyOfStore(), before);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A valuta árfolyam hiányzik")))
        << boxes_.LastBox().Text.toStdString();
    // The message names the currency, so the user can tell which rate to enter.
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("CHF")));

    Sysr().altdev[1] = "EUR";
    // The saver works with its own settings, so a change of the system parameters reaches it only
    // when they are taken again.
    saver.Settings = vouchers::TVoucherSettings::Current();
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    const auto rows = Records<schema::ALTTET_Record>(QStringLiteral("ALTTET.BDT"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].ertek[0], 2);
    EXPECT_DOUBLE_EQ(rows[0].ertek[1], 4);
}

TEST_F(CurrencyMirrorTest, WithoutAFurtherCurrencyNoMirrorIsWritten)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{800, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    EXPECT_EQ(Count(QStringLiteral("ALTTET.BDT")), 0u);
    EXPECT_EQ(Count(QStringLiteral("ALTFEJ.BDT")), 0u);
}

TEST_F(SideEffectsTest, AGrossPricedItemAddsItsNetAmount)
{
    auto settings = Settings();
    // Articles are listed with their full eight-character code, blanks included.
    settings.grossArticles = {QByteArray("CIKK1   ")};
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{127, 1}, {50, 1}}, items);
    // The second item gets an article that is not on the list, so its 50 counts as it is. The
    // first item's 127 is gross and counts as 100, which makes 150 and not 177.
    SetText(items[1].ckod, kSideEffectsPart);
    ASSERT_TRUE(SaveNew(saver, header, items, 2));
    EXPECT_DOUBLE_EQ(Stored(header).ertek, 150);
}

TEST_F(SideEffectsTest, AnAdvanceItemLinksItsInvoiceAndReleasesItWhenRemoved)
{
    auto settings = Settings();
    // The settings decide by this function which items are advances; here it is the article code
    // alone.
    settings.isAdvanceItem = [](int, const QByteArray& article, int) { return article == "ELO     "; };
    auto advanceArticle = Zero<schema::CTORZS_Record>();
    SetText(advanceArticle.ckod, "ELO");
    InsertRecord(man_.Ctorzs(), advanceArticle);
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    // The advance invoice has to be stored before the final one, since the link is written into
    // its header. Its quantity of 0 keeps the stock out of the test.
    THeader advance = Invoice("#0000005", {{100, 0}}, items);
    ASSERT_TRUE(SaveNew(saver, advance, items, 1));

    THeader final = Invoice("#0000006", {{1000, 1}, {-100, 0}}, items);
    SetText(items[1].ckod, "ELO");
    items[1].kod = kSideEffectsReceipt;
    // The item's text names the advance invoice: its type 1, a blank, then its eight-character
    // number.
    SetText(items[1].szoveg, "1 #0000005 előleg");
    ASSERT_TRUE(SaveNew(saver, final, items, 2));
    EXPECT_TRUE(saver.AdvanceItems);
    THeader linked = Stored(advance);
    EXPECT_EQ(linked.htip, 1);
    EXPECT_EQ(QByteArray(linked.hszam, 8), QByteArray("#0000006"));
    // hdatum starts with the century, bdatum with the year, so the comparison skips one byte.
    EXPECT_EQ(0, std::memcmp(linked.hdatum + 1, final.bdatum, 3));

    // Saving with one item drops the advance row. The reference in the advance invoice is cleared
    // again, which leaves it open for another final invoice.
    ASSERT_TRUE(Resave(saver, final, items, 1));
    const THeader released = Stored(advance);
    EXPECT_EQ(released.htip, 0);
    EXPECT_EQ(QByteArray(released.hszam, 8), QByteArray(8, ' '));
}

TEST_F(SideEffectsTest, ReservedQuantityCountsAsMissingForTheMinusCheck)
{
    struct Case {
        const char* id;
        const char* reservationJob;
        bool saved;
    };
    const Case cases[] = {{"reserved for another job", "M2", false},
                          {"reserved for the item's job", "M1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto reservation = Zero<schema::FOGLAL_Record>();
        SetText(reservation.raktar, kWarehouse);
        SetText(reservation.cikk, kArticle);
        SetText(reservation.bszam, "R0000001");
        // Of the 100 in stock 95 are reserved, so 5 are free and an issue of 10 is refused. When
        // the reservation is for the item's own job it does not stand in the way.
        reservation.menny = 95;
        // The job number is kept in the first twelve characters of tetkulcs.
        SetText(*reinterpret_cast<char(*)[12]>(reservation.tetkulcs), c.reservationJob);
        InsertRecord(man_.Foglal(), reservation);
        auto settings = Settings();
        settings.minKeszl = settings.minStop = true;
        TTetelSave saver(settings);
        saver.BindTables(&man_);
        TItems items;
        THeader header = Invoice("#0000001", {{10, 10}}, items);
        SetText(items[0].muszam, "M1");
        bool stopped = false;
        int32_t pos = 0;
        THeader copy;
        // Called directly and not through the fixture's SaveNew(), because the test needs to see
        // the stopped flag. The refused case comes first, so the voucher number is still free for
        // the second.
        EXPECT_EQ(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, items, 1, header), c.saved);
        EXPECT_EQ(stopped, !c.saved);
        TTopFile* foglal = man_.Foglal();
        uint8_t key[255] = {};
        // The read makes the reservation current and the delete removes the current record. Left
        // in place, it would still block the next case.
        ASSERT_TRUE(foglal->btrv(op::kGetFirst, &reservation, 0, key));
        ASSERT_TRUE(foglal->btrv(op::kDelete, &reservation, 0, key));
    }
}

TEST_F(SideEffectsTest, ABlankWarehouseComesFromTheSiteLetter)
{
    // An article with a warehouse of its own would not need the lookup, so its code is blanked
    // first.
    ChangeArticle(kArticle, [](schema::CTORZS_Record& a) { SetText(a.rkod, ""); });
    auto settings = Settings();
    settings.defrakt = true;
    // Each site letter is followed by its warehouse in brackets; the letter B selects RAKT02,
    // which therefore goes from nothing to -4.
    settings.raktstr = "A[RAKT01]B[RAKT02]";
    settings.telephely = 'B';
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{10, 4}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    EXPECT_FLOAT_EQ(Stock(kArticle, kOtherWarehouse), -4);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100);
}

// Ignores the units and doubles the quantity, so a conversion shows as a factor of 2 and cannot be
// mistaken for the plain amount.
class DoublingConverter : public vouchers::TUnitConverter {
public:
    float Convert(const char*, const char (&)[2], const char (&)[2], float quantity) override
    {
        return quantity * 2;
    }
};

TEST_F(SideEffectsTest, ARowInAnotherUnitIsConvertedWhenAConverterIsSet)
{
    DoublingConverter converter;
    struct Case {
        const char* id;
        vouchers::TUnitConverter* converter;
        const char* unit;
        float stock;
    };
    // Three pieces take 6 from the stock of 100 when converted and 3 when not. The converter is
    // used only if the row's unit differs from the article's, and without one the quantity is
    // booked as it stands.
    const Case cases[] = {{"other unit, converter", &converter, "kg", 94},
                          {"other unit, no converter", nullptr, "kg", 97},
                          {"same unit", &converter, "db", 97}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TTetelSave saver(Settings());
        saver.BindTables(&man_);
        saver.Converter = c.converter;
        TItems items;
        THeader header = Invoice(QByteArray("#000000" + QByteArray::number(number++)).constData(),
                                 {{10, 3}}, items);
        SetText(items[0].me, c.unit);
        ASSERT_TRUE(SaveNew(saver, header, items, 1));
        EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), c.stock);
        // Saving with no items takes the row back, with the same conversion as before, so each
        // case starts from 100 again.
        ASSERT_TRUE(Resave(saver, header, items, 0));
        EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100);
    }
}

TEST_F(SideEffectsTest, AdjustItemStockMovesOnlyExistingRecords)
{
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    // Stock is also kept per movement code. This adds such a record at -5 beside the article's
    // general one of 100.
    auto movementRecord = Zero<schema::AKESZL_Record>();
    SetText(movementRecord.raktar, kWarehouse);
    SetText(movementRecord.cikk, kArticle);
    movementRecord.kod = kIssue;
    movementRecord.menny = -5;
    InsertRecord(man_.Akeszl(), movementRecord);
    // Takes 2 from both records in the first warehouse: 100 becomes 98 and -5 becomes -7. The
    // second warehouse has no record, and none is created for it.
    saver.AdjustItemStock("CIKK1   ", kIssue, 2, "RAKT01", "RAKT02");
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 98);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse, kIssue), -7);
    EXPECT_FLOAT_EQ(Stock(kArticle, kOtherWarehouse), -99999);
    saver.AdjustItemStock("CIKK1   ", kSideEffectsReceipt, 0, "RAKT01", "RAKT02");  // no such records
    // An unknown article is passed over in the same way, without an error.
    saver.AdjustItemStock("NINCS   ", kIssue, 2, "RAKT01", "RAKT02");
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 98);
}

TEST_F(SideEffectsTest, AReceiptNeedingASampleReservesItOnceAndVoidingReleasesIt)
{
    auto method = Zero<schema::METODFEJ_Record>();
    SetText(method.cikk, kArticle);
    // The code stands in the fourth slot and not in the first, so the slots before it have to be
    // passed over.
    method.mozgas[3] = kSideEffectsReceipt;
    method.foglal = 1;
    InsertRecord(man_.Metodfej(), method);
    auto settings = Settings();
    // Both tables have to be switched on in the settings: the methods say that a sample is needed,
    // the laboratory table takes it.
    settings.metodfej = settings.labfej = true;
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader receipt = Invoice("#0000001", {{10, 6}}, items);
    receipt.btip = 2;
    items[0].kod = kSideEffectsReceipt;

    ExpectAbortLeavesStore(saver, receipt, items, 1);
    ASSERT_TRUE(SaveNew(saver, receipt, items, 1));
    auto samples = Records<schema::LABFEJ_Record>(QStringLiteral("LABFEJ.BDT"));
    ASSERT_EQ(samples.size(), 1u);
    // The sample gets a running number of its own, not the number of the voucher.
    EXPECT_EQ(QByteArray(samples[0].azon, 8), QByteArray("00000001"));
    EXPECT_EQ(samples[0].sor, 1);
    auto reservations = Records<schema::FOGLAL_Record>(QStringLiteral("FOGLAL.BDT"));
    ASSERT_EQ(reservations.size(), 1u);
    EXPECT_FLOAT_EQ(reservations[0].menny, 6);
    // The reservation points at its sample by the first eight bytes of the sample's record.
    EXPECT_EQ(0, std::memcmp(reservations[0].minta, &samples[0], 8));

    // A second save must find the existing sample: the reservation goes from 6 to 8 while the
    // number of samples and reservations stays at one.
    items[0].menny = 8;
    ASSERT_TRUE(Resave(saver, receipt, items, 1));
    EXPECT_EQ(Count(QStringLiteral("LABFEJ.BDT")), 1u);
    reservations = Records<schema::FOGLAL_Record>(QStringLiteral("FOGLAL.BDT"));
    ASSERT_EQ(reservations.size(), 1u);
    EXPECT_FLOAT_EQ(reservations[0].menny, 8);

    THeader compare = Stored(receipt);
    THeader header = compare;
    int32_t pos = 0;
    bool stopped = false;
    // Voiding through the settings, without the test's own saver, also has to release the
    // reservation and bring the stock back to 100.
    ASSERT_TRUE(vouchers::InvalidateVoucher(man_, settings, true, 0, stopped, pos, compare, header));
    EXPECT_EQ(Count(QStringLiteral("FOGLAL.BDT")), 0u);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 100);
}

// Stands in for the box bookkeeping: it treats RAKT01 as the warehouse with boxes and notes each
// booking in a list instead of storing it. The list is no part of the store, so an aborted save
// does not take anything out of it.
class BoxSaver : public TTetelSave {
public:
    using TTetelSave::TTetelSave;
    std::vector<std::pair<int32_t, double>> booked;
    bool refuse = false;

protected:
    bool IsLocationWarehouse(const char* code) override { return std::memcmp(code, "RAKT01", 6) == 0; }
    void AddArticleToBox(int32_t box, const char*, bool, const uint8_t (&)[4], double quantity) override
    {
        // Thrown before the booking is noted, so refused attempts do not appear in the list and
        // the counts below start from zero.
        if (refuse)
            throw EBorvikaException(QStringLiteral("A tárolóhely készlete nem lehet negatív"));
        booked.emplace_back(box, quantity);
    }
};

TEST_F(SideEffectsTest, AStorageBoxIsBookedAndTheRowKeepsIt)
{
    // Article, settings and warehouse must all call for boxes before one is booked: here lokacio,
    // rakthely and IsLocationWarehouse().
    ChangeArticle(kArticle, [](schema::CTORZS_Record& a) { a.lokacio = 1; });
    auto settings = Settings();
    settings.rakthely = true;
    BoxSaver saver(settings);
    saver.BindTables(&man_);
    vouchers::TSideLists sides(1);
    sides[0].box = 7;
    saver.SideLists = &sides;
    TItems items;
    THeader header = Invoice("#0000001", {{10, 4}}, items);
    SetText(header.kulso_rakt, kWarehouse);
    items[0].sideList = 1;

    saver.refuse = true;
    const TStoreCopy before = CopyOfStore();
    // The exception does not reach the test. The save turns it into a message box and a false
    // result, and undoes what was already written.
    EXPECT_FALSE(SaveNew(saver, header, items, 1));
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A tárolóhely készlete nem lehet negatív")));
    EXPECT_EQ(CopyOfStore(), before);
    saver.refuse = false;

    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    ASSERT_EQ(saver.booked.size(), 1u);
    EXPECT_EQ(saver.booked[0], std::make_pair(7, -4.0));
    TTopFile* biztet = man_.Biztet();
    vouchers::TRow row;
    uint8_t key[255] = {};
    std::memcpy(key, &header, 12);
    key[12] = 1;
    ASSERT_TRUE(biztet->btrv(op::kGetEqual, &row, 0, key));
    // The row keeps the box in packed form. Later saves and voiding rely on it to know which box
    // to give the goods back to.
    EXPECT_EQ(Unpacked(row.lokazon), 7);

    items[0].menny = 1;
    ASSERT_TRUE(Resave(saver, header, items, 1));
    // Boxes are not netted: the old row is booked back in full with 4 and the new one booked with
    // -1, two bookings where the stock would need one of 3.
    ASSERT_EQ(saver.booked.size(), 3u);
    EXPECT_EQ(saver.booked[1], std::make_pair(7, 4.0));   // the old row taken back
    EXPECT_EQ(saver.booked[2], std::make_pair(7, -1.0));
    THeader compare = Stored(header);
    THeader voided = compare;
    int32_t pos = 0;
    bool stopped = false;
    ASSERT_TRUE(vouchers::InvalidateWithSaver(saver, man_, true, 0, stopped, pos, compare, voided));
    ASSERT_EQ(saver.booked.size(), 4u);
    // Voiding gives back the 1 that the last save had left booked.
    EXPECT_EQ(saver.booked.back(), std::make_pair(7, 1.0));
    saver.refuse = true;
    // Called by itself, the booking also reports a refusal by returning false and lets no
    // exception out.
    EXPECT_FALSE(saver.PostBoxStock(Stored(header), 1));
}

// Collects the note texts in memory, so the test can count how often one would be stored.
class NoteSaver : public TTetelSave {
public:
    using TTetelSave::TTetelSave;
    QStringList notes;

protected:
    void StoreNote(THeader&, const QString& text) override { notes.append(text); }
};

TEST_F(SideEffectsTest, TheNoteTextGoesWithNewVouchersOnly)
{
    NoteSaver saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{10, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    // With no text set StoreNote() is not called, not even with an empty string.
    EXPECT_TRUE(saver.notes.isEmpty());
    saver.NoteText = QStringLiteral("Átvétel a raktárban");
    THeader second = Invoice("#0000002", {{10, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, second, items, 1));
    // The text is still set during the second save, so the single entry in the list shows that
    // saving again does not store it twice.
    ASSERT_TRUE(Resave(saver, second, items, 1));
    EXPECT_EQ(saver.notes, QStringList{QStringLiteral("Átvétel a raktárban")});
}

TEST_F(SideEffectsTest, ResavingAnOrderReleasesItsReservations)
{
    auto reservation = Zero<schema::FOGLAL_Record>();
    SetText(reservation.raktar, kWarehouse);
    SetText(reservation.cikk, kArticle);
    // The reservation belongs to the order by carrying its number.
    SetText(reservation.bszam, "&0000001");
    reservation.menny = 3;
    InsertRecord(man_.Foglal(), reservation);
    TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader order = Invoice("&0000001", {{10, 3}}, items);
    order.btip = 10;
    items[0].kod = 0;
    // The order's item has movement code 0, so a movement record with that code is put in before
    // the save.
    auto none = Zero<schema::MOZGAS_Record>();
    InsertRecord(man_.Mozgas(), none);
    ASSERT_TRUE(SaveNew(saver, order, items, 1));
    // The first save leaves the reservation alone; it is saving the stored order again that
    // deletes it.
    EXPECT_EQ(Count(QStringLiteral("FOGLAL.BDT")), 1u);
    ASSERT_TRUE(Resave(saver, order, items, 1));
    EXPECT_EQ(Count(QStringLiteral("FOGLAL.BDT")), 0u);
}

// Replaces the rule for splitting with a fixed amount, so a test can make the split-off voucher
// appear, change and vanish between saves.
class SideEffectsSplittingSaver : public TTetelSave {
public:
    using TTetelSave::TTetelSave;
    double amount = 0;

protected:
    int SplitForwardPostings(const THeader&, const TItems& items, int, TItems& split) override
    {
        // Returning 0 items means that nothing is split off.
        if (amount == 0)
            return 0;
        vouchers::ClearItems(split);
        // The whole item is copied, its quantity, set mark and side list included. It is then up
        // to the save not to move stock or components a second time.
        split[0] = items[0];
        split[0].ertek = amount;
        return 1;
    }
};

TEST_F(SideEffectsTest, ForwardPostingsGoToASplitOffVoucherThatMovesAccountsOnly)
{
    auto settings = Settings();
    settings.onchain = true;
    SideEffectsSplittingSaver saver(settings);
    saver.BindTables(&man_);
    saver.amount = 40;
    vouchers::TSideLists sides(1);
    vouchers::TComponentEntry part{};
    SetText(part.kckod, kSideEffectsPart);
    part.menny = 1;
    sides[0].components.push_back(part);
    saver.SideLists = &sides;
    TItems items;
    THeader header = Invoice("#0000001", {{100, 2}}, items);
    items[0].vjel = 1;
    items[0].sideList = 1;
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    // The split item points at the same side list, so a second component row would appear if the
    // lists were used for it too.
    EXPECT_EQ(Count(QStringLiteral("BIZVAR.BDT")), 1u);  // the voucher's own only
    // The caller's pointer is in place again once the split-off voucher is done, so the next save
    // finds its components.
    EXPECT_EQ(saver.SideLists, &sides);
    THeader splitKey = header;
    // The split-off voucher shares number and date with its origin and differs by type 0, which is
    // enough to find it.
    splitKey.btip = 0;
    const THeader splitOff = Stored(splitKey);
    EXPECT_EQ(splitOff.etip, 255);
    EXPECT_EQ(splitOff.stat, 2);
    EXPECT_DOUBLE_EQ(splitOff.ertek, 40);
    // 100 of the voucher and 40 of the split-off one are on the debit account, while the stock
    // falls by 2 only once.
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 140);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 98);

    // The old 40 is taken back and 30 booked instead, which gives 130 and not 170.
    saver.amount = 30;
    ASSERT_TRUE(Resave(saver, header, items, 1));
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 130);
    EXPECT_FLOAT_EQ(Stock(kArticle, kWarehouse), 98);
    saver.amount = 0;
    // With nothing to split the earlier split-off voucher loses its rows and its 40 or 30 no
    // longer counts, so the account is back at 100.
    ASSERT_TRUE(Resave(saver, header, items, 1));
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 100);
    EXPECT_EQ(RowCount(splitKey), 0);
}

} // namespace
