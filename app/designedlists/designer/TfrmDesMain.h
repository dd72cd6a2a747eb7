// "Jelentés tervező" (DES01): the workbook of a designed list with the
// function catalogue beside it. Cells are edited with an undo stack,
// formatted directly, by named styles or by auto-format; rows and columns
// inserted or deleted carry every template's cell parameters along; lists
// are opened, saved, copied, deleted, imported and exported through the
// engine and its store. One instance; closing destroys it.
#pragma once

#include "app/designedlists/designer/rules/TBookStyles.h"
#include "app/designedlists/designer/rules/TBookUndo.h"
#include "app/designedlists/engine/TDesignCom.h"
#include "base/sheet/TF1Book6.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class TSheetView;

namespace designedlists {

class TDM;
class TDesignWindowCom;
class TfrmDesFloat;

class TfrmDesMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmDesMain(QWidget* owner);
    ~TfrmDesMain() override;

    TF1Book6& Book() { return book_; }
    TSheetView* View() const { return view_; }
    TDesignWindowCom& Engine() { return *engine_; }
    TDM& Store() { return *dm_; }
    TBookUndo& Undo() { return undo_; }
    TBookStyles& Styles() { return styles_; }
    TfrmDesFloat* FloatWindow() const { return float_; }
    QTreeWidget* FunctionList() const { return lvFunc_; }

    // The list commands; the asking ones show their dialogs.
    void NewList();
    void OpenListAsked();
    void OpenList(int32_t listId);
    void OpenRecent(int32_t listId);
    void SaveList();
    void SaveListAs();
    // Saving under a name: another list of that name is replaced (asked),
    // otherwise a new list, with the templates copied when asked.
    void SaveListUnder(const QString& name);
    void DeleteListAsked();
    void DeleteList(int32_t listId);
    // Over unsaved changes: Yes saves, No goes on without saving.
    void AskSaveChanges();

    // The edit commands.
    void UndoLast();
    void CopyCells();
    void CutCells();
    void PasteCells();
    void DeleteCells(int clearType);
    enum TLineCommand { InsertRow, DeleteRow, InsertColumn, DeleteColumn };
    void LineCommand(TLineCommand command);
    bool CaptionsEnabled() const;
    void MakeCaptions();
    void InsertFunctionAsked();
    void InsertFunctionName(const QString& name);

    // The format commands; the number the tool window's buttons pass (0 font
    // ... 14 delete column).
    void FormatCommand(int number);
    void SetGeneralFormat(int kind);
    void ApplyStyle(int32_t id);
    void EditStyles();
    void AutoFormat();
    void RebuildStyleMenus();

    void ShowFunctionGroup(int group);
    void SetFloatVisible(bool visible);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildMenus();
    QMenu* BuildFileMenu();
    QMenu* BuildEditMenu();
    QMenu* BuildFormatMenu();
    QMenu* BuildViewMenu();
    void BuildContextMenu();
    void FillGroupMenu(QMenu* menu);
    void UpdateCaption();
    void UpdateUndoAction();
    void FunctionSelected();
    void RestoreState();
    void SaveState();

    TF1Book6 book_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TDesignWindowCom> engine_;
    TBookUndo undo_;
    TBookStyles styles_;
    int group_ = -1;

    TSheetView* view_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* functionSplitter_ = nullptr;
    QWidget* functionPanel_ = nullptr;
    QWidget* notePanel_ = nullptr;
    QTreeWidget* lvFunc_ = nullptr;
    QLabel* lbFunc_ = nullptr;
    QPlainTextEdit* memoNote_ = nullptr;
    TfrmDesFloat* float_ = nullptr;  // a child window
    QMenu* recentMenu_ = nullptr;
    QMenu* styleMenu_ = nullptr;
    QMenu* contextStyleMenu_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QMenu* groupMenu_ = nullptr;
    QMenu* functionContextMenu_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* contextUndoAction_ = nullptr;
    QAction* captionsAction_ = nullptr;
    QAction* autoFormatAction_ = nullptr;
    QMenu* generalFormatMenu_ = nullptr;
};

// Registers DES01 with the function table.
void RegisterDesignerFunction();

} // namespace designedlists
