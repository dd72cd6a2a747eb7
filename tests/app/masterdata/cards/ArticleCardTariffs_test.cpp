// The customs tariff tree "Vámtarfia számok" over a small nomenclature of
// two chapters, and the article card taking a number chosen in it.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/masterdata/tariffs/TVamtarLis.h"
#include "app/vouchers/ArticleServices.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "schema/records/VAMTAR.h"
#include "tests/app/masterdata/cards/CardsFixture.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

class TariffTreeTest : public CardsTest {
protected:
    void Entry(const char* code, uint8_t sub1, uint8_t sub2, uint8_t level, int32_t number, uint8_t vat,
               const QString& text)
    {
        schema::VAMTAR_Record entry{};
        std::memset(&entry, ' ', sizeof entry);
        std::memcpy(entry.vamkod, code, 7);
        entry.vamalsz1 = sub1;
        entry.vamalsz2 = sub2;
        entry.vamszint = level;
        entry.vamazon = number;
        entry.vamafa = vat;
        ledger::PutText(entry.vamszov, sizeof entry.vamszov, text);
        entry.vamszov[sizeof entry.vamszov - 1] = 0;
        TTopFile file(QStringLiteral("program"), QStringLiteral("VAMTAR.BDT"), 0, nullptr);
        uint8_t key[engine::kMaxKeyLength] = {};
        ASSERT_TRUE(ledger::QuietOp(file, engine::op::kInsert, &entry, sizeof entry, 0, key));
    }

    void Nomenclature()
    {
        Entry("8471 00", 255, 255, 0, 1, 0, QStringLiteral("Adatfeldolgozó gépek"));
        Entry("8471 30", 255, 255, 1, 2, 0, QStringLiteral("Hordozható gépek"));
        Entry("8471 30", 0, 0, 2, 3, 27, QStringLiteral("Legfeljebb 10 kg tömegű"));
        Entry("8471 41", 0, 0, 1, 4, 27, QStringLiteral("Egyéb, egy házban"));
        Entry("4802 00", 255, 255, 0, 5, 0, QStringLiteral("Papír és karton"));
        Entry("4802 56", 20, 0, 1, 6, 18, QStringLiteral("A4 méretű papír"));
    }

    static QStringList Outline(QTreeWidget* tree)
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent())
                ++depth;
            lines << QString(depth, u'.') + (*it)->text(0);
        }
        return lines;
    }
};

TEST_F(TariffTreeTest, ChaptersOpenIntoTheirLevelsAndOnlyAFullNumberCanBeChosen)
{
    LoggedIn();
    Nomenclature();
    TTopFile vamtar(QStringLiteral("program"), QStringLiteral("VAMTAR.BDT"), 0, nullptr);
    TVamtarLis list(nullptr, vamtar);
    list.FillRoot();
    EXPECT_EQ(Outline(list.Tree), (QStringList{QStringLiteral("Papír és karton"), QStringLiteral("Adatfeldolgozó gépek")}));
    list.Fill(list.Tree->topLevelItem(1));
    EXPECT_EQ(Outline(list.Tree),
              (QStringList{QStringLiteral("Papír és karton"), QStringLiteral("Adatfeldolgozó gépek"),
                           QStringLiteral(".Hordozható gépek"), QStringLiteral("..Legfeljebb 10 kg tömegű"),
                           QStringLiteral(".Egyéb, egy házban")}));
    list.Tree->setCurrentItem(list.Tree->topLevelItem(1));
    EXPECT_EQ(list.StatusPanel->text(), QStringLiteral("8471 00 -    -   "));
    EXPECT_FALSE(list.BtnRendben->isEnabled()) << "a chapter";
    list.Tree->setCurrentItem(list.Tree->topLevelItem(1)->child(0)->child(0));
    EXPECT_EQ(list.StatusPanel->text(), QStringLiteral("8471 30 - 00 - 00"));
    EXPECT_TRUE(list.BtnRendben->isEnabled());

    // The text search goes on from its last hit; nothing more beeps.
    EXPECT_TRUE(list.FindText(QStringLiteral("GÉPEK")));
    EXPECT_EQ(list.Tree->currentItem()->text(0), QStringLiteral("Adatfeldolgozó gépek"));
    EXPECT_TRUE(list.FindText(QStringLiteral("GÉPEK")));
    EXPECT_EQ(list.Tree->currentItem()->text(0), QStringLiteral("Hordozható gépek"));
    EXPECT_FALSE(list.FindText(QStringLiteral("GÉPEK")));

    // A number of the first chapter is found (its chapter loaded on the
    // way); one beyond the last entry changes nothing.
    list.Keres(QStringLiteral("4802 56-20-00"));
    ASSERT_NE(list.Tree->currentItem(), nullptr);
    EXPECT_EQ(list.Tree->currentItem()->text(0), QStringLiteral("A4 méretű papír"));
    list.Keres(QStringLiteral("9999 99-99-99"));
    EXPECT_EQ(list.Tree->currentItem()->text(0), QStringLiteral("A4 méretű papír"));
}

TEST_F(TariffTreeTest, TheCardTakesTheChosenNumberAndReopeningKeepsTheTree)
{
    LoggedIn();
    Nomenclature();
    auto* card = Run<TCikkForm>("FKV4");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->vam->isVisibleTo(card)) << "hidden in business years after 05";
    card->BtnUjClick();
    card->ckod->SetText(QStringLiteral("LAPTOP"));
    card->cnev->SetText(QStringLiteral("Laptop"));
    card->vam->SetText(QStringLiteral("84713"));
    card->ActiveFieldName = QStringLiteral("VAM");
    card->BtnListaClick();
    TVamtarLis* list = card->VamtarList;
    ASSERT_TRUE(list != nullptr && list->isVisible());
    EXPECT_FALSE(list->isModal()) << "the tree is shown beside the card";
    const QString selected = list->Tree->currentItem() ? list->Tree->currentItem()->text(0) : QString();
    list->BtnRendben->click();
    EXPECT_FALSE(list->isVisible());
    Activate(card);
    EXPECT_EQ(selected, QStringLiteral("Legfeljebb 10 kg tömegű")) << "opened on the number typed";
    EXPECT_EQ(card->vam->Text(), QStringLiteral("8471300000"));
    EXPECT_EQ(card->afa->GetAsDouble(), 27) << "the tariff's rate";
    EXPECT_FALSE(card->afa->isEnabled());
    EXPECT_TRUE(card->itj->Text().isEmpty());

    card->BtnListaClick();
    ASSERT_TRUE(list->isVisible());
    list->BtnPardon->click();
    Activate(card);
    EXPECT_EQ(card->VamtarList->RootFills(), 1) << "the loaded tree is kept";
    EXPECT_EQ(card->vam->Text(), QStringLiteral("8471300000")) << "Pardon takes nothing";

    card->BtnRendbenClick();
    schema::CTORZS_Record article{};
    ASSERT_TRUE(Stored("CTORZS07.BDT", article, "LAPTOP  ", 8));
    EXPECT_EQ(TariffFieldText(article), QStringLiteral("8471300000"));
}

} // namespace
