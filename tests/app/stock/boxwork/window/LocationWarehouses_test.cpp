// "Lokációs raktárak" opened by its menu code after a login: the warehouse's
// name or its unknown code, the refusals of the processing and the check
// list's sheet over the company's book and box stock.
#include "app/menu/TMenuFile.h"
#include "app/stock/boxwork/TfrmLRakt.h"
#include "app/stock/boxwork/TfrmLokHist.h"
#include "base/controls/TSuperIO.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/AKESZL.h"
#include "schema/records/CTORZS.h"
#include "schema/records/LOKBOX.h"
#include "schema/records/LOKCIK.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QPointer>

#include <cstring>

namespace {

// Fills a fixed-width field that has no terminator: blanks first, then at most N characters of the
// text. "LOGX" in a six-character field becomes "LOGX" and two blanks, and a longer text is cut
// instead of running into the next field.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text, std::min(N, std::strlen(text)));
}

// Each test logs in, adds its stock and opens the window by menu code. Whatever outlives the test
// body, meaning the open windows and the changed virtual warehouse, is put back in the destructor.
class LocationWarehousesTest : public DemoLoginTest {
protected:
    ~LocationWarehousesTest() override
    {
        Kesz().virtrakt = keptVirtual_;
        // The windows are gathered before any is deleted, because deleting while walking the
        // application's own list would change what is being walked. A QPointer turns null if its
        // window goes together with an earlier one, and deleting null does nothing.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stock::TfrmLRakt"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }
    // The location warehouse LOGX over FIZX with box BX-1 holding 2 of the
    // article BOXCHK, whose book stock there is 5.
    void AddStock()
    {
        man_ = std::make_unique<TTopMan>();
        auto partner = Zero<schema::UGYFEL_Record>();
        // The blanks also land in the numeric members, where each byte becomes 32, so kapcs and
        // ervenyes must be assigned after this line.
        std::memset(&partner, ' ', sizeof partner);
        // One record serves both rounds, so every field that differs is written again. LOGX has
        // 48, which is 32 + 16, and names FIZX as its physical warehouse; FIZX has 32 alone and
        // names none.
        for (const auto& [code, kapcs, physical] : {std::tuple{"FIZX", 32, ""}, std::tuple{"LOGX", 48, "FIZX"}}) {
            Put(partner.kod, code);
            Put(partner.nev, code);
            partner.kapcs = uint8_t(kapcs);
            partner.ervenyes = 1;
            Put(partner.raktar, physical);
            InsertRecord(man_->Ugyfel(), partner);
        }
        auto box = Zero<schema::LOKBOX_Record>();
        box.kod = 9001;
        Put(box.azon, "BX-1");
        Put(box.nev, "BX-1");
        Put(box.raktar, "FIZX");
        box.csoport = -1;
        InsertRecord(man_->Lokbox(), box);
        auto article = Zero<schema::CTORZS_Record>();
        std::memset(&article, ' ', sizeof article);
        Put(article.ckod, "BOXCHK");
        Put(article.cnev, "Dobozos");
        Put(article.mee, "db");
        article.kjel = 1;
        article.charge = 0;
        InsertRecord(man_->Ctorzs(), article);
        auto stock = Zero<schema::AKESZL_Record>();
        Put(stock.raktar, "LOGX");
        Put(stock.cikk, "BOXCHK");
        stock.menny = 5;
        InsertRecord(man_->Akeszl(), stock);
        auto content = Zero<schema::LOKCIK_Record>();
        // The content refers to its box by the number in kod, not by the code "BX-1".
        content.box = 9001;
        Put(content.ckod, "BOXCHK");
        content.menny = 2;
        InsertRecord(man_->Lokcik(), content);
    }
    // Calls the handler directly, so its exception arrives here and the message can be compared.
    // An empty result means that nothing was refused; exceptions of other types pass through and
    // fail the test.
    static QString Refusal(stock::TfrmLRakt* window)
    {
        try {
            window->btnProcessClick();
        } catch (const EBorvikaException& e) {
            return e.Message();
        }
        return {};
    }

    std::unique_ptr<TTopMan> man_;
    // Initialised while the fixture is being constructed, before a test body can overwrite the
    // setting.
    QByteArray keptVirtual_ = Kesz().virtrakt;
};

TEST_F(LocationWarehousesTest, TheWindowNamesTheWarehouseRefusesInOrderAndListsTheDifference)
{
    LoggedIn();
    AddStock();
    auto* window = Run<stock::TfrmLRakt>("LOK02");
    ASSERT_NE(window, nullptr);

    window->ShowWarehouse(QStringLiteral("NINCS"));
    EXPECT_EQ(window->ioLokRaktar->PostScript(), QStringLiteral("(Ismeretlen raktár-kód)"));
    window->ShowWarehouse(QStringLiteral("LOGX"));
    EXPECT_EQ(window->ioLokRaktar->PostScript(), QStringLiteral("LOGX"));
    EXPECT_TRUE(window->ioLokRaktar->Items().contains(QStringLiteral("LOGX")));

    // Each row has one thing wrong, so the message tells which check spoke. FIZX exists but lacks
    // the 16 that LOGX carries, hence "Érvénytelen" and not "Hiányzó".
    struct Case {
        const char *warehouse, *virt, *refusal;
    } cases[] = {
        {"", "VIRT", "Hiányzó lokációs raktár"},
        {"LOGX", "", "Hiányzó virtuális raktár"},
        {"FIZX", "VIRT", "Érvénytelen lokációs raktár"},
    };
    for (const Case& c : cases) {
        window->ioLokRaktar->SetText(QString::fromLatin1(c.warehouse));
        // Padding turns the empty code into six blanks, so the missing virtual warehouse is tested
        // as a blank field.
        Kesz().virtrakt = QByteArray(c.virt).leftJustified(6, ' ');
        EXPECT_EQ(Refusal(window), QString::fromUtf8(c.refusal)) << c.warehouse;
    }

    // The field still holds FIZX from the last case, yet the line expected below belongs to LOGX.
    window->mCheckListClick();
    auto* viewer = window->findChild<TF1Form*>();
    ASSERT_NE(viewer, nullptr);
    TF1Book6& book = viewer->F1Book();
    book.SetSheet(1);
    // Rows count from 1, so 0 can stand for "not found".
    int found = 0;
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 1) == QStringLiteral("BOXCHK")) {
            found = row;
            break;
        }
    ASSERT_GT(found, 0);
    EXPECT_EQ(book.Text(found, 3), QStringLiteral("LOGX"));
    EXPECT_EQ(book.Text(found, 5), QStringLiteral("BX-1"));
    // The article lies in one box, so its total follows directly after its single line.
    EXPECT_EQ(book.Text(found + 1, 1), QStringLiteral("Összesen"));
}

TEST_F(LocationWarehousesTest, TheHistoryNamesAnUnknownBoxCodeAndShowsTheHeadOnlyForABoxNeverMoved)
{
    LoggedIn();
    AddStock();
    auto* window = Run<stock::TfrmLRakt>("LOK02");
    ASSERT_NE(window, nullptr);
    stock::TfrmLokHist* history = window->mLokHistoryClick();
    ASSERT_NE(history, nullptr);
    history->ioCikk->SetText(QStringLiteral("BOXCHK"));
    history->ioBox->SetText(QStringLiteral("NINCS-9"));
    try {
        history->btnProcessClick();
        ADD_FAILURE() << "no refusal";
    } catch (const EBorvikaException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nem található box (NINCS-9)"));
    }
    // The refused run must leave no viewer behind; this also proves that the one found below comes
    // from the second click.
    EXPECT_EQ(history->findChild<TF1Form*>(), nullptr);

    history->ioBox->SetText(QStringLiteral("BX-1"));
    history->btnProcessClick();
    auto* viewer = history->findChild<TF1Form*>();
    ASSERT_NE(viewer, nullptr);
    TF1Book6& book = viewer->F1Book();
    int head = 0;
    for (int row = 1; row <= book.LastRow(); ++row)
        if (book.Text(row, 1) == QStringLiteral("Bizonylattípus"))
            head = row;
    ASSERT_GT(head, 0);
    EXPECT_EQ(book.Text(head, 12), QStringLiteral("Készlet"));
    // AddStock writes the box content directly and records no movement, so the head has nothing to
    // list beneath it.
    EXPECT_EQ(book.Text(head + 1, 1), QString()) << "no line under the head";
}

} // namespace
