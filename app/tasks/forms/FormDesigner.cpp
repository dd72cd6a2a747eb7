#include "app/tasks/forms/FormDesigner.h"

#include "app/tasks/data/PPForms.h"
#include "app/tasks/data/TPPCom.h"
#include "app/tasks/data/TaskSettings.h"
#include "app/tasks/forms/FieldDialogs.h"
#include "base/containers/TXDialog.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/helpers/WindowOps.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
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

const QString kHistoryName = QStringLiteral("PPHistory");

QAction* Action(QWidget* owner, const char* name, const QString& caption, const QString& hint,
                const QList<QKeySequence>& keys = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    // A hint is short|long: the tool tip and the status text.
    const qsizetype bar = hint.indexOf(u'|');
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    action->setShortcuts(keys);
    // Reached by their keys also while the menus are disabled.
    owner->addAction(action);
    return action;
}

QWidget& CanvasContent(QScrollArea& box)
{
    if (box.widget() == nullptr) {
        auto* content = new QWidget;
        content->resize(1200, 900);
        box.setWidget(content);
    }
    return *box.widget();
}

} // namespace

TfrmFormEd::TfrmFormEd(QWidget* owner) : QMainWindow(owner)
{
    setObjectName(QStringLiteral("frmFormEd"));
    setWindowModality(Qt::ApplicationModal);
    sbForm = new QScrollArea(this);
    sbForm->setObjectName(QStringLiteral("sbForm"));
    QWidget& content = CanvasContent(*sbForm);
    content.setObjectName(QStringLiteral("sbFormContent"));
    content.setFocusPolicy(Qt::StrongFocus);
    content.installEventFilter(this);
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
    content.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&content, &QWidget::customContextMenuRequested, this, [this, &content](const QPoint& at) {
        SetPlacing(false);
        pmCanvas->popup(content.mapToGlobal(at));
    });
    pmField = new QMenu(this);
    pmField->setObjectName(QStringLiteral("pmField"));
    pmField->addActions({aDelete, aProperties});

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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });

    inspector_ = new TfrmInsp(this);
    History = ReadTaskSetting(kHistoryName, QString()).split(u'\n', Qt::SkipEmptyParts);
    resize(720, 520);
    LoadFormPlacement(this, nullptr, 0, false);
    UpdateCaption();
    UpdateActions();
    UpdateStatus();
}

TfrmFormEd::~TfrmFormEd()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    WriteTaskSetting(kHistoryName, History.join(u'\n'));
    SaveFormPlacement(this, nullptr, 0, false);
}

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
    const QString name = PPCom().Forms().FormName(formId_);
    setWindowTitle(modified_ ? QStringLiteral("%1 (%2)").arg(name, QStringLiteral("Módosítva")) : name);
}

void TfrmFormEd::UpdateStatus()
{
    if (placing_)
        return;
    QWidget* control = selected_;
    const TFieldTag* tag = FieldTagOf(control);
    if (control == nullptr || tag == nullptr) {
        for (QLabel* panel : StatusPanels)
            panel->clear();
        return;
    }
    StatusPanels[0]->setText(QStringLiteral("Mező: ") + TPPForms::GetFieldControlCaption(*control));
    StatusPanels[1]->setText(QStringLiteral("X: %1; Y: %2").arg(control->x()).arg(control->y()));
    StatusPanels[2]->setText(Tr(QStringLiteral("rsKod=Kód")) + QStringLiteral(": ") + QString::number(tag->FieldID));
}

void TfrmFormEd::UpdateActions()
{
    const bool loaded = formId_ != -1;
    const bool chosen = selected_ != nullptr;
    aSave->setEnabled(loaded && editable_);
    aSaveAs->setEnabled(loaded);
    aNewField->setEnabled(loaded);
    aNewButton->setEnabled(loaded);
    aProperties->setEnabled(chosen);
    aTabOrder->setEnabled(loaded);
    aDelete->setEnabled(loaded && chosen);
}

QWidget* TfrmFormEd::FieldControlOf(QObject* object) const
{
    QWidget* content = sbForm->widget();
    for (auto* widget = qobject_cast<QWidget*>(object); widget != nullptr; widget = widget->parentWidget()) {
        if (widget->parentWidget() == content)
            return FieldTagOf(widget) != nullptr ? widget : nullptr;
    }
    return nullptr;
}

void TfrmFormEd::FocusChanged(QWidget* now)
{
    if (now == nullptr || now->window() != this)
        return;
    QWidget* control = FieldControlOf(now);
    if (control != nullptr)
        SetPlacing(false);
    selected_ = control;
    UpdateStatus();
    UpdateActions();
}

void TfrmFormEd::SelectControl(QWidget* control)
{
    SetPlacing(false);
    selected_ = control;
    if (control != nullptr)
        control->setFocus(Qt::OtherFocusReason);
    UpdateStatus();
    UpdateActions();
}

void TfrmFormEd::HookControl(QWidget* control)
{
    QList<QWidget*> parts = control->findChildren<QWidget*>();
    parts.prepend(control);
    for (QWidget* part : parts) {
        part->installEventFilter(this);
        part->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(part, &QWidget::customContextMenuRequested, this, [this, control] {
            SelectControl(control);
            pmField->popup(QCursor::pos());
        });
    }
}

void TfrmFormEd::LoadForm(int32_t formId)
{
    TWaitCursor waiting;
    SetPlacing(false);
    formId_ = formId;
    selected_ = nullptr;
    stamp_ = PPCom().Forms().LoadFormControls(
        formId, *sbForm, [this](QObject*, QWidget* control) { HookControl(control); }, this);
    SetModified(false);
    editable_ = PPCom().Forms().IsFormUnused(formId);
    PushRecentID(History, formId);
    UpdateActions();
    UpdateStatus();
    if (!editable_)
        PrfStd().ShowMsg(QStringLiteral("Az űrlapot már hozzárendelték egy vagy több feladathoz,") + u'\r'
                         + QStringLiteral("ezért a módosításokat csak más néven mentheti el"));
}

bool TfrmFormEd::ConfirmDiscard()
{
    return !modified_
           || PrfStd().ConfirmText(
               QStringLiteral("Az űrlapon végzett módosításokat nem mentette el. Biztosan be akarja zárni?"));
}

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
    if (formId_ == -1 || !editable_)
        return;
    TWaitCursor waiting;
    PPCom().Forms().SaveFormControls(formId_, *sbForm, &stamp_);
    SetModified(false);
    UpdateStatus();
}

void TfrmFormEd::SaveAs()
{
    if (formId_ == -1)
        return;
    QString name;
    if (!AskFormName(name))
        return;
    TWaitCursor waiting;
    formId_ = PPCom().Forms().SaveFormAs(name, 0, *sbForm, stamp_);
    SetModified(false);
    PushRecentID(History, formId_);
    editable_ = true;
    UpdateActions();
    UpdateStatus();
}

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

void TfrmFormEd::SetPlacing(bool on, bool button)
{
    if (on && formId_ == -1)
        return;
    if (on == placing_ && !on)
        return;
    placing_ = on;
    QWidget& content = CanvasContent(*sbForm);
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

void TfrmFormEd::MovePlacingPoint(int dx, int dy)
{
    QWidget& content = CanvasContent(*sbForm);
    placingPoint_.setX(std::clamp(placingPoint_.x() + dx, 0, content.width() - 1));
    placingPoint_.setY(std::clamp(placingPoint_.y() + dy, 0, content.height() - 1));
    if (marker_ != nullptr && marker_->parentWidget() == &content)
        marker_->move(placingPoint_ - QPoint(4, 8));
    sbForm->ensureVisible(placingPoint_.x(), placingPoint_.y());
}

QWidget* TfrmFormEd::PlaceControl(const QPoint& at)
{
    if (formId_ == -1)
        return nullptr;
    const auto hook = [this](QObject*, QWidget* control) { HookControl(control); };
    QWidget* control = placeButton_ ? static_cast<QWidget*>(TPPForms::CreateFieldButton(*sbForm, hook, this))
                                    : static_cast<QWidget*>(TPPForms::CreateFieldEdit(*sbForm, hook, this));
    control->move(at);
    placingPoint_ = at;
    SetPlacing(false);
    Placed(control);
    SelectControl(control);
    SetModified(true);
    UpdateStatus();
    return control;
}

void TfrmFormEd::Placed(QWidget*) {}

void TfrmFormEd::MoveSelected(int dx, int dy)
{
    if (selected_ == nullptr)
        return;
    selected_->move(std::max(0, selected_->x() + dx), std::max(0, selected_->y() + dy));
    SetModified(true);
    UpdateStatus();
}

bool TfrmFormEd::EditField(TSuperIO& field) { return inspector_->Execute(field); }

bool TfrmFormEd::EditButton(TXButton& button) { return ExecuteButtonProperties(button, this); }

void TfrmFormEd::Properties()
{
    QWidget* control = selected_;
    if (control == nullptr)
        return;
    bool changed = false;
    if (auto* field = qobject_cast<TSuperIO*>(control))
        changed = EditField(*field);
    else if (auto* button = qobject_cast<TXButton*>(control))
        changed = EditButton(*button);
    if (changed) {
        SetModified(true);
        UpdateStatus();
    }
}

void TfrmFormEd::DeleteSelected()
{
    if (formId_ == -1 || selected_ == nullptr)
        return;
    QWidget* control = selected_;
    selected_ = nullptr;
    delete control;
    SetModified(true);
    UpdateActions();
    UpdateStatus();
}

void TfrmFormEd::TabOrder()
{
    if (formId_ == -1)
        return;
    if (EditTabOrder(*sbForm, this)) {
        SetModified(true);
        UpdateStatus();
    }
}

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
    QWidget* content = sbForm->widget();
    if (watched == content) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (placing_ && mouse->button() == Qt::LeftButton) {
                PlaceControl(mouse->position().toPoint());
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (formId_ != -1 && !placing_) {
                PlaceControl(static_cast<QMouseEvent*>(event)->position().toPoint());
                return true;
            }
            break;
        case QEvent::KeyPress: {
            if (!placing_)
                break;
            auto* key = static_cast<QKeyEvent*>(event);
            const int step = key->modifiers() & Qt::ShiftModifier ? 1 : 8;
            switch (key->key()) {
            case Qt::Key_Left: MovePlacingPoint(-step, 0); return true;
            case Qt::Key_Right: MovePlacingPoint(step, 0); return true;
            case Qt::Key_Up: MovePlacingPoint(0, -step); return true;
            case Qt::Key_Down: MovePlacingPoint(0, step); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: PlaceControl(placingPoint_); return true;
            default: break;
            }
            break;
        }
        default:
            break;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    QWidget* control = FieldControlOf(watched);
    if (control == nullptr)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        SelectControl(control);
        if (mouse->modifiers() & Qt::ControlModifier) {
            // Ctrl + the mouse drags the control.
            dragged_ = control;
            dragOffset_ = control->mapFromGlobal(mouse->globalPosition().toPoint());
            control->setCursor(Qt::DragMoveCursor);
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (dragged_ != nullptr) {
            const QPoint at = content->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            dragged_->move(std::max(0, at.x() - dragOffset_.x()), std::max(0, at.y() - dragOffset_.y()));
            UpdateStatus();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragged_ != nullptr) {
            dragged_->unsetCursor();
            dragged_ = nullptr;
            SetModified(true);
            UpdateStatus();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        // Ctrl + an arrow moves the control a pixel, with Shift eight.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier))
            break;
        const int step = key->modifiers() & Qt::ShiftModifier ? 8 : 1;
        SelectControl(control);
        switch (key->key()) {
        case Qt::Key_Left: MoveSelected(-step, 0); return true;
        case Qt::Key_Right: MoveSelected(step, 0); return true;
        case Qt::Key_Up: MoveSelected(0, -step); return true;
        case Qt::Key_Down: MoveSelected(0, step); return true;
        default: break;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- The project's form -------------------------------------------------------------

TfrmFormEdProject::TfrmFormEdProject(QWidget* owner) : TfrmFormEd(owner)
{
    setObjectName(QStringLiteral("frmFormEdProject"));
    for (QAction* action : {aNewForm, aOpen, aSaveAs, aNewButton})
        action->setVisible(false);
    Inspector = new TfrmInspProcejt(this);
}

void TfrmFormEdProject::OpenProjectForm(int32_t projectId)
{
    Inspector->SetProject(projectId);
    const int32_t formId = PPCom().ProjectForm(projectId);
    if (formId != -1)
        LoadForm(formId);
}

bool TfrmFormEdProject::EditField(TSuperIO& field) { return Inspector->Execute(field); }

bool TfrmFormEdProject::EditButton(TXButton&) { return false; }

void TfrmFormEdProject::Placed(QWidget* control)
{
    TFieldTag* tag = FieldTagOf(control);
    tag->Kind = fkProjectField;
    tag->LinkedNodeID = -1;
    tag->SourceFieldID = -1;
    tag->LinkedProperty = -1;
    if (auto* field = qobject_cast<TSuperIO*>(control))
        TPPForms::ConfigureFieldControl(*field, fkProjectField);
}

void ShowTaskFormEditor(QWidget* owner)
{
    TfrmFormEd designer(owner);
    ShowModalScripted(static_cast<QWidget*>(&designer));
}

void ShowProjectFormEditor(int32_t projectId, QWidget* owner)
{
    TfrmFormEdProject designer(owner);
    designer.OpenProjectForm(projectId);
    ShowModalScripted(static_cast<QWidget*>(&designer));
}

} // namespace tasks
