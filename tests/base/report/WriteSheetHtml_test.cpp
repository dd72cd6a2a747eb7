/*
 * Fills small sheets in a book, turns them into an HTML page and compares the page's lines with
 * the expected markup. The listing test goes through TF1Pri, which writes and styles the bands,
 * while the others set a cell directly and so have no page head. Two tests look at the text from
 * SheetHtmlText, cut down by BodyLines; the last writes a file and looks at its bytes. The palette
 * and the paper size live outside the fixture, so SetUp puts both back before each test.
 */
#include "base/report/WriteSheetHtml.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/report/ListPalette.h"
#include "base/report/ReportContext.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "tests/base/report/QtApp.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestInstallation.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class WriteSheetHtmlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    void SetUp() override
    {
        // The palette outlasts a test, so it starts from its defaults again; otherwise colours set
        // elsewhere would change the bgcolor values expected below.
        ListPalette() = TListPalette();
        // Totals and grand totals are told apart by their colours.
        ListPalette().GrandTotal.BackColor = 0x00C0C0;
        SetReportPaperSize(std::nullopt);
    }

    // The lines of the page between "<body>" and "</body>".
    QStringList BodyLines() const
    {
        // Relies on CR LF line ends and on both body tags standing alone on their lines. When they
        // follow each other directly, the length is 0 and the list is empty.
        const QStringList lines = SheetHtmlText(book_).split(QStringLiteral("\r\n"));
        const qsizetype start = lines.indexOf(QStringLiteral("<body>"));
        const qsizetype end = lines.indexOf(QStringLiteral("</body>"));
        return lines.mid(start + 1, end - start - 1);
    }

    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TF1Book6 book_;
};

TEST_F(WriteSheetHtmlTest, EachBandOfAListingHasItsTableAndCells)
{
    {
        // The inner block ends the life of pri before the page is made from the book.
        TF1Pri pri(book_, nullptr, QStringLiteral("10,10,10"), false);
        pri.ColCount = 3;
        pri.WritePageHeader(QStringLiteral("Próba lista"), QStringLiteral("PROBA"));
        // The row is kept before the cells are written, so that the styling below meets the row
        // they went into.
        const int header = book_.Row();
        pri.WriteCell(1, QStringLiteral("Név"), 6);
        pri.WriteCell(2, QStringLiteral("Összeg"), 7);
        pri.WriteCell(3, QStringLiteral("Db"), 7);
        pri.StyleColumnHeader(1, 3, header, 1);
        pri.NewLine();
        pri.WriteCell(1, QStringLiteral("Kiss <b> & Tsa"), 6);
        pri.NewLine();
        pri.WriteCell(1, QStringLiteral("Összesen"), 6);
        pri.WriteFloat(2, 2, 1234567.5, 5);
        pri.StyleTotalRow(1, 3, book_.Row(), 1);
        pri.NewLine();
        pri.WriteCell(1, QStringLiteral("Mindösszesen"), 6);
        pri.StyleGrandTotalRow(1, 3, book_.Row(), 1);
    }
    const QStringList body = BodyLines();
    // The head: one table, its first and third rows split left and right, the title centred.
    ASSERT_GE(body.size(), 13);
    // The size check above guards these fixed indexes, the highest of which is 7. The spans add up
    // to the three columns: 1 on the left and 2 on the right, or 3 for the centred title.
    EXPECT_TRUE(body[0].startsWith(QStringLiteral("<table border=\"0\" width=\"100%\" collapsed cellspacing=\"0\"")));
    EXPECT_EQ(body[1], QStringLiteral("<tr>"));
    EXPECT_TRUE(body[2].contains(QStringLiteral("align=\"left\" colspan=\"1\""))) << qPrintable(body[2]);
    EXPECT_EQ(body[3], QString());
    EXPECT_TRUE(body[4].contains(QStringLiteral("align=\"right\" colspan=\"2\""))) << qPrintable(body[4]);
    EXPECT_TRUE(body[7].contains(QStringLiteral("align=\"center\" colspan=\"3\"")));
    EXPECT_TRUE(body[7].contains(QStringLiteral("Pr&#243;ba lista")) || body[7].contains(QStringLiteral("Próba lista")));
    // Joined with a plain line feed, so that a pattern can reach over two lines, as the next one
    // does.
    const QString page = body.join(u'\n');
    // The column header closes the head's table and opens its own.
    EXPECT_TRUE(page.contains(QStringLiteral("</table>\n<table border=\"0\" width=\"100%\" collapsed cellspacing=\"2\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("bgcolor=\"#33CCCC\"><font size=\"2\" face=\"Times New Roman\">Név")));
    // A data row's empty cells widen its first; markup in a text is escaped.
    EXPECT_TRUE(page.contains(QStringLiteral("colspan=\"3\"><font size=\"2\" face=\"Times New Roman\">"
                                             "Kiss &lt;b&gt; &amp; Tsa</font></td>")))
        << qPrintable(page);
    EXPECT_FALSE(page.contains(QStringLiteral("<b> &")));
    // Totals carry their colour; a money cell its separators, decimals and currency, right-aligned and unspanned.
    EXPECT_TRUE(page.contains(QStringLiteral("bgcolor=\"#CCFFFF\"")));
    // The expected amount comes from MoneyToStr itself, so the test does not fix the separators or
    // the currency.
    EXPECT_TRUE(page.contains(QStringLiteral("align=\"Right\" bgcolor=\"#CCFFFF\" ><font size=\"2\" face=\"Times "
                                             "New Roman\">")
                              + TPrfStdNumbers::MoneyToStr(1234567.5, 2)))
        << qPrintable(page);
}

TEST_F(WriteSheetHtmlTest, ASheetWithoutRowsAndOneWithoutAHead)
{
    // Nothing has been entered yet, so the two body tags must be neighbours.
    EXPECT_TRUE(BodyLines().isEmpty());
    book_.SetEntry(1, 1, QStringLiteral("adat"));
    const QStringList body = BodyLines();
    ASSERT_FALSE(body.isEmpty());
    EXPECT_EQ(body[0], QStringLiteral("<tr>")) << "data rows before any table start";
}

TEST_F(WriteSheetHtmlTest, TheFileDeclaresTheCodePageItIsWrittenIn)
{
    // The text has ő, ű and €, which Latin-1 lacks but Windows-1250 holds in one byte each.
    book_.SetEntry(1, 1, QStringLiteral("Árvíztűrő tükörfúrógép €"));
    const QString path = installation_.RootDir() + QStringLiteral("lista.htm");
    WriteSheetHtml(book_, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("charset=windows-1250"));
    // Decoding the raw bytes with the declared code page must give the text back; UTF-8 bytes
    // would come out as other characters here.
    EXPECT_TRUE(FromCp1250(bytes).contains(QStringLiteral("Árvíztűrő tükörfúrógép €")));
    EXPECT_TRUE(bytes.contains("\r\n</html>"));
}

} // namespace
