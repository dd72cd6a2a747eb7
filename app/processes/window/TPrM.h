// "Folyamat kezelő": the box tree of the process manager on the left, the
// registry items of the selected box on the right, and every command on
// boxes and items. It runs as the process manager (PRMA1), over the registry
// books (IKTAT), or as a modal selection window that hands back ticked boxes
// or one chosen item.
#pragma once

#include "app/processes/rules/BoxItems.h"
#include "app/processes/rules/ItemCommands.h"
#include "app/processes/rules/Forwarding.h"
#include "app/processes/window/TPrmCommands.h"
#include "app/processes/window/TPrmHost.h"
#include "app/processes/window/TPrmPlacement.h"

#include <QDialog>
#include <QStringList>

#include <QIcon>
#include <QList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolBar;
class QWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TTopMan;
class TXButton;

namespace processes {

class TBizProp;
class TDokuProp;
class TPrmDetails;
class TPrmItemModel;
class TPrmStore;

// Opens the partner manager on the partner of the code; the partner manager
// lies above the process manager and registers itself here. Until it does,
// "Partner menedzser" opens the partner card.
using TPartnerManagerOpener = std::function<void(QWidget* owner, const QByteArray& partnerCode)>;
void RegisterPartnerManagerOpener(TPartnerManagerOpener opener);

// The texts of the process manager's language file "PRM": line 1 the refusal
// to delete a forwarded item, line 4 the empty tree's question.
struct TPrmTexts {
    QStringList lines;
    QString Line(int number) const { return number >= 1 && number <= lines.size() ? lines[number - 1] : QString(); }
};
TPrmTexts ReadPrmTexts();

class TPrM : public QDialog, public TPrmHost {
    Q_OBJECT
    // Set by the menu dispatcher before the window shows: 0 the process
    // manager, 1 the registry books; with the books, 0 the menu of automatic
    // books, 1 that of manual ones.
    Q_PROPERTY(int Mode READ Mode WRITE SetMode)
    Q_PROPERTY(int MainMenuIndex READ MainMenuIndex WRITE SetMainMenuIndex)
public:
    explicit TPrM(QWidget* owner);
    ~TPrM() override;

    // The item's aggregate status as voucher entry asks for it.
    int AggregateStatus(int32_t itemId);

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

    // Reloads the tree of the boxes.
    void LoadTree();
    // Reloads the selected box's list ("Frissítés").
    void Refresh();
    // The list of the box's kind, its view and its model.
    QTableView* View(TItemList list) const;
    TPrmItemModel* Model(TItemList list) const;
    // The selected row of the current list; -1 without one.
    int SelectedRow() const;
    void SelectRow(int row);

    // The commands on the selected box and items.
    void ExpandLevel(int level);  // "0".."3"; -1 "&Mind"
    bool MoveBox(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    void NewBox(uint8_t kind);
    // A new item of the kind in the current list with its properties window;
    // nothing is left when the window is cancelled.
    bool NewItem(uint16_t kind, const QString& fileName = QString());
    void DeleteItems();
    void ShowProperties();
    void OpenItem();  // double click
    // "Csatolt állomány betöltése": a store in the store window, another file
    // by the desktop.
    void OpenAttachment(const QString& file);
    void BizExecute(TItemBlock& block);
    void DokExecute(TItemBlock& block);
    void SetStatus(uint8_t status);
    void SetUserStatus(uint8_t userStatus);
    void Forward();  // "Továbbítás"
    bool ForwardInto(int32_t targetBox);  // an item dropped onto a box
    void BulkForward();  // "Postázás"
    void ShowStatusDetails();  // "Státusz részletező ..."
    void ShowReferences();     // "Hivatkozó tételek ..."
    void PartnerManager();
    void FilterByFulfilment();
    void CloseVouchers(TClosingCommand command);
    void VouchersByNorm();
    void Print();
    // Ticks the node in box selection, or clears its tick.
    void ToggleTick(QTreeWidgetItem* node);

    // TPrmHost
    TPrMD& Data() override { return *data_; }
    TTopMan& Tables() override { return *man_; }
    TBORVIKASFSManager& StoreWindow() override;
    int UserNumber() const override;
    bool SelectedBox(schema::PROFEJ_Record& box) const override;
    TItemList CurrentList() const override;
    TItemBlock* SelectedBlock() override;
    QStringList UserStatusNames() const override { return userStatusNames_; }
    QByteArray YearCalendar() const override;
    void LoadMemo(QPlainTextEdit* memo) override;
    void SaveMemo(QPlainTextEdit* memo) override;
    void FillHistoryTree(QTreeWidget* tree) override;
    void FillReferenceList(QTreeWidget* list) override;
    TPrmHistoryDetails TorTreeChange(const QTreeWidgetItem* node) override;
    void AddReference(int32_t itemId, int32_t referredId) override;
    void RemoveReference(const QTreeWidgetItem* row) override;
    int32_t SelectItemByBox(QWidget* owner) override;
    bool PickPartner(QWidget* receiver, TPrmPartnerChoice& choice) override;
    QString NewPartner(QWidget* receiver) override;
    bool PickEmployee(QWidget* receiver, QString& name) override;
    void ChkFileAttrib(const QString& oldName, const QString& newName) override;
    void RepaintList() override;

    // The placement block as the window would store it now.
    TPrmPlacement CurrentPlacement() const;

    QTreeWidget* PTree = nullptr;
    QSplitter* Splitter = nullptr;
    QStackedWidget* Lists = nullptr;
    QTableView* LvAll = nullptr;
    QTableView* LvDok = nullptr;
    QTableView* LvBiz = nullptr;
    TPrmDetails* Details = nullptr;
    QMenuBar* Menu = nullptr;
    QLabel* Header = nullptr;
    QWidget* ControlBar = nullptr;
    TXButton* BtnNyomtat = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;
    TBizProp* BizProp = nullptr;
    TDokuProp* DokuProp = nullptr;

    // The menus' actions by their object names.
    QAction* Action(const char* name) const;
    QMenu* ProjectMenu = nullptr;
    QMenu* FolderItemsMenu = nullptr;
    QMenu* ProjectItemsMenu = nullptr;
    QMenu* StatusMenu = nullptr;
    QMenu* UserStatusMenu = nullptr;
    QMenu* FunctionsMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* TreePopup = nullptr;
    QMenu* FolderItemsPopup = nullptr;
    QMenu* ProjectItemsPopup = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FirstShow();
    void BuildWindow();
    void BuildMenus();
    QAction* AddAction(QMenu* menu, const char* name, const QString& caption, int tag = 0,
                       const QKeySequence& shortcut = {});
    // The submenu's own action takes its name, for the enabling and the popups.
    void NameSubmenu(QMenu* menu);
    void BuildUserStatusMenu();
    // "Funkciók" of the registry books: the year's books and "Kilépés".
    void BuildRegistryFunctions();
    QMenu* PopupCopy(QMenu* menu, const char* name);
    void TreeChanged();
    void ListSelectionChanged();
    void UpdateCommands();
    void LoadBox();
    bool AskForMainProject();
    void ApplyPlacement();
    void SavePlacement();
    int32_t SelectedId() const;
    void SaveBlock(TItemBlock& block);
    // A status change of the row stored, a refusal told, the lists redrawn.
    void SaveChangedRow(TItemBlock& block);
    TTreeBoxes Boxes() const;
    void ShowError(const QString& text) const;
    // A box-selection tick changed: its state image, and the notice of a
    // notified user who is out of the office.
    void TickChanged(QTreeWidgetItem* node);

    std::unique_ptr<TTopMan> man_;
    std::unique_ptr<TPrMD> data_;
    // The one store window, following the selected box and row.
    std::unique_ptr<TPrmStore> store_;
    TPrmTexts texts_;
    TPrmPlacement placement_;
    QStringList userStatusNames_;
    QList<QIcon> images_;
    std::array<TPrmItemModel*, 3> models_{};
    std::map<QString, QAction*> actions_;
    std::unique_ptr<TPrM> forwardPicker_;
    std::unique_ptr<TPrM> itemPicker_;
    std::optional<TFulfilmentPeriod> period_;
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
