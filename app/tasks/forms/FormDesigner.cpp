/*
 * Runs the form designer windows, one for task forms and one derived from it for a project's form.
 * An event filter on the canvas turns mouse and keys into selecting, dragging, placing and moving,
 * while actions drive the rest from menus and shortcuts. The edited fields live in Canvas->Fields,
 * and the selection and the drag are indexes into it, so code that replaces or reorders the vector
 * must keep those right. A change to the fields is followed by SetModified and FieldsChanged, and
 * reaches storage through Save or SaveAs.
 */
#include "app/tasks/forms/FormDesigner.h"

#include "app/tasks/data/PPForms.h"
#include "app/tasks/data/TPPCom.h"
#include "app/tasks/data/TaskSettings.h"
#include "app/tasks/forms/FieldDialogs.h"
#include "app/tasks/forms/FormCanvas.h"
#include "base/containers/TXDialog.h"
#include "base/controls/FormPlacement.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace tasks {

namespace {

// The setting that carries the ids of recently used forms between sessions, one per line; read in
// the constructor and written in the destructor.
const QString kHistoryName = QStringLiteral("PPHistory");

QAction* Action(QWidget* owner, const char* name, const QString& caption, const QString& hint,
                const QList<QKeySequence>& keys = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    // A hint is short|long: the tool tip and the status text.
    const qsizetype bar = hint.indexOf(u'|');
    // Without a bar indexOf gives -1, and the whole hint then serves as both texts.
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    action->setShortcuts(keys);
    // Reached by their keys also while the menus are disabled.
    owner->addAction(action);
    return action;
}

} // namespace

// Menus, tool bar and shortcuts share one set of actions, so what UpdateActions enables or
// disables changes in all of them together. The Update calls come last because they touch the
// actions, panels and canvas made before them.
TfrmFormEd::TfrmFormEd(QWidget* owner) : QMainWindow(owner)
{
    setObjectName(QStringLiteral("frmFormEd"));
    setWindowModality(Qt::ApplicationModal);
    sbForm = new QScrollArea(this);
    sbForm->setObjectName(QStringLiteral("sbForm"));
    Canvas = new TFormCanvas;
    Canvas->setObjectName(QStringLiteral("sbFormContent"));
    Canvas->setFocusPolicy(Qt::StrongFocus);
    Canvas->installEventFilter(this);
    // The scroll area takes ownership of the canvas. By default it does not resize its widget, so
    // the size set by the canvas's Fit decides how far one can scroll.
    sbForm->setWidget(Canvas);
    setCentralWidget(sbForm);

    Bar = statusBar();
    Bar->setObjectName(QStringLiteral("Bar"));
    const int widths[] = {150, 150, 50};
    for (size_t panel = 0; panel < StatusPanels.size(); ++panel) {
        StatusPanels[panel] = new QLabel(Bar);
        StatusPanels[panel]->setObjectName(QStringLiteral("Panel%1").arg(panel));
        StatusPanels[panel]->setMinimumWidth(widths[panel]);
        Bar->addWidget(StatusPanels[panel], panel == 0 ? 1 : 0);
    }

    aNewForm = Action(this, "aNewForm", QStringLiteral("Új űrlap..."), QStringLiteral("Új űrlap létrehozása"));
    aOpen = Action(this, "aOpen", QStringLiteral("Megnyitás..."), QStringLiteral("Létező űrlap betöltése"),
                   {QKeySequence(Qt::CTRL | Qt::Key_O)});
    aSave = Action(this, "aSave", QStringLiteral("Mentés"), QStringLiteral("Űrlap módosításainak mentése"),
                   {QKeySequence(Qt::CTRL | Qt::Key_S)});
    aSaveAs = Action(this, "aSaveAs", QStringLiteral("Mentés más néven..."), QStringLiteral("Mentés más néven"));
    aExit = Action(this, "aExit", QStringLiteral("Kilépés"), QStringLiteral("Kilépés"), {QKeySequence(Qt::Key_Escape)});
    aNewField = Action(this, "aNewField", QStringLiteral("Új mező..."),
                       QStringLiteral("Új mező felvétele|Válassza ki a mező helyét az űrlapon"),
                       {QKeySequence(Qt::Key_Insert)});
    aNewButton = Action(this, "aNewButton", QStringLiteral("Új gomb..."),
                        QStringLiteral("Új gomb felvétele|Válassza ki a gomb helyét az űrlapon"));
    aDelete = Action(this, "aDelete", QStringLiteral("Törlés"), QStringLiteral("A kiválasztott mező törlése"),
                     {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    aProperties = Action(this, "aProperties", QStringLiteral("Tulajdonságok"),
                         QStringLiteral("A kiválasztott mező tulajdonságai"),
                         {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    aTabOrder = Action(this, "aTabOrder", QStringLiteral("Sorrend beállítása..."),
                       QStringLiteral("A mezők közötti sorrend beállítása"));

    mFile = menuBar()->addMenu(QStringLiteral("&File"));
    mFile->setObjectName(QStringLiteral("mFile"));
    mFile->addActions({aNewForm, aOpen});
    mReopen = mFile->addMenu(QStringLiteral("Újranyitás"));
    mReopen->setObjectName(QStringLiteral("mReopen"));
    mFile->addActions({aSave, aSaveAs});
    mFile->addSeparator();
    mFile->addAction(aExit);
    connect(mFile, &QMenu::aboutToShow, this, &TfrmFormEd::BuildReopenMenu);
    mFields = menuBar()->addMenu(QStringLiteral("Mezők"));
    mFields->setObjectName(QStringLiteral("mFields"));
    mFields->addActions({aNewField, aNewButton, aDelete, aProperties});
    mFields->addSeparator();
    mFields->addAction(aTabOrder);

    tbMain = addToolBar(QStringLiteral("Eszköztár"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->addActions({aNewForm, aOpen, aSave});
    tbMain->addSeparator();
    tbMain->addActions({aNewField, aProperties, aDelete, aTabOrder});

    pmCanvas = new QMenu(this);
    pmCanvas->setObjectName(QStringLiteral("pmCanvas"));
    pmCanvas->addActions({aNewField, aTabOrder});
    pmCanvas->addSeparator();
    pmCanvas->addActions({aNewForm, aOpen, aSave, aSaveAs});
    pmField = new QMenu(this);
    pmField->setObjectName(QStringLiteral("pmField"));
    pmField->addActions({aDelete, aProperties});
    Canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both branches end a placing that is under way, the first one through SelectField, so the
    // cross and the placing cursor are gone before the menu opens.
    connect(Canvas, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int field = Canvas->FieldAt(at);
        if (field >= 0) {
            SelectField(field);
            pmField->popup(Canvas->mapToGlobal(at));
        } else {
            SetPlacing(false);
            pmCanvas->popup(Canvas->mapToGlobal(at));
        }
    });

    connect(aNewForm, &QAction::triggered, this, &TfrmFormEd::NewForm);
    connect(aOpen, &QAction::triggered, this, &TfrmFormEd::Open);
    connect(aSave, &QAction::triggered, this, &TfrmFormEd::Save);
    connect(aSaveAs, &QAction::triggered, this, &TfrmFormEd::SaveAs);
    connect(aExit, &QAction::triggered, this, &TfrmFormEd::Exit);
    connect(aNewField, &QAction::triggered, this, [this] { SetPlacing(true, false); });
    connect(aNewButton, &QAction::triggered, this, [this] { SetPlacing(true, true); });
    connect(aDelete, &QAction::triggered, this, &TfrmFormEd::DeleteSelected);
    connect(aProperties, &QAction::triggered, this, &TfrmFormEd::Properties);
    connect(aTabOrder, &QAction::triggered, this, &TfrmFormEd::TabOrder);

    inspector_ = new TfrmInsp(this);
    History = ReadTaskSetting(kHistoryName, QString()).split(u'\n', Qt::SkipEmptyParts);
    resize(720, 520);
    LoadFormPlacement(this, nullptr, 0, false);
    UpdateCaption();
    UpdateActions();
    UpdateStatus();
}

// History and placement are stored here rather than on close, so they are kept whichever way the
// modal run ends and the designer object goes out of scope.
TfrmFormEd::~TfrmFormEd()
{
    WriteTaskSetting(kHistoryName, History.join(u'\n'));
    SaveFormPlacement(this, nullptr, 0, false);
}

// Refreshes the caption even if the flag keeps its value; LoadForm and SaveAs count on this to
// show the new form's name.
void TfrmFormEd::SetModified(bool on)
{
    modified_ = on;
    UpdateCaption();
}

void TfrmFormEd::UpdateCaption()
{
    if (formId_ == -1) {
        setWindowTitle(QStringLiteral("(Nincs betöltött űrlap)"));
        return;
    }
    // The two-argument arg fills both places in one pass, so a form name that itself contains %2
    // stays as typed.
    setWindowTitle(modified_ ? QStringLiteral("%1 (%2)").arg(formName_, QStringLiteral("Módosítva")) : formName_);
}

// The pointer reaches into Canvas->Fields and is good until the vector grows, shrinks or is
// replaced. An index out of range gives nullptr, which the callers take as no selection.
TFormField* TfrmFormEd::Selected() const
{
    const int index = Canvas->Selected;
    return index >= 0 && index < int(Canvas->Fields.size()) ? &Canvas->Fields[size_t(index)] : nullptr;
}

// Leaves the panels alone during placing, when the first one holds the prompt written by
// SetPlacing. SetPlacing(false) calls this again to bring the field's data back.
void TfrmFormEd::UpdateStatus()
{
    if (placing_)
        return;
    const TFormField* field = Selected();
    if (field == nullptr) {
        for (QLabel* panel : StatusPanels)
            panel->clear();
        return;
    }
    StatusPanels[0]->setText(QStringLiteral("Mező: ") + field->Caption);
    StatusPanels[1]->setText(QStringLiteral("X: %1; Y: %2").arg(field->Left).arg(field->Top));
    StatusPanels[2]->setText(Tr(QStringLiteral("rsKod=Kód")) + QStringLiteral(": ") + QString::number(field->FieldID));
}

// Reads formId_, editable_ and the selection, so it has to run after a change to one of them. A
// form already used by tasks can still be edited and saved under another name; of the actions,
// editable_ holds back just aSave.
void TfrmFormEd::UpdateActions()
{
    const bool loaded = formId_ != -1;
    const bool chosen = Selected() != nullptr;
    aSave->setEnabled(loaded && editable_);
    aSaveAs->setEnabled(loaded);
    aNewField->setEnabled(loaded);
    aNewButton->setEnabled(loaded);
    aProperties->setEnabled(chosen);
    aTabOrder->setEnabled(loaded);
    aDelete->setEnabled(loaded && chosen);
}

// An index outside the fields, such as the -1 FieldAt gives for a blank spot, clears the
// selection. The canvas takes the focus so that the keys handled in CanvasEvent arrive there.
void TfrmFormEd::SelectField(int index)
{
    SetPlacing(false);
    Canvas->Selected = index >= 0 && index < int(Canvas->Fields.size()) ? index : -1;
    Canvas->setFocus(Qt::OtherFocusReason);
    Canvas->update();
    UpdateStatus();
    UpdateActions();
}

// Does not mark the form modified: LoadForm calls it for a freshly read form, and a drag calls it
// as the mouse moves but sets the flag once, at the release. Code that edits fields has to call
// SetModified itself.
void TfrmFormEd::FieldsChanged()
{
    Canvas->Fit();
    Canvas->update();
    UpdateStatus();
    UpdateActions();
}

// FormName comes first because it can throw for a form that is gone, and the form on the canvas
// then stays loaded. The selection and drag indexes are dropped as they belong to the old vector.
// SetModified must follow the new id and name, which the caption shows, and editable_ must be set
// before FieldsChanged updates the actions.
void TfrmFormEd::LoadForm(int32_t formId)
{
    TWaitCursor waiting;
    SetPlacing(false);
    formName_ = PPCom().Forms().FormName(formId);
    formId_ = formId;
    dragged_ = -1;
    Canvas->Fields = PPCom().Forms().LoadFormFields(formId, &stamp_);
    Canvas->Selected = -1;
    SetModified(false);
    editable_ = PPCom().Forms().IsFormUnused(formId);
    PushRecentID(History, formId);
    FieldsChanged();
    if (!editable_)
        PrfStd().ShowMsg(QStringLiteral("Az űrlapot már hozzárendelték egy vagy több feladathoz,") + u'\r'
                         + QStringLiteral("ezért a módosításokat csak más néven mentheti el"));
}

// True when the work may be dropped: at once for an unmodified form, otherwise if the user agrees.
bool TfrmFormEd::ConfirmDiscard()
{
    return !modified_
           || PrfStd().ConfirmText(
               QStringLiteral("Az űrlapon végzett módosításokat nem mentette el. Biztosan be akarja zárni?"));
}

// A name of nothing but spaces counts as a cancel: it is empty after trimming, and the callers
// stop before creating anything.
bool TfrmFormEd::AskFormName(QString& name)
{
    TXDialog dialog;
    dialog.FormCaption = QStringLiteral("Űrlap");
    dialog.Caption = QStringLiteral("Űrlap neve:");
    dialog.MaxLength = 40;
    if (!dialog.Execute())
        return false;
    name = dialog.Text.trimmed();
    return !name.isEmpty();
}

void TfrmFormEd::NewForm()
{
    if (!ConfirmDiscard())
        return;
    QString name;
    if (!AskFormName(name))
        return;
    TWaitCursor waiting;
    // The new form gets its id before it has been edited, and from there takes the same path as an
    // opened one, history entry included.
    LoadForm(PPCom().NewForm(name, 0));
}

void TfrmFormEd::Open()
{
    if (!ConfirmDiscard())
        return;
    int32_t formId = -1;
    if (TfrmOpenForm::Execute(formId, this))
        LoadForm(formId);
}

void TfrmFormEd::Save()
{
    // Repeats the condition UpdateActions puts on aSave, so a direct call cannot overwrite a form
    // that tasks already use.
    if (formId_ == -1 || !editable_)
        return;
    TWaitCursor waiting;
    PPCom().Forms().SaveFormFields(formId_, Canvas->Fields, &stamp_);
    SetModified(false);
    UpdateStatus();
}

// Does not ask for editable_, as this is how changes to a form in use are kept. The designer then
// carries on with the copy under its new id and name, and editable_ turns true because no task has
// been given the new form yet.
void TfrmFormEd::SaveAs()
{
    if (formId_ == -1)
        return;
    QString name;
    if (!AskFormName(name))
        return;
    TWaitCursor waiting;
    formId_ = PPCom().Forms().SaveFormAs(name, 0, Canvas->Fields, stamp_);
    formName_ = PPCom().Forms().FormName(formId_);
    SetModified(false);
    PushRecentID(History, formId_);
    editable_ = true;
    UpdateActions();
    UpdateStatus();
}

// Esc comes here through the shortcut of aExit: during a placing it gives that up, otherwise it
// closes the window by way of closeEvent and its question.
void TfrmFormEd::Exit()
{
    if (placing_)
        SetPlacing(false);
    else
        close();
}

void TfrmFormEd::closeEvent(QCloseEvent* event)
{
    if (ConfirmDiscard())
        event->accept();
    else
        event->ignore();
}

// Switching off twice does nothing, but switching on again goes through, so a placing begun for a
// button can be turned into one for a field from the tool bar. Without a loaded form placing does
// not start.
void TfrmFormEd::SetPlacing(bool on, bool button)
{
    if (on && formId_ == -1)
        return;
    if (on == placing_ && !on)
        return;
    placing_ = on;
    TFormCanvas& content = *Canvas;
    if (on) {
        placeButton_ = button;
        content.setCursor(Qt::DragMoveCursor);
        StatusPanels[0]->setText(
            QStringLiteral("Válassza ki az új mező helyét az űrlapon, vagy nyomja meg az Esc billentyűt a visszavonáshoz"));
        StatusPanels[1]->clear();
        StatusPanels[2]->clear();
        // The keyboard's place: a cross the arrows move.
        if (marker_ == nullptr || marker_->parentWidget() != &content) {
            auto* marker = new QLabel(QStringLiteral("+"), &content);
            marker->setObjectName(QStringLiteral("lbPlace"));
            marker->setAttribute(Qt::WA_TransparentForMouseEvents);
            marker_ = marker;
        }
        // placingPoint_ keeps its value between placings, so the cross starts where the last field
        // was placed or the arrows left it. The offset moves the label up and left to bring the
        // cross itself near the point.
        marker_->move(placingPoint_ - QPoint(4, 8));
        marker_->show();
        marker_->raise();
        content.setFocus(Qt::OtherFocusReason);
    } else {
        content.unsetCursor();
        if (marker_ != nullptr && marker_->parentWidget() == &content)
            marker_->hide();
    }
    mFile->setEnabled(!on);
    mFields->setEnabled(!on);
    UpdateStatus();
}

// Keeps the point on the canvas: from x = 4 a step of -8 ends at 0, and the far limit is width -
// 1, the last column. The area scrolls along, so the cross can be driven past the visible part.
void TfrmFormEd::MovePlacingPoint(int dx, int dy)
{
    QWidget& content = *Canvas;
    placingPoint_.setX(std::clamp(placingPoint_.x() + dx, 0, content.width() - 1));
    placingPoint_.setY(std::clamp(placingPoint_.y() + dy, 0, content.height() - 1));
    if (marker_ != nullptr && marker_->parentWidget() == &content)
        marker_->move(placingPoint_ - QPoint(4, 8));
    sbForm->ensureVisible(placingPoint_.x(), placingPoint_.y());
}

// Serves the click, Enter and the double click. Placed runs while the field is still a local, so a
// derived designer settles its kind before it is stored. SelectField has to follow the push, since
// it turns an index not yet in the vector into -1. The returned pointer holds until Fields next
// changes size.
TFormField* TfrmFormEd::PlaceField(const QPoint& at)
{
    if (formId_ == -1)
        return nullptr;
    TFormField field = placeButton_ ? TFormField::NewButton() : TFormField::NewEdit();
    field.Left = at.x();
    field.Top = at.y();
    placingPoint_ = at;
    SetPlacing(false);
    Placed(field);
    Canvas->Fields.push_back(std::move(field));
    SelectField(int(Canvas->Fields.size()) - 1);
    SetModified(true);
    FieldsChanged();
    return &Canvas->Fields.back();
}

// A hook for derived designers; here the field keeps what NewEdit or NewButton gave it.
void TfrmFormEd::Placed(TFormField&) {}

// Stops at the left and top edge, so a field at 3 moved by -8 lands on 0. There is no limit to the
// right or downwards, because FieldsChanged grows the canvas.
void TfrmFormEd::MoveSelected(int dx, int dy)
{
    TFormField* field = Selected();
    if (field == nullptr)
        return;
    field->Left = std::max(0, field->Left + dx);
    field->Top = std::max(0, field->Top + dy);
    SetModified(true);
    FieldsChanged();
}

bool TfrmFormEd::EditField(TFormField& field) { return inspector_->Execute(field); }

bool TfrmFormEd::EditButton(TFormField& button) { return ExecuteButtonProperties(button, this); }

void TfrmFormEd::Properties()
{
    TFormField* field = Selected();
    if (field == nullptr)
        return;
    // The dialog works on the field in the vector, not on a copy, so after a true answer just the
    // flag and the view are left to bring up to date.
    if (field->Kind == fkButton ? EditButton(*field) : EditField(*field)) {
        SetModified(true);
        FieldsChanged();
    }
}

void TfrmFormEd::DeleteSelected()
{
    if (formId_ == -1 || Selected() == nullptr)
        return;
    Canvas->Fields.erase(Canvas->Fields.begin() + Canvas->Selected);
    Canvas->Selected = -1;
    // Ctrl is held during a drag, so Ctrl+Delete can arrive in the middle of one; a drag index
    // left standing would then mean another field or lie past the end.
    dragged_ = -1;
    SetModified(true);
    FieldsChanged();
}

void TfrmFormEd::TabOrder()
{
    if (formId_ == -1)
        return;
    if (EditTabOrder(Canvas->Fields, Canvas->Selected, this)) {
        SetModified(true);
        FieldsChanged();
    }
}

// Runs when the File menu is about to open, so names are read afresh. A history of "12", "x" and
// "7" with form 7 gone leaves just "12", both in the menu and in what the destructor stores. The
// items are children of mReopen, which lets clear() delete those of the previous round.
void TfrmFormEd::BuildReopenMenu()
{
    mReopen->clear();
    QStringList kept;
    QList<QAction*> items;
    for (const QString& entry : History) {
        bool number = false;
        const int32_t id = entry.toInt(&number);
        if (!number)
            continue;
        QString name;
        try {
            name = PPCom().Forms().FormName(id);
        } catch (const Exception&) {
            continue;  // a form no longer there leaves the history
        }
        kept << entry;
        auto* item = new QAction(name, mReopen);
        item->setObjectName(QStringLiteral("aReopen%1").arg(id));
        connect(item, &QAction::triggered, this, [this, id] {
            if (ConfirmDiscard())
                LoadForm(id);
        });
        items << item;
    }
    History = kept;
    mReopen->addActions(items);
    mReopen->setEnabled(!items.isEmpty());
}

bool TfrmFormEd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Canvas && CanvasEvent(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// True means the event is used up and the canvas does not get it; false leaves it to the usual
// handling. Presses and keys look at placing_ first, since they mean something else during a
// placing.
bool TfrmFormEd::CanvasEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (placing_) {
            if (mouse->button() != Qt::LeftButton)
                return false;
            PlaceField(at);
            return true;
        }
        const int field = Canvas->FieldAt(at);
        SelectField(field);
        if (field >= 0 && mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
            // Ctrl + the mouse drags the field.
            const TFormField& dragged = Canvas->Fields[size_t(field)];
            dragged_ = field;
            // Remembers where inside the field it was grabbed, so its corner does not jump to the
            // pointer. A field at (100, 40) grabbed at (110, 45) gives (10, 5), and with the mouse
            // at (150, 65) it lands at (140, 60).
            dragOffset_ = at - QPoint(dragged.Left, dragged.Top);
            Canvas->setCursor(Qt::DragMoveCursor);
        }
        return true;
    }
    case QEvent::MouseMove: {
        if (dragged_ < 0)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint() - dragOffset_;
        TFormField& field = Canvas->Fields[size_t(dragged_)];
        field.Left = std::max(0, at.x());
        field.Top = std::max(0, at.y());
        FieldsChanged();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (dragged_ < 0)
            return false;
        Canvas->unsetCursor();
        dragged_ = -1;
        SetModified(true);
        UpdateStatus();
        return true;
    case QEvent::MouseButtonDblClick: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A double click on a blank spot places a field without the placing mode; over a field it
        // is passed on, so no second one is stacked there by accident.
        if (formId_ == -1 || placing_ || Canvas->FieldAt(at) >= 0)
            return false;
        PlaceField(at);
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (placing_) {
            // Eight pixels by default and one with Shift, the reverse of moving a selected field
            // below.
            const int step = key->modifiers() & Qt::ShiftModifier ? 1 : 8;
            switch (key->key()) {
            case Qt::Key_Left: MovePlacingPoint(-step, 0); return true;
            case Qt::Key_Right: MovePlacingPoint(step, 0); return true;
            case Qt::Key_Up: MovePlacingPoint(0, -step); return true;
            case Qt::Key_Down: MovePlacingPoint(0, step); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: PlaceField(placingPoint_); return true;
            default: return false;
            }
        }
        const int count = int(Canvas->Fields.size());
        // Tab walks the fields in their tab order, as on the task page.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && count > 0) {
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            const int from = Canvas->Selected;
            // Going back adds count - 1 so that the remainder cannot turn negative: of five
            // fields, 0 goes back to (0 + 4) % 5 = 4, and 4 goes on to 5 % 5 = 0. With nothing
            // selected, Tab starts at the first and Shift+Tab at the last. Using up the key keeps
            // Qt from moving the focus off the canvas.
            SelectField(from < 0 ? (back ? count - 1 : 0) : (from + (back ? count - 1 : 1)) % count);
            return true;
        }
        // Ctrl + an arrow moves the field a pixel, with Shift eight.
        if (!(key->modifiers() & Qt::ControlModifier) || Selected() == nullptr)
            return false;
        const int step = key->modifiers() & Qt::ShiftModifier ? 8 : 1;
        switch (key->key()) {
        case Qt::Key_Left: MoveSelected(-step, 0); return true;
        case Qt::Key_Right: MoveSelected(step, 0); return true;
        case Qt::Key_Up: MoveSelected(0, -step); return true;
        case Qt::Key_Down: MoveSelected(0, step); return true;
        default: return false;
        }
    }
    default:
        return false;
    }
}

// --- The project's form -------------------------------------------------------------

TfrmFormEdProject::TfrmFormEdProject(QWidget* owner) : TfrmFormEd(owner)
{
    setObjectName(QStringLiteral("frmFormEdProject"));
    // Hidden rather than deleted, because UpdateActions goes on setting these actions through
    // their members.
    for (QAction* action : {aNewForm, aOpen, aSaveAs, aNewButton})
        action->setVisible(false);
    Inspector = new TfrmInspProcejt(this);
}

// The inspector gets the project before the form is loaded, so it is set by the time a field can
// be edited. A project without a form (-1) loads nothing and leaves the designer empty.
void TfrmFormEdProject::OpenProjectForm(int32_t projectId)
{
    Inspector->SetProject(projectId);
    const int32_t formId = PPCom().ProjectForm(projectId);
    if (formId != -1)
        LoadForm(formId);
}

bool TfrmFormEdProject::EditField(TFormField& field) { return Inspector->Execute(field); }

// Refuses, which Properties takes like a cancelled dialog: nothing changes and the form is not
// marked modified.
bool TfrmFormEdProject::EditButton(TFormField&) { return false; }

// Turns the field PlaceField made into a project field with nothing linked yet, -1 in its three
// link values; caption, place and widths stay as they were.
void TfrmFormEdProject::Placed(TFormField& field)
{
    field.Kind = fkProjectField;
    field.LinkedNodeID = -1;
    field.SourceFieldID = -1;
    field.LinkedProperty = -1;
}

void ShowTaskFormEditor(QWidget* owner)
{
    TfrmFormEd designer(owner);
    ShowModalScripted(static_cast<QWidget*>(&designer));
}

void ShowProjectFormEditor(int32_t projectId, QWidget* owner)
{
    TfrmFormEdProject designer(owner);
    // Loads before the window is shown, so the message about a form already in use comes ahead of
    // the designer.
    designer.OpenProjectForm(projectId);
    ShowModalScripted(static_cast<QWidget*>(&designer));
}

} // namespace tasks
