// The article card FKV4 through the main menu's services: creating from the
// numbering prefix, the code check by "prekodmod", changing against another
// workstation's edit, validating and voiding, the caller protocol.
#include "app/frames/functions/Openers.h"
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/cardcommon/ArticleChoice.h"
#include "app/records/articles/ArticleRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/core/SharedComPort.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/plugins/PluginLibrary.h"
#include "platform/CommPortDriver.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTKIEG.h"
#include "schema/records/CTORZS.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/PseudoTerminal.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <tuple>

namespace {

using ledger::GetText;
using Article = schema::CTORZS_Record;

// Fixture for the article card. Its helpers drive the card through the same handlers as its
// buttons and look up the result in CTORZS07.BDT, so each test can compare what is shown with what
// is stored.
class ArticleCardTest : public CardsTest {
protected:
    // Opens the card with a numbering prefix of two characters and the code check off. A code of
    // just the prefix, "AB", is then numbered to AB000001, while a longer code stands as typed. A
    // null card is reported here but not stopped, since ASSERT needs a function returning void;
    // callers must assert it themselves.
    TCikkForm* Card()
    {
        LoggedIn();
        Sysr().prekod = 2;
        Sysr().prekodmod = 0;
        auto* card = Run<TCikkForm>("FKV4");
        EXPECT_NE(card, nullptr) << "FKV4 opens the article card";
        return card;
    }

    // "&Uj", the code and the name typed; not yet saved.
    static void StartNew(TCikkForm* card, const QString& code, const QString& name)
    {
        // New is pressed first so that the code and the name go into a fresh record and not into
        // the article on display.
        card->BtnUjClick();
        card->ckod->SetText(code);
        card->cnev->SetText(name);
    }

    // The same, then "&Rendben".
    void Create(TCikkForm* card, const QString& code, const QString& name)
    {
        // Whether the save succeeded is not checked here. Some tests expect a refusal, so the
        // caller looks at the mode, the message or the store.
        StartNew(card, code, name);
        card->BtnRendbenClick();
    }

    // The code must be given at its full eight characters, with blanks at the end if it is
    // shorter, because eight bytes are used as the key.
    bool StoredArticle(const char* code, Article& article) { return Stored("CTORZS07.BDT", article, code, 8); }
};

TEST_F(ArticleCardTest, TheSwitchesWeightsAndValuesAreStoredAndShownOnReopening)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // This article exists to be named as the margin base of the second one; leaving that field
    // looks the code up among the stored articles.
    Create(card, QStringLiteral("AB000001"), QStringLiteral("Alap"));
    StartNew(card, QStringLiteral("AB000002"), QStringLiteral("Minden mező"));
    card->afakapcs->SetItemIndex(2);
    card->netto->SetAsDouble(1.25);
    card->brutto->SetAsDouble(1.5);
    card->szarmazas->SetText(QStringLiteral("HU"));
    card->csomag->SetAsDouble(12);
    card->arsig->SetAsInteger(3);
    card->arind->SetItemIndex(7);
    card->nyereseg->SetAsDouble(15.5);
    card->vamertek->SetAsDouble(99.9);
    card->lokacio->SetItemIndex(1);
    card->tomegjel->SetItemIndex(2);
    card->foglal->SetItemIndex(1);
    card->bevall->SetItemIndex(6);
    card->charge->SetItemIndex(2);
    card->arresalap->SetText(QStringLiteral("AB000001"));
    // OnExit is called directly, as leaving the field would do. It returns true when the code is
    // accepted and puts the article's name beside the field.
    EXPECT_TRUE(card->arresalap->OnExit(card->arresalap));
    EXPECT_EQ(card->arresalap->PostScript(), QStringLiteral("Alap"));
    card->BtnRendbenClick();
    Article article{};
    // If the save was refused, the record is missing, and the last message printed with the
    // failure tells why.
    ASSERT_TRUE(StoredArticle("AB000002", article)) << LastText().toStdString();
    EXPECT_EQ(article.afakapcs, 2);
    EXPECT_FLOAT_EQ(Unpacked(article.netto), 1.25f);
    EXPECT_FLOAT_EQ(Unpacked(article.brutto), 1.5f);
    EXPECT_EQ(QByteArray(article.szarmazas, 2), QByteArray("HU"));
    EXPECT_FLOAT_EQ(Unpacked(article.csomag), 12.0f);
    EXPECT_EQ(article.arsig, 3);
    EXPECT_EQ(article.arind, 7);
    EXPECT_FLOAT_EQ(Unpacked(article.nyereseg), 15.5f);
    // 99.9 has no exact binary form, unlike 1.25, 1.5, 12 and 15.5, so it is compared within
    // 0.0001 and not within the few float steps that EXPECT_FLOAT_EQ allows.
    EXPECT_NEAR(Unpacked(article.vamertek), 99.9f, 1e-4);
    EXPECT_EQ(article.lokacio, 1);
    EXPECT_EQ(article.tomegjel, 2);
    EXPECT_EQ(article.foglal, 1);
    EXPECT_EQ(article.bevall, 6);
    EXPECT_EQ(article.charge, 2);
    EXPECT_EQ(QByteArray(article.arresalap, 8), QByteArray("AB000001"));
    // The card is closed and opened anew, so the values checked below must come from the store and
    // cannot be left over in the fields.
    card->close();

    card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    // Steps forward until the wanted article is shown. The limit of 100 ends the loop if the code
    // is never reached, and the assertion after it then fails.
    for (int step = 0; step < 100 && card->ckod->Text().trimmed() != QStringLiteral("AB000002"); ++step)
        card->StepRecord(true);
    ASSERT_EQ(card->ckod->Text().trimmed(), QStringLiteral("AB000002"));
    EXPECT_EQ(card->afakapcs->Text(), QStringLiteral("2 - Forgalmi adóköteles"));
    EXPECT_EQ(card->arind->Text(), QStringLiteral("Nettó beszerzés"));
    EXPECT_EQ(card->lokacio->Text(), QStringLiteral("Helyretárolt"));
    EXPECT_EQ(card->charge->Text(), QStringLiteral("Csoport azonosító"));
    EXPECT_EQ(card->szarmazas->Text(), QStringLiteral("HU"));
    EXPECT_EQ(card->arsig->Text(), QStringLiteral("3"));
    EXPECT_EQ(card->arresalap->PostScript(), QStringLiteral("Alap"));
    EXPECT_FALSE(card->charge->isEnabled()) << "browsing";
}

// The card's number fields show the display locale's point; what is stored
// is the value typed, by either point.
TEST_F(ArticleCardTest, TheNumberFieldsShowTheLocalesPointAndTheTypedPriceIsStoredAsItsValue)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // Taken from the current locale, so the test holds where numbers are shown with a comma as
    // well as where they are shown with a point.
    const QString point = QLocale().decimalPoint();
    auto shown = [&point](const char* converted) { return QString::fromLatin1(converted).replace(u'.', point); };
    StartNew(card, QStringLiteral("LP000001"), QStringLiteral("Pontos ár"));
    card->Pages->setCurrentIndex(1);
    EXPECT_EQ(card->alap->Edit()->text(), shown("0.00")) << "the base quantity this company proposes";
    EXPECT_EQ(card->ar->Edit()->text(), shown("0.00"));
    EXPECT_EQ(card->nyereseg->Edit()->text(), shown("0.00"));
    struct Case { const char* Code; const char* Typed; double Value; };
    // Both ways of typing a decimal are tried, once with a comma and once with a point. Whichever
    // the locale uses, each must be stored as the same kind of value.
    for (const Case& c : {Case{"LP000001", "1200,5", 1200.5}, Case{"LP000002", "1200.25", 1200.25}}) {
        // The first article was already begun above to check the proposed values, so only the
        // second needs a new record. strcmp is used because == would compare the addresses of the
        // two strings.
        if (std::strcmp(c.Code, "LP000001") != 0) {
            StartNew(card, QString::fromLatin1(c.Code), QStringLiteral("Pontos ár"));
            card->Pages->setCurrentIndex(1);
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(card));
        card->ar->Activate();
        // Focus may arrive with a later event, so the test waits for it. The keys go to the widget
        // that has the focus, so without the wait they could reach another field.
        ASSERT_TRUE(QTest::qWaitFor([card] { return FocusedControl() == card->ar; }));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.Typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(FocusedControl(), card->csomag) << c.Typed;
        // The typed text goes through two replacements: "1200,5" becomes "1200.5" and then takes
        // the locale's point. No zero is added at this stage; two decimals appear once the stored
        // value is loaded again.
        EXPECT_EQ(card->ar->Edit()->text(), QString::fromLatin1(c.Typed).replace(u',', u'.').replace(u'.', point))
            << c.Typed << ": shown by the locale once left";
        card->BtnRendbenClick();
        Article article{};
        ASSERT_TRUE(StoredArticle(c.Code, article)) << LastText().toStdString();
        EXPECT_FLOAT_EQ(Unpacked(article.ar), float(c.Value)) << c.Typed;
        // Changed again, the stored value comes back in the locale's form.
        card->BtnModosClick();
        EXPECT_EQ(card->ar->Edit()->text(), shown(c.Value == 1200.5 ? "1200.50" : "1200.25")) << c.Typed;
        // Text() keeps the plain point in any locale, while the inner edit shows the locale's own.
        // Code that reads the value must not mix the two up.
        EXPECT_EQ(card->ar->Text(), c.Value == 1200.5 ? QStringLiteral("1200.50") : QStringLiteral("1200.25"));
        // Leaves the change without saving, so that the next round can begin a new article.
        card->BtnPardonClick();
    }
}

TEST_F(ArticleCardTest, TheMarginBaseAndSubstituteMustBeStoredArticlesAndMarginVatClearsTheVat)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // Two articles that differ in type are stored, so that the substitute field has one to refuse
    // and one to accept. ArticleTypeLine turns the type number into its line in the list, as the
    // two need not be equal.
    for (const auto& [code, type] : {std::pair{"SZOLGAL", 6}, std::pair{"TERMEK", 5}}) {
        StartNew(card, QString::fromLatin1(code), QStringLiteral("Termék"));
        card->isz->SetItemIndex(ArticleTypeLine(uint8_t(type)));
        card->BtnRendbenClick();
    }
    // This third article stays unsaved: the fields are tested during its entry and it is cancelled
    // at the end.
    StartNew(card, QStringLiteral("HELYETT"), QStringLiteral("Helyettes"));

    card->arresalap->SetText(QStringLiteral("NINCS"));
    EXPECT_FALSE(card->arresalap->OnExit(card->arresalap));
    EXPECT_EQ(LastText(), QStringLiteral("A cikk hiányzik a törzsből"));
    EXPECT_TRUE(card->arresalap->Text().isEmpty()) << "a missing margin-VAT base is emptied";
    card->hcikk->SetText(QStringLiteral("NINCS"));
    EXPECT_FALSE(card->hcikk->OnExit(card->hcikk));
    EXPECT_EQ(LastText(), QStringLiteral("A cikk hiányzik a törzsből"));
    // The code exists this time, so the refusal comes from its type 6, and the message differs
    // from the one for a missing article. TERMEK, with type 5, is accepted below and its name is
    // shown.
    card->hcikk->SetText(QStringLiteral("SZOLGAL"));
    EXPECT_FALSE(card->hcikk->OnExit(card->hcikk)) << "a service";
    EXPECT_EQ(LastText(), QStringLiteral("A cikk nem megfelelő típusú"));
    card->hcikk->SetText(QStringLiteral("TERMEK"));
    EXPECT_TRUE(card->hcikk->OnExit(card->hcikk));
    EXPECT_EQ(card->hcikk->PostScript(), QStringLiteral("Termék"));

    card->afa->SetAsDouble(27);
    card->itj->SetText(QStringLiteral("SZJ1"));
    card->bevall->SetItemIndex(3);
    EXPECT_TRUE(card->bevall->OnExit(card->bevall));
    EXPECT_TRUE(card->itj->Text().isEmpty());
    EXPECT_EQ(card->afa->GetAsDouble(), 0);
    EXPECT_EQ(card->afakapcs->GetItemIndex(), 0);
    card->BtnPardonClick();
}

TEST_F(ArticleCardTest, ThePrefixAloneGivesTheNextCodeAndTheArticleIsChangedAndVoided)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // "AB" has exactly the two characters set in prekod, so the card adds a six-digit number:
    // AB000001 here, then AB000002 for the second article.
    Create(card, QStringLiteral("AB"), QStringLiteral("Csavar"));
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
    StartNew(card, QStringLiteral("AB"), QStringLiteral("Anya"));
    card->leiras->SetText(QStringLiteral("M6 horganyzott"));
    card->BtnRendbenClick();

    Article article{};
    ASSERT_TRUE(StoredArticle("AB000001", article));
    EXPECT_EQ(GetText(article.cnev, 40), QStringLiteral("Csavar"));
    EXPECT_EQ(article.stat, 1);
    ASSERT_TRUE(StoredArticle("AB000002", article)) << "the prefix alone again gives the next code";
    schema::CTKIEG_Record extension{};
    // The description lives in a second file, CTKIEG07.BDT, under the same eight-character code.
    // Both records have to be written under the numbered code and not under the typed prefix.
    ASSERT_TRUE(Stored("CTKIEG07.BDT", extension, "AB000002", 8));
    EXPECT_EQ(GetText(extension.szoveg, 50), QStringLiteral("M6 horganyzott"));

    // The card shows the last one saved; it is changed ...
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("AB000002"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Tétel - Anya"));
    card->BtnModosClick();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);
    card->cnev->SetText(QStringLiteral("Anyacsavar"));
    card->BtnRendbenClick();
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Tétel - Anyacsavar")) << "one suffix, one blank each side";
    ASSERT_TRUE(StoredArticle("AB000002", article));
    EXPECT_EQ(GetText(article.cnev, 40), QStringLiteral("Anyacsavar"));
    // Only the name was changed, yet the extension record is read again: saving a change must not
    // blank the description.
    ASSERT_TRUE(Stored("CTKIEG07.BDT", extension, "AB000002", 8));
    EXPECT_EQ(GetText(extension.szoveg, 50), QStringLiteral("M6 horganyzott")) << "the description is kept";

    // ... voided (no stock kept), refused a change, and validated again.
    boxes_.Answer(mrYes);
    card->RekordErvtlenClick();
    ASSERT_TRUE(StoredArticle("AB000002", article));
    // stat is 0 for a voided article and 1 for a valid one. Voiding keeps the record, which is why
    // it can be validated again further down.
    EXPECT_EQ(article.stat, 0);
    card->BtnModosClick();
    EXPECT_EQ(LastText(), QStringLiteral("Érvénytelen"));
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing);
    boxes_.Answer(mrYes);
    card->RekordErvClick();
    ASSERT_TRUE(StoredArticle("AB000002", article));
    EXPECT_EQ(article.stat, 1);

    // The spin button walks the code order.
    card->StepRecord(false);
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("AB000001"));
    // The card already shows the first article, so stepping back again must leave it there rather
    // than empty the card or wrap around.
    card->StepRecord(false);
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("AB000001")) << "nothing before the first";
}

TEST_F(ArticleCardTest, AChoiceFieldTakesTheLineItsKeyBeginsAndNoTypedText)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // Simulated keys need an active window. Without this wait the list might not get the focus,
    // and the keys would be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    StartNew(card, QStringLiteral("AB"), QStringLiteral("Termék"));
    card->isz->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([card] { return card->isz->hasFocus(); }));
    QTest::keyClick(card->isz, '5');
    EXPECT_EQ(card->isz->Text(), QStringLiteral("5 - Termék"));
    QTest::keyClick(card->isz, 'x');
    EXPECT_EQ(card->isz->Text(), QStringLiteral("5 - Termék")) << "no line begins so; nothing is typed";
    card->BtnRendbenClick();
    Article article{};
    ASSERT_TRUE(StoredArticle("AB000001", article)) << LastText().toStdString();
    // The stored number is the type at the start of the line, 5 for "5 - Termék".
    EXPECT_EQ(article.isz, 5);
}

TEST_F(ArticleCardTest, ThePriceDecimalsAreANumberOfZeroToFourWithUpAndDownButtons)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    StartNew(card, QStringLiteral("AB"), QStringLiteral("Tizedes"));
    card->Pages->setCurrentIndex(1);
    EXPECT_TRUE(card->arsig->UpDownEnabled());
    EXPECT_FALSE(card->arsig->DropDownEnabled());
    // The keyboard focus may sit in a child of the field, so either the field or one of its
    // descendants counts. It polls, since focus can change with a later event.
    const auto inField = [](TSuperIO* field) {
        return QTest::qWaitFor(
            [field] { return field->isAncestorOf(QApplication::focusWidget()) || field->hasFocus(); });
    };
    card->arsig->Activate();
    ASSERT_TRUE(inField(card->arsig));
    // Ctrl with the keypad's plus and minus steps within 0 to 4, as the buttons do.
    for (const auto& [key, times, value] : {std::tuple{Qt::Key_Plus, 5, "4"}, std::tuple{Qt::Key_Minus, 6, "0"}}) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier | Qt::KeypadModifier);
        EXPECT_EQ(card->arsig->Text(), QLatin1String(value));
    }
    QToolButton* up = nullptr;
    // The buttons are children of the field and are told apart by their arrow. From 0, one click
    // must give 1.
    for (QToolButton* button : card->arsig->findChildren<QToolButton*>())
        if (button->arrowType() == Qt::UpArrow)
            up = button;
    ASSERT_NE(up, nullptr);
    up->click();
    EXPECT_EQ(card->arsig->Text(), QStringLiteral("1"));
    // A digit fills the field, which is left at once; above 4 it is not
    // left but holds the highest value.
    card->arsig->Activate();
    QTest::keyClick(QApplication::focusWidget(), '7');
    // The value is put right only after the key has been handled, so the test waits for the 4
    // before checking that the focus stayed in the field.
    ASSERT_TRUE(QTest::qWaitFor([card] { return card->arsig->Text() == QStringLiteral("4"); }));
    EXPECT_TRUE(inField(card->arsig));
    // Activating the field again makes the next digit replace the 4: the result is 3, not 43.
    card->arsig->Activate();
    QTest::keyClick(QApplication::focusWidget(), '3');
    EXPECT_TRUE(inField(card->arind)) << "the next field";
    // Up and Down move between the fields, as in every field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(inField(card->arsig));
    EXPECT_EQ(card->arsig->Text(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(inField(card->arind));
    card->BtnRendbenClick();
    Article article{};
    ASSERT_TRUE(StoredArticle("AB000001", article)) << LastText().toStdString();
    EXPECT_EQ(article.arsig, 3);
    card->close();

    card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    // The card is opened again and walked to the article, to see that the 3 is also shown from the
    // stored record.
    for (int step = 0; step < 100 && card->ckod->Text().trimmed() != QStringLiteral("AB000001"); ++step)
        card->StepRecord(true);
    ASSERT_EQ(card->ckod->Text().trimmed(), QStringLiteral("AB000001"));
    EXPECT_EQ(card->arsig->Text(), QStringLiteral("3"));
}

TEST_F(ArticleCardTest, TheCodeCheckKeepsWarnsOrRefusesACodeLongerThanThePrefix)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    struct TCase {
        // 0 keeps the longer code silently, 1 warns and lets the user decide, 2 refuses it. The
        // field holds the value for prekodmod.
        uint8_t mode;
        int answer;  // to the warning; mrNone: no box expected
        const char* code;
        bool stored;
    };
    // All four codes are longer than the two-character prefix. In mode 1 the answer decides:
    // Cancel leaves ABC2 unstored, Ignore stores ABC3. In mode 2 the box can only be acknowledged,
    // and ABC4 is not stored.
    for (const TCase& c : {TCase{0, mrNone, "ABC1", true}, TCase{1, mrCancel, "ABC2", false},
                           TCase{1, mrIgnore, "ABC3", true}, TCase{2, mrOk, "ABC4", false}}) {
        Sysr().prekodmod = c.mode;
        // The count before the save is also the index of the first box the save brings up, so that
        // text is read and not a later one.
        const size_t boxes = boxes_.Boxes().size();
        if (c.answer != mrNone)
            boxes_.Answer(c.answer);
        Create(card, QString::fromLatin1(c.code), QStringLiteral("Próba"));
        Article article{};
        EXPECT_EQ(StoredArticle(QByteArray(c.code).leftJustified(8, ' ').constData(), article), c.stored) << c.code;
        if (c.answer == mrNone) {
            EXPECT_EQ(boxes_.Boxes().size(), boxes) << c.code;
        } else {
            // Asserted and not just expected, because the next line indexes the list at this
            // position.
            ASSERT_GT(boxes_.Boxes().size(), boxes) << c.code;
            EXPECT_EQ(boxes_.Boxes()[boxes].Text, QStringLiteral("Az automatikus cikk kódoláshoz  2 karaktert megadni!"));
        }
        // A refused save leaves the card in the entry of a new article. It is cancelled so that
        // the next case starts from browsing.
        if (card->Mode() != TMasterDataForm::Browsing)
            card->BtnPardonClick();
    }
    // Without a group length a code of digits stands as typed.
    Sysr().prekod = 0;
    // Warning mode is on, so the absence of a box shows that prekod 0 turns the check off
    // altogether.
    Sysr().prekodmod = 1;
    const size_t boxes = boxes_.Boxes().size();
    Create(card, QStringLiteral("12345"), QStringLiteral("Számkódú"));
    Article article{};
    EXPECT_TRUE(StoredArticle("12345   ", article));
    EXPECT_EQ(boxes_.Boxes().size(), boxes);
}

TEST_F(ArticleCardTest, AChangeAfterAnotherWorkstationsEditWritesNothingAndShowsTheStoredArticle)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    Create(card, QStringLiteral("AB"), QStringLiteral("Csavar"));
    // The card now holds the article as it was before the other workstation's edit. The order
    // matters: the other edit must come after this step and before the save.
    card->BtnModosClick();
    card->cnev->SetText(QStringLiteral("Az én nevem"));
    ChangeElsewhere<Article>("CTORZS07.BDT", "AB000001", 8, [](Article& article) {
        ledger::PutText(article.cnev, 40, QStringLiteral("A másik neve"));
    });
    // The dump is taken after the other edit, so equality at the end means that this card wrote
    // nothing and that the other name survived.
    const auto before = Dump("CTORZS07.BDT", sizeof(Article));
    card->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Dump("CTORZS07.BDT", sizeof(Article)), before) << "nothing written";
    EXPECT_EQ(card->cnev->Text(), QStringLiteral("A másik neve"));
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing);
}

TEST_F(ArticleCardTest, ADuplicateCodeLeavesTheStoreAndTheEntries)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // Eight characters fill the code completely, so no number can be added and the second article
    // is bound to collide with the first.
    Create(card, QStringLiteral("XYZ12345"), QStringLiteral("Első"));
    // Both files are compared, since an article and its description are separate records: a
    // refused article must not leave a description behind.
    const auto articles = Dump("CTORZS07.BDT", sizeof(Article));
    const auto extensions = Dump("CTKIEG07.BDT", sizeof(schema::CTKIEG_Record));
    StartNew(card, QStringLiteral("XYZ12345"), QStringLiteral("Második"));
    card->leiras->SetText(QStringLiteral("nem kerül be"));
    card->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (XYZ12345)"));
    EXPECT_EQ(Dump("CTORZS07.BDT", sizeof(Article)), articles);
    EXPECT_EQ(Dump("CTKIEG07.BDT", sizeof(schema::CTKIEG_Record)), extensions);
    // After a duplicate the card stays in the entry with what was typed, so the user can correct
    // the code without starting over.
    EXPECT_EQ(card->Mode(), TMasterDataForm::NewRecord);
    EXPECT_EQ(card->cnev->Text(), QStringLiteral("Második"));
}

TEST_F(ArticleCardTest, VoidingAStockKeptArticleWithABalanceIsRefused)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // kjel 1 marks both articles as kept in stock; a balance record follows for the first one
    // only.
    for (const char* code : {"KESZ0001", "NINCS001"}) {
        StartNew(card, QString::fromLatin1(code), QStringLiteral("Raktári"));
        card->kjel->SetItemIndex(1);
        card->BtnRendbenClick();
    }
    // All fields but the warehouse and the article are zero. The presence of a balance record is
    // thus enough to refuse the voiding, whatever amount it carries.
    schema::AKESZL_Record balance{};
    std::memcpy(balance.raktar, "R1    ", 6);
    std::memcpy(balance.cikk, "KESZ0001", 8);
    Insert("AKESZL07.BDT", balance);

    // The card shows NINCS001, saved last. KESZ0001 sorts directly before it, so one step back
    // reaches it.
    card->StepRecord(false);
    ASSERT_EQ(card->ckod->Text().trimmed(), QStringLiteral("KESZ0001"));
    // No answer is queued here: the refusal comes before the question whether to void.
    card->RekordErvtlenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Van a cikknek készletmozgása, nem lehet érvényteleníteni"));
    Article article{};
    ASSERT_TRUE(StoredArticle("KESZ0001", article));
    EXPECT_EQ(article.stat, 1);

    // Without the stock switch the same balance does not stop it.
    card->BtnModosClick();
    card->kjel->SetItemIndex(0);
    card->BtnRendbenClick();
    boxes_.Answer(mrYes);
    card->RekordErvtlenClick();
    ASSERT_TRUE(StoredArticle("KESZ0001", article));
    EXPECT_EQ(article.stat, 0);
}

TEST_F(ArticleCardTest, WithAdatkont1AndNoNextYearNewIsDisabled)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    // Set after the card has opened, so the check has to happen at the click. It leaves the card
    // browsing and disables the button.
    Sysr().adatkont = 1;
    card->BtnUjClick();
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing);
    EXPECT_FALSE(card->BtnUj->isEnabled());
}

TEST_F(ArticleCardTest, TheNewArticleDialogGivesACodeOnlyWhenTheArticleWasStored)
{
    LoggedIn();
    Sysr().prekod = 2;
    Sysr().prekodmod = 0;
    QByteArray code;
    // Cancelled: no code.
    WhenModal<TCikkForm>([](TCikkForm* card) {
        EXPECT_FALSE(card->ckod->isEnabled()) << "the caller's code stays";
        card->BtnPardonClick();
    });
    EXPECT_FALSE(NewArticleDialog(nullptr, "CD", QString(), code));
    // Without a stored article the code comes back as eight blanks, not empty and not as the "CD"
    // passed in. Callers should go by the returned bool.
    EXPECT_EQ(code, QByteArray(8, ' '));
    // Saved: the numbered code.
    WhenModal<TCikkForm>([](TCikkForm* card) {
        // The prefix is numbered as soon as the card opens, so the code is visible before saving.
        // It is still provisional, as the third round shows.
        EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("CD000001"));
        card->cnev->SetText(QStringLiteral("Új cikk a tételsorról"));
        card->BtnRendbenClick();
    });
    EXPECT_TRUE(NewArticleDialog(nullptr, "CD", QString(), code));
    EXPECT_EQ(code, QByteArray("CD000001"));
    Article article{};
    EXPECT_TRUE(StoredArticle("CD000001", article));
    // Another workstation takes the next code while the card is open.
    WhenModal<TCikkForm>([this](TCikkForm* card) {
        card->cnev->SetText(QStringLiteral("Ütköző"));
        Article other{};
        // The card was opened proposing CD000002. The same code is now stored from outside, so the
        // number has to be worked out again when saving, which yields CD000003.
        std::memcpy(other.ckod, "CD000002", 8);
        other.stat = 1;
        Insert("CTORZS07.BDT", other);
        // The renumbering inside the save gives CD000003 now.
        card->BtnRendbenClick();
    });
    EXPECT_TRUE(NewArticleDialog(nullptr, "CD", QString(), code));
    EXPECT_EQ(code, QByteArray("CD000003")) << "the code is numbered again inside the save";
    // A save that fails (the code taken meanwhile) gives no code.
    WhenModal<TCikkForm>([this](TCikkForm* card) {
        card->cnev->SetText(QStringLiteral("Foglalt kód"));
        Article other{};
        // CDX00001 is a complete code, not a prefix, so there is no other number to move on to:
        // the save fails as a duplicate and the dialog returns false.
        std::memcpy(other.ckod, "CDX00001", 8);
        other.stat = 1;
        Insert("CTORZS07.BDT", other);
        card->BtnRendbenClick();
    });
    EXPECT_FALSE(NewArticleDialog(nullptr, "CDX00001", QString(), code));
    EXPECT_EQ(code, QByteArray(8, ' '));
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (CDX00001)"));
}

// The program's article pick list stands in for the card's choice mode.
TEST_F(ArticleCardTest, PickingAnArticleStartsAtTheCodeAndGivesTheChosenCodeOrABlankOne)
{
    LoggedIn();
    for (const char* code : {"PICK1", "PICK2", "PICK3"}) {
        Article article{};
        // The record is filled with blanks for its text fields, so the numeric ones have to be set
        // explicitly afterwards; otherwise they would hold the blank's byte value.
        std::memset(&article, ' ', sizeof article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
        ledger::PutText(article.cnev, 40, QStringLiteral("Választható ") + QString::fromLatin1(code));
        article.stat = 1;
        article.modosito = 0;
        article.torlendo = 0;
        Insert("CTORZS07.BDT", article);
    }
    QByteArray code;
    QString startedAt, caption;
    // Only prepares the handler and must be called before PickArticle, which then runs the list.
    // key is captured by copy because pick has already returned when the handler runs.
    const auto pick = [&](Qt::Key key) {
        WhenModal<TCikkLista>([&, key](TCikkLista* list) {
            caption = list->windowTitle();
            startedAt = list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed();
            // Return is preceded by one step down, so the result differs from the starting line:
            // from PICK1 the choice moves to PICK2. That shows the code is taken from the
            // highlighted row and not from the caller's start value.
            if (key == Qt::Key_Return)
                QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
            QTest::keyClick(list->lista->Grid(), key);
        });
    };
    pick(Qt::Key_Return);
    EXPECT_TRUE(PickArticle(nullptr, "PICK", QStringLiteral("Szortiment cikk"), code));
    EXPECT_EQ(startedAt, QStringLiteral("PICK1")) << "the first article from the code on";
    EXPECT_EQ(caption, QStringLiteral("Szortiment cikk"));
    // The code is returned at full width, PICK2 with three blanks.
    EXPECT_EQ(code, QByteArray("PICK2   "));

    pick(Qt::Key_Escape);
    EXPECT_FALSE(PickArticle(nullptr, "PICK3", QString(), code));
    EXPECT_EQ(startedAt, QStringLiteral("PICK3"));
    EXPECT_EQ(code, QByteArray(8, ' ')) << "no choice: a blank code";
    // The list was a top-level window, so any instance left over from the two picks would be found
    // here.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TCikkLista*>(window)) << "the list is freed";
}

TEST_F(ArticleCardTest, TheBarCodeFieldNumbersInHouseCodesChecksEanAndWarnsOfARepeatedCode)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    Sysr().vonal = QStringLiteral("200");
    Sysr().vonalean13 = true;
    StartNew(card, QStringLiteral("VK000001"), QStringLiteral("Vonalkódos"));
    card->vonalkod->Edit()->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Odiaeresis, Qt::NoModifier, QStringLiteral("ö"));
    QApplication::sendEvent(card->vonalkod->Edit(), &key);
    EXPECT_EQ(card->vonalkod->Text(), QStringLiteral("0")) << "ö is the zero key";
    EXPECT_TRUE(card->vonalkod->OnExit(card->vonalkod));
    // The 0 asks for an in-house code: the series 200, a four-digit number 0001 and a check digit.
    // With weights 3 and 1 in turn, 2·3 + 1·3 = 9, and 1 more makes 10, hence 20000011.
    EXPECT_EQ(card->vonalkod->Text(), QStringLiteral("20000011"));
    card->BtnRendbenClick();

    Article numbered{};
    // Stored directly to move the series ahead. The next number follows the highest one in use,
    // not the first gap: 2 to 40 are free, yet 42 comes next. Its check digit: 6 + 4 + 6 = 16, so
    // 4.
    std::memcpy(numbered.ckod, "VK000041", 8);
    std::memcpy(numbered.vonalkod, "20000414            ", 20);
    numbered.stat = 1;
    Insert("CTORZS07.BDT", numbered);
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("VK000002"));
    card->vonalkod->SetText(QStringLiteral("0"));
    EXPECT_TRUE(card->vonalkod->OnExit(card->vonalkod));
    EXPECT_EQ(card->vonalkod->Text(), QStringLiteral("20000424")) << "after sequence number 41 comes 42";

    struct TCase {
        const char* code;
        bool accepted;
        const char* message;
    };
    // The first and last codes have a correct check digit, for 13 and 8 digits. The second ends in
    // 2 where 1 is due, and the message names the 1. The third has 12 digits, and its message
    // shows a blank in place of a digit.
    for (const TCase& c : {TCase{"4006381333931", true, nullptr},
                           TCase{"4006381333932", false, "Hibás vonalkód olvasás (1)"},
                           TCase{"400638133393", false, "Hibás vonalkód olvasás ( )"},
                           TCase{"96385074", true, nullptr}}) {
        // For accepted codes no new box may appear, so the count is taken anew for each case.
        const size_t boxes = boxes_.Boxes().size();
        card->vonalkod->SetText(QString::fromLatin1(c.code));
        EXPECT_EQ(card->vonalkod->OnExit(card->vonalkod), c.accepted) << c.code;
        if (c.message)
            EXPECT_EQ(LastText().trimmed(), QString::fromUtf8(c.message)) << c.code;
        else
            EXPECT_EQ(boxes_.Boxes().size(), boxes) << c.code;
    }

    // Another article's code is named, and may still be kept.
    card->vonalkod->SetText(QStringLiteral("20000011"));
    // 20000011 belongs to VK000001. The user is told, but OnExit still returns true, so a repeated
    // code is a warning and not a refusal.
    EXPECT_TRUE(card->vonalkod->OnExit(card->vonalkod));
    EXPECT_EQ(LastText(), QStringLiteral("Ilyen vonalkód már van a rendszerben (20000011)"));

    // A used-up series gives no code rather than a cut or repeated one.
    Article last{};
    // 9999 is the last number that fits in four digits. The next would be 10000, so the 0 is
    // refused with a message naming the series, and the field is not left.
    std::memcpy(last.ckod, "VK009999", 8);
    std::memcpy(last.vonalkod, "20099990            ", 20);
    last.stat = 1;
    Insert("CTORZS07.BDT", last);
    card->vonalkod->SetText(QStringLiteral("0"));
    EXPECT_FALSE(card->vonalkod->OnExit(card->vonalkod));
    EXPECT_EQ(LastText(), QStringLiteral("Nincs több szabad belső vonalkód a sorozatban: 200"));
    card->BtnPardonClick();
}

TEST_F(ArticleCardTest, ReaderDataFillsTheBarCodeOnlyInAnEdit)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    const int beeps = boxes_.Beeps();
    // While browsing there is no field to fill, so the data is answered with a beep. Beeps are
    // counted from a start value, since earlier steps may have caused some.
    card->ReaderData("5901234123457\r\n");
    EXPECT_EQ(boxes_.Beeps(), beeps + 1);
    card->BtnUjClick();
    card->ReaderData("5901234123457\r\n");
    // The line end sent by the reader is not part of the code. Page 1 is brought to the front as
    // well, so the user sees the code arrive.
    EXPECT_EQ(card->vonalkod->Text(), QStringLiteral("5901234123457"));
    EXPECT_EQ(card->Pages->currentIndex(), 1);
    card->BtnPardonClick();
}

TEST_F(ArticleCardTest, TheReadersLineReachesTheBarCodeConvertedByTheOptionalLibrary)
{
    // The workstation's COM1 is a pseudo-terminal; the reader's converter
    // lies in the program's plug-in folder.
    TPseudoTerminal line;
    ASSERT_TRUE(line.Opened());
    // COM1 is mapped to the pseudo-terminal in the user's settings before the card is opened,
    // since the card connects to its port while opening.
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey + QStringLiteral("\\Ports"),
                                        QStringLiteral("COM1"), line.SlaveName()));
    LoggedIn();
    // The folder may not exist yet, and QFile::copy does not create it. The library is in place
    // before the card starts, so that it can be found when a line is converted.
    QDir().mkpath(PluginFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(UGYV_TEST_PLUGIN), PluginFolder() + QStringLiteral("Korventa.so")));
    // The line settings also have to be set before FKV4 runs: right after opening, the reader is
    // expected to exist and to be connected.
    Sysr().vonalread = 1;
    Sysr().vonaldata = 8;
    Sysr().vonalpar = "N";
    Sysr().vonalstop = QStringLiteral("1");
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Reader, nullptr);
    ASSERT_TRUE(card->Reader->Driver().Connected()) << card->Reader->Driver().Error().toStdString();
    // Data from the port is handled through the event loop, so waiting has to process events and
    // cannot just sleep. The condition is evaluated once more after the three seconds, and that
    // result counts.
    const auto waitFor = [](const std::function<bool()>& condition) {
        QDeadlineTimer deadline(3000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    };

    // Browsing: only a beep.
    const int beeps = boxes_.Beeps();
    ASSERT_TRUE(line.Write("4006381333931\r\n"));
    EXPECT_TRUE(waitFor([&] { return boxes_.Beeps() == beeps + 1; }));
    EXPECT_NE(card->vonalkod->Text(), QStringLiteral("4006381333931"));

    card->BtnUjClick();
    // Taken after New, so the comparison below sees only what the reading adds to the title.
    const QString title = card->windowTitle();
    // The leading X is sent on the line but must not reach the field, which shows that the line
    // went through the converter and was not copied as it came.
    ASSERT_TRUE(line.Write("X4006381333931\r\n"));
    EXPECT_TRUE(waitFor([&] { return card->vonalkod->Text() == QStringLiteral("4006381333931"); }))
        << card->vonalkod->Text().toStdString();
    EXPECT_EQ(card->Pages->currentIndex(), 1);
    EXPECT_EQ(card->windowTitle(), title + QStringLiteral("4006381333931"));
    card->BtnPardonClick();
}

} // namespace
