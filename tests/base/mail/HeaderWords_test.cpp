#include "base/mail/HeaderWords.h"

#include <gtest/gtest.h>

namespace {

TEST(HeaderWords, EncodedWordsDecodeByTheirCharset)
{
    const struct {
        const char* what;
        const char* header;
        const char* decoded;  // UTF-8
    } cases[] = {
        {"Q in ISO-8859-2", "=?ISO-8859-2?Q?Sz=E1mla_12?=", "Számla 12"},
        {"Base64 in Windows-1250", "=?windows-1250?B?U3rhbWxh?=", "Számla"},
        {"UTF-8, decoded too", "=?UTF-8?Q?Sz=C3=A1mla_12?=", "Számla 12"},
        {"UTF-8 in Base64", "=?utf-8?b?w4FjcyBCw6lsYQ==?=", "Ács Béla"},
        {"three blanks join two words", "=?ISO-8859-2?Q?Sz=E1m?=   =?ISO-8859-2?Q?la?=", "Számla"},
        {"one blank stays between them", "=?ISO-8859-2?Q?a?= =?ISO-8859-2?Q?b?=", "a b"},
        {"text around a word stays", "Re: =?ISO-8859-2?Q?=E1?= [12]", "Re: á [12]"},
        {"a word without its end stays, the others decode", "x =?ISO-8859-2?Q?=E1?= =?ISO-8859-2?Q?abc",
         "x á =?ISO-8859-2?Q?abc"},
        {"Base64 fill vanishes", "=?ISO-8859-1?B?QQ==?=", "A"},
        {"an unknown charset stays", "=?X-NOSUCH-CHARSET?Q?abc?=", "=?X-NOSUCH-CHARSET?Q?abc?="},
        {"an unknown encoding stays", "=?ISO-8859-2?X?abc?=", "=?ISO-8859-2?X?abc?="},
        {"a short escape is dropped, the word read as far as it goes", "=?ISO-8859-2?Q?a=4?=", "a"},
        {"plain UTF-8 text", "Számla", "Számla"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeHeaderWords(c.header), QString::fromUtf8(c.decoded)) << c.what;
}

TEST(HeaderWords, QuotedPrintableKeepsWhatIsNoEscape)
{
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"=3D41", "=41"},
        {"a=E1b", "a\xE1" "b"},
        {"end =4", "end =4"},
        {"=ZZ here", "=ZZ here"},
        {"=", "="},
        {"=4=41", "=4A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeQuotedPrintable(c.text), QByteArray(c.decoded)) << c.text;
}

} // namespace
