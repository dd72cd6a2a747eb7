/*
 * Fills the program-wide parameter records and a PARAM.INI with known values, takes a
 * TVoucherSettings from them through Current(), and compares its fields with what went in. The
 * last test hands such settings to a saver, stores an invoice with one foreign item and loads it
 * back from the tables. Records and files have to be set before Current() is called, because the
 * tests check the result it returned then. The records outlive a test, so the fixture puts them
 * back in TearDown.
 */
#include "app/vouchers/VoucherSettings.h"

#include "app/vouchers/VoucherLoad.h"
#include "base/settings/ModuleFlags.h"

#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/tables/OwnCompany.h"
#include "tests/app/vouchers/VoucherFixture.h"

#include <cstring>

using namespace vouchertest;

namespace {

class VoucherSettingsTest : public VoucherTest {
protected:
    void SetUp() override
    {
        VoucherTest::SetUp();
        // A copy by value, taken before the dates are changed through the reference below;
        // TearDown writes it back.
        savedCompany_ = OwnCompanyRecord();
        TOwnCompanyRecord& company = OwnCompanyRecord();
        company.kezdho = company.kezdnap = 1;
        company.vegho = 12;
        company.vegnap = 31;
    }
    void TearDown() override
    {
        // The company record gets its saved value back, while the parameter records return to
        // freshly constructed ones and the module flags all to true, so a test may change them
        // without undoing it.
        OwnCompanyRecord() = savedCompany_;
        Sysr() = TSysr();
        Kesz() = Tkesz();
        Ert() = Tert();
        ModuleFlags().fill(true);
        VoucherTest::TearDown();
    }

    TOwnCompanyRecord savedCompany_{};
};

TEST_F(VoucherSettingsTest, TheSettingsComeFromTheParameterRecords)
{
    TSysr& sysr = Sysr();
    sysr.minkeszl = sysr.minstop = sysr.biznaplo = sysr.onchain = sysr.defrakt = true;
    sysr.bizmin = true;
    sysr.kpmenytiz = 3;
    sysr.kalkkltg = 2;
    sysr.rendszjel = "!";
    sysr.bizazon[3] = "SZ";
    sysr.penztar = "3812";
    sysr.altdev[0] = "EUR";
    sysr.altdevmod = 3;
    sysr.raktstr = QStringLiteral("A[KÖZP]");
    sysr.telephely = "A";
    sysr.brutto8[0] = "BRUTTO";
    sysr.afakod = "AFA";
    sysr.KindLists[1][0] = {10, 40};
    sysr.reszado.append(TSysr::TReszado{"RESZ    ", 2, 12, 60});
    sysr.zerotol = 0.001;
    sysr.kerekites = 1;
    sysr.kompkont8 = 13;
    sysr.wafamuszam = true;
    sysr.kompar.append({QStringLiteral("FORD"), 27});
    Kesz().keszmin = 0.0001;
    Kesz().onlinekltg = Kesz().kltgmszam = true;
    Ert().foglaltip = 2;
    // The one cash desk line must come back as a single desk with letter P. EUR has an entry of 2
    // under AFAKEREK; USD has none and is expected to give 0.
    installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"),
                            ToCp1250(QStringLiteral("[Pénztár]\r\n1=3812 (P) [Bolt]\r\n[AFAKEREK]\r\nEUR=2\r\n")));

    const auto s = vouchers::TVoucherSettings::Current();
    EXPECT_TRUE(s.minKeszl && s.minStop && s.biznaplo && s.onchain && s.defrakt);
    EXPECT_EQ(s.bizmin, 1);
    EXPECT_EQ(s.kpmenytiz, 3);
    EXPECT_EQ(s.kalkkltg, 2);
    EXPECT_EQ(s.rendszJel, '!');
    EXPECT_EQ(s.bizazon[3], QByteArray("SZ      "));
    EXPECT_EQ(s.penztar, QByteArray("3812    "));
    EXPECT_TRUE(s.CurrencyMirror());
    EXPECT_EQ(s.altdevmod, 3);
    // raktstr names KÖZP for letter A: four bytes in code page 1250, filled with two blanks to
    // six. B is not listed and gives six blanks.
    EXPECT_EQ(s.WarehouseOfLetter('A'), ToCp1250(QStringLiteral("KÖZP  ")));
    EXPECT_EQ(s.WarehouseOfLetter('B'), QByteArray(6, ' '));
    EXPECT_EQ(s.telephely, 'A');
    EXPECT_EQ(s.grossArticles, QList<QByteArray>{QByteArray("BRUTTO  ")});
    EXPECT_DOUBLE_EQ(s.keszmin, 0.0001);
    EXPECT_TRUE(s.onlinekltg && s.kltgmszam);
    EXPECT_EQ(s.foglaltip, 2);
    ASSERT_EQ(s.cashDesks.size(), 1);
    EXPECT_EQ(s.cashDesks[0].letter, 'P');
    EXPECT_EQ(s.afakod, QByteArray("AFA     "));
    EXPECT_EQ(s.kindPairs[1][0], (std::pair<uint16_t, uint16_t>{10, 40}));
    ASSERT_EQ(s.reszado.size(), 1);
    EXPECT_EQ(s.reszado[0].Word, 12);
    EXPECT_DOUBLE_EQ(s.zerotol, 0.001);
    EXPECT_EQ(s.kerekites, 1);
    EXPECT_EQ(s.kompkont8, 13);
    EXPECT_TRUE(s.wafamuszam);
    EXPECT_EQ(s.kompar.size(), 1);
    // Asserted before the calls below, so that an unset function ends the test here.
    ASSERT_TRUE(s.vatDecimals);
    EXPECT_EQ(s.vatDecimals("EUR"), 2);
    EXPECT_EQ(s.vatDecimals("USD"), 0);
    const PackedDate yearEnd{20, 7, 12, 31};
    // Compared as four raw bytes; the 12 and 31 are the vegho and vegnap of SetUp.
    EXPECT_EQ(std::memcmp(&s.yearEnd, &yearEnd, 4), 0);
}

TEST_F(VoucherSettingsTest, WithoutAFurtherCurrencyThereIsNoMirror)
{
    const auto s = vouchers::TVoucherSettings::Current();
    EXPECT_FALSE(s.CurrencyMirror());
    EXPECT_TRUE(s.cashDesks.isEmpty());
}

TEST_F(VoucherSettingsTest, AForeignItemSavedWithTheProgramsSettingsKeepsItsCurrencyAmount)
{
    ModuleFlags()[int(TModule::Deviza)] = false;
    EXPECT_FALSE(vouchers::TVoucherSettings::Current().foreignCurrency) << "without the currency module";
    ModuleFlags()[int(TModule::Deviza)] = true;
    // The parameter files the save reads through the program's settings.
    installation_.WriteFile(installation_.ProgramDir() + QStringLiteral("DEVIZA.DAT"), "EUR\r\n");
    for (const char* file : {"ERT.INI", "PARAM.INI"})
        installation_.WriteFile(installation_.CompanyDir() + QString::fromLatin1(file), "[AFAKEREK]\r\nEUR=2\r\n");
    // The settings are taken again here, after the flag went back on; those of the check above had
    // foreignCurrency false.
    vouchers::TTetelSave saver(vouchers::TVoucherSettings::Current());
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("#0000001", {{100, 1}, {200, 1}}, items);
    std::memcpy(items[0].deviza, "EUR", 3);
    // The item is worth 100, so 0.25 EUR means a rate of 100 / 0.25 = 400, the arfolyam expected
    // after loading. The second item stays without a currency.
    items[0].devertek = 0.25;
    ASSERT_TRUE(SaveNew(saver, header, items, 2));

    THeader loaded = vouchers::ZeroHeader();
    // Only the key goes into the zeroed header, so whatever else it holds afterwards was read from
    // the tables.
    std::memcpy(&loaded, &header, vouchers::kVoucherKeyLength);
    TItems loadedItems{};
    bool splitRows = false;
    bool currency = false;
    QByteArray firstJob;
    int count = 0;
    ASSERT_TRUE(vouchers::LoadVoucherImage(man_.Bizfej(), man_.Biztet(), man_.Bizdev(), splitRows, firstJob,
                                           loadedItems, currency, count, loaded, man_.Ctorzs(), man_.Mozgas()));
    ASSERT_EQ(count, 2);
    EXPECT_TRUE(currency);
    EXPECT_EQ(QByteArray(loadedItems[0].deviza, 3), QByteArray("EUR"));
    EXPECT_DOUBLE_EQ(loadedItems[0].devertek, 0.25);
    EXPECT_DOUBLE_EQ(loadedItems[0].arfolyam, 400);
}

} // namespace
