/*
 * Shows area types with the event types allowed under them and the description of the selected
 * node. The same dialog serves two uses, told apart by areaTypeId: -1 lists all area types for
 * reading, another value lists that one and lets the user choose an event type. The constructor
 * loads the tree, and after that ShowDescription follows the selection, updating both the text and
 * the OK button. ShowTypeOverview opens the first form without waiting, SelectReportTypeOfArea
 * runs the second modally.
 */
#include "tools/kova/types/TfrmTypeHelp.h"

#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/KovaTextBlob.h"
#include "tools/kova/data/KovaTypeCaches.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::types {

namespace {

constexpr int HelpTypeIdRole = Qt::UserRole;
// The description is stored on the node while loading, so moving through the tree needs no further
// query.
constexpr int HelpNotesRole = Qt::UserRole + 1;

}  // namespace

TfrmTypeHelp::TfrmTypeHelp(common::TKovaCom& com, int areaTypeId, QWidget* parent) : QDialog(parent), com_(com)
{
    setObjectName(QStringLiteral("frmTypeHelp"));
    setWindowTitle(QStringLiteral("Típusok áttekintése"));
    resize(520, 420);
    auto* explanation = new QLabel(
        QStringLiteral("Az alábbi struktúrában a területtípusok, illetve az azokhoz felvehető eseménytípusok "
                       "láthatóak, a hozzájuk kapcsolódó rövid leírással. "),
        this);
    explanation->setObjectName(QStringLiteral("lbExplanation"));
    explanation->setWordWrap(true);
    tvTypes_ = new QTreeWidget(this);
    tvTypes_->setObjectName(QStringLiteral("tvTypes"));
    tvTypes_->setHeaderHidden(true);
    mmNotes_ = new QPlainTextEdit(this);
    mmNotes_->setObjectName(QStringLiteral("mmNotes"));
    mmNotes_->setReadOnly(true);
    auto* lbNotes = new QLabel(QStringLiteral("&Leírás"), this);
    lbNotes->setBuddy(mmNotes_);
    btnOk_ = new QPushButton(QStringLiteral("&Rendben"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    helpers::SetButtonKey(btnOk_, QKeySequence(Qt::Key_F10));
    // With -1 there is nothing to choose, so just the button that closes the window remains.
    btnOk_->setVisible(areaTypeId != -1);
    auto* cancel = new QPushButton(QStringLiteral("&Pardon"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(tvTypes_, 2);
    layout->addWidget(lbNotes);
    layout->addWidget(mmNotes_, 1);
    layout->addLayout(buttons);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvTypes_, &QTreeWidget::currentItemChanged, this, &TfrmTypeHelp::ShowDescription);
    helpers::LoadKovaPlacement(this);
    // Comes last, because it ends in ShowDescription, which uses the tree, the text box and the OK
    // button.
    LoadTypes(areaTypeId);
}

TfrmTypeHelp::~TfrmTypeHelp()
{
    helpers::SaveKovaPlacementOnDestroy(this);
}

void TfrmTypeHelp::LoadTypes(int areaTypeId)
{
    helpers::TKovaWorking working(helpers::WorkingLoadingText);
    data::TKovaTypeCaches& types = com_.Caches().Types;
    data::TKovaImages& images = com_.Caches().Images;
    // Finds the root for an area type ID while the links are read. It holds just the roots that
    // passed the filter, so it also filters the links.
    QHash<int, QTreeWidgetItem*> roots;
    data::KovaQueryPtr rows = types.OpenAreaTypesWithNotes();
    rows->Open();
    for (; !rows->Eof(); rows->Next()) {
        const int id = rows->Int(0);
        if (areaTypeId != -1 && id != areaTypeId)
            continue;
        auto* root = new QTreeWidgetItem(tvTypes_, {rows->Text(1)});
        root->setData(0, HelpTypeIdRole, id);
        root->setData(0, HelpNotesRole, data::TextOfBlob(rows->Blob(3)));
        root->setIcon(0, images.GetCustomIcon(types.GetAreaTypeImageIndex(id)));
        roots.insert(id, root);
    }
    rows->Close();
    rows = types.OpenAreaTypeReportTypeLinks();
    rows->Open();
    for (; !rows->Eof(); rows->Next()) {
        QTreeWidgetItem* root = roots.value(rows->Int(0));
        // value() gives null for an area type that is not shown. With areaTypeId 5 and the links
        // (4,10), (5,10) and (5,11), the first is skipped and root 5 gets two children.
        if (!root)
            continue;
        const int reportTypeId = rows->Int(1);
        auto* child = new QTreeWidgetItem(root, {types.GetReportTypeName(reportTypeId)});
        child->setData(0, HelpTypeIdRole, reportTypeId);
        child->setData(0, HelpNotesRole, types.GetReportType(reportTypeId).Notes);
        child->setIcon(0, images.GetCustomIcon(types.GetReportTypeImageIndex(reportTypeId)));
        root->setExpanded(true);
    }
    rows->Close();
    // Sorted after both levels are filled, so the event types under each root are in order too.
    tvTypes_->sortItems(0, Qt::AscendingOrder);
    tvTypes_->setCurrentItem(tvTypes_->topLevelItem(0));
    // An empty tree signals no change of the current item, so the call is needed to clear the text
    // and disable OK.
    ShowDescription();
}

void TfrmTypeHelp::ShowDescription()
{
    QTreeWidgetItem* node = tvTypes_->currentItem();
    mmNotes_->setPlainText(node ? node->data(0, HelpNotesRole).toString() : QString());
    // Only an event type can be chosen; on an area type, or without a selection, OK is off.
    btnOk_->setEnabled(node && node->parent());
}

int TfrmTypeHelp::ChosenReportType() const
{
    QTreeWidgetItem* node = tvTypes_->currentItem();
    // -1 means that no event type is selected. The parent check matters because a root keeps an
    // area type ID under the same role.
    return node && node->parent() ? node->data(0, HelpTypeIdRole).toInt() : -1;
}

void ShowTypeOverview(common::TKovaCom& com)
{
    auto* window = new TfrmTypeHelp(com, -1, com.FormOwner());
    // Nobody holds the pointer after this function returns, so the window has to delete itself; Qt
    // does this also when the cancel button ends the dialog through reject().
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

bool SelectReportTypeOfArea(common::TKovaCom& com, int areaTypeId, int& reportTypeId)
{
    TfrmTypeHelp dialog(com, areaTypeId, com.FormOwner());
    // On cancel reportTypeId keeps its value. OK is enabled on event types alone, so after OK the
    // ID comes from a child node.
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    reportTypeId = dialog.ChosenReportType();
    return true;
}

}  // namespace kova::types
