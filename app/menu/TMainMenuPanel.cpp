/*
 * Creates the menu widgets once and refills them from the menu file as the user moves through the
 * tree. BuildMenu fills the tree and offered_ together; after that a change of node goes through
 * NodeSelected, which reassigns the pooled buttons, while button clicks, recent functions and
 * favourites go through ClickedEntry to RunMenuEntry. Widgets carry their entry id in the dynamic
 * property "Tag", 0 meaning none. eventFilter moves the focus between tree and buttons, and the
 * focus decides which help is shown and which function can be added to the favourites.
 */
#include "app/menu/TMainMenuPanel.h"

#include "app/menu/MenuTree.h"
#include "app/menu/TCustomFomenu.h"
#include "app/menu/TMenuFile.h"
#include "base/controls/AccessKeys.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/CodeFiles.h"
#include "base/helpers/UpdateSuspender.h"
#include "base/helpers/UserRegIni.h"
#include "base/helpers/WindowOps.h"
#include "platform/ProgramStart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstring>

namespace {

// The pitch exceeds the height by 2 pixels, which is the gap between buttons: button 1 covers y 1
// to 25, button 2 starts at 28, button 50 at 1324.
constexpr int ButtonPitch = 27;
constexpr int ButtonHeight = 25;
constexpr int HelpWrapColumn = 20;

const QString WelcomeTitle = QStringLiteral("Üdvözöljük!");
const QString WelcomeText =
    QStringLiteral("Ön most készen áll arra, hogy elindítsa a BORVIKA bármely funkcióját.$$Ha kiválaszt egy "
                   "menüpontot,$akkor itt egy rövid emlékeztető fog megjelenni az aktuális funkció működéséről.");

// A missing object or a missing property both give 0, the value callers take as "no entry".
int TagOf(const QObject* object)
{
    return object ? object->property("Tag").toInt() : 0;
}

QString WithoutAmpersand(const QString& caption)
{
    return PrfStd().StripAmpersand(caption);
}

void AppendTitle(QTextCursor& cursor, const QString& title)
{
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(10);
    cursor.insertText(title, bold);
    cursor.setCharFormat(QTextCharFormat());
}

// The help text's lines: each runs to the first blank at or after its 20th
// character, or up to a "$" (dropped), or to the end; "$$" is an empty line.
QStringList WrapHelpText(const QString& text)
{
    QStringList lines;
    QString line;
    // In WelcomeText the blank after "Ha kiválaszt egy" comes after only 16 characters, so the
    // line runs on to the "$" behind "menüpontot," and ends with 28. A "$" at the very end adds no
    // empty line, because the empty rest is not appended.
    for (const QChar c : text) {
        if (c == u'$') {
            lines << line;
            line.clear();
        } else if (c == u' ' && line.size() >= HelpWrapColumn - 1) {
            lines << line;
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

TMainMenuPanel::TMainMenuPanel(TCustomFomenu& dispatcher, TMenuRights rights, QWidget* parent)
    : QWidget(parent), dispatcher_(dispatcher), rights_(std::move(rights)), menuFile_(std::make_unique<TMenuFile>())
{
    setObjectName(QStringLiteral("MainMenuPanel"));
    // Default until a caller binds its own handler; calling an empty std::function would itself
    // throw.
    ShowError = [](const QString& message) { PrfStd().MessageBox(message, mtError, mbOK, 0); };

    // The tree, the help pane and the scroll box are created without a parent; adding them to the
    // splitters below gives them their owner.
    MenuTree = new QTreeWidget;
    MenuTree->setObjectName(QStringLiteral("MenuTree"));
    MenuTree->setHeaderHidden(true);
    // The main form focuses the panel: the tree takes it.
    setFocusProxy(MenuTree);
    MenuTree->setItemsExpandable(false);
    MenuTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MenuTree->installEventFilter(this);
    connect(MenuTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { NodeSelected(current); });

    Memo = new QTextEdit;
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    // Tab runs tree, buttons, tree: the help pane and the buttons' scroll box
    // are no stops on the way (the pane still takes a click to copy from).
    Memo->setFocusPolicy(Qt::ClickFocus);

    ScrollBox = new QScrollArea;
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    buttonArea_ = new QWidget;
    ScrollBox->setWidget(buttonArea_);
    // The area keeps the size LayoutButtons gives it, which may be taller than the viewport and
    // then scrolls.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setFocusPolicy(Qt::NoFocus);

    Image1 = new QLabel(buttonArea_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QApplication::windowIcon().pixmap(64, 64));

    RecentPanel = new QGroupBox(QStringLiteral(" Legutóbb használt funkciók"), buttonArea_);
    RecentPanel->setObjectName(QStringLiteral("PLegutobbi"));
    auto* recentLayout = new QGridLayout(RecentPanel);
    for (int i = 0; i < RecentCount; ++i) {
        RecentKeys[i] = new QLabel(QStringLiteral("F%1").arg(i + 1), RecentPanel);
        RecentKeys[i]->setObjectName(QStringLiteral("F%1").arg(i + 1));
        RecentLabels[i] = new QLabel(RecentPanel);
        RecentLabels[i]->setObjectName(QStringLiteral("LbLegutobbi%1").arg(i));
        RecentLabels[i]->setProperty("Tag", 0);
        RecentLabels[i]->setCursor(Qt::PointingHandCursor);
        RecentLabels[i]->installEventFilter(this);
        recentLayout->addWidget(RecentKeys[i], i, 0);
        recentLayout->addWidget(RecentLabels[i], i, 1);
    }
    RecentPanel->hide();
    RefreshRecentKeys();

    // Button reads the scroll box's width, so the scroll box must exist by now. Creating the pool
    // here also guarantees that buttons_.first() is valid wherever it is used later.
    for (int n = 1; n <= ButtonCount; ++n)
        Button(n);

    // The tree over the help pane on the left, the function buttons on the right.
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(MenuTree);
    left->addWidget(Memo);
    left->setSizes({300, 200});
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(left);
    splitter->addWidget(ScrollBox);
    splitter->setSizes({400, 600});
    // The buttons follow the width of the scroll box, also when a splitter moves.
    ScrollBox->viewport()->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    LayoutButtons();
}

TMainMenuPanel::~TMainMenuPanel()
{
    // The dispatcher may outlive the panel: it then refuses every code.
    if (dispatcher_.OfferedEntries == &offered_)
        dispatcher_.OfferedEntries = nullptr;
    // The children go after this object's own members: none may call back.
    MenuTree->disconnect(this);
}

// Creates whatever is missing up to the number, so asking for 53 with 50 present makes 51, 52 and
// 53 and keeps list index and number in step. The number must be at least 1. New buttons start
// hidden and without an entry.
QPushButton* TMainMenuPanel::Button(int number)
{
    while (buttons_.size() < number) {
        const int n = int(buttons_.size()) + 1;
        auto* button = new QPushButton(buttonArea_);
        button->setObjectName(QStringLiteral("Btn%1").arg(n));
        button->setProperty("Tag", 0);
        button->setGeometry(1, 1 + ButtonPitch * (n - 1), ButtonWidth(), ButtonHeight);
        // Without tracking, Qt sends moves only while a mouse button is held, and eventFilter
        // could not let the focus follow the pointer.
        button->setMouseTracking(true);
        button->installEventFilter(this);
        button->hide();
        // The entry id is read at the time of the click, since the same button stands for another
        // entry after each change of group. Focus comes first so that the help pane and
        // focusedButton_ match the function being started, also when an access key triggered the
        // click.
        connect(button, &QPushButton::clicked, this, [this, button] {
            button->setFocus();
            ClickedEntry(TagOf(button));
        });
        buttons_.append(button);
    }
    return buttons_.at(number - 1);
}

// The order matters: userId_ names the stored recent list, offered_ filters both the recent
// functions and the favourites, and NodeSelected may show the recent panel, so its labels must be
// loaded before it.
void TMainMenuPanel::BuildMenu(int userId, const TModuleFlags& modules)
{
    userId_ = userId;
    TMenuTreeFilter filter;
    filter.UserId = userId;
    filter.MenuItemDenied = rights_.MenuItemDenied;
    filter.Modules = modules;
    dispatcher_.ModuleFlags = modules;
    {
        // Filling the tree can change its current item; blocked signals keep NodeSelected from
        // running while the tree and offered_ are still incomplete. It is called once by hand
        // afterwards.
        const QSignalBlocker blocker(MenuTree);
        BuildMenuTree(MenuTree, *menuFile_, &offered_, filter);
    }
    dispatcher_.OfferedEntries = &offered_;
    LoadRecentFunctions();
    NodeSelected(MenuTree->currentItem());
    LoadFavourites();
}

void TMainMenuPanel::ShowSelectedNode()
{
    NodeSelected(MenuTree->currentItem());
}

// Selecting another node runs NodeSelected through the tree's signal. When the node is already
// current no signal comes and nothing is refreshed, yet the result is still true.
bool TMainMenuPanel::SelectNode(int id)
{
    for (QTreeWidgetItemIterator it(MenuTree); *it; ++it) {
        if (MenuNodeId(*it) == id) {
            MenuTree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

// Clears everything tied to the previous node before showing the new one, so a null node, as in an
// empty tree, leaves no buttons and no focused function. Id 0 stands for the welcome page instead
// of a group. The help pane is left alone while the tree is hidden.
void TMainMenuPanel::NodeSelected(QTreeWidgetItem* node)
{
    RecentPanel->hide();
    focusedButton_ = nullptr;
    lastMousePosition_ = QPoint();
    for (QPushButton* button : buttons_)
        button->hide();
    // The buttons take letters the window's fields and menus leave free.
    usedAccelerators_.clear();
    for (const TAccessKey& key : AccessKeysOf(window()))
        usedAccelerators_.insert(key.Letter);
    if (!node)
        return;
    const int id = MenuNodeId(node);
    if (!MenuTree->isHidden())
        ShowHelp(id, node->text(0), false);
    if (id != 0) {
        ShowButtonsOf(id);
        Memo->raise();
        // The picture fills the place only while the first button is unused. isHidden tells the
        // button's own state; isVisible would also be false whenever the panel itself is not yet
        // shown.
        Image1->setVisible(buttons_.first()->isHidden());
    } else {
        if (!MenuTree->isHidden())
            ShowHelpText(WelcomeTitle, WelcomeText);
        ShowRecentPanelIfWanted();
    }
}

// A row goes to the button of its PositionNumber, not to the next free one. A record that cannot
// be read therefore leaves a gap, and the other buttons keep their places.
void TMainMenuPanel::ShowButtonsOf(int groupId)
{
    TMenuEntry entry;
    for (const TOfferedEntry& row : offered_.RowsOfGroup(groupId)) {
        if (!menuFile_->ReadEntryAt(row.RecordPosition, entry))
            continue;
        QPushButton* button = Button(row.PositionNumber);
        button->setText(WithAccessKey(entry.Caption, usedAccelerators_));
        button->setProperty("Tag", entry.Id);
        button->show();
    }
    LayoutButtons();
}

// Help stored under the entry's own id wins. Only for a button is there a second try, with the
// entry's code and module, so that an entry without help of its own can show a text stored for the
// same function. If both fail, the title stands alone.
void TMainMenuPanel::ShowHelp(int id, const QString& title, bool fromButton)
{
    const TUpdateSuspender suspended(Memo);
    Memo->clear();
    QStringList lines;
    bool found = menuFile_->ReadHelp(id, lines);
    TMenuEntry entry;
    if (!found && fromButton && menuFile_->ReadEntry(id, entry))
        found = menuFile_->ReadHelpByCode(entry.Code, entry.Module, lines);
    QTextCursor cursor(Memo->document());
    cursor.insertText(QStringLiteral(" \n"));
    AppendTitle(cursor, title);
    if (found) {
        cursor.insertText(QStringLiteral("\n \n "));
        for (const QString& line : lines)
            cursor.insertText(u'\n' + line);
    }
}

void TMainMenuPanel::ShowHelpText(const QString& title, const QString& text)
{
    const TUpdateSuspender suspended(Memo);
    Memo->clear();
    QTextCursor cursor(Memo->document());
    if (!title.isEmpty()) {
        cursor.insertText(QStringLiteral("\n"));
        AppendTitle(cursor, title);
        cursor.insertText(QStringLiteral("\n\n"));
    }
    const QStringList lines = WrapHelpText(text);
    // Without a title the first line must start at the top of the pane, so only the lines after it
    // are preceded by a break.
    for (qsizetype i = 0; i < lines.size(); ++i)
        cursor.insertText((i > 0 || !title.isEmpty() ? QStringLiteral("\n") : QString()) + lines.at(i));
}

// Runs from slots and from the event filter, and Qt does not support exceptions passing through
// its event loop, so errors end here as messages.
void TMainMenuPanel::ClickedEntry(int id)
{
    try {
        RunMenuEntry(id);
    } catch (const Exception& error) {
        ShowError(error.Message());
    } catch (const std::exception& error) {
        ShowError(QString::fromUtf8(error.what()));
    }
}

// An id that the menu file lacks is ignored silently, while one that exists but is not offered
// raises. Program entries return before the recent list is touched, and a function whose start
// raises is not recorded either.
void TMainMenuPanel::RunMenuEntry(int id)
{
    TMenuEntry entry;
    if (!menuFile_->ReadEntry(id, entry))
        return;
    if (!offered_.HasRecordPosition(entry.RecordPosition))
        throw EBorvikaException(Tr(QStringLiteral("rsNincsJoga=Önnek nincs joga ezt a funkció elindítani")));
    const TWaitCursor waiting;
    if (entry.IsExecute()) {
        ProgramTitle = entry.Caption;
        WindowTitle = MenuTree->currentItem() ? MenuTree->currentItem()->text(0) : QString();
        RunExecuteEntry(entry);
        return;
    }
    dispatcher_.RunFunction(entry.Code, entry.IconName(), entry.HelpTopic());
    UpdateRecentFunctions(entry.Id, entry.Caption);
}

void TMainMenuPanel::RunExecuteEntry(const TMenuEntry& entry)
{
    QString program;
    QStringList arguments;
    entry.ExecuteCommand(program, arguments);
    // The stored menu is the users' to change; the programs and command
    // files it runs are only those installed with the program.
    const QString programDir = QDir::cleanPath(PrgIni().ProgramDir);
    // Cleaning folds ".." before the comparison: with the program folder /opt/b, "../x" becomes
    // /opt/x and is refused. The slash added to the prefix keeps a sibling such as /opt/bc/x from
    // matching /opt/b.
    const QString path = QDir::cleanPath(QDir(programDir).absoluteFilePath(program));
    if (!path.startsWith(programDir + u'/'))
        throw EBorvikaException(Tr(u"rsExecuteOutside=A menüből csak a program mappájában lévő program indítható: %1"_qs)
                                    .arg(program));
    const bool commandFile = program.toLower().contains(QLatin1String(".kxr"));
    // An existing file, command file or not, is refused when CodeFileRefusal returns a reason. A
    // missing one raises here only if it is not a command file.
    if (QFileInfo(path).isFile()) {
        if (const QString refusal = CodeFileRefusal(path); !refusal.isEmpty())
            throw EBorvikaException(refusal);
    } else if (!commandFile) {
        throw EBorvikaException(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")) + u' ' + program);
    }
    if (commandFile) {
        // A missing command file is the runner's to report.
        if (dispatcher_.ScriptRunner)
            dispatcher_.ScriptRunner(path, QString(), arguments.join(u' '), nullptr);
        return;
    }
    if (!StartDetached(path, arguments, PrgIni().ProgramDir))
        throw EBorvikaException(Tr(QStringLiteral("rsFileNotExist=Az állomány nem található (2)")) + u' ' + program);
}

std::array<int, TMainMenuPanel::RecentCount> TMainMenuPanel::RecentIds() const
{
    return {TagOf(RecentLabels[0]), TagOf(RecentLabels[1]), TagOf(RecentLabels[2])};
}

// Moves the function to the front. From A, B, C a new D gives D, A, B; B gives B, A, C, because
// place 2 is then left alone; C gives C, A, B. A is already first, so nothing changes and nothing
// is saved.
void TMainMenuPanel::UpdateRecentFunctions(int id, const QString& caption)
{
    const auto take = [this](int to, int from) {
        RecentLabels[to]->setText(RecentLabels[from]->text());
        RecentLabels[to]->setProperty("Tag", TagOf(RecentLabels[from]));
    };
    if (TagOf(RecentLabels[0]) == id)
        return;
    // Place 1 must be copied to 2 before place 0 overwrites it; the other order would lose the
    // second function.
    if (TagOf(RecentLabels[1]) != id)
        take(2, 1);
    take(1, 0);
    RecentLabels[0]->setText(caption);
    RecentLabels[0]->setProperty("Tag", id);
    RefreshRecentKeys();
    SaveRecentFunctions();
}

void TMainMenuPanel::RefreshRecentKeys()
{
    for (int i = 0; i < RecentCount; ++i)
        RecentKeys[i]->setVisible(!RecentLabels[i]->text().isEmpty());
}

// Shown only while the tree has the focus, a top-level node is current and at least one function
// is remembered. Both selecting a node and focusing the tree lead here, since either may be the
// condition fulfilled last.
void TMainMenuPanel::ShowRecentPanelIfWanted()
{
    const QTreeWidgetItem* node = MenuTree->currentItem();
    const bool any = std::any_of(RecentLabels.begin(), RecentLabels.end(),
                                 [](const QLabel* label) { return !label->text().isEmpty(); });
    if (!MenuTree->hasFocus() || !node || node->parent() || !any)
        return;
    Image1->hide();
    RecentPanel->move(1, 1);
    RecentPanel->adjustSize();
    RecentPanel->show();
    RecentPanel->raise();
}

QString TMainMenuPanel::RecentValueName() const
{
    return QStringLiteral("FoFormLegutobbi.%1").arg(userId_);
}

// The recent functions are kept per program user: three 16-bit entry ids.
void TMainMenuPanel::LoadRecentFunctions()
{
    const QByteArray bytes = UserRegIni().ReadBinary(RecentValueName()).value_or(QByteArray());
    for (int i = 0; i < RecentCount; ++i) {
        std::int16_t id = 0;
        // Each place needs its own two bytes: a stored value of 4 bytes fills F1 and F2 and leaves
        // F3 empty, and a missing value leaves all three empty.
        if (bytes.size() >= (i + 1) * 2)
            std::memcpy(&id, bytes.constData() + i * 2, sizeof id);
        TMenuEntry entry;
        // A remembered function that has left the menu, or that this user is not offered, becomes
        // an empty place; the later ones do not move up.
        const bool offered = id != 0 && menuFile_->ReadEntry(id, entry) && offered_.HasRecordPosition(entry.RecordPosition);
        RecentLabels[i]->setText(offered ? entry.Caption : QString());
        RecentLabels[i]->setProperty("Tag", offered ? int(id) : 0);
    }
    RefreshRecentKeys();
}

// Writes 6 bytes in all, with zeros for empty places, in the layout LoadRecentFunctions reads. Ids
// must fit in 16 signed bits to come back unchanged.
void TMainMenuPanel::SaveRecentFunctions() const
{
    QByteArray bytes(RecentCount * 2, '\0');
    for (int i = 0; i < RecentCount; ++i) {
        const auto id = static_cast<std::int16_t>(TagOf(RecentLabels[i]));
        std::memcpy(bytes.data() + i * 2, &id, sizeof id);
    }
    UserRegIni().WriteBinary(RecentValueName(), bytes);
}

// A viewport 600 wide gives 594. LayoutButtons adds the 6 again, so the area fits the viewport
// exactly and needs no horizontal scrolling until the minimum of 50 applies.
int TMainMenuPanel::ButtonWidth() const
{
    return std::max(ScrollBox->viewport()->width() - 6, 50);
}

// Resizes hidden buttons too, so they fit when shown later, but lets only the shown ones set the
// height. If button 3 is the last, its bottom is 79 and the area needs 81, or the viewport's
// height if that is greater.
void TMainMenuPanel::LayoutButtons()
{
    const int width = ButtonWidth();
    int bottom = 0;
    for (QPushButton* button : buttons_) {
        button->resize(width, ButtonHeight);
        if (!button->isHidden())
            bottom = std::max(bottom, button->geometry().bottom());
    }
    buttonArea_->resize(width + 6, std::max(bottom + 2, ScrollBox->viewport()->height()));
    Image1->adjustSize();
    Image1->move(std::max(0, (buttonArea_->width() - Image1->width()) / 2), Image1->y());
}

bool TMainMenuPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox->viewport()) {
        if (event->type() == QEvent::Resize)
            LayoutButtons();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == MenuTree) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter is consumed even when the group has no buttons, so the tree never handles it
            // itself.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (!buttons_.first()->isHidden())
                    buttons_.first()->setFocus();
                return true;
            }
            if (key == Qt::Key_Escape) {
                emit EscapeFromTree();
                return true;
            }
            // Relies on Qt numbering the function keys consecutively: F1 gives index 0 and F3
            // index 2. A key for an empty place is consumed without effect.
            if (key >= Qt::Key_F1 && key <= Qt::Key_F3) {
                const int id = TagOf(RecentLabels[key - Qt::Key_F1]);
                if (id != 0)
                    ClickedEntry(id);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            ShowRecentPanelIfWanted();
        } else if (event->type() == QEvent::FocusOut) {
            RecentPanel->hide();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (auto* label = qobject_cast<QLabel*>(watched); label && event->type() == QEvent::MouseButtonRelease) {
        if (const int id = TagOf(label))
            ClickedEntry(id);
        return true;
    }
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !buttons_.contains(button))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Not cleared when the button loses the focus, only when NodeSelected runs; opening the
        // favourites menu takes the focus away, and the menu still has to know the function.
        focusedButton_ = button;
        ShowHelp(TagOf(button), WithoutAmpersand(button->text()), true);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            // Returning to the tree does not change its current item, so NodeSelected does not run
            // and the group's help has to be restored by hand.
            MenuTree->setFocus();
            if (QTreeWidgetItem* node = MenuTree->currentItem())
                ShowHelp(MenuNodeId(node), node->text(0), false);
            return true;
        }
        // Enter on a focused button starts its function, as Space does.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            button->click();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        button->setFocus();
        break;
    case QEvent::MouseMove: {
        const QPoint position = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // The focus follows the pointer only if it really moved on the screen. A move event at an
        // unchanged global position, as when buttons shift under a resting mouse, must not take
        // the focus from the keyboard user.
        if (position != lastMousePosition_ && window()->isActiveWindow() && !button->hasFocus())
            button->setFocus();
        lastMousePosition_ = position;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Builds only the fixed part of the menu. LoadFavourites does nothing before this has run, so
// favourites appear only with a BuildMenu or LoadFavourites call made afterwards.
void TMainMenuPanel::AttachFavouritesMenu(QMenu* menu)
{
    favouritesMenu_ = menu;
    favouriteAddTemplate_ = QStringLiteral("\"%s\" hozzáadása a kedvencekhez");
    MnuFavoritAdd = menu->addAction(QString());
    MnuFavoritAdd->setObjectName(QStringLiteral("MnuFavoritAdd"));
    connect(MnuFavoritAdd, &QAction::triggered, this, [this] {
        if (!focusedButton_)
            return;
        const int id = TagOf(focusedButton_);
        // The callback is told first, then the item is added to the open menus; AddFavouriteItem
        // ignores an id that is already listed.
        if (rights_.AddFavourite)
            rights_.AddFavourite(id);
        AddFavouriteItem(id);
    });
    MnuDeleteKedvenc = menu->addMenu(QStringLiteral("Törlés a kedvencekből"));
    MnuDeleteKedvenc->setObjectName(QStringLiteral("MnuDeleteKedvenc"));
    menu->addSeparator();
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateFavouritesMenu(); });
    UpdateFavouritesMenu();
}

void TMainMenuPanel::UpdateFavouritesMenu()
{
    if (!favouritesMenu_)
        return;
    if (focusedButton_) {
        MnuFavoritAdd->setEnabled(true);
        MnuFavoritAdd->setText(
            QString(favouriteAddTemplate_).replace(QLatin1String("%s"), WithoutAmpersand(focusedButton_->text())));
    } else {
        MnuFavoritAdd->setEnabled(false);
        MnuFavoritAdd->setText(Tr(QStringLiteral("rsNoFavoritAdd=Nincs hozzáadásra kijelölt menüpont")));
    }
    MnuDeleteKedvenc->setEnabled(!MnuDeleteKedvenc->actions().isEmpty());
}

// The items leave the menus at once but are freed later: a delete item
// reloads the favourites from its own click.
void TMainMenuPanel::ClearFavouriteItems()
{
    const auto drop = [](QMenu* menu, QAction* item) {
        menu->removeAction(item);
        item->deleteLater();
    };
    // The add item, the delete submenu and the separator carry no "Tag", read as 0, and so
    // survive. actions() returns a copy of the list, which allows removal inside the loop.
    for (QAction* item : favouritesMenu_->actions())
        if (TagOf(item) > 0)
            drop(favouritesMenu_, item);
    for (QAction* item : MnuDeleteKedvenc->actions())
        drop(MnuDeleteKedvenc, item);
}

void TMainMenuPanel::LoadFavourites()
{
    if (!favouritesMenu_)
        return;
    // Clearing comes first because AddFavouriteItem only ever adds; without it a removed favourite
    // would stay in the menu.
    ClearFavouriteItems();
    if (rights_.Favourites)
        for (const int id : rights_.Favourites())
            AddFavouriteItem(id);
    UpdateFavouritesMenu();
}

// Adds the run item and its delete item as a pair. Unknown ids, groups, functions not offered to
// the user and duplicates are passed over silently, so a stored favourite can be missing from the
// menu without an error.
void TMainMenuPanel::AddFavouriteItem(int id)
{
    TMenuEntry entry;
    if (!favouritesMenu_ || !menuFile_->ReadEntry(id, entry) || entry.IsGroup()
        || !offered_.HasRecordPosition(entry.RecordPosition))
        return;
    for (const QAction* item : favouritesMenu_->actions())
        if (TagOf(item) == id)
            return;
    QAction* run = favouritesMenu_->addAction(entry.Caption);
    run->setProperty("Tag", id);
    connect(run, &QAction::triggered, this, [this, id] { ClickedEntry(id); });
    QAction* remove = MnuDeleteKedvenc->addAction(entry.Caption);
    remove->setProperty("Tag", id);
    connect(remove, &QAction::triggered, this, [this, id] {
        if (rights_.RemoveFavourite)
            rights_.RemoveFavourite(id);
        LoadFavourites();
    });
    UpdateFavouritesMenu();
}
