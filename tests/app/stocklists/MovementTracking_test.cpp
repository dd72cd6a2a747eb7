// CIKKPATH after a login: the group list, the items of a group's articles by
// the chosen movement codes, their signed movements and running stock, and
// the sheet per article of a run from the window.
#include "app/stocklists/TfrmCikkLookAfter.h"
#include "app/stocklists/rules/MovementTracking.h"

#include "base/core/Exceptions.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrfStdFields.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A text field as the record stores it.
void MovementTrackingPut(char* field, int width, const char* text)
{
    // The text is converted before it is measured, so the width counts database bytes and not the
    // UTF-8 bytes of the literal.
    const QByteArray bytes = TPrfStdFields::ToDbText(QString::fromUtf8(text));
    // Blanks fill the whole field first: a short text ends in padding, an empty one gives an
    // all-blank field, a long one is cut at the width, and no terminator is written.
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, bytes.constData(), std::min(size_t(bytes.size()), size_t(width)));
}

class MovementTrackingTest : public DemoLoginTest {
protected:
    // This body runs before boxes_ and the base fixture are destroyed, so a tracking window that a
    // test left open goes while both still exist.
    ~MovementTrackingTest() override
    {
        // Deleting one window may also destroy another in the list. The QPointer then turns null
        // and its delete does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stocklists::TfrmCikkLookAfter"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Groups and articles share this table: the fixture adds groups with type 9 and articles with
    // type 5, and an article names its groups by code in up to three slots.
    static void AddArticle(TTopMan& man, const char* code, const char* name, uint8_t type, uint8_t stock,
                           std::array<const char*, 3> groups)
    {
        auto article = Zero<schema::CTORZS_Record>();
        MovementTrackingPut(article.ckod, 8, code);
        MovementTrackingPut(article.cnev, 40, name);
        MovementTrackingPut(article.mee, 2, "db");
        MovementTrackingPut(article.csop1, 8, groups[0]);
        MovementTrackingPut(article.csop2, 8, groups[1]);
        MovementTrackingPut(article.csop3, 8, groups[2]);
        article.isz = type;
        article.kjel = stock;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
    }

    // The direction gives the sign of a movement: the quantity 4 under a code with -1 is expected
    // as -4.
    static void AddMovement(TTopMan& man, uint16_t code, int8_t direction, const char* name)
    {
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        movement.keszlet = direction;
        movement.ervenyes = 1;
        MovementTrackingPut(movement.nev, 40, name);
        InsertRecord(man.Mozgas(), movement);
    }

    // The quantity goes in unsigned. Month and day are written to both date fields, three bytes in
    // bdatum and four in tdatum, so the two must be kept in step.
    static void AddItem(TTopMan& man, const char* number, uint8_t line, const char* article, uint8_t month,
                        uint8_t day, uint16_t code, float quantity)
    {
        auto item = Zero<schema::BIZTET_Record>();
        item.btip = 13;
        MovementTrackingPut(item.bszam, 8, number);
        item.bdatum[0] = 7;
        item.bdatum[1] = month;
        item.bdatum[2] = day;
        item.sor = line;
        const uint8_t date[4] = {20, 7, month, day};
        std::memcpy(item.tdatum, date, 4);
        item.kod = code;
        MovementTrackingPut(item.ckod, 8, article);
        MovementTrackingPut(item.me, 2, "db");
        MovementTrackingPut(item.szoveg, 40, number);
        item.menny = quantity;
        item.stat = 1;
        InsertRecord(man.Biztet(), item);
    }

    // The group FIGY: KETSZER names it twice, NEMKESZ keeps no stock; MASIK
    // is another group's.
    static void AddGroupFixture(TTopMan& man)
    {
        AddArticle(man, "FIGY", "Figyelt csoport", 9, 0, {"", "", ""});
        // AFIGY contains the text FIGY, so a match on part of the code would wrongly bring in
        // MASIK.
        AddArticle(man, "AFIGY", "Another group", 9, 0, {"", "", ""});
        AddArticle(man, "KETSZER", "Kétszer", 5, 1, {"FIGY", "FIGY", ""});
        AddArticle(man, "NEMKESZ", "Szolgáltatás", 5, 0, {"", "", "FIGY"});
        AddArticle(man, "MASIK", "Más", 5, 1, {"AFIGY", "", ""});
        AddMovement(man, 741, 1, "Bevét");
        AddMovement(man, 742, -1, "Kiadás");
        AddItem(man, "MB1", 1, "KETSZER", 2, 3, 741, 10);
        AddItem(man, "MK1", 1, "KETSZER", 2, 3, 742, 4);
        // Inserted last but dated before the other two of KETSZER, so the expected lines hold only
        // if the items are ordered by date.
        AddItem(man, "MK2", 1, "KETSZER", 1, 15, 742, 1);
        AddItem(man, "MB2", 1, "NEMKESZ", 1, 20, 741, 5);
        AddItem(man, "MB3", 1, "MASIK", 1, 20, 741, 5);
    }

    // Answers the message boxes, so that a refused run does not wait for a user, and keeps them
    // for the tests to read.
    TMessageBoxAnswerer boxes_;
};

TEST_F(MovementTrackingTest, TheGroupListHoldsTheGroupsByName)
{
    LoggedIn();
    TTopMan man;
    AddGroupFixture(man);
    QStringList names;
    for (const stocklists::TArticleGroup& group : stocklists::ArticleGroupList(*man.Ctorzs()))
        names << group.Name;
    // The groups were inserted the other way round, so insertion order would fail here, as would a
    // listed article.
    EXPECT_EQ(names, (QStringList{"Another group", "Figyelt csoport"}));
}

// Each case: the movement codes followed and the lines of each article as
// (voucher number, movement, running stock).
TEST_F(MovementTrackingTest, TheCodesChooseTheItemsAndEachArticleRunsItsOwnStock)
{
    LoggedIn();
    TTopMan man;
    AddGroupFixture(man);
    using TLines = std::vector<std::tuple<QString, double, double>>;
    struct TCase {
        std::vector<uint16_t> codes;
        std::vector<std::pair<QString, TLines>> articles;
    };
    // No codes means every movement. The stock runs from zero over the chosen items alone: with
    // all codes KETSZER goes -1, -1 + 10 = 9, 9 - 4 = 5, but with 741 alone its single line ends
    // at 10. NEMKESZ keeps its line with 0 for both figures, though its item has the quantity 5.
    // The last case shows that the order of the codes does not matter.
    const TCase cases[] = {
        {{},
         {{"KETSZER", {{"MK2", -1, -1}, {"MB1", 10, 9}, {"MK1", -4, 5}}}, {"NEMKESZ", {{"MB2", 0, 0}}}}},
        {{741}, {{"KETSZER", {{"MB1", 10, 10}}}, {"NEMKESZ", {{"MB2", 0, 0}}}}},
        {{742, 741}, {{"KETSZER", {{"MK2", -1, -1}, {"MB1", 10, 9}, {"MK1", -4, 5}}}, {"NEMKESZ", {{"MB2", 0, 0}}}}},
    };
    for (const TCase& c : cases) {
        stocklists::TMovementCollection collection;
        // Padded to eight bytes, the form in which the records store the code.
        collection.Group = QByteArray("FIGY    ");
        collection.Codes = c.codes;
        const auto sheets = stocklists::MovementArticles(man, stocklists::CollectMovementHits(man, collection));
        std::vector<std::pair<QString, TLines>> got;
        for (const auto& sheet : sheets) {
            TLines lines;
            // The second part between the hyphens is the voucher number, MK2 in a text that starts
            // with 13-MK2-.
            for (const auto& line : sheet.Lines)
                lines.emplace_back(line.Voucher.section(u'-', 1, 1), line.Movement, line.Stock);
            got.emplace_back(sheet.Code, lines);
        }
        // The number of codes, 0, 1 or 2, tells which case failed.
        EXPECT_EQ(got, c.articles) << c.codes.size();
    }
}

TEST_F(MovementTrackingTest, AGroupCodeWithAQuoteIsRefused)
{
    LoggedIn();
    TTopMan man;
    stocklists::TMovementCollection collection;
    // The collecting step itself must throw, before there are hits to turn into sheets.
    collection.Group = QByteArray("A'B     ");
    EXPECT_THROW(stocklists::CollectMovementHits(man, collection), EBorvikaException);
}

// From the menu: no group is refused with its message; a group gives a
// sheet per article named by its code, the voucher with its item number.
TEST_F(MovementTrackingTest, CIKKPATHWritesASheetPerArticleOfTheChosenGroup)
{
    LoggedIn();
    {
        // The block ends man before the window opens, with the records already in place for it.
        TTopMan man;
        AddGroupFixture(man);
    }
    QPointer<stocklists::TfrmCikkLookAfter> window = Run<stocklists::TfrmCikkLookAfter>("CIKKPATH");
    ASSERT_NE(window, nullptr) << "CIKKPATH opens the movement tracking";
    EXPECT_EQ(window->Run(), nullptr);
    // Fatal, because LastBox needs at least one box.
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Nincs kitöltve"))) << boxes_.LastBox().Text.toStdString();

    window->Partner->SetText(QStringLiteral("NINCS"));
    EXPECT_FALSE(window->Partner->OnExit(window->Partner)) << "an unknown partner keeps the focus";
    EXPECT_TRUE(window->PartnerName->text().isEmpty());
    // An empty partner is accepted on leaving the field, so the run below has no partner set.
    window->Partner->SetText(QString());
    EXPECT_TRUE(window->Partner->OnExit(window->Partner));

    window->Cikk->setCurrentIndex(window->Cikk->findText(QStringLiteral("Figyelt csoport")));
    window->AddMovement(742);
    window->AddMovement(742);
    ASSERT_EQ(window->Mozgasok->topLevelItemCount(), 1) << "a code listed once";
    EXPECT_EQ(window->Mozgasok->topLevelItem(0)->text(1), QStringLiteral("Kiadás"));
    // Only 742 is followed, and the single item of NEMKESZ has 741, so no sheet is made for it.
    QPointer<TF1Form> sheet = window->Run();
    ASSERT_NE(sheet, nullptr);
    const TF1Book6& book = sheet->F1Book();
    ASSERT_EQ(book.NumSheets(), 1) << "only KETSZER has an issue";
    EXPECT_EQ(book.SheetName(1), QStringLiteral("KETSZER"));
    // Zero means not found, as rows count from 1; the loop stops at the first match.
    int head = 0;
    for (int row = 1; row <= book.LastRow() && !head; ++row)
        if (book.Text(row, 3) == QStringLiteral("Készletmozgás"))
            head = row;
    ASSERT_GT(head, 0);
    EXPECT_TRUE(book.Text(head + 1, 1).startsWith(QStringLiteral("13-MK2-"))) << book.Text(head + 1, 1).toStdString();
    EXPECT_TRUE(book.Text(head + 1, 1).endsWith(QStringLiteral(" (1)")));
    // The second line below the heading is MK1, with the running stock -1 - 4 = -5.
    EXPECT_DOUBLE_EQ(book.Number(head + 2, 4), -5);

    // The delete command works on the selected rows, so the row is selected first.
    window->Mozgasok->topLevelItem(0)->setSelected(true);
    window->MnuTorles->trigger();
    EXPECT_EQ(window->Mozgasok->topLevelItemCount(), 0);
}

} // namespace
