/*
 * Shows a live inspector for one window, built as its child dialog. The constructor creates the
 * widgets, connects the trees to their property lists, and only then fills them, so selecting the
 * first node also fills its list. Each tree node carries its object in Qt::UserRole, which is how
 * selection, property display and mouse tracking find each other. Event filters on the inspected
 * window and on the application keep the position current, follow the mouse and close the dialog
 * together with its window. The trees themselves are built once, at construction.
 */
#include "base/controls/TfrmFormInfo.h"

#include "base/controls/FormPlacement.h"
#include "base/controls/LastOpenedWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

TLastOpenedWindow& LastOpenedWindow()
{
    // A function-local static is created on first use, so callers in other static initialisers are
    // served too.
    static TLastOpenedWindow last;
    return last;
}

namespace {

TFormInfoLayout& FormInfoLayout()
{
    static TFormInfoLayout layout;
    return layout;
}

} // namespace

void SetFormInfoLayout(TFormInfoLayout layout)
{
    FormInfoLayout() = std::move(layout);
}

void ShowFormInfo()
{
    QWidget* active = QApplication::activeWindow();
    // With an inspector in front, the active window is the inspector itself, and it is not
    // inspected in turn.
    if (!active || qobject_cast<TfrmFormInfo*>(active))
        return;
    // No pointer is kept: the dialog deletes itself on close, and otherwise goes with the window
    // that is its parent.
    auto* inspector = new TfrmFormInfo(active);
    inspector->show();
}

namespace {

QString NameOf(const QObject* object)
{
    // An unnamed object is shown by its class in brackets, such as [QLabel], so that its node is
    // never blank.
    return object->objectName().isEmpty() ? QStringLiteral("[%1]").arg(object->metaObject()->className())
                                          : object->objectName();
}

QString ObjectText(const QObject* object, const char* typeName)
{
    // A null pointer has no meta object to ask, so the declared type name stands in for the class,
    // as in "QWidget*(None)".
    if (!object)
        return QStringLiteral("%1(None)").arg(QString::fromLatin1(typeName));
    return QStringLiteral("%1(%2)").arg(object->metaObject()->className(), object->objectName());
}

QString ValueText(const QVariant& value)
{
    // These types come before the general string conversion because some of them, such as QFont,
    // would convert to a long or unhelpful text. A QRect at 10, 20 sized 300 by 200 reads "10 /
    // 20, 300 / 200".
    switch (value.metaType().id()) {
    case QMetaType::QColor: return value.value<QColor>().name();
    case QMetaType::QFont: return QStringLiteral("QFont(%1)").arg(value.value<QFont>().family());
    case QMetaType::QIcon: return QStringLiteral("QIcon(%1)").arg(value.value<QIcon>().isNull() ? "" : "Assigned");
    case QMetaType::QStringList: return QStringLiteral("QStringList(%1)").arg(value.toStringList().size());
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QStringLiteral("%1 / %2").arg(s.width()).arg(s.height());
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("%1 / %2, %3 / %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QStringLiteral("%1 / %2").arg(p.x()).arg(p.y());
    }
    case QMetaType::QCursor: return QString::number(value.value<QCursor>().shape());
    default: break;
    }
    // The flag covers pointers to any QObject subclass, so such properties show the class and name
    // of the object they point to.
    if (value.metaType().flags() & QMetaType::PointerToQObject)
        return ObjectText(value.value<QObject*>(), value.metaType().name());
    if (value.canConvert<QString>())
        return value.toString();
    // Last resort for types without a text form: the type name, with "Unknown" in the brackets if
    // there is a value and nothing if it is null.
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(value.metaType().name()),
                                        value.isNull() ? QString() : QStringLiteral("Unknown"));
}

void AddMenuItems(QTreeWidgetItem* parent, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // Unnamed actions show their caption in quotes, which sets them apart from real object
        // names; an unnamed separator becomes "-" in quotes.
        const QString name = action->objectName().isEmpty()
                                 ? QStringLiteral("\"%1\"").arg(action->isSeparator() ? QStringLiteral("-") : action->text())
                                 : action->objectName();
        auto* node = new QTreeWidgetItem(parent, {name});
        node->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(action));
        // An action that opens a sub-menu gets that menu's actions as child nodes, to any depth.
        if (action->menu())
            AddMenuItems(node, action->menu()->actions());
    }
}

QTreeWidget* MakeList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Érték")});
    list->setRootIsDecorated(false);
    // Rows are placed by name as they are inserted, so callers may add them in whatever order they
    // come.
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    return list;
}

QTreeWidget* MakeTree(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setSortingEnabled(true);
    tree->sortByColumn(0, Qt::AscendingOrder);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return tree;
}

}  // namespace

TfrmFormInfo::TfrmFormInfo(QWidget* inspected)
    : QDialog(inspected, Qt::Tool | Qt::WindowStaysOnTopHint), inspected_(inspected)
{
    setObjectName(QStringLiteral("frmFormInfo"));
    setWindowTitle(QStringLiteral("Felület információ"));
    // Closing must destroy the dialog, because the destructor is what saves the layout and removes
    // the event filters.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral(" &Felület: "), this);
    auto* form = new QFormLayout(group);
    // Makes one read-only row; the custom context menu replaces the line edit's own with the
    // single copy command.
    const auto field = [&](const char* caption) {
        auto* edit = new QLineEdit(group);
        edit->setReadOnly(true);
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit] { CopyToClipboard(edit); });
        form->addRow(QString::fromUtf8(caption), edit);
        return edit;
    };
    FormName = field("Név:");
    FormClass = field("Osztály:");
    FormCaption = field("Fejléc:");
    FormPosition = field("Pozíció:");
    FormSize = field("Méret:");
    FormMenu = field("Menü:");
    layout->addWidget(group);

    auto* pages = new QTabWidget(this);
    // The tree, title and list are taken as references to pointers, so each call fills in three of
    // the dialog's members.
    const auto page = [&](const QString& caption, QTreeWidget*& tree, QLabel*& title, QTreeWidget*& list) {
        auto* widget = new QWidget(pages);
        auto* box = new QHBoxLayout(widget);
        tree = MakeTree(widget);
        auto* right = new QVBoxLayout;
        title = new QLabel(widget);
        list = MakeList(widget);
        right->addWidget(title);
        right->addWidget(list);
        box->addWidget(tree);
        box->addLayout(right);
        pages->addTab(widget, caption);
        for (QTreeWidget* w : {tree, list}) {
            w->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(w, &QWidget::customContextMenuRequested, this, [this, w] { CopyToClipboard(w); });
        }
    };
    page(QStringLiteral("&Komponensek"), tvComponents, CompName, lvComponents);
    page(QStringLiteral("&Menük"), tvMenus, MenuName, lvMenus);
    layout->addWidget(pages);
    cbMouseEvents = new QCheckBox(QStringLiteral("&Egérpozíció figyelése:"), this);
    layout->addWidget(cbMouseEvents);
    StatusBar = new QStatusBar(this);
    layout->addWidget(StatusBar);

    // Connected before the Fill calls below, whose setCurrentItem would otherwise leave the
    // property lists empty at first. The signal also passes the previous item, which the lambda
    // ignores.
    connect(tvComponents, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ShowProperties(node, lvComponents, CompName); });
    connect(tvMenus, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ShowProperties(node, lvMenus, MenuName); });

    ShowFormData();
    FillComponents();
    FillMenus();
    inspected->installEventFilter(this);
    // The application-wide filter is needed for mouse moves, which go to whichever child control
    // is under the pointer and not to the inspected window.
    qApp->installEventFilter(this);
    // A starting size, set before the stored layout is loaded so that the layout can override it.
    resize(480, 520);
    if (FormInfoLayout())
        FormInfoLayout()(this, false);
    else
        LoadFormPlacement(this, nullptr, 0, false);
}

TfrmFormInfo::~TfrmFormInfo()
{
    qApp->removeEventFilter(this);
    // inspected_ is a QPointer and is empty if the window has already been destroyed.
    if (inspected_)
        inspected_->removeEventFilter(this);
    // The store is chosen again here, so installing another layout function while an inspector is
    // open changes where that inspector saves.
    if (FormInfoLayout())
        FormInfoLayout()(this, true);
    else
        SaveFormPlacement(this, nullptr, 0, false);
}

// Runs at construction and again on each move or resize of the inspected window, so the position
// and size fields follow it.
void TfrmFormInfo::ShowFormData()
{
    if (!inspected_)
        return;
    FormName->setText(inspected_->objectName());
    // Comes from the shared record of the last opened window, not from inspected_, so it is
    // whatever code that record holds at this moment.
    FormMenu->setText(LastOpenedWindow().MenuCode);
    FormClass->setText(QString::fromLatin1(inspected_->metaObject()->className()));
    FormCaption->setText(inspected_->windowTitle());
    // For a top-level window x() and y() include the frame, while width() and height() below do
    // not.
    FormPosition->setText(QStringLiteral("%1 / %2").arg(inspected_->x()).arg(inspected_->y()));
    FormSize->setText(QStringLiteral("%1 / %2").arg(inspected_->width()).arg(inspected_->height()));
}

void TfrmFormInfo::FillComponents()
{
    tvComponents->clear();
    auto* root = new QTreeWidgetItem(tvComponents, {NameOf(inspected_)});
    root->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(inspected_.data()));
    // Each control under the node of its parent control, as the parent chain runs.
    std::function<void(QWidget*, QTreeWidgetItem*)> add = [&](QWidget* parent, QTreeWidgetItem* node) {
        for (QObject* child : parent->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            // Child windows are left out with everything in them. This inspector is itself a child
            // of the inspected window, so the test also keeps it out of its own tree.
            if (!control || control->isWindow())
                continue;
            auto* item = new QTreeWidgetItem(node, {NameOf(control)});
            item->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(control));
            add(control, item);
        }
    };
    add(inspected_, root);
    tvComponents->expandAll();
    // Fires currentItemChanged, which lists the properties of the window itself.
    tvComponents->setCurrentItem(root);
}

void TfrmFormInfo::FillMenus()
{
    tvMenus->clear();
    QMenuBar* bar = nullptr;
    // menuWidget() only looks, whereas QMainWindow::menuBar() would create an empty bar in the
    // inspected window. A menu widget that is not a QMenuBar counts as none.
    if (auto* main = qobject_cast<QMainWindow*>(inspected_.data()))
        bar = main->menuWidget() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    // Covers windows that are not a QMainWindow and those that hold their bar somewhere among
    // their children.
    if (!bar)
        bar = inspected_->findChild<QMenuBar*>();
    if (bar) {
        auto* root = new QTreeWidgetItem(tvMenus, {NameOf(bar)});
        root->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(bar));
        AddMenuItems(root, bar->actions());
    }
    for (QMenu* menu : inspected_->findChildren<QMenu*>()) {
        // A menu placed in a bar or in another menu has its menuAction associated with that owner
        // and was added through it. What remains are free-standing menus such as context menus,
        // and each gets a root of its own.
        if (menu->menuAction() && !menu->menuAction()->associatedObjects().isEmpty())
            continue;  // a sub-menu, listed under its parent
        auto* root = new QTreeWidgetItem(tvMenus, {NameOf(menu)});
        root->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(menu));
        AddMenuItems(root, menu->actions());
    }
    tvMenus->expandAll();
    // A window without menus leaves the tree empty, with nothing selected and no properties
    // listed.
    if (tvMenus->topLevelItemCount() > 0)
        tvMenus->setCurrentItem(tvMenus->topLevelItem(0));
}

QList<QPair<QString, QString>> TfrmFormInfo::PropertyRows(const QObject* object)
{
    QList<QPair<QString, QString>> rows;
    const QMetaObject* meta = object->metaObject();
    // Counting from 0 takes in the properties inherited from the base classes, not just those of
    // the object's own class.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // The test is case-sensitive: "OnClick" is skipped, "onTop" would be kept.
        if (name.startsWith(QStringLiteral("On")))
            continue;
        rows.append({name, ValueText(property.read(object))});
    }
    return rows;
}

void TfrmFormInfo::ShowProperties(QTreeWidgetItem* node, QTreeWidget* list, QLabel* title)
{
    // Cleared before the checks, so a null node, as when nothing is selected, leaves an empty list
    // and not the rows of the previous object.
    list->clear();
    if (!node)
        return;
    QObject* object = node->data(0, Qt::UserRole).value<QObject*>();
    if (!object)
        return;
    title->setText(node->text(0) + QStringLiteral(": ") + QString::fromLatin1(object->metaObject()->className()));
    for (const auto& row : PropertyRows(object))
        new QTreeWidgetItem(list, {row.first, row.second});
}

// Walks the whole tree and compares object pointers. The result is null for a control that has no
// node, such as one created after the tree was filled, and callers must check for it.
QTreeWidgetItem* TfrmFormInfo::NodeOf(const QWidget* control) const
{
    for (QTreeWidgetItemIterator it(tvComponents); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).value<QObject*>() == control)
            return *it;
    return nullptr;
}

void TfrmFormInfo::CopyToClipboard(QWidget* source)
{
    // The text is taken before the menu opens, because exec() runs its own event loop and mouse
    // tracking could select another node meanwhile. From a tree or list it is the first column of
    // the current row.
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(source))
        text = edit->text();
    else if (auto* tree = qobject_cast<QTreeWidget*>(source); tree && tree->currentItem())
        text = tree->currentItem()->text(0);
    QMenu menu;
    QAction* copy = menu.addAction(QStringLiteral("Másolás vágólapra"));
    // exec() returns null when the menu is dismissed, and the clipboard then keeps its content.
    if (menu.exec(QCursor::pos()) == copy)
        QApplication::clipboard()->setText(text);
}

bool TfrmFormInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Both filters arrive here. Every path returns false, so the inspector only observes and
    // events still reach their receivers.
    if (watched == inspected_) {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ShowFormData();
        else if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            close();
        return false;
    }
    if (event->type() == QEvent::MouseMove && cbMouseEvents->isChecked() && inspected_) {
        // The event may belong to any widget, so its local coordinates are of no use and the
        // global position is converted. With the window's client area starting at 100, 50 and the
        // pointer at 130, 90, the status bar shows 30 / 40.
        const QPoint point = inspected_->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        StatusBar->showMessage(QStringLiteral("Kurzor pozició: %1 / %2").arg(point.x()).arg(point.y()));
        // childAt() gives null outside the window or over its bare surface, and the selection then
        // stays where it was.
        if (QWidget* under = inspected_->childAt(point))
            if (QTreeWidgetItem* node = NodeOf(under))
                tvComponents->setCurrentItem(node);
    }
    // The application filter sees key presses of all windows, so without the test for this dialog,
    // Escape pressed elsewhere would close the inspector.
    if (event->type() == QEvent::KeyPress && watched == this &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        close();
    return false;
}
