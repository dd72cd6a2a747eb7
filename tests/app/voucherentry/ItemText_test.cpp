#include "app/voucherentry/TFkv32TetText.h"

#include <gtest/gtest.h>

namespace {

// A text becomes its blank-padded code-page field: trimmed, cut at the
// field's width, accented letters in their code-page bytes.
TEST(ItemTextTest, ATextBecomesItsBlankPaddedCodePageField)
{
    struct TCase {
        const char* text;  // UTF-8
        QByteArray field;
    };
    const TCase cases[] = {
        {"311", "311     "},
        {"  P0001 ", "P0001   "},
        {"", "        "},
        {"LONGERTHAN8", "LONGERTH"},
        {"a\tb", "a\tb     "},
        {"Árvíztű", "\xc1rv\xedzt\xfb "},
        {"ÁÁÁÁÁÁÁÁÁÁ", "\xc1\xc1\xc1\xc1\xc1\xc1\xc1\xc1"},
        {"kód 8 fölött", "k\xf3" "d 8 f\xf6"},
        {"\xe2\x82\xac" "1", "\x80" "1      "},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(itemtext::Padded<8>(QString::fromUtf8(c.text)), c.field) << c.text;
    EXPECT_EQ(itemtext::Padded<12>(QStringLiteral(" M-12 ")), QByteArray("M-12        "));
}

}  // namespace
