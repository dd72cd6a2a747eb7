// The stock turnover by partner: the layout of its sheets (article
// subtotals, the summary, the member sheets) and the partners a run scans
// for each "Partner állapot:".
#include "app/stocklists/rules/PartnerTurnover.h"

#include "tests/app/stock/StockFixture.h"

#include <gtest/gtest.h>

#include <deque>

using namespace stocklists;
using namespace stocktest;

namespace {

// The rows as letters: D detail, S subtotal, B blank, M member total, T total.
QString Shape(const std::vector<TTurnoverRow>& rows)
{
    // The row's kind is used directly as an index into the letters, so the kinds have to number
    // detail 0, subtotal 1, blank 2, member total 3 and total 4. Renumbering them changes the
    // expected shapes below.
    QString shape;
    for (const TTurnoverRow& row : rows)
        shape += QLatin1Char("DSBMT"[row.kind]);
    return shape;
}

// The member defaults to empty, so cases that look at articles alone can leave it out.
struct TLineSpec {
    const char* article;
    double value;
    const char* member = "";
};

std::vector<TTurnoverLine> Lines(std::initializer_list<TLineSpec> specs)
{
    std::vector<TTurnoverLine> lines;
    for (const TLineSpec& spec : specs) {
        TTurnoverLine line;
        // leftJustified pads but does not cut: "A" becomes A and seven spaces, the fixed width of
        // an article code. The tests trim codes before comparing them.
        line.article = QByteArray(spec.article).leftJustified(8, ' ');
        line.member = QByteArray(spec.member).leftJustified(6, ' ');
        // One piece per line makes a summed quantity equal the number of lines, unless a test
        // overwrites it.
        line.quantity = 1;
        line.value = spec.value;
        lines.push_back(line);
    }
    return lines;
}

TEST(PartnerTurnoverRows, AnArticleGetsItsSubtotalOnlyAfterAValueBeforeItsLastLineButTheLastAlways)
{
    // With A 100, A 20, B 50 the sum before A's last line is 100, so A gets a subtotal and a blank
    // row. With A 0, A 20 that sum is still 0 and only the blank row follows, although A ends at
    // 20.
    const struct {
        std::initializer_list<TLineSpec> lines;
        const char* shape;
    } cases[] = {
        {{}, ""},
        {{{"A", 100}}, "DS"},                       // the last article always
        {{{"A", 100}, {"B", 50}}, "DBDS"},          // a lone line: the blank row only
        {{{"A", 100}, {"A", 20}, {"B", 50}}, "DDSBDS"},
        {{{"A", 0}, {"A", 20}, {"B", 5}}, "DDBDS"},  // nothing summed before its last line
        {{{"A", 10}, {"A", 0}, {"A", 0}, {"B", 5}, {"C", 1}}, "DDDSBDBDS"},
    };
    for (const auto& c : cases) {
        const std::vector<TTurnoverLine> lines = Lines(c.lines);
        std::vector<TTurnoverSum> sums;
        EXPECT_EQ(Shape(TurnoverDetailRows(lines, sums)), QLatin1String(c.shape)) << c.shape;
    }
}

TEST(PartnerTurnoverRows, TheSummaryHoldsEachArticlesSumsAndTheValueTotal)
{
    // The articles come unsorted on purpose. The quantity 3 goes to the line that stands second
    // before the sort, A's 100.
    std::vector<TTurnoverLine> lines = Lines({{"B", 50}, {"A", 100}, {"A", 20}});
    lines[1].quantity = 3;
    SortTurnoverByArticle(lines);
    EXPECT_EQ(lines[0].value, 100) << "the scan's order stays within an article";
    std::vector<TTurnoverSum> sums;
    const std::vector<TTurnoverRow> detail = TurnoverDetailRows(lines, sums);
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums[0].article.trimmed(), "A");
    // 3 + 1 pieces. The value is not multiplied by the quantity: 100 + 20 gives 120.
    EXPECT_DOUBLE_EQ(sums[0].quantity, 4);
    EXPECT_DOUBLE_EQ(sums[0].value, 120);
    EXPECT_DOUBLE_EQ(sums[1].value, 50);
    const std::vector<TTurnoverRow> summary = TurnoverSummaryRows(sums);
    EXPECT_EQ(Shape(summary), QStringLiteral("SST"));
    EXPECT_DOUBLE_EQ(summary.back().value, 170);
    // Without any article the summary still has its total row.
    EXPECT_EQ(Shape(TurnoverSummaryRows({})), QStringLiteral("T"));
}

// A member's sheet: subtotals between two of its articles, none pending at
// its end, then the member's total.
TEST(PartnerTurnoverRows, EachMembersSheetEndsOnItsTotalWithoutThePendingSubtotal)
{
    // M1 has B 5, A 10, A 20 and B 7, scattered around M2's line. Grouped by article they give A,
    // A, subtotal, blank, B, B, total: 4 pieces worth 42. TurnoverDetailRows would close B with a
    // subtotal, a member's sheet does not.
    const std::vector<TTurnoverLine> lines =
        Lines({{"B", 5, "M1"}, {"A", 30, "M2"}, {"A", 10, "M1"}, {"A", 20, "M1"}, {"B", 7, "M1"}});
    const auto members = TurnoverMembers(lines);
    ASSERT_EQ(members.size(), 2u);
    const std::vector<TTurnoverRow> first = TurnoverMemberRows(members[0]);
    EXPECT_EQ(Shape(first), QStringLiteral("DDSBDDM"));
    EXPECT_EQ(first.back().code.trimmed(), "M1");
    EXPECT_DOUBLE_EQ(first.back().quantity, 4);
    EXPECT_DOUBLE_EQ(first.back().value, 42);
    EXPECT_EQ(Shape(TurnoverMemberRows(members[1])), QStringLiteral("DM"));
}

class PartnerTurnoverPartnersTest : public StockTest {
protected:
    void AddMember(const char* code, const char* collector1, const char* collector2 = "", bool collector = false,
                   const char* payingCentre = "")
    {
        // The code also serves as the name. The two collector fields are separate links, and a
        // partner may hang under one collector by the first and another by the second.
        auto partner = Zero<schema::UGYFEL_Record>();
        stocktest::Put(partner.kod, 6, code);
        stocktest::Put(partner.nev, 40, code);
        stocktest::Put(partner.gy1, 6, collector1);
        stocktest::Put(partner.gy2, 6, collector2);
        stocktest::Put(partner.fizkozp, 6, payingCentre);
        partner.kapcs = collector ? 2 : 16;
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }
    // The scanned partners as "code/member".
    QStringList Scanned(const char* code, TPartnerScope scope, std::vector<QByteArray>* repeatedOut = nullptr)
    {
        // TurnoverPartners needs somewhere to report repeated partners, so a local list is passed
        // each time and copied out only when the caller asks.
        std::vector<QByteArray> repeated;
        QStringList scanned;
        for (const TTurnoverPartner& partner : TurnoverPartners(man_, code, scope, repeated))
            scanned << QString::fromLatin1(partner.code.trimmed() + '/' + partner.member.trimmed());
        if (repeatedOut)
            *repeatedOut = repeated;
        return scanned;
    }
};

TEST_F(PartnerTurnoverPartnersTest, EachScopeScansItsPartnersAndTheTreesCarryTheirFirstLevelMember)
{
    // By first collector GY holds P1 and SUB, SUB holds P2 and SUB2, and SUB2 holds P3. By second
    // collector GY holds P3 and P4.
    AddMember("GY", "", "", true);
    AddMember("P1", "GY", "", false, "GY");
    AddMember("SUB", "GY", "", true);
    AddMember("P2", "SUB");
    AddMember("SUB2", "SUB", "", true);
    AddMember("P3", "SUB2", "GY");
    AddMember("P4", "", "GY");
    // The plain collector scope takes direct partners by either link, the collector SUB included.
    // The trees follow one link each and list no collectors: P3 is reached through SUB2 and SUB,
    // so its member is SUB, while P1 hangs directly under GY and is its own member.
    const struct {
        TPartnerScope scope;
        QStringList scanned;
    } cases[] = {
        {TPartnerScope::Partner, {"GY/"}},
        {TPartnerScope::PayingCentre, {"P1/"}},
        {TPartnerScope::Collector, {"P1/", "P3/", "P4/", "SUB/"}},
        {TPartnerScope::CollectorTree1, {"P1/P1", "P2/SUB", "P3/SUB"}},
        {TPartnerScope::CollectorTree2, {"P3/P3", "P4/P4"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scanned("GY", c.scope), c.scanned) << int(c.scope);
    EXPECT_TRUE(Scanned("NINCS", TPartnerScope::Partner).isEmpty()) << "no partner of the code";
}

// Two collectors under each other: the walk meets the chosen one again,
// passes over it once and ends.
TEST_F(PartnerTurnoverPartnersTest, ACycleOfCollectorsEndsNamingThePartnerMetAgain)
{
    // GYB leads back to GYA, so a walk that did not remember its visited collectors would never
    // end.
    AddMember("GYA", "GYB", "", true);
    AddMember("GYB", "GYA", "", true);
    AddMember("P5", "GYB");
    std::vector<QByteArray> repeated;
    // P5 is still found behind the cycle, and GYA is reported in the repeated list instead of
    // being scanned.
    EXPECT_EQ(Scanned("GYA", TPartnerScope::CollectorTree1, &repeated), QStringList{"P5/GYB"});
    ASSERT_EQ(repeated.size(), 1u);
    EXPECT_EQ(repeated[0].trimmed(), "GYA");
}

} // namespace
