// The article discounts window FKV27 through the main menu's services: a
// single-value rule, a ladder edited in its dialog with the prices worked
// out from the list price, the value-limit kinds without price columns, a
// rule changed elsewhere, the removal and the ladder's 20-row limit.
#include "app/masterdata/discounts/DiscountKinds.h"
#include "app/masterdata/discounts/TArForm2.h"
#include "app/masterdata/discounts/Tenglis.h"
#include "app/masterdata/discounts/Tengtetel.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QLocale>


namespace {

using ledger::GetText;
using Rule = schema::ENGTIP_Record;
using discounts::TLadderRow;

// The first row of the all-partners rule of kind 1 for ABCDEFGH.
const bool kRuleTask = otherworkstation::Register("discounts-rule", [] {
    // The lookup passes the leading 17 bytes of this record as the key, so partner, article, kind
    // and row number all have to be filled in first. The partner is six spaces, which stands for
    // all partners, and the article code fills its eight bytes without padding.
    Rule first{};
    std::memcpy(first.ugyf, "      ", 6);
    std::memcpy(first.cikk, "ABCDEFGH", 8);
    // The kind is stored as a bit, not as its number: the last test finds kind 13 stored as 8192,
    // which is 2 to the power 13.
    first.engtip = discounts::KindBit(1);
    first.sor = 1;
    // Adding one keeps the result dependent on the stored value: a first row typed with 2 percent
    // becomes 3, which the test of the other process checks.
    return ChangeStored<Rule>("ENGTIP07.BDT", &first, 17, [](Rule& row) { row.engedm += 1; });
});

// The tests share one path: Window() logs in, stores the articles and opens the form, NewRule()
// enters a rule through the form and its ladder dialog, and Rows() reads the result from the file
// rather than from the window.
class ArticleDiscountsTest : public CardsTest {
protected:
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // pointer. The window is checked with EXPECT here, and each test has to assert that it is not
    // null before using it.
    TArForm2* Window()
    {
        LoggedIn();
        AddArticle("ABCDEFGH", "Hosszú kódú cikk", 1000);
        // "AB" is also the beginning of "ABCDEFGH", so a lookup that compared just the typed
        // characters could land on the wrong article.
        AddArticle("AB", "Rövid kódú cikk", 1000);
        AddArticle("NULLA", "Ár nélküli cikk", 0);
        auto* window = Run<TArForm2>("FKV27");
        EXPECT_NE(window, nullptr) << "FKV27 opens the article discounts";
        return window;
    }

    void AddArticle(const char* code, const char* name, float price)
    {
        schema::CTORZS_Record article{};
        // The whole record is filled with spaces so that text fields are blank padded. This also
        // overwrites the zeros in numeric fields, so a number a test depends on has to be assigned
        // below.
        std::memset(&article, ' ', sizeof article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
        ledger::PutText(article.cnev, 40, QString::fromUtf8(name));
        article.afa = 27;
        article.isz = 5;
        article.stat = 1;
        article.ar = price;
        article.szortmenny = 0;
        Insert("CTORZS07.BDT", article);
    }

    // The stored rows of the rule, in key order.
    std::vector<Rule> Rows(const char* article, int kind)
    {
        std::vector<Rule> rows;
        for (const QByteArray& bytes : Dump("ENGTIP07.BDT", sizeof(Rule))) {
            // The bytes are copied into a real record before its fields are read, since the dumped
            // array is plain bytes. The filter covers article and kind but not the partner, so
            // rules of different partners would come back mixed.
            Rule row{};
            std::memcpy(&row, bytes.constData(), sizeof row);
            if (GetText(row.cikk, 8) == QString::fromLatin1(article) && row.engtip == discounts::KindBit(kind))
                rows.push_back(row);
        }
        return rows;
    }

    // A new rule of the kind for the article, the ladder typed in its dialog.
    void NewRule(TArForm2* window, const char* article, int kind, std::vector<TLadderRow> ladder, double single = 0)
    {
        // The new record has to be started before the fields are filled. The single value is set
        // for ladder kinds too, where the values come from the dialog instead.
        window->BtnUjClick();
        window->cikk->SetText(QString::fromLatin1(article));
        window->kind->setCurrentIndex(kind);
        window->engedm->SetAsDouble(single);
        if (!discounts::SingleValueKind(kind))
            WhenModal<Tengtetel>([ladder](Tengtetel* dialog) {
                // The handler is registered before BtnRendbenClick because that call opens the
                // dialog modally and does not return until it is closed. Single-value kinds open
                // no dialog, so nothing is registered for them.
                for (size_t r = 0; r < ladder.size(); ++r) {
                    ASSERT_TRUE(dialog->UjSor());
                    // Grid rows of data start at 1, since row 0 holds the captions.
                    const int row = int(r) + 1;
                    dialog->Grid->SetCellText(Tengtetel::ColHatar, row,
                                              TPrfStdNumbers::FloatToFixed(ladder[r].hatar, 2));
                    dialog->Grid->SetCellText(Tengtetel::ColEngedm, row,
                                              TPrfStdNumbers::FloatToFixed(ladder[r].engedm, 4));
                    // Setting a cell's text does not stand for leaving the cell, so the exit is
                    // called by hand to make the dialog work out the prices of the row.
                    dialog->CellExit(Tengtetel::ColEngedm, row);
                }
                dialog->BtnRendbenClick();
            });
        window->BtnRendbenClick();
    }
};

TEST_F(ArticleDiscountsTest, SingleValueKindsStoreOneRowWithLimitZero)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    // These kinds keep one value and no ladder, so NewRule gets an empty ladder and the value 4.5,
    // which has to arrive in a single row numbered 1.
    for (int kind : {0, 10, 11}) {
        NewRule(window, "AB", kind, {}, 4.5);
        EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing) << kind << LastText().toStdString();
        const std::vector<Rule> rows = Rows("AB", kind);
        ASSERT_EQ(rows.size(), 1u) << kind;
        EXPECT_EQ(rows[0].sor, 1);
        EXPECT_FLOAT_EQ(rows[0].hatar, 0);
        EXPECT_FLOAT_EQ(rows[0].engedm, 4.5f);
        EXPECT_EQ(rows[0].stat, 1);
    }
    // The same rule again is refused with its code and keeps the entries.
    const auto before = Dump("ENGTIP07.BDT", sizeof(Rule));
    window->BtnUjClick();
    window->cikk->SetText(QStringLiteral("AB"));
    window->kind->setCurrentIndex(0);
    // A value other than the stored 4.5, so that an overwritten rule would show in the comparison
    // of the dumps.
    window->engedm->SetAsDouble(9);
    // The copy is made directly before the save, so whatever ChangedSince reports was written by
    // the refused attempt.
    const auto store = StoreCopy();
    window->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("Már rögzítve lett (AB - )"));
    EXPECT_EQ(ChangedSince(store), "");
    EXPECT_EQ(window->Mode(), TMasterDataForm::NewRecord);
    EXPECT_EQ(window->cikk->Text().trimmed(), QStringLiteral("AB"));
    EXPECT_EQ(Dump("ENGTIP07.BDT", sizeof(Rule)), before);
}

TEST_F(ArticleDiscountsTest, TheLadderGivesPricesAndThePercentFromANetPrice)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    Tengtetel* dialog = window->Ladder();
    // The dialog is filled by Start and driven without being shown modally, so no handler is
    // needed. The list price is 1000 and the tax 27 percent.
    dialog->Start({}, 1000, 27, 2, false);
    ASSERT_TRUE(dialog->UjSor());
    dialog->Grid->SetCellText(Tengtetel::ColHatar, 1, QStringLiteral("10"));
    dialog->Grid->SetCellText(Tengtetel::ColEngedm, 1, TPrfStdNumbers::FloatToFixed(10, 2));
    dialog->CellExit(Tengtetel::ColEngedm, 1);
    // Ten percent off 1000 leaves 900 net, and 900 with 27 percent tax is 1143 gross.
    EXPECT_EQ(dialog->Grid->Cell(Tengtetel::ColBrutto, 1), TPrfStdNumbers::FloatToFixed(1143, 2));
    EXPECT_EQ(dialog->Grid->Cell(Tengtetel::ColNetto, 1), TPrfStdNumbers::FloatToFixed(900, 2));
    dialog->Grid->SetCellText(Tengtetel::ColNetto, 1, QStringLiteral("850"));
    dialog->CellExit(Tengtetel::ColNetto, 1);
    // The calculation also runs backwards: a net price of 850 is 150 below the list price of 1000,
    // which is 15 percent. Which cell was left decides the direction.
    EXPECT_EQ(dialog->Grid->Cell(Tengtetel::ColEngedm, 1), TPrfStdNumbers::FloatToFixed(15, 4));
    const std::vector<TLadderRow> rows = dialog->Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].engedm, 15);
    EXPECT_FLOAT_EQ(rows[0].hatar, 10);

    // Without a list price a net price gives no percent, and nothing undefined.
    dialog->Start({}, 0, 27, 2, false);
    ASSERT_TRUE(dialog->UjSor());
    // The percent is put in before the net price so that the test can see it survive: with a list
    // price of 0 the backward calculation would divide by zero, so the dialog reports it and keeps
    // the 5.
    dialog->Grid->SetCellText(Tengtetel::ColEngedm, 1, TPrfStdNumbers::FloatToFixed(5, 2));
    dialog->Grid->SetCellText(Tengtetel::ColNetto, 1, QStringLiteral("850"));
    dialog->CellExit(Tengtetel::ColNetto, 1);
    EXPECT_EQ(LastText(), QStringLiteral("A cikknek nincs listaára, a nettó árból nem számolható engedmény"));
    const std::vector<TLadderRow> zero = dialog->Rows();
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_FLOAT_EQ(zero[0].engedm, 5);
    EXPECT_TRUE(std::isfinite(zero[0].brutto) && std::isfinite(zero[0].netto));

    // The 21st row is refused.
    std::vector<TLadderRow> full(discounts::kMaxLadderRows);
    // The limits run from 1 to 20, giving distinct rows. The ladder is then full, and UjSor has to
    // return false and name the 21st row in its message.
    for (int r = 0; r < discounts::kMaxLadderRows; ++r)
        full[size_t(r)].hatar = float(r + 1);
    dialog->Start(full, 1000, 27, 2, false);
    EXPECT_FALSE(dialog->UjSor());
    EXPECT_EQ(LastText(), QStringLiteral("Egy engedményhez legfeljebb 20 tételsor adható meg (21)"));
}

TEST_F(ArticleDiscountsTest, ALadderIsStoredShownOnceChangedAndRemoved)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    // Each entry gives the limit and the percent first; the two prices stay 0 because NewRule
    // types no prices.
    NewRule(window, "ABCDEFGH", 1, {{5, 2, 0, 0}, {10, 4, 0, 0}, {50, 8, 0, 0}});
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
    std::vector<Rule> rows = Rows("ABCDEFGH", 1);
    ASSERT_EQ(rows.size(), 3u);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(rows[size_t(r)].sor, r + 1);
    EXPECT_FLOAT_EQ(rows[2].hatar, 50);
    EXPECT_FLOAT_EQ(rows[2].engedm, 8);

    // "AB" typed after "ABCDEFGH" looks up "AB".
    NewRule(window, "AB", 4, {{100000, 3, 0, 0}});
    EXPECT_TRUE(window->HidePrices()) << "a value-limit kind has no price columns";
    EXPECT_TRUE(window->Ladder()->Grid->isColumnHidden(Tengtetel::ColNetto));
    ASSERT_EQ(Rows("AB", 4).size(), 1u);
    // Checks that the kind 4 rule did not end up under the longer code that was used just before.
    EXPECT_TRUE(Rows("ABCDEFGH", 4).empty());

    // Browsing shows each rule once, by its first row.
    int shown = 0;
    // Two rules are stored, so two steps back are enough to reach the first one from either of
    // them.
    window->StepRecord(false);
    window->StepRecord(false);
    // The bound of six keeps a faulty step from looping forever. Normally the loop ends when a
    // step forward leaves the current record unchanged, which marks the last rule. The rules have
    // 3 and 1 rows, so a count of 4 instead of 2 would mean that rows were shown rather than
    // rules.
    for (int step = 0; step < 6; ++step) {
        EXPECT_EQ(window->Current().sor, 1);
        ++shown;
        const Rule before = window->Current();
        window->StepRecord(true);
        if (std::memcmp(&before, &window->Current(), sizeof before) == 0)
            break;
    }
    EXPECT_EQ(shown, 2);

    // To the ladder rule, then a change of its rows.
    while (GetText(window->Current().cikk, 8) != QStringLiteral("ABCDEFGH"))
        window->StepRecord(false);
    window->BtnModosClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::Modification);
    EXPECT_FALSE(window->cikk->isEnabled()) << "the rule's key stays";
    WhenModal<Tengtetel>([](Tengtetel* dialog) {
        EXPECT_EQ(dialog->Grid->DataRowCount(), 3) << "the stored ladder";
        // No cell exit follows, so the dialog's own confirmation has to pick up the text: the
        // third row goes from 8 to 9 percent, as the stored rows show below.
        dialog->Grid->SetCellText(Tengtetel::ColEngedm, 3, TPrfStdNumbers::FloatToFixed(9, 4));
        dialog->BtnRendbenClick();
    });
    window->BtnRendbenClick();
    rows = Rows("ABCDEFGH", 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[2].engedm, 9);

    // Another workstation changed the first row: nothing is written.
    window->BtnModosClick();
    Rule key{};
    // The key is taken from the row as it was read back from the file, so it points at the first
    // row of this very ladder.
    std::memcpy(&key, &rows[0], 17);
    ChangeElsewhere<Rule>("ENGTIP07.BDT", &key, 20, [](Rule& row) { row.engedm = 1; });
    const auto store = StoreCopy();
    WhenModal<Tengtetel>([](Tengtetel* dialog) { dialog->BtnRendbenClick(); });
    // While a rule is being modified, this button saves it: the first click started the change and
    // the second one ends it. The save opens the ladder again, hence the handler registered just
    // before.
    window->BtnModosClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(ChangedSince(store), "");
    EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing);

    // "&Törlés" removes every row of the rule.
    boxes_.Answer(mrYes);
    // The answer to the confirmation is set beforehand, because the question is asked inside this
    // call.
    window->BtnTorolClick();
    EXPECT_TRUE(Rows("ABCDEFGH", 1).empty());
    EXPECT_EQ(Rows("AB", 4).size(), 1u);
}

// A percent whose net price rounds keeps its value when the ladder is
// opened again and the cursor passes the net price untouched.
TEST_F(ArticleDiscountsTest, APercentStaysAsTypedThroughTheRoundedNetPrice)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    // Five percent off 333 is 316.35. If that were shown as 316 and the percent worked back from
    // it, 17 / 333 would give about 5.105 instead of 5, which is the drift this test guards
    // against.
    AddArticle("TORT", "Tört árú cikk", 333);
    NewRule(window, "TORT", 1, {{10, 5, 0, 0}});
    ASSERT_EQ(Rows("TORT", 1).size(), 1u) << LastText().toStdString();
    // The comparison is exact, unlike EXPECT_FLOAT_EQ, which tolerates a few units in the last
    // place. The unary plus passes a temporary value instead of a reference to the record's field.
    EXPECT_EQ(+Rows("TORT", 1)[0].engedm, 5.0f);
    // The steps are limited to five, and the assertion that follows catches the case where the
    // article was not reached.
    for (int step = 0; step < 5 && GetText(window->Current().cikk, 8) != QStringLiteral("TORT"); ++step)
        window->StepRecord(false);
    ASSERT_EQ(GetText(window->Current().cikk, 8), QStringLiteral("TORT"));
    window->BtnModosClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::Modification);
    QString percentShown;
    WhenModal<Tengtetel>([&percentShown](Tengtetel* dialog) {
        percentShown = dialog->Grid->Cell(Tengtetel::ColEngedm, 1);
        // Leaves the net price cell without changing its text. The percent may be recalculated
        // only when the net price was really edited.
        dialog->CellExit(Tengtetel::ColNetto, 1);
        dialog->BtnRendbenClick();
    });
    window->BtnRendbenClick();
    // A cell filled from the record shows the field converter's point, one
    // the window formats the locale's separator: either way 5 as typed.
    EXPECT_EQ(QString(percentShown).replace(QLocale().decimalPoint(), QStringLiteral(".")), QStringLiteral("5.0000"));
    const std::vector<Rule> rows = Rows("TORT", 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(+rows[0].engedm, 5.0f);
}

TEST_F(ArticleDiscountsTest, TheValueLimitKindsShowTheLadderWithoutPricesForNewAndModifiedRules)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    // Kind 1 shows the prices and serves as the contrast. Without it, a dialog that hid the
    // columns for every kind would pass.
    const std::pair<int, bool> cases[] = {{1, false}, {4, true}, {5, true}, {9, true}};
    for (const auto& [kind, hidden] : cases) {
        SCOPED_TRACE(kind);
        std::vector<bool> seen;
        // Each opening of the dialog adds one entry, true when both price columns are hidden. The
        // percent column has to stay visible in both cases.
        const auto look = [&seen](Tengtetel* dialog) {
            seen.push_back(dialog->Grid->isColumnHidden(Tengtetel::ColBrutto)
                           && dialog->Grid->isColumnHidden(Tengtetel::ColNetto));
            EXPECT_FALSE(dialog->Grid->isColumnHidden(Tengtetel::ColEngedm));
        };
        window->BtnUjClick();
        window->cikk->SetText(QStringLiteral("AB"));
        window->kind->setCurrentIndex(kind);
        WhenModal<Tengtetel>([&look](Tengtetel* dialog) {
            look(dialog);
            ASSERT_TRUE(dialog->UjSor());
            dialog->Grid->SetCellText(Tengtetel::ColHatar, 1, QStringLiteral("10"));
            dialog->Grid->SetCellText(Tengtetel::ColEngedm, 1, TPrfStdNumbers::FloatToFixed(3, 4));
            dialog->CellExit(Tengtetel::ColEngedm, 1);
            dialog->BtnRendbenClick();
        });
        window->BtnRendbenClick();
        ASSERT_EQ(Rows("AB", kind).size(), 1u) << LastText().toStdString();

        // There is no search for the rule here: the window is expected to stay on the rule it has
        // just saved, so the change starts from that one.
        window->BtnModosClick();
        ASSERT_EQ(window->Mode(), TMasterDataForm::Modification);
        WhenModal<Tengtetel>([&look](Tengtetel* dialog) {
            look(dialog);
            dialog->BtnRendbenClick();
        });
        // The second click on the same button saves the modification, which opens the ladder
        // dialog for the second look.
        window->BtnModosClick();
        EXPECT_EQ(window->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
        // The expected vector has two elements with the same value, so a dialog that did not open,
        // or opened once too often, fails as well.
        EXPECT_EQ(seen, std::vector<bool>(2, hidden)) << "new, then modified";
    }
}

TEST_F(ArticleDiscountsTest, TheRuleListShowsEveryRowOfALadder)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    NewRule(window, "ABCDEFGH", 1, {{5, 2, 0, 0}, {10, 4, 0, 0}, {50, 8, 0, 0}});
    NewRule(window, "AB", 0, {}, 4.5);
    ASSERT_EQ(window->Mode(), TMasterDataForm::Browsing) << LastText().toStdString();
    window->BtnListaClick();
    Tenglis* list = window->RuleList();
    ASSERT_TRUE(list->isVisible()) << "\"&Lista\" in browsing opens the rule list";
    QStringList shown;
    // Rows are counted from 1, and those that are not valid are skipped so that they do not enter
    // the counts. A ladder of three rows has to appear three times here, unlike in the window,
    // which shows a rule once.
    for (int row = 1; row <= list->lista->RowCount(); ++row)
        if (list->lista->RowValid(row))
            shown << list->lista->CellText(row, 2).trimmed();  // the article column
    EXPECT_EQ(shown.count(QStringLiteral("ABCDEFGH")), 3) << shown.join(u',').toStdString();
    EXPECT_EQ(shown.count(QStringLiteral("AB")), 1);
    // The percent is drawn by the display locale; a command file reads the cell's own text.
    int row = 1;
    // The search stops at the last row even without a match; the assertion on the cell text then
    // fails instead of the loop running past the end.
    while (row < list->lista->RowCount() && list->lista->CellText(row, 2).trimmed() != QStringLiteral("AB"))
        ++row;
    ASSERT_EQ(list->lista->CellText(row, 6).trimmed(), QStringLiteral("4.50"));
    // The list counts rows and columns from 1 and the model from 0, so column 6 becomes 5. When
    // the list has images, the model has one more column in front, which shifts the index by one.
    const QModelIndex percent = list->lista->Grid()->Model()->index(row - 1, 5 + (list->lista->Images.isEmpty() ? 0 : 1));
    EXPECT_EQ(percent.data(Qt::DisplayRole).toString().trimmed(), QLocale().toString(4.5, 'f', 2));
    list->close();
}

TEST_F(ArticleDiscountsTest, TheLadderColumnsAreTheInstalledDescriptionAndTheirLackIsSaid)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    TXGrid* grid = window->Ladder()->Grid;
    ASSERT_EQ(grid->columnCount(), 4);
    const char* captions[] = {"Határ", "Engedmény %", "Bruttó ár", "Nettó ár"};
    // Row 0 of the grid is the caption row, so the captions are read like ordinary cells.
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid->Cell(col, 0), QString::fromUtf8(captions[col])) << col;
    EXPECT_GE(grid->columnWidth(Tengtetel::ColHatar), 100);

    // Without the description the dialog says so and the rows stay.
    TTopFile descriptions(ProgramDir(), QStringLiteral("RECLEIRO.DAT"), 0, nullptr);
    for (uint8_t column = 1; column <= 4; ++column) {
        uint8_t key[engine::kMaxKeyLength] = {};
        // The name is converted before it is padded, because the key counts bytes: in CP1250 its
        // 16 characters take 16 bytes and get 4 spaces, while in UTF-8 each accented letter would
        // take two. The column number follows as byte 21 of the key.
        const QByteArray name = ToCp1250(QStringLiteral("engedmény tétel1")).leftJustified(20, ' ');
        std::memcpy(key, name.constData(), 20);
        key[20] = column;
        QByteArray record(62, '\0');
        // Each description is fetched by its key before it is deleted, so one that is not there
        // fails at this point with its column number.
        ASSERT_TRUE(QuietOp(descriptions, engine::op::kGetEqual, record.data(), 62, 0, key)) << column;
        ASSERT_TRUE(QuietOp(descriptions, engine::op::kDelete, record.data(), 62, 0, key)) << column;
    }
    // A new dialog is created after the deletion, because the window's own ladder already has its
    // columns.
    Tengtetel bare(window);
    std::vector<TLadderRow> rows{{5, 2, 0, 0}};
    // No modal handler is registered: Edit has to give up before showing the dialog, return false
    // and leave the caller's rows as they were.
    EXPECT_FALSE(bare.Edit(rows, 1000, 27, 2, false));
    EXPECT_EQ(LastText(), QStringLiteral("Hiányoznak a mezőnevek (engedmény tétel1)"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].hatar, 5);
}

TEST_F(ArticleDiscountsTest, ARuleChangedByAnotherProcessIsNotOverwritten)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    NewRule(window, "ABCDEFGH", 1, {{5, 2, 0, 0}, {10, 4, 0, 0}});
    // The other process looks for row 1 of this rule, so the ladder has to be stored before the
    // task is run.
    ASSERT_EQ(Rows("ABCDEFGH", 1).size(), 2u);
    window->BtnModosClick();
    ASSERT_EQ(window->Mode(), TMasterDataForm::Modification);
    // The change is made by a separate process while the window is in modification, so it has to
    // be detected from the file and not from state shared inside the program.
    ASSERT_EQ(otherworkstation::Run("discounts-rule"), 0);
    const auto changed = Dump("ENGTIP07.BDT", sizeof(Rule));
    WhenModal<Tengtetel>([](Tengtetel* dialog) { dialog->BtnRendbenClick(); });
    window->BtnModosClick();
    EXPECT_EQ(LastText(), QStringLiteral("Másik felhasználó által módosítva lett"));
    EXPECT_EQ(Dump("ENGTIP07.BDT", sizeof(Rule)), changed);
    // The first row was typed with 2 percent and the other process added 1. A value of 2 would
    // mean that the window had written its own ladder over it.
    EXPECT_FLOAT_EQ(Rows("ABCDEFGH", 1)[0].engedm, 3) << "the other process's change stays";
}

TEST_F(ArticleDiscountsTest, KindThirteenShowsItsText)
{
    TArForm2* window = Window();
    ASSERT_NE(window, nullptr);
    window->BtnUjClick();
    window->kind->setCurrentIndex(13);
    EXPECT_EQ(window->kind->currentText(), QStringLiteral("Fizetési határidőhöz kötött felár"));
    // Choosing the kind updates the current record at once, without a save: index 13 gives 2 to
    // the power 13.
    EXPECT_EQ(window->Current().engtip, 8192);
    EXPECT_FALSE(window->engedm->isVisible());
    // The switch to kind 10 brings the single value field back, and it also means that the save
    // below opens no ladder dialog.
    window->kind->setCurrentIndex(10);
    EXPECT_TRUE(window->engedm->isVisible());
    // The fixture stores no article with this code, so the save has to stop at the article lookup
    // and write nothing.
    window->cikk->SetText(QStringLiteral("NINCS"));
    const auto store = StoreCopy();
    window->BtnRendbenClick();
    EXPECT_EQ(LastText(), QStringLiteral("A tétel hiányzik a törzsből (NINCS)"));
    EXPECT_EQ(ChangedSince(store), "");
}

} // namespace
