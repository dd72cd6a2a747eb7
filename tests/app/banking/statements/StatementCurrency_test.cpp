// A statement of the euro account opened by its menu code after a login: the header takes the account's currency and the day's middle rate,
// a row pays a euro invoice at the buying rate in both currencies, the
// booked totals count euro, and the posting writes both amounts. The
// matching table opened during entry works in the statement's currency.
#include "tests/app/banking/statements/StatementWindowFixture.h"

#include "app/banking/statements/TStatementDocuments.h"
#include "app/banking/statements/TfrmFKW321B1.h"
#include "schema/records/DEVIZA.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>

namespace {

using namespace statementtest;

// The booking code that Prepare stores for account 3841 against 311 and that the euro row types
// into its code cell.
constexpr uint16_t kEuroIn = 56;
// The euro account 3841 of letter E beside the home one, and 3842 naming a
// currency the rate file lacks.
constexpr char kEuroSections[] = "[Bank]\r\n1=384      (A) [Bank]\r\n2=3841     (E) [Euro]\r\n"
                                 "3=3842     (F) [Frank]\r\n[P\x82nzt\xa0r]\r\n1=381      (P) [Kassza]\r\n";

// Adds euro accounts, a booking code and day rates to the statement window's fixture. A test opens
// the window with OpenedInEuro, fills the header with Header, and only then calls AddEuroRate,
// which reads the date from that header. The next click on BtnUj goes on to row entry, so the rate
// must be stored by then.
class StatementCurrencyTest : public StatementWindowTest {
protected:
    TBPKivonat* OpenedInEuro() { return Opened("FKV32B", kEuroSections); }
    // Currency handling on, the euro account with its receipt code, and an
    // account naming a currency the rate file lacks.
    void Prepare() override
    {
        // Currency handling is a program-wide setting; with it off, the window refuses account
        // 3841.
        Sysr().bankdev = true;
        // The accounts name their currency by its numeric code. 978 meets the szam field of the
        // record AddEuroRate stores; nothing here stores a rate for 756, which is what makes 3842
        // fail.
        for (const auto& [code, currency] : {std::pair{"3841", "978"}, std::pair{"3842", "756"}}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            SetText(account.nev, code);
            account.tipus = 1;
            account.stat = 1;
            std::memcpy(account.deviza, currency, 3);
            InsertRecord(Man().Szamla(), account);
        }
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kEuroIn;
        SetText(movement.fk1, "3841");
        SetText(movement.fk2, "311");
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        movement.ervenyes = 1;
        InsertRecord(Man().Mozgas(), movement);
    }
    // The default bank's euro rates of the statement's date.
    void AddEuroRate(double buying, double selling)
    {
        auto rate = Zero<schema::DEVIZA_Record>();
        std::memcpy(rate.bank, Sysr().DefaultBankCode.leftJustified(8, ' ').constData(), 8);
        std::memcpy(rate.iso, "EUR", 3);
        std::memcpy(rate.szam, "978", 3);
        // The date is taken from the window so that the rate falls on the statement's own day.
        // Called before Header has set it, this would store the rate under another date.
        const PackedDate date = window_->EvHoNap->GetDate();
        std::memcpy(rate.datum, &date, 4);
        rate.vetel = buying;
        rate.eladas = selling;
        InsertRecord(Man().Deviza(), rate);
    }
    // The header of statement 30 on the account, row entry not yet started.
    void Header(const char* account, double credit)
    {
        // This click opens a new statement, so it must come before the fields are filled. The
        // account is only set here, and its check is left to the caller: either FkvSzlaExit
        // directly or the next click on BtnUj.
        window_->BtnUj->click();
        window_->Kivonat->SetText(QStringLiteral("30"));
        window_->EvHoNap->SetDate3(Date3{7, 3, 20});
        window_->FkvSzla->SetText(QString::fromLatin1(account));
        window_->Jovair->SetAsDouble(credit);
    }
};

TEST_F(StatementCurrencyTest, TheAccountBringsItsCurrencyAndTheDaysMiddleRate)
{
    ASSERT_NE(OpenedInEuro(), nullptr);
    // Asks whether the field would show within its window, so the answer doesn't depend on the
    // window being on the screen.
    EXPECT_TRUE(window_->DevizaIO->isVisibleTo(window_));
    struct Case {
        const char* name;
        const char* account;
        bool handling;
        QString message;  // empty: accepted
        QString caption;
        bool foreign;
    };
    // An empty message means the account is accepted without a box, and an empty caption leaves
    // the currency field unchecked. A refused 3842 must fall back to HUF and leave the credit and
    // debit currency boxes as for the home account.
    const Case cases[] = {
        {"the home account", "384", true, QString(), QStringLiteral("HUF"), false},
        {"the euro account", "3841", true, QString(), QStringLiteral("EUR"), true},
        {"a currency the rate file lacks", "3842", true,
         QStringLiteral("Hiányzik a főkönyvhöz rendelt deviza árfolyam"), QStringLiteral("HUF"), false},
        {"currency handling off", "3841", false,
         QStringLiteral("Devizát tartalmazó bizonylat, nem rögzíthető/módosítható"), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sysr().bankdev = c.handling;
        Header(c.account, 100);
        AddEuroRate(390, 410);
        // Boxes add up over the cases, so only the growth since this point belongs to the account
        // check.
        const size_t before = boxes_.Boxes().size();
        // Called directly to get its result, which a mere change of focus would not give.
        const bool accepted = window_->FkvSzlaExit();
        EXPECT_EQ(accepted, c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_EQ(boxes_.Boxes().size(), before) << boxes_.LastBox().Text.toStdString();
        } else {
            ASSERT_EQ(boxes_.Boxes().size(), before + 1);
            EXPECT_TRUE(boxes_.LastBox().Text.contains(c.message)) << boxes_.LastBox().Text.toStdString();
        }
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(window_->DevizaIO->Caption(), c.caption);
        }
        EXPECT_EQ(window_->DCJovair->isChecked(), c.foreign);
        EXPECT_EQ(window_->DCTerhel->isEnabled(), c.foreign);
        if (c.foreign) {
            EXPECT_DOUBLE_EQ(window_->CurrentRate(), 400) << "the middle of 390 and 410";
        }
        if (QString::fromLatin1(c.account) == QStringLiteral("3842")) {
            EXPECT_TRUE(window_->FkvSzla->Text().trimmed().isEmpty()) << "the account is given up";
        }
        // The answer must be ready before the click, since giving up the statement may ask for it.
        // Each case ends this way so that the next Header starts a new statement.
        boxes_.Answer(mrYes);
        window_->BtnPardon->click();
    }
    // The last case leaves currency handling off; the setting is shared and is put back here.
    Sysr().bankdev = true;
}

TEST_F(StatementCurrencyTest, AEuroRowPaysItsInvoiceInBothCurrenciesAndIsPosted)
{
    ASSERT_NE(OpenedInEuro(), nullptr);
    // The invoice is booked at 400 but will be paid at 390, so the home amount of the row must
    // differ from the invoice's 120000 while the euro amount matches it.
    AddInvoice("SZE1", 120000, "EUR");  // 300 EUR, booked at 400
    Header("3841", 300);
    AddEuroRate(390, 410);
    window_->BtnUj->click();
    ASSERT_TRUE(window_->tetelek->isEnabled()) << boxes_.LastBox().Text.toStdString();
    EXPECT_EQ(window_->StatementCurrency(), QByteArray("EUR"));
    TXGrid* grid = window_->tetelek;
    // The click above closed the header and enabled the grid; this one opens the first row.
    window_->BtnUj->click();
    const int row = grid->Row();
    EXPECT_EQ(Cell(Col::ColCurrency), QStringLiteral("EUR")) << "a new row is in the statement's currency";
    grid->SetCellText(Col::ColType, row, QStringLiteral("3"));
    grid->MoveTo(Col::ColCode, row);
    grid->SetCellText(Col::ColCode, row, QString::number(kEuroIn));
    grid->MoveTo(Col::ColDebit, row);
    grid->MoveTo(Col::ColArticle, row);
    grid->SetCellText(Col::ColArticle, row, QStringLiteral("BANK"));
    grid->MoveTo(Col::ColRefNumber, row);
    grid->SetCellText(Col::ColRefNumber, row, QStringLiteral("SZE1"));
    // Once the invoice number is left, the row is filled without typing any amount: 300 euro open
    // x 390 = 117000.
    grid->MoveTo(Col::ColAmount, row);
    EXPECT_DOUBLE_EQ(Cell(Col::ColRate).toDouble(), 390) << "a receipt takes the buying rate";
    EXPECT_DOUBLE_EQ(Cell(Col::ColCurrencyAmount).toDouble(), 300) << "the invoice's open euro";
    EXPECT_DOUBLE_EQ(Cell(Col::ColAmount).toDouble(), 117000) << "at the day's rate";
    EndRow();
    EXPECT_DOUBLE_EQ(window_->Jovairt->GetAsDouble(), 300) << "the booked credit in euro";
    ASSERT_TRUE(window_->BtnRendben->isEnabled()) << boxes_.LastBox().Text.toStdString();

    // 250 EUR typed into the next row give the home amount at its rate; the
    // row is given up.
    const int second = grid->Row();
    ASSERT_EQ(second, row + 1) << "the row's end opened the next";
    EXPECT_DOUBLE_EQ(Cell(Col::ColRate).toDouble(), 390) << "the row above's rate";
    // The other direction: here the euro amount is typed and the home amount follows on leaving
    // the cell, 250 x 390 = 97500. Escape then drops the row, so only the first is posted.
    grid->MoveTo(Col::ColCurrencyAmount, second);
    grid->SetCellText(Col::ColCurrencyAmount, second, QStringLiteral("250"));
    grid->MoveTo(Col::ColAmount, second);
    EXPECT_DOUBLE_EQ(Cell(Col::ColAmount).toDouble(), 97500);
    grid->Escape();

    // The key goes to the focused widget, so the window is made active first, and the hook is
    // installed before F10 is sent so that the key can reach the window's command.
    window_->activateWindow();
    InstallHotKeyHook();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.LastBox().Text.toStdString();
    THeader stored{};
    uint8_t key[255] = {};
    // The key holds the account's letter E from kEuroSections and statement number 30 as 030.
    std::memcpy(key, "!E030001", 8);
    ASSERT_TRUE(Man().Bizfej()->btrv(engine::op::kGetEqual, &stored, 1, key));
    uint8_t itemKey[vouchers::kRowKeyLength];
    vouchers::RowKeyOf(stored, 1, itemKey);
    vouchers::TRow item{};
    // The row and its currency record share one key. It is copied into the buffer afresh for each
    // lookup, so the second doesn't depend on what the first left there.
    std::memcpy(key, itemKey, sizeof itemKey);
    ASSERT_TRUE(Man().Biztet()->btrv(engine::op::kGetEqual, &item, 0, key));
    EXPECT_DOUBLE_EQ(item.ertek, 117000);
    schema::BIZDEV_Record currency{};
    std::memcpy(key, itemKey, sizeof itemKey);
    ASSERT_TRUE(Man().Bizdev()->btrv(engine::op::kGetEqual, &currency, 0, key));
    EXPECT_DOUBLE_EQ(currency.devertek, 300);
    EXPECT_EQ(QByteArray(currency.dev, 3), QByteArray("EUR"));
    // The next statement's header is open: its grid keeps nothing of this one's currency.
    ASSERT_EQ(window_->EntryFlag(), 1);
    // Lets pending events run first, so that the cells are checked after the window has finished
    // its changeover to the next header.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(window_->Jovairhato->GetAsDouble(), 0) << "nothing of the posted statement's difference";
    EXPECT_TRUE(grid->Cell(Col::ColCurrency, 1).trimmed().isEmpty());
    EXPECT_TRUE(grid->Cell(Col::ColRate, 1).trimmed().isEmpty());
}

TEST_F(StatementCurrencyTest, TheMatchingTableOfAEuroStatementTakesTheCurrencyAmounts)
{
    ASSERT_NE(OpenedInEuro(), nullptr);
    Header("3841", 300);
    AddEuroRate(390, 410);
    window_->BtnUj->click();
    ASSERT_TRUE(window_->tetelek->isEnabled());
    // Filled while the table is open and checked after it has closed, when the table itself can no
    // longer be asked.
    bool currencyMode = false;
    QString postscript;
    // Has to be set up before the trigger, which doesn't return until the modal table closes. The
    // click on BtnPardon at its end closes it; without that the test would hang.
    WhenModal<TfrmFKW321B1>([&](TfrmFKW321B1* table) {
        currencyMode = table->CurrencyMode();
        postscript = table->ioDev->PostScript();
        table->BtnPardon->click();
    });
    window_->findChild<TStatementDocuments*>()->ActKipontoz->trigger();
    EXPECT_TRUE(currencyMode) << "the euro amount is the one entered";
    EXPECT_EQ(postscript.trimmed(), QStringLiteral("EUR"));
}

} // namespace
