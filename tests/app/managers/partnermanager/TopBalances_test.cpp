#include "app/managers/partnermanager/TPM.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TSysr.h"
#include "base/lists/TBlstd.h"
#include "base/tables/OwnCompany.h"
#include "schema/records/SZAMLA.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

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

struct TItemRow {
    const char* Partner;
    const char* Debit;
    const char* Credit;
    double Amount;
    uint8_t Month = 6;  // of 2026; 0 dates the row in December 2025
    uint8_t Stat = 1;
    uint16_t Movement = 1;
};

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
        Sysr().ugyf = "SAJAT ";
        savedDecimals_ = Sysr().kpkerekit;
        // A calendar business year: the article turnover page starts at it.
        savedCompany_ = OwnCompanyRecord();
        OwnCompanyRecord().kezdho = OwnCompanyRecord().kezdnap = 1;
        OwnCompanyRecord().vegho = 12;
        OwnCompanyRecord().vegnap = 31;
        Sysr().kpkerekit = 0;
        pm_ = std::make_unique<TestPM>();
        pm_->TopLista->DatTol->SetDate({20, 26, 1, 1});
        pm_->TopLista->DatIg->SetDate({20, 26, 12, 31});
    }
    void TearDown() override
    {
        pm_.reset();
        Sysr().ugyf = savedOwnCode_;
        Sysr().kpkerekit = savedDecimals_;
        OwnCompanyRecord() = savedCompany_;
        ListTest::TearDown();
    }
    void Partners(const std::vector<TPartnerRow>& partners)
    {
        TTopFile& file = *pm_->OwnTables().Ugyfel();
        for (const TPartnerRow& given : partners) {
            Partner p;
            std::memset(&p, ' ', sizeof p);
            Put(p.kod, given.Code);
            Put(p.nev, given.Name);
            Put(p.fizkozp, given.PayingCentre);
            p.ervenyes = given.Valid;
            uint8_t key[255] = {};
            file.DataLen = sizeof p;
            ASSERT_TRUE(file.btrv(2, &p, 0, key));
        }
    }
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
            const uint8_t date[4] = {20, uint8_t(before ? 25 : 26), uint8_t(before ? 12 : given.Month), 1};
            std::memcpy(row.kdatum, date, 4);
            row.stat = given.Stat;
            uint8_t key[255] = {};
            file.DataLen = sizeof row;
            ASSERT_TRUE(file.btrv(2, &row, 0, key));
        }
    }
    // Code | name | figure, a row each.
    QStringList Top() const
    {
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

TEST_F(TopBalancesTest, ACostAccountListShowsCostsAsPositiveFigures)
{
    Partners({{"S1", "Szállító"}});
    Accounts({{"51", 'K'}, {"99", 'T'}});
    Rows({{"S1", "99", "51", 800}, {"S1", "51", "99", 100}});
    pm_->TopSzlaEgyenleg({QByteArray("51"), QByteArray("77")});  // 77 is no account
    EXPECT_EQ(Top(), QStringList({"S1|Szállító|700"}));
}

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

TEST_F(TopBalancesTest, NoMovementCodesGiveAnEmptyListAndTheRowFileKeepsItsFilter)
{
    Partners({{"V1", "Vevő"}});
    Rows({{"V1", "", "", 100, 6, 1, 5}});
    pm_->TopMkodEgyenleg({5}, TPM::mmPartner);
    ASSERT_EQ(Top().size(), 1);
    pm_->TopMkodEgyenleg({}, TPM::mmPartner);
    EXPECT_TRUE(Top().isEmpty());

    TTopFile& rows = *pm_->OwnTables().Biztet();
    rows.SetWhere(QStringLiteral("(stat=1)"));
    pm_->TopMkodEgyenleg({5}, TPM::mmPartner);
    EXPECT_EQ(rows.Where(), "(stat=1)");
}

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

}  // namespace
