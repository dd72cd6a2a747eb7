// The item manager's rules without its window: the settings record, the
// refresh protocol, the list's icons and the first movement-code variant.
#include "app/managers/itemmanager/ItemManagerRules.h"
#include "app/managers/itemmanager/ItemManagerSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace itemmanager;

TEST(ItemManagerSettings, EveryFieldSurvivesAtItsOffset)
{
    TItemManagerSettings settings;
    settings.Top = 11;
    settings.Left = -7;
    settings.Width = 1024;
    settings.Height = 700;
    settings.TabVisible[3] = false;
    settings.TabVisible[11] = false;
    settings.OpenedBatchAsFull = true;
    settings.OnTheWayInStock = true;
    settings.OrderColumnWidths = {10, 20, 30, 40, 50, 300};
    settings.Ownership = 2;
    settings.Reservation = 1;
    settings.Online = false;
    settings.ListWidth = 250;
    settings.PartnerDetailHeight = 99;
    settings.ItemColumns[0] = {7, 120, true};
    settings.ItemColumns[24] = {3, 0, false};
    settings.AllItems = true;

    const QByteArray bytes = settings.Encode();
    ASSERT_EQ(bytes.size(), TItemManagerSettings::Size);
    // The layout other workstations read: a few fields at their own offsets.
    EXPECT_EQ(uint8_t(bytes[4]), 0xF9);  // left -7, little-endian
    EXPECT_EQ(bytes[16 + 3], 0);
    EXPECT_EQ(bytes[28], 1);
    EXPECT_EQ(bytes[29], 1);
    EXPECT_EQ(uint8_t(bytes[40]), 300 % 256);
    EXPECT_EQ(bytes[42], 2);
    EXPECT_EQ(bytes[44], 0);
    EXPECT_EQ(uint8_t(bytes[45]), 250);
    EXPECT_EQ(bytes[73], 7);
    EXPECT_EQ(uint8_t(bytes[74]), 120);
    EXPECT_EQ(bytes[76], 1);
    EXPECT_EQ(bytes[173], 1);

    const auto decoded = TItemManagerSettings::Decode(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, settings);
}

TEST(ItemManagerSettings, AValueOfAnotherSizeIsNoRecord)
{
    for (int size : {0, 173, 175})
        EXPECT_FALSE(TItemManagerSettings::Decode(QByteArray(size, '\1')).has_value()) << size;
}

// The refresh protocol, step by step: what each page loader does on each call.
TEST(ItemManagerRefresh, WhenAPageRecomputes)
{
    struct Step {
        const char* what;
        bool online;
        int front;           // the page brought to the front first, -1 none
        QByteArray article;  // the article the loader is called for
        bool refresh;        // "Fr&issítés" before the call
        int page;            // the loader called
        bool due;
    };
    const Step steps[] = {
        {"a page brought to the front loads", true, pgForgalom, "A1", false, pgForgalom, true},
        {"the same article again: not again", true, -1, "A1", false, pgForgalom, false},
        {"another article in live mode", true, -1, "A2", false, pgForgalom, true},
        {"a page not in front never", true, -1, "A3", false, pgKeszletek, false},
        {"live mode off: another article waits", false, -1, "A3", false, pgForgalom, false},
        {"... until refreshed", false, -1, "A3", true, pgForgalom, true},
        {"... or until a page comes to the front", false, pgKeszletek, "A4", false, pgKeszletek, true},
        {"offline, the same page again later: no", false, -1, "A5", false, pgKeszletek, false},
        {"a page without a kept article, live", true, pgCharge, "A5", false, pgCharge, true},
        {"... recomputes on every call", true, -1, "A5", false, pgCharge, true},
        {"the documents page has no loader", true, pgDokumentumok, "A5", false, pgDokumentumok, false},
    };
    TRefreshState state;
    for (const Step& step : steps) {
        state.Online = step.online;
        if (step.front >= 0)
            state.BroughtToFront(step.front);
        if (step.refresh)
            state.Force();
        const bool due = state.Due(step.page, step.article);
        EXPECT_EQ(due, step.due) << step.what;
        if (due)
            state.Computed(step.page, step.article);
    }
}

TEST(ItemManagerRefresh, ARefreshServesOneLoaderOnly)
{
    TRefreshState state;
    state.Online = false;
    state.BroughtToFront(pgForgalom);
    state.Computed(pgForgalom, "A1");
    state.Force();
    ASSERT_TRUE(state.Due(pgKeszletek, "A2"));
    state.Computed(pgKeszletek, "A2");
    EXPECT_FALSE(state.Due(pgForgalom, "A2"));
}

TEST(ItemManagerRefresh, ComingToTheFrontMarksThatPageAlone)
{
    TRefreshState state;
    state.BroughtToFront(pgForgalom);
    state.BroughtToFront(pgArak);
    EXPECT_TRUE(state.Marked(pgArak));
    EXPECT_FALSE(state.Marked(pgForgalom));
}

TEST(ItemManagerList, IconsAndHints)
{
    struct Case {
        bool stockKept, note;
        int icon;
        const char* hint;
    };
    const Case cases[] = {
        {true, false, 0, "Készletes"},
        {true, true, 1, "Ismeretlen paraméter: 1"},
        {false, false, 2, "Nem készletes"},
        {false, true, 3, "Ismeretlen paraméter: 3"},
    };
    for (const Case& c : cases) {
        const int icon = ArticleIcon(c.stockKept, c.note);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(ArticleIconHint(icon), QString::fromUtf8(c.hint));
    }
}

TEST(ItemManagerList, TheDefaultArticleIsComparedByItsEightBytes)
{
    EXPECT_TRUE(IsDefaultArticle("ALAP0001", "ALAP0001"));
    EXPECT_TRUE(IsDefaultArticle("ALAP0001X", "ALAP0001"));
    EXPECT_FALSE(IsDefaultArticle("alap0001", "ALAP0001"));
    EXPECT_FALSE(IsDefaultArticle("ALAP0002", "ALAP0001"));
}

TEST(ItemManagerVariants, TheNamedVariantStaysElseTheFirstSorted)
{
    const QList<TMovementVariant> found = {
        {QStringLiteral("Termelés"), QStringLiteral("ELIS0603.PAR")},
        {QStringLiteral("Beszerzés"), QStringLiteral("ELIS0601.PAR")},
        {QStringLiteral("Értékesítés"), QStringLiteral("elis0602.par")},
    };
    struct Case {
        const char* preferred;
        const char* chosen;
    };
    const Case cases[] = {
        {"", "Beszerzés"},
        {"0602", "Értékesítés"},
        {"elis0603", "Termelés"},
        {"0699", "Beszerzés"},
    };
    for (const Case& c : cases) {
        QList<TMovementVariant> variants = found;
        const int index = SortAndChooseVariant(variants, QString::fromUtf8(c.preferred));
        ASSERT_GE(index, 0) << c.preferred;
        EXPECT_EQ(variants[index].Title, QString::fromUtf8(c.chosen)) << c.preferred;
        EXPECT_EQ(variants.first().Title, QStringLiteral("Beszerzés"));
    }
    QList<TMovementVariant> none;
    EXPECT_EQ(SortAndChooseVariant(none, QStringLiteral("0601")), -1);
}

} // namespace
