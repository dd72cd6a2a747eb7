// The names window FORDIT through the main menu's services: the language
// columns of the settings, names saved and found again by the typed record
// files, an empty cell keeping the stored name, structures with their
// variant, the tables without names, and a bad code that writes nothing.
#include "app/masterdata/altnames/LanguageNames.h"
#include "app/masterdata/altnames/Tfordito.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/AltNames.h"
#include "base/tables/DisplayChoice.h"
#include "base/tables/TTopNamed.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/STRFEJ.h"
#include "tests/app/masterdata/cards/CardsFixture.h"

#include <QComboBox>

namespace {

using ledger::GetText;

// Stores two articles and one structure for company 07 and sets the languages the names window
// offers. These settings are held outside the fixture, so the constructor sets every slot again
// for each test.
class LanguageNamesTest : public CardsTest {
protected:
    LanguageNamesTest()
    {
        LoggedIn();
        Sysr().nyelv = QStringLiteral("HUN");
        // Three blanks mark a slot as unused. Slots 0 and 2 are filled with a gap between them,
        // which shows that the columns close up: GER stands in column 4, not 5.
        for (QByteArray& slot : Sysr().altlan)
            slot = "   ";
        Sysr().altlan[0] = "ENG";
        Sysr().altlan[2] = "GER";
        for (const auto& [code, name] : {std::pair{"C001", "Alma"}, std::pair{"C002", "Körte"}}) {
            schema::CTORZS_Record article{};
            // Text fields are padded with blanks, not zeros. The fill also reaches the numeric
            // fields, so the ones that matter are set after it.
            std::memset(&article, ' ', sizeof article);
            ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
            ledger::PutText(article.cnev, 40, QString::fromUtf8(name));
            article.isz = 5;
            article.stat = 1;
            Insert("CTORZS07.BDT", article);
        }
        schema::STRFEJ_Record structure{};
        std::memset(&structure, ' ', sizeof structure);
        ledger::PutText(structure.kod, 8, QStringLiteral("S1"));
        structure.varia = 12;
        ledger::PutText(structure.nev, 20, QStringLiteral("Szerkezet"));
        Insert("STRFEJ07.BDT", structure);
    }
    ~LanguageNamesTest() override
    {
        // The names file and the display choice outlive the test object; left set, they would
        // change the names that later tests read.
        SetAltNamesFile(nullptr);
        ClearDisplayChoice();
    }

    // The altnames constants double as indexes of the table list. A null window is reported here
    // and returned, so callers must assert on it before use.
    Tfordito* Window(int table)
    {
        auto* window = Run<Tfordito>("FORDIT");
        EXPECT_NE(window, nullptr) << "FORDIT opens the names window";
        if (window)
            window->Tables->setCurrentIndex(table);
        return window;
    }

    // The 74 bytes of a record are 1 for the kind, 30 for the code, 3 for the language and 40 for
    // the name.
    std::vector<QByteArray> Names() { return Dump("ALTNEV07.BDT", 74); }
};

TEST_F(LanguageNamesTest, TwoLanguageSlotsGiveColumnsThreeAndFourAndTheNamesAreReadBack)
{
    Tfordito* window = Window(altnames::Cikk);
    ASSERT_NE(window, nullptr);
    TF1Book6& book = window->Book();
    EXPECT_EQ(book.Text(1, 1), QStringLiteral("Kód"));
    EXPECT_EQ(book.Text(1, 2), QStringLiteral("HUN"));
    EXPECT_EQ(book.Text(1, 3), QStringLiteral("ENG"));
    EXPECT_EQ(book.Text(1, 4), QStringLiteral("GER"));
    EXPECT_TRUE(book.Text(1, 5).isEmpty());
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("C001"));
    EXPECT_EQ(book.Text(3, 2), QStringLiteral("Körte"));
    // Widths of 8 and 40 characters, at 107 twips a character.
    EXPECT_EQ(book.ColWidthTwips(1), 8 * 107);
    EXPECT_EQ(book.ColWidthTwips(2), 40 * 107);

    // Row 1 holds the headings, so C001 is row 2 and C002 is row 3. Each gets a name in one
    // language only, and the two records saved show that empty cells store nothing.
    book.SetText(2, 3, QStringLiteral("Apple"));
    book.SetText(3, 4, QStringLiteral("Birne"));
    ASSERT_TRUE(window->BtnRendbenClick()) << LastText().toStdString();
    const std::vector<QByteArray> saved = Names();
    ASSERT_EQ(saved.size(), 2u);
    // Kind, code and language, then the name: under the codes of slots 1 and 3.
    EXPECT_EQ(saved[0].mid(1, 4) + saved[0].mid(31, 3), QByteArray("C001ENG"));
    EXPECT_EQ(saved[0].mid(34, 40).trimmed(), QByteArray("Apple"));
    EXPECT_EQ(saved[1].mid(1, 4) + saved[1].mid(31, 3), QByteArray("C002GER"));

    // A cleared cell keeps the stored name; a changed one replaces it.
    window->TableChanged();
    // TableChanged fills the sheet again from the stored names, so this reads the file and not
    // what was typed.
    EXPECT_EQ(book.Text(2, 3), QStringLiteral("Apple"));
    book.SetText(2, 3, QString());
    book.SetText(3, 4, QStringLiteral("Birnen"));
    ASSERT_TRUE(window->BtnRendbenClick());
    window->TableChanged();
    EXPECT_EQ(book.Text(2, 3), QStringLiteral("Apple"));
    EXPECT_EQ(book.Text(3, 4), QStringLiteral("Birnen"));

    // The typed article file reads the name in the chosen language.
    OpenAltNevFile();
    ASSERT_TRUE(AltNamesFileOpen());
    SetDisplayChoice({QStringLiteral("HUF"), QStringLiteral("GER")});
    TTopCtorzs articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    // The code is padded with blanks to its full 8 bytes, as it is stored; a shorter key would not
    // match.
    std::memcpy(key, "C002    ", 8);
    ASSERT_TRUE(QuietOp(articles, engine::op::kGetEqual, &article, sizeof article, 0, key));
    // The record was stored with "Körte"; the typed file puts the GER name in its place while
    // reading.
    EXPECT_EQ(GetText(article.cnev, 40), QStringLiteral("Birnen"));
}

TEST_F(LanguageNamesTest, AStructureShowsItsVariantAndIsFoundAgain)
{
    Tfordito* window = Window(altnames::Anyagnorma);
    ASSERT_NE(window, nullptr);
    TF1Book6& book = window->Book();
    // The sheet shows the code padded to 8 characters and then the variant in decimal digits.
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("S1      12"));
    book.SetText(2, 3, QStringLiteral("Structure"));
    ASSERT_TRUE(window->BtnRendbenClick()) << LastText().toStdString();
    window->TableChanged();
    EXPECT_EQ(book.Text(2, 3), QStringLiteral("Structure"));
    const std::vector<QByteArray> names = Names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(uint8_t(names[0][0]), 4);
    // In the file the variant is a single binary byte after the code, 12 as 0x0c, unlike the
    // digits on the sheet.
    EXPECT_EQ(names[0].mid(1, 9), QByteArray("S1      \x0c", 9));
}

TEST_F(LanguageNamesTest, TablesWithoutNamesShowAnEmptySheetAndABadCodeWritesNothing)
{
    Tfordito* window = Window(altnames::Cikk);
    ASSERT_NE(window, nullptr);
    TF1Book6& book = window->Book();
    // The articles fill rows 2 and 3 but the one structure only row 2, so a row left behind by the
    // articles would show in row 3.
    ASSERT_EQ(book.Text(3, 1), QStringLiteral("C002"));
    // Another table replaces every row of the one before.
    window->Tables->setCurrentIndex(altnames::Anyagnorma);
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("S1      12"));
    EXPECT_TRUE(book.Text(3, 1).isEmpty() && book.Text(3, 2).isEmpty());
    window->Tables->setCurrentIndex(altnames::Leltarhely);
    // Row 1 is included: a table without names has no headings either, and saving it is refused.
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(book.Text(row, 1).isEmpty() && book.Text(row, 2).isEmpty()) << row;
    EXPECT_FALSE(window->BtnRendbenClick());

    window->Tables->setCurrentIndex(altnames::Mozgas);
    // Rows typed by the user: a good one first, then codes that do not convert.
    for (const char* bad : {"12a", "70000"}) {
        // The good row stands before the bad one, so a save that wrote row by row would already
        // have stored "Sale". All codes must convert before the first write. "12a" is no number;
        // "70000" is one, but above 65535.
        book.SetText(2, 1, QStringLiteral("7"));
        book.SetText(2, 3, QStringLiteral("Sale"));
        book.SetText(3, 1, QString::fromLatin1(bad));
        book.SetText(3, 3, QStringLiteral("Other"));
        const auto store = StoreCopy();
        EXPECT_FALSE(window->BtnRendbenClick()) << bad;
        EXPECT_TRUE(LastText().contains(QString::fromLatin1(bad))) << LastText().toStdString();
        EXPECT_EQ(ChangedSince(store), "") << "nothing is written";
    }
    window->Tables->setCurrentIndex(altnames::Anyagnorma);
    // The variant has one byte, so 300 does not fit; cut to a byte it would become 44 and name
    // another variant.
    book.SetText(2, 1, QStringLiteral("S1      300"));
    book.SetText(2, 3, QStringLiteral("Big"));
    const auto store = StoreCopy();
    EXPECT_FALSE(window->BtnRendbenClick());
    EXPECT_EQ(ChangedSince(store), "");
}

} // namespace
