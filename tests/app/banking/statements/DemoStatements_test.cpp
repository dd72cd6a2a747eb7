// The demo company as the program makes it: the bank account and the cash
// desk of the statement windows, three open invoices for the rows to pay,
// the column descriptions of the row grid and the statement list, and a
// statement of the window opened by its menu code paying the demo's
// ordinary invoice on 311.
#include "app/banking/statements/TBPKivonat.h"
#include "app/banking/statements/rules/BankEvents.h"
#include "app/frames/functions/Openers.h"
#include "app/startup/ProgramServices.h"
#include "app/vouchers/BankCashParams.h"
#include "app/vouchers/Settlements.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/lists/RecLeir.h"
#include "base/settings/SystemParameters.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"

#include <QPointer>
#include <QTest>

#include <cstring>

namespace {

class DemoStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        OpenDemoCompany(installation_);
    }
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
};

// The open amount of the demo's invoice `number` of type 1 over `account`.
double OpenOn(const char* number, const char* account)
{
    const QString year = PrgIni().YearText;
    TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ") + year + QStringLiteral(".BDT"), 0, nullptr);
    TTopFile items(PrgIni().DataDir, QStringLiteral("BIZTET") + year + QStringLiteral(".BDT"), 0, nullptr);
    vouchers::THeader invoice{};
    uint8_t key[255] = {1};
    std::memcpy(key + 1, QByteArray(number).leftJustified(8, ' ').constData(), 8);
    EXPECT_TRUE(headers.btrv(engine::op::kGetGreaterOrEqual, &invoice, 0, key));
    EXPECT_EQ(QByteArray(invoice.bszam, 8).trimmed(), QByteArray(number));
    return vouchers::GetVoucherOpenAmount(&headers, &items, nullptr, false, QByteArray(account).leftJustified(8, ' '),
                                          invoice, 1);
}

TEST_F(DemoStatementsTest, TheDemoHasTheBankTheCashDeskAndThreeOpenInvoices)
{
    struct Case {
        const char* section;
        const char* account;
        char letter;
        uint8_t count;
    };
    // The current account comes first; the euro account of the currency
    // stock card, whose seed comes later, follows it.
    const Case cases[] = {{"Bank", "384     ", 'A', 2}, {"Pénztár", "381     ", 'P', 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        vouchers::TBankCashEntries entries;
        uint8_t idLength = 0, count = 0;
        vouchers::LoadBankCashParams(QString::fromUtf8(c.section), entries, idLength, count);
        ASSERT_EQ(count, c.count);
        EXPECT_EQ(entries[0].account, QByteArray(c.account));
        EXPECT_EQ(entries[0].letter, c.letter);
        EXPECT_EQ(idLength, 3);
    }
    EXPECT_TRUE(boxes_.Boxes().empty());

    const QString year = PrgIni().YearText;
    TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ") + year + QStringLiteral(".BDT"), 0, nullptr);
    TTopFile items(PrgIni().DataDir, QStringLiteral("BIZTET") + year + QStringLiteral(".BDT"), 0, nullptr);
    const std::pair<const char*, double> invoices[] = {{"KV000001", 127000}, {"KV000002", 63500}, {"KV000003", 31750}};
    for (const auto& [number, open] : invoices) {
        SCOPED_TRACE(number);
        vouchers::THeader invoice{};
        uint8_t key[255] = {1};
        std::memcpy(key + 1, number, 8);
        ASSERT_TRUE(headers.btrv(engine::op::kGetGreaterOrEqual, &invoice, 0, key));
        ASSERT_EQ(QByteArray(invoice.bszam, 8), QByteArray(number));
        EXPECT_EQ(QByteArray(invoice.ugyf, 6), QByteArray("V00951"));
        EXPECT_DOUBLE_EQ(vouchers::GetVoucherOpenAmount(&headers, &items, nullptr, false, "3111    ", invoice, 1), open);
    }
}

TEST_F(DemoStatementsTest, TheDemoHasTwoBankEventsOfItsReceiptAndPaymentCodes)
{
    const QList<banking::TBankEvent> events = banking::LoadBankEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].caption, QStringLiteral("Vevő befizetése"));
    EXPECT_EQ(events[0].type, 3);
    EXPECT_EQ(events[0].code, 350);
    EXPECT_EQ(events[1].caption, QStringLiteral("Szállító kifizetése"));
    EXPECT_EQ(events[1].type, 4);
    EXPECT_EQ(events[1].code, 351);
}

TEST_F(DemoStatementsTest, TheRowGridAndTheStatementListHaveTheirColumns)
{
    for (const auto& [name, columns] : {std::pair{"Bank tételek", int(TBPKivonat::ColumnCount)},
                                        std::pair{"Bankbizonylat lista1", 5}}) {
        SCOPED_TRACE(name);
        TRecLeirObj description;
        description.Name = QString::fromUtf8(name);
        description.Folder = PrgIni().ProgramDir;
        LoadRecLeir(description);
        EXPECT_EQ(description.ColumnCount, columns);
    }
}

// The demo's invoices book the customer on 311: its receipt code 356 and
// its article BANK let a statement row pay one, and posting closes it there.
TEST_F(DemoStatementsTest, AStatementRowOfTheReceiptCodeOn311ClosesTheDemosInvoice)
{
    LoadSystemParameters(Sysr());
    TPrfStdDates::SetToday();
    RegisterProgramFunctions();
    const double open = OpenOn("SZ000900", "311");
    ASSERT_DOUBLE_EQ(open, 75869.8) << "the seed's invoice is open";

    QPointer<TBPKivonat> window = qobject_cast<TBPKivonat*>(FunctionFactory(QStringLiteral("FKV32B"))(nullptr));
    ASSERT_NE(window.data(), nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window->ListLoaded(); }));
    window->BtnUj->click();
    window->Kivonat->SetText(QStringLiteral("1"));
    window->EvHoNap->SetDate3(TPrfStdDates::Today3);
    window->FkvSzla->SetText(QStringLiteral("384"));
    window->Jovair->SetAsDouble(open);
    window->BtnUj->click();
    // Each cell left as the user leaves it, so its check runs.
    TXGrid* grid = window->tetelek;
    using Col = TBPKivonat::TColumn;
    window->BtnUj->click();
    const int row = grid->Row();
    grid->SetCellText(Col::ColType, row, QStringLiteral("3"));
    grid->MoveTo(Col::ColCode, row);
    grid->SetCellText(Col::ColCode, row, QStringLiteral("356"));
    grid->MoveTo(Col::ColDebit, row);
    EXPECT_EQ(grid->Cell(Col::ColCredit, row).trimmed(), QStringLiteral("311"));
    grid->MoveTo(Col::ColArticle, row);
    grid->SetCellText(Col::ColArticle, row, QStringLiteral("BANK"));
    grid->MoveTo(Col::ColRefNumber, row);
    grid->SetCellText(Col::ColRefNumber, row, QStringLiteral("SZ000900"));
    grid->MoveTo(Col::ColAmount, row);
    // The open amount in the statement's whole forints.
    EXPECT_DOUBLE_EQ(grid->Cell(Col::ColAmount, row).trimmed().toDouble(), 75870);
    grid->UjSor();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->BtnRendben->isEnabled()) << boxes_.LastBox().Text.toStdString();
    window->BtnRendben->click();
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    EXPECT_NEAR(OpenOn("SZ000900", "311"), 0, 0.5);
    delete window.data();
}

} // namespace
