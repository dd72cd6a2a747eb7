// What a new row takes from its article on a voucher begun from the menu
// after the demo user's login: the quantity of an article without a base
// quantity, the movement code and job number assigned to its group, the
// summary article's quantity from the rows above it; how
// the value, the rate and the currency value of a currency row follow each
// other.
#include "tests/app/voucherentry/LoggedInFixture.h"

#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/records/articles/ArticleRecord.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QComboBox>
#include <QTest>

namespace entrytest {
namespace {

class RowDefaultsTest : public LoggedInTest {
protected:
    // A customer invoice of the demo customer begun from "FKV32"; its item window.
    TFkv32Tet* NewInvoice(const QString& number)
    {
        if (!LoggedIn())
            return nullptr;
        TBizfejForm* form = RunFkv32(1);
        if (!form || !QTest::qWaitFor([&] { return form->btip->currentIndex() == 1; }))
            return nullptr;
        tables_ = std::make_unique<TTopMan>();
        if (!StartVoucher(form, number, QString::fromLatin1(kCustomer)))
            return nullptr;
        return form->ItemWindow();
    }
    // P0001 copied as a new article of the code, changed by change.
    void PutArticle(const char* code, const std::function<void(schema::CTORZS_Record&)>& change)
    {
        auto article = schema::CTORZS_Record{};
        uint8_t key[255] = {};
        std::memcpy(key, "P0001   ", 8);
        ASSERT_TRUE(tables_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        Put(article.ckod, code);
        change(article);
        InsertRecord(tables_->Ctorzs(), article);
    }
};

TEST_F(RowDefaultsTest, AnArticleWithoutBaseQuantityIsPricedByThePiece)
{
    tables_ = std::make_unique<TTopMan>();
    PutArticle("P0009", [](schema::CTORZS_Record& article) {
        article.alap = 0;
        article.ar = 3500;
    });
    TFkv32Tet* items = NewInvoice(QStringLiteral("SZ000201"));
    ASSERT_NE(items, nullptr) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0009"));
    TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("3"));
    Tab(items);
    TXGrid* grid = items->tetelek;
    const int row = grid->Row();
    EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cEgysegar, row).toDouble(), 3500);
    EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cErtek, row).toDouble(), 10500) << "three pieces of 3500";
}

TEST_F(RowDefaultsTest, AnArticleWithoutBaseQuantityProposesOnePiece)
{
    tables_ = std::make_unique<TTopMan>();
    PutArticle("P0009", [](schema::CTORZS_Record& article) {
        article.alap = 0;
        article.ar = 3500;
    });
    TFkv32Tet* items = NewInvoice(QStringLiteral("SZ000202"));
    ASSERT_NE(items, nullptr) << Boxes();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("P0009"));
    Tab(items);
    TXGrid* grid = items->tetelek;
    EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cMenny, grid->Row()).toDouble(), 1);
    Tab(items);
    EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cErtek, grid->Row()).toDouble(), 3500) << "never silently worth 0";
}

// A new article typed on a row is made on the card as a user makes it:
// name and price typed, the type left as the card proposes it (a
// statistical number, 0) or chosen. Only products and services get a value
// of their own; any other row with a price and a quantity but no value is
// refused and nothing is written, until its value is typed.
TEST_F(RowDefaultsTest, APricedRowOfANewArticleIsNeverPostedAtZero)
{
    struct TCase {
        const char* article;
        int type;  // the card's "Típus:" line, -1 left as proposed
        double computed;
    };
    Sysr().cikkarban = true;
    Sysr().prekodmod = 0;
    TFkv32Tet* items = NewInvoice(QStringLiteral("SZ000206"));
    ASSERT_NE(items, nullptr) << Boxes();
    TXGrid* grid = items->tetelek;
    vouchers::THeader stored{};
    // The demo proposes a product for a new article; a type whose rows are
    // typed is chosen on the card.
    for (const TCase c : {TCase{"UJCIKK06", ArticleTypeLine(0), 0}, TCase{"UJCIKK07", -1, 10500}}) {
        SCOPED_TRACE(c.article);
        if (!grid->Cell(TFkv32Tet::cCkod, grid->Row()).isEmpty())
            items->BtnUj->click();
        TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
        boxes_.Answer(mrYes);
        WhenModal<TCikkForm>([&c](TCikkForm* card) {
            card->cnev->SetText(QStringLiteral("Tételsori új cikk"));
            card->ar->SetText(QStringLiteral("3500"));
            if (c.type >= 0)
                card->isz->SetItemIndex(c.type);
            card->BtnRendbenClick();
        });
        TypeInto(items, TFkv32Tet::cCkod, QString::fromLatin1(c.article));
        Tab(items);
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("3"));
        Tab(items);
        const int row = grid->Row();
        EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cEgysegar, row).toDouble(), 3500) << Boxes();
        EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cErtek, row).toDouble(), c.computed);
        if (c.computed != 0)
            continue;
        items->BtnRendben->click();
        EXPECT_TRUE(Shown(QStringLiteral("Nem lehet nulla értéket rögzíteni (%1 Tételsori új cikk: 0 - Termékjegyzék)")
                              .arg(QString::fromLatin1(c.article))))
            << Boxes();
        EXPECT_FALSE(Stored(1, "SZ000206", stored)) << "nothing written";
        TypeInto(items, TFkv32Tet::cErtek, QStringLiteral("10500"));
        Tab(items);
    }
    items->BtnRendben->click();
    Sysr().cikkarban = false;
    ASSERT_TRUE(Stored(1, "SZ000206", stored)) << Boxes();
    auto written = schema::BIZTET_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, &stored, 12);
    int articleRows = 0;
    for (bool more = tables_->Biztet()->btrv(engine::op::kGetGreaterOrEqual, &written, 0, key);
         more && std::memcmp(&written, &stored, 12) == 0;
         more = tables_->Biztet()->btrv(engine::op::kGetNext, &written, 0, key)) {
        if (written.tettip == 3)
            continue;
        ++articleRows;
        EXPECT_DOUBLE_EQ(written.ertek, 10500) << QByteArray(written.ckod, 8).constData();
    }
    EXPECT_EQ(articleRows, 2);
}

// The demo's consumables group KELLEK has movement code 101 and job number
// M1 assigned; K0001 is one of them, P0001 (group IRODA) has none.
TEST_F(RowDefaultsTest, ARowTakesTheMovementCodeAndJobNumberOfItsArticlesGroup)
{
    struct TCase {
        const char* article;
        const char* code;
        const char* job;
    };
    TFkv32Tet* items = NewInvoice(QStringLiteral("SZ000203"));
    ASSERT_NE(items, nullptr) << Boxes();
    TXGrid* grid = items->tetelek;
    for (const TCase c : {TCase{"K0001", "101", "M1"}, TCase{"P0001", "1", ""}}) {
        SCOPED_TRACE(c.article);
        TypeRow(items, {QString::fromLatin1(c.article), QStringLiteral("2"), QString()});
        const int row = grid->RowCount() - 1;
        EXPECT_EQ(grid->Cell(TFkv32Tet::cKod, row), QString::fromLatin1(c.code));
        EXPECT_EQ(grid->Cell(TFkv32Tet::cMuszam, row), QString::fromLatin1(c.job));
    }
    items->BtnRendben->click();
    vouchers::THeader stored{};
    ASSERT_TRUE(Stored(1, "SZ000203", stored)) << Boxes();
    auto row = schema::BIZTET_Record{};
    uint8_t key[255] = {};
    std::memcpy(key, &stored, 12);
    ASSERT_TRUE(tables_->Biztet()->btrv(engine::op::kGetGreaterOrEqual, &row, 0, key));
    EXPECT_EQ(+row.kod, 101);
    EXPECT_EQ(QByteArray(row.muszam, 12).trimmed(), QByteArray("M1"));
}

// SZ001 sums the weights of the rows above it: the articles' "SUL" formula
// over each row's quantity, 2 x 2.5 + 10 x 0.1.
TEST_F(RowDefaultsTest, TheSummaryArticleSumsTheRowsAboveIt)
{
    tables_ = std::make_unique<TTopMan>();
    InsertFieldDefs({{.Index = 0, .Code = "SUL", .Type = 'r', .Max = 40, .Caption = "Súly"}});
    TCtkiegx fields(tables_->Ctkieg(), nullptr);
    for (const auto& [article, formula] : {std::pair{"P0001   ", "XXX*2.5"}, std::pair{"P0002   ", "XXX*0.1"}}) {
        fields.ReadRecord(article);
        std::memcpy(fields.Buffer(), article, 8);
        fields.SetFieldValue(char(std::strlen(formula)) + QByteArray(formula), 0);
        ASSERT_TRUE(fields.Post());
    }
    TFkv32Tet* items = NewInvoice(QStringLiteral("SZ000205"));
    ASSERT_NE(items, nullptr) << Boxes();
    Sysr().cikkfield = true;
    Tert::TFormulaRow summary;
    summary.First = "SZ001   ";
    summary.Second = "SUL";
    summary.Values[1] = 101;
    Ert().AmountFormulas = {summary};
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("2"), QString()});
    TypeRow(items, {QStringLiteral("P0002"), QStringLiteral("10"), QString()});
    items->BtnUj->click();
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("SZ001"));
    Tab(items);
    TXGrid* grid = items->tetelek;
    EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cMenny, grid->Row()).toDouble(), 6);
    EXPECT_EQ(grid->Cell(TFkv32Tet::cKod, grid->Row()), QStringLiteral("101")) << "the entry's code for invoices";
    Sysr().cikkfield = false;
    Ert().AmountFormulas.clear();
}

TEST_F(RowDefaultsTest, ACurrencyRowsValueRateAndCurrencyValueFollowEachOther)
{
    TFkv32Tet* items = NewInvoice(QStringLiteral("SZ000204"));
    ASSERT_NE(items, nullptr) << Boxes();
    TXGrid* grid = items->tetelek;
    TypeInto(items, TFkv32Tet::cKod, QStringLiteral("1"));
    TypeInto(items, TFkv32Tet::cDeviza, QStringLiteral("EUR"));
    TypeInto(items, TFkv32Tet::cArfolyam, QStringLiteral("400"));
    TypeInto(items, TFkv32Tet::cCkod, QStringLiteral("SZ001"));
    TypeInto(items, TFkv32Tet::cDevertek, QStringLiteral("20"));
    Tab(items);
    const int row = grid->Row();
    EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cErtek, row).toDouble(), 8000) << "20 at 400";
    TypeInto(items, TFkv32Tet::cErtek, QStringLiteral("9000"));
    Tab(items);
    EXPECT_DOUBLE_EQ(grid->Cell(TFkv32Tet::cArfolyam, row).toDouble(), 450) << "9000 for 20";
}

} // namespace
} // namespace entrytest
