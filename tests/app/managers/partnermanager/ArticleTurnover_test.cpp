// The partner manager's article pages over vouchers stored by the voucher
// saver: "Cikk forgalom &1" by job-number category, "Cikk forgalom &2" by
// movement direction with the partner's vouchers of an article.
#include "app/costs/TKltg.h"
#include "app/managers/partnermanager/ArticleTurnover.h"
#include "app/managers/partnermanager/TCikkForgalom1Page.h"
#include "app/managers/partnermanager/TCikkForgalom2Page.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "base/controls/TSuperIO.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/settings/Tert.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/SZAMLA.h"
#include "schema/records/UGYFEL.h"
#include "tests/kit/CompanyTables.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestApplication.h"
#include "tests/kit/TestInstallation.h"
#include "tests/kit/TestRecords.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// Texts in failure messages.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using vouchers::SetText;
using vouchers::THeader;

// The default partner of TVoucher. Vouchers of kOther are stored next to those of kPartner so that
// a page that ignored the partner would show wrong sums.
constexpr const char* kPartner = "VEVO01";
constexpr const char* kOther = "VEVO02";
constexpr const char* kGoods = "ARU1";      // kind 5
constexpr const char* kProduct = "TERM1";   // kind 6
constexpr const char* kService = "SZOLG";   // kind 0
// MakeMasterData stores a movement record for each of these three codes with the direction noted
// here. An item names its movement by this code, and the second page puts the item on a side by
// that direction.
constexpr uint16_t kIssue = 10;             // direction -1
constexpr uint16_t kReceipt = 20;           // direction +1
constexpr uint16_t kNoStock = 30;           // direction 0
constexpr const char* kDebit = "311";
constexpr const char* kCredit = "911";

// SetUp creates these tables before the first record is inserted.
const QStringList kTables = {
    QStringLiteral("BIZFEJ.BDT"), QStringLiteral("BIZTET.BDT"), QStringLiteral("BIZDEV.BDT"),
    QStringLiteral("BIZMIN.BDT"), QStringLiteral("CTORZS.BDT"), QStringLiteral("UGYFEL.BDT"),
    QStringLiteral("MOZGAS.BDT"), QStringLiteral("AKESZL.BDT"), QStringLiteral("SZAMLA.BDT"),
    QStringLiteral("FOGLAL.BDT"), QStringLiteral("FEJNLO.BDT"), QStringLiteral("TETNLO.BDT"),
    QStringLiteral("BIZVAR.BDT"), QStringLiteral("ALTTET.BDT"), QStringLiteral("ALTFEJ.BDT"),
    QStringLiteral("LABFEJ.BDT"), QStringLiteral("METODFEJ.BDT"), QStringLiteral("VAMTAR.BDT"),
    QStringLiteral("ENGTIP.BDT"), QStringLiteral("VEVOKX.BDT"), QStringLiteral("AKCIOK.BDT"),
    QStringLiteral("SPECAR.BDT"), QStringLiteral("SZALIT.BDT"), QStringLiteral("BIZKAP.BDT"),
    QStringLiteral("ONKLTG.BDT"), QStringLiteral("KONTENER.BDT"), QStringLiteral("EXTEND.BDT")};

// One item of a stored voucher.
struct TLine {
    // The tests fill this struct by position, as in {kGoods, kIssue, "123", 1, 100}, so a change
    // in the order of the fields changes the meaning of the lines. The pointers are borrowed: the
    // text behind article and job has to live until Save has copied it into an item.
    const char* article;
    uint16_t kod;
    const char* job;
    float quantity;
    double amount;
};

// A voucher of the test: its type, partner, items, day of March 2007 and
// whether a storno of it is stored too.
struct TVoucher {
    // The tests use 1 for a sale, 2 for a purchase and 3 for a credit note. Type 9, the storno, is
    // not given here; Save makes it when stornoed is set.
    uint8_t type;
    std::vector<TLine> lines;
    const char* partner = kPartner;
    uint8_t day = 10;
    bool stornoed = false;
};

// Goes through TPrfStd::FloatToFixed, so the expected cells don't hard-code a number format. Two
// decimals is the default; the second page's value columns are expected with 0.
QString Number(double value, int decimals = 2)
{
    return TPrfStd::FloatToFixed(value, decimals);
}

// The texts of a list, row by row.
std::vector<QStringList> Rows(const QTreeWidget& list)
{
    // Takes the top-level items only, in the order shown, so a comparison checks the number of
    // rows, their order and each cell at once. An empty list gives an empty vector, which says
    // nothing about its columns.
    std::vector<QStringList> rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.columnCount(); ++column)
            cells << list.topLevelItem(row)->text(column);
        rows.push_back(cells);
    }
    return rows;
}

// Vouchers are written through saver_ and man_, while the pages read through data_ and ownTables_,
// which Context hands them. What a page shows has therefore gone through the stored tables. The
// derived fixtures reuse this set-up.
class ArticleTurnoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt widgets need an application object before they are built, and the tests build their
        // pages only after SetUp has run.
        TestApplication();
        InstallDictionary(installation_);
        CreateCompanyTables(installation_, QStringLiteral("07"), kTables);
        // Both globals are set to the same day, 15 March 2007: the first holds year, month and
        // day, the second has the century 20 in front. A fixed day keeps the results free of the
        // clock.
        TPrfStdDates::Today3 = Date3{7, 3, 15};
        TPrfStdDates::Today = PackedDate{20, 7, 3, 15};
        // The own company record and the settings are shared by the whole process, so their old
        // values are kept here for TearDown to put back.
        savedCompany_ = OwnCompanyRecord();
        // The year runs from 1 January to 31 December. The second page is expected to open with
        // 2007.01.01 to 2007.12.31, which agrees with these bounds.
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        savedCategoryFile_ = Ert().parmanpar;
        // This has to be the name WriteCategories writes. A test that doesn't call WriteCategories
        // runs with the name set but no such file in the company directory.
        Ert().parmanpar = QStringLiteral("CIKKPAR.TXT");
        Sysr().kpmenytiz = 2;
        Sysr().kpkerekit = 0;
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("PARAM.INI"), "x=1\r\n");
        // The list has to be filled before the two lines below, since operator[] of a QStringList
        // can only replace an entry that exists. The pages get a pointer to this list through
        // Context.
        for (int line = 0; line < 40; ++line)
            texts_ << QStringLiteral("Sor %1").arg(line);
        // These two texts come back in the column heads of the first page, alone and behind the
        // number of a category, as in "(1) Menny.".
        texts_[TCikkForgalom1Page::QuantityTextLine] = QStringLiteral("Menny.");
        texts_[TCikkForgalom1Page::ValueTextLine] = QStringLiteral("Érték");
        MakeMasterData();
        // The saver is built with the same Settings() that Header uses, and its tables are bound
        // before any test calls Save.
        saver_ = std::make_unique<vouchers::TTetelSave>(Settings());
        saver_->BindTables(&man_);
    }
    void TearDown() override
    {
        // Without this the next test in the same process would start with the company record and
        // category file name of this one.
        OwnCompanyRecord() = savedCompany_;
        Ert().parmanpar = savedCategoryFile_;
    }

    // Static and without state, so the saver and each header are made from equal settings.
    static vouchers::TVoucherSettings Settings()
    {
        vouchers::TVoucherSettings s;
        // Each prefix becomes eight blanks instead of an empty array.
        for (auto& prefix : s.bizazon)
            prefix = QByteArray(8, ' ');
        s.userNumber = 3;
        // The year's bounds enclose March 2007, where Header puts each date of a voucher.
        s.yearStart = PackedDate{20, 7, 1, 1};
        s.yearEnd = PackedDate{20, 7, 12, 31};
        return s;
    }

    // Each record starts from Zero, so a field not named here is zero. The codes are the constants
    // that Save writes into its items, which ties the items to these partners, articles, movements
    // and accounts.
    void MakeMasterData()
    {
        for (const char* code : {kPartner, kOther}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            SetText(partner.kod, code);
            SetText(partner.nev, code);
            partner.ervenyes = 1;
            InsertRecord(man_.Ugyfel(), partner);
        }
        // The first page counts articles of kind 5 and 6 only. kService has kind 0, so an item of
        // it can show that other kinds are left out.
        for (auto [code, kind] : {std::pair{kGoods, 5}, std::pair{kProduct, 6}, std::pair{kService, 0}}) {
            auto article = Zero<schema::CTORZS_Record>();
            SetText(article.ckod, code);
            // Gives names such as "ARU1 neve", which the tests of the second page expect in its
            // name column.
            SetText(article.cnev, (QByteArray(code) + " neve").constData());
            SetText(article.mee, "db");
            SetText(article.rkod, "");
            article.isz = uint8_t(kind);
            article.stat = 1;
            InsertRecord(man_.Ctorzs(), article);
        }
        for (auto [code, direction] : {std::pair{kIssue, -1}, std::pair{kReceipt, 1}, std::pair{kNoStock, 0}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            SetText(movement.fk1, kDebit);
            SetText(movement.fk2, kCredit);
            // The sign decides the side on the second page: 1 is incoming, -1 outgoing, and 0
            // appears on neither.
            movement.keszlet = int8_t(direction);
            movement.ervenyes = 1;
            InsertRecord(man_.Mozgas(), movement);
        }
        for (const char* code : {kDebit, kCredit}) {
            auto account = Zero<schema::SZAMLA_Record>();
            SetText(account.kod, code);
            account.tipus = 2;
            InsertRecord(man_.Szamla(), account);
        }
    }

    // The file is in the record code page; the lines here are UTF-8.
    void WriteCategories(const QList<QByteArray>& lines)
    {
        // A category file is made of blocks opened by OUT for sales or IN for purchases and closed
        // by END. A line between them is a pattern of twelve characters, a blank and the caption.
        // Captions such as "Tizenkettő" have letters outside ASCII, so the UTF-8 bytes are
        // converted and each line ends in CR LF.
        QByteArray bytes;
        for (const QByteArray& line : lines)
            bytes += ToCp1250(QString::fromUtf8(line)) + "\r\n";
        installation_.WriteFile(installation_.CompanyDir() + QStringLiteral("CIKKPAR.TXT"), bytes);
    }

    // Saves the voucher (and its storno) through the saver.
    THeader Save(const TVoucher& voucher)
    {
        // Room for eight characters and the closing zero. The counter is raised first, so the
        // first voucher is B0000001 and the second B0000002, the number a test of the second page
        // looks for.
        char number[9];
        std::snprintf(number, sizeof number, "B%07d", ++numbers_);
        THeader header = Header(voucher.type, number, voucher.partner, voucher.day);
        vouchers::TItems items;
        // The whole item array is cleared first; the loop then fills only the entries the voucher
        // has, and the count given to SaveNew says how many those are.
        vouchers::ClearItems(items);
        for (size_t n = 0; n < voucher.lines.size(); ++n) {
            const TLine& line = voucher.lines[n];
            vouchers::TItemImage& item = items[n];
            item.kod = line.kod;
            SetText(item.fk1, kDebit);
            SetText(item.fk2, kCredit);
            SetText(item.fk3, "");
            SetText(item.fk4, "");
            SetText(item.ckod, line.article);
            SetText(item.me, "db");
            SetText(item.muszam, line.job);
            SetText(item.szoveg, "tétel");
            item.menny = line.quantity;
            item.ertek = line.amount;
            item.afa = 27;
            item.tettip = 2;
        }
        const int count = int(voucher.lines.size());
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // A failed save is reported with the saver's message and the test runs on.
        EXPECT_TRUE(SaveNew(header, items, count, false)) << saver_->LastMessage.toStdString();
        if (voucher.stornoed) {
            // The storno keeps the counter's value and changes only the letter: T0000004 belongs
            // to B0000004. The next voucher is still B0000005.
            std::snprintf(number, sizeof number, "T%07d", numbers_);
            THeader storno = Header(9, number, voucher.partner, voucher.day);
            // These fields tie the storno to its voucher by type, number and date. They are read
            // from header after its own save, since SaveNew takes the header by a reference it may
            // write to.
            storno.htip = header.btip;
            std::memcpy(storno.hszam, header.bszam, sizeof header.bszam);
            // hdatum has four bytes with the century first, bdatum only three. For 10 March 2007
            // the result is 20, 7, 3, 10.
            storno.hdatum[0] = 20;
            std::memcpy(storno.hdatum + 1, header.bdatum, 3);
            EXPECT_TRUE(SaveNew(storno, items, count, true)) << saver_->LastMessage.toStdString();
        }
        return header;
    }
    // Saves in the order of the list, so the place of a voucher in a test gives its number: the
    // third is B0000003. A storno takes no number of its own from the counter.
    void Save(const std::vector<TVoucher>& vouchers)
    {
        for (const TVoucher& voucher : vouchers)
            Save(voucher);
    }

    THeader Header(uint8_t type, const char* number, const char* partner, uint8_t day)
    {
        THeader header = vouchers::ZeroHeader();
        vouchers::InitVoucherHeader(Settings(), header, true);
        header.btip = type;
        SetText(header.bszam, number);
        // Year, month and day. bdatum takes the three bytes as they are; tdatum and kdatum have
        // the century in byte 0, so the copy starts at byte 1. The three dates of a voucher are
        // therefore the same day.
        const uint8_t date[3] = {7, 3, day};
        std::memcpy(header.bdatum, date, 3);
        header.tdatum[0] = header.kdatum[0] = 20;
        std::memcpy(header.tdatum + 1, date, 3);
        std::memcpy(header.kdatum + 1, date, 3);
        SetText(header.ugyf, partner);
        // Shown as the last column of the voucher list on the second page, where the tests expect
        // RAKT01.
        SetText(header.kulso_rakt, "RAKT01");
        return header;
    }

    bool SaveNew(THeader& header, const vouchers::TItems& items, int count, bool storno)
    {
        // The saver wants variables for position, copy and stopped; the tests don't look at them
        // afterwards. A storno differs from a plain save only in the flag and in the 1 that
        // follows it.
        int32_t position = 0;
        THeader copy;
        bool stopped = false;
        return saver_->SaveNew(position, copy, 1, true, storno, storno ? 1 : 0, stopped, items, count, header);
    }

    // Only the code is filled, so a page can tell the partner's vouchers by nothing else in this
    // record.
    schema::UGYFEL_Record Partner(const char* code = kPartner)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        SetText(partner.kod, code);
        return partner;
    }

    // Hands out pointers to members of the fixture, so a page must not outlive it. The pages are
    // locals of the test bodies and are gone before the fixture is destroyed.
    TPartnerManagerContext Context() { return {&data_, &ownTables_, &texts_}; }

    // Declared first and so destroyed last, after the saver and the table objects that work on the
    // installation's files.
    TTestInstallation installation_;
    TMessageBoxAnswerer boxes_;
    TTopMan man_;
    std::unique_ptr<vouchers::TTetelSave> saver_;
    TDMFkw32 data_;
    TTopMan ownTables_;
    QStringList texts_;
    int numbers_ = 0;
    TOwnCompanyRecord savedCompany_;
    QString savedCategoryFile_;
};

// --- "Cikk forgalom &1" ---

struct TCategoryCase {
    // Becomes the last part of the test's name through the lambda of INSTANTIATE_TEST_SUITE_P.
    // GoogleTest wants it unique and made of letters and digits.
    const char* id;
    QList<QByteArray> file;  // empty: no category file
    std::vector<TVoucher> vouchers;
    // Three fixed columns for code, quantity and value, and two more for each sales category: 5
    // with one category, 3 with none.
    int salesColumns;
    // Code, quantity and value, then the category's quantity and value.
    std::vector<std::pair<const char*, std::vector<double>>> salesRows;
};

// Without this GoogleTest would print a failing case as raw bytes; with it the case shows its id.
void PrintTo(const TCategoryCase& c, std::ostream* out)
{
    *out << c.id;
}

// The texts of the case's rows, in the display locale the list shows.
std::vector<QStringList> Texts(const TCategoryCase& c)
{
    // Builds the same shape that Rows reads from the list. {"ARU1", {3, 300, 3, 300}} becomes five
    // cells, the code and four numbers with two decimals.
    std::vector<QStringList> rows;
    for (const auto& [article, numbers] : c.salesRows) {
        QStringList cells{QString::fromLatin1(article)};
        for (double number : numbers)
            cells << Number(number);
        rows.push_back(cells);
    }
    return rows;
}

class CategoryCases : public ArticleTurnoverTest, public ::testing::WithParamInterface<TCategoryCase> {};

// A star stands for any character, so twelve stars take every job number that isn't blank. Digits
// in front must match: "12" and ten stars take 123 and 129999999999 but not 132.
const QByteArray kAllJobs = "************ Minden";

// Items outside every category don't reach the total columns either. In the first case jobs 123
// and 129999999999 give 1 + 2 = 3 pieces and 100 + 200 = 300, while the 4 pieces of job 132 are in
// no column. The credit note subtracts: 5 - 2 = 3 and 1000 - 500 = 500. Of two equal captions the
// first pattern stays, so job 13 is dropped and job 12 gives 2 and 70.
INSTANTIATE_TEST_SUITE_P(
    ArticleTurnover, CategoryCases,
    ::testing::Values(
        TCategoryCase{"TwoDigitsAndTenStarsTakeTheirJobNumbers",
                      {"OUT", "12********** Tizenkettő", "END"},
                      {{1, {{kGoods, kIssue, "123", 1, 100}}},
                       {1, {{kGoods, kIssue, "129999999999", 2, 200}}},
                       {1, {{kGoods, kIssue, "132", 4, 400}}}},
                      5,
                      {{"ARU1", {3, 300, 3, 300}}}},
        TCategoryCase{"BlankJobNumberBelongsToNoCategory",
                      {"OUT", kAllJobs, "END"},
                      {{1, {{kGoods, kIssue, "", 1, 100}}}, {1, {{kProduct, kIssue, "X", 2, 50}}}},
                      5,
                      {{"TERM1", {2, 50, 2, 50}}}},
        TCategoryCase{"CaptionTwiceKeepsTheFirstPattern",
                      {"OUT", "12********** Dupla", "13********** Dupla", "END"},
                      {{1, {{kGoods, kIssue, "13", 1, 100}}}, {1, {{kGoods, kIssue, "12", 2, 70}}}},
                      5,
                      {{"ARU1", {2, 70, 2, 70}}}},
        TCategoryCase{"CreditNoteLowersQuantityAndValue",
                      {"OUT", kAllJobs, "END"},
                      {{1, {{kGoods, kIssue, "1", 5, 1000}}}, {3, {{kGoods, kIssue, "1", 2, 500}}}},
                      5,
                      {{"ARU1", {3, 500, 3, 500}}}},
        TCategoryCase{"OnlyArticleKindsFiveAndSix",
                      {"OUT", kAllJobs, "END"},
                      {{1, {{kService, kIssue, "1", 1, 100}, {kGoods, kIssue, "1", 1, 10}}}},
                      5,
                      {{"ARU1", {1, 10, 1, 10}}}},
        TCategoryCase{"StornoedAndOtherPartnersVouchersCountNowhere",
                      {"OUT", kAllJobs, "END"},
                      {{1, {{kGoods, kIssue, "1", 1, 100}}, kPartner, 10, true},
                       {1, {{kGoods, kIssue, "1", 1, 100}}, kOther},
                       {1, {{kProduct, kIssue, "1", 1, 40}}}},
                      5,
                      {{"TERM1", {1, 40, 1, 40}}}},
        TCategoryCase{"PurchasesStayOnTheirSide",
                      {"OUT", kAllJobs, "END", "IN", "************ Beszerzés", "END"},
                      {{2, {{kGoods, kReceipt, "1", 1, 100}}}},
                      5,
                      {}},
        TCategoryCase{"WithoutCategoryFileOnlyThreeColumns",
                      {},
                      {{1, {{kGoods, kIssue, "1", 1, 100}}}},
                      3,
                      {}}),
    [](const ::testing::TestParamInfo<TCategoryCase>& info) { return std::string(info.param.id); });

TEST_P(CategoryCases, SalesList)
{
    const TCategoryCase& c = GetParam();
    // An empty list leaves the company directory without the file, which is not the same as a file
    // with no categories in it.
    if (!c.file.isEmpty())
        WriteCategories(c.file);
    Save(c.vouchers);
    TCikkForgalom1Page page(Context(), nullptr);
    page.LoadPartner(Partner());
    // Checked apart from the rows: a list without rows compares equal whatever its columns are,
    // and two of the cases expect no rows.
    EXPECT_EQ(page.XLVElad->columnCount(), c.salesColumns);
    EXPECT_EQ(Rows(*page.XLVElad), Texts(c));
}

TEST_F(ArticleTurnoverTest, CategoryColumnsTotalsAndGrandTotalsPerSide)
{
    // The caption "Tizenhárom" stands on both sides with different patterns. The sales block comes
    // first and keeps it.
    WriteCategories({"OUT", "12********** Tizenkettő", "13********** Tizenhárom", "END", "IN",
                     "************ Tizenhárom", "9*********** Kilenc", "END"});
    Save({{1, {{kGoods, kIssue, "12", 1, 100}, {kGoods, kIssue, "13", 2, 30}, {kProduct, kIssue, "13", 1, 5}}},
          {2, {{kGoods, kReceipt, "99", 4, 80}}}});
    TCikkForgalom1Page page(Context(), nullptr);
    page.LoadPartner(Partner());

    const QStringList salesHeader{QStringLiteral("Kód"), QStringLiteral("Menny."), QStringLiteral("Érték"),
                                  QStringLiteral("(1) Menny."), QStringLiteral("(1) Érték"),
                                  QStringLiteral("(2) Menny."), QStringLiteral("(2) Érték")};
    QStringList header;
    for (int column = 0; column < page.XLVElad->columnCount(); ++column)
        header << page.XLVElad->headerItem()->text(column);
    EXPECT_EQ(header, salesHeader);
    // ARU1 adds up both categories: 1 + 2 = 3 and 100 + 30 = 130. TERM1 has no item with job 12,
    // so its cells under category (1) are blank and not 0.
    EXPECT_EQ(Rows(*page.XLVElad),
              (std::vector<QStringList>{
                  {"ARU1", Number(3), Number(130), Number(1), Number(100), Number(2), Number(30)},
                  {"TERM1", Number(1), Number(5), QString(), QString(), Number(1), Number(5)}}));
    // "Tizenhárom" is a sales category: the purchases keep only "Kilenc".
    EXPECT_EQ(page.XLVesz->columnCount(), 5);
    EXPECT_EQ(Rows(*page.XLVesz), (std::vector<QStringList>{{"ARU1", Number(4), Number(80), Number(4), Number(80)}}));

    // One total for each category of the side, in value: 100 for the first, 30 + 5 = 35 for the
    // second over both articles, and 135 for the side. The object names count from 1 on each side.
    ASSERT_EQ(page.SalesTotals().size(), 2u);
    EXPECT_EQ(page.SalesTotals()[0]->objectName(), QStringLiteral("VEVOSIO1"));
    EXPECT_EQ(page.SalesTotals()[0]->Caption(), QStringLiteral("(1) Tizenkettő:"));
    EXPECT_EQ(page.SalesTotals()[0]->PostScript(), Number(100));
    EXPECT_EQ(page.SalesTotals()[1]->PostScript(), Number(35));
    EXPECT_EQ(page.OsszesKi->PostScript(), Number(135));
    ASSERT_EQ(page.PurchaseTotals().size(), 1u);
    EXPECT_EQ(page.PurchaseTotals()[0]->objectName(), QStringLiteral("SZALLSIO1"));
    EXPECT_EQ(page.OsszesBe->PostScript(), Number(80));

    // The print types every number column, the category ones too.
    const std::unique_ptr<TF1Form> sheet(page.MnuErtNyomtatClick());
    // The test takes over the form that the click returns. A null form has to stop the test here,
    // because the next lines read its book.
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->F1Book().CellKind(6, 1), TSheetCellKind::Text);
    // Row 6 holds ARU1. Column 2 is its quantity of 3, and column 7, the last of the seven, is its
    // value of 30 in category (2).
    EXPECT_DOUBLE_EQ(sheet->F1Book().Number(6, 2), 3);
    EXPECT_DOUBLE_EQ(sheet->F1Book().Number(6, 7), 30);

    // Another partner shows none of these rows.
    page.LoadPartner(Partner(kOther));
    EXPECT_TRUE(Rows(*page.XLVElad).empty());
    // The grand total is back at 0, so a load replaces the sums of the partner before and doesn't
    // add to them.
    EXPECT_EQ(page.OsszesKi->PostScript(), Number(0));
}

TEST_F(ArticleTurnoverTest, CategoriesPastTheSideLimitAreNamedOnce)
{
    QList<QByteArray> lines{"OUT"};
    // Writes two categories more than the limit. The expected text names K256 and K257, so the
    // limit is 255; a new limit needs new names in that check.
    for (int n = 1; n <= articleturnover::kMaxCategoriesPerSide + 2; ++n)
        lines << QByteArray("************ K") + QByteArray::number(n);
    lines << "END";
    WriteCategories(lines);
    TCikkForgalom1Page page(Context(), nullptr);
    // The categories are loaded here by hand and LoadPartner follows, yet only one box may appear
    // for both calls.
    page.CikkTabParLoad();
    page.LoadPartner(Partner());
    EXPECT_EQ(page.Categories().Count(articleturnover::kSales), articleturnover::kMaxCategoriesPerSide);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(boxes_.Boxes()[0].Text.contains(QStringLiteral("K256, K257"))) << boxes_.Boxes()[0].Text.toStdString();
    // 3 + 2 * 255 = 513 columns; the two categories past the limit get none.
    EXPECT_EQ(page.XLVElad->columnCount(), 3 + 2 * articleturnover::kMaxCategoriesPerSide);
}

TEST_F(ArticleTurnoverTest, MoreThanAThousandArticleCategoryPairsAreAllListed)
{
    WriteCategories({"OUT", "1*********** Egy", "2*********** Kettő", "END"});
    // 501 articles in two categories make 1002 pairs.
    constexpr int kArticles = 501;
    std::vector<TVoucher> vouchers;
    std::vector<QByteArray> codes;
    for (int n = 1; n <= kArticles; ++n) {
        // The lines keep pointers into these codes. When the vector grows, the QByteArrays move
        // but their characters stay where they are, so the pointers hold as long as codes lives.
        // The zeros in front make code order equal to number order.
        codes.push_back(QByteArray("A") + QByteArray::number(n).rightJustified(4, '0'));
        auto article = Zero<schema::CTORZS_Record>();
        SetText(article.ckod, codes.back().constData());
        SetText(article.cnev, "");
        SetText(article.mee, "db");
        SetText(article.rkod, "");
        article.isz = 5;
        InsertRecord(man_.Ctorzs(), article);
        // A voucher is closed at 250 lines, which is 125 articles with two lines each. Four
        // vouchers take 500 articles and a fifth takes the last one.
        if (vouchers.empty() || vouchers.back().lines.size() >= 250)
            vouchers.push_back({1, {}});
        vouchers.back().lines.push_back({codes.back().constData(), kIssue, "1", 1, 10});
        vouchers.back().lines.push_back({codes.back().constData(), kIssue, "2", 2, 20});
    }
    Save(vouchers);
    TCikkForgalom1Page page(Context(), nullptr);
    page.LoadPartner(Partner());
    ASSERT_EQ(page.XLVElad->topLevelItemCount(), kArticles);
    EXPECT_EQ(Rows(*page.XLVElad).back(),
              (QStringList{"A0501", Number(3), Number(30), Number(1), Number(10), Number(2), Number(20)}));
    // Each article adds 10 in the first category and 10 + 20 in both: 5010 and 15030 for the 501
    // articles.
    EXPECT_EQ(page.SalesTotals()[0]->PostScript(), Number(10 * kArticles));
    EXPECT_EQ(page.OsszesKi->PostScript(), Number(30 * kArticles));
}

// --- "Cikk forgalom &2" ---

class ArticleTurnover2Test : public ArticleTurnoverTest {
protected:
    void SetUp() override
    {
        // The base comes first because it creates the tables. The cost engine gets the tables of
        // data_, the same ones the page works with, and being a member of the derived class it is
        // destroyed before data_.
        ArticleTurnoverTest::SetUp();
        costs_ = std::make_unique<costs::TKltg>();
        costs_->SetTopMan(&data_.TopMan);
    }

    std::unique_ptr<costs::TKltg> costs_;
};

TEST_F(ArticleTurnover2Test, IncomingAndOutgoingByMovementDirection)
{
    // The job numbers are blank, which keeps an item off the first page but not off this one. The
    // item of 999 has direction 0 and the last two vouchers are a stornoed one and another
    // partner's, so none of the three may show.
    Save({{2, {{kGoods, kReceipt, "", 3, 300}, {kProduct, kNoStock, "", 1, 999}}},
          {1, {{kGoods, kIssue, "", 1, 150}}},
          {1, {{kGoods, kIssue, "", 2, 260}, {kProduct, kIssue, "", 1, 40}}},
          {1, {{kProduct, kIssue, "", 5, 500}}, kPartner, 10, true},
          {1, {{kGoods, kIssue, "", 7, 700}}, kOther}});
    TCikkForgalom2Page page(Context(), costs_.get(), nullptr);
    EXPECT_EQ(TPrfStdDates::DatumToStr(page.DateRange().From), QStringLiteral("2007.01.01"));
    EXPECT_EQ(TPrfStdDates::DatumToStr(page.DateRange().To), QStringLiteral("2007.12.31"));
    page.LoadPartner(Partner());

    EXPECT_EQ(Rows(*page.XLVCbe), (std::vector<QStringList>{{"ARU1", "ARU1 neve", Number(3), Number(300, 0)},
                                                          {"", "", Number(3), Number(300, 0)}}));
    // ARU1 adds two vouchers, 1 + 2 = 3 and 150 + 260 = 410. With TERM1 the last row, which has no
    // code or name, comes to 4 and 450.
    EXPECT_EQ(Rows(*page.XLVCki), (std::vector<QStringList>{{"ARU1", "ARU1 neve", Number(3), Number(410, 0)},
                                                          {"TERM1", "TERM1 neve", Number(1), Number(40, 0)},
                                                          {"", "", Number(4), Number(450, 0)}}));

    // Takes the clicked row and the direction of its list: -1 for outgoing, 1 for incoming. The
    // direction matters because ARU1 stands in both lists.
    page.CikkPartnerList(page.XLVCki->topLevelItem(0), -1);
    const std::vector<QStringList> vouchers = Rows(*page.XLVCikkPartner);
    ASSERT_EQ(vouchers.size(), 2u);
    EXPECT_TRUE(vouchers[0][0].contains(QStringLiteral("B0000002"))) << vouchers[0][0].toStdString();
    // The first cell holds more than the number, so it is searched above and cut off here.
    EXPECT_EQ(vouchers[0].mid(1), (QStringList{Number(1), Number(150, 0), QStringLiteral("RAKT01")}));
    EXPECT_EQ(vouchers[1].mid(1), (QStringList{Number(2), Number(260, 0), QStringLiteral("RAKT01")}));
    // The same article on the incoming side.
    page.CikkPartnerList(page.XLVCbe->topLevelItem(0), 1);
    ASSERT_EQ(Rows(*page.XLVCikkPartner).size(), 1u);
    EXPECT_EQ(Rows(*page.XLVCikkPartner)[0][1], Number(3));
    // The totals row names no article.
    page.CikkPartnerList(page.XLVCki->topLevelItem(2), -1);
    EXPECT_TRUE(Rows(*page.XLVCikkPartner).empty());
    // The listing must leave no filter on this table of data_; a later reader of it would see only
    // part of the items.
    EXPECT_TRUE(data_.BiztetAux().Where().isEmpty());
}

TEST_F(ArticleTurnover2Test, DateRangeBoundsTheItems)
{
    Save({{1, {{kGoods, kIssue, "", 1, 100}}, kPartner, 5}, {1, {{kGoods, kIssue, "", 2, 200}}, kPartner, 20}});
    TCikkForgalom2Page page(Context(), costs_.get(), nullptr);
    // Set before the partner is loaded. Of the vouchers of 5 and 20 March only the second lies
    // between the 10th and the 31st.
    page.SetDateRange(PackedDate{20, 7, 3, 10}, PackedDate{20, 7, 3, 31});
    page.LoadPartner(Partner());
    EXPECT_EQ(Rows(*page.XLVCki), (std::vector<QStringList>{{"ARU1", "ARU1 neve", Number(2), Number(200, 0)},
                                                          {"", "", Number(2), Number(200, 0)}}));
    // A side without items still gets its totals row, with zeros.
    EXPECT_EQ(Rows(*page.XLVCbe), (std::vector<QStringList>{{"", "", Number(0), Number(0, 0)}}));

    // Leaving a date field computes the page again.
    page.Cikk2DatTol->SetDate(PackedDate{20, 7, 3, 1});
    // The test moves no focus, so it calls the handler itself. With the range now starting on 1
    // March both vouchers count: 1 + 2 = 3 and 100 + 200 = 300.
    ASSERT_TRUE(page.Cikk2DatTol->OnExit(page.Cikk2DatTol));
    EXPECT_EQ(Rows(*page.XLVCki).back(), (QStringList{"", "", Number(3), Number(300, 0)}));

    const std::unique_ptr<TF1Form> sheet(page.KiadasPrintClick());
    ASSERT_TRUE(sheet);
    QStringList head;
    for (int row = 1; row <= 6; ++row)
        head << sheet->F1Book().Text(row, 1);
    // The printed head has to carry the changed start, 2007.03.01, and not the 10th that was set
    // first. Its row isn't fixed here, only that it is among the first six.
    EXPECT_TRUE(head.contains(QStringLiteral("Dátum:2007.03.01-2007.03.31"))) << head.join(u'|').toStdString();
}

TEST_F(ArticleTurnover2Test, WithoutCostEngineTheListsStayEmpty)
{
    Save({{1, {{kGoods, kIssue, "", 1, 100}}}});
    // The page accepts a null cost engine. Its list then has no rows at all, not even the totals
    // row that an empty side gets otherwise.
    TCikkForgalom2Page page(Context(), nullptr, nullptr);
    page.LoadPartner(Partner());
    EXPECT_EQ(page.XLVCki->topLevelItemCount(), 0);
}

} // namespace
