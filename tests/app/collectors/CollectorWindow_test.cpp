// ERTV09 opened by its menu code after a login, as the menu opens it, over
// vouchers of the logged-in company.
#include "app/collectors/TBizValogatas.h"
#include "app/collectors/TTuraM.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/lists/TBlstd.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/helpers/VoucherTexts.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"

#include <QLabel>
#include <cstring>
#include <tuple>

#include <QAction>
#include <QFocusEvent>
#include <QInputDialog>
#include <QTest>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

namespace {

using namespace collectors;

// Drives the collector window through its own buttons, menu actions and sent events, then checks
// both what the window shows and what the tables hold. Most tests start from Opened(), which logs
// in, stores vouchers and partners, and only then runs the menu code. The tests that need other
// records log in and fill the tables themselves before they run the same code. Modal dialogs are
// handled by a callback registered before the action that opens them, and message boxes are
// answered and recorded by boxes_. window_ follows the window's lifetime, so a test may close it
// before the fixture goes.
class CollectorWindowTest : public DemoLoginTest {
protected:
    // The body runs before the members and the base fixture are destroyed, so the window goes
    // while the message box answerer and the login still exist. After a test that closed the
    // window the pointer is null, and deleting null does nothing.
    ~CollectorWindowTest() override { delete window_.data(); }

    // The records are stored before the window is run, so its first reading already finds them.
    // Returns null if the window did not open, which is why the callers assert the result first.
    TTuraM* Opened()
    {
        LoggedIn();
        for (const char* number : {"SZ000101", "SZ000102", "SZ000103"}) {
            schema::BIZFEJ_Record header = vouchers::ZeroHeader();
            header.btip = 1;
            vouchers::SetText(header.bszam, number);
            // Year 7 matches the 07 in the name of the file the header is stored in.
            header.bdatum[0] = 7;
            header.bdatum[1] = header.bdatum[2] = 1;
            header.stat = 1;
            header.ertek = 100;
            vouchers::SetText(header.ugyf, "V00001");
            TTopFile file(PrgIni().DataDir, QStringLiteral("BIZFEJ07.BDT"), 0, nullptr);
            InsertRecord(&file, header);
        }
        // V00001 of the tour leaders' type, V00002 of another.
        for (const auto& [code, name, type] : {std::tuple{"V00001", "Vevo Egy", int(Ert().turavezjel)},
                                               std::tuple{"V00002", "Vevo Ketto", Ert().turavezjel + 1}}) {
            schema::UGYFEL_Record partner = Zero<schema::UGYFEL_Record>();
            vouchers::SetText(partner.kod, code);
            vouchers::SetText(partner.nev, name);
            partner.tipus = static_cast<uint8_t>(type);
            partner.ervenyes = 1;
            TTopFile partners(PrgIni().DataDir, QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
            InsertRecord(&partners, partner);
        }
        window_ = Run<TTuraM>("ERTV09");
        return window_.data();
    }

    // The codes of the shown list's rows.
    static QStringList Codes(const TTuraM& window)
    {
        // Keeps the order of ListedCodes(), so a comparison checks the sequence as well as the
        // members.
        QStringList codes;
        for (int code : window.ListedCodes())
            codes << QString::number(code);
        return codes;
    }

    TMessageBoxAnswerer boxes_;
    // Becomes null by itself when the window is destroyed, by whichever side; the test of the
    // ticked types relies on that to see that a closed window is gone.
    QPointer<TTuraM> window_;
};

TEST_F(CollectorWindowTest, TheMenuCodeOpensTheToursAndANewTourTakesTwoVouchers)
{
    TTuraM* window = Opened();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Túra"));
    EXPECT_TRUE(window->ShowsActiveList());
    EXPECT_TRUE(window->ListedCodes().isEmpty());

    // The same button starts a new tour and stores it: the first click moves Mode() from 0 to 1,
    // the second writes the record and returns to 0. While it is 1 the button for changing is
    // disabled.
    window->BtnUj->click();
    EXPECT_EQ(window->Mode(), 1);
    EXPECT_FALSE(window->BtnModos->isEnabled());
    window->tnev->setText(QStringLiteral("Déli kör"));
    window->Partner->setText(QStringLiteral("V00001"));
    window->BtnUj->click();
    EXPECT_EQ(window->Mode(), 0);
    // No collector was stored before, so the first new tour gets code 1.
    EXPECT_EQ(Codes(*window), QStringList{QStringLiteral("1")});
    EXPECT_EQ(window->Current().kod, 1);
    EXPECT_EQ(CollectorText(window->Current().nev, 40), QStringLiteral("Déli kör"));
    EXPECT_EQ(CollectorText(window->Current().ugyf, 6), QStringLiteral("V00001"));
    EXPECT_EQ(window->PartnerNev->text(), QStringLiteral("Vevo Egy")) << "the leader's name after the code";

    // Two of the three vouchers join; the third is still offered next time.
    WhenModal<TBizValogatas>([](TBizValogatas* picker) {
        ASSERT_EQ(picker->Bizonylatok->topLevelItemCount(), 3);
        // Rows 0 and 2 leave a gap, so the check below would notice if the first two rows were
        // joined instead of the selected ones.
        picker->Bizonylatok->topLevelItem(0)->setSelected(true);
        picker->Bizonylatok->topLevelItem(2)->setSelected(true);
        picker->BtnRendben->click();
    });
    // The callback has to be registered before this call, because trigger() returns only after the
    // modal picker has been closed.
    window->MnuBizSelect->trigger();
    ASSERT_EQ(window->BizLis->topLevelItemCount(), 2);
    // The row text starts with the voucher type and the number: type 1 and SZ000101 give
    // "1-SZ000101-".
    EXPECT_TRUE(window->BizLis->topLevelItem(0)->text(0).startsWith(QStringLiteral("1-SZ000101-")));
    EXPECT_TRUE(window->BizLis->topLevelItem(1)->text(0).startsWith(QStringLiteral("1-SZ000103-")));

    window->BizLis->topLevelItem(0)->setSelected(true);
    window->MnuBizOut->trigger();
    ASSERT_EQ(window->BizLis->topLevelItemCount(), 1);
    // Captured by reference, which works because the picker runs and closes inside trigger(). Of
    // three vouchers two were joined and one taken out again, so 3 - 2 + 1 = 2 are offered.
    int offered = 0;
    WhenModal<TBizValogatas>([&offered](TBizValogatas* picker) {
        offered = picker->Bizonylatok->topLevelItemCount();
        picker->BtnPardon->click();
    });
    window->MnuBizSelect->trigger();
    EXPECT_EQ(offered, 2) << "the removed voucher is offered again";
}

TEST_F(CollectorWindowTest, ClosingWorksOnTheActiveListAndReopeningOnTheClosedOne)
{
    TTuraM* window = Opened();
    ASSERT_TRUE(window);
    // Two clicks without typing store a tour with an empty name, which is enough here: only its
    // code and its state matter.
    window->BtnUj->click();
    window->BtnUj->click();
    ASSERT_EQ(window->Current().kod, 1);

    window->MnuOpen->trigger();
    EXPECT_TRUE(boxes_.Boxes().empty()) << "reopening is refused on the active list without a question";
    // The answer is set before the action, since the question is asked and answered within
    // trigger().
    boxes_.Answer(mrYes);
    window->MnuLezaras->trigger();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A tasak lezárható?"));
    EXPECT_TRUE(window->ListedCodes().isEmpty());

    window->MnuLezart->trigger();
    EXPECT_EQ(Codes(*window), QStringList{QStringLiteral("1")});
    window->MnuLezaras->trigger();
    // Boxes() keeps the earlier boxes, so a count that is still 1 means this attempt asked
    // nothing.
    EXPECT_EQ(boxes_.Boxes().size(), 1u) << "closing is refused on the closed list without a question";
    boxes_.Answer(mrYes);
    window->MnuOpen->trigger();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("A tasak felnyitható?"));
    // The closed list is still the one shown, and its only tour has just left it; the tour is
    // looked for on the active list next.
    EXPECT_TRUE(window->ListedCodes().isEmpty());
    window->MnuAktiv->trigger();
    EXPECT_EQ(Codes(*window), QStringList{QStringLiteral("1")});
}

TEST_F(CollectorWindowTest, AChangedTourKeepsItsCodeAndPardonDropsTheEdits)
{
    TTuraM* window = Opened();
    ASSERT_TRUE(window);
    window->BtnUj->click();
    window->tnev->setText(QStringLiteral("Első"));
    window->BtnUj->click();

    // As with a new tour, one button both starts and stores the change, here with Mode() 2. The
    // button for a new tour is disabled meanwhile, so the two kinds of editing cannot overlap.
    window->BtnModos->click();
    EXPECT_EQ(window->Mode(), 2);
    EXPECT_FALSE(window->BtnUj->isEnabled());
    window->tnev->setText(QStringLiteral("Elvetett"));
    window->BtnPardon->click();
    EXPECT_EQ(window->Mode(), 0);
    EXPECT_EQ(window->tnev->text(), QStringLiteral("Első"));

    window->BtnModos->click();
    window->tnev->setText(QStringLiteral("Második"));
    window->BtnModos->click();
    // Read back from the table by code, so the check does not depend on what the window's fields
    // show.
    TCollector stored{};
    ASSERT_TRUE(ReadCollector(1, stored));
    EXPECT_EQ(CollectorText(stored.nev, 40), QStringLiteral("Második"));
    // A next code of 2 shows that the change rewrote tour 1; had it been stored as a new tour, the
    // next code would be 3.
    EXPECT_EQ(NextCollectorCode(), 2);
}

TEST_F(CollectorWindowTest, AVoucherOfAnEarlierYearShowsButIsNotChanged)
{
    LoggedIn();
    // The year 06 files are created here, before anything is inserted into them.
    for (const char* file : {"BIZFEJ06.BDT", "BIZTET06.BDT"})
        CreateRecordFile(PrgIni().DataDir, QString::fromLatin1(file));
    TCollector tour = NewCollector(ckTour);
    // The tour's year has to agree with the 06 files, because its voucher is stored in BIZFEJ06
    // and not among the 07 records.
    tour.ev = 6;
    const int code = InsertNewCollector(tour);
    schema::BIZFEJ_Record header = vouchers::ZeroHeader();
    header.btip = 1;
    vouchers::SetText(header.bszam, "SZ060001");
    header.bdatum[0] = 6;
    header.bdatum[1] = header.bdatum[2] = 1;
    header.stat = 1;
    // This field ties the voucher to the tour, so the code returned by the insertion has to be
    // known before the header is stored.
    header.tura = code;
    TTopFile file(PrgIni().DataDir, QStringLiteral("BIZFEJ06.BDT"), 0, nullptr);
    InsertRecord(&file, header);

    window_ = Run<TTuraM>("ERTV09");
    ASSERT_TRUE(window_);
    ASSERT_EQ(window_->BizLis->topLevelItemCount(), 1);
    // The change action works on the current row, so one is made current first. The refusal then
    // names that voucher, with its identifier built from the same header.
    window_->BizLis->setCurrentItem(window_->BizLis->topLevelItem(0));
    window_->MnuBizModos->trigger();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("Csak tárgyévben módosítható a bizonylat (") + BizIdText(&header, u'b') + u')');
}

TEST_F(CollectorWindowTest, AWorkSheetIsFoundByItsCostCentresForeignCode)
{
    LoggedIn();
    // Set before the window is run, so that it opens for work sheets. The setting is shared by the
    // whole program, and the last line of the test puts it back to 0.
    Sysr().gyujtotip = ckWorkSheet;
    for (const auto& [code, foreign] : {std::pair{"GEP01", "KULSO-1"}, std::pair{"GEP02", "KULSO-2"}}) {
        schema::CTORZS_Record article = Zero<schema::CTORZS_Record>();
        // Fills the record with blanks instead of zero bytes, so the text fields that are not set
        // below read as blank text.
        std::memset(&article, ' ', sizeof article);
        vouchers::SetText(article.ckod, code);
        vouchers::SetText(article.ikod, foreign);
        TTopFile articles(PrgIni().DataDir, QStringLiteral("CTORZS07.BDT"), 0, nullptr);
        InsertRecord(&articles, article);
    }
    // Stored out of cost centre order on purpose: the sheets get codes 1, 2 and 3 for GEP02, GEP01
    // and GEP03. By code the list is 1, 2, 3 and by cost centre 2, 1, 3, so the two orders can be
    // told apart.
    for (const char* costCentre : {"GEP02", "GEP01", "GEP03"}) {
        TCollector sheet = NewCollector(ckWorkSheet);
        SetCollectorText(sheet.kltghely, sizeof sheet.kltghely, QString::fromLatin1(costCentre));
        InsertNewCollector(sheet);
    }
    window_ = Run<TTuraM>("ERTV09");
    ASSERT_TRUE(window_);
    ASSERT_TRUE(window_->MnuCikkKltg);
    EXPECT_EQ(window_->MnuCikkKltg->text(), QStringLiteral("Keresés külső kód szerint"));
    EXPECT_EQ(window_->Current().kod, 1);

    // GEP01 has sheet 2 and a closed one, GEP02 sheet 1, GEP03 sheet 3.
    TCollector closed = NewCollector(ckWorkSheet);
    SetCollectorText(closed.kltghely, sizeof closed.kltghely, QStringLiteral("GEP01"));
    // This sheet shares GEP01 with active sheet 2. The search for KULSO-1 must still end on sheet
    // 2, and the closed sheet must not appear in the active list.
    closed.stat = csClosed;
    InsertNewCollector(closed);
    // The cases run one after another in the same window, so their sequence matters. The unknown
    // code comes first, while the list is still in order 0; each hit then leaves it in cost centre
    // order. KULSO-1, for example, leads to article GEP01, and from there to sheet 2.
    const struct {
        const char* foreign;
        int current;
        int order;  // of the active list afterwards
        QList<int> codes;
    } cases[] = {
        {"NINCS", 1, 0, {1, 2, 3}},         // no such article: nothing moves
        {"KULSO-1", 2, TTuraM::kCostCentreOrder, {2, 1, 3}},
        {"KULSO-2", 1, TTuraM::kCostCentreOrder, {2, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.foreign);
        WhenModal<QInputDialog>([&c](QInputDialog* dialog) {
            dialog->setTextValue(QString::fromLatin1(c.foreign));
            dialog->accept();
        });
        window_->MnuCikkKltg->trigger();
        EXPECT_EQ(window_->Current().kod, c.current);
        EXPECT_EQ(window_->AktivSorrend->currentIndex(), c.order);
        EXPECT_EQ(window_->Aktivtura->KeyNumber, c.order);
        EXPECT_EQ(window_->ListedCodes(), c.codes);
    }
    Sysr().gyujtotip = 0;
}

TEST_F(CollectorWindowTest, EnteringTheActiveListSavesANewTourAndDropsAChange)
{
    TTuraM* window = Opened();
    ASSERT_TRUE(window);
    // Sends the focus event straight to the list, so the test does not depend on the desktop
    // giving the window real focus. sendEvent() delivers at once, so the result can be checked on
    // the next line.
    const auto enterTheList = [window] {
        QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(window->Aktivtura, &entered);
    };
    window->BtnUj->click();
    window->tnev->setText(QStringLiteral("Keleti kör"));
    // Typed key by key and ended with Return, because the name has to appear on leaving the field
    // and setText() produces no key events.
    QTest::keyClicks(window->Partner, QStringLiteral("V00001"));
    QTest::keyClick(window->Partner, Qt::Key_Return);
    EXPECT_EQ(window->PartnerNev->text(), QStringLiteral("Vevo Egy")) << "the leader's name on leaving the code";
    enterTheList();
    EXPECT_EQ(window->Mode(), 0);
    TCollector stored{};
    ASSERT_TRUE(ReadCollector(1, stored));
    EXPECT_EQ(CollectorText(stored.nev, 40), QStringLiteral("Keleti kör"));

    window->BtnModos->click();
    window->tnev->setText(QStringLiteral("Elvetett"));
    // The same event that stored the new tour in mode 1 discards the edit in mode 2; both the
    // field and the stored record keep the old name.
    enterTheList();
    EXPECT_EQ(window->Mode(), 0);
    EXPECT_EQ(window->tnev->text(), QStringLiteral("Keleti kör"));
    ASSERT_TRUE(ReadCollector(1, stored));
    EXPECT_EQ(CollectorText(stored.nev, 40), QStringLiteral("Keleti kör"));
}

TEST_F(CollectorWindowTest, TheListOffersATourTheLeadersOnly)
{
    TTuraM* window = Opened();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->BtnLista->isEnabled());
    window->BtnUj->click();
    ASSERT_TRUE(window->BtnLista->isEnabled());
    // Starts from a partner that is not of the tour leaders' type, so the value checked at the end
    // can only come from the list.
    window->Partner->setText(QStringLiteral("V00002"));
    window->BtnLista->click();
    auto* list = window->findChild<TUgyfelSegedLista*>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->ListForm()->isVisible());
    // Tries to step to a second row. If V00002 were listed the step would reach it; with V00001 as
    // the only row the choice stays there.
    QTest::keyClick(list->List()->Grid(), Qt::Key_Down);
    list->List()->ButtonRendben->click();
    EXPECT_EQ(window->Partner->text(), QStringLiteral("V00001")) << "V00002 leads no tour";
    EXPECT_EQ(window->PartnerNev->text(), QStringLiteral("Vevo Egy"));
}

TEST_F(CollectorWindowTest, TheTickedVoucherTypesComeBackWithTheWindow)
{
    TTuraM* window = Opened();
    ASSERT_TRUE(window);
    // Samples of the menu entries, whose index is the voucher type: entry 14 has the caption
    // starting "(14)" and the object name "Mnu14".
    const std::pair<int, const char*> captions[] = {
        {0, "(0) Egyéb bizonylat"}, {1, "(1) Vevő számla"}, {14, "(14) Tervezési bizonylat"}};
    for (const auto& [type, caption] : captions) {
        EXPECT_EQ(window->MnuBtip[size_t(type)]->text(), QString::fromUtf8(caption));
        EXPECT_EQ(window->MnuBtip[size_t(type)]->objectName(), QStringLiteral("Mnu%1").arg(type));
    }
    EXPECT_TRUE(window->TickedTypes().isEmpty());
    window->MnuBtip[1]->trigger();
    window->MnuBtip[12]->trigger();
    EXPECT_EQ(window->TickedTypes(), (QList<int>{1, 12}));
    window->close();
    // Qt keeps a deferred deletion until control returns to the event loop, which does not happen
    // inside a test body, so it is delivered by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window_) << "a closed window goes";

    window_ = Run<TTuraM>("ERTV09");
    ASSERT_TRUE(window_);
    // The first window is gone by now, so the ticks 1 and 12 must have been kept outside it.
    EXPECT_EQ(window_->TickedTypes(), (QList<int>{1, 12}));
}

} // namespace
