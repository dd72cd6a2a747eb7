#include "app/picklists/common/TFormRaktar.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "tests/base/lists/kit/ListFixture.h"
#include "tests/kit/TestRecords.h"

#include <QTest>

#include <cstring>

namespace {

constexpr uint8_t Collector = 0x02;
constexpr uint8_t Warehouse = 0x20;

struct TPartnerRow {
    const char* Code;
    const char* Name;
    uint8_t Kind;
    uint8_t Valid = 1;
    const char* Collector1 = "";
    const char* Collector2 = "";
    const char* LinkedWarehouse = "";
};

void Put(char* field, const char* text)
{
    const QByteArray bytes = PrfStd().ToDbText(QString::fromUtf8(text));
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

class FormRaktarTest : public ListTest {
protected:
    void Fill(const std::vector<TPartnerRow>& rows)
    {
        CreateRecordFile(Installation().CompanyDir(), QStringLiteral("UGYFEL07.BDT"));
        file_ = std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("UGYFEL07.BDT"), 0, nullptr);
        for (const TPartnerRow& row : rows) {
            Partner p;
            std::memset(&p, ' ', sizeof p);
            Put(p.kod, row.Code);
            Put(p.nev, row.Name);
            p.kapcs = row.Kind;
            p.ervenyes = row.Valid;
            Put(p.gy1, row.Collector1);
            Put(p.gy2, row.Collector2);
            Put(p.raktar, row.LinkedWarehouse);
            uint8_t key[255] = {};
            file_->DataLen = sizeof p;
            ASSERT_TRUE(file_->btrv(2, &p, 0, key));
        }
    }
    // Code | name | members, a row each.
    static QStringList Rows(const TFormRaktar& form)
    {
        QStringList rows;
        for (int i = 0; i < form.lista->ItemCount(); ++i)
            rows << form.lista->ItemText(i, 0) + u'|' + form.lista->ItemText(i, 1) + u'|'
                        + form.lista->ItemText(i, 2);
        return rows;
    }
};

TEST_F(FormRaktarTest, NormalModeListsTheValidWarehousesInCodeOrder)
{
    Fill({{"R2", "Raktár kettő", Warehouse, 1, "GY"},
          {"GY", "Gyűjtő raktár", Warehouse | Collector},
          {"R1", "Raktár egy", Warehouse},
          {"R3", "Érvénytelen raktár", Warehouse, 0},
          {"V1", "Vevő", 0x10}});
    TFormRaktar form;
    form.Ugyfel = file_.get();
    form.show();
    EXPECT_EQ(Rows(form), QStringList({"GY|Gyűjtő raktár|R2", "R1|Raktár egy|", "R2|Raktár kettő|"}));
}

TEST_F(FormRaktarTest, ACollectorWarehouseShowsItsMembersJoined)
{
    Fill({{"GY", "Gyűjtő", Warehouse | Collector}, {"R1", "Egy", Warehouse, 1, "GY"},
          {"R2", "Kettő", Warehouse, 1, "", "GY"}, {"R9", "Máshová", Warehouse, 1, "GX"}});
    TFormRaktar form;
    form.Ugyfel = file_.get();
    form.show();
    ASSERT_GE(form.lista->ItemCount(), 1);
    EXPECT_EQ(form.lista->ItemText(0, 2), "R1; R2");
}

TEST_F(FormRaktarTest, CollectorModeListsEachLinkedWarehouseOnce)
{
    Fill({{"R1", "Első raktár", Warehouse},
          {"R2", "Második raktár", Warehouse},
          {"P1", "Partner egy", 0x10, 1, "", "", "R2"},
          {"P2", "Partner kettő", 0x10, 1, "", "", "R1"},
          {"P3", "Partner három", 0x10, 1, "", "", "R2"},
          {"P4", "Érvénytelen partner", 0x10, 0, "", "", "R3"},
          {"R3", "Harmadik raktár", Warehouse},
          {"P5", "Raktár nélkül", 0x10}});
    TFormRaktar form;
    form.Ugyfel = file_.get();
    form.Gyujto = true;
    form.show();
    EXPECT_EQ(Rows(form), QStringList({"R1|Első raktár|", "R2|Második raktár|"}));
}

TEST_F(FormRaktarTest, OkTakesTheSelectedWarehouseAndPardonNone)
{
    Fill({{"R1", "Egy", Warehouse}, {"R2", "Kettő", Warehouse}});
    TFormRaktar form;
    form.Ugyfel = file_.get();
    form.show();
    form.lista->SetItemIndex(1);
    form.BtnRendben->click();
    EXPECT_TRUE(form.Chosen);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.SelectedCode(), "R2    ");
    EXPECT_EQ(form.SelectedName(), "Kettő");

    form.show();  // filled once: the rows stay
    EXPECT_EQ(form.lista->ItemCount(), 2);
    form.BtnPardon->click();
    EXPECT_FALSE(form.Chosen);
}

TEST_F(FormRaktarTest, OkWithoutASelectionChoosesNothing)
{
    Fill({});
    TFormRaktar form;
    form.Ugyfel = file_.get();
    form.show();
    form.BtnRendben->click();
    EXPECT_FALSE(form.Chosen);
    EXPECT_TRUE(form.isVisible());
}

// By keyboard: the arrows move to a warehouse, Enter takes it.
TEST_F(FormRaktarTest, EnterTakesTheWarehouseTheArrowsMovedTo)
{
    Fill({{"R1", "Egy", Warehouse}, {"R2", "Kettő", Warehouse}});
    TFormRaktar form;
    form.Ugyfel = file_.get();
    form.show();
    form.lista->setFocus();
    form.lista->SetItemIndex(0);
    QTest::keyClick(form.lista, Qt::Key_Down);
    QTest::keyClick(form.lista, Qt::Key_Return);
    EXPECT_TRUE(form.Chosen);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.SelectedCode(), "R2    ");
}

}  // namespace
