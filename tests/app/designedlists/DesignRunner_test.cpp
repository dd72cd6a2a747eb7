// The runner DES02 opened through its registered factory, as the menu opens
// it: the open dialog, the cell box applying one field, the properties
// dialog, and the question before unsaved template changes are dropped.
#include "tests/app/designedlists/DesignFixture.h"

#include "app/designedlists/TDesignPickLists.h"
#include "app/designedlists/TfrmDesList.h"
#include "app/designedlists/TfrmDesProp.h"
#include "app/designedlists/TfrmOpenList.h"
#include "app/frames/functions/Openers.h"
#include "app/picklists/partners/UgyfLis.h"
#include "base/containers/TfrmCalendar.h"
#include "base/containers/TfrmInput2.h"
#include "base/containers/TfrmList.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/sheetview/TSheetView.h"
#include "tests/kit/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>

using namespace designedlists;

namespace {

// Works with two engines: engine_ from the base fixture fills the store, and the opened window has
// its own, reached through window.Engine(). A change made in the window is seen by engine_ only
// after it has been saved and read back from the store.
class DesignRunnerTest : public DesignTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. The registration must precede any Open, because the window
        // is made through FunctionFactory("DES02").
        DesignTest::SetUp();
        RegisterDesignedListFunctions();
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down. The QPointer becomes null when a
        // test has deleted the window itself or none was opened, and deleting null does nothing.
        delete window_.data();
        DesignTest::TearDown();
    }

    // A list of three function cells A1..A3 and a caption, with a template
    // "Havi" whose only cell record is A2's (partner V00001, article C1).
    void AddListWithTemplate()
    {
        // Stores the codes that the tests put into cells: C1 is in the template's record, C2 and
        // C9 are applied over it, and 311 serves as the template's account.
        AddArticle("C1", "Első cikk");
        AddArticle("C2", "Második cikk");
        AddArticle("C9", "Kilencedik cikk");
        AddPartner("V00001", "Első Vevő Kft.");
        AddAccount("311", 1);
        book_.SetEntry(1, 1, QStringLiteral("(1+2)"));
        book_.SetEntry(2, 1, QStringLiteral("(2+3)"));
        book_.SetEntry(3, 1, QStringLiteral("(3+4)"));
        book_.SetEntry(1, 2, QStringLiteral("~Felirat"));
        // In the fresh store this gives list id 1, and the first template id below is 1 too. The
        // tests rely on both numbers when they call OpenListAndTemplate(1, 1) or compare
        // TemplateId.
        engine_->ListId = dm_->NextListId();
        engine_->ListName = QStringLiteral("Forgalom");
        engine_->SaveList();
        // The template is started first, then given its id, name and single cell, and only then
        // saved.
        engine_->NewTemplate();
        engine_->TemplateId = dm_->NextTemplateId();
        engine_->TemplateName = QStringLiteral("Havi");
        TCellData cell;
        cell.Row = 2;
        cell.Col = 1;
        cell.Partner = QStringLiteral("V00001");
        cell.Cikk = QStringLiteral("C1");
        engine_->SetCellData(cell);
        engine_->SaveTemplate();
    }

    // DES02 as the menu makes it; the open dialog answered by choose.
    QWidget* Open(std::function<void(TfrmOpenList*)> choose)
    {
        // The answer must be set up before the factory is called, because the open dialog is modal
        // and runs inside that call.
        WhenModal<TfrmOpenList>(std::move(choose));
        QWidget* opened = FunctionFactory(QStringLiteral("DES02"))(nullptr);
        // A cancelled dialog makes the factory return null. The cast passes null on, so window_
        // stays empty in that case.
        window_ = qobject_cast<TfrmDesList*>(opened);
        return opened;
    }
    TfrmDesList& OpenFirst()
    {
        // Accepts the dialog with what it has selected at the start, which is list 1 with its
        // template 1.
        Open([](TfrmOpenList* dialog) { dialog->BtnRendben->click(); });
        EXPECT_NE(window_, nullptr);
        return *window_;
    }

    QPointer<TfrmDesList> window_;
};

TEST_F(DesignRunnerTest, CancellingTheOpenDialogAtStartLeavesNoRunner)
{
    AddListWithTemplate();
    EXPECT_EQ(Open([](TfrmOpenList* dialog) { dialog->BtnPardon->click(); }), nullptr);
    // topLevelWidgets also returns hidden windows, so a runner that was built but not shown would
    // be found as well.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmDesList*>(window), nullptr);
}

TEST_F(DesignRunnerTest, TheOpenDialogShowsTemplatesOnlyForAListThatHasThem)
{
    AddListWithTemplate();
    // A second list, saved without a template, so that the dialog has one list of each sort.
    dm_->SaveList(book_, dm_->NextListId(), QStringLiteral("Árva"));
    // Both variables start with values the checks below refuse (true and 0 against false and -1),
    // so the test fails if the lambda doesn't run.
    bool templatesShown = true;
    int32_t chosenTemplate = 0;
    Open([&](TfrmOpenList* dialog) {
        // Sorted by name: "Forgalom" before "Árva".
        ASSERT_EQ(dialog->lvList->topLevelItemCount(), 2);
        EXPECT_EQ(dialog->SelectedTemplate(), 1);
        // Changing the current list is what hides the template view and drops the template chosen
        // before.
        dialog->lvList->setCurrentItem(dialog->lvList->topLevelItem(1));
        templatesShown = !dialog->lvTemp->isHidden();
        chosenTemplate = dialog->SelectedTemplate();
        dialog->BtnRendben->click();
    });
    ASSERT_NE(window_, nullptr);
    EXPECT_FALSE(templatesShown);
    EXPECT_EQ(chosenTemplate, -1);
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Jelentés kiértékelő - Árva"));
    // -1 stands for a list opened without a stored template.
    EXPECT_EQ(window_->Engine().TemplateId, -1);
}

TEST_F(DesignRunnerTest, TheArticleAppliedToThreeCellsChangesTheRecordedOneAndMakesTwoArticleOnlyRecords)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Jelentés kiértékelő - Forgalom (Sablon: Havi)"));
    window.SetCellBoxShown(true);
    window.SetListView(true);
    // Three rows and not four: A1, A2 and A3 hold functions, while the caption in B1 is no cell
    // that can take properties.
    ASSERT_EQ(window.LV->topLevelItemCount(), 3);
    window.LV->selectAll();
    window.BoxFields().Codes[ckArticle]->SetText(QStringLiteral("C2"));
    // Index 2 is the article, the same number that ApplyField takes for it; 3 is the partner and 6
    // the movement code.
    window.ApplyButtons[2]->click();

    const TCellTable& cells = window.Engine().Cells;
    ASSERT_EQ(cells.size(), 3u);
    // Applying one field must leave the others alone. A2 keeps its partner V00001 and changes from
    // C1 to C2, while A1 and A3 get new records with a blank partner and zero date and movement
    // code. The codes are trimmed because they may carry trailing spaces.
    for (const auto& [position, cell] : cells) {
        EXPECT_EQ(cell.Cikk.trimmed(), QStringLiteral("C2")) << cell.Row;
        EXPECT_EQ(cell.Partner.trimmed(), cell.Row == 2 ? QStringLiteral("V00001") : QString()) << cell.Row;
        EXPECT_EQ(cell.DatumTol, 0);
        EXPECT_EQ(cell.Mozgaskod, 0);
    }
    EXPECT_TRUE(window.TemplateChanged());
}

TEST_F(DesignRunnerTest, ACaptionCellLeavesTheBoxAndTheCellCommandsDisabled)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    window.SetCellBoxShown(true);
    // Row 1, column 2 is B1, the caption. The box is refreshed after each move, since the checks
    // are about the cell that is active at that moment.
    window.Book().SetActiveCell(1, 2);
    window.RefreshCellBox();
    EXPECT_FALSE(window.ActCellProperties->isEnabled());
    EXPECT_FALSE(window.BoxFields().Codes[ckArticle]->isEnabled());
    window.Book().SetActiveCell(2, 1);
    window.RefreshCellBox();
    EXPECT_TRUE(window.ActCellProperties->isEnabled());
    // The partner comes from A2's own record, so the refresh both enables the fields and fills
    // them.
    EXPECT_EQ(window.BoxFields().Codes[ckPartner]->Text(), QStringLiteral("V00001"));
}

TEST_F(DesignRunnerTest, CellPropertiesOfACellWithoutARecordOfferTheTemplatesValuesAndWriteThemWhole)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    // Set only in the window's engine and not saved. The dialog must offer these values because
    // neither A1 nor A3 has a record of its own.
    window.Engine().Template.Fkv = QStringLiteral("311");
    window.Engine().Template.DatumTol = Day(2, 1);
    window.Book().SetActiveCell(3, 1);
    // The selection is made of two separate ranges, A1 and A3, which leaves out A2, the one cell
    // that has a record.
    window.Book().SetSelection(1, 1, 1, 1);
    window.Book().AddSelection(3, 1, 3, 1);
    QString offered;
    WhenModal<TfrmDesProp>([&](TfrmDesProp* dialog) {
        // Read while the dialog is open and compared after the command has returned.
        offered = dialog->Fields().Codes[ckAccount]->Text();
        EXPECT_TRUE(dialog->Fields().General->isVisibleTo(dialog));
        dialog->Fields().General->SetText(QStringLiteral("szöveg"));
        dialog->BtnRendben->click();
    });
    // Runs the dialog to its end, so the answer above has to be in place before this call.
    window.CellPropertiesCommand();
    EXPECT_EQ(offered, QStringLiteral("311"));
    // Each selected cell gets a full record: the account and start date offered from the template,
    // together with the text typed in the dialog.
    for (int row : {1, 3}) {
        TCellData cell;
        ASSERT_TRUE(window.Engine().GetCellData(row, 1, cell)) << row;
        // Compared without trimming: the account is kept padded to eight characters, here 311 and
        // five spaces.
        EXPECT_EQ(cell.Fkv, QStringLiteral("311     "));
        EXPECT_EQ(cell.DatumTol, Day(2, 1));
        EXPECT_EQ(cell.Altalanos, QStringLiteral("szöveg"));
    }
}

TEST_F(DesignRunnerTest, OpeningAnotherTemplateOverUnsavedChangesAsksFirst)
{
    AddListWithTemplate();
    // For each answer, opened is the result expected from OpenListAndTemplate, and saved tells
    // whether the changed article must have reached the store.
    struct TCase {
        int answer;
        bool opened;
        bool saved;
    };
    // The order matters. Cancel and No leave C1 in the store, while Yes writes C9 there, so Yes
    // has to be last or the other cases would no longer find C1.
    for (const TCase& c : {TCase{mrCancel, false, false}, TCase{mrNo, true, false}, TCase{mrYes, true, true}}) {
        TfrmDesList& window = OpenFirst();
        window.SetListView(true);
        window.LV->selectAll();
        window.BoxFields().Codes[ckArticle]->SetText(QStringLiteral("C9"));
        window.ApplyField(2);
        // The boxes add up over the loop, so the count is taken just before the call to prove that
        // exactly one question was asked.
        const size_t before = boxes_.Boxes().size();
        boxes_.Answer(c.answer);
        EXPECT_EQ(window.OpenListAndTemplate(1, -1), c.opened) << c.answer;
        ASSERT_EQ(boxes_.Boxes().size(), before + 1) << c.answer;
        // After Cancel the window still has template 1 open. After No or Yes it has the list
        // without a template, as the -1 in the call asked.
        EXPECT_EQ(window.Engine().TemplateId, c.opened ? -1 : 1) << c.answer;
        // What the store holds of the template.
        engine_->ListId = 1;
        // Read by the fixture's engine and not the window's, so the article checked is the stored
        // one, whatever the window still holds.
        engine_->OpenTemplate(1);
        TCellData cell;
        ASSERT_TRUE(engine_->GetCellData(2, 1, cell));
        EXPECT_EQ(cell.Cikk.trimmed(), c.saved ? QStringLiteral("C9") : QStringLiteral("C1")) << c.answer;
        // Unchanged now: no question.
        if (c.opened) {
            // The list was just opened without a template and nothing was changed since, so going
            // to template 1 must succeed with the box count as it was.
            EXPECT_TRUE(window.OpenListAndTemplate(1, 1));
            EXPECT_EQ(boxes_.Boxes().size(), before + 1);
        }
        // Each round needs a new window from OpenFirst. This one goes first, and with it any
        // change that Cancel left in it.
        delete window_.data();
    }
}

} // namespace

namespace {

// "&Lista" of the properties dialog: the date picker on a date field, the
// pick list of the field's kind on a code field, and the choice taken back
// into the field when the dialog is active again.
TEST_F(DesignRunnerTest, TheListButtonOfThePropertiesPicksADateOnADateFieldAndACodeOnACodeField)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    TfrmDesProp* dialog = window.PropertiesDialog();
    TDesignPickLists& lists = window.PickLists();

    bool pickerShown = false;
    WhenModal<TfrmCalendar>([&](TfrmCalendar* picker) {
        pickerShown = true;
        picker->SetDate(QDate(2007, 5, 20));
        picker->accept();
    });
    // The list button acts on the field named here, so the name has to be set before each
    // BtnListaClick. A date field brings the calendar, a code field the list of its kind.
    SIOLastName() = dialog->Fields().From->objectName();
    dialog->BtnListaClick();
    EXPECT_TRUE(pickerShown);
    // Day gives dates in 2007, so Day(5, 20) is the date set in the picker above.
    EXPECT_EQ(dialog->Fields().From->GetAsDateTime(), Day(5, 20));
    // Picking a date must not create any of the code lists.
    for (int kind = 0; kind < kCodeKinds; ++kind)
        EXPECT_FALSE(lists.Created(TCodeKind(kind))) << kind;

    SIOLastName() = dialog->Fields().Codes[ckPartner]->objectName();
    dialog->BtnListaClick();
    // A pick list is created when its kind is first asked for, so the partner list now exists and
    // the article list still does not.
    ASSERT_TRUE(lists.Created(ckPartner));
    EXPECT_FALSE(lists.Created(ckArticle));
    QDialog* partners = lists.Form(ckPartner);
    // The list is not modal: the click has returned and the form is still open. That is why the
    // choice is fetched later by TakeChoice.
    EXPECT_TRUE(partners->isVisible());
    // The choice as the list leaves it: its record in the buffer, chosen.
    auto* list = static_cast<TUgyfLis*>(partners)->lista;
    // Puts the six characters of the code at the start of the record, with no closing zero.
    // TakeChoice must give back exactly these.
    std::memcpy(list->Buffer, "V00001", 6);
    list->ExitCode = plChosen;
    // Starts as a different kind, so ckPartner below can only have come from TakeChoice.
    TCodeKind kind = ckArticle;
    QString code;
    ASSERT_TRUE(lists.TakeChoice({ckArticle, ckPartner, ckJobNumber, ckMovement, ckAccount}, kind, code));
    EXPECT_EQ(kind, ckPartner);
    EXPECT_EQ(code, QStringLiteral("V00001"));
    EXPECT_FALSE(lists.TakeChoice({ckArticle, ckPartner, ckJobNumber, ckMovement, ckAccount}, kind, code))
        << "a choice is taken once";
    // Closing hides the form but keeps it, so the pointer can still be asked about its visibility.
    lists.ClosePickLists();
    EXPECT_FALSE(partners->isVisible());
}

} // namespace

namespace {

// The context menu of the sheet, as a right click or the menu key asks
// for it over the cells.
TEST_F(DesignRunnerTest, TheSheetsContextMenuOffersTheTemplateAndPropertyCommands)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    window.show();
    QStringList offered;
    // The menu keeps control while it is open, so the timer must be started before the event is
    // sent. It reads the texts and closes the menu, which lets sendEvent return. If no menu
    // appears, the list stays empty and the comparison fails.
    QTimer::singleShot(50, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    offered << action->text();
            menu->close();
        }
    });
    // The event goes to the viewport because the cells are drawn there, with the same point given
    // in local and in global coordinates.
    QWidget* cells = window.Sheet->viewport();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(20, 20), cells->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(cells, &event);
    // Compares the order of the commands as well as their texts; separators were left out above.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Új sablon"), QStringLiteral("Sablon megnyitása..."),
                                    QStringLiteral("Sablon mentése"), QStringLiteral("Listanézet"),
                                    QStringLiteral("Cellatulajdonságok egyenkénti változtatása"),
                                    QStringLiteral("Gombsor"), QStringLiteral("Cellatulajdonságok törlése"),
                                    QStringLiteral("Lista tulajdonságai..."), QStringLiteral("Cella tulajdonságai...")}));
}

} // namespace

namespace {

TEST_F(DesignRunnerTest, TheSavedStateBringsBackTheBoxAndTheButtonBarButNeverTheListView)
{
    AddListWithTemplate();
    {
        TfrmDesList& window = OpenFirst();
        // isVisibleTo tells whether the box would show if the window did. The window itself is not
        // shown here, so isVisible would be false for every part of it.
        EXPECT_FALSE(window.CellBox->isVisibleTo(&window)) << "hidden by default";
        EXPECT_TRUE(window.ButtonBar->isVisibleTo(&window)) << "shown by default";
        window.SetCellBoxShown(true);
        window.SetButtonBarShown(false);
        window.SetListView(true);
        // The first window is gone before the second is opened, so what the second one shows can
        // only come from the saved state.
        delete window_.data();
    }
    TfrmDesList& window = OpenFirst();
    EXPECT_TRUE(window.CellBox->isVisibleTo(&window));
    EXPECT_TRUE(window.ActCellBox->isChecked());
    EXPECT_FALSE(window.ButtonBar->isVisibleTo(&window));
    // The list view was on when the first window was deleted, yet the new one starts with the
    // sheet: both the command and the view must be off.
    EXPECT_FALSE(window.ActListView->isChecked());
    EXPECT_FALSE(window.LV->isVisibleTo(&window));
}

TEST_F(DesignRunnerTest, ANewTemplateIsSavedUnderAnAskedNameAndDeletingTheOpenOneLeavesANewOne)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    // Leaves the stored template Havi alone and starts an unnamed one, so the title loses its
    // template part.
    window.NewTemplateCommand();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Jelentés kiértékelő - Forgalom"));
    // A new template has no name yet, so saving asks for one. The answer is set up before the
    // command.
    WhenModal<TfrmInput2>([](TfrmInput2* ask) {
        ask->io->SetText(QStringLiteral("Heti"));
        ask->accept();
    });
    window.SaveTemplateCommand();
    EXPECT_EQ(window.Engine().TemplateName, QStringLiteral("Heti"));
    // Havi already has id 1, so the next free template id is 2.
    EXPECT_EQ(window.Engine().TemplateId, 2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Jelentés kiértékelő - Forgalom (Sablon: Heti)"));
    EXPECT_EQ(dm_->TemplateIdOfName(1, QStringLiteral("Heti")), 2);

    // Saved under the name of another template: asked, then that one's id.
    WhenModal<TfrmInput2>([](TfrmInput2* ask) {
        ask->io->SetText(QStringLiteral("Havi"));
        ask->accept();
    });
    // The name Havi is taken, so a second question follows the name dialog. Yes must make the
    // window go on with id 1 and leave Heti, id 2, in the store.
    boxes_.Answer(mrYes);
    window.SaveTemplateAsCommand();
    EXPECT_EQ(boxes_.LastBox().Text, QStringLiteral("Havi néven már létezik sablon. Kívánja felülírni?"));
    EXPECT_EQ(window.Engine().TemplateId, 1);

    // Deleting another template leaves the open one; deleting the open one
    // leaves a new one.
    auto remove = [&window](const char* name) {
        WhenModal<TfrmList>([name](TfrmList* list) {
            for (int j = 0; j < list->List->topLevelItemCount(); ++j)
                if (list->List->topLevelItem(j)->text(0) == QLatin1String(name))
                    list->List->setCurrentItem(list->List->topLevelItem(j));
            list->accept();
        });
        window.DeleteTemplateCommand();
    };
    // The open template is Havi, id 1, since the save above, so removing Heti must not touch what
    // the window holds.
    remove("Heti");
    EXPECT_EQ(window.Engine().TemplateId, 1);
    remove("Havi");
    EXPECT_EQ(window.Engine().TemplateId, -1);
    // Both templates of list 1 have been deleted by now, so none may be left in the store.
    EXPECT_TRUE(dm_->TemplateNames(1).empty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Jelentés kiértékelő - Forgalom"));
}

} // namespace

namespace {

// A movement code above 65535 is refused when it is applied, and only then.
TEST_F(DesignRunnerTest, AMovementCodeAboveTheRangeIsRefusedOnlyWhenItIsApplied)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    window.SetListView(true);
    window.LV->selectAll();
    window.BoxFields().Codes[ckMovement]->SetText(QStringLiteral("70000"));
    window.BoxFields().Codes[ckPartner]->SetText(QStringLiteral("V00001"));
    // The partner is applied while 70000 still stands in the movement field. It succeeds and makes
    // a record for each of the three cells, because only the applied field is checked.
    window.ApplyField(3);
    EXPECT_EQ(window.Engine().Cells.size(), 3u);
    EXPECT_THROW(window.ApplyField(6), EBorvikaException);
    // The refusal must come before anything is written: all three records still have movement code
    // 0.
    for (const auto& [position, cell] : window.Engine().Cells)
        EXPECT_EQ(cell.Mozgaskod, 0) << cell.Row;
}

// Shown, the properties dialog gives every field at least the width of its
// caption and edit, the date fields their rows and room for a whole date.
TEST_F(DesignRunnerTest, ThePropertiesDialogShowsEveryFieldWhole)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    TfrmDesProp* dialog = window.PropertiesDialog();
    dialog->show();
    // Lets the pending layout and show events run. Before that the fields don't have their final
    // sizes.
    QCoreApplication::processEvents();
    const TParamFields& fields = dialog->Fields();
    std::vector<TSuperIO*> shown = {fields.From, fields.To};
    for (int kind = 0; kind < kCodeKinds; ++kind)
        shown.push_back(fields.Codes[kind]);
    for (TSuperIO* field : shown) {
        EXPECT_GE(field->height(), 18) << field->objectName().toStdString();
        // 110 for the caption and 45 for the edit, so at least 155 pixels.
        EXPECT_GE(field->width(), 110 + 5 * 9) << field->objectName().toStdString();
    }
    for (TSuperIO* date : {fields.From, fields.To}) {
        const QLineEdit* edit = date->Edit();
        // Measured with the edit's own font, so the check holds for whatever font is in use; 6
        // pixels are added for the margins.
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("2007.03.01")) + 6)
            << date->objectName().toStdString() << ": the whole date is seen";
    }
    // With the general text shown (cell properties) the dialog still fits a small screen.
    dialog->SetMode(TfrmDesProp::CellProperties);
    QCoreApplication::processEvents();
    EXPECT_LE(dialog->width(), 1024);
    EXPECT_LE(fields.General->width(), 110 + 300 + 20);
    dialog->hide();
}

// Typed keys reach the properties code fields (they had no edit to take them).
TEST_F(DesignRunnerTest, KeysTypedIntoThePropertiesFieldsAreTaken)
{
    AddListWithTemplate();
    TfrmDesList& window = OpenFirst();
    TfrmDesProp* dialog = window.PropertiesDialog();
    dialog->show();
    QCoreApplication::processEvents();
    TSuperIO* article = dialog->Fields().Codes[ckArticle];
    article->setFocus();
    // Sent to whichever widget has the focus and not to the field itself, so the test also proves
    // that setFocus leads to something that takes keys.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ABC"));
    EXPECT_EQ(article->Text().trimmed(), QStringLiteral("ABC"));
    article->SetText(QString());  // no such article: leaving it would say so
    dialog->hide();
}

} // namespace
