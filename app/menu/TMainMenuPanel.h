// The menu area of the main window: the menu tree of the groups the user is
// offered, the function buttons of the selected group, the help pane that
// explains the focused group or function, the panel of the three recent
// functions (F1 to F3) and the favourites of the "Kedvencek" menu. The main
// form places it in its layout, builds the menu after every login and hands
// it the dispatcher through which every entry runs.
//
// Every entry (button, recent function, favourite) runs only when it is
// among the entries offered to the logged-in user; its code then passes the
// dispatcher's rights check as well.
#pragma once

#include "app/menu/MenuRights.h"
#include "app/menu/TOfferedEntries.h"

#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TCustomFomenu;
class TMenuFile;
struct TMenuEntry;

class TMainMenuPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 50;
    static constexpr int RecentCount = 3;

    TMainMenuPanel(TCustomFomenu& dispatcher, TMenuRights rights, QWidget* parent = nullptr);
    ~TMainMenuPanel() override;

    // The menu file opened at creation; the main form reports a failed open.
    TMenuFile& MenuFile() { return *menuFile_; }

    // After a login: the tree and the offered entries for the user, the
    // user's recent functions and favourites.
    void BuildMenu(int userId, const TModuleFlags& modules);
    const TOfferedEntries& OfferedEntries() const { return offered_; }

    // Fills the "Kedvencek" menu: the add item, the delete submenu, a
    // separator, then one item per favourite.
    void AttachFavouritesMenu(QMenu* menu);
    void LoadFavourites();
    void AddFavouriteItem(int id);

    void ShowHelp(int id, const QString& title, bool fromButton);
    void ShowHelpText(const QString& title, const QString& text);

    // Runs the entry of this id as a click on its button does. Raises what
    // the dispatcher raises; an entry not offered to the user raises
    // "Önnek nincs joga ezt a funkció elindítani".
    void RunMenuEntry(int id);
    // The recent entry ids, 0 for an empty place; the main form stores them
    // with its placement.
    std::array<int, RecentCount> RecentIds() const;
    void UpdateRecentFunctions(int id, const QString& caption);

    // The n-th function button (from 1); buttons past 50 are made when a
    // group offers more entries.
    QPushButton* Button(int number);
    QPushButton* FocusedButton() const { return focusedButton_; }

    // Selects the tree's node of an entry id; false when the tree lacks it.
    bool SelectNode(int id);
    // The selected node's buttons and help again (the tree was just shown).
    void ShowSelectedNode();

    // Shows an error of a click; the main form binds its exception handler.
    std::function<void(const QString& message)> ShowError;

    QTreeWidget* MenuTree = nullptr;
    QTextEdit* Memo = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* RecentPanel = nullptr;
    std::array<QLabel*, RecentCount> RecentLabels{};  // LbLegutobbi0..2
    std::array<QLabel*, RecentCount> RecentKeys{};    // F1..F3
    QAction* MnuFavoritAdd = nullptr;
    QMenu* MnuDeleteKedvenc = nullptr;

signals:
    // Esc on the tree: the main form focuses its company field.
    void EscapeFromTree();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NodeSelected(QTreeWidgetItem* node);
    void ShowButtonsOf(int groupId);
    void ClickedEntry(int id);
    void RunExecuteEntry(const TMenuEntry& entry);
    void RefreshRecentKeys();
    void ShowRecentPanelIfWanted();
    void LoadRecentFunctions();
    void SaveRecentFunctions() const;
    int ButtonWidth() const;
    void LayoutButtons();
    void UpdateFavouritesMenu();
    void ClearFavouriteItems();
    QString RecentValueName() const;

    TCustomFomenu& dispatcher_;
    TMenuRights rights_;
    std::unique_ptr<TMenuFile> menuFile_;
    TOfferedEntries offered_;
    int userId_ = 0;
    QWidget* buttonArea_ = nullptr;
    QList<QPushButton*> buttons_;
    QPushButton* focusedButton_ = nullptr;
    QPoint lastMousePosition_;
    QSet<QChar> usedAccelerators_;
    QMenu* favouritesMenu_ = nullptr;
    QString favouriteAddTemplate_;
};
