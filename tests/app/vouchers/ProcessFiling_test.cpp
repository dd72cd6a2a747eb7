#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/VoucherImage.h"
#include "base/records/RecordTransaction.h"
#include "schema/records/PROFEJ.h"
#include "schema/records/PROTET.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <vector>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;

class ProcessFilingTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("PROFEJ.BDT"), QStringLiteral("PROTET.BDT")});
    }

    schema::PROFEJ_Record Process(int32_t number, uint8_t btip)
    {
        auto process = Zero<schema::PROFEJ_Record>();
        process.azon = number;
        process.btip = btip;
        process.autoszam = 1;
        SetText(process.ugyf, "");
        SetText(process.raktar, "");
        SetText(process.ckod, "");
        SetText(process.muszam, "");
        return process;
    }
    void Add(schema::PROFEJ_Record process) { InsertRecord(man_.Profej(), process); }

    THeader SaveInvoice(vouchers::TTetelSave& saver, const char* number, const char* partner = kCustomer)
    {
        TItems items;
        THeader header = Invoice(number, {{100, 1}}, items);
        SetText(header.ugyf, partner);
        EXPECT_TRUE(SaveNew(saver, header, items, 1));
        return header;
    }
};

using Filings = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(ProcessFilingTest, APartnerProcessFilesItsTypesVouchersOfThatPartnerInItsRanges)
{
    auto partnerOnly = Process(10, 1);
    SetText(partnerOnly.ugyf, kCustomer);
    const uint8_t from[4] = {20, 7, 3, 1}, to[4] = {20, 7, 3, 31};
    std::memcpy(partnerOnly.bdatumtol, from, 4);
    std::memcpy(partnerOnly.bdatumig, to, 4);
    Add(partnerOnly);
    Add(Process(20, 1));   // no selector: every invoice
    Add(Process(30, 2));   // no selector, another type
    auto expired = Process(40, 1);
    const uint8_t ended[4] = {20, 6, 12, 31};
    std::memcpy(expired.ervenyes, ended, 4);
    Add(expired);
    auto closed = Process(50, 1);
    closed.lezart = 1;
    Add(closed);

    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    const THeader first = SaveInvoice(saver, "SZ1");
    const THeader other = SaveInvoice(saver, "SZ2", kPlainPartner);
    TItems items;
    THeader april = Invoice("SZ3", {{100, 1}}, items);
    april.bdatum[1] = 4;
    ASSERT_TRUE(SaveNew(saver, april, items, 1));

    EXPECT_EQ(FilingsOf(first), (Filings{{10, 1}, {20, 1}}));
    EXPECT_EQ(FilingsOf(other), (Filings{{20, 2}}));
    EXPECT_EQ(FilingsOf(april), (Filings{{20, 3}}));
}

TEST_F(ProcessFilingTest, AProcessMatchedBySeveralSelectorsFilesTheVoucherOnce)
{
    auto process = Process(10, 1);
    SetText(process.ugyf, kCustomer);
    SetText(process.ckod, kArticle);
    process.kod = kIssue;
    Add(process);
    auto every = Process(20, 1);
    SetText(every.ugyf, kCustomer);
    SetText(every.ckod, "MASIK");
    every.mind = 1;  // needs the article too
    Add(every);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    const THeader header = SaveInvoice(saver, "SZ1");
    EXPECT_EQ(FilingsOf(header), (Filings{{10, 1}}));
}

TEST_F(ProcessFilingTest, AJobNumberMaskSelectsTheRowsOfMatchingJobs)
{
    auto process = Process(10, 1);
    SetText(process.muszam, "M??1");
    Add(process);
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    TItems items;
    THeader matching = Invoice("SZ1", {{100, 1}}, items);
    SetText(items[0].muszam, "MAB1");
    ASSERT_TRUE(SaveNew(saver, matching, items, 1));
    THeader other = Invoice("SZ2", {{100, 1}}, items);
    SetText(items[0].muszam, "MAB2");
    ASSERT_TRUE(SaveNew(saver, other, items, 1));
    EXPECT_EQ(FilingsOf(matching), (Filings{{10, 1}}));
    EXPECT_TRUE(FilingsOf(other).empty());
}

TEST_F(ProcessFilingTest, TypesFiledByHandAndAMissingProcessFileStayUnfiled)
{
    Add(Process(10, 1));
    auto settings = Settings();
    settings.iktat[1] = true;
    vouchers::TTetelSave byHand(settings);
    byHand.BindTables(&man_);
    EXPECT_TRUE(FilingsOf(SaveInvoice(byHand, "SZ1")).empty());
}

TEST_F(ProcessFilingTest, EveryNewVoucherGetsTheNextRunningFilingNumber)
{
    auto settings = Settings();
    settings.iktatoszam = true;
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man_);
    EXPECT_EQ(Stored(SaveInvoice(saver, "SZ1")).iktszam, 1);
    EXPECT_EQ(Stored(SaveInvoice(saver, "SZ2")).iktszam, 2);
    vouchers::TTetelSave plain(Settings());
    plain.BindTables(&man_);
    EXPECT_EQ(Stored(SaveInvoice(plain, "SZ3")).iktszam, 0);
}

TEST_F(ProcessFilingTest, AFailedSaveLeavesNoFilingAndNoFilingNumberTaken)
{
    Add(Process(10, 1));
    vouchers::TTetelSave saver(Settings());
    saver.BindTables(&man_);
    saver.OnSave = [](THeader&, bool before) { return before; };  // refuses after the writing
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}}, items);
    EXPECT_FALSE(SaveNew(saver, header, items, 1));
    EXPECT_TRUE(FilingsOf(header).empty());
    schema::PROFEJ_Record process;
    int32_t number = 10;
    uint8_t key[255] = {};
    std::memcpy(key, &number, 4);
    ASSERT_TRUE(man_.Profej()->btrv(op::kGetEqual, &process, 1, key));
    EXPECT_EQ(Unpacked(process.utolso), 0);
}

class FilingRecordsTest : public ProcessFilingTest {};

TEST_F(FilingRecordsTest, TheFirstEntryIsOneAndItsMemoTwoInEveryLinkedBookOnce)
{
    EXPECT_EQ(vouchers::NextEntryId(man_.Protet()), 1);
    Add(Process(10, 1));
    auto manual = Process(20, 1);
    manual.autoszam = 0;  // the caller's number is used
    Add(manual);
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}}, items);
    std::array<int32_t, 25> linked{};
    linked[0] = 20;
    linked[1] = 10;  // the first book met again
    linked[2] = 99;  // no such book
    TRecordTransaction transaction(true);
    const int32_t id = vouchers::FileVoucherIntoBook(10, header, man_.Protet(), 0, 0, 77, 0, linked, "Vevő",
                                                     man_.Profej());
    ASSERT_TRUE(transaction.Commit());
    EXPECT_EQ(id, 1);
    std::vector<std::tuple<int32_t, int32_t, uint16_t, int32_t, int32_t>> entries;  // id, book, kind, memo, number
    uint8_t entry[4096];
    uint8_t key[255] = {};
    man_.Protet()->DataLen = sizeof entry;
    for (bool more = man_.Protet()->btrv(op::kGetFirst, entry, 2, key); more;
         more = man_.Protet()->btrv(op::kGetNext, entry, 2, key), man_.Protet()->DataLen = sizeof entry) {
        const auto* e = reinterpret_cast<const schema::PROTET_Record*>(entry);
        entries.emplace_back(Unpacked(e->azon), Unpacked(e->folyamat), Unpacked(e->tipus), Unpacked(e->memo),
                             Unpacked(e->iktszam));
    }
    using E = std::tuple<int32_t, int32_t, uint16_t, int32_t, int32_t>;
    EXPECT_EQ(entries, (std::vector<E>{E{1, 10, 2, 2, 1}, E{2, 10, 10002, 0, 1}, E{3, 20, 2, 2, 1}}));
}

TEST_F(FilingRecordsTest, ADocumentEntryNamesItsFileAndATooLongNameWritesNothing)
{
    Add(Process(10, 1));
    const QByteArray file = "/iktat/felsz12.jpg";
    int32_t id = 0;
    {
        TRecordTransaction transaction(true);
        ASSERT_TRUE(vouchers::CreateFilingRecord(10, 12, "Vevo Kft.", file, man_.Protet(), 3, id));
        ASSERT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(id, 1);
    int32_t refused = 0;
    EXPECT_FALSE(vouchers::CreateFilingRecord(10, 13, "Vevo Kft.", QByteArray(100, 'x'), man_.Protet(), 3, refused));
    EXPECT_EQ(vouchers::NextEntryId(man_.Protet()), 2) << "the refused one wrote nothing";

    uint8_t entry[4096];
    uint8_t key[255] = {};
    std::memcpy(key, &id, sizeof id);
    man_.Protet()->DataLen = sizeof entry;
    ASSERT_TRUE(man_.Protet()->btrv(op::kGetEqual, entry, 2, key));
    const auto* e = reinterpret_cast<const schema::PROTET_Record*>(entry);
    EXPECT_EQ(Unpacked(e->tipus), 1);
    EXPECT_EQ(Unpacked(e->folyamat), 10);
    EXPECT_EQ(Unpacked(e->iktszam), 12);
    EXPECT_EQ(e->allapot, 2);
    EXPECT_EQ(e->user, 3);
    EXPECT_EQ(QByteArray(e->partner, 40).trimmed(), QByteArray("Vevo Kft."));
    const auto* name = reinterpret_cast<const uint8_t*>(e->fajlnev);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(name + 1), name[0]), file);
}

TEST_F(FilingRecordsTest, AForwardChainResolvesToItsLastEntryAndStopsAtOneMetAgain)
{
    struct TCase {
        std::vector<std::pair<int32_t, int32_t>> entries;  // id, link
        int32_t start;
        int32_t resolved;
    };
    const std::vector<TCase> cases = {
        {{{1, 0}}, 1, 1},
        {{{11, 12}, {12, 13}, {13, 0}}, 11, 13},
        {{{21, 22}, {22, 21}}, 21, 22},
        {{{31, 39}}, 31, 31},  // the link is missing
    };
    for (const TCase& c : cases) {
        for (const auto& [id, link] : c.entries) {
            auto entry = Zero<schema::PROTET_Record>();
            entry.azon = id;
            entry.tovabb = link;
            InsertRecord(man_.Protet(), entry);
        }
        auto start = Zero<schema::PROTET_Record>();
        start.azon = c.start;
        start.tovabb = c.entries.front().second;
        schema::PROTET_Record result{};
        vouchers::ResolveChainedRecord(reinterpret_cast<const uint8_t*>(&start), sizeof start, man_.Protet(),
                                       reinterpret_cast<uint8_t*>(&result));
        EXPECT_EQ(Unpacked(result.azon), c.resolved) << c.start;
    }
}

TEST(PrmRightAllows, UserZeroAlwaysOthersByTheirBitAndNoneBeyondTheBlock)
{
    int32_t rights[vouchers::kRightsEntries] = {};
    rights[5] = 1 << 3;
    rights[126] = 1 << 3;
    EXPECT_TRUE(vouchers::PrmRightAllows(rights, 0, 3));
    EXPECT_TRUE(vouchers::PrmRightAllows(rights, 5, 3));
    EXPECT_FALSE(vouchers::PrmRightAllows(rights, 5, 2));
    EXPECT_FALSE(vouchers::PrmRightAllows(rights, 6, 3));
    EXPECT_TRUE(vouchers::PrmRightAllows(rights, 126, 3));
    EXPECT_FALSE(vouchers::PrmRightAllows(rights, 127, 3));
    EXPECT_FALSE(vouchers::PrmRightAllows(rights, 300, 3));
}

} // namespace
} // namespace vouchertest
