/*
 * Builds contact cards in a TllContactView through Items() and checks the header texts, the errors
 * of the item tree and the mouse handling. AddField() puts rows with the same card caption on one
 * card, and CardRect() then tells where to click. Clicks go to the viewport, as that is the widget
 * which receives the mouse in a scroll area.
 */
#include "base/ll/TllContactView.h"
#include "tests/kit/TestApplication.h"

#include <QMouseEvent>
#include <QTest>

#include <QApplication>

#include <gtest/gtest.h>

namespace {
}  // namespace

namespace {

class ContactViewTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
};

TEST_F(ContactViewTest, HeaderTextFromTemplateOrCaption)
{
    TllContactView view;
    TllContactViewItem* card = nullptr;
    // A <name> in the template is replaced by the value of the card's row with that label,
    // ignoring case. No row is called nincs, so it gives nothing and the space before it stays at
    // the end.
    view.Items().AddField("Név#", "Kovács Éva", "<név> (<telefon>) <nincs>", "", "Kapcsolat: 1", &card);
    view.Items().AddField("Telefon#", "+36 1 234", "", "tel:+361234", "Kapcsolat: 1");
    EXPECT_EQ(TllCustomContactView::HeaderText(*card), "Kovács Éva (+36 1 234) ");
    // Without a template the header is the caption up to its colon; a caption without a colon
    // gives an empty header.
    card->Template.clear();
    EXPECT_EQ(TllCustomContactView::HeaderText(*card), "Kapcsolat");
    card->Caption = "Nincs kettőspont";
    EXPECT_EQ(TllCustomContactView::HeaderText(*card), "");
    EXPECT_EQ(TllCustomContactView::RowLabel("Név#x"), "Név");
    EXPECT_EQ(TllCustomContactView::RowLabel("Név"), "");
}

TEST_F(ContactViewTest, ItemTreeMisuseRaises)
{
    TllContactView view;
    view.Items().Add("a#", "1");
    EXPECT_THROW(view.Items().RemoveItem(5), EllContactView);
    EXPECT_THROW(view.Items().GetItem(0)->GetItem(0), EllContactView);
    TllContactViewItem stranger;
    EXPECT_THROW(view.Items().RemoveChild(&stranger), EllContactView);
    // RemoveItem() hands the ownership to the caller, so the item has to be moved back in.
    auto detached = view.Items().RemoveItem(0);
    view.Items().InsertItem(0, std::move(detached));
    auto second = std::make_unique<TllContactViewItem>();
    TllContactViewItem* raw = second.get();
    view.Items().InsertItem(1, std::move(second));
    EXPECT_EQ(raw->GetIndex(), 1);
    EXPECT_EQ(raw->GetView(), &view);
}

TEST_F(ContactViewTest, ClickInTheThirdColumnSelectsThatCard)
{
    TllContactView view;
    view.resize(900, 80);
    view.show();
    for (int i = 0; i < 6; ++i)
        view.Items().AddField("Név#", QString("Ügyfél %1").arg(i), "", "", QString("Kártya %1:").arg(i));
    EXPECT_FALSE(view.CardRect(4).isNull());
    const QRect third = view.CardRect(4);
    EXPECT_GT(third.left(), 2 * view.ColWidth());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(view.ItemIndex(), 4);
    // Six cards have the indexes 0 to 5, so 6 is ignored and the selection stays.
    view.SetItemIndex(6);
    EXPECT_EQ(view.ItemIndex(), 4);
}

TEST_F(ContactViewTest, LinkClickExecutesTheRow)
{
    TllContactView view;
    view.resize(400, 200);
    view.show();
    view.Items().AddField("Név#", "Kiss Ödön", "", "", "A:");
    TllContactViewItem* mail = view.Items().AddField("E-mail#", "kiss@pelda.hu", "", "mailto:kiss@pelda.hu", "A:");
    TllContactViewItem* executed = nullptr;
    view.OnExecute = [&](TllCustomContactView*, TllContactViewItem* item) { executed = item; };
    const QRect card = view.CardRect(0);
    // The card is a header and two rows of equal height. The click lands halfway down the third
    // part, the mail row, and right of the labels, on the value.
    const int rowHeight = card.height() / 3;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(card.left() + view.LabelWidth() + 10, card.top() + 2 * rowHeight + rowHeight / 2));
    EXPECT_EQ(executed, mail);
}

}  // namespace
