// "Jelentés kiértékelő" (DES02): a designed list run with one of its
// templates. The list's workbook is shown read only, or its function cells
// as a list; the template's parameters and each cell's own ones are set
// here (the box applies one field to the chosen cells, the dialogs all of
// them) and reach the store only by "Sablon mentése". Opening another list
// or template over unsaved template changes asks first.
#pragma once

#include "app/designedlists/DesignFields.h"
#include "app/designedlists/TDesignWindowCom.h"
#include "base/sheet/TF1Book6.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QGroupBox;
class QMenu;
class QStackedWidget;
class QTreeWidget;
class QWidget;
class TSheetView;
class TXButton;

namespace designedlists {

class TDesignPickLists;
class TfrmDesProp;
class TfrmOpenList;

class TfrmDesList : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmDesList(QWidget* owner);
    ~TfrmDesList() override;

    // The open dialog at start: false when it was cancelled (the window is
    // then to close at once).
    bool Start();

    TDesignWindowCom& Engine() { return engine_; }
    TF1Book6& Book() { return book_; }
    TfrmOpenList* OpenDialog() const { return openList_; }
    // Made on first use.
    TfrmDesProp* PropertiesDialog();
    TDesignPickLists& PickLists() { return *pickLists_; }
    TParamFields& BoxFields() { return box_; }
    bool TemplateChanged() const { return templateChanged_; }

    TSheetView* Sheet = nullptr;
    QTreeWidget* LV = nullptr;
    QGroupBox* CellBox = nullptr;
    QWidget* ButtonBar = nullptr;
    std::array<TXButton*, 8> ApplyButtons{};
    TXButton* BtnFeldolg = nullptr;
    TXButton* BtnPardon = nullptr;
    TXButton* BtnLista = nullptr;
    QAction* ActListView = nullptr;
    QAction* ActCellBox = nullptr;
    QAction* ActButtonBar = nullptr;
    QAction* ActOpenTemplate = nullptr;
    QAction* ActRunCell = nullptr;
    QAction* ActDeleteCellData = nullptr;
    QAction* ActCellProperties = nullptr;
    QAction* ActPickList = nullptr;
    QMenu* RecentMenu = nullptr;

    // The commands of the menus.
    void OpenListCommand();
    // Asks first when the template has unsaved changes; false when the
    // user stopped it.
    bool OpenListAndTemplate(int32_t listId, int32_t templateId);
    void NewTemplateCommand();
    void OpenTemplateCommand();
    void SaveTemplateCommand();
    void SaveTemplateAsCommand();
    void DeleteTemplateCommand();
    void RunCommand();
    void RunCellCommand();
    void DeleteCellDataCommand();
    void ListPropertiesCommand();
    void CellPropertiesCommand();
    void SetListView(bool shown);
    void SetCellBoxShown(bool shown);
    void SetButtonBarShown(bool shown);
    // Field n of the box (0 date from ... 7 general) into every chosen cell.
    void ApplyField(int field);
    void PickListCommand();

    // The cell the cell commands concern: false when there is none.
    bool CurrentFunctionCell(int& row, int& col) const;
    void RefreshCellBox();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildWindow();
    void BuildMenus();
    void RefreshCaption();
    void RefreshItemImages();
    // The chosen list-view items' cells, or every cell of every selected range.
    std::vector<std::pair<int, int>> ChosenCells() const;
    // True when the template may be left: unchanged, saved, or dropped.
    bool TemplateMayBeLeft();
    void SaveState() const;
    // Runs a command; a failure is told and the window stays as it was.
    void Guarded(const std::function<void()>& command);

    TDM dm_;
    TDesignWindowCom engine_;
    TF1Book6 book_;
    std::unique_ptr<TDesignPickLists> pickLists_;
    TfrmOpenList* openList_ = nullptr;
    QPointer<TfrmDesProp> properties_;
    QStackedWidget* views_ = nullptr;
    TParamFields box_;
    bool boxEditable_ = false;
    bool templateChanged_ = false;
    bool stateLoaded_ = false;
};

// Registers DES02.
void RegisterDesignedListFunctions();

} // namespace designedlists
