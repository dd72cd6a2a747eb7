// The partner card FKV5 through the main menu's services: creating and
// changing partners, the field checks, the paying centre and collectors made
// from their fields, the repairs on display and another workstation's edit.
#include "app/frames/functions/Openers.h"
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/partnercard/TLinkedPartnerForm.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "app/masterdata/partnercard/TTelepForm.h"
#include "app/picklists/common/TBorvikaSIO.h"
#include "app/picklists/common/TCodeNameLista.h"
#include "app/picklists/common/TFormRaktar.h"
#include "app/picklists/common/TLevCimForm.h"
#include "app/picklists/common/TMuszamLis.h"
#include "app/picklists/common/TRecordPickForm.h"
#include "app/picklists/partners/UgyfLis.h"
#include "app/records/partners/PartnerRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"
#include "schema/records/BANKXX.h"
#include "schema/records/IRSZAM.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/masterdata/cards/PartnerCardFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QCollator>
#include <QLocale>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <cstring>
#include <QTreeWidget>

namespace {

using ledger::GetText;
using Partner = schema::UGYFEL_Record;

// The tests act through the card's own handlers, so nothing happens by focus alone: after SetText
// a test calls OnExit itself to run a field's check. Box answers are queued in boxes_ before the
// call that asks, and LastText gives the message that came last. Where a refusal is expected, the
// stored file is compared as well as the message.
class PartnerCardTest : public PartnerCardFixture {
protected:
    // The outcome of the save is not checked here. Callers also use this for saves that must be
    // refused, so a test that depends on success has to look at Mode or at the stored record
    // afterwards.
    void Create(TPartner* card, const QString& code, const QString& name)
    {
        StartNew(card, code, name);
        card->BtnRendbenClick();
    }

    // A paying centre not yet in the master, made from its field: the
    // question is answered yes and the centre's card comes up.
    TFizetoKozpont* NewPayingCentre(TPartner* card, const QString& code)
    {
        card->fizkozp->SetText(code);
        // The answer has to be waiting before OnExit runs, because the question comes up inside
        // that call. OnExit returns true although the centre is not stored yet; the card just
        // opened is what stores it.
        boxes_.Answer(mrYes);
        EXPECT_TRUE(card->fizkozp->OnExit(card->fizkozp));
        return ShownCard<TFizetoKozpont>(card, 0);
    }

    // The companion card of a link (in the buttons' order), shown beside
    // the partner card, which still takes input.
    template <class T>
    static T* ShownCard(TPartner* card, int link)
    {
        // The tests use link 0 for the paying centre, 1 for the bank and 2 for the first
        // collector. The cast gives null both for a slot that is still empty and for a card of
        // another type, so a wrong link index fails here.
        auto* shown = qobject_cast<T*>(card->LinkCards[link]);
        // EXPECT is used because the ASSERT macros of GoogleTest return without a value and so do
        // not compile in a function that returns a pointer.
        EXPECT_TRUE(shown != nullptr && shown->isVisible() && !shown->isModal());
        // A hidden card is handed back as null, so the caller's ASSERT_NE stops the test before it
        // types into a card nobody sees. A modal card is only reported above and still returned.
        return shown != nullptr && shown->isVisible() ? shown : nullptr;
    }
};

TEST_F(PartnerCardTest, APartnerIsCreatedChangedAndADuplicateCodeRefused)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("P00001"), QStringLiteral("Kovács és Társa Kft."));
    card->varos->SetText(QStringLiteral("Győr"));
    card->adoszam->SetText(QStringLiteral("12345678-2-08"));
    // Box 4 of the partner card stands for bit 4 of kapcs, so the record below must hold 1 << 4 =
    // 16. The boxes of the paying centre's card do not follow this: there box 4 is stored as 8.
    card->Kinds[4]->setChecked(true);
    card->BtnRendbenClick();
    // Going back to Browsing is the sign of a completed save; a refused one stays in NewRecord.
    // The last message is printed on failure because it usually tells why.
    EXPECT_EQ(card->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
    Partner partner{};
    ASSERT_TRUE(StoredPartner("P00001", partner));
    EXPECT_EQ(GetText(partner.nev, 40), QStringLiteral("Kovács és Társa Kft."));
    EXPECT_EQ(GetText(partner.varos, 30), QStringLiteral("Győr"));
    EXPECT_EQ(partner.kapcs, 16);
    EXPECT_EQ(partner.ervenyes, 1);

    // The copy covers the records of the whole file, so the comparison after the refused save also
    // catches a change to some other partner, not just a second P00001.
    const auto before = Dump("UGYFEL07.BDT", sizeof(Partner));
    Create(card, QStringLiteral("P00001"), QStringLiteral("Másik"));
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (P00001)"));
    EXPECT_EQ(Dump("UGYFEL07.BDT", sizeof(Partner)), before) << "nothing written";
    // The refused partner stays open for correction, which is why the card has to be cancelled
    // before it can step through the stored records.
    EXPECT_EQ(card->Mode(), TMasterDataForm::NewRecord);
    card->BtnPardonClick();

    // Its own tax number gives no warning while it is changed.
    card->StepRecord(false);
    // Checked before the change begins, so that a step landing on another partner stops the test
    // instead of editing the wrong record.
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("P00001"));
    card->BtnModosClick();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);
    // LastText would still return the duplicate message from above, so silence can be shown only
    // by counting: the number of boxes must be the same after the check as before it.
    const size_t boxes = boxes_.Boxes().size();
    card->adoszam->OnExit(card->adoszam);
    EXPECT_EQ(boxes_.Boxes().size(), boxes);
    card->utca->SetText(QStringLiteral("Fő utca 1."));
    card->BtnRendbenClick();
    ASSERT_TRUE(StoredPartner("P00001", partner));
    EXPECT_EQ(GetText(partner.utca, 30), QStringLiteral("Fő utca 1."));

    // Another partner's tax number is named.
    Create(card, QStringLiteral("P00002"), QStringLiteral("Második"));
    // P00002 was saved without a tax number and is now given the one P00001 holds. The warning
    // names the owner by its name, not by its code, and the cancel at the end leaves P00002 as it
    // was stored.
    card->BtnModosClick();
    card->adoszam->SetText(QStringLiteral("12345678-2-08"));
    card->adoszam->OnExit(card->adoszam);
    EXPECT_EQ(LastText(), QStringLiteral("Az adószámmal a következő partner rendelkezik: (Kovács és Társa Kft.)"));
    card->BtnPardonClick();
}

TEST_F(PartnerCardTest, ACreditLimitAbove65535IsRefusedAndNothingStored)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("HL0001"), QStringLiteral("Hitel"));
    // 70000 lies above 65535, the largest unsigned 16-bit number. Cut to 16 bits it would turn
    // into 70000 - 65536 = 4464, a believable but wrong limit, so it must be refused rather than
    // stored.
    card->hlimit->SetAsDouble(70000);
    EXPECT_FALSE(card->hlimit->OnExit(card->hlimit));
    EXPECT_EQ(LastText(), QStringLiteral("Érvénytelen adat! (min. 0, max. 65535 lehet)"));
    // The save is clicked with 70000 still in the field. A user can reach the button after a
    // failed field check, so the save has to refuse the value by itself.
    card->BtnRendbenClick();
    Partner partner{};
    EXPECT_FALSE(StoredPartner("HL0001", partner));
    EXPECT_EQ(card->Mode(), TMasterDataForm::NewRecord);
}

TEST_F(PartnerCardTest, TheTermsListControlCurrencyAndMarksAreStoredAndShownOnReopening)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("T00001"), QStringLiteral("Feltételes"));
    card->NATO->setChecked(true);
    card->EVA->setChecked(true);
    card->KonszTip->SetItemIndex(2);
    card->tipus->SetAsDouble(12);
    card->deviza->SetText(QStringLiteral("EUR"));
    card->fizmodnevek->SetItemIndex(4);
    card->FizHatTip->SetItemIndex(1);
    card->fizhat->SetAsDouble(30);
    card->HlimitNap->SetAsDouble(10);
    card->BtnRendbenClick();
    Partner partner{};
    ASSERT_TRUE(StoredPartner("T00001", partner)) << LastText().toStdString();
    EXPECT_EQ(partner.nato, 1);
    EXPECT_EQ(partner.eva, 1);
    EXPECT_EQ(partner.konsztip, 2);
    EXPECT_EQ(partner.tipus, 12);
    // The currency is three characters with no terminating zero, so the length is given and
    // exactly those bytes are compared.
    EXPECT_EQ(QByteArray(partner.deviza, 3), QByteArray("EUR"));
    EXPECT_EQ(partner.fizmod, 4);
    EXPECT_EQ(partner.fizhattip, 1);
    EXPECT_EQ(partner.fizhat, 30);
    EXPECT_EQ(partner.hlimitnap, 10);
    card->close();

    // Run is called directly instead of Card(), since Card() would log in a second time. The card
    // opened again has to fill its fields from the stored record, not from what was typed before.
    card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    // The limit of 100 steps keeps a card that stops at the end of the file from looping for ever.
    // The ASSERT after the loop tells a partner found from a search given up.
    for (int step = 0; step < 100 && card->pkod->Text().trimmed() != QStringLiteral("T00001"); ++step)
        card->StepRecord(true);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("T00001"));
    EXPECT_TRUE(card->NATO->isChecked());
    EXPECT_TRUE(card->EVA->isChecked());
    EXPECT_FALSE(card->NATO->isEnabled()) << "browsing";
    EXPECT_EQ(card->KonszTip->Text(), QStringLiteral("2 - Tagvállalat"));
    EXPECT_EQ(card->tipus->Text().trimmed(), QStringLiteral("12"));
    EXPECT_EQ(card->deviza->Text(), QStringLiteral("EUR"));
    EXPECT_EQ(card->fizmodnevek->Text(), QStringLiteral("4 - Átutalási megbízás"));
    EXPECT_EQ(card->FizHatTip->Text(), QStringLiteral("Teljesítés"));
    EXPECT_EQ(card->HlimitNap->Text().trimmed(), QStringLiteral("10"));

    // A change keeps what it does not touch.
    card->BtnModosClick();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);
    card->NATO->setChecked(false);
    // Only the NATO box and the payment mode are changed. EVA and konsztip are then read back to
    // show that the save carries over the values that were not touched.
    card->fizmodnevek->SetItemIndex(10);
    card->BtnRendbenClick();
    ASSERT_TRUE(StoredPartner("T00001", partner));
    EXPECT_EQ(partner.nato, 0);
    EXPECT_EQ(partner.eva, 1);
    EXPECT_EQ(partner.fizmod, 10);
    EXPECT_EQ(partner.konsztip, 2);
}

TEST_F(PartnerCardTest, TheWarehouseJobNumberIdentifierAndConsigneeAreCheckedAndStored)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    // This partner is saved with no kind box ticked, and the Stock field accepts it below. The
    // field's check is thus wider than the warehouse chooser, which lists only partners marked as
    // warehouses.
    Create(card, QStringLiteral("R00001"), QStringLiteral("Raktár"));
    // The switch is on while AZ-1 must be refused as a duplicate and is put back after the save.
    // Only EXPECT checks stand between the two, so a failure on the way cannot return early and
    // leave it on.
    Sysr().pegyedi = true;
    StartNew(card, QStringLiteral("E00001"), QStringLiteral("Egyéb"));
    card->Lkod->SetText(QStringLiteral("AZ-1"));
    card->BtnRendbenClick();

    StartNew(card, QStringLiteral("E00002"), QStringLiteral("Második"));
    // An unknown job number keeps its text and fails the check, so the user must correct it. An
    // empty one passes, as the next check shows.
    card->munkaszam->SetText(QStringLiteral("NINCS"));
    EXPECT_FALSE(card->munkaszam->OnExit(card->munkaszam));
    EXPECT_EQ(LastText(), QStringLiteral("A munkaszám hiányzik a törzsből (NINCS)"));
    card->munkaszam->SetText(QString());
    EXPECT_TRUE(card->munkaszam->OnExit(card->munkaszam));
    card->Lkod->SetText(QStringLiteral("AZ-1"));
    EXPECT_FALSE(card->Lkod->OnExit(card->Lkod));
    EXPECT_EQ(LastText(), QStringLiteral("A partner idegen azonosítója nem egyedi (AZ-1)"));
    // The same field must accept a free identifier after refusing a taken one, which shows that
    // the refusal hangs on the value and leaves no lasting mark on the field.
    card->Lkod->SetText(QStringLiteral("AZ-2"));
    EXPECT_TRUE(card->Lkod->OnExit(card->Lkod));
    card->Stock->SetText(QStringLiteral("R00001"));
    EXPECT_TRUE(card->Stock->OnExit(card->Stock));
    EXPECT_EQ(card->Stock->PostScript(), QStringLiteral("Raktár"));
    // Unlike the job number, an unknown consignee does not hold the user: OnExit returns true and
    // the field is cleared. It is then stored as six blanks, the form of an empty code in the
    // record.
    card->bizomanyos->SetText(QStringLiteral("XXXXXX"));
    EXPECT_TRUE(card->bizomanyos->OnExit(card->bizomanyos));
    EXPECT_TRUE(card->bizomanyos->Text().trimmed().isEmpty()) << "an unknown consignee is emptied";
    card->BtnRendbenClick();
    Sysr().pegyedi = false;

    Partner partner{};
    ASSERT_TRUE(StoredPartner("E00002", partner)) << LastText().toStdString();
    EXPECT_EQ(QByteArray(partner.raktar, 6), QByteArray("R00001"));
    EXPECT_EQ(GetText(partner.lkod, 15), QStringLiteral("AZ-2"));
    EXPECT_EQ(QByteArray(partner.bizomanyos, 6), QByteArray("      "));
    EXPECT_EQ(GetText(partner.muszam, 12), QString());
    for (int step = 0; step < 100 && card->pkod->Text().trimmed() != QStringLiteral("E00002"); ++step)
        card->StepRecord(false);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("E00002"));
    EXPECT_EQ(card->Stock->PostScript(), QStringLiteral("Raktár"));
    EXPECT_EQ(card->Lkod->Text().trimmed(), QStringLiteral("AZ-2"));
}

TEST_F(PartnerCardTest, TheWarehouseJobNumberAndConsigneeListsFillTheirFieldsWhenTheCardIsActiveAgain)
{
    LoggedIn();
    const auto partner = [](const char* code, const QString& name, uint8_t kind) {
        Partner record{};
        // The text fields are padded with blanks, so the record starts as all blanks. That also
        // puts blank bytes into the number fields, which is why kapcs and ervenyes are given real
        // values afterwards.
        std::memset(&record, ' ', sizeof record);
        // The code fills its six bytes exactly and has no terminating zero; a shorter code would
        // have to be padded by the caller.
        std::memcpy(record.kod, code, 6);
        ledger::PutText(record.nev, 40, name);
        record.kapcs = kind;
        record.ervenyes = 1;
        return record;
    };
    Insert("UGYFEL07.BDT", partner("A00001", QStringLiteral("Első partner"), 0));
    Insert("UGYFEL07.BDT", partner("B00001", QStringLiteral("Bizományos"), 0));
    Insert("UGYFEL07.BDT", partner("R00001", QStringLiteral("Központi raktár"), partner_kind::kWarehouse));
    for (const auto& [code, name] : {std::pair{"M1", "Első munka"}, std::pair{"M2", "Második munka"}}) {
        schema::MUSZAM_Record job{};
        std::memset(&job, ' ', sizeof job);
        ledger::PutText(job.kod, 12, QString::fromLatin1(code));
        ledger::PutText(job.nev, 40, QString::fromUtf8(name));
        job.stat = 1;
        Insert("MUSZAM07.BDT", job);
    }
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("P00009"), QStringLiteral("Vevő"));
    for (TSuperIO* field : {card->Stock, card->munkaszam, card->Lkod, card->bizomanyos}) {
        // Entering the name first turns the list button off. Without that step the button could
        // still be on from the previous field, and the check would pass without this field having
        // done anything.
        card->nev->OnEnter(card->nev);
        ASSERT_FALSE(card->BtnLista->isEnabled());
        field->OnEnter(field);
        EXPECT_TRUE(card->BtnLista->isEnabled()) << field->objectName().toStdString();
    }

    // The job-number list opens at the typed job number.
    card->munkaszam->SetText(QStringLiteral("M2"));
    // BtnListaClick picks the list by the field entered last, whose name is kept in SIOLastName.
    // The test clicks without moving the focus, so it has to set that name itself.
    SIOLastName() = card->munkaszam->objectName();
    card->BtnListaClick();
    ASSERT_NE(card->JobList, nullptr);
    ASSERT_TRUE(card->JobList->isVisible());
    ASSERT_FALSE(card->JobList->isModal());
    // The field is emptied after the list has opened, so an M2 found there later can come only
    // from the list's choice and not from the typing.
    card->munkaszam->SetText(QString());
    card->JobList->BtnRendben->click();
    // The OK button of the list does not have to fill the field. The card takes the choice when it
    // becomes active again, so each list test activates the card before it looks at the field.
    Activate(card);
    EXPECT_EQ(card->munkaszam->Text().trimmed(), QStringLiteral("M2"));
    EXPECT_EQ(card->munkaszam->PostScript(), QStringLiteral("Második munka"));
    EXPECT_TRUE(card->munkaszam->OnExit(card->munkaszam));

    // The consignee: the partner list at the typed code.
    card->bizomanyos->SetText(QStringLiteral("B"));
    SIOLastName() = card->bizomanyos->objectName();
    card->BtnListaClick();
    ASSERT_NE(card->PartnerList, nullptr);
    ASSERT_TRUE(card->PartnerList->isVisible());
    card->PartnerList->BtnRendben->click();
    Activate(card);
    EXPECT_EQ(card->bizomanyos->Text().trimmed(), QStringLiteral("B00001"));
    EXPECT_EQ(card->bizomanyos->PostScript(), QStringLiteral("Bizományos"));
    // The same partner list can also load a partner into the card. While a new partner is being
    // entered, its choice must go to the consignee field and leave the typed code alone.
    EXPECT_EQ(card->pkod->Text().trimmed(), QStringLiteral("P00009")) << "the card keeps its own partner";

    // The warehouse chooser lists the warehouses only; its choice waits
    // while the payment mode was entered last.
    SIOLastName() = card->Stock->objectName();
    card->BtnListaClick();
    ASSERT_NE(card->WarehouseList, nullptr);
    ASSERT_TRUE(card->WarehouseList->isVisible());
    ASSERT_FALSE(card->WarehouseList->isModal());
    // The row stays -1 when the warehouse is not listed, and the ASSERT below then stops the test
    // before an invalid row is selected. The loop runs through every row, so a partner that is not
    // a warehouse is caught wherever it stands.
    int warehouseRow = -1;
    for (int i = 0; i < card->WarehouseList->lista->ItemCount(); ++i) {
        const QString code = card->WarehouseList->lista->ItemText(i, 0).trimmed();
        EXPECT_NE(code, QStringLiteral("B00001")) << "not a warehouse";
        if (code == QStringLiteral("R00001"))
            warehouseRow = i;
    }
    ASSERT_GE(warehouseRow, 0);
    card->WarehouseList->lista->SetItemIndex(warehouseRow);
    card->WarehouseList->BtnRendben->click();
    // With the payment mode as the field entered last, the activation takes nothing, but it does
    // not lose the choice either: after the name is set back to Stock, the next activation fills
    // the field.
    SIOLastName() = card->fizmodnevek->objectName();
    Activate(card);
    EXPECT_TRUE(card->Stock->Text().trimmed().isEmpty());
    SIOLastName() = card->Stock->objectName();
    Activate(card);
    EXPECT_EQ(card->Stock->Text().trimmed(), QStringLiteral("R00001"));
    EXPECT_EQ(card->Stock->PostScript(), QStringLiteral("Központi raktár"));
    Activate(card);
    // Two more activations, one with the field full and one with it empty, must not bring the
    // choice back. If it were kept, a code the user deletes would return whenever the window is
    // activated.
    card->Stock->SetText(QString());
    Activate(card);
    EXPECT_TRUE(card->Stock->Text().trimmed().isEmpty()) << "a choice is taken once";
    // The code is typed again because the check above left the field empty and the save must store
    // a warehouse.
    card->Stock->SetText(QStringLiteral("R00001"));

    card->BtnRendbenClick();
    Partner stored{};
    ASSERT_TRUE(StoredPartner("P00009", stored)) << LastText().toStdString();
    EXPECT_EQ(QByteArray(stored.raktar, 6), QByteArray("R00001"));
    EXPECT_EQ(QByteArray(stored.bizomanyos, 6), QByteArray("B00001"));
    EXPECT_EQ(GetText(stored.muszam, 12), QStringLiteral("M2"));

    // In the browse state every field's list is the partner list.
    SIOLastName() = card->Lkod->objectName();
    // The list is hidden first, so that being visible afterwards can come only from this click.
    card->PartnerList->hide();
    card->BtnListaClick();
    EXPECT_TRUE(card->PartnerList->isVisible());
}

TEST_F(PartnerCardTest, TheTransferTypesAndTheEdiIdentifierAreStoredAndAnUnlistedTermKept)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("D00001"), QStringLiteral("Adatátvitel"));
    // The count is checked first because item() gives null past the end of the list, and items 1
    // and 12 are used without a further test.
    ASSERT_EQ(card->BizTipBox->count(), 15);
    card->BizTipBox->item(1)->setCheckState(Qt::Checked);
    card->BizTipBox->item(12)->setCheckState(Qt::Checked);
    // A number of 13 digits does not fit in 32 bits. A double holds whole numbers exactly up to
    // 2^53, about 9 * 10^15, so the comparison after the save can ask for equality.
    card->EdiAzon->SetAsDouble(5999999999999.0);
    card->BtnRendbenClick();
    Partner partner{};
    ASSERT_TRUE(StoredPartner("D00001", partner)) << LastText().toStdString();
    EXPECT_EQ(Unpacked(partner.bizkuld), (1 << 1) | (1 << 12));
    EXPECT_EQ(Unpacked(partner.ediazon), 5999999999999.0);

    // A delivery term of another installation survives a change.
    ChangeElsewhere<Partner>("UGYFEL07.BDT", "D00001", 6, [](Partner& stored) {
        std::memcpy(stored.paritas, "ZZZ", 3);
        stored.fuvar = 77;
    });
    // The condition is tested before each step, so a card that already shows D00001 does not move
    // at all.
    for (int step = 0; step < 100 && card->pkod->Text().trimmed() != QStringLiteral("D00001"); ++step)
        card->StepRecord(false);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("D00001"));
    EXPECT_EQ(card->BizTipBox->item(12)->checkState(), Qt::Checked);
    card->BtnModosClick();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);
    card->BizTipBox->item(1)->setCheckState(Qt::Unchecked);
    card->BtnRendbenClick();
    ASSERT_TRUE(StoredPartner("D00001", partner));
    EXPECT_EQ(Unpacked(partner.bizkuld), 1 << 12);
    // Neither value is one the drop-downs offer. Storing whatever line the drop-down falls back to
    // would wipe them out, although the user changed only a transfer type.
    EXPECT_EQ(QByteArray(partner.paritas, 3), QByteArray("ZZZ"));
    EXPECT_EQ(partner.fuvar, 77);
}

// The payment terms' drop-downs by keys: a key picks the line it begins.
TEST_F(PartnerCardTest, ThePaymentModeAndTypeAreChosenByTheirKeys)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    // Qt gives the keyboard focus only inside an active window, so the keys below would go nowhere
    // if the card were not active yet.
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    card->BtnUjClick();
    // Both fields must first show that they can take the focus in a new record. Otherwise a failed
    // key press could not be told from a field that was never reached.
    for (TSuperIO* field : {card->fizmodnevek, card->FizHatTip}) {
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); })) << field->objectName().toStdString();
    }
    card->fizmodnevek->setFocus();
    QTest::keyClick(card->fizmodnevek, '4');
    EXPECT_EQ(card->fizmodnevek->Text(), QStringLiteral("4 - Átutalási megbízás"));
    card->FizHatTip->setFocus();
    QTest::keyClick(card->FizHatTip, 'E');
    EXPECT_EQ(card->FizHatTip->Text(), QStringLiteral("Egyedi"));
}

TEST_F(PartnerCardTest, AByteFieldAbove255IsRefusedAndNothingStored)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    // These three numbers share one limit, the range of a byte. Cut to a byte, 256 would be stored
    // as 0, so the value just past the limit is the telling one.
    for (TSuperIO* field : {card->tipus, card->fizhat, card->HlimitNap}) {
        SCOPED_TRACE(field->objectName().toStdString());
        card->BtnUjClick();
        card->pkod->SetText(QStringLiteral("B00001"));
        card->nev->SetText(QStringLiteral("Bájt"));
        field->SetAsDouble(256);
        EXPECT_FALSE(field->OnExit(field));
        EXPECT_EQ(LastText(), QStringLiteral("Érvénytelen adat! (min. 0, max. 255 lehet)"));
        // The save is tried although the field check has failed, because it must refuse the value
        // without relying on that check.
        card->BtnRendbenClick();
        Partner partner{};
        EXPECT_FALSE(StoredPartner("B00001", partner));
        EXPECT_EQ(card->Mode(), TMasterDataForm::NewRecord);
        // The highest allowed value must pass, which fixes the limit exactly between 255 and 256.
        field->SetAsDouble(255);
        EXPECT_TRUE(field->OnExit(field));
        // Cancelling keeps B00001 out of the file. The next round uses the same code and expects
        // to find no such partner.
        card->BtnPardonClick();
    }
}

TEST_F(PartnerCardTest, AfterThePaymentModeOnlyThePartnerListsChoiceIsTaken)
{
    LoggedIn();
    schema::UGYFEL_Record linked{};
    std::memset(&linked, ' ', sizeof linked);
    // The code is five characters long, so a blank is written to fill the six bytes of the field.
    std::memcpy(linked.kod, "BANK1 ", 6);
    ledger::PutText(linked.nev, 40, QStringLiteral("Első Bank"));
    linked.kapcs = partner_kind::kBank;
    linked.ervenyes = 1;
    Insert("UGYFEL07.BDT", linked);
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    Create(card, QStringLiteral("P00001"), QStringLiteral("Vevő"));
    ASSERT_EQ(card->Mode(), TMasterDataForm::Browsing);
    for (int step = 0; step < 100 && card->pkod->Text().trimmed() != QStringLiteral("P00001"); ++step)
        card->StepRecord(true);
    card->BtnModosClick();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);

    SIOLastName() = card->bank->objectName();
    card->BtnListaClick();
    ASSERT_NE(card->BankList, nullptr);
    card->BankList->lista->SetItemIndex(0);
    card->BankList->BtnRendben->click();
    // The bank's choice is held back while the payment mode is the last field and is taken as soon
    // as another field is named, here the payment type. The partner list below is tried under the
    // same condition and must not wait.
    SIOLastName() = card->fizmodnevek->objectName();
    Activate(card);
    EXPECT_TRUE(card->bank->Text().trimmed().isEmpty()) << "held while the payment mode was entered last";
    SIOLastName() = card->FizHatTip->objectName();
    Activate(card);
    EXPECT_EQ(card->bank->Text().trimmed(), QStringLiteral("BANK1"));
    card->BtnPardonClick();

    // The partner list always.
    ASSERT_EQ(card->Mode(), TMasterDataForm::Browsing);
    SIOLastName() = card->pkod->objectName();
    card->BtnListaClick();
    ASSERT_NE(card->PartnerList, nullptr);
    ASSERT_TRUE(card->PartnerList->isVisible());
    // Rows count from 1 here: Home goes to the first, and row - 1 presses of Down reach the wanted
    // one. For row 3 that makes two presses.
    const int row = RowOf(card->PartnerList, QStringLiteral("BANK1"));
    ASSERT_GT(row, 0);
    QTest::keyClick(card->PartnerList->lista->Grid(), Qt::Key_Home);
    for (int i = 1; i < row; ++i)
        QTest::keyClick(card->PartnerList->lista->Grid(), Qt::Key_Down);
    card->PartnerList->BtnRendben->click();
    // The payment mode is again the last field, as it was when the bank had to wait. This time one
    // activation is enough, and the card moves to the partner chosen.
    SIOLastName() = card->fizmodnevek->objectName();
    Activate(card);
    EXPECT_EQ(card->pkod->Text().trimmed(), QStringLiteral("BANK1"));
}

TEST_F(PartnerCardTest, APayingCentreIsMadeFromItsFieldAndNoToANewCollectorEmptiesIt)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("V00001"), QStringLiteral("Vevő"));
    auto* centre = NewPayingCentre(card, QStringLiteral("FK0001"));
    ASSERT_NE(centre, nullptr);
    // The title carries the name typed on the partner card, which has not been saved at this
    // point.
    EXPECT_EQ(centre->windowTitle(), QStringLiteral("Fizető központ [Vevő]"));
    // The code is the one typed in the link field, so it cannot be altered here. A different code
    // would leave the partner pointing at a centre that was not made.
    EXPECT_FALSE(centre->kod->isEnabled());
    EXPECT_TRUE(centre->Kinds[4]->isChecked()) << "the paying-centre box";
    centre->nev->SetText(QStringLiteral("Központi pénztár"));
    centre->fizhat->SetText(QStringLiteral("15"));
    centre->fizmod->SetItemIndex(4);
    centre->BtnRendbenClick();
    EXPECT_FALSE(centre->isVisible());
    // The centre is already stored, but the partner card learns its name only on this activation.
    Activate(card);
    EXPECT_EQ(card->fizkozp->Text().trimmed(), QStringLiteral("FK0001"));
    EXPECT_EQ(card->fizkozp->PostScript(), QStringLiteral("Központi pénztár"));
    card->Gy1->SetText(QStringLiteral("GY0001"));
    // Answering no still lets the user leave the field. The code is cleared, so the partner is not
    // saved with a link to a collector that does not exist.
    boxes_.Answer(mrNo);
    EXPECT_TRUE(card->Gy1->OnExit(card->Gy1));
    EXPECT_EQ(card->Gy1->Text().trimmed(), QString());
    card->BtnRendbenClick();

    Partner stored{};
    ASSERT_TRUE(StoredPartner("FK0001", stored));
    // The paying centre is stored as 8, although its box stands at index 4 on this card. The place
    // of a box must not be taken for its bit.
    EXPECT_EQ(stored.kapcs, 8);
    EXPECT_EQ(GetText(stored.nev, 40), QStringLiteral("Központi pénztár"));
    EXPECT_EQ(stored.fizhat, 15);
    EXPECT_EQ(stored.fizmod, 4);
    Partner partner{};
    ASSERT_TRUE(StoredPartner("V00001", partner));
    EXPECT_EQ(QByteArray(partner.fizkozp, 6), QByteArray("FK0001"));
    EXPECT_EQ(QByteArray(partner.gy1, 6), QByteArray("      "));
    EXPECT_FALSE(StoredPartner("GY0001", stored));
}

TEST_F(PartnerCardTest, TheCompanionCardsListsFillThePostalCodeAndTheBank)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    {
        // The block around these inserts ends the TTopFile objects before the card's lists come to
        // read the same files.
        CreateRecordFile(ProgramDir(), QStringLiteral("IRSZAM.BDT"));
        TTopFile postalCodes(QStringLiteral("program"), QStringLiteral("IRSZAM.BDT"), 0, nullptr);
        for (const auto& [code, town] : {std::pair{"1051", "Budapest"}, std::pair{"6720", "Szeged"}}) {
            schema::IRSZAM_Record row;
            std::memset(&row, ' ', sizeof row);
            std::memcpy(row.irsz, code, 4);
            // Only the letters of the town are copied, without the terminating zero, so the rest
            // of the field keeps the blanks written by memset.
            std::memcpy(row.varos, town, std::strlen(town));
            uint8_t key[engine::kMaxKeyLength] = {};
            ASSERT_TRUE(QuietOp(postalCodes, engine::op::kInsert, &row, sizeof row, 0, key));
        }
        TTopFile banks(QStringLiteral("program"), QStringLiteral("BANKXX.BDT"), 0, nullptr);
        schema::BANKXX_Record bank;
        std::memset(&bank, ' ', sizeof bank);
        std::memcpy(bank.kod, "11773016", 8);
        ledger::PutText(bank.nev, 40, QStringLiteral("Minta Bank"));
        uint8_t key[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(QuietOp(banks, engine::op::kInsert, &bank, sizeof bank, 0, key));
    }
    StartNew(card, QStringLiteral("V00003"), QStringLiteral("Vevő"));

    // The paying centre: a postal code chosen in its list.
    auto* centre = NewPayingCentre(card, QStringLiteral("FK0003"));
    ASSERT_NE(centre, nullptr);
    centre->nev->SetText(QStringLiteral("Pénztár"));
    // The companion cards also choose their list by SIOLastName, so the name must be that of the
    // companion's own field before its button is clicked.
    SIOLastName() = centre->irsz->objectName();
    ASSERT_TRUE(centre->BtnLista->isEnabled());
    centre->BtnLista->click();
    ASSERT_NE(centre->PostalCodeList, nullptr);
    ASSERT_TRUE(centre->PostalCodeList->isVisible());
    // The list starts at 1051, so one press of Down moves to 6720. Choosing the second line shows
    // that the selection counts and not just the first record.
    QTest::keyClick(centre->PostalCodeList->lista->Grid(), Qt::Key_Down);
    centre->PostalCodeList->BtnRendben->click();
    Activate(centre);
    EXPECT_EQ(centre->irsz->Text().trimmed(), QStringLiteral("6720"));
    EXPECT_EQ(centre->varos->Text(), QStringLiteral("Szeged"));
    // The list fills the code and the town only. The bank's list below does replace the name,
    // because there the name comes from the chosen bank.
    EXPECT_EQ(centre->nev->Text(), QStringLiteral("Pénztár")) << "the typed name stays";
    centre->BtnRendbenClick();
    Activate(card);

    // The bank: the national bank's name and giro code.
    card->bank->SetText(QStringLiteral("BK0003"));
    boxes_.Answer(mrYes);
    EXPECT_TRUE(card->bank->OnExit(card->bank));
    auto* bank = ShownCard<TBankForm>(card, 1);
    ASSERT_NE(bank, nullptr);
    SIOLastName() = bank->bankszla->objectName();
    bank->BtnLista->click();
    ASSERT_NE(bank->NationalBankList, nullptr);
    ASSERT_TRUE(bank->NationalBankList->isVisible());
    // There is a single bank in the table, so the list can be confirmed without moving the
    // selection.
    bank->NationalBankList->BtnRendben->click();
    Activate(bank);
    EXPECT_EQ(bank->nev->Text(), QStringLiteral("Minta Bank"));
    EXPECT_EQ(bank->bankszla->Text().trimmed(), QStringLiteral("11773016"));
    bank->BtnRendbenClick();
    Activate(card);
    EXPECT_EQ(card->bank->PostScript(), QStringLiteral("Minta Bank"));
    card->BtnRendbenClick();

    Partner storedCentre{};
    ASSERT_TRUE(StoredPartner("FK0003", storedCentre));
    // The table of postal codes keeps the code as four characters, while the partner record keeps
    // it as a number, so "6720" is compared as 6720.
    EXPECT_EQ(Unpacked(storedCentre.irsz), 6720);
    EXPECT_EQ(GetText(storedCentre.varos, 30), QStringLiteral("Szeged"));
    Partner storedBank{};
    ASSERT_TRUE(StoredPartner("BK0003", storedBank));
    EXPECT_EQ(GetText(storedBank.nev, 40), QStringLiteral("Minta Bank"));
    EXPECT_EQ(BankAccountText(storedBank), QStringLiteral("11773016"));
    Partner partner{};
    ASSERT_TRUE(StoredPartner("V00003", partner));
    EXPECT_EQ(QByteArray(partner.bank, 6), QByteArray("BK0003"));
}

TEST_F(PartnerCardTest, ACollectorMadeWithItsWarehouseBoxIsAWarehouseGroup)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("V00004"), QStringLiteral("Vevő"));
    card->Gy1->SetText(QStringLiteral("GY0004"));
    boxes_.Answer(mrYes);
    EXPECT_TRUE(card->Gy1->OnExit(card->Gy1));
    auto* collector = ShownCard<TGyujtoForm>(card, 2);
    ASSERT_NE(collector, nullptr);
    // A companion card may come without a list button. Code that handles these cards in common has
    // to allow for BtnLista being null.
    EXPECT_EQ(collector->BtnLista, nullptr) << "the collector card has no list";
    EXPECT_TRUE(collector->Kinds[1]->isChecked()) << "the collector box";
    collector->nev->SetText(QStringLiteral("Raktárak"));
    // The box is ticked in addition to the collector box, which was set when the card opened. Both
    // bits must reach the record, so the expected value is the collector's bit joined with 32.
    collector->Kinds[5]->setChecked(true);
    collector->BtnRendbenClick();
    Activate(card);
    card->BtnRendbenClick();
    Partner stored{};
    ASSERT_TRUE(StoredPartner("GY0004", stored));
    EXPECT_EQ(stored.kapcs, partner_kind::kCollector | 32);
}

TEST_F(PartnerCardTest, ANewLinkWhoseCardStoresNothingIsNotMadeAndEachLinkKeepsOneCard)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("V00005"), QStringLiteral("Vevő"));
    card->bank->SetText(QStringLiteral("BK0005"));
    boxes_.Answer(mrYes);
    EXPECT_TRUE(card->bank->OnExit(card->bank));
    auto* bank = ShownCard<TBankForm>(card, 1);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(card->bank->Text().trimmed(), QStringLiteral("BK0005")) << "the new code shown while its card is open";
    // The partner card goes on taking input meanwhile.
    card->utca->SetText(QStringLiteral("Fő tér 2."));
    // Escape closes the bank's card with nothing stored. The partner card does not react at once;
    // it clears the code when it is next active, since a link to a bank that was not made must not
    // be kept.
    QTest::keyClick(bank, Qt::Key_Escape);
    EXPECT_FALSE(bank->isVisible());
    Activate(card);
    EXPECT_EQ(card->bank->Text().trimmed(), QString());

    card->bank->SetText(QStringLiteral("BK0005"));
    // The code is still unknown after the cancelled attempt, so the same question comes again and
    // needs a new answer.
    boxes_.Answer(mrYes);
    EXPECT_TRUE(card->bank->OnExit(card->bank));
    // The pointer is compared, not just the type: a link's card is hidden on closing and used
    // again, so it must be ready to take a new record each time it is shown.
    EXPECT_EQ(ShownCard<TBankForm>(card, 1), bank) << "the link's card is shown again";
    bank->nev->SetText(QStringLiteral("Bank 5"));
    bank->BtnRendbenClick();
    Activate(card);
    EXPECT_EQ(card->bank->PostScript(), QStringLiteral("Bank 5"));
    card->BtnRendbenClick();
    Partner partner{};
    ASSERT_TRUE(StoredPartner("V00005", partner));
    EXPECT_EQ(QByteArray(partner.bank, 6), QByteArray("BK0005"));
}

TEST_F(PartnerCardTest, APayingCentreChangedElsewhereMeanwhileIsNotOverwritten)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    Partner centre{};
    // PartnerNull sets the record to its empty state first; the fields the test needs are written
    // after it, since calling it later would wipe them out.
    PartnerNull(centre);
    std::memcpy(centre.kod, "FK0002", 6);
    ledger::PutText(centre.nev, 40, QStringLiteral("Régi központ"));
    centre.kapcs = partner_kind::kPayingCentre;
    Insert("UGYFEL07.BDT", centre);

    // Browsing: a link without a partner only beeps.
    const int beeps = boxes_.Beeps();
    // The bank field is emptied so that the button has no partner to open. Beeps are counted
    // against the earlier number because the card may have beeped before.
    card->bank->SetText(QString());
    card->LinkButtons[1]->click();
    EXPECT_EQ(boxes_.Beeps(), beeps + 1);

    StartNew(card, QStringLiteral("V00002"), QStringLiteral("Vevő"));
    card->fizkozp->SetText(QStringLiteral("FK0002"));
    // No answer is queued, because FK0002 is already stored: the check finds it and shows its name
    // without asking.
    EXPECT_TRUE(card->fizkozp->OnExit(card->fizkozp));
    EXPECT_EQ(card->fizkozp->PostScript(), QStringLiteral("Régi központ"));
    card->LinkButtons[0]->click();
    auto* form = ShownCard<TFizetoKozpont>(card, 0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->nev->Text(), QStringLiteral("Régi központ"));
    form->nev->SetText(QStringLiteral("Új név"));
    // The edit is made while the form is open, so the form holds an older state of the record than
    // the file does.
    ChangeElsewhere<Partner>("UGYFEL07.BDT", "FK0002", 6, [](Partner& partner) {
        ledger::PutText(partner.utca, 30, QStringLiteral("Fő utca 1."));
    });
    // This copy is taken after the other user's edit. Taken earlier, it would differ from the file
    // even though the form wrote nothing.
    const std::vector<QByteArray> before = Dump("UGYFEL07.BDT", sizeof(Partner));
    form->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Dump("UGYFEL07.BDT", sizeof(Partner)), before) << "nothing written";
    // The refused save replaces the typed values by the stored ones, so the user goes on from the
    // current record. The typed name is lost and has to be entered again.
    EXPECT_EQ(form->utca->Text(), QStringLiteral("Fő utca 1.")) << "the stored record shown";
    EXPECT_TRUE(form->isVisible());
    form->BtnPardon->click();
    Activate(card);
    Partner stored{};
    ASSERT_TRUE(StoredPartner("FK0002", stored));
    EXPECT_EQ(GetText(stored.nev, 40), QStringLiteral("Régi központ"));
    EXPECT_EQ(GetText(stored.utca, 30), QStringLiteral("Fő utca 1."));
    // Cancelling clears the link only when its partner was being newly made. FK0002 exists without
    // this card, so the field keeps it.
    EXPECT_EQ(card->fizkozp->Text().trimmed(), QStringLiteral("FK0002")) << "a cancelled card leaves the link";
    card->BtnPardonClick();
}

TEST_F(PartnerCardTest, ACountryOfBlanksIsRepairedOnDisplayAndWrittenBack)
{
    LoggedIn();
    Partner partner{};
    PartnerNull(partner);
    std::memcpy(partner.kod, "OR0001", 6);
    ledger::PutText(partner.nev, 40, QStringLiteral("Régi rekord"));
    // 8224 is 0x2020, two blank characters read as a 16-bit number. That is what the field holds
    // when a record was filled with blanks and no country was set.
    partner.orszag = 8224;
    // This value is out of the payment type's range and is set back to 0 by the same repair.
    partner.fizhattip = 7;
    Insert("UGYFEL07.BDT", partner);
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    // The record is inserted before the card opens, so the repair has already run at the first
    // display, with no click on the card.
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("OR0001"));
    EXPECT_EQ(Unpacked(card->Record.orszag), card->HomeCountryIndex);
    ASSERT_TRUE(StoredPartner("OR0001", partner));
    // The repair must reach the file too, not just the copy held by the card. The name is read
    // afterwards to show that writing it back leaves the other fields alone.
    EXPECT_EQ(partner.orszag, card->HomeCountryIndex);
    EXPECT_EQ(partner.fizhattip, 0);
    EXPECT_EQ(GetText(partner.nev, 40), QStringLiteral("Régi rekord"));
}

TEST_F(PartnerCardTest, AChangeAfterAnotherWorkstationsEditWritesNothing)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    Create(card, QStringLiteral("K00001"), QStringLiteral("Közös"));
    card->BtnModosClick();
    card->varos->SetText(QStringLiteral("Pécs"));
    // The order matters: the change has to begin first, so that the card holds the record as it
    // was before this edit. The save then finds a stored record different from the one it started
    // from.
    ChangeElsewhere<Partner>("UGYFEL07.BDT", "K00001", 6, [](Partner& partner) {
        ledger::PutText(partner.varos, 30, QStringLiteral("Szeged"));
    });
    const auto before = Dump("UGYFEL07.BDT", sizeof(Partner));
    card->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Dump("UGYFEL07.BDT", sizeof(Partner)), before);
    // The typed Pécs gives way to the stored Szeged, so a second save would start from the other
    // user's data.
    EXPECT_EQ(card->varos->Text(), QStringLiteral("Szeged"));

    // Invalidated, it cannot be changed; validated again, it can.
    boxes_.Answer(mrYes);
    // Invalidating asks first, hence the queued answer. It clears ervenyes and keeps the record,
    // so the town can still be read and the partner can be made valid again.
    card->RekordErvtlenClick();
    Partner partner{};
    ASSERT_TRUE(StoredPartner("K00001", partner));
    EXPECT_EQ(partner.ervenyes, 0);
    EXPECT_EQ(GetText(partner.varos, 30), QStringLiteral("Szeged"));
    card->BtnModosClick();
    EXPECT_EQ(LastText(), QStringLiteral("Érvénytelen"));
    boxes_.Answer(mrYes);
    card->RekordErvClick();
    ASSERT_TRUE(StoredPartner("K00001", partner));
    EXPECT_EQ(partner.ervenyes, 1);
}

TEST_F(PartnerCardTest, ThePartnerEditorGivesTheCodeOnlyWhenThePartnerWasStored)
{
    LoggedIn();
    // The handler must be set up before ShowPartnerEditor is called, because that call returns
    // only after the modal card has been closed.
    WhenModal<TPartner>([](TPartner* card) {
        EXPECT_EQ(card->Mode(), TMasterDataForm::NewRecord);
        card->BtnPardonClick();
    });
    // The flag starts with the opposite of the expected result, so a false afterwards must have
    // been written by the call.
    bool saved = true;
    // The code comes back after a cancel as well as after a save, so the return value cannot tell
    // them apart. A caller has to read the flag before relying on the partner being stored.
    EXPECT_EQ(ShowPartnerEditor(nullptr, "UJ0001", QString(), false, &saved), QByteArray("UJ0001"));
    EXPECT_FALSE(saved);
    Partner partner{};
    EXPECT_FALSE(StoredPartner("UJ0001", partner));
    WhenModal<TPartner>([](TPartner* card) {
        // The code handed to the editor is already filled in, so only the name is typed before the
        // save.
        EXPECT_EQ(card->pkod->Text().trimmed(), QStringLiteral("UJ0001"));
        card->nev->SetText(QStringLiteral("Tételsorról"));
        card->BtnRendbenClick();
    });
    EXPECT_EQ(ShowPartnerEditor(nullptr, "UJ0001", QString(), false, &saved), QByteArray("UJ0001"));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(StoredPartner("UJ0001", partner));
}

TEST_F(PartnerCardTest, SitesAreAddedAndADeletedOneClosesItsGapAndA256thIsRefused)
{
    LoggedIn();
    Sysr().teleph = true;
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    Create(card, QStringLiteral("T00001"), QStringLiteral("Telephelyes"));
    card->BtnPardonClick();
    card->StepRecord(false);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("T00001"));
    for (const char* name : {"Első telep", "Második telep", "Harmadik telep"}) {
        // One handler serves one dialog, so it is set up again in every round, before NewSite
        // opens the dialog.
        WhenModal<TTelepForm>([name](TTelepForm* dialog) {
            dialog->nev->SetText(QString::fromUtf8(name));
            dialog->varosnev->SetText(QStringLiteral("Szolnok"));
            dialog->BtnRendben->click();
        });
        card->NewSite();
    }
    ASSERT_EQ(card->SitesList->topLevelItemCount(), 3);
    // The middle site is deleted because only this leaves a gap: the third must move from number 3
    // to number 2.
    card->SitesList->setCurrentItem(card->SitesList->topLevelItem(1));
    card->DeleteSite();
    schema::TELEPH_Record site{};
    // A site's key is the partner's six characters followed by one byte with the site's number,
    // seven bytes in all. Number 2 now belongs to the third site, with its town moved along.
    ASSERT_TRUE(Stored("TELEPH07.BDT", site, "T00001\x02", 7));
    EXPECT_EQ(GetText(site.nev, 40), QStringLiteral("Harmadik telep"));
    EXPECT_EQ(GetText(site.varos, 30), QStringLiteral("Szolnok"));
    EXPECT_FALSE(Stored("TELEPH07.BDT", site, "T00001\x03", 7)) << "no gap, no third line";
    ASSERT_EQ(card->SitesList->topLevelItemCount(), 2);
    EXPECT_EQ(card->SitesList->topLevelItem(1)->text(1), QStringLiteral("Harmadik telep"));

    // Two sites are left, so numbers 3 to 255 add 253 and fill the partner up to 255. The number
    // is a single byte, and one more would wrap round to 0.
    for (int line = 3; line <= 255; ++line) {
        schema::TELEPH_Record more{};
        std::memcpy(more.kod, "T00001", 6);
        more.telepsor = uint8_t(line);
        Insert("TELEPH07.BDT", more);
    }
    const auto before = Dump("TELEPH07.BDT", sizeof(schema::TELEPH_Record));
    WhenModal<TTelepForm>([](TTelepForm* dialog) {
        dialog->nev->SetText(QStringLiteral("Egy túl sok"));
        dialog->BtnRendben->click();
    });
    card->NewSite();
    EXPECT_EQ(LastText(), QStringLiteral("A partnernek nem lehet 255-nél több telephelye"));
    EXPECT_EQ(Dump("TELEPH07.BDT", sizeof(schema::TELEPH_Record)), before);
}

TEST_F(PartnerCardTest, AMailingAddressIsMadeFromTheCardAndDeletedWithItsLink)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("L00001"), QStringLiteral("Levelező"));
    // The answer is for the question whether to make an address, and the handler after it fills
    // the dialog. Both must be in place before LevelezesClick, which runs through the two in one
    // call.
    boxes_.Answer(mrYes);
    WhenModal<TLevCimForm>([](TLevCimForm* dialog) {
        dialog->Nev->SetText(QStringLiteral("Levelező Kft. postafiók"));
        dialog->varos->SetText(QStringLiteral("Debrecen"));
        dialog->Rendben();
    });
    card->LevelezesClick();
    // The literal is split because a hex escape takes in every hex digit that follows; written
    // together, the zeros would be read as part of the escape. The result is six bytes: 0xFE and
    // then 00001.
    const QByteArray code = QByteArray("\xFE" "00001");
    EXPECT_EQ(ledger::FieldBytes(card->LevCim->Text(), 6), code);
    EXPECT_TRUE(card->LevCim->isEnabled());
    card->BtnRendbenClick();
    EXPECT_FALSE(card->LevCim->isEnabled()) << "browsing";
    Partner partner{};
    ASSERT_TRUE(StoredPartner("L00001", partner));
    EXPECT_EQ(QByteArray(partner.levcim, 6), code);
    Partner address{};
    // The mailing address is a record of its own in the partner file, found by the code that the
    // partner keeps in levcim.
    ASSERT_TRUE(Stored("UGYFEL07.BDT", address, code.constData(), 6));
    EXPECT_EQ(GetText(address.varos, 30), QStringLiteral("Debrecen"));

    card->StepRecord(false);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("L00001"));
    // Both sides must go: the address record is deleted and the partner's link is set to blanks. A
    // link left behind would point at a missing record.
    card->LevcimTorlesClick();
    EXPECT_FALSE(Stored("UGYFEL07.BDT", address, code.constData(), 6));
    ASSERT_TRUE(StoredPartner("L00001", partner));
    EXPECT_EQ(QByteArray(partner.levcim, 6), QByteArray(6, ' '));
    EXPECT_EQ(GetText(partner.nev, 40), QStringLiteral("Levelező"));
}

} // namespace

namespace {

TEST_F(PartnerCardTest, TheBalancePageBarsTheMonthlyBalancesRounded)
{
    LoggedIn();
    Partner partner{};
    PartnerNull(partner);
    std::memcpy(partner.kod, "E00001", 6);
    ledger::PutText(partner.nev, 40, QStringLiteral("Egyenleges"));
    // The amounts have fractions and cross zero, so rounding is tested on both sides: month 1
    // gives -1499.6 and is drawn as -1500, month 2 gives -499.2 and is drawn as -499.
    for (int month = 0; month < 12; ++month)
        partner.egyenleg[month] = month * 1000.4 - 2500;
    Insert("UGYFEL07.BDT", partner);
    auto* card = Run<TPartner>("FKV5");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("E00001"));
    // The page is looked up by its chart, so the test does not depend on how many pages stand
    // before it.
    const int page = card->Pages->indexOf(card->BalanceChart);
    EXPECT_EQ(card->Pages->tabText(page), QStringLiteral("Eg&yenleg"));
    // Taken while the partner is changed, too: the page has no field to focus instead.
    card->BtnModosClick();
    ASSERT_EQ(card->Mode(), TMasterDataForm::Modification);
    card->Pages->setCurrentIndex(page);
    ASSERT_EQ(card->Balances->count(), 12);
    for (int month = 0; month < 12; ++month)
        EXPECT_DOUBLE_EQ(card->Balances->at(month), std::round(month * 1000.4 - 2500)) << month;
}

} // namespace

TEST_F(PartnerCardTest, EnterAndTabReachEveryFieldAndBoxOfThePagesInTheirLayoutsOrder)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("K00005"), QStringLiteral("Billentyűs"));
    // The list is the order in which the fields must follow one another, so a field added to this
    // page has to be put in at its place here as well.
    std::vector<QWidget*> basic{card->pkod,      card->NATO,     card->EVA,    card->nev,    card->iranyitoszam,
                                card->varos,     card->utca,     card->Orszag, card->bankszla, card->adoszam,
                                card->EUadoszam, card->KonszTip, card->tipus,  card->deviza, card->fizmodnevek,
                                card->FizHatTip, card->fizhat,   card->hlimit, card->HlimitNap};
    basic.insert(basic.end(), std::begin(card->Kinds), std::end(card->Kinds));
    ExpectWalk(Qt::Key_Tab, basic);
    // Enter walks the same way, and past the last box starts at the code again.
    basic.push_back(card->pkod);
    ExpectWalk(Qt::Key_Return, basic);

    // A box reached so is ticked by Space.
    ExpectWalk(Qt::Key_Return, {card->pkod, card->NATO});
    QTest::keyClick(card->NATO, Qt::Key_Space);
    // The walk goes on from the ticked box. EVA is passed without Space, so the record at the end
    // must hold 1 for nato and 0 for eva: moving through a box does not tick it.
    ExpectWalk(Qt::Key_Return, {card->NATO, card->EVA, card->nev});
    card->Pages->setCurrentIndex(1);
    ExpectWalk(Qt::Key_Return, {card->fizkozp, card->bank, card->Gy1, card->Gy2, card->Stock, card->munkaszam,
                                card->Lkod, card->bizomanyos});
    // The page is found from the box itself, two parents up, and so does not rest on a fixed page
    // number.
    card->Pages->setCurrentIndex(card->Pages->indexOf(card->BizTipBox->parentWidget()->parentWidget()));
    ExpectWalk(Qt::Key_Return, {card->BizTipBox, card->EdiAzon, card->Paritas, card->Fuvar});
    card->BtnRendbenClick();
    Partner stored{};
    ASSERT_TRUE(StoredPartner("K00005", stored)) << LastText().toStdString();
    EXPECT_EQ(stored.nato, 1);
    EXPECT_EQ(stored.eva, 0);
}

TEST_F(PartnerCardTest, ThePayingCentresBoxesAreReachedByEnterAfterItsFields)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("V00002"), QStringLiteral("Vevő"));
    auto* centre = NewPayingCentre(card, QStringLiteral("FK0002"));
    ASSERT_NE(centre, nullptr);
    // The partner card stays usable beside this one, so the centre must be made the active window
    // before keys can reach its fields.
    centre->activateWindow();
    // The code field is missing from the order because it is disabled on this card; the walk
    // begins and ends at tipus.
    std::vector<QWidget*> order{centre->tipus,    centre->nev,    centre->irsz,   centre->varos, centre->utca,
                                centre->bankszla, centre->deviza, centre->fizmod, centre->fizhat};
    order.insert(order.end(), std::begin(centre->Kinds), std::end(centre->Kinds));
    order.push_back(centre->tipus);
    ExpectWalk(Qt::Key_Return, order);
    centre->reject();
}

TEST_F(PartnerCardTest, TheCountryAndThePayingCentresModeTakeALineByItsKeyAndNoTypedText)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    StartNew(card, QStringLiteral("V00003"), QStringLiteral("Vevő"));
    // The country picked by the key is kept as text and compared with the stored record at the
    // end, so the test needs no fixed table index.
    const QString country = ChosenByKeysOnly(card->Orszag, 'G');
    auto* centre = NewPayingCentre(card, QStringLiteral("FK0003"));
    ASSERT_NE(centre, nullptr);
    centre->activateWindow();
    centre->nev->SetText(QStringLiteral("Központ"));
    EXPECT_EQ(ChosenByKeysOnly(centre->fizmod, '4'), QStringLiteral("4 - Átutalási megbízás"));
    centre->BtnRendbenClick();
    Activate(card);
    card->BtnRendbenClick();
    Partner stored{};
    ASSERT_TRUE(StoredPartner("FK0003", stored)) << LastText().toStdString();
    EXPECT_EQ(stored.fizmod, 4);
    ASSERT_TRUE(StoredPartner("V00003", stored)) << LastText().toStdString();
    // The list is sorted by name, so a line's place in it is not the number stored. The index is
    // turned back into a name through the table to prove that the right country was kept.
    EXPECT_EQ(Rst().CountryName(stored.orszag), country) << "the record keeps the country's table index";
}

TEST_F(PartnerCardTest, TheCountriesShowInHungarianInHungarianOrder)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    const QStringList countries = card->Orszag->Items();
    ASSERT_EQ(countries.size(), 245);
    EXPECT_TRUE(countries.contains(QStringLiteral("Ausztria")));
    EXPECT_TRUE(countries.contains(QStringLiteral("Magyarország")));
    const QCollator order(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // Each name is compared with the one before it, and only a later name sorting earlier is a
    // fault, so equal neighbours would pass.
    for (qsizetype i = 1; i < countries.size(); ++i)
        EXPECT_FALSE(order(countries[i], countries[i - 1])) << qPrintable(countries[i - 1] + " > " + countries[i]);
    // "Cs" is a letter after "C", "Ö" one after "O": Hungarian, not byte order.
    EXPECT_LT(countries.indexOf(QStringLiteral("Ciprus")), countries.indexOf(QStringLiteral("Csád")));
    EXPECT_LT(countries.indexOf(QStringLiteral("Omán")), countries.indexOf(QStringLiteral("Örményország")));
    // A new partner starts in the own country, stored by its table index.
    StartNew(card, QStringLiteral("V00004"), QStringLiteral("Hazai"));
    // The default is checked through the table as well, since HomeCountryIndex counts in the table
    // and not in the sorted list.
    EXPECT_EQ(card->Orszag->Text(), Rst().CountryName(quint16(card->HomeCountryIndex)));
}

TEST_F(PartnerCardTest, AFailedSaveOfEitherCardLeavesEveryTableOfTheStore)
{
    TPartner* card = Card();
    ASSERT_NE(card, nullptr);
    Create(card, QStringLiteral("K00009"), QStringLiteral("Első"));
    // The copy takes in the whole store, where the other tests compare a single file. A save that
    // fails halfway could leave traces in a table other than the partners'.
    auto before = StoreCopy();
    StartNew(card, QStringLiteral("K00009"), QStringLiteral("Másik"));
    // A box is ticked to make the refused partner differ from the stored one in more than its
    // name, so an unwanted write would show.
    card->Kinds[2]->setChecked(true);
    card->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (K00009)"));
    EXPECT_EQ(ChangedSince(before), "") << "a duplicate partner";
    card->BtnPardonClick();

    card->StepRecord(false);
    ASSERT_EQ(card->pkod->Text().trimmed(), QStringLiteral("K00009"));
    card->BtnModosClick();
    card->varos->SetText(QStringLiteral("Pécs"));
    ChangeElsewhere<Partner>("UGYFEL07.BDT", "K00009", 6, [](Partner& partner) {
        ledger::PutText(partner.varos, 30, QStringLiteral("Szeged"));
    });
    // Copied after the other workstation's edit, so that this edit itself does not count as a
    // change made by the failed save.
    before = StoreCopy();
    card->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(ChangedSince(before), "") << "a partner changed meanwhile";
    card->close();

    Sysr().prekodmod = 0;
    auto* articles = Run<TCikkForm>("FKV4");
    ASSERT_NE(articles, nullptr);
    articles->BtnUjClick();
    articles->ckod->SetText(QStringLiteral("XYZ12345"));
    articles->cnev->SetText(QStringLiteral("Első"));
    articles->BtnRendbenClick();
    // The first article is stored by now, so the copy includes it and any difference must come
    // from the refused duplicate.
    before = StoreCopy();
    articles->BtnUjClick();
    articles->ckod->SetText(QStringLiteral("XYZ12345"));
    articles->cnev->SetText(QStringLiteral("Második"));
    // The description is filled in too, so that a save which wrote it before finding the duplicate
    // code would be seen in the comparison.
    articles->leiras->SetText(QStringLiteral("nem kerül be"));
    articles->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (XYZ12345)"));
    EXPECT_EQ(ChangedSince(before), "") << "a duplicate article";
}
