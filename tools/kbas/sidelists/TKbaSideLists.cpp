/*
 * Runs the three pages that show and edit a topic's keywords, links and attached files. Load fills
 * the trees from the records, the rows then hold the working state, and Save gathers them for
 * WriteSideLists. Editing rows writes no record before Save, while AddFile and DeleteFile change
 * the disk at once. An empty shownId_ means that no topic is shown: Save then succeeds without
 * writing and the buttons are off. SetTabs and SetChooser follow construction; captions wait for
 * the tabs, and AddLink needs the chooser.
 */
#include "tools/kbas/sidelists/TKbaSideLists.h"

#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/chooser/TfrmLinks.h"
#include "tools/kova/helpers/KovaDialogs.h"

#include "base/containers/TXDialog.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace kbas {

namespace {

// Both roles have the same number, which is no clash because they serve different trees: paths on
// the attached rows, topic ids on the link rows.
constexpr int rolePath = Qt::UserRole;
constexpr int roleTopic = Qt::UserRole;

QString FileFilter()
{
    return QStringLiteral("Egyszeru szöveg (*.txt);;Formázható szöveg (*.rtf);;Minden file (*)");
}

// Adding the list and buttons to the layouts makes them children of the new page, so the list
// leaves its former parent and is destroyed with the page. The page itself has no parent until it
// is put into a window.
QWidget* Page(QTreeWidget* list, std::initializer_list<QPushButton*> buttons)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list, 1);
    auto* column = new QVBoxLayout;
    for (QPushButton* button : buttons)
        column->addWidget(button);
    column->addStretch();
    layout->addLayout(column);
    return page;
}

QPushButton* Button(const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void Error(const QString& text)
{
    PrfStd().MessageBox(text, mtError, mbOK, 0);
}

} // namespace

// files is kept as a reference and has to outlive this object. The order of the steps counts: Page
// needs the finished buttons, and the closing UpdateButtons touches every button and
// keyDeleteItem_, so the menu must be built before it.
TKbaSideLists::TKbaSideLists(TKbaFiles& files, std::function<uint32_t()> rights, QTreeWidget* keywords,
                             QTreeWidget* links, QTreeWidget* attached, QObject* parent) :
    QObject(parent), files_(files), rights_(std::move(rights)), keywords_(keywords), links_(links), attached_(attached)
{
    btnKeyAdd = Button(QStringLiteral("&Hozzáadás"), "btnKeyAdd");
    btnKeyDelete = Button(QStringLiteral("&Törlés"), "btnKeyDelete");
    btnKeyModify = Button(QStringLiteral("&Módosítás"), "btnKeyModify");
    btnLinkAdd = Button(QStringLiteral("&Hozzáadás"), "btnLinkAdd");
    btnLinkDelete = Button(QStringLiteral("&Törlés"), "btnLinkDelete");
    btnFileAdd = Button(QStringLiteral("&Hozzáadás"), "btnFileAdd");
    btnFileRemove = Button(QStringLiteral("&Törlés listából"), "btnFileRemove");
    btnFileDelete = Button(QStringLiteral("Tö&rlés"), "btnFileDelete");
    keywordPage_ = Page(keywords_, {btnKeyAdd, btnKeyDelete, btnKeyModify});
    linkPage_ = Page(links_, {btnLinkAdd, btnLinkDelete});
    filePage_ = Page(attached_, {btnFileAdd, btnFileRemove, btnFileDelete});
    keywordPage_->setObjectName(QStringLiteral("tsKeywords"));
    linkPage_->setObjectName(QStringLiteral("tsSeeAlso"));
    filePage_->setObjectName(QStringLiteral("tsFiles"));

    keywords_->setColumnCount(1);
    keywords_->setHeaderHidden(true);
    keywords_->header()->resizeSection(0, 300);
    attached_->setHeaderLabels({QStringLiteral("Állomány"), QStringLiteral("Méret"), QStringLiteral("Könyvtár")});
    attached_->header()->resizeSection(0, 250);
    attached_->header()->resizeSection(1, 80);

    pmKeywords = new QMenu(keywords_);
    pmKeywords->setObjectName(QStringLiteral("pmKeywords"));
    pmKeywords->addAction(QStringLiteral("Hozzáadás"), this, &TKbaSideLists::AddKeyword);
    keyDeleteItem_ = pmKeywords->addAction(QStringLiteral("Törlés"), this, &TKbaSideLists::DeleteKeyword);
    keywords_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so it is mapped from the
    // viewport; mapping from the tree itself would be off by its frame and header.
    connect(keywords_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmKeywords->popup(keywords_->viewport()->mapToGlobal(at)); });

    connect(btnKeyAdd, &QPushButton::clicked, this, &TKbaSideLists::AddKeyword);
    connect(btnKeyDelete, &QPushButton::clicked, this, &TKbaSideLists::DeleteKeyword);
    connect(btnKeyModify, &QPushButton::clicked, this, &TKbaSideLists::ModifyKeyword);
    connect(btnLinkAdd, &QPushButton::clicked, this, &TKbaSideLists::AddLink);
    connect(btnLinkDelete, &QPushButton::clicked, this, &TKbaSideLists::DeleteLink);
    // AddFile is called without an argument here, and its empty default opens the file dialog.
    connect(btnFileAdd, &QPushButton::clicked, this, [this] { AddFile(); });
    connect(btnFileRemove, &QPushButton::clicked, this, &TKbaSideLists::RemoveFileFromList);
    connect(btnFileDelete, &QPushButton::clicked, this, &TKbaSideLists::DeleteFile);
    // The delete and modify buttons depend on the current row, so each change of it refreshes
    // them.
    for (QTreeWidget* list : {keywords_, links_, attached_})
        connect(list, &QTreeWidget::currentItemChanged, this, &TKbaSideLists::UpdateButtons);
    connect(links_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        emit JumpRequested(item->data(0, roleTopic).toByteArray());
    });
    connect(attached_, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(item->data(0, rolePath).toString()));
    });
    UpdateButtons();
}

// rights_ is asked at each call, so a change of rights counts from the next click. One common bit
// is enough to pass. The refusal is shown here, and callers simply return.
bool TKbaSideLists::Allowed(uint32_t right, const QString& refusal) const
{
    if (rights_() & right)
        return true;
    Error(refusal);
    return false;
}

// The add methods ask this after Allowed, so a user without the right sees the refusal first. The
// delete and modify methods do without it, since they work on a current row and do nothing when
// there is none.
bool TKbaSideLists::TopicShown() const
{
    if (!shownId_.isEmpty())
        return true;
    PrfStd().MessageBox(QStringLiteral("Nincs kiválasztott téma"), mtInformation, mbOK, 0);
    return false;
}

// Does not save: the rows of the topic shown before are thrown away, so Save has to run first if
// its edits are to be kept. topicId becomes the topic that the next Save writes to.
void TKbaSideLists::Load(const QByteArray& topicId)
{
    Clear();
    shownId_ = topicId;
    for (const QString& word : ReadKeywords(*files_.Keywords, topicId))
        new QTreeWidgetItem(keywords_, {word});
    // Starts true for each topic. One missing file clears it whatever the user answers, and Save
    // then leaves the attached-file records alone, because the rows no longer cover all that was
    // stored.
    allFilesPresent_ = true;
    for (const QString& name : ReadAttachedNames(*files_.AttFiles, topicId)) {
        const QString path = ExistingAttachedFile(files_.DataDir, name);
        if (!path.isEmpty()) {
            AddFileRow(path);
            continue;
        }
        // A name reaching outside the folder is shown as missing too, and
        // never opened.
        const QString shown = AttachmentFolder(files_.DataDir) + name;
        // On yes the record goes at once, apart from any later Save. The names were read into a
        // list beforehand, so the delete disturbs no running scan.
        if (PrfStd().MessageBox(QStringLiteral("Hiányzó állomány: ") + shown + QStringLiteral("\rKívánja eltávolítani a listából?"),
                                mtError, mbYes | mbNo, 0)
            == mrYes)
            DeleteAttachedRecord(*files_.AttFiles, topicId, name);
        allFilesPresent_ = false;
    }
    for (const QByteArray& to : ReadLinks(*files_.Links, topicId))
        AddLinkRow(to);
    UpdateCaptions();
    UpdateButtons();
    emit LinksChanged();
}

// The row shows the target's caption but keeps its id under roleTopic, which Save, AppendLink and
// the double click read back.
void TKbaSideLists::AddLinkRow(const QByteArray& topicId)
{
    TTopicHead head{};
    // A link to a deleted topic is not shown and goes at the next save.
    if (!ReadTopicHead(*files_.TopicsRead, topicId, head))
        return;
    auto* item = new QTreeWidgetItem(links_, {FieldText(head.Caption, sizeof head.Caption)});
    item->setData(0, roleTopic, topicId);
}

// The three columns are for display. The full path under rolePath is what Save, DeleteFile and the
// duplicate test in AddFile work with.
void TKbaSideLists::AddFileRow(const QString& path)
{
    const QFileInfo info(path);
    auto* item = new QTreeWidgetItem(attached_, {info.fileName(), QString::number(info.size()), info.absolutePath()});
    item->setData(0, rolePath, info.absoluteFilePath());
}

// Keywords are taken from the visible text, so an edit made in the row counts; links and files
// come from the data behind the row. With no topic shown the answer is true, so a caller can leave
// without a special case.
bool TKbaSideLists::Save()
{
    if (shownId_.isEmpty())
        return true;
    TSideLists lists;
    for (int i = 0; i < keywords_->topLevelItemCount(); ++i)
        lists.Keywords << keywords_->topLevelItem(i)->text(0);
    for (int i = 0; i < links_->topLevelItemCount(); ++i)
        lists.Links << links_->topLevelItem(i)->data(0, roleTopic).toByteArray();
    for (int i = 0; i < attached_->topLevelItemCount(); ++i)
        lists.FileNames << StoredFileName(files_.DataDir, attached_->topLevelItem(i)->data(0, rolePath).toString());
    lists.WriteFiles = allFilesPresent_;
    return WriteSideLists(files_, shownId_, lists);
}

// Emptying shownId_ along with the trees is essential: with the id left in place, the next Save
// would replace the topic's records with empty lists.
void TKbaSideLists::Clear()
{
    shownId_.clear();
    keywords_->clear();
    links_->clear();
    attached_->clear();
    UpdateButtons();
}

// Affects the menu item alone; btnKeyDelete keeps following the selection.
void TKbaSideLists::SetTextEditable(bool editable)
{
    textEditable_ = editable;
    UpdateButtons();
}

// The dialog limits the input to the width of the stored field. The word is listed as typed, and
// the upper-case form is made when the lists are written. Selecting the new row fires
// currentItemChanged, which refreshes the buttons.
void TKbaSideLists::AddKeyword()
{
    if (!Allowed(rtKeywords, QStringLiteral("A kulcsszavak nem módosítahtóak.")) || !TopicShown())
        return;
    TXDialog ask;
    ask.FormCaption = QStringLiteral("Új kulcssszó");
    ask.Caption = QStringLiteral("Kulcsszó:");
    ask.MaxLength = kKeywordWidth;
    if (!ask.Execute() || ask.Text.trimmed().isEmpty())
        return;
    keywords_->setCurrentItem(new QTreeWidgetItem(keywords_, {ask.Text.trimmed()}));
    UpdateCaptions();
}

void TKbaSideLists::DeleteKeyword()
{
    if (!Allowed(rtKeywords, QStringLiteral("A kulcsszavak nem módosítahtóak.")))
        return;
    // Deleting a tree item also takes it out of its tree, and deleting null does nothing, so no
    // test for a selection is needed.
    delete keywords_->currentItem();
    Removed(keywords_);
}

// Tree items are not editable by default and editItem needs the flag, so it is set just before the
// editor opens and stays set. The new text lives in the row until Save reads it.
void TKbaSideLists::ModifyKeyword()
{
    if (!Allowed(rtKeywords, QStringLiteral("A kulcsszavak nem módosítahtóak.")))
        return;
    if (QTreeWidgetItem* item = keywords_->currentItem()) {
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        keywords_->editItem(item, 0);
    }
}

// A topic can arrive in two ways: through the Added signal while the dialog runs, and once more
// when the dialog is accepted. AppendLink skips ids already listed, so a topic that comes both
// ways appears once.
void TKbaSideLists::AddLink()
{
    if (!Allowed(rtSeeAlso, QStringLiteral("A lista nem módosítható.")) || !TopicShown())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    chooser_->LoadTree();
    // lastLink_ is not reset by Clear, so the chooser starts from the last pick even when that was
    // made for another topic.
    chooser_->SelectTopic(lastLink_);
    QApplication::restoreOverrideCursor();
    // Its own add button serves this page alone.
    chooser_->btnAdd->setEnabled(true);
    const QMetaObject::Connection added =
        connect(chooser_, &TfrmLinks::Added, this, [this] { AppendLink(chooser_->Result().Id); });
    const bool chosen = ShowModalScripted(chooser_) == QDialog::Accepted;
    // The chooser is kept between calls; a connection left behind would go on adding links
    // whenever Added is emitted later.
    disconnect(added);
    chooser_->btnAdd->setEnabled(false);
    if (chosen)
        AppendLink(chooser_->Result().Id);
}

// The id is remembered before the duplicate test, so picking a topic that is already listed still
// moves the starting point of the next pick.
void TKbaSideLists::AppendLink(const QByteArray& id)
{
    lastLink_ = id;
    for (int i = 0; i < links_->topLevelItemCount(); ++i)
        if (links_->topLevelItem(i)->data(0, roleTopic).toByteArray() == id)
            return;
    AddLinkRow(id);
    UpdateCaptions();
    UpdateButtons();
    emit LinksChanged();
}

void TKbaSideLists::DeleteLink()
{
    if (!Allowed(rtSeeAlso, QStringLiteral("A lista nem módosítható.")))
        return;
    delete links_->currentItem();
    Removed(links_);
}

// A given path skips the dialog. Only the copying happens here; the record is written by Save.
void TKbaSideLists::AddFile(const QString& chosen)
{
    if (!Allowed(rtAttachments, QStringLiteral("Az állomány nem módosítható.")) || !TopicShown())
        return;
    const QString source = chosen.isEmpty() ? kova::helpers::PromptOpenFile(QString(), FileFilter()) : chosen;
    if (source.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString listed;
    const TAttachOutcome outcome = AttachFile(files_.DataDir, source, [] {
        // The wait cursor is lifted while the question is up and set again afterwards, so that the
        // restore after AttachFile still has its partner.
        QApplication::restoreOverrideCursor();
        const bool other = PrfStd().MessageBox(QStringLiteral("Már van ilyen nevű állomány. Más néven csatolja?"),
                                               mtConfirmation, mbYes | mbNo, 0) == mrYes;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return other;
    }, listed);
    QApplication::restoreOverrideCursor();
    switch (outcome) {
    case TAttachOutcome::Listed:
        // AttachFile returns the existing path for a file with the same bytes, which may already
        // have a row; a second one would store the name twice.
        for (int i = 0; i < attached_->topLevelItemCount(); ++i)
            if (attached_->topLevelItem(i)->data(0, rolePath).toString() == listed)
                return;
        AddFileRow(listed);
        UpdateCaptions();
        UpdateButtons();
        break;
    case TAttachOutcome::Missing: Error(QStringLiteral("Nem létezô állomány")); break;
    case TAttachOutcome::FolderFailed: Error(QStringLiteral("Hiba a könyvtár készítésekor")); break;
    case TAttachOutcome::CopyFailed: Error(QStringLiteral("Másolási hiba")); break;
    case TAttachOutcome::Cancelled: break;
    }
}

// Takes off the row alone: the copy in the folder stays, and the record stays until Save rewrites
// the list.
void TKbaSideLists::RemoveFileFromList()
{
    if (!Allowed(rtAttachments, QStringLiteral("A kapcsolódó állományok listája nem módosítható.")))
        return;
    delete attached_->currentItem();
    Removed(attached_);
}

// The file goes at once and not with Save. If the lists are not saved afterwards, the record
// remains and the next Load reports the file as missing. The row is removed only after the file is
// gone, so a failed removal keeps both.
void TKbaSideLists::DeleteFile()
{
    if (!Allowed(rtAttachments, QStringLiteral("A kapcsolódó állományok listája nem módosítható.")))
        return;
    QTreeWidgetItem* item = attached_->currentItem();
    if (!item)
        return;
    // The row's path was found under the folder; its name is checked again.
    const QString path = ExistingAttachedFile(files_.DataDir, StoredFileName(files_.DataDir, item->data(0, rolePath).toString()));
    // A path outside the folder gets an empty stored name and from that an empty path, so nothing
    // is deleted for it.
    if (path.isEmpty())
        return;
    if (!QFile::remove(path)) {
        Error(QStringLiteral("Hiba a törléskor"));
        return;
    }
    delete item;
    Removed(attached_);
}

// The first row becomes current, so repeated deletes need no new selection. UpdateButtons is
// called as well because an emptied list sets no current row.
void TKbaSideLists::Removed(QTreeWidget* list)
{
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    UpdateCaptions();
    UpdateButtons();
}

// The adding buttons need a topic, the others a current row too. Rights play no part: a button
// stays enabled without the right, and Allowed refuses at the click.
void TKbaSideLists::UpdateButtons()
{
    const bool shown = !shownId_.isEmpty();
    btnKeyAdd->setEnabled(shown);
    btnLinkAdd->setEnabled(shown);
    btnFileAdd->setEnabled(shown);
    btnKeyDelete->setEnabled(shown && keywords_->currentItem());
    btnKeyModify->setEnabled(shown && keywords_->currentItem());
    btnLinkDelete->setEnabled(shown && links_->currentItem());
    btnFileRemove->setEnabled(shown && attached_->currentItem());
    btnFileDelete->setEnabled(shown && attached_->currentItem());
    keyDeleteItem_->setEnabled(btnKeyDelete->isEnabled() && textEditable_);
}

// A page that is not among the tabs has index -1 and is skipped. With three links the caption
// reads "Lá&sd még: 3", where the & marks the shortcut letter.
void TKbaSideLists::UpdateCaptions()
{
    if (!tabs_)
        return;
    const auto caption = [this](QWidget* page, const QString& text, QTreeWidget* list) {
        const int index = tabs_->indexOf(page);
        if (index >= 0)
            tabs_->setTabText(index, text + QString::number(list->topLevelItemCount()));
    };
    caption(linkPage_, QStringLiteral("Lá&sd még: "), links_);
    caption(filePage_, QStringLiteral("K&apcsolódó állományok: "), attached_);
    caption(keywordPage_, QStringLiteral("&Kulcsszavak: "), keywords_);
}

} // namespace kbas
