/*
 * Lets the user choose a designed list and, where the list has any, one of its templates. Execute
 * loads the list names through dm_ and selects the first; each change of selection runs
 * ListChanged, which reloads the templates of that list and decides whether they show and whether
 * the OK button works. The store ids travel in the items' Qt::UserRole data, so after Execute
 * returns true the caller reads the choice back through SelectedList and SelectedTemplate.
 */
#include "app/designedlists/TfrmOpenList.h"

#include "app/designedlists/engine/TDM.h"
#include "app/users/TBorvikaDM.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace designedlists {

namespace {

constexpr int kListImage = 19;
constexpr int kTemplateImage = 20;

QTreeWidget* NameList(QWidget* parent, const char* name, const QString& column)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHeaderLabels({column});
    list->setRootIsDecorated(false);
    return list;
}

// A hidden list counts as having no selection, which is how a list without templates yields -1.
// The test is isHidden, not isVisible: it stays false for a list that was only closed along with
// its dialog, so the ids can still be read after Execute.
int32_t SelectedId(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() || list->isHidden() ? -1 : selected.first()->data(0, Qt::UserRole).toInt();
}

void Fill(QTreeWidget* list, const std::vector<std::pair<QString, int32_t>>& names, int image)
{
    list->clear();
    for (const auto& [name, id] : names) {
        auto* item = new QTreeWidgetItem(list, QStringList{name});
        item->setIcon(0, BorvikaDM().Image(image));
        item->setData(0, Qt::UserRole, id);
    }
    // Making the first item current also selects it; for lvList this fires itemSelectionChanged
    // and so ListChanged.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

} // namespace

TfrmOpenList::TfrmOpenList(QWidget* owner, TDM& dm) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("frmOpenList"));
    setWindowTitle(Tr(QStringLiteral("rsOpenListCaption=Lista megnyitása")));
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    lvList = NameList(Splitter, "lvList", QStringLiteral("Listanév"));
    lvTemp = NameList(Splitter, "lvTemp", QStringLiteral("Sablonnév"));
    Splitter->addWidget(lvList);
    Splitter->addWidget(lvTemp);
    BtnRendben = new TBtnRendben(this);
    BtnRendben->ModalResult = mrOk;
    BtnRendben->setDefault(true);
    BtnPardon = new TBtnPardon(this);
    BtnPardon->ModalResult = mrCancel;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnRendben);
    buttons->addWidget(BtnPardon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter);
    layout->addLayout(buttons);
    connect(lvList, &QTreeWidget::itemSelectionChanged, this, &TfrmOpenList::ListChanged);
    // A double click counts as OK only while the button is enabled, so it cannot accept without a
    // selected list.
    for (QTreeWidget* list : {lvList, lvTemp})
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this] {
            if (BtnRendben->isEnabled())
                BtnRendben->click();
        });
    resize(320, 360);
}

bool TfrmOpenList::Execute()
{
    Fill(lvList, dm_.ListNames(), kListImage);
    // Covers an empty store, where Fill selects nothing: the template list is hidden and OK
    // disabled.
    ListChanged();
    return ShowModalScripted(this) == mrOk;
}

void TfrmOpenList::ListChanged()
{
    setUpdatesEnabled(false);
    // Cleared first, so that with no list selected no templates of the previous one remain.
    lvTemp->clear();
    const int32_t listId = SelectedId(lvList);
    if (listId != -1)
        Fill(lvTemp, dm_.TemplateNames(listId), kTemplateImage);
    lvTemp->setVisible(lvTemp->topLevelItemCount() > 0);
    BtnRendben->setEnabled(listId != -1);
    setUpdatesEnabled(true);
}

int32_t TfrmOpenList::SelectedList() const
{
    return SelectedId(lvList);
}

int32_t TfrmOpenList::SelectedTemplate() const
{
    return SelectedId(lvTemp);
}

} // namespace designedlists
