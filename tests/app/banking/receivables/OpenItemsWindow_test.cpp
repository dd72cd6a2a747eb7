// FKV11 and FKV11DEV opened by their menu codes after a login, over one
// fixture of invoices, settlements and a storno of another voucher: which
// invoices are open, the partner blocks and totals, the date use, the
// partner pattern, the currency mode and a code refused.
#include "app/banking/receivables/TNyitott.h"
#include "app/vouchers/VoucherImage.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZDEV.h"
#include "schema/records/UGYFEL.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "tests/app/mainform/DemoLoginFixture.h"
#include "tests/kit/TestRecords.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

#include <cstring>
#include <map>

namespace {

using namespace receivables;
using vouchers::THeader;

void Put(char* field, int width, const char* text)
{
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text, std::strlen(text));
}

struct TSheetRow {
    int row = 0;
    QStringList cells; // columns 1..
    std::vector<double> numbers;
    QString Cell(int col) const { return cells.value(col - 1).trimmed(); }
    double Number(int col) const { return numbers.at(size_t(col - 1)); }
};

class OpenItemsWindowTest : public DemoLoginTest {
protected:
    OpenItemsWindowTest()
    {
        QFile param(CompanyDir(QStringLiteral("CEG01")) + QStringLiteral("PARAM.INI"));
        EXPECT_TRUE(param.open(QIODevice::WriteOnly));
        param.write(ToCp1250(QStringLiteral("[Vevő folyószámla]\r\n1=311\r\n[Szállító folyószámla]\r\n1=454\r\n")));
    }
    ~OpenItemsWindowTest() override
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("listings::TListingForm"))
                windows.emplace_back(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
    }

    void Partner(const char* code, const char* name)
    {
        auto partner = Zero<schema::UGYFEL_Record>();
        Put(partner.kod, 6, code);
        Put(partner.nev, 40, ToCp1250(QString::fromUtf8(name)).constData());
        Put(partner.gy1, 6, "");
        Put(partner.gy2, 6, "");
        partner.ervenyes = 1;
        InsertRecord(man_.Ugyfel(), partner);
    }

    // One voucher of one row on debit / credit; posted on kdatum (month,
    // day of 2007), due on the same day unless given.
    THeader Voucher(int btip, const char* number, const char* partner, int month, int day, const char* debit,
                    const char* credit, double amount, const THeader* refers = nullptr, const char* job = "",
                    const char* currency = nullptr, double foreign = 0)
    {
        THeader header = vouchers::ZeroHeader();
        header.btip = uint8_t(btip);
        Put(header.bszam, 8, number);
        header.bdatum[0] = 7, header.bdatum[1] = uint8_t(month), header.bdatum[2] = uint8_t(day);
        const uint8_t date4[4] = {20, 7, uint8_t(month), uint8_t(day)};
        std::memcpy(header.kdatum, date4, 4);
        std::memcpy(header.fdatum, date4, 4);
        Put(header.ugyf, 6, partner);
        Put(header.hszam, 8, "");
        Put(header.LBszam, 25, "");
        header.ertek = amount;
        header.stat = 1;
        header.tetdb = 1;
        if (refers) {
            header.htip = refers->btip;
            std::memcpy(header.hszam, refers->bszam, 8);
            header.hdatum[0] = 20;
            std::memcpy(header.hdatum + 1, refers->bdatum, 3);
        }
        InsertRecord(man_.Bizfej(), header);
        auto row = Zero<vouchers::TRow>();
        std::memcpy(&row, &header, vouchers::kVoucherKeyLength);
        row.sor = 1;
        Put(row.fk1, 8, debit);
        Put(row.fk2, 8, credit);
        Put(row.muszam, 12, job);
        row.ertek = amount;
        row.stat = 1;
        InsertRecord(man_.Biztet(), row);
        if (currency) {
            auto amountRow = Zero<schema::BIZDEV_Record>();
            std::memcpy(&amountRow, &row, vouchers::kRowKeyLength);
            Put(amountRow.dev, 3, currency);
            amountRow.devertek = foreign;
            InsertRecord(man_.Bizdev(), amountRow);
        }
        return header;
    }

    // The fixture every case reads.
    void AddVouchers()
    {
        Partner("VEVO1", "Első Vevő");
        Partner("AB1", "AB Egy");
        Partner("ABC", "AB Cé");
        const THeader sz1 = Voucher(1, "SZ1", "VEVO1", 3, 10, "311", "911", 1000);
        Voucher(7, "PB1", "VEVO1", 3, 12, "381", "311", 999.50, &sz1);
        const THeader sz2 = Voucher(1, "SZ2", "VEVO1", 3, 20, "311", "911", 1000, nullptr, "M1");
        Voucher(7, "PB2", "VEVO1", 3, 22, "381", "311", 999, &sz2);
        const THeader sz3 = Voucher(1, "SZ3", "VEVO1", 4, 1, "311", "911", 500);
        Voucher(7, "PB3", "VEVO1", 12, 20, "381", "311", 500, &sz3);
        Voucher(1, "SZ4", "AB1", 4, 5, "311", "911", 300);
        Voucher(1, "SZ5", "ABC", 4, 6, "311", "911", 200);
        // A storno of a supplier invoice that happens to carry SZ6's number.
        const THeader other = Voucher(2, "SZ6", "ABC", 4, 1, "811", "454", 50);
        Voucher(9, "SZ6", "ABC", 4, 8, "454", "811", 50, &other);
        Voucher(1, "SZ6", "ABC", 4, 7, "311", "911", 100);
        Voucher(1, "SZ7", "VEVO1", 5, 2, "311", "911", 3000, nullptr, "", "EUR", 10);
        // An opening voucher whose reference is not to an earlier year.
        THeader opening = Voucher(1, "NY1", "VEVO1", 1, 1, "311", "491", 70);
        Voucher(1, "NY2", "VEVO1", 1, 1, "311", "491", 80, &opening);
    }

    TNyitott* Open(const char* code)
    {
        LoggedIn();
        AddVouchers();
        auto* window = Run<TNyitott>(code);
        EXPECT_NE(window, nullptr) << code << " opens the open-items list";
        if (window) {
            PackedDate to{20, 7, 6, 30};
            window->SioIg->SetDate(to);
        }
        return window;
    }

    std::vector<TSheetRow> Rows(TNyitott& window)
    {
        bool ended = false;
        window.OnRunEnded = [&ended](listings::TListingForm&) { ended = true; };
        window.KartonClick();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        std::vector<TSheetRow> rows;
        EXPECT_NE(window.Viewer(), nullptr);
        if (!window.Viewer())
            return rows;
        const TF1Book6& book = window.Viewer()->F1Book();
        for (int r = 1; r <= book.LastRow(); ++r) {
            TSheetRow row{r, {}};
            for (int c = 1; c <= 19; ++c) {
                row.cells << book.Text(r, c);
                row.numbers.push_back(book.Number(r, c));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The voucher numbers listed (column 2 of the rows of type 1).
    static QStringList Listed(const std::vector<TSheetRow>& rows)
    {
        QStringList numbers;
        for (const TSheetRow& row : rows)
            if (row.Cell(1) == u"1")
                numbers << row.Cell(2);
        return numbers;
    }
    static const TSheetRow* Find(const std::vector<TSheetRow>& rows, const QString& first)
    {
        for (const TSheetRow& row : rows)
            if (row.Cell(1) == first)
                return &row;
        return nullptr;
    }
    static const TSheetRow* FindNumber(const std::vector<TSheetRow>& rows, const char* number)
    {
        for (const TSheetRow& row : rows)
            if (row.Cell(1) == u"1" && row.Cell(2) == QLatin1String(number))
                return &row;
        return nullptr;
    }

    TTopMan man_;
};

TEST_F(OpenItemsWindowTest, TheHomeListShowsWhatIsOpenByMoreThanTheToleranceWithPartnerBlocksAndTotals)
{
    TNyitott* window = Open("FKV11");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->CurrencyMode());
    const std::vector<TSheetRow> rows = Rows(*window);
    // SZ1 is settled within 0.99; the payment of SZ3 comes after the to-date.
    // NY1 and NY2 are due on the same day, in either order.
    QStringList listed = Listed(rows);
    if (listed.size() > 4 && listed[3] > listed[4])
        listed.swapItemsAt(3, 4);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("SZ4"), QStringLiteral("SZ5"), QStringLiteral("SZ6"),
                                         QStringLiteral("NY1"), QStringLiteral("NY2"), QStringLiteral("SZ2"),
                                         QStringLiteral("SZ3"), QStringLiteral("SZ7")}));
    const TSheetRow* sz2 = FindNumber(rows, "SZ2");
    ASSERT_NE(sz2, nullptr);
    EXPECT_EQ(sz2->Cell(4), u"VEVO1");
    EXPECT_EQ(sz2->Cell(5), u"Első Vevő");
    EXPECT_DOUBLE_EQ(sz2->Number(8), 1.00);
    EXPECT_EQ(sz2->Cell(11), u"M1") << "the job number of its first row";
    const TSheetRow* ny2 = FindNumber(rows, "NY2");
    ASSERT_NE(ny2, nullptr);
    EXPECT_EQ(ny2->Cell(10), u"1-NY1-07.01.01");
    EXPECT_EQ(ny2->Cell(11), QString()) << "a reference to the same year ends the walk";

    // AB1's single row gets no total row; VEVO1's five do.
    int partnerTotals = 0;
    for (const TSheetRow& row : rows)
        if (row.Cell(1) == u"Partner összesen:") {
            ++partnerTotals;
            EXPECT_NE(row.Cell(5), u"AB Egy");
        }
    EXPECT_EQ(partnerTotals, 2);
    const TSheetRow* vevo1 = nullptr;
    for (const TSheetRow& row : rows)
        if (row.Cell(1) == u"Partner összesen:" && row.Cell(5) == u"Első Vevő")
            vevo1 = &row;
    ASSERT_NE(vevo1, nullptr);
    EXPECT_DOUBLE_EQ(vevo1->Number(8), 3651.00);
    const TSheetRow* sz4 = FindNumber(rows, "SZ4");
    ASSERT_NE(sz4, nullptr);
    EXPECT_TRUE(rows[size_t(sz4->row)].Cell(1).isEmpty()) << "an empty row follows the single item";
    const TSheetRow* total = Find(rows, QStringLiteral("Mindösszesen:"));
    ASSERT_NE(total, nullptr);
    EXPECT_DOUBLE_EQ(total->Number(6), 5250.00);
    EXPECT_DOUBLE_EQ(total->Number(7), 999.00);
    EXPECT_DOUBLE_EQ(total->Number(8), 4251.00);
}

TEST_F(OpenItemsWindowTest, TheDateUseThePartnerPatternAndTheTotalsSwitchChangeWhatIsWritten)
{
    TNyitott* window = Open("FKV11");
    ASSERT_NE(window, nullptr);
    window->Vezinfo->SetItemIndex(0);
    EXPECT_FALSE(Listed(Rows(*window)).contains(QStringLiteral("SZ3"))) << "a later payment counts for the managers";

    window->Vezinfo->SetItemIndex(1);
    window->tolugyfel->SetText(QStringLiteral("AB*"));
    EXPECT_EQ(Listed(Rows(*window)),
              (QStringList{QStringLiteral("SZ4"), QStringLiteral("SZ5"), QStringLiteral("SZ6")}));

    window->CheckGroup->SetChecked(TNyitott::SumRows, false);
    const std::vector<TSheetRow> rows = Rows(*window);
    const TSheetRow* sz4 = FindNumber(rows, "SZ4");
    ASSERT_NE(sz4, nullptr);
    EXPECT_EQ(rows[size_t(sz4->row)].Cell(2), u"SZ5") << "no empty row between the partners";
    EXPECT_EQ(Find(rows, QStringLiteral("Partner összesen:")), nullptr);

    window->tolugyfel->SetText(QStringLiteral("NINCS"));
    const std::vector<TSheetRow> none = Rows(*window);
    EXPECT_TRUE(Listed(none).isEmpty());
    const TSheetRow* total = Find(none, QStringLiteral("Mindösszesen:"));
    ASSERT_NE(total, nullptr) << "nothing open still gives the grand total";
    EXPECT_DOUBLE_EQ(total->Number(8), 0.00);
}

TEST_F(OpenItemsWindowTest, TheCurrencyListShowsOnlyVouchersWithCurrencyRows)
{
    TNyitott* window = Open("FKV11DEV");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->CurrencyMode());
    const std::vector<TSheetRow> rows = Rows(*window);
    EXPECT_EQ(Listed(rows), QStringList{QStringLiteral("SZ7")});
    const TSheetRow* sz7 = FindNumber(rows, "SZ7");
    ASSERT_NE(sz7, nullptr);
    EXPECT_EQ(sz7->Cell(6), u"EUR");
    EXPECT_DOUBLE_EQ(sz7->Number(8), 10.00);
    EXPECT_DOUBLE_EQ(sz7->Number(13), 3000.00);
    const TSheetRow* total = Find(rows, QStringLiteral("Mindösszesen:"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Cell(6), u"EUR");
    EXPECT_DOUBLE_EQ(total->Number(10), 10.00);
    EXPECT_DOUBLE_EQ(total->Number(13), 3000.00);
}

TEST_F(OpenItemsWindowTest, APartnerCodeWithAQuoteIsRefusedWithAMessageAndNothingRuns)
{
    TNyitott* window = Open("FKV11");
    ASSERT_NE(window, nullptr);
    window->tolugyfel->SetText(QStringLiteral("A'B*"));
    const size_t shown = boxes_.Boxes().size();
    window->KartonClick();
    EXPECT_FALSE(window->Running());
    ASSERT_EQ(boxes_.Boxes().size(), shown + 1);
    EXPECT_TRUE(boxes_.Boxes().back().Text.contains(u"idézőjel")) << boxes_.Boxes().back().Text.toStdString();
    EXPECT_EQ(window->Viewer(), nullptr);
}

} // namespace
