// The reports over a freight summary's delivery notes (the transport list's
// sums, the dangerous-goods weights and limits), and the transport window
// opened from its menu code after a demo login.
#include "app/orders/transport/TfrmFuvar.h"
#include "app/orders/transport/TfrmUN.h"
#include "app/orders/transport/TransportSheets.h"
#include "base/containers/TfrmMsg.h"
#include "base/grids/TCustomSuperGrid.h"
#include "app/orders/transport/rules/TransportReports.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "schema/records/BIZGYU.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MENNYI.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/base/userfields/FieldDefKit.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QFile>
#include <QAction>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <cstring>

namespace {

using namespace transport;

// Blank-fills the field, then lays the code page 1250 bytes over it, cut at N. An empty text
// therefore gives a field of blanks, which differs from the zero bytes of a field left alone.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
    std::memset(field, ' ', N);
    std::memcpy(field, bytes.constData(), std::min<size_t>(N, size_t(bytes.size())));
}

// One row of a note. The quantity is in the row's own unit, which defaults to the unit AddArticle
// gives an article, so only rows in another unit name one.
struct TLine {
    const char* Article;
    float Quantity;
    const char* Unit = "kg";
};

// Adds records through one table manager kept for the whole test, and fixes the date so that the
// views and ranges which depend on today give the same result on any day.
class TransportTest : public DemoLoginTest {
protected:
    ~TransportTest() override
    {
        // SetUnFields fills these shared settings. Were they to stay, the test that needs them
        // empty would depend on which test ran before it.
        Ert().unazonosit = Ert().unszazon = Ert().unpg = QByteArray();
        // Replaces the fixed date set by Login, which is static and would otherwise outlast the
        // test.
        TPrfStdDates::SetToday();
        std::vector<QPointer<QWidget>> windows;
        // The reports open viewers as top-level windows of their own, so these are collected along
        // with the transport window.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("transport::TfrmFuvar") || window->inherits("TF1Form"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    // Has to be the first call of a test: the table manager is null until then, and the helpers
    // that add records use it unchecked.
    void Login()
    {
        LoggedIn();
        // Today is 15 March 2007 in both forms the program keeps: three bytes with the year since
        // 2000, and four with the century in front. Set after the login, so that nothing done
        // there can replace it.
        TPrfStdDates::Today3 = Date3{7, 3, 15};
        TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
        man_ = std::make_unique<TTopMan>();
    }

    void AddPartner(const char* code, const char* name)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, code);
        Put(partner.nev, name);
        Put(partner.varos, "Szeged");
        Put(partner.utca, "Fő utca 1.");
        partner.kapcs = 16;
        partner.ervenyes = 1;
        InsertRecord(man_->Ugyfel(), partner);
    }

    // The net and gross weights are per unit of the article: at 1 and 1.2, a quantity of 333
    // weighs 333 net and 399.6 gross.
    void AddArticle(const char* code, const char* name, float net, float gross, const char* unit = "kg")
    {
        auto article = Zero<schema::CTORZS_Record>();
        Put(article.ckod, code);
        Put(article.cnev, name);
        Put(article.mee, unit);
        article.isz = 5;
        article.stat = 1;
        article.netto = net;
        article.brutto = gross;
        InsertRecord(man_->Ctorzs(), article);
    }

    // The UN number, description and packing group of the article.
    void SetUnFields(const char* article, const char* un, const char* description, const char* pg)
    {
        // Done on the first call only. The definitions are stored before the field object is built
        // over them, and the settings then name which code is the UN number, the description and
        // the packing group.
        if (!fields_) {
            InsertFieldDefs({{.Table = "CTORZS", .Index = 0, .Code = "UNS", .Type = 's', .Max = 10},
                             {.Table = "CTORZS", .Index = 1, .Code = "UNM", .Type = 's', .Max = 60},
                             {.Table = "CTORZS", .Index = 2, .Code = "UPG", .Type = 's', .Max = 10}});
            fields_ = std::make_unique<TCtkiegx>(man_->Ctkieg(), nullptr);
            Ert().unazonosit = "UNS";
            Ert().unszazon = "UNM";
            Ert().unpg = "UPG";
        }
        char key[8];
        Put(key, article);
        fields_->ReadRecord(key);
        // An article without extra fields has no record to read, so the key is put at the head of
        // the buffer; Post then stores the values under this article.
        std::memcpy(fields_->Buffer(), key, 8);
        int field = 0;
        for (const char* text : {un, description, pg}) {
            const QByteArray bytes = ToCp1250(QString::fromUtf8(text));
            // A value is passed as a length byte followed by its text: "III" is 3 and three
            // letters, an empty text a single 0. The length is taken after the conversion, so an
            // accented letter counts once. The field numbers follow the Index values of the
            // definitions.
            fields_->SetFieldValue(char(bytes.size()) + bytes, field++);
        }
        ASSERT_TRUE(fields_->Post());
    }

    void AddSummary(int32_t code, const char* name, Date3 date, const char* driver = "")
    {
        auto summary = Zero<schema::BIZGYU_Record>();
        summary.kod = code;
        summary.stat = 1;
        summary.tipus = 7;
        summary.felh = 1;
        std::memcpy(summary.datum, &date, 3);
        Put(summary.nev, name);
        Put(summary.ugyf, driver);
        // These are blanked through Put, as a zeroed field would hold null bytes where a stored
        // text has blanks.
        Put(summary.tarifa, "");
        Put(summary.rendszam, "ABC-123");
        Put(summary.kltghely, "");
        InsertRecord(man_->Bizgyu(), summary);
    }

    // A voucher dated in March 2007 with its rows, on the summary.
    void AddNote(const char* number, const char* partner, int32_t summary, const std::vector<TLine>& lines,
                 int32_t site = 0, uint8_t type = kDeliveryNote, uint8_t day = 10)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        Put(header.bszam, number);
        // Both dates are the same day, once in three bytes and once in four with the century.
        const uint8_t date[3] = {7, 3, day};
        std::memcpy(header.bdatum, date, 3);
        const uint8_t fulfilment[4] = {20, 7, 3, day};
        std::memcpy(header.tdatum, fulfilment, 4);
        Put(header.ugyf, partner);
        header.telep = site;
        // The link to the summary: a note belongs to the one whose code it holds here, and the
        // reports collect by it.
        header.fuvarossz = summary;
        header.stat = 1;
        header.tetdb = uint8_t(lines.size());
        InsertRecord(man_->Bizfej(), header);
        uint8_t line = 0;
        for (const TLine& item : lines) {
            auto row = Zero<schema::BIZTET_Record>();
            // The first twelve bytes are laid out alike in both records: type (1), number (8) and
            // date (3). Copying them ties the row to its header.
            std::memcpy(&row, &header, 12);
            row.sor = ++line;
            Put(row.ckod, item.Article);
            Put(row.me, item.Unit);
            Put(row.ugyf, partner);
            row.menny = item.Quantity;
            InsertRecord(man_->Biztet(), row);
        }
    }

    void WriteLimits(const QByteArray& text)
    {
        // Opening for writing replaces whatever the file held. It is not opened in text mode, so
        // the line ends are written just as given.
        QFile file(PrgIni().ProgramDir + QStringLiteral("unmenny.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // An EXPECT, since gtest's ASSERT can't be used in a function that returns a value; tests
    // therefore check the pointer again. Records have to be added before this call to be listed on
    // opening.
    TfrmFuvar* Open()
    {
        auto* window = Run<TfrmFuvar>("FUVAR01");
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Reads the texts from the view's model in its present row order, so one comparison covers
    // both which rows are listed and how they are sorted.
    static QStringList Column(const QTreeView& view, int column)
    {
        QStringList texts;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            texts << view.model()->index(row, column).data().toString();
        return texts;
    }

    // Declared before the field object, which works on one of its tables: members are destroyed in
    // reverse order, so that object goes first.
    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TCtkiegx> fields_;
    TMessageBoxAnswerer boxes_;
};

// Rows are summed only where partner, site, article and unit all agree. For V1 at site 0, 3 kg of
// N2 and 5 kg of N3 make 8 kg, while the 4 db stay apart, as do the 7 kg for site 2.
TEST_F(TransportTest, TheTransportListSumsPerPartnerSiteArticleAndUnit)
{
    Login();
    AddPartner("V1", "Alfa Kft.");
    AddPartner("V2", "Béta Bt.");
    AddArticle("A1", "Festék", 1, 1);
    AddSummary(1, "Reggeli járat", {7, 3, 15});
    // V2's note is stored first but expected last, so the list has to be sorted and not left in
    // stored order.
    AddNote("N1", "V2", 1, {{"A1", 2}});
    AddNote("N2", "V1", 1, {{"A1", 3}, {"A1", 4, "db"}});
    AddNote("N3", "V1", 1, {{"A1", 5}});
    AddNote("N4", "V1", 1, {{"A1", 7}}, 2);
    AddNote("N5", "V1", 2, {{"A1", 100}});                    // another summary
    AddNote("N6", "V1", 1, {{"A1", 100}}, 0, 13);             // not a delivery note
    std::vector<QString> rows;
    // The fields come padded with blanks, so they are trimmed to keep the expected strings short.
    for (const TTransportListRow& row : CollectTransportList(*man_, 1, {}))
        rows.push_back(QStringLiteral("%1/%2/%3/%4=%5")
                           .arg(row.Partner.trimmed())
                           .arg(row.Site)
                           .arg(row.Article.trimmed(), row.Unit.trimmed())
                           .arg(row.Quantity));
    EXPECT_EQ(rows, (std::vector<QString>{"V1/0/A1/db=4", "V1/0/A1/kg=8", "V1/2/A1/kg=7", "V2/0/A1/kg=2"}));
}

// Each case is one load just over or just under the limit, with two more articles that must not
// affect the outcome: one without a gross weight, one without a UN number.
TEST_F(TransportTest, TheDangerousGoodsWeightsAgainstTheirLimits)
{
    Login();
    AddPartner("V1", "Alfa Kft.");
    AddArticle("FUEL", "Gázolaj", 1, 1.2f);
    AddArticle("PAINT", "Festék", 0.5f, 0);  // gross weight missing
    AddArticle("SAND", "Homok", 2, 2);       // no UN number
    SetUnFields("FUEL", "1202", "Dízelolaj", "III");
    SetUnFields("PAINT", "1263", "Festék", "II");
    auto conversion = Zero<schema::MENNYI_Record>();
    Put(conversion.kod1, "t");
    Put(conversion.kod2, "kg");
    Put(conversion.cikk, "FUEL");
    Put(conversion.nev, "");
    // The formula is stored with its length in front: 8 for "XXX*1000". XXX stands for the
    // quantity, so 0.334 t becomes 334 kg.
    conversion.algoritm[0] = 8;
    std::memcpy(conversion.algoritm + 1, "XXX*1000", 8);
    InsertRecord(man_->Mennyi(), conversion);
    // Keyed by UN number and packing group, with the limit and its multiplier. 334 kg times 3 is
    // 1002, over 1000; 333 times 3 is 999, under it.
    const TUnLimits limits{{QStringLiteral("1202;III"), TUnLimit{1000, 3}}};
    const struct {
        const char* Case;
        std::vector<TLine> Lines;
        bool Over;
    } cases[] = {
        {"net 334", {{"FUEL", 0.334f, "t"}}, true},
        {"net 333", {{"FUEL", 333}}, false},
    };
    int32_t summary = 0;
    for (const auto& c : cases) {
        // Each case gets a summary and a note number of its own, so the notes of the first aren't
        // added to the second.
        ++summary;
        AddSummary(summary, c.Case, {7, 3, 15});
        std::vector<TLine> lines = c.Lines;
        lines.push_back({"PAINT", 10});
        lines.push_back({"SAND", 5});
        // The pointer into the temporary byte array is valid until the end of this statement,
        // which covers the whole call.
        AddNote(QByteArray("N").append(QByteArray::number(summary)).constData(), "V1", summary, lines);
        const TAdrSummary adr = CollectAdrSummary(*man_, summary, {"UNS", "UNM", "UPG"}, limits, {});
        EXPECT_EQ(adr.OverLimit, c.Over) << c.Case;
        ASSERT_EQ(adr.UnRows.size(), 3u) << c.Case;
        EXPECT_EQ(adr.UnRows[0].UnNumber, QString()) << "summed under a blank UN number";
        // SAND: 5 units at 2 kg each. A blank UN number sorts ahead of the others, so this row is
        // the first.
        EXPECT_DOUBLE_EQ(adr.UnRows[0].Net, 10);
        EXPECT_EQ(adr.UnRows[1].UnNumber, QStringLiteral("1202"));
        EXPECT_EQ(adr.UnRows[1].Description, QStringLiteral("Dízelolaj"));
        // Compared with a tolerance, because 0.334 is held as a float and is not exact after the
        // multiplication.
        EXPECT_NEAR(adr.UnRows[1].Net, c.Over ? 334 : 333, 1e-3) << "the row's unit converted first";
        EXPECT_NEAR(adr.UnRows[1].Gross, (c.Over ? 334 : 333) * 1.2, 1e-2);
        ASSERT_EQ(adr.Articles.size(), 3u);
        EXPECT_EQ(adr.Articles[2].Article, QStringLiteral("SAND")) << "listed by article, code order";
        // Only PAINT is reported, for its zero gross weight; SAND's missing UN number gives no
        // message.
        EXPECT_EQ(adr.Messages, QStringList{QStringLiteral("A(z) PAINT cikk bruttó tömege 0")});
    }
}

// Summary numbers, names and dates are chosen to sort differently, so each expected order can come
// from one column only.
TEST_F(TransportTest, TheWindowListsTheViewsNotesAndSorts)
{
    Login();
    AddPartner("V1", "Alfa Kft.");
    AddArticle("A1", "Festék", 1, 1);
    AddSummary(1, "B járat", {7, 3, 15});
    AddSummary(2, "Á járat", {7, 3, 10});
    AddSummary(3, "A járat", {7, 2, 1});  // a month and a half ago
    AddNote("N1", "V1", 1, {{"A1", 2}}, 0, kDeliveryNote, 1);
    AddNote("N2", "V1", 1, {{"A1", 3}}, 0, kDeliveryNote, 5);
    AddNote("N3", "V1", 2, {{"A1", 3}});
    TfrmFuvar* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->View(), 2);
    // With today fixed at 15 March, the summary of 10 March falls within the seven days and the
    // one of 1 February doesn't.
    EXPECT_EQ(Column(*window->LV, TSummaryModel::ColNumber), QStringList({"2", "1"})) << "the last seven days";
    window->ViewActions[6]->trigger();
    EXPECT_EQ(window->Summaries->Count(), 3) << "Minden fuvarösszesítő";
    window->ColumnClick(TSummaryModel::ColName);
    // "Á" stands between "A" and "B" as in Hungarian sorting; by code page 1250 bytes it would
    // come after "B".
    EXPECT_EQ(Column(*window->LV, TSummaryModel::ColName), QStringList({"A járat", "Á járat", "B járat"}));
    window->ColumnClick(TSummaryModel::ColDate);
    EXPECT_EQ(Column(*window->LV, TSummaryModel::ColNumber), QStringList({"1", "2", "3"})) << "the latest first";
    // A second click on the same column turns the order round.
    window->ColumnClick(TSummaryModel::ColDate);
    EXPECT_EQ(Column(*window->LV, TSummaryModel::ColNumber), QStringList({"3", "2", "1"}));

    // Rows count from 0, and this index relies on the sort just made, with the oldest first: the
    // third row is the summary of 15 March.
    window->Select(2);  // summary 1: its two notes by key 16
    EXPECT_EQ(window->ioKod->text(), QStringLiteral("1"));
    ASSERT_EQ(window->lvBizfej->topLevelItemCount(), 2);
    EXPECT_EQ(window->lvBizfej->topLevelItem(0)->text(2), QStringLiteral("Alfa Kft."));
    EXPECT_EQ(window->lvBiztet->topLevelItemCount(), 1) << "the first note's lines";
    PackedDate from, to;
    window->ModifyRange(from, to);
    EXPECT_EQ(TPrfStdDates::DatumToStr(from), QStringLiteral("2007.03.01"));
    EXPECT_EQ(TPrfStdDates::DatumToStr(to), QStringLiteral("2007.03.15")) << "the range ends today";
}

TEST_F(TransportTest, AnEmptySummaryGivesEmptyListsAndReportsWithHeadingsOnly)
{
    Login();
    AddSummary(1, "Üres járat", {7, 3, 15});
    // There is no article "NONE"; the call is here for the field definitions and settings it sets
    // up, without which the dangerous-goods report returns no sheet.
    SetUnFields("NONE", "", "", "");
    WriteLimits("[Hatar]\r\n1202;III=1000\r\n[Szorzo]\r\n1202;III=3\r\n");
    TfrmFuvar* window = Open();
    ASSERT_NE(window, nullptr);
    // The only summary is selected as the window opens, so both reports have one to run on though
    // it has no notes.
    ASSERT_EQ(window->Selected(), 0);
    EXPECT_EQ(window->lvBizfej->topLevelItemCount(), 0);
    EXPECT_EQ(window->lvBiztet->topLevelItemCount(), 0);
    for (TF1Form* viewer : {window->aCreateListExecute(), window->aADRExecute()}) {
        ASSERT_NE(viewer, nullptr);
        TF1Book6& book = viewer->F1Book();
        book.SetSheet(1);
        EXPECT_EQ(book.Row(), 12) << "page head, five information rows, a blank and the column heads";
    }
}

// SetUnFields isn't called, so the setting that names the UN number field is empty. The report
// gives a message and returns null.
TEST_F(TransportTest, WithoutTheUnNumberFieldTheDangerousGoodsSummaryRunsNothing)
{
    Login();
    AddSummary(1, "Járat", {7, 3, 15});
    TfrmFuvar* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->aADRExecute(), nullptr);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.startsWith(QStringLiteral("Hiányzik az ert.ini-ből az \"unazonosit\" paraméter.")))
        << boxes_.LastBox().Text.toStdString();
}

TEST_F(TransportTest, AMissingPartnerStopsTheTransportList)
{
    Login();
    AddArticle("A1", "Festék", 1, 1);
    AddSummary(1, "Járat", {7, 3, 15});
    // No partner record has this code, so the run meets a note whose partner it can't look up.
    AddNote("N1", "NINCS", 1, {{"A1", 2}});
    // The progress form shows the stopping message in its message window.
    QString shown;
    QTimer closer;
    // A repeating timer, because the message comes up at some point within the run and not at a
    // known step. Every 20 ms it looks for a visible message window, keeps its text and closes it
    // so that the run can return.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* message = qobject_cast<TfrmMsg*>(window); message && message->isVisible()) {
                shown = message->Text();
                message->close();
            }
    });
    closer.start(20);
    QWidget owner;
    EXPECT_EQ(RunTransportList(&owner, *man_, 1), nullptr) << "no sheet of a run that stopped";
    EXPECT_TRUE(shown.contains(QStringLiteral("Nem található ügyfél (NINCS)"))) << shown.toStdString();
}

// The limits dialog as FUVAR01's "UN mennyiségi határok..." opens it: rows
// added and removed, "&Rendben" writing the program folder's file, a
// refused write told with the dialog left open and its rows kept.
TEST_F(TransportTest, TheLimitsDialogEditsAndWritesTheFile)
{
    Login();
    // The same key stands in both sections, so limit and multiplier are read into one row; the
    // comment line gives none.
    WriteLimits("; depot\r\n[Hatar]\r\n1203;II=1000\r\n[Szorzo]\r\n1203;II=3\r\n");
    // The dialog is never executed: its actions are called directly and their outcome is read from
    // result(), which is not Accepted to begin with.
    TfrmUN dialog(nullptr);
    dialog.FileName = UnLimitsFileName();
    dialog.LoadRows(LoadUnLimitRows(dialog.FileName));
    ASSERT_EQ(dialog.Rows().size(), 1u);
    dialog.aNewExecute();
    ASSERT_EQ(dialog.Rows().size(), 2u);
    dialog.aNewExecute();
    EXPECT_EQ(dialog.Rows().size(), 2u) << "an empty last row is reused";
    const int last = dialog.Grid->RowCount() - 1;
    // The columns are UN number, packing group, limit and multiplier, in the order of the fields
    // compared at the end.
    for (const auto& [col, text] : {std::pair{0, "1993"}, std::pair{1, "III"}, std::pair{2, "500"}, std::pair{3, "2"}})
        dialog.Grid->SetCell(col, last, QString::fromLatin1(text));
    // Deleting works on the current row, so the cursor goes to the first row below the fixed
    // heads, which is 1203; the row just typed remains.
    dialog.Grid->MoveTo(0, dialog.Grid->FixedRows());
    dialog.aDelExecute();
    ASSERT_EQ(dialog.Rows().size(), 1u);
    EXPECT_EQ(dialog.Rows().front().UnNumber, QStringLiteral("1993"));

    const QString file = dialog.FileName;
    dialog.FileName = PrgIni().ProgramDir + QStringLiteral("nincs/unmenny.ini");  // a folder that is not there
    dialog.aOkExecute();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("nem írható")));
    EXPECT_EQ(dialog.Rows().size(), 1u);
    // The same dialog is confirmed again with the right name, which works only because the refused
    // write kept its rows.
    dialog.FileName = file;
    dialog.aOkExecute();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::vector<TUnLimitRow> expected = {
        {QStringLiteral("1993"), QStringLiteral("III"), QStringLiteral("500"), QStringLiteral("2")}};
    // Read back from the file: the new row alone, as the deleted 1203 must be gone from both
    // sections.
    EXPECT_EQ(LoadUnLimitRows(file), expected);
}

} // namespace
