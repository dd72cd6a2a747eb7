// The partner card FKV5 after a login: the city from the postal code of the
// installation's postal codes, the "Bank/IBAN" panel, the site dialog's
// postal-code list, and a code typed in full going on to the name.
#include "app/masterdata/partnercard/TLinkedPartnerForm.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "app/masterdata/partnercard/TTelepForm.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/masterdata/cards/PartnerCardFixture.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <cstring>

namespace {

using ledger::GetText;
using Partner = schema::UGYFEL_Record;

// Drives the partner card, its linked bank and collector cards and its site dialog with real key
// events and direct handler calls, then compares the controls, the message boxes and the stored
// records. Lists that are not modal hand over their choice when the card or dialog is activated
// again, so the tests send that activation after choosing. Message boxes are counted through
// boxes_, and an answer has to be queued before the step that asks. Records that the card itself
// would refuse are inserted through a separate file handle.
class PartnerCardAddressTest : public PartnerCardFixture {
protected:
    // The field taken by keys, the text typed and left by Enter.
    static void TypeAndEnter(TSuperIO* field, const QString& text)
    {
        // Key events go to the application's focus widget, so the window must be active and the
        // field focused before anything is typed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(field->window()));
        field->Activate();
        ASSERT_TRUE(QTest::qWaitFor([field] { return FocusedControl() == field; })) << NameOf(field);
        QTest::keyClicks(QApplication::focusWidget(), text);
        // The focus widget is asked for anew: a text that fills its field may already have tried
        // to leave it, and Enter goes to whichever control holds the focus by then.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The settlements a postal-code list shows under the code.
    static QStringList ListedTowns(TIrszamLista* list, const QString& code)
    {
        QStringList towns;
        // Rows count from 1; column 1 holds the postal code and column 2 the settlement.
        for (int row = 1; row <= list->lista->RowCount(); ++row)
            if (list->lista->CellText(row, 1).trimmed() == code)
                towns << list->lista->CellText(row, 2).trimmed();
        return towns;
    }

    // A bank of the giro code, stored as the card stores one.
    void StoreBank(const char* code, const QString& giro)
    {
        Partner bank{};
        PartnerNull(bank);
        // The code takes six bytes with no terminator, so callers pass codes of exactly six
        // characters.
        std::memcpy(bank.kod, code, 6);
        ledger::PutText(bank.nev, 40, QStringLiteral("Minta Bank"));
        bank.kapcs = partner_kind::kBank;
        // For a bank the account text is just its eight-digit giro code, the part its partners'
        // account numbers begin with.
        SplitBankAccount(giro, bank);
        Insert("UGYFEL07.BDT", bank);
    }
};

TEST_F(PartnerCardAddressTest, ThePostalCodeFillsItsCityAndACodeOfTwoSettlementsOffersBoth)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    const struct {
        const char* code;
        const char* town;  // the city after the exit
        bool streetNext;   // the street takes the focus
    } cases[] = {{"1011", "Budapest", true}, {"6720", "Szeged", true}, {"9998", "Typed Town", false}};
    for (const auto& c : cases) {
        // One partner code serves the three cases, because each ends in a cancel and stores
        // nothing.
        StartNew(card, QStringLiteral("V00031"), QStringLiteral("Címes"));
        // A city typed beforehand shows what the exit does: 1011 replaces it with Budapest, while
        // 9998, which fills in no city, leaves "Typed Town" standing.
        card->varos->SetText(QStringLiteral("Typed Town"));
        TypeAndEnter(card->iranyitoszam, QString::fromLatin1(c.code));
        EXPECT_EQ(card->varos->Text(), QString::fromUtf8(c.town)) << c.code;
        if (c.streetNext) {
            EXPECT_EQ(FocusedControl(), card->utca) << c.code;
        }
        // The list may not have been created yet, so a null pointer counts as not shown.
        EXPECT_TRUE(card->PostalCodeList == nullptr || !card->PostalCodeList->isVisible()) << c.code;
        card->BtnPardonClick();
    }

    // Two settlements of one code: neither is taken in silence, the list
    // offers both and the one chosen is stored.
    StartNew(card, QStringLiteral("V00032"), QStringLiteral("Falusi"));
    // Starting from an empty city, either settlement taken without asking would show up in the
    // check below.
    card->varos->SetText(QString());
    TypeAndEnter(card->iranyitoszam, QStringLiteral("8245"));
    EXPECT_EQ(card->varos->Text(), QString());
    ASSERT_NE(card->PostalCodeList, nullptr);
    ASSERT_TRUE(card->PostalCodeList->isVisible());
    EXPECT_EQ(ListedTowns(card->PostalCodeList, QStringLiteral("8245")),
              (QStringList{QStringLiteral("Pécsely"), QStringLiteral("Vászoly")}));
    EXPECT_EQ(card->PostalCodeList->lista->CellText(card->PostalCodeList->lista->HighlightedRow(), 1).trimmed(),
              QStringLiteral("8245"))
        << "the list opens at the code";
    // The list opens on Pécsely, the first of the two rows for 8245, so one Down reaches Vászoly.
    QTest::keyClick(card->PostalCodeList->lista->Grid(), Qt::Key_Down);
    card->PostalCodeList->BtnRendben->click();
    // The chosen row reaches the city field when the card becomes active again.
    Activate(card);
    EXPECT_EQ(card->varos->Text(), QStringLiteral("Vászoly"));
    card->BtnRendbenClick();
    Partner stored{};
    ASSERT_TRUE(StoredPartner("V00032", stored)) << LastText().toStdString();
    // The unary plus makes a plain value of the member, so EXPECT_EQ takes no reference into the
    // record.
    EXPECT_EQ(+stored.irsz, 8245);
    EXPECT_EQ(GetText(stored.varos, 30), QStringLiteral("Vászoly"));
}

TEST_F(PartnerCardAddressTest, TheBankPanelShowsTheFullAccountAndItsIbanAndAWrongCheckDigitIsRefused)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    // The bank has to exist before the partner names it; otherwise leaving the bank field would
    // ask whether to create it.
    StoreBank("BK0041", QStringLiteral("11773016"));
    // Hungarian account numbers weight their digits 9, 7, 3, 1 in turn and need a sum divisible by
    // ten. Here 9+7+3+1+9+0+3+8 = 40 and the zeros add nothing; a last digit of 1 has weight 1 and
    // makes it 41, which fails.
    const QString good = QStringLiteral("1111101800000000");
    // The account's last digit is not its check digit: refused, by Enter and
    // by the save alike, the text kept for mending.
    const QString wrong = QStringLiteral("1111101800000001");
    StartNew(card, QStringLiteral("V00041"), QStringLiteral("Számlás V00041"));
    card->EUadoszam->SetText(QStringLiteral("HU12345676"));
    card->bank->SetText(QStringLiteral("BK0041"));
    ASSERT_TRUE(card->bank->OnExit(card->bank));
    // A full field goes on by itself, and Enter would: each is refused.
    size_t boxes = boxes_.Boxes().size();
    TypeAndEnter(card->bankszla, wrong);
    // Two boxes: the sixteenth digit fills the field and tries to leave it, then Enter tries
    // again.
    ASSERT_EQ(boxes_.Boxes().size(), boxes + 2) << Texts().join(u'|').toStdString();
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Hibás bankszámlaszám"))) << LastText().toStdString();
    EXPECT_EQ(FocusedControl(), card->bankszla) << "the field is not left";
    EXPECT_EQ(card->bankszla->Text(), wrong);
    boxes = boxes_.Boxes().size();
    card->BtnRendben->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes_.Boxes().size(), boxes + 1) << "said once at the save";
    EXPECT_EQ(FocusedControl(), card->bankszla);
    EXPECT_EQ(card->bankszla->Text(), wrong);
    EXPECT_EQ(card->nev->Text(), QStringLiteral("Számlás V00041")) << "nothing typed is lost";
    Partner stored{};
    EXPECT_FALSE(StoredPartner("V00041", stored)) << "nothing saved";
    // The bank list may still mend it.
    boxes = boxes_.Boxes().size();
    // Opening the bank list takes the user out of a field with a wrong account, yet it must raise
    // no message, or the list could not be used to mend it.
    card->BtnLista->click();
    ASSERT_NE(card->NationalBankList, nullptr);
    EXPECT_TRUE(card->NationalBankList->isVisible());
    EXPECT_EQ(boxes_.Boxes().size(), boxes);
    card->NationalBankList->BtnPardon->click();
    // Closing the list by its cancel button must leave the typed account alone, even after the
    // card has gone through a real activation and the one sent by Activate().
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    Activate(card);
    EXPECT_EQ(card->bankszla->Text(), wrong);

    // Mended, the account is taken and its IBAN shown.
    card->bankszla->SetText(QString());
    // The field is emptied first, as the sixteen wrong digits leave no room for typing. The box
    // count must then stay the same through both the full field and the Enter.
    boxes = boxes_.Boxes().size();
    TypeAndEnter(card->bankszla, good);
    EXPECT_EQ(boxes_.Boxes().size(), boxes);
    card->BtnRendbenClick();
    ASSERT_TRUE(StoredPartner("V00041", stored)) << LastText().toStdString();
    // Steps towards higher codes until the saved partner is shown. The limit of 50 ends the loop
    // if the record is not reached, and the assertion below then reports it.
    for (int step = 0; step < 50 && card->pkod->Text().trimmed() != QStringLiteral("V00041"); ++step)
        card->StepRecord(true);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("V00041"));
    // The IBAN is "HU", the check digits 42, the bank's giro code 11773016 and the sixteen digits
    // of the account, 28 characters together.
    EXPECT_EQ(card->BankPanel->text(),
              QStringLiteral("Bank/IBAN: 11773016-1111101800000000/HU42117730161111101800000000"));

    // An account stored wrong before is not saved again by a modification.
    Partner former = stored;
    // A copy of the saved partner under the next code, with the wrong account, written past the
    // card's check. It keeps the name "Számlás V00041", which the last assertions rely on.
    std::memcpy(former.kod, "V00042", 6);
    SplitBankAccount(wrong, former);
    Insert("UGYFEL07.BDT", former);
    // V00042 directly follows V00041 in code order, so one step is enough.
    card->StepRecord(true);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("V00042"));
    EXPECT_EQ(card->BankPanel->text(), QStringLiteral("Bank/IBAN: 11773016-1111101800000001")) << "no IBAN";
    card->BtnModosClick();
    card->nev->SetText(QStringLiteral("Átnevezett"));
    boxes = boxes_.Boxes().size();
    // Only the name was changed, but the save checks the account too and refuses the whole record.
    card->BtnRendbenClick();
    EXPECT_EQ(boxes_.Boxes().size(), boxes + 1);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Hibás bankszámlaszám"))) << LastText().toStdString();
    ASSERT_TRUE(StoredPartner("V00042", stored));
    // The stored record keeps its old name while the card still shows the new one, so the user can
    // mend the account without typing the rest again.
    EXPECT_EQ(GetText(stored.nev, 40), QStringLiteral("Számlás V00041")) << "nothing written";
    EXPECT_EQ(card->nev->Text(), QStringLiteral("Átnevezett"));
}

// The bank made on the fly from the partner card: its giro code, the first
// part of every IBAN of its partners, is refused with a failing check digit.
TEST_F(PartnerCardAddressTest, TheBankCardRefusesAGiroCodeWhoseCheckDigitFails)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("V00043"), QStringLiteral("Új bankos"));
    card->bank->SetText(QStringLiteral("BK0043"));
    // Leaving the field with an unknown bank code asks whether to create it, so the answer must be
    // waiting before OnExit is called.
    boxes_.Answer(mrYes);
    ASSERT_TRUE(card->bank->OnExit(card->bank));
    // LinkCards[1] is the card opened from the bank field; the collector's is at index 2.
    TLinkedPartnerForm* bankCard = card->LinkCards[1];
    ASSERT_TRUE(bankCard != nullptr && bankCard->isVisible());
    bankCard->nev->SetText(QStringLiteral("Minta Bank"));
    // With the weights 9, 7, 3, 1 the digits of 11773017 add up to 81, one too many; 11773016
    // below gives 80 and passes.
    bankCard->bankszla->SetText(QStringLiteral("11773017"));
    size_t boxes = boxes_.Boxes().size();
    bankCard->BtnRendben->click();
    ASSERT_EQ(boxes_.Boxes().size(), boxes + 1);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("Hibás bankszámlaszám"))) << LastText().toStdString();
    EXPECT_TRUE(bankCard->isVisible()) << "the card stays open";
    EXPECT_EQ(bankCard->bankszla->Text(), QStringLiteral("11773017"));
    Partner stored{};
    // The refused code must not leave a bank record behind, which the partner could then refer to.
    EXPECT_FALSE(StoredPartner("BK0043", stored));

    bankCard->bankszla->SetText(QStringLiteral("11773016"));
    boxes = boxes_.Boxes().size();
    bankCard->BtnRendben->click();
    EXPECT_EQ(boxes_.Boxes().size(), boxes) << LastText().toStdString();
    ASSERT_TRUE(StoredPartner("BK0043", stored)) << LastText().toStdString();
    // A bank stored with a giro code alone reads back as those eight digits, without a separator
    // or an account part.
    EXPECT_EQ(BankAccountText(stored), QStringLiteral("11773016"));
}

TEST_F(PartnerCardAddressTest, TheSiteDialogFillsTheCityFromThePostalCodeAndItsListOffersTwoSettlements)
{
    // Login and opening are written out here so that the teleph switch is set between them.
    LoggedIn();
    Sysr().teleph = true;
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("T00051"), QStringLiteral("Telepes"));
    // The partner is saved before a site is added, and the card must be showing it, since the site
    // is stored under that partner's code.
    card->BtnRendbenClick();
    card->StepRecord(false);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("T00051"));

    // Set inside the dialog's handler and checked after NewSite() returns, so the test also fails
    // if the dialog never came up or the list was not shown.
    bool offered = false;
    // The handler must be in place before NewSite(), which does not return until the modal dialog
    // closes. That also keeps the captured reference to offered valid while the handler runs.
    WhenModal<TTelepForm>([&offered, card](TTelepForm* dialog) {
        EXPECT_TRUE(card->geometry().contains(dialog->geometry().center())) << "centred on the card";
        dialog->nev->SetText(QStringLiteral("Raktártelep"));
        dialog->iranyszam->SetText(QStringLiteral("6720"));
        EXPECT_TRUE(dialog->iranyszam->OnExit(dialog->iranyszam));
        EXPECT_EQ(dialog->varosnev->Text(), QStringLiteral("Szeged"));
        // A code of two settlements offers the list at the code.
        dialog->iranyszam->SetText(QStringLiteral("8245"));
        EXPECT_TRUE(dialog->iranyszam->OnExit(dialog->iranyszam));
        ASSERT_NE(dialog->PostalCodeList, nullptr);
        offered = dialog->PostalCodeList->isVisible();
        // Szeged is left from the code 6720 before it; the ambiguous 8245 changes nothing until a
        // row is chosen.
        EXPECT_EQ(dialog->varosnev->Text(), QStringLiteral("Szeged")) << "nothing taken in silence";
        QCoreApplication::processEvents();
        TLstd* list = dialog->PostalCodeList->lista;
        EXPECT_EQ(list->CellText(list->HighlightedRow(), 1).trimmed(), QStringLiteral("8245"));
        // As on the partner card, the first of the two settlements is highlighted and Down moves
        // to the second.
        QTest::keyClick(list->Grid(), Qt::Key_Down);
        dialog->PostalCodeList->BtnRendben->click();
        QEvent activate(QEvent::WindowActivate);
        // The dialog takes the chosen town on its own activation event, sent here because the test
        // switches no windows by hand.
        QApplication::sendEvent(dialog, &activate);
        EXPECT_EQ(dialog->varosnev->Text(), QStringLiteral("Vászoly"));
        EXPECT_EQ(dialog->iranyszam->Text().trimmed(), QStringLiteral("8245"));
        // "&Lista" (F6) in the postal code opens the list again.
        SIOLastName() = dialog->iranyszam->objectName();
        // The list that opens depends on the last field's name, set just above because no key or
        // mouse moved the focus into the postal code.
        dialog->BtnListaClick();
        EXPECT_TRUE(dialog->PostalCodeList->isVisible());
        dialog->PostalCodeList->BtnPardon->click();
        // Saves the site and closes the dialog, which lets NewSite() return.
        dialog->BtnRendben->click();
    });
    card->NewSite();
    EXPECT_TRUE(offered);
    schema::TELEPH_Record site{};
    // The key is seven bytes: the six of the partner code and a site number byte of value 1.
    ASSERT_TRUE(Stored("TELEPH07.BDT", site, "T00051\x01", 7));
    EXPECT_EQ(GetText(site.nev, 40), QStringLiteral("Raktártelep"));
    EXPECT_EQ(+site.irsz, 8245);
    EXPECT_EQ(GetText(site.varos, 30), QStringLiteral("Vászoly"));
}

TEST_F(PartnerCardAddressTest, ACodeTypedInFullGoesOnToTheNameAndTheEnterEndingItStaysThere)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    card->BtnUjClick();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    card->pkod->Activate();
    ASSERT_TRUE(QTest::qWaitFor([card] { return FocusedControl() == card->pkod; }));
    // The sixth character fills the code field, and the focus moves to the name without an Enter.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("K00061"));
    QCoreApplication::processEvents();
    EXPECT_EQ(FocusedControl(), card->nev) << NameOf(FocusedControl());
    // A user who ends the code with Enter out of habit must not skip the name: this Enter is
    // swallowed, and the one after the typed name moves on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), card->nev) << "the Enter after a full code " << NameOf(FocusedControl());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Teljes Kft"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusedControl(), card->iranyitoszam) << NameOf(FocusedControl());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1011"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // The city was filled from 1011, so the focus passes over it to the street.
    EXPECT_EQ(FocusedControl(), card->utca) << NameOf(FocusedControl());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Fo utca 1."));
    card->BtnRendbenClick();
    Partner stored{};
    ASSERT_TRUE(StoredPartner("K00061", stored)) << LastText().toStdString();
    EXPECT_EQ(GetText(stored.nev, 40), QStringLiteral("Teljes Kft"));
    EXPECT_EQ(+stored.irsz, 1011);
    // Budapest was not typed; it comes from the postal code and must be stored like typed text.
    EXPECT_EQ(GetText(stored.varos, 30), QStringLiteral("Budapest"));
    EXPECT_EQ(GetText(stored.utca, 30), QStringLiteral("Fo utca 1."));
}

TEST_F(PartnerCardAddressTest, EnterWalksTheBankAndTheCollectorCardsInTheirVisualOrder)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("V00071"), QStringLiteral("Kapcsolt"));
    const struct {
        TSuperIO* field;
        const char* code;
        // Index of the linked card in LinkCards that this field opens.
        int link;
        // True when the walk includes the address and account fields, as on the bank's card.
        bool address;
    } cases[] = {{card->bank, "BK0071", 1, true}, {card->Gy1, "GY0071", 2, false}};
    for (const auto& c : cases) {
        c.field->SetText(QString::fromLatin1(c.code));
        // Neither code is stored, so leaving the field asks about creating it and the queued yes
        // opens the linked card.
        boxes_.Answer(mrYes);
        ASSERT_TRUE(c.field->OnExit(c.field));
        auto* linked = card->LinkCards[c.link];
        ASSERT_TRUE(linked != nullptr && linked->isVisible()) << c.code;
        linked->activateWindow();
        std::vector<QWidget*> order{linked->tipus, linked->nev};
        if (c.address)
            order.insert(order.end(), {linked->irsz, linked->varos, linked->utca, linked->bankszla});
        // The kind controls come next in array order, so the walk also checks that Kinds follows
        // the visual order.
        order.insert(order.end(), std::begin(linked->Kinds), std::end(linked->Kinds));
        // The first control stands at the end again: Enter on the last one must wrap round to the
        // start.
        order.push_back(linked->tipus);
        ExpectWalk(Qt::Key_Return, order);
        // Closes the linked card without saving, so the second case begins with the partner card
        // free again.
        linked->reject();
    }
}

} // namespace
