/*
 * Lists the catalogue's functions and commands in one sorted table and offers the chosen one for
 * insertion or help. Fill builds the rows once, and the lookups by word then work on those rows.
 * Double click, Enter and the paste button end in InsertSelected, which only emits a signal; the
 * owner of the list does the inserting. The buttons follow the focus and the current row through
 * UpdateButtons.
 */
#include "app/kxr/editor/TKxrSideList.h"

#include "app/kxr/KxrCatalogue.h"
#include "base/core/TRst.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order must match the header labels and the texts given to the items in Fill.
enum TColumn { NameColumn, TypeColumn, TopicColumn };
// The text an item inserts.
constexpr int InsertRole = Qt::UserRole;

struct TListed {
    QString Caption, Type, Topic, Insert;
};

} // namespace

TKxrSideList::TKxrSideList(QWidget* parent) : QGroupBox(QStringLiteral("Segédlista"), parent)
{
    setObjectName(QStringLiteral("HbLista"));
    SbtnPaste = new QToolButton(this);
    SbtnPaste->setObjectName(QStringLiteral("SbtnPaste"));
    SbtnPaste->setText(QStringLiteral("Beilleszt"));
    SbtnHelp = new QToolButton(this);
    SbtnHelp->setObjectName(QStringLiteral("SbtnHelp"));
    SbtnHelp->setText(QStringLiteral("Súgó"));
    for (QToolButton* button : {SbtnPaste, SbtnHelp}) {
        // The list keeps the focus while a button is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        // UpdateButtons switches them on once the list has the focus and a current row.
        button->setEnabled(false);
    }
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Tipus"), QStringLiteral("Témaszám")});
    Lista->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SbtnPaste);
    buttons->addWidget(SbtnHelp);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Lista);

    connect(Lista, &QTreeWidget::itemDoubleClicked, this, &TKxrSideList::InsertSelected);
    connect(Lista, &QTreeWidget::currentItemChanged, this, &TKxrSideList::UpdateButtons);
    connect(SbtnPaste, &QToolButton::clicked, this, &TKxrSideList::InsertSelected);
    connect(SbtnHelp, &QToolButton::clicked, this, [this] { emit HelpRequested(SelectedTopic()); });
    Fill();
}

// Gathers both catalogues before sorting, so functions and commands are mixed by name. A function
// is shown by its bare name but inserts the call, so "hossz" would insert "%hossz()%"; a command
// shows and inserts its template.
void TKxrSideList::Fill()
{
    std::vector<TListed> listed;
    const QString function = Tr(QStringLiteral("rsFuggveny=függvény"));
    const QString command = Tr(QStringLiteral("rsParancs=parancs"));
    for (const TKxrFunctionEntry& entry : KxrFunctions()) {
        const QString name = QString::fromLatin1(entry.Name);
        listed.push_back({name, function, QString::fromLatin1(entry.Topic), u'%' + name + QStringLiteral("()%")});
    }
    // Commands with an empty template are left out of the list, so no topic can be found for them
    // here.
    for (const TKxrCommandEntry& entry : KxrCommands())
        if (*entry.Template)
            listed.push_back({QString::fromLatin1(entry.Template), command, QString::fromLatin1(entry.Topic),
                              QString::fromLatin1(entry.Template)});
    // Being stable, the sort keeps a function ahead of a command with the same caption, and ItemOf
    // then finds the function.
    std::stable_sort(listed.begin(), listed.end(), [](const TListed& a, const TListed& b) {
        return a.Caption.compare(b.Caption, Qt::CaseInsensitive) < 0;
    });
    for (const TListed& entry : listed) {
        auto* item = new QTreeWidgetItem(Lista, {entry.Caption, entry.Type, entry.Topic});
        item->setData(NameColumn, InsertRole, entry.Insert);
    }
    Lista->header()->resizeSections(QHeaderView::ResizeToContents);
}

// Compares the whole caption, letter case aside, and gives the first match or null; the beginning
// of a name is not enough.
QTreeWidgetItem* TKxrSideList::ItemOf(const QString& word) const
{
    for (int i = 0; i < Lista->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = Lista->topLevelItem(i);
            item->text(NameColumn).compare(word, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

// An unknown or empty word selects the first row, so the user can browse from there.
void TKxrSideList::SelectWord(const QString& word)
{
    show();
    QTreeWidgetItem* item = ItemOf(word);
    if (!item)
        item = Lista->topLevelItem(0);
    Lista->setFocus();
    Lista->setCurrentItem(item);
    Lista->scrollToItem(item);
    // Called directly because currentItemChanged does not come when the row was already the
    // current one.
    UpdateButtons();
}

QString TKxrSideList::SelectedTopic() const
{
    const QTreeWidgetItem* item = Lista->currentItem();
    return item ? item->text(TopicColumn) : QString();
}

// An empty word has no topic, and unlike SelectWord there is no falling back to the first row.
QString TKxrSideList::TopicOf(const QString& word) const
{
    const QTreeWidgetItem* item = word.isEmpty() ? nullptr : ItemOf(word);
    return item ? item->text(TopicColumn) : QString();
}

QString TKxrSideList::SelectedText() const
{
    const QTreeWidgetItem* item = Lista->currentItem();
    return item ? item->data(NameColumn, InsertRole).toString() : QString();
}

void TKxrSideList::UpdateButtons()
{
    // A button that took the focus would be switched off here before its click arrived, so their
    // NoFocus policy must stay.
    const bool active = Lista->hasFocus() && Lista->currentItem();
    SbtnPaste->setEnabled(active);
    SbtnHelp->setEnabled(active);
}

void TKxrSideList::InsertSelected()
{
    if (const QString text = SelectedText(); !text.isEmpty())
        emit InsertRequested(text);
}

// Focus changes refresh the buttons and still go on to the list. Enter is used up here, so it
// reaches neither the list nor a default button of the dialog around it.
bool TKxrSideList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Lista) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            UpdateButtons();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                InsertSelected();
                return true;
            }
        }
    }
    return QGroupBox::eventFilter(watched, event);
}
