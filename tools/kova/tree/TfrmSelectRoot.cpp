/*
 * Lets the user pick one caption from a list narrowed by typing, and returns its text with the
 * object attached to it. Execute keeps the full list in captions_ and the displayed one in shown_;
 * each search filters a new copy and refills the widget. Row n of the widget must stay entry n of
 * shown_, because the results are looked up by row. The dialog is cached between uses, so Execute
 * resets the search and the list each time.
 */
#include "tools/kova/tree/TfrmSelectRoot.h"

#include "base/containers/ButtonRow.h"
#include "base/containers/FilterMask.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/helpers/KovaRegistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kova::tree {

namespace {

using namespace Qt::StringLiterals;

}  // namespace

TfrmSelectRoot::TfrmSelectRoot(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"frmSelectRoot"_s);
    setWindowTitle(u"Gyorskeresés"_s);
    auto* label = new QLabel(u"Keresendő szöveg:"_s, this);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(u"edSearch"_s);
    label->setBuddy(edSearch);
    edSearch->installEventFilter(this);
    lvRoots = new QTreeWidget(this);
    lvRoots->setObjectName(u"lvRoots"_s);
    lvRoots->setRootIsDecorated(false);
    lvRoots->setHeaderLabels({u"Megnevezés"_s});
    lvRoots->setUniformRowHeights(true);
    btnSelect = new QPushButton(u"Kiválaszt"_s, this);
    btnSelect->setObjectName(u"btnSelect"_s);
    // Enter in the search field presses this button, so typing and Enter are enough to choose the
    // selected row.
    btnSelect->setDefault(true);
    btnExit = new QPushButton(u"Kilépés"_s, this);
    btnExit->setObjectName(u"btnExit"_s);
    auto* buttons = RightButtonRow({btnSelect, btnExit});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edSearch);
    layout->addWidget(lvRoots, 1);
    layout->addLayout(buttons);
    resize(360, 420);

    connect(edSearch, &QLineEdit::textChanged, this, &TfrmSelectRoot::SearchChanged);
    connect(btnSelect, &QPushButton::clicked, this, &TfrmSelectRoot::Choose);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvRoots, &QTreeWidget::itemDoubleClicked, this, &TfrmSelectRoot::Choose);
    new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { Choose(); });
    helpers::LoadKovaPlacement(this);
}

TfrmSelectRoot::~TfrmSelectRoot()
{
    // An exception that leaves a destructor ends the program, so this one is stopped here.
    try {
        helpers::SaveKovaPlacement(this);
    } catch (const data::EKovaException&) {
        // A placement that cannot be kept is not worth an error at the end.
    }
}

bool TfrmSelectRoot::Execute(const TStringObjects& captions)
{
    captions_ = captions;
    shown_ = captions;
    // Stable, so captions that compare equal keep the caller's order.
    std::stable_sort(shown_.begin(), shown_.end(), [](const TStringObject& a, const TStringObject& b) {
        return data::CompareNames(a.Text, b.Text) < 0;
    });
    {
        // Clearing the text would otherwise run SearchChanged, which replaces shown_ with a copy
        // of captions_ and loses the sorting just done.
        const QSignalBlocker blocker(edSearch);
        edSearch->clear();
    }
    FillList();
    if (ShowModalScripted(this) != QDialog::Accepted)
        return false;
    return SelectedIndex() >= 0;
}

void TfrmSelectRoot::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A cached dialog may reopen with the focus where it was last left; typing should start in the
    // search field.
    edSearch->setFocus();
}

void TfrmSelectRoot::SearchChanged(const QString& text)
{
    // Starts from the full list again, so deleting a character brings back captions that the
    // longer text had filtered out.
    shown_ = captions_;
    FilterByMask(shown_, text);
    FillList();
}

void TfrmSelectRoot::FillList()
{
    lvRoots->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(shown_.size());
    for (const TStringObject& caption : shown_)
        items.push_back(new QTreeWidgetItem({caption.Text}));
    // The widget takes ownership of the items, and the clear() above deletes them at the next
    // fill. Sorting the widget itself would break the match between its rows and shown_.
    lvRoots->addTopLevelItems(items);
    SelectIndex(0);
}

void TfrmSelectRoot::SelectIndex(int index)
{
    const int count = lvRoots->topLevelItemCount();
    // An empty list must stop here, as the clamp below would get an upper bound of -1.
    if (count == 0)
        return;
    QTreeWidgetItem* item = lvRoots->topLevelItem(std::clamp(index, 0, count - 1));
    lvRoots->setCurrentItem(item);
    lvRoots->scrollToItem(item);
}

int TfrmSelectRoot::SelectedIndex() const
{
    QTreeWidgetItem* item = lvRoots->currentItem();
    // A current row can be deselected, and that counts as no choice.
    return item && item->isSelected() ? lvRoots->indexOfTopLevelItem(item) : -1;
}

int TfrmSelectRoot::PageRows() const
{
    // The size hint is -1 for an empty list, so the height is held at 1 or more before dividing. A
    // viewport of 300 pixels with rows of 18 gives 16 rows a page.
    const int rowHeight = std::max(1, lvRoots->sizeHintForRow(0));
    return std::max(1, lvRoots->viewport()->height() / rowHeight);
}

bool TfrmSelectRoot::eventFilter(QObject* watched, QEvent* event)
{
    // These keys move the list's selection while the focus stays in the search field, so Home and
    // End do not move the text cursor. SelectIndex clamps the result: Down on the last of 10 rows
    // asks for 10 and stays on 9.
    if (watched == edSearch && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int index = lvRoots->indexOfTopLevelItem(lvRoots->currentItem());
        switch (key->key()) {
        case Qt::Key_Down: SelectIndex(index + 1); return true;
        case Qt::Key_Up: SelectIndex(index - 1); return true;
        case Qt::Key_Home: SelectIndex(0); return true;
        case Qt::Key_End: SelectIndex(lvRoots->topLevelItemCount() - 1); return true;
        case Qt::Key_PageDown: SelectIndex(index + PageRows()); return true;
        case Qt::Key_PageUp: SelectIndex(index - PageRows()); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSelectRoot::Choose()
{
    // The button, a double click and F10 all come through here, so the dialog cannot be accepted
    // without a selected row.
    if (SelectedIndex() >= 0)
        accept();
}

QString TfrmSelectRoot::SelectedCaption() const
{
    const int index = SelectedIndex();
    // Also fails when called with nothing selected, so call it only after Execute has returned
    // true.
    if (index < 0 || index >= shown_.size())
        throw data::EKovaException(u"Érvénytelen index"_s);
    return shown_[index].Text;
}

QVariant TfrmSelectRoot::SelectedObject() const
{
    const int index = SelectedIndex();
    if (index < 0 || index >= shown_.size())
        throw data::EKovaException(u"Érvénytelen index"_s);
    return shown_[index].Object;
}

bool ExecuteSelectRoot(common::TKovaCom& com, const TStringObjects& captions, QString& caption, QVariant& object)
{
    // The cast relies on this name being used for no other dialog type in the cache.
    auto* picker = static_cast<TfrmSelectRoot*>(com.CachedDialog(
        u"frmSelectRoot"_s, [](QWidget* owner) { return new TfrmSelectRoot(owner); }));
    // On a cancel, caption and object keep the caller's values.
    if (!picker->Execute(captions))
        return false;
    caption = picker->SelectedCaption();
    object = picker->SelectedObject();
    return true;
}

}  // namespace kova::tree
