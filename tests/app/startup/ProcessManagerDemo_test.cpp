// The process manager's part of the demo installation as the program makes
// it, read through the program's own rules: the boxes user 1 sees, the
// incoming folder's documents, the forwarded copy shown as its root, the
// chain's statuses, the memo and the reference, the user statuses of PARAM,
// and a customer invoice saved by the voucher save landing in the collector.
#include "app/processes/ProcessTree.h"
#include "app/processes/TPrMD.h"
#include "app/processes/rules/ItemRecords.h"
#include "app/processes/rules/ItemStatuses.h"
#include "app/processes/store/TBORVIKASFSManager.h"
#include "app/vouchers/ProcessFiling.h"
#include "app/vouchers/VoucherFromRows.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/records/DataDictionary.h"
#include "base/records/TTopFile.h"
#include "base/settings/InitProgram.h"
#include "base/settings/TParamIni.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/PROHIV.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QFileInfo>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sodium.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace {

namespace op = engine::op;

// Box numbers of the demo's process tree, the value its PROTET records carry in folyamat. The
// items filed in them have numbers of their own, 99001 to 99004. They are int32_t because their
// four bytes are copied into record keys as they stand.
constexpr int32_t kIncoming = 9901;
constexpr int32_t kCasework = 9902;
constexpr int32_t kCollector = 9903;
constexpr int kDemoUser = 1;

// Each test opens a demo company of its own and reads its records through man_, the table manager
// the rules under test are given too. ListedItems() and Text() turn raw records into values that
// can be compared.
class ProcessManagerDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The company is opened before its parameters are loaded, and ParamIni() is read again
        // after that, so DocumentStatuses() answers from this demo. SetToday() sets the date the
        // invoices below are made with.
        TestApplication();
        OpenDemoCompany(installation_);
        LoadParameterRecords();
        ParamIni().Reload();
        TPrfStdDates::SetToday();
        man_ = std::make_unique<TTopMan>();
    }
    void TearDown() override
    {
        // The table manager goes before the dictionary cache is cleared and before the
        // installation, a member, is destroyed. The hash cost is global, so it is set to
        // libsodium's interactive limits for the tests that follow; the memory limit is divided
        // because it is passed in KiB, 67108864 bytes being 65536.
        man_.reset();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    // The items of the box listed as the box load lists them: by kind
    // (key 6), kinds above 9999 left out.
    std::vector<int32_t> ListedItems(int32_t box)
    {
        std::vector<int32_t> items;
        uint8_t record[vouchers::kMemoRecordLength] = {};
        uint8_t key[255] = {};
        // The key starts with the box number and the rest stays zero, which sorts before the box's
        // own entries. Get-greater-or-equal therefore lands on the first record of the box, or on
        // a later box if this one is empty.
        std::memcpy(key, &box, sizeof box);
        TTopFile* protet = man_->Protet();
        // DataLen goes both ways: the room in the buffer before a call, the length of the record
        // after it. It is set again before each read, or a short record would limit the one after
        // it.
        protet->DataLen = sizeof record;
        for (bool more = protet->btrv(op::kGetGreaterOrEqual, record, 6, key); more;
             protet->DataLen = sizeof record, more = protet->btrv(op::kGetNext, record, 6, key)) {
            const auto& head = *reinterpret_cast<const schema::PROTET_Record*>(record);
            // Key 6 sorts by box and then by kind, so the first record of another box or of a kind
            // above the limit ends the list, and nothing that belongs to it can follow. This is
            // why the loop breaks instead of skipping.
            if (head.folyamat != box || head.tipus > vouchers::kListedKinds)
                break;
            items.push_back(head.azon);
        }
        return items;
    }
    // The first byte holds the length and the characters follow without a closing zero: the bytes
    // 3, 'A', 'B', 'C' give "ABC".
    static QString Text(const uint8_t* shortString) { return FromCp1250(QByteArrayView(shortString + 1, shortString[0])); }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    std::unique_ptr<TTopMan> man_;
};

TEST_F(ProcessManagerDemoTest, TheUserSeesTheProjectWithItsFoldersAndCollectorAndTheUserStatuses)
{
    QTreeWidget tree;
    processes::LoadProcessTree(tree, man_->Profej(), 0, false, kDemoUser, 0);
    const processes::TTreeBoxes boxes = processes::TreeBoxes(tree);
    for (const auto& [box, path] : std::vector<std::pair<int32_t, QStringList>>{
             {kIncoming, {QStringLiteral("Iratkezelés"), QStringLiteral("Bejövő iratok")}},
             {kCasework, {QStringLiteral("Iratkezelés"), QStringLiteral("Ügyintézés")}},
             {kCollector, {QStringLiteral("Iratkezelés"), QStringLiteral("Vevő számlák")}}}) {
        // at() throws for a box that is missing, so its presence is asserted first.
        ASSERT_TRUE(boxes.count(box)) << box;
        EXPECT_EQ(boxes.at(box).path, path) << box;
    }
    EXPECT_EQ(boxes.at(kIncoming).record.allapot, 1);
    EXPECT_EQ(boxes.at(kCollector).record.allapot, 2);
    EXPECT_EQ(ParamIni().DocumentStatuses(),
              (QStringList{QStringLiteral("Iktatva"), QStringLiteral("Ügyintézés alatt"), QStringLiteral("Lezárva")}));
}

TEST_F(ProcessManagerDemoTest, TheIncomingFolderListsThreeDocumentsNumberedByItsPrefix)
{
    const std::vector<int32_t> listed = ListedItems(kIncoming);
    ASSERT_EQ(listed, (std::vector<int32_t>{99001, 99002, 99003})) << "the memo record is never listed";
    const struct {
        int32_t id;
        const char* number;
        const char* subject;
        uint8_t status;
    } cases[] = {{99001, "BE/00001", "Árajánlat kérés", vouchers::kItemRead},
                 {99002, "BE/00002", "Szerződés módosítás", vouchers::kItemAccepted},
                 {99003, "BE/00003", "Teljesítési igazolás", vouchers::kItemUnread}};
    for (const auto& c : cases) {
        processes::TItemImage item;
        ASSERT_TRUE(processes::ReadShownItem(man_->Protet(), c.id, item)) << c.id;
        const auto* document = reinterpret_cast<const vouchers::TDocumentItem*>(item.bytes.data());
        EXPECT_EQ(document->head.tipus, vouchers::kDocumentItem) << c.id;
        EXPECT_EQ(document->head.jelzo, c.status) << c.id;
        EXPECT_EQ(Text(document->tema), QString::fromUtf8(c.subject)) << c.id;
        // The number is formed from the item's head and its box: the prefix BE/ and the counter
        // filled up to five digits, so number 2 reads BE/00002.
        EXPECT_EQ(vouchers::FilingNumberText(document->head, man_->Protet(), man_->Profej()), QLatin1String(c.number));
    }
}

TEST_F(ProcessManagerDemoTest, TheForwardedCopyShowsItsRootAndTheChainAggregatesItsStatuses)
{
    EXPECT_EQ(ListedItems(kCasework), (std::vector<int32_t>{99004}));
    processes::TItemImage copy;
    ASSERT_TRUE(processes::ReadItem(man_->Protet(), 99004, copy));
    // tovabb leads from the copy to its root, and CopiesOf() finds the way back from the root to
    // its copies.
    EXPECT_EQ(copy.Head().tovabb, 99001);
    EXPECT_EQ(processes::CopiesOf(man_->Protet(), 99001), (std::vector<int32_t>{99004}));

    vouchers::TDocumentItem shown{};
    // Joins two records into one image: the box and the item number stay those of the copy, while
    // sender, subject and file name come from the root 99001. The copy therefore shows the root's
    // texts while lying in its own box.
    vouchers::ResolveShownItem(copy.bytes.data(), copy.length, man_->Protet(), reinterpret_cast<uint8_t*>(&shown));
    EXPECT_EQ(shown.head.folyamat, kCasework);
    EXPECT_EQ(shown.head.azon, 99004);
    EXPECT_EQ(Text(shown.kitol), QStringLiteral("Alföldi Kereskedelmi Kft."));
    EXPECT_EQ(Text(shown.tema), QStringLiteral("Árajánlat kérés"));
    EXPECT_EQ(Text(shown.filenev), QStringLiteral("iratok/bejovo/arajanlat.pdf"));
    // The file the demo's documents name lies where the item window looks.
    EXPECT_TRUE(QFileInfo::exists(processes::ItemStorePath(Text(shown.filenev))));
    // Its own number, formed by the source's box: its own box numbers
    // without a prefix or a length.
    EXPECT_EQ(shown.head.iktszam, 1);
    EXPECT_EQ(vouchers::FilingNumberText(shown.head, man_->Protet(), man_->Profej()), QStringLiteral("BE/00001"));

    const std::vector<processes::TChainEntry> chain = processes::ChainEntries(
        man_->Protet(), man_->Prolog(), 99004, processes::ExcludedBoxLines(), kDemoUser, false);
    // The size is asserted because the lines below index both entries. The root comes first
    // although the chain was asked for by its copy, 99004.
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].id, 99001);
    EXPECT_EQ(chain[0].box, kIncoming);
    EXPECT_EQ(chain[0].changedBy, kDemoUser) << "the root's status change is logged";
    EXPECT_GT(chain[0].changed, 0);
    EXPECT_EQ(chain[1].id, 99004);
    EXPECT_EQ(chain[1].box, kCasework);
    // No status change is logged for the copy, so its time stays 0, while the root above has one
    // by user 1.
    EXPECT_EQ(chain[1].changed, 0);
    // Both copies read: the chain is read from either end.
    EXPECT_EQ(processes::AggregateStatus(chain, 99004), vouchers::kItemRead);
    // This form takes the tables and gathers the chain itself. Asked from the root instead of the
    // copy, it must come to the same status.
    EXPECT_EQ(processes::AggregateStatus(man_->Protet(), man_->Prolog(), 99001, kDemoUser), vouchers::kItemRead);
    // An accepted document alone in its chain is accepted.
    EXPECT_EQ(processes::AggregateStatus(man_->Protet(), man_->Prolog(), 99002, kDemoUser), vouchers::kItemAccepted);
}

TEST_F(ProcessManagerDemoTest, TheSecondDocumentHasItsMemoAndRefersToTheThird)
{
    processes::TItemImage item;
    ASSERT_TRUE(processes::ReadItem(man_->Protet(), 99002, item));
    EXPECT_EQ(item.Head().fhstat, 1);
    // memo holds the number of another PROTET record, and 0 means there is none, so it is checked
    // before it is used for reading.
    ASSERT_NE(item.Head().memo, 0);
    processes::TItemImage memo;
    ASSERT_TRUE(processes::ReadItem(man_->Protet(), item.Head().memo, memo));
    EXPECT_EQ(memo.Head().tipus, vouchers::kMemoItem);
    // The text starts right after the fixed part and runs to the end of the record with no closing
    // zero, so its length is the record's length less the fixed part.
    const QByteArray text(reinterpret_cast<const char*>(memo.bytes.data()) + vouchers::kFixedFilingLength,
                          memo.length - vouchers::kFixedFilingLength);
    EXPECT_EQ(FromCp1250(text), QStringLiteral("A módosított szerződést aláírva visszaküldtük."));

    // A reference is found from both ends.
    processes::TPrMD data;
    TTopFile* prohiv = &data.bProHiv();
    // Key 0 finds the reference by egyik and key 1 by masik, so one record serves both directions:
    // 99002 leads to 99003 and 99003 back to 99002.
    for (const auto& [keyNumber, from, to] : std::vector<std::tuple<int, int32_t, int32_t>>{{0, 99002, 99003},
                                                                                          {1, 99003, 99002}}) {
        schema::PROHIV_Record reference{};
        uint8_t key[255] = {};
        // The number begins at the second byte of the key; the first stays zero.
        std::memcpy(key + 1, &from, sizeof from);
        ASSERT_TRUE(prohiv->btrv(op::kGetEqual, &reference, keyNumber, key)) << keyNumber;
        EXPECT_EQ(keyNumber == 0 ? reference.masik : reference.egyik, to);
    }
}

TEST_F(ProcessManagerDemoTest, ACustomerInvoiceOfTheCollectorsPartnerIsFiledThereBySaving)
{
    // Another customer's invoice is saved first: it stays out, and the
    // collector's invoice gets the first number.
    const struct {
        const char* partner;
        const char* number;
        bool filed;
    } cases[] = {{"V00001", "PM000001", false}, {"V00098", "PM000002", true}};
    for (const auto& c : cases) {
        vouchers::THeader invoice = vouchers::ZeroHeader();
        invoice.btip = 1;
        const Date3 today = TPrfStdDates::Today3;
        std::memcpy(invoice.bdatum, &today, 3);
        // These two dates are four bytes long, 20 and then the three bytes of today, while bdatum
        // above takes the three bytes alone.
        invoice.tdatum[0] = invoice.kdatum[0] = 20;
        std::memcpy(invoice.tdatum + 1, &today, 3);
        std::memcpy(invoice.kdatum + 1, &today, 3);
        // The header's text fields have a fixed width and no closing zero, so exactly 6 and 8
        // characters are copied.
        std::memcpy(invoice.ugyf, c.partner, 6);
        std::memcpy(invoice.bszam, c.number, 8);
        invoice.stat = 1;
        vouchers::TVoucherRowInput row{};
        // The item code is filled up with blanks to its eight characters. The other text fields
        // are set to blanks as well, because row{} leaves them full of zero bytes, which is not
        // how an empty text is stored.
        std::memcpy(row.ckod, "SZOLG   ", 8);
        std::memset(row.deviza, ' ', sizeof row.deviza);
        std::memset(row.muszam, ' ', sizeof row.muszam);
        std::memset(row.me, ' ', sizeof row.me);
        std::memset(row.szoveg, ' ', sizeof row.szoveg);
        row.menny = 1;
        row.ertek = 10000;
        row.afa = 27;
        row.tettip = 2;
        vouchers::TVoucherFromRows options;
        options.btip = 1;
        options.movementCode = 1;
        options.vatRows = false;
        uint8_t saved[vouchers::kVoucherKeyLength] = {};
        ASSERT_TRUE(vouchers::CreateVoucherFromRows(*man_, invoice, {row}, options, nullptr, saved))
            << c.partner;

        // The collector's filing of the voucher (key 3: box and voucher key).
        uint8_t key[255] = {};
        // Four bytes of box number and then the key the save handed back in saved: the lookup asks
        // for this very voucher in this very box.
        std::memcpy(key, &kCollector, sizeof kCollector);
        std::memcpy(key + 4, saved, sizeof saved);
        uint8_t entry[vouchers::kMemoRecordLength] = {};
        man_->Protet()->DataLen = sizeof entry;
        // The search must succeed for the collector's partner V00098 and fail for V00001. After a
        // miss entry holds no record, so that case goes on to the next invoice before head is
        // read.
        ASSERT_EQ(man_->Protet()->btrv(op::kGetEqual, entry, 3, key), c.filed) << c.partner;
        if (!c.filed) {
            EXPECT_TRUE(ListedItems(kCollector).empty());
            continue;
        }
        const auto& head = *reinterpret_cast<const schema::PROTET_Record*>(entry);
        EXPECT_EQ(head.folyamat, kCollector);
        // Number 1 on the second invoice saved shows that the one left out used up no number of
        // the collector.
        EXPECT_EQ(head.iktszam, 1) << "the collector's first number";
        EXPECT_EQ(ListedItems(kCollector), (std::vector<int32_t>{head.azon}));
    }
}

} // namespace
