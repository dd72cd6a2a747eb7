/*
 * Takes the main window from the start-up checks through login to an open company and year. The
 * constructor builds the widgets and runs FormCreate, which opens the stores; the first showing
 * queues FormShow, which registers the workstation, handles the command line or login and starts
 * the timer. OpenCompanyYear checks the two header fields, points the shared PrgIni settings at
 * the choice and opens the menu, and entering either field closes it again. The flags
 * startFailed_, shown_, loggedIn_, menuOpen_ and closing_ record how far this has come and guard
 * the later steps.
 */
#include "app/mainform/TFoForm.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/mainform/ExceptionHandler.h"
#include "app/mainform/FoFormChecks.h"
#include "app/mainform/FoFormPlacement.h"
#include "app/mainform/UsersSession.h"
#include "base/containers/CompanyFolders.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/containers/TBorvikaSugo.h"
#include "base/containers/TXLabel.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/WindowOps.h"
#include "base/helpers/WorkCalendar.h"
#include "base/records/FileRedirects.h"
#include "base/report/ListPalette.h"
#include "base/settings/InitProgram.h"
#include "base/settings/ModuleFlags.h"
#include "base/settings/StartupFolders.h"
#include "base/tables/AltNames.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopUsersNam.h"
#include "engine/PgPasswords.h"
#include "engine/RecordFiles.h"
#include "engine/btrcall.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

const QString kUsersNamesFile = QStringLiteral("USERSNAM.DAT");
// The voucher header file whose presence tells that a business year is open.
const QString kVoucherFileName = QStringLiteral("BIZFEJ");
// A stored height has to be above this to count: 101 is used, 100 is not. A record of zeros
// therefore falls back to the default size.
constexpr int kPlacedHeightMinimum = 100;

bool RecordFileExists(const QString& path)
{
    return engine::RecordFileExists(QFile::encodeName(path).toStdString());
}

} // namespace

QString ProductTitle()
{
    return QStringLiteral("BORVIKA Dorezozei rendszer");
}

QString ProductSubtitle()
{
    return QStringLiteral("Ügyviteli rendszer kis- és középvállalkozásoknak");
}

// The order matters: the clock runs before FormCreate hands its reading to the session, and the
// widgets exist before FormCreate fills the company list and inserts the menu panel.
TFoForm::TFoForm(TFoFormServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services))
{
    clock_.start();
    setObjectName(QStringLiteral("FoForm"));
    BuildWindow();
    // Never below what the header fields need side by side.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(600, 380)));
    FormCreate();
}

// The handler set in FormCreate captures this window, so it has to go before the window does; a
// later exception would otherwise call into a destroyed object.
TFoForm::~TFoForm()
{
    SetApplicationExceptionHandler(nullptr);
}

void TFoForm::BuildWindow()
{
    // Their access keys are kept free in the window (the function buttons skip them).
    QMenu* functions = menuBar()->addMenu(QStringLiteral("&Funkciók"));
    LoginAgainItem = functions->addAction(QStringLiteral("Bejelentkezés másnéven"));
    LoginAgainItem->setShortcut(Qt::Key_F11);
    PasswordItem = functions->addAction(QStringLiteral("Jelszó megváltoztatása"));
    // The name a command file addresses it by.
    PasswordItem->setObjectName(QStringLiteral("JelszoCsere"));
    OutOfOfficeItem = functions->addAction(QStringLiteral("Irodán kívűl vagyok ..."));
    OutOfOfficeItem->setCheckable(true);
    functions->addSeparator();
    ExitItem = functions->addAction(QStringLiteral("Kilépés"));
    Kedvencek = menuBar()->addMenu(QStringLiteral("&Kedvencek"));
    Kedvencek->setObjectName(QStringLiteral("Kedvencek"));
    // Stays disabled until OpenCompanyYear succeeds; CloseMenu disables it again.
    Kedvencek->setEnabled(false);
    connect(LoginAgainItem, &QAction::triggered, this, &TFoForm::LoginAgain);
    connect(PasswordItem, &QAction::triggered, this, &TFoForm::ChangePassword);
    connect(OutOfOfficeItem, &QAction::triggered, this, &TFoForm::ToggleOutOfOffice);
    connect(ExitItem, &QAction::triggered, this, &QWidget::close);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // The header comes before the counter panels because eventFilter, which the counter labels
    // share, reads the year field on each event it gets.
    layout->addWidget(BuildHeader());
    auto* body = new QHBoxLayout;
    // FormCreate looks this layout up by name to insert the menu panel, so the name has to stay
    // the same in both places.
    body->setObjectName(QStringLiteral("body"));
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    body->addWidget(Image1, 1);
    layout->addLayout(body, 1);
    PFeladat = BuildCounterPanel(
        QStringLiteral(" Projekt feladatok"),
        {{QStringLiteral("Aktív feladataim:"), {}, 0},
         {QStringLiteral("Fontos feladataim:"), {}, 1},
         {QStringLiteral("Lejárt határidejű feladataim:"), {}, 2}});
    PFeladat->setObjectName(QStringLiteral("PFeladat"));
    // These names are looked up again: BuildCounterPanel adds "Count" to each for its number
    // label, and ShowEventCounts finds the labels by the result. The tags are what a click passes
    // to the CounterLabelClick service.
    PEsemeny = BuildCounterPanel(
        QStringLiteral(" Események"),
        {{QStringLiteral("Olvasatlan eseményeim:"), QStringLiteral("lbKovaUnread"), 16},
         {QStringLiteral("Fontos eseményeim:"), QStringLiteral("lbKovaPriority"), 18},
         {QStringLiteral("Határidős eseményeim:"), QStringLiteral("lbKovaDueDate"), 19}});
    PEsemeny->setObjectName(QStringLiteral("PEsemeny"));
    layout->addWidget(PFeladat);
    layout->addWidget(PEsemeny);
    setCentralWidget(central);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(static_cast<int>(HeartbeatIntervalMs));
    // Every program ticks at the same period; a coarse timer's slack would
    // let a live program's counter stand still over a whole period.
    Timer->setTimerType(Qt::PreciseTimer);
    // The timer is only connected here. FormShow starts it once the workstation is registered and
    // the command line is done, so there is no tick before the session can take one.
    connect(Timer, &QTimer::timeout, this, &TFoForm::Heartbeat);
}

QWidget* TFoForm::BuildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    auto* layout = new QHBoxLayout(header);
    auto* titles = new QVBoxLayout;
    XLabel1 = new TXLabel(QStringLiteral("Borvika"), header);
    XLabel1->setObjectName(QStringLiteral("XLabel1"));
    XLabel1->SetShadow(true);
    QFont titleFont = XLabel1->font();
    titleFont.setPointSize(26);
    titleFont.setBold(true);
    XLabel1->setFont(titleFont);
    rendszer = new TXLabel(header);
    rendszer->setObjectName(QStringLiteral("rendszer"));
    QFont subtitleFont = rendszer->font();
    subtitleFont.setPointSize(12);
    subtitleFont.setItalic(true);
    rendszer->setFont(subtitleFont);
    // The titles take the room the fields leave, never the fields' room.
    for (TXLabel* title : {XLabel1, rendszer})
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titles->addWidget(XLabel1);
    titles->addWidget(rendszer);
    layout->addLayout(titles, 1);

    const auto field = [header](const char* name, const QString& caption, int captionWidth, int editWidth) {
        auto* io = new TSuperIO(header);
        io->setObjectName(QString::fromLatin1(name));
        io->SetCaptionEnabled(true);
        io->SetCaptionWidth(captionWidth);
        io->SetCaption(caption);
        io->SetEditEnabled(true);
        io->SetEditWidth(editWidth);
        io->setFixedHeight(22);
        // Caption, edit and 24 pixels of slack: the company field gets 60 + 110 + 24 = 194. These
        // minimums feed the window's own minimum size, set in the constructor.
        io->setMinimumWidth(captionWidth + editWidth + 24);
        return io;
    };
    CegNev = field("CegNev", QStringLiteral("&Cégnév:"), 60, 110);
    CegNev->SetMaxLength(8);
    CegNev->SetDropDownEnabled(true);
    CegNev->SetDropDownSorted(true);
    ev = field("ev", QStringLiteral("É&v:"), 30, 50);
    // The field only limits the input to a number of at most four digits; FieldYear decides in
    // OpenCompanyYear whether it is a valid year.
    ev->SetValueType(u'i');
    ev->SetValueMax(9999);
    ev->SetMaxLength(4);
    Felhasznalo = field("Felhasznalo", QStringLiteral("Felhasználó:"), 90, 200);
    SioDatum = field("SioDatum", QStringLiteral("Belépés ideje:"), 90, 130);
    // These two only show what AfterLogin puts in them, so neither typing nor the focus may reach
    // them.
    for (TSuperIO* readOnly : {Felhasznalo, SioDatum}) {
        readOnly->Edit()->setReadOnly(true);
        readOnly->Edit()->setFocusPolicy(Qt::NoFocus);
    }
    SBRendben = new TXSpeedButton(header);
    SBRendben->setObjectName(QStringLiteral("SBRendben"));
    SBRendben->SetBitmap(QStringLiteral("BTNRENDBEN"));
    SBRendben->setToolTip(QStringLiteral("Rendben"));
    connect(SBRendben, &QToolButton::clicked, this, &TFoForm::OpenCompanyYear);

    auto* fields = new QGridLayout;
    fields->addWidget(CegNev, 0, 0);
    fields->addWidget(ev, 0, 1);
    fields->addWidget(SBRendben, 0, 2);
    fields->addWidget(Felhasznalo, 1, 0, 1, 3);
    fields->addWidget(SioDatum, 2, 0, 1, 3);
    layout->addLayout(fields);

    // Entering either field counts as leaving the menu: FieldEntered closes it together with the
    // open function windows. The flag tells which field it was.
    CegNev->OnEnter = [this](TCustomSuperIO*) {
        FieldEntered(true);
        return true;
    };
    ev->OnEnter = [this](TCustomSuperIO*) {
        FieldEntered(false);
        return true;
    };
    // F10 confirms in both fields, as in every form of the system.
    CegNev->OnKeyDown = [this](TCustomSuperIO*, int& key, Qt::KeyboardModifiers) {
        // Enter is not taken here, unlike in the year field, because in this field it means going
        // on to the year. Escape closes the whole program, and only from this field.
        if (key == Qt::Key_Escape) {
            key = 0;
            close();
        } else if (key == Qt::Key_F10) {
            key = 0;
            OpenCompanyYear();
        }
    };
    ev->OnKeyDown = [this](TCustomSuperIO*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_F10) {
            key = 0;
            OpenCompanyYear();
        }
    };
    // Tab never reaches a key handler: focus moves first.
    ev->Edit()->installEventFilter(this);
    return header;
}

// Makes one row per counter, a clickable caption and a number starting at 0. The panel starts
// hidden; for the events panel ShowEventCounts decides when it appears.
QWidget* TFoForm::BuildCounterPanel(const QString& title, const QList<TCounterLabel>& counters)
{
    auto* panel = new QGroupBox(title, this);
    auto* layout = new QGridLayout(panel);
    for (int i = 0; i < counters.size(); ++i) {
        auto* label = new QLabel(counters[i].Caption, panel);
        label->setObjectName(counters[i].Name);
        // eventFilter knows a counter caption by this property. The number labels have neither the
        // property nor the filter, so clicking a number does nothing.
        label->setProperty("tag", counters[i].Tag);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        auto* number = new QLabel(QStringLiteral("0"), panel);
        // For example "lbKovaUnread" gives "lbKovaUnreadCount". A counter without a name leaves
        // its number label unnamed too.
        if (!counters[i].Name.isEmpty())
            number->setObjectName(counters[i].Name + QStringLiteral("Count"));
        layout->addWidget(label, i, 0);
        layout->addWidget(number, i, 1);
    }
    panel->hide();
    return panel;
}

// Called when the menu opens, when it closes and on each tick while it is open. The service is
// asked only with the menu open; a closed menu or an answer of nullopt hides the panel.
void TFoForm::ShowEventCounts()
{
    const std::optional<std::array<int, 3>> counts =
        menuOpen_ ? services_.EventCounts() : std::optional<std::array<int, 3>>();
    if (counts) {
        // The order has to match the service's array: index 0 belongs to tag 16, 1 to tag 18 and 2
        // to tag 19. The names have to match those made in BuildWindow, since the lookup result is
        // used directly.
        const char* numbers[] = {"lbKovaUnreadCount", "lbKovaPriorityCount", "lbKovaDueDateCount"};
        for (size_t i = 0; i < counts->size(); ++i)
            PEsemeny->findChild<QLabel*>(QLatin1String(numbers[i]))->setText(QString::number((*counts)[i]));
    }
    PEsemeny->setVisible(counts.has_value());
}

// Does the part of the start that needs no visible window. A failure sets startFailed_, which
// makes FormShow, Heartbeat and the clean-up in closeEvent do nothing.
void TFoForm::FormCreate()
{
    SetApplicationExceptionHandler([this](const std::exception& error) { HandleException(error); });
    try {
        const TPrgIni& settings = PrgIni();
        CheckRootFolder(settings.RootDir);
        CheckFreeSpace(GetTempDir());
        CheckFreeSpace(settings.ProgramDir);
        // The session gets its first reading from the same clock that Heartbeat reads later, so
        // the times it receives can be compared.
        session_ = std::make_unique<TUsersSession>(settings.ProgramDir, clock_.elapsed());
        // The status is only kept here. FormShow reports it, together with a failure of the users
        // file, once the window is on the screen.
        menuFileStatus_ = services_.OpenMenuFile();
        FillCompanyList();
        // A cancelled first start comes back as this flag, not as an exception, so the program
        // ends without an error message.
        if (startFailed_)
            return;
        menuPanel_ = services_.CreateMenuPanel(centralWidget());
        // A null panel is allowed and leaves the picture alone in the body. Otherwise the panel
        // goes to its left with stretch 3 against the picture's 1.
        if (menuPanel_) {
            auto* body = centralWidget()->findChild<QHBoxLayout*>(QStringLiteral("body"));
            body->insertWidget(0, menuPanel_, 3);
        }
    } catch (const std::exception& error) {
        startFailed_ = true;
        HandleException(EBorvikaException(Tr(QStringLiteral("rsBORVIKAInitError=Hiba a BORVIKA indításakor."))
                                          + u' ' + ExceptionText(error)));
        return;
    }
    auto* help = new TBorvikaSugo(this);
    help->setObjectName(QStringLiteral("MnuSugo"));
    help->Form = this;
    help->BuildHelpMenu(true);
}

// Offers the new-company window until at least one company folder exists, then preselects one. A
// company named on the command line wins over the remembered one, which wins over the folder the
// start named; failing all three the field stays empty.
void TFoForm::FillCompanyList()
{
    const TPrgIni& settings = PrgIni();
    for (;;) {
        companies_ = ListCompanyFolders(settings.RootDir, 1, {}, false);
        if (!companies_.isEmpty())
            break;
        if (!services_.FirstStart(this)) {
            // Cancelled: the program ends without starting.
            startFailed_ = true;
            return;
        }
    }
    CegNev->SetItems(companies_);
    const QString signBoard = PrfStd().RegReadString(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("SignBoard"));
    // Nothing remembered yet (a user's first start): the company of the data
    // folder the start named.
    const QString started = PrgIni().CompanyFolderName();
    // A remembered company whose folder is gone is no longer in the list, so it falls through to
    // the next choice.
    CegNev->SetText(companies_.contains(signBoard) ? signBoard
                    : companies_.contains(started) ? started
                                                   : QString());
    // This name is not compared with the list. OpenCompanyYear finds out whether the company
    // exists, as it does for a typed name.
    const QString preselected = CompanySwitch(StartupEnvironment().Arguments);
    if (!preselected.isEmpty())
        CegNev->SetText(preselected);
}

void TFoForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Queued, so that the window is on the screen before the login asks.
    if (!shown_)
        QMetaObject::invokeMethod(this, &TFoForm::FormShow, Qt::QueuedConnection);
}

// Runs once per window. Show events can come again before the queued call has run, so shown_ is
// tested here as well as in showEvent.
void TFoForm::FormShow()
{
    if (shown_ || startFailed_)
        return;
    shown_ = true;
    const int usersStatus = session_->OpenStatus();
    // The end-of-file status does not stop the start; other nonzero statuses do.
    const bool usersFailed = usersStatus != 0 && usersStatus != engine::status::kEndOfFile;
    if (menuFileStatus_ != 0 || usersFailed) {
        if (menuFileStatus_ != 0) {
            // The menu file was opened by a service, so this temporary object only carries its
            // path, name and status into the common error report.
            TTopFile menu(nullptr);
            menu.FilePath = PrgIni().ProgramDir;
            menu.FileName = QStringLiteral("MENUW.DAT");
            menu.Status = menuFileStatus_;
            menu.ReportError();
        }
        if (usersFailed) {
            session_->File().Status = usersStatus;
            session_->File().ReportError();
        }
        close();
        return;
    }
    setWindowTitle(ProductTitle());
    rendszer->setText(ProductSubtitle());
    ApplyTitleFontFallback(XLabel1);
    ApplyTitleFontFallback(rendszer);
    // The default size makes room for the titles as they are shown.
    ApplyPlacement();
    // Registration comes before the login: a workstation that is turned away closes without asking
    // for a user.
    if (!RegisterWorkstation()) {
        close();
        return;
    }
    if (TManagerForm* manager = ManagerForm()) {
        // Flags are only cleared here, never set: a module the manager window does not count as in
        // use is switched off, and the others keep their value.
        for (int i = 0; i < ModuleCount; ++i)
            if (!manager->ModuleInUse(i))
                ModuleFlags()[i] = false;
        connect(manager->btnValtas, &QAbstractButton::clicked, this, &TFoForm::SwitchCompanyYear,
                Qt::UniqueConnection);
    }
    RunCommandLine();
    // RunCommandLine closes the window when the login is cancelled or an editor run ends.
    // closeEvent has then stopped the timer and unregistered, and starting it here would bring the
    // ticks back.
    if (!closing_)
        Timer->start();
}

void TFoForm::ApplyPlacement()
{
    const std::optional<TFoFormPlacement> placement = ReadFoFormPlacement();
    if (placement && placement->Height > kPlacedHeightMinimum) {
        // move takes the frame's corner and resize the size without the frame, the same pair that
        // StorePlacement takes from pos() and size().
        move(placement->Left, placement->Top);
        resize(placement->Width, placement->Height);
        ev->SetText(placement->YearText.trimmed());
        services_.SetRecentEntries(menuPanel_, placement->Recent);
        return;
    }
    resize(DefaultSize());
    CenterOnScreen(this);
    // Without a usable record the year starts as the current one, and the recent functions stay as
    // the menu panel has them.
    ev->SetText(QString::number(QDate::currentDate().year()));
}

// Adds the width of the longer title to the layout's hint, then fits the result to the screen.
QSize TFoForm::DefaultSize() const
{
    // The titles take no room in the layout's hint: they get theirs beside the fields.
    const int titles = std::max(QFontMetrics(XLabel1->font()).horizontalAdvance(XLabel1->text()),
                                QFontMetrics(rendszer->font()).horizontalAdvance(rendszer->text()));
    QSize size = sizeHint().expandedTo(minimumSize());
    size.rwidth() += titles + 2 * style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) + 8;
    // The menu below gets most of the screen.
    if (const QScreen* screen = this->screen()) {
        const QSize available = screen->availableGeometry().size();
        // With 1920 x 1040 available, the window gets at least 1440 x 780, and a hint 2000 wide is
        // cut to 1920. The cap comes last, so the result never exceeds the available area.
        size = size.expandedTo(available * 3 / 4).boundedTo(available);
    }
    return size;
}

void TFoForm::StorePlacement()
{
    TFoFormPlacement placement;
    // A maximized or minimized window stores its normal geometry, so the next start does not take
    // the full-screen or icon state for the window's size.
    const QRect frame = isMaximized() || isMinimized() ? normalGeometry() : QRect(pos(), size());
    placement.Top = frame.top();
    placement.Left = frame.left();
    placement.Height = frame.height();
    placement.Width = frame.width();
    placement.YearText = ev->Text().trimmed();
    placement.Recent = services_.RecentEntries(menuPanel_);
    WriteFoFormPlacement(placement);
}

// Collects the workstation's facts and hands them to the session. The manager window decides which
// modules count when it exists, else the global flags do. A refusal is shown here, so the caller
// only has to close.
bool TFoForm::RegisterWorkstation()
{
    TWorkstationFacts facts = WorkstationFromEnvironment();
    TManagerForm* manager = ManagerForm();
    for (int i = 0; i < ModuleCount; ++i)
        facts.Modules[i] = manager ? manager->ModuleInUse(i) : ModuleFlags()[i];
    QString error;
    if (session_->Register(facts, error))
        return true;
    ShowError(error);
    return false;
}

// Chooses between three starts: the login alone, the login followed by the editor, or a command
// file run without the login dialog. With no argument, value(0) gives an empty string, which leads
// to the plain login.
void TFoForm::RunCommandLine()
{
    const QStringList arguments = StartupEnvironment().Arguments;
    const QString first = arguments.value(0);
    // A switch ("/P:", "/D:", ...) is never a command file, whatever its path
    // holds; a file's absolute path is one.
    const bool startSwitch = first.size() > 2 && first[0] == u'/' && first[2] == u':';
    const bool commandFile = !startSwitch && first.toUpper().contains(QStringLiteral(".KXR"));
    const bool edit = commandFile && arguments.value(1) == QStringLiteral("/edit");
    // A command file runs in place of the login dialog: its own "login"
    // logs in, and until then it opens nothing. The editor needs a login.
    if (!commandFile || edit) {
        if (!services_.Login(this)) {
            close();
            return;
        }
        AfterLogin();
        // AfterLogin handles its own exceptions and closes the window, so loggedIn_ is the sign
        // that it got through. Without this test the editor would open after a failed login.
        if (!loggedIn_ || !commandFile)
            return;
    }
    // What follows the file name, joined by spaces: "a.kxr 2024 x" gives "2024 x".
    const QString parameters = arguments.mid(1).join(u' ').trimmed();
    if (edit) {
        services_.RunCommandFile(first, parameters, true);
        close();
        return;
    }
    // After a run the window stays open behind the others, while the editor branch above ends the
    // program.
    services_.RunCommandFile(first, parameters, false);
    lower();
}

// Reads the logged-in user's record by number through key 0. A failure is already reported when
// this returns false, so callers just leave.
bool TFoForm::ReadUser(TTopUsersNam& users, schema::USERSNAM_Record& record)
{
    uint8_t key[engine::kMaxKeyLength] = {};
    const qint32 number = PrgIni().UserNumber;
    // The number fills the first four bytes of a zeroed buffer of the engine's largest key length.
    std::memcpy(key, &number, sizeof number);
    if (users.btrv(engine::op::kGetEqual, &record, 0, key))
        return true;
    users.ReportError();
    return false;
}

// Brings the window in line with the user who has just logged in, at the start or through
// LoginAgain. ReadUser is not used, because here a failed read is not reported and the login goes
// on.
void TFoForm::AfterLogin()
{
    try {
        TTopUsersNam users(PrgIni().ProgramDir, kUsersNamesFile, 0, nullptr);
        users.ErrorMsg = false;
        schema::USERSNAM_Record record{};
        uint8_t key[engine::kMaxKeyLength] = {};
        const qint32 number = PrgIni().UserNumber;
        std::memcpy(key, &number, sizeof number);
        // Clears whatever a failed read may have left in the record, so the names come out empty
        // and the out-of-office tick is off.
        if (!users.btrv(engine::op::kGetEqual, &record, 0, key))
            record = schema::USERSNAM_Record{};
        user_ = record;
        const QString longName = PrfStd().FromDbText(QByteArrayView(record.hosszunev, sizeof record.hosszunev));
        const QString logonName = PrfStd().FromDbText(QByteArrayView(record.nev, sizeof record.nev));
        Felhasznalo->SetText(longName.isEmpty() ? logonName : longName);
        SioDatum->SetText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm")));
        services_.BuildMenu(menuPanel_, Kedvencek);
        // The login dialog had the keyboard; it comes back to this window.
        activateWindow();
        CegNev->Activate();
        qint64 outOfOffice = 0;
        std::memcpy(&outOfOffice, record.tavol, sizeof outOfOffice);
        // setChecked does not emit triggered, so setting the tick here does not start
        // ToggleOutOfOffice.
        OutOfOfficeItem->setChecked(outOfOffice != 0);
        if (TManagerForm* manager = ManagerForm())
            manager->SetLoggedInUser(logonName, number);
        // Set last, so that an exception during a first login leaves it false and RunCommandLine
        // stops.
        loggedIn_ = true;
    } catch (const std::exception& error) {
        ShowError(ExceptionText(error));
        close();
    }
}

// Puts the window back into the state for choosing a company and year, then shows the help text of
// the field entered.
void TFoForm::FieldEntered(bool companyField)
{
    // Undoes the click-only focus that OpenCompanyYear sets, so Tab reaches both fields again.
    for (TSuperIO* field : {CegNev, ev})
        field->Edit()->setFocusPolicy(Qt::StrongFocus);
    Image1->show();
    if (menuOpen_)
        CloseMenu();
    // The caption loses its company name when the user goes back to the company field, but not
    // while SwitchCompanyYear drives the change.
    if (companyField && !switching_)
        SetCaptionSuffix(this, QString());
    if (companyField)
        services_.ShowHelpText(menuPanel_, QStringLiteral("Cégnév"),
                               QStringLiteral("A legördülő listából válassza ki, vagy gépelje be annak a cégnek az "
                                              "azonosítóját amelyikkel foglalkozni kíván.$$Az Enter billentyű "
                                              "leütésével léphet a következő mezőbe."));
    else
        services_.ShowHelpText(menuPanel_, QStringLiteral("Év"),
                               QStringLiteral("Adja meg azt az évet, amelyikkel foglalkozni kíván.$$Ha minden adatot "
                                              "helyesen adott meg, akkor az Enter billentyű leütésével a főmenübe "
                                              "fog jutni."));
}

// Leaving the menu for the company or the year closes every function window.
void TFoForm::CloseMenu()
{
    // Cleared before ShowEventCounts is called, which then hides the panel without asking for
    // numbers.
    menuOpen_ = false;
    services_.ShowMenu(menuPanel_, false);
    ShowEventCounts();
    if (TManagerForm* manager = ManagerForm()) {
        manager->RebuildTree();
        // A window may take windows it owns along when it closes.
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : manager->ListedWindows())
            windows << window;
        // A QPointer turns null when its window is deleted, so a window that went with its owner
        // is skipped. A plain pointer would dangle here.
        for (const QPointer<QWidget>& window : windows)
            if (window)
                window->close();
    }
    SBRendben->setEnabled(true);
    SetAltNamesFile(nullptr);
    Kedvencek->setEnabled(false);
}

// Checks the company, the user's right to it and the year, in that order, then loads the company's
// settings and opens the menu. Returns true only with the menu open.
bool TFoForm::OpenCompanyYear()
{
    TPrgIni& settings = PrgIni();
    const TPrgIni previous = settings;
    // A company or year that cannot be opened leaves the program on the one open before.
    const auto refuse = [&](const QString& text, TMsgDlgType type) {
        // Only these two settings are put back, as they are the ones this method changes itself.
        // An empty text restores them without a message.
        settings.DataDir = previous.DataDir;
        settings.YearText = previous.YearText;
        if (!text.isEmpty())
            PrfStd().MessageBox(text, type, mbOK, 0);
        return false;
    };

    const QString typed = CegNev->Text().trimmed();
    if (typed.isEmpty())
        return refuse(Tr(QStringLiteral("rsNoCompanyName=Adja meg a cég nevét!")), mtWarning);
    // Set before the checks, because CompanyFolderName below takes the company from the data
    // folder. Each refusal puts the old folder back.
    settings.DataDir = WithTrailingSlash(FindFileNoCase(settings.RootDir, typed));
    if (!RecordFileExists(settings.DataDir + QStringLiteral("SYSCFG.BDT")))
        return refuse(typed + QStringLiteral(" cég nem létezik!"), mtError);
    // The folder's own name, as the company list shows it.
    const QString company = settings.CompanyFolderName();
    // Nothing of a company the user may not open is read, not even its
    // name: on the server the user's login role could not read it.
    switch (services_.CompanyAccess(company, settings.UserNumber)) {
    case TCompanyAccess::Denied:
        // Forgotten so that a later SwitchCompanyYear has no earlier function to start again.
        services_.ForgetLastFunction();
        return refuse(typed + QStringLiteral(" céghez nem rendelkezik megfelelô jogosultsággal!"), mtError);
    case TCompanyAccess::StoreUnreadable:
        refuse(QString(), mtError);
        close();
        return false;
    case TCompanyAccess::Allowed:
        break;
    }
    try {
        TOwnCompanyRecord own{};
        ReadOwnCompanyRecord(own, -1);
        const QByteArray name = PrfStd().CwiToAnsi(QByteArrayView(own.cegnev, sizeof own.cegnev));
        SetCaptionSuffix(this, FromCp1250(name).trimmed());
    } catch (const std::exception& error) {
        return refuse(ExceptionText(error), mtError);
    }

    int year = 0;
    try {
        year = FieldYear(ev->GetAsInteger());
    } catch (const std::exception& error) {
        return refuse(ExceptionText(error), mtError);
    }
    // A typed 7 shows as 2007 in the field and is kept as "07" in YearText, so the voucher file
    // looked for below is BIZFEJ07.BDT.
    ev->SetText(QString::number(year));
    settings.YearText = QString::number(year).mid(2, 2);
    const QString yearText = settings.CenturyText() + settings.YearText;

    // A missing calendar is not a refusal: the user is warned and gets the calendar window, and
    // the opening goes on whatever happens there.
    if (!QFileInfo::exists(WorkCalendarPath(settings.ProgramDir, settings.YearText))) {
        PrfStd().MessageBox(yearText + QStringLiteral(" évi naptár állomány nincs létrehozva!"), mtWarning, mbOK, 0);
        services_.ShowCalendar(this);
    }
    if (!RecordFileExists(settings.DataDir + kVoucherFileName + settings.YearText + QStringLiteral(".BDT")))
        return refuse(typed + QStringLiteral(" cég ") + u' ' + yearText + QStringLiteral(" éve nincs megnyitva!"),
                      mtWarning);

    // The last steps that can fail. They come before menuOpen_ is set, so an exception leaves the
    // menu closed and the earlier folder and year restored.
    try {
        TWaitCursor wait;
        session_->SetCompany(company);
        InitProgram();
        LoadTopFileMap();
        LoadListPalette();
    } catch (const std::exception& error) {
        return refuse(ExceptionText(error), mtError);
    }
    menuOpen_ = true;
    Image1->hide();
    services_.ShowMenu(menuPanel_, true);
    ShowEventCounts();
    SBRendben->setEnabled(false);
    TManagerForm* manager = ManagerForm();
    if (manager)
        manager->DevUpdate();
    if (menuPanel_)
        menuPanel_->setFocus();
    // Written only after a successful opening, so the next start preselects the last company that
    // really opened. FillCompanyList reads it back.
    PrfStd().RegWriteString(TRegRoot::CurrentUser, UserRegKey, QStringLiteral("SignBoard"), company);
    if (manager)
        manager->ShowCompanyYear(companies_, company, ev->Text());
    // Tab must not wander into these fields while the menu is open, because entering one closes
    // the menu. A click still gets there.
    for (TSuperIO* field : {CegNev, ev})
        field->Edit()->setFocusPolicy(Qt::ClickFocus);
    Kedvencek->setEnabled(true);
    return true;
}

// Answers the manager window's switch button by taking over its company and year as if they had
// been typed in the header.
void TFoForm::SwitchCompanyYear()
{
    TManagerForm* manager = ManagerForm();
    if (!manager)
        return;
    CegNev->SetText(manager->Company());
    ev->SetText(manager->Year());
    switching_ = true;
    // Closes the menu and its windows before the change. If the opening is then refused, the menu
    // stays closed.
    FieldEntered(true);
    switching_ = false;
    const bool opened = OpenCompanyYear();
    // Asked after the opening, since a denied company makes OpenCompanyYear forget the function.
    const TFunctionCall last = services_.LastFunction();
    // The function open before opens again in the new company and year.
    if (opened && !last.Code.isEmpty())
        services_.RunFunction(last);
    // After a refusal the settings name the company open before, so both the field and the manager
    // window go back to it.
    CegNev->SetText(PrgIni().CompanyFolderName());
    manager->SetCompany(PrgIni().CompanyFolderName());
}

// A cancelled login changes nothing in this window: the names shown and an open menu stay as they
// are.
void TFoForm::LoginAgain()
{
    if (services_.Login(this))
        AfterLogin();
}

// Asks for the passwords and has the users file make the change. The dialog only collects the
// texts; the result is judged here.
void TFoForm::ChangePassword()
{
    try {
        TTopUsersNam users(PrgIni().ProgramDir, kUsersNamesFile, 0, nullptr);
        schema::USERSNAM_Record record{};
        if (!ReadUser(users, record))
            return;
        const QString logonName = PrfStd().FromDbText(QByteArrayView(record.nev, sizeof record.nev));
        const std::optional<TPasswordChange> answer = services_.AskPasswordChange(this, logonName);
        if (!answer)
            return;
        // Two different new passwords count as a wrong password, and the users file is not asked
        // at all.
        const TTopUsersNam::OwnChange change = answer->New == answer->Repeated
                                                   ? users.ChangeOwnPassword(&record, answer->Current, answer->New)
                                                   : TTopUsersNam::OwnChange::WrongPassword;
        switch (change) {
        case TTopUsersNam::OwnChange::Changed:
            break;
        case TTopUsersNam::OwnChange::WrongPassword:
            PrfStd().Alert(QStringLiteral("rsPasswError=Hibás jelszó"));
            break;
        case TTopUsersNam::OwnChange::NeedsAdministrator:
            ShowError(OwnPasswordNeedsAdministratorText());
            break;
        case TTopUsersNam::OwnChange::Failed:
            users.ReportError();
            break;
        }
    } catch (const std::exception& error) {
        ShowError(ExceptionText(error));
    }
}

// The server's own-record function writes the date at the same bytes.
static_assert(offsetof(schema::USERSNAM_Record, tavol) == engine::kOutOfOfficeOffset
              && sizeof(schema::USERSNAM_Record::tavol) == engine::kOutOfOfficeLength);

// Sets or clears the date until which the user is away. Qt has already flipped the tick when
// triggered arrives, so the cancelled, refused and completed paths each set it to what the file
// holds.
void TFoForm::ToggleOutOfOffice()
{
    try {
        TTopUsersNam users(PrgIni().ProgramDir, kUsersNamesFile, 0, nullptr);
        schema::USERSNAM_Record record{};
        if (!ReadUser(users, record))
            return;
        qint64 stored = 0;
        std::memcpy(&stored, record.tavol, sizeof stored);
        // The item's tick shows the stored date: a ticked item clears it.
        qint64 until = 0;
        // With a date stored, the prompt is skipped and until stays 0, which clears it. With none,
        // the user is asked for one.
        if (stored == 0) {
            const TDateTime date = services_.AskDate(Tr(QStringLiteral("rsOutTo=Irodán kívűl vagyok eddig:")));
            // A cancelled prompt marks nothing.
            if (date == 0) {
                OutOfOfficeItem->setChecked(false);
                return;
            }
            until = OutOfOfficeFileTime(date);
        }
        // Only the bytes of this field change; the rest of the record goes back as it was read.
        std::memcpy(record.tavol, &until, sizeof until);
        // A refused change leaves the tick as the file holds it.
        if (users.SetOwnOutOfOffice(&record) != TTopUsersNam::OwnChange::Changed) {
            OutOfOfficeItem->setChecked(stored != 0);
            users.ReportError();
            return;
        }
        OutOfOfficeItem->setChecked(until != 0);
        user_ = record;
    } catch (const std::exception& error) {
        ShowError(ExceptionText(error));
    }
}

void TFoForm::Heartbeat()
{
    if (startFailed_ || !session_)
        return;
    // Renewed on each tick, so a program left running over midnight takes up the new date.
    TPrfStdDates::SetToday();
    session_->Heartbeat(clock_.elapsed());
    if (menuOpen_)
        ShowEventCounts();
}

// Receives the exceptions passed to the application's handler and those of a failed start. The log
// is written first, so the entry exists even when service mode ends the program without a message
// box, which nobody might be there to answer.
void TFoForm::HandleException(const std::exception& error)
{
    const QString text = ExceptionText(error);
    PrfStd().LogError(text, services_.LastFunction().Code);
    if (PrgIni().ServiceMode) {
        TerminateProgram();
        return;
    }
    PrfStd().MessageBox(text, mtError, mbOK, 0);
}

void TFoForm::ShowError(const QString& text)
{
    PrfStd().MessageBox(text, mtError, mbOK, 0);
}

void TFoForm::closeEvent(QCloseEvent* event)
{
    // closing_ lets the clean-up run once, even if close is called again. A failed start skips it,
    // as the session may not exist then.
    if (!startFailed_ && !closing_) {
        closing_ = true;
        // Stopped before Unregister, so no heartbeat follows once the workstation is signed off.
        Timer->stop();
        if (session_->Registered())
            session_->Unregister();
        TTopUsersNam::ForgetSessionProof();
        if (shown_)
            StorePlacement();
    }
    QMainWindow::closeEvent(event);
    // Ends the event loop explicitly, so the program does not live on because another window is
    // still open.
    QCoreApplication::quit();
}

// F10 that no field took (the company and year fields confirm with it) opens
// the menu bar's first menu.
void TFoForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        // Takes the first menu that can be used; with none, the key goes on to the base class.
        for (QAction* menu : menuBar()->actions())
            if (menu->isEnabled() && menu->isVisible()) {
                menuBar()->setActiveAction(menu);
                return;
            }
    }
    QMainWindow::keyPressEvent(event);
}

bool TFoForm::eventFilter(QObject* watched, QEvent* event)
{
    // Tab in the year field confirms like Enter, and returning true keeps the focus from moving by
    // itself. Shift+Tab arrives as Key_Backtab, so it still goes back to the previous field.
    if (watched == ev->Edit() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        OpenCompanyYear();
        return true;
    }
    auto* label = qobject_cast<QLabel*>(watched);
    // Only the counter captions carry a tag, so other labels fall through to the base class.
    if (label && label->property("tag").isValid()) {
        QFont font = label->font();
        switch (event->type()) {
        // The underline follows the mouse: on when it enters, off when it leaves. The event itself
        // still goes on to the base class.
        case QEvent::Enter:
        case QEvent::Leave:
            font.setUnderline(event->type() == QEvent::Enter);
            label->setFont(font);
            break;
        // The tag names the counter to the service, for example 16 for the unread events. The
        // release is consumed here.
        case QEvent::MouseButtonRelease:
            services_.CounterLabelClick(label->property("tag").toInt());
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
