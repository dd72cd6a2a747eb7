// The item saves over the demo company after the demo user's login through
// the program's services: a copy's description kept in its root, and the
// voucher data of a new voucher item in the collector.
#include "app/processes/TPrMD.h"
#include "app/processes/rules/ItemCommands.h"
#include "app/processes/rules/ItemRecords.h"
#include "app/processes/rules/ItemSave.h"
#include "app/processes/rules/VoucherData.h"
#include "app/vouchers/ProcessFiling.h"
#include "base/core/CodePage.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <cstring>

namespace {

using namespace processes;

// The folyamat expected in the forwarded copy; the test stops if the demo data has the copy
// elsewhere.
constexpr int32_t kCaseWork = 9902;
constexpr int32_t kCollector = 9903;
// Root and copy are two stored items of one document. The first test edits the copy and then reads
// both back, to see which fields went where.
constexpr int32_t kForwardedRoot = 99001;
constexpr int32_t kForwardedCopy = 99004;

class DemoSavesTest : public DemoMainWindowTest {
protected:
    // Looks the record up through index 1, whose key is the raw four bytes of the id. If it is not
    // found, the expectation fails and a zeroed record comes back, so the caller still runs on.
    schema::PROFEJ_Record Box(TPrMD& md, int32_t id)
    {
        schema::PROFEJ_Record box{};
        uint8_t key[255] = {};
        std::memcpy(key, &id, sizeof id);
        EXPECT_TRUE(QuietOp(md.bProFej(), engine::op::kGetEqual, &box, sizeof box, 1, key));
        return box;
    }
    TItemBlock Stored(TPrMD& md, int32_t id)
    {
        TItemBlock block;
        // Read just to put the table on the item's own record; its content is not used.
        TItemImage own;
        EXPECT_TRUE(ReadItem(&md.bProTet(), id, own));
        // The position must be taken between the two reads. ReadShownItem uses the same table and
        // may leave it on another record, and a save through this block would then aim at the
        // wrong one.
        EXPECT_TRUE(md.bProTet().GetPosition(block.position));
        EXPECT_TRUE(ReadShownItem(&md.bProTet(), id, block.item));
        return block;
    }
    template <size_t N>
    static QString Text(const uint8_t (&field)[N])
    {
        // The field holds its length in byte 0 and the CP1250 text from byte 1 on: the bytes 3,
        // 'a', 'b', 'c' give "abc", whatever follows them.
        return FromCp1250(QByteArrayView(reinterpret_cast<const char*>(field) + 1, field[0]));
    }
    template <size_t N>
    static void SetText(uint8_t (&field)[N], const QString& text)
    {
        // The length stored is that of the encoded bytes, which must fit into N - 1. Clearing the
        // field first keeps the tail of a longer earlier text out of the record.
        const QByteArray bytes = ToCp1250(text);
        std::memset(field, 0, N);
        field[0] = uint8_t(bytes.size());
        std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
    }
};

TEST_F(DemoSavesTest, TheDemoCopysSubjectGoesToItsRoot)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPrMD md;
    TTopMan man;
    TItemBlock copy = Stored(md, kForwardedCopy);
    ASSERT_EQ(copy.item.Head().folyamat, kCaseWork);
    // A view into the block's own bytes, not a copy: what is set through it is what SaveItemRecord
    // writes.
    auto& document = *reinterpret_cast<vouchers::TDocumentItem*>(copy.item.bytes.data());
    SetText(document.tema, QStringLiteral("Árajánlat kérés – válaszolva"));
    // Subject and state are changed together in one save, so the checks can tell the field that
    // goes to the root from the one that stays with the copy.
    copy.item.Head().jelzo = vouchers::kItemAccepted;
    SaveItemRecord(&md.bProFej(), &md.bProTet(), man.Prolog(), copy, PrgIni().UserNumber);

    TItemImage root;
    ASSERT_TRUE(ReadItem(&md.bProTet(), kForwardedRoot, root));
    EXPECT_EQ(Text(reinterpret_cast<vouchers::TDocumentItem*>(root.bytes.data())->tema),
              QStringLiteral("Árajánlat kérés – válaszolva"));
    // The acceptance belongs to the copy alone; the root must not take it over with the subject.
    EXPECT_NE(root.Head().jelzo, vouchers::kItemAccepted);
    // Read with ReadItem, not ReadShownItem, to see the copy's record as stored: the state is new,
    // but its own subject is still the old one.
    TItemImage own;
    ASSERT_TRUE(ReadItem(&md.bProTet(), kForwardedCopy, own));
    EXPECT_EQ(own.Head().jelzo, vouchers::kItemAccepted);
    EXPECT_EQ(Text(reinterpret_cast<vouchers::TDocumentItem*>(own.bytes.data())->tema),
              QStringLiteral("Árajánlat kérés"));
}

// A new voucher item of the collector, then its voucher data: the year's
// first data voucher, saved again under the same key.
TEST_F(DemoSavesTest, AVoucherItemOfTheCollectorKeepsItsVoucherData)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TPrMD md;
    TTopMan man;
    std::optional<TItemBlock> added =
        NewItemBlock(Box(md, kCollector), vouchers::kVoucherItem, PrgIni().UserNumber, QString());
    ASSERT_TRUE(added);
    // The item's value equals the sum of the data rows below, 600 + 400.
    reinterpret_cast<vouchers::TVoucherItem*>(added->item.bytes.data())->ertek = 1000;
    SaveItemRecord(&md.bProFej(), &md.bProTet(), man.Prolog(), *added, PrgIni().UserNumber);
    // The save writes the new record's position back into the block. The saves in the loop below
    // use this same block, so they concern this record.
    ASSERT_NE(added->position, 0);

    const TVoucherDataFiles files{&md.Bizfej(), &md.Biztet(), man.Bizdev()};
    const TVoucherData data{QByteArray("V00098"), QString(),
                            {{QStringLiteral("M001"), QString(), 600, QString()},
                             {QStringLiteral("M002"), QString(), 400, QString()}}};
    // The first pass starts from the key of a fresh item, the second from the key the first one
    // left in bizadat. This covers both creating the data voucher and saving it again.
    for (int save = 0; save < 2; ++save) {
        // The key is copied out because the callback rewrites bizadat while SaveVoucherData is
        // still working with the key it was given.
        uint8_t key[vouchers::kVoucherKeyLength];
        std::memcpy(key, reinterpret_cast<vouchers::TVoucherItem*>(added->item.bytes.data())->bizadat, sizeof key);
        // The number comes back through this callback, which puts it into the item and saves the
        // item at once, so the stored item points to its data voucher.
        SaveVoucherData(files, key, data, [&](const QByteArray& number) {
            SetDataVoucherKey(&md.Bizfej(), *reinterpret_cast<vouchers::TVoucherItem*>(added->item.bytes.data()),
                              number);
            SaveItemRecord(&md.bProFej(), &md.bProTet(), man.Prolog(), *added, PrgIni().UserNumber);
        });
    }
    TItemBlock stored = Stored(md, added->Id());
    const auto& voucher = *reinterpret_cast<const vouchers::TVoucherItem*>(stored.item.bytes.data());
    // Byte 0 of the key is followed by the eight digits of the number. After two saves it is still
    // the first number, so saving again used up no other.
    EXPECT_EQ(voucher.bizadat[0], 97);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(voucher.bizadat) + 1, 8), QByteArray("00000001"));
    TVoucherData loaded;
    ASSERT_TRUE(LoadVoucherData(files, voucher.bizadat, loaded));
    EXPECT_EQ(loaded.partner, QByteArray("V00098"));
    // Two rows, not four: the second save replaced the rows of the first instead of adding to
    // them.
    ASSERT_EQ(loaded.rows.size(), 2u);
    EXPECT_EQ(loaded.rows[1].jobNumber, QStringLiteral("M002"));
}

} // namespace
