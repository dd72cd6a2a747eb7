// The stock diagnosis rules: the explosion through the bills of materials
// (divisors, sub-assemblies, a structure that contains itself), the receipt
// still due on a day, the day-by-day forecast, and the requisition table.
#include "app/stocklists/rules/StockDiagnosis.h"

#include "base/core/TPrfStdFields.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"
#include "schema/records/STRTET.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

using stocklists::TScheduledPortion;

// Fills a fixed-width record field: the text on the left, blanks to the full width and no
// terminating zero. "FEL" in a field of 8 becomes FEL and five blanks; a text longer than the
// field is cut at its width.
void StockDiagnosisPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// One line of a bill of materials. Making a quantity q of the product needs q * norm / divisor of
// the component. A subVariant other than 0 names the component's own structure variant to go on
// with; the plain materials here carry 0.
struct TLine {
    const char* component;
    uint8_t subVariant;
    float norm;
    uint16_t divisor;
};

class StockDiagnosisTest : public DemoLoginTest {
protected:
    // The code serves as the name too, so a test tells articles apart by code alone. The type goes
    // into bevall, the field the tests' filter looks at.
    static void AddArticle(TTopMan& man, const char* code, uint8_t type)
    {
        auto article = Zero<schema::CTORZS_Record>();
        StockDiagnosisPut(article.ckod, 8, code);
        StockDiagnosisPut(article.cnev, 40, code);
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        article.bevall = type;
        InsertRecord(man.Ctorzs(), article);
    }

    // Writes the header and then its lines, tied together by product code and variant. The lines
    // are numbered from 1 in the order given, and the header's db must agree with their count,
    // which therefore has to fit in a byte.
    static void AddStructure(TTopMan& man, const char* product, uint8_t variant, std::initializer_list<TLine> lines)
    {
        auto header = Zero<schema::STRFEJ_Record>();
        StockDiagnosisPut(header.kod, 8, product);
        header.varia = variant;
        StockDiagnosisPut(header.nev, 20, product);
        header.stat = 1;
        header.db = uint8_t(lines.size());
        InsertRecord(man.Strfej(), header);
        uint8_t number = 0;
        for (const TLine& l : lines) {
            auto line = Zero<schema::STRTET_Record>();
            StockDiagnosisPut(line.fkod, 8, product);
            line.fvaria = variant;
            line.sor = ++number;
            StockDiagnosisPut(line.kod, 8, l.component);
            line.varia = l.subVariant;
            line.norma = l.norm;
            line.oszto = l.divisor;
            InsertRecord(man.Strtet(), line);
        }
    }

    // Collects what the explosion reports into one total per component. The amounts are added up,
    // because the callback may get the same component from several branches or levels.
    static std::map<QString, double> Explode(stocklists::TStructureExplosion& explosion,
                                             const char* product, uint8_t variant, double quantity)
    {
        std::map<QString, double> needs;
        explosion.Explode(QByteArray(product), variant, quantity,
                          [&needs](const schema::CTORZS_Record& component, double amount) {
                              // ckod has no terminating zero, so its length is given, and the
                              // padding is trimmed to let the expected maps use bare codes.
                              needs[QString::fromLatin1(QByteArray(component.ckod, 8).trimmed())] += amount;
                          });
        return needs;
    }

    TMessageBoxAnswerer boxes_;
};

// 10 ordered of a product with a line of 2 per divisor 4 need 5; a
// sub-assembly explodes further only through every level; a component of a
// type that is no requirement is left out.
TEST_F(StockDiagnosisTest, TheExplosionDividesTheNormAndFollowsSubAssemblies)
{
    LoggedIn();
    TTopMan man;
    for (const char* code : {"TERMEK", "FEL", "ANYAG", "CSAVAR", "SZOLG"})
        AddArticle(man, code, 1);
    // Type 4 fails the filter below, which admits type 1 only.
    AddArticle(man, "NEMANY", 4);
    // For 10 TERMEK: ANYAG 10 * 2 / 4 = 5, FEL 10 * 3 / 1 = 30 to be made by its variant 2, and
    // NEMANY 10, which the filter drops.
    AddStructure(man, "TERMEK", 1, {{"ANYAG", 0, 2, 4}, {"FEL", 2, 3, 1}, {"NEMANY", 0, 1, 1}});
    // The 30 FEL need 30 * 4 = 120 CSAVAR.
    AddStructure(man, "FEL", 2, {{"CSAVAR", 0, 4, 1}});
    const auto counts = [](const schema::CTORZS_Record& article) { return article.bevall == 1; };
    stocklists::TStructureExplosion deep(man, true, counts);
    // With sub-assemblies followed, FEL itself is not reported: its 120 CSAVAR stand in its place.
    EXPECT_EQ(Explode(deep, "TERMEK", 1, 10), (std::map<QString, double>{{"ANYAG", 5}, {"CSAVAR", 120}}));
    stocklists::TStructureExplosion flat(man, false, counts);
    // Without following them the walk stops at the first level, and FEL is a need of 30 like a
    // material.
    EXPECT_EQ(Explode(flat, "TERMEK", 1, 10), (std::map<QString, double>{{"ANYAG", 5}, {"FEL", 30}}));
    // Leaving out a component by the filter is no error, so NEMANY gives no message.
    EXPECT_TRUE(deep.Messages().isEmpty());
}

// A cycle A→B→A ends, told once; a zero divisor adds nothing and is told
// once for the run however often it is met, naming the structure.
TEST_F(StockDiagnosisTest, ACycleEndsAndAZeroDivisorIsToldOnce)
{
    LoggedIn();
    TTopMan man;
    for (const char* code : {"KORA", "KORB", "ALAP"})
        AddArticle(man, code, 1);
    AddStructure(man, "KORA", 1, {{"KORB", 1, 1, 1}, {"ALAP", 0, 1, 1}});
    // The KORA line closes the circle, and the ALAP line has the divisor 0.
    AddStructure(man, "KORB", 1, {{"KORA", 1, 1, 1}, {"ALAP", 0, 5, 0}});
    // The filter lets everything through, so whatever is absent from the result is absent because
    // of the cycle or the divisor.
    stocklists::TStructureExplosion explosion(man, true, [](const schema::CTORZS_Record&) { return true; });
    // The 2 ALAP come from KORA's own line, 2 * 1 / 1. KORB's ALAP line adds nothing, and its way
    // back to KORA does not start a second round.
    EXPECT_EQ(Explode(explosion, "KORA", 1, 2), (std::map<QString, double>{{"ALAP", 2}}));
    // A second explosion on the same object meets both troubles again; the two messages must stay
    // two, not become four.
    Explode(explosion, "KORA", 1, 3);
    const QStringList messages = explosion.Messages();
    ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("KORB.osztó (Division by Zero !!!)"));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("KORA")));
}

// What has arrived is ordered less open, and it uses up the portions in date order. The result is
// what remains of the portion of the day asked for.
TEST(StockDiagnosisRules, ReceivedGoodsAreTakenFromTheEarliestScheduledPortions)
{
    const QDate first(2007, 3, 1), second(2007, 3, 8);
    const std::vector<TScheduledPortion> portions{{first, 3}, {second, 5}};
    struct TCase {
        double ordered, open;
        QDate day;
        double due;
    } const cases[] = {
        {10, 6, first, 0},      // 4 received cover the first 3
        {10, 6, second, 4},     // and 1 of the second 5
        {8, 8, first, 3},       // nothing received
        {8, 8, second, 5},
        {8, 0, second, 0},      // all received
        {8, 6, QDate(2007, 3, 5), 0},  // nothing scheduled that day
    };
    for (const TCase& c : cases)
        EXPECT_DOUBLE_EQ(stocklists::ScheduledOnDay(c.ordered, c.open, portions, c.day), c.due)
            << c.open << ' ' << c.day.toString(Qt::ISODate).toStdString();
}

TEST(StockDiagnosisRules, EachDaysClosingIsTheNextDaysOpening)
{
    // Each day holds the issue, the confirmed receipt and the receipt counting unconfirmed ones
    // too. The third figure replaces the second when the flag is true; it is not added to it.
    const std::vector<stocklists::TDayFigures> days{{3, 1, 4}, {0, 0, 2}, {5, 0, 0}};
    const auto confirmed = stocklists::ForecastDays(10, days, false);
    const auto all = stocklists::ForecastDays(10, days, true);
    ASSERT_EQ(confirmed.size(), 3u);
    for (size_t i = 1; i < confirmed.size(); ++i) {
        EXPECT_DOUBLE_EQ(confirmed[i].Opening, confirmed[i - 1].Closing);
        EXPECT_DOUBLE_EQ(all[i].Opening, all[i - 1].Closing);
    }
    // This gives 3, and 8 with all receipts; adding both receipt figures of the first day would
    // give 9.
    EXPECT_DOUBLE_EQ(confirmed.back().Closing, 10 - 3 + 1 - 5);
    EXPECT_DOUBLE_EQ(all.back().Closing, 10 - 3 + 4 + 2 - 5);
}

TEST(StockDiagnosisRules, ASheetOfMoreThan254DaysIsTooMany)
{
    const QDate today(2007, 1, 1);
    // Both end days count: 253 days ahead makes a sheet of 254 days, 254 ahead one of 255.
    EXPECT_FALSE(stocklists::TooManyDiagnosisDays(today, today.addDays(253)));
    EXPECT_TRUE(stocklists::TooManyDiagnosisDays(today, today.addDays(254)));
}

TEST(StockDiagnosisRules, TypedQuantitiesTakeEitherSeparator)
{
    // Blanks around the number are ignored, and a text that is no number, or is empty, counts as
    // 0.
    const std::pair<const char*, double> cases[] = {{"12,5", 12.5}, {"12.5", 12.5}, {" 3 ", 3}, {"sok", 0}, {"", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(stocklists::TypedQuantity(QString::fromLatin1(text)), value) << text;
}

// Retyping a cell keeps one entry; three dates make three vouchers; a date
// past the lines of one voucher goes on in a further one.
TEST(StockDiagnosisRules, RequisitionsMakeAVoucherPerDateOfAtMost255Lines)
{
    stocklists::TRequisitionTable table;
    const QDate d1(2007, 3, 1), d2(2007, 3, 2), d3(2007, 3, 3);
    // Set tells whether the entry is new: true here, false when it overwrites the quantity of the
    // same date and article.
    EXPECT_TRUE(table.Set(d2, "B", 1));
    EXPECT_FALSE(table.Set(d2, "B", 7));
    // The earliest date is entered after d2, so finding it in the first voucher shows that
    // vouchers go by date, not by order of typing.
    table.Set(d1, "A", 2);
    table.Set(d3, "A", 3);
    auto vouchers = table.Vouchers();
    ASSERT_EQ(vouchers.size(), 3u);
    EXPECT_EQ(vouchers[0].Date, d1);
    ASSERT_EQ(vouchers[1].Lines.size(), 1u);
    EXPECT_DOUBLE_EQ(vouchers[1].Lines[0].Quantity, 7);

    // Entries left from above would add a line to d1 and vouchers for d2 and d3, upsetting the
    // counts below.
    table.Clear();
    for (int i = 0; i < 300; ++i)
        table.Set(d1, QByteArray::number(i).rightJustified(5, '0'), 1);
    vouchers = table.Vouchers();
    // 300 lines of one date split into 255 and 45, and the further voucher keeps the date.
    ASSERT_EQ(vouchers.size(), 2u);
    EXPECT_EQ(vouchers[0].Lines.size(), 255u);
    EXPECT_EQ(vouchers[1].Lines.size(), 45u);
    EXPECT_EQ(vouchers[1].Date, d1);
}

} // namespace
