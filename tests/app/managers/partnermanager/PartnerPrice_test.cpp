// The price sheet page over a company's articles, partner and discount
// rules: the rows "Á&rlista" writes, the workbook files it reads and
// writes, and the price it shows against the one the item window takes.
#include "app/managers/partnermanager/PartnerPricePage.h"

#include "app/picklists/articles/TCikkLista.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/procedures/TWUgystd.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/ll/TllProcessBar.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/SheetFileFilters.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/vouchers/PriceFixture.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/WhenModal.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTest>

namespace {

using pricetest::Put;
using ArticleRecord = schema::CTORZS_Record;

// Drives the price sheet page through its own controls and compares the cells of its book with
// rows spelled out in the tests. The fixture fills a company with one partner and six articles,
// and sets the global company and system settings that the results depend on. A test first writes
// the breaks, then starts the list, then reads the rows, because the list takes its quantities
// from the break row at the click. The item window's calculation, run on the same records, serves
// as a second source for the prices. File tests write into the company folder and read back
// through another page or book.
constexpr int kShownColumns = 12;

class PartnerPriceTest : public pricetest::PriceTest {
protected:
    void SetUp() override
    {
        TestApplication();
        PriceTest::SetUp();
        // Copied after the base set-up, so TearDown puts back the company record as the base class
        // left it, without the calendar business year set below.
        savedCompany_ = OwnCompanyRecord();
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        savedTckod_ = Sysr().tckod;
        // TC is the system article and is also added below as kind 5: the list without an article
        // has to leave it out although its kind fits.
        Sysr().tckod = "TC";
        savedPriceDecimals_ = Sysr().kpartiz;
        Sysr().kpartiz = 2;
        partner_ = AddPartner("P1");
        // A1 is a member of G1 by its first group, A3 by its first two.
        AddKind("A1", 100, 5, 27, "G1");
        // A2 costs 0, which shows a row without a discount. G1 and X0, of kinds 9 and 0, are there
        // to stay out of the list without an article.
        AddKind("A2", 0, 5, 27);
        AddKind("A3", 50, 6, 27, "G1", "G1");
        AddKind("TC", 10, 5, 27);
        AddKind("G1", 0, 9, 0);
        AddKind("X0", 10, 0, 27);
        page_ = std::make_unique<TPartnerPricePage>(Context(), nullptr);
        page_->LoadPartner(partner_);
    }
    void TearDown() override
    {
        // The page goes while the settings it was built under still stand, and before the members
        // whose addresses Context() gave it.
        page_.reset();
        Sysr().tckod = savedTckod_;
        Sysr().kpartiz = savedPriceDecimals_;
        OwnCompanyRecord() = savedCompany_;
    }

    // The kind decides whether the list without an article takes the record, and the VAT rate is
    // what turns 100 into 127 in a gross list.
    ArticleRecord AddKind(const char* code, float price, uint8_t kind, uint8_t vat, const char* group1 = "",
                          const char* group2 = "")
    {
        ArticleRecord article = Article(code, price, group1, group2);
        article.isz = kind;
        article.afa = vat;
        article.alap = 1;
        InsertRecord(man_.Ctorzs(), article);
        return article;
    }
    // The partner's discount head with quantity breaks (10 pieces: 5 %) and
    // value breaks (5 000: 10 %) for A1.
    void AddBreakRules()
    {
        auto head = Zero<schema::UGYFEN_Record>();
        Put(head.ugyf, 6, "P1");
        // The bits 2 and 16 match the kinds of the two rules below: 2 counts pieces, 16 looks at
        // the value.
        head.engjel = 2 | 16;
        head.stat = 6;
        InsertRecord(man_.Ugyfen(), head);
        AddRule("P1", "A1", 2, 1, 10, 5);
        AddRule("P1", "A1", 16, 1, 5000, 10);
    }
    // Fills the break row from column 3 in steps of three, so {1, 10, 100} lands in C6, F6 and I6.
    // Cells beyond the given quantities are not touched: on a used page, older breaks to the right
    // would still count.
    void Breaks(std::initializer_list<double> quantities)
    {
        int col = TPartnerPricePage::FirstBreakCol;
        for (const double quantity : quantities) {
            page_->Book().SetNumber(TPartnerPricePage::BreakRow, col, quantity);
            col += TPartnerPricePage::ColumnsPerBreak;
        }
    }
    // The gross box is set on each call, so a choice made by an earlier list does not carry over.
    void List(const QString& article, bool gross = false)
    {
        page_->ArCikk->SetText(article);
        page_->ChkBrutto->setChecked(gross);
        page_->BtnArLista->click();
    }
    // The rows from 7 on, cells joined by "|", trailing empty cells left out.
    static QStringList Rows(TF1Book6& book)
    {
        QStringList rows;
        // When the last used row lies above the first price row the result is an empty list, which
        // is what the unknown code NINCS expects.
        for (int row = TPartnerPricePage::FirstPriceRow; row <= book.LastRow(); ++row) {
            QStringList cells;
            // Twelve columns take in code, name, three breaks of three cells and the first cell of
            // a fourth, so a break too many would show at the end of the row.
            for (int col = 1; col <= kShownColumns; ++col) {
                const TSheetValue value = book.Value(row, col);
                // Ten significant digits hide binary rounding: 127 less 10 % prints as 114.3.
                cells << (value.Type == TSheetValue::Kind::Number ? QString::number(value.Number, 'g', 10)
                                                                   : value.Text);
            }
            // An empty cell between filled ones stays and shows as "||", like the discount of A2
            // at its first break.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            rows << cells.join(u'|');
        }
        return rows;
    }
    QStringList Rows() { return Rows(page_->Book()); }
    // The item window's unit price of a row of the article and quantity for
    // the partner on a fresh invoice of today.
    double ItemWindowPrice(const char* code, double quantity)
    {
        ArticleRecord article{};
        uint8_t key[255] = {};
        // The article key is the code filled up with blanks to 8 bytes: "A1" is followed by six of
        // them.
        std::memcpy(key, QByteArray(code).leftJustified(8, ' ').constData(), 8);
        // An ASSERT cannot stand here, because it returns without a value and this function
        // returns a double.
        EXPECT_TRUE(man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        vouchers::THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), header, true);
        header.btip = 1;
        vouchers::TDiscountEntries bonus;
        // The value handed over is list price times quantity, and the value break is measured by
        // it: 49 pieces make 4 900 and stay at 5 %, while 50 make 5 000 and get 10 %, though at
        // the reduced 95 they would come to just 4 750.
        return vouchers::WUgystd().CalcItemPrice(article, header, partner_, schema::MOZGAS_Record{}, float(quantity),
                                                 double(article.ar) * quantity,
                                                 vouchers::TPriceFiles::Of(data_.TopMan), nullptr, bonus);
    }
    QString File(const char* name) const { return QDir(installation_.CompanyDir()).filePath(QString::fromLatin1(name)); }

    // The context holds addresses of fixture members, so a page built from it must not outlive the
    // fixture.
    TPartnerManagerContext Context() { return {&data_, &ownTables_, &texts_}; }

    TDMFkw32 data_;
    TTopMan ownTables_;
    QStringList texts_;
    schema::UGYFEL_Record partner_{};
    std::unique_ptr<TPartnerPricePage> page_;
    QByteArray savedTckod_;
    std::uint8_t savedPriceDecimals_ = 0;
    TOwnCompanyRecord savedCompany_;
};

// A break's three cells are list price, partner's price and discount in percent. Ten pieces of A1
// give 100, 95, 5; a hundred are worth 10 000, pass the value break and give 100, 90, 10.
TEST_F(PartnerPriceTest, ThePriceListWritesARowPerArticleWithThreeCellsPerBreak)
{
    AddBreakRules();
    const struct {
        const char* Name;
        std::initializer_list<double> Breaks;
        const char* Article;
        bool Gross;
        QStringList Rows;
    } cases[] = {
        {"breaks in C6, F6 and I6", {1, 10, 100}, "A1", false, {"A1|A1|100|100|0|100|95|5|100|90|10"}},
        {"an empty C6", {}, "A1", false, {"A1|A1"}},
        {"a zero in F6 ends the breaks", {1, 0, 100}, "A1", false, {"A1|A1|100|100|0"}},
        {"list price 0: no discount", {1, 10}, "A2", false, {"A2|A2|0|0||0|0"}},
        {"gross with 27 %", {1, 100}, "A1", true, {"A1|A1|127|127|0|127|114.3|10"}},
        {"a group head lists its groups, A3 of two groups twice", {1}, "G1", false,
         {"A1|A1|100|100|0", "A3|A3|50|50|0", "A3|A3|50|50|0"}},
        {"no article: kinds 5 and 6 without the system article", {1}, "", false,
         {"A1|A1|100|100|0", "A2|A2|0|0", "A3|A3|50|50|0"}},
        {"a code that is no article", {1}, "NINCS", false, {}},
    };
    for (const auto& c : cases) {
        // Each case needs a new page, since the breaks of the case before would otherwise remain
        // in the cells that this one leaves unwritten.
        page_ = std::make_unique<TPartnerPricePage>(Context(), nullptr);
        page_->LoadPartner(partner_);
        Breaks(c.Breaks);
        List(QString::fromLatin1(c.Article), c.Gross);
        EXPECT_EQ(Rows(), c.Rows) << c.Name;
        // A finished list has to set the progress bar back to its start, also when it wrote no
        // row.
        EXPECT_EQ(page_->ProcessBar1->Position(), page_->ProcessBar1->Min()) << c.Name;
    }
}

TEST_F(PartnerPriceTest, TheBreakPriceIsTheItemWindowsPriceForThePartnerAndQuantity)
{
    AddBreakRules();
    const double breaks[] = {1, 9, 10, 49, 50, 100};
    Breaks({1, 9, 10, 49, 50});
    // The sixth break is placed by its plain column number: 3 + 5 * 3 = 18.
    page_->Book().SetNumber(TPartnerPricePage::BreakRow, 18, 100);
    List(QStringLiteral("A1"));
    // Starts at the second cell of the first break, the partner's price, and so visits columns 4,
    // 7, 10 and on to 19.
    int col = TPartnerPricePage::FirstBreakCol + 1;
    for (const double quantity : breaks) {
        // As the item window shows it: in the price decimals.
        EXPECT_DOUBLE_EQ(page_->Book().Number(TPartnerPricePage::FirstPriceRow, col),
                         TPrfStdNumbers::RoundTo(ItemWindowPrice("A1", quantity), Sysr().kpartiz))
            << quantity;
        col += TPartnerPricePage::ColumnsPerBreak;
    }
    // The rules do apply: ten pieces and a value of 5 000 each lower the price.
    EXPECT_DOUBLE_EQ(ItemWindowPrice("A1", 9), 100);
    EXPECT_DOUBLE_EQ(ItemWindowPrice("A1", 10), 95);
    // Fifty pieces meet both rules, yet the price is 90: the 10 % of the value break applies
    // alone, and the 5 % for pieces is not added.
    EXPECT_DOUBLE_EQ(ItemWindowPrice("A1", 50), 90);
}

TEST_F(PartnerPriceTest, ASecondListClearsTheRowsOfTheFirst)
{
    Breaks({1});
    List(QString());
    ASSERT_EQ(Rows().size(), 3);
    // This text sits in the row just above the first price row and marks where clearing must stop.
    // The break in C6 has to survive as well, or the row of A3 would come out without price cells.
    page_->Book().SetText(TPartnerPricePage::BreakRow, 1, QStringLiteral("Árlista"));
    List(QStringLiteral("A3"));
    EXPECT_EQ(Rows(), QStringList({"A3|A3|50|50|0"}));
    EXPECT_EQ(page_->Book().Text(TPartnerPricePage::BreakRow, 1), QStringLiteral("Árlista"));
}

TEST_F(PartnerPriceTest, ASheetWrittenAsXlsxReadsBackAlike)
{
    Breaks({1, 10});
    List(QString());
    const QStringList written = Rows();
    // The name is given without an ending; format 2 adds ".xls".
    ASSERT_TRUE(page_->WriteWorkbook(File("arlap"), 2));  // "FileExcel 97, 2000"
    ASSERT_TRUE(QFile::exists(File("arlap.xls")));

    // Reading into a second page makes sure that the rows compared come from the file and not from
    // the sheet that was written.
    TPartnerPricePage reader(Context(), nullptr);
    ASSERT_TRUE(reader.ReadWorkbook(File("arlap.xls")));
    EXPECT_EQ(Rows(reader.Book()), written);
    EXPECT_EQ(reader.Book().Number(TPartnerPricePage::BreakRow, 6), 10);
    EXPECT_FALSE(reader.Book().ShowGridLines());
    EXPECT_FALSE(reader.Book().ShowRowHeading());
    EXPECT_FALSE(reader.Book().ShowColHeading());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(PartnerPriceTest, TheSaveDialogWritesTheChosenFormatAndRefusesTheOldOnes)
{
    Breaks({1});
    List(QStringLiteral("A1"));
    const QStringList filters = sheetfilters::DialogFilters();
    const auto save = [&](int entry, const char* name) {
        // Set up before the click, because the modal dialog holds the click until it is closed.
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            // Format entries count from 1, the filter list from 0.
            dialog->selectNameFilter(filters[entry - 1]);
            dialog->selectFile(File(name));
            // QFileDialog declares accept() protected, so it is called through QDialog, where it
            // is public; being virtual, it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
        page_->BtnSave->click();
    };
    save(1, "sajat");
    TF1Book6 native;
    EXPECT_EQ(native.Read(File("sajat.vts")), SheetFileNative);
    EXPECT_EQ(Rows(native), Rows());
    save(3, "szoveg");
    EXPECT_TRUE(QFile::exists(File("szoveg.txt")));
    EXPECT_TRUE(boxes_.Boxes().empty());

    for (const int old : {7, 8}) {
        save(old, "regi");
        ASSERT_FALSE(boxes_.Boxes().empty()) << old;
        // In the second round the box of the first is still in the list, so the filter's text and
        // the final count of two are what show that each format was refused by a message of its
        // own.
        EXPECT_TRUE(boxes_.LastBox().Text.contains(filters[old - 1])) << old;
    }
    EXPECT_EQ(boxes_.Boxes().size(), 2u);
    EXPECT_FALSE(QFile::exists(File("regi.vts")));
    EXPECT_FALSE(QFile::exists(File("regi.xls")));
}

TEST_F(PartnerPriceTest, AStoredWorkbookThatCannotBeReadIsToldAndLeavesAnEmptySheet)
{
    installation_.WriteFile(File("serult.xls"), QByteArray("PK\x03\x04 no package here", 24));
    // The size is passed because the data begins with a zero byte, at which a plain C string would
    // end.
    installation_.WriteFile(File("kep.bin"), QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07", 8));
    for (const char* name : {"nincs.vts", "serult.xls", "kep.bin"}) {
        const size_t before = boxes_.Boxes().size();
        TPartnerPricePage page(Context(), nullptr);
        page.OpenStoredWorkbook(File(name));
        // A missing file and one of no known format are both told in exactly one box.
        EXPECT_EQ(boxes_.Boxes().size(), before + 1) << name;
        EXPECT_EQ(page.Book().LastRow(), 0) << name;
        EXPECT_EQ(page.WorkbookFileName(), File(name)) << name;  // the setting stays the user's
    }

    // The counterpart: a readable file opens without a box and brings back the 10 in F6.
    Breaks({1, 10});
    ASSERT_TRUE(page_->WriteWorkbook(File("jo"), 1));
    TPartnerPricePage page(Context(), nullptr);
    const size_t before = boxes_.Boxes().size();
    page.OpenStoredWorkbook(File("jo.vts"));
    EXPECT_EQ(boxes_.Boxes().size(), before);
    EXPECT_EQ(page.Book().Number(TPartnerPricePage::BreakRow, 6), 10);
}

TEST_F(PartnerPriceTest, LeavingCikkNamesTheArticleOrRefusesACodeThatIsNone)
{
    const struct {
        const char* Typed;
        bool Accepted;
        const char* PostScript;
    } cases[] = {{"A3", true, "A3"}, {"NINCS", false, ""}, {"", true, ""}};
    for (const auto& c : cases) {
        // Blanked before each code, so the name compared below was not left by the round before.
        page_->ArCikk->SetPostScript(QString());
        page_->ArCikk->SetText(QString::fromLatin1(c.Typed));
        const size_t before = boxes_.Boxes().size();
        EXPECT_EQ(page_->ArCikkExit(), c.Accepted) << c.Typed;
        EXPECT_EQ(page_->ArCikk->PostScript(), QString::fromLatin1(c.PostScript)) << c.Typed;
        EXPECT_EQ(boxes_.Boxes().size(), before + (c.Accepted ? 0 : 1)) << c.Typed;
    }
    // The last round opens no box, so the latest one is still that of NINCS.
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A cikk hiányzik a törzsből (NINCS)")));
}

TEST_F(PartnerPriceTest, TheArticleChosenInTheListIsTakenIntoCikkOnce)
{
    // What the list reads beside the articles.
    CreateCompanyTables(installation_, QStringLiteral("07"),
                        {QStringLiteral("FOGLAL.BDT"), QStringLiteral("AKESZL.BDT"), QStringLiteral("CTKIEG.BDT")});
    EXPECT_FALSE(page_->ArticlePicked());
    page_->BtnLista2->click();
    auto* list = page_->findChild<TCikkLista*>();
    ASSERT_NE(list, nullptr);
    // The list opened by the button already knows the page's partner.
    EXPECT_EQ(QByteArray(list->Params().Partner.kod, 2), "P1");
    QTest::keyClick(list->lista->Grid(), Qt::Key_Return);
    ASSERT_TRUE(page_->ArticlePicked());
    const QString code = page_->ArCikk->Text();
    EXPECT_FALSE(code.isEmpty());
    EXPECT_EQ(page_->ArCikk->PostScript(), code);  // the names are the codes here
    EXPECT_TRUE(page_->ArCikkExit());
    // Leaving the field uses up the pick: the flag set by the choice in the list is gone after one
    // ArCikkExit().
    EXPECT_FALSE(page_->ArticlePicked());
}

}  // namespace
