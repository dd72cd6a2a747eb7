// The order manager's writes: an offer turned into an order, the
// qualification after a new voucher, invalidations and what refuses them;
// each whole or not at all, with another workstation beside it.
#include "app/managers/ordermanager/rules/ManagedOrders.h"
#include "app/managers/ordermanager/rules/OrderChanges.h"

#include "base/core/TPrgIni.h"
#include "base/records/RecordClaim.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/app/managers/ordermanager/OrderManagerFixture.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/OtherWorkstation.h"

namespace {

using namespace ordermanagertest;
using managers::TInvalidation;
using managers::kManagedOffer;
using managers::kManagedOrder;

// Seven rows, each with 2 left, nothing delivered and a value of 100, so no note or link is
// written for them and a conversion has several rows to carry over.
const std::vector<TLine> kSevenRows(7, TLine{2, 0, 100});

// BIZTET whose updates fail from the given one on.
class TOrderChangesFailingRows : public TTopFile {
public:
    // failing counts updates from 1: with 2 the first update reaches the file, and the second and
    // every later one is refused.
    explicit TOrderChangesFailingRows(int failing)
        : TTopFile(QStringLiteral("adat"), QStringLiteral("BIZTET07.BDT"), 0, nullptr), failing_(failing)
    {
    }
    // Reads, inserts and the other operations pass straight through; only updates are counted, so
    // a lookup between two row writes does not shift the point of failure.
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        // The operation is tested first, so updates_ grows on updates alone. The comparison is >=
        // and not ==, so an attempt to write a row again after the first failure is refused too.
        if (op == engine::op::kUpdate && ++updates_ >= failing_) {
            // The base call is skipped, so Status has to be set here; otherwise it would still
            // hold the result of the operation before.
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }

private:
    int failing_;
    int updates_ = 0;
};

// The voucher files as stored, byte for byte.
TStoreCopy VoucherFiles()
{
    // Every record file under DataDir is copied and only the headers and rows are kept, so a
    // change in another file does not count in the comparisons.
    TStoreCopy kept;
    for (const auto& [name, records] : CopyOfEveryRecordFile({PrgIni().DataDir}))
        if (name.endsWith(QStringLiteral("BIZFEJ07.BDT")) || name.endsWith(QStringLiteral("BIZTET07.BDT")))
            kept[name] = records;
    // Without this count, two empty copies would compare equal and each "nothing written" check
    // would pass for nothing. It is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    EXPECT_EQ(kept.size(), 2u);
    return kept;
}

// Reads the header back by the key of the one given, so a test sees what the file holds and not
// its own copy in memory.
THeader Stored(TTopMan& man, const THeader& header)
{
    uint8_t key[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(header, key);
    THeader stored{};
    man.FindBizfej(key, &stored);
    return stored;
}

// Fetches the rows one by one by their full key, so a row that had lost its key would not be found
// as it was. The number of rows comes from the header passed in, not from the stored one.
std::vector<TRow> StoredRows(TTopMan& man, const THeader& header)
{
    std::vector<TRow> rows;
    // Row numbers start at 1, as Voucher writes them: a tetdb of 3 reads rows 1, 2 and 3.
    for (int line = 1; line <= header.tetdb; ++line) {
        uint8_t key[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(header, uint8_t(line), key);
        TRow row{};
        man.FindBiztet(key, &row);
        rows.push_back(row);
    }
    return rows;
}

// A voucher of status stat referring to the order by key 5.
void Referring(TTopMan& man, const THeader& order, uint8_t stat)
{
    THeader note = vouchers::ZeroHeader();
    note.btip = 12;
    std::memcpy(note.bszam, order.bszam, sizeof note.bszam);
    // The note takes the order's number with its first letter replaced: for the order VR000002 it
    // is SR000002.
    note.bszam[0] = 'S';
    std::memcpy(note.bdatum, order.bdatum, 3);
    // The reference is made of three parts, the order's type, number and date, and each has to
    // match for the note to refer to this order.
    note.htip = order.btip;
    std::memcpy(note.hszam, order.bszam, sizeof note.hszam);
    // A date4: the century, then the date3.
    note.hdatum[0] = 20;
    // The order's date 7, 3, 1 becomes 20, 7, 3, 1 here, one byte longer than bdatum.
    std::memcpy(note.hdatum + 1, order.bdatum, 3);
    note.stat = stat;
    InsertRecord(man.Bizfej(), note);
}

// A BIZKAP link of the kind starting at the row of the voucher.
void Link(TTopMan& man, const THeader& voucher, uint8_t kind, uint8_t line)
{
    // Just the kind and the row key are filled in and the target stays zero, so a refusal that
    // follows comes from the link being there, not from any voucher it leads to.
    auto link = Zero<schema::BIZKAP_Record>();
    link.tipus = kind;
    uint8_t rowKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(voucher, line, rowKey);
    std::memcpy(link.tetel, rowKey, sizeof rowKey);
    InsertRecord(man.Bizkap(), link);
}

class OrderChangesTest : public OrderManagerTest {
protected:
    // The login comes first because the partner and the article are written into the files of the
    // logged-in company.
    void SetUp() override
    {
        LoggedIn();
        AddPartnerAndArticle(man_);
    }
    TTopMan man_;
};

TEST_F(OrderChangesTest, AConvertedOfferMovesToTheOrdersWithEveryRow)
{
    const THeader offer = Voucher(man_, 10, "AJ000001", kManagedOffer, 1, kSevenRows);
    // Shows that the offer is listed before the conversion; otherwise the empty list checked
    // afterwards would prove nothing.
    ASSERT_EQ(managers::ManagedVouchers(man_, kManagedOffer, false).size(), 1u);
    managers::ConvertOfferToOrder(managers::OrderFilesOf(man_), offer);

    EXPECT_TRUE(managers::ManagedVouchers(man_, kManagedOffer, false).empty());
    const std::vector<managers::TManagedVoucher> orders = managers::ManagedVouchers(man_, kManagedOrder, false);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(QByteArray(orders[0].header.bszam, 8), QByteArray("AJ000001"));
    // The header from before the conversion still finds the rows, because the conversion changes
    // the qualification and leaves the voucher's key as it was.
    const std::vector<TRow> rows = StoredRows(man_, offer);
    ASSERT_EQ(rows.size(), 7u);
    for (const TRow& row : rows)
        EXPECT_EQ(row.etip, kManagedOrder) << int(row.sor);
}

// A row that cannot be written: BIZFEJ and BIZTET stay byte for byte, for
// the conversion, the qualification after a new voucher and an
// invalidation alike.
TEST_F(OrderChangesTest, AWriteFailingAtItsSecondRowLeavesTheVouchersAsTheyWere)
{
    const THeader offer = Voucher(man_, 10, "AJ000001", kManagedOffer, 1, kSevenRows);
    // Two rows are the least that will do here: the failure comes at the second row update, so a
    // voucher of one row would be written without an error.
    const THeader order = Voucher(man_, 10, "VR000001", kManagedOrder, 1, {{2, 0, 100}, {3, 0, 300}});
    uint8_t orderKey[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(order, orderKey);
    // All four cases work on the same two stored vouchers. That holds only because each case has
    // to leave them untouched for the next.
    const struct {
        const char* name;
        std::function<void(managers::TOrderFiles)> run;
    } cases[] = {
        {"offer to order", [&](managers::TOrderFiles files) { managers::ConvertOfferToOrder(files, offer); }},
        {"qualification", [&](managers::TOrderFiles files) { managers::SetVoucherQualification(files, orderKey, 23); }},
        {"invalidate an offer", [&](managers::TOrderFiles files) { managers::InvalidateVoucher(files, offer); }},
        {"invalidate an order", [&](managers::TOrderFiles files) { managers::InvalidateVoucher(files, order); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TStoreCopy before = VoucherFiles();
        // Made anew for each case, so its count of updates starts from 0 again.
        TOrderChangesFailingRows failing(2);
        managers::TOrderFiles files = managers::OrderFilesOf(man_);
        // Only the rows file is replaced; headers and links are the real ones. The first row's
        // update does reach BIZTET, so the files can match the copy afterwards only if that write
        // is taken back.
        EXPECT_THROW(c.run({files.headers, failing, files.links}), Exception);
        const TStoreCopy after = VoucherFiles();
        EXPECT_TRUE(after == before) << ChangedFiles(before, after).toStdString();
    }
}

TEST_F(OrderChangesTest, TheQualificationGoesOnTheHeaderAndEveryRowOfAStoredVoucher)
{
    // Stored with qualification 0, so any other value found afterwards was put there by the call
    // under test.
    const THeader voucher = Voucher(man_, 10, "AJ000002", 0, 1, {{1, 0, 10}, {2, 0, 20}, {3, 0, 30}});
    uint8_t key[vouchers::kVoucherKeyLength];
    vouchers::VoucherKeyOf(voucher, key);
    managers::SetVoucherQualification(managers::OrderFilesOf(man_), key, kManagedOffer);
    EXPECT_EQ(Stored(man_, voucher).etip, kManagedOffer);
    for (const TRow& row : StoredRows(man_, voucher))
        EXPECT_EQ(row.etip, kManagedOffer) << int(row.sor);

    // A voucher the header window did not save: nothing written.
    const TStoreCopy before = VoucherFiles();
    // Only the copy in memory gets the new number, so the key built from it leads to no stored
    // voucher. The call returns quietly here, whereas converting a missing offer throws.
    THeader unsaved = voucher;
    SetText(unsaved.bszam, "AJ000099");
    vouchers::VoucherKeyOf(unsaved, key);
    managers::SetVoucherQualification(managers::OrderFilesOf(man_), key, kManagedOffer);
    EXPECT_TRUE(VoucherFiles() == before);
}

// What refers to an order keeps it from invalidation; an offer is never
// refused. A link of any kind counts, the highest too.
TEST_F(OrderChangesTest, AnOrderReferredToIsNotInvalidated)
{
    // refer sets up what points at the voucher before the invalidation is tried; kind is the
    // voucher's own qualification, not the kind of a link.
    const struct {
        const char* name;
        uint8_t kind;
        std::function<void(TTopMan&, const THeader&)> refer;
        TInvalidation expected;
    } cases[] = {
        {"nothing refers", kManagedOrder, [](TTopMan&, const THeader&) {}, TInvalidation::Done},
        {"a valid note refers", kManagedOrder, [](TTopMan& man, const THeader& h) { Referring(man, h, 1); },
         TInvalidation::Refused},
        {"a void note refers", kManagedOrder, [](TTopMan& man, const THeader& h) { Referring(man, h, 0); },
         TInvalidation::Done},
        {"a delivery link", kManagedOrder, [](TTopMan& man, const THeader& h) { Link(man, h, 2, 2); },
         TInvalidation::Refused},
        {"a link of kind 255", kManagedOrder, [](TTopMan& man, const THeader& h) { Link(man, h, 255, 1); },
         TInvalidation::Refused},
        {"links of other vouchers", kManagedOrder,
         [](TTopMan& man, const THeader& h) {
             // The case runs on VR000006, and the links belong to VR000000 and VR999999, one
             // number below and one above it. A search that ran past the voucher's own keys in
             // either direction would take one of them for a reference and refuse.
             THeader other = h;
             SetText(other.bszam, "VR000000");
             Link(man, other, 2, 1);
             SetText(other.bszam, "VR999999");
             Link(man, other, 200, 1);
         },
         TInvalidation::Done},
        {"an offer with a link", kManagedOffer, [](TTopMan& man, const THeader& h) { Link(man, h, 2, 1); },
         TInvalidation::Done},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a voucher of its own, VR000001 for the first, because the notes and links
        // of earlier cases stay in the files. VR000000 is never used by a case, which leaves it
        // free for the foreign link.
        const QByteArray name = "VR" + QByteArray::number(++number).rightJustified(6, '0');
        const THeader order = Voucher(man_, 10, name.constData(), c.kind, 1, {{2, 0, 100}, {3, 0, 300}});
        c.refer(man_, order);
        const TStoreCopy before = VoucherFiles();
        EXPECT_EQ(managers::InvalidateVoucher(managers::OrderFilesOf(man_), order), c.expected);
        // A refusal must write nothing at all, so the files are compared whole and the status
        // checks below are skipped.
        if (c.expected == TInvalidation::Refused) {
            EXPECT_TRUE(VoucherFiles() == before);
            continue;
        }
        // Header and rows were stored with status 1, so a 0 in each shows that the invalidation
        // reached them all.
        EXPECT_EQ(Stored(man_, order).stat, 0);
        for (const TRow& row : StoredRows(man_, order))
            EXPECT_EQ(row.stat, 0) << int(row.sor);
    }
    EXPECT_EQ(managers::NotInvalidableText(), QStringLiteral("Nem érvényteleníthető!"));
}

TEST_F(OrderChangesTest, AVoucherGoneOrChangedSinceTheListIsLeftAlone)
{
    THeader missing = Voucher(man_, 10, "AJ000001", kManagedOffer, 1, {{1, 0, 10}});
    // The stored offer keeps its number AJ000001; only the header handed to the calls names one
    // that does not exist. Invalidation reports this by its result, conversion by an exception.
    SetText(missing.bszam, "AJ000077");
    EXPECT_EQ(managers::InvalidateVoucher(managers::OrderFilesOf(man_), missing), TInvalidation::Missing);
    // Caught by hand and not with EXPECT_THROW because the text of the exception is checked as
    // well; ADD_FAILURE covers the case where nothing is thrown.
    try {
        managers::ConvertOfferToOrder(managers::OrderFilesOf(man_), missing);
        ADD_FAILURE() << "a missing offer converted";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Nemlétező bizonylatszám!"));
    }

    THeader listed = Voucher(man_, 10, "AJ000002", kManagedOffer, 1, {{1, 0, 10}});
    // The key is unchanged, so the voucher is found, but its qualification differs from the listed
    // one. That is an exception and not the result Missing, and its text ends with the voucher's
    // number.
    listed.etip = kManagedOrder;  // stored as an offer, listed as an order
    const TStoreCopy before = VoucherFiles();
    try {
        managers::InvalidateVoucher(managers::OrderFilesOf(man_), listed);
        ADD_FAILURE() << "a changed voucher invalidated";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith(TPassedOver::Reason())) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().endsWith(QStringLiteral("AJ000002")));
    }
    EXPECT_TRUE(VoucherFiles() == before);
}

// The offer listed here is converted by another workstation before this one
// converts or invalidates it: both are refused and its rows stay orders.
const bool kOfferConvertedElsewhere = otherworkstation::Register("offer-converted-elsewhere", [] {
    // Opens tables of its own and shares nothing with the test's man_ but the files.
    TTopMan man;
    // The list is complete before the first conversion, so offers leaving it do not disturb the
    // loop.
    for (const managers::TManagedVoucher& offer : managers::ManagedVouchers(man, kManagedOffer, false))
        managers::ConvertOfferToOrder(managers::OrderFilesOf(man), offer.header);
    // The 0 is what the test expects back from Run, so an offer left unconverted here stops the
    // test before its own checks.
    return managers::ManagedVouchers(man, kManagedOffer, false).empty() ? 0 : 1;
});

// Adds nothing to its base; it gives the test with a second workstation a suite name of its own.
class OrderChangesWorkstationsTest : public OrderChangesTest {};

TEST_F(OrderChangesWorkstationsTest, AnOfferConvertedElsewhereIsNeitherConvertedNorInvalidatedHere)
{
    Voucher(man_, 10, "AJ000001", kManagedOffer, 1, kSevenRows);
    // Must be read before the other workstation runs: the header kept here still says offer, and
    // that outdated copy is what both calls below are given.
    const std::vector<managers::TManagedVoucher> listed = managers::ManagedVouchers(man_, kManagedOffer, false);
    ASSERT_EQ(listed.size(), 1u);
    ASSERT_EQ(otherworkstation::Run("offer-converted-elsewhere"), 0);

    // Copied after the other workstation's conversion, so the comparison below shows that the
    // refused calls left its result alone.
    const TStoreCopy converted = VoucherFiles();
    EXPECT_THROW(managers::ConvertOfferToOrder(managers::OrderFilesOf(man_), listed[0].header), Exception);
    EXPECT_THROW(managers::InvalidateVoucher(managers::OrderFilesOf(man_), listed[0].header), Exception);
    EXPECT_TRUE(VoucherFiles() == converted);
    const std::vector<managers::TManagedVoucher> orders = managers::ManagedVouchers(man_, kManagedOrder, false);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].header.stat, 1);
    for (const TRow& row : StoredRows(man_, orders[0].header))
        EXPECT_EQ(row.etip, kManagedOrder);
}

} // namespace
