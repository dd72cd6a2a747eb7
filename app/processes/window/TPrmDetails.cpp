/*
 * Shows one item's status chain, its references and its memo in three stacked panes, and lets a
 * note be added. SetItem drives it: the id is kept, the memo loaded and the visible lists refilled
 * from the files. List rows carry their item's id, which the popup and the double click send on as
 * signals, so the navigation itself is left to the receiver. A note is saved first, then the
 * chain's statuses may be reset, and at the end the display is read back from the files.
 */
#include "app/processes/window/TPrmDetails.h"

#include "app/processes/rules/ItemCommands.h"
#include "app/processes/rules/ItemReferences.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/FileHelpers.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace processes {
namespace {

// The values are column positions in the text order FillList builds, so the two change together.
// kDetailStatus (4) exists in the status list only, as the reference list stops at the file
// column, 3.
enum TDetailColumn { kDetailCaption, kDetailBox, kDetailNumber, kDetailFile, kDetailStatus };

TNoteAsker& NoteAsker()
{
    // Being local to the function, the static is built at first use, so registering works whatever
    // the initialisation order of other statics.
    static TNoteAsker asker;
    return asker;
}

QTreeWidget* NewDetailList(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(titles);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

void FillList(QTreeWidget* list, const std::vector<TStatusDetailRow>& rows, bool withStatus)
{
    list->clear();
    for (const TStatusDetailRow& row : rows) {
        QStringList texts{row.caption, row.box, row.filingNumber, row.file};
        if (withStatus)
            texts << row.status << row.changed << row.changedBy;
        auto* node = new QTreeWidgetItem(list, texts);
        // RowItem reads this id back; without it a row would count as item 0.
        node->setData(kDetailCaption, Qt::UserRole, row.id);
    }
}

} // namespace

void RegisterNoteAsker(TNoteAsker asker)
{
    NoteAsker() = std::move(asker);
}

TPrmDetails::TPrmDetails(const TPrmDetailFiles& files, int userNumber, QWidget* parent)
    : QWidget(parent), files_(files), userNumber_(userNumber)
{
    setObjectName(QStringLiteral("PrmDetails"));
    XlvStatlist = NewDetailList(this, "XlvStatlist",
                                {QStringLiteral("Azonosító"), QStringLiteral("Doboz"), QStringLiteral("Iktatószám"),
                                 QStringLiteral("Csatoltállomány"), QStringLiteral("Saját státusz"),
                                 QStringLiteral("Dátum"), QStringLiteral("Módosító")});
    XlvHivlist = NewDetailList(this, "XlvHivlist",
                               {QStringLiteral("Azonosító"), QStringLiteral("Doboz"), QStringLiteral("Iktatószám"),
                                QStringLiteral("Csatoltállomány")});
    auto* memoPanel = new QWidget(this);
    memoPanel->setObjectName(QStringLiteral("MemoPanel"));
    Memo = new QPlainTextEdit(memoPanel);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    BtnBejegyzes = new QPushButton(QStringLiteral("Bejegyzés"), memoPanel);
    BtnBejegyzes->setObjectName(QStringLiteral("BtnBejegyzes"));
    BtnBejegyzes->setEnabled(false);
    auto* memoLayout = new QHBoxLayout(memoPanel);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(Memo, 1);
    memoLayout->addWidget(BtnBejegyzes, 0, Qt::AlignTop);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("DetailsSplitter"));
    splitter->addWidget(XlvStatlist);
    splitter->addWidget(XlvHivlist);
    splitter->addWidget(memoPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    ListMenu = new QMenu(this);
    ListMenu->setObjectName(QStringLiteral("DetailsMenu"));
    QAction* open = ListMenu->addAction(QStringLiteral("Csatolt állomány betöltése"));
    open->setObjectName(QStringLiteral("MnuCsatoltBetolt"));
    QAction* go = ListMenu->addAction(QStringLiteral("Ugrás a tételre"));
    go->setObjectName(QStringLiteral("MnuUgras"));
    connect(open, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* row = menuList_->currentItem(); row != nullptr)
            emit OpenAttachment(RowItem(row), row->text(kDetailFile).trimmed());
    });
    connect(go, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* row = menuList_->currentItem(); row != nullptr)
            emit GoToItem(RowItem(row));
    });
    // Set before a popup has opened, since an action triggered from code would otherwise reach a
    // null list.
    menuList_ = XlvStatlist;
    for (QTreeWidget* list : {XlvStatlist, XlvHivlist}) {
        connect(list, &QTreeWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            menuList_ = list;
            ListMenu->popup(list->viewport()->mapToGlobal(at));
        });
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* row) { emit GoToItem(RowItem(row)); });
    }
    connect(BtnBejegyzes, &QPushButton::clicked, this, [this] { AddNote(); });
}

void TPrmDetails::SetItem(int32_t itemId)
{
    itemId_ = itemId;
    // The asker is looked up at this moment: one registered later enables the button at the next
    // SetItem.
    BtnBejegyzes->setEnabled(itemId != 0 && static_cast<bool>(NoteAsker()));
    LoadMemo();
    RefreshLists();
}

void TPrmDetails::SetFullPath(bool fullPath)
{
    fullPath_ = fullPath;
    RefreshLists();
}

// isVisibleTo(this) ignores whether this widget itself is shown, so the lists are filled even
// before the window opens; isVisible() would be false then and leave them empty.
void TPrmDetails::RefreshLists()
{
    // A hidden list is built when it is shown again.
    if (XlvStatlist->isVisibleTo(this))
        FillStatusList();
    if (XlvHivlist->isVisibleTo(this))
        FillReferenceList();
}

void TPrmDetails::FillStatusList()
{
    if (itemId_ == 0) {
        XlvStatlist->clear();
        return;
    }
    const std::vector<TChainEntry> entries =
        ChainEntries(files_.protet, files_.prolog, itemId_, ExcludedBoxLines(), userNumber_, false);
    FillList(XlvStatlist, StatusDetailRows(entries, files_.protet, files_.profej, fullPath_), true);
    for (int row = 0; row < XlvStatlist->topLevelItemCount(); ++row) {
        QTreeWidgetItem* node = XlvStatlist->topLevelItem(row);
        // The icon follows from the row's status text. The range check covers a negative index and
        // images not set yet: with an empty statusImages_ even index 0 is passed over.
        const int image = StatusImageIndex(node->text(kDetailStatus));
        if (image >= 0 && image < statusImages_.size())
            node->setIcon(kDetailStatus, statusImages_[image]);
    }
}

void TPrmDetails::FillReferenceList()
{
    if (itemId_ == 0) {
        XlvHivlist->clear();
        return;
    }
    // SetMailBook only stores mailBook_, so a new value takes effect here at the next refresh.
    FillList(XlvHivlist,
             ReferenceRows(files_.protet, files_.prohiv, files_.profej, itemId_, mailBook_, fullPath_), false);
}

void TPrmDetails::LoadMemo()
{
    Memo->setPlainText(itemId_ != 0 ? ItemMemoText(files_.protet, itemId_) : QString());
    Memo->document()->setModified(false);
}

// The asker appends to Memo itself, so the whole text of the widget is saved, not just the note.
// Saving comes before the question: when the answer is no, or the reset throws, SaveMemo has
// already run.
void TPrmDetails::AddNote()
{
    if (itemId_ == 0 || !NoteAsker() || !NoteAsker()(*Memo))
        return;
    try {
        SaveMemo(files_.protet, itemId_, Memo->toPlainText());
        Memo->document()->setModified(false);
        if (AskYesNo(ResetQuestionText())) {
            const std::vector<TChainEntry> entries =
                ChainEntries(files_.protet, files_.prolog, itemId_, ExcludedBoxLines(), userNumber_, false);
            ResetChainStatuses(files_.profej, files_.protet, files_.prolog, entries, userNumber_);
        }
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
    // Runs after a caught error too. If the save failed, the reload replaces the appended note
    // with the stored memo; if the reset failed, the lists are read again and show what the files
    // hold.
    LoadMemo();
    RefreshLists();
    emit ItemChanged(itemId_);
}

int32_t TPrmDetails::RowItem(QTreeWidgetItem* row) const
{
    return row != nullptr ? row->data(kDetailCaption, Qt::UserRole).toInt() : 0;
}

} // namespace processes
