// The job-number manager opened by its menu code through the program's own
// services after a login, over vouchers stored in the logged-in company,
// with the list texts the installation ships.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/jobs/JobManager.h"
#include "app/ledger/jobs/TDMMM.h"
#include "app/ledger/jobs/TMM.h"
#include "app/ledger/jobs/TMszamElemzes.h"
#include "app/managers/columnsheader/TColumnsHeader.h"
#include "app/notes/Tnoteszlap.h"
#include "base/grids/TXListView.h"
#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/filecontainer/TFileContainer.h"
#include "base/records/TTopFile.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/MUSZAM.h"
#include "schema/records/SZAMLA.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

#include <cstring>
#include <map>
#include <vector>

namespace {

using namespace ledger::jobs;

// Stores text as a blank-padded field without a terminator: "J1" in the job field of 12 becomes J1
// and ten blanks.
void JobManagerWindowPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', width);
    std::memcpy(field, text, std::min<size_t>(std::strlen(text), width));
}

// Reduces voucher keys to their numbers for readable comparisons: the type byte is skipped, eight
// bytes are taken and the padding dropped, so type 2, "SZ1     " and a date give SZ1. Vouchers
// that differ only in type or date fall together.
std::set<QByteArray> Numbers(const std::set<TVoucherKey>& keys)
{
    std::set<QByteArray> numbers;
    for (const TVoucherKey& key : keys)
        numbers.insert(key.mid(1, 8).trimmed());
    return numbers;
}

struct TRow {
    const char* job;
    const char* fk1;
    const char* fk2;
    double amount;
};

// Holds the steps the tests share: data of the company logged into, a variant file, and ways to
// drive the manager and read its sheets. A test logs in first, since tables and data directory
// belong to that company, then stores its data, and opens the manager last, so that it loads what
// was stored.
class JobManagerWindowTest : public DemoLoginTest {
protected:
    ~JobManagerWindowTest() override
    {
        // Collected first and deleted afterwards through QPointer, so a window destroyed along
        // with another is not deleted twice.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm") || window->inherits("ledger::jobs::TMM")
                || window->inherits("TF1Form"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Jobs, accounts and vouchers of the company logged into.
    void StoreCompanyData()
    {
        TTopMan man;
        for (const char* code : {"J1", "J2"}) {
            auto job = Zero<schema::MUSZAM_Record>();
            JobManagerWindowPut(job.kod, 12, code);
            JobManagerWindowPut(job.nev, 40, "Munka");
            job.stat = 1;
            InsertRecord(man.Muszam(), job);
        }
        // The same five accounts are the ones Sums looks for; an account added here has to be
        // added there as well.
        for (const char* code : {"511", "454", "466", "311", "911"}) {
            auto account = Zero<schema::SZAMLA_Record>();
            JobManagerWindowPut(account.kod, 8, code);
            JobManagerWindowPut(account.nev, 40, "Számla");
            account.tipus = 1;
            account.stat = 1;
            InsertRecord(man.Szamla(), account);
        }
        // SZ1 is split between two jobs: J1 has two of its items and J2 one, so a test can tell a
        // filter on items from a filter on vouchers.
        AddVoucher(man, 2, "SZ1", 1, {{"J1", "511", "454", 1000}, {"J1", "466", "454", 270}, {"J2", "511", "454", 400}});
        // The negative amount makes the difference between debit and credit visible: account 511
        // of J1 has 1000 on the debit and 150 on the credit side, not a net 850.
        AddVoucher(man, 2, "SZ2", 1, {{"J1", "511", "454", -150}});
        AddVoucher(man, 1, "VE1", 1, {{"J1", "311", "911", 2500}});
        // Status 0 marks the void voucher. Its 9999 is on J1 and on accounts also used by VE1, so
        // it would show up in lists and sums if it were counted.
        AddVoucher(man, 1, "VOID", 0, {{"J1", "311", "911", 9999}});
    }
    void AddVoucher(TTopMan& man, uint8_t type, const char* number, uint8_t stat, std::initializer_list<TRow> rows)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        JobManagerWindowPut(header.bszam, 8, number);
        const uint8_t date3[3] = {7, 3, 10};
        std::memcpy(header.bdatum, date3, 3);
        header.stat = stat;
        header.tetdb = uint8_t(rows.size());
        JobManagerWindowPut(header.ugyf, 6, "V00001");
        InsertRecord(man.Bizfej(), header);
        uint8_t line = 0;
        for (const TRow& row : rows) {
            auto item = Zero<schema::BIZTET_Record>();
            // Type, number and date, 12 bytes in all, are copied from the filled header as the
            // item's key.
            std::memcpy(&item, &header, 12);
            item.sor = ++line;
            JobManagerWindowPut(item.fk1, 8, row.fk1);
            JobManagerWindowPut(item.fk2, 8, row.fk2);
            JobManagerWindowPut(item.fk3, 8, "");
            JobManagerWindowPut(item.fk4, 8, "");
            JobManagerWindowPut(item.ckod, 8, "");
            JobManagerWindowPut(item.muszam, 12, row.job);
            item.ertek = row.amount;
            const uint8_t date4[4] = {20, 7, 3, 10};
            std::memcpy(item.kdatum, date4, 4);
            std::memcpy(item.tdatum, date4, 4);
            // Items of a void voucher are stored void as well; another status gives them 1.
            item.stat = stat == 0 ? 0 : 1;
            InsertRecord(man.Biztet(), item);
        }
    }
    void WriteVariant()
    {
        QFile file(PrgIni().DataDir + QStringLiteral("ELIS0501.PAR"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The title is in code page 1250, where \xe1 is the letter á. Each group lists voucher
        // types up to its END: type 2 stands under IN and type 1 under OUT, which the manager
        // reads as the pairs {2, 1} and {1, 4}, the second number being the group's place among
        // the four.
        file.write("Teszt v\xe1ltozat\r\nIN\r\n2\r\nEND\r\nPROD\r\nEND\r\nSTOCK\r\nEND\r\nOUT\r\n1\r\nEND\r\n");
    }

    static const TF1Book6* RunToEnd(listings::TListingForm& window)
    {
        bool ended = false;
        // Set before the click, so that a run ending within the click itself is noticed too.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        // The run goes on through the event loop, so events are processed until the callback sets
        // the flag. Waiting for more events lets the thread sleep between them instead of
        // spinning.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // The book belongs to the window's viewer, so the pointer is good only while that window
        // lives; null means the run produced no sheet.
        return window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    }
    // Debit and credit by account from the rows whose first column is an
    // account of the chart, from the given columns.
    static std::map<QString, std::pair<double, double>> Sums(const TF1Book6& book, int debitCol, int creditCol)
    {
        // Headings, totals and other rows are skipped because their first column is not one of the
        // five accounts, so an empty map means that no account was listed. If an account stood in
        // several rows, the last one would count.
        std::map<QString, std::pair<double, double>> sums;
        for (int row = 1; row <= book.LastRow(); ++row) {
            const QString account = book.Text(row, 1).trimmed();
            if (QStringList{"511", "454", "466", "311", "911"}.contains(account))
                sums[account] = {book.Number(row, debitCol), book.Number(row, creditCol)};
        }
        return sums;
    }
    // "Bizonylat tétel opciók" from the window's menu: the kind's row is
    // selected, ticked with the space bar and moved to the top with "&Előre",
    // then the dialog is left by the named button.
    static void MoveColumnToTop(TMM& manager, int kind, const char* leaveBy)
    {
        // The handler is set up before the menu action is triggered, because the dialog is modal
        // and trigger() does not return until it has been left.
        WhenModal<TColumnsHeader>([kind, leaveBy](TColumnsHeader* dialog) {
            auto* list = dialog->findChild<TXListView*>(QStringLiteral("XListView"));
            ASSERT_NE(list, nullptr);
            list->setFocus();
            // Kinds count from 1 and rows from 0, so this finds the right row only while the
            // dialog has its default order: kind 7 is row 6.
            list->SetItemIndex(kind - 1);
            // The space bar toggles the tick, so the kind must be one that is not shown yet.
            QTest::keyClick(list, Qt::Key_Space);
            // Each click moves the row up by one place; from row 6 it takes six clicks to reach
            // the top.
            for (int row = kind - 1; row > 0; --row)
                dialog->findChild<QPushButton*>(QStringLiteral("BtnElore"))->click();
            dialog->findChild<QPushButton*>(QLatin1String(leaveBy))->click();
        });
        // The action is found by its caption, which must match to the letter, as nothing is
        // triggered otherwise.
        for (QAction* action : manager.MainMenu->findChildren<QAction*>())
            if (action->text() == QStringLiteral("Bizonylat tétel opciók"))
                action->trigger();
    }
    static QStringList Heads(const QTreeWidget& list)
    {
        // Column numbers are logical ones, so the result gives the order in which the list was
        // built, not one made by dragging the header.
        QStringList heads;
        for (int col = 0; col < list.columnCount(); ++col)
            heads << list.headerItem()->text(col);
        return heads;
    }
    TMM* OpenManager()
    {
        // EXPECT is used because a fatal assertion can't stand in a function that returns a value;
        // the callers therefore check the pointer with ASSERT_NE themselves.
        auto* manager = Run<TMM>("FKV685");
        EXPECT_NE(manager, nullptr) << "FKV685 opens the job-number manager";
        return manager;
    }
};

TEST_F(JobManagerWindowTest, TheManagerOpensFromItsMenuCodeAndListsTheVouchersOfTheJob)
{
    LoggedIn();
    StoreCompanyData();
    WriteVariant();
    TMM* manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->windowTitle(), QStringLiteral("MM"));
    EXPECT_EQ(manager->Texts.value(22), QStringLiteral("Egyéb"));
    // Shows that the title was decoded from code page 1250, and the count that the one file gave
    // one entry.
    EXPECT_EQ(manager->TermParam->itemText(0), QStringLiteral("Teszt változat"));
    EXPECT_EQ(manager->TermParam->count(), 1);
    EXPECT_EQ(manager->Data().IMozgas, (TMovementGroups{{2, 1}, {1, 4}}));
    EXPECT_FALSE(manager->PC->isTabVisible(TMM::PageEvaluation));
    ASSERT_EQ(manager->MuszamLis->topLevelItemCount(), 2);
    // The first job is current without a selection by the test, which is why the voucher list
    // below is already filled.
    EXPECT_EQ(manager->MuszamLis->currentItem()->text(0), QStringLiteral("J1"));

    // The void voucher is not listed though its item carries the job number.
    QStringList ids;
    // The whole list is compared in order: by type first, then by number, so VE1 of type 1
    // precedes the two vouchers of type 2.
    for (int i = 0; i < manager->XLVBizFej->topLevelItemCount(); ++i)
        ids << manager->XLVBizFej->topLevelItem(i)->text(0);
    EXPECT_EQ(ids, (QStringList{"1-VE1-07.03.10", "2-SZ1-07.03.10", "2-SZ2-07.03.10"}));
    EXPECT_EQ(manager->XLVBizFej->topLevelItem(1)->text(3), manager->Texts.value(22));

    // A voucher on two job numbers lists only the current one's items.
    MoveColumnToTop(*manager, 7, "BtnRendben");
    // Row 1 is SZ1. Three items are stored, and the two of J1 are expected.
    manager->XLVBizFej->setCurrentItem(manager->XLVBizFej->topLevelItem(1));
    ASSERT_EQ(manager->XLVTetel->topLevelItemCount(), 2);
    // The column is found by its heading, so the check doesn't depend on where the dialog put it;
    // -1 means it is not shown and fails the next assertion.
    const int jobColumn = [&] {
        for (int col = 0; col < manager->XLVTetel->columnCount(); ++col)
            if (manager->XLVTetel->headerItem()->text(col) == QStringLiteral("Munkaszám"))
                return col;
        return -1;
    }();
    ASSERT_GE(jobColumn, 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(manager->XLVTetel->topLevelItem(i)->text(jobColumn), QStringLiteral("J1"));

    // The other job number by the list's cursor.
    manager->MuszamLis->setCurrentItem(manager->MuszamLis->topLevelItem(1));
    ASSERT_EQ(manager->XLVBizFej->topLevelItemCount(), 1);
    EXPECT_EQ(manager->XLVBizFej->topLevelItem(0)->text(0), QStringLiteral("2-SZ1-07.03.10"));
}

// Two separate windows work out the same sums from the same vouchers, and their results are
// compared account by account.
TEST_F(JobManagerWindowTest, TheBalancePageAgreesWithTheJobAnalysisOfEveryAccount)
{
    LoggedIn();
    StoreCompanyData();
    WriteVariant();
    TMM* manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    manager->PC->setCurrentIndex(TMM::PageBalance);
    const auto balance = Sums(manager->SheetOf(TMM::PageBalance), 3, 4);
    // The items of J1 touch all five accounts, so each must have a row.
    EXPECT_EQ(balance.size(), 5u);
    EXPECT_DOUBLE_EQ(balance.at("511").first, 1000);
    EXPECT_DOUBLE_EQ(balance.at("511").second, 150) << "a negative amount on fk1 adds to the credit";

    auto* analysis = Run<ledger::jobs::TMszamElemzes>("FKV63");
    ASSERT_NE(analysis, nullptr);
    analysis->munkaszam->SetText(QStringLiteral("J1"));
    // The list type that covers every account is chosen, as the balance page does; a narrower one
    // would leave accounts out and the maps would differ.
    analysis->ListaTip->SetItemIndex(3); // "Minden számla"
    const TF1Book6* sheet = RunToEnd(*analysis);
    ASSERT_NE(sheet, nullptr);
    // The analysis has debit and credit one column further right, in 4 and 5 instead of 3 and 4.
    // The maps are compared exactly, which works because the stored amounts are whole numbers.
    EXPECT_EQ(Sums(*sheet, 4, 5), balance);
}

TEST_F(JobManagerWindowTest, MaskModeWithoutASelectionLeavesEveryPageEmpty)
{
    LoggedIn();
    StoreCompanyData();
    WriteVariant();
    TMM* manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    // Vouchers are listed before the switch, so the emptiness checked later comes from mask mode
    // and not from a window that had nothing to show.
    ASSERT_GT(manager->XLVBizFej->topLevelItemCount(), 0);
    manager->MnuMaszk->trigger();
    // The mask fits both J1 and J2, so two jobs are offered, yet none is selected and no voucher
    // may be loaded.
    manager->MszamMaszk->setText(QStringLiteral("J?"));
    manager->MuszamLoad();
    ASSERT_EQ(manager->XLVMuszam->topLevelItemCount(), 2);
    EXPECT_TRUE(manager->Data().BizMem.empty());
    EXPECT_EQ(manager->XLVBizFej->topLevelItemCount(), 0);
    // The pages are opened one by one, since each has a sheet of its own that could still hold the
    // sums of the earlier job.
    for (TMM::TPage page : {TMM::PageBalance, TMM::PageArticles, TMM::PageProduction}) {
        SCOPED_TRACE(int(page));
        manager->PC->setCurrentIndex(page);
        EXPECT_TRUE(Sums(manager->SheetOf(page), 3, 4).empty());
    }
    manager->PC->setCurrentIndex(TMM::PageBalance);
    // The search selects J2 in the mask list, and that selection loads the vouchers. SZ1 is the
    // only one with J2, and account 511 gets 400, without the 1000 that the same voucher has for
    // J1.
    manager->BtnKeresClick(QStringLiteral("J2"));
    ASSERT_NE(manager->XLVMuszam->currentItem(), nullptr);
    EXPECT_EQ(manager->XLVMuszam->currentItem()->text(0), QStringLiteral("J2"));
    EXPECT_EQ(Numbers(manager->Data().BizMem), (std::set<QByteArray>{"SZ1"}));
    EXPECT_DOUBLE_EQ(Sums(manager->SheetOf(TMM::PageBalance), 3, 4).at("511").first, 400);
}

// WriteVariant is left out on purpose. The manager must open all the same, with no variant to
// choose and no movement groups.
TEST_F(JobManagerWindowTest, WithoutAVariantFileTheManagerSaysAParameterIsMissing)
{
    LoggedIn();
    StoreCompanyData();
    TMM* manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->TermParam->count(), 0);
    bool told = false;
    // All boxes are searched, as others may have been shown during the login or the opening.
    for (const auto& box : boxes_.Boxes())
        told = told || (box.Text.contains(QStringLiteral("Paraméter hiányzik")) && box.Text.contains("ELIS05??.PAR"));
    EXPECT_TRUE(told);
    EXPECT_TRUE(manager->Data().IMozgas.empty());
}

TEST_F(JobManagerWindowTest, ANoteAndAFileOfAJobNumberStayWithItAndThePlacementComesBack)
{
    LoggedIn();
    StoreCompanyData();
    WriteVariant();
    QTemporaryDir documents;
    const QString document = documents.filePath(QStringLiteral("szerzodes.txt"));
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    TMM* manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    manager->PC->setCurrentIndex(TMM::PageOther);
    // Queued before the click because the notes page is modal: the click doesn't return until the
    // page is left, and the timer fires within the page's own event loop.
    QTimer::singleShot(0, [] {
        auto* page = qobject_cast<Tnoteszlap*>(QApplication::activeModalWidget());
        ASSERT_NE(page, nullptr) << "Módosítás... opens the notes page";
        page->RichEdit1->setPlainText(QStringLiteral("Határidő: május"));
        page->rendbenClick();
    });
    manager->Mdosts1Click();
    EXPECT_EQ(manager->Memo->toPlainText(), QStringLiteral("Határidő: május"));
    ASSERT_TRUE(manager->FileContainer->AddFile(document, false));
    // The handler for a file inserted by the user is called by hand after the entry has been added
    // in code; the reopened window below must list the document.
    manager->FileContainer->OnUserInsert(manager->FileContainer, document);
    // The columns and pages the user chose come back with the window.
    manager->ItemColumns[0].shown = false;
    manager->TetelColumnLoad();
    // The caption includes the ampersand of its shortcut. setChecked() emits toggled and not
    // triggered, and the page must hide on that alone.
    for (QAction* tab : manager->MnuTabs->actions())
        if (tab->text() == QStringLiteral("&Cikkek"))
            tab->setChecked(false);
    EXPECT_FALSE(manager->PC->isTabVisible(TMM::PageArticles));
    manager->close();
    // Delivers a deletion that was only posted by close(), so the old window is gone before the
    // new one opens. The old pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->PC->isTabVisible(TMM::PageArticles));
    // A page and a column that were left alone are checked too, so a setting that came back with
    // everything hidden would fail.
    EXPECT_TRUE(manager->PC->isTabVisible(TMM::PageBalance));
    EXPECT_FALSE(manager->ItemColumns[0].shown);
    EXPECT_TRUE(manager->ItemColumns[2].shown);
    manager->PC->setCurrentIndex(TMM::PageOther);
    EXPECT_EQ(manager->Memo->toPlainText(), QStringLiteral("Határidő: május"));
    ASSERT_EQ(manager->FileContainer->topLevelItemCount(), 1);
    EXPECT_EQ(manager->FileContainer->ItemPath(manager->FileContainer->topLevelItem(0)), document);
    // The other job number has neither.
    manager->MuszamLis->setCurrentItem(manager->MuszamLis->topLevelItem(1));
    EXPECT_EQ(manager->Memo->toPlainText(), QString());
    EXPECT_EQ(manager->FileContainer->topLevelItemCount(), 0);
}

// The dialog's rows give the item columns when it is confirmed, and the
// window's setting gives them back in a new window; a cancelled showing
// changes neither the list nor what the next window shows.
TEST_F(JobManagerWindowTest, TheItemColumnsFollowTheConfirmedDialogAndComeBackInANewWindow)
{
    LoggedIn();
    StoreCompanyData();
    WriteVariant();
    const QStringList defaults{"Mozgáskód", "Főkönyv1", "Főkönyv2", "Cikkód", "Érték"};
    // The cancelled case has to come first. The confirmed one leaves its columns in the saved
    // setting, and each case begins by expecting the defaults.
    const struct {
        const char* Case;
        const char* LeaveBy;
        QStringList Heads;
        int FirstKind; // of the dialog's rows after the showing
        QString FirstCell;
    } cases[] = {
        {"cancelled", "BtnPardon", defaults, 1, QStringLiteral("0")},
        {"confirmed", "BtnRendben", QStringList{"Munkaszám"} + defaults, 7, QStringLiteral("J1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TMM* manager = OpenManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(Heads(*manager->XLVTetel), defaults);
        // SZ1 has two items for J1, so there are rows to be refilled when the columns change.
        manager->XLVBizFej->setCurrentItem(manager->XLVBizFej->topLevelItem(1));
        // In the default order column 1 is "Főkönyv1". Its width must follow it: after the
        // confirmed showing the job number stands in front and the same heading is at index 2,
        // after the cancelled one still at 1.
        manager->XLVTetel->setColumnWidth(1, 140);
        MoveColumnToTop(*manager, 7, c.LeaveBy);
        EXPECT_EQ(Heads(*manager->XLVTetel), c.Heads);
        ASSERT_EQ(manager->XLVTetel->topLevelItemCount(), 2) << "the items are shown again in the new columns";
        // The first cell shows which column leads: the movement code of the zeroed item record
        // gives 0, the job number gives J1.
        EXPECT_EQ(manager->XLVTetel->topLevelItem(0)->text(0), c.FirstCell);
        EXPECT_EQ(manager->ColumnsHeader->Rows()[0].Kind, c.FirstKind);
        const int widened = int(c.Heads.indexOf(QStringLiteral("Főkönyv1")));
        manager->close();
        // The window has to be gone before the next one opens, so that the columns compared below
        // come from the saved setting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        manager = OpenManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(Heads(*manager->XLVTetel), c.Heads);
        EXPECT_EQ(manager->XLVTetel->columnWidth(widened), 140) << "a column keeps its width with its kind";
        const QList<TColumnsHeader::TRow> rows = manager->ColumnsHeader->Rows();
        // The dialog's rows must come back as well as the list's headings, or the next showing
        // would start from another order than the one on screen.
        EXPECT_EQ(rows[0].Kind, c.FirstKind);
        EXPECT_TRUE(rows[0].Shown);
        manager->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
