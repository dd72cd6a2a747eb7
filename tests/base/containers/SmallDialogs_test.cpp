/*
 * Drives the modal question boxes for a text, a list entry and a period, and fills the list viewer
 * directly. Each question is a blocking function call, so a WhenModal handler is queued first; it
 * reads what the form shows, enters a value and presses a button. The call then returns whether
 * the answer was accepted, and the tests compare the variables passed in by reference with what
 * they should hold after acceptance or refusal.
 */
#include "base/containers/SmallDialogs.h"
#include "base/containers/TfrmInput2.h"
#include "base/containers/TfrmList.h"
#include "base/containers/TfrmListView.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "tests/base/containers/ModalKit.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {

class SmallDialogsTest : public ModalTest {};

TEST_F(SmallDialogsTest, AskTextEndsThePromptWithAColonAndNeedsAText)
{
    // Prompt is what the caller passes and Shown what the form displays: the colon is added when
    // missing and not doubled when present. Text is the caller's variable after the call, which
    // keeps its old content when an empty answer is confirmed.
    struct Case { const char* Prompt; const char* Shown; const char* Typed; bool Result; const char* Text; };
    const Case cases[] = {{"Név", "Név:", "Kiss Éva", true, "Kiss Éva"},
                          {"Név:", "Név:", "Nagy Ödön", true, "Nagy Ödön"},
                          {"Név", "Név:", "", false, "régi"}};
    for (const Case& c : cases) {
        QString shown;
        WhenModal<TfrmInput2>([&](TfrmInput2* form) {
            EXPECT_LE(form->height(), form->sizeHint().height() + 4);  // never a tall empty box
            shown = form->io->Caption();
            form->io->SetText(QString::fromUtf8(c.Typed));
            form->btnOk->click();
        });
        QString text = "régi";
        EXPECT_EQ(AskText("Adat", QString::fromUtf8(c.Prompt), text), c.Result) << c.Prompt;
        EXPECT_EQ(shown, QString::fromUtf8(c.Shown));
        EXPECT_EQ(text, QString::fromUtf8(c.Text));
    }
}

TEST_F(SmallDialogsTest, AskTextTakesReturnInItsFieldForRendben)
{
    struct Case { Qt::Key Key; Qt::KeyboardModifiers Modifiers; bool Result; const char* Text; };
    const Case cases[] = {{Qt::Key_Return, Qt::NoModifier, true, "Kiss Eva"},
                          {Qt::Key_Enter, Qt::KeypadModifier, true, "Kiss Eva"},
                          {Qt::Key_Escape, Qt::NoModifier, false, "régi"}};
    for (const Case& c : cases) {
        WhenModal<TfrmInput2>([&c](TfrmInput2* form) {
            form->io->Edit()->selectAll();  // typed over the text offered
            QTest::keyClicks(form->io->Edit(), QStringLiteral("Kiss Eva"));
            // The key goes to the edit and not to a button, so the case covers the form reacting
            // to keys pressed inside its field. The keypad's Enter is a key code of its own and
            // arrives with the keypad modifier, hence a separate case.
            QTest::keyClick(form->io->Edit(), c.Key, c.Modifiers);
            // The click is handled before keyClick returns, so a form still visible here ignored
            // the key. ADD_FAILURE records that without leaving the handler, and the cancel click
            // then ends the modal loop; otherwise AskText would never return.
            if (form->isVisible()) {
                ADD_FAILURE() << "the key left the box open: " << c.Key;
                form->btnCancel->click();
            }
        });
        QString text = "régi";
        EXPECT_EQ(AskText("Adat", "Név", text), c.Result) << c.Key;
        // After Escape the typed text is dropped and the caller still has the value it offered.
        EXPECT_EQ(text, QString::fromUtf8(c.Text));
    }
}

TEST_F(SmallDialogsTest, SelectFromListNeedsAChosenLine)
{
    QString prompt;
    WhenModal<TfrmList>([&](TfrmList* form) {
        prompt = form->lbCaption->text();
        // The line is made both selected and current, so the form finds the same line by either
        // notion of a choice.
        form->List->topLevelItem(1)->setSelected(true);
        form->List->setCurrentItem(form->List->topLevelItem(1));
        form->BtnRendben1->click();
    });
    QString caption;
    QVariant data;
    EXPECT_TRUE(SelectFromList({"Alma", "Körte"}, {1, 2}, caption, data));
    EXPECT_EQ(prompt, "Válassza ki a kívánt elemet");
    EXPECT_EQ(caption, "Körte");
    EXPECT_EQ(data.toInt(), 2);

    // The answer for the message box is set up beforehand, because the box appears inside the
    // click on the confirm button, while the handler is still running.
    Boxes().Answer(mrOk);
    WhenModal<TfrmList>([&](TfrmList* form) {
        form->BtnRendben1->click();
        // Confirming without a chosen line raises the message and leaves the form open, so the
        // handler has to press cancel for SelectFromList to return.
        EXPECT_TRUE(form->isVisible());
        form->BtnPardon1->click();
    });
    EXPECT_FALSE(SelectFromList({}, {}, caption, data, "Melyik?"));
    ASSERT_EQ(Boxes().Boxes().size(), 1u);
    EXPECT_EQ(Boxes().LastBox().Text, "Nincs kiválasztott elem");
    // Unlike AskText, a refused selection does not keep the caller's value: the caption left over
    // from the first call is emptied.
    EXPECT_EQ(caption, "");
}

TEST_F(SmallDialogsTest, ListViewerColumnsFromTheLetterAndCaptionLines)
{
    TfrmListView form;
    // The first line has one letter per column, the second the captions, and the rest are rows
    // split at semicolons. The letters "rs" go with two columns, of which the first, under "r", is
    // aligned right.
    form.Fill("Egyenlegek", {"rs", "Összeg;Megnevezés;", "1200;Bérleti díj", "5;"});
    EXPECT_EQ(form.windowTitle(), "Egyenlegek");
    ASSERT_EQ(form.LVLista->columnCount(), 2);
    EXPECT_EQ(form.LVLista->headerItem()->text(1), "Megnevezés");
    // The alignment is masked because the value may also carry vertical flags.
    EXPECT_EQ(form.LVLista->headerItem()->textAlignment(0) & Qt::AlignRight, Qt::AlignRight);
    ASSERT_EQ(form.LVLista->topLevelItemCount(), 2);
    EXPECT_EQ(form.LVLista->topLevelItem(0)->text(1), "Bérleti díj");
    // An empty field between two semicolons is kept, while a semicolon at the end closes the last
    // field and adds no further one. That is why the caption line above gives two columns and not
    // three.
    EXPECT_EQ(SplitListLine("a;;b;"), (QStringList{"a", "", "b"}));
    TfrmListView empty;
    empty.Fill("Üres", {"s", "Név"});
    EXPECT_EQ(empty.LVLista->topLevelItemCount(), 0);
    EXPECT_EQ(empty.LVLista->columnCount(), 1);
}

}  // namespace

#include "base/containers/TfrmIdoszak.h"

namespace {

// Both dates are in-out values counted in days. The form opens with them, and on OK the edited end
// date becomes 45351, which is 45322 plus the 29 days from 31 January to 29 February 2024.
TEST_F(SmallDialogsTest, AskPeriodGivesBothDatesOnOkAndKeepsThemOnCancel)
{
    TDateTime from = 45292;  // 2024.01.01
    TDateTime to = 45322;    // 2024.01.31
    QString shownFrom;
    WhenModal<TfrmIdoszak>([&](TfrmIdoszak* form) {
        shownFrom = form->ioTol->Text();
        form->ioIg->SetText("2024.02.29");
        form->btnOk->click();
    });
    EXPECT_TRUE(AskPeriod("Elszámolás:", from, to, true));
    EXPECT_EQ(shownFrom, "2024.01.01");
    EXPECT_EQ(from, 45292);
    EXPECT_EQ(to, 45351);
    // The second call starts from the values the first one left, so cancelling must leave 45351 in
    // place and not the original 45322.
    WhenModal<TfrmIdoszak>([&](TfrmIdoszak* form) { form->btnCancel->click(); });
    EXPECT_FALSE(AskPeriod("", from, to, true));
    EXPECT_EQ(to, 45351);
}

}  // namespace
