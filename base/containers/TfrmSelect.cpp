/*
 * Lets the user pick one entry from a list by typing a mask that narrows it. source_ stays as
 * given, while working_ is cut down from it at each change of the search text. The table model
 * only refers to working_, so a change of that list must be followed by Refresh, which resets the
 * model and selects the first row. The movement keys are window-wide actions that end in MoveTo,
 * even while the search field has the focus. SelectFromList wraps all this in one modal call.
 */
#include "base/containers/TfrmSelect.h"

#include "base/containers/FilterMask.h"
#include "base/controls/FormPlacement.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

// The working list as one column; texts are asked for as rows are drawn.
class TSelectModel : public QAbstractTableModel {
public:
    // Keeps a reference and no copy, so the list must be changed in place; the dialog passes its
    // own working_.
    explicit TSelectModel(const TStringObjects& texts, QObject* parent)
        : QAbstractTableModel(parent), texts_(texts) {}
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(texts_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || index.row() >= texts_.size())
            return {};
        return texts_[index.row()].Text;
    }
    QVariant headerData(int, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QStringLiteral("Megnevezés"))
                                                                         : QVariant();
    }
    // Called after the list has changed: the view drops its old indexes and selection and asks for
    // the row count again.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TStringObjects& texts_;
};

namespace {

// Adding the action to owner makes its keys live; with the window context they work whichever
// child of the dialog has the focus.
QAction* MakeAction(QWidget* owner, const char* name, const QString& text, std::initializer_list<QKeySequence> keys)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(QList<QKeySequence>(keys));
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action);
    return action;
}

}  // namespace

TfrmSelect::TfrmSelect(const TStringObjects& source, QWidget* parent)
    : QDialog(parent), source_(source), working_(source)
{
    setObjectName(QStringLiteral("frmSelect"));
    setWindowTitle(QStringLiteral("Keresés"));
    auto* layout = new QVBoxLayout(this);
    lbFind = new QLabel(QStringLiteral("&Szöveg:"), this);
    edFind = new QLineEdit(this);
    edFind->setObjectName(QStringLiteral("edFind"));
    lbFind->setBuddy(edFind);
    LV = new QTreeView(this);
    LV->setObjectName(QStringLiteral("LV"));
    model_ = new TSelectModel(working_, this);
    LV->setModel(model_);
    LV->setRootIsDecorated(false);
    LV->setUniformRowHeights(true);
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV->setSelectionMode(QAbstractItemView::SingleSelection);
    LV->header()->resizeSection(0, 250);
    layout->addWidget(lbFind);
    layout->addWidget(edFind);
    layout->addWidget(LV);

    aExit = MakeAction(this, "aExit", QStringLiteral("Kilépés"), {Qt::Key_Escape});
    aUp = MakeAction(this, "aUp", QStringLiteral("Fel"), {Qt::Key_Up});
    aDown = MakeAction(this, "aDown", QStringLiteral("Le"), {Qt::Key_Down});
    aFirst = MakeAction(this, "aFirst", QStringLiteral("Első"), {Qt::Key_Home});
    aLast = MakeAction(this, "aLast", QStringLiteral("Utolsó"), {Qt::Key_End});
    aPageUp = MakeAction(this, "aPageUp", QStringLiteral("Lapozás fel"), {Qt::Key_PageUp});
    aPageDown = MakeAction(this, "aPageDown", QStringLiteral("Lapozás le"), {Qt::Key_PageDown});
    aSelect = MakeAction(this, "aSelect", QStringLiteral("Kiválaszt"), {Qt::Key_Return, Qt::Key_Enter});
    connect(aExit, &QAction::triggered, this, &QDialog::reject);
    // Without a selection the step goes to the first row. Steps past an end are left to MoveTo: Up
    // on row 0 asks for -1 and stays on 0.
    connect(aUp, &QAction::triggered, this, [this] { MoveTo(SelectedIndex() < 0 ? 0 : SelectedIndex() - 1); });
    connect(aDown, &QAction::triggered, this, [this] { MoveTo(SelectedIndex() < 0 ? 0 : SelectedIndex() + 1); });
    connect(aFirst, &QAction::triggered, this, [this] { MoveTo(0); });
    connect(aLast, &QAction::triggered, this, [this] { MoveTo(Count() - 1); });
    connect(aPageUp, &QAction::triggered, this,
            [this] { MoveTo(SelectedIndex() < 0 ? 0 : SelectedIndex() - VisibleRows()); });
    connect(aPageDown, &QAction::triggered, this,
            [this] { MoveTo(SelectedIndex() < 0 ? VisibleRows() : SelectedIndex() + VisibleRows()); });
    connect(aSelect, &QAction::triggered, this, [this] {
        if (SelectedIndex() >= 0)
            accept();
    });
    connect(LV, &QAbstractItemView::doubleClicked, aSelect, &QAction::trigger);
    connect(LV->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { aSelect->setEnabled(SelectedIndex() >= 0); });
    connect(edFind, &QLineEdit::textChanged, this, &TfrmSelect::edFindChange);
    // The search field keeps Home, End and the arrows for itself unless told.
    edFind->installEventFilter(this);
    LV->installEventFilter(this);

    resize(300, 360);
    LoadFormPlacement(this, nullptr, 0, false);
    Refresh();
    edFind->setFocus();
}

TfrmSelect::~TfrmSelect()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

bool TfrmSelect::eventFilter(QObject* watched, QEvent* event)
{
    // Qt offers a shortcut key to the focused widget first. If a line edit accepted Home or End
    // here, the key would move its cursor and the action would not run; returning true keeps the
    // widget from seeing the offer.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Not taken by the field or the list: the dialog's action runs.
        if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Up || key == Qt::Key_Down ||
            key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TfrmSelect::SelectedIndex() const
{
    const QModelIndexList rows = LV->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

TStringObjects TfrmSelect::SelectedEntries() const
{
    TStringObjects entries;
    for (const QModelIndex& row : LV->selectionModel()->selectedRows())
        if (row.row() < working_.size())
            entries << working_[row.row()];
    return entries;
}

int TfrmSelect::VisibleRows() const
{
    // An empty list has no row to measure and gives -1, so the font height stands in. A viewport
    // of 200 pixels with rows of 18 gives 11; one lower than a row still counts as 1, so paging
    // moves.
    const int row = LV->sizeHintForRow(0) > 0 ? LV->sizeHintForRow(0) : LV->fontMetrics().height();
    return qMax(1, LV->viewport()->height() / row);
}

void TfrmSelect::MoveTo(int index)
{
    if (working_.isEmpty())
        return;
    // With 5 entries, 12 becomes row 4 and -1 becomes row 0. An empty list has to return before
    // this, as its upper bound would be -1.
    const QModelIndex target = model_->index(qBound(0, index, Count() - 1), 0);
    // Selecting through the selection model bypasses the view's single selection mode, so the old
    // row is cleared by hand.
    LV->selectionModel()->clearSelection();
    LV->selectionModel()->setCurrentIndex(target, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    LV->scrollTo(target);
}

void TfrmSelect::edFindChange()
{
    // Each change filters the full list afresh; narrowing the previous result would not bring
    // entries back when characters are deleted.
    working_ = source_;
    FilterByMask(working_, edFind->text());
    Refresh();
}

void TfrmSelect::Refresh()
{
    model_->Reset();
    // A model reset empties the selection without selectionChanged, so the action is switched off
    // here; MoveTo switches it on again through that signal when there is a row.
    aSelect->setEnabled(false);
    MoveTo(0);
}

bool SelectFromList(const TStringObjects& source, TStringObjects& result)
{
    TfrmSelect form(source);
    if (ShowModalScripted(&form) != QDialog::Accepted) {
        result.clear();
        return false;
    }
    result = form.SelectedEntries();
    return !result.isEmpty();
}
