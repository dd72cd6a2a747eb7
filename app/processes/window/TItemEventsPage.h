// The events page of the item windows: KOVA's event tree of the item on
// display, with the actions that create, open and work on its events and
// attach or detach them. Without KOVA, or with its databases not connected,
// the page stays empty and its actions disabled.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QAction;
class QMenu;

namespace kova {
class TFrameKovaTree;
class TfrmKovaMain;
} // namespace kova

namespace processes {

class TItemEventsPage : public QWidget {
public:
    // Starts KOVA's session for the user and keeps KOVA's main window hidden,
    // owned by the item window; the manager is the form KOVA refers to.
    TItemEventsPage(QWidget* itemWindow, QWidget* manager, int userNumber);
    // Saves the tree's layout and takes back KOVA's form owner when it was
    // this page's main window.
    ~TItemEventsPage() override;

    // The item on display (-1 for none): the tree shows its events.
    void ShowItem(int32_t itemId);
    // Enables the actions by the item and the focused event.
    void UpdateActions();

    // nullptr while KOVA is not registered.
    kova::TFrameKovaTree* FrameTree = nullptr;
    QMenu* pmFrame;
    QAction* aNewReport;
    QAction* aOpenReport;
    QAction* aModifyReport;
    QAction* aEdit;
    QAction* aAssign;
    QAction* aResolve;
    QAction* aReactivate;
    QAction* aClose;
    QAction* aReopen;
    QAction* aInsertReport;
    QAction* aRemoveReport;
    QAction* aShowClosedReports;
    QAction* aManager;

private:
    void SetupEvents(QWidget* itemWindow, QWidget* manager, int userNumber);
    // The tree again for the item.
    void Filter();
    bool EventFocused() const;
    void aNewReportExecute();
    void aModifyReportExecute();
    void OnActionExecute(QAction* action);
    void aShowClosedReportsExecute();
    void aInsertReportExecute();
    void aRemoveReportExecute();
    void aManagerExecute();

    int32_t itemId_ = -1;
    // True once the tree is set up over connected databases.
    bool connected_ = false;
    QPointer<kova::TfrmKovaMain> kovaMain_;
    // Compared with KOVA's form owner at the end, even once the window is gone.
    const QWidget* kovaMainWindow_ = nullptr;
};

} // namespace processes
