/*
 * Shows the stored templates as rows and runs commands on the current one. LoadList fills the rows
 * from the ini file and turns the stored IDs into names; the first column holds the section name,
 * which is the key that modifying and deleting hand on. Each command is one action shared by the
 * context menu, the shortcut and, for most, a button, and its errors go through RunShowingError.
 * UpdateActions finds the actions by object name, so those names are part of the logic.
 */
#include "tools/kova/templates/TfrmReportTemp.h"

#include "base/core/TPrfStd.h"
#include "tools/kova/common/KovaIniFile.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/templates/KovaTemplateFile.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::templates {

namespace {

// The name, or empty when the row is gone.
QString NameOrEmpty(const std::function<QString()>& name)
{
    // Only the KOVA exception is taken for a missing row; another kind of exception still leaves
    // LoadList.
    try {
        return name();
    } catch (const data::EKovaException&) {
        return QString();
    }
}

} // namespace

TfrmReportTemp::TfrmReportTemp(common::TKovaCom& com, QWidget* owner) : QWidget(owner, Qt::Window), com_(com)
{
    setObjectName(QStringLiteral("frmReportTemp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Eseménysablonok"));
    lv_ = new QTreeWidget(this);
    lv_->setObjectName(QStringLiteral("LV"));
    lv_->setRootIsDecorated(false);
    lv_->setHeaderLabels(
        {QStringLiteral("Tárgy"), QStringLiteral("Projekt"), QStringLiteral("Terület"), QStringLiteral("Típus")});
    const int widths[] = {180, 150, 150, 100};
    for (int column = 0; column < 4; ++column)
        lv_->setColumnWidth(column, widths[column]);
    lv_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lv_, 1);
    auto* buttons = new QHBoxLayout;
    // Builds a command once and offers it everywhere. Adding the action to the list puts it in the
    // context menu, which shows the list's own actions; adding it to the window as well ties the
    // shortcut to the whole window. The button clicks through the action and copies its enabled
    // state on every change, so UpdateActions needs to know only the actions. The button's name
    // drops the leading "a": "aNew" gives "btnNew".
    auto newAction = [this, buttons](const char* name, const QString& caption, const QKeySequence& key,
                                     const std::function<void()>& run, bool button) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, [run] {
            helpers::RunShowingError(run);
        });
        lv_->addAction(action);
        QWidget::addAction(action);
        if (button) {
            auto* push = new QPushButton(caption, this);
            push->setObjectName(QStringLiteral("btn") + QLatin1String(name + 1));
            connect(push, &QPushButton::clicked, action, &QAction::trigger);
            connect(action, &QAction::changed, push, [push, action] { push->setEnabled(action->isEnabled()); });
            buttons->addWidget(push);
        }
        return action;
    };
    newAction("aNew", QStringLiteral("Új &esemény"), QKeySequence(Qt::Key_F1), [this] { NewReport(); }, true);
    newAction("aModify", QStringLiteral("&Módosít"), QKeySequence(Qt::Key_F2), [this] { ModifyTemplate(); }, true);
    newAction("aDelete", QStringLiteral("&Törlés"), QKeySequence(Qt::Key_Delete), [this] { DeleteTemplate(); }, true);
    newAction("aRefresh", QStringLiteral("Frissítés"), QKeySequence(Qt::Key_F5), [this] { LoadList(); }, false);
    buttons->addStretch();
    auto* pardon = new QPushButton(QStringLiteral("&Pardon"), this);
    pardon->setObjectName(QStringLiteral("btnPardon"));
    // The menus that offer templates are refreshed before closing, because closing deletes this
    // window.
    connect(pardon, &QPushButton::clicked, this, [this] {
        com_.RefreshTemplateMenus();
        close();
    });
    buttons->addWidget(pardon);
    layout->addLayout(buttons);
    // Goes through the action, not straight to ModifyTemplate, so a disabled command stays
    // disabled and errors are shown the same way.
    connect(lv_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (QAction* modify = findChild<QAction*>(QStringLiteral("aModify")))
            modify->trigger();
    });
    connect(lv_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    resize(620, 360);
}

// Reads the whole list from the file each time and selects the first row. A negative ID means no
// value and gives an empty column without a lookup; project and area lookups that fail also give
// an empty column, so one lost project doesn't stop the rest of the list.
void TfrmReportTemp::LoadList()
{
    const helpers::TKovaWorking working(helpers::WorkingPreparingText);
    const QString fileName = common::TKovaCom::GetTemplateFileName();
    const common::TKovaIniFile file(fileName);
    QStringList names = file.SectionNames();
    data::SortByName(names, [](const QString& name) { return name; });
    data::TKovaProjects projects(com_.DM());
    lv_->clear();
    for (const QString& name : names) {
        const int projectId = file.ReadInteger(name, QStringLiteral("ProjectID"), -1);
        const int areaId = file.ReadInteger(name, QStringLiteral("AreaID"), -1);
        const int typeId = file.ReadInteger(name, QStringLiteral("ReportTypeID"), -1);
        const QString project =
            projectId < 0 ? QString() : NameOrEmpty([&] { return projects.GetProjectName(projectId); });
        const QString area = areaId < 0 ? QString() : NameOrEmpty([&] { return projects.GetAreaName(areaId); });
        const QString type = typeId < 0 ? QString() : com_.Caches().Types.GetReportTypeName(typeId);
        new QTreeWidgetItem(lv_, {name, project, area, type});
    }
    if (lv_->topLevelItemCount() > 0)
        lv_->setCurrentItem(lv_->topLevelItem(0));
    // Needed for an empty file too, where no row is selected and both row commands must go grey.
    UpdateActions();
}

void TfrmReportTemp::UpdateActions()
{
    const bool selected = lv_->currentItem() != nullptr;
    for (const char* name : {"aModify", "aDelete"})
        if (QAction* action = findChild<QAction*>(QLatin1String(name)))
            action->setEnabled(selected);
}

void TfrmReportTemp::NewReport()
{
    if (com_.Windows.ShowNewReportEditor)
        com_.Windows.ShowNewReportEditor(common::TKovaNewReport());
}

void TfrmReportTemp::ModifyTemplate()
{
    const QTreeWidgetItem* row = lv_->currentItem();
    // With no editor installed the command does nothing. The row's first column is the template's
    // section name.
    if (row != nullptr && com_.Windows.ShowTemplateEditor)
        com_.Windows.ShowTemplateEditor(row->text(0), -1);
}

void TfrmReportTemp::DeleteTemplate()
{
    QTreeWidgetItem* row = lv_->currentItem();
    if (row == nullptr)
        return;
    const helpers::TKovaWorking working(helpers::WorkingPreparingText);
    // The qualifier is needed because this method hides the free function of the same name. The
    // file is changed before the row goes: if that throws, the row stays and still matches the
    // file.
    templates::DeleteTemplate(common::TKovaCom::GetTemplateFileName(), row->text(0));
    // Deleting the item also takes it out of the list; the next line then greys the commands if it
    // was the last.
    delete row;
    UpdateActions();
}

} // namespace kova::templates
