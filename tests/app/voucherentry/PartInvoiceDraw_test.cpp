// "Részszámlák" of the item window: the demo customer's part invoice with an
// open retention invoice is listed, and drawing it appends its item to the
// voucher being typed, negated and named after the part invoice.
#include "tests/app/voucherentry/HeaderFixture.h"

#include "app/invoicing/warranty/TfrmGarancialisReszszamlak.h"
#include "base/containers/TfrmListView.h"
#include "base/controls/TXButton.h"
#include "base/helpers/VoucherTexts.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "base/grids/TXGrid.h"
#include "tests/kit/OtherWorkstation.h"
#include "tests/kit/TestRecords.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

namespace entrytest {
namespace {

class PartInvoiceDrawTest : public HeaderTest {
protected:
    // A retention invoice of the part invoice on the customer account,
    // referring to it by type, number and year.
    void StoreRetentionOf(const THeaderStored& part, const char* number, double amount)
    {
        THeaderStored header = part;
        Put(header.bszam, number);
        header.etip = 19;
        header.htip = part.btip;
        std::memcpy(header.hszam, part.bszam, 8);
        const uint8_t yearOnly[4] = {20, part.bdatum[0], 0, 0};
        std::memcpy(header.hdatum, yearOnly, 4);
        header.ertek = amount;
        header.tetdb = 1;
        header.stat = 1;
        InsertRecord(man().Bizfej(), header);
        schema::BIZTET_Record row{};
        std::memcpy(&row, &header, 12);
        row.sor = 1;
        row.kod = 1;
        Put(row.fk1, "311");
        Put(row.fk2, "3679");
        Put(row.ckod, "GAR001");
        row.ertek = amount;
        row.etip = 19;
        row.stat = 1;
        InsertRecord(man().Biztet(), row);
    }
    TFkv32Tet* ClosingWithParts(const char* number);
};

// Another workstation's closing voucher deducts RSZ00001 (status 1 to 2).
const bool kDeductedTask = otherworkstation::Register("entry-part-deducted", [] {
    TTopFile headers(PrgIni().DataDir, QStringLiteral("BIZFEJ") + PrgIni().YearText + QStringLiteral(".BDT"), 0,
                     nullptr);
    THeaderStored header{};
    uint8_t key[255] = {};
    for (bool more = headers.btrv(engine::op::kGetFirst, &header, 0, key); more;
         more = headers.btrv(engine::op::kGetNext, &header, 0, key))
        if (std::memcmp(header.bszam, "RSZ00001", 8) == 0) {
            header.stat = 2;
            return headers.btrv(engine::op::kUpdate, &header, 0, key) ? 0 : 2;
        }
    return 1;
});

// The closing voucher typed with one row, its "Részszámlák" opened.
TFkv32Tet* PartInvoiceDrawTest::ClosingWithParts(const char* number)
{
    TFkv32Tet* items = NewItems(7, QString::fromLatin1(number));
    if (!items)
        return nullptr;
    items->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(items));
    TypeRow(items, {QStringLiteral("P0001"), QStringLiteral("3"), QStringLiteral("100")});
    items->BtnUj->click();
    for (int n = 0; n < 3 && items->tetelek->Mode() != TXGrid::mdBrowse; ++n)
        QTest::keyClick(items->tetelek->InplaceEditor(), Qt::Key_Escape);
    EXPECT_EQ(items->tetelek->Mode(), TXGrid::mdBrowse);
    EXPECT_TRUE(items->MnuReszSzamlak->isEnabled());
    items->MnuReszSzamlak->trigger();
    return items;
}

TEST_F(PartInvoiceDrawTest, ADrawnPartInvoicesItemIsAppendedNegated)
{
    const THeaderStored part = SaveVoucher(1, QStringLiteral("RSZ00001"));
    StoreRetentionOf(part, "GV000001", 10);
    TFkv32Tet* items = ClosingWithParts("ZSZ00001");
    ASSERT_TRUE(items) << Boxes();
    // The window is open, nothing drawn yet.
    const int before = items->tetelek->DataRowCount();
    auto* window = items->findChild<TfrmGarancialisReszszamlak*>();
    ASSERT_TRUE(window) << Boxes();
    ASSERT_EQ(window->LVSzamla->topLevelItemCount(), 1) << Boxes();
    EXPECT_EQ(window->LVSzamla->topLevelItem(0)->text(0), BizIdShortText(&part, u'b'));
    EXPECT_EQ(window->LVGarTetel->topLevelItemCount(), 1) << "its retention";
    window->BtnRendben->click();
    QApplication::processEvents();

    ASSERT_EQ(form_->ItemCount, before + 1) << "its one item; its VAT row is not drawn" << Boxes();
    const vouchers::TItemImage& drawn = form_->Items()[size_t(before)];
    EXPECT_DOUBLE_EQ(drawn.ertek, -100);
    EXPECT_EQ(QString::fromLatin1(drawn.ckod, 8).trimmed(), QStringLiteral("P0001"));
    EXPECT_EQ(QString::fromLatin1(drawn.szoveg, 40).trimmed(), BizIdShortText(&part, u'b'));
    int shown = 0;
    for (int row = 1; row <= items->tetelek->DataRowCount(); ++row)
        if (items->tetelek->Cell(TFkv32Tet::cSzoveg, row).trimmed() == BizIdShortText(&part, u'b'))
            shown = row;
    ASSERT_GT(shown, 0) << "shown in the grid";
    EXPECT_EQ(items->tetelek->Cell(TFkv32Tet::cCkod, shown).trimmed(), QStringLiteral("P0001"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->HasDrawn());

    // Saved: the part invoice is deducted, its retention falls due with the
    // closing voucher, and the report names the retention.
    QString reportTitle;
    WhenModal<TfrmListView>([&reportTitle](TfrmListView* report) {
        reportTitle = report->windowTitle();
        report->reject();
    });
    items->BtnRendben->click();
    QApplication::processEvents();
    THeaderStored closing{};
    ASSERT_TRUE(Stored(7, "ZSZ00001", closing)) << Boxes();
    EXPECT_EQ(Reread(part).stat, 2) << "deducted";
    THeaderStored retention = part;
    Put(retention.bszam, "GV000001");
    EXPECT_EQ(std::memcmp(Reread(retention).fdatum, closing.fdatum, 4), 0);
    EXPECT_EQ(reportTitle, QStringLiteral("Részszémlák"));
}

// The part invoice drawn here is deducted by another workstation's closing
// voucher before this one is saved: the save is refused naming it, nothing
// of this voucher is stored, and the part invoice is deducted once.
TEST_F(PartInvoiceDrawTest, OnTwoWorkstationsAPartInvoiceDeductedElsewhereMeanwhileRefusesTheSave)
{
    const THeaderStored part = SaveVoucher(1, QStringLiteral("RSZ00001"));
    StoreRetentionOf(part, "GV000001", 10);
    TFkv32Tet* items = ClosingWithParts("ZSZ00002");
    ASSERT_TRUE(items) << Boxes();
    auto* window = items->findChild<TfrmGarancialisReszszamlak*>();
    ASSERT_TRUE(window) << Boxes();
    ASSERT_EQ(window->LVSzamla->topLevelItemCount(), 1) << Boxes();
    window->BtnRendben->click();
    QApplication::processEvents();
    ASSERT_TRUE(window->HasDrawn());
    ASSERT_EQ(otherworkstation::Run("entry-part-deducted"), 0);

    items->BtnRendben->click();
    QApplication::processEvents();
    THeaderStored closing{};
    EXPECT_FALSE(Stored(7, "ZSZ00002", closing)) << "not saved";
    EXPECT_NE(Boxes().find("vonta le"), std::string::npos) << Boxes();
    EXPECT_NE(Boxes().find(BizIdShortText(&part, u'b').toStdString()), std::string::npos) << Boxes();
    EXPECT_EQ(Reread(part).stat, 2) << "deducted once";
}

} // namespace
} // namespace entrytest
