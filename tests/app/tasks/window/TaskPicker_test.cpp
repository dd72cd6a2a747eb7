// The project and template picker: letter groups by the folded initial,
// the state choice and its memory, and "&Rendben" only on a project.
#include "tests/app/tasks/window/TaskWindowFixture.h"

#include "app/tasks/data/TaskSettings.h"
#include "app/tasks/window/TfrmProjects.h"
#include "base/controls/TXButton.h"
#include "tests/kit/WhenModal.h"

#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>

using namespace tasks;

namespace {

using TaskPicker = TaskWindowTest;

// The groups shown, each with its names once opened.
QStringList Shown(TfrmProjects& picker)
{
    // Each row reads "group:name,name", so a single expected list checks the order of the groups,
    // which names they hold and the order of those names together.
    QStringList shown;
    auto* model = qobject_cast<QStandardItemModel*>(picker.Tree->model());
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* group = model->item(row);
        // Fills the group directly instead of expanding it in the view, and does so before the
        // children are counted.
        picker.LoadGroup(group);
        QStringList names;
        for (int child = 0; child < group->rowCount(); ++child)
            names << group->child(child)->text();
        shown << group->text() + u':' + names.join(u',');
    }
    return shown;
}

TEST_F(TaskPicker, WithoutProjectsTheTreeIsEmptyAndRendbenOff)
{
    // The store is not empty: a template exists, so zero rows also shows that the project picker,
    // opened with 0, leaves templates out.
    Template(QStringLiteral("Csak sablon"));
    TfrmProjects picker(0, nullptr);
    EXPECT_EQ(picker.Tree->model()->rowCount(), 0);
    EXPECT_FALSE(picker.btnOk->isEnabled());
}

TEST_F(TaskPicker, NamesGoUnderTheirFoldedInitialAndTheStateChoiceFilters)
{
    // "Ábel" belongs under A beside "alma", "Őrség" and "Öntöző" share O, and a digit or an
    // underscore goes to the "#" group.
    for (const char* name : {"Ábel", "alma", "Zárt", "Őrség", "Öntöző", "1. ütem", "_belső"})
        Project(QString::fromUtf8(name));
    // Both projects are closed by state 2. "Ablak" shares its letter with active names, "Bezárt"
    // is alone under B, so the filters must be able to thin out one group and drop the other.
    PPCom().SetProjectState(PPCom().NewProject(QStringLiteral("Bezárt"), 1, -1), 2);
    PPCom().SetProjectState(PPCom().NewProject(QStringLiteral("Ablak"), 1, -1), 2);
    Template(QStringLiteral("Sablon"));
    TfrmProjects picker(0, nullptr);
    picker.rbAll->click();
    // Within a letter the names keep the key's order: accented initials last.
    EXPECT_EQ(Shown(picker), (QStringList{QStringLiteral("#:1. ütem,_belső"), QStringLiteral("A:Ablak,alma,Ábel"),
                                          QStringLiteral("B:Bezárt"), QStringLiteral("O:Őrség,Öntöző"),
                                          QStringLiteral("Z:Zárt")}))
        << Shown(picker).join(u' ').toStdString();
    picker.rbClosed->click();
    EXPECT_EQ(Shown(picker), (QStringList{QStringLiteral("A:Ablak"), QStringLiteral("B:Bezárt")}))
        << "a letter of only active projects has no node";
    picker.rbActive->click();
    // Five groups become four: #, A, O and Z still hold an active name, while B held only the
    // closed "Bezárt".
    EXPECT_EQ(Shown(picker).size(), 4);

    // Only a project takes "&Rendben"; a group does not.
    auto* model = qobject_cast<QStandardItemModel*>(picker.Tree->model());
    picker.Tree->setCurrentIndex(model->index(0, 0));
    EXPECT_FALSE(picker.btnOk->isEnabled());
    // The group's child exists because the Shown call above has loaded it; an unloaded group would
    // have no child(0) to ask for an index.
    picker.Tree->setCurrentIndex(model->item(0)->child(0)->index());
    EXPECT_TRUE(picker.btnOk->isEnabled());
}

TEST_F(TaskPicker, TheStateChoiceIsKeptForProjectsAndTheTemplatePickerListsAll)
{
    Template(QStringLiteral("Minta"));
    PPCom().SetProjectState(Template(QStringLiteral("Régi minta")), 2);
    const int32_t open = Project(QStringLiteral("Nyitott"));
    {
        // The picker lives in its own block, so the next one is a new object and can know the
        // choice only from the stored setting.
        TfrmProjects picker(0, nullptr);
        picker.rbClosed->click();
    }
    EXPECT_EQ(ReadTaskSetting(QStringLiteral("OpenIndex"), QString()), QStringLiteral("2"));
    {
        TfrmProjects picker(0, nullptr);
        EXPECT_TRUE(picker.rbClosed->isChecked());
        // The one project is active, so the remembered "closed" choice leaves the tree empty.
        EXPECT_EQ(picker.Tree->model()->rowCount(), 0);
    }
    // The stored choice is still "2" here, yet the template picker shows the template left as
    // created as well as the one set to state 2.
    TfrmProjects templates(1, nullptr);
    EXPECT_EQ(templates.windowTitle(), QStringLiteral("Sablonok"));
    EXPECT_TRUE(templates.rgState->isHidden());
    EXPECT_EQ(Shown(templates), (QStringList{QStringLiteral("M:Minta"), QStringLiteral("R:Régi minta")}));

    // Picked through the window's command: the project opens.
    WriteTaskSetting(QStringLiteral("OpenIndex"), QStringLiteral("0"));
    // Set up before the command is triggered, because trigger() does not return until the modal
    // picker is closed.
    WhenModal<TfrmProjects>([](TfrmProjects* picker) {
        auto* model = qobject_cast<QStandardItemModel*>(picker->Tree->model());
        // Expanding loads the names of the letter, so the child selected next is there.
        picker->Tree->expand(model->index(0, 0));
        picker->Tree->setCurrentIndex(model->item(0)->child(0)->index());
        picker->btnOk->click();
    });
    TfrmPPMain& window = Window();
    window.aOpenProject->trigger();
    EXPECT_EQ(TPPCom::NodeData(window.FocusedNode()).TreeID, open);
}

} // namespace
