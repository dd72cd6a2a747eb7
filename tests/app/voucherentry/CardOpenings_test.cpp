// Voucher entry opens the master-data cards where a code is missing: the
// article card from an item row, the partner card from the header; what the
// card stored is taken back.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/partnercard/TPartner.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <cstring>

namespace entrytest {
namespace {

// Each test queues the answer to the question box and registers with WhenModal what to do in the
// card before the step that opens it, because the step does not go on until the modal card has
// closed. The steps used are leaving an item cell, leaving the partner field and the menu command.
// Afterwards the tests look at what the window took over from the card.
class CardOpeningsTest : public HeaderTest {};

TEST_F(CardOpeningsTest, AnArticleCreatedFromTheRowIsTakenIntoTheRow)
{
    Sysr().cikkarban = true;
    Sysr().prekodmod = 0;
    TFkv32Tet* items = NewItems(1, QStringLiteral("UC000001"));
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    boxes_.Answer(mrYes);
    WhenModal<TCikkForm>([](TCikkForm* card) {
        EXPECT_EQ(card->Mode(), TMasterDataForm::NewRecord);
        card->cnev->SetText(QStringLiteral("Tételsori új cikk"));
        card->BtnRendbenClick();
    });
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("UJCIKK01"));
    Tab(items);
    auto article = schema::CTORZS_Record{};
    uint8_t key[255] = {};
    // The code fills the eight characters of the key exactly, so no padding is needed.
    std::memcpy(key, "UJCIKK01", 8);
    ASSERT_TRUE(man().Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key)) << Boxes();
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cCkod, items->tetelek->Row()).trimmed(), QStringLiteral("UJCIKK01"));
    // The name cell is checked after a second Tab, once the row has moved on from the article
    // code.
    Tab(items);
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cCikkNev, items->tetelek->Row()).trimmed(),
              QStringLiteral("Tételsori új cikk"));
}

TEST_F(CardOpeningsTest, APartnerCreatedFromTheHeaderIsTakenAndACancelledOneRefused)
{
    Sysr().partnerk = true;
    TBizfejForm* form = NewHeader(1);
    boxes_.Answer(mrYes);
    WhenModal<TPartner>([](TPartner* card) { card->BtnPardonClick(); });
    // The question is answered with yes, but the card is cancelled, so no partner exists and the
    // exit of the field must fail.
    EXPECT_FALSE(Leave(form->ugyf, QStringLiteral("UJ0009"), form->devizaIO));
    EXPECT_TRUE(Shown(QStringLiteral("A partner hiányzik a törzsből"))) << Boxes();

    // The first answer belonged to the cancelled attempt; the second attempt asks again and needs
    // its own.
    boxes_.Answer(mrYes);
    WhenModal<TPartner>([](TPartner* card) {
        EXPECT_EQ(card->pkod->Text().trimmed(), QStringLiteral("UJ0009"));
        card->nev->SetText(QStringLiteral("Fejlécből felvett Bt."));
        card->BtnRendbenClick();
    });
    // The card's window took the focus meanwhile: the header shows what the
    // field's exit took.
    Leave(form->ugyf, QStringLiteral("UJ0009"), form->devizaIO);
    EXPECT_EQ(form->ugyfNev->text(), QStringLiteral("Fejlécből felvett Bt.")) << Boxes();
    EXPECT_EQ(FieldText(form->Header.ugyf), QStringLiteral("UJ0009"));
}

TEST_F(CardOpeningsTest, ANewPartnerFromTheMenuIsTakenIntoTheHeader)
{
    TBizfejForm* form = NewHeader(1);
    // Setting the text directly does not go through Leave, so here it is the menu command that
    // opens the card with the typed code.
    form->ugyf->setText(QStringLiteral("UJ0010"));
    WhenModal<TPartner>([](TPartner* card) {
        EXPECT_EQ(card->pkod->Text().trimmed(), QStringLiteral("UJ0010"));
        card->nev->SetText(QStringLiteral("Menüből felvett Kft."));
        card->BtnRendbenClick();
    });
    form->Command(QStringLiteral("&Új partner"))->trigger();
    EXPECT_EQ(FieldText(form->Header.ugyf), QStringLiteral("UJ0010")) << Boxes();
    EXPECT_EQ(form->ugyf->text(), QStringLiteral("UJ0010"));
    EXPECT_EQ(form->ugyfNev->text(), QStringLiteral("Menüből felvett Kft."));
}

} // namespace
} // namespace entrytest
