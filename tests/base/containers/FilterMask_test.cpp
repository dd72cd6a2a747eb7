/*
 * Checks the filter that cuts a list of texts, or of texts with objects, down to those matching a
 * typed pattern. The filter works in place and keeps the order of what remains.
 */
#include "base/containers/FilterMask.h"
#include "tests/base/containers/ModalKit.h"

namespace {

const QStringList Texts = {"Kerekes Kft", "Bosker Bt", "KERT Zrt", "Alma Kft", "abc", "a?c Bt", "kút", "Kovács Kft"};

TEST(FilterByMask, KeepsTheTextsThatMatchThePattern)
{
    TestApplication();
    struct Case { const char* Pattern; QStringList Kept; };
    // Without a star after the first character the pattern is plain text to be found anywhere, so
    // in "a?c" and "*a?c" the question mark stands for itself. "*a?c*" makes it a wildcard and
    // "abc" matches too. "k*t" may start in the middle of a text, but "*[a-c]*c" must end with it,
    // which drops "a?c Bt".
    const Case cases[] = {
        {"ker", {"Kerekes Kft", "Bosker Bt", "KERT Zrt"}},
        {"KER", {"Kerekes Kft", "Bosker Bt", "KERT Zrt"}},
        {"k*t", {"Kerekes Kft", "Bosker Bt", "KERT Zrt", "Alma Kft", "kút", "Kovács Kft"}},
        {"*", Texts},
        {"", Texts},
        {"a?c", {"a?c Bt"}},
        {"*a?c", {"a?c Bt"}},
        {"*a?c*", {"abc", "a?c Bt"}},
        {"[ab]*t", {"Bosker Bt", "Alma Kft", "a?c Bt"}},
        {"*[!r]t*", {"Kerekes Kft", "Bosker Bt", "Alma Kft", "a?c Bt", "kút", "Kovács Kft"}},
        {"*[a-c]*c", {"abc"}},
        {"*kft*", {"Kerekes Kft", "Alma Kft", "Kovács Kft"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, as the filter removes entries from the list it is given.
        QStringList texts = Texts;
        FilterByMask(texts, QString::fromUtf8(c.Pattern));
        EXPECT_EQ(texts, c.Kept) << c.Pattern;
    }
}

TEST(FilterByMask, EntriesKeepTheirObjects)
{
    TestApplication();
    TStringObjects entries{{"Kerekes Kft", 1}, {"Alma Kft", 2}, {"Bosker Bt", 3}};
    FilterByMask(entries, "ker");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].Object.toInt(), 1);
    EXPECT_EQ(entries[1].Text, "Bosker Bt");
    EXPECT_EQ(entries[1].Object.toInt(), 3);
}

}  // namespace
