// "Készlet-állomány változás" opened by its menu code after a login into the
// demo: the row of an article with receipts and issues at the demo's
// valuation, a closing stock of 0, the cost breakdown from the viewer and
// the save of the closing prices into the chosen special price.
#include "app/stocklists/TKeszA.h"

#include "app/picklists/articles/TCikkLista.h"
#include "base/controls/TXButton.h"
#include "base/lists/TBlstd.h"
#include "app/stocklists/TKeszFel.h"
#include "app/stocklists/TReszletF1Form.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TXListView.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/SPECAR.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The movement kinds of the demo's kontener.ini: code 2 a receipt, 1 an issue.
constexpr uint16_t kReceiptCode = 2, kIssueCode = 1;

// Fills a fixed-width field with the text and trailing spaces, without a terminating zero. In a
// width of 8, "KVA1" becomes four letters and four spaces, an empty text becomes all spaces, and a
// longer text is cut at the width.
void StockChangeWindowPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// The tests call SetUpCompany, open the window by its menu code, fill its fields and let RunToEnd
// deliver the viewer. Results are then read from the sheet by RowOf or from the store by
// SpecialPrices.
class StockChangeWindowTest : public DemoLoginTest {
protected:
    // Runs before the members and the login fixture are destroyed, so the window goes while boxes_
    // can still answer a message and the session is still there. A null pointer is harmless.
    ~StockChangeWindowTest() override { delete window_.data(); }
    void SetUpCompany()
    {
        LoggedIn();
        // Opening for writing alone empties an existing file, so the movement kinds are exactly
        // the lines written below.
        QFile kinds(PrgIni().DataDir + QStringLiteral("KONTENER.INI"));
        ASSERT_TRUE(kinds.open(QIODevice::WriteOnly));
        // The two codes must agree with kReceiptCode and kIssueCode, or the rows stored below
        // would not be taken as receipts and issues. The accented letter is written as the single
        // byte E9, not as UTF-8.
        kinds.write("[DEFAULT ELABE]\r\nkontirbe=2 |beszerz\xe9s\r\nkontirki=1\r\n[END]\r\n");
        kinds.close();
        TTopMan man;
        // KVCS is the group record KVA1 names; its name is offered by "Gyűjtő:".
        for (const auto& [code, group] : {std::pair<const char*, const char*>{"KVA1", "KVCS"}, {"KVA2", ""},
                                          {"KVCS", ""}}) {
            auto article = Zero<schema::CTORZS_Record>();
            StockChangeWindowPut(article.ckod, 8, code);
            StockChangeWindowPut(article.cnev, 40, std::strcmp(code, "KVCS") == 0 ? "KV csoport" : code);
            StockChangeWindowPut(article.mee, 2, "db");
            StockChangeWindowPut(article.rkod, 6, "");
            StockChangeWindowPut(article.csop1, 8, "");
            // This field makes KVA1 a member of the group. KVA2 and the group record itself leave
            // it blank.
            StockChangeWindowPut(article.csop2, 8, group);
            StockChangeWindowPut(article.csop3, 8, "");
            // These three values together make an article that the analysis lists. The walk test
            // in StockChange_test.cpp shows that another type, a stock flag of 0 or a status of 0
            // drops it.
            article.isz = 5;
            article.kjel = 1;
            article.stat = 1;
            InsertRecord(man.Ctorzs(), article);
        }
        // KVA1 receives 10 for 1000 and issues 4, so 6 remain at 100 each. KVA2 receives 2 and
        // issues 2, which gives the closing stock of 0 the tests need.
        AddVoucher(man, 2, "KVB1", 3, "KVA1", kReceiptCode, 10, 1000);
        AddVoucher(man, 1, "KVK1", 4, "KVA1", kIssueCode, 4, 600);
        AddVoucher(man, 2, "KVB2", 3, "KVA2", kReceiptCode, 2, 300);
        AddVoucher(man, 1, "KVK2", 4, "KVA2", kIssueCode, 2, 500);
    }
    // Stores a complete voucher of one row, the header first and then the row that repeats its
    // key.
    static void AddVoucher(TTopMan& man, uint8_t type, const char* number, uint8_t month, const char* article,
                           uint16_t code, float quantity, double amount)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        StockChangeWindowPut(header.bszam, 8, number);
        // The bytes are the two halves of the year, the month and the day, so {20, 7, 3, 1} is 1
        // March 2007. bdatum holds three bytes and gets the date without its first byte; tdatum
        // takes all four.
        const uint8_t date[4] = {20, 7, month, 1};
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.tdatum, date, 4);
        StockChangeWindowPut(header.ugyf, 6, "E00001");
        StockChangeWindowPut(header.hszam, 8, "");
        StockChangeWindowPut(header.kulso_rakt, 6, "");
        header.TelepKod = ' ';
        header.stat = 1;
        header.tetdb = 1;
        InsertRecord(man.Bizfej(), header);
        auto row = Zero<schema::BIZTET_Record>();
        // The row starts with the same twelve bytes as the header: one of type, eight of number
        // and three of date. They tie the two together, so the header's fields must be filled
        // before this copy.
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        std::memcpy(row.tdatum, date, 4);
        std::memcpy(row.ugyf, header.ugyf, 6);
        row.kod = code;
        StockChangeWindowPut(row.ckod, 8, article);
        StockChangeWindowPut(row.me, 2, "db");
        StockChangeWindowPut(row.muszam, 12, "");
        row.menny = quantity;
        row.ertek = amount;
        row.stat = 1;
        row.tettip = 2;
        InsertRecord(man.Biztet(), row);
    }
    // The fields of the window must be set before the call. The handler is installed ahead of the
    // click for an end that comes during it, and the result is null if the run produced no viewer.
    stocklists::TReszletF1Form* RunToEnd()
    {
        bool ended = false;
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window_->ChangeViewer();
    }
    // Sheet rows start at 1, so 0 is free to mean that no row has this text in its first column.
    // The match is on the whole trimmed text.
    static int RowOf(const TF1Book6& book, const QString& first)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == first)
                return row;
        return 0;
    }
    // Opens its own table manager, so the answer comes from what is stored and not from a record
    // the window holds. False means there is no price record for the code.
    static bool SpecialPrices(const char* code, schema::SPECAR_Record& record)
    {
        TTopMan man;
        uint8_t key[255] = {};
        StockChangeWindowPut(reinterpret_cast<char*>(key), 8, code);
        return man.Specar()->btrv(engine::op::kGetEqual, &record, 0, key);
    }
    TMessageBoxAnswerer boxes_;
    QPointer<stocklists::TKeszA> window_;
};

TEST_F(StockChangeWindowTest, KESZ12FromTheMenuWithItsBreakdownAndThePriceSave)
{
    SetUpCompany();
    window_ = Run<stocklists::TKeszA>("KESZ12");
    ASSERT_NE(window_, nullptr) << "KESZ12 opens the stock change analysis";
    EXPECT_FALSE(window_->CikkTol->Text().trimmed().isEmpty()) << "the first article code on show";
    window_->CikkTol->SetText(QStringLiteral("KVA1"));
    window_->CikkIg->SetText(QStringLiteral("KVA2"));
    window_->Datum->SetDate(PackedDate{20, 7, 12, 31});
    EXPECT_EQ(window_->gyujto->currentIndex(), 0);
    EXPECT_TRUE(window_->gyujto->currentText().isEmpty()) << "the first entry is no group";
    stocklists::TReszletF1Form* viewer = RunToEnd();
    ASSERT_NE(viewer, nullptr);
    TF1Book6& book = viewer->F1Book();
    const int row = RowOf(book, QStringLiteral("KVA1"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(row, viewer->FirstDataRow);
    // Receipts: 1000 / 10 = 100. Issues: 4 * 100 = 400. Closing: 1000 - 400 = 600 for 10 - 4 = 6
    // pieces, again 100 each. The 600 in column 19 is this closing value; the issue's own amount
    // happens to be 600 too.
    const struct {
        int col;
        double value;
    } cells[] = {{3, 0}, {10, 1000}, {11, 10}, {12, 100}, {16, 400}, {17, 4}, {18, 100}, {19, 600}, {20, 6}, {21, 100}};
    for (const auto& c : cells)
        EXPECT_DOUBLE_EQ(book.Number(row, c.col), c.value) << "column " << c.col;
    EXPECT_EQ(book.Text(row, 5).trimmed(), QStringLiteral("-")) << "no opening quantity";
    const int closed = RowOf(book, QStringLiteral("KVA2"));
    // KVA2 must follow directly, since the range from KVA1 to KVA2 holds no other article and KVCS
    // sorts after it.
    ASSERT_EQ(closed, row + 1);
    EXPECT_DOUBLE_EQ(book.Number(closed, 20), 0);
    EXPECT_EQ(book.Text(closed, 21).trimmed(), QStringLiteral("-"));

    // The breakdown of the current row's article.
    book.SetActiveCell(row, 3);
    // The start values can't come from a filled dialog's count or sums. The wait further down uses
    // this: it ends when issues is no longer negative.
    struct {
        int issues = -1, icon = -2;
        double elabe = -1, inValue = -1;
        QString title;
    } seen;
    // Registered before the key press, because the modal dialog holds up the caller while it is
    // open. The callback copies what it needs and then closes the dialog; the checks follow
    // afterwards on the copies.
    WhenModal<stocklists::TKeszFel>([&seen](stocklists::TKeszFel* breakdown) {
        seen.issues = breakdown->XLVKi->ItemCount();
        if (seen.issues > 0)
            seen.icon = breakdown->XLVKi->Item(0).ImageIndex;
        seen.elabe = TPrfStdNumbers::StrToNum(breakdown->Elabe->text());
        seen.inValue = TPrfStdNumbers::StrToNum(breakdown->BeErtek->text());
        seen.title = breakdown->windowTitle();
        breakdown->reject();
    });
    // By its access key, as the keyboard reaches it: the viewer's other
    // commands must not share the letter.
    EXPECT_EQ(viewer->BtnReszlet->text(), QStringLiteral("&Részletezés"));
    EXPECT_EQ(viewer->BtnArSave->text(), QStringLiteral("Ár &mentés"));
    // A key event reaches the access key the way a user's would only if the viewer is the active
    // window and the focus is in the sheet, so both are arranged before Alt+R is sent.
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    viewer->SheetView().setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    // An access key clicks the button a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&seen] { return seen.issues >= 0; })) << "Alt+R shows the breakdown";
    EXPECT_EQ(seen.issues, 1);
    EXPECT_DOUBLE_EQ(seen.elabe, 400) << "the cost of the issues";
    EXPECT_TRUE(seen.title.endsWith(QStringLiteral(" (KVA1)"))) << seen.title.toStdString();
    // The expected icon follows the valuation set in the demo's settings, so the test holds for
    // either method.
    EXPECT_EQ(seen.icon, Kesz().elabemod == 1 ? costs::kIconNone : costs::kIconLayer);
    EXPECT_DOUBLE_EQ(seen.inValue, 1000) << "the receipt that priced the issue";

    // The closing prices into special price 2.
    viewer->ArTipus->setCurrentIndex(1);
    viewer->BtnArSave->click();
    schema::SPECAR_Record prices{};
    ASSERT_TRUE(SpecialPrices("KVA1", prices));
    EXPECT_FLOAT_EQ(prices.ar[1], 100);
    EXPECT_FLOAT_EQ(prices.ar[0], 0) << "a new record's other prices are 0";
    EXPECT_FALSE(SpecialPrices("KVA2", prices)) << "a closing stock of 0 is passed over";

    // A price typed over with a text: the message, and nothing written.
    book.SetText(row, 21, QStringLiteral("száz"));
    // The other price is chosen on purpose. A write despite the bad text would show in ar[0],
    // which must stay 0, while ar[1] must keep the 100 saved before.
    viewer->ArTipus->setCurrentIndex(0);
    // Earlier steps may have shown boxes, so the test counts from here and expects exactly one
    // more.
    const size_t shown = boxes_.Boxes().size();
    viewer->BtnArSave->click();
    ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Érvénytelen szám: \"száz\""));
    ASSERT_TRUE(SpecialPrices("KVA1", prices));
    EXPECT_FLOAT_EQ(prices.ar[0], 0);
    EXPECT_FLOAT_EQ(prices.ar[1], 100);
}

} // namespace

namespace {

// "&Lista" is on in "Cikk:" and off in "Gyűjtő:" and "Dátum:"; it opens at
// the code typed so far and its choice goes into the field entered last.
TEST_F(StockChangeWindowTest, KESZ12ListaFillsTheArticleFieldEnteredLast)
{
    SetUpCompany();
    window_ = Run<stocklists::TKeszA>("KESZ12");
    ASSERT_NE(window_, nullptr);
    // The field's enter handler is called directly. The group box is a plain combo box without
    // such a handler and gets a focus event instead.
    window_->Datum->OnEnter(window_->Datum);
    EXPECT_FALSE(window_->BtnLista->isEnabled()) << "Dátum:";
    window_->CikkTol->OnEnter(window_->CikkTol);
    EXPECT_TRUE(window_->BtnLista->isEnabled()) << "Cikk:";
    QFocusEvent focusIn(QEvent::FocusIn);
    QCoreApplication::sendEvent(window_->gyujto, &focusIn);
    EXPECT_FALSE(window_->BtnLista->isEnabled()) << "Gyűjtő:";

    // In the second case "KVA" is no complete code: the list opens at the first code from there
    // on, KVA1, and accepting it must replace what was typed.
    const struct {
        TSuperIO* field;
        TSuperIO* other;
        const char* typed;
        const char* chosen;
    } cases[] = {
        {window_->CikkIg, window_->CikkTol, "KVA2", "KVA2"},
        {window_->CikkTol, window_->CikkIg, "KVA", "KVA1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The other field holds a code that neither case chooses, so a choice landing in the wrong
        // field is noticed.
        c.other->SetText(QStringLiteral("KVCS"));
        c.field->SetText(QString::fromLatin1(c.typed));
        c.field->OnEnter(c.field);
        ASSERT_TRUE(window_->BtnLista->isEnabled());
        // The name of the last entered field is set by hand, since no real focus change takes
        // place here. It has to be set before the click that opens the list.
        SIOLastName() = c.field->objectName();
        window_->BtnLista->click();
        auto* list = window_->findChild<TCikkLista*>();
        ASSERT_NE(list, nullptr);
        QCoreApplication::processEvents();
        list->lista->Rendben(nullptr);
        QEvent activate(QEvent::WindowActivate);
        // The window is told that it is active again, as happens when a list closes, before the
        // fields are read.
        QCoreApplication::sendEvent(window_, &activate);
        EXPECT_EQ(c.field->Text().trimmed(), QString::fromLatin1(c.chosen));
        EXPECT_EQ(c.other->Text().trimmed(), QStringLiteral("KVCS"));
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(StockChangeWindowTest, KESZ12WithAGroupListsOnlyItsArticlesOfTheRange)
{
    SetUpCompany();
    window_ = Run<stocklists::TKeszA>("KESZ12");
    ASSERT_NE(window_, nullptr);
    const int group = window_->gyujto->findText(QStringLiteral("KV csoport"));
    // Entry 0 is the empty one and -1 means not found, so a position above 0 rules out both.
    ASSERT_GT(group, 0) << "the group named by an article is offered by its name";
    window_->gyujto->setCurrentIndex(group);
    // With no upper bound KVA1, KVA2 and KVCS all lie in the range, so it is the group alone that
    // keeps KVA2 off the sheet.
    window_->CikkTol->SetText(QStringLiteral("KVA"));
    window_->CikkIg->SetText(QString());  // runs to the last article
    window_->Datum->SetDate(PackedDate{20, 7, 12, 31});
    stocklists::TReszletF1Form* viewer = RunToEnd();
    ASSERT_NE(viewer, nullptr);
    const TF1Book6& book = viewer->F1Book();
    EXPECT_GT(RowOf(book, QStringLiteral("KVA1")), 0);
    EXPECT_EQ(RowOf(book, QStringLiteral("KVA2")), 0) << "not in the group";
    EXPECT_FALSE(window_->CikkIg->Text().trimmed().isEmpty()) << "the empty bound became the last article";
}

} // namespace
