/*
 * Edits one event in a tabbed window: general data, an optional form, and side lists of links,
 * files, notifications, reminders, topics and news. Setup fills the choice lists, SetNewMode picks
 * between creating and modifying, and then either the setters or LoadReport bring in the values.
 * User changes run through MarkModified and menu commands through Guarded, and both end in
 * UpdateActions, which decides what is enabled. Save writes the event, a new version and the form
 * values in one transaction, and refuses when another version became current since the load.
 */
#include "tools/kova/editor/TfrmNewReport.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/KovaMenuRoutines.h"
#include "tools/kova/common/KovaRichRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaCollation.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaForms.h"
#include "tools/kova/data/KovaMessages.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaProjects.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaReportMarks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/data/KovaTopics.h"
#include "tools/kova/data/TKovaDM.h"
#include "tools/kova/helpers/KovaDates.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRichTransfer.h"
#include "tools/kova/helpers/TfrmFileProperties.h"
#include "tools/kova/helpers/TfrmWorking.h"
#include "tools/kova/templates/KovaTemplateFile.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace kova::editor {

namespace {

// The action types that Save gives to a version: the first one of an event, a later one with the
// same responsible, and a later one that changes the responsible. They are handed to the data
// layer, so a changed number would no longer match versions stored before.
constexpr int kCreateKind = 1;
constexpr int kModifyKind = 8;
constexpr int kModifyAssignKind = 9;
// The largest int has all 31 value bits set, so as a notification mask it covers whatever action
// bit is tested.
constexpr int kEveryAction = std::numeric_limits<int>::max();
constexpr int kNewsRows = 30;
// Both roles sit on column 0. The first holds the row's own ID, which deleting needs; the second a
// related ID, used by the links list for the event at the other end.
constexpr int kRowIdRole = Qt::UserRole;
constexpr int kRowOtherRole = Qt::UserRole + 1;

const QString kUnsavedText = QStringLiteral("Ehhez a funkcióhoz először el kell menteni az eseményt.\r\rKívánja folytatni?");
const QString kMissingText = QStringLiteral(
    "Ehhez a funkcióhoz először el kell menteni az eseményt,\rde nincs minden szükséges adat megadva.\r\r"
    "Kötelezően kitöltendő mezők: \r  - Tárgy \r  - Projekt/Terület\r  - Felelős\r  - Típus");

QTreeWidget* NewList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

int RowID(const QTreeWidgetItem* row)
{
    // No row gives -1.
    return row == nullptr ? -1 : row->data(0, kRowIdRole).toInt();
}

// Adds a row carrying its IDs. The links list passes a second ID; the other lists leave it at -1.
QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& texts, int id, int other = -1)
{
    // Filled before it joins the list: the list is told of the row once.
    auto* row = new QTreeWidgetItem(texts);
    row->setData(0, kRowIdRole, id);
    row->setData(0, kRowOtherRole, other);
    list->addTopLevelItem(row);
    return row;
}

// The field control's text as the value row stores it.
data::TFieldValue FieldValueOf(const QWidget* control, const common::TFieldTypeData& field)
{
    // One member is filled, chosen by the field's type; the rest keep their defaults. A label
    // falls to the default case and yields an empty value, and StoreFields skips labels before
    // coming here.
    data::TFieldValue value;
    const QString text = common::GetFieldControlValue(control, field.FieldType, false);
    switch (field.FieldType) {
    case data::ftText: value.ValStr = text; break;
    case data::ftMemo: value.ValBlob = text; break;
    // A text that is no number, the empty one included, is stored as 0.
    case data::ftInteger: value.ValInt = text.trimmed().toInt(); break;
    // A decimal comma is accepted: "2,5" becomes "2.5" and is stored as 2.5.
    case data::ftFloat: value.ValFloat = QString(text.trimmed()).replace(u',', u'.').toDouble(); break;
    case data::ftDate: value.ValDate = data::EditTextToDate(text); break;
    case data::ftTime: {
        const data::TTimeParts time = data::DecodeTimeText(text);
        // A time is kept as a date-time on the fixed day 30 December 1899, the zero day of OLE
        // dates, so "08:30" becomes 08:30 on that day.
        value.ValDate = QDateTime(QDate(1899, 12, 30), QTime(time.Hour, time.Minute));
        break;
    }
    case data::ftList: {
        const auto* combo = qobject_cast<const QComboBox*>(control);
        // The position in the list is stored, not the text, so putting a form's choices in another
        // order changes what stored values mean. No selection (-1) is stored as 0.
        value.ValInt = combo == nullptr ? 0 : std::max(combo->currentIndex(), 0);
        break;
    }
    default: break;
    }
    return value;
}

// A required field holds nothing: an empty text, the empty date, "00:00".
bool FieldIsEmpty(const QWidget* control, const common::TFieldTypeData& field)
{
    const QString text = common::GetFieldControlValue(control, field.FieldType, false);
    switch (field.FieldType) {
    case data::ftDate: return !data::EditTextToDate(text).isValid();
    case data::ftTime: return data::TimeTextToMinutes(text) == 0;
    case data::ftLabel: return false;
    // The text is what counts, so a number field holding "0" is filled, while one holding just
    // spaces is empty.
    default: return text.trimmed().isEmpty();
    }
}

// A template's text into the field control.
void SetFieldText(QWidget* control, int type, const QString& text)
{
    // The control's class picks the way to set it. For a combo box a text that is not among the
    // choices gives -1 from findText and so the first entry. A label's text belongs to the form
    // and is left alone.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(std::max(combo->findText(text), 0));
    else if (auto* edit = qobject_cast<QLineEdit*>(control); edit != nullptr && type != data::ftLabel)
        edit->setText(text);
}

QAction* FindAction(const std::vector<QAction*>& actions, const char* name)
{
    // The object name is the key, so the names given in BuildActions and those used in
    // UpdateActions must stay the same; a name that matches nothing gives null.
    for (QAction* action : actions)
        if (action->objectName() == QLatin1String(name))
            return action;
    return nullptr;
}

// Collects the controls that stand for form fields. The scroll area has no inner widget while no
// form is built, which gives an empty list; direct children without a field ID, such as plain
// captions, are left out. Checking, storing and the templates all rest on this list.
std::vector<QWidget*> FormControls(const QScrollArea* box)
{
    std::vector<QWidget*> controls;
    if (box->widget() == nullptr)
        return controls;
    for (QWidget* control : box->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (common::FieldTypeDataOf(control).FieldID >= 0)
            controls.push_back(control);
    return controls;
}

} // namespace

TfrmNewReport::TfrmNewReport(common::TKovaCom& com, QWidget* owner) : QMainWindow(owner, Qt::Window), com_(com)
{
    setObjectName(QLatin1String(common::ReportEditorName));
    // Whoever shows the editor need not free it. ExecuteModal switches this off, as its caller
    // owns the window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Esemény"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pcPages"));
    auto* general = new QWidget(pages_);
    general->setObjectName(QStringLiteral("tsGeneral"));
    BuildGeneralPage(general);
    pages_->addTab(general, QStringLiteral("Á&ltalános"));
    formPage_ = new QWidget(pages_);
    formPage_->setObjectName(QStringLiteral("tsForm"));
    sbForm_ = new QScrollArea(formPage_);
    sbForm_->setObjectName(QStringLiteral("sbForm"));
    auto* formLayout = new QVBoxLayout(formPage_);
    formLayout->addWidget(sbForm_);
    // A tab only while the event has a form: out of the tabs it would show
    // over the pages' corner.
    formPage_->hide();
    BuildSidePages();
    setCentralWidget(pages_);
    panelId_ = new QLabel(QStringLiteral("Azonosító: (Nincs)"), this);
    panelStatus_ = new QLabel(common::ReportStatusText(0), this);
    panelWork_ = new QLabel(QStringLiteral("Összes időráfordítás: 00:00"), this);
    panelOwner_ = new QLabel(QStringLiteral("Tulajdonos:"), this);
    for (QLabel* panel : {panelId_, panelStatus_, panelWork_, panelOwner_})
        statusBar()->addWidget(panel, 1);
    // Last, because it connects to the note editor and to the lists that the page builders make.
    BuildActions();
    resize(680, 560);
}

TfrmNewReport::~TfrmNewReport() = default;

void TfrmNewReport::BuildGeneralPage(QWidget* page)
{
    auto* form = new QFormLayout;
    labelProject_ = new QLabel(page);
    labelProject_->setObjectName(QStringLiteral("labelProject"));
    labelArea_ = new QLabel(page);
    labelArea_->setObjectName(QStringLiteral("labelArea"));
    btnArea_ = new QPushButton(QStringLiteral("..."), page);
    btnArea_->setObjectName(QStringLiteral("btnArea"));
    btnArea_->setToolTip(QStringLiteral("Terület kiválasztása..."));
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(labelArea_, 1);
    areaRow->addWidget(btnArea_);
    edSubject_ = new QComboBox(page);
    edSubject_->setObjectName(QStringLiteral("edSubject"));
    edSubject_->setEditable(true);
    // A typed subject stays in the edit line and is not added to the choices on Enter.
    edSubject_->setInsertPolicy(QComboBox::NoInsert);
    cbType_ = new QComboBox(page);
    cbType_->setObjectName(QStringLiteral("cbType"));
    btnType_ = new QPushButton(QStringLiteral("..."), page);
    btnType_->setObjectName(QStringLiteral("btnType"));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cbType_, 1);
    typeRow->addWidget(btnType_);
    cbPriority_ = new QComboBox(page);
    cbPriority_->setObjectName(QStringLiteral("cbPriority"));
    cbPriority_->addItems({QStringLiteral("Alacsony"), QStringLiteral("Normál"), QStringLiteral("Magas")});
    // Set before the signals are connected below, so the starting values do not count as changes
    // by the user.
    cbPriority_->setCurrentIndex(1);
    cbAssign_ = new QComboBox(page);
    cbAssign_->setObjectName(QStringLiteral("cbAssign"));
    edDueDate_ = new QLineEdit(page);
    edDueDate_->setObjectName(QStringLiteral("edDueDate"));
    edDueDate_->setInputMask(QStringLiteral("0000.00.00;_"));
    edDueDate_->setText(data::DateToEditText(QDateTime()));
    cbFlag_ = new QComboBox(page);
    cbFlag_->setObjectName(QStringLiteral("cbFlag"));
    lbWorkTime_ = new QLabel(QStringLiteral("&Munkaidő:"), page);
    edWorkTime_ = new QLineEdit(page);
    edWorkTime_->setObjectName(QStringLiteral("edWorkTime"));
    edWorkTime_->setInputMask(QStringLiteral("90:00;_"));
    edWorkTime_->setText(QStringLiteral("00:00"));
    lbWorkTime_->setBuddy(edWorkTime_);
    rich_ = new QTextEdit(page);
    rich_->setObjectName(QStringLiteral("Rich"));
    form->addRow(QStringLiteral("Projekt:"), labelProject_);
    form->addRow(QStringLiteral("Terület:"), areaRow);
    form->addRow(QStringLiteral("&Tárgy:"), edSubject_);
    // A row of a layout gets no buddy of itself: the label is given one.
    auto* typeLabel = new QLabel(QStringLiteral("T&ípus:"), page);
    typeLabel->setBuddy(cbType_);
    form->addRow(typeLabel, typeRow);
    form->addRow(QStringLiteral("&Prioritás:"), cbPriority_);
    form->addRow(QStringLiteral("&Felelős:"), cbAssign_);
    form->addRow(QStringLiteral("&Határidő:"), edDueDate_);
    form->addRow(QStringLiteral("&Jelölő:"), cbFlag_);
    form->addRow(lbWorkTime_, edWorkTime_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(rich_, 1);

    // With a project set the button offers that project's areas; without one the choice covers the
    // projects too.
    connect(btnArea_, &QPushButton::clicked, this, [this] { Guarded([this] { ChooseLocation(projectId_ >= 0); }); });
    connect(btnType_, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // The ID goes in as the current type and comes back as the chosen one. SetType moves
            // the list by program, which does not send activated, so TypeChosen has to be called
            // here to change the form.
            int typeId = reportTypeId_;
            if (com_.Windows.RunTypesWindow && com_.Windows.RunTypesWindow(1, typeId)) {
                SetType(typeId);
                TypeChosen();
            }
        });
    });
    // The activated signal comes from the user's choice alone. SetArea and SetType can therefore
    // move the list without a form being built behind the caller's back.
    connect(cbType_, &QComboBox::activated, this, [this] { Guarded([this] { TypeChosen(); }); });
    // This signal and the two index signals below also come when the program sets the values;
    // during a load MarkModified leaves them out of account.
    connect(rich_, &QTextEdit::textChanged, this, [this] { MarkModified(); });
    connect(cbPriority_, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
    connect(cbFlag_, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
    connect(edDueDate_, &QLineEdit::textEdited, this, [this] { MarkModified(); });
    connect(cbAssign_, &QComboBox::activated, this, [this] {
        const int user = SelectedAssign();
        // The list already shows this user; the call is made for the notice about a person who is
        // out of the office.
        SetAssign(user);
        MarkModified();
    });
    connect(edSubject_, &QComboBox::editTextChanged, this, [this] { UpdateActions(); });
    // These fields let the move-on key pass the focus to the next one, see eventFilter. The note
    // editor is not among them and keeps its keys for the text.
    for (QWidget* control : std::initializer_list<QWidget*>{edSubject_, cbType_, cbPriority_, cbAssign_, edDueDate_,
                                                            cbFlag_, edWorkTime_})
        control->installEventFilter(this);
}

void TfrmNewReport::BuildSidePages()
{
    auto* links = new QWidget(pages_);
    // UpdateActions recognises the links and the warnings tab by these object names, so a rename
    // has to be made there too.
    links->setObjectName(QStringLiteral("tsLinks"));
    lvLinks_ = NewList(links, "lvLinks", {QStringLiteral("Esemény neve")});
    lvFiles_ = NewList(links, "lvFiles",
                       {QStringLiteral("Név"), QStringLiteral("Típus"), QStringLiteral("Méret"),
                        QStringLiteral("Módosítás"), QStringLiteral("Útvonal")});
    // The list's own sorting is not used: SortFiles orders the rows itself, since sizes have to be
    // compared as numbers.
    lvFiles_->header()->setSectionsClickable(true);
    lvFiles_->header()->setSortIndicatorShown(true);
    connect(lvFiles_->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortFiles(column); });
    auto* linksLayout = new QVBoxLayout(links);
    linksLayout->addWidget(lvLinks_);
    linksLayout->addWidget(lvFiles_);
    pages_->addTab(links, QStringLiteral("K&apcsolatok"));

    auto* warnings = new QWidget(pages_);
    warnings->setObjectName(QStringLiteral("tsWarnings"));
    lvNotify_ = NewList(warnings, "lvNotify",
                        {QStringLiteral("Felhasználó"), QStringLiteral("E-mail"),
                         QStringLiteral("Értesítést kiváltó akciók")});
    lbNotifyActions_ = new QLabel(QStringLiteral("-"), warnings);
    lbNotifyActions_->setObjectName(QStringLiteral("lbNotifyActions"));
    lvReminder_ = NewList(warnings, "lvReminder",
                          {QStringLiteral("Felhasználó"), QStringLiteral("Esedékes"), QStringLiteral("Tárgy")});
    auto* warningsLayout = new QVBoxLayout(warnings);
    warningsLayout->addWidget(lvNotify_);
    auto* actionsRow = new QHBoxLayout;
    actionsRow->addWidget(new QLabel(QStringLiteral("Értesítést kiváltó akciók:"), warnings));
    actionsRow->addWidget(lbNotifyActions_, 1);
    warningsLayout->addLayout(actionsRow);
    warningsLayout->addWidget(lvReminder_);
    pages_->addTab(warnings, QStringLiteral("F&igyelmeztetések"));
    // The row is null when the list is emptied or its last row goes, and the line below the list
    // then shows a dash.
    connect(lvNotify_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
        lbNotifyActions_->setText(row == nullptr ? QStringLiteral("-")
                                                 : common::ReportActionSetText(common::NotifyRowDataOf(row).Mask));
        UpdateActions();
    });

    auto* other = new QWidget(pages_);
    other->setObjectName(QStringLiteral("tsOther"));
    lvTopics_ = NewList(other, "lvTopics",
                        {QStringLiteral("Téma"), QStringLiteral("Felhasználó"), QStringLiteral("Létrehozás"),
                         QStringLiteral("Utolsó hozzászólás")});
    lvNews_ = NewList(other, "lvNews", {QStringLiteral("Dátum"), QStringLiteral("Akció"), QStringLiteral("Felhasználó")});
    auto* otherLayout = new QVBoxLayout(other);
    otherLayout->addWidget(lvTopics_);
    otherLayout->addWidget(lvNews_);
    pages_->addTab(other, QStringLiteral("&Egyéb"));
    for (QTreeWidget* list : {lvLinks_, lvFiles_, lvNotify_, lvReminder_, lvTopics_, lvNews_})
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    connect(pages_, &QTabWidget::currentChanged, this, [this] { UpdateActions(); });
    // The second ID is the linked event; the row's own ID is that of the link.
    connect(lvLinks_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { com_.OpenReport(row->data(0, kRowOtherRole).toInt()); });
}

void TfrmNewReport::BuildActions()
{
    QMenu* eventMenu = menuBar()->addMenu(QStringLiteral("&Esemény"));
    QMenu* pageMenu = menuBar()->addMenu(QStringLiteral("&Kapcsolódó elemek"));
    QToolBar* toolbar = addToolBar(QStringLiteral("Eszköztár"));
    toolbar->setObjectName(QStringLiteral("tbMain"));
    // Makes one command: its work runs through Guarded, its name goes into actions_ for
    // UpdateActions, and the window holds it so that the shortcut works without a menu. With a
    // null menu the command is left to the toolbar. The function is captured by value because it
    // has to outlive this call.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                      const std::function<void()>& run) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, [this, run] { Guarded(run); });
        if (menu != nullptr)
            menu->addAction(action);
        addAction(action);
        actions_.push_back(action);
        return action;
    };
    QAction* saveClose = add(eventMenu, "aSaveAndClose", QStringLiteral("&Mentés és bezárás"),
                             QKeySequence(Qt::Key_F10), [this] {
                                 // The order matters: Save clears the modified mark, so close asks
                                 // nothing, and when Save raises, close is not reached and the
                                 // window stays with its data.
                                 Save();
                                 close();
                             });
    toolbar->addAction(saveClose);
    toolbar->addAction(add(nullptr, "aSave", QStringLiteral("Mentés"), QKeySequence(), [this] { Save(); }));
    add(eventMenu, "aQuickClose", QStringLiteral("Gyorsle&zárás"), QKeySequence(Qt::CTRL | Qt::Key_F10),
        [this] { QuickClose(); });
    add(eventMenu, "aSaveAsTemplate", QStringLiteral("Mentés sablonként"), QKeySequence(), [this] { SaveAsTemplate(); });
    add(eventMenu, "aLoadTemplate", QStringLiteral("Sablon módosítása..."), QKeySequence(), [this] {
        QInputDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Betöltés..."));
        dialog.setLabelText(QStringLiteral("Név"));
        QStringList names = com_.ReadTemplateNames();
        data::SortByName(names, [](const QString& name) { return name; });
        dialog.setComboBoxItems(names);
        // Without any stored template the command ends without a dialog.
        if (!names.isEmpty() && ShowModalScripted(&dialog) == QDialog::Accepted)
            ApplyTemplate(dialog.textValue());
    });
    eventMenu->addSeparator();
    add(eventMenu, "aNewReport", QStringLiteral("Új esemény..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
        [this] {
            if (com_.Windows.ShowNewReportEditor)
                com_.Windows.ShowNewReportEditor(common::TKovaNewReport());
        });
    add(eventMenu, "aNewProjectReport", QStringLiteral("Új esemény a kiválasztott projekthez..."),
        QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
            common::TKovaNewReport values;
            values.ProjectID = projectId_;
            values.AreaID = areaId_;
            if (com_.Windows.ShowNewReportEditor)
                com_.Windows.ShowNewReportEditor(values);
        });
    add(eventMenu, "aOpenReport", QStringLiteral("Esemény megnyitása..."), QKeySequence(Qt::CTRL | Qt::Key_O),
        [this] { com_.OpenReport(reportId_); });
    add(eventMenu, "aReload", QStringLiteral("Esemény újraolvasása"), QKeySequence(Qt::Key_F5),
        [this] {
            const helpers::TKovaWorking working(helpers::WorkingLoadingText);
            LoadReport(reportId_);
        });
    add(eventMenu, "aSelectLocation", QStringLiteral("Projekt és terület kiválasztása..."), QKeySequence(),
        [this] { ChooseLocation(false); });
    add(eventMenu, "aSelectArea", QStringLiteral("Terület kiválasztása..."), QKeySequence(),
        [this] { ChooseLocation(projectId_ >= 0); });
    add(eventMenu, "aRights", QStringLiteral("Jogosultságok..."), QKeySequence(), [this] {
        // Rights belong to a stored event, so a new one is saved first; the commands below that
        // call EnsureSaved do so for the same reason, the need for an event ID.
        if (EnsureSaved())
            com_.EditReportRights(reportId_);
    });
    add(eventMenu, "aSetLevel", QStringLiteral("Láthatósági szint beállítása..."), QKeySequence(Qt::CTRL | Qt::Key_T),
        [this] {
            // The dialog works on a copy, so a cancel keeps the old level. The new one is stored
            // with the next version that Save writes.
            int level = visibilityLevel_;
            if (com_.Windows.RunLevelDialog && com_.Windows.RunLevelDialog(level))
                visibilityLevel_ = level;
        });
    eventMenu->addSeparator();
    add(eventMenu, "aExit", QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape), [this] { close(); });

    add(pageMenu, "aNewLink", QStringLiteral("Új hivatkozás..."), QKeySequence(), [this] { NewLink(); });
    add(pageMenu, "aDeleteLink", QStringLiteral("Hivatkozás törlése"), QKeySequence(), [this] { DeleteLink(); });
    // The current row is used without a test; UpdateActions enables this command only while the
    // links list has one.
    add(pageMenu, "aOpenLink", QStringLiteral("Hivatkozott elem megnyitása..."), QKeySequence(),
        [this] { com_.OpenReport(lvLinks_->currentItem()->data(0, kRowOtherRole).toInt()); });
    add(pageMenu, "aNewFile", QStringLiteral("Új file..."), QKeySequence(), [this] { NewFile(); });
    add(pageMenu, "aRemoveFile", QStringLiteral("File eltávolítása"), QKeySequence(), [this] { RemoveFile(); });
    add(pageMenu, "aNewNotify", QStringLiteral("Új értesítés ehhez az eseményhez..."), QKeySequence(),
        [this] { NewNotify(); });
    add(pageMenu, "aDeleteNotify", QStringLiteral("Értesítés törlése"), QKeySequence(), [this] { DeleteNotify(); });
    add(pageMenu, "aNewReminder", QStringLiteral("Új emlékeztető..."), QKeySequence(), [this] { NewReminder(); });
    add(pageMenu, "aDeleteReminder", QStringLiteral("Emlékeztető törlése"), QKeySequence(),
        [this] { DeleteReminder(); });
    add(pageMenu, "aEditNotify", QStringLiteral("Értesítés módosítása..."), QKeySequence(), [this] { EditNotify(); });
    add(pageMenu, "aNewNotifies", QStringLiteral("Új értesítés..."), QKeySequence(), [this] {
        if (com_.Windows.ExecuteNewNotify && com_.Windows.ExecuteNewNotify())
            FillNotifies();
    });
    add(pageMenu, "aManageNotifies", QStringLiteral("Értesítések kezelése..."), QKeySequence(), [this] {
        if (!com_.Windows.ManageNotifications)
            return;
        com_.Windows.ManageNotifications();
        // The window may have changed or deleted this event's rows.
        FillNotifies();
    });
    add(pageMenu, "aReportNotifies", QStringLiteral("Értesítések..."), QKeySequence(), [this] {
        if (!EnsureSaved() || !com_.Windows.ShowReportNotifies)
            return;
        com_.Windows.ShowReportNotifies(reportId_, edSubject_->currentText());
        FillNotifies();
    });
    add(pageMenu, "aOpenFile", QStringLiteral("File megnyitása"), QKeySequence(), [this] {
        const helpers::TKovaWorking working(QStringLiteral("Állomány megnyitása..."));
        ShellOpenFile(SelectedFilePath(), QString(), QString());
    });
    add(pageMenu, "aOpenFolder", QStringLiteral("File-t tartalmazó mappa megnyitása"), QKeySequence(), [this] {
        // The path is worked out before the working window appears, so with no file selected the
        // error comes first.
        const QString folder = QFileInfo(SelectedFilePath()).absolutePath();
        const helpers::TKovaWorking working(QStringLiteral("Mappa megnyitása..."));
        ShellOpenFile(folder, QString(), QString());
    });
    add(pageMenu, "aNewPicture", QStringLiteral("Új kép a vágólapról"), QKeySequence(), [this] {
        if (!EnsureSaved())
            return;
        const helpers::TKovaWorking working(QStringLiteral("Állomány csatolása a vágólapról"));
        int fileId = -1;
        if (com_.AddClipboardPicture(reportId_, fileId))
            FillFiles();
    });
    add(pageMenu, "aModifyFile", QStringLiteral("File módosítása..."), QKeySequence(), [this] {
        QTreeWidgetItem* row = lvFiles_->currentItem();
        if (row == nullptr)
            return;
        QString fileName = SelectedFilePath();
        // The ID comes from the row and the name from its columns; the list is read again
        // afterwards because both may have changed.
        int fileId = common::FileRowID(row);
        if (com_.ModifyFileLink(common::KovaReportObject, reportId_, fileName, fileId))
            FillFiles();
    });
    add(pageMenu, "aFileProperties", QStringLiteral("Tulajdonságok"), QKeySequence(Qt::ALT | Qt::Key_Return), [this] {
        const QString path = SelectedFilePath();
        const helpers::TKovaWorking working(QStringLiteral("Állomány tulajdonságainak megjelenítése..."));
        helpers::ShowFileProperties(path, this);
    });
    add(pageMenu, "aNewTopic", QStringLiteral("Új téma"), QKeySequence(), [this] {
        if (com_.NewTopic(projectId_, areaId_, reportId_))
            FillTopics();
    });
    add(pageMenu, "aDeleteTopic", QStringLiteral("Téma törlése"), QKeySequence(), [this] {
        if (QTreeWidgetItem* row = lvTopics_->currentItem()) {
            // The topic is deleted from the store before its row: if that raises, the row stays
            // and the list still tells the truth.
            com_.DeleteTopic(RowID(row));
            delete row;
        }
    });
    QMenu* textMenu = menuBar()->addMenu(QStringLiteral("&Szöveg"));
    add(textMenu, "aUndo", QStringLiteral("Visszavonás"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { rich_->undo(); });
    add(textMenu, "aRedo", QStringLiteral("Ismétlés"), QKeySequence(), [this] { rich_->redo(); });
    add(textMenu, "aCut", QStringLiteral("Kivágás"), QKeySequence(), [this] { rich_->cut(); });
    add(textMenu, "aCopy", QStringLiteral("Másolás"), QKeySequence(), [this] { rich_->copy(); });
    add(textMenu, "aPaste", QStringLiteral("Beillesztés"), QKeySequence(), [this] { rich_->paste(); });
    add(textMenu, "aSelectAll", QStringLiteral("Mindent kijelöl"), QKeySequence(Qt::CTRL | Qt::Key_A),
        [this] { rich_->selectAll(); });
    textMenu->addSeparator();
    add(textMenu, "aFormatRich", QStringLiteral("Szöveg szerkesztése..."), QKeySequence(Qt::CTRL | Qt::Key_K), [this] {
        if (com_.EditRichText(rich_))
            MarkModified();
    });
    add(textMenu, "aPasteAsText", QStringLiteral("Beillesztés szövegként"), QKeySequence(),
        [this] { common::PasteAsPlainText(rich_); });
    add(textMenu, "aResetFormat", QStringLiteral("Formázás törlése"), QKeySequence(),
        [this] { common::ResetRichFormat(rich_, com_.DM().Settings); });
    // The state of the clipboard and of the selected rows is looked at again when a menu opens.
    // Nothing here listens to the clipboard, so without this a newly copied text or picture would
    // leave Paste and the picture command as they were.
    connect(textMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    for (auto signal : {&QTextEdit::undoAvailable, &QTextEdit::redoAvailable, &QTextEdit::copyAvailable})
        connect(rich_, signal, this, [this] { UpdateActions(); });
    connect(lvNotify_, &QTreeWidget::itemDoubleClicked, this, [this] { Guarded([this] { EditNotify(); }); });
    connect(lvFiles_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // The double click goes through the menu command, so it gets the same error handling and
        // refresh.
        if (QAction* open = FindAction(actions_, "aOpenFile"))
            open->trigger();
    });
    connect(eventMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    connect(pageMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
}

// The one place that decides which commands are enabled. It reads everything afresh from the
// controls and members, so it can be called after any change and in any order.
void TfrmNewReport::UpdateActions()
{
    // A load sets every control and list, each asking for this; its end
    // asks once for all of them.
    if (loading_)
        return;
    const bool saving = SaveEnabled();
    const bool stored = reportId_ >= 0;
    const QWidget* page = pages_->currentWidget();
    const bool onLinks = page->objectName() == QLatin1String("tsLinks");
    const bool onWarnings = page->objectName() == QLatin1String("tsWarnings");
    auto enable = [this](const char* name, bool enabled) {
        if (QAction* action = FindAction(actions_, name))
            action->setEnabled(enabled);
    };
    enable("aSaveAndClose", saving);
    enable("aSave", saving);
    enable("aQuickClose", QuickCloseEnabled());
    enable("aNewProjectReport", projectId_ >= 0);
    enable("aOpenReport", stored);
    // A reload needs an event to read; while the editor is in new mode there is none.
    enable("aReload", stored && !newMode_);
    // A list keeps its current row while its tab is hidden. Testing the tab as well keeps these
    // commands from acting on a row the user cannot see.
    enable("aDeleteLink", onLinks && lvLinks_->currentItem() != nullptr);
    enable("aOpenLink", onLinks && lvLinks_->currentItem() != nullptr);
    enable("aRemoveFile", onLinks && lvFiles_->currentItem() != nullptr);
    enable("aDeleteNotify", onWarnings && lvNotify_->currentItem() != nullptr);
    enable("aEditNotify", onWarnings && lvNotify_->currentItem() != nullptr);
    enable("aOpenFile", onLinks && lvFiles_->currentItem() != nullptr);
    enable("aOpenFolder", onLinks && lvFiles_->currentItem() != nullptr);
    enable("aModifyFile", onLinks && lvFiles_->currentItem() != nullptr);
    const bool selected = rich_->textCursor().hasSelection();
    enable("aUndo", rich_->document()->isUndoAvailable());
    enable("aRedo", rich_->document()->isRedoAvailable());
    enable("aCut", selected);
    enable("aCopy", selected);
    enable("aPaste", rich_->canPaste());
    enable("aFileProperties", onLinks && lvFiles_->currentItem() != nullptr);
    // The clipboard may have no data object, so null is tested first.
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    enable("aNewPicture", clipboard != nullptr && clipboard->hasImage());
    enable("aDeleteTopic", lvTopics_->currentItem() != nullptr);
    enable("aDeleteReminder", onWarnings && lvReminder_->currentItem() != nullptr);
}

bool TfrmNewReport::eventFilter(QObject* watched, QEvent* event)
{
    if (helpers::IsMoveOnKey(watched, event)) {
        // The key is used up by the move: returning true keeps it from reaching the field as
        // input.
        focusNextChild();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs a command with its errors shown, then refreshes the enabled states. A command may close the
// window; deletion on close is deferred to the event loop, so the members are still there for the
// refresh.
void TfrmNewReport::Guarded(const std::function<void()>& action)
{
    helpers::RunShowingError(action);
    UpdateActions();
}

void TfrmNewReport::MarkModified()
{
    // While values are loaded the controls send the same signals as for typing; those must not
    // make the editor ask about saving.
    if (!loading_)
        modified_ = true;
    UpdateActions();
}

void TfrmNewReport::Setup()
{
    // Filling the lists sends change signals, and this flag keeps them from marking the editor
    // modified or refreshing the commands time after time.
    loading_ = true;
    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    cbAssign_->clear();
    for (const TStringObject& user : users)
        cbAssign_->addItem(user.Text, user.Object);
    cbAssign_->setCurrentIndex(0);
    cbType_->clear();
    // The types depend on the area, so until SetArea fills the list it holds just the entry for
    // none.
    cbType_->addItem(data::NoneCaption);
    cbFlag_->clear();
    cbFlag_->addItems(data::MarkerCaptions());
    cbFlag_->setCurrentIndex(0);
    QStringList subjects = com_.ReadSubjects(com_.DM().CurrentUserID);
    // A user without subjects of their own gets the common ones from the settings. Empty parts are
    // dropped: "A;;B" gives "A" and "B".
    if (subjects.isEmpty())
        subjects = com_.DM().Settings.Targyak.split(u';', Qt::SkipEmptyParts);
    data::SortByName(subjects, [](const QString& subject) { return subject; });
    edSubject_->clear();
    edSubject_->addItems(subjects);
    // Filling the list puts its first subject into the edit line; clearing it makes the user
    // choose one before a save is possible.
    edSubject_->setEditText(QString());
    visibilityLevel_ = 0;
    loading_ = false;
    UpdateActions();
}

void TfrmNewReport::SetNewMode(bool newMode)
{
    newMode_ = newMode;
    setWindowTitle(newMode ? QStringLiteral("Új esemény") : QStringLiteral("Esemény módosítása"));
    // For a stored event the type list and the area button are locked, and the work time is hidden
    // because Save reads it just for the first version.
    cbType_->setEnabled(newMode);
    btnArea_->setEnabled(newMode);
    lbWorkTime_->setVisible(newMode);
    edWorkTime_->setVisible(newMode);
    if (newMode) {
        SetOwner(com_.DM().CurrentUserID);
        // A new event counts as modified from the start, so closing it asks about saving even
        // before anything is typed.
        modified_ = true;
    } else {
        edWorkTime_->setText(QStringLiteral("00:00"));
    }
    UpdateActions();
}

void TfrmNewReport::SetProject(int projectId)
{
    // The ID is taken over even if the name cannot be read; the label is then blank.
    projectId_ = projectId;
    try {
        labelProject_->setText(data::TKovaProjects(com_.DM()).GetProjectName(projectId));
    } catch (const data::EKovaException&) {
        labelProject_->clear();
    }
    UpdateActions();
}

// Sets the area and what depends on it: the responsible, if none is chosen yet, and the list of
// types. It resets the chosen type, so a caller must set the type after the area.
void TfrmNewReport::SetArea(int areaId)
{
    data::TKovaArea area;
    try {
        area = data::TKovaProjects(com_.DM()).GetArea(areaId);
        areaId_ = areaId;
        labelArea_->setText(area.Name);
    } catch (const data::EKovaException&) {
        // An area that cannot be read leaves the ID at -1, and SaveEnabled then refuses to save.
        areaId_ = -1;
        labelArea_->clear();
    }
    // The area's contact is a suggestion and does not replace a responsible already chosen.
    // LoadReportFields sets the stored one before calling SetArea and so keeps it.
    if (areaId_ >= 0 && area.Contact != -1 && SelectedAssign() == -1)
        SetAssign(area.Contact);
    TStringObjects types{{data::NoneCaption, QVariant::fromValue(data::TReportType{})}};
    // The area's own type decides which event types it offers. Without an area the list holds just
    // the entry for none.
    if (areaId_ >= 0)
        com_.Caches().Types.FillAreaReportTypes(area.ArTypeID, types);
    cbType_->clear();
    for (const TStringObject& type : types)
        cbType_->addItem(type.Text, type.Object);
    cbType_->setCurrentIndex(0);
    reportTypeId_ = -1;
    btnType_->setEnabled(areaId_ >= 0);
    UpdateActions();
}

void TfrmNewReport::SetAssign(int userId)
{
    QDateTime outOfOffice;
    if (userId != -1 && com_.Caches().Users.GetUserOutOfOffice(userId, outOfOffice)) {
        const QString notice = QStringLiteral("%1 %2 -ig irodán kívűl van! ")
                                   .arg(com_.Caches().Users.GetUserName(userId), data::DateToListText(outOfOffice));
        // Inside LoadReport the notice is put aside until the read transaction is over; elsewhere
        // it is shown at once.
        if (heldNotices_ != nullptr)
            heldNotices_->append(notice);
        else
            helpers::InfoBox(notice);
    }
    common::ComboSelectID(cbAssign_, userId);
    // A user who is not in the list, which is filled with the active ones, cannot be selected; the
    // list then falls back to its first entry.
    if (common::ComboSelectedID(cbAssign_) != userId)
        cbAssign_->setCurrentIndex(0);
    UpdateActions();
}

void TfrmNewReport::SetSubject(const QString& subject)
{
    edSubject_->setEditText(subject);
}

void TfrmNewReport::SetPriority(int priority)
{
    // A value outside the three entries is brought to the nearest: 7 gives 2 and -5 gives 0.
    cbPriority_->setCurrentIndex(std::clamp(priority, 0, 2));
}

void TfrmNewReport::SetDueDate(const QDateTime& dueDate)
{
    edDueDate_->setText(data::DateToEditText(dueDate));
}

void TfrmNewReport::SetFlag(int flag)
{
    // The upper limit comes from the filled list, so Setup must have run: on an empty list it
    // would be -1, below the lower limit, which std::clamp does not allow.
    cbFlag_->setCurrentIndex(std::clamp(flag, 0, int(cbFlag_->count()) - 1));
}

void TfrmNewReport::SetType(int reportTypeId)
{
    common::ComboSelectID(cbType_, reportTypeId);
    // A type that the area does not offer falls back to the first entry, and the member is read
    // back from the list so that the two agree. No form is built here; that is left to TypeChosen
    // or the load.
    if (common::ComboSelectedID(cbType_) != reportTypeId)
        cbType_->setCurrentIndex(0);
    reportTypeId_ = common::ComboSelectedID(cbType_);
    UpdateActions();
}

void TfrmNewReport::SetOwner(int userId)
{
    // The ID is kept even when the name cannot be read, because QuickCloseEnabled and Save compare
    // it.
    ownerId_ = userId;
    QString name;
    try {
        name = com_.Caches().Users.GetUserName(userId);
    } catch (const data::EKovaException&) {
    }
    panelOwner_->setText(QStringLiteral("Tulajdonos: %1").arg(name));
}

void TfrmNewReport::SetStatus(int status)
{
    status_ = status;
    panelStatus_->setText(common::ReportStatusText(status));
}

void TfrmNewReport::SetNotesText(const QString& text)
{
    rich_->setPlainText(text);
}

void TfrmNewReport::LoadNotes(const QByteArray& rtf)
{
    helpers::SetRichRtf(rich_, rtf);
}

void TfrmNewReport::SetMessageID(int messageId)
{
    // Save passes the ID on to the new event and closes that message.
    messageId_ = messageId;
}

int TfrmNewReport::SelectedAssign() const
{
    return common::ComboSelectedID(cbAssign_);
}

bool TfrmNewReport::SaveEnabled() const
{
    // The conditions match the required fields listed in kMissingText, so a change here needs the
    // same change in that text.
    return !edSubject_->currentText().trimmed().isEmpty() && SelectedAssign() != -1 && projectId_ >= 0 &&
           areaId_ >= 0 && reportTypeId_ != -1;
}

bool TfrmNewReport::QuickCloseEnabled() const
{
    const int me = com_.DM().CurrentUserID;
    // Save and close in one step is for a user who is both the owner and the responsible of the
    // event.
    return SaveEnabled() && SelectedAssign() == ownerId_ && ownerId_ == me;
}

void TfrmNewReport::TypeChosen()
{
    const helpers::TKovaWorking working(QStringLiteral("Űrlap frissítése..."));
    // The old form goes first, whatever the new type is: the type may have no form, and then the
    // tab must not stay behind with the fields of the old one.
    DropForm();
    reportTypeId_ = common::ComboSelectedID(cbType_);
    if (reportTypeId_ != -1) {
        // A type without a form gives a negative ID. The -1 passed below asks for no particular
        // version; the version actually built is kept in formVerId_ and stored with the event.
        const int formId = com_.Caches().Types.GetReportTypeFormID(reportTypeId_);
        if (formId >= 0)
            RebuildForm(formId, -1);
    }
    modified_ = true;
    UpdateActions();
}

void TfrmNewReport::RebuildForm(int formId, int version)
{
    data::TKovaForms forms(com_.DM(), com_.Caches());
    formId_ = formId;
    formVerId_ = common::BuildFormControls(sbForm_, forms, formId, version, &com_.Menus());
    // The controls are new after each build, so they are connected again here. The line and choice
    // signals come from the user alone; a memo's also comes when the program fills it, which
    // loading_ covers during a load.
    for (QWidget* control : FormControls(sbForm_)) {
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            connect(edit, &QLineEdit::textEdited, this, [this] { MarkModified(); });
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            connect(memo, &QPlainTextEdit::textChanged, this, [this] { MarkModified(); });
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            connect(combo, &QComboBox::activated, this, [this] { MarkModified(); });
        if (common::FieldTypeDataOf(control).FieldType == data::ftLabel)
            control->setFocusPolicy(Qt::NoFocus);
    }
    // The tab goes in right after the general page, and just once, when it is not there yet.
    if (pages_->indexOf(formPage_) < 0)
        pages_->insertTab(1, formPage_, QStringLiteral("F&orm"));
}

// Puts the fields that got no stored value back to their defaults. It is needed on a reload that
// keeps the controls: a field would otherwise go on showing what it held before.
void TfrmNewReport::ResetFormValues(const QSet<QWidget*>& filled)
{
    if (sbForm_->widget() == nullptr)
        return;
    // The filled ones skipped before their record is read: a reload fills most.
    for (QWidget* control : sbForm_->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (filled.contains(control))
            continue;
        common::TFieldTypeData field = common::FieldTypeDataOf(control);
        if (field.FieldID < 0)
            continue;
        // Without a value ID the next StoreFields inserts a new value row instead of updating one
        // the event no longer has.
        field.ValueID = -1;
        common::SetFieldTypeData(control, field);
        // A choice goes to its first entry; the default text is used for the other kinds of field.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentIndex(0);
        else
            SetFieldText(control, field.FieldType, field.DefValue);
    }
}

void TfrmNewReport::DropForm()
{
    // The IDs are cleared together with the controls, so a later load does not take the dropped
    // form for one it can keep.
    formId_ = -1;
    formVerId_ = -1;
    common::ClearFormControls(sbForm_);
    const int index = pages_->indexOf(formPage_);
    if (index >= 0)
        pages_->removeTab(index);
    // Removing a tab does not delete its page. RebuildForm uses the same page again, so until then
    // it is just hidden.
    formPage_->hide();
}

void TfrmNewReport::ChooseLocation(bool areaOnly)
{
    int areaId = areaId_;
    QString name;
    // The area goes in as the current choice and comes back as the new one. On cancel nothing of
    // the event has changed yet.
    const bool chosen = areaOnly ? com_.SelectProjectArea(projectId_, areaId) : com_.SelectArea(areaId, name);
    if (!chosen)
        return;
    // Tells Save to move a stored event; a new one is inserted at the new place anyway.
    locationChanged_ = true;
    // The project is taken from the chosen area, since the wider choice can lead into another
    // project.
    SetProject(data::TKovaProjects(com_.DM()).GetAreaProjectID(areaId));
    SetArea(areaId);
    // SetArea has put the type back to its first entry, so the form of the old type no longer
    // belongs to the event.
    DropForm();
    reportTypeId_ = common::ComboSelectedID(cbType_);
    modified_ = true;
    UpdateActions();
}

void TfrmNewReport::LoadReport(int reportId)
{
    // The working window is the caller's: each shows it once for what it loads.
    loading_ = true;
    QStringList notices;
    try {
        {
            // All of the load's reads in one read transaction (see
            // TKovaReadScope): the store's read lock taken once, not once a
            // statement. No box may hold it while a person reads it, so the
            // responsible's out-of-office notice waits for the scope's end.
            heldNotices_ = &notices;
            const data::TKovaReadScope reads(com_.DM());
            LoadReportFields(reportId);
        }
        // The pointer leads to a list local to this call, so it is cleared on both ways out; left
        // set, the next SetAssign would write to a list that is gone.
        heldNotices_ = nullptr;
    } catch (...) {
        heldNotices_ = nullptr;
        loading_ = false;
        UpdateActions();
        throw;
    }
    for (const QString& notice : notices)
        helpers::InfoBox(notice);
    loading_ = false;
    // Set after all the values are in, so the loaded state is what later changes are measured
    // against.
    modified_ = false;
    UpdateActions();
}

// Reads an event into the controls. The note editor is left alone, so a note typed before a reload
// stays, as the conflict message in Save promises.
void TfrmNewReport::LoadReportFields(int reportId)
{
    data::TKovaReports reports(com_.DM(), com_.Caches());
    // The record, its version and its level are read before any control is touched; when one of
    // these reads raises, the editor still shows what it did before.
    const data::TReportRecord report = reports.GetReport(reportId);
    const int version = reports.GetReportVersionID(reportId);
    const int maxLevel = reports.GetReportMaxLevel(reportId);
    pages_->setCurrentIndex(0);
    // The controls of the same form version are kept (a reload): only
    // their values are read again, and the fields the event holds no
    // value of set back to their defaults.
    const bool sameForm = report.FormID >= 0 && report.FormID == formId_ && report.FmVer == formVerId_;
    if (!sameForm)
        DropForm();
    edDueDate_->setText(data::DateToEditText(QDateTime()));
    reportId_ = reportId;
    // The version this editor starts from. Save compares it with the current one to notice another
    // user's save.
    loadedVersion_ = version;
    // The lower of the user's level and the event's highest: a user at 3 on an event with 5 gets
    // 3, and a user at 5 on an event with 3 also gets 3.
    visibilityLevel_ = std::min(com_.DM().VisibilityLevel, maxLevel);
    SetSubject(report.Subject);
    // Before SetArea, which would otherwise put in the area's contact.
    SetAssign(report.AssignID);
    // Taken from the record and not from the list, which may not contain that user. Save compares
    // with it to tell whether the responsible was changed.
    loadedAssignId_ = report.AssignID;
    SetDueDate(report.DueDate);
    SetStatus(report.Status);
    SetPriority(report.Priority);
    SetFlag(report.Flag);
    SetOwner(report.OwnerID);
    SetProject(report.PrID);
    SetArea(report.AreaID);
    // After SetArea, which refills the type list and resets the chosen type.
    SetType(report.RepTypID);
    messageId_ = report.MsgID;
    taskId_ = report.TaskID;
    docId_ = report.DocID;
    FillSideLists();
    if (report.FormID >= 0) {
        data::TKovaForms forms(com_.DM(), com_.Caches());
        if (!sameForm)
            RebuildForm(report.FormID, report.FmVer);
        // The controls must exist before they are filled. The returned set names the ones that had
        // a stored value; on kept controls the rest are reset, while newly built ones need no
        // reset.
        const QSet<QWidget*> filled = common::FillFormControls(sbForm_, forms, reportId);
        if (sameForm)
            ResetFormValues(filled);
    }
    const int workMinutes = reports.GetReportWorkMinutes(reportId);
    setWindowTitle(report.Subject);
    panelId_->setText(QStringLiteral("Azonosító: #%1").arg(reportId));
    panelWork_->setText(QStringLiteral("Összes időráfordítás: %1").arg(data::MinutesToTimeText(workMinutes)));
}

void TfrmNewReport::CheckBeforeSave()
{
    // Run before the transaction starts, so a refusal here leaves nothing to take back.
    for (QWidget* control : FormControls(sbForm_)) {
        const common::TFieldTypeData field = common::FieldTypeDataOf(control);
        if (field.Req && FieldIsEmpty(control, field))
            throw data::EKovaException(
                QStringLiteral("Az űrlap kötelezően kitöltendő mezőt tartalmaz (%1).\rA mentéshez adjon értéket a mezőnek")
                    .arg(field.Name));
    }
    data::TKovaProjects projects(com_.DM());
    // Status 0 is the active one for projects and areas alike; with another value the save is
    // refused.
    if (projects.GetProjectStatus(projectId_) != 0)
        throw data::EKovaException(QStringLiteral("A kiválasztott projekt nem aktív, nem vehető fel hozzá esemény"));
    if (projects.GetAreaStatus(areaId_) != 0)
        throw data::EKovaException(QStringLiteral("A kiválasztott terület nem aktív, nem vehető fel hozzá esemény"));
}

QString TfrmNewReport::NotesRtf() const
{
    // An empty editor would still give an RTF frame with no text in it; an empty string marks a
    // version without a note.
    if (rich_->document()->isEmpty())
        return QString();
    QByteArray rtf;
    helpers::GetRichRtf(rich_, rtf);
    return FromCp1250(rtf);
}

void TfrmNewReport::SubscribeUser(int userId)
{
    data::TKovaNotify notify(com_.DM(), com_.Caches());
    // A user who already has a notification for the event keeps it with its own mask and gets no
    // second one. The event needs its ID by now, so Save inserts a new event first.
    if (!notify.HasReportNotify(reportId_, userId))
        notify.AddReportNotify(reportId_, userId, kEveryAction);
}

void TfrmNewReport::StoreFields(int reportId)
{
    data::TKovaForms forms(com_.DM(), com_.Caches());
    for (QWidget* control : FormControls(sbForm_)) {
        common::TFieldTypeData field = common::FieldTypeDataOf(control);
        if (field.FieldType == data::ftLabel)
            continue;
        const data::TFieldValue value = FieldValueOf(control, field);
        // A field without a value row gets one, and the new ID is written back to its control so
        // that the next save updates that row instead of inserting another. If the transaction
        // fails, Save puts the old IDs back.
        if (field.ValueID < 0) {
            field.ValueID = forms.InsertReportField(reportId, field.FieldID, value);
            common::SetFieldTypeData(control, field);
        } else {
            forms.UpdateReportField(field.ValueID, value);
        }
    }
}

// Stores the event and returns its ID. A new event is inserted with its first version; a stored
// one gets a further version. The window's own state moves on after the commit, and any failure
// before that raises with the IDs as they were.
int TfrmNewReport::Save()
{
    const helpers::TKovaWorking working(helpers::WorkingSavingText);
    CheckBeforeSave();
    // Judged by the missing ID and not by the mode. It is a member because the rest of the save
    // and the OnSaved call below need it after reportId_ has been filled.
    wasNew_ = reportId_ == -1;
    // A save made for another command leaves the typed note out; it stays in the editor for the
    // user's own save.
    const QString notes = autoSaving_ ? QString() : NotesRtf();
    const int assign = SelectedAssign();
    const data::TKovaSettings& settings = com_.DM().Settings;
    const int me = com_.DM().CurrentUserID;
    // What the save hands out goes back when it fails: the event's ID and
    // the value rows' IDs, so a retry inserts them again.
    const int idBefore = reportId_;
    std::vector<std::pair<QWidget*, common::TFieldTypeData>> fieldsBefore;
    for (QWidget* control : FormControls(sbForm_))
        fieldsBefore.emplace_back(control, common::FieldTypeDataOf(control));

    data::TReportVersionInput version;
    version.Notes = notes;
    version.Priority = cbPriority_->currentIndex();
    version.AssignID = assign;
    version.DueDate = data::EditTextToDate(edDueDate_->text());
    version.Subject = edSubject_->currentText().trimmed();
    version.AreaID = areaId_;
    version.Level = visibilityLevel_;
    int versionId = 0;
    data::TKovaDM& dm = com_.DM();
    data::TKovaReports reports(dm, com_.Caches());
    dm.StartTransaction();
    try {
        if (wasNew_) {
            // An event without a form has -1 as its form version, which is stored as 0.
            reportId_ = reports.InsertReport(projectId_, areaId_, 0, version.Subject, reportTypeId_, formId_,
                                             std::max(formVerId_, 0), messageId_, assign, taskId_, docId_);
            // The responsible is subscribed if the settings say so, but not when the users save an
            // event for themselves. An automatic save subscribes nobody.
            if (settings.KuldesFelelosnek && assign != me && !autoSaving_)
                SubscribeUser(assign);
            version.ActType = kCreateKind;
            version.Minute = data::TimeTextToMinutes(edWorkTime_->text());
            versionId = reports.AddReportVersion(reportId_, version);
            if (versionId != 0)
                reports.SetReportCurrentVersion(reportId_, versionId, assign);
            // An event made from a message closes that message in the same transaction, so the two
            // succeed or fail together.
            if (messageId_ >= 0)
                data::TKovaMessages(dm, com_.Caches()).SetMessageStatus(messageId_, data::MessageClosed);
            if (settings.KuldesTulajdonosnak && !autoSaving_)
                SubscribeUser(me);
        } else {
            if (settings.KuldesFelelosnek && assign != ownerId_)
                SubscribeUser(assign);
            reports.SetReportSubject(reportId_, version.Subject);
            if (locationChanged_)
                reports.MoveReport(reportId_, projectId_, areaId_);
            // With responsible 5 at the load, a save with 5 gives type 8 and a save with 7 gives
            // type 9.
            version.ActType = assign == loadedAssignId_ ? kModifyKind : kModifyAssignKind;
            versionId = reports.AddReportVersion(reportId_, version);
            // Taken after the new version holds the event's versions: another
            // user's version since the load stops the save.
            if (reports.GetReportVersionID(reportId_) != loadedVersion_) {
                const data::TReportModification other = reports.GetReportLastModified(reportId_);
                throw data::EKovaException(
                    QStringLiteral("Az eseményt közben %1 módosította (%2), a mentés nem történt meg.\r"
                                   "Olvassa be újra az eseményt (F5); a beírt megjegyzés megmarad.")
                        .arg(com_.Caches().Users.GetUserName(other.UserID),
                             helpers::DateTimeToListText(false, other.Modified)));
            }
            // Must follow the comparison above: from here on the current version is this save's
            // own, and another user's could no longer be noticed.
            reports.SetReportCurrentVersion(reportId_, versionId, assign);
        }
        data::TKovaReportMarks marks(dm);
        marks.SetReportFlag(reportId_, cbFlag_->currentIndex() - 1);
        marks.MarkReportShown(reportId_, versionId);
        // Inside the transaction, so the form values and the version are stored together or not at
        // all.
        StoreFields(reportId_);
        dm.Commit();
    } catch (...) {
        // The failure may have ended the transaction already, so a rollback is made only while one
        // is open.
        if (dm.InTransaction())
            dm.Rollback();
        reportId_ = idBefore;
        for (const auto& [control, field] : fieldsBefore)
            common::SetFieldTypeData(control, field);
        UpdateActions();
        throw;
    }
    // The stored version becomes the new starting point; otherwise the next save from this window
    // would take its own version for another user's.
    loadedVersion_ = versionId;
    loadedAssignId_ = assign;
    // ExecuteModal reports success by this mark.
    stored_ = true;
    if (wasNew_) {
        // This also sets a general window title, which the subject replaces a few lines below.
        SetNewMode(false);
        SetStatus(0);
    }
    panelWork_->setText(
        QStringLiteral("Összes időráfordítás: %1").arg(data::MinutesToTimeText(reports.GetReportWorkMinutes(reportId_))));
    setWindowTitle(version.Subject);
    panelId_->setText(QStringLiteral("Azonosító: #%1").arg(reportId_));
    FillNotifies();
    modified_ = false;
    // Called after the commit and with the modified mark cleared, so the receiver finds the event
    // stored. Without a receiver the call is left out.
    if (OnSaved)
        OnSaved(this, projectId_, wasNew_, reportId_, versionId);
    UpdateActions();
    return reportId_;
}

// Makes sure the event has an ID before a command attaches something to it. True means the ID is
// there; false means that data is missing or the user declined, and the command should stop. A
// failed save raises.
bool TfrmNewReport::EnsureSaved()
{
    if (reportId_ >= 0)
        return true;
    if (!SaveEnabled()) {
        helpers::InfoBox(kMissingText);
        return false;
    }
    if (!helpers::ConfirmYesNo(kUnsavedText))
        return false;
    autoSaving_ = true;
    try {
        Save();
    } catch (...) {
        // Reset on a failure too: left set, the user's next save would drop the typed note.
        autoSaving_ = false;
        throw;
    }
    autoSaving_ = false;
    // The note typed is still to be stored by the next save.
    modified_ = true;
    return true;
}

void TfrmNewReport::QuickClose()
{
    // The save comes first, as closing the event needs its ID and should work on the latest data.
    // When it raises, the event stays open and so does the window.
    Save();
    com_.QuickCloseReport(reportId_, visibilityLevel_);
    modified_ = false;
    close();
}

void TfrmNewReport::SaveAsTemplate()
{
    templates::TEventTemplate values;
    values.ProjectID = projectId_;
    values.AreaID = areaId_;
    values.AssignID = SelectedAssign();
    values.ReportTypeID = reportTypeId_;
    values.Priority = cbPriority_->currentIndex();
    values.DueDate = data::EditTextToDate(edDueDate_->text());
    // The note is kept as plain text, so its formatting does not go into the template.
    values.Notes = rich_->toPlainText();
    for (QWidget* control : FormControls(sbForm_)) {
        // A label keeps its place in the list with an empty text, since its content belongs to the
        // form.
        const common::TFieldTypeData field = common::FieldTypeDataOf(control);
        values.Fields.emplace_back(field.FieldID, field.FieldType == data::ftLabel
                                                      ? QString()
                                                      : common::GetFieldControlValue(control, field.FieldType, false));
    }
    // The subject serves as the template's name, and ApplyTemplate uses that name as the subject
    // again.
    templates::SaveTemplate(common::TKovaCom::GetTemplateFileName(), edSubject_->currentText().trimmed(), values);
    com_.RefreshTemplateMenus();
}

void TfrmNewReport::ApplyTemplate(const QString& name)
{
    const templates::TEventTemplate values =
        templates::ReadTemplate(common::TKovaCom::GetTemplateFileName(), name);
    SetSubject(name);
    // The order follows what depends on what: the area refills the types and may suggest a
    // responsible, so both are set after it, and TypeChosen then builds the form whose fields are
    // filled below.
    SetProject(values.ProjectID);
    SetArea(values.AreaID);
    SetAssign(values.AssignID);
    SetType(values.ReportTypeID);
    TypeChosen();
    SetPriority(values.Priority);
    SetDueDate(values.DueDate);
    SetNotesText(values.Notes);
    for (QWidget* control : FormControls(sbForm_)) {
        const common::TFieldTypeData field = common::FieldTypeDataOf(control);
        // Values are matched by field ID. A value whose field is not in the form is passed over,
        // and a field without a value in the template keeps what the form gave it.
        for (const auto& [fieldId, text] : values.Fields)
            if (fieldId == field.FieldID)
                SetFieldText(control, field.FieldType, text);
    }
    modified_ = true;
    UpdateActions();
}

bool TfrmNewReport::ExecuteModal(int& reportId)
{
    // The caller reads the result and owns the window, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowModality(Qt::ApplicationModal);
    ShowModalScripted(static_cast<QWidget*>(this));
    reportId = reportId_;
    // True when at least one save went through during the run, whatever way the window was closed
    // afterwards.
    return stored_ && reportId_ >= 0;
}

void TfrmNewReport::ShowFilesPage()
{
    // The lists are direct children of their tab pages, so the parent is the page to show. Putting
    // a list into a further container would break this.
    pages_->setCurrentWidget(lvFiles_->parentWidget());
    lvFiles_->setFocus();
}

void TfrmNewReport::ShowLinksPage()
{
    pages_->setCurrentWidget(lvLinks_->parentWidget());
    lvLinks_->setFocus();
}

void TfrmNewReport::ShowNotifyPage()
{
    pages_->setCurrentWidget(lvNotify_->parentWidget());
    lvNotify_->setFocus();
}

// Asks about unsaved changes. An accepted event lets the window close, an ignored one keeps it
// open.
void TfrmNewReport::closeEvent(QCloseEvent* event)
{
    if (!modified_) {
        event->accept();
        return;
    }
    const int answer = PrfStd().MessageBox(QStringLiteral("Menti a változásokat kilépés előtt?"), mtConfirmation,
                                           mbYes | mbNo | mbCancel, 0);
    if (answer == mrNo) {
        event->accept();
        return;
    }
    if (answer == mrYes) {
        try {
            // Raised to be caught just below, so missing data and a failed save are reported in
            // the same way and both keep the window open.
            if (!SaveEnabled())
                throw data::EKovaException(kMissingText);
            Save();
            event->accept();
            return;
        } catch (const Exception& error) {
            PrfStd().MessageBox(error.Message(), mtError, mbOK, 0);
        }
    }
    // Reached on cancel and after a failed save.
    event->ignore();
}

// Side lists

void TfrmNewReport::FillSideLists()
{
    // The lists are read by the event's ID, so the load sets reportId_ before it calls this. Each
    // one is emptied first, so a reload replaces the rows.
    FillLinks();
    FillFiles();
    FillNotifies();
    FillReminders();
    FillTopics();
    FillNews();
}

void TfrmNewReport::FillLinks()
{
    lvLinks_->clear();
    // Tested after the list is emptied: an event without an ID shows no rows rather than old ones.
    if (reportId_ < 0)
        return;
    data::KovaQueryPtr rows = data::TKovaReportLinks(com_.DM()).OpenReportLinks(reportId_);
    rows->Open();
    // Column 0 is the link's ID, column 1 the linked event and column 2 the text shown. Deleting
    // uses the first and opening the second.
    for (; !rows->Eof(); rows->Next())
        AddRow(lvLinks_, {rows->Text(2)}, rows->Int(0), rows->Int(1));
    rows->Close();
    SelectFirstListItem(lvLinks_);
}

void TfrmNewReport::FillFiles()
{
    lvFiles_->clear();
    if (reportId_ < 0)
        return;
    data::KovaQueryPtr rows = data::TKovaReportLinks(com_.DM()).OpenReportFiles(reportId_);
    com_.FillFileList(lvFiles_, *rows);
}

void TfrmNewReport::SortFiles(int column)
{
    // The current column again reverses, another sorts ascending.
    fileSortAscending_ = column == fileSortColumn_ ? !fileSortAscending_ : true;
    fileSortColumn_ = column;
    std::vector<QTreeWidgetItem*> rows;
    // Taking a row out does not delete it, so the rows keep the data attached to them. Until they
    // are added again below, this vector is all that holds them.
    while (lvFiles_->topLevelItemCount() > 0)
        rows.push_back(lvFiles_->takeTopLevelItem(0));
    auto before = [column](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        // As texts "1200" would come before "900"; as numbers 900 comes first.
        if (column == common::FileSizeColumn)
            return a->text(column).toLongLong() < b->text(column).toLongLong();
        return a->text(column).compare(b->text(column), Qt::CaseInsensitive) < 0;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        // Descending order swaps the two rows instead of negating the result. Equal rows then
        // still count as equal, as the sort requires, and keep their order among themselves.
        return fileSortAscending_ ? before(a, b) : before(b, a);
    });
    for (QTreeWidgetItem* row : rows)
        lvFiles_->addTopLevelItem(row);
    lvFiles_->header()->setSortIndicator(column, fileSortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TfrmNewReport::FillNotifies()
{
    lvNotify_->clear();
    // The line for the selected row's actions is cleared with the rows it described.
    lbNotifyActions_->setText(QStringLiteral("-"));
    if (reportId_ < 0)
        return;
    data::KovaQueryPtr rows = data::TKovaNotify(com_.DM(), com_.Caches()).OpenReportNotifies(reportId_);
    com_.FillNotifyList(lvNotify_, *rows);
}

void TfrmNewReport::FillReminders()
{
    lvReminder_->clear();
    if (reportId_ < 0)
        return;
    data::KovaQueryPtr rows = data::TKovaReportLinks(com_.DM()).OpenReportReminders(reportId_);
    rows->Open();
    for (; !rows->Eof(); rows->Next())
        AddRow(lvReminder_,
               {com_.Caches().Users.GetUserName(rows->Int(1)), helpers::DateTimeToListText(false, rows->DateTime(2)),
                rows->Text(3)},
               rows->Int(0));
    rows->Close();
    SelectFirstListItem(lvReminder_);
}

void TfrmNewReport::FillTopics()
{
    lvTopics_->clear();
    if (reportId_ < 0)
        return;
    data::KovaQueryPtr rows = data::TKovaTopics(com_.DM()).OpenReportTopics(reportId_);
    rows->Open();
    for (; !rows->Eof(); rows->Next())
        AddRow(lvTopics_,
               {rows->Text(1), com_.Caches().Users.GetUserName(rows->Int(2)),
                helpers::DateTimeToListText(false, rows->DateTime(3)),
                helpers::DateTimeToListText(false, rows->DateTime(4))},
               rows->Int(0));
    rows->Close();
    SelectFirstListItem(lvTopics_);
}

void TfrmNewReport::FillNews()
{
    lvNews_->clear();
    if (reportId_ < 0)
        return;
    data::KovaQueryPtr rows = data::TKovaReports(com_.DM(), com_.Caches()).OpenReportBoard(reportId_, kNewsRows);
    rows->Open();
    for (; !rows->Eof(); rows->Next())
        AddRow(lvNews_,
               {helpers::DateTimeToListText(false, rows->DateTime(1)), rows->Text(3),
                com_.Caches().Users.GetUserName(rows->Int(2))},
               rows->Int(0));
    rows->Close();
}

void TfrmNewReport::NewLink()
{
    if (!EnsureSaved())
        return;
    int linkId = -1;
    int linkedId = -1;
    QString subject;
    // The new link is added as a row of its own and selected, without reading the list again; the
    // two IDs go into the same roles as in FillLinks.
    if (com_.AddReportLink(reportId_, linkId, linkedId, subject))
        lvLinks_->setCurrentItem(AddRow(lvLinks_, {subject}, linkId, linkedId));
}

void TfrmNewReport::DeleteLink()
{
    QTreeWidgetItem* row = lvLinks_->currentItem();
    if (row == nullptr)
        return;
    const helpers::TKovaWorking working(helpers::WorkingDeletingText);
    // The store comes first: when deleting there raises, the row stays. Deleting the row object
    // afterwards takes it out of the list.
    data::TKovaReportLinks(com_.DM()).DeleteReportLink(RowID(row));
    delete row;
}

void TfrmNewReport::NewFile()
{
    if (!EnsureSaved())
        return;
    QString fileName;
    int fileId = -1;
    if (com_.AddFileLink(common::KovaReportObject, reportId_, false, fileName, fileId))
        FillFiles();
}

void TfrmNewReport::RemoveFile()
{
    QTreeWidgetItem* row = lvFiles_->currentItem();
    if (row == nullptr)
        return;
    const helpers::TKovaWorking working(helpers::WorkingDeletingText);
    // A file is removed for this event by both IDs, the event's and the file's.
    data::TKovaReportLinks(com_.DM()).RemoveReportFile(reportId_, common::FileRowID(row));
    delete row;
}

void TfrmNewReport::NewNotify()
{
    if (!EnsureSaved())
        return;
    int mask = 0;
    int userId = -1;
    int notifyId = -1;
    if (com_.AddReportNotify(reportId_, edSubject_->currentText(), mask, userId, notifyId))
        FillNotifies();
}

void TfrmNewReport::EditNotify()
{
    QTreeWidgetItem* row = lvNotify_->currentItem();
    if (row == nullptr)
        return;
    common::TNotifyRowData data = common::NotifyRowDataOf(row);
    if (!com_.EditReportNotify(reportId_, data.NotifyID, data.Mask, data.UserID, edSubject_->currentText()))
        return;
    // FillNotifies deletes all the rows, the edited one included, so the ID is kept to find and
    // select it again in the new list.
    const int notifyId = data.NotifyID;
    FillNotifies();
    for (int i = 0; i < lvNotify_->topLevelItemCount(); ++i)
        if (common::NotifyRowDataOf(lvNotify_->topLevelItem(i)).NotifyID == notifyId)
            lvNotify_->setCurrentItem(lvNotify_->topLevelItem(i));
}

QString TfrmNewReport::SelectedFilePath() const
{
    const QTreeWidgetItem* row = lvFiles_->currentItem();
    // Raises instead of returning an empty path, so the commands that use it need no test of their
    // own.
    if (row == nullptr)
        throw data::EKovaException(QStringLiteral("Nincs kiválasztott állomány"));
    return QDir(row->text(common::FileFolderColumn)).filePath(row->text(common::FileNameColumn));
}

void TfrmNewReport::DeleteNotify()
{
    QTreeWidgetItem* row = lvNotify_->currentItem();
    if (row == nullptr)
        return;
    const helpers::TKovaWorking working(helpers::WorkingDeletingText);
    data::TKovaNotify(com_.DM(), com_.Caches()).DeleteReportNotify(common::NotifyRowDataOf(row).NotifyID);
    delete row;
}

void TfrmNewReport::NewReminder()
{
    if (!EnsureSaved())
        return;
    // The list is read again only when the window exists and reports a new reminder.
    if (com_.Windows.NewReminder && com_.Windows.NewReminder(reportId_, edSubject_->currentText()))
        FillReminders();
}

void TfrmNewReport::DeleteReminder()
{
    QTreeWidgetItem* row = lvReminder_->currentItem();
    if (row == nullptr)
        return;
    data::TKovaReportLinks(com_.DM()).DeleteReminder(RowID(row));
    delete row;
}

} // namespace kova::editor
