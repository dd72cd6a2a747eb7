/*
 * Runs the main window: the topic tree, the text, the side lists and the result list, all over the
 * shared files_. The constructor builds the widgets, restores the layout and settles the user;
 * Start then opens the database, fills the tree and sets started_. A selection goes through
 * SelectionChanged, which saves the topic left and shows the new one; detached_ silences it while
 * code moves the selection itself, and fromHistory_ keeps a jump back out of the history.
 * Structure commands change the file first and the tree model after it. Path threads must be
 * stopped before their list is refilled.
 */
#include "tools/kbas/main/TfrmMain.h"

#include "tools/kbas/bookmarks/TKbaBookmarkMenu.h"
#include "tools/kbas/chooser/TfrmLinks.h"
#include "tools/kbas/data/KbaKey.h"
#include "tools/kbas/data/KbaMarks.h"
#include "tools/kbas/data/KbaUsers.h"
#include "tools/kbas/download/KbaDownload.h"
#include "tools/kbas/exchange/KbaExchangeCommands.h"
#include "tools/kbas/exchange/TfrmMailAccount.h"
#include "tools/kbas/icons/TfrmIcon.h"
#include "tools/kbas/main/KbaImages.h"
#include "tools/kbas/main/KbaMenuStates.h"
#include "tools/kbas/main/KbaTextLinks.h"
#include "tools/kbas/main/TLinksThread.h"
#include "tools/kbas/main/TfrmKbasLogin.h"
#include "tools/kbas/main/TfrmUsers.h"
#include "tools/kbas/about/TAboutForm.h"
#include "tools/kbas/pasdoc/KbaPasDoc.h"
#include "tools/kbas/pasdoc/KbaPasDocCommands.h"
#include "tools/kbas/pasdoc/TfrmPas.h"
#include "tools/kbas/templates/KbaTemplates.h"
#include "tools/kbas/editor/TKbaEditor.h"
#include "tools/kbas/editor/TKbaRuler.h"
#include "tools/kbas/sidelists/KbaSideLists.h"
#include "tools/kbas/sidelists/TKbaSideLists.h"
#include "tools/kbas/search/KbaSearch.h"
#include "tools/kbas/search/TfrmFind.h"
#include "tools/kbas/service/TKbaService.h"
#include "tools/kbas/structure/KbaStructure.h"
#include "tools/kbas/expression/KbaExpression.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/containers/SmallDialogs.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/richtext/RichText.h"
#include "engine/btrcall.h"
#include "platform/RegistryStore.h"
#include "schema/records/KEYWORDS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

namespace kbas {

namespace {

// Four integers, one maximized byte and the user name: 4 * 4 + 1 + 40 = 57. WritePlacement and
// ReadPlacement have to agree on it.
constexpr int kPlacementLength = 57;
constexpr int kNameWidth = 40;
constexpr int kHistoryShown = 12;

enum TRowRole {
    roleId = Qt::UserRole,
    roleTopLevel = Qt::UserRole + 8,  // result rows: the topic had no parent when listed
};

QString Key() { return QString::fromUtf8(kProgramKey); }
RegistryStore UserStore() { return PrfStd().RegistryStoreOf(TRegRoot::CurrentUser); }
RegistryStore MachineStore() { return PrfStd().RegistryStoreOf(TRegRoot::LocalMachine); }

// A null item gives an empty id, so callers may pass an item they have not found.
QByteArray IdOf(const QTreeWidgetItem* item) { return item ? item->data(0, roleId).toByteArray() : QByteArray(); }

// A result row over the topic's fixed part: its caption, date, image and id
// are made when asked (the list asks for the rows it shows), not for every
// row listed. What is set on it later (the path, the viewed font) it keeps
// as any row does.
class TResultRow final : public QTreeWidgetItem {
public:
    TResultRow(const TTopicHead& head, QString keywords, const QFont& unviewed)
        : QTreeWidgetItem(UserType), head_(head), keywords_(std::move(keywords)), unviewed_(unviewed)
    {
    }

    // What the head can answer is computed here, the rest falls to the base class. The path,
    // column 3, is such a case: setText stores it in the base, and this method lets the request
    // through.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            switch (column) {
            case 0: return FieldText(head_.Caption, sizeof head_.Caption);
            case 1: return DateText(head_);
            case 2: return keywords_;
            default: break;
            }
        } else if (column == 0) {
            switch (role) {
            case Qt::DecorationRole: return KbaImage(IsComment(head_) ? 1 : 19);
            case Qt::FontRole: {
                // A font set on the row wins over the bold one; ViewResult uses this to mark the
                // row as seen.
                const QVariant set = QTreeWidgetItem::data(column, role);
                return set.isValid() ? set : QVariant(unviewed_);
            }
            case roleId: return IdBytes(head_.TopicId);
            case roleTopLevel: return IdBytes(head_.ParentId) == TopLevelParent();
            default: break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    // A copy made when the row was listed: a later rename or change of date does not show in the
    // list until it is filled again.
    TTopicHead head_;
    QString keywords_;
    QFont unviewed_;  // shared: a copy holds no font of its own
};

// Writes the lowest byte first whatever the machine's byte order: 300 (0x12C) becomes 2C 01 00 00.
// Negative values, such as a window left of the screen, survive through the unsigned cast and come
// back by IntAt.
void PutInt(QByteArray& bytes, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((quint32(value) >> (8 * i)) & 0xFF));
}

// Reads what PutInt wrote. The caller has to know that four bytes follow at; the readers here
// compare the whole value's length first.
qint32 IntAt(const QByteArray& bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= quint32(uint8_t(bytes.at(at + i))) << (8 * i);
    return qint32(value);
}

} // namespace

TKbasArguments ParseKbasArguments(const QStringList& arguments)
{
    TKbasArguments parsed;
    for (const QString& argument : arguments) {
        const QString lower = argument.toLower();
        // Found anywhere in the argument and in any case; the first one wins. "/autologin:Demo"
        // gives "Demo", "/autologin" without a colon gives "Help". The name is taken from the
        // argument itself, not the lower-case copy, so its spelling is kept.
        if (!parsed.Guest && lower.contains(QLatin1String("/autologin"))) {
            parsed.Guest = true;
            const int colon = argument.indexOf(u':');
            parsed.GuestDatabase = colon < 0 ? QStringLiteral("Help") : argument.mid(colon + 1);
        } else if (lower.startsWith(QLatin1String("/c:"))) {
            // Cut or filled with blanks to the eight characters of an id: "/c:A12" gives "A12" and
            // five blanks. Several such switches are kept in their order.
            parsed.Jumps << argument.mid(3).leftJustified(8, u' ', true);
        } else if (lower.endsWith(QLatin1String(".kxr"))) {
            // The last command file named wins.
            parsed.CommandFile = argument;
        }
    }
    return parsed;
}

// The order of the steps matters. BuildMenus refers to panels made by BuildWindow, the editor
// needs the font bar made by BuildMenus, and ReadLayout places bars that must exist. ReadPlacement
// also supplies the user and database names which the login offers. A return before Start leaves
// started_ false, and the caller tells the reasons apart by the other flags.
TfrmMain::TfrmMain(const TKbasArguments& arguments, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // The program's run holds the window as a local object, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    rootDir_ = PrgIni().RootDir;
    jumps_ = arguments.Jumps;
    // With a command file nobody may be there to answer a box: StartFault then writes to stderr
    // only, until LogInAs clears the flag.
    unanswered_ = !arguments.CommandFile.isEmpty();
    BuildWindow();
    BuildMenus();
    links_ = new TfrmLinks(files_, [this] { return rights_; }, KbaImage, this);
    sideLists_->SetChooser(links_);
    // Rights and user are handed over as functions, because the login that sets them comes later.
    editor_ = new TKbaEditor(this, reText, ruler_, fontBar_, files_, [this] { return rights_; }, [this] { return userId_; });
    // Greeted once each time the program comes back from another one: the
    // activations that follow its own boxes and dialogs are no new ones
    // (a box shown at each would come back for ever).
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            greeting_ = false;
    });
    // The word is cleared first: ShowTopic would otherwise colour the found terms again, and the
    // colouring is real formatting inside the document.
    editor_->Reshow = [this] {
        // Shown again for editing or "Újraolvas": no highlighting, nothing saved.
        highlightWord_.clear();
        if (const QModelIndex current = Current(); current.isValid())
            ShowTopic(current);
    };
    connect(editor_, &TKbaEditor::TakenOver, this, [this] {
        TTopicHead head{};
        // Read from the file again, as the owner and date in the tree's node are not the ones to
        // show here. A read that fails leaves the status as it was.
        if (ReadTopicHead(*files_.Topics, SelectedId(), head)) {
            sbOwner->setText(QStringLiteral("Tulaj.: ") + OwnerName(QByteArray(head.Owner, sizeof head.Owner)));
            sbDate->setText(QStringLiteral("Dátum: ") + DateText(head));
        }
    });
    connect(editor_, &TKbaEditor::EditableChanged, this, [this](bool editable) {
        sbReadOnly->setText(editable ? QString() : QStringLiteral("Csak olvasható"));
        sideLists_->SetTextEditable(editable);
        UpdateMenuStates();
    });
    // Gives the login its defaults, so it has to come before LoginByDialog and before LogInAs.
    ReadPlacement();
    ReadLayout();
    guest_ = arguments.Guest;
    files_.OpenUsers(PrgIni().ProgramDir);
    if (guest_) {
        if (!OpenAsGuest(arguments.GuestDatabase))
            return;
    } else if (!arguments.CommandFile.isEmpty()) {
        // The command file's own "login" names the user: no dialog waits.
        awaitsLogin_ = true;
        setWindowTitle(QStringLiteral("Ismerettár"));
        // Nothing works on files not open yet.
        for (QAction* action : findChildren<QAction*>())
            if (action->isEnabled()) {
                // The actions that were enabled are remembered, so LogInAs wakes exactly these and
                // a command without a slot stays disabled.
                action->setEnabled(false);
                heldActions_ << action;
            }
        centralWidget()->setEnabled(false);
        return;
    } else if (!LoginByDialog()) {
        return;
    }
    Start();
}

// The threads end first, since their results are meant for lists of this window. Placement and
// layout are written while the child widgets still exist, which they do until the base class's
// destructor runs.
TfrmMain::~TfrmMain()
{
    StopPaths();
    seeAlsoPaths_.reset();
    WritePlacement();
    WriteLayout();
}

// Opens the database chosen by one of the three logins and fills the window. DataDir is set first,
// since link clicks read it from PrgIni. If the files do not open, the method leaves before
// started_ is set, so neither the greeting nor the saving on close takes place.
void TfrmMain::Start()
{
    const QString dataDir = DatabaseFolder(rootDir_, database_);
    PrgIni().DataDir = dataDir;
    try {
        files_.OpenDatabase(dataDir);
    } catch (const Exception& error) {
        StartFault(error.Message());
        return;
    }
    setWindowTitle(QStringLiteral("Ismerettár - ") + database_ + QStringLiteral(" (") + userName_ + u')');
    const QString font = MachineStore().ReadString(Key(), QStringLiteral("DefaultFont")).value_or(QString());
    const QString size = MachineStore().ReadString(Key(), QStringLiteral("DefaultSize")).value_or(QString());
    // A missing or blank font name gives Arial; a size that is no positive number, such as "" or
    // "abc", converts to 0 and gives 9.
    reText->document()->setDefaultFont(
        QFont(font.trimmed().isEmpty() ? QStringLiteral("Arial") : font.trimmed(), size.toInt() > 0 ? size.toInt() : 9));
    // The library's icons are loaded before the tree asks for images.
    ReloadLibraryImages(PrgIni().ProgramDir);
    ReloadTree();
    bookmarks_->RebuildBookmarks();
    // Each jump selects its topic in turn, so the last one that is found stays shown and those
    // before it go into the history.
    for (const QString& jump : jumps_)
        JumpTo(FieldBytes(jump, 8));
    pcLists->setCurrentIndex(0);
    // Set when tree and bookmarks are ready; Greet, closeEvent and the script's LoggedIn go by it.
    started_ = true;
    // Last of all, so that a request from outside meets a filled tree.
    StartService();
}

void TfrmMain::StartService()
{
    if (service_)
        return;
    service_ = new TKbaService(this);
    service_->Serve(QStringLiteral("DDEGo"), [this](const QStringList& macro) { DDEGoExecuteMacro(macro); });
    service_->Serve(QStringLiteral("DDEFind"), [this](const QStringList& macro) { DDEFindExecuteMacro(macro); });
    // Another running instance keeps the service: this one runs without.
    service_->Listen();
}

void TfrmMain::DDEGoExecuteMacro(const QStringList& macro)
{
    if (macro.isEmpty())
        return;
    // The text is converted before it is cut, so the eight count bytes of the code page and not
    // characters. A shorter id is filled with zero bytes.
    JumpTo(ToCp1250(macro.constFirst()).left(8).leftJustified(8, '\0'));
}

void TfrmMain::DDEFindExecuteMacro(const QStringList& macro)
{
    // FindDialog gives the same object that FindItems opens, so the word goes in before the search
    // is started.
    FindDialog()->cmbWord->setCurrentText(macro.isEmpty() ? QString() : macro.constFirst());
    FindItems();
}

bool TfrmMain::LoginByDialog()
{
    // The four results are taken over only after acceptance. A refusal keeps database_ as it was
    // read from the store and sets no fault, which makes the program end with 0.
    TfrmKbasLogin login(*files_.Users, rootDir_, this);
    login.Prepare(lastUserName_, database_);
    if (ShowModalScripted(&login) != QDialog::Accepted)
        return false;
    database_ = login.DatabaseName();
    userId_ = login.UserId();
    userName_ = login.UserName();
    rights_ = login.Rights();
    return true;
}

bool TfrmMain::OpenAsGuest(const QString& database)
{
    userId_ = QByteArray(6, '\0');
    userName_ = QString::fromLatin1(kGuestName);
    // No right at all: private topics are filtered out of the tree and the lists, and the commands
    // that test a right refuse.
    rights_ = 0;
    const QStringList listed = ListDatabases(rootDir_);
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const QString& name) {
        return name.compare(database.trimmed(), Qt::CaseInsensitive) == 0;
    });
    // Opening the root's files instead would only add a box per file.
    if (found == listed.end()) {
        StartFault(QStringLiteral("Nincs ilyen adatbázis: ") + database);
        return false;
    }
    // The listed spelling is kept, not the typed one: "help" finds "Help" and the folder is opened
    // under its real name.
    database_ = *found;
    return true;
}

void TfrmMain::StartFault(const QString& message)
{
    failed_ = true;
    // Goes to stderr in each case, so a run without a user leaves a trace too.
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    std::fflush(stderr);
    if (!unanswered_)
        PrfStd().Alert(message);
}

// An unknown name and a wrong password give the same -1. Otherwise the id comes back as a number,
// "000012" as 12, which LogInAs turns into the id again.
int TfrmMain::CheckUser(const QString& name, const QString& password)
{
    EnsureAdministrator(*files_.Users, InitialAdminPassword());
    TUserRecord user{};
    if (!FindUserByName(*files_.Users, name, user) || !PasswordMatches(user, password))
        return -1;
    return UserId(user).toInt();
}

// Completes a start that waits for the command file. The user and the database are settled before
// any flag changes, so a refused attempt leaves the window waiting and a further login can still
// succeed.
void TfrmMain::LogInAs(int userNumber)
{
    // A run keeps the user it started with.
    if (!awaitsLogin_)
        return;
    TUserRecord user{};
    // The number is filled with zeros to the six characters of an id: 12 becomes "000012". A
    // number without a user is passed over without a box.
    if (!FindUserById(*files_.Users, QByteArray::number(userNumber).rightJustified(6, '0'), user))
        return;
    QStringList listed = ListDatabases(rootDir_);
    // The database of the last run, else the first by name: never the
    // chance of the folder listing.
    listed.sort(Qt::CaseInsensitive);
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const QString& name) {
        return name.compare(database_.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (found == listed.end() && listed.isEmpty()) {
        PrfStd().Alert(QStringLiteral("Hibás adatbázis név!"));
        return;
    }
    // The flags change before Start: a fault there may now show its box, and a second login finds
    // awaitsLogin_ false and does nothing.
    awaitsLogin_ = false;
    unanswered_ = false;  // the running command file takes the boxes
    for (QAction* action : std::as_const(heldActions_))
        action->setEnabled(true);
    heldActions_.clear();
    centralWidget()->setEnabled(true);
    database_ = found == listed.end() ? listed.constFirst() : *found;
    userId_ = QByteArray(user.UserId, sizeof user.UserId);
    userName_ = PrfStd().UpperHu(UserName(user).trimmed());
    rights_ = uint32_t(user.Rights);
    Start();
}

void TfrmMain::ReadPlacement()
{
    const auto placement = UserStore().ReadValue(Key(), objectName());
    // The length is checked before the fixed offsets are used: 0 top, 4 left, 8 width, 12 height,
    // 16 maximized, 17 the user name.
    if (placement && placement->Data.size() == kPlacementLength) {
        const QByteArray& bytes = placement->Data;
        // The stored order is top then left, while setGeometry takes left first; hence 4 before 0.
        setGeometry(IntAt(bytes, 4), IntAt(bytes, 0), IntAt(bytes, 8), IntAt(bytes, 12));
        if (bytes.at(16) != 0)
            setWindowState(windowState() | Qt::WindowMaximized);
        lastUserName_ = FromCp1250(bytes.mid(17, kNameWidth)).trimmed();
    } else {
        // No stored place: a default size in the middle of the area the desktop leaves free.
        resize(900, 650);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    const auto company = UserStore().ReadValue(Key(), QStringLiteral("Ceg"));
    // The database of the last run, offered by the login dialog and preferred by LogInAs; a value
    // of another length is passed over.
    if (company && company->Data.size() == kNameWidth)
        database_ = FromCp1250(company->Data).trimmed();
}

void TfrmMain::WritePlacement()
{
    QByteArray bytes;
    // For a maximized window the place it would return to is stored, and the flag beside it.
    // Storing the full-screen rectangle would leave nothing to go back to.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    PutInt(bytes, normal.top());
    PutInt(bytes, normal.left());
    PutInt(bytes, normal.width());
    PutInt(bytes, normal.height());
    bytes.append(char(isMaximized() ? 1 : 0));
    // A run that did not get as far as Start stores no user name.
    bytes += FieldBytes(started_ ? userName_ : QString(), kNameWidth);
    RegistryStore store = UserStore();
    store.WriteBinary(Key(), objectName(), bytes);
    store.WriteBinary(Key(), QStringLiteral("Ceg"), FieldBytes(database_, kNameWidth));
}

// "Datas": which bars and panels show, the bars' places, and the search
// dialog's place. A value of another length leaves the designed layout.
constexpr int kLayoutLength = 35;

void TfrmMain::ReadLayout()
{
    // The bytes: 0 to 2 the three bars, 3 the ruler, 4 the lists, 5 the tree, 6 the text, then x
    // and y of each bar from 7 on, and the search place at 31.
    const auto stored = MachineStore().ReadValue(Key(), QStringLiteral("Datas"));
    if (!stored || stored->Data.size() != kLayoutLength)
        return;
    const QByteArray& bytes = stored->Data;
    ruler_->setVisible(bytes.at(3) == 1);
    pcLists->setVisible(bytes.at(4) == 1);
    // One of the tree and the text always stays.
    if (bytes.at(5) == 1 || bytes.at(6) == 1) {
        treePanel_->setVisible(bytes.at(5) == 1);
        reText->setVisible(bytes.at(6) == 1);
    }
    // The visibility comes after this call, because removeToolBar hides a bar and adding it again
    // does not show it.
    PlaceBars(bytes);
    standardBar_->setVisible(bytes.at(0) == 1);
    formatBar_->setVisible(bytes.at(1) == 1);
    fontBar_->setVisible(bytes.at(2) == 1);
    const int place = IntAt(bytes, 31);
    // A number outside the dialog's four places, 0 to 3, counts as the first.
    searchPlace_ = place >= 0 && place <= 3 ? place : 0;
}

// The shown bars' stored places put them back in their rows and in their
// order within a row (the window lays each row out itself); a hidden bar,
// whose place may never have been laid out, goes at the end of the last.
void TfrmMain::PlaceBars(const QByteArray& layout)
{
    // Gathers each bar with its stored place, sorts them and puts them back one after another.
    // Only the order and the rows are taken from the numbers, not the exact pixels.
    struct TPlace {
        bool Shown;
        qint32 Top, Left;
        QToolBar* Bar;
    };
    std::vector<TPlace> places{{layout.at(0) == 1, IntAt(layout, 11), IntAt(layout, 7), standardBar_},
                               {layout.at(1) == 1, IntAt(layout, 19), IntAt(layout, 15), formatBar_},
                               {layout.at(2) == 1, IntAt(layout, 27), IntAt(layout, 23), fontBar_}};
    // Shown bars come first, by row and then from left to right. Two hidden bars compare as equal,
    // so the stable sort leaves them in their given order.
    std::stable_sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) {
        if (a.Shown != b.Shown)
            return a.Shown;
        return a.Shown && (a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left);
    });
    // All are taken out before the first is added, or the old arrangement would mix with the new
    // one.
    for (const TPlace& place : places)
        removeToolBar(place.Bar);
    for (size_t i = 0; i < places.size(); ++i) {
        // A new row starts where the top changes: tops of 20, 20 and 46 give two bars in the first
        // row and a break before the third. A hidden bar brings no break.
        if (i > 0 && places[i].Shown && places[i].Top != places[i - 1].Top)
            addToolBarBreak();
        addToolBar(places[i].Bar);
    }
}

// Writes the layout that ReadLayout takes apart: 7 flags, 3 * 8 bytes of places and 4 for the
// search place make 35. A field added here has to change kLayoutLength and the offsets there too.
void TfrmMain::WriteLayout()
{
    QByteArray bytes;
    // isHidden and not isVisible: once the window is closed none of its children is visible, while
    // isHidden still tells which of them were switched off.
    for (QWidget* shown : {static_cast<QWidget*>(standardBar_), static_cast<QWidget*>(formatBar_),
                           static_cast<QWidget*>(fontBar_), static_cast<QWidget*>(ruler_), static_cast<QWidget*>(pcLists),
                           treePanel_, static_cast<QWidget*>(reText)})
        bytes.append(char(shown->isHidden() ? 0 : 1));
    // The bars' places within the window: their rows and order come back.
    for (QToolBar* bar : {standardBar_, formatBar_, fontBar_}) {
        PutInt(bytes, bar->x());
        PutInt(bytes, bar->y());
    }
    // Without a search dialog in this run the value read at the start is written back.
    PutInt(bytes, find_ ? find_->cbIn->currentIndex() : searchPlace_);
    MachineStore().WriteBinary(Key(), QStringLiteral("Datas"), bytes);
}

// Builds the panels, lists and their connections; no file is open yet, so whatever needs one is
// reached through a callback that runs later.
void TfrmMain::BuildWindow()
{
    tvTopics = new QTreeView;
    tvTopics->setObjectName(QStringLiteral("tvTopics"));
    tvTopics->setHeaderHidden(true);
    // Bold and underlined captions keep the row's height.
    tvTopics->setUniformRowHeights(true);
    // The model asks through this callback whenever a node opens, and so gets the rights and files
    // of that moment.
    topics = new TKbaTopicModel([this](const QByteArray& parentId) { return ReadChildRows(parentId); },
                                tvTopics->font(), this);
    tvTopics->setModel(topics);
    // Catches the keypad's asterisk; the filter on the viewport further down catches the drags,
    // which Qt delivers to the viewport.
    tvTopics->installEventFilter(this);
    lblPath = new QLabel;
    lblPath->setObjectName(QStringLiteral("lblPath"));
    lblPath->hide();
    treePanel_ = new QWidget;
    treePanel_->setObjectName(QStringLiteral("pnlTree"));
    auto* treeLayout = new QVBoxLayout(treePanel_);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(lblPath);
    treeLayout->addWidget(tvTopics);
    reText = new QTextEdit;
    reText->setObjectName(QStringLiteral("reText"));
    reText->setReadOnly(true);
    // The folder is asked for at each click, since the database is chosen only after the window is
    // built.
    new TKbaLinkClicks(reText, [] { return PrgIni().DataDir; });

    const auto list = [](const char* name, const QStringList& columns, const QList<int>& widths) {
        auto* view = new QTreeWidget;
        view->setObjectName(QString::fromLatin1(name));
        view->setRootIsDecorated(false);
        view->setHeaderLabels(columns);
        for (int i = 0; i < widths.size(); ++i)
            view->header()->resizeSection(i, widths[i]);
        return view;
    };
    lvSeeAlso = list("lvSeeAlso", {QStringLiteral("Cím"), QStringLiteral("Útvonal")}, {250, 280});
    lvFiles = list("lvFiles", {QStringLiteral("Állomány")}, {400});
    lvKeywords = list("lvKeywords", {QStringLiteral("Kulcsszó")}, {250});
    lvResult = list("lvResult",
                    {QStringLiteral("Cím"), QStringLiteral("Dátum"), QStringLiteral("Kulcsszavak"), QStringLiteral("Útvonal")},
                    {160, 90, 180, 280});
    // One bold font made once and shared by the result rows not yet viewed.
    unviewedFont_ = lvResult->font();
    unviewedFont_.setBold(true);
    auto* resultPage = new QWidget;
    resultPage->setObjectName(QStringLiteral("tsResult"));
    auto* resultLayout = new QVBoxLayout(resultPage);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->addWidget(lvResult);
    auto* resultButtons = new QHBoxLayout;
    btnView = new QPushButton(QStringLiteral("&Megtekintés"));
    btnView->setObjectName(QStringLiteral("btnView"));
    btnClearList = new QPushButton(QStringLiteral("Lista &törlés"));
    btnClearList->setObjectName(QStringLiteral("btnClearList"));
    resultButtons->addWidget(btnView);
    resultButtons->addWidget(btnClearList);
    resultButtons->addStretch();
    resultLayout->addLayout(resultButtons);
    pcLists = new QTabWidget;
    pcLists->setObjectName(QStringLiteral("pcLists"));
    sideLists_ = new TKbaSideLists(files_, [this] { return rights_; }, lvKeywords, lvSeeAlso, lvFiles, this);
    connect(sideLists_, &TKbaSideLists::JumpRequested, this, &TfrmMain::JumpTo);
    connect(sideLists_, &TKbaSideLists::LinksChanged, this, &TfrmMain::StartSeeAlsoPaths);
    // The order of the tabs is fixed: other methods reach the result list as tab 3, so a page put
    // before it would misdirect them.
    pcLists->addTab(sideLists_->LinkPage(), QStringLiteral("Lá&sd még"));
    pcLists->addTab(sideLists_->FilePage(), QStringLiteral("K&apcsolódó állományok"));
    pcLists->addTab(sideLists_->KeywordPage(), QStringLiteral("&Kulcsszavak"));
    sideLists_->SetTabs(pcLists);
    pcLists->addTab(resultPage, QStringLiteral("&Eredmény lista"));

    textSplitter_ = new QSplitter(Qt::Vertical);
    textSplitter_->setObjectName(QStringLiteral("splLists"));
    mainSplitter_ = new QSplitter(Qt::Horizontal);
    mainSplitter_->setObjectName(QStringLiteral("splTree"));
    mainSplitter_->addWidget(treePanel_);
    ruler_ = new TKbaRuler;
    auto* textPanel = new QWidget;
    textPanel->setObjectName(QStringLiteral("pnlText"));
    auto* textLayout = new QVBoxLayout(textPanel);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    textLayout->addWidget(ruler_);
    textLayout->addWidget(reText);
    mainSplitter_->addWidget(textPanel);
    mainSplitter_->setSizes({250, 650});
    textSplitter_->addWidget(mainSplitter_);
    textSplitter_->addWidget(pcLists);
    textSplitter_->setSizes({500, 150});
    setCentralWidget(textSplitter_);

    const auto panel = [this](const char* name, int width) {
        auto* label = new QLabel;
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(width);
        statusBar()->addWidget(label);
        return label;
    };
    sbOwner = panel("sbOwner", 110);
    sbDate = panel("sbDate", 140);
    sbReadOnly = panel("sbReadOnly", 100);
    sbCode = panel("sbCode", 50);

    setWindowIcon(KbaImage(44));
    tvTopics->setIconSize(QSize(16, 16));
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would belong to the old one.
    connect(tvTopics->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmMain::SelectionChanged);
    // The view may fetch the children by itself as well; the model's loaded flag makes the second
    // request a no-op.
    connect(tvTopics, &QTreeView::expanded, topics, &TKbaTopicModel::LoadChildren);
    connect(topics, &TKbaTopicModel::CaptionEdited, this, &TfrmMain::CaptionEdited);
    // No click or key opens the caption editor; Rename calls edit() for it, and that way the right
    // is checked first.
    tvTopics->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTopics->setDragEnabled(true);
    tvTopics->setDragDropMode(QAbstractItemView::DragDrop);
    tvTopics->setDefaultDropAction(Qt::MoveAction);
    tvTopics->viewport()->setAcceptDrops(true);
    tvTopics->viewport()->installEventFilter(this);
    // "&Fel" and "&Le" act in the tree only: Ctrl+A elsewhere selects all.
    auto* treeMenu = new QMenu(tvTopics);
    treeMenu->setObjectName(QStringLiteral("pmTree"));
    const auto treeItem = [this, treeMenu](const QString& caption, const char* name, const char* keys,
                                           void (TfrmMain::*slot)()) {
        QAction* action = treeMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        // The shortcut holds while the tree has the focus. For that the action must belong to the
        // tree itself, not just to its menu, which is why it is added to both.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        tvTopics->addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    treeItem(QStringLiteral("&Fel"), "pmUp", "Ctrl+Q", &TfrmMain::MoveUp);
    treeItem(QStringLiteral("&Le"), "pmDown", "Ctrl+A", &TfrmMain::MoveDown);
    // F2 is the file menu's: the tree's item only shows it.
    treeItem(QStringLiteral("Átnevez\tF2"), "pmRename", "", &TfrmMain::Rename);
    BuildQuickView(treeMenu);
    BuildPreview();
    tvTopics->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvTopics, &QWidget::customContextMenuRequested, this, [this, treeMenu](const QPoint& at) {
        // The popup shows the same commands as the menu bar, so their states are brought up to
        // date before it opens.
        UpdateMenuStates();
        treeMenu->popup(tvTopics->viewport()->mapToGlobal(at));
    });
    connect(btnView, &QPushButton::clicked, this, &TfrmMain::ViewResult);
    connect(lvResult, &QTreeWidget::itemDoubleClicked, this, &TfrmMain::ViewResult);
    connect(btnClearList, &QPushButton::clicked, this, &TfrmMain::ClearResult);
    connect(lvResult, &QTreeWidget::currentItemChanged, this, &TfrmMain::UpdateButtons);
}

// Makes one command of a menu. The object name is how the action is found again, as LoadTemplate
// does, so changing a name means changing its users too.
QAction* TfrmMain::Item(QMenu* menu, const QString& caption, const char* name, const QKeySequence& keys,
                        void (TfrmMain::*slot)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    // A command of an area still to come stands in the menu, disabled.
    action->setEnabled(slot != nullptr);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

void TfrmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("Állomány"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Refreshed on opening, as rights and selection may have changed since the last time.
    connect(file, &QMenu::aboutToShow, this, &TfrmMain::UpdateMenuStates);
    QMenu* fileNew = file->addMenu(QStringLiteral("Új"));
    fileNew->setObjectName(QStringLiteral("mnuNew"));
    Item(fileNew, QStringLiteral("Téma"), "mnuNewTopic", {}, &TfrmMain::NewTopLevelTopic);
    Item(fileNew, QStringLiteral("Téma azonosítóval"), "mnuNewTopicWithId", {}, &TfrmMain::NewTopicWithId);
    Item(fileNew, QStringLiteral("Altéma"), "mnuNewSubtopic", {}, &TfrmMain::NewSubtopic);
    Item(fileNew, QStringLiteral("&Hozzászólás"), "mnuNewComment", {}, &TfrmMain::NewComment);
    Item(file, QStringLiteral("Levél"), "mnuMailHidden")->setVisible(false);
    Item(file, QStringLiteral("Törlés"), "mnuDelete", {}, &TfrmMain::DeleteTopic);
    Item(file, QStringLiteral("Átnevez"), "mnuRename", Qt::Key_F2, &TfrmMain::Rename);
    file->addSeparator();
    Item(file, QStringLiteral("Olvasatlan"), "mnuUnread", {}, &TfrmMain::MarkUnreadForMe);
    Item(file, QStringLiteral("Olvasatlan mindenki számára"), "mnuUnreadAll", {}, &TfrmMain::MarkUnreadForEverybody);
    Item(file, QStringLiteral("Frissít"), "mnuRefresh", Qt::Key_F5, &TfrmMain::Refresh);
    file->addSeparator();
    Item(file, QStringLiteral("Update..."), "mnuUpdate", {}, &TfrmMain::UpdateTopics);
    Item(file, QStringLiteral("Import..."), "mnuImport", {}, &TfrmMain::ImportTopics);
    Item(file, QStringLiteral("Create Help..."), "mnuCreateHelp", {}, &TfrmMain::CreateHelp);
    file->addSeparator();
    Item(file, QStringLiteral("Kilépés"), "mnuExit", {}, &TfrmMain::Quit);

    QMenu* edit = bar->addMenu(QStringLiteral("Sze&rkesztés"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    Item(edit, QStringLiteral("Visszavonás"), "mnuUndo", QKeySequence(QStringLiteral("Ctrl+Z")));
    Item(edit, QStringLiteral("Másolás"), "mnuCopy", QKeySequence(QStringLiteral("Ctrl+C")));
    Item(edit, QStringLiteral("Kivágás"), "mnuCut", QKeySequence(QStringLiteral("Ctrl+X")));
    Item(edit, QStringLiteral("Beillesztés"), "mnuPaste", QKeySequence(QStringLiteral("Ctrl+V")));
    Item(edit, QStringLiteral("Korrekció"), "mnuCorrection");
    Item(edit, QStringLiteral("Csak olvasható"), "mnuReadOnly", QKeySequence(QStringLiteral("Ctrl+O")));
    Item(edit, QStringLiteral("Keresés..."), "mnuFindInText", Qt::Key_F6);
    Item(edit, QStringLiteral("Mindet kijelöl"), "mnuSelectAll", QKeySequence(QStringLiteral("Ctrl+A")));

    QMenu* view = bar->addMenu(QStringLiteral("Néze&t"));
    view->setObjectName(QStringLiteral("mnuView"));
    standardBar_ = addToolBar(QStringLiteral("Eszköztár"));
    standardBar_->setObjectName(QStringLiteral("tbStandard"));
    formatBar_ = addToolBar(QStringLiteral("Formázás"));
    formatBar_->setObjectName(QStringLiteral("tbFormat"));
    fontBar_ = addToolBar(QStringLiteral("Font"));
    fontBar_->setObjectName(QStringLiteral("tbFont"));
    fontBar_->hide();
    // Makes a checkable command that shows and hides one widget. The pairs returned are kept for
    // the refresh on opening the menu, so the check mark follows the widget and not the other way
    // round.
    const auto check = [&](const QString& caption, const char* name, QWidget* widget) {
        QAction* action = view->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this, widget, name](bool on) {
            widget->setVisible(on);
            // The tree and the text: one of them always stays.
            if (!on && (widget == treePanel_ || widget == reText)) {
                QWidget* other = widget == treePanel_ ? static_cast<QWidget*>(reText) : treePanel_;
                other->show();
            }
            // The lists get 150 pixels and the rest goes to the tree and text: a window 650 high
            // gives 500 and 150. A very low window still leaves the upper part 100.
            if (on && widget == pcLists)
                textSplitter_->setSizes({std::max(100, height() - 150), 150});
            Q_UNUSED(name);
        });
        return std::pair(action, widget);
    };
    const std::pair<QAction*, QWidget*> views[] = {
        check(QStringLiteral("Eszköztár"), "mnuViewStandard", standardBar_),
        check(QStringLiteral("Formázás"), "mnuViewFormat", formatBar_),
        check(QStringLiteral("Font"), "mnuViewFont", fontBar_),
        check(QStringLiteral("Vonalzó"), "mnuViewRuler", ruler_),
        check(QStringLiteral("Kapcsolódó listák"), "mnuViewLists", pcLists),
        check(QStringLiteral("Struktúra-útvonal"), "mnuViewPath", lblPath),
        check(QStringLiteral("Téma-szerkezet"), "mnuViewTree", treePanel_),
        check(QStringLiteral("Szöveg"), "mnuViewText", reText),
    };
    // Index 3 is the ruler's entry in the array above; it starts hidden, until a stored layout
    // says otherwise.
    views[3].second->hide();
    // The array is captured by copy because it is local to this method.
    connect(view, &QMenu::aboutToShow, this, [views] {
        for (const auto& [action, widget] : views) {
            // Without the blocker setChecked would emit toggled, and the handler above would act
            // on the widget just because the menu opened.
            const QSignalBlocker quiet(action);
            action->setChecked(!widget->isHidden());
        }
    });

    QMenu* format = bar->addMenu(QStringLiteral("Formátum"));
    format->setObjectName(QStringLiteral("mnuFormat"));
    Item(format, QStringLiteral("Betűtípus..."), "mnuFont");
    Item(format, QStringLiteral("Alapértelmezett sítlus"), "mnuDefaultStyle", QKeySequence(QStringLiteral("Ctrl+Y")));
    Item(format, QStringLiteral("Színbeállítás"), "mnuColour", QKeySequence(QStringLiteral("Ctrl+S")));
    Item(format, QStringLiteral("Egyszerű szöveg"), "mnuPlainText");
    Item(format, QStringLiteral("Formázható szöveg"), "mnuRichText");
    QMenu* align = format->addMenu(QStringLiteral("Igazítás"));
    align->setObjectName(QStringLiteral("mnuAlign"));
    Item(align, QStringLiteral("Balra"), "mnuAlignLeft", QKeySequence(QStringLiteral("Ctrl+L")));
    Item(align, QStringLiteral("Középre"), "mnuAlignCentre", QKeySequence(QStringLiteral("Ctrl+E")));
    Item(align, QStringLiteral("Jobbra"), "mnuAlignRight", QKeySequence(QStringLiteral("Ctrl+R")));

    QMenu* tools = bar->addMenu(QStringLiteral("Es&zközök"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    connect(tools, &QMenu::aboutToShow, this, &TfrmMain::UpdateMenuStates);
    Item(tools, QStringLiteral("Adatbázis frissítése..."), "mnuDownload", {}, &TfrmMain::Download);
    Item(tools, QStringLiteral("Keresés dokumentumok között..."), "mnuSearch", QKeySequence(QStringLiteral("Ctrl+F")),
         &TfrmMain::FindItems);
    Item(tools, QStringLiteral("Új dokumentumok listája"), "mnuNewDocuments", {}, &TfrmMain::NewDocumentsList);
    Item(tools, QStringLiteral("Hivatkozó elemek listája"), "mnuReferring", {}, &TfrmMain::ReferringList);
    Item(tools, QStringLiteral("Felhasználók..."), "mnuUsers", {}, &TfrmMain::ShowUsers);
    Item(tools, QStringLiteral("Sablon betöltése..."), "mnuTemplate", {}, &TfrmMain::LoadTemplate);
    Item(tools, QStringLiteral("Ugrás kódra..."), "mnuJump", QKeySequence(QStringLiteral("Ctrl+G")), &TfrmMain::AskJump);
    BuildDelphiDocMenu(tools);
    Item(tools, QStringLiteral("Dátum módosítás..."), "mnuChangeDate", QKeySequence(QStringLiteral("Ctrl+D")),
         &TfrmMain::ChangeDate);
    Item(tools, QStringLiteral("Típus módosítás"), "mnuChangeType", QKeySequence(QStringLiteral("Ctrl+T")),
         &TfrmMain::ChangeType);
    Item(tools, QStringLiteral("Private"), "mnuPrivate", QKeySequence(QStringLiteral("Ctrl+P")), &TfrmMain::TogglePrivacy);
    Item(tools, QStringLiteral("Ikon módosítás..."), "mnuIcon", {}, &TfrmMain::ChangeIcon);
    Item(tools, QStringLiteral("Kapcsolat megadása..."), "mnuAliasSet", {}, &TfrmMain::MakeAlias);
    Item(tools, QStringLiteral("Kapcsolat bontása"), "mnuAliasClear", {}, &TfrmMain::BreakAlias);
    Item(tools, QStringLiteral("Levél küldése..."), "mnuSendMail", {}, &TfrmMain::SendMail);
    Item(tools, QStringLiteral("Üzenetek fogadása..."), "mnuReceiveMail", QKeySequence(QStringLiteral("Ctrl+M")),
         &TfrmMain::ReceiveMail);
    Item(tools, QStringLiteral("Postafiók beállítása..."), "mnuMailAccount", {}, &TfrmMain::SetMailAccount);

    // Made with functions for user and rights, for the same reason as the editor: the menu is
    // built before the login.
    bookmarks_ = new TKbaBookmarkMenu(bar, files_, [this] { return userId_; }, [this] { return rights_; }, KbaImage, this);
    connect(bookmarks_->mAddBookmark, &QAction::triggered, this, &TfrmMain::AddBookmark);
    connect(bookmarks_, &TKbaBookmarkMenu::JumpRequested, this, &TfrmMain::JumpTo);
    QAction* about = bar->addAction(QStringLiteral("Névjegy"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &TfrmMain::ShowAbout);

    // The standard toolbar: "Új" with its drop-down, "Keres", "Elozo".
    auto* newButton = new QToolButton(this);
    newButton->setObjectName(QStringLiteral("tbNew"));
    newButton->setText(QStringLiteral("Új"));
    newButton->setIcon(KbaImage(2));
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* newMenu = new QMenu(newButton);
    newMenu->setObjectName(QStringLiteral("pmNew"));
    Item(newMenu, QStringLiteral("Téma"), "pmNewTopic", {}, &TfrmMain::NewTopLevelTopic);
    Item(newMenu, QStringLiteral("Altéma"), "pmNewSubtopic", {}, &TfrmMain::NewSubtopic);
    Item(newMenu, QStringLiteral("Hozzászólás"), "pmNewComment", {}, &TfrmMain::NewComment);
    newButton->setMenu(newMenu);
    connect(newButton, &QToolButton::clicked, this, &TfrmMain::NewTopLevelTopic);
    standardBar_->addWidget(newButton);
    QAction* search = standardBar_->addAction(KbaImage(13), QStringLiteral("Keres"));
    search->setObjectName(QStringLiteral("tbSearch"));
    connect(search, &QAction::triggered, this, &TfrmMain::FindItems);
    tbBack = new QToolButton(this);
    tbBack->setObjectName(QStringLiteral("tbBack"));
    tbBack->setText(QStringLiteral("Elozo"));
    tbBack->setIcon(KbaImage(18));
    tbBack->setPopupMode(QToolButton::MenuButtonPopup);
    historyMenu_ = new QMenu(tbBack);
    historyMenu_->setObjectName(QStringLiteral("pmHistory"));
    tbBack->setMenu(historyMenu_);
    // Filled on opening, so topics deleted in the meantime are left out.
    connect(historyMenu_, &QMenu::aboutToShow, this, &TfrmMain::FillHistoryMenu);
    connect(tbBack, &QToolButton::clicked, this, &TfrmMain::JumpBack);
    standardBar_->addWidget(tbBack);
    const std::tuple<int, const char*, const char*> formatButtons[] = {
        {3, "Megnyitás", "tbOpen"},       {4, "Mentés", "tbSave"},          {5, "Nyomtatás", "tbPrint"},
        {6, "Keresés", "tbFind"},         {8, "Kivágás", "tbCut"},          {7, "Másolás", "tbCopy"},
        {9, "Beillesztés", "tbPaste"},    {10, "Kövér", "tbBold"},          {11, "Dôlt", "tbItalic"},
        {12, "Aláhúzott", "tbUnderline"}, {14, "Felsorolás", "tbBullets"},  {15, "Balra", "tbAlignLeft"},
        {44, "Középre", "tbAlignCentre"}, {17, "Jobbra", "tbAlignRight"},   {47, "Behúzás csökkentése", "tbIndentLess"},
        {48, "Behúzás növelése", "tbIndentMore"}};
    for (const auto& [image, caption, name] : formatButtons) {
        QAction* action = formatBar_->addAction(KbaImage(image), QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        // Disabled until there is a text that can be edited.
        action->setEnabled(false);
    }
}

// Looks the mark and the children up for this one topic. It suits a single new row or the children
// of one node; ReloadTree gathers both for the whole top level instead.
TTopicRow TfrmMain::RowOf(const TTopicHead& head)
{
    const QByteArray id = IdBytes(head.TopicId);
    TTopicRow row;
    row.Head = head;
    row.Unread = IsUnread(*files_.Marks, id, userId_);
    row.HasChildren = HasChildren(*files_.TopicsRead, id, rights_ & rtPrivate);
    return row;
}

// The reader behind the model. Private topics are left out here for a user without that right, so
// the model holds no node for them.
std::vector<TTopicRow> TfrmMain::ReadChildRows(const QByteArray& parentId)
{
    const std::vector<TTopicHead> children = ReadChildren(*files_.Topics, parentId, rights_ & rtPrivate);
    std::vector<TTopicRow> rows;
    rows.reserve(children.size());
    for (const TTopicHead& head : children)
        rows.push_back(RowOf(head));
    return rows;
}

QString TfrmMain::OwnerName(const QByteArray& ownerId)
{
    // A tree holds few owners: each is looked up once a load.
    auto owner = ownerNames_.find(ownerId);
    if (owner == ownerNames_.end()) {
        TUserRecord user{};
        // An id without a user is remembered as well, so it is not searched for again until
        // ReloadTree empties the table.
        owner = ownerNames_.insert(ownerId, FindUserById(*files_.Users, ownerId, user) ? UserName(user)
                                                                                      : QStringLiteral("Unknown user"));
    }
    return *owner;
}

// Reads the top level again and drops every node below it, so indexes kept from before are void;
// callers that need a topic afterwards hold its id. The first topic is then selected and shown.
void TfrmMain::ReloadTree()
{
    StopPaths();
    // Keeps SelectionChanged still while the model is reset, as the nodes behind the old selection
    // are being destroyed.
    detached_ = true;
    ownerNames_.clear();
    const std::vector<TTopicHead> top = ReadChildren(*files_.Topics, TopLevelParent(), rights_ & rtPrivate);
    // The user's marks read once, by their key, and the child test of every
    // node from one walk, instead of two look-ups a topic.
    const QList<QByteArray> marks = TopicsOfUser(*files_.Marks, userId_);
    const QSet<QByteArray> unread(marks.begin(), marks.end());
    const QSet<QByteArray> parents = ParentsWithChildren(*files_.TopicsRead, rights_ & rtPrivate);
    std::vector<TTopicRow> rows(top.size());
    for (size_t i = 0; i < top.size(); ++i) {
        // Borrows the eight bytes without copying them; top outlives the look-ups, and nothing
        // keeps the borrowed id.
        const QByteArray id = QByteArray::fromRawData(top[i].TopicId, sizeof top[i].TopicId);
        rows[i].Head = top[i];
        rows[i].Unread = unread.contains(id);
        rows[i].HasChildren = parents.contains(id);
    }
    topics->Reset(std::move(rows));
    // Cleared before SetCurrent below, so that the selection of the first topic shows it.
    detached_ = false;
    ClearResult();
    if (topics->rowCount() > 0)
        SetCurrent(topics->index(0, 0));
    else
        ClearShown();
    UpdateButtons();
}

// Works through a queue, level by level. The children are counted after the load, and the indexes
// waiting in the queue are persistent because each load inserts rows.
void TfrmMain::ExpandAll(const QModelIndex& index)
{
    // A looped chain cannot reach here: every node is read once, from its
    // parent's key range, and a topic's id is its own.
    QList<QPersistentModelIndex> pending{index};
    while (!pending.isEmpty()) {
        const QModelIndex next = pending.takeFirst();
        topics->LoadChildren(next);
        tvTopics->expand(next);
        for (int i = 0; i < topics->rowCount(next); ++i)
            pending << topics->index(i, 0, next);
    }
}

QModelIndex TfrmMain::Current() const
{
    return tvTopics->currentIndex();
}

void TfrmMain::SetCurrent(const QModelIndex& index)
{
    tvTopics->setCurrentIndex(index);
}

// Empty when nothing is selected; callers test for that.
QByteArray TfrmMain::SelectedId() const
{
    return topics->IdOf(Current());
}

// The one place where a user's change of selection is turned into saving, history and showing.
// Code that moves the selection for its own ends sets detached_ around it.
void TfrmMain::SelectionChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (detached_)
        return;
    // The topic left is saved before the new one is read into the same text control.
    if (previous.isValid() && !LeaveShownTopic()) {
        // The text stays until it fits or is read again.
        detached_ = true;
        // The view has already moved on, so the old topic is selected again; detached_ keeps this
        // step from being taken for another change.
        SetCurrent(previous);
        detached_ = false;
        return;
    }
    if (previous.isValid() && !fromHistory_) {
        // Each topic stands in the history once, the latest last: with A, B, C stored, leaving A
        // again gives B, C, A.
        history_.removeAll(topics->IdOf(previous));
        history_ << topics->IdOf(previous);
    }
    if (current.isValid())
        ShowTopic(current);
    else
        ClearShown();
}

// Fills the text, the status, the side lists and the path for one node. An alias shows its
// target's text, while owner, date, code, lists and unread mark are its own. The index must be
// valid, as its head is used without a test.
void TfrmMain::ShowTopic(const QModelIndex& index)
{
    const TTopicHead& node = *topics->HeadOf(index);
    const QByteArray id = IdBytes(node.TopicId);
    const QByteArray textId = IsAlias(node) ? IdBytes(node.AliasTarget) : id;
    const bool plain = node.Flags & kFlagPlain;
    TTopicHead own{};
    TTextStamp textStamp;
    {
        // The text, its stamp and the clearing of the unread mark belong to one transaction.
        TRecordTransaction transaction(true);
        TTopicText topic;
        reText->clear();
        const bool read = ReadTopicText(*files_.Topics, textId, topic);
        // The status is the node's own, an alias's too.
        own = topic.Head;
        // Taken from the record the text came from, the target's for an alias, so the editor gets
        // the stamp that belongs to the text it shows.
        textStamp = StampOf(topic);
        // The head read with the text will do for a plain topic. It is read separately for an
        // alias, whose text record is another topic's, and after a text read that failed.
        if (!read || textId != id)
            ReadTopicHead(*files_.Topics, id, own);
        if (read && topic.HasText) {
            if (plain)
                reText->setPlainText(FromCp1250(topic.Text));
            else
                RtfToDocument(topic.Text, *reText->document());
        }
        // The tree's own mark decides, so a topic already read costs no write.
        if (index.data(TKbaTopicModel::UnreadRole).toBool()) {
            ClearMark(*files_.Marks, id, userId_);
            topics->SetUnread(index, false);
        }
        transaction.Commit();
    }
    sbOwner->setText(QStringLiteral("Tulaj.: ") + OwnerName(QByteArray(own.Owner, sizeof own.Owner)));
    sbDate->setText(QStringLiteral("Dátum: ") + DateText(own));
    sbCode->setText(QStringLiteral("Kód: ") + QString::fromLatin1(id));
    sideLists_->Load(id);
    highlighted_.clear();
    // Before Shown, which is told whether the document now carries highlighting.
    HighlightFoundTerms();
    editor_->Shown({id, index.data().toString(), IsAlias(node), plain, !highlighted_.isEmpty(), textStamp});
    QStringList captions;
    // Climbs to the top and puts each caption in front: topic C below B below A gives " A\B\C".
    for (QModelIndex up = index; up.isValid(); up = up.parent())
        captions.prepend(up.data().toString());
    lblPath->setText(u' ' + captions.join(u'\\'));
    UpdateButtons();
}

// Saves the text, then the side lists, and says whether the topic may be left. A text that is too
// large is the one outcome that holds the user back, and then the lists are not saved either.
// Everything that replaces the shown topic has to ask here first.
bool TfrmMain::LeaveShownTopic()
{
    if (editor_->Save() == TEditSave::TooLarge)
        return false;
    sideLists_->Save();
    return true;
}

// Empties all that shows a topic and saves nothing; callers that want to keep the edits go through
// LeaveShownTopic before.
void TfrmMain::ClearShown()
{
    sideLists_->Clear();
    editor_->Cleared();
    reText->clear();
    reText->setReadOnly(true);
    sbReadOnly->setText(QStringLiteral("Csak olvasható"));
    sbOwner->clear();
    sbDate->clear();
    sbCode->clear();
    lblPath->clear();
}

// Finds a topic by its id wherever it lies: the chain of parents is read from the file, then
// followed down from the top, loading each level on the way. The present topic is left first, so
// an id that leads nowhere ends with nothing selected and an empty text.
void TfrmMain::JumpTo(const QByteArray& id)
{
    if (const QModelIndex current = Current(); current.isValid()) {
        if (!LeaveShownTopic())
            return;
        if (!fromHistory_) {
            history_.removeAll(topics->IdOf(current));
            history_ << topics->IdOf(current);
        }
        // Already saved and recorded above; without the flag SelectionChanged would do both a
        // second time.
        detached_ = true;
        SetCurrent({});
        detached_ = false;
        ClearShown();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    detached_ = true;
    bool broken = false;
    // The chain runs from the topic up to its top, so it is followed backwards below: for C under
    // B under A it holds C, B, A and the steps are A, B, C.
    const QList<QByteArray> chain = ParentChain(*files_.TopicsRead, id, &broken);
    QModelIndex found;
    TTopicHead top{};
    // Only a chain that ends at a top-level topic leads from the tree's top.
    if (!broken && !chain.isEmpty() && ReadTopicHead(*files_.TopicsRead, chain.last(), top)
        && IdBytes(top.ParentId) == TopLevelParent()) {
        QModelIndex parent;
        for (auto step = chain.crbegin(); step != chain.crend(); ++step) {
            // For the first step parent is invalid and means the root, where the call does
            // nothing.
            topics->LoadChildren(parent);
            found = topics->ChildWithId(parent, *step);
            // A topic missing on the way, perhaps one the user's rights hide, ends the search with
            // an invalid index.
            if (!found.isValid())
                break;
            parent = found;
        }
    }
    detached_ = false;
    QApplication::restoreOverrideCursor();
    if (found.isValid()) {
        tvTopics->scrollTo(found);
        const bool history = fromHistory_;
        fromHistory_ = true;  // the topic left was recorded above
        SetCurrent(found);
        // Put back to its former value and not to false, since JumpBack and the history menu set
        // it around their own call.
        fromHistory_ = history;
    }
}

// Newest first, at most twelve. Topics that can no longer be read are skipped without counting, so
// older ones move up in their place.
QList<QByteArray> TfrmMain::HistoryEntries() const
{
    QList<QByteArray> entries;
    TTopicHead head{};
    for (auto it = history_.crbegin(); it != history_.crend() && entries.size() < kHistoryShown; ++it) {
        if (ReadTopicHead(*files_.TopicsRead, *it, head))
            entries << *it;
    }
    return entries;
}

void TfrmMain::FillHistoryMenu()
{
    historyMenu_->clear();
    TTopicHead head{};
    for (const QByteArray& id : HistoryEntries()) {
        if (!ReadTopicHead(*files_.TopicsRead, id, head))
            continue;
        QAction* action = historyMenu_->addAction(KbaImage(IsComment(head) ? 1 : 19),
                                                  FieldText(head.Caption, sizeof head.Caption));
        action->setObjectName(QStringLiteral("mnuHistory_") + QString::fromLatin1(id));
        // The id is captured by value, as the loop's variable is gone when the item is clicked.
        // The flag keeps the topic being left out of the history.
        connect(action, &QAction::triggered, this, [this, id] {
            fromHistory_ = true;
            JumpTo(id);
            fromHistory_ = false;
        });
    }
}

// Goes to the newest entry that still exists. With A, B, C stored and D shown, it opens C and
// leaves A, B; D is not recorded, so pressing again leads on to B.
void TfrmMain::JumpBack()
{
    // Fetched before the last entry is removed, or the target itself would be missing from it.
    const QList<QByteArray> entries = HistoryEntries();
    if (entries.isEmpty())
        return;
    if (!history_.isEmpty())
        history_.removeLast();
    fromHistory_ = true;
    JumpTo(entries.first());
    fromHistory_ = false;
}

void TfrmMain::NewTopLevelTopic()
{
    if (!(rights_ & rtEditStructure))
        return;
    TTopicHead head = NewTopicHead(TopLevelParent(), QStringLiteral("Új téma"), userId_, 0, QDateTime::currentDateTime());
    // The callback sets the unread marks of the other users for the topic as it was inserted.
    const bool inserted = InsertNewTopic(*files_.Topics, head, u'A', [this](const TTopicHead& made) {
        MarkForOthers(*files_.Marks, *files_.Users, IdBytes(made.TopicId), userId_);
    });
    if (!inserted) {
        PrfStd().Alert(QStringLiteral("A téma nem hozható létre."));
        return;
    }
    // Placed after the last top-level topic and selected, which also saves the topic shown before.
    SetCurrent(topics->Append({}, RowOf(head)));
}

// Passes when the user holds at least one of the bits in right; otherwise it says so in a box.
// Callers return on false without a message of their own.
bool TfrmMain::MayChangeStructure(uint32_t right)
{
    if (rights_ & right)
        return true;
    PrfStd().MessageBox(QStringLiteral("A téma-szerkezet nem módosítható."), mtError, mbOK, 0);
    return false;
}

QModelIndex TfrmMain::SelectedOrSay()
{
    const QModelIndex item = Current();
    if (!item.isValid())
        PrfStd().MessageBox(QStringLiteral("Nincs kiválasztott téma"), mtInformation, mbOK, 0);
    return item;
}

// Brings the node in line with the file after a change there. If the topic cannot be read, the
// node stays as it is.
void TfrmMain::RefreshNode(const QModelIndex& index)
{
    TTopicHead head{};
    if (ReadTopicHead(*files_.Topics, topics->IdOf(index), head))
        topics->SetHead(index, head);
}

void TfrmMain::ChangeIcon()
{
    const QModelIndex topic = Current();
    if (!topic.isValid() || !MayChangeStructure())
        return;
    TfrmIcon dialog(QDir(PrgIni().ProgramDir).filePath(QStringLiteral("icons.dat")), this);
    if (!dialog.Load())
        return;
    ShowModalScripted(&dialog);
    const int library = dialog.ChosenIndex();
    // Icons added in the dialog join the image list first.
    if (library >= 0)
        ReloadLibraryImages(PrgIni().ProgramDir);
    if (!SetTopicIcon(*files_.Topics, topics->IdOf(topic), library)) {
        PrfStd().MessageBox(QStringLiteral("Sikertelen művelet"), mtError, mbOK, 0);
        return;
    }
    RefreshNode(topic);
    tvTopics->viewport()->update();
}

void TfrmMain::MakeAlias()
{
    if (!MayChangeStructure())
        return;
    const QModelIndex topic = Current();
    if (!topic.isValid()) {
        PrfStd().MessageBox(QStringLiteral("Nincs kiválasztott téma"), mtError, mbOK, 0);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The chooser is one dialog shared with the side lists and the document tree picker, so its
    // tree is read afresh and its add button switched off for each use.
    links_->LoadTree();
    QApplication::restoreOverrideCursor();
    links_->btnAdd->setEnabled(false);
    if (ShowModalScripted(links_) != QDialog::Accepted)
        return;
    SetAlias(topic, links_->Result().Id);
}

void TfrmMain::BreakAlias()
{
    if (!MayChangeStructure())
        return;
    const QModelIndex topic = Current();
    if (!topic.isValid()) {
        PrfStd().MessageBox(QStringLiteral("Nincs kiválasztott téma"), mtError, mbOK, 0);
        return;
    }
    // An empty target is the sign for breaking the link; SetAlias does the rest as for making one.
    SetAlias(topic, QByteArray());
}

void TfrmMain::AddBookmark()
{
    const QModelIndex topic = Current();
    bookmarks_->AddBookmark(topics->IdOf(topic), topic.data().toString(), topic.data(Qt::DecorationRole).value<QIcon>());
}

// Shared by making and breaking an alias. The order is save, change, refresh, show: the text
// control still holds the old text, and saving after the change would come too late.
void TfrmMain::SetAlias(const QModelIndex& topic, const QByteArray& target)
{
    // What was typed so far is the topic's own text.
    if (!LeaveShownTopic())
        return;
    switch (SetAliasTarget(*files_.Topics, topics->IdOf(topic), target)) {
    case TStructureOutcome::Done:
        break;
    case TStructureOutcome::Conflict:
        PrfStd().MessageBox(QStringLiteral("Nincs ilyen téma: ") + QString::fromLatin1(target).trimmed(), mtError, mbOK, 0);
        return;
    case TStructureOutcome::Failed:
        PrfStd().MessageBox(QStringLiteral("Sikertelen művelet"), mtError, mbOK, 0);
        return;
    }
    RefreshNode(topic);
    // Called directly, because the selection stays on the same topic and so raises no signal.
    ShowTopic(topic);
}

void TfrmMain::NewSubtopic()
{
    if (!Current().isValid()) {
        NewTopLevelTopic();
        return;
    }
    NewChild(false);
}

void TfrmMain::NewTopicWithId()
{
    if (!MayChangeStructure())
        return;
    QString typed;
    if (!AskText(QStringLiteral("Új téma azonosítója"), QStringLiteral("Azonosító:"), typed))
        return;
    // Only the first character typed is used; it takes the place of the 'A' that NewTopLevelTopic
    // passes.
    const QChar letter = typed.at(0);
    TTopicHead head = NewTopicHead(TopLevelParent(), QStringLiteral("Új téma"), userId_, 0, QDateTime::currentDateTime());
    const bool inserted = InsertNewTopic(*files_.Topics, head, letter, [this](const TTopicHead& made) {
        MarkForOthers(*files_.Marks, *files_.Users, IdBytes(made.TopicId), userId_);
    });
    if (!inserted) {
        PrfStd().MessageBox(QStringLiteral("A megadott azonosoítóval már létezik téma."), mtError, mbOK, 0);
        return;
    }
    TTopicRow row = RowOf(head);
    row.Unread = false;
    const QModelIndex item = topics->Append({}, row);
    tvTopics->scrollTo(item);
    SetCurrent(item);
    // Needs the new topic to be current, hence after SetCurrent. The same goes for NewChild.
    Rename();
}

void TfrmMain::ImportTopics()
{
    // The right is tested first, so without it the import does not even open. The tree is read
    // again only if the import reports a change.
    if (MayChangeStructure() && RunImport(this, files_, SelectedId()))
        ReloadTree();
}

void TfrmMain::UpdateTopics()
{
    if (MayChangeStructure() && RunUpdate(files_))
        ReloadTree();
}

void TfrmMain::Download()
{
    if (!download_)
        download_ = new TKbaDownload(this);
    // The callback runs inside Run and may refuse: returning false, when the shown text cannot be
    // saved, tells it that the files are not free.
    const bool reopened = download_->Run(files_, [this] {
        if (!LeaveShownTopic())
            return false;
        // Nothing of the window may hold the files while they are replaced:
        // the path fillers read on handles of their own, the user list on
        // the unread marks'.
        StopPaths();
        seeAlsoPaths_.reset();
        ClearShown();
        // The dialog holds references to the users and marks files. The pointer is set to null so
        // that ShowUsers makes a new one.
        delete users_;
        users_ = nullptr;
        return true;
    });
    if (reopened) {
        ReloadTree();
        bookmarks_->RebuildBookmarks();
    }
}

void TfrmMain::SendMail()
{
    const QByteArray id = SelectedId();
    if (!id.isEmpty())
        RunSendMail(files_, id, reText->toPlainText());
}

void TfrmMain::ReceiveMail()
{
    // Without the right the shortcut does nothing.
    if ((rights_ & rtReceiveMail) && RunReceiveMail(this, files_)) {
        ReloadTree();
        // Comes after ReloadTree, which empties the result list.
        NewDocumentsList();
    }
}

void TfrmMain::SetMailAccount()
{
    if (rights_ & rtReceiveMail)
        EditMailAccount(this);
}

void TfrmMain::CreateHelp()
{
    RunCreateHelp(files_, rights_ & rtPrivate, SelectedId());
}

void TfrmMain::NewComment()
{
    NewChild(true);
}

// Creates a subtopic or a comment below the selected topic. The file is changed first; the tree
// then follows by loading the children or by adding one row.
void TfrmMain::NewChild(bool comment)
{
    if (!MayChangeStructure())
        return;
    // Persistent, as the rows inserted below could shift a plain index. For a comment a missing
    // selection is reported; for a subtopic the caller has dealt with it.
    const QPersistentModelIndex parent = comment ? SelectedOrSay() : Current();
    if (!parent.isValid())
        return;
    TTopicHead made{};
    switch (NewChildTopic(files_, topics->IdOf(parent), userId_, comment, made)) {
    case TStructureOutcome::Conflict:
        PrfStd().MessageBox(QStringLiteral("A téma-szerkezetet másik felhasználó módosította."), mtError, mbOK, 0);
        // The tree no longer agrees with the file, so it is read again as a whole.
        ReloadTree();
        return;
    case TStructureOutcome::Failed:
        return;
    case TStructureOutcome::Done:
        break;
    }
    // If the children were not read yet, this load already brings the new topic with it; if they
    // were, it does nothing and the topic is not found. Appending without the search would list it
    // twice in the first case.
    topics->LoadChildren(parent);
    QModelIndex node = topics->ChildWithId(parent, IdBytes(made.TopicId));
    if (!node.isValid())
        node = topics->Append(parent, RowOf(made));
    // The author has nothing to read in a topic just made.
    topics->SetUnread(node, false);
    tvTopics->expand(parent);
    tvTopics->scrollTo(node);
    SetCurrent(node);
    if (comment)
        Rename();
}

void TfrmMain::DeleteTopic()
{
    // Persistent, since the index is used again after the question and the deletion.
    const QPersistentModelIndex item = Current();
    if (!item.isValid() || !MayChangeStructure())
        return;
    if (PrfStd().MessageBox(QStringLiteral("Biztosan törölhetô? (") + item.data().toString() + u')', mtConfirmation,
                            mbYes | mbNo, 0)
        != mrYes)
        return;
    // From here until the node is gone the selection changes without saving: a save would write to
    // a topic that is being deleted.
    detached_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool deleted = DeleteTopicTree(files_, topics->IdOf(item));
    QApplication::restoreOverrideCursor();
    if (!deleted) {
        // Nothing was taken out of the tree, so the topic stays selected and shown.
        detached_ = false;
        PrfStd().MessageBox(QStringLiteral("Sikertelen művelet"), mtError, mbOK, 0);
        return;
    }
    // Gone with the topic: nothing of it to save.
    sideLists_->Clear();
    editor_->Cleared();
    SetCurrent({});
    topics->Remove(item);
    // Deselects once more, in case the removal made the view choose a neighbour; the window is to
    // end without a topic.
    SetCurrent({});
    detached_ = false;
    ClearShown();
    UpdateButtons();
}

void TfrmMain::ChangeType()
{
    if (!MayChangeStructure())
        return;
    const QModelIndex item = SelectedOrSay();
    // A negative result means failure, and the node is then left alone.
    if (item.isValid() && ToggleComment(*files_.Topics, topics->IdOf(item)) >= 0)
        RefreshNode(item);
}

void TfrmMain::TogglePrivacy()
{
    // Asks for the right to private topics, not for the general one to change the structure.
    if (!MayChangeStructure(rtPrivate))
        return;
    const QModelIndex item = SelectedOrSay();
    if (!item.isValid())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int state = TogglePrivate(*files_.Topics, topics->IdOf(item));
    QApplication::restoreOverrideCursor();
    if (state < 0) {
        PrfStd().MessageBox(QStringLiteral("Sikertelen művelet"), mtError, mbOK, 0);
        return;
    }
    // The nodes below are refreshed too, but only those already in the tree; rowCount is 0 for a
    // node not loaded, whose children will be read in their new state anyway.
    QList<QModelIndex> pending{item};
    while (!pending.isEmpty()) {
        const QModelIndex next = pending.takeFirst();
        RefreshNode(next);
        for (int i = 0; i < topics->rowCount(next); ++i)
            pending << topics->index(i, 0, next);
    }
}

void TfrmMain::ChangeDate()
{
    if (!MayChangeStructure(rtChangeDate))
        return;
    const QModelIndex item = SelectedOrSay();
    if (!item.isValid())
        return;
    // Offered and read back in the same short format of the user's locale, so confirming it
    // unchanged gives today's date.
    QString typed = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    if (!AskText(QStringLiteral("Dátum módosítás"), QStringLiteral("Az új dátum:"), typed) || typed.trimmed().isEmpty())
        return;
    QDate date = QLocale().toDate(typed.trimmed(), QLocale::ShortFormat);
    // A year read as 24 becomes 2024.
    if (date.isValid() && date.year() < 100)
        date = date.addYears(2000);  // a two-digit year of the short form
    if (!date.isValid()) {
        PrfStd().MessageBox(QStringLiteral("Érvénytelen dátum"), mtError, mbOK, 0);
        return;
    }
    if (!SetTopicDate(*files_.Topics, topics->IdOf(item), date))
        return;
    RefreshNode(item);
    // The status shows the node's date as just read from the file, not the typed one.
    if (const TTopicHead* head = topics->HeadOf(item))
        sbDate->setText(QStringLiteral("Dátum: ") + DateText(*head));
}

void TfrmMain::Rename()
{
    const QModelIndex item = Current();
    if (!item.isValid() || !MayChangeStructure())
        return;
    // The editor's text returns through the model's setData and its signal to CaptionEdited.
    tvTopics->edit(item);
}

// Cuts the caption to the field's width, renames the topic in the file and shows what the file
// then holds. When the renaming fails the node is untouched, so the old caption reappears.
void TfrmMain::CaptionEdited(const QModelIndex& index, const QString& text)
{
    const QString caption = text.left(kCaptionWidth);
    const QByteArray id = topics->IdOf(index);
    TTopicHead head{};
    if (RenameTopic(*files_.Topics, id, caption) && ReadTopicHead(*files_.Topics, id, head))
        topics->SetHead(index, head);
}

void TfrmMain::MoveUp() { MoveAmongSiblings(-1); }
void TfrmMain::MoveDown() { MoveAmongSiblings(1); }

// Swaps the selected topic with the neighbour one step away. At either end of the list nothing
// happens.
void TfrmMain::MoveAmongSiblings(int step)
{
    const QModelIndex item = Current();
    if (!item.isValid() || !MayChangeStructure())
        return;
    const int index = item.row();
    const int other = index + step;
    if (other < 0 || other >= topics->rowCount(item.parent()))
        return;
    const QModelIndex sibling = item.siblingAtRow(other);
    // The two rows are exchanged in the file first: moving the topic in row 2 up stores 1 for it
    // and 2 for its neighbour.
    if (!StoreSiblingOrder(*files_.Topics, topics->IdOf(item), other, topics->IdOf(sibling), index)) {
        PrfStd().MessageBox(QStringLiteral("Sikertelen művelet"), mtError, mbOK, 0);
        return;
    }
    detached_ = true;
    // Before the move, because sibling is a plain index and no longer fits its row afterwards.
    topics->SetOrder(sibling, index);
    // The view keeps the node's expansion over the move.
    const QModelIndex moved = topics->MoveAmongSiblings(item, other);
    topics->SetOrder(moved, other);
    // The moved topic is still the one shown, so this runs under detached_ and neither saves nor
    // reads it again.
    SetCurrent(moved);
    detached_ = false;
}

// A topic may go only below one whose id begins with the same character. The walk up from the
// target refuses the topic itself and anything below it, which would cut the branch off from the
// tree.
bool TfrmMain::MayDropOn(const QModelIndex& target) const
{
    const QModelIndex dragged = Current();
    if (!dragged.isValid() || !target.isValid() || topics->IdOf(target).left(1) != topics->IdOf(dragged).left(1))
        return false;
    for (QModelIndex up = target; up.isValid(); up = up.parent())
        if (up == dragged)
            return false;
    return true;
}

void TfrmMain::DropOn(const QModelIndex& targetIndex)
{
    if (!(rights_ & rtEditStructure)) {
        PrfStd().MessageBox(QStringLiteral("A téma-szerkezet nem módosítahtó."), mtError, mbOK, 0);
        return;
    }
    // Asked during the drag as well; this check covers the target of the drop itself.
    if (!MayDropOn(targetIndex))
        return;
    // The node's removal moves its later siblings: the target follows.
    const QPersistentModelIndex target = targetIndex;
    const QPersistentModelIndex item = Current();
    const QByteArray id = topics->IdOf(item);
    // The file is changed before the tree, so a failure leaves the tree as it was.
    switch (MoveTopic(*files_.Topics, id, topics->IdOf(target))) {
    case TStructureOutcome::Conflict:
        PrfStd().MessageBox(QStringLiteral("A téma-szerkezetet másik felhasználó módosította."), mtError, mbOK, 0);
        ReloadTree();
        return;
    case TStructureOutcome::Failed:
        return;
    case TStructureOutcome::Done:
        break;
    }
    detached_ = true;
    QModelIndex moved;
    // With the target's children loaded the node moves along with its opened subtree. Otherwise it
    // has to go: moved into an unread node, it would be there twice once that node is loaded.
    if (topics->ChildrenLoaded(target)) {
        moved = topics->MoveUnder(item, target);
    } else {
        // The load reads it under its new parent.
        SetCurrent({});
        topics->Remove(item);
        topics->LoadChildren(target);
        moved = topics->ChildWithId(target, id);
    }
    tvTopics->expand(target);
    detached_ = false;
    // After detached_ is cleared, so a node that was read anew under its target is shown again.
    if (moved.isValid())
        SetCurrent(moved);
}

void TfrmMain::MarkUnreadForMe() { MarkSelected(false); }
void TfrmMain::MarkUnreadForEverybody() { MarkSelected(true); }

// Marks the topic unread for this user or for everybody and gives it the present date and time.
void TfrmMain::MarkSelected(bool everybody)
{
    const QModelIndex item = Current();
    if (!item.isValid())
        return;
    const QByteArray id = topics->IdOf(item);
    // Deselecting saves the topic and empties the window. Were it to stay selected, the text would
    // remain on show beside a mark that says unread.
    SetCurrent({});
    {
        TRecordTransaction transaction(true);
        if (everybody)
            MarkForEverybody(*files_.Marks, *files_.Users, id);
        else
            MarkUnread(*files_.Marks, id, userId_);
        TTopicHead head{};
        if (ReadTopicHead(*files_.Topics, id, head)) {
            TKbaTopicIds::StampDateTime(head, QDateTime::currentDateTime());
            UpdateTopicHead(*files_.Topics, head);
            topics->SetHead(item, head);
        }
        transaction.Commit();
    }
    // Asked from the file and not assumed, so the tree shows the mark that is really stored.
    topics->SetUnread(item, IsUnread(*files_.Marks, id, userId_));
}

// Waits for the thread's end, so the list can be changed when it returns. Results already queued
// may still arrive; the handlers compare the row's id for that reason.
void TfrmMain::StopPaths()
{
    if (resultPaths_) {
        resultPaths_->Stop();
        resultPaths_.reset();
    }
}

void TfrmMain::StartSeeAlsoPaths()
{
    // Destroying the old thread object stops it and waits, so two fillers do not work on this list
    // together.
    seeAlsoPaths_.reset();
    QList<QByteArray> shown;
    for (int i = 0; i < lvSeeAlso->topLevelItemCount(); ++i)
        shown << IdOf(lvSeeAlso->topLevelItem(i));
    if (shown.isEmpty())
        return;
    seeAlsoPaths_ = std::make_unique<TLinksThread>(files_.DataDir, shown);
    connect(seeAlsoPaths_.get(), &TLinksThread::PathFound, this,
            [this](int row, const QByteArray& id, const QString& path) {
                QTreeWidgetItem* item = lvSeeAlso->topLevelItem(row);
                // The rows may have changed since the path was sent: the row number alone could
                // hit another topic, and the id tells.
                if (item && IdOf(item) == id)
                    item->setText(1, path);
            },
            Qt::QueuedConnection);
    seeAlsoPaths_->start();
}

// The threads' signals are queued, so waiting for their end is not enough; processing the events
// is what puts the paths into the rows.
void TfrmMain::WaitForPaths()
{
    if (seeAlsoPaths_)
        seeAlsoPaths_->wait();
    if (resultPaths_)
        resultPaths_->wait();
    QCoreApplication::processEvents();
}

// Gathers the topic's keywords into one text, each followed by a semicolon, such as "alfa;beta;".
// The row belongs to the caller until it is put into the list.
QTreeWidgetItem* TfrmMain::ResultRow(const TTopicHead& head)
{
    const QByteArray id = IdBytes(head.TopicId);
    QString keywords;
    schema::KEYWORDS_Record keyword{};
    TKey key(id);
    // The length is both input and output of a btrv call, so it is set to the full buffer again
    // before each one.
    files_.Keywords->DataLen = sizeof keyword;
    for (bool found = files_.Keywords->btrv(engine::op::kGetEqual, &keyword, 1, key.bytes); found;
         found = files_.Keywords->btrv(engine::op::kGetNext, &keyword, 1, key.bytes)) {
        // The index goes on past this topic's keywords; the first foreign id ends the loop.
        if (QByteArray(keyword.TopicId, 8) != id)
            break;
        keywords += FieldText(keyword.Keyword, sizeof keyword.Keyword) + u';';
        files_.Keywords->DataLen = sizeof keyword;
    }
    return new TResultRow(head, keywords, unviewedFont_);
}

void TfrmMain::StartPaths()
{
    // A top-level topic's path is empty without a read: its row goes as an
    // empty id.
    QList<QByteArray> shown;
    bool nested = false;
    for (int i = 0; i < lvResult->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvResult->topLevelItem(i);
        const bool topLevel = row->data(0, roleTopLevel).toBool();
        // One entry for each row, empty ones included, because the thread reports by position;
        // leaving a row out would shift all that follow.
        shown << (topLevel ? QByteArray() : IdOf(row));
        nested |= !topLevel;
    }
    // With top-level topics alone there is no path to find, and no thread is started.
    if (!nested)
        return;
    resultPaths_ = std::make_unique<TLinksThread>(files_.DataDir, shown);
    connect(resultPaths_.get(), &TLinksThread::PathFound, this,
            [this](int row, const QByteArray& id, const QString& path) {
                QTreeWidgetItem* item = lvResult->topLevelItem(row);
                if (item && IdOf(item) == id)
                    item->setText(3, path);
            },
            Qt::QueuedConnection);
    resultPaths_->start();
}

void TfrmMain::FillResult(const QList<QByteArray>& ids, const QString& kind)
{
    // Before the rows are cleared, as the thread's results refer to them by number.
    StopPaths();
    pcLists->setCurrentIndex(3);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvResult->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(ids.size());
    TTopicHead head{};
    for (const QByteArray& id : ids) {
        // Ids whose topic is gone and private topics the user may not see are dropped, so the
        // count in the tab can be smaller than the list handed in.
        if (ReadTopicHead(*files_.Topics, id, head) && !(IsPrivate(head) && !(rights_ & rtPrivate)))
            rows << ResultRow(head);
    }
    // One insertion: the list's model tells its view once.
    lvResult->addTopLevelItems(rows);
    pcLists->setTabText(3, QStringLiteral("&Eredemény lista: ") + QString::number(lvResult->topLevelItemCount())
                               + QStringLiteral(" (") + kind + u')');
    QApplication::restoreOverrideCursor();
    StartPaths();
    UpdateButtons();
}

TfrmFind* TfrmMain::FindDialog()
{
    if (!find_) {
        find_ = new TfrmFind(this);
        // The stored place is applied once, when the dialog is made; from then on the dialog holds
        // the value and WriteLayout asks it.
        find_->cbIn->setCurrentIndex(searchPlace_);
    }
    return find_;
}

// Collects the topic itself and everything below it, loading nodes not yet read. This fills the
// tree model but opens nothing in the view.
void TfrmMain::SubtreeOf(const QModelIndex& index, QSet<QByteArray>& ids)
{
    QList<QPersistentModelIndex> pending{index};
    while (!pending.isEmpty()) {
        const QModelIndex next = pending.takeFirst();
        ids.insert(topics->IdOf(next));
        topics->LoadChildren(next);
        for (int i = 0; i < topics->rowCount(next); ++i)
            pending << topics->index(i, 0, next);
    }
}

// Runs a search in one of three ways: anew, adding to the list, or narrowing it. The steps are the
// dialog, the record of the search, the sets of ids the search works with, the run itself and one
// insertion of the rows found.
void TfrmMain::FindItems()
{
    TfrmFind* dialog = FindDialog();
    dialog->Prepare(files_, searchHistory_);
    if (ShowModalScripted(dialog) != QDialog::Accepted)
        return;
    TSearchParams params = dialog->Params;
    const QString typed = dialog->cmbWord->currentText();
    pcLists->setCurrentIndex(3);
    // The text records how the list came about: "alfa", then adding "beta", then narrowing by
    // "gamma" gives "alfa+beta-gamma". A new search starts it again and forgets the earlier terms.
    if (params.Add) {
        resultHistory_ += u'+' + typed;
    } else if (params.InResult) {
        resultHistory_ += u'-' + typed;
    } else {
        highlightTerms_.clear();
        resultHistory_ = typed;
    }
    const auto caption = [this](bool history) {
        QString text = QStringLiteral("&Eredemény lista: ") + QString::number(lvResult->topLevelItemCount());
        if (history)
            text += QStringLiteral(" (") + resultHistory_ + u')';
        pcLists->setTabText(3, text);
    };
    caption(true);
    // An added or narrowing search highlights its terms besides the earlier ones.
    QStringList terms;
    BuildHighlightTerms(typed, terms);
    for (const QString& term : std::as_const(terms))
        if (!highlightTerms_.contains(term))
            highlightTerms_ << term;
    // Before the list is touched; the paths are started again at the end for all rows, old and
    // new.
    StopPaths();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvResult->setUpdatesEnabled(false);
    TKbaSearch search(files_, userId_, rights_);
    QString fault;  // the rows found before it stay
    QList<QTreeWidgetItem*> found;
    try {
        if (!params.Word.isEmpty() && !searchHistory_.contains(params.Word))
            searchHistory_ << params.Word;
        const QModelIndex selected = Current();
        if (!selected.isValid())
            params.Add = false;
        // Done before the list is cleared, as the rows are the only record of the former result.
        // Previous is filled for a narrowing search.
        for (int i = 0; i < lvResult->topLevelItemCount(); ++i) {
            const QByteArray id = IdOf(lvResult->topLevelItem(i));
            search.Listed.insert(id);
            if (params.InResult)
                search.Previous.insert(id);
        }
        if (!params.Add) {
            lvResult->clear();
            // The rows are gone, so their ids must not count as listed, or topics found again
            // would be taken for duplicates.
            search.Listed.clear();
        }
        // Without a selection the current-topic option has no root: it
        // counts as off.
        if (params.OnlySub && selected.isValid())
            SubtreeOf(selected, search.Subtree);
        else
            params.OnlySub = false;
        // Turns the highlighting on for topics shown from now on; HighlightFoundTerms does nothing
        // while it is empty.
        highlightWord_ = params.Word;
        // Rows are collected outside the list, so those found before an exception are still there
        // to be added.
        search.Run(params, [this, &found](const TTopicHead& head) { found << ResultRow(head); });
    } catch (const Exception& error) {
        fault = error.Message();
    }
    lvResult->addTopLevelItems(found);
    lvResult->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    UpdateButtons();
    caption(false);
    if (!fault.isEmpty()) {
        PrfStd().Alert(fault);
        return;
    }
    StartPaths();
}

// Marks the terms with real formatting in the document. That is why it keeps to a read-only text:
// in one being edited the blue and bold would become part of what is saved.
void TfrmMain::HighlightFoundTerms()
{
    if (reText->isHidden() || !reText->isReadOnly() || highlightWord_.isEmpty())
        return;
    QTextDocument* document = reText->document();
    QTextCharFormat found;
    found.setFontWeight(QFont::Bold);
    found.setForeground(QColor(Qt::blue));
    int first = -1;
    for (const QString& term : std::as_const(highlightTerms_)) {
        // Each search goes on behind the last hit, which the cursor still has selected.
        for (QTextCursor at = document->find(term); !at.isNull(); at = document->find(term, at)) {
            at.mergeCharFormat(found);
            // The caret goes to the first hit of the first term that occurs, even if a later term
            // stands earlier in the text.
            if (first < 0)
                first = at.selectionStart();
        }
    }
    if (first >= 0) {
        QTextCursor caret(document);
        caret.setPosition(first);
        reText->setTextCursor(caret);
    }
    // Tells ShowTopic, and through it the editor, that the document shown carries highlighting.
    highlighted_ = highlightWord_;
}

void TfrmMain::NewDocumentsList()
{
    FillResult(TopicsOfUser(*files_.Marks, userId_), QStringLiteral("Új üzenetek"));
}

void TfrmMain::ReferringList()
{
    const QByteArray target = SelectedId();
    if (target.isEmpty())
        return;
    QList<QByteArray> from;
    struct TLink {
        char FromId[8];
        char ToId[8];
    } link{};
    // The links are searched by their target, so the loop runs while ToId is still the selected
    // topic and collects the topics that point to it.
    TKey key(target);
    files_.Links->DataLen = sizeof link;
    for (bool found = files_.Links->btrv(engine::op::kGetEqual, &link, 1, key.bytes);
         found && QByteArray(link.ToId, 8) == target; found = files_.Links->btrv(engine::op::kGetNext, &link, 1, key.bytes)) {
        from << QByteArray(link.FromId, 8);
        files_.Links->DataLen = sizeof link;
    }
    FillResult(from, QStringLiteral("Hivatkozott üzenetek"));
}

void TfrmMain::ViewResult()
{
    QTreeWidgetItem* row = lvResult->currentItem();
    if (!row)
        return;
    JumpTo(IdOf(row));
    // The row gets the list's normal font, which then wins over the bold one in TResultRow.
    row->setFont(0, lvResult->font());
}

// Also the way ReloadTree gets rid of results that may name topics no longer there.
void TfrmMain::ClearResult()
{
    StopPaths();
    lvResult->clear();
    pcLists->setTabText(3, QStringLiteral("&Eredemény lista"));
    UpdateButtons();
}

void TfrmMain::UpdateButtons()
{
    btnView->setEnabled(lvResult->currentItem() != nullptr);
    btnClearList->setEnabled(lvResult->topLevelItemCount() > 0);
    UpdateMenuStates();
}

// Collects what the commands depend on and leaves the decision to ApplyMenuStates. Without a
// selection the topic's facts keep their defaults.
void TfrmMain::UpdateMenuStates()
{
    TMenuFacts facts;
    facts.Rights = rights_;
    const QModelIndex current = Current();
    if (current.isValid()) {
        const TTopicHead& head = *topics->HeadOf(current);
        facts.Selected = true;
        facts.Alias = IsAlias(head);
        facts.HasPrevious = current.row() > 0;
        facts.HasNext = current.row() + 1 < topics->rowCount(current.parent());
        facts.Image = TopicImage(head, true);
    }
    facts.TextShown = !reText->isHidden();
    // The method can run before the constructor has made the editor, hence the test of the
    // pointer.
    facts.TextEditable = editor_ && editor_->Editable();
    ApplyMenuStates(this, facts);
}

void TfrmMain::AskJump()
{
    QString code;
    if (AskText(QStringLiteral("Kód"), QStringLiteral("Kód:"), code))
        JumpTo(FieldBytes(code, 8));
}

// Reports new topics when the window becomes active, and selects the first topic if none is
// selected.
void TfrmMain::Greet()
{
    if (greeting_ || !started_)
        return;
    // Set before the box: closing it activates the window again, which would bring the greeting
    // back at once.
    greeting_ = true;
    const int count = CountOfUser(*files_.Marks, userId_);
    if (count > 0) {
        PrfStd().MessageBox(QString::number(count) + QStringLiteral(" új üzenet érkezett."), mtInformation, mbOK, 0);
        NewDocumentsList();
    }
    if (!Current().isValid() && topics->rowCount() > 0)
        SetCurrent(topics->index(0, 0));
    UpdateButtons();
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Greet();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A text too large to save keeps the window open, so the edits are not lost. A window that was
    // not started has nothing to save.
    if (started_ && !LeaveShownTopic()) {
        event->ignore();
        return;
    }
    StopPaths();
    QMainWindow::closeEvent(event);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvTopics->viewport()
        && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop)) {
        // Enter and move events are derived from QDropEvent, so one cast serves all three.
        auto* drag = static_cast<QDropEvent*>(event);
        const QModelIndex target = tvTopics->indexAt(drag->position().toPoint());
        // Drags from elsewhere, even from another window of the program, are refused, as is a
        // target MayDropOn rejects; returning true keeps the tree from deciding otherwise.
        if (drag->source() != tvTopics || !MayDropOn(target)) {
            drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            DropOn(target);
            // The tree's own move never runs: the node moved above, or stays.
            drag->setDropAction(Qt::IgnoreAction);
        }
        drag->accept();
        return true;
    }
    if (watched == tvTopics && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Handled here and not by the view, so that ExpandAll reads each node's children on the
        // way. The asterisk of the main keys goes through to the tree.
        if (key->key() == Qt::Key_Asterisk && (key->modifiers() & Qt::KeypadModifier) && Current().isValid()) {
            ExpandAll(Current());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::ShowUsers()
{
    if (!(rights_ & rtUsers))
        return;
    // Kept for the next time; Download deletes it when the files are replaced.
    if (!users_)
        users_ = new TfrmUsers(*files_.Users, *files_.Marks, this);
    ShowModalScripted(users_);
}

void TfrmMain::LoadTemplate()
{
    // Invoked by any way, it asks what the menu asks.
    UpdateMenuStates();
    // The action's state is used as the rule, so a call that does not come from the menu is
    // refused under the same conditions.
    if (findChild<QAction*>(QStringLiteral("mnuTemplate"))->isEnabled())
        ChooseTemplate(reText, PrgIni().ProgramDir);
}

void TfrmMain::ShowAbout()
{
    TAboutForm about(this);
    ShowModalScripted(&about);
}

void TfrmMain::Refresh()
{
    ReloadTree();
    // The tree's reload has emptied the result list, so the new documents are listed after it.
    NewDocumentsList();
}

void TfrmMain::Quit()
{
    // Goes through closeEvent, so leaving by the menu saves or refuses just as closing the window
    // does.
    close();
}

void TfrmMain::BuildDelphiDocMenu(QMenu* tools)
{
    QMenu* doc = tools->addMenu(QStringLiteral("Delphi doc"));
    doc->setObjectName(QStringLiteral("mDelphiDoc"));
    doc->menuAction()->setObjectName(QStringLiteral("mDelphiDocItem"));
    Item(doc, QStringLiteral("Create Delphi doc... (Std)"), "mCreateProject", {}, &TfrmMain::CreateDelphiDocStd);
    Item(doc, QStringLiteral("Create Delphi doc... (Adv)"), "mCreateDoc", {}, &TfrmMain::CreateDelphiDocAdv);
    Item(doc, QStringLiteral("Synchronize new doc..."), "mSync", {}, &TfrmMain::SyncDelphiDoc);
    QAction* insert = Item(doc, QStringLiteral("Insert template"), "mInsTemplate", {}, &TfrmMain::InsertDocTemplate);
    // Shown to the listed developers only, decided as the menu opens.
    doc->menuAction()->setVisible(false);
    // The user's name is not known while the menus are built, so the question is put each time the
    // menu opens.
    connect(tools, &QMenu::aboutToShow, this,
            [this, doc] { doc->menuAction()->setVisible(started_ && MaySeeDelphiDoc(userName_)); });
    // The editor is made after the menus; the callback reads the member when the menu opens, and
    // by then it is set.
    connect(doc, &QMenu::aboutToShow, this,
            [this, insert] { insert->setEnabled(editor_->Editable() && Current().isValid()); });
}

void TfrmMain::BuildQuickView(QMenu* treeMenu)
{
    // Shown for generated topics only, by the menu states.
    treeMenu->addSeparator()->setObjectName(QStringLiteral("pmQuickViewLine"));
    QAction* quick = treeMenu->addAction(QStringLiteral("Quick view"));
    quick->setObjectName(QStringLiteral("pmQuickView"));
    connect(quick, &QAction::triggered, this, &TfrmMain::QuickView);
}

void TfrmMain::BuildPreview()
{
    // "Preview": the selected attachment in the source viewer.
    auto* menu = new QMenu(lvFiles);
    menu->setObjectName(QStringLiteral("pmFiles"));
    QAction* preview = menu->addAction(QStringLiteral("Preview"));
    preview->setObjectName(QStringLiteral("pmPreview"));
    connect(preview, &QAction::triggered, this, [this] {
        // The file's name is kept in the row's user data; the text in the column is not used for
        // it.
        if (const QTreeWidgetItem* item = lvFiles->currentItem())
            ShowSource(item->data(0, Qt::UserRole).toString(), QString());
    });
    lvFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvFiles, &QWidget::customContextMenuRequested, this, [this, menu, preview](const QPoint& at) {
        preview->setEnabled(lvFiles->currentItem() != nullptr);
        menu->popup(lvFiles->viewport()->mapToGlobal(at));
    });
}

// Generates documentation topics below the selected one. The shown topic is saved first, because a
// success reads the whole tree again.
bool TfrmMain::DocumentSources(bool advanced)
{
    if (!MayChangeStructure())
        return false;
    const QModelIndex selected = SelectedOrSay();
    if (!selected.isValid() || !LeaveShownTopic())
        return false;
    // Kept as an id: ShowDocTree reloads the tree, and no index survives that.
    const QByteArray parentId = topics->IdOf(selected);
    // Gives the run its place and author, and a callback that shows its messages in the status
    // bar's code panel.
    TDocRunner runner{this, parentId, userId_, userName_, [this](const QString& text) { sbCode->setText(text); }};
    const bool made = advanced ? RunAdvancedDoc(files_, runner) : RunPlainDoc(files_, runner);
    if (made)
        ShowDocTree(parentId);
    return made;
}

void TfrmMain::ShowDocTree(const QByteArray& top)
{
    // Read again, the top selected, its subtree shut and opened one level.
    ReloadTree();
    JumpTo(top);
    if (const QModelIndex current = Current(); current.isValid()) {
        tvTopics->collapse(current);
        // Loaded before the loop, which would otherwise find no children to shut.
        topics->LoadChildren(current);
        for (int i = 0; i < topics->rowCount(current); ++i)
            tvTopics->collapse(topics->index(i, 0, current));
        tvTopics->expand(current);
    }
}

void TfrmMain::CreateDelphiDocStd() { DocumentSources(false); }
void TfrmMain::CreateDelphiDocAdv() { DocumentSources(true); }

// Carries the texts of an older document tree over to the selected one. The old tree is picked in
// the chooser, and both tops are held as ids, since the tree is read again at the end.
void TfrmMain::SyncDelphiDoc()
{
    const QModelIndex selected = SelectedOrSay();
    if (!selected.isValid())
        return;
    const QByteArray newTop = topics->IdOf(selected);
    QString caption;
    const QByteArray oldTop = PickOldDocTree(caption);
    if (oldTop.isEmpty())
        return;
    bool broken = false;
    const QList<QByteArray> chain = ParentChain(*files_.Topics, oldTop, &broken);
    TTopicHead top{};
    // The old topic must still lead up to a top-level topic; a broken chain or a missing top is
    // reported by the caption picked.
    if (broken || chain.isEmpty() || !ReadTopicHead(*files_.Topics, chain.last(), top)
        || IdBytes(top.ParentId) != TopLevelParent()) {
        PrfStd().MessageBox(QStringLiteral("Nem található téma: ") + caption, mtError, mbOK, 0);
        return;
    }
    // Edits go to the file before the texts are carried, and a text too large to save stops the
    // whole command.
    if (!LeaveShownTopic())
        return;
    bool carried = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        carried = CarryTexts(files_, newTop, oldTop);
        QApplication::restoreOverrideCursor();
    }
    if (!carried)
        PrfStd().MessageBox(QStringLiteral("Sikertelen művelet"), mtError, mbOK, 0);
    // The texts shown are read again.
    ShowDocTree(newTop);
    // ShowDocTree leaves the top opened by one level; here it ends shut.
    if (const QModelIndex current = Current(); current.isValid())
        tvTopics->collapse(current);
}

// Returns the id and, through the reference, the caption for a later message. An empty id means
// the choice was cancelled, and caption is then untouched.
QByteArray TfrmMain::PickOldDocTree(QString& caption)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    links_->LoadTree();
    QApplication::restoreOverrideCursor();
    links_->btnAdd->setEnabled(false);
    if (ShowModalScripted(links_) != QDialog::Accepted)
        return {};
    caption = links_->Result().Caption;
    return links_->Result().Id;
}

void TfrmMain::InsertDocTemplate()
{
    const QModelIndex selected = Current();
    if (!selected.isValid() || !editor_->Editable())
        return;
    FillDocTemplate(reText, selected.data().toString());
}

void TfrmMain::QuickView()
{
    const QByteArray id = SelectedId();
    if (id.isEmpty())
        return;
    // The attachment selected in the list is preferred to the first.
    const QTreeWidgetItem* listed = lvFiles->currentItem();
    // With no attachment selected the preference is empty, and the choice is left to
    // QuickViewFile.
    const QString preferred = listed ? StoredFileName(files_.DataDir, listed->data(0, Qt::UserRole).toString()) : QString();
    QString select;
    // Fills select as well, the text passed on to the viewer; an empty file name means there is
    // nothing to show.
    const QString file = QuickViewFile(files_, id, preferred, select);
    if (!file.isEmpty())
        ShowSource(file, select);
}

TfrmPas* TfrmMain::ShowSource(const QString& file, const QString& text)
{
    // One viewer serves the preview and the quick view; a further call replaces what it shows.
    if (!sourceViewer_)
        sourceViewer_ = new TfrmPas(this);
    sourceViewer_->ShowSource(file, text);
    return sourceViewer_;
}

} // namespace kbas
