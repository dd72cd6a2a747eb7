// The demo company's designed list "Forgalom", made by the program's own
// demo maker, run in DES02 opened as the menu opens it: the period set in
// the list properties, then "&Feldolgozás"; its balances against the account
// cards of the same period.
#include "app/designedlists/TfrmDesList.h"
#include "app/designedlists/TfrmDesProp.h"
#include "app/designedlists/TfrmOpenList.h"
#include "app/frames/functions/Openers.h"
#include "app/ledger/TFKarton.h"
#include "app/startup/ProgramServices.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/records/DataDictionary.h"
#include "base/settings/InitProgram.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopUsersNam.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/WhenModal.h"

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>

#include <utility>
#include <vector>

#include <sodium.h>

namespace {

using namespace designedlists;

class DesignDemoTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is created.
    static void SetUpTestSuite() { TestApplication(); }
    DesignDemoTest()
    {
        // The lowest cost keeps password hashing quick while the demo company is set up. The
        // second figure is in KiB, as the division by 1024 in the destructor shows.
        SetPasswordHashCost(1, 8);
        OpenDemoCompany(installation_);
        LoadParameterRecords();
        // ThisYear derives the period from this date, so it must be set before a test asks for it.
        TPrfStdDates::SetToday();
        // FunctionFactory looks windows up by codes such as "DES02" and "FKV6", which have to be
        // registered first.
        RegisterProgramFunctions();
    }
    ~DesignDemoTest() override
    {
        // The windows are collected before any is deleted, as deleting one may take others with
        // it. A QPointer to such a window turns null, and deleting null does nothing. All this
        // happens before installation_ is destroyed, because members outlive the destructor's
        // body.
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TF1Form*>(window) || qobject_cast<TfrmDesList*>(window))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        // The hash cost and the dictionary cache outlive the fixture, so both are reset for the
        // tests that follow in this process.
        SetPasswordHashCost(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
        dict::ClearCache();
    }

    // The first and last day of this year, the demo's business year.
    static std::pair<TDateTime, TDateTime> ThisYear()
    {
        const int year = YearOfDate(TPrfStdDates::DatumToDate(TPrfStdDates::Today));
        return {EncodeDateTimeParts(year, 1, 1, 0, 0, 0), EncodeDateTimeParts(year, 12, 31, 0, 0, 0)};
    }

    // The cumulative debit and credit of the last month of the account's
    // card (FKV6, opened as the menu opens it) over the period.
    std::pair<double, double> CardTotals(const char* account, std::pair<TDateTime, TDateTime> period)
    {
        auto* card = qobject_cast<ledger::TFKarton*>(FunctionFactory(QStringLiteral("FKV6"))(nullptr));
        EXPECT_NE(card, nullptr);
        // A fatal assertion cannot be used in a function that returns a value. The zeros returned
        // here make the caller's check for postings fail as well.
        if (!card)
            return {};
        card->fszamla->SetText(QString::fromLatin1(account));
        card->dattol->SetAsDateTime(period.first);
        card->datig->SetAsDateTime(period.second);
        bool ended = false;
        // Set before the click, so that a run which ends within the click is noticed too.
        card->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        card->KartonClick();
        // The run goes on through the event loop. Waiting for more events lets the thread sleep
        // between them, and only OnRunEnded ends the loop.
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        std::pair<double, double> totals{0, 0};
        if (card->Viewer()) {
            const TF1Book6& book = card->Viewer()->F1Book();
            // Every "Halmozott:" row overwrites the one before, so the last month's cumulative
            // figures remain. Column 7 is the debit, column 8 the credit; without a viewer or such
            // a row both stay 0.
            for (int row = 1; row <= book.LastRow(); ++row)
                if (book.Text(row, 1).trimmed() == QStringLiteral("Halmozott:"))
                    totals = {book.Number(row, 7), book.Number(row, 8)};
        }
        // Created without a parent, so it is deleted here, after the last use of its book.
        delete card;
        return totals;
    }

    // Declared before the answerer, so it is built first and destroyed last.
    TTestInstallation installation_;
    TMessageBoxAnswerer answerer_;
};

TEST_F(DesignDemoTest, TheDemoListRunsOverTheDemoLedgerForThePeriodSet)
{
    QStringList lists, templates;
    // Prepared before the window is opened: the dialog appears while FunctionFactory is still
    // running and blocks it until the button is clicked. The names are only collected here and
    // compared afterwards.
    WhenModal<TfrmOpenList>([&](TfrmOpenList* dialog) {
        for (int j = 0; j < dialog->lvList->topLevelItemCount(); ++j)
            lists << dialog->lvList->topLevelItem(j)->text(0);
        for (int j = 0; j < dialog->lvTemp->topLevelItemCount(); ++j)
            templates << dialog->lvTemp->topLevelItem(j)->text(0);
        dialog->BtnRendben->click();
    });
    QPointer<TfrmDesList> window =
        qobject_cast<TfrmDesList*>(FunctionFactory(QStringLiteral("DES02"))(nullptr));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(lists, QStringList{QStringLiteral("Forgalom")});
    EXPECT_EQ(templates, QStringList{QStringLiteral("Havi")});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Jelentés kiértékelő - Forgalom (Sablon: Havi)"));
    // Captions lose their "~" in the runner.
    EXPECT_EQ(window->Book().Entry(2, 1), QStringLiteral("Vevők egyenlege (311)"));

    // The period: this year, typed into the list properties.
    const auto [yearStart, yearEnd] = ThisYear();
    // Also prepared in advance, because ListPropertiesCommand returns only after the dialog is
    // closed. The partner code is expected to be filled in already.
    WhenModal<TfrmDesProp>([&](TfrmDesProp* dialog) {
        EXPECT_EQ(dialog->Fields().Codes[ckPartner]->Text(), QStringLiteral("V00002"));
        dialog->Fields().From->SetAsDateTime(yearStart);
        dialog->Fields().To->SetAsDateTime(yearEnd);
        dialog->BtnRendben->click();
    });
    window->ListPropertiesCommand();
    EXPECT_EQ(window->Engine().Template.DatumTol, yearStart);
    EXPECT_EQ(window->Engine().Template.DatumIg, yearEnd);

    // Boxes answered while the window was opening are left out of the comparison, so only those
    // raised by the run count.
    const size_t shown = answerer_.Boxes().size();
    window->BtnFeldolg->click();
    EXPECT_EQ(answerer_.Boxes().size(), shown) << "the run said nothing (an overdue invoice once raised a message)";
    TF1Form* viewer = nullptr;
    // The result opens in a top-level window of its own, which is found by its type and by being
    // visible.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TF1Form*>(top); found && found->isVisible())
            viewer = found;
    ASSERT_NE(viewer, nullptr);
    const TF1Book6& result = viewer->F1Book();
    EXPECT_EQ(result.Entry(1, 1), QStringLiteral("Forgalom"));
    EXPECT_EQ(result.Entry(4, 2), QStringLiteral("Dunántúli Építő Zrt."));
    // The balances of the demo postings: numbers, the revenue on the credit side.
    for (const auto& [row, sign] : {std::pair{2, 1}, std::pair{3, -1}}) {
        bool isNumber = false;
        const double balance = result.Entry(row, 2).toDouble(&isNumber);
        EXPECT_TRUE(isNumber) << row << ": " << result.Entry(row, 2).toStdString();
        // Multiplying by the sign lets one check serve both rows: a revenue balance of -500 times
        // -1 is 500, which is above zero.
        EXPECT_GT(balance * sign, 0) << row;
    }
    // Each balance is the account card's debit less credit over the same
    // dates, in the company's amount decimals.
    for (const auto& [row, account] : {std::pair{2, "311"}, std::pair{3, "911"}}) {
        const auto [debit, credit] = CardTotals(account, ThisYear());
        // Without this, an empty card and an empty list would agree at zero and the comparison
        // below would prove nothing.
        EXPECT_GT(debit + credit, 0) << account << ": the card lists the demo postings";
        // Compared as text, so the number of decimals has to match as well as the value.
        EXPECT_EQ(result.Entry(row, 2), TPrfStdNumbers::FloatToFixed(debit - credit, Sysr().kpkerekit)) << account;
    }
    bool overdueIsNumber = false;
    // Only the success of the conversion matters here; the amount itself is not checked.
    result.Entry(5, 2).toDouble(&overdueIsNumber);
    EXPECT_TRUE(overdueIsNumber) << result.Entry(5, 2).toStdString();
}

} // namespace
