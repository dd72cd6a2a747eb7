// Two workstations on one company: another process writes the article, the
// partner or the paying centre that a card opened from the menu is
// changing; the card's save then writes nothing and shows the stored record.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/partnercard/TLinkedPartnerForm.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/OtherWorkstation.h"

#include <cstring>

namespace {

using ledger::GetText;
using Article = schema::CTORZS_Record;
using Partner = schema::UGYFEL_Record;

// The constant's value is not read afterwards; its initialisation registers the task under a name,
// before the test bodies run. The lambda sits outside the tests, so the key is a literal that has
// to equal the code the test stores: "AB" typed in the card, saved as "AB000001".
const bool kArticleTask = otherworkstation::Register("cards-article", [] {
    return ChangeStored<Article>("CTORZS07.BDT", "AB000001", 8, [](Article& article) {
        ledger::PutText(article.cnev, 40, QStringLiteral("A másik neve"));
    });
});
const bool kPartnerTask = otherworkstation::Register("cards-partner", [] {
    return ChangeStored<Partner>("UGYFEL07.BDT", "V00009", 6, [](Partner& partner) {
        ledger::PutText(partner.nev, 40, QStringLiteral("A másik neve"));
    });
});
// A voucher saved on the other workstation moves the partner's monthly balance.
const bool kPartnerBalanceTask = otherworkstation::Register("cards-partner-balance", [] {
    // This task leaves the name alone, so a card has to notice a change in a field other than the
    // one the user is editing.
    return ChangeStored<Partner>("UGYFEL07.BDT", "V00009", 6, [](Partner& partner) {
        partner.egyenleg[0] = partner.egyenleg[0] + 1250.0;
    });
});
// The street is changed because the test types no street in the form: finding it there shows that
// the stored record was loaded.
const bool kPayingCentreTask = otherworkstation::Register("cards-paying-centre", [] {
    return ChangeStored<Partner>("UGYFEL07.BDT", "FK0009", 6, [](Partner& partner) {
        ledger::PutText(partner.utca, 30, QStringLiteral("Fő utca 1."));
    });
});

class TwoWorkstationsTest : public CardsTest {
protected:
    // With prekod at 2, the two typed characters are kept as a prefix and the save completes the
    // code, which is why "AB" becomes "AB000001" below. The settings are made after LoggedIn() and
    // before a card is opened.
    void LoggedInWithCodes()
    {
        LoggedIn();
        Sysr().prekod = 2;
        Sysr().prekodmod = 0;
    }
};

TEST_F(TwoWorkstationsTest, AnArticleOrPartnerWrittenByAnotherProcessMeanwhileIsNotOverwritten)
{
    LoggedInWithCodes();
    auto* articles = Run<TCikkForm>("FKV4");
    ASSERT_NE(articles, nullptr);
    articles->BtnUjClick();
    articles->ckod->SetText(QStringLiteral("AB"));
    articles->cnev->SetText(QStringLiteral("Csavar"));
    articles->BtnRendbenClick();
    // The article task looks for exactly this code, so a different number has to stop the test
    // here.
    ASSERT_EQ(articles->ckod->Text().trimmed(), QStringLiteral("AB000001"));
    auto* partners = Run<TPartner>("FKV5");
    ASSERT_NE(partners, nullptr);
    partners->BtnUjClick();
    partners->pkod->SetText(QStringLiteral("V00009"));
    partners->nev->SetText(QStringLiteral("Vevő"));
    partners->BtnRendbenClick();

    struct Case {
        const char* Task;
        TMasterDataForm* Card;
        TSuperIO* Name;
        const char* File;
        uint16_t Length;
    };
    // The order matters. The balance case does not write a name, yet it expects "A másik neve",
    // which the cards-partner case before it left in the record. The cases also share the open
    // cards, so each refused save has to leave its card ready for the next BtnModos click.
    for (const Case& c : {Case{"cards-article", articles, articles->cnev, "CTORZS07.BDT", sizeof(Article)},
                          Case{"cards-partner", partners, partners->nev, "UGYFEL07.BDT", sizeof(Partner)},
                          Case{"cards-partner-balance", partners, partners->nev, "UGYFEL07.BDT", sizeof(Partner)}}) {
        SCOPED_TRACE(c.Task);
        c.Card->BtnModos->click();
        // This text differs from the stored name and from the one the task writes, so the final
        // check can tell typed text from a reloaded record.
        c.Name->SetText(QStringLiteral("Az én nevem"));
        // The task has to run between BtnModos and BtnRendben: earlier, the card would simply
        // start from the changed record and there would be no conflict.
        ASSERT_EQ(otherworkstation::Run(c.Task), 0) << "the other workstation writes meanwhile";
        // Taken after the other process has written, so a difference later can come from the
        // card's save alone.
        const auto before = Dump(c.File, c.Length);
        c.Card->BtnRendben->click();
        EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
        EXPECT_EQ(Dump(c.File, c.Length), before) << "nothing written";
        EXPECT_EQ(c.Name->Text(), QStringLiteral("A másik neve")) << "the stored record shown";
    }
}

TEST_F(TwoWorkstationsTest, APayingCentreWrittenByAnotherProcessMeanwhileIsNotOverwritten)
{
    LoggedInWithCodes();
    Partner centre{};
    PartnerNull(centre);
    // The code fills its six bytes without a terminating zero; it is a fixed-width field, not a C
    // string.
    std::memcpy(centre.kod, "FK0009", 6);
    ledger::PutText(centre.nev, 40, QStringLiteral("Régi központ"));
    centre.kapcs = partner_kind::kPayingCentre;
    Insert("UGYFEL07.BDT", centre);
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    card->BtnUjClick();
    card->pkod->SetText(QStringLiteral("V00010"));
    card->nev->SetText(QStringLiteral("Vevő"));
    card->fizkozp->SetText(QStringLiteral("FK0009"));
    // The exit handler is called directly, as if the user had left the field, and has to accept
    // FK0009 before the linked card is opened.
    ASSERT_TRUE(card->fizkozp->OnExit(card->fizkozp));
    card->LinkButtons[0]->click();
    // The cast yields null when the linked card is of another type, so the assertion checks the
    // type as well as the visibility.
    auto* form = qobject_cast<TFizetoKozpont*>(card->LinkCards[0]);
    ASSERT_TRUE(form != nullptr && form->isVisible());
    form->nev->SetText(QStringLiteral("Új név"));
    ASSERT_EQ(otherworkstation::Run("cards-paying-centre"), 0);
    const auto before = Dump("UGYFEL07.BDT", sizeof(Partner));
    form->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Dump("UGYFEL07.BDT", sizeof(Partner)), before) << "nothing written";
    EXPECT_EQ(form->utca->Text(), QStringLiteral("Fő utca 1.")) << "the stored record shown";
    form->BtnPardon->click();
    Activate(card);
    Partner stored{};
    // The street alone was changed by the other process, so the old name here shows that "Új név"
    // did not reach the file.
    ASSERT_TRUE(Stored("UGYFEL07.BDT", stored, "FK0009", 6));
    EXPECT_EQ(GetText(stored.nev, 40), QStringLiteral("Régi központ"));
    // The new partner V00010 was not saved; the card is left by cancelling it.
    card->BtnPardonClick();
}

} // namespace
