/*
 * Runs small containers through their public members: a check group, an align group, an edit
 * dialog and the listing of company folders. The widget tests set sizes or lengths and read back
 * the resulting geometry. The dialog tests queue a handler with WhenModal before calling Execute,
 * because Execute does not return until its modal window is closed and the handler has to close
 * it. The folder test builds real directories under the temporary installation root and compares
 * the lists returned for two modes and a set of excluded names.
 */
#include "base/containers/CompanyFolders.h"
#include "base/containers/TAlignGroup.h"
#include "base/containers/TXCheckGroup.h"
#include "base/containers/TXDialog.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "engine/RecordFiles.h"
#include "tests/base/containers/ModalKit.h"
#include "tests/kit/TestRecords.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

class SmallControlsTest : public ModalTest {};

TEST_F(SmallControlsTest, CheckGroupFillsColumnsTopDown)
{
    TXCheckGroup group;
    group.resize(210, 100);
    group.SetColumns(2);
    // Five items in two columns make three rows, five halves rounded up, so indexes 0 to 2 share
    // the first column and 3 and 4 start the second.
    group.SetItems({"Első", "Második", "Harmadik", "Negyedik", "Ötödik"});
    const int firstColumnX = group.Button(0)->x();
    EXPECT_EQ(group.Button(1)->x(), firstColumnX);
    EXPECT_EQ(group.Button(2)->x(), firstColumnX);
    EXPECT_GT(group.Button(3)->x(), firstColumnX);
    EXPECT_EQ(group.Button(4)->x(), group.Button(3)->x());
    // The column count is held between 1 and 16: a request for 0 gives 1 and a request for 20
    // gives 16.
    group.SetColumns(0);
    EXPECT_EQ(group.Columns(), 1);
    group.SetColumns(20);
    EXPECT_EQ(group.Columns(), 16);
    // Index 4 is the last of the five items and the one box set here. Index 9 lies past the end
    // and still reads as checked, while the negative index reads as unchecked.
    group.SetChecked(4, true);
    EXPECT_TRUE(group.GetChecked(9));
    EXPECT_FALSE(group.GetChecked(-1));
}

TEST_F(SmallControlsTest, AlignGroupKeepsItsButtonsCentred)
{
    TAlignGroup group;
    auto* button = new QPushButton("x", &group);
    group.resize(200, 30);
    group.show();
    button->move(50, 3);
    group.resize(300, 30);
    // Pending events run before x is read, so a move that is posted instead of done at once is
    // counted too. The expected 100 is the old 50 plus half of the 100 pixels the group gained,
    // (300 - 200) / 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(button->x(), 100);
}

TEST_F(SmallControlsTest, DialogEditWidthFollowsMaxLength)
{
    TXDialog dialog;
    // The width is eight pixels a character, held between 20 and 400. Two characters would give 16
    // and are raised to 20, eighty would give 640 and are cut to 400, and ten give 80 unchanged.
    dialog.MaxLength = 2;
    EXPECT_EQ(dialog.EffectiveEditWidth(), 20);
    dialog.MaxLength = 80;
    EXPECT_EQ(dialog.EffectiveEditWidth(), 400);
    dialog.MaxLength = 10;
    EXPECT_EQ(dialog.EffectiveEditWidth(), 80);
}

TEST_F(SmallControlsTest, DialogRefusedByOnExecuteShowsNothing)
{
    TXDialog dialog;
    bool shown = false;
    // The handler rejects the dialog as well as noting it, so that a dialog shown by mistake ends
    // in a failed expectation and not in a modal loop that nobody closes.
    WhenModal<QDialog>([&](QDialog* d) {
        shown = true;
        d->reject();
    });
    dialog.OnExecute = [](TXDialog*, TCustomSuperIO*) { return false; };
    EXPECT_FALSE(dialog.Execute());
    // A queued handler gets its chance to run here; without this turn of the event loop, shown
    // could be false merely because nothing had looked yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(SmallControlsTest, DialogConfirmAndCancel)
{
    // Execute yields true when the confirm button is pressed and OnExecuted agrees. A refusal by
    // OnExecuted and a press of the cancel button both yield false.
    struct Case { bool Confirm; bool Agreed; bool Result; };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        TXDialog dialog;
        dialog.FormCaption = "Név megadása";
        dialog.Caption = "Név:";
        dialog.MaxLength = 20;
        dialog.EditItems = QStringList{"Alma", "Körte"};
        dialog.OnExecuted = [&](TXDialog*, TCustomSuperIO*) { return c.Agreed; };
        WhenModal<QDialog>([&](QDialog* d) {
            auto* sio = d->findChild<TSuperIO*>("SIO");
            sio->SetText("Körte");
            // The two buttons are different classes, so both branches are cast to their
            // QPushButton base to give the conditional expression one type.
            auto* button = c.Confirm ? static_cast<QPushButton*>(d->findChild<TBtnRendben*>())
                                     : static_cast<QPushButton*>(d->findChild<TBtnPardon*>());
            button->click();
        });
        EXPECT_EQ(dialog.Execute(), c.Result);
        // Text and index are checked in all three cases: what was entered is written back to the
        // dialog object even when Execute returns false. The text matches the second entry of
        // EditItems, hence index 1.
        EXPECT_EQ(dialog.Text, "Körte");
        EXPECT_EQ(dialog.EditItemindex, 1);
    }
}

TEST_F(SmallControlsTest, CompanyFoldersByModeAndRights)
{
    const QString root = Installation().RootDir();
    for (const char* name : {"CEG02", "CEG03", "Null6"})
        QDir(root).mkpath(name);
    // Only a file's presence counts: the own-company table stands in for the others.
    CreateRecordFile(root + "CEG02/", "SYSCFG.BDT");
    CreateRecordFile(root + "CEG03/", "SYSCFG.BDT");
    CreateRecordFile(root + "Null6/", "SYSCFG.BDT");
    // CEG03 gets a second file that CEG02 lacks, which is the difference mode 1 is tested on. The
    // copy reports success as 0, and the test stops here on failure since the later expectations
    // depend on that file.
    ASSERT_EQ(engine::CopyRecordFile((root + "CEG03/SYSCFG.BDT").toStdString(), (root + "CEG03/FIELDEF.BDT").toStdString()), 0);
    const QStringList all = ListCompanyFolders(root, 0, {});
    EXPECT_TRUE(all.contains("CEG02"));
    EXPECT_TRUE(all.contains("CEG03"));
    // Null6 holds the same SYSCFG.BDT as the listed folders, so its name is what keeps it out.
    // Both the full upper-case name and the name without its digit are looked for.
    EXPECT_FALSE(all.contains("NULL6"));
    EXPECT_FALSE(all.contains("NULL"));
    const QStringList withFields = ListCompanyFolders(root, 1, {});
    EXPECT_FALSE(withFields.contains("CEG02"));
    EXPECT_TRUE(withFields.contains("CEG03"));
    // Names are compared without trailing blanks and in upper case, so "ceg09" comes back as
    // "CEG09". CEG03 has one row with 1 and a later row with 0 and is not excluded: a single 1
    // outweighs the zeros, whatever follows it.
    const QSet<QString> excluded =
        FoldersWithoutRights({{0, "CEG02   "}, {0, "ceg09"}, {1, "CEG03   "}, {0, "CEG03"}});
    EXPECT_EQ(excluded, (QSet<QString>{"CEG02", "CEG09"}));
    EXPECT_FALSE(ListCompanyFolders(root, 0, excluded).contains("CEG02"));
}

}  // namespace
