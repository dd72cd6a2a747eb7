// The windows that open the new year, by menu code after a login: without
// a stock-taking of last year LNYITO and LERTEK do not open; with one,
// LNYITO prices last year's workbook and saves its opening voucher, LERTEK
// values that voucher from the summary and refuses a workbook without one,
// KESZV10 posts a serial's opening voucher and LCHARGE prices it. Year 00
// reads year 99.
#include "app/stocktaking/LastYearStockTakings.h"
#include "app/stocktaking/TGyszLeltar.h"
#include "app/stocktaking/TLeltarErtekForm.h"
#include "app/stocktaking/TLeltarNyitoChargeForm.h"
#include "app/stocktaking/TLeltarNyitoForm.h"
#include "app/stocktaking/rules/CountSheets.h"
#include "app/stocktaking/rules/PreparationWorkbook.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherSettings.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrgIni.h"
#include "base/core/TSysr.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SPECAR.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace stocktaking;
using vouchers::SetText;

constexpr int kOpeningWindowsStockTaking = 4;
// Stored as a movement that adds to the stock and named in the settings as the opening code. One
// test puts 999 in its place to get a refusal.
constexpr uint16_t kOpeningCode = 86;

// Most of the data belongs to two years: the counts to last year's table, the vouchers and prices
// to the current one. Workbook makes the file the windows read, and OpeningValues reads back the
// voucher they store, so a test can follow one quantity from the sheet to the voucher's value.
class OpeningWindowsTest : public DemoLoginTest {
protected:
    ~OpeningWindowsTest() override
    {
        // Collected as QPointers first, because deleting a dialog can take others with it and a
        // raw pointer would then be left dangling.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("QDialog"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        Kesz() = Tkesz{};
        Sysr().ugyf = savedFirm_;
        Sysr().bizmin = savedBatches_;
    }
    // Last year's posted count sheet of LKART, the opening movement code,
    // the technical partner and LKART's stock price 3.
    void AddData()
    {
        // The count table of year 06 has to exist before a table manager set to that year can
        // insert into it. The year is set on that manager alone; the second one further down works
        // in the current year.
        CreateRecordFile(PrgIni().DataDir, QStringLiteral("LKESZL06.BDT"));
        TTopMan lastYear;
        lastYear.Year = 6;
        TCount count = EmptyCount(kOpeningWindowsStockTaking, Date3{6, 12, 31}, 1, ' ');
        // Stored as already posted, since the opening windows start from a stock-taking that was
        // finished last year.
        count.stat = kCountPosted;
        SetText(count.lbszam, "#0400001");
        SetText(count.cikk, "LKART");
        InsertRecord(lastYear.Lkeszl(), count);
        TTopMan man;
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kOpeningCode;
        movement.keszlet = 1;
        movement.ervenyes = 1;
        InsertRecord(man.Mozgas(), movement);
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, "LTECH");
        SetText(partner.nev, "Leltár");
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
        Kesz().technugyf = "LTECH ";
        savedFirm_ = Sysr().ugyf;
        Sysr().ugyf = "LTECH ";
        // The old values are kept before they are replaced, so the destructor can put them back.
        savedBatches_ = Sysr().bizmin;
        Sysr().bizmin = true;
        Kesz().nyito = Kesz().nyitoid = kOpeningCode;
        // LKART is an ordinary article, LSOROS has the batch mode 1 and is followed by serial
        // number. The first is opened by quantity from LNYITO, the second by serial from KESZV10.
        for (const auto& [code, mode] : {std::pair{"LKART", 0}, std::pair{"LSOROS", 1}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            SetText(article.cnev, code);
            SetText(article.mee, "db");
            article.isz = 5;
            article.kjel = 1;
            article.stat = 1;
            article.charge = uint8_t(mode);
            InsertRecord(man.Ctorzs(), article);
        }
        // Only LKART gets a price here. LSOROS gets its own later, in the test that prices a
        // serial after its voucher is posted.
        auto price = Zero<schema::SPECAR_Record>();
        SetText(price.cikk, "LKART");
        price.ar[5] = 3;  // "Készlet ár"
        InsertRecord(man.Specar(), price);
    }
    // Last year's valued workbook: LKART counted 12,5 on the base sheet and
    // valued 5 on the summary.
    static QString Workbook(bool withSummary = true)
    {
        TF1Book6 book;
        book.SetNumSheets(2);
        book.SetSheetName(1, kBaseSheet);
        book.SetSheetName(2, withSummary ? kSummarySheet : QStringLiteral("Egyéb"));
        book.SetSheet(1);
        book.SetText(kFirstDataRow, kColNumber, QStringLiteral("#0400001"));
        book.SetText(kFirstDataRow, kColArticle, QStringLiteral("LKART"));
        // Entered as text with a decimal comma, so the window has to turn it into 12.5 itself;
        // OpeningValues checks the quantity that reached the voucher.
        book.SetText(kFirstDataRow, kColCounted, QStringLiteral("12,5"));
        book.SetText(kFirstDataRow, kColPost, QStringLiteral("*"));
        book.SetNumber(kFirstDataRow, kColBoxId, 0);
        book.SetSheet(2);
        book.SetText(kFirstDataRow, 1, QStringLiteral("LKART"));
        // Column 6 of the summary holds the value of one piece. It differs on purpose from the
        // stock price 3, so the voucher's value shows which of the two was used.
        book.SetNumber(kFirstDataRow, 6, 5);
        // The workbook without a summary gets a name of its own, so making it does not overwrite
        // the good one.
        const QString path = QDir(PrgIni().DataDir).filePath(withSummary ? QStringLiteral("nyito.vts")
                                                                         : QStringLiteral("nyito2.vts"));
        book.Write(path, SheetFileNative);
        return path;
    }
    // "N", the first character of the system mark and six digits make the eight bytes of a voucher
    // number. It is always the year's first, so a test that looks it up also checks that no number
    // was used before it.
    static QByteArray OpeningNumber() { return "N" + Sysr().rendszjel.left(1) + "000001"; }
    // The value of the opening voucher and of its only item.
    static std::pair<double, double> OpeningValues()
    {
        TTopMan man;
        uint8_t key[255] = {};
        // The key is laid out as type (byte 0, left at 0), number (1 to 8) and day (9 to 11).
        // Adding the row number in byte 12 turns the header's key into that of its first item, so
        // the same buffer serves both lookups.
        std::memcpy(key + 1, OpeningNumber().constData(), 8);
        const Date3 day = OpeningDay();
        std::memcpy(key + 9, &day, 3);
        schema::BIZFEJ_Record header{};
        EXPECT_TRUE(man.Bizfej()->btrv(engine::op::kGetEqual, &header, 0, key));
        key[12] = 1;
        schema::BIZTET_Record item{};
        EXPECT_TRUE(man.Biztet()->btrv(engine::op::kGetEqual, &item, 0, key));
        EXPECT_FLOAT_EQ(item.menny, 12.5);
        return {header.ertek, item.ertek};
    }

    TMessageBoxAnswerer boxes_;
    QByteArray savedFirm_;
    bool savedBatches_ = false;
};

TEST_F(OpeningWindowsTest, LastYearsWorkbookOpensTheYearAndIsValuedAfterwards)
{
    LoggedIn();
    // Runs before AddData, while there is no stock-taking of last year: each window must stay
    // closed and say why.
    for (const char* code : {"LNYITO", "LERTEK"}) {
        EXPECT_EQ(Run<QDialog>(code), nullptr) << code;
        EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Nincs mód leltározásra"))) << code;
    }
    AddData();
    const QString path = Workbook();

    auto* opening = Run<TLeltarNyitoForm>("LNYITO");
    ASSERT_NE(opening, nullptr);
    ASSERT_EQ(opening->XLVLeltar->topLevelItemCount(), 1);
    EXPECT_EQ(opening->XLVLeltar->topLevelItem(0)->text(1), QString::number(kOpeningWindowsStockTaking));
    ASSERT_TRUE(opening->ReadWorkbook(path));
    opening->Keszletar->setCurrentIndex(0);
    // Takes the stock price into the sheet. This has to happen before posting, as the voucher's
    // value comes from the price column: 12.5 * 3 = 37.5.
    opening->XButton1->click();
    opening->Book().SetSheet(1);
    EXPECT_DOUBLE_EQ(opening->Book().Number(kFirstDataRow, kColPrice), 3);
    // Refused first (no opening code): its reason, never "kész"; then again.
    Kesz().nyito = 999;
    opening->BtnKonyvel->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nem található mozgáskód (999)"));
    Kesz().nyito = kOpeningCode;
    // The second try must still get number 000001, under which OpeningValues looks, so the refused
    // one may not have used it up.
    opening->BtnKonyvel->click();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nyitó bizonylat kész"));
    EXPECT_EQ(OpeningValues(), (std::pair<double, double>{37.5, 37.5}));
    opening->BtnPardon1->click();

    auto* values = Run<TLeltarErtekForm>("LERTEK");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->BtnZaro->text(), QStringLiteral("Záró (06)"));
    EXPECT_EQ(values->BtnNyito->text(), QStringLiteral("Nyitó (07)"));
    ASSERT_TRUE(values->ReadWorkbook(path));
    values->BtnNyito->click();
    // The same voucher is valued again, now from the summary: 12.5 * 5 = 62.5 in place of 37.5.
    // Header and item have to change together.
    EXPECT_EQ(OpeningValues(), (std::pair<double, double>{62.5, 62.5}));

    // The refusal may close and delete the window, so it is watched through a QPointer and the raw
    // pointer is not used after the events have run.
    QPointer<TLeltarErtekForm> refusing = values;
    EXPECT_FALSE(values->ReadWorkbook(Workbook(false)));
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Nincs összesítő munkatábla"));
    QApplication::processEvents();
    EXPECT_TRUE(refusing.isNull() || !refusing->isVisible()) << "the window closes";
}

TEST_F(OpeningWindowsTest, TheSerialOpeningPostsItsGynVoucherAndTheChargeValuesPriceIt)
{
    LoggedIn();
    AddData();
    TF1Book6 book;
    book.SetNumSheets(2);
    // The sheet bears the code of the firm set in AddData. Its data starts in row 6, with the
    // article in column 1 and the serial in column 3.
    book.SetSheetName(1, QStringLiteral("LTECH"));
    book.SetSheetName(2, QStringLiteral("Vége"));
    book.SetSheet(1);
    book.SetText(6, 1, QStringLiteral("LSOROS"));
    book.SetText(6, 3, QStringLiteral("GY-0001"));
    const QString path = QDir(PrgIni().DataDir).filePath(QStringLiteral("gysz.vts"));
    book.Write(path, SheetFileNative);
    auto* window = Run<TGyszLeltar>("KESZV10");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ReadWorkbook(path));
    // Taken before and after the posting, because the serial voucher is numbered by a mask of its
    // own, "GYN00001", which must not stay in the settings for the next voucher.
    const vouchers::TVoucherSettings firms = vouchers::TVoucherSettings::Current();
    const size_t before = boxes_.Boxes().size();
    window->BtnRendben1->click();
    const vouchers::TVoucherSettings after = vouchers::TVoucherSettings::Current();
    EXPECT_EQ(after.bizazon[0], firms.bizazon[0]) << "a later type-0 voucher keeps the firm's mask";
    EXPECT_EQ(after.bizazonmod, firms.bizazonmod);
    for (size_t i = before; i < boxes_.Boxes().size(); ++i)
        ADD_FAILURE() << boxes_.Boxes()[i].Text.toStdString();
    TTopMan man;
    uint8_t key[255] = {};
    // The serial is padded with blanks to its 15 bytes and followed by one more key byte; without
    // the padding an exact lookup would not match.
    std::memcpy(key, QByteArray("GY-0001").leftJustified(15, ' ').constData(), 15);
    key[15] = 2;
    schema::BIZMIN_Record batch{};
    ASSERT_TRUE(man.Bizmin()->btrv(engine::op::kGetEqual, &batch, 1, key));
    EXPECT_EQ(QByteArray(batch.bszam, 8), QByteArray("GYN00001"));
    window->BtnPardon1->click();

    // LCHARGE gives the serial's opening item LSOROS's stock price.
    auto price = Zero<schema::SPECAR_Record>();
    SetText(price.cikk, "LSOROS");
    price.ar[5] = 7;  // "Készlet ár"
    InsertRecord(man.Specar(), price);
    // The same book is used again: the second sheet is dropped, and the serial in column 3 is what
    // leads to the item.
    book.SetNumSheets(1);
    book.SetSheet(1);
    book.SetText(6, 3, QStringLiteral("GY-0001"));
    const QString values = QDir(PrgIni().DataDir).filePath(QStringLiteral("gyszertek.vts"));
    book.Write(values, SheetFileNative);
    auto* charges = Run<TLeltarNyitoChargeForm>("LCHARGE");
    ASSERT_NE(charges, nullptr);
    ASSERT_TRUE(charges->ReadWorkbook(values));
    charges->Keszletar->setCurrentIndex(0);
    charges->BtnKonyvel->click();
    uint8_t itemKey[255] = {};
    // The batch record begins with the key of its voucher row, so its first kRowKeyLength bytes
    // find the item without building a key by hand.
    std::memcpy(itemKey, &batch, vouchers::kRowKeyLength);
    schema::BIZTET_Record item{};
    ASSERT_TRUE(man.Biztet()->btrv(engine::op::kGetEqual, &item, 0, itemKey));
    // One serial at the price of 7, which was stored only after the voucher was posted, so the
    // value can come only from LCHARGE.
    EXPECT_DOUBLE_EQ(item.ertek, 7);
}

TEST_F(OpeningWindowsTest, InYearZeroTheStockTakingsAndClosingOfYearNinetyNineAreOffered)
{
    LoggedIn();
    const QString savedYear = PrgIni().YearText;
    PrgIni().YearText = QStringLiteral("00");
    // The year before 00 is 99, not -1, and its table needs the two-digit name.
    CreateRecordFile(PrgIni().DataDir, QStringLiteral("LKESZL99.BDT"));
    {
        TTopMan year99;
        year99.Year = 99;
        TCount count = EmptyCount(7, Date3{99, 12, 31}, 1, ' ');
        SetText(count.lbszam, "#0700001");
        SetText(count.cikk, "LKART");
        InsertRecord(year99.Lkeszl(), count);
    }
    // Both objects are made while the year reads "00". It is put back before the checks, so the
    // captions and the list must rest on the year they took when they were made.
    const TLastYearStockTakings last;
    auto* values = new TLeltarErtekForm(nullptr);
    PrgIni().YearText = savedYear;
    EXPECT_EQ(values->BtnZaro->text(), QStringLiteral("Záró (99)"));
    EXPECT_EQ(values->BtnNyito->text(), QStringLiteral("Nyitó (00)"));
    delete values;
    EXPECT_EQ(last.Year(), 99);
    ASSERT_EQ(last.StockTakings().size(), 1u);
    EXPECT_EQ(last.StockTakings()[0].Number, 7);
}

} // namespace
