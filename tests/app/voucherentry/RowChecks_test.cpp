// The row checks of the item window and the checks of "&Könyvel": balance
// of the accounts, zero and sign rules, a repeated article, the settlement
// question of a bank voucher, batches held against their stock, the advance
// a customer order asks for.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/voucherentry/TfrmGyariszamKi.h"
#include "app/vouchers/TTetelSave.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZMIN.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstring>

namespace entrytest {
namespace {

// Types rows into the item window, presses its OK button and checks the messages, the state of the
// window and what reached the store. AddMovement supplies movement codes with chosen posting
// rules, and TypeCodedRow enters a row under such a code. A refusal is proved by its message
// together with an unchanged store copy or the window staying open; a mere warning by the row or
// voucher being there afterwards. Many checks depend on the global settings in Sysr() and Ert(),
// which outlive a form, so tests that change them mostly put them back at their end. Answers to
// questions are queued before the click that raises them.
class RowChecksTest : public EntryTest {
protected:
    // A movement code with its four accounts (8 characters each).
    void AddMovement(uint16_t code, uint8_t zeroRule, uint8_t signRule,
                     const char* accounts = "311     911                     ")
    {
        // With nullatil 1 a zero value is refused; with tiltott 1 a negative one and with 2 a
        // positive one. 0 in either sets no such rule, as the cases of the first test show.
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = code;
        std::memset(movement.nev, ' ', sizeof movement.nev);
        // One copy fills all four accounts from fk1 onwards, so the string must be a full 32
        // characters, with blanks for an unused account.
        std::memcpy(movement.fk1, accounts, 32);
        movement.ervenyes = 1;
        movement.nullatil = zeroRule;
        movement.tiltott = signRule;
        InsertRecord(man().Mozgas(), movement);
    }
    // Types one row of the movement code.
    void TypeCodedRow(TFkv32Tet* items, const QString& code, const QString& price)
    {
        // The movement code is typed first, then article, quantity and price; the value comes last
        // so that it stands over whatever the price worked out to.
        TypeInto(items, TFkv32Tet::cKod, code);
        TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("SZ001"));
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
        TypeInto(items, TFkv32Tet::cEgysegar, price);
        // A price of 0 or below gives no value: the value is typed.
        TypeInto(items, TFkv32Tet::cErtek, price);
        Tab(items);
    }
};

// Accounts 1 and 3 are debits and 2 and 4 credits. Code 3 fills only the first, code 4 the first
// three, so neither balances. Codes 5 to 7 have a balanced pair and differ only in the zero and
// sign rules, so each case can fail for one reason alone.
TEST_F(RowChecksTest, TheRowCheckRefusesUnbalancedAccountsAndTheZeroAndSignRules)
{
    AddMovement(3, 0, 0, "311                             ");
    AddMovement(4, 0, 0, "311     911     311             ");
    AddMovement(5, 1, 0);
    AddMovement(6, 0, 1);
    AddMovement(7, 0, 2);
    const struct {
        const char* name;
        const char* code;
        const char* price;
        const char* text;
    } cases[] = {
        {"a debit without a credit", "3", "100", "Féllábas könyvelés"},
        {"two debits and one credit", "4", "100", "Féllábas könyvelés"},
        {"zero where zero is refused", "5", "0", "Nem lehet nulla értéket rögzíteni"},
        {"negative where refused", "6", "-100", "Nem lehet negatív értéket rögzíteni"},
        {"positive where refused", "7", "100", "Nem lehet pozitív értéket rögzíteni"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFkv32Tet* items = NewItems(1, QStringLiteral("R%1").arg(++n));
        // The copy is taken once the window is open and before the row is typed, so a difference
        // can only come from the typing or the refused posting.
        const TStoreCopy before = Store();
        TypeCodedRow(items, QString::fromLatin1(c.code), QString::fromLatin1(c.price));
        items->BtnRendben->click();
        EXPECT_TRUE(Shown(QString::fromUtf8(c.text))) << Boxes();
        EXPECT_TRUE(items->isVisible()) << "the rows stay to be corrected";
        EXPECT_TRUE(Store() == before);
        // Each case gets a fresh form, since the refused row would otherwise still stand in the
        // grid for the next one.
        delete form_.data();
    }
}

// "&Könyvel" reads the voucher settings once for its rows; a posting refused
// in its row checks lets them go, so the totals after it follow a changed
// setting.
TEST_F(RowChecksTest, ARefusedPostingLeavesTheTotalsToTheSettingsAsTheyStandAfterIt)
{
    // The batch article is there to get the posting refused: the row below names no batch, so the
    // check stops after the settings have been read.
    PutBatchArticle(1, 5);  // P0001 is kept by batches
    TFkv32Tet* items = NewItems(1, QStringLiteral("CH000009"));
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("1270")});
    items->BtnRendben->click();
    ASSERT_TRUE(Shown(QStringLiteral("Ilyen egyedi azonosító nincs a rendszerben"))) << Boxes();
    ASSERT_EQ(items->GridResult, 2);
    // Taken while P0001 still counts as priced net, with VAT added to the 1270 typed.
    const double netPriced = items->GrossTotal;
    // P0001 becomes an article priced gross: its value holds its VAT.
    Sysr().brutto8[0] = QByteArray("P0001   ");
    // Were the settings read by the refused posting still held, P0001 would go on counting as
    // priced net and the two totals would be equal.
    items->bruttotable();
    EXPECT_LT(items->GrossTotal, netPriced) << "the row counted with its VAT taken out";
}

// The warning depends on the tetelexist setting and comes while the rows are typed: the test never
// presses the OK button. The second row has quantity 2 against 1 in the first, so the cell checked
// shows that it is the second that was kept.
TEST_F(RowChecksTest, ARepeatedArticleWarnsAndKeepsTheRow)
{
    Ert().tetelexist = true;
    TFkv32Tet* items = NewItems(1, QStringLiteral("K0000001"));
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("100")});
    EXPECT_TRUE(Shown(QStringLiteral("A cikk már szerepel a karbantartóban (Fénymásolópapír A4 500 lap)"))) << Boxes();
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cMenny, 2).trimmed().toDouble(), 2.0) << "the row is kept";
    Ert().tetelexist = false;
}

// Both messages are warnings, so the voucher must still be found in the store at the end. The
// first row uses an advance article under a movement code not set up for advances; the second also
// names a voucher that does not exist.
TEST_F(RowChecksTest, AdvanceRowsOutsideTheirParametersOrOfAnUnknownReferenceWarnAndAreKept)
{
    // SZ001 is an advance article; the cash receipt's advance code is not 20.
    Ert().AdvanceItems.append(QByteArray("SZ001   "));
    AddMovement(20, 0, 0);
    TFkv32Tet* items = NewItems(7, QStringLiteral("E0000001"));
    TypeCodedRow(items, QStringLiteral("20"), QStringLiteral("100"));
    // The first row goes into the window as NewItems leaves it; a further one has to be started
    // with this button.
    items->BtnUj->click();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("20"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("SZ001"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("-40"));
    TypeInto(items, TFkv32Tet::cErtek, QStringLiteral("-40"));
    // The text carries the reference: the type digit 1, then the eight characters of the number
    // NINCS001. The message quotes it whole.
    TypeInto(items, TFkv32Tet::cSzoveg, QStringLiteral("1NINCS001"));
    Tab(items);
    items->BtnRendben->click();
    // Taken off the global list right after the posting, before any check, so that the later steps
    // run without it.
    Ert().AdvanceItems.removeLast();
    EXPECT_TRUE(Shown(QStringLiteral("Nem paraméterezett előleg könyvelés. Rögzítési hiba származhat belőle!!!")))
        << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("Az előleg hivatkozásban ismeretlen a bizonylatszám. Kipontozási hiba "
                                     "származik belőle!!! (1NINCS001)")))
        << Boxes();
    vouchers::THeader stored{};
    EXPECT_TRUE(Stored(7, "E0000001", stored)) << "the rows are posted: " << Boxes();
}

// Both cases type the same article and price and differ only in the movement code. Code 21, named
// by elolegnyit as the advance movement, leaves the typed row alone; code 1 gets a VAT row built
// beside it, which makes two.
TEST_F(RowChecksTest, AnInvoiceWithAnAdvanceMovementRowGetsNoVatRowBuilt)
{
    AddMovement(21, 0, 0);
    const int saved = Ert().elolegnyit;
    Ert().elolegnyit = 21;
    const struct {
        const char* code;
        int rows;
    } cases[] = {{"21", 1}, {"1", 2}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Padded to six digits, the counter gives EL000001 and EL000002, which fill the eight
        // characters of a voucher number.
        const QString number = QStringLiteral("EL%1").arg(++n, 6, 10, QLatin1Char('0'));
        TFkv32Tet* items = NewItems(1, number);
        TypeCodedRow(items, QString::fromLatin1(c.code), QStringLiteral("100"));
        boxes_.Answer(mrYes);  // saved without a VAT row
        items->BtnRendben->click();
        vouchers::THeader stored{};
        ASSERT_TRUE(Stored(1, qPrintable(number), stored)) << Boxes();
        EXPECT_EQ(StoredRowCount(stored), c.rows);
        delete form_.data();
    }
    Ert().elolegnyit = saved;
}

// The bank voucher pays 10000 on an invoice of 12000. Answering No does two things: the invoice's
// 12000 replaces the value in row 1, and the posting stops with nothing stored, so the user can
// look at the row and post again.
TEST_F(RowChecksTest, ABankVoucherShortOfItsInvoiceAsksAndNoPutsTheInvoiceValueIntoRowOne)
{
    // An invoice of 9449 + 27 % VAT = 12 000.
    TFkv32Tet* items = NewItems(1, QStringLiteral("SZ000009"));
    // 9449 × 1.27 is 12000.23, which the invoice holds rounded as 12000.
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("9449")});
    items->BtnRendben->click();
    vouchers::THeader invoice{};
    ASSERT_TRUE(Stored(1, "SZ000009", invoice)) << Boxes();
    ASSERT_DOUBLE_EQ(invoice.ertek, 12000);
    delete form_.data();

    Sysr().bankbiz = true;
    auto* form = new TBizfejForm;
    form_ = form;
    // The form is made by hand here rather than through Open, so the parameter set with a typed
    // voucher type has to be given to it before it is used.
    GiveTypedParamSet(form);
    form->show();
    // Set before the New button is pressed, so that the click already finds the type chosen.
    form->ChosenType = 3;
    form->BtnUj->click();
    form->bszam->setText(QStringLiteral("JV000001"));
    form->ugyf->setText(QString::fromLatin1(kCustomer));
    form->htip->setCurrentIndex(1);
    form->hszam->setText(QStringLiteral("SZ000009"));
    form->hdatEvHoNap->setText(QStringLiteral("20") + Today());
    // The same button as above, now with the header filled in: this time the click accepts the
    // header and opens the item window.
    form->BtnUj->click();
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    items = form->ItemWindow();
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("10000")});
    // Queued before the click, because the question comes up while BtnRendben is still being
    // handled.
    boxes_.Answer(mrNo);
    const TStoreCopy before = Store();
    items->BtnRendben->click();
    EXPECT_TRUE(Shown(QStringLiteral("Pénzügyi teljesítés nem azonos a számlával. Rögzíthető?"))) << Boxes();
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cErtek, 1).trimmed().toDouble(), 12000.0);
    EXPECT_TRUE(items->isVisible()) << "the posting stops";
    EXPECT_TRUE(Store() == before);
    Sysr().bankbiz = false;
}

// The first voucher names no batch at all and is refused for that. In the second each row alone
// would pass, 3 and 4 both being within the 5 in stock, so only a check that adds up the rows of
// one batch can refuse it.
TEST_F(RowChecksTest, BatchesAreHeldAgainstTheirStockTogetherAndABatchArticleNeedsItsSerials)
{
    // P0001 is kept by batches; batch B1 has 5 in the warehouse.
    PutBatchArticle(1, 5);

    TFkv32Tet* items = NewItems(1, QStringLiteral("CH000001"));
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("100")});
    items->BtnRendben->click();
    EXPECT_TRUE(Shown(QStringLiteral("Ilyen egyedi azonosító nincs a rendszerben"))) << Boxes();
    EXPECT_EQ(items->GridResult, 2);

    // Two rows issuing 3 and 4 of B1: 7 against the 5 in stock.
    delete form_.data();
    items = NewItems(1, QStringLiteral("CH000002"));
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("3"), QStringLiteral("100")});
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("4"), QStringLiteral("100")});
    TBizfejForm* form = form_;
    // One entry for each row: no components, one batch with its quantity, and box 0. The
    // initialiser sets just the two characters of B1, so the remaining 13 of the 15 are blanked in
    // the loop below.
    form->SideLists = {vouchers::TItemSideList{{}, {vouchers::TBatchEntry{{'B', '1'}, 3}}, 0},
                       vouchers::TItemSideList{{}, {vouchers::TBatchEntry{{'B', '1'}, 4}}, 0}};
    for (auto& side : form->SideLists)
        std::memset(side.batches[0].charge + 2, ' ', 13);
    // The companions hang on the grid rows, as the window keeps them.
    items->tetelek->SetRowObject(1, 1);
    // Handles count from 1: handle 2 is the second entry, SideLists[1]. Without them the rows
    // would have no batches and run into the earlier refusal instead.
    items->tetelek->SetRowObject(2, 2);
    const TStoreCopy before = Store();
    items->BtnRendben->click();
    EXPECT_TRUE(Shown(QStringLiteral("Mínusz készlet charge szerint (P0001(B1))"))) << Boxes();
    EXPECT_EQ(items->GridResult, 2);
    EXPECT_TRUE(items->isVisible());
    EXPECT_TRUE(Store() == before);
    Sysr().bizmin = false;
}

// With "bevcharge" a group-batch article on a moving row wants its batch
// entries: the row without them is refused, the row with them accepted.
TEST_F(RowChecksTest, AGroupBatchRowIsRefusedWithoutBatchEntriesAndAcceptedWithThem)
{
    // The first argument sets how the article is kept: 1 in the tests above for single batches, 2
    // here for group batches. The second is the stock of B1.
    PutBatchArticle(2, 5);
    const bool bevcharge = Ert().bevcharge;
    Ert().bevcharge = true;
    const QString refusal = QStringLiteral("A Charge mezőt ki kell tölteni");
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "batch B1 taken" : "no batch taken");
        // The list of boxes runs on through both passes, so only those added from this count
        // onwards belong to the current one; otherwise the refusal of the first pass would be
        // found again in the second.
        const size_t shown = boxes_.Boxes().size();
        TFkv32Tet* items = NewItems(12, taken ? QStringLiteral("CH000012") : QStringLiteral("CH000011"));
        ASSERT_TRUE(items && items->isVisible()) << Boxes();
        bool opened = false;
        // The issue window opens by itself on the article.
        WhenModal<TfrmGyariszamKi>([taken, &opened](TfrmGyariszamKi* form) {
            // Runs while TypeRow is still typing, since the window opens from the row itself.
            // Rejecting it leaves the row without batch entries; btn1Click and then
            // acRendbenExecute take B1 and accept.
            opened = true;
            if (!taken) {
                form->reject();
                return;
            }
            form->btn1Click();
            form->acRendbenExecute();
        });
        TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("100")});
        EXPECT_TRUE(opened);
        items->BtnRendben->click();
        bool refused = false;
        for (size_t n = shown; n < boxes_.Boxes().size(); ++n)
            refused = refused || boxes_.Boxes()[n].Text.contains(refusal);
        // Message and store have to agree: without a batch the refusal is shown and nothing is
        // stored, with one it is the other way round.
        EXPECT_EQ(refused, !taken) << Boxes();
        vouchers::THeader stored{};
        EXPECT_EQ(Stored(12, taken ? "CH000012" : "CH000011", stored), taken) << Boxes();
        delete form_.data();
    }
    Ert().bevcharge = bevcharge;
}

// The article field "ELP" holds the advance percent: P0001 10, P0002 -5.
void GiveAdvancePercents(TTopMan& man)
{
    // The type 'd' with length 8 matches the eight bytes of the double written below, and index 0
    // is the field number SetFieldValue is given.
    InsertFieldDefs({{.Table = "CTORZS", .Index = 0, .Code = "ELP", .Type = 'd', .Max = 8, .Caption = "Előleg %"}});
    TCtkiegx fields(man.Ctkieg(), nullptr);
    for (const auto& [article, percent] : {std::pair{"P0001   ", 10.0}, std::pair{"P0002   ", -5.0}}) {
        fields.ReadRecord(article);
        // The article code fills the first 8 bytes of the record, so what Post stores belongs to
        // this article even where ReadRecord found no record for it.
        std::memcpy(fields.Buffer(), article, 8);
        fields.SetFieldValue(QByteArrayView(reinterpret_cast<const char*>(&percent), 8), 0);
        ASSERT_TRUE(fields.Post());
    }
}

// For the first case, 10 % of 2 × 500 is 100 and 10 % of 400 is 40, together 140; P0003 has no
// percent and adds nothing. The article list names P0001 twice, once for each row that added to
// the sum. The other cases each take away one condition: a positive percent, the user fields of
// the header, the order type.
TEST_F(RowChecksTest, ACustomerOrderSumsTheAdvanceItsArticlesAskForAndIsMarkedFive)
{
    GiveAdvancePercents(man());
    const QByteArray savedField = Ert().eloleg;
    Ert().eloleg = "ELP";
    const struct {
        const char* name;
        int type;
        bool userFields;
        std::vector<TTypedRow> rows;
        double advance;
        const char* articles;
    } cases[] = {
        {"an order of two advance articles", 10, true,
         {{QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("500")},
          {QStringLiteral("P0003"), QStringLiteral("1"), QStringLiteral("300")},
          {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("400")}},
         140, "P0001, P0001"},
        {"a negative percent adds nothing", 10, true,
         {{QStringLiteral("P0002"), QStringLiteral("1"), QStringLiteral("500")}}, 0, ""},
        {"an order without the header's user fields", 10, false,
         {{QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("500")}}, 0, ""},
        {"an invoice", 1, true, {{QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("500")}}, 0, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the setting is global and the third case needs it off.
        Sysr().bizfield = c.userFields;
        const QString number = QStringLiteral("ELO%1").arg(++n, 5, 10, QLatin1Char('0'));
        TFkv32Tet* items = NewItems(c.type, number);
        for (const TTypedRow& row : c.rows)
            TypeRow(items, row);
        boxes_.Answer(mrYes);
        items->BtnRendben->click();
        vouchers::THeader stored{};
        ASSERT_TRUE(Stored(c.type, qPrintable(number), stored)) << Boxes();
        // The sums are read from the saver of the form, so this has to come before the form is
        // deleted.
        EXPECT_DOUBLE_EQ(form_->Saver().SideTotals.advance, c.advance);
        EXPECT_EQ(form_->Saver().SideTotals.articles, QString::fromLatin1(c.articles));
        // Status 5 marks an order waiting for its advance, so it must appear exactly when the sum
        // is above 0.
        EXPECT_EQ(stored.stat == 5, c.advance > 0) << int(stored.stat);
        delete form_.data();
    }
    Sysr().bizfield = false;
    Ert().eloleg = savedField;
}

// Under "rendeluj" D an order awaiting its advance gets its advance invoice
// at its save: for the advance its rows summed, its articles as the text.
TEST_F(RowChecksTest, AnOrderAwaitingItsAdvanceIsInvoicedForTheAdvanceItsRowsSummed)
{
    GiveAdvancePercents(man());
    const QByteArray field = Ert().eloleg, mode = Ert().rendeluj, article = Ert().elolegckod;
    const auto movement = Ert().elolegkont;
    Ert().eloleg = "ELP";
    Ert().rendeluj = "D";
    Ert().elolegkont = 1;
    // The article of the advance invoice's row, not one that asks for an advance: P0003 has no
    // percent, so its 300 in the order below adds nothing.
    Ert().elolegckod = "P0003   ";
    Sysr().bizfield = true;
    TFkv32Tet* items = NewItems(10, QStringLiteral("ELO00011"));
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QStringLiteral("500")});
    TypeRow(items, {QStringLiteral("P0003"), QStringLiteral("1"), QStringLiteral("300")});
    boxes_.Answer(mrYes);
    bool printed = false;
    // Armed before the click because the print form opens during the save and would hold it up
    // until closed.
    WhenModal<QDialog>([&printed](QDialog* window) {
        printed = true;  // the advance invoice's print form
        window->close();
    });
    items->BtnRendben->click();
    EXPECT_TRUE(printed);
    // The settings go back before the first ASSERT, so a failure further down cannot leave them
    // changed for other tests.
    Sysr().bizfield = false;
    Ert().eloleg = field;
    Ert().rendeluj = mode;
    Ert().elolegckod = article;
    Ert().elolegkont = movement;
    vouchers::THeader order{};
    ASSERT_TRUE(Stored(10, "ELO00011", order)) << Boxes();
    EXPECT_EQ(order.stat, 5);
    // The invoice refers to the order (key 5: reference type, number, date).
    uint8_t key[255] = {};
    key[0] = order.btip;
    std::memcpy(key + 1, order.bszam, 8);
    std::memcpy(key + 9, order.bdatum, 3);
    vouchers::THeader invoice{};
    ASSERT_TRUE(man().Bizfej()->btrv(engine::op::kGetEqual, &invoice, 5, key)) << Boxes();
    EXPECT_EQ(invoice.btip, 1);
    std::memset(key, 0, sizeof key);
    // The key of an item row starts with the 12 bytes that open its header (type, number, date),
    // followed by the row number; 1 asks for the first row. The buffer is cleared first, as it
    // still holds the reference key.
    std::memcpy(key, &invoice, 12);
    key[12] = 1;
    vouchers::TRow advance{};
    ASSERT_TRUE(man().Biztet()->btrv(engine::op::kGetEqual, &advance, 0, key));
    EXPECT_EQ(QByteArray(advance.ckod, 8), QByteArray("P0003   "));
    EXPECT_DOUBLE_EQ(advance.ertek, 100) << "10 % of P0001's 1000";
    EXPECT_EQ(QByteArray(advance.szoveg, 40).trimmed(), QByteArray("P0001"));
}

} // namespace
} // namespace entrytest
