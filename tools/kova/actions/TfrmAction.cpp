/*
 * Runs the dialog in which a user records one action on a report. SetActionKind() and SetReport()
 * prepare it, SetPrefillText() may offer a text, and Execute() clears the last entry and runs the
 * window; Reopen() runs it again with the input kept. OkClicked() tests the input and the report's
 * status, and Answer() then packs the controls into a result without storing it. Files and
 * notifications are different: they are changed through reportId_ while the window is open,
 * whatever its outcome. UpdateActions() decides which menu items, OK among them, are enabled.
 */
#include "tools/kova/actions/TfrmAction.h"

#include "base/containers/ButtonRow.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/helpers/ShowModalScripted.h"
#include "tools/kova/common/KovaActionTexts.h"
#include "tools/kova/common/KovaFormControls.h"
#include "tools/kova/common/KovaListRoutines.h"
#include "tools/kova/common/KovaLookups.h"
#include "tools/kova/common/KovaRichRoutines.h"
#include "tools/kova/common/TKovaCom.h"
#include "tools/kova/data/EKovaException.h"
#include "tools/kova/data/KovaConstants.h"
#include "tools/kova/data/KovaNotify.h"
#include "tools/kova/data/KovaReportLinks.h"
#include "tools/kova/data/KovaReports.h"
#include "tools/kova/data/KovaRights.h"
#include "tools/kova/data/KovaTimeTexts.h"
#include "tools/kova/helpers/KovaDialogs.h"
#include "tools/kova/helpers/KovaRegistry.h"
#include "tools/kova/helpers/KovaRichTransfer.h"
#include "tools/kova/helpers/TfrmFileProperties.h"
#include "tools/kova/helpers/TfrmWorking.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kova::actions {

namespace {

// The kind Answer() gives when the report's status no longer accepts the chosen one.
constexpr int kActionEditKind = 2;
// For this kind OK asks for an assignee other than the loaded one.
constexpr int kActionAssignKind = 5;
const QString kMailToMyselfValue = QStringLiteral("MailToMyself");

// The status combo's items by the status's low 7 bits.
const QStringList& StatusItems()
{
    // The position is the status code, so the order is fixed: code 2 shows the third item.
    static const QStringList items{QStringLiteral("Aktív"),        QStringLiteral("Törölve"),
                                   QStringLiteral("Lezárva"),      QStringLiteral("Megoldva"),
                                   QStringLiteral("Újraaktiválva"), QStringLiteral("Újranyitva")};
    return items;
}

// Only a stored "1" turns the switch on. A missing value or a failed read counts as off, so the
// settings store cannot stop the dialog from being built.
bool ReadMailToMyself()
{
    try {
        return helpers::KovaRegistry().ReadString(kMailToMyselfValue).value_or(QString()) == QLatin1String("1");
    } catch (const Exception&) {
        return false;
    }
}

bool ClipboardHasPicture()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasImage();
}

} // namespace

// The order matters. The switch is read first because BuildActions() sets the menu's check mark
// from it. BuildActions() needs the layout made by BuildControls(). The users come last: the first
// item added changes the combo's index, which runs UpdateActions(), and that uses the actions.
TfrmAction::TfrmAction(common::TKovaCom& com, QWidget* owner) : QDialog(owner), com_(com)
{
    setObjectName(QStringLiteral("frmAction"));
    mailToMyself_ = ReadMailToMyself();
    BuildControls();
    BuildActions();
    TStringObjects users;
    com_.Caches().Users.FillActiveUsers(users, true);
    for (const TStringObject& user : users)
        cbAssign_->addItem(user.Text, user.Object);
    UpdateActions();
}

// The switch is written once here, not at each toggle. The catch is needed because an exception
// leaving a destructor ends the program.
TfrmAction::~TfrmAction()
{
    try {
        helpers::KovaRegistry().WriteString(kMailToMyselfValue,
                                            mailToMyself_ ? QStringLiteral("1") : QStringLiteral("0"));
    } catch (const Exception&) {
        // A store that cannot be written loses the switch only.
    }
}

void TfrmAction::BuildControls()
{
    auto* form = new QFormLayout;
    edSubject_ = new QLineEdit(this);
    edSubject_->setObjectName(QStringLiteral("edSubject"));
    edSubject_->setReadOnly(true);
    cbAssign_ = new QComboBox(this);
    cbAssign_->setObjectName(QStringLiteral("cbAssign"));
    cbStatus_ = new QComboBox(this);
    cbStatus_->setObjectName(QStringLiteral("cbStatus"));
    cbStatus_->addItems(StatusItems());
    cbStatus_->setEnabled(false);
    cbPriority_ = new QComboBox(this);
    cbPriority_->setObjectName(QStringLiteral("cbPriority"));
    cbPriority_->addItems({QStringLiteral("Alacsony"), QStringLiteral("Normál"), QStringLiteral("Magas")});
    edDueDate_ = new QLineEdit(this);
    edDueDate_->setObjectName(QStringLiteral("edDueDate"));
    // The mask fixes the digit places only. With nothing typed, text() drops the blanks and
    // returns just the two dots, which is what Answer() then passes to EditTextToDate().
    edDueDate_->setInputMask(QStringLiteral("0000.00.00;_"));
    edWorkTime_ = new QLineEdit(this);
    edWorkTime_->setObjectName(QStringLiteral("edWorkTime"));
    edWorkTime_->setInputMask(QStringLiteral("90:00;_"));
    // Set before textChanged is connected below; otherwise it would run UpdateActions() while the
    // actions do not exist yet.
    edWorkTime_->setText(QStringLiteral("00:00"));
    form->addRow(QStringLiteral("Tárgy:"), edSubject_);
    form->addRow(QStringLiteral("&Felelős:"), cbAssign_);
    form->addRow(QStringLiteral("&Státusz:"), cbStatus_);
    form->addRow(QStringLiteral("P&rioritás:"), cbPriority_);
    form->addRow(QStringLiteral("&Határidő:"), edDueDate_);
    form->addRow(QStringLiteral("&Munkaidő:"), edWorkTime_);

    rich_ = new QTextEdit(this);
    rich_->setObjectName(QStringLiteral("Rich"));
    rich_->setAcceptRichText(true);
    rich_->setTabChangesFocus(true);

    lvFiles_ = new QTreeWidget(this);
    lvFiles_->setObjectName(QStringLiteral("lvFiles"));
    lvFiles_->setHeaderLabels({QStringLiteral("Név"), QStringLiteral("Típus"), QStringLiteral("Méret"),
                               QStringLiteral("Módosítás"), QStringLiteral("Útvonal")});
    lvFiles_->setRootIsDecorated(false);
    lvFiles_->hide();
    lvNotify_ = new QTreeWidget(this);
    lvNotify_->setObjectName(QStringLiteral("lvNotify"));
    lvNotify_->setHeaderLabels(
        {QStringLiteral("Felhasználó"), QStringLiteral("E-mail"), QStringLiteral("Értesítést kiváltó akció")});
    lvNotify_->setRootIsDecorated(false);
    lvNotify_->hide();

    auto* okButton = new QPushButton(QStringLiteral("&Ok"), this);
    okButton->setObjectName(QStringLiteral("btnOk"));
    auto* exitButton = new QPushButton(QStringLiteral("&Kilépés"), this);
    exitButton->setObjectName(QStringLiteral("btnExit"));
    // Without this, Enter in a line edit would press one of the buttons, as QDialog does with
    // auto-default ones.
    okButton->setAutoDefault(false);
    exitButton->setAutoDefault(false);
    // The button goes through the action, so it obeys the action's state: trigger() does nothing
    // while aOk_ is disabled, though the button itself still looks enabled. The action is looked
    // up at the click, so it may be created after this connection.
    connect(okButton, &QPushButton::clicked, this, [this] { aOk_->trigger(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { aExit_->trigger(); });
    auto* buttons = RightButtonRow({okButton, exitButton});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rich_, 3);
    layout->addWidget(lvFiles_, 1);
    layout->addWidget(lvNotify_, 1);
    layout->addLayout(buttons);

    // The text editor is left out, so it handles its own keys.
    for (QWidget* control : std::initializer_list<QWidget*>{edSubject_, cbAssign_, cbPriority_, edDueDate_, edWorkTime_})
        control->installEventFilter(this);
    // activated comes only from the user's own choice, so SetReport() can set the combo without
    // raising the out-of-office message. currentIndexChanged, connected next, comes from both and
    // keeps OK in step.
    connect(cbAssign_, &QComboBox::activated, this, [this] { AssignChosen(); });
    connect(cbAssign_, &QComboBox::currentIndexChanged, this, [this] { UpdateActions(); });
    connect(edWorkTime_, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
    connect(lvFiles_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    connect(lvNotify_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    connect(lvFiles_, &QTreeWidget::itemDoubleClicked, this, [this] { aOpenFile_->trigger(); });
    connect(lvNotify_, &QTreeWidget::itemDoubleClicked, this, [this] { ModifyNotify(); });
    resize(560, 520);
}

void TfrmAction::BuildActions()
{
    auto* menuBar = new QMenuBar(this);
    layout()->setMenuBar(menuBar);
    QMenu* actionMenu = menuBar->addMenu(QStringLiteral("&Akció"));
    QMenu* editMenu = menuBar->addMenu(QStringLiteral("S&zerkesztés"));
    QMenu* viewMenu = menuBar->addMenu(QStringLiteral("&Nézet"));
    // Makes one menu action. The object name is more than a label: UpdateActions() finds
    // "aNewPicture" by it. run is captured by value because the connection outlives this call.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                      const std::function<void()>& run) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [run] { run(); });
        menu->addAction(action);
        // Added to the dialog as well as to the menu, so the shortcut belongs to the window and
        // works with the menu closed.
        addAction(action);
        return action;
    };
    aOk_ = add(actionMenu, "aOk", QStringLiteral("&Ok"), QKeySequence(Qt::Key_F10), [this] { OkClicked(); });
    // As a window shortcut, Escape reaches ExitClicked() and its question. Left to QDialog, the
    // key would reject at once.
    aExit_ = add(actionMenu, "aExit", QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape),
                 [this] { ExitClicked(); });
    add(actionMenu, "aSetLevel", QStringLiteral("Láthatósági szint beállítása..."), QKeySequence(Qt::CTRL | Qt::Key_T),
        [this] {
            // The dialog works on a copy, so level_ changes only when it returns true. An unset
            // hook does nothing.
            int level = level_;
            if (com_.Windows.RunLevelDialog && com_.Windows.RunLevelDialog(level))
                level_ = level;
        });
    aMailToMyself_ = add(actionMenu, "aMailToMyself", QStringLiteral("Másolat küldése a postafiókomba"),
                         QKeySequence(), [this] { mailToMyself_ = aMailToMyself_->isChecked(); });
    aMailToMyself_->setCheckable(true);
    // setChecked() does not emit triggered, so setting the mark here does not run the handler
    // above. The same holds for the two view items, which ShowFiles() and ShowNotifies() check
    // themselves without being called again.
    aMailToMyself_->setChecked(mailToMyself_);

    add(editMenu, "aFormatRich", QStringLiteral("Szöveg szerkesztése..."), QKeySequence(Qt::CTRL | Qt::Key_K),
        [this] { com_.EditRichText(rich_); });
    add(editMenu, "aPasteAsText", QStringLiteral("Beillesztés szövegként"), QKeySequence(),
        [this] { common::PasteAsPlainText(rich_); });
    add(editMenu, "aResetFormat", QStringLiteral("Formázás törlése"), QKeySequence(),
        [this] { common::ResetRichFormat(rich_, com_.DM().Settings); });
    editMenu->addSeparator();
    add(editMenu, "aLinkFile", QStringLiteral("Állomány hozzáfűzése..."), QKeySequence(Qt::CTRL | Qt::Key_L),
        [this] { LinkFile(); });
    add(editMenu, "aNewPicture", QStringLiteral("Új kép a vágólapról"), QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { NewPicture(); });
    aOpenFile_ = add(editMenu, "aOpenFile", QStringLiteral("File megnyitása"), QKeySequence(), [this] {
        const helpers::TKovaWorking working(QStringLiteral("Állomány megnyitása..."));
        ShellOpenFile(SelectedFilePath(), QString(), QString());
    });
    aOpenFolder_ = add(editMenu, "aOpenFolder", QStringLiteral("File-t tartalmazó mappa megnyitása"), QKeySequence(),
                       [this] {
                           const helpers::TKovaWorking working(QStringLiteral("Mappa megnyitása..."));
                           ShellOpenFile(QFileInfo(SelectedFilePath()).absolutePath(), QString(), QString());
                       });
    aProperties_ = add(editMenu, "aProperties", QStringLiteral("Tulajdonságok"), QKeySequence(), [this] {
        const QString path = SelectedFilePath();
        const helpers::TKovaWorking working(QStringLiteral("Állomány tulajdonságainak megjelenítése..."));
        helpers::ShowFileProperties(path, this);
    });
    aRemoveFile_ = add(editMenu, "aRemoveFile", QStringLiteral("File eltávolítása"), QKeySequence(),
                       [this] { RemoveFile(); });
    editMenu->addSeparator();
    add(editMenu, "aNewNotify", QStringLiteral("Új értesítés..."), QKeySequence(Qt::CTRL | Qt::Key_E),
        [this] { NewNotify(); });
    aModifyNotify_ = add(editMenu, "aModifyNotify", QStringLiteral("Értesítés módosítása..."), QKeySequence(),
                         [this] { ModifyNotify(); });
    aDelNotify_ = add(editMenu, "aDelNotify", QStringLiteral("Értesítés törlése"), QKeySequence(),
                      [this] { DeleteNotify(); });

    aShowFiles_ = add(viewMenu, "aShowFiles", QStringLiteral("Állományok"), QKeySequence(),
                      [this] { ShowFiles(aShowFiles_->isChecked()); });
    aShowFiles_->setCheckable(true);
    aShowNotify_ = add(viewMenu, "aShowNotify", QStringLiteral("Értesítések"), QKeySequence(),
                       [this] { ShowNotifies(aShowNotify_->isChecked()); });
    aShowNotify_->setCheckable(true);
    // The clipboard can change without any signal reaching this dialog, so the states are worked
    // out again just before the menu opens.
    connect(editMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
}

// A move-on key in one of the watched fields goes to the next control and is swallowed, so the
// field never sees it. Everything else takes QDialog's normal path.
bool TfrmAction::eventFilter(QObject* watched, QEvent* event)
{
    if (helpers::IsMoveOnKey(watched, event)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only kinds 4, 5 and 7 let the assignee be changed; Reopen() also picks the first focus by this.
// OK is not refreshed here, but Reopen() does it before the window is shown.
void TfrmAction::SetActionKind(int kind)
{
    kind_ = kind;
    setWindowTitle(data::ReportActionName(kind));
    cbAssign_->setEnabled(kind == 4 || kind == 5 || kind == 7);
}

// Loads the report's values into the controls and resets the work time. The text and the two lists
// are left alone; Execute() clears those.
void TfrmAction::SetReport(int reportId)
{
    const data::TReportSummary report = data::TKovaReports(com_.DM(), com_.Caches()).GetReportSummary(reportId);
    reportId_ = reportId;
    areaId_ = report.AreaID;
    edSubject_->setText(report.Subject);
    // Kept apart from the combo, which may be unable to show this user and then falls back to its
    // first item. UpdateActions() compares against the report's real assignee.
    loadedAssign_ = report.AssignID;
    common::ComboSelectID(cbAssign_, report.AssignID);
    if (common::ComboSelectedID(cbAssign_) != report.AssignID)
        cbAssign_->setCurrentIndex(0);
    // The top bit is masked off: 0x82 gives 2, the third item. A code past the list, such as 6,
    // selects nothing.
    cbStatus_->setCurrentIndex(StatusItems().size() > (report.Status & 0x7F) ? (report.Status & 0x7F) : -1);
    // A priority outside the three items is pulled to the nearest end: 7 shows as 2, -1 as 0.
    cbPriority_->setCurrentIndex(qBound(0, report.Priority, 2));
    edDueDate_->setText(data::DateToEditText(report.DueDate));
    edWorkTime_->setText(QStringLiteral("00:00"));
    workTimeMode_ = com_.Caches().Types.GetReportTypeWType(report.RepTypID);
    // The starting level is the lower of the user's own and the report's highest: 3 and 5 give 3.
    level_ = std::min(com_.DM().VisibilityLevel,
                      data::TKovaReports(com_.DM(), com_.Caches()).GetReportMaxLevel(reportId));
    UpdateActions();
}

void TfrmAction::SetPrefillText(const QString& text)
{
    prefill_ = text;
}

// Starts a fresh entry. Both lists are hidden and emptied, so rows of an earlier report cannot
// show up. The prefill is used once: it is selected, so typing replaces it, and then cleared, so
// the next run starts empty.
bool TfrmAction::Execute()
{
    ShowFiles(false);
    ShowNotifies(false);
    lvFiles_->clear();
    lvNotify_->clear();
    rich_->clear();
    if (!prefill_.trimmed().isEmpty()) {
        rich_->setPlainText(prefill_.trimmed());
        rich_->selectAll();
    }
    prefill_.clear();
    return Reopen();
}

// Shows the window with its input untouched, so a caller can send the user back to correct an
// entry. stillValid_ is reset because an earlier OK may have left it false, and Answer() would
// then change the kind.
bool TfrmAction::Reopen()
{
    stillValid_ = true;
    if (cbAssign_->isEnabled())
        cbAssign_->setFocus();
    else
        rich_->setFocus();
    UpdateActions();
    return ShowModalScripted(this) == QDialog::Accepted;
}

// Reads the controls as they stand, so it is meaningful after an accepted run. It stores nothing.
common::TReportActionInput TfrmAction::Answer() const
{
    common::TReportActionInput answer;
    // stillValid_ is false here when the user agreed in OkClicked() to save the entry as an edit.
    answer.Kind = stillValid_ ? kind_ : kActionEditKind;
    QByteArray rtf;
    helpers::GetRichRtf(rich_, rtf);
    // Emptiness is asked of the document, because RTF carries markup even when there is no text.
    // The RTF bytes are turned into a QString as code page 1250.
    answer.Notes = rich_->document()->isEmpty() ? QString() : FromCp1250(rtf);
    answer.Minute = WorkMinutes();
    answer.AssignID = SelectedAssign();
    answer.DueDate = data::EditTextToDate(edDueDate_->text());
    answer.Priority = cbPriority_->currentIndex();
    answer.Level = level_;
    answer.NotifySelf = mailToMyself_;
    return answer;
}

// Asks for the report's status anew instead of using cbStatus_, which holds the one from
// SetReport().
bool TfrmAction::ActionStillValid() const
{
    return common::ReportActionAccepted(kind_,
                                        data::TKovaReports(com_.DM(), com_.Caches()).GetReportStatus(reportId_));
}

int TfrmAction::WorkMinutes() const
{
    return data::TimeTextToMinutes(edWorkTime_->text());
}

int TfrmAction::SelectedAssign() const
{
    return common::ComboSelectedID(cbAssign_);
}

// Only a notice: the chosen user stays selected even when out of office.
void TfrmAction::AssignChosen()
{
    QDateTime outOfOffice;
    const int user = SelectedAssign();
    if (com_.Caches().Users.GetUserOutOfOffice(user, outOfOffice))
        helpers::InfoBox(QStringLiteral("%1 %2 -ig irodán kívűl van! ")
                             .arg(com_.Caches().Users.GetUserName(user), data::DateToListText(outOfOffice)));
    UpdateActions();
}

void TfrmAction::UpdateActions()
{
    const int assign = SelectedAssign();
    // OK needs a selected assignee, a changed one for the assign kind, and a positive time when
    // workTimeMode_ is 2. With kind 5 and loaded assignee 12, it stays off while 12 is selected.
    aOk_->setEnabled(assign != -1 && !(kind_ == kActionAssignKind && assign == loadedAssign_) &&
                     !(workTimeMode_ == 2 && WorkMinutes() <= 0));
    // isVisible() is also false while the dialog itself is hidden, so the row actions are off
    // before the window is shown and are updated by later selections or the menu's opening.
    const bool file = lvFiles_->isVisible() && lvFiles_->currentItem() != nullptr;
    aOpenFile_->setEnabled(file);
    aOpenFolder_->setEnabled(file);
    aProperties_->setEnabled(file);
    aRemoveFile_->setEnabled(file);
    const bool notify = lvNotify_->isVisible() && lvNotify_->currentItem() != nullptr;
    aModifyNotify_->setEnabled(notify);
    aDelNotify_->setEnabled(notify);
    if (QAction* picture = findChild<QAction*>(QStringLiteral("aNewPicture")))
        picture->setEnabled(ClipboardHasPicture());
}

void TfrmAction::OkClicked()
{
    // The states are refreshed first, so the decision rests on the present input and not on the
    // last signal.
    UpdateActions();
    if (!aOk_->isEnabled())
        return;
    // Worked out at each OK, so a refusal at the question below does not carry over to the next
    // attempt.
    stillValid_ = ActionStillValid();
    if (!stillValid_ &&
        !helpers::ConfirmYesNo(
            QStringLiteral("Az esemény állapota megváltozott. Kívánja szerkesztésként elmenteni a bejegyzést?")))
        return;
    // The area's refusal told here, where the input can still be changed.
    const int assign = SelectedAssign();
    if (!data::TKovaRights(com_.DM()).CanAccessArea(areaId_, assign)) {
        PrfStd().MessageBox(
            QStringLiteral("A megadott felhasználó (%1) nem lehet az adott terület eseményeinek felelőse")
                .arg(com_.Caches().Users.GetUserName(assign)),
            mtError, mbOK, 0);
        cbAssign_->setFocus();
        return;
    }
    const int minutes = WorkMinutes();
    // Mode 0 asks for no time, mode 1 accepts none after a question, and mode 2 without time has
    // already been stopped by the disabled OK. With 30 minutes entered, every mode accepts here.
    if (workTimeMode_ == 0 || minutes > 0) {
        accept();
        return;
    }
    if (workTimeMode_ == 1 &&
        helpers::ConfirmYesNo(
            QStringLiteral("Nem adott meg munkaidőt. Biztosan így akarja elmenteni a hozzászólást?"))) {
        accept();
        return;
    }
    // Reached when the mode 1 question is answered with no: the window stays open at the time
    // field.
    edWorkTime_->setFocus();
}

void TfrmAction::ExitClicked()
{
    if (helpers::ConfirmYesNo(QStringLiteral("Biztosan be akarja zárni az ablakot?")))
        reject();
}

// Sets the menu's check mark and the list together, so code and menu can both call it. Showing
// always reads the rows again, which is how LinkFile() gets a new file into the list. A negative
// reportId_ reads nothing.
void TfrmAction::ShowFiles(bool show)
{
    aShowFiles_->setChecked(show);
    lvFiles_->setVisible(show);
    if (show && reportId_ >= 0) {
        lvFiles_->clear();
        data::KovaQueryPtr files = data::TKovaReportLinks(com_.DM()).OpenReportFiles(reportId_);
        com_.FillFileList(lvFiles_, *files);
    }
    UpdateActions();
}

// Works as ShowFiles() does, for the notifications: NewNotify() and ModifyNotify() call it to show
// their change.
void TfrmAction::ShowNotifies(bool show)
{
    aShowNotify_->setChecked(show);
    lvNotify_->setVisible(show);
    if (show && reportId_ >= 0) {
        lvNotify_->clear();
        data::KovaQueryPtr rows = data::TKovaNotify(com_.DM(), com_.Caches()).OpenReportNotifies(reportId_);
        com_.FillNotifyList(lvNotify_, *rows);
    }
    UpdateActions();
}

QString TfrmAction::SelectedFilePath() const
{
    const QTreeWidgetItem* row = lvFiles_->currentItem();
    // The menu items are disabled without a current row; the throw covers a call that comes
    // without one.
    if (row == nullptr)
        throw data::EKovaException(QStringLiteral("Nincs kiválasztott állomány"));
    // The path is put together from two columns of the row: folder "D:/docs" and name "a.txt" give
    // "D:/docs/a.txt".
    return QDir(row->text(common::FileFolderColumn)).filePath(row->text(common::FileNameColumn));
}

void TfrmAction::LinkFile()
{
    QString fileName;
    int fileId = -1;
    if (com_.AddFileLink(common::KovaReportObject, reportId_, false, fileName, fileId))
        ShowFiles(true);
}

void TfrmAction::NewPicture()
{
    int fileId = -1;
    if (com_.AddClipboardPicture(reportId_, fileId))
        ShowFiles(true);
}

void TfrmAction::RemoveFile()
{
    QTreeWidgetItem* row = lvFiles_->currentItem();
    if (row == nullptr)
        return;
    const helpers::TKovaWorking working(QStringLiteral("Adatok törlése..."));
    // The link is removed before the row, so if this throws, the list still shows the file. The id
    // has to be read while the row exists.
    data::TKovaReportLinks(com_.DM()).RemoveReportFile(reportId_, common::FileRowID(row));
    delete row;
    UpdateActions();
}

void TfrmAction::NewNotify()
{
    int mask = 0;
    int userId = -1;
    int notifyId = -1;
    if (com_.AddReportNotify(reportId_, edSubject_->text(), mask, userId, notifyId))
        ShowNotifies(true);
}

void TfrmAction::ModifyNotify()
{
    QTreeWidgetItem* row = lvNotify_->currentItem();
    // With no current row this becomes a new notification instead of an error.
    if (row == nullptr) {
        NewNotify();
        return;
    }
    common::TNotifyRowData data = common::NotifyRowDataOf(row);
    // The list is read again only after a successful edit; otherwise the rows stay as they are.
    if (com_.EditReportNotify(reportId_, data.NotifyID, data.Mask, data.UserID, edSubject_->text()))
        ShowNotifies(true);
}

void TfrmAction::DeleteNotify()
{
    QTreeWidgetItem* row = lvNotify_->currentItem();
    if (row == nullptr)
        return;
    const helpers::TKovaWorking working(QStringLiteral("Adatok törlése..."));
    data::TKovaNotify(com_.DM(), com_.Caches()).DeleteReportNotify(common::NotifyRowDataOf(row).NotifyID);
    // Deleting the item takes it out of the tree, so the list need not be read again. It comes
    // after the record's deletion, which needs the row's id.
    delete row;
    UpdateActions();
}

} // namespace kova::actions
