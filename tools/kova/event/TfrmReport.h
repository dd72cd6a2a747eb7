// "Esemény": the read-only view of one event (header, history, form values,
// the state of its files, links and task) and the event's actions. Every
// action goes through the service object; the view writes nothing itself.
// Modeless, one per event (TKovaCom::OpenReport), freed when closed.
#pragma once

#include "tools/kova/event/ReportViewRules.h"

#include <QMainWindow>

#include <functional>
#include <map>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSplitter;
class QTextBrowser;
class QToolBar;
class QWidget;

namespace kova {
class TExpandBox;
class THotLabel;
namespace common {
class TKovaCom;
}
} // namespace kova

namespace kova::event {

class TfrmReport : public QMainWindow {
    Q_OBJECT
public:
    TfrmReport(common::TKovaCom& com, QWidget* owner);
    ~TfrmReport() override;

    // Everything shown read again; an event that is not there raises its
    // not-found text.
    void LoadReport(int reportId);
    int ReportID() const { return state_.ReportID; }

    void SetCompressed(bool compressed);
    bool Compressed() const { return compressed_; }
    // 0 off, 1 left, 2 right, 3 top, 4 bottom.
    void SetFormPosition(int position);
    int FormPosition() const { return formPosition_; }

    // The actions by their object names ("aResolve" …).
    QAction* Action(const QString& name) const;
    // Evaluates every action's enabling again.
    void UpdateActions();
    // The status bar's panel text (0 files, 1 links, 2 task).
    QString PanelText(int panel) const;
    // A double click on the status bar's panel: the editor's files or links
    // page, the task (none without one).
    void StatusBarDoubleClicked(int panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TState : TReportViewState {
        int ReportID = -1;
        int ReportTypeID = -1;
        int Priority = 0;
        int FormID = -1;
        QString Subject;
    };

    void CreateActions();
    void CreateMenus();
    void CreateHeader();
    QAction* NewAction(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    void LayoutHeader();
    void PlaceFormPane();
    void RememberFormSize();
    void ReadLayout();
    void WriteLayout();
    // The action kind's dialog; the view closes once it was confirmed.
    void RunAction(int kind);
    void DeleteReport();
    void MoveReport();
    void CopyFormControl();
    void FindText();
    void Print();
    void PageSetup();
    void ShowTask();
    void FormPopup(const QPoint& at);
    // Runs an action's work; a failure is shown and leaves the view as it was.
    void Guarded(const std::function<void()>& work);

    common::TKovaCom& com_;
    TState state_;
    // The rest of a long history appended, before anything reaches past
    // the versions the load rendered (a scroll to their end, the find, the
    // copy, the print, the pane's own select-all and document-end keys).
    void WholeHistory();

    bool compressed_ = false;
    bool shown_ = false;
    int formPosition_ = 4;
    int storedFormPosition_ = 4;
    int formWidth_ = 250;
    int formHeight_ = 130;
    std::map<QString, QAction*> actions_;
    QActionGroup* formPositions_ = nullptr;
    QWidget* pTop_ = nullptr;
    TExpandBox* expandBox_ = nullptr;
    std::map<QString, QLabel*> captions_;
    QLabel* lbSubject_ = nullptr;
    THotLabel* lbProject_ = nullptr;
    THotLabel* lbArea_ = nullptr;
    THotLabel* lbAssign_ = nullptr;
    THotLabel* lbOwner_ = nullptr;
    QLabel* lbStatus_ = nullptr;
    QLabel* lbPriority_ = nullptr;
    QLabel* lbType_ = nullptr;
    QLabel* lbDueDate_ = nullptr;
    QLabel* lbWorkTime_ = nullptr;
    QSplitter* pBottom_ = nullptr;
    QTextBrowser* rich_ = nullptr;
    // The history's versions in the pane and in all (see WholeHistory).
    int historyShown_ = 0;
    int historyRows_ = 0;
    QScrollArea* sbForm_ = nullptr;
    QMenu* pmForm_ = nullptr;
    QWidget* popupControl_ = nullptr;
    QToolBar* findBar_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QLabel* panels_[3] = {};
};

} // namespace kova::event
