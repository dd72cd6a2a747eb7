// FKV19 over the demo the program makes, after the demo user's login: the
// return of the current month shows the output and input VAT that the VAT
// cards (FKV16) of 467 and 466 show for the month, every amount in a row of
// the layout of the year and no "Nincs sora" message.
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/ledger/TAfaKart.h"
#include "app/tax/TAfabevallasEU.h"
#include "app/tax/rules/VatReturnRun.h"
#include "app/tax/rules/VatRules.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "tests/app/startup/DemoMainWindow.h"

#include <QApplication>
#include <QDate>
#include <QPointer>

namespace {

using tax::TAfabevallasEU;

// Compares three ways to the same VAT: the account cards, the return window's sheet and a run of
// the rules without a window. The helpers open a window by its function code, click its start
// button, wait for the end and look up rows by their text. The cards are read first, and their
// figures are what the run and the sheet are then measured against.
class DemoVatReturnTest : public DemoMainWindowTest {
protected:
    template <typename Window>
    QPointer<Window> Opened(TProgramServices& services, const char* code)
    {
        TFunctionCall call;
        call.Code = QString::fromLatin1(code);
        services.Services().RunFunction(call);
        // RunFunction hands back no window here, so the first visible top-level window of the
        // wanted class is taken. An older one still open would be found just as well, so a caller
        // deletes its window before it opens the next of that class.
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Window*>(shown); found && found->isVisible())
                return found;
        return nullptr;
    }
    static const TF1Book6* RunToEnd(listings::TListingForm& window)
    {
        bool ended = false;
        // The handler is set before the click, so that a run ending within the click is noticed
        // too. It refers to a local variable, so each further run has to go through this function
        // and get a new handler.
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.Karton->click();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // The book belongs to the window's viewer, so the pointer must not be used once the window
        // is deleted. A run that didn't finish gives null.
        return window.Result() == listings::Finished && window.Viewer() ? &window.Viewer()->F1Book() : nullptr;
    }
    static int RowOf(const TF1Book6& book, int column, const QString& text)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, column).trimmed() == text)
                return row;
        return 0;
    }
    // The month's VAT on the card of the kind (0 supplier, 1 customer).
    double CardVat(TProgramServices& services, int kind, const QString& account)
    {
        QPointer<ledger::TAfaKart> card = Opened<ledger::TAfaKart>(services, "FKV16");
        EXPECT_NE(card, nullptr) << Boxes();
        // A function with a return value can't use the ASSERT macros, so the failure is noted and
        // -1 returned. The caller's test for more than 0 then stops on it.
        if (!card)
            return -1;
        card->CardKind->SetItemIndex(kind);
        // Setting the index is followed by the click handler by hand, and the account field is
        // then expected to show the account of the new kind.
        card->CardKindClick();
        EXPECT_EQ(card->fszamla->Text().trimmed(), account);
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        card->SioTol->SetText(first.toString(QStringLiteral("yyyy.MM.dd")));
        // The last day is the first of the next month less one day, which holds for every length
        // of month: 2024.02.01 gives 2024.03.01 and then 2024.02.29.
        card->SioIg->SetText(first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy.MM.dd")));
        const TF1Book6* book = RunToEnd(*card);
        EXPECT_NE(book, nullptr) << Boxes();
        const int total = book ? RowOf(*book, 6, QStringLiteral("Mindösszesen:")) : 0;
        EXPECT_GT(total, 0) << account.toStdString();
        const double vat = total > 0 ? book->Number(total, 11) : -1;
        // The total has been copied out by now. The card must go, or the next call could find this
        // one instead of its own.
        delete card.data();
        return vat;
    }
};

TEST_F(DemoVatReturnTest, TheReturnOfTheCurrentMonthShowsTheVatOfTheVatCards)
{
    TProgramServices services;
    LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const double output = CardVat(services, 1, QStringLiteral("467"));
    const double input = CardVat(services, 0, QStringLiteral("466"));
    // Without these two, an empty demo would pass, with zero equal to zero everywhere.
    ASSERT_GT(output, 0);
    ASSERT_GT(input, 0);

    QPointer<TAfabevallasEU> window = Opened<TAfabevallasEU>(services, "FKV19");
    ASSERT_NE(window, nullptr) << Boxes();
    // Months count from 0 here, as in the run's parameters below.
    window->SetMonth(QDate::currentDate().month() - 1);
    window->MonthGroupClick();
    // Only boxes that come during the run count as failures, not those from the login or the
    // cards.
    const size_t shown = boxes_.Boxes().size();
    const TF1Book6* sheet = RunToEnd(*window);
    ASSERT_NE(sheet, nullptr) << Boxes();
    for (size_t n = shown; n < boxes_.Boxes().size(); ++n)
        ADD_FAILURE() << boxes_.Boxes()[n].Text.toStdString();

    // Every demo voucher is at 27 %: the run's 27 % cells hold the cards' VAT.
    TTopMan man;
    tax::TVatRunParams params;
    params.current = &man;
    params.year = QDate::currentDate().year() % 100;
    params.month = QDate::currentDate().month() - 1;
    params.outputVatAccount = "467";
    params.inputVatAccount = "466";
    // Taken from the installation's settings, not fixed, so this run picks vouchers by the same
    // date as the installation is set to.
    params.byFulfilment = Sysr().afatelj;
    tax::TVatRunResult result;
    tax::TVatReturnRun(params, result).Execute();
    // An empty text means that no amount was left without a cell.
    EXPECT_EQ(tax::MissingCellsText(result), QString());
    EXPECT_NEAR(result.totals.Cell(QStringLiteral("NormalFiz"), 27).vat, output, 0.005);
    EXPECT_NEAR(result.totals.Cell(QStringLiteral("NormallLev"), 27).vat, input, 0.005);

    // The sheet shows them in the 27 % rows, rounded to thousands.
    const auto rounded = [](double vat) { return tax::RoundToThousand(vat, tax::TGeneration::Y2012); };
    const struct {
        const char* caption;
        double vat;
    } rows[] = {
        {"Belföldi értékesítés 27 %-os kulccsal", rounded(output)},
        {"Fizetendő adó összesen", rounded(output)},
        {"Belföldi beszerzés levonható adója 27 %-os kulccsal", rounded(input)},
        {"Levonható adó összesen", rounded(input)},
        {"Az időszak egyenlege (fizetendő - levonható)", rounded(output) - rounded(input)},
    };
    for (const auto& row : rows) {
        const int at = RowOf(*sheet, 1, QString::fromUtf8(row.caption));
        // Stops at a missing caption before row 0 is read.
        ASSERT_GT(at, 0) << row.caption;
        EXPECT_DOUBLE_EQ(sheet->Number(at, 3), row.vat) << row.caption;
    }
    delete window.data();
}

} // namespace
