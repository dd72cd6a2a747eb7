// The placements of the two windows come back after a restart: the header
// window's 23 bytes (position, parameter set, last voucher) and the item
// window's 78 (position, size, column widths); a stored value of another
// size is ignored.
#include "tests/app/voucherentry/EntryFixture.h"

#include "app/frames/functions/Openers.h"
#include "app/voucherentry/TBizfejFormInt.h"
#include "base/controls/FormPlacement.h"
#include "base/core/TPrfStd.h"
#include "base/grids/TXGrid.h"
#include "engine/btrcall.h"
#include "platform/RegistryStore.h"
#include "schema/records/WINPAR.h"
#include "tests/kit/TestRecords.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <cstring>

namespace entrytest {
namespace {

namespace op = engine::op;

class PlacementsTest : public EntryTest {
protected:
    // "FKV32" opened again, as after a restart; no type choice is expected.
    TBizfejForm* Reopen()
    {
        form_ = qobject_cast<TBizfejForm*>(FunctionFactory(QStringLiteral("FKV32"))(nullptr));
        form_->show();
        QTest::qWait(20);
        return form_;
    }
    // A second set of the user, typing the voucher type (no type choice).
    void SecondParamSet()
    {
        auto set = Zero<schema::WINPAR_Record>();
        set.tulaj = 1;
        const QByteArray name = QStringLiteral("Ügyvitel 2").toLatin1();  // Ü sorts after É in Windows-1250
        std::memset(set.nev, ' ', sizeof set.nev);
        std::memcpy(set.nev, name.constData(), size_t(name.size()));
        set.alap = 2;
        set.bizlista = 2;
        set.bszamir = 2;
        InsertRecord(man().Winpar(), set);
    }
    // The number of the first stored delivery note, which the window shows
    // when it has no last voucher to show.
    QString FirstNoteNumber()
    {
        uint8_t key[255] = {12};
        vouchers::THeader first{};
        if (!man().Bizfej()->btrv(op::kGetGreaterOrEqual, &first, 0, key) || first.btip != 12)
            return QString();
        return FieldText(first.bszam);
    }
};

TEST_F(PlacementsTest, TheHeaderWindowComesBackWhereItWasWithItsSetAndItsLastVoucher)
{
    SecondParamSet();
    TBizfejForm* form = OpenVoucher(12, "SL000901");
    ASSERT_TRUE(form);
    ASSERT_EQ(form->bszam->text().trimmed(), QStringLiteral("SL000901"));
    form->SpinDown->click();
    ASSERT_EQ(form->bszam->text().trimmed(), QStringLiteral("SL000902"));
    const QList<QAction*> sets = form->KarbanMenuItem->actions();
    // The demo's two sets, then this one.
    ASSERT_EQ(sets.size(), 3);
    sets[2]->trigger();
    form->move(123, 77);
    const QPoint place = form->pos();
    form->close();
    delete form_.data();

    form = Reopen();
    EXPECT_EQ(form->pos(), place);
    EXPECT_TRUE(form->KarbanMenuItem->actions()[2]->isChecked());
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("[Ügyvitel 2]"))) << qPrintable(form->windowTitle());
    EXPECT_EQ(form->ParamSet.alap, 2);
    EXPECT_EQ(form->bszam->text().trimmed(), QStringLiteral("SL000902")) << "the last voucher shown";
}

TEST_F(PlacementsTest, AHeaderPlacementOfAnotherSizeIsIgnored)
{
    SecondParamSet();
    for (const int size : {22, 24, 4}) {
        SCOPED_TRACE(size);
        // Bytes that would read as a far position, the second set and a voucher of type 99.
        QByteArray bytes(size, char(0x63));
        ASSERT_TRUE(WriteBinaryValue(QStringLiteral("BizfejForm"), bytes.constData(), size));
        TBizfejForm* form = Open(12);
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->KarbanMenuItem->actions()[0]->isChecked());
        EXPECT_NE(form->pos(), QPoint(0x63636363, 0x63636363));
        EXPECT_EQ(form->bszam->text().trimmed(), FirstNoteNumber());
        delete form_.data();
    }
}

TEST_F(PlacementsTest, WithoutAPlacementTheItemWindowShowsTenRows)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000001"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_TRUE(items->isVisible());
    const TXGrid* grid = items->tetelek;
    EXPECT_GE(grid->viewport()->height(), 10 * grid->verticalHeader()->defaultSectionSize())
        << "window " << items->height() << ", grid " << grid->height();
    items->hide();
}

TEST_F(PlacementsTest, TheItemWindowComesBackWithItsSizeAndColumnWidthsAndIgnoresAnotherSize)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000001"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    const int designWidth = items->tetelek->columnWidth(TFkv32Tet::cCkod);
    items->setGeometry(50, 40, 700, 300);
    items->tetelek->setColumnWidth(TFkv32Tet::cCkod, 111);
    const QRect placed = items->geometry();
    items->close();
    ASSERT_FALSE(items->isVisible()) << Boxes();
    delete form_.data();

    form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000001"), QString::fromLatin1(kCustomer))) << Boxes();
    items = form->ItemWindow();
    EXPECT_EQ(items->geometry(), placed);
    EXPECT_EQ(items->tetelek->columnWidth(TFkv32Tet::cCkod), 111);
    delete form_.data();

    for (const int size : {77, 79}) {
        SCOPED_TRACE(size);
        const QByteArray bytes(size, char(0x7F));
        ASSERT_TRUE(WriteBinaryValue(QStringLiteral("Fkv32Tet"), bytes.constData(), size));
        form = Open(1);
        ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000001"), QString::fromLatin1(kCustomer))) << Boxes();
        items = form->ItemWindow();
        EXPECT_EQ(items->tetelek->columnWidth(TFkv32Tet::cCkod), designWidth);
        EXPECT_LT(items->width(), 2000);
        // Closed without storing, so the next case finds the value of its size.
        items->hide();
        delete form_.data();
    }
}

TEST_F(PlacementsTest, TheItemWindowStaysOnTheScreenBesideANarrowHeaderAndFromAPlaceOffIt)
{
    TBizfejForm* form = Open(1);
    const QRect screen = form->screen()->availableGeometry();
    form->setGeometry(screen.left(), screen.top() + 20, 300, 200);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000002"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    ASSERT_GT(items->width(), form->width()) << "centred on its header, the item window reaches past it";
    EXPECT_GE(items->x(), screen.left());
    items->hide();
    delete form_.data();

    QByteArray stored(TFkv32Tet::kPlacementSize, '\0');
    const int32_t place[4] = {40, -75, 639, 277};  // top, left, width, height
    std::memcpy(stored.data(), place, sizeof place);
    ASSERT_TRUE(WriteBinaryValue(QStringLiteral("Fkv32Tet"), stored.constData(), int(stored.size())));
    form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000002"), QString::fromLatin1(kCustomer))) << Boxes();
    items = form->ItemWindow();
    EXPECT_GE(items->x(), screen.left());
    if (items->width() <= screen.width()) {
        EXPECT_LE(items->x() + items->width(), screen.left() + screen.width());
    }
    EXPECT_GE(items->y(), screen.top());
}

// Closed as its placement is stored, the item window leaves the user's
// settings file as it is (a voucher's every close wrote and synced it); a
// changed column width is written.
TEST_F(PlacementsTest, TheItemWindowWritesItsPlacementOnlyWhenItChanged)
{
    TBizfejForm* form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000003"), QString::fromLatin1(kCustomer))) << Boxes();
    TFkv32Tet* items = form->ItemWindow();
    items->setGeometry(60, 50, 720, 310);
    const QRect placed = items->geometry();
    items->close();
    delete form_.data();

    // Blanks after the settings read the same; a rewrite of the file drops them.
    QFile settings(PrfStd().RegistryStoreOf(TRegRoot::CurrentUser).FileName());
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("\n \n");
    settings.close();
    const auto stored = [&settings] {
        EXPECT_TRUE(settings.open(QIODevice::ReadOnly));
        const QByteArray bytes = settings.readAll();
        settings.close();
        return bytes;
    };
    const QByteArray before = stored();

    form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000003"), QString::fromLatin1(kCustomer))) << Boxes();
    items = form->ItemWindow();
    ASSERT_EQ(items->geometry(), placed);
    items->close();
    EXPECT_EQ(stored(), before);
    delete form_.data();

    form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000003"), QString::fromLatin1(kCustomer))) << Boxes();
    items = form->ItemWindow();
    items->tetelek->setColumnWidth(TFkv32Tet::cCkod, 97);
    items->close();
    EXPECT_FALSE(stored().endsWith("\n \n")) << "written again";
    delete form_.data();
    form = Open(1);
    ASSERT_TRUE(StartVoucher(form, QStringLiteral("PL000003"), QString::fromLatin1(kCustomer))) << Boxes();
    EXPECT_EQ(form->ItemWindow()->tetelek->columnWidth(TFkv32Tet::cCkod), 97);
}

} // namespace
} // namespace entrytest
