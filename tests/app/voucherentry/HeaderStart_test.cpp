// The header window as the demo user meets it after the login: what the
// parameter set refuses to modify, how a caller's start action opens the
// window, and which groups the set shows.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/controls/TXButton.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "tests/kit/TestRecords.h"
#include "base/core/CodePage.h"
#include "engine/btrcall.h"

#include <QPointer>
#include <QComboBox>
#include <QTest>

namespace entrytest {
namespace {

class HeaderStartTest : public LoggedInTest {
protected:
    // A set of the logged-in user that fixes the type, as a caller's window needs.
    void PutTypedSet()
    {
        auto set = Zero<schema::WINPAR_Record>();
        set.tulaj = uint8_t(PrgIni().UserNumber);
        Put(set.nev, "Bizonylatok bevitele");
        set.alap = 2;
        set.bszamir = 2;
        set.kulsrakt = 2;
        set.kontir = 2;
        InsertRecord(tables_->Winpar(), set);
    }
    // The logged-in user left with sets that choose their type from the list.
    void DropTypedSets()
    {
        TTopFile* sets = tables_->Winpar();
        auto set = Zero<schema::WINPAR_Record>();
        uint8_t key[255] = {};
        for (bool found = sets->btrv(engine::op::kGetFirst, &set, 0, key); found;
             found = sets->btrv(engine::op::kGetNext, &set, 0, key))
            if (set.tulaj == uint8_t(PrgIni().UserNumber) && set.alap != 0) {
                ASSERT_TRUE(sets->btrv(engine::op::kDelete, &set, 0, key));
            }
    }
    // A new customer invoice of the demo customer, today's.
    static schema::BIZFEJ_Record GivenInvoice(const char* number)
    {
        schema::BIZFEJ_Record header{};
        vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), header, true);
        header.btip = 1;
        Put(header.bszam, number);
        Put(header.ugyf, kCustomer);
        Put(header.kulso_rakt, kWarehouse);
        return header;
    }
    // The window opened on the header the way a caller opens it.
    TBizfejForm* OpenAsCaller(const schema::BIZFEJ_Record& header, uint8_t action,
                              const std::function<void(TBizfejForm*)>& prepare = {})
    {
        auto* form = new TBizfejForm;
        form_ = form;
        form->Header = header;
        form->OpenedByCaller = true;
        form->StartAction = action;
        if (prepare)
            prepare(form);
        form->show();
        QTest::qWait(20);
        return form;
    }
};

// The vouchers of postings: DEMO0004 (type 5) and the cash voucher DEMO0002
// (type 7, a row without article); a set that types the type steps from
// one to the other.
TEST_F(HeaderStartTest, TheParameterSetRefusesToModifyWhatItDoesNotEnter)
{
    struct TCase {
        uint8_t postingEntry;  // the set's "kontir"
        uint8_t typeOption;    // the set's "alap"
        const char* number;
        const char* refusal;   // none: modified
    };
    const TCase cases[] = {
        {2, 0, "DEMO0002", "Értékesítési típusú karbantartóval nem módosítható"},
        {2, 1, "DEMO0002", "Értékesítési típusú karbantartóval nem módosítható"},
        {2, 2, "DEMO0002", nullptr},
        {1, 2, "DEMO0004", "A kontírozás ehhez a bizonylathoz nem adható meg"},
        {2, 2, "DEMO0004", nullptr},
    };
    ASSERT_TRUE(LoggedIn()) << Boxes();
    TBizfejForm* form = RunFkv32(7);
    ASSERT_NE(form, nullptr) << Boxes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->bszam->text() == QStringLiteral("DEMO0002"); }))
        << qPrintable(form->bszam->text()) << " of type " << form->btip->currentIndex() << " " << Boxes();
    tables_ = std::make_unique<TTopMan>();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.number);
        form->ParamSet.alap = 2;
        // Other seeded vouchers of the type may stand between the cases.
        for (int step = 0; step < 10 && form->bszam->text() != QString::fromLatin1(c.number); ++step)
            form->SpinUp->click();
        ASSERT_EQ(form->bszam->text(), QString::fromLatin1(c.number));
        form->ParamSet.kontir = c.postingEntry;
        form->ParamSet.alap = c.typeOption;
        const TStoreCopy before = Store();
        const size_t shown = boxes_.Boxes().size();
        form->BtnModos->click();
        if (!c.refusal) {
            EXPECT_EQ(form->EditMode, 2) << Boxes();
            form->BtnPardon->click();
            ASSERT_EQ(form->EditMode, 0);
            continue;
        }
        ASSERT_GT(boxes_.Boxes().size(), shown);
        EXPECT_EQ(boxes_.LastBox().Text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(form->EditMode, 0);
        EXPECT_FALSE(form->ItemWindow()->isVisible());
        EXPECT_TRUE(Store() == before) << "nothing written";
    }
}

TEST_F(HeaderStartTest, EachStartActionOpensTheCallersHeaderAsAsked)
{
    struct TCase {
        uint8_t action;
        const char* number;
        int mode;          // the header window's
        bool itemsOpen;
        int gridMode;      // the item grid's, when open
    };
    const TCase cases[] = {
        {1, "SZ000301", 1, false, 0},
        {2, "SZ000900", 2, false, 0},  // re-read: the stored partner
        {3, "SZ000900", 0, false, 0},
        {4, "SZ000304", 1, true, TXGrid::mdNewRow},
        {5, "SZ000305", 1, true, TXGrid::mdModify},
    };
    ASSERT_TRUE(LoggedIn()) << Boxes();
    tables_ = std::make_unique<TTopMan>();
    PutTypedSet();
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.action));
        const schema::BIZFEJ_Record given = GivenInvoice(c.number);
        TBizfejForm* form = OpenAsCaller(given, c.action, [&](TBizfejForm* opened) {
            if (c.action != 5)
                return;
            // The caller's row, opened for change at once.
            vouchers::TItemImage& row = opened->Items()[0];
            row.kod = 1;
            Put(row.ckod, "P0001");
            row.menny = 2;
            row.egysegar = 2490;
            row.ertek = 4980;
            row.afa = 27;
            opened->ItemCount = 1;
        });
        ASSERT_TRUE(form_) << Boxes();
        EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("[Bizonylatok bevitele]")))
            << qPrintable(form->windowTitle());
        EXPECT_EQ(form->bszam->text(), QString::fromLatin1(c.number));
        EXPECT_EQ(form->ugyf->text(), QString::fromLatin1(c.action == 2 ? "V00002" : kCustomer));
        EXPECT_EQ(form->EditMode, c.mode) << Boxes();
        EXPECT_EQ(form->ItemWindow()->isVisible(), c.itemsOpen) << Boxes();
        if (c.itemsOpen) {
            EXPECT_EQ(form->ItemWindow()->tetelek->Mode(), c.gridMode);
        }
        EXPECT_NE(form->BtnUj->isEnabled(), c.itemsOpen) << "the header is locked while its items are open";
        form->ItemWindow()->hide();
        form->EditMode = 0;
        form->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form_.isNull(); }));
    }
}

TEST_F(HeaderStartTest, ACallersWindowWithoutATypedSetTellsSoAndCloses)
{
    ASSERT_TRUE(LoggedIn()) << Boxes();
    DropTypedSets();
    OpenAsCaller(GivenInvoice("SZ000310"), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_.isNull(); }));
    EXPECT_TRUE(Shown(QStringLiteral("Nincs a felhasználónak paramétere"))) << Boxes();
}

TEST_F(HeaderStartTest, TheGivenSetNamesTheWindowAndShowsItsGroups)
{
    struct TCase {
        uint8_t currency, warehouse;
    };
    ASSERT_TRUE(LoggedIn()) << Boxes();
    for (const TCase c : {TCase{0, 2}, TCase{2, 0}, TCase{1, 1}}) {
        SCOPED_TRACE(testing::Message() << int(c.currency) << " " << int(c.warehouse));
        auto* form = new TBizfejForm;
        form_ = form;
        form->OpenedByCaller = true;
        form->ParamSetGiven = true;
        form->ParamSet.alap = 2;
        form->ParamSet.deviza = c.currency;
        form->ParamSet.kulsrakt = c.warehouse;
        Put(form->ParamSet.nev, ToCp1250(QStringLiteral("Pénztár")).constData());
        form->Header = GivenInvoice("SZ000320");
        form->StartAction = 1;
        form->show();
        QTest::qWait(20);
        EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral(" [Pénztár]"))) << qPrintable(form->windowTitle());
        EXPECT_EQ(form->devizaIO->isVisible(), c.currency != 0);
        EXPECT_EQ(form->kulso_rakt->isVisible(), c.warehouse != 0);
        EXPECT_EQ(form->devizaIO->isEnabled(), c.currency == 2);
        form->EditMode = 0;
        form->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form_.isNull(); }));
    }
}

} // namespace
} // namespace entrytest
