/*
 * The form editor's main window: it drives one TUserForm from menu, toolbar and mouse, and keeps
 * the table name, the modified flag and the drag in progress. A field that is loaded or created
 * has to go through Watch, whose event filter brings its key and mouse events to eventFilter.
 * MezoProp holds the entries for the current field and reports changes through OnApplied. Loading,
 * importing and starting a new form clear the old fields before they build, and the exceptions
 * caught here end in ShowError.
 */
#include "tools/urlapszerk/TUserMain.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/userfields/FieldDefinitions.h"
#include "base/userfields/TSIOData.h"
#include "base/userfields/TUserForm.h"
#include "tools/urlapszerk/TMezoProp.h"
#include "tools/urlapszerk/UserFormDialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace urlapszerk {

namespace {

// The greatest y a drag can give a field, itself allowed.
constexpr int MaxTop = 1000;
// A tab order past every field puts a new field last.
constexpr int LastTabOrder = TUserForm::MaxFields;
const QString TextFormFilter = QStringLiteral("BORVIKA Felhasználói mezok (*.umf);;Szöveges állományok (*.txt)");

// The size is adjusted first because the centre is reckoned from it.
void CentreOn(QWidget* window, const QWidget* over)
{
    window->adjustSize();
    window->move(over->geometry().center() - window->rect().center());
}

}  // namespace

TUserMain::TUserMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("UserMain"));
    setWindowTitle(QStringLiteral("Urlap szerkeszto"));
    // Made before the properties dialog, which keeps a pointer to it.
    UfEdit = new TUserForm(this);
    UfEdit->setObjectName(QStringLiteral("UfEdit"));
    UfEdit->setTabPosition(QTabWidget::South);
    setCentralWidget(UfEdit);
    MezoProp = new TMezoProp(UfEdit, this);
    MezoProp->OnApplied = [this] { SetModified(true); };
    manager_ = new TManagerForm(this);
    manager_->hide();

    // One row per menu entry. A new menu starts wherever the title differs from the row before, so
    // the rows of one menu must stand together. A null Run closes the window and so passes through
    // closeEvent with its question.
    struct TCommand {
        const char* Menu;
        const char* Name;
        const char* Caption;
        void (TUserMain::*Run)();
    };
    const TCommand commands[] = {
        {"Űrlap", "actLoad", "Betöltés...", &TUserMain::LoadForm},
        {"Űrlap", "actSave", "Mentés", &TUserMain::SaveForm},
        {"Űrlap", "actNewText", "Új szöveges állomány", &TUserMain::NewTextForm},
        {"Űrlap", "actImport", "Imoprt szövegből...", &TUserMain::ImportText},
        {"Űrlap", "actExport", "Export szövegként ...", &TUserMain::ExportText},
        {"Űrlap", "actExit", "Kilépés", nullptr},
        {"Lap", "actNewPage", "Új lap", &TUserMain::NewPage},
        {"Lap", "actRenamePage", "Átnevezés", &TUserMain::RenamePage},
        {"Lap", "actDeletePage", "Törlés", &TUserMain::DeletePage},
        {"Mező", "actNewField", "Új mező", &TUserMain::NewField},
        {"Mező", "actCopyField", "Másolás", &TUserMain::CopyField},
        {"Mező", "actDeleteField", "Törlés", &TUserMain::DeleteField},
        {"Mező", "actProperties", "Tulajdonságok...", &TUserMain::ShowProperties},
        {"Mező", "actOrder", "Sorrend...", &TUserMain::FieldOrder},
        {"Mező", "actSnap", "Igazítás", &TUserMain::SnapFields},
        {"Mező", "actMove", "Áthelyezés", &TUserMain::MoveField},
    };
    QMenu* menu = nullptr;
    for (const TCommand& command : commands) {
        const QString title = QString::fromUtf8(command.Menu);
        if (!menu || menu->title() != title) {
            menu = menuBar()->addMenu(title);
            // Counted after the menu was added, so the names run mnu1, mnu2, mnu3.
            menu->setObjectName(QStringLiteral("mnu") + QString::number(menuBar()->actions().size()));
        }
        QAction* action = menu->addAction(QString::fromUtf8(command.Caption));
        action->setObjectName(QString::fromLatin1(command.Name));
        if (command.Run)
            connect(action, &QAction::triggered, this, command.Run);
        else
            connect(action, &QAction::triggered, this, &QWidget::close);
    }

    // Toolbar buttons 1 to 8.
    auto* tools = addToolBar(QStringLiteral("Eszközök"));
    tools->setObjectName(QStringLiteral("ToolBar"));
    const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {
        {"actLoad", QStyle::SP_DialogOpenButton},       {"actSave", QStyle::SP_DialogSaveButton},
        {"actNewField", QStyle::SP_FileIcon},           {"actProperties", QStyle::SP_FileDialogDetailedView},
        {"actOrder", QStyle::SP_FileDialogListView},    {"actCopyField", QStyle::SP_FileDialogNewFolder},
        {"actSnap", QStyle::SP_ToolBarHorizontalExtensionButton}, {"actMove", QStyle::SP_ArrowRight},
    };
    // The toolbar shares the menu's actions, so enabling one affects both places. The names must
    // match the table above, because Action returns null for an unknown one.
    for (const auto& [name, icon] : buttons) {
        QAction* action = Action(name);
        action->setIcon(style()->standardIcon(icon));
        tools->addAction(action);
    }

    for (QLabel*& panel : panels_) {
        panel = new QLabel(this);
        statusBar()->addWidget(panel, 1);
    }
    panels_[0]->setObjectName(QStringLiteral("pnlStatus1"));
    panels_[1]->setObjectName(QStringLiteral("pnlFieldName"));
    panels_[2]->setObjectName(QStringLiteral("pnlModified"));

    // Keeps the property entries and the status line on the field that has the focus, whether or
    // not the properties window is open.
    UfEdit->OnFieldEnter = [this](TSuperIO* field) {
        MezoProp->TakeField(field);
        if (const TSIOData* data = SIODataOf(field))
            panels_[1]->setText(QStringLiteral("Mezőnév: ") + QString::fromLatin1(data->Azon));
    };
    UfEdit->OnMouseDown = [this](TSuperIO* field, QMouseEvent* event) {
        if (event->button() != Qt::LeftButton)
            return;
        field->Activate();
        dragged_ = field;
        // The distance from the field's corner to the mouse, so the field does not jump when a
        // drag begins. A field at (30, 40) pressed at (500, 400) keeps (470, 360); the mouse at
        // (510, 405) then puts it at (40, 45).
        dragStart_ = event->globalPosition().toPoint() - field->pos();
    };
    // Page and field commands stay off until a form is loaded or started.
    EnableFormCommands(false);
}

TUserMain::~TUserMain()
{
    // An override cursor belongs to the application and would outlive this window.
    ShowDragCursor(false);
}

QAction* TUserMain::Action(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name));
}

// The actions are switched as well as the menus, because a disabled menu would leave their toolbar
// buttons working.
void TUserMain::EnableFormCommands(bool value)
{
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("Lap") || menu->title() == QStringLiteral("Mező"))
            menu->setEnabled(value);
    for (const char* name : {"actNewField", "actProperties", "actOrder", "actCopyField", "actSnap", "actMove",
                             "actNewPage", "actRenamePage", "actDeletePage", "actDeleteField"})
        Action(name)->setEnabled(value);
}

// Sets flag and status text together; closeEvent goes by the flag.
void TUserMain::SetModified(bool value)
{
    modified_ = value;
    panels_[2]->setText(value ? QStringLiteral("Módosított") : QString());
}

void TUserMain::ShowError(const QString& text)
{
    PrfStd().MessageBox(text, mtError, mbOK, 0);
}

// A disabled control would get no mouse or key events. Only the parts that exist at the time of
// the call are covered.
void TUserMain::Watch(TSuperIO* field)
{
    field->setEnabled(true);
    // The parts of the control take the presses as well.
    field->installEventFilter(this);
    for (QWidget* part : field->findChildren<QWidget*>())
        part->installEventFilter(this);
}

void TUserMain::PrepareFields()
{
    for (TSuperIO* field : UfEdit->FieldsInNumberOrder())
        Watch(field);
    if (TSuperIO* first = UfEdit->GetField(0))
        first->Activate();
}

// Cancelling the folder choice changes nothing. Once a folder is taken, the old fields and the
// table name are gone, even if the form chooser is then cancelled.
void TUserMain::LoadForm()
{
    QString folder = PrgIni().DataDir;
    if (!PrfStd().SelectFolder(QStringLiteral("Cég mappa"), PrgIni().RootDir, folder))
        return;
    // The folder is kept with a closing slash, added only where it is missing.
    PrgIni().DataDir = folder.endsWith(u'/') ? folder : folder + u'/';
    UfEdit->ClearFields();
    table_.clear();
    TUserFormOpen chooser(this);
    CentreOn(&chooser, this);
    if (ShowModalScripted(&chooser) == QDialog::Accepted) {
        table_ = TableOfChoice(chooser.Choice());
        try {
            // An empty name loads nothing. As after a failed load, the commands are then enabled
            // and a page is asked for if there is none.
            if (!table_.isEmpty())
                UfEdit->LoadUserFormDefinition(table_);
        } catch (const Exception& error) {
            ShowError(error.Message());
        }
        EnableFormCommands(true);
        if (UfEdit->count() == 0)
            NewPage();
    }
    PrepareFields();
    // Has to come last: NewPage above may have set the flag, and a form just loaded counts as
    // unchanged.
    SetModified(false);
}

void TUserMain::SaveForm()
{
    try {
        UfEdit->SaveToFieldDef(table_);
    } catch (const Exception& error) {
        ShowError(error.Message());
        // Leaves before the flag is cleared, so closing after a failed save still asks.
        return;
    }
    SetModified(false);
}

// Starts a form with no table behind it and one unnamed page. ImportTextFile uses it to clear the
// way for the imported fields.
void TUserMain::NewTextForm()
{
    UfEdit->ClearFields();
    table_.clear();
    UfEdit->AddPage(QString());
    EnableFormCommands(true);
}

void TUserMain::ImportText()
{
    QFileDialog dialog(this, QStringLiteral("Imoprt szövegből..."), QString(), TextFormFilter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("umf"));
    if (ShowModalScripted(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ImportTextFile(dialog.selectedFiles().first());
}

// The file is opened before anything is cleared, so one that can't be read leaves the form on
// screen as it was.
void TUserMain::ImportTextFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Az állomány nem nyitható meg: %1").arg(fileName));
        return;
    }
    NewTextForm();
    // Collects the definitions that were turned down. The others are still built, and the message
    // comes at the end, when the form is ready to use.
    QStringList refused;
    UfEdit->BuildTextForm(ParseCheckedFieldDefText(file.readAll(), refused));
    // A text that yields no page still leaves one to put fields on.
    if (UfEdit->count() == 0)
        UfEdit->AddPage(QString());
    PrepareFields();
    if (!refused.isEmpty())
        ShowError(QStringLiteral("Kimaradt hibás mezők (%1):\n%2").arg(fileName, refused.join(u'\n')));
}

void TUserMain::ExportText()
{
    QFileDialog dialog(this, QStringLiteral("Export szövegként ..."), QString(), TextFormFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets this one.
    dialog.setDefaultSuffix(QStringLiteral("umf"));
    if (ShowModalScripted(&dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ExportTextFile(dialog.selectedFiles().first());
}

// An export leaves the modified flag alone, so it does not count as saving.
void TUserMain::ExportTextFile(const QString& fileName)
{
    try {
        UfEdit->ExportToText(fileName);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

// The name goes in as the preset and is replaced only when the dialog is accepted.
bool TUserMain::AskPageName(QString& name)
{
    TOneValueDialog dialog(QStringLiteral("Lap név megadás"), QStringLiteral("Név:"), 20, {}, this);
    dialog.SetValue(name);
    CentreOn(&dialog, this);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    name = dialog.Value();
    return true;
}

void TUserMain::NewPage()
{
    // Offers the current page's name as the preset, or nothing while there is no page.
    QString name = UfEdit->count() > 0 ? UfEdit->tabText(UfEdit->currentIndex()) : QString();
    if (!AskPageName(name))
        return;
    UfEdit->AddPage(name);
    SetModified(true);
}

void TUserMain::RenamePage()
{
    if (UfEdit->count() == 0)
        return;
    QString name = UfEdit->tabText(UfEdit->currentIndex());
    if (!AskPageName(name))
        return;
    UfEdit->setTabText(UfEdit->currentIndex(), name);
    SetModified(true);
}

void TUserMain::DeletePage()
{
    // The index is -1 when there are no pages.
    const int page = UfEdit->currentIndex();
    if (page < 0)
        return;
    // A page without fields is deleted without a question.
    const int fields = UfEdit->ActivePageFieldCount();
    if (fields > 0 &&
        !PrfStd().ConfirmText(QStringLiteral("Törölhető a lap és %1 mezője?").arg(fields)))
        return;
    // Removing a tab does not delete its page, so the sheet is fetched while its index is still
    // valid and deleted afterwards, together with its child widgets.
    QWidget* sheet = UfEdit->widget(page);
    UfEdit->removeTab(page);
    delete sheet;
    SetModified(true);
}

void TUserMain::NewField()
{
    // Checked before the form is asked for a field, so at the limit nothing is created or marked
    // as changed.
    if (UfEdit->GetFieldCount() >= TUserForm::MaxFields) {
        ShowError(QStringLiteral("Legfeljebb 256 mező lehet."));
        return;
    }
    if (TSuperIO* field = UfEdit->NewField(LastTabOrder)) {
        Watch(field);
        field->Activate();
        MezoProp->TakeField(field);
        SetModified(true);
    }
}

// Copies by way of the property entries: the new field is made current, the entries are filled
// from the original, and Apply writes them to the copy. Because the code is emptied, Apply stops
// after its first stage with the message. The copy then has caption, widths and place, and the
// entries still hold type, mask and styles for the next Apply.
void TUserMain::CopyField()
{
    TSuperIO* original = UfEdit->CurrentField();
    if (!original) {
        MessageBeep();
        return;
    }
    if (UfEdit->GetFieldCount() >= TUserForm::MaxFields) {
        ShowError(QStringLiteral("Legfeljebb 256 mező lehet."));
        return;
    }
    TSuperIO* copy = UfEdit->NewField(LastTabOrder);
    Watch(copy);
    copy->Activate();
    // The entries hold the original's values, whatever the focus took in.
    MezoProp->TakeField(original);
    MezoProp->edCode->clear();
    // Shifted by 10 both ways, so the copy does not hide the original: one at (30, 40) gives (40,
    // 50).
    MezoProp->edLeft->setValue(original->x() + 10);
    MezoProp->edTop->setValue(original->y() + 10);
    // The copy is current and counts as a change before the code is asked for.
    SetModified(true);
    MezoProp->Apply();
}

void TUserMain::DeleteField()
{
    if (TSuperIO* field = UfEdit->CurrentField()) {
        UfEdit->DeleteField(field);
        SetModified(true);
    }
}

void TUserMain::ShowProperties()
{
    TSuperIO* field = UfEdit->CurrentField();
    if (!field) {
        MessageBeep();
        return;
    }
    // Read again at opening, because a drag moves the field without updating the entries.
    MezoProp->TakeField(field);
    CentreOn(MezoProp, this);
    MezoProp->show();
    MezoProp->raise();
    MezoProp->activateWindow();
}

// Puts the active page's fields into a new tab order. The captions go to the dialog in the same
// order as the fields vector, since the answer comes back as positions in that list.
void TUserMain::FieldOrder()
{
    if (UfEdit->GetFieldCount() == 0) {
        MessageBeep();
        return;
    }
    std::vector<TSuperIO*> fields;
    for (int i = 0; i < UfEdit->ActivePageFieldCount(); ++i)
        fields.push_back(UfEdit->ActivePageField(i));
    // Stable, so fields with equal tab order keep the order in which the page gives them.
    std::stable_sort(fields.begin(), fields.end(), [this](const TSuperIO* a, const TSuperIO* b) {
        return UfEdit->FieldTabOrder(a) < UfEdit->FieldTabOrder(b);
    });
    QStringList captions;
    for (const TSuperIO* field : fields)
        captions << field->Caption();
    TUserFormSor order(this);
    order.SetItems(captions);
    CentreOn(&order, this);
    if (ShowModalScripted(&order) != QDialog::Accepted)
        return;
    // Each entry is the old position of the field that goes to this place: an answer of 2, 0, 1
    // makes the third field first, the first one second and the second one last.
    const QList<int> chosen = order.Order();
    for (int place = 0; place < chosen.size(); ++place)
        UfEdit->SetFieldTabOrder(fields[static_cast<size_t>(chosen[place])], place);
    SetModified(true);
}

void TUserMain::SnapFields()
{
    if (!UfEdit->CurrentField()) {
        MessageBeep();
        return;
    }
    // Goes over the whole list, although a current field is required to start. The integer
    // division puts each corner on a grid of 11 shifted by 6: an x of 25 becomes 22 + 6 = 28, and
    // 28 stays 28, so snapping again moves nothing.
    for (TSuperIO* field : UfEdit->FieldsInNumberOrder())
        field->move(field->x() / 11 * 11 + 6, field->y() / 11 * 11 + 6);
    SetModified(true);
}

void TUserMain::MoveField()
{
    TSuperIO* field = UfEdit->CurrentField();
    if (!field) {
        MessageBeep();
        return;
    }
    QStringList pages;
    for (int page = 0; page < UfEdit->count(); ++page)
        pages << UfEdit->tabText(page);
    TOneValueDialog dialog(QStringLiteral("Mezo áthelyezés"), QStringLiteral("Áthelyezés ide:"), 20, pages, this);
    CentreOn(&dialog, this);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    // The pages were listed in tab order, so the chosen position is the page index.
    const int target = dialog.cbValue->currentIndex();
    // The field is rebuilt from its own record on the target page, so that
    // mask, style and entry kind go with it; it keeps its number.
    TFieldDef record{};
    // Number and record are taken before DeleteField, after which the old field must not be
    // touched.
    const int number = FieldTag(field);
    UfEdit->FieldToRecord(field, number, record, table_);
    UfEdit->DeleteField(field);
    // The target page has to be in front before NewField is called, so that the field is rebuilt
    // there.
    UfEdit->setCurrentIndex(target);
    TSuperIO* moved = UfEdit->NewField(LastTabOrder);
    UfEdit->ApplyDefinition(moved, record);
    // Gives the rebuilt field its old number back in place of the one it was created with.
    SetFieldTag(moved, number);
    Watch(moved);
    moved->Activate();
    SetModified(true);
}

// Override cursors are stacked, so each one set needs exactly one restore. The comparison ensures
// that, also when a held Ctrl repeats its key press.
void TUserMain::ShowDragCursor(bool value)
{
    if (value == dragCursor_)
        return;
    dragCursor_ = value;
    if (value)
        QGuiApplication::setOverrideCursor(Qt::DragMoveCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// Called from the window's own key handlers and from eventFilter, because a field with the focus
// gets the keys first. Seeing the same key twice does no harm, as ShowDragCursor ignores a
// repeated state.
void TUserMain::TakeControlKey(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        ShowDragCursor(event->type() == QEvent::KeyPress);
}

void TUserMain::keyPressEvent(QKeyEvent* event)
{
    TakeControlKey(event);
    QMainWindow::keyPressEvent(event);
}

void TUserMain::keyReleaseEvent(QKeyEvent* event)
{
    TakeControlKey(event);
    QMainWindow::keyReleaseEvent(event);
}

void TUserMain::changeEvent(QEvent* event)
{
    // A Ctrl let go in another window is never seen here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        ShowDragCursor(false);
    QMainWindow::changeEvent(event);
}

// Carries on the drag that OnMouseDown began. Only a move that drags is consumed; keys and
// releases go on to the field's parts, which still need them.
bool TUserMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        TakeControlKey(static_cast<QKeyEvent*>(event));
    } else if (event->type() == QEvent::MouseMove && dragged_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const QPoint to = mouse->globalPosition().toPoint() - dragStart_;
            // Stops at the left and top edges and at MaxTop, with no limit to the right: a target
            // of (-5, 1200) gives (0, 1000).
            dragged_->move(std::max(0, to.x()), std::clamp(to.y(), 0, MaxTop));
            // Tells a drag from a click, so that the release rounds the left edge only after a
            // real move: 47 becomes 40.
            dragMoved_ = true;
            SetModified(true);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && dragged_) {
        // The left edge goes down to a multiple of 10 when a drag ends; a
        // click leaves the field where it is.
        if (dragMoved_)
            dragged_->move(dragged_->x() / 10 * 10, dragged_->y());
        // The release of any button ends the drag, and the next press starts again as a click.
        dragged_ = nullptr;
        dragMoved_ = false;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Asks only when there are unsaved changes. A refusal ignores the event, which keeps the window
// open with the form intact.
void TUserMain::closeEvent(QCloseEvent* event)
{
    if (modified_ && !PrfStd().ConfirmText(QStringLiteral("Mentés nélkül kilép?"))) {
        event->ignore();
        return;
    }
    MezoProp->hide();
    event->accept();
}

}  // namespace urlapszerk
