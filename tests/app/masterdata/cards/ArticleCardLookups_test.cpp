// The article card's group and statistical-number fields through the card
// FKV4 opens: a missing group made in "Cikkcsoport", a missing statistical
// number in "ITJ/SZTJ", and the lists of groups, numbers and warehouses.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/articlegroups/TCikkcsop_itj.h"
#include "app/masterdata/articlegroups/TCsopForm.h"
#include "app/masterdata/statnumbers/TItjForm.h"
#include "app/records/articles/ArticleRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/grids/TXListView.h"
#include "base/settings/TParamIni.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

namespace {

using ledger::GetText;
using Article = schema::CTORZS_Record;

// Drives the article card's lookup fields through the card itself and checks both what the screen
// shows and what is stored. Each test opens the card with Card() or Editing(), seeds records with
// InsertArticle, then either leaves a field by calling its OnExit or opens a list with
// BtnListaClick. A dialog blocks inside the call that opens it, so its WhenModal callback and the
// boxes_.Answer reply have to be set up beforehand. Articles, groups and statistical numbers share
// the table CTORZS07.BDT, so kind (isz) and validity (stat) decide what a list may show.
class ArticleLookupTest : public CardsTest {
protected:
    // Runs after tests that wrote no PARAM.INI as well, so parameters read in one test are not
    // still held when the next one starts.
    ~ArticleLookupTest() override { FreeParamIni(); }

    // The null check here does not stop the test, so every caller has to assert the pointer again
    // before using it.
    TCikkForm* Card()
    {
        LoggedIn();
        // Set after the login and before the card is run. With it a typed code is stored as typed:
        // CIKK1 is found again under "CIKK1   ".
        Sysr().prekod = 0;
        auto* card = Run<TCikkForm>("FKV4");
        EXPECT_NE(card, nullptr);
        return card;
    }

    // A new article begun with its code and name typed.
    TCikkForm* Editing()
    {
        TCikkForm* card = Card();
        if (card == nullptr)
            return nullptr;
        // The new record is begun before its fields are filled. The card is handed back unsaved,
        // so the test itself decides when BtnRendbenClick stores CIKK1.
        card->BtnUjClick();
        card->ckod->SetText(QStringLiteral("CIKK1"));
        card->cnev->SetText(QStringLiteral("Ceruza"));
        return card;
    }

    // Writes straight to the table, past the card and its checks, as if the record had been there
    // already. The type goes into isz, and a stat of 0 makes the record invalid for the lists.
    void InsertArticle(const char* code, uint8_t type, uint8_t stat, const QString& name, uint8_t vat = 0)
    {
        Article article{};
        // Runs first so that the values given by the test replace the initialiser's defaults and
        // not the other way round.
        InitArticleRecord(article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
        ledger::PutText(article.cnev, 40, name);
        article.isz = type;
        article.stat = stat;
        article.afa = vat;
        Insert("CTORZS07.BDT", article);
    }

    // The key is the full eight bytes, so a short code is padded with spaces: "9999" is looked up
    // as "9999" and four blanks. The padded temporary lives until the call has returned.
    bool StoredArticle(const char* code, Article& article)
    {
        return Stored("CTORZS07.BDT", article, QByteArray(code).leftJustified(8, ' ').constData(), 8);
    }

    // Replaces the whole PARAM.INI in the data directory with the given lines, in the DOS code
    // page and with CR LF ends. Section and key names with accents match only in that encoding.
    void WriteParam(const QStringList& lines)
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += Cp1250ToDos(ToCp1250(line)) + "\r\n";
        QFile file(QDir(PrgIni().DataDir).filePath(QStringLiteral("PARAM.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Comes after the file is closed, so that the next use of the parameters reads the new
        // lines and not those loaded earlier.
        FreeParamIni();
    }

    // Joins the first two columns of each row, as in "CSOP1|Első", so that one comparison checks
    // codes, names, number of rows and their order.
    static QStringList Rows(const TCikkcsop_itj& list)
    {
        QStringList rows;
        for (int i = 0; i < list.Lista->ItemCount(); ++i)
            rows << list.Lista->ItemText(i, 0) + u'|' + list.Lista->ItemText(i, 1);
        return rows;
    }
};

// The whole path runs inside one OnExit call: the code is not found, the question is answered with
// Yes, the dialog stores the group, and the field accepts it.
TEST_F(ArticleLookupTest, AMissingGroupIsMadeInTheGroupDialogAndTaken)
{
    TCikkForm* card = Editing();
    ASSERT_NE(card, nullptr);
    card->csop1->SetText(QStringLiteral("UJCSOP"));
    // Answers the question "Új (Cikkcsoport)"; without a Yes the dialog would not open.
    boxes_.Answer(mrYes);
    QString caption;
    WhenModal<TCsopForm>([&caption](TCsopForm* dialog) {
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->ckodX->Text().trimmed(), QStringLiteral("UJCSOP"));
        dialog->cnevX->SetText(QStringLiteral("Új csoport"));
        dialog->tipX->SetAsDouble(7);
        dialog->BtnRendbenClick();
    });
    // True lets the focus leave the field, which is right only because the dialog has stored the
    // group by now.
    EXPECT_TRUE(card->csop1->OnExit(card->csop1));
    EXPECT_EQ(caption, QStringLiteral("Cikkcsoport [Ceruza]"));
    EXPECT_EQ(boxes_.Boxes().front().Text, QStringLiteral("Új (Cikkcsoport)"));
    Article group{};
    ASSERT_TRUE(StoredArticle("UJCSOP", group));
    // The dialog asks for code, name and type number here; kind 9, validity 1 and the zero price
    // and switch come from the program.
    EXPECT_EQ(group.isz, 9);
    EXPECT_EQ(group.stat, 1);
    EXPECT_EQ(group.tip, 7);
    EXPECT_EQ(group.kjel, 0);
    EXPECT_EQ(Unpacked(group.ar), 0.0F);
    EXPECT_EQ(GetText(group.cnev, 40), QStringLiteral("Új csoport"));
    EXPECT_EQ(card->csop1->PostScript(), QStringLiteral("Új csoport"));

    // The article keeps it.
    card->BtnRendbenClick();
    Article article{};
    ASSERT_TRUE(StoredArticle("CIKK1", article));
    // The field is eight bytes with no ending NUL, so the length is given and the two blanks after
    // UJCSOP count.
    EXPECT_EQ(QByteArray(article.csop1, 8), QByteArray("UJCSOP  "));
}

// Two refusals at different levels: inside the dialog a code already stored may not leave its
// field, and on the card a code that is still missing may not leave csop2.
TEST_F(ArticleLookupTest, AGroupCodeAlreadyStoredKeepsTheFocusAndNoRefusesTheField)
{
    TCikkForm* card = Editing();
    ASSERT_NE(card, nullptr);
    InsertArticle("IRODA", article_type::kGroup, 1, QStringLiteral("Irodaszer"));
    card->csop2->SetText(QStringLiteral("NINCS"));
    boxes_.Answer(mrYes);
    bool kept = true;
    WhenModal<TCsopForm>([&kept](TCsopForm* dialog) {
        dialog->ckodX->SetText(QStringLiteral("IRODA"));
        // False from the exit check means the focus stays; the unused code NINCS passes the same
        // check just below.
        kept = !dialog->ckodXExit();
        dialog->ckodX->SetText(QStringLiteral("NINCS"));
        EXPECT_TRUE(dialog->ckodXExit());
        dialog->BtnPardon->click();
    });
    EXPECT_FALSE(card->csop2->OnExit(card->csop2)) << "nothing was stored";
    EXPECT_TRUE(kept);
    // The question comes first, then the refusal of IRODA, then the message for the missing group.
    // The assertion also guards the index 1 used next.
    ASSERT_GE(boxes_.Boxes().size(), 3u);
    EXPECT_EQ(boxes_.Boxes()[1].Text, QStringLiteral("Már rögzítve lett (IRODA)"));
    EXPECT_EQ(LastText(), QStringLiteral("A cikkcsoport hiányzik a törzsből (NINCS)"));

    // With No the dialog is not opened, so no callback is registered, and the message comes
    // without the code in brackets.
    boxes_.Answer(mrNo);
    EXPECT_FALSE(card->csop2->OnExit(card->csop2));
    EXPECT_EQ(LastText(), QStringLiteral("A cikkcsoport hiányzik a törzsből"));
    card->csop2->SetText(QStringLiteral("IRODA"));
    // A stored group passes without a question, and its name appears beside the field.
    EXPECT_TRUE(card->csop2->OnExit(card->csop2));
    EXPECT_EQ(card->csop2->PostScript(), QStringLiteral("Irodaszer"));
}

// Of the four records two drop out: CSOP2 because its stat is 0, TERMEK because its type is 5 and
// not a group.
TEST_F(ArticleLookupTest, TheGroupListShowsValidGroupsOnlyAndLeavesTheFilter)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    InsertArticle("CSOP1", article_type::kGroup, 1, QStringLiteral("Első"));
    InsertArticle("CSOP2", article_type::kGroup, 0, QStringLiteral("Érvénytelen"));
    InsertArticle("CSOP3", article_type::kGroup, 1, QStringLiteral("Harmadik"));
    InsertArticle("TERMEK", 5, 1, QStringLiteral("Termék"));
    TTopFile articles(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    // A filter already set by the caller. FillGroups needs a narrower choice of its own, and the
    // check after it shows that the caller's filter is back in place.
    articles.SetWhere(QStringLiteral("(stat<>0)"));
    TCikkcsop_itj list(nullptr);
    list.FillGroups(QStringLiteral("Cikkcsoport"), articles);
    EXPECT_EQ(articles.Where(), QStringLiteral("(stat<>0)"));
    EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("CSOP1|Első"), QStringLiteral("CSOP3|Harmadik")}));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Cikkcsoport"));

    // Through the card: "&Lista" on "Cikkcsoport 2:" and the second row.
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("CIKK2"));
    // BtnListaClick chooses the list by this name. It is set by hand because the test does not
    // move the focus into the field.
    card->ActiveFieldName = QStringLiteral("csop2");
    card->BtnListaClick();
    TCikkcsop_itj* shown = card->GroupList;
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal()) << "the list is shown beside the card";
    EXPECT_EQ(shown->Result, TCikkcsop_itj::rsActive);
    // Another field entered meanwhile: the choice still goes to the list's field.
    card->ActiveFieldName = QStringLiteral("cnev");
    // Counts the rows shown, not the records stored: CSOP2 is left out, so index 1 is CSOP3.
    shown->Lista->SetItemIndex(1);
    shown->BtnRendbenClick();
    EXPECT_FALSE(shown->isVisible());
    // The list is not modal, so the card takes the choice when it becomes active again; the field
    // is therefore checked after this call.
    Activate(card);
    EXPECT_EQ(card->csop2->Text().trimmed(), QStringLiteral("CSOP3"));
    EXPECT_EQ(card->csop2->PostScript(), QStringLiteral("Harmadik"));
    card->BtnRendbenClick();
    Article article{};
    ASSERT_TRUE(StoredArticle("CIKK2", article));
    EXPECT_EQ(QByteArray(article.csop2, 8), QByteArray("CSOP3   "));
}

// Three rates tell the sources apart: 5 typed on the article, 18 from PARAM.INI, 27 on the stored
// number 8471. The dialog must propose 18, and the card must then show the rate of the number it
// took.
TEST_F(ArticleLookupTest, AMissingStatisticalNumberIsMadeInTheDialogWithItsDefaults)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    WriteParam({QStringLiteral("[Tétel törzs]"), QStringLiteral("Adó %=18"), QStringLiteral("mértékegys=db"),
                QStringLiteral("raktár=KOZP"), QStringLiteral("készletjel=1")});
    // Serves twice: as a code already taken inside the dialog, and later as an existing number
    // typed on the card.
    InsertArticle("8471", 0, 1, QStringLiteral("Számítógépek"), 27);
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("CIKK3"));
    card->cnev->SetText(QStringLiteral("Laptop"));
    card->afa->SetAsDouble(5);
    card->itj->SetText(QStringLiteral("9999"));
    boxes_.Answer(mrYes);
    bool kept = false;
    QString caption;
    // Stays at -1 if the dialog's callback does not run, so a dialog that failed to open cannot
    // pass for a proposal.
    double proposed = -1;
    WhenModal<TItjForm>([&](TItjForm* dialog) {
        caption = dialog->windowTitle();
        proposed = dialog->afa->GetAsDouble();
        EXPECT_EQ(dialog->ckod->Text().trimmed(), QStringLiteral("9999"));
        dialog->ckod->SetText(QStringLiteral("8471"));
        kept = !dialog->ckodExit();
        dialog->ckod->SetText(QStringLiteral("9999"));
        dialog->cnev->SetText(QStringLiteral("Egyéb gépek"));
        // The list index is not the stored value: index 3 is read back below as isz 5.
        dialog->isz->SetItemIndex(3);  // "5 - Termék"
        dialog->BtnRendbenClick();
    });
    EXPECT_TRUE(card->itj->OnExit(card->itj));
    EXPECT_TRUE(kept) << "a stored code cannot leave \"Kód:\"";
    EXPECT_EQ(caption, QStringLiteral("ITJ/SZTJ szám [Laptop]"));
    EXPECT_EQ(proposed, 18) << "\"Adó %\" of \"Tétel törzs\", not the article's rate";
    Article number{};
    ASSERT_TRUE(StoredArticle("9999", number));
    EXPECT_EQ(number.isz, 5);
    EXPECT_EQ(number.afa, 18);
    EXPECT_EQ(number.stat, 1);
    EXPECT_EQ(GetText(number.cnev, 40), QStringLiteral("Egyéb gépek"));
    EXPECT_EQ(QByteArray(number.mee, 2), QByteArray("db")) << "the initialiser's defaults";
    EXPECT_EQ(QByteArray(number.rkod, 6), QByteArray("KOZP  "));
    EXPECT_EQ(number.kjel, 1);
    EXPECT_EQ(card->itj->PostScript(), QStringLiteral("Egyéb gépek"));
    // The article's own 5 has been replaced by the rate of the number just made.
    EXPECT_EQ(card->afa->GetAsDouble(), 18);

    // An existing number gives its name and rate; "ÁFA:" is closed.
    card->itj->SetText(QStringLiteral("8471"));
    EXPECT_TRUE(card->itj->OnExit(card->itj));
    EXPECT_EQ(card->itj->PostScript(), QStringLiteral("Számítógépek"));
    EXPECT_EQ(card->afa->GetAsDouble(), 27);
    EXPECT_FALSE(card->afa->isEnabled());
}

// Three ways to end without a number: the dialog cancelled, the code taken by someone else while
// it is open, and the question answered with No. OnExit returns false in each.
TEST_F(ArticleLookupTest, ACancelledOrRefusedStatisticalNumberIsNeverTaken)
{
    TCikkForm* card = Editing();
    ASSERT_NE(card, nullptr);
    card->itj->SetText(QStringLiteral("7777"));
    boxes_.Answer(mrYes);
    WhenModal<TItjForm>([](TItjForm* dialog) { dialog->BtnPardon->click(); });
    EXPECT_FALSE(card->itj->OnExit(card->itj));
    EXPECT_EQ(LastText(), QStringLiteral("Az ITJ/SZTJ/VTSZ hiányzik a törzsből"));
    Article number{};
    EXPECT_FALSE(StoredArticle("7777", number));

    // Another workstation storing the code meanwhile keeps the dialog open.
    boxes_.Answer(mrYes);
    bool open = false;
    WhenModal<TItjForm>([this, &open](TItjForm* dialog) {
        // Inserted from within the callback, when the card has already found 7777 missing. The
        // clash can therefore show only when the dialog tries to store.
        InsertArticle("7777", 0, 1, QStringLiteral("Másik gépén"));
        dialog->cnev->SetText(QStringLiteral("Enyém"));
        dialog->BtnRendbenClick();
        // Read before Pardon closes the dialog; afterwards it would be false in either case.
        open = dialog->isVisible();
        dialog->BtnPardon->click();
    });
    // Still refused although 7777 exists by now, because the user's own dialog was cancelled.
    EXPECT_FALSE(card->itj->OnExit(card->itj));
    EXPECT_TRUE(open);
    ASSERT_TRUE(StoredArticle("7777", number));
    EXPECT_EQ(GetText(number.cnev, 40), QStringLiteral("Másik gépén"));

    boxes_.Answer(mrNo);
    // A fresh code is needed, as 7777 is stored by now and would be accepted without a question.
    card->itj->SetText(QStringLiteral("6666"));
    EXPECT_FALSE(card->itj->OnExit(card->itj));
    EXPECT_EQ(LastText(), QStringLiteral("Az ITJ/SZTJ/VTSZ hiányzik a törzsből"));
}

// Numbers stored in a byte are refused past it with the range, on the card
// and in the group and statistical-number dialogs, and nothing is stored.
TEST_F(ArticleLookupTest, NumbersPastTheirStoredByteAreRefusedWithTheRangeAndNothingIsStored)
{
    TCikkForm* card = Editing();
    ASSERT_NE(card, nullptr);
    const QString range = QStringLiteral("Érvénytelen adat! (min. 0, max. 255 lehet)");
    // Taken once the card is open, so that whatever differs later was written by the attempts
    // below. An empty ChangedSince means no difference.
    const auto store = StoreCopy();
    // A plain cast to a byte would hide these: 300 would become 44, 256 would become 0 and -1
    // would become 255.
    const struct {
        const char* name;
        TSuperIO* field;
        double value;
    } cases[] = {{"ÁFA: 300", card->afa, 300}, {"Listavezérlő: 256", card->tip, 256}, {"Listavezérlő: -1", card->tip, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields go back to 0 so that each round has exactly one value out of range.
        card->afa->SetAsDouble(0);
        card->tip->SetAsDouble(0);
        c.field->SetAsDouble(c.value);
        // Every round expects the same text, so the count is what proves that a new box appeared
        // and the last one is not being read again.
        const size_t shown = boxes_.Boxes().size();
        card->BtnRendbenClick();
        ASSERT_GT(boxes_.Boxes().size(), shown);
        EXPECT_EQ(LastText(), range);
        EXPECT_EQ(card->Mode(), TMasterDataForm::NewRecord) << "the typed article stays";
        EXPECT_EQ(ChangedSince(store), "");
    }
    card->afa->SetAsDouble(0);
    card->tip->SetAsDouble(0);

    bool groupRefused = false;
    WhenModal<TCsopForm>([&](TCsopForm* dialog) {
        dialog->cnevX->SetText(QStringLiteral("Új csoport"));
        dialog->tipX->SetAsDouble(300);
        const size_t shown = boxes_.Boxes().size();
        dialog->BtnRendbenClick();
        // Worked out while the dialog is open: a new box, the range text and a dialog still
        // showing must all hold. Pardon then closes it so that OnExit can return.
        groupRefused = boxes_.Boxes().size() > shown && LastText() == range && dialog->isVisible();
        dialog->BtnPardon->click();
    });
    card->csop1->SetText(QStringLiteral("UJCSOP"));
    boxes_.Answer(mrYes);
    // The result is left aside; what matters is what the callback saw and that the store is
    // unchanged.
    card->csop1->OnExit(card->csop1);
    EXPECT_TRUE(groupRefused) << LastText().toStdString();

    bool numberRefused = false;
    WhenModal<TItjForm>([&](TItjForm* dialog) {
        dialog->cnev->SetText(QStringLiteral("Egyéb gépek"));
        dialog->tip->SetAsDouble(300);
        const size_t shown = boxes_.Boxes().size();
        dialog->BtnRendbenClick();
        numberRefused = boxes_.Boxes().size() > shown && LastText() == range && dialog->isVisible();
        dialog->BtnPardon->click();
    });
    card->itj->SetText(QStringLiteral("9999"));
    boxes_.Answer(mrYes);
    card->itj->OnExit(card->itj);
    EXPECT_TRUE(numberRefused) << LastText().toStdString();
    // Compared with the copy made before the first attempt, so it covers the card and both dialogs
    // together.
    EXPECT_EQ(ChangedSince(store), "");
}

// Numbers of type 0 and 1 are both listed. 0303 drops out for its stat of 0, CSOPX for being a
// group.
TEST_F(ArticleLookupTest, TheNumberAndWarehouseListsHoldValidRecordsOfTheirKind)
{
    TCikkForm* card = Editing();
    ASSERT_NE(card, nullptr);
    InsertArticle("0101", 0, 1, QStringLiteral("Termékszám"));
    InsertArticle("0202", 1, 1, QStringLiteral("Szolgáltatásszám"));
    InsertArticle("0303", 1, 0, QStringLiteral("Érvénytelen szám"));
    InsertArticle("CSOPX", article_type::kGroup, 1, QStringLiteral("Csoport"));
    card->ActiveFieldName = QStringLiteral("ITJ");
    card->BtnListaClick();
    ASSERT_TRUE(card->ItjList != nullptr && card->ItjList->isVisible());
    // Read while the list is open, before the choice closes it.
    QStringList rows = Rows(*card->ItjList);
    card->ItjList->Lista->SetItemIndex(1);
    card->ItjList->BtnRendbenClick();
    Activate(card);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("0101|Termékszám"), QStringLiteral("0202|Szolgáltatásszám")}));
    EXPECT_EQ(card->itj->Text().trimmed(), QStringLiteral("0202"));
    EXPECT_EQ(card->ItjList->windowTitle(), QStringLiteral("ITJ/SZTJ szám"));

    schema::UGYFEL_Record partner{};
    // Blanks fill the text fields, but they also leave 32 in each numeric byte, the very value
    // that marks a warehouse in kapcs. Kind and validity must therefore be set for every record.
    std::memset(&partner, ' ', sizeof partner);
    // Only RAKT1 passes both tests: RAKT2 has the right kind but is not valid, VEVO1 is valid but
    // of another kind.
    for (const auto& [code, kind, valid] : {std::tuple{"RAKT1 ", 32, 1}, std::tuple{"RAKT2 ", 32, 0},
                                            std::tuple{"VEVO1 ", 0, 1}}) {
        std::memcpy(partner.kod, code, 6);
        ledger::PutText(partner.nev, 40, QString::fromLatin1(code).trimmed());
        partner.kapcs = uint8_t(kind);
        partner.ervenyes = uint8_t(valid);
        Insert("UGYFEL07.BDT", partner);
    }
    card->ActiveFieldName = QStringLiteral("rkod");
    card->BtnListaClick();
    ASSERT_TRUE(card->WarehouseList != nullptr && card->WarehouseList->isVisible());
    rows = Rows(*card->WarehouseList);
    // No row is selected first; the list's only row is taken, as the stored rkod shows.
    card->WarehouseList->BtnRendbenClick();
    Activate(card);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("RAKT1|RAKT1")}));
    EXPECT_EQ(card->WarehouseList->windowTitle(), QStringLiteral("Raktár"));
    card->BtnRendbenClick();
    Article article{};
    ASSERT_TRUE(StoredArticle("CIKK1", article));
    EXPECT_EQ(QByteArray(article.rkod, 6), QByteArray("RAKT1 "));
}

} // namespace
