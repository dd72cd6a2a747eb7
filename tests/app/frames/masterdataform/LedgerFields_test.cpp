// The change date of a master record's status bar is shown as windows show
// dates: the year with its century.
#include "app/frames/masterdataform/LedgerFields.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangeDateText, ShowsTheYearWithItsCentury)
{
    struct Case {
        uint8_t date[3];
        const char* shown;
    };
    const Case cases[] = {{{26, 12, 29}, "2026.12.29"},
                          {{7, 6, 7}, "2007.06.07"},
                          {{99, 3, 1}, "1999.03.01"},
                          {{0, 0, 0}, "0000.00.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(ledger::ChangeDateText(c.date), QString::fromLatin1(c.shown)) << c.shown;
}

} // namespace
