#include "app/frames/functions/ParamSections.h"

#include "tests/app/menu/MenuFixture.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

class ParamSectionsTest : public MenuTest {
protected:
    void WriteParam(const QStringList& lines)
    {
        installation_.WriteParameterFile(installation_.CompanyDir(), QStringLiteral("PARAM.INI"), lines);
    }
};

TEST_F(ParamSectionsTest, VatRoundingPerCurrency)
{
    WriteParam({"[ELOLEGCIKK]", "EUR=5", "[END]", "[AFAKEREK]", "HUF=0", "EUR= 2 ", "[END]", "USD=3"});
    EXPECT_EQ(ReadAfaKerekParam(QStringLiteral("EUR")), 2);
    EXPECT_EQ(ReadAfaKerekParam(QStringLiteral("HUF")), 0);
    EXPECT_EQ(ReadAfaKerekParam(QStringLiteral("USD")), 0);
    EXPECT_EQ(ReadAfaKerekParam(QStringLiteral("CHF")), 0);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ParamSectionsTest, AMissingParamFileIsToldAndGivesNoDecimals)
{
    EXPECT_EQ(ReadAfaKerekParam(QStringLiteral("EUR")), 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Hiányzik a ") + installation_.CompanyDir() + QStringLiteral("PARAM.INI"));
}

TEST_F(ParamSectionsTest, StatusBarPanelsArePlacedOnTheirBars)
{
    WriteParam({"[CIKKSTATUS]", "1 CKOD/Cikkszám/80", "1 NEV/Megnevezés/200", "2 EGYS/Egység/40", "",
                "3 XX/Nem olvasott/10"});
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    layout->addStretch();
    const auto rows = LoadStatusBarLayout(QStringLiteral("[CIKKSTATUS]"), &parent);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[1].Index, 1);
    EXPECT_EQ((*rows)[1].FieldCode, QStringLiteral("NEV"));
    EXPECT_EQ((*rows)[2].Bar, 2);
    EXPECT_EQ((*rows)[2].Index, 0);
    auto* first = parent.findChild<QStatusBar*>(QStringLiteral("StatBar1"));
    auto* second = parent.findChild<QStatusBar*>(QStringLiteral("StatBar2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(parent.findChild<QStatusBar*>(QStringLiteral("StatBar3")), nullptr);
    const QList<QLabel*> panels = first->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels[0]->text(), QStringLiteral("Cikkszám"));
    EXPECT_EQ(panels[1]->width(), 200);
    EXPECT_EQ(second->findChildren<QLabel*>().size(), 1);
    EXPECT_FALSE(LoadStatusBarLayout(QStringLiteral("[UGYFSTATUS]"), &parent).has_value());
}

TEST_F(ParamSectionsTest, APanelKeepsItsPlaceOnItsBarWhenTheBarsAreInterleaved)
{
    WriteParam({"[Cikk segédlista]", "1 CKOD/Cikkszám/80", "2 EGYS/Egység/40", "1 NEV/Név /200"});
    QWidget parent;
    new QVBoxLayout(&parent);
    const auto rows = LoadStatusBarLayout(QStringLiteral("[Cikk segédlista]"), &parent);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    for (const TStatusBarPanel& row : *rows)
        SetStatusBarPanelText(&parent, row, row.FieldCode.toLower());
    const QList<QLabel*> first = parent.findChild<QStatusBar*>(QStringLiteral("StatBar1"))->findChildren<QLabel*>();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0]->text(), QStringLiteral("Cikkszám ckod"));
    EXPECT_EQ(first[1]->text(), QStringLiteral("Név nev"));
    EXPECT_EQ(parent.findChild<QStatusBar*>(QStringLiteral("StatBar2"))->findChildren<QLabel*>()[0]->text(),
              QStringLiteral("Egység egys"));

    TStatusBarPanel missing;
    missing.Bar = 7;
    SetStatusBarPanelText(&parent, missing, QStringLiteral("x"));  // no such bar: nothing happens
}

} // namespace
