// Vouchers started in "FKV32" from the voucher the reference names: the demo
// customer's order invoiced (and brought up to date by the invoice's save),
// an order split into pieces, a plan taken into a supplier invoice and an
// in-transit note received.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/vouchers/TTetelSave.h"
#include "app/vouchers/VoucherNumbering.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/grids/TXGrid.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <cstring>
#include <functional>
#include <vector>

namespace entrytest {
namespace {

namespace op = engine::op;

constexpr const char* kVoucherFromOrderOrder = "VR000901";  // P0001 x 4 at 5160, P0002 x 2 at 700

struct TOrderRow {
    const char* article;
    float quantity;
    double value;
};

class VoucherFromOrderTest : public EntryTest {
protected:
    ~VoucherFromOrderTest() override
    {
        for (auto undo = restore_.rbegin(); undo != restore_.rend(); ++undo)
            (*undo)();
    }

    template <typename T>
    void Set(T& setting, T value)
    {
        restore_.push_back([&setting, kept = setting] { setting = kept; });
        setting = value;
    }

    // A voucher of the type stored straight, one row per entry.
    void SaveVoucher(int type, const char* number, const char* partner, uint16_t code,
                     const std::vector<TOrderRow>& rows, const std::function<void(vouchers::THeader&)>& change = {})
    {
        vouchers::THeader header{};
        vouchers::InitVoucherHeader(vouchers::TVoucherSettings::Current(), header, true);
        header.btip = uint8_t(type);
        Put(header.bszam, number);
        Put(header.ugyf, partner);
        header.stat = 1;
        if (change)
            change(header);
        auto items = std::make_unique<vouchers::TItems>();
        vouchers::ClearItems(*items);
        for (size_t i = 0; i < rows.size(); ++i) {
            vouchers::TItemImage& row = (*items)[i];
            row.kod = code;
            Put(row.fk1, code == 2 ? "261" : "311");
            Put(row.fk2, code == 2 ? "454" : "911");
            Put(row.ckod, rows[i].article);
            Put(row.me, "cs");
            row.menny = rows[i].quantity;
            row.ertek = rows[i].value;
            row.afa = 27;
            row.tettip = 2;
        }
        vouchers::TTetelSave saver;
        saver.BindTables(&man());
        vouchers::THeader copy = header;
        int32_t pos = 0;
        bool stopped = false;
        ASSERT_TRUE(saver.SaveNew(pos, copy, 1, true, false, 0, stopped, *items, int(rows.size()), header))
            << Boxes();
    }

    // "FKV32" on the type, "&Uj", the partner and the reference typed, the
    // command run as "&Adatállomány" enables it.
    TBizfejForm* Begin(int type, const char* number, const char* partner, int referenceType, const char* reference,
                       const QString& command)
    {
        TBizfejForm* form = form_ ? form_.data() : Open(type);
        if (!form)
            return nullptr;
        if (form->EditMode != 0)
            form->BtnPardon->click();
        form->BtnUj->click();
        form->bszam->setText(QString::fromLatin1(number));
        form->ugyf->setText(QString::fromLatin1(partner));
        form->htip->setCurrentIndex(referenceType);
        form->hszam->setText(QString::fromLatin1(reference));
        form->AdatallomanyClick();
        QAction* entry = form->Command(command);
        EXPECT_TRUE(entry && entry->isEnabled()) << command.toStdString();
        if (entry)
            entry->trigger();
        return form;
    }

    TBizfejForm* FromOrder(const char* number, const char* order = kVoucherFromOrderOrder)
    {
        return Begin(1, number, kCustomer, 10, order,
                     QStringLiteral("Rendelés alapján készített szállító, vagy számla"));
    }

    std::vector<vouchers::TRow> Rows(const vouchers::THeader& header)
    {
        std::vector<vouchers::TRow> rows;
        uint8_t key[255] = {};
        std::memcpy(key, &header, 12);
        vouchers::TRow row{};
        for (bool more = man().Biztet()->btrv(op::kGetGreaterOrEqual, &row, 0, key);
             more && std::memcmp(&row, &header, 12) == 0; more = man().Biztet()->btrv(op::kGetNext, &row, 0, key))
            rows.push_back(row);
        return rows;
    }

    void MakePieceArticle(const char* code)
    {
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        Put(reinterpret_cast<char(&)[8]>(key), code);
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kGetEqual, &article, 0, key));
        article.charge = 2;
        ASSERT_TRUE(man().Ctorzs()->btrv(op::kUpdate, &article, 0, key));
    }

    std::vector<std::function<void()>> restore_;
};

TEST_F(VoucherFromOrderTest, AnInvoiceOfTheOrderTakesItsRowsAndItsSaveClosesTheOrder)
{
    TBizfejForm* form = FromOrder("SZ000201");
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    ASSERT_EQ(form->ItemCount, 2);
    form->ItemWindow()->BtnRendben->click();
    vouchers::THeader invoice{}, order{};
    ASSERT_TRUE(Stored(1, "SZ000201", invoice)) << Boxes();
    ASSERT_TRUE(Stored(10, kVoucherFromOrderOrder, order));
    EXPECT_EQ(order.stat, 4) << "nothing of the order is left open";
    for (const vouchers::TRow& row : Rows(order)) {
        EXPECT_EQ(row.stat, 4);
        EXPECT_FLOAT_EQ(row.menny, 0);
    }
}

TEST_F(VoucherFromOrderTest, ACancelledOrderEntryLeavesTheOrderToTheNextUnrelatedSave)
{
    TBizfejForm* form = FromOrder("SZ000202");
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->ItemWindow()->isVisible()) << Boxes();
    form->ItemWindow()->BtnPardon->click();
    form->BtnPardon->click();
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("SZ000203"), QString::fromLatin1(kCustomer))) << Boxes();
    TypeRow(form->ItemWindow(), {QStringLiteral("P0001"), QStringLiteral("4"), QStringLiteral("1290")});
    form->ItemWindow()->BtnRendben->click();
    vouchers::THeader invoice{}, order{};
    ASSERT_TRUE(Stored(1, "SZ000203", invoice)) << Boxes();
    ASSERT_TRUE(Stored(10, kVoucherFromOrderOrder, order));
    EXPECT_EQ(order.stat, 1);
    EXPECT_FLOAT_EQ(Rows(order)[0].menny, 4);
}

TEST_F(VoucherFromOrderTest, UnderOrderValuesAChangedQuantityKeepsTheOrdersPrice)
{
    const struct {
        bool orderValues;
        const char* number;
        double price;
    } cases[] = {{false, "SZ000208", 2490}, {true, "SZ000207", 1290}};  // the list price, the order's
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Set(Ert().rendertek, c.orderValues);
        TBizfejForm* form = FromOrder(c.number);
        ASSERT_TRUE(form);
        TFkv32Tet* items = form->ItemWindow();
        ASSERT_TRUE(items->isVisible()) << Boxes();
        TXGrid* grid = items->tetelek;
        ASSERT_EQ(grid->Row(), 1);
        items->BtnModos->click();  // the first row taken from the order, changed
        TypeInto(items, TFkv32Tet::cMenny, QStringLiteral("3"));
        Tab(items);
        EXPECT_DOUBLE_EQ(TPrfStdNumbers::StrToNum(grid->Cell(TFkv32Tet::cEgysegar, 1)), c.price);
        // "&Pardon" leaves the changed row, then the window, then the entry.
        for (int press = 0; press < 3 && items->isVisible(); ++press)
            items->BtnPardon->click();
        ASSERT_FALSE(items->isVisible());
        form->BtnPardon->click();
    }
}

TEST_F(VoucherFromOrderTest, OrderRowsOfNothingVanishAndTheRowsAfterThemMoveUp)
{
    SaveVoucher(10, "VR000902", kCustomer, 1, {{"P0001", 0, 0}, {"P0002", 2, 700}});
    TBizfejForm* form = FromOrder("SZ000204", "VR000902");
    ASSERT_TRUE(form);
    ASSERT_EQ(form->ItemCount, 1);
    EXPECT_EQ(QString::fromLatin1(form->Items()[0].ckod, 8).trimmed(), QStringLiteral("P0002"));
}

TEST_F(VoucherFromOrderTest, PieceIdentifiedArticlesBecomeOneEmptyRowPerPieceUpTo250Rows)
{
    Set(Ert().renteljtip, true);
    MakePieceArticle("P0002");
    SaveVoucher(10, "VR000903", kCustomer, 1, {{"P0001", 2, 2580}, {"P0002", 3, 1050}});
    TBizfejForm* form = FromOrder("SZ000205", "VR000903");
    ASSERT_TRUE(form);
    ASSERT_EQ(form->ItemCount, 4) << Boxes();
    EXPECT_FLOAT_EQ(form->Items()[0].menny, 2);
    for (int i = 1; i < 4; ++i) {
        EXPECT_FLOAT_EQ(form->Items()[size_t(i)].menny, 0) << i;
        EXPECT_DOUBLE_EQ(form->Items()[size_t(i)].ertek, 0) << i;
    }

    form->ItemWindow()->BtnPardon->click();

    // 249 pieces one by one, then a row of 2: the 251st row is refused.
    std::vector<TOrderRow> many(249, TOrderRow{"P0002", 1, 350});
    many.push_back({"P0002", 2, 700});
    SaveVoucher(10, "VR000904", kCustomer, 1, many);
    form = FromOrder("SZ000206", "VR000904");
    EXPECT_TRUE(Shown(QStringLiteral("Túl sok tétel került a karbantartóba"))) << Boxes();
    EXPECT_TRUE(Shown(QStringLiteral("250"))) << Boxes();
    EXPECT_FALSE(form->ItemWindow()->isVisible());
}

TEST_F(VoucherFromOrderTest, APlanTakenIntoASupplierInvoiceWithCurrencyRowsGetsTheForeignPurchaseCode)
{
    Set(Ert().szalldev, uint16_t(2));
    SaveVoucher(14, "TV000901", "S00001", 1, {{"P0001", 3, 300}});
    form_ = Open(2);
    form_->ParamSetGiven = true;
    form_->ParamSet.devsor = 2;
    TBizfejForm* form = Begin(2, "BSZ00301", "S00001", 14, "TV000901",
                              QStringLiteral("Tervezet alapján készített bizonylat"));
    ASSERT_TRUE(form);
    ASSERT_EQ(form->ItemCount, 1) << Boxes();
    EXPECT_EQ(form->Items()[0].kod, 2) << "\"szálldev\", not the plan's own code";
}

TEST_F(VoucherFromOrderTest, AnInvoicedInTransitNoteIsNotReceived)
{
    Set(Sysr().szlevismet, false);
    SaveVoucher(13, "BE000901", "S00001", 2, {{"P0001", 5, 500}},
                [](vouchers::THeader& note) { note.fejjel = 0x08; });
    TBizfejForm* form = Begin(13, "BE000902", "S00001", 13, "BE000901",
                              QStringLiteral("Útonlévő raktárból bevételezés"));
    ASSERT_TRUE(form);
    EXPECT_TRUE(Shown(QStringLiteral("Érvénytelen, vagy számlázott bizonylat"))) << Boxes();
    EXPECT_FALSE(form->ItemWindow()->isVisible());
}

} // namespace
} // namespace entrytest
