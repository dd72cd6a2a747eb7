/*
 * Saves purchases and checks the extra VAT voucher that the save generates beside them. The
 * fixture supplies accounts, movement codes, articles and a foreign partner whose codes match
 * VatSettings. Most tests install the hook on the saver just before saving; the generated voucher
 * is then found through its reference to the source and its rows are read back by key. Account
 * balances and whole-store copies show that resaving leaves nothing behind and that a refused save
 * changes nothing. One table-driven test covers the choice of generator on its own, without any
 * store.
 */
#include "app/vouchers/SelfAssessedVat.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <cstring>
#include <vector>

namespace vouchertest {
namespace {

namespace op = engine::op;
using vouchers::SetText;
using vouchers::TSelfVatKind;
using vouchers::TTetelSave;

constexpr uint16_t kWaste = 50, kGoods = 52, kGoodsTaxBank = 53, kAdvance = 56, kVatCode = 59;
constexpr const char* kWasteArticle = "HULLADEK";
constexpr const char* kAdvanceArticle = "ELOLEG";

class SelfAssessedVatTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        for (const char* code : {"466", "467", "468"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            account.tipus = 2;
            InsertRecord(man_.Szamla(), account);
        }
        // Every code posts against 468. The VAT code has 467 as its first account and the others
        // 466, so the balances tell the base from the tax.
        for (const uint16_t code : {kWaste, kGoods, kGoodsTaxBank, kAdvance, kVatCode}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.fk1, code == kVatCode ? "467" : "466");
            SetText(movement.fk2, "468");
            SetText(movement.fk3, "");
            SetText(movement.fk4, "");
            InsertRecord(man_.Mozgas(), movement);
        }
        // The columns are article code, VAT rate and isz. KIEG5 and KIEG27 are the articles that
        // the generated rows carry in place of the purchased one, chosen by the rate of the source
        // row.
        for (const auto& [code, rate, eu] : {std::tuple{kWasteArticle, 27, 5}, std::tuple{"AFA", 0, 0},
                                             std::tuple{"KIEG5", 5, 0}, std::tuple{"KIEG27", 27, 0},
                                             std::tuple{kAdvanceArticle, 27, 0}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.mee, "db");
            article.afa = uint8_t(rate);
            article.isz = uint8_t(eu);
            InsertRecord(man_.Ctorzs(), article);
        }
        auto supplier = Zero<schema::UGYFEL_Record>();
        SetText(supplier.kod, "SZALL1");
        SetText(supplier.nev, "Szállító");
        // The DE prefix against the ownCountryCode HU makes this partner a foreign EU one, which
        // the purchase and advance tests depend on.
        SetText(supplier.euadoszam, "DE123456");
        InsertRecord(man_.Ugyfel(), supplier);
    }

    vouchers::TVoucherSettings VatSettings() const
    {
        auto s = Settings();
        // The rates that get a generated row, each with its article. 18 is absent, and two tests
        // use it as the rate that must produce nothing.
        s.kiegado = {{5, "KIEG5   "}, {27, "KIEG27  "}};
        s.hullado = kWaste;
        s.kozszado = kGoods;
        s.kozdevado = kGoodsTaxBank;
        s.kozelolado = kAdvance;
        s.kozeloldev = kAdvance;
        s.afakod = "AFA     ";
        s.ownCountryCode = "HU";
        // The first index is the voucher type less one, the second the kind of item: 0 for waste,
        // 1 for goods, 2 for advances. Each pair holds the code of the base row and the code of
        // its VAT row.
        for (int type : {5, 6})
            s.kindPairs[size_t(type - 1)][0] = {kWaste, kVatCode};
        s.kindPairs[4][1] = {kGoods, kVatCode};
        // For goods the two types differ: type 5 uses kGoods and type 6 kGoodsTaxBank. That lets a
        // test tell from the code which pair was taken.
        s.kindPairs[5][1] = {kGoodsTaxBank, kVatCode};
        s.kindPairs[4][2] = {kAdvance, kVatCode};
        s.kindPairs[5][2] = {kAdvance, kVatCode};
        return s;
    }

    // A supplier invoice of the waste article with a row per rate.
    THeader Purchase(const char* number, uint8_t etip, const std::vector<uint8_t>& rates, TItems& items)
    {
        std::vector<TLine> lines;
        // The values rise by 100 from row to row, so each row can be recognised by its amount:
        // rates 5, 27 and 18 give 100, 200 and 300.
        for (size_t n = 0; n < rates.size(); ++n)
            lines.push_back({100.0 * double(n + 1), 1});
        THeader header = Invoice(number, lines, items);
        header.btip = 2;
        header.etip = etip;
        SetText(header.ugyf, "SZALL1");
        for (size_t n = 0; n < rates.size(); ++n) {
            SetText(items[n].ckod, kWasteArticle);
            items[n].afa = rates[n];
        }
        return header;
    }

    // Reads every voucher header in the order of key 0 and keeps those with etip 252 whose
    // reference names the type and number of the source. The date is not compared. As the key
    // begins with the type, a type 5 voucher comes before a type 6 one.
    std::vector<THeader> Generated(const THeader& source)
    {
        std::vector<THeader> found;
        THeader header;
        uint8_t key[255] = {};
        for (bool more = man_.Bizfej()->btrv(op::kGetFirst, &header, 0, key); more;
             more = man_.Bizfej()->btrv(op::kGetNext, &header, 0, key))
            if (header.etip == 252 && header.htip == source.btip
                && std::memcmp(header.hszam, source.bszam, 8) == 0)
                found.push_back(header);
        return found;
    }

    // Row numbers start at 1 and go up to the header's tetdb. A row that cannot be read is left
    // out, so a caller has to check the size before it indexes.
    std::vector<vouchers::TRow> Rows(const THeader& header)
    {
        std::vector<vouchers::TRow> rows;
        for (int line = 1; line <= header.tetdb; ++line) {
            uint8_t key[255] = {};
            // The key routine wants an array of exactly its own length; the cast hands it the
            // front of the larger buffer that the table call takes.
            vouchers::RowKeyOf(header, uint8_t(line), reinterpret_cast<uint8_t(&)[vouchers::kRowKeyLength]>(key));
            vouchers::TRow row;
            if (man_.Biztet()->btrv(op::kGetEqual, &row, 0, key))
                rows.push_back(row);
        }
        return rows;
    }

    // Installs the hook for this one save. Each message box shown so far becomes a test failure
    // carrying its text, so a test that expects a refusal must switch the messages off.
    bool SaveWithHook(TTetelSave& saver, THeader& header, const TItems& items, int count)
    {
        vouchers::InstallSelfAssessedVatHook(saver, header, 1);
        const bool saved = SaveNew(saver, header, items, count);
        for (const auto& box : boxes_.Boxes())
            ADD_FAILURE() << box.Text.toStdString();
        return saved;
    }
    // Modifies the stored voucher in place with the given items. The hook is tied to the header
    // that SaveModified receives, so it can be installed only after that copy exists, and it is
    // installed again for each save because it removes itself afterwards.
    bool ResaveWithHook(TTetelSave& saver, const THeader& header, const TItems& items, int count)
    {
        const THeader old = Stored(header);
        int32_t pos = PositionOf(header);
        THeader changed = old;
        bool stopped = false;
        vouchers::InstallSelfAssessedVatHook(saver, changed, 1);
        return saver.SaveModified(pos, old, 0, true, false, 0, stopped, items, count, changed);
    }
};

TEST(SelfAssessedVatKind, TheVoucherTypeEtipPartnerAndTaxBankPickTheGenerator)
{
    struct TCase {
        uint8_t btip, etip;
        int euKind;
        bool taxBank;
        TSelfVatKind kind;
    };
    // The rows come in pairs that differ in one input. A customer invoice needs the tax bank: with
    // partner kind 1 it gives CustomerInvoice, without the bank None. Etip 249 gives Waste even
    // for partner kind 0. Import needs type 6 with partner kind 2, and kind 1 gives None.
    const std::vector<TCase> cases = {
        {1, 0, 1, true, TSelfVatKind::CustomerInvoice}, {1, 0, 2, true, TSelfVatKind::CustomerInvoice},
        {1, 0, 1, false, TSelfVatKind::None},           {1, 0, 0, true, TSelfVatKind::None},
        {2, 0, 1, false, TSelfVatKind::EuPurchase},     {2, 249, 1, false, TSelfVatKind::Waste},
        {2, 249, 0, false, TSelfVatKind::Waste},        {2, 0, 2, false, TSelfVatKind::None},
        {6, 0, 2, false, TSelfVatKind::Import},         {6, 0, 1, false, TSelfVatKind::None},
        {4, 0, 1, true, TSelfVatKind::None},
    };
    for (const TCase& c : cases) {
        THeader header = vouchers::ZeroHeader();
        header.btip = c.btip;
        header.etip = c.etip;
        EXPECT_EQ(vouchers::SelfAssessedVatKindOf(header, c.euKind, c.taxBank), c.kind)
            << int(c.btip) << "/" << int(c.etip) << "/" << c.euKind << "/" << c.taxBank;
    }
}

TEST_F(SelfAssessedVatTest, AWastePurchaseAtTwoListedRatesGivesOneReferringVoucherWithTwoImagesAndVatRows)
{
    TTetelSave saver(VatSettings());
    saver.BindTables(&man_);
    TItems items;
    // The third row, 300 at 18 %, has no entry in kiegado, so it must leave no trace in the
    // generated voucher.
    THeader header = Purchase("SZ1", 249, {5, 27, 18}, items);
    ASSERT_TRUE(SaveWithHook(saver, header, items, 3));
    const auto generated = Generated(header);
    ASSERT_EQ(generated.size(), 1u);
    const THeader& vat = generated[0];
    EXPECT_EQ(vat.btip, 5);
    EXPECT_EQ(vat.stat, 2);
    // The reference carries the date of the purchase, from the second byte of hdatum on.
    EXPECT_EQ(std::memcmp(vat.hdatum + 1, header.bdatum, 3), 0);
    const auto rows = Rows(vat);
    ASSERT_EQ(rows.size(), 4u);  // two images, two VAT rows
    EXPECT_EQ(Unpacked(rows[0].kod), kWaste);
    EXPECT_EQ(QByteArray(rows[0].ckod, 8), "KIEG5   ");
    EXPECT_DOUBLE_EQ(rows[0].ertek, 100);
    EXPECT_EQ(QByteArray(rows[1].ckod, 8), "KIEG27  ");
    EXPECT_DOUBLE_EQ(rows[1].ertek, 200);
    EXPECT_EQ(Unpacked(rows[2].kod), kVatCode);
    EXPECT_EQ(Unpacked(rows[3].kod), kVatCode);
    // The tax is 5 % of 100 and 27 % of 200. Only the sum is checked, which leaves the order of
    // the two VAT rows open.
    EXPECT_DOUBLE_EQ(rows[2].ertek + rows[3].ertek, 5 + 54);
    EXPECT_FALSE(saver.OnSave) << "the hook puts back the handler it found";
}

TEST_F(SelfAssessedVatTest, ARateNotListedGeneratesNothing)
{
    TTetelSave saver(VatSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Purchase("SZ1", 249, {18}, items);
    ASSERT_TRUE(SaveWithHook(saver, header, items, 1));
    EXPECT_TRUE(Generated(header).empty());
}

TEST_F(SelfAssessedVatTest, ResavingReplacesTheGeneratedVoucherAndNetsToOneFreshSave)
{
    TTetelSave saver(VatSettings());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Purchase("SZ1", 249, {5, 27}, items);
    ASSERT_TRUE(SaveWithHook(saver, header, items, 2));
    // Even a save that changes nothing has to take the earlier generated voucher back first;
    // otherwise two of them would refer to the purchase.
    ASSERT_TRUE(ResaveWithHook(saver, header, items, 2));  // unchanged
    items[1].ertek = 400;
    ASSERT_TRUE(ResaveWithHook(saver, header, items, 2));  // changed
    ASSERT_EQ(Generated(header).size(), 1u);
    // What one save of the final version posts: the purchase, its two
    // images and their VAT (5 % of 100, 27 % of 400).
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 500);
    EXPECT_DOUBLE_EQ(AccountBalance("466"), 500);
    // 5 + 108 = 113. Had the first version not been taken back, its 5 + 54 = 59 would still be
    // included.
    EXPECT_DOUBLE_EQ(AccountBalance("467"), 113);
    // The counter account of base and tax together: -(500 + 113).
    EXPECT_DOUBLE_EQ(AccountBalance("468"), -613);
}

TEST_F(SelfAssessedVatTest, AnEuPurchaseWithATaxBankGivesTypes5And6)
{
    auto settings = VatSettings();
    // With a tax bank set, one purchase generates two vouchers, each with its own movement code
    // for the base row.
    settings.taxBank = "ADOBANK ";
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Purchase("SZ1", 0, {27}, items);
    ASSERT_TRUE(SaveWithHook(saver, header, items, 1));
    const auto generated = Generated(header);
    ASSERT_EQ(generated.size(), 2u);
    // The fixed positions rely on Generated returning the vouchers in key order, which starts with
    // the type.
    EXPECT_EQ(generated[0].btip, 5);
    EXPECT_EQ(generated[1].btip, 6);
    EXPECT_EQ(Unpacked(Rows(generated[0])[0].kod), kGoods);
    EXPECT_EQ(Unpacked(Rows(generated[1])[0].kod), kGoodsTaxBank);
}

TEST_F(SelfAssessedVatTest, AMissingMovementCodeRefusesTheSaveAndLeavesTheStoreAsItWas)
{
    auto settings = VatSettings();
    settings.hullado = 77;  // not in MOZGAS
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    // SaveWithHook reports each message box as a failure, and here the refusal is the expected
    // result.
    saver.ShowMessages = false;
    TItems items;
    THeader header = Purchase("SZ1", 249, {27}, items);
    const TStoreCopy before = CopyOfStore();
    EXPECT_FALSE(SaveWithHook(saver, header, items, 1));
    // The hook works within the save, so its failure has to undo the purchase as well and not
    // merely leave out the VAT voucher.
    EXPECT_EQ(CopyOfStore(), before);
}

TEST_F(SelfAssessedVatTest, ASupplierDebitNoteWithAdvanceItemsGetsItsVatVoucher)
{
    auto settings = VatSettings();
    settings.advanceArticles = {"ELOLEG"};
    // Comparing only the beginning also accepts the code when it arrives padded with blanks to the
    // field length.
    settings.isAdvanceItem = [](int btip, const QByteArray& article, int) {
        return btip == 4 && article.startsWith("ELOLEG");
    };
    TTetelSave saver(settings);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Purchase("SZ1", 0, {27}, items);
    // Purchase makes a type 2 voucher of the waste article, so both the type and the article are
    // replaced before the save.
    header.btip = 4;
    SetText(items[0].ckod, kAdvanceArticle);
    // Saved without installing the hook: for advance items the save generates the voucher by
    // itself.
    ASSERT_TRUE(SaveNew(saver, header, items, 1));
    const auto generated = Generated(header);
    ASSERT_EQ(generated.size(), 1u);
    const auto rows = Rows(generated[0]);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Unpacked(rows[0].kod), kAdvance);
    EXPECT_EQ(QByteArray(rows[0].ckod, 8), "ELOLEG  ");
    EXPECT_DOUBLE_EQ(rows[0].ertek, 100);  // an EU partner's advance is net
}

} // namespace
} // namespace vouchertest
