// The stock ageing list: its intervals, the sums of the aged layers, the
// articles a group takes, and AGEMAIN from the menu after a login.
#include "app/stocklists/TfrmAge.h"
#include "app/stocklists/rules/StockAgeList.h"

#include "app/costs/StockAgeing.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestRecords.h"

#include <QCoreApplication>
#include <QPointer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using stocklists::AgeColumn;
using stocklists::AgeColumnHeads;
using stocklists::CheckedAgeStarts;

// The spaces are written first so that a short text leaves no zero bytes behind it; a text longer
// than the field is cut.
void StockAgePut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

TEST(StockAgeIntervalsTest, HeadsAndTheColumnOfAnAge)
{
    // A start belongs to its own interval, and a head ends one day before the next start: with 0,
    // 31, 61 an age of 30 is in column 0 and 31 in column 1. The last interval is open. A first
    // start above 0 adds a column in front, so two starts give three columns.
    const struct {
        std::vector<int> starts;
        QStringList heads;
        std::vector<std::pair<int, int>> ages;  // age, column
    } cases[] = {
        {{0, 31, 61}, {"0-30", "31-60", "61-"}, {{0, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}, {5000, 2}}},
        {{0}, {"0-"}, {{0, 0}, {99, 0}}},
        // Layers younger than the first start keep a column of their own.
        {{10, 20}, {"0-9", "10-19", "20-"}, {{0, 0}, {9, 0}, {10, 1}, {25, 2}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgeColumnHeads(c.starts), c.heads);
        for (const auto& [age, column] : c.ages)
            EXPECT_EQ(AgeColumn(c.starts, age), column) << age;
    }
}

TEST(StockAgeIntervalsTest, ADecreasingOrMissingStartIsRefusedInTheSystemsWords)
{
    // The message names the two neighbours out of order, here 31 and 20. An empty error stands for
    // starts that are accepted and returned unchanged.
    const struct {
        std::vector<int> starts;
        QString error;
    } cases[] = {
        {{0, 31, 20}, QStringLiteral("Érvénytelen intervallum: 31, 20")},
        {{}, QStringLiteral("Hiányzó intervallum értékek")},
        {{0, 31, 61}, QString()},
    };
    for (const auto& c : cases) {
        // Declared anew for each case, so that a case without an exception is compared with an
        // empty text and not with the error before it.
        QString error;
        try {
            EXPECT_EQ(CheckedAgeStarts(c.starts), c.starts);
        } catch (const Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.error);
    }
    // A part that is not a number is left out, not read as 0, which would have broken the rising
    // order.
    EXPECT_EQ(stocklists::ParseAgeStarts(QStringLiteral("0;31;x;61")), (std::vector<int>{0, 31, 61}));
    EXPECT_EQ(stocklists::AgeStartsText({0, 31, 61}), QStringLiteral("0;31;61"));
}

TEST(StockAgeSumsTest, LayersOfAnIntervalAddAndEachArticleIsOneRow)
{
    // The articles are mixed and out of order, so the sums cannot rely on the layers of one
    // article standing together.
    auto layers = CreateStockAgeDataSet();
    const struct {
        const char* article;
        int days;
        double quantity;
    } rows[] = {{"B", 40, 2}, {"A", 3, 1}, {"B", 50, 3}, {"A", 70, 4}, {"B", 5, 6}};
    for (const auto& r : rows) {
        TStockAgeRow row;
        row.Cikk = QString::fromLatin1(r.article).leftJustified(8, u' ');
        row.Napok = r.days;
        row.Menny = r.quantity;
        layers->Append(row);
    }
    const std::vector<stocklists::TAgedArticle> aged = stocklists::SumStockAges(*layers, {0, 31, 61}, {});
    ASSERT_EQ(aged.size(), 2u);
    EXPECT_EQ(aged[0].Code, QStringLiteral("A"));
    // A's layers of 3 and 70 days fall into the first and last intervals, and the empty one
    // between them stays as 0 to keep the columns aligned.
    EXPECT_EQ(aged[0].Sums, (std::vector<double>{1, 0, 4}));
    EXPECT_EQ(aged[1].Code, QStringLiteral("B"));
    // B's 40 and 50 days share an interval, 2 + 3 = 5, and its 5 days give the 6.
    EXPECT_EQ(aged[1].Sums, (std::vector<double>{6, 5, 0}));
    // With a first start above 0 the young layers have their first column.
    const std::vector<stocklists::TAgedArticle> late = stocklists::SumStockAges(*layers, {10, 45}, {});
    // The starts 10 and 45 make three columns: under 10 days, 10 to 44, and 45 up. B's layers of
    // 40 and 50 days now part into 2 and 3.
    EXPECT_EQ(late[0].Sums, (std::vector<double>{1, 0, 4}));
    EXPECT_EQ(late[1].Sums, (std::vector<double>{6, 2, 3}));
}

class StockAgeMenuTest : public DemoLoginTest {
protected:
    // Asking for the listing base class catches the ageing window without naming it. The QPointers
    // cope with a window that disappears along with one deleted earlier.
    ~StockAgeMenuTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Groups are articles too: the group test data uses kind 9 and does not move stock, while the
    // listed articles use kind 5. The three groups are stored in separate fields, and an empty
    // text leaves a place unused.
    static void AddArticle(TTopMan& man, const char* code, const char* groups[3], uint8_t kind, uint8_t moves)
    {
        auto article = Zero<schema::CTORZS_Record>();
        StockAgePut(article.ckod, 8, code);
        StockAgePut(article.cnev, 40, code);
        StockAgePut(article.csop1, 8, groups[0]);
        StockAgePut(article.csop2, 8, groups[1]);
        StockAgePut(article.csop3, 8, groups[2]);
        article.isz = kind;
        article.kjel = moves;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
    }

    static void SetGrid(stocklists::TfrmAge& window, const std::vector<std::pair<QString, QString>>& rows)
    {
        // Dropping to no rows first deletes the old items, so no text of an earlier case survives.
        // The grid takes ownership of the new ones.
        window.Grid->setRowCount(0);
        window.Grid->setRowCount(int(rows.size()));
        for (int i = 0; i < int(rows.size()); ++i) {
            window.Grid->setItem(i, 0, new QTableWidgetItem(rows[size_t(i)].first));
            window.Grid->setItem(i, 1, new QTableWidgetItem(rows[size_t(i)].second));
        }
    }

    TMessageBoxAnswerer boxes_;
};

TEST_F(StockAgeMenuTest, AGEMAINRefusesADecreasingIntervalAndKeepsItsIntervalsAndGroupInTheRegistry)
{
    LoggedIn();
    {
        TTopMan man;
        const char* none[3] = {"", "", ""};
        AddArticle(man, "KOROS", none, 9, 0);
    }
    QPointer<stocklists::TfrmAge> window = Run<stocklists::TfrmAge>("AGEMAIN");
    ASSERT_NE(window, nullptr) << "AGEMAIN opens the ageing list";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korosító készletlista"));
    // The starts are the first column, 0, 31, 20. The refusal comes before anything runs, which is
    // why Running() must be false afterwards.
    SetGrid(*window, {{"0", "30"}, {"31", "19"}, {"20", ""}});
    window->KartonClick();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("Érvénytelen intervallum: 31, 20")));
    EXPECT_FALSE(window->Running());

    // One row is enough to begin with, because editing an end creates the row that follows it.
    SetGrid(*window, {{"0", ""}});
    window->Grid->item(0, 1)->setText(QStringLiteral("30"));
    EXPECT_EQ(window->Grid->item(1, 0)->text(), QStringLiteral("31")) << "an -Ig begins the next row";
    window->Grid->item(1, 1)->setText(QStringLiteral("60"));
    // Moving the third start from 61 to 91 must pull the end above it from 60 to 90; otherwise
    // days 61 to 90 would belong to no interval.
    window->Grid->item(2, 0)->setText(QStringLiteral("91"));
    EXPECT_EQ(window->Grid->item(1, 1)->text(), QStringLiteral("90")) << "a -Tól ends the row above";
    EXPECT_EQ(window->Starts(), (std::vector<int>{0, 31, 91}));
    window->ioCikk->SetText(QStringLiteral("NINCS"));
    window->CheckGroup();
    // An unknown code is cleared from the field, so it cannot be used as a group by a later run.
    EXPECT_EQ(window->ioCikk->Text(), QString()) << "not a group";
    window->ioCikk->SetText(QStringLiteral("KOROS"));
    window->CheckGroup();
    EXPECT_EQ(window->ioCikkName->text(), QStringLiteral("KOROS"));
    // The window is closed before it is deleted, because deletion alone sends no close event.
    window->close();
    delete window.data();

    QPointer<stocklists::TfrmAge> again = Run<stocklists::TfrmAge>("AGEMAIN");
    ASSERT_NE(again, nullptr);
    // Only a new window can show that the values were stored. The ends follow from the starts, 31
    // - 1 = 30, and the last stays empty because its interval is open.
    EXPECT_EQ(again->Starts(), (std::vector<int>{0, 31, 91}));
    EXPECT_EQ(again->Grid->item(0, 1)->text(), QStringLiteral("30"));
    EXPECT_EQ(again->Grid->item(2, 1)->text(), QString());
    EXPECT_EQ(again->ioCikk->Text(), QStringLiteral("KOROS"));
}

TEST_F(StockAgeMenuTest, AGroupTakesItsStockArticlesEachOnce)
{
    LoggedIn();
    TTopMan man;
    // KETSZER names GY in two of its group fields and must still be visited once. HARMAD has it
    // only in the third, so all three fields have to be searched.
    const char* twice[3] = {"GY", "GY", ""};
    const char* third[3] = {"", "", "GY"};
    const char* other[3] = {"MAS", "", ""};
    AddArticle(man, "KETSZER", twice, 5, 1);
    AddArticle(man, "HARMAD", third, 5, 1);
    // In the group, but it does not move stock, so neither run visits it.
    AddArticle(man, "NEMMOZOG", third, 5, 0);
    AddArticle(man, "MASIK", other, 5, 1);
    QStringList visited;
    stocklists::ForEachArticleToAge(man, QStringLiteral("GY"), {}, [&visited](const schema::CTORZS_Record& a) {
        visited << QString::fromLatin1(QByteArray(a.ckod, 8).trimmed());
    });
    EXPECT_EQ(visited, (QStringList{"KETSZER", "HARMAD"}));
    visited.clear();
    stocklists::ForEachArticleToAge(man, QString(), {}, [&visited](const schema::CTORZS_Record& a) {
        visited << QString::fromLatin1(QByteArray(a.ckod, 8).trimmed());
    });
    // An empty group means no restriction: MASIK joins the two articles of GY.
    EXPECT_EQ(visited.size(), 3) << "every article that moves stock";
}

// Over the demo's goods receipts: a row per stocked article, its layers in
// the interval of their age at the run's moment.
TEST(DemoStockAgeTest, TheDemosPaperIsAgedIntoTheIntervalsOfTheGrid)
{
    TestApplication();
    TTestInstallation installation;
    TMessageBoxAnswerer boxes;
    OpenDemoCompany(installation);
    LoadSystemParameters(Sysr());
    TPrfStdDates::SetToday();
    // Kesz() is shared by the whole program, so its settings are copied before the load and put
    // back at the end for the tests that follow.
    const Tkesz saved = Kesz();
    Kesz().Load();
    QPointer<stocklists::TfrmAge> window = static_cast<stocklists::TfrmAge*>(stocklists::CreateFrmAge(nullptr));
    // Set explicitly, since the window otherwise starts from intervals remembered in the registry.
    window->SetStarts({0, 31, 61});
    window->ioCikk->SetText(QString());
    bool ended = false;
    // Attached before the click, so that even a run that ends at once is noticed.
    window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
    window->KartonClick();
    // The run needs the event loop to go on. Waiting for events keeps the loop from spinning, and
    // only the callback ends it.
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ASSERT_NE(window->Viewer(), nullptr);
    const TF1Book6& book = window->Viewer()->F1Book();

    int head = 0;
    for (int row = 1; row <= book.LastRow() && !head; ++row)
        if (book.Text(row, 1).trimmed() == QStringLiteral("Cikk"))
            head = row;
    ASSERT_GT(head, 0);
    EXPECT_EQ(book.Text(head, 3).trimmed(), QStringLiteral("0-30"));
    EXPECT_EQ(book.Text(head, 4).trimmed(), QStringLiteral("31-60"));
    EXPECT_EQ(book.Text(head, 5).trimmed(), QStringLiteral("61-"));
    QStringList listed;
    for (int row = head + 1; row <= book.LastRow(); ++row)
        if (!book.Text(row, 1).trimmed().isEmpty()) {
            listed << book.Text(row, 1).trimmed();
            // A listed article must have something in at least one of the three intervals; one
            // without stock gets no row.
            EXPECT_GT(book.Number(row, 3) + book.Number(row, 4) + book.Number(row, 5), 0) << row;
        }
    // The position in the list gives the sheet row, which holds as long as no blank row comes
    // between the articles. If the pen is missing, indexOf gives -1 and pen equals head, so the
    // next check fails.
    const int pen = head + 1 + int(listed.indexOf(QStringLiteral("P0002")));
    ASSERT_GT(pen, head) << "the pen received today";
    EXPECT_GT(book.Number(pen, 3), 0) << "received today: 0 days old at the run";
    EXPECT_EQ(book.Number(pen, 4) + book.Number(pen, 5), 0);
    EXPECT_FALSE(listed.contains(QStringLiteral("KT0001"))) << "no receipt, no row";

    // "Adathalmaz..." shows the layers the sums came from.
    QMenu* first = window->Viewer()->menuBar()->actions().first()->menu();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->actions().first()->text(), QStringLiteral("Adathalmaz..."));
    first->actions().first()->trigger();
    // The layers open in a sheet of their own, found as the visible sheet form that is not the
    // list's viewer.
    const TF1Form* layers = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* sheet = qobject_cast<TF1Form*>(shown); sheet && sheet->isVisible() && sheet != window->Viewer())
            layers = sheet;
    ASSERT_NE(layers, nullptr);
    // One article may have several layers, so any row with its code in the second column will do.
    bool penLayer = false;
    for (int row = 1; row <= layers->F1Book().LastRow(); ++row)
        penLayer = penLayer || layers->F1Book().Text(row, 2).trimmed() == QStringLiteral("P0002");
    EXPECT_TRUE(penLayer) << "a layer row of the pen";
    delete layers;
    delete window.data();
    // The shared settings are restored and the dictionary cache emptied, so later tests do not
    // work with this installation's data.
    Kesz() = saved;
    dict::ClearCache();
}

} // namespace
