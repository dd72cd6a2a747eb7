// The valuation windows opened by their menu codes as the menu opens them:
// after the login to the test installation, and over the demo installation
// the program makes from the seed of the source tree.
#include "app/frames/functions/Openers.h"
#include "app/stockvaluation/StockValuationFunctions.h"
#include "app/stockvaluation/TDevKeszlKarton.h"
#include "app/stockvaluation/TOnKltgLista.h"
#include "app/stockvaluation/TReElabe.h"
#include "app/stockvaluation/TfrmCikkAtminosites.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopUsersNam.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPointer>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <sodium.h>

#include <vector>

namespace {

using stockvaluation::TReElabe;

// Turns a number as the grid shows it back into a value: blanks and no-break spaces between the
// thousands go and the decimal comma becomes a point, so "1 500,00" gives 1500. Text that is no
// number, an empty cell included, gives 0.
double Shown(const QString& text)
{
    QString number = text;
    return number.remove(u' ').remove(QChar(0xa0)).replace(u',', u'.').toDouble();
}

// Starts a listing and handles events until it reports its end, so the caller can read the viewer
// at once. The wait has no time limit: use it only where the run really starts, not for one that
// is refused.
void RunToEnd(listings::TListingForm& window)
{
    bool ended = false;
    // Set before the click, so that a run which ends within the click itself is noticed as well.
    window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window.KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

class ValuationMenuTest : public DemoLoginTest {
protected:
    // Runs before the base class is torn down, so the windows go while what the login set up still
    // exists.
    ~ValuationMenuTest() override
    {
        // The windows are gathered first and deleted afterwards. Deleting one can take another
        // with it; its QPointer is then null, and deleting null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("TF1Form"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
};

// The window opens on the business year's last day; a day typed outside
// the year is moved into it when the field is left. An installation without
// receipt codes refuses F10 with its message and starts nothing.
TEST_F(ValuationMenuTest, RelabeOpensFromItsMenuCodeOnTheYearsLastDayAndNeedsReceiptCodes)
{
    InstallHotKeyHook();
    LoggedIn();
    // The hot key hook is already in place when the window opens, as F10 is meant to reach the
    // window while one of its buttons has the focus.
    auto* window = Run<TReElabe>("RELABE");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Készlet érték tényleges beszerzési áron"));
    EXPECT_EQ(window->Datum->Text(), QStringLiteral("2007.12.31"));
    // A widget has the keyboard focus only in an active window, so activation is awaited before
    // the button is given the focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->BtnPardon->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->BtnPardon->hasFocus(); }));
    QTest::keyClick(window->BtnPardon, Qt::Key_F10);
    RemoveHotKeyHook();
    // The refusal has to come before the run starts: nothing is running, the message is shown and
    // no viewer has been made.
    EXPECT_FALSE(window->Running());
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("Nincs megadva a beszerzés mozgáskódja (Lásd: keszlet.ini: relabe1)"));
    EXPECT_EQ(window->Viewer(), nullptr);
}

// Without its settings the reclassification does not open: the first one
// missing is told.
TEST_F(ValuationMenuTest, AtminDoesNotOpenWithoutItsSettings)
{
    LoggedIn();
    // The missing setting stops the window from being made at all, so the call gives null. The
    // site is the first setting checked, hence its message.
    EXPECT_EQ(Run<stockvaluation::TfrmCikkAtminosites>("ATMIN"), nullptr);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text,
              QStringLiteral("Nincs megadva a átminősítés üzem (Lásd: keszlet.ini: atminuzem)!"));
}

// No bank account kept on a currency card: the card says so and closes.
TEST_F(ValuationMenuTest, DevkeszWithoutACurrencyAccountClosesWithItsMessage)
{
    LoggedIn();
    // The code is run without asking for a window back, as the card closes itself.
    RunCode("DEVKESZ");
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs kartonon nyilvántartott deviza"));
    // Lets a pending close take effect. A card that still exists but is hidden is accepted; only a
    // visible one fails.
    QCoreApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<stockvaluation::TDevKeszlKarton*>(window) && window->isVisible());
}

// An empty article lists the heads alone; an unknown one is told.
TEST_F(ValuationMenuTest, OnkltlstOpensFromItsMenuCodeAndAnEmptyArticleGivesTheHeadsOnly)
{
    LoggedIn();
    auto* window = Run<stockvaluation::TOnKltgLista>("ONKLTLST");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OnLine költség elemzés"));
    // The article field is still empty here, and the listing must run to its end all the same.
    RunToEnd(*window);
    ASSERT_NE(window->Viewer(), nullptr);
    const TF1Book6& book = window->Viewer()->F1Book();
    int titles = 0;
    // Finds the row of column titles by its first cell; the loop stops at the first hit and 0
    // means there is none.
    for (int r = 1; r <= book.LastRow() && !titles; ++r)
        titles = book.Text(r, 1) == QStringLiteral("Bizonylat") ? r : 0;
    ASSERT_GT(titles, 0);
    EXPECT_EQ(book.Text(titles, 6), QStringLiteral("Mennyiség"));
    // The row right below the titles is empty, so no article line was written.
    EXPECT_TRUE(book.Text(titles + 1, 1).isEmpty()) << "no period";
    window->Cikk->SetText(QStringLiteral("NINCS"));
    // The exit handler is called directly, as leaving the field would do. False means the article
    // was not accepted.
    EXPECT_FALSE(window->CikkExit());
    EXPECT_FALSE(boxes_.Boxes().empty());
}

// Opens the windows straight from their factories over the demo installation, without a login. The
// tests own the windows they make: TearDown deletes the two kept in members, and the currency card
// is deleted by its own test.
class DemoValuationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        // The lowest cost keeps password hashing from slowing down each set-up, so it is set
        // before the demo company is made. The setting outlives the test, which is why TearDown
        // restores the library's interactive limits; the memory is given in KiB, hence the
        // division by 1024.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        // The parameters and settings are loaded only once the demo company is open, because they
        // are read from it. Registering the functions is what lets FunctionFactory find the menu
        // codes.
        LoadSystemParameters(Sysr());
        Kesz().Load();
        RegisterStockValuationFunctions();
    }
    void TearDown() override
    {
        // The windows go first, while installation_ still exists: members are destroyed only after
        // TearDown. A pointer that was never set is null and does no harm.
        delete window_.data();
        delete atmin_.data();
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }
    // Finds the first row whose first and third columns both match after trimming, or gives 0.
    // Without a serial only a row with an empty third column matches, so an article's lines with
    // serial numbers are passed over.
    static int RowOf(const TF1Book6& book, const char* article, const char* serial = "")
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == QString::fromUtf8(article)
                && book.Text(row, 3).trimmed() == QString::fromUtf8(serial))
                return row;
        return 0;
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    QPointer<TReElabe> window_;
    QPointer<stockvaluation::TfrmCikkAtminosites> atmin_;
};

// The demo's stock on the year's last day: the 90 pieces of K0001 from its
// purchase of 60 for 150 000 and, before it, its opening voucher's 30 for
// 75 000; the serial numbers of P0004 from their incoming delivery note; the
// unit price is the sheet's own formula.
TEST_F(DemoValuationTest, TheDemoStockIsValuedAtItsPurchasePrices)
{
    const auto factory = FunctionFactory(QStringLiteral("RELABE"));
    ASSERT_TRUE(factory);
    // Made without a parent, so nothing else deletes it; the member keeps it for TearDown.
    window_ = qobject_cast<TReElabe*>(factory(nullptr));
    ASSERT_NE(window_, nullptr);
    RunToEnd(*window_);
    ASSERT_NE(window_->Viewer(), nullptr);
    const TF1Book6& book = window_->Viewer()->F1Book();
    const QString year = QString::number(QDate::currentDate().year());
    const QString dayRow = QStringLiteral("A leltározás dátuma:") + year + QStringLiteral(".12.31");
    // If the row is missing, RowOf gives 0 and the text read there does not match, so the check
    // fails without one of its own.
    EXPECT_EQ(book.Text(RowOf(book, dayRow.toUtf8().constData()), 1), dayRow);
    // The title row is found like an article row, with the title of the third column in place of
    // the serial.
    const int titles = RowOf(book, "Cikk", "Charge");
    ASSERT_GT(titles, 0);
    EXPECT_EQ(book.Text(titles, 6), QStringLiteral("Egységár"));
    const int row = RowOf(book, "K0001");
    ASSERT_GT(row, 0);
    // 60 + 30 pieces give 90, and 150 000 + 75 000 give 225 000. Both lots cost 2 500 apiece, so
    // the unit price is 225 000 / 90 = 2 500.
    EXPECT_DOUBLE_EQ(book.Number(row, 4), 90);
    EXPECT_DOUBLE_EQ(book.Number(row, 5), 225000);
    // The one argument fills both places: in row 12 the formula reads E12/D12, value over
    // quantity.
    EXPECT_EQ(book.Formula(row, 6), QStringLiteral("E%1/D%1").arg(row));
    EXPECT_DOUBLE_EQ(book.Number(row, 6), 2500);
}

// The demo warehouse's stock in the grid; the new articles with their
// fifth special price (0 without one); a line of quantity 0 is left out;
// the vouchers and the pairing sheet, and the stock read again.
TEST_F(DemoValuationTest, TheDemoWarehouseIsReclassified)
{
    using stockvaluation::TfrmCikkAtminosites;
    const auto factory = FunctionFactory(QStringLiteral("ATMIN"));
    ASSERT_TRUE(factory);
    atmin_ = qobject_cast<TfrmCikkAtminosites*>(factory(nullptr));
    ASSERT_NE(atmin_, nullptr);
    atmin_->show();
    QCoreApplication::processEvents();
    EXPECT_GE(atmin_->ioRaktar->width(), atmin_->ioRaktar->CaptionWidth() + atmin_->ioRaktar->EditWidth())
        << "the warehouse field can be seen";
    QTableWidget& grid = *atmin_->sgCikk;
    // An empty grid still has one blank row, so emptiness shows in the cells and the edit
    // triggers, not in the row count.
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers) << "no warehouse, no stock";
    EXPECT_FALSE(atmin_->RunReclassification());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs átminősítendő cikk!"));

    // A warehouse kept in boxes is refused and not taken.
    {
        // The demo's table names carry the year. The two files live only in this block, so they
        // are closed before the window looks the warehouse up.
        const QString year = PrgIni().YearText;
        TTopFile partners(PrgIni().DataDir, QStringLiteral("UGYFEL") + year + QStringLiteral(".BDT"), 0, nullptr);
        TTopFile boxes(PrgIni().DataDir, QStringLiteral("LOKBOX") + year + QStringLiteral(".BDT"), 0, nullptr);
        schema::UGYFEL_Record partner{};
        // Numbers start from zero, while text fields are filled with blanks, as the records are
        // padded with blanks and not with zero bytes.
        std::memset(&partner, 0, sizeof partner);
        std::memcpy(partner.kod, "LOK001", 6);
        std::memcpy(partner.raktar, "LOK001", 6);
        std::memset(partner.nev, ' ', sizeof partner.nev);
        partner.kapcs = 48;
        partner.ervenyes = 1;
        uint8_t key[255] = {};
        ASSERT_TRUE(partners.btrv(engine::op::kInsert, &partner, 0, key));
        schema::LOKBOX_Record box{};
        std::memset(&box, 0, sizeof box);
        box.kod = 1;
        std::memset(box.azon, ' ', sizeof box.azon);
        std::memset(box.nev, ' ', sizeof box.nev);
        // The box names its warehouse here, and this is what makes LOK001 a warehouse kept in
        // boxes.
        std::memcpy(box.raktar, "LOK001", 6);
        ASSERT_TRUE(boxes.btrv(engine::op::kInsert, &box, 0, key));
    }
    atmin_->ioRaktar->SetText(QStringLiteral("LOK001"));
    EXPECT_FALSE(atmin_->ioRaktarExit());
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Csak, nem helyretárolt raktárt lehet megadni!"));
    // A partner without stock: one empty row that cannot be edited.
    atmin_->ioRaktar->SetText(QStringLiteral("UZ0001"));
    ASSERT_TRUE(atmin_->ioRaktarExit());
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_TRUE(grid.item(0, TfrmCikkAtminosites::cFrom)->text().isEmpty());
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    atmin_->ioRaktar->SetText(QStringLiteral("R00001"));
    ASSERT_TRUE(atmin_->ioRaktarExit());
    EXPECT_EQ(atmin_->RaktarNev->text(), QStringLiteral("Külső raktár - Logisztikai Park"));
    // Loads counts how often the stock was read. Leaving the field again with the same warehouse
    // must succeed without a new reading, which would also discard what was typed into the grid.
    const int loads = atmin_->Loads();
    EXPECT_TRUE(atmin_->ioRaktarExit());
    EXPECT_EQ(atmin_->Loads(), loads) << "an unchanged warehouse is not read again";
    const int p1 = atmin_->FindInColumn(TfrmCikkAtminosites::cFrom, QStringLiteral("P0001"));
    const int k1 = atmin_->FindInColumn(TfrmCikkAtminosites::cFrom, QStringLiteral("K0001"));
    const int last = grid.rowCount() - 1;
    ASSERT_GE(p1, 0);
    ASSERT_GE(k1, 0);
    // The last row's own article is looked up to prove that the search reaches the end of the
    // grid.
    EXPECT_EQ(atmin_->FindInColumn(TfrmCikkAtminosites::cFrom, grid.item(last, 0)->text()), last);
    EXPECT_DOUBLE_EQ(Shown(grid.item(k1, TfrmCikkAtminosites::cQuantity)->text()), 90);

    // The first line is a real one: 4 pieces at the unit value 1 500. The second takes an article
    // without the special price, so its value is 0, and its quantity of 0 has to keep it out of
    // the vouchers.
    const struct {
        int row;
        const char* to;
        const char* quantity;
        double value;
    } lines[] = {{p1, "P0002", "4", 1500}, {k1, "P0003", "0", 0}};
    for (const auto& line : lines) {
        ASSERT_TRUE(atmin_->SetNewArticle(QString::fromLatin1(line.to), line.row));
        EXPECT_EQ(grid.item(line.row, TfrmCikkAtminosites::cTo)->text(), QString::fromLatin1(line.to));
        EXPECT_FALSE(grid.item(line.row, TfrmCikkAtminosites::cToName)->text().isEmpty());
        EXPECT_DOUBLE_EQ(Shown(grid.item(line.row, TfrmCikkAtminosites::cValue)->text()), line.value);
        // Written after the new article is set, over the stock quantity that the grid offered.
        grid.item(line.row, TfrmCikkAtminosites::cQuantity)->setText(QString::fromLatin1(line.quantity));
    }
    EXPECT_FALSE(atmin_->SetNewArticle(QStringLiteral("NINCS"), k1));
    // An unknown article was refused for the K0001 row and that row has quantity 0, so P0001 alone
    // is left to reclassify.
    ASSERT_EQ(atmin_->CollectLines().size(), 1u);
    ASSERT_TRUE(atmin_->RunReclassification());
    ASSERT_NE(atmin_->PairingSheet(), nullptr);
    const TF1Book6& sheet = atmin_->PairingSheet()->F1Book();
    bool headed = false;
    for (int r = 1; r <= 4; ++r)
        headed = headed || sheet.Text(r, 1).contains(QStringLiteral("Cikk átminősítés - Külső raktár - Logisztikai Park [R00001]"));
    EXPECT_TRUE(headed);
    int row = 0;
    for (int r = 1; r <= sheet.LastRow() && !row; ++r)
        row = sheet.Text(r, 1) == QStringLiteral("P0001") ? r : 0;
    ASSERT_GT(row, 0);
    EXPECT_EQ(sheet.Text(row, 5), QStringLiteral("P0002"));
    // 4 pieces x 1 500 = 6 000.
    EXPECT_DOUBLE_EQ(sheet.Number(row, 7), 6000);
    // The issue and the receipt have prefixes of their own, AT and AB, and each series starts at
    // 1.
    EXPECT_TRUE(sheet.Text(row, 4).contains(QStringLiteral("AT000001"))) << sheet.Text(row, 4).toStdString();
    EXPECT_TRUE(sheet.Text(row, 8).contains(QStringLiteral("AB000001"))) << sheet.Text(row, 8).toStdString();
    // The grid has been filled again, so the row is searched for anew instead of relying on p1.
    // The 96 pieces are what remains of 100 after 4 were reclassified, and the new article's cell
    // is empty again.
    const int again = atmin_->FindInColumn(TfrmCikkAtminosites::cFrom, QStringLiteral("P0001"));
    ASSERT_GE(again, 0);
    EXPECT_DOUBLE_EQ(Shown(grid.item(again, TfrmCikkAtminosites::cQuantity)->text()), 96);
    EXPECT_TRUE(grid.item(again, TfrmCikkAtminosites::cTo)->text().isEmpty());
}

// The demo's euro account kept on a currency card: the receipt of 1 000 EUR
// at 400 and the payment of 300 EUR at 405, the average of the 700 EUR
// still held after it.
TEST_F(DemoValuationTest, TheDemoEuroAccountHasItsCurrencyCard)
{
    const auto factory = FunctionFactory(QStringLiteral("DEVKESZ"));
    ASSERT_TRUE(factory);
    QPointer<stockvaluation::TDevKeszlKarton> card = qobject_cast<stockvaluation::TDevKeszlKarton*>(factory(nullptr));
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->Bankszamla->count(), 1) << "384 is kept on no currency card";
    // The list shows the account's name and keeps its code as data, padded to 8 bytes.
    EXPECT_EQ(card->Bankszamla->currentData().toByteArray(), QByteArray("3841    "));
    EXPECT_EQ(card->Bankszamla->currentText(), QStringLiteral("Devizaszámla EUR"));
    RunToEnd(*card);
    ASSERT_NE(card->Viewer(), nullptr);
    const TF1Book6& book = card->Viewer()->F1Book();
    const struct {
        const char* number;
        // 1 000 x 400 = 400 000 comes in and 300 x 405 = 121 500 goes out. The payment leaves at
        // its own rate, so 278 500 stays for 700 EUR and the average falls to about 397.86.
        double euro, home, rate, average;
    } rows[] = {{"DEV00001", 1000, 400000, 400, 400}, {"DEV00002", 300, 121500, 405, 278500.0 / 700}};
    for (const auto& expected : rows) {
        SCOPED_TRACE(expected.number);
        int row = 0;
        // The cell may hold more than the number, so it is searched for the number and not
        // compared with it.
        for (int r = 1; r <= book.LastRow() && !row; ++r)
            row = book.Text(r, 1).contains(QString::fromLatin1(expected.number)) ? r : 0;
        ASSERT_GT(row, 0);
        EXPECT_DOUBLE_EQ(book.Number(row, 2), expected.euro);
        EXPECT_DOUBLE_EQ(book.Number(row, 3), expected.home);
        EXPECT_NEAR(book.Number(row, 4), expected.rate, 0.005); // two decimals
        // The exact average is 397.857..., so a value rounded to 397.86 is within half a cent.
        EXPECT_NEAR(book.Number(row, 5), expected.average, 0.005);
    }
    int titles = 0;
    for (int r = 1; r <= book.LastRow() && !titles; ++r)
        titles = book.Text(r, 1) == QStringLiteral("Bizonylat") ? r : 0;
    ASSERT_GT(titles, 0) << "the titles of devkart";
    EXPECT_EQ(book.Text(titles, 5), QStringLiteral("Átlagárfolyam"));
    // The card is held in a local pointer that TearDown does not know, so it is deleted here while
    // the installation is still open.
    delete card.data();
}

} // namespace
