/*
 * Checks how rules such as T5=(0)581/491 turn the items of a voucher into further, split-off rows.
 * The rule tests parse lines and run them on a single item in memory, without any table. The save
 * tests send whole vouchers through TTetelSave and look for the split-off rows under the same
 * header key with btip 0. One of them loads its rules from PARAM.INI through the global settings,
 * which must be filled before TVoucherSettings::Current() is called; the other sets them directly.
 */
#include "app/vouchers/ForwardPostings.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"
#include "base/tables/OwnCompany.h"
#include "tests/app/vouchers/VoucherFixture.h"
#include "tests/kit/TestRecords.h"

#include <string>
#include <vector>

namespace vouchertest {
namespace {

using vouchers::SetText;
using vouchers::TForwardRule;

// Short form that lets a test write its rule lines as a plain list.
QList<TForwardRule> Rules(const QList<QByteArray>& lines) { return vouchers::ParseForwardRules(lines); }

// The accounts of the rows made from one item, as "debit/credit".
std::vector<std::string> RowsOf(const QList<TForwardRule>& rules, const char* fk1, const char* fk2, uint16_t kod)
{
    TItems items;
    vouchers::ClearItems(items);
    SetText(items[0].fk1, fk1);
    SetText(items[0].fk2, fk2);
    items[0].kod = kod;
    items[0].ertek = 100;
    TItems split;
    // 99 is the code each made row must carry in place of the item's own; the item's amount is
    // passed on unchanged.
    const int count = vouchers::ForwardRows(rules, 99, items, 1, split);
    std::vector<std::string> rows;
    // The count can be higher than the number of rows the array holds, so reading stops at
    // kMaxItems.
    for (int n = 0; n < std::min(count, vouchers::kMaxItems); ++n) {
        EXPECT_EQ(split[size_t(n)].kod, 99);
        EXPECT_DOUBLE_EQ(split[size_t(n)].ertek, 100);
        rows.push_back(QByteArray(split[size_t(n)].fk1, 8).trimmed().toStdString() + "/"
                       + QByteArray(split[size_t(n)].fk2, 8).trimmed().toStdString());
    }
    return rows;
}

using Rows = std::vector<std::string>;

TEST(ForwardRules, LinesGiveSideprefixCodeAndAccounts)
{
    // T rules look at the debit account and K rules at the credit account. Blanks and the text
    // after a bracket are dropped, a line without an equals sign is skipped, and a code that is no
    // number becomes 0, which matches every code. The rules do not keep the order of the lines:
    // prefix 46 comes out ahead of 5.
    const auto rules = Rules({"T5=(0)581/491", " K 46 = (12) 311 / 466 [megjegyzés", "nincs egyenlőség", "T9=(x)1/2"});
    ASSERT_EQ(rules.size(), 3);
    EXPECT_EQ(rules[0].side, 'K');
    EXPECT_EQ(rules[0].prefix, "46");
    EXPECT_EQ(rules[0].kod, 12);
    EXPECT_EQ(rules[0].debit, "311     ");
    EXPECT_EQ(rules[0].credit, "466     ");
    EXPECT_EQ(rules[1].prefix, "5");
    EXPECT_EQ(rules[1].kod, 0);
    EXPECT_EQ(rules[2].prefix, "9");
    EXPECT_EQ(rules[2].kod, 0);  // not a number
}

// A made row is matched again on its new account. 512 gives 581, where T581 beats the shorter T5
// and gives 59; 59 matches T5, which leads back to 581, and the chain ends there. Without that
// stop it would never end.
TEST(ForwardRules, ChainsFollowTheirRulesAndEndAtAnAccountMetAgain)
{
    struct TCase {
        const char* name;
        QList<QByteArray> lines;
        const char* fk1;
        const char* fk2;
        uint16_t kod;
        Rows rows;
    };
    const std::vector<TCase> cases = {
        {"prefix 5, any code", {"T5=(0)581/491"}, "512", "911", 10, {"581/491"}},
        {"another prefix", {"T5=(0)581/491"}, "412", "911", 10, {}},
        {"limited to code 12", {"T5=(12)581/491"}, "512", "911", 10, {}},
        {"code 12 matches", {"T5=(12)581/491"}, "512", "911", 12, {"581/491"}},
        {"two chained rules", {"T5=(0)581/491", "T581=(0)59/491"}, "512", "911", 10, {"581/491", "59/491"}},
        {"a chain back to its start", {"T5=(0)581/491", "T581=(0)5/491"}, "512", "911", 10, {"581/491", "5/491"}},
        {"the credit side", {"K9=(0)311/466"}, "512", "911", 10, {"311/466"}},
        {"both sides", {"T5=(0)581/491", "K9=(0)311/466"}, "512", "911", 10, {"581/491", "311/466"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RowsOf(Rules(c.lines), c.fk1, c.fk2, c.kod), c.rows) << c.name;
}

class ForwardSaveTest : public VoucherTest {
protected:
    void TearDown() override
    {
        // The own-company record is global, so it is put back for the tests that follow.
        OwnCompanyRecord() = savedCompany_;
        VoucherTest::TearDown();
    }
    // Initialised when the fixture is constructed, before the test body can change the record.
    TOwnCompanyRecord savedCompany_ = OwnCompanyRecord();

    THeader SplitOffOf(const THeader& header)
    {
        THeader key = header;
        key.btip = 0;
        return key;
    }
};

// The rules come from the PARAM file the way the program reads them.
TEST_F(ForwardSaveTest, ASavedVoucherGetsItsSplitOffRowsByTheParamFileRules)
{
    AddAccount("581");
    AddAccount("491");
    // T3 matches debit accounts that begin with 3, as the invoice's kDebit has to for both of its
    // rows to split off.
    installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("PARAM.INI"),
                                     {QStringLiteral("[Továbbkönyvelés]"), QStringLiteral("T3=(0)581/491"),
                                      QStringLiteral("[END]")});
    Sysr().onchain = true;
    Sysr().tfkv = 77;
    TOwnCompanyRecord& company = OwnCompanyRecord();
    company.kezdho = company.kezdnap = 1;
    company.vegho = 12;
    company.vegnap = 31;
    auto settings = vouchers::TVoucherSettings::Current();
    ASSERT_EQ(settings.forwardRules.size(), 1);
    // Only the three forwarding values are taken from the loaded settings; the rest stays as the
    // fixture gives it.
    auto own = Settings();
    own.onchain = settings.onchain;
    own.tfkv = settings.tfkv;
    own.forwardRules = settings.forwardRules;
    vouchers::TTetelSave saver(own);
    saver.BindTables(&man_);
    TItems items;
    THeader header = Invoice("SZ1", {{100, 1}, {50, 1}}, items);
    ASSERT_TRUE(SaveNew(saver, header, items, 2));
    const THeader splitOff = Stored(SplitOffOf(header));
    EXPECT_EQ(splitOff.etip, 255);
    // Two rows for two items. Their amounts add up to 100 + 50 = 150, debited to 581 and credited
    // to 491, while the voucher's own debit account keeps its 150.
    EXPECT_EQ(splitOff.tetdb, 2);
    EXPECT_EQ(RowCount(SplitOffOf(header)), 2);
    EXPECT_DOUBLE_EQ(AccountBalance("581"), 150);
    EXPECT_DOUBLE_EQ(AccountBalance("491"), -150);
    EXPECT_DOUBLE_EQ(AccountBalance(kDebit), 150);
}

// Each item makes two rows, 581/491 and then 582/491, so 128 items give 256, one more than the 255
// allowed; 127 items would give 254.
TEST_F(ForwardSaveTest, MoreThan255SplitOffRowsRefuseTheSaveAndWriteNothing)
{
    auto settings = Settings();
    settings.onchain = true;
    settings.tfkv = 77;
    settings.forwardRules = Rules({"T3=(0)581/491", "T581=(0)582/491"});
    vouchers::TTetelSave saver(settings);
    saver.BindTables(&man_);
    saver.ShowMessages = false;
    TItems items;
    std::vector<TLine> lines(128, TLine{1, 0});
    THeader header = Invoice("SZ1", lines, items);
    // Copied right before the save, so any difference afterwards can only come from the refused
    // save.
    const TStoreCopy before = CopyOfStore();
    EXPECT_FALSE(SaveNew(saver, header, items, 128));
    EXPECT_EQ(CopyOfStore(), before);
}

} // namespace
} // namespace vouchertest
