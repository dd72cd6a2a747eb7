// GONGYLIS after a login: the packaging items a run takes by kind, partner
// or group head, article or group, job number and date; the issues, the
// receipts and the balances made of them; the workbook from the window.
#include "app/stocklists/TfrmGonygolegLista.h"
#include "app/stocklists/rules/PackagingList.h"

#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/UGYFEL.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/settings/SystemParameters.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/startup/DemoCompany.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using stocklists::TPackagingLineKind;

void PackagingListPut(char* field, int width, const char* text)
{
    const QByteArray bytes = TPrfStdFields::ToDbText(QString::fromUtf8(text));
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, bytes.constData(), std::min(size_t(bytes.size()), size_t(width)));
}

struct TItem {
    const char* article;
    uint16_t code;
    float quantity;
    double value;
    const char* job;
};

class PackagingListTest : public DemoLoginTest {
protected:
    ~PackagingListTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("stocklists::TfrmGonygolegLista"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    static void SetPackagingCodes()
    {
        QFile ini(PrgIni().DataDir + QStringLiteral("ERT.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("gongyelad=801\r\ngongyvesz=802\r\ngongy12=803\r\ngongy13=804\r\ngongynyit=805\r\n");
        ini.close();
        Ert().Load();
    }

    static void AddPartner(TTopMan& man, const char* code, const char* name, uint8_t kind, const char* head1,
                           const char* head2)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        PackagingListPut(partner.kod, 6, code);
        PackagingListPut(partner.nev, 40, name);
        PackagingListPut(partner.gy1, 6, head1);
        PackagingListPut(partner.gy2, 6, head2);
        partner.kapcs = kind;
        partner.ervenyes = 1;
        InsertRecord(man.Ugyfel(), partner);
    }

    static void AddArticle(TTopMan& man, const char* code, const char* name, uint8_t type, const char* group)
    {
        auto article = Zero<schema::CTORZS_Record>();
        PackagingListPut(article.ckod, 8, code);
        PackagingListPut(article.cnev, 40, name);
        PackagingListPut(article.csop1, 8, "");
        PackagingListPut(article.csop2, 8, group);
        PackagingListPut(article.csop3, 8, "");
        article.isz = type;
        article.stat = 1;
        InsertRecord(man.Ctorzs(), article);
    }

    static void AddVoucher(TTopMan& man, uint8_t type, const char* number, uint8_t month, uint8_t day,
                           const char* partner, std::initializer_list<TItem> items)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        PackagingListPut(header.bszam, 8, number);
        header.bdatum[0] = 7;
        header.bdatum[1] = month;
        header.bdatum[2] = day;
        PackagingListPut(header.ugyf, 6, partner);
        header.stat = 1;
        header.tetdb = uint8_t(items.size());
        InsertRecord(man.Bizfej(), header);
        uint8_t line = 0;
        for (const TItem& i : items) {
            auto item = Zero<schema::BIZTET_Record>();
            std::memcpy(&item, &header, 12);
            item.sor = ++line;
            item.kod = i.code;
            PackagingListPut(item.ckod, 8, i.article);
            PackagingListPut(item.muszam, 12, i.job);
            item.menny = i.quantity;
            item.ertek = i.value;
            item.stat = 1;
            InsertRecord(man.Biztet(), item);
        }
    }

    // The head FEJ with its members TAG1 (collector 1) and TAG2 (collector
    // 2); RAKLAP and LADA belong to the group GGY.
    static void AddFixture(TTopMan& man)
    {
        SetPackagingCodes();
        AddPartner(man, "FEJ", "Csoportfej", 2, "", "");
        AddPartner(man, "TAG1", "Első tag", 0, "FEJ", "");
        AddPartner(man, "TAG2", "Második tag", 0, "", "FEJ");
        AddPartner(man, "MAS", "Más partner", 0, "", "");
        AddArticle(man, "GGY", "Göngyölegek", 9, "");
        AddArticle(man, "RAKLAP", "Raklap", 5, "GGY");
        AddArticle(man, "LADA", "Láda", 5, "GGY");
        AddArticle(man, "TERMEK", "Termék", 5, "");
        AddVoucher(man, 12, "KI1", 2, 1, "TAG1",
                   {{"RAKLAP", 803, 10, 1000, ""}, {"LADA", 803, 0, 0, ""}, {"TERMEK", 999, 5, 50, ""}});
        AddVoucher(man, 13, "BE1", 2, 5, "TAG2", {{"RAKLAP", 804, 4, 400, ""}});
        AddVoucher(man, 0, "EG1", 3, 1, "MAS", {{"RAKLAP", 805, 2, 200, "MSZ1"}});
        AddVoucher(man, 12, "KI0", 1, 10, "MAS", {{"RAKLAP", 803, 7, 700, ""}});  // before the range
    }

    static stocklists::TPackagingParams Params()
    {
        stocklists::TPackagingParams params;
        params.From = QDate(2007, 1, 15);
        params.To = QDate(2007, 12, 31);
        return params;
    }

    TMessageBoxAnswerer boxes_;
};

TEST_F(PackagingListTest, TheRunTakesTheItemsOfTheTickedKindsPartnerArticleAndJob)
{
    LoggedIn();
    TTopMan man;
    AddFixture(man);
    using TTaken = std::multiset<std::tuple<QString, QString, double>>;
    struct TCase {
        const char* name;
        int kinds;
        const char* partner;
        const char* article;
        const char* job;
        TTaken taken;
    };
    const TTaken all{{"KI1", "RAKLAP", -10}, {"KI1", "LADA", 0}, {"BE1", "RAKLAP", 4}, {"EG1", "RAKLAP", 2}};
    const TCase cases[] = {
        {"every kind", stocklists::kAllPackagingKinds, "", "", "", all},
        {"hand-over unticked", stocklists::kAllPackagingKinds & ~stocklists::pkHandOver, "", "", "",
         {{"BE1", "RAKLAP", 4}, {"EG1", "RAKLAP", 2}}},
        {"group head", stocklists::kAllPackagingKinds, "FEJ", "", "",
         {{"KI1", "RAKLAP", -10}, {"KI1", "LADA", 0}, {"BE1", "RAKLAP", 4}}},
        {"a partner", stocklists::kAllPackagingKinds, "MAS", "", "", {{"EG1", "RAKLAP", 2}}},
        {"article group", stocklists::kAllPackagingKinds, "", "GGY", "", all},
        {"an article", stocklists::kAllPackagingKinds, "", "LADA", "", {{"KI1", "LADA", 0}}},
        {"job number", stocklists::kAllPackagingKinds, "", "", "MSZ1", {{"EG1", "RAKLAP", 2}}},
    };
    for (const TCase& c : cases) {
        stocklists::TPackagingParams params = Params();
        params.Kinds = c.kinds;
        params.Partner = QString::fromUtf8(c.partner);
        params.Article = QString::fromUtf8(c.article);
        params.JobNumber = QString::fromUtf8(c.job);
        TTaken taken;
        for (const stocklists::TPackagingRow& row : stocklists::CollectPackagingRows(man, params))
            taken.emplace(row.Number, row.Article, row.Quantity);
        EXPECT_EQ(taken, c.taken) << c.name;
    }
}

// An outgoing note is in the issues, positive, and lowers the balance; an
// incoming one is in the receipts and raises it; quantity 0 only balances.
TEST_F(PackagingListTest, TheThreeListsSplitAndSumTheRows)
{
    LoggedIn();
    TTopMan man;
    AddFixture(man);
    const std::vector<stocklists::TPackagingRow> rows = stocklists::CollectPackagingRows(man, Params());
    using TLine = std::tuple<TPackagingLineKind, QString, QString, double>;
    const auto lines = [](const std::vector<stocklists::TPackagingLine>& made) {
        std::vector<TLine> out;
        for (const auto& line : made)
            out.emplace_back(line.Kind, line.Row.Partner, line.Row.Article, line.Row.Quantity);
        return out;
    };
    EXPECT_EQ(lines(stocklists::PackagingMovementLines(rows, true)),
              (std::vector<TLine>{{TPackagingLineKind::Detail, "TAG1", "RAKLAP", 10},
                                  {TPackagingLineKind::GroupTotal, "TAG1", "RAKLAP", 10},
                                  {TPackagingLineKind::PartnerTotal, "TAG1", "", 10}}));
    EXPECT_EQ(lines(stocklists::PackagingMovementLines(rows, false)),
              (std::vector<TLine>{{TPackagingLineKind::Detail, "MAS", "RAKLAP", 2},
                                  {TPackagingLineKind::GroupTotal, "MAS", "RAKLAP", 2},
                                  {TPackagingLineKind::PartnerTotal, "MAS", "", 2},
                                  {TPackagingLineKind::Detail, "TAG2", "RAKLAP", 4},
                                  {TPackagingLineKind::GroupTotal, "TAG2", "RAKLAP", 4},
                                  {TPackagingLineKind::PartnerTotal, "TAG2", "", 4}}));
    EXPECT_EQ(lines(stocklists::PackagingBalanceLines(rows)),
              (std::vector<TLine>{{TPackagingLineKind::Balance, "TAG1", "LADA", 0},
                                  {TPackagingLineKind::ArticleTotal, "", "LADA", 0},
                                  {TPackagingLineKind::Balance, "MAS", "RAKLAP", 2},
                                  {TPackagingLineKind::Balance, "TAG1", "RAKLAP", -10},
                                  {TPackagingLineKind::Balance, "TAG2", "RAKLAP", 4},
                                  {TPackagingLineKind::ArticleTotal, "", "RAKLAP", -4}}));
}

// From the menu: a typed article is checked on leaving, and the run gives
// the three sheets with the names converted from the record code page.
TEST_F(PackagingListTest, GONGYLISWritesTheIssuesReceiptsAndBalances)
{
    LoggedIn();
    {
        TTopMan man;
        AddFixture(man);
    }
    QPointer<stocklists::TfrmGonygolegLista> window = Run<stocklists::TfrmGonygolegLista>("GONGYLIS");
    ASSERT_NE(window, nullptr) << "GONGYLIS opens the packaging list";
    ASSERT_EQ(window->clbGongyoleg->count(), 5);
    EXPECT_EQ(window->clbGongyoleg->item(3)->text(), QStringLiteral("(803) Göngyöleg átadás"));
    window->SuperIO_Item->SetText(QStringLiteral("NINCS"));
    EXPECT_FALSE(window->SuperIO_Item->OnExit(window->SuperIO_Item));
    EXPECT_TRUE(boxes_.LastBox().Text.contains(QStringLiteral("A cikk hiányzik a törzsből")));
    window->SuperIO_Item->SetText(QStringLiteral("GGY"));
    EXPECT_TRUE(window->SuperIO_Item->OnExit(window->SuperIO_Item));
    EXPECT_EQ(window->ItemName->text(), QStringLiteral("Göngyölegek"));
    window->SuperIO_DateFrom->SetDate(PackedDate{20, 7, 1, 15});

    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    TF1Book6& book = sheets->F1Book();
    ASSERT_EQ(book.NumSheets(), 3);
    EXPECT_EQ(book.SheetName(1), QStringLiteral("Göngyöleg kiadások"));
    EXPECT_EQ(book.SheetName(3), QStringLiteral("Göngyöleg"));
    const auto find = [&book](int column, const QString& text) {
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, column).trimmed() == text)
                return row;
        return 0;
    };
    book.SetSheet(1);
    const int issue = find(2, QStringLiteral("KI1"));
    ASSERT_GT(issue, 0);
    EXPECT_EQ(book.Text(issue, 5).trimmed(), QStringLiteral("Első tag"));
    EXPECT_DOUBLE_EQ(book.Number(issue, 8), 10);
    EXPECT_EQ(find(2, QStringLiteral("BE1")), 0);
    book.SetSheet(3);
    const int balance = find(4, QStringLiteral("Második tag"));
    ASSERT_GT(balance, 0) << "list 3 converts the names too";
    EXPECT_DOUBLE_EQ(book.Number(balance, 5), 4);
}

// The demo's pallet: five handed over to V00065, two taken back.
TEST(DemoPackagingListTest, TheDemosPalletIsHandedOverTakenBackAndBalanced)
{
    TestApplication();
    TTestInstallation installation;
    OpenDemoCompany(installation);
    LoadSystemParameters(Sysr());
    Ert().Load();
    TPrfStdDates::SetToday();
    TMessageBoxAnswerer boxes;
    QPointer<stocklists::TfrmGonygolegLista> window = new stocklists::TfrmGonygolegLista(nullptr);
    window->SuperIO_Item->SetText(QStringLiteral("GONG01"));
    QPointer<TF1Form> sheets = window->Run();
    ASSERT_NE(sheets, nullptr);
    TF1Book6& book = sheets->F1Book();
    const auto number = [&book](int sheet, int key, const QString& text, int column) {
        book.SetSheet(sheet);
        for (int row = 1; row <= book.LastRow(); ++row)
            if (book.Text(row, key).trimmed() == text)
                return book.Number(row, column);
        return -999.0;
    };
    EXPECT_DOUBLE_EQ(number(1, 2, QStringLiteral("SLG00001"), 8), 5);
    EXPECT_DOUBLE_EQ(number(2, 2, QStringLiteral("BEG00001"), 8), 2);
    EXPECT_DOUBLE_EQ(number(3, 3, QStringLiteral("V00065"), 5), -3);
    delete window.data();
    dict::ClearCache();
}

} // namespace
