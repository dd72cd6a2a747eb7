// The customer order's rules: the rows a save takes, the plug-in's job
// number, the header and items handed to the saver, the start check of the
// order movement code, and the grid's rate, variant and value rules.
#include "app/orders/customer/rules/CustomerOrders.h"
#include "app/orders/customer/rules/OrderGridRules.h"

#include "base/tables/TTopMan.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/SZAMLA.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace orders;
using vouchers::SetText;

TEST(CustomerOrderRows, ALastRowWithoutArticleIsNoRow)
{
    struct Case {
        std::vector<const char*> articles;
        int saved;
    };
    const Case cases[] = {
        {{"P0001", "P0002", ""}, 2},
        {{"P0001", "P0002"}, 2},
        {{"P0001", "", "P0002"}, 3},  // only the last row is dropped
        {{""}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        auto items = std::make_unique<vouchers::TItems>();
        vouchers::ClearItems(*items);
        for (size_t i = 0; i < c.articles.size(); ++i)
            SetText((*items)[i].ckod, c.articles[i]);
        EXPECT_EQ(RowsToSave(*items, int(c.articles.size())), c.saved) << c.articles.size();
    }
}

TEST(CustomerOrderJobNumber, OnlyTwelvePrintableCharactersOfTheAnswerCount)
{
    struct Case {
        QByteArray answer;
        std::optional<QByteArray> job;
    };
    const Case cases[] = {
        {"MSZ000000001", QByteArray("MSZ000000001")},
        {"MSZ0000000019999", QByteArray("MSZ000000001")},
        {"M12", QByteArray("M12         ")},
        {QByteArray("AB\x01" "CD", 5), QByteArray("AB          ")},
        {QByteArray("AB\nCD"), QByteArray("AB          ")},
        {"", std::nullopt},
        {"      ", std::nullopt},
        {QByteArray("\x02MSZ", 4), std::nullopt},
    };
    for (const Case& c : cases) {
        QByteArray buffer = c.answer;
        buffer.append(char(0));
        EXPECT_EQ(JobNumberOfAnswer(buffer.constData(), int(buffer.size())), c.job) << c.answer.toStdString();
    }
}

TEST(CustomerOrderHeader, ANewOrderIsOpenDatedTodayAndAChangeTakesOnlyTheFields)
{
    const Date3 today{26, 12, 20};
    vouchers::THeader header = NewOrderHeader(today);
    header.fizmo = 3;
    header.extazon = 77;
    TOrderFields fields;
    fields.partner = "V00001";
    fields.customerNumber = "RS-1";
    fields.fulfilment = PackedDate{0, 27, 1, 15};
    fields.site = 2;
    FillOrderHeader(header, fields, 4, true, today, 5, 'V');
    EXPECT_EQ(header.btip, 10);
    EXPECT_EQ(header.bszam[0], 'V');
    EXPECT_EQ(header.stat, 1);
    EXPECT_EQ(header.muser, 5);
    EXPECT_EQ(header.tetdb, 4);
    EXPECT_EQ(header.telep, 2);
    EXPECT_EQ(header.fizmo, 0);
    EXPECT_EQ(header.extazon, 0);
    EXPECT_EQ(QByteArray(header.hszam, 8), QByteArray("RS-1    "));
    EXPECT_EQ(QByteArray(header.ugyf, 6), QByteArray("V00001"));
    const uint8_t fulfilment[4] = {20, 27, 1, 15};
    EXPECT_EQ(std::memcmp(header.tdatum, fulfilment, 4), 0);
    for (const uint8_t* date : {header.bdatum, header.mdatum, header.cdatum, header.kdatum + 1, header.edatum + 1})
        EXPECT_EQ(std::memcmp(date, &today, 3), 0);

    // A change keeps the order's number, user and dates.
    vouchers::THeader stored = header;
    SetText(stored.bszam, "V0000012");
    stored.muser = 9;
    fields.partner = "V00002";
    fields.site = 0;
    FillOrderHeader(stored, fields, 1, false, Date3{27, 2, 2}, 3, 0);
    EXPECT_EQ(QByteArray(stored.bszam, 8), QByteArray("V0000012"));
    EXPECT_EQ(stored.muser, 9);
    EXPECT_EQ(std::memcmp(stored.bdatum, &today, 3), 0);
    EXPECT_EQ(QByteArray(stored.ugyf, 6), QByteArray("V00002"));
    EXPECT_EQ(stored.tetdb, 1);
    EXPECT_EQ(stored.telep, 0);
}

TEST(CustomerOrderHeader, TheSiteByteZeroCharacterIsNoSite)
{
    vouchers::THeader header = vouchers::ZeroHeader();
    for (auto [stored, site] : {std::pair{uint8_t('0'), 0}, {uint8_t(0), 0}, {uint8_t(2), 2}}) {
        header.telep = stored;
        EXPECT_EQ(SiteOf(header), site) << int(stored);
    }
}

TEST(CustomerOrderItems, EveryItemTakesTheMovementAndItsAccounts)
{
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = 10;
    SetText(movement.fk1, "311");
    SetText(movement.fk2, "911");
    SetText(movement.fk3, "999");
    auto items = std::make_unique<vouchers::TItems>();
    vouchers::ClearItems(*items);
    for (auto& item : *items) {
        item.afa = 27;
        item.tettip = 2;
        SetText(item.fk3, "XXX");
    }
    PrepareOrderItems(*items, 2, movement);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ((*items)[i].kod, 10);
        EXPECT_EQ(QByteArray((*items)[i].fk1, 8), QByteArray("311     "));
        EXPECT_EQ(QByteArray((*items)[i].fk2, 8), QByteArray("911     "));
        EXPECT_TRUE(vouchers::IsBlank((*items)[i].fk3, 8));
        EXPECT_EQ((*items)[i].afa, 0);
        EXPECT_EQ((*items)[i].tettip, 0);
    }
    EXPECT_EQ((*items)[2].kod, 0) << "rows past the count stay";
}

class CustomerOrderStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("MOZGAS.BDT"), QStringLiteral("SZAMLA.BDT"), QStringLiteral("STRFEJ.BDT")});
        AddAccount("311", 1);
        AddAccount("911", 2);
        AddAccount("3", 0);
    }
    void AddAccount(const char* code, uint8_t kind)
    {
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, code);
        account.tipus = kind;
        InsertRecord(man_.Szamla(), account);
    }
    void AddMovement(uint16_t code, const char* debit, const char* credit)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        SetText(movement.fk1, debit);
        SetText(movement.fk2, credit);
        InsertRecord(man_.Mozgas(), movement);
    }
    void AddHead(const char* article, uint8_t variant)
    {
        auto head = Zero<schema::STRFEJ_Record>();
        SetText(head.kod, article);
        head.varia = variant;
        InsertRecord(man_.Strfej(), head);
    }

    TTestInstallation installation_;
    TTopMan man_;
};

TEST_F(CustomerOrderStartTest, TheOrderMovementAndItsAccountsMustBeUsable)
{
    AddMovement(10, "311", "911");
    AddMovement(11, "", "911");
    AddMovement(12, "312", "911");
    AddMovement(13, "311", "3");
    struct Case {
        uint16_t code;
        const char* refusal;  // null: accepted
        const char* detail;
    };
    const Case cases[] = {
        {10, nullptr, ""},
        {11, nullptr, ""},  // a blank account is not checked
        {12, "rsNofkv=A főkönyvi számla hiányzik a törzsből", "312"},
        {13, "rsGyujtofkv=Gyűjtő számlát nem lehet kiválasztani", "3"},
        {99, "rsNomozgas=A mozgáskód hiányzik a törzsből", "99"},
    };
    for (const Case& c : cases) {
        schema::MOZGAS_Record movement{};
        const std::optional<TStartRefusal> refusal = CheckOrderMovement(*man_.Mozgas(), *man_.Szamla(), c.code, movement);
        if (!c.refusal) {
            EXPECT_FALSE(refusal) << c.code;
            EXPECT_EQ(movement.kod, c.code);
            continue;
        }
        ASSERT_TRUE(refusal) << c.code;
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.refusal)) << c.code;
        EXPECT_EQ(refusal->detail, QString::fromLatin1(c.detail)) << c.code;
    }
}

TEST_F(CustomerOrderStartTest, VariantsAreCountedAndLookedUpByArticle)
{
    AddHead("TERMEK1", 1);
    AddHead("TERMEK2", 1);
    AddHead("TERMEK2", 2);
    AddHead("TERMEK20", 1);  // another article whose code begins alike
    struct Case {
        const char* article;
        int heads;
        std::optional<QString> cell;
    };
    const Case cases[] = {
        {"TERMEK0", 0, QStringLiteral("0")},
        {"TERMEK1", 1, QStringLiteral("1")},
        {"TERMEK2", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        const int heads = VariantHeadCount(*man_.Strfej(), c.article);
        EXPECT_EQ(heads, c.heads) << c.article;
        EXPECT_EQ(VariantCellText(heads), c.cell) << c.article;
    }
    EXPECT_TRUE(VariantExists(*man_.Strfej(), "TERMEK2", 2));
    EXPECT_FALSE(VariantExists(*man_.Strfej(), "TERMEK2", 3));
    EXPECT_FALSE(VariantExists(*man_.Strfej(), "TERMEK2", 258)) << "no wrap past 255";
    EXPECT_FALSE(VariantExists(*man_.Strfej(), "TERMEK1", 0));
}

TEST(CustomerOrderGrid, TheRateFollowsTheCurrencyUnlessTyped)
{
    struct Case {
        const char* currency;
        double typed;
        std::optional<double> rate;
    };
    const Case cases[] = {
        {"", 0, 1.0},
        {"HUF", 312.5, 1.0},
        {"EUR", 1, 390.25},  // the neutral rate is looked up again
        {"EUR", 0, 390.25},
        {"EUR", 312.5, std::nullopt},
    };
    for (const Case& c : cases) {
        int lookups = 0;
        const std::optional<double> rate = RateAfterCurrency(c.currency, "HUF", c.typed, [&] {
            ++lookups;
            return 390.25;
        });
        EXPECT_EQ(rate, c.rate) << c.currency << ' ' << c.typed;
        EXPECT_EQ(lookups, c.rate == 390.25 ? 1 : 0) << c.currency << ' ' << c.typed;
    }
}

TEST(CustomerOrderGrid, ThePriceGivesTheValueAndTheCurrencyValueOnlyWithARate)
{
    struct Case {
        double quantity, price, rate;
        bool shown;
        double value;
        std::optional<double> currencyValue;
    };
    const Case cases[] = {
        {3, 100, 0, false, 300, std::nullopt},
        {3, 100, 2, false, 300, std::nullopt},
        {3, 100, 2, true, 300, 150},
        {3, 100, 0, true, 300, std::nullopt},  // a rate of 0 leaves the currency value
        {2.5, 3.333, 1, true, 8.33, 8.33},
    };
    for (const Case& c : cases) {
        const TPricedValues values = ValuesOfPrice(c.quantity, c.price, c.rate, c.shown, 2, 2);
        EXPECT_DOUBLE_EQ(values.value, c.value) << c.quantity << ' ' << c.price;
        EXPECT_EQ(values.currencyValue, c.currencyValue) << c.quantity << ' ' << c.rate;
    }
    EXPECT_DOUBLE_EQ(ValueOfCurrencyValue(312.5, 10, 2), 3125);
}

} // namespace
