// KOVA's windows as the program places them: the event tree frame a page
// holds and the KOVA main window a window keeps hidden until asked. The KOVA
// program makes both (TKovaCom::CreateFrameKovaTree, CreateKovaMain).
#pragma once

#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QMenu;

namespace kova {

class TKovaDM;

// The view code of the document windows' event tree.
constexpr int kDocumentView = 27;

// The tree of projects, areas and events.
class TFrameKovaTree : public QWidget {
public:
    using QWidget::QWidget;

    // Fills the tree of the view for the project (-1 for all) and the partner
    // (empty for none).
    virtual void Setup(TKovaDM& dm, int viewCode, int32_t projectId, const QString& partnerCode) = 0;
    // Shows only the events of the document and reloads.
    virtual void SetDocID(int32_t docId) = 0;
    // The view (24 the events of one task, 0 those of a project), the
    // project of view 0 and the task of view 24; Reload shows them.
    virtual void SetViewCode(int /*code*/) {}
    virtual void SetProject(int32_t /*projectId*/) {}
    virtual void SetTaskID(int32_t /*taskId*/) {}
    // Shows nothing until the next Reload.
    virtual void Clear() {}
    virtual void Reload(bool keepFocus) = 0;
    // Saves the column layout; the frame shows nothing afterwards.
    virtual void Cleanup() = 0;
    // The pop-up menu of the tree (not owned).
    virtual void SetPopupMenu(QMenu* menu) = 0;

    virtual bool ShowClosed() const = 0;
    virtual void SetShowClosed(bool show) = 0;

    // The focused event: its id (-1 for none) and subject.
    virtual bool IsReportFocused() const = 0;
    virtual int32_t FocusedReportID() const = 0;
    virtual QString GetFocusedReportSubject() const = 0;
    virtual void OpenFocusedReport() = 0;
    virtual void RefreshFocusedNode() = 0;
    // Which event actions the focused event's status allows.
    virtual bool CanEditFocused() const = 0;
    virtual bool CanAssignFocused() const = 0;
    virtual bool CanResolveFocused() const = 0;
    virtual bool CanReactivateFocused() const = 0;
    virtual bool CanCloseFocused() const = 0;
    virtual bool CanReopenFocused() const = 0;

    // Called whenever the focused node changes; set by the holder.
    std::function<void()> OnFocusChanged;
};

// KOVA's main window.
class TfrmKovaMain : public QMainWindow {
public:
    using QMainWindow::QMainWindow;

    virtual void SetCloseOnEscape(bool close) = 0;
    // The action "Üzenetek frissítése".
    virtual void RefreshMessages() = 0;
};

} // namespace kova
