// The article user-field values the item window answers its unit and price
// formulas with: number fields, a text field naming another article's
// field, and a text field's formula.
#include "tests/app/voucherentry/EntryFixture.h"

#include "base/core/TSysr.h"
#include "base/userfields/TCtkiegx.h"
#include "tests/base/userfields/FieldDefKit.h"

#include <cstring>

namespace entrytest {
namespace {

class ArticleFieldValuesTest : public EntryTest {
protected:
    ~ArticleFieldValuesTest() override { Sysr().cikkfield = false; }
    // The fields: SUL and ABC numbers, REF and FRM texts.
    void StoreFields()
    {
        InsertFieldDefs({{.Index = 0, .Code = "SUL", .Type = 'd', .Max = 8, .Caption = "Súly", .Dec = 2},
                         {.Index = 1, .Code = "ABC", .Type = 'd', .Max = 8, .Caption = "Abc"},
                         {.Index = 2, .Code = "REF", .Type = 'r', .Max = 40, .Caption = "Hivatkozás"},
                         {.Index = 3, .Code = "FRM", .Type = 'r', .Max = 40, .Caption = "Képlet"}});
        TCtkiegx fields(man().Ctkieg(), nullptr);
        const auto number = [](double value) { return QByteArray(reinterpret_cast<const char*>(&value), 8); };
        const auto text = [](const char* value) { return char(std::strlen(value)) + QByteArray(value); };
        const struct {
            const char* article;
            std::vector<std::pair<int, QByteArray>> values;
        } records[] = {
            {"P0001   ", {{0, number(2.5)}, {2, text("[P0002](ABC)")}, {3, text("XXX*3")}}},
            {"P0002   ", {{1, number(7)}, {2, text("[P0001](SUL)")}}},
            {"P0003   ", {{2, text("[P0001](FRM)")}}},
            {"P0009   ", {{3, text("[P0001]")}}},
        };
        for (const auto& record : records) {
            fields.ReadRecord(record.article);
            std::memcpy(fields.Buffer(), record.article, 8);
            for (const auto& [field, value] : record.values)
                fields.SetFieldValue(value, field);
            ASSERT_TRUE(fields.Post());
        }
    }
};

TEST_F(ArticleFieldValuesTest, TheItemWindowAnswersItsFormulasWithTheArticlesFieldValues)
{
    StoreFields();
    TFkv32Tet* items = NewItems(1, QStringLiteral("UF000001"));
    ASSERT_TRUE(items);
    const struct {
        const char* article;
        const char* code;
        bool formulas, cikkfield;
        double value;
    } cases[] = {
        {"P0001", "SUL", false, true, 2.5},   // a number field
        {"P0001", "SUL", false, false, 0},    // articles without user fields
        {"P0001", "REF", false, true, 7},     // "[P0002](ABC)": ABC of P0002
        {"P0002", "REF", false, true, 2.5},   // "[P0001](SUL)"
        {"P0001", "FRM", true, true, 3},      // the formula, for 1
        {"P0001", "FRM", false, true, 0},     // formulas not asked for
        {"P0003", "REF", true, true, 3},      // "[P0001](FRM)": that article's formula
        {"P0009", "FRM", true, true, 3},      // "[P0001]": the same field of P0001
        {"P0001", "NIN", true, true, 0},      // no such field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.article) + " " + c.code);
        Sysr().cikkfield = c.cikkfield;
        EXPECT_DOUBLE_EQ(items->UserDefValue(c.article, c.formulas, c.code), c.value);
    }
}

} // namespace
} // namespace entrytest
