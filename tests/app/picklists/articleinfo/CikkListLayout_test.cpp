// Reading cikklis.par: the supplier columns, the field columns and the sort
// choices, and what a line that does not follow its form gives.
#include "app/picklists/articleinfo/CikkListLayout.h"

#include "base/core/CodePage.h"
#include "tests/kit/TestInstallation.h"

#include <gtest/gtest.h>

namespace {

// Test literals are UTF-8 while the parser takes Windows-1250 bytes, so accented text has to pass
// through here first. Plain ASCII text is the same in both and can be handed over directly.
QByteArray Cp1250(const char* utf8)
{
    return ToCp1250(QString::fromUtf8(utf8));
}

TEST(CikkListLayout, AFullFileGivesSupplierColumnsFieldsAndSortChoices)
{
    // The supplier line carries two captions, each followed by its width in brackets. Spaces
    // around captions and inside the brackets are dropped, and so is the text after the bar. The
    // remark line before [FIELDS] is passed over.
    const TCikkListLayout layout = ParseCikkListLayout(
        Cp1250("szallito= Szállítói kód ( 90 ) Szállítói név(200) | bármi\r\n"
               "megjegyzés\r\n"
               "[FIELDS]\r\n"
               "SZNszín\r\n"
               "MU\r\n"
               "[END]\r\n"
               "[SORT]\r\n"
               "standard=Cikkód szerint\r\n"
               " SZN@01 = Szín szerint\r\n"
               "[END]\r\n"));
    EXPECT_TRUE(layout.SupplierColumns);
    EXPECT_EQ(layout.SupplierCaption1, QString::fromUtf8("Szállítói kód"));
    EXPECT_EQ(layout.SupplierWidth1, 90);
    EXPECT_EQ(layout.SupplierCaption2, QString::fromUtf8("Szállítói név"));
    EXPECT_EQ(layout.SupplierWidth2, 200);
    // A field code is the first three characters of its line: "SZNszín" gives "SZN", and the
    // shorter "MU" is padded with a space to "MU ".
    EXPECT_EQ(layout.FieldCodes, (QList<QByteArray>{"SZN", "MU "}));
    ASSERT_EQ(layout.Sorts.size(), 2);
    EXPECT_EQ(layout.Sorts[0].Caption, QString::fromUtf8("Cikkód szerint"));
    // The key "standard" stands for a sort without codes, so the list is left empty instead of
    // holding the word itself.
    EXPECT_TRUE(layout.Sorts[0].Codes.isEmpty());
    EXPECT_EQ(layout.Sorts[1].Caption, QString::fromUtf8("Szín szerint"));
    EXPECT_EQ(layout.Sorts[1].Codes, "SZN@01");
}

TEST(CikkListLayout, LinesOffTheirFormAddNothing)
{
    struct Case {
        const char* id;
        const char* text;
        bool supplierColumns;
        int fields;
        int sorts;
    };
    // The order of sections matters. With [SORT] ahead of [FIELDS] the sort line is lost, yet the
    // field after it is still read, giving 1 field and 0 sorts. In the last case "[FIELDS] x"
    // opens no section, so AAA is skipped and only BBB counts.
    const Case cases[] = {
        {"empty file", "", false, 0, 0},
        {"supplier line without bar", "szallito= A (10) B (20)\n", false, 0, 0},
        {"supplier line without widths", "szallito= A B |\n", false, 0, 0},
        {"supplier line not first", "x\nszallito= A (10) B (20) |\n", false, 0, 0},
        {"first line a section", "[FIELDS]\nAAA\n[END]\n", false, 1, 0},
        {"empty field line", "[FIELDS]\n\nAAA\n   \n[END]\n", false, 1, 0},
        {"fields up to the end of the file", "[FIELDS]\nAAA\nBBB\n", false, 2, 0},
        {"sort line without equals", "[FIELDS]\n[END]\n[SORT]\nAAA\nstandard=Kód\n[END]\n", false, 0, 1},
        {"sort section before fields", "[SORT]\nstandard=Kód\n[END]\n[FIELDS]\nAAA\n[END]\n", false, 1, 0},
        {"section names are whole lines", "[FIELDS] x\nAAA\n[FIELDS]\nBBB\n[END]\n", false, 1, 0},
    };
    for (const Case& c : cases) {
        const TCikkListLayout layout = ParseCikkListLayout(Cp1250(c.text));
        EXPECT_EQ(layout.SupplierColumns, c.supplierColumns) << c.id;
        EXPECT_EQ(layout.FieldCodes.size(), c.fields) << c.id;
        EXPECT_EQ(layout.Sorts.size(), c.sorts) << c.id;
    }
}

TEST(CikkListLayout, AtMostFiftyFieldColumns)
{
    // The sixty lines run from 100 to 159. The first fifty are kept in file order, so the last one
    // kept is 149 and the surplus is cut from the end.
    QByteArray text = "[FIELDS]\n";
    for (int i = 0; i < 60; ++i)
        text += QByteArray::number(100 + i) + '\n';
    text += "[END]\n";
    const TCikkListLayout layout = ParseCikkListLayout(text);
    ASSERT_EQ(layout.FieldCodes.size(), TCikkListLayout::MaxFieldColumns);
    EXPECT_EQ(layout.FieldCodes.last(), "149");
}

TEST(CikkListLayout, TheFileIsFoundWithoutRegardToLetterCase)
{
    TTestInstallation installation;
    // Without the file the reader returns the defaults, which proves that the later true comes
    // from the file just written.
    EXPECT_FALSE(ReadCikkListLayout(installation.CompanyDir()).SupplierColumns);
    installation.WriteFile(installation.CompanyDir() + QStringLiteral("CIKKLIS.PAR"),
                           "szallito= A (10) B (20) |\n");
    EXPECT_TRUE(ReadCikkListLayout(installation.CompanyDir()).SupplierColumns);
}

}  // namespace
