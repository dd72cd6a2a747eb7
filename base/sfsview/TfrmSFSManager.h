// "Fájl menedzser": the window through which a user works on one document
// store. The store's folders and documents stand in a tree; the window adds
// files, scanned pages and folders and runs the store's version operations,
// each with the comment the store writes into the version's history. Beside
// the tree the pages show the focused version: its history ("Napló"), a
// quick view ("Gyorsnézet"), the pictures of a folder ("Bélyegképek") and
// the notes the caller supplies ("Noteszlap"). What the user may do is set
// through the permission switches; the process manager's variant derives
// from this class, fills SetUp and PaintItemInfo and sets the switches from
// the user's rights. The window holds at most one store object at a time.
#pragma once

#include "base/core/TPrfStdDates.h"
#include "base/sfs/TllSFS.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QImage;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TCustomScanner;
class TfrmSFSOptions;
class TfrmSFSViewImage;
class TfrmSFSViewText;
class TllImageViewBitmap;
class TllThumbnail;

// The permission switches; all are on when the window is made.
enum class TSFSManagerSwitch {
    AllowNewStore,      // "Új..."
    AllowOpenStore,     // "Megnyitás..." of the file menu
    AllowNewGroup,      // "Új csoport..."
    AllowAddFile,       // "Fájl hozzáadás..."
    AllowScan,          // "Hozzáadás képolvasóból..."
    AllowCheckOut,      // "Fájl kikérés" and "Fájl érvénytelenítés"
    AllowUndoCheckOut,  // "Fájl kikérés visszavonás"
    AllowCheckIn,       // "Fájl visszaírás..."
    AllowDelete,        // "Fájl törlés"
    AllowApprove,       // "Fájl jóváhagyás"; also lists every user's pending versions
    AllowSaveToFile,    // "Mentés fájlba..."
    AllowPrint,         // "Nyomtatás"
    AllowRun,           // "Megnyitás" of a document
    ShowVersions,       // earlier versions under their document
    AllowStamps,        // the picture view's stamp buttons
    AllowImageSave,     // the picture view's "Mentés"
};
inline constexpr int kSFSManagerSwitchCount = int(TSFSManagerSwitch::AllowImageSave) + 1;

class TfrmSFSManager : public QMainWindow {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TfrmSFSManager* sender)>;

    explicit TfrmSFSManager(QWidget* owner = nullptr);
    ~TfrmSFSManager() override;

    // Closes the open store and opens the named one, which is made with the
    // window's header values when it does not exist; an empty name leaves
    // the window without a store.
    void SetStoreFile(const QString& fileName);
    QString StoreFile() const { return storeFileName_; }
    // SetStoreFile; with show the window comes to the front.
    void OpenFile(const QString& fileName, bool show);
    // Removes the open store's event records and its file.
    void DeleteStore();
    // Every switch but AllowSaveToFile, AllowPrint and AllowRun becomes the
    // opposite of readOnly.
    void SetReadOnly(bool readOnly);
    // The open store, made on the first call after SetStoreFile; none
    // without a store file.
    TllSFS* Store();

    bool Allowed(TSFSManagerSwitch which) const { return switches_[size_t(which)]; }
    void SetAllowed(TSFSManagerSwitch which, bool value);

    // The notes page: its read-only lines, whether it shows, and the handler
    // of its "&Hozzáfűz..." button (the button is enabled only with one).
    QStringList NotebookLines() const;
    void SetNotebookLines(const QStringList& lines);
    void SetNotebookVisible(bool visible);
    void SetOnNotebookAppend(TNotifyEvent handler);

    // The version of the focused node; none for a folder node or no node.
    const TllSFSFile* FocusedFile() const;
    // The folder of the focused node ("\" with none).
    QString FocusedFolder() const;
    // Focuses the node of the document (or of the folder for an empty name).
    void FocusNode(const QString& folder, const QString& name);

    void UpdateActions();
    // The tree from the store's listing, the focused node kept where it can.
    void RebuildTree();

    // Scanned pages: the highest page number of the base name among the
    // documents of the focused folder (trailing digits split off, none = 0),
    // and the name of a page of ScanBaseName (kep01.jpg, kep02.jpg, ...).
    int HighestPageNumber(const QString& baseName) const;
    QString ScanPageName(int pageNumber) const;
    // The number of the page scanned last.
    int PageCounter = 0;

    QString ScanBaseName = QStringLiteral("kep");
    // After a file is added or written back, its source gets "~" after the
    // dot of its extension.
    bool RenameAdded = false;
    // The base name scanned pages take without asking, when set.
    QString FixedScanName;
    QString PublishFolder;
    QString TemplateFolder;
    int32_t UserId = 0;
    int32_t InstallationNo = 0;
    int32_t OwnerId = 0;
    QString UserName;
    uint8_t StoreKind = SFSVersionControl;

    // "Beállítások": the scanning values and whether added documents are
    // compressed.
    TfrmSFSOptions* Options;

    QToolBar* ToolBar;
    QSplitter* Splitter;
    QTreeWidget* vstFiles;
    QTabWidget* pcViews;
    QWidget* tsLog;
    QTreeWidget* lvLog;
    QWidget* tsQuickView;
    QWidget* pnQuickView;
    QLabel* lbUnknownFormat;
    QWidget* tsThumbnails;
    TllThumbnail* Thumbnails;
    QWidget* tsNotebook;
    QPlainTextEdit* Notebook;
    QPushButton* btNotebookAppend;
    std::array<QLabel*, 4> StatusPanels;
    QMenu* FileMenu;
    QMenu* EditMenu;
    QMenu* OptionsMenu;

    QAction* aNewStore;
    QAction* aOpenStore;
    QAction* aExit;
    QAction* aEdit;
    QAction* aNewGroup;
    QAction* aAddFile;
    QAction* aScan;
    QAction* aCheckOut;
    QAction* aUndoCheckOut;
    QAction* aCheckIn;
    QAction* aDelete;
    QAction* aApprove;
    QAction* aInvalidate;
    QAction* aSaveToFile;
    QAction* aPrint;
    QAction* aRun;
    QAction* aOptionsGeneral;
    QAction* aOptionsScan;
    QAction* aOptionsCompress;

    // The views of the quick-view page, made on first use and given the
    // current store each time.
    TfrmSFSViewImage* ImageView();
    TfrmSFSViewText* TextView();

protected:
    // The derived window's own set-up; its constructor calls it last, as the
    // base's constructor cannot reach an override.
    virtual void SetUp() {}
    // The contents of a picture stamp by its kind (the layer's tag); here
    // the stamp stays white.
    virtual void PaintItemInfo(QObject* owner, TllImageViewBitmap* layer, QImage& bitmap);
    // The scanner of one scan, over the system's scanner access library.
    virtual std::unique_ptr<TCustomScanner> MakeScanner();

private:
    void BuildActions();
    void BuildLayout();
    void BuildMenus();
    QAction* MakeAction(const char* name, const QString& text, const QKeySequence& shortcut = {});
    void ClearStatusPanels();
    QTreeWidgetItem* FolderNode(const QString& folder);
    void NodeFocused();
    void RefreshPage();
    void RefreshLog();
    void RefreshQuickView();
    void RefreshThumbnails();
    void ThumbnailDblClick();
    void SavePictureBack();
    bool AskComment(const QString& subject, QString& comment);
    void RenameSource(const QString& fileName) const;

    void NewStoreExecute();
    void OpenStoreExecute();
    void NewGroupExecute();
    void AddFileExecute();
    void CheckOutExecute();
    void UndoCheckOutExecute();
    void ApproveExecute();
    void InvalidateExecute();
    void CheckInExecute();
    void DeleteExecute();
    void SaveToFileExecute();
    void PrintExecute();
    void RunExecute();
    void ScanExecute();
    // The settings on the page, with the devices found now to choose from.
    void ShowOptions(int page);
    // A scanned page into the folder of the scan as the base name's next
    // page, a JPEG of the colour mode at its quality.
    void StoreScannedPage(const QImage& page);
    // The version operation of the focused document with its comment, the
    // tree rebuilt afterwards whether or not it succeeded.
    void VersionOperation(void (TllSFS::*operation)(const QString&, const QString&, TDateTime, const QString&));

    std::array<bool, kSFSManagerSwitchCount> switches_;
    std::unique_ptr<TllSFS> store_;
    QString storeFileName_;
    TNotifyEvent onNotebookAppend_;
    TfrmSFSViewImage* imageView_ = nullptr;
    TfrmSFSViewText* textView_ = nullptr;
    QString scanFolder_;
    int scanMode_ = 0;
    int scanQuality_ = 0;
};

// The text lower-cased, with "0"-"9" and "a"-"z" kept, blank and "_" as "_",
// Hungarian accented vowels without their accents, anything else dropped.
QString StoreNameFromText(const QString& text);
// folder + StoreNameFromText(name) + "-" + n + ".ddm" for the first n from
// start on whose file does not exist.
QString NewStoreFileName(const QString& folder, const QString& name, int start);
