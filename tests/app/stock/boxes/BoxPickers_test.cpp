// The box pickers: which boxes they offer for a quantity, what a box
// lacking room shows, and the choice they give back.
#include "app/stock/BoxPickerRows.h"
#include "app/stock/boxes/BoxPickers.h"
#include "app/stock/boxes/TfrmBoxCikk.h"
#include "app/stock/boxes/TfrmSelBox.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Blank pads a fixed width field; a text longer than the field is cut, and no terminating zero is
// written.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

constexpr char kArticle[8] = {'C', 'I', 'K', 'K', '1', ' ', ' ', ' '};

class BoxPickersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pickers are widgets, and Qt needs its application object before the first of them is
        // made.
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"),
                            {QStringLiteral("UGYFEL.BDT"), QStringLiteral("LOKBOX.BDT"), QStringLiteral("LOKCIK.BDT"),
                             QStringLiteral("CTORZS.BDT"), QStringLiteral("MENNYI.BDT")});
        Partner("FIZ1", 1 << 5, "");
        Partner("LOG1", (1 << 4) | (1 << 5), "FIZ1");
        Partner("LOG2", (1 << 4) | (1 << 5), "NINCS");  // its physical warehouse is missing
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, "CIKK1");
        Put(article.cnev, "Csavar");
        Put(article.mee, "db");
        InsertRecord(man_.Ctorzs(), article);
        Box(1, "B1", 10);  // 10 db
        Box(2, "B2", 3);   // 3 db: too small for 5
        Box(3, "A3", 0);   // unlimited
        // The quantities sit just beside the limits: B1 has 10 - 2.99995 = 7.00005 free and B2 has
        // 3 - 2.9998 = 0.0002.
        location_.AddArticleToBox(1, kArticle, 2.99995, 45000, false);
        location_.AddArticleToBox(2, kArticle, 2.9998, 45000, false);
        // Gives the box a content record holding nothing. Minus zero is not less than zero, so it
        // does not count as a negative booking.
        location_.AddArticleToBox(3, kArticle, -0.0, 45000, false);
        kept_ = Sysr().helyfoglal;
    }
    // The setting lives in a global object, so a value changed by one test would otherwise reach
    // the tests after it.
    void TearDown() override { Sysr().helyfoglal = kept_; }
    void Partner(const char* code, uint8_t kapcs, const char* physical)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memset(&partner, ' ', sizeof partner);
        Put(partner.kod, code);
        Put(partner.nev, code);
        partner.kapcs = kapcs;
        partner.ervenyes = 1;
        Put(partner.raktar, physical);
        InsertRecord(man_.Ugyfel(), partner);
    }
    void Box(int32_t id, const char* code, double limit)
    {
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = id;
        Put(box.azon, code);
        Put(box.nev, code);
        Put(box.raktar, "FIZ1");
        box.csoport = -1;
        box.korlat[0] = limit;
        InsertRecord(man_.Lokbox(), box);
    }
    // Folds code and stop mark into one text, so that order, presence and marking are checked by a
    // single comparison.
    static QStringList Codes(const stock::TBoxPickerFill& fill)
    {
        QStringList codes;
        for (const stock::TBoxPickRow& row : fill.rows)
            codes.append(row.code + (row.stopped ? QStringLiteral("!") : QString()));
        return codes;
    }

    TTestInstallation installation_;
    TTopMan man_;
    // Declared after man_, which it uses, since members are built in this order. Five decimals are
    // needed: at two, 2.99995 and 2.9998 would both become 3.
    stock::TLocation location_{man_, 5, stock::TRoomUnits::FromSettings(1, QStringLiteral("db"))};
    bool kept_ = false;
};

TEST_F(BoxPickersTest, ThePickerOffersTheBoxesWithRoomForTheQuantity)
{
    struct Case {
        const char* warehouse;
        const char* article;
        double quantity;
        bool markLackingRoom;
        QStringList codes;  // "!" marks the stop image
        QStringList columns;
    };
    const QStringList room{QStringLiteral("Mennyiség (db)")};
    // The limit lies between 7.00005, which B1 can still take, and 7.0001, which it cannot. A3 is
    // unlimited and stays in every list for LOG1.
    const Case cases[] = {
        // By warehouse and code. No quantity: every box, the two box columns only; no article is no error.
        {"LOG1", "", 0, false, {"A3", "B1", "B2"}, {}},
        {"LOG1", "CIKK1", 0, false, {"A3", "B1", "B2"}, {}},
        // 5 db: B2 holds 2.9998 of 3, so it is left out, or marked.
        {"LOG1", "CIKK1", 5, false, {"A3", "B1"}, room},
        {"LOG1", "CIKK1", 5, true, {"A3", "B1", "B2!"}, room},
        // 7.00005 fits B1's 7.00005 exactly.
        {"LOG1", "CIKK1", 7.00005, false, {"A3", "B1"}, room},
        {"LOG1", "CIKK1", 7.0001, false, {"A3"}, room},
        {"LOG2", "CIKK1", 5, false, {}, room},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.warehouse << " " << c.quantity << " " << c.markLackingRoom);
        // The third argument is the box to leave out; 0 leaves out none.
        const stock::TBoxPickerFill fill = location_.FillBoxPicker(c.warehouse, c.article, 0, c.quantity, c.markLackingRoom);
        EXPECT_EQ(Codes(fill), c.codes);
        EXPECT_EQ(fill.roomColumns, c.columns);
        EXPECT_EQ(fill.quantityShown, c.quantity != 0);
    }
    // B1 would have room but is the box to leave out, and B2 has just 0.0002 free, so A3 remains.
    const stock::TBoxPickerFill fill = location_.FillBoxPicker("LOG1", "CIKK1", 1, 1, false);
    EXPECT_EQ(Codes(fill), (QStringList{"A3"})) << "the box to leave out, and B2 lacks 1 db";
    EXPECT_EQ(fill.rows.front().roomTexts, QStringList{QStringLiteral("Korlátlan")});
    EXPECT_EQ(fill.heading.physical, QStringLiteral("FIZ1"));
    // A missing physical warehouse is no error: the heading keeps the logical one and leaves the
    // physical fields empty. An unknown logical warehouse raises, as the next check shows.
    const stock::TBoxPickerFill missing = location_.FillBoxPicker("LOG2", "", 0, 0, false);
    EXPECT_EQ(missing.heading.logical, QStringLiteral("LOG2"));
    EXPECT_TRUE(missing.heading.physical.isEmpty() && missing.heading.physicalName.isEmpty());
    EXPECT_THROW(location_.FillBoxPicker("NINCS", "", 0, 0, false), EBorvikaException);
    // With a quantity the article has to exist, unlike the empty article with quantity 0 above.
    EXPECT_THROW(location_.FillBoxPicker("LOG1", "NINCS", 0, 1, false), EBorvikaException);
}

TEST_F(BoxPickersTest, TheArticleBoxesHoldAtLeastTheMinimumWithinTheTolerance)
{
    // The bound is 3 - 0.0001 = 2.9999. B1 with 2.99995 reaches it, B2 with 2.9998 does not, and
    // A3 holds nothing.
    const stock::TArticleBoxesFill fill = location_.FillArticleBoxes("CIKK1", "LOG1", 3, 0.0001);
    ASSERT_EQ(fill.rows.size(), 1u);
    EXPECT_EQ(fill.rows[0].code, QStringLiteral("B1"));
    EXPECT_EQ(fill.rows[0].quantityText, QStringLiteral("2.99995"));
    EXPECT_EQ(fill.heading.articleName, QStringLiteral("Csavar"));
    EXPECT_TRUE(location_.FillArticleBoxes("CIKK1", "LOG2", 0, 0.0001).rows.empty());
}

TEST_F(BoxPickersTest, ABoxLackingRoomIsShownStoppedAndCannotBeChosen)
{
    Sysr().helyfoglal = true;
    bool triedStopped = false;
    // The action is set up before SelectBox is called, because that call does not return until the
    // dialog is closed.
    WhenModal<stock::TfrmSelBox>([&](stock::TfrmSelBox* picker) {
        EXPECT_TRUE(picker->ioQuantity->isVisible());
        // value(0) gives a null pointer when no row matches, which the next check turns into a
        // plain failure.
        QTreeWidgetItem* stopped = picker->LV->findItems(QStringLiteral("B2"), Qt::MatchExactly).value(0);
        ASSERT_NE(stopped, nullptr);
        EXPECT_FALSE(stopped->icon(0).isNull());
        picker->LV->setCurrentItem(stopped);
        EXPECT_FALSE(picker->btnOk->isEnabled());
        // Both ways of accepting a row are tried on the stopped box, the button and the double
        // click. The picker must still be open afterwards.
        picker->btnOk->click();
        emit picker->LV->itemDoubleClicked(stopped, 0);
        triedStopped = picker->isVisible();
        picker->LV->setCurrentItem(picker->LV->findItems(QStringLiteral("B1"), Qt::MatchExactly).value(0));
        EXPECT_TRUE(picker->btnOk->isEnabled());
        picker->btnOk->click();
    });
    // Starts from box 3, so the 1 found at the end can only come from the choice made in the
    // dialog.
    stock::TChosenBox chosen{3};
    ASSERT_TRUE(stock::SelectBox(location_, "LOG1", chosen, "CIKK1", 5));
    EXPECT_TRUE(triedStopped) << "the stopped box closed the picker";
    EXPECT_EQ(chosen.box, 1);
    EXPECT_EQ(chosen.code, QStringLiteral("B1"));

    // Cancelled: the box stays, the preselected one was the current row.
    WhenModal<stock::TfrmSelBox>([](stock::TfrmSelBox* picker) {
        EXPECT_EQ(picker->LV->currentItem()->text(0), QStringLiteral("B1"));
        EXPECT_FALSE(picker->ioQuantity->isVisible()) << "no quantity: no article fields";
        EXPECT_EQ(picker->LV->columnCount(), 2);
        picker->btnCancel->click();
    });
    // chosen still holds box 1 from the first dialog, which is why B1 is the current row there.
    // Cancelling gives false and leaves the value alone.
    EXPECT_FALSE(stock::SelectBox(location_, "LOG1", chosen, "", 0));
    EXPECT_EQ(chosen.box, 1);
}

} // namespace
