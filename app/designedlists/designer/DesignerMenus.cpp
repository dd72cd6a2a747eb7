// The designer's menus, their keys and the sheet's context menu.
#include "app/designedlists/TDesignWindowCom.h"
#include "app/designedlists/TfrmFuncNote.h"
#include "app/designedlists/designer/TfrmDesFloat.h"
#include "app/designedlists/designer/TfrmDesMain.h"
#include "app/designedlists/designer/TfrmAutoForm.h"
#include "app/designedlists/designer/TfrmBookAlign.h"
#include "app/designedlists/designer/TfrmBookStyle.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"
#include "base/report/SheetHelpers.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"

#include <QMenuBar>
#include <QTreeWidget>

namespace designedlists {

// lvFunc_ and view_ must exist before this runs, because their context menu signals are connected
// here. It also creates styleMenu_ and contextStyleMenu_, so RebuildStyleMenus can be called only
// afterwards.
void TfrmDesMain::BuildMenus()
{
    menuBar()->addMenu(BuildFileMenu());
    menuBar()->addMenu(BuildEditMenu());
    menuBar()->addMenu(BuildFormatMenu());
    menuBar()->addMenu(BuildViewMenu());
    BuildContextMenu();
}

QMenu* TfrmDesMain::BuildFileMenu()
{
    auto* menu = new QMenu(QStringLiteral("&Funkciók"), this);
    menu->setObjectName(QStringLiteral("mnuFunctions"));
    menu->addAction(QStringLiteral("Új &lista"), QKeySequence(Qt::CTRL | Qt::Key_N), this, [this] {
        NewList();
    });
    menu->addAction(QStringLiteral("&Megnyitás..."), QKeySequence(Qt::CTRL | Qt::Key_O), this, [this] {
        OpenListAsked();
    });
    recentMenu_ = menu->addMenu(QStringLiteral("Megnyitás új&ra"));
    recentMenu_->setObjectName(QStringLiteral("mnuRecent"));
    // Filled each time the parent menu opens, so the submenu is up to date before the user reaches
    // it.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        engine_->FillRecentMenu(recentMenu_, [this](int32_t listId) { OpenRecent(listId); });
    });
    menu->addAction(QStringLiteral("&Mentés"), QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] { SaveList(); });
    menu->addAction(QStringLiteral("M&entés más néven..."), this, [this] { SaveListAs(); });
    menu->addAction(QStringLiteral("Import..."), this, [this] { engine_->ImportLists(); })
        ->setObjectName(QStringLiteral("mnuImport"));
    menu->addAction(QStringLiteral("Export..."), this, [this] { engine_->ExportLists(); })
        ->setObjectName(QStringLiteral("mnuExport"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Rekurzió ellenorzése..."), this, [this] {
        // A true result means an order was found for all cells, and only then is the message
        // shown; on false this handler adds nothing of its own.
        if (engine_->BuildEvaluationOrder())
            PrfStd().ShowMsg(Tr(QStringLiteral("rsNotRecursion=A jelentés nem tartalmaz rekurzív hivatkozásokat")));
    });
    menu->addAction(QStringLiteral("Lista törlése..."), this, [this] { DeleteListAsked(); });
    menu->addSeparator();
    // The key belongs to the menu action and so also arrives while a cell is being edited, which
    // is why the handler has to tell the two cases apart.
    menu->addAction(QStringLiteral("&Kilépés"), QKeySequence(Qt::Key_Escape), this, [this] {
        // Esc in a cell being typed into gives up the typing, not the window.
        if (view_->IsEditing())
            view_->CancelEditing();
        else
            close();
    });
    return menu;
}

QMenu* TfrmDesMain::BuildEditMenu()
{
    auto* menu = new QMenu(QStringLiteral("&Szerkesztés"), this);
    menu->setObjectName(QStringLiteral("mnuEdit"));
    // Kept in a member because the key works without the menu being opened: the commands call
    // UpdateUndoAction after each change, not just the aboutToShow handler below.
    undoAction_ = menu->addAction(QStringLiteral("Visszavonás"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                                  [this] { UndoLast(); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Másol"), QKeySequence(Qt::CTRL | Qt::Key_C), this, [this] { CopyCells(); });
    menu->addAction(QStringLiteral("Kivág"), QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { CutCells(); });
    menu->addAction(QStringLiteral("Beilleszt"), QKeySequence(Qt::CTRL | Qt::Key_V), this, [this] { PasteCells(); });
    // The three entries differ only in the clear type given to DeleteCells, which also decides the
    // kind of undo record and whether the template parameters go. Plain Delete clears everything,
    // Ctrl+Delete the values and Shift+Delete the formats.
    QMenu* clear = menu->addMenu(QStringLiteral("Törlés"));
    clear->addAction(QStringLiteral("Értékek"), QKeySequence(Qt::CTRL | Qt::Key_Delete), this,
                     [this] { DeleteCells(SheetClearValues); });
    clear->addAction(QStringLiteral("Formázások"), QKeySequence(Qt::SHIFT | Qt::Key_Delete), this,
                     [this] { DeleteCells(SheetClearFormats); });
    clear->addAction(QStringLiteral("Minden"), QKeySequence(Qt::Key_Delete), this,
                     [this] { DeleteCells(SheetClearAll); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Sor beszúrás"), this, [this] { LineCommand(InsertRow); });
    menu->addAction(QStringLiteral("Sor törlés"), this, [this] { LineCommand(DeleteRow); });
    menu->addAction(QStringLiteral("Oszlop beszúrás"), this, [this] { LineCommand(InsertColumn); });
    menu->addAction(QStringLiteral("Oszlop törlés"), this, [this] { LineCommand(DeleteColumn); });
    menu->addSeparator();
    captionsAction_ = menu->addAction(QStringLiteral("Feliratozás"), this, [this] { MakeCaptions(); });
    menu->addAction(QStringLiteral("Függvény beszúrása..."), QKeySequence(Qt::CTRL | Qt::Key_I), this,
                    [this] { InsertFunctionAsked(); });
    // Depends on the cell that is current when the menu opens, so it is worked out here and not
    // when the menu is built.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        UpdateUndoAction();
        captionsAction_->setEnabled(CaptionsEnabled());
    });
    return menu;
}

QMenu* TfrmDesMain::BuildFormatMenu()
{
    auto* menu = new QMenu(QStringLiteral("F&ormátum"), this);
    menu->setObjectName(QStringLiteral("mnuFormat"));
    // The place in this array is the number given to FormatCommand, so the order must match its
    // cases 0 to 4: the fourth caption, index 3, opens the alignment dialog.
    const char* const dialogs[] = {"Font...", "Szegély...", "Minta...", "Igazítás...", "Formátum..."};
    for (int number = 0; number < 5; ++number)
        menu->addAction(QString::fromUtf8(dialogs[number]), this, [this, number] { FormatCommand(number); });
    generalFormatMenu_ = menu->addMenu(QStringLiteral("Általános formátumok"));
    // The index is the format kind used by SetGeneralFormat and compared with
    // BookNumberFormatKind, and it also gives the key: index 2 is Ctrl+3. Captions here hold
    // accented letters, hence fromUtf8 and not fromLatin1.
    const char* const kinds[] = {"Általános", "Szám", "Pénz", "Pénz (2)", "Százalék"};
    for (int kind = 0; kind < 5; ++kind) {
        QAction* item = generalFormatMenu_->addAction(QString::fromUtf8(kinds[kind]), QKeySequence(Qt::CTRL | (Qt::Key_1 + kind)),
                                                      this, [this, kind] { SetGeneralFormat(kind); });
        item->setCheckable(true);
    }
    // Ticks the item whose position equals the kind of the current format; a kind outside 0 to 4
    // leaves all of them unticked. This relies on the submenu holding nothing but the kinds in
    // order, so a separator or another item in front would shift the ticks.
    connect(generalFormatMenu_, &QMenu::aboutToShow, this, [this] {
        const int kind = BookNumberFormatKind(book_);
        const QList<QAction*> items = generalFormatMenu_->actions();
        for (int i = 0; i < items.size(); ++i)
            items[i]->setChecked(i == kind);
    });
    // Left empty here; RebuildStyleMenus fills it and its twin in the context menu.
    styleMenu_ = menu->addMenu(QStringLiteral("Stílusok"));
    styleMenu_->setObjectName(QStringLiteral("mnuStyles"));
    autoFormatAction_ = menu->addAction(QStringLiteral("Automatikus formázás..."), this, [this] { AutoFormat(); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Oszlopszélesség beállítása..."), this, [this] { view_->ColWidthDlg(); });
    menu->addAction(QStringLiteral("Sormagasság beállítása..."), this, [this] { view_->RowHeightDlg(); });
    // Offered only when AutoFormat would go on, as both ask AutoFormatAvailable; the command
    // checks again for callers that do not come through this menu.
    connect(menu, &QMenu::aboutToShow, this, [this] { autoFormatAction_->setEnabled(AutoFormatAvailable(book_)); });
    return menu;
}

QMenu* TfrmDesMain::BuildViewMenu()
{
    auto* menu = new QMenu(QStringLiteral("&Nézet"), this);
    menu->setObjectName(QStringLiteral("mnuView"));
    // The three panel actions flip what is actually visible and do not look at their own tick,
    // since a panel may also be shown or hidden in other ways.
    QAction* tools = menu->addAction(QStringLiteral("Eszköztár"), this, [this] { SetFloatVisible(!float_->isVisible()); });
    QAction* functions = menu->addAction(QStringLiteral("Függvénytár"), this, [this] {
        // Painting is held back so that the window redraws once, after the panel has changed.
        setUpdatesEnabled(false);
        functionPanel_->setVisible(!functionPanel_->isVisible());
        setUpdatesEnabled(true);
    });
    QAction* notes = menu->addAction(QStringLiteral("Függvényleírás"), this,
                                     [this] { notePanel_->setVisible(!notePanel_->isVisible()); });
    groupMenu_ = menu->addMenu(QStringLiteral("Függvénycsoportok"));
    FillGroupMenu(groupMenu_);
    menu->addAction(QStringLiteral("Függvényleírások..."), this, [this] { engine_->ShowFunctionNotes(); });
    for (QAction* item : {tools, functions, notes})
        item->setCheckable(true);
    // Brings the ticks in line with the real visibility before the menu is seen. The group menu
    // and the notes entry are usable only while the function panel is visible.
    connect(menu, &QMenu::aboutToShow, this, [this, tools, functions, notes] {
        const bool panel = functionPanel_->isVisible();
        functions->setChecked(panel);
        groupMenu_->setEnabled(panel);
        tools->setChecked(float_->isVisible());
        notes->setEnabled(panel);
        notes->setChecked(notePanel_->isVisible());
    });
    // The function list gets its own copy of the group entries as a context menu. The signal is
    // sent only when lvFunc_ has the Qt::CustomContextMenu policy.
    functionContextMenu_ = new QMenu(this);
    FillGroupMenu(functionContextMenu_);
    connect(lvFunc_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { functionContextMenu_->popup(lvFunc_->viewport()->mapToGlobal(pos)); });
    return menu;
}

// Repeats the frequent commands of the menu bar without their keys. Giving the same key to two
// actions of one window would make it ambiguous in Qt, and neither would run.
void TfrmDesMain::BuildContextMenu()
{
    contextMenu_ = new QMenu(this);
    contextMenu_->addAction(QStringLiteral("&Megnyitás..."), this, [this] { OpenListAsked(); });
    contextMenu_->addAction(QStringLiteral("&Mentés"), this, [this] { SaveList(); });
    contextMenu_->addSeparator();
    // A separate action from undoAction_, so both have to be kept in step by UpdateUndoAction.
    contextUndoAction_ = contextMenu_->addAction(QStringLiteral("Visszavonás"), this, [this] { UndoLast(); });
    contextMenu_->addAction(QStringLiteral("Másol"), this, [this] { CopyCells(); });
    contextMenu_->addAction(QStringLiteral("Kivág"), this, [this] { CutCells(); });
    contextMenu_->addAction(QStringLiteral("Beilleszt"), this, [this] { PasteCells(); });
    contextMenu_->addSeparator();
    contextStyleMenu_ = contextMenu_->addMenu(QStringLiteral("Stílusok"));
    QAction* autoFormat = contextMenu_->addAction(QStringLiteral("Automatikus formázás..."), this, [this] { AutoFormat(); });
    contextMenu_->addAction(QStringLiteral("Font..."), this, [this] { FormatCommand(0); });
    contextMenu_->addAction(QStringLiteral("Igazítás..."), this, [this] { FormatCommand(3); });
    contextMenu_->addSeparator();
    QMenu* lines = contextMenu_->addMenu(QStringLiteral("Sor- és oszlopmuveletek"));
    lines->addAction(QStringLiteral("Sor beszúrás"), this, [this] { LineCommand(InsertRow); });
    lines->addAction(QStringLiteral("Sor törlés"), this, [this] { LineCommand(DeleteRow); });
    lines->addAction(QStringLiteral("Oszlop beszúrás"), this, [this] { LineCommand(InsertColumn); });
    lines->addAction(QStringLiteral("Oszlop törlés"), this, [this] { LineCommand(DeleteColumn); });
    contextMenu_->addSeparator();
    QAction* captions = contextMenu_->addAction(QStringLiteral("Feliratozás"), this, [this] { MakeCaptions(); });
    QAction* insert = contextMenu_->addAction(QStringLiteral("Függvény beszúrása..."), this, [this] { InsertFunctionAsked(); });
    // The default action is the one the menu shows emphasised.
    contextMenu_->setDefaultAction(insert);
    // Updates the entries for the current selection just before showing. The position is in
    // viewport coordinates, so the viewport maps it to the screen; popup returns at once without
    // waiting for a choice.
    connect(view_, &QWidget::customContextMenuRequested, this, [this, autoFormat, captions](const QPoint& pos) {
        UpdateUndoAction();
        // With no styles RebuildStyleMenus leaves this submenu empty, so it is greyed out. The one
        // in the menu bar always keeps its edit entry and needs no such check.
        contextStyleMenu_->setEnabled(!contextStyleMenu_->isEmpty());
        autoFormat->setEnabled(AutoFormatAvailable(book_));
        captions->setEnabled(CaptionsEnabled());
        contextMenu_->popup(view_->viewport()->mapToGlobal(pos));
    });
}

// Clearing removes the old actions first, so that repeated calls do not pile up entries. The edit
// entry goes only into the menu bar's submenu.
void TfrmDesMain::RebuildStyleMenus()
{
    styleMenu_->clear();
    styleMenu_->addAction(QStringLiteral("Szerkesztés..."), this, [this] { EditStyles(); });
    contextStyleMenu_->clear();
    if (styles_.Count() == 0)
        return;
    styleMenu_->addSeparator();
    for (const TStyleName& style : styles_.StyleNames()) {
        // Copied so that each action's closure keeps its own id after the loop has moved on.
        const int32_t id = style.second;
        for (QMenu* menu : {styleMenu_, contextStyleMenu_})
            menu->addAction(style.first, this, [this, id] { ApplyStyle(id); })->setData(id);
    }
}

} // namespace designedlists
