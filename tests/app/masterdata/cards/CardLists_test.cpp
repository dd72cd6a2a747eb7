// "&Lista" of the article and partner cards opened from the main menu: the
// list of the field entered last, and its choice taken when the card is
// active again.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/common/TCodeNameLista.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/lists/TLstd.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/masterdata/cards/CardsFixture.h"

#include <QAction>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

using ledger::GetText;

// Lists are opened with BtnListaClick after naming the field they are for, and a row is chosen in
// them. The choice reaches the card only on Activate, so each check of a card field after a choice
// has to follow that call.
class CardListsTest : public CardsTest {
protected:
    // Gives one string per row from the first and third columns, such as "BANK1|11700005".
    // Comparing the whole result also proves that no other row is listed.
    static QStringList Codes(const TCodeNameLista* list)
    {
        QStringList codes;
        for (int row = 0; row < list->lista->ItemCount(); ++row)
            codes << list->lista->ItemText(row, 0) + u'|' + list->lista->ItemText(row, 2);
        return codes;
    }
};

TEST_F(CardListsTest, TheArticleListShowsTheChosenArticleAndCopiesItIntoANewOne)
{
    LoggedIn();
    Sysr().prekod = 2;
    Sysr().prekodmod = 0;
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    for (const auto& [code, name] : {std::pair{"CIKK1", "Csavar"}, std::pair{"CIKK2", "Anya"}}) {
        card->BtnUjClick();
        card->ckod->SetText(QString::fromLatin1(code));
        card->cnev->SetText(QString::fromLatin1(name));
        // The fifth character tells the two articles apart: CIKK1 gets 12.5 and CIKK2 gets 3, so a
        // copied price shows which article it was taken from.
        card->ar->SetAsDouble(code[4] == '1' ? 12.5 : 3);
        card->BtnRendbenClick();
    }
    // The article saved last is on the card, so choosing CIKK1 below is a visible change.
    ASSERT_EQ(card->ckod->Text().trimmed(), QStringLiteral("CIKK2"));

    // Browsing: the article chosen becomes the card's.
    card->BtnListaClick();
    ASSERT_NE(card->ArticleList, nullptr);
    ASSERT_TRUE(card->ArticleList->isVisible());
    Choose(card->ArticleList, QStringLiteral("CIKK1"));
    Activate(card);
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("CIKK1"));
    // Modification needs a current record in the file as well as the text on the card, so entering
    // it checks both.
    card->BtnModosClick();
    EXPECT_EQ(card->Mode(), TMasterDataForm::Modification) << "the position came with the choice";
    card->BtnPardonClick();

    // "Másolás" only in new mode: the copy keeps the code typed.
    EXPECT_FALSE(card->MenuMasolas->isEnabled());
    card->BtnUjClick();
    EXPECT_TRUE(card->MenuMasolas->isEnabled());
    // The code is typed before copying, so the test can see that the copy fills in the name but
    // leaves this field alone.
    card->ckod->SetText(QStringLiteral("CIKK9"));
    card->MenuMasolas->trigger();
    Choose(card->ArticleList, QStringLiteral("CIKK1"));
    Activate(card);
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("CIKK9"));
    EXPECT_EQ(card->cnev->Text().trimmed(), QStringLiteral("Csavar"));
    card->BtnRendbenClick();
    schema::CTORZS_Record copy{};
    ASSERT_TRUE(Stored("CTORZS07.BDT", copy, "CIKK9   ", 8));
    EXPECT_EQ(GetText(copy.cnev, 40), QStringLiteral("Csavar"));
    EXPECT_FLOAT_EQ(copy.ar, 12.5f);
    schema::CTORZS_Record original{};
    // The source is read again to show that saving the copy added a record and did not rename or
    // alter CIKK1.
    ASSERT_TRUE(Stored("CTORZS07.BDT", original, "CIKK1   ", 8));
    EXPECT_FLOAT_EQ(original.ar, 12.5f);
}

TEST_F(CardListsTest, TheSubstituteIsChosenAmongTheProductsOnly)
{
    LoggedIn();
    Sysr().prekod = 2;
    Sysr().prekodmod = 0;
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    for (const auto& [code, kind] : {std::pair{"TERMEK", 5}, std::pair{"ANYAG", 1}}) {
        card->BtnUjClick();
        card->ckod->SetText(QString::fromLatin1(code));
        card->cnev->SetText(QString::fromLatin1(code));
        card->BtnRendbenClick();
        // Stored codes are padded with blanks to 8 bytes, so the key for TERMEK needs two more
        // characters. The array is a named variable because constData points into it during the
        // call.
        QByteArray key = QByteArray(code).leftJustified(8, ' ');
        // The kind is written straight into the stored record after the card has saved it: isz is
        // 5 for TERMEK and 1 for ANYAG, and only the 5 is offered as a substitute here.
        ChangeElsewhere<schema::CTORZS_Record>("CTORZS07.BDT", key.constData(), 8,
                                               [kind](schema::CTORZS_Record& article) { article.isz = uint8_t(kind); });
    }

    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("UJ1"));
    // On the article card, ActiveFieldName decides what the list is opened for, so it is set by
    // hand just before the button is pressed.
    card->ActiveFieldName = card->hcikk->objectName();
    card->BtnListaClick();
    ASSERT_NE(card->ArticleList, nullptr);
    ASSERT_TRUE(card->ArticleList->isVisible());
    // RowOf gives 0 for a code that is not listed and a positive row for one that is.
    EXPECT_EQ(RowOf(card->ArticleList, QStringLiteral("ANYAG")), 0) << "a material is no substitute";
    Choose(card->ArticleList, QStringLiteral("TERMEK"));
    Activate(card);
    EXPECT_EQ(card->hcikk->Text().trimmed(), QStringLiteral("TERMEK"));
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("UJ1")) << "the card keeps its own article";

    // The other uses of the list show every article again.
    card->ActiveFieldName = card->arresalap->objectName();
    card->BtnListaClick();
    ASSERT_TRUE(card->ArticleList->isVisible());
    EXPECT_GT(RowOf(card->ArticleList, QStringLiteral("ANYAG")), 0);
}

// A window built on the article card: its row filter answers each phase of
// the card's article list, its save step runs inside the save and can undo
// it, its show step follows every article shown.
class TOwnArticleCard : public TCikkForm {
public:
    using TCikkForm::TCikkForm;
    // Compared with the trimmed code, so it is given without padding.
    QByteArray Hidden;
    // Phases in the order of the calls, including those for rows that are then hidden.
    std::vector<uint8_t> Phases;
    QStringList Highlighted;  // the articles of phase 2
    // While true, the step inside the save reports failure; a test can turn it on after its
    // ordinary saves.
    bool RefuseSave = false;
    // Goes up with each article shown, including those shown by saves, so tests compare it with an
    // earlier reading.
    int ShownCount = 0;

    // The phase is recorded before any decision is made. Only the data phase can hide the row
    // here; everything else goes on to the base class, so its own rules still apply.
    bool cikkfilter(uint8_t phase) override
    {
        Phases.push_back(phase);
        // The code is a field of 8 bytes, so the length is given and the padding trimmed.
        const QByteArray code = QByteArray(ListedArticle().ckod, 8).trimmed();
        if (phase == TLstd::lsData && code == Hidden)
            return false;
        if (phase == TLstd::lsHipos)
            Highlighted << QString::fromLatin1(code);
        return TCikkForm::cikkfilter(phase);
    }
    bool AfterArticleSaved() override { return !RefuseSave; }
    void AfterArticleShown() override { ++ShownCount; }
};

TEST_F(CardListsTest, AWindowBuiltOnTheArticleCardFiltersItsListByPhaseAndStepsIntoSaveAndShow)
{
    LoggedIn();
    Sysr().prekod = 2;
    Sysr().prekodmod = 0;
    // Built directly and without a parent, since the menu function would open the plain article
    // card; the test therefore has to free it itself.
    auto* card = new TOwnArticleCard(nullptr);
    card->Hidden = "REJTETT";
    card->show();
    Activate(card);
    for (const char* code : {"LATHATO", "REJTETT"}) {
        card->BtnUjClick();
        card->ckod->SetText(QString::fromLatin1(code));
        card->cnev->SetText(QString::fromLatin1(code));
        card->ar->SetAsDouble(40);
        card->BtnRendbenClick();
    }
    schema::CTORZS_Record stored{};
    // REJTETT must be in the file, otherwise its absence from the list would prove nothing about
    // the filter.
    ASSERT_TRUE(Stored("CTORZS07.BDT", stored, "REJTETT ", 8));
    EXPECT_GT(card->ShownCount, 0);

    // The two saves have already raised the count, so the value is noted here and the later check
    // looks only for a further increase.
    const int shown = card->ShownCount;
    card->BtnListaClick();
    ASSERT_NE(card->ArticleList, nullptr);
    ASSERT_TRUE(card->ArticleList->isVisible());
    EXPECT_EQ(RowOf(card->ArticleList, QStringLiteral("REJTETT")), 0) << "the window's own rule";
    const int row = RowOf(card->ArticleList, QStringLiteral("LATHATO"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(card->ArticleList->lista->CellText(row, 2).trimmed(), QStringLiteral("LATHATO"));
    EXPECT_NE(std::find(card->Phases.begin(), card->Phases.end(), TLstd::lsData), card->Phases.end());
    EXPECT_FALSE(card->Highlighted.isEmpty()) << "the highlighted row reaches the filter";
    Choose(card->ArticleList, QStringLiteral("LATHATO"));
    Activate(card);
    EXPECT_EQ(card->ckod->Text().trimmed(), QStringLiteral("LATHATO"));
    EXPECT_GT(card->ShownCount, shown) << "the chosen article shown";

    // A save whose own step fails is undone.
    card->RefuseSave = true;
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("VISSZA"));
    card->cnev->SetText(QStringLiteral("Visszavont"));
    card->BtnRendbenClick();
    EXPECT_FALSE(Stored("CTORZS07.BDT", stored, "VISSZA  ", 8));
    // Closing may already delete the window. The guarded pointer is then null and the delete does
    // nothing; otherwise the delete frees the card.
    QPointer<TCikkForm> closed(card);
    card->close();
    delete closed.data();
}

TEST_F(CardListsTest, TheBankAndCollectorListsHoldTheValidPartnersOfTheirKind)
{
    LoggedIn();
    schema::UGYFEL_Record linked{};
    std::memset(&linked, ' ', sizeof linked);
    // Each partner but one fits a list: BANK1 the bank list and GYU1 the collector list. BANK2 has
    // the bank's kind but ervenyes 0, and VEVO1 has a kind that neither list takes.
    for (const auto& [code, kind, valid] : {std::tuple{"BANK1 ", 4, 1}, std::tuple{"BANK2 ", 4, 0},
                                            std::tuple{"GYU1  ", 2, 1}, std::tuple{"VEVO1 ", 16, 1}}) {
        std::memcpy(linked.kod, code, 6);
        ledger::PutText(linked.nev, 40, QString::fromLatin1(code).trimmed());
        // The account is stored in two parts, seven digits here and the last one in bszlau; the
        // bank list shows them joined as 11700005.
        ledger::PutText(linked.bankszla, 15, QStringLiteral("1170000"));
        linked.bszlau = '5';
        linked.kapcs = uint8_t(kind);
        linked.ervenyes = uint8_t(valid);
        Insert("UGYFEL07.BDT", linked);
    }
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    card->BtnUjClick();
    card->pkod->SetText(QStringLiteral("P00001"));
    card->nev->SetText(QStringLiteral("Vevő"));
    card->BtnRendbenClick();
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("P00001"));
    // The new partner is saved first and then reopened, so both choices are made while an existing
    // record is being modified.
    card->BtnModosClick();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);

    // The partner card takes the field from this shared name, where the article card uses its own
    // ActiveFieldName. It has to be set before each press of the list button.
    SIOLastName() = card->bank->objectName();
    card->BtnListaClick();
    ASSERT_NE(card->BankList, nullptr);
    EXPECT_EQ(Codes(card->BankList), (QStringList{QStringLiteral("BANK1|11700005")})) << "not the invalid bank";
    // Row 0 is the only row, as the comparison above has just shown.
    card->BankList->lista->SetItemIndex(0);
    card->BankList->BtnRendben->click();
    Activate(card);
    EXPECT_EQ(card->bank->Text().trimmed(), QStringLiteral("BANK1"));

    // The second collector field is named on purpose: the choice must land in Gy2 and leave Gy1
    // empty.
    SIOLastName() = card->Gy2->objectName();
    card->BtnListaClick();
    ASSERT_NE(card->CollectorList, nullptr);
    // GYU1 was stored with the same account as the banks, yet the third column is empty in this
    // list.
    EXPECT_EQ(Codes(card->CollectorList), (QStringList{QStringLiteral("GYU1|")}));
    card->CollectorList->lista->SetItemIndex(0);
    card->CollectorList->BtnRendben->click();
    Activate(card);
    EXPECT_EQ(card->Gy2->Text().trimmed(), QStringLiteral("GYU1"));
    EXPECT_TRUE(card->Gy1->Text().trimmed().isEmpty());
    card->BtnRendbenClick();

    schema::UGYFEL_Record partner{};
    ASSERT_TRUE(Stored("UGYFEL07.BDT", partner, "P00001", 6));
    // All six bytes are compared, so the blank padding of the stored code is checked too. One save
    // has written both choices.
    EXPECT_EQ(QByteArray(partner.bank, 6), QByteArray("BANK1 "));
    EXPECT_EQ(QByteArray(partner.gy2, 6), QByteArray("GYU1  "));
}

} // namespace
