// The user-defined fields of the article and partner cards opened from the
// main menu: typed with the record, stored in its extension record in the
// save's transaction, shown again when browsing.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/fieldlists/TVarLis.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXListView.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"
#include "schema/records/CTKIEG.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QLineEdit>

#include <QTabWidget>

namespace {

using ledger::GetText;

// Runs the article and partner cards with one user-defined field per table and checks the values
// both on the card and in the extension tables. Defined() logs in, switches the fields on and
// inserts their definitions; the tests call it before opening a card by its menu code. What a card
// saves is then read through a separate TTopMan and TCtkiegx, so the assertions meet stored data
// and not the card's own controls. The two switches live in the shared Sysr(), so the destructor
// turns them off again for the tests that follow.
class CardUserFieldsTest : public CardsTest {
protected:
    ~CardUserFieldsTest() override
    {
        Sysr().cikkfield = false;
        Sysr().ugyffield = false;
    }
    void Defined()
    {
        LoggedIn();
        Sysr().prekod = 2;
        Sysr().prekodmod = 0;
        Sysr().cikkfield = true;
        Sysr().ugyffield = true;
        InsertFieldDefs({{.Table = "CTORZS", .Index = 1, .Code = "SZN", .Max = 20, .Caption = "Szín"},
                         {.Table = "UGYFEL", .Index = 1, .Code = "KAP", .Max = 30, .Caption = "Kapcsolattartó"}});
    }
};

TEST_F(CardUserFieldsTest, AnArticlesFieldsAreStoredBesideItsDescriptionAndShownAgain)
{
    Defined();
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->UserForm, nullptr);
    // Two definitions exist, but the article card takes the one for CTORZS, so the count is 1.
    // Definition index 1 is reached as GetField(0).
    ASSERT_EQ(card->UserForm->GetFieldCount(), 1);
    EXPECT_EQ(card->Pages->tabText(card->Pages->indexOf(card->UserForm)), QStringLiteral("&Felhasználói adatok"));
    card->BtnUjClick();
    EXPECT_TRUE(card->UserForm->GetField(0)->isEnabled());
    card->ckod->SetText(QStringLiteral("CIKK1"));
    card->cnev->SetText(QStringLiteral("Csavar"));
    card->leiras->SetText(QStringLiteral("horganyzott"));
    card->UserForm->GetField(0)->SetText(QStringLiteral("piros"));
    card->BtnRendbenClick();

    TTopMan man;
    TCtkiegx extension(man.Ctkieg(), nullptr);
    // The article key is eight characters wide, so the five of "CIKK1" are followed by three
    // blanks.
    EXPECT_EQ(extension.GetFieldTextByCode("CIKK1   ", "SZN").trimmed(), QStringLiteral("piros"));
    ASSERT_TRUE(extension.ReadRecord("CIKK1   "));
    schema::CTKIEG_Record stored{};
    // The copy needs the ReadRecord above it, which fills the buffer with this article's extension
    // record.
    std::memcpy(&stored, extension.Buffer(), sizeof stored);
    EXPECT_EQ(GetText(stored.szoveg, 50), QStringLiteral("horganyzott")) << "the description stays beside the fields";

    card->BtnModosClick();
    card->UserForm->GetField(0)->SetText(QStringLiteral("kék"));
    card->BtnRendbenClick();
    ASSERT_TRUE(extension.ReadRecord("CIKK1   "));
    EXPECT_EQ(extension.GetFieldTextByCode("CIKK1   ", "SZN").trimmed(), QStringLiteral("kék"));
    // Emptying the control first means that "kék" below can come only from FormOut loading the
    // values again, not from text left by the edit.
    card->UserForm->GetField(0)->SetText(QString());
    card->FormOut(TMasterDataForm::Browsing);
    EXPECT_EQ(card->UserForm->GetField(0)->Text().trimmed(), QStringLiteral("kék"));
    EXPECT_FALSE(card->UserForm->GetField(0)->isEnabled());
}

TEST_F(CardUserFieldsTest, ThePagesPopupPutsInAVariableAReferenceOrAnotherArticlesValues)
{
    Defined();
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->UserForm, nullptr);
    QStringList popup;
    for (const QAction* action : card->UserForm->actions())
        popup << action->text();
    // The comparison covers the order of the menu entries as well as their texts.
    EXPECT_EQ(popup, (QStringList{QStringLiteral("Váltzók listája"), QStringLiteral("Cikk hivatkozás"),
                                  QStringLiteral("Felhasználói adatok bemásolása")}));
    TSuperIO* field = card->UserForm->GetField(0);
    EXPECT_EQ(field->Edit()->contextMenuPolicy(), Qt::NoContextMenu) << "the field leaves its menu to the pages";
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("CIKK1"));
    card->cnev->SetText(QStringLiteral("Csavar"));
    field->SetText(QStringLiteral("piros"));
    card->BtnRendbenClick();

    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("CIKK2"));
    card->cnev->SetText(QStringLiteral("Anya"));
    // The field is made the active one and gets a caret before the menu is used, because the
    // chosen code goes in at that caret.
    field->Activate();
    field->SetText(QStringLiteral("ab"));
    field->SetSelStart(1);
    // The handler is set before the trigger, since the modal list holds up the trigger call until
    // it is closed.
    WhenModal<TVarLis>([](TVarLis* list) {
        for (int row = 0; row < list->Lista->ItemCount(); ++row)
            if (list->Lista->ItemText(row, 0) == QLatin1String("SZN"))
                list->Lista->SetItemIndex(row);
        list->BtnRendben->click();
    });
    card->MenuValtozok->trigger();
    // The caret stood at 1, between "a" and "b"; the three letters of "SZN" go in there and the
    // caret ends behind them, at 1 + 3 = 4.
    EXPECT_EQ(field->Text(), QStringLiteral("aSZNb")) << "the code at the caret";
    EXPECT_EQ(field->GetSelStart(), 4);
    WhenModal<TVarLis>([](TVarLis* list) { list->BtnPardon->click(); });
    card->MenuValtozok->trigger();
    EXPECT_EQ(field->Text(), QStringLiteral("aSZNb")) << "a cancelled list after a choice puts in nothing";

    // The article list is not modal, so it is worked after the trigger returns. Activate() then
    // stands for the return to the card, upon which the choice is put in.
    card->MenuCikkHivatkozas->trigger();
    Choose(card->ArticleList, QStringLiteral("CIKK1"));
    Activate(card);
    // The reference replaces the whole former text "aSZNb", unlike the variable, which was
    // inserted into it.
    EXPECT_EQ(field->Text(), QStringLiteral("[CIKK1]"));
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("CIKK2")) << "the card keeps its article";

    // The same list now serves the copying: the field gets the stored value of CIKK1 in place of
    // the reference, while code and name stay those of CIKK2.
    card->MenuAdatokBemasolasa->trigger();
    Choose(card->ArticleList, QStringLiteral("CIKK1"));
    Activate(card);
    EXPECT_EQ(field->Text().trimmed(), QStringLiteral("piros"));
    EXPECT_EQ(card->cnev->Text().trimmed(), QStringLiteral("Anya"));
    card->BtnRendbenClick();
    TTopMan man;
    TCtkiegx extension(man.Ctkieg(), nullptr);
    EXPECT_EQ(extension.GetFieldTextByCode("CIKK2   ", "SZN").trimmed(), QStringLiteral("piros"));
}

TEST_F(CardUserFieldsTest, APartnersFieldsAreStoredWithItAndANewPartnerStartsEmpty)
{
    Defined();
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->UserForm, nullptr);
    card->BtnUjClick();
    card->pkod->SetText(QStringLiteral("P00001"));
    card->nev->SetText(QStringLiteral("Vevő"));
    card->UserForm->GetField(0)->SetText(QStringLiteral("Kiss Anna"));
    card->BtnRendbenClick();
    TTopMan man;
    // Partners have their extension table in Utkieg(), read by the same class as the articles'
    // Ctkieg(). The six-character partner code fills its key without blanks.
    TCtkiegx extension(man.Utkieg(), nullptr);
    EXPECT_EQ(extension.GetFieldTextByCode("P00001", "KAP").trimmed(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(card->UserForm->GetField(0)->Text().trimmed(), QStringLiteral("Kiss Anna")) << "shown with the partner";
    card->BtnUjClick();
    // The card has just shown "Kiss Anna", so an empty field proves that starting a new partner
    // clears the former one's value.
    EXPECT_TRUE(card->UserForm->GetField(0)->Text().trimmed().isEmpty());
    card->BtnPardonClick();
}

} // namespace
