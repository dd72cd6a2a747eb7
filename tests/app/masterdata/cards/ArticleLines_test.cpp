// The supplier and customer lines of an article, opened from the article
// card FKV4 of the main menu: one main line per article, written with the
// demotion of the former one in one transaction, the bar-code check of the
// supplier lines and the refused deletion of a main line.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/articlelines/ArticleLines.h"
#include "app/masterdata/articlelines/TArticleLinesForm.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/records/TTopFile.h"
#include "schema/records/SZALIT.h"
#include "schema/records/VEVOKX.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/WhenModal.h"

#include <QPushButton>
#include <QTreeWidget>

#include <map>

namespace {

using ledger::GetText;

// Tests start from Card(), which hands back the article card with CIKK1 saved, and open the
// supplier or customer window with one of its buttons. NewLine and Select drive that window. Stars
// reads what the list displays, while MainFlags reads what the file holds. In the stored lines fo
// is 0 on the main line and 1 on the others, matching the item index of the field.
class ArticleLinesTest : public CardsTest {
protected:
    TCikkForm* Card()
    {
        LoggedIn();
        Sysr().prekod = 2;
        Sysr().prekodmod = 0;
        Sysr().vevokx = true;
        auto* card = Run<TCikkForm>("FKV4");
        EXPECT_NE(card, nullptr);
        // A fatal assertion cannot be used in a function that returns a value, so the null goes
        // back and the calling tests stop on it with ASSERT_NE.
        if (card == nullptr)
            return nullptr;
        card->BtnUjClick();
        card->ckod->SetText(QStringLiteral("CIKK1"));
        card->cnev->SetText(QStringLiteral("Csavar"));
        card->BtnRendbenClick();
        EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("CIKK1"));
        schema::UGYFEL_Record partner{};
        // The record has fixed-width text fields, so it is filled with blanks first; the numeric
        // fields get the same bytes, which is why ervenyes is set explicitly afterwards.
        std::memset(&partner, ' ', sizeof partner);
        partner.ervenyes = 1;
        // The codes are padded to exactly six characters because memcpy below copies six bytes and
        // no terminator. A shorter literal would be read past its end.
        for (const char* code : {"SZ1   ", "SZ2   ", "SZ3   ", "SZ4   ", "V1    ", "V2    "}) {
            std::memcpy(partner.kod, code, 6);
            ledger::PutText(partner.nev, 40, QStringLiteral("Partner ") + QString::fromLatin1(code).trimmed());
            Insert("UGYFEL07.BDT", partner);
        }
        return card;
    }

    // Enters a line and presses save without checking the outcome. After a refusal the window is
    // still in new-line mode, so the caller has to cancel with BtnPardonClick before going on.
    static void NewLine(TArticleLinesForm* window, const char* partner, bool main, const QString& barCode = {})
    {
        window->BtnUjClick();
        window->partner->SetText(QString::fromLatin1(partner));
        window->szkod->SetText(QStringLiteral("K-") + QString::fromLatin1(partner));
        // Item 0 is yes and item 1 is no, so main = true ends up as fo = 0 in the file.
        window->fo->SetItemIndex(main ? 0 : 1);
        // Only the supplier window has a bar code field. For the customer window the cast gives
        // null and barCode is ignored.
        if (auto* suppliers = qobject_cast<TSzalForm*>(window))
            suppliers->vonalkod->SetText(barCode);
        window->BtnRendbenClick();
    }

    // Compares the first column with the whole code. When no row matches, the former selection
    // stays, and the next button would act on that row.
    static void Select(TArticleLinesForm* window, const char* partner)
    {
        for (int row = 0; row < window->List->topLevelItemCount(); ++row)
            if (window->List->topLevelItem(row)->text(0) == QLatin1String(partner))
                window->List->setCurrentItem(window->List->topLevelItem(row));
    }

    // The partner's main flag of every stored line of CIKK1.
    template <class TLine>
    std::map<QString, int> MainFlags(const char* file)
    {
        // Keyed by partner alone: the article is not examined and a second line of the same
        // partner would replace the first. The tests therefore keep to one article, and where the
        // number of records matters they count the result of Dump.
        std::map<QString, int> flags;
        for (const QByteArray& bytes : Dump(file, sizeof(TLine))) {
            TLine line{};
            std::memcpy(&line, bytes.constData(), sizeof line);
            flags[GetText(articlelines::PartnerOf(line), 6)] = line.fo;
        }
        return flags;
    }

    // Joins the partner code and the trimmed third column in list order, so a main line reads
    // "SZ2*" and another one just "SZ1".
    static QStringList Stars(const TArticleLinesForm* window)
    {
        QStringList stars;
        for (int row = 0; row < window->List->topLevelItemCount(); ++row)
            stars << window->List->topLevelItem(row)->text(0) + window->List->topLevelItem(row)->text(2).trimmed();
        return stars;
    }
};

TEST_F(ArticleLinesTest, SupplierLinesKeepOneMainLineAndTheirBarCodesOnce)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    std::map<QString, int> afterDuplicate;
    QStringList stars;
    // The supplier window is modal, so its steps are registered before the click that opens it.
    // The captured locals are compared after the click returns; had the steps not run, they would
    // still be empty and the comparisons would fail.
    WhenModal<TSzalForm>([&](TSzalForm* window) {
        NewLine(window, "SZ1", false);
        NewLine(window, "SZ2", true, QStringLiteral("5990000000017"));
        stars = Stars(window);
        // A second line of SZ1 marked main: refused, and SZ2 stays main.
        NewLine(window, "SZ1", true);
        // Read before the cancel, so it shows what the refused save itself left in the file: SZ2
        // still 0 and SZ1 still 1.
        afterDuplicate = MainFlags<schema::SZALIT_Record>("SZALIT07.BDT");
        // The message names the supplier code and bar code of the clashing line. SZ1 was entered
        // without a bar code, so nothing follows the dash.
        EXPECT_EQ(LastText(), QStringLiteral("Már létezik (K-SZ1 - )"));
        window->BtnPardonClick();
        // The bar code of SZ2 again: refused; lines without one never clash.
        NewLine(window, "SZ3", false, QStringLiteral("5990000000017"));
        // Here the clash is with another partner's line, so the message gives K-SZ2 and not the
        // K-SZ3 just typed.
        EXPECT_EQ(LastText(), QStringLiteral("Már létezik (K-SZ2 - 5990000000017)"));
        EXPECT_EQ(window->EditMode(), TArticleLinesForm::NewLine);
        window->BtnPardonClick();
        // Zero-filled bar codes stand for none: two of them never clash.
        NewLine(window, "SZ3", false, QStringLiteral("0000000000000"));
        NewLine(window, "SZ4", false, QStringLiteral("0000000000000"));
        // Browsing after the second save means that SZ4 was accepted although SZ3 already holds
        // the same zeros.
        EXPECT_EQ(window->EditMode(), TArticleLinesForm::Browsing) << LastText().toStdString();
        // A line changed keeping its own bar code is accepted.
        Select(window, "SZ2");
        window->BtnModosClick();
        window->sznev->SetText(QStringLiteral("Csavar M6"));
        window->BtnRendbenClick();
        EXPECT_EQ(window->EditMode(), TArticleLinesForm::Browsing);
        // The main line cannot be deleted, another line can.
        Select(window, "SZ2");
        window->BtnTorlesClick();
        EXPECT_EQ(LastText(), QStringLiteral("A fő szállítő nem törölhető!"));
        Select(window, "SZ4");
        window->BtnTorlesClick();
        // With no line being edited, this button closes the window, which lets the click on the
        // card return.
        window->BtnPardonClick();
    });
    card->BtnSzallitok->click();
    EXPECT_EQ(stars, (QStringList{QStringLiteral("SZ1"), QStringLiteral("SZ2*")}));
    EXPECT_EQ(afterDuplicate, (std::map<QString, int>{{QStringLiteral("SZ1"), 1}, {QStringLiteral("SZ2"), 0}}))
        << "the demotion went back with the refused line";
    // SZ4 is gone and SZ2 is still there with 0, so the refused deletion changed nothing and the
    // permitted one reached the file.
    EXPECT_EQ(MainFlags<schema::SZALIT_Record>("SZALIT07.BDT"),
              (std::map<QString, int>{{QStringLiteral("SZ1"), 1}, {QStringLiteral("SZ2"), 0}, {QStringLiteral("SZ3"), 1}}));
    schema::SZALIT_Record line{};
    char key[14];
    // The key is 14 bytes without a terminator: the article padded to 8, then the partner padded
    // to 6.
    std::memcpy(key, "CIKK1   SZ2   ", 14);
    ASSERT_TRUE(Stored("SZALIT07.BDT", line, key, 14, 4));
    EXPECT_EQ(GetText(line.sznev, 50), QStringLiteral("Csavar M6"));
    EXPECT_EQ(GetText(line.vonalkod, 30), QStringLiteral("5990000000017"));
}

// The delivery days are stored in a byte: more is refused with the range and
// the line is not written.
TEST_F(ArticleLinesTest, DeliveryDaysPastTheirByteAreRefusedAndTheLineIsNotWritten)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    QString shown;
    // Starts at a value that the window has not supplied, so the check below depends on the steps
    // having run.
    int mode = -1;
    WhenModal<TSzalForm>([&](TSzalForm* window) {
        window->BtnUjClick();
        window->partner->SetText(QStringLiteral("SZ1"));
        window->szkod->SetText(QStringLiteral("K-SZ1"));
        // 300 is above the byte's limit of 255; cut down to eight bits it would become 44 and look
        // like a valid number of days.
        window->szalido->SetAsDouble(300);
        window->BtnRendbenClick();
        shown = LastText();
        mode = window->EditMode();
        // The first press drops the typed line, the second closes the window.
        window->BtnPardonClick();
        window->BtnPardonClick();
    });
    card->BtnSzallitok->click();
    EXPECT_EQ(shown, QStringLiteral("Érvénytelen adat! (min. 0, max. 255 lehet)"));
    EXPECT_EQ(mode, TArticleLinesForm::NewLine) << "the typed line stays";
    EXPECT_TRUE(MainFlags<schema::SZALIT_Record>("SZALIT07.BDT").empty());
}

TEST_F(ArticleLinesTest, TheMainLineFieldTakesTheLineItsKeyBeginsAndNoTypedText)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // Shared by both windows, since the field belongs to their common base. The title is added to
    // a failure to tell which of the two it came from.
    const auto choose = [this](TArticleLinesForm* window) {
        window->BtnUjClick();
        window->partner->SetText(QStringLiteral("SZ1"));
        window->szkod->SetText(QStringLiteral("K-SZ1"));
        EXPECT_EQ(ChosenByKeysOnly(window->fo, 'n'), QStringLiteral("nem")) << window->Header->Title().toStdString();
        window->BtnRendbenClick();
        EXPECT_EQ(window->EditMode(), TArticleLinesForm::Browsing) << LastText().toStdString();
    };
    WhenModal<TSzalForm>([&](TSzalForm* window) {
        choose(window);
        window->BtnPardonClick();
    });
    card->BtnSzallitok->click();
    // The customers' window stays beside the card.
    card->BtnVevok->click();
    ASSERT_NE(card->CustomerWindow, nullptr);
    // The customer window is not modal, so it can be driven directly after the click, with no
    // registered steps.
    choose(card->CustomerWindow);
    EXPECT_EQ(Dump("SZALIT07.BDT", sizeof(schema::SZALIT_Record)).size(), 1u);
    EXPECT_EQ(Dump("VEVOKX07.BDT", sizeof(schema::VEVOKX_Record)).size(), 1u);
}

TEST_F(ArticleLinesTest, ACustomerLineSetToNoLeavesNoMainCustomerAndAnotherEditIsNotOverwritten)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    card->BtnVevok->click();
    TVevForm* window = card->CustomerWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->Header->Title(), QStringLiteral("Vevők")) << "the card's title, not the function's";
    NewLine(window, "V1", true);
    NewLine(window, "V2", true);
    // Saving V2 as main has demoted V1 from 0 to 1, with no separate edit of V1.
    EXPECT_EQ(MainFlags<schema::VEVOKX_Record>("VEVOKX07.BDT"),
              (std::map<QString, int>{{QStringLiteral("V1"), 1}, {QStringLiteral("V2"), 0}}));
    Select(window, "V2");
    window->BtnTorlesClick();
    EXPECT_EQ(LastText(), QStringLiteral("A fő vevő nem törölhető!"));

    // Another workstation changes V1 while it is edited here.
    Select(window, "V1");
    window->BtnModosClick();
    // The window types 5 and the other writer stores 7, so the value found at the end tells whose
    // write survived.
    window->minrend->SetAsDouble(5);
    char key[14];
    std::memcpy(key, "CIKK1   V1    ", 14);
    // A table handle separate from the window's plays the other workstation. Its write must fall
    // between BtnModosClick and BtnRendbenClick, or there would be no conflict to detect.
    TTopFile table(QStringLiteral("adat"), QStringLiteral("VEVOKX07.BDT"), 0, nullptr);
    schema::VEVOKX_Record other{};
    uint8_t buffer[engine::kMaxKeyLength] = {};
    std::memcpy(buffer, key, 14);
    // The read fetches the whole record and sets the position that the update then works on, so
    // only minrend differs in what is written back.
    ASSERT_TRUE(QuietOp(table, engine::op::kGetEqual, &other, sizeof other, 4, buffer));
    other.minrend = 7;
    ASSERT_TRUE(QuietOp(table, engine::op::kUpdate, &other, sizeof other, 4, buffer));
    window->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    schema::VEVOKX_Record line{};
    ASSERT_TRUE(Stored("VEVOKX07.BDT", line, key, 14, 4));
    EXPECT_FLOAT_EQ(line.minrend, 7);
    // Unlike a refused duplicate, which keeps the typed line open, a conflict ends the edit.
    EXPECT_EQ(window->EditMode(), TArticleLinesForm::Browsing);

    Select(window, "V2");
    window->BtnModosClick();
    // Deleting V2 is refused while it is main, but setting it to no is allowed, and V1 is not
    // promoted in its place.
    window->fo->SetItemIndex(1);
    window->BtnRendbenClick();
    EXPECT_EQ(MainFlags<schema::VEVOKX_Record>("VEVOKX07.BDT"),
              (std::map<QString, int>{{QStringLiteral("V1"), 1}, {QStringLiteral("V2"), 1}}))
        << "no main customer is left";
    window->BtnPardonClick();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
