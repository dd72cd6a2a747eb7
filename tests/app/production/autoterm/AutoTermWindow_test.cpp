// "Automatikustermelés" over a copy of the demo company: the order's checks
// as the fields are left, and an assembly of two demo products through the
// program's own dialogs ("Anyagnorma", "Charge", "Betárolás") to its notes
// and their two print forms.
#include "tests/app/production/autoterm/AutoTermFixture.h"

#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/production/autoterm/TfrmAutoTerm01.h"
#include "app/production/autoterm/TfrmAutoTerm02.h"
#include "app/production/autoterm/TfrmAutoTerm04.h"
#include "app/production/autoterm/TfrmAutoTerm06.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/lists/TLstd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/WhenModal.h"

#include <QPointer>
#include <QTest>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

namespace op = engine::op;

// The window is made after the base constructor has set up the copied company, and deleted before
// the base destructor closes the tables and moves DataDir back. The QPointer turns null if the
// window destroys itself earlier, and deleting null does nothing.
class AutoTermWindowTest : public AutoTermFixture {
protected:
    AutoTermWindowTest() : window_(new TfrmAutoTerm01(nullptr)) {}
    ~AutoTermWindowTest() override { delete window_.data(); }

    // Sets the fields as a user would leave them filled and then calls UpdateState once, so that
    // the button reflects the whole order. The stores come before the article because in a
    // dismantling the article depends on the finished store.
    void Fill(const char* raw, const char* finished, const char* plant, const char* article, const char* quantity,
              const char* job = "")
    {
        window_->ioAlapanyag->SetText(QString::fromUtf8(raw));
        window_->ioKeszaru->SetText(QString::fromUtf8(finished));
        window_->ioUzem->SetText(QString::fromUtf8(plant));
        window_->ioCikk->SetText(QString::fromUtf8(article));
        window_->ioMennyiseg->SetText(QString::fromUtf8(quantity));
        window_->ioMunkaszam->SetText(QString::fromUtf8(job));
        window_->UpdateState();
    }
    // The notes of the type stored after the demo's own, by number.
    std::vector<vouchers::THeader> NewNotes(uint8_t btip)
    {
        // The key holds the type and zeros, so the first read lands on the lowest number of that
        // type, and the loop ends at the first note of another type or when the file runs out. An
        // empty result means that no matching note was stored.
        std::vector<vouchers::THeader> notes;
        vouchers::THeader header{};
        uint8_t key[255] = {};
        key[0] = btip;
        // Tells the engine how many bytes the buffer can take, so it must be set before the first
        // read.
        man_->Bizfej()->DataLen = sizeof header;
        for (bool found = man_->Bizfej()->btrv(op::kGetGreaterOrEqual, &header, 0, key); found && header.btip == btip;
             found = man_->Bizfej()->btrv(op::kGetNext, &header, 0, key))
            if (QByteArray(header.ugyf, 6) == "U00001" && QByteArray(header.bszam, 8) != "BE000881")
                notes.push_back(header);
        return notes;
    }

    QPointer<TfrmAutoTerm01> window_;
};

TEST_F(AutoTermWindowTest, TheOrderIsCompleteOnlyWithItsStoresPlantArticleAndQuantity)
{
    struct TCase {
        const char* name;
        bool raktar;
        const char* raw;
        const char* plant;
        const char* quantity;
        const char* job;
        bool enabled;
        QString rawText, plantText, jobField;
    };
    const QString defaultStore = QStringLiteral("Alapértelmezés szerinti raktár");
    const QString wrong = QStringLiteral("Hibás adat!");
    // With raktar off, an empty store is accepted and shows the default store's text; with it on,
    // the same empty field is an error and closes the button. An unknown job number does not block
    // the order: the field is emptied and the button stays enabled. A null QString compares equal
    // to an empty one, so both forms mean that nothing is shown.
    const TCase cases[] = {
        {"default stores", false, "", "U00001", "1", "", true, defaultStore, QStringLiteral("Szerelőüzem"), ""},
        {"store required", true, "", "U00001", "1", "", false, wrong, QString(), ""},
        {"no plant", false, "RTERM1", "", "1", "", false, QStringLiteral("Alapanyag raktár"), wrong, ""},
        {"quantity 0", false, "RTERM1", "U00001", "0", "", false, QStringLiteral("Alapanyag raktár"),
         QStringLiteral("Szerelőüzem"), ""},
        {"unknown job number", false, "RTERM1", "U00001", "2", "NINCSILYEN", true,
         QStringLiteral("Alapanyag raktár"), QStringLiteral("Szerelőüzem"), ""},
    };
    for (const TCase& c : cases) {
        Sysr().raktar = c.raktar;
        // Emptied so that the text of the row before cannot pass for this row's result. The "store
        // required" row depends on it: once the store fails, the plant's text is expected to stay
        // empty.
        window_->ioUzem->SetPostScript(QString());
        Fill(c.raw, "", c.plant, "P0030", c.quantity, c.job);
        EXPECT_EQ(window_->btnRendben->isEnabled(), c.enabled) << c.name;
        EXPECT_EQ(window_->ioAlapanyag->PostScript(), c.rawText) << c.name;
        EXPECT_EQ(window_->ioUzem->PostScript(), c.plantText) << c.name;
        EXPECT_EQ(window_->ioMunkaszam->Text(), c.jobField) << c.name;
    }
    Sysr().raktar = false;
    // Item 1 is the dismantling. The article filled in by the last row has to be gone once the
    // direction and the finished store have changed.
    window_->rgIrany->SetItemIndex(1);
    window_->ioKeszaru->SetText(QStringLiteral("RTERM2"));
    EXPECT_EQ(window_->ioCikk->Text(), QString()) << "dismantling: the article depends on the finished store";
}

TEST_F(AutoTermWindowTest, AnAssemblyOfTwoDemoProductsRunsThroughTheDialogsToItsNotes)
{
    Sysr().raktar = true;
    Fill("RTERM1", "RTERM2", "U00001", "P0030", "2");
    ASSERT_TRUE(window_->btnRendben->isEnabled());
    QStringList shown;
    // The three handlers have to be set before the click further down, because that click returns
    // only when the whole run is over. Each one notes its dialog's title, so the list shows both
    // which dialogs came and in what order. They hold shown by reference, which is valid since it
    // outlives the click.
    WhenModal<TfrmAutoTerm02>([&shown](TfrmAutoTerm02* dialog) {
        shown << dialog->windowTitle();
        dialog->vtTetelek->setCurrentItem(dialog->vtTetelek->topLevelItem(0));
        dialog->btnRendben->click();
    });
    WhenModal<TfrmAutoTerm06>([&shown](TfrmAutoTerm06* dialog) {
        shown << dialog->windowTitle();
        // Enters the ordered quantity, 2, in the first batch row; the batch stored with the issue
        // note is checked at the end of the test.
        dialog->sg1->item(0, 5)->setText(QStringLiteral("2"));
        dialog->btn1->click();
    });
    WhenModal<TfrmAutoTerm04>([&shown](TfrmAutoTerm04* dialog) {
        shown << dialog->windowTitle();
        dialog->SetRowBox(0, 101, QStringLiteral("101"));
        dialog->btnRendben->click();
    });
    window_->btnRendben->click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Összeszerelés"), QStringLiteral("Charge"),
                                  QStringLiteral("Betárolás")}));
    // One print form for each of the two notes, counted and closed by the fixture's timer while
    // the click was still running.
    EXPECT_EQ(printForms_, 2);
    EXPECT_EQ(window_->ioCikk->Text(), QString()) << "ready for the next order";
    EXPECT_FALSE(window_->btnRendben->isEnabled());

    const auto issues = NewNotes(12);
    const auto receipts = NewNotes(13);
    ASSERT_EQ(issues.size(), 1u);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(QByteArray(issues[0].kulso_rakt, 6), QByteArray("RTERM1"));
    EXPECT_EQ(QByteArray(receipts[0].kulso_rakt, 6), QByteArray("RTERM2"));
    // Collected by article, so the order of the rows does not matter; a second row of the same
    // article would replace the first and not add to it.
    std::map<QByteArray, float> issued;
    schema::BIZTET_Record row{};
    uint8_t key[255] = {};
    // The first 12 bytes of a note's header also begin each of its item rows. With the rest of the
    // key zero, the read starts at the note's first row, and the loop stops at the first row whose
    // 12 bytes differ.
    std::memcpy(key, &issues[0], 12);
    man_->Biztet()->DataLen = sizeof row;
    for (bool found = man_->Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, key);
         found && std::memcmp(&row, &issues[0], 12) == 0; found = man_->Biztet()->btrv(op::kGetNext, &row, 0, key))
        issued[QByteArray(row.ckod, 8).trimmed()] = row.menny;
    // Two pieces of P0030 were ordered, so the issue of 2 and 4 means one P0031 and two P0032 for
    // each piece.
    EXPECT_EQ(issued, (std::map<QByteArray, float>{{"P0031", 2}, {"P0032", 4}}));
    schema::BIZMIN_Record batch{};
    uint8_t batchKey[255] = {};
    std::memcpy(batchKey, &issues[0], 12);
    man_->Bizmin()->DataLen = sizeof batch;
    ASSERT_TRUE(man_->Bizmin()->btrv(op::kGetGreaterOrEqual, &batch, 0, batchKey));
    // A greater-or-equal read also succeeds on the next note's batch when this note has none, so
    // the 12 bytes are compared before the batch is trusted.
    EXPECT_EQ(std::memcmp(&batch, &issues[0], 12), 0);
    EXPECT_EQ(QByteArray(batch.charge, 15).trimmed(), QByteArray("CH0001"));
}

// A run whose transaction cannot begin writes nothing and keeps the order
// for another try: the record layer's message is the only word.
TEST_F(AutoTermWindowTest, ARunWhoseTransactionCannotBeginKeepsTheOrder)
{
    Sysr().raktar = true;
    Fill("RTERM1", "RTERM2", "U00001", "P0030", "2");
    WhenModal<TfrmAutoTerm02>([](TfrmAutoTerm02* dialog) {
        dialog->vtTetelek->setCurrentItem(dialog->vtTetelek->topLevelItem(0));
        dialog->btnRendben->click();
    });
    WhenModal<TfrmAutoTerm06>([](TfrmAutoTerm06* dialog) {
        dialog->sg1->item(0, 5)->setText(QStringLiteral("2"));
        dialog->btn1->click();
    });
    WhenModal<TfrmAutoTerm04>([](TfrmAutoTerm04* dialog) {
        dialog->SetRowBox(0, 101, QStringLiteral("101"));
        // Begun only in the last dialog, so the steps before it run as usual and it is the run
        // started by the next click that finds the engine's transaction taken. An ASSERT in here
        // leaves only the handler.
        ASSERT_TRUE(BeginTransaction());  // another unit of work holds the engine's transaction
        dialog->btnRendben->click();
    });
    window_->btnRendben->click();
    // The transaction opened in the last dialog is the test's own to end; left open it would reach
    // into the reads below and the tests that follow.
    AbortTransaction();
    ASSERT_FALSE(boxes_.Boxes().empty());
    // Compares only the beginning, so whatever the message goes on to say does not matter.
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Transaction begin error!")));
    EXPECT_EQ(printForms_, 0);
    EXPECT_TRUE(NewNotes(12).empty());
    EXPECT_TRUE(NewNotes(13).empty());
    // A finished run empties the article and disables the button, as the test before shows. Here
    // both stay, so the same order can be sent again.
    EXPECT_EQ(window_->ioCikk->Text(), QStringLiteral("P0030"));
    EXPECT_EQ(window_->ioMennyiseg->Text(), QStringLiteral("2"));
    EXPECT_TRUE(window_->btnRendben->isEnabled());
}

} // namespace

namespace {

TEST_F(AutoTermWindowTest, ListaOnTheQuantityOpensNothing)
{
    window_->show();
    window_->activateWindow();
    window_->ioMennyiseg->Activate();
    // Lets the focus change take effect, since CurrentControl is read right after it.
    QApplication::processEvents();
    ASSERT_EQ(window_->CurrentControl(), window_->ioMennyiseg);
    // topLevelWidgets counts hidden windows too, so a list that was created but not shown would
    // also change the number.
    const int windows = int(QApplication::topLevelWidgets().size());
    window_->alListaExecute();
    QApplication::processEvents();
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows);
}

// The filter of the pick list a field opens, as "&Lista" installed it;
// null when no list showed.
TLstd* ListOpenedFrom(TfrmAutoTerm01& window, TSuperIO* field)
{
    // The window must be active for the field to take the focus. The checks in this function are
    // EXPECTs because an ASSERT cannot be used in a function that returns a value; the caller
    // asserts that the result is not null.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    field->Activate();
    QApplication::processEvents();
    EXPECT_EQ(window.CurrentControl(), field);
    window.alListaExecute();
    QApplication::processEvents();
    // The list's window is a child of the order window yet a window of its own. Only a visible one
    // is taken, so a caller must hide a list before it opens the next, or the old one could be
    // returned.
    for (QWidget* shown : window.findChildren<QWidget*>())
        if (shown->isWindow() && shown->isVisible())
            if (auto* list = shown->findChild<TLstd*>())
                return list;
    return nullptr;
}

// Whether the list offers the record: what its filter answers for kind 1,
// with the record in its buffer.
bool Offers(TLstd& list, void* record)
{
    // The filter reads the record through Buffer, so the test's record is put there for one call
    // and the list's own pointer goes back at once. The record must be of the type that the list
    // shows.
    void* own = list.Buffer;
    list.Buffer = record;
    const bool offered = list.OnLsFilter(&list, 1);
    list.Buffer = own;
    return offered;
}

// The pick lists offer by the field they serve: the stores' the warehouses,
// the plant's the plants; the article list the valid products and services
// (in a dismantling those in stock in the finished-goods store), the job
// numbers the active ones. Kind 3 is refused, the others pass.
TEST_F(AutoTermWindowTest, ThePickListsOfferByTheFieldTheyServe)
{
    window_->show();
    window_->activateWindow();
    // The kinds are single bits of kapcs, so one partner may have several. A warehouse that is
    // also a supplier is 32 + 16 = 48, and a store accepts it for its warehouse bit.
    constexpr uint8_t kSupplier = 1 << 4, kWarehouse = 1 << 5, kPlant = 1 << 6;
    const struct {
        const char* what;
        TSuperIO* field;
        uint8_t kinds;
        bool offered;
    } partners[] = {
        {"raw store, warehouse", window_->ioAlapanyag, kWarehouse, true},
        {"raw store, plant", window_->ioAlapanyag, kPlant, false},
        {"raw store, no properties", window_->ioAlapanyag, 0, false},
        {"finished store, warehouse and supplier", window_->ioKeszaru, kWarehouse | kSupplier, true},
        {"finished store, supplier", window_->ioKeszaru, kSupplier, false},
        {"plant, plant", window_->ioUzem, kPlant, true},
        {"plant, warehouse", window_->ioUzem, kWarehouse, false},
    };
    for (const auto& c : partners) {
        SCOPED_TRACE(c.what);
        // Opened anew for each row, because it is the field that decides what the filter accepts.
        TLstd* list = ListOpenedFrom(*window_, c.field);
        ASSERT_NE(list, nullptr);
        auto partner = Zero<schema::UGYFEL_Record>();
        partner.kapcs = c.kinds;
        EXPECT_EQ(Offers(*list, &partner), c.offered);
        EXPECT_FALSE(list->OnLsFilter(list, 3));
        EXPECT_TRUE(list->OnLsFilter(list, 2));
        list->window()->hide();
    }

    // Only SZETSZED gets stock in the finished store. TERMEK, offered for an assembly, is
    // therefore refused in a dismantling for its missing stock alone.
    auto stock = Zero<schema::AKESZL_Record>();
    PutText(stock.raktar, 6, "RTERM2");
    PutText(stock.cikk, 8, "SZETSZED");
    stock.menny = 3;
    InsertRecord(man_->Akeszl(), stock);
    const struct {
        const char* what;
        int direction;
        const char* code;
        uint8_t type, stat;
        bool offered;
    } articles[] = {
        {"product", 0, "TERMEK", 5, 1, true},
        {"service", 0, "SZOLG", 6, 1, true},
        {"material", 0, "ANYAG", 0, 1, false},
        {"void product", 0, "ERVTELEN", 5, 0, false},
        {"dismantling, in stock", 1, "SZETSZED", 5, 1, true},
        {"dismantling, not in stock", 1, "TERMEK", 5, 1, false},
    };
    // The list asks the direction as it filters: a dismantling list of no
    // article in stock would not show at all.
    TLstd* articleList = ListOpenedFrom(*window_, window_->ioCikk);
    ASSERT_NE(articleList, nullptr);
    // Hidden but still alive: from here on only its filter is called, so one list serves both
    // directions.
    articleList->window()->hide();
    for (const auto& c : articles) {
        SCOPED_TRACE(c.what);
        window_->rgIrany->SetItemIndex(c.direction);
        // Set for each row after the direction, so the stock is looked up in RTERM2 whatever the
        // switch did to the field.
        window_->ioKeszaru->SetText(QStringLiteral("RTERM2"));
        auto article = Zero<schema::CTORZS_Record>();
        PutText(article.ckod, 8, c.code);
        article.isz = c.type;
        article.stat = c.stat;
        EXPECT_EQ(Offers(*articleList, &article), c.offered);
    }
    window_->rgIrany->SetItemIndex(0);

    for (const auto& [stat, offered] : {std::pair{uint8_t(1), true}, {uint8_t(0), false}}) {
        SCOPED_TRACE(int(stat));
        TLstd* list = ListOpenedFrom(*window_, window_->ioMunkaszam);
        ASSERT_NE(list, nullptr);
        auto job = Zero<schema::MUSZAM_Record>();
        // The status is the only difference between the two job numbers, so it alone decides the
        // answer.
        job.stat = stat;
        EXPECT_EQ(Offers(*list, &job), offered);
        list->window()->hide();
    }
}

} // namespace
