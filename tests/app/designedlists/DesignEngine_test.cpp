/*
 * Evaluates design texts, from a single text up to a whole run. The book's cells hold the texts,
 * the template and the cells' own parameters give the filters, BuildEvaluationOrder settles what
 * can be computed, and RunList or RunListCell then puts the results into a viewer window that the
 * caller deletes. A wrong call raises an exception when its text is evaluated directly, but ends
 * up in one common message window in a run. The function catalogue and the recent lists are
 * checked as well.
 */
#include "tests/app/designedlists/DesignFixture.h"

#include "app/designedlists/TDesignRun.h"
#include "base/containers/TfrmMsg.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/sheetform/TF1Form.h"
#include "app/designedlists/engine/DesignText.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

using namespace designedlists;

TEST_F(DesignTest, CellTextsEvaluateToTwoDecimalsOrStayText)
{
    book_.SetEntry(1, 1, QStringLiteral("1+2"));
    book_.SetEntry(1, 2, QStringLiteral("SzamlaEgyenleg"));
    engine_->Template.DatumTol = Day(3, 1);
    TCellData cell;
    cell.Row = 5;
    cell.Col = 1;
    cell.Altalanos = QStringLiteral("12,5");
    // The key is column 1, row 5. Just the Konstans case is evaluated in row 5 and sees this text:
    // 12,5 doubled is 25,00.
    engine_->Cells[{1, 5}] = cell;
    // A1 holds 1+2, and a reference to it counts as one value: #A1*2 is (1+2)*2 = 6, not 1+2*2 =
    // 5. The nested groups give 3*2/4 = 1,50. Nev and Név differ by the accent: the first is a
    // function with an empty result, the second names none and comes back as typed. A balance
    // without a matching account is an empty text, not 0,00.
    struct TCase {
        const char* name;
        const char* text;
        int row;
        const char* result;
    } cases[] = {
        {"a group", "(1+2)", 2, "3,00"},
        {"a number", "7", 2, "7,00"},
        {"a reference in arithmetic keeps its own order", "#A1*2", 2, "6,00"},
        {"a reference alone", "#A1", 2, "3,00"},
        {"nested groups", "((1+2)*(3-1))/4", 2, "1,50"},
        {"a list property", "ListaDátumtól", 2, "'2007.03.01"},
        {"the cell's general text", "Konstans*2", 5, "25,00"},
        {"a text function's result stays text", "Nev", 2, ""},
        {"a bare name that is no function stays", "Név", 2, "Név"},
        {"an account that matches nothing", "#B1", 2, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Evaluate(QString::fromUtf8(c.text), c.row), QString::fromUtf8(c.result)) << c.name;
}

TEST_F(DesignTest, WrongCallsRaiseTheirMessages)
{
    book_.SetEntry(1, 4, QStringLiteral("#D1"));
    // The message about parameters comes for an empty list and also for two parameters given to
    // CikkCsoportFirst. Parentheses make a name a call, so the unknown Nincs(1) raises an error,
    // while the bare Név of the test above stays text.
    struct TCase {
        const char* text;
        const char* message;
    } cases[] = {
        {"CikkCsoportFirst()", "Nincs elég paraméter megadva"},
        {"CikkCsoportFirst(Kod;Nev)", "Nincs elég paraméter megadva"},
        {"CikkCsoportNext(A)", "Nincs elég paraméter megadva"},
        {"EladottMennyiseg_Mozgas(1;1;0;0;1)", "Nincs elég paraméter megadva"},
        {"EladottErtek_Mozgas(1;1;0;0)", "Nincs elég paraméter megadva"},
        {"Nincs(1)", "Érvénytelen függvény-név (Nincs)"},
        {"#?1+1", "Érvénytelen paraméter"},
        {"#D1", "A jelentés rekurzív hivatkozásokat tartalmaz."},  // D1 holds #D1
    };
    for (const TCase& c : cases) {
        try {
            Evaluate(QString::fromUtf8(c.text));
            // Reached when Evaluate returns normally. Without it a call that raises nothing would
            // pass unnoticed.
            ADD_FAILURE() << c.text << " raised nothing";
        } catch (const EBorvikaException& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.message)) << c.text;
        }
    }
}

TEST_F(DesignTest, CellsReferringToEachOtherOrToNothingStayPendingAfterTheQuestion)
{
    // The number is how many cells get a place in the order. In the chain A1 waits for A2 and A2
    // for A3, so all three fit; in the cycle just A3 does. C9 is empty and a ~ entry is a literal.
    // Neither is evaluated, so a cell that refers to one stays pending, and the literal itself is
    // not counted.
    struct TCase {
        const char* name;
        std::vector<std::pair<const char*, const char*>> cells;  // cell name, entry
        size_t ordered;
    } cases[] = {
        {"a chain is ordered", {{"A1", "#A2+1"}, {"A2", "#A3+1"}, {"A3", "1"}}, 3},
        {"a cycle", {{"A1", "#A2"}, {"A2", "#A1"}, {"A3", "5"}}, 1},
        {"an empty cell", {{"A1", "#C9*2"}}, 0},
        {"a literal cell", {{"A1", "~Szöveg"}, {"A2", "#A1"}}, 0},
    };
    for (const TCase& c : cases) {
        // The cases share one book, and a cell left from the case before would enter the order or
        // satisfy a reference.
        book_.ClearRange(1, 1, 20, 20, SheetClearAll);
        for (const auto& [name, entry] : c.cells) {
            int row = 0, col = 0;
            SheetParseCellName(QString::fromLatin1(name), row, col);
            book_.SetEntry(row, col, QString::fromUtf8(entry));
        }
        // The boxes of earlier cases are still in the collection, so the growth is compared and
        // not the total.
        const size_t shown = boxes_.Boxes().size();
        const bool complete = engine_->BuildEvaluationOrder();
        EXPECT_EQ(engine_->Order().size(), c.ordered) << c.name;
        // The return value and the pending cells must agree: true means that nothing is left
        // waiting.
        EXPECT_EQ(complete, engine_->Pending().empty()) << c.name;
        if (complete) {
            EXPECT_EQ(boxes_.Boxes().size(), shown) << c.name;
        } else {
            ASSERT_EQ(boxes_.Boxes().size(), shown + 1) << c.name;
            EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("A jelentés rekurzív hivatkozásokat tartalmaz.")))
                << c.name;
        }
    }
}

TEST_F(DesignTest, ARunWritesTheResultsIntoTheViewerAndTheFailuresIntoOneMessage)
{
    book_.SetEntry(1, 1, QStringLiteral("(1+2)"));
    book_.SetEntry(1, 2, QStringLiteral("Név"));
    book_.SetEntry(2, 1, QStringLiteral("CikkCsoportFirst()"));
    book_.SetEntry(2, 2, QStringLiteral("~Címke"));
    book_.SetEntry(3, 1, QStringLiteral("#A1*2"));
    // Drops the ~ of literal cells in the result, so ~Címke is shown as Címke.
    engine_->StripLiteralPrefix = true;
    ASSERT_TRUE(engine_->BuildEvaluationOrder());
    QString shown;
    // Set up before RunList, because the run shows its failures in a modal window and would wait
    // there for someone to close it. The text is copied out before the close.
    WhenModal<TfrmMsg>([&shown](TfrmMsg* box) {
        shown = box->Text();
        box->close();
    });
    TF1Form* viewer = RunList(*engine_);
    ASSERT_NE(viewer, nullptr);
    const TF1Book6& sheet = viewer->F1Book();
    // The results are numbers of the sheet.
    EXPECT_EQ(TPrfStdNumbers::StrToNum(sheet.Entry(1, 1)), 3);
    // A cell that fails keeps its design text in the viewer and does not stop the run: B1 and A2
    // fail, yet A3 is computed.
    EXPECT_EQ(sheet.Entry(1, 2), QStringLiteral("Név"));
    EXPECT_EQ(sheet.Entry(2, 1), QStringLiteral("CikkCsoportFirst()"));
    EXPECT_EQ(sheet.Entry(2, 2), QStringLiteral("Címke"));
    EXPECT_EQ(TPrfStdNumbers::StrToNum(sheet.Entry(3, 1)), 6);
    // The results go into the viewer's own book, and the design keeps its texts.
    EXPECT_EQ(book_.Entry(1, 1), QStringLiteral("(1+2)"));
    EXPECT_TRUE(shown.contains(QStringLiteral(
        "Hiba a(z) Név függvény feldolgozása közben (Érvénytelen függvény-név (Név))")))
        << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("Nincs elég paraméter megadva (A2)"))) << qPrintable(shown);
    delete viewer;
}

TEST_F(DesignTest, RunningOneCellEvaluatesOnlyItAndACellOutsideTheOrderShowsTheDesign)
{
    book_.SetEntry(1, 1, QStringLiteral("(1+2)"));
    book_.SetEntry(2, 1, QStringLiteral("7"));
    // An entry that starts with = is the sheet's own formula, and the order is complete without
    // it.
    book_.SetEntry(3, 1, QStringLiteral("=A1+1"));
    ASSERT_TRUE(engine_->BuildEvaluationOrder());
    // A1 is in the order too, but it keeps its design text because just the named cell is run.
    TF1Form* one = RunListCell(*engine_, 2, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->F1Book().Entry(1, 1), QStringLiteral("(1+2)"));
    EXPECT_EQ(one->F1Book().Entry(2, 1), QStringLiteral("7"));
    // The evaluator's text has two decimals, while the entry in the sheet reads 7.
    EXPECT_EQ(Evaluate(QStringLiteral("7"), 2, 1), QStringLiteral("7,00"));
    EXPECT_EQ(one->F1Book().Row(), 2);
    delete one;
    // A3 has no place in the order, so the viewer shows the design as it stands.
    TF1Form* design = RunListCell(*engine_, 3, 1);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->F1Book().Entry(1, 1), QStringLiteral("(1+2)"));
    EXPECT_EQ(design->F1Book().Entry(2, 1), QStringLiteral("7"));
    delete design;
}

TEST_F(DesignTest, TheCatalogueHoldsTheFunctionsInTheirFixedOrder)
{
    const auto& functions = engine_->Functions();
    // The k constants index this vector, so a function added or moved here needs the same change
    // among the constants.
    ASSERT_EQ(functions.size(), size_t(kFunctionCount));
    EXPECT_EQ(functions[kSzamlaEgyenleg].Name, QStringLiteral("SzamlaEgyenleg"));
    EXPECT_EQ(functions[kEladottErtekMozgas].Name, QStringLiteral("EladottErtek_Mozgas"));
    EXPECT_EQ(functions[kKonstans].Name, QStringLiteral("Konstans"));
    EXPECT_EQ(engine_->FunctionNames(1).size(), 7);
    EXPECT_EQ(engine_->FunctionNames(0).size(), 20);
    // The lookup ignores case, and the description ends with a line that shows the function's name
    // and a sample parameter. An unknown name gives an empty string, not an exception.
    EXPECT_EQ(engine_->FunctionDescription(QStringLiteral("szamlaegyenleg")),
              QStringLiteral("Számla egyenlege, amely lehet analitikus, vagy gyüjtőszámla. A függvény a további "
                             "paramétereket szűrőnek tekinti\nSzamlaEgyenleg [dev=EUR]"));
    EXPECT_TRUE(engine_->FunctionDescription(QStringLiteral("LejartBizonylatSzallitoKizaro"))
                    .contains(QStringLiteral("szállítószámlák egyenlege")));
    EXPECT_EQ(engine_->FunctionDescription(QStringLiteral("Nincs")), QString());
}

TEST_F(DesignTest, RecentListsKeepNineNewestFirstAcrossEngines)
{
    // Ten additions to a list that keeps nine push out Lista1. Adding 5 again moves it instead of
    // repeating it, which leaves 5, 10, 9, 8, 7, 6, 4, 3, 2.
    for (int id = 1; id <= 10; ++id)
        engine_->AddRecentList(QStringLiteral("Lista%1").arg(id), id);
    engine_->AddRecentList(QStringLiteral("Lista5"), 5);
    ASSERT_EQ(engine_->RecentLists().size(), 9u);
    EXPECT_EQ(engine_->RecentLists().front().first, QStringLiteral("Lista5"));
    engine_.reset();
    TDesignCom again;
    again.SetDataModule(dm_.get());
    ASSERT_EQ(again.RecentLists().size(), 9u);
    EXPECT_EQ(again.RecentLists()[1].first, QStringLiteral("Lista10"));
}

TEST_F(DesignTest, AStoredListRunsWithItsTemplateAndTheCellsOwnParameters)
{
    AddAccount("311", 1);
    AddAccount("312", 1);
    AddItem({.number = "1", .debit = "311", .credit = "466", .amount = 100, .month = 2, .day = 1});
    AddItem({.number = "2", .debit = "312", .credit = "466", .amount = 40, .month = 2, .day = 1});
    // This item falls in September, outside the template's period from 1 January to 30 June.
    // Counted in, it would turn the 100 of account 311 into 105.
    AddItem({.number = "3", .debit = "311", .credit = "466", .amount = 5, .month = 9, .day = 1});
    {
        TF1Book6 design;
        design.SetEntry(1, 1, QStringLiteral("~Egyenleg"));
        design.SetEntry(1, 2, QStringLiteral("SzamlaEgyenleg"));
        design.SetEntry(2, 2, QStringLiteral("SzamlaEgyenleg"));
        // B3 has no parameters of its own, so both references are evaluated with the template's
        // account 311: 100 + 100 = 200, not 100 + 40.
        design.SetEntry(3, 2, QStringLiteral("#B1+#B2"));
        dm_->SaveList(design, 1, QStringLiteral("Forgalom"));
        auto record = Zero<schema::LISTMP_Record>();
        PutDbText(record.fkv, QStringLiteral("311"));
        record.datumtol = Day(1, 1);
        record.datumig = Day(6, 30);
        TCellTable cells;
        TCellData other;
        other.Row = 2;
        other.Col = 2;
        other.Fkv = QStringLiteral("312");
        // B2 replaces the template's account by 312. B1 has no entry here and falls back on 311.
        cells[{2, 2}] = other;
        dm_->SaveTemplate(1, dm_->NextTemplateId(), record, QStringLiteral("Első félév"), cells);
    }
    // What the runner does when a list and its template are chosen.
    TDesignCom runner;
    runner.SetDataModule(dm_.get());
    TF1Book6 book;
    runner.SetBook(&book);
    runner.StripLiteralPrefix = true;
    // Fills the book and the list's name, which becomes the title of the viewer. The id has to be
    // set separately.
    dm_->LoadList(book, 1, runner.ListName);
    runner.ListId = 1;
    schema::LISTMP_Record record{};
    runner.TemplateId = dm_->TemplateIdOfName(1, QStringLiteral("Első félév"));
    dm_->LoadTemplate(1, runner.TemplateId, runner.TemplateName, record, runner.Cells);
    // The cells were loaded straight into the runner, but the template's parameters arrive as a
    // raw record. The fields in use must be copied over, or the account and the period would not
    // limit the balances.
    runner.Template.Fkv = GetDbText(record.fkv);
    runner.Template.DatumTol = record.datumtol;
    runner.Template.DatumIg = record.datumig;
    ASSERT_TRUE(runner.BuildEvaluationOrder());
    TF1Form* viewer = RunList(runner);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Forgalom"));
    const TF1Book6& sheet = viewer->F1Book();
    EXPECT_EQ(sheet.Entry(1, 1), QStringLiteral("Egyenleg"));
    EXPECT_EQ(TPrfStdNumbers::StrToNum(sheet.Entry(1, 2)), 100);
    EXPECT_EQ(TPrfStdNumbers::StrToNum(sheet.Entry(2, 2)), 40);
    // A reference evaluates the referenced design text with the referring cell's parameters.
    EXPECT_EQ(TPrfStdNumbers::StrToNum(sheet.Entry(3, 2)), 200);
    delete viewer;
}
