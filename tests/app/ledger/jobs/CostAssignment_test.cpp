// The check of cost assignments (ELIS02): the cost-article lines of the
// user's parameter file, and the listing of goods receipts with their
// linked cost items through the listing window.
#include "app/costs/CostAssignment.h"
#include "app/ledger/jobs/TKtgForm.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "schema/records/BIZKAP.h"
#include "tests/app/ledger/jobs/JobFixture.h"

namespace {

using namespace costs;

// The article is cut or filled to 8 characters and the kind trimmed and cut to 3: "HOSSZUCIKKSZAM(
// KLTG )" gives HOSSZUCI and KLT. A space before the article is kept. "-1" after the kind gives
// sign 255, which is -1 in a uint8_t. A blank kind, another key or a line without brackets gives
// nothing.
TEST(CostArticleLines, TheArticleAndKindComeFromAnAruertekLine)
{
    const struct {
        const char* line;
        bool taken;
        const char* article;
        const char* kind;
        uint8_t sign;
    } cases[] = {
        {"áruérték1=FUVAR(ABC-1)", true, "FUVAR   ", "ABC", 255},
        {"áruérték2=VAM(VM)", true, "VAM     ", "VM", 1},
        {"áruérték3=HOSSZUCIKKSZAM( KLTG )", true, "HOSSZUCI", "KLT", 1},
        {"áruérték4= BIZT(ABCD)", true, " BIZT   ", "ABC", 1},
        {"áruérték5=URES()", false, "", "", 0},
        {"áruérték6=UJ(  )", false, "", "", 0},
        {"kltg=FUVAR(ABC)", false, "", "", 0},
        {"áruérték7=NINCSZAROJEL", false, "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<TCostArticle> article = ParseCostArticleLine(QString::fromUtf8(c.line));
        ASSERT_EQ(article.has_value(), c.taken);
        // A line that is not taken has no fields to compare.
        if (!article)
            continue;
        EXPECT_EQ(article->article, QByteArray(c.article));
        EXPECT_EQ(article->kind, QByteArray(c.kind));
        EXPECT_EQ(article->sign, c.sign);
    }
}

TEST(CostArticleLines, KindsGetColumnsFromElevenInCodeOrder)
{
    // SZA stands first and occurs twice, yet it gets a single column, 12, after ABC in 11. The
    // first ten columns of the listing are fixed.
    const std::vector<TCostArticle> articles = {
        {"FUVAR   ", "SZA", 1}, {"VAM     ", "ABC", 1}, {"POSTA   ", "SZA", 1}};
    const std::map<QByteArray, int> columns = CostKindColumns(articles);
    EXPECT_EQ(columns, (std::map<QByteArray, int>{{"ABC", 11}, {"SZA", 12}}));
}

class CostAssignmentTest : public JobTest {
protected:
    void SetUp() override
    {
        JobTest::SetUp();
        savedAccount_ = Kesz().befkvszla;
        // Works as the beginning of an account number: receipts on 26, 261 and 262 are listed, one
        // on 27 is not. The setting is shared, so TearDown puts the old value back.
        Kesz().befkvszla = "26";
    }
    void TearDown() override
    {
        Kesz().befkvszla = savedAccount_;
        JobTest::TearDown();
    }
    // The text is stored in the DOS code page, as the accented key "áruérték" must be readable to
    // the parser. Directory and name are joined directly, so CompanyDir() has to end in a
    // separator.
    QString WriteParam(const QString& name, const QString& text)
    {
        return installation_.WriteFile(installation_.CompanyDir() + name, Cp1250ToDos(ToCp1250(text)));
    }
    // The cost item (type 2, line 1) linked to the receipt's line.
    void Link(const char* receipt, int line, const char* cost, uint8_t kind = 1)
    {
        // Both ends of the link are packed as bytes: voucher type, eight characters of number,
        // then year, month and day. The 7, 3, 5 are the 07.03.05 the sheet shows for R1. The cost
        // end has its line in the last byte, the receipt end in celsor.
        auto link = Zero<schema::BIZKAP_Record>();
        link.tipus = kind;
        link.tetel[0] = 2;
        PutField(reinterpret_cast<char*>(link.tetel + 1), 8, cost);
        link.tetel[9] = 7;
        link.tetel[10] = 3;
        link.tetel[11] = 5;
        link.tetel[12] = 1;
        link.cel[0] = 1;
        PutField(reinterpret_cast<char*>(link.cel + 1), 8, receipt);
        link.cel[9] = 7;
        link.cel[10] = 3;
        link.cel[11] = 5;
        link.celsor = uint8_t(line);
        PutField(link.alap, 3, "");
        InsertRecord(man_.Bizkap(), link);
    }
    // Starts the listing and handles events until it ends, then returns its sheet, or null when no
    // viewer was opened. The sheet belongs to the viewer, so it must not be used once the window
    // is gone.
    const TF1Book6* Run()
    {
        auto* window = new ledger::jobs::TKtgForm(nullptr);
        window->show();
        bool ended = false;
        // Set before the click, so a run that ends within the click is noticed as well. The flag
        // is a local taken by reference, which holds because the loop does not leave before the
        // run has ended.
        window->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        window_ = window;
        return window->Viewer() ? &window->Viewer()->F1Book() : nullptr;
    }
    // Rows start at 1, so 0 can stand for a receipt that is not listed.
    static int Row(const TF1Book6& book, const char* number)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 3).trimmed() == QString::fromLatin1(number))
                return row;
        return 0;
    }

    QByteArray savedAccount_;
    // Becomes null by itself when the window is deleted, so a test can still ask about it
    // afterwards.
    QPointer<listings::TListingForm> window_;
};

TEST_F(CostAssignmentTest, TheUsersOwnParameterFileWinsOverTheCommonOne)
{
    EXPECT_TRUE(CostParamFile(installation_.CompanyDir(), 7).isEmpty());
    const QString common = WriteParam(QStringLiteral("param.INI"), QStringLiteral("x=1\r\n"));
    EXPECT_EQ(CostParamFile(installation_.CompanyDir(), 7), common);
    // User 7 has the extension 007 and gets this file from now on, while user 8, without one,
    // still falls back to param.INI.
    const QString own = WriteParam(QStringLiteral("param.007"), QStringLiteral("x=1\r\n"));
    EXPECT_EQ(CostParamFile(installation_.CompanyDir(), 7), own);
    EXPECT_EQ(CostParamFile(installation_.CompanyDir(), 8), common);
    std::vector<TCostArticle> articles;
    EXPECT_EQ(ReadCostArticles(QString(), articles), TCostArticlesRead::Missing);
    QString many;
    // Runs up to and including kMaxCostArticles, so one line more than fits is written and the
    // read must answer Full. Each number fills all three places: 3 gives "áruérték3=C3(K3)".
    for (int i = 0; i <= kMaxCostArticles; ++i)
        many += QStringLiteral("áruérték%1=C%1(K%1)\r\n").arg(i);
    EXPECT_EQ(ReadCostArticles(WriteParam(QStringLiteral("param.INI"), many), articles), TCostArticlesRead::Full);
}

TEST_F(CostAssignmentTest, EachReceiptShowsItsLinkedCostInTheColumnOfItsKind)
{
    // The last line has the right form but another key, so it must not add a column. The two that
    // count give ABC column 11 and SZA column 12.
    WriteParam(QStringLiteral("param.INI"),
               QStringLiteral("[KLTG]\r\náruérték1=FUVAR(SZA)\r\náruérték2=VAM(ABC-1)\r\nmás=SEMMI(X)\r\n"));
    AddVoucher(2, "K1", 3, 5, {{"52", "454", "", 10, 0, "FUVAR"}});
    // POSTA is not named in the parameter file, so R2's cost has no kind column to go to.
    AddVoucher(2, "K2", 3, 5, {{"52", "454", "", 10, 0, "POSTA"}});
    AddVoucher(1, "R1", 3, 5, {{"261", "454", "", 100, 1, "CEMENT"}});
    AddVoucher(1, "R2", 3, 5, {{"26", "454", "", 100, 1, "MESZ"}});
    AddVoucher(1, "R3", 1, 1, {{"262", "454", "", 100, 1, "HOMOK"}});
    // The final 0 makes the item void; the date alone would not show why R4 is left out.
    AddVoucher(1, "R4", 12, 31, {{"262", "454", "", 100, 1, "KAVICS"}}, 0);
    AddVoucher(1, "R5", 4, 4, {{"27", "454", "", 100, 1, "NEM"}});
    Link("R1", 1, "K1");
    Link("R2", 1, "K2");
    Link("R3", 1, "K1", 2);
    const TF1Book6* book = Run();
    ASSERT_NE(book, nullptr);
    // The heading row is searched for, not assumed, so page heads above it may grow without
    // breaking the test.
    const int heads = [&] {
        for (int row = 1; row <= book->LastRow(); ++row)
            if (book->Text(row, 11).trimmed() == QStringLiteral("ABC"))
                return row;
        return 0;
    }();
    ASSERT_GT(heads, 0) << "the kinds after the ten fixed columns, in code order";
    EXPECT_EQ(book->Text(heads, 12).trimmed(), QStringLiteral("SZA"));
    const int r1 = Row(*book, "R1");
    ASSERT_GT(r1, 0);
    EXPECT_EQ(book->Text(r1, 1).trimmed(), QStringLiteral("CEMENT"));
    EXPECT_EQ(book->Text(r1, 4).trimmed(), QStringLiteral("07.03.05"));
    EXPECT_EQ(book->Text(r1, 6).trimmed(), QStringLiteral("P1"));
    // Columns 7 and 8 give the linked cost voucher, type 2 and number K1. Its article FUVAR is of
    // kind SZA and so stands in column 12, and column 10 stays empty because the article did find
    // its kind.
    EXPECT_EQ(book->Number(r1, 7), 2);
    EXPECT_EQ(book->Text(r1, 8).trimmed(), QStringLiteral("K1"));
    EXPECT_EQ(book->Text(r1, 12).trimmed(), QStringLiteral("FUVAR"));
    EXPECT_TRUE(book->Text(r1, 10).trimmed().isEmpty());
    const int r2 = Row(*book, "R2");
    ASSERT_GT(r2, 0);
    EXPECT_EQ(book->Text(r2, 10).trimmed(), QStringLiteral("POSTA")) << "a linked article that is no cost article";
    const int r3 = Row(*book, "R3");
    ASSERT_GT(r3, 0) << "the first day of the period";
    for (int col = 7; col <= 9; ++col)
        EXPECT_EQ(book->Text(r3, col).trimmed(), QStringLiteral("-")) << "a link of another kind is no cost link";
    EXPECT_TRUE(book->Text(r3, 11).trimmed().isEmpty());
    EXPECT_EQ(Row(*book, "R4"), 0) << "a void item";
    EXPECT_EQ(Row(*book, "R5"), 0) << "another account";
}

TEST_F(CostAssignmentTest, ABlankReceiptAccountListsNothingAndAMissingFileClosesTheWindow)
{
    WriteParam(QStringLiteral("param.INI"), QStringLiteral("áruérték1=FUVAR(SZA)\r\n"));
    AddVoucher(1, "R1", 3, 5, {{"261", "454", "", 100, 1, "CEMENT"}});
    // Blank must mean no receipts at all; taken as the beginning of an account number it would fit
    // every account.
    Kesz().befkvszla = "        ";
    const TF1Book6* book = Run();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Row(*book, "R1"), 0);

    QFile::remove(installation_.CompanyDir() + QStringLiteral("param.INI"));
    // Set back to a real account, so only the missing file can stop the second run.
    Kesz().befkvszla = "26";
    EXPECT_EQ(Run(), nullptr);
    EXPECT_TRUE(LastText().startsWith(QStringLiteral("A param.ini hiányzik")));
    // A window already deleted and one merely hidden both count as closed.
    EXPECT_FALSE(window_ && window_->isVisible()) << "the window closes";
}

} // namespace
