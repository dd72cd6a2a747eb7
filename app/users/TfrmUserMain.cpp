#include "app/users/TfrmUserMain.h"

#include "app/records/users/TUserRights.h"
#include "app/records/users/TUsersNames.h"
#include "app/records/users/UserRestrictions.h"
#include "app/users/SelectUserOrGroup.h"
#include "app/users/TfrmInherit.h"
#include "app/users/TBorvikaDM.h"
#include "base/containers/ButtonRow.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

int32_t IdOf(const QTreeWidgetItem* node)
{
    return node->data(0, UserIdRole).toInt();
}

// Runs a handler of the window; an error is shown and the window stays.
template <typename Handler>
void Guarded(Handler handler)
{
    try {
        handler();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
}

bool OnPath(const QTreeWidgetItem* node, int32_t id)
{
    for (; node; node = node->parent())
        if (IdOf(node) == id)
            return true;
    return false;
}

QTreeWidgetItem* NewNode(QTreeWidgetItem* parent, int32_t id)
{
    auto* node = new QTreeWidgetItem(parent);
    node->setText(0, UsersNames().GetLogonName(id));
    node->setData(0, UserIdRole, id);
    const bool group = UsersNames().GetKind(id) == TUsersNames::KindGroup;
    node->setIcon(0, BorvikaDM().Image(group ? TBorvikaDM::GroupImage : TBorvikaDM::UserImage));
    return node;
}

} // namespace

TfrmUserMain::TfrmUserMain(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserMain"));
    setWindowTitle(QStringLiteral("Felhasználók hierarchiája"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    ViewMenu = bar->addMenu(QStringLiteral("Nézet"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    UserRights().BuildViewMenu(*ViewMenu, true, [this](int view) { Guarded([&] { ShowView(view); }); });
    QAction* inherit = bar->addAction(QStringLiteral("Származtatás.."));
    inherit->setObjectName(QStringLiteral("aInherit"));
    connect(inherit, &QAction::triggered, this, [this] { Guarded([this] { Inherit(); }); });
    layout->setMenuBar(bar);
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    layout->addWidget(Tree);
    BtnUj = new TBtnUj(this);
    BtnTorol = new TBtnTorol(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(CentredButtonRow({BtnUj, BtnTorol, BtnRendben, BtnPardon}));
    connect(BtnUj, &QPushButton::clicked, this, &TfrmUserMain::AddClick);
    connect(BtnTorol, &QPushButton::clicked, this, &TfrmUserMain::DeleteClick);
    connect(BtnRendben, &QPushButton::clicked, this, &TfrmUserMain::accept);
    connect(BtnPardon, &QPushButton::clicked, this, &TfrmUserMain::reject);
    resize(360, 420);
    LoadFormPlacement(this, nullptr, 0, false);
    LoadTree();
}

TfrmUserMain::~TfrmUserMain()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

void TfrmUserMain::showEvent(QShowEvent* event)
{
    // Read again: what another workstation saved since is shown and kept.
    Guarded([this] {
        UserRights().Load();
        LoadTree();
    });
    QDialog::showEvent(event);
}

void TfrmUserMain::ShowView(int view)
{
    UserRights().StoreTree(*Tree, view_);
    view_ = view;
    LoadTree();
}

void TfrmUserMain::LoadTree()
{
    Tree->clear();
    auto* root = new QTreeWidgetItem(Tree);
    root->setText(0, TUserRights::ViewName(view_));
    root->setData(0, UserIdRole, -1);
    FillBelow(root);
    Tree->setCurrentItem(root);
    TUserRights::CheckViewMenu(*ViewMenu, view_);
}

void TfrmUserMain::FillBelow(QTreeWidgetItem* node)
{
    QList<QTreeWidgetItem*> added;
    UserRights().FillChildren(*Tree, node, view_, [&added](QTreeWidgetItem* parent, const QString&, int32_t id) {
        // A group that holds itself, even through others, is shown once.
        if (!OnPath(parent, id))
            added.append(NewNode(parent, id));
    });
    for (QTreeWidgetItem* child : added)
        FillBelow(child);
}

void TfrmUserMain::AddEntry(QTreeWidgetItem* node, int32_t id)
{
    if (!node)
        node = Tree->topLevelItem(0);
    if (IdOf(node) >= 0 && UsersNames().GetKind(IdOf(node)) != TUsersNames::KindGroup)
        node = node->parent();
    bool invalid = OnPath(node, id);
    for (int i = 0; i < node->childCount() && !invalid; ++i)
        invalid = IdOf(node->child(i)) == id;
    if (invalid)
        throw EBorvikaException(Tr(QStringLiteral(
            "rsInvalidHierarchy=Érvénytelen struktúra. A felhasználó nem rendelhető önmagához,\r"
            "valamint nem rendelhető kétszer ugyanahhoz a felhasználóhoz.")));
    QTreeWidgetItem* added = NewNode(node, id);
    node->setExpanded(true);
    node->sortChildren(0, Qt::AscendingOrder);
    Tree->setCurrentItem(added);
}

void TfrmUserMain::Inherit()
{
    // The shown view goes into memory first, so a copy of it is current.
    UserRights().StoreTree(*Tree, view_);
    int source = view_;
    int target = view_;
    if (!ExecuteInherit(view_, source, target, this) || source == target)
        return;
    UserRights().CopyView(source, target);
    view_ = target;
    LoadTree();
}

void TfrmUserMain::AddClick()
{
    Guarded([this] {
        int32_t id = -1;
        if (SelectUserOrGroup(id, nullptr, nullptr, 2) && id >= 0)
            AddEntry(Tree->currentItem(), id);
    });
}

void TfrmUserMain::DeleteClick()
{
    QTreeWidgetItem* node = Tree->currentItem();
    if (node && node->parent())
        delete node;
}

void TfrmUserMain::accept()
{
    UserRights().StoreTree(*Tree, view_);
    try {
        UserRights().Save();
        // A group's company rights reach its members on the server too.
        GrantServerCompanyRights();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        return;
    }
    QDialog::accept();
}

void TfrmUserMain::reject()
{
    // What was changed in memory goes; the file still holds the saved views.
    try {
        UserRights().Load();
    } catch (const Exception& error) {
        PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
    }
    QDialog::reject();
}
