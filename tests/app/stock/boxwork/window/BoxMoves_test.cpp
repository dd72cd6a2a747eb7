// The moves onto boxes after a demo login, saved through the program's own
// voucher save: "Helyretárolás" (LOK03) from its menu code, the put-away of
// R00001's stock into RLOK01's boxes, and the re-arrangement of RLOK01 from
// "Lokációs raktárak". A refused voucher leaves every file as it was.
#include "app/stock/TLokDM.h"
#include "app/stock/boxes/TfrmSelBox.h"
#include "app/stock/boxwork/TfrmArrangeLok.h"
#include "app/stock/boxwork/TfrmCollapse.h"
#include "app/stock/boxwork/TfrmLokExpand.h"
#include "app/stock/boxwork/TfrmLRakt.h"
#include "app/stock/boxwork/TfrmHelyretarolas.h"
#include "app/stock/boxwork/TfrmRaktarDlg.h"
#include "app/stock/boxwork/rules/Arrangement.h"
#include "app/stock/boxwork/rules/PutAway.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tkesz.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/AKESZL.h"
#include "schema/records/LOKCIK.h"
#include "base/records/DataDictionary.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/settings/SystemParameters.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <sodium.h>
#include <tuple>

namespace {

namespace op = engine::op;
using namespace stock;

// What the tests read and compare of the record files.
struct BoxFiles {
    // Reads a file from end to end in the order of index 0, stopping at the first read that fails,
    // so an empty file gives an empty list. The buffer is reused for each record and is larger
    // than one, so just DataLen bytes are kept; the rest is not part of the record.
    static QList<QByteArray> Records(TTopFile* file)
    {
        QList<QByteArray> records;
        uint8_t key[255] = {};
        QByteArray buffer(8192, '\0');
        for (bool more = file->btrv(op::kGetFirst, buffer.data(), 0, key); more;
             more = file->btrv(op::kGetNext, buffer.data(), 0, key))
            records << buffer.left(file->DataLen);
        return records;
    }
    // Takes a copy of the vouchers, their lines, the warehouse stock and the box contents.
    // Comparing two such copies shows whether a posting has left anything behind in these four
    // files.
    static QList<QList<QByteArray>> Files(TTopMan& man)
    {
        return {Records(man.Bizfej()), Records(man.Biztet()), Records(man.Akeszl()), Records(man.Lokcik())};
    }
    // The key is the four bytes of the box id followed by the article padded to eight. A missing
    // record gives -1, so that a box emptied to 0, whose record stays, can be told from one that
    // has no record for the article.
    static double InBox(TTopMan& man, int32_t box, const char* article)
    {
        uint8_t key[255] = {};
        std::memcpy(key, &box, 4);
        std::memcpy(key + 4, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        schema::LOKCIK_Record record{};
        return man.Lokcik()->btrv(op::kGetEqual, &record, 0, key) ? record.menny : -1;
    }
    // Looks up the book stock by warehouse, padded to six, and article, padded to eight. As with
    // the boxes, -1 stands for no record and 0 for a record that has run out.
    static double Stock(TTopMan& man, const char* warehouse, const char* article)
    {
        uint8_t key[255] = {};
        std::memcpy(key, QByteArray(warehouse).leftJustified(6, ' ').constData(), 6);
        std::memcpy(key + 6, QByteArray(article).leftJustified(8, ' ').constData(), 8);
        schema::AKESZL_Record record{};
        return man.Akeszl()->btrv(op::kGetEqual, &record, 0, key) ? double(record.menny) : -1;
    }
    // Gives a reference into the vector, so placing the result changes the list itself; a copy has
    // to be taken where the list should stay as it is. An article that is not there throws, which
    // ends the test instead of letting it run on with a wrong line.
    static TPutAwayLine& Of(std::vector<TPutAwayLine>& lines, const char* article)
    {
        for (TPutAwayLine& line : lines)
            if (line.article.trimmed() == article)
                return line;
        throw std::runtime_error(article);
    }
    static void Place(TPutAwayLine& line, const char* target, int32_t box)
    {
        line.target = QByteArray(target).leftJustified(6, ' ');
        line.box = box;
    }

};

// The demo installation made from the tree's seed, opened as the program
// opens it, with the program's functions registered (the voucher save of
// the box moves among them).
class BoxMovesTest : public ::testing::Test, protected BoxFiles {
protected:
    void SetUp() override
    {
        TestApplication();
        // Lowers the cost of password hashing to one pass over 8 KiB so that the tests do not wait
        // for it. The setting outlives the fixture, so TearDown has to raise it again.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        // Loading has to come before the box flag is set below, because it reads that flag from
        // the demo's settings and would switch it off again.
        LoadSystemParameters(Sysr());
        Kesz().Load();
        // Boxes on: the demo's "rakthely = 1" reads as off (the flag reader
        // takes only "igen").
        Sysr().rakthely = true;
        RegisterProgramFunctions();
    }
    // Kesz() and Sysr() are shared by the whole test program. A prefix or flag left changed here
    // would alter how the next test numbers its vouchers.
    void TearDown() override
    {
        Kesz().prestr12 = keptPrefix12_;
        Kesz().prestr13 = keptPrefix13_;
        Sysr().bizazonmod = keptMode_;
        Sysr().rakthely = keptBoxes_;
        // The windows are collected before the first one is deleted. The guarded pointers turn
        // null if deleting one window takes another with it, and deleting null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stock::TfrmLRakt") || window->inherits("stock::TfrmArrangeLok"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // libsodium gives its memory limit in bytes, while the function takes KiB, as the 8 in
        // SetUp does; hence the division.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    // These initialisers run while the fixture is being constructed, before SetUp loads the demo's
    // settings, so TearDown brings back the values from before the test.
    QByteArray keptPrefix12_ = Kesz().prestr12, keptPrefix13_ = Kesz().prestr13;
    bool keptMode_ = Sysr().bizazonmod;
    bool keptBoxes_ = Sysr().rakthely;
};

// LOK03 opened by its menu code after a login into a company of its own
// warehouses: the ordinary RSIMA and the location warehouse LOGX over FIZX.
class PutAwayMenuTest : public DemoLoginTest {
protected:
    // The dialogs are removed in the destructor because it runs before that of DemoLoginTest,
    // while everything the base class holds is still there.
    ~PutAwayMenuTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stock::TfrmRaktarDlg"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    static void AddWarehouses()
    {
        TTopMan man;
        auto partner = Zero<schema::UGYFEL_Record>();
        // RSIMA and LOGX have the same kapcs and differ in the physical warehouse: the entry FIZX
        // is what makes LOGX a location warehouse.
        for (const auto& [code, kapcs, physical] :
             {std::tuple{"RSIMA", 48, ""}, std::tuple{"FIZX", 32, ""}, std::tuple{"LOGX", 48, "FIZX"}}) {
            // The record is reused in each round, so it is blanked again; otherwise the tail of a
            // longer code would remain behind a shorter one. An empty physical warehouse then
            // copies no bytes and leaves the field blank.
            std::memset(&partner, ' ', sizeof partner);
            std::memcpy(partner.kod, code, std::strlen(code));
            std::memcpy(partner.nev, code, std::strlen(code));
            partner.kapcs = uint8_t(kapcs);
            partner.ervenyes = 1;
            std::memcpy(partner.raktar, physical, std::strlen(physical));
            InsertRecord(man.Ugyfel(), partner);
        }
        // The box belongs to the physical warehouse FIZX and not to LOGX, which reaches it through
        // its own raktar field.
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 9001;
        std::memset(box.azon, ' ', sizeof box.azon);
        std::memset(box.nev, ' ', sizeof box.nev);
        std::memcpy(box.raktar, "FIZX  ", 6);
        box.csoport = -1;
        InsertRecord(man.Lokbox(), box);
    }
};

TEST_F(PutAwayMenuTest, TheWarehouseDialogOfItsMenuCodeTakesOnlyAnOrdinaryWarehouse)
{
    LoggedIn();
    AddWarehouses();
    auto* dialog = Run<TfrmRaktarDlg>("LOK03");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Raktár"));
    // The three refusals have different grounds: NINCS is no warehouse at all, LOGX is a location
    // warehouse and the last code is empty. RSIMA stands between them, so the button has to be
    // enabled and then disabled again.
    for (const auto& [code, enabled] : {std::pair{"NINCS", false}, std::pair{"LOGX", false},
                                        std::pair{"RSIMA", true}, std::pair{"", false}}) {
        dialog->ioRaktar->SetText(QString::fromLatin1(code));
        dialog->ioRaktarChange();
        EXPECT_EQ(dialog->btnRendben->isEnabled(), enabled) << code;
    }
    // A warehouse without stock opens no put-away; the dialog stays.
    TMessageBoxAnswerer boxes;
    // The loop above ended with the empty code, so the valid warehouse has to be entered again
    // before the button's handler runs.
    dialog->ioRaktar->SetText(QStringLiteral("RSIMA"));
    dialog->btnRendbenClick();
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.LastBox().Text, QStringLiteral("A megadott raktár üres!"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(BoxMovesTest, ThePutAwayBooksEachLineOntoItsBoxAndNumbersByThePrefixOrTheMask)
{
    TLokDM data;
    TTopMan& man = data.Man();
    std::vector<TPutAwayLine> lines = LoadPutAwayLines(data.Location(), "R00001");
    ASSERT_EQ(Of(lines, "LCSAVAR").quantity, 60);
    ASSERT_EQ(Of(lines, "LSZOG").quantity, 35);
    // RLOK01 is itself the warehouse with the boxes, so it cannot be the source of a put-away.
    EXPECT_THROW(OpenPutAway("RLOK01", nullptr), EBorvikaException);

    Sysr().bizazonmod = true;
    Kesz().prestr12 = "HT";
    Place(Of(lines, "LCSAVAR"), "RLOK01", 103);
    // The list for posting is built after Place, since it copies the line with its target and box.
    // LSZOG is left out and keeps its 35 pieces for the second half of the test.
    std::vector<TPutAwayLine> first{Of(lines, "LCSAVAR")};
    QStringList numbers = PostPutAway(data.Location(), "R00001", first);
    ASSERT_EQ(numbers.size(), 1);
    EXPECT_TRUE(numbers.front().startsWith(QStringLiteral("HT"))) << numbers.front().toStdString();
    // The whole 60 has moved: the box holds it and the source warehouse is down to 0, with its
    // stock record still present, as a missing one would read -1.
    EXPECT_EQ(InBox(man, 103, "LCSAVAR"), 60);
    EXPECT_EQ(Stock(man, "R00001", "LCSAVAR"), 0);

    // A split line, each part on its box; blank prefix: the type's own mask.
    Kesz().prestr12 = "";
    // A copy is split, not the loaded line. The second part is copied from the first after it was
    // placed, so it already has the article and target, and needs just its quantity and box: 20 +
    // 15 = 35, the full stock.
    TPutAwayLine part = Of(lines, "LSZOG");
    Place(part, "RLOK01", 105);
    part.quantity = 20;
    TPutAwayLine rest = part;
    rest.quantity = 15;
    rest.box = 106;
    numbers = PostPutAway(data.Location(), "R00001", {part, rest});
    // Both parts go to the same target, so they share one voucher although their boxes differ.
    ASSERT_EQ(numbers.size(), 1);
    EXPECT_TRUE(numbers.front().startsWith(QStringLiteral("KI"))) << numbers.front().toStdString();
    EXPECT_EQ(InBox(man, 105, "LSZOG"), 20);
    EXPECT_EQ(InBox(man, 106, "LSZOG"), 15);
    EXPECT_EQ(Stock(man, "R00001", "LSZOG"), 0);
}

TEST_F(BoxMovesTest, ARefusedSecondVoucherLeavesEveryFileAsItWas)
{
    TLokDM data;
    std::vector<TPutAwayLine> lines = LoadPutAwayLines(data.Location(), "R00001");
    Place(Of(lines, "LCSAVAR"), "RLOK01", 103);
    // The other target puts this line on a voucher of its own, behind the good one for RLOK01. The
    // failure therefore comes when the first voucher is already under way, and that one has to be
    // undone too.
    TPutAwayLine missing = Of(lines, "LSZOG");
    missing.article = "NINCS   ";
    Place(missing, "RLOK09", 105);  // the second target: its article is missing
    // The snapshot comes after loading and right before the posting, so a difference can only come
    // from the posting. It serves the second refusal as well, since nothing should have been
    // written in between.
    const auto before = Files(data.Man());
    EXPECT_THROW(PostPutAway(data.Location(), "R00001", {Of(lines, "LCSAVAR"), missing}), EBorvikaException);
    EXPECT_TRUE(Files(data.Man()) == before);

    // The re-arrangement's plan above the book stock writes nothing either.
    std::vector<TArrangeLine> plan = LoadArrangeLines(data.Location(), "RLOK01");
    ASSERT_FALSE(plan.empty());
    // The new box is needed for the line to count as a move; without it the quantity of one above
    // the stock would not be checked.
    plan.front().newBox = 106;
    plan.front().quantity = plan.front().item.stock + 1;
    EXPECT_THROW(PostArrangement(data.Location(), plan, "RVIRT0", "RLOK01", TPrfStd::Today), EBorvikaException);
    EXPECT_TRUE(Files(data.Man()) == before);
}

TEST_F(BoxMovesTest, TheRearrangementMovesBetweenBoxesAndLeavesTheBookStock)
{
    // The window has no owner here. TearDown finds it and the arrangement window by their class
    // names and deletes them.
    auto* window = new TfrmLRakt;
    window->ioLokRaktar->SetText(QStringLiteral("RLOK01"));
    TfrmArrangeLok* arrangement = window->btnProcessClick();
    ASSERT_NE(arrangement, nullptr);
    // This is a copy of the window's lines. The plan made on it further down does not reach the
    // window, which is why F10 there still finds nothing to post.
    std::vector<TArrangeLine> lines = arrangement->Lines();
    ASSERT_EQ(lines.size(), 3u);  // LCSAVAR on, LSZOG on B-01
    // The two lists: each article's book stock in RLOK01; with nothing
    // planned every article still needs its take-out.
    const auto rowsOf = [](TF1Form* viewer, int columns) {
        TF1Book6& book = viewer->F1Book();
        QMap<QString, std::vector<double>> rows;
        for (int row = 1; row <= book.LastRow(); ++row) {
            const QString code = book.Text(row, 1);
            if (code == QStringLiteral("LCSAVAR") || code == QStringLiteral("LSZOG")) {
                std::vector<double> cells;
                for (int col = 3; col <= columns; ++col)
                    cells.push_back(book.Number(row, col));
                rows.insert(code, cells);
            }
        }
        return rows;
    };
    const auto amounts = rowsOf(arrangement->aAmountListExecute(), 3);
    EXPECT_EQ(amounts.value(QStringLiteral("LCSAVAR")), std::vector<double>{140});
    EXPECT_EQ(amounts.value(QStringLiteral("LSZOG")), std::vector<double>{12});
    const auto status = rowsOf(arrangement->aEmptyExecute(), 5);
    // The three numbers are the stock of 12, the 0 planned so far and the 12 still to be taken
    // out.
    EXPECT_EQ(status.value(QStringLiteral("LSZOG")), (std::vector<double>{12, 0, 12}));
    EXPECT_EQ(status.size(), 2);

    // Nothing planned: F10 posts nothing and closes.
    TLokDM data;
    const auto before = Files(data.Man());
    // The guarded pointer allows for the window deleting itself on closing; the check below
    // accepts a deleted window as well as a hidden one, and reads it only while it exists.
    QPointer<TfrmArrangeLok> watched(arrangement);
    arrangement->aProcessExecute();
    QApplication::processEvents();
    EXPECT_TRUE(Files(data.Man()) == before);
    EXPECT_TRUE(watched.isNull() || !watched->isVisible());

    Kesz().prestr12 = "KI";
    Kesz().prestr13 = "BE";
    // Only LSZOG gets a new box, 105 in place of 104. The LCSAVAR lines go along without one and
    // must not appear as moves.
    for (TArrangeLine& line : lines)
        if (line.item.article == QStringLiteral("LSZOG"))
            line.newBox = 105;
    // The answer has two blocks of five texts, the take-out from 0 and the put-in from 5. Each
    // starts with its title and has the voucher number in its third text, so the numbers are at 2
    // and 7.
    const QStringList result = PostArrangement(data.Location(), lines, "RVIRT0", "RLOK01", TPrfStd::Today);
    ASSERT_EQ(result.size(), 10);
    EXPECT_EQ(result[0], QStringLiteral("Kitárolás"));
    EXPECT_TRUE(result[2].contains(QStringLiteral("KI"))) << result[2].toStdString();
    EXPECT_EQ(result[5], QStringLiteral("Betárolás"));
    EXPECT_TRUE(result[7].contains(QStringLiteral("BE"))) << result[7].toStdString();
    // The take-out lowers RLOK01 by 12 and the put-in raises it by 12, so the book stock ends
    // where it began while the pieces go from box 104 to 105. The old box keeps a record with 0.
    EXPECT_EQ(InBox(data.Man(), 104, "LSZOG"), 0);
    EXPECT_EQ(InBox(data.Man(), 105, "LSZOG"), 12);
    EXPECT_EQ(Stock(data.Man(), "RLOK01", "LSZOG"), 12);
}

// F6 on a line: the picker leaves its old box out and the chosen box becomes
// its new box; F3 takes the new box back.
TEST_F(BoxMovesTest, ALineTakesTheChosenNewBoxAndGivesItBackByF3)
{
    auto* window = new TfrmLRakt;
    window->ioLokRaktar->SetText(QStringLiteral("RLOK01"));
    TfrmArrangeLok* arrangement = window->btnProcessClick();
    ASSERT_NE(arrangement, nullptr);
    ASSERT_EQ(arrangement->Lines().front().item.boxCode, QStringLiteral("A-01"));
    // The handler has to be in place before the picker is opened, because aListExecute does not
    // return until that modal dialog closes.
    WhenModal<TfrmSelBox>([](TfrmSelBox* picker) {
        EXPECT_TRUE(picker->LV->findItems(QStringLiteral("A-01"), Qt::MatchExactly).isEmpty()) << "its old box";
        const QList<QTreeWidgetItem*> chosen = picker->LV->findItems(QStringLiteral("B-03"), Qt::MatchExactly);
        ASSERT_EQ(chosen.size(), 1);
        picker->LV->setCurrentItem(chosen.front());
        picker->btnOk->click();
    });
    // The cell is given as column, then row: column 4 shows the new box, and row 1 is the first
    // line because row 0 holds the titles.
    arrangement->Grid->MoveTo(4, 1);
    arrangement->aListExecute();
    EXPECT_EQ(arrangement->Lines().front().newBox, 106);
    EXPECT_EQ(arrangement->Grid->GetCell(4, 1), QStringLiteral("B-03"));
    // Taking the box back clears the move in the line itself as well as the text in the grid, so a
    // later posting would skip it.
    arrangement->aDeleteExecute();
    EXPECT_FALSE(arrangement->Lines().front().Moves());
    EXPECT_EQ(arrangement->Grid->GetCell(4, 1), QStringLiteral("(Nincs mozgás)"));
}

TEST_F(BoxMovesTest, ThreeHundredMovedLinesGiveTwoPairsTheSecondWithItsOwnBoxes)
{
    TLokDM data;
    std::vector<TArrangeLine> lines;
    // The boxes change at index 255, exactly where a voucher is full. Each voucher thus has a
    // single box, and a line that slipped into the wrong one would show: 255 lines go from 101 to
    // 103 and the other 45 from 102 to 105.
    for (int i = 0; i < 300; ++i) {
        TArrangeLine line;
        line.item.article = QStringLiteral("LCSAVAR");
        line.item.box = i < 255 ? 101 : 102;
        line.quantity = 0.25;
        line.newBox = i < 255 ? 103 : 105;
        lines.push_back(line);
    }
    const std::vector<TBoxVoucher> vouchers = ArrangementVouchers(
        data.Location(), lines, TArrangeSettings::Current(), "RVIRT0", "RLOK01", TPrfStd::Today);
    ASSERT_EQ(vouchers.size(), 4u);
    // The vouchers come in pairs, a take-out of type 12 with the old box and then its put-in of
    // type 13 with the new one. The second pair follows the complete first pair, so its 45 lines
    // are found at 2 and 3.
    const std::vector<std::pair<size_t, int32_t>> wanted{{255, 101}, {255, 103}, {45, 102}, {45, 105}};
    for (size_t i = 0; i < vouchers.size(); ++i) {
        EXPECT_EQ(vouchers[i].type, i % 2 == 0 ? 12 : 13);
        EXPECT_EQ(vouchers[i].lines.size(), wanted[i].first);
        EXPECT_EQ(vouchers[i].lines.back().box, wanted[i].second);
        EXPECT_EQ(vouchers[i].partner, QByteArray("RVIRT0"));
        EXPECT_EQ(vouchers[i].warehouse, QByteArray("RLOK01"));
    }
}

} // namespace

namespace {

// The split and group dialogs as the grids open them.
TEST(BoxLineDialogsTest, TheSplitPreFillsOnlyAnEmptyNextPartAndRefusesAWrongSum)
{
    TestApplication();
    TMessageBoxAnswerer boxes;
    stock::TfrmLokExpand dialog(nullptr);
    dialog.SetAmount(10);
    dialog.ioPiece->SetAsInteger(3);
    // Three parts and the title row make four rows. The first part starts with the whole amount of
    // 10, to be lowered by the user.
    ASSERT_EQ(dialog.Grid->RowCount(), 4);
    EXPECT_EQ(dialog.Grid->GetCell(1, 1), QStringLiteral("10"));
    dialog.Grid->SetCell(1, 1, QStringLiteral("2"));
    // Leaving the first part offers the rest in the next one: 10 - 2 = 8.
    dialog.GridCellExit(1, 1);
    EXPECT_EQ(dialog.Grid->GetCell(1, 2), QStringLiteral("8"));
    // The third part is filled before the second is left. The rest would be 10 - 2 - 3 = 5, but a
    // cell that already holds a value is not overwritten; once it is emptied, the same step writes
    // the 5.
    dialog.Grid->SetCell(1, 3, QStringLiteral("1"));
    dialog.Grid->SetCell(1, 2, QStringLiteral("3"));
    dialog.GridCellExit(1, 2);
    EXPECT_EQ(dialog.Grid->GetCell(1, 3), QStringLiteral("1")) << "a typed part stays";
    dialog.Grid->SetCell(1, 3, QString());
    dialog.GridCellExit(1, 2);
    EXPECT_EQ(dialog.Grid->GetCell(1, 3), QStringLiteral("5"));

    // With two parts the third row no longer counts. 4 + 5 = 9 misses the amount by 1, so OK shows
    // the refusal and leaves the dialog open with its entries, and correcting one cell to 6 is
    // enough.
    dialog.ioPiece->SetAsInteger(2);
    dialog.Grid->SetCell(1, 1, QStringLiteral("4"));
    dialog.Grid->SetCell(1, 2, QStringLiteral("5"));
    dialog.btnOkClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_TRUE(boxes.LastBox().Text.startsWith(QStringLiteral("Hibás részmennyiségek."))) << boxes.LastBox().Text.toStdString();
    dialog.Grid->SetCell(1, 2, QStringLiteral("6"));
    dialog.btnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Parts(), (std::vector<double>{4, 6}));
}

TEST(BoxLineDialogsTest, TheGroupGivesTheTickedRowsAscendingAndRefusesNone)
{
    TestApplication();
    TMessageBoxAnswerer boxes;
    stock::TfrmCollapse dialog(nullptr);
    // The rows are added out of order on purpose, so that the ascending result cannot simply be
    // the order of the list.
    for (int row : {7, 2, 5})
        dialog.AddCandidate(QStringLiteral("A"), QStringLiteral("Cikk"), row, QStringLiteral("A-01"), row);
    dialog.btnOkClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.LastBox().Text, QStringLiteral("Nincs kiválasztott elem"));
    // Items 0 and 2 are the rows 7 and 5, which must come back as 5 and 7; row 2 stays unticked
    // and is left out.
    dialog.LV->topLevelItem(0)->setCheckState(0, Qt::Checked);
    dialog.LV->topLevelItem(2)->setCheckState(0, Qt::Checked);
    std::vector<int> ticked;
    // Execute blocks in its own event loop, so the press on OK is queued beforehand and runs as
    // soon as that loop starts.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.btnOkClick(); });
    ASSERT_TRUE(dialog.Execute(ticked));
    EXPECT_EQ(ticked, (std::vector<int>{5, 7}));
}

} // namespace
