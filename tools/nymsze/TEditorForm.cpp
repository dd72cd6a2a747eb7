/*
 * The main window of the mask editor: it opens a mask file, shows one form of it on three page
 * canvases, edits the fields and saves the form. LoadForm turns the stored fields into panels and
 * keeps the page settings in settings_, and Collect joins the two again for SaveForm. Commands act
 * on Selection, the current panel plus the bordered ones on the page shown. After most edits Modos
 * marks the form as changed, while koord and PlaceHandles bring the snapping, handles, status bar
 * and field sheet up to date. Panels belong to their canvas, so the selection must be dropped
 * before a page is cleared.
 */
#include "tools/nymsze/TEditorForm.h"

#include "app/print/PageBackground.h"
#include "base/containers/TXDialog.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/nymsze/PropertyDialogs.h"
#include "tools/nymsze/TUjMezoForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace nymsze {

namespace {

// The side of a square handle in pixels. HandlePositions subtracts it to keep the right and bottom
// handles inside the box.
constexpr int kHandle = 6;

// Every letter case of the extension: the file system tells them apart.
QString MaskFilter()
{
    QStringList patterns;
    // Each of the three low bits lowers one letter, which gives all 8 spellings: bits 0 is "WMS",
    // 5 is "wMs" and 7 is "wms".
    for (int bits = 0; bits < 8; ++bits) {
        QString ext;
        for (int i = 0; i < 3; ++i) {
            const QChar c = u"WMS"_qs[i];
            ext += bits & (1 << i) ? c.toLower() : c;
        }
        patterns << u"*."_qs + ext;
    }
    return u"BORVIKA nyomtatvány maszkok ("_qs + patterns.join(u' ') + u')';
}

// The first 30 characters, as the file keys a form.
QString FormKeyText(const QString& name)
{
    // Trimmed a second time because the cut at 30 can fall just after a space. Two names that
    // differ only beyond the 30th character give the same key.
    return name.trimmed().left(30).trimmed();
}

} // namespace

// Offsets from the box's top left corner: 0 to 3 are the corners clockwise from the top left, 4 to
// 7 the middles of the top, right, bottom and left sides. For a box of 200 by 20 the right handles
// lie at x 194 and the middle ones at x 97, the lower ones at y 14 and the side ones at y 7. The
// cursor shapes and HandleDragged rely on this order.
std::array<QPoint, 8> HandlePositions(QSize box)
{
    // An exact half goes to the even neighbour.
    const auto half = [](int length) { return int(std::nearbyint(length / 2.0)) - kHandle / 2; };
    const int w = box.width(), h = box.height();
    return {QPoint(0, 0), QPoint(w - kHandle, 0), QPoint(w - kHandle, h - kHandle), QPoint(0, h - kHandle),
            QPoint(half(w), 0), QPoint(w - kHandle, half(h)), QPoint(half(w), h - kHandle), QPoint(0, half(h))};
}

// --- handles ---

TSizeHandle::TSizeHandle(int side, QWidget* parent) : QWidget(parent), Side(side)
{
    setObjectName(u"Handle%1"_qs.arg(side));
    resize(kHandle, kHandle);
    // Indexed by side in the order of HandlePositions: opposite corners share a diagonal arrow,
    // and the side middles get a straight one.
    static const Qt::CursorShape shapes[8] = {Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                              Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeHorCursor,
                                              Qt::SizeVerCursor,   Qt::SizeHorCursor};
    setCursor(shapes[side]);
    // A handle appears only when PlaceHandles finds a current field to put it on.
    hide();
}

void TSizeHandle::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

// Global coordinates are needed because the handle moves along with the box, so local ones would
// shift under the pointer. The first signal carries the same point twice, which tells
// HandleDragged that a drag begins.
void TSizeHandle::mousePressEvent(QMouseEvent* event)
{
    from_ = event->globalPosition().toPoint();
    emit Dragged(Side, from_, from_, false);
}

void TSizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    // Movement with no left button held sends nothing, and the start point goes along each time so
    // the receiver can work with the whole distance.
    if (event->buttons() & Qt::LeftButton)
        emit Dragged(Side, from_, event->globalPosition().toPoint(), false);
}

void TSizeHandle::mouseReleaseEvent(QMouseEvent* event)
{
    // The last argument ends the drag, and only then does the editor snap the box to the grid.
    emit Dragged(Side, from_, event->globalPosition().toPoint(), true);
}

// --- the window ---

TEditorForm::TEditorForm(const QString& presetFile, QWidget* parent) : QMainWindow(parent), presetFile_(presetFile)
{
    setObjectName(u"EditorForm"_qs);
    setWindowTitle(QApplication::applicationDisplayName());
    resize(1000, 760);
    // Pages and menus come first: the enabling calls at the end need the form tabs, the named
    // actions and the font boxes to exist.
    BuildPages();
    BuildMenus();
    newField_ = new TUjMezoForm(this);
    // No file is open yet, so the list is built without a folder. OpenFile replaces it with the
    // list for the mask's own folder.
    newField_->SetFieldList(MaskFieldList(QString()));
    fieldSheet_ = new TMezoAdatForm(*this);
    // Starts with no field and no form, so little more than opening and leaving is offered.
    EnableFieldCommands(false);
    EnableFormCommands();
    Modos(false);
}

TEditorForm::~TEditorForm() = default;

// The name is the key by which Action finds the command later, so it must be unique within the
// window. An empty key or hint is left unset.
QAction* TEditorForm::AddAction(QMenu* menu, const QString& text, const char* name, const QKeySequence& key,
                                const QString& hint)
{
    auto* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    if (!hint.isEmpty())
        action->setToolTip(hint);
    return action;
}

QAction* TEditorForm::Action(const char* name) const
{
    // The search covers children at every depth, which includes actions owned by the menus. An
    // unknown name gives null, and callers use the result unchecked, so names in their lists must
    // match those given in BuildMenus.
    return findChild<QAction*>(QString::fromLatin1(name));
}

// Makes one scrollable canvas for each of the three pages, the form tabs below them and the status
// bar. A canvas reports mouse actions by signals, and the window decides what they mean for the
// selection.
void TEditorForm::BuildPages()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pages_ = new QTabWidget(central);
    pages_->setObjectName(u"PageControl"_qs);
    for (int page = 0; page < 3; ++page) {
        auto* scroll = new QScrollArea(pages_);
        scroll->setObjectName(u"ScrollBox%1"_qs.arg(page + 1));
        auto* canvas = new TPageCanvas(settings_[size_t(page)], scroll);
        canvas->SetPicture(QImage());
        scroll->setWidget(canvas);
        scrolls_[size_t(page)] = scroll;
        canvases_[size_t(page)] = canvas;
        pages_->addTab(scroll, u"%1. oldal"_qs.arg(page + 1));
        // A press beside the fields drops the selection. The commands are switched off separately
        // because Deselect leaves them as they are.
        connect(canvas, &TPageCanvas::BackgroundPressed, this, [this] {
            Deselect();
            EnableFieldCommands(false);
        });
        connect(canvas, &TPageCanvas::Pressed, this, &TEditorForm::PanelPressed);
        connect(canvas, &TPageCanvas::Released, this, &TEditorForm::PanelReleased);
        connect(canvas, &TPageCanvas::Moving, this, [this] { PlaceHandles(); });
        // The field under the pointer becomes the only one selected before the menu opens, so the
        // chosen command applies to that field.
        connect(canvas, &TPageCanvas::ContextMenuAsked, this, [this](TMaskPanel* p, QPoint at) {
            SelectPanel(p, false);
            popup_->popup(at);
        });
    }
    // A wheel notch on page 1 scrolls it by two increments.
    scrolls_[0]->viewport()->installEventFilter(this);
    // Connected after the tabs were added, since adding the first one already changes the current
    // page and PageChanged must not run yet.
    connect(pages_, &QTabWidget::currentChanged, this, &TEditorForm::PageChanged);
    forms_ = new QTabBar(central);
    forms_->setObjectName(u"FormTabs"_qs);
    forms_->setShape(QTabBar::RoundedSouth);
    connect(forms_, &QTabBar::currentChanged, this, &TEditorForm::FormTabChanged);
    layout->addWidget(pages_, 1);
    layout->addWidget(forms_);
    setCentralWidget(central);
    // One text editor and one set of eight handles serve all pages. They start on the first page's
    // canvas, and PlaceHandles moves them to the page being shown.
    fieldEdit_ = new TFieldEdit(canvases_[0]);
    // Typing into a field changes the form without passing through any command, so it has to set
    // the modified mark here.
    connect(fieldEdit_, &TFieldEdit::TextEdited, this, [this] { Modos(true); });
    for (int side = 0; side < 8; ++side) {
        handles_[size_t(side)] = new TSizeHandle(side, canvases_[0]);
        connect(handles_[size_t(side)], &TSizeHandle::Dragged, this, &TEditorForm::HandleDragged);
    }

    statusBox_ = new QLabel(this);
    statusBox_->setObjectName(u"StatusBox"_qs);
    statusBox_->setFixedWidth(200);
    statusName_ = new QLabel(this);
    statusName_->setObjectName(u"StatusName"_qs);
    statusName_->setFixedWidth(200);
    statusModified_ = new QLabel(this);
    statusModified_->setObjectName(u"StatusModified"_qs);
    statusBar()->addWidget(statusBox_);
    statusBar()->addWidget(statusName_);
    statusBar()->addWidget(statusModified_, 1);
}

// Creates each command once as a QAction. The popup menu and tool bar reuse the same objects, so
// switching an action on or off shows in all three places.
void TEditorForm::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(u"&Fájl"_qs);
    connect(AddAction(file, u"&Mentés"_qs, "actMentes", Qt::Key_F2, u"Állomány mentés"_qs), &QAction::triggered, this,
            [this] { SaveForm(CurrentFormName()); });
    connect(AddAction(file, u"Meg&nyitás"_qs, "actMegnyitas", Qt::Key_F3, u"Állomány megnyitás"_qs),
            &QAction::triggered, this, [this] { Open(false); });
    connect(AddAction(file, u"&Kilépés"_qs, "actKilepes"), &QAction::triggered, this, &QWidget::close);

    QMenu* form = menuBar()->addMenu(u"&Nyomtatvány"_qs);
    connect(AddAction(form, u"Létrehozás"_qs, "actLetrehozas"), &QAction::triggered, this, &TEditorForm::NewForm);
    connect(AddAction(form, u"Törlés"_qs, "actNyTorles"), &QAction::triggered, this, &TEditorForm::DeleteForm);
    connect(AddAction(form, u"Átnevezés"_qs, "actAtnevezes"), &QAction::triggered, this, &TEditorForm::RenameForm);
    connect(AddAction(form, u"A&datlap"_qs, "actAdatlap"), &QAction::triggered, this, &TEditorForm::PageData);

    fieldMenu_ = menuBar()->addMenu(u"&Mező"_qs);
    QMenu* m = fieldMenu_;
    // The two placing commands differ only in the flag, which PlaceField passes on and also turns
    // into the field's kind.
    connect(AddAction(m, u"Uj mező &felrakása"_qs, "actFelrakas", Qt::Key_F1, u"Új mezô felrakás"_qs),
            &QAction::triggered, this, [this] { PlaceField(true); });
    connect(AddAction(m, u"Uj mező &létrehozása"_qs, "actMezoLetrehozas", QKeySequence(Qt::SHIFT | Qt::Key_F1),
                      u"Új mezô létrehozás"_qs),
            &QAction::triggered, this, [this] { PlaceField(false); });
    connect(AddAction(m, u"Mezők &másolása"_qs, "actMasolas"), &QAction::triggered, this, &TEditorForm::CopyFields);
    connect(AddAction(m, u"Mezők &beillesztése"_qs, "actBeillesztes"), &QAction::triggered, this,
            &TEditorForm::PasteFields);
    connect(AddAction(m, u"&Törlés"_qs, "actMezoTorles", Qt::Key_Delete, u"Mezô törlés"_qs), &QAction::triggered,
            this, &TEditorForm::DeleteFields);
    connect(AddAction(m, u"Minden kiválasztása"_qs, "actMindet", QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, &TEditorForm::SelectAll);
    connect(AddAction(m, u"&Betük"_qs, "actBetuk"), &QAction::triggered, this, &TEditorForm::ChooseFont);
    connect(AddAction(m, u"&Háttérszín"_qs, "actHatterszin"), &QAction::triggered, this,
            &TEditorForm::ChooseBackground);
    // A sheet that is already open gets no show event and would not refresh itself, so it is
    // filled explicitly after being brought to the front.
    connect(AddAction(m, u"Mező a&datlap"_qs, "actMezoAdatlap"), &QAction::triggered, this, [this] {
        fieldSheet_->show();
        fieldSheet_->raise();
        fieldSheet_->JellemzoShow();
    });
    connect(AddAction(m, u"&Formátum másolás"_qs, "actFormatumMasolas"), &QAction::triggered, this,
            &TEditorForm::CopyFormat);
    connect(AddAction(m, u"Formátum al&kalmazás"_qs, "actFormatumAlkalmazas"), &QAction::triggered, this,
            &TEditorForm::ApplyFormat);
    connect(AddAction(m, u"Igazítás"_qs, "actIgazitas"), &QAction::triggered, this, &TEditorForm::AskGrid);
    connect(AddAction(m, u"Sor tulajdonságok ..."_qs, "actSorTulajdonsagok"), &QAction::triggered, this,
            &TEditorForm::SpecRows);

    popup_ = new QMenu(this);
    popup_->setObjectName(u"PopupMenu"_qs);
    // These names are looked up with Action, so the menu entries above must exist by now.
    for (const char* name : {"actBetuk", "actHatterszin", "actMezoTorles", "actMezoAdatlap", "actFormatumMasolas",
                             "actFormatumAlkalmazas"})
        popup_->addAction(Action(name));

    QToolBar* tools = addToolBar(u"Eszközök"_qs);
    tools->setObjectName(u"ToolBar"_qs);
    for (const char* name : {"actMentes", "actMegnyitas", "actFelrakas", "actMezoLetrehozas", "actMasolas",
                             "actBeillesztes", "actMezoTorles"})
        tools->addAction(Action(name));
    fontName_ = new QComboBox(tools);
    fontName_->setObjectName(u"FontName"_qs);
    fontName_->setToolTip(u"Betű típus"_qs);
    fontName_->addItems(QFontDatabase::families());  // once, at start
    fontSize_ = new QComboBox(tools);
    fontSize_->setObjectName(u"FontSize"_qs);
    fontSize_->setToolTip(u"Betű méret"_qs);
    fontSize_->setEditable(true);
    for (int size : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        fontSize_->addItem(QString::number(size));
    tools->addWidget(fontName_);
    tools->addWidget(fontSize_);
    // textActivated is sent for the user's choice only. Setting the box from SelectPanel does not
    // write the font back to the fields.
    connect(fontName_, &QComboBox::textActivated, this, [this](const QString& name) {
        ApplyToSelection([&name](TMaskPanel* p) { p->Stored.fontName = name.left(32); });
    });
    connect(fontSize_, &QComboBox::textActivated, this, [this](const QString& text) {
        // The size box can be typed into. Text that is no whole number from 1 to 255 changes
        // nothing and gives no message.
        const std::optional<int> size = NumberEntry(text, 1, 255);
        if (size)
            ApplyToSelection([size](TMaskPanel* p) { p->Stored.fontSize = *size; });
    });
}

// For the commands that need a selected field, along with the font boxes and the sheet's two
// applying buttons. Pasting is not among them: it needs an open form but no selection, so
// EnableFormCommands handles it.
void TEditorForm::EnableFieldCommands(bool enabled)
{
    for (const char* name : {"actBetuk", "actHatterszin", "actMezoTorles", "actFormatumMasolas",
                             "actFormatumAlkalmazas", "actMasolas"})
        Action(name)->setEnabled(enabled);
    fontName_->setEnabled(enabled);
    fontSize_->setEnabled(enabled);
    if (fieldSheet_) {
        fieldSheet_->BtnAlkalmaz->setEnabled(enabled);
        fieldSheet_->BtnRendben->setEnabled(enabled);
    }
}

// An empty file offers only "Létrehozás" among the form and field commands.
void TEditorForm::EnableFormCommands()
{
    const bool form = forms_->count() > 0;
    for (const char* name : {"actMentes", "actNyTorles", "actAtnevezes", "actAdatlap", "actFelrakas",
                             "actMezoLetrehozas", "actBeillesztes", "actMindet", "actMezoAdatlap", "actIgazitas",
                             "actSorTulajdonsagok"})
        Action(name)->setEnabled(form);
    // A new form needs a file to go into, but not an existing form, so this is the way out of an
    // empty file.
    Action("actLetrehozas")->setEnabled(!fileName_.isEmpty());
    pages_->setEnabled(form);
}

int TEditorForm::CurrentPage() const
{
    return pages_->currentIndex();
}

TPageCanvas* TEditorForm::Canvas(int page) const
{
    return canvases_[size_t(page)];
}

std::vector<TMaskPanel*> TEditorForm::Panels(int page) const
{
    return canvases_[size_t(page)]->Fields();
}

// The current field counts even without a border, because a field selected alone is not bordered.
// The result follows the page's field order and is a list of its own, so panels may be removed
// while walking it. Only the page shown is searched.
std::vector<TMaskPanel*> TEditorForm::Selection() const
{
    std::vector<TMaskPanel*> selection;
    for (TMaskPanel* panel : Panels(CurrentPage()))
        if (panel == current_ || panel->Bordered())
            selection.push_back(panel);
    return selection;
}

QStringList TEditorForm::FormNames() const
{
    QStringList names;
    for (int i = 0; i < forms_->count(); ++i)
        names << forms_->tabText(i);
    return names;
}

QString TEditorForm::CurrentFormName() const
{
    // With no tab the index is -1 and the name is empty. LoadForm then shows blank pages, and
    // SaveForm refuses.
    return forms_->currentIndex() < 0 ? QString() : forms_->tabText(forms_->currentIndex());
}

// The one place that sets the flag, so that the status bar can't disagree with what closing or
// changing the form will ask about.
void TEditorForm::Modos(bool modified)
{
    modified_ = modified;
    statusModified_->setText(modified ? u"Módosított"_qs : QString());
}

// --- opening and loading ---

void TEditorForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it reappears, for instance after being hidden, but the
    // first file is opened just once.
    if (activated_)
        return;
    activated_ = true;
    // The first open runs once the window is up: the file of the command
    // line, else the dialog; cancelled, the program ends.
    QTimer::singleShot(0, this, [this] {
        Deselect();
        // The dialog comes up when the preset file is missing and also when it can't be read. Only
        // if that ends without a file is the program closed.
        if (!(TMaskFile::Exists(presetFile_) && OpenFile(presetFile_)) && !Open(true)) {
            close();
            return;
        }
        emit Opened();
    });
}

// The result tells showEvent whether to go on: refusing the dialog is false, and so is declining
// or failing to create a new file during the first opening. The menu command ignores it.
bool TEditorForm::Open(bool first)
{
    QFileDialog dialog(this, u"Megnyitás"_qs);
    dialog.setObjectName(u"OpenDialog"_qs);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a new name offers a new file
    dialog.setNameFilter(MaskFilter());
    dialog.setDefaultSuffix(u"WMS"_qs);
    // The first time the dialog suggests the file given at start, later the one that is open.
    const QString preset = first ? presetFile_ : fileName_;
    if (!preset.isEmpty()) {
        const QFileInfo info(preset);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    // The dialog accepts names that don't exist, so a missing file leads to the question whether
    // to create it.
    if (!TMaskFile::Exists(path)) {
        // After the first opening this counts as handled, as the file already open simply stays.
        if (PrfStd().MessageBox(u"Új maszk állomány?"_qs, mtConfirmation, mbYes | mbNo, 0) != mrYes)
            return !first;
        try {
            // The installation's empty templates lie in "Null" beside the company folders.
            TMaskFile::Create(QFileInfo(path).absoluteDir().absoluteFilePath(u"../Null"_qs), path);
        } catch (const EBorvikaException& error) {
            PrfStd().ShowMsg(error.Message());
            return !first;
        }
    }
    OpenFile(path);
    return true;
}

// The form names are read before the window changes, so a file that fails leaves the open one with
// its tabs and fields untouched.
bool TEditorForm::OpenFile(const QString& path)
{
    QStringList forms;
    try {
        TMaskFile mask(path);
        forms = mask.Forms();
    } catch (const EBorvikaException& error) {
        PrfStd().ShowMsg(error.Message());
        return false;
    }
    fileName_ = path;
    // Only the part before the first " - " is kept. Otherwise a second opening would add its path
    // behind the previous one.
    const QString title = windowTitle().section(u" - "_qs, 0, 0);
    setWindowTitle(title + u" - "_qs + path);
    {
        // Each removal and insertion can change the current tab, and FormTabChanged would then ask
        // about saving or load a form half way through.
        const QSignalBlocker block(forms_);
        while (forms_->count() > 0)
            forms_->removeTab(0);
        for (const QString& form : forms)
            forms_->addTab(form);
        forms_->setCurrentIndex(forms.isEmpty() ? -1 : 0);
    }
    // The signals were blocked, so the shown form is recorded by hand. It is -1 for a file without
    // forms.
    shownForm_ = forms_->currentIndex();
    LoadForm(CurrentFormName());
    fieldList_ = MaskFieldList(QFileInfo(path).absolutePath());
    // The list depends on the mask's folder, so each opened file gives the field dialog a new one.
    newField_->SetFieldList(fieldList_);
    EnableFormCommands();
    return true;
}

// Resets both halves of a page, its panels and its settings. Callers must drop the selection
// first, since current_ would otherwise point to a removed panel.
void TEditorForm::ClearPage(int page)
{
    canvases_[size_t(page)]->Clear();
    settings_[size_t(page)] = TMaskPage{};
}

// Replaces all three pages by those of one form. The selection goes first because its panels are
// about to be cleared. An error while opening the file gives blank pages, and one while reading a
// page leaves just that page empty. The modified mark is left to the callers.
void TEditorForm::LoadForm(const QString& form)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Deselect();
    setUpdatesEnabled(false);
    // Keeps PageChanged quiet while the loop below switches pages.
    loading_ = true;
    std::unique_ptr<TMaskFile> mask;
    try {
        if (!form.isEmpty())
            mask = std::make_unique<TMaskFile>(fileName_);
    } catch (const EBorvikaException& error) {
        PrfStd().ShowMsg(error.Message());
    }
    // UjPanel adds to the page being shown, so each page is made current before its fields come
    // in. Counting down ends on the first page, the one the user should see.
    for (int page = 2; page >= 0; --page) {
        ClearPage(page);
        pages_->setCurrentIndex(page);
        // Without a form the settings were just reset, so UpdateWMF finds no background name and
        // clears the picture.
        if (!mask) {
            UpdateWMF(page);
            continue;
        }
        TMaskPage read;
        try {
            mask->ReadPage(form, page, read);
        } catch (const EBorvikaException& error) {
            PrfStd().ShowMsg(error.Message());
            continue;  // the page's picture stays as it was after an error box
        }
        for (const TMaskField& field : read.fields)
            UjPanel(field);
        // From here on the panels are the fields. settings_ holds the page settings alone, and
        // Collect gathers the fields again.
        read.fields.clear();
        settings_[size_t(page)] = read;
        UpdateWMF(page);
    }
    loading_ = false;
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    pages_->setCurrentIndex(0);
    Deselect();
    EnableFieldCommands(false);
}

// Rebuilds a page's picture from the background name in its settings. An empty name gives a null
// image, which removes the picture.
void TEditorForm::UpdateWMF(int page)
{
    const TMaskPage& settings = settings_[size_t(page)];
    TPageCanvas* canvas = canvases_[size_t(page)];
    QImage picture;
    if (!settings.background.isEmpty()) {
        // Beside the mask file, whatever the process's current folder.
        TPageBackground background;
        if (!background.Load(QFileInfo(fileName_).absoluteDir().filePath(settings.background)))
            return;  // the picture keeps what it showed
        // White goes underneath, so transparent parts of a picture look like paper.
        picture = QImage(background.Size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        background.Draw(painter);
    }
    // The item rows are the canvas's: they follow their fields.
    canvas->SetPicture(picture);
}

// The target is the page being shown, whatever page the field came from. This lets copied fields
// be pasted on another page, and it is why LoadForm switches pages as it reads.
TMaskPanel* TEditorForm::UjPanel(const TMaskField& field)
{
    return canvases_[size_t(CurrentPage())]->Add(field);
}

// --- saving and forms ---

std::array<TMaskPage, 3> TEditorForm::Collect() const
{
    // Starts as a copy of the settings. The fields are then read from the panels, so the result
    // holds the present boxes and texts and changes nothing on screen.
    std::array<TMaskPage, 3> pages = settings_;
    for (int page = 0; page < 3; ++page) {
        pages[size_t(page)].fields.clear();
        for (TMaskPanel* panel : Panels(page))
            pages[size_t(page)].fields.push_back(panel->Field());
    }
    return pages;
}

// Writes the three pages as one form. Only a successful write clears the modified mark, so after
// an error the user is still asked before the work is lost.
bool TEditorForm::SaveForm(const QString& form)
{
    if (form.isEmpty())
        return false;
    const std::array<TMaskPage, 3> pages = Collect();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool saved = false;
    try {
        TMaskFile mask(fileName_);
        mask.WriteForm(form, pages);
        saved = true;
    } catch (const EBorvikaException& error) {
        // The normal cursor must be back before the message box opens, as the waiting one would
        // lie over it.
        QApplication::restoreOverrideCursor();
        PrfStd().ShowMsg(error.Message());
        return false;
    }
    QApplication::restoreOverrideCursor();
    // The file keeps nothing of a page without fields: said, not hidden.
    const TMaskPage empty;
    // A page is named when it has no fields but at least one setting differs from a fresh
    // TMaskPage. A page left entirely at its defaults passes without a word.
    for (int page = 0; page < 3; ++page) {
        const TMaskPage& p = pages[size_t(page)];
        const bool settings = p.background != empty.background || p.portrait != empty.portrait ||
                              p.itemCount != empty.itemCount || p.rowDistance != empty.rowDistance ||
                              p.itemOrder != empty.itemOrder || p.cheque != empty.cheque;
        if (p.fields.empty() && settings)
            PrfStd().ShowMsg(u"A(z) %1. oldalon nincs mező: a háttér és a beállítások nem maradnak meg."_qs.arg(page + 1));
    }
    Modos(false);
    return saved;
}

// Runs when the tab bar has already moved, while shownForm_ still tells whose fields are on the
// canvases. The old form is therefore saved under the name of tab shownForm_, and not under the
// current tab's.
void TEditorForm::FormTabChanged(int index)
{
    // Nothing is to be loaded when the form is on screen already.
    if (index == shownForm_)
        return;
    if (modified_ && shownForm_ >= 0) {
        const int answer = PrfStd().MessageBox(u"Menti a nyomtatvány módosításait?"_qs, mtConfirmation,
                                               mbYes | mbNo | mbCancel, 0);
        // Cancelling and a failed save both keep the old form. Only No, or Yes followed by a
        // successful save, moves on.
        const bool stay = answer == mrCancel || (answer == mrYes && !SaveForm(forms_->tabText(shownForm_)));
        if (stay) {
            // Putting the tab back would otherwise send the change signal again.
            const QSignalBlocker block(forms_);
            forms_->setCurrentIndex(shownForm_);
            return;
        }
    }
    // Set before loading, so that shownForm_ and the canvases describe the same form again.
    shownForm_ = index;
    LoadForm(CurrentFormName());
    Modos(false);
}

// Compares names by their 30 character keys, because two forms with one key could not be told
// apart in the file. The case of letters counts. The tab given as except is skipped, and -1 skips
// none.
bool TEditorForm::NameTaken(const QString& name, int except) const
{
    const QString key = FormKeyText(name);
    for (int i = 0; i < forms_->count(); ++i)
        if (i != except && FormKeyText(forms_->tabText(i)) == key)
            return true;
    return false;
}

void TEditorForm::NewForm()
{
    TXDialog dialog;
    dialog.FormCaption = u"Új nyomtatvány"_qs;
    dialog.Caption = u"Az új nyomtatvány neve:"_qs;
    dialog.Text = u"Új nyomtatvány"_qs;
    dialog.MaxLength = 30;
    // A cancelled dialog and an empty name both end the command without a trace.
    if (!dialog.Execute())
        return;
    const QString name = dialog.Text.trimmed();
    if (name.isEmpty())
        return;
    if (NameTaken(name, -1)) {
        PrfStd().ShowMsg(u"Már van ilyen nevű nyomtatvány!"_qs);
        return;
    }
    // Choosing the new tab runs the form change, which asks about unsaved changes.
    const int index = forms_->addTab(name);
    // In an empty bar the first tab becomes current as it is added, so the form change has then
    // run already and this call does nothing.
    forms_->setCurrentIndex(index);
    // If the user chose to stay with the old form, FormTabChanged moved the bar back. The new tab
    // is then taken away, and as it is the last one the other indexes don't shift.
    if (forms_->currentIndex() != index) {
        forms_->removeTab(index);
        return;
    }
    // Needed after the very first form, which switches on the pages and the commands that an empty
    // file doesn't offer.
    EnableFormCommands();
}

// The file is changed before the window, so when deleting fails the tab and its fields are still
// there.
void TEditorForm::DeleteForm()
{
    if (forms_->currentIndex() < 0 ||
        PrfStd().MessageBox(u"Törölhető?"_qs, mtConfirmation, mbYes | mbNo, 0) != mrYes)
        return;
    try {
        TMaskFile(fileName_).DeleteForm(CurrentFormName());
    } catch (const EBorvikaException& error) {
        PrfStd().ShowMsg(error.Message());
        return;
    }
    // The deleted form's fields go with it: the next form is shown, or nothing.
    Modos(false);
    {
        // Removing the current tab selects a neighbour. Unblocked, that would run FormTabChanged
        // with a shownForm_ that no longer fits the tabs.
        const QSignalBlocker block(forms_);
        forms_->removeTab(forms_->currentIndex());
    }
    // After the last form this is -1 and the name is empty, so LoadForm leaves blank pages and
    // EnableFormCommands switches them off.
    shownForm_ = forms_->currentIndex();
    LoadForm(CurrentFormName());
    EnableFormCommands();
}

// Only the name is changed in the file. Unsaved field changes stay on the canvases, and the
// modified mark stays as it was.
void TEditorForm::RenameForm()
{
    const int index = forms_->currentIndex();
    if (index < 0)
        return;
    TXDialog dialog;
    dialog.FormCaption = u"Nyomtatvány átnevezés"_qs;
    dialog.Caption = u"Nyomtatvány neve:"_qs;
    dialog.Text = forms_->tabText(index).trimmed();
    dialog.MaxLength = 30;
    if (!dialog.Execute())
        return;
    const QString name = dialog.Text.trimmed();
    if (name.isEmpty() || name == forms_->tabText(index))
        return;
    // The form's own tab is left out of the search, so a name that gives the same key as its
    // present one is still accepted.
    if (NameTaken(name, index)) {
        PrfStd().ShowMsg(u"Már van ilyen nevű nyomtatvány!"_qs);
        return;
    }
    try {
        TMaskFile(fileName_).RenameForm(forms_->tabText(index), name);
    } catch (const EBorvikaException& error) {
        PrfStd().ShowMsg(error.Message());
        return;
    }
    // Follows the successful change in the file, so the tab shows a name that the file has.
    forms_->setTabText(index, name);
}

// --- fields ---

void TEditorForm::PlaceField(bool fromList)
{
    // An empty name stands for a cancelled dialog, and nothing is placed.
    const QString name = newField_->Ask(fromList);
    if (name.isEmpty())
        return;
    // Each new field starts at the same spot near the page's top left corner, ready to be dragged
    // to its place.
    TMaskField field = DefaultMaskField(name, 20, 20, 200, 0, 0, 8);
    field.kind = fromList ? 0 : 1;
    field.height = 20;
    TMaskPanel* panel = UjPanel(field);
    SelectPanel(panel, false);
    // Must follow SelectPanel, which puts the modified mark back to what it was before the call.
    Modos(true);
}

// Makes a panel the current one. When growing, the previous current field gets a border as well,
// because a field selected alone has none and would otherwise drop out of Selection. Without
// growing, all borders on the page are cleared and the panel stands alone.
void TEditorForm::SelectPanel(TMaskPanel* panel, bool growing)
{
    if (growing) {
        if (current_)
            current_->SetBordered(true);
        panel->SetBordered(true);
    } else {
        for (TMaskPanel* other : Panels(CurrentPage()))
            other->SetBordered(false);
    }
    canvases_[size_t(CurrentPage())]->update();
    current_ = panel;
    if (!growing) {
        // The boxes only display the field here, so their signals are held back. While a selection
        // grows they keep showing the earlier field's font.
        const QSignalBlocker a(fontName_), b(fontSize_);
        fontName_->setCurrentText(panel->Stored.fontName);
        fontSize_->setCurrentText(QString::number(panel->Stored.fontSize));
    }
    EnableFieldCommands(true);
    // Snapping on a press is no change of its own.
    const bool modified = modified_;
    koord();
    Modos(modified);
}

// Clears borders on all three pages, not just the one shown, and takes the text editor and handles
// off. It leaves the commands and the modified mark alone, so callers that end with no selection
// also call EnableFieldCommands(false).
void TEditorForm::Deselect()
{
    for (int page = 0; page < 3; ++page) {
        for (TMaskPanel* panel : Panels(page))
            panel->SetBordered(false);
        canvases_[size_t(page)]->update();
    }
    current_ = nullptr;
    fieldEdit_->Edit(nullptr);
    for (TSizeHandle* handle : handles_)
        handle->hide();
    statusBox_->clear();
    statusName_->clear();
}

// Snaps the current field to the grid and then brings the handles, status bar and sheet in line.
// Other selected fields are not snapped.
void TEditorForm::koord()
{
    if (!current_)
        return;
    const QPoint at = current_->Box.topLeft();
    // The remainder is cut off, so a position moves to the grid line before it: 37 becomes 30 with
    // a grid of 10. A grid of 1 changes nothing, and the size stays as it was.
    current_->Box.moveTopLeft(QPoint(at.x() - at.x() % grid_, at.y() - at.y() % grid_));
    PlaceHandles();
    ShowStatus();
    if (fieldSheet_)
        fieldSheet_->JellemzoShow();
}

// Puts the text editor and the handles on the current field, or hides them when there is none. It
// moves no field and can therefore run at every step of a drag.
void TEditorForm::PlaceHandles()
{
    TPageCanvas* canvas = canvases_[size_t(CurrentPage())];
    canvas->update();
    // A style box is neither typed into nor resized on the page, so it is treated like no
    // selection here.
    if (!current_ || current_->IsStyleBox()) {
        fieldEdit_->Edit(nullptr);
        for (TSizeHandle* handle : handles_)
            handle->hide();
        return;
    }
    // A widget can be drawn only on its parent, so after a page change it has to move to the new
    // canvas.
    if (fieldEdit_->parentWidget() != canvas)
        fieldEdit_->setParent(canvas);
    fieldEdit_->Edit(current_);
    const std::array<QPoint, 8> at = HandlePositions(current_->Box.size());
    for (int side = 0; side < 8; ++side) {
        TSizeHandle* handle = handles_[size_t(side)];
        if (handle->parentWidget() != canvas)
            handle->setParent(canvas);
        handle->move(current_->Box.topLeft() + at[size_t(side)]);
        // Changing the parent hides a widget, so it must be shown again. Raising it keeps the
        // handle above the text editor.
        handle->show();
        handle->raise();
    }
}

void TEditorForm::ShowStatus()
{
    if (!current_)
        return;
    const QRect box = current_->Box;
    // The second pair is left plus width and top plus height, one more than QRect's right and
    // bottom. A box of 200 by 20 at 20, 20 reads "(20,20) - (220,40)".
    statusBox_->setText(u"(%1,%2) - (%3,%4)"_qs.arg(box.left()).arg(box.top()).arg(box.left() + box.width())
                            .arg(box.top() + box.height()));
    statusName_->setText(u"Mezőnév: "_qs + current_->Stored.name);
}

void TEditorForm::PanelPressed(TMaskPanel* panel, bool growing)
{
    // Selecting comes first, because it is what puts the text editor on the panel. For a style box
    // the editor stays empty and gets no focus.
    SelectPanel(panel, growing);
    // A pressed field takes the typing, as a clicked edit box would.
    if (fieldEdit_->Editing() == panel)
        fieldEdit_->setFocus();
}

void TEditorForm::PanelReleased(TMaskPanel* panel, bool moved)
{
    // Only the current field can be snapped, so a release that belongs to another panel is
    // ignored.
    if (panel != current_)
        return;
    if (moved)
        Modos(true);
    // Runs even when nothing moved: selecting already snapped the field, so a plain click leaves
    // it in place.
    koord();
}

// Resizes the current field. The press saves the box in sizeBox_, and later steps apply the
// distance from the press to that saved box, so the steps don't add up. Dragging handle 2 by 10
// right and 5 down turns a box of 200 by 20 into 210 by 25.
void TEditorForm::HandleDragged(int side, QPoint from, QPoint to, bool finished)
{
    if (!current_)
        return;
    if (from == to && !finished) {
        sizeBox_ = current_->Box;
        Modos(true);
        return;
    }
    const QPoint d = to - from;
    QRect box = sizeBox_;
    // Each side is moved by the three handles that lie on it. A corner appears in two of these
    // four tests and so moves two sides.
    if (side == 0 || side == 3 || side == 7)
        box.setLeft(box.left() + d.x());
    if (side == 1 || side == 2 || side == 5)
        box.setRight(box.right() + d.x());
    if (side == 0 || side == 1 || side == 4)
        box.setTop(box.top() + d.y());
    if (side == 2 || side == 3 || side == 6)
        box.setBottom(box.bottom() + d.y());
    // A box below 2 pixels either way is not taken. The field keeps its last usable size while the
    // pointer goes on.
    if (box.width() >= 2 && box.height() >= 2)
        current_->Box = box;
    PlaceHandles();
    ShowStatus();
    // Snapping waits for the end of the drag. It shifts the top left corner to the grid and takes
    // the whole box along, keeping the new size.
    if (finished)
        koord();
}

void TEditorForm::DeleteFields()
{
    // The action is also switched off while the field sheet takes part in a window change, so that
    // deleting text there deletes no field.
    if (!Action("actMezoTorles")->isEnabled())
        return;
    Modos(true);
    for (TMaskPanel* panel : Selection())
        canvases_[size_t(CurrentPage())]->Remove(panel);
    // The current panel was among those removed, so the pointer is dropped before anything else
    // can use it.
    current_ = nullptr;
    Deselect();
    EnableFieldCommands(false);
}

void TEditorForm::SelectAll()
{
    const std::vector<TMaskPanel*> panels = Panels(CurrentPage());
    if (panels.empty())
        return;
    // The borders have to be there before the call, which in growing mode leaves them standing.
    // With false it would clear them all again.
    for (TMaskPanel* panel : panels)
        panel->SetBordered(true);
    SelectPanel(current_ ? current_ : panels.front(), true);
}

// Packs each selected field into a record and joins the records in one buffer. The buffer is
// untouched by page and form changes, so fields can be carried from one form to another.
void TEditorForm::CopyFields()
{
    copyBuffer_.clear();
    const TMaskPage& settings = settings_[size_t(CurrentPage())];
    for (TMaskPanel* panel : Selection())
        copyBuffer_ += MaskFieldRecord(CurrentFormName(), CurrentPage(), settings, panel->Field());
}

void TEditorForm::PasteFields()
{
    // Nothing was copied yet, so neither the page nor the modified mark changes.
    if (copyBuffer_.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMaskPanel* last = nullptr;
    // Goes through the buffer one record length at a time, and a shorter rest at the end would not
    // be read. The fields land on the page being shown, at the places they were copied from.
    for (qsizetype at = 0; at + kMaskRecordLength <= copyBuffer_.size(); at += kMaskRecordLength)
        last = UjPanel(MaskFieldOfRecord(copyBuffer_.mid(at, kMaskRecordLength)));
    QApplication::restoreOverrideCursor();
    // The last pasted field becomes the current one, and it is on top of the originals when they
    // are on the same page.
    if (last)
        SelectPanel(last, false);
    Modos(true);
}

// The common path of the font, size, colour and format commands: the given change runs at once on
// every selected panel and writes to Stored directly. Because it is not kept, callers may capture
// their local variables by reference.
void TEditorForm::ApplyToSelection(const std::function<void(TMaskPanel*)>& change)
{
    for (TMaskPanel* panel : Selection()) {
        // A changed font size keeps the box as it is: its height is stored from now on.
        const int height = panel->Box.height();
        change(panel);
        panel->Stored.height = height;
    }
    Modos(true);
    PlaceHandles();
}

void TEditorForm::ChooseFont()
{
    if (!current_)
        return;
    // Opens with the current field's font. The answer then goes to all selected fields.
    QFontDialog dialog(current_->Font(), this);
    dialog.setObjectName(u"FontDialog"_qs);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    const QFont font = dialog.selectedFont();
    ApplyToSelection([&font](TMaskPanel* p) {
        p->Stored.fontName = font.family().left(32);
        // A font sized in pixels reports no point size, and each field then keeps its own.
        p->Stored.fontSize = font.pointSize() > 0 ? font.pointSize() : p->Stored.fontSize;
        // Bits 1, 2, 4 and 8 stand for bold, italic, underlined and struck out, so bold italic is
        // stored as 3.
        p->Stored.fontStyle = uint8_t((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                                      (font.strikeOut() ? 8 : 0));
    });
}

void TEditorForm::ChooseBackground()
{
    if (!current_)
        return;
    QColorDialog dialog(MaskColor(current_->Stored.background), this);
    dialog.setObjectName(u"ColorDialog"_qs);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    // Converted once, before the loop, so every field receives the same stored value.
    const uint32_t colour = MaskColorValue(dialog.selectedColor());
    ApplyToSelection([colour](TMaskPanel* p) { p->Stored.background = colour; });
}

// Keeps the whole field, although ApplyFormat takes only its look: font, alignment, background and
// height. Name, text and position are never carried over.
void TEditorForm::CopyFormat()
{
    if (!current_)
        return;
    format_ = current_->Field();
    // Taken from the box, because the stored height can be 0 while the box on screen has a real
    // one.
    format_.height = current_->Box.height();
    hasFormat_ = true;
}

void TEditorForm::ApplyFormat()
{
    if (!hasFormat_)
        return;
    const TMaskField format = format_;
    ApplyToSelection([&format](TMaskPanel* p) {
        p->Stored.fontName = format.fontName;
        p->Stored.fontSize = format.fontSize;
        p->Stored.fontStyle = format.fontStyle;
        p->Stored.alignment = format.alignment;
        p->Stored.background = format.background;
    });
    // The height needs a second pass. ApplyToSelection stores each box's old height after running
    // the change, so a height set inside the change would be overwritten.
    for (TMaskPanel* panel : Selection()) {
        panel->Box.setHeight(format.height);
        panel->Stored.height = format.height;
    }
    // The boxes have just changed height, so the handles placed by ApplyToSelection are in the
    // wrong spots by now.
    PlaceHandles();
}

void TEditorForm::AskGrid()
{
    TXDialog dialog;
    dialog.FormCaption = u"Igazítás"_qs;
    dialog.Caption = u"Igazítás:"_qs;
    dialog.PostScript = u"pixel"_qs;
    // Two digits, which is where the upper limit of 99 comes from.
    dialog.MaxLength = 2;
    dialog.ValueType = u'i';
    dialog.Text = QString::number(grid_);
    if (!dialog.Execute())
        return;
    // A grid of 0 would divide by zero at the next snap.
    const std::optional<int> grid = NumberEntry(dialog.Text, 1, 99);
    if (!grid) {
        PrfStd().ShowMsg(u"Érvénytelen szám: "_qs + dialog.Text.trimmed() + u" (1 - 99)"_qs);
        return;
    }
    // Fields already placed stay where they are. Each is snapped to the new grid when it is next
    // selected or moved.
    grid_ = *grid;
}

void TEditorForm::SpecRows()
{
    // Built anew for each use. The changes go straight into the panels and set the modified mark
    // there, so nothing is left to do after it closes.
    TSpecForm dialog(*this);
    dialog.Execute();
}

void TEditorForm::PageData()
{
    TMaszkAdatForm dialog(*this);
    // The answer isn't needed: on confirmation the dialog has already stored the settings, redrawn
    // the page and set the mark.
    dialog.Execute();
}

// The selection belongs to a single page, so it ends when another is shown. During loading the
// page changes are LoadForm's own and are passed over.
void TEditorForm::PageChanged(int index)
{
    if (index < 0 || loading_)
        return;
    // All pages return to their top left corner, not just the one being opened.
    for (QScrollArea* scroll : scrolls_) {
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
    }
    Deselect();
    EnableFieldCommands(false);
}

// Takes over the wheel on the first page only. A full notch of 120 moves the bar two single steps:
// with a step of 20 that is 40, and a part notch of 30 gives 10. Turning the wheel up gives a
// positive delta, which lowers the value.
bool TEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == scrolls_[0]->viewport()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The stronger direction wins, so one event moves one bar.
        const bool across = qAbs(wheel->angleDelta().x()) > qAbs(wheel->angleDelta().y());
        QScrollBar* bar = across ? scrolls_[0]->horizontalScrollBar() : scrolls_[0]->verticalScrollBar();
        const int delta = across ? wheel->angleDelta().x() : wheel->angleDelta().y();
        // A notch is 120; finer wheels send parts of one.
        bar->setValue(bar->value() - delta * 2 * bar->singleStep() / 120);
        // Consumed here, otherwise the scroll area would add its own movement to this one.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The question is whether to leave without saving, so only Yes closes and drops the changes. Any
// other answer keeps the window open.
void TEditorForm::closeEvent(QCloseEvent* event)
{
    if (modified_ && PrfStd().MessageBox(u"Mentés nélkül kilép?"_qs, mtConfirmation, mbYes | mbNo, 0) != mrYes) {
        event->ignore();
        return;
    }
    fieldSheet_->hide();
    event->accept();
}

} // namespace nymsze
