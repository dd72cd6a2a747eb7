// "Készlet forgalom partnerenként" opened by its menu code after a login into
// the demo: the delivery notes of a collector's tree on the detail, summary
// and member sheets, by direction and by the kinds of vouchers.
#include "app/stocklists/TKeszForg1.h"

#include "base/controls/TSuperIO.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tert.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/app/stocklists/ListingRun.h"
#include "tests/kit/MessageBoxAnswerer.h"
#include "tests/kit/TestRecords.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

void PartnerTurnoverWindowPut(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::min(std::strlen(text), size_t(width)));
}

constexpr uint16_t kPartnerTurnoverWindowIn = 841, kPartnerTurnoverWindowOut = 842;

struct TPartnerTurnoverWindowItem {
    const char* article;
    float quantity;
    double amount;
};

class PartnerTurnoverWindowTest : public DemoLoginTest {
protected:
    ~PartnerTurnoverWindowTest() override { delete window_.data(); }

    void SetUpCompany()
    {
        LoggedIn();
        TTopMan man;
        for (const auto& [code, direction] : {std::pair<uint16_t, int8_t>{kPartnerTurnoverWindowIn, 1}, {kPartnerTurnoverWindowOut, -1}}) {
            auto movement = Zero<schema::MOZGAS_Record>();
            movement.kod = code;
            movement.keszlet = direction;
            movement.ervenyes = 1;
            PartnerTurnoverWindowPut(movement.nev, 40, "Mozgás");
            InsertRecord(man.Mozgas(), movement);
        }
        // GY14 gathers P14A and the sub-collector S14 of P14B.
        for (const auto& [code, collector, kinds] :
             {std::tuple<const char*, const char*, uint8_t>{"GY14", "", 2}, {"P14A", "GY14", 16}, {"S14", "GY14", 2},
              {"P14B", "S14", 16}}) {
            auto partner = Zero<schema::UGYFEL_Record>();
            PartnerTurnoverWindowPut(partner.kod, 6, code);
            PartnerTurnoverWindowPut(partner.nev, 40, code);
            PartnerTurnoverWindowPut(partner.gy1, 6, collector);
            PartnerTurnoverWindowPut(partner.gy2, 6, "");
            PartnerTurnoverWindowPut(partner.fizkozp, 6, "");
            partner.kapcs = kinds;
            partner.ervenyes = 1;
            InsertRecord(man.Ugyfel(), partner);
        }
        for (const char* code : {"K14", "K15"}) {
            auto article = Zero<schema::CTORZS_Record>();
            PartnerTurnoverWindowPut(article.ckod, 8, code);
            PartnerTurnoverWindowPut(article.cnev, 40, code);
            PartnerTurnoverWindowPut(article.mee, 2, "db");
            PartnerTurnoverWindowPut(article.rkod, 6, "");
            article.isz = 5;
            article.kjel = 1;
            article.stat = 1;
            InsertRecord(man.Ctorzs(), article);
        }
        AddVoucher(man, 12, "SL1401", 3, "P14A", kPartnerTurnoverWindowOut, {{"K14", 3, 300}});
        AddVoucher(man, 12, "SL1402", 4, "P14B", kPartnerTurnoverWindowOut, {{"K14", 2, 200}, {"K15", 0, 0}});
        AddVoucher(man, 12, "SL1403", 4, "P14A", kPartnerTurnoverWindowOut, {{"K14", 9, 900}});
        AddVoucher(man, 9, "ST1403", 4, "P14A", 99, {{"K14", 9, 900}}, "SL1403");
        AddVoucher(man, 13, "SB1404", 5, "P14A", kPartnerTurnoverWindowIn, {{"K15", 5, 250}});
        AddVoucher(man, 1, "SZ1405", 5, "P14B", kPartnerTurnoverWindowOut, {{"K15", 1, 100}});
        AddVoucher(man, 12, "SL1406", 11, "P14A", kPartnerTurnoverWindowOut, {{"K14", 1, 100}});  // after the period
        QFile param(PrgIni().DataDir + QStringLiteral("PARAM.INI"));
        if (!param.exists() && param.open(QIODevice::WriteOnly))
            param.write("x=1\r\n");
    }
    static void AddVoucher(TTopMan& man, uint8_t type, const char* number, uint8_t month, const char* partner,
                           uint16_t code, std::initializer_list<TPartnerTurnoverWindowItem> items, const char* reversed = nullptr,
                           uint8_t rowState = 1, uint8_t headerFlags = 0, uint8_t qualification = 0)
    {
        auto header = Zero<schema::BIZFEJ_Record>();
        header.btip = type;
        PartnerTurnoverWindowPut(header.bszam, 8, number);
        const uint8_t date[4] = {20, 7, month, 1};
        std::memcpy(header.bdatum, date + 1, 3);
        std::memcpy(header.tdatum, date, 4);
        std::memcpy(header.kdatum, date, 4);
        PartnerTurnoverWindowPut(header.ugyf, 6, partner);
        PartnerTurnoverWindowPut(header.hszam, 8, "");
        PartnerTurnoverWindowPut(header.kulso_rakt, 6, "");
        if (reversed) {
            header.htip = 12;
            PartnerTurnoverWindowPut(header.hszam, 8, reversed);
            std::memcpy(header.hdatum, date, 4);
        }
        header.TelepKod = ' ';
        header.stat = 1;
        header.res71 = headerFlags;
        header.etip = qualification;
        header.tetdb = uint8_t(items.size());
        InsertRecord(man.Bizfej(), header);
        uint8_t line = 0;
        for (const TPartnerTurnoverWindowItem& item : items) {
            auto row = Zero<schema::BIZTET_Record>();
            std::memcpy(&row, &header, 12);
            row.sor = ++line;
            std::memcpy(row.tdatum, date, 4);
            std::memcpy(row.kdatum, date, 4);
            std::memcpy(row.ugyf, header.ugyf, 6);
            PartnerTurnoverWindowPut(row.fk1, 8, "");
            PartnerTurnoverWindowPut(row.fk2, 8, "");
            row.kod = code;
            PartnerTurnoverWindowPut(row.ckod, 8, item.article);
            PartnerTurnoverWindowPut(row.me, 2, "db");
            row.menny = item.quantity;
            row.ertek = item.amount;
            row.stat = rowState;
            InsertRecord(man.Biztet(), row);
        }
    }
    TF1Book6* RunToEnd() { return RunListingToEnd(*window_); }
    void Choose(const char* partner, int scope, int vouchers)
    {
        window_->ugyf->SetText(QLatin1String(partner));
        window_->PartnerStat->setCurrentIndex(scope);
        window_->FeldTip->setCurrentIndex(vouchers);
        window_->DatTol->SetDate(PackedDate{20, 7, 1, 1});
        window_->DatIg->SetDate(PackedDate{20, 7, 6, 30});
    }
    // The rows of a sheet as "voucher article quantity value"; a subtotal
    // shows "= article", a member total "# member", the summary's total "T".
    static QStringList Rows(TF1Book6& book, const QString& sheet)
    {
        QStringList rows;
        int index = 0;
        for (int i = 1; i <= book.NumSheets(); ++i)
            if (book.SheetName(i) == sheet)
                index = i;
        if (index == 0)
            return {QStringLiteral("no sheet ") + sheet};
        book.SetSheet(index);
        int first = 0;
        for (int row = 1; row <= book.LastRow() && !first; ++row)
            if (book.Text(row, 1).trimmed() == QStringLiteral("Bizonylat"))
                first = row + 1;
        for (int row = first; row <= book.LastRow(); ++row) {
            const QString one = book.Text(row, 1).trimmed(), three = book.Text(row, 3).trimmed(),
                          four = book.Text(row, 4).trimmed();
            const QString numbers = QStringLiteral(" %1 %2").arg(book.Number(row, 6)).arg(book.Number(row, 8));
            if (!one.isEmpty() && four.isEmpty())
                rows << QStringLiteral("T") + numbers;
            else if (!one.isEmpty())
                rows << one + u' ' + four + numbers;
            else if (!four.isEmpty())
                rows << QStringLiteral("= ") + four + numbers;
            else if (!three.isEmpty())
                rows << QStringLiteral("# ") + three + numbers;
            else
                rows << QString();
        }
        while (!rows.isEmpty() && rows.back().isEmpty())
            rows.removeLast();
        return rows;
    }

    TMessageBoxAnswerer boxes_;
    QPointer<stocklists::TKeszForg1> window_;
};

TEST_F(PartnerTurnoverWindowTest, KESZ14FromTheMenuListsACollectorsTreeOnDetailSummaryAndMemberSheets)
{
    SetUpCompany();
    window_ = Run<stocklists::TKeszForg1>("KESZ14");
    ASSERT_NE(window_, nullptr) << "KESZ14 opens the stock turnover by partner";
    EXPECT_TRUE(window_->Ki->isChecked());
    Choose("GY14", 3, 0);  // "Gyüjtô1", "Csak szállítólevelek alapján"
    TF1Book6* book = RunToEnd();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->Sheet(), 1) << "shown on the detail sheet";
    // The stornoed note, the invoice, the receipt and the note after the
    // period are left out; a quantity of 0 is an issue.
    EXPECT_EQ(Rows(*book, QStringLiteral("Kiszállítás")),
              (QStringList{"SL1401 K14 3 300", "SL1402 K14 2 200", "= K14 5 500", "", "SL1402 K15 0 0",
                           "= K15 0 0"}));
    EXPECT_EQ(Rows(*book, QStringLiteral("Kiszállítás összesítő")),
              (QStringList{"= K14 5 500", "= K15 0 0", "T 0 500"}));
    EXPECT_EQ(Rows(*book, QStringLiteral("P14A")), (QStringList{"SL1401 K14 3 300", "# P14A 3 300"}));
    EXPECT_EQ(Rows(*book, QStringLiteral("S14")),
              (QStringList{"SL1402 K14 2 200", "", "SL1402 K15 0 0", "# S14 2 200"}))
        << "P14B is counted under the first-level member S14";

    window_->Be->setChecked(true);
    book = RunToEnd();
    ASSERT_NE(book, nullptr);
    const QStringList receipts = Rows(*book, QStringLiteral("Beszállítás"));
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_TRUE(receipts[0].startsWith(QStringLiteral("SB1404 K15 5"))) << qPrintable(receipts[0]);
}

TEST_F(PartnerTurnoverWindowTest, TheVoucherKindsAndThePartnerScopesChooseTheItems)
{
    SetUpCompany();
    window_ = Run<stocklists::TKeszForg1>("KESZ14");
    ASSERT_NE(window_, nullptr);
    const struct {
        const char* partner;
        int scope, vouchers;
        QStringList vouchersListed;
    } cases[] = {
        {"P14B", 0, 0, {"SL1402", "SL1402"}},
        {"P14B", 0, 1, {"SL1402", "SL1402", "SZ1405"}},
        {"P14B", 0, 2, {"SZ1405"}},
        {"GY14", 0, 0, {}},                   // the collector itself delivered nothing
        {"GY14", 2, 0, {"SL1401"}},           // one level: P14A; S14 is scanned, not walked
        {"GY14", 3, 1, {"SL1401", "SL1402", "SL1402", "SZ1405"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.partner << ' ' << c.scope << ' ' << c.vouchers);
        Choose(c.partner, c.scope, c.vouchers);
        TF1Book6* book = RunToEnd();
        ASSERT_NE(book, nullptr);
        QStringList listed;
        for (const QString& row : Rows(*book, QStringLiteral("Kiszállítás")))
            if (row.startsWith(QStringLiteral("SL")) || row.startsWith(QStringLiteral("SZ")))
                listed << row.section(u' ', 0, 0);
        listed.sort();
        EXPECT_EQ(listed, c.vouchersListed);
    }
}

// A receipt note of qualification 2 counts by the row of the customer
// invoice of its number, with the note's movement; without that invoice it
// does not count.
TEST_F(PartnerTurnoverWindowTest, AReceiptNoteOfQualification2CountsByItsInvoicesRow)
{
    SetUpCompany();
    {
        TTopMan man;
        AddVoucher(man, 13, "SB1409", 5, "P14A", kPartnerTurnoverWindowIn, {{"K14", 5, 0}}, nullptr, 1, 0, 2);
        AddVoucher(man, 1, "SB1409", 5, "P14A", kPartnerTurnoverWindowOut, {{"K14", 7, 700}});
        AddVoucher(man, 13, "SB1410", 5, "P14A", kPartnerTurnoverWindowIn, {{"K14", 6, 0}}, nullptr, 1, 0, 2);
    }
    window_ = Run<stocklists::TKeszForg1>("KESZ14");
    ASSERT_NE(window_, nullptr);
    window_->Be->setChecked(true);
    Choose("P14A", 0, 0);
    TF1Book6* book = RunToEnd();
    ASSERT_NE(book, nullptr);
    QStringList listed;
    for (const QString& row : Rows(*book, QStringLiteral("Beszállítás")))
        if (row.startsWith(QStringLiteral("SB")))
            listed << row.section(u' ', 0, 2);
    EXPECT_EQ(listed, (QStringList{"SB1409 K14 7", "SB1404 K15 5"}));
}

// With ERT "szállkészl" on, a row that moves no stock still counts from a
// validated delivery note, and only when delivery notes alone are listed:
// the other kinds take valid rows only.
TEST_F(PartnerTurnoverWindowTest, WithoutTheStockFlagOnlyAValidatedNoteCountsAndOnlyAmongTheNotes)
{
    SetUpCompany();
    {
        TTopMan man;
        AddVoucher(man, 12, "SL1407", 5, "P14A", kPartnerTurnoverWindowOut, {{"K15", 4, 40}}, nullptr, 0, 1u << 3);
        AddVoucher(man, 12, "SL1408", 5, "P14A", kPartnerTurnoverWindowOut, {{"K15", 6, 60}}, nullptr, 0, 0);
    }
    struct TStockFlagOff {
        bool saved = Ert().szallkeszl;
        TStockFlagOff() { Ert().szallkeszl = true; }
        ~TStockFlagOff() { Ert().szallkeszl = saved; }
    } stockFlagOff;
    window_ = Run<stocklists::TKeszForg1>("KESZ14");
    ASSERT_NE(window_, nullptr);
    const struct {
        int vouchers;
        bool listed;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        Choose("P14A", 0, c.vouchers);
        TF1Book6* book = RunToEnd();
        ASSERT_NE(book, nullptr);
        const QStringList rows = Rows(*book, QStringLiteral("Kiszállítás"));
        EXPECT_EQ(rows.contains(QStringLiteral("SL1407 K15 4 40")), c.listed) << c.vouchers;
        EXPECT_FALSE(rows.filter(QStringLiteral("SL1408")).size()) << "not validated";
        EXPECT_TRUE(rows.contains(QStringLiteral("SL1401 K14 3 300"))) << c.vouchers;
    }
}

} // namespace
