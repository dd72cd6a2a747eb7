// The task form designer: the user places labelled fields and buttons on a
// canvas, sets their properties and tab order, and saves the form through the
// data layer. Its project variant draws the form of a project, whose fields
// show values of the project's tasks.
#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QStatusBar;
class QToolBar;
class TSuperIO;
class TXButton;

namespace tasks {

class TfrmInsp;
class TfrmInspProcejt;

class TfrmFormEd : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmFormEd(QWidget* owner = nullptr);
    ~TfrmFormEd() override;

    // The form's controls on the canvas, its caption, whether tasks use it,
    // and its id at the top of the history.
    void LoadForm(int32_t formId);
    // True when nothing is unsaved or the user lets it go.
    bool ConfirmDiscard();
    int32_t FormId() const { return formId_; }
    bool Modified() const { return modified_; }
    void SetModified(bool on);
    bool Editable() const { return editable_; }

    // The placing mode for a field (or a button); Esc or a popup leaves it.
    void SetPlacing(bool on, bool button = false);
    bool Placing() const { return placing_; }
    // Where Enter places in the placing mode; the arrows move it.
    QPoint PlacingPoint() const { return placingPoint_; }
    void MovePlacingPoint(int dx, int dy);
    // A new control of the kind last chosen, its corner at the point.
    QWidget* PlaceControl(const QPoint& at);
    // The control the properties, the delete and the status bar act on.
    void SelectControl(QWidget* control);
    QWidget* Selected() const { return selected_; }
    // The selected control moved by the pixels.
    void MoveSelected(int dx, int dy);

    void NewForm();
    void Open();
    void Save();
    void SaveAs();
    void Exit();
    void Properties();
    void DeleteSelected();
    void TabOrder();
    // "Újranyitás": the history's forms newest first; missing ones dropped.
    void BuildReopenMenu();

    // The form ids, newest first, at most 10 ("PPHistory").
    QStringList History;

    QScrollArea* sbForm = nullptr;
    QStatusBar* Bar = nullptr;
    std::array<QLabel*, 3> StatusPanels{};
    QToolBar* tbMain = nullptr;
    QMenu* mFile = nullptr;
    QMenu* mReopen = nullptr;
    QMenu* mFields = nullptr;
    QMenu* pmCanvas = nullptr;
    QMenu* pmField = nullptr;
    QAction* aNewForm = nullptr;
    QAction* aOpen = nullptr;
    QAction* aSave = nullptr;
    QAction* aSaveAs = nullptr;
    QAction* aExit = nullptr;
    QAction* aNewField = nullptr;
    QAction* aNewButton = nullptr;
    QAction* aDelete = nullptr;
    QAction* aProperties = nullptr;
    QAction* aTabOrder = nullptr;

protected:
    // The field property dialog of the kind of designer; true on OK.
    virtual bool EditField(TSuperIO& field);
    // The button dialog; the project variant has no buttons to edit.
    virtual bool EditButton(TXButton& button);
    // A control just placed; the project variant makes it a project field.
    virtual void Placed(QWidget* control);
    void UpdateActions();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void HookControl(QWidget* control);
    void UpdateCaption();
    void UpdateStatus();
    // The name dialog "Űrlap"; false when cancelled.
    bool AskFormName(QString& name);
    void FocusChanged(QWidget* now);
    QWidget* FieldControlOf(QObject* object) const;

    int32_t formId_ = -1;
    bool modified_ = false;
    bool editable_ = true;
    bool placing_ = false;
    bool placeButton_ = false;
    QPoint placingPoint_{8, 8};
    QPointer<QWidget> marker_;
    QPointer<QWidget> selected_;
    // The stamp of the definitions as loaded or last saved.
    QByteArray stamp_;
    TfrmInsp* inspector_ = nullptr;
    // Ctrl + mouse: the control dragged and where the press was taken.
    QPointer<QWidget> dragged_;
    QPoint dragOffset_;
};

// The designer of a project's form: no new or other forms, no buttons.
class TfrmFormEdProject : public TfrmFormEd {
    Q_OBJECT
public:
    explicit TfrmFormEdProject(QWidget* owner = nullptr);

    // The project's form, made at the first opening.
    void OpenProjectForm(int32_t projectId);

    TfrmInspProcejt* Inspector = nullptr;

protected:
    bool EditField(TSuperIO& field) override;
    bool EditButton(TXButton& button) override;
    void Placed(QWidget* control) override;
};

// "Űrlapszerkesztő...": the designer with no form loaded, modal.
void ShowTaskFormEditor(QWidget* owner = nullptr);
// "Project űrlap...": the project's form in the project designer, modal.
void ShowProjectFormEditor(int32_t projectId, QWidget* owner = nullptr);

} // namespace tasks
