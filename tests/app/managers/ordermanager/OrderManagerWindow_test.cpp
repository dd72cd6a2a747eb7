// "Rendelés menedzser" on the demo, opened by its menu code after a login:
// its pages and lists, the demo's orders in their delivery states, an offer
// turned into an order, a referred order refused, and a command file.
#include "app/managers/ordermanager/TRM.h"

#include "app/frames/functions/Openers.h"
#include "base/core/CodePage.h"
#include "base/core/TPrgIni.h"
#include "base/settings/Tert.h"
#include "base/lists/TBlstd.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "tests/app/startup/ScriptedWindowFixture.h"
#include "tests/kit/CompanyTables.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include <QScreen>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using managers::TRM;

class OrderManagerWindowTest : public ScriptedWindowTest {
protected:
    TRM* Run(TProgramServices& services)
    {
        TFunctionCall call;
        call.Code = QStringLiteral("RENDM");
        services.Services().RunFunction(call);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TRM*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    // The texts of the list's column on its shown rows.
    static QStringList Column(const TBlstd& list, int column)
    {
        QStringList texts;
        for (int row = 1; row <= list.RowCount(); ++row)
            if (list.RowValid(row))
                texts << list.CellText(row, column).trimmed();
        return texts;
    }
    // Makes the row whose column holds text the list's current one, the
    // list drawn from the record of that key first when the key is given.
    static bool Choose(TBlstd& list, int column, const QString& text, const QByteArray& key = {})
    {
        if (!key.isEmpty()) {
            std::vector<uint8_t> record(size_t(list.RecordLength()));
            if (!list.PositionAt(*list.RecordFile(), list.KeyNumber, reinterpret_cast<const uint8_t*>(key.constData()),
                                 int(key.size()), record.data(), uint16_t(record.size())))
                return false;
            list.RefreshData();
        }
        for (int row = 1; row <= list.RowCount(); ++row)
            if (list.RowValid(row) && list.CellText(row, column).trimmed() == text) {
                list.SelectRow(row, false);
                return true;
            }
        return false;
    }
    static QTreeWidgetItem* Row(QTreeWidget* list, const QString& first)
    {
        const QList<QTreeWidgetItem*> found = list->findItems(first, Qt::MatchContains);
        return found.isEmpty() ? nullptr : found.front();
    }
    static int Image(QTreeWidgetItem* row) { return row->data(0, TRM::ImageRole).toInt(); }

    static vouchers::THeader Stored(const char* number)
    {
        TTopMan man;
        uint8_t key[255] = {10};
        std::memcpy(key + 1, number, 8);
        vouchers::THeader header{};
        man.Bizfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key);
        return header;
    }

    static constexpr int kNumberColumn = 2;  // "Szám" of "Bizonylatfej"
    static constexpr int kCodeColumn = 1;    // "Kód" of "partnermanager"
};

// The demo's orders of Alföldi on the partner page: delivered whole 44,
// half 16, nothing 0; a row with nothing left shows its price "0,00".
TEST_F(OrderManagerWindowTest, ThePartnersOrdersShowTheirDeliveryStates)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    main.move(0, 0);
    TRM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_EQ(window->objectName(), QStringLiteral("RM"));
    // No saved place: centred at its own size, on the screen as far as it fits.
    const QRect screen = window->screen()->availableGeometry(), placed = window->frameGeometry();
    EXPECT_TRUE(placed.right() <= screen.right() || placed.left() == screen.left()) << placed.x();
    EXPECT_TRUE(placed.bottom() <= screen.bottom() || placed.top() == screen.top()) << placed.y();
    EXPECT_EQ(window->ListPage->count(), 4);
    EXPECT_TRUE(Column(*window->BlsRend, kNumberColumn).contains(QStringLiteral("VR000991")));
    EXPECT_FALSE(Column(*window->BlsRend, kNumberColumn).contains(QStringLiteral("AJ000991")));
    EXPECT_TRUE(Column(*window->BlsAjanl, kNumberColumn).contains(QStringLiteral("AJ000991")));
    EXPECT_FALSE(window->PanelRendFej->isVisibleTo(window)) << "page 0 lists the orders itself";

    window->ListPage->setCurrentIndex(TRM::lpPartner);
    EXPECT_TRUE(window->PanelRendFej->isVisibleTo(window));
    ASSERT_TRUE(Choose(*window->BlsUgyfel, kCodeColumn, QStringLiteral("V00001"), "V00001"));
    EXPECT_FALSE(window->PCim->text().isEmpty());
    const struct {
        const char* number;
        int image;
    } orders[] = {{"VR000991", 44}, {"VR000992", 16}, {"VR000993", 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.number);
        QTreeWidgetItem* row = Row(window->LVRendFej, QString::fromLatin1(order.number));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Image(row), order.image);
        EXPECT_EQ(row->text(2), QStringLiteral("Alföldi Kereskedelmi Kft."));
    }
    window->LVRendFej->setCurrentItem(Row(window->LVRendFej, QStringLiteral("VR000991")));
    ASSERT_EQ(window->LVRendTet->topLevelItemCount(), 1);
    QTreeWidgetItem* item = window->LVRendTet->topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("RT0001"));
    EXPECT_EQ(item->text(5), QStringLiteral("0,00"));
    EXPECT_EQ(item->text(3), QStringLiteral("2,00 db"));
    EXPECT_EQ(Image(item), 44);
    EXPECT_TRUE(window->MnuRendModositas->isEnabled() || window->LVRendFej->selectedItems().isEmpty());

    window->PageControl1->setCurrentIndex(TRM::rpAjanlatok);
    ASSERT_NE(Row(window->LVAjanlFej, QStringLiteral("AJ000991")), nullptr);
    EXPECT_EQ(Image(Row(window->LVAjanlFej, QStringLiteral("AJ000991"))), 0);
    window->close();
    main.close();
}

// "Ajánlatból rendelés" on the offers page: the offer leaves the offers and
// joins the orders, its rows of qualification 7; the delivered order is
// referred to by its note and is not invalidated.
TEST_F(OrderManagerWindowTest, AnOfferBecomesAnOrderAndAReferredOrderStays)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    TRM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->ListPage->setCurrentIndex(TRM::lpAjanlatok);
    ASSERT_TRUE(Choose(*window->BlsAjanl, kNumberColumn, QStringLiteral("AJ000991")));
    window->MnuAjanlbolRendeles->trigger();
    EXPECT_FALSE(Column(*window->BlsAjanl, kNumberColumn).contains(QStringLiteral("AJ000991")));
    EXPECT_TRUE(Column(*window->BlsRend, kNumberColumn).contains(QStringLiteral("AJ000991")));
    EXPECT_EQ(Stored("AJ000991").etip, 7);

    window->ListPage->setCurrentIndex(TRM::lpRendelesek);
    ASSERT_TRUE(Choose(*window->BlsRend, kNumberColumn, QStringLiteral("VR000991")));
    const size_t before = boxes_.Boxes().size();
    window->MnuRendErvenytelen->trigger();
    ASSERT_GT(boxes_.Boxes().size(), before);
    EXPECT_EQ(boxes_.Boxes().back().Text, QStringLiteral("Nem érvényteleníthető!"));
    EXPECT_EQ(Stored("VR000991").stat, 1);

    ASSERT_TRUE(Choose(*window->BlsRend, kNumberColumn, QStringLiteral("VR000993")));
    window->MnuRendErvenytelen->trigger();
    EXPECT_EQ(boxes_.Boxes().back().Text, QStringLiteral("Érvénytelen"));
    EXPECT_EQ(Stored("VR000993").stat, 0);
    EXPECT_FALSE(Column(*window->BlsRend, kNumberColumn).contains(QStringLiteral("VR000993")));
    window->close();
    main.close();
}

// A closed order (status 2) of the demo partner and an open one whose only
// row orders nothing: the closed one shows on page 0 only with "Lezárt
// rendelések", drawn blue; the empty row's price is "0,00" with image 17.
TEST_F(OrderManagerWindowTest, AClosedOrderShowsOnRequestInBlueAndAnEmptyRowIsPricedNothing)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    {
        TTopMan man;
        for (const auto& [number, stat] : {std::pair{"VR000981", 2}, std::pair{"VR000982", 1}}) {
            vouchers::THeader header = Stored("VR000993");
            std::memcpy(header.bszam, number, 8);
            header.stat = uint8_t(stat);
            header.tetdb = 1;
            uint8_t key[255] = {};
            ASSERT_TRUE(man.Bizfej()->btrv(engine::op::kInsert, &header, 0, key));
            vouchers::TRow row{};
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, &header, vouchers::kVoucherKeyLength);
            rowKey[vouchers::kVoucherKeyLength] = 1;
            std::memcpy(rowKey + 1, "VR000993", 8);
            ASSERT_TRUE(man.Biztet()->btrv(engine::op::kGetEqual, &row, 0, rowKey));
            std::memcpy(row.bszam, number, 8);
            row.menny = 0;
            row.ertek = 0;
            ASSERT_TRUE(man.Biztet()->btrv(engine::op::kInsert, &row, 0, rowKey));
        }
    }
    TRM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    EXPECT_FALSE(Column(*window->BlsRend, kNumberColumn).contains(QStringLiteral("VR000981")));
    window->MnuLezartRendelesek->trigger();
    const QStringList numbers = Column(*window->BlsRend, kNumberColumn);
    ASSERT_TRUE(numbers.contains(QStringLiteral("VR000981")));
    for (int row = 1; row <= window->BlsRend->RowCount(); ++row) {
        if (window->BlsRend->RowValid(row)) {
            EXPECT_EQ(window->BlsRend->RowMarked(row),
                      window->BlsRend->CellText(row, kNumberColumn).trimmed() == QStringLiteral("VR000981"))
                << row;
        }
    }

    ASSERT_TRUE(Choose(*window->BlsRend, kNumberColumn, QStringLiteral("VR000982")));
    ASSERT_EQ(window->LVRendTet->topLevelItemCount(), 1);
    QTreeWidgetItem* item = window->LVRendTet->topLevelItem(0);
    EXPECT_EQ(item->text(5), QStringLiteral("0,00"));
    EXPECT_EQ(item->text(2), QStringLiteral("0,00 db"));
    EXPECT_EQ(Image(item), 17);
    window->close();
    main.close();
}

// With the ERT "rendelkarb" set a new offer is recorded in the voucher
// header window; what it stored gets qualification 23, header and rows.
TEST_F(OrderManagerWindowTest, AnOfferRecordedInTheHeaderWindowIsQualifiedAnOffer)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QByteArray savedName = Ert().rendelkarb;
    // Kept in the DOS code page.
    Ert().rendelkarb = Cp1250ToDos(ToCp1250(QStringLiteral("Vevői rendelés"))).leftJustified(40, ' ');
    QString askedSet;
    RegisterNewVoucherOpener([&askedSet](QWidget*, const schema::BIZFEJ_Record& header, const QString& paramSet,
                                         const QString&, schema::BIZFEJ_Record& stored) {
        askedSet = paramSet;
        // The window stores a copy of the demo's open order under a number of its own.
        TTopMan man;
        vouchers::THeader made = Stored("VR000993");
        std::memcpy(made.bszam, "VR000971", 8);
        std::memcpy(made.ugyf, header.ugyf, sizeof made.ugyf);
        made.etip = 0;
        uint8_t key[255] = {};
        if (!man.Bizfej()->btrv(engine::op::kInsert, &made, 0, key))
            return false;
        for (uint8_t line = 1; line <= made.tetdb; ++line) {
            uint8_t rowKey[255] = {};
            std::memcpy(rowKey, &made, vouchers::kVoucherKeyLength);
            std::memcpy(rowKey + 1, "VR000993", 8);
            rowKey[vouchers::kVoucherKeyLength] = line;
            vouchers::TRow row{};
            if (!man.Biztet()->btrv(engine::op::kGetEqual, &row, 0, rowKey))
                return false;
            std::memcpy(row.bszam, "VR000971", 8);
            row.etip = 0;
            if (!man.Biztet()->btrv(engine::op::kInsert, &row, 0, rowKey))
                return false;
        }
        stored = made;
        return true;
    });
    TRM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    window->MnuAjanlFelvetel->trigger();
    EXPECT_EQ(askedSet, QStringLiteral("Vevői rendelés"));
    const vouchers::THeader stored = Stored("VR000971");
    EXPECT_EQ(stored.etip, 23);
    TTopMan man;
    for (uint8_t line = 1; line <= stored.tetdb; ++line) {
        uint8_t rowKey[vouchers::kRowKeyLength];
        vouchers::RowKeyOf(stored, line, rowKey);
        vouchers::TRow row{};
        man.FindBiztet(rowKey, &row);
        EXPECT_EQ(row.etip, 23) << int(line);
    }
    window->ListPage->setCurrentIndex(TRM::lpAjanlatok);
    EXPECT_TRUE(Column(*window->BlsAjanl, kNumberColumn).contains(QStringLiteral("VR000971")));
    Ert().rendelkarb = savedName;
    RegisterNewVoucherOpener({});
    window->close();
    main.close();
}

// A "rendelkarb" set the user has no settings of: the header window does
// not open, the name is given, nothing is stored.
TEST_F(OrderManagerWindowTest, AHeaderWindowSetThatIsMissingIsNamed)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QByteArray savedName = Ert().rendelkarb;
    Ert().rendelkarb = QByteArray("Nincs ilyen").leftJustified(40, ' ');
    TRM* window = Run(services);
    ASSERT_NE(window, nullptr) << Boxes();
    const TStoreCopy before = CopyOfEveryRecordFile({PrgIni().DataDir});
    window->MnuRendFelvetel->trigger();
    ASSERT_FALSE(boxes_.Boxes().empty());
    EXPECT_EQ(boxes_.Boxes().back().Text, QStringLiteral("Érvénytelen kulcsmező :Nincs ilyen"));
    const TStoreCopy after = CopyOfEveryRecordFile({PrgIni().DataDir});
    EXPECT_TRUE(after == before) << ChangedFiles(before, after).toStdString();
    Ert().rendelkarb = savedName;
    window->close();
    main.close();
}

// By command file: the window, its partner page, "Lezárt rendelések" ticked.
TEST_F(OrderManagerWindowTest, ACommandFileTakesTheManagerToThePartnersAndTheClosedOrders)
{
    TProgramServices services;
    TFoForm& main = LoggedIn(services, true);
    ASSERT_FALSE(HasFailure()) << Boxes();
    const QStringList errors = RunScript(services, {QStringLiteral("formcreate RENDM"),
                                                    QStringLiteral("RM.ListPage.activepageindex 1"),
                                                    QStringLiteral("RM.MnuLezartRendelesek.click")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QStringLiteral(" | ")));
    auto* window = qobject_cast<TRM*>(Shown("RM"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ListPage->currentIndex(), int(TRM::lpPartner));
    EXPECT_TRUE(window->MnuLezartRendelesek->isChecked());
    window->close();
    main.close();
}

} // namespace
