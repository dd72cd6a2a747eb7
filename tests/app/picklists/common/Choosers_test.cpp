#include "app/picklists/common/TCodeNameLista.h"
#include "app/picklists/common/TFkvMegjLis.h"
#include "app/picklists/common/TNoteMinta.h"
#include "base/core/CodePage.h"
#include "base/controls/TXButton.h"
#include "base/grids/PickListProtocol.h"
#include "tests/base/lists/kit/ListFixture.h"

#include <QTest>

namespace {

QByteArray Result(const TCodeNameLista& list)
{
    return QByteArray(list.Result.data(), static_cast<int>(list.Result.size()));
}

TEST(CodeNameListaTest, OkTakesTheSelectedCodeAndNameBlankPadded)
{
    TestApplication();
    TBankLista list;
    list.lista->AddItem(QStringLiteral("B01"), {QStringLiteral("Első Bank"), QStringLiteral("1111")});
    list.lista->AddItem(QStringLiteral("B02"), {QStringLiteral("Második Bank"), QStringLiteral("2222")});
    list.show();
    list.BtnRendben->click();  // nothing selected: ignored
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.ExitCode, plNone);

    list.lista->SetItemIndex(1);
    list.BtnRendben->click();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.ExitCode, plChosen);
    EXPECT_EQ(Result(list), QByteArray("B02   ") + QByteArray("M\xE1sodik Bank").leftJustified(40, ' '));  // record code page
}

TEST(CodeNameListaTest, PardonClosesWithoutAChoice)
{
    TestApplication();
    TGyujtoLista list;
    list.lista->AddItem(QStringLiteral("G1"), {QStringLiteral("Gyűjtő")});
    list.show();
    list.lista->SetItemIndex(0);
    list.BtnPardon->click();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.ExitCode, plClosed);
    EXPECT_EQ(Result(list), QByteArray(46, ' '));
}

TEST(CodeNameListaTest, DoubleClickChooses)
{
    TestApplication();
    TGyujtoLista list;
    list.lista->AddItem(QStringLiteral("G1"), {QStringLiteral("Egy")});
    list.lista->AddItem(QStringLiteral("G2"), {QStringLiteral("Kettő")});
    list.show();
    const QRect cell = list.lista->visualRect(list.lista->model()->index(1, 0));
    QTest::mouseClick(list.lista->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(list.lista->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(list.ExitCode, plChosen);
    EXPECT_EQ(Result(list).left(6), QByteArray("G2    "));
}

class FkvMegjLisTest : public ListTest {};

TEST_F(FkvMegjLisTest, RemarksWithAndWithoutQuotesAreTheSameItem)
{
    Installation().WriteFile(Installation().CompanyDir() + QStringLiteral("fkvmegj.ini"),
                             ToCp1250(QStringLiteral("'Bérleti díj'\r\n\r\nBérleti díj\r\n  'Alapdíj' \r\n")));
    TFkvMegjLis list;
    ASSERT_EQ(list.lista->ItemCount(), 3);
    EXPECT_EQ(list.lista->ItemText(0, 0), "Bérleti díj");
    EXPECT_EQ(list.lista->ItemText(1, 0), "Bérleti díj");
    EXPECT_EQ(list.lista->ItemText(2, 0), "Alapdíj");

    list.show();
    EXPECT_EQ(list.SelectedLine(), "Bérleti díj");  // the first is selected on showing
    list.Rendezes();
    EXPECT_EQ(list.lista->ItemText(0, 0), "Alapdíj");
    list.lista->SetItemIndex(0);
    list.BtnRendben->click();
    EXPECT_TRUE(list.Chosen);
    EXPECT_EQ(list.SelectedLine(), "Alapdíj");
    EXPECT_FALSE(list.isVisible());
}

TEST_F(FkvMegjLisTest, WithoutTheFileTheListIsEmptyAndOkChoosesNothing)
{
    TFkvMegjLis list;
    list.show();
    list.BtnRendben->click();
    EXPECT_FALSE(list.Chosen);
    EXPECT_TRUE(list.isVisible());
}

TEST_F(FkvMegjLisTest, NoteSamplesKeepEmptyLinesAndStartOnTheFirst)
{
    const QString path = Installation().CompanyDir() + QStringLiteral("minta.txt");
    Installation().WriteFile(path, ToCp1250(QStringLiteral("'Hívás'\r\n\r\nLevél\r\n")));
    TNoteMinta samples;
    samples.FileName = path;
    samples.show();
    ASSERT_EQ(samples.lista->ItemCount(), 3);
    EXPECT_EQ(samples.lista->ItemText(1, 0), "");
    EXPECT_EQ(samples.SelectedLine(), "Hívás");
    samples.lista->SetItemIndex(2);
    samples.BtnRendben->click();
    EXPECT_EQ(samples.result(), QDialog::Accepted);
    EXPECT_EQ(samples.SelectedLine(), "Levél");
    samples.show();  // shown again: not read twice
    EXPECT_EQ(samples.lista->ItemCount(), 3);
}

}  // namespace
