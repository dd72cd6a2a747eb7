/*
 * Stores partners, accounts and voucher rows through the manager's own tables, runs a top list and
 * compares the text of its list view with sums worked out by hand. The base fixture prepares the
 * files and global settings before it builds the window, and destroys the window before it puts
 * the settings back. The menu tests build on it: they write sections into the PARAM file, trigger
 * a menu item and follow the codes to the rows, the title and the message boxes.
 */
#include "app/managers/partnermanager/TPM.h"
#include "app/managers/partnermanager/PartnerTopListMenu.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "base/settings/TParamIni.h"
#include "base/tables/OwnCompany.h"
#include "engine/btrcall.h"
#include "schema/records/SZAMLA.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace {

using Row = schema::BIZTET_Record;

// The cost engine's invoiced value stands in as the row's amount.
class TestPM : public TPM {
public:
    using TPM::TPM;

protected:
    double InvoicedValue(const Row& row) override { return row.ertek; }
};

struct TPartnerRow {
    const char* Code;
    const char* Name;
    uint8_t Valid = 1;
    const char* PayingCentre = "";
};

// One voucher row to store. Debit and Credit go to fk1 and fk2, and the side that holds the listed
// account decides whether the Amount adds or subtracts. Stat 0 makes a void voucher.
struct TItemRow {
    const char* Partner;
    const char* Debit;
    const char* Credit;
    double Amount;
    uint8_t Month = 6;  // of 2026; 0 dates the row in December 2025
    uint8_t Stat = 1;
    uint16_t Movement = 1;
};

// Copies the converted bytes without terminator or padding, so the caller must have filled the
// record with blanks first, and the converted text must fit the field.
void Put(char* field, const char* text)
{
    const QByteArray bytes = PrfStd().ToDbText(QString::fromUtf8(text));
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

class TopBalancesTest : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        const QString texts = [] {
            QStringList lines;
            for (int i = 0; i < 40; ++i)
                lines << QStringLiteral("Sor %1").arg(i);
            // The column widths of the turnover sheet and of the excise list.
            lines[2] = QStringLiteral("10,14,14,14,14,14,14");
            lines[26] = QStringLiteral("6,10,10,30,12,14,20");
            return lines.join(u'\n');
        }();
        Installation().WriteFile(Installation().ProgramDir() + QStringLiteral("FKV501.") + Sysr().nyelv,
                                 texts.toUtf8());
        // The window's pages open theirs when it is built.
        for (const char* name : {"UGYFEL07.BDT", "SZAMLA07.BDT", "BIZTET07.BDT", "FILEXX07.BDT", "BIZFEJ07.BDT",
                                 "CTORZS07.BDT", "MOZGAS07.BDT"})
            CreateRecordFile(Installation().CompanyDir(), QString::fromLatin1(name));
        savedOwnCode_ = Sysr().ugyf;
        // The trailing blank matches the blank-padded code that Partners() stores for SAJAT.
        Sysr().ugyf = "SAJAT ";
        savedDecimals_ = Sysr().kpkerekit;
        // A calendar business year: the article turnover page starts at it.
        savedCompany_ = OwnCompanyRecord();
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        // With 0 the account lists are expected to show whole figures such as 1200; the
        // movement-code lists are compared with two decimals all the same.
        Sysr().kpkerekit = 0;
        // The cost engine the window builds reads the PARAM file and tells
        // when there is none.
        WriteParam(QString());
        pm_ = std::make_unique<TestPM>();
        pm_->TopLista->DatTol->SetDate({20, 26, 1, 1});
        pm_->TopLista->DatIg->SetDate({20, 26, 12, 31});
    }
    void TearDown() override
    {
        // The window goes first, while the settings it was built under still stand. Freeing the
        // PARAM reader keeps this test's lines from reaching the next test.
        pm_.reset();
        FreeParamIni();
        Sysr().ugyf = savedOwnCode_;
        Sysr().kpkerekit = savedDecimals_;
        OwnCompanyRecord() = savedCompany_;
        ListTest::TearDown();
    }
    // Inserts through the window's own table, so pm_ must exist. A failed ASSERT leaves this
    // helper but not the test that called it, which runs on with fewer partners.
    void Partners(const std::vector<TPartnerRow>& partners)
    {
        TTopFile& file = *pm_->OwnTables().Ugyfel();
        for (const TPartnerRow& given : partners) {
            Partner p;
            // Blanks, not zeroes, so that short texts come out padded. A numeric field that is not
            // set afterwards holds bytes of 0x20 rather than 0.
            std::memset(&p, ' ', sizeof p);
            Put(p.kod, given.Code);
            Put(p.nev, given.Name);
            Put(p.fizkozp, given.PayingCentre);
            p.ervenyes = given.Valid;
            uint8_t key[255] = {};
            // The data length is both input and output of a Btrieve call, so it is set again
            // before each insert, which is operation 2.
            file.DataLen = sizeof p;
            ASSERT_TRUE(file.btrv(2, &p, 0, key));
        }
    }
    // The kind sets the sign of the balance: for 'T' debits count plus and credits minus, for 'K'
    // the other way round.
    void Accounts(const std::vector<std::pair<const char*, char>>& accounts)
    {
        TTopFile& file = *pm_->OwnTables().Szamla();
        for (const auto& [code, kind] : accounts) {
            schema::SZAMLA_Record account;
            std::memset(&account, ' ', sizeof account);
            Put(account.kod, code);
            account.egyjel = kind;
            uint8_t key[255] = {};
            file.DataLen = sizeof account;
            ASSERT_TRUE(file.btrv(2, &account, 0, key));
        }
    }
    void Rows(const std::vector<TItemRow>& items)
    {
        TTopFile& file = *pm_->OwnTables().Biztet();
        for (const TItemRow& given : items) {
            Row row;
            std::memset(&row, ' ', sizeof row);
            row.btip = 1;
            // The counter runs on across calls, so a test can add rows later without a clash and
            // the newest row has the highest number. Eight digits keep text order equal to number
            // order.
            const QByteArray number = QByteArray::number(++rowNumber_).rightJustified(8, '0');
            std::memcpy(row.bszam, number.constData(), 8);
            row.bdatum[0] = 26;
            row.bdatum[1] = given.Month;
            row.bdatum[2] = 1;
            row.sor = 1;
            Put(row.ugyf, given.Partner);
            Put(row.fk1, given.Debit);
            Put(row.fk2, given.Credit);
            row.kod = given.Movement;
            row.ertek = given.Amount;
            const bool before = given.Month == 0;
            // Century, year, month, day: Month 6 gives 20 26 6 1, Month 0 gives 20 25 12 1, which
            // lies before the range set in SetUp.
            const uint8_t date[4] = {20, uint8_t(before ? 25 : 26), uint8_t(before ? 12 : given.Month), 1};
            std::memcpy(row.kdatum, date, 4);
            row.stat = given.Stat;
            uint8_t key[255] = {};
            file.DataLen = sizeof row;
            ASSERT_TRUE(file.btrv(2, &row, 0, key));
        }
    }
    // The company's PARAM file, read afresh by the next reader.
    void WriteParam(const QString& text)
    {
        Installation().WriteFile(Installation().CompanyDir() + QStringLiteral("PARAM.INI"), ToCp1250(text));
        FreeParamIni();
    }
    // Code | name | figure, a row each.
    QStringList Top() const
    {
        // Rows are taken in view order, so a comparison checks their order as well as the figures.
        QStringList rows;
        const TXListView& view = *pm_->TopLista->XLVTop1;
        for (int i = 0; i < view.ItemCount(); ++i)
            rows << view.ItemText(i, 0) + u'|' + view.ItemText(i, 1) + u'|' + view.ItemText(i, 2);
        return rows;
    }

    std::unique_ptr<TestPM> pm_;
    QByteArray savedOwnCode_;
    uint8_t savedDecimals_ = 0;
    TOwnCompanyRecord savedCompany_{};
    int rowNumber_ = 0;
};

// The code 311 covers accounts that begin with it, so P1 has 1000 + 500 debited on 3111 and 3112
// less 300 credited, which is 1200. P2's 250 - 250 comes to zero and gives no row, P4 has no
// voucher rows, SAJAT is the firm's own code and P3 has Valid 0.
TEST_F(TopBalancesTest, AccountBalancesPerPartnerLeaveOutZeroesTheFirmAndHiddenPartners)
{
    Partners({{"P1", "Első"}, {"P2", "Nullás"}, {"SAJAT", "Saját cég"}, {"P3", "Rejtett", 0}, {"P4", "Üres"}});
    Accounts({{"311", 'T'}});
    Rows({{"P1", "3111", "9", 1000},
          {"P1", "3112", "9", 500},
          {"P1", "9", "3111", 300},
          {"P1", "312", "9", 7000},          // another account that only starts alike
          {"P1", "3111", "9", 40, 6, 0},     // a void voucher
          {"P1", "3111", "9", 80, 0},        // dated before the range
          {"P2", "3111", "9", 250},
          {"P2", "9", "3111", 250},
          {"SAJAT", "3111", "9", 900},
          {"P3", "3111", "9", 900}});
    pm_->TopSzlaEgyenleg({QByteArray("311")});
    EXPECT_EQ(Top(), QStringList({"P1|Első|1200"}));
    EXPECT_EQ(pm_->TopLista->Mode, TTopLista::tmSzamla);
}

// Account 51 is of kind 'K', so its credit of 800 counts plus and its debit of 100 minus, giving
// 700; on a 'T' account the same rows would give -700. The unknown 77 must neither stop the list
// nor change the sum.
TEST_F(TopBalancesTest, ACostAccountListShowsCostsAsPositiveFigures)
{
    Partners({{"S1", "Szállító"}});
    Accounts({{"51", 'K'}, {"99", 'T'}});
    Rows({{"S1", "99", "51", 800}, {"S1", "51", "99", 100}});
    pm_->TopSzlaEgyenleg({QByteArray("51"), QByteArray("77")});  // 77 is no account
    EXPECT_EQ(Top(), QStringList({"S1|Szállító|700"}));
}

// By paying centre, V1's 100 and V2's 250 join under FK as 350, while V3's 70 drops out because no
// partner FX is stored. By partner that 70 is listed. The expected order 100, 250, 70 follows the
// partner codes, not the figures.
TEST_F(TopBalancesTest, MovementCodesGiveOneRowPerPayingCentreWithTheSum)
{
    Partners({{"V1", "Vevő egy", 1, "FK"}, {"V2", "Vevő kettő", 1, "FK"}, {"V3", "Vevő három", 1, "FX"},
              {"FK", "Központ"}});
    Rows({{"V1", "", "", 100, 6, 1, 5},
          {"V2", "", "", 250, 7, 1, 5},
          {"V1", "", "", 1000, 6, 1, 6},   // a code not asked for
          {"V2", "", "", 30, 6, 0, 5},     // a void voucher
          {"V3", "", "", 70, 6, 1, 7}});  // its paying centre is missing
    pm_->TopMkodEgyenleg({5, 7}, TPM::mmFizkozp);
    EXPECT_EQ(Top(), QStringList({"FK|Központ|" + TPrfStd::FloatToFixed(350, 2)}));

    pm_->TopMkodEgyenleg({5, 7}, TPM::mmPartner);
    EXPECT_EQ(Top(), QStringList({"V1|Vevő egy|" + TPrfStd::FloatToFixed(100, 2),
                                  "V2|Vevő kettő|" + TPrfStd::FloatToFixed(250, 2),
                                  "V3|Vevő három|" + TPrfStd::FloatToFixed(70, 2)}));
    EXPECT_EQ(pm_->TopLista->Mode, TTopLista::tmMozgaskod);
}

// The first run puts a row into the view so that the second has something to clear. An empty set
// of codes means no rows, not all of them.
TEST_F(TopBalancesTest, NoMovementCodesGiveAnEmptyListAndTheRowFileKeepsItsFilter)
{
    Partners({{"V1", "Vevő"}});
    Rows({{"V1", "", "", 100, 6, 1, 5}});
    pm_->TopMkodEgyenleg({5}, TPM::mmPartner);
    ASSERT_EQ(Top().size(), 1);
    pm_->TopMkodEgyenleg({}, TPM::mmPartner);
    EXPECT_TRUE(Top().isEmpty());

    TTopFile& rows = *pm_->OwnTables().Biztet();
    // The row file is shared through OwnTables(), so a filter set by another user of it must
    // survive a run of the list.
    rows.SetWhere(QStringLiteral("(stat=1)"));
    pm_->TopMkodEgyenleg({5}, TPM::mmPartner);
    EXPECT_EQ(rows.Where(), "(stat=1)");
}

// The second row carries code 8, which keeps the two kinds of list apart. Refreshing the account
// list gives 100 + 20 = 120, while the code list counts code 5 alone, 100 + 3 = 103; rerunning the
// account list there would give 123.
TEST_F(TopBalancesTest, RefreshRunsTheLastTopListAgainWithItsCodes)
{
    Partners({{"V1", "Vevő"}});
    Accounts({{"311", 'T'}});
    Rows({{"V1", "311", "9", 100, 6, 1, 5}});
    pm_->TopSzlaEgyenleg({QByteArray("311")});
    Rows({{"V1", "311", "9", 20, 6, 1, 8}});
    pm_->TopLista->BtnFrissites->click();
    EXPECT_EQ(Top(), QStringList({"V1|Vevő|120"}));

    pm_->TopMkodEgyenleg({5}, TPM::mmPartner);
    Rows({{"V1", "311", "9", 3, 6, 1, 5}});
    pm_->TopLista->BtnFrissites->click();
    EXPECT_EQ(Top(), QStringList({"V1|Vevő|" + TPrfStd::FloatToFixed(103, 2)}));
}

// The chosen index belongs to the top list, not to the partner list: A1 has no voucher rows, so
// index 1 is C3, while B2 is second among the partners.
TEST_F(TopBalancesTest, TheChosenRowBecomesTheManagersCurrentPartner)
{
    Partners({{"A1", "Első"}, {"B2", "Második"}, {"C3", "Harmadik"}});
    Accounts({{"311", 'T'}});
    Rows({{"B2", "311", "9", 100}, {"C3", "311", "9", 50}});
    pm_->show();
    pm_->PartnerLista->Execute(&pm_->Partner);
    pm_->TopSzlaEgyenleg({QByteArray("311")});
    pm_->TopLista->XLVTop1->SetItemIndex(1);
    pm_->TopLista->BtnRendben->click();
    EXPECT_EQ(QByteArray(pm_->Partner.kod, 2), "C3");
    TBlstd& list = *pm_->PartnerLista;
    EXPECT_EQ(list.RowPosition(list.HighlightedRow()), list.CurrentPos);
    EXPECT_EQ(list.CellText(list.HighlightedRow(), 1), "C3");
}

// The menu reads each list from the PARAM file, so these run the whole way
// from the file's lines to the rows.
class TopListMenuTest : public TopBalancesTest {
protected:
    void SetUp() override
    {
        TopBalancesTest::SetUp();
        menu_ = std::make_unique<QMenu>();
        items_ = new TPartnerTopListMenu(*pm_, *menu_);
        Partners({{"V1", "Vevő egy", 1, "FK"}, {"V2", "Vevő kettő", 1, "FK"}, {"S1", "Szállító"}, {"FK", "Központ"}});
        Accounts({{"311", 'T'}, {"51", 'K'}, {"99", 'T'}});
        Rows({{"V1", "3111", "9", 1000, 6, 1, 5},
              {"V2", "311", "9", 200, 6, 1, 7},
              {"S1", "99", "51", 800, 6, 1, 8}});
    }
    void TearDown() override
    {
        // The items were built on a reference to the window, so the menu, and items_ with it, goes
        // before the base destroys pm_.
        menu_.reset();
        TopBalancesTest::TearDown();
    }

    std::unique_ptr<QMenu> menu_;
    TPartnerTopListMenu* items_ = nullptr;  // owned by the menu
};

// Section 1 feeds the revenue item, section 2 the cost item and section 3 both movement-code
// items, which differ in grouping alone: 1000 and 200 by partner, 1200 under FK by paying centre.
TEST_F(TopListMenuTest, EachItemRunsItsSectionUnderItsOwnTitleAndRefreshRepeatsIt)
{
    WriteParam(QStringLiteral("[PTOPLISTA 1]\r\n311 | belföldi árbevétel\r\n"
                              "[PTOPLISTA 2]\r\n51\r\n"
                              "[PTOPLISTA 3]\r\n5\r\n7\r\n"));
    const QString two = TPrfStd::FloatToFixed(200, 2);
    struct TCase {
        QAction* Item;
        QString Title;
        int Mode;
        QStringList Rows;
        QStringList Refreshed;  // after a further row of V1 on 3111, code 5
    } cases[] = {
        {items_->MnuTopArbevet, QStringLiteral("Árbevétel szerint"), TTopLista::tmSzamla,
         {"V1|Vevő egy|1000", "V2|Vevő kettő|200"}, {"V1|Vevő egy|1010", "V2|Vevő kettő|200"}},
        {items_->MnuTopKltg, QStringLiteral("Költség szerint"), TTopLista::tmSzamla, {"S1|Szállító|800"},
         {"S1|Szállító|800"}},
        {items_->MnuTopPartVevoMkod, QStringLiteral("Partner szerint"), TTopLista::tmMozgaskod,
         {"V1|Vevő egy|" + TPrfStd::FloatToFixed(1000, 2), "V2|Vevő kettő|" + two},
         {"V1|Vevő egy|" + TPrfStd::FloatToFixed(1010, 2), "V2|Vevő kettő|" + two}},
        {items_->MnuTopFizVevoMkod, QStringLiteral("Fizetőközpont szerint"), TTopLista::tmMozgaskod,
         {"FK|Központ|" + TPrfStd::FloatToFixed(1200, 2)}, {"FK|Központ|" + TPrfStd::FloatToFixed(1210, 2)}},
    };
    for (const TCase& c : cases) {
        pm_->TopTitle.clear();
        c.Item->trigger();
        EXPECT_EQ(pm_->TopTitle, c.Title);
        EXPECT_EQ(pm_->TopLista->Mode, c.Mode) << c.Title.toStdString();
        EXPECT_EQ(Top(), c.Rows) << c.Title.toStdString();
        // Lifts V1 by 10, to 1010, and FK to 1210; the cost list reads account 51 and stays at
        // 800.
        Rows({{"V1", "3111", "9", 10, 6, 1, 5}});
        pm_->TopLista->BtnFrissites->click();
        EXPECT_EQ(Top(), c.Refreshed) << c.Title.toStdString();
        EXPECT_EQ(pm_->TopTitle, c.Title);
        // The next case starts from the rows the first one met.
        TTopFile& rows = *pm_->OwnTables().Biztet();
        Row last{};
        uint8_t key[255] = {};
        rows.DataLen = sizeof last;
        // Delete works on the current record, so the last one in key order is fetched first. That
        // is the row just added, as its number is the highest.
        ASSERT_TRUE(rows.btrv(engine::op::kGetLast, &last, 0, key));
        ASSERT_TRUE(rows.btrv(engine::op::kDelete, &last, 0, key));
    }
    EXPECT_TRUE(Boxes().Boxes().empty());
}

TEST_F(TopListMenuTest, TheTitleLeavesOutTheItemsAccelerator)
{
    WriteParam(QStringLiteral("[PTOPLISTA 2]\r\n51\r\n"));
    items_->MnuTopKltg->setText(QStringLiteral("&Költség szerint"));
    items_->MnuTopKltg->trigger();
    EXPECT_EQ(pm_->TopTitle, QStringLiteral("Költség szerint"));
    EXPECT_EQ(static_cast<TTopListaOwner&>(*pm_).TopListTitle(), QStringLiteral("Költség szerint"));
}

// Neither 77 nor 123456789 is a stored account; öt is no number, and 70000 is beyond 65535, the
// most a uint16_t movement code holds. The good lines still run: 311 gives both customers, code 5
// gives V1 alone.
TEST_F(TopListMenuTest, LinesThatGiveNoEntryAreLeftOutAndNamedOnce)
{
    WriteParam(QStringLiteral("[PTOPLISTA 1]\r\n77\r\n311\r\n123456789\r\n"
                              "[PTOPLISTA 3]\r\nöt\r\n5\r\n70000\r\n"));
    items_->MnuTopArbevet->trigger();
    EXPECT_EQ(Top(), QStringList({"V1|Vevő egy|1000", "V2|Vevő kettő|200"}));
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_TRUE(Boxes().LastBox().Text.contains(QStringLiteral("[PTOPLISTA 1]")));
    EXPECT_TRUE(Boxes().LastBox().Text.endsWith(QStringLiteral("(77, 123456789)"))) << Boxes().LastBox().Text.toStdString();
    // Refresh repeats the list without naming the bad lines again, so the count stays at 1.
    pm_->TopLista->BtnFrissites->click();
    EXPECT_EQ(Boxes().Boxes().size(), 1u);

    items_->MnuTopPartVevoMkod->trigger();
    EXPECT_EQ(Top(), QStringList({"V1|Vevő egy|" + TPrfStd::FloatToFixed(1000, 2)}));
    ASSERT_EQ(Boxes().Boxes().size(), 2u);
    EXPECT_TRUE(Boxes().LastBox().Text.contains(QStringLiteral("[PTOPLISTA 3]")));
    EXPECT_TRUE(Boxes().LastBox().Text.endsWith(QStringLiteral("(öt, 70000)"))) << Boxes().LastBox().Text.toStdString();
}

// Covers a section that holds just a blank line and one that is not there. The account list runs
// first so that the view has rows to lose, and the mode must change even though no row comes.
TEST_F(TopListMenuTest, AnEmptyOrMissingCodeSectionGivesAnEmptyList)
{
    for (const QString& param : {QStringLiteral("[PTOPLISTA 3]\r\n\r\n[PTOPLISTA 1]\r\n311\r\n"),
                                 QStringLiteral("[PTOPLISTA 1]\r\n311\r\n")}) {
        WriteParam(param);
        items_->MnuTopArbevet->trigger();
        ASSERT_FALSE(Top().isEmpty());
        items_->MnuTopFizVevoMkod->trigger();
        EXPECT_TRUE(Top().isEmpty()) << param.toStdString();
        EXPECT_EQ(pm_->TopLista->Mode, TTopLista::tmMozgaskod);
    }
    EXPECT_TRUE(Boxes().Boxes().empty());
}

}  // namespace
