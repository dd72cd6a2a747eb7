// "Áruforgalmi elemzés" opened by its menu code after a login into the demo,
// and the movement-code variants it offers.
#include "app/stocklists/TELis01Form.h"

#include "app/stocklists/rules/TurnoverVariants.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class TurnoverVariantTest : public stocktest::StockTest {
protected:
    // Takes raw bytes, so a caller with accented text has to encode it first. The returned path
    // can go straight to the reader.
    QString Write(const char* name, const QByteArray& text)
    {
        installation_.WriteFile(installation_.CompanyDir() + QLatin1String(name), text);
        return installation_.CompanyDir() + QLatin1String(name);
    }
};

TEST_F(TurnoverVariantTest, EveryLineAnEntryEachCodeOnceWithItsSign)
{
    // 40 moves no stock, 77 does not exist, "x" reads as 0; the last line has no break.
    const QString path = Write("ELIS0101.PAR", "Forgalom\r\n 10 \r\n\r\n20\r\n40\r\n77\r\nx\r\n10\r\n30");
    std::vector<stocklists::TMovementEntry> entries;
    std::map<uint16_t, int> signs;
    ASSERT_TRUE(stocklists::ReadTurnoverVariant(path, *man_.Mozgas(), entries, signs));
    std::vector<uint16_t> codes;
    for (const auto& entry : entries)
        codes.push_back(entry.Code);
    // The first line is the title and gives no entry. Of the lines after it, the empty one, 40, 77
    // and "x" drop out, " 10 " is read without its blanks, and the repeated 10 stays in place as a
    // second entry.
    EXPECT_EQ(codes, (std::vector<uint16_t>{10, 20, 10, 30}));
    EXPECT_TRUE(entries[0].Text.startsWith(QStringLiteral("[0010] Bev"))) << entries[0].Text.toStdString();
    // The map is keyed by code, so the two entries for 10 share one sign and four entries leave
    // three signs.
    EXPECT_EQ(signs, (std::map<uint16_t, int>{{10, 1}, {20, -1}, {30, -1}}));
    // The added "x" names a file that does not exist. The call must fail before it touches either
    // output, since both still hold the earlier result.
    EXPECT_FALSE(stocklists::ReadTurnoverVariant(path + QStringLiteral("x"), *man_.Mozgas(), entries, signs));
    EXPECT_EQ(entries.size(), 4u) << "an unreadable variant leaves the lists as they were";
}

TEST_F(TurnoverVariantTest, TheVariantsOfTheFolderByTitle)
{
    // The title sorting first is put in the file with the higher number, so an order by file name
    // would fail the checks below. The accents are stored in code page 1250, which the reader has
    // to decode.
    Write("ELIS0102.PAR", ToCp1250(QStringLiteral("Beszerzés\r\n10\r\n")));
    Write("ELIS0101.PAR", ToCp1250(QStringLiteral("Értékesítés\r\n20\r\n")));
    Write("ELIS0201.PAR", "Raktarak\r\nSPACE\r\n");
    const auto variants = stocklists::ListTurnoverVariants(installation_.CompanyDir());
    // ELIS0201.PAR lies in the same folder but does not begin with ELIS01, so it is not offered.
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants[0].Title, QStringLiteral("Beszerzés"));
    EXPECT_EQ(variants[0].FileName, QStringLiteral("ELIS0102.PAR"));
    EXPECT_EQ(variants[1].Title, QStringLiteral("Értékesítés"));
}

// Fills a fixed-width record field: blanks first, then at most width characters, with no
// terminating zero. "FORG1" in a field of 8 ends in three blanks, an empty text gives all blanks,
// and a longer text is cut so that it cannot run into the next field.
void TurnoverWindowPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

// Stores a voucher with a single row for FORG1, dated the first of the given month in 2007.
// Fulfilment and posting share that date, so the period check cannot tell them apart here.
void AddItem(TTopMan& man, uint8_t type, const char* number, uint8_t month, uint16_t code, float quantity,
             double amount)
{
    auto header = Zero<schema::BIZFEJ_Record>();
    header.btip = type;
    TurnoverWindowPut(header.bszam, 8, number);
    // The parts are century, year, month and day. The voucher date has only three bytes and starts
    // at the year, hence date + 1, while the fulfilment and posting dates take all four.
    const uint8_t date[4] = {20, 7, month, 1};
    std::memcpy(header.bdatum, date + 1, 3);
    std::memcpy(header.tdatum, date, 4);
    TurnoverWindowPut(header.ugyf, 6, "");
    TurnoverWindowPut(header.hszam, 8, "");
    TurnoverWindowPut(header.kulso_rakt, 6, "");
    header.TelepKod = ' ';
    header.stat = 1;
    header.tetdb = 1;
    InsertRecord(man.Bizfej(), header);
    auto row = Zero<schema::BIZTET_Record>();
    // One byte of type, eight of number and three of date make the 12 bytes that header and row
    // have in common. They are copied only after the header's fields are filled.
    std::memcpy(&row, &header, 12);
    row.sor = 1;
    std::memcpy(row.tdatum, date, 4);
    std::memcpy(row.kdatum, date, 4);
    std::memcpy(row.ugyf, header.ugyf, 6);
    row.kod = code;
    TurnoverWindowPut(row.ckod, 8, "FORG1");
    TurnoverWindowPut(row.me, 2, "db");
    TurnoverWindowPut(row.muszam, 12, "");
    row.menny = quantity;
    row.ertek = amount;
    row.stat = 1;
    row.tettip = 2;
    InsertRecord(man.Biztet(), row);
}

// Drives the real window: a test opens it by its menu code, sets its fields, lets a run finish and
// reads the resulting sheet by the text in its first column.
class TurnoverWindowTest : public DemoLoginTest {
protected:
    // The QPointer turns null if the window has already been destroyed, so nothing is deleted
    // twice. Deleting here also removes the window while the message box answerer still exists.
    ~TurnoverWindowTest() override { delete window_.data(); }
    // Starts a run and processes events until the window reports its end, then returns the
    // viewer's sheet, or null without a viewer. The sheet belongs to the viewer, so callers fetch
    // it again after every run.
    const TF1Book6* RunToEnd()
    {
        bool ended = false;
        // The handler is set before the click, so an end reported during KartonClick itself is not
        // lost. It refers to a local flag, which is why each call installs its own.
        window_->OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window_->KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return window_->Viewer() ? &window_->Viewer()->F1Book() : nullptr;
    }
    // Rows count from 1, which leaves 0 free to mean not found. The first match wins, so a later
    // row with the same text stays unseen.
    int RowOf(const TF1Book6& book, const QString& first)
    {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, 1).trimmed() == first)
                return row;
        return 0;
    }
    TMessageBoxAnswerer boxes_;
    QPointer<stocklists::TELis01Form> window_;
};

TEST_F(TurnoverWindowTest, ELIS01FromTheMenuAveragesThePurchasesAndSalesOfTheDemosVariant)
{
    LoggedIn();
    {
        // The inner block closes man and both files before the window opens. The variant's text
        // may sit in QFile's buffer until then, and the window must find it on disk.
        TTopMan man;
        auto article = Zero<schema::CTORZS_Record>();
        TurnoverWindowPut(article.ckod, 8, "FORG1");
        TurnoverWindowPut(article.cnev, 40, "Forgalmi cikk");
        TurnoverWindowPut(article.mee, 2, "db");
        TurnoverWindowPut(article.rkod, 6, "");
        TurnoverWindowPut(article.csop1, 8, "");
        TurnoverWindowPut(article.csop2, 8, "");
        TurnoverWindowPut(article.csop3, 8, "");
        article.isz = 5;
        article.kjel = 1;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
        // The same record is inserted a second time with only the code changed.
        TurnoverWindowPut(article.ckod, 8, "FORG2");  // no items: no total row
        InsertRecord(man.Ctorzs(), article);
        // 771 raises stock and 772 lowers it. These signs are what the window has to read back for
        // the variant's two codes.
        for (const auto& [code, sign] : {std::pair{771, 1}, std::pair{772, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = uint16_t(code);
            movement.keszlet = int8_t(sign);
            movement.ervenyes = 1;
            TurnoverWindowPut(movement.nev, 40, sign > 0 ? "Be" : "Ki");
            InsertRecord(man.Mozgas(), movement);
        }
        // The note of type 13 is the purchase, 10 units for 1000, and the type 12 note is the
        // sale, 4 units for 600.
        AddItem(man, 13, "FB1", 2, 771, 10, 1000);
        AddItem(man, 12, "FK1", 3, 772, 4, 600);
        QFile variant(PrgIni().DataDir + QStringLiteral("ELIS0101.PAR"));
        ASSERT_TRUE(variant.open(QIODevice::WriteOnly));
        variant.write("Forgalom\r\n771\r\n772");
        QFile param(PrgIni().DataDir + QStringLiteral("PARAM.INI"));
        // An existing PARAM.INI stays as it is: the existence test comes first, and opening for
        // writing would empty the file.
        if (!param.exists() && param.open(QIODevice::WriteOnly))
            param.write("x=1\r\n");
    }
    window_ = Run<stocklists::TELis01Form>("ELIS01");
    ASSERT_NE(window_, nullptr) << "ELIS01 opens the goods-turnover analysis";
    ASSERT_EQ(window_->Mozgaspar->count(), 1);
    EXPECT_EQ(window_->Mkodok->count(), 2);
    EXPECT_EQ(window_->SelectedMovements(), (std::map<uint16_t, int>{{771, 1}, {772, -1}}));
    window_->Cikktol->SetText(QStringLiteral("FORG1"));
    window_->Cikkig->SetText(QStringLiteral("FORG2"));
    window_->TolDat->SetDate(PackedDate{20, 7, 1, 1});
    window_->IgDat->SetDate(PackedDate{20, 7, 12, 31});
    const TF1Book6* book = RunToEnd();
    ASSERT_NE(book, nullptr);
    const int total = RowOf(*book, QStringLiteral("FORG1"));
    ASSERT_GT(total, 0) << "the article's total row";
    // In the total row, column 4 is the purchased and column 5 the sold quantity. Columns 7 and 9
    // are the averages, 1000 / 10 = 100 and 600 / 4 = 150, and column 10 is their difference, 50.
    EXPECT_DOUBLE_EQ(book->Number(total, 4), 10);
    EXPECT_DOUBLE_EQ(book->Number(total, 5), 4);
    EXPECT_DOUBLE_EQ(book->Number(total, 7), 100);
    EXPECT_DOUBLE_EQ(book->Number(total, 9), 150);
    EXPECT_DOUBLE_EQ(book->Number(total, 10), 50);
    // FORG2 is inside the article range but its quantities add up to 0, so the plain list leaves
    // it out.
    EXPECT_EQ(RowOf(*book, QStringLiteral("FORG2")), 0);

    window_->CheckGroup->SetChecked(0, true);  // "&Részletes lista"
    book = RunToEnd();
    ASSERT_NE(book, nullptr);
    const int receipt = RowOf(*book, QStringLiteral("13 FB1"));
    ASSERT_GT(receipt, 0) << "the detailed list's item rows";
    // Item rows have their own columns: the quantity is in 3 and the unit price, 1000 / 10, in 6.
    EXPECT_DOUBLE_EQ(book->Number(receipt, 3), 10);
    EXPECT_DOUBLE_EQ(book->Number(receipt, 6), 100);
    EXPECT_GT(RowOf(*book, QStringLiteral("12 FK1")), receipt);
    const int secondHead = RowOf(*book, QStringLiteral("FORG2"));
    EXPECT_GT(secondHead, receipt) << "the detailed page of an article without a total row keeps its head";
    // The column captions follow the article head directly, so this row shows that the head found
    // is that of a detailed page.
    EXPECT_EQ(book->Text(secondHead + 1, 1).trimmed(), QStringLiteral("Bizonylat"));
    for (int row = secondHead + 1; row <= book->LastRow(); ++row)
        EXPECT_NE(book->Text(row, 1).trimmed(), QStringLiteral("FORG2")) << "no total row at " << row;

    // A type taken off the selected ones counts no more in the next run.
    const auto outgoingNotes = window_->Igen->findItems(QStringLiteral("(12) Szállítólevél (Ki)"), Qt::MatchExactly);
    ASSERT_EQ(outgoingNotes.size(), 1);
    // Only the check mark changes; the type stays in the list. The detailed option is still on, so
    // the next run can again be searched by voucher.
    outgoingNotes[0]->setCheckState(Qt::Unchecked);
    book = RunToEnd();
    ASSERT_NE(book, nullptr);
    EXPECT_GT(RowOf(*book, QStringLiteral("13 FB1")), 0);
    EXPECT_EQ(RowOf(*book, QStringLiteral("12 FK1")), 0);
}

TEST_F(TurnoverWindowTest, TheGroupingByPartnerIsNotMadeAndSaysSo)
{
    LoggedIn();
    QFile param(PrgIni().DataDir + QStringLiteral("PARAM.INI"));
    if (!param.exists() && param.open(QIODevice::WriteOnly))
        param.write("x=1\r\n");
    // Here the file object lives as long as the test, so it is closed by hand to get its text to
    // disk before the window opens.
    param.close();
    window_ = Run<stocklists::TELis01Form>("ELIS01");
    ASSERT_NE(window_, nullptr);
    window_->Gyujtes->setCurrentIndex(0);  // "Partnerek szerint"
    const TF1Book6* book = RunToEnd();
    ASSERT_NE(book, nullptr) << "the viewer is shown empty";
    EXPECT_TRUE(book->Text(1, 1).isEmpty());
    // All recorded boxes are searched, since the expected one need not be the only one or the
    // last.
    bool told = false;
    for (const auto& box : boxes_.Boxes())
        told = told || box.Text.contains(QStringLiteral("Fejlesztés alatt"));
    EXPECT_TRUE(told);
}

TEST_F(TurnoverWindowTest, AnUnknownCodeIsToldAndEmptied)
{
    LoggedIn();
    window_ = Run<stocklists::TELis01Form>("ELIS01");
    ASSERT_NE(window_, nullptr);
    // The cases cover partner fields and article fields, which share the behaviour but differ in
    // the message.
    const struct {
        TSuperIO* field;
        const char* message;
    } cases[] = {{window_->Vevotol, "A partner hiányzik a törzsből"},
                 {window_->Szallitogy, "A partner hiányzik a törzsből"},
                 {window_->Cikkig, "A cikk hiányzik a törzsből"},
                 {window_->Cikkgyujto, "A cikk hiányzik a törzsből"}};
    for (const auto& c : cases) {
        c.field->SetText(QStringLiteral("NINCS1"));
        // The exit handler is called directly with the field as its sender, so the check does not
        // depend on moving the keyboard focus.
        c.field->OnExit(c.field);
        EXPECT_TRUE(c.field->Text().trimmed().isEmpty()) << c.message;
        // Calling back() on an empty list is undefined, so the test has to stop here if no box
        // came up.
        ASSERT_FALSE(boxes_.Boxes().empty());
        EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QString::fromUtf8(c.message))) << c.message;
        EXPECT_TRUE(boxes_.Boxes().back().Text.contains(QStringLiteral("NINCS1")))
            << boxes_.Boxes().back().Text.toStdString();
    }
}

TEST_F(TurnoverWindowTest, WithoutAVariantTheWindowOpensAndSaysWhatIsMissing)
{
    LoggedIn();
    // Every variant matching the pattern is removed, including any that the demo data brings
    // along. entryList returns bare names, so the folder is joined on again for the removal.
    for (const QString& name : QDir(PrgIni().DataDir).entryList({QStringLiteral("ELIS01??.PAR")}, QDir::Files))
        QFile::remove(QDir(PrgIni().DataDir).filePath(name));
    window_ = Run<stocklists::TELis01Form>("ELIS01");
    ASSERT_NE(window_, nullptr);
    // With no variant to choose from, no movement codes are selected either, and the window still
    // has to open.
    EXPECT_EQ(window_->Mozgaspar->count(), 0);
    EXPECT_TRUE(window_->SelectedMovements().empty());
    bool told = false;
    for (const auto& box : boxes_.Boxes())
        told = told || box.Text.contains(QStringLiteral("ELIS01??.PAR"));
    EXPECT_TRUE(told);
}

} // namespace
