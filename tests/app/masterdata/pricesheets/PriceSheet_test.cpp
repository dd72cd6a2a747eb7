// Price maintenance in a sheet, ARLIS opened by its menu code after a
// login: what each kind loads, the save by the kind the sheet was loaded
// with, the partner columns of the selection, the currency columns by
// their headings, the cells that hold no number, the codes that are no
// article, the plan files and the one transaction of a save.
#include "app/exchangewindows/sheetservice/TService.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/masterdata/pricesheets/TArForm3.h"
#include "app/masterdata/pricesheets/TArlisParForm.h"
#include "app/masterdata/pricesheets/rules/PriceSheet.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/controls/TSuperIO.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/sheet/TF1Book6.h"
#include "schema/records/CTORZS.h"
#include "schema/records/ENGTIP.h"
#include "schema/records/SPECAR.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"
#include "tests/app/masterdata/cards/CardsFixture.h"
#include "tests/kit/WhenModal.h"

#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace pricesheet;

// A currency-price file whose inserts fail.
class TPriceSheetFailingInserts : public TTopFile {
public:
    TPriceSheetFailingInserts() : TTopFile(QStringLiteral("adat"), QStringLiteral("ENGTIP07.BDT"), 0, nullptr) {}
    // Refuses inserts alone and passes every other operation to the real table, so a save can
    // still read and look up prices before it fails at its first new currency price.
    bool btrv(uint16_t op, void* data, uint8_t keyNum, void* key) override
    {
        if (op == engine::op::kInsert) {
            // Both the status and the return value report the failure, so a caller that tests
            // either one notices it.
            Status = 5;
            return false;
        }
        return TTopFile::btrv(op, data, keyNum, key);
    }
};

// Seeds a small price database that the tests below count on: row positions, column positions and
// record counts in their checks all follow from the records added in the constructor.
class PriceSheetTest : public CardsTest {
protected:
    PriceSheetTest()
    {
        LoggedIn();
        for (const char* code : {"V00001", "V00002", "V00003", "SZ0001"})
            AddPartner(code);
        // The articles load in code order, so with all of them chosen C001 is sheet row 2, C002
        // row 3 and C003 row 4. The last argument is the code of the group the article belongs to.
        AddArticle("C001", "Alma", 5, 100, "GYUM");
        AddArticle("C002", "Barack", 6, 200, "GYUM");
        AddArticle("C003", "Ceruza", 5, 300, "IRODA");
        // GYUM and IRODA are themselves records of the article table, named as groups by the
        // articles above. They must not appear as rows of a sheet.
        AddArticle("GYUM", "Gyümölcsök", 9, 0, "");
        AddArticle("IRODA", "Irodaszer", 9, 0, "");
        // Only C001 has customer prices and only C002 has a supplier price, so both filled and
        // empty cells can be checked in either sheet.
        for (const auto& [partner, price] : {std::pair{"V00001", 10.0f}, {"V00002", 20.0f}, {"V00003", 30.0f}})
            AddCustomerPrice("C001", partner, price);
        schema::SZALIT_Record line{};
        // Text fields are padded with blanks, not zeros. The fill also covers the numeric fields,
        // where blank bytes are not the number 0, so a number that a test depends on has to be
        // assigned explicitly afterwards.
        std::memset(&line, ' ', sizeof line);
        ledger::PutText(line.cikk, 8, QStringLiteral("C002"));
        line.fo = 0;
        ledger::PutText(line.szallito, 6, QStringLiteral("SZ0001"));
        line.katalog = 7;
        Insert("SZALIT07.BDT", line);
    }

    // Customers and the supplier are made alike, with the code doubling as the name. The sheets
    // tell them apart by the price records that refer to them.
    void AddPartner(const char* code)
    {
        schema::UGYFEL_Record partner{};
        std::memset(&partner, ' ', sizeof partner);
        ledger::PutText(partner.kod, 6, QString::fromLatin1(code));
        ledger::PutText(partner.nev, 40, QString::fromLatin1(code));
        partner.ervenyes = 1;
        partner.kapcs = 16;
        Insert("UGYFEL07.BDT", partner);
    }

    // The name is read as UTF-8 because group names carry accented letters; the codes are plain
    // ASCII, for which Latin-1 is enough.
    void AddArticle(const char* code, const char* name, uint8_t type, float price, const char* group)
    {
        schema::CTORZS_Record article{};
        std::memset(&article, ' ', sizeof article);
        ledger::PutText(article.ckod, 8, QString::fromLatin1(code));
        ledger::PutText(article.cnev, 40, QString::fromUtf8(name));
        ledger::PutText(article.csop1, 8, QString::fromLatin1(group));
        article.isz = type;
        article.stat = 1;
        article.ar = price;
        Insert("CTORZS07.BDT", article);
    }

    void AddCustomerPrice(const char* article, const char* partner, float price)
    {
        schema::VEVOKX_Record line{};
        std::memset(&line, ' ', sizeof line);
        ledger::PutText(line.cikk, 8, QString::fromLatin1(article));
        line.fo = 0;
        ledger::PutText(line.vevo, 6, QString::fromLatin1(partner));
        line.direct = price;
        Insert("VEVOKX07.BDT", line);
    }

    // Returns no value when the record is missing, which keeps "no record" distinct from a stored
    // price of 0; the rule that zero makes no record is tested through this difference.
    std::optional<float> CustomerPrice(const char* article, const char* partner)
    {
        schema::VEVOKX_Record line{};
        // The key is the article padded to 8 characters and the partner padded to 6, 14 in all:
        // "C001" and "V00001" give "C001    V00001".
        const QByteArray key = QByteArray(article).leftJustified(8, ' ') + QByteArray(partner).leftJustified(6, ' ');
        if (!Stored("VEVOKX07.BDT", line, key.constData(), 14, 4))
            return std::nullopt;
        return line.direct;
    }

    // A missing article is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value; the test then goes on with the record as it stands.
    float BasePrice(const char* code)
    {
        schema::CTORZS_Record article{};
        EXPECT_TRUE(Stored("CTORZS07.BDT", article, QByteArray(code).leftJustified(8, ' ').constData(), 8));
        return article.ar;
    }

    // May return null after reporting the failure, so each caller asserts on the result before
    // using it.
    TArForm3* Window()
    {
        auto* form = Run<TArForm3>("ARLIS");
        EXPECT_NE(form, nullptr) << "ARLIS opens the price sheet";
        return form;
    }

    // Loads the sheet of the kind (all articles unless groups are ticked).
    static void Load(TArForm3* form, int kind, const QStringList& tickedGroups = {}, bool groups = false)
    {
        form->ParForm->rgArmod->SetItemIndex(kind);
        form->ParForm->KindChanged(kind);
        // With groups false the article choice is left as it was, not set back to all articles. A
        // test that has loaded by groups must check rbMindenCikk itself before a plain load. Ticks
        // are only added here, never removed.
        if (groups) {
            form->ParForm->rbCikkcsoportok->setChecked(true);
            QTreeWidget* list = form->ParForm->lvCikk;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (tickedGroups.contains(list->topLevelItem(i)->text(0)))
                    list->topLevelItem(i)->setCheckState(0, Qt::Checked);
        }
        form->LoadByChoice();
    }

    // Reads up to the last used column, so comparing with a full list also fails when the sheet
    // has a column too many.
    static QStringList Row(TF1Book6& book, int row)
    {
        QStringList cells;
        for (int col = 1; col <= book.LastCol(); ++col)
            cells << book.Text(row, col).trimmed();
        return cells;
    }

    QTemporaryDir dir_;
};

TEST_F(PriceSheetTest, EachKindLoadsItsHeadingsAndTheChosenArticles)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    TF1Book6& book = form->Book();
    Load(form, kArticlePrices);
    EXPECT_EQ(Row(book, 1), QStringList({"Kód", "Megnevezés", "Bázis ár", "Ár 1", "Ár 2", "Ár 3"}));
    // The heading row plus C001, C002 and C003; the two group records are left out.
    EXPECT_EQ(book.LastRow(), 4) << "products and services only";
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("C001"));
    EXPECT_DOUBLE_EQ(book.Number(2, 3), 100);
    EXPECT_EQ(book.ColWidthTwips(1), 963);
    EXPECT_EQ(book.ColWidthTwips(2), 4280);

    Load(form, kArticlePrices, {}, true);
    EXPECT_EQ(book.LastRow(), 1) << "groups with none ticked load no row";
    form->ParForm->rbMindenCikk->setChecked(true);
    Load(form, kArticlePrices, {"IRODA"}, true);
    EXPECT_EQ(book.LastRow(), 2);
    EXPECT_EQ(book.Text(2, 1), QStringLiteral("C003"));
    // Load does not touch this button when no groups are asked for. Without the reset the customer
    // sheet could still be limited to IRODA, and row 2 would be C003 instead of C001.
    form->ParForm->rbMindenCikk->setChecked(true);

    Load(form, kCustomerPrices);
    EXPECT_EQ(Row(book, 1), QStringList({"Kód", "Megnevezés", "V00001", "V00002", "V00003"}));
    // Partner columns start at 3, so column 4 is V00002. Row 2 is C001 with its price of 20; row 3
    // is C002, which has no customer record and shows 0.
    EXPECT_DOUBLE_EQ(book.Number(2, 4), 20);
    EXPECT_DOUBLE_EQ(book.Number(3, 4), 0);
    Load(form, kSupplierPrices);
    EXPECT_EQ(Row(book, 1), QStringList({"Kód", "Megnevezés", "SZ0001"}));
    EXPECT_DOUBLE_EQ(book.Number(3, 3), 7);
    form->close();
}

TEST_F(PriceSheetTest, TenAlternativeCurrenciesGiveTenColumnsAndABlankOneEndsThem)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    const struct {
        int blankFrom;  // the first blank altdev, 10 for none
        int columns;
    } cases[] = {{10, 10}, {3, 3}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blankFrom);
        // For blankFrom 3 the entries are "D0 ", "D1 " and "D2 ", followed by seven blank ones.
        // They change while the window stays open, so each load has to read them afresh.
        for (int n = 0; n < 10; ++n)
            Sysr().altdev[size_t(n)] = n < c.blankFrom ? QByteArray("D") + QByteArray::number(n) + ' ' : "   ";
        Load(form, kCurrencyPrices);
        // The base price stands in the first price column and the currencies follow it, so no
        // currencies leave exactly kFirstPriceCol columns and three add three more.
        EXPECT_EQ(form->Book().LastCol(), kFirstPriceCol + c.columns);
    }
    form->close();
}

TEST_F(PriceSheetTest, AKindOneSaveWritesTheSelectedPartnerColumnsOnlyAndZeroMakesNoRecord)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    TF1Book6& book = form->Book();
    Load(form, kCustomerPrices);
    book.SetNumber(2, 3, 11);  // V00001, outside the selection
    book.SetNumber(2, 4, 21);
    book.SetNumber(2, 5, 31);
    book.SetNumber(4, 5, 0);   // C003 for V00003: stays without a record
    book.SetNumber(3, 4, 5);   // C002 for V00002: a new record
    // Rows 2 to 4 and columns 4 to 5, that is V00002 and V00003. The edit to V00001 in column 3
    // stays in the sheet but must not reach the table, so its price is still 10 afterwards.
    book.SetSelection(2, 4, 4, 5);
    form->BtnSaveClick();
    EXPECT_EQ(LastText(), QStringLiteral("Vevôhöz rendelt ár kerül módosításra"));
    EXPECT_EQ(CustomerPrice("C001", "V00001"), 10.0f);
    EXPECT_EQ(CustomerPrice("C001", "V00002"), 21.0f);
    EXPECT_EQ(CustomerPrice("C001", "V00003"), 31.0f);
    EXPECT_EQ(CustomerPrice("C002", "V00002"), 5.0f);
    EXPECT_EQ(CustomerPrice("C003", "V00003"), std::nullopt);
    schema::VEVOKX_Record made{};
    // The record made for a new price must have its other fields initialised: numbers at 0 and
    // text filled with blanks, not left with stray bytes.
    ASSERT_TRUE(Stored("VEVOKX07.BDT", made, "C002    V00002", 14, 4));
    EXPECT_EQ(made.fo, 0);
    EXPECT_EQ(made.katalog, 0);
    EXPECT_EQ(QByteArray(made.szkod, 15), QByteArray(15, ' '));
    form->close();
}

TEST_F(PriceSheetTest, ASheetIsSavedByTheKindItWasLoadedWith)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    TF1Book6& book = form->Book();
    Load(form, kArticlePrices);
    book.SetNumber(2, 3, 111);   // C001's base price
    book.SetNumber(2, 5, 22);    // its special price 2
    book.SetText(3, 3, QStringLiteral("sok"));  // C002: no number
    // The code replaces C003 in row 4, so the 99 typed into that row belongs to an unknown article
    // and must not create a special price record.
    book.SetText(4, 1, QStringLiteral("NINCS"));  // no article
    book.SetNumber(4, 4, 99);
    // The choice is changed after loading, without loading again. The save must still write
    // article prices; if it followed the radio group, it would write these columns as supplier
    // prices.
    form->ParForm->rgArmod->SetItemIndex(kSupplierPrices);
    const auto suppliersBefore = Dump("SZALIT07.BDT", sizeof(schema::SZALIT_Record));
    form->BtnSaveClick();
    // The check keeps the index below from wrapping round when there are fewer than two boxes. The
    // box before the last announces what is being saved, and the last one reports the cell that
    // held no number.
    ASSERT_GE(boxes_.Boxes().size(), 2u);
    EXPECT_EQ(boxes_.Boxes()[boxes_.Boxes().size() - 2].Text, QStringLiteral("Cikktörzs, bázisár kerül módosításra"));
    EXPECT_EQ(LastText(), QStringLiteral("Nem szám, az ár nem változott (C002: Bázis ár)"));
    EXPECT_FLOAT_EQ(BasePrice("C001"), 111);
    EXPECT_FLOAT_EQ(BasePrice("C002"), 200) << "its cell held no number";
    schema::SPECAR_Record prices{};
    ASSERT_TRUE(Stored("SPECAR.BDT", prices, "C001    ", 8));
    // The special prices stand in columns 4 to 6 and map to ar[0] to ar[2], so the 22 typed into
    // column 5 is ar[1].
    EXPECT_FLOAT_EQ(prices.ar[1], 22);
    EXPECT_FALSE(Stored("SPECAR.BDT", prices, "NINCS   ", 8)) << "a code that is no article writes nothing";
    EXPECT_FALSE(Stored("SPECAR.BDT", prices, "C002    ", 8)) << "zeros make no record";
    EXPECT_EQ(Dump("SZALIT07.BDT", sizeof(schema::SZALIT_Record)), suppliersBefore);
    form->close();
}

TEST_F(PriceSheetTest, RowsOutOfCodeOrderFindTheirOwnArticles)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    TF1Book6& book = form->Book();
    Load(form, kArticlePrices);
    const struct {
        const char* code;
        double price;
    } rows[] = {{"C003", 301}, {"C001", 101}, {"NINCS", 9}, {"C002", 201}, {"C001", 102}, {"C0015", 7}, {"C002", 202}};
    int row = 2;
    for (const auto& r : rows) {
        book.SetText(row, 1, QString::fromLatin1(r.code));
        for (int col = 3; col <= 6; ++col)
            book.SetNumber(row, col, col == 3 ? r.price : 0);
        ++row;
    }
    form->BtnSaveClick();
    EXPECT_FLOAT_EQ(BasePrice("C001"), 102) << "the later row of a code written twice";
    EXPECT_FLOAT_EQ(BasePrice("C002"), 202);
    EXPECT_FLOAT_EQ(BasePrice("C003"), 301);
    EXPECT_FLOAT_EQ(BasePrice("GYUM"), 0);
    schema::CTORZS_Record none{};
    EXPECT_FALSE(Stored("CTORZS07.BDT", none, "C0015   ", 8));
    form->close();
}

TEST_F(PriceSheetTest, CurrencyPricesGoUnderTheCurrencyTheirHeadingNames)
{
    Sysr().altdev = {"EUR", "USD", "   ", "", "", "", "", "", "", ""};
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    TF1Book6& book = form->Book();
    // The partner and the dates are entered before loading because a sheet is saved with the
    // choice it was loaded with.
    form->ParForm->SioUgyfel->SetText(QStringLiteral("V00001"));
    form->ParForm->SioTol->SetText(QStringLiteral("2007.01.01"));
    form->ParForm->SioIg->SetText(QStringLiteral("2007.12.31"));
    Load(form, kCurrencyPrices);
    EXPECT_EQ(Row(book, 1), QStringList({"Kód", "Megnevezés", "Bázis ár", "EUR", "USD"}));
    // The columns swapped by their headings: the price follows the heading.
    book.SetText(1, 4, QStringLiteral("USD"));
    // Column 4 was loaded as EUR and column 5 as USD. After the swap the 1.5 in column 4 must be
    // stored under USD and the 0.4 in column 5 under EUR.
    book.SetText(1, 5, QStringLiteral("EUR"));
    book.SetNumber(2, 4, 1.5);
    book.SetNumber(2, 5, 0.4);
    form->BtnSaveClick();
    const auto price = [this](const char* currency) -> std::optional<float> {
        schema::ENGTIP_Record record{};
        // The length 3 is given explicitly because the bytes end in a zero, at which a plain
        // string conversion would stop and shorten the key.
        QByteArray key = QByteArray("V00001C001    ") + QByteArray("\xFF\xFF\x00", 3) + currency;
        if (!Stored("ENGTIP07.BDT", record, key.constData(), key.size()))
            return std::nullopt;
        // The start date is stored as three bytes, the year counted from 2000, then month and day:
        // 2007.01.01 becomes 7, 1, 1.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record.dtol), 3), QByteArray("\x07\x01\x01", 3));
        return record.engedm;
    };
    EXPECT_EQ(price("USD"), 1.5f);
    EXPECT_EQ(price("EUR"), 0.4f);
    EXPECT_EQ(price("HUF"), std::nullopt);

    // A heading that names no alternative currency refuses the whole save.
    book.SetText(1, 5, QStringLiteral("GBP"));
    // A valid base price is changed in the same save, so C001 still being 100 shows that one bad
    // heading holds back the good cells too.
    book.SetNumber(2, 3, 555);
    form->BtnSaveClick();
    EXPECT_EQ(LastText(), QStringLiteral("Az oszlop fejléce nem alternatív deviza (GBP)"));
    EXPECT_FLOAT_EQ(BasePrice("C001"), 100);
    form->close();
}

TEST_F(PriceSheetTest, AFailedSaveLeavesEveryPriceTableAsItWas)
{
    Sysr().altdev = {"EUR", "", "", "", "", "", "", "", "", ""};
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    form->ParForm->SioUgyfel->SetText(QStringLiteral("V00001"));
    Load(form, kCurrencyPrices);
    TF1Book6& book = form->Book();
    book.SetNumber(2, 3, 123);  // written before the currency price fails
    book.SetNumber(2, 4, 2);
    // Taken after the load and just before the save, so any difference found later comes from the
    // save alone.
    const auto before = StoreCopy();
    TTopFile ctorzs(QStringLiteral("adat"), QStringLiteral("CTORZS07.BDT"), 0, nullptr);
    TTopFile specar(QStringLiteral("adat"), QStringLiteral("SPECAR.BDT"), 0, nullptr);
    TTopFile vevokx(QStringLiteral("adat"), QStringLiteral("VEVOKX07.BDT"), 0, nullptr);
    TTopFile szalit(QStringLiteral("adat"), QStringLiteral("SZALIT07.BDT"), 0, nullptr);
    TTopFile ugyfel(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
    // SaveSheet is called directly, not through the button, so that this file can take the place
    // of the currency price table while the others are real.
    TPriceSheetFailingInserts engtip;
    TSheetChoice loaded = form->ParForm->Choice();
    loaded.Currencies = AlternativeCurrencies();
    EXPECT_THROW(SaveSheet(book, {&ctorzs, &specar, &vevokx, &szalit, &engtip, &ugyfel}, loaded, 1, 1, 1, {7, 3, 10}),
                 EBorvikaException);
    // The base price 123 had already been written when the insert failed, so an unchanged store
    // means that the write was rolled back.
    EXPECT_EQ(ChangedSince(before), "");
    form->close();
}

TEST_F(PriceSheetTest, TheDecimalCountIsKeptWithThePlacementAndFormatsThePrices)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Decimals(), 2) << "without a placement";
    // The handler is set up before the menu call because the dialog is modal: MnuTizedClick does
    // not return until it is closed.
    WhenModal<QDialog>([](QDialog* dialog) {
        auto* count = dialog->findChild<QSpinBox*>(QStringLiteral("UpDown"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->value(), 2);
        count->setValue(3);
        dialog->accept();
    });
    form->MnuTizedClick();
    form->move(40, 50);
    form->close();
    // The stored value is 17 bytes long, with the decimal count in the last one, at index 16.
    // Closing the window is what writes it, so it is read only after close.
    QByteArray placement(17, '\0');
    ASSERT_TRUE(PrfStd().RegReadBinary(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("ArForm3"), placement.data(),
                                       quint16(placement.size())));
    EXPECT_EQ(placement[16], 3);

    TArForm3* again = Window();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Decimals(), 3);
    Load(again, kArticlePrices);
    const QString price = again->Book().Text(2, 3);
    // The separator comes from the locale, so the expected text is 100.000 or 100,000 depending on
    // where the test runs.
    EXPECT_EQ(price, QStringLiteral("100") + QLocale().decimalPoint() + QStringLiteral("000"));
    again->close();
}

TEST_F(PriceSheetTest, ThePartnerChosenInTheListHeadsTheSingleSelectedColumn)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    Load(form, kCustomerPrices);
    TF1Book6& book = form->Book();
    // An ASSERT in here leaves only the lambda, not the test. The form is made active again before
    // returning, so that the next choice starts from the same state.
    const auto choose = [&] {
        form->BtnLista1->click();
        auto* list = form->findChild<TUgyfLis*>();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible());
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
        list->BtnRendben->click();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    };
    book.SetSelection(1, 4, 3, 5);
    choose();
    EXPECT_EQ(book.Text(1, 4), QStringLiteral("V00002")) << "two columns: no heading changes";
    // One column, with rows 2 and 3 selected: the heading in row 1 is replaced although it lies
    // outside the selection.
    book.SetSelection(2, 4, 3, 4);
    choose();
    // Polled, since the heading need not have changed yet when the click returns. SZ0001 is the
    // partner the list offers without any row being picked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return book.Text(1, 4) == QStringLiteral("SZ0001"); }))
        << book.Text(1, 4).toStdString();
    EXPECT_EQ(book.Text(1, 5), QStringLiteral("V00003"));
    form->close();
}

TEST_F(PriceSheetTest, TheTableIsCustomisedOnACopyTakenBackOnlyWithRendben)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    Load(form, kArticlePrices);
    TF1Book6& book = form->Book();
    // The cancelled case must come first: it expects the heading as loaded, which the confirmed
    // case replaces.
    const struct {
        bool confirm;
        const char* heading;  // of column 3 afterwards
    } cases[] = {{false, "Bázis ár"}, {true, "Listaár"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirm);
        WhenModal<TService>([&](TService* service) {
            TF1Book6& copy = service->WorkBook();
            EXPECT_EQ(copy.Text(2, 1), QStringLiteral("C001"));
            // The copy has no fixed rows, while the sheet itself must still have its one fixed
            // heading row after either way of closing.
            EXPECT_EQ(copy.FixedRows(), 0);
            copy.SetText(1, 3, QStringLiteral("Listaár"));
            EXPECT_EQ(book.Text(1, 3), QStringLiteral("Bázis ár")) << "a copy";
            (c.confirm ? service->BtnRendben : service->BtnPardon)->click();
        });
        form->MnuTabClick();
        EXPECT_EQ(book.Text(1, 3), QString::fromUtf8(c.heading));
        EXPECT_EQ(book.FixedRows(), 1);
    }
    form->close();
}

TEST_F(PriceSheetTest, APlanGetsTheExtensionOfItsEntryAndReadsBack)
{
    TArForm3* form = Window();
    ASSERT_NE(form, nullptr);
    Load(form, kArticlePrices);
    const struct {
        int entry;
        const char* typed;
        // The entry alone decides the extension: a missing one is added ("terv" with entry 1 gives
        // "terv.vts") and a different one is replaced ("terv.xls" with entry 3 gives "terv.txt").
        const char* written;
    } cases[] = {{3, "terv.xls", "terv.txt"}, {1, "terv", "terv.vts"}, {2, "terv.txt", "terv.xls"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(form->SavePlan(dir_.filePath(QString::fromLatin1(c.typed)), c.entry));
        const QString written = dir_.filePath(QString::fromLatin1(c.written));
        ASSERT_TRUE(QFile::exists(written));
        TArForm3* other = Window();
        ASSERT_NE(other, nullptr);
        // The plan is loaded under the name actually written, not the one typed, and the first
        // article row shows that both code and price survive each format.
        ASSERT_TRUE(other->LoadPlan(written));
        EXPECT_EQ(other->Book().Text(2, 1), QStringLiteral("C001"));
        EXPECT_DOUBLE_EQ(other->Book().Number(2, 3), 100);
        other->close();
    }
    EXPECT_FALSE(form->SavePlan(dir_.filePath(QStringLiteral("regi.vts")), 7)) << "the old formats are not offered";
    form->close();
}

} // namespace
