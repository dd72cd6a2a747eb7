// "KOVA": the module's main window. The view tree on the left ("Nézetek":
// personal and general views, highlighted projects, custom views and the
// selected partner), the event tree of the selected view, the message list
// below it, and every KOVA command as an action of its own. It opens as the
// program's function window (it frees itself when closed) or as a host's
// private instance (closing hides it). What it shows and keeps lives in
// KOVA's registry key; the commands run in the service object.
#pragma once

#include "app/kova/KovaForms.h"
#include "tools/kova/common/KovaMenuRoutines.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QActionGroup;
class QListWidget;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class THuBox;

namespace kova::common {
struct TCustomViewDef;
class TKovaCom;
class TKovaMessageFrame;
class TKovaTreeFrame;
}

namespace kova::mainwindow {

class TfrmKovaMain : public kova::TfrmKovaMain {
    Q_OBJECT
public:
    // Made hidden under the owner. The first KOVA window made while the
    // module has no form owner becomes it. Without a connected module the
    // window has no views, frames or settings and saves nothing.
    TfrmKovaMain(common::TKovaCom& com, QWidget* owner);
    ~TfrmKovaMain() override;

    void SetCloseOnEscape(bool close) override;
    // "Üzenetek frissítése".
    void RefreshMessages() override;

    // Only for views 16, 18 and 19: that personal view selected and
    // focused; the window comes to the front in every case. True when a
    // node was selected.
    bool SelectPersonalView(int viewCode);
    // The root "Kiválasztott partner" and its view for the host's partner.
    void AddPartnerNode();
    void RefreshPartnerView();
    std::function<QString()> OnGetPartnerCode;
    void RemoveHighlightedProject(int projectId);
    bool OpenedAsFunction() const { return openedAsFunction_; }
    bool IsConnected() const { return connected_; }

    // The enabled states, check marks and captions for what is focused and
    // selected now; run on every focus and selection change and after each
    // command.
    void UpdateActions();

    QAction* Action(const QString& name) const;
    QTreeWidget* ViewTree() const { return TreeView; }
    common::TKovaTreeFrame* EventTree() const { return FrameTree; }
    common::TKovaMessageFrame* MessageList() const { return FrameMsg; }
    QToolButton* MarkerButton(int marker) const { return markerButtons_[size_t(marker - 1)]; }
    QMenu* MarkerFilterMenu() const { return mMarkerFilter; }
    QMenu* EventMarkerMenu() const { return mEventMarker; }
    QMenu* EventsPopup() const { return pmEvents; }
    QTreeWidgetItem* PersonalRoot() const { return rootPersonal_; }
    QTreeWidgetItem* GeneralRoot() const { return rootGeneral_; }
    QTreeWidgetItem* HighlightedRoot() const { return rootHighlighted_; }
    QTreeWidgetItem* CustomRoot() const { return rootCustom_; }
    QTreeWidgetItem* PartnerRoot() const { return rootPartner_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    QAction* NewAction(const char* name, const QString& caption, const std::function<void()>& run,
                       const QKeySequence& shortcut = {});
    void BuildLayout();
    void BuildMenus();
    void BuildPopups();
    void ConnectFrames();
    void ApplyMenuRights();
    // A command with its errors shown, then the actions brought up to date.
    void Run(const std::function<void()>& command);
    bool Right(int mask) const;
    bool UserIsAdmin() const;

    void InitTreeView();
    QTreeWidgetItem* AddRoot(const QString& caption);
    QTreeWidgetItem* AddChild(QTreeWidgetItem* root, const QString& caption, int value);
    QTreeWidgetItem* AddCustomViewNode(const QByteArray& record);
    QTreeWidgetItem* FindGeneralView(int viewCode) const;
    bool IsUserFolder(const QTreeWidgetItem* item) const;
    bool IsCustomView(const QTreeWidgetItem* item) const;
    bool IsFixedRoot(const QTreeWidgetItem* item) const;
    void SelectNode(QTreeWidgetItem* item);
    void NodeChanged();
    void NodeRenamed(QTreeWidgetItem* item);
    void FillFolderList(QTreeWidgetItem* root);
    void SelectFolderItem();
    void ShowEventTree(bool shown);

    void ShowView(int viewCode, int projectId);
    void ShowCustomView(const common::TCustomViewDef& def);
    void ShowPartnerView();
    QString PartnerCode() const;
    void RefreshView();
    void AddHighlightedProject();
    void AddCustomView();
    void ModifyCustomView();
    void GoToId();
    void SetShowClosed(bool show);

    common::TKovaMarkerSet GetMarkerFilter() const;
    void SetMarkerFilter(const common::TKovaMarkerSet& markers);
    void MarkerButtonClick();
    void MarkerFilterMenuClick(int marker);
    void MarkerMenuClick(int marker);
    void PriorityClick(int priority);
    void ReportAction(int kind);
    void MessageAction(bool (common::TKovaCom::*action)(int messageId));
    void SetMessageView(int mode);
    void ShowMessagePanel(bool shown);
    void ShowViewBox(bool shown);
    void UpdateDeleteCaption();

    void ReportSaved(int projectId, bool isNew, int reportId, int version);
    void ReportChanged(int reportId);

    void LoadViewSettings();
    void SaveViewSettings();
    void LoadViews();
    void SaveViews();
    QString ViewsValueName() const;

    common::TKovaCom& com_;
    bool connected_ = false;
    bool openedAsFunction_ = false;
    bool closeOnEscape_ = false;
    bool showClosed_ = false;
    // The stored views: a value that could not be read is written back as
    // it was unless a folder changed; custom views the user may not see
    // are written back after the shown ones.
    QByteArray unreadViews_;
    bool viewsUnread_ = false;
    bool foldersChanged_ = false;
    std::vector<QByteArray> hiddenCustomViews_;
    // The view box's width as last set: a hidden splitter has no sizes.
    int boxWidth_ = 200;

    QTreeWidgetItem* rootPersonal_ = nullptr;
    QTreeWidgetItem* rootGeneral_ = nullptr;
    QTreeWidgetItem* rootHighlighted_ = nullptr;
    QTreeWidgetItem* rootCustom_ = nullptr;
    QTreeWidgetItem* rootPartner_ = nullptr;

    QToolBar* tbGeneral = nullptr;
    QToolBar* tbMarkers = nullptr;
    std::array<QToolButton*, 7> markerButtons_{};
    THuBox* HuBox1 = nullptr;
    QTreeWidget* TreeView = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* messageSplitter_ = nullptr;
    QStackedWidget* centre_ = nullptr;
    QListWidget* lvFolders = nullptr;
    QWidget* emptyPane_ = nullptr;
    QWidget* pnMessages = nullptr;
    common::TKovaTreeFrame* FrameTree = nullptr;
    common::TKovaMessageFrame* FrameMsg = nullptr;

    std::map<QString, QAction*> actions_;
    QActionGroup* priorities_ = nullptr;
    QActionGroup* messageViews_ = nullptr;
    QMenu* mMarkerFilter = nullptr;
    QMenu* mEventMarker = nullptr;
    QMenu* pmEventMarker = nullptr;
    QMenu* mToolbars = nullptr;
    QMenu* mWindows = nullptr;
    QMenu* mTemplates = nullptr;
    QMenu* pmNew = nullptr;
    QMenu* pmEvents = nullptr;
    QMenu* pmMessages = nullptr;
    QMenu* pmViews = nullptr;
};

}  // namespace kova::mainwindow
