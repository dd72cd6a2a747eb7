// The values and totals of the item rows: gross to net, the panel's VAT
// groups and row sums, the panel following the row being typed, the VAT
// rows built again, equal rows merged.
#include "tests/app/voucherentry/EntryFixture.h"

#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/params/ParamTable.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/TParamIni.h"
#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MUSZAM.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

// Fixture for cases that type item rows and then compare two views of them: the cells of the grid,
// read by Value and VatRows, and the labels of the totals panel, read by Shown. Grid rows are
// numbered from 1 throughout.
class TotalsVatTest : public EntryTest {
protected:
    // A service like SZ001 at another VAT rate.
    void AddService(const char* code, uint8_t rate)
    {
        auto article = Zero<schema::CTORZS_Record>();
        uint8_t key[255] = {};
        std::memcpy(key, "SZ001   ", 8);
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        // The old code is blanked first, so a shorter code is padded with spaces as the keys of
        // this table are.
        std::memset(article.ckod, ' ', 8);
        std::memcpy(article.ckod, code, std::strlen(code));
        article.afa = rate;
        InsertRecord(man().Ctorzs(), article);
    }
    // A voucher of qualification "Árrés vagy különbözet áfa": two rows of job
    // MA-1 (margin 20 %), one of MA-2 (10 %), one without a job number.
    TFkv32Tet* TypeMarginVoucher()
    {
        AddService("ARRES", 27);  // the margin article
        const struct {
            const char* job;
            float margin;
        } jobs[] = {{"MA-1", 20}, {"MA-2", 10}};
        // The jobs name the margin article, and the rows typed below name the jobs, so the records
        // are inserted in that order: article, jobs, rows.
        for (const auto& j : jobs) {
            auto job = Zero<schema::MUSZAM_Record>();
            Put(job.kod, j.job);
            Put(job.nev, "Viszonteladas");
            job.stat = 1;
            job.arres = j.margin;
            Put(job.cikk, "ARRES");
            InsertRecord(man().Muszam(), job);
        }
        TFkv32Tet* items = NewItems(1, QStringLiteral("TV000005"));
        // The qualification is chosen before any row is typed, so the whole voucher is entered as
        // a margin voucher.
        form_->SzamlaTip->setCurrentIndex(3);  // "Árrés vagy különbözet áfa"
        const struct {
            const char* job;
            const char* price;
        } rows[] = {{"MA-1", "1000"}, {"MA-2", "500"}, {"MA-1", "1500"}, {"", "100"}};
        for (const auto& r : rows) {
            TXGrid* grid = items->tetelek;
            // A new window can already have an empty row open. The button is pressed only when no
            // new row is open or the open one already has an article, so no blank row gets in
            // between.
            if (grid->Mode() != TXGrid::mdNewRow || !grid->Cell(TFkv32Tet::cCkod, grid->Row()).isEmpty())
                items->BtnUj->click();
            TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
            // The fourth row has an empty job and skips this cell, which leaves it outside the
            // margin calculation.
            if (*r.job)
                TypeInto(items, TFkv32Tet::cMuszam, QString::fromLatin1(r.job));
            TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("1"), QString::fromLatin1(r.price)});
        }
        return items;
    }
    // The panel's number, in the locale's format it is shown in.
    double Shown(const QLabel* label) const { return QLocale().toDouble(label->text()); }
    int VatRows(TFkv32Tet* items) const
    {
        int count = 0;
        // Row type "3" marks a VAT row; the comparison adds 1 for each such row.
        for (int row = 1; row < items->tetelek->RowCount(); ++row)
            count += items->tetelek->Cell(TFkv32Tet::cTettip, row).trimmed() == QStringLiteral("3");
        return count;
    }
    double Value(TFkv32Tet* items, int row) const
    {
        return TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cErtek, row));
    }
    // A new voucher opened from the menu, its first row open for typing.
    TFkv32Tet* FirstRowOpen(const QString& number)
    {
        TBizfejForm* form = Open(1);
        EXPECT_TRUE(StartVoucher(form, number, QString::fromLatin1(kCustomer))) << Boxes();
        TFkv32Tet* items = form->ItemWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(items));
        EXPECT_TRUE(QTest::qWaitFor([&] { return items->tetelek->Mode() == TXGrid::mdNewRow; }));
        return items;
    }
    // The gross label is checked against net plus VAT, so a case states only two numbers and the
    // panel must add up as well.
    void ExpectPanel(TFkv32Tet* items, double net, double vat) const
    {
        EXPECT_DOUBLE_EQ(Shown(items->netto), net);
        EXPECT_DOUBLE_EQ(Shown(items->ado), vat);
        EXPECT_DOUBLE_EQ(Shown(items->Brutto), net + vat);
    }
};

TEST_F(TotalsVatTest, TheVatOfAGrossAmountIsRoundedToAWholeUnit)
{
    // The VAT contained in a gross amount is gross x rate / (100 + rate), rounded: 100 x 27 / 127
    // = 21.26 gives 21 and leaves 79 net. 1270 divides evenly into 270 and 1000.
    const struct {
        double gross;
        int rate;
        double vat, net;
    } cases[] = {{1270, 27, 270, 1000}, {100, 27, 21, 79}, {0, 27, 0, 0}, {105, 5, 5, 100}};
    for (const auto& c : cases) {
        // The function replaces its first argument with the net amount, so each case passes a copy
        // that can be changed.
        double amount = c.gross;
        EXPECT_DOUBLE_EQ(TFkv32Tet::afaszamitas(amount, c.rate), c.vat) << c.gross;
        EXPECT_DOUBLE_EQ(amount, c.net) << c.gross;
    }
}

TEST_F(TotalsVatTest, GrossToNetNetToGrossAndTheStepButtonsChangeTheCurrentRow)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("TV000001"));
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("1270")});
    items->tetelek->Nezeget();
    // The buttons below work on the row the cursor is in, so it is placed on row 1 before any of
    // them is pressed.
    items->tetelek->MoveTo(TFkv32Tet::cErtek, 1);
    // SZ001 carries 27 % VAT: 1270 taken as gross becomes 1000 net, and the menu item turns 1000
    // back into 1270. The step buttons then change the value by one: 1271 after one plus, 1269
    // after two minuses.
    items->BtnBtto->click();
    EXPECT_DOUBLE_EQ(Value(items, 1), 1000);
    items->MnuNetto->trigger();
    EXPECT_DOUBLE_EQ(Value(items, 1), 1270);
    items->BtnPlusz->click();
    EXPECT_DOUBLE_EQ(Value(items, 1), 1271);
    items->BtnMinusz->click();
    items->BtnMinusz->click();
    EXPECT_DOUBLE_EQ(Value(items, 1), 1269);
}

TEST_F(TotalsVatTest, WithoutAVatRowThePanelComputesTheVatPerRate)
{
    // Two rates besides the one of SZ001, so the panel has to keep two VAT groups apart.
    AddService("SZ025", 25);
    AddService("SZ005", 5);
    TFkv32Tet* items = NewItems(1, QStringLiteral("TV000002"));
    TypeRow(items, {QStringLiteral("SZ025"), QStringLiteral("1"), QStringLiteral("1000")});
    TypeRow(items, {QStringLiteral("SZ005"), QStringLiteral("1"), QStringLiteral("400")});
    TypeRow(items, {QStringLiteral("SZ025"), QStringLiteral("1"), QStringLiteral("2000")});
    items->tetelek->Nezeget();
    // The VAT button has not been pressed, so no VAT row exists and the tax comes from the groups:
    // 25 % of 1000 + 2000 is 750, 5 % of 400 is 20. The net is 3400 and the gross 4170.
    items->bruttotable();
    EXPECT_DOUBLE_EQ(Shown(items->netto), 3400);
    EXPECT_DOUBLE_EQ(Shown(items->ado), 750 + 20);
    EXPECT_DOUBLE_EQ(Shown(items->Brutto), 4170);
    EXPECT_DOUBLE_EQ(items->GrossTotal, 4170);
}

TEST_F(TotalsVatTest, ThePanelCountsTheOpenRowOnceItsCellsAreLeft)
{
    TFkv32Tet* items = FirstRowOpen(QStringLiteral("TV000006"));
    ASSERT_NE(items, nullptr);
    // The first row and a later one count alike while they are open.
    const struct {
        TTypedRow row;
        double net, vat;
    } rows[] = {{{QStringLiteral("SZ001"), QStringLiteral("2"), QStringLiteral("100")}, 200, 54},
                {{QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("300")}, 500, 135}};
    int number = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(++number);
        TypeRow(items, r.row);
        // Still being in new-row mode shows that the row was counted without having been closed
        // first.
        ASSERT_EQ(items->tetelek->Mode(), TXGrid::mdNewRow) << Boxes();
        ASSERT_EQ(items->tetelek->Row(), number) << "the row is still open";
        ExpectPanel(items, r.net, r.vat);
    }
}

TEST_F(TotalsVatTest, ANewRowGivenUpWithEscLeavesThePanelAsItWas)
{
    const TTypedRow first{QStringLiteral("SZ001"), QStringLiteral("2"), QStringLiteral("100")};
    const TTypedRow givenUp{QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("300")};
    // The case with no kept row must fall back to zero, the one with a kept row to that row alone:
    // 2 x 100 = 200 and 27 % of it, 54.
    const struct {
        int kept;  // rows closed before the one given up
        double net, vat;
    } cases[] = {{0, 0, 0}, {1, 200, 54}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        TFkv32Tet* items = FirstRowOpen(QStringLiteral("TE00000%1").arg(++number));
        ASSERT_NE(items, nullptr);
        for (int row = 0; row < c.kept; ++row)
            TypeRow(items, first);
        TypeRow(items, givenUp);
        // The key goes to the in-place editor, which holds the input while a cell is being typed,
        // and not to the grid itself.
        QTest::keyClick(items->tetelek->InplaceEditor(), Qt::Key_Escape);
        EXPECT_EQ(items->tetelek->Mode(), TXGrid::mdModify);
        ExpectPanel(items, c.net, c.vat);
        // The voucher form is destroyed at the end of the pass, so the next one starts from a new
        // form. The running number also gives each pass its own voucher number.
        delete form_.data();
    }
}

TEST_F(TotalsVatTest, ARowDeletedWithTheDeleteButtonLeavesThePanel)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("TV000007"));
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("2"), QStringLiteral("100")});
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("300")});
    items->tetelek->Nezeget();
    // Both rows count here: 200 + 300 = 500, with 135 VAT. After row 1 is deleted only 300 and its
    // 81 remain.
    ExpectPanel(items, 500, 135);
    // Delete acts on the current row. The second press below needs no new move, because the
    // remaining row is then the current one.
    items->tetelek->MoveTo(TFkv32Tet::cErtek, 1);
    items->BtnTorol->click();
    ASSERT_EQ(items->tetelek->DataRowCount(), 1);
    ExpectPanel(items, 300, 81);
    // The last row is emptied rather than removed; the panel follows it too.
    items->BtnTorol->click();
    ExpectPanel(items, 0, 0);
}

TEST_F(TotalsVatTest, ThePanelIsRecomputedWhenTheWindowIsActivatedAgain)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("TV000008"));
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("100")});
    items->tetelek->Nezeget();
    ExpectPanel(items, 100, 27);
    // Another window takes the focus and changes the rows meanwhile, as the
    // advance list does when it appends its deductions.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The cell is written from code while the item window is inactive. The new total of 400 with
    // 108 VAT is expected only after the window has been activated again, which is why both
    // activations are waited for.
    items->tetelek->SetCellText(TFkv32Tet::cErtek, 1, QStringLiteral("400"));
    other.close();
    items->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(items));
    ExpectPanel(items, 400, 108);
}

TEST_F(TotalsVatTest, TheVatButtonPressedTwiceBuildsOneVatRowAndThePanelShowsTheRowSums)
{
    TFkv32Tet* items = NewItems(1, QStringLiteral("TV000003"));
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("1"), QStringLiteral("1001")});
    // The second press must replace the VAT row of the first. Were it added to, there would be
    // three data rows and the VAT would be counted twice.
    items->AfaBtn->click();
    items->AfaBtn->click();
    EXPECT_EQ(VatRows(items), 1);
    ASSERT_EQ(items->tetelek->DataRowCount(), 2);
    // The VAT is taken from the row instead of being fixed here: 27 % of 1001 is 270.27, and the
    // tolerance of 0.5 also accepts a value rounded to 270. The panel must then match the row
    // exactly.
    const double vat = Value(items, 2);
    EXPECT_NEAR(vat, 270.27, 0.5);
    EXPECT_DOUBLE_EQ(Shown(items->netto), 1001);
    EXPECT_DOUBLE_EQ(Shown(items->ado), vat) << "the VAT row's value, not 27 % computed";
    EXPECT_DOUBLE_EQ(Shown(items->Brutto), 1001 + vat);
}

// A partner is an agricultural small producer by the documents in its user
// fields: then a supplier invoice's row of a compensation article takes the
// compensation code as the VAT rows are built. The demo supplier has a tax
// number, so its producer card counts only beside an entrepreneur card. The
// documents arrive one by one between presses of the VAT button.
TEST_F(TotalsVatTest, AProducersDocumentsGiveTheCompensationCodeToTheRowsOfItsVoucher)
{
    // The compensation settings have to be in place before the form is opened: P0001 is listed as
    // a compensation article, and 101 is the code expected on its row at the end.
    Sysr().ugyffield = true;
    Sysr().kompar = {{QStringLiteral("P0001"), 27}};
    Sysr().kompkont2 = 101;
    InsertFieldDefs({{.Table = "UGYFEL", .Index = 0, .Code = "OIG", .Type = 's', .Max = 20},
                     {.Table = "UGYFEL", .Index = 1, .Code = "ODT", .Type = 's', .Max = 10},
                     {.Table = "UGYFEL", .Index = 2, .Code = "VIG", .Type = 's', .Max = 20}});
    // The new section links each document to the code of a user field defined above. The file is
    // opened for appending to keep its contents, and the text starts with a line break so that the
    // section header stands on a line of its own.
    QFile param(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")));
    ASSERT_TRUE(param.open(QIODevice::Append));
    param.write("\r\n[MEZOGAZDASAGI DOKUMENTUMOK]\r\nostermig=OIG\r\nostermdate=ODT\r\nvallalkig=VIG\r\n");
    param.close();
    // Comes after the file is closed and before the form is opened, so the settings are read again
    // with the added section.
    FreeParamIni();
    TBizfejForm* form = Open(2);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("TV000010"), QStringLiteral("S00001"))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("2"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0001"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cEgysegar, QStringLiteral("1000"));
    Tab(items);
    struct TStep {
        const char* name;
        QByteArray document;  // into the next field: card, valid until, entrepreneur card
        const char* code;
    };
    // The documents add up from step to step. The row keeps code "2" until all three are there:
    // the card and its date do not suffice beside the tax number, and only the entrepreneur card
    // brings 101.
    const TStep steps[] = {
        {"no documents", {}, "2"},
        {"a producer card", "OI-1", "2"},
        {"valid until today, beside the tax number", QDate::currentDate().toString(u"yyyy.MM.dd").toLatin1(), "2"},
        {"and an entrepreneur card", "VI-1", "101"},
    };
    TCtkiegx fields(man().Utkieg(), nullptr);
    // The partner code padded with blanks to the eight bytes of the key, without a terminator.
    const char key[8] = {'S', '0', '0', '0', '0', '1', ' ', ' '};
    int field = 0;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.name);
        // The first step writes nothing, so the field counter moves only with a document: card to
        // field 0, date to field 1, entrepreneur card to field 2.
        if (!step.document.isEmpty()) {
            // The record is read again before each change so that the fields stored by earlier
            // steps survive the Post.
            fields.ReadRecord(key);
            // The key is written to the start of the buffer, so the posted record belongs to the
            // partner even if the read found none.
            std::memcpy(fields.Buffer(), key, sizeof key);
            // The value starts with a length byte, followed by the text: "OI-1" is passed as the
            // byte 4 and four characters.
            fields.SetFieldValue(char(step.document.size()) + step.document, field++);
            ASSERT_TRUE(fields.Post());
        }
        // The same row is judged afresh at each press, so no new voucher is needed between the
        // steps.
        items->AfaBtn->click();
        EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cKod, 1).trimmed(), QString::fromLatin1(step.code)) << Boxes();
    }
    // Sysr() is not part of the fixture object, so the values set above are put back by hand.
    Sysr().ugyffield = false;
    Sysr().kompar.clear();
    Sysr().kompkont2 = 0;
}

TEST_F(TotalsVatTest, WithItemTotalsTwoRowsOfOneArticleNameAndJobNumberBecomeOne)
{
    // The setting is needed only while the VAT button works. It is switched off right after the
    // press, ahead of the ASSERT, so a failure there cannot leave it on.
    Ert().tetelossz = true;
    TFkv32Tet* items = NewItems(1, QStringLiteral("TV000004"));
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("2"), QStringLiteral("100")});
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("1"), QStringLiteral("50")});
    TypeRow(items, {QStringLiteral("SZ001"), QStringLiteral("3"), QStringLiteral("100")});
    items->AfaBtn->click();
    Ert().tetelossz = false;
    ASSERT_EQ(items->tetelek->DataRowCount(), 3) << "two article rows and the VAT row";
    // The third row is merged into the first although P0001 stands between them: quantity 2 + 3 =
    // 5 and value 200 + 300 = 500. P0001 keeps its place as row 2.
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cCkod, 1).trimmed(), QStringLiteral("SZ001"));
    EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(items->tetelek->Cell(TFkv32Tet::cMenny, 1)), 5);
    EXPECT_DOUBLE_EQ(Value(items, 1), 500);
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cCkod, 2).trimmed(), QStringLiteral("P0001"));
    EXPECT_EQ(VatRows(items), 1);
}

TEST_F(TotalsVatTest, AMarginVatVoucherGetsAMarginRowAndItsVatRowPerJobNumber)
{
    TFkv32Tet* items = TypeMarginVoucher();
    items->AfaBtn->click();
    EXPECT_TRUE(boxes_.Boxes().empty()) << Boxes();
    // Nine rows: the four typed, one ordinary VAT row, and a margin row with its VAT row for each
    // of the two job numbers.
    ASSERT_EQ(items->tetelek->DataRowCount(), 4 + 1 + 2 * 2) << Boxes();
    // Rows 1 to 3 are the ones with a job number. Their VAT rate drops to 0 because the tax is
    // charged on the margin instead, while they remain ordinary article rows.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cAfa, row).trimmed().toInt(), 0) << "the sold row's VAT moves";
        EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cTettip, row).trimmed().toInt(), 0);
    }
    // The row without a job number keeps its VAT and gets the ordinary VAT row.
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cTettip, 5).trimmed(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(Value(items, 5), 27);
    // Per job number: the margin row (its movement code, the margin article,
    // value x margin %) and the VAT row paired with that code ("vevő1" =
    // "1/91"), the VAT article at the margin article's rate.
    const struct {
        const char* job;
        // MA-1 adds up its two rows although MA-2 was typed between them: 1000 + 1500 = 2500, 20 %
        // is 500, and 27 % of that is 135. MA-2 gives 10 % of 500, which is 50, with 13.50 VAT.
        double margin, vat;
    } expected[] = {{"MA-1", 2500 * 0.20, 500 * 0.27}, {"MA-2", 500 * 0.10, 50 * 0.27}};
    // The pairs follow the ordinary VAT row in row 5, in the order of the job numbers, each taking
    // two rows.
    int row = 6;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.job);
        const auto cell = [&](int col, int at) { return items->tetelek->Cell(col, at).trimmed(); };
        EXPECT_EQ(cell(TFkv32Tet::cMuszam, row), QString::fromLatin1(e.job));
        EXPECT_EQ(cell(TFkv32Tet::cKod, row), QStringLiteral("1"));
        EXPECT_EQ(cell(TFkv32Tet::cCkod, row), QStringLiteral("ARRES"));
        // The margin percentage is stored as a float, so the values are compared to half a cent
        // and not exactly.
        EXPECT_NEAR(Value(items, row), e.margin, 0.005);
        EXPECT_EQ(cell(TFkv32Tet::cKod, row + 1), QStringLiteral("91"));
        EXPECT_EQ(cell(TFkv32Tet::cCkod, row + 1), QStringLiteral("AFA"));
        EXPECT_EQ(cell(TFkv32Tet::cTettip, row + 1), QStringLiteral("3"));
        EXPECT_NEAR(Value(items, row + 1), e.vat, 0.005);
        row += 2;
    }
    // One ordinary VAT row and one for each job number.
    EXPECT_EQ(VatRows(items), 3);
}

TEST_F(TotalsVatTest, WithoutAVatMovementCodeTheMarginRowsAreDropped)
{
    // The lists that pair a movement code with its VAT code are emptied before the voucher is
    // typed, so no code can be found for a VAT row.
    for (auto& pairs : Sysr().KindLists)
        pairs = {};
    TFkv32Tet* items = TypeMarginVoucher();
    items->AfaBtn->click();
    // The base class has to be named, because this fixture's own Shown, which reads a label, hides
    // the inherited one that looks for a message.
    EXPECT_TRUE(EntryTest::Shown(QStringLiteral("Hiányzó ÁFA kontírozási kód"))) << Boxes();
    // Nothing half-built may stay behind: neither a margin row without its VAT row nor the
    // ordinary VAT row of the row without a job number.
    ASSERT_EQ(items->tetelek->DataRowCount(), 4) << "the typed rows only";
    EXPECT_EQ(VatRows(items), 0);
}

} // namespace
} // namespace entrytest
