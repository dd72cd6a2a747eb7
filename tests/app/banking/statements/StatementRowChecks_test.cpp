// The statement row's checks beyond its invoice: the ledger accounts and the
// job numbers they ask for, the partner, the statement account the row
// books, the plus and minus buttons, and the currency transfer of a type-5
// row with its "Deviza" question.
#include "tests/app/banking/statements/StatementWindowFixture.h"

#include "app/banking/statements/TBankSelect.h"
#include "app/picklists/partners/BizfejLis.h"
#include "base/controls/TXButton.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/MUSZAM.h"
#include "tests/kit/WhenModal.h"

#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace statementtest;

// The helpers store accounts and jobs and start a row up to the point where its cells can be
// tried. Shown() and Last() watch the message boxes, which pile up during a test, so the checks
// compare counts before and after a step.
class StatementRowChecksTest : public StatementWindowTest {
protected:
    // Kind 1 can be booked and 0 is a collector account. With flag 0x01 the account asks for a job
    // number on the side named by jobSide: 'T' debit, 'K' credit, 'V' both. The defaults ask for
    // none.
    void AddAccount(const char* code, uint8_t kind, uint8_t flags = 0, char jobSide = '0')
    {
        auto account = Zero<schema::SZAMLA_Record>();
        SetText(account.kod, code);
        SetText(account.nev, code);
        account.tipus = kind;
        account.stat = 1;
        account.jelzo = flags;
        account.egyjel = jobSide;
        InsertRecord(Man().Szamla(), account);
    }
    // valid 1 makes the job usable; 0 stores it but has it refused as invalid, which differs from
    // a job not stored at all.
    void AddJob(const char* code, uint8_t valid)
    {
        auto job = Zero<schema::MUSZAM_Record>();
        SetText(job.kod, code);
        SetText(job.nev, code);
        job.stat = valid;
        InsertRecord(Man().Muszam(), job);
    }
    // A receipt row of the movement code, its accounts filled by the code.
    void StartReceiptRow(const char* type = "3")
    {
        TXGrid* grid = window_->tetelek;
        window_->BtnUj->click();
        const int row = grid->Row();
        grid->SetCellText(Col::ColType, row, QString::fromLatin1(type));
        // Cells are checked and acted on when the grid leaves them, so each SetCellText() is
        // followed by a move. Setting the text alone would fill in nothing.
        grid->MoveTo(Col::ColCode, row);
        grid->SetCellText(Col::ColCode, row, QString::number(kBankIn));
        // Leaving the code cell fills the accounts: for kBankIn 384 on the debit and 311 on the
        // credit side.
        grid->MoveTo(Col::ColDebit, row);
        // An empty article would be refused at the end of the row, so a stored one is set to keep
        // it out of the checks a test is not about.
        grid->SetCellText(Col::ColArticle, row, QStringLiteral("BANK"));
    }
    size_t Shown() const { return boxes_.Boxes().size(); }
    // Used in failure messages, which may be built when no box has been shown; LastBox() is then
    // not called.
    std::string Last() const { return boxes_.Boxes().empty() ? std::string() : boxes_.LastBox().Text.toStdString(); }
};

TEST_F(StatementRowChecksTest, PardonFromTheEmptyNewRowChecksNoneOfItsCells)
{
    ASSERT_NE(Opened(), nullptr);
    StartRows(100000);
    // Focus changes reach widgets only in an active window, and the test depends on the type cell
    // really losing the focus.
    window_->activateWindow();
    window_->BtnUj->click();
    TXGrid* grid = window_->tetelek;
    ASSERT_EQ(grid->Mode(), TXGrid::mdNewRow);
    ASSERT_TRUE(grid->Cell(Col::ColType, grid->Row()).trimmed().isEmpty());
    const size_t before = Shown();
    // The focus leaves the type cell for "&Pardon" as the user's Alt+P moves it.
    window_->BtnPardon->setFocus(Qt::ShortcutFocusReason);
    // Lets the events raised by the focus change run, so that a delayed check would show its box
    // before the count is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), before) << Last();
    window_->BtnPardon->click();
    EXPECT_EQ(Shown(), before) << Last();
}

TEST_F(StatementRowChecksTest, ACellOfTheRowIsRefusedWithItsReasonAndKeepsTheFocus)
{
    ASSERT_NE(Opened(), nullptr);
    // 3119 is a collector account. 3810 can be booked but does not begin with 311, the code's
    // credit account. 3999, M9, V09999 and NINCS are not stored, so those cases fail on the
    // lookup.
    AddAccount("3119", 0);
    AddAccount("3810", 1);
    AddJob("M1", 1);
    AddJob("M0", 0);
    struct Case {
        const char* name;
        int col;
        const char* text;
        QString message;  // empty: accepted
    };
    const Case cases[] = {
        {"an account not in the ledger", Col::ColCredit, "3999", QStringLiteral("A főkönyvi számla hiányzik a törzsből")},
        {"a collector account", Col::ColCredit, "3119", QStringLiteral("Gyűjtő számlát nem lehet kiválasztani")},
        {"another start than the code's", Col::ColCredit, "3810",
         QStringLiteral("A főkönyvi számla elejét nem lehet megváltoztatni")},
        {"the code's own account", Col::ColCredit, "311", QString()},
        {"a job number not stored", Col::ColJob, "M9", QStringLiteral("A munkaszám hiányzik a törzsből")},
        {"an invalid job number", Col::ColJob, "M0", QStringLiteral("Érvénytelen")},
        {"a stored job number", Col::ColJob, "M1", QString()},
        {"a partner not stored", Col::ColPartner, "V09999", QStringLiteral("A partner hiányzik a törzsből")},
        {"an article not stored", Col::ColArticle, "NINCS", QStringLiteral("A cikk hiányzik a törzsből")},
    };
    // A missing partner is only told, not offered for creation.
    Sysr().partnerk = false;
    StartRows(100000);
    TXGrid* grid = window_->tetelek;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a row of its own, dropped again by Escape() at the end, so a refused value
        // does not carry over to the next case.
        StartReceiptRow();
        const int row = grid->Row();
        // The credit cases are judged against the account the code filled in, so the row has to
        // hold it before a cell is changed.
        ASSERT_EQ(grid->Cell(Col::ColCredit, row).trimmed(), QStringLiteral("311"));
        grid->MoveTo(c.col, row);
        grid->SetCellText(c.col, row, QString::fromLatin1(c.text));
        const size_t before = Shown();
        // One step to the right leaves the changed cell and so runs its check. If the value is
        // refused, the grid stays in c.col.
        grid->MoveTo(c.col + 1, row);
        if (c.message.isEmpty()) {
            EXPECT_EQ(Shown(), before) << Last();
            EXPECT_EQ(grid->Col(), c.col + 1);
        } else {
            ASSERT_EQ(Shown(), before + 1);
            EXPECT_TRUE(boxes_.LastBox().Text.contains(c.message)) << Last();
            EXPECT_EQ(grid->Col(), c.col) << "the focus stays in the refused cell";
        }
        grid->Escape();
    }
}

TEST_F(StatementRowChecksTest, TheRowEndAsksForTheJobNumberAndTheStatementsAccount)
{
    ASSERT_NE(Opened(), nullptr);
    // The three accounts differ only in the side that asks for a job. The tests put them on the
    // credit side, so 'K' and 'V' ask there and 'T' does not.
    AddAccount("3118", 1, 0x01, 'K');
    AddAccount("3117", 1, 0x01, 'T');
    AddAccount("3116", 1, 0x01, 'V');
    AddJob("M1", 1);
    struct Case {
        const char* name;
        const char* credit;
        const char* job;
        const char* statementAccount;
        QString message;  // empty: the row is accepted
    };
    // In the last case the statement's account is 3849 while neither side of the row is. The other
    // cases keep 384, which the code puts on the debit side, and so come through to the job check.
    const Case cases[] = {
        {"credit side asks for a job", "3118", "", "384", QStringLiteral("A munkaszám hiányzik a törzsből")},
        {"both sides ask", "3116", "", "384", QStringLiteral("A munkaszám hiányzik a törzsből")},
        {"only the debit side asks", "3117", "", "384", QString()},
        {"with its job number", "3118", "M1", "384", QString()},
        {"the row misses the statement's account", "311", "", "3849",
         QStringLiteral("Gyűjtő számlát nem lehet kiválasztani")},
    };
    TXGrid* grid = window_->tetelek;
    int number = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case enters a statement of its own, numbered 20 to 24, so one case's rows do not
        // count in the next one's balance.
        StartRows(100000, number++);
        // Set after StartRows() and before the row, so the row is measured against this account
        // when it ends.
        window_->FkvSzla->SetText(QString::fromLatin1(c.statementAccount));
        // Type 5 needs no invoice, so the row can end without a reference and only the job and
        // account checks remain.
        StartReceiptRow("5");
        const int row = grid->Row();
        grid->SetCellText(Col::ColCredit, row, QString::fromLatin1(c.credit));
        grid->SetCellText(Col::ColJob, row, QString::fromLatin1(c.job));
        grid->SetCellText(Col::ColAmount, row, QStringLiteral("100000"));
        grid->MoveTo(Col::ColAmount, row);
        const size_t before = Shown();
        // The whole row is checked here. The cells were set without leaving them one by one, so
        // the refusal comes from the end of the row.
        EndRow();
        if (c.message.isEmpty()) {
            EXPECT_EQ(Shown(), before) << Last();
            EXPECT_EQ(grid->Row(), row + 1) << "the next row is started";
        } else {
            ASSERT_EQ(Shown(), before + 1);
            EXPECT_TRUE(boxes_.LastBox().Text.contains(c.message)) << Last();
            EXPECT_EQ(grid->Row(), row) << "the row stays open";
            EXPECT_FALSE(window_->BtnRendben->isEnabled());
        }
        grid->Escape();
        // Giving up the statement asks for confirmation. The answer is queued first, then the
        // handler is called directly to leave the entry before the next case starts its own
        // statement.
        boxes_.Answer(mrYes);
        window_->BtnPardonClick();
    }
}

TEST_F(StatementRowChecksTest, AnEmptyArticleEndsTheRowOnlyWhenTheBlankCodeIsStored)
{
    ASSERT_NE(Opened(), nullptr);
    TXGrid* grid = window_->tetelek;
    StartRows(100000);
    // The order matters: the blank-code article stays stored once it is inserted, so the pass
    // without it has to come first.
    for (const bool blankStored : {false, true}) {
        SCOPED_TRACE(blankStored ? "a blank-code article stored" : "no blank-code article");
        if (blankStored) {
            auto blank = Zero<schema::CTORZS_Record>();
            SetText(blank.ckod, "");
            SetText(blank.cnev, "Egyéb");
            blank.stat = 1;
            InsertRecord(Man().Ctorzs(), blank);
        }
        StartReceiptRow();
        const int row = grid->Row();
        // Takes away the "BANK" set by StartReceiptRow(). This empty cell is what the end of the
        // row has to look up.
        grid->SetCellText(Col::ColArticle, row, QString());
        grid->SetCellText(Col::ColAmount, row, QStringLiteral("100000"));
        grid->MoveTo(Col::ColAmount, row);
        const size_t before = Shown();
        EndRow();
        if (blankStored) {
            EXPECT_EQ(Shown(), before) << Last();
            EXPECT_EQ(grid->Row(), row + 1) << "the next row is started";
            // The row's 100 000 equals the statement's total, so accepting it also balances the
            // statement.
            EXPECT_TRUE(window_->BtnRendben->isEnabled());
        } else {
            ASSERT_EQ(Shown(), before + 1);
            EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A cikk hiányzik a törzsből"))) << Last();
            EXPECT_EQ(grid->Row(), row) << "the row stays open";
            // The row was ended from the amount cell, so the grid has moved back to the cell at
            // fault by itself.
            EXPECT_EQ(grid->Col(), Col::ColArticle) << "on the article to fill in";
            EXPECT_FALSE(window_->BtnRendben->isEnabled());
            // Drops the refused row, so that the second pass starts a fresh one and not a
            // continuation of it.
            grid->Escape();
        }
    }
}

TEST_F(StatementRowChecksTest, AMissingPartnerIsOfferedForCreationOnLeavingItsCell)
{
    ASSERT_NE(Opened(), nullptr);
    // With this setting on, a missing partner brings a question before the error. The setting is
    // global, so it is switched off again as soon as the move is done and before the first check
    // that can end the test.
    Sysr().partnerk = true;
    StartRows(100000);
    StartReceiptRow();
    TXGrid* grid = window_->tetelek;
    const int row = grid->Row();
    grid->MoveTo(Col::ColPartner, row);
    grid->SetCellText(Col::ColPartner, row, QStringLiteral("V09999"));
    const size_t before = Shown();
    // Declines the creation. The partner stays missing, so the error follows the question and two
    // boxes are counted.
    boxes_.Answer(mrNo);
    grid->MoveTo(Col::ColCurrency, row);
    Sysr().partnerk = false;
    // This has to hold before the next check, which reads the box at index before.
    ASSERT_EQ(Shown(), before + 2) << Last();
    EXPECT_TRUE(boxes_.Boxes()[before].Text.contains(QStringLiteral("Új"))) << "the question first";
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A partner hiányzik a törzsből"))) << Last();
    EXPECT_EQ(grid->Col(), Col::ColPartner);
}

TEST_F(StatementRowChecksTest, PlusAndMinusStepTheAmountAndItsCurrencyUntilTheStatementBalances)
{
    ASSERT_NE(Opened(), nullptr);
    StartRows(100000);
    AddRow("3", "SZ1");
    TXGrid* grid = window_->tetelek;
    const int row = grid->Row();
    // One less than the invoice and the statement, so the difference is exactly the step of one
    // click.
    grid->SetCellText(Col::ColAmount, row, QStringLiteral("99999"));
    EndRow();
    ASSERT_FALSE(window_->BtnRendben->isEnabled());
    ASSERT_TRUE(window_->BtnPlusz->isEnabled()) << "out of balance by 1";
    // Back on the row, browsing: the new row still empty goes.
    grid->Escape();
    grid->MoveTo(Col::ColAmount, row);
    ASSERT_EQ(grid->Row(), row);
    // At a rate of 400 the amount of 99 999 is 249.9975 in currency. One unit more is 1 / 400 =
    // 0.0025, so the plus button has to bring the two to 100 000 and 250.
    grid->SetCellText(Col::ColRate, row, QStringLiteral("400"));
    grid->SetCellText(Col::ColCurrencyAmount, row, QStringLiteral("249.9975"));
    window_->BtnPlusz->click();
    EXPECT_EQ(grid->Cell(Col::ColAmount, row).trimmed().toDouble(), 100000);
    // Compared with a tolerance, because neither the cell's decimal text nor the subtraction is
    // exact in binary.
    EXPECT_NEAR(grid->Cell(Col::ColCurrencyAmount, row).trimmed().toDouble() - 249.9975, 0.0025, 1e-9);
    EXPECT_EQ(window_->Jovairhato->GetAsDouble(), 0);
    EXPECT_FALSE(window_->BtnPlusz->isEnabled()) << "balanced";
    EXPECT_FALSE(window_->BtnMinusz->isEnabled());
    // In balance both buttons are off, and a click on a disabled button does nothing. It is
    // enabled by hand to show that a step down works and puts the statement out of balance again.
    window_->BtnMinusz->setEnabled(true);
    window_->BtnMinusz->click();
    EXPECT_EQ(grid->Cell(Col::ColAmount, row).trimmed().toDouble(), 99999);
    EXPECT_TRUE(window_->BtnPlusz->isEnabled());
}

TEST_F(StatementRowChecksTest, ATransferRowAsksItsCurrencyAmountAndPardonKeepsTheRowOpen)
{
    // The customer accounts of PARAM hold 311, SZ1's customer account.
    ASSERT_NE(Opened("FKV32B", QByteArray(kStatementSections) + "[Vev\xf5 foly\xf3sz\xe1mla]\r\n1=311\r\n"), nullptr);
    // SZ1's customer item in euro.
    auto currency = Zero<schema::BIZDEV_Record>();
    // Type, number, date and row together tie this item to SZ1 of 07.03.01. Its 250 EUR is the
    // amount the dialog has to offer.
    currency.btip = 1;
    SetText(currency.bszam, "SZ1");
    currency.bdatum[0] = 7;
    currency.bdatum[1] = 3;
    currency.bdatum[2] = 1;
    currency.sor = 1;
    currency.devertek = 250;
    SetText(currency.dev, "EUR");
    InsertRecord(Man().Bizdev(), currency);
    // Both settings are global. This one is switched off again at the end, so that type-5 rows in
    // later tests do not ask for a currency amount.
    Sysr().devatvezet = true;
    Sysr().kpdevartiz = 2;
    StartRows(100000);
    TXGrid* grid = window_->tetelek;
    // The refused pass comes first and leaves its row open; the second pass goes on in that same
    // row, so a new one is started only once.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "pardon");
        if (!confirmed)
            StartReceiptRow("5");
        const int row = grid->Row();
        // The reference is set again in both passes and left by the move to the amount, so the
        // invoice is looked up each time before the row ends.
        grid->MoveTo(Col::ColRefNumber, row);
        grid->SetCellText(Col::ColRefNumber, row, QStringLiteral("SZ1"));
        grid->SetCellText(Col::ColAmount, row, QStringLiteral("100000"));
        grid->MoveTo(Col::ColAmount, row);
        double offered = 0;
        QString suffix;
        // The question comes up inside EndRow(), so the handler is armed before it. It must press
        // one of the two buttons, or EndRow() would not return.
        WhenModal<QInputDialog>([&](QInputDialog* dialog) {
            offered = dialog->doubleValue();
            if (auto* field = dialog->findChild<QDoubleSpinBox*>())
                suffix = field->suffix();
            if (!confirmed) {
                dialog->findChild<QPushButton*>(QStringLiteral("BtnPardon"))->click();
                return;
            }
            // Another amount than the 250 offered, so the text can show that the typed value is
            // used: 245.5 becomes "|245.50| EUR".
            dialog->setDoubleValue(245.5);
            dialog->findChild<QPushButton*>(QStringLiteral("BtnRendben"))->click();
        });
        EndRow();
        EXPECT_EQ(offered, 250) << "the invoice's euro on the customer account";
        EXPECT_EQ(suffix.trimmed(), QStringLiteral("EUR"));
        if (!confirmed) {
            // Cancelling the amount cancels the end of the row: no text is written, and the
            // reference stays for another try.
            EXPECT_EQ(grid->Row(), row) << "the row stays open";
            EXPECT_TRUE(grid->Cell(Col::ColText, row).trimmed().isEmpty()) << "no transfer text";
            EXPECT_EQ(grid->Cell(Col::ColRefNumber, row).trimmed(), QStringLiteral("SZ1"));
        } else {
            EXPECT_EQ(grid->Row(), row + 1);
            const QString text = grid->Cell(Col::ColText, row).trimmed();
            EXPECT_TRUE(text.startsWith(QStringLiteral("1-SZ1"))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(QStringLiteral("|245.50| EUR"))) << text.toStdString();
            EXPECT_TRUE(grid->Cell(Col::ColRefNumber, row).trimmed().isEmpty()) << "the reference moved into the text";
        }
    }
    Sysr().devatvezet = false;
}

TEST_F(StatementRowChecksTest, AVatCodeBooksTheVatOfTheRowAboveOnTheVatArticle)
{
    ASSERT_NE(Opened(), nullptr);
    constexpr uint16_t kVat = 51;
    // The movement books VAT from 384 to 467. Its account and article are stored below because the
    // row's checks look both up.
    auto movement = Zero<schema::MOZGAS_Record>();
    movement.kod = kVat;
    SetText(movement.fk1, "384");
    SetText(movement.fk2, "467");
    movement.ervenyes = 1;
    InsertRecord(Man().Mozgas(), movement);
    AddAccount("467", 1);
    auto article = Zero<schema::CTORZS_Record>();
    SetText(article.ckod, "AFA");
    SetText(article.cnev, "Fizetendo AFA");
    article.stat = 1;
    InsertRecord(Man().Ctorzs(), article);
    // The whole settings record is copied before two of its values are changed, and put back once
    // the row has been filled, so the comparisons at the end run with the old settings.
    const TSysr saved = Sysr();
    // Codes are compared at their full length of eight, hence the five blanks after "AFA".
    Sysr().afakod = "AFA     ";
    // Pairs the receipt code with its VAT code: a row with code 51 takes the VAT of a row booked
    // with 50.
    Sysr().KindLists[2][0] = {kBankIn, kVat};  // "vevőbank1=50/51"
    StartRows(100000);
    TXGrid* grid = window_->tetelek;
    // The first row has nothing above it to take the VAT of.
    window_->BtnUj->click();
    grid->SetCellText(Col::ColType, 1, QStringLiteral("3"));
    grid->MoveTo(Col::ColCode, 1);
    grid->SetCellText(Col::ColCode, 1, QString::number(kVat));
    grid->MoveTo(Col::ColDebit, 1);
    // The article and the marker come from the code alone. Amount and partner would come from a
    // row above, so in row 1 they stay empty.
    EXPECT_EQ(grid->Cell(Col::ColArticle, 1).trimmed(), QStringLiteral("AFA"));
    EXPECT_EQ(grid->Cell(Col::ColVatMarker, 1).trimmed(), QStringLiteral("3"));
    EXPECT_TRUE(grid->Cell(Col::ColAmount, 1).trimmed().isEmpty());
    EXPECT_TRUE(grid->Cell(Col::ColPartner, 1).trimmed().isEmpty());
    grid->Escape();

    AddRow("3", "SZ1");
    const int above = grid->Row();
    // The base of the VAT: 27 percent of 12 700 is 3 429, the amount expected in the next row.
    grid->SetCellText(Col::ColAmount, above, QStringLiteral("12700"));
    grid->SetCellText(Col::ColVatRate, above, QStringLiteral("27"));
    EndRow();
    // The row starts with the ordinary receipt code and is then given the VAT code, so this also
    // covers changing the code of a row already filled.
    StartReceiptRow();
    const int row = grid->Row();
    ASSERT_EQ(row, above + 1);
    grid->MoveTo(Col::ColCode, row);
    grid->SetCellText(Col::ColCode, row, QString::number(kVat));
    grid->MoveTo(Col::ColDebit, row);
    Sysr() = saved;
    // The reference, partner and rate come from the row above, the credit account from the
    // movement, the article and text from the VAT article.
    const std::pair<int, QString> cells[] = {
        {Col::ColCredit, QStringLiteral("467")},   {Col::ColArticle, QStringLiteral("AFA")},
        {Col::ColVatMarker, QStringLiteral("3")},  {Col::ColVatRate, QStringLiteral("27")},
        {Col::ColRefNumber, QStringLiteral("SZ1")}, {Col::ColPartner, QStringLiteral("V00001")},
        {Col::ColAmount, QStringLiteral("3429")},  {Col::ColText, QStringLiteral("Fizetendo AFA")},
    };
    for (const auto& [col, text] : cells)
        EXPECT_EQ(grid->Cell(col, row).trimmed(), text) << col;
}

TEST_F(StatementRowChecksTest, TheInvoiceListMarksAndFiltersByWhatIsStillOpen)
{
    ASSERT_NE(Opened(), nullptr);
    // SZ1 stays unpaid, SZ2 has 30 000 of its 100 000 paid, and SZ4 is cancelled in full by a
    // voucher of type 9: one invoice for each icon.
    AddInvoice("SZ2", 100000);
    AddVoucher(3, "BANK0001", 30000, "SZ2");
    AddInvoice("SZ4", 100000);
    AddVoucher(9, "STORNO01", 100000, "SZ4");
    StartRows(100000);
    AddRow("3", "");
    TXGrid* grid = window_->tetelek;
    grid->MoveTo(Col::ColRefNumber, grid->Row());
    window_->BtnLista->click();
    auto* list = window_->findChild<TBizfejLis*>();
    ASSERT_NE(list, nullptr);
    TLstd* lista = list->lista;
    // Both handlers are called directly below, and calling an empty one would break the test run.
    ASSERT_TRUE(lista->OnLsSelectIcon && lista->OnLsFilter);
    struct Case {
        const char* invoice;
        int icon;
        bool listedWhenFiltered;
    };
    const Case cases[] = {
        {"SZ1", 4, true},   // nothing paid
        {"SZ2", 8, true},   // 30 000 paid
        {"SZ4", 9, false},  // settled by its storno
    };
    for (const bool filtered : {false, true}) {
        // The action has to carry its state into the global setting, which the check on the next
        // line confirms. It is unchecked at the end, which clears the setting for later tests too.
        window_->ActSzurtLista->setChecked(filtered);
        EXPECT_EQ(Sysr().banklista, filtered);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.invoice) + (filtered ? " filtered" : ""));
            THeader invoice{};
            // Type byte 1 and the number padded to eight, for example "SZ1" and five blanks; the
            // zeroed rest lets the read find the invoice without its date.
            uint8_t key[255] = {1};
            std::memcpy(key + 1, QByteArray(c.invoice).leftJustified(8, ' ').constData(), 8);
            ASSERT_TRUE(Man().Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &invoice, 0, key));
            // The handlers judge the voucher in Buffer, so each invoice is put there as if the
            // list stood on it.
            std::memcpy(lista->Buffer, &invoice, sizeof invoice);
            // Starts at a value none of the cases expects, so a handler that leaves it untouched
            // fails.
            int icon = -1;
            lista->OnLsSelectIcon(lista, icon);
            EXPECT_EQ(icon, c.icon);
            // Without the filter all three are listed. With it only SZ4 goes; SZ2 stays because 70
            // 000 of it is still open.
            EXPECT_EQ(lista->OnLsFilter(lista, TLstd::lsData), !filtered || c.listedWhenFiltered);
        }
    }
    window_->ActSzurtLista->setChecked(false);
    list->hide();
}

TEST_F(StatementRowChecksTest, TheDecFieldsGiveEachSideAndItsRowsTheirDecimals)
{
    ASSERT_NE(Opened(), nullptr);
    // The statement's head is filled in by hand here and not by StartRows(), because the decimals
    // have to be set before the total is entered.
    window_->BtnUj->click();
    EXPECT_EQ(window_->Jdec->Text().trimmed(), QString::number(Sysr().kpkerekit)) << "the start value";
    window_->Kivonat->SetText(QStringLiteral("12"));
    window_->EvHoNap->SetDate3(Date3{7, 3, 20});
    window_->FkvSzla->SetText(QStringLiteral("384"));
    window_->Jdec->SetText(QStringLiteral("2"));
    // SetText() does not leave the field, so its exit handler is called directly. That handler
    // passes the decimals on to the amount fields.
    ASSERT_TRUE(window_->Jdec->OnExit(window_->Jdec));
    window_->Tdec->SetText(QStringLiteral("0"));
    ASSERT_TRUE(window_->Tdec->OnExit(window_->Tdec));
    // Jdec acts on the credit side, both the entered and the booked total, and Tdec on the debit
    // side. The different values 2 and 0 would show a mix-up.
    EXPECT_EQ(window_->Jovair->ValueDec(), 2);
    EXPECT_EQ(window_->Jovairt->ValueDec(), 2);
    EXPECT_EQ(window_->Terhel->ValueDec(), 0);
    window_->Jovair->SetAsDouble(100000);
    // The second click ends the head and goes on to the rows.
    window_->BtnUj->click();
    AddRow("3", "SZ1");
    EXPECT_EQ(Cell(Col::ColAmount), QStringLiteral("100000.00")) << "a customer's payment: the credit side's decimals";
}

TEST_F(StatementRowChecksTest, ABankEventFillsTheRowsTypeAndMovementCode)
{
    // Two events in the DOS code page; the second is a type-5 receipt.
    const QByteArray events = Cp1250ToDos(ToCp1250(
        QStringLiteral("[A bank könyvelés paraméterei]\r\n1=Vevő befizetése,3,50\r\n2=Egyéb jóváírás,5,50\r\n")));
    // The events are added to the sections PARAM needs anyway. An event is its caption, the row
    // type and the movement code, so the second stands for type 5 and code 50.
    ASSERT_NE(Opened("FKV32B", QByteArray(kStatementSections) + events), nullptr);
    StartRows(100000);
    TXGrid* grid = window_->tetelek;
    window_->BtnUj->click();
    // Both cases work on this one row, opened before the dialog because the event fills the
    // current row.
    const int row = grid->Row();
    struct Case {
        const char* name;
        bool confirmed;
        QString type, code, debit, refType;
    };
    // Giving up comes first and must leave the row blank, so the values found after the second
    // case can come only from the chosen event. The debit account 384 follows from code 50 and is
    // not part of the event.
    const Case cases[] = {
        {"pardon", false, QString(), QString(), QString(), QString()},
        {"the second event", true, QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("384"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList captions;
        WhenModal<TBankSelect>([&](TBankSelect* dialog) {
            // The captions are gathered before either button is pressed, so both cases check the
            // whole list in the file's order, accents included.
            for (QRadioButton* button : dialog->findChildren<QRadioButton*>()) {
                captions << button->text();
                EXPECT_GE(button->width(), button->sizeHint().width()) << "the whole caption shows";
            }
            if (!c.confirmed) {
                dialog->BtnPardon->click();
                return;
            }
            // The buttons are named by the event's number, so this one is the line beginning with
            // "2=".
            dialog->findChild<QRadioButton*>(QStringLiteral("Esemeny2"))->setChecked(true);
            dialog->BtnRendben->click();
        });
        window_->ActBankiEsemenyek->trigger();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Vevő befizetése"), QStringLiteral("Egyéb jóváírás")}));
        EXPECT_EQ(grid->Cell(Col::ColType, row).trimmed(), c.type);
        EXPECT_EQ(grid->Cell(Col::ColCode, row).trimmed(), c.code);
        EXPECT_EQ(grid->Cell(Col::ColDebit, row).trimmed(), c.debit);
        EXPECT_EQ(grid->Cell(Col::ColRefType, row).trimmed(), c.refType);
    }
}

} // namespace
