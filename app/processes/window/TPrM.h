// "Folyamat kezelő": the box tree of the process manager on the left, the
// registry items of the selected box on the right, and every command on
// boxes and items. It runs as the process manager (PRMA1), over the registry
// books (IKTAT), or as a modal selection window that hands back ticked boxes
// or one chosen item.
#pragma once

#include "app/processes/window/TPrmCommands.h"
#include "app/processes/window/TPrmPlacement.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TTopMan;
class TXButton;

namespace processes {

class TPrMD;

// The texts of the process manager's language file "PRM": line 1 the refusal
// to delete a forwarded item, line 4 the empty tree's question.
struct TPrmTexts {
    QStringList lines;
    QString Line(int number) const { return number >= 1 && number <= lines.size() ? lines[number - 1] : QString(); }
};
TPrmTexts ReadPrmTexts();

class TPrM : public QDialog {
    Q_OBJECT
    // Set by the menu dispatcher before the window shows: 0 the process
    // manager, 1 the registry books; with the books, 0 the menu of automatic
    // books, 1 that of manual ones.
    Q_PROPERTY(int Mode READ Mode WRITE SetMode)
    Q_PROPERTY(int MainMenuIndex READ MainMenuIndex WRITE SetMainMenuIndex)
public:
    explicit TPrM(QWidget* owner);
    ~TPrM() override;

    // A selection window over owner, loaded before it returns: with
    // boxSelection every box has a tick box, with itemSelection the item lists
    // show and "&Rendben" hands back the selected item. The caller shows it
    // (ShowModalScripted) and frees it.
    static std::unique_ptr<TPrM> CreateSelectForm(QWidget* owner, bool boxSelection, bool itemSelection);
    // The item chosen in an item-selection window, first at itemId when it is
    // not -1: true and itemId the chosen item after "&Rendben" with an item
    // selected.
    static bool SelectRegistryItem(QWidget* owner, int32_t& itemId);

    int Mode() const { return registryBooks_ ? 1 : 0; }
    void SetMode(int mode) { registryBooks_ = mode == 1; }
    int MainMenuIndex() const { return mainMenuIndex_; }
    void SetMainMenuIndex(int index) { mainMenuIndex_ = index; }
    bool BoxSelection() const { return boxSelection_; }
    bool ItemSelection() const { return itemSelection_; }

    // Selects the item's box in the tree, which loads its list, and the
    // item's row; false when the item or its box's node is missing.
    bool LocateItem(int32_t itemId);
    // The selection results after "&Rendben": the ticked boxes in tree order,
    // and the chosen item (0 when none).
    std::vector<int32_t> TickedBoxes() const;
    int32_t ChosenItem() const { return chosenItem_; }

    // The selected box; false without one.
    bool SelectedBox(schema::PROFEJ_Record& box) const;
    // Reloads the tree of the boxes.
    void LoadTree();

    QTreeWidget* PTree = nullptr;
    QSplitter* Splitter = nullptr;
    QStackedWidget* Lists = nullptr;
    QMenuBar* Menu = nullptr;
    QLabel* Header = nullptr;
    TXButton* BtnNyomtat = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FirstShow();
    void BuildWindow();
    void TreeChanged();
    void UpdateCommands();

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TPrMD> data_;
    TPrmTexts texts_;
    TPrmPlacement placement_;
    bool registryBooks_ = true;
    int mainMenuIndex_ = 0;
    bool boxSelection_ = false;
    bool itemSelection_ = false;
    bool showAll_ = false;
    bool shown_ = false;
    int32_t chosenItem_ = 0;
};

// The window of the menu codes PRMA1 and IKTAT.
QWidget* CreatePrM(QWidget* owner);
// Registers the menu codes PRMA1 and IKTAT.
void RegisterProcessManagerFunctions();

} // namespace processes
