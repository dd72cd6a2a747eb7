/*
 * Shows a partner's contact events as a tree with a note pane and lets the user add, answer and
 * close entries. SetPartner starts a worker that fills a table of its own; LoadDone, back in the
 * frame's thread, merges what was written meanwhile, swaps the tables and rebuilds the tree. The
 * model copies nodes into items but looks messages up in the table by index, so it has to be
 * emptied or rebuilt whenever the table is replaced. A new entry is written to the files first,
 * then added to the table and last to the tree. Entries can be written only after Setup, which
 * provides the term and the manager.
 */
#include "app/crm/events/TFrameEvents.h"

#include "app/crm/events/TfrmNewEvent.h"
#include "app/records/term/TTerm.h"
#include "app/records/users/TUsersNames.h"
#include "base/controls/ResourceBitmaps.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <atomic>

using crmevents::TEventNode;

// Reads one partner's events on a table manager of its own into a table of
// its own; the frame takes the table once the thread has finished.
class TEventsLoadThread : public QThread {
public:
    TEventsLoadThread(const QByteArray& partner, int closingKind)
        : Table(std::make_unique<crmevents::TEventTable>()), partner_(partner), closingKind_(closingKind)
    {
    }

    // Blocks the caller until run has returned. The load looks at the flag before each year and
    // each record, so the wait covers the read in progress and the final sort.
    void Stop()
    {
        stop_ = true;
        wait();
    }

    std::unique_ptr<crmevents::TEventTable> Table;
    // Set by the worker and read by LoadDone after its wait, so it needs no lock. Empty when
    // nothing was raised.
    QString Failure;

protected:
    void run() override
    {
        try {
            // Created inside run, so that the manager belongs to the worker thread, as
            // LoadPartnerEvents requires.
            TTopMan man;
            crmevents::LoadPartnerEvents(man, partner_, closingKind_, *Table, stop_);
        } catch (const Exception& error) {
            // An exception must not leave run, so its text is kept for the frame. The events read
            // before it are still in Table, sorted, and are shown as well.
            Failure = QString::fromUtf8(error.what());
        }
    }

private:
    const QByteArray partner_;
    const int closingKind_;
    // Atomic because the frame's thread sets it while the worker is reading it.
    std::atomic<bool> stop_{false};
};

// ---------------------------------------------------------------------------

TEventTreeModel::TEventTreeModel(QObject* parent) : QAbstractItemModel(parent)
{
    // A child's level is its parent's plus one, so -1 here gives top-level events level 0, by
    // which data picks their icon.
    root_.Level = -1;
}

void TEventTreeModel::SetIcons(const QIcon& top, const QIcon& reply, const QIcon& closing, int closingKind)
{
    icons_[0] = top;
    icons_[1] = reply;
    icons_[2] = closing;
    closingKind_ = closingKind;
}

void TEventTreeModel::Clear()
{
    beginResetModel();
    root_.Children.clear();
    endResetModel();
}

// The reset makes the view forget its focus and its opened nodes, so a single new entry goes
// through Append or fetchMore instead.
void TEventTreeModel::Build(bool showClosed, int kind)
{
    beginResetModel();
    root_.Children.clear();
    if (table_) {
        for (const TEventNode& node : table_->Children(crmevents::TopLevelKey())) {
            // Closed threads are hidden through their top-level event, while the kind filter works
            // on every level: with kind 2 a thread begun with kind 1 is missing, even if it holds
            // replies of kind 2.
            if ((!showClosed && node.Closed) || (kind != 0 && node.Kind != kind))
                continue;
            // Items live on the heap so that their addresses stay the same while Children grows;
            // the Parent pointers and the pointers inside model indexes depend on that.
            auto item = std::make_unique<TItem>();
            item->Node = node;
            item->Parent = &root_;
            AddReplies(*item, kind);
            root_.Children.push_back(std::move(item));
        }
    }
    endResetModel();
}

// Fills the whole subtree by recursion. A reply left out by the filter takes its own replies with
// it.
void TEventTreeModel::AddReplies(TItem& item, int kind)
{
    for (const TEventNode& node : table_->Children(item.Node.Own)) {
        if (kind != 0 && node.Kind != kind)
            continue;
        auto child = std::make_unique<TItem>();
        child->Node = node;
        child->Parent = &item;
        child->Level = item.Level + 1;
        AddReplies(*child, kind);
        item.Children.push_back(std::move(child));
    }
    // Stays false when the filter dropped all replies; hasChildren and canFetchMore then ask the
    // table, so the node can still be opened.
    item.Populated = !item.Children.empty();
}

// The row goes to the end whatever the table's order; the next Build puts it in its sorted place.
// Qt needs the insertion announced before the list changes.
QModelIndex TEventTreeModel::Append(const QModelIndex& parent, const TEventNode& node)
{
    TItem* owner = parent.isValid() ? ItemOf(parent) : &root_;
    const int row = int(owner->Children.size());
    beginInsertRows(parent, row, row);
    auto item = std::make_unique<TItem>();
    item->Node = node;
    item->Parent = owner;
    item->Level = owner->Level + 1;
    owner->Children.push_back(std::move(item));
    owner->Populated = true;
    endInsertRows();
    return index(row, 0, parent);
}

TEventTreeModel::TItem* TEventTreeModel::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TItem*>(index.internalPointer()) : nullptr;
}

// Null for an invalid index, and the item itself when it is a top-level event.
TEventTreeModel::TItem* TEventTreeModel::TopOf(const QModelIndex& index) const
{
    TItem* item = ItemOf(index);
    while (item && item->Parent && item->Parent != &root_)
        item = item->Parent;
    return item;
}

// An item does not store its row, so it is searched for among its siblings. The root has no index
// of its own: Qt stands for it with the invalid one.
QModelIndex TEventTreeModel::IndexOf(const TItem* item) const
{
    if (!item || item == &root_)
        return QModelIndex();
    const auto& siblings = item->Parent->Children;
    for (std::size_t row = 0; row < siblings.size(); ++row)
        if (siblings[row].get() == item)
            return createIndex(int(row), 0, const_cast<TItem*>(item));
    return QModelIndex();
}

QModelIndex TEventTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const TItem* owner = parent.isValid() ? ItemOf(parent) : &root_;
    if (row < 0 || column < 0 || column >= ColumnCount || row >= int(owner->Children.size()))
        return QModelIndex();
    return createIndex(row, column, owner->Children[std::size_t(row)].get());
}

QModelIndex TEventTreeModel::parent(const QModelIndex& child) const
{
    const TItem* item = ItemOf(child);
    return item ? IndexOf(item->Parent) : QModelIndex();
}

int TEventTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has child rows, the usual Qt rule for trees, so a parent index must be one of
    // that column.
    if (parent.column() > 0)
        return 0;
    const TItem* owner = parent.isValid() ? ItemOf(parent) : &root_;
    return int(owner->Children.size());
}

int TEventTreeModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant TEventTreeModel::data(const QModelIndex& index, int role) const
{
    const TItem* item = ItemOf(index);
    if (!item || !table_)
        return QVariant();
    if (role == Qt::DecorationRole && index.column() == colText) {
        if (item->Level == 0)
            return icons_[0];
        // Reached by replies only; a top-level event keeps its icon even when it is of the closing
        // kind. With closingKind_ 0 no reply gets the closing icon.
        return closingKind_ != 0 && item->Node.Kind == closingKind_ ? icons_[2] : icons_[1];
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    const crmevents::TMessageObj& message = table_->Message(item->Node);
    switch (index.column()) {
    case colText:
        // The view gives all rows one height, so line breaks become blanks here; the note pane
        // shows the text with its breaks.
        return QString(message.Text).replace(u'\n', u' ');
    case colDate:
        return crmevents::NodeDateText(item->Node.Own.Date);
    case colTime:
        return QLocale().toString(crmevents::MomentOf(message.Moment).time(), QLocale::ShortFormat);
    case colDue:
        return crmevents::DueDateText(message.DueDate, QStringLiteral("-"));
    case colRecorder:
        return UsersNames().GetLongName(message.Recorder);
    case colResponsible:
        return crmevents::ResponsibleText(message.Responsible);
    case colKind:
        return crmevents::KindText(item->Node.Kind);
    default:
        return QVariant();
    }
}

QVariant TEventTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const captions[ColumnCount] = {"Bejegyzés", "Dátum",  "Idő",  "Határidő",
                                                      "Rögzítő",   "Felelős", "Típus"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QVariant();
    return QString::fromUtf8(captions[section]);
}

bool TEventTreeModel::hasChildren(const QModelIndex& parent) const
{
    const TItem* item = parent.isValid() ? ItemOf(parent) : &root_;
    if (!item->Children.empty())
        return true;
    // True also for replies that the filter left out, so the view offers the node for opening
    // although its rowCount is 0.
    return parent.isValid() && !item->Populated && table_ && table_->HasChildren(item->Node.Own);
}

bool TEventTreeModel::canFetchMore(const QModelIndex& parent) const
{
    const TItem* item = ItemOf(parent);
    // False for the root, for which ItemOf gives null: Build has already filled the top level.
    return item && item->Children.empty() && !item->Populated && table_ && table_->HasChildren(item->Node.Own);
}

void TEventTreeModel::fetchMore(const QModelIndex& parent)
{
    // A node opened without replies takes them all, of every kind.
    TItem* item = ItemOf(parent);
    if (!canFetchMore(parent))
        return;
    // The range 0 to count - 1 holds because canFetchMore has made sure that the node shows no
    // children and the table has at least one. AddReplies with kind 0 then adds exactly count rows
    // at this level, with their own replies below them.
    const int count = int(table_->Children(item->Node.Own).size());
    beginInsertRows(parent, 0, count - 1);
    AddReplies(*item, 0);
    endInsertRows();
}

// ---------------------------------------------------------------------------

TFrameEvents::TFrameEvents(QWidget* parent)
    : QFrame(parent), table_(std::make_unique<crmevents::TEventTable>())
{
    setObjectName(QStringLiteral("FrameEvents"));
    // Sorting the empty table switches Add to ordered insertion, so events can be added and sought
    // before a load has ended.
    table_->Sort();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    Action_New = new QAction(QStringLiteral("Új esemény"), this);
    Action_New->setObjectName(QStringLiteral("Action_New"));
    Action_Replay = new QAction(QStringLiteral("Válasz"), this);
    Action_Replay->setObjectName(QStringLiteral("Action_Replay"));
    Action_Close = new QAction(QStringLiteral("Lezárás"), this);
    Action_Close->setObjectName(QStringLiteral("Action_Close"));
    const auto button = [this, bar](const char* name, QAction* action) {
        auto* tool = new QToolButton(this);
        tool->setObjectName(QString::fromLatin1(name));
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tool->setDefaultAction(action);
        bar->addWidget(tool);
        return tool;
    };
    BtnNotesz = new QToolButton(this);
    BtnNotesz->setObjectName(QStringLiteral("BtnNotesz"));
    BtnNotesz->setText(QStringLiteral("Notesz"));
    BtnNotesz->setCheckable(true);
    BtnNotesz->setChecked(true);
    bar->addWidget(BtnNotesz);
    BtnNew = button("BtnNew", Action_New);
    BtnReplay = button("BtnReplay", Action_Replay);
    BtnClose = button("BtnClose", Action_Close);
    bar->addStretch();
    auto* filterLabel = new QLabel(QStringLiteral("Események:"), this);
    Esemenyek = new QComboBox(this);
    Esemenyek->setObjectName(QStringLiteral("Esemenyek"));
    filterLabel->setBuddy(Esemenyek);
    bar->addWidget(filterLabel);
    bar->addWidget(Esemenyek);
    layout->addLayout(bar);

    model_ = new TEventTreeModel(this);
    model_->SetTable(table_.get());
    VirtualStringTree_Events = new QTreeView(this);
    VirtualStringTree_Events->setObjectName(QStringLiteral("VirtualStringTree_Events"));
    VirtualStringTree_Events->setModel(model_);
    VirtualStringTree_Events->setSelectionBehavior(QAbstractItemView::SelectRows);
    VirtualStringTree_Events->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VirtualStringTree_Events->setUniformRowHeights(true);
    const int widths[TEventTreeModel::ColumnCount] = {200, 80, 75, 80, 100, 100, 75};
    for (int column = 0; column < TEventTreeModel::ColumnCount; ++column)
        VirtualStringTree_Events->setColumnWidth(column, widths[column]);
    LezartEsemenyek = new QAction(QStringLiteral("Lezárt események"), this);
    LezartEsemenyek->setObjectName(QStringLiteral("LezartEsemenyek"));
    LezartEsemenyek->setCheckable(true);
    VirtualStringTree_Events->setContextMenuPolicy(Qt::ActionsContextMenu);
    VirtualStringTree_Events->addAction(LezartEsemenyek);
    layout->addWidget(VirtualStringTree_Events, 3);

    Notesz = new QGroupBox(QStringLiteral("Notesz"), this);
    Notesz->setObjectName(QStringLiteral("Notesz"));
    auto* noteLayout = new QVBoxLayout(Notesz);
    NoteszMemo = new QPlainTextEdit(Notesz);
    NoteszMemo->setObjectName(QStringLiteral("NoteszMemo"));
    NoteszMemo->setReadOnly(true);
    noteLayout->addWidget(NoteszMemo);
    layout->addWidget(Notesz, 1);

    connect(BtnNotesz, &QToolButton::toggled, Notesz, &QWidget::setVisible);
    connect(Action_New, &QAction::triggered, this, &TFrameEvents::NewEvent);
    connect(Action_Replay, &QAction::triggered, this, &TFrameEvents::Reply);
    connect(Action_Close, &QAction::triggered, this, &TFrameEvents::CloseThread);
    connect(LezartEsemenyek, &QAction::toggled, this, &TFrameEvents::ReloadTree);
    // Has to follow setModel, which gives the view a new selection model.
    connect(VirtualStringTree_Events->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TFrameEvents::FocusChanged);
    // A reset drops the current index without currentChanged, so the note and the actions would
    // keep the state of an entry that is gone.
    connect(model_, &QAbstractItemModel::modelReset, this, &TFrameEvents::FocusChanged);
    // Opening a node left without replies by the filter shows them all, also
    // while the view lays nothing out.
    connect(VirtualStringTree_Events, &QTreeView::expanded, model_, [this](const QModelIndex& index) {
        if (model_->canFetchMore(index))
            model_->fetchMore(index);
    });
    FocusChanged();
}

TFrameEvents::~TFrameEvents()
{
    Shutdown();
}

void TFrameEvents::Setup(TTerm* term)
{
    writeMan_ = std::make_unique<TTopMan>();
    // A given term is only borrowed; otherwise the frame creates one, which Shutdown releases.
    if (term) {
        term_ = term;
    } else {
        ownTerm_ = std::make_unique<TTerm>();
        term_ = ownTerm_.get();
    }
    // The images are 16 pixels wide, the first of the button's glyphs.
    const QPixmap top = ResourceBitmap(QStringLiteral("BTNUJ"));
    model_->SetIcons(QIcon(top.copy(0, 0, std::min(16, top.width()), top.height())),
                     style()->standardIcon(QStyle::SP_FileDialogContentsView),
                     style()->standardIcon(QStyle::SP_DialogApplyButton), crmevents::ClosingKind());
    // On a repeated Setup the box is already connected, and emptying and refilling it would
    // rebuild the tree in between.
    const QSignalBlocker blocker(Esemenyek);
    Esemenyek->clear();
    // Data 0 is what Build takes as no kind filter; ReloadTree passes the current data on
    // unchanged.
    Esemenyek->addItem(Tr(QStringLiteral("rsNoFilter=Nincs szűrés")), 0);
    for (const crmevents::TEventKind& kind : crmevents::ChoosableKinds())
        Esemenyek->addItem(kind.Text, kind.Number);
    Esemenyek->setCurrentIndex(0);
    // Keeps a second Setup from making one change of the filter rebuild the tree twice.
    connect(Esemenyek, &QComboBox::currentIndexChanged, this, &TFrameEvents::ReloadTree, Qt::UniqueConnection);
}

void TFrameEvents::StopLoader()
{
    if (!loader_)
        return;
    // Destroying a QThread that is still running ends the program, so Stop waits for it first.
    loader_->Stop();
    loader_.reset();
}

void TFrameEvents::SetPartner(const QByteArray& code)
{
    partner_ = code;
    Action_New->setEnabled(!code.trimmed().isEmpty());
    StopLoader();
    // Emptied while the old table still exists: the items' message indexes belong to it, and the
    // reset calls FocusChanged, which may read it.
    model_->Clear();
    table_ = std::make_unique<crmevents::TEventTable>();
    table_->Sort();
    model_->SetTable(table_.get());
    // A finished signal may already be queued when its loader is stopped. If load 5 was stopped
    // and 6 is running, the late signal brings 5, does not match and leaves loader 6 alone.
    const quint64 generation = ++generation_;
    loader_ = std::make_unique<TEventsLoadThread>(code, crmevents::ClosingKind());
    connect(loader_.get(), &QThread::finished, this, [this, generation] { LoadDone(generation); });
    loader_->start();
}

void TFrameEvents::LoadDone(quint64 generation)
{
    if (generation != generation_ || !loader_)
        return;  // a load stopped since
    const std::unique_ptr<TEventsLoadThread> loader = std::move(loader_);
    // finished is emitted just before the thread ends, so this waits for the real end; the loader
    // is destroyed when the function returns.
    loader->wait();
    std::unique_ptr<crmevents::TEventTable> loaded = std::move(loader->Table);
    // What was written meanwhile follows the events read; the load may have
    // read it already.
    loaded->AddMissingFrom(*table_);
    table_ = std::move(loaded);
    model_->SetTable(table_.get());
    ReloadTree();
    if (!loader->Failure.isEmpty())
        PrfStd().Alert(loader->Failure);
    emit LoadFinished();
}

// May run again from the destructor after an earlier call. The model is emptied while the table
// and the note pane exist, because its reset calls FocusChanged. With term_ null AskAndWrite
// refuses further entries.
void TFrameEvents::Shutdown()
{
    StopLoader();
    ++generation_;
    model_->Clear();
    table_->Clear();
    ownTerm_.reset();
    term_ = nullptr;
    writeMan_.reset();
}

void TFrameEvents::ReloadTree()
{
    // Comes before Build, which copies the Closed flags along with the nodes and hides threads by
    // them.
    table_->MarkClosedThreads(crmevents::ClosingKind());
    model_->Build(LezartEsemenyek->isChecked(), Esemenyek->currentData().toInt());
}

QModelIndex TFrameEvents::Focused() const
{
    const QModelIndex current = VirtualStringTree_Events->currentIndex();
    // Moved to column 0 because the index also serves as the parent of new rows, which only that
    // column can have.
    return current.isValid() ? current.siblingAtColumn(0) : QModelIndex();
}

void TFrameEvents::FocusChanged()
{
    const QModelIndex current = Focused();
    const TEventTreeModel::TItem* item = model_->ItemOf(current);
    NoteszMemo->setPlainText(item ? table_->Message(item->Node).Text : QString());
    const TEventTreeModel::TItem* top = model_->TopOf(current);
    // The top-level event decides for its whole thread; the Closed flag of a reply says only that
    // the reply is a closing entry.
    const bool open = top && !top->Node.Closed;
    Action_Replay->setEnabled(open);
    Action_Close->setEnabled(open);
}

QString TFrameEvents::NoLogCloseText()
{
    return Tr(QStringLiteral("rsNoLogClose=Lezáró esemény nincs beállítva: term.ini: [LogMessages].LogClose"));
}

// True only when the event was written, so that the caller may read it from the term's LastEvent.
// False covers a missing term or partner and a cancelled dialog as well as a failed write.
bool TFrameEvents::AskAndWrite(int mode, const QModelIndex& answered, int kind)
{
    if (!term_ || partner_.trimmed().isEmpty())
        return false;
    TfrmNewEvent dialog(this);
    dialog.Prepare(TfrmNewEvent::TMode(mode), Sysr().crmfelelos);
    const TEventTreeModel::TItem* focused = model_->ItemOf(answered);
    if (mode == TfrmNewEvent::ReplyMode && kind != crmevents::ClosingKind()) {
        // The thread from its top-level event, depth first in table order.
        std::vector<TEventNode> open{model_->TopOf(answered)->Node};
        while (!open.empty()) {
            const TEventNode node = open.back();
            open.pop_back();
            dialog.AddHistory(table_->Message(node), node.Kind, node.Own.Date);
            const std::vector<TEventNode> replies = table_->Children(node.Own);
            // Pushed in reverse so that the first reply is popped first: with replies A and B, and
            // A1 under A, the history reads top, A, A1, B. Taken from the table, it also holds
            // entries that the tree's filter leaves out.
            open.insert(open.end(), replies.rbegin(), replies.rend());
        }
    }
    if (!dialog.Run())
        return false;
    crmevents::TNewEvent event = dialog.Result();
    // The caller fixes the kind of a reply, whatever the dialog returned; for a new event the
    // dialog's choice stands and kind is not used.
    if (mode == TfrmNewEvent::ReplyMode)
        event.Kind = kind;
    return crmevents::WritePartnerEvent(*term_, *writeMan_, partner_, event, focused ? &focused->Node : nullptr);
}

void TFrameEvents::AddEventToTree(const QModelIndex& parent)
{
    TEventNode node;
    // The same conversion as in the load, so the node gets the same key and AddMissingFrom
    // recognises the event when a running load has read it too.
    crmevents::PackEvent(node, term_->LastEvent, crmevents::ClosingKind());
    crmevents::TMessageObj message;
    crmevents::MakeMessage(message, term_->LastEvent, writeMan_->Extend());
    // The table comes before the tree: canFetchMore and fetchMore look there, and the returned
    // node carries the message index that Append copies into the item.
    node = table_->Add(node, std::move(message));
    if (parent.isValid() && model_->canFetchMore(parent)) {
        // Its other replies were left out by the filter: it takes them all now.
        model_->fetchMore(parent);
    } else {
        // For a top-level event or a parent that already shows replies. A parent's first reply
        // comes in through fetchMore above, and appending it as well would show it twice.
        model_->Append(parent, node);
    }
    if (parent.isValid())
        VirtualStringTree_Events->expand(parent);
}

void TFrameEvents::NewEvent()
{
    if (AskAndWrite(TfrmNewEvent::FullMode, QModelIndex(), 0))
        AddEventToTree(QModelIndex());
}

void TFrameEvents::Reply()
{
    const QModelIndex focused = Focused();
    const TEventTreeModel::TItem* item = model_->ItemOf(focused);
    if (!item)
        return;
    // A reply takes over the kind of the entry it answers.
    if (AskAndWrite(TfrmNewEvent::ReplyMode, focused, item->Node.Kind))
        AddEventToTree(focused);
}

void TFrameEvents::CloseThread()
{
    const int closing = crmevents::ClosingKind();
    // With no closing kind set no entry could close the thread, so this ends before the dialog
    // opens.
    if (closing == 0)
        throw EBorvikaException(NoLogCloseText());
    const QModelIndex focused = Focused();
    if (!model_->ItemOf(focused) || !AskAndWrite(TfrmNewEvent::ReplyMode, focused, closing))
        return;
    AddEventToTree(focused);
    // Marks the model's copy only; the table's flag follows at the next ReloadTree. FocusChanged
    // reads this copy to disable the actions when the thread stays visible.
    model_->TopOf(focused)->Node.Closed = true;
    // With closed threads hidden, a rebuild removes this one and its reset refreshes the note and
    // the actions; otherwise the tree keeps its opened nodes and only the refresh is needed.
    if (!LezartEsemenyek->isChecked())
        ReloadTree();
    else
        FocusChanged();
}
