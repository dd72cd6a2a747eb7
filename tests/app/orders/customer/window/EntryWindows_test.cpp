// Order and offer entry and "Raktár feltöltés" opened from the order
// window's "&Funkciók" after a demo login: the entry's caption by its mode,
// the partner check, the row figures, every filled row saved, the 250th row
// refused and a refused save keeping the window; the distribution's sheet,
// a typed proposal passing the free stock down and the delivery note it
// saves.
#include "app/orders/entry/TfrmRendFelv.h"
#include "app/orders/entry/TfrmRendRakt.h"
#include "base/containers/TfrmIdoszak.h"
#include "base/grids/TCustomSuperGrid.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "schema/records/AKESZL.h"
#include "tests/app/orders/customer/window/VevoRendFixture.h"
#include "tests/kit/WhenModal.h"

#include <QLabel>
#include <QTabWidget>

namespace {

using namespace vevorendtest;
using orders::TfrmRendFelv;
using orders::TfrmRendRakt;

constexpr uint16_t kDeliveryMovement = 12;

class EntryWindowTest : public VevoRendMenuTest {
protected:
    ~EntryWindowTest() override { Ert().kiszallito = 0; }

    void SetVat(const char* code, uint8_t rate)
    {
        TTopMan man;
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        SetText(*reinterpret_cast<char(*)[8]>(key), code);
        ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key));
        article.afa = rate;
        ASSERT_TRUE(man.Ctorzs()->btrv(engine::op::kUpdate, &article, 0, key));
    }
    // The cell typed and left as the grid does it.
    static bool Type(TfrmRendFelv& entry, int col, int row, const QString& text)
    {
        entry.SgTetelekCellEnter(col, row);
        entry.SgTetelek->SetCellText(col, row, text);
        return entry.SgTetelekCellExit(col, row);
    }
    static double Number(TfrmRendFelv& entry, int col, int row)
    {
        bool invalid = false;
        return TPrfStdNumbers::StrToNumEx(entry.SgTetelek->Cell(col, row).trimmed(), invalid);
    }
    // A row of article at quantity and price; the next row is opened first
    // when row is past the last.
    static void TypeEntryRow(TfrmRendFelv& entry, int row, const char* article, double quantity, double price)
    {
        if (row >= entry.SgTetelek->RowCount())
            entry.btnUjClick();
        ASSERT_EQ(entry.SgTetelek->RowCount(), row + 1) << "row " << row << " opened";
        EXPECT_TRUE(Type(entry, TfrmRendFelv::ColCikk, row, QString::fromLatin1(article)));
        EXPECT_TRUE(Type(entry, TfrmRendFelv::ColAr, row, QString::number(price)));
        EXPECT_TRUE(Type(entry, TfrmRendFelv::ColMenny, row, QString::number(quantity)));
    }
    static void ToItems(TfrmRendFelv& entry)
    {
        entry.SioUgyfel->SetText(QStringLiteral("V00001"));
        ASSERT_TRUE(entry.CheckPartner());
        EXPECT_FALSE(entry.BtnRendbenClick()) << "the header page only turns to the items";
        EXPECT_EQ(entry.PageControl1->currentIndex(), 1);
    }
    std::vector<vouchers::TRow> Rows(const THeader& header)
    {
        std::vector<vouchers::TRow> rows;
        for (int line = 1; line <= header.tetdb; ++line)
            rows.push_back(Row(header, line));
        return rows;
    }
};

TEST_F(EntryWindowTest, AnEnteredOrderSavesEveryFilledRowWithItsFigures)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    AddArticle("P0002", 5, 1);
    SetVat("P0001", 27);
    const size_t before = Orders().size();
    bool checked = false;
    WhenModal<TfrmRendFelv>([&](TfrmRendFelv* entry) {
        checked = true;
        EXPECT_EQ(entry->windowTitle(), QStringLiteral("Rendelés felvétel"));
        ToItems(*entry);
        entry->Rszam->SetText(QStringLiteral("MEGR-2007/15"));
        entry->TeljesitesIO->SetDate(PackedDate{20, 7, 4, 2});
        TypeEntryRow(*entry, 1, "P0001", 3, 100);
        EXPECT_EQ(Number(*entry, TfrmRendFelv::ColErtek, 1), 300);
        EXPECT_EQ(Number(*entry, TfrmRendFelv::ColBrutto, 1), 381);
        // Leaving a cell unchanged changes nothing.
        entry->SgTetelek->SetCellText(TfrmRendFelv::ColBrutto, 1, QStringLiteral("999"));
        entry->SgTetelekCellEnter(TfrmRendFelv::ColBrutto, 1);
        EXPECT_TRUE(entry->SgTetelekCellExit(TfrmRendFelv::ColBrutto, 1));
        EXPECT_EQ(Number(*entry, TfrmRendFelv::ColErtek, 1), 300);
        EXPECT_TRUE(Type(*entry, TfrmRendFelv::ColBrutto, 1, QStringLiteral("381")));
        TypeEntryRow(*entry, 2, "P0002", 1, 5);
        TypeEntryRow(*entry, 3, "P0002", 2, 7);
        // A row whose article is taken out is no row, the rows after it are.
        EXPECT_TRUE(Type(*entry, TfrmRendFelv::ColCikk, 2, QString()));
        EXPECT_TRUE(Type(*entry, TfrmRendFelv::ColMenny, 3, QStringLiteral("0")));
        EXPECT_FALSE(entry->BtnRendbenClick());
        EXPECT_EQ(answerer.LastBox().Text, QStringLiteral("Mennyiségi adat nincs kitöltve"));
        EXPECT_TRUE(entry->isVisible());
        EXPECT_TRUE(Type(*entry, TfrmRendFelv::ColMenny, 3, QStringLiteral("2")));
        EXPECT_TRUE(entry->BtnRendbenClick())
            << (answerer.Boxes().empty() ? std::string() : answerer.LastBox().Text.toStdString());
    });
    EXPECT_TRUE(window->OpenEntry(orders::kEntryOrder, false));
    ASSERT_TRUE(checked);
    ASSERT_EQ(Orders().size(), before + 1);
    THeader saved{};
    for (const THeader& header : Orders())
        if (header.etip == orders::kEntryOrder)
            saved = header;
    EXPECT_EQ(saved.stat, 1);
    EXPECT_EQ(QByteArray(saved.ugyf, 6), "V00001");
    EXPECT_EQ(QByteArray(saved.LBszam, 25).trimmed(), "MEGR-2007/15");
    EXPECT_EQ(saved.tdatum[2], 4);
    ASSERT_EQ(saved.tetdb, 2);
    const std::vector<vouchers::TRow> rows = Rows(saved);
    EXPECT_EQ(QByteArray(rows[0].ckod, 8).trimmed(), "P0001");
    EXPECT_EQ(rows[0].menny, 3);
    EXPECT_DOUBLE_EQ(rows[0].ertek, 300);
    EXPECT_EQ(rows[0].afa, 27);
    EXPECT_EQ(rows[0].kod, kOrderMovement);
    EXPECT_EQ(QByteArray(rows[1].ckod, 8).trimmed(), "P0002");
    EXPECT_DOUBLE_EQ(rows[1].ertek, 14);
}

TEST_F(EntryWindowTest, TheOfferHasItsOwnCaptionAndAnUnknownCustomerAnsweredNoKeepsTheField)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    TTopMan man;
    TfrmRendFelv entry(window, man);
    for (auto [mode, caption] : {std::pair{orders::kEntryOffer, "Ajánlat felvétel"}, {orders::kEntryOrder, "Rendelés felvétel"}}) {
        entry.SetMode(mode);
        EXPECT_EQ(entry.windowTitle(), QString::fromUtf8(caption));
    }
    entry.SioUgyfel->SetText(QStringLiteral("X99"));
    answerer.Answer(mrNo);
    EXPECT_FALSE(entry.SioUgyfelExit());
    ASSERT_GE(answerer.Boxes().size(), 2u);
    EXPECT_EQ(answerer.Boxes()[answerer.Boxes().size() - 2].Text, QStringLiteral("Új (Partner)"));
    EXPECT_EQ(answerer.LastBox().Text, QStringLiteral("Partner (X99)"));
    EXPECT_TRUE(entry.SioUgyfel->PostScript().isEmpty());
    entry.SioUgyfel->SetText(QStringLiteral("V00001"));
    EXPECT_TRUE(entry.SioUgyfelExit());
    EXPECT_FALSE(entry.SioUgyfel->PostScript().isEmpty()) << "the customer's name";
}

TEST_F(EntryWindowTest, TheGridRefusesThe250thRowAndARowAfterAnEmptyOne)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    TTopMan man;
    TfrmRendFelv entry(window, man);
    entry.PageControl1->setCurrentIndex(1);
    entry.btnUjClick();
    EXPECT_EQ(entry.SgTetelek->DataRowCount(), 1) << "the first row is still empty";
    entry.SgTetelek->SetRowCount(1 + orders::kMaxEntryRows);
    for (int row = 1; row <= orders::kMaxEntryRows; ++row) {
        entry.SgTetelek->SetCellText(TfrmRendFelv::ColCikk, row, QStringLiteral("P0001"));
        entry.SgTetelek->SetCellText(TfrmRendFelv::ColMenny, row, QStringLiteral("1"));
    }
    const size_t boxes = answerer.Boxes().size();
    entry.btnUjClick();
    EXPECT_EQ(entry.SgTetelek->DataRowCount(), orders::kMaxEntryRows);
    ASSERT_GT(answerer.Boxes().size(), boxes);
    EXPECT_EQ(answerer.LastBox().Text, QStringLiteral("Egy bizonylaton legfeljebb 249 tétel lehet"));
}

// Changed by another workstation while it was edited, the entry is refused
// by the saver: the window stays with what was typed and the store keeps
// the other workstation's change.
TEST_F(EntryWindowTest, ARefusedChangeKeepsTheWindowAndWhatWasTyped)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    WhenModal<TfrmRendFelv>([&](TfrmRendFelv* entry) {
        ToItems(*entry);
        TypeEntryRow(*entry, 1, "P0001", 2, 10);
        entry->BtnRendbenClick();
    });
    ASSERT_TRUE(window->OpenEntry(orders::kEntryOrder, false));
    THeader saved{};
    for (const THeader& header : Orders())
        if (header.etip == orders::kEntryOrder)
            saved = header;
    for (int i = 0; i < window->RendLista->topLevelItemCount(); ++i)
        if (window->RendLista->topLevelItem(i)->text(0) == QString::fromLatin1(saved.bszam, 8).trimmed())
            window->RendLista->setCurrentItem(window->RendLista->topLevelItem(i));
    bool refused = false;
    WhenModal<TfrmRendFelv>([&](TfrmRendFelv* entry) {
        // The status line names the order with its date's century.
        const Date3 date{saved.bdatum[0], saved.bdatum[1], saved.bdatum[2]};
        EXPECT_EQ(entry->StatusPanel0->text(), QString::number(saved.btip) + u'-'
                                                   + QString::fromLatin1(saved.bszam, 8).trimmed() + u'-'
                                                   + TPrfStdDates::DatumToStr(TPrfStdDates::ToPacked(date)));
        EXPECT_EQ(entry->SgTetelek->Cell(TfrmRendFelv::ColCikk, 1).trimmed(), QStringLiteral("P0001"));
        EXPECT_EQ(Number(*entry, TfrmRendFelv::ColMenny, 1), 2);
        {
            TTopMan other;
            THeader stored{};
            uint8_t key[255] = {};
            std::memcpy(key, &saved, vouchers::kVoucherKeyLength);
            ASSERT_TRUE(other.Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, key));
            SetText(stored.LBszam, "MASIK");
            ASSERT_TRUE(other.Bizfej()->btrv(engine::op::kUpdate, &stored, 0, key));
        }
        entry->PageControl1->setCurrentIndex(1);
        EXPECT_TRUE(Type(*entry, TfrmRendFelv::ColMenny, 1, QStringLiteral("5")));
        refused = !entry->BtnRendbenClick();
        EXPECT_TRUE(entry->isVisible());
        EXPECT_EQ(Number(*entry, TfrmRendFelv::ColMenny, 1), 5);
        entry->BtnPardon1->click();
    });
    EXPECT_FALSE(window->OpenEntry(orders::kEntryOrder, true));
    EXPECT_TRUE(refused);
    EXPECT_EQ(Row(saved, 1).menny, 2);
    THeader stored{};
    for (const THeader& header : Orders())
        if (std::memcmp(header.bszam, saved.bszam, 8) == 0)
            stored = header;
    EXPECT_EQ(QByteArray(stored.LBszam, 5), "MASIK") << "the other workstation's change stays";
}

// The distribution from the order window: the period asked, the sheet's
// proposals, a lowered one passing the free stock to the next row, and one
// delivery note serving both rows.
TEST_F(EntryWindowTest, TheDistributionDeliversTheTypedProposalsOnOneNote)
{
    TMessageBoxAnswerer answerer;
    TVevoRend* window = Open();
    ASSERT_NE(window, nullptr);
    {
        TTopMan man;
        auto movement = Zero<schema::MOZGAS_Record>();
        movement.kod = kDeliveryMovement;
        SetText(movement.fk1, "311");
        SetText(movement.fk2, "911");
        SetText(movement.fk3, "");
        SetText(movement.fk4, "");
        movement.ervenyes = 1;
        movement.keszlet = -1;
        InsertRecord(man.Mozgas(), movement);
        auto warehouse = Zero<schema::UGYFEL_Record>();
        SetText(warehouse.kod, "RAKT01");
        SetText(warehouse.nev, "Raktár");
        InsertRecord(man.Ugyfel(), warehouse);
        auto stock = Zero<schema::AKESZL_Record>();
        SetText(stock.raktar, "RAKT01");
        SetText(stock.cikk, "P0001");
        stock.menny = 8;
        InsertRecord(man.Akeszl(), stock);
    }
    Ert().kiszallito = kDeliveryMovement;
    WhenModal<TfrmRendFelv>([&](TfrmRendFelv* entry) {
        ToItems(*entry);
        entry->TeljesitesIO->SetDate(PackedDate{20, 7, 4, 2});
        TypeEntryRow(*entry, 1, "P0001", 6, 10);
        TypeEntryRow(*entry, 2, "P0001", 5, 10);
        entry->BtnRendbenClick();
    });
    ASSERT_TRUE(window->OpenEntry(orders::kEntryOrder, false));
    THeader order{};
    for (const THeader& header : Orders())
        if (header.etip == orders::kEntryOrder)
            order = header;
    WhenModal<TfrmIdoszak>([](TfrmIdoszak* period) { period->btnOk->click(); });
    WhenModal<TfrmRendRakt>([&](TfrmRendRakt* fill) {
        EXPECT_EQ(fill->windowTitle(), QStringLiteral("Rendelés elosztás"));
        TF1Book6& book = fill->Book();
        EXPECT_EQ(book.Text(1, 8), QStringLiteral("Javaslat"));
        EXPECT_EQ(book.Number(2, 8), 6);
        EXPECT_EQ(book.Number(3, 7), 2);
        EXPECT_EQ(book.Number(3, 8), 0);
        bool refuse = false;
        emit fill->F1Lista->EditStarting(2, 7, &refuse);
        EXPECT_TRUE(refuse) << "only the proposals are typed";
        refuse = false;
        emit fill->F1Lista->EditStarting(2, 8, &refuse);
        EXPECT_FALSE(refuse);
        book.SetNumber(2, 8, 3);
        emit fill->F1Lista->EntryStored(2, 8);
        EXPECT_EQ(book.Number(3, 7), 5);
        EXPECT_EQ(book.Number(3, 8), 5);
        EXPECT_TRUE(fill->BtnFeldolg1Click());
        ASSERT_EQ(fill->Saved().size(), 1u);
        EXPECT_EQ(fill->Saved()[0].tetdb, 2);
    });
    window->MnuElosztas->trigger();
    EXPECT_EQ(Row(order, 1).menny, 3);
    EXPECT_EQ(Row(order, 2).menny, 0);
    EXPECT_EQ(Row(order, 2).stat, 4);
}

} // namespace
