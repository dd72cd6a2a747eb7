// The knowledge base's main window: the topic tree, the topic's text, the
// lists below it (see-also, attached files, keywords, results) and the
// whole menu map; the commands of the areas still to come stand disabled.
// Its creation is the run's start: the login (or the guest), the
// database's files, the tree and the jumps of the command line.
#pragma once

#include "tools/kbas/data/KbaFiles.h"
#include "tools/kbas/data/KbaTopics.h"
#include "tools/kbas/main/TKbaTopicModel.h"

#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QFont>
#include <QModelIndex>
#include <QPointer>

#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace kbas {

class TKbaBookmarkMenu;
class TKbaDownload;
class TKbaEditor;
class TKbaRuler;
class TKbaSideLists;
class TLinksThread;
class TfrmFind;
class TfrmLinks;
class TfrmUsers;
class TKbaService;
class TfrmPas;

// What the command line asks of the main window.
struct TKbasArguments {
    bool Guest = false;
    QString GuestDatabase;  // "/autologin:X"; "Help" without one
    QStringList Jumps;      // "/c:" ids, cut or padded to 8
    QString CommandFile;    // the argument ending in ".kxr"
};
TKbasArguments ParseKbasArguments(const QStringList& arguments);

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(const TKbasArguments& arguments, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // False when the login was cancelled or the database's files did not
    // open: the program ends.
    bool Started() const { return started_; }
    // True when the start met an error: said on standard error, where the
    // caller of a started run reads it, and in a box unless a command file
    // runs the start. The program then ends with status 1.
    bool Failed() const { return failed_; }
    // With a command file and no "/autologin": the window waits for the
    // file's "login" instead of the dialog.
    bool AwaitsLogin() const { return awaitsLogin_; }
    // The command file's "login": the user number of the name and password
    // in the knowledge base's own users (the administrator made first, as
    // the dialog's OK makes it), -1 when they do not match.
    int CheckUser(const QString& name, const QString& password);
    // Starts the run waiting for its login as that user, in the database of
    // the last run (else the first by name).
    void LogInAs(int userNumber);

    QString DatabaseName() const { return database_; }
    QByteArray CurrentUserId() const { return userId_; }
    QString CurrentUserName() const { return userName_; }
    uint32_t Rights() const { return rights_; }
    TKbaFiles& Files() { return files_; }

    // The id of the selected topic; empty without a selection.
    QByteArray SelectedId() const;
    void JumpTo(const QByteArray& id);
    void ReloadTree();
    void NewDocumentsList();
    void ReferringList();
    // The history's drop-down entries, newest first (at most 12).
    QList<QByteArray> HistoryEntries() const;
    void JumpBack();
    // "Felhasználók...": with the right only.
    void ShowUsers();
    // "Sablon betöltése...": with the text right, the text shown and editable.
    void LoadTemplate();
    // "Névjegy".
    void ShowAbout();
    // Runs the greeting and the new-documents list as activation does.
    void Greet();
    // Waits for the path filler of the result list.
    void WaitForPaths();
    // "Keresés dokumentumok között...": the search dialog and its run.
    void FindItems();
    // The request service's "DDEGo": the first line, cut or filled with
    // zero bytes to 8, is jumped to; no line does nothing.
    void DDEGoExecuteMacro(const QStringList& macro);
    // The request service's "DDEFind": the search dialog with the first
    // line (else nothing) in its word box.
    void DDEFindExecuteMacro(const QStringList& macro);
    TfrmFind* FindDialog();
    // The terms the shown topic's text highlights; the list's history text.
    QStringList HighlightTerms() const { return highlightTerms_; }
    // The structure commands on the selected topic.
    void NewSubtopic();
    void NewTopicWithId();
    // "Import...", "Update..." (structure right) and "Create Help...".
    void ImportTopics();
    void UpdateTopics();
    void CreateHelp();
    // "Adatbázis frissítése...": the help package in place of the database.
    void Download();
    // "Levél küldése..." about the selected topic.
    void SendMail();
    // "Üzenetek fogadása...": with the receive right only.
    void ReceiveMail();
    // "Postafiók beállítása...": with the receive right only.
    void SetMailAccount();
    void NewComment();
    void DeleteTopic();
    void ChangeType();
    void TogglePrivacy();
    void ChangeDate();
    void Rename();
    void MoveUp();
    void MoveDown();
    // "Ikon módosítás...", "Kapcsolat megadása...", "Kapcsolat bontása".
    void ChangeIcon();
    void MakeAlias();
    void BreakAlias();
    // "Delphi doc": the source documentation of Pascal projects and units,
    // the texts carried into a regenerated tree, the template; "Quick view"
    // of a generated topic's source in the viewer, made once.
    void CreateDelphiDocStd();
    void CreateDelphiDocAdv();
    void SyncDelphiDoc();
    void InsertDocTemplate();
    void QuickView();
    TfrmPas* ShowSource(const QString& file, const QString& text);
    // "Új könyvjelző" for the selected topic.
    void AddBookmark();
    TKbaBookmarkMenu* Bookmarks() const { return bookmarks_; }
    // The topic chooser, made once with the window.
    TfrmLinks* Chooser() const { return links_; }
    // A drag of the selected topic over the node; the drop onto it.
    bool MayDropOn(const QModelIndex& target) const;
    void DropOn(const QModelIndex& target);
    QString ResultHistory() const { return resultHistory_; }
    // The text's editor and the lists below it.
    TKbaEditor* Editor() const { return editor_; }
    TKbaSideLists* SideLists() const { return sideLists_; }
    TKbaRuler* Ruler() const { return ruler_; }

    QTreeView* tvTopics;
    TKbaTopicModel* topics;  // the tree's nodes: Qt::UserRole is a node's id
    QTextEdit* reText;
    QLabel* lblPath;
    QTabWidget* pcLists;
    QTreeWidget* lvSeeAlso;
    QTreeWidget* lvFiles;
    QTreeWidget* lvKeywords;
    QTreeWidget* lvResult;
    QPushButton* btnView;
    QPushButton* btnClearList;
    QLabel* sbOwner;
    QLabel* sbDate;
    QLabel* sbReadOnly;
    QLabel* sbCode;
    QToolButton* tbBack;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildMenus();
    void BuildDelphiDocMenu(QMenu* tools);
    void BuildQuickView(QMenu* treeMenu);
    void BuildPreview();
    bool DocumentSources(bool advanced);
    void ShowDocTree(const QByteArray& top);
    // "Synchronize new doc...": the old tree's top topic picked (its
    // caption, or what was typed); empty when nothing was.
    QByteArray PickOldDocTree(QString& caption);
    QAction* Item(QMenu* menu, const QString& caption, const char* name, const QKeySequence& keys = {},
                  void (TfrmMain::*slot)() = nullptr);
    bool LoginByDialog();
    bool OpenAsGuest(const QString& database);
    void Start();
    void StartFault(const QString& message);
    void ReadPlacement();
    void WritePlacement();
    void ReadLayout();
    void WriteLayout();
    void PlaceBars(const QByteArray& layout);

    TTopicRow RowOf(const TTopicHead& head);
    std::vector<TTopicRow> ReadChildRows(const QByteArray& parentId);
    void ExpandAll(const QModelIndex& index);
    QModelIndex Current() const;
    void SetCurrent(const QModelIndex& index);
    void SelectionChanged(const QModelIndex& current, const QModelIndex& previous);
    void ShowTopic(const QModelIndex& index);
    void ClearShown();
    // The shown topic's text and lists saved; false when the text cannot
    // be, and the topic must stay shown.
    bool LeaveShownTopic();
    QString OwnerName(const QByteArray& ownerId);

    void NewTopLevelTopic();
    void MarkUnreadForMe();
    void MarkUnreadForEverybody();
    void MarkSelected(bool everybody);
    void FillResult(const QList<QByteArray>& ids, const QString& kind);
    QTreeWidgetItem* ResultRow(const TTopicHead& head);  // not yet added
    void StartPaths();
    void SubtreeOf(const QModelIndex& index, QSet<QByteArray>& ids);
    void HighlightFoundTerms();
    bool MayChangeStructure(uint32_t right = 2);
    QModelIndex SelectedOrSay();
    void NewChild(bool comment);
    void RefreshNode(const QModelIndex& index);
    void SetAlias(const QModelIndex& topic, const QByteArray& target);
    void MoveAmongSiblings(int step);
    void CaptionEdited(const QModelIndex& index, const QString& text);
    void StopPaths();
    void StartSeeAlsoPaths();
    void ViewResult();
    void ClearResult();
    void UpdateButtons();
    // The menus' items enabled by their table.
    void UpdateMenuStates();
    void AskJump();
    void StartService();
    void Refresh();
    void Quit();
    void FillHistoryMenu();

    TKbaFiles files_;
    QString rootDir_;
    QString database_;
    QByteArray userId_;
    QString userName_;
    QString lastUserName_;
    uint32_t rights_ = 0;
    bool guest_ = false;
    bool started_ = false;
    bool failed_ = false;
    bool unanswered_ = false;  // a command file waits to run: nobody answers a box yet
    bool awaitsLogin_ = false;
    QList<QAction*> heldActions_;  // disabled until the command file's login
    QStringList jumps_;
    bool detached_ = false;   // the selection handling is off
    bool fromHistory_ = false;
    bool greeting_ = false;  // greeted since the program became active
    QList<QByteArray> history_;
    QHash<QByteArray, QString> ownerNames_;  // of the load
    QFont unviewedFont_;  // a result row not yet viewed is bold
    std::unique_ptr<TLinksThread> resultPaths_;
    std::unique_ptr<TLinksThread> seeAlsoPaths_;
    TfrmUsers* users_ = nullptr;
    TfrmFind* find_ = nullptr;
    TKbaService* service_ = nullptr;
    TKbaDownload* download_ = nullptr;
    TfrmPas* sourceViewer_ = nullptr;
    QStringList searchHistory_;
    QString resultHistory_;
    QStringList highlightTerms_;
    QString highlightWord_;  // of the last search; empty: nothing to highlight
    QString highlighted_;    // the word the editor's text shows highlighted
    QMenu* historyMenu_ = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* textSplitter_ = nullptr;
    QWidget* treePanel_ = nullptr;
    QToolBar* standardBar_ = nullptr;
    QToolBar* formatBar_ = nullptr;
    QToolBar* fontBar_ = nullptr;
    TKbaRuler* ruler_ = nullptr;
    TKbaEditor* editor_ = nullptr;
    TKbaSideLists* sideLists_ = nullptr;
    TKbaBookmarkMenu* bookmarks_ = nullptr;
    TfrmLinks* links_ = nullptr;
    int searchPlace_ = 0;  // of the search dialog, kept with the layout
};

} // namespace kbas
