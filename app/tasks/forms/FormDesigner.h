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

namespace tasks {

class TFormCanvas;
class TfrmInsp;
struct TFormField;
class TfrmInspProcejt;

class TfrmFormEd : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmFormEd(QWidget* owner = nullptr);
    ~TfrmFormEd() override;

    // The form's fields on the canvas, its caption, whether tasks use it,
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
    // A new field (or button) of the kind last chosen, its corner at the
    // point; nullptr without a form. Valid until the fields change.
    TFormField* PlaceField(const QPoint& at);
    // The field the properties, the delete and the status bar act on, by
    // its index in the tab order; -1 for none.
    void SelectField(int index);
    TFormField* Selected() const;
    // The selected field moved by the pixels.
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
    // The scroll box's content: the form's fields in their tab order.
    TFormCanvas* Canvas = nullptr;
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
    virtual bool EditField(TFormField& field);
    // The button dialog; the project variant has no buttons to edit.
    virtual bool EditButton(TFormField& button);
    // A field just placed; the project variant makes it a project field.
    virtual void Placed(TFormField& field);
    void UpdateActions();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateCaption();
    void UpdateStatus();
    // The name dialog "Űrlap"; false when cancelled.
    bool AskFormName(QString& name);
    // The canvas's mouse and keys; true when taken.
    bool CanvasEvent(QEvent* event);
    // The fields changed: the canvas repainted and fitted.
    void FieldsChanged();

    int32_t formId_ = -1;
    QString formName_;
    bool modified_ = false;
    bool editable_ = true;
    bool placing_ = false;
    bool placeButton_ = false;
    QPoint placingPoint_{8, 8};
    QPointer<QWidget> marker_;
    // The stamp of the definitions as loaded or last saved.
    QByteArray stamp_;
    TfrmInsp* inspector_ = nullptr;
    // Ctrl + mouse: the field dragged (-1 none) and where the press took it.
    int dragged_ = -1;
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
    bool EditField(TFormField& field) override;
    bool EditButton(TFormField& button) override;
    void Placed(TFormField& field) override;
};

// "Űrlapszerkesztő...": the designer with no form loaded, modal.
void ShowTaskFormEditor(QWidget* owner = nullptr);
// "Project űrlap...": the project's form in the project designer, modal.
void ShowProjectFormEditor(int32_t projectId, QWidget* owner = nullptr);

} // namespace tasks
