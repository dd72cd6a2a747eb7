// The article card FKV4 after a login, by keyboard: Enter through each page,
// the page keys (Ctrl+PgDown, Ctrl+PgUp, the access key of a group on
// another page), Alt+Down on a drop-down, a whole code kept as typed, and
// the manager's "Szállítói cikklista háttérben" loading the supplier list at
// once.
#include "app/frames/managerwindow/ManagerSettings.h"
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/picklists/articles/TCikkLista.h"
#include "base/controls/TSuperIO.h"
#include "base/helpers/UserRegIni.h"
#include "schema/records/CTORZS.h"
#include "tests/app/masterdata/cards/CardsFixture.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using Article = schema::CTORZS_Record;

class ArticleCardKeysTest : public CardsTest {
protected:
    TCikkForm* Card()
    {
        LoggedIn();
        Sysr().prekod = 2;
        Sysr().prekodmod = 0;
        auto* card = Run<TCikkForm>("FKV4");
        EXPECT_NE(card, nullptr) << "FKV4 opens the article card";
        return card;
    }

    // The field focused by keys, ready for the next key.
    static void Focus(TSuperIO* field)
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
        field->Activate();
        ASSERT_TRUE(QTest::qWaitFor([field] { return FocusedControl() == field; })) << NameOf(field);
    }

    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }

    bool StoredArticle(const char* code, Article& article) { return Stored("CTORZS07.BDT", article, code, 8); }
};

TEST_F(ArticleCardKeysTest, EnterWalksEachPagesFieldsInTheirVisualOrder)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("EW000001"));
    ExpectWalk(Qt::Key_Return, {card->ckod, card->isz, card->tip, card->cnev, card->ikod, card->itj, card->afakapcs,
                                card->afa, card->arresalap, card->ugylet, card->netto, card->brutto, card->szarmazas});
    card->Pages->setCurrentIndex(1);
    std::vector<QWidget*> sales{card->alap, card->ar, card->csomag, card->mee};
    if (card->mee2->isVisible())
        sales.push_back(card->mee2);
    for (QWidget* field : {card->vonalkod, card->csop1, card->csop2, card->csop3, card->arsig, card->arind,
                           card->nyereseg, card->vamertek, card->kjel, card->lokacio, card->tomegjel, card->foglal,
                           card->bevall})
        sales.push_back(field);
    ExpectWalk(Qt::Key_Return, sales);
    card->Pages->setCurrentIndex(2);
    ExpectWalk(Qt::Key_Return, {card->leiras, card->minimum, card->maximum, card->charge, card->hcikk});
    card->BtnPardonClick();
}

TEST_F(ArticleCardKeysTest, ThePageKeysTakeThePagesAndAnAccessKeyTypesNothing)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("PK000001"));
    card->cnev->SetText(QStringLiteral("Lapozó"));
    Focus(card->cnev);

    // "&Kapcsolók" stands on "Érték&esítési adatok": Alt+K takes that page
    // and its first switch; no "k" lands in the name.
    Key(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(card->Pages->currentIndex(), 1);
    EXPECT_EQ(FocusedControl(), card->kjel) << NameOf(FocusedControl());
    EXPECT_EQ(card->cnev->Text(), QStringLiteral("Lapozó"));

    Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(card->Pages->currentIndex(), 2);
    EXPECT_EQ(FocusedControl(), card->leiras) << NameOf(FocusedControl());
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    Key(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(card->Pages->currentIndex(), 0);

    // An Alt key no control answers types nothing into the field.
    Focus(card->cnev);
    Key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(card->cnev->Text(), QStringLiteral("Lapozó"));

    // Alt+Down opens a drop-down's lines.
    Focus(card->isz);
    Key(Qt::Key_Down, Qt::AltModifier);
    auto* lines = card->isz->findChild<TPopUpListBox*>();
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->isVisible());
    lines->hide();
    card->BtnPardonClick();
}

TEST_F(ArticleCardKeysTest, AWholeCodeTypedIsKeptAndTheGroupAloneIsNumberedOn)
{
    TCikkForm* card = Card();
    ASSERT_NE(card, nullptr);
    const struct {
        const char* typed;
        const char* stored;
        bool told;
    } cases[] = {
        {"Q0007", "Q0007   ", false},  // a whole code, as the demo's "P0001"
        {"Q0", "Q0000008", false},     // the group alone: the next code after the greatest
        {"Q0007", "Q0000009", true},   // a whole code another article has: numbered on, and said
    };
    for (const auto& c : cases) {
        card->BtnUjClick();
        Focus(card->ckod);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        Key(Qt::Key_Return);
        card->cnev->SetText(QStringLiteral("Kódolt ") + QString::fromLatin1(c.typed));
        card->BtnRendbenClick();
        Article article{};
        EXPECT_TRUE(StoredArticle(c.stored, article)) << c.typed << ": " << LastText().toStdString();
        EXPECT_EQ(LastText().contains(QStringLiteral("A(z) Q0007 cikkszám már létezik, az új cikk kódja Q0000009.")),
                  c.told)
            << c.typed << ": " << LastText().toStdString();
        if (card->Mode() != TMasterDataForm::Browsing)
            card->BtnPardonClick();
    }
}

TEST_F(ArticleCardKeysTest, TheBackgroundSettingLoadsTheSupplierListAsTheCardOpens)
{
    LoggedIn();
    for (const bool background : {false, true}) {
        TManagerSettings settings;
        settings.BackgroundSupplierList = background;
        ASSERT_TRUE(UserRegIni().WriteBinary(QStringLiteral("ManagerForm"), settings.Encode()));
        auto* card = Run<TCikkForm>("FKV4");
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->ArticleList, nullptr) << "made as the card is shown";
        // While the list loads its "&Lista" waits; it loads only on demand
        // without the setting.
        EXPECT_EQ(card->ArticleList->BtnLista->isEnabled(), !background) << background;
        if (background) {
            EXPECT_TRUE(QTest::qWaitFor([card] { return card->ArticleList->BtnLista->isEnabled(); }))
                << "the load runs to its end";
        }
        QPointer<TCikkForm> closed(card);
        card->close();
        delete closed.data();
    }
}

} // namespace
