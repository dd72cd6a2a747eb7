// "Leltár bizonylatok értékelése" opened by its menu code after a login, on
// the workbook LIV kept: a counted quantity corrected in the sheet and
// written into the count sheet, the difference posted as a "Z" voucher,
// and the stock card (KESZ2) showing the counted stock. A damaged file and
// a missing price kind are refused with their messages. A row added on a
// location-managed warehouse's sheet takes its article and box by "&Lista".
#include "app/stocklists/TKeszKarton.h"
#include "app/stocktaking/TLeltarKonyvForm.h"
#include "app/stocktaking/TLeltivForm.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/stock/boxes/TfrmSelBox.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"

#include "base/controls/TSuperIO.h"
#include "base/controls/HotKeys.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace stocktaking;

// Blanks go in first and the text over them, so a short text ends in spaces, not null bytes:
// "LKART" in the eight-byte article field becomes "LKART   ". A text longer than N is cut, one of
// exactly N bytes leaves no terminator, and "" gives a field of blanks alone.
template <size_t N>
void LeltarKonyvWindowPut(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// The count rows, the choice in the windows' lists and the path of the saved workbook all use this
// number, and the count numbers in the tests carry it as their "09". Change them together.
constexpr int kStockTaking = 9;

// The tests share one course: log in, store the records with AddData, let Prepared make the
// workbook through LIV, then open LKON with Evaluation and read that workbook into it. AddData has
// to come after the login and before Prepared, since LIV works from the stored counts.
class LeltarKonyvWindowTest : public DemoLoginTest {
protected:
    // Deleting one window may delete another that it owns. The QPointers turn null in that case,
    // and deleting null does nothing, whereas raw pointers from topLevelWidgets would be deleted
    // twice.
    ~LeltarKonyvWindowTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TF1Form") || window->inherits("QDialog"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // LIV never writes a workbook again once it is there, so one left behind could reach the
        // next test with old figures. Removing a file that does not exist does no harm.
        QFile::remove(SavedWorkbookPath(PrgIni().DataDir, kStockTaking));
        // Kesz() and Sysr() hand out objects that outlive the fixture, so what AddData changed in
        // them has to be put back here.
        Kesz() = Tkesz{};
        Sysr().rendszjel = savedMark_;
    }
    void AddData()
    {
        TTopMan man;
        // Code 86 adds to the stock and 87 takes from it. The settings further down name 86 for a
        // surplus and 87 for a shortage, so the sign of a difference decides which code a row
        // shows: +2 gives 86.
        for (const auto& [code, direction] : {std::pair{86, 1}, std::pair{87, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(code);
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man.Mozgas(), movement);
        }
        auto partner = Zero<schema::UGYFEL_Record>();
        LeltarKonyvWindowPut(partner.kod, "LTECH");
        LeltarKonyvWindowPut(partner.nev, "Leltár");
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        Kesz().technugyf = "LTECH ";
        Kesz().karttobl = Kesz().karttobbid = 86;
        Kesz().karthiany = Kesz().karthianid = 87;
        // The old mark is kept before "A" replaces it. The "A" becomes the second character of the
        // posted voucher's number, "ZA000001".
        savedMark_ = Sysr().rendszjel;
        Sysr().rendszjel = "A";
        auto article = Zero<schema::CTORZS_Record>();
        LeltarKonyvWindowPut(article.ckod, "LKART");
        LeltarKonyvWindowPut(article.cnev, "Leltári cikk");
        LeltarKonyvWindowPut(article.mee, "db");
        LeltarKonyvWindowPut(article.rkod, "RKT1");
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        // Ten on stock against the counted 7 below gives the difference of -3 that the first test
        // starts from.
        auto stock = Zero<schema::AKESZL_Record>();
        LeltarKonyvWindowPut(stock.raktar, "RKT1");
        LeltarKonyvWindowPut(stock.cikk, "LKART");
        stock.menny = 10;
        InsertRecord(man.Akeszl(), stock);
        AddReceipt(man);
        // EmptyCount fills in the stock-taking, its day 2007.06.30 and the remaining fields. No
        // warehouse is set afterwards, and the row lands on the base sheet.
        TCount count = EmptyCount(kStockTaking, Date3{7, 6, 30}, 1, ' ');
        count.stat = kCountRecorded;
        LeltarKonyvWindowPut(count.lbszam, "#0900001");
        LeltarKonyvWindowPut(count.cikk, "LKART");
        count.menny = 7;
        InsertRecord(man.Lkeszl(), count);
    }
    // The receipt of the 10 on stock, as the voucher save stores it.
    static void AddReceipt(TTopMan& man)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = 2;
        LeltarKonyvWindowPut(header.bszam, "LKB1");
        // Century, year, month and day, one byte each, for 2007.03.01. The three-byte date skips
        // the century by starting at date + 1, the four-byte one takes it all.
        const uint8_t date[4] = {20, 7, 3, 1};
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.tdatum, date, 4);
        // Zero leaves null bytes in the text fields, while an empty code is stored as blanks, so
        // the empty ones are filled explicitly.
        LeltarKonyvWindowPut(header.ugyf, "");
        LeltarKonyvWindowPut(header.hszam, "");
        LeltarKonyvWindowPut(header.kulso_rakt, "");
        header.TelepKod = ' ';
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        // Header and row begin with the same 12 bytes: type (1), voucher number (8) and day (3).
        // Copying them ties the row to its header, so the header must be complete up to there
        // before this line; the row number then tells the items apart.
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, date, 4);
        row.kod = 86;
        LeltarKonyvWindowPut(row.ckod, "LKART");
        LeltarKonyvWindowPut(row.me, "db");
        row.menny = 10;
        row.stat = 1;
        InsertRecord(man.Biztet(), row);
    }
    // Column 1 of the list holds the stock-taking's number as text, so "9" is looked for. Without
    // a match the selection stays as it was.
    static void Choose(QTreeWidget* list)
    {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1) == QString::number(kStockTaking))
                list->setCurrentItem(list->topLevelItem(i));
    }
    // The workbook LIV keeps for the stock-taking.
    QString Prepared()
    {
        // A helper with a return value cannot use the ASSERT macros, which return void. So the
        // failure is recorded with EXPECT and the null window is left by hand with an empty path.
        auto* preparation = Run<TLeltivForm>("LIV");
        EXPECT_NE(preparation, nullptr);
        if (!preparation)
            return {};
        Choose(preparation->XLVLeltar);
        preparation->Feldolgoz->click();
        preparation->close();
        return SavedWorkbookPath(PrgIni().DataDir, kStockTaking);
    }
    // Returns null if the window did not open, which each test asserts before using it. The
    // stock-taking is chosen here, but no workbook is read yet.
    TLeltarKonyvForm* Evaluation()
    {
        auto* window = Run<TLeltarKonyvForm>("LKON");
        if (window)
            Choose(window->XLVLeltar);
        return window;
    }
    // Looks the count up by its number through index 1, with a table manager of its own, so the
    // result comes from the table and not from the window's sheet. A number that is not found
    // fails the test but still returns a record, so the caller's comparisons run on.
    static TCount Stored(const char* number)
    {
        TTopMan man;
        uint8_t key[255] = {};
        std::memcpy(key, number, std::strlen(number));
        TCount count{};
        EXPECT_TRUE(man.Lkeszl()->btrv(engine::op::kGetEqual, &count, 1, key));
        return count;
    }

    // As a member it exists before the test body starts and is destroyed only after the
    // destructor's body, so it also covers boxes raised while the windows are being deleted.
    TMessageBoxAnswerer boxes_;
    QByteArray savedMark_;
};

TEST_F(LeltarKonyvWindowTest, ACorrectedCountIsWrittenPostedAndShownOnTheStockCard)
{
    LoggedIn();
    AddData();
    const QString path = Prepared();
    TLeltarKonyvForm* window = Evaluation();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ReadWorkbook(path));
    TF1Book6& book = window->Book();
    ASSERT_EQ(book.SheetName(1), kBaseSheet);
    book.SetSheet(1);
    // Counted 7 less the book's 10. The counted column is open for typing here and the book
    // quantity is not.
    EXPECT_EQ(book.Number(kFirstDataRow, kColDifference), -3);
    EXPECT_FALSE(book.CellLocked(kFirstDataRow, kColCounted));
    EXPECT_TRUE(book.CellLocked(kFirstDataRow, kColBook));

    // The counted 7 typed over as 12.
    book.SetActiveCell(kFirstDataRow, kColCounted);
    // The number goes in through the sheet control, not through the book, so the window gets to
    // see the edit and recalculates the row. Pending events are run before the results are read.
    window->LBook->StartEditing(QStringLiteral("12"), false);
    window->LBook->CommitEditing();
    QApplication::processEvents();
    // Number and Text take no sheet and read the current one, so the sheet is selected again
    // before each group of checks.
    book.SetSheet(1);
    EXPECT_EQ(book.Number(kFirstDataRow, kColDifference), 2);
    EXPECT_EQ(book.Number(kFirstDataRow, kColMovement), 86);
    // Sheet 2 sums up by article and has to follow the edit at once, before anything is stored: 12
    // counted, 12 - 10 = 2 over.
    book.SetSheet(2);
    EXPECT_EQ(book.Number(kFirstDataRow, kColCounted), 12);
    EXPECT_EQ(book.Number(kFirstDataRow, kColDifference), 2);

    window->BtnLeltaroz->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Leltár módosítás sikeresen befejeződött"));
    EXPECT_FLOAT_EQ(Stored("#0900001").menny, 12);

    // Only boxes raised by the posting count, as the earlier ones stay in the list. Any new one
    // fails the test with its caption and text, which tells why the posting was refused.
    const size_t before = boxes_.Boxes().size();
    window->BtnKonyvel->click();
    for (size_t i = before; i < boxes_.Boxes().size(); ++i)
        ADD_FAILURE() << boxes_.Boxes()[i].Caption.toStdString() << ": " << boxes_.Boxes()[i].Text.toStdString();
    const TCount posted = Stored("#0900001");
    EXPECT_EQ(posted.stat, kCountPosted);
    // The voucher number fills its eight bytes without a terminator, so the length has to be
    // given.
    EXPECT_EQ(QByteArray(posted.kbszam, 8), QByteArray("ZA000001"));

    auto* card = Run<stocklists::TKeszKarton>("KESZ2");
    ASSERT_NE(card, nullptr);
    card->cikktol->SetText(QStringLiteral("LKART"));
    // Starting at 2007.01.01 takes in the receipt of 1 March as well as the posting, so the card's
    // balance begins with the 10.
    card->TolDat->SetDate(PackedDate{20, 7, 1, 1});
    // The handler is set before the click, since a run that ends within it would otherwise go
    // unnoticed and the loop below would wait forever. The flag is captured by reference and so
    // has to outlive the run.
    bool ended = false;
    card->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    card->KartonClick();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(card->Viewer(), nullptr);
    const TF1Book6& sheet = card->Viewer()->F1Book();
    int posting = 0;
    // Rows start at 1, so 0 stands for "not found"; the loop stops at the first match.
    for (int row = 1; row <= sheet.LastRow() && !posting; ++row)
        if (sheet.Text(row, 2).trimmed() == QStringLiteral("ZA000001"))
            posting = row;
    ASSERT_GT(posting, 0) << "the stock card lists the posting";
    // Receipt 10 plus posted surplus 2 gives 12, the quantity that was typed in as counted.
    EXPECT_DOUBLE_EQ(sheet.Number(posting, 5), 12);
}

TEST_F(LeltarKonyvWindowTest, ADamagedFileOrAMissingPriceKindIsRefused)
{
    LoggedIn();
    AddData();
    const QString path = Prepared();
    TLeltarKonyvForm* window = Evaluation();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ReadWorkbook(path));
    const QString damaged = QDir(PrgIni().DataDir).filePath(QStringLiteral("rossz.vts"));
    {
        // The kept workbook cut short.
        QFile whole(path), file(damaged);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Forty bytes are enough to leave a file that exists and opens but holds no whole
        // workbook. Both files are closed at the end of this block, so the bytes are on disk
        // before ReadWorkbook opens the copy.
        file.write(whole.readAll().left(40));
    }
    const int boxes = int(boxes_.Boxes().size());
    EXPECT_FALSE(window->ReadWorkbook(damaged));
    EXPECT_EQ(int(boxes_.Boxes().size()), boxes + 1);
    EXPECT_EQ(window->Book().SheetName(1), kBaseSheet) << "the open workbook stays";
    QFile::remove(damaged);

    // No price kind has been picked up to here, so the click has nothing to price by and must
    // answer with the message.
    window->XButton1->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs árkategória kiválasztva"));
}

// LOK1 keeps its stock in POLC's box B1; its sheet gets a row of its own.
TEST_F(LeltarKonyvWindowTest, ARowAddedOnABoxSheetTakesItsArticleAndBoxByListaAndBecomesACount)
{
    LoggedIn();
    AddData();
    {
        TTopMan man;
        // LOK1 has POLC's bit 0x20 and 0x10 besides, and names POLC as its physical warehouse. The
        // box below belongs to POLC, yet the count in LOK1 refers to it by its code 11.
        for (const auto& [code, kapcs, physical] : {std::tuple{"POLC", uint8_t(1 << 5), ""},
                                                     std::tuple{"LOK1", uint8_t(0x30), "POLC"}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            LeltarKonyvWindowPut(partner.kod, code);
            LeltarKonyvWindowPut(partner.nev, code);
            LeltarKonyvWindowPut(partner.raktar, physical);
            LeltarKonyvWindowPut(partner.gy1, "");
            LeltarKonyvWindowPut(partner.gy2, "");
            partner.kapcs = kapcs;
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 11;
        LeltarKonyvWindowPut(box.azon, "B1");
        LeltarKonyvWindowPut(box.nev, "Polc B1");
        LeltarKonyvWindowPut(box.raktar, "POLC");
        box.csoport = -1;
        InsertRecord(man.Lokbox(), box);
        TCount count = EmptyCount(kStockTaking, Date3{7, 6, 30}, 1, ' ');
        count.stat = kCountRecorded;
        LeltarKonyvWindowPut(count.lbszam, "#0900002");
        LeltarKonyvWindowPut(count.cikk, "LKART");
        LeltarKonyvWindowPut(count.raktar, "LOK1");
        count.menny = 2;
        count.lokazon = 11;
        InsertRecord(man.Lkeszl(), count);
    }
    const QString path = Prepared();
    TLeltarKonyvForm* window = Evaluation();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ReadWorkbook(path));
    TF1Book6& book = window->Book();
    // Stays 0 if no sheet is called LOK1, so the one check for more than 1 catches both a missing
    // sheet and a match on the base sheet.
    int sheet = 0;
    for (int s = 1; s <= book.NumSheets(); ++s)
        if (book.SheetName(s) == QStringLiteral("LOK1"))
            sheet = s;
    ASSERT_GT(sheet, 1);
    // The first free row, right under the sheet's only count. It must have no number yet, since
    // getting one is what the test checks at the end.
    constexpr int added = kFirstDataRow + 1;
    book.SetSheet(sheet);
    ASSERT_EQ(book.Text(kFirstDataRow, kColNumber), QStringLiteral("#0900002"));
    ASSERT_TRUE(book.Text(added, kColNumber).isEmpty());

    // Down from the counted row onto the new one, in the article's column.
    book.SetActiveCell(kFirstDataRow, kColArticle);
    QTest::keyClick(window->LBook, Qt::Key_Down);
    ASSERT_EQ(book.Row(), added);
    EXPECT_TRUE(window->BtnLista->isEnabled());
    QStringList listed;
    // Set up before the key is sent, because the modal list holds up the key press until it is
    // closed. The highlighted article is noted before Return closes the list; had the list never
    // opened, "listed" would stay empty and the comparison below would fail.
    WhenModal<TCikkLista>([&listed](TCikkLista* list) {
        listed << list->lista->CellText(list->lista->HighlightedRow(), 1).trimmed();
        QTest::keyClick(list->lista->Grid(), Qt::Key_Return);
    });
    // F6, as Alt+L is "&Leltározás"'s.
    InstallHotKeyHook();  // as the program's start does
    window->LBook->setFocus();
    QTest::keyClick(window->LBook, Qt::Key_F6);
    EXPECT_EQ(listed, QStringList{QStringLiteral("LKART")});
    EXPECT_EQ(window->focusWidget(), window->LBook) << "back in the sheet for the next key";
    EXPECT_EQ(book.Text(added, kColArticle), QStringLiteral("LKART"));
    EXPECT_EQ(book.Text(added, kColName), book.Text(kFirstDataRow, kColName)) << "the name as the counted row's";
    EXPECT_EQ(book.Text(added, kColPost), QStringLiteral("*"));
    EXPECT_EQ(book.Number(added, kColMovement), 86);

    // The box column lies directly left of the article and the number's column left of that, so
    // two steps lead from a cell that offers a list to one that does not.
    QTest::keyClick(window->LBook, Qt::Key_Left);
    EXPECT_TRUE(window->BtnLista->isEnabled()) << "the box column on a box sheet";
    WhenModal<stock::TfrmSelBox>([](stock::TfrmSelBox* picker) {
        // The picker is searched by the box's short code "B1", while the sheet then shows its name
        // "Polc B1" and keeps the code 11 in a column of its own.
        picker->LV->setCurrentItem(picker->LV->findItems(QStringLiteral("B1"), Qt::MatchExactly).value(0));
        picker->btnOk->click();
    });
    window->BtnLista->click();
    EXPECT_EQ(book.Text(added, kColBox), QStringLiteral("Polc B1"));
    EXPECT_EQ(book.Number(added, kColBoxId), 11);
    QTest::keyClick(window->LBook, Qt::Key_Left);
    EXPECT_FALSE(window->BtnLista->isEnabled()) << "nothing to pick in the number's column";

    book.SetActiveCell(added, kColCounted);
    window->LBook->StartEditing(QStringLiteral("4"), false);
    window->LBook->CommitEditing();
    QApplication::processEvents();
    window->BtnLeltaroz->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Leltár módosítás sikeresen befejeződött"));
    book.SetSheet(sheet);
    // The row was empty before, so a number here means that storing the counts gave it one. An
    // empty text must stop the test, as Stored could not look up a count by it.
    const QString number = book.Text(added, kColNumber);
    ASSERT_FALSE(number.isEmpty());
    const TCount stored = Stored(number.toLatin1().constData());
    EXPECT_EQ(QByteArray(stored.cikk, 8), QByteArray("LKART   "));
    EXPECT_EQ(QByteArray(stored.raktar, 6), QByteArray("LOK1  "));
    EXPECT_EQ(stored.lokazon, 11);
    EXPECT_FLOAT_EQ(stored.menny, 4);
}

} // namespace
