// The count-sheet window opened from its menu code after a demo login: a
// new stock-taking, sheets typed into it, a duplicate number and an
// unknown article refused with the file unchanged; a count on a
// location-managed warehouse naming its box through "Boxok"; "&Lista" on
// the sheets of the stock-taking, the articles and the warehouses.
#include "app/stocktaking/TLeltarBiz.h"
#include "app/stocktaking/TLeltarLista.h"
#include "app/stocktaking/TNewLeltar.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/picklists/common/TFormRaktar.h"
#include "base/grids/TXListView.h"
#include "app/stock/boxes/TfrmSelBox.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "base/core/SharedComPort.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "platform/CommPortDriver.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/PseudoTerminal.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <vector>

namespace {

using namespace stocktaking;

// Plays a user's work in the count-sheet window and checks the outcome both on its fields and in
// the stored records. Helpers insert articles, warehouses and finished counts directly into the
// tables, while NewStockTaking and Type go through the window's own buttons. Mode tells where the
// window stands: 0 when idle, 1 while new sheets are typed and 2 while one is changed. Stored and
// Sheets read the file again through a TTopMan of their own, so a test compares what was really
// written. System settings are shared by the tests, so those that change them put the saved copies
// back.
class LeltarBizMenuTest : public DemoLoginTest {
protected:
    ~LeltarBizMenuTest() override
    {
        // Pointers are gathered first and deleted afterwards, since a delete alters the widget
        // list being walked. A window that has already gone leaves a null QPointer, and its delete
        // does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stocktaking::TLeltarBiz"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    // Opens stock-taking n by "Uj l&eltár"; false when the dialog stayed open.
    bool NewStockTaking(TLeltarBiz& window, int n)
    {
        // The handler must be set before the click on BtnUjLeltar, because a modal dialog holds
        // that click until it closes. By the time the click returns, stayed has its value. A
        // dialog that refuses the number is closed with BtnPardon, otherwise the click would never
        // return.
        bool stayed = false;
        WhenModal<TNewLeltar>([n, &stayed](TNewLeltar* dialog) {
            dialog->SpinEdit->setValue(n);
            dialog->BtnRendben->click();
            stayed = dialog->isVisible();
            if (stayed)
                dialog->BtnPardon->click();
        });
        window.BtnUjLeltar->click();
        return !stayed;
    }
    // Expects the window to be in mode 1 already. BtnUjElem has two roles: in mode 0 it starts the
    // typing, in mode 1 it saves what is in the fields.
    void Type(TLeltarBiz& window, const char* number, const char* article, double counted)
    {
        window.Bszam->SetText(QString::fromLatin1(number));
        window.SIOCKod->SetText(QString::fromLatin1(article));
        window.SIOLeltar->SetAsDouble(counted);
        window.BtnUjElem->click();
    }
    // The company of the login has no articles of its own.
    void AddArticle(const char* code, const char* barCode = "", const char* name = "", const char* unit = "")
    {
        TTopMan man;
        auto article = Zero<schema::CTORZS_Record>();
        // Text fields are padded with spaces in the tables, so the whole record is filled with
        // them before the codes are copied in. This also overwrites the zeros in the numeric
        // fields, which is why torlendo has to be set back to 0 below.
        std::memset(&article, ' ', sizeof article);
        // Copies the length of the text without a check against the field, so callers must pass
        // codes that fit. P0001 leaves three spaces behind it in the 8-byte field.
        std::memcpy(article.ckod, code, std::strlen(code));
        std::memcpy(article.vonalkod, barCode, std::strlen(barCode));
        // The name is converted from UTF-8 to the database's text first, and the length copied is
        // that of the converted text. Accented letters take two bytes in UTF-8, so the length of
        // the source string would not do.
        const QByteArray stored = TPrfStdFields::ToDbText(QString::fromUtf8(name));
        std::memcpy(article.cnev, stored.constData(), size_t(stored.size()));
        std::memcpy(article.mee, unit, std::strlen(unit));
        article.stat = 1;
        article.isz = 5;
        article.kjel = 1;
        article.modosito = 1;
        article.torlendo = 0;
        InsertRecord(man.Ctorzs(), article);
    }
    void AddWarehouse(const char* code, const char* name)
    {
        TTopMan man;
        auto partner = Zero<schema::UGYFEL_Record>();
        std::memset(&partner, ' ', sizeof partner);
        std::memcpy(partner.kod, code, std::strlen(code));
        const QByteArray stored = TPrfStdFields::ToDbText(QString::fromUtf8(name));
        std::memcpy(partner.nev, stored.constData(), size_t(stored.size()));
        // The warehouse names no other one as its physical place. The location test below fills
        // this field for LOK1.
        std::memcpy(partner.raktar, "      ", 6);
        partner.kapcs = uint8_t(1 << 5);
        partner.kapcs2 = 0;
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
    }
    // Writes a count directly to the file, past the checks of the window, so a test can also start
    // from a posted sheet. The number must have at least 8 characters because exactly 8 are
    // copied; the article and the warehouse are padded to 8 and 6 and may be shorter or empty.
    void AddCount(int stockTaking, const char* number, const char* article, const char* warehouse, float counted,
                  std::uint8_t status = kCountRecorded)
    {
        TTopMan man;
        // The date is year, month and day, shown by the sheet list as 07.12.20.
        TCount count = EmptyCount(stockTaking, Date3{7, 12, 20}, 1, ' ');
        std::memcpy(count.lbszam, number, 8);
        std::memcpy(count.cikk, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        std::memcpy(count.raktar, QByteArray(warehouse).leftJustified(6, ' ').constData(), 6);
        count.stat = status;
        count.menny = counted;
        char key[255] = {};
        ASSERT_TRUE(man.Lkeszl()->btrv(engine::op::kInsert, &count, 0, key));
    }
    // The owner window active again takes a list's choice.
    static void Reactivate(QWidget* window)
    {
        // sendEvent delivers the event before it returns, so the choice has been taken when the
        // caller goes on. It does not take ownership either, which allows an event on the stack.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activate);
    }
    // Counts the whole file and not one stock-taking, so tests compare it with a number taken
    // earlier instead of a fixed one.
    int Sheets()
    {
        TTopMan man;
        return man.Lkeszl()->RecordCount();
    }
    // Searches by sheet number through index 1. The callers pass full 8-character numbers; count
    // is to be used only when the result is true.
    bool Stored(const char* number, TCount& count)
    {
        TTopMan man;
        char key[255] = {};
        std::memcpy(key, number, std::strlen(number));
        return man.Lkeszl()->btrv(engine::op::kGetEqual, &count, 1, key);
    }
};

TEST_F(LeltarBizMenuTest, OpensFromItsMenuCodeAndRecordsTheSheetsOfANewStockTaking)
{
    LoggedIn();
    AddArticle("P0001");
    TMessageBoxAnswerer answerer;
    TLeltarBiz* window = Run<TLeltarBiz>("LBIZ");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Leltárjegyek rögzítése"));
    EXPECT_FALSE(window->BtnUjElem->isEnabled());
    // Taken before the first sheet is saved, so that the refusals below can be checked against
    // exactly one new record.
    const int before = Sheets();

    ASSERT_TRUE(NewStockTaking(*window, 3));
    ASSERT_NE(window->XLVLeltar->currentItem(), nullptr);
    EXPECT_EQ(window->XLVLeltar->currentItem()->text(1), QStringLiteral("3"));
    EXPECT_EQ(window->XLVLeltar->currentItem()->text(0), TPrfStdDates::DatumToStr(TPrfStdDates::Today))
        << "the date with its century";
    // This click only starts the typing, the next one inside Type saves.
    window->BtnUjElem->click();
    EXPECT_EQ(window->Mode(), 1);
    Type(*window, "A0300001", "P0001", 4);
    EXPECT_TRUE(answerer.Boxes().empty()) << (answerer.Boxes().empty() ? std::string() : (answerer.LastBox().Caption + QStringLiteral(" / ") + answerer.LastBox().Text).toStdString());
    // Saving leaves the window in mode 1, ready for the next sheet.
    EXPECT_EQ(window->Mode(), 1);
    TCount count{};
    ASSERT_TRUE(Stored("A0300001", count));
    EXPECT_EQ(count.stat, kCountRecorded);
    // The field ho carries the number of the stock-taking, here 3.
    EXPECT_EQ(count.ho, 3);
    EXPECT_FLOAT_EQ(count.menny, 4);
    EXPECT_EQ(QByteArray(count.cikk, 8), QByteArray("P0001   "));

    struct Case {
        const char* number;
        const char* article;
        QString message;
    };
    // Each case has a single reason to be refused: the first repeats a stored number with a known
    // article, the second has a free number with an article not in the table.
    const std::vector<Case> refused = {
        {"A0300001", "P0001", QStringLiteral("Már létezik A0300001")},
        {"A0300002", "NINCSILY", QStringLiteral("A cikk hiányzik a törzsből")},
    };
    for (const Case& c : refused) {
        // The answer is prepared before Type, because the message box opens during the click
        // inside it.
        answerer.Answer(1);
        Type(*window, c.number, c.article, 2);
        ASSERT_FALSE(answerer.Boxes().empty()) << c.number;
        EXPECT_TRUE(answerer.LastBox().Text.contains(c.message)) << answerer.LastBox().Text.toStdString();
        // Only A0300001 may have been added; a refused sheet must not reach the file.
        EXPECT_EQ(Sheets(), before + 1);
        // What was typed stays for a correction.
        EXPECT_EQ(window->SIOCKod->Text().trimmed(), QString::fromLatin1(c.article));
    }

    window->BtnPardon->click();
    EXPECT_EQ(window->Mode(), 0);
    // The first sheet is shown again and can be changed.
    EXPECT_EQ(window->Bszam->Text().trimmed(), QStringLiteral("A0300001"));
    // The first click on BtnModos opens the shown sheet for change, the second stores it and
    // returns to mode 0.
    window->BtnModos->click();
    EXPECT_EQ(window->Mode(), 2);
    window->SIOLeltar->SetAsDouble(9);
    window->BtnModos->click();
    EXPECT_EQ(window->Mode(), 0);
    ASSERT_TRUE(Stored("A0300001", count));
    EXPECT_FLOAT_EQ(count.menny, 9);
    // A number that has sheets keeps "Uj leltár" open.
    EXPECT_FALSE(NewStockTaking(*window, 3));
    // In mode 0 BtnPardon closes the window, which is then deleted later. processEvents called
    // from here does not carry out deferred deletes, so they are sent explicitly before the
    // pointer is checked.
    QPointer<TLeltarBiz> alive(window);
    window->BtnPardon->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(LeltarBizMenuTest, APostedSheetIsNotTakenForChange)
{
    LoggedIn();
    {
        // The sheet is inserted before the window opens, and it alone makes stock-taking 5 appear
        // as the single row of the list.
        TTopMan man;
        TCount posted = EmptyCount(5, Date3{7, 12, 20}, 1, ' ');
        std::memcpy(posted.lbszam, "A0500001", 8);
        std::memcpy(posted.cikk, "P0001   ", 8);
        posted.stat = kCountPosted;
        posted.menny = 6;
        char key[255] = {};
        ASSERT_TRUE(man.Lkeszl()->btrv(engine::op::kInsert, &posted, 0, key));
    }
    TLeltarBiz* window = Run<TLeltarBiz>("LBIZ");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->XLVLeltar->topLevelItemCount(), 1);
    window->XLVLeltar->setCurrentItem(window->XLVLeltar->topLevelItem(0));
    // On a recorded sheet this click would lead to mode 2; on the posted one the window must stay
    // in mode 0.
    window->BtnModos->click();
    EXPECT_EQ(window->Mode(), 0);
}

// With the stock option "bizfill" the numbers are generated: "rendsz.jel",
// the stock-taking in two digits, a five-digit serial.
TEST_F(LeltarBizMenuTest, GeneratedNumbersOfStockTakingThreeFollowEachOther)
{
    LoggedIn();
    AddArticle("P0001");
    // These are copies by value, so the changes below do not touch them and they can be written
    // back at the end.
    const TSysr savedSystem = Sysr();
    const Tkesz savedStock = Kesz();
    Sysr().rendszjel = "A";
    Kesz().bizfill = true;
    TLeltarBiz* window = Run<TLeltarBiz>("LBIZ");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(NewStockTaking(*window, 3));
    window->BtnUjElem->click();
    // The number field is locked while numbers are generated, so the loop fills in only the
    // article and the count.
    EXPECT_FALSE(window->Bszam->isEnabled());
    // The parts are A, then 03 for stock-taking 3, then the serial: 00001 for the first sheet and
    // 00002 for the second.
    for (const char* number : {"A0300001", "A0300002"}) {
        window->SIOCKod->SetText(QStringLiteral("P0001"));
        window->SIOLeltar->SetAsDouble(1);
        window->BtnUjElem->click();
        TCount count{};
        EXPECT_TRUE(Stored(number, count)) << number;
    }
    Sysr() = savedSystem;
    Kesz() = savedStock;
}

// The reader's line is a pseudo-terminal the workstation's COM1 names;
// with "vonalmulti" a reading of code and quantity pairs saves a sheet per
// known code, an unknown code or a quantity that is no number skips its pair.
TEST_F(LeltarBizMenuTest, AReaderBatchOverTheSerialLineRecordsTheKnownCodes)
{
    TPseudoTerminal line;
    ASSERT_TRUE(line.Opened());
    // The port name has to lead to the pseudo-terminal before the window is opened, as the reader
    // is already expected to be connected right after that.
    ASSERT_TRUE(PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey + QStringLiteral("\\Ports"),
                                        QStringLiteral("COM1"), line.SlaveName()));
    LoggedIn();
    AddArticle("P0001", "5990000000011");
    AddArticle("P0002", "5990000000028");
    const TSysr saved = Sysr();
    Sysr().vonalread = 1;
    Sysr().vonaldata = 0;
    Sysr().vonalpar = "N";
    Sysr().vonalstop = QStringLiteral("1");
    Sysr().vonalmulti = true;
    Sysr().rendszjel = "A";
    TMessageBoxAnswerer answerer;
    TLeltarBiz* window = Run<TLeltarBiz>("LBIZ");
    // The settings are put back before the checks, so a failed one cannot leave them changed for
    // later tests. The two that are needed again while the reading is processed are set once more
    // below.
    Sysr() = saved;
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->Reader, nullptr);
    ASSERT_TRUE(window->Reader->Driver().Connected()) << window->Reader->Driver().Error().toStdString();
    // A vonaldata of 0 is expected to give 7 data bits on the line.
    EXPECT_EQ(window->Reader->Driver().DataBits, 7);
    ASSERT_TRUE(NewStockTaking(*window, 3));
    window->BtnUjElem->click();
    // The warehouse typed here is not part of the reading, yet it must appear on the sheet made
    // from it.
    window->SIORaktar->SetText(QStringLiteral("R00001"));
    Sysr().vonalmulti = true;
    Sysr().rendszjel = "A";
    const int before = Sheets();
    // Three pairs are sent: the bar code of P0001 with quantity 3, the unknown code 999 with 1,
    // and the bar code of P0002 with x, which is no number. Only the first may give a sheet, so
    // the file grows by one.
    ASSERT_TRUE(line.Write("5990000000011\r\n3\r\n999\r\n1\r\n5990000000028\r\nx\r\n"));
    // The bytes arrive through the event loop, so it must be kept running while waiting. The end
    // of the batch is seen from the return to mode 0; after three seconds the wait is given up and
    // the check of the mode fails.
    QDeadlineTimer deadline(3000);
    while (window->Mode() != 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    Sysr() = saved;
    EXPECT_EQ(window->Mode(), 0);
    EXPECT_EQ(Sheets(), before + 1);
    TCount count{};
    ASSERT_TRUE(Stored("A0300001", count));
    EXPECT_EQ(QByteArray(count.cikk, 8), QByteArray("P0001   "));
    EXPECT_EQ(QByteArray(count.raktar, 6), QByteArray("R00001"));
    EXPECT_FLOAT_EQ(count.menny, 3);
}

// LOK1 keeps its stock in the boxes of POLC; with "rakthely" on a count
// there names one of them.
TEST_F(LeltarBizMenuTest, ACountOnALocationWarehouseNamesTheBoxChosenInBoxok)
{
    LoggedIn();
    AddArticle("P0001");
    {
        TTopMan man;
        // The codes are written out to six characters because exactly six bytes are copied. LOK1
        // has 0x30, which is bit 5 as in POLC plus bit 4, and names POLC as its physical
        // warehouse.
        for (const auto& [code, kapcs, physical] :
             {std::tuple{"POLC  ", uint8_t(1 << 5), "      "}, std::tuple{"LOK1  ", uint8_t(0x30), "POLC  "}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            std::memset(&partner, ' ', sizeof partner);
            std::memcpy(partner.kod, code, 6);
            std::memcpy(partner.raktar, physical, 6);
            partner.kapcs = kapcs;
            partner.kapcs2 = 0;
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        // The ids 11 and 12 are what a stored sheet holds in lokazon, while the user sees the
        // codes B1 and B2.
        for (const auto& [id, code] : {std::pair{11, "B1          "}, std::pair{12, "B2          "}}) {
            auto box = Zero<schema::LOKBOX_Record>();
            std::memset(&box, ' ', sizeof box);
            box.kod = id;
            std::memcpy(box.azon, code, 12);
            std::memcpy(box.nev, "Polc ", 5);
            // The first two characters of the code complete the name, giving Polc B1 and Polc B2.
            std::memcpy(box.nev + 5, code, 2);
            std::memcpy(box.raktar, "POLC  ", 6);
            // After the fill with spaces the numeric fields need real values, since a space byte
            // is 32 and not 0.
            box.csoport = -1;
            std::memset(box.korlat, 0, sizeof box.korlat);
            InsertRecord(man.Lokbox(), box);
        }
    }
    const TSysr saved = Sysr();
    // Set before the window is opened; with it a count on LOK1 is refused as long as no box is
    // given.
    Sysr().rakthely = true;
    TMessageBoxAnswerer answerer;
    TLeltarBiz* window = Run<TLeltarBiz>("LBIZ");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(NewStockTaking(*window, 3));
    window->BtnUjElem->click();
    const int before = Sheets();
    window->SIORaktar->SetText(QStringLiteral("LOK1"));
    // Number, article and count are in order here, so the empty box field is the only thing left
    // to object to.
    Type(*window, "A0300001", "P0001", 4);
    ASSERT_FALSE(answerer.Boxes().empty());
    EXPECT_EQ(answerer.LastBox().Text, QStringLiteral("Nincs kitöltve (Tárolóhely)"));
    EXPECT_EQ(Sheets(), before);

    // F4 in the field opens "Boxok" over POLC's boxes.
    QStringList offered;
    // The picker is modal, so its handler is set before F4 is pressed. Taking the second box shows
    // that the choice counts and not merely the first row. The list offered is complete once
    // keyClick returns.
    WhenModal<stock::TfrmSelBox>([&offered](stock::TfrmSelBox* picker) {
        for (int i = 0; i < picker->LV->topLevelItemCount(); ++i)
            offered << picker->LV->topLevelItem(i)->text(0);
        picker->LV->setCurrentItem(picker->LV->findItems(QStringLiteral("B2"), Qt::MatchExactly).value(0));
        picker->btnOk->click();
    });
    QTest::keyClick(window->SIOLokacio->Edit(), Qt::Key_F4);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    EXPECT_EQ(window->SIOLokacio->Text().trimmed(), QStringLiteral("B2"));
    EXPECT_EQ(window->SIOLokacio->PostScript().trimmed(), QStringLiteral("Polc B2"));
    // The earlier refusal is still among the recorded boxes, so the test checks that their number
    // does not grow instead of expecting none.
    const size_t messages = answerer.Boxes().size();
    // The refused sheet's fields were kept, so after the box is chosen another click is enough to
    // save it.
    window->BtnUjElem->click();
    EXPECT_EQ(answerer.Boxes().size(), messages);
    TCount count{};
    ASSERT_TRUE(Stored("A0300001", count));
    // B2 is stored by its id 12, and the sheet keeps the warehouse typed, LOK1, not POLC where the
    // box stands.
    EXPECT_EQ(count.lokazon, 12);
    EXPECT_EQ(QByteArray(count.raktar, 6), QByteArray("LOK1  "));

    // Shown again and changed to the other box by its code.
    window->BtnPardon->click();
    EXPECT_EQ(window->SIOLokacio->Text().trimmed(), QStringLiteral("B2"));
    window->BtnModos->click();
    // A box code typed by hand must be resolved to its id as well, B1 to 11.
    window->SIOLokacio->SetText(QStringLiteral("B1"));
    window->BtnModos->click();
    EXPECT_EQ(window->Mode(), 0);
    ASSERT_TRUE(Stored("A0300001", count));
    EXPECT_EQ(count.lokazon, 11);
    Sysr() = saved;
}

TEST_F(LeltarBizMenuTest, TheNewStockTakingDialogShowsItsDateWhole)
{
    LoggedIn();
    TLeltarBiz* window = Run<TLeltarBiz>("LBIZ");
    ASSERT_NE(window, nullptr);
    int shown = 0, needed = 0;
    // The widths are measured while the dialog is on screen, and have to be copied out because the
    // dialog is closed before the click on BtnUjLeltar returns.
    WhenModal<TNewLeltar>([&](TNewLeltar* dialog) {
        QLineEdit* edit = dialog->Datum->Edit();
        shown = edit->width();
        needed = edit->fontMetrics().horizontalAdvance(edit->text());
        dialog->BtnPardon->click();
    });
    window->BtnUjLeltar->click();
    // An empty date would need no width and would pass the next check whatever the size of the
    // field, so this one comes first.
    EXPECT_GT(needed, 0);
    EXPECT_GE(shown, needed) << "the date is cut";
}

// "Leltár lista" holds the sheets of the chosen stock-taking, recorded and
// posted, with the names looked up; a recorded one chosen is shown, a
// posted one is not taken.
TEST_F(LeltarBizMenuTest, LeltarListaShowsTheStockTakingsSheetsAndTakesOnlyARecordedOne)
{
    LoggedIn();
    AddArticle("P0001", "", "Papír A4", "cs");
    AddArticle("P0002", "", "Toner", "db");
    AddWarehouse("RKT1", "Főraktár");
    // Three sheets belong to stock-taking 5, the second of them posted, and one to stock-taking 6.
    // The window therefore lists two stock-takings, and the sheet list must show three rows.
    AddCount(5, "A0500001", "P0001", "RKT1", 4);
    AddCount(5, "A0500002", "P0001", "", 6, kCountPosted);
    AddCount(5, "A0500003", "P0002", "", 2);
    AddCount(6, "A0600001", "P0001", "", 1);
    TMessageBoxAnswerer answerer;
    TLeltarBiz* window = Run<TLeltarBiz>("LBIZ");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->XLVLeltar->topLevelItemCount(), 2);
    EXPECT_FALSE(window->BtnLista->isEnabled()) << "no stock-taking chosen";
    // Choosing the stock-taking shows its first sheet, and with it the article's name, the
    // warehouse's name and the unit beside their fields.
    window->XLVLeltar->setCurrentItem(window->XLVLeltar->topLevelItem(0));
    ASSERT_EQ(window->Bszam->Text().trimmed(), QStringLiteral("A0500001"));
    EXPECT_EQ(window->SIOCKod->PostScript(), QStringLiteral("Papír A4"));
    EXPECT_EQ(window->SIORaktar->PostScript(), QStringLiteral("Főraktár"));
    EXPECT_EQ(window->SIOLeltar->PostScript(), QStringLiteral("cs"));
    ASSERT_TRUE(window->BtnLista->isEnabled());

    // Row 3 the posted sheet, row 2 the other recorded one.
    for (int row : {3, 2}) {
        window->BtnLista->click();
        TLeltarLista* list = window->findChild<TLeltarLista*>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        EXPECT_TRUE(list->windowTitle().startsWith(QStringLiteral("Leltár lista")));
        // The expected order is not that of the numbers: the recorded sheets A0500001 and A0500003
        // come first and the posted A0500002 last. An empty warehouse code gives an empty name.
        const QStringList rows[] = {{QStringLiteral("A0500001"), QStringLiteral("Papír A4"), QStringLiteral("RKT1"),
                                     QStringLiteral("Főraktár")},
                                    {QStringLiteral("A0500003"), QStringLiteral("Toner"), QString(), QString()},
                                    {QStringLiteral("A0500002"), QStringLiteral("Papír A4"), QString(), QString()}};
        for (int n = 1; n <= 3; ++n) {
            const QStringList shown = {list->lista->CellText(n, 1), list->lista->CellText(n, 3),
                                       list->lista->CellText(n, 4), list->lista->CellText(n, 5)};
            EXPECT_EQ(list->lista->CellText(n, 11), QStringLiteral("07.12.20")) << n;
            EXPECT_EQ(shown, rows[n - 1]) << n;
        }
        EXPECT_FALSE(list->lista->RowValid(4)) << "stock-taking 6 is not listed";
        // The highlight is moved by keys from wherever it stands, down or up, so the test does not
        // assume on which row the list opens.
        while (list->lista->HighlightedRow() < row)
            QTest::keyClick(list->lista->Grid(), Qt::Key_Down);
        while (list->lista->HighlightedRow() > row)
            QTest::keyClick(list->lista->Grid(), Qt::Key_Up);
        ASSERT_EQ(list->lista->HighlightedRow(), row);
        list->BtnRendben->click();
        // The list only closes with its choice; the window takes it over when it becomes active
        // again, and this call stands in for that.
        Reactivate(window);
        EXPECT_EQ(window->Mode(), 0);
    }
    EXPECT_EQ(window->Bszam->Text().trimmed(), QStringLiteral("A0500003")) << "the posted one was not taken";
    EXPECT_EQ(window->SIOCKod->Text().trimmed(), QStringLiteral("P0002"));
    EXPECT_EQ(window->SIOCKod->PostScript(), QStringLiteral("Toner"));
    // The change must apply to the sheet brought in from the list, which shows that more than the
    // visible fields was taken over.
    window->BtnModos->click();
    EXPECT_EQ(window->Mode(), 2) << "the sheet taken is the one changed";
    EXPECT_TRUE(answerer.Boxes().empty());
}

// While a sheet is typed "&Lista" serves the field entered last: the
// article list fills "Cikk:" with its name and unit beside it, "Raktárak"
// fills "Raktár:"; in the other fields it is off.
TEST_F(LeltarBizMenuTest, ListaFillsTheArticleOrTheWarehouseOfTheSheet)
{
    LoggedIn();
    AddArticle("P0001", "", "Papír A4", "cs");
    AddWarehouse("RKT1", "Főraktár");
    TMessageBoxAnswerer answerer;
    TLeltarBiz* window = Run<TLeltarBiz>("LBIZ");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(NewStockTaking(*window, 4));
    window->BtnUjElem->click();
    ASSERT_EQ(window->Mode(), 1);

    // The enter handlers are called directly, so the test does not depend on the platform giving
    // real keyboard focus to the fields.
    window->SIOLeltar->OnEnter(window->SIOLeltar);
    EXPECT_FALSE(window->BtnLista->isEnabled());
    window->SIOCKod->OnEnter(window->SIOCKod);
    ASSERT_TRUE(window->BtnLista->isEnabled());
    // The name of the last entered field is set by hand as well, because no focus change has
    // happened that would do it. Without it the click on BtnLista would not know which field to
    // serve.
    SIOLastName() = window->SIOCKod->objectName();
    window->BtnLista->click();
    // The article list is not modal: the click returns while it is open, it is found as a child of
    // the window, and its choice arrives with Reactivate. The warehouse list further down is
    // modal, so it needs a handler set before the click, and its choice is in the field as soon as
    // the click returns.
    TCikkLista* articles = window->findChild<TCikkLista*>();
    ASSERT_NE(articles, nullptr);
    QCoreApplication::processEvents();
    // P0001 is the only article added, so the list is accepted without moving to a row first.
    articles->lista->Rendben(nullptr);
    Reactivate(window);
    EXPECT_EQ(window->SIOCKod->Text().trimmed(), QStringLiteral("P0001"));
    EXPECT_EQ(window->SIOCKod->PostScript(), QStringLiteral("Papír A4"));
    EXPECT_EQ(window->SIOLeltar->PostScript(), QStringLiteral("cs"));

    SIOLastName() = window->SIORaktar->objectName();
    WhenModal<TFormRaktar>([](TFormRaktar* list) {
        // The row is searched by its code, so other warehouses in the list do not matter.
        for (int row = 0; row < list->lista->ItemCount(); ++row)
            if (list->lista->ItemText(row, 0).trimmed() == QStringLiteral("RKT1"))
                list->lista->SetItemIndex(row);
        list->BtnRendben->click();
    });
    window->BtnLista->click();
    EXPECT_EQ(window->SIORaktar->Text().trimmed(), QStringLiteral("RKT1"));
    EXPECT_EQ(window->SIORaktar->PostScript(), QStringLiteral("Főraktár"));

    // Number and count are the fields the lists did not fill. With them the sheet must be saved
    // without a message, which shows that the codes taken from the lists are as good as typed
    // ones.
    window->Bszam->SetText(QStringLiteral("A0400001"));
    window->SIOLeltar->SetAsDouble(3);
    window->BtnUjElem->click();
    EXPECT_TRUE(answerer.Boxes().empty());
    TCount count{};
    ASSERT_TRUE(Stored("A0400001", count));
    // In the file the codes stand padded with spaces to their full width, 8 for the article and 6
    // for the warehouse.
    EXPECT_EQ(QByteArray(count.cikk, 8), QByteArray("P0001   "));
    EXPECT_EQ(QByteArray(count.raktar, 6), QByteArray("RKT1  "));
}

} // namespace
